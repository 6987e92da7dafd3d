// The actions of the list of plannings against fakes of the controller's services and of the
// elevated mode: the launch check, the first start's parameter file, deletion, duplication,
// renaming, and the refusal of identities that would build paths or units.
#include "console/controleur/ContenuServeurDonneesEssai_test.h"

#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "console/users/PanelOKTMessage.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/ProgrammeRequis.h"

#include <QFile>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using E = TypeEtatServeurAdministre;

namespace {

// Runs xmllint on the file and returns the value of the expression with surrounding blanks
// removed. A run that does not finish in ten seconds gives the marker <xmllint>, which equals none
// of the expected values. The exit code is not looked at, and string() of a missing node is empty,
// so an expected value must never be empty here.
QString XPath(const QString& AFichier, const QString& AExpression)
{
    QProcess p;
    p.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), AExpression, AFichier});
    if (!p.waitForFinished(10000)) return QStringLiteral("<xmllint>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// The recorded host and address differ from this console's, which is what triggers the question.
// The same planning is tried twice, first with No and then with Yes, so the second half also shows
// that No left the record able to raise the question again.
TEST(ContenuServeurDonnees, APlanningLastRunElsewhereAsksWithBothMachinesAndYesResetsTheHostBeforeTheUnit)
{
    TBancContenuPlannings b;
    const uint32_t p = b.Planning(QStringLiteral("lycee"), QStringLiteral("poste-a.lycee.fr"));
    b.ModifierServeur(p, [](TypeServeurDonnees& s) { s.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.5")}; });
    b.OuvrirContenu();

    // No: nothing is sent, nothing is queued
    b.Repondre({mrNo});
    // With No as the answer, the log must hold the box alone: neither the reset of the host nor an
    // installation may have started.
    b.Contenu->AdministrerPlanning(b.Article(p));
    ASSERT_EQ(b.Messages->Messages.size(), 1);
    const QString question = b.Messages->Messages.first();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Lors de son dernier lancement ce planning était associé à un autre poste.\r\n")));
    EXPECT_TRUE(question.contains(QStringLiteral("ancien nom = \"poste-a.lycee.fr\", nouveau nom = \"console.lycee.fr\"")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("ancienne IP = \"10.0.0.5\", nouvelle IP = \"192.168.1.20\"")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("\r\nConfirmez-vous le lancement ?")));
    EXPECT_TRUE(b.Messages->Delais.isEmpty()) << "a question never closes by itself";
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("message")});
    EXPECT_TRUE(b.File.isEmpty());

    // Yes: the host association goes, the operator is told the service uses his identity, then the
    // installation queued runs: the unit is created after the reset
    b.Journal.Appels.clear();
    b.Messages->Messages.clear();
    // The first Yes answers the change of host, the second the notice about the administrator's
    // identity.
    b.Repondre({mrYes, mrYes});
    b.Contenu->AdministrerPlanning(b.Article(p));
    ASSERT_EQ(b.Messages->Messages.size(), 2);
    EXPECT_TRUE(b.Messages->Messages[1].contains(QStringLiteral("se connectera au contrôleur avec votre identité d'administrateur")));
    // The launch only queues the installation. The log is compared after the queue has run,
    // otherwise "creer service" would be absent from it.
    b.ExecuterFile();
    EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("message"), QStringLiteral("SupprimerAssociationPosteHote"),
                                             QStringLiteral("message"), QStringLiteral("file installer"),
                                             QStringLiteral("creer service")}));
    EXPECT_TRUE(b.Services->Services.count(b.IdentifiantService(p)));
}

