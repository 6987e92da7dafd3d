/*
 * Shows the node tree of an HTML viewer's document, with the details of the selected node below
 * it. Charger copies the hierarchy into the tree, where each entry keeps a plain pointer to its
 * document node, so it must run again once those nodes are replaced. Selecting an entry fills the
 * text area, then scrolls the viewer to the node and frames it; SelectionnerContenu goes the other
 * way, from a document node to its entry. A button compares the computed rectangles with the drawn
 * ones and marks the entries that differ.
 */
#include "diagnostics/VWHTMLTVDebugger.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "core/Format.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr TypeCodeChar GlypheRectangles = 0xE92E;
// The low byte of a TColor is red, the reverse of the order in an HTML colour.
constexpr TColor RougeMarque = 0x0000FF;

bool EstCellule(const THtmlContent* ANoeud)
{
    return THtmlDocument::TestBlockType(ANoeud, {TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh});
}

} // namespace

// Builds the label as HTML: the node type in bold red, a sample letter in the node's own colours,
// then its debug line. A node without a frame colour gets CouleurNoireOuBlanche as the frame of
// its sample.
QString LibelleNoeudHtml(const THtmlContent* ANoeud)
{
    TColorsArray couleurs;
    couleurs.Init();
    const TColor cadre = ANoeud->ColorFrame();
    couleurs.InitCouleurs(ANoeud->ColorBack(), ANoeud->ColorFont(), cadre == clNone ? CouleurNoireOuBlanche() : cadre);
    return Format(QStringLiteral("<span style=\"font-weight: bold; color: red; font-family: Courier New;\">%s&nbsp;</span>"),
                  ANoeud->TypeToString()) +
           Format(QStringLiteral("<span %s style=\"%s\">%s</span>"), QString(), CouleursVersCSS(couleurs),
                  QStringLiteral("&nbsp;F&nbsp;")) +
           ANoeud->DebugLine(false);
}

// Compares the rectangles pair by pair up to the shorter list, so surplus ones are ignored and an
// empty list gives False. Any difference counts for an ordinary node. For a cell computed as
// [0,0,50,20], drawing it at [0,10,50,30] or [0,0,60,20] is accepted, but [0,0,50,24] is not, as
// its height went from 20 to 24.
bool RectanglesDifferents(const std::vector<TRect>& ACalcules, const std::vector<TRect>& ADessines, bool ACellule)
{
    for (size_t i = 0; i < std::min(ACalcules.size(), ADessines.size()); ++i) {
        const TRect& c = ACalcules[i];
        const TRect& d = ADessines[i];
        if (c == d) continue;
        const bool memeLargeur = c.Right - c.Left == d.Right - d.Left;
        const bool memeHauteur = c.Bottom - c.Top == d.Bottom - d.Top;
        // a cell follows its row: only a change of its height is a fault of the layout
        if (memeLargeur && memeHauteur) {
            if (!ACellule) return true;
        } else if (!ACellule || !memeHauteur) {
            return true;
        }
    }
    return false;
}

bool RectanglesDifferents(const THtmlContent* ANoeud)
{
    return RectanglesDifferents(ANoeud->CalcRects(), ANoeud->Rects(), EstCellule(ANoeud));
}

