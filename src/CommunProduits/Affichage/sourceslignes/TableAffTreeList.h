#pragma once
// The tree behind the console's tree list: a display adapter whose rows are tree nodes. It keeps
// the structure (each node's parent and ordered children, an invisible root holding the
// top-level nodes), each node's place in the displayed order (pre-order rank) and depth, and its
// visibility from the expansion of its ancestors; it expands and collapses with questions to its
// owner, inserts, deletes, moves and sorts nodes, and carries check marks through radio groups,
// check groups and parent-child links.
//
// An insertion made outside DebuterMiseAJour / TerminerMiseAJour leaves the renumbering, the
// checks and the visibility of the whole tree (O(N)) for later: they are done once, when anything
// reads the layout next (a rank, a level, a visibility, the display index, a node) or when the
// owner, told by SurRafraichissementDiffere, asks before its next paint. Inside the bracket its
// end refreshes once.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"
#include "core/EnumSet.h"

#include <QList>
#include <functional>

class THtmlDocument;

VW_ENUM(TypeNodeCheck, uint8_t, ncNone, ncRadio, ncCheck, ncToggle);
VW_ENUM(TypeChildCheckCtrl, uint8_t, ccDisableCascade, ccCheckedLink);
using TypeChildCheckCtrls = EnumSet<TypeChildCheckCtrl>;
VW_ENUM(TypeActionDropElement, uint8_t, adDropIn, adMovePos);
using TypeActionDrop = EnumSet<TypeActionDropElement>;
VW_ENUM(TypeIndexDropIn, uint8_t, idiAppendLast, idiInsertFirst);
VW_ENUM(TypeDropKind, uint8_t, dkUp, dkBottom, dkInside);
VW_ENUM(TypeCheckContext, uint8_t, ccUserAction, ccConstraints);

struct TypeTreeNode
{
    // Scalars first, packed, and the child list with them: every node is written whole on
    // creation, so padding costs on each one, and the walks read mostly this head.
    int32_t             ChampTri = 0;
    uint32_t            NumeroPere = 0;
    int32_t             Level = 0;
    int32_t             NombreLignes = 0;
    bool                Visible = false;
    bool                EstDeploye = false;
    TFontStyles         FontStyles;
    bool                Checked = false;
    bool                Enabled = false;
    bool                LockEnableCheck = false;
    TypeNodeCheck       CheckType = TypeNodeCheck::ncNone;
    TypeChildCheckCtrls CheckCtrls;
    TypeNodeCheck       AlignAsCheckType = TypeNodeCheck::ncNone;
    bool                HasChildren = false;
    TypeActionDrop      ActionDrop;
    TypeIndexDropIn     IndexDropIn = TypeIndexDropIn::idiAppendLast;
    TColor              FontColor = 0;
    QList<uint32_t>     NumerosFils;
    TObject*            Data = nullptr;   // not owned
    THtmlDocument*      HtmlDocument = nullptr;   // owned by the tree once the node is stored
    int32_t             Tag = 0;
    uint32_t            NumeroData = 0;
    int32_t             CustomIdInteger = 0;
    int32_t             CustomSortIndex = 0;
    int32_t             GroupIndex = 0;
    QString             IdString;
    QString             ClassInfo;
    QString             ExtendedInfo;
    QList<uint32_t>     Numeros;
    QString             Caption;
    QList<int32_t>      LeftImageIndex;
    QList<int32_t>      LeftImageIndexExpanded;
    QList<int32_t>      RightImageIndex;

    static TypeTreeNode DefaultTreeNode(const QString& ACaption, TObject* AData);
    static TypeTreeNode DefaultHtmlTreeNode(const QString& AHTML, TObject* AData);
};
VW_RECORD(TypeTreeNode, ChampTri, Visible, NumeroPere, EstDeploye, Level, Caption, Checked, Enabled, GroupIndex,
          CustomSortIndex, HasChildren)

using TProcNodeEvent = std::function<void(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode)>;
using TProcCheckNodeEvent =
    std::function<void(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, TypeCheckContext AContext)>;
using TProcAcceptNodeEvent =
    std::function<void(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, bool& AAccept)>;
using TProcDeletingEvent = std::function<void(TObject* ASender, const QList<uint32_t>& ANumeros, bool& AAccept)>;

