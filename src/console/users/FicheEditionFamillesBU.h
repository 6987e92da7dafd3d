#pragma once
// "Familles": the modal window in which the administrator maintains the families of the user
// base (on the left) and the headings of the one family selected (on the right). Every change is
// sent to the server as it is made. A family created on the creation line goes straight on to
// the entry of its first heading.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "application/TraitementDiffere.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

#include <QPointer>

class TContenuFamillesBU;
class TContenuSousFamillesBU;
class TListeSelec;
class TVWButton;
class TVWPopupMenu;
class TVWSkinPanel;
class QSplitter;
class QTimer;

class TFicheEditionFamillesBU : public TVWSkinForm
{
    VW_CLASS(TFicheEditionFamillesBU, TVWSkinForm)
public:
    explicit TFicheEditionFamillesBU(QObject* AOwner);
    ~TFicheEditionFamillesBU() override;

    // Set by the opener before the window is shown.
    RefPtr<IGestionBaseUtilisateurs> GestionBaseUTI;

    TVWSkinPanel* PanelBoutons = nullptr;
    TVWButton* BtnFermer = nullptr;
    TVWSkinPanel* PanelListeFamilles = nullptr;
    QSplitter* Splitter1 = nullptr;
    TVWSkinPanel* PanelListeSousFamilles = nullptr;

    TListeSelec* ListeFamilles() const { return FListeFamilles; }
    TListeSelec* ListeSousFamilles() const { return FListeSousFamilles; }
    TContenuFamillesBU* ContenuFamilles() const { return FContenuFamilles; }
    TContenuSousFamillesBU* ContenuSousFamilles() const { return FContenuSousFamilles; }

    // What the families list's container receives.
    void SurChangementSelectionFamilles();
    void SurCreationFamille();
    // The entry of a new heading on the headings list's creation line (the deferred step).
    void EntrerEnEditionSousFamilles();
    // The context menu of either list, as it opens over ALignes.
    void RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes);
    // Another console changed the base (a flow of the server replayed here): both lists read it
    // again soon after, keeping the choice; an entry under way in a list is finished first.
    void SurChangementBase();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void InitialiserListeFamilles();
    void InitialiserListeSousFamilles();

    void Abonner(bool AActiver);
    void RelireBase();

    RefPtr<IContainerListeSelec> FContainer;
    RefPtr<IInterface> FAbonne;   // to the replayed flows of the base, while shown
    QTimer* FMinuteurRelecture = nullptr;   // the reading of another console's change, soon after it
    bool FEntreeRubriqueAttendue = false;   // a family created, its first heading's entry not started yet
    TContenuFamillesBU* FContenuFamilles = nullptr;
    TListeSelec* FListeFamilles = nullptr;
    TListeSelec* FListeSousFamilles = nullptr;
    TContenuSousFamillesBU* FContenuSousFamilles = nullptr;
    bool FMontree = false;
};

// The deferred step that starts the entry of a heading once the families list has finished its
// creation and its refresh.
class TTraitementDiffereEntrerEnEditionSousFamilles : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereEntrerEnEditionSousFamilles, TTraitementDiffere)
public:
    explicit TTraitementDiffereEntrerEnEditionSousFamilles(TFicheEditionFamillesBU* AFiche) : FFiche(AFiche) {}
    bool Executer() override;

private:
    QPointer<TFicheEditionFamillesBU> FFiche;
};

// Opens the families editor on that user base, modally.
void EditerFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI);
