/*
 * Start launches a private dbus-daemon, connects to it and registers this object under the
 * portal's name and path; a SaveFile call then arrives in handleMessage. The call is recorded in
 * the public fields and answered in two steps, as a portal does: a reply with a request path, then
 * a Response signal on that path. Code, ChosenFile and ChosenStates have to be set before the
 * call, since the answer is sent while the call is handled.
 */
#pragma once
// A file-chooser portal of our own on a private bus: records what the save dialog was asked
// and answers as the user would.
#include "platform/SaveFilePortal.h"
#include "testing/ProgrammeRequis.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

// A pair of strings, D-Bus signature (ss): it serves both to read the values a choice offers and
// to send back the states the user chose.
struct FakePortalState
{
    QString Id;
    QString Value;
};
// Writes the fields in the order in which operator>> reads them; the two have to change together,
// as the order is the wire format.
inline QDBusArgument& operator<<(QDBusArgument& A, const FakePortalState& S)
{
    A.beginStructure();
    A << S.Id << S.Value;
    A.endStructure();
    return A;
}
inline const QDBusArgument& operator>>(const QDBusArgument& A, FakePortalState& S)
{
    A.beginStructure();
    A >> S.Id >> S.Value;
    A.endStructure();
    return A;
}
// QVariant::fromValue and the D-Bus registration in Start need the type known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(FakePortalState)

class FakeSaveFilePortal : public QDBusVirtualObject
{
public:
    struct AskedChoice
    {
        QString Id, Label, Default;
        // How many values the choice offered; their texts are read and dropped.
        int Values = 0;
    };

    // What the user does: 0 confirms, 1 cancels.
    uint Code = 0;
    QString ChosenFile;
    QList<FakePortalState> ChosenStates;

    // What the dialog asked.
    int Calls = 0;
    QString Title;
    QVariantMap Options;
    QList<AskedChoice> Choices;

    ~FakeSaveFilePortal() override
    {
        // Empty when Start gave up before connecting. The connection goes first, while its bus
        // still runs, then the daemon is killed and waited for, so that QProcess is not destroyed
        // with a live child.
        if (!FConnection.isEmpty()) QDBusConnection::disconnectFromBus(FConnection);
        FDaemon.kill();
        FDaemon.waitForFinished(2000);
    }

    // The bus address, empty when no bus could be started.
    QString Start()
    {
        // Without both registrations Qt cannot marshal the list of states sent in the Response.
        qDBusRegisterMetaType<FakePortalState>();
        qDBusRegisterMetaType<QList<FakePortalState>>();
        // The daemon stays in the foreground, so that it remains the child that kill reaches, and
        // prints its address on standard output, which Start reads below.
        FDaemon.start(ProgrammeRequis("dbus-daemon", "dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                       QStringLiteral("--address=unix:path=%1").arg(FFolder.filePath(QStringLiteral("bus")))});
        if (!FDaemon.waitForStarted(5000)) return {};
        // Output may come in pieces: the loop goes on until a whole line is there, and gives up
        // after 5 seconds without any new output.
        while (!FDaemon.canReadLine())
            if (!FDaemon.waitForReadyRead(5000)) return {};
        const QString address = QString::fromUtf8(FDaemon.readLine()).trimmed();
        // Set before connecting, so that the destructor drops the connection even when a later
        // step fails.
        FConnection = QStringLiteral("fake-portal");
        QDBusConnection bus = QDBusConnection::connectToBus(address, FConnection);
        if (!bus.isConnected() || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))
            || !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this))
            return {};
        return address;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& AMessage, const QDBusConnection& ABus) override
    {
        // With false, Qt answers the caller with a D-Bus error. The three arguments are the parent
        // window, which is not recorded, the title and the options.
        if (AMessage.member() != QLatin1String("SaveFile") || AMessage.arguments().size() != 3) return false;
        ++Calls;
        Title = AMessage.arguments().at(1).toString();
        Options = qdbus_cast<QVariantMap>(AMessage.arguments().at(2));
        Choices.clear();
        if (Options.contains(QStringLiteral("choices"))) {
            // An array of structures inside a variant arrives still marshalled, so it is walked by
            // hand, in wire order: a(ssa(ss)s).
            const QDBusArgument a = Options.value(QStringLiteral("choices")).value<QDBusArgument>();
            a.beginArray();
            while (!a.atEnd()) {
                AskedChoice c;
                a.beginStructure();
                a >> c.Id >> c.Label;
                a.beginArray();
                while (!a.atEnd()) {
                    FakePortalState v;
                    a >> v;
                    ++c.Values;
                }
                // The inner array has to be left before the default is read, as that follows it in
                // the structure. A choice with two values ends with Values at 2.
                a.endArray();
                a >> c.Default;
                a.endStructure();
                Choices.append(c);
            }
            a.endArray();
        }
        // Built from the caller's bus name and its handle_token, so the reply and the signal name
        // the same request.
        const QString path = DetailSaveFilePortal::RequestPath(AMessage.service(),
                                                               Options.value(QStringLiteral("handle_token")).toString());
        ABus.send(AMessage.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        QVariantMap results;
        // A cancel still sends the signal, with Code 1 and an empty map; otherwise the caller
        // would go on waiting for its answer.
        if (Code == 0) {
            results.insert(QStringLiteral("uris"), QStringList{QUrl::fromLocalFile(ChosenFile).toString()});
            results.insert(QStringLiteral("choices"), QVariant::fromValue(ChosenStates));
        }
        QDBusMessage reponse = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                          QStringLiteral("Response"));
        reponse << Code << results;
        ABus.send(reponse);
        return true;
    }

private:
    // Declared before FDaemon and so destroyed after it: the bus socket lies in this folder.
    QTemporaryDir FFolder;
    QProcess FDaemon;
    QString FConnection;
};
