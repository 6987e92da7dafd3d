// The tree list: its construction, its node operations, checks, mouse, keys, arrow moves, drags
// and batches. The painting and renaming are in VWTreeviewListePeinture.cpp.
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"

#include <QMetaObject>
#include <QPointer>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// These match Windows virtual key codes and not Qt::Key values, so ToucheEnfoncee needs its key in
// that numbering.
constexpr int32_t ToucheEspace = 32, TouchePlusPave = 107, ToucheF2 = 113;

} // namespace

// ---------------------------------------------------------------- construction

TVWTreeviewListe::TVWTreeviewListe(QWidget* AOwner) : inherited(AOwner)
{
    ConfigureTreeview();
}

// The callbacks set by ConfigureTreeview capture this. Those that could fire as the adapter lets
// go are emptied first, and the adapter is released last.
TVWTreeviewListe::~TVWTreeviewListe()
{
    // The grid lets its row source go before the adapter does.
    Liste()->DetacherInterfaceurListe();
    Liste()->OnEtapePeinture = {};
    // The adapter's last changes reach nothing of the list.
    FArbre->SurRafraichir = {};
    FArbre->SurRafraichissementDiffere = {};
    FArbre->SurChangementCoche = {};
    FArbre->SurDemandeSuppression = {};
    FArbre.reset();
}

// A ratio of 1.25 gives 20. A ratio of 1.53125 gives 24.5, hence 24, and 1.59375 gives 25.5, hence
// 26.
int32_t TVWTreeviewListe::HauteurLigneArbre(double ARatioPolice)
{
    // Halves go to the even neighbour.
    return int32_t(std::nearbyint(16.0 * ARatioPolice));
}

// Runs once, from the constructor. The adapter gets its callbacks, then the column is added, and
// only then does the grid take the adapter as its row source, so the first rows find everything
// connected.
void TVWTreeviewListe::ConfigureTreeview()
{
    SetOptions({});
    SetFixedRows(0);
    SetFixedCols(0);
    SetOkTOptions({});
    SetDefaultRowHeight(HauteurLigneArbre(RatioPolice()));
    Liste()->SetCouleur(CouleurFondPanneau());
    SetScrollBars(TScrollStyle::ssVertical);

    FArbre.reset(NewObject<TTableAffTreeList>());
    // The callbacks read the host's events when they fire, so a host may set them at any time.
    // With none set, A keeps the value the adapter gave it.
    FArbre->SurDemandeDeploiement = [this](TObject*, uint32_t N, const TypeTreeNode& T, bool& A) {
        if (OnNodeExpanding) OnNodeExpanding(this, N, T, A);
    };
    FArbre->SurDemandeRepli = [this](TObject*, uint32_t N, const TypeTreeNode& T, bool& A) {
        if (OnNodeCollapsing) OnNodeCollapsing(this, N, T, A);
    };
    // Folding a node that has no children puts the same question to the host.
    FArbre->SurDemandeRepliSansFils = FArbre->SurDemandeRepli;
    FArbre->SurDemandeSuppression = [this](TObject*, const QList<uint32_t>& N, bool& A) {
        // A deletion is accepted unless the host says otherwise.
        A = true;
        if (OnNodeDeleting) OnNodeDeleting(this, N, A);
    };
    FArbre->SurChangementCoche = [this](TObject*, uint32_t N, const TypeTreeNode& T, TypeCheckContext C) {
        // The counts are marked stale before the host is told, so a handler that asks for them
        // does not get the old ones.
        FComptesAJour = false;
        if (OnNodeChecked) OnNodeChecked(this, N, T, C);
    };
    FArbre->SurRafraichir = [this] {
        FComptesAJour = false;
        ActualiserLignes();
    };
    // Nodes added one by one outside a batch are laid out once, before the next paint: at the
    // next turn of the event loop, or by the paint itself, or by whatever reads them first.
    FArbre->SurRafraichissementDiffere = [this] {
        // The list is the context of the queued call, so Qt drops the call if the list is
        // destroyed first. Requesting a paint below covers the case where the grid draws before
        // the event loop turns.
        QMetaObject::invokeMethod(
            this, [this] { if (FArbre) FArbre->Rattraper(); }, Qt::QueuedConnection);
        Liste()->InvaliderListe();
    };

    Liste()->OnEtapePeinture = [this](QObject* AGrille, int32_t AEtape, bool& AAutoriser) {
        DoPaint(AGrille, AEtape, AAutoriser);
    };
    FColonne = TInfoColonneTreeList::CreateColTreeList(this);
    AjouterColonne(FColonne);

    // The events of the base list are turned into node operations here. A host that replaces one
    // of them also replaces the tree's own behaviour.
    SurSuppression = [this](QObject*) { SupprimerSelection(); };
    SurSelection = [this](QObject*) { RelaisSelection(); };
    OnKeyDown = [this](QObject*, int32_t& AKey, Qt::KeyboardModifiers AShift) { ToucheEnfoncee(AKey, AShift); };
    OnBoutonPlusClick = [this](QObject*) { CreerNoeud(); };
    OnBoutonCrayonClick = [this](QObject*) { EditerNoeudSelectionne(); };

    SetInterfaceurListe(FArbre->Interfaceur());
    GetLibelleExtraction()->SetVisible(false);
    GetLibelleSelection()->SetVisible(false);
    SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
    ActualiserLignes();
    ElargirColonne();
}

