// The OAuth 2 token refresh against a scripted token endpoint on this machine, with the clock in
// the test's hands: when a request is sent, what its answer does to the stored tokens, and when
// the same request may be sent again.
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/TempsUtc.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers every POST with the file "reponse" of its folder: a first line "status delay-seconds
// content-type", then the body; keeps each request's body as "<n>.corps".
constexpr char ScriptPointTermJeton[] = R"PY(
import http.server, socketserver, sys, time, os
dossier = sys.argv[1]
class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a): pass
    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        corps = self.rfile.read(n) if n else b""
        rang = len([f for f in os.listdir(dossier) if f.endswith(".corps")])
        with open(os.path.join(dossier, f"{rang}.tmp"), "wb") as f:
            f.write(corps)
        os.rename(os.path.join(dossier, f"{rang}.tmp"), os.path.join(dossier, f"{rang}.corps"))
        with open(os.path.join(dossier, "reponse"), "rb") as f:
            tete, _, reponse = f.read().partition(b"\n")
        statut, delai, type_mime = tete.decode().split(" ", 2)
        time.sleep(float(delai))
        self.send_response(int(statut))
        self.send_header("Content-Type", type_mime)
        self.send_header("Content-Length", str(len(reponse)))
        self.end_headers()
        self.wfile.write(reponse)
class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = Serveur(("127.0.0.1", 0), Gestion)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

// One minute in the clock's unit, milliseconds. The service's margin of 300000 is therefore 5 of
// these and its retry delay of 600000 is 10, which is what the offsets in the tests are chosen
// around.
constexpr int64_t Minute = 60000;

// Turns a lambda into a condition for FAttente->Attendre. It is also reached when the application
// is closing, so a wait cannot hang then; a wait that returned does not by itself prove the
// predicate held, and the tests check the result afterwards.
class TConditionEssai : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionEssai, TObjetInterfacable)
public:
    explicit TConditionEssai(std::function<bool()> A) : inherited(true), F(std::move(A)) {}
    bool EstAtteinte(bool AArret, bool) override { return AArret || F(); }
    std::function<bool()> F;
};

