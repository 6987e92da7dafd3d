/*
 * Draws HTML cells on a grid whose canvas records each primitive, then checks the recorded fills
 * and texts, node colours, layout counts, heights and captures. DrawStdHTML takes a string and
 * works through the drawer's own document, read back with DocumentHTML(), while DrawStdHTMLCache
 * takes a document owned by the caller, which the drawer lists in DocumentsHTML() when it paints.
 * Primitives pile up from draw to draw, so a test empties the canvas with Vider() before looking
 * at what the next draw alone produced.
 */
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DessinCellulesEssai_test.h"
#include "testing/ModeAffichage.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using E = TOkTDrawState;
using G = TRecordedPrimitive::Genre;

// Joins the recorded runs in painting order, because one cell's text can reach the canvas in
// several pieces, for instance where bold begins or ends.
QString DchTextes(const DcGrille& g)
{
    QString t;
    for (const auto& p : g.Textes()) t += p.Texte;
    return t;
}

// Ownership stays with the test: the drawer receives the raw pointer from get(), which lets a test
// destroy the document before the grid or after it.
std::unique_ptr<THtmlDocument> DchDocument(const QString& AHtml)
{
    auto d = std::make_unique<THtmlDocument>();
    d->SetHTMLString(AHtml);
    return d;
}

TEST(DessinCellulesHtml, UnDocumentTransparentLitSurLeFondDeLaCellule)
{
    // A document drawn over the ground its caller painted (a tree's row: #E2E2E2, dark #4B4B4B):
    // its red reads there, not on the window's colour it would otherwise assume.
    for (const bool sombre : {false, true}) {
        // Created before the grid, so that the grid is both built and painted under this theme.
        const ModeAffichage mode(sombre);
        DcGrille g;
        const TListOkTDrawState etat{E::gdNotEditable, E::gdAlternate1};
        TRect r;
        g.FDessin.DrawStdHTML(r, Rect(0, 0, 200, 30), QStringLiteral("<span style=\"color: red;\">td</span> cellule"),
                              etat, true);
        const TColor fond = g.FDessin.CouleurFondCellule(etat);
        // Without this flag the test would pass when no run reads "td", since the contrast check
        // would then never run.
        bool vu = false;
        for (const auto& t : g.Textes())
            if (t.Texte.trimmed() == QStringLiteral("td")) {
                vu = true;
                EXPECT_GE(RapportContraste(t.Font.Color, fond), 4.5) << sombre;
            }
        EXPECT_TRUE(vu);
    }
}

