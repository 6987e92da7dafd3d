// Proportional widening of columns: shares, caps served first, hidden columns left out, and
// the refusals of coefficients and spare widths that would divide by zero or narrow.
#include "CommunProduits/Affichage/listsupport/ElargissementColonne.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// Builds a grid of four columns of known width, from which a test reads what each one gained.
// Members are destroyed in reverse order, so the grid goes before the host and the owner it holds
// pointers to.
struct TGrilleElargie
{
    QWidget FHote;
    TProprietaireGrilleListeParDefaut FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};

    // Columns A, B, C of 50 pixels shown, H of 50 pixels hidden.
    TGrilleElargie()
    {
        FGrille.resize(1000, 300);
        for (const QString& n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("H")}) {
            auto* c = new TColonneEssai(n, 50, QString());
            c->Autorisee = true;
            FGrille.AjouterColonne(c);
        }
        FGrille.SetColonneAffichee(QStringLiteral("H"), false);
        // Gain subtracts a fixed 50, so every width is set to that base explicitly, the hidden
        // column's included.
        for (const QString& n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("H")})
            FGrille.SetLargeurColonne(n, 50);
    }
    int32_t Gain(const QString& ANom) { return FGrille.GetLargeurColonne(ANom) - 50; }
};

struct TDeclaration
{
    const char* Nom;
    int32_t Coeff;
    int32_t Maximum;
};

// GainsABC must hold three values, since the test reads indexes 0 to 2 directly. H needs no
// expected value: it must gain nothing in any case.
struct TCasElargissement
{
    const char* Cas;
    std::vector<TDeclaration> Declarations;
    int32_t Espace;
    std::vector<int32_t> GainsABC;   // gains of A, B, C
    int32_t Resultat;
};

// In the case where both are capped at 20, A has ratio 10 and B ratio 20, so A goes first. Its
// share of 66 is cut to 20, then B is offered the remaining 80 and takes 20, so 60 pixels stay
// undistributed and the result is 40.
TEST(ElargissementColonne, PartsPlafondsEtColonnesCachees)
{
    // Qt widgets need an application object; without one the test stops here instead of aborting
    // while the fixture is built.
    ASSERT_TRUE(qApp);
    const std::vector<TCasElargissement> cas = {
        {"1 et 3", {{"A", 1, 0}, {"B", 3, 0}}, 100, {25, 75, 0}, 100},
        {"le premier plafonné à 10", {{"A", 1, 10}, {"B", 1, 0}}, 100, {10, 90, 0}, 100},
        {"les deux plafonnés à 20", {{"A", 2, 20}, {"B", 1, 20}}, 100, {20, 20, 0}, 40},
        // The capped one declared last is served first all the same.
        {"plafond déclaré en dernier", {{"B", 1, 0}, {"A", 1, 10}}, 100, {10, 90, 0}, 100},
        {"trois parts égales", {{"A", 1, 0}, {"B", 1, 0}, {"C", 1, 0}}, 100, {33, 33, 34}, 100},
        {"colonne cachée sans part", {{"A", 1, 0}, {"H", 5, 0}, {"B", 1, 0}}, 100, {50, 50, 0}, 100},
        {"seule une colonne cachée", {{"H", 1, 0}}, 100, {0, 0, 0}, 0},
        {"coefficient nul ignoré", {{"A", 0, 0}, {"B", 1, 0}}, 100, {0, 100, 0}, 100},
        {"négatif refusé", {{"A", 1, 0}, {"B", -1, 0}, {"C", 1, 0}}, 100, {50, 0, 50}, 100},
        {"espace négatif", {{"A", 1, 0}, {"B", 1, 0}}, -50, {0, 0, 0}, 0},
        {"espace nul", {{"A", 1, 0}}, 0, {0, 0, 0}, 0},
        // R × Coeff exceeds 32 bits.
        {"grand produit", {{"A", 1000000, 0}, {"B", 1000000, 0}}, 3000000, {1500000, 1500000, 0}, 3000000},
        {"même nom deux fois", {{"A", 1, 0}, {"A", 1, 0}}, 100, {100, 0, 0}, 100},
    };
    // Elargir changes the widths and may reorder the table, so every case starts from a new grid
    // and a new table.
    for (const TCasElargissement& c : cas) {
        TGrilleElargie g;
        TTableElargissementsColonnes t;
        for (const TDeclaration& d : c.Declarations)
            t.DefinirElargissement(QString::fromUtf8(d.Nom), d.Coeff, d.Maximum);
        // EXPECT lets the other cases run after a failure, and the case name in the message tells
        // which one failed.
        EXPECT_EQ(t.Elargir(&g.FGrille, c.Espace), c.Resultat) << c.Cas;
        EXPECT_EQ(g.Gain(QStringLiteral("A")), c.GainsABC[0]) << c.Cas;
        EXPECT_EQ(g.Gain(QStringLiteral("B")), c.GainsABC[1]) << c.Cas;
        EXPECT_EQ(g.Gain(QStringLiteral("C")), c.GainsABC[2]) << c.Cas;
        EXPECT_EQ(g.Gain(QStringLiteral("H")), 0) << c.Cas;
    }
}

// A table with no declaration, whether new or cleared, must give out nothing and leave the widths
// alone.
TEST(ElargissementColonne, TableVideEtRemiseAZero)
{
    TGrilleElargie g;
    TTableElargissementsColonnes t;
    EXPECT_EQ(t.Elargir(&g.FGrille, 100), 0);
    // Seven declarations go past the first step of five, so storage has to grow a second time. The
    // repeated name is not merged: it counts seven times.
    for (int32_t i = 0; i < 7; ++i) t.DefinirElargissement(QStringLiteral("A"), 1, 0);
    EXPECT_EQ(t.Count(), 7);
    // The vector may be longer than Count(), here 10 for 7, so only a lower bound is checked.
    EXPECT_GE(t.Colonnes().size(), 7u);
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Elargir(&g.FGrille, 100), 0);
    EXPECT_EQ(g.Gain(QStringLiteral("A")), 0);
}

} // namespace