// Each case has its own bench, so the box and the log entries counted belong to that case alone.
// The recorded host is empty and brings no question about another machine: the single box seen is
// the one about the address.
TEST(ContenuServeurDonnees, AListeningAddressThisMachineLacksIsQuotedAndYesClearsIt)
{
    struct Cas
    {
        // Addresses this machine is said to have; neither case contains 172.16.0.9.
        QStringList Locales;
        // Whether the box must add that the listening address can be configured afterwards.
        bool AvecChoix;
    };
    for (const Cas& cas : {Cas{{QStringLiteral("192.168.1.20")}, false},
                           Cas{{QStringLiteral("192.168.1.20"), QStringLiteral("10.1.1.1")}, true}}) {
        TBancContenuPlannings b;
        b.Locales = cas.Locales;
        const uint32_t p = b.Planning(QStringLiteral("lycee"), QString());
        b.ModifierServeur(p, [](TypeServeurDonnees& s) { s.ParametresPublication.AdresseIPEcoute = QStringLiteral("172.16.0.9"); });
        b.OuvrirContenu();
        b.Repondre({mrYes});
        EXPECT_TRUE(b.Contenu->ControlerLancementSurCePoste(p));
        ASSERT_EQ(b.Messages->Messages.size(), 1);
        const QString q = b.Messages->Messages.first();
        EXPECT_TRUE(q.contains(QStringLiteral("Impossible d'écouter sur l'adresse IP 172.16.0.9 (elle ne correspond pas à ce poste).")));
        EXPECT_EQ(q.contains(QStringLiteral("Vous pourrez ensuite configurer votre adresse d'écoute")), cas.AvecChoix);
        EXPECT_EQ(b.Journal.Appels.last(), QStringLiteral("ModifierAdresseIpEcoute ''"));
        // The log shows only that the change was requested, so the stored value is read back as
        // well.
        EXPECT_TRUE(b.B->XiServeurDonnees()->Valeurs(p).ParametresPublication.AdresseIPEcoute.isEmpty());
    }
    // a planning in use is refused with the box that closes by itself, nothing asked
    TBancContenuPlannings b;
    const uint32_t p = b.Planning(QStringLiteral("lycee"), QString(), TypeEtatServeur::ES_EnService);
    b.OuvrirContenu();
    // No answer is prepared before this call, since a planning in use must be refused without a
    // question.
    EXPECT_FALSE(b.Contenu->ControlerLancementSurCePoste(p));
    EXPECT_EQ(b.Messages->Messages, QStringList{QStringLiteral("Cette publication est en cours d'utilisation.")});
    // A delay is recorded here, whereas the question of the first test leaves this list empty:
    // that is how the two kinds of box are told apart.
    EXPECT_EQ(b.Messages->Delais, QList<int32_t>{10000});
    EXPECT_FALSE(b.Contenu->ControlerLancementSurCePoste(999)) << "no record";
}

TEST(ContenuServeurDonnees, TheFirstStartWritesTheServersParameterFileForItsOwnerOnly)
{
    TBancContenuPlannings b;
    // The recorded host is this console's own name, so no question about another machine comes up
    // and one Yes is enough for the whole launch.
    const uint32_t p = b.Planning(QStringLiteral("lycee"), QStringLiteral("console.lycee.fr"));
    // The published name differs from the system name "lycee", so the checks below can tell which
    // of the two went into NOM and which into DESCRIPTIF.
    b.ModifierServeur(p, [](TypeServeurDonnees& s) { s.NomPublie = QStringLiteral("Lycée Hugo"); });
    b.OuvrirContenu();
    b.Repondre({mrYes});
    b.Contenu->AdministrerPlanning(b.Article(p));
    b.ExecuterFile();
    const QString guid = b.GUID(p);
    const QString fichier = ServicesPlannings::CheminFichierParametres(b.Contenu->Contexte(), guid);
    // The path must stay under the bench's own root, so that the test writes nothing in the
    // machine's real folders.
    EXPECT_TRUE(fichier.startsWith(b.Racine.path()));
    EXPECT_TRUE(fichier.endsWith(QStringLiteral("/Plannings/") + guid + QStringLiteral("/ServeurMD.xcfg"))) << fichier.toStdString();
    ASSERT_TRUE(QFileInfo::exists(fichier));
    struct stat etat{};
    ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 leaves reading and writing
    // to the owner and nothing to the group or others.
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
    // The element is asked for by position because the order of the sections is checked too, not
    // just their presence.
    EXPECT_EQ(XPath(fichier, QStringLiteral("name(/ROOT/*[1])")), QStringLiteral("PARAMETRESADMINISTRATIONADISTANCE"));
    EXPECT_EQ(XPath(fichier, QStringLiteral("string(/ROOT/PARAMETRESADMINISTRATIONADISTANCE/NOM)")), QStringLiteral("lycee"));
    EXPECT_EQ(XPath(fichier, QStringLiteral("string(/ROOT/PARAMETRESADMINISTRATIONADISTANCE/DESCRIPTIF)")), QStringLiteral("Lycée Hugo"));
    // the section of the service's connection follows, its login method 0
    EXPECT_EQ(XPath(fichier, QStringLiteral("name(/ROOT/*[2])")), QStringLiteral("PARAMETRESSERVICENT"));
    EXPECT_EQ(XPath(fichier, QStringLiteral("string(/ROOT/PARAMETRESSERVICENT/METHODELOGIN)")), QStringLiteral("0"));
    EXPECT_EQ(XPath(fichier, QStringLiteral("string(/ROOT/PARAMETRESSERVICENT/PORTTCPSERVEUR)")), QStringLiteral("21200"));

    // the request the elevated mode gets passes its own checks of the identifier and command line
    ASSERT_EQ(b.Requetes.size(), 1);
    const TypeParamGestionServiceWindows& s = b.Requetes.first().ServiceWindows;
    EXPECT_EQ(s.Action, TypeGenreActionServiceWindows::GASW_CreationDemarrage);
    EXPECT_EQ(s.Identifiant, b.IdentifiantService(p));
    EXPECT_EQ(s.Executable, QStringLiteral("/opt/velloria/bin/ServeurMD"));
    EXPECT_NO_THROW(VerifierIdentifiantService(s.Identifiant, QStringLiteral("identifiant")));
    EXPECT_NO_THROW(VerifierLigneDeCommandeService(s.LigneDeCommande));
    // The leading space is part of the expected text, and the identifier stands between double
    // quotes as the only argument.
    EXPECT_EQ(s.LigneDeCommande, QStringLiteral(" -Serveur \"") + guid + QStringLiteral("\""));
}