TVWHtmlDebugger::TVWHtmlDebugger(QObject* AOwner, TVWCustomHTMLViewer* AVisualiseur)
    : TAvecInterfaces<TVWSkinForm, IHtmlTVDebugger>(AOwner, 1), FVisualiseurHTML(AVisualiseur)
{
    setObjectName(QStringLiteral("VWHtmlDebugger"));
    SetResizeable(true);
    SetKeyPreview(true);
    resize(624, 441);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    FTVDebug = new TVWTreeviewListe(Contenu());
    FTVDebug->setObjectName(QStringLiteral("TVDebug"));
    FTVDebug->SetActiverEdition(false);
    FTVDebug->SetActiverDragDrop(false);
    FTVDebug->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
    FTVDebug->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    FTVDebug->SetAvecBouton(TypeBoutonInterne::bExport, false);
    colonne->addWidget(FTVDebug, 3);
    FMemo = new QPlainTextEdit(Contenu());
    FMemo->setObjectName(QStringLiteral("Memo"));
    QFont police(QStringLiteral("Courier New"));
    police.setPixelSize(11);
    FMemo->setFont(police);
    FMemo->setReadOnly(true);
    colonne->addWidget(FMemo, 1);
    FBoutonRectangles = FTVDebug->AjouterBouton(true, 1);
    FBoutonRectangles->SetGlyphe(GlypheRectangles, clNone);
    FBoutonRectangles->setToolTip(QStringLiteral("Marquer les rectangles dessinés différents des rectangles calculés"));
    FBoutonRectangles->OnClick = TNotifyEvent::De<&TVWHtmlDebugger::ClicRectangles>(this);
    // SelectionnerContenu takes this handler away during its own selection and then puts it back.
    FTVDebug->OnNodeChange = [this](TObject*, uint32_t ANumero, const TypeTreeNode&) { TVDebugChange(ANumero); };
    // the ticks only tell what the button found
    FTVDebug->OnNodeChecking = [](TObject*, uint32_t, const TypeTreeNode&, bool& AAccept) { AAccept = false; };
    // An entry whose Data is not an HTML node, or whose node has no title, leaves the hint text as
    // it was.
    FTVDebug->SetOnNodeAccederHint([](QObject*, uint32_t, const TypeTreeNode& ANode, QString& AText) {
        const auto* noeud = dynamic_cast<const THtmlContent*>(ANode.Data);
        if (noeud && !noeud->Title().isEmpty()) AText += Format(QStringLiteral("<div>Title: %s<div>"), noeud->Title());
    });
}

void TVWHtmlDebugger::ClicRectangles(QObject*)
{
    MarquerRectanglesDifferents();
}

// Adds the descendants of ANoeud under APere, depth first; the entry of ANoeud itself must already
// exist. The document keeps ownership of the nodes.
void TVWHtmlDebugger::AjouterFils(uint32_t APere, THtmlContent* ANoeud)
{
    for (const auto& fils : ANoeud->ChildNodes()) {
        const uint32_t n = FTVDebug->AjouterNoeudFils(APere, TypeTreeNode::DefaultHtmlTreeNode(LibelleNoeudHtml(fils.get()), fils.get()));
        AjouterFils(n, fils.get());
    }
}

void TVWHtmlDebugger::Charger()
{
    // Without a viewer the tree keeps its present content.
    if (!FVisualiseurHTML) return;
    FTVDebug->BeginUpdate();
    FTVDebug->Vider();
    THtmlDocument& document = FVisualiseurHTML->Document();
    const uint32_t racine = FTVDebug->AjouterNoeudFils(0, TypeTreeNode::DefaultTreeNode(document.TypeToString(), &document));
    AjouterFils(racine, &document);
    if (const uint32_t premier = FTVDebug->GetPremierNoeud()) FTVDebug->DeployerNoeud(premier, false);
    FTVDebug->EndUpdate();
}

// Searches the entries one by one for the pointer. The result 0 means none, for a null node as for
// one that is not in the tree.
uint32_t TVWHtmlDebugger::NoeudDe(const THtmlContent* ANoeud) const
{
    if (!ANoeud) return 0;
    for (uint32_t n : FTVDebug->GetNumerosNoeuds()) {
        TypeTreeNode t;
        if (FTVDebug->LireNoeud(n, t) && t.Data == ANoeud) return n;
    }
    return 0;
}

void TVWHtmlDebugger::SelectionnerContenu(THtmlContent* ANoeud)
{
    const uint32_t n = NoeudDe(ANoeud);
    if (n == 0) return;
    // With the handler in place, selecting the entry would run TVDebugChange, which rewrites the
    // text and scrolls and reframes the viewer the request may come from. It is put back on both
    // paths, or later clicks in the tree would show nothing.
    const TProcNodeEvent evenement = std::move(FTVDebug->OnNodeChange);
    FTVDebug->OnNodeChange = nullptr;
    try {
        FTVDebug->SelectionnerNoeud(n);
    } catch (...) {
        FTVDebug->OnNodeChange = evenement;
        throw;
    }
    FTVDebug->OnNodeChange = evenement;
}

void TVWHtmlDebugger::TVDebugChange(uint32_t ANumero)
{
    // Cleared before any test, so the details of the previous entry do not remain when nothing is
    // selected.
    FMemo->clear();
    if (ANumero == 0) return;
    TypeTreeNode t;
    if (!FTVDebug->LireNoeud(ANumero, t)) return;
    if (auto* noeud = dynamic_cast<THtmlContent*>(t.Data)) AfficherDetail(noeud);
}

