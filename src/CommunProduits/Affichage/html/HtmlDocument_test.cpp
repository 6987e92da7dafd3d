/*
 * Feeds small HTML texts to a THtmlDocument and checks what comes out: the tree, its flat list,
 * the repair of tables, the bounds on outside text, the saved file and the settings. The usual
 * path is SetHTMLString, which empties the document, then PrepareDocument, which builds the tree;
 * the result is then read as one string through TLecteurNoeudHtml::Arbre, or through
 * FlatChildNodes and ToPlainText. Nodes belong to their document, so a pointer taken from the flat
 * list holds only until the text is set again or the document goes. Drawing is touched in one test
 * only, as a measure on a recording canvas.
 */
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The literals are read as UTF-8 whatever the local encoding, so accented letters compare equal on
// every machine.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The document is local and its nodes go with it on return: only the string gets out.
QString Arbre(const char* AHtml)
{
    THtmlDocument d;
    d.SetHTMLString(Q(AHtml));
    d.PrepareDocument();
    return TLecteurNoeudHtml::Arbre(&d);
}

// Every node of the tree once in the flat list, in document order, knowing its document.
void VerifierListePlate(const THtmlDocument& ADoc)
{
    // The expected list is built by a walk of the tree itself, starting at the document's
    // children: the document is not in its own flat list.
    std::vector<THtmlContent*> ordre;
    // A std::function, because the walk calls itself by name.
    std::function<void(const THtmlContent*)> parcourir = [&](const THtmlContent* n) {
        for (const auto& e : n->ChildNodes()) {
            // A node goes in before its children: this gives document order. For div[b["x"] i] the
            // list is div, b, "x", i.
            ordre.push_back(e.get());
            EXPECT_EQ(e->Document(), &ADoc);
            EXPECT_EQ(e->Parent(), n);
            parcourir(e.get());
        }
    };
    parcourir(&ADoc);
    // Pointers are compared, so a node missing, listed twice or out of place fails here even when
    // its tag and text look right.
    EXPECT_EQ(ordre, ADoc.FlatChildNodes());
}

} // namespace

