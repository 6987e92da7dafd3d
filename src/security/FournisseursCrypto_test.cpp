/*
 * Checks how pseudo-handles and provider contexts behave within a thread, across threads and after
 * finalisation, then how the OpenSslExcept wrappers report failures. Several tests start a thread
 * of their own, because caches and contexts belong to the thread that first asks for them and a
 * new one starts with none. Wrapper failures are told apart by exception class and text, and must
 * leave the OpenSSL error queue empty.
 */
#include "core/Exception.h"
#include "security/ErreursChiffrement.h"
#include "security/FournisseursCrypto.h"
#include "security/OpenSslExcept.h"
#include <gtest/gtest.h>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <thread>

namespace {

// The result serves for comparison only: the worker's cache goes with its thread, so the handle
// must not be dereferenced after the join.
TypeHandleAlgorithme HandleSurAutreThread(TypeHandleAlgorithme APseudoHandle)
{
    TypeHandleAlgorithme h = 0;
    std::thread t([&] { h = ResoudrePseudoHandleBCrypt(APseudoHandle); });
    t.join();
    return h;
}

} // namespace

TEST(FournisseursCrypto, PseudoHandlesResolvePerThread)
{
    const TypeHandleAlgorithme pseudos[] = {PseudoHandlesBCrypt::Md5,    PseudoHandlesBCrypt::Sha1,
                                            PseudoHandlesBCrypt::Sha256, PseudoHandlesBCrypt::Sha384,
                                            PseudoHandlesBCrypt::AesCbc, PseudoHandlesBCrypt::DesTripleCbc};
    for (TypeHandleAlgorithme p : pseudos) {
        const TypeHandleAlgorithme h = ResoudrePseudoHandleBCrypt(p);
        EXPECT_FALSE(EstPseudoHandleBCrypt(h)) << std::hex << p;
        ASSERT_NE(AlgorithmeDeHandle(h), nullptr) << std::hex << p;
        EXPECT_EQ(ResoudrePseudoHandleBCrypt(p), h) << "un second appel ouvre autre chose, " << std::hex << p;
        EXPECT_EQ(ResoudrePseudoHandleBCrypt(h), h) << "un vrai handle passe tel quel, " << std::hex << p;
    }
    const TypeHandleAlgorithme aes = ResoudrePseudoHandleBCrypt(PseudoHandlesBCrypt::AesCbc);
    EXPECT_EQ(AlgorithmeDeHandle(aes)->Nom(), QStringLiteral("AES"));
    EXPECT_TRUE(AlgorithmeDeHandle(aes)->EstChiffrement());
    EXPECT_NE(AlgorithmeDeHandle(ResoudrePseudoHandleBCrypt(PseudoHandlesBCrypt::Sha384))->Empreinte(), nullptr);
    // another thread has its own cache
    EXPECT_NE(HandleSurAutreThread(PseudoHandlesBCrypt::AesCbc), aes);
}

TEST(FournisseursCrypto, UnknownPseudoHandleIsRefused)
{
    try {
        // 0x61 & 0xF is 1, so the value counts as a pseudo-handle, but no case of the switch takes
        // it. A value ending otherwise would pass through as a real handle.
        ResoudrePseudoHandleBCrypt(0x61);
        FAIL() << "0x61 accepté";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le pseudo-handle cryptographique 61 n'est pas géré sur ce système"));
    }
}

TEST(FournisseursCrypto, FinaliserClosesTheThreadsAlgorithms)
{
    std::thread t([] {
        ResoudrePseudoHandleBCrypt(PseudoHandlesBCrypt::Md5);
        EXPECT_EQ(TClasseFinalisable::NbEnregistrees(TypeGenreClasseFinalisable::cfFinalisationThread), 1);
        // Runs Finaliser, which deletes the cache and clears the thread's pointer; without the
        // clearing, the next request would use freed memory.
        TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationThread);
        // opened again on the next request
        EXPECT_NE(AlgorithmeDeHandle(ResoudrePseudoHandleBCrypt(PseudoHandlesBCrypt::Md5)), nullptr);
    });
    t.join();
}

