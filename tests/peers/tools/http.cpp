// Peer-check tool for the HTTP client: one request per run.
//   http <METHOD> <url> [--corps <texte>] [--total <n> --bloc <k>] [--interrompre <ms>]
//        [--proxy <hôte:port>] [--auth-proxy <user:password>] [--ca <pem>] [--cert <pem> --cle <pem>]
//        [--verifier-version] [--suite <path>,<path>...] [--suite-sans-cert] [--retirer-ca] [--ajouter-ca <pem>]
// Prints "statut <code>", "location <length>", "corps <length> <first 64 bytes>" and, for
// a supplier, "fournisseur <counts asked>"; or "erreur <class>: <message>".
// --suite: more GET requests on the same session and server, each printed as
// "suite<i> <code> <body>" or "suite<i> erreur <message>"; before them --retirer-ca takes the
// --ca authority out of the store again, --ajouter-ca puts one in, --suite-sans-cert sends them
// without the client certificate; --paralleles <n> sends the suite from n threads at once on the
// session instead and prints "paralleles <answers 200>".
#include "core/Exception.h"
#include "network/ClientHttp.h"
#include "network/UrlDecomposee.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <iostream>
#include <thread>

namespace {

QByteArray Lire(const QString& AChemin)
{
    QFile f(AChemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The session of a test: the proxy and its credentials given on the command line.
class TSessionEssai : public TSessionClientsHttp
{
public:
    TSessionEssai(const TypeInfoCreationSessionClientsHttp& AInfo, QString AProxy, QString AAuth)
        : TSessionClientsHttp(AInfo), FProxy(std::move(AProxy)), FAuth(std::move(AAuth))
    {
    }
    bool TryGetProxy(const QString&, uint16_t, bool, IAttente*, QString& AProxy) override
    {
        AProxy = FProxy;
        return !FProxy.isEmpty();
    }
    bool TryGetInfoAuthProxy(const QString&, uint32_t ASchemas, uint32_t, TypeInfoAuthHttp& AInfo) override
    {
        // credentials once the proxy has said which schemes it takes
        if (FAuth.isEmpty() || ASchemas == 0) return false;
        AInfo.Schema = SchemasAuthHttp::BASIC;
        AInfo.Identifiant = TypeLoginChiffre::Create(FAuth.section(u':', 0, 0));
        AInfo.MotDePasse = TypeMotDePasseChiffre::Create(FAuth.section(u':', 1));
        return true;
    }

private:
    QString FProxy, FAuth;
};

} // namespace

int main(int argc, char** argv)
{
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    auto option = [&](const char* ANom) {
        const qsizetype i = a.indexOf(QString::fromLatin1(ANom));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    };
    try {
        QTemporaryDir dossier;
        QDir().mkpath(dossier.path() + QStringLiteral("/u/ROOT"));
        QDir().mkpath(dossier.path() + QStringLiteral("/m"));
        DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
        if (!option("--ca").isEmpty())
            OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(Lire(option("--ca"))).Get(), {});
        const auto url = TypeUrlDecomposee::Create(a.value(1));
        TypeInfoCreationSessionClientsHttp info;
        info.UserAgent = QStringLiteral("VelloriaWorks essai");
        info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
        if (!option("--max").isEmpty()) info.TailleMaxReponse = option("--max").toLongLong();
        TSessionEssai session(info, option("--proxy"), option("--auth-proxy"));
        TClientHttp client(&session, url.NomServeur, url.PortTcp);
        TRequeteHttp requete(&client, nullptr, a.value(0), url.ParamUrl + url.ExtraInfo, url.Https, false, QStringLiteral("HTTP/1.1"));
        requete.AffecterTimeOuts(5000, 5000, 30000, 30000);
        if (!option("--cert").isEmpty())
            requete.AjouterCertificatClient(ChargerCertificatEtCle(Lire(option("--cert")), Lire(option("--cle"))).Get());
        std::thread interruption;
        if (!option("--interrompre").isEmpty())
            interruption = std::thread([&, ms = option("--interrompre").toInt()] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                requete.Interrompre();
            });
        QList<uint32_t> demandes;
        TGetDonneesAEnvoyer fournisseur;
        const int bloc = option("--bloc").toInt();
        if (bloc > 0) fournisseur = [&](uint32_t AEcrits) {
            demandes << AEcrits;
            return QByteArray(bloc, 'b');
        };
        const QStringList suite = option("--suite").split(u',', Qt::SkipEmptyParts);
        try {
            requete.Executer(option("--corps").toUtf8(), {}, a.contains(QStringLiteral("--verifier-version")), option("--total").toUInt(),
                             fournisseur);
        } catch (const Exception& E) {
            if (interruption.joinable()) interruption.join();
            if (suite.isEmpty()) throw;
            std::cout << "erreur " << E.ClassName() << ": " << E.Message().toStdString() << '\n';
        }
        if (interruption.joinable()) interruption.join();
        if (!suite.isEmpty()) {
            if (a.contains(QStringLiteral("--retirer-ca")))
                OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->SupprimerCertificat(ChargerCertificat(Lire(option("--ca"))).Get());
            if (!option("--ajouter-ca").isEmpty())
                OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)
                    ->AjouterCertificat(ChargerCertificat(Lire(option("--ajouter-ca"))).Get(), {});
            const int paralleles = option("--paralleles").toInt();
            if (paralleles > 0) {
                std::atomic<int> reussies{0};
                std::vector<std::thread> fils;
                for (int f = 0; f < paralleles; ++f)
                    fils.emplace_back([&] {
                        for (const QString& chemin : suite) try {
                                TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), chemin, url.Https, false, QStringLiteral("HTTP/1.1"));
                                r.AffecterTimeOuts(5000, 5000, 30000, 30000);
                                r.Executer({});
                                if (r.StatutReponse() == u"200") ++reussies;
                            } catch (const Exception&) {
                            }
                    });
                for (auto& f : fils) f.join();
                std::cout << "paralleles " << reussies.load() << '\n';
                return 0;
            }
            for (qsizetype i = 0; i < suite.size(); ++i) {
                TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), suite[i], url.Https, false, QStringLiteral("HTTP/1.1"));
                r.AffecterTimeOuts(5000, 5000, 30000, 30000);
                if (!option("--cert").isEmpty() && !a.contains(QStringLiteral("--suite-sans-cert")))
                    r.AjouterCertificatClient(ChargerCertificatEtCle(Lire(option("--cert")), Lire(option("--cle"))).Get());
                std::cout << "suite" << i + 1 << ' ';
                try {
                    r.Executer({});
                    std::cout << r.StatutReponse().toStdString() << ' ' << r.Reponse().left(64).toStdString() << '\n';
                } catch (const Exception& E) {
                    std::cout << "erreur " << E.Message().toStdString() << '\n';
                }
            }
        }
        std::cout << "statut " << requete.StatutReponse().toStdString() << '\n';
        std::cout << "location " << requete.Location().size() << '\n';
        std::cout << "corps " << requete.Reponse().size() << ' ' << requete.Reponse().left(64).toStdString() << '\n';
        if (bloc > 0) {
            std::cout << "fournisseur";
            for (uint32_t d : demandes) std::cout << ' ' << d;
            std::cout << '\n';
        }
        return 0;
    } catch (const Exception& E) {
        std::cout << "erreur " << E.ClassName() << ": " << E.Message().toStdString() << '\n';
        return 1;
    }
}