// Each test gets its own folder, endpoint process, store and service. Time moves only when a test
// assigns FMaintenant, so expiry and retry limits can be checked to the millisecond without
// waiting for them.
class ActualisationJetons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // The folder must exist before Repondre writes into it and before the script lists it to
        // number the requests.
        ASSERT_TRUE(QDir().mkpath(Serveur()));
        const QString python = ProgrammeRequis("python3", "python3");
        ASSERT_FALSE(python.isEmpty());
        // A usable answer is in place before the server starts, because the script opens the file
        // on each POST and has no fallback when it is missing.
        Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":3600}");
        FProcessus.start(python, {QStringLiteral("-c"), QString::fromUtf8(ScriptPointTermJeton), Serveur()});
        // The script prints its port after the server object has bound its socket, so once this
        // line arrives connections are accepted. The port is chosen by the system, which lets
        // several runs share a machine.
        ASSERT_TRUE(FProcessus.waitForReadyRead(10000));
        FPort = QString::fromLatin1(FProcessus.readLine()).trimmed().toInt();
        ASSERT_GT(FPort, 0);
        DefinirCheminsRegistre(QString(), FDossier.path() + QStringLiteral("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(
            NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + QStringLiteral("/http/"), false, nullptr));
        FDossiers = RefPtr<IDossierSpecial>(NewObject<TDossierEssai>(FDossier.path()));
        FStockage = RefPtr<TStockageParametresInternet>(NewObject<TStockageParametresInternet>(
            TypeGenreStockageParametresInternet::gspFichiersParametres, OptionStockageSansEnvoiSurLeServeur, FDossiers.Get(),
            FSessions.Get(), FAttente.Get(), nullptr, nullptr));
        // The clock reads FMaintenant through this fixture at each call, so an assignment in a
        // test takes effect at the next evaluation. It also means the service must not be used
        // after the fixture is gone.
        FService = RefPtr<TServiceVelloriaActualisationJetonsOAuthSmtp>(
            NewObject<TServiceVelloriaActualisationJetonsOAuthSmtp>([this] { return FMaintenant; }));
        // The store works with this very object, so what the tests read from FService is the state
        // the store acts on.
        FStockage->SetService(FService.Get());
        // The wrapper is built around the strategy the store already has, then installed in its
        // place. Taking the strategy after the replacement would not give the original one.
        FDefaillante = RefPtr<TStrategieConfigDefaillante>(NewObject<TStrategieConfigDefaillante>(FStockage->StrategieConfig().Get()));
        FStockage->SetStrategieConfigSmtp(FDefaillante.Get());
    }
    // Closing comes first, while the sessions and the endpoint still exist, because a refresh may
    // be running and Fermer lets it end. The references are dropped next, and the server is killed
    // last.
    void TearDown() override
    {
        // The store is null when an assertion stopped SetUp early; GoogleTest still runs TearDown
        // in that case.
        if (FStockage) FStockage->Fermer();
        FStockage = nullptr;
        FService = nullptr;
        TServicesApplication::Arreter();
        FSessions = nullptr;
        // The script serves forever, so it has to be killed. Waiting for its end keeps QProcess
        // from being destroyed with a live child and the folder from being removed under it.
        FProcessus.kill();
        FProcessus.waitForFinished(5000);
        DefinirCheminsRegistre(QString(), QString());
    }

    QString Serveur() const { return FDossier.path() + QStringLiteral("/serveur"); }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/jeton").arg(FPort); }
    // Replaces the whole answer for the requests to come. The first line is split on its first two
    // spaces only, so a content type may contain one: status 503 with no delay gives "503 0
    // application/json; charset=utf-8". The script reads the file before it sleeps, so a change
    // made during the delay applies to the next request.
    void Repondre(int AStatut, const char* ACorps, const char* AType = "application/json; charset=utf-8", double ADelai = 0)
    {
        QFile f(Serveur() + QStringLiteral("/reponse"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::number(AStatut) + ' ' + QByteArray::number(ADelai) + ' ' + AType + '\n' + ACorps);
    }
    // Counts bodies completely received: the script writes a .tmp file and renames it, so a
    // partial one is not seen. The count rises before the answer is sent, so it does not tell that
    // a refresh has ended.
    int NbRequetes() const { return int(QDir(Serveur()).entryList({QStringLiteral("*.corps")}, QDir::Files).size()); }
    // Ranks start at 0 in order of arrival. A request that was not received gives an empty array,
    // which fails the comparison in the test.
    QByteArray Corps(int ARang) const
    {
        QFile f(Serveur() + QStringLiteral("/%1.corps").arg(ARang));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The configuration on disk with a token expiring ADansMs from now.
    void Configurer(int64_t ADansMs, const QString& AUrl = {})
    {
        // A negative ADansMs gives a token that has already expired. An empty AUrl selects the
        // scripted endpoint.
        FStockage->SetParametresSmtp({ComptesEssai(), ConfigOAuthEssai(AUrl.isEmpty() ? Url() : AUrl, FMaintenant + ADansMs)});
    }
    // Returns once no request runs, including when none was started. The wait is needed for the
    // answer to be handled on this thread, after which the tests can read the written tokens.
    void AttendreFin()
    {
        const RefPtr<IConditionFinDAttente> c(NewObject<TConditionEssai>([this] { return !FService->GetActif(); }));
        FAttente->Attendre(c.Get(), 0);
    }
    // Reads through the strategy and not GetConfigSmtp, which would lay tokens still waiting to be
    // written over the stored ones and hide a failed write.
    TypeConfigOAuthSmtp SurDisque() { return FStockage->StrategieConfig()->Lire().ConfigOAuth; }
    // With false the state is returned at once, even if a request has just been started; with true
    // the call waits for the refresh to end.
    TypeEtatJetonsOAuth Evaluer() { return FStockage->ActualiserEtatJetonsOAuth(false); }

    // Declared first, hence destroyed last: the members after it use files below this folder.
    QTemporaryDir FDossier;
    QProcess FProcessus;
    int FPort = 0;
    int64_t FMaintenant = Iso8601VersMs1601(QStringLiteral("2026-12-30T20:00:00.000Z"));
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
    RefPtr<IDossierSpecial> FDossiers;
    RefPtr<TStockageParametresInternet> FStockage;
    RefPtr<TServiceVelloriaActualisationJetonsOAuthSmtp> FService;
    RefPtr<TStrategieConfigDefaillante> FDefaillante;
};

} // namespace

