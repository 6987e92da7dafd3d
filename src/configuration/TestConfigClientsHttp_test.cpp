// Tests of configurations against real local peers: Python's http.server (200, 404), a
// tinyproxy asking for Basic credentials and a squid asking for Digest ones; URLs that cannot be
// split; the built-in test URL first and a URL added twice in different case tested once; many
// URLs fetched a few at a time.
#include "configuration/TestConfigClientsHttp.h"
#include "configuration/SessionsClientsHttp.h"
#include "configuration/ServeursLocauxEssai_testsupport.h"
#include "configuration/SessionsQuiRepondentEssai_testsupport.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/system/Registre.h"
#include "network/UrlDecomposee.h"
#include "testing/EcouteLocale.h"
#include <QDir>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

QString Tq(const char* A)
{
    return QString::fromUtf8(A);
}

// Fixture on a real local HTTP server and a temporary folder. The registry is redirected to a file
// of that folder before the sessions are created, and TearDown undoes this in the reverse order.
class TestsConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ASSERT_NE(FServeur.Port(), 0) << "python3 -m http.server did not start";
        FServeur.Servir(Tq("page.html"), "<html>bonjour</html>");
        DefinirCheminsRegistre(QString(), FDossier.path() + Tq("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsQuiRepondentEssai>(NewObject<TSessionsQuiRepondentEssai>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
        // Empties the list first, so the sizes expected below depend on the URLs a test adds
        // itself. The built-in one is tested all the same, hence one result more than the distinct
        // URLs added.
        FSessions->SupprimerTabUrlTest(FSessions->GetTabUrlTest());
    }
    void TearDown() override
    {
        // The sessions go first, while the registry path they were created under still stands; the
        // folder itself lives until the fixture is destroyed.
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }
    // Returns a pointer into AResultats, so the caller's table has to outlive it. A missing URL is
    // recorded as a failure and gives null: callers test the pointer, and the checks that follow
    // still run.
    const TypeResultatTestConfigClientsHttp* De(const TypeTabResultatsTestsConfigClientsHttp& AResultats, const QString& AUrl)
    {
        for (const auto& r : AResultats)
            if (r.UrlTest.compare(AUrl, Qt::CaseInsensitive) == 0) return &r;
        ADD_FAILURE() << "no result for " << AUrl.toStdString();
        return nullptr;
    }

    TServeurHttpLocalEssai FServeur;
    QTemporaryDir FDossier;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsQuiRepondentEssai> FSessions;
};

} // namespace

// One run without a proxy covers three endings: a 200 is a success, a 404 is an error of the
// server, and an address that cannot be split is a communication error carried by its result, with
// no exception reaching the caller.
TEST_F(TestsConfig, ResultsOfTheServersAnswersAndOfURLsThatCannotBeSplit)
{
    const QString page = FServeur.Url(Tq("page.html"));
    const QString absente = FServeur.Url(Tq("absente.html"));
    FSessions->AjouterUrlTest(page);
    FSessions->AjouterUrlTest(absente);
    FSessions->AjouterUrlTest(Tq("pas une adresse"));
    FSessions->AjouterUrlTest(page.toUpper().replace(Tq("HTTP://"), Tq("http://")));
    const TypeTabResultatsTestsConfigClientsHttp r = FSessions->TesterProxy(QString(), nullptr);
    // Four additions, of which three are distinct, plus the built-in URL: 3 + 1 = 4.
    ASSERT_EQ(r.size(), 4u) << "the URL added twice in different case is tested once";
    EXPECT_EQ(r[0].UrlTest, TypeConfigClientsHttp::UrlTestIntegree) << "the built-in test URL first";
    EXPECT_EQ(r[0].Etat, TypeEtatTestConfigClientsHttp::etcErreurComm) << "no Internet here";
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcSucces);
        EXPECT_EQ(p->InfoCompl, Tq("Code HTTP 200 (OK)"));
        EXPECT_TRUE(p->Proxy.isEmpty());
    }
    if (auto* a = De(r, absente)) {
        EXPECT_EQ(a->Etat, TypeEtatTestConfigClientsHttp::etcErreurServeur);
        EXPECT_EQ(a->InfoCompl, Tq("Code HTTP 404 (File not found)"));
    }
    if (auto* x = De(r, Tq("pas une adresse"))) {
        EXPECT_EQ(x->Etat, TypeEtatTestConfigClientsHttp::etcErreurComm);
        // The expected text comes from the parser itself, so the check follows its wording: the
        // result has to carry the very message the split throws.
        TypeUrlDecomposee u;
        QString attendu;
        try {
            u.SetUrlComplete(Tq("pas une adresse"));
        } catch (const std::exception& e) {
            attendu = TexteException(e);
        }
        // Without this check, a parser that stopped throwing would leave attendu empty, and an
        // empty InfoCompl would then pass the comparison.
        EXPECT_FALSE(attendu.isEmpty());
        EXPECT_EQ(x->InfoCompl, attendu);
    }
}

