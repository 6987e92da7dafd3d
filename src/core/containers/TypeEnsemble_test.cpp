// TypeEnsemble<T>: set algebra, searches, thresholds, copy on write, the float
// order with NaN, French collation of string sets, and a differential check against std.
#include "core/containers/CollationService.h"
#include "core/TempsUtc.h"
#include "core/containers/TypeEnsemble.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

// Builds small sets, applies one operation after another and compares the result with values
// worked out by hand. Contenu copies a set's view into a std::vector in stored order, so a
// comparison checks ascending order and absence of duplicates as well as membership. The last test
// replaces the hand-worked values with a std::set that receives the same random operations and is
// compared after each one.
template <typename T>
std::vector<T> Contenu(const TypeEnsemble<T>& E)
{
    return std::vector<T>(E.Vue().begin(), E.Vue().end());
}

using Ens = TypeEnsemble<uint32_t>;

TEST(TypeEnsemble, Algebre)
{
    // The first character of op selects the operator, and the whole string labels a failure.
    struct Cas { const char* op; Ens a; Ens b; std::vector<uint32_t> attendu; };
    const Cas cas[] = {
        {"-", {1, 2, 3}, {2, 4}, {1, 3}},
        {"+", {1, 3}, {2, 3}, {1, 2, 3}},
        {"+", {}, {5}, {5}},
        {"-", {5}, {}, {5}},
        {"-", {1, 2, 3, 4, 5, 6}, {1, 3, 5, 7}, {2, 4, 6}},
        {"*", {1, 2, 3, 4}, {2, 4, 6}, {2, 4}},
        {"*", {1, 2}, {3, 4}, {}},
        {"^", {1, 2, 3}, {2, 3, 4}, {1, 4}},
    };
    for (const Cas& c : cas) {
        Ens r;
        switch (c.op[0]) {
        case '+': r = c.a + c.b; break;
        case '-': r = c.a - c.b; break;
        case '*': r = c.a * c.b; break;
        case '^': r = c.a ^ c.b; break;
        }
        EXPECT_EQ(Contenu(r), c.attendu) << c.op;
    }
    // Union keeps the sum of the counts as capacity; difference the first set's count.
    EXPECT_EQ((Ens{1, 3} + Ens{2, 3}).Capacity(), 4);
    // Only 1 and 3 remain, yet the capacity is 3, the count of the left operand.
    EXPECT_EQ((Ens{1, 2, 3} - Ens{2, 4}).Capacity(), 3);

    Ens e{1, 2, 3};
    // The bulk forms return how many elements really changed: 3 is already present, so only 4 and
    // 5 count.
    EXPECT_EQ(e.Add(Ens{3, 4, 5}), 2);
    // 9 is absent and not counted; removing 1 and 5 leaves {2, 3, 4}.
    EXPECT_EQ(e.Remove(Ens{1, 5, 9}), 2);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{2, 3, 4}));
    // A braced list need not be ascending: 7 and 1 still land in their sorted places.
    e.Add({7, 1});
    e.Remove({3});
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 2, 4, 7}));

    EXPECT_TRUE((Ens{1, 2} <= Ens{1, 2, 3}));
    EXPECT_TRUE((Ens{1, 2} < Ens{1, 2, 3}));
    EXPECT_FALSE((Ens{1, 2, 3} < Ens{1, 2, 3}));
    EXPECT_TRUE((Ens{1, 2, 3} >= Ens{3}));
    // Having fewer elements is not enough for inclusion: 4 is missing from the right-hand set.
    EXPECT_FALSE((Ens{1, 4} <= Ens{1, 2, 3}));
    EXPECT_TRUE((Ens{1, 2} == Ens{2, 1}));
    EXPECT_TRUE((Ens{1, 2} != Ens{1, 3}));
    EXPECT_TRUE(Ens({1, 5}).Intersects(Ens{5, 6}));
    EXPECT_FALSE(Ens({1, 5}).Intersects(Ens{2, 6}));
    EXPECT_EQ(Ens::CompareTotal(Ens{1, 2}, Ens{1, 3}), -1);
    EXPECT_EQ(Ens::CompareTotal(Ens{1, 2}, Ens{1, 2}), 0);
    EXPECT_EQ(Ens::CompareTotal(Ens{1, 2, 3}, Ens{1, 2}), 1);
    EXPECT_EQ(Contenu(Ens{1, 2}.WithAdded(0)), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(TypeEnsemble, AjoutsEtRecherches)
{
    Ens e;
    EXPECT_FALSE(e.Contains(0));
    EXPECT_TRUE(e.Add(5));
    EXPECT_TRUE(e.Add(1));
    EXPECT_TRUE(e.Add(9));
    EXPECT_FALSE(e.Add(5));
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 5, 9}));
    int32_t pos = -1;
    EXPECT_TRUE(e.FindPos(5, pos));
    EXPECT_EQ(pos, 1);
    // On a miss, pos receives the index where the value would be inserted: 6 falls between 5 and
    // 9, hence 2. A value above the last element gives the count, 3.
    EXPECT_FALSE(e.FindPos(6, pos));
    EXPECT_EQ(pos, 2);
    EXPECT_FALSE(e.FindPos(0, pos));
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(e.FindPos(10, pos));
    EXPECT_EQ(pos, 3);
    EXPECT_TRUE(e.Remove(5));
    EXPECT_FALSE(e.Remove(5));
    EXPECT_TRUE(e.IsEqual({1, 9}));
    EXPECT_FALSE(e.IsEqual({9, 1}));   // the run must be ascending to match
}

