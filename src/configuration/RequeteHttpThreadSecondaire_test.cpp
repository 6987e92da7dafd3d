// Requests on a worker thread against a Python http.server: the answer or the failure reaches
// ExploiterReponse on the main thread, which keeps running meanwhile.
#include "configuration/RequeteHttpThreadSecondaire.h"
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/ServeurHttpEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"
#include "testing/EcouteLocale.h"
#include <QElapsedTimer>
#include <QTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

QString QsReq(const char* A)
{
    return QString::fromUtf8(A);
}

// Notes what reached ExploiterReponse, and on which thread.
class TServiceEssai : public TServiceRequeteHttpThreadSecondaire
{
    VW_CLASS(TServiceEssai, TServiceRequeteHttpThreadSecondaire)
public:
    void Lancer(ISessionsClientsHttp* ASessions, const QString& AUrl, const QString& AEntetes, int32_t AConnexion = 5000,
                int32_t AReception = 10000)
    {
        LancerRequete(NewObject<TThreadRequeteHttp>(ASessions, AUrl, QStringLiteral("GET"), AEntetes, QByteArray(), 0,
                                                    AConnexion, AReception, AReception));
    }
    bool Recue = false;
    bool AvecException = false;
    QString Message;
    QByteArray Reponse;
    QString TypeMime;
    std::thread::id Fil;
    int NbApres = 0;

protected:
    void ExploiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) override
    {
        Fil = std::this_thread::get_id();
        Reponse = AReponse;
        TypeMime = ATypeMime;
        AvecException = bool(AException);
        if (AException) {
            try {
                std::rethrow_exception(AException);
            } catch (const std::exception& e) {
                Message = TexteException(e);
            }
        }
        Recue = true;
    }
    void ApresFinThread() override { ++NbApres; }
};

class TConditionRequeteEssai : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionRequeteEssai, TObjetInterfacable)
public:
    explicit TConditionRequeteEssai(std::function<bool()> A) : inherited(true), F(std::move(A)) {}
    bool EstAtteinte(bool AArret, bool) override { return AArret || F(); }
    std::function<bool()> F;
};

class RequeteHttpThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ASSERT_GT(FServeur.Port(), 0);
        DefinirCheminsRegistre(QString(), FDossier.path() + QsReq("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
    }
    void TearDown() override
    {
        TServicesApplication::Arreter();
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }
    // Runs the main loop until the service got its answer; the ticks of a timer counted meanwhile.
    int Attendre(TServiceEssai* AService)
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        const RefPtr<IConditionFinDAttente> c(NewObject<TConditionRequeteEssai>([AService] { return AService->Recue; }));
        FAttente->Attendre(c.Get(), 0);
        return ticks;
    }

    QTemporaryDir FDossier;
    TServeurHttpEssai FServeur;
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
};

} // namespace

TEST_F(RequeteHttpThread, TheAnswerOrItsStatusReachesExploiterReponseOnTheMainThread)
{
    const struct
    {
        const char* Chemin;
        bool Exception;
        const char* Message;
        bool CorpsVide;
    } cas[] = {
        {"/texte", false, "", false},
        {"/204", false, "", true},
        {"/302", true, "Ailleurs", true},    // not followed: the status text
        {"/500", true, "Panne", false},
    };
    for (const auto& c : cas) {
        const RefPtr<TServiceEssai> service(NewObject<TServiceEssai>());
        service->Lancer(FSessions.Get(), FServeur.Url(QsReq(c.Chemin)), QString());
        EXPECT_TRUE(service->RequeteEnCours());
        Attendre(service.Get());
        EXPECT_EQ(service->Fil, std::this_thread::get_id()) << c.Chemin;
        EXPECT_EQ(service->AvecException, c.Exception) << c.Chemin;
        EXPECT_EQ(service->Message, QsReq(c.Message)) << c.Chemin;
        EXPECT_EQ(service->Reponse.isEmpty(), c.CorpsVide) << c.Chemin;
        EXPECT_FALSE(service->RequeteEnCours());
        EXPECT_EQ(service->NbApres, 1) << c.Chemin;
        EXPECT_FALSE(TServicesApplication::Enlever(service.Get())) << "unregistered once collected";
    }
    EXPECT_EQ(FServeur.NombreRequetes(), 4);
}

