#include "network/ExceptionWinhttp.h"
#include "network/ProxiesHttp.h"
#include "network/UrlDecomposee.h"
#include "core/system/Registre.h"
#include "platform/HostInfo.h"
#include "testing/EcouteLocale.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// the resolver's lookups of one name, counted by the wrapper below
std::atomic<int> GRecherchesNom{0};
char GNomCompte[256] = {};
} // namespace

// Every lookup of this program goes through here, then on to the system's resolver.
extern "C" int getaddrinfo(const char* ANom, const char* AService, const addrinfo* AIndices, addrinfo** AResultat)
{
    using TGetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto systeme = reinterpret_cast<TGetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (ANom && GNomCompte[0] && std::strcmp(ANom, GNomCompte) == 0) ++GRecherchesNom;
    // a name the resolver does not know, without asking it
    if (ANom && std::strcmp(ANom, "machine-inconnue-du-resolveur") == 0) return EAI_NONAME;
    return systeme(ANom, AService, AIndices, AResultat);
}

namespace {

TEST(UrlDecomposee, DecompositionEtRecomposition)
{
    struct Cas
    {
        const char* Url;
        bool Https;
        const char* Protocole;
        const char* Serveur;
        uint16_t Port;
        const char* Identifiant;
        const char* MotDePasse;
        const char* Chemin;
        const char* Extra;
        const char* Recompose;
    };
    const Cas cas[] = {
        {"HTTPS://serveur.exemple.fr:8443/chemin/page.html?a=1&b=2#haut", true, "https", "serveur.exemple.fr", 8443, "", "",
         "/chemin/page.html", "?a=1&b=2#haut", "https://serveur.exemple.fr:8443/chemin/page.html?a=1&b=2#haut"},
        {"ftp://depot.exemple.fr/fichiers/a.zip", false, "ftp", "depot.exemple.fr", 80, "", "", "/fichiers/a.zip", "",
         "ftp://depot.exemple.fr/fichiers/a.zip"},
        {"http://jean:s3cr%C3%A8t@exemple.fr", false, "http", "exemple.fr", 80, "jean", "s3cr%C3%A8t", "", "",
         "http://jean:s3cr%C3%A8t@exemple.fr"},
        {"https://exemple.fr:443/", true, "https", "exemple.fr", 443, "", "", "/", "", "https://exemple.fr/"},
        {"http://[::1]:8080/x", false, "http", "[::1]", 8080, "", "", "/x", "", "http://[::1]:8080/x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Url);
        const auto u = TypeUrlDecomposee::Create(QString::fromUtf8(c.Url));
        EXPECT_EQ(u.Https, c.Https);
        EXPECT_EQ(u.Protocole, QString::fromUtf8(c.Protocole));
        EXPECT_EQ(u.NomServeur, QString::fromUtf8(c.Serveur));
        EXPECT_EQ(u.PortTcp, c.Port);
        EXPECT_EQ(u.Identifiant, QString::fromUtf8(c.Identifiant));
        EXPECT_EQ(u.MotDePasse, QString::fromUtf8(c.MotDePasse));
        EXPECT_EQ(u.ParamUrl, QString::fromUtf8(c.Chemin));
        EXPECT_EQ(u.ExtraInfo, QString::fromUtf8(c.Extra));
        EXPECT_EQ(u.GetUrlComplete(), QString::fromUtf8(c.Recompose));
    }
    for (const char* refusee : {"serveur.exemple.fr/chemin", "http:/exemple.fr", "http://exemple.fr:99999/", "http://exe mple.fr/", "", "http://"}) {
        SCOPED_TRACE(refusee);
        TypeUrlDecomposee u;
        u.NomServeur = QStringLiteral("avant");
        EXPECT_FALSE(u.TrySetUrlComplete(QString::fromUtf8(refusee)));
        EXPECT_EQ(u.NomServeur, QStringLiteral("avant"));
    }
    EXPECT_EQ(MessageDe([] { TypeUrlDecomposee::Create(QStringLiteral("serveur/chemin")); }).find("EExceptionWinhttp: Échec de la requête http (WinHttpCrackUrl - 0x"),
              0u);
    EXPECT_EQ(MessageDe([] { TypeUrlDecomposee().GetUrlComplete(); }).find("EExceptionWinhttp: Échec de la requête http (WinHttpCreateUrl - 0x"), 0u);
}

TEST(UrlDecomposee, AuthentificationBasique)
{
    auto u = TypeUrlDecomposee::Create(QStringLiteral("https://Aladdin:open%20sesame@exemple.fr/"));
    EXPECT_EQ(u.AuthentificationBasique(), QStringLiteral("Authorization: Basic QWxhZGRpbjpvcGVuJTIwc2VzYW1l"));
    u.Identifiant = QStringLiteral("élève");
    u.MotDePasse = QStringLiteral("mot");
    EXPECT_EQ(u.AuthentificationBasique(), QStringLiteral("Authorization: Basic 6WzodmU6bW90"));   // ANSI bytes
    u.Identifiant.clear();
    EXPECT_EQ(u.AuthentificationBasique(), QString());
}

TEST(ExceptionWinhttp, Messages)
{
    struct Cas
    {
        uint32_t Code;
        const char* Complement;
        const char* Attendu;
    };
    const Cas cas[] = {
        {12153, "WinHttpReceiveResponse", "Échec de la requête http (WinHttpReceiveResponse - 0x00002F79)\r\nEntête HTTP invalide."},
        {12178, "", "Échec de la requête http (0x00002F92)\r\nAuncun proxy n'a pu être localisé pour l'URL spécifiée."},
        {12185, "x", "Échec de la requête http (x - 0x00002F99)\r\nLe contexte pour le certificat SSL client ne dispose pas d'une clé privée associée."},
        {12186, "x", "Échec de la requête http (x - 0x00002F9A)\r\nL'application n'a pas les privilèges requis pour accéder à la clé privée associée au certificat client."},
        {12999, "x", "Échec de la requête http (x - 0x000032C7)\r\nErreur non précisée."},
        {7, "WinHttpSendRequest", "Échec de la requête http (WinHttpSendRequest - 0x00000007)\r\nCouldn't connect to server"},
        {0, "WinHttpSetOption, 38", "Échec de la requête http (WinHttpSetOption, 38)"},
        {0, "", "Échec de la requête http"},
    };
    for (const auto& c : cas) {
        const EExceptionWinhttp e(c.Code, QString::fromUtf8(c.Complement));
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.Attendu));
        EXPECT_EQ(e.Code, c.Code);
    }
}

