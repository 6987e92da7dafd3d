// The data-server entity against the test data server in its own process: putting the planning
// into service and stopping it over the real channel, with the server's scripted refusals.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/TraitementDiffere.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "application/DeclarationClasses.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "database/base/DeclarationClassesBase.h"
#include "sessions/login/DeclarationsLogin.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/MiseEnServiceServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Stands in for the real message boxes: each request is noted as text and answered at once from a
// preset reply, so the tests run without a window and can check what the user would have read.
class TBoitesPlanning : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesPlanning, TObjetInterfacable)
public:
    TBoitesPlanning() : inherited(true) {}
    // The preset reply is given only to a confirmation. Another kind returns mrOk, so with Reponse
    // at mrNo an error box still counts as acknowledged and only the question is refused.
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t AGenre, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        // Title and text are joined by " | ". A box without a title therefore starts with " | ",
        // which is what the controller questions are compared with.
        Boites << (ATitre + QStringLiteral(" | ") + AMessage);
        return AGenre == GenreMessageConfirmation ? Reponse : mrOk;
    }
    // A box with a delay is noted twice, its text in Boites and its settings in BoitesADelai, so
    // the two lists have different indexes once both kinds of box have been shown. The delay is
    // not waited for.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool, uint8_t, uint8_t) override
    {
        Boites << (ATitre + QStringLiteral(" | ") + AMessage);
        // The last number is 1 only if both Yes and No are offered. A question with both buttons,
        // kind 1 and a delay of 10000 gives "10000 1 1".
        BoitesADelai << QStringLiteral("%1 %2 %3").arg(ADelai).arg(AGenre).arg(ABoutons.Contient(TMsgDlgBtn::mbYes) &&
                                                                            ABoutons.Contient(TMsgDlgBtn::mbNo));
        return ReponseADelai;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Boites;
    // "delay kind yes-and-no" of each box with a delay
    QStringList BoitesADelai;
    // Two separate replies: a test can refuse a delayed question while the plain confirmations are
    // still accepted.
    int32_t Reponse = mrYes;
    int32_t ReponseADelai = mrOk;
};

