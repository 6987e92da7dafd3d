/*
 * Models one data server in the administration console, with its actions, its state and its tabs.
 * The constructor attaches the extensions that hold the details, and GetEtatPlanning reduces their
 * publication and connection data to one state code. The service action, the lamp, the caption and
 * several tabs are all derived from that code. Tabs follow a fixed list, while their frames come
 * from factories kept in a shared table under the page key, so a factory must be registered before
 * its frame is created. DeclarerServeursDonnees does this registration and installs the factory
 * that creates the entities.
 */
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/dataservers/PageConnexionControleurServeurMD.h"
#include "console/dataservers/FrameBandeauServeurDonneesMD.h"
#include "console/dataservers/FrameAdministrationADistance.h"
#include "console/dataservers/GestionASAdministrationADistance.h"
#include "console/shell/FournisseursActionsAssistance.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "console/dataservers/FrameMDGestionArchivageSauvegardeAS.h"
#include "console/dataservers/FrameMD_ParametresPublicationAS.h"
#include "console/dataservers/FrameUtilisateursConnectesAS.h"
#include "console/dataservers/FrameASConfigurationEnvoiEmailServeur.h"
#include "console/dataservers/FrameConfigMajAS.h"
#include "console/dataservers/FrameJournalDesEvenementsAS.h"
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"
#include "console/dataservers/GestionASArchivageEtSauvegarde.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/users/GestionASParametresAffichage.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/FicheListesAffectationUtilisateurs.h"
#include "console/users/pages/InstanciateurFrameMDUtilisateurs.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/OptionsDynamiques.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include <QFrame>
#include <QHash>

VW_RESOURCESTRING(SMettreEnService, "Mettre en service ce planning");
VW_RESOURCESTRING(SArreterMiseEnService, "Arrêter la mise en service");
VW_RESOURCESTRING(SSupprimerServeurPlanning, "Supprimer le serveur de ce planning");
VW_RESOURCESTRING(SSeConnecter, "Se connecter");
VW_RESOURCESTRING(SInterrompre, "Interrompre");
VW_RESOURCESTRING(SSeDeconnecter, "Se déconnecter");
// The %s receives the server's label once GetMessageInaccessible has turned it into HTML.
VW_RESOURCESTRING(SPlanningNExistePlus, "Le planning %s n'existe plus.");
VW_RESOURCESTRING(SConnecte, "connecté");
VW_RESOURCESTRING(SIndisponible, "Indisponible");
VW_RESOURCESTRING(SEnService, "En service");
VW_RESOURCESTRING(SInstallerServiceServeur, "Installer le service Windows de ce serveur");
VW_RESOURCESTRING(SDemarrerServiceServeur, "Démarrer le service Windows de ce serveur");
VW_RESOURCESTRING(SArreterServiceServeur, "Arrêter le service Windows de ce serveur");
VW_RESOURCESTRING(SFiltreBases, "Bases");

namespace {

// Group numbers stored in each action's ProprieteGroupeMenu property. Publishing and connecting
// share group 40, while removing the server goes into 41.
constexpr int32_t GroupeActionsServeur = 40;
constexpr int32_t GroupeActionsServiceSysteme = 41;

// The table is built on the first call, so a registration made during static initialisation finds
// it ready whatever the order. It has no lock: registering, removing and creating frames must stay
// on one thread.
QHash<QString, TFabriqueInstanciateurPageServeurMD>& InstanciateursPages()
{
    static QHash<QString, TFabriqueInstanciateurPageServeurMD> table;
    return table;
}

} // namespace

// --- the sessions

void TGestionServeurAdministreSignaleMD::DeclarerInstanciateursSession()
{
    // the base access follows the user-base client's manager once it is there
    DeclarerInstanciateursSessionAdministratifs(GetGestionSessions(), GetAccesBaseUtilisateurs(), true);
}

// --- the base files

TypeDefinitionsFiltre TFournisseurInfosFichierServeurMD::GetFiltresOuverture(bool ASansFiltre)
{
    // An empty definition means no filter at all, not a filter that matches nothing.
    if (ASansFiltre) return {};
    QList<TypeDefinitionFiltre> d;
    // The four extensions share the caption "Bases", each with its own definition.
    for (const char* e : {".mrl", ".bak", ".sauv", ".arch"})
        d << TypeDefinitionFiltre::Create(LoadResString(SFiltreBases), QString::fromLatin1(e));
    return TypeDefinitionsFiltre::Create(d, false);
}