// Each row: an HTML text and the tree the parser builds from it (tag names, text runs in quotes,
// children in brackets).
TEST(HtmlDocument, ParserCases)
{
    struct Cas { const char* html; const char* arbre; };
    // The rows fix what the parser does, surprising results included. A comment ends at its first
    // ">", so "a<!-- x > y -->b" keeps " y -->b" as text. References are decoded once: "&amp;lt;"
    // gives "&lt;" and stops there. A tab right after a tag's name makes the tag unknown, and only
    // its text is left. A line break disappears in a div, but becomes a single CR in pre and
    // textarea.
    const Cas cas[] = {
        // text runs and implied bodies
        {"texte seul", "\"texte seul\""},
        {"a <b>gras</b> fin", "\"a \" b[\"gras\"] \" fin\""},
        {"<html><body><font color=\"red\">x</font></body></html>", "\"x\""},
        {"<B>x</B>", "b[\"x\"]"},
        {"<p>a < b</p>x <3 y", "p[\"a < b\"] \"x <3 y\""},
        {"<div>un\ndeux</div>", "div[\"undeux\"]"},
        {"<pre>un\r\ndeux</pre>", "pre[\"un\rdeux\"]"},
        {"<pre><b>a\r\nb</b></pre>", "pre[b[\"a\rb\"]]"},
        {"<textarea>l1\r\n\tl2</textarea>", "textarea[\"l1\rl2\"]"},
        {"<p> \r\n\t </p>", "p"},
        {"<p> mot   autre </p>", "p[\" mot autre \"]"},
        {"<select><option>Un</option><option>Deux</option></select>", "select[option\"Un\" option\"Deux\"]"},
        {"<span/>x", "span[\"x\"]"},
        {"<br/>x<br />y", "br \"x\" br \"y\""},
        {"<b\tclass=\"x\">y</b>", "\"y\""},
        {"a <b", "\"a \""},
        {"a <b x", "\"a \""},
        {"<p>a</p", "p[\"a\"]"},
        {"<é>x</é>", "\"x\""},
        // nesting as the parser sees it
        {"<li>a<li>b", "li[\"a\" li[\"b\"]]"},
        {"<b><i>x</b>y", "b[i[\"x\"]] \"y\""},
        {"<span>a<p>b</p>c</span>", "span[\"a\" \"c\"] p[\"b\"]"},
        {"<textarea><b>x</b></textarea>", "textarea[\"x\"]"},
        {"<input>x", "input \"x\""},
        // comments and declarations
        {"<p>a<!-- c -->b</p>", "p[\"ab\"]"},
        {"a<!-- x > y -->b", "\"a y -->b\""},
        {"<!DOCTYPE html><p>x</p>", "p[\"x\"]"},
        {"<<!x>!y>z", "\"z\""},
        {"a<!-- sans fin", "\"a<!-- sans fin\""},
        // character references; what does not decode stays as written
        {"a &amp;lt; b", "\"a &lt; b\""},
        {"&eacute;t&eacute;&#33;&#x41;", "\"été!A\""},
        {"Dupont & Fils", "\"Dupont & Fils\""},
        {"R&D; <b>x &inconnu; y</b>", "\"R&D; \" b[\"x &inconnu; y\"]"},
        // a fault in one tag or attribute loses only that one
        {"</div><p>x</p>", "p[\"x\"]"},
        {"x</span>y", "\"x\" \"y\""},
        {"<div>a</div></div><b>b</b>", "div[\"a\"] b[\"b\"]"},
        {"<span tag=\"zz\" tobject=\"?\">a</span><b>b</b>", "span[\"a\"] b[\"b\"]"},
        {"<span style=\"color\">a</span><i>b</i>", "span[\"a\"] i[\"b\"]"},
        // table repair
        {"<table>texte<tr><td>c</td></tr></table>", "table[tr[td[\"c\"]]]"},
        {"<table><tr>mal<td>c</td></tr></table>", "\"mal\" table[tr[td[\"c\"]]]"},
        {"<table><tbody><tr><td>c</td></tr></tbody></table>", "table[tr[td[\"c\"]]]"},
        {"<table><thead><tr><th>t</th></tr></thead><caption>l</caption></table>", "table[tr[th[\"t\"]] caption[\"l\"]]"},
        {"<div><table><tr><b>g</b><td>c</td></tr></table></div>", "div[b[\"g\"] table[tr[td[\"c\"]]]]"},
        {"<table><tr><td><table>x<tr><td>y</td></tr></table></td></tr></table>",
         "\"x\" table[tr[td[table[tr[td[\"y\"]]]]]]"},
        {"<table><p>para<b>gras</b></p><tr><td>c</td></tr></table>", "table[tr[td[\"c\"]]]"},
        {"<table><tr><table><tr>x<td>y</td></tr></table></tr></table>", "\"x\" table[tr[td[\"y\"]]] table[tr]"},
        {"<div><table><tr>a<b>b</b><td>c</td>d</tr></table>e</div>", "div[\"a\" b[\"b\"] \"d\" table[tr[td[\"c\"]]] \"e\"]"},
    };
    // EXPECT rather than ASSERT: a failing row prints its HTML and the rows after it still run.
    for (const Cas& c : cas) EXPECT_EQ(Arbre(c.html), Q(c.arbre)) << c.html;
}

