/*
 * Checks the array of row or column sizes against slow reference answers and against small layouts
 * worked out by hand. The naive functions walk a plain vector, and the randomized test makes the
 * same changes to that vector and to a TEtenduesGrille, then asks both the same questions. The
 * other tests pin the count kept in element 0, the refusal messages, the default size used past
 * the stored entries, sums beyond 32 bits and the moving of one entry. The random generator has a
 * fixed seed, so a failing sequence can be replayed.
 */
#include "CommunProduits/Affichage/listsupport/EtenduesGrille.h"

#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The naive answers the tree must give.
int64_t EgSommeNaive(const std::vector<int32_t>& ATailles, int32_t ADebut, int32_t AFin, int32_t ALigne)
{
    int64_t r = 0;
    // A hidden entry adds neither its size nor its line: sizes 5, 0, 7 with a line of 1 sum to 6 +
    // 8 = 14.
    for (int32_t i = ADebut; i < AFin; ++i)
        if (ATailles[size_t(i)] > 0) r += ATailles[size_t(i)] + ALigne;
    return r;
}

int32_t EgIndexNaif(const std::vector<int32_t>& ATailles, int32_t ADebut, int64_t ADecalage, int32_t ALigne)
{
    int64_t fin = 0;
    for (int32_t i = ADebut; i < int32_t(ATailles.size()); ++i)
    {
        if (ATailles[size_t(i)] > 0) fin += ATailles[size_t(i)] + ALigne;
        // The strict comparison gives an offset that falls exactly on an end to the next visible
        // entry: with sizes 5 and 7 and a line of 1, offset 5 is in entry 0 and offset 6 in entry
        // 1. A hidden entry leaves the end unchanged, so it is not returned.
        if (fin > ADecalage) return i;
    }
    return -1;
}

// Returns the text of the EInvalidListOperation thrown by the action, or a null string when
// nothing is thrown. Another type of exception passes through to the test framework.
QString EgMessage(const std::function<void()>& AAction)
{
    try
    {
        AAction();
    }
    catch (const EInvalidListOperation& e)
    {
        return e.Message();
    }
    return {};
}

TEST(EtenduesGrille, ElementZeroEstLeCompteEtLesTroisMessages)
{
    TEtenduesGrille e;
    EXPECT_FALSE(e.Existe());
    e.ModifierTailles(0, 3, 20);
    EXPECT_TRUE(e.Existe());
    // The count takes element 0, so the three sizes sit at elements 1 to 3 and element 4, past the
    // end, reads as 0.
    EXPECT_EQ(e.Element(0), 3);
    EXPECT_EQ(e.Element(1), 20);
    EXPECT_EQ(e.Element(3), 20);
    EXPECT_EQ(e.Element(4), 0);
    e.SetTaille(1, 7);
    // Inserting after index 1: the entries from there take the default.
    e.ModifierTailles(1, 2, 5);
    EXPECT_EQ(e.Element(0), 5);
    EXPECT_EQ(e.Taille(0), 20);
    EXPECT_EQ(e.Taille(1), 5);
    e.ModifierTailles(0, 0, 9);   // nothing
    EXPECT_EQ(e.Compte(), 5);

    struct Cas { int32_t index, montant; const char* message; };
    // The count is 5 at this point. Index 5, just after the last entry, is still accepted, so the
    // last two cases get past the index check and fail on the amount: removing 6 of 5 entries,
    // then going one over the maximum.
    const Cas cas[] = {
        {-1, 1, "Index de grille hors limites"},
        {6, 1, "Index de grille hors limites"},
        {5, -6, "Trop de lignes ou colonnes supprimées"},
        {5, TEtenduesGrille::CompteMaximum - 5 + 1, "Grille trop grande pour l'opération"},
    };
    for (const Cas& c : cas)
    {
        EXPECT_EQ(EgMessage([&] { e.ModifierTailles(c.index, c.montant, 1); }), QString::fromUtf8(c.message))
            << c.index << " " << c.montant;
        EXPECT_EQ(e.Compte(), 5) << "a refused change keeps the array";
    }
    // 134,217,726 entries: refused before anything is allocated.
    TEtenduesGrille grand;
    grand.Creer(0, 1);
    EXPECT_EQ(EgMessage([&] { grand.AjusterTailles(134217726, 1); }), QStringLiteral("Grille trop grande pour l'opération"));
    e.AjusterTailles(0, 1);
    EXPECT_EQ(e.Element(0), 0);
}