class TTableAffTreeList : public TXiTableAffListe<TypeTreeNode>
{
    VW_CLASS(TTableAffTreeList, TXiTableAffListe_)
public:
    TTableAffTreeList();
    ~TTableAffTreeList() override;

    // The owner's questions and events.
    TProcAcceptNodeEvent SurDemandeDeploiement;
    TProcAcceptNodeEvent SurDemandeRepli;
    TProcCheckNodeEvent  SurChangementCoche;
    TProcAcceptNodeEvent SurDemandeRepliSansFils;
    TProcDeletingEvent   SurDemandeSuppression;
    std::function<void()> SurRafraichir;
    // An insertion left the layout to do: the owner has Rattraper called before it next paints.
    std::function<void()> SurRafraichissementDiffere;
    // Does the layout left to do, if any.
    void Rattraper() const
    {
        if (FPartiesEnAttente != 0 && !FEnMiseAJour) const_cast<TTableAffTreeList*>(this)->Rafraichir(0);
    }

    // Genre 2 first child, 3 last child; any other genre stores nothing (0).
    uint32_t AjouterNoeud(uint32_t ANumeroPere, int32_t AGenre, const TypeTreeNode& ANoeud);
    // Genre 0 before the sibling, 1 after it, 2 first and 3 last child of its parent.
    uint32_t InsererNoeud(uint32_t ANumeroFrere, int32_t AGenre, const TypeTreeNode& ANoeud);
    uint32_t PositionEnNumero(int32_t APosition) const
    {
        Rattraper();
        return TXiTableAffListe_::PositionEnNumero(APosition);
    }
    int32_t NumeroEnPosition(uint32_t ANumero) const
    {
        Rattraper();
        return TXiTableAffListe_::NumeroEnPosition(ANumero);
    }
    void TrierFils(uint32_t ANumero, bool ARafraichir);
    int32_t IndexDansParent(uint32_t ANumero) const;
    int32_t NombreFils(uint32_t ANumero) const;
    int32_t Profondeur(uint32_t ANumero) const;
    uint32_t PremierFils(uint32_t ANumero) const;
    uint32_t DernierFils(uint32_t ANumero) const;
    uint32_t DernierNoeud();
    uint32_t FrereSuivant(uint32_t ANumero) const;
    uint32_t FrerePrecedent(uint32_t ANumero) const;
    int32_t NombreNoeuds() const { return NbArticles(); }
    int32_t NombreLignes() const
    {
        Rattraper();
        return TXiTableAffListe_::NombreLignes();
    }
    uint32_t PremierNoeud();
    bool EnMiseAJour() const { return FEnMiseAJour; }
    QList<uint32_t> GetNumerosNoeuds() const;
    void Replier(uint32_t ANumero, bool ARecursif);
    void Deplier(uint32_t ANumero, bool ARecursif);
    void RendreVisible(uint32_t ANumero);
    void SetActif(uint32_t ANumero, bool AActif);
    void SupprimerNoeuds(const QList<uint32_t>& ANumeros);
    bool DebuterMiseAJour();
    bool TerminerMiseAJour();
    // Refuses (False, nothing changed) a target inside the source's own subtree.
    bool DeplacerNoeud(uint32_t ASource, uint32_t ACible, TypeDropKind AGenre);
    bool DeplacerParmiFreres(uint32_t ANumero, int32_t ASens);
    void PeutDeplacerParmiFreres(uint32_t ANumero, bool& AVersLeBas, bool& AVersLeHaut) const;
    bool PeutDeployer(uint32_t ANumero, const TypeTreeNode& ANoeud);
    void CocherNoeud(uint32_t ANumero, bool ACoche, TypeCheckContext AContexte);
    bool LireNoeud(uint32_t ANumero, TypeTreeNode& ANoeud) const;
    void ModifierNoeud(uint32_t ANumero, const TypeTreeNode& ANoeud)
    {
        Rattraper();
        Modifier(ANumero, ANoeud);
    }
    TypeTreeNode GetRacine() const { return FRacine; }
    void SetRacine(const TypeTreeNode& ARacine) { FRacine = ARacine; }
    const QList<uint32_t>& DernieresBranches() const
    {
        Rattraper();
        return FDernieresBranches;
    }
    int32_t NombreImagesMax() const
    {
        Rattraper();
        return FNombreImagesMax;
    }
    int32_t ProfondeurMax() const
    {
        Rattraper();
        return FProfondeurMax;
    }
    TIndexComparaison<TypeTreeNode>* IndexTous() const
    {
        Rattraper();
        return FIndexTous;
    }
    // A hook or a transaction starts from the layout done: neither sees, nor undoes, what an
    // insertion before it left for later.
    void AjouterHook(THookXi* AHook)
    {
        Rattraper();
        TXiTableAffListe<TypeTreeNode>::AjouterHook(AHook);
    }
    TCustomXi* DebuterTransaction() override
    {
        Rattraper();
        return TXiTableAffListe<TypeTreeNode>::DebuterTransaction();
    }
    // A node read whole: its rank, level and visibility are up to date.
    TypeTreeNode GetArticle(uint32_t ANumero) const
    {
        Rattraper();
        return TXiTableAffListe<TypeTreeNode>::GetArticle(ANumero);
    }