// The service reads its parameter file as the account it runs as; only root may give a file to
// another account.
TEST(ContenuServeurDonnees, TheParameterFileBelongsToTheAccountTheServiceRunsAsOrThePlanningDoesNotStart)
{
    // Both the change of owner and the switch of effective user below need root, so the whole test
    // is skipped for other accounts.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another account needs root; this test runs as uid " << ::geteuid();
    constexpr uint32_t Service = 65534;   // an account of the machine's own, neither root nor us
    // Launches a planning with the service account set and returns the path of its parameter file.
    // Two answers are prepared: Yes for the launch, and OK for the error box that only the failing
    // case shows. The account must be set before the launch, as the file is written during it.
    const auto lancer = [](TBancContenuPlannings& b, uint32_t p) {
        b.OuvrirContenu();
        b.Contenu->SetCompteService(Service);
        b.Repondre({mrYes, mrOk});
        b.Contenu->AdministrerPlanning(b.Article(p));
        b.ExecuterFile();
        return ServicesPlannings::CheminFichierParametres(b.Contenu->Contexte(), b.GUID(p));
    };
    {
        TBancContenuPlannings b;
        const uint32_t p = b.Planning(QStringLiteral("lycee"), QStringLiteral("console.lycee.fr"));
        const QString fichier = lancer(b, p);
        struct stat etat{};
        ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0) << fichier.toStdString();
        EXPECT_EQ(etat.st_uid, Service);
        EXPECT_EQ(etat.st_mode & 0777, 0600u);
        EXPECT_EQ(XPath(fichier, QStringLiteral("string(/ROOT/PARAMETRESADMINISTRATIONADISTANCE/NOM)")), QStringLiteral("lycee"));
        EXPECT_TRUE(b.Journal.Appels.contains(QStringLiteral("creer service")));
        // One box means that only the launch question was shown and the prepared OK was not
        // needed.
        EXPECT_EQ(b.Messages->Messages.size(), 1) << b.Messages->Messages.join(u'|').toStdString();
    }
    {
        // a file that cannot be written: the operator is told, no service is made
        TBancContenuPlannings b;
        const uint32_t p = b.Planning(QStringLiteral("college"), QStringLiteral("console.lycee.fr"));
        b.OuvrirContenu();
        // The path is needed before the launch in order to block it, which is why the content is
        // opened here and once more in the helper.
        const QString fichier = ServicesPlannings::CheminFichierParametres(b.Contenu->Contexte(), b.GUID(p));
        // A directory is created at the very path of the file. This makes the write fail even for
        // root, whom plain permission bits would not stop.
        ASSERT_TRUE(QDir().mkpath(fichier));
        lancer(b, p);
        ASSERT_EQ(b.Messages->Messages.size(), 2);
        EXPECT_TRUE(b.Messages->Messages.last().startsWith(QStringLiteral("Le planning \"college\" n'a pas pu être lancé : ")))
            << b.Messages->Messages.last().toStdString();
        // The file comes before the unit: when it fails, the creation of the service must not even
        // be attempted.
        EXPECT_FALSE(b.Journal.Appels.contains(QStringLiteral("creer service")));
    }
    {
        // a console that may not give the file: nothing written, the reason told
        TBancContenuPlannings b;
        const uint32_t p = b.Planning(QStringLiteral("ecole"), QStringLiteral("console.lycee.fr"));
        b.OuvrirContenu();
        TypeContexteServicesPlannings contexte = b.Contenu->Contexte();
        // Only this local copy of the context is changed. Account 0 is root, hence the name quoted
        // in the expected message.
        contexte.CompteService = 0;
        const QString fichier = ServicesPlannings::CheminFichierParametres(contexte, b.GUID(p));
        const TypePlanningService planning{b.GUID(p), QStringLiteral("ecole"), QString()};
        QString message;
        {
            // Only the effective user changes, so the process can take root back afterwards.
            ASSERT_EQ(::seteuid(Service), 0);
            // Root is restored on every way out of the block, otherwise the tests that follow
            // would run as account 65534. It also matters for the check that the file is absent:
            // without the right to enter the folder, exists() would answer false whether or not
            // the file was there.
            const auto redevenirRoot = qScopeGuard([] { EXPECT_EQ(::seteuid(0), 0); });
            try {
                // The writer is called directly, without a launch. If it did not throw, the
                // message would stay empty and the comparison below would fail.
                ServicesPlannings::EcrireFichierParametres(contexte, planning, {}, {});
            } catch (const std::exception& e) {
                message = TexteException(e);
            }
        }
        EXPECT_EQ(message, QStringLiteral("son fichier de paramètres doit appartenir au compte \"root\" sous lequel son service "
                                          "s'exécute, et la console n'a pas le droit de le lui donner. Relancez la console avec les "
                                          "droits d'administrateur."));
        EXPECT_FALSE(QFileInfo::exists(fichier));
    }
}