int32_t EgSuivanteNonNulleNaive(const std::vector<int32_t>& ATailles, int32_t ADebut, int32_t AFin)
{
    for (int32_t i = ADebut; i < AFin; ++i)
        if (ATailles[size_t(i)] > 0) return i;
    return -1;
}

// Sizes that fill whole blocks of entries with zeros (one in twenty shown) as well as scattered
// ones (a third hidden), across block boundaries, checked again after sizes change in place,
// right after a change as well as after many questions.
TEST(EtenduesGrille, SommesEtIndexSelonUnCalculNaif)
{
    std::mt19937 alea(42);
    for (int32_t pourcentCaches : {33, 95})
        for (int32_t ligne : {0, 1, 3})
            for (int32_t n : {1, 2, 7, 64, 65, 1000, 5000})
            {
                // The first draw decides whether the entry is hidden: with 33, values 0 to 32 out
                // of 100 give size 0. Otherwise a second draw gives a size from 1 to 40.
                auto tirer = [&] { return int32_t(alea() % 100) < pourcentCaches ? 0 : 1 + int32_t(alea() % 40); };
                std::vector<int32_t> tailles(static_cast<size_t>(n));
                for (int32_t& t : tailles) t = tirer();
                TEtenduesGrille e;
                e.Creer(n, 0);
                for (int32_t i = 0; i < n; ++i) e.SetTaille(i, tailles[size_t(i)]);
                // Turn 100 redraws n / 3 + 1 entries in one go (22 for n = 64), turns divisible by
                // three redraw one, and the others only ask.
                for (int32_t essai = 0; essai < 200; ++essai)
                {
                    // Many changes at once, and one now and then between the questions.
                    const int32_t changements = essai == 100 ? n / 3 + 1 : essai % 3 == 0 ? 1 : 0;
                    for (int32_t k = 0; k < changements; ++k)
                    {
                        const int32_t i = int32_t(alea() % uint32_t(n));
                        tailles[size_t(i)] = tirer();
                        e.SetTaille(i, tailles[size_t(i)]);
                    }
                    const int32_t debut = int32_t(alea() % uint32_t(n));
                    // The + 1 lets fin reach n, and fin may equal debut, so empty ranges can be
                    // drawn too.
                    const int32_t fin = debut + int32_t(alea() % uint32_t(n - debut + 1));
                    // The range stays within the n stored entries, so the default size 99 must not
                    // count; if it did, the sums would differ.
                    ASSERT_EQ(e.Somme(debut, fin, ligne, 99), EgSommeNaive(tailles, debut, fin, ligne)) << n << " " << debut;
                    const int64_t total = EgSommeNaive(tailles, debut, n, ligne);
                    // Adding 5 keeps the modulus above zero when every entry is hidden, and lets
                    // offsets from total to total + 4 ask for the answer -1.
                    const int64_t decalage = int64_t(alea() % uint64_t(total + 5));
                    ASSERT_EQ(e.IndexAuDecalage(debut, n, decalage, ligne, 99), EgIndexNaif(tailles, debut, decalage, ligne))
                        << n << " " << debut << " " << decalage;
                    ASSERT_EQ(e.SuivanteNonNulle(debut, fin, 0), EgSuivanteNonNulleNaive(tailles, debut, fin))
                        << n << " " << debut << " " << fin;
                    // Sums with a line of 1 and of 0 differ by one for each visible entry: sizes
                    // 5, 0, 7 give 14 - 12 = 2.
                    ASSERT_EQ(e.NombreNonNulles(debut, fin, 0), EgSommeNaive(tailles, debut, fin, 1) - EgSommeNaive(tailles, debut, fin, 0))
                        << n << " " << debut << " " << fin;
                }
                // Without changes the questions soon pay for the flat positions: the same
                // answers from them, hidden entries and offsets past the end included.
                for (int32_t essai = 0; essai < n / 16 + 8; ++essai)
                {
                    const int32_t debut = int32_t(alea() % uint32_t(n));
                    const int64_t total = EgSommeNaive(tailles, debut, n, ligne);
                    const int64_t decalage = int64_t(alea() % uint64_t(total + 5));
                    ASSERT_EQ(e.IndexAuDecalage(debut, n, decalage, ligne, 99), EgIndexNaif(tailles, debut, decalage, ligne))
                        << n << " " << debut << " " << decalage;
                }
            }
}

