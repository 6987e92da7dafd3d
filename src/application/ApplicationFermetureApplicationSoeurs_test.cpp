/*
 * Checks the closing of sibling copies at two levels: inside the test process against a small
 * helper program, then with the real console run as separate processes. TCopie holds a helper that
 * either obeys the stop request or ignores it, and Mode runs the one-shot mode under temporary
 * command-line parameters. The expected values are exit codes, counts and the way each copy ended.
 * The last group also checks that a second switch to remote administration leaves the written file
 * alone.
 */
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "core/system/LigneDeCommande.h"
#include "testing/CheminsEssai.h"
#include "testing/ProgrammeRequis.h"
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Links are resolved here, so tests that start the helper and tests that search for it use one
// path. Qt returns an empty string when the file does not exist.
QString Copie()
{
    return QFileInfo(CheminEssai(COPIE_CONSOLE_ESSAI)).canonicalFilePath();
}

// A running copy, started as a child of the test; gone with the object.
class TCopie
{
public:
    // Prete becomes true only once the helper has written "prete". Tests assert it before going
    // on, because a copy that is still starting could miss the stop request and be killed instead
    // of obeying.
    explicit TCopie(const QString& AMode, const QString& AProgramme = Copie())
    {
        FProcessus.start(AProgramme, {AMode});
        Prete = FProcessus.waitForStarted(10000) && FProcessus.waitForReadyRead(10000) &&
                FProcessus.readAllStandardOutput().contains("prete");
    }
    ~TCopie()
    {
        // Runs on a failed ASSERT too, so a deaf helper does not outlive its test and get counted
        // by the next one.
        if (FProcessus.state() != QProcess::NotRunning) {
            FProcessus.kill();
            FProcessus.waitForFinished(5000);
        }
    }
    // The short wait gives QProcess the chance to notice an end; without it the state could still
    // say Running for a helper that has just gone.
    bool EnCours() { return !FProcessus.waitForFinished(50) && FProcessus.state() == QProcess::Running; }
    // Waits for its end; the exit code, or 128 + the signal.
    int Fin()
    {
        FProcessus.waitForFinished(10000);
        // QProcess reports a death by signal as CrashExit: a killed helper answers 128 + 9 = 137,
        // an obedient one its own code, 7.
        return FProcessus.exitStatus() == QProcess::CrashExit ? 128 + SIGKILL : FProcessus.exitCode();
    }
    bool Prete = false;

private:
    QProcess FProcessus;
};

// The process's parameters for the time of a test.
struct TParametres
{
    // The old parameters are saved in the initialiser list, before the body replaces them; the
    // destructor puts them back however the test leaves its scope.
    explicit TParametres(const QStringList& AParametres) : Anciens(TLigneDeCommande::Parametres())
    {
        TLigneDeCommande::DefinirParametres(AParametres);
    }
    ~TParametres() { TLigneDeCommande::DefinirParametres(Anciens); }
    QStringList Anciens;
};

// Runs the mode inside the test process. The search switch goes through the command-line
// parameters, since Initialiser reads it from there and the class has no setter for it.
int32_t Mode(bool ARechercher, TypeOptionsFermetureSoeurs AOptions = {})
{
    TParametres p(ARechercher ? QStringList{QStringLiteral("console"), QStringLiteral("FERMETUREAPPSOEURS"), QStringLiteral("/RechercherUniquement")}
                              : QStringList{QStringLiteral("console"), QStringLiteral("FERMETUREAPPSOEURS")});
    // Declared after the parameters, so it is destroyed before they are restored.
    std::unique_ptr<TApplicationFermetureApplicationSoeurs, FreeObjectDeleter> mode(
        NewObject<TApplicationFermetureApplicationSoeurs>());
    // Left empty, the path would become the test program's own in Initialiser, and the helpers
    // would not be found.
    mode->SetCheminCompletApplication(Copie());
    mode->SetOptions(std::move(AOptions));
    mode->Execute();
    return mode->CodeSortie();
}

// 400 ms instead of the default 10000, so that a deaf helper costs a test less than half a second
// before the kill.
TypeOptionsFermetureSoeurs Court()
{
    TypeOptionsFermetureSoeurs o;
    o.DelaiMs = 400;
    return o;
}

