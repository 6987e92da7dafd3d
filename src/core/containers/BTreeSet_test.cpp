// B-tree sets: splits, separators, root changes, rank and N-th, leaf walks, transactions with
// clears, comparers, and a random run against libstdc++'s order-statistics tree.
#include "core/containers/BTreeSet.h"
#include "core/Assertions.h"
#include <algorithm>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include "core/containers/ScriptTransactions_testsupport.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<uint32_t> Elements(const BTreeSet& S)
{
    const TArray<uint32_t> a = S.GetItems();
    return std::vector<uint32_t>(a.begin(), a.end());
}

std::vector<uint32_t> Cles(Node* N)
{
    return std::vector<uint32_t>(N->keys(), N->keys() + N->keysCount);
}

// Every rule of the tree; an empty text when all hold.
struct Verificateur
{
    const TreeParams& P;
    std::vector<std::vector<Node*>> niveaux;
    std::string erreur;

    int32_t Comparer(uint32_t a, uint32_t b) const { return P.comparer ? P.comparer(a, b) : (a < b ? -1 : a > b); }
    void Echec(const std::string& AMessage)
    {
        if (erreur.empty()) erreur = AMessage;
    }
    void Noeud(Node* N, size_t ANiveau, bool ARacine)
    {
        if (niveaux.size() <= ANiveau) niveaux.resize(ANiveau + 1);
        niveaux[ANiveau].push_back(N);
        if (!ARacine && (N->keysCount < P.minkeys || N->keysCount > P.maxkeys)) Echec("nombre de clés");
        for (int32_t i = 1; i < N->keysCount; ++i)
            if (Comparer(N->keys()[i - 1], N->keys()[i]) >= 0) Echec("clés hors d'ordre");
        if (N->isLeaf()) {
            if (N->size != N->keysCount) Echec("taille d'une feuille");
            return;
        }
        if (ARacine && N->keysCount < 1) Echec("racine interne sans clé");
        int32_t taille = 0;
        for (int32_t i = 0; i <= N->keysCount; ++i) {
            Node* c = N->children[i];
            if (c->pParent != N) Echec("parent");
            if (c->place != i) Echec("place dans le parent");
            if (i > 0 && c->GetMin() != N->keys()[i - 1]) Echec("séparateur");
            if (N->childSizes[i] != c->size) Echec("taille d'un enfant dans son parent");
            taille += c->size;
            Noeud(c, ANiveau + 1, false);
        }
        if (taille != N->size) Echec("taille d'un sous-arbre");
    }
    std::string Verifier(Node* ARacine)
    {
        if (ARacine->pParent) Echec("racine avec parent");
        Noeud(ARacine, 0, true);
        for (size_t n = 0; n < niveaux.size(); ++n) {
            const auto& v = niveaux[n];
            if (n + 1 < niveaux.size() && v.back()->isLeaf()) Echec("feuilles à des profondeurs différentes");
            for (size_t i = 0; i < v.size(); ++i) {
                if (v[i]->pLeft != (i ? v[i - 1] : nullptr)) Echec("voisin gauche");
                if (v[i]->pRight != (i + 1 < v.size() ? v[i + 1] : nullptr)) Echec("voisin droit");
            }
        }
        return erreur;
    }
};

std::string Verifier(const BTreeSet& S)
{
    return Verificateur{S.Params(), {}, {}}.Verifier(S.Root());
}