// The tree has a single column, which takes the width left by the frame and the bar. If these need
// more than the list has, as 25 pixels in a width of 10, the result is held at 0.
void TVWTreeviewListe::ElargirColonne()
{
    if (GetColCount() > 0) SetColWidths(0, std::max(width() - GetLargeurHorsColonnes(), 0));
}

void TVWTreeviewListe::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // A resize may come while there is no adapter, when the column is not to be touched.
    if (FArbre) ElargirColonne();
}

// A new scale changes both the space left for the column and the row heights, so the two are
// worked out again in one batch.
void TVWTreeviewListe::EchelleChangee(int32_t AM, int32_t AD)
{
    inherited::EchelleChangee(AM, AD);
    // The grid's own batch: the adapter's stays closed and the selection is not saved.
    const bool ouvert = TVWCustomSkinListe::BeginUpdate();
    ElargirColonne();
    ActualiserLignes();
    if (ouvert) TVWCustomSkinListe::EndUpdate();
}

// ---------------------------------------------------------------- properties

void TVWTreeviewListe::SetActiverDragDrop(bool A)
{
    // The options are read, changed and written back as a set, so that the others keep their
    // state. The three setters below do the same.
    TOkTOptions o = GetOkTOptions();
    A ? o.Inclure(TOkTOption::AvecDragDrop) : o.Exclure(TOkTOption::AvecDragDrop);
    SetOkTOptions(o);
}

void TVWTreeviewListe::SetActiverEdition(bool A)
{
    // The pencil and the option go together: the button offers the edit, the option permits it.
    SetAvecBouton(TypeBoutonInterne::bCrayon, A);
    TOkTOptions o = GetOkTOptions();
    A ? o.Inclure(TOkTOption::AvecModification) : o.Exclure(TOkTOption::AvecModification);
    SetOkTOptions(o);
}

void TVWTreeviewListe::SetActiverMultiSelection(bool A)
{
    TOkTOptions o = GetOkTOptions();
    A ? o.Inclure(TOkTOption::AvecMultiSelec) : o.Exclure(TOkTOption::AvecMultiSelec);
    SetOkTOptions(o);
}

void TVWTreeviewListe::SetActiverSuppression(bool A)
{
    SetAvecBouton(TypeBoutonInterne::bPoubelle, A);
    TOkTOptions o = GetOkTOptions();
    A ? o.Inclure(TOkTOption::AvecSuppression) : o.Exclure(TOkTOption::AvecSuppression);
    SetOkTOptions(o);
}

void TVWTreeviewListe::SetShowChildCount(bool A)
{
    FShowChildCount = A;
    Rafraichir();
}

void TVWTreeviewListe::SetShowCheckCount(bool A)
{
    FShowCheckCount = A;
    Rafraichir();
}

void TVWTreeviewListe::SetShowLines(bool A)
{
    FShowLines = A;
    Rafraichir();
}

// The path is shown in a fixed row 0, so turning it on or off shifts the nodes by one grid row.
// This is why the other methods go through GetFixedRows to turn a grid row into a position.
void TVWTreeviewListe::SetShowNodePath(bool A)
{
    FShowNodePath = A;
    if (A) {
        // An empty tree has no row that could become fixed, so there must be at least one first.
        Liste()->SetRowCount(std::max(GetRowCount(), 1));
        SetFixedRows(1);
        // Row 0 may have had the height of a node of several lines.
        SetRowHeights(0, GetDefaultRowHeight());
    } else {
        // The reverse order: the row stops being fixed before it is taken away. The count is
        // provisional, as ActualiserLignes sets it from the adapter.
        SetFixedRows(0);
        Liste()->SetRowCount(std::max(GetRowCount() - 1, 0));
    }
    ActualiserLignes();
}

void TVWTreeviewListe::SetLockButtons(bool A)
{
    FLockButtons = A;
    Invalidate();
}

void TVWTreeviewListe::SetVariableRowHeight(bool A)
{
    FVariableRowHeight = A;
    // ActualiserLignes touches the heights only while the flag is on, so going back to uniform
    // rows has to be done here.
    if (!A) {
        const bool ouvert = TVWCustomSkinListe::BeginUpdate();
        for (int32_t r = 0; r < GetRowCount(); ++r) SetRowHeights(r, GetDefaultRowHeight());
        if (ouvert) TVWCustomSkinListe::EndUpdate();
    }
    ActualiserLignes();
}

void TVWTreeviewListe::SetVariableIconSpacing(bool A)
{
    FVariableIconSpacing = A;
    ActualiserLignes();
}

void TVWTreeviewListe::SetOnNodeAccederHint(TProcNodeStringEvent AEvent)
{
    FOnNodeAccederHint = std::move(AEvent);
    // An empty handler installs nothing. A relay set earlier stays and then answers with the
    // caption alone.
    if (!FOnNodeAccederHint) return;
    SurAccederHint = [this](QObject*, int32_t, int32_t ALigne, const QString&, int32_t&) {
        const uint32_t n = FArbre->PositionEnNumero(ALigne);
        TypeTreeNode t;
        // A row without a node gets an empty hint.
        if (!FArbre->LireNoeud(n, t)) return QString();
        QString texte = t.Caption;
        if (FOnNodeAccederHint) FOnNodeAccederHint(this, n, t, texte);
        return texte;
    };
}

void TVWTreeviewListe::SetOnNodeForcerHint(TProcAcceptNodeEvent AEvent)
{
    FOnNodeForcerHint = std::move(AEvent);
    if (!FOnNodeForcerHint) return;
    SurForcerHint = [this](QObject*, int32_t ALigne, const QString&) {
        const uint32_t n = FArbre->PositionEnNumero(ALigne);
        TypeTreeNode t;
        // Stays false when the row has no node or the handler is empty, so the hint is not forced.
        bool accepter = false;
        if (FOnNodeForcerHint && FArbre->LireNoeud(n, t)) FOnNodeForcerHint(this, n, t, accepter);
        return accepter;
    };
}

