/*
 * Asks the desktop portal over D-Bus for a save dialog and turns its asynchronous answer into a
 * blocking call. RunSaveFilePortal checks that the service can be reached, packs the request into
 * an options map, subscribes to the answer and then runs a local event loop. ResponseReceiver
 * stores the answer and ends that loop, as does a failed call. The small structs and their stream
 * operators define how choices and filters are laid out on the bus, and must be registered before
 * they are sent or read.
 */
#include "platform/SaveFilePortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QEventLoop>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariantMap>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString FileChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString Request = QStringLiteral("org.freedesktop.portal.Request");

// (id, label, [(value, label)], default): an empty list of values makes a check box.
struct ChoiceSpec
{
    QString Id;
    QString Label;
    QString Default;
};
// (id, chosen value)
struct ChoiceState
{
    QString Id;
    QString Value;
};
// (type, pattern): type 0 is a glob.
struct FilterPattern
{
    uint    Type = 0;
    QString Pattern;
};
// On the bus this is (name, [(type, pattern)]).
struct Filter
{
    QString Name;
    QList<FilterPattern> Patterns;
};

} // namespace

// declared before any use, which clang requires
Q_DECLARE_METATYPE(ChoiceSpec)
Q_DECLARE_METATYPE(ChoiceState)
Q_DECLARE_METATYPE(FilterPattern)
Q_DECLARE_METATYPE(Filter)

namespace {

// The order of the writes is the wire signature (ssa(ss)s) that the portal expects, so fields
// cannot be reordered or left out. The operators below follow the same rule.
QDBusArgument& operator<<(QDBusArgument& A, const ChoiceSpec& C)
{
    A.beginStructure();
    A << C.Id << C.Label;
    // The element type has to be given even for an empty array, since it is part of the signature.
    A.beginArray(QMetaType::fromType<ChoiceState>());   // (ss) like the values' pairs
    A.endArray();
    A << C.Default;
    A.endStructure();
    return A;
}
const QDBusArgument& operator>>(const QDBusArgument& A, ChoiceSpec& C)
{
    A.beginStructure();
    A >> C.Id >> C.Label;
    A.beginArray();
    // The pairs are read and dropped: the cursor must get past the array before Default can be
    // read.
    while (!A.atEnd()) {
        ChoiceState ignore;
        A.beginStructure();
        A >> ignore.Id >> ignore.Value;
        A.endStructure();
    }
    A.endArray();
    A >> C.Default;
    A.endStructure();
    return A;
}
QDBusArgument& operator<<(QDBusArgument& A, const ChoiceState& C)
{
    A.beginStructure();
    A << C.Id << C.Value;
    A.endStructure();
    return A;
}
const QDBusArgument& operator>>(const QDBusArgument& A, ChoiceState& C)
{
    A.beginStructure();
    A >> C.Id >> C.Value;
    A.endStructure();
    return A;
}
QDBusArgument& operator<<(QDBusArgument& A, const FilterPattern& F)
{
    A.beginStructure();
    A << F.Type << F.Pattern;
    A.endStructure();
    return A;
}
const QDBusArgument& operator>>(const QDBusArgument& A, FilterPattern& F)
{
    A.beginStructure();
    A >> F.Type >> F.Pattern;
    A.endStructure();
    return A;
}
QDBusArgument& operator<<(QDBusArgument& A, const Filter& F)
{
    A.beginStructure();
    A << F.Name << F.Patterns;
    A.endStructure();
    return A;
}
const QDBusArgument& operator>>(const QDBusArgument& A, Filter& F)
{
    A.beginStructure();
    A >> F.Name >> F.Patterns;
    A.endStructure();
    return A;
}

// Qt needs these registrations to marshal the types inside a variant; the static initialiser runs
// them once, even with several threads calling.
void RegisterTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<ChoiceState>();
        qDBusRegisterMetaType<QList<ChoiceState>>();
        qDBusRegisterMetaType<ChoiceSpec>();
        qDBusRegisterMetaType<QList<ChoiceSpec>>();
        qDBusRegisterMetaType<FilterPattern>();
        qDBusRegisterMetaType<QList<FilterPattern>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    (void)registered;
}

// Receives the portal's answer on the request object.
class ResponseReceiver : public QObject
{
    Q_OBJECT
public:
    // Tells a real answer from a loop that ended because the call failed.
    bool     Received = false;
    // Any value but 0 is taken as a cancellation, so the starting value cannot pass for a
    // confirmation.
    uint     Code = 2;
    QVariantMap Results;
    QEventLoop Loop;

public Q_SLOTS:
    void Response(uint ACode, const QVariantMap& AResults)
    {
        Received = true;
        Code = ACode;
        Results = AResults;
        Loop.quit();
    }
};

// Qt hands over a nested structure as a QDBusArgument still to be decoded. When the answer has no
// choices, the variant is invalid and the list comes back empty.
QList<ChoiceState> ReadChoices(const QVariant& AValue)
{
    QList<ChoiceState> states;
    if (AValue.canConvert<QDBusArgument>())
        AValue.value<QDBusArgument>() >> states;
    return states;
}

} // namespace

