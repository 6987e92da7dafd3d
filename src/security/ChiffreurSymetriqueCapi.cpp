/*
 * Gives symmetric encryption under a zero IV, with the OpenSSL cipher fetched in the context of a
 * provider. The constructor turns handle and key length into a cipher name, fetches it and builds
 * the key; the other methods pass the zero vector on to FCle.
 */
#include "security/ChiffreurSymetriqueCapi.h"
#include "security/ErreursChiffrement.h"
#include "security/OpenSslExcept.h"
#include <openssl/evp.h>

namespace {

// The key length picks the AES variant. The handle is compared as given, so only these two pseudo
// handles are accepted.
const char* NomChiffre(TypeHandleAlgorithme AAlgorithme, qsizetype ALongueurCle)
{
    if (AAlgorithme == PseudoHandlesBCrypt::AesCbc) {
        switch (ALongueurCle) {
        case 16: return "AES-128-CBC";
        case 24: return "AES-192-CBC";
        case 32: return "AES-256-CBC";
        default: break;
        }
    } else if (AAlgorithme == PseudoHandlesBCrypt::DesTripleCbc && ALongueurCle == 24) {
        return "DES-EDE3-CBC";
    }
    throw ExceptionEchecChiffrement();
}

} // namespace

TChiffreurSymetriqueCapi::TChiffreurSymetriqueCapi(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle)
{
    const char* nom = NomChiffre(AAlgorithme, ACle.size());
    FContexte = TSingletonFournisseurCryptoMS::GetContexte();
    // The context has to be there first, since the fetch is made in it; the key then uses the
    // fetched cipher.
    FChiffre.reset(OpenSslExcept::EVP_CIPHER_fetch(FContexte->Contexte(), nom, nullptr));
    FCle = std::make_unique<TCleSymetrique>(FChiffre.get(), ACle);
    // One block of zeros, whose length is known only once the key exists: 16 bytes for AES, 8 for
    // 3DES.
    FVecteurNul = QByteArray(FCle->LongueurBloc(), '\0');
}

void TChiffreurSymetriqueCapi::LibererChiffre::operator()(EVP_CIPHER* AChiffre) const
{
    EVP_CIPHER_free(AChiffre);
}

QByteArray TChiffreurSymetriqueCapi::ChiffrerTampon(const void* ASource, int32_t ALongueur)
{
    return FCle->Chiffrer(ASource, ALongueur, FVecteurNul);
}

bool TChiffreurSymetriqueCapi::TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie)
{
    return FCle->TryDechiffrer(ASource, ALongueur, FVecteurNul, ASortie);
}