// ---------------------------------------------------------------- reading nodes

TypeTreeNode TVWTreeviewListe::GetNoeud(uint32_t ANumero) const { return FArbre->GetArticle(ANumero); }

QList<uint32_t> TVWTreeviewListe::GetNoeudsDescendants(uint32_t ANumero, bool) const
{
    return FArbre->GetListeFils(ANumero, true, false);
}

// Walks the nodes one by one and returns the first match, so the cost grows with the tree. A null
// AData matches the first node that has no data, and 0 means none was found.
uint32_t TVWTreeviewListe::GetNumeroNoeudDeData(TObject* AData) const
{
    for (uint32_t n : FArbre->GetNumerosNoeuds()) {
        TypeTreeNode t;
        if (FArbre->LireNoeud(n, t) && t.Data == AData) return n;
    }
    return 0;
}

// Climbs from the parent of ANumero, so a node is not its own ancestor. With 3 under 2 under 1,
// EstAncetre(3, 1) is true and EstAncetre(3, 3) is false. The top level, 0, does not count as an
// ancestor.
bool TVWTreeviewListe::EstAncetre(uint32_t ANumero, uint32_t AAncetre) const
{
    if (AAncetre == 0) return false;
    // No chain is longer than the number of nodes, so this counter ends the climb even if the
    // parent links form a loop.
    int32_t garde = FArbre->NombreNoeuds();
    for (uint32_t p = FArbre->GetNumeroParent(ANumero); p != 0 && garde-- > 0; p = FArbre->GetNumeroParent(p))
        if (p == AAncetre) return true;
    return false;
}

uint32_t TVWTreeviewListe::GetNoeudALaPosition(int32_t X, int32_t Y, TypeTreeNode& ANode) const
{
    // Emptied first, so that a caller never reads the node of an earlier call when 0 is returned.
    ANode = TypeTreeNode();
    const TListCoord c = MouseCoord(X, Y);
    if (c.Y < GetFixedRows()) return 0;
    // Positions start at 1 and skip the fixed row: grid row 0 is position 1 without a path row,
    // and grid row 1 is position 1 with one.
    const uint32_t n = FArbre->PositionEnNumero(c.Y - GetFixedRows() + 1);
    return n && FArbre->LireNoeud(n, ANode) ? n : 0;
}

// Translates rows into node numbers at the time of the call. Rows that no longer match a node are
// left out.
QList<uint32_t> TVWTreeviewListe::GetNoeudsSelectionnes() const
{
    QList<uint32_t> r;
    for (uint32_t ligne : GetLignesSelectionnees().Vue())
        if (const uint32_t n = FArbre->PositionEnNumero(int32_t(ligne))) r.append(n);
    return r;
}

uint32_t TVWTreeviewListe::GetNumeroNoeudSelectionne() const
{
    const TypeEnsemble<uint32_t> lignes = GetLignesSelectionnees();
    if (lignes.IsEmpty()) return 0;
    return FArbre->PositionEnNumero(int32_t(lignes.GetValue(-1)));
}

// Takes a grid row, and callers test Numero against 0 to know whether there is a node. With one
// fixed row, grid row 3 is position 3 and AbsoluteIndex 2, which counts from 0.
TypeNodeInfo TVWTreeviewListe::GetInfoNoeudLigne(int32_t ARow) const
{
    TypeNodeInfo r;
    if (ARow < GetFixedRows()) return r;
    const int32_t ligne = ARow - GetFixedRows() + 1;
    const uint32_t n = FArbre->PositionEnNumero(ligne);
    if (!n || !FArbre->LireNoeud(n, r.Node)) return TypeNodeInfo();
    r.Numero = n;
    r.AbsoluteIndex = ligne - 1;
    // Index is the rank among siblings. Top-level nodes have no parent record, so their rank is
    // looked up in the root's list of children.
    r.Index = r.Node.NumeroPere == 0 ? int32_t(FArbre->GetRacine().NumerosFils.indexOf(n)) : FArbre->IndexDansParent(n);
    return r;
}

// The source gives the first part of the record and the tree column completes it. MouseUpListe
// uses the result to find where the node's drawing starts, and false means that no such place is
// known.
bool TVWTreeviewListe::GetInfosCumulNoeud(uint32_t ANumero, TypeInfoCumul& ACumul)
{
    ACumul = TypeInfoCumul{};
    IInterfaceurListe* source = GetInterfaceurListe();
    if (!source || !source->GetIndexTri()) return false;
    TypeInfosCell inutile;
    if (!source->GetInfosCumul(ANumero, ACumul)) return false;
    ACumul.NumeroArticle = ANumero;
    return FColonne->CompleterInfosCumul(ANumero, ACumul, inutile);
}

// ---------------------------------------------------------------- changing nodes

uint32_t TVWTreeviewListe::AjouterNoeud(uint32_t APere, int32_t AGenreInsertion, const TypeTreeNode& ANode)
{
    return FArbre->AjouterNoeud(APere, AGenreInsertion, ANode);
}

