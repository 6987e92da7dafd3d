// The update-settings, journal and e-mail pages of a data server against the test data server in
// its own process: what each page sends, what it keeps, and what it shows of the server's answers.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "mail/ecrans/ProtectionEnvoiCasParCas.h"
#include "testing/PageGalerie.h"
#include <QApplication>
#include <QTimer>
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/TraitementDiffere.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/FrameASConfigurationEnvoiEmailServeur.h"
#include "console/dataservers/FrameConfigMajAS.h"
#include "console/dataservers/FrameJournalDesEvenementsAS.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "mail/ResultatsEnvoiMail.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/FrameSaisieAdresseEMail.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include <QElapsedTimer>
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These tests open the pages of a data server on an entity connected to a real server process,
// through a socket in a temporary folder. Demarrer starts that process and connects the entity, so
// it has to run before a page is built or a service is asked for. What a page sent is read back
// from the log the server writes, and script lines given at the start choose the server's answers
// and errors. Message boxes are recorded and answered at once instead of being shown, and dialogs
// are replaced by functions that fill them in.
class TBoitesParametres : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesParametres, TObjetInterfacable)
public:
    TBoitesParametres() : inherited(true) {}
    // Records the text and the title and answers OK at once, so a page that reports something
    // never waits for a user.
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Boites << AMessage;
        Titres << ATitre;
        return mrOk;
    }
    // Only the text is kept here, not the title. Boites and Titres therefore match index for index
    // only as long as no box with a delay has been shown.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        Boites << AMessage;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Boites;
    QStringList Titres;
};

// The order of the members matters: the two extensions take the pointers of Dialogues and Pile,
// and Pile that of Boites, so each stands below what it uses. Dossier is declared first and so is
// removed last, after everything that has files or sockets in it.
class ParametresServeurDeuxProcessus : public ::testing::Test
{
protected:
    ParametresServeurDeuxProcessus()
        : Dialogues(NewObject<TDialoguesLoginEssai>()), Boites(NewObject<TBoitesParametres>()),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get())
    {
        // The socket folder is set before any server or channel exists, so that both sides look
        // for the pipe in this test's own folder.
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        // as the console's start-up: the servers' reports of their sendings
        DeclarerClassesResultatsEnvoiMail();
    }
    ~ParametresServeurDeuxProcessus() override
    {
        // The entity goes first, while the server is still there to see the connection close. The
        // condition of the wait is never true, so the wait lasts its full delay and leaves time
        // for what is still pending. Then the server stops, and only after that is the socket
        // folder put back to its default.
        E.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    // Starts the server and brings the entity to the state the pages expect: connected, first
    // deferred work done, and unlocked. AOptions are added after the fixed arguments, and AScript
    // is passed as a file. The method returns void because the ASSERT macros leave it with a bare
    // return.
    void Demarrer(const QStringList& AOptions, const QString& AScript = QString())
    {
        const QString script = Dossier.filePath(QStringLiteral("script.txt"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AScript.toUtf8());
        // Closed before the process starts, so that the server finds the whole script on disk and
        // not a part still in a buffer.
        f.close();
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                                    QStringList{Dossier.path(), Nom, QStringLiteral("login"), QStringLiteral("script=") + script} + AOptions);
        ASSERT_TRUE(Serveur->Pret);
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), QString(),
            Verrou.Get(), Queue.Get(), Console.Get(), nullptr, Attente.Get()));
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        // Runs the work that the connection queued. A treatment may queue another, so the loop
        // goes on until the queue is empty, but for at most 20 rounds, so that work which keeps
        // renewing itself cannot hang the test.
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        E->ControleAffichage = RefPtr<IControleAffichageEntite>(Controle.Get());
        ASSERT_TRUE(E->Deverrouiller());
        E->SetVerrouille(false);
    }
    // Asks the server for a journal directly, without a page between, so the text checked is
    // exactly what the server sent. It needs a connected entity.
    QString JournalDuServeur(int32_t AIndice)
    {
        const RefPtr<IServiceFournisseurJournalEvenements> service = E->GetService<IServiceFournisseurJournalEvenements>();
        return service->GetJournal(TTableauOuvert<QString>(QStringList{"HIST"}), AIndice);
    }
    // What xmllint says of a text it refuses; empty when it takes it.
    static QString Xmllint(const QString& ATexte)
    {
        QProcess xmllint;
        xmllint.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--noout"), QStringLiteral("-")});
        if (!xmllint.waitForStarted()) return QStringLiteral("xmllint ne démarre pas");
        xmllint.write(ATexte.toUtf8());
        // The "-" argument makes xmllint read its standard input, and it answers only at the end
        // of that input. Without closing the channel, it would wait until the time limit.
        xmllint.closeWriteChannel();
        if (!xmllint.waitForFinished(10000)) return QStringLiteral("xmllint ne répond pas");
        // Both are tested because a program that crashed has no meaningful exit code. The error
        // text becomes the result, so a failed comparison with the empty string prints the reason.
        if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
            return QStringLiteral("refusé : ") + QString::fromUtf8(xmllint.readAllStandardError());
        return {};
    }
    // Reads the server's log again at each call and keeps the lines with the prefix. The counts
    // add up from the start of the test, so a test either knows the total so far or takes the
    // count before its action. A prefix that ends after the interface's name returns all the calls
    // to that interface.
    QStringList Appels(const QString& APrefixe)
    {
        QStringList r;
        for (const QString& l : LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal"))))
            if (l.startsWith(APrefixe)) r << l;
        return r;
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-parametres");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouillageEssai> Verrou{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues;
    RefPtr<TBoitesParametres> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
};

// Settings with the fixed hour always on; AAutomatique decides whether the automatic update is on
// as well. The hour is in minutes since midnight: 180 is 03:00 and 300 is 05:00.
TypeParamClientSvcMaj ParamMaj(bool AAutomatique, int32_t AHeure, bool ADemarrage)
{
    TypeParamClientSvcMaj p;
    p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajHeureFixe);
    if (AAutomatique) p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
    p.HeureMaj = AHeure;
    p.MajDemarrage = ADemarrage;
    return p;
}

} // namespace

