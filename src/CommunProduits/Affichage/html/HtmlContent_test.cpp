/*
 * Checks how an HTML text becomes nodes carrying styles, attributes, fields and pictures, by
 * parsing short fragments and comparing the resulting values. A test usually builds a small
 * wrapper that sets the canvas density, hands over the text and prepares the document, then picks
 * nodes by their position in the flat list, where text runs count as nodes too. Values without a
 * public accessor are read through the test reader aliased as I. Many tests are tables of cases
 * run in a loop, with the fragment added to the failure trace. Most tests own their document, but
 * the last one also registers an image cache in a process-wide registry and has to take it out
 * again.
 */
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"
#include "core/DictionnaireExtensions.h"

#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

using I = TLecteurNoeudHtml;
using B = TypeBorder;
QString Q(const char* s) { return QString::fromUtf8(s); }

// A document parsed from the text; Noeud(0) is the first node in document order.
struct TDoc
{
    // Owns the nodes, so a pointer returned by the accessors below is good only while this wrapper
    // lives.
    THtmlDocument d;
    explicit TDoc(const char* AHtml, int32_t APPI = 96)
    {
        // The density comes first because the value readers scale px lengths as they read them. At
        // 120 pixels per inch, 100px is stored as 125, and setting the density after the parse
        // would come too late for that.
        d.SetPPICanvas(APPI);
        d.SetHTMLString(Q(AHtml));
        d.PrepareDocument();
    }
    // An index past the end gives nullptr instead of reading outside the list. Text runs take a
    // place: in "<sub>x</sub><sup>y</sup>" the sub is 0, its text 1 and the sup 2. Adding text to
    // a fragment therefore shifts the indexes after it.
    THtmlContent* Noeud(std::size_t i) const { return i < d.FlatChildNodes().size() ? d.FlatChildNodes()[i] : nullptr; }
    // Gives nullptr both for a missing node and for a node of the other family, since dynamic_cast
    // accepts a null pointer.
    THtmlInLine* InLine(std::size_t i) const { return dynamic_cast<THtmlInLine*>(Noeud(i)); }
    THtmlBlock* Bloc(std::size_t i) const { return dynamic_cast<THtmlBlock*>(Noeud(i)); }
};

// The order is top, right, bottom, left: "border-left: 3px dashed" is expected as {0, 0, 0, 3}.
// TRect values in these tests follow left, top, right, bottom instead, so the two kinds of braces
// can't be compared position by position.
std::array<int32_t, 4> Px(const TBorderPixels& p) { return p.Elements; }

// The buffer writes straight into the local array, so the encoded file never touches the disk and
// the array is complete once save returns.
QByteArray OctetsImage(const QImage& AImage, const char* AFormat)
{
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    AImage.save(&b, AFormat);
    return octets;
}

// Bitwise CRC-32 in the reflected form that PNG chunks use: start with all bits set, feed the low
// bit first, complement at the end. It's slow but needs no table, and the inputs here are a few
// bytes long.
uint32_t Crc32(const QByteArray& AOctets)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : AOctets) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be
        // sign-extended and disturb the upper 24 bits of the running value.
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A valid PNG whose header announces a picture of the given size.
QByteArray PngAnnonce(uint32_t ALargeur, uint32_t AHauteur)
{
    // Starts from a real one-pixel file, so the signature, chunk layout and compressed data come
    // from the encoder. Just the header is rewritten below, which lets a small array announce a
    // huge picture.
    QImage petite(1, 1, QImage::Format_RGB32);
    petite.fill(Qt::red);
    QByteArray png = OctetsImage(petite, "PNG");
    // PNG stores integers with the most significant byte first, so k = 0 takes the top byte.
    // 100000 is 0x000186A0 and is written as 00 01 86 A0.
    auto ecrire = [&](int pos, uint32_t v) {
        for (int k = 0; k < 4; ++k) png[pos + k] = char(v >> (24 - 8 * k));
    };
    // Eight signature bytes, four for the chunk length and four for its type put the width at 16
    // and the height right after it at 20.
    ecrire(16, ALargeur);
    ecrire(20, AHauteur);
    // The checksum covers the chunk type and its 13 data bytes, hence 17 bytes from offset 12, and
    // is stored just behind them at 12 + 17 = 29. It has to be computed after both sizes are
    // written, or a decoder would reject the header for its checksum and not for its size.
    ecrire(29, Crc32(png.mid(12, 17)));
    return png;
}

} // namespace

