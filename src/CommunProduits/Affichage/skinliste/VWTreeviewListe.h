#pragma once
// The console's tree view: a one-column list panel whose rows are the displayed nodes of a tree
// adapter (TTableAffTreeList), drawn as indented group rows by its single column. It renames,
// creates and deletes nodes, selects one or several, moves a node among its siblings with the
// arrow buttons and drags nodes before, after or into others. Nodes are named by their number
// in the adapter (never 0); the root (0) is hidden and holds the top-level nodes.
// GUI thread only.
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/sourceslignes/TableAffTreeList.h"
#include "core/containers/TypeEnsemble.h"

#include <QList>
#include <functional>
#include <memory>

class QIcon;
class TVWTreeviewListe;

// A node as a drag or an arrow move carries it.
struct TypeNodeInfo
{
    uint32_t     Numero = 0;
    TypeTreeNode Node;
    int32_t      Index = -1;           // among its parent's children, from 0
    int32_t      AbsoluteIndex = -1;   // its data row, from 0
};

// The origin node of a drag started on a tree, for whatever control receives it.
struct ITreeviewDragInfo : virtual IInterface
{
    VW_INTERFACE(ITreeviewDragInfo, "{0E1BC676-25DB-4DD0-9DC4-970FA468E1E6}")
    virtual TypeNodeInfo GetOriginNodeInfo() = 0;
};

class TTreeViewDragInfo : public TAvecInterfaces<TObjetInterfacable, ITreeviewDragInfo>
{
    VW_CLASS(TTreeViewDragInfo, TObjetInterfacable)
public:
    explicit TTreeViewDragInfo(const TypeNodeInfo& AOrigine) : inherited(true), FOriginNodeInfo(AOrigine) {}
    TypeNodeInfo GetOriginNodeInfo() override { return FOriginNodeInfo; }

private:
    TypeNodeInfo FOriginNodeInfo;
};

using TTVDragInfosEvent = std::function<void(QObject* Sender, TDragControlVelloria* ADragInfos, TDragState AState,
                                             const TypeNodeInfo& AOrigin, const TypeNodeInfo& ADestination)>;
using TTVDropInfosEvent = std::function<void(QObject* Sender, TDragControlVelloria* ADragInfos,
                                             TDropTargetInfo ATargetInfo, const TypeNodeInfo& AOrigin,
                                             TypeNodeInfo& ADestination, TypeDropKind& ADropKind, bool& AAccept)>;
using TTVDragCreateEvent =
    std::function<bool(QObject* Sender, const TypeNodeInfo& AOrigin, TDragControlVelloria* ACustomDragCtrl)>;
using TTVUpDownEvent = std::function<void(QObject* Sender, const TypeNodeInfo& AOrigin,
                                          const TypeNodeInfo& ADestination, bool& AAccept)>;
using TTVNodeCountEvent = std::function<TypeInfosCell(QObject* Sender, uint32_t ANumero, const TypeTreeNode& ANode)>;
using TProcAcceptEditingEvent = std::function<void(QObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode,
                                                   QString& AText, bool& AAccept)>;
using TProcNodeStringEvent =
    std::function<void(QObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, QString& AText)>;
using TProcEtatFlecheEvent = std::function<void(QObject* ASender, const QList<uint32_t>& ANumeros,
                                                bool& AEtatFlecheBas, bool& AEtatFlecheHaut)>;

// The tree's single column: the group options of each node row, the painting of node rows and
// of the path title, and the renaming of a node.
class TInfoColonneTreeList : public TAbstractInfoColonne
{
public:
    explicit TInfoColonneTreeList(TVWTreeviewListe* AListe);
    static TInfoColonneTreeList* CreateColTreeList(TVWTreeviewListe* AListe) { return new TInfoColonneTreeList(AListe); }

    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& ASpecialiserCell) override;
    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                   TListOkTDrawState AState, const TypeInfoCumul& AInfosCumul) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

    // The path of the selected node as the title shows it (" \" and the texts), cut to fit
    // ALargeur pixels as measured by AMesure.
    static QString TexteChemin(const QStringList& ATextes, const std::function<int32_t(const QString&)>& AMesure,
                               int32_t ALargeur);
    // A node's text in the path: its document as plain text, else its caption, up to its first CR LF.
    static QString TexteNoeudChemin(const TypeTreeNode& ANode);
    // Whether the last edit of this column entered a value.
    bool ValeurSaisie() const { return FValeurSaisie; }

private:
    // One pass of glyphs then icons from AIndex; x advances; the widest LeftImageIndex count
    // reserves the glyphs' room without variable spacing.
    void DessinerImages(const QList<int32_t>& AIndex, int32_t& AX, const TRect& ARow, TListOkTDrawState AState);
    TVWTreeviewListe* FTreeview;   // not owned
    bool FValeurSaisie = false;
};

