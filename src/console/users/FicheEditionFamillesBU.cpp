/*
 * Runs the modal window that edits user families and, beside them, the headings of the selected
 * family. The constructor builds the frame; the two lists are created at the first show, because
 * they need GestionBaseUTI, which the opener sets after construction. A selection change in the
 * families list reconfigures the headings table, and a created family queues a deferred step that
 * opens the entry of its first heading. Changes replayed from elsewhere start a timer that reads
 * the lists again, waiting while an entry is under way. On destruction the window unsubscribes,
 * detaches the lists and then frees their contents.
 */
#include "console/users/FicheEditionFamillesBU.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/users/ContenusFamillesBU.h"
#include "core/ResourceString.h"
#include "database/base/CommandesModifications.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SFermerFamilles, "Fermer");
VW_RESOURCESTRING(STitreFamilles, "Familles");
VW_RESOURCESTRING(SSelectionnezUneFamille, "Sélectionnez une seule famille pour voir ses rubriques.");
VW_RESOURCESTRING(SToutSelectionnerFamilles, "Tout sélectionner");
VW_RESOURCESTRING(SSupprimerSelectionFamilles, "Supprimer la sélection");

namespace {

// Told after each flow of the server replayed in the base; the window's own changes are read
// back by the lists that made them.
class TAbonneFluxFamillesBU : public TAvecInterfaces<TObjetInterfacable, IAbonneExecutionCommandesSurClient>
{
    VW_CLASS(TAbonneFluxFamillesBU, TObjetInterfacable)
public:
    explicit TAbonneFluxFamillesBU(TFicheEditionFamillesBU* AFiche) : inherited(true), FFiche(AFiche) {}
    void SurAvantExecutionCommandes(bool) override {}
    void SurApresExecutionCommandes(bool AEstEmetteur) override
    {
        // Flows this program sent itself are skipped, and so is a notification that comes after
        // the window is gone.
        if (!AEstEmetteur && FFiche) FFiche->SurChangementBase();
    }

private:
    // The subscriber is reference counted and may outlive the window; QPointer turns null when the
    // window is destroyed.
    QPointer<TFicheEditionFamillesBU> FFiche;
};

// The families list's container: the window, reached through a guarded pointer.
class TContainerListeFamillesBU : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerListeFamillesBU, TObjetInterfacable)
public:
    explicit TContainerListeFamillesBU(TFicheEditionFamillesBU* AFiche) : inherited(true), FFiche(AFiche) {}
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec*) override
    {
        if (FFiche) FFiche->SurChangementSelectionFamilles();
    }
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool) override {}
    void SurModificationContenu(TListeSelec*, int32_t AGenre, int32_t) override
    {
        // Kind 0 is handled as a creation and leads to the entry of the first heading; other kinds
        // are ignored here.
        if (AGenre == 0 && FFiche) FFiche->SurCreationFamille();
    }

private:
    QPointer<TFicheEditionFamillesBU> FFiche;
};

// Options common to both lists. The headings list adds cSelecItererCreation to its own copy, so
// that several headings can be entered in a row, while creating a family moves on to its headings.
TypeOptionsListeSelec OptionsListes()
{
    using O = TypeOptionListeSelec;
    return {O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic, O::cSelecSupprAvecInfoFantome};
}

void PlacerDans(TListeSelec* AListe, QWidget* APanel)
{
    AListe->Placer(APanel, 0, 0);
    // it fills its panel: a refill never sizes it to its lines
    AListe->SetAlign(TAlign::alClient);
    auto* l = new QVBoxLayout(APanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(AListe);
}

} // namespace

