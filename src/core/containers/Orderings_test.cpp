// Orderings and small helpers: the total order of doubles, merge-sort support,
// array helpers.
#include "core/containers/Orderings.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// The cases are bit patterns taken at both edges of the category intervals, since the function
// compares unsigned integers. Negative finite values lie above plus infinity in that comparison:
// 0xFFEFFFFFFFFFFFFF, the largest in magnitude, must still fall in category 2, while the next
// pattern is minus infinity.
TEST(Orderings, Categories)
{
    struct Cas { uint64_t motif; int32_t categorie; };
    const Cas cas[] = {
        {0xFFF8000000000000ull, 0}, {0xFFFFFFFFFFFFFFFFull, 0}, {0xFFF0000000000001ull, 0},
        {0xFFF0000000000000ull, 1},
        {0x0000000000000000ull, 2}, {0x8000000000000000ull, 2}, {0x0000000000000001ull, 2},
        {0x7FEFFFFFFFFFFFFFull, 2}, {0xFFEFFFFFFFFFFFFFull, 2},
        {0x7FF0000000000000ull, 3},
        {0x7FF0000000000001ull, 4}, {0x7FF8000000000000ull, 4}, {0x7FFFFFFFFFFFFFFFull, 4},
    };
    for (const Cas& c : cas) EXPECT_EQ(CategorieDouble(c.motif), c.categorie) << std::hex << c.motif;
}

// Covers each way a result is reached: equal patterns, different categories, numeric comparison of
// finite values, and pattern comparison within either NaN category.
TEST(Orderings, OrdreTotal)
{
    const uint64_t moinsInf = 0xFFF0000000000000ull, plusInf = 0x7FF0000000000000ull;
    struct Cas { uint64_t a; uint64_t b; int attendu; };
    const Cas cas[] = {
        {DoubleVersBits(0.0), DoubleVersBits(-0.0), 0},
        {DoubleVersBits(-1.0), DoubleVersBits(1.0), -1},
        {DoubleVersBits(2.0), DoubleVersBits(1.0), 1},
        {moinsInf, DoubleVersBits(-1e308), -1},
        {moinsInf, 0xFFF8000000000000ull, 1},                   // above every negative NaN
        {plusInf, DoubleVersBits(1e308), 1},
        {plusInf, 0x7FF8000000000000ull, -1},                   // below every positive NaN
        {0x7FF8000000000000ull, 0x7FF8000000000000ull, 0},
        {0x7FF8000000000000ull, 0x7FF8000000000001ull, -1},     // positive NaNs: smaller pattern first
        {0xFFF8000000000001ull, 0xFFF8000000000000ull, -1},     // negative NaNs: larger pattern first
        {0xFFF8000000000000ull, moinsInf, -1},
        {DoubleVersBits(4.9e-324), DoubleVersBits(0.0), 1},     // denormal
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ComparerDoublesOrdreTotal(c.a, c.b), c.attendu) << std::hex << c.a << " " << c.b;
        // Swapping the arguments must negate the result, so each row also tests the opposite
        // branch; an expected 0 stays 0.
        EXPECT_EQ(ComparerDoublesOrdreTotal(c.b, c.a), -c.attendu) << std::hex << c.b << " " << c.a;
    }
    // Identity follows the order, not the bits: the two zeros differ in their sign bit yet match,
    // whereas NaNs with different payloads do not.
    EXPECT_TRUE(DoublesIdentiques(DoubleVersBits(0.0), DoubleVersBits(-0.0)));
    EXPECT_FALSE(DoublesIdentiques(0x7FF8000000000000ull, 0x7FF8000000000001ull));
    EXPECT_EQ(BitsVersDouble(DoubleVersBits(3.25)), 3.25);

    // A sort with the order puts: negative NaNs, -inf, finite, +inf, positive NaNs.
    std::vector<uint64_t> v = {0x7FF8000000000001ull, DoubleVersBits(1.0), plusInf, 0xFFF8000000000000ull,
                               moinsInf, DoubleVersBits(-3.0), 0x7FF8000000000000ull, 0xFFFF000000000000ull};
    // std::sort needs a strict weak ordering, which the built-in < on doubles does not give once
    // NaNs are present. Testing for < 0 keeps equal elements from counting as smaller.
    std::sort(v.begin(), v.end(), [](uint64_t a, uint64_t b) { return ComparerDoublesOrdreTotal(a, b) < 0; });
    EXPECT_EQ(v, (std::vector<uint64_t>{0xFFFF000000000000ull, 0xFFF8000000000000ull, moinsInf, DoubleVersBits(-3.0),
                                        DoubleVersBits(1.0), plusInf, 0x7FF8000000000000ull, 0x7FF8000000000001ull}));
}

