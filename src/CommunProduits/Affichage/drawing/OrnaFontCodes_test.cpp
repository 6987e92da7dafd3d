/*
 * Pins the glyph and overlay tables to literal values, then checks the rules that choose an
 * overlay's colour. Codes, backgrounds and counts are written out by hand, so an entry added to or
 * removed from the tables has to be matched here. The tests draw nothing: the recording canvas
 * supplies the font colour that fcBaseColor resolves to. Overlays serve as indices into
 * CodesSuperposition, so the enumeration and that table must keep the same order.
 */
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "testing/ModeAffichage.h"

#include <QSet>
#include <algorithm>
#include <set>
#include <gtest/gtest.h>

using S = TypeOrnaFontSuperposition;
using C = TypeOrnaFontColor;
using E = TypeOrnaFontState;
using FD = TypeFondSuperposition;

TEST(OrnaFontCodes, TableOfNamedGlyphs)
{
    const TListeGlyphesOrnaFont liste = ListeGlyphesOrnaFont();
    ASSERT_EQ(liste.size(), 559u);
    QSet<TypeCodeChar> codes;
    int32_t suites = 0;
    for (size_t i = 0; i < liste.size(); ++i) {
        const TGlypheNomme& g = liste[i];
        EXPECT_TRUE(g.Nom.startsWith(QStringLiteral("C_icon_"))) << g.Nom.toStdString();
        EXPECT_GE(g.Code, 0xE900);
        EXPECT_LE(g.Code, 0xF2D4);
        codes.insert(g.Code);
        // Counts runs of consecutive codes: 0xE901 after 0xE900 stays in the same run, while the
        // first entry, or a code that skips a value, starts a new one. The total can reveal a
        // shifted code that still leaves the list in ascending order.
        if (i == 0 || g.Code != liste[i - 1].Code + 1)
            ++suites;
        if (i > 0) {
            EXPECT_GT(g.Code, liste[i - 1].Code);
        }
    }
    EXPECT_EQ(codes.size(), 559);
    EXPECT_EQ(suites, 88);
    struct Cas { const char* nom; TypeCodeChar code; };
    const Cas cas[] = {
        {"C_icon_observation_attention_parents", 0xE900}, {"C_icon_encouragement", 0xE901},
        {"C_icon_Defaut_de_carnet", 0xE93C}, {"C_icon_fermeture_widget", 0xE98A}, {"C_icon_qr_code_tournant", 0xEA4C},
        {"C_icon_glass", 0xF000}, {"C_icon_zoom_out", 0xF010}, {"C_icon_bug", 0xF188}, {"C_icon_f0fe", 0xF0FE},
        {"C_icon_uniF1C1", 0xF1C1}, {"C_icon_uniF2D4", 0xF2D4},
    };
    for (const Cas& k : cas) {
        const auto it = std::find_if(liste.begin(), liste.end(), [&](const TGlypheNomme& g) { return g.Nom == k.nom; });
        // Must stop on an unknown name, because the next check dereferences the iterator.
        ASSERT_NE(it, liste.end()) << k.nom;
        EXPECT_EQ(it->Code, k.code) << k.nom;
    }
    static_assert(C_icon_bug == 0xF188 && C_icon_uniF2D4 == 0xF2D4 && C_icon_Defaut_de_carnet == 0xE93C);
}

// The glyph, background and imposed colour of every overlay, in the order of the enumeration.
TEST(OrnaFontCodes, OverlayTable)
{
    const TypeCodeChar codes[56] = {
        0, 0xE98A, 0xF00C, 0xF00C, 0xF00D, 0xF023, 0xF09C, 0xF069, 0xF128, 0xF12A, 0xF06A, 0xE99C, 0xF1FA, 0xE974,
        0xF007, 0xE9B8, 0xE9AC, 0xE9C2, 0xE9B7, 0xF067, 0xE9ED, 0xF005, 0xF01E, 0xF021, 0xF07D, 0xF07E, 0xF060,
        0xF061, 0xF062, 0xF063, 0xE9F8, 0xE916, 0xF017, 0xF013, 0xE935, 0xE928, 0xF112, 0xF040, 0xF002, 0xE927,
        0xE975, 0xEA14, 0xEA0F, 0xF03A, 0xF0A2, 0xEA08, 0xF0FA, 0xE945, 0xEA17, 0xE9D0, 0xF0A1, 0xF1E3, 0xEA1F,
        0xE96C, 0xE9AA, 0xE970,
    };
    // Positions in the overlay table; the two sets share no index, and the 40 entries in neither
    // must have the ellipse.
    const std::set<int> rectangles = {8, 9, 11, 31, 35, 37, 41, 43, 46, 48, 49};
    const std::set<int> halos = {0, 1, 2, 3, 40};
    for (int i = 0; i < 56; ++i) {
        EXPECT_EQ(CodesSuperposition[size_t(i)].Code, codes[i]) << i;
        const FD attendu = rectangles.count(i) ? FD::fdsRectangle : halos.count(i) ? FD::fdsHalo : FD::fdsEllipse;
        EXPECT_EQ(CodesSuperposition[size_t(i)].Fond, attendu) << i;
    }
    EXPECT_EQ(CouleurSuperpositionImposee(S::fsCheckNone), C::fcRed);
    EXPECT_EQ(CouleurSuperpositionImposee(S::fsCheckPartial), C::fcGrayed);
    EXPECT_EQ(CouleurSuperpositionImposee(S::fsCheckAll), C::fcGreen);
    EXPECT_EQ(CouleurSuperpositionImposee(S::fsDelete), C::fcRed);
    EXPECT_EQ(CouleurSuperpositionImposee(S::fsVS), C::fcRed);
    // The checks above name five imposed colours; the same total over the whole table shows that
    // no other entry has one.
    int imposees = 0;
    for (const TCodeSuperposition& l : CodesSuperposition)
        imposees += l.CouleurImposee != C::fcNone;
    EXPECT_EQ(imposees, 5);
    // An overlay out of range (read from outside) is no overlay.
    TRecordingCanvas c;
    const TProprietesSuperposition hors = ProprietesSuperposition(c, S(200), C::fcNone, E::efsNormal);
    EXPECT_EQ(hors.Code, 0);
    EXPECT_EQ(hors.Fond, FD::fdsHalo);
    // The table's last index is 55, so 56 tests the very edge of the range.
    EXPECT_EQ(CouleurSuperpositionImposee(S(56)), C::fcNone);
}

