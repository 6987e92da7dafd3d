#pragma once
// Stands in for the Windows service control manager: a service is a unit of systemd, written as
// a unit file (through a temporary file and a rename) and driven with systemctl, whose argument
// lists never go through a shell; tests put an in-process manager in its place. States, start
// types and failures are given as Windows gives them.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace WinErr {
constexpr uint32_t ERROR_GEN_FAILURE = 31;
constexpr uint32_t ERROR_INVALID_NAME = 123;
constexpr uint32_t ERROR_SERVICE_REQUEST_TIMEOUT = 1053;
constexpr uint32_t ERROR_SERVICE_ALREADY_RUNNING = 1056;
constexpr uint32_t ERROR_SERVICE_DOES_NOT_EXIST = 1060;
constexpr uint32_t ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061;
constexpr uint32_t ERROR_SERVICE_NOT_ACTIVE = 1062;
constexpr uint32_t ERROR_SERVICE_MARKED_FOR_DELETE = 1072;
constexpr uint32_t ERROR_SERVICE_EXISTS = 1073;
} // namespace WinErr

// The current state of a service, as Windows numbers it (0: unknown, the service cannot be read).
namespace ServiceState {
constexpr uint32_t Unknown = 0;
constexpr uint32_t Stopped = 1;
constexpr uint32_t StartPending = 2;
constexpr uint32_t StopPending = 3;
constexpr uint32_t Running = 4;
constexpr uint32_t ContinuePending = 5;
constexpr uint32_t PausePending = 6;
constexpr uint32_t Paused = 7;
} // namespace ServiceState

// The start type, as Windows numbers it (5: the configuration could not be read).
namespace ServiceStart {
constexpr uint32_t Automatic = 2;
constexpr uint32_t OnDemand = 3;
constexpr uint32_t Disabled = 4;
constexpr uint32_t Unreadable = 5;
} // namespace ServiceStart

// How the main process of a service last ended (systemd's ExecMainCode).
namespace ServiceExit {
constexpr uint32_t None = 0;
constexpr uint32_t Exited = 1;   // ExitStatus is its exit status
constexpr uint32_t Killed = 2;
constexpr uint32_t Dumped = 3;
} // namespace ServiceExit

struct ServiceDefinition
{
    QString Name;               // letters, digits and "_.@-" only
    QString DisplayName;
    QString Description;
    QString Executable;         // absolute path
    QStringList Arguments;      // after the executable, one word each
    QStringList Dependencies;   // service names, in order
    QString Account;            // empty: the product's service account
    bool AutoStart = true;
    bool DelayedStart = false;
};

struct ServiceConfig
{
    QString DisplayName;
    QString Description;
    QString CommandLine;   // the executable in double quotes, then the arguments
    uint32_t StartType = ServiceStart::Unreadable;
};

struct ServiceStatus
{
    uint32_t State = ServiceState::Unknown;
    uint32_t CheckPoint = 0;   // grows while a pending state makes progress
    uint32_t WaitHint = 0;     // ms the caller may wait for the next progress; 0: its own default
    uint32_t ExitKind = ServiceExit::None;
    uint32_t ExitStatus = 0;
};

struct ServiceEntry
{
    QString Name;
    QString DisplayName;
};

class ServiceManager
{
public:
    virtual ~ServiceManager() = default;
    // 1073 when the service exists, 87 when the definition is refused (CheckServiceDefinition).
    virtual uint32_t Install(const ServiceDefinition& ADefinition) = 0;
    // A running service stays until it stops, as Windows keeps one marked for deletion.
    virtual uint32_t Remove(const QString& AName) = 0;
    virtual uint32_t List(QList<ServiceEntry>& AEntries) = 0;
    // 1060 for a service that does not exist.
    virtual uint32_t QueryConfig(const QString& AName, ServiceConfig& AConfig) = 0;
    virtual uint32_t QueryStatus(const QString& AName, ServiceStatus& AStatus) = 0;
    // Both return once the request is sent; the state tells the rest.
    virtual uint32_t Start(const QString& AName) = 0;
    virtual uint32_t Stop(const QString& AName) = 0;
};

