// The HTML debugger over a real viewer: the tree, the memo, the marks of moved rectangles.
#include "diagnostics/VWHTMLTVDebugger.h"

#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Brings a real viewer and its debugger to a known start: the document is laid out, drawn and
// loaded into the tree, and each node's drawn rectangles equal its computed ones. Whatever
// difference a test then finds is one it made itself through PoserRects.
struct TViewerEssai
{
    explicit TViewerEssai(const QString& AHtml)
    {
        Viewer.resize(500, 400);
        Viewer.SetHTML(AHtml);
        Viewer.show();
        QApplication::processEvents();
        Viewer.grab();
        // a measuring pass leaves the layout's rectangles, which the drawing is then given as its own
        TRecordingCanvas canevas(TRect{0, 0, 500, 4000});
        THtmlDocument::TypeDrawErrors erreurs;
        Viewer.Document().Draw(canevas, TRect{0, 0, 480, 4000}, THtmlDocument::TypeDrawOptions{DetailHtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
        for (THtmlContent* n : Noeuds()) TLecteurNoeudHtml::PoserRects(n, n->CalcRects());
        // No owner is passed, so the unique_ptr alone deletes the window.
        Debugger.reset(CreerFiche<TVWHtmlDebugger>(nullptr, &Viewer));
        Debugger->Charger();
    }
    // The nodes of the document depth first.
    std::vector<THtmlContent*> Noeuds()
    {
        std::vector<THtmlContent*> r;
        // A std::function and not an auto lambda, because the walk calls itself by name for the
        // children.
        std::function<void(THtmlContent*)> parcourir = [&](THtmlContent* n) {
            for (const auto& f : n->ChildNodes()) {
                r.push_back(f.get());
                parcourir(f.get());
            }
        };
        parcourir(&Viewer.Document());
        return r;
    }
    THtmlContent* Premier(const QString& ABalise)
    {
        for (THtmlContent* n : Noeuds())
            if (n->TypeToString() == ABalise) return n;
        return nullptr;
    }
    // A node counts as marked only when its tree entry has both the tick and the mark's font
    // colour; one without the other fails.
    bool Coche(THtmlContent* ANoeud)
    {
        TypeTreeNode t;
        return Debugger->TVDebug()->LireNoeud(Debugger->NoeudDe(ANoeud), t) && t.Checked && t.FontColor == 0x0000FF;
    }
    TVWHTMLViewer Viewer;
    // Declared after Viewer and so destroyed before it: the debugger never outlives the viewer it
    // watches.
    std::unique_ptr<TVWHtmlDebugger> Debugger;
};

// Moves a rectangle by DX, DY and grows it by DW, DH on its right and bottom edges only. {10, 20,
// 110, 40} with DH = 6 gives {10, 20, 110, 46}: same corner, height 26 instead of 20.
TRect Decale(TRect R, int32_t DX, int32_t DY, int32_t DW, int32_t DH)
{
    return {R.Left + DX, R.Top + DY, R.Right + DX + DW, R.Bottom + DY + DH};
}

} // namespace

TEST(VWHTMLTVDebugger, ArbreEtMemo)
{
    TViewerEssai e("<p>un</p><p>deux</p>");
    TVWTreeviewListe* arbre = e.Debugger->TVDebug();
    const uint32_t racine = arbre->GetPremierNoeud();
    const TypeTreeNode r = arbre->GetNoeud(racine);
    EXPECT_EQ(r.Caption, "html");
    EXPECT_TRUE(r.EstDeploye);
    ASSERT_EQ(r.NumerosFils.size(), 2);
    for (uint32_t f : r.NumerosFils) {
        const TypeTreeNode n = arbre->GetNoeud(f);
        ASSERT_NE(n.HtmlDocument, nullptr);
        const QString c = n.HtmlDocument->HTMLString();
        // The comparison is on the exact markup, down to the two spaces before the second style,
        // so any change of the caption's layout shows up here.
        EXPECT_TRUE(c.startsWith("<span style=\"font-weight: bold; color: red; font-family: Courier New;\">p&nbsp;</span><span  style=\""))
            << c.toStdString();
        EXPECT_TRUE(c.contains(">&nbsp;F&nbsp;</span>")) << c.toStdString();
    }

    // equal rectangles: the two description lines only; one differing pair adds its entry
    THtmlContent* p = e.Premier("p");
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->CalcRects().empty());
    // Called directly with the node's number, which fills the memo without going through a click
    // in the tree.
    e.Debugger->TVDebugChange(e.Debugger->NoeudDe(p));
    const QString detail = e.Debugger->Memo()->toPlainText();
    EXPECT_TRUE(detail.startsWith(p->DebugLine(false))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(p->InfosToString())) << detail.toStdString();
    EXPECT_FALSE(e.Debugger->Memo()->toPlainText().contains("Calc rect"));
    std::vector<TRect> dessin = p->CalcRects();
    dessin[0] = Decale(dessin[0], 3, 4, 0, 0);
    TLecteurNoeudHtml::PoserRects(p, dessin);
    e.Debugger->TVDebugChange(e.Debugger->NoeudDe(p));
    EXPECT_EQ(e.Debugger->Memo()->toPlainText().count("Calc rect ["), 1);
    EXPECT_EQ(e.Debugger->Memo()->toPlainText().count("Draw rect ["), 1);