TFicheEditionFamillesBU::TFicheEditionFamillesBU(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheEditionFamillesBU"));
    setWindowTitle(QStringLiteral("Edition des familles de la Base UTI"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    setMinimumSize(100, 100);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, Contenu());
    PanelListeFamilles = new TVWSkinPanel(Splitter1);
    PanelListeFamilles->setObjectName(QStringLiteral("PanelListeFamilles"));
    PanelListeSousFamilles = new TVWSkinPanel(Splitter1);
    PanelListeSousFamilles->setObjectName(QStringLiteral("PanelListeSousFamilles"));
    Splitter1->addWidget(PanelListeFamilles);
    Splitter1->addWidget(PanelListeSousFamilles);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The default width of 637 less the two side margins of 6 leaves 625: 321 for the families and
    // 304 for the headings. With the stretch factors above, extra width goes to the families.
    Splitter1->setSizes({637 - 304 - 12, 304});
    colonne->addWidget(Splitter1, 1);
    PanelBoutons = new TVWSkinPanel(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    PanelBoutons->setFixedHeight(29);
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(0, 3, 0, 3);
    boutons->addStretch(1);
    BtnFermer = new TVWButton(PanelBoutons);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setFixedSize(75, 23);
    BtnFermer->ModalResult = mrCancel;
    boutons->addWidget(BtnFermer);
    colonne->addWidget(PanelBoutons);
    resize(637, 401);
    // Comes last because FormCreate sets the text of BtnFermer, which must exist by then.
    FormCreate();
}

// The cleanup runs in the destructor body, while the members are still alive; the lists, being
// child widgets, are destroyed later by the base class.
TFicheEditionFamillesBU::~TFicheEditionFamillesBU()
{
    FormDestroy();
}

void TFicheEditionFamillesBU::FormCreate()
{
    BtnFermer->setText(LoadResString(SFermerFamilles));
    setWindowTitle(LoadResString(STitreFamilles));
}

void TFicheEditionFamillesBU::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // Qt sends a show event again when a hidden window is shown again; without this flag the lists
    // and their contents would be created a second time.
    if (FMontree) return;
    FMontree = true;
    FormShow();
}

// Subscribes last, so a replayed flow finds both lists in place.
void TFicheEditionFamillesBU::FormShow()
{
    InitialiserListeFamilles();
    InitialiserListeSousFamilles();
    Abonner(true);
}

// Can be called repeatedly: FAbonne tells whether a subscription exists, so a second activation or
// a release without subscription does nothing. Without a base or an invoker no subscription is
// made, and the window works without rereading.
void TFicheEditionFamillesBU::Abonner(bool AActiver)
{
    TBaseXiUTI* base = GestionBaseUTI ? GestionBaseUTI->GetBaseXi() : nullptr;
    TGestionnaireInvocateursMultiples* evenements = base ? base->GestionnaireInvocateurs() : nullptr;
    const auto invocateur = evenements ? evenements->GetInvocateur<IAbonneExecutionCommandesSurClient>() : nullptr;
    if (AActiver && !FAbonne && invocateur) {
        const RefPtr<IAbonneExecutionCommandesSurClient> abonne(NewObject<TAbonneFluxFamillesBU>(this));
        // FAbonne is kept only if the invoker accepted the subscriber, so that Abonner(false) does
        // not withdraw one that was never registered.
        if (invocateur->Abonner(abonne.Get(), false)) FAbonne = abonne;
    } else if (!AActiver && FAbonne) {
        // FAbonne is stored as a plain IInterface, so the subscriber interface is queried again to
        // unsubscribe. The reference is dropped even if the invoker no longer exists.
        if (invocateur) invocateur->Desabonner(Interroger<IAbonneExecutionCommandesSurClient>(FAbonne.Get()).Get());
        FAbonne = nullptr;
    }
}

void TFicheEditionFamillesBU::SurChangementBase()
{
    // Read later, from the event loop: a flow may be replayed inside the window's own call (its
    // creation's), whose rows and choice must not be emptied under it. Flows close together give one
    // reading.
    if (!FMinuteurRelecture) {
        FMinuteurRelecture = new QTimer(this);
        FMinuteurRelecture->setSingleShot(true);
        FMinuteurRelecture->setInterval(200);
        connect(FMinuteurRelecture, &QTimer::timeout, this, [this] { RelireBase(); });
    }
    // Calling start on a running timer begins its 200 ms again: flows at 0 and 150 ms give one
    // reading, at 350 ms.
    FMinuteurRelecture->start();
}

void TFicheEditionFamillesBU::RelireBase()
{
    if (!FContenuFamilles || !FListeFamilles) return;
    // an entry under way, or a new family's first heading still to enter: after them
    if (TSingletonGestionSaisies::EstEnSaisie() || FEntreeRubriqueAttendue) {
        // The timer is single shot, so it is started again here; the test is repeated 200 ms later
        // until the entry is over.
        FMinuteurRelecture->start();
        return;
    }
    // The table is read before the list that displays it is refreshed. The explicit selection call
    // then rereads the headings even if the selected family has not changed.
    FContenuFamilles->Table()->Configurer();
    FListeFamilles->Actualiser(true);
    SurChangementSelectionFamilles();
}

void TFicheEditionFamillesBU::FormDestroy()
{
    Abonner(false);
    // the lists let go of their contents before the contents go
    if (FListeFamilles) FListeFamilles->DetacherContenu();
    if (FListeSousFamilles) FListeSousFamilles->DetacherContenu();
    // The member is set to null before the object is freed, so code reached during the destruction
    // does not find a dangling pointer.
    if (FContenuFamilles) FreeObject(std::exchange(FContenuFamilles, nullptr));
    if (FContenuSousFamilles) FreeObject(std::exchange(FContenuSousFamilles, nullptr));
}

void TFicheEditionFamillesBU::InitialiserListeFamilles()
{
    auto* table = NewObject<TTableAffFamillesBU>(GestionBaseUTI.Get());
    FContenuFamilles = NewObject<TContenuFamillesBU>(table, GestionBaseUTI.Get());
    FContainer = RefPtr<IContainerListeSelec>(NewObject<TContainerListeFamillesBU>(this));
    FListeFamilles = TListeSelec::CreateIntegree(this, FContainer.Get());
    FListeFamilles->setObjectName(QStringLiteral("ListeFamilles"));
    PlacerDans(FListeFamilles, PanelListeFamilles);
    FListeFamilles->DefinirLignesTitre({0});
    FListeFamilles->DefinirColonnes({0}, {100}, {}, {});
    FListeFamilles->DefinirColonnesEditables({0}, {0});
    // The table is loaded before SetContenu gives the content to the list. The headings table has
    // no such step, as it waits for a family to be selected.
    table->Configurer();
    const QPointer<TFicheEditionFamillesBU> moi(this);
    FListeFamilles->SetProcPopupMenu([moi](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) {
        if (moi) moi->RemplirMenu(AMenu, AListe, ALignes);
    });
    FListeFamilles->SetContenu(FContenuFamilles, OptionsListes());
    FListeFamilles->show();
}

void TFicheEditionFamillesBU::InitialiserListeSousFamilles()
{
    auto* table = NewObject<TTableAffSousFamillesBU>(GestionBaseUTI.Get());
    FContenuSousFamilles = NewObject<TContenuSousFamillesBU>(table, GestionBaseUTI.Get());
    // Takes no container: nothing in the window reacts to selections or creations in the headings
    // list.
    FListeSousFamilles = TListeSelec::CreateIntegree(this, nullptr);
    FListeSousFamilles->setObjectName(QStringLiteral("ListeSousFamilles"));
    PlacerDans(FListeSousFamilles, PanelListeSousFamilles);
    FListeSousFamilles->DefinirLignesTitre({0});
    FListeSousFamilles->DefinirColonnes({0}, {100}, {}, {});
    FListeSousFamilles->DefinirColonnesEditables({0}, {0});
    const QPointer<TFicheEditionFamillesBU> moi(this);
    FListeSousFamilles->SetProcPopupMenu([moi](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) {
        if (moi) moi->RemplirMenu(AMenu, AListe, ALignes);
    });
    TypeOptionsListeSelec options = OptionsListes();
    options.Inclure(TypeOptionListeSelec::cSelecItererCreation);
    FListeSousFamilles->SetContenu(FContenuSousFamilles, options);
    // the grid asks whether its creation loop goes on: with the option, it enters the line again
    if (FListeSousFamilles->ListeChoix)
        FListeSousFamilles->ListeChoix->SurTerminerCreation = [liste = QPointer<TListeSelec>(FListeSousFamilles)](QObject*) {
            return liste && liste->AvecOption(TypeOptionListeSelec::cSelecItererCreation);
        };
    // Starts hidden, with the panel's caption asking for a selection;
    // SurChangementSelectionFamilles swaps the two.
    FListeSousFamilles->hide();
    PanelListeSousFamilles->SetCaption(LoadResString(SSelectionnezUneFamille));
    PanelListeSousFamilles->SetShowCaption(true);
}

// Serves both lists: the actions work on the list passed in, through a guarded pointer, since they
// run later, when the user picks an entry.
void TFicheEditionFamillesBU::RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    if (!AMenu || !AListe) return;
    AMenu->clear();
    const QPointer<TListeSelec> liste(AListe);
    AMenu->addAction(LoadResString(SToutSelectionnerFamilles), [liste] {
        if (liste) liste->ToutChoisir();
    });
    // The lines are captured by value: the deletion applies to those given when the menu was
    // filled, even if the selection changes afterwards.
    AMenu->addAction(LoadResString(SSupprimerSelectionFamilles), [liste, ALignes] {
        if (!liste || !liste->GetContenu()) return;
        liste->GetContenu()->Supprimer(liste, ALignes);
        // The pointer is tested again because the list may have been destroyed during the
        // deletion.
        if (liste) liste->Actualiser(true);
    });
}