// Starts from the stored record and overwrites it field by field, so what is not listed, such as
// NumeroPere, NumerosFils and EstDeploye, survives whatever the caller passed. A field added to
// TypeTreeNode has to be added here to be changed this way.
void TVWTreeviewListe::ModifierNoeud(uint32_t ANumero, TypeTreeNode&& ANode)
{
    // Nothing stored to change: the caller keeps its document.
    TypeTreeNode n;
    if (ANumero == 0 || !FArbre->LireNoeud(ANumero, n)) return;
    // Compared now, because CheckType is overwritten just below and the difference would be lost.
    const bool cocheDiffere = ANode.Checked != n.Checked || ANode.CheckType != n.CheckType;
    n.IdString = ANode.IdString;
    n.ClassInfo = ANode.ClassInfo;
    n.ExtendedInfo = ANode.ExtendedInfo;
    n.Data = ANode.Data;
    n.Tag = ANode.Tag;
    n.NumeroData = ANode.NumeroData;
    n.Numeros = ANode.Numeros;
    n.Caption = ANode.Caption;
    n.Enabled = ANode.Enabled;
    n.CheckType = ANode.CheckType;
    n.CheckCtrls = ANode.CheckCtrls;
    n.LeftImageIndex = ANode.LeftImageIndex;
    n.LeftImageIndexExpanded = ANode.LeftImageIndexExpanded;
    n.RightImageIndex = ANode.RightImageIndex;
    n.CustomIdInteger = ANode.CustomIdInteger;
    n.CustomSortIndex = ANode.CustomSortIndex;
    n.NombreLignes = ANode.NombreLignes;
    n.HasChildren = ANode.HasChildren;
    n.ActionDrop = ANode.ActionDrop;
    n.IndexDropIn = ANode.IndexDropIn;
    n.LockEnableCheck = ANode.LockEnableCheck;
    n.FontColor = ANode.FontColor;
    n.FontStyles = ANode.FontStyles;
    // One owner: the node takes the caller's document, and the one it leaves goes.
    std::unique_ptr<THtmlDocument> delaisse;
    // Passing back the same document must not free it. Otherwise the old one is released when the
    // method returns, after the node has been stored with the new pointer.
    if (ANode.HtmlDocument != n.HtmlDocument) delaisse.reset(n.HtmlDocument);
    // The caller's pointer becomes null, so the document is not freed from both sides.
    n.HtmlDocument = std::exchange(ANode.HtmlDocument, nullptr);
    FComptesAJour = false;
    FArbre->ModifierNoeud(ANumero, n);
    // The check state is not copied with the other fields: it goes through CocherNoeud, marked as
    // coming from a constraint and not from the user.
    if (cocheDiffere) FArbre->CocherNoeud(ANumero, ANode.Checked, TypeCheckContext::ccConstraints);
}

// The batch also looks after the selection: EndUpdate selects the nodes that remain, wherever
// their rows have moved.
void TVWTreeviewListe::SupprimerNoeuds(const QList<uint32_t>& ANumeros)
{
    // False when a batch is already open, in which case the outer caller closes it.
    const bool ouvert = BeginUpdate();
    FArbre->SupprimerNoeuds(ANumeros);
    FComptesAJour = false;
    if (ouvert) EndUpdate();
}

void TVWTreeviewListe::Vider()
{
    FArbre->Vider();
    FComptesAJour = false;
    ActualiserLignes();
}

void TVWTreeviewListe::DeployerNoeud(uint32_t ANumero, bool ARecursif)
{
    const bool ouvert = BeginUpdate();
    // A node already expanded stays so without a question; the walk goes on into its children,
    // in pre-order, on a stack of its own: a chain of nodes is as deep as it is long.
    const auto deployer = [&](uint32_t N) {
        TypeTreeNode t;
        if (!FArbre->LireNoeud(N, t)) return false;
        if (t.EstDeploye) return true;
        bool flag = false;
        QList<uint32_t> inutile;
        return FArbre->Deployer(N, true, flag, inutile);
    };
    // The depth is bounded by the number of nodes, should a damaged parent link make a cycle.
    std::vector<std::pair<uint32_t, int32_t>> pile{{ANumero, FArbre->NombreNoeuds()}};
    try {
        while (!pile.empty()) {
            const auto [n, garde] = pile.back();
            pile.pop_back();
            // A refused expansion cuts off the branch: its children are not asked about. Without
            // ARecursif the walk ends after the first node.
            if (garde < 0 || !deployer(n) || !ARecursif) continue;
            TypeTreeNode t;
            // Read again after expanding, so that children added by the host while it was being
            // asked are walked too.
            if (!FArbre->LireNoeud(n, t)) continue;
            // Pushed in reverse so that the first child comes off first: for 4 5 6 the stack
            // receives 6 5 4 and gives back 4.
            for (auto it = t.NumerosFils.crbegin(); it != t.NumerosFils.crend(); ++it) pile.emplace_back(*it, garde - 1);
        }
    } catch (...) {
        // A host's handler may throw, and a batch left open would keep the list from refreshing.
        if (ouvert) EndUpdate();
        throw;
    }
    if (ouvert) EndUpdate();
}

// Makes the node the only selection, opening the branches above it if needed. OnNodeChange is not
// called from here; SelectionnerNoeud does that.
void TVWTreeviewListe::MontrerNoeud(uint32_t ANumero)
{
    if (FArbre->NumeroEnPosition(ANumero) == 0) FArbre->RendreVisible(ANumero);
    ViderSelection();
    // Asked again, since showing the node may have given it a row. If it still has none, the
    // selection stays empty.
    const int32_t ligne = FArbre->NumeroEnPosition(ANumero);
    if (ligne > 0) {
        SelectionnerLigne(ligne);
        RendreSelectionVisible();
    }
    Invalidate();
}