using E = TypeEtatJetonsOAuth;

TEST_F(ActualisationJetons, ADueTokenIsRefreshedInTheBackgroundAndWrittenAtOnce)
{
    Configurer(10 * Minute);
    // 600000 ms remain, more than the margin of 300000, so the token is not due.
    EXPECT_EQ(Evaluer(), E::ejoJetonsValides);
    EXPECT_FALSE(FService->GetActif()) << "ten minutes left: nothing sent";

    Configurer(2 * Minute);
    // 120000 ms remain: inside the margin, so a request starts, yet not expired, so the caller can
    // go on with the present token without waiting.
    EXPECT_EQ(Evaluer(), E::ejoJetonsValides) << "the old token is still good";
    EXPECT_TRUE(FService->GetActif());
    AttendreFin();
    ASSERT_EQ(NbRequetes(), 1);
    // The values are form-encoded: the space becomes +, & becomes %26, = becomes %3D and é its two
    // UTF-8 bytes. A raw & would end the secret early and start another field.
    EXPECT_EQ(Corps(0), QByteArray("grant_type=refresh_token&client_id=client+console&client_secret=s3cr%26t%3D%C3%A9"
                                   "&refresh_token=actualisation-1"));
    const TypeConfigOAuthSmtp disque = SurDisque();
    EXPECT_EQ(EnClairEssai(disque.JetonAcces), QStringLiteral("acces-2"));
    // An answer may omit refresh_token; the one already stored then stays in use and must not be
    // cleared.
    EXPECT_EQ(EnClairEssai(disque.JetonActualisation), QStringLiteral("actualisation-1")) << "none in the answer";
    // expires_in is in seconds and the clock in milliseconds: 3600 becomes 3600000. Equality is
    // exact because the clock did not move during the request.
    EXPECT_EQ(disque.ExpirationJetonAcces, FMaintenant + 3600000);
    EXPECT_EQ(Evaluer(), E::ejoJetonsValides);
    EXPECT_EQ(NbRequetes(), 1);
}

TEST_F(ActualisationJetons, CallersDuringARefreshShareItsResult)
{
    // The half-second delay keeps the request running while the evaluations below are made.
    Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":3600,\"refresh_token\":\"actualisation-2\"}",
             "application/json", 0.5);
    Configurer(-Minute);
    // The token expired a minute ago, so unlike a token that is merely due there is nothing usable
    // to report until the answer arrives.
    EXPECT_EQ(Evaluer(), E::ejoActualisationEnCours);
    EXPECT_EQ(Evaluer(), E::ejoActualisationEnCours) << "at once, without a second request";
    EXPECT_EQ(FService->EvaluerEtatJetons(FStockage.Get(), FSessions.Get()), E::ejoActualisationEnCours);
    EXPECT_EQ(FStockage->ActualiserEtatJetonsOAuth(true), E::ejoJetonsValides) << "the state after the refresh";
    EXPECT_EQ(NbRequetes(), 1);
    EXPECT_EQ(EnClairEssai(SurDisque().JetonActualisation), QStringLiteral("actualisation-2"));
    EXPECT_EQ(FStockage->GetEtatJetonsOAuth(), E::ejoJetonsValides);
}

