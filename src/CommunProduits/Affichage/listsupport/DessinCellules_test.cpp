#include "CommunProduits/Affichage/listsupport/DessinCellules.h"

#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/listsupport/DessinCellulesEssai_test.h"
#include "testing/ModeAffichage.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using E = TOkTDrawState;
using Etat = TListOkTDrawState;

TEST(DessinCellules, FondsDesCellulesSelonLEtat)
{
    struct Cas { const char* nom; Etat etat; uint32_t clair; uint32_t sombre; };
    const Cas cas[] = {
        {"alterne 1 et fixe : l'alterne l'emporte", {E::gdAlternate1, E::gdFixed}, 0xF8F8F8, 0x9C9C9C},
        {"alterne 2", {E::gdAlternate2}, 0xFFFFFF, 0x000000},
        {"fixe", {E::gdFixed}, 0xE2E2E2, 0x4B4B4B},
        {"ordinaire", {}, 0xFFFFFF, 0x000000},
        {"non éditable, alterne 1 et fixe", {E::gdNotEditable, E::gdAlternate1, E::gdFixed}, 0xE2E2E2, 0x4B4B4B},
        {"non éditable, alterne 2", {E::gdNotEditable, E::gdAlternate2}, 0xEDEDED, 0x6B6E77},
        {"non éditable", {E::gdNotEditable}, 0xEDEDED, 0x6B6E77},
    };
    for (bool sombre : {false, true}) {
        ModeAffichage mode(sombre);
        DcGrille g;
        g.FDessin.SetJeuCouleurs(g.FDessin.JeuCouleurs());
        for (const Cas& c : cas) {
            EXPECT_EQ(g.FDessin.CouleurFondCellule(c.etat), HtmlColor(sombre ? c.sombre : c.clair))
                << c.nom << (sombre ? " (sombre)" : " (clair)");
            // Selected, every state takes the selection colour the paint kept.
            EXPECT_EQ(g.FDessin.CouleurFondCellule(c.etat + Etat{E::gdSelected}), g.FDessin.CouleurSelectionPeinture())
                << c.nom;
        }
    }
}

// A colour seen through the list's 30/255 veil.
TColor SousVoile(TColor ACouleur, TColor AVoile)
{
    const TColor c = ColorToRGB(ACouleur), v = ColorToRGB(AVoile);
    const auto m = [](int A, int B) { return uint8_t(A + (B - A) * 30 / 255); };
    return RGB(m(GetRValue(c), GetRValue(v)), m(GetGValue(c), GetGValue(v)), m(GetBValue(c), GetBValue(v)));
}

TEST(DessinCellules, LesTitresSeLisentDansChaqueJeuEtChaqueMode)
{
    for (bool sombre : {false, true}) {
        ModeAffichage mode(sombre);
        DcGrille g;
        for (const TJeuxCouleurs& j : JeuxCouleursDisponibles()) {
            g.FDessin.SetJeuCouleurs(j);
            const TColor police = g.FDessin.GetCouleurPoliceTitre(), fond = g.FDessin.CouleurFondTitre();
            EXPECT_GE(RapportContraste(police, fond), 4.5) << j.Nom.toStdString() << (sombre ? " (sombre)" : " (clair)");
            // the light mode's title also reads under the highlighted column's veil (30/255 of the frame
            // colour) and the hovered title's (the selection grey)
            bool voilesLisibles = true;
            if (!sombre) {
                for (const TColor voile : {g.FDessin.GetCouleurCadre(), HtmlColor(0x6B6E77)}) {
                    EXPECT_GE(RapportContraste(SousVoile(police, voile), SousVoile(fond, voile)), 4.5)
                        << j.Nom.toStdString() << " " << std::hex << voile;
                    voilesLisibles = voilesLisibles
                        && RapportContraste(SousVoile(j.CouleurFoncee, voile), SousVoile(fond, voile)) >= 4.5;
                }
            }
            // a shade that reads, veiled too, is kept as it is
            const TColor prevue = sombre ? clWhite : j.CouleurFoncee;
            if (RapportContraste(prevue, fond) >= 4.5 && voilesLisibles) {
                EXPECT_EQ(police, prevue) << j.Nom.toStdString();
            }
        }
    }
    // "GRIS"'s dark shade (4.46 on the light ground) is darkened, not swapped for black
    DcGrille g;
    g.FDessin.SetJeuCouleurs(JeuxCouleursDisponibles().front());
    const TColor titre = ColorToRGB(g.FDessin.GetCouleurPoliceTitre());
    EXPECT_NE(titre, HtmlColor(0x737373));
    EXPECT_NE(titre, clBlack);
}

