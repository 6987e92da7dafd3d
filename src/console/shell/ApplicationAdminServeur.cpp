#include "console/shell/ApplicationAdminServeur.h"
#include "mail/assistance/CourrierAssistance.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"
#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWToastForm.h"
#include "CommunProduits/Affichage/orthographe/FormSpellRichEdit.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "CommunProduits/Affichage/rapports/GestionRapportErreurAppGraphique.h"
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"
#include "application/GestionInstancesApplication.h"
#include "application/ListeServeursAdministresADistance.h"
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include "console/shell/FicheAProposDeMD.h"
#include "application/ParametresRechercheUDP.h"
#include "application/RegistreUtilisateur.h"
#include "application/TraitementDiffere.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/identite/SignalementServeurs.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "configuration/SessionsClientsHttp.h"
#include "configuration/ecrans/SessionsClientsHttpAppGraphique.h"
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "console/shell/InstanciateursBandeau.h"
#include "core/DictionnaireExtensions.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ecrans/AfficheurProfilsMessagerie.h"
#include "mail/ecrans/FicheParametresInternet.h"
#include "mail/ecrans/ProtectionEnvoiCasParCas.h"
#include "network/MessagesInterProcessus.h"
#include "network/UrlDecomposee.h"
#include "servers/EtatServicesSysteme.h"
#include "servers/PilotageServicesSysteme.h"
#include "servers/GestionnaireLoginClientVelloria.h"
#include "servers/InformationApplicationPair.h"
#include "servers/VerrouillageAdminAS.h"
#include "sessions/login/GestionnairesLoginClient.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/ApplicationVelloriaVcl.h"
#include <QDesktopServices>
#include <QTimer>
#include <unicode/uclean.h>


namespace {

TFabriqueServeursDonnees& FabriqueServeursDonnees()
{
    static TFabriqueServeursDonnees f;
    return f;
}

} // namespace

void DefinirFabriqueServeursDonnees(TFabriqueServeursDonnees AFabrique)
{
    FabriqueServeursDonnees() = std::move(AFabrique);
}

namespace {

TFabriqueEntiteControleur& FabriqueEntiteControleur()
{
    static TFabriqueEntiteControleur f;
    return f;
}

} // namespace

void DefinirFabriqueEntiteControleur(TFabriqueEntiteControleur AFabrique)
{
    FabriqueEntiteControleur() = std::move(AFabrique);
}

namespace {

bool EstEnregistre(const TGUID& AGuid)
{
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    return d && d->Connait(AGuid);
}

// Removing what was never registered does nothing.
void Retirer(TApplicationVelloria* AApplication, const TGUID& AGuid)
{
    if (EstEnregistre(AGuid)) AApplication->SupprimerExtension(AGuid);
}

template <class I>
RefPtr<I> Extension()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->template Get<I>();
}

} // namespace

TApplicationAdminServeur::TApplicationAdminServeur(IInformationApplication* AInformation,
                                                   IContexteExecution* AContexteExecution,
                                                   std::vector<uint16_t> APortInterdits)
    : inherited(AInformation, AContexteExecution, false), FPortInterdits(std::move(APortInterdits))
{
    DefinirPieces(PiecesConsole());
}

TApplicationAdminServeur::~TApplicationAdminServeur() = default;

TPiecesGraphiques TApplicationAdminServeur::PiecesConsole()
{
    // the skinned simple-message boxes, the factories of the shared windows (the viewers' source
    // window, the lists' column chooser, the inputs' spelling dialog, the lists' statistics
    // window, the toasts) and the switch that lets the multi-line inputs check spelling
    TPiecesGraphiques pieces;
    pieces.CreerServiceMessages = [] { return RefPtr<IGestionMessageSimple>(NewObject<TGestionMessageSimpleSkin>(true)); };
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipMemoDebugger)] = {
        IInstanciateurMemoDebugger::IID,
        [] { return RefPtr<IInterface>(static_cast<IInstanciateurMemoDebugger*>(NewObject<TInstanciateurMemoDebugger>())); }};
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipFicheChoixColonne)] = {
        IInstanciateurFicheChoixColonne::IID,
        [] { return RefPtr<IInterface>(static_cast<IInstanciateurFicheChoixColonne*>(NewObject<TInstanciateurFicheCPColonne>())); }};
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipSpellRichEditDialog)] = {
        IInstanciateurSpellRichEditDialog::IID,
        [] { return RefPtr<IInterface>(static_cast<IInstanciateurSpellRichEditDialog*>(NewObject<TInstanciateurRichEditDialog>())); }};
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipStatistiquesListe)] = {
        IInstanciateurStatistiquesListe::IID,
        [] { return RefPtr<IInterface>(static_cast<IInstanciateurStatistiquesListe*>(NewObject<TInstanciateurStatistiquesListe>())); }};
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipToast)] = {
        IInstanciateurToast::IID, [] { return RefPtr<IInterface>(static_cast<IInstanciateurToast*>(NewObject<TInstanciateurToast>())); }};
    pieces.AutoriserCorrection = [] { GSpellCheckingVelloriaAutorise = true; };
    return pieces;
}

