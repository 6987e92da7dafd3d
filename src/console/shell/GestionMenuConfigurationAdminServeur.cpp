/*
 * Adapts the shared Configuration menu to the administered entity on display, which may be null.
 * The constructor draws the e-mail settings, configuration folders and server connection from that
 * entity, then adds the console's sector and the workstation e-mail action. MettreAJourVisibilites
 * sets a starting visibility, and the update handlers then refine it from the entity's kind, its
 * location or the services registered in the extension dictionary. The execute handlers look up
 * what they need again and show a message when it is not there.
 */
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "mail/ecrans/AfficheurProfilsMessagerie.h"
#include "mail/ecrans/FicheParametresInternet.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "servers/GestionServeurAdministreSignale.h"

VW_RESOURCESTRING(SMenuParametresEMailsPoste, "Paramétrer l'envoi d'e-mails pour ce poste");

namespace {

// Null for an entity that is not a server and for no entity at all, since dynamic_cast of a null
// pointer gives null.
RefPtr<IInterface> ConnexionServeur(TEntiteAdministrable* AEntite)
{
    auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(AEntite);
    return serveur ? RefPtr<IInterface>(serveur->InterlocuteurServeur) : RefPtr<IInterface>();
}

// The entity's own e-mail settings, else the workstation's store.
RefPtr<IParametresMessagerie> ParametresMessagerie(TEntiteAdministrable* AEntite)
{
    // Also reached with a null entity, because the constructor passes on AEntite as it received
    // it.
    const RefPtr<IParametresMessagerie> parametres = Interroger<IParametresMessagerie>(AEntite);
    return parametres ? parametres : CreerParametresMessagerie();
}

} // namespace

// The base class is built before FEntiteAffichee is set, so the helpers take AEntite as an
// argument and don't read the field. The interfaces they return are temporaries that last only for
// the base constructor call; a pointer kept beyond it needs its own reference.
TGestionMenuConfigurationAdminServeur::TGestionMenuConfigurationAdminServeur(QWidget* AFenetrePrincipale,
                                                                             TEntiteAdministrable* AEntite,
                                                                             ISessionsClientsHttp* ASessionsClientsHttp,
                                                                             IAttente* AAttente)
    : TGestionMenuConfiguration(AFenetrePrincipale, true, false, nullptr, nullptr,
                                Interroger<IDossiersConfiguration>(AEntite).Get(), ParametresMessagerie(AEntite).Get(),
                                nullptr, ConnexionServeur(AEntite).Get(),
                                ASessionsClientsHttp, AAttente, {}),
      FEntiteAffichee(AEntite)
{
    TStructureMenu* structure = StructureMenu();
    // The console's sector is nested in the first sector of the menu and set off by a separator.
    // Its number is kept because SetSeparateur takes the number, not the name.
    const int32_t secteur = structure->AjouterSecteur(structure->NumeroSecteur(SecteurConfigurationVelloria1),
                                                      SecteurConfigurationComplement);
    structure->SetSeparateur(secteur, true);
    // this workstation's own sender and SMTP server, through the settings store's editor
    Action_ParametresEMailsPoste = new TAction(this);
    Action_ParametresEMailsPoste->setObjectName(QStringLiteral("Action_ParametresEMailsPoste"));
    Action_ParametresEMailsPoste->setText(LoadResString(SMenuParametresEMailsPoste));
    Action_ParametresEMailsPoste->OnExecute =
        TNotifyEvent::De<&TGestionMenuConfigurationAdminServeur::Action_ParametresEMailsPosteExecute>(this);
    Action_ParametresEMailsPoste->OnUpdate =
        TNotifyEvent::De<&TGestionMenuConfigurationAdminServeur::Action_ParametresEMailsPosteUpdate>(this);
    // Called once by hand so that the entry has the right visibility before the first update of
    // the menu. The sender is not used.
    Action_ParametresEMailsPosteUpdate(nullptr);
    ActionsMenuConfiguration().Ajouter(Action_ParametresEMailsPoste);
    structure->AjouterActionMenu(SecteurConfigurationConfig, Action_ParametresEMailsPoste, TypePositionDansSecteur::aLaSuite);
    // remote administration registers the update client: its settings beside the about boxes
    RefPtr<IClientSvcMaj> clientMaj;
    // The client is fetched only to learn whether it is registered. The test is made once, at
    // construction: registering a client later does not add the action to this menu.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(clientMaj))
        AjouterActionMiseAJour(SecteurAPropos, new TAction_MiseAJour(this), TypePositionDansSecteur::aLaSuite);
    // Comes last because it empties the console's sector, which must exist by then.
    MettreAJourVisibilites();
}