TEST(DessinCellules, MesuresAuZoomUnEtQuatreVingtSeizePoints)
{
    DcGrille g;
    EXPECT_EQ(g.FDessin.GetCellPadding(), 4);
    EXPECT_EQ(g.FDessin.GetPicturePadding(), 2);
    EXPECT_EQ(g.FDessin.GetTitlePicturePadding(), 3);
    struct Cas { int32_t hauteurLigne; int32_t coche; };
    for (const Cas& c : {Cas{30, 20}, Cas{18, 16}, Cas{22, 20}, Cas{10, 8}}) {
        g.FGrille.SetDefaultRowHeight(c.hauteurLigne);
        EXPECT_EQ(g.FDessin.GetTailleCoche(), c.coche) << c.hauteurLigne;
    }
    // An element box: the check side less twice the margin of its kind, below that margin.
    g.FGrille.SetDefaultRowHeight(30);
    EXPECT_EQ(g.FDessin.GetRectElement(Rect(10, 10, 60, 40), 1), Bounds(10, 13, 14, 14));
    EXPECT_EQ(g.FDessin.GetRectElement(Rect(10, 10, 60, 40), 0), Bounds(10, 11, 18, 18));
    // Zoomed, every measure grows with the ratio.
    g.FGrille.Zoomer(3);
    ASSERT_GT(g.FGrille.RatioZoom(), 1.0);
    EXPECT_EQ(g.FDessin.GetCellPadding(), int32_t(std::nearbyint(4 * g.FGrille.RatioZoom())));
}

