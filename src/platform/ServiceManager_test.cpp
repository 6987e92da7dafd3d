/*
 * Runs SystemdServiceManager against a temporary unit folder and a shell script that answers in
 * place of systemctl. A test builds the fake first, which puts it on PATH, then the manager, and
 * sets the next answers with Repondre or Ecrire. It then compares return codes, unit files on disk
 * and the journal of calls. The text functions (StatusFromShow, UnitFileText, SplitCommandLine and
 * the like) are also called directly with literal text. PATH belongs to the whole process, so two
 * of these fakes must not live in parallel threads.
 */
#include "platform/ServiceManager.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A systemctl placed first on PATH: it writes each call's arguments, one "[arg]" each, on a line
// of its journal, prints the file "show" for a show call and ends with the status in "statut".
class SystemctlEnregistreur
{
public:
    SystemctlEnregistreur()
    {
        const QString script = FDossier.filePath(QStringLiteral("systemctl"));
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The PATH search starts the script by its full path, so dirname of $0 gives the folder
        // that holds its data files. The brackets keep argument borders visible when an argument
        // contains a space. A missing file means the default: no output, no error text, status 0.
        f.write("#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$d/journal\"; done\n"
                "echo >> \"$d/journal\"\n"
                "for a in \"$@\"; do [ \"$a\" = show ] && cat \"$d/show\" 2>/dev/null; done\n"
                "[ -f \"$d/erreur\" ] && cat \"$d/erreur\" >&2\n"
                "exit $(cat \"$d/statut\" 2>/dev/null || echo 0)\n");
        // Closing flushes the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        f.close();
        // Without the execute right the PATH search would pass over the script and go on to a
        // later systemctl.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FAncienPath = qgetenv("PATH");
        // The former PATH stays behind the folder because the script itself needs dirname and cat.
        qputenv("PATH", FDossier.path().toLocal8Bit() + ':' + FAncienPath);
    }
    // Runs before the members are destroyed, so PATH no longer names the folder when FDossier
    // deletes it.
    ~SystemctlEnregistreur() { qputenv("PATH", FAncienPath); }

