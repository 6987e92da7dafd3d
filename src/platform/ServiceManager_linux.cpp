/*
 * Checks service definitions, turns them into unit files and back, and drives them through
 * systemctl or keeps them in memory. In the systemd manager the configuration is read from the
 * unit file in FUnitFolder, while the state and start type come from the answer of systemctl show.
 * The escaping helpers work in pairs, one writing what the other reads, and must change together.
 * CheckServiceDefinition has to come before UnitFileText, which checks nothing. Start and stop
 * requests only set a change going, and callers follow it with QueryStatus, which also counts the
 * check points.
 */
#include "platform/ServiceManager.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// UnitFileText copies these into each unit file, so a change here reaches only the units written
// afterwards.
const QList<uint32_t> NoRestartExitStatuses = {150, 151, 152};

namespace {

constexpr qsizetype NameLengthMax = 200;
// Applies to the launch of systemctl and again to its run, so one call can block for about twice
// as long.
constexpr int SystemctlTimeoutMs = 30000;
// The Description key of the unit holds the display name, so the longer description needs a key of
// its own; systemd ignores keys that begin with X-.
const QString DescriptionKey = QStringLiteral("X-Velloria-Description");

// A local static, so it exists from the first use, whichever file's initialisation asks for it; it
// may hold null.
std::unique_ptr<ServiceManager>& Current()
{
    static std::unique_ptr<ServiceManager> manager;   // NOLINT: the process's one manager
    return manager;
}

// A line break inside a value would end its line in the unit file and let the rest be read as
// another setting. The Unicode line and paragraph separators count as breaks too.
bool HasControl(const QString& AText)
{
    for (const QChar c : AText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar(0x2028) || c == QChar(0x2029)) return true;
    return false;
}

// A value of a unit file that systemd reads as it stands but for its specifiers.
QString FreeText(const QString& AText)
{
    QString r = AText;
    r.replace(u'%', QStringLiteral("%%"));
    return r;
}

// Undoes FreeText: a display name of 50% off is stored as 50%% off and read back as 50% off.
QString FromFreeText(const QString& AText)
{
    QString r = AText;
    r.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return r;
}

// A word of ExecStart: quoted, with C escapes for quotes and backslashes, "%%" for a specifier's
// sign and "$$" for a variable's.
QString ExecWord(const QString& AWord)
{
    // The quotes are written even when nothing needs them, which keeps an empty argument as a word
    // of its own. For example a"b$c becomes "a\"b$$c".
    QString r(u'"');
    for (const QChar c : AWord) {
        if (c == u'\\') r += QStringLiteral("\\\\");
        else if (c == u'"') r += QStringLiteral("\\\"");
        else if (c == u'%') r += QStringLiteral("%%");
        else if (c == u'$') r += QStringLiteral("$$");
        else r += c;
    }
    return r + u'"';
}

// The words of an ExecStart line as ExecWord writes them.
QStringList ExecWords(const QString& ALine)
{
    QStringList words;
    QString word;
    // inWord is kept apart from word because a quoted empty word has no characters and must still
    // be added to the list.
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < ALine.size(); ++i) {
        const QChar c = ALine.at(i);
        if (!quoted && c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // An escaped character is taken together with its backslash by the extra ++i, so an
        // escaped quote never reaches the test that toggles quoted. A doubled % or $ gives one
        // sign, and a single one is kept as it is.
        if (c == u'"') quoted = !quoted;
        else if (c == u'\\' && i + 1 < ALine.size()) word += ALine.at(++i);
        else if ((c == u'%' || c == u'$') && i + 1 < ALine.size() && ALine.at(i + 1) == c) word += ALine.at(++i);
        else word += c;
    }
    if (inWord) words << word;
    return words;
}

// Dependencies may name other kinds of units: network.target stays as it is, and spooler becomes
// spooler.service.
QString UnitName(const QString& AName)
{
    static const QStringList suffixes = {QStringLiteral(".service"), QStringLiteral(".target"), QStringLiteral(".socket"),
                                         QStringLiteral(".mount"), QStringLiteral(".path"), QStringLiteral(".timer")};
    for (const QString& s : suffixes)
        if (AName.endsWith(s)) return AName;
    return AName + QStringLiteral(".service");
}

bool IsValidAccount(const QString& AAccount)
{
    if (AAccount.isEmpty() || AAccount.size() > 32) return false;
    // Digits, dashes and dots are allowed from the second character on: a1 passes, 1a and -a do
    // not.
    for (qsizetype i = 0; i < AAccount.size(); ++i) {
        const char16_t c = AAccount.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        if (!(letter || (i > 0 && other))) return false;
    }
    return true;
}

// CheckServiceDefinition and UnitFileText both strip the prefix through here, so the name that was
// checked is the name that gets written.
QString AccountOf(const QString& AAccount)
{
    // the local machine's form of Windows: ".\name"
    return AAccount.startsWith(QStringLiteral(".\\")) ? AAccount.mid(2) : AAccount;
}

// Key=value lines of a unit file; the last of a key wins, as systemd reads single values.
std::map<QString, QString> ReadUnitFile(const QString& APath, bool& AFound)
{
    std::map<QString, QString> values;
    QFile f(APath);
    AFound = f.open(QIODevice::ReadOnly);
    if (!AFound) return values;
    // At most 1 MiB is read, which bounds the memory a huge file could take.
    const QStringList lines = QString::fromUtf8(f.read(1 << 20)).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Sections are skipped and not remembered, so the same key in two sections is one entry.
        // The split is at the first equals sign, so a value may contain others: ExecStart="/opt/a"
        // "x=1" has the key ExecStart.
        if (eq <= 0 || line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(u'[')) continue;
        values[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return values;
}

std::map<QString, QString> ShowValues(const QString& AShow)
{
    std::map<QString, QString> values;
    for (const QString& line : AShow.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) values[line.left(eq)] = line.mid(eq + 1).trimmed();
    }
    return values;
}

} // namespace

