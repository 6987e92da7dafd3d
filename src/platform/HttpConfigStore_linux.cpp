/*
 * Keeps URL reservations and certificate bindings in one JSON file. Each change reads the whole
 * file with Load, checks and alters the lists in memory, then writes both back with Save, so a
 * change to one kind of record carries the other along. The object holds the path and no records,
 * so each call works from the file as it finds it. A failed Load ends the change before Save,
 * which keeps a file that does not parse from being overwritten.
 */
#include "platform/HttpConfigStore.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <unistd.h>

namespace {

// Load applies both bounds: 4 << 20 bytes is 4 MiB, and RecordsMax counts for each list on its
// own.
constexpr qint64 SizeMax = 4 << 20;
constexpr qsizetype RecordsMax = 100000;

QString Hex(const QByteArray& ABytes)
{
    return QString::fromLatin1(ABytes.toHex());
}

// AMax counts bytes, so 128 allows 256 digits; it is an upper bound, and a shorter or empty text
// passes. The digits are checked here because QByteArray::fromHex skips characters that are not
// hexadecimal instead of failing. ABytes is left alone on failure.
bool FromHex(const QJsonValue& AValue, qsizetype AMax, QByteArray& ABytes)
{
    if (!AValue.isString()) return false;
    const QByteArray text = AValue.toString().toLatin1();
    if (text.size() % 2 != 0 || text.size() > 2 * AMax) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    ABytes = QByteArray::fromHex(text);
    return true;
}

// The prefix as http.sys compares it: with its final "/", letter case ignored.
QString Normalized(const QString& APrefix)
{
    const QString p = APrefix.toLower();
    return p.endsWith(u'/') ? p : p + u'/';
}

// The same prefix, or the same with the other scheme: both cannot be reserved at once.
bool Conflicting(const QString& A, const QString& B)
{
    const QString a = Normalized(A), b = Normalized(B);
    if (a == b) return true;
    const auto other = [](const QString& P) {
        if (P.startsWith(QLatin1String("https:"))) return QStringLiteral("http:") + P.mid(6);
        if (P.startsWith(QLatin1String("http:"))) return QStringLiteral("https:") + P.mid(5);
        return P;
    };
    return other(a) == b;
}

// The address must match byte for byte, port included; only the host ignores letter case. Two
// empty hosts are equal, so an address can have one binding without a host beside others for named
// hosts.
bool SameBinding(const CertificateBindingRecord& A, const QByteArray& AAddress, const QString& AHost)
{
    return A.Address == AAddress && A.Host.compare(AHost, Qt::CaseInsensitive) == 0;
}

} // namespace

HttpConfigStore::HttpConfigStore(const QString& APath)
    : FPath(APath.isEmpty() ? QStringLiteral("/etc/velloria/http-config.json") : APath)
{
}

bool HttpConfigStore::CanWrite() const
{
    const QFileInfo f(FPath);
    const QByteArray folder = QFile::encodeName(f.absolutePath());
    // Save puts a temporary file beside the target and renames it, which takes write and search
    // rights on the folder. The rename itself would not ask for rights on the old file, so those
    // are checked separately below.
    if (access(folder.constData(), W_OK | X_OK) != 0) return false;
    return !f.exists() || access(QFile::encodeName(FPath).constData(), W_OK) == 0;
}

uint32_t HttpConfigStore::Load(QList<UrlReservationRecord>& AReservations, QList<CertificateBindingRecord>& ABindings) const
{
    // Cleared first, so a missing file gives two empty lists and success. After a failure they may
    // still hold the records read before the bad one; use them only when the result is 0.
    AReservations.clear();
    ABindings.clear();
    QFile f(FPath);
    if (!f.exists()) return 0;
    if (!f.open(QIODevice::ReadOnly)) return WinErr::ERROR_ACCESS_DENIED;
    const qint64 size = f.size();
    if (size > SizeMax) return WinErr::ERROR_INVALID_DATA;
    QJsonParseError error{};
    // read(n) sets n bytes aside before reading: the file's own size, not the bound, or every load
    // takes 4 MiB
    const QJsonDocument document = QJsonDocument::fromJson(f.read(size), &error);
    // An existing file with no content fails here, as empty text is not JSON; only a missing file
    // counts as an empty store.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return WinErr::ERROR_INVALID_DATA;
    const QJsonObject root = document.object();
    // A missing list reads as an empty array, so a file with only one of the two loads.
    const QJsonArray reservations = root.value(QStringLiteral("reservations")).toArray();
    const QJsonArray bindings = root.value(QStringLiteral("bindings")).toArray();
    if (reservations.size() > RecordsMax || bindings.size() > RecordsMax) return WinErr::ERROR_INVALID_DATA;
    for (const QJsonValue& v : reservations) {
        const QJsonObject o = v.toObject();
        // One malformed record fails the whole load. If it were skipped, the next Save would drop
        // it from the file.
        if (!o.value(QStringLiteral("prefix")).isString() || !o.value(QStringLiteral("sddl")).isString())
            return WinErr::ERROR_INVALID_DATA;
        AReservations.append({o.value(QStringLiteral("prefix")).toString(), o.value(QStringLiteral("sddl")).toString()});
    }
    for (const QJsonValue& v : bindings) {
        const QJsonObject o = v.toObject();
        CertificateBindingRecord r;
        if (!FromHex(o.value(QStringLiteral("address")), 128, r.Address) ||
            !FromHex(o.value(QStringLiteral("thumbprint")), 64, r.Thumbprint) ||
            !FromHex(o.value(QStringLiteral("appid")), 16, r.AppId) || !o.value(QStringLiteral("host")).isString() ||
            !o.value(QStringLiteral("store")).isString())
            return WinErr::ERROR_INVALID_DATA;
        r.Host = o.value(QStringLiteral("host")).toString();
        r.StoreName = o.value(QStringLiteral("store")).toString();
        ABindings.append(r);
    }
    return 0;
}