TEST(BTreeSet, EclatementsEtRacine)
{
    BTreeSet s(3);
    for (uint32_t v = 1; v <= 6; ++v) EXPECT_TRUE(s.Add(v));
    EXPECT_FALSE(s.Add(4));
    Node* r = s.Root();
    ASSERT_FALSE(r->isLeaf());
    EXPECT_EQ(Cles(r), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Cles(r->children[0]), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(Cles(r->children[1]), (std::vector<uint32_t>{4, 5, 6}));

    // the smallest of a leaf leaves its separator too
    EXPECT_TRUE(s.Remove(4));
    EXPECT_FALSE(s.Contains(4));
    EXPECT_EQ(Cles(s.Root()), (std::vector<uint32_t>{5}));
    EXPECT_FALSE(s.Remove(4));
    // (5, 6) loses 5: it borrows 3 from its left neighbour
    EXPECT_TRUE(s.Remove(5));
    EXPECT_EQ(Cles(s.Root()), (std::vector<uint32_t>{3}));
    EXPECT_EQ(Cles(s.Root()->children[1]), (std::vector<uint32_t>{3, 6}));
    // then merges with it: the only child left becomes the root
    EXPECT_TRUE(s.Remove(6));
    EXPECT_TRUE(s.Root()->isLeaf());
    EXPECT_EQ(s.Root()->pParent, nullptr);
    EXPECT_EQ(Elements(s), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(Verifier(s), "");

    BTreeSet t;   // degree 32: 63 keys in a leaf, two leaves of 32 at the 64th
    for (uint32_t v = 0; v < 63; ++v) t.Add(v);
    EXPECT_TRUE(t.Root()->isLeaf());
    t.Add(63);
    ASSERT_FALSE(t.Root()->isLeaf());
    EXPECT_EQ(t.Root()->children[0]->keysCount, 32);
    EXPECT_EQ(t.Root()->children[1]->keysCount, 32);
}

TEST(BTreeSet, RangsEtParcours)
{
    BTreeSet s(3);
    std::vector<uint32_t> attendu;
    for (uint32_t v = 10; v <= 1000; v += 10) {
        s.Add(v);
        attendu.push_back(v);
    }
    ASSERT_EQ(Verifier(s), "");
    const int32_t n = s.GetCount();
    EXPECT_EQ(s.FindNThElement(0), 0u);
    EXPECT_EQ(s.FindNThElement(n + 1), 0u);
    EXPECT_EQ(s.FindNThElement(n), 1000u);
    for (int32_t i = 1; i <= n; ++i) {
        const LeafNodeRef r = s.FindNThElementNodeRef(i);
        EXPECT_TRUE(r.found && r.IsValid());
        EXPECT_EQ(r.GetOrder(n), i);
        EXPECT_EQ(r.Value(), attendu[size_t(i - 1)]);
        EXPECT_EQ(s.FindNThElement(i), attendu[size_t(i - 1)]);
        // an absent value just below: the rank where it would go
        EXPECT_EQ(s.FindNodeRef(attendu[size_t(i - 1)] - 5).GetOrder(n), i);
    }
    EXPECT_EQ(s.FindNodeRef(1005).GetOrder(n), n + 1);

    std::vector<uint32_t> vus;
    LeafNodeRef r = s.FindNThElementNodeRef(1);
    do vus.push_back(r.Value());
    while (r.Next());
    EXPECT_EQ(vus, attendu);
    EXPECT_EQ(r.index, -1);
    EXPECT_FALSE(r.Next());

    // past the end of a leaf: a real position in the next one, or the end of the set
    LeafNodeRef fin = s.Root()->FindLastRefForInsert();
    EXPECT_TRUE(fin.IsMaxElem());
    EXPECT_EQ(fin.Value(), 0u);
    LeafNodeRef apres = s.FindNThElementNodeRef(3);
    apres.index = apres.node->keysCount;
    EXPECT_TRUE(apres.AfterLastElemFromInnerNode());
    apres.NextRealRef();
    EXPECT_EQ(apres.index, 0);
    EXPECT_EQ(apres.GetOrder(n), 4);
    EXPECT_EQ(s.Root()->FindNThRefForInsert(5, true).GetOrder(n), 5);
    EXPECT_EQ(s.Root()->FindNThRefForInsert(1, true).GetOrder(n), 1);
    EXPECT_EQ(s.FindNThElementNodeRef(n + 2).GetOrder(n), n + 2);
}

TEST(BTreeSet, Transactions)
{
    struct Cas { const char* avant; const char* script; std::vector<uint32_t> attendu; };
    const Cas cas[] = {
        {"+5", "I +7 -5 R", {5}},
        {"+5", "I +7 -5 C", {7}},
        {"", "I +1 I +2 R C", {1}},
        {"", "I +1 I +2 C R", {}},
        {"+1 +2 +3", "I X +9 R", {1, 2, 3}},
        {"+1 +2 +3", "I X +9 C", {9}},
        {"+1 +2", "I +3 X +4 I X +5 C R", {1, 2}},
        {"+1 +2", "I +3 I X +4 C R", {1, 2}},
        {"+1 +2", "I -1 I X +4 C +6 R", {1, 2}},
        {"+1 +2", "I +3 I X +4 R C", {1, 2, 3}},
    };
    for (const Cas& c : cas) {
        BTreeSet s(3);
        JouerScript(s, c.avant);
        JouerScript(s, c.script);
        EXPECT_EQ(Elements(s), c.attendu) << c.avant << " | " << c.script;
        EXPECT_EQ(Verifier(s), "") << c.script;
        EXPECT_FALSE(s.EnTransaction()) << c.script;
    }

    // a clear keeps the whole tree of several levels, and gives it back
    BTreeSet s(3);
    std::vector<uint32_t> tous;
    for (uint32_t v = 1; v <= 60; ++v) {
        s.Add(v);
        tous.push_back(v);
    }
    JouerScript(s, "I -30 X +7 R");
    EXPECT_EQ(Elements(s), tous);
    EXPECT_EQ(Verifier(s), "");
    JouerScript(s, "I X +7 C");
    EXPECT_EQ(Elements(s), (std::vector<uint32_t>{7}));
}

// Its count of changes: reads, and changes that find nothing to do, leave it.
TEST(BTreeSet, ComparateurEtModifications)
{
    BTreeSet s(3, [](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); });
    for (uint32_t v : {4u, 9u, 1u, 7u, 3u, 8u, 2u}) s.Add(v);
    EXPECT_EQ(Elements(s), (std::vector<uint32_t>{9, 8, 7, 4, 3, 2, 1}));
    EXPECT_EQ(s.FindNThElement(1), 9u);
    EXPECT_EQ(s.FindNodeRef(5).GetOrder(s.GetCount()), 4);
    EXPECT_EQ(Verifier(s), "");
    EXPECT_EQ(s.NbModifs(), 7);
    s.Add(9);      // present: no change
    s.Remove(5);   // absent: no change
    EXPECT_EQ(s.NbModifs(), 7);
    s.InitTrans();
    s.Remove(4);
    s.Clear();
    s.Rollback();
    EXPECT_EQ(s.NbModifs(), 10);
    s.Contains(4);
    s.FindElementRef(7);
    s.GetItems();
    EXPECT_EQ(s.NbModifs(), 10);
    s.RemoveAt(s.FindNodeRef(7));
    s.InsertAt(s.FindNodeRef(7), 7);
    s.InsertAtFound(s.FindNodeRef(5), 5);
    const uint32_t retires[] = {5, 6, 8};
    EXPECT_EQ(s.RemoveList(retires), 2);
    EXPECT_EQ(s.NbModifs(), 15);
    EXPECT_EQ(Elements(s), (std::vector<uint32_t>{9, 7, 4, 3, 2, 1}));
}

TEST(BTreeSet, ErreursInternes)
{
    BTreeSet s(3);
    for (auto action : {&BTreeSet::Commit, &BTreeSet::Rollback}) {
        try {
            (s.*action)();
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur interne : aucune transaction ouverte."));
        }
    }
    EXPECT_THROW(BTreeSet(2), EArgumentException);
}

TEST(BTreeSet, PositionsRefusees)
{
    BTreeSet s(3);
    for (uint32_t v = 1; v <= 20; ++v) s.Add(v);
    BTreeSet autre(3);
    autre.Add(1);
    LeafNodeRef apresFeuille = s.FindNThElementNodeRef(1);
    apresFeuille.index = apresFeuille.node->keysCount;
    LeafNodeRef loin = s.FindNThElementNodeRef(1);
    loin.index = loin.node->keysCount + 1;
    // InsertAtFound checks the place in the leaf and the leaf's tree, not the order
    enum Genre { Retrait, Insertion, InsertionTrouvee };
    struct Cas { const char* nom; LeafNodeRef ref; Genre genre; };
    const Cas cas[] = {
        {"retrait avant le début", s.FindNThElementNodeRef(0), Retrait},
        {"retrait après la fin", s.FindNThElementNodeRef(s.GetCount() + 1), Retrait},
        {"retrait après la dernière clé d'une feuille", apresFeuille, Retrait},
        {"retrait sans noeud", LeafNodeRef{}, Retrait},
        {"retrait dans un autre arbre", autre.FindNThElementNodeRef(1), Retrait},
        {"insertion avant le début", s.FindNThElementNodeRef(0), Insertion},
        {"insertion au-delà de la fin d'une feuille", loin, Insertion},
        {"insertion dans un noeud interne", LeafNodeRef{s.Root(), 0, false}, Insertion},
        {"insertion dans un autre arbre", autre.FindNodeRef(5), Insertion},
        {"insertion trouvée avant le début", s.FindNThElementNodeRef(0), InsertionTrouvee},
        {"insertion trouvée au-delà de la fin d'une feuille", loin, InsertionTrouvee},
        {"insertion trouvée dans un noeud interne", LeafNodeRef{s.Root(), 0, false}, InsertionTrouvee},
        {"insertion trouvée sans noeud", LeafNodeRef{}, InsertionTrouvee},
        {"insertion trouvée dans un autre arbre", autre.FindNodeRef(5), InsertionTrouvee},
    };
    for (const Cas& c : cas) {
        try {
            if (c.genre == Insertion) s.InsertAt(c.ref, 100);
            else if (c.genre == InsertionTrouvee) s.InsertAtFound(c.ref, 100);
            else s.RemoveAt(c.ref);
            ADD_FAILURE() << c.nom;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne : position "))) << c.nom;
        }
        EXPECT_EQ(s.GetCount(), 20) << c.nom;
        EXPECT_EQ(Verifier(s), "") << c.nom;
    }
    std::vector<uint32_t> tous;
    for (uint32_t v = 1; v <= 20; ++v) tous.push_back(v);
    EXPECT_EQ(Elements(s), tous);
    EXPECT_EQ(Elements(autre), (std::vector<uint32_t>{1}));

    // the limits that are positions: past the last key of a leaf for an insertion
    s.InsertAt(s.Root()->FindLastRefForInsert(), 21);
    s.RemoveAt(s.FindNThElementNodeRef(1));
    EXPECT_EQ(s.FindNThElement(1), 2u);
    EXPECT_EQ(s.FindNThElement(20), 21u);
    s.InsertAtFound(s.Root()->FindLastRefForInsert(), 22);
    s.InsertAtFound(s.FindNodeRef(1), 1);
    EXPECT_EQ(s.FindNThElement(1), 1u);
    EXPECT_EQ(s.FindNThElement(22), 22u);
    EXPECT_EQ(Verifier(s), "");
}

// --- Against __gnu_pbds::tree with order statistics ---------------------------------------

template <typename Ordre>
using ArbreStat = __gnu_pbds::tree<uint32_t, __gnu_pbds::null_type, Ordre, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

template <typename Ordre>
void Differentiel(int32_t ADegre, NodeComparer AComparer, uint32_t AEtendue, int APas, uint32_t AGraine,
                  bool AReperes = false)
{
    std::mt19937 alea(AGraine);
    BTreeSet s(ADegre, std::move(AComparer));
    if (AReperes) s.ActiverReperesFeuilles(1);   // 0 is never remembered: stays searched
    ArbreStat<Ordre> modele;
    std::vector<ArbreStat<Ordre>> niveaux;
    const auto contenu = [&] { return std::vector<uint32_t>(modele.begin(), modele.end()); };
    int rollbacks = 0;
    for (int pas = 0; pas < APas && !::testing::Test::HasFailure(); ++pas) {
        const uint32_t v = alea() % AEtendue;
        switch (PasAleatoire(s, modele, niveaux, alea, v)) {
        case TypePasAleatoire::Changement: break;
        case TypePasAleatoire::Rollback:
            ++rollbacks;
            ASSERT_EQ(Elements(s), contenu()) << pas;
            ASSERT_EQ(Verifier(s), "") << pas;
            break;
        case TypePasAleatoire::Question: {
            // rank of any value, present or not; N-th element, in and out of range
            const int32_t n = s.GetCount();
            ASSERT_EQ(n, int32_t(modele.size())) << pas;
            ASSERT_EQ(s.FindNodeRef(v).GetOrder(n), int32_t(modele.order_of_key(v)) + 1) << pas;
            ASSERT_EQ(s.Contains(v), modele.find(v) != modele.end()) << pas;
            const LeafNodeRef element = s.FindElementRef(v);
            ASSERT_EQ(element.found, modele.find(v) != modele.end()) << pas;
            if (element.found) {
                ASSERT_EQ(element.Value(), v) << pas;
            }
            const int32_t k = int32_t(alea() % uint32_t(n + 2));
            const uint32_t attendu = k >= 1 && k <= n ? *modele.find_by_order(size_t(k - 1)) : 0;
            ASSERT_EQ(s.FindNThElement(k), attendu) << pas;
            ASSERT_EQ(s.FindNThElementNodeRef(k).Value(), attendu) << pas;
            break;
        }
        }
        if (pas % 500 == 0) {
            ASSERT_EQ(Verifier(s), "") << pas;
        }
    }
    while (!niveaux.empty()) {
        s.Rollback();
        modele = niveaux.back();
        niveaux.pop_back();
    }
    EXPECT_EQ(Elements(s), contenu());
    EXPECT_EQ(Verifier(s), "");
    EXPECT_GT(rollbacks, 50);
}

TEST(BTreeSet, DifferentielDegre3)
{
    Differentiel<std::less<uint32_t>>(3, {}, 3000, 40000, 1);
}

TEST(BTreeSet, DifferentielDegre32)
{
    Differentiel<std::less<uint32_t>>(32, {}, 60000, 60000, 2);
}

TEST(BTreeSet, DifferentielDecroissant)
{
    Differentiel<std::greater<uint32_t>>(4, [](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); },
                                         2000, 30000, 3);
}