    // The adapter's questions, answered for a tree.
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
    bool Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) override;
    bool ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) override;
    QList<uint32_t> GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier) override;
    bool AFilsDeNumero(uint32_t ANumero) override { return !GetListeFils(ANumero, true, false).isEmpty(); }
    uint32_t GetNumeroParent(uint32_t ANumero) override;
    bool EstToutDeploye() override;
    bool CalculerVisibilite(uint32_t ANumero) override;

    // The HTML documents of the nodes go with them.
    bool Supprimer(std::span<const uint32_t> ANumeros) override;
    void Vider() override;

    // Parts of a refresh: 1 renumber, 2 visibility, 4 checks.
    static constexpr int32_t RafNumeros = 1, RafVisibilite = 2, RafCoches = 4, RafTout = 7;
    void Rafraichir(int32_t AParties);

private:
    const TypeTreeNode* Noeud(uint32_t ANumero) const
    {
        return ArticleExiste(ANumero) ? static_cast<const TypeTreeNode*>(ValeursDe(ANumero)) : nullptr;
    }
    // The child list of a node, the root's for 0; nil for an absent node.
    const QList<uint32_t>* ListeFils(uint32_t ANumero) const;
    // Stores a parent record back: the root is kept here.
    void StockerParent(uint32_t ANumero, const TypeTreeNode& ANoeud);
    bool LireParent(uint32_t ANumero, TypeTreeNode& ANoeud) const;
    void RepliSansFils(uint32_t AQuestion, TypeTreeNode& AParent);
    void CalculerDernieresBranches();
    // A stored node rewritten through Modifier after AChanger set its rank, level or visibility.
    template <typename F>
    void Reecrire(uint32_t ANumero, TypeTreeNode& ACopie, F&& AChanger);
    // ANumero into the child list of APere (0: the root) at APlace, clamped to the list.
    // False when the parent's record refused the change.
    bool InsererFils(uint32_t APere, qsizetype APlace, uint32_t ANumero);
    // A node created but refused by its parent goes again; its document stays the caller's.
    uint32_t RattacherOuRetirer(uint32_t APere, qsizetype APlace, uint32_t ANumero);
    // The visibility of the node's descendants after its expansion changed, then the refresh event.
    void RafraichirSousArbre(uint32_t ANumero);
    // After an insertion outside the bracket: the refresh parts wait for the next reader.
    void Differer(int32_t AParties);
    void Stocker(uint32_t ANumero, const TypeTreeNode& ANoeud, TypeCheckContext AContexte, bool AEvenement);
    void Cascade(uint32_t ANumero, bool ACoche);
    void CocherRecursif(uint32_t ANumero);
    void LibererDocuments(std::span<const uint32_t> ANumeros);
    bool DansSousArbre(uint32_t ASource, uint32_t ACible) const;

    TIndexComparaison<TypeTreeNode>* FIndexTous = nullptr;      // the table frees its hooks
    TIndexComparaison<TypeTreeNode>* FIndexVisiblesTri = nullptr;
    TypeTreeNode    FRacine;
    bool            FEnMiseAJour = false;
    int32_t         FPartiesEnAttente = 0;   // the refresh parts an insertion left for later
    QList<uint32_t> FDernieresBranches;
    int32_t         FNombreImagesMax = 0;
    int32_t         FProfondeurMax = 1;
};