void TVWHtmlDebugger::AfficherDetail(THtmlContent* ANoeud)
{
    FMemo->appendPlainText(ANoeud->DebugLine(false));
    FMemo->appendPlainText(ANoeud->InfosToString());
    const std::vector<TRect>& calc = ANoeud->CalcRects();
    const std::vector<TRect>& dessin = ANoeud->Rects();
    // Writes only the pairs that differ, by strict equality: a cell that merely moved is listed
    // here although the marking button accepts it.
    for (size_t i = 0; i < std::min(calc.size(), dessin.size()); ++i) {
        const TRect& c = calc[i];
        const TRect& d = dessin[i];
        if (c == d) continue;
        FMemo->appendPlainText(Format(QStringLiteral("Calc rect [%d,%d,%d,%d] %dx%d\r\nDraw rect [%d,%d,%d,%d] %dx%d"),
                                      c.Left, c.Top, c.Right, c.Bottom, c.Right - c.Left, c.Bottom - c.Top, d.Left, d.Top,
                                      d.Right, d.Bottom, d.Right - d.Left, d.Bottom - d.Top));
    }
    // The text is complete at this point; the rest needs the viewer.
    if (!FVisualiseurHTML) return;
    int32_t haut = 0;
    bool avecHaut = false;
    // The top comes from the first drawn rectangle, or for an inline node without one from its
    // zone. With neither, the scroll position is left alone but the node is still framed.
    if (!dessin.empty()) {
        haut = dessin.front().Top;
        avecHaut = true;
    } else if (ANoeud->EstInLine()) {
        haut = ANoeud->GetZoneRect().Top;
        avecHaut = true;
    }
    if (avecHaut) {
        // scrolled only when the node's top is out of the visible part
        QScrollBar* barre = FVisualiseurHTML->verticalScrollBar();
        const int32_t debut = barre->value();
        const int32_t fin = debut + FVisualiseurHTML->viewport()->height();
        // With 100 to 399 visible, a top at 500 scrolls to 480, leaving 20 pixels above it; a top
        // at 10 scrolls to 0, not to -10.
        if (haut < debut || haut >= fin) barre->setValue(std::max(0, haut - 20));
    }
    FVisualiseurHTML->update();
    FVisualiseurHTML->EncadrerNoeud(ANoeud);
}

void TVWHtmlDebugger::MarquerRectanglesDifferents()
{
    FTVDebug->BeginUpdate();
    QList<uint32_t> marques;
    for (uint32_t n : FTVDebug->GetNumerosNoeuds()) {
        TypeTreeNode t;
        if (!FTVDebug->LireNoeud(n, t)) continue;
        const auto* noeud = dynamic_cast<const THtmlContent*>(t.Data);
        if (!noeud) continue;
        // The marks are reset before the comparison, so a second click removes those of nodes that
        // now agree. The changes are made to a copy of the entry and take effect through
        // ModifierNoeud.
        t.Checked = false;
        t.CheckType = TypeNodeCheck::ncNone;
        t.FontColor = 0;
        if (RectanglesDifferents(noeud)) {
            t.Checked = true;
            t.CheckType = TypeNodeCheck::ncCheck;
            t.FontColor = RougeMarque;
            marques.append(n);
        }
        FTVDebug->ModifierNoeud(n, std::move(t));
    }
    std::sort(marques.begin(), marques.end());
    // Revealed once all entries are rewritten, in ascending order of their numbers.
    for (uint32_t n : marques) FTVDebug->MontrerNoeud(n);
    FTVDebug->EndUpdate();
}

RefPtr<IHtmlTVDebugger> TInstanciateurTVDebugger::CreerDebugger(TVWCustomHTMLViewer* AViewer)
{
    QWidget* fiche = AViewer ? AViewer->window() : nullptr;
    // A viewer that is itself a window is returned by its own window(); the debugger is then
    // created without an owner, as it is for a null viewer.
    if (fiche == AViewer) fiche = nullptr;
    auto* debugger = CreerFiche<TVWHtmlDebugger>(fiche, AViewer);
    return RefPtr<IHtmlTVDebugger>(static_cast<IHtmlTVDebugger*>(debugger));
}
