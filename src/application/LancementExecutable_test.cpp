// Launching programs with argument lists, waiting for them with and without the wait service,
// time-outs and giving up; the event journal's lines in a test syslog listener.
#include "application/LancementExecutable.h"
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/JournalEvenementsWindows.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/system/EventLogger.h"
#include "platform/DatagramListener.h"
#include "testing/MessageException.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>

namespace {

using Horloge = std::chrono::steady_clock;

// Measured on a steady clock, so a change of the system time cannot disturb the limits checked
// below.
int64_t MsDepuis(Horloge::time_point ADebut)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - ADebut).count();
}

// Each test gets its own main loop services and wait service. TearDown stops TServicesApplication
// while both members still exist, as they are destroyed with the fixture afterwards.
class LancementExecutable : public ::testing::Test
{
protected:
    void TearDown() override { TServicesApplication::Arreter(); }
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
};

} // namespace

TEST_F(LancementExecutable, ExitCodesComeBackWithAndWithoutTheWaitService)
{
    // The null pointer selects the blocking wait and the fixture's service the wait through a
    // condition; both must give the same results.
    for (IAttente* attente : {static_cast<IAttente*>(nullptr), static_cast<IAttente*>(FAttente.Get())}) {
        // 99 is neither the 0 set on entry nor the 7 expected, so a code left untouched would fail
        // the check.
        uint32_t code = 99;
        // A non-zero exit code is still an ordinary end: the answer is true and nothing is raised,
        // although ALeverException is set. The delay of 0 sets no limit.
        EXPECT_TRUE(LancerExecutableEtAttendre("sh", {"-c", "exit 7"}, QString(), "open", true, 1, true, nullptr, code,
                                               attente, 0));
        EXPECT_EQ(code, 7u);
        // without parameters the program gets none
        EXPECT_TRUE(LancerExecutableEtAttendre("true", {"ignoré"}, QString(), "open", false, 1, true, nullptr, code,
                                               attente, 5000));
        EXPECT_EQ(code, 0u);
    }
}

TEST_F(LancementExecutable, AProcessKilledByASignalIsReportedAsKilledNotAsAnExitCode)
{
    for (IAttente* attente : {static_cast<IAttente*>(nullptr), static_cast<IAttente*>(FAttente.Get())}) {
        uint32_t code = 0;
        // The shell replaces $$ with its own process number and so kills itself. With
        // ALeverException false the signal shows only in the false answer and in the code, 128 +
        // 11 = 139.
        EXPECT_FALSE(LancerExecutableEtAttendre("sh", {"-c", "kill -SEGV $$"}, QString(), "open", true, 1, false,
                                                nullptr, code, attente, 5000));
        EXPECT_EQ(code, CodeSortieSignal(SIGSEGV));
        // an exit code equal to the signal's number is an ordinary end
        EXPECT_TRUE(LancerExecutableEtAttendre("sh", {"-c", "exit 11"}, QString(), "open", true, 1, true, nullptr,
                                               code, attente, 5000));
        EXPECT_EQ(code, 11u);
        // The same kind of end with ALeverException set must raise; ADD_FAILURE reports a call
        // that returns instead.
        try {
            LancerExecutableEtAttendre("sh", {"-c", "kill -KILL $$"}, QString(), "open", true, 1, true, nullptr, code,
                                       attente, 5000);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("sh a été arrêté par le signal SIGKILL (9)."));
        }
    }
    // The condition is checked by hand here, without the wait service, to see the packed result
    // itself. SIGTERM is 15, so the low 32 bits hold 128 + 15 = 143 and bits 48 to 55 hold 15.
    RefPtr<IProcessusLance> processus(NewObject<TProcessusLance>());
    ASSERT_TRUE(LancerExecutable("sh", {"-c", "kill -TERM $$"}, QString(), "open", true, 1, true, nullptr, processus.Get()));
    RefPtr<IConditionAttenteFinProcessus> condition(NewObject<TConditionAttenteFinProcessus>(processus.Get(), 0));
    // Waiting first makes the single check below certain: the process has ended before EstAtteinte
    // looks at it.
    ASSERT_TRUE(processus->GetProcessus()->waitForFinished(5000));
    EXPECT_TRUE(condition->EstAtteinte(false, false));
    EXPECT_EQ(condition->GetResultat(), CodeSortieSignal(SIGTERM) | (uint64_t(SIGTERM) << 48));
}

TEST_F(LancementExecutable, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir dossier;
    // The file temoin appears only if a shell interprets the hostile text; sortie receives the
    // parameter as the launched program got it.
    const QString temoin = dossier.filePath("temoin");
    const QString sortie = dossier.filePath("sortie");
    // what a shell would run: a second command, a redirection and a substitution
    const QString hostile = QStringLiteral("x; touch %1 $(touch %1) > %1").arg(temoin);
    uint32_t code = 0;
    // The launched program is itself a shell, with a fixed script: the "sh" after the script
    // becomes $0, the hostile text $1 and the output path $2. Text from a quoted expansion is not
    // parsed again, so the file must hold it unchanged.
    ASSERT_TRUE(LancerExecutableEtAttendre("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", hostile, sortie},
                                           dossier.path(), "open", true, 1, true, nullptr, code, nullptr, 5000));
    EXPECT_EQ(code, 0u);
    QFile f(sortie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), hostile);
    EXPECT_FALSE(QFile::exists(temoin));

    // a program name is a program, not a command line
    EXPECT_FALSE(LancerExecutable(QStringLiteral("true; touch %1").arg(temoin), {}, QString(), "open", false, 1, false,
                                  nullptr));
    // The path of temoin puts slashes in the name, so the whole text was taken as one path. No
    // such file exists, and nothing was started.
    EXPECT_FALSE(QFile::exists(temoin));
}