// The same with remembered leaves: they follow splits, merges, loans and replayed rollbacks, and
// a stale one (a released leaf, a backup tree, a cleared tree) is never taken.
TEST(BTreeSet, DifferentielReperesFeuilles)
{
    Differentiel<std::less<uint32_t>>(3, {}, 3000, 40000, 4, true);
    Differentiel<std::less<uint32_t>>(32, {}, 60000, 60000, 5, true);
    Differentiel<std::greater<uint32_t>>(4, [](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); },
                                         2000, 30000, 6, true);
}

// Removing through remembered leaves compares nothing, whatever the order of the removals, in
// and out of transactions; a tree restored by a rollback is found again.
TEST(BTreeSet, RetraitsSansComparaisonParLesFeuillesReperees)
{
    int64_t comparaisons = 0;
    BTreeSet s(4, [&](uint32_t a, uint32_t b) {
        ++comparaisons;
        return a < b ? -1 : (a > b ? 1 : 0);
    });
    s.ActiverReperesFeuilles(1);
    constexpr uint32_t N = 5000;
    std::vector<uint32_t> valeurs(N);
    for (uint32_t i = 0; i < N; ++i) valeurs[i] = i + 1;
    std::mt19937 alea(7);
    std::shuffle(valeurs.begin(), valeurs.end(), alea);
    for (uint32_t v : valeurs) s.Add(v);
    std::shuffle(valeurs.begin(), valeurs.end(), alea);

    s.InitTrans();
    s.Clear();   // the old tree is the level's backup: its leaves are not this tree's
    comparaisons = 0;
    EXPECT_FALSE(s.Remove(valeurs[0]));
    EXPECT_FALSE(s.FindElementRef(valeurs[1]).found);
    s.Rollback();
    EXPECT_EQ(s.GetCount(), int32_t(N));

    s.InitTrans();
    comparaisons = 0;
    for (uint32_t i = 0; i < N / 2; ++i) ASSERT_TRUE(s.Remove(valeurs[i])) << i;
    EXPECT_EQ(comparaisons, 0);
    EXPECT_EQ(Verifier(s), "");
    s.Rollback();   // replayed one by one: the leaves are remembered again
    EXPECT_EQ(s.GetCount(), int32_t(N));

    // A list removed in one call (its later leaves loaded ahead while the tree changes under
    // them) compares nothing either; repeats and absent numbers are skipped.
    s.InitTrans();
    comparaisons = 0;
    EXPECT_EQ(s.RemoveList(std::span<const uint32_t>(valeurs).first(N / 2)), int32_t(N / 2));
    EXPECT_EQ(comparaisons, 0);
    const std::vector<uint32_t> absents = {valeurs[3], N + 1, valeurs[7], 0, N + 500, valeurs[3]};
    EXPECT_EQ(s.RemoveList(absents), 0);
    EXPECT_EQ(s.GetCount(), int32_t(N - N / 2));
    EXPECT_EQ(Verifier(s), "");
    std::vector<uint32_t> restants(valeurs.begin() + N / 2, valeurs.end());
    std::sort(restants.begin(), restants.end());
    EXPECT_EQ(Elements(s), restants);
    s.Rollback();
    EXPECT_EQ(s.GetCount(), int32_t(N));
    EXPECT_EQ(Verifier(s), "");

    comparaisons = 0;
    for (uint32_t v : valeurs) ASSERT_TRUE(s.Remove(v)) << v;
    EXPECT_EQ(comparaisons, 0);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_FALSE(s.Remove(valeurs[0]));
    EXPECT_EQ(Verifier(s), "");
}

