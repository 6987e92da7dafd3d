// HTTPS requests to a local TLS server whose authority comes and goes in the stores' folders: each
// change on disk is seen by the next request, whether the folder's list of names changed or a
// file was rewritten in place, and whether the folder had been quiet for long or not.
#include "core/Exception.h"
#include "network/CertificatsEssai_testsupport.h"
#include "network/ClientHttp.h"
#include "testing/ServeurLocalTls.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Keep-alive answers "ok" over TLS with the given certificate, a thread per connection.
class TServeurTlsEssai
{
public:
    explicit TServeurTlsEssai(ICertificat* ACertificat)
        : FContexte(ContexteServeurTls(PemCertificat(ACertificat).toStdString(), PemCle(ACertificat).toStdString()))
    {
        if (!FContexte) return;
        FServeur = std::make_unique<TServeurLocal>(
            [this](int AClient) {
                RepondreAChaqueRequeteTls(FContexte, AClient, [](std::string_view) { return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"; });
            },
            TOptionsEcouteLocale{.File = 16, .Drapeaux = SOCK_CLOEXEC});
        Port = FServeur->Port;
    }
    ~TServeurTlsEssai()
    {
        FServeur.reset();
        SSL_CTX_free(FContexte);
    }
    uint16_t Port = 0;

private:
    SSL_CTX* FContexte;
    std::unique_ptr<TServeurLocal> FServeur;
};

// The folders' times move by the clock's tick: a change made in the same tick as the previous one
// may leave a file's time as it was.
void LaisserPasserLHorloge()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

bool Ecrire(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(AOctets) == AOctets.size();
}

// The folder's last change an hour ago, as for a store nobody touched today.
bool Vieillir(const QString& ADossier)
{
    timespec t[2]{};
    t[0].tv_nsec = UTIME_OMIT;
    clock_gettime(CLOCK_REALTIME, &t[1]);
    t[1].tv_sec -= 3600;
    return utimensat(AT_FDCWD, QFile::encodeName(ADossier).constData(), t, 0) == 0;
}

} // namespace

TEST(ClientHttpTls, EachChangeOfTheTrustedStoresOnDiskIsSeenByTheNextRequest)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString racine = dossier.filePath(QStringLiteral("machine/ROOT"));
    ASSERT_TRUE(QDir().mkpath(racine));
    ASSERT_TRUE(QDir().mkpath(dossier.filePath(QStringLiteral("utilisateur/ROOT"))));
    DefinirDossiersMagasinsCertificats(dossier.filePath(QStringLiteral("utilisateur")), dossier.filePath(QStringLiteral("machine")));
    struct TFin
    {
        ~TFin() { DefinirDossiersMagasinsCertificats({}, {}); }
    } fin;
    // two authorities of the same name: the same size of file, whichever is in it
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    const RefPtr<ICertificat> autre = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    TypeCertificatEssai type;
    type.Sujet = QStringLiteral("localhost");
    TServeurTlsEssai serveur(FabriquerCertificatEssai(type, autorite.Get()).Get());
    ASSERT_NE(serveur.Port, 0);
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, QStringLiteral("localhost"), serveur.Port);
    const auto reussit = [&]() -> bool {
        TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), QStringLiteral("/"), true, false, QStringLiteral("HTTP/1.1"));
        r.AffecterTimeOuts(5000, 5000, 10000, 10000);
        try {
            r.Executer({});
        } catch (const Exception&) {
            return false;
        }
        return r.StatutReponse() == u"200" && r.Reponse() == "ok";
    };
    const QString fichier = racine + QStringLiteral("/autorite.pem");
    struct TEtape
    {
        const char* Nom;
        std::function<bool()> Changer;
        bool Reussit;
    };
    // the folder untouched for an hour before the first request: it is not listed at each
    // request, and a change must still count
    ASSERT_TRUE(Vieillir(racine));
    const TEtape etapes[] = {
        {"an empty store", [] { return true; }, false},
        {"the authority's file added", [&] { return Ecrire(fichier, PemCertificat(autorite.Get())); }, true},
        {"the file rewritten in place with another authority", [&] { return Ecrire(fichier, PemCertificat(autre.Get())); }, false},
        {"the file rewritten in place with the authority", [&] { return Ecrire(fichier, PemCertificat(autorite.Get())); }, true},
        {"the file removed", [&] { return QFile::remove(fichier); }, false},
        {"the folder quiet again", [&] { return Vieillir(racine); }, false},
        {"a file added to the quiet folder", [&] { return Ecrire(racine + QStringLiteral("/ajoute.pem"), PemCertificat(autorite.Get())); }, true},
        {"the folder quiet again, the file in it", [&] { return Vieillir(racine); }, true},
        {"the file removed from the quiet folder", [&] { return QFile::remove(racine + QStringLiteral("/ajoute.pem")); }, false},
    };
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        LaisserPasserLHorloge();
        ASSERT_TRUE(e.Changer());
        // first from four threads at once, which look at the disk side by side: each sees the change
        std::atomic<int> commeAttendu{0};
        std::vector<std::thread> fils;
        for (int i = 0; i < 4; ++i)
            fils.emplace_back([&] {
                if (reussit() == e.Reussit) ++commeAttendu;
            });
        for (std::thread& f : fils) f.join();
        EXPECT_EQ(commeAttendu.load(), 4);
        // then twice: the second on the connection the first kept, when it succeeded
        EXPECT_EQ(reussit(), e.Reussit);
        EXPECT_EQ(reussit(), e.Reussit);
    }
}