// These kinds and those of GetFichiersAnnexesImposes have no member in common. Keep it so when
// adding one: a kind is either proposed or imposed.
TypeFichiersAnnexesArchives TFournisseurInfosFichierServeurMD::GetFichiersAnnexesProposes()
{
    using F = TypeFichierAnnexeArchive;
    return {F::FAA_Photos, F::FAA_EnvoiDocumentArchive, F::FAA_DocumentsJoints, F::FAA_QCM, F::FAA_ImageFondEcran,
            F::FAA_ModelesDocuments};
}

TypeFichiersAnnexesArchives TFournisseurInfosFichierServeurMD::GetFichiersAnnexesImposes()
{
    using F = TypeFichierAnnexeArchive;
    return {F::FAA_JournalEvt, F::FAA_FichierProfils, F::FAA_FormatImp, F::FAA_SignatureEmail, F::FAA_FormatImpExp};
}

// --- the entity

TGestionServeurAdministreServeurMD::TGestionServeurAdministreServeurMD(
    IInstanciateurPointDAttache* AInstanciateur, const QString& AGUID, IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere, IInformationApplication* AInformationConsole,
    ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
    : inherited(AInstanciateur, 2, AGUID, AVerrouillage, AGestionTraitementDiffere, AInformationConsole, nullptr, false,
                QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"), TypeGenreApplicationVelloria::GAV_ServeurDonnees,
                AAttente),
      SessionsHttp(ASessionsHttp)
{
    GUID = AGUID;
    // The three actions are created without a parent, so no Qt owner frees them: BeforeDestruction
    // deletes them.
    ActionMiseEnService = new TAction();
    ActionMiseEnService->setText(LoadResString(SMettreEnService));
    ActionMiseEnService->setProperty(ProprieteGroupeMenu, GroupeActionsServeur);
    // OnUpdate rewrites the caption and the enabled state from the current state, so the text set
    // above is just the starting one.
    ActionMiseEnService->OnUpdate = TNotifyEvent::De<&TGestionServeurAdministreServeurMD::ActualiserActionMiseEnService>(this);
    ActionMiseEnService->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreServeurMD::ExecuterActionMiseEnService>(this);
    ActionSupprimerServeur = new TAction();
    ActionSupprimerServeur->setText(LoadResString(SSupprimerServeurPlanning));
    ActionSupprimerServeur->setProperty(ProprieteGroupeMenu, GroupeActionsServiceSysteme);
    // This action has no OnUpdate, so its state never follows the server's. The conditions are
    // checked in the handler when it is executed.
    ActionSupprimerServeur->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreServeurMD::ExecuterActionSupprimerServeur>(this);
    ActionConnexion = new TAction();
    ActionConnexion->setText(LoadResString(SSeConnecter));
    ActionConnexion->setProperty(ProprieteGroupeMenu, GroupeActionsServeur);
    ActionConnexion->OnUpdate = TNotifyEvent::De<&TGestionServeurAdministreServeurMD::ActualiserActionConnexion>(this);
    ActionConnexion->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreServeurMD::ExecuterActionConnexion>(this);
    // Created before the extensions because TGestionASFichierBase receives a pointer to it. The
    // member holds a reference to it for the entity.
    FournisseurInfosFichier = NewObject<TFournisseurInfosFichierServeurMD>();
    // the extensions, each registered under its class, the base file first
    NewObject<TGestionASFichierBase>(this, FournisseurInfosFichier.Get());
    // The results of these NewObject calls are not stored: the extensions are found again by class
    // with GetObjet, as GetEtatPlanning does for this one.
    NewObject<TGestionASPublicationServeurMD>(this);
    // the security parameters, before the pages that read them (mask 2: the server's interlocutor)
    NewObject<TGestionASCacheParametresSecurite>(this, 2);
    NewObject<TGestionASConnexionServeurLicences>(this);
    NewObject<TGestionASBaseUTI>(this);
    // the application-level parameter file, shared with the controller's entity; none in a bare test
    const RefPtr<IListePersistanceParametresApplicatif> parametres = ExtensionProcessus<IListePersistanceParametresApplicatif>();
    // The reference returned by GetPersistance lasts until the end of this statement, so the plain
    // pointer stays valid throughout the constructor call.
    NewObject<TGestionASParametresAffichage>(
        this, nullptr, parametres ? parametres->GetPersistance(TypeNiveauDossierSpecial::NDS_Application).Get() : nullptr);
    NewObject<TGestionASArchivageEtSauvegarde>(this);
    NewObject<TGestionASAdministrationADistance>(this);
}

// The actions go first because their handlers point to this entity: once they are deleted, no
// update or click can reach it while the base class takes it apart. The pointers are set to null
// so that nothing later finds a deleted action.
bool TGestionServeurAdministreServeurMD::BeforeDestruction()
{
    delete ActionMiseEnService;
    ActionMiseEnService = nullptr;
    delete ActionSupprimerServeur;
    ActionSupprimerServeur = nullptr;
    delete ActionConnexion;
    ActionConnexion = nullptr;
    return inherited::BeforeDestruction();
}

// Computes the state anew on each call and notifies listeners when it differs from the last one. A
// mere read can therefore raise ESAd_SurChangementEtat, which matters to the refresh methods that
// call it.
uint8_t TGestionServeurAdministreServeurMD::GetEtatPlanning()
{
    using namespace EtatsPlanning;
    auto* publication = GetObjet<TGestionASPublicationServeurMD>();
    auto* connexion = GetObjet<TGestionASConnexionServeurLicences>();
    uint8_t etat;
    // Without a session the data of the extensions is not looked at. A missing extension gives the
    // same state, which also protects the two dereferences below.
    if (!EstConnecte() || !publication || !connexion) {
        etat = SansSession;
    } else {
        const TypeInfosEtatServeur& s = publication->InfosEtat;
        const TypeInfosEtatInformationsConnexion& c = connexion->InfosEtat();
        // The order decides. Being in service comes first: Actif with no controller gives
        // EnServiceSansControleur. Otherwise a connection gives Pret or SansBase, depending on
        // whether the base is loaded. Without one, a search in progress takes precedence over an
        // invalid identifier, so PlanningInconnu appears once the search is over.
        if (s.Actif) etat = c.Connecte ? EnService : EnServiceSansControleur;
        else if (c.Connecte) etat = s.BaseChargee ? Pret : SansBase;
        else if (c.EnRecherche) etat = RechercheControleur;
        else if (c.GUIDNonValide) etat = PlanningInconnu;
        else etat = NonConnecteControleur;
    }
    if (etat != EtatPlanning) {
        // Stored before notifying: a listener that calls GetEtatPlanning again finds the same
        // value and does not start a second notification.
        EtatPlanning = etat;
        Notifier(TypeEvenementServeurAdministre::ESAd_SurChangementEtat);
    }
    // Returns the value computed by this call, even if a listener has changed EtatPlanning in the
    // meantime.
    return etat;
}

// Stopping is allowed with or without the controller, but starting requires Pret. In SansBase, for
// example, the action reads "Mettre en service ce planning" and is disabled.
void TGestionServeurAdministreServeurMD::ActualiserActionMiseEnService(QObject*)
{
    const uint8_t etat = GetEtatPlanning();
    const bool enService = etat == EtatsPlanning::EnService || etat == EtatsPlanning::EnServiceSansControleur;
    ActionMiseEnService->setText(LoadResString(enService ? SArreterMiseEnService : SMettreEnService));
    ActionMiseEnService->setEnabled(enService || etat == EtatsPlanning::Pret);
}

void TGestionServeurAdministreServeurMD::ExecuterActionMiseEnService(QObject*)
{
    if (!Deverrouiller()) return;
    auto* publication = GetObjet<TGestionASPublicationServeurMD>();
    if (!publication) return;
    // Read again after unlocking rather than deduced from the caption, which may date from an
    // earlier refresh. In a state other than ready or in service, the click does nothing.
    const uint8_t etat = GetEtatPlanning();
    if (etat == EtatsPlanning::Pret) {
        if (Deverrouiller()) publication->MettreEnService();
    } else if (etat == EtatsPlanning::EnService || etat == EtatsPlanning::EnServiceSansControleur) {
        if (Deverrouiller()) publication->ArreterMiseEnService();
    }
}

// Removes the server in two stages: its Windows service is stopped first, then the removal itself
// is queued.
void TGestionServeurAdministreServeurMD::ExecuterActionSupprimerServeur(QObject*)
{
    // Goes through the same action as the user's click on the service entry. That action may not
    // exist, hence the second condition.
    if (ServiceWindowsDemarre() && ActionServiceWindows) ExecuterActionServiceWindows(ActionServiceWindows);
    // Checked a second time because the stop may have failed or been declined: a server whose
    // service still runs is not removed.
    if (ServiceWindowsDemarre()) return;
    RefPtr<IGestionServeursAdministres> registre;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(registre);
    // The registry stays null when none is registered, and there may be no deferred processing
    // either. In both cases nothing is removed.
    if (!registre || !GetGestionTraitementDiffere()) return;
    // The removal is queued rather than done here because this handler is running from
    // ActionSupprimerServeur, an action that BeforeDestruction deletes.
    GetGestionTraitementDiffere()->Ajouter(
        RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereSupprimerServeur>(registre.Get(), this, true)).Get(), true);
}

