#pragma once
// AES-CBC (16, 24 or 32-byte keys) or 3DES-CBC (24-byte keys) with a zero IV and PKCS #7
// padding, keyed in the calling thread's own provider context (TSingletonFournisseurCryptoMS):
// the second implementation of the ciphers without an IV, interchangeable with the first.
#include "security/Chiffreur.h"
#include "security/CleSymetrique.h"
#include "security/FournisseursCrypto.h"
#include <memory>

class TChiffreurSymetriqueCapi : public TChiffreur
{
    VW_CLASS(TChiffreurSymetriqueCapi, TChiffreur)
public:
    // Any other algorithm or key length raises "Échec de l'opération de chiffrement".
    TChiffreurSymetriqueCapi(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle);

    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override;
    bool PeutDechiffrer() override { return true; }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;

private:
    struct LibererChiffre
    {
        void operator()(EVP_CIPHER* AChiffre) const;
    };
    // Destroyed in reverse order: the key, the cipher, then the context they came from.
    std::shared_ptr<TContexteFournisseurCrypto>  FContexte;
    std::unique_ptr<EVP_CIPHER, LibererChiffre>  FChiffre;
    std::unique_ptr<TCleSymetrique>              FCle;
    QByteArray                                  FVecteurNul;
};