void TVWTreeviewListe::SelectionnerNoeud(uint32_t ANumero)
{
    ViderSelection();
    MontrerNoeud(ANumero);
    const int32_t ligne = FArbre->NumeroEnPosition(ANumero);
    if (ligne > 0) {
        SelectionnerLigne(ligne);
        TypeTreeNode t;
        if (OnNodeChange && FArbre->LireNoeud(ANumero, t)) OnNodeChange(this, ANumero, t);
    }
    MettreAJourBoutonsFleches();
    Rafraichir();
}

// Nodes that cannot be given a row are skipped, and the view ends up on the last one selected.
// OnNodeChange is not called from here.
void TVWTreeviewListe::SelectionnerNoeuds(const QList<uint32_t>& ANumeros)
{
    ViderSelection();
    for (uint32_t n : ANumeros) {
        if (FArbre->NumeroEnPosition(n) == 0) FArbre->RendreVisible(n);
        const int32_t ligne = FArbre->NumeroEnPosition(n);
        if (ligne <= 0) continue;
        SelectionnerLigne(ligne);
        RendreSelectionVisible();
    }
    MettreAJourBoutonsFleches();
    Rafraichir();
}

bool TVWTreeviewListe::EditerNoeudSelectionne()
{
    const TypeEnsemble<uint32_t> lignes = GetLignesSelectionnees();
    if (lignes.IsEmpty()) return false;
    // The edit runs host code and may last; the list could be destroyed meanwhile, so this is
    // tested before the focus is touched.
    QPointer<TVWTreeviewListe> moi(this);
    const bool saisi = EditerLigneNoeud(int32_t(lignes.GetValue(0)) + GetFixedRows() - 1);
    if (moi) SetFocusSiPossible(Liste());
    return saisi;
}

// Takes a grid row and returns whether a value was entered. CreerNoeud relies on this to keep or
// drop its new node.
bool TVWTreeviewListe::EditerLigneNoeud(int32_t ARow)
{
    TVelloriaListe& g = *Liste();
    QPointer<TVelloriaListe> grille(&g);
    g.DeplacerCourante(0, ARow, true);
    g.DebuterEditionEnPlace({0, ARow});
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvRetour;
    bool continuer = false;
    try {
        g.LancerEditionColonne(FColonne, 0, ARow, touche, continuer);
    } catch (...) {
        // The in-place edit must be closed on this path too, or the grid would stay in edit mode.
        if (grille) g.TerminerEditionEnPlace();
        throw;
    }
    // With the grid gone, nothing of the list may be used any more, not even FColonne.
    if (!grille) return false;
    g.TerminerEditionEnPlace();
    return FColonne->ValeurSaisie();
}

// Leaves nodes without a mark and disabled nodes alone. OnNodeChecking is not asked here: the
// mouse and keyboard paths put that question first.
void TVWTreeviewListe::InverserCoche(uint32_t ANumero)
{
    TypeTreeNode t;
    if (!FArbre->LireNoeud(ANumero, t) || t.CheckType == TypeNodeCheck::ncNone || !t.Enabled) return;
    FArbre->CocherNoeud(ANumero, !t.Checked, TypeCheckContext::ccUserAction);
    Rafraichir();
}

// Matches the grid to the number of rows the adapter shows. The count is set before the heights,
// because a row must exist to be given one.
void TVWTreeviewListe::ActualiserLignes()
{
    if (!FArbre) return;
    const int32_t nombre = FArbre->NombreLignes();
    AffecterNombreLignes(nombre, 0, 0);
    if (!FVariableRowHeight) return;
    // The qualified call opens the grid's batch alone; BeginUpdate of this class would also open
    // the adapter's and save the selection.
    const bool ouvert = TVWCustomSkinListe::BeginUpdate();
    for (int32_t p = 1; p <= nombre; ++p) {
        TypeTreeNode t;
        // A node of 3 lines with a default height of 16 gets 48. A NombreLignes of 0 counts as one
        // line.
        if (FArbre->LireNoeud(FArbre->PositionEnNumero(p), t))
            SetRowHeights(p + GetFixedRows() - 1, GetDefaultRowHeight() * std::max(t.NombreLignes, 1));
    }
    if (ouvert) TVWCustomSkinListe::EndUpdate();
}

// Adds an empty node under the first selected one, or at the top level, then edits it at once. The
// node exists during the edit and is removed if nothing is entered.
void TVWTreeviewListe::CreerNoeud()
{
    const QList<uint32_t> selection = GetNoeudsSelectionnes();
    const uint32_t pere = selection.isEmpty() ? 0 : selection.first();
    const uint32_t n = FArbre->AjouterNoeud(pere, 2, TypeTreeNode::DefaultTreeNode(QString(), nullptr));
    if (!n) return;
    // The new node needs a row to be edited in, so its parent is expanded. If that is refused
    // there is no row, no edit, and the node is removed below.
    if (pere) {
        bool flag = false;
        QList<uint32_t> inutile;
        TypeTreeNode p;
        if (FArbre->LireNoeud(pere, p) && !p.EstDeploye) FArbre->Deployer(pere, true, flag, inutile);
    }
    ActualiserLignes();
    const int32_t ligne = FArbre->NumeroEnPosition(n);
    QPointer<TVWTreeviewListe> moi(this);
    bool saisi = false;
    if (ligne > 0) {
        saisi = EditerLigneNoeud(ligne + GetFixedRows() - 1);
        if (!moi) return;
    }
    if (saisi) {
        ViderSelection();
        // The position is asked for again, as what happened during the edit may have moved the
        // node.
        SelectionnerLigne(FArbre->NumeroEnPosition(n));
        MettreAJourBoutonsFleches();
    } else {
        SupprimerNoeuds({n});
    }
}

