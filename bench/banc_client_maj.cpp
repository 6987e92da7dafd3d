// The two ends of the update client's round-trip benchmark besides the test update service:
//   client <sockets folder>       an update client connected to whatever serves the service's socket
//                                 there, answering its calls until its standard input closes;
//   dbus-serveur <bus address>    an object answering GetInfoMaj with the same record, on that bus,
//                                 until its standard input closes;
//   dbus-client <bus address> <n> n calls of that method through QDBusInterface; prints
//                                 "dbus <microseconds per call>".
#include "application/identite/InformationsSession.h"
#include "application/update/ClientBasNiveauSvcMaj.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Serves both as the bus name that the server takes and as the interface name it describes, so the
// client passes it twice.
const QString NomService = QStringLiteral("fr.velloria.BancInfoMaj");
const QString Chemin = QStringLiteral("/InfoMaj");

// What the console's client tells the service about itself, as its low-level client fills it.
QVariantList InfoMaj()
{
    // The arguments in this file each end with a zero byte, so "a\0b\0" becomes "a b " and
    // trimmed() leaves "a b". If the file can't be opened, the line stays empty and the record is
    // still made.
    QFile f(QStringLiteral("/proc/self/cmdline"));
    QString ligne;
    if (f.open(QIODevice::ReadOnly)) ligne = QString::fromLocal8Bit(f.readAll().replace('\0', ' ').trimmed());
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // Twelve values whose order and types must match the signature in introspect: u, eight s, ay,
    // y, i. The explicit casts fix the D-Bus types, and the length 12 is needed because the bytes
    // contain zeros, at which a plain C string would stop.
    return {uint32_t(getpid()), QStringLiteral("MERIDAL_win64"), QStringLiteral("adminserveur"), QStringLiteral("FR"),
            QStringLiteral("Administration Serveur MERIDAL 2024.1"), exe, ligne, QDir::currentPath(), QString(),
            QByteArray("\x02\x00\x00\x00\xE8\x07\x00\x00\x01\x00\x00\x00", 12), uchar(3), int32_t(600)};
}

// Answers raw messages at its path, so the twelve results need no slot with output parameters.
class TObjetInfoMaj : public QDBusVirtualObject
{
public:
    // QDBusInterface asks for this description when it is built, before any timed call.
    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"%1\"><method name=\"GetInfoMaj\">"
                              "<arg direction=\"out\" type=\"u\"/><arg direction=\"out\" type=\"s\"/>"
                              "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"s\"/>"
                              "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"s\"/>"
                              "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"s\"/>"
                              "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"ay\"/>"
                              "<arg direction=\"out\" type=\"y\"/><arg direction=\"out\" type=\"i\"/>"
                              "</method></interface>")
            .arg(NomService);
    }
    bool handleMessage(const QDBusMessage& AMessage, const QDBusConnection& AConnexion) override
    {
        // Returning false tells Qt that the message was not handled here. Only the method name is
        // compared, not the interface.
        if (AMessage.member() != QLatin1String("GetInfoMaj")) return false;
        // made once, as the client makes its record once
        static const QVariantList info = InfoMaj();
        // The list becomes twelve separate reply arguments, not one array. The first call also
        // pays for building the record, and that call falls within the client's timed loop.
        return AConnexion.send(AMessage.createReply(info));
    }
};

// Runs the loop until the standard input closes.
int ServirJusquAFinEntree(QCoreApplication& AApplication)
{
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, &AApplication, [&] {
        char c[64];
        // End of input gives 0 and an error gives -1: both end the loop. Bytes that do arrive are
        // read and dropped, otherwise the notifier would fire again at once for the same data.
        if (::read(STDIN_FILENO, c, sizeof c) <= 0) AApplication.quit();
    });
    return AApplication.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Made before the mode is chosen, because the event loop and Qt's D-Bus classes rely on it.
    QCoreApplication application(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "client") == 0) {
        DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[2]));
        PreparerCanalEssai();
        const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplicationCommuneVelloria>(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
            TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
        // The process's own environment, except that the call to end the application does nothing,
        // so it can't stop this process in the middle of a run.
        TEnvironnementClientSvcMaj environnement = TEnvironnementClientSvcMaj::DuProcessus();
        environnement.TerminerApplication = [] {};
        // The objects passed by Get() are held by RefPtrs declared earlier, which are therefore
        // released after the client.
        const RefPtr<TClientBasNiveauSvcMaj> client(NewObject<TClientBasNiveauSvcMajNonGraphique>(
            information.Get(), attente.Get(), nullptr, nullptr, TypeParamClientSvcMaj{}, nullptr, true, TypeVersion(),
            environnement));
        // The client goes on to wait even when this prints 0, so whoever started it has to read
        // the value. The flush matters because output to a pipe stays buffered.
        std::printf("pret=%d\n", client->EstPretAServir() ? 1 : 0);
        std::fflush(stdout);
        return AttendreFinDeLEntree(attente.Get());
    }
    if (argc >= 3 && std::strcmp(argv[1], "dbus-serveur") == 0) {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[2]), QStringLiteral("banc"));
        TObjetInfoMaj objet;
        // The object is registered before the name is taken, so a client that finds the name also
        // finds the object. The tests stop at the first failure.
        if (!bus.isConnected() || !bus.registerVirtualObject(Chemin, &objet) || !bus.registerService(NomService)) {
            std::fprintf(stderr, "bus : %s\n", qPrintable(bus.lastError().message()));
            return 1;
        }
        std::printf("pret\n");
        std::fflush(stdout);
        return ServirJusquAFinEntree(application);
    }
    if (argc >= 4 && std::strcmp(argv[1], "dbus-client") == 0) {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[2]), QStringLiteral("banc"));
        QDBusInterface interface(NomService, Chemin, NomService, bus);
        if (!interface.isValid()) {
            std::fprintf(stderr, "interface : %s\n", qPrintable(interface.lastError().message()));
            return 1;
        }
        const int n = std::atoi(argv[3]);
        // Adding up what is read gives each conversion a use, and the total is printed after the
        // mean.
        size_t octets = 0;
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            // A blocking call waits for its reply before the next one starts, so the loop measures
            // whole round trips, one at a time.
            const QDBusMessage r = interface.call(QDBus::Block, QStringLiteral("GetInfoMaj"));
            // The size test also protects the fixed indexes 0 to 11 read below.
            if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() != 12) {
                std::fprintf(stderr, "réponse : %s\n", qPrintable(r.errorMessage()));
                return 1;
            }
            // read as the service reads the record
            const QList<QVariant> a = r.arguments();
            octets += a[0].toUInt() != 0;
            for (int k = 1; k <= 8; ++k) octets += size_t(a[k].toString().size());
            // With the record of InfoMaj this adds 12 + 3 + 600 = 615 per call, beside the text
            // lengths and 1 for a non-zero process number.
            octets += size_t(a[9].toByteArray().size()) + a[10].toUInt() + size_t(a[11].toInt());
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
        std::printf("dbus %.2f %zu\n", us / n, octets);
        return 0;
    }
    std::fprintf(stderr, "usage : banc_client_maj client <dossier> | dbus-serveur <adresse> | dbus-client <adresse> <n>\n");
    return 2;
}
