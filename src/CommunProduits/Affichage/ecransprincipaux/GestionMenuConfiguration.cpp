/*
 * Builds the actions of the Configuration menu, sorts them into sectors and carries out what they
 * ask for. The full constructor creates the actions, binds their handlers, places them in the menu
 * structure and registers an idle service over the action list; AttacherAuMenu then fills a real
 * menu from that structure. The Update handlers decide what is visible from the services received
 * at construction, and the Execute handlers pass the work on to those services. The update action
 * stands apart: it is added through AjouterActionMiseAJour and opens its own dialog.
 */
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"

#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "core/DictionnaireExtensions.h"
#include "application/ChangementDeLangue.h"
#include "application/FichePrincipale.h"
#include "application/LancementExecutable.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "communication/InterfacesInterlocuteur.h"
#include "core/ResourceString.h"

#include <QMenu>
#include <memory>
#include <QWidget>

VW_RESOURCESTRING(SMenuConfigProfilsMessagerie, "Gérer les profils d'envoi d'e-mails");
VW_RESOURCESTRING(SMenuConfigClientsHttp, "Configuration HTTP...");
VW_RESOURCESTRING(SMenuConfigTesterConnexion, "Diagnostiquer la connexion réseau ...");
VW_RESOURCESTRING(SMenuConfigFichierVacances, "Mettre à jour le fichier vacances");
VW_RESOURCESTRING(SMenuConfigParametresWindows, "Administration des paramètres Windows ...");
VW_RESOURCESTRING(SMenuConfigFichiersConfiguration, "Accéder aux fichiers de configuration de l'application ...");
VW_RESOURCESTRING(SMenuConfigLangues, "Langues ...");
VW_RESOURCESTRING(SMenuConfigAPropos, "A propos ...");
VW_RESOURCESTRING(SMenuConfigAProposBase, "A propos de la base ...");
VW_RESOURCESTRING(STitreAdministrationParametresWindows, "Administration des paramètres Windows");
VW_RESOURCESTRING(SActionMiseAJour, "Mise à jour ...");
VW_RESOURCESTRING(SActionMiseAJourTitre, "Mise à jour");
VW_RESOURCESTRING(SActionNonRealisable, "Cette action n'est pas réalisable pour le moment.");

namespace {

// The functions of the interlocutor that serves the e-mail profiles, and of its relay.
constexpr int32_t FonctionProfilsMessagerie = 8;
constexpr int32_t FonctionRelaisProfilsMessagerie = 4;

// The owner given is the action's QObject parent and deletes it. The object name allows the action
// to be looked up by name.
TAction* NouvelleAction(QObject* AProprietaire, const char* ANom)
{
    auto* action = new TAction(AProprietaire);
    action->setObjectName(QString::fromLatin1(ANom));
    return action;
}

} // namespace

// Creates and binds the actions but gives them no text, no menu structure and no idle service. On
// an object built this way, filling the menu and adding an update action do nothing, because both
// test FStructureMenu.
TGestionMenuConfiguration::TGestionMenuConfiguration(QWidget* AOwner) : QObject(AOwner), FProprietaire(AOwner)
{
    CreerActions();
}