// The systemd manager is built at the first call that finds none, also after
// SetServiceManager(nullptr). The reference holds until the next SetServiceManager.
ServiceManager& CurrentServiceManager()
{
    if (!Current()) Current() = std::make_unique<SystemdServiceManager>();
    return *Current();
}

void SetServiceManager(std::unique_ptr<ServiceManager> AManager)
{
    // The former manager is destroyed here, and references obtained from CurrentServiceManager die
    // with it.
    Current() = std::move(AManager);
}

bool IsValidServiceName(const QString& AName)
{
    if (AName.isEmpty() || AName.size() > NameLengthMax) return false;
    bool onlyDots = true;
    for (const QChar c : AName) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
                        u == u'.' || u == u'@' || u == u'-';
        if (!ok) return false;
        if (u != u'.') onlyDots = false;
    }
    // The name becomes a file name and an argument of systemctl: dots alone could name a folder,
    // and a leading dash would be read as an option.
    return !onlyDots && !AName.startsWith(u'-');
}

uint32_t CheckServiceDefinition(const ServiceDefinition& ADefinition)
{
    // The name comes first because it has its own code; a definition with a bad name and a bad
    // executable gives 123, not 87.
    if (!IsValidServiceName(ADefinition.Name)) return WinErr::ERROR_INVALID_NAME;
    QStringList texts = {ADefinition.DisplayName, ADefinition.Description, ADefinition.Executable, ADefinition.Account};
    texts << ADefinition.Arguments << ADefinition.Dependencies;
    for (const QString& t : texts)
        if (HasControl(t)) return WinErr::ERROR_INVALID_PARAMETER;
    // a final backslash would join the next line of the unit file
    for (const QString& t : {ADefinition.DisplayName, ADefinition.Description})
        if (t.endsWith(u'\\')) return WinErr::ERROR_INVALID_PARAMETER;
    if (!QDir::isAbsolutePath(ADefinition.Executable)) return WinErr::ERROR_INVALID_PARAMETER;
    for (const QString& d : ADefinition.Dependencies)
        if (!IsValidServiceName(d)) return WinErr::ERROR_INVALID_PARAMETER;
    // An empty account is accepted, as UnitFileText puts the default one in its place.
    if (!ADefinition.Account.isEmpty() && !IsValidAccount(AccountOf(ADefinition.Account))) return WinErr::ERROR_INVALID_PARAMETER;
    return 0;
}

