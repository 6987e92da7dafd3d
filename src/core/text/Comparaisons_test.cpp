/*
 * Checks the comparers by their Boolean and by the value they store. Each test reuses one r, so a
 * check on r reads what the comparer called just before it wrote. The string cases come after a
 * call that sets the locale, because those comparers order by the user's locale.
 */
#include "core/containers/CollationService.h"
#include "core/text/Comparaisons.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(Comparaisons, NombresEtOctets)
{
    // No comparison here yields 99, so a first call that left r unwritten would fail the check
    // after it.
    int32_t r = 99;
    EXPECT_TRUE(ComparerEntiers(-5, 3, r));
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(ComparerEntiers(4, 4, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(ComparerCardinaux(0xFFFFFFFFu, 1u, r));   // unsigned, not -1 < 1
    EXPECT_EQ(r, 1);
    // The widest gap between two 64-bit values, which a subtraction could not hold.
    EXPECT_TRUE(ComparerInt64(INT64_MIN, INT64_MAX, r));
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(ComparerOctets(1, 0, r));
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(ComparerOctets(0, 200, r));
    EXPECT_EQ(r, -200);
    EXPECT_TRUE(ComparerOctetsOrdonnes(0, 200, r));
    EXPECT_EQ(r, -1);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Neither == nor < holds with a NaN, so both operand orders end at 1.
    EXPECT_TRUE(ComparerReels(nan, 1.0, r));
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(ComparerReels(1.0, nan, r));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(ComparerReels(0.0, -0.0, r));
    EXPECT_TRUE(ComparerReelsOrdreTotal(-std::numeric_limits<double>::infinity(), nan, r));
    EXPECT_EQ(r, -1);
    // Identical bit patterns are equal in the total order, although nan == nan is false.
    EXPECT_FALSE(ComparerReelsOrdreTotal(nan, nan, r));

    const uint8_t a[] = {1, 2, 200}, b[] = {1, 2, 3};
    // The third byte decides, 200 against 3; read as a signed char, 200 would be -56 and sort
    // first.
    EXPECT_TRUE(ComparerTampons(a, b, 3, r));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(ComparerTampons(a, b, 2, r));
    EXPECT_FALSE(ComparerTampons(a, b, -1, r));
    const TArray<uint8_t> ta{1, 2, 200}, tb{1, 2, 3}, tc{1};
    // Lengths 3 and 1 give 2 without reading the bytes; the next pair has equal lengths, so 3
    // against 200 gives -1.
    EXPECT_EQ(DifferenceTableauxOctets(ta, tc), 2);
    EXPECT_EQ(DifferenceTableauxOctets(tb, ta), -1);
    EXPECT_TRUE(ComparerTableauxOctets(tc, ta, r));
    EXPECT_EQ(r, -2);
}

TEST(Comparaisons, DatesEtHeures)
{
    int32_t r = 99;
    const double jour = 45000.0;
    EXPECT_FALSE(ComparerDates(jour + 10.0 / 24, jour + 23.0 / 24, r));   // 10:00 and 23:00, same day
    // Only 0.2 of a day apart, but on either side of midnight: 45000 against 45001.
    EXPECT_TRUE(ComparerDates(jour + 0.9, jour + 1.1, r));
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(ComparerHeures(jour + 0.25, jour + 3 + 0.25, r));       // same time, two days
    EXPECT_TRUE(ComparerHeures(jour + 0.5, jour + 0.25, r));
    EXPECT_EQ(r, 1);
}

// Chained keys: the next key only while the previous ones are equal.
TEST(Comparaisons, ChainesDansLaLocaleEtClesChainees)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    int32_t r = 0;
    EXPECT_FALSE(ComparerChainesSansCasse(QStringLiteral("École"), QStringLiteral("école"), r));
    EXPECT_TRUE(ComparerChainesAvecCasse(QStringLiteral("École"), QStringLiteral("école"), r));
    EXPECT_TRUE(ComparerChainesSansCasse(QStringLiteral("élève"), QStringLiteral("zèbre"), r));
    EXPECT_LT(r, 0);
    EXPECT_EQ(ComparerChainesSansCasseNiAccents(QStringLiteral("ÉLÈVE"), QStringLiteral("eleve")), 0);
    EXPECT_GT(ComparerChainesSansCasseNiAccents(QStringLiteral("zèbre"), QStringLiteral("Eleve")), 0);

    struct Fiche { QString nom; int32_t age; };
    const Fiche a{"Dupont", 30}, b{"dupont", 25};
    // The names are equal without case, so the first call returns false and || goes on to the
    // ages, where 30 against 25 leaves 1 in r.
    const bool differe = ComparerChainesSansCasse(a.nom, b.nom, r) || ComparerEntiers(a.age, b.age, r);
    EXPECT_TRUE(differe);
    EXPECT_EQ(r, 1);
    DefinirLocaleUtilisateur(QString());
}