void TVWTreeviewListe::SupprimerSelection()
{
    SupprimerNoeuds(GetNoeudsSelectionnes());
    // Read after the deletion, so this is the node now selected, or 0 when no row is.
    SelectionnerNoeud(GetNumeroNoeudSelectionne());
}

// Asks for no paint while the adapter is in a batch.
void TVWTreeviewListe::Rafraichir()
{
    if (FArbre && FArbre->EnMiseAJour()) return;
    Invalidate();
}

// Returns true only to the caller that really opened the adapter's batch, and that caller must
// close it with EndUpdate.
bool TVWTreeviewListe::BeginUpdate()
{
    TVWCustomSkinListe::BeginUpdate();
    if (!FArbre->DebuterMiseAJour()) return false;
    // The selection is kept as node numbers, since rows shift during the batch. A nested call
    // returns before this and does not overwrite what was saved.
    FSelectionSauvee.Clear();
    for (uint32_t n : GetNoeudsSelectionnes()) FSelectionSauvee.Add(n);
    return true;
}

void TVWTreeviewListe::EndUpdate()
{
    // The adapter ends first, so that the positions asked for below are the new ones.
    FArbre->TerminerMiseAJour();
    // A node saved on row 5 with two rows above it deleted is selected again on row 3. Nodes that
    // are deleted or hidden are dropped, and if nothing was saved the grid's selection is not
    // touched.
    if (!FSelectionSauvee.IsEmpty()) {
        Liste()->ViderSelectionLignes();
        for (uint32_t n : FSelectionSauvee.Vue())
            if (const int32_t ligne = FArbre->NumeroEnPosition(n); ligne > 0) SelectionnerLigne(ligne);
        FSelectionSauvee.Clear();
    }
    TVWCustomSkinListe::EndUpdate();
}

// ---------------------------------------------------------------- selection, arrows and keys

void TVWTreeviewListe::RelaisSelection()
{
    if (!OnNodeChange) return;
    const TypeEnsemble<uint32_t> lignes = GetLignesSelectionnees();
    if (lignes.IsEmpty()) {
        // An empty selection is reported too, as node 0 with a blank record, so that a host can
        // clear what it shows.
        OnNodeChange(this, 0, TypeTreeNode());
        return;
    }
    const uint32_t n = FArbre->PositionEnNumero(int32_t(lignes.GetValue(0)));
    TypeTreeNode t;
    if (FArbre->LireNoeud(n, t)) OnNodeChange(this, n, t);
}

bool TVWTreeviewListe::DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled)
{
    ABasEnabled = AHautEnabled = false;
    // A host with this handler decides alone, for any number of rows. Without it, the arrows work
    // for a single node and depend on its place among its siblings.
    if (OnNodeAcceptUpDown) {
        OnNodeAcceptUpDown(this, GetNoeudsSelectionnes(), ABasEnabled, AHautEnabled);
        return true;
    }
    if (GetNombreLignesSelectionnees() == 1) FArbre->PeutDeplacerParmiFreres(GetNumeroNoeudSelectionne(), ABasEnabled, AHautEnabled);
    return true;
}

void TVWTreeviewListe::BoutonFlecheClick(int32_t ATag)
{
    if (GetNombreLignesSelectionnees() == 1) {
        const TypeNodeInfo o = GetInfoNoeudLigne(int32_t(GetLigneSelectionnee(1)) + GetFixedRows() - 1);
        bool accepter = true;
        // A positive tag means down. The move is among siblings, so a node steps over its
        // neighbour's whole branch and keeps its parent.
        const uint32_t frere = ATag > 0 ? FArbre->FrereSuivant(o.Numero) : FArbre->FrerePrecedent(o.Numero);
        // With no sibling on that side there is nothing to ask, and DeplacerParmiFreres decides
        // alone.
        if (OnNodeUpDown && frere) {
            const int32_t ligneFrere = FArbre->NumeroEnPosition(frere);
            TypeNodeInfo d = GetInfoNoeudLigne(ligneFrere + GetFixedRows() - 1);
            if (d.Numero == 0) {
                // A sibling inside a collapsed branch is not shown: its record still goes.
                d.Numero = frere;
                FArbre->LireNoeud(frere, d.Node);
                d.Index = FArbre->IndexDansParent(frere);
            }
            OnNodeUpDown(this, o, d, accepter);
        }
        if (accepter && o.Numero && FArbre->DeplacerParmiFreres(o.Numero, ATag > 0 ? 1 : -1)) {
            ViderSelection();
            // The selection follows the node to the row it now has.
            SelectionnerLigne(FArbre->NumeroEnPosition(o.Numero));
        }
    }
    inherited::BoutonFlecheClick(ATag);
}

void TVWTreeviewListe::MettreAJourBoutonsFleches()
{
    inherited::MettreAJourBoutonsFleches();
    // May be called while the adapter or the vertical bar does not exist.
    if (!FArbre || !AscenseurV()) return;
    const auto activer = [this](TypeBoutonInterne B, bool A) {
        if (AscenseurV()->BoutonExiste(B)) AscenseurV()->GetBouton(B)->SetEnabled(A);
    };
    const bool selection = GetNombreLignesSelectionnees() > 0;
    bool suppression = selection;
    // The host is asked only when something is selected, and is given the grid row of the first
    // selected line.
    if (selection && SurRequeteSuppression)
        suppression = SurRequeteSuppression(this, TListCoord{0, int32_t(GetLigneSelectionnee(1)) + GetFixedRows() - 1});
    activer(TypeBoutonInterne::bPoubelle, suppression);
    const bool lignes = FArbre->NombreLignes() > 0;
    activer(TypeBoutonInterne::bDeploiement, lignes);
    activer(TypeBoutonInterne::bExport, lignes);
    activer(TypeBoutonInterne::bCrayon, selection);
}