TEST(TypeEnsemble, Positions)
{
    const Ens e{10, 20, 30};
    struct Cas { int32_t n; int64_t attendu; };   // -1: ERangeError
    // Negative positions have the count added once: -3 becomes 0 and reads 10, while -4 becomes -1
    // and is still out of range. 3 equals the count, so it is refused too.
    const Cas cas[] = {{0, 10}, {-1, 30}, {-3, 10}, {-4, -1}, {3, -1}};
    for (const Cas& c : cas) {
        if (c.attendu < 0) {
            EXPECT_THROW(e.GetValue(c.n), ERangeError) << c.n;
        }
        else EXPECT_EQ(e.GetValue(c.n), uint32_t(c.attendu)) << c.n;
    }
    Ens d = e;
    // Delete returns the removed element. The copy then holds two elements, which is why position
    // 2 raises on the next line.
    EXPECT_EQ(d.Delete(-1), 30u);
    EXPECT_THROW(d.Delete(2), ERangeError);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{10, 20, 30}));
}

TEST(TypeEnsemble, AffectationParTriEtDedoublonnage)
{
    Ens e;
    const uint32_t run[] = {3, 1, 3, 2, 1};
    e.AssignBySortAndDedup(run);
    EXPECT_EQ(e.Count(), 3);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(e.Capacity(), 5);   // the full-length result array

    const uint32_t sansDoublon[] = {4, 2, 9};
    e.AssignBySortAndDedup(sansDoublon);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{2, 4, 9}));

    // The previous contents {2, 4, 9} must vanish: the call assigns and does not add.
    e.AssignByInsertion(run);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(e.Capacity(), 5);   // fresh storage of the run's length

    EXPECT_EQ(Ens::SeuilAffectation, 60);
    EXPECT_EQ(TypeEnsemble<QString>::SeuilAffectation, 3000);
    // Both ways give the same set.
    std::vector<uint32_t> grand;
    // 211 is prime and does not divide 7919, so the first 211 products already give each remainder
    // from 0 to 210 once. The 500 values therefore hold many duplicates and exactly 211 distinct
    // elements.
    for (uint32_t i = 0; i < 500; ++i) grand.push_back((i * 7919u) % 211u);
    Ens parTri(grand), parInsertion;
    parInsertion.AssignByInsertion(grand);
    EXPECT_TRUE(parTri == parInsertion);
    EXPECT_EQ(parTri.Count(), 211);
}

