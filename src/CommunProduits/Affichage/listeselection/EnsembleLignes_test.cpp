// The frame's line sets against std::set through runs of additions and removals that use the
// room left at the front, the fast ends and the middle.
#include "CommunProduits/Affichage/listeselection/EnsembleLignes.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

struct TPasEnsembleLignes
{
    bool Ajout;   // else a removal
    int32_t Valeur;
};

void VerifierEnsembleLignes(const TEnsembleLignes& AEnsemble, const std::set<int32_t>& AModele)
{
    const std::span<const int32_t> v = AEnsemble.Vue();
    EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()), std::vector<int32_t>(AModele.begin(), AModele.end()));
    EXPECT_EQ(AEnsemble.Count(), int32_t(AModele.size()));
    EXPECT_EQ(AEnsemble.IsEmpty(), AModele.empty());
    for (int32_t x = -2; x <= 12; ++x) EXPECT_EQ(AEnsemble.Contains(x), AModele.count(x) == 1) << x;
    if (!AModele.empty()) {
        EXPECT_EQ(AEnsemble[0], *AModele.begin());
    }
    EXPECT_TRUE(AEnsemble.Ensemble().IsEqual(v));
}

TEST(EnsembleLignes, SuitDUnEnsembleTrieAQuelquesOperationsQuOnLuiFasse)
{
    constexpr bool A = true, R = false;
    struct Cas
    {
        const char* nom;
        std::vector<int32_t> depart;
        std::vector<TPasEnsembleLignes> pas;
    };
    const Cas cas[] = {
        {"emptied from the front, then filled again", {1, 3, 5, 7}, {{R, 1}, {R, 3}, {R, 5}, {R, 7}, {A, 4}, {A, 2}, {A, 9}}},
        {"a removed first element comes back", {1, 2, 3}, {{R, 1}, {A, 1}, {R, 1}, {R, 2}, {A, 2}, {A, 1}, {A, 0}}},
        {"the room at the front then an insertion inside", {2, 4, 6, 8}, {{R, 2}, {R, 4}, {A, 5}, {A, 3}, {A, 7}, {R, 3}}},
        {"the last one and one inside leave", {0, 2, 4, 6, 8, 10}, {{R, 10}, {R, 4}, {R, 0}, {A, 10}, {A, 4}, {R, 6}}},
        {"present or absent values", {3, 5}, {{A, 3}, {R, 4}, {R, 3}, {R, 3}, {A, 5}, {R, 11}, {A, -1}}},
        {"additions at the end after the front moved", {0, 1}, {{R, 0}, {A, 2}, {A, 3}, {A, 4}, {A, 5}, {A, 6}, {A, 7}, {A, 8}}},
        {"from empty", {}, {{R, 1}, {A, 1}, {A, 0}, {R, 0}, {R, 1}, {R, 1}, {A, 12}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEnsembleLignes e = TypeEnsemble<int32_t>(std::span<const int32_t>(c.depart));
        std::set<int32_t> modele(c.depart.begin(), c.depart.end());
        VerifierEnsembleLignes(e, modele);
        for (const TPasEnsembleLignes& p : c.pas) {
            SCOPED_TRACE(testing::Message() << (p.Ajout ? "add " : "remove ") << p.Valeur);
            if (p.Ajout) EXPECT_EQ(e.Add(p.Valeur), modele.insert(p.Valeur).second);
            else EXPECT_EQ(e.Remove(p.Valeur), modele.erase(p.Valeur) == 1);
            VerifierEnsembleLignes(e, modele);
        }
        e.Clear();
        VerifierEnsembleLignes(e, {});
    }
}

}   // namespace
