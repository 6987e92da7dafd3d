#pragma once
// The only way to a symmetric cipher: the factory chooses the implementation, derives AES keys
// from secrets and gives random bytes. Safe from any thread.
#include "security/Chiffreur.h"
#include "security/FournisseursCrypto.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>

// When set, AES ciphers made without an IV use the thread's own provider context
// (TChiffreurSymetriqueCapi). Written once, by AutoTestChiffreurAES at start-up.
extern std::atomic<bool> UtiliserCapiSansVecteur;

// AAlgorithme: PseudoHandlesBCrypt::AesCbc or DesTripleCbc; the IV may be empty (zeros).
RefPtr<IChiffreur> CreerChiffreurSymetrique(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle,
                                            const QByteArray& AVecteur);
RefPtr<IChiffreur> CreerChiffreurAESCBC(const QByteArray& ACle, const QByteArray& AVecteur);
// AES-256-CBC whose key is bytes 0 to 31 and whose IV is bytes 32 to 47 of the SHA-384 of the
// secret.
RefPtr<IChiffreur> CreerChiffreurAESDepuisSecret(const QByteArray& ASecret);
// The same from the UTF-8 bytes of a text.
RefPtr<IChiffreur> CreerChiffreurAESDepuisChaine(const QString& ATexte);

// Bytes from the system's cryptographic generator.
void RemplirOctetsAleatoires(void* ATampon, int32_t ANombre);
QByteArray OctetsAleatoires(int32_t ANombre);

// The start-up self-test of AES without an IV: sets UtiliserCapiSansVecteur unless a fixed block
// enciphered that way deciphers back twice in a row. True when it did. To be chained into the
// application's initialisation, after what was there before.
bool AutoTestChiffreurAES();