uint32_t HttpConfigStore::Save(const QList<UrlReservationRecord>& AReservations, const QList<CertificateBindingRecord>& ABindings)
{
    if (!CanWrite()) return WinErr::ERROR_ACCESS_DENIED;
    QJsonArray reservations, bindings;
    for (const UrlReservationRecord& r : AReservations)
        reservations.append(QJsonObject{{QStringLiteral("prefix"), r.Prefix}, {QStringLiteral("sddl"), r.Sddl}});
    for (const CertificateBindingRecord& r : ABindings)
        bindings.append(QJsonObject{{QStringLiteral("address"), Hex(r.Address)},
                                    {QStringLiteral("host"), r.Host},
                                    {QStringLiteral("thumbprint"), Hex(r.Thumbprint)},
                                    {QStringLiteral("appid"), Hex(r.AppId)},
                                    {QStringLiteral("store"), r.StoreName}});
    // Nothing appears under FPath before commit, so a reader finds either the old content or the
    // new, whole. The result of write needs no test of its own: QSaveFile remembers a failed write
    // and commit then returns false.
    QSaveFile f(FPath);
    if (!f.open(QIODevice::WriteOnly)) return WinErr::ERROR_ACCESS_DENIED;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("reservations"), reservations}, {QStringLiteral("bindings"), bindings}})
                .toJson());
    // the product's web services read it through their group
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // The permissions are already set at this point, so the new file takes its final name with the
    // group able to read it.
    return f.commit() ? 0 : WinErr::ERROR_ACCESS_DENIED;
}

uint32_t HttpConfigStore::AddReservation(const UrlReservationRecord& ARecord)
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> bindings;
    if (const uint32_t c = Load(reservations, bindings)) return c;
    for (const UrlReservationRecord& r : std::as_const(reservations))
        if (Conflicting(r.Prefix, ARecord.Prefix)) return WinErr::ERROR_ALREADY_EXISTS;
    reservations.append(ARecord);
    return Save(reservations, bindings);
}

uint32_t HttpConfigStore::DeleteReservation(const QString& APrefix)
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> bindings;
    if (const uint32_t c = Load(reservations, bindings)) return c;
    const qsizetype n = reservations.size();
    reservations.removeIf([&](const UrlReservationRecord& r) { return Normalized(r.Prefix) == Normalized(APrefix); });
    if (reservations.size() == n) return WinErr::ERROR_FILE_NOT_FOUND;
    return Save(reservations, bindings);
}

uint32_t HttpConfigStore::FindReservation(const QString& APrefix, UrlReservationRecord& ARecord) const
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> bindings;
    if (const uint32_t c = Load(reservations, bindings)) return c;
    for (const UrlReservationRecord& r : std::as_const(reservations))
        if (Normalized(r.Prefix) == Normalized(APrefix)) {
            // The record comes back as stored, so its Prefix may differ from APrefix in letter
            // case or the final "/". ARecord is untouched when nothing is found.
            ARecord = r;
            return 0;
        }
    return WinErr::ERROR_FILE_NOT_FOUND;
}

uint32_t HttpConfigStore::AddBinding(const CertificateBindingRecord& ARecord)
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> bindings;
    if (const uint32_t c = Load(reservations, bindings)) return c;
    // A binding is not replaced in place: to give an address and host another certificate,
    // DeleteBinding has to come first.
    for (const CertificateBindingRecord& b : std::as_const(bindings))
        if (SameBinding(b, ARecord.Address, ARecord.Host)) return WinErr::ERROR_ALREADY_EXISTS;
    bindings.append(ARecord);
    return Save(reservations, bindings);
}

uint32_t HttpConfigStore::DeleteBinding(const QByteArray& AAddress, const QString& AHost)
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> bindings;
    if (const uint32_t c = Load(reservations, bindings)) return c;
    const qsizetype n = bindings.size();
    // An empty AHost removes only the binding without a host, not those of named hosts on the same
    // address.
    bindings.removeIf([&](const CertificateBindingRecord& b) { return SameBinding(b, AAddress, AHost); });
    if (bindings.size() == n) return WinErr::ERROR_FILE_NOT_FOUND;
    return Save(reservations, bindings);
}