// The host is told after the inherited call, and the node is read at that point, so the record
// carries its new state.
void TVWTreeviewListe::Deploiement(bool ADeployer, uint32_t AArticle)
{
    inherited::Deploiement(ADeployer, AArticle);
    TypeTreeNode t;
    FArbre->LireNoeud(AArticle, t);
    const TProcNodeEvent& e = ADeployer ? OnNodeExpanded : OnNodeCollapsed;
    if (e) e(this, AArticle, t);
}

void TVWTreeviewListe::ToucheEnfoncee(int32_t& AKey, Qt::KeyboardModifiers)
{
    switch (AKey) {
    case ToucheEspace: {
        const TypeEnsemble<uint32_t> lignes = GetLignesSelectionnees();
        // Only the first selected row is toggled, even when several are selected.
        if (lignes.IsEmpty()) break;
        const uint32_t n = FArbre->PositionEnNumero(int32_t(lignes.GetValue(0)));
        TypeTreeNode t;
        if (!FArbre->LireNoeud(n, t) || t.CheckType == TypeNodeCheck::ncNone) break;
        // The same question as a click on the mark: a host that refuses checks is not bypassed.
        bool accepter = true;
        if (OnNodeChecking) OnNodeChecking(this, n, t, accepter);
        if (accepter) InverserCoche(n);
        break;
    }
    case TouchePlusPave:
        // The keypad plus takes the same path as the plus button, and only where creation is
        // enabled.
        if (ActiverCreation() && OnBoutonPlusClick) OnBoutonPlusClick(this);
        break;
    case ToucheF2:
        if (ActiverEdition()) EditerNoeudSelectionne();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- mouse

void TVWTreeviewListe::BeforeMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    inherited::BeforeMouseDown(AButton, AShift, X, Y);
    // Recorded before the press changes the selection, so that MouseUpListe can tell a click on a
    // node already selected, which opens the edit, from one that selects it.
    FClicSurSelection = false;
    // Shift extends a selection, so such a click must not lead to an edit.
    if (AButton != Qt::LeftButton || Liste()->EtatClavier().testFlag(Qt::ShiftModifier)) return;
    TypeTreeNode t;
    const uint32_t n = GetNoeudALaPosition(X, Y, t);
    FClicSurSelection = n != 0 && n == GetNumeroNoeudSelectionne();
}

void TVWTreeviewListe::MouseUpListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    inherited::MouseUpListe(AButton, AShift, X, Y);
    TypeTreeNode t;
    const uint32_t n = GetNoeudALaPosition(X, Y, t);
    TypeInfoCumul cumul;
    if (!n || !GetInfosCumulNoeud(n, cumul)) return;
    // From here a mark, if there is one, takes a square as wide as a default row is high, and the
    // caption follows. With x0 = 40 and h = 16, X from 40 to 56 is on the mark and 57 is on the
    // caption.
    const int32_t x0 = Liste()->GetIndentCumul(cumul);
    const int32_t h = GetDefaultRowHeight();
    const bool coche = t.CheckType != TypeNodeCheck::ncNone;
    if (coche && X >= x0 && X <= x0 + h) {
        bool accepter = true;
        if (OnNodeChecking) OnNodeChecking(this, n, t, accepter);
        if (accepter) {
            InverserCoche(n);
            Rafraichir();
        }
        // Leaves even when the host refused, so a click on the mark never opens the edit.
        return;
    }
    if (FClicSurSelection && AButton == Qt::LeftButton && ((!coche && X >= x0) || (coche && X >= x0 + h))) {
        // Used up at once, so that one press opens one edit at most.
        FClicSurSelection = false;
        const int32_t ligne = FArbre->NumeroEnPosition(n);
        if (ligne > 0) Liste()->EditerLigne({0, ligne + GetFixedRows() - 1});
    }
}

// ---------------------------------------------------------------- drags

bool TVWTreeviewListe::DragCreate(TListCoord AOrigin, TDragControlVelloria* ADragCtrl)
{
    const TypeNodeInfo o = GetInfoNoeudLigne(AOrigin.Y);
    // Rows without a node, the path row among them, cannot be dragged.
    if (o.Numero == 0 || !ADragCtrl) return false;
    ADragCtrl->SetLookDragAction(TDragAction::dlaChangerPosition);
    // The node travels with the drag as an extension, so a target other than this list can find
    // out what is being dragged.
    RefPtr<ITreeviewDragInfo> info(NewObject<TTreeViewDragInfo>(o));
    ADragCtrl->DicoExtensions().AjouterExtension(GuidDInterface<ITreeviewDragInfo>(), info.Get());
    ADragCtrl->Title = o.Node.Caption;
    return OnDragCreate ? OnDragCreate(this, o, ADragCtrl) : true;
}

