#pragma once
// Stands in for the configuration of the HTTP server API (http.sys): URL reservations and
// certificate bindings are records of one file that the product's web services read. It is
// written through a temporary file and a rename, readable by the product's group; a process that
// cannot write it gets access denied. Failures give Windows codes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct UrlReservationRecord
{
    QString Prefix;
    QString Sddl;
};

struct CertificateBindingRecord
{
    QByteArray Address;      // the socket address's bytes (family, port, address), up to 128
    QString Host;            // empty for a binding by address
    QByteArray Thumbprint;   // SHA-1, 20 bytes
    QByteArray AppId;        // 16 bytes
    QString StoreName;
};

class HttpConfigStore
{
public:
    // Empty: "/etc/velloria/http-config.json".
    explicit HttpConfigStore(const QString& APath = {});
    const QString& Path() const { return FPath; }
    // This process may replace the file (or create it in its folder).
    bool CanWrite() const;

    // A missing file holds nothing; 13 when the file is not the store's (it is then never
    // rewritten).
    uint32_t Load(QList<UrlReservationRecord>& AReservations, QList<CertificateBindingRecord>& ABindings) const;
    // 183 when the prefix, or the same with the other scheme, is reserved (compared with a final
    // "/", letter case ignored), 5 when the file cannot be written.
    uint32_t AddReservation(const UrlReservationRecord& ARecord);
    // 2 when the prefix is not reserved.
    uint32_t DeleteReservation(const QString& APrefix);
    uint32_t FindReservation(const QString& APrefix, UrlReservationRecord& ARecord) const;
    // 183 when the address (and host) has a binding.
    uint32_t AddBinding(const CertificateBindingRecord& ARecord);
    uint32_t DeleteBinding(const QByteArray& AAddress, const QString& AHost);

private:
    uint32_t Save(const QList<UrlReservationRecord>& AReservations, const QList<CertificateBindingRecord>& ABindings);

    QString FPath;
};
