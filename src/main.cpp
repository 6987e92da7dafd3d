// Program entry. One executable serves every start mode: the command line alone chooses the
// application object that runs the process (the administration console by default); the entry
// runs it through its guarded phases and destroys it whatever happened.
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ApplicationGraphique.h"
#include "application/ApplicationInstallationAdminADistance.h"
#include "application/DeclarationClasses.h"
#include "application/HooksTraduction.h"
#include "application/JournalEvenementsWindows.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "CommunProduits/Affichage/dialogues/PointArret.h"
#include "CommunProduits/Affichage/ecransprincipaux/ApplicationConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "configuration/ServiceRapportErreur.h"
#include "configuration/SessionsClientsHttp.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "console/shell/ChoixModeDemarrage.h"
#include "console/shell/OuvertureConnexionDirecte.h"
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/dataservers/FicheSaisieLibellesServeurAdministre.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "console/users/EcranMotDePasse.h"
#include "console/users/EchangeMessagePIN.h"
#include "printing/CibleRapportPDF.h"
#include "printing/apercu/FicheApercuImp.h"
#include "mail/assistance/UtilitaireMailSMTP.h"
#include "core/Exception.h"
#include "database/base/DeclarationClassesBase.h"
#include "diagnostics/EditeurOptionsDynamiques.h"
#include "diagnostics/FicheEspionStructureF11.h"
#include "diagnostics/VWHTMLTVDebugger.h"
#include "diagnostics/VWXiOverview.h"
#include "platform/FreedMemory.h"
#include "platform/StopSignals.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "mail/oauth/AccesConfigOAuthSmtp.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "servers/ApplicationAdminServeurPourMaJ.h"
#include "servers/DialoguesLoginServeur.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/login/DeclarationsLogin.h"
#include "mail/ResultatsEnvoiMail.h"
#include "sessions/types/ErreursExtracteurArchive.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include <QApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <memory>