// Follows the saved credentials of one proxy through three states: none and refused, given by the
// user, then stored under a scheme the proxy does not offer. The steps build on each other, so
// their order matters.
TEST_F(TestsConfig, AProxyAskingForCredentialsGivesOneDemandThenWorksOnceAnswered)
{
    TTinyproxyEssai tiny;
    ASSERT_TRUE(tiny.Pret()) << "tinyproxy did not start";
    const QString page = FServeur.Url(Tq("page.html"));
    FSessions->AjouterUrlTest(page);
    // A second URL through the same proxy, so that several fetches meet the same request for
    // credentials and the count of 1 below proves they were merged.
    FSessions->AjouterUrlTest(FServeur.Url(Tq("autre.html")));

    // no saved credentials, the user refuses: the proxy's result asks for them, one demand in all
    FSessions->Repondre = false;
    TypeTabResultatsTestsConfigClientsHttp r = FSessions->TesterProxy(tiny.Adresse(), nullptr);
    EXPECT_EQ(FSessions->Demandes.load(), 1) << "one demand for the proxy, whatever the number of URLs";
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire);
        EXPECT_EQ(p->Proxy, tiny.Adresse());
    }
    // through the treatment itself: the demand names the proxy and the Basic scheme
    {
        TypeConfigClientsHttp c;
        c.FGenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigVelloria;
        c.FProxyHttpVelloria = tiny.Adresse();
        const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
        // The same waiting object is given to the treatment as what it wakes and to the call that
        // waits for its end.
        const RefPtr<TTraitementTestConfigClientsHttp> t(NewObject<TTraitementTestConfigClientsHttp>(attente.Get(), FSessions->ThreadConfig(), c));
        AttendreTraitementConfigClientsHttp(FSessions->ThreadConfig(), t.Get(), attente.Get());
        const TypeTabDemandesAuthProxy demandes = t->GetTabDemandesAuthProxy();
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_EQ(demandes[0].Proxy, tiny.Adresse());
        EXPECT_EQ(demandes[0].SchemaRetenu, SchemasAuthHttp::BASIC);
    }
    // the user answers: stored, and the test is run again with them
    FSessions->Repondre = true;
    // The counter adds up over the runs, so it is reset before each one that checks it.
    FSessions->Demandes = 0;
    r = FSessions->TesterProxy(tiny.Adresse(), nullptr);
    // A single demand although the test runs twice: the second run finds the stored credentials
    // and has nothing to ask.
    EXPECT_EQ(FSessions->Demandes.load(), 1);
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcSucces) << p->InfoCompl.toStdString();
    }
    // saved under another scheme: the request sends them again under the one the proxy offers
    TypeInfoAuthHttp digest;
    digest.Schema = SchemasAuthHttp::DIGEST;
    digest.Identifiant = TypeLoginChiffre::Create(Tq("prof"));
    digest.MotDePasse = TypeMotDePasseChiffre::Create(Tq("secret"));
    // Replaces what the previous step stored: same proxy, but now marked Digest, while tinyproxy
    // asks for Basic.
    FSessions->ThreadConfig()->SetInfoAuthProxy(tiny.Adresse(), digest);
    FSessions->Demandes = 0;
    r = FSessions->TesterProxy(tiny.Adresse(), nullptr);
    EXPECT_EQ(FSessions->Demandes.load(), 0);
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcSucces) << p->InfoCompl.toStdString();
    }
}

