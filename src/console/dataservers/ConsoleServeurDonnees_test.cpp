// The running console with the test data server: the application objects, made as the program
// makes them, give the data server's entity; its login loads the server's user base and opens
// the console's session on it, whose rights decide the stop; the main window's tabs take the
// activity of the planning's state.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/DeclarationClasses.h"
#include "application/IdentiteEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/dataservers/FrameBandeauServeurDonneesMD.h"
#include <QMenu>
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "core/system/LigneDeCommande.h"
#include "database/base/DeclarationClassesBase.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/CheminsEssai.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands in for the application's message boxes once it is on their stack: both display calls
// append the text to Boites and answer mrOk at once. No modal window then holds up the timer
// steps, and the test can require at the end that nothing was shown.
class TBoitesConsole : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesConsole, TObjetInterfacable)
public:
    TBoitesConsole() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool, uint8_t,
                            uint8_t) override
    {
        Boites << AMessage;
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        Boites << AMessage;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Boites;
};

// What the timer steps observed, copied out as plain values because the console and its entity are
// destroyed before the expectations run. The flags expected true start false, so a step that is
// not reached fails the test.
struct TConstat
{
    bool EntiteMD = false;
    bool Connecte = false;
    bool Deverrouille = false;
    bool BaseChargee = false;
    int32_t Utilisateurs = 0;
    QString Erreur;
    QString IdentiteSession;
    uint32_t IdentSession = 0;
    bool ArretAdministrateur = false;
    bool BaseRecharge = false;
    QString IdentiteSecondeSession;
    // Starts true because false is expected: if the second login is refused, the right is not
    // queried and this value still fails the test.
    bool ArretUtilisateur = true;
    QString Titre;
    uint8_t EtatPlanning = 0;
    bool OngletsAttendus = false;   // the strip's tabs active as the planning's state says
    bool PlanningSansLigne = false;
    QString ErreurPlanning;
    bool BandeauServeur = false;   // the main window shows the data server's own band, its actions in "Fichier"
};

} // namespace

