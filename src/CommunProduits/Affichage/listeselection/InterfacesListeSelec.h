#pragma once
// The two faces of a selection list: what its container reads of the choice, and what the list
// reports to its container (the selection dialog, or a screen that places a list itself).
#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"
#include "core/ObjetInterfacable.h"

#include <QList>

class TListeSelec;
class TObject;

using TypeLignesSelec = QList<int32_t>;

struct IListeSelec : virtual IInterface
{
    VW_INTERFACE(IListeSelec, "{5B0E7C1A-93D4-4F2B-8E61-2C7A9D03B5E4}")
    virtual TypeLignesSelec GetLignesChoisies() = 0;
    virtual void SetLignesChoisies(const TypeLignesSelec& ALignes) = 0;
    virtual TypeLignesSelec GetLignesCiblees() = 0;
    virtual bool AvecChoix() = 0;
    virtual TypeLignesSelec GetLignesSelectionnables() = 0;
    virtual TypeLignesSelec GetLignesAjoutees() = 0;
    virtual TypeLignesSelec GetLignesRetirees() = 0;
    virtual TypeListeCoordListeSelec GetCellulesSelectionnees() = 0;
    virtual void SelectionnerLignes(const TypeLignesSelec& ALignes) = 0;
    virtual bool EstValidable() = 0;
    virtual TObject* GetObjet() = 0;
};

// States reported by SurResultatRemplissage.
inline constexpr int32_t cResultatRemplissageRempli = 0;
inline constexpr int32_t cResultatRemplissageEchec = 2;
inline constexpr int32_t cResultatRemplissageChoixPris = 3;

struct IContainerListeSelec : virtual IInterface
{
    VW_INTERFACE(IContainerListeSelec, "{2A5C2E56-5A7A-4A8D-9EF5-3946E80FCB84}")
    // After a validation: 0 refilled, 2 failure, 3 the content took the choice.
    virtual void SurResultatRemplissage(TListeSelec* AListe, int32_t AEtat) = 0;
    virtual void SurChangementSelection(TListeSelec* AListe) = 0;
    // The list's wanted size; the container places it.
    virtual void SurRedimensionnementListe(TListeSelec* AListe, int32_t ALargeur, int32_t AHauteur) = 0;
    // ---- Editing (the list's edits, creations, deletions and moves)
    // A cell or a line is being edited (the dialog disables its buttons meanwhile).
    virtual void SurEtatEdition(TListeSelec* AListe, bool AEdition) = 0;
    // AGenre 0 created (AValeur -1), 1 edited (the line), 2 deleted, 3 moved (both MinInt).
    virtual void SurModificationContenu(TListeSelec* AListe, int32_t AGenre, int32_t AValeur) = 0;
};
