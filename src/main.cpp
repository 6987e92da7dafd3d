// Program entry. Until the start modes are chosen from the command line, the console runs in
// its own application object: the common start-up checks and services, then its main loop
// idling until the program is asked to stop.
#include "application/ApplicationAdminServeur.h"
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ApplicationInstallationAdminADistance.h"
#include "application/ApplicationGraphique.h"
#include "application/DeclarationClasses.h"
#include "application/HooksTraduction.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/dialogues/PointArret.h"
#include "CommunProduits/Affichage/ecransprincipaux/ApplicationConfigAdminWindows.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWToastForm.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/orthographe/FormSpellRichEdit.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "CommunProduits/Affichage/rapports/GestionRapportErreurAppGraphique.h"
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"
#include "database/base/DeclarationClassesBase.h"
#include "platform/FreedMemory.h"
#include "platform/StopSignals.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/GestionnaireLoginClientVelloria.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/login/GestionnairesLoginClient.h"
#include "sessions/types/ErreursExtracteurArchive.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    // first, and kept until the process is gone: a stop asked for while the program starts or
    // ends is a request, never fatal
    const StopSignalHandler signauxArret(true);
    // a server's user base is loaded at each connection and released at each disconnection: what
    // it occupied stays with the process for the next one
    KeepFreedMemory(ConsoleFreedMemoryKept);
    // every text from here on in the user's language; the application's initialisation checks
    // that the language module is there
    InstallerTraduction();
    // every event goes through the application's notify: what a handler throws goes to the
    // exception handler below, never through Qt's event loop
    TApplicationGraphique app(argc, argv);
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
    // the servers' remote interfaces, which their proxy lists are read against
    DeclarerServicesApplicatifs();
    // the modification services of the servers' user bases
    DeclarerServicesBaseUtilisateurs();
    // the option sets load their files while the application initialises
    DeclarerFamillesOptions();
    // a failed assertion of a developer build opens the breakpoint box while the application runs
    InscrireDialoguePointArret();
    // the elevated Windows-configuration mode: its own application object, one window; the
    // request text is read only by the request reader, which refuses what it cannot check
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments.at(1) == TApplicationConfigAdminWindows::ParametreMode) {
        std::unique_ptr<TApplicationConfigAdminWindows, FreeObjectDeleter> mode(
            NewObject<TApplicationConfigAdminWindows>(identite.Get(), arguments.value(2)));
        mode->Execute();
        return 0;
    }
    // the installers' one-shot modes: their answer is the exit code
    if (arguments.value(1) == TApplicationFermetureApplicationSoeurs::ParametreMode) return TApplicationFermetureApplicationSoeurs::Lancer();
    if (arguments.value(1) == TApplicationInstallationAdminADistance::ParametreMode) return TApplicationInstallationAdminADistance::Lancer(identite.Get());
    // its destructor runs the early finalisers
    std::unique_ptr<TApplicationAdminServeur, FreeObjectDeleter> application(
        NewObject<TApplicationAdminServeur>(identite.Get(), nullptr));
    // what the display layers give the application object: the skinned simple-message boxes, the
    // factories of the shared windows (the source window of the viewers' developer menu, the
    // lists' column chooser, the inputs' "Afficher le correcteur avancé", the lists' statistics window, the toasts of forms
    // and panels) and the switch
    // that lets the multi-line inputs check spelling
    TPiecesGraphiques pieces;
    pieces.CreerServiceMessages = [] { return RefPtr<IGestionMessageSimple>(NewObject<TGestionMessageSimpleSkin>(true)); };
    pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipMemoDebugger)] = {
        IInstanciateurMemoDebugger::IID, [] { return RefPtr<IInterface>(static_cast<IInstanciateurMemoDebugger*>(NewObject<TInstanciateurMemoDebugger>())); }};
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
    application->DefinirPieces(std::move(pieces));
    // the exceptions that reach the event loop open the error-report box (no class is ignored or
    // shown as a plain message in the console)
    const RefPtr<IGestionRapportErreur> rapports(
        NewObject<TGestionRapportErreurAppGraphique>(identite.Get(), nullptr, TClassesException{}, TClassesException{}));
    application->AjouterExtension(IGestionRapportErreur::IID, rapports.Get());
    // the login manager through which the connections log in: their login clients register with it
    const RefPtr<TManagerGestionnairesLoginClient> logins(NewObject<TManagerGestionnairesLoginClient>());
    application->AjouterExtension(IManagerGestionnairesLoginClient::IID,
                                  static_cast<IManagerGestionnairesLoginClient*>(logins.Get()));
    // the client of the controller's user-login protocol; the controller connection gives it its
    // interlocutors, its sessions and its user base
    const RefPtr<TGestionnaireLoginClientVelloria> loginVelloria(NewObject<TGestionnaireLoginClientVelloria>(
        identite.Get(), nullptr, nullptr, 0, nullptr, std::function<uint32_t()>(),
        RefPtr<IMemorisationJetonLogin>(NewObject<TMemorisationJetonLogin>()).Get(), nullptr, nullptr, TFournisseurInterlocuteurLogin()));
    logins->Ajouter(CleGestionnaireLoginClientVelloria(), loginVelloria.Get());
    // the administered servers and their reconnection, from the start of the main loop to its end
    application->DemarrageConsole = [&identite] { DemarrerServeursAdministres(identite.Get()); };
    application->ArretConsole = [] { ArreterServeursAdministres(); };
    // the help button of each screen opens its page
    const RefPtr<IMonsieurFiche> aide(NewObject<TMonsieurFiche>());
    application->AjouterExtension(IMonsieurFiche::IID, aide.Get());
    // long operations report through wait windows; the lists' in-cell combo boxes open the
    // auto-closing drop-down list
    const RefPtr<IFabriqueProgression> progression = CreerFabriqueMerePatience(false);
    application->AjouterExtension(IFabriqueProgression::IID, progression.Get());
    TVelloriaListe::SetFabriqueListeDeroulante(CreerListeDeroulanteAutoClose);
    // the spelling checker is probed while the application initialises
    AutoriserCorrectionOrthographique();
    application->Execute();
    TVelloriaListe::SetFabriqueListeDeroulante({});
    application->SupprimerExtension(IFabriqueProgression::IID);
    application->SupprimerExtension(IMonsieurFiche::IID);
    application->SupprimerExtension(IGestionRapportErreur::IID);
    logins->Vider();
    application->SupprimerExtension(IManagerGestionnairesLoginClient::IID);
    return 0;
}
