#pragma once
// The small types of the selection lists: a cell, the display options of a group row, the
// enumerations the lists share, and a component that gives a closure as a notify event.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "core/EnumSet.h"
#include "core/Methode.h"
#include "core/containers/TypeListe.h"

#include <QObject>
#include <compare>
#include <functional>

using TNotifyEvent = TMethode<void(QObject*)>;

// A cell of a selection list.
struct TypeCoordListeSelec
{
    int32_t Colonne = 0;
    int32_t Rang = 0;

    static TypeCoordListeSelec Create(int32_t AColonne, int32_t ARang) { return {AColonne, ARang}; }
    friend auto operator<=>(const TypeCoordListeSelec&, const TypeCoordListeSelec&) = default;
};

using TypeListeCoordListeSelec = TypeListe<TypeCoordListeSelec>;

// How a selection list draws one group row.
struct TypeOptionsAffichageCumul
{
    bool                   FEstSelectionnable = false;
    bool                   FEstUnCumul = false;
    TypeDessinCumul        FGenreCumul = TypeDessinCumul::dcLigne;
    bool                   FEstDeploye = false;
    int32_t                FNiveau = 0;
    int32_t                FNiveauMax = 0;
    int32_t                FCustomIndentNegatif = 0;
    bool                   FAvecCouleurs = false;
    int32_t                FCustomColIndex = 0;
    bool                   FPropagerCoche = false;
    bool                   FEstCheckCumul = false;
    QList<TypeBoutonCumul> FBoutonsCumul;

    // Everything cleared, then coloured and with no custom column.
    void Initialiser();
    // A group line at ANiveau of ANiveauMax whose check follows and acts on its children.
    void InitCumulLigne(bool AEstDeploye, bool ACustom, int32_t ANiveau, int32_t ANiveauMax);
};

VW_ENUM(TypeEtatValidation, uint8_t, cValidationDebut, cValidationEnAttente, cValidationAbort, cValidationOk);
VW_ENUM(TypeModeEditionSelec, uint8_t, cEditSelecCellule, cEditSelecLigne, cEditSelecNouveau);
VW_ENUM(TypeAffichageCellule, uint8_t, caa_Standard, caa_Shade, caa_Total, caa_Deactivated, caa_Cumul, caa_Couleur);
VW_ENUM(TypeGenreBoutonCellule, uint8_t, GB_Action, GB_Parametre, GB_Popup, GB_Autre);
VW_ENUM(TypeEtatCoche, uint8_t, cEtatDecoche, cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte);
using TypeEtatsCoche = EnumSet<TypeEtatCoche>;
VW_ENUM(TypeOptionListeSelec, uint8_t, cSelecAvecMultiSelection, cSelecAvecCheck, cSelecAvecLigneNouveau, cSelecCentrer,
        cSelecSansSeparateurColonne, cSelecSansParseur, cSelecEditableDoubleClic, cSelecEditableCrayon,
        cSelecEditionPure, cSelecSupprPoubelle, cSelecSupprAvecInfoFantome, cSelecSupprSansInfoFantome,
        cSelecDropAvecInfoFantome, cSelecSansColorierSelection, cSelecSelectionCellule, cSelecToujoursValidable,
        cSelecSelectionVideNonValidable, cSelecItererCreation, cSansAjusterLargeurAuto, cSelecLectureSeule,
        cSelecSansScrollBars, cSelecAvecBoutonsFleches, cSelecSansBoutonRecherche, cSelecAvecColonnesManuelles,
        cSelecAdapterHauteurLignes, cSelecSansCocheGenerale, cSelecAvecDocumentHtml, cSelecParseurSurColonneDeTri);
using TypeOptionsListeSelec = EnumSet<TypeOptionListeSelec>;

// A title row of a selection list.
using TypeLigneTitre = int32_t;

// Holds one closure for a notify event; a child of the event's owner, so it goes with it. The
// closure is released as soon as the owner is being destroyed.
class TForwardNotifyEvent : public QObject
{
public:
    using TProcedure = std::function<void(QObject* ASender)>;

    TForwardNotifyEvent(QObject* AOwner, TProcedure AProcedure);
    ~TForwardNotifyEvent() override;

    void Declencher(QObject* ASender);
    bool ProcedureTenue() const { return bool(FProcedure); }
    // The event that reaches this component while it lives and does nothing afterwards.
    TNotifyEvent Evenement() const;

private:
    static void Relayer(void* AJeton, QObject* ASender);

    TProcedure FProcedure;
    quintptr   FJeton;   // never reused: an event that outlives the component finds nothing
};

// A notify event that calls AProcedure with the sender, for as long as AOwner lives; an empty
// event without an owner (nothing would ever free the component).
TNotifyEvent CreerForwardNotifyEvent(QObject* AOwner, TForwardNotifyEvent::TProcedure AProcedure);
