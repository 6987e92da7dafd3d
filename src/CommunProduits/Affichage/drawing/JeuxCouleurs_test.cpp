/*
 * Pins down the colour sets, theme colours and fonts of the drawing module by comparing them with
 * literal values. Most tests walk a table of cases and put the case's name or inputs in the
 * failure message, so one run reports several wrong rows. Theme colours depend on a global display
 * mode, so tests that need a given mode hold a ModeAffichage object while they call the accessors.
 * Set sizes are asserted before any indexing, because a shorter vector would be read out of
 * bounds.
 */
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include "testing/ModeAffichage.h"

#include <functional>
#include <gtest/gtest.h>

TEST(JeuxCouleurs, ThemeColoursLightAndDark)
{
    // Accessors with a bool parameter are wrapped in lambdas so that every row has the same
    // signature. The function is stored rather than its result, because the colour must be
    // computed after the mode is chosen.
    struct Cas { const char* nom; std::function<TColor()> f; TColor clair, sombre; };
    const Cas cas[] = {
        {"CouleurFond", CouleurFond, HtmlColor(0xF8F8F8), clBlack},
        {"CouleurFondSaisie(lecture seule)", [] { return CouleurFondSaisie(true); }, HtmlColor(0xEDEDED), HtmlColor(0x6B6E77)},
        {"CouleurFondSaisie", [] { return CouleurFondSaisie(false); }, clWhite, clBlack},
        {"CouleurTexte(actif)", [] { return CouleurTexte(true); }, clWindowText, clWhite},
        {"CouleurTexte(inactif)", [] { return CouleurTexte(false); }, HtmlColor(0x6B6E77), HtmlColor(0xCCCCCC)},
        {"CouleurTexteSecondaire", CouleurTexteSecondaire, HtmlColor(0x6B6E77), HtmlColor(0xF6F6F6)},
        {"CouleurBordure", CouleurBordure, HtmlColor(0xC5C5C5), clWhite},
        {"CouleurGrise", CouleurGrise, HtmlColor(0xE2E2E2), HtmlColor(0x4B4B4B)},
        {"CouleurFondPanneau", CouleurFondPanneau, clWhite, HtmlColor(0x6B6E77)},
        {"CouleurNoireOuBlanche", CouleurNoireOuBlanche, clBlack, clWhite},
        {"CouleurBlancheOuNoire", CouleurBlancheOuNoire, clWhite, clBlack},
        {"CouleurGlyphe(actif)", [] { return CouleurGlyphe(true); }, HtmlColor(0x4B4B4B), clWhite},
        {"CouleurGlyphe(inactif)", [] { return CouleurGlyphe(false); }, HtmlColor(0xC5C5C5), HtmlColor(0x6B6E77)},
        {"CouleurLien", CouleurLien, HtmlColor(0x1452D2), HtmlColor(0x5889EF)},
        {"CouleurGrisFixe", CouleurGrisFixe, HtmlColor(0xEFEFEF), HtmlColor(0xEFEFEF)},
        {"CouleurSelection", CouleurSelection, clHighlight, clHighlight},
        {"CouleurTexteSelection", CouleurTexteSelection, clHighlightText, clHighlightText},
        {"CouleurMenu", CouleurMenu, clMenu, clMenu},
        // Glyph colours, normal then pressed: dark mode always gives the second shade.
        {"CouleurRouge", [] { return CouleurRouge(false); }, HtmlColor(0xDC001E), HtmlColor(0xF58B91)},
        {"CouleurRouge(enfoncé)", [] { return CouleurRouge(true); }, HtmlColor(0xF58B91), HtmlColor(0xF58B91)},
        {"CouleurVerte", [] { return CouleurVerte(false); }, HtmlColor(0x008000), HtmlColor(0xC0DCC0)},
        {"CouleurBleue", [] { return CouleurBleue(false); }, HtmlColor(0x0000FF), HtmlColor(0x87CEFA)},
        {"CouleurBleueClaire", [] { return CouleurBleueClaire(false); }, HtmlColor(0x0E78D5), HtmlColor(0xADD8E6)},
        {"CouleurOrange(enfoncé)", [] { return CouleurOrange(true); }, HtmlColor(0xFF7F50), HtmlColor(0xFF7F50)},
        {"CouleurGlypheGrisee", [] { return CouleurGlypheGrisee(false); }, HtmlColor(0x6B6E77), HtmlColor(0xD9DBDC)},
    };
    // Each accessor is called twice, once per mode, which also shows that the colour is not kept
    // from the first call.
    for (const Cas& c : cas) {
        {
            // The inner block ends this object before the dark one is made, so the two modes never
            // overlap.
            ModeAffichage clair(false);
            EXPECT_EQ(c.f(), c.clair) << c.nom << " (clair)";
        }
        ModeAffichage sombre(true);
        EXPECT_EQ(c.f(), c.sombre) << c.nom << " (sombre)";
    }
}