void TGestionServeurAdministreServeurMD::ActualiserActionConnexion(QObject*)
{
    auto* connexion = GetObjet<TGestionASConnexionServeurLicences>();
    if (!connexion) return;
    // 0 offers to connect, 1 to interrupt the attempt in progress, and any other value to
    // disconnect.
    switch (connexion->GetEtatConnexion()) {
    case 0: ActionConnexion->setText(LoadResString(SSeConnecter)); break;
    case 1: ActionConnexion->setText(LoadResString(SInterrompre)); break;
    default: ActionConnexion->setText(LoadResString(SSeDeconnecter)); break;
    }
    // The link to the controller is managed through the session with the server, so the action is
    // disabled without that session, whatever its caption.
    ActionConnexion->setEnabled(EstConnecte());
}

void TGestionServeurAdministreServeurMD::ExecuterActionConnexion(QObject*)
{
    // The extension itself decides between connecting and disconnecting. The caption plays no
    // part, so an outdated one cannot reverse the action.
    if (auto* connexion = GetObjet<TGestionASConnexionServeurLicences>()) connexion->ConnecterOuDeconnecter();
}

// Reduces the planning's states to the four the console knows. The default covers the states with
// a session but not in service, such as SansBase, Pret or RechercheControleur: all count as
// stopped.
TypeEtatServeurAdministre TGestionServeurAdministreServeurMD::GetEtatServeurConnecte()
{
    switch (GetEtatPlanning()) {
    case EtatsPlanning::SansSession:
        return ServiceWindowsInstalle() ? TypeEtatServeurAdministre::ESA_EteintAvecService
                                        : TypeEtatServeurAdministre::ESA_EteintSansService;
    case EtatsPlanning::EnService:
    case EtatsPlanning::EnServiceSansControleur: return TypeEtatServeurAdministre::ESA_EnService;
    default: return TypeEtatServeurAdministre::ESA_Arrete;
    }
}