// One node at a time, as the repair of the whole tree does it.
TEST(HtmlDocument, EjectTableNode)
{
    THtmlDocument d;
    d.SetHTMLString(Q("<div><table><tr><td>c</td></tr></table></div>"));
    d.PrepareDocument();
    // The flat list is div, table, tr, td, "c", so the cell is at index 3.
    THtmlContent* cellule = d.FlatChildNodes()[3];
    ASSERT_EQ(cellule->TypeToString(), Q("td"));
    // The cell leaves with its content and lands just before the table, under the div. The emptied
    // row stays.
    EXPECT_TRUE(d.EjectTableNode(cellule));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&d), Q("div[td[\"c\"] table[tr]]"));
    EXPECT_EQ(cellule->Parent(), d.FlatChildNodes()[0]);
    // The table is found at index 2, where document order (div, td, "c", table) would put it at 3.
    // After a single ejection the flat list is therefore not in document order, and
    // VerifierListePlate would not hold here.
    THtmlContent* table = d.FlatChildNodes()[2];
    ASSERT_EQ(table->TypeToString(), Q("table"));
    // False does not mean that nothing happened: the row is not moved out but removed, from the
    // tree and from the flat list, which goes from five nodes to four. Its pointer must not be
    // used afterwards.
    EXPECT_FALSE(d.EjectTableNode(table->ChildNodes()[0].get()));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&d), Q("div[td[\"c\"] table]"));
    EXPECT_EQ(d.FlatChildNodes().size(), 4u);
    EXPECT_FALSE(d.EjectTableNode(&d));
}

TEST(HtmlDocument, PreparationAndFlatList)
{
    THtmlDocument d;
    // With no text there is nothing to build: the answer is false and the flat list stays empty.
    EXPECT_FALSE(d.PrepareDocument());
    EXPECT_FALSE(d.DocumentReady());
    d.SetHTMLString(Q("<!-- note --><div><table><tr>x<td>a<b>b</b></td></tr></table><i>c</i></div>"));
    EXPECT_TRUE(d.PrepareDocument());
    EXPECT_TRUE(d.DocumentReady());
    // The text handed back is the one without its comment, not the one given.
    EXPECT_EQ(d.HTMLString(), Q("<div><table><tr>x<td>a<b>b</b></td></tr></table><i>c</i></div>"));
    EXPECT_EQ(d.State(), TypeBlockState::closed);
    EXPECT_GE(d.PrepareTime(), 0.0);
    // The repair has moved "x" out of the row to before the table, so this also checks that the
    // list follows the repaired tree: div, "x", table, tr, td, "a", b, "b", i, "c".
    VerifierListePlate(d);
    EXPECT_TRUE(THtmlDocument::TestBlockType(d.FlatChildNodes()[0], {TypeHtmlBlock::hbDiv}));
    EXPECT_FALSE(THtmlDocument::TestBlockType(nullptr, {TypeHtmlBlock::hbDiv}));
    EXPECT_FALSE(THtmlDocument::TestInLineType(d.FlatChildNodes()[0], TypeHtmlsInLine::Tous()));
    // The document is a block by class, but TestBlockType excludes it even when asked for all
    // types.
    EXPECT_FALSE(THtmlDocument::TestBlockType(&d, TypeHtmlsBlock::Tous()));

    // Preparing again rebuilds from scratch; setting the text empties the document.
    EXPECT_TRUE(d.PrepareDocument());
    VerifierListePlate(d);
    d.SetHTMLString(Q("<b>x</b>"));
    EXPECT_FALSE(d.DocumentReady());
    EXPECT_TRUE(d.ChildNodes().empty());
}

TEST(HtmlDocument, AppendDocument)
{
    THtmlDocument vide;
    // Appending works on a document that never had a text or a preparation.
    EXPECT_TRUE(vide.AppendDocument(Q("<p>un</p>")));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&vide), Q("p[\"un\"]"));
    EXPECT_EQ(vide.HTMLString(), Q("<p>un</p>"));

    THtmlDocument d;
    d.SetHTMLString(Q("<p>un</p>"));
    d.PrepareDocument();
    // The comment is dropped from the stored text as well, which grows by the rest of the
    // fragment.
    EXPECT_TRUE(d.AppendDocument(Q("<b>deux</b><!-- c -->trois")));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&d), Q("p[\"un\"] b[\"deux\"] \"trois\""));
    EXPECT_EQ(d.HTMLString(), Q("<p>un</p><b>deux</b>trois"));
    VerifierListePlate(d);
    // The layout dispatches on the routine bound to a node, so appended nodes need theirs bound
    // just like the first ones.
    for (const THtmlContent* n : d.FlatChildNodes()) EXPECT_NE(n->DrawFunc(), TypeRoutineDessin::rdAucune);
    // A fragment that holds only a comment adds no node and gives false. The five nodes left are
    // p, "un", b, "deux" and "trois".
    EXPECT_FALSE(d.AppendDocument(Q("<!-- rien -->")));
    EXPECT_EQ(d.FlatChildNodes().size(), 5u);
}

