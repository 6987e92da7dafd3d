#pragma once
// A panel that moves elements between an origin list on the left and a destination list on the
// right: buttons ">>", "<<", "Tous >" and "< Aucun", double clicks, drags between the lists, and
// the up and down arrows and drags inside the destination, which keeps the user's order. It stores element numbers only: the owner
// gives the lists their columns and draws each row from the element the control names for it.
// GUI thread only.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/containers/TypeEnsemble.h"
#include "core/containers/TypeListe.h"
#include "serialisation/options/ListeTransfert.h"

#include <QHash>
#include <QList>
#include <functional>

class TDragControlVelloria;
class TVWButton;
class TVWSkinTransfert;

using TRequeteTransfert = std::function<bool(QObject* Sender, uint32_t Demandes, uint32_t Accordes)>;
using TPassageEvent = std::function<void(QObject* Sender, const QList<uint32_t>& AListeElements)>;
// The lists' row walk and drag titles.
using TRequeteEvent = std::function<bool(QObject* Sender, TListCoord Cellule)>;
using TChaineEvent = std::function<QString(QObject* Sender, int32_t ACol, int32_t ARow)>;
using TNotifyEventTransfert = std::function<void(QObject* Sender)>;

// The owner's view of the control (the column chooser and the print-layout designer use it).
struct ITransfertOrigineDestination : virtual IInterface
{
    VW_INTERFACE(ITransfertOrigineDestination, "{5B0E2C71-9A43-4F6D-B1E8-3C7D92A4F015}")
    virtual TypeEnsemble<uint32_t> GetOrigine() = 0;
    virtual TypeListe<uint32_t> GetDestination() = 0;
    virtual TypeEnsemble<uint32_t> GetLignesSelectionneesDestination() = 0;
    // 0-based positions; ERangeError outside.
    virtual void DeplacerDestination(int32_t AFrom, int32_t ATo) = 0;
    virtual void TrierDestination(const TypeComparaison<uint32_t>& AComparer) = 0;
    virtual void AjouterDestination(uint32_t AElement) = 0;
    virtual bool AjouterOrigine(uint32_t AElement) = 0;
    virtual void Vider() = 0;
    virtual void Actualiser() = 0;
    virtual bool Ajouter(uint32_t AElement, bool AVersDestination, bool AActualiser) = 0;
    virtual void Supprimer(uint32_t AElement) = 0;
    virtual void SetOnMoveItem(TTriEvent AHandler) = 0;
    virtual void SetLibellesBoutonsTous(const QString& ATous, const QString& AAucun) = 0;
    // A column is handed to the list, which owns it from then; any other object stays the caller's.
    virtual void AjouterColonne(bool AVersDestination, TAbstractInfoColonneBase* AColonne) = 0;
    virtual void ViderColonnes() = 0;
    virtual void GrouperColonnes() = 0;
    virtual TVWSkinTransfert* GetControle() = 0;
    virtual void SetOnListeChange(TNotifyEventTransfert AHandler) = 0;
    virtual void SetSurRequetePassage(TRequetePassage AHandler) = 0;
    virtual void SetSurRequeteTransfert(TRequeteTransfert AHandler) = 0;
    virtual void SetOnAcceptMove(TTriAcceptEvent AHandler) = 0;
    virtual void SetSurInfoDragDestination(TChaineEvent AHandler) = 0;
    virtual void SetSurInfoDragOrigine(TChaineEvent AHandler) = 0;
    virtual void SetSurPassageVersOrigine(TPassageEvent AHandler) = 0;
    virtual void SetSurPassageVersDestination(TPassageEvent AHandler) = 0;
    virtual void SetSurAutoriserBoutonHaut(TRequeteAutoriser AHandler) = 0;
    virtual void SetSurAutoriserBoutonBas(TRequeteAutoriser AHandler) = 0;
};

