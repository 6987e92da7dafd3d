#pragma once
// Checked forms of the OpenSSL calls of the security layer. Each bears the name of the function
// it checks, takes its arguments, calls it and raises when it fails, with a message that names
// the function and gives OpenSSL's error code in eight hexadecimal digits and its text, so that
// no caller tests a result. A failure empties the thread's OpenSSL error queue, so that an old
// error never shows in a later message.
#include <QString>
#include <cstdint>
#include <openssl/evp.h>

namespace OpenSslExcept {

// The kinds of failure, each with its message and exception class:
//   generic     "Erreur interne (%2:s, 0x%0:.8x) : %1:s"                          Exception
//   encryption  "Chiffrement impossible (%2:s, 0x%0:.8x) : %1:s"                  EExceptionChiffrement
//   hashing     "Échec de l'opération de hachage (%2:s, 0x%0:.8x) : %1:s"          Exception
//   signing     "Signature impossible (%2:s, 0x%0:.8x) : %1:s"                     EExceptionChiffrement
//   verifying   "La vérification de la signature a échoué (%2:s, 0x%0:.8x) : %1:s" EExceptionChiffrement
enum class TypeEchecOpenSsl : uint8_t { eoGenerique, eoChiffrement, eoHachage, eoSignature, eoVerification };

// Raises the exception of the kind for a failed call of AFonction, with the thread's last
// OpenSSL error.
[[noreturn]] void LeverEchec(TypeEchecOpenSsl AGenre, const char* AFonction);
// The code of the thread's last OpenSSL error (0 when there is none) and its text; the queue
// is emptied.
int32_t ExtraireDerniereErreur(QString& ATexte);
// Empties the thread's error queue after an unchecked call that may have failed.
void OublierErreurs();

// --- generic text
EVP_CIPHER* EVP_CIPHER_fetch(OSSL_LIB_CTX* ACtx, const char* AAlgorithme, const char* AProprietes);
EVP_MD* EVP_MD_fetch(OSSL_LIB_CTX* ACtx, const char* AAlgorithme, const char* AProprietes);
EVP_CIPHER_CTX* EVP_CIPHER_CTX_new();
EVP_MD_CTX* EVP_MD_CTX_new();
void EVP_CIPHER_CTX_set_key_length(EVP_CIPHER_CTX* ACtx, int ALongueur);
void EVP_CipherInit_ex2(EVP_CIPHER_CTX* ACtx, const EVP_CIPHER* AChiffre, const unsigned char* ACle,
                        const unsigned char* AVecteur, int AChiffrer, const OSSL_PARAM AParametres[]);
OSSL_LIB_CTX* OSSL_LIB_CTX_new();
OSSL_PROVIDER* OSSL_PROVIDER_load(OSSL_LIB_CTX* ACtx, const char* ANom);
void RAND_bytes(unsigned char* ATampon, int ANombre);
void EVP_DigestSignInit_ex(EVP_MD_CTX* ACtx, EVP_PKEY_CTX** APCtx, const char* ANomEmpreinte, OSSL_LIB_CTX* ALibCtx,
                           const char* AProprietes, EVP_PKEY* ACle, const OSSL_PARAM AParametres[]);
void EVP_DigestVerifyInit_ex(EVP_MD_CTX* ACtx, EVP_PKEY_CTX** APCtx, const char* ANomEmpreinte,
                             OSSL_LIB_CTX* ALibCtx, const char* AProprietes, EVP_PKEY* ACle,
                             const OSSL_PARAM AParametres[]);

// --- encryption text
void EVP_EncryptUpdate(EVP_CIPHER_CTX* ACtx, unsigned char* ASortie, int* ALongueurSortie, const unsigned char* AEntree,
                       int ALongueurEntree);
void EVP_EncryptFinal_ex(EVP_CIPHER_CTX* ACtx, unsigned char* ASortie, int* ALongueurSortie);

// --- hashing text
void EVP_DigestInit_ex2(EVP_MD_CTX* ACtx, const EVP_MD* AType, const OSSL_PARAM AParametres[]);
void EVP_DigestUpdate(EVP_MD_CTX* ACtx, const void* ADonnees, size_t ALongueur);
void EVP_DigestFinal_ex(EVP_MD_CTX* ACtx, unsigned char* AEmpreinte, unsigned int* ALongueur);
void EVP_Digest(const void* ADonnees, size_t ALongueur, unsigned char* AEmpreinte, unsigned int* ALongueurEmpreinte,
                const EVP_MD* AType, ENGINE* AImplementation);

// --- signing and verifying texts; a signature that does not match is a failure
void EVP_DigestSign(EVP_MD_CTX* ACtx, unsigned char* ASignature, size_t* ALongueurSignature, const unsigned char* ADonnees,
                    size_t ALongueur);
void EVP_DigestVerify(EVP_MD_CTX* ACtx, const unsigned char* ASignature, size_t ALongueurSignature,
                      const unsigned char* ADonnees, size_t ALongueur);

} // namespace OpenSslExcept
