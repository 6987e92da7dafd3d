// TypeListe<T>: growth, negative positions, sortedness, searches, copy on write,
// and a differential check against the standard library.
#include "core/containers/ListAlgorithms.h"
#include "core/containers/TypeListe.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

std::vector<int32_t> Contenu(const TypeListe<int32_t>& L)
{
    return std::vector<int32_t>(L.Vue().begin(), L.Vue().end());
}

TEST(TypeListe, CapacitesSuccessives)
{
    TypeListe<int32_t> l;
    std::vector<int32_t> vues;
    for (int32_t i = 0; i < 41; ++i) {
        l.Append(i);
        if (vues.empty() || vues.back() != l.Capacity()) vues.push_back(l.Capacity());
    }
    EXPECT_EQ(vues, (std::vector<int32_t>{8, 12, 18, 27, 40, 60}));
}

TEST(TypeListe, CapaciteAppendDUneSuite)
{
    struct Cas { int32_t avant; int32_t ajoutes; int32_t capacite; };
    const Cas cas[] = {
        {0, 3, 8},     // below 8: 8
        {0, 8, 12},    // 8 + 4
        {5, 10, 22},   // 15 + 7
        {7, 1, 8},     // fits in 8
    };
    for (const Cas& c : cas) {
        TypeListe<int32_t> l;
        for (int32_t i = 0; i < c.avant; ++i) l.Append(i);
        std::vector<int32_t> run(size_t(c.ajoutes), 1);
        l.Append(std::span<const int32_t>(run));
        EXPECT_EQ(l.Capacity(), c.capacite) << c.avant << "+" << c.ajoutes;
        EXPECT_EQ(l.Count(), c.avant + c.ajoutes);
    }
}

TEST(TypeListe, GrowEtShrink)
{
    TypeListe<int32_t> l{1, 2, 3};
    l.Grow(100);
    EXPECT_EQ(l.Capacity(), 100);
    l.Grow(10);
    EXPECT_EQ(l.Capacity(), 100);
    l.Shrink();
    EXPECT_EQ(l.Capacity(), 3);
    EXPECT_THROW(l.Grow(-1), EArgumentException);
    try {
        l.Grow(-1);
    } catch (const EArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Argument non valide"));
    }
}

TEST(TypeListe, PositionsNegativesUneSeuleFois)
{
    // Mended: the original wrapped twice in GetValue/SetValue (-4 on 3 elements read element 2).
    const TypeListe<int32_t> l{10, 20, 30};
    struct Cas { int32_t n; int32_t attendu; };   // attendu -1: ERangeError
    const Cas cas[] = {{0, 10}, {2, 30}, {-1, 30}, {-3, 10}, {-4, -1}, {-7, -1}, {3, -1}};
    for (const Cas& c : cas) {
        if (c.attendu < 0) {
            EXPECT_THROW(l.GetValue(c.n), ERangeError) << c.n;
            TypeListe<int32_t> m = l;
            EXPECT_THROW(m.SetValue(c.n, 0), ERangeError) << c.n;
            EXPECT_EQ(Contenu(m), Contenu(l)) << "unchanged after failure " << c.n;
        } else {
            EXPECT_EQ(l.GetValue(c.n), c.attendu) << c.n;
        }
    }
    try {
        (void)l.GetValue(-4);
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de vérification d'étendue"));
    }
}

TEST(TypeListe, IndexOfComplements)
{
    struct Cas { std::vector<int32_t> elements; int32_t x; int32_t attendu; };
    const Cas cas[] = {
        {{}, 4, -1},
        {{1, 2, 3, 5, 6}, 4, -6},
        {{1, 2, 3, 5, 6}, 5, 3},
        {{5, 4, 3, 2, 1, 0, -1, -2, -3}, -2, 7},          // unsorted: linear
        {std::vector<int32_t>(10, 7), 7, 0},                // sorted, binary search, first of equals
        {{1, 2, 2, 2, 3, 4, 5, 6, 7, 8}, 2, 1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, -11},
    };
    for (const Cas& c : cas) {
        TypeListe<int32_t> l(std::span<const int32_t>(c.elements));
        EXPECT_EQ(l.IndexOf(c.x), c.attendu) << "x=" << c.x << " n=" << c.elements.size();
        EXPECT_EQ(l.Contains(c.x), c.attendu >= 0);
    }
    const TypeListe<int32_t> l{3, 1, 3, 2};
    EXPECT_EQ(l.LastIndexOf(3), 2);
    EXPECT_EQ(l.LastIndexOf(9), -5);
}