// The page keeps a copy of the settings: reading uses the copy, changing updates it and sends it,
// and only a refresh asks the server again. The counts of GetInformations and SetParam in the
// server's log tell these three apart.
TEST_F(ParametresServeurDeuxProcessus, TheUpdatePageForwardsToTheServerAndKeepsWhatItSent)
{
    Demarrer({});
    TFrameConfigMajAS page(nullptr, E.get());
    // the server's values at creation
    EXPECT_TRUE(page.EstPretAServir());
    EXPECT_EQ(page.GetParametres().HeureMaj, 180);
    EXPECT_EQ(Appels("IServiceASConfigMaj.GetInformations").size(), 1);
    // the frame shows the fixed hour, checked
    EXPECT_TRUE(page.cbMajHeureFixe->Checked());

    // a change from the frame reaches the server, and is what the page answers without asking again
    page.cbMajHeureFixe->SetChecked(false);
    ASSERT_EQ(Appels("IServiceASConfigMaj.SetParam").size(), 1);
    // Unticking the fixed-hour box removes the automatic option.
    EXPECT_FALSE(page.GetParametres().OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique));
    EXPECT_EQ(Appels("IServiceASConfigMaj.GetInformations").size(), 1);
    page.SetParametres(ParamMaj(true, 300, true));
    EXPECT_EQ(page.GetParametres().HeureMaj, 300);
    const QStringList envois = Appels("IServiceASConfigMaj.SetParam");
    ASSERT_EQ(envois.size(), 2);
    EXPECT_TRUE(envois[1].contains("HeureMaj=300")) << envois[1].toStdString();
    EXPECT_TRUE(envois[1].contains("MajDemarrage=True")) << envois[1].toStdString();

    // a refresh gives the server's value (the test server kept the last one sent)
    page.Param = ParamMaj(false, 5, false);
    page.Actualiser();
    // The copy was overwritten with hour 5 without being sent, so 300 can only come from the
    // server. The second GetInformations in the log confirms it.
    EXPECT_EQ(page.GetParametres().HeureMaj, 300);
    EXPECT_EQ(Appels("IServiceASConfigMaj.GetInformations").size(), 2);

    // method 23 asks nothing of the server; the wait and the search do
    page.Connecter();
    EXPECT_TRUE(Appels("IServiceASConfigMaj.Demarrer").isEmpty());
    page.AttendrePretAServir();
    EXPECT_EQ(Appels("IServiceASConfigMaj.AttendreConnexionServiceMaj").size(), 2);   // one at creation
    page.ChercherDerniereVersion(true);
    EXPECT_EQ(Appels("IServiceASConfigMaj.ChercherDerniereVersionEx").size(), 1)
        << Appels("IServiceASConfigMaj.").join(u'\n').toStdString();
    // the methods without a remote counterpart answer nothing
    EXPECT_FALSE(page.EstLancePourMaj());
    EXPECT_FALSE(page.GetMajProgrammeeAutorisee());
    EXPECT_TRUE(page.LaVersionEstInstallee({}).isEmpty());
}

