#include "CommunProduits/Affichage/html/AllocateurNoeuds.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace A = DetailAllocateurNoeuds;

// Nodes of two sizes, far more than one region holds, freed in a shuffled order: every node keeps
// its bytes while the others come and go, and once all are freed the regions go back (one kept per
// size at most, the one being cut from).
TEST(AllocateurNoeuds, LesRegionsRendentLeursNoeudsEtRepartent)
{
    const std::size_t avant = A::Regions();
    struct TNoeud
    {
        unsigned char* P;
        std::size_t Taille;
        unsigned char Motif;
    };
    std::vector<TNoeud> noeuds;
    std::mt19937 alea(7);
    for (int i = 0; i < 12000; ++i) {
        const std::size_t taille = i % 3 == 0 ? sizeof(THtmlBlock) : sizeof(THtmlInLine);
        auto* p = static_cast<unsigned char*>(A::Allouer(taille));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        const auto motif = static_cast<unsigned char>(i);
        std::memset(p, motif, taille);
        noeuds.push_back({p, taille, motif});
        // Some freed on the way, so that their slots are taken again.
        if (i % 5 == 4) {
            const std::size_t k = alea() % noeuds.size();
            A::Liberer(noeuds[k].P, noeuds[k].Taille);
            noeuds.erase(noeuds.begin() + std::ptrdiff_t(k));
        }
    }
    // New regions were cut, whatever earlier tests of this process left kept (one per size).
    EXPECT_GT(A::Regions(), avant);
    EXPECT_GE(A::Regions(), 3u);
    std::shuffle(noeuds.begin(), noeuds.end(), alea);
    for (const TNoeud& n : noeuds) {
        ASSERT_TRUE(std::all_of(n.P, n.P + n.Taille, [&](unsigned char c) { return c == n.Motif; }));
        A::Liberer(n.P, n.Taille);
    }
    EXPECT_LE(A::Regions(), avant + 2);

    // The next page is cut from the regions kept mapped: their old bytes never show through.
    std::vector<unsigned char*> suivants;
    for (int i = 0; i < 12000; ++i) {
        auto* p = static_cast<unsigned char*>(A::Allouer(sizeof(THtmlInLine)));
        std::memset(p, 0xA5, sizeof(THtmlInLine));
        suivants.push_back(p);
    }
    EXPECT_GE(A::Regions(), 3u);
    for (unsigned char* p : suivants) {
        ASSERT_TRUE(std::all_of(p, p + sizeof(THtmlInLine), [](unsigned char c) { return c == 0xA5; }));
        A::Liberer(p, sizeof(THtmlInLine));
    }
    EXPECT_LE(A::Regions(), avant + 2);

    // Past the pool's sizes: the general heap, freed the same way.
    void* gros = A::Allouer(A::TailleMax + 1);
    std::memset(gros, 1, A::TailleMax + 1);
    A::Liberer(gros, A::TailleMax + 1);
}