// Each test has its own folder, server process and entity. A test may call Demarrer several times,
// provided it releases E and then Serveur before the next call; the boxes and the page journal
// belong to the fixture and carry over until they are cleared.
class ServeurDonneesDeuxProcessus : public ::testing::Test
{
protected:
    // Members are built in the order of their declaration, not of this list. Boites must exist
    // before Pile, which receives it, and both dialogue objects before the two extensions that
    // receive their pointers.
    ServeurDonneesDeuxProcessus()
        : Dialogues(NewObject<TDialoguesLoginEssai>()), Boites(NewObject<TBoitesPlanning>()),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get())
    {
        // The server process receives this same folder as its first argument, so both ends of the
        // channel look for the socket in one place. It is set before a server or an entity exists.
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        InstallerAffichageErreursMiseEnService();
    }
    ~ServeurDonneesDeuxProcessus() override
    {
        // The entity goes first, while its server still answers; ending the server first would
        // make the entity see a lost connection during its own release.
        E.reset();
        // The condition is never true, so the wait runs to its limit of 50 and leaves pending
        // channel events time to be handled before the server ends.
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
        // This setting is not a member and would outlive the fixture, while the temporary folder
        // is deleted with it.
        DefinirDossierSocketsLocaux(QString());
    }

    // The server with the script's rules, the entity connected, unlocked and refreshed: state 5.
    void Demarrer(const QString& AScript, const QStringList& AOptions = {})
    {
        // The script is written again at each call, so a test that starts several servers can give
        // each one its own rules.
        const QString script = Dossier.filePath(QStringLiteral("script.txt"));
        QFile f(script);
        // The ASSERT macros leave with a plain return, so this function must keep returning void.
        // They end only this function, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AScript.toUtf8());
        // Closing writes out the buffered text; the process started next must find the whole
        // script on disk.
        f.close();
        // AOptions comes after the common arguments. The script path is passed even when the
        // script holds no rule.
        Serveur = std::make_unique<TProcessusEssai>(
            CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{Dossier.path(), Nom, QStringLiteral("login"), QStringLiteral("base=chargee"), QStringLiteral("script=") + script} +
                AOptions);
        ASSERT_TRUE(Serveur->Pret);
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), QString(),
            Verrou.Get(), Queue.Get(), Console.Get(), nullptr, Attente.Get()));
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        // Running one job may queue another, hence the loop. The limit of 20 passes keeps a job
        // that queues itself again from blocking the test.
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        // The page control is attached after the queue has been run, so the jobs of the connection
        // cannot add page requests to its journal.
        E->ControleAffichage = RefPtr<IControleAffichageEntite>(Controle.Get());
        // This uses up one login request of Dialogues, which a later test counts. The address and
        // publication reads below need the entity unlocked.
        ASSERT_TRUE(E->Deverrouiller());
        // as the console lock does once the login went through
        E->SetVerrouille(false);
        Actualiser();
        // The tests rely on this starting point: the planning is ready but not in service, so the
        // first Executer puts it into service.
        ASSERT_EQ(E->GetEtatPlanning(), EtatsPlanning::Pret);
    }
    // The planning state depends on both the link to the controller and the publication, so both
    // are read again before GetEtatPlanning is compared.
    void Actualiser()
    {
        E->GetObjet<TGestionASConnexionServeurLicences>()->Actualiser();
        E->GetObjet<TGestionASPublicationServeurMD>()->ActualiserEtat();
    }
    // The publication's calls the server received, with their contexts.
    QStringList Appels(const QString& AOperation)
    {
        QStringList r;
        // The journal is named after the server and read from disk at each call, so a list
        // obtained earlier does not grow. The space required after the operation keeps out longer
        // names that begin with the same letters.
        for (const QString& l : LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal"))))
            if (l.startsWith(QStringLiteral("IServiceASPublicationServeurMD.") + AOperation + u' ')) r << l;
        return r;
    }
    // The pages the entity asked its page control to show.
    QStringList Pages() const { return Controle->Journal.filter(QRegularExpression(QStringLiteral("^page "))); }
    // The same action starts or stops the planning according to the current state: called twice in
    // a row, it puts the planning into service, then asks for the stop. Update comes first because
    // it computes whether the action is enabled.
    void Executer()
    {
        E->ActionMiseEnService->Update();
        ASSERT_TRUE(E->ActionMiseEnService->isEnabled());
        E->ActionMiseEnService->Execute();
    }

    // Declared first, hence destroyed last: the folder is still there while the other members are
    // released.
    QTemporaryDir Dossier;
    // One name serves as the server's argument, the entity's pipe name and the base of the
    // journal's file name; the three must stay equal.
    const QString Nom = QStringLiteral("srv-planning");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouillageEssai> Verrou{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues;
    RefPtr<TBoitesPlanning> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    // The extensions are declared after the objects they were given, so they are destroyed before
    // them.
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    // Serveur is declared before E, so even without the explicit resets the entity would be
    // released before its server.
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
};

} // namespace