// Each control of the page, changed as a user changes it, sends the settings with that field changed
// and the others as the server had them.
TEST_F(ParametresServeurDeuxProcessus, EachFieldChangedOnTheUpdatePageReachesTheServer)
{
    Demarrer({});
    // One case is the settings the server starts with, one action on the page, and the four values
    // the resulting call must carry. The fields that the action does not touch are expected as
    // they were in Depart.
    struct TCas
    {
        const char* Nom;
        TypeParamClientSvcMaj Depart;
        std::function<void(TFrameConfigMajAS&)> Changer;
        bool Automatique;
        bool HeureFixe;
        int32_t Heure;
        bool Demarrage;
    };
    const TCas cas[] = {
        {"fixed hour unticked", ParamMaj(true, 180, false), [](TFrameConfigMajAS& P) { P.cbMajHeureFixe->SetChecked(false); }, false,
         true, 180, false},
        {"fixed hour ticked", ParamMaj(false, 180, true), [](TFrameConfigMajAS& P) { P.cbMajHeureFixe->SetChecked(true); }, true, true,
         180, true},
        {"hour typed",
         ParamMaj(true, 180, false),
         [](TFrameConfigMajAS& P) {
             // Replaces the prompt for the hour. A TDateTime counts in days, so 270 / 1440.0 is
             // 04:30, and the page must turn it back into 270 minutes.
             P.SetSaisieHeure([](QWidget*, TDateTime& AHeure) {
                 AHeure = 270 / 1440.0;
                 return true;
             });
             P.edHeureMajClick(P.edHeureMaj);
         },
         true, true, 270, false},
        // the box shows at a fixed hour only with the newest version asked for
        {"at each start",
         [] {
             TypeParamClientSvcMaj p = ParamMaj(true, 180, false);
             p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmDerniereVersion);
             return p;
         }(),
         [](TFrameConfigMajAS& P) {
             EXPECT_FALSE(P.cbMajDemarrage->isHidden());
             P.cbMajDemarrage->SetChecked(true);
         },
         true, true, 180, true},
        {"as soon as possible, ticked",
         [] {
             TypeParamClientSvcMaj p;
             p.HeureMaj = 60;
             return p;
         }(),
         [](TFrameConfigMajAS& P) { P.cbMajDesQuePossible->SetChecked(true); }, true, false, 60, false},
    };
    for (const TCas& c : cas) {
        {
            // the server's settings to start from, sent by a page of its own
            TFrameConfigMajAS preparation(nullptr, E.get());
            // This sends the starting settings, and the page under test is built only afterwards
            // because it reads the server when it is created.
            preparation.SetParametres(c.Depart);
        }
        TFrameConfigMajAS page(nullptr, E.get());
        // Counted after the preparation and the creation of the page, so the difference is due to
        // the user's action alone.
        const int avant = Appels("IServiceASConfigMaj.SetParam").size();
        c.Changer(page);
        const QStringList envois = Appels("IServiceASConfigMaj.SetParam");
        // Exactly one more call: a control that sent the settings twice, or not at all, would fail
        // here before its content is looked at.
        ASSERT_EQ(envois.size(), avant + 1) << c.Nom;
        const QString& envoi = envois.last();
        EXPECT_EQ(envoi.contains(QStringLiteral("osmMajAutomatique")), c.Automatique) << c.Nom << ": " << envoi.toStdString();
        EXPECT_EQ(envoi.contains(QStringLiteral("osmMajHeureFixe")), c.HeureFixe) << c.Nom << ": " << envoi.toStdString();
        EXPECT_TRUE(envoi.contains(QStringLiteral("HeureMaj=%1").arg(c.Heure))) << c.Nom << ": " << envoi.toStdString();
        EXPECT_TRUE(envoi.contains(c.Demarrage ? QStringLiteral("MajDemarrage=True") : QStringLiteral("MajDemarrage=False")))
            << c.Nom << ": " << envoi.toStdString();
        // what the page answers is what it sent, without asking the server again
        EXPECT_EQ(page.GetParametres().HeureMaj, c.Heure) << c.Nom;
        EXPECT_EQ(page.GetParametres().OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique), c.Automatique) << c.Nom;
    }
}