// Outside quotes a backslash is an ordinary character, so C:\dir\a needs no quoting. Inside them
// it escapes only a quote or another backslash. The text a "b c" "" gives three words, the last
// one empty.
QStringList SplitCommandLine(const QString& ACommandLine)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < ACommandLine.size(); ++i) {
        const QChar c = ACommandLine.at(i);
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'"') quoted = !quoted;
        else if (quoted && c == u'\\' && i + 1 < ACommandLine.size() &&
                 (ACommandLine.at(i + 1) == u'"' || ACommandLine.at(i + 1) == u'\\'))
            word += ACommandLine.at(++i);
        else word += c;
    }
    if (inWord) words << word;
    return words;
}

QString QuoteCommandWord(const QString& AWord)
{
    // A word with backslashes but no blank or quote is returned unchanged, since SplitCommandLine
    // reads them literally there.
    if (!AWord.isEmpty() && !AWord.contains(u' ') && !AWord.contains(u'\t') && !AWord.contains(u'"')) return AWord;
    QString r(u'"');
    for (const QChar c : AWord) {
        if (c == u'"' || c == u'\\') r += u'\\';
        r += c;
    }
    return r + u'"';
}

// The definition must have passed CheckServiceDefinition: the texts are written on single lines,
// and a line break in one would add settings to the unit.
QString UnitFileText(const ServiceDefinition& ADefinition, const QString& ADefaultAccount)
{
    const ServiceDefinition& d = ADefinition;
    QStringList units;
    for (const QString& dep : d.Dependencies) units << UnitName(dep);
    const QString account = d.Account.isEmpty() ? ADefaultAccount : AccountOf(d.Account);
    QString t;
    t += QStringLiteral("[Unit]\n");
    t += QStringLiteral("Description=") + FreeText(d.DisplayName) + u'\n';
    if (!d.Description.isEmpty()) t += DescriptionKey + u'=' + FreeText(d.Description) + u'\n';
    // Requires alone would start the services side by side; After makes this one wait for them.
    if (!units.isEmpty()) {
        t += QStringLiteral("Requires=") + units.join(u' ') + u'\n';
        t += QStringLiteral("After=") + units.join(u' ') + u'\n';
    }
    // The delay is expressed as an order: the unit starts after the network is up. Wants pulls
    // that target in without making the service fail when the target does.
    if (d.DelayedStart) {
        t += QStringLiteral("After=network-online.target\n");
        t += QStringLiteral("Wants=network-online.target\n");
    }
    // The window in which systemd counts starts. With restarts 60 seconds apart, its usual window
    // of 10 seconds would never see two of them, and a service failing over and over would be
    // restarted without end.
    t += QStringLiteral("StartLimitIntervalSec=1800\n");
    t += QStringLiteral("\n[Service]\nType=simple\n");
    QStringList exec = {ExecWord(d.Executable)};
    for (const QString& a : d.Arguments) exec << ExecWord(a);
    t += QStringLiteral("ExecStart=") + exec.join(u' ') + u'\n';
    // With no account at all both lines are left out and systemd chooses the user. Otherwise a
    // group named like the account must exist.
    if (!account.isEmpty()) {
        t += QStringLiteral("User=") + account + u'\n';
        t += QStringLiteral("Group=") + account + u'\n';
    }
    // A clean exit is not restarted; a failure is, after 60 seconds, unless its status is listed
    // in NoRestartExitStatuses.
    t += QStringLiteral("Restart=on-failure\nRestartSec=60\n");
    QStringList statuses;
    for (const uint32_t s : NoRestartExitStatuses) statuses << QString::number(s);
    t += QStringLiteral("RestartPreventExitStatus=") + statuses.join(u' ') + u'\n';
    // Without an Install section systemd reports the unit as static, which StartTypeFromShow gives
    // back as started on demand.
    if (d.AutoStart) t += QStringLiteral("\n[Install]\nWantedBy=multi-user.target\n");
    return t;
}

// ---- systemd ---------------------------------------------------------------------------------