TEST(TypeListe, Unsorted)
{
    TypeListe<int32_t> a;
    a.Append(3);
    a.Append(1);
    EXPECT_TRUE(a.Unsorted());
    TypeListe<int32_t> b;
    b.Append(1);
    b.Append(3);
    EXPECT_FALSE(b.Unsorted());
    b.SetValue(0, 2);
    EXPECT_FALSE(b.Unsorted());
    b.SetValue(0, 4);
    EXPECT_TRUE(b.Unsorted());

    TypeListe<int32_t> c{1, 2, 3};
    c.MovePos(0, 1);
    EXPECT_TRUE(c.Unsorted());
    c.Clear();
    EXPECT_FALSE(c.Unsorted());

    TypeListe<int32_t> d(TArray<int32_t>{1, 2, 3});
    EXPECT_TRUE(d.Unsorted());   // from an array value
    d.Assign(std::span<const int32_t>(d.Vue()));
    EXPECT_FALSE(d.Unsorted());  // from a run: exact

    TypeListe<int32_t> e{1, 3, 5};
    e.Insert(1, 2);
    EXPECT_FALSE(e.Unsorted());
    e.Insert(0, 9);
    EXPECT_TRUE(e.Unsorted());
}

TEST(TypeListe, InsertMovePosDelete)
{
    TypeListe<int32_t> l{1, 2, 3};
    l.Insert(3, 4);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_THROW(l.Insert(5, 9), ERangeError);
    l.Insert(-1, 9);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 2, 3, 9, 4}));
    EXPECT_EQ(l.Delete(-2), 9);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 2, 3, 4}));
    l.MovePos(0, 3);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{2, 3, 4, 1}));
    l.MovePos(-1, 0);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_THROW(l.MovePos(0, 4), ERangeError);
    EXPECT_THROW(l.Delete(4), ERangeError);

    TypeListe<int32_t> vide;
    EXPECT_NO_THROW(vide.MovePos(7, 7));
}

TEST(TypeListe, Suppressions)
{
    TypeListe<int32_t> l{1, 2, 1, 3, 1};
    EXPECT_LT(l.RemoveOnce(9), 0);
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(l.RemoveAll(9), 0);
    EXPECT_EQ(l.RemoveOnce(1, true), 4);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(l.RemoveAll(1), 2);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(l.Unsorted());
    TypeListe<int32_t> m{5, 6, 5, 7};
    m.RemoveEvery({5, 7});
    EXPECT_EQ(Contenu(m), (std::vector<int32_t>{6, 5}));
    EXPECT_EQ(m.Pop(), 5);
}

TEST(TypeListe, TriEtComparaison)
{
    TypeListe<int32_t> l{5, 3, 9, 1, 3};
    l.SortInPlace();
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{1, 3, 3, 5, 9}));
    EXPECT_FALSE(l.Unsorted());
    l.SortInPlace([](const int32_t& a, const int32_t& b) { return b - a; });
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{9, 5, 3, 3, 1}));
    EXPECT_TRUE(l.Unsorted());

    // Without a function on a sorted list: nothing happens (not even a copy).
    TypeListe<int32_t> t{1, 2, 3};
    t.Shrink();
    TypeListe<int32_t> copie = t;
    t.SortInPlace();
    EXPECT_TRUE(t.ItemsByRef().MemeBloc(copie.ItemsByRef()));

    EXPECT_TRUE(TypeListe<int32_t>({1, 2}) == TypeListe<int32_t>({1, 2}));
    EXPECT_TRUE(TypeListe<int32_t>({1, 2}) != TypeListe<int32_t>({2, 1}));
    EXPECT_TRUE(TypeListe<int32_t>({1, 2}).IsEqual({1, 2}));
    EXPECT_FALSE(TypeListe<int32_t>({1, 2}).IsEqual({1, 2, 3}));
}

// Inputs that defeat a middle pivot stay within n·log(n) comparisons and come out sorted.
TEST(TypeListe, TriSansCasQuadratique)
{
    constexpr int32_t log2n = 12, n = 1 << log2n;
    std::vector<int32_t> deuxSuites, orguePuisSuite;
    for (int32_t k = 0; k < 2; ++k)
        for (int32_t i = 0; i < n / 2; ++i) deuxSuites.push_back(i);
    for (int32_t i = 0; i < n / 2; ++i) orguePuisSuite.push_back(i);
    for (int32_t i = n / 2; i > 0; --i) orguePuisSuite.push_back(i);
    const struct
    {
        const char* nom;
        std::vector<int32_t> valeurs;
    } cas[] = {
        {"deux suites croissantes", deuxSuites},
        {"orgue puis suite", orguePuisSuite},
        {"tout égal", std::vector<int32_t>(size_t(n), 7)},
    };
    for (const auto& c : cas) {
        std::vector<int32_t> v = c.valeurs, attendu = v;
        std::sort(attendu.begin(), attendu.end());
        int64_t comparaisons = 0;
        Conteneurs::TriRapide(v.data(), 0, n - 1, [&](const int32_t& a, const int32_t& b) {
            ++comparaisons;
            return a < b ? -1 : a > b ? 1 : 0;
        });
        EXPECT_EQ(v, attendu) << c.nom;
        EXPECT_LT(comparaisons, 4 * int64_t(n) * log2n) << c.nom;   // quadratic would be about n²/4 = 4·10⁶
    }
}