    // One entry per call, oldest first. No journal gives an empty list, which is how a test shows
    // that systemctl was not called. A call without arguments leaves a blank line and is skipped.
    QStringList Appels() const
    {
        QFile f(FDossier.filePath(QStringLiteral("journal")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The script only appends, so earlier calls would otherwise show up in the next comparison.
    void Effacer() { QFile::remove(FDossier.filePath(QStringLiteral("journal"))); }
    // Replaces the whole file, and the text then serves for later calls until it is written again.
    // A failed ASSERT leaves this helper but not the test that called it.
    void Ecrire(const char* ANom, const QByteArray& ATexte)
    {
        QFile f(FDossier.filePath(QString::fromLatin1(ANom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ATexte);
    }
    void Repondre(const QByteArray& AShow) { Ecrire("show", AShow); }

private:
    QTemporaryDir FDossier;
    QByteArray FAncienPath;
};

// Account is left unset, so the unit gets the default user, and "Planning A" has a space so that
// quoting matters.
ServiceDefinition Definition(const QString& ANom)
{
    ServiceDefinition d;
    d.Name = ANom;
    d.DisplayName = QStringLiteral("Velloria - Serveur X");
    d.Executable = QStringLiteral("/opt/velloria/bin/serveur");
    d.Arguments = {QStringLiteral("-Serveur"), QStringLiteral("Planning A"), QStringLiteral("-svc")};
    return d;
}

// A missing file gives a null string, so a later contains check fails instead of crashing.
QString Lire(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(SystemdServiceManager, EachOperationRunsItsSystemctlArguments)
{
    SystemctlEnregistreur systemctl;
    QTemporaryDir unites;
    SystemdServiceManager m(unites.path());

    EXPECT_EQ(m.Install(Definition(QStringLiteral("P20241Service8B32B06B"))), 0u);
    // The reload comes first so that systemd knows the new unit file by the time it is enabled.
    EXPECT_EQ(systemctl.Appels(), (QStringList{QStringLiteral("[daemon-reload]"),
                                               QStringLiteral("[enable][P20241Service8B32B06B.service]")}));
    const QString unite = Lire(unites.filePath(QStringLiteral("P20241Service8B32B06B.service")));
    // The newlines around the text tie the match to a whole line of the unit.
    EXPECT_TRUE(unite.contains(QStringLiteral("\nExecStart=\"/opt/velloria/bin/serveur\" \"-Serveur\" \"Planning A\" \"-svc\"\n")));
    EXPECT_TRUE(unite.contains(QStringLiteral("\nUser=velloriaworks\nGroup=velloriaworks\n")));
    EXPECT_TRUE(unite.contains(QStringLiteral("\nRestartPreventExitStatus=150 151 152\n")));
    EXPECT_TRUE(unite.contains(QStringLiteral("\nWantedBy=multi-user.target\n")));
    EXPECT_EQ(m.Install(Definition(QStringLiteral("P20241Service8B32B06B"))), WinErr::ERROR_SERVICE_EXISTS);

    systemctl.Effacer();
    EXPECT_EQ(m.Start(QStringLiteral("P20241Service8B32B06B")), 0u);
    EXPECT_EQ(m.Stop(QStringLiteral("P20241Service8B32B06B")), 0u);
    // Needed before QueryStatus, which reads this text; Start and Stop above pass on the default
    // status 0 alone.
    systemctl.Repondre("LoadState=loaded\nActiveState=active\nExecMainCode=0\nExecMainStatus=0\n");
    ServiceStatus statut;
    EXPECT_EQ(m.QueryStatus(QStringLiteral("P20241Service8B32B06B"), statut), 0u);
    EXPECT_EQ(statut.State, ServiceState::Running);
    EXPECT_EQ(m.Remove(QStringLiteral("P20241Service8B32B06B")), 0u);
    // With --no-block, start and stop return once the job is queued, so their 0 does not mean that
    // the state was reached; QueryStatus tells that. Remove disables the unit before it reloads.
    EXPECT_EQ(systemctl.Appels(),
              (QStringList{QStringLiteral("[start][--no-block][P20241Service8B32B06B.service]"),
                           QStringLiteral("[stop][--no-block][P20241Service8B32B06B.service]"),
                           QStringLiteral("[show][P20241Service8B32B06B.service][--property=LoadState,ActiveState,SubState,ExecMainCode,ExecMainStatus]"),
                           QStringLiteral("[disable][P20241Service8B32B06B.service]"), QStringLiteral("[daemon-reload]")}));
    EXPECT_FALSE(QFile::exists(unites.filePath(QStringLiteral("P20241Service8B32B06B.service"))));
    EXPECT_EQ(m.Remove(QStringLiteral("P20241Service8B32B06B")), WinErr::ERROR_SERVICE_DOES_NOT_EXIST);
}

TEST(SystemdServiceManager, ShowAnswersGiveTheStatesStartTypesAndEnds)
{
    // GenreFin and StatutFin are the expected ExecMainCode and ExecMainStatus: 1 with 151 is a
    // process that exited with 151, 2 with 9 one killed by signal 9. Properties absent from the
    // text count as 0.
    struct Cas
    {
        const char* Show;
        uint32_t Etat;
        uint32_t GenreFin;
        uint32_t StatutFin;
    };
    const Cas cas[] = {
        {"LoadState=loaded\nActiveState=inactive\n", ServiceState::Stopped, 0, 0},
        {"LoadState=loaded\nActiveState=activating\n", ServiceState::StartPending, 0, 0},
        {"LoadState=loaded\nActiveState=deactivating\n", ServiceState::StopPending, 0, 0},
        {"LoadState=loaded\nActiveState=active\n", ServiceState::Running, 0, 0},
        {"LoadState=loaded\nActiveState=reloading\n", ServiceState::ContinuePending, 0, 0},
        {"LoadState=loaded\nActiveState=failed\nExecMainCode=1\nExecMainStatus=151\n", ServiceState::Stopped, 1, 151},
        {"LoadState=loaded\nActiveState=failed\nExecMainCode=2\nExecMainStatus=9\n", ServiceState::Stopped, 2, 9},
        // between a failure and its restart
        {"LoadState=loaded\nActiveState=activating\nSubState=auto-restart\nExecMainCode=2\nExecMainStatus=9\n",
         ServiceState::Stopped, 2, 9},
        {"LoadState=loaded\nActiveState=activating\nSubState=start\n", ServiceState::StartPending, 0, 0},
        {"LoadState=not-found\nActiveState=inactive\n", ServiceState::Unknown, 0, 0},
        // its file gone, a unit still runs until it stops (a service marked for deletion)
        {"LoadState=not-found\nActiveState=active\n", ServiceState::Running, 0, 0},
    };
    for (const Cas& c : cas) {
        const ServiceStatus s = SystemdServiceManager::StatusFromShow(QString::fromLatin1(c.Show));
        EXPECT_EQ(s.State, c.Etat) << c.Show;
        EXPECT_EQ(s.ExitKind, c.GenreFin) << c.Show;
        EXPECT_EQ(s.ExitStatus, c.StatutFin) << c.Show;
    }
    // An empty or absent UnitFileState gives Unreadable, not a guessed start type. A static unit
    // cannot be enabled, so it counts as OnDemand.
    const std::pair<const char*, uint32_t> modes[] = {{"UnitFileState=enabled\n", ServiceStart::Automatic},
                                                      {"UnitFileState=disabled\n", ServiceStart::OnDemand},
                                                      {"UnitFileState=static\n", ServiceStart::OnDemand},
                                                      {"UnitFileState=masked\n", ServiceStart::Disabled},
                                                      {"UnitFileState=\n", ServiceStart::Unreadable},
                                                      {"", ServiceStart::Unreadable}};
    for (const auto& [show, mode] : modes) EXPECT_EQ(SystemdServiceManager::StartTypeFromShow(QString::fromLatin1(show)), mode) << show;
}

// The count has to outlive a single call, so both looks go through the same manager. A rising
// CheckPoint tells a waiting caller that a pending service is still moving.
TEST(SystemdServiceManager, APendingStateCountsEachLookAsProgress)
{
    SystemctlEnregistreur systemctl;
    QTemporaryDir unites;
    SystemdServiceManager m(unites.path());
    systemctl.Repondre("LoadState=loaded\nActiveState=activating\n");
    ServiceStatus a, b;
    m.QueryStatus(QStringLiteral("S"), a);
    m.QueryStatus(QStringLiteral("S"), b);
    EXPECT_LT(a.CheckPoint, b.CheckPoint);
    systemctl.Repondre("LoadState=loaded\nActiveState=active\n");
    // b still holds the count of the look before, so the 0 must come from this call.
    m.QueryStatus(QStringLiteral("S"), b);
    EXPECT_EQ(b.CheckPoint, 0u);
}

TEST(SystemdServiceManager, FailuresOfSystemctlGiveWindowsCodes)
{
    SystemctlEnregistreur systemctl;
    QTemporaryDir unites;
    SystemdServiceManager m(unites.path());
    // Each row ends with the same status 1, so only the error text can tell the codes apart; an
    // unknown text falls back to ERROR_GEN_FAILURE.
    const std::pair<const char*, uint32_t> cas[] = {
        {"Failed to start S.service: Access denied\n", WinErr::ERROR_ACCESS_DENIED},
        {"Failed to start S.service: Interactive authentication required.\n", WinErr::ERROR_ACCESS_DENIED},
        {"Failed to start S.service: Unit S.service not found.\n", WinErr::ERROR_SERVICE_DOES_NOT_EXIST},
        {"Failed to start S.service: something else\n", WinErr::ERROR_GEN_FAILURE},
    };
    systemctl.Ecrire("statut", "1");
    for (const auto& [erreur, code] : cas) {
        systemctl.Ecrire("erreur", erreur);
        // No unit S exists in the folder, yet the answer follows systemctl's text: Start leaves it
        // to systemctl to find the unit.
        EXPECT_EQ(m.Start(QStringLiteral("S")), code) << erreur;
    }
}

TEST(SystemdServiceManager, NamesAndTextsThatWouldChangeTheUnitAreRefusedOrEscaped)
{
    SystemctlEnregistreur systemctl;
    QTemporaryDir unites;
    SystemdServiceManager m(unites.path());
    // An empty Argument or Dependance adds nothing to the definition, so a row changes just the
    // field it is about.
    struct Cas
    {
        QString Nom;
        QString Titre;
        QString Argument;
        QString Dependance;
        uint32_t Code;
    };
    const QString titre = QStringLiteral("Velloria - X");
    // A bad service name gives ERROR_INVALID_NAME; a bad title, argument or dependency gives
    // ERROR_INVALID_PARAMETER. A slash would lead out of the unit folder, a leading dash would
    // read as an option, a line break would add a directive such as ExecStartPre, and a final
    // backslash would join the next line to the title.
    const Cas cas[] = {
        {QStringLiteral("../evade"), titre, {}, {}, WinErr::ERROR_INVALID_NAME},
        {QStringLiteral(".."), titre, {}, {}, WinErr::ERROR_INVALID_NAME},
        {QStringLiteral("a/b"), titre, {}, {}, WinErr::ERROR_INVALID_NAME},
        {QStringLiteral("a\nb"), titre, {}, {}, WinErr::ERROR_INVALID_NAME},
        {QStringLiteral("-a"), titre, {}, {}, WinErr::ERROR_INVALID_NAME},
        {QStringLiteral("S"), QStringLiteral("X\nExecStartPre=/bin/sh"), {}, {}, WinErr::ERROR_INVALID_PARAMETER},
        {QStringLiteral("S"), QStringLiteral("X\r"), {}, {}, WinErr::ERROR_INVALID_PARAMETER},
        {QStringLiteral("S"), QStringLiteral("X\\"), {}, {}, WinErr::ERROR_INVALID_PARAMETER},
        {QStringLiteral("S"), titre, QStringLiteral("a\nb"), {}, WinErr::ERROR_INVALID_PARAMETER},
        {QStringLiteral("S"), titre, {}, QStringLiteral("../x"), WinErr::ERROR_INVALID_PARAMETER},
    };
    for (const Cas& c : cas) {
        ServiceDefinition d = Definition(c.Nom);
        d.DisplayName = c.Titre;
        if (!c.Argument.isEmpty()) d.Arguments << c.Argument;
        if (!c.Dependance.isEmpty()) d.Dependencies << c.Dependance;
        EXPECT_EQ(m.Install(d), c.Code) << c.Nom.toStdString() << " " << c.Titre.toStdString();
    }
    // Checked after all the rows: a refusal must come before a unit file is written or systemctl
    // is called.
    EXPECT_TRUE(QDir(unites.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(systemctl.Appels().isEmpty());
    const uint32_t refus = WinErr::ERROR_INVALID_NAME;
    ServiceStatus s;
    EXPECT_EQ(m.QueryStatus(QStringLiteral("../x"), s), refus);
    EXPECT_EQ(m.Start(QStringLiteral("a/b")), refus);
    EXPECT_EQ(m.Remove(QStringLiteral("..")), refus);
    EXPECT_TRUE(systemctl.Appels().isEmpty());

    // specifiers, variables, quotes and backslashes reach the server as they were written
    ServiceDefinition d = Definition(QStringLiteral("Sp"));
    // The unit's Description line carries DisplayName, so Description has to be kept apart and
    // still come back from QueryConfig.
    d.DisplayName = QStringLiteral("Velloria - 100% \"Été\"");
    d.Description = QStringLiteral("%n de $HOME");
    d.Arguments = {QStringLiteral("-Serveur"), QStringLiteral("Pl\"a%n $HOME \\x"), QStringLiteral("-svc")};
    ASSERT_EQ(m.Install(d), 0u);
    const QString unite = Lire(unites.filePath(QStringLiteral("Sp.service")));
    EXPECT_TRUE(unite.contains(QStringLiteral("\nDescription=Velloria - 100%% \"Été\"\n")));
    // The argument Pl"a%n $HOME \x gets a backslash before its quote, %% for %, $$ for $ and a
    // doubled backslash. In the title above only % is doubled, as systemd expands no variables
    // there.
    EXPECT_TRUE(unite.contains(QStringLiteral("\"-Serveur\" \"Pl\\\"a%%n $$HOME \\\\x\" \"-svc\"")));
    ServiceConfig config;
    // The answer holds the start type alone, so the names and command line read back below come
    // from what Install kept.
    systemctl.Repondre("UnitFileState=enabled\n");
    ASSERT_EQ(m.QueryConfig(QStringLiteral("Sp"), config), 0u);
    EXPECT_EQ(config.DisplayName, d.DisplayName);
    EXPECT_EQ(config.Description, d.Description);
    EXPECT_EQ(config.StartType, ServiceStart::Automatic);
    EXPECT_EQ(SplitCommandLine(config.CommandLine), QStringList{d.Executable} + d.Arguments);
    QList<ServiceEntry> liste;
    EXPECT_EQ(m.List(liste), 0u);
    // Stops the test here, because first() must not be called on an empty list.
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().Name, QStringLiteral("Sp"));
    EXPECT_EQ(liste.first().DisplayName, d.DisplayName);
}

TEST(SystemdServiceManager, DependenciesAndDelayedStartReachTheUnitInOrder)
{
    ServiceDefinition d = Definition(QStringLiteral("S"));
    // One name without the suffix and one with it: A becomes A.service, B.service stays as it is.
    d.Dependencies = {QStringLiteral("A"), QStringLiteral("B.service")};
    d.DelayedStart = true;
    // The ".\" prefix of a local Windows account is dropped, and planif then takes the place of
    // the default account passed to UnitFileText.
    d.Account = QStringLiteral(".\\planif");
    const QString t = UnitFileText(d, QStringLiteral("velloriaworks"));
    // Requires alone sets no order between units, so the same list is repeated in After.
    EXPECT_TRUE(t.contains(QStringLiteral("\nRequires=A.service B.service\nAfter=A.service B.service\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nAfter=network-online.target\nWants=network-online.target\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nUser=planif\nGroup=planif\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nRestart=on-failure\nRestartSec=60\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nStartLimitIntervalSec=1800\n")));
}

TEST(SystemdServiceManager, CommandLinesSplitAsTheyAreQuoted)
{
    // A quoted empty word gives one empty word, while an empty line gives none. Inside quotes, a
    // backslash keeps the quote or backslash that follows it.
    const std::pair<QString, QStringList> cas[] = {
        {QStringLiteral(" -Serveur \"Planning A\""), {QStringLiteral("-Serveur"), QStringLiteral("Planning A")}},
        {QStringLiteral("-Serveur \"a \\\"b\\\" \\\\c\""), {QStringLiteral("-Serveur"), QStringLiteral("a \"b\" \\c")}},
        {QStringLiteral("  a   b "), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\"\""), {QString()}},
        {QString(), {}},
    };
    for (const auto& [ligne, mots] : cas) {
        EXPECT_EQ(SplitCommandLine(ligne), mots) << ligne.toStdString();
        QStringList cites;
        for (const QString& m : mots) cites << QuoteCommandWord(m);
        // Compares words, not text: quoting "a" and "b" again does not bring back the extra spaces
        // of "  a   b ", but must split into the same two words.
        EXPECT_EQ(SplitCommandLine(cites.join(u' ')), mots) << ligne.toStdString();
    }
}