// The portal derives the same path on its side, so the rule must match exactly: ":1.42" with the
// token "vwab" gives ".../request/1_42/vwab".
QString DetailSaveFilePortal::RequestPath(const QString& AUniqueName, const QString& AToken)
{
    QString sender = AUniqueName;
    if (sender.startsWith(u':')) sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, AToken);
}

SaveFileAnswer RunSaveFilePortal(const SaveFileRequest& ARequest, QString& AFileName, QList<SaveFileChoice>& AChoices,
                                 const QString& ABusAddress)
{
    RegisterTypes();
    // Qt keeps connections by name and returns the existing one for a known name, so a random part
    // gives each call its own.
    const QString connectionName = QStringLiteral("vw-save-portal-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QDBusConnection bus = ABusAddress.isEmpty() ? QDBusConnection::sessionBus()
                                                : QDBusConnection::connectToBus(ABusAddress, connectionName);
    // Closes the private connection on whichever return is taken. The session bus is shared with
    // the rest of the process, so it is left open.
    struct Disconnect
    {
        bool Own;
        QString Name;
        ~Disconnect()
        {
            if (Own) QDBusConnection::disconnectFromBus(Name);
        }
    } disconnect{!ABusAddress.isEmpty(), connectionName};
    if (!bus.isConnected() || !bus.interface()) return SaveFileAnswer::Unavailable;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(PortalService);
    if (!registered.isValid() || !registered.value()) {
        // A portal that is not running still counts when the bus can start it, as the call below
        // will do.
        const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
        if (!activatable.isValid() || !activatable.value().contains(PortalService)) return SaveFileAnswer::Unavailable;
    }

    QVariantMap options;
    const QString token = QStringLiteral("vw%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // Choosing the token here makes the request's path known before the call is sent, which the
    // subscription below relies on.
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    if (!ARequest.AcceptLabel.isEmpty()) options.insert(QStringLiteral("accept_label"), ARequest.AcceptLabel);
    if (!ARequest.CurrentName.isEmpty()) options.insert(QStringLiteral("current_name"), ARequest.CurrentName);
    if (!ARequest.CurrentFolder.isEmpty()) {
        QByteArray folder = ARequest.CurrentFolder.toUtf8();
        folder.append('\0');   // the portal takes a NUL-terminated byte string
        options.insert(QStringLiteral("current_folder"), folder);
    }
    if (!ARequest.Filters.isEmpty()) {
        QList<Filter> filters;
        for (const auto& [name, patterns] : ARequest.Filters) {
            Filter f{name, {}};
            // Type 0 marks the pattern as a glob, such as "*.txt".
            for (const QString& p : patterns) f.Patterns.append({0, p});
            filters.append(f);
        }
        options.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
    }
    if (!ARequest.Choices.isEmpty()) {
        // A ticked box with the id "bom" goes out as ("bom", label, [], "true").
        QList<ChoiceSpec> choices;
        for (const SaveFileChoice& c : ARequest.Choices)
            choices.append({c.Id, c.Label, c.Checked ? QStringLiteral("true") : QStringLiteral("false")});
        options.insert(QStringLiteral("choices"), QVariant::fromValue(choices));
    }

    // Listening before asking: the answer may come before the call returns.
    ResponseReceiver receiver;
    const QString path = DetailSaveFilePortal::RequestPath(bus.baseService(), token);
    bus.connect(PortalService, path, Request, QStringLiteral("Response"), &receiver, SLOT(Response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, FileChooser, QStringLiteral("SaveFile"));
    call << QString() << ARequest.Title << options;
    // The 10 seconds limit the reply to the call itself, which does not wait for the user; the
    // choice arrives later as the Response signal and has no time limit here.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 10000));
    bool failed = false;
    // An error ends the loop, since no Response will follow. A successful reply does nothing, and
    // the loop goes on waiting for the signal.
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &receiver, [&](QDBusPendingCallWatcher* AWatcher) {
        if (AWatcher->isError()) {
            failed = true;
            receiver.Loop.quit();
        }
    });
    // A quit() made before exec() has no effect, so an answer already received must skip the loop.
    if (!receiver.Received) receiver.Loop.exec();
    bus.disconnect(PortalService, path, Request, QStringLiteral("Response"), &receiver, SLOT(Response(uint, QVariantMap)));
    if (failed || !receiver.Received) return SaveFileAnswer::Unavailable;
    if (receiver.Code != 0) return SaveFileAnswer::Cancelled;

    const QStringList uris = receiver.Results.value(QStringLiteral("uris")).toStringList();
    // With no address in the answer, value(0) gives an empty string, whose URL is not a local
    // file, so the result is Unavailable.
    const QUrl url(uris.value(0));
    if (!url.isLocalFile()) return SaveFileAnswer::Unavailable;
    AFileName = url.toLocalFile();
    // Starts from the states that were asked for, then overwrites those the answer names: ("bom",
    // "false") unticks "bom", and an id that was not in the request is ignored. The outputs are
    // written only on this confirmed path.
    AChoices = ARequest.Choices;
    for (const ChoiceState& s : ReadChoices(receiver.Results.value(QStringLiteral("choices"))))
        for (SaveFileChoice& c : AChoices)
            if (c.Id == s.Id) c.Checked = s.Value == QLatin1String("true");
    return SaveFileAnswer::Confirmed;
}

#include "SaveFilePortal_linux.moc"