// The server is started with a list of services that leaves out the update service. Building the
// page must survive that and merely report that it is not ready, whereas a refresh asked for
// explicitly has to throw.
TEST_F(ParametresServeurDeuxProcessus, AServerWithoutTheUpdateServiceFailsTheRefresh)
{
    Demarrer({QStringLiteral("services=IServiceAdministrationApplicatifServeur")});
    TFrameConfigMajAS page(nullptr, E.get());
    EXPECT_FALSE(page.EstPretAServir());
    try {
        page.Actualiser();
        // Reached only if the refresh returned normally. ADD_FAILURE records the failure without
        // throwing, so the handler below does not run for it.
        ADD_FAILURE() << "pas d'erreur";
    } catch (const std::exception& e) {
        EXPECT_TRUE(TexteException(e).startsWith(QStringLiteral("Service non recensé"))) << TexteException(e).toStdString();
        // The message must also name the interface by its identifier, which tells a maintainer
        // which service was refused.
        EXPECT_TRUE(TexteException(e).contains(GuidDInterface<IServiceASConfigMaj>().ToString()));
    }
}

// The server reads journals made by a generator with 300, 150 and 100 events. The first page shows
// 450, that is 300 + 150, so one page gathers several journals, and the next page shows the
// remaining 100.
TEST_F(ParametresServeurDeuxProcessus, TheJournalPageReadsTheServersPagesAndTheReportBox)
{
    const QString journaux = Dossier.filePath(QStringLiteral("journaux"));
    QProcess generateur;
    generateur.start(QStringLiteral("python3"), {QStringLiteral(GENERATEUR_JOURNAUX), journaux, "300", "150", "100"});
    ASSERT_TRUE(generateur.waitForFinished(30000));
    ASSERT_EQ(generateur.exitCode(), 0);
    // The first script line makes the report setting read as 1, so the box opens ticked. The
    // second makes only the second SetConfigRapportErreur fail, so the first click below succeeds
    // and the next one reports an error.
    Demarrer({QStringLiteral("journaux=") + journaux},
             QStringLiteral("valeur IServiceAdministrationApplicatifServeur.GetConfigRapportErreur 1\n"
                            "erreur IServiceAdministrationApplicatifServeur.SetConfigRapportErreur 2 EExceptionSerialisable "
                            "message=panne\n"));
    TInstanciateurJournalDesEvenements instanciateur(E.get(), nullptr, Attente.Get(), TFrameJournalDesEvenementsAS::MasqueInterlocuteurServeur);
    // The keys held down are read through this function. Answering with none keeps the result
    // independent of the real keyboard.
    instanciateur.LireTouches = [] { return Qt::NoModifier; };
    std::unique_ptr<QWidget> widget(instanciateur.CreerFrame(nullptr));
    auto* page = dynamic_cast<TFrameJournalDesEvenementsAS*>(widget.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageCourante().Nombre(), 450);
    EXPECT_TRUE(page->BtnSuivant->isEnabled());
    EXPECT_TRUE(Appels("IServiceFournisseurJournalEvenements.GetJournal")
                    .contains("IServiceFournisseurJournalEvenements.GetJournal ACategories=[\"HIST\"] AIndiceJournal=0"))
        << Appels("IServiceFournisseurJournalEvenements.GetJournal").join('\n').toStdString();
    page->BtnSuivantClick();
    EXPECT_EQ(page->PageCourante().Nombre(), 100);
    // the box shows the server's setting; its click sends the new one; a failure says so
    EXPECT_TRUE(page->CBRapportErreur->Checked());
    // The state is changed first and the click handler called by hand after it, as the handler
    // sends the state it finds.
    TVWCustomRadioCheck::SetCheckedSansClick(page->CBRapportErreur, !page->CBRapportErreur->Checked());
    page->CBRapportErreurClick();
    EXPECT_EQ(Appels("IServiceAdministrationApplicatifServeur.SetConfigRapportErreur ActiveAuto=0").size(), 1);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    TVWCustomRadioCheck::SetCheckedSansClick(page->CBRapportErreur, !page->CBRapportErreur->Checked());
    page->CBRapportErreurClick();
    EXPECT_EQ(Boites->Boites, QStringList{"Connexion interrompue"});

    // every journal the server gives is well-formed XML for xmllint
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Xmllint(JournalDuServeur(i)), QString()) << i;
}

