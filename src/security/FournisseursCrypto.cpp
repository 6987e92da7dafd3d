/*
 * Opens OpenSSL algorithms on demand and hands them out as integer handles, with one cache and one
 * provider context per thread. ResoudrePseudoHandleBCrypt sends a pseudo-handle through Substituer
 * to the thread's TCacheHandlesBCrypt, which fetches the algorithm once and returns its address as
 * the handle. Both singletons register a finaliser on first use and can be filled again after it
 * has run. A handle is good only while the cache it came from lives.
 */
#include "security/FournisseursCrypto.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "security/OpenSslExcept.h"
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <utility>

VW_RESOURCESTRING(SPseudoHandleNonGere, "Le pseudo-handle cryptographique %x n'est pas géré sur ce système");

namespace {

// Plain pointers, freed by the thread's finalisers (run when the thread ends): they stay
// readable whatever order the thread's other objects go in.
thread_local TCacheHandlesBCrypt* GCacheThread = nullptr;
// A pointer to a shared_ptr: deleting it drops the thread's share alone, and the context lives on
// while anyone else holds a copy.
thread_local std::shared_ptr<TContexteFournisseurCrypto>* GContexteThread = nullptr;

std::unique_ptr<TAlgorithmeOuvert> OuvrirEmpreinte(const char* ANom)
{
    return std::make_unique<TAlgorithmeOuvert>(QString::fromLatin1(ANom),
                                               OpenSslExcept::EVP_MD_fetch(nullptr, ANom, nullptr));
}

std::unique_ptr<TAlgorithmeOuvert> OuvrirChiffrement(const char* ANom, std::initializer_list<const char*> AChiffres)
{
    std::vector<EVP_CIPHER*> chiffres;
    try {
        for (const char* c : AChiffres) chiffres.push_back(OpenSslExcept::EVP_CIPHER_fetch(nullptr, c, nullptr));
    } catch (...) {
        // A later fetch may throw after earlier ones succeeded; no TAlgorithmeOuvert owns those
        // yet, so they are freed here.
        for (EVP_CIPHER* c : chiffres) EVP_CIPHER_free(c);
        throw;
    }
    return std::make_unique<TAlgorithmeOuvert>(QString::fromLatin1(ANom), std::move(chiffres));
}

} // namespace

TAlgorithmeOuvert::TAlgorithmeOuvert(const QString& ANom, EVP_MD* AEmpreinte) : FNom(ANom), FEmpreinte(AEmpreinte) {}

TAlgorithmeOuvert::TAlgorithmeOuvert(const QString& ANom, std::vector<EVP_CIPHER*> AChiffres)
    : FNom(ANom), FChiffres(std::move(AChiffres))
{
}

TAlgorithmeOuvert::~TAlgorithmeOuvert()
{
    EVP_MD_free(FEmpreinte);
    for (EVP_CIPHER* c : FChiffres) EVP_CIPHER_free(c);
}

// A digest, which has no ciphers, gives null; a 20-byte key asked of AES gives the first entry,
// AES-128.
const EVP_CIPHER* TAlgorithmeOuvert::ChiffrePourCle(int32_t ALongueurCle) const
{
    for (const EVP_CIPHER* c : FChiffres)
        if (EVP_CIPHER_get_key_length(c) == ALongueurCle) return c;
    return FChiffres.empty() ? nullptr : FChiffres.front();
}

// The handle must be the address of a live TAlgorithmeOuvert. Pointer members align that object so
// that its lowest address bits are 0, whereas a pseudo-handle ends in 1, as 0x1A1 & 0xF shows, so
// the two cannot be confused.
const TAlgorithmeOuvert* AlgorithmeDeHandle(TypeHandleAlgorithme AHandle)
{
    if (AHandle == 0 || EstPseudoHandleBCrypt(AHandle)) return nullptr;
    return reinterpret_cast<const TAlgorithmeOuvert*>(AHandle);
}

