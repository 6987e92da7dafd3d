/*
 * Checks the figures HTML nodes give for layout and drawing: inherited styles, colours, paddings,
 * sizes, content rectangles, line heights, line records and glyphs. The tests parse a short
 * snippet into a TDoc, which prepares it and resolves its styles, then pick nodes by their index
 * in the flat list, where text nodes count as well. Several tests loop over a local table of cases
 * and put the snippet in the failure trace. Each case builds its own TDoc, so changes to options,
 * selection or line lists do not reach the next one. Expected numbers are whole pixels worked out
 * for 96 pixels per inch.
 */
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using I = TLecteurNoeudHtml;
using F = TypeFontColorStyle;
using Opt = THtmlDocument::TypeDrawOption;

// A parsed document whose nodes have resolved their inherited styles, parents first, as the
// drawing does on first use.
struct TDoc
{
    THtmlDocument d;
    explicit TDoc(const char* AHtml, float AZoom = 1.0f)
    {
        // The resolution and the zoom are fixed before the text is parsed, so the pixel values
        // expected below do not depend on the screen the tests run on.
        d.SetPPICanvas(96);
        d.UpdateFontRatio();
        d.SetZoomFactor(AZoom);
        d.SetHTMLString(QString::fromUtf8(AHtml));
        d.PrepareDocument();
        // The order matters beyond plain inheritance: in the cell tests the row must already hold
        // the table's colour when the cell looks upwards.
        for (THtmlContent* n : d.FlatChildNodes()) n->HeriterStyles();
    }
    // Indexes follow the document order and include texts: in "<span>a</span><span>b</span>" the
    // second span is 2, not 1. An index past the end throws from at(), which fails the test rather
    // than reading outside the list.
    THtmlContent* N(std::size_t i) const { return d.FlatChildNodes().at(i); }
    // Gives null when the node at this index is not a block, so a test can assert on it before
    // using the line functions.
    THtmlBlock* Bloc(std::size_t i) const { return dynamic_cast<THtmlBlock*>(N(i)); }
};

TEST(HtmlHeritage, ValeursPriseesDesAncetres)
{
    struct Cas
    {
        const char* Html;
        std::size_t Noeud;
        // Runs once the whole document has resolved its styles, so it can also compare the node
        // with its ancestors.
        std::function<void(const THtmlContent*)> Verifier;
    };
    const Cas cas[] = {
        {"<div style=\"color: red; font-family: Verdana; font-size: 14px\"><span>x</span></div>", 1,
         [](const THtmlContent* n) {
             EXPECT_EQ(I::Colors(n)[F::fcsFont], clRed);
             EXPECT_EQ(n->FontName().toLower(), QStringLiteral("verdana"));
             EXPECT_EQ(n->FontSize(), 14);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puPx);
         }},
        // The node's own values win over the ancestors'.
        {"<div style=\"color: red; font-size: 14px\"><span style=\"color: blue; font-size: 9px\">x</span></div>", 1,
         [](const THtmlContent* n) {
             EXPECT_EQ(I::Colors(n)[F::fcsFont], clBlue);
             EXPECT_EQ(n->FontSize(), 9);
         }},
        {"<b><i><span style=\"text-decoration: underline\"><span>x</span></span></i></b>", 3,
         [](const THtmlContent* n) {
             EXPECT_TRUE(n->FontStyles().Contient(TFontStyle::fsBold));
             EXPECT_TRUE(n->FontStyles().Contient(TFontStyle::fsItalic));
             // Bold, italic and underline come from three different ancestors: the styles add up
             // along the way instead of the nearest ancestor replacing the others.
             EXPECT_TRUE(n->FontStyles().Contient(TFontStyle::fsUnderline));
         }},
        {"<b><span style=\"font-weight: normal\">x</span></b>", 1,
         [](const THtmlContent* n) { EXPECT_FALSE(n->FontStyles().Contient(TFontStyle::fsBold)); }},
        // The nearest step wins, lowered by one for the sub passed before it was found.
        {"<h1><sub>x</sub></h1>", 2,
         [](const THtmlContent* n) { EXPECT_EQ(I::DeltaFtSize(n), I::DeltaFtSize(n->Parent()->Parent()) - 1); }},
        {"<pre><span>x</span></pre>", 1, [](const THtmlContent* n) { EXPECT_TRUE(I::PreStyle(n)); }},
        {"<table><tr><th><span>x</span></th></tr></table>", 3,
         [](const THtmlContent* n) { EXPECT_TRUE(n->FontStyles().Contient(TFontStyle::fsBold)); }},
        {"<div style=\"white-space: nowrap; overflow: hidden; text-overflow: ellipsis\"><span>x</span></div>", 1,
         [](const THtmlContent* n) {
             EXPECT_EQ(I::WhiteSpace(n), TypeWhiteSpace::whsNoWrap);
             // These three values are set on a block and read on an inline inside it, so they pass
             // from one kind of node to the other.
             EXPECT_EQ(I::Overflow(n), TypeOverflowAttribute::oaHidden);
             EXPECT_EQ(I::TextOverflow(n), TypeTxtOverflowAttr::toaEllipsis);
         }},
        // Form fields keep their own text colour.
        {"<div style=\"color: red\"><input type=\"text\"></div>", 1,
         [](const THtmlContent* n) { EXPECT_NE(I::Colors(n)[F::fcsFont], clRed); }},
        // Inline backgrounds come from inline ancestors only.
        {"<span style=\"background-color: red\"><b>x</b></span>", 1,
         [](const THtmlContent* n) { EXPECT_EQ(n->ColorBack(), clRed); }},
        {"<div style=\"background-color: red\"><span>x</span></div>", 1,
         [](const THtmlContent* n) { EXPECT_EQ(n->ColorBack(), clNone); }},
        // A height percentage needs an ancestor with a height; a table on the way drops it.
        {"<div style=\"height: 100px\"><div style=\"height: 50%\">x</div></div>", 1,
         [](const THtmlContent* n) {
             EXPECT_EQ(I::HeightPerCent(n), 50);
             // The 50 is half of the parent's 100 pixels. Taken from the 300 high rectangle passed
             // in, it would be 150.
             EXPECT_EQ(n->GetTailleDemandee({0, 0, 300, 300}, false).cy, 50);
         }},
        {"<table><tr><td><div style=\"height: 50%\">x</div></td></tr></table>", 3,
         [](const THtmlContent* n) { EXPECT_EQ(I::HeightPerCent(n), 0); }},
        {"<div><div style=\"height: 50%\">x</div></div>", 1,
         [](const THtmlContent* n) { EXPECT_EQ(I::HeightPerCent(n), 0); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Html);
        TDoc t(c.Html);
        c.Verifier(t.N(c.Noeud));
    }
}