SystemdServiceManager::SystemdServiceManager(const QString& AUnitFolder, bool AUserScope, const QString& ADefaultAccount)
    : FUnitFolder(AUnitFolder), FUserScope(AUserScope), FDefaultAccount(ADefaultAccount)
{
    // A folder passed by the caller is kept in either scope; the scope then only decides whether
    // systemctl is given --user.
    if (FUnitFolder.isEmpty())
        FUnitFolder = AUserScope ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                       QStringLiteral("/systemd/user")
                                 : QStringLiteral("/etc/systemd/system");
}

// The name must have passed IsValidServiceName, which admits no slash, so the path cannot leave
// the folder.
QString SystemdServiceManager::UnitPath(const QString& AName) const
{
    return FUnitFolder + u'/' + AName + QStringLiteral(".service");
}

uint32_t SystemdServiceManager::Systemctl(QStringList AArguments, QString* AOutput)
{
    if (FUserScope) AArguments.prepend(QStringLiteral("--user"));
    QProcess p;
    p.start(QStringLiteral("systemctl"), AArguments, QIODevice::ReadOnly);
    // A launch that fails is reported as a missing file, the usual cause being that systemctl is
    // not in PATH.
    if (!p.waitForStarted(SystemctlTimeoutMs)) return WinErr::ERROR_FILE_NOT_FOUND;
    if (!p.waitForFinished(SystemctlTimeoutMs)) {
        // The second wait collects the killed process before the QProcess is destroyed.
        p.kill();
        p.waitForFinished(1000);
        return WinErr::ERROR_SERVICE_REQUEST_TIMEOUT;
    }
    // Filled even when systemctl then reports a failure, but left untouched on a time-out.
    if (AOutput) *AOutput = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return 0;
    const QString error = QString::fromUtf8(p.readAllStandardError());
    // The exit code does not tell these causes apart, so the error text decides. Refused access is
    // looked for first, and a text that matches nothing becomes the general failure.
    if (error.contains(QStringLiteral("Access denied"), Qt::CaseInsensitive) ||
        error.contains(QStringLiteral("authentication required"), Qt::CaseInsensitive) ||
        error.contains(QStringLiteral("Permission denied"), Qt::CaseInsensitive))
        return WinErr::ERROR_ACCESS_DENIED;
    if (error.contains(QStringLiteral("not found"), Qt::CaseInsensitive) ||
        error.contains(QStringLiteral("not loaded"), Qt::CaseInsensitive) || error.contains(QStringLiteral("does not exist")))
        return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    return WinErr::ERROR_GEN_FAILURE;
}

uint32_t SystemdServiceManager::Install(const ServiceDefinition& ADefinition)
{
    const uint32_t check = CheckServiceDefinition(ADefinition);
    if (check != 0) return check;
    const QString path = UnitPath(ADefinition.Name);
    // For Install, Remove and QueryConfig a service exists when its unit file does; QueryStatus
    // goes by what systemd has loaded.
    if (QFileInfo::exists(path)) return WinErr::ERROR_SERVICE_EXISTS;
    if (!QDir().mkpath(FUnitFolder)) return WinErr::ERROR_ACCESS_DENIED;
    // Written under a temporary name and renamed by commit, so systemd never reads half a unit. A
    // failed write makes commit fail, which is why the result of write is not tested.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return WinErr::ERROR_ACCESS_DENIED;
    f.write(UnitFileText(ADefinition, FDefaultAccount).toUtf8());
    // Readable by everyone, so that QueryConfig also works for a process without privileges. It is
    // set before commit, so the file appears with its final mode.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!f.commit()) return WinErr::ERROR_ACCESS_DENIED;
    // systemd must reread its folders before it is asked about the new unit. From here on a
    // failure is returned with the unit file left in place.
    uint32_t r = Systemctl({QStringLiteral("daemon-reload")});
    if (r == 0 && ADefinition.AutoStart) r = Systemctl({QStringLiteral("enable"), ADefinition.Name + QStringLiteral(".service")});
    return r;
}

