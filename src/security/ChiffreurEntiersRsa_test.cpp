/*
 * Checks the RSA cipher against OpenSSL with one shared 2048-bit key pair. LaCle supplies the key
 * as limbs and as an OpenSSL key, so blocks made on one side can be opened on the other. BlocBrut
 * applies the bare public operation to blocks laid out by hand, which lets the tests present
 * paddings that the cipher itself would not produce.
 */
#include "core/Exception.h"
#include "security/ChiffreurEntiersRsa.h"
#include "security/ErreursChiffrement.h"
#include "security/OctetsEssai_testsupport.h"
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <cstring>
#include <vector>

namespace {

using Nombre = std::vector<uint32_t>;
// 64 limbs of 32 bits, hence blocks of 256 bytes.
constexpr int32_t K = 64;   // 2048 bits

// Writes the number as little-endian bytes padded to 256, then joins each group of four into a
// limb. The padding matters for the short public exponent: the cipher wants K limbs for every
// number it is given.
Nombre Limbs(const BIGNUM* ABn)
{
    std::vector<unsigned char> o(K * 4);
    BN_bn2lebinpad(ABn, o.data(), int(o.size()));
    Nombre r(K);
    for (size_t i = 0; i < r.size(); ++i)
        for (int b = 0; b < 4; ++b) r[i] |= uint32_t(o[i * 4 + size_t(b)]) << (8 * b);
    return r;
}

// One key pair for the whole suite, made by OpenSSL, which also serves as the oracle.
struct Cle
{
    // The member initialiser runs before the constructor's body, which reads N, E and D out of
    // this pair.
    EVP_PKEY* Paire = EVP_RSA_gen(2048);
    Nombre N, E, D;
    Cle()
    {
        const char* noms[] = {OSSL_PKEY_PARAM_RSA_N, OSSL_PKEY_PARAM_RSA_E, OSSL_PKEY_PARAM_RSA_D};
        Nombre* cibles[] = {&N, &E, &D};
        for (int i = 0; i < 3; ++i) {
            BIGNUM* bn = nullptr;
            // Given a null pointer, OpenSSL allocates the number, so each turn of the loop has one
            // to free.
            EVP_PKEY_get_bn_param(Paire, noms[i], &bn);
            *cibles[i] = Limbs(bn);
            BN_clear_free(bn);
        }
    }
    ~Cle() { EVP_PKEY_free(Paire); }

    // Runs one encryption or decryption with PKCS #1 v1.5 padding through OpenSSL, on a context
    // made for this call alone.
    QByteArray OpenSsl(bool AChiffrer, const QByteArray& AEntree) const
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, Paire, nullptr);
        const bool ok = (AChiffrer ? EVP_PKEY_encrypt_init(ctx) : EVP_PKEY_decrypt_init(ctx)) == 1
                        && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
        QByteArray sortie(512, '\0');
        // On input n is the room available, on output the length written; the array is cut to it
        // at the end.
        size_t n = size_t(sortie.size());
        const auto* e = reinterpret_cast<const unsigned char*>(AEntree.constData());
        auto* s = reinterpret_cast<unsigned char*>(sortie.data());
        const int r = !ok ? 0
                      : AChiffrer ? EVP_PKEY_encrypt(ctx, s, &n, e, size_t(AEntree.size()))
                                  : EVP_PKEY_decrypt(ctx, s, &n, e, size_t(AEntree.size()));
        EVP_PKEY_CTX_free(ctx);
        // A failed call gives this fixed text, so the comparison in the test fails and shows it,
        // instead of a half-filled buffer.
        if (r != 1) return QByteArray("échec");
        sortie.truncate(qsizetype(n));
        return sortie;
    }
};

// Built at the first call and kept until the program ends, so the costly key generation happens
// once.
const Cle& LaCle()
{
    static const Cle c;
    return c;
}

// The raw RSA of a block we lay out ourselves: c = m^e mod n.
QByteArray BlocBrut(const QByteArray& AMessage)
{
    // Follows the same path as the cipher's own block operation: copy, reverse to limbs, raise in
    // place, reverse back. No padding is added or checked, so AMessage must hold the whole 256
    // bytes.
    Nombre m(K);
    std::memcpy(m.data(), AMessage.constData(), K * 4);
    EntiersMultiPrecision::InverserOctets(m.data(), K);
    EntiersMultiPrecision::PuissanceModulaire(m.data(), m.data(), LaCle().E.data(), LaCle().N.data(), K);
    EntiersMultiPrecision::InverserOctets(m.data(), K);
    return QByteArray(reinterpret_cast<const char*>(m.data()), K * 4);
}

} // namespace