TEST(ConsoleServeurDonnees, TheLoginLoadsTheServersUserBaseAndOpensTheConsolesSession)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    // what the program declares before its application object; without the classes read by name
    // the base's stream does not read (its ciphers are among them)
    DeclarerClassesLuesParNom();
    DeclarerExceptionsAdministration();
    DeclarerClassesNetBaseTrans();
    DeclarerClassesLogin();
    DeclarerServicesApplicatifs();
    DeclarerServicesBaseUtilisateurs();
    DeclarerServeursDonnees();

    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const QString nom = QStringLiteral("srv-console");
    // The version argument comes from the same information object as the one given to the console
    // below, so both sides of the connection state one version. The folder is the one set above
    // for the local sockets.
    TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                            {dossier.path(), nom, QStringLiteral("login"), QStringLiteral("tcp"), QStringLiteral("baseutilisateurs"),
                             QStringLiteral("base=chargee"), QStringLiteral("version=") + information->GetVersion().EnChaine()});
    ASSERT_TRUE(serveur.Pret);
    QFile fichierPort(dossier.filePath(nom + QStringLiteral(".port")));
    // The port file, srv-console.port, is read only after Pret has been asserted. The text is
    // trimmed because it becomes a command line argument as it is.
    ASSERT_TRUE(fichierPort.open(QIODevice::ReadOnly));
    const QString port = QString::fromLatin1(fichierPort.readAll()).trimmed();

    // Answers the login in place of a user. Its initial name and password serve the first login,
    // which is expected to give Dupont; the closing step changes both fields for the second one.
    const RefPtr<TDialoguesLoginEssai> dialogues(NewObject<TDialoguesLoginEssai>());
    const RefPtr<TBoitesConsole> boites(NewObject<TBoitesConsole>());
    TExtensionEssai<IDialoguesLoginServeur> extDialogues(dialogues.Get());
    TLigneDeCommande::DefinirParametres(
        {QStringLiteral("console-admin"), QStringLiteral("-AdminDistance"), QStringLiteral("-AdresseServeur"), QStringLiteral("127.0.0.1"),
         QStringLiteral("-PortServeur"), port});
    // Declared outside the inner block so that the results outlive the console.
    TConstat r;
    {
        // The timers are declared after the console and so destroyed before it: no tick can reach
        // an entity while the application object is being torn down.
        std::unique_ptr<TApplicationAdminServeurMD, FreeObjectDeleter> console(
            NewObject<TApplicationAdminServeurMD>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // a console that never gets there fails the test instead of hanging it
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(30000);
        QTimer pas;
        bool boitesEmpilees = false;
        // 0 waits for the connection and logs in, 1 waits for the tabs to follow the planning's
        // state, 2 runs the second login and ends the loop. The attentes counter below counts
        // failed checks of step 1 alone.
        int etape = 0;
        int attentes = 0;
        // Declared empty here because the step handler captures it by reference, and assigned
        // further down. The timer must not start before that assignment: calling an empty
        // std::function throws.
        std::function<void(TGestionServeurAdministreServeurMD*)> FermerParUnUtilisateurSansDroit;
        // Each tick tries the current step and returns when its condition is not met yet. The wait
        // is done by returning, not by looping, so that the event loop can carry on the connection
        // and the window's periodic work between ticks.
        QObject::connect(&pas, &QTimer::timeout, [&] {
            // the application's message boxes are the test's from the first step of the loop
            RefPtr<IPileGestionMessageSimple> pile;
            // The stack of handlers may not be registered yet on the first ticks, so the lookup is
            // repeated until it succeeds. The flag then keeps the same handler from being pushed
            // again every 50 ms.
            if (!boitesEmpilees && TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(pile) && pile) {
                pile->Empiler(boites.Get());
                boitesEmpilees = true;
            }
            const QList<TGestionServeurAdministreSignale*> serveurs = GetServiceGestionServeursAdministres()->GetServeurs();
            if (serveurs.isEmpty()) return;
            auto* e = dynamic_cast<TGestionServeurAdministreServeurMD*>(serveurs.first());
            r.EntiteMD = e != nullptr;
            // An entity of another type cannot become the expected one, so the loop ends at once
            // instead of waiting for the guard timer. Connecte stays false and the assertion on it
            // stops the test.
            if (!e) {
                pas.stop();
                TApplicationVelloriaVcl::Terminer();
                return;
            }
            // Checked before every step, not only the first: a lost connection makes the later
            // steps wait too, until the guard timer ends the loop.
            if (!e->EstConnecte()) return;
            if (etape == 1) {
                // the window's periodic work gives the tabs the activity of the planning's state:
                // in state 5 the connected users' page is inactive, the publication's active
                TVWControleCollectionAffichageAS* onglets = console->FormePrincipale() ? console->FormePrincipale()->Onglets() : nullptr;
                TGraphicTab* connectes = onglets ? onglets->TrouverOngletParId(QStringLiteral("UTILISATEURSCONNECTES")) : nullptr;
                TGraphicTab* publication = onglets ? onglets->TrouverOngletParId(QStringLiteral("PARAMETRESCONNEXION")) : nullptr;
                r.EtatPlanning = e->GetEtatPlanning();
                // The null checks come before the isEnabled calls because the window or its tabs
                // may not exist yet; that case counts as a failed check and is tried again.
                r.OngletsAttendus = r.EtatPlanning == EtatsPlanning::Pret && connectes && publication && !connectes->isEnabled() &&
                                    publication->isEnabled();
                // The counter grows only on a failed check. The first 99 failures return and the
                // 100th goes on with the flag still false, so at 50 ms a tick the wait is about 5
                // seconds, well inside the 30 second guard.
                if (!r.OngletsAttendus && ++attentes < 100) return;
                if (QWidget* fenetre = console->FormePrincipale()) {
                    auto* bandeau = fenetre->findChild<TFrameBandeauServeurDonneesMD*>();
                    QMenu* fichier = fenetre->findChild<QMenu*>(QStringLiteral("CmdFichier"));
                    // Finding the band is not enough: it must serve this entity, the widget named
                    // BandeauSimple must be gone, and both the menu and the main button must carry
                    // the actions of this band and this entity.
                    r.BandeauServeur = bandeau && bandeau->Entite() == e && !fenetre->findChild<QWidget*>(QStringLiteral("BandeauSimple")) &&
                                       fichier && fichier->actions().contains(bandeau->ActionFermerBase) &&
                                       bandeau->BtnAction->Action() == e->ActionMiseEnService;
                }
                // the server's state read (its data server's ident known)
                if (auto* publication = e->GetObjet<TGestionASPublicationServeurMD>()) {
                    // An exception must not leave a slot called by the Qt event loop. Its text is
                    // kept and printed with the expectation on PlanningSansLigne, which stays
                    // false.
                    try {
                        // The non-zero ident shows that the state has really been read. Without
                        // it, a zero number and an empty GUID could simply mean that nothing had
                        // arrived yet.
                        r.PlanningSansLigne = publication->InfosEtat.IdentServeurDonnees != 0 &&
                                              publication->GetNumeroServeurDonnees() == 0 && publication->GetGUIDPlanning().isEmpty();
                    } catch (const std::exception& E) {
                        r.ErreurPlanning = TexteException(E);
                    }
                }
                // Control falls into the next test, so the second login starts in this same tick.
                etape = 2;
            }
            if (etape == 2) {
                // Stopped before the login so that no further tick can enter the closing step a
                // second time.
                pas.stop();
                FermerParUnUtilisateurSansDroit(e);
                return;
            }
            r.Connecte = true;
            // the login of the running console fires the entity's login events
            r.Deverrouille = e->Deverrouiller();
            auto* gestion = dynamic_cast<TGestionBaseUtilisateurs*>(e->GetGestionBaseUtilisateurs());
            r.BaseChargee = gestion && gestion->GetBaseXi();
            // The users are counted only when the base is there; otherwise the count stays 0 and
            // the client's last error, taken next, explains the failure.
            if (r.BaseChargee) r.Utilisateurs = gestion->GetBaseXi()->XiUtilisateur()->NbArticles();
            if (TGestionASBaseUTI* client = GetGestionASBaseUTI(e)) r.Erreur = client->DerniereErreur;
            // With no current session, the identity stays empty and the ident 0, and both are
            // refused by the expectations.
            if (const RefPtr<ISessionUtilisateur> s = e->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante()) {
                r.IdentiteSession = s->GetQui()->GetIdentite(5);
                r.IdentSession = uint32_t(s->GetQui()->GetIdentUtilisateur());
            }
            // Asked while the first user's session is current. The closing step asks the same
            // question under the second user, so the two answers differ only by the session's
            // rights.
            r.ArretAdministrateur = e->PeutArreterServeur();
            r.Titre = e->GetTitre();
            etape = 1;
        });
        FermerParUnUtilisateurSansDroit = [&](TGestionServeurAdministreServeurMD* e) {
            auto* gestion = dynamic_cast<TGestionBaseUtilisateurs*>(e->GetGestionBaseUtilisateurs());
            // locked, then opened by a user without the right
            e->SetVerrouille(true);
            dialogues->Login = QStringLiteral("Paul.Martin");
            dialogues->MotDePasse = QStringLiteral("Printemps 2025");
            if (e->Deverrouiller()) {
                r.BaseRecharge = gestion && gestion->GetBaseXi();
                if (const RefPtr<ISessionUtilisateur> s = e->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante())
                    r.IdentiteSecondeSession = s->GetQui()->GetIdentite(5);
                r.ArretUtilisateur = e->PeutArreterServeur();
            }
            // Reached whether or not the login succeeded, so that Execute returns and the
            // expectations report the failure.
            TApplicationVelloriaVcl::Terminer();
        };
        pas.start(50);
        // Blocks until Terminer is called: by the closing step, by the branch for an unexpected
        // entity type, or by the guard timer.
        console->Execute();
    }
    // These settings were made through static calls and outlive the console, so they are replaced
    // here before the assertions, which may leave the test early. The temporary folder itself
    // disappears with dossier.
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    DefinirDossierSocketsLocaux(QString());

    EXPECT_TRUE(r.EntiteMD);
    // Fatal, since without a connection the remaining values are only defaults.
    ASSERT_TRUE(r.Connecte);
    EXPECT_TRUE(r.Deverrouille);
    // each login asked the server for its user base, its commands addressed to the console's copy
    const QStringList appels = LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal")))
                                   .filter(QStringLiteral("IServiceRecupBaseUtilisateurs.RecupererBaseUtilisateurs"));
    // One request for each of the two logins. The journal is what proves the second load:
    // BaseRecharge alone would also be true if the first base had merely been kept.
    EXPECT_EQ(appels.size(), 2) << appels.join(u'\n').toStdString();
    ASSERT_TRUE(r.BaseChargee) << r.Erreur.toStdString();
    EXPECT_TRUE(r.Erreur.isEmpty()) << r.Erreur.toStdString();
    EXPECT_EQ(r.Utilisateurs, 2);
    EXPECT_NE(r.IdentiteSession.indexOf(QStringLiteral("Dupont")), -1) << r.IdentiteSession.toStdString();
    EXPECT_NE(r.IdentSession, 0u);
    // The value -2 becomes 0xFFFFFFFE in the cast to uint32_t, so this refuses it as the line
    // above refuses 0.
    EXPECT_NE(r.IdentSession, 0xFFFFFFFEu);
    EXPECT_TRUE(r.ArretAdministrateur);
    // The leading space matters: "déconnecté" also ends with "connecté", but not with a space
    // before it.
    EXPECT_TRUE(r.Titre.endsWith(QStringLiteral(" connecté"))) << r.Titre.toStdString();
    EXPECT_TRUE(r.OngletsAttendus) << "état " << int(r.EtatPlanning);
    EXPECT_TRUE(r.BandeauServeur);
    // the server's own row is not in its base: no planning found, and no error at each refresh
    EXPECT_TRUE(r.PlanningSansLigne) << r.ErreurPlanning.toStdString();
    EXPECT_TRUE(boites->Boites.isEmpty()) << boites->Boites.join(u'\n').toStdString();
    EXPECT_TRUE(r.BaseRecharge);
    EXPECT_NE(r.IdentiteSecondeSession.indexOf(QStringLiteral("Martin")), -1) << r.IdentiteSecondeSession.toStdString();
    EXPECT_FALSE(r.ArretUtilisateur);
}