// The reverse of the tinyproxy case: the proxy asks for Digest and the credentials are saved under
// Basic. The first block checks the demand with nothing saved, so it has to run before
// SetInfoAuthProxy.
TEST_F(TestsConfig, ADigestProxyGivesADigestDemandAndTakesCredentialsSavedUnderBasic)
{
    TSquidDigestEssai squid;
    // Skips only when the machine gave a reason for refusing squid; a squid that fails without one
    // still fails the test.
    if (!squid.Pret() && !squid.RefusMachine().isEmpty()) GTEST_SKIP() << squid.RefusMachine().toStdString();
    ASSERT_TRUE(squid.Pret()) << "squid did not start";
    const QString page = FServeur.Url(Tq("page.html"));
    FSessions->AjouterUrlTest(page);
    TypeConfigClientsHttp c;
    c.FGenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigVelloria;
    c.FProxyHttpVelloria = squid.Adresse();
    {
        const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
        const RefPtr<TTraitementTestConfigClientsHttp> t(NewObject<TTraitementTestConfigClientsHttp>(attente.Get(), FSessions->ThreadConfig(), c));
        AttendreTraitementConfigClientsHttp(FSessions->ThreadConfig(), t.Get(), attente.Get());
        const TypeTabDemandesAuthProxy demandes = t->GetTabDemandesAuthProxy();
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_EQ(demandes[0].Proxy, squid.Adresse());
        EXPECT_EQ(demandes[0].SchemaRetenu, SchemasAuthHttp::DIGEST);
        const TypeTabResultatsTestsConfigClientsHttp resultats = t->GetTabResultats();
        if (auto* p = De(resultats, page)) {
            EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire);
        }
    }
    // saved under Basic: the request takes them under Digest, the saved scheme follows, no demand
    TypeInfoAuthHttp basic;
    basic.Schema = SchemasAuthHttp::BASIC;
    basic.Identifiant = TypeLoginChiffre::Create(Tq("prof"));
    basic.MotDePasse = TypeMotDePasseChiffre::Create(Tq("secret"));
    FSessions->ThreadConfig()->SetInfoAuthProxy(squid.Adresse(), basic);
    FSessions->Demandes = 0;
    const TypeTabResultatsTestsConfigClientsHttp r = FSessions->TesterProxy(squid.Adresse(), nullptr);
    EXPECT_EQ(FSessions->Demandes.load(), 0);
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcSucces) << p->InfoCompl.toStdString();
    }
    // Reads the saved entry back: the successful run above also changed the stored scheme from
    // Basic to Digest, so a later request starts with the right one.
    uint32_t retenu = 0;
    TypeInfoAuthHttp stockees;
    EXPECT_TRUE(FSessions->ThreadConfig()->TryGetInfoAuthProxy(squid.Adresse(), 0, 0, retenu, stockees));
    EXPECT_EQ(retenu, SchemasAuthHttp::DIGEST);
}

// The proxy comes from a script served by the local server, which returns the same address for
// every URL and host. That proxy asks for credentials, so success also takes the one demand
// counted at the end.
TEST_F(TestsConfig, AScriptsProxyIsUsedAndItsTracesKept)
{
    TTinyproxyEssai tiny;
    ASSERT_TRUE(tiny.Pret());
    const QString page = FServeur.Url(Tq("page.html"));
    FSessions->AjouterUrlTest(page);
    const QString script = FServeur.Servir(Tq("p.pac"), QStringLiteral("function FindProxyForURL(u, h) { return 'PROXY %1'; }").arg(tiny.Adresse()).toUtf8());
    const TypeTabResultatsTestsConfigClientsHttp r = FSessions->TesterUrlConfigProxies(script, nullptr);
    if (auto* p = De(r, page)) {
        EXPECT_EQ(p->Proxy, tiny.Adresse());
        EXPECT_EQ(p->Etat, TypeEtatTestConfigClientsHttp::etcSucces) << p->InfoCompl.toStdString();
        EXPECT_TRUE(p->TracesAutoProxy.contains(Tq("Serveurs proxy obtenus : ") + tiny.Adresse())) << p->TracesAutoProxy.toStdString();
    }
    EXPECT_EQ(FSessions->Demandes.load(), 1);
}