// The journals of the server's other modes, for xmllint too: its own three events, and the empty
// journals of a server that always says another follows.
TEST_F(ParametresServeurDeuxProcessus, EveryJournalTheServerGivesIsWellFormed)
{
    // The first round is a server with its own events, the second one that never says its journal
    // is finished. Both must give readable XML, for a page parses whichever it gets.
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("journalsansfin")}}) {
        // On the second round the entity is closed before its server, and both before the next
        // start, which uses the same pipe name. On the first round the two pointers are null and
        // this does nothing.
        E.reset();
        Serveur.reset();
        Demarrer(options);
        for (int i = 0; i < 3; ++i) {
            const QString texte = JournalDuServeur(i);
            EXPECT_TRUE(texte.startsWith(QStringLiteral("<ROOT>"))) << options.join(' ').toStdString() << i;
            EXPECT_EQ(Xmllint(texte), QString()) << options.join(' ').toStdString() << i;
        }
    }
}

// The journal page's columns as the user left them: a width changed on one page is the next page's,
// through the entity's display settings (the parameter file's element when there is a file).
TEST_F(ParametresServeurDeuxProcessus, TheJournalPageKeepsItsColumnLayoutForTheUser)
{
    Demarrer({});
    TInstanciateurJournalDesEvenements instanciateur(E.get(), nullptr, Attente.Get(), TFrameJournalDesEvenementsAS::MasqueInterlocuteurServeur);
    instanciateur.LireTouches = [] { return Qt::NoModifier; };
    {
        std::unique_ptr<QWidget> widget(instanciateur.CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameJournalDesEvenementsAS*>(widget.get());
        ASSERT_TRUE(page);
        // The width must differ from 211 beforehand; otherwise finding 211 on the second page
        // would not prove that anything was kept.
        EXPECT_NE(page->ListeEvenements->GetLargeurColonne(QStringLiteral("Date")), 211);
        page->ListeEvenements->SetLargeurColonne(QStringLiteral("Date"), 211);
    }
    // The first page was destroyed at the end of the block above, so the width cannot come from a
    // widget still alive, only from what the entity kept.
    std::unique_ptr<QWidget> widget(instanciateur.CreerFrame(nullptr));
    auto* page = dynamic_cast<TFrameJournalDesEvenementsAS*>(widget.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ListeEvenements->GetLargeurColonne(QStringLiteral("Date")), 211);
}

// The number of journals one page may read is limited, because the server's word that more follows
// cannot end the loop here. The page must stop by itself, say that it was interrupted, and still
// count as page 1.
TEST_F(ParametresServeurDeuxProcessus, AServerThatAlwaysSaysMoreStopsTheJournalAtTheCap)
{
    Demarrer({QStringLiteral("journalsansfin")});
    TFrameJournalDesEvenementsAS page(nullptr, E.get(), nullptr, Attente.Get(), TFrameJournalDesEvenementsAS::MasqueInterlocuteurServeur,
                                      {QStringLiteral("HIST")});
    EXPECT_TRUE(page.PageCourante().Interrompue());
    EXPECT_LE(Appels("IServiceFournisseurJournalEvenements.GetJournal").size(), LimitesJournalEvenements::NbJournauxMaxParPage);
    EXPECT_EQ(page.LabelIndex->text(), "1");
}

// Reads the sender's name that the script gave to the server, then opens a second page with Shift
// and Control held, which reveals the earlier accounts.
TEST_F(ParametresServeurDeuxProcessus, TheEmailPageReadsTheServerAndAppliesOnlyInService)
{
    Demarrer({}, QStringLiteral("valeur IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur NomExpediteurServeur=LycéeHugo\n"));
    TFrameASConfigurationEnvoiEmailServeur page(nullptr, nullptr, Attente.Get(), E.get(), false, [] { return Qt::NoModifier; });
    EXPECT_EQ(page.InfosAffichees().NomExpediteurServeur, "LycéeHugo");
    EXPECT_FALSE(page.AfficherComptesPrecedents);
    EXPECT_EQ(TFrameASConfigurationEnvoiEmailServeur::Options(E.get(), false), 3u);
    // the planning is not in service here
    EXPECT_FALSE(page.EstServeurEnService());
    TFrameASConfigurationEnvoiEmailServeur avance(nullptr, nullptr, Attente.Get(), E.get(), false,
                                                  [] { return Qt::ShiftModifier | Qt::ControlModifier; });
    EXPECT_TRUE(avance.AfficherComptesPrecedents);
    // Two pages have read the server by now, so the count is taken here and the refresh must add
    // exactly one.
    const int lus = Appels("IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur").size();
    page.Actualiser();
    EXPECT_EQ(Appels("IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur").size(), lus + 1);
}

// The test mail goes out from the test data server with the SMTP settings the page sent it, and the
// server's call back ends the wait; with the SMTP server gone the server's error ends it, long before
// the three minutes of a server that never calls back.
TEST_F(ParametresServeurDeuxProcessus, TheServerSendsTheTestMailWithTheSettingsSentAndCallsBack)
{
    Demarrer({});
    auto smtp = std::make_unique<TServeurSmtpEssai>();
    smtp->Demarrer();
    // The port is kept in a variable of its own because the dialog function below copies it.
    const uint16_t port = smtp->Port;
    TFrameASConfigurationEnvoiEmailServeur page(nullptr, nullptr, Attente.Get(), E.get(), false, [] { return Qt::NoModifier; });
    page.LireTouches = [] { return Qt::KeyboardModifiers(); };
    // Stands in for showing the dialog: it fills in the local SMTP server without encryption and
    // presses the validation button, so the dialog's own checks still run before its result is
    // returned.
    page.ExecuterFicheSmtp = [port](TFicheConfigurationSmtp& AFiche) {
        AFiche.Frame()->EditSmtp->setText(QStringLiteral("127.0.0.1"));
        AFiche.Frame()->EditPortSmtp->SetValue(port);
        AFiche.Frame()->cbChiffrement->SetChecked(false);
        AFiche.btnValiderClick();
        return AFiche.result();
    };
    page.BTParametresSMTPClick();
    ASSERT_EQ(Appels("IServiceConfigurationSMTPServeur.SetConfiguration").size(), 1);
    page.EditNomExpediteur->setText(QStringLiteral("Lycée Victor Hugo"));
    // Setting the text from code moves no focus, so the handler that sends the name when the field
    // is left is called by hand.
    page.EditNomExpediteurExit();
    ASSERT_EQ(Appels("IServiceConfigurationSMTPServeur.SetNomExpediteurEnvoiMailServeur").size(), 1);
    page.ExecuterSaisieAdresse = [](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ASaisie.edtSaisieAdresse()->setText(QStringLiteral("proviseur@lycee-hugo.fr"));
        return int(mrOk);
    };
    // Returns only when the test mail is settled, so the box, the SMTP commands and the call back
    // can be checked straight after.
    page.btnTesterEnvoiClick();
    ASSERT_EQ(Boites->Titres.size(), 1) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Boites->Titres[0].toStdString(), "La connexion avec le serveur SMTP a pu être établie à partir de ce poste.")
        << Boites->Boites[0].toStdString();
    std::vector<std::string> envoi;
    // A rfind that may only match at position 0 is a test of the beginning. Keeping just these two
    // commands leaves out the rest of the dialogue with the SMTP server. The address typed in the
    // prompt is expected as both sender and recipient.
    for (const std::string& c : smtp->Commandes())
        if (c.rfind("MAIL FROM:", 0) == 0 || c.rfind("RCPT TO:", 0) == 0) envoi.push_back(c);
    EXPECT_EQ(envoi, (std::vector<std::string>{"MAIL FROM: <proviseur@lycee-hugo.fr>", "RCPT TO: <proviseur@lycee-hugo.fr>"}));
    EXPECT_EQ(Appels("ICallbackEMail.SurFinEnvoi").size(), 1);

    // the SMTP server stopped: the server's error, at once
    smtp.reset();
    QElapsedTimer chrono;
    chrono.start();
    page.btnTesterEnvoiClick();
    // One minute is far above what a refused local connection needs and well below the three
    // minutes of the page's own limit, so passing it shows that an answer ended the wait.
    EXPECT_LT(chrono.elapsed(), 60000);
    ASSERT_EQ(Boites->Titres.size(), 2) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Boites->Titres[1].toStdString(), "La connexion avec le serveur SMTP a échoué");
    EXPECT_FALSE(Boites->Boites[1].trimmed().isEmpty()) << "the server's reason is shown";
    const QStringList rappels = Appels("ICallbackEMail.SurFinEnvoi");
    // The log still holds the call back of the first mail, so the failure is the second entry.
    ASSERT_EQ(rappels.size(), 2);
    EXPECT_TRUE(rappels[1].contains(QStringLiteral("erreur"))) << rappels[1].toStdString();
}