TEST(TypeListe, CopieSurEcriture)
{
    TypeListe<QString> a{QStringLiteral("un"), QStringLiteral("deux")};
    TypeListe<QString> b = a;
    b.Append(QStringLiteral("trois"));
    b.SetValue(0, QStringLiteral("zéro"));
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a[0], QStringLiteral("un"));
    EXPECT_EQ(b[0], QStringLiteral("zéro"));

    // Every writing operation leaves the copy alone.
    struct Cas { const char* nom; void (*ecrire)(TypeListe<int32_t>&); };
    const Cas cas[] = {
        {"Append", [](TypeListe<int32_t>& l) { l.Append(9); }},
        {"SetValue", [](TypeListe<int32_t>& l) { l.SetValue(0, 9); }},
        {"Insert", [](TypeListe<int32_t>& l) { l.Insert(0, 9); }},
        {"Delete", [](TypeListe<int32_t>& l) { l.Delete(0); }},
        {"MovePos", [](TypeListe<int32_t>& l) { l.MovePos(0, 2); }},
        {"RemoveAll", [](TypeListe<int32_t>& l) { l.RemoveAll(3); }},
        {"SortInPlace", [](TypeListe<int32_t>& l) { l.SortInPlace(); }},
        {"Clear", [](TypeListe<int32_t>& l) { l.Clear(); }},
        {"SetCount", [](TypeListe<int32_t>& l) { l.SetCount(1); }},
    };
    for (const Cas& c : cas) {
        TypeListe<int32_t> source{3, 2, 1};
        source.Grow(10);   // room left, so no write reallocates by itself
        TypeListe<int32_t> copie = source;
        c.ecrire(copie);
        EXPECT_EQ(Contenu(source), (std::vector<int32_t>{3, 2, 1})) << c.nom;
    }

    // _ItemsByRef gives the storage itself.
    TypeListe<int32_t> l{1, 2, 3};
    TArray<int32_t> ref = l.ItemsByRef();
    ref[0] = 42;
    EXPECT_EQ(l[0], 42);
    TArray<int32_t> items = l.Items();
    items[1] = 7;
    EXPECT_EQ(l[1], 2);
}

TEST(TypeListe, IterationSurInstantane)
{
    TypeListe<int32_t> l{1, 2, 3};
    std::vector<int32_t> vus;
    for (int32_t x : l) {
        vus.push_back(x);
        l.Append(x * 10);
    }
    EXPECT_EQ(vus, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(l.Count(), 6);

    auto it = l.GetEnumerator();
    l.Clear();
    int32_t n = 0;
    while (it.MoveNext()) {
        (void)it.GetCurrent();
        ++n;
    }
    EXPECT_EQ(n, 6);

    TypeListe<int32_t> r{1, 2, 3};
    auto rev = r.Rev();
    std::vector<int32_t> inverse;
    while (rev.MoveNext()) inverse.push_back(rev.GetCurrent());
    EXPECT_EQ(inverse, (std::vector<int32_t>{3, 2, 1}));
}

TEST(TypeListe, AppendDeSoiMeme)
{
    TypeListe<QString> l{QStringLiteral("a"), QStringLiteral("b")};
    l.Append(l);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l[3], QStringLiteral("b"));
    l.Append(l[0]);   // an element of the list itself, while it grows
    EXPECT_EQ(l[4], QStringLiteral("a"));
    l.Append(l.Vue());
    EXPECT_EQ(l.Count(), 10);
    l.Assign(l.Vue().subspan(1, 2));
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0], QStringLiteral("b"));
}

