/*
 * Wraps OpenSSL calls so that a failure becomes an exception and a normal return means success.
 * Each wrapper calls the global function of the same name and hands the result to Verifier or
 * VerifierPointeur, which go to LeverEchec on failure. LeverEchec takes the error from the
 * thread's queue through ExtraireDerniereErreur, which also empties it, and picks the message and
 * the exception class by the kind of failure.
 */
#include "security/OpenSslExcept.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "security/ErreursChiffrement.h"
#include <openssl/err.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

// The formats share one argument order, which LeverEchec relies on: 0 is the code, 1 the reason, 2
// the function. The function comes first in the text although it is passed last.
VW_RESOURCESTRING(SChiffrementImpossible, "Chiffrement impossible (%2:s, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SEchecHachage, "Échec de l'opération de hachage (%2:s, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SSignatureImpossible, "Signature impossible (%2:s, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SVerificationSignatureEchouee,
                  "La vérification de la signature a échoué (%2:s, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SErreurOpenSslSansTexte, "la bibliothèque cryptographique n'a pas donné de raison");

namespace OpenSslExcept {

int32_t ExtraireDerniereErreur(QString& ATexte)
{
    // Peeking at the last error gives the most recent entry; older ones still in the queue are
    // dropped by the clearing below.
    const unsigned long code = ERR_peek_last_error();
    if (code == 0) {
        ATexte = LoadResString(SErreurOpenSslSansTexte);
    } else if (const char* raison = ERR_reason_error_string(code)) {
        // Some codes have no reason text; for those, the branch below writes OpenSSL's general
        // description, cut to the buffer if it is too long.
        ATexte = QString::fromUtf8(raison);
    } else {
        char tampon[256];
        ERR_error_string_n(code, tampon, sizeof tampon);
        ATexte = QString::fromUtf8(tampon);
    }
    ERR_clear_error();
    // unsigned long has 64 bits on some platforms. Going through uint32_t keeps the low 32 bits,
    // which fit the eight hexadecimal digits of the messages.
    return int32_t(uint32_t(code));
}

void OublierErreurs()
{
    ERR_clear_error();
}

void LeverEchec(TypeEchecOpenSsl AGenre, const char* AFonction)
{
    QString texte;
    // Done before the choice of exception, so the queue is emptied whatever the kind of failure.
    const int32_t code = ExtraireDerniereErreur(texte);
    const QString fonction = QString::fromLatin1(AFonction);
    // A lambda, so that just the text of the kind at hand is loaded and formatted.
    auto message = [&](const TResourceString& AFormat) { return Format(LoadResString(AFormat), code, texte, fonction); };
    switch (AGenre) {
    case TypeEchecOpenSsl::eoChiffrement: throw EExceptionChiffrement(message(SChiffrementImpossible));
    case TypeEchecOpenSsl::eoHachage: throw Exception(message(SEchecHachage));
    case TypeEchecOpenSsl::eoSignature: throw EExceptionChiffrement(message(SSignatureImpossible));
    case TypeEchecOpenSsl::eoVerification: throw EExceptionChiffrement(message(SVerificationSignatureEchouee));
    // Leaves the switch for the throw below it, which also catches a value outside the
    // enumeration: the function is declared noreturn and must not reach its end.
    case TypeEchecOpenSsl::eoGenerique: break;
    }
    throw Exception(message(SErreurWindowsGenerique));
}

namespace {

// OpenSSL's calls succeed with 1 or a non-null pointer.
void Verifier(int AResultat, TypeEchecOpenSsl AGenre, const char* AFonction)
{
    // Compares with 1 rather than testing for 0, because some of these functions report an error
    // with a negative value, which a plain truth test would take for success.
    if (AResultat != 1) LeverEchec(AGenre, AFonction);
}

// Returns the pointer it was given, so a wrapper can check and return in one expression. Ownership
// passes to the wrapper's caller, who frees the object with the matching OpenSSL function.
template <typename T>
T* VerifierPointeur(T* AResultat, const char* AFonction)
{
    if (!AResultat) LeverEchec(TypeEchecOpenSsl::eoGenerique, AFonction);
    return AResultat;
}

constexpr auto Generique = TypeEchecOpenSsl::eoGenerique;

} // namespace

EVP_CIPHER* EVP_CIPHER_fetch(OSSL_LIB_CTX* ACtx, const char* AAlgorithme, const char* AProprietes)
{
    // The leading :: is essential in each wrapper: without it the name would find the wrapper
    // itself, which would call itself without end.
    return VerifierPointeur(::EVP_CIPHER_fetch(ACtx, AAlgorithme, AProprietes), "EVP_CIPHER_fetch");
}

EVP_MD* EVP_MD_fetch(OSSL_LIB_CTX* ACtx, const char* AAlgorithme, const char* AProprietes)
{
    return VerifierPointeur(::EVP_MD_fetch(ACtx, AAlgorithme, AProprietes), "EVP_MD_fetch");
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new()
{
    return VerifierPointeur(::EVP_CIPHER_CTX_new(), "EVP_CIPHER_CTX_new");
}

EVP_MD_CTX* EVP_MD_CTX_new()
{
    // ContexteEmpreinte in Hachage.cpp relies on this raising: its context is never null.
    return VerifierPointeur(::EVP_MD_CTX_new(), "EVP_MD_CTX_new");
}

void EVP_CIPHER_CTX_set_key_length(EVP_CIPHER_CTX* ACtx, int ALongueur)
{
    Verifier(::EVP_CIPHER_CTX_set_key_length(ACtx, ALongueur), Generique, "EVP_CIPHER_CTX_set_key_length");
}

void EVP_CipherInit_ex2(EVP_CIPHER_CTX* ACtx, const EVP_CIPHER* AChiffre, const unsigned char* ACle,
                        const unsigned char* AVecteur, int AChiffrer, const OSSL_PARAM AParametres[])
{
    Verifier(::EVP_CipherInit_ex2(ACtx, AChiffre, ACle, AVecteur, AChiffrer, AParametres), Generique,
             "EVP_CipherInit_ex2");
}

OSSL_LIB_CTX* OSSL_LIB_CTX_new()
{
    return VerifierPointeur(::OSSL_LIB_CTX_new(), "OSSL_LIB_CTX_new");
}

OSSL_PROVIDER* OSSL_PROVIDER_load(OSSL_LIB_CTX* ACtx, const char* ANom)
{
    return VerifierPointeur(::OSSL_PROVIDER_load(ACtx, ANom), "OSSL_PROVIDER_load");
}

void RAND_bytes(unsigned char* ATampon, int ANombre)
{
    // A return means that the buffer was filled, so no caller goes on with bytes that are not
    // random.
    Verifier(::RAND_bytes(ATampon, ANombre), Generique, "RAND_bytes");
}

void EVP_DigestSignInit_ex(EVP_MD_CTX* ACtx, EVP_PKEY_CTX** APCtx, const char* ANomEmpreinte, OSSL_LIB_CTX* ALibCtx,
                           const char* AProprietes, EVP_PKEY* ACle, const OSSL_PARAM AParametres[])
{
    // Preparing a signature reports the generic kind, thus a plain Exception; EVP_DigestSign
    // itself raises EExceptionChiffrement. A caller that catches just the latter does not see a
    // failure here.
    Verifier(::EVP_DigestSignInit_ex(ACtx, APCtx, ANomEmpreinte, ALibCtx, AProprietes, ACle, AParametres), Generique,
             "EVP_DigestSignInit_ex");
}

void EVP_DigestVerifyInit_ex(EVP_MD_CTX* ACtx, EVP_PKEY_CTX** APCtx, const char* ANomEmpreinte,
                             OSSL_LIB_CTX* ALibCtx, const char* AProprietes, EVP_PKEY* ACle,
                             const OSSL_PARAM AParametres[])
{
    Verifier(::EVP_DigestVerifyInit_ex(ACtx, APCtx, ANomEmpreinte, ALibCtx, AProprietes, ACle, AParametres), Generique,
             "EVP_DigestVerifyInit_ex");
}

void EVP_EncryptUpdate(EVP_CIPHER_CTX* ACtx, unsigned char* ASortie, int* ALongueurSortie, const unsigned char* AEntree,
                       int ALongueurEntree)
{
    Verifier(::EVP_EncryptUpdate(ACtx, ASortie, ALongueurSortie, AEntree, ALongueurEntree),
             TypeEchecOpenSsl::eoChiffrement, "EVP_EncryptUpdate");
}

void EVP_EncryptFinal_ex(EVP_CIPHER_CTX* ACtx, unsigned char* ASortie, int* ALongueurSortie)
{
    // With padding on, this writes the last block; with padding off, it fails if the updates left
    // an incomplete block.
    Verifier(::EVP_EncryptFinal_ex(ACtx, ASortie, ALongueurSortie), TypeEchecOpenSsl::eoChiffrement,
             "EVP_EncryptFinal_ex");
}

void EVP_DigestInit_ex2(EVP_MD_CTX* ACtx, const EVP_MD* AType, const OSSL_PARAM AParametres[])
{
    // First of three steps on one context: this once, EVP_DigestUpdate for each piece, then
    // EVP_DigestFinal_ex once. After the last step the context needs a new init before it can hash
    // again.
    Verifier(::EVP_DigestInit_ex2(ACtx, AType, AParametres), TypeEchecOpenSsl::eoHachage, "EVP_DigestInit_ex2");
}

void EVP_DigestUpdate(EVP_MD_CTX* ACtx, const void* ADonnees, size_t ALongueur)
{
    Verifier(::EVP_DigestUpdate(ACtx, ADonnees, ALongueur), TypeEchecOpenSsl::eoHachage, "EVP_DigestUpdate");
}

void EVP_DigestFinal_ex(EVP_MD_CTX* ACtx, unsigned char* AEmpreinte, unsigned int* ALongueur)
{
    Verifier(::EVP_DigestFinal_ex(ACtx, AEmpreinte, ALongueur), TypeEchecOpenSsl::eoHachage, "EVP_DigestFinal_ex");
}

void EVP_Digest(const void* ADonnees, size_t ALongueur, unsigned char* AEmpreinte, unsigned int* ALongueurEmpreinte,
                const EVP_MD* AType, ENGINE* AImplementation)
{
    Verifier(::EVP_Digest(ADonnees, ALongueur, AEmpreinte, ALongueurEmpreinte, AType, AImplementation),
             TypeEchecOpenSsl::eoHachage, "EVP_Digest");
}

void EVP_DigestSign(EVP_MD_CTX* ACtx, unsigned char* ASignature, size_t* ALongueurSignature, const unsigned char* ADonnees,
                    size_t ALongueur)
{
    // With a null ASignature, OpenSSL gives the length to reserve; a second call then writes the
    // signature.
    Verifier(::EVP_DigestSign(ACtx, ASignature, ALongueurSignature, ADonnees, ALongueur),
             TypeEchecOpenSsl::eoSignature, "EVP_DigestSign");
}

void EVP_DigestVerify(EVP_MD_CTX* ACtx, const unsigned char* ASignature, size_t ALongueurSignature,
                      const unsigned char* ADonnees, size_t ALongueur)
{
    // OpenSSL answers 0 for a signature that does not match, and Verifier raises on it as on any
    // other failure. Returning at all therefore means that the signature matched; there is no
    // result to test.
    Verifier(::EVP_DigestVerify(ACtx, ASignature, ALongueurSignature, ADonnees, ALongueur),
             TypeEchecOpenSsl::eoVerification, "EVP_DigestVerify");
}

} // namespace OpenSslExcept