TEST(DessinCellulesHtml, CellulesVidesEtSelection)
{
    DcGrille g;
    const TRect cellule = Rect(0, 0, 200, 30);
    TRect r;
    // An empty cell is only filled.
    g.FDessin.DrawStdHTML(r, cellule, QString(), {}, false);
    // With nothing to lay out, the returned rectangle is the whole cell; with text, further down,
    // it starts 4 pixels in from the left edge.
    EXPECT_EQ(r, cellule);
    // One primitive in all and one fill among them: together the two counts prove that no text was
    // drawn.
    EXPECT_EQ(g.FCanvas.Primitives().size(), 1u);
    EXPECT_EQ(g.Remplissages().size(), 1u);
    g.FCanvas.Vider();
    // A document that was never given any HTML must behave like the empty string above, through
    // the other entry point.
    THtmlDocument vide;
    g.FDessin.DrawStdHTMLCache(r, cellule, &vide, {}, nullptr, false);
    EXPECT_EQ(r, cellule);
    EXPECT_EQ(g.FCanvas.Primitives().size(), 1u);

    // A selected row: the selection colour behind the text, the text in the highlight-text colour.
    g.FCanvas.Vider();
    g.FDessin.DrawStdHTML(r, cellule, QStringLiteral("<b>Lundi</b> matin"), {E::gdSelected}, false);
    // An assertion that stops the test, because the next line indexes the first fill.
    ASSERT_FALSE(g.Remplissages().empty());
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, g.FDessin.CouleurSelectionPeinture());
    ASSERT_FALSE(g.Textes().empty());
    for (const auto& t : g.Textes()) EXPECT_EQ(t.Font.Color, clHighlightText);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.Left, cellule.Left + 4);

    // Under a quick search the same row shows the marks and no selection colour.
    g.FCanvas.Vider();
    g.FDessin.SetMotsRecherche({QStringLiteral("lundi")});
    g.FDessin.DrawStdHTML(r, cellule, QStringLiteral("<b>Lundi</b> matin"), {E::gdSelected}, false);
    EXPECT_TRUE(g.FDessin.DocumentHTML()->WordsSelected());
    ASSERT_FALSE(g.Remplissages().empty());
    // The cell is drawn with gdSelected, yet its ground must equal the one computed for no state
    // at all.
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, g.FDessin.CouleurFondCellule({}));
    // The "Lundi" run is left out: it matches the searched "lundi" despite the capital and carries
    // the mark, so its colour is not checked here.
    for (const auto& t : g.Textes()) {
        if (t.Texte.contains(QStringLiteral("matin"))) {
            EXPECT_NE(t.Font.Color, clHighlightText);
        }
    }
    // Marking must neither lose nor repeat text. Spaces are dropped so that the result does not
    // depend on how they are shared between runs.
    EXPECT_EQ(DchTextes(g).remove(u' '), QStringLiteral("Lundimatin"));
    // The search ends: the marks go.
    g.FDessin.SetMotsRecherche({});
    g.FDessin.DrawStdHTML(r, cellule, QStringLiteral("<b>Lundi</b> matin"), {}, false);
    EXPECT_FALSE(g.FDessin.DocumentHTML()->WordsSelected());
}