// The test mail through a sink the peer check started (Python's aiosmtpd): the port and what the
// server's call back must say come from it; run alone, the case has nothing to send to.
TEST_F(ParametresServeurDeuxProcessus, TheTestMailGoesToTheSinkThePeerCheckStarted)
{
    // The port decides whether the test runs at all, and the two variables read below give the
    // expected outcome and the address to use.
    const QByteArray port = qgetenv("VW_PUITS_SMTP_PORT");
    if (port.isEmpty()) GTEST_SKIP() << "started by peer.envoi_test_serveur, which gives its SMTP sink";
    const bool succes = qgetenv("VW_PUITS_SMTP_ATTENDU") == "succes";
    const QString adresse = QString::fromUtf8(qgetenv("VW_PUITS_SMTP_ADRESSE"));
    Demarrer({});
    TFrameASConfigurationEnvoiEmailServeur page(nullptr, nullptr, Attente.Get(), E.get(), false, [] { return Qt::NoModifier; });
    page.LireTouches = [] { return Qt::KeyboardModifiers(); };
    page.ExecuterFicheSmtp = [&](TFicheConfigurationSmtp& AFiche) {
        AFiche.Frame()->EditSmtp->setText(QStringLiteral("127.0.0.1"));
        AFiche.Frame()->EditPortSmtp->SetValue(port.toInt());
        AFiche.Frame()->cbChiffrement->SetChecked(false);
        AFiche.btnValiderClick();
        return AFiche.result();
    };
    page.BTParametresSMTPClick();
    page.EditNomExpediteur->setText(QStringLiteral("Lycée Victor Hugo"));
    page.EditNomExpediteurExit();
    // The sender's address is set on the page here too, and the check after it makes sure the
    // server received it before any mail leaves.
    page.EditAdresseExpediteurSMTP->setText(adresse);
    page.EditAdresseExpediteurSMTPExit();
    ASSERT_TRUE(Appels("IServiceConfigurationSMTPServeur.SetAdresseExpediteurSmtp").join(u' ').contains(adresse))
        << Appels("IServiceConfigurationSMTPServeur.Set").join(u'\n').toStdString();
    page.ExecuterSaisieAdresse = [&](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ASaisie.edtSaisieAdresse()->setText(adresse);
        return int(mrOk);
    };
    QElapsedTimer chrono;
    chrono.start();
    page.btnTesterEnvoiClick();
    // the server's call back ends the wait, long before its three minutes
    EXPECT_LT(chrono.elapsed(), 60000);
    // Exactly one box, whichever outcome is expected; its title tells success from failure, and
    // the call back in the server's log must agree with it.
    ASSERT_EQ(Boites->Titres.size(), 1) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Boites->Titres[0].toStdString(), succes ? "La connexion avec le serveur SMTP a pu être établie à partir de ce poste."
                                                      : "La connexion avec le serveur SMTP a échoué")
        << Boites->Boites[0].toStdString();
    const QStringList rappels = Appels("ICallbackEMail.SurFinEnvoi");
    ASSERT_EQ(rappels.size(), 1);
    EXPECT_TRUE(rappels[0].contains(succes ? QStringLiteral("succes") : QStringLiteral("erreur"))) << rappels[0].toStdString();
}