void TFicheEditionFamillesBU::SurChangementSelectionFamilles()
{
    // The families list is created first and may report a selection before the headings list
    // exists.
    if (!FListeFamilles || !FListeSousFamilles) return;
    const TypeLignesSelec lignes = FListeFamilles->GetLignesSelectionnees();
    // Headings are shown for exactly one family: two selected lines give an empty list here, and a
    // single line that yields no family number ends in the same branch, with the caption
    // displayed.
    const QList<uint32_t> familles = lignes.size() == 1 ? FContenuFamilles->NumerosFamilles(lignes) : QList<uint32_t>();
    if (familles.size() == 1) {
        // The table is set to the chosen family before the refresh, otherwise the list would show
        // the previous family's headings.
        FContenuSousFamilles->Table()->Configurer(familles.first());
        PanelListeSousFamilles->SetShowCaption(false);
        FListeSousFamilles->show();
        FListeSousFamilles->Actualiser(true);
    } else {
        FListeSousFamilles->hide();
        PanelListeSousFamilles->SetShowCaption(true);
    }
}

// Called from the list's own notification, so the entry is deferred rather than started inside it.
// The flag makes RelireBase wait in the meantime, so that a reread does not disturb the new
// family's selection.
void TFicheEditionFamillesBU::SurCreationFamille()
{
    FEntreeRubriqueAttendue = true;
    const RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereEntrerEnEditionSousFamilles>(this));
    RefPtr<IGestionTraitementDiffere> file;
    if (TryGetGestionTraitementDiffere(file) && file) {
        file->Ajouter(t.Get(), false);
        return;
    }
    // without the program's queue, the next turn of the event loop
    QTimer::singleShot(0, this, [t] { t->Executer(); });
}