TEST(Orderings, OrdreTotalCoherent)
{
    // Antisymmetric and transitive on random patterns, special ones mixed in.
    std::mt19937_64 alea(5);
    // The fixed seed makes a failure repeatable. Random patterns rarely have an all-ones exponent
    // (about 1 in 2048), hence the zeros, infinities and NaN appended by hand.
    std::vector<uint64_t> v;
    for (int i = 0; i < 300; ++i) v.push_back(alea());
    for (uint64_t s : {0ull, 0x8000000000000000ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FF8000000000000ull})
        v.push_back(s);
    // Takes all 305 x 305 pairs, including each value with itself, where only 0 equals its own
    // negation.
    for (uint64_t a : v)
        for (uint64_t b : v) ASSERT_EQ(ComparerDoublesOrdreTotal(a, b), -ComparerDoublesOrdreTotal(b, a));
    std::sort(v.begin(), v.end(), [](uint64_t a, uint64_t b) { return ComparerDoublesOrdreTotal(a, b) < 0; });
    // Neighbours may compare equal, because +0 and -0 are both in the list; a strict test would
    // fail on them.
    for (size_t i = 1; i < v.size(); ++i) ASSERT_LE(ComparerDoublesOrdreTotal(v[i - 1], v[i]), 0);
}

// Exercises the sort's support routines one by one, without running a sort: minimum run length,
// buffer growth, run stack, range check and contract error.
TEST(Orderings, TriFusion)
{
    struct Cas { int32_t n; int32_t attendu; };
    // Lengths below 32 come back unchanged. 64 halves to 16 with no bit lost, 33 gives 16 + 1 =
    // 17, and 34 halves to 17 after dropping a 0 bit.
    const Cas cas[] = {{0, 0}, {31, 31}, {32, 16}, {64, 16}, {33, 17}, {34, 17}, {63, 32}};
    for (const Cas& c : cas) EXPECT_EQ(LongueurMinRun(c.n), c.attendu) << c.n;

    struct Tampon { int32_t minimum; int32_t capacite; };
    // Requests up to 256 stay in the initial buffer. Growth goes strictly above the request, so
    // 300 gives 512 but 512 gives 1024.
    const Tampon tampons[] = {{100, 256}, {256, 256}, {300, 512}, {512, 1024}, {1024, 2048}};
    for (const Tampon& t : tampons) {
        // A fresh state per row makes each capacity start from 256; a reused one would keep the
        // larger buffer of an earlier row.
        TEtatTriFusion e;
        e.AssurerCapaciteTampon(t.minimum, 8);
        EXPECT_EQ(e.CapaciteTampon(), t.capacite) << t.minimum;
    }
    TEtatTriFusion etat;
    EXPECT_EQ(etat.CapaciteTampon(), 256);
    etat.AssurerCapaciteTampon(300, 8);
    etat.AssurerCapaciteTampon(5000, 8);   // a grown buffer is replaced (and the old one freed)
    EXPECT_EQ(etat.CapaciteTampon(), 8192);
    etat.EmpilerRun(0, 16);
    etat.EmpilerRun(16, 20);
    EXPECT_EQ(etat.NbRuns(), 2);
    // Runs are indexed from the bottom of the stack, so 1 is the second one pushed.
    EXPECT_EQ(etat.Run(1).Longueur, 20);

    struct Intervalle { int32_t longueur, debut, fin; const char* message; };
    // A null message marks a valid range. The end is exclusive, so 10 is accepted for a length of
    // 10.
    const Intervalle intervalles[] = {
        {10, 3, 2, "fromIndex > toIndex"},
        {10, -1, 5, "fromIndex < 0"},
        {10, 0, 11, "toIndex > arrayLen"},
        {10, 0, 10, nullptr},
    };
    for (const Intervalle& i : intervalles) {
        if (!i.message) {
            EXPECT_NO_THROW(VerifierIntervalle(i.longueur, i.debut, i.fin));
            continue;
        }
        try {
            VerifierIntervalle(i.longueur, i.debut, i.fin);
            // Reached only when nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << i.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(i.message));
        }
    }
    try {
        EchecContratComparaison();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Comparison method violates its general contract!"));
    }
}

TEST(Orderings, Tableaux)
{
    const TArray<uint32_t> c = TableauDeCardinaux({3, 1, 2});
    EXPECT_EQ(c.Length(), 3);
    EXPECT_EQ(c[0], 3u);
    EXPECT_EQ(NbReferencesTableau(c), 1);
    // Copying the array shares its storage, so the count seen through c rises to 2 while partage
    // lives.
    const TArray<uint32_t> partage = c;
    EXPECT_EQ(NbReferencesTableau(c), 2);
    EXPECT_EQ(NbReferencesTableau(TArray<uint32_t>()), 0);

    const TArray<QString> s = TableauDeChaines({QStringLiteral("a"), QStringLiteral("b")});
    const TArray<QString> copie = CopierTableauChaines(s);
    EXPECT_EQ(copie[1], QStringLiteral("b"));
    // Equal text would not reveal sharing, so the buffer addresses are compared.
    EXPECT_NE(copie[0].constData(), s[0].constData());   // no string shared

    EXPECT_EQ(JoindreNonVides({QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral(", ")),
              QStringLiteral("a, b"));
    EXPECT_EQ(JoindreNonVides({QString(), QString()}, QStringLiteral(", ")), QString());
    EXPECT_EQ(FormaterLibelle(QStringLiteral("Nom")), QStringLiteral("Nom :"));
    // The verb is refused before xdg-open is involved, so the test opens nothing on the desktop.
    EXPECT_FALSE(ExecuterShell(QStringLiteral("/nonexistent"), QStringLiteral("print")));
}

} // namespace