TEST(EtenduesGrille, EntreesNullesNePrennentAucunePlace)
{
    TEtenduesGrille e;
    e.Creer(6, 10);
    e.SetTaille(1, 0);
    e.SetTaille(2, 0);
    e.SetTaille(4, -5);   // negative: hidden, never overlapping
    EXPECT_EQ(e.Taille(4), 0);
    EXPECT_EQ(e.Somme(0, 6, 1, 10), 3 * 11);
    // Offsets 0..10 are row 0, 11..21 row 3 (1 and 2 hidden), 22..32 row 5.
    EXPECT_EQ(e.IndexAuDecalage(0, 6, 10, 1, 10), 0);
    EXPECT_EQ(e.IndexAuDecalage(0, 6, 11, 1, 10), 3);
    EXPECT_EQ(e.IndexAuDecalage(0, 6, 22, 1, 10), 5);
    EXPECT_EQ(e.IndexAuDecalage(0, 6, 33, 1, 10), -1);
    EXPECT_EQ(e.SuivanteNonNulle(1, 6, 10), 3);
    EXPECT_EQ(e.SuivanteNonNulle(4, 6, 10), 5);
    // The end is exclusive: entry 5 is found from 4 when the range ends at 6, but not when it ends
    // at 5.
    EXPECT_EQ(e.SuivanteNonNulle(4, 5, 10), -1);
    EXPECT_EQ(e.NombreNonNulles(0, 6, 10), 3);
    // Past the stored entries the default answers: three more of 10.
    EXPECT_EQ(e.Somme(0, 9, 1, 10), 6 * 11);
    // The stored rows fill offsets 0 to 32, so 33 lands in row 6, the first one that takes the
    // default.
    EXPECT_EQ(e.IndexAuDecalage(0, 9, 33, 1, 10), 6);

    TEtenduesGrille absent;   // every entry the default
    EXPECT_EQ(absent.Somme(2, 1000002, 1, 20), int64_t(1000000) * 21);
    // Each default entry takes 21, so offset 10503 is 500 whole entries and 3 more, counted from
    // entry 2.
    EXPECT_EQ(absent.IndexAuDecalage(2, 1000002, 21 * 500 + 3, 1, 20), 502);
    EXPECT_EQ(absent.IndexAuDecalage(0, 10, 0, 1, 0), -1);
}

TEST(EtenduesGrille, SommesSurSoixanteQuatreBits)
{
    TEtenduesGrille e;
    e.Creer(3000, 2000000);
    // 6,000,003,000, widened before the multiplication so that the product itself is made in 64
    // bits.
    const int64_t attendu = int64_t(3000) * 2000001;
    EXPECT_GT(attendu, int64_t(INT32_MAX));
    EXPECT_EQ(e.Somme(0, 3000, 1, 0), attendu);
    EXPECT_EQ(e.IndexAuDecalage(0, 3000, attendu - 1, 1, 0), 2999);
}

TEST(EtenduesGrille, DeplacerTailleDecaleLesAutres)
{
    TEtenduesGrille e;
    e.Creer(5, 0);
    for (int32_t i = 0; i < 5; ++i) e.SetTaille(i, 10 + i);
    // The size 10 ends at index 3 and the three after it slide down one place; the opposite move
    // restores the order.
    e.DeplacerTaille(0, 3);
    const int32_t apres[] = {11, 12, 13, 10, 14};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(e.Taille(i), apres[i]) << i;
    e.DeplacerTaille(3, 0);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(e.Taille(i), 10 + i) << i;
    EXPECT_EQ(e.Somme(0, 2, 0, 0), 21);
}

}   // namespace