TEST(FournisseursCrypto, ProviderContextIsPerThreadAndOutlivesItsThreadWhileHeld)
{
    const auto ici = TSingletonFournisseurCryptoMS::GetContexte();
    EXPECT_EQ(TSingletonFournisseurCryptoMS::GetContexte(), ici);
    // Declared outside the worker so that this copy keeps the context alive once the thread's
    // finaliser has dropped its own share.
    std::shared_ptr<TContexteFournisseurCrypto> ailleurs;
    std::thread t([&] { ailleurs = TSingletonFournisseurCryptoMS::GetContexte(); });
    t.join();
    ASSERT_TRUE(ailleurs);
    EXPECT_NE(ailleurs, ici);
    // the worker is gone; what it handed out still works
    EVP_MD* md = EVP_MD_fetch(ailleurs->Contexte(), "SHA256", nullptr);
    ASSERT_NE(md, nullptr);
    EVP_MD_free(md);
}

// Each kind of failure with its message, its class and the function named.
TEST(OpenSslExcept, FailuresNameTheCallAndEmptyTheErrorQueue)
{
    // EExceptionChiffrement is caught first, as the Exception handler would take it too and hide
    // the wrong class.
    try {
        OpenSslExcept::EVP_MD_fetch(nullptr, "PAS-UN-ALGORITHME", nullptr);
        FAIL();
    } catch (const EExceptionChiffrement&) {
        FAIL() << "un échec générique n'est pas un échec de chiffrement";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne (EVP_MD_fetch, 0x"))) << e.what();
        EXPECT_NE(e.Message().indexOf(QStringLiteral(") : ")), -1) << e.what();
    }
    EXPECT_EQ(ERR_peek_error(), 0u);

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(OpenSslExcept::EVP_CIPHER_CTX_new(),
                                                                         &EVP_CIPHER_CTX_free);
    // Sets the cipher without key or vector, because a key length can only be tried on a context
    // that has a cipher. AES-128 takes 16 bytes, so 20 is refused.
    OpenSslExcept::EVP_CipherInit_ex2(ctx.get(), EVP_aes_128_cbc(), nullptr, nullptr, 1, nullptr);
    try {
        OpenSslExcept::EVP_CIPHER_CTX_set_key_length(ctx.get(), 20);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne (EVP_CIPHER_CTX_set_key_length, 0x")))
            << e.what();
    }

    // a signature that does not match
    EVP_PKEY* cle = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    ASSERT_NE(cle, nullptr);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> signature(OpenSslExcept::EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    OpenSslExcept::EVP_DigestSignInit_ex(signature.get(), nullptr, "SHA256", nullptr, nullptr, cle, nullptr);
    const unsigned char donnees[] = "données signées";
    unsigned char sig[128];
    // In, the room available; out, the length written. A DER signature on P-256 takes at most 72
    // bytes, so 128 suffice.
    size_t n = sizeof sig;
    OpenSslExcept::EVP_DigestSign(signature.get(), sig, &n, donnees, sizeof donnees);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> verif(OpenSslExcept::EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    OpenSslExcept::EVP_DigestVerifyInit_ex(verif.get(), nullptr, "SHA256", nullptr, nullptr, cle, nullptr);
    // The intact data must verify first; otherwise the refusal below could come from a bad key or
    // signature.
    OpenSslExcept::EVP_DigestVerify(verif.get(), sig, n, donnees, sizeof donnees);
    // The verification above finished this context's operation, so it is prepared again for the
    // second one.
    OpenSslExcept::EVP_DigestVerifyInit_ex(verif.get(), nullptr, "SHA256", nullptr, nullptr, cle, nullptr);
    try {
        // sizeof counts the closing zero, so taking 2 off drops it and the final letter s.
        OpenSslExcept::EVP_DigestVerify(verif.get(), sig, n, donnees, sizeof donnees - 2);
        FAIL() << "donnée changée acceptée";
    } catch (const EExceptionChiffrement& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("La vérification de la signature a échoué (EVP_DigestVerify, 0x")))
            << e.what();
    }
    EVP_PKEY_free(cle);
    EXPECT_EQ(ERR_peek_error(), 0u);
}

// This text carries no function name or error code, unlike the wrappers' messages above; the
// reader's tests expect it for an RSA block that is too short.
TEST(OpenSslExcept, PlainCipherFailureText)
{
    EXPECT_EQ(ExceptionEchecChiffrement().Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    EXPECT_STREQ(ExceptionEchecChiffrement().ClassName(), "EExceptionChiffrement");
}