// Works in layers: the base class fills both values, a connected server then gets "Indisponible",
// and the in-service case replaces that with "En service". A server in state Pret thus shows a red
// lamp and "Indisponible".
void TGestionServeurAdministreServeurMD::GetImageEtLibelleEtat(QString& AImage, QString& ALibelle)
{
    inherited::GetImageEtLibelleEtat(AImage, ALibelle);
    // a server off keeps the base's caption ("Eteint", "Inaccessible")
    if (EstConnecte()) ALibelle = LoadResString(SIndisponible);
    switch (GetEtatServeurConnecte()) {
    case TypeEtatServeurAdministre::ESA_EteintSansService: AImage.clear(); break;
    case TypeEtatServeurAdministre::ESA_EteintAvecService:
        // Without a session, red means that the service runs and grey that it is installed but
        // stopped.
        AImage = ServiceWindowsDemarre() ? QStringLiteral("DiodeRouge") : QStringLiteral("DiodeGris");
        break;
    case TypeEtatServeurAdministre::ESA_Arrete: AImage = QStringLiteral("DiodeRouge"); break;
    case TypeEtatServeurAdministre::ESA_EnService:
        AImage = QStringLiteral("DiodeVerte");
        ALibelle = LoadResString(SEnService);
        break;
    }
}

