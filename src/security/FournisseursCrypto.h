#pragma once
// The algorithms and provider contexts on which the ciphers and digests rest, one set per
// thread so that two threads never share one.
//
// Algorithms are named everywhere by fixed pseudo-handle values (their four low bits are 1).
// OpenSSL has no such values: ResoudrePseudoHandleBCrypt turns one into the calling thread's
// real handle, the address of an algorithm fetched from OpenSSL on first use; a real handle
// passes through unchanged.
#include "core/ClasseFinalisable.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <openssl/types.h>
#include <vector>

using TypeHandleAlgorithme = uintptr_t;

namespace PseudoHandlesBCrypt {
inline constexpr TypeHandleAlgorithme Md5 = 0x21;
inline constexpr TypeHandleAlgorithme Sha1 = 0x31;
inline constexpr TypeHandleAlgorithme Sha256 = 0x41;
inline constexpr TypeHandleAlgorithme Sha384 = 0x51;
inline constexpr TypeHandleAlgorithme DesTripleCbc = 0x141;
inline constexpr TypeHandleAlgorithme AesCbc = 0x1A1;
} // namespace PseudoHandlesBCrypt

constexpr bool EstPseudoHandleBCrypt(TypeHandleAlgorithme AHandle)
{
    return (AHandle & 0xF) == 1;
}

// One opened algorithm: a digest, or a CBC cipher with one OpenSSL cipher per key length it
// takes (AES: 16, 24 and 32 bytes).
class TAlgorithmeOuvert
{
public:
    TAlgorithmeOuvert(const QString& ANom, EVP_MD* AEmpreinte);
    TAlgorithmeOuvert(const QString& ANom, std::vector<EVP_CIPHER*> AChiffres);
    ~TAlgorithmeOuvert();
    TAlgorithmeOuvert(const TAlgorithmeOuvert&) = delete;
    TAlgorithmeOuvert& operator=(const TAlgorithmeOuvert&) = delete;

    const QString& Nom() const { return FNom; }
    TypeHandleAlgorithme Handle() const { return reinterpret_cast<TypeHandleAlgorithme>(this); }
    // Nil for a cipher.
    const EVP_MD* Empreinte() const { return FEmpreinte; }
    bool EstChiffrement() const { return !FChiffres.empty(); }
    // The cipher of that key length, else the first one (which then refuses the key).
    const EVP_CIPHER* ChiffrePourCle(int32_t ALongueurCle) const;

private:
    QString                  FNom;
    EVP_MD*                  FEmpreinte = nullptr;
    std::vector<EVP_CIPHER*> FChiffres;
};

// The algorithm behind a handle; nil for a handle that is not a real one.
const TAlgorithmeOuvert* AlgorithmeDeHandle(TypeHandleAlgorithme AHandle);

// Six algorithms, each opened on first request and closed with the cache.
class TCacheHandlesBCrypt
{
public:
    TypeHandleAlgorithme Handle(TypeHandleAlgorithme APseudoHandle);

private:
    std::unique_ptr<TAlgorithmeOuvert> FMd5;
    std::unique_ptr<TAlgorithmeOuvert> FSha1;
    std::unique_ptr<TAlgorithmeOuvert> FSha256;
    std::unique_ptr<TAlgorithmeOuvert> FSha384;
    std::unique_ptr<TAlgorithmeOuvert> FAesCbc;
    std::unique_ptr<TAlgorithmeOuvert> F3DesCbc;
};

// The calling thread's cache, created on first use and freed by the thread's finalisers.
class TSingletonCacheHandlesBCrypt : public TClasseFinalisable
{
    VW_CLASS(TSingletonCacheHandlesBCrypt, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonCacheHandlesBCrypt)
public:
    // The thread's real handle for a pseudo-handle; raises "Le pseudo-handle cryptographique %x
    // n'est pas géré sur ce système" for an unknown value.
    static TypeHandleAlgorithme Substituer(TypeHandleAlgorithme APseudoHandle);
    static void Finaliser();
};

// The handle to give to the digests and ciphers.
TypeHandleAlgorithme ResoudrePseudoHandleBCrypt(TypeHandleAlgorithme AHandle);

// A provider context of its own (OpenSSL library context with the default provider), apart
// from the one the pseudo-handles use. Held by the thread and by every key fetched from it, so
// that a key never outlives the context it came from.
class TContexteFournisseurCrypto
{
public:
    TContexteFournisseurCrypto();
    ~TContexteFournisseurCrypto();
    TContexteFournisseurCrypto(const TContexteFournisseurCrypto&) = delete;
    TContexteFournisseurCrypto& operator=(const TContexteFournisseurCrypto&) = delete;

    OSSL_LIB_CTX* Contexte() const { return FContexte; }

private:
    OSSL_LIB_CTX*  FContexte = nullptr;
    OSSL_PROVIDER* FFournisseur = nullptr;
};

class TSingletonFournisseurCryptoMS : public TClasseFinalisable
{
    VW_CLASS(TSingletonFournisseurCryptoMS, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonFournisseurCryptoMS)
public:
    // The calling thread's context, acquired on first use.
    static std::shared_ptr<TContexteFournisseurCrypto> GetContexte();
    static void Initialiser();
    static void Finaliser();
};