TEST_F(ActualisationJetons, FailuresThatPassAreRetriedAfterTenMinutes)
{
    // A status of 0 is not sent by anyone: it marks the case where the connection itself fails.
    // The garbled 200 shows that a success status without readable tokens counts as a passing
    // failure too.
    const struct
    {
        const char* Nom;
        int Statut;
        bool Reseau;
    } cas[] = {{"503", 503, false}, {"429", 429, false}, {"garbled 200", 200, false}, {"refused connection", 0, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Emptying the folder restarts the request count at 0 for each case. The server goes on
        // working because it opens its files by path at each request.
        QDir(Serveur()).removeRecursively();
        QDir().mkpath(Serveur());
        Repondre(c.Statut, c.Statut == 200 ? "{\"access_token\":" : "{\"error\":\"temporarily_unavailable\"}");
        // a port nobody listens on
        Configurer(-Minute, c.Reseau ? QStringLiteral("http://127.0.0.1:1/jeton") : QString());
        // The clock stands still during the request, so the failure is recorded at this very time
        // and the retry delay runs from here.
        const int64_t debut = FMaintenant;
        Evaluer();
        AttendreFin();
        FMaintenant = debut + 3 * Minute;
        EXPECT_EQ(Evaluer(), E::ejoEchecActualisation);
        EXPECT_FALSE(FService->GetActif());
        // 600001 ms after the failure, one past the delay of 600000, so the same request may leave
        // again.
        FMaintenant = debut + 10 * Minute + 1;
        EXPECT_EQ(Evaluer(), E::ejoActualisationEnCours) << "sent again";
        AttendreFin();
        // A refused connection leaves no body to count; there, the state returned above is the
        // proof of the second attempt.
        if (!c.Reseau) {
            EXPECT_EQ(NbRequetes(), 2);
        }
        // The second attempt failed as well and blocks the request until about 20 minutes after
        // debut. The next case can use the same body and endpoint, so the clock jumps a day to be
        // clear of that block.
        FMaintenant = debut + 24 * 60 * Minute;
    }
}

TEST_F(ActualisationJetons, ARefusalBlocksTheSameRequestUntilTheSettingsChange)
{
    // The second pass expects the initial request to be sent again although the first pass had it
    // refused. The service holds a single fingerprint, by then that of the request with the
    // changed token.
    for (const int statut : {400, 401}) {
        SCOPED_TRACE(statut);
        QDir(Serveur()).removeRecursively();
        QDir().mkpath(Serveur());
        Repondre(statut, "{\"error\":\"invalid_grant\"}");
        Configurer(-Minute);
        Evaluer();
        AttendreFin();
        // Thirty days are far beyond the ten-minute delay, so what still blocks the request is the
        // refusal and not the time.
        FMaintenant += 30 * 24 * 60 * Minute;
        EXPECT_EQ(Evaluer(), E::ejoEchecActualisation);
        EXPECT_EQ(NbRequetes(), 1);
        try {
            PreparerEnvoiEMail(FStockage.Get());
            ADD_FAILURE() << "no exception";
        } catch (const EAbort&) {
            ADD_FAILURE() << "not a silent abort";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."));
        }
        // A new refresh token changes the request body, hence its fingerprint, which lifts the
        // block at once. The expiry is kept in the past so that a request is due.
        TypeConfigSmtp c = FStockage->GetConfigSmtp();
        c.ConfigOAuth.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("nouveau"));
        c.ConfigOAuth.ExpirationJetonAcces = FMaintenant - Minute;
        FStockage->SetConfigSmtp(c);
        EXPECT_EQ(Evaluer(), E::ejoActualisationEnCours) << "a new refresh token";
        AttendreFin();
        EXPECT_EQ(NbRequetes(), 2);
    }
}

TEST_F(ActualisationJetons, AnAnswerForAnOlderConfigurationIsDropped)
{
    // The delay leaves time to change the settings while the first request is still unanswered.
    Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":3600,\"refresh_token\":\"actualisation-2\"}", "application/json", 0.5);
    Configurer(-Minute);
    Evaluer();
    TypeConfigSmtp c = FStockage->GetConfigSmtp();
    c.ConfigOAuth.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("saisi-entre-temps"));
    // The expiry is still in the past, so the new settings need a refresh of their own. It starts
    // after the first answer is dropped, with no further call to Evaluer here.
    FStockage->SetConfigSmtp(c);
    Repondre(200, "{\"access_token\":\"acces-3\",\"expires_in\":3600}");
    // Both parts are needed: the service can be idle between the two requests, and the second body
    // is counted before its answer has been handled.
    const RefPtr<IConditionFinDAttente> deux(NewObject<TConditionEssai>([this] { return NbRequetes() == 2 && !FService->GetActif(); }));
    FAttente->Attendre(deux.Get(), 0);
    EXPECT_TRUE(Corps(1).endsWith("&refresh_token=saisi-entre-temps")) << "the next request is for the new settings";
    const TypeConfigOAuthSmtp disque = SurDisque();
    EXPECT_EQ(EnClairEssai(disque.JetonAcces), QStringLiteral("acces-3"));
    EXPECT_EQ(EnClairEssai(disque.JetonActualisation), QStringLiteral("saisi-entre-temps"));
}