// Each refusal of putting into service follows its row: how many calls, what the second call
// dropped, which page ends shown, whether the planning went into service.
TEST_F(ServeurDonneesDeuxProcessus, PuttingIntoServiceFollowsTheServersRefusal)
{
    struct Cas
    {
        const char* nom;
        const char* regle;   // empty: accepted
        int appels;
        // Null when a single call is expected; otherwise the text that the second call's context
        // must contain.
        const char* secondContexte;
        const char* page;
        int boites;
        uint8_t etat;
    };
    // In a rule, the number after the operation is the call to refuse and * refuses all of them. A
    // misplaced base is tried again once without its check: refused at call 1 only, that gives 2
    // calls, 1 box and a planning in service; refused by *, 2 calls, 2 boxes and a planning still
    // ready, with no third call. The other refusals are not tried again.
    const Cas cas[] = {
        {"accepté", "", 1, nullptr, "PARAMETRESCONNEXION", 0, EtatsPlanning::EnService},
        {"emplacement refusé une fois",
         "erreur IServiceASPublicationServeurMD.MettreEnService 1 EErreurMiseEnServiceEmplacementBaseInaproprie "
         "message=\"Base mal placée\" titre=Planning",
         2, "{VerifierEmplacementBase=False, VerifierArchiveSauvegarde=True}", "PARAMETRESCONNEXION", 1, EtatsPlanning::EnService},
        {"sauvegardes refusées",
         "erreur IServiceASPublicationServeurMD.MettreEnService * EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule "
         "message=\"Sauvegardes en lecture seule\" titre=Planning",
         1, nullptr, "SAUVEGARDEETARCHIVAGE", 1, EtatsPlanning::Pret},
        {"exception inattendue",
         "erreur IServiceASPublicationServeurMD.MettreEnService * EExceptionSerialisable message=\"Panne du serveur\"", 1, nullptr,
         "PARAMETRESCONNEXION", 1, EtatsPlanning::Pret},
        {"emplacement refusé sans fin",
         "erreur IServiceASPublicationServeurMD.MettreEnService * EErreurMiseEnServiceEmplacementBaseInaproprie "
         "message=\"Base mal placée\" titre=Planning",
         2, "{VerifierEmplacementBase=False, VerifierArchiveSauvegarde=True}", "PARAMETRESCONNEXION", 2, EtatsPlanning::Pret},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Demarrer(QString::fromUtf8(c.regle) + u'\n');
        // Boxes and page requests left by the start or by the previous case would distort the
        // counts below.
        Boites->Boites.clear();
        Controle->Journal.clear();
        Executer();
        const QStringList appels = Appels(QStringLiteral("MettreEnService"));
        // An ASSERT, because the lines below index the list. The count starts from zero in each
        // case, as a new server begins a new journal.
        ASSERT_EQ(appels.size(), c.appels) << appels.join(u'\n').toStdString();
        EXPECT_TRUE(appels[0].contains(QStringLiteral("{VerifierEmplacementBase=True, VerifierArchiveSauvegarde=True}")))
            << appels[0].toStdString();
        if (c.secondContexte) {
            EXPECT_TRUE(appels[1].contains(QString::fromLatin1(c.secondContexte))) << appels[1].toStdString();
        }
        // The whole list is compared: exactly one page is shown per attempt, even when the
        // operation was sent twice.
        EXPECT_EQ(Pages(), QStringList{QStringLiteral("page ") + QString::fromLatin1(c.page)});
        EXPECT_EQ(Boites->Boites.size(), c.boites) << Boites->Boites.join(u'\n').toStdString();
        // the state was read again after the operation
        EXPECT_EQ(E->GetEtatPlanning(), c.etat);
        // Same order as in the destructor. Both must be gone before the next case starts a server
        // under the same name.
        E.reset();
        Serveur.reset();
    }
}

// Stopping with connected clients asks the question; No leaves the planning in service, Yes
// calls again without the clients' check, for the same reason.
TEST_F(ServeurDonneesDeuxProcessus, StoppingWithConnectedClientsAsksFirst)
{
    for (const int32_t reponse : {mrNo, mrYes}) {
        SCOPED_TRACE(reponse);
        // Only the first stop is refused. After Yes the second call is accepted, which is why one
        // box is expected for either answer.
        Demarrer(QStringLiteral("erreur IServiceASPublicationServeurMD.ArreterMiseEnService 1 EErreurArretMiseEnServiceClientsConnectes "
                                "serveur=Lycée clients=2\n"));
        // The rule concerns the stop alone, so this first run puts the planning into service
        // without a refusal.
        Executer();
        ASSERT_EQ(E->GetEtatPlanning(), EtatsPlanning::EnService);
        Boites->Reponse = reponse;
        // Cleared after the start, so that only the boxes of the stop are counted.
        Boites->Boites.clear();
        Controle->Journal.clear();
        Executer();
        const QStringList appels = Appels(QStringLiteral("ArreterMiseEnService"));
        // No gives one call, the refused one; Yes gives two.
        ASSERT_EQ(appels.size(), reponse == mrYes ? 2 : 1) << appels.join(u'\n').toStdString();
        EXPECT_TRUE(appels[0].contains(QStringLiteral("{Motif=MDA_ArretFonctionServeur, VerifierClients=True}")))
            << appels[0].toStdString();
        if (reponse == mrYes) {
            EXPECT_TRUE(appels[1].contains(QStringLiteral("{Motif=MDA_ArretFonctionServeur, VerifierClients=False}")))
                << appels[1].toStdString();
        }
        ASSERT_EQ(Boites->Boites.size(), 1);
        EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Arrêt du planning"))) << Boites->Boites[0].toStdString();
        // no page is chosen by a stop
        EXPECT_TRUE(Pages().isEmpty());
        const bool enService = reponse == mrNo;
        EXPECT_EQ(E->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat.Actif, enService);
        // The text is computed by Update, so it is compared only after this call. It names the
        // next possible action: "Arrêter" while the planning is in service.
        E->ActionMiseEnService->Update();
        EXPECT_EQ(E->ActionMiseEnService->text(),
                  enService ? QStringLiteral("Arrêter la mise en service") : QStringLiteral("Mettre en service ce planning"));
        E.reset();
        Serveur.reset();
    }
}