TEST(OrnaFontCodes, OverlayColours)
{
    TRecordingCanvas c;
    c.Font.Color = HtmlColor(0x123456);
    for (bool sombre : {false, true}) {
        const ModeAffichage mode(sombre);
        struct Cas { S sup; C couleur; E etat; TColor attendu; };
        // Built after the mode is set, because the expected colours come from functions whose
        // answer can depend on it. The rows show the precedence: an imposed colour beats the one
        // asked for (fsCheckAll stays green though blue is asked), and the one asked for beats the
        // default red of fsLock. With none of these, fsMail takes the glyph colour, or the
        // white-or-black one in the efsDown state.
        const Cas cas[] = {
            {S::fsCheckAll, C::fcBlue, E::efsNormal, CouleurVerte(false)},   // imposed wins
            {S::fsCheckNone, C::fcNone, E::efsDown, CouleurRouge(true)},
            {S::fsLock, C::fcNone, E::efsNormal, CouleurRouge(false)},       // red by default
            {S::fsPastille, C::fcNone, E::efsNormal, CouleurRouge(false)},
            {S::fsLock, C::fcBlue, E::efsNormal, CouleurBleue(false)},
            {S::fsMail, C::fcNone, E::efsNormal, CouleurGlyphe(true)},
            {S::fsMail, C::fcNone, E::efsDown, CouleurBlancheOuNoire()},
            {S::fsMail, C::fcOrange, E::efsDisabled, CouleurGlyphe(false)},
            {S::fsMail, C::fcLightBlue, E::efsDown, CouleurBleueClaire(true)},
            {S::fsMail, C::fcGrayed, E::efsNormal, CouleurGlypheGrisee(false)},
            {S::fsMail, C::fcBaseColor, E::efsNormal, HtmlColor(0x123456)},
            {S::fsMail, C::fcBaseColor, E::efsDown, HtmlColor(0x123456)},
            {S::fsMail, C::fcBaseColor, E::efsDisabled, CouleurGlyphe(false)},
        };
        for (const Cas& k : cas) {
            const TProprietesSuperposition p = ProprietesSuperposition(c, k.sup, k.couleur, k.etat);
            EXPECT_EQ(p.Couleur, k.attendu) << int(k.sup) << " " << int(k.couleur) << " " << sombre;
            EXPECT_EQ(p.Code, CodesSuperposition[size_t(k.sup)].Code);
        }
        // The rows above compare with the colour functions themselves; this ties the glyph colour
        // to literal values in both modes.
        EXPECT_EQ(ProprietesSuperposition(c, S::fsMail, C::fcNone, E::efsNormal).Couleur, sombre ? clWhite : HtmlColor(0x4B4B4B));
    }
}

TEST(OrnaFontCodes, HasAnOverlay)
{
    struct Cas { S sup; C couleur; bool attendu; };
    // An overlay code alone is not enough: fsMail without a colour counts as none, while a colour
    // asked for counts even with fsNone.
    const Cas cas[] = {
        {S::fsNone, C::fcNone, false}, {S::fsMail, C::fcNone, false}, {S::fsMail, C::fcBlue, true},
        {S::fsCheckAll, C::fcNone, true}, {S::fsLock, C::fcNone, true}, {S::fsPastille, C::fcNone, true},
        {S::fsNone, C::fcRed, true},
    };
    for (const Cas& k : cas) {
        TypeInfoChar i = TypeInfoChar::CreateFull(C_icon_bug, k.sup, TVerticalAlignment::taAlignTop, k.couleur, E::efsNormal);
        EXPECT_EQ(i.AUneSuperposition(), k.attendu) << int(k.sup);
    }
}