// The gallery page of the e-mail and update pages as a data server fills them, and of the question
// asked before mail leaves for addresses outside the internal domains, light and dark.
TEST_F(ParametresServeurDeuxProcessus, WritesTheGalleryPageOfTheEmailAndUpdatePages)
{
    Demarrer({QStringLiteral("emailhebergement")});
    const RefPtr<IServiceConfigurationSMTPServeur> service = E->GetService<IServiceConfigurationSMTPServeur>();
    ASSERT_TRUE(service);
    // The sender's domain, messagerie.exemple, is not in the list of allowed domains, which holds
    // only ac-exemple.fr. This gives the second picture its situation of an address outside the
    // domains.
    service->SetNomExpediteurEnvoiMailServeur(QStringLiteral("Lycée Victor Hugo"));
    service->SetAdresseExpediteurSmtpEnvoiMailServeur(QStringLiteral("secretariat@messagerie.exemple"));
    service->SetListeDomainesAutorises(QStringLiteral("ac-exemple.fr"));
    // the skinned boxes of the program, for the question
    const RefPtr<IGestionMessageSimple> boites(NewObject<TGestionMessageSimpleSkin>(true));
    // The question is a function shared by the whole program, and this one refers to the local
    // boites. It has to be taken away before the test ends, which the last line does.
    TProtectionEnvoiCasParCas::Question() = [&](const QString& ATexte, const QString& ATitre) {
        return boites->AfficherMessage(true, ATexte, ATitre, 5, TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, nullptr, true,
                                       true, 0, 0);
    };
    EcrirePageGalerie(
        QStringLiteral("galerie_pages_parametres_serveur"), {1280, 860},
        [&](TCanvas& C) {
            const auto emails = [&](bool AHebergement, int32_t AX, const QString& ATitre) {
                // Set before the page is built, since the page reads the server's settings when it
                // is created.
                service->SetEnvoiServeurParApi(AHebergement);
                // The host owns the page and deletes it when this function ends, so the page is
                // drawn before that and nothing has to be freed by hand.
                QWidget hote;
                auto* f = new TFrameASConfigurationEnvoiEmailServeur(&hote, nullptr, Attente.Get(), E.get(), false,
                                                                     [] { return Qt::NoModifier; });
                f->resize(630, 380);
                TitreGalerie(C, AX, 8, ATitre);
                PoserFiche(C, *f, AX, 28, true);
            };
            emails(true, 8, QStringLiteral("Paramètres d'envoi des e-mails : service de l'hébergement"));
            emails(false, 646, QStringLiteral("Propre serveur SMTP, adresse hors des domaines autorisés"));
            QWidget hoteMaj;
            auto* maj = new TFrameConfigMajAS(&hoteMaj, E.get());
            maj->resize(630, 200);
            TitreGalerie(C, 8, 420, QStringLiteral("Mise à jour automatique du serveur"));
            PoserFiche(C, *maj, 8, 440, true);
            // Queued before the question is asked, because Confirmer does not return until its box
            // is answered. The timer fires inside the box's own event loop, where the box can be
            // found, drawn and cancelled.
            QTimer::singleShot(0, qApp, [&C] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(w); d && d->isVisible()) {
                        // Gives the box time to be laid out and painted before it is drawn on the
                        // gallery page.
                        QTest::qWait(50);
                        // the caption the window bar shows, which the drawn box leaves out
                        TitreGalerie(C, 8, 660, QStringLiteral("Envoi hors des domaines internes : « %1 »").arg(d->windowTitle()));
                        PoserFiche(C, *d, 8, 680);
                        // Cancel ends the wait in Confirmer and makes it answer false. The return
                        // that follows leaves the loop at once, as the list of windows was taken
                        // before the box closed.
                        d->Bouton(TVWBDBouton::VWBCancel)->click();
                        return;
                    }
            });
            TProtectionEnvoiCasParCas protection(ConfigProtectionEnvoiConsole());
            // One address is outside the internal domains and the other, at ac-exemple.fr, is
            // inside. A single outside address is enough for the question to be asked.
            EXPECT_FALSE(protection.Confirmer({QStringLiteral("parents.martin@famille.exemple"), QStringLiteral("rectorat@ac-exemple.fr")}));
        },
        20);
    TProtectionEnvoiCasParCas::Question() = nullptr;
}