// A backup-error notice of the server selects the backups page from the main loop; without a
// page control the job ends without effect.
TEST_F(ServeurDonneesDeuxProcessus, ABackupErrorNoticeSelectsTheBackupsPage)
{
    Demarrer(QString());
    auto* publication = E->GetObjet<TGestionASPublicationServeurMD>();
    // Called directly, as a notice from the server would do. It only queues a job; the page is
    // chosen when the loop below runs it.
    publication->SurErreurArchiveSauvegardeSurMiseEnService();
    EXPECT_TRUE(Queue->ContientTraitements());
    while (Queue->ContientTraitements()) Queue->Traiter(true);
    EXPECT_EQ(Pages(), QStringList{QStringLiteral("page SAUVEGARDEETARCHIVAGE")});
    Controle->Journal.clear();
    // Only the entity lets go of the control; the fixture keeps its own reference, so the journal
    // can still be read afterwards.
    E->ControleAffichage = nullptr;
    publication->SurErreurArchiveSauvegardeSurMiseEnService();
    while (Queue->ContientTraitements()) Queue->Traiter(true);
    EXPECT_TRUE(Pages().isEmpty());
}

namespace {

// Counts by prefix with no space required after the name, so an operation whose name continues
// AOperation would be counted too. The journal is passed in, which lets the caller choose the
// moment it is read.
int32_t NombreAppels(const QStringList& AJournal, const QString& AOperation)
{
    int32_t n = 0;
    for (const QString& l : AJournal)
        if (l.startsWith(QStringLiteral("IServiceASConnexionServeurLicences.") + AOperation)) ++n;
    return n;
}

} // namespace