// The values are put straight into the base, past any check made on entry, so the refusal has to
// come from the launch itself.
TEST(ContenuServeurDonnees, AnIdentityThatWouldBuildAPathOrAUnitIsRefusedBeforeAnything)
{
    struct Cas
    {
        const char* GUID;
        const char* Nom;
    };
    // The first five cases vary the identifier: a relative path, a well-formed one followed by
    // "/..", lower-case digits without and then with braces, and an empty one. The last two keep a
    // well-formed identifier and put a line break in the name: "lycee\nExecStart=/bin/sh" would
    // otherwise become two lines in a unit file.
    for (const Cas& cas : {Cas{"../../etc", "lycee"}, Cas{"{12345678-1234-1234-1234-123456789ABC}/..", "lycee"},
                           Cas{"12345678-1234-1234-1234-123456789abc", "lycee"}, Cas{"{12345678-1234-1234-1234-123456789abc}", "lycee"},
                           Cas{"", "lycee"},
                           Cas{"{12345678-1234-1234-1234-123456789ABC}", "lycee\nExecStart=/bin/sh"},
                           Cas{"{12345678-1234-1234-1234-123456789ABC}", "lycee\r"}}) {
        TBancContenuPlannings b;
        const uint32_t p = b.Planning(QStringLiteral("x"), QString());
        b.ModifierServeur(p, [&](TypeServeurDonnees& s) {
            s.GUID = QString::fromUtf8(cas.GUID);
            s.NomSysteme = QString::fromUtf8(cas.Nom);
        });
        b.OuvrirContenu();
        // Two Yes answers are ready, so a launch that stops does so because of the identity and
        // not for want of an answer.
        b.Repondre({mrYes, mrYes});
        b.Contenu->AdministrerPlanning(b.Article(p));
        b.ExecuterFile();
        EXPECT_TRUE(b.Requetes.isEmpty()) << cas.GUID << " " << cas.Nom;
        EXPECT_TRUE(b.File.isEmpty());
        // Exactly one box: the operator is told once, and no second question follows.
        EXPECT_EQ(b.Messages->Messages.size(), 1);
        // The search goes down through all subfolders but looks at files only, so an empty
        // directory would not make it fail.
        QDirIterator fichiers(b.Racine.filePath(QStringLiteral("machine")), QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(fichiers.hasNext()) << "no file written";
        // The identity check is also called alone on the same pair, to show that it refuses
        // without the help of the list.
        EXPECT_ANY_THROW(ServicesPlannings::VerifierIdentite({QString::fromUtf8(cas.GUID), QString::fromUtf8(cas.Nom), {}}));
    }
}

// The planning goes first because the controller may refuse. Were the unit removed before, a
// refusal would leave a planning without its service.
TEST(ContenuServeurDonnees, DeletingDeletesThePlanningThenItsUnitThenItsServerAndARefusalKeepsBoth)
{
    TBancContenuPlannings b;
    const uint32_t p = b.Planning(QStringLiteral("lycee"), QString());
    b.InstallerService(p);
    // Taken while the planning's record still exists, for the check made after its deletion.
    const QString unite = b.IdentifiantService(p);
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0});
    // The test owns this server and the registry gets only the bare pointer. Declared after the
    // bench, it is destroyed before it.
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> serveur(NewObject<TServeurEssai>(
        nullptr, 0, QString(), nullptr, nullptr, info.Get(), nullptr, false, QString(), QString(),
        TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    // The server is switched off but has a service, so deletion is allowed and the question must
    // mention both the server and the service.
    b.Registre->Etats.insert(b.IdentifiantService(p), E::ESA_EteintAvecService);
    b.Registre->Serveurs.insert(b.IdentifiantService(p), serveur.get());
    b.OuvrirContenu();

    // refused by the controller: the planning and its unit stay, its own message says why
    b.Journal.RefuserSuppression = true;
    b.Repondre({mrYes});
    // The operator says Yes, then the controller refuses: the first box is the question, the
    // second the controller's reason.
    EXPECT_FALSE(b.Contenu->SupprimerPlanning(b.Article(p)));
    ASSERT_EQ(b.Messages->Messages.size(), 2);
    EXPECT_EQ(b.Messages->Messages[0],
              QStringLiteral("Confirmez-vous la suppression de ce planning, de son serveur et de son service windows associé ?"));
    EXPECT_EQ(b.Messages->Messages[1], QStringLiteral("Le planning n'a pas pu être supprimé : Ce planning est ouvert par un utilisateur."));
    EXPECT_EQ(b.Messages->Titres[1], QStringLiteral("Suppression impossible !"));
    EXPECT_TRUE(b.B->XiServeurDonnees()->ArticleExiste(p));
    EXPECT_TRUE(b.Services->Services.count(b.IdentifiantService(p)));
    EXPECT_TRUE(b.File.isEmpty());

    // accepted: the planning, then the unit, then the administered server
    b.Journal.RefuserSuppression = false;
    // Cleared so that the list compared below holds the second attempt alone, in its order.
    b.Journal.Appels.clear();
    b.Repondre({mrYes});
    EXPECT_TRUE(b.Contenu->SupprimerPlanning(b.Article(p)));
    EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("message"), QStringLiteral("Supprimer planning"),
                                             QStringLiteral("supprimer service"), QStringLiteral("file supprimer serveur")}));
    EXPECT_FALSE(b.B->XiServeurDonnees()->ArticleExiste(p));
    EXPECT_FALSE(b.Services->Services.count(unite));
    // The queued removal of the server is dropped without being run, while the server still
    // exists; the test's own pointer frees it.
    b.File.clear();
}