RefPtr<IGestionServeursAdministres> TApplicationAdminServeur::GetGestionServeursAdministres()
{
    return GetServiceGestionServeursAdministres();
}

RefPtr<IMonsieurFiche> TApplicationAdminServeur::GetMonsieurFiche()
{
    return Extension<IMonsieurFiche>();
}

RefPtr<IGestionInstancesApplication> TApplicationAdminServeur::GetGestionInstancesApplication()
{
    return Extension<IGestionInstancesApplication>();
}

namespace {

// An error a control ends itself (a button's click) is told in the simple box, not on the
// standard error output alone.
void AfficherMessageConsole(const QString& AMessage, const QString& ATitre)
{
    if (ATitre.isEmpty()) MessageInformationSansTitre(AMessage);
    else MessageInformation(AMessage, ATitre);
}

} // namespace

void TApplicationAdminServeur::Initialiser()
{
    inherited::Initialiser();
    // web and mail addresses go to the desktop's handlers
    DefinirOuvreurUrl([](const QUrl& AUrl) { return QDesktopServices::openUrl(AUrl); });
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    const RefPtr<IDossierSpecial> dossiers = GetDossierSpecial();
    const RefPtr<IListePersistanceParametresApplicatif> parametres = GetListePersistanceParametresApplicatif();
    const RefPtr<IAttente> attente = GetAttente();
    // the application's own parameter file and the versioned one
    FParametresApplication = RefPtr<IPersistanceParametresApplicatif>(
        TPersistanceParametresApplicatif::CreatePourApplication(dossiers.Get(), nullptr).Get());
    parametres->AjouterPersistance(FParametresApplication.Get());
    FParametresVersionnes = RefPtr<IPersistanceParametresApplicatif>(
        TPersistanceParametresApplicatif::Create(dossiers.Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee, QString(), nullptr).Get());
    parametres->AjouterPersistance(FParametresVersionnes.Get());

    const RefPtr<IGestionTraitementDiffere> traitements(NewObject<TGestionTraitementDiffere>());
    AjouterExtension(IGestionTraitementDiffere::IID, traitements.Get());

    // the HTTP client sessions: their configuration thread has read the machine's shared file
    // when the service is made; they ask the user for proxy credentials and show the form
    FSessionsClientsHttp =
        RefPtr<ISessionsClientsHttp>(NewObject<TSessionsClientsHttpAppGraphique>(information.Get(), dossiers.Get(), false));
    AjouterExtension(ISessionsClientsHttp::IID, FSessionsClientsHttp.Get());

    // the e-mail settings: the maker's shared parameter file; mail from the console never goes
    // through the server. Its editor is the workstation's form: no session reader, no provider of
    // the server's services, old TLS versions offered.
    FStockageParametresInternet = RefPtr<TStockageParametresInternet>(NewObject<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichiersParametres, OptionStockageSansEnvoiSurLeServeur, dossiers.Get(),
        FSessionsClientsHttp.Get(), attente.Get(), parametres.Get(), nullptr));
    FStockageParametresInternet->SetEditeurParametresEMails(RefPtr<IEditeurParametresEMails>(NewObject<TAncienEditeurParametresEmails>(
        FSessionsClientsHttp.Get(), information.Get(), nullptr, attente.Get(), nullptr, true)).Get());
    AjouterExtension(IStockageParametresInternet::IID, static_cast<IStockageParametresInternet*>(FStockageParametresInternet.Get()));
    // the Configuration menu's "Gérer les profils d'envoi d'e-mails" opens this window
    DefinirAfficheurProfilsMessagerie(AfficheurProfilsMessagerie());
    // every support request of the console goes to the support service over HTTP
    SetCalculateurStrategieApplicative(RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA>(
        NewObject<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp)).Get());

    // the remote servers the administrator listed, and whether the console runs in remote mode
    FListeServeursADistance = RefPtr<IListeServeursAdministresADistance>(NewObject<TListeServeursAdministresADistance>(
        FParametresApplication.Get(), traitements.Get(), QList<uint16_t>(FPortInterdits.begin(), FPortInterdits.end())));
    AjouterExtension(IListeServeursAdministresADistance::IID, FListeServeursADistance.Get());

    // the direct remote target: a bad port ends the initialisation with the port entry's message
    FCibleDirecte = LireAdministrationADistance(FPortInterdits);
    FADistance = FCibleDirecte.Active_MonoServeur || FListeServeursADistance->GetModeDistant();

    // remote administration: the console follows the servers' versions through the update service
    if (FADistance) {
        const RefPtr<TClientBasNiveauSvcMajGraphique> basNiveau(NewObject<TClientBasNiveauSvcMajGraphique>(
            information.Get(), attente.Get(), dynamic_cast<TPersistanceParametresApplicatif*>(FParametresVersionnes.Get()),
            FSessionsClientsHttp.Get(), TypeParamClientSvcMaj{}, TClientBasNiveauSvcMaj::TFournisseurNomService{}, false,
            TypeVersion{}));
        const RefPtr<TClientSvcMajGraphiqueSecondaire> client(NewObject<TClientSvcMajGraphiqueSecondaire>(basNiveau.Get()));
        AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID}, static_cast<IClientSvcMajSecondaire*>(client.Get()));
    }

    // the help button of each screen opens its page; long operations report through wait
    // windows
    const RefPtr<IMonsieurFiche> fiches(NewObject<TMonsieurFiche>());
    AjouterExtension(IMonsieurFiche::IID, fiches.Get());
    const RefPtr<IFabriqueProgression> progression = CreerFabriqueMerePatience(false);
    AjouterExtension(IFabriqueProgression::IID, progression.Get());

    FPersonnalisationAffichage = TypePersonnalisationAffichage{};
    FPersonnalisationAffichage.MessageConfirmationSuppressionServeurSansSWin =
        QStringLiteral("Confirmez-vous la suppression de ce serveur ?");
    FPersonnalisationAffichage.MessageConfirmationSuppressionServeurAvecSWin =
        QStringLiteral("Confirmez-vous la suppression de ce serveur ainsi que le service windows associé ?");
    FPersonnalisationInstanciationServeursAdministres = {};
    PersonnaliserAffichage(FSessionsClientsHttp.Get(), attente.Get(), false, FPersonnalisationAffichage,
                           FPersonnalisationInstanciationServeursAdministres);
    RefPtr<IGestionSkin> skin;
    if (TryGetGestionSkin(skin)) skin->SetJeuCouleurs(0, FPersonnalisationAffichage.JeuxCouleursAffichage);

    // what a remote server announces at connection, read before its version is compared
    const RefPtr<ILectureInformationApplicationPair> lecture(NewObject<TLectureInformationApplicationPair>());
    AjouterExtension(ILectureInformationApplicationPair::IID, lecture.Get());
    FNomBaseTubes = NomBaseTubeSignalement(information.Get());
    // the state of the local servers' services, read from the service manager
    const RefPtr<IEtatServicesSysteme> etatServices(NewObject<TEtatServicesSystemeGestionnaire>());
    AjouterExtension(IEtatServicesSysteme::IID, etatServices.Get());
    // their installation, start and stop, carried out by the elevated configuration mode
    const RefPtr<IPilotageServicesSysteme> pilotage(NewObject<TPilotageServicesSystemeConfigAdminWindows>());
    AjouterExtension(IPilotageServicesSysteme::IID, pilotage.Get());
    const TypePersonnalisationAffichage& textes = FPersonnalisationAffichage;
    FGestionServeurs = NewObject<TGestionServeursAdministres>(
        FPersonnalisationInstanciationServeursAdministres.Instanciateur, FNomBaseTubes,
        TypeTextesGestionServeurs{textes.TitreMenuAjoutServeur, textes.MessageConfirmationAjoutServeur,
                                  textes.MessageConfirmationSuppressionServeurSansSWin,
                                  textes.MessageConfirmationSuppressionServeurAvecSWin},
        FCibleDirecte, FListeServeursADistance.Get(), traitements.Get(), information.Get(), attente.Get(), dossiers.Get());
    AjouterExtension(IGestionServeursAdministres::IID, static_cast<IGestionServeursAdministres*>(FGestionServeurs.Get()));

    // one console per user, name, version and mode: a console in local mode and one in remote
    // mode do not exclude each other (the direct target alone does not change the mode)
    const RefPtr<IGestionInstancesApplication> instances(NewObject<TGestionInstancesApplication>(
        information.Get(), false, 4,
        FListeServeursADistance->GetModeDistant() ? QStringLiteral("DISTANT") : QStringLiteral("LOCAL")));
    AjouterExtension(IGestionInstancesApplication::IID, instances.Get());

    // the console lock over the registry's entities; it keeps its delay in the application's file
    const RefPtr<IVerrouillageAdministrationAuthentification> verrou(
        NewObject<TVerrouillageAdminAS>(FGestionServeurs.Get(), FParametresApplication.Get()));
    AjouterExtension(IVerrouillageAdministrationAuthentification::IID, verrou.Get());

    // the exceptions that reach the event loop open the error-report box (no class is ignored or
    // shown as a plain message in the console)
    const RefPtr<IGestionRapportErreur> rapports(
        NewObject<TGestionRapportErreurAppGraphique>(information.Get(), FSessionsClientsHttp.Get(), TClassesException{},
                                                    TClassesException{}));
    AjouterExtension(IGestionRapportErreur::IID, rapports.Get());
}