// No entity counts as not being on this machine, which hides the actions that depend on it.
bool TGestionMenuConfigurationAdminServeur::EntiteSurCetteMachine() const
{
    return FEntiteAffichee && FEntiteAffichee->EstLocal;
}

void TGestionMenuConfigurationAdminServeur::MettreAJourVisibilites()
{
    // A starting value only: the update handler hides this action again unless a data server is
    // displayed. The Windows settings and configuration files below work the same way.
    Action_GestionProfilMessagerie->setVisible(true);
    Action_ConfigClientsHttp->setVisible(EntiteSurCetteMachine());
    Action_TesterPerformancesConnexion->setVisible(false);
    Action_MettreAJourFichierVacances->setVisible(false);
    Action_AdministrerParametresWindows->setVisible(true);
    Action_AccederFichiersConfiguration->setVisible(true);
    Action_APropos->setVisible(true);
    Action_AProposDeLaBase->setVisible(FAvecAProposDeLaBase);
    // Whatever a band placed in this sector is removed here, so band actions have to be added
    // after this call, and again after each later one.
    StructureMenu()->ViderContenu(SecteurConfigurationComplement);
    MettreAJourMenuConfiguration();
}

void TGestionMenuConfigurationAdminServeur::Action_GestionProfilMessagerieUpdate(QObject*)
{
    // a data server's own profiles: the displayed server must be one
    Action_GestionProfilMessagerie->setVisible(FAvecProfilsMessagerie && dynamic_cast<TGestionServeurAdministreSignale*>(FEntiteAffichee));
}

void TGestionMenuConfigurationAdminServeur::Action_GestionProfilMessagerieExecute(QObject*)
{
    try {
        RefPtr<IServiceProfilsMessagerie> service;
        auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(FEntiteAffichee);
        // Three failures end in the same message: the entity is not a server, it has no such
        // service, or it reports success with a null service. The exception goes to the catch just
        // below.
        if (!serveur || !serveur->TryGetService(service) || !service)
            throw Exception(LoadResString(SActionNonRealisable));
        AfficherProfilsMessagerie(FParametresMessagerie.Get(), FSessionsClientsHttp.Get(), FAttente.Get(), service.Get());
    } catch (const std::exception&) {
        // Also reached when the profiles screen itself throws. The user gets the general message
        // and the exception's own text is not shown.
        MessageInformationSansTitre(LoadResString(SActionNonRealisable));
    }
}

namespace {

// Gives the store only if it is registered and has an editor, otherwise null. The update and
// execute handlers share this test, so the entry shows under the condition that lets it run.
RefPtr<IStockageParametresInternet> StockageAvecEditeur()
{
    RefPtr<IStockageParametresInternet> stockage;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) || !stockage) return {};
    return stockage->GetEditeurParametresEMails() ? stockage : RefPtr<IStockageParametresInternet>();
}

} // namespace

void TGestionMenuConfigurationAdminServeur::Action_ParametresEMailsPosteUpdate(QObject*)
{
    // the workstation's settings, whatever is displayed, once the store has its editor
    Action_ParametresEMailsPoste->setVisible(bool(StockageAvecEditeur()));
}

void TGestionMenuConfigurationAdminServeur::Action_ParametresEMailsPosteExecute(QObject*)
{
    // Looked up again rather than trusting the visible entry, as the store may have lost its
    // editor since the last update. The local reference keeps the store alive during the editing.
    const RefPtr<IStockageParametresInternet> stockage = StockageAvecEditeur();
    if (!stockage) {
        MessageInformationSansTitre(LoadResString(SActionNonRealisable));
        return;
    }
    EditerParametresEMailsDuPoste(stockage.Get());
}

void TGestionMenuConfigurationAdminServeur::Action_AdministrerParametresWindowsUpdate(QObject*)
{
    // Without an entity the kind is 0, which hides the action. Kind 1 (controller or list of
    // remote servers) and kind 3 (local server) show it; a remote server, kind 2, does not.
    const uint8_t genre = FEntiteAffichee ? FEntiteAffichee->GetGenreEntite() : 0;
    Action_AdministrerParametresWindows->setVisible(genre == 1 || genre == 3);
}

void TGestionMenuConfigurationAdminServeur::Action_AccederFichiersConfigurationUpdate(QObject*)
{
    Action_AccederFichiersConfiguration->setVisible(EntiteSurCetteMachine());
}