TEST(DessinCellulesHtml, DocumentsGardesParLaSource)
{
    DcGrille g;
    const TRect cellule = Rect(0, 0, 300, 30);
    auto doc = DchDocument(QStringLiteral("<span id=\"a\">Alpha</span> <span id=\"b\">Beta</span>"));
    TRect r;
    g.FDessin.DebutPeinture();
    g.FDessin.DrawStdHTMLCache(r, cellule, doc.get(), {E::gdSelected}, nullptr, false);
    ASSERT_TRUE(doc->DocumentReady());
    EXPECT_TRUE(g.FDessin.DocumentSelectionne(doc.get()));
    ASSERT_EQ(g.FDessin.DocumentsHTML().size(), 1);
    // Drawn again for the same selected row: neither parsed nor laid out again.
    const THtmlContent* premier = doc->FlatChildNodes().front();
    // The layout count and the first node's address are taken after the first draw; a second draw
    // in the same state must change neither.
    const int64_t misesEnPage = doc->NombreMisesEnPage();
    g.FDessin.DrawStdHTMLCache(r, cellule, doc.get(), {E::gdSelected}, nullptr, false);
    EXPECT_EQ(doc->FlatChildNodes().front(), premier);
    EXPECT_EQ(doc->NombreMisesEnPage(), misesEnPage);
    EXPECT_EQ(g.FDessin.DocumentsHTML().size(), 1);

    // Selecting a node colours that node only; another node gives the first its background back.
    THtmlContent* a = nullptr;
    THtmlContent* b = nullptr;
    for (THtmlContent* n : doc->FlatChildNodes()) {
        if (n->Id() == QStringLiteral("a")) a = n;
        if (n->Id() == QStringLiteral("b")) b = n;
    }
    ASSERT_TRUE(a && b);
    // Read while the whole row is selected, and still expected once nothing is: selecting a whole
    // document leaves the nodes' own backgrounds alone, whereas selecting one node changes that
    // node's.
    const TColor fondA = a->ColorBack(), fondB = b->ColorBack();
    g.FDessin.DrawStdHTMLCache(r, cellule, doc.get(), {E::gdSelected}, a, false);
    // The state still holds gdSelected, but naming a node replaces the selection of the whole
    // document.
    EXPECT_FALSE(g.FDessin.DocumentSelectionne(doc.get()));
    EXPECT_EQ(g.FDessin.NoeudSelectionne(doc.get()), a);
    EXPECT_EQ(a->ColorBack(), g.FDessin.CouleurSelectionPeinture());
    EXPECT_EQ(b->ColorBack(), fondB);
    EXPECT_TRUE(g.FDessin.NoeudMontreSelectionne(doc.get(), a));
    EXPECT_FALSE(g.FDessin.NoeudMontreSelectionne(doc.get(), b));
    g.FCanvas.Vider();
    g.FDessin.DrawStdHTMLCache(r, cellule, doc.get(), {E::gdSelected}, b, false);
    EXPECT_EQ(a->ColorBack(), fondA);
    EXPECT_EQ(b->ColorBack(), g.FDessin.CouleurSelectionPeinture());
    // Comparing two booleans checks both directions: the "Beta" run must have the highlight colour
    // and no other run may have it.
    for (const auto& t : g.Textes())
        EXPECT_EQ(t.Font.Color == clHighlightText, t.Texte.contains(QStringLiteral("Beta"))) << t.Texte.toStdString();
    // Unselected: everything back.
    g.FDessin.DrawStdHTMLCache(r, cellule, doc.get(), {}, nullptr, false);
    EXPECT_EQ(b->ColorBack(), fondB);
    EXPECT_FALSE(g.FDessin.NoeudMontreSelectionne(doc.get(), b));

    // A document destroyed by its owner leaves the grid's list; the owner's own handler still runs.
    int32_t appels = 0;
    auto autre = DchDocument(QStringLiteral("<b>x</b>"));
    // Set before the first draw, so the drawer finds a handler already in place and must keep it
    // working. Both documents are destroyed below, but the counter belongs to this one, hence one
    // call.
    autre->OnDestroy = [&appels](THtmlDocument*) { ++appels; };
    g.FDessin.DrawStdHTMLCache(r, cellule, autre.get(), {}, nullptr, false);
    EXPECT_EQ(g.FDessin.DocumentsHTML().size(), 2);
    doc.reset();
    autre.reset();
    EXPECT_TRUE(g.FDessin.DocumentsHTML().isEmpty());
    EXPECT_EQ(appels, 1);

    // A grid that goes first leaves the documents it drew safe to destroy.
    auto survivant = DchDocument(QStringLiteral("<i>y</i>"));
    {
        DcGrille g2;
        g2.FDessin.DrawStdHTMLCache(r, cellule, survivant.get(), {E::gdSelected}, nullptr, false);
        EXPECT_EQ(g2.FDessin.DocumentsHTML().size(), 1);
    }
    // The grid is already gone here. No expectation follows: the check is that destroying the
    // document does not call back into it.
    survivant.reset();
}