TEST(ContenuServeurDonnees, ARunningPlanningCannotBeDeletedAndTheQuestionFollowsWhatItHas)
{
    TBancContenuPlannings b;
    const uint32_t lance = b.Planning(QStringLiteral("lance"), QString(), TypeEtatServeur::ES_Lance);
    const uint32_t seul = b.Planning(QStringLiteral("seul"), QString());
    b.OuvrirContenu();
    // With no server registered for it, the planning shows as stopped with a red light although
    // the base holds ES_Lance. The refusal below therefore cannot be deduced from the state shown
    // in the row.
    EXPECT_EQ(b.Ligne(lance).Etat, E::ESA_Arrete);
    TypeOptionsAffichageImageCellule options;
    // The cast gives null if the image is of another class, which the assertion catches before the
    // name is read.
    const auto* diode = dynamic_cast<TVWPngImage*>(
        b.Contenu->GetImageCelluleArticle(nullptr, b.Article(lance), b.Ligne(lance), ColonnesPlannings::Nom, 0, options));
    ASSERT_NE(diode, nullptr);
    EXPECT_EQ(diode->NomRessource(), QStringLiteral("DiodeRouge"));
    // No answer is prepared: the refusal comes before any confirmation is asked.
    EXPECT_FALSE(b.Contenu->SupprimerPlanning(b.Article(lance)));
    EXPECT_EQ(b.Messages->Messages, QStringList{QStringLiteral("Vous devez arrêter le service windows de ce planning pour pouvoir le supprimer.")});
    EXPECT_EQ(b.Messages->Titres, QStringList{QStringLiteral("Suppression impossible !")});
    // No to the plain question: nothing sent
    b.Journal.Appels.clear();
    b.Repondre({mrNo});
    EXPECT_FALSE(b.Contenu->SupprimerPlanning(b.Article(seul)));
    // This planning has neither server nor service, so the question names the planning alone.
    EXPECT_EQ(b.Messages->Messages.last(), QStringLiteral("Confirmez-vous la suppression de ce planning ?"));
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("message")});
    // the list's rule: one line with a name
    QString message;
    // The list expects row numbers, not article numbers, hence the conversion. On success the
    // message receives the planning's name.
    EXPECT_TRUE(b.Contenu->AutoriserSuppression(nullptr, {b.Table->NumeroEnLigne(b.Article(seul))}, message));
    EXPECT_EQ(message, QStringLiteral("seul"));
    // Two rows at once are refused.
    EXPECT_FALSE(b.Contenu->AutoriserSuppression(nullptr, {0, 1}, message));
}