// Leaves split as numbers come in, some of them below the base or beyond the remembered range:
// after the splits each remembered number is reached through its leaf (no comparison), the
// others only by a search, and every number is still removed.
TEST(BTreeSet, ReperesApresSeparationsAvecNumerosHorsPlage)
{
    struct TCas
    {
        const char* Nom;
        int32_t Degre;
        bool Desordre;
    };
    const TCas cas[] = {
        {"degré 3 en ordre", 3, false},
        {"degré 3 en désordre", 3, true},
        {"degré 32 en ordre", 32, false},
        {"degré 32 en désordre", 32, true},
    };
    constexpr uint32_t Base = 1000;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        int64_t comparaisons = 0;
        BTreeSet s(c.Degre, [&](uint32_t a, uint32_t b) {
            ++comparaisons;
            return a < b ? -1 : (a > b ? 1 : 0);
        });
        s.ActiverReperesFeuilles(Base);
        std::vector<uint32_t> valeurs;
        for (uint32_t v = Base; v < Base + 700; ++v) valeurs.push_back(v);
        // below the base, and beyond the range of remembered numbers
        const std::vector<uint32_t> hors = {0, 1, Base - 1, Base + (1u << 28), 0xFFFFFFFFu};
        for (size_t i = 0; i < hors.size(); ++i) valeurs.insert(valeurs.begin() + std::ptrdiff_t(i * 150), hors[i]);
        if (c.Desordre) std::shuffle(valeurs.begin(), valeurs.end(), std::mt19937(11));
        for (uint32_t v : valeurs) ASSERT_TRUE(s.Add(v)) << v;
        ASSERT_EQ(Verifier(s), "");
        for (uint32_t v : hors) EXPECT_FALSE(s.IsRemembered(v)) << v;
        comparaisons = 0;
        for (uint32_t v = Base; v < Base + 700; ++v) {
            ASSERT_TRUE(s.IsRemembered(v)) << v;
            ASSERT_TRUE(s.RemoveRemembered(v)) << v;
        }
        EXPECT_EQ(comparaisons, 0);
        for (uint32_t v : hors) EXPECT_TRUE(s.Remove(v)) << v;
        EXPECT_EQ(s.GetCount(), 0);
        EXPECT_EQ(Verifier(s), "");
    }
}