// The server's questions on its controller connection: the detail line of a changed address, the
// question asked from the queue with its 10 s delay, No doing nothing, Yes connecting again with
// the confirmation; nothing while the entity is locked.
TEST_F(ServeurDonneesDeuxProcessus, TheServersQuestionsOnItsControllerConnection)
{
    // The numbers 10 and 11 are the reads of GetInfosEtatConnexion at which the server sends each
    // notification: the tenth raises the question on changed addresses, the eleventh the one on
    // the listening address.
    Demarrer(QStringLiteral(
        "notification IServiceASConnexionServeurLicences.GetInfosEtatConnexion 10 "
        "INotificationCSConfirmationConnexionPosteDifferent.SurDemandeConfirmationPosteOuAdressesIP AChangementAdressesIP=True "
        "AListeAnciennesAdressesIP=\"10.0.0.1, 10.0.0.2\" AListeNouvellesAdressesIP=10.0.0.3\n"
        "notification IServiceASConnexionServeurLicences.GetInfosEtatConnexion 11 "
        "INotificationCSConfirmationConnexionPosteDifferent.SurDemandeConfirmationReInitialisationAdresseEcoute "
        "AAncienneAdresseIPEcoute=10.0.0.9 APlusieursAdressesIPEcoutePossibles=True\n"));
    const QString journal = Dossier.filePath(Nom + QStringLiteral(".journal"));
    // Demarrer has already made some of these reads, so the loop below counts them in the journal
    // and stops at nine. The first question() then makes the tenth.
    auto* connexion = E->GetObjet<TGestionASConnexionServeurLicences>();
    // the reads before the scripted ones
    while (NombreAppels(LireJournalEssai(journal), QStringLiteral("GetInfosEtatConnexion")) < 9) connexion->Actualiser();
    while (Queue->ContientTraitements()) Queue->Traiter(true);
    // One call makes one read, hence raises one scripted question. The number of boxes is noted
    // before the refresh, so the wait ends only on a new box. The queue is run inside the
    // condition because the job may arrive at any moment of the wait.
    const auto question = [&] {
        const qsizetype n = Boites->Boites.size();
        connexion->Actualiser();
        // the notification crosses the channel; its job asks from the queue
        EXPECT_TRUE(AttendreQue(Attente.Get(), [&] {
            Queue->Traiter(true);
            return Boites->Boites.size() > n;
        }, 3000));
    };

    Boites->ReponseADelai = mrNo;
    question();
    ASSERT_EQ(Boites->Boites.size(), 1) << qPrintable(Boites->Boites.join(u'\n'));
    EXPECT_EQ(Boites->Boites[0],
              QStringLiteral(" | Lors de son dernier lancement ce planning était associé à un autre poste.\r\nLe lancement depuis ce "
                             "poste aura pour effet de réinitialiser l'adresse IP du poste associé (ancienne valeur = \"10.0.0.1, "
                             "10.0.0.2\", nouvelle valeur = \"10.0.0.3\").\r\nConfirmez-vous le lancement ?"));
    // A delay of 10000 ms, kind 1, and both Yes and No offered.
    EXPECT_EQ(Boites->BoitesADelai, QStringList{QStringLiteral("10000 1 1")});
    EXPECT_EQ(NombreAppels(LireJournalEssai(journal), QStringLiteral("SeConnecter")), 0);
    EXPECT_EQ(Dialogues->Demandes, 1);   // the data server's own unlock only

    // Yes: the controller's account asked and the connection sent with the confirmation
    Boites->ReponseADelai = mrYes;
    // Set before the question, since answering Yes leads straight to the identification, which
    // takes its account from these fields.
    Dialogues->Login = QStringLiteral("admin.controleur");
    Dialogues->MotDePasse = QStringLiteral("Contrôleur 1!");
    question();
    // The boxes are not cleared between the two questions, so the second is at index 1.
    ASSERT_EQ(Boites->Boites.size(), 2);
    EXPECT_TRUE(Boites->Boites[1].startsWith(
        QStringLiteral(" | Impossible d'écouter sur l'adresse IP 10.0.0.9 (elle ne correspond pas à ce poste).\r\nConfirmez-vous le "
                       "lancement en réinitialisant cette adresse ?\r\nVous pourrez ensuite configurer")))
        << Boites->Boites[1].toStdString();
    const QStringList connexions = LireJournalEssai(journal).filter(QStringLiteral("IServiceASConnexionServeurLicences.SeConnecter"));
    ASSERT_EQ(connexions.size(), 1);
    // Only the confirmation that matches the question is sent. The earlier No on the changed
    // addresses leaves its own flag at False.
    EXPECT_TRUE(connexions[0].contains(QStringLiteral("ConfirmerChangementPosteOuAdressesIP=False")));
    EXPECT_TRUE(connexions[0].contains(QStringLiteral("ConfirmerReInitialisationAdresseIPEcoute=True"))) << connexions[0].toStdString();
    // the controller's account is not the entity's remembered login
    QString login, motDePasse;
    // Passes if nothing is remembered or if another login is. The call comes first in the
    // condition because it fills login.
    EXPECT_FALSE(E->RecupererIdentifiantsMemorises(login, motDePasse) && login == QStringLiteral("admin.controleur"));

    // locked: the server's question is not asked
    E->Verrouille = true;
    const qsizetype n = Boites->Boites.size();
    // The entity's method is called directly, so the lock alone can explain the absence of a box.
    // The passes below give a job, if one were queued, the chance to run.
    connexion->SurDemandeConfirmationPosteOuAdressesIP(true, QStringLiteral("A"), QStringLiteral("B"), false, QString(), QString());
    for (int i = 0; i < 5; ++i) Queue->Traiter(true);
    EXPECT_EQ(Boites->Boites.size(), n);
    E->Verrouille = false;
}