// The common message box, over whatever window is there (not without a screen, where nobody could
// close it); the text also goes to standard error for the logs of a console started by a script.
void TApplicationAdminServeur::SurErreurInitialisation(const QString& AClasse, const QString& AMessage)
{
    inherited::SurErreurInitialisation(AClasse, AMessage);
    if (!AMessage.isEmpty() && qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        MessageInformationSansTitre(AMessage);
}

void TApplicationAdminServeur::SurErreurExecution(const QString& AClasse, const QString& AMessage)
{
    inherited::SurErreurExecution(AClasse, AMessage);
    if (!AMessage.isEmpty() && qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        MessageInformationSansTitre(AMessage);
}

void TApplicationAdminServeur::Finaliser()
{
    if (FAfficheurMessagesInstalle) {
        DefinirAfficheurMessageApplication(FAfficheurMessagesPrecedent);
        FAfficheurMessagesInstalle = false;
    }
    Retirer(this, IGestionRapportErreur::IID);
    Retirer(this, IVerrouillageAdministrationAuthentification::IID);
    Retirer(this, IGestionInstancesApplication::IID);
    Retirer(this, IGestionServeursAdministres::IID);
    FGestionServeurs = nullptr;
    Retirer(this, IPilotageServicesSysteme::IID);
    Retirer(this, IEtatServicesSysteme::IID);
    Retirer(this, ILectureInformationApplicationPair::IID);
    Retirer(this, IFabriqueProgression::IID);
    Retirer(this, IClientSvcMajSecondaire::IID);
    Retirer(this, IClientSvcMaj::IID);
    Retirer(this, IMonsieurFiche::IID);
    Retirer(this, IListeServeursAdministresADistance::IID);
    FListeServeursADistance = nullptr;
    if (FStockageParametresInternet) FStockageParametresInternet->Fermer();
    Retirer(this, IStockageParametresInternet::IID);
    FStockageParametresInternet = nullptr;
    Retirer(this, ISessionsClientsHttp::IID);
    FSessionsClientsHttp = nullptr;
    Retirer(this, IGestionTraitementDiffere::IID);
    FParametresVersionnes = nullptr;
    FParametresApplication = nullptr;
    DefinirAfficheurProfilsMessagerie({});
    SetCalculateurStrategieApplicative(nullptr);
    DefinirOuvreurUrl({});
    inherited::Finaliser();
}

TypePersonnalisationInstanciateurServeurs TApplicationAdminServeur::CreerEntiteInstanciateurServeurs(ISessionsClientsHttp*,
                                                                                                      IAttente*, bool)
{
    return {};
}

void TApplicationAdminServeur::AvantBouclePrincipale()
{
    inherited::AvantBouclePrincipale();
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    const RefPtr<IAttente> attente = GetAttente();

    // a second console brings the first forward and ends, without a window
    RefPtr<IGestionInstancesApplication> instances;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instances);
    QString refus;
    if (instances && !instances->VerifierInstance(1, refus, true)) {
        FCopieRefusee = true;
        // once the loop runs: a stop asked before it would not end it
        QTimer::singleShot(0, [] { Terminer(); });
        return;
    }

    TypeParametresCreationFormePrincipale collaborateurs;
    // the Configuration menu's sessions
    collaborateurs.SessionsClientsHttp = FSessionsClientsHttp;
    collaborateurs.Attente = attente;
    collaborateurs.GestionTraitementDiffere = GetGestionTraitementDiffere();
    collaborateurs.GestionServeurs = FGestionServeurs;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(collaborateurs.Verrouillage);
    TryGetGestionSkin(collaborateurs.GestionSkin);
    collaborateurs.Information = information;
    collaborateurs.MonsieurFiche = GetMonsieurFiche();
    TFormePrincipaleAdminServeur::DefinirParametresCreation(std::move(collaborateurs));
    FFormePrincipale = std::make_unique<TFormePrincipaleAdminServeur>();
    TFormePrincipaleAdminServeur::DefinirParametresCreation({});

    FInstanciateurServeurs = CreerEntiteInstanciateurServeurs(FSessionsClientsHttp.Get(), attente.Get(), FADistance);
    // an unresolvable direct target has shown its message: the console ends; the registry owns
    // the home entity from here on
    FGestionServeurs->InitialiserServeurs(FInstanciateurServeurs.EntiteInstanciateurServeurs.Get());
    FInstanciateurServeurs.EntiteInstanciateurServeurs = nullptr;
    if (FGestionServeurs->CibleDirecteIrresolue()) {
        // once the loop runs: a stop asked before it would not end it
        QTimer::singleShot(0, [] { Terminer(); });
        return;
    }
    const TypePersonnalisationAffichage& p = FPersonnalisationAffichage;
    FFormePrincipale->Personnaliser(FADistance, p.NomImageProduit, p.NomImageVerrouillage, p.LogoEnteteFicheAssistance,
                                    p.StrechImageVerrouillage, p.NomImageBoutonDemarrer, p.IdentifiantMFicheDemarrer,
                                    p.JeuxCouleursAffichage, p.CouleurFond, p.OcculterModificationLibelles,
                                    FPersonnalisationInstanciationServeursAdministres.InstanciateurFrameBandeau.Get(),
                                    FInstanciateurServeurs.InstanciateurFrameBandeau.Get(), p.OptionsAdminConfigSuppl,
                                    p.MinHeight, p.MinWidth);
    FFormePrincipale->show();
    DemarrerAfficheurMessages();
    // the window's periodic work (its pages' activity) runs from the idle loop once switched on
    FFormePrincipale->SetActif(true);
    DemarrerParametresEMail();
    // the update service's stop requests and the servers' offers need its connection, made once the
    // loop runs: the start does not wait for it
    if (RefPtr<IClientSvcMaj> clientMaj; TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(clientMaj))
        QTimer::singleShot(0, FFormePrincipale.get(), [clientMaj] {
            if (auto* c = dynamic_cast<TClientBasNiveauSvcMaj*>(clientMaj->GetClientBasNiveau().Get())) c->ConnecterSansAttendre();
        });
    if (instances && instances->GetMessage() != 0) {
        try {
            FEcouteInstances = std::make_unique<TEcouteMessageInterProcessus>(instances->GetMessage(), [this](uint32_t ASession) {
                FSessionCopieRefusee = ASession;
                AuPremierPlan();
            });
        } catch (const std::exception&) {
            // without its socket the console runs on; a refused copy only cannot bring it forward
        }
    }
}

void TApplicationAdminServeur::DemarrerAfficheurMessages()
{
    if (FAfficheurMessagesInstalle) return;
    FAfficheurMessagesPrecedent = DefinirAfficheurMessageApplication(&AfficherMessageConsole);
    FAfficheurMessagesInstalle = true;
}

// Just before the loop: the send methods (every mail goes through the SMTP client on a worker
// while the console waits in its wait service), and the tokens kept fresh with no screen open.
void TApplicationAdminServeur::DemarrerParametresEMail()
{
    const RefPtr<IInstanciateurConvertisseurEMail> convertisseur(NewObject<TInstanciateurConvertisseurStandard>());
    // mail from an internal sender asks before it leaves for outside addresses
    const RefPtr<IInstanciateurProtectionEnvoi> protection(NewObject<TInstanciateurProtectionEnvoiCasParCas>(ConfigProtectionEnvoiConsole()));
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire(
        NewObject<TGestionnaireMethodeEnvoiEMail>(convertisseur.Get(), protection.Get()));
    const RefPtr<IConstructeurMethodeEnvoiEMail> smtp(NewObject<TConstructeurMethodeSmtpAsync>(GetAttente().Get()));
    gestionnaire->AjouterConstructeur(smtp.Get());
    FStockageParametresInternet->SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
    try {
        FStockageParametresInternet->ActualiserEtatJetonsOAuth(false);
    } catch (const std::exception&) {
        // an unreadable settings file: the next tick reads it again
    }
    FStockageParametresInternet->SurveillerJetons(PeriodeSurveillanceJetonsMs);
}

void TApplicationAdminServeur::AuPremierPlan()
{
    if (!FFormePrincipale) return;
    FFormePrincipale->setWindowState((FFormePrincipale->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    FFormePrincipale->show();
    FFormePrincipale->raise();
    FFormePrincipale->activateWindow();
}

void TApplicationAdminServeur::ApresBouclePrincipale()
{
    FEcouteInstances.reset();
    FFormePrincipale.reset();
    // the registry owns the home entity: let it go before the registry frees it
    FInstanciateurServeurs = {};
    if (FGestionServeurs) FGestionServeurs->LibererServeurs();
    FPersonnalisationAffichage = {};
    FPersonnalisationInstanciationServeursAdministres = {};
    RefPtr<IGestionTraitementDiffere> traitements;
    if (TryGetGestionTraitementDiffere(traitements)) traitements->Vider();
    DeconnecterClientSvcMajEnregistre();
    inherited::ApresBouclePrincipale();
}

// ---- The leaf of this product ----------------------------------------------------------------

TApplicationAdminServeurMD::TApplicationAdminServeurMD(IInformationApplication* AInformation,
                                                       IContexteExecution* AContexteExecution,
                                                       std::vector<uint16_t> APortInterdits)
    : inherited(AInformation, AContexteExecution, std::move(APortInterdits))
{
}

void TApplicationAdminServeurMD::Initialiser()
{
    inherited::Initialiser();
    UErrorCode statut = U_ZERO_ERROR;
    u_init(&statut);
    if (U_FAILURE(statut)) throw Exception(QString::fromUtf8(MessageIcuAbsente));
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    InitialiserRegistreUtilisateurDepuisInformation(information.Get());
    RefPtr<IGestionSkin> skin;
    if (TryGetGestionSkin(skin)) skin->SetJeuCouleursCourant(PersonnalisationAffichage().JeuxCouleursAffichage);
    // the search of the controller and the servers reads its port and group from the
    // application's own parameter file
    if (ParametresApplication()) {
        const RefPtr<IParametresRechercheUDP> udp(
            NewObject<TParametresRechercheUDP>(ParametresApplication().Get(), TParametresRechercheUDP::ParametresParDefaut()));
        AjouterExtension(IParametresRechercheUDP::IID, udp.Get());
    }
    // the login manager through which the connections log in, with the client of the
    // controller's user-login protocol (the controller connection gives it its interlocutors,
    // its sessions and its user base)
    const RefPtr<TManagerGestionnairesLoginClient> logins(NewObject<TManagerGestionnairesLoginClient>());
    AjouterExtension(IManagerGestionnairesLoginClient::IID, static_cast<IManagerGestionnairesLoginClient*>(logins.Get()));
    const RefPtr<TGestionnaireLoginClientVelloria> loginVelloria(NewObject<TGestionnaireLoginClientVelloria>(
        information.Get(), nullptr, nullptr, 0, nullptr, std::function<uint32_t()>(),
        RefPtr<IMemorisationJetonLogin>(NewObject<TMemorisationJetonLogin>()).Get(), nullptr, nullptr,
        TFournisseurInterlocuteurLogin()));
    logins->Ajouter(CleGestionnaireLoginClientVelloria(), loginVelloria.Get());
}

void TApplicationAdminServeurMD::Finaliser()
{
    RefPtr<IManagerGestionnairesLoginClient> logins;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(logins) && logins) {
        if (auto* m = dynamic_cast<TManagerGestionnairesLoginClient*>(logins.Get())) m->Vider();
        logins = nullptr;
        SupprimerExtension(IManagerGestionnairesLoginClient::IID);
    }
    Retirer(this, IParametresRechercheUDP::IID);
    inherited::Finaliser();
}

TypePersonnalisationInstanciateurServeurs TApplicationAdminServeurMD::CreerEntiteInstanciateurServeurs(ISessionsClientsHttp* ASessions,
                                                                                                        IAttente* AAttente,
                                                                                                        bool AADistance)
{
    TypePersonnalisationInstanciateurServeurs r = inherited::CreerEntiteInstanciateurServeurs(ASessions, AAttente, AADistance);
    if (AADistance) {
        RefPtr<IVerrouillageAdministrationAuthentification> verrou;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(verrou);
        RefPtr<IGestionTraitementDiffere> traitements;
        TryGetGestionTraitementDiffere(traitements);
        RefPtr<IListeServeursAdministresADistance> liste;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(liste);
        r.EntiteInstanciateurServeurs = RefPtr<TEntiteAdministrable>(NewObject<TEntiteAdministrableListeServeursADistance>(
            verrou.Get(), traitements.Get(), QStringLiteral("Gestion des serveurs distants"), QString(),
            QStringLiteral("IconeAjouterServeur"), QStringLiteral("IconeServeur64"), liste.Get(), uint16_t(8291), QString(),
            QString()));
        r.InstanciateurFrameBandeau = RefPtr<IInstanciateurFrameAdminServeur>(NewObject<TInstanciateurFrameBandeauListeServeursADistance>(
            TMethode<void()>::De<&TApplicationAdminServeurMD::AfficherAPropos>(this), QString()));
    } else if (FabriqueEntiteControleur()) {
        // local mode: the controller and its band
        RefPtr<IGestionTraitementDiffere> traitements;
        TryGetGestionTraitementDiffere(traitements);
        const RefPtr<IInformationApplication> console = GetInformationApplication();
        r = FabriqueEntiteControleur()({ASessions, AAttente, traitements.Get(), console.Get()});
    }
    return r;
}

void TApplicationAdminServeurMD::AfficherAPropos()
{
    AfficherAProposMD(GetInformationApplication().Get());
}

void TApplicationAdminServeurMD::PersonnaliserAffichage(ISessionsClientsHttp* ASessions, IAttente* AAttente, bool,
                                                        TypePersonnalisationAffichage& APersonnalisation,
                                                        TypePersonnalisationInstanciationServeursAdministres& AInstanciation)
{
    APersonnalisation.NomImageProduit = QStringLiteral("IconeLogoMD");
    APersonnalisation.NomImageVerrouillage = QStringLiteral("AccueilMDServeur");
    APersonnalisation.LogoEnteteFicheAssistance = QStringLiteral("AssistanceLogoMD");
    APersonnalisation.StrechImageVerrouillage = false;
    RefPtr<IGestionSkin> skin;
    if (TryGetGestionSkin(skin)) APersonnalisation.JeuxCouleursAffichage = skin->GetJeuCouleursCourant();
    APersonnalisation.CouleurFond = CouleurFond();
    APersonnalisation.MessageConfirmationAjoutServeur = QStringLiteral("Confirmez-vous l'ajout de ce nouveau serveur ?");
    APersonnalisation.MessageConfirmationSuppressionServeurSansSWin =
        QStringLiteral("Confirmez-vous la suppression du serveur de ce planning ?");
    APersonnalisation.MessageConfirmationSuppressionServeurAvecSWin =
        QStringLiteral("Confirmez-vous la suppression du serveur et du service windows de ce planning ?");
    APersonnalisation.MinHeight = ScaleSelonDPI(800);
    APersonnalisation.MinWidth = ScaleSelonDPI(1110);
    APersonnalisation.OcculterModificationLibelles = true;
    // the data servers' entities and band, from their own library; the plain band until then
    RefPtr<IGestionTraitementDiffere> traitements;
    TryGetGestionTraitementDiffere(traitements);
    const RefPtr<IInformationApplication> console = GetInformationApplication();
    AInstanciation.InstanciateurFrameBandeau = RefPtr<IInstanciateurFrameAdminServeur>(NewObject<TInstanciateurFrameBandeauSimple>());
    if (FabriqueServeursDonnees())
        FabriqueServeursDonnees()({ASessions, AAttente, traitements.Get(), console.Get()}, AInstanciation);
}