void TVWTreeviewListe::DragInfos(TDragControlVelloria* ADragInfos, TDragState AState, TListCoord AOrigin,
                                 TListCoord ADestination)
{
    if (!ADragInfos) return;
    const TypeNodeInfo o = GetInfoNoeudLigne(AOrigin.Y);
    const TypeNodeInfo d = GetInfoNoeudLigne(ADestination.Y);
    const TypeActionDrop lesDeux{TypeActionDropElement::adDropIn, TypeActionDropElement::adMovePos};
    // One end is not a node: the drag comes from another control, or the pointer is not over a
    // node. For its own drags the list leaves the state as it is; for the others the host decides.
    if (o.Numero == 0 || d.Numero == 0) {
        if (ADragInfos->Control == Liste()) return;
        if (d.Numero != 0 && d.Node.ActionDrop == lesDeux) Liste()->FForcerRetourDrag = true;
        if (OnDragInfos) OnDragInfos(this, ADragInfos, AState, o, d);
        return;
    }
    // Accepted to begin with, except on the row the drag started from. The tests below can only
    // take this back.
    ADragInfos->SetAcceptDrag(ADestination.Y != AOrigin.Y);
    ADragInfos->Hint.clear();
    if (ADragInfos->AcceptDrag()) {
        const bool origineAuDessus = AOrigin.Y < ADestination.Y;
        bool interdit = false;
        const auto dedans = [&] {
            // A node dropped into the parent it already has would go nowhere, so this is refused.
            ADragInfos->SetAcceptDrag(d.Numero != o.Node.NumeroPere);
            if (!ADragInfos->AcceptDrag()) {
                interdit = true;
                return;
            }
            ADragInfos->SetLookDragAction(TDragAction::dlaInsererDedans);
            ADragInfos->OverlayLine = TDragControlVelloria::TDropLinePosition::dlpInside;
        };
        const auto deplacer = [&] {
            ADragInfos->SetLookDragAction(TDragAction::dlaChangerPosition);
            ADragInfos->OverlayLine = origineAuDessus ? TDragControlVelloria::TDropLinePosition::dlpBottom
                                                      : TDragControlVelloria::TDropLinePosition::dlpTop;
        };
        // A node cannot go below itself: moving 1 under its own child 2 would cut the branch off
        // from the tree.
        if (EstAncetre(d.Numero, o.Numero)) {
            interdit = true;
        } else if (d.Node.ActionDrop == TypeActionDrop{TypeActionDropElement::adDropIn}) {
            dedans();
        } else if (d.Node.ActionDrop == TypeActionDrop{TypeActionDropElement::adMovePos}) {
            deplacer();
        } else if (d.Node.ActionDrop == lesDeux) {
            Liste()->FForcerRetourDrag = true;
            // The column can be negative when the pointer is beside the cells; the row's first
            // cell is used then.
            const TRect r = Liste()->CellRect(ADestination.X < 0 ? 0 : ADestination.X, ADestination.Y, false);
            ADragInfos->OverlayRect = r;
            const int32_t milieu = r.Top + r.Height() / 2;
            // DragPos is in screen coordinates while the cell is in those of the grid.
            const int32_t y = Liste()->mapFromGlobal(ADragInfos->DragPos).y();
            // The half of the row farther along the drag means a move past it, the nearer half a
            // drop inside. For a row from 100 to 120 and a drag going down, 115 moves and 105 goes
            // inside; going up it is the reverse, and 110 goes inside either way.
            if ((origineAuDessus && y > milieu) || (!origineAuDessus && y < milieu)) deplacer();
            else dedans();
        } else {
            interdit = true;
        }
        if (interdit) {
            ADragInfos->SetLookDragAction(TDragAction::dlaChangerPosition);
            ADragInfos->SetAcceptDrag(false);
            ADragInfos->Hint = QStringLiteral("Cette action n'est pas possible");
        }
    }
    // The host comes last and can change anything decided above.
    if (OnDragInfos) OnDragInfos(this, ADragInfos, AState, o, d);
}

void TVWTreeviewListe::DropInfos(TDragControlVelloria* ADragInfos, TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                                 TListCoord ADestination)
{
    if (!ADragInfos) return;
    TypeNodeInfo o = GetInfoNoeudLigne(AOrigin.Y);
    TypeNodeInfo d = GetInfoNoeudLigne(ADestination.Y);
    TypeDropKind genre = TypeDropKind::dkInside;
    bool accepter = false;
    // Only a drop between two different nodes of the tree is carried out here.
    if (ATargetInfo == TDropTargetInfo::dtiExchangePos && ADestination.Y >= 0 && ADestination.Y != AOrigin.Y
        && o.Numero != 0 && d.Numero != 0) {
        // The inside choice was made during the hover and is read back from the drag. Otherwise
        // the rows decide: row 5 dropped on row 2 goes up, row 2 dropped on row 5 goes to the
        // bottom.
        genre = ADragInfos->LookDragAction() == TDragAction::dlaInsererDedans ? TypeDropKind::dkInside
                : AOrigin.Y > ADestination.Y                                   ? TypeDropKind::dkUp
                                                                               : TypeDropKind::dkBottom;
        accepter = true;
        if (OnDropInfos) OnDropInfos(this, ADragInfos, ATargetInfo, o, d, genre, accepter);
        // The host may have changed genre or refused. The selection moves only if the adapter
        // really moved the node, and its row is looked up afterwards.
        if (accepter && FArbre->DeplacerNoeud(o.Numero, d.Numero, genre)) {
            ViderSelection();
            SelectionnerLigne(FArbre->NumeroEnPosition(o.Numero));
            Rafraichir();
        }
    }
    // For a drag from another control the host does the work itself; accepter is not read after
    // this call.
    if (ADragInfos->Control != Liste() && OnDropInfos) OnDropInfos(this, ADragInfos, ATargetInfo, o, d, genre, accepter);
}