TEST_F(RequeteHttpThread, TheUrlsUserIsSentAsBasicBesideTheCallersHeaders)
{
    const struct
    {
        const char* Entetes;
        const char* Url;
        bool Basic;
    } cas[] = {
        {"X-Essai: un\r\nX-Autre: deux", "http://prof:secret@127.0.0.1:%1/entetes", true},
        {"", "http://prof:secret@127.0.0.1:%1/entetes", true},
        {"X-Essai: un", "http://127.0.0.1:%1/entetes", false},
    };
    int rang = 0;
    for (const auto& c : cas) {
        const RefPtr<TServiceEssai> service(NewObject<TServiceEssai>());
        service->Lancer(FSessions.Get(), QsReq(c.Url).arg(FServeur.Port()), QsReq(c.Entetes));
        Attendre(service.Get());
        ASSERT_FALSE(service->AvecException) << service->Message.toStdString();
        const QString recus = FServeur.Entetes(rang++);
        // base64 of "prof:secret"
        EXPECT_EQ(recus.contains(QsReq("Authorization: Basic cHJvZjpzZWNyZXQ=\r\n")), c.Basic) << recus.toStdString();
        for (const QString& ligne : QsReq(c.Entetes).split(QsReq("\r\n"), Qt::SkipEmptyParts))
            EXPECT_TRUE(recus.contains(ligne + QsReq("\r\n"))) << ligne.toStdString();
        EXPECT_EQ(service->TypeMime, QsReq("text/plain; charset=utf-8"));
    }
}

namespace {
// A listening socket whose accept queue is full: a new connection is never completed, so a
// request waits in its connect until the connect time-out.
class TEcouteSaturee
{
public:
    TEcouteSaturee()
    {
        uint16_t port = 0;
        if ((FEcoute = EcouteLocale(port, {.File = 0})) < 0) return;
        Port = port;
        const sockaddr_in adresse = AdresseLocale(port);
        for (int& c : FClients) {
            c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            (void)connect(c, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~TEcouteSaturee()
    {
        for (int c : FClients) close(c);
        close(FEcoute);
    }
    int Port = 0;

private:
    int FEcoute = -1;
    int FClients[3] = {-1, -1, -1};
};
} // namespace

TEST_F(RequeteHttpThread, AServerThatNeverAnswersEndsInAnExceptionWhileTheMainThreadRuns)
{
    TEcouteSaturee saturee;
    ASSERT_GT(saturee.Port, 0);
    const struct
    {
        QString Url;
        int32_t Connexion, Silence;
        qint64 Min, Max;
    } cas[] = {
        // the connection never completes: the connect time-out, well before the silence limit
        {QStringLiteral("http://127.0.0.1:%1/").arg(saturee.Port), 1000, 30000, 900, 8000},
        // accepted, never answered: the silence limit
        {FServeur.Url(QsReq("/muet")), 1000, 1500, 1000, 15000},
    };
    for (const auto& c : cas) {
        const RefPtr<TServiceEssai> service(NewObject<TServiceEssai>());
        QElapsedTimer chrono;
        chrono.start();
        service->Lancer(FSessions.Get(), c.Url, QString(), c.Connexion, c.Silence);
        const int ticks = Attendre(service.Get());
        const qint64 duree = chrono.elapsed();
        EXPECT_TRUE(service->AvecException) << c.Url.toStdString();
        EXPECT_FALSE(service->Message.isEmpty());
        EXPECT_GE(duree, c.Min) << c.Url.toStdString();
        EXPECT_LT(duree, c.Max) << c.Url.toStdString();
        // a tick every 20 ms: the main thread never stopped
        EXPECT_GT(ticks, int(duree / 20 / 3)) << ticks << " ticks in " << duree << " ms";
    }
}

TEST_F(RequeteHttpThread, AnUnreachableOrMalformedAddressIsAnException)
{
    for (const char* url : {"http://127.0.0.1:1/", "pas une adresse"}) {
        const RefPtr<TServiceEssai> service(NewObject<TServiceEssai>());
        service->Lancer(FSessions.Get(), QsReq(url), QString());
        Attendre(service.Get());
        EXPECT_TRUE(service->AvecException) << url;
        EXPECT_FALSE(service->Message.isEmpty()) << url;
    }
}