TEST(HtmlHeritage, CouleursEtMargesDesCellules)
{
    struct Cas
    {
        const char* Html;
        // A Police of clNone means that the text colour is not checked for this case.
        TColor Fond, Police;
        // The cell's cellpadding of 4 only shows while the cell has no background. Once it has
        // one, its own or one taken from the row, 1 is expected on each side.
        int32_t Padding;   // each side, without padding of its own
    };
    const Cas cas[] = {
        {"<table cellpadding=\"4\"><tr><td>x</td></tr></table>", clNone, clNone, 4},
        {"<table cellpadding=\"4\"><tr><td style=\"background-color: #0000FF\">x</td></tr></table>", clBlue, clNone, 1},
        {"<table cellpadding=\"4\"><tr style=\"background-color: #FF0000\"><td>x</td></tr></table>", clRed, clNone, 1},
        // The row takes the table's colour first, so the cell's walk stops at the row.
        {"<table cellpadding=\"4\" style=\"background-color: #0000FF\"><tr><td>x</td></tr></table>", clBlue, clNone, 1},
        // A header cell without colours is grey with the standard text colour, whatever its own.
        {"<table><tr><th style=\"color: blue\">x</th></tr></table>", CouleurGrise(), CouleurTexte(true), 1},
        {"<table><tr style=\"background-color: #FF0000\"><th>x</th></tr></table>", clRed, clNone, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Html);
        TDoc t(c.Html);
        // Index 2 is the cell in every snippet here: table 0, row 1, cell 2.
        const THtmlContent* cellule = t.N(2);
        EXPECT_EQ(cellule->ColorBack(), c.Fond);
        if (c.Police != clNone) {
            EXPECT_EQ(I::Colors(cellule)[F::fcsFont], c.Police);
        }
        // The 100 is the width that a percentage would refer to. These paddings are in pixels, so
        // it has no effect on the result.
        EXPECT_EQ(cellule->GetPaddingGauche(100), c.Padding);
        EXPECT_EQ(cellule->GetPaddingHaut(), c.Padding);
        EXPECT_EQ(cellule->GetPaddingDroit(100), c.Padding);
        EXPECT_EQ(cellule->GetPaddingBas(), c.Padding);
    }
}