class TVWSkinTransfert : public TAvecInterfaces<TVWSkinPanel, ITransfertOrigineDestination>
{
    VW_CLASS(TVWSkinTransfert, TVWSkinPanel)
public:
    explicit TVWSkinTransfert(QWidget* AOwner = nullptr);
    ~TVWSkinTransfert() override;

    // ---- ITransfertOrigineDestination
    TypeEnsemble<uint32_t> GetOrigine() override { return FOrigine; }
    TypeListe<uint32_t> GetDestination() override { return FDestination; }
    TypeEnsemble<uint32_t> GetLignesSelectionneesDestination() override;
    void DeplacerDestination(int32_t AFrom, int32_t ATo) override;
    void TrierDestination(const TypeComparaison<uint32_t>& AComparer) override;
    void AjouterDestination(uint32_t AElement) override { FDestination.Append(AElement); }
    bool AjouterOrigine(uint32_t AElement) override { return FOrigine.Add(AElement); }
    void Vider() override;
    void Actualiser() override;
    bool Ajouter(uint32_t AElement, bool AVersDestination, bool AActualiser) override;
    void Supprimer(uint32_t AElement) override;
    void SetOnMoveItem(TTriEvent AHandler) override;
    void SetLibellesBoutonsTous(const QString& ATous, const QString& AAucun) override;
    void AjouterColonne(bool AVersDestination, TAbstractInfoColonneBase* AColonne) override;
    void ViderColonnes() override;
    void GrouperColonnes() override;
    TVWSkinTransfert* GetControle() override { return this; }
    void SetOnListeChange(TNotifyEventTransfert A) override { OnListeChange = std::move(A); }
    void SetSurRequetePassage(TRequetePassage A) override { SurRequetePassage = std::move(A); }
    void SetSurRequeteTransfert(TRequeteTransfert A) override { SurRequeteTransfert = std::move(A); }
    void SetOnAcceptMove(TTriAcceptEvent A) override { OnAcceptMove = std::move(A); }
    void SetSurInfoDragDestination(TChaineEvent A) override { SurInfoDragDestination = std::move(A); }
    void SetSurInfoDragOrigine(TChaineEvent A) override { SurInfoDragOrigine = std::move(A); }
    void SetSurPassageVersOrigine(TPassageEvent A) override { SurPassageVersOrigine = std::move(A); }
    void SetSurPassageVersDestination(TPassageEvent A) override { SurPassageVersDestination = std::move(A); }
    void SetSurAutoriserBoutonHaut(TRequeteAutoriser A) override { SurAutoriserBoutonHaut = std::move(A); }
    void SetSurAutoriserBoutonBas(TRequeteAutoriser A) override { SurAutoriserBoutonBas = std::move(A); }

    // ---- Hints per element
    // Kept when the element has one already.
    void AjouterHint(uint32_t AElement, const QString& AHint);
    void ViderHints() { FHints.clear(); }
    QString HintElement(uint32_t AElement) const { return FHints.value(AElement); }

    // ---- The four passages, the arrows' move and the buttons' states
    void TransfererSelectionVersDestination();
    void TransfererSelectionVersOrigine();
    void TransfererToutVersDestination();
    void TransfererToutVersOrigine();
    // Moves the destination's selected rows by ADelta through OnMoveItem (the arrows: -1 up, 1 down).
    void DeplacerSelection(int32_t ADelta);
    void MettreAJourBoutons();
    // The layout of the lists and buttons in the client area, then the columns' widths.
    void Disposer();
    void RepartirLargeurs();

    // ---- Composition
    TVWSkinListe* ListeOrigine() const { return FListeOrigine; }
    TVWSkinListe* ListeDestination() const { return FListeDestination; }
    TVWSkinListe* Liste(TypeListeSelection AListe) const
    {
        return AListe == TypeListeSelection::Origine ? FListeOrigine : FListeDestination;
    }
    TVWSkinPanel* PanneauBoutons() const { return FPanneauBoutons; }
    TVWButton* BoutonAjouter() const { return FBoutonAjouter; }
    TVWButton* BoutonRetirer() const { return FBoutonRetirer; }
    TVWButton* BoutonTous() const { return FBoutonTous; }
    TVWButton* BoutonAucun() const { return FBoutonAucun; }
    // The element a data row (from 1) of a list shows; 0 outside.
    uint32_t ElementDeLigne(TypeListeSelection AListe, int32_t ALigne) const;