TEST(DessinCellules, CouleursDesTotauxDesGroupesEtDesTextes)
{
    DcGrille g;
    TColor fond = clNone, police = clNone;
    g.FDessin.CouleursTotal({E::gdAlternate1}, TypeTotalStyle::tsDarkTotal, fond, police);
    EXPECT_EQ(fond, HtmlColor(0x4B4B4B));
    EXPECT_EQ(police, clWhite);
    g.FDessin.CouleursTotal({E::gdAlternate2}, TypeTotalStyle::tsLightTotal, fond, police);
    EXPECT_EQ(fond, HtmlColor(0xEDEDED));
    EXPECT_EQ(police, clBlack);
    g.FDessin.CouleursTotal({E::gdAlternate1, E::gdSelected}, TypeTotalStyle::tsDarkTotal, fond, police);
    EXPECT_EQ(fond, g.FDessin.CouleurSelectionPeinture());
    EXPECT_EQ(police, clHighlightText);

    // Group headers by the deepest level of the list.
    const TJeuxCouleurs& j = g.FDessin.JeuCouleurs();
    struct Cas { int32_t niveau, max; TColor attendu; };
    const Cas cas[] = {
        {1, 2, j.CouleurClaire}, {1, 0, j.CouleurClaire}, {1, 4, j.CouleurMoyen}, {3, 4, HtmlColor(0xD9DBDC)},
        {1, 6, j.CouleurFoncee}, {4, 7, HtmlColor(0xD9DBDC)}, {5, 7, HtmlColor(0xE2E2E2)},
        // The last level heads no group: a plain cell that cannot be edited.
        {3, 3, HtmlColor(0xEDEDED)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(g.FDessin.CouleurFondCumul({}, c.niveau, c.max), c.attendu) << c.niveau << "/" << c.max;
        EXPECT_EQ(g.FDessin.CouleurPoliceCumul({}, c.niveau, c.max), CouleurContrastee(c.attendu));
    }

    // Dark mode: a pure red text takes the dark mode's red; black follows the theme.
    {
        ModeAffichage sombre(true);
        EXPECT_EQ(g.FDessin.CouleurPoliceCellule({}, clRed), CouleurRouge(false));
        EXPECT_EQ(g.FDessin.CouleurPoliceCellule({E::gdSelected}, clRed), CouleurRouge(true));
        EXPECT_EQ(g.FDessin.CouleurPoliceCellule({}, clNone), clWhite);
        EXPECT_EQ(g.FDessin.CouleurPoliceCellule({E::gdSelected}, clBlack), clHighlightText);
        EXPECT_EQ(g.FDessin.CouleurPoliceCellule({E::gdSelected}, HtmlColor(0x123456)), HtmlColor(0x123456));
    }
    EXPECT_EQ(g.FDessin.CouleurPoliceCellule({}, clRed), clRed);
    EXPECT_EQ(g.FDessin.CouleurPoliceCellule({E::gdSelected}, clRed), clHighlightText);

    // Alternate rows from the first data row.
    g.FGrille.SetFixedRows(2);
    EXPECT_EQ(g.FDessin.AjouterEtatAlterne(2, {}), Etat{E::gdAlternate1});
    EXPECT_EQ(g.FDessin.AjouterEtatAlterne(5, {}), Etat{E::gdAlternate2});
}

TEST(DessinCellules, CouleurDeSelectionSelonLeFocus)
{
    DcGrille g;
    g.FFenetre.show();
    const TColor gris = HtmlColor(0x6B6E77);
    g.FAutre->setFocus();
    EXPECT_EQ(g.FDessin.GetCouleurSelection(), gris);
    g.FGrille.setFocus();
    EXPECT_EQ(g.FDessin.GetCouleurSelection(), clHighlight);
    g.FPanneau->setFocusPolicy(Qt::StrongFocus);
    g.FPanneau->setFocus();
    EXPECT_EQ(g.FDessin.GetCouleurSelection(), clHighlight);
    g.FAutre->setFocus();
    g.FGrille.SetEditionRectEnCours(true);
    EXPECT_EQ(g.FDessin.GetCouleurSelection(), clHighlight);
    g.FGrille.SetEditionRectEnCours(false);
    // The paint keeps the colour it found when it started.
    g.FGrille.setFocus();
    g.FDessin.DebutPeinture();
    g.FAutre->setFocus();
    EXPECT_EQ(g.FDessin.CouleurFondCellule({E::gdSelected}), clHighlight);
    EXPECT_EQ(g.FDessin.CouleurFondCumul({E::gdSelected}, 1, 2), gris);

    // A grid outside any form.
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe seule(&owner);
    TDessinCellules d(seule);
    EXPECT_EQ(d.GetCouleurSelection(), gris);
}

TEST(DessinCellules, EspionNeRetientQueLaProcedureExterieure)
{
    DcGrille g;
    TDessinCellules::SetEspionStructure(true);
    g.FDessin.DebutPeinture();
    g.FDessin.DebutCelluleEspion({1, 1});
    TRect r;
    // A fixed editable cell goes through DrawFixedCell and the input-field look.
    g.FDessin.DrawStdCell(r, Rect(0, 0, 80, 30), QStringLiteral("a"), {E::gdFixed}, TAlignment::taLeftJustify, {},
                          clNone, TBrushStyle::bsSolid, TVerticalAlignment::taAlignTop, -1);
    TypeResultatImageTexte ri;
    g.FDessin.DrawStdCoche(r, Rect(0, 30, 80, 60), TypeCocheSelec::csCocheVerteAvecCadre, false);
    EXPECT_EQ(g.FDessin.LabelsCellule(), (QStringList{QStringLiteral("DrawStdCell"), QStringLiteral("DrawStdCoche")}));
    g.FDessin.DebutCelluleEspion({2, 1});
    g.FDessin.DrawPicCumul(ri, Rect(0, 0, 80, 30), nullptr, TAlignment::taLeftJustify,
                           TVerticalAlignment::taVerticalCenter, {}, QStringLiteral("x"), 1, 2,
                           TAlignment::taLeftJustify);
    EXPECT_EQ(g.FDessin.LabelsCellule(), QStringList{QStringLiteral("DrawPicCumul")});
    EXPECT_EQ(g.FDessin.MaxLabelsCellule(), 2);
    EXPECT_EQ(g.FDessin.CelluleMaxLabels(), (TListCoord{1, 1}));
    TDessinCellules::SetEspionStructure(false);
    g.FDessin.DebutCelluleEspion({3, 1});
    g.FDessin.FillStdCell(Rect(0, 0, 5, 5), {});
    EXPECT_TRUE(g.FDessin.LabelsCellule().isEmpty());
}

TEST(DessinCellules, CaptureDesTextesEtSablier)
{
    DcGrille g;
    const TRect cellule = Rect(10, 20, 110, 50);
    TRect r;
    // Not capturing: nothing captured, the result is the cell, the procedure draws.
    EXPECT_FALSE(g.FDessin.CapturerTexte(cellule, r, 4, QStringLiteral("abc"), {}, clBlack, clWhite));
    EXPECT_EQ(r, cellule);
    {
        TCaptureCellules capture(g.FDessin, TModeExport::meCSV);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(g.FDessin.EstEnCapture());
        // A capture that measures nothing (width 0) leaves the result on the cell: an empty text, or
        // any text of a CSV export, which keeps texts without measuring them.
        g.FDessin.PreparerCelluleCapture(cellule);
        EXPECT_TRUE(g.FDessin.CapturerTexte(cellule, r, 4, QString(), {}, clBlack, clWhite));
        EXPECT_EQ(r, cellule);
        EXPECT_TRUE(g.FDessin.CapturerTexte(cellule, r, 4, QStringLiteral("abc"), {}, clBlack, clWhite));
        EXPECT_EQ(r, cellule);
        EXPECT_EQ(g.FDessin.GetTexteCapture(), QStringLiteral("abc"));
        // A drawing procedure only hands its text over: nothing reaches the picture.
        g.FDessin.PreparerCelluleCapture(cellule);
        g.FDessin.DrawTotalCell(r, cellule, QStringLiteral("Total"), {E::gdSelected}, TAlignment::taRightJustify,
                                TypeTotalStyle::tsDarkTotal, {}, clNone);
        EXPECT_EQ(g.FDessin.GetTexteCapture(), QStringLiteral("Total"));
        g.FDessin.AjouterHintDessin(QStringLiteral("bulle"), cellule, false);
        EXPECT_TRUE(g.FDessin.HintsDessin().isEmpty());
    }
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(g.FDessin.EstEnCapture());

    // A capture that raises still gives the cursor back.
    try {
        TCaptureCellules capture(g.FDessin, TModeExport::meCalcSize);
        EXPECT_TRUE(g.FDessin.EstEnCaptureTaille());
        // Measured: the text's own rectangle after the margin.
        g.FDessin.PreparerCelluleCapture(cellule);
        EXPECT_TRUE(g.FDessin.CapturerTexte(cellule, r, 4, QStringLiteral("abc"), {}, clBlack, clWhite));
        EXPECT_EQ(r, Bounds(14, 20, g.FCanvas.TextWidth(QStringLiteral("abc")), g.HauteurLigne()));
        EXPECT_EQ(g.FDessin.GetLargeurCapture(), 4 + r.Width());
        throw std::runtime_error("panne");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(g.FDessin.GetLargeurCapture(), 0);
    EXPECT_EQ(g.FDessin.GetTexteCapture(), QString());
}

} // namespace