namespace {

// Answers every request after a pause, counting the requests it holds at the same moment.
class TServeurLentEssai
{
public:
    TServeurLentEssai()
    {
        // When listening fails no thread is started, which is why the destructor checks joinable;
        // the test itself stops on a zero Port.
        if ((FEcoute = EcouteLocale(Port, {.File = 64})) < 0) return;
        FFil = std::thread([this] {
            std::vector<std::thread> fils;
            // Runs until accept fails, which the destructor brings about, then joins every request
            // thread, so none outlives the counters it updates.
            for (int c; (c = accept(FEcoute, nullptr, nullptr)) >= 0;)
                fils.emplace_back([this, c] {
                    std::string lu;
                    char b[2048];
                    // The request may arrive in pieces: reads until the blank line that ends the
                    // headers, or until the peer closes or fails.
                    for (ssize_t n; lu.find("\r\n\r\n") == std::string::npos && (n = read(c, b, sizeof b)) > 0;) lu.append(b, size_t(n));
                    const int ensemble = ++FEnCours;
                    // Raises the maximum without a lock. With FMax at 3 and two threads holding 4
                    // and 5, if 5 is stored first, the failed exchange reloads m as 5 and the
                    // thread holding 4 stops, so the maximum never goes down.
                    for (int m = FMax.load(); ensemble > m && !FMax.compare_exchange_weak(m, ensemble);) {
                    }
                    const int fils = NombreFils();
                    for (int m = FMaxFils.load(); fils > m && !FMaxFils.compare_exchange_weak(m, fils);) {
                    }
                    // Holds the request long enough for others to overlap it; with instant answers
                    // the maximum could stay at 1 even for parallel fetches.
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    // Counted out before the answer is sent: once answered, the client may start
                    // its next fetch, which would otherwise be counted together with this one and
                    // show 9 for a limit of 8.
                    --FEnCours;
                    static const char reponse[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                    (void)!write(c, reponse, sizeof reponse - 1);
                    close(c);
                });
            for (auto& f : fils) f.join();
        });
    }
    ~TServeurLentEssai()
    {
        // On Linux, shutdown wakes the thread blocked in accept, which close alone does not
        // ensure; the join then waits for the requests still held.
        shutdown(FEcoute, SHUT_RDWR);
        close(FEcoute);
        if (FFil.joinable()) FFil.join();
    }
    int Max() const { return FMax.load(); }
    int MaxFils() const { return FMaxFils.load(); }
    // the threads of this process
    static int NombreFils() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }
    uint16_t Port = 0;

private:
    int FEcoute = -1;
    std::thread FFil;
    std::atomic<int> FEnCours{0}, FMax{0}, FMaxFils{0};
};

} // namespace

TEST_F(TestsConfig, ManyTestAddressesAreFetchedAtMostEightAtOnce)
{
    TServeurLentEssai lent;
    ASSERT_NE(lent.Port, 0);
    for (int i = 0; i < 20; ++i) FSessions->AjouterUrlTest(QStringLiteral("http://127.0.0.1:%1/page%2").arg(lent.Port).arg(i));
    // Taken once the server listens, so its accept thread is normally already part of the
    // baseline.
    const int filsAvant = TServeurLentEssai::NombreFils();
    const TypeTabResultatsTestsConfigClientsHttp r = FSessions->TesterProxy(QString(), nullptr);
    // The 20 local addresses and the built-in one.
    ASSERT_EQ(r.size(), 21u);
    int succes = 0;
    for (const auto& x : r) succes += x.Etat == TypeEtatTestConfigClientsHttp::etcSucces ? 1 : 0;
    EXPECT_EQ(succes, 20) << "every local address answered";
    EXPECT_LE(lent.Max(), TransfertsBornesMax);
    EXPECT_GE(lent.Max(), 2) << "the fetches run together, not one after the other";
    // no thread per fetch: beside the server's own (one per request it holds), a few at most
    EXPECT_LE(lent.MaxFils() - filsAvant, TransfertsBornesMax + 4);
}