// With nothing found, both the closing and the counting fall through to CodeTermine: 2 needs at
// least one copy found, 3 at least one left running.
TEST(FermetureApplicationsSoeurs, WithoutCopiesTheAnswerIsOne)
{
    EXPECT_EQ(Mode(false), 1);
    EXPECT_EQ(Mode(true), 1);
}

TEST(FermetureApplicationsSoeurs, CountingOnlyAnswersTwoAndTouchesNothing)
{
    TCopie a(QStringLiteral("obeit"));
    TCopie b(QStringLiteral("obeit"));
    ASSERT_TRUE(a.Prete && b.Prete);
    // This 2 is the number of copies, whereas the 2 on the next line is CodeCopiesTrouvees, which
    // would be the same for one copy or five.
    EXPECT_EQ(FermerApplicationsSoeurs(Copie(), true).Trouvees, 2);
    EXPECT_EQ(Mode(true), 2);
    EXPECT_TRUE(a.EnCours());
    EXPECT_TRUE(b.EnCours());
}

TEST(FermetureApplicationsSoeurs, AnObedientCopyStopsAndADeafOneIsKilled)
{
    TCopie obeit(QStringLiteral("obeit"));
    TCopie sourde(QStringLiteral("ignore"));
    ASSERT_TRUE(obeit.Prete && sourde.Prete);
    const auto debut = std::chrono::steady_clock::now();
    // One copy leaves on request and the other by the kill; both are gone, so EnCours stays 0 and
    // the answer is 1.
    EXPECT_EQ(Mode(false, Court()), 1);
    const auto duree = std::chrono::steady_clock::now() - debut;
    EXPECT_EQ(obeit.Fin(), 7);              // it heard the request
    EXPECT_EQ(sourde.Fin(), 128 + SIGKILL);
    // the deaf one had its whole delay, and no more than a few
    EXPECT_GE(duree, std::chrono::milliseconds(400));
    EXPECT_LT(duree, std::chrono::seconds(5));
}

// The helper is started through a link and looked for under the link's name, then under the
// resolved path. Both searches must find the same single process.
TEST(FermetureApplicationsSoeurs, ACopyStartedThroughALinkCounts)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString lien = dossier.filePath(QStringLiteral("Copie_Console_Essai"));
    ASSERT_TRUE(QFile::link(Copie(), lien));
    TCopie copie(QStringLiteral("obeit"), lien);
    ASSERT_TRUE(copie.Prete);
    EXPECT_EQ(FermerApplicationsSoeurs(lien, true).Trouvees, 1);
    // Trouvees is set before the closing starts, so it stays 1 although the helper has ended by
    // the time the call returns.
    EXPECT_EQ(FermerApplicationsSoeurs(Copie(), false, Court()).Trouvees, 1);
    EXPECT_EQ(copie.Fin(), 7);
}

// A refused kill leaves EnCours at 1, which the mode answers with 3. The helper does keep running,
// and TCopie's destructor ends it.
TEST(FermetureApplicationsSoeurs, ACopyLeftRunningGivesItsOwnCode)
{
    TCopie sourde(QStringLiteral("ignore"));
    ASSERT_TRUE(sourde.Prete);
    TypeOptionsFermetureSoeurs o = Court();
    o.Tuer = [](int) { return false; };   // the system refuses the kill
    EXPECT_EQ(Mode(false, o), TApplicationFermetureApplicationSoeurs::CodeCopieEnCours);
    EXPECT_TRUE(sourde.EnCours());
}