TEST(ReseauMachine, NomDNSEtPortEcoute)
{
    // the machine's name is asked the resolver once: one that does not know it answers only after
    // its time-out, and every server entity of the console asks for the name
    const QByteArray hote = HostInfo::HostName().toLocal8Bit();
    ASSERT_LT(size_t(hote.size()), sizeof GNomCompte);
    std::memcpy(GNomCompte, hote.constData(), size_t(hote.size()) + 1);
    const int avant = GRecherchesNom;
    const QString nom = GetNomDNSCompletMachine();
    EXPECT_EQ(GetNomDNSCompletMachine(), nom);
    HostInfo::CanonicalHostName(HostInfo::HostName());
    EXPECT_LE(GRecherchesNom - avant, 1);
    // a name the resolver does not know is its own canonical name, asked once too
    std::strcpy(GNomCompte, "machine-inconnue-du-resolveur");
    const int inconnue = GRecherchesNom;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(HostInfo::CanonicalHostName(QStringLiteral("machine-inconnue-du-resolveur")),
                  QStringLiteral("machine-inconnue-du-resolveur"));
    EXPECT_EQ(GRecherchesNom - inconnue, 1);
    GNomCompte[0] = 0;
    EXPECT_EQ(HostInfo::CanonicalHostName(QString()), QString());
    EXPECT_TRUE(nom.startsWith(HostInfo::HostName().section(u'.', 0, 0)));
    EXPECT_FALSE(nom.endsWith(u'.'));
    // a socket of ours listening on a free port is found as ours
    uint16_t port = 0;
    const int s = EcouteLocale(port, {.File = 1});
    ASSERT_GE(s, 0);
    EXPECT_EQ(GetNomModuleEcoutantPortTcp(port), QFileInfo(HostInfo::ExecutablePath()).fileName());
    close(s);
    EXPECT_EQ(GetNomModuleEcoutantPortTcp(port), QString());
    const char octets[] = {1, 2, 3, 4};
    EXPECT_EQ(InverserOctets(octets, 3), QByteArray("\x03\x02\x01", 3));
    EXPECT_EQ(InverserOctets(octets, 0), QByteArray());
    EXPECT_EQ(int(TypeHttpVariable::TypeHttpChaineBrute), 23);
    EXPECT_EQ(int(TypeHttpVariable::TypeHttpSetOf_MrFiche), 18);
    EXPECT_EQ(int(TypeHttpVariable::TypeHttpHtmlSafe), 27);
}