// Covers the box ticked and unticked, then the two outcomes that both return 0: a copy that
// failed, told by a message, and a No, which sends nothing.
TEST(ContenuServeurDonnees, DuplicatingTakesTheUsersAsTheBoxSaysAndGivesTheCopyToItsAdministrator)
{
    for (const bool coche : {true, false}) {
        TBancContenuPlannings b;
        const uint32_t p = b.Planning(QStringLiteral("lycee"), QString());
        // A group without administration rights is created first, so taking simply the first group
        // would fail the test. Two administration groups follow, to show that the first of them is
        // chosen.
        b.B.Groupe(QStringLiteral("Saisie"), TypeGenreAutorisation::GA_Modif);
        const uint32_t admin = b.B.Groupe(QStringLiteral("Administration"), TypeGenreAutorisation::GA_Admin);
        b.B.Groupe(QStringLiteral("Administration 2"), TypeGenreAutorisation::GA_Admin);
        const uint32_t operateur = b.B.Utilisateur(QStringLiteral("dupont"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
        // The operator is made the user "dupont", since the copy must be given to whoever asks for
        // it.
        b.Operateur.reset(NewObject<TQuiUTI>(b.Gestion.Get(), int32_t(b.B->XiUtilisateur()->IdentDeNumero(operateur))));
        b.OuvrirContenu();
        b.Repondre({mrYes});
        // The box is unticked while the question is open, before the answer is given. In the other
        // case nothing touches it, so "avec" also shows that it starts ticked.
        if (!coche) b.Messages->AvantReponse = [] { SetEtatCasePanelMessage(1, false); };
        const uint32_t copie = b.Contenu->DupliquerPlanning(b.Article(p));
        ASSERT_NE(copie, 0u);
        EXPECT_EQ(b.Messages->Messages.size(), 1);
        // Entry 0 of the log is the question; the duplication must come right after it.
        EXPECT_EQ(b.Journal.Appels[1], QStringLiteral("Dupliquer %1 %2").arg(p).arg(coche ? "avec" : "sans"));
        // The value returned is the article of the new row, not the number of the planning, which
        // has to be read from the row's content.
        const uint32_t nouveau = b.Table->Xi()->GetContenu(copie).NumeroServeurDonnees;
        EXPECT_EQ(b.Journal.Appels.last(), QStringLiteral("AffecterUtilisateurAuGroupe %1 %2").arg(operateur).arg(admin))
            << "the first administration group";
        EXPECT_EQ(b.Ligne(nouveau).Administrateur, QStringLiteral("dupont"));
    }
    // a failed copy (number 0) says so
    TBancContenuPlannings b;
    const uint32_t p = b.Planning(QStringLiteral("lycee"), QString());
    b.OuvrirContenu();
    b.Journal.EchecDuplication = true;
    b.Repondre({mrYes});
    // The operator said Yes, so this 0 comes from the copy itself and must be explained by a
    // second box.
    EXPECT_EQ(b.Contenu->DupliquerPlanning(b.Article(p)), 0u);
    EXPECT_EQ(b.Messages->Messages.last(), QStringLiteral("Le planning n'a pas pu être dupliqué."));
    EXPECT_EQ(b.Messages->Titres.last(), QStringLiteral("Duplication impossible !"));
    // No to the question: nothing sent
    b.Journal.Appels.clear();
    b.Repondre({mrNo});
    EXPECT_EQ(b.Contenu->DupliquerPlanning(b.Article(p)), 0u);
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("message")});
}