TEST(FermetureApplicationsSoeurs, AnotherUsersCopyIsNeverTouched)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to start a process as another user";
    const QByteArray programme = Copie().toLocal8Bit();
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], STDOUT_FILENO);
        // The group goes first: once the user is no longer root, setgid would be refused. _exit
        // leaves the forked child without running the test program's exit handlers.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        execl(programme.constData(), programme.constData(), "ignore", static_cast<char*>(nullptr));
        _exit(98);
    }
    // With the parent's write end closed, the read below returns 0 if the child ends without
    // writing, for example when execl fails; left open, it would block forever.
    close(tube[1]);
    char octets[16] = {};
    // Blocks until the helper writes, which proves that it runs as the other user before the
    // search begins.
    const ssize_t lus = read(tube[0], octets, sizeof octets - 1);
    close(tube[0]);
    if (lus <= 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        GTEST_SKIP() << "the other user cannot run the test program here";
    }
    EXPECT_EQ(FermerApplicationsSoeurs(Copie(), false, Court()).Trouvees, 0);
    EXPECT_EQ(Mode(false, Court()), 1);
    int statut = 0;
    // With WNOHANG, 0 means that the child exists and has not changed state; its pid would mean
    // that it had ended.
    EXPECT_EQ(waitpid(pid, &statut, WNOHANG), 0);   // still running
    kill(pid, SIGKILL);
    waitpid(pid, &statut, 0);
}

// Each phase's failure, and what the system keeps of it.
class TFermetureEnEchec : public TApplicationFermetureApplicationSoeurs
{
    VW_CLASS(TFermetureEnEchec, TApplicationFermetureApplicationSoeurs)
public:
    explicit TFermetureEnEchec(int APhase) : FPhase(APhase) {}

protected:
    void Initialiser() override
    {
        inherited::Initialiser();
        if (FPhase == 0) throw Exception(QStringLiteral("init"));
    }
    void Executer() override
    {
        // Thrown before the inherited call, so this phase fails without looking for copies.
        if (FPhase == 1) throw Exception(QStringLiteral("exec"));
        inherited::Executer();
    }
    void Finaliser() override
    {
        // The inherited work is done first, so the failure comes last, after Executer has already
        // set its own code; the error code must replace it.
        inherited::Finaliser();
        if (FPhase == 2) throw Exception(QStringLiteral("fin"));
    }

private:
    int FPhase;
};

// The system keeps the code modulo 256: -500 + 512 = 12, -501 + 512 = 11 and -502 + 512 = 10. The
// cast to uint8_t does the same reduction.
TEST(FermetureApplicationsSoeurs, PhaseFailuresGiveTheirCodes)
{
    const struct
    {
        int Phase;
        int32_t Code;
        uint8_t Systeme;
    } cas[] = {{0, -500, 12}, {1, -501, 11}, {2, -502, 10}};
    for (const auto& k : cas) {
        std::unique_ptr<TFermetureEnEchec, FreeObjectDeleter> mode(NewObject<TFermetureEnEchec>(k.Phase));
        mode->SetCheminCompletApplication(Copie());
        mode->Execute();
        EXPECT_EQ(mode->CodeSortie(), k.Code) << k.Phase;
        EXPECT_EQ(uint8_t(mode->CodeSortie()), k.Systeme) << k.Phase;
    }
}

} // namespace