TEST(ChiffreurEntiersRsa, RoundTripsAndAgreesWithOpenSsl)
{
    const Cle& cle = LaCle();
    RefPtr<IChiffreur> rsa = CreerChiffreurEntiersRsa(cle.E, cle.D, cle.N, K);
    // 0 is the empty message and 245 = 256 - 11 the longest that fits; with 245 the padding is
    // down to its minimum of 8 bytes.
    for (int n : {0, 1, 48, 245}) {
        const QByteArray d = OctetsEssai(n);
        const QByteArray c = rsa->Chiffrer(d);
        EXPECT_EQ(c.size(), 256);
        EXPECT_EQ(rsa->Dechiffrer(c), d) << n;
        EXPECT_EQ(cle.OpenSsl(false, c), d) << "OpenSSL ouvre notre bloc, " << n;
        EXPECT_EQ(rsa->Dechiffrer(cle.OpenSsl(true, d)), d) << "nous ouvrons le bloc d'OpenSSL, " << n;
    }
    // the other way round, as files made by the key's owner are read: the private exponent
    // closes, the public one opens
    RefPtr<IChiffreur> inverse = CreerChiffreurEntiersRsa(cle.D, cle.E, cle.N, K);
    for (int n : {0, 48})
        EXPECT_EQ(inverse->Dechiffrer(inverse->Chiffrer(OctetsEssai(n))), OctetsEssai(n)) << n;
    // The data are the same in both calls, so only the random padding can make the blocks differ.
    EXPECT_NE(rsa->Chiffrer(OctetsEssai(10)), rsa->Chiffrer(OctetsEssai(10))) << "le rembourrage est aléatoire";
}

TEST(ChiffreurEntiersRsa, TooLongDataIsRefused)
{
    RefPtr<IChiffreur> rsa = CreerChiffreurEntiersRsa(LaCle().E, LaCle().D, LaCle().N, K);
    try {
        // 246 bytes would leave 10 for the padding layout, one less than the minimum of 11.
        rsa->Chiffrer(OctetsEssai(246));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Donnée à chiffrer trop grande"));
    }
}

TEST(ChiffreurEntiersRsa, WithoutDecipheringExponent)
{
    RefPtr<IChiffreur> rsa = CreerChiffreurEntiersRsa(LaCle().E, {}, LaCle().N, K);
    EXPECT_FALSE(rsa->PeutDechiffrer());
    QByteArray sortie;
    // Enciphering still works without the second exponent; opening the result is refused with
    // false, not with an exception.
    EXPECT_FALSE(rsa->TryDechiffrer(rsa->Chiffrer(OctetsEssai(5)), sortie));
    // Two refusals at creation: a modulus of zero, then a limb count of 63 against arrays of 64.
    EXPECT_THROW(CreerChiffreurEntiersRsa(LaCle().E, LaCle().D, Nombre(K, 0), K), EExceptionChiffrement);
    EXPECT_THROW(CreerChiffreurEntiersRsa(LaCle().E, LaCle().D, LaCle().N, K - 1), EExceptionChiffrement);
}

// Only a block laid out exactly as PKCS #1 v1.5 type 2 with at least 8 padding bytes unpads.
TEST(ChiffreurEntiersRsa, StrictUnpadding)
{
    RefPtr<IChiffreur> rsa = CreerChiffreurEntiersRsa(LaCle().E, LaCle().D, LaCle().N, K);
    // Lays out 0x00, the type, ABourrage bytes of 0x5A and the data at the far end. Whatever lies
    // between stays zero and acts as separator: with 8 padding bytes and 245 of data that is just
    // byte 10.
    auto bloc = [](uint8_t ATypeBloc, int ABourrage, const QByteArray& ADonnees) {
        QByteArray m(256, '\0');
        m[1] = char(ATypeBloc);
        for (int i = 0; i < ABourrage; ++i) m[2 + i] = char(0x5A);
        m.replace(256 - ADonnees.size(), ADonnees.size(), ADonnees);
        return m;
    };
    QByteArray sortie;
    // the layout itself is sound: 8 padding bytes and the rest for the data
    EXPECT_TRUE(rsa->TryDechiffrer(BlocBrut(bloc(2, 8, OctetsEssai(256 - 11))), sortie));
    EXPECT_EQ(sortie, OctetsEssai(256 - 11));

    struct Cas
    {
        const char* quoi;
        QByteArray chiffre;
    };
    const QByteArray valide = rsa->Chiffrer(OctetsEssai(20));
    // 256 bytes of 0xFF form the largest number a block can hold, so no 2048-bit modulus exceeds
    // it.
    QByteArray auDessus(256, char(0xFF));
    // Each case breaks one rule. With 246 bytes of data the separator falls at byte 9 after 7
    // padding bytes; with 254 padding bytes and no data, bytes 2 to 255 are all non-zero and no
    // separator exists.
    const Cas refuses[] = {
        {"type 1", BlocBrut(bloc(1, 200, OctetsEssai(20)))},
        {"7 octets de bourrage", BlocBrut(bloc(2, 7, OctetsEssai(256 - 10)))},
        {"pas de séparateur", BlocBrut(bloc(2, 254, {}))},
        {"bloc court", valide.mid(1)},
        {"bloc long", valide + '\0'},
        {"vide", {}},
        {"au-dessus du module", auDessus},
    };
    for (const Cas& c : refuses) {
        EXPECT_FALSE(rsa->TryDechiffrer(c.chiffre, sortie)) << c.quoi;
        // The output still holds the 245 bytes of the accepted block when the loop starts, so the
        // first case also proves that a refusal empties it.
        EXPECT_TRUE(sortie.isEmpty()) << c.quoi;
    }
    try {
        // The same refused block, through the call that raises where the other returns false.
        rsa->Dechiffrer(refuses[0].chiffre);
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
}