uint32_t SystemdServiceManager::Remove(const QString& AName)
{
    if (!IsValidServiceName(AName)) return WinErr::ERROR_INVALID_NAME;
    const QString path = UnitPath(AName);
    if (!QFileInfo::exists(path)) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    // a unit that was never enabled has nothing to disable
    Systemctl({QStringLiteral("disable"), AName + QStringLiteral(".service")});
    // The file goes after the disable, which needs the unit to be there. A running service is not
    // stopped: systemd keeps it until it ends, and StatusFromShow then reports it as unknown.
    if (!QFile::remove(path)) return WinErr::ERROR_ACCESS_DENIED;
    FCheckPoints.erase(AName);
    return Systemctl({QStringLiteral("daemon-reload")});
}

uint32_t SystemdServiceManager::List(QList<ServiceEntry>& AEntries)
{
    AEntries.clear();
    const QDir folder(FUnitFolder);
    // No folder means that nothing has been installed yet, which is an empty list and not a
    // failure.
    if (!folder.exists()) return 0;
    for (const QString& file : folder.entryList({QStringLiteral("*.service")}, QDir::Files, QDir::Name)) {
        // The suffix .service has eight characters: spool.service gives spool.
        const QString name = file.chopped(8);
        // The folder may hold units written by others; those whose name the other calls would
        // refuse are left out.
        if (!IsValidServiceName(name)) continue;
        bool found = false;
        const auto values = ReadUnitFile(folder.filePath(file), found);
        if (!found) continue;
        const auto it = values.find(QStringLiteral("Description"));
        AEntries.append({name, it == values.end() ? QString() : FromFreeText(it->second)});
    }
    return 0;
}

uint32_t SystemdServiceManager::QueryConfig(const QString& AName, ServiceConfig& AConfig)
{
    AConfig = {};
    if (!IsValidServiceName(AName)) return WinErr::ERROR_INVALID_NAME;
    bool found = false;
    const auto values = ReadUnitFile(UnitPath(AName), found);
    if (!found) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    const auto value = [&](const QString& AKey) {
        const auto it = values.find(AKey);
        return it == values.end() ? QString() : it->second;
    };
    AConfig.DisplayName = FromFreeText(value(QStringLiteral("Description")));
    AConfig.Description = FromFreeText(value(DescriptionKey));
    // The words are decoded from systemd's quoting and written again in that of SplitCommandLine:
    // "/opt/a" "x y" "50%%" in the file gives "/opt/a" "x y" 50%.
    const QStringList words = ExecWords(value(QStringLiteral("ExecStart")));
    if (!words.isEmpty()) {
        QStringList line = {u'"' + words.first() + u'"'};
        for (qsizetype i = 1; i < words.size(); ++i) line << QuoteCommandWord(words.at(i));
        AConfig.CommandLine = line.join(u' ');
    }
    // If systemctl fails here, the query still succeeds with what the file gave, and the start
    // type stays Unreadable.
    QString show;
    if (Systemctl({QStringLiteral("show"), AName + QStringLiteral(".service"), QStringLiteral("--property=UnitFileState")},
                  &show) == 0)
        AConfig.StartType = StartTypeFromShow(show);
    return 0;
}

ServiceStatus SystemdServiceManager::StatusFromShow(const QString& AShow)
{
    const auto values = ShowValues(AShow);
    const auto value = [&](const char* AKey) {
        const auto it = values.find(QString::fromLatin1(AKey));
        return it == values.end() ? QString() : it->second;
    };
    // A failed unit is stopped as far as Windows is concerned; the exit kind and status tell how
    // it ended. A state not listed here gives Unknown.
    static const std::map<QString, uint32_t> states = {
        {QStringLiteral("inactive"), ServiceState::Stopped},      {QStringLiteral("activating"), ServiceState::StartPending},
        {QStringLiteral("deactivating"), ServiceState::StopPending}, {QStringLiteral("active"), ServiceState::Running},
        {QStringLiteral("reloading"), ServiceState::ContinuePending}, {QStringLiteral("failed"), ServiceState::Stopped}};
    ServiceStatus s;
    // The corrections below depend on their order. A unit waiting for its restart shows as
    // activating and is first turned into stopped. For a unit it does not know, systemctl show
    // still succeeds, with LoadState not-found and ActiveState inactive: stopped, then unknown,
    // which QueryStatus answers with 1060.
    const auto it = states.find(value("ActiveState"));
    s.State = it == states.end() ? ServiceState::Unknown : it->second;
    // waiting to be restarted after a failure, it is stopped, as a Windows service between its
    // failure and the restart of its failure actions
    if (value("SubState") == QLatin1String("auto-restart")) s.State = ServiceState::Stopped;
    // a unit whose file is gone lives on only while it runs, as a service marked for deletion
    if (value("LoadState") != QLatin1String("loaded") && s.State == ServiceState::Stopped) s.State = ServiceState::Unknown;
    bool ok = false;
    // A missing or non-numeric value leaves None, and a status that cannot be read becomes 0.
    const uint32_t code = value("ExecMainCode").toUInt(&ok);
    s.ExitKind = ok ? code : ServiceExit::None;
    s.ExitStatus = value("ExecMainStatus").toUInt();
    return s;
}

