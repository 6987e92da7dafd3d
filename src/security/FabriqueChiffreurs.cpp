/*
 * Chooses between two symmetric cipher classes and returns either one behind IChiffreur. Creation
 * from a key, a secret or a text ends in CreerChiffreurSymetrique, which looks at the atomic
 * switch only when the IV is empty. The self-test sets that switch on failure, so it has to run
 * before the ciphers it should affect; those already made keep their class.
 */
#include "security/FabriqueChiffreurs.h"
#include "security/ChiffreurSymetriqueCapi.h"
#include "security/ChiffreurSymetriqueCng.h"
#include "security/ErreursChiffrement.h"
#include "security/Hachage.h"
#include "security/OpenSslExcept.h"
#include <openssl/crypto.h>

std::atomic<bool> UtiliserCapiSansVecteur{false};

RefPtr<IChiffreur> CreerChiffreurSymetrique(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle,
                                            const QByteArray& AVecteur)
{
    if (AVecteur.isEmpty() && UtiliserCapiSansVecteur.load())
        return RefPtr<IChiffreur>(NewObject<TChiffreurSymetriqueCapi>(AAlgorithme, ACle));
    return RefPtr<IChiffreur>(NewObject<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AVecteur));
}

RefPtr<IChiffreur> CreerChiffreurAESCBC(const QByteArray& ACle, const QByteArray& AVecteur)
{
    return CreerChiffreurSymetrique(PseudoHandlesBCrypt::AesCbc, ACle, AVecteur);
}

RefPtr<IChiffreur> CreerChiffreurAESDepuisSecret(const QByteArray& ASecret)
{
    uint8_t empreinte[48];
    CalculerEmpreinteOctets(PseudoHandlesBCrypt::Sha384, ASecret, empreinte, sizeof empreinte);
    QByteArray cle(reinterpret_cast<const char*>(empreinte), 32);
    // The 48 bytes split into 32 of key and 16 of IV. As this IV is not empty, the switch has no
    // effect here.
    const QByteArray vecteur(reinterpret_cast<const char*>(empreinte) + 32, 16);
    RefPtr<IChiffreur> c;
    try {
        c = CreerChiffreurAESCBC(cle, vecteur);
    } catch (...) {
        OPENSSL_cleanse(cle.data(), size_t(cle.size()));
        // These 32 bytes are the key, so they are cleared on the exception path too. A plain
        // memset just before leaving could be optimised away.
        OPENSSL_cleanse(empreinte, 32);
        throw;
    }
    OPENSSL_cleanse(cle.data(), size_t(cle.size()));
    OPENSSL_cleanse(empreinte, 32);
    return c;
}

RefPtr<IChiffreur> CreerChiffreurAESDepuisChaine(const QString& ATexte)
{
    return CreerChiffreurAESDepuisSecret(ATexte.toUtf8());
}

void RemplirOctetsAleatoires(void* ATampon, int32_t ANombre)
{
    if (ANombre <= 0) return;
    OpenSslExcept::RAND_bytes(static_cast<unsigned char*>(ATampon), ANombre);
}

QByteArray OctetsAleatoires(int32_t ANombre)
{
    if (ANombre <= 0) return {};
    QByteArray o(ANombre, Qt::Uninitialized);
    RemplirOctetsAleatoires(o.data(), ANombre);
    return o;
}

bool AutoTestChiffreurAES()
{
    static constexpr char cle[] = "Cle d'essai AES!";              // 16 bytes
    // One and a half blocks, so that padding is exercised: 24 bytes become 32.
    static constexpr char bloc[] = "Bloc d'essai de 24 octet";    // 24 bytes
    static_assert(sizeof cle - 1 == 16 && sizeof bloc - 1 == 24);
    bool reussi = false;
    try {
        // the implementation under test, whatever the switch says already
        RefPtr<IChiffreur> c(NewObject<TChiffreurSymetriqueCng>(PseudoHandlesBCrypt::AesCbc, QByteArray(cle, 16),
                                                                QByteArray()));
        const QByteArray clair(bloc, 24);
        const QByteArray chiffre = c->Chiffrer(clair);
        // The second pass checks that the first left the cipher usable.
        reussi = c->DechiffrementEgal(clair, chiffre) && c->DechiffrementEgal(clair, chiffre);
    } catch (const std::exception&) {
        reussi = false;
    }
    // A success does not clear a switch already set.
    if (!reussi) UtiliserCapiSansVecteur.store(true);
    return reussi;
}