TEST(ProxiesHttp, ListesDeProxies)
{
    const auto deux = TexteEnProxiesHttp(QStringLiteral("http=proxy.lan:3128;https=secure.lan:3129"));
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_EQ(GetProxyPourProtocole(deux, QStringLiteral("HTTPS")), QStringLiteral("secure.lan:3129"));
    EXPECT_EQ(GetProxyPourProtocole(deux, QStringLiteral("ftp")), QString());
    const auto nu = TexteEnProxiesHttp(QStringLiteral("  proxy.lan:8080 "));
    ASSERT_EQ(nu.size(), 1u);
    EXPECT_EQ(nu[0], TypeProxyHttp::Create({}, QStringLiteral("proxy.lan:8080")));
    EXPECT_EQ(GetProxyPourProtocole(nu, QStringLiteral("https")), QStringLiteral("proxy.lan:8080"));
    EXPECT_TRUE(TexteEnProxiesHttp(QStringLiteral(" ;; ; ")).empty());
    // an entry without an address is none; a scheme-less address holding "=" is written so that it
    // reads back as it was
    EXPECT_TRUE(TexteEnProxiesHttp(QStringLiteral("http= ; = ;https=")).empty());
    for (const QString& texte : {QStringLiteral("=="), QStringLiteral("=a=b;http=c")}) {
        const TypeProxiesHttp lus = TexteEnProxiesHttp(texte);
        ASSERT_FALSE(lus.empty()) << texte.toStdString();
        EXPECT_EQ(TexteEnProxiesHttp(ProxiesHttpEnTexte(lus)), lus) << texte.toStdString();
    }
    EXPECT_EQ(ProxiesHttpEnTexte(CreerProxiesHttp(QStringLiteral("p:1"), QStringLiteral("p:1"))), QStringLiteral("p:1"));
    EXPECT_EQ(ProxiesHttpEnTexte(CreerProxiesHttp(QStringLiteral("p:1"), QStringLiteral("P:1"))), QStringLiteral("http=p:1;https=P:1"));
    EXPECT_EQ(ProxiesHttpEnTexte(CreerProxiesHttp({}, QStringLiteral("s:2"))), QStringLiteral("https=s:2"));
    EXPECT_TRUE(CreerProxiesHttp({}, {}).empty());
    TypeInfoProxyHttp a{AccesProxyHttp::NAMED_PROXY, QStringLiteral("p:1"), QStringLiteral("*.lan")}, b = a;
    b.PasDeProxyPour = QStringLiteral("*.LAN");
    EXPECT_FALSE(a == b);
}

TEST(ProxiesHttp, DemandesEtResultats)
{
    TypeTabDemandesAuthProxy demandes;
    FusionnerDemandesAuthProxy(demandes, {TypeDemandeAuthProxy::Create(QStringLiteral("p:1"), 1), TypeDemandeAuthProxy::Create(QStringLiteral("P:1"), 2)});
    EXPECT_EQ(demandes.size(), 2u);   // both kept: they come in the same added array
    FusionnerDemandesAuthProxy(demandes, {TypeDemandeAuthProxy::Create(QStringLiteral("p:1"), 4), TypeDemandeAuthProxy::Create(QStringLiteral("q:2"), 8),
                                          TypeDemandeAuthProxy::Create(QStringLiteral("q:2"), 16)});
    ASSERT_EQ(demandes.size(), 4u);
    EXPECT_EQ(demandes[2].SchemaRetenu, 8u);
    EXPECT_EQ(demandes[3].SchemaRetenu, 16u);

    using E = TypeEtatTestConfigClientsHttp;
    const TypeTabResultatsTestsConfigClientsHttp resultats = {{QStringLiteral("HTTPS://a.fr"), E::etcErreurServeur, {}, {}, {}},
                                                              {QStringLiteral("http://b.fr"), E::etcAuthProxyNecessaire, {}, {}, {}}};
    EXPECT_TRUE(TestsConfigClientsHttpReussis(resultats, false, true));
    EXPECT_FALSE(TestsConfigClientsHttpReussis(resultats, true, true));
    EXPECT_TRUE(TestsConfigClientsHttpReussis({}, false, false));
    EXPECT_TRUE(ContientTestConfigClientsHttpEnEchec(resultats));
    TypeResultatTestConfigClientsHttp r;
    EXPECT_TRUE(TryGetResultatTestConfigClientsHttp(resultats, QStringLiteral("https://A.FR"), r));
    EXPECT_EQ(r.Etat, E::etcErreurServeur);
    EXPECT_FALSE(TryGetResultatTestConfigClientsHttp(resultats, QStringLiteral("https://c.fr"), r));
    EXPECT_TRUE(r.UrlTest.isEmpty());
    EXPECT_EQ(GetTextesEtatsTestsConfigClientsHttp(),
              (QStringList{QStringLiteral("Échec"), QStringLiteral("Authentification nécessaire"), QStringLiteral("Avertissement"), QStringLiteral("Succès")}));
    RefPtr<IInformationsSessionClientHttp> info(NewObject<TInformationsSessionClientHttp>(QStringLiteral("client")));
    EXPECT_EQ(info->GetDescription(), QStringLiteral("client"));
}

