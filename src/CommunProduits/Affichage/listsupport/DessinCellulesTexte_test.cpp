/*
 * Draws cells on a recording canvas and checks the fills, texts and lines that it noted, in order
 * and with their rectangles, colours and clips. Most cases go through a small helper around
 * DrawStdCell; the others call the group, total, fixed and deactivated cells, or the text routine
 * itself. Expected places are worked out from the measured line height and text widths, while the
 * cell padding of 4 is written into the numbers. Tests that draw several times empty the canvas in
 * between, since the counts cover everything recorded since then.
 */
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DessinCellulesEssai_test.h"
#include "testing/ModeAffichage.h"

#include <gtest/gtest.h>

namespace {

using E = TOkTDrawState;
using G = TRecordedPrimitive::Genre;
using TA = TAlignment;
using TV = TVerticalAlignment;

// Paints a solid ground, so the first recorded fill is the cell itself. The brush, the automatic
// font colour and the plain style are fixed; a test that needs others calls the drawing class
// directly.
void DctStd(DcGrille& g, TRect& r, const TRect& cellule, const QString& texte, TA h = TA::taLeftJustify,
            TV v = TV::taAlignTop, int32_t marge = -1, TListOkTDrawState etat = {})
{
    g.FDessin.DrawStdCell(r, cellule, texte, etat, h, {}, clNone, TBrushStyle::bsSolid, v, marge);
}

TEST(DessinCellulesTexte, TexteBlancEtCelluleBasse)
{
    DcGrille g;
    // Starts as a real rectangle, so that an empty one afterwards proves that the drawing reset
    // it.
    TRect r = Rect(1, 1, 2, 2);
    DctStd(g, r, Rect(0, 0, 100, 30), QStringLiteral("   \t "));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(g.Textes().empty());
    ASSERT_EQ(g.Remplissages().size(), 1u);   // the background is still painted
    EXPECT_EQ(g.Remplissages()[0].Rect, Rect(0, 0, 100, 30));

    // A cell lower than one line and two vertical margins centres its text whatever was asked.
    const int32_t h = g.HauteurLigne();
    const TRect basse = Rect(0, 100, 100, 100 + h + 2);   // margins of 2 would need h + 4
    // All three alignments must give the same top: the cell is two pixels higher than the line, so
    // the text stands one pixel below the cell's top, at 101.
    for (TV v : {TV::taAlignTop, TV::taAlignBottom, TV::taVerticalCenter}) {
        g.FCanvas.Vider();
        DctStd(g, r, basse, QStringLiteral("Texte"), TA::taLeftJustify, v);
        ASSERT_EQ(g.Textes().size(), 1u);
        EXPECT_EQ(g.Textes()[0].Rect.Top, basse.Top + (basse.Height() - h) / 2) << int(v);
    }
    // High enough: top alignment keeps the top margin.
    g.FCanvas.Vider();
    // Exactly one line and two margins of 2, the lowest cell that keeps its margins. The text
    // starts at 200 + 2.
    DctStd(g, r, Rect(0, 200, 100, 200 + h + 4), QStringLiteral("Texte"));
    ASSERT_EQ(g.Textes().size(), 1u);
    EXPECT_EQ(g.Textes()[0].Rect.Top, 202);
}

TEST(DessinCellulesTexte, LignesEntieresSeulement)
{
    DcGrille g;
    const int32_t h = g.HauteurLigne();
    // Three and a half lines inside the two margins.
    const TRect cellule = Rect(0, 0, 60, 4 + h * 7 / 2);
    QString long_;
    // Twenty words cannot fit in three lines of this narrow cell, so the height is bound to be
    // cut.
    for (int i = 0; i < 20; ++i) long_ += QStringLiteral("mot%1 ").arg(i);
    TRect r;
    DctStd(g, r, cellule, long_);
    const auto lignes = g.Textes();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(r.Height(), 3 * h);
    for (const auto& l : lignes) {
        ASSERT_TRUE(l.Clip.has_value());
        // No line may pass the bottom of its clip, which would show as a sliced line.
        EXPECT_LE(l.Rect.Bottom, l.Clip->Bottom);
    }
}

TEST(DessinCellulesTexte, MargesHorizontales)
{
    DcGrille g;
    const TRect cellule = Rect(100, 0, 300, 30);
    const QString t = QStringLiteral("abc");
    const int32_t lt = g.FCanvas.TextWidth(t);
    // With direct set, the margin goes straight to DessinerTexteCellule. That is the only way to
    // give it -1, which DrawStdCell replaces by the cell padding.
    struct Cas { const char* nom; TA h; int32_t marge; bool direct; int32_t gauche; };
    // The cell runs from 100 to 300, so the padding of 4 leaves 104 to 296, a width of 192. The
    // margin of 10 moves left-aligned text only; -1 given directly removes the padding too, hence
    // 300 - lt and 100.
    const Cas cas[] = {
        {"gauche, marge 0", TA::taLeftJustify, 0, false, 100},
        {"gauche, marge 10", TA::taLeftJustify, 10, false, 110},
        {"gauche, marge -1 : la marge de cellule", TA::taLeftJustify, -1, false, 104},
        {"droite, marge 0", TA::taRightJustify, 0, false, 296 - lt},
        {"droite, marge 10", TA::taRightJustify, 10, false, 296 - lt},
        {"centre, marge 0", TA::taCenter, 0, false, 104 + (192 - lt) / 2},
        {"droite, -1 donné au tracé du texte", TA::taRightJustify, -1, true, 300 - lt},
        {"gauche, -1 donné au tracé du texte", TA::taLeftJustify, -1, true, 100},
    };
    for (const Cas& c : cas) {
        g.FCanvas.Vider();
        TRect r;
        if (c.direct)
            g.FDessin.DessinerTexteCellule(r, cellule, t, {}, -1, c.h, TV::taVerticalCenter, {}, 2);
        else
            DctStd(g, r, cellule, t, c.h, TV::taVerticalCenter, c.marge);
        ASSERT_EQ(g.Textes().size(), 1u) << c.nom;
        EXPECT_EQ(g.Textes()[0].Rect.Left, c.gauche) << c.nom;
        // The returned rectangle must start where the text does, not at the edge of the cell.
        EXPECT_EQ(r.Left, c.gauche) << c.nom;
    }
    // Left-aligned text stops one cell padding before the right edge.
    g.FCanvas.Vider();
    TRect r;
    DctStd(g, r, Rect(0, 0, 40, 20), QStringLiteral("un texte bien trop long pour la cellule"), TA::taLeftJustify,
           TV::taVerticalCenter, 0);
    ASSERT_EQ(g.Textes().size(), 1u);
    // 40 less the padding of 4. The left margin of 0 does not change the right side.
    EXPECT_EQ(g.Textes()[0].Clip->Right, 36);
}

TEST(DessinCellulesTexte, MotsDeLaRechercheRapide)
{
    DcGrille g;
    // The accent and the capitals are on the word's side here and the small letters in the cell,
    // so the match depends on folding both.
    g.FDessin.SetMotsRecherche({QStringLiteral("ÉCOLE")});
    const TRect cellule = Rect(0, 0, 200, 20);
    TRect r;
    DctStd(g, r, cellule, QStringLiteral("école"), TA::taLeftJustify, TV::taVerticalCenter);
    // Every character on light blue, the text written once over the boxes.
    const auto textes = g.Du(G::TextRect);
    ASSERT_EQ(textes.size(), 1u);
    // The cell's own spelling is written; the folded form serves the search only.
    EXPECT_EQ(textes[0].Texte, QStringLiteral("école"));
    EXPECT_EQ(textes[0].Brush.Style, TBrushStyle::bsClear);
    // Highlighted text is recorded as a TextRect, which Textes() does not return, so an empty list
    // shows that it was not written a second time.
    EXPECT_TRUE(g.Textes().empty());
    const auto fonds = g.Remplissages();
    ASSERT_EQ(fonds.size(), 1u + 5u);   // the cell, then one box per character
    for (size_t i = 1; i < fonds.size(); ++i) EXPECT_EQ(fonds[i].Brush.Color, HtmlColor(0xADD8E6)) << i;
    // The boxes begin at the text, one padding inside the cell, not at the cell's edge.
    EXPECT_EQ(fonds[1].Rect.Left, cellule.Left + 4);
    // The end is the sum of single character widths, because the boxes are laid out one character
    // at a time.
    EXPECT_EQ(fonds.back().Rect.Right, cellule.Left + 4 + g.FCanvas.TextWidth(QStringLiteral("é")) +
                                           g.FCanvas.TextWidth(QStringLiteral("c")) * 1 +
                                           g.FCanvas.TextWidth(QStringLiteral("o")) +
                                           g.FCanvas.TextWidth(QStringLiteral("l")) +
                                           g.FCanvas.TextWidth(QStringLiteral("e")));

    // Only the matching part: "co" in "Décor".
    g.FCanvas.Vider();
    g.FDessin.SetMotsRecherche({QStringLiteral("CO")});
    DctStd(g, r, cellule, QStringLiteral("Décor"), TA::taLeftJustify, TV::taVerticalCenter);
    const auto boites = g.Remplissages();
    ASSERT_EQ(boites.size(), 6u);
    const TColor bleu = HtmlColor(0xADD8E6);
    // D, é, c, o, r: characters 2 and 3 match. The boxes are read one further on, since fill 0 is
    // the cell's ground.
    const bool attendu[] = {false, false, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boites[size_t(i) + 1].Brush.Color == bleu, attendu[i]) << i;

    // A printing canvas turns the highlighting off.
    g.FCanvas.Vider();
    TRecordingCanvas impression;
    g.FDessin.SetCanvasPeinture(&impression);
    DctStd(g, r, cellule, QStringLiteral("Décor"), TA::taLeftJustify, TV::taVerticalCenter);
    // Highlighted text would be a TextRect; the single TextOut shows that the ordinary route wrote
    // the text.
    EXPECT_TRUE(impression.DuGenre(G::TextRect).empty());
    EXPECT_EQ(impression.DuGenre(G::TextOut).size(), 1u);
}

TEST(DessinCellulesTexte, TexteSurligneSurDeuxLignesParLeDocumentHTML)
{
    DcGrille g;
    g.FDessin.SetMotsRecherche({QStringLiteral("zèbre")});
    const int32_t h = g.HauteurLigne();
    // Two lines, the two margins and 2 pixels to spare: enough height for several lines, while the
    // width is too small for the whole text on one. Both are needed for the document to be used.
    const TRect cellule = Rect(0, 0, 90, 4 + 2 * h + 2);
    TRect r;
    DctStd(g, r, cellule, QStringLiteral("Le zebre & l'âne <b> partent"), TA::taCenter);
    THtmlDocument* doc = g.FDessin.DocumentHTML();
    ASSERT_NE(doc, nullptr);
    // The text goes in with its accents untouched and its markup characters escaped. The centring
    // of the cell becomes the style of the div.
    EXPECT_EQ(doc->HTMLString(), QStringLiteral("<div style=\"text-align: center;\">Le zebre &amp; l'âne &lt;b&gt; "
                                                 "partent</div>"));
    EXPECT_TRUE(doc->WordsSelected());
    EXPECT_EQ(doc->LineSpacing(), THtmlDocument::TypeLineSpacing::lsMemo);
    QString dessine;
    // The document writes the text in pieces, so they are joined before looking for words.
    for (const auto& t : g.Textes()) dessine += t.Texte;
    EXPECT_TRUE(dessine.contains(QStringLiteral("zebre"))) << dessine.toStdString();
    // The text's own markup characters show as they are.
    EXPECT_TRUE(dessine.contains(QStringLiteral("<b>")));
    // The <b> belongs to the text, so it must not turn the letters bold.
    for (const auto& t : g.Textes()) EXPECT_FALSE(t.Font.Style.Contient(TFontStyle::fsBold));
    // Taller than one line, so the text did wrap.
    EXPECT_GT(r.Height(), h);

    // The document takes the cell's font style (a bold title stays bold over two lines).
    g.FCanvas.Vider();
    // Calls the text routine directly because the helper has no parameter for the style.
    g.FDessin.DessinerTexteCellule(r, cellule, QStringLiteral("Le zèbre et l'âne partent ensemble"), {}, 0,
                                   TA::taLeftJustify, TV::taAlignTop, {TFontStyle::fsBold}, 0);
    EXPECT_TRUE(doc->FontStyles().Contient(TFontStyle::fsBold));
    ASSERT_FALSE(g.Textes().empty());
    for (const auto& t : g.Textes()) EXPECT_TRUE(t.Font.Style.Contient(TFontStyle::fsBold)) << t.Texte.toStdString();
}

TEST(DessinCellulesTexte, UnTexteSurligneSurDeuxLignesSeLitSurLaSelection)
{
    // A selected cell keeps its ground under the document that marks the words: its letters read
    // there, as a one-line text's do.
    for (const bool sombre : {false, true}) {
        // Set before the grid is made, so that its colours are those of the mode under test.
        const ModeAffichage mode(sombre);
        DcGrille g;
        g.FDessin.DebutPeinture();
        g.FDessin.SetMotsRecherche({QStringLiteral("ECOLE")});
        const int32_t h = g.HauteurLigne();
        const TRect cellule = Rect(0, 0, 120, 4 + 2 * h + 2);
        TRect r;
        for (const bool selection : {false, true}) {
            g.FCanvas.Vider();
            const TListOkTDrawState etat = selection ? TListOkTDrawState{E::gdSelected} : TListOkTDrawState{};
            DctStd(g, r, cellule, QStringLiteral("Collège et école du quartier nord"), TA::taLeftJustify,
                   TV::taAlignTop, -1, etat);
            // the letters around the marks (a mark takes the platform's highlight pair) on the cell's ground
            const TColor fond = g.FDessin.CouleurFondCellule(etat);
            int32_t n = 0;
            for (const auto& t : g.Textes()) {
                // Blank pieces have no letters to read, and the marked word lies on the highlight,
                // not on the cell's ground.
                if (t.Texte.trimmed().isEmpty() || t.Texte.contains(QStringLiteral("école"))) continue;
                ++n;
                EXPECT_GE(RapportContraste(t.Font.Color, fond), 4.5)
                    << sombre << selection << " " << t.Texte.toStdString() << " " << std::hex << t.Font.Color;
            }
            // Makes sure the loop compared several pieces; if it skipped them all, it would pass
            // without checking anything.
            EXPECT_GT(n, 3);
        }
    }
}

TEST(DessinCellulesTexte, LignesDeGroupeTotauxEtZonesDeSaisie)
{
    DcGrille g;
    const TRect cellule = Rect(0, 0, 120, 30);
    TRect r;
    // Font colour 0 is automatic: the contrasting colour of the level background.
    g.FDessin.DrawStdCumul(r, cellule, QStringLiteral("Groupe"), {}, 1, 6, TA::taLeftJustify, {TFontStyle::fsBold}, 0);
    ASSERT_EQ(g.Textes().size(), 1u);
    const TColor fond = g.FDessin.CouleurFondCumul({}, 1, 6);
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, fond);
    EXPECT_EQ(g.Textes()[0].Font.Color, CouleurContrastee(fond));
    EXPECT_TRUE(g.Textes()[0].Font.Style.Contient(TFontStyle::fsBold));
    g.FCanvas.Vider();
    g.FDessin.DrawStdCumul(r, cellule, QStringLiteral("Groupe"), {}, 1, 6, TA::taLeftJustify, {}, clRed);
    // A colour other than 0 is taken as it is, with no adjustment to the group's ground.
    EXPECT_EQ(g.Textes()[0].Font.Color, clRed);
    g.FCanvas.Vider();
    g.FDessin.DrawStdCumul(r, cellule, QString(), {}, 1, 6, TA::taLeftJustify, {}, 0);
    // An empty text returns the left edge of the cell at its full height, with no width.
    EXPECT_EQ(r, Rect(0, 0, 0, 30));