TEST(HtmlBoite, MargesBorduresEtPaddingsSelonLeZoom)
{
    const char* html = "<div style=\"margin: 3px; border: 2px solid red; padding: 5px\">x</div>";
    struct Cas
    {
        float Zoom;
        // Side and vertical paddings have separate columns because they part at zoom 2: 5 becomes
        // 10 on the sides but stays 5 above and below.
        int32_t Marge, Bordure, PaddingLateral, PaddingVertical;
    };
    // The zoom reaches margins, borders and side paddings, not top and bottom paddings.
    for (const Cas& c : {Cas{1.0f, 3, 2, 5, 5}, Cas{2.0f, 6, 4, 10, 5}}) {
        SCOPED_TRACE(c.Zoom);
        TDoc t(html, c.Zoom);
        const THtmlContent* n = t.N(0);
        EXPECT_EQ(n->GetMargeGauche(100), c.Marge);
        EXPECT_EQ(n->GetMargeDroite(100), c.Marge);
        EXPECT_EQ(n->GetMargeHaut(), c.Marge);
        EXPECT_EQ(n->GetMargeBas(), c.Marge);
        EXPECT_EQ(n->GetEpaisseurBordure(), c.Bordure);
        EXPECT_EQ(n->GetPaddingGauche(100), c.PaddingLateral);
        EXPECT_EQ(n->GetPaddingDroit(100), c.PaddingLateral);
        EXPECT_EQ(n->GetPaddingHaut(), c.PaddingVertical);
        EXPECT_EQ(n->GetPaddingBas(), c.PaddingVertical);
        // What a box takes below its content is the sum of the three layers: 5 + 2 + 3 = 10 at
        // zoom 1, and 5 + 4 + 6 = 15 at zoom 2.
        EXPECT_EQ(n->LostBottom(), c.PaddingVertical + c.Bordure + c.Marge);
    }
}

TEST(HtmlBoite, PourcentagesEtLimitesDeBordure)
{
    TDoc t("<div style=\"margin-left: 10%; padding-right: 25%\">x</div>"
           "<span style=\"border: 20px solid red\">y</span>");
    // 10% of 205 is 20.5 and comes back as 20, so the fraction is lost. The width passed in is the
    // base, while a side without a margin gives 0.
    EXPECT_EQ(t.N(0)->GetMargeGauche(205), 20);
    EXPECT_EQ(t.N(0)->GetPaddingDroit(200), 50);
    EXPECT_EQ(t.N(0)->GetMargeHaut(), 0);
    // An inline border is at most the document's border pen: 6 pixels of normal spacing.
    EXPECT_EQ(t.d.GetBorderPenWidth(), 6);
    // Index 2 is the span, since the div's text takes index 1. Its 20 pixels are cut to the pen
    // width checked just above; the 3 set next is under that limit and is returned as it is.
    EXPECT_EQ(t.N(2)->GetEpaisseurBordure(), 6);
    t.N(2)->SetEpaisseurBordure(3);
    EXPECT_EQ(t.N(2)->GetEpaisseurBordure(), 3);
}

