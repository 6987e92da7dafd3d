#pragma once
// The HTML debugger: the node tree of the document one viewer shows, each node with its tag, its
// colours and its description; the selected node's style and the rectangles the layout computed
// beside those it drew, framed on the viewer. A button ticks every node whose drawing moved or
// resized away from its layout.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/ObjetInterfacable.h"

#include <QPointer>
#include <vector>

class QPlainTextEdit;
class THtmlContent;
class TVWSkinListeBoutonImage;
class TVWTreeviewListe;

class TVWHtmlDebugger : public TAvecInterfaces<TVWSkinForm, IHtmlTVDebugger>
{
    VW_CLASS(TVWHtmlDebugger, TVWSkinForm)
public:
    TVWHtmlDebugger(QObject* AOwner, TVWCustomHTMLViewer* AVisualiseur);

    QWidget* Fenetre() override { return this; }
    // Rebuilds the tree from the viewer's document.
    void Remplir() override { Charger(); }
    // Selects the node's entry without touching the memo nor the viewer.
    void AfficherNoeud(THtmlContent* ANoeud) override { SelectionnerContenu(ANoeud); }

    void Charger();
    void SelectionnerContenu(THtmlContent* ANoeud);
    void MarquerRectanglesDifferents();
    // What a change of the tree's selection does (0: none).
    void TVDebugChange(uint32_t ANumero);

    TVWTreeviewListe* TVDebug() const { return FTVDebug; }
    QPlainTextEdit* Memo() const { return FMemo; }
    TVWSkinListeBoutonImage* BoutonRectangles() const { return FBoutonRectangles; }
    // The tree node showing that HTML node; 0 when none.
    uint32_t NoeudDe(const THtmlContent* ANoeud) const;

private:
    void AjouterFils(uint32_t APere, THtmlContent* ANoeud);
    void AfficherDetail(THtmlContent* ANoeud);
    void ClicRectangles(QObject*);

    TVWTreeviewListe* FTVDebug = nullptr;
    QPlainTextEdit* FMemo = nullptr;
    TVWSkinListeBoutonImage* FBoutonRectangles = nullptr;
    QPointer<TVWCustomHTMLViewer> FVisualiseurHTML;   // not owned
};

class TInstanciateurTVDebugger : public TAvecInterfaces<TObjetInterfacable, IInstanciateurTVDebugger>
{
    VW_CLASS(TInstanciateurTVDebugger, TObjetInterfacable)
public:
    TInstanciateurTVDebugger() : inherited(true) {}
    // Owned by the viewer's window (the main window when it has none).
    RefPtr<IHtmlTVDebugger> CreerDebugger(TVWCustomHTMLViewer* AViewer) override;
};

// The caption of a child node in the tree: its tag in red bold, its colours' marker, its line.
QString LibelleNoeudHtml(const THtmlContent* ANoeud);
// Whether a node's drawing differs from its layout in a way that counts (a table cell only
// when its height changed).
bool RectanglesDifferents(const THtmlContent* ANoeud);
bool RectanglesDifferents(const std::vector<TRect>& ACalcules, const std::vector<TRect>& ADessines, bool ACellule);