TEST_F(LancementExecutable, ATimeOutEndsTheProcessWithTheTimeOutCode)
{
    for (IAttente* attente : {static_cast<IAttente*>(nullptr), static_cast<IAttente*>(FAttente.Get())}) {
        uint32_t code = 0;
        const auto debut = Horloge::now();
        // The process would last 30 seconds and the limit is 200 ms. A time-out answers false
        // without raising, even with ALeverException set.
        EXPECT_FALSE(LancerExecutableEtAttendre("sleep", {"30"}, QString(), "open", true, 1, true, nullptr, code,
                                                attente, 200));
        EXPECT_EQ(code, 1460u);
        // Far below the 30 seconds of the process, so passing shows that it was ended and not
        // waited for, with room left for a slow machine.
        EXPECT_LT(MsDepuis(debut), 5000);
    }
}

TEST_F(LancementExecutable, TerminatingTheApplicationDuringTheWaitEndsTheProcessAndAborts)
{
    QWidget fenetre;
    fenetre.show();
    bool desactivee = false;
    // Fires while the wait is handling events: it notes whether the window is disabled, then asks
    // the application to terminate, which makes the wait be given up.
    QTimer::singleShot(100, [&] {
        desactivee = !fenetre.isEnabled();
        MainLoopServices::Terminer();
    });
    uint32_t code = 99;
    const auto debut = Horloge::now();
    // With a delay of 0 there is no deadline, so only the termination can cut the wait short. The
    // exception for an abandoned wait does not depend on ALeverException.
    EXPECT_THROW(LancerExecutableEtAttendre("sleep", {"30"}, QString(), "open", true, 1, true, nullptr, code,
                                            FAttente.Get(), 0),
                 EAbort);
    EXPECT_LT(MsDepuis(debut), 5000);
    EXPECT_TRUE(desactivee);
    EXPECT_TRUE(fenetre.isEnabled());   // the windows are back whatever the end
}

TEST_F(LancementExecutable, TheConditionPacksCodeTimeOutAndAbandon)
{
    RefPtr<IProcessusLance> processus(NewObject<TProcessusLance>());
    ASSERT_TRUE(LancerExecutable("sleep", {"30"}, QString(), "open", true, 1, true, nullptr, processus.Get()));
    RefPtr<IConditionAttenteFinProcessus> condition(NewObject<TConditionAttenteFinProcessus>(processus.Get(), 0));
    // The process is running, no stop is asked for and there is no deadline, so nothing is
    // reached. The second argument is not read by this condition.
    EXPECT_FALSE(condition->EstAtteinte(false, true));
    EXPECT_TRUE(condition->EstAtteinte(true, false));
    // Only the abandoned flag, bit 40, is set: the exit code stays 0, and the kill made by the
    // condition is not recorded as a signal.
    EXPECT_EQ(condition->GetResultat(), uint64_t(1) << 40);
    // EstAtteinte kills the process and waits for its end before it returns, so no event loop has
    // to run for the state to be up to date.
    EXPECT_TRUE(processus->GetProcessus()->state() == QProcess::NotRunning);
    EXPECT_TRUE(condition->EstAtteinte(false, false));   // reached stays reached
}

TEST_F(LancementExecutable, FailuresGiveTheWindowsCodeInTheMessage)
{
    QTemporaryDir dossier;
    QFile nonExecutable(dossier.filePath("script"));
    // Opening for writing creates the file without execute permission, so it is not taken for a
    // program further down.
    ASSERT_TRUE(nonExecutable.open(QIODevice::WriteOnly));
    nonExecutable.close();

    struct Cas { QString fichier; QString verbe; QString repertoire; int code; };
    // The first three codes come from CommandeLancement. In the last case "true" is found, and
    // LancerExecutable refuses the working folder.
    const Cas cas[] = {
        {dossier.filePath("absent"), "open", {}, 2},
        {"programme-absent-vw", "open", {}, 2},
        {"true", "imprimer", {}, 1155},   // a verb nothing answers to
        {"true", "open", dossier.filePath("absent"), 267},
    };
    for (const Cas& c : cas) {
        // Only the start and the end of the message are compared, since the text between them is
        // the system's description of the error.
        const QString attendu = QStringLiteral("Impossible de lancer %1 (%2 - ").arg(c.fichier).arg(c.code);
        // Each case runs twice, first answering false, then raising, so that both forms of failure
        // are covered.
        EXPECT_FALSE(LancerExecutable(c.fichier, {}, c.repertoire, c.verbe, false, 1, false, nullptr)) << c.code;
        const QString message = QString::fromStdString(MessageDe([&] {
            LancerExecutable(c.fichier, {}, c.repertoire, c.verbe, false, 1, true, nullptr);
        })).remove(QRegularExpression("^Exception: "));
        EXPECT_TRUE(message.startsWith(attendu)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(").")) << message.toStdString();
    }
    // a plain file that is no program is opened as a document, by the desktop's handler
    const TypeCommandeLancement document = CommandeLancement(nonExecutable.fileName(), {"x"}, "open", true);
    // Only the command is examined, as launching it would open a desktop application. The
    // parameter "x" is dropped although AAvecParametres is true.
    EXPECT_EQ(document.Programme, "xdg-open");
    EXPECT_EQ(document.Arguments, QStringList({nonExecutable.fileName()}));
}