TEST(HtmlBoite, TailleDemandee)
{
    struct Cas
    {
        const char* Html;
        // When true, a dimension that the style leaves open takes the whole rectangle; when false
        // it comes back as 0.
        bool Remplir;
        TSize Attendue;
    };
    const TRect r{0, 0, 300, 200};
    const Cas cas[] = {
        {"<div style=\"width: 50px; height: 40px\">x</div>", false, {50, 40}},
        {"<div style=\"width: 500px; height: 400px\">x</div>", false, {300, 200}},
        {"<div style=\"width: 50%\">x</div>", false, {150, 0}},
        {"<div style=\"width: 50%\">x</div>", true, {150, 200}},
        {"<div>x</div>", true, {300, 200}},
        {"<div>x</div>", false, {0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Html);
        TDoc t(c.Html);
        const TSize s = t.N(0)->GetTailleDemandee(r, c.Remplir);
        EXPECT_EQ(s.cx, c.Attendue.cx);
        EXPECT_EQ(s.cy, c.Attendue.cy);
    }
    // A text area counts in characters of "M".
    TDoc z("<textarea rows=\"3\" cols=\"10\"></textarea><textarea></textarea>");
    const TSize m{8, 12};
    const TSize s1 = z.N(0)->GetTailleDemandee(r, true, m);
    EXPECT_EQ(s1.cx, 80);
    // 60 is five character heights of 12 for three rows, while the width is exactly 10 columns of
    // 8. Without rows or cols the second text area gives two heights, 24, and a width of 200.
    EXPECT_EQ(s1.cy, 60);
    const TSize s2 = z.N(1)->GetTailleDemandee(r, true, m);
    EXPECT_EQ(s2.cx, 200);
    EXPECT_EQ(s2.cy, 24);
}

TEST(HtmlBoite, RectangleDuContenu)
{
    const char* bloc = "<div style=\"margin: 3px; border: 2px solid red; padding: 5px; height: 100px; overflow: hidden\">x</div>";
    const TRect dispo{0, 0, 200, 300};
    {
        TDoc t(bloc);
        // Clipped to its height on screen.
        EXPECT_TRUE(t.N(0)->MasqueDebordement());
        const TRect r = t.N(0)->GetRectContenu(dispo, {0, 10});
        // Margin, border and padding add up to 3 + 2 + 5 = 10 on each side. From the pen at (0,
        // 10) the content starts at (10, 20) and ends at 200 - 10 = 190. The height of 100 counts
        // from the pen, so the bottom is 10 + 100 = 110.
        EXPECT_EQ(r, (TRect{10, 20, 190, 110}));
    }
    {
        TDoc t(bloc);
        // The options are changed after the document is prepared, so the print mode is read when
        // the rectangle is asked for and needs no new parse.
        t.d.SetDrawOptions({Opt::doPrintMode});
        // Printing lets it grow to the available bottom.
        EXPECT_FALSE(t.N(0)->MasqueDebordement());
        EXPECT_EQ(t.N(0)->GetRectContenu(dispo, {0, 10}), (TRect{10, 20, 190, 300}));
    }
    {
        // A content box never turns over when the available room is lower than the box.
        TDoc t(bloc);
        const TRect r = t.N(0)->GetRectContenu({0, 0, 200, 15}, {0, 10});
        // The content would start at 10 + 10 = 20, below the available bottom of 15. The bottom is
        // raised to the top, giving a height of 0 instead of a negative one.
        EXPECT_EQ(r.Bottom, r.Top);
    }
    {
        TDoc t("<span style=\"padding: 4px; width: 60px\">x</span>");
        // For an inline the width of 60 counts from the pen and includes the left padding: 7 + 60
        // = 67, while the content starts at 7 + 4 = 11. The bottom is the pen's 9 plus the 300
        // available.
        EXPECT_EQ(t.N(0)->GetRectContenu(dispo, {7, 9}), (TRect{11, 13, 67, 309}));
    }
}

TEST(HtmlBoite, HauteurDeLigne)
{
    struct Cas
    {
        const char* Html;
        float Zoom;
        // A percentage applies to the height alone, 20 * 1.5 = 30, whereas a plain factor takes
        // the spacing in, (20 + 6) * 1.5 = 39. Pixels follow the zoom, 25 * 2 = 50, and no setting
        // gives 20 + 6 = 26. A text area keeps the bare 20 whatever its parent says.
        int32_t Attendue;   // line height 20, spacing 6
    };
    const Cas cas[] = {
        {"<p style=\"line-height: 150%\"><span>x</span></p>", 1.0f, 30},
        {"<p style=\"line-height: 1.5\"><span>x</span></p>", 1.0f, 39},
        {"<p style=\"line-height: 25px\"><span>x</span></p>", 2.0f, 50},
        {"<p><span>x</span></p>", 1.0f, 26},
        {"<p style=\"line-height: 150%\"><textarea></textarea></p>", 1.0f, 20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Html);
        TDoc t(c.Html, c.Zoom);
        EXPECT_EQ(t.N(1)->GetHauteurLigne(20, 6), c.Attendue);
    }
}

TEST(HtmlCouleurs, PoliceEtCadreTelsQueDessines)
{
    TDoc t("<span style=\"color: #0000FF\">a</span><span style=\"color: #123456\">b</span><span>c</span>");
    // The automatic colours map plain blue to the theme's blue; a span without colour takes
    // the document's.
    EXPECT_EQ(t.N(0)->ColorFont(), CouleurBleue(false));
    // A TColor holds red in its lowest byte, so #123456 is written 0x563412 here. It is not one of
    // the mapped colours and comes through unchanged.
    EXPECT_EQ(t.N(2)->ColorFont(), TColor(0x563412));
    EXPECT_EQ(t.N(4)->ColorFont(), CouleurTexte(true));
    t.d.SetOverrideFontColor(TColor(0x654321));
    EXPECT_EQ(t.N(4)->ColorFont(), TColor(0x654321));
    t.d.SetOverrideFontColor(0);
    // The steps from here on build on one another in the same document: the selection colour
    // replaces the text colour, then the disabled state is checked on a span that has a colour of
    // its own.
    I::PoserSelection(t.N(4), true);
    EXPECT_EQ(t.N(4)->ColorFont(), CouleurTexteSelection());
    EXPECT_EQ(t.N(4)->ColorFrame(), CouleurTexteSelection());
    t.d.SetVCLEnabled(false);
    EXPECT_EQ(t.N(0)->ColorFont(), t.d.DisabledTextColor());
    EXPECT_EQ(t.N(0)->ColorFrame(), t.d.DisabledFrameColor());
}

TEST(HtmlLignes, DecalagesEtEspacementJustifie)
{
    struct Cas
    {
        const char* Html;
        int32_t Mots;
        bool FinBloc;
        bool FinParBr;
        // Justified text shares the 10 pixels between the gaps, one fewer than the words: 3 words
        // give 10 / 2 = 5 with nothing over, 4 words give 10 / 3 = 3 with 1 over. One word has no
        // gap, and the last line of a block or a line ended by a br stays unstretched.
        int32_t Decalage, Espacement, Reste;
    };
    // Available width 100 from x 0; the line ends at pen x 90 (10 pixels left).
    const Cas cas[] = {
        {"<div style=\"text-align: right\">x<br></div>", 3, false, false, 10, 0, 0},
        {"<div style=\"text-align: center\">x<br></div>", 3, false, false, 5, 0, 0},
        {"<div style=\"text-align: justify\">x<br></div>", 3, false, false, 0, 5, 0},
        {"<div style=\"text-align: justify\">x<br></div>", 4, false, false, 0, 3, 1},
        {"<div style=\"text-align: justify\">x<br></div>", 1, false, false, 0, 0, 0},
        {"<div style=\"text-align: justify\">x<br></div>", 4, true, false, 0, 0, 0},
        {"<div style=\"text-align: justify\">x<br></div>", 4, false, true, 0, 0, 0},
        {"<div style=\"text-align: left\">x<br></div>", 4, false, false, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Html << " mots " << c.Mots);
        TDoc t(c.Html);
        THtmlBlock* b = t.Bloc(0);
        ASSERT_NE(b, nullptr);
        b->InitLignes();
        b->SetWordsCount(c.Mots);
        b->SetEndingBlock(c.FinBloc);
        // The node passed tells how the line ended: index 2 is the br, index 1 the text before it.
        b->AjouterLigne(c.FinParBr ? t.N(2) : t.N(1), {0, 0, 100, 50}, {90, 0});
        // Checked with an assertion that stops the test, since front() on an empty list is
        // undefined.
        ASSERT_EQ(b->Lignes()->size(), 1u);
        const auto& l = b->Lignes()->front();
        EXPECT_EQ(l.LineOffsetX, c.Decalage);
        EXPECT_EQ(l.WordSpacingX, c.Espacement);
        EXPECT_EQ(l.LineModulo, c.Reste);
    }
}

TEST(HtmlLignes, RelectureDesLignes)
{
    TDoc t("<div style=\"text-align: justify\">x</div>");
    THtmlBlock* b = t.Bloc(0);
    // Without a list nothing is recorded.
    b->AjouterLigne(t.N(1), {0, 0, 100, 50}, {90, 0});
    // The list stays null until InitLignes creates it, so adding a line before that has no effect.
    EXPECT_EQ(b->Lignes(), nullptr);
    t.d.SetDrawOptions({Opt::doCalcSize});
    b->InitLignes();
    b->SetWordsCount(4);
    b->AjouterLigne(t.N(1), {0, 0, 100, 50}, {90, 0});
    EXPECT_EQ(b->LigneSuivante().WordSpacingX, 0);   // the drawing gets the offset only
    EXPECT_EQ(b->LigneSuivante().LineOffsetX, 0);    // past the end
    b->RembobinerLignes();
    // Four words leave 10 - 3 * 3 = 1 pixel over. Rewinding sets the working remainder to this
    // value, ready for another reading of the lines.
    EXPECT_EQ(b->Lignes()->front().TmpLineModulo, 1);
    // A new measuring pass starts from an empty list.
    b->InitLignes();
    EXPECT_TRUE(b->Lignes()->empty());
}

TEST(HtmlGlyphe, DescriptionEtTaille)
{
    TDoc t("<ornafont ornacode=\"A\" ornasup=\"fsLock\" ornasupclr=\"fcRed\" style=\"vertical-align: bottom\"/>"
           "<ornafont ornacode=\"B\" ornasuptxt=\"2\" ornasupclr=\"fcGreen\"/>");
    const auto* verrou = dynamic_cast<const THtmlInLine*>(t.N(0));
    const auto* texte = dynamic_cast<const THtmlInLine*>(t.N(1));
    // Both casts are checked before the first use, because a node of another kind would give a
    // null pointer.
    ASSERT_TRUE(verrou && texte);
    const TypeInfoChar a = verrou->GetInfoChar(false);
    EXPECT_EQ(a.FCodeChar, u'A');
    EXPECT_EQ(a.FSuperposition, TypeOrnaFontSuperposition::fsLock);
    EXPECT_EQ(a.SuperposClr, TypeOrnaFontColor::fcRed);
    EXPECT_EQ(a.FSupVAlign, TVerticalAlignment::taAlignBottom);
    // Greyed: the base overlay colour and no background.
    const TypeInfoChar g = verrou->GetInfoChar(true);
    EXPECT_EQ(g.SuperposClr, TypeOrnaFontColor::fcBaseColor);
    EXPECT_EQ(g.BkgColor, clNone);
    const TypeInfoChar b = texte->GetInfoChar(false);
    EXPECT_EQ(b.FSuperposition, TypeOrnaFontSuperposition::fsNone);
    EXPECT_EQ(b.FSuperpositionText, QStringLiteral("2"));
    // Without a vertical-align the overlay goes to the top; the first glyph got the bottom from
    // its style.
    EXPECT_EQ(b.FSupVAlign, TVerticalAlignment::taAlignTop);
    // The size never exceeds the square of an ordinary character's height.
    TRecordingCanvas c;
    const TSize s = verrou->GetTailleGlyphe(c, a, {10, 20});
    EXPECT_GT(s.cx, 0);
    EXPECT_LE(s.cx, 20);
    EXPECT_LE(s.cy, 20);
    // Measuring uses the canvas but must leave no drawing on it.
    EXPECT_TRUE(c.Primitives().empty());
}

TEST(HtmlBoite, LongueursExtremesSansDebordement)
{
    // Outside texts may give any length: boxes stay within 32 bits, without undefined results.
    TDoc t("<div style=\"margin: 2147483647px; padding: 2147483647px; border: 2147483647px solid red; "
           "width: 2147483647px; height: 2147483647px; line-height: 1e300; overflow: hidden\">"
           "<span style=\"padding: 2147483647px; border: 2147483647px solid red; outline: 2147483647px solid red\">x</span>"
           "<textarea rows=\"2147483647\" cols=\"2147483647\"></textarea></div>"
           "<table cellpadding=\"2147483647\"><tr><td style=\"padding: -2147483648px\">y</td></tr></table>",
           2.0f);
    const TRect dispo{-2147483647, -2147483647, 2147483647, 2147483647};
    for (THtmlContent* n : t.d.FlatChildNodes()) {
        const TRect r = n->GetRectContenu(dispo, {2147483647, 2147483647});
        EXPECT_GE(r.Bottom, INT32_MIN);
        // The results of these calls are dropped: they are made to run the arithmetic with the
        // largest values.
        n->GetTailleDemandee(dispo, true, {2147483647, 2147483647});
        n->GetHauteurLigne(2147483647, 2147483647);
        n->LostBottom();
        if (auto* b = dynamic_cast<THtmlBlock*>(n)) {
            b->InitLignes();
            b->SetWordsCount(2147483647);
            // From the pen at -2147483647 to the right edge at 2147483647 the room left is
            // 4294967294, which no 32 bit integer can hold.
            b->AjouterLigne(n, dispo, {-2147483647, 0});
        }
        // Two rectangles are given because ordinary blocks and field sets take their frame from
        // the second one; with fewer, DrawBorders could return before doing its sums.
        I::PoserRects(n, {dispo, dispo});
        I::PoserRectDessin(n, dispo);
        TRecordingCanvas c;
        n->DrawBorders(c);
    }
}

} // namespace