TEST_F(ActualisationJetons, ShortLifetimesRefreshAfterEverySuccess)
{
    // 300 seconds are 300000 ms, exactly the margin, so with the clock standing still each new
    // token is due as soon as it arrives. The limit is inclusive, and each success leads to the
    // next request without another call to Evaluer.
    Repondre(200, "{\"access_token\":\"court\",\"expires_in\":300}");
    Configurer(Minute);
    Evaluer();
    const RefPtr<IConditionFinDAttente> trois(NewObject<TConditionEssai>([this] { return NbRequetes() >= 3; }));
    FAttente->Attendre(trois.Get(), 0);
    // A lifetime of 3600000 ms is beyond the margin and ends the chain. A request already answered
    // with the short lifetime can still cause one more, hence the two waits and a count that is
    // only a minimum.
    Repondre(200, "{\"access_token\":\"long\",\"expires_in\":3600}");
    AttendreFin();
    AttendreFin();
    EXPECT_GE(NbRequetes(), 3);
}

TEST_F(ActualisationJetons, NewTokensThatCannotBeWrittenAreKeptAndTheReplacedOneNeverSent)
{
    Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":3600,\"refresh_token\":\"actualisation-2\"}");
    Configurer(-Minute);
    // Set before the evaluation so that the very first write of the new tokens fails.
    FDefaillante->Echouer = true;
    Evaluer();
    AttendreFin();
    EXPECT_EQ(EnClairEssai(SurDisque().JetonActualisation), QStringLiteral("actualisation-1")) << "the write failed";
    EXPECT_TRUE(FService->EchecEcriture().contains(QStringLiteral("disque plein")));
    EXPECT_TRUE(FService->JetonsEnAttente());
    // the store gives the new tokens meanwhile, and every evaluation tries the write again
    EXPECT_EQ(EnClairEssai(FStockage->GetConfigSmtp().ConfigOAuth.JetonAcces), QStringLiteral("acces-2"));
    // Writes still fail here, so only the count shows that the evaluation tried again. The state
    // is valid all the same, because the tokens held in memory are used.
    const int ecritures = FDefaillante->NbEcritures;
    EXPECT_EQ(Evaluer(), E::ejoJetonsValides);
    EXPECT_GT(FDefaillante->NbEcritures, ecritures);
    // due again before any write succeeded: the request carries the new refresh token
    Repondre(200, "{\"access_token\":\"acces-3\",\"expires_in\":3600,\"refresh_token\":\"actualisation-3\"}");
    // One hour brings the clock to the exact expiry of the unwritten token. The disk still holds
    // the first refresh token, so a request built from it alone would send the replaced one.
    FMaintenant += 3600000;
    Evaluer();
    AttendreFin();
    ASSERT_EQ(NbRequetes(), 2);
    EXPECT_TRUE(Corps(1).endsWith("&refresh_token=actualisation-2"));
    // The next evaluation writes the latest tokens only: the disk goes from the first refresh
    // token straight to the third, and both the pending tokens and the failure message are
    // cleared.
    FDefaillante->Echouer = false;
    Evaluer();
    EXPECT_FALSE(FService->JetonsEnAttente());
    EXPECT_TRUE(FService->EchecEcriture().isEmpty());
    EXPECT_EQ(EnClairEssai(SurDisque().JetonActualisation), QStringLiteral("actualisation-3"));
}