// Bounds the light orange by contrast and hue instead of an exact value, so the shade may be
// retuned within these limits.
TEST(JeuxCouleurs, TheLightOrangeGlyphReadsOnTheWindowAndKeepsItsHue)
{
    {
        ModeAffichage clair(false);
        const TColor orange = CouleurOrange(false);
        // White is lighter than the grey, so a dark glyph contrasts more with it; the grey is the
        // tighter test for the minimum and the one used for the maximum of 3.3.
        for (const TColor fond : {clWhite, HtmlColor(0xF8F8F8)})
            EXPECT_GE(RapportContraste(orange, fond), 3.0) << std::hex << fond;
        // darkened just enough: not a brown
        EXPECT_LT(RapportContraste(orange, HtmlColor(0xF8F8F8)), 3.3);
        // The hue may drift by at most 3 from that of the plain orange #FFA500, so darkening must
        // not turn it towards red or yellow.
        EXPECT_NEAR(CouleurVersTSL(orange).Teinte, CouleurVersTSL(HtmlColor(0xFFA500)).Teinte, 3);
    }
    ModeAffichage sombre(true);
    // Dark mode gives the unpressed glyph the same shade as the pressed one.
    EXPECT_EQ(CouleurOrange(false), HtmlColor(0xFF7F50));
}

TEST(JeuxCouleurs, TheHighlightBehindMatchedLettersReadsUnderTheirColour)
{
    // The four rows cross both modes with both text colours. The expected highlight follows the
    // text alone: black gets #ADD8E6 and white gets #1F5F8B in either mode.
    struct Cas { bool sombre; TColor texte; uint32_t attendu; };
    const Cas cas[] = {
        {false, clBlack, 0xADD8E6},
        // a selected row's white letters in the light mode: the dark highlight (white on #ADD8E6 reads at 1.5)
        {false, clWhite, 0x1F5F8B},
        {true, clWhite, 0x1F5F8B},
        {true, clBlack, 0xADD8E6},
    };
    for (const Cas& c : cas) {
        ModeAffichage mode(c.sombre);
        const TColor fond = CouleurSurlignageSous(c.texte);
        EXPECT_EQ(fond, HtmlColor(c.attendu)) << c.sombre << " " << std::hex << c.texte;
        // Checked apart from the exact colour, so changing a highlight together with its expected
        // value still fails if the letters become hard to read.
        EXPECT_GE(RapportContraste(fond, c.texte), 4.5);
    }
}

TEST(JeuxCouleurs, ConstantSetsInOrder)
{
    // Order matters as well as content, since the rows below address sets by position; only a
    // sample of the 17 is compared.
    const TVWJeuxCouleursArr jeux = JeuxCouleursDisponibles();
    ASSERT_EQ(jeux.size(), 17u);
    struct Cas { size_t i; const char* nom; uint32_t claire, moyen, foncee, sombre; };
    const Cas cas[] = {
        {0, "GRIS", 0xC7C7C7, 0xB3B3B3, 0x737373, 0x555555},
        {1, "NEUTRE", 0xE2E2E2, 0xD9DBDC, 0x6B6E77, 0x4B4B4B},
        {2, "Framboise", 0xEDD5DB, 0xF8C2CD, 0xB9335F, 0x911C42},
        {6, "Mûre", 0xEAD7E3, 0xE4C1D8, 0x9D447F, 0x6B174E},
        {10, "Bleu océan", 0xDAE5F2, 0xAAE0F0, 0x0281A6, 0x045F79},
        {15, "Chocolat", 0xE2DCCD, 0xDECB95, 0x937A33, 0x7A6321},
        {16, "OKT", 0xD39F27, 0xB58E33, 0x7A5C0D, 0x7A5C0D},
    };
    for (const Cas& c : cas) {
        const TJeuxCouleurs& j = jeux[c.i];
        EXPECT_EQ(j.Nom, QString::fromUtf8(c.nom)) << c.i;
        EXPECT_EQ(j.CouleurClaire, HtmlColor(c.claire)) << c.nom;
        EXPECT_EQ(j.CouleurMoyen, HtmlColor(c.moyen)) << c.nom;
        EXPECT_EQ(j.CouleurFoncee, HtmlColor(c.foncee)) << c.nom;
        EXPECT_EQ(j.CouleurSombre, HtmlColor(c.sombre)) << c.nom;
    }
    // The first set is built separately from the list, so this equality keeps the two definitions
    // in step.
    EXPECT_EQ(PremierJeuCouleurs(), jeux.front());
    const TVWJeuxCouleursArr fenetre = SecondaryColourSets();
    ASSERT_EQ(fenetre.size(), 6u);
    EXPECT_EQ(fenetre[0].Nom, QStringLiteral("Bordeaux"));
    EXPECT_EQ(fenetre[4].CouleurMoyen, HtmlColor(0xFF9900));
    // The defaulted comparison covers the four shades and the name, so a renamed set fails too.
    EXPECT_EQ(fenetre[5], (TJeuxCouleurs{HtmlColor(0xEBDBFF), HtmlColor(0x935EC7), HtmlColor(0x4A1B7F), HtmlColor(0x37135D), "Violet"}));
    EXPECT_EQ(NuancesGris[0], HtmlColor(0xF8F8F8));
    // The last grey repeats the fourth (#E2E2E2), so the array does not darken right to its end.
    EXPECT_EQ(NuancesGris[9], HtmlColor(0xE2E2E2));
}