// Mode 1 starts and mode 2 stops. Any other value falls back to the installation caption.
QString TGestionServeurAdministreServeurMD::GetLibelleActionServiceWindows(uint8_t AMode)
{
    switch (AMode) {
    case 1: return LoadResString(SDemarrerServiceServeur);
    case 2: return LoadResString(SArreterServiceServeur);
    default: return LoadResString(SInstallerServiceServeur);
    }
}

QString TGestionServeurAdministreServeurMD::GetTitre()
{
    QString titre = inherited::GetTitre();
    const RefPtr<ISessionUtilisateur> session = GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
    // User number 0 adds nothing to the title, and neither does a missing session. The plain
    // pointer qui is used while the session variable above still holds its reference.
    if (TQui* qui = session ? session->GetQui() : nullptr; qui && qui->GetNumeroUtilisateur() != 0)
        titre += QStringLiteral(" - ") + qui->GetIdentite(5) + u' ' + LoadResString(SConnecte);
    return titre;
}

// Reads the stored EtatPlanning instead of calling GetEtatPlanning, so building this message
// cannot set off a notification. It therefore reflects the last computed state.
QString TGestionServeurAdministreServeurMD::GetMessageInaccessible()
{
    // the label comes from the server's list: it is text, never markup
    if (EstLocal && EtatPlanning == EtatsPlanning::PlanningInconnu)
        return Format(LoadResString(SPlanningNExistePlus), {TexteVersHTML(Nom)});
    return inherited::GetMessageInaccessible();
}

TGestionOptionsDynamiques* TGestionServeurAdministreServeurMD::CreerGestionOptionsDynamiques()
{
    return NewObject<TGestionOptionsDynamiques>(this, CreerWrappersOptionsDynamiquesAS());
}

// --- the pages

const QList<TypePageServeurMD>& PagesServeurMD()
{
    // Each row gives the key, the caption and the image name, and the tabs appear in this order.
    // The key must be spelled exactly as in EnregistrerInstanciateurPageServeurMD, otherwise the
    // tab opens on an empty frame.
    static const QList<TypePageServeurMD> pages{
        {"CONNEXIONCONTROLEUR", "Connexion au contrôleur", "ConsoleConnexionControleur"},
        {"PARAMETRESCONNEXION", "Paramètres de publication", "ConsoleParametreConnexion"},
        {"UTILISATEURS", "Affectation des utilisateurs", "ConsoleUtilisateursReseau"},
        {"UTILISATEURSCONNECTES", "Utilisateurs connectés", "ConsoleUtilisateurConnecte"},
        {"SAUVEGARDEETARCHIVAGE", "Sauvegardes et archives", "ConsoleSauvegardeArchive"},
        {"PARAMETRESSECURITE", "Paramètres de sécurité", "ConsoleParametreSecurite"},
        {"EMAILSSERVEUR", "Paramètres d'envoi des e-mails", "ConsoleJournal"},
        {"MISEAJOUR", "Mise à jour automatique", "ConsoleMiseAJour"},
        {"JOURNALADMIN", "Journal des opérations", "ConsoleJournal"},
        {"ADMINISTRATIONDISTANCE", "Administration à distance", "ConsoleServeurDistant"},
    };
    return pages;
}

// Registering a key again replaces its factory, so the last registration wins.
void EnregistrerInstanciateurPageServeurMD(const QString& ACle, TFabriqueInstanciateurPageServeurMD AFabrique)
{
    InstanciateursPages().insert(ACle, std::move(AFabrique));
}

// Affects frames created from now on: the page falls back to an empty frame, and those already
// created remain.
void RetirerInstanciateurPageServeurMD(const QString& ACle)
{
    InstanciateursPages().remove(ACle);
}

// Looks the factory up when the frame is requested, not when the tab is created, so a page may be
// registered after the tabs are built. The result is never null.
QWidget* TInstanciateurFramePageServeurMD::CreerFrame(QWidget* AOwner)
{
    const auto i = InstanciateursPages().constFind(FCle);
    // An empty factory is treated like a missing one. The cast relies on CreerCollectionAffichage,
    // which passes its own data server as the entity.
    if (i != InstanciateursPages().constEnd() && *i)
        if (const RefPtr<IInstanciateurFrameAS> instanciateur = (*i)(static_cast<TGestionServeurAdministreServeurMD*>(FEntite)))
            if (QWidget* frame = instanciateur->CreerFrame(AOwner)) return frame;
    // Reached when there is no factory, no instantiator or no frame. The object name shows which
    // page is concerned, for example "PageVideMISEAJOUR".
    auto* vide = new QFrame(AOwner);
    vide->setObjectName(QStringLiteral("PageVide") + FCle);
    return vide;
}