namespace {

// Which application object ran: "console.demarrage.info=true" in QT_LOGGING_RULES shows it.
Q_LOGGING_CATEGORY(LogDemarrage, "console.demarrage", QtWarningMsg)

// A mode whose application object is not in this build: it ends without a window.
constexpr int CodeModeIndisponible = 1;

// The application object to run, owned by the caller; nil for a mode this build does not hold.
TApplicationVelloria* CreerInstanceApplication(IInformationApplication* AInformation)
{
    const TypeChoixModeDemarrage choix = ChoisirModeDemarrage();
    switch (choix.Mode) {
    case TypeModeDemarrage::mdConfigAdminWindows: {
        // elevated: the request is read only by the request reader, which refuses what it cannot check
        auto* application = NewObject<TApplicationConfigAdminWindows>(AInformation, choix.Requete);
        TPiecesConfigAdminWindows pieces;
        // the size, the text form and every check of the elevated side
        pieces.LireRequete = [](const QString& ATexte) { return LireRequeteConfigAdminWindows(ATexte); };
        // the window of the mode, the frame with its three pages; no update-service client is built
        pieces.CreerFiche = []() -> std::unique_ptr<IFicheConfigAdminWindows> {
            return std::make_unique<TFicheConfigAdminWindows>(nullptr, false);
        };
        // the HTTP client sessions over the machine's shared configuration
        pieces.CreerSessionsClientsHttp = [](IInformationApplication* AInfo, IDossierSpecial* ADossiers, bool APosteInterne) {
            return RefPtr<ISessionsClientsHttp>(NewObject<TSessionsClientsHttp>(AInfo, ADossiers, APosteInterne));
        };
        // the update service's client with its message boxes
        pieces.CreerClientSvcMaj = [](IInformationApplication* AInfo, IAttente* AAttente, TPersistanceParametresApplicatif* AParametres,
                                      ISessionsClientsHttp* ASessions, const QString& AVersion) {
            TypeVersion version;
            if (!AVersion.isEmpty()) TypeVersion::TryDepuisChaine(AVersion, version);
            const RefPtr<TClientBasNiveauSvcMajGraphique> basNiveau(NewObject<TClientBasNiveauSvcMajGraphique>(
                AInfo, AAttente, AParametres, ASessions, TypeParamClientSvcMaj{}, TClientBasNiveauSvcMaj::TFournisseurNomService{},
                false, version));
            return RefPtr<IClientSvcMaj>(NewObject<TClientSvcMajGraphique>(basNiveau.Get()));
        };
        application->DefinirPieces(std::move(pieces));
        return application;
    }
    case TypeModeDemarrage::mdInstallationAdminADistance:
        return NewObject<TApplicationInstallationAdminADistance>(AInformation);
    case TypeModeDemarrage::mdFermetureApplicationsSoeurs:
        // it reads its own switch "RechercherUniquement"
        return NewObject<TApplicationFermetureApplicationSoeurs>();
    case TypeModeDemarrage::mdMiseAJour:
        // window-less: the data servers' versions decide
        return NewObject<TApplicationAdminServeurPourMaJ>(
            AInformation, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            [](IInformationApplication* AInfo, IDossierSpecial* ADossiers) {
                return RefPtr<ISessionsClientsHttp>(NewObject<TSessionsClientsHttp>(AInfo, ADossiers, false));
            });
    case TypeModeDemarrage::mdConsole:
        break;
    }
    return NewObject<TApplicationAdminServeurMD>(AInformation, nullptr, PortsInterditsConsole);
}

// The installers' one-shot modes answer through the exit code; the others leave the run time's.
int CodeSortie(TApplicationVelloria* AApplication)
{
    if (auto* f = dynamic_cast<TApplicationFermetureApplicationSoeurs*>(AApplication)) return f->CodeSortie();
    if (auto* i = dynamic_cast<TApplicationInstallationAdminADistance*>(AApplication)) return i->CodeSortie();
    return 0;
}

// What escapes the entry: its message on standard error and in the event log.
void SignalerExceptionFatale(IInformationApplication* AInformation, const QString& AMessage)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(AMessage));
    try {
        const RefPtr<IJournalEvenements> journal(NewObject<TJournalEvenementsWindows>(AInformation));
        journal->Ecrire(QStringLiteral("Application"), LoadResString(SGenreEvenementAnomalie), AMessage, QString());
    } catch (...) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    // first, and kept until the process is gone (the executable caught them from its loading on,
    // platform/atload): a stop asked for while the program starts or ends is a request, never fatal
    const StopSignalHandler signauxArret(true);
    // a server's user base is loaded at each connection and released at each disconnection: what
    // it occupied stays with the process for the next one
    KeepFreedMemory(ConsoleFreedMemoryKept);
    // every text from here on in the user's language; the application's initialisation checks
    // that the language module is there
    InstallerTraduction();
    // the headless update mode runs without a display
    if (ChoisirModeDemarrage().Mode == TypeModeDemarrage::mdMiseAJour) qputenv("QT_QPA_PLATFORM", "offscreen");
    // every event goes through the application's notify: what a handler throws goes to the
    // exception handler, never through Qt's event loop
    TApplicationGraphique app(argc, argv);
    // created once, before any test of the command line
    const RefPtr<IInformationApplication> identite = CreerInformationApplication();
    QApplication::setApplicationName(identite->GetNomApplication());
    QApplication::setApplicationVersion(identite->GetVersion().EnChaine());
    // before any stream is read: the classes re-created from their names
    DeclarerClassesLuesParNom();
    DeclarerExceptionsAdministration();
    // the results of a server that refuses to extract a hosted archive; the order of grades
    DeclarerErreursExtracteurArchive();
    InstallerComparateurTypeNote();
    // the delegation parameter sets and the authentication server's summaries
    DeclarerClassesDelegation();
    // what a server's base sends with its proxies and its verifications
    DeclarerClassesSessionDeTravail();
    DeclarerClassesRapportsVerification();
    // the commands of the command flows a server sends
    DeclarerClassesNetBaseTrans();
    // the login token and the caller's languages, which ride beside every call to a server
    DeclarerClassesLogin();
    // the servers' reports of the mail they sent, and their sending journal's events
    DeclarerClassesResultatsEnvoiMail();
    // the servers' remote interfaces, which their proxy lists are read against
    DeclarerServicesApplicatifs();
    // the modification services of the servers' user bases
    DeclarerServicesBaseUtilisateurs();
    // the option sets load their files while the application initialises
    DeclarerFamillesOptions();
    // the OAuth values of the SMTP accounts (predefined applications, gateway key); a developer
    // build's test option opens the account's OAuth configuration once the main window shows
    DeclarerOptionsOAuthSmtp();
    ProgrammerOuvertureEssaiConfigOAuthSmtp();
    // the report box's "Envoyer le rapport" posts the report over the HTTP client sessions
    DefinirFabriqueServiceRapportErreur(FabriqueServiceRapportErreur());
    // a failed assertion of a developer build opens the breakpoint box while the application runs
    InscrireDialoguePointArret();
    // the identification and first super-administrator dialogs of the servers' login, the boxes of
    // their start and stop refusals, and the bands' password change
    DeclarerEcransMotDePasse();
    // the labels dialog of the servers, opened from their entry in the bar
    DeclarerDialogueLibellesServeurs();
    // the data servers' entities and band, which the application object hands to the registry
    DeclarerServeursDonnees();
    // local mode's home entity: the controller and its band
    DeclarerControleur();
    // the link of a remote server's unreachable message: its direct-connection dialog
    DeclarerOuvertureConnexionDirecte();
    // the file and folder choosers the servers' screens ask for, here and on the server's machine
    DeclarerChoixSystemeFichiers();
    // the lists' in-cell combo boxes open the auto-closing drop-down list; the spelling checker
    // is probed while the application initialises
    TVelloriaListe::SetFabriqueListeDeroulante(CreerListeDeroulanteAutoClose);
    AutoriserCorrectionOrthographique();
    // F11 opens the control-structure spy while the libraries' option allows it
    DefinirFabriqueInstanciateurF11(FabriqueEspionStructureF11());
    // the console's screens that need root (folder rights, reservations, services) start an
    // elevated copy of this program through pkexec, or show the window here when already root
    TOptionsLanceurConfigAdminWindows lanceur;
    lanceur.AfficherDansProcessus = AfficherConfigAdminWindowsDansProcessus;
    lanceur.ClientSvcMajEnregistre = [] {
        return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IClientSvcMaj::IID);
    };
    DefinirLanceurConfigAdminWindows(CreerLanceurConfigAdminWindows(std::move(lanceur)));
    // the PDF files of the reports are placed through this machine's save dialog and shown in its file manager
    TSortiesFichierPDF sortiesPdf;
    sortiesPdf.EnregistrerSous = TVWDialogueFichiers::EnregistrerLeFichierSous;
    sortiesPdf.OuvrirDossier = TVWDialogueFichiers::OuvertureExplorateur;
    TCibleRapportPDF::DefinirSorties(std::move(sortiesPdf));
    // a report sent by e-mail from its preview needs working SMTP settings first
    TFicheApercuImp::DefinirVerificationSMTP([] { return TUtilitaireMailSMTP::VerificationParamSMTP(); });
    // the users list's menu offers a new PIN once its window is there
    EnregistrerReinitialisationCodePIN();
    int code = 0;
    try {
        std::unique_ptr<TApplicationVelloria, FreeObjectDeleter> application(CreerInstanceApplication(identite.Get()));
        if (!application) {
            code = CodeModeIndisponible;
        } else {
            // the options editor is the IEditeurOptionsDynamiques of a server's dynamic options
            // ("Options debug Serveur")
            EnregistrerEditeurOptionsDynamiques(application.get());
            // the developer windows the viewers and the lists open: the HTML debugger and the
            // record-table overview
            if (auto* graphique = dynamic_cast<TApplicationCommuneGraphique*>(application.get())) {
                graphique->DefinirInstanciateur(TypeInstanciateurPartage::ipTVDebugger, IInstanciateurTVDebugger::IID, [] {
                    return RefPtr<IInterface>(static_cast<IInstanciateurTVDebugger*>(NewObject<TInstanciateurTVDebugger>()));
                });
                graphique->DefinirInstanciateur(TypeInstanciateurPartage::ipVisuTableAff, IInstanciateurVisuTableAff::IID, [] {
                    return RefPtr<IInterface>(
                        static_cast<IInstanciateurVisuTableAff*>(NewObject<TInstanciateurVisualisateurTableAffXi>()));
                });
            }
            const QString classe = application->ClassName();
            qCInfo(LogDemarrage, "%s créée", qUtf8Printable(classe));
            try {
                application->Execute();
            } catch (...) {
                // destroyed whatever Execute raised; the error goes on to the report below
                application.reset();
                qCInfo(LogDemarrage, "%s détruite", qUtf8Printable(classe));
                throw;
            }
            code = CodeSortie(application.get());
            application.reset();
            qCInfo(LogDemarrage, "%s détruite", qUtf8Printable(classe));
        }
    } catch (const std::exception& e) {
        SignalerExceptionFatale(identite.Get(), TexteException(e));
        code = 2;
    } catch (...) {
        SignalerExceptionFatale(identite.Get(), QStringLiteral("Exception inconnue"));
        code = 2;
    }
    TVelloriaListe::SetFabriqueListeDeroulante({});
    return code;
}