// The process's manager: systemd's unless a test set another.
ServiceManager& CurrentServiceManager();
// Takes it; nullptr gives systemd's back.
void SetServiceManager(std::unique_ptr<ServiceManager> AManager);

// Letters, digits and "_.@-", not only dots, at most 200 characters.
bool IsValidServiceName(const QString& AName);
// 0, or 87 (a control character such as a line break in a field, a relative executable, an
// account or a dependency that is not a plain name, a text ending in a backslash), or 123 (the
// name).
uint32_t CheckServiceDefinition(const ServiceDefinition& ADefinition);
// The words of a command line: blanks separate them, double quotes group, and inside quotes \"
// and \\ stand for a quote and a backslash.
QStringList SplitCommandLine(const QString& ACommandLine);
// A word as SplitCommandLine reads it back: in double quotes when it holds a blank or a quote.
QString QuoteCommandWord(const QString& AWord);
// The text of a unit file (the definition checked first); ADefaultAccount runs a service that
// names none.
QString UnitFileText(const ServiceDefinition& ADefinition, const QString& ADefaultAccount);
// The exit statuses that must end a service for good rather than restart it.
extern const QList<uint32_t> NoRestartExitStatuses;

class SystemdServiceManager : public ServiceManager
{
public:
    // AUnitFolder: where the unit files go (empty: /etc/systemd/system, or the user's
    // ~/.config/systemd/user with AUserScope, which drives the user's manager: tests).
    explicit SystemdServiceManager(const QString& AUnitFolder = {}, bool AUserScope = false,
                                   const QString& ADefaultAccount = QStringLiteral("velloriaworks"));

    uint32_t Install(const ServiceDefinition& ADefinition) override;
    uint32_t Remove(const QString& AName) override;
    uint32_t List(QList<ServiceEntry>& AEntries) override;
    uint32_t QueryConfig(const QString& AName, ServiceConfig& AConfig) override;
    uint32_t QueryStatus(const QString& AName, ServiceStatus& AStatus) override;
    uint32_t Start(const QString& AName) override;
    uint32_t Stop(const QString& AName) override;

    const QString& UnitFolder() const { return FUnitFolder; }
    // Reads the answer of "systemctl show": the state, and ExecMainCode and ExecMainStatus.
    static ServiceStatus StatusFromShow(const QString& AShow);
    static uint32_t StartTypeFromShow(const QString& AShow);

private:
    // Runs systemctl (looked up in PATH) with AArguments; 0 or the Windows code of its failure.
    uint32_t Systemctl(QStringList AArguments, QString* AOutput = nullptr);
    QString UnitPath(const QString& AName) const;

    QString FUnitFolder;
    bool FUserScope;
    QString FDefaultAccount;
    std::map<QString, uint32_t> FCheckPoints;   // the progress of the pending states seen
};

// Services kept in memory, for tests: each call is recorded, and hooks move the states along.
class InProcessServiceManager : public ServiceManager
{
public:
    struct Service
    {
        ServiceDefinition Definition;
        ServiceStatus Status;
        bool MarkedForDeletion = false;
    };

    uint32_t Install(const ServiceDefinition& ADefinition) override;
    uint32_t Remove(const QString& AName) override;
    uint32_t List(QList<ServiceEntry>& AEntries) override;
    uint32_t QueryConfig(const QString& AName, ServiceConfig& AConfig) override;
    uint32_t QueryStatus(const QString& AName, ServiceStatus& AStatus) override;
    uint32_t Start(const QString& AName) override;
    uint32_t Stop(const QString& AName) override;

    // Insertion order is the listing order.
    QList<QString> Order;
    std::map<QString, Service> Services;
    // "install X", "remove X", "start X", "stop X"
    QStringList Calls;
    // Run before a status is read, and on a start or stop request (the default moves the state
    // at once: running, stopped).
    std::function<void(const QString& AName, Service& AService)> OnQuery;
    std::function<uint32_t(const QString& AName, Service& AService)> OnStart;
    std::function<uint32_t(const QString& AName, Service& AService)> OnStop;
    QString DefaultAccount = QStringLiteral("velloriaworks");

private:
    void Forget(const QString& AName);
};