TEST(TypeEnsemble, CopieSurEcriture)
{
    Ens a{1, 2, 3};
    Ens b = a;
    b.Add(4);
    b.Remove(1);
    EXPECT_EQ(Contenu(a), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(Contenu(b), (std::vector<uint32_t>{2, 3, 4}));
    Ens c = a;
    c.Clear();
    EXPECT_EQ(a.Count(), 3);

    std::vector<uint32_t> vus;
    // The loop must walk the elements as they were when it began. If it saw its own additions, 11
    // would be visited after 3 and would add 21 in turn.
    for (uint32_t x : a) {
        vus.push_back(x);
        a.Add(x + 10);
    }
    EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(TypeEnsemble, DoublesOrdreTotalAvecNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN with the sign bit set, which the order places before minus infinity, whereas the
    // positive NaN comes after plus infinity.
    const double nanNegatif = BitsVersDouble(0xFFF8000000000000ull);
    TypeEnsemble<double> e{1.5, nan, -inf, 0.0, nanNegatif, inf, -2.0, nan, -0.0};
    const std::vector<double> v = Contenu(e);
    ASSERT_EQ(v.size(), 7u);   // the two quiet NaNs are one pattern; +0 and -0 are equal
    // Compared as bits because a NaN is never equal to itself under ==.
    EXPECT_EQ(DoubleVersBits(v[0]), 0xFFF8000000000000ull);
    EXPECT_EQ(v[1], -inf);
    EXPECT_EQ(v[2], -2.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 1.5);
    EXPECT_EQ(v[5], inf);
    EXPECT_TRUE(std::isnan(v[6]));
    EXPECT_TRUE(e.Contains(nan));
    EXPECT_TRUE(e.Contains(-0.0));
    // NaNs are told apart by their bits, so one with another payload is not found.
    EXPECT_FALSE(e.Contains(BitsVersDouble(0x7FF8000000000001ull)));

    TypeEnsemble<TDateTime> dates{45000.5, 45000.25};
    EXPECT_EQ(dates[0], 45000.25);
}

TEST(TypeEnsemble, ChainesEnFrancais)
{
    // Must come before the sets are built, since the expected orders below rely on French
    // collation.
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR.UTF-8"));
    TypeEnsemble<QString> e{QStringLiteral("f"), QStringLiteral("é"), QStringLiteral("e"), QStringLiteral("E"),
                            QStringLiteral("É"), QStringLiteral("e")};
    // Accent outweighs case: both unaccented letters precede both accented ones, lower case first
    // in each pair. Plain code point order would give E, e, f, É, é.
    EXPECT_EQ(Contenu(e), (std::vector<QString>{QStringLiteral("e"), QStringLiteral("E"), QStringLiteral("é"),
                                                QStringLiteral("É"), QStringLiteral("f")}));
    TypeEnsemble<QString> m{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("b")};
    EXPECT_EQ(Contenu(m), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"),
                                                QStringLiteral("Z")}));
    EXPECT_TRUE(m.Contains(QStringLiteral("B")));
    EXPECT_FALSE(m.Contains(QStringLiteral("A")));   // case-sensitive
    EXPECT_THROW(TypeEnsemble<QString>::ReassignComparator(nullptr), ENotSupportedException);
}

// Random operations against std::set; contents compared element by element.
TEST(TypeEnsemble, DifferentielAvecLaBibliothequeStandard)
{
    // The fixed seed makes a failing run repeatable.
    std::mt19937 alea(77);
    for (int tour = 0; tour < 30; ++tour) {
        Ens e;
        std::set<uint32_t> s;
        for (int op = 0; op < 300; ++op) {
            // Only 80 possible values, so repeated additions and successful removals are frequent.
            const uint32_t x = alea() % 80;
            switch (alea() % 6) {
            case 0:
            case 1:
                EXPECT_EQ(e.Add(x), s.insert(x).second);
                break;
            case 2:
                EXPECT_EQ(e.Remove(x), s.erase(x) == 1);
                break;
            case 3: {
                std::vector<uint32_t> run;
                // Lengths run from 0 to 89, around the threshold of 60, and include the empty run.
                for (int k = int(alea() % 90); k > 0; --k) run.push_back(alea() % 80);   // both sides of the threshold
                Ens autre(run);
                std::vector<uint32_t> trie = run;
                std::sort(trie.begin(), trie.end());
                trie.erase(std::unique(trie.begin(), trie.end()), trie.end());
                ASSERT_EQ(Contenu(autre), trie);
                if (alea() % 2) {
                    e = e + autre;
                    s.insert(trie.begin(), trie.end());
                } else {
                    e = e - autre;
                    for (uint32_t y : trie) s.erase(y);
                }
                break;
            }
            case 4:
                EXPECT_EQ(e.Contains(x), s.count(x) == 1);
                break;
            case 5: {
                // x + 1000 can never be in e, so the addition always writes to the copy. Had it
                // reached the shared storage, the comparison after the switch could reveal it.
                Ens copie = e;
                copie.Add(x + 1000);
                break;
            }
            }
            // ASSERT ends the test at the first divergence, because later steps would only repeat
            // it; the message gives the round and the step.
            ASSERT_EQ(Contenu(e), std::vector<uint32_t>(s.begin(), s.end())) << tour << "/" << op;
        }
    }
}

} // namespace