void TFicheEditionFamillesBU::EntrerEnEditionSousFamilles()
{
    // Cleared before the early return below, otherwise a step that finds no headings list to edit
    // would postpone rereading forever.
    FEntreeRubriqueAttendue = false;
    // the new family is the one chosen after its creation: its headings are those shown
    SurChangementSelectionFamilles();
    if (!FListeSousFamilles || FListeSousFamilles->isHidden() || !FListeSousFamilles->ListeChoix) return;
    // Content column 0 is converted to its position in the displayed grid, which is what the grid
    // expects.
    FListeSousFamilles->ListeChoix->Liste()->SaisirLigneCreation(FListeSousFamilles->ColonneContenuEnColonneListe(0));
}

bool TTraitementDiffereEntrerEnEditionSousFamilles::Executer()
{
    // The step may run after the window has closed; it then does nothing and still returns true.
    if (FFiche) FFiche->EntrerEnEditionSousFamilles();
    return true;
}

// The base is assigned between creation and exec, because the first show builds the lists from it.
// The form has no owner; unique_ptr destroys it on return, which also ends the subscription.
void EditerFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI)
{
    std::unique_ptr<TFicheEditionFamillesBU> fiche(CreerFiche<TFicheEditionFamillesBU>(nullptr));
    fiche->GestionBaseUTI = AGestionBaseUTI;
    // the changes were sent as they were made: the answer tells nothing more
    fiche->exec();
}