// Four stages on one server: the state computed from two flags, a command and its repeated
// refreshes, a connection asked while locked, then the same with the unlock refused. Each stage
// starts from the state the previous one left.
TEST_F(ServeurDonneesDeuxProcessus, TheControllerConnectionsStateItsCommandsAndTheUnlockBeforeConnecting)
{
    Demarrer(QString());
    auto* connexion = E->GetObjet<TGestionASConnexionServeurLicences>();
    struct Cas
    {
        bool recherche, connecte;
        uint8_t etat;
    };
    // A search in progress wins over the connected flag: both set give 1, like a search alone.
    // Connected alone gives 2, neither gives 0.
    for (const Cas& c : {Cas{true, false, 1}, Cas{false, true, 2}, Cas{true, true, 1}, Cas{false, false, 0}}) {
        TypeInfosEtatInformationsConnexion i;
        i.EnRecherche = c.recherche;
        i.Connecte = c.connecte;
        connexion->SetInfosEtat(i);
        EXPECT_EQ(connexion->GetEtatConnexion(), c.etat) << c.recherche << c.connecte;
    }
    // what the server reports, read at the refresh
    connexion->Actualiser();
    EXPECT_EQ(connexion->GetAdresseIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(connexion->GetPortTCP(), 21202);
    // The last case of the table left the state at 0, so 2 can only come from the refresh.
    EXPECT_EQ(connexion->GetEtatConnexion(), 2);

    // a command, then the entity refreshed every 400 ms for 4 s
    const QString journal = Dossier.filePath(Nom + QStringLiteral(".journal"));
    while (Queue->ContientTraitements()) Queue->Traiter(true);
    // Taken once the queue is empty, so that the difference below counts only the reads caused by
    // the command.
    const int32_t avant = NombreAppels(LireJournalEssai(journal), QStringLiteral("GetInfosEtatConnexion"));
    connexion->SetPortTCP(21300);
    EXPECT_TRUE(LireJournalEssai(journal).contains(QStringLiteral("IServiceASConnexionServeurLicences.SetPortTCP APortTCP=21300")));
    EXPECT_TRUE(Queue->ContientTraitements());
    QElapsedTimer t;
    t.start();
    // With a refresh every 400 ms, 1300 ms leave room for those at 400, 800 and 1200. Two are
    // required, which tolerates a slow machine. The queue runs the jobs and qWait lets the timers
    // and the channel advance.
    while (t.elapsed() < 1300) {
        Queue->Traiter(true);
        QTest::qWait(50);
    }
    EXPECT_GE(NombreAppels(LireJournalEssai(journal), QStringLiteral("GetInfosEtatConnexion")) - avant, 2);

    // disconnected and locked: the entity unlocks (its own login) before the account is sent
    TypeInfosEtatInformationsConnexion deconnecte;
    connexion->SetInfosEtat(deconnecte);
    E->SetVerrouille(true);
    qsizetype auDeverrouillage = -1;
    // Plays the console lock: on the unlock it notes the length of the journal, then opens the
    // entity. The login is changed only here, so the entity's own identification still uses the
    // first account and the next one the controller's.
    Verrou->Appliquer = [&](bool AVerrouille) {
        if (AVerrouille) return;
        auDeverrouillage = LireJournalEssai(journal).size();
        E->SetVerrouille(false);
        // the next identification is the controller's account
        Dialogues->Login = QStringLiteral("admin.controleur");
    };
    connexion->ConnecterOuDeconnecter();
    // The function refers to local variables of this test, while Verrou lives as long as the
    // fixture. Removing it also keeps it out of the refused unlock below.
    Verrou->Appliquer = nullptr;
    const QStringList lignes = LireJournalEssai(journal);
    // A regular expression given to lastIndexOf must match the whole line, hence the ".*" at its
    // end.
    const qsizetype seConnecter = lignes.lastIndexOf(QRegularExpression(QStringLiteral("^IServiceASConnexionServeurLicences\\.SeConnecter .*")));
    // Still -1 if the unlock did not take place. Without this check, a connection that was not
    // sent would also give -1 and the comparison below would pass.
    ASSERT_GE(auDeverrouillage, 0);
    // The length noted at the unlock is the index of the next line written: with 12 lines at that
    // moment, the connection must be at index 12 or later.
    EXPECT_GE(seConnecter, auDeverrouillage) << qPrintable(lignes.join(u'\n'));
    EXPECT_FALSE(E->Verrouille);
    QString login, motDePasse;
    EXPECT_FALSE(E->RecupererIdentifiantsMemorises(login, motDePasse) && login == QStringLiteral("admin.controleur"));

    // a refused unlock asks nothing and sends nothing
    E->SetVerrouille(true);
    Dialogues->AvecListe = true;
    const int32_t demandes = Dialogues->Demandes;
    const int32_t avantRefus = NombreAppels(LireJournalEssai(journal), QStringLiteral("SeConnecter"));
    connexion->ConnecterOuDeconnecter();
    EXPECT_EQ(NombreAppels(LireJournalEssai(journal), QStringLiteral("SeConnecter")), avantRefus);
    EXPECT_TRUE(E->Verrouille);
    // The refusal may cost one identification request, but no second one for the controller's
    // account.
    EXPECT_LE(Dialogues->Demandes, demandes + 1);
}

// The server's changes of its own record reach the console's copy of its base by the server's
// command flow, before the call that made them answers: the publication page reads the copy right
// after each call. A refused change leaves the copy as it was and the next one still arrives.
TEST_F(ServeurDonneesDeuxProcessus, TheServersCommandFlowReachesTheConsolesCopyBeforeTheCallAnswers)
{
    // what the console declares before a base's stream can be read
    DeclarerClassesLuesParNom();
    DeclarerClassesNetBaseTrans();
    DeclarerClassesLogin();
    DeclarerServicesBaseUtilisateurs();
    // The second change of the published name is refused, whichever test case makes it, so the
    // order of the cases below matters: the first is accepted and the second refused.
    Demarrer(QStringLiteral("erreur IServiceServeurDonnees.ModifierNomPublie 2 EExceptionSerialisable message=\"Nom refusé\"\n"),
             {QStringLiteral("baseutilisateurs"), QStringLiteral("publication")});
    auto* gestion = dynamic_cast<TGestionBaseUtilisateurs*>(E->GetGestionBaseUtilisateurs());
    ASSERT_TRUE(gestion && gestion->GetBaseXi()) << GetGestionASBaseUTI(E.get())->DerniereErreur.toStdString();
    // The same object is read through the whole test, so the changes must reach this copy in
    // place.
    TBaseXiUTI* copie = gestion->GetBaseXi();
    const uint32_t n = E->GetObjet<TGestionASPublicationServeurMD>()->GetNumeroServeurDonnees();
    ASSERT_NE(n, 0u);
    ASSERT_EQ(copie->XiServeurDonnees()->Valeurs(n).NomPublie, QStringLiteral("Lycée Victor Hugo"));
    // The service comes from the copy but its calls go to the server. A new value seen in the copy
    // therefore came back through the command flow.
    const RefPtr<IServiceServeurDonnees> service = copie->ServiceServeurDonnees();
    ASSERT_TRUE(service);
    struct Cas
    {
        const char* nom;
        std::function<void()> changer;
        std::function<QString(const TypeServeurDonnees&)> lire;
        QString attendu;
    };
    // Each case changes one value and reads it back. The refused name expects the value of the
    // case before it, which shows that the copy was left alone; the port that follows shows that
    // the flow still works.
    const Cas cas[] = {
        {"nom publié", [&] { service->ModifierNomPublie(n, QStringLiteral("Lycée Victor Hugo Nord")); },
         [](const TypeServeurDonnees& s) { return s.NomPublie; }, QStringLiteral("Lycée Victor Hugo Nord")},
        {"nom refusé", [&] { EXPECT_ANY_THROW(service->ModifierNomPublie(n, QStringLiteral("Refusé"))); },
         [](const TypeServeurDonnees& s) { return s.NomPublie; }, QStringLiteral("Lycée Victor Hugo Nord")},
        {"port d'écoute", [&] { service->ModifierPortTcpEcoute(n, 49310); },
         [](const TypeServeurDonnees& s) { return QString::number(s.ParametresPublication.PortTcpEcoute); }, QStringLiteral("49310")},
        {"adresses locales", [&] { service->ModifierAdressesIpLocales(n, {QStringLiteral("10.0.0.7"), QStringLiteral("192.168.1.20")}); },
         [](const TypeServeurDonnees& s) { return QStringList(s.ParametresPublication.AdressesIPLocale).join(u','); },
         QStringLiteral("10.0.0.7,192.168.1.20")},
        {"toutes les adresses", [&] { service->ModifierAdresseIpEcoute(n, QString()); },
         [](const TypeServeurDonnees& s) { return s.ParametresPublication.AdresseIPEcoute; }, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.changer();
        // read at once, as the page does: no event handled in between
        EXPECT_EQ(c.lire(copie->XiServeurDonnees()->Valeurs(n)).toStdString(), c.attendu.toStdString());
        // Checked after the refusal too: an exception from the server must not cost the
        // connection.
        ASSERT_TRUE(E->EstConnecte());
    }
    // one flow for each accepted change, none for the refused one
    const QStringList flux = LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal")))
                                 .filter(QStringLiteral("INotifieurCSCommandesModifications.SurNotificationCommandes"));
    // Five cases less the refused one.
    EXPECT_EQ(flux.size(), 4) << flux.join(u'\n').toStdString();
}

// The server's own link to the test controller, each in its own process: in service, the
// controller killed gives state 7 (the publication's pages inactive), started again 6; stopped
// and killed again, the server searches for it (state 3).
TEST_F(ServeurDonneesDeuxProcessus, ThePlanningStateFollowsTheServersLinkToTheRealController)
{
    // Both processes receive this path, the controller to publish its port and the server to find
    // it. The test reads it as well, to know the expected port.
    const QString lien = Dossier.filePath(QStringLiteral("lien"));
    // Numbers the base file, so a controller started again opens base2.xi and not the file that
    // the killed one was using.
    int demarrages = 0;
    auto controleur = [&] {
        ++demarrages;
        return std::make_unique<TProcessusEssai>(
            CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI_DATASERVERS),
            QStringList{Dossier.path(), QStringLiteral("controleur"), Dossier.filePath(QStringLiteral("base%1.xi").arg(demarrages)),
                        QStringLiteral("lien-serveurs=") + lien});
    };
    // One line for each link a server opened. The file outlives the controller's process, so the
    // links of successive controllers add up.
    auto liens = [&] { return LireJournalEssai(Dossier.filePath(QStringLiteral("controleur.liens"))).filter(QStringLiteral("lien ")); };
    // The entity is refreshed at each pass because its state changes only when it is read again.
    // The result is false if the state is not reached before the limit.
    auto etat = [&](uint8_t AEtat) {
        return AttendreQue(Attente.Get(), [&] {
            Actualiser();
            return E->GetEtatPlanning() == AEtat;
        }, 10000);
    };
    // Started before the server, which is ready only with its link to the controller; Demarrer
    // requires that state.
    std::unique_ptr<TProcessusEssai> c = controleur();
    ASSERT_TRUE(c->Pret);
    Demarrer(QString(), {QStringLiteral("lien-controleur=") + lien});
    EXPECT_EQ(liens(), QStringList{QStringLiteral("lien ") + Nom});
    Executer();
    ASSERT_TRUE(etat(EtatsPlanning::EnService));
    // the controller connection's page shows where the server's link goes: the controller's own port
    auto* connexion = E->GetObjet<TGestionASConnexionServeurLicences>();
    // Gives -1 if the file cannot be opened, a value that no port can equal. The file is read at
    // each call, since a new controller writes another port.
    auto portDuControleur = [&] {
        QFile f(lien);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().trimmed().toUInt()) : -1;
    };
    connexion->Actualiser();
    EXPECT_EQ(connexion->GetAdresseIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(int(connexion->GetPortTCP()), portDuControleur());
    // 21202 is what the test server reports when it has no real controller, so the port shown here
    // does come from the link.
    EXPECT_NE(connexion->GetPortTCP(), 21202);

    c->Tuer();
    EXPECT_TRUE(etat(EtatsPlanning::EnServiceSansControleur)) << int(E->GetEtatPlanning());
    // The new process is started before the old object is destroyed, which does no harm since the
    // old process has already been killed.
    c = controleur();
    ASSERT_TRUE(c->Pret);
    EXPECT_TRUE(etat(EtatsPlanning::EnService)) << int(E->GetEtatPlanning());
    // One link for each controller started; the server opened the second by itself.
    EXPECT_EQ(liens().size(), 2) << liens().join(u'\n').toStdString();
    // the controller started again listens elsewhere: the page follows the link there
    connexion->Actualiser();
    EXPECT_EQ(int(connexion->GetPortTCP()), portDuControleur());

    // Same loss of the controller as before, but with the planning out of service, so the state
    // becomes the search and not the one in service without a controller.
    E->GetObjet<TGestionASPublicationServeurMD>()->ArreterMiseEnService();
    c->Tuer();
    EXPECT_TRUE(etat(EtatsPlanning::RechercheControleur)) << int(E->GetEtatPlanning());
}