// Builds one tab per row of PagesServeurMD, apart from the one left out for remote servers.
// EstLocal is read here once, so it must be settled before the tabs are created.
TCollectionAffichage* TGestionServeurAdministreServeurMD::CreerCollectionAffichage()
{
    auto* collection = new TCollectionAffichage();
    using TGestion = TGestionServeurAdministreServeurMD;
    for (const TypePageServeurMD& p : PagesServeurMD()) {
        const QString cle = QString::fromLatin1(p.Cle);
        // the remote administration is a local server's
        if (cle == QLatin1String("ADMINISTRATIONDISTANCE") && !EstLocal) continue;
        auto* onglet = NewObject<TOngletAS>(collection, cle, this);
        onglet->SetLibelle(QString::fromUtf8(p.Libelle));
        onglet->SetImage(QString::fromLatin1(p.Image));
        // The tab receives an object that will create the frame, not the frame itself, so nothing
        // is built here for pages that are not opened.
        onglet->Instanciateur = RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFramePageServeurMD>(this, cle));
        // Four tabs are given a refresh method tied to the planning's state. The others have none
        // and do not depend on it here.
        if (cle == QLatin1String("PARAMETRESCONNEXION") || cle == QLatin1String("UTILISATEURS"))
            onglet->SurMiseAJour = TSurMiseAJourObjetAffichage::De<&TGestion::ActualiserOngletPublication>(this);
        else if (cle == QLatin1String("UTILISATEURSCONNECTES"))
            onglet->SurMiseAJour = TSurMiseAJourObjetAffichage::De<&TGestion::ActualiserOngletUtilisateursConnectes>(this);
        else if (cle == QLatin1String("SAUVEGARDEETARCHIVAGE"))
            onglet->SurMiseAJour = TSurMiseAJourObjetAffichage::De<&TGestion::ActualiserOngletSauvegardes>(this);
        // Makes this page the starting one. It happens inside the loop, so the tabs of the
        // following rows do not exist yet at that moment.
        if (cle == QLatin1String(PageParametresConnexion)) ActiverObjetAffichage(onglet, false, ActivationProgramme);
    }
    return collection;
}

// Shared by the publication and user tabs. They stay visible but inactive elsewhere, including in
// EnServiceSansControleur, where the controller is not connected.
void TGestionServeurAdministreServeurMD::ActualiserOngletPublication(TObject*, TObjetAffichage*, TypeSetupObjetAffichage& ASetup)
{
    const uint8_t e = GetEtatPlanning();
    ASetup.Visible = true;
    ASetup.Actif = e == EtatsPlanning::SansBase || e == EtatsPlanning::Pret || e == EtatsPlanning::EnService;
}

// Connected users make sense once the planning is in service, with or without the controller, so
// these two states activate the tab.
void TGestionServeurAdministreServeurMD::ActualiserOngletUtilisateursConnectes(TObject*, TObjetAffichage*, TypeSetupObjetAffichage& ASetup)
{
    const uint8_t e = GetEtatPlanning();
    ASetup.Visible = true;
    ASetup.Actif = e == EtatsPlanning::EnService || e == EtatsPlanning::EnServiceSansControleur;
}

void TGestionServeurAdministreServeurMD::ActualiserOngletSauvegardes(TObject*, TObjetAffichage*, TypeSetupObjetAffichage& ASetup)
{
    const uint8_t e = GetEtatPlanning();
    auto* publication = GetObjet<TGestionASPublicationServeurMD>();
    ASetup.Visible = true;
    // The range test relies on the numeric order of the EtatsPlanning constants: a state inserted
    // between SansBase and EnServiceSansControleur would activate this tab as well. Outside the
    // range a loaded base is enough, for example during a search for the controller.
    ASetup.Actif = (e >= EtatsPlanning::SansBase && e <= EtatsPlanning::EnServiceSansControleur) ||
                   (publication && publication->InfosEtat.BaseChargee);
}