// What a tag sets with no style or attribute given. Font styles are those of the node alone: a
// cite inside a b reports italic without bold.
TEST(HtmlContent, TagDefaults)
{
    using F = TFontStyle;
    struct Cas
    {
        const char* html;
        // The check receives the whole document, not one node, because several cases look at a
        // second node such as the sup or the caption.
        std::function<void(const TDoc&)> verifier;
    };
    const Cas cas[] = {
        {"<b>x</b>", [](const TDoc& t) {
             EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsBold});
             EXPECT_EQ(I::FontWeight(t.Noeud(0)), TypeFontWeight::fwBold);
         }},
        {"<strong>x</strong>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsBold}); }},
        {"<em>x</em>", [](const TDoc& t) {
             EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsItalic});
             EXPECT_EQ(I::FontStyle(t.Noeud(0)), TypeFontStyle::ftsItalic);
         }},
        {"<b><cite>x</cite></b>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(1)->FontStyles(), TFontStyles{F::fsItalic}); }},
        {"<code>x</code>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->FontName(), Q("Courier New")); }},
        {"<hr>", [](const TDoc& t) { EXPECT_EQ(I::Colors(t.Noeud(0))[TypeFontColorStyle::fcsFrame], cl3DDkShadow); }},
        {"<del>x</del>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsStrikeOut}); }},
        {"<ins>x</ins>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsUnderline}); }},
        {"<mark>x</mark>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->ColorBack(), clYellow); }},
        {"<input>", [](const TDoc& t) {
             // An input gets a one-pixel border on four sides and a length limit of 1024 without
             // asking for them, and it's closed although the text has no end tag.
             EXPECT_EQ(Px(I::BorderPixels(t.Noeud(0))), (std::array<int32_t, 4>{1, 1, 1, 1}));
             EXPECT_EQ(t.InLine(0)->MaxLength(), 1024);
             EXPECT_EQ(t.InLine(0)->State(), TypeBlockState::closed);
         }},
        {"<sub>x</sub><sup>y</sup>", [](const TDoc& t) {
             // Index 1 is the text run of the sub, so the sup is node 2.
             EXPECT_EQ(I::VAlign(t.Noeud(0)), TypeVAlignment::vaAlignBottom);
             EXPECT_EQ(I::VAlign(t.Noeud(2)), TypeVAlignment::vaAlignTop);
         }},
        {"<table><tr><th>x</th></tr><caption>c</caption></table>", [](const TDoc& t) {
             // In document order: table 0, row 1, th 2, its text 3, caption 4. Both th and caption
             // are centred by their tag.
             EXPECT_EQ(I::HAlign(t.Noeud(2)), TypeHAlignment::haCenter);
             EXPECT_EQ(I::HAlign(t.Noeud(4)), TypeHAlignment::haCenter);
         }},
        {"<h1>a</h1><h6>b</h6>", [](const TDoc& t) {
             EXPECT_EQ(t.Noeud(0)->FontStyles(), TFontStyles{F::fsBold});
             // The size step depends on the heading level, from 8 for h1 down to 0 for h6, while
             // both stay bold.
             EXPECT_EQ(I::DeltaFtSize(t.Noeud(0)), 8);
             EXPECT_EQ(t.Noeud(2)->FontStyles(), TFontStyles{F::fsBold});
             EXPECT_EQ(I::DeltaFtSize(t.Noeud(2)), 0);
         }},
        {"<fieldset>x</fieldset>", [](const TDoc& t) {
             const THtmlContent* n = t.Noeud(0);
             EXPECT_EQ(Px(I::BorderPixels(n)), (std::array<int32_t, 4>{1, 1, 1, 1}));
             EXPECT_EQ(I::BorderStyles(n)[B::bLeft], TPenStyle::psSolid);
             EXPECT_EQ(I::BorderColors(n)[B::bBottom], CouleurBordure());
             // Top, right, bottom, left: the right side is the one that gets no padding.
             EXPECT_EQ(Px(I::PaddingPixels(n)), (std::array<int32_t, 4>{7, 0, 7, 7}));
         }},
        {"<span>x", [](const TDoc& t) {
             const THtmlContent* n = t.Noeud(0);
             // Without an end tag the span stays open after the parse. The checks that follow fix
             // the resting value of each property, mostly an "inherit" or "not defined" mark, so
             // that code reading a node can tell a value that was set from one that wasn't.
             EXPECT_EQ(n->State(), TypeBlockState::opened);
             EXPECT_EQ(I::VAlign(n), TypeVAlignment::vaInherit);
             EXPECT_EQ(I::HAlign(n), TypeHAlignment::haInherit);
             EXPECT_EQ(I::OlAttribute(n), TypeOlAttribute::Numeric);
             EXPECT_EQ(I::UlAttribute(n), TypeUlAttribute::ulNone);
             EXPECT_EQ(I::Overflow(n), TypeOverflowAttribute::oaInherit);
             EXPECT_EQ(I::TextOverflow(n), TypeTxtOverflowAttr::toaInherit);
             EXPECT_EQ(I::WhiteSpace(n), TypeWhiteSpace::whsInherit);
             EXPECT_TRUE(I::Colors(n).AucuneCouleur());
             EXPECT_EQ(I::FontWeight(n), TypeFontWeight::fwInherit);
             EXPECT_EQ(I::FontStyle(n), TypeFontStyle::ftsInherit);
             EXPECT_EQ(I::TextDeco(n), TypeTextDecos{TypeTextDeco::tdInherit});
             EXPECT_EQ(I::BorderStyles(n)[B::bTop], TPenStyle::psClear);
             EXPECT_EQ(I::OutlineColors(n)[B::bTop], clNone);
             EXPECT_EQ(I::ShadowText(n), TypeOnOffNot::NotDefined);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puNotDefined);
             EXPECT_FALSE(n->Hidden());
             EXPECT_EQ(t.InLine(0)->UrlType(), TypeUrlType::utDefault);
         }},
        {"<div>x</div>", [](const TDoc& t) { EXPECT_EQ(t.Bloc(0)->CellPadding(), 1); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.html);
        // A fresh document per case keeps one fragment from influencing the next.
        const TDoc t(c.html);
        c.verifier(t);
    }

    THtmlDocument d;
    // The document's link type has to be set before the parse, since the a node takes it when it
    // has no class of its own. A class "over" gives the same type for a single link, as the
    // attribute cases show.
    d.SetUrlType(TypeUrlType::utRollOver);
    d.SetHTMLString(Q("<a>x</a>"));
    d.PrepareDocument();
    EXPECT_EQ(static_cast<THtmlInLine*>(d.FlatChildNodes()[0])->UrlType(), TypeUrlType::utRollOver);
}

TEST(HtmlContent, DrawRoutinesByTag)
{
    using R = TypeRoutineDessin;
    const TDoc t("<p></p><div></div><table><tr><td></td></tr></table><h3></h3><ul><li></li></ul><ol></ol>"
                 "<blockquote></blockquote><fieldset><legend></legend></fieldset><head></head>"
                 "<span>s</span><br><hr><input><select></select><textarea></textarea><img><ornafont><b></b>");
    // One entry per node in flat order, the text of the span included, so 23 in all. The rows,
    // cells, legend and head expect rdAucune: they have no drawing routine of their own. A tag
    // added to the fragment needs its entry at the same position here.
    const R attendu[] = {R::rdDrawBlock,     R::rdDrawBlock,   R::rdDrawTable, R::rdAucune,  R::rdAucune,
                         R::rdDrawHeading,   R::rdDrawList,    R::rdDrawListItem, R::rdDrawList,
                         R::rdDrawBlockquote, R::rdDrawFieldSet, R::rdAucune,   R::rdAucune,
                         R::rdDrawInlineContainer, R::rdDrawText, R::rdDrawBr, R::rdDrawHr, R::rdDrawInput,
                         R::rdDrawSelect,    R::rdDrawTextArea, R::rdDrawImg,  R::rdDrawOrnaFont,
                         R::rdDrawInlineContainer};
    // Stops the test on a different count, because the loop uses the same index for the array and
    // for the nodes and would dereference a null node if the list were shorter.
    ASSERT_EQ(t.d.FlatChildNodes().size(), std::size(attendu));
    for (std::size_t i = 0; i < std::size(attendu); ++i)
        EXPECT_EQ(t.Noeud(i)->DrawFunc(), attendu[i]) << t.Noeud(i)->TypeToString().toStdString();
}

// Which nodes accept children, and how a refusal shows: an exception for a closed node or a block
// without document, a plain nullptr for a text area.
TEST(HtmlContent, ChildrenRules)
{
    TDoc t("<span>a</span><textarea></textarea>");
    THtmlContent* span = t.Noeud(0);
    // The end tag has closed the span, and that state is what makes the next call throw.
    ASSERT_EQ(span->State(), TypeBlockState::closed);
    try {
        span->AddInlineChild(TypeHtmlInLine::hiB);
        // FAIL leaves the test function at once, so it's reached only if the call above didn't
        // throw; the catch block doesn't intercept it.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Q("Ajout noeud interdit !"));
    }
    // Built outside any document, so there is none to hand to a new child and the call is refused
    // with its own message.
    THtmlBlock orphelin;
    try {
        orphelin.AddBlockChild(TypeHtmlBlock::hbP);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Q("Impossible d'affecter un document !"));
    }
    // A text area refuses other children silently and takes text runs.
    auto* zone = t.InLine(2);
    ASSERT_EQ(zone->InLineType(), TypeHtmlInLine::hiTextArea);
    // Reopened by hand because the end tag closed it, and a closed node throws before the rule on
    // child types could be seen.
    zone->SetState(TypeBlockState::opened);
    EXPECT_EQ(zone->AddInlineChild(TypeHtmlInLine::hiSpan), nullptr);
    EXPECT_NE(zone->AddInlineChild(TypeHtmlInLine::hiText), nullptr);
    // Closed again on purpose: the text is replaced below on a closed node, and the node must
    // still be closed afterwards.
    zone->SetState(TypeBlockState::closed);

    // The tab and the line feed are dropped and the carriage return alone is kept in the run,
    // "ab\rc". Reading the area back turns it into "\r\n" again, so stored and returned text
    // differ in length.
    zone->SetClearText(Q("a\tb\r\nc"));
    // The run added by AddInlineChild is gone: the new text replaces the old content instead of
    // following it.
    ASSERT_EQ(zone->ChildNodes().size(), 1u);
    EXPECT_EQ(static_cast<THtmlInLine*>(zone->ChildNodes()[0].get())->ClearText(), Q("ab\rc"));
    EXPECT_EQ(zone->ClearText(), Q("ab\r\nc"));
    EXPECT_EQ(zone->State(), TypeBlockState::closed);
    // An empty text leaves no run behind, not even an empty one, and the flat list has to shrink
    // with it, which the last count confirms.
    zone->SetClearText(QString());
    EXPECT_TRUE(zone->ChildNodes().empty());
    EXPECT_EQ(t.d.FlatChildNodes().size(), 3u);   // span, its text, the text area
}

TEST(HtmlContent, FieldAccessors)
{
    // Flat order: span 0, "a" 1, b 2, "b" 3, input 4, select 5, and the text of the select 6.
    TDoc t("<span>a<b>b</b></span><input type=\"text\" value=\"abcdef\" maxlength=\"3\"><select>s</select>");
    auto* span = t.InLine(0);
    // The text of a container joins the runs below it, nested tags included.
    EXPECT_EQ(span->ClearText(), Q("ab"));
    // A span isn't a field, so giving it a value doesn't mark it as updated.
    span->SetValue(Q("x"));
    EXPECT_FALSE(span->Updated());
    // Replaces the direct text run and leaves the nested b alone, so "ab" becomes "nouveau"
    // followed by "b".
    span->SetClearText(Q("nouveau"));
    EXPECT_EQ(span->ClearText(), Q("nouveaub"));

    auto* saisie = t.InLine(4);
    ASSERT_EQ(saisie->InLineType(), TypeHtmlInLine::hiInput);
    // The limit of 3 already applies to the value written in the text: "abcdef" is held as "abc".
    EXPECT_EQ(saisie->Value(), Q("abc"));
    // Cut to three characters, this is the "abc" the field already holds, so it doesn't count as a
    // change. "xy" below does.
    saisie->SetValue(Q("abcdef"));
    EXPECT_FALSE(saisie->Updated());
    saisie->SetValue(Q("xy"));
    EXPECT_TRUE(saisie->Updated());
    EXPECT_EQ(saisie->Value(), Q("xy"));
    // A single-line field loses tabs and line breaks altogether, with no space put in their place.
    // This path doesn't apply the length limit: four characters remain where SetValue keeps three.
    saisie->SetClearText(Q("l1\r\n\tl2"));
    EXPECT_EQ(I::FieldValue(saisie), Q("l1l2"));

    EXPECT_FALSE(saisie->Disabled());
    // Disabling the whole document makes the field answer as disabled while its own flag stays
    // false, so the two sources remain distinct.
    t.d.SetVCLEnabled(false);
    EXPECT_TRUE(saisie->Disabled());
    EXPECT_FALSE(I::FieldDisabled(saisie));

    auto* choix = t.InLine(5);
    // In a select, a run of blanks of any kind becomes one space, and the ends keep one space
    // instead of being trimmed.
    choix->SetClearText(Q("  un \t deux\r\n "));
    EXPECT_EQ(choix->ClearText(), Q(" un deux "));
}

TEST(HtmlContent, ParentSetterAndTitle)
{
    const TDoc t("<p style=\"text-align: center\"><a href=\"http://x\" title=\"a &amp; b &lt;c&gt;\">lien</a></p>");
    THtmlContent* lien = t.Noeud(1);
    // The link declares no alignment; it takes the centre from the paragraph around it. Alignment
    // thus goes down the tree, unlike the font styles a tag sets.
    EXPECT_EQ(I::HAlign(lien), TypeHAlignment::haCenter);
    // Entities are decoded in the attribute value: &amp; &lt; and &gt; come back as plain
    // characters.
    EXPECT_EQ(lien->Title(), Q("a & b <c>"));
    EXPECT_EQ(lien->ParentBlock(), t.Noeud(0));
    EXPECT_EQ(t.Noeud(2)->URL(), Q("http://x"));   // the text run takes the link address
    THtmlInLine n;
    // A title set from code isn't parsed: quotes and angle brackets are returned as given, and the
    // node needs no document for it.
    n.SetTitle(Q("\"<x>\""));
    EXPECT_EQ(n.Title(), Q("\"<x>\""));
}

TEST(HtmlContent, DebugTexts)
{
    TDoc t("<div id=\"d\"><span style=\"overflow:hidden\">mot</span></div>");
    // One line per level from the root down to the node itself, three more spaces each time, then
    // the indentation for the text that would follow: 0, 3, 6, 9 and finally 12 spaces.
    EXPECT_EQ(t.Noeud(2)->GetDepth(), Q("<html>\r\n   <div>\r\n      <span>\r\n         <txt>\r\n            "));
    // The overflow is declared on the span, yet the mark also shows on the div around it and on
    // the text run inside it.
    EXPECT_EQ(t.Noeud(0)->DebugLine(false), Q(" ID: d  OVERFLW!"));
    EXPECT_EQ(t.Noeud(2)->DebugLine(false), Q(" OVERFLW! mot"));
    // Passing true adds the detail of the properties after the mark; the exact start of the line
    // isn't fixed here.
    EXPECT_TRUE(t.Noeud(1)->DebugLine(true).endsWith(Q(" OVERFLW! Overflow: hidden")));

    TDoc u("<span style=\"color: red; margin: 1px 2px; width: 50%; text-align: right; font-weight: bold\">x</span>"
           "<input type=\"checkbox\" name=\"n\" checked>");
    // Margins are printed left, top, right, bottom. "1px 2px" sets the top to 1 and the right to
    // 2, which reads [0,1,2,0], and the two other sides stay 0.
    EXPECT_EQ(u.Noeud(0)->InfosToString(),
              Q("font-weight:bold;, FtClr red, width:50%, MargPx[0,1,2,0], align: right"));
    // The border comes from the input tag and the right alignment from the checkbox type, since
    // neither is written in the text.
    EXPECT_EQ(u.Noeud(2)->InfosToString(), Q("BordPx[1,1,1,1], align: right, name=n, checked=1, disabled=0"));
}

TEST(HtmlContent, ValueReaders)
{
    TDoc t("<span>x</span>", 120);   // a canvas of 120 pixels per inch: lengths times 1.25
    const THtmlContent* n = t.Noeud(0);
    ASSERT_DOUBLE_EQ(t.d.CnvsFontRatio(), 1.25);

    // The base is what a percentage is taken of: "50%" with 200 gives 100, while "5%" with 0 gives
    // 0.
    struct Entier { const char* texte; int32_t base; int32_t valeur; };
    // Reading stops at the first character that isn't a digit, so "12px" is 12, and a text with no
    // digits is 0, not an error. Eleven nines come back as 999999999, which still fits in 32 bits.
    const Entier entiers[] = {{"12", 0, 12},      {" -7", 0, -7},   {"+3", 0, 3},       {"12px", 0, 12},
                              {"50%", 200, 100},   {"-50%", 10, -5}, {"5%", 0, 0},       {"abc", 0, 0},
                              {"", 0, 0},          {"-", 0, 0},     {"99999999999", 0, 999999999}};
    for (const Entier& e : entiers) EXPECT_EQ(n->LireEntier(Q(e.texte), e.base), e.valeur) << e.texte;
    // Drops the sign instead of clamping to 0. A percentage has no base to refer to here and gives
    // 0.
    EXPECT_EQ(n->LireEntierPositif(u"-12"), 12);
    EXPECT_EQ(n->LireEntierPositif(u"40%"), 0);

    using U = TypeParamUnit;
    // The unit is recognised, whatever its case, when it directly follows a number and ends the
    // text; a space, a missing number or trailing characters leave it undefined.
    const std::pair<const char*, U> unites[] = {{"12px", U::puPx}, {"12PT", U::puPt}, {"5%", U::puPerCent},
                                                {"12 px", U::puNotDefined}, {"12", U::puNotDefined},
                                                {"px", U::puNotDefined},    {"1px2", U::puNotDefined}};
    for (const auto& [texte, unite] : unites) EXPECT_EQ(n->LireUnite(Q(texte)), unite) << texte;

    // The flag tells whether a number without unit is accepted as pixels. An expected -1 means the
    // output must be left untouched.
    struct Longueur { const char* texte; bool sansUnite; int32_t px; int32_t pc; };
    // 100px is 100 x 1.25 = 125, and 10pt is 10 x 120 / 72 = 16.67, truncated to 16. A number
    // accepted without unit isn't scaled: 100 stays 100. A percentage fills the second output and
    // never the first.
    const Longueur longueurs[] = {{"100px", false, 125, -1}, {"10pt", false, 16, -1}, {"50%", false, -1, 50},
                                  {"100", true, 100, -1},    {"100", false, -1, -1},  {"-4px", false, -5, -1}};
    for (const Longueur& l : longueurs) {
        // Starting from -1 makes an output the call didn't write visible.
        int32_t px = -1, pc = -1;
        n->LireLongueur(Q(l.texte), px, pc, l.sansUnite);
        EXPECT_EQ(px, l.px) << l.texte;
        EXPECT_EQ(pc, l.pc) << l.texte;
    }
    EXPECT_DOUBLE_EQ(n->LireReel(u"1.5"), 1.5);
    // A comma is taken as a decimal separator as well as a dot.
    EXPECT_DOUBLE_EQ(n->LireReel(u"1,5"), 1.5);
    EXPECT_DOUBLE_EQ(n->LireReel(u"x"), 0.0);

    // The pixels are in top, right, bottom, left order and the percentages in a rectangle as left,
    // top, right, bottom, so "10%" for the top lands in the second place of its braces.
    struct Boite { const char* texte; std::array<int32_t, 4> px; TRect pc; };
    // One value goes to all four sides, but two values fill the top and the right and nothing
    // else. Lengths are scaled then truncated: 5px is 6.25 and gives 6, 3px is 3.75 and gives 3.
    // Numbers without unit stay as written, and a fifth value is ignored.
    const Boite boites[] = {
        {"5px 10px", {6, 12, 0, 0}, {}},
        {"3px", {3, 3, 3, 3}, {}},
        {"1 2 3 4 5", {1, 2, 3, 4}, {}},
        {"10% 5px", {0, 6, 0, 0}, {0, 10, 0, 0}},
        {"20%", {0, 0, 0, 0}, {20, 20, 20, 20}},
    };
    for (const Boite& b : boites) {
        // Zeroed first, so a side that received nothing compares as 0.
        TBorderPixels px{};
        TRect pc{};
        EXPECT_TRUE(n->LireBoite(Q(b.texte), px, pc)) << b.texte;
        EXPECT_EQ(px.Elements, b.px) << b.texte;
        EXPECT_EQ(pc, b.pc) << b.texte;
    }
    TBorderPixels px{};
    TRect pc{};
    // Blanks hold no value at all, which is reported as false so that a caller can tell it from a
    // box of zeros.
    EXPECT_FALSE(n->LireBoite(u"  ", px, pc));
}

TEST(HtmlContent, BorderShorthands)
{
    // The fields ending in 0 describe the top side, index 0 of the widths, and the others the left
    // side. Comparing two sides shows whether a declaration reached one side or all.
    struct Cas { const char* style; std::array<int32_t, 4> largeurs; TPenStyle style0; TColor couleur0; TPenStyle styleGauche; TColor couleurGauche; };
    const TColor bord = CouleurBordure();
    const auto S = TPenStyle::psSolid, C = TPenStyle::psClear;
    // The width decides: without one, "solid red" sets nothing and even erases an earlier border.
    // With a width alone, the style becomes solid and the colour the default one. A percentage
    // counts as a width, so "5% solid" sets style and colour while the pixels stay 0. Style and
    // colour may come in either order. An unknown colour name falls back to the default border
    // colour.
    const Cas cas[] = {
        {"border: 2px solid red", {2, 2, 2, 2}, S, clRed, S, clRed},
        {"border: 2px solid red; border: solid red", {0, 0, 0, 0}, C, clNone, C, clNone},
        {"border: 1px", {1, 1, 1, 1}, S, bord, S, bord},
        {"border: 2px solid red; border: none", {0, 0, 0, 0}, C, clNone, C, clNone},
        {"border-left: solid red", {0, 0, 0, 0}, C, clNone, C, clNone},
        {"border-left: 3px dashed", {0, 0, 0, 3}, C, clNone, TPenStyle::psDash, bord},
        {"border-top: 4px blue dotted", {4, 0, 0, 0}, TPenStyle::psDot, clBlue, C, clNone},
        {"border-left: 5% solid", {0, 0, 0, 0}, C, clNone, S, bord},
        {"border-width: 1px 2px; border-style: dashed; border-color: green", {1, 2, 0, 0}, TPenStyle::psDash, clGreen,
         TPenStyle::psDash, clGreen},
        {"border-color: pas", {0, 0, 0, 0}, C, bord, C, bord},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.style);
        // The temporary string lives until the end of this declaration, which is enough because
        // the constructor converts the text to a QString before returning.
        const TDoc t((std::string("<span style=\"") + c.style + "\">x</span>").c_str());
        const THtmlContent* n = t.Noeud(0);
        EXPECT_EQ(Px(I::BorderPixels(n)), c.largeurs);
        EXPECT_EQ(I::BorderStyles(n)[B::bTop], c.style0);
        EXPECT_EQ(I::BorderColors(n)[B::bTop], c.couleur0);
        EXPECT_EQ(I::BorderStyles(n)[B::bLeft], c.styleGauche);
        EXPECT_EQ(I::BorderColors(n)[B::bLeft], c.couleurGauche);
    }

    // The later outline-style with one value changes the top side and leaves the left one dashed,
    // whereas border-style above reaches both.
    const TDoc o("<span style=\"outline: 2px dashed blue; outline-style: dotted\">x</span>");
    EXPECT_EQ(Px(I::OutlinePixels(o.Noeud(0))), (std::array<int32_t, 4>{2, 2, 2, 2}));
    EXPECT_EQ(I::OutlineStyles(o.Noeud(0))[B::bTop], TPenStyle::psDot);
    EXPECT_EQ(I::OutlineStyles(o.Noeud(0))[B::bLeft], TPenStyle::psDash);
    EXPECT_EQ(I::OutlineColors(o.Noeud(0))[B::bRight], clBlue);
}

// One declaration or a short chain per case, read at 120 pixels per inch so that a px length that
// skipped the scaling would show.
TEST(HtmlContent, StyleDeclarations)
{
    using F = TFontStyle;
    struct Cas
    {
        const char* html;
        std::function<void(const THtmlContent*)> verifier;
    };
    // Property and colour names ignore case, but blanks at the end of a value are not trimmed:
    // "red ;" isn't recognised as red and "center " leaves the alignment inherited. A width
    // without unit is refused. An unknown property is skipped and the declarations after it are
    // still read. For a font family, the first name is kept, without quotes and in lower case.
    const Cas cas[] = {
        {"<span style=\"color: red\">", [](const THtmlContent* n) { EXPECT_EQ(I::Colors(n)[TypeFontColorStyle::fcsFont], clRed); }},
        {"<span style=\"color: red ;\">", [](const THtmlContent* n) { EXPECT_EQ(I::Colors(n)[TypeFontColorStyle::fcsFont], clWindowText); }},
        {"<span style=\"COLOR: RGB(1,2,3)\">", [](const THtmlContent* n) { EXPECT_EQ(I::Colors(n)[TypeFontColorStyle::fcsFont], RGB(1, 2, 3)); }},
        {"<span style=\"background-color: #00FF00\">", [](const THtmlContent* n) { EXPECT_EQ(n->ColorBack(), clLime); }},
        {"<span style=\"width: 100\">", [](const THtmlContent* n) { EXPECT_EQ(n->Width(), 0); }},
        {"<span style=\"width: 100px; height: -30%\">", [](const THtmlContent* n) {
             // 100px becomes 125 at this density. The sign of the percentage is dropped, so -30%
             // is kept as 30.
             EXPECT_EQ(n->Width(), 125);
             EXPECT_EQ(I::HeightPerCent(n), 30);
         }},
        {"<span style=\"font-weight: 400\">", [](const THtmlContent* n) {
             EXPECT_EQ(I::FontWeight(n), TypeFontWeight::fwNormal);
             EXPECT_FALSE(n->FontStyles().Contient(F::fsBold));
         }},
        {"<span style=\"font-weight: 401\">", [](const THtmlContent* n) {
             // Numeric weights have one threshold: 400 is still normal and 401 is bold.
             EXPECT_EQ(I::FontWeight(n), TypeFontWeight::fwBold);
             EXPECT_TRUE(n->FontStyles().Contient(F::fsBold));
         }},
        {"<span style=\"font-weight: bolder; font-style: oblique\">", [](const THtmlContent* n) {
             // The font knows just bold and italic, so bolder and oblique map to those, while the
             // style property keeps the finer value ftsOblique.
             EXPECT_EQ(n->FontStyles(), (TFontStyles{F::fsBold, F::fsItalic}));
             EXPECT_EQ(I::FontStyle(n), TypeFontStyle::ftsOblique);
         }},
        {"<span style=\"font-weight: heavy\">", [](const THtmlContent* n) { EXPECT_EQ(I::FontWeight(n), TypeFontWeight::fwInherit); }},
        {"<span style=\"font-size: x-large\">", [](const THtmlContent* n) { EXPECT_EQ(I::DeltaFtSize(n), 3); }},
        {"<span style=\"font-size: small; font-size: larger; font-size: larger\">", [](const THtmlContent* n) { EXPECT_EQ(I::DeltaFtSize(n), 2); }},
        {"<span style=\"font-size: inherit\">", [](const THtmlContent* n) {
             EXPECT_EQ(I::DeltaFtSize(n), 0);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puNotDefined);
         }},
        {"<span style=\"font-size: 12pt\">", [](const THtmlContent* n) {
             // Points are kept as written, while the next case scales pixels: 16px gives 16 x 1.25
             // = 20. The unit is stored alongside because the number alone doesn't tell which of
             // the two it is.
             EXPECT_EQ(n->FontSize(), 12);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puPt);
         }},
        {"<span style=\"font-size: 16px\">", [](const THtmlContent* n) {
             EXPECT_EQ(n->FontSize(), 20);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puPx);
         }},
        {"<span style=\"font-size: 16px; font-size: 50%\">", [](const THtmlContent* n) {
             // The percentage doesn't replace the size, which stays 20, but it does reset the unit
             // to undefined.
             EXPECT_EQ(n->FontSize(), 20);
             EXPECT_EQ(I::FtUnit(n), TypeParamUnit::puNotDefined);
         }},
        {"<span style=\"font-family: 'Courier New', monospace\">", [](const THtmlContent* n) { EXPECT_EQ(n->FontName(), Q("courier new")); }},
        {"<span style=\"text-decoration: underline; text-decoration: line-through\">", [](const THtmlContent* n) {
             // Successive decorations add up instead of replacing each other. A later "none"
             // clears those set by style, but it can't remove the underline that the ins tag
             // itself provides; in the same way strong stays bold under a normal weight.
             EXPECT_EQ(n->FontStyles(), (TFontStyles{F::fsUnderline, F::fsStrikeOut}));
             EXPECT_EQ(I::TextDeco(n), (TypeTextDecos{TypeTextDeco::tdUnderline, TypeTextDeco::tdLineThrough}));
         }},
        {"<ins style=\"text-decoration: none\">", [](const THtmlContent* n) { EXPECT_TRUE(n->FontStyles().Contient(F::fsUnderline)); }},
        {"<span style=\"text-decoration: underline; text-decoration: none\">", [](const THtmlContent* n) { EXPECT_TRUE(n->FontStyles().EstVide()); }},
        {"<span style=\"text-shadow: 2px 3px rgb(1, 2, 3)\">", [](const THtmlContent* n) {
             // The two lengths are the horizontal then the vertical offset. The colour contains
             // blanks after its commas and still has to be read as one value.
             EXPECT_EQ(I::ShadowText(n), TypeOnOffNot::SetOn);
             EXPECT_EQ(I::ShadowSize(n).cx, 2);
             EXPECT_EQ(I::ShadowSize(n).cy, 3);
             EXPECT_EQ(I::ShadowClr(n), RGB(1, 2, 3));
         }},
        {"<span style=\"text-shadow: none\">", [](const THtmlContent* n) { EXPECT_EQ(I::ShadowText(n), TypeOnOffNot::SetOff); }},
        {"<span style=\"margin-left: 10; padding-top: 4px; margin-right: 20%\">", [](const THtmlContent* n) {
             // Here a number without unit is accepted and not scaled, so 10 stays 10, while 4px
             // becomes 5. The percentage goes to a separate rectangle and not to the pixels. The
             // radius cases follow the same rule, 8px giving 10 and 8 giving 8.
             EXPECT_EQ(I::MarginPixels(n)[B::bLeft], 10);
             EXPECT_EQ(I::PaddingPixels(n)[B::bTop], 5);
             EXPECT_EQ(I::MarginPerCent(n).Right, 20);
         }},
        {"<span style=\"border-radius: 8px\">", [](const THtmlContent* n) { EXPECT_EQ(I::BorderRadius(n), 10); }},
        {"<span style=\"border-radius: 8\">", [](const THtmlContent* n) { EXPECT_EQ(I::BorderRadius(n), 8); }},
        {"<span style=\"overflow: hidden; text-overflow: clip; white-space: nowrap; vertical-align: bottom\">",
         [](const THtmlContent* n) {
             EXPECT_EQ(I::Overflow(n), TypeOverflowAttribute::oaHidden);
             EXPECT_EQ(I::TextOverflow(n), TypeTxtOverflowAttr::toaClip);
             EXPECT_EQ(I::WhiteSpace(n), TypeWhiteSpace::whsNoWrap);
             EXPECT_EQ(I::VAlign(n), TypeVAlignment::vaAlignBottom);
         }},
        {"<span style=\"text-align: center \">", [](const THtmlContent* n) { EXPECT_EQ(I::HAlign(n), TypeHAlignment::haInherit); }},
        {"<span style=\"line-height: 2; transform: rotate(45deg)\">", [](const THtmlContent* n) {
             // An inline node ignores line height and rotation. On the div cases below, a plain
             // number is a factor, 20px a height of 25 and 150% a percentage, each in its own
             // field. Angles are brought back within one turn, so 400deg is 40, and a negative
             // angle keeps its sign.
             EXPECT_DOUBLE_EQ(I::LineHFactor(n), 0.0);
             EXPECT_EQ(n->TextAngle(), 0);
         }},
        {"<div style=\"line-height: 1.5\">", [](const THtmlContent* n) { EXPECT_DOUBLE_EQ(I::LineHFactor(n), 1.5); }},
        {"<div style=\"line-height: 20px\">", [](const THtmlContent* n) { EXPECT_EQ(I::LineHeight(n), 25); }},
        {"<div style=\"line-height: 150%\">", [](const THtmlContent* n) { EXPECT_EQ(I::LineHPerCent(n), 150); }},
        {"<div style=\"transform: rotate(-45deg)\">", [](const THtmlContent* n) { EXPECT_EQ(n->TextAngle(), -45); }},
        {"<div style=\"transform: rotate(400deg)\">", [](const THtmlContent* n) { EXPECT_EQ(n->TextAngle(), 40); }},
        {"<ul style=\"list-style-type: square\">", [](const THtmlContent* n) { EXPECT_EQ(I::UlAttribute(n), TypeUlAttribute::Square); }},
        {"<ul style=\"list-style-type: none\">", [](const THtmlContent* n) { EXPECT_EQ(I::UlAttribute(n), TypeUlAttribute::ulNone); }},
        {"<strong style=\"font-weight: normal\">", [](const THtmlContent* n) { EXPECT_TRUE(n->FontStyles().Contient(F::fsBold)); }},
        {"<caption style=\"color: red\">", [](const THtmlContent* n) { EXPECT_EQ(I::Colors(n)[TypeFontColorStyle::fcsFont], clNone); }},
        {"<span style=\"inconnue: 3; color: blue\">", [](const THtmlContent* n) { EXPECT_EQ(I::Colors(n)[TypeFontColorStyle::fcsFont], clBlue); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.html);
        const TDoc t(c.html, 120);
        // Must stop the test on failure, since the checks dereference the node without looking.
        ASSERT_NE(t.Noeud(0), nullptr);
        c.verifier(t.Noeud(0));
    }
}