// Starts from the short constructor, so the actions exist before they are given texts and places.
// Once that constructor has finished, an exception thrown in this body runs the destructor, which
// is why the destructor tests what it undoes.
TGestionMenuConfiguration::TGestionMenuConfiguration(
    QWidget* AOwner, bool AAvecProfilsMessagerie, bool AAvecAProposDeLaBase, IGestionFichierVacances* AFichierVacances,
    IDroitsMenuConfiguration* ADroits, IDossiersConfiguration* ADossiersConfiguration,
    IParametresMessagerie* AParametresMessagerie, IGestionTestConnexion* ATestConnexion, IInterface* AEntite,
    ISessionsClientsHttp* ASessionsClientsHttp, IAttente* AAttente, TypeAffichagesConfigAdminWindows AAffichages)
    : TGestionMenuConfiguration(AOwner)
{
    FAvecProfilsMessagerie = AAvecProfilsMessagerie;
    FAvecAProposDeLaBase = AAvecAProposDeLaBase;
    FFichierVacances = AFichierVacances;
    FDroits = ADroits;
    FDossiersConfiguration = ADossiersConfiguration;
    FParametresMessagerie = AParametresMessagerie;
    FTestConnexion = ATestConnexion;
    FEntite = AEntite;
    FSessionsClientsHttp = ASessionsClientsHttp;
    FAttente = AAttente;
    FAffichages = AAffichages;

    Action_GestionProfilMessagerie->setText(LoadResString(SMenuConfigProfilsMessagerie));
    Action_ConfigClientsHttp->setText(LoadResString(SMenuConfigClientsHttp));
    Action_TesterPerformancesConnexion->setText(LoadResString(SMenuConfigTesterConnexion));
    Action_MettreAJourFichierVacances->setText(LoadResString(SMenuConfigFichierVacances));
    Action_AdministrerParametresWindows->setText(LoadResString(SMenuConfigParametresWindows));
    Action_AccederFichiersConfiguration->setText(LoadResString(SMenuConfigFichiersConfiguration));
    Action_ChoixLangues->setText(LoadResString(SMenuConfigLangues));
    Action_APropos->setText(LoadResString(SMenuConfigAPropos));
    Action_AProposDeLaBase->setText(LoadResString(SMenuConfigAProposBase));

    FStructureMenu = std::make_unique<TStructureMenu>();
    // The sectors are declared before the loop below places actions in them by sector name.
    FStructureMenu->AjouterSecteurs(SecteurMenuConfiguration,
                                    {SecteurConfigurationVelloria1, SecteurConfigurationVelloria2, SecteurConfigurationTuto,
                                     SecteurConfigurationConfig, SecteurConfigurationAdmin, SecteurAPropos});
    using P = TypePositionDansSecteur;
    // The table keeps references to the sector names, not copies, which suits names that outlast
    // this constructor. Rows are applied from top to bottom, so among those placed at the end of a
    // same sector, the order of the rows matters.
    const struct
    {
        TAction* action;
        const QString& secteur;
        P position;
    } places[] = {
        {Action_GestionProfilMessagerie, SecteurConfigurationConfig, P::auDebut},
        {Action_ConfigClientsHttp, SecteurConfigurationConfig, P::aLaFin},
        {Action_TesterPerformancesConnexion, SecteurConfigurationConfig, P::aLaFin},
        {Action_MettreAJourFichierVacances, SecteurConfigurationConfig, P::aLaFin},
        {Action_AdministrerParametresWindows, SecteurConfigurationAdmin, P::aLaSuite},
        {Action_AccederFichiersConfiguration, SecteurConfigurationAdmin, P::aLaSuite},
        {Action_ChoixLangues, SecteurAPropos, P::aLaFin},
        {Action_APropos, SecteurAPropos, P::aLaFin},
        {Action_AProposDeLaBase, SecteurAPropos, P::aLaFin},
    };
    for (const auto& p : places) FStructureMenu->AjouterActionMenu(p.secteur, p.action, p.position);
    // the picture list of the actions; the elevation shield has no counterpart on this platform
    FActions.SetImages(&FImages);
    // Decided once, here, because this action's Update handler is empty: with no display to offer,
    // the action stays hidden for the life of the object.
    Action_AdministrerParametresWindows->setVisible(!FAffichages.EstVide());

    // The service works on the address of FActions, a member of this object, so it has to be
    // detached before this object goes away.
    FServiceMiseAJour = RefPtr<TServiceMiseAJourActions>(NewObject<TServiceMiseAJourActions>(&FActions));
    TServicesApplication::Ajouter(FServiceMiseAJour.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
}

// The service is counted by reference and may outlive this object, so it is first taken off the
// application's list, then cut from FActions. The structure is freed next, while the actions it
// refers to still exist: they are children of this object and are deleted later, by the QObject
// destructor.
TGestionMenuConfiguration::~TGestionMenuConfiguration()
{
    if (FServiceMiseAJour) {
        TServicesApplication::Enlever(FServiceMiseAJour.Get());
        FServiceMiseAJour->Detacher();
    }
    FStructureMenu.reset();
}

void TGestionMenuConfiguration::CreerActions()
{
    Action_GestionProfilMessagerie = NouvelleAction(this, "Action_GestionProfilMessagerie");
    Action_ConfigClientsHttp = NouvelleAction(this, "Action_ConfigClientsHttp");
    Action_TesterPerformancesConnexion = NouvelleAction(this, "Action_TesterPerformancesConnexion");
    Action_MettreAJourFichierVacances = NouvelleAction(this, "Action_MettreAJourFichierVacances");
    Action_AdministrerParametresWindows = NouvelleAction(this, "Action_AdministrerParametresWindows");
    Action_AccederFichiersConfiguration = NouvelleAction(this, "Action_AccederFichiersConfiguration");
    Action_ChoixLangues = NouvelleAction(this, "Action_ChoixLangues");
    Action_APropos = NouvelleAction(this, "Action_APropos");
    Action_AProposDeLaBase = NouvelleAction(this, "Action_AProposDeLaBase");
    // Being in FActions is what brings an action under the idle service, so an action added to
    // this class has to be listed here as well as created above.
    for (TAction* a : {Action_GestionProfilMessagerie, Action_ConfigClientsHttp, Action_TesterPerformancesConnexion,
                       Action_MettreAJourFichierVacances, Action_AdministrerParametresWindows,
                       Action_AccederFichiersConfiguration, Action_ChoixLangues, Action_APropos, Action_AProposDeLaBase})
        FActions.Ajouter(a);
    // Comes last because it writes through all nine pointers.
    LierGestionnaires();
}

// Binds each action's events to methods of this object. The bindings hold its address, which is
// sound because the actions are its children and do not outlive it.
void TGestionMenuConfiguration::LierGestionnaires()
{
    using T = TGestionMenuConfiguration;
    Action_GestionProfilMessagerie->OnUpdate = TNotifyEvent::De<&T::Action_GestionProfilMessagerieUpdate>(this);
    Action_GestionProfilMessagerie->OnExecute = TNotifyEvent::De<&T::Action_GestionProfilMessagerieExecute>(this);
    // Has no OnUpdate, so its visibility is not recomputed here, whatever sessions were received.
    Action_ConfigClientsHttp->OnExecute = TNotifyEvent::De<&T::Action_ConfigClientsHttpExecute>(this);
    Action_TesterPerformancesConnexion->OnUpdate = TNotifyEvent::De<&T::Action_TesterPerformancesConnexionUpdate>(this);
    Action_TesterPerformancesConnexion->OnExecute = TNotifyEvent::De<&T::Action_TesterPerformancesConnexionExecute>(this);
    Action_MettreAJourFichierVacances->OnUpdate = TNotifyEvent::De<&T::Action_MettreAJourFichierVacancesUpdate>(this);
    Action_MettreAJourFichierVacances->OnExecute = TNotifyEvent::De<&T::Action_MettreAJourFichierVacancesExecute>(this);
    Action_AdministrerParametresWindows->OnUpdate = TNotifyEvent::De<&T::Action_AdministrerParametresWindowsUpdate>(this);
    Action_AdministrerParametresWindows->OnExecute = TNotifyEvent::De<&T::Action_AdministrerParametresWindowsExecute>(this);
    Action_AccederFichiersConfiguration->OnUpdate = TNotifyEvent::De<&T::Action_AccederFichiersConfigurationUpdate>(this);
    Action_AccederFichiersConfiguration->OnExecute = TNotifyEvent::De<&T::Action_AccederFichiersConfigurationExecute>(this);
    Action_ChoixLangues->OnUpdate = TNotifyEvent::De<&T::Action_ChoixLanguesUpdate>(this);
    Action_ChoixLangues->OnExecute = TNotifyEvent::De<&T::Action_ChoixLanguesExecute>(this);
    Action_APropos->OnUpdate = TNotifyEvent::De<&T::Action_AProposUpdate>(this);
    Action_APropos->OnExecute = TNotifyEvent::De<&T::Action_AProposExecute>(this);
    Action_AProposDeLaBase->OnUpdate = TNotifyEvent::De<&T::Action_AProposDeLaBaseUpdate>(this);
    Action_AProposDeLaBase->OnExecute = TNotifyEvent::De<&T::Action_AProposDeLaBaseExecute>(this);
}

// Remembers the menu before filling it, since the filling works on FMenuParent. The picture list
// is handed to the menu first, ahead of the entries.
void TGestionMenuConfiguration::AttacherAuMenu(QMenu* AMenu)
{
    FMenuParent = AMenu;
    TUtilAffichageListeActions::AjouterListeImage(FActions.Images(), AMenu);
    MettreAJourMenuConfiguration();
}

// Does nothing before a menu is attached or when there is no structure. Calls made too early lose
// nothing, as AttacherAuMenu runs this again.
void TGestionMenuConfiguration::MettreAJourMenuConfiguration()
{
    if (FMenuParent && FStructureMenu) FStructureMenu->MettreAJourMenu(FMenuParent, QString());
}

// May be called before or after AttacherAuMenu: the action is kept in the structure and, if a menu
// is already there, it is brought up to date at once. A null action is ignored.
void TGestionMenuConfiguration::AjouterActionMiseAJour(const QString& ASecteur, TAction_MiseAJour* AAction,
                                                       TypePositionDansSecteur APosition)
{
    if (!AAction || !FStructureMenu) return;
    // Puts the action in the list the idle service works on, next to the nine created by this
    // class.
    FActions.Ajouter(AAction);
    FStructureMenu->AjouterActionMenu(ASecteur, AAction, APosition);
    MettreAJourMenuConfiguration();
}

// ---- Updates ------------------------------------------------------------------------------------

void TGestionMenuConfiguration::Action_GestionProfilMessagerieUpdate(QObject*)
{
    // The tests go from left to right, so the rights are asked for only when the program wants the
    // entry and has supplied a rights service; otherwise the entry is hidden.
    Action_GestionProfilMessagerie->setVisible(FAvecProfilsMessagerie && FDroits &&
                                               FDroits->AutoriseGestionProfilsMessagerie());
}

void TGestionMenuConfiguration::Action_MettreAJourFichierVacancesUpdate(QObject*)
{
    // Asked again at each update, so the entry follows the file's availability. Without a service
    // for it, the entry is hidden.
    Action_MettreAJourFichierVacances->setVisible(FFichierVacances && FFichierVacances->FichierVacancesDisponible());
}

// Leaves the visibility alone: the constructor has set it from FAffichages.
void TGestionMenuConfiguration::Action_AdministrerParametresWindowsUpdate(QObject*) {}
void TGestionMenuConfiguration::Action_AccederFichiersConfigurationUpdate(QObject*) {}
void TGestionMenuConfiguration::Action_AProposUpdate(QObject*) {}

void TGestionMenuConfiguration::Action_AProposDeLaBaseUpdate(QObject*)
{
    Action_AProposDeLaBase->setVisible(FAvecAProposDeLaBase);
}

void TGestionMenuConfiguration::Action_ChoixLanguesUpdate(QObject*)
{
    // a program without its language file offers no choice
    qsizetype langues = 0;
    // A failure to read the definitions must not escape from an update, so it leaves the count at
    // 0. The entry then needs two languages to show: 0 or 1 hides it, 2 shows it.
    try {
        langues = GetDefinitionsLangues().size();
    } catch (const std::exception&) {
    }
    Action_ChoixLangues->setVisible(langues >= 2);
}

void TGestionMenuConfiguration::Action_TesterPerformancesConnexionUpdate(QObject*)
{
    // The service decides both states of the action when there is one. Without it the action is
    // disabled as well as hidden.
    if (FTestConnexion) {
        FTestConnexion->TestConnexionUpdate(Action_TesterPerformancesConnexion);
    } else {
        Action_TesterPerformancesConnexion->setEnabled(false);
        Action_TesterPerformancesConnexion->setVisible(false);
    }
}

// ---- Executions ---------------------------------------------------------------------------------

void TGestionMenuConfiguration::Action_GestionProfilMessagerieExecute(QObject*)
{
    // Looks for the service in steps: the interlocutor, its list of proxies, then the service
    // itself. A failure on the way and a missing service end in the same message, so the user gets
    // one answer whatever the cause.
    try {
        const RefPtr<IInterlocuteur> interlocuteur =
            GetInterlocuteurPourFonction(FonctionProfilsMessagerie, FonctionRelaisProfilsMessagerie);
        // The list can be null, which is treated below like a list without the service.
        TListeProxiesServicesInvocables* proxies = interlocuteur->GetListeProxies();
        const RefPtr<IServiceProfilsMessagerie> service =
            proxies ? proxies->GetService<IServiceProfilsMessagerie>() : RefPtr<IServiceProfilsMessagerie>();
        // Thrown to reach the handler below, which shows its own text and does not read the one
        // carried here.
        if (!service) throw Exception(LoadResString(SActionNonRealisable));
        AfficherProfilsMessagerie(FParametresMessagerie.Get(), FSessionsClientsHttp.Get(), FAttente.Get(), service.Get());
    } catch (const std::exception&) {
        // whatever failed on the way, the menu stays usable
        MessageInformationSansTitre(LoadResString(SActionNonRealisable));
    }
}

void TGestionMenuConfiguration::Action_ConfigClientsHttpExecute(QObject*)
{
    // Asks the sessions for their graphical interface. Sessions that do not offer it give null,
    // and the click then has no effect.
    const RefPtr<ISessionsClientsHttpAppGraphique> sessions = Interroger<ISessionsClientsHttpAppGraphique>(FSessionsClientsHttp);
    if (sessions) sessions->AfficherConfiguration(FichePrincipale(), FAttente.Get(), 0);
}

void TGestionMenuConfiguration::Action_TesterPerformancesConnexionExecute(QObject*)
{
    // The same test as in the Update handler, which hides the action when there is no service; it
    // covers an Execute called by other means.
    if (FTestConnexion) FTestConnexion->TestConnexionExecute(Action_TesterPerformancesConnexion);
}

void TGestionMenuConfiguration::Action_MettreAJourFichierVacancesExecute(QObject*)
{
    if (FFichierVacances) FFichierVacances->MettreAJourFichierVacances(Action_MettreAJourFichierVacances);
}

void TGestionMenuConfiguration::Action_AdministrerParametresWindowsExecute(QObject*)
{
    TypeParamConfigAdminWindows requete;
    // The same set that decided in the constructor whether the entry is shown, so the window opens
    // with at least one display when it is reached from the menu.
    requete.Affichages = FAffichages;
    requete.Titre = LoadResString(STitreAdministrationParametresWindows);
    // The parent is the top-level window that holds the owner, not the owner itself; with no owner
    // left, the window opens without a parent.
    LancerConfigAdminWindows(FProprietaire ? FProprietaire->window() : nullptr, requete, FSessionsClientsHttp.Get());
}

void TGestionMenuConfiguration::Action_AccederFichiersConfigurationExecute(QObject*)
{
    // Without a folders service the click does nothing; the folder is asked for at each click and
    // not kept.
    if (FDossiersConfiguration) AfficherDansExplorateur(FDossiersConfiguration->GetDossierConfigurationApplication());
}

void TGestionMenuConfiguration::Action_AProposExecute(QObject*) {}
void TGestionMenuConfiguration::Action_AProposDeLaBaseExecute(QObject*) {}

void TGestionMenuConfiguration::Action_ChoixLanguesExecute(QObject*)
{
    AfficherChoixLangue();
}

// ---- The update action ---------------------------------------------------------------------------

TAction_MiseAJour::TAction_MiseAJour(QObject* AOwner) : TAction(AOwner)
{
    setText(LoadResString(SActionMiseAJour));
}

// Opens the update settings in a modal dialog with a single Fermer button. The local reference to
// the client is taken first, so a missing registration stops here before any window is made, and
// it is held until the dialog has been destroyed.
bool TAction_MiseAJour::Execute()
{
    // the client must be registered: the dictionary's error otherwise
    const RefPtr<IClientSvcMaj> client = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IClientSvcMaj>();
    // A plain pointer, because the dialog takes the frame over once it is created; until then this
    // method has to free it.
    auto* cadre = new TFrameConfigMaj();
    std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue;
    try {
        dialogue.reset(CreerFiche<TVWBoiteDeDialogueGenerale>(GetFichePremierPlan(), TVWBDBoutons{TVWBDBouton::VWBFermer},
                                                              LoadResString(SActionMiseAJourTitre), cadre));
    } catch (...) {
        // The dialog was not created, so nobody else frees the frame. The exception goes on to the
        // caller unchanged.
        delete cadre;
        throw;
    }
    dialogue->setObjectName(QStringLiteral("DialogueMiseAJour"));
    // Done before the size is computed, so that the dialog is measured around a frame that already
    // has its content.
    cadre->Initialiser(client.Get());
    dialogue->CalculerTaille(false);
    dialogue->exec();
    // Returned however the dialog was closed: the result of exec is not looked at.
    return true;
}
