#pragma once
// Messages to the system log (in place of the Windows event log): RFC 3164 datagrams on the
// local syslog socket.
#include <QString>
#include <cstdint>

namespace SyslogPriority {
// Facilities and severities as syslog numbers them; a priority is facility * 8 + severity.
constexpr int User = 1;
constexpr int Auth = 4;
constexpr int Error = 3;
constexpr int Warning = 4;
constexpr int Notice = 5;
constexpr int Info = 6;
} // namespace SyslogPriority

class SystemLog
{
public:
    // An empty socket path is the system's one ("/dev/log").
    explicit SystemLog(QString AIdent, QString ASocketPath = QString());
    ~SystemLog();
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;

    // Connects to the socket; false with the last error set.
    bool Open();
    bool IsOpen() const { return FFd >= 0; }
    // One message with "ident[pid]: " in front; false with the last error set.
    bool Write(int APriority, const QString& AMessage);
    void Close();

private:
    QString FIdent;
    QString FSocketPath;
    int     FFd = -1;
};