uint32_t SystemdServiceManager::StartTypeFromShow(const QString& AShow)
{
    const auto values = ShowValues(AShow);
    const auto it = values.find(QStringLiteral("UnitFileState"));
    const QString v = it == values.end() ? QString() : it->second;
    if (v == QLatin1String("enabled") || v == QLatin1String("enabled-runtime")) return ServiceStart::Automatic;
    // A static unit has no Install section and cannot be enabled, but it can still be started by
    // hand.
    if (v == QLatin1String("disabled") || v == QLatin1String("static")) return ServiceStart::OnDemand;
    if (v == QLatin1String("masked") || v == QLatin1String("masked-runtime")) return ServiceStart::Disabled;
    return ServiceStart::Unreadable;
}

uint32_t SystemdServiceManager::QueryStatus(const QString& AName, ServiceStatus& AStatus)
{
    AStatus = {};
    if (!IsValidServiceName(AName)) return WinErr::ERROR_INVALID_NAME;
    QString show;
    // All five properties come from one call, so StatusFromShow judges a single answer rather than
    // several taken at different moments.
    const uint32_t r = Systemctl({QStringLiteral("show"), AName + QStringLiteral(".service"),
                                  QStringLiteral("--property=LoadState,ActiveState,SubState,ExecMainCode,ExecMainStatus")},
                                 &show);
    if (r != 0) return r;
    AStatus = StatusFromShow(show);
    // systemd tells no progress of a pending state: each look counts as one, so that the caller
    // waits as long as systemd keeps it pending (its own time-outs end it)
    const bool pending = AStatus.State == ServiceState::StartPending || AStatus.State == ServiceState::StopPending ||
                         AStatus.State == ServiceState::ContinuePending;
    // The first look creates the entry at 0 and gives 1, the next ones 2, 3 and so on. A look that
    // finds no pending state drops the entry, so the next wait begins at 1 again.
    if (pending) AStatus.CheckPoint = ++FCheckPoints[AName];
    else FCheckPoints.erase(AName);
    return AStatus.State == ServiceState::Unknown ? WinErr::ERROR_SERVICE_DOES_NOT_EXIST : 0;
}

uint32_t SystemdServiceManager::Start(const QString& AName)
{
    if (!IsValidServiceName(AName)) return WinErr::ERROR_INVALID_NAME;
    // With --no-block systemctl returns once the job is queued, so a service slow to start does
    // not run into SystemctlTimeoutMs.
    return Systemctl({QStringLiteral("start"), QStringLiteral("--no-block"), AName + QStringLiteral(".service")});
}

uint32_t SystemdServiceManager::Stop(const QString& AName)
{
    if (!IsValidServiceName(AName)) return WinErr::ERROR_INVALID_NAME;
    return Systemctl({QStringLiteral("stop"), QStringLiteral("--no-block"), AName + QStringLiteral(".service")});
}

// ---- in memory -------------------------------------------------------------------------------

void InProcessServiceManager::Forget(const QString& AName)
{
    // Both containers must lose the name together: List looks up each name of Order with
    // operator[], which would create an empty service for one left behind.
    Services.erase(AName);
    Order.removeAll(AName);
}