// --- the factory and the band

TInstanciateurGestionServeurAdministreServeurMD::TInstanciateurGestionServeurAdministreServeurMD(
    const TypeContexteInstanciationServeursDonnees& AContexte)
    : inherited(true), FSessionsHttp(AContexte.SessionsHttp), FAttente(AContexte.Attente),
      FGestionTraitementDiffere(AContexte.GestionTraitementDiffere), FInformationApplication(AContexte.InformationApplication)
{
}

// Creates the entity with the services kept since the factory's construction. The lock is looked
// up at each creation and stays null if none is registered.
TGestionServeurAdministreSignale* TInstanciateurGestionServeurAdministreServeurMD::Creer(IInstanciateurPointDAttache* AInstanciateur,
                                                                                         const QString& AGUID)
{
    // the console lock is registered after the application's customisation, before any server
    RefPtr<IVerrouillageAdministrationAuthentification> verrou;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(verrou);
    auto* serveur = NewObject<TGestionServeurAdministreServeurMD>(AInstanciateur, AGUID, verrou.Get(), FGestionTraitementDiffere.Get(),
                                                                  FInformationApplication.Get(), FSessionsHttp.Get(), FAttente.Get());
    // a remote server's update offers go to the console's update client (remote administration only)
    RefPtr<IClientSvcMajSecondaire> clientMaj;
    // EstLocal is tested first, so the update client is not even looked up for a local server.
    // Without a registered client, ClientMiseAJour is left as it was.
    if (!serveur->EstLocal && TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(clientMaj))
        serveur->ClientMiseAJour = clientMaj;
    return serveur;
}

// Has to run before the first page is opened, since a page without a factory shows an empty frame.
void DeclarerServeursDonnees()
{
    DeclarerPageSauvegardesEtArchives();
    DeclarerPageParametresPublication();
    DeclarerPageUtilisateursConnectes();
    DeclarerPageAdministrationADistance();
    DeclarerPageConfigurationEnvoiEmailServeur();
    DeclarerPageConfigMajAS();
    DeclarerPageJournalDesEvenements();
    DeclarerPageParametresSecurite();
    DeclarerAfficheurJournalEvenements();
    DeclarerFicheListesAffectationUtilisateurs();
    // The function runs when the frame is created, so the user base is looked up at that moment on
    // the entity concerned. If that extension is missing, the page receives null for both the base
    // and the rights.
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("UTILISATEURS"), [](TGestionServeurAdministreServeurMD* AEntite) {
        auto* base = AEntite->GetObjet<TGestionASBaseUTI>();
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameMDUtilisateurs>(
            AEntite, base ? base->GetGestionBase() : nullptr, base ? base->GetDroits() : nullptr,
            OngletListeUtilisateurs | OngletAffectationsUtilisateurs, nullptr, nullptr, nullptr, AEntite->IdentifiantUnique));
    });
    DeclarerPageConnexionControleurServeurMD();
    // Installs a function and creates no server here: the context arrives as a parameter when the
    // function is called.
    DefinirFabriqueServeursDonnees([](const TypeContexteInstanciationServeursDonnees& AContexte,
                                      TypePersonnalisationInstanciationServeursAdministres& AInstanciation) {
        const RefPtr<TInstanciateurGestionServeurAdministreServeurMD> fabrique(
            NewObject<TInstanciateurGestionServeurAdministreServeurMD>(AContexte));
        // Capturing the reference by value keeps the factory alive as long as this function
        // exists. The factory has copied the services from AContexte, so it does not depend on
        // that parameter after the call.
        AInstanciation.Instanciateur = [fabrique](IInstanciateurPointDAttache* AInstanciateur, const QString& AGUID) {
            return fabrique->Creer(AInstanciateur, AGUID);
        };
        // The band has its own instantiator, separate from the entity's, and takes just the HTTP
        // sessions and the wait indicator from the context.
        AInstanciation.InstanciateurFrameBandeau = RefPtr<IInstanciateurFrameAdminServeur>(
            NewObject<TInstanciateurFrameBandeauServeurMD>(AContexte.SessionsHttp, AContexte.Attente));
    });
}