TEST_F(ActualisationJetons, OnlyHttpsCarriesTheSecretsExceptToThisMachine)
{
    // The host must match as a whole: a name that merely begins with the loopback address is
    // another machine, and so is one on a private network. An empty address is not admitted
    // either.
    const struct
    {
        const char* Url;
        bool Admis;
    } cas[] = {
        {"https://login.exemple.fr/oauth2/token", true}, {"http://127.0.0.1:8080/jeton", true}, {"http://localhost/jeton", true},
        {"http://[::1]:9/jeton", true},                   {"http://login.exemple.fr/token", false}, {"http://127.0.0.1.exemple.fr/", false},
        {"http://10.0.0.1/token", false},                 {"ftp://login.exemple.fr/", false},      {"", false},
    };
    for (const auto& c : cas) EXPECT_EQ(PointTermJetonAdmis(QString::fromLatin1(c.Url)), c.Admis) << c.Url;
    // The address is checked before anything is sent, both by the service and by the synchronous
    // function, and the caller sees an ordinary failure.
    Configurer(-Minute, QStringLiteral("http://login.exemple.fr/token"));
    EXPECT_EQ(Evaluer(), E::ejoEchecActualisation);
    EXPECT_FALSE(FService->GetActif()) << "nothing sent";
    TypeConfigOAuthSmtp o = ConfigOAuthEssai(QStringLiteral("http://login.exemple.fr/token"), 0).ConfigOAuth;
    EXPECT_FALSE(ActualiserJetonsOAuth(FSessions.Get(), FAttente.Get(), o, FMaintenant));
}

TEST(ReponseJetonsOAuth, WhatCountsAsTokens)
{
    const int64_t maintenant = 1000000;
    // Expiration has three uses: a positive value is compared exactly, -1 asks only for a time
    // after maintenant, and 0 is not checked. With maintenant at 1000000, a lifetime of "60",
    // accepted as a string, gives 1060000.
    const struct
    {
        const char* Statut;
        const char* Type;
        const char* Corps;
        bool Succes;
        const char* Acces;
        const char* Actualisation;
        int64_t Expiration;
    } cas[] = {
        {"200", "application/json; charset=utf-8", R"({"access_token":"a","expires_in":3600})", true, "a", "r", maintenant + 3600000},
        {"200", "application/json", R"({"access_token":"a","expires_in":"60","refresh_token":"r2"})", true, "a", "r2", maintenant + 60000},
        {"200", "application/json", R"({"access_token":"a","expires_in":1e300})", true, "a", "r", -1},
        {"200", "application/json", R"({"access_token":"a"})", false, "a", "r", 0},
        {"200", "application/json", R"({"expires_in":3600})", false, "x", "r", 0},
        {"200", "application/json", R"({"access_token":"a","expires_in":[]})", false, "a", "r", 0},
        {"200", "application/json", R"({"access_token":"a","expires_in":1,"refresh_token":5})", false, "a", "r", 0},
        {"200", "application/json", R"([1,2])", false, "x", "r", 0},
        {"200", "application/json", "{\"access_token\":", false, "x", "r", 0},
        {"200", "Application/json", R"({"access_token":"a","expires_in":1})", false, "x", "r", 0},
        {"200", "text/plain", R"({"access_token":"a","expires_in":1})", false, "x", "r", 0},
        {"200", "", R"({"access_token":"a","expires_in":1})", false, "x", "r", 0},
        {"201", "application/json", R"({"access_token":"a","expires_in":1})", false, "x", "r", 0},
        {"503", "application/json", R"({"access_token":"a","expires_in":1})", false, "x", "r", 0},
    };
    for (const auto& c : cas) {
        // A fresh configuration per row, with "x" and "r" as old tokens, shows what each answer
        // changed. Some failing rows end with "a": the access token is stored before a later field
        // is rejected, so a configuration must not be used after a false result.
        TypeConfigOAuthSmtp o;
        o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("x"));
        o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("r"));
        const bool succes = LireReponseJetonsOAuth(QByteArray(c.Corps), QString::fromLatin1(c.Statut), QString::fromLatin1(c.Type), o,
                                                   maintenant);
        EXPECT_EQ(succes, c.Succes) << c.Corps << " " << c.Type;
        EXPECT_EQ(EnClairEssai(o.JetonAcces), QString::fromLatin1(c.Acces)) << c.Corps;
        EXPECT_EQ(EnClairEssai(o.JetonActualisation), QString::fromLatin1(c.Actualisation)) << c.Corps;
        // The huge lifetime 1e300 does not fit in int64_t once converted; the row requires only
        // that the result stay in the future.
        if (c.Expiration > 0) {
            EXPECT_EQ(o.ExpirationJetonAcces, c.Expiration) << c.Corps;
        } else if (c.Expiration < 0) {
            EXPECT_GT(o.ExpirationJetonAcces, maintenant) << "no overflow";
        }
    }
    for (const char* s : {"400", "401"}) EXPECT_TRUE(RefusDefinitifJetons(QString::fromLatin1(s)));
    // 403 and 429 can be retried, unlike 400 and 401, and so can a 200 whose tokens could not be
    // read.
    for (const char* s : {"403", "429", "500", "503", "200", ""}) EXPECT_FALSE(RefusDefinitifJetons(QString::fromLatin1(s)));
}