namespace {

QString Console()
{
    return QFileInfo(CheminEssai(CONSOLE_ADMIN)).canonicalFilePath();
}

// What runs once the console's launcher has started it: the copies are counted by it.
QString ProgrammeConsole()
{
    return QFileInfo(CheminEssai(CONSOLE_ADMIN_PROGRAMME)).canonicalFilePath();
}

// The console run to the end of a one-shot mode; its exit code, -1 when it did not end.
int ModeConsole(const QStringList& AArguments, int32_t ADelaiMs)
{
    QProcess p;
    // The console's errors go straight to the test's own error output, where a failure can be
    // read.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(Console(), AArguments);
    if (!p.waitForFinished(ADelaiMs)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    // A crash gives -1 like a timeout, so neither can pass for one of the mode's codes.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Each copy ends on its own when asked (code 0, no sanitizer report), not merely ends. Started
// together, the second copy may still be connecting to the first's announcement sockets when
// both are asked to stop: a few rounds.
TEST(ModesUniquesConsole, TheConsoleClosesItsRunningCopies)
{
    for (int tour = 0; tour < 4; ++tour) {
        QProcess a, b;
        // two login sessions: in one session a second console of the same mode brings the first
        // forward and ends
        QProcessEnvironment autreSession = QProcessEnvironment::systemEnvironment();
        autreSession.insert(QStringLiteral("XDG_SESSION_ID"), QStringLiteral("vw-seconde-session"));
        b.setProcessEnvironment(autreSession);
        for (QProcess* p : {&a, &b}) {
            // Standard output is dropped, since nothing reads it here; standard error stays
            // captured for the checks at the end of the round.
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(Console(), QStringList());
            ASSERT_TRUE(p->waitForStarted(10000));
        }
        // idle in their main loop
        EXPECT_FALSE(a.waitForFinished(4000));
        ASSERT_EQ(a.state(), QProcess::Running) << a.readAllStandardError().toStdString();
        ASSERT_EQ(b.state(), QProcess::Running) << b.readAllStandardError().toStdString();
        // Any count other than two means a console this test did not start; the test gives up
        // rather than close it.
        if (FermerApplicationsSoeurs(ProgrammeConsole(), true).Trouvees != 2)
            GTEST_SKIP() << "another test runs the console beside this one";
        if (tour == 0) {
            // The counting mode answers 2 for copies found, and both consoles must still run
            // afterwards.
            EXPECT_EQ(ModeConsole({QStringLiteral("FERMETUREAPPSOEURS"), QStringLiteral("/RechercherUniquement")}, 30000), 2);
            EXPECT_EQ(a.state(), QProcess::Running);
            EXPECT_EQ(b.state(), QProcess::Running);
            // the closing ends every copy it finds as it starts: not while another test runs a console here
            if (FermerApplicationsSoeurs(ProgrammeConsole(), true).Trouvees != 2)
                GTEST_SKIP() << "another test runs the console beside this one";
        }
        // 1 means that no copy was left running; 3 would mean that one survived even the kill.
        EXPECT_EQ(ModeConsole({QStringLiteral("FERMETUREAPPSOEURS")}, 60000), 1);
        for (QProcess* p : {&a, &b}) {
            EXPECT_TRUE(p->waitForFinished(5000));
            const std::string erreurs = p->readAllStandardError().toStdString();
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << tour << erreurs;
            EXPECT_EQ(p->exitCode(), 0) << tour << erreurs;
            EXPECT_EQ(erreurs.find("Sanitizer"), std::string::npos) << tour << erreurs;
            EXPECT_EQ(erreurs.find("runtime error:"), std::string::npos) << tour << erreurs;
        }
    }
}

TEST(ModesUniquesConsole, TheSwitchToRemoteAdministrationWritesTheFlagOnce)
{
    // a file of its own beside the console's, so that the machine's console stays local
    const QString suffixe = QStringLiteral("essai%1").arg(getpid());
    // The process id in the suffix keeps two simultaneous runs of this test from sharing a file.
    const QStringList arguments = {QStringLiteral("INSTALLATION_ADMINADISTANCE"), QStringLiteral("-ForcerSuffixeXFCGApp"), suffixe};
    ASSERT_EQ(ModeConsole(arguments, 60000), 0);
    QString fichier;
    QProcess recherche;
    // Searched by name, so the test does not depend on the subfolder the console chooses.
    recherche.start(QStringLiteral("find"), {QStringLiteral("/var/lib/VelloriaWorks"), QStringLiteral("-name"),
                                             QStringLiteral("console-admin_%1.xcfg").arg(suffixe)});
    recherche.waitForFinished(10000);
    fichier = QString::fromUtf8(recherche.readAllStandardOutput()).trimmed().section(u'\n', 0, 0);
    ASSERT_FALSE(fichier.isEmpty());
    QProcess xpath;
    // XPath's string() gives an empty text for a missing element, so an absent flag fails the
    // comparison as a wrong one does.
    xpath.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), QStringLiteral("string(/ROOT/LISTESERVEURSADMINADISTANCE/ACTIVE)"), fichier});
    xpath.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(xpath.readAllStandardOutput()).trimmed(), QStringLiteral("true"));
    const QDateTime premiere = QFileInfo(fichier).lastModified();
    // More than a second, so that a rewrite would change the modification time even where times
    // are kept in whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(ModeConsole(arguments, 60000), 0);
    EXPECT_EQ(QFileInfo(fichier).lastModified(), premiere);
    QFile::remove(fichier);
    // The lock file beside the settings is removed too, or each run would leave one behind under
    // its own suffix.
    QFile::remove(fichier + QStringLiteral(".lock"));
}

} // namespace