// Outside text cannot nest deeper than the bound, whatever it asks; what lies deeper goes to
// the deepest node allowed, and nothing is lost.
TEST(HtmlDocument, NestingIsBounded)
{
    QString html;
    // 15,000 tags opened and none closed, against a bound of 64.
    for (int i = 0; i < 5000; ++i) html += Q("<div><span><b>");
    html += Q("fond");
    THtmlDocument d;
    d.SetHTMLString(html);
    ASSERT_TRUE(d.PrepareDocument());
    int32_t profondeur = 0;
    QString texte;
    for (const THtmlContent* n : d.FlatChildNodes()) {
        profondeur = std::max<int32_t>(profondeur, n->Niveau());
        if (const auto* i = dynamic_cast<const THtmlInLine*>(n); i && i->InLineType() == TypeHtmlInLine::hiText)
            texte += i->ClearText();
    }
    // One more than the bound is accepted, as the text run lies below the tag that holds it.
    EXPECT_LE(profondeur, THtmlDocument::ProfondeurMax + 1);
    EXPECT_EQ(texte, Q("fond"));
    VerifierListePlate(d);
}

TEST(HtmlDocument, SaveToFileWritesUtf8)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(Q("doc.html"));
    THtmlDocument d;
    // The three cases of line end at once: LF alone, CR LF, and none after the last line. All must
    // come out as CR LF, the last one added.
    d.SetHTMLString(Q("<p>Élève</p>\nligne 2\r\nligne 3"));
    d.SaveToFile(chemin);
    QFile f(chemin);
    // Opened without the Text flag, so that Qt leaves the CR characters in what is read.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<p>\xC3\x89l\xC3\xA8ve</p>\r\nligne 2\r\nligne 3\r\n"));
    // The folder does not exist: the failure is raised to the caller, not swallowed.
    EXPECT_THROW(d.SaveToFile(dossier.filePath(Q("absent/doc.html"))), EWriteError);
}

TEST(HtmlDocument, Settings)
{
    THtmlDocument d;
    EXPECT_EQ(d.ZoomFactor(), 1.0f);
    d.SetZoomFactor(0.2f);
    EXPECT_EQ(d.ZoomFactor(), 1.0f);
    // A factor within range is rounded: 1.95 becomes 2.0, while 1.5 below is kept as it is.
    d.SetZoomFactor(1.95f);
    EXPECT_EQ(d.ZoomFactor(), 2.0f);
    d.SetZoomFactor(1.5f);
    EXPECT_EQ(d.ZoomFactor(), 1.5f);
    // Out of range, the value is ignored and not brought back to the nearest bound: the 1.5 set
    // before stays.
    d.SetZoomFactor(9.0f);
    EXPECT_EQ(d.ZoomFactor(), 1.5f);
    EXPECT_EQ(d.FontName(), Q("Arial"));
    EXPECT_EQ(d.FontSize(), 8);
    EXPECT_EQ(d.ColorFont(), clWindowText);
    EXPECT_EQ(d.TextOverflow(), TypeTxtOverflowAttr::toaEllipsis);
    EXPECT_EQ(d.TypeToString(), Q("html"));
    EXPECT_EQ(d.DocMarginBrut(), -1);

    d.SetHTMLString(Q("<b>x</b>"));
    d.PrepareDocument();
    // Changing the automatic colours empties the tree, unlike the settings that only invalidate
    // the layout: the document must be prepared again.
    d.SetCouleursAuto(false);
    EXPECT_FALSE(d.DocumentReady());
    EXPECT_EQ(d.WindowColor(), clWhite);
    EXPECT_EQ(d.DisabledTextColor(), clGrayText);

    bool detruit = false;
    {
        THtmlDocument e;
        e.OnDestroy = [&](THtmlDocument* ADoc) { detruit = ADoc == &e; };
    }
    EXPECT_TRUE(detruit);
}