// Clears inside every level of nesting up to six: each episode goes down to a random depth with
// changes and clears on the way, then comes back up to a random lower depth, each level ended
// by a commit or a rollback, checked against a model of every level.
void EffacementsImbriques(bool AReperes)
{
    constexpr size_t NiveauxMax = 6;
    int effacements[NiveauxMax + 1] = {};
    int annulationsApresEffacement[NiveauxMax + 1] = {};
    for (uint32_t graine = 1; graine <= 3 && !::testing::Test::HasFailure(); ++graine) {
        std::mt19937 alea(graine);
        BTreeSet s(3);
        if (AReperes) s.ActiverReperesFeuilles(0);
        std::set<uint32_t> modele;
        std::vector<std::set<uint32_t>> niveaux;
        std::vector<bool> effaceDansLeNiveau;
        const auto contenu = [&] { return std::vector<uint32_t>(modele.begin(), modele.end()); };
        const auto changer = [&](int ANombre) {
            for (int i = 0; i < ANombre; ++i) {
                const int choix = int(alea() % 100);
                const uint32_t v = alea() % 500;
                if (choix < 55) {
                    EXPECT_EQ(s.Add(v), modele.insert(v).second);
                } else if (choix < 95) {
                    EXPECT_EQ(s.Remove(v), modele.erase(v) == 1);
                } else {
                    s.Clear();
                    modele.clear();
                    ++effacements[niveaux.size()];
                    if (!effaceDansLeNiveau.empty()) effaceDansLeNiveau.back() = true;
                }
            }
        };
        for (int episode = 0; episode < 300 && !::testing::Test::HasFailure(); ++episode) {
            const size_t profondeur = 1 + alea() % NiveauxMax;
            while (niveaux.size() < profondeur) {
                changer(int(alea() % 40));
                s.InitTrans();
                niveaux.push_back(modele);
                effaceDansLeNiveau.push_back(false);
            }
            changer(20 + int(alea() % 60));
            const size_t remontee = alea() % profondeur;
            while (niveaux.size() > remontee && !::testing::Test::HasFailure()) {
                const size_t niveau = niveaux.size();
                const bool efface = effaceDansLeNiveau.back();
                if (alea() % 2) {
                    s.Rollback();
                    modele = niveaux.back();
                    if (efface) ++annulationsApresEffacement[niveau];
                } else {
                    s.Commit();
                    // the level's clear now belongs to the level below
                    if (efface && niveau > 1) effaceDansLeNiveau[niveau - 2] = true;
                }
                niveaux.pop_back();
                effaceDansLeNiveau.pop_back();
                ASSERT_EQ(s.EnTransaction(), !niveaux.empty()) << episode;
                ASSERT_EQ(Elements(s), contenu()) << "épisode " << episode << ", niveau " << niveau;
                ASSERT_EQ(Verifier(s), "") << "épisode " << episode << ", niveau " << niveau;
                changer(int(alea() % 10));
            }
        }
        while (!niveaux.empty()) {
            s.Rollback();
            modele = niveaux.back();
            niveaux.pop_back();
        }
        EXPECT_EQ(Elements(s), contenu());
        EXPECT_EQ(Verifier(s), "");
    }
    for (size_t n = 1; n <= NiveauxMax; ++n) {
        EXPECT_GT(effacements[n], 0) << n;
        EXPECT_GT(annulationsApresEffacement[n], 0) << n;
    }
}