class TVWTreeviewListe : public TVWSkinListe
{
    VW_CLASS(TVWTreeviewListe, TVWSkinListe)
public:
    explicit TVWTreeviewListe(QWidget* AOwner = nullptr);
    ~TVWTreeviewListe() override;

    // Round(16 x the font ratio), exactly 16 at ratio 1.
    static int32_t HauteurLigneArbre(double ARatioPolice);

    TTableAffTreeList* Arbre() const { return FArbre.get(); }
    TInfoColonneTreeList* Colonne() const { return FColonne; }
    // Icon-font glyphs and icons the nodes' image numbers name, by position; the host fills them.
    QList<TypeInfoChar>& Glyphes() { return FGlyphes; }
    QList<TGraphic*>& Icones() { return FIcones; }   // not owned

    // ---- Properties
    bool ActiverCreation() const { return GetAvecBouton(TypeBoutonInterne::bPlus); }
    void SetActiverCreation(bool A) { SetAvecBouton(TypeBoutonInterne::bPlus, A); }
    bool ActiverDragDrop() const { return GetOkTOptions().Contient(TOkTOption::AvecDragDrop); }
    void SetActiverDragDrop(bool A);
    bool ActiverEdition() const { return GetAvecBouton(TypeBoutonInterne::bCrayon); }
    void SetActiverEdition(bool A);
    bool ActiverMultiSelection() const { return GetOkTOptions().Contient(TOkTOption::AvecMultiSelec); }
    void SetActiverMultiSelection(bool A);
    bool ActiverSuppression() const { return GetAvecBouton(TypeBoutonInterne::bPoubelle); }
    void SetActiverSuppression(bool A);
    bool ShowChildCount() const { return FShowChildCount; }
    void SetShowChildCount(bool A);
    bool ShowCheckCount() const { return FShowCheckCount; }
    void SetShowCheckCount(bool A);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool A);
    bool ShowNodePath() const { return FShowNodePath; }
    void SetShowNodePath(bool A);
    bool LockButtons() const { return FLockButtons; }
    void SetLockButtons(bool A);
    bool VariableRowHeight() const { return FVariableRowHeight; }
    void SetVariableRowHeight(bool A);
    bool VariableIconSpacing() const { return FVariableIconSpacing; }
    void SetVariableIconSpacing(bool A);

    // ---- Events
    TProcNodeEvent OnNodeChange;
    TProcAcceptNodeEvent OnNodeChanging;
    TProcAcceptNodeEvent OnNodeExpanding;
    TProcAcceptNodeEvent OnNodeCollapsing;
    TProcNodeEvent OnNodeExpanded;
    TProcNodeEvent OnNodeCollapsed;
    TProcAcceptNodeEvent OnNodeChecking;
    TProcCheckNodeEvent OnNodeChecked;
    TProcAcceptEditingEvent OnNodeEditing;
    TProcNodeEvent OnNodeEdited;
    TProcDeletingEvent OnNodeDeleting;
    TTVUpDownEvent OnNodeUpDown;
    TProcEtatFlecheEvent OnNodeAcceptUpDown;
    TTVNodeCountEvent OnNodeCountInfos;
    // They hide the panel's drag events of the same names, which speak of cells.
    TTVDragCreateEvent OnDragCreate;
    TTVDragInfosEvent OnDragInfos;
    TTVDropInfosEvent OnDropInfos;
    void SetOnNodeAccederHint(TProcNodeStringEvent AEvent);
    void SetOnNodeForcerHint(TProcAcceptNodeEvent AEvent);

    // ---- Nodes
    bool LireNoeud(uint32_t ANumero, TypeTreeNode& ANode) const { return FArbre->LireNoeud(ANumero, ANode); }
    // EExceptionArticleInexistant for an unknown number.
    TypeTreeNode GetNoeud(uint32_t ANumero) const;
    uint32_t GetNumeroPere(uint32_t ANumero) const { return FArbre->GetNumeroParent(ANumero); }
    uint32_t GetNoeudSuivant(uint32_t ANumero) const { return FArbre->FrereSuivant(ANumero); }
    uint32_t GetNoeudPrecedent(uint32_t ANumero) const { return FArbre->FrerePrecedent(ANumero); }
    int32_t GetNombreFils(uint32_t ANumero) const { return FArbre->NombreFils(ANumero); }
    QList<uint32_t> GetNoeudsDescendants(uint32_t ANumero, bool AFlag = false) const;
    QList<uint32_t> GetNumerosNoeuds() const { return FArbre->GetNumerosNoeuds(); }
    int32_t GetNombreNoeuds() const { return FArbre->NombreNoeuds(); }
    uint32_t GetPremierNoeud() const { return FArbre->PremierNoeud(); }
    int32_t GetNiveauMax() const { return FArbre->ProfondeurMax(); }
    uint32_t GetNumeroNoeudDeData(TObject* AData) const;
    bool EstAncetre(uint32_t ANumero, uint32_t AAncetre) const;
    uint32_t GetNoeudALaPosition(int32_t X, int32_t Y, TypeTreeNode& ANode) const;
    QList<uint32_t> GetNoeudsSelectionnes() const;
    uint32_t GetNumeroNoeudSelectionne() const;
    // AGenreInsertion 2 first child, 3 last child.
    uint32_t AjouterNoeud(uint32_t APere, int32_t AGenreInsertion, const TypeTreeNode& ANode);
    uint32_t AjouterNoeudFils(uint32_t APere, const TypeTreeNode& ANode) { return AjouterNoeud(APere, 3, ANode); }
    // The node takes ANode's document over (the caller's record is left without one); a document
    // the node no longer refers to is freed. ANumero 0 changes nothing stored.
    void ModifierNoeud(uint32_t ANumero, TypeTreeNode&& ANode);
    void SupprimerNoeuds(const QList<uint32_t>& ANumeros);
    void Vider();
    void DeployerNoeud(uint32_t ANumero, bool ARecursif);
    void MontrerNoeud(uint32_t ANumero);
    void SelectionnerNoeud(uint32_t ANumero);
    void SelectionnerNoeuds(const QList<uint32_t>& ANumeros);
    bool EditerNoeudSelectionne();
    void InverserCoche(uint32_t ANumero);
    void ActualiserLignes();
    void CreerNoeud();
    void SupprimerSelection();
    // Invalidates unless the adapter's batch is open.
    void Rafraichir();
    bool BeginUpdate() override;
    void EndUpdate() override;

    // The node of a grid row with its place; Numero 0 when the row has none.
    TypeNodeInfo GetInfoNoeudLigne(int32_t ARow) const;
    // The node's group description, completed by the column; False when there is none.
    bool GetInfosCumulNoeud(uint32_t ANumero, TypeInfoCumul& ACumul);
    // The descendants at every level with a check mark, and those of them checked.
    void CompterCoches(uint32_t ANumero, int32_t& ACoches, int32_t& ATotal);

    // ---- The panel's hooks
    bool DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) override;
    void BoutonFlecheClick(int32_t ATag) override;
    void MettreAJourBoutonsFleches() override;
    void Deploiement(bool ADeployer, uint32_t AArticle) override;
    void BeforeMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    void MouseUpListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    bool DragCreate(TListCoord AOrigin, TDragControlVelloria* ADragCtrl) override;
    void DragInfos(TDragControlVelloria* ADragInfos, TDragState AState, TListCoord AOrigin,
                   TListCoord ADestination) override;
    void DropInfos(TDragControlVelloria* ADragInfos, TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                   TListCoord ADestination) override;
    void EchelleChangee(int32_t AM, int32_t AD) override;
    // The grid's paint hook: the tree lines after the cells, and the expand buttons over them.
    void DoPaint(QObject* AGrid, int32_t APhase, bool& ADefault);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void ConfigureTreeview();
    // In-place renaming of the node of grid row ARow, whatever the list's edit option (creation
    // and the host's own call); True when a value was entered.
    bool EditerLigneNoeud(int32_t ARow);
    void ElargirColonne();
    void RelaisSelection();
    void ToucheEnfoncee(int32_t& AKey, Qt::KeyboardModifiers AShift);
    // The counts of checked and checkable descendants, kept with the adapter's renumbering so
    // that a paint does not walk subtrees.
    void CalculerComptes();
    // Draws the dotted vertical line of level L between grid rows A and B.
    void TracerLigneNiveau(TCanvas& ACanvas, int32_t ALevel, int32_t A, int32_t B, const TInfoDessinListe& AInfo);

    std::unique_ptr<TTableAffTreeList, FreeObjectDeleter> FArbre;
    TInfoColonneTreeList* FColonne = nullptr;   // the grid owns it
    QList<TypeInfoChar> FGlyphes;
    QList<TGraphic*>    FIcones;
    TypeEnsemble<uint32_t> FSelectionSauvee;
    bool FClicSurSelection = false;
    bool FShowChildCount = false;
    bool FShowCheckCount = false;
    bool FShowLines = true;
    bool FShowNodePath = false;
    bool FLockButtons = false;
    bool FVariableRowHeight = false;
    bool FVariableIconSpacing = false;
    TProcNodeStringEvent FOnNodeAccederHint;
    TProcAcceptNodeEvent FOnNodeForcerHint;
    QHash<uint32_t, QPair<int32_t, int32_t>> FComptes;   // checked, total
    bool FComptesAJour = false;

    friend class TInfoColonneTreeList;
};