// The text form puts blue first: #7A5C0D is written $000D5C7A. Upper-case JCNEUTRE is the colour
// set, while JCNeutre marks one of the interface greys.
TEST(JeuxCouleurs, DescriptionCouleur)
{
    struct Cas { TColor c; const char* attendu; };
    const Cas cas[] = {
        {HtmlColor(0xE2E2E2), "$00E2E2E2 [JCNEUTRE] Claire"},   // sets are tried before greys
        {HtmlColor(0xB3B3B3), "$00B3B3B3 [JCGRIS] Moyen"},
        {HtmlColor(0x7A5C0D), "$000D5C7A [JCOKT] Fonce"},       // OKT's darkest repeats its dark shade
        {HtmlColor(0x911C42), "$00421C91 [JCFramboise] Sombre"},
        {HtmlColor(0xF8F8F8), "$00F8F8F8 [JCNeutre] Light"},
        {HtmlColor(0xC5C5C5), "$00C5C5C5 [JCNeutre] Moyen2"},
        {HtmlColor(0x123456), "$00563412 "},                    // nothing found: a trailing blank
        {clBlack, "clBlack "},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DescriptionCouleur(c.c), QString::fromUtf8(c.attendu));
}

TEST(JeuxCouleurs, CouleurCelluleSelonEtat)
{
    // Each colour is its position plus one, so the result tells directly which slot was chosen.
    const std::array<TColor, 8> couleurs = {1, 2, 3, 4, 5, 6, 7, 8};
    using S = TOkTDrawState;
    struct Cas { TListOkTDrawState etat; TColor attendu; };
    // Rows with several flags fix the priority: alternate 1 wins over alternate 2, which wins over
    // fixed. The selected flag has no slot, so a selected cell that cannot be edited gets the
    // fourth colour.
    const Cas cas[] = {
        {{S::gdNotEditable, S::gdAlternate1, S::gdFixed}, 1},
        {{S::gdNotEditable, S::gdAlternate2}, 2},
        {{S::gdNotEditable, S::gdFixed}, 3},
        {{S::gdNotEditable, S::gdSelected}, 4},
        {{S::gdAlternate1, S::gdAlternate2}, 5},
        {{S::gdAlternate2, S::gdFixed}, 6},
        {{S::gdFixed}, 7},
        {{}, 8},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouleurCelluleSelonEtat(c.etat, couleurs), c.attendu) << "state bits " << int(c.etat.Octets()[0]);
}

TEST(JeuxCouleurs, Polices)
{
    // Dark mode stays on for the whole test, so theme text (white) can be told from a plain
    // clWindowText.
    ModeAffichage sombre(true);
    TFont f;
    f.Name = "Courier New";
    InitPoliceStandard(&f);
    EXPECT_EQ(f.Name, QStringLiteral("Arial"));
    EXPECT_EQ(f.Size(), 8);
    // Size 8 at 96 dots per inch is 8 × 96 / 72 = 10.67 pixels, rounded to 11; a negative height
    // measures the characters without the internal leading.
    EXPECT_EQ(f.Height, -11);
    EXPECT_EQ(f.Color, clWhite);
    EXPECT_TRUE(f.Style.EstVide());
    EXPECT_EQ(f.Charset, DEFAULT_CHARSET);

    InitPoliceGras(&f, clWindowText);
    EXPECT_TRUE(f.Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(f.Color, clWhite) << "window text becomes the theme's text colour";
    // Only clWindowText is translated; an explicit colour such as red is kept.
    InitPoliceGras(&f, clRed);
    EXPECT_EQ(f.Color, clRed);

    // The font is still bold and red here, so this shows that both are reset. The colour stays
    // clWindowText even in dark mode, unlike the standard font.
    InitPolice9(&f);
    EXPECT_EQ(f.Size(), 9);
    EXPECT_EQ(f.Color, clWindowText);
    EXPECT_TRUE(f.Style.EstVide());

    InitPoliceTailleCourante(&f);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(GetNiveauTaillePolice(), 0);
    // Levels 0 to 3 map to sizes 8 to 11; the current level is 0, which agrees with the size 8
    // found just above.
    const int32_t tailles[] = {8, 9, 10, 11};
    for (uint8_t n = 0; n < 4; ++n)
        EXPECT_EQ(GetTaillePoliceNiveau(n), tailles[n]);

    InitPoliceStandard(nullptr);   // nothing to do, no crash
}