TEST(BTreeSet, DifferentielEffacementsImbriques)
{
    EffacementsImbriques(false);
    EffacementsImbriques(true);
}

} // namespace

// Lists removed leaf by leaf, against a model: lists of random values (present, absent, named
// twice), runs that empty whole leaves, the whole tree; in and out of nested levels with clears,
// each level rolled back or committed. Value 0 is never remembered (removed by a search) and is
// often the predecessor of the first value removed from a leaf. No removal compares anything
// when all the values are present and remembered.
void RetraitsParLots(int32_t ADegre, uint32_t AGraine)
{
    std::mt19937 alea(AGraine);
    int64_t comparaisons = 0;
    BTreeSet s(ADegre, [&](uint32_t a, uint32_t b) {
        ++comparaisons;
        return a < b ? -1 : (a > b ? 1 : 0);
    });
    s.ActiverReperesFeuilles(1);
    constexpr uint32_t Etendue = 4000;
    std::set<uint32_t> modele;
    std::vector<std::set<uint32_t>> niveaux;
    const auto contenu = [&] { return std::vector<uint32_t>(modele.begin(), modele.end()); };
    int lots = 0, annulations = 0;
    for (int pas = 0; pas < 1500 && !::testing::Test::HasFailure(); ++pas) {
        const int choix = int(alea() % 100);
        if (choix < 45 || modele.size() < 50) {
            for (int i = int(alea() % 60); i >= 0; --i) {
                const uint32_t v = alea() % Etendue;
                ASSERT_EQ(s.Add(v), modele.insert(v).second);
            }
        } else if (choix < 80) {
            std::vector<uint32_t> liste;
            const int forme = int(alea() % 4);
            if (forme == 0) {
                // a run of neighbours: whole leaves emptied
                const uint32_t debut = alea() % Etendue, longueur = 1 + alea() % 400;
                for (uint32_t v = debut; v < std::min(Etendue, debut + longueur); ++v) liste.push_back(v);
                if (alea() % 2) std::reverse(liste.begin(), liste.end());
            } else if (forme == 1 && alea() % 8 == 0) {
                liste = contenu();   // everything
                std::shuffle(liste.begin(), liste.end(), alea);
            } else {
                for (int i = 1 + int(alea() % 200); i > 0; --i) liste.push_back(alea() % Etendue);
                if (!liste.empty()) liste.push_back(liste[alea() % liste.size()]);
            }
            int32_t attendu = 0;
            bool toutRepere = true;
            const std::set<uint32_t> avant = modele;
            for (uint32_t v : liste) {
                // an absent value is searched for, to tell it is absent
                toutRepere = toutRepere && v != 0 && avant.count(v) == 1;
                if (modele.erase(v)) ++attendu;
            }
            comparaisons = 0;
            ASSERT_EQ(s.RemoveList(liste), attendu) << pas;
            if (toutRepere && niveaux.empty()) {
                EXPECT_EQ(comparaisons, 0) << pas;
            }
            ASSERT_EQ(Elements(s), contenu()) << pas;
            ASSERT_EQ(Verifier(s), "") << pas;
            ++lots;
        } else if (choix < 82) {
            s.Clear();
            modele.clear();
        } else if (choix < 90 && niveaux.size() < 4) {
            s.InitTrans();
            niveaux.push_back(modele);
        } else if (choix < 94 && !niveaux.empty()) {
            s.Commit();
            niveaux.pop_back();
        } else if (!niveaux.empty()) {
            s.Rollback();
            modele = niveaux.back();
            niveaux.pop_back();
            ++annulations;
            ASSERT_EQ(Elements(s), contenu()) << pas;
            ASSERT_EQ(Verifier(s), "") << pas;
        }
    }
    while (!niveaux.empty()) {
        s.Rollback();
        modele = niveaux.back();
        niveaux.pop_back();
    }
    EXPECT_EQ(Elements(s), contenu());
    EXPECT_EQ(Verifier(s), "");
    EXPECT_GT(lots, 250);
    EXPECT_GT(annulations, 25);
}