uint32_t InProcessServiceManager::Install(const ServiceDefinition& ADefinition)
{
    // Recorded before any check, so a test also sees the calls that were refused.
    Calls << QStringLiteral("install ") + ADefinition.Name;
    const uint32_t check = CheckServiceDefinition(ADefinition);
    if (check != 0) return check;
    // A service marked for deletion still counts as existing until it is forgotten.
    if (Services.count(ADefinition.Name)) return WinErr::ERROR_SERVICE_EXISTS;
    Service s;
    s.Definition = ADefinition;
    s.Status.State = ServiceState::Stopped;
    Services[ADefinition.Name] = s;
    Order << ADefinition.Name;
    return 0;
}

uint32_t InProcessServiceManager::Remove(const QString& AName)
{
    Calls << QStringLiteral("remove ") + AName;
    const auto it = Services.find(AName);
    if (it == Services.end()) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    if (it->second.MarkedForDeletion) return WinErr::ERROR_SERVICE_MARKED_FOR_DELETE;
    // A stopped service goes at once. Any other state, pending ones included, only marks it, and
    // QueryStatus finishes the removal.
    if (it->second.Status.State == ServiceState::Stopped) Forget(AName);
    else it->second.MarkedForDeletion = true;
    return 0;
}

uint32_t InProcessServiceManager::List(QList<ServiceEntry>& AEntries)
{
    AEntries.clear();
    for (const QString& n : std::as_const(Order)) AEntries.append({n, Services[n].Definition.DisplayName});
    return 0;
}

uint32_t InProcessServiceManager::QueryConfig(const QString& AName, ServiceConfig& AConfig)
{
    AConfig = {};
    const auto it = Services.find(AName);
    if (it == Services.end()) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    const ServiceDefinition& d = it->second.Definition;
    AConfig.DisplayName = d.DisplayName;
    AConfig.Description = d.Description;
    QStringList line = {u'"' + d.Executable + u'"'};
    for (const QString& a : d.Arguments) line << QuoteCommandWord(a);
    AConfig.CommandLine = line.join(u' ');
    // A delayed start is reported as automatic like any other.
    AConfig.StartType = d.AutoStart ? ServiceStart::Automatic : ServiceStart::OnDemand;
    return 0;
}

uint32_t InProcessServiceManager::QueryStatus(const QString& AName, ServiceStatus& AStatus)
{
    AStatus = {};
    auto it = Services.find(AName);
    if (it == Services.end()) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    // The hook runs before the status is copied, so a test can move a pending state on at each
    // look. It must not erase the service, whose iterator is used again just below.
    if (OnQuery) OnQuery(AName, it->second);
    // Stop only changes the state, so a marked service disappears at the first look that finds it
    // stopped.
    if (it->second.MarkedForDeletion && it->second.Status.State == ServiceState::Stopped) {
        Forget(AName);
        return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    }
    AStatus = it->second.Status;
    return 0;
}

uint32_t InProcessServiceManager::Start(const QString& AName)
{
    Calls << QStringLiteral("start ") + AName;
    auto it = Services.find(AName);
    if (it == Services.end()) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    if (it->second.MarkedForDeletion) return WinErr::ERROR_SERVICE_MARKED_FOR_DELETE;
    // The hook replaces the default entirely: it has to set the state itself, and its result is
    // what the caller gets.
    if (OnStart) return OnStart(AName, it->second);
    // Clears the exit kind and status left by the previous run before the new state is set.
    it->second.Status = {};
    it->second.Status.State = ServiceState::Running;
    return 0;
}

uint32_t InProcessServiceManager::Stop(const QString& AName)
{
    Calls << QStringLiteral("stop ") + AName;
    auto it = Services.find(AName);
    if (it == Services.end()) return WinErr::ERROR_SERVICE_DOES_NOT_EXIST;
    // Tested before the hook, so OnStop never sees a stopped service. A service marked for
    // deletion can still be stopped, which is how its removal completes.
    if (it->second.Status.State == ServiceState::Stopped) return WinErr::ERROR_SERVICE_NOT_ACTIVE;
    if (OnStop) return OnStop(AName, it->second);
    it->second.Status.State = ServiceState::Stopped;
    return 0;
}