// Outside text is bounded: past the node count, the length or one run without a break, the
// rest is dropped, and every drawing reports itself not finished.
TEST(HtmlDocument, BornesDuTexte)
{
    struct TCas
    {
        QString Html;
        THtmlDocument::TypeLimites Limites;
        const char* Garde;      // what the tree still holds
        const char* Perdu;      // what it lost
    };
    const auto limites = [](int64_t ANoeuds, qsizetype ALongueur, qsizetype AMot) {
        THtmlDocument::TypeLimites l;
        l.NoeudsMax = ANoeuds;
        l.LongueurMax = ALongueur;
        l.MotMax = AMot;
        return l;
    };
    // Each row passes one bound only. The list wants over 2,000 nodes (an li and its text, 1,001
    // times) where 100 are allowed; the second has a run of 5,000 characters where 100 are
    // allowed; the third has about 10,000 characters where 200 are allowed, in words of one
    // letter.
    const TCas cas[] = {
        {Q("<ul>") + Q("<li>x</li>").repeated(1000) + Q("<li>fin</li></ul>"), limites(100, 1 << 20, 1000), "x", "fin"},
        {Q("début ") + Q("y").repeated(5000) + Q(" fin"), limites(1000, 1 << 20, 100), "début", "fin"},
        {Q("début ") + Q("z ").repeated(5000) + Q("fin"), limites(1000, 200, 100), "début", "fin"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(qPrintable(c.Html.left(30)));
        THtmlDocument d;
        // Set before the text is parsed: SetLimites invalidates the layout but does not rebuild a
        // tree already there.
        d.SetLimites(c.Limites);
        d.SetHTMLString(c.Html);
        d.PrepareDocument();
        EXPECT_TRUE(d.Tronque());
        EXPECT_LE(int64_t(d.FlatChildNodes().size()), c.Limites.NoeudsMax);
        const QString texte = d.ToPlainText(Q(" "));
        EXPECT_TRUE(texte.contains(Q(c.Garde)));
        EXPECT_FALSE(texte.contains(Q(c.Perdu)));
        for (const QString& mot : texte.split(u' ')) EXPECT_LE(mot.size(), c.Limites.MotMax);
        TRecordingCanvas canvas({0, 0, 2000, 2000});
        THtmlDocument::TypeDrawErrors e;
        // A measure alone, without painting, must already report the cut.
        d.Draw(canvas, {0, 0, 2000, 2000}, {THtmlDocument::TypeDrawOption::doCalcSize}, e);
        EXPECT_TRUE(e.Contient(THtmlDocument::TypeDrawError::deNotFinished));
        // Appending keeps the bounds of the whole tree.
        d.AppendDocument(c.Html);
        EXPECT_LE(int64_t(d.FlatChildNodes().size()), c.Limites.NoeudsMax);
    }
    // The default bounds: 2 MB of list items make no more nodes than allowed, quickly.
    THtmlDocument d;
    // 2,000,000 characters stay under the length bound of 32 MB, but would make 400,000 nodes: the
    // node bound alone cuts, and the tree is filled to exactly 200,000.
    d.SetHTMLString(Q("<li>x</li>").repeated(200'000));
    d.PrepareDocument();
    EXPECT_TRUE(d.Tronque());
    EXPECT_EQ(int64_t(d.FlatChildNodes().size()), THtmlDocument::TypeLimites{}.NoeudsMax);
    // Text within the bounds is whole.
    THtmlDocument petit;
    petit.SetHTMLString(Q("<p>un <b>deux</b></p>"));
    petit.PrepareDocument();
    EXPECT_FALSE(petit.Tronque());
}