TEST(CommandeLancement, VerbsGiveProgramsAndArgumentLists)
{
    QTemporaryDir dossier;
    // The expected path is looked up in the PATH like the program's own, because the folder of sh
    // differs between systems.
    const QString sh = QStandardPaths::findExecutable("sh");
    struct Cas { QString fichier; QStringList parametres; QString verbe; bool avecParametres; QString programme; QStringList arguments; };
    // "a b" must stay one argument. The folder given with a trailing separator comes back without
    // it, as cleanPath removes it, and a folder opened with a parameter loses that parameter.
    const Cas cas[] = {
        {"sh", {"-c", "a b"}, "open", true, sh, {"-c", "a b"}},
        {"sh", {"-c"}, "", false, sh, {}},
        {"sh", {"-c"}, "runas", true, "pkexec", {sh, "-c"}},
        {dossier.path() + "/", {}, "explore", false, "xdg-open", {dossier.path()}},
        {dossier.path(), {"x"}, "open", true, "xdg-open", {dossier.path()}},
    };
    for (const Cas& c : cas) {
        const TypeCommandeLancement commande = CommandeLancement(c.fichier, c.parametres, c.verbe, c.avecParametres);
        EXPECT_EQ(commande.Code, 0u) << c.fichier.toStdString();
        EXPECT_EQ(commande.Programme, c.programme) << c.fichier.toStdString();
        EXPECT_EQ(commande.Arguments, c.arguments) << c.fichier.toStdString();
    }
}

TEST(JournalEvenements, OneLinePerGenreWithItsPriority)
{
    QTemporaryDir dossier;
    const QString socket = dossier.filePath("log");
    // Listens before the journal is created, so the first message already has a receiver.
    DatagramListener ecouteur(socket);
    ASSERT_TRUE(ecouteur.IsValid());
    RefPtr<TJournalEvenementsWindows> objet(NewObject<TJournalEvenementsWindows>("/opt/vw/Console.exe", "2025", socket));
    RefPtr<IJournalEvenements> journal(objet.Get());

    struct Cas { const char* genre; const char* source; int priorite; const char* identifiant; };
    // A syslog priority is the facility times 8 plus the severity: user is 1 and info 6, which
    // gives 14; auth is 4 and notice 5, which gives 37.
    const Cas cas[] = {
        {"Informations", "Application", 14, "[10/0] "},   // user.info
        {"Avertissement", "Serveur", 12, "[1/0] "},       // user.warning
        {"SuccesSecurite", "Serveur", 37, "[1/0] "},      // auth.notice
        {"EchecSecurite", "Serveur", 36, "[1/0] "},       // auth.warning
        {"Anomalie", "Serveur", 11, "[1/0] "},            // user.err
        {"informations", "Serveur", 11, "[1/0] "},        // another text, even by case, is an error
    };
    // from the application information: this executable and the version's commercial year
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    // Only the source name is checked on this object; no event is written through it, so nothing
    // from this test goes to the real system log.
    RefPtr<TJournalEvenementsWindows> deLApplication(NewObject<TJournalEvenementsWindows>(information.Get()));
    EXPECT_EQ(deLApplication->Ecrivain()->NomSource(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ' ' + information->GetVersionCommerciale());

    for (const Cas& c : cas) {
        // The accents and the quotation marks check that the text reaches the listener as UTF-8.
        journal->Ecrire(c.source, c.genre, "Base « été » ouverte", "détail");
        const QByteArray d = ecouteur.Receive();
        EXPECT_TRUE(d.startsWith('<' + QByteArray::number(c.priorite) + '>')) << c.genre << ": " << d.constData();
        // The name comes from "/opt/vw/Console.exe" without folder or extension, and a hyphen
        // stands where the source name has a blank.
        EXPECT_TRUE(d.contains(" Console-2025[")) << d.constData();
        // The number before the slash is the identifier chosen by Ecrire, 10 for "Application" and
        // 1 otherwise. The comparison runs to the end of the datagram, so it also checks the line
        // end after the last text and that no carriage return is sent.
        EXPECT_TRUE(d.endsWith(QByteArray("]: ") + c.identifiant + c.source + "\nBase « été » ouverte\ndétail\n"))
            << c.genre << ": " << d.constData();
    }
}