TypeHandleAlgorithme TCacheHandlesBCrypt::Handle(TypeHandleAlgorithme APseudoHandle)
{
    // Fills the slot on first request. If the opening throws, the slot stays empty and the next
    // request tries again.
    auto ouvert = [](std::unique_ptr<TAlgorithmeOuvert>& APlace, auto AOuvrir) {
        if (!APlace) APlace = AOuvrir();
        return APlace->Handle();
    };
    switch (APseudoHandle) {
    case PseudoHandlesBCrypt::Md5: return ouvert(FMd5, [] { return OuvrirEmpreinte("MD5"); });
    case PseudoHandlesBCrypt::Sha1: return ouvert(FSha1, [] { return OuvrirEmpreinte("SHA1"); });
    case PseudoHandlesBCrypt::Sha256: return ouvert(FSha256, [] { return OuvrirEmpreinte("SHA256"); });
    case PseudoHandlesBCrypt::Sha384: return ouvert(FSha384, [] { return OuvrirEmpreinte("SHA384"); });
    case PseudoHandlesBCrypt::AesCbc:
        return ouvert(FAesCbc, [] { return OuvrirChiffrement("AES", {"AES-128-CBC", "AES-192-CBC", "AES-256-CBC"}); });
    case PseudoHandlesBCrypt::DesTripleCbc:
        return ouvert(F3DesCbc, [] { return OuvrirChiffrement("3DES", {"DES-EDE3-CBC"}); });
    default: break;
    }
    throw Exception(Format(LoadResString(SPseudoHandleNonGere), uint64_t(APseudoHandle)));
}

TypeHandleAlgorithme TSingletonCacheHandlesBCrypt::Substituer(TypeHandleAlgorithme APseudoHandle)
{
    if (!GCacheThread) {
        GCacheThread = new TCacheHandlesBCrypt();
        // Reached once per cache, as the pointer is null only before first use and after
        // Finaliser.
        Enregistrer<TSingletonCacheHandlesBCrypt>(TypeGenreClasseFinalisable::cfFinalisationThread);
    }
    return GCacheThread->Handle(APseudoHandle);
}

void TSingletonCacheHandlesBCrypt::Finaliser()
{
    delete std::exchange(GCacheThread, nullptr);
}

// OpenSSL takes no pseudo-handle: every one goes through the thread's cache.
TypeHandleAlgorithme ResoudrePseudoHandleBCrypt(TypeHandleAlgorithme AHandle)
{
    if (EstPseudoHandleBCrypt(AHandle)) return TSingletonCacheHandlesBCrypt::Substituer(AHandle);
    return AHandle;
}

TContexteFournisseurCrypto::TContexteFournisseurCrypto()
{
    FContexte = OpenSslExcept::OSSL_LIB_CTX_new();
    try {
        FFournisseur = OpenSslExcept::OSSL_PROVIDER_load(FContexte, "default");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the context is freed here.
        OSSL_LIB_CTX_free(FContexte);
        throw;
    }
}

TContexteFournisseurCrypto::~TContexteFournisseurCrypto()
{
    // The provider was loaded into this context, so it goes first.
    OSSL_PROVIDER_unload(FFournisseur);
    OSSL_LIB_CTX_free(FContexte);
}

std::shared_ptr<TContexteFournisseurCrypto> TSingletonFournisseurCryptoMS::GetContexte()
{
    Initialiser();
    return *GContexteThread;
}

void TSingletonFournisseurCryptoMS::Initialiser()
{
    if (GContexteThread) return;
    // Built before the thread's pointer is set: if it throws, the pointer stays null and the next
    // call starts afresh.
    auto contexte = std::make_shared<TContexteFournisseurCrypto>();
    GContexteThread = new std::shared_ptr<TContexteFournisseurCrypto>(std::move(contexte));
    Enregistrer<TSingletonFournisseurCryptoMS>(TypeGenreClasseFinalisable::cfFinalisationThread);
}

void TSingletonFournisseurCryptoMS::Finaliser()
{
    delete std::exchange(GContexteThread, nullptr);
}