// Values given as tag attributes and not in a style, most of them at the default density.
TEST(HtmlContent, Attributes)
{
    struct Cas
    {
        const char* html;
        std::function<void(const TDoc&)> verifier;
    };
    // Values are expected between double quotes: a title in single quotes isn't read, and a title
    // containing ">" ends up empty. An empty value doesn't prevent the next attribute from being
    // read.
    const Cas cas[] = {
        {"<table><tr><td rowspan=\"1\" colspan=\"3\" cellpadding=\"4\">x</td></tr></table>", [](const TDoc& t) {
             // A row span of 1 is stored as 0, meaning no extra rows, while a column span of 3 is
             // stored as written. Code using the row span has to treat 0 as an ordinary cell.
             EXPECT_EQ(t.Bloc(2)->RowSpan(), 0);
             EXPECT_EQ(t.Bloc(2)->ColSpan(), 3);
             EXPECT_EQ(t.Bloc(2)->CellPadding(), 4);
         }},
        {"<ul type=\"square\"></ul><ul type=\"none\"></ul><ol type=\"A\"></ol><ol type=\"a\"></ol>", [](const TDoc& t) {
             EXPECT_EQ(I::UlAttribute(t.Noeud(0)), TypeUlAttribute::Square);
             EXPECT_EQ(I::UlAttribute(t.Noeud(1)), TypeUlAttribute::ulNone);
             // The list type is case-sensitive: "A" and "a" select two different numberings.
             EXPECT_EQ(I::OlAttribute(t.Noeud(2)), TypeOlAttribute::ABCUpper);
             EXPECT_EQ(I::OlAttribute(t.Noeud(3)), TypeOlAttribute::ABCLower);
         }},
        {"<input type=\"CHECKBOX\"><input type=\"checkbox\"><input type=\"radio\" style=\"text-align: left\">",
         [](const TDoc& t) {
             // The type is compared with its case, so "CHECKBOX" falls back to a text input and
             // doesn't get the right alignment that "checkbox" brings.
             EXPECT_EQ(t.InLine(0)->InputType(), TypeInputAttribute::iaText);
             EXPECT_EQ(I::HAlign(t.Noeud(0)), TypeHAlignment::haInherit);
             EXPECT_EQ(t.InLine(1)->InputType(), TypeInputAttribute::iaCheckbox);
             EXPECT_EQ(I::HAlign(t.Noeud(1)), TypeHAlignment::haRight);
             // An alignment given in the style wins over the one tied to the input type.
             EXPECT_EQ(I::HAlign(t.Noeud(2)), TypeHAlignment::haLeft);
         }},
        {"<input checked disabled readonly hidden overrideftsize name=\"n\" down=\"1\" size=\"-4\" rows=\"2\" cols=\"x\">",
         [](const TDoc& t) {
             const THtmlInLine* n = t.InLine(0);
             // For checked, disabled, readonly, hidden and overrideftsize, presence is enough.
             // "down" is different: it needs a value such as "1", and the next case shows that the
             // bare word leaves it false.
             EXPECT_TRUE(n->Checked());
             EXPECT_TRUE(n->Disabled());
             EXPECT_TRUE(n->IsReadOnly());
             EXPECT_TRUE(n->Hidden());
             EXPECT_TRUE(I::OverrideFtSize(n));
             EXPECT_TRUE(n->Down());
             EXPECT_EQ(n->Name(), Q("n"));
             // Sizes are read without sign, so -4 gives 4, and text that isn't a number gives 0.
             // The tag attribute of the next span case keeps its sign.
             EXPECT_EQ(I::InputSize(n), 4);
             EXPECT_EQ(I::Rows(n), 2);
             EXPECT_EQ(I::Cols(n), 0);
         }},
        {"<input down>", [](const TDoc& t) { EXPECT_FALSE(t.InLine(0)->Down()); }},
        {"<span id=\"i\" class=\"c\" onclick=\"o\" onmouseover=\"v\" onmouseout=\"u\" tag=\"-42\">x</span>",
         [](const TDoc& t) {
             const THtmlContent* n = t.Noeud(0);
             EXPECT_EQ(n->Id(), Q("i"));
             EXPECT_EQ(n->NodeClass(), Q("c"));
             EXPECT_EQ(n->OnClick(), Q("o"));
             EXPECT_EQ(n->OnMouseOver(), Q("v"));
             EXPECT_EQ(n->OnMouseOut(), Q("u"));
             EXPECT_EQ(n->NodeTag(), -42);
         }},
        // A value that is not an integer loses that attribute only.
        {"<span tag=\"douze\" id=\"suite\">x</span>", [](const TDoc& t) {
             EXPECT_EQ(t.Noeud(0)->NodeTag(), 0);
             EXPECT_EQ(t.Noeud(0)->Id(), Q("suite"));
         }},
        {"<span title=\"a>b\">x</span>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->Title(), QString()); }},
        {"<span title='simple'>x</span>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->Title(), QString()); }},
        {"<span title=\"\" id=\"i\">x</span>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->Id(), Q("i")); }},
        {"<span border=\"2\">x</span>", [](const TDoc& t) {
             // The border attribute behaves like a width alone in the style: four sides and a
             // solid line.
             EXPECT_EQ(Px(I::BorderPixels(t.Noeud(0))), (std::array<int32_t, 4>{2, 2, 2, 2}));
             EXPECT_EQ(I::BorderStyles(t.Noeud(0))[B::bTop], TPenStyle::psSolid);
         }},
        {"<a href=\"a&amp;b\">l</a><a href=\"#ici\">m</a><a class=\"over\" href=\"x\">n</a>", [](const TDoc& t) {
             EXPECT_EQ(t.Noeud(0)->URL(), Q("a&b"));
             EXPECT_TRUE(t.Noeud(0)->FontStyles().Contient(TFontStyle::fsUnderline));
             EXPECT_EQ(I::Colors(t.Noeud(0))[TypeFontColorStyle::fcsFont], CouleurLienHtml);
             // A link to an anchor in the page, "#ici", takes the document's disabled text colour
             // instead of the link colour.
             EXPECT_EQ(I::Colors(t.Noeud(2))[TypeFontColorStyle::fcsFont], t.d.DisabledTextColor());
             EXPECT_EQ(t.InLine(4)->UrlType(), TypeUrlType::utRollOver);
             // The class "over" switches the link to roll-over, which also removes the underline
             // that other links get.
             EXPECT_FALSE(t.Noeud(4)->FontStyles().Contient(TFontStyle::fsUnderline));
         }},
        {"<span href=\"x\" class=\"over\">s</span>", [](const TDoc& t) { EXPECT_EQ(t.Noeud(0)->URL(), QString()); }},
        {"<ornafont ornacode=\"AB\" ornasup=\"fsLock\" ornasupclr=\"fcRed\" ornasuptxt=\"2\"/>", [](const TDoc& t) {
             const THtmlInLine* n = t.InLine(0);
             // One character is kept, the first, so "AB" gives A.
             EXPECT_EQ(n->OrnaCode(), u'A');
             EXPECT_EQ(n->OrnaSuperPos(), TypeOrnaFontSuperposition::fsLock);
             EXPECT_EQ(n->OrnaSupClr(), TypeOrnaFontColor::fcRed);
             EXPECT_EQ(n->OrnaStateText(), Q("2"));
         }},
        {"<ornafont ornasup=\"cadenas\" ornasupclr=\"rouge\"/>", [](const TDoc& t) {
             // Names outside the known set fall back to the "none" values without an error.
             EXPECT_EQ(t.InLine(0)->OrnaSuperPos(), TypeOrnaFontSuperposition::fsNone);
             EXPECT_EQ(t.InLine(0)->OrnaSupClr(), TypeOrnaFontColor::fcNone);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.html);
        const TDoc t(c.html);
        c.verifier(t);
    }

    // Declared before the document that holds a callback referring to it, so it's destroyed after
    // that document.
    std::vector<QString> classes;
    THtmlDocument d;
    // Has to be in place before the parse, during which it's called once per class in document
    // order, for inline and block nodes alike.
    d.OnDecodeClass = [&](const QString& AClasse, THtmlContent*) { classes.push_back(AClasse); };
    d.SetHTMLString(Q("<span class=\"a\">x</span><p class=\"b\">y</p>"));
    d.PrepareDocument();
    EXPECT_EQ(classes, (std::vector<QString>{Q("a"), Q("b")}));
}

// A node carries only an object the program registered with the document; an address written
// in the text reaches nothing.
TEST(HtmlContent, ObjectsOnlyFromTheRegistry)
{
    THtmlDocument d;
    TObject objet;
    // Registration comes before the text is built because the text has to contain the key.
    // Registering the same object twice gives the same key, not a second entry.
    const QString cle = d.EnregistrerObjetNoeud(&objet);
    EXPECT_EQ(d.EnregistrerObjetNoeud(&objet), cle);
    const QString adresse = QString::number(quintptr(&objet), 16);
    d.SetHTMLString(Q("<span tobject=\"") + cle + Q("\">a</span><span tobject=\"") + adresse +
                    Q("\">b</span><span tobject=\"zz\">c</span>"));
    d.PrepareDocument();
    // The spans sit at 0, 2 and 4, with their text runs in between. Only the first one carries a
    // registered key.
    EXPECT_EQ(d.FlatChildNodes()[0]->NodeData(), &objet);
    EXPECT_EQ(d.FlatChildNodes()[2]->NodeData(), nullptr);
    EXPECT_EQ(d.FlatChildNodes()[4]->NodeData(), nullptr);
    // No new parse takes place after this, yet the node stops giving the object, so withdrawing it
    // is enough before destroying it.
    d.RetirerObjetNoeud(&objet);
    EXPECT_EQ(d.FlatChildNodes()[0]->NodeData(), nullptr);
    EXPECT_EQ(d.ObjetNoeud(cle), nullptr);
}

TEST(HtmlContent, EmbeddedPictures)
{
    // The width of 3 identifies the picture after decoding.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = QString::fromLatin1(OctetsImage(image, "PNG").toBase64());
    const QString bmp = QString::fromLatin1(OctetsImage(image, "BMP").toBase64());
    const QString jpg = QString::fromLatin1(OctetsImage(image, "JPG").toBase64());
    // A few bytes announcing 100000 x 100000 pixels, to check that the announced size leads to a
    // refusal and not to a huge allocation.
    const QString geante = QString::fromLatin1(PngAnnonce(100000, 100000).toBase64());
    // Tells which of the two holders must be filled; both false means that no picture is kept.
    struct Cas { QString src; bool wic; bool bmp; };
    // Line breaks inside the base64 text are accepted. The subtype is matched as written: "jpg" is
    // read but "jpeg" isn't, with the same data. A bitmap goes to its own holder. Unreadable or
    // cut data, another subtype, a file path and a web address all leave the node without picture.
    const Cas cas[] = {
        {Q("data:image/png;base64,") + png.left(10) + Q("\r\n") + png.mid(10), true, false},
        {Q("data:image/jpg;base64,") + jpg, true, false},
        {Q("data:image/jpeg;base64,") + jpg, false, false},
        {Q("data:image/bmp;base64,") + bmp, false, true},
        {Q("data:image/png;base64,") + geante, false, false},
        {Q("data:image/png;base64,!!!"), false, false},
        {Q("data:image/png;base64,") + bmp.left(12), false, false},
        {Q("data:image/x-emf;base64,") + png, false, false},
        {Q("images/logo.png"), false, false},
        {Q("http://exemple.fr/logo.png"), false, false},
    };
    for (const Cas& c : cas) {
        // Shortened because the embedded data would flood the failure message.
        SCOPED_TRACE(c.src.left(40).toStdString());
        THtmlDocument d;
        d.SetHTMLString(Q("<img src=\"") + c.src + Q("\">"));
        // A picture that can't be read must not make the preparation of the document fail.
        ASSERT_TRUE(d.PrepareDocument());
        const auto* n = static_cast<THtmlInLine*>(d.FlatChildNodes()[0]);
        EXPECT_EQ(n->WicImg() != nullptr, c.wic);
        EXPECT_EQ(n->Bmp() != nullptr, c.bmp);
        if (n->WicImg()) {
            EXPECT_EQ(n->WicImg()->Width(), 3);
        }
        if (n->Bmp()) {
            // A bitmap read from the text is marked transparent.
            EXPECT_TRUE(n->Bmp()->Transparent());
        }
    }
    // Only an img reads its source.
    THtmlDocument d;
    d.SetHTMLString(Q("<span src=\"data:image/png;base64,") + png + Q("\">x</span>"));
    d.PrepareDocument();
    EXPECT_EQ(static_cast<THtmlInLine*>(d.FlatChildNodes()[0])->WicImg(), nullptr);
}

TEST(HtmlContent, ResourcePictures)
{
    {
        // Run before the cache is registered, so each picture is loaded by the node itself and
        // lands in the holder for its kind, bitmap or JPEG.
        const TDoc sansCache("<img resourceid=\"Information\"><img resourceid=\"Bandeau\"><img resourceid=\"Triangle\">"
                             "<img resourceid=\"Absente\">");
        EXPECT_NE(sansCache.InLine(0)->Bmp(), nullptr);
        EXPECT_NE(sansCache.InLine(1)->Jpg(), nullptr);
        EXPECT_NE(sansCache.InLine(2)->Bmp(), nullptr);
        const THtmlInLine* absente = sansCache.InLine(3);
        // An unknown resource fills none of the three holders, but the node keeps the requested
        // name.
        EXPECT_TRUE(!absente->Png() && !absente->Jpg() && !absente->Bmp());
        EXPECT_EQ(absente->ResourceId(), Q("Absente"));
    }
    RefPtr<IGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    // The registry is global: from here on, documents created in this process can find the cache
    // without being given it.
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, cache.Get());
    {
        const TDoc avecCache("<img resourceid=\"Information\">");
        // The same pointer as in the cache, so the node shares that picture instead of making a
        // second one. The kind changes as well: PNG here, bitmap without the cache.
        EXPECT_EQ(avecCache.InLine(0)->Png(), cache->GetImage(Q("Information")));
        THtmlDocument impression;
        // Set before the parse, when the picture is chosen. Printing takes a bitmap of its own
        // even with a cache present, and the width check ensures it's the same size as the cached
        // one.
        impression.SetDrawOptions({THtmlDocument::TypeDrawOption::doPrintMode});
        impression.SetHTMLString(Q("<img resourceid=\"Information\">"));
        impression.PrepareDocument();
        const auto* n = static_cast<THtmlInLine*>(impression.FlatChildNodes()[0]);
        EXPECT_EQ(n->Png(), nullptr);
        ASSERT_NE(n->Bmp(), nullptr);
        EXPECT_EQ(n->Bmp()->Width(), cache->GetImage(Q("Information"))->Width());
    }
    // Without this, the cache would stay registered after the test and later documents would load
    // their pictures another way.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}