TEST(TypeListe, OperationsAnnexes)
{
    TypeListe<int32_t> l{0, 1, 2, 3, 4, 5};
    l.Delete(1, 3);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{0, 3, 4, 5}));
    l.DeleteIndex(std::vector<int32_t>{0, -1});
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{3, 4}));
    l.Insert(1, std::vector<int32_t>{7, 8});
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{3, 7, 8, 4}));
    l.ApplyIndex(std::vector<int32_t>{3, 0});
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{4, 3}));
    EXPECT_TRUE(l.Unsorted());
    EXPECT_EQ(Contenu(l + TypeListe<int32_t>{1}), (std::vector<int32_t>{4, 3, 1}));
    EXPECT_EQ(Contenu(TypeListe<int32_t>{1, 2, 3, 4}.Extract([](const int32_t& x) { return x % 2 == 0; })),
              (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(TypeListe<int32_t>({1, 2, 2, 3}).FindInsertionPoint(2), 3);
    l.SetCount(4);
    EXPECT_EQ(Contenu(l), (std::vector<int32_t>{4, 3, 0, 0}));
    EXPECT_EQ(Contenu(l.GetSort()), (std::vector<int32_t>{0, 0, 3, 4}));
}

struct TElementReaffecte
{
    int32_t v;
    auto operator<=>(const TElementReaffecte&) const = default;
};

TEST(TypeListe, ReaffectationUnique)
{
    using L = TypeListe<TElementReaffecte>;
    L::ReassignComparator(std::make_shared<TComparerFonction<TElementReaffecte>>(
        [](const TElementReaffecte& a, const TElementReaffecte& b) { return b.v - a.v; }));
    L l{{1}, {3}, {2}};
    l.SortInPlace();
    EXPECT_EQ(l[0].v, 3);
    EXPECT_THROW(L::ReassignComparator(nullptr), ENotSupportedException);
    try {
        L::ReassignComparator(nullptr);
    } catch (const ENotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Réaffectation double non autorisée"));
    }
}

TEST(TypeListe, ListesDeTableaux)
{
    TypeListe<TArray<uint32_t>> l;
    l.Append(TArray<uint32_t>{3, 1});
    l.Append(TArray<uint32_t>{2});
    l.Append(TArray<uint32_t>{1, 5});
    EXPECT_TRUE(l.Unsorted());
    l.SortInPlace();
    EXPECT_EQ(l[0].Length(), 1);
    EXPECT_EQ(l[1][0], 1u);
    EXPECT_EQ(l.IndexOf(TArray<uint32_t>{3, 1}), 2);
}

// Random operations against std::vector; contents compared with std::sort / std::unique.
TEST(TypeListe, DifferentielAvecLaBibliothequeStandard)
{
    std::mt19937 alea(20240601);
    for (int tour = 0; tour < 40; ++tour) {
        TypeListe<int32_t> l;
        std::vector<int32_t> v;
        std::vector<TypeListe<int32_t>> copies;
        std::vector<std::vector<int32_t>> attendus;
        for (int op = 0; op < 400; ++op) {
            const int32_t x = int32_t(alea() % 50);
            switch (alea() % 9) {
            case 0:
            case 1:
                l.Append(x);
                v.push_back(x);
                break;
            case 2: {
                const int32_t p = v.empty() ? 0 : int32_t(alea() % (v.size() + 1));
                l.Insert(p, x);
                v.insert(v.begin() + p, x);
                break;
            }
            case 3:
                if (!v.empty()) {
                    const int32_t p = int32_t(alea() % v.size());
                    EXPECT_EQ(l.Delete(p), v[size_t(p)]);
                    v.erase(v.begin() + p);
                }
                break;
            case 4: {
                const int32_t n = l.RemoveAll(x);
                const auto avant = v.size();
                v.erase(std::remove(v.begin(), v.end(), x), v.end());
                EXPECT_EQ(size_t(n), avant - v.size());
                break;
            }
            case 5:
                l.SortInPlace();
                std::sort(v.begin(), v.end());
                break;
            case 6: {
                const auto it = std::find(v.begin(), v.end(), x);
                const int32_t attendu = it == v.end() ? ~int32_t(v.size()) : int32_t(it - v.begin());
                EXPECT_EQ(l.IndexOf(x), attendu);
                break;
            }
            case 7:
                copies.push_back(l);
                attendus.push_back(v);
                break;
            case 8:
                if (!v.empty()) {
                    const int32_t p = int32_t(alea() % v.size());
                    l.SetValue(p - int32_t(v.size()), x);   // negative position
                    v[size_t(p)] = x;
                }
                break;
            }
            ASSERT_EQ(Contenu(l), v) << "tour " << tour << " op " << op;
            if (!l.Unsorted()) {
                ASSERT_TRUE(std::is_sorted(v.begin(), v.end()));
            }
        }
        for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(Contenu(copies[i]), attendus[i]) << "copy " << i;
        // a sorted and deduplicated copy matches std::sort + std::unique
        TypeListe<int32_t> triee = l;
        triee.SortInPlace();
        std::sort(v.begin(), v.end());
        EXPECT_EQ(Contenu(triee), v);
        v.erase(std::unique(v.begin(), v.end()), v.end());
        TypeListe<int32_t> unique;
        for (int32_t x : triee) {
            if (unique.IsEmpty() || unique[-1] != x) unique.Append(x);
        }
        EXPECT_EQ(Contenu(unique), v);
    }
}

} // namespace