    bool ToutSelectionnerSurToutTransferer = false;

    // ---- Published events
    TNotifyEventTransfert OnListeChange;
    TRequetePassage       SurRequetePassage;
    TRequeteTransfert     SurRequeteTransfert;
    TTriAcceptEvent       OnAcceptMove;
    TRequeteEvent         SurAccederAuPremierOrigine, SurAvancerOrigine;
    TRequeteEvent         SurAccederAuPremierDestination, SurAvancerDestination;
    TNotifyEventTransfert SurSauverOrigine, SurRestaurerOrigine, SurSauverDestination, SurRestaurerDestination;
    TNotifyEventTransfert SurSuppressionOrigine, SurSuppressionDestination;
    TNotifyEventTransfert SurSelectionOrigine, SurSelectionDestination;
    TChaineEvent          SurInfoDragDestination, SurInfoDragOrigine;
    TPassageEvent         SurPassageVersOrigine, SurPassageVersDestination;
    TRequeteAutoriser     SurAutoriserBoutonHaut, SurAutoriserBoutonBas;
    const TTriEvent& OnMoveItem() const { return FOnMoveItem; }

protected:
    void DoPostResize() override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    TVWSkinListe* CreerListe(const QString& ANom);
    void RelierListe(TVWSkinListe* AListe, TypeListeSelection ACote);
    TVWButton* CreerBouton(const QString& ACaption, TMethode<void(QObject*)> AClic);
    void ClicAjouter(QObject*);
    void ClicRetirer(QObject*);
    void ClicTous(QObject*);
    void ClicAucun(QObject*);
    // Both lists get their number of rows.
    void AffecterNombresLignes();
    bool Passe(uint32_t AElement, TypeRequete AType) const;
    bool TransfertAutorise(int32_t ADemandes, int32_t AAccordes) const;
    void SelectionChangee(TypeListeSelection ACote);
    void MouseDown(TypeListeSelection ACote);
    void MouseUp(TypeListeSelection ACote);
    QString HintLigne(TypeListeSelection ACote, int32_t ARow) const;
    // What a drop of the dragged rows would do over a list, and the drop itself (rows as the grid
    // numbers them).
    void DragInfos(TypeListeSelection ACote, TDragControlVelloria* AObjet, TListCoord AOrigine, TListCoord ACible);
    void DropInfos(TypeListeSelection ACote, TDropTargetInfo AGenre, TListCoord AOrigine, TListCoord ACible);
    void EtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) const;
    void SelectionnerLignesElements(TVWSkinListe* AListe, TypeListeSelection ACote, const TypeEnsemble<uint32_t>& AElements);
    // The accepted elements go to the destination when the owner allows it; the refused stay selected.
    void PasserVersDestination(int32_t ADemandes, TypeEnsemble<uint32_t>& AAcceptes, const TypeEnsemble<uint32_t>& ARefuses,
                               bool AViderSelectionDestination);

    TypeEnsemble<uint32_t>   FOrigine;
    TypeListe<uint32_t>      FDestination;
    TVWSkinListe*            FListeOrigine = nullptr;
    TVWSkinListe*            FListeDestination = nullptr;
    TVWSkinPanel*            FPanneauBoutons = nullptr;
    TVWButton*               FBoutonAjouter = nullptr;
    TVWButton*               FBoutonRetirer = nullptr;
    TVWButton*               FBoutonTous = nullptr;
    TVWButton*               FBoutonAucun = nullptr;
    QHash<uint32_t, QString> FHints;
    TTriEvent                FOnMoveItem;
    bool                     FDoubleClic = false;
    bool                     FAppuiDouble = false;   // the press the grid is handling is a double click
    bool                     FEnDestruction = false;
};