    // the viewer's tracking: the node is selected, the memo stays
    THtmlContent* deuxieme = e.Noeuds().back()->Parent() == &e.Viewer.Document() ? e.Noeuds().back() : e.Noeuds()[e.Noeuds().size() - 2];
    const QString memo = e.Debugger->Memo()->toPlainText();
    e.Debugger->AfficherNoeud(deuxieme);
    EXPECT_EQ(arbre->GetNumeroNoeudSelectionne(), e.Debugger->NoeudDe(deuxieme));
    EXPECT_EQ(e.Debugger->Memo()->toPlainText(), memo);
    // a node the tree does not hold selects nothing
    THtmlDocument etranger;
    e.Debugger->SelectionnerContenu(&etranger);
    EXPECT_EQ(arbre->GetNumeroNoeudSelectionne(), e.Debugger->NoeudDe(deuxieme));
    // no node: the memo empties
    e.Debugger->TVDebugChange(0);
    EXPECT_TRUE(e.Debugger->Memo()->toPlainText().isEmpty());
}

TEST(VWHTMLTVDebugger, RegleDesRectanglesDifferents)
{
    // 100 wide and 20 high; each case below changes only what its label says, so a wrong answer
    // points to one part of the rule.
    const TRect r{10, 20, 110, 40};
    struct Cas
    {
        const char* Quoi;
        TRect Dessin;
        bool Cellule;
        bool Marque;
    };
    const Cas cas[] = {
        {"cellule déplacée", Decale(r, 5, 5, 0, 0), true, false},
        {"cellule plus large", Decale(r, 0, 0, 7, 0), true, false},
        {"cellule plus haute", Decale(r, 0, 0, 0, 6), true, true},
        {"cellule plus large et plus haute", Decale(r, 0, 0, 3, 6), true, true},
        {"paragraphe déplacé", Decale(r, 0, 9, 0, 0), false, true},
        {"paragraphe plus large", Decale(r, 0, 0, 4, 0), false, true},
        {"identiques", r, false, false},
    };
    for (const Cas& c : cas) EXPECT_EQ(RectanglesDifferents({r}, {c.Dessin}, c.Cellule), c.Marque) << c.Quoi;
    // only the pairs present on both sides count
    EXPECT_FALSE(RectanglesDifferents({r, r}, {r}, false));
}

TEST(VWHTMLTVDebugger, MarquesDansLArbre)
{
    TViewerEssai e("<p>un</p><p>deux</p>");
    std::vector<THtmlContent*> p;
    for (THtmlContent* n : e.Noeuds())
        if (n->TypeToString() == "p") p.push_back(n);
    ASSERT_EQ(p.size(), 2u);
    std::vector<TRect> r = p[1]->CalcRects();
    ASSERT_FALSE(r.empty());
    r[0] = Decale(r[0], 0, 9, 0, 0);
    TLecteurNoeudHtml::PoserRects(p[1], r);
    // Two passes over unchanged rectangles: marking sets the state from the comparison and must
    // not toggle it, or the second pass would untick p[1].
    for (int32_t fois = 0; fois < 2; ++fois) {
        e.Debugger->MarquerRectanglesDifferents();
        EXPECT_FALSE(e.Coche(p[0])) << fois;
        EXPECT_TRUE(e.Coche(p[1])) << fois;
    }
    // once the drawing follows the layout again the mark goes
    TLecteurNoeudHtml::PoserRects(p[1], p[1]->CalcRects());
    // Goes through the button this time, which also checks that its click leads to the same
    // marking, and that marking removes ticks as well as adding them.
    e.Debugger->BoutonRectangles()->Click();
    EXPECT_FALSE(e.Coche(p[1]));
    // the ticks never change at the user's hand
    TLecteurNoeudHtml::PoserRects(p[1], r);
    e.Debugger->MarquerRectanglesDifferents();
    TVWTreeviewListe* arbre = e.Debugger->TVDebug();
    arbre->SelectionnerNoeud(e.Debugger->NoeudDe(p[1]));
    QTest::keyClick(arbre->Liste(), Qt::Key_Space);
    EXPECT_TRUE(e.Coche(p[1]));
}