TEST_F(ActualisationJetons, TheConsolesTimerRefreshesAndClosingWritesTheRunningRefresh)
{
    // no caller evaluates: the timer does
    Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":3600,\"refresh_token\":\"actualisation-2\"}");
    // One minute left is within the margin, so the timer's first evaluation finds the token due.
    Configurer(Minute);
    FStockage->SurveillerJetons(20);
    // Waits for the stored token and not for the request count, which rises before the answer is
    // written.
    const RefPtr<IConditionFinDAttente> ecrit(NewObject<TConditionEssai>(
        [this] { return EnClairEssai(SurDisque().JetonActualisation) == QStringLiteral("actualisation-2"); }));
    FAttente->Attendre(ecrit.Get(), 0);
    EXPECT_EQ(NbRequetes(), 1);
    // Ends the periodic evaluation, so the request that follows comes from the explicit call.
    FStockage->SurveillerJetons(0);

    // closing while a refresh runs: it ends, its tokens are written, nothing starts after
    Repondre(200, "{\"access_token\":\"acces-3\",\"expires_in\":3600,\"refresh_token\":\"actualisation-3\"}", "application/json", 0.5);
    FMaintenant += 3600000;
    // The clock is now exactly at the expiry: with nothing left the token counts as expired, so
    // the state is no longer valid.
    EXPECT_EQ(Evaluer(), E::ejoActualisationEnCours);
    // Blocks until the delayed answer has been received and written. Dropping it would lose the
    // new refresh token while the endpoint may already have retired the old one. TearDown calls
    // Fermer again, so closing twice must be allowed.
    FStockage->Fermer();
    EXPECT_FALSE(FService->GetActif());
    EXPECT_EQ(EnClairEssai(SurDisque().JetonActualisation), QStringLiteral("actualisation-3"));
    // The token has expired again, but a stopped service reports a failure and sends no third
    // request.
    FMaintenant += 3600000;
    EXPECT_EQ(Evaluer(), E::ejoEchecActualisation) << "stopped for good";
    EXPECT_EQ(NbRequetes(), 2);
}

TEST_F(ActualisationJetons, TheSynchronousRefreshFillsTheConfigurationItIsGiven)
{
    Repondre(200, "{\"access_token\":\"acces-2\",\"expires_in\":60,\"refresh_token\":\"actualisation-2\"}");
    // Neither the store nor the service takes part: the result goes only into this local
    // configuration, and storing it is up to the caller.
    TypeConfigOAuthSmtp o = ConfigOAuthEssai(Url(), 0).ConfigOAuth;
    ASSERT_TRUE(ActualiserJetonsOAuth(FSessions.Get(), FAttente.Get(), o, FMaintenant));
    EXPECT_EQ(EnClairEssai(o.JetonAcces), QStringLiteral("acces-2"));
    EXPECT_EQ(EnClairEssai(o.JetonActualisation), QStringLiteral("actualisation-2"));
    EXPECT_EQ(o.ExpirationJetonAcces, FMaintenant + 60000);
    // The expected body is built from a new configuration because o now holds the replaced refresh
    // token.
    EXPECT_EQ(Corps(0), ConstruireRequeteActualisationJetons(ConfigOAuthEssai(Url(), 0).ConfigOAuth));
    Repondre(400, "{\"error\":\"invalid_grant\"}");
    EXPECT_FALSE(ActualiserJetonsOAuth(FSessions.Get(), FAttente.Get(), o, FMaintenant));
    o.PointTermJeton = QStringLiteral("http://127.0.0.1:1/jeton");
    // A transport failure comes back as false, like a refusal, and not as an exception the caller
    // would have to catch.
    EXPECT_FALSE(ActualiserJetonsOAuth(FSessions.Get(), FAttente.Get(), o, FMaintenant)) << "a refused connection";
}