    // An editable total on a selected row: the whole cell in the selection colour, the text in the
    // highlight-text colour.
    g.FCanvas.Vider();
    g.FDessin.DrawEditableTotalCell(r, cellule, QStringLiteral("12"), {E::gdSelected}, TA::taRightJustify,
                                    TypeTotalStyle::tsDarkTotal, {}, clNone);
    // A single fill: a selected field has no bands, so the total's colour does not appear.
    ASSERT_EQ(g.Remplissages().size(), 1u);
    EXPECT_EQ(g.Remplissages()[0].Rect, cellule);
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, g.FDessin.CouleurSelectionPeinture());
    ASSERT_EQ(g.Textes().size(), 1u);
    EXPECT_EQ(g.Textes()[0].Font.Color, clHighlightText);
    // Not selected: the input background and two bands of the total colour.
    g.FCanvas.Vider();
    g.FDessin.DrawEditableTotalCell(r, cellule, QStringLiteral("12"), {}, TA::taRightJustify,
                                    TypeTotalStyle::tsDarkTotal, {}, clNone);
    const auto fonds = g.Remplissages();
    // The input ground first, then the two bands over it. With a padding of 4 in a cell 30 high
    // they are 0 to 4 and 26 to 30.
    ASSERT_EQ(fonds.size(), 3u);
    EXPECT_EQ(fonds[0].Brush.Color, clWhite);
    EXPECT_EQ(fonds[1].Rect, Rect(0, 0, 120, 4));
    EXPECT_EQ(fonds[2].Rect, Rect(0, 26, 120, 30));
    EXPECT_EQ(fonds[1].Brush.Color, HtmlColor(0x6B6E77));

    // A fixed cell with a clear brush is never an input field.
    for (TBrushStyle b : {TBrushStyle::bsClear, TBrushStyle::bsSolid}) {
        g.FCanvas.Vider();
        g.FDessin.DrawFixedCell(r, cellule, QStringLiteral("Titre"), {E::gdFixed}, TA::taLeftJustify, {}, clNone, b);
        // The state lacks gdNotEditable, so the solid brush leads to the input field: one fill by
        // the fixed cell and three by the field. The clear brush fills nothing.
        EXPECT_EQ(g.Remplissages().size(), b == TBrushStyle::bsClear ? 0u : 4u) << int(b);
        EXPECT_EQ(g.Textes().size(), 1u);
    }
    g.FCanvas.Vider();
    g.FDessin.DrawFixedCell(r, cellule, QStringLiteral("Titre"), {E::gdFixed, E::gdNotEditable}, TA::taLeftJustify, {},
                            clNone, TBrushStyle::bsSolid);
    // Once the cell is not editable, the same solid brush gives the fixed ground alone.
    ASSERT_EQ(g.Remplissages().size(), 1u);
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, HtmlColor(0xE2E2E2));

    // Deactivated: the background and a dash through the middle.
    g.FCanvas.Vider();
    g.FDessin.DrawDeactivatedCell(Rect(0, 0, 31, 20));
    const auto traits = g.Du(G::Line);
    ASSERT_EQ(traits.size(), 1u);
    // The middle of 31 is 15, so the dash starts at 15 - 4 = 11; it ends at 15 + 4 + 1 = 20, the
    // extra pixel coming from the odd width. Its height is half of 20.
    EXPECT_EQ(traits[0].Points, (TPointArr{Point(11, 10), Point(20, 10)}));
}

} // namespace