TEST(ContenuServeurDonnees, RenamingToAnotherPlanningsNameSendsNothingAndEachRefusalHasItsCaption)
{
    TBancContenuPlannings b;
    const uint32_t a = b.Planning(QStringLiteral("alpha"), QString());
    b.Planning(QStringLiteral("beta"), QString());
    b.OuvrirContenu();
    // A copy of the row, as an edit in progress would hold it: changing it touches neither the
    // table nor the base.
    TypeAffServeurDonnees c = b.Ligne(a);
    c.Nom = QStringLiteral("beta");
    try {
        // The refusal is signalled by an exception, which keeps the edit from being taken as done;
        // a normal return is a failure.
        b.Contenu->ValiderSaisieCellule(b.Article(a), c, ColonnesPlannings::Nom);
        ADD_FAILURE() << "the edit goes on";
    } catch (const std::exception& e) {
        // True means that the list has shown the message itself and the error needs no further
        // handling.
        EXPECT_TRUE(b.Contenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecCellule), e));
    }
    EXPECT_EQ(b.Messages->Messages, QStringList{QStringLiteral("Ce nom est déjà utilisé dans la liste !")});
    EXPECT_FALSE(b.Journal.Appels.contains(QStringLiteral("ModifierNomSysteme beta")));
    EXPECT_EQ(b.Ligne(a).Nom, QStringLiteral("alpha")) << "the row shows what the base holds";
    // another name goes to the controller and the row follows
    c.Nom = QStringLiteral("gamma");
    b.Contenu->ValiderSaisieCellule(b.Article(a), c, ColonnesPlannings::Nom);
    EXPECT_EQ(b.Journal.Appels.last(), QStringLiteral("ModifierNomSysteme gamma"));
    EXPECT_EQ(b.Ligne(a).Nom, QStringLiteral("gamma"));
    // the creation line creates the planning and its row
    TypeAffServeurDonnees n{};
    n.Nom = QStringLiteral("delta");
    uint32_t article = 0;
    // The number of the new row comes back through the second argument, which starts at 0.
    b.Contenu->CreerArticle(n, article);
    EXPECT_EQ(b.Journal.Appels.last(), QStringLiteral("Creer delta"));
    EXPECT_EQ(b.Table->Xi()->GetContenu(article).Nom, QStringLiteral("delta"));
    // a controller's refusal: its caption by operation; other errors are not this list's
    b.Messages->Titres.clear();
    // The same exception is passed twice; only the edit mode differs, so the caption can come from
    // nothing else.
    EXPECT_TRUE(b.Contenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecNouveau), EOperationImpossibleCS(QStringLiteral("x"))));
    EXPECT_TRUE(b.Contenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecCellule), EOperationImpossibleCS(QStringLiteral("x"))));
    EXPECT_EQ(b.Messages->Titres, (QStringList{QStringLiteral("Création impossible !"), QStringLiteral("Modification impossible !")}));
    // An exception of another kind gives false and is left to the caller.
    EXPECT_FALSE(b.Contenu->TraiterException(0, Exception(QStringLiteral("autre"))));
}
