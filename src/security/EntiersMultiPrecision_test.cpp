/*
 * Checks the limb arithmetic in two ways: the small primitives on values worked out by hand, and
 * the products, remainders and powers against OpenSSL's BIGNUM. Random limb arrays are converted
 * to BIGNUM, both sides compute, and the expected value comes back at the same limb count, so
 * leading zero limbs are compared too.
 */
#include "security/EntiersMultiPrecision.h"
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <random>
#include <vector>

using namespace EntiersMultiPrecision;

namespace {

using Nombre = std::vector<TMot>;

// Bytes are laid out least significant first by shifts, whatever the processor's byte order. The
// caller frees the result.
BIGNUM* VersBn(const Nombre& A)
{
    std::vector<unsigned char> o(A.size() * 4);
    for (size_t i = 0; i < A.size(); ++i)
        for (int b = 0; b < 4; ++b) o[i * 4 + size_t(b)] = uint8_t(A[i] >> (8 * b));
    return BN_lebin2bn(o.data(), int(o.size()), nullptr);
}

Nombre DepuisBn(const BIGNUM* ABn, size_t ALimbs)
{
    std::vector<unsigned char> o(ALimbs * 4);
    // Pads with zeros up to the full width and returns -1 if the number does not fit.
    EXPECT_GE(BN_bn2lebinpad(ABn, o.data(), int(o.size())), 0);
    Nombre r(ALimbs);
    for (size_t i = 0; i < ALimbs; ++i)
        for (int b = 0; b < 4; ++b) r[i] |= TMot(o[i * 4 + size_t(b)]) << (8 * b);
    return r;
}

// Random numbers with the shapes long division gets wrong: short tops, runs of all-ones and
// zero limbs, a top limb of 1.
Nombre Aleatoire(std::mt19937& AAlea, size_t ALimbs, size_t ASignificatifs)
{
    Nombre n(ALimbs);
    for (size_t i = 0; i < ASignificatifs; ++i) {
        switch (AAlea() % 5) {
        case 0: n[i] = 0xFFFFFFFFu; break;
        case 1: n[i] = 0; break;
        default: n[i] = TMot(AAlea()); break;
        }
    }
    // The top limb used is never 0, so a modulus with at least one significant limb cannot be
    // zero, which Reste would refuse. Zero significant limbs give the number 0.
    if (ASignificatifs) n[ASignificatifs - 1] = (AAlea() % 4 == 0) ? 1 : TMot(AAlea() | 1);
    return n;
}

// Frees its number at the end of the scope, also when a failed ASSERT leaves the test early. It
// must not be copied, or the number would be freed twice.
struct Bn
{
    BIGNUM* P;
    explicit Bn(BIGNUM* AP) : P(AP) {}
    ~Bn() { BN_free(P); }
};

} // namespace

TEST(EntiersMultiPrecision, LimbPrimitives)
{
    // a is 2^64 - 1: adding 1 wraps to 0 with a carry, and 1 - a wraps to 2 with a borrow.
    Nombre a{0xFFFFFFFFu, 0xFFFFFFFFu}, b{1, 0}, r(2);
    EXPECT_EQ(AjouterAvecRetenue(r.data(), a.data(), b.data(), 2, 0), 1u);
    EXPECT_EQ(r, (Nombre{0, 0}));
    EXPECT_EQ(SoustraireAvecEmprunt(r.data(), b.data(), a.data(), 2, 0), 1u);
    EXPECT_EQ(r, (Nombre{2, 0}));
    EXPECT_EQ(SoustraireAvecEmprunt(r.data(), a.data(), b.data(), 2, 1), 0u);
    EXPECT_EQ(r, (Nombre{0xFFFFFFFDu, 0xFFFFFFFFu}));

    // The array starts full of 7s, so the two zero limbs and the final carry must really be
    // written.
    Nombre d(5, 7);
    MultiplierParMot(d.data(), a.data(), 2, 0xFFFFFFFFu, 2);
    EXPECT_EQ(d, (Nombre{0, 0, 1, 0xFFFFFFFFu, 0xFFFFFFFEu}));

    TMot sommet = 9;
    EXPECT_EQ(LongueurSignificative(d.data(), 5, &sommet), 5);
    EXPECT_EQ(sommet, 0xFFFFFFFEu);
    Nombre z(3, 0);
    EXPECT_EQ(LongueurSignificative(z.data(), 3, &sommet), 0);
    EXPECT_EQ(sommet, 0u);

    Nombre o{0x04030201u, 0x08070605u};
    InverserOctets(o.data(), 2);
    EXPECT_EQ(o, (Nombre{0x05060708u, 0x01020304u}));
}

// Products, remainders and powers against OpenSSL's integers, over many shapes and sizes.
TEST(EntiersMultiPrecision, ArithmeticAgainstOpenSsl)
{
    // The fixed seed gives the same numbers on each run, so the trial number in a message is
    // enough to find a failing case again.
    std::mt19937 alea(2024);
    BN_CTX* ctx = BN_CTX_new();
    for (int essai = 0; essai < 400; ++essai) {
        const size_t k = 1 + alea() % 9;
        const Nombre a = Aleatoire(alea, k, 1 + alea() % k);
        const Nombre b = Aleatoire(alea, k, 1 + alea() % k);
        const Nombre m = Aleatoire(alea, k, 1 + alea() % k);
        const Bn A(VersBn(a)), B(VersBn(b)), M(VersBn(m));
        Bn attendu(BN_new());

        Nombre p(2 * k);
        Produit(p.data(), a.data(), b.data(), int32_t(k));
        BN_mul(attendu.P, A.P, B.P, ctx);
        ASSERT_EQ(p, DepuisBn(attendu.P, 2 * k)) << "produit, essai " << essai;

        Nombre r(k);
        Reste(r.data(), p.data(), int32_t(2 * k), m.data(), int32_t(k));
        // attendu still holds the product from BN_mul and is reduced in place.
        BN_mod(attendu.P, attendu.P, M.P, ctx);
        ASSERT_EQ(r, DepuisBn(attendu.P, k)) << "reste, essai " << essai;

        Nombre pm(k);
        ProduitModulaire(pm.data(), a.data(), b.data(), m.data(), int32_t(k));
        ASSERT_EQ(pm, r) << "produit modulaire, essai " << essai;

        // Zero limbs are possible here, so that the zero exponent is tried too.
        const Nombre e = Aleatoire(alea, k, alea() % (k + 1));
        const Bn E(VersBn(e));
        Nombre w(k);
        PuissanceModulaire(w.data(), a.data(), e.data(), m.data(), int32_t(k));
        BN_mod_exp(attendu.P, A.P, E.P, M.P, ctx);
        if (BN_is_zero(E.P)) BN_one(attendu.P);   // an exponent of zero gives 1, whatever the modulus
        ASSERT_EQ(w, DepuisBn(attendu.P, k)) << "puissance, essai " << essai;
    }
    BN_CTX_free(ctx);
}