TEST(BTreeSet, DifferentielRetraitsParLots)
{
    RetraitsParLots(3, 11);
    RetraitsParLots(4, 12);
    RetraitsParLots(32, 13);
}

namespace {

// The keys of each node, level by level from the root: two trees of the same shape give the same.
std::vector<std::vector<uint32_t>> Forme(Node* ARacine)
{
    std::vector<std::vector<uint32_t>> r;
    for (Node* debut = ARacine; debut; debut = debut->isLeaf() ? nullptr : debut->children[0])
        for (Node* n = debut; n; n = n->pRight) {
            r.push_back(Cles(n));
            r.back().push_back(uint32_t(n->size));
        }
    return r;
}

} // namespace

// Values appended at once after a tree's last element leave the tree that appending them one by
// one leaves (the same nodes, separators and sizes), its remembered leaves right, and in a
// transaction a rollback gives the tree back.
TEST(BTreeSet, AjoutEnFinEnBlocCommeUnParUn)
{
    struct Cas
    {
        const char* nom;
        int32_t degre;
        uint32_t avant;   // elements 1..avant first, one by one
        uint32_t lot;     // then avant + 1 .. avant + lot
        bool reperes;
    };
    const Cas cas[] = {
        {"arbre vide, un seul", 32, 0, 1, true},
        {"arbre vide, une feuille pleine", 32, 0, 63, true},
        {"arbre vide, la première séparation", 32, 0, 64, true},
        {"arbre vide, trois niveaux", 3, 0, 500, true},
        {"arbre vide, sans repères", 32, 0, 5000, false},
        {"après une feuille entamée", 32, 40, 23, true},
        {"après plusieurs niveaux", 4, 300, 1000, true},
        {"lot vide", 32, 10, 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BTreeSet un(c.degre), bloc(c.degre);
        if (c.reperes) {
            un.ActiverReperesFeuilles(1);
            bloc.ActiverReperesFeuilles(1);
        }
        std::vector<uint32_t> lot;
        for (uint32_t v = 1; v <= c.avant + c.lot; ++v) {
            un.InsertAtFound(un.Root()->FindLastRefForInsert(), v);
            if (v <= c.avant) bloc.InsertAtFound(bloc.Root()->FindLastRefForInsert(), v);
            else lot.push_back(v);
        }
        const int64_t modifs = bloc.NbModifs();
        bloc.AppendSorted(lot);
        EXPECT_EQ(bloc.NbModifs() != modifs, !lot.empty());
        EXPECT_EQ(Verifier(bloc), "");
        EXPECT_EQ(Forme(bloc.Root()), Forme(un.Root()));
        if (c.reperes) {
            for (uint32_t v = 1; v <= c.avant + c.lot; ++v) ASSERT_TRUE(bloc.IsRemembered(v)) << v;
        }
        // the tree goes on as any other
        for (uint32_t v = 1; v <= c.avant + c.lot; v += 3) {
            ASSERT_TRUE(un.Remove(v));
            ASSERT_TRUE(bloc.Remove(v));
        }
        EXPECT_EQ(Verifier(bloc), "");
        EXPECT_EQ(Elements(bloc), Elements(un));

        const std::vector<uint32_t> avant = Elements(bloc);
        std::vector<uint32_t> suite;
        for (uint32_t v = 1; v <= c.lot + 70; ++v) suite.push_back(c.avant + c.lot + v);
        bloc.InitTrans();
        bloc.AppendSorted(suite);
        EXPECT_EQ(Verifier(bloc), "");
        EXPECT_EQ(bloc.GetCount(), int32_t(avant.size() + suite.size()));
        bloc.Rollback();
        EXPECT_EQ(Elements(bloc), avant);
        EXPECT_EQ(Verifier(bloc), "");
    }
}

#ifndef QT_NO_DEBUG
namespace {

int GEchecsAssertion = 0;

void CompterEchec(const QString&, const char*, int32_t, quintptr)
{
    ++GEchecsAssertion;
}

} // namespace

// A developer build catches an append that breaks what AppendSorted takes for granted, as far
// as it can without calling the comparer; a right one passes.
TEST(BTreeSet, AjoutEnFinHorsOrdreSignaleEnDeveloppement)
{
    const NodeComparer decroissant = [](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); };
    struct Cas
    {
        const char* nom;
        bool comparer;   // descending order through a comparer, else the unsigned order
        std::vector<uint32_t> lot;
        bool signale;
    };
    // the tree holds 10 to 20, its leaves remembered
    const Cas cas[] = {
        {"croissant au-dessus du dernier", false, {21, 22, 40}, false},
        {"au niveau du dernier", false, {20, 21}, true},
        {"sous le dernier", false, {15}, true},
        {"décroissant", false, {30, 25}, true},
        {"répété", false, {30, 30}, true},
        {"comparateur : nouveaux", true, {9, 8, 2}, false},
        {"comparateur : déjà présent", true, {9, 12}, true},
        {"comparateur : répété", true, {9, 9}, true},
    };
    const TGestionnaireAssertion precedent = DefinirGestionnaireAssertion(&CompterEchec);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BTreeSet s(3, c.comparer ? decroissant : NodeComparer{});
        s.ActiverReperesFeuilles(1);
        for (uint32_t v = 10; v <= 20; ++v) s.Add(v);
        GEchecsAssertion = 0;
        s.AppendSorted(c.lot);
        EXPECT_EQ(GEchecsAssertion, c.signale ? 1 : 0);
        if (!c.signale) {
            EXPECT_EQ(Verifier(s), "");
        }
    }
    DefinirGestionnaireAssertion(precedent);
}
#endif
