// Arbitrary bytes as the file of URL reservations and certificate bindings: read, listed with
// their display texts and rights, and a reservation added (refused on a file that is not the
// store's, which stays as it was). Nothing may crash, leak or hang.
#include "network/AdminConfigHttp.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 256 * 1024) return 0;
    static QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("http-config.json"));
    {
        QFile f(fichier);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(AData), qint64(ATaille));
    }
    TAdminConfigHttp config(fichier);
    try {
        const QList<TypeReservationUrl> reservations = config.ListerReservationsUrl();
        (void)TAdminConfigHttp::DroitsEnClair(reservations, true);
        QList<TypeReservationUrl> triees = reservations;
        TAdminConfigHttp::TrierListeReservationsUrl(triees);
        (void)config.ListerLiaisonsCertificats();
        config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:8080/essai/"), QStringLiteral("D:(A;;GX;;;BU)")));
    } catch (const std::exception&) {
    }
    // the rights' reader on the bytes themselves
    (void)TAdminConfigHttp::SddlEnClair(QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille)), false);
    return 0;
}