TEST(DessinCellulesHtml, HauteursDeLignes)
{
    DcGrille g(20);
    // Comes before TailleCar(), so that the character height is that of the cell font.
    g.FDessin.PreparerFonteCellule();
    const int32_t ht = g.FDessin.TailleCar().cy;
    int32_t h = 0;
    // Three lines: three line heights and two paddings.
    EXPECT_TRUE(g.FDessin.MesurerHauteurHTML(400, QStringLiteral("un<br>deux<br>trois"), h));
    int32_t une = 0;
    EXPECT_TRUE(g.FDessin.MesurerHauteurHTML(400, QStringLiteral("un"), une));
    EXPECT_EQ(une, 20);   // never less than the default row height
    TRect utilise;
    {
        THtmlDocument d;
        d.SetHTMLString(QStringLiteral("un<br>deux<br>trois"));
        // The document needs the drawer's own setup, otherwise its height could not be compared
        // with the one measured above.
        g.FDessin.PreparerDocumentHTML(&d);
        THtmlDocument::TypeDrawErrors e;
        // 392 is the 400 pixel column less 4 of padding on each side, and the huge height leaves
        // room for every line. Padding above and below then adds 8: a used height of 50 would give
        // a row of 58.
        utilise = d.Draw(g.FCanvas, Rect(0, 0, 392, 65535),
                         {THtmlDocument::TypeDrawOption::doCalcSize, THtmlDocument::TypeDrawOption::doForceFontSize,
                          THtmlDocument::TypeDrawOption::doCompactMode},
                         e);
    }
    EXPECT_GE(utilise.Height(), 3 * ht);
    EXPECT_EQ(h, utilise.Height() + 8);
    EXPECT_EQ(g.FDessin.HauteurLigneHTML(400, QStringLiteral("un<br>deux<br>trois")), h);
    // A table the engine cannot finish.
    EXPECT_FALSE(g.FDessin.MesurerHauteurHTML(
        400, QStringLiteral("<table><caption>a</caption><caption>b</caption><tr><td>x</td></tr></table>"), h));

    // A plain text measured on a zoomed grid: back to zoom level 1 first.
    const QString texte = QStringLiteral("Un texte assez long pour tenir sur plusieurs lignes de la cellule");
    const int32_t base = g.FDessin.HauteurLigneTexte(120, texte);
    g.FGrille.Zoomer(3);
    // If the zoom had not changed, finding the same height again would prove nothing.
    ASSERT_GT(g.FGrille.NiveauZoom(), 1);
    g.FDessin.PreparerFonteCellule();
    EXPECT_EQ(g.FDessin.HauteurLigneTexte(120, texte), base);
    // Measuring changes the grid itself: the zoom level in force before the call is not restored.
    EXPECT_EQ(g.FGrille.NiveauZoom(), 1);
    EXPECT_GT(base, 2 * ht);

    // A height of 16 with a margin of 2 on both sides needs 20 pixels: exactly 20 fits, 19 does
    // not.
    EXPECT_TRUE(g.FDessin.TientAvecMarges(Rect(0, 0, 10, 20), 2, 16));
    EXPECT_FALSE(g.FDessin.TientAvecMarges(Rect(0, 0, 10, 19), 2, 16));
}

TEST(DessinCellulesHtml, CaptureDuDocumentEntier)
{
    DcGrille g;
    // Too low for three paragraphs, so finding the last one in the captured text shows that the
    // capture is not cut to the cell.
    const TRect basse = Rect(0, 0, 150, 12);
    auto doc = DchDocument(QStringLiteral("<p>premier</p><p>deuxième</p><p>troisième &amp; dernier</p>"));
    TRect r;
    {
        // The capture lasts as long as this block, and each mode gets its own. The cell is
        // prepared before it is drawn, and the result is read before the block ends.
        TCaptureCellules capture(g.FDessin, TModeExport::meCSV);
        g.FDessin.PreparerCelluleCapture(basse);
        g.FDessin.DrawStdHTMLCache(r, basse, doc.get(), {E::gdSelected}, nullptr, false);
        const QString t = g.FDessin.GetTexteCapture();
        EXPECT_TRUE(t.contains(QStringLiteral("premier")));
        EXPECT_TRUE(t.contains(QStringLiteral("troisième & dernier"))) << t.toStdString();
        EXPECT_TRUE(r.IsEmpty());
    }
    {
        TCaptureCellules capture(g.FDessin, TModeExport::meCalcInfoCell);
        g.FDessin.PreparerCelluleCapture(basse);
        g.FDessin.DrawStdHTML(r, basse, QStringLiteral("<b>x</b>"), {}, false);
        EXPECT_EQ(g.FDessin.CanvasCapture()->InfoCell().FDrawCell, TypeDrawCell::dwHtml);
    }
    {
        TCaptureCellules capture(g.FDessin, TModeExport::meCalcSize);
        g.FDessin.PreparerCelluleCapture(basse);
        g.FDessin.DrawStdHTML(r, basse, QStringLiteral("<b>largeur</b>"), {}, false);
        EXPECT_GT(g.FDessin.GetLargeurCapture(), 0);
    }
    // Nothing of the captures reached the picture, and the document was not kept for the hints.
    for (const auto& p : g.FCanvas.Primitives()) EXPECT_NE(p.Type, G::TextOut);
    EXPECT_TRUE(g.FDessin.DocumentsHTML().isEmpty());
}

} // namespace