TEST(ProxiesHttp, ProxyParDefautDeLaMachine)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(dossier.path() + QStringLiteral("/u.reg"), dossier.path() + QStringLiteral("/m.reg"));
    qputenv("http_proxy", "http://proxy.lan:3128");
    qputenv("https_proxy", "http://proxy.lan:3128");
    qputenv("no_proxy", "localhost, .lan");
    const auto depuisEnvironnement = TypeInfoProxyHttp::GetConfigProxyParDefaut();
    EXPECT_EQ(depuisEnvironnement.GenreConfig, AccesProxyHttp::NAMED_PROXY);
    EXPECT_EQ(depuisEnvironnement.ServeurProxy, QStringLiteral("http://proxy.lan:3128"));
    EXPECT_EQ(depuisEnvironnement.PasDeProxyPour, QStringLiteral("localhost;.lan"));
    const TypeInfoProxyHttp stocke{AccesProxyHttp::NO_PROXY, QString(), QStringLiteral("<local>")};
    TypeInfoProxyHttp::SetConfigProxyParDefaut(stocke);
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), stocke);
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("no_proxy");
    DefinirCheminsRegistre({}, {});
}

} // namespace

#include "network/ClientHttp.h"

namespace {

TEST(SessionClientsHttp, ReconfigurerSansChangementNAppliqueRien)
{
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy = {AccesProxyHttp::NAMED_PROXY, QStringLiteral("p:1"), {}};
    TSessionClientsHttp session(info);
    EXPECT_EQ(session.NombreApplications(), 1);
    session.Reconfigurer(info.InfoProxy, false);
    EXPECT_EQ(session.NombreApplications(), 1);
    session.Reconfigurer(info.InfoProxy, true);
    EXPECT_EQ(session.NombreApplications(), 2);
    session.Reconfigurer({AccesProxyHttp::NAMED_PROXY, QStringLiteral("P:1"), {}}, true);
    EXPECT_EQ(session.NombreApplications(), 3);
    EXPECT_EQ(session.InfoCreation().InfoProxy.ServeurProxy, QStringLiteral("P:1"));
}

} // namespace

namespace {

TEST(UrlDecomposee, OuvrirUrlNOuvreQueLesAdressesWebEtMail)
{
    QStringList ouvertes;
    DefinirOuvreurUrl([&](const QUrl& AUrl) {
        ouvertes << AUrl.toString();
        return true;
    });
    for (const char* texte : {"https://exemple.fr/aide", "HTTP://exemple.fr", "mailto:vie.scolaire@ecole.fr", "www.exemple.fr/page",
                              "  ", "", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "C:\\Windows\\notepad.exe",
                              "smb://serveur/partage", "xterm -e sh", "http://", "mailto:"})
        OuvrirUrl(QString::fromUtf8(texte));
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("https://exemple.fr/aide"), QStringLiteral("http://exemple.fr"),
                                     QStringLiteral("mailto:vie.scolaire@ecole.fr")}));
    DefinirOuvreurUrl({});
    EXPECT_FALSE(OuvreurUrlDefini());
}

} // namespace
