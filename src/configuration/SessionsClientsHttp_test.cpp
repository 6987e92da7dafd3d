// The sessions service: two holders on one thread, reloads only between requests and only on
// the main thread, renames, the automatic modes' treatments, credentials, the user agent, and
// requests on eight threads while the main thread changes the configuration.
#include "configuration/SessionsClientsHttp.h"
#include "configuration/ServeurHttpEssai_testsupport.h"
#include "configuration/SessionsQuiRepondentEssai_testsupport.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "core/system/Registre.h"
#include "platform/WindowsErrors.h"
#include "testing/MessageException.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

QString Qs(const char* A)
{
    return QString::fromUtf8(A);
}

// Notes the thread of each notification.
class TAbonneEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneChangementConfigClientsHttp>
{
    VW_CLASS(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai() : inherited(true) {}
    void SurChangementConfig() override
    {
        std::lock_guard verrou(Verrou);
        Fils.insert(std::this_thread::get_id());
        ++Nombre;
    }
    std::mutex Verrou;
    std::set<std::thread::id> Fils;
    int32_t Nombre = 0;
};

class SessionsEssai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        DefinirCheminsRegistre(QString(), FDossier.path() + Qs("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(
            NewObject<TSessionsQuiRepondentEssai>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
    }
    void TearDown() override
    {
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }

    QTemporaryDir FDossier;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
};

} // namespace

TEST_F(SessionsEssai, TwoHoldersOnOneThreadSeeEachOthersChangesAndAStaleChangeIsRefused)
{
    const RefPtr<ISessionsClientsHttp> secondaire = FSessions->CreerSessionsSecondaires();
    FSessions->SetProxyHttpVelloria(Qs("principal.lan:3128"));
    EXPECT_EQ(FSessions->GetProxyHttpVelloria(), Qs("principal.lan:3128"));
    EXPECT_TRUE(secondaire->GetProxyHttpVelloria().isEmpty()) << "its copy until it checks";
    // a change sent with the stale copy: refused, and the copy refreshed
    secondaire->SetProxyHttpsVelloria(Qs("secondaire.lan:443"));
    EXPECT_EQ(secondaire->GetProxyHttpVelloria(), Qs("principal.lan:3128"));
    EXPECT_TRUE(secondaire->GetProxyHttpsVelloria().isEmpty());
    secondaire->SetProxyHttpsVelloria(Qs("secondaire.lan:443"));
    EXPECT_EQ(secondaire->GetProxyHttpsVelloria(), Qs("secondaire.lan:443"));
    FSessions->VerifierChangementConfig(false);
    EXPECT_EQ(FSessions->GetProxyHttpsVelloria(), Qs("secondaire.lan:443"));
    EXPECT_EQ(FSessions->GetTabUrlTest().value(0), TypeConfigClientsHttp::UrlTestIntegree);
}

TEST_F(SessionsEssai, NoReloadWhileARequestRunsAndOneAfterTheLast)
{
    const RefPtr<TAbonneEssai> abonne(NewObject<TAbonneEssai>());
    FSessions->AjouterAbonne(abonne.Get());
    TSessionClientsHttp* session = FSessions->GetSession();
    const RefPtr<ISessionsClientsHttp> autre = FSessions->CreerSessionsSecondaires();
    const int32_t rechargements = FSessions->NombreRechargements();
    session->DebutRequete();
    autre->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    autre->SetProxyHttpVelloria(Qs("p.lan:1"));
    const int32_t applications = session->NombreApplications();
    session->DebutRequete();   // a second request while one runs
    FSessions->VerifierChangementConfig(false);
    EXPECT_EQ(FSessions->NombreRechargements(), rechargements);
    EXPECT_EQ(session->NombreApplications(), applications);
    session->FinRequete();
    session->FinRequete();
    session->DebutRequete();   // the first after the last one ended
    EXPECT_EQ(FSessions->NombreRechargements(), rechargements + 1);
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy, Qs("http=p.lan:1"));
    session->FinRequete();
    // a change made here while a request runs reaches the session once it has ended
    session->DebutRequete();
    FSessions->SetProxyHttpsVelloria(Qs("p.lan:1"));
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy, Qs("http=p.lan:1"));
    session->FinRequete();
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy, Qs("p.lan:1"));
    EXPECT_EQ(abonne->Nombre, FSessions->NombreRechargements() - rechargements);
    FSessions->RetirerAbonne(abonne.Get());
}

// The last request ends after the reconfiguration first saw it running, before the reload was
// marked due: that end reloads nothing, so the reconfiguration's second look does it at once.
TEST(SessionsEntreDeuxRegards, ARequestEndingBetweenTheReconfigurationsTwoLooksLeavesNoStaleSession)
{
    class TSessionsEntreDeuxRegards : public TSessionsQuiRepondentEssai
    {
        VW_CLASS(TSessionsEntreDeuxRegards, TSessionsQuiRepondentEssai)
    public:
        using inherited::inherited;
        std::function<void()> Entre;
        int32_t Passages = 0;

    protected:
        void EntreDeuxRegardsSurLesRequetes() override
        {
            ++Passages;
            if (Entre) std::exchange(Entre, {})();
        }
    };
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirCheminsRegistre(QString(), dossier.path() + Qs("/registre-machine.kv"));
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const RefPtr<TSessionsEntreDeuxRegards> sessions(
        NewObject<TSessionsEntreDeuxRegards>(information.Get(), dossier.path() + u'/', false, nullptr));
    sessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    TSessionClientsHttp* session = sessions->GetSession();
    const int32_t applications = session->NombreApplications();
    const int32_t rechargements = sessions->NombreRechargements();
    session->DebutRequete();
    // the request's own thread ends it
    sessions->Entre = [session] { std::thread([session] { session->FinRequete(); }).join(); };
    sessions->SetProxyHttpVelloria(Qs("p.lan:1"));
    EXPECT_EQ(sessions->Passages, 1);
    EXPECT_EQ(sessions->CompteurUtilisations(), 0);
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy.toStdString(), "http=p.lan:1") << "reconfigured before any event runs";
    EXPECT_EQ(session->NombreApplications(), applications + 1);
    // nothing is left due for later: no second reconfiguration
    QCoreApplication::processEvents();
    EXPECT_EQ(session->NombreApplications(), applications + 1);
    EXPECT_EQ(sessions->NombreRechargements(), rechargements + 1);
    // the next change with no request running passes neither look
    sessions->SetProxyHttpVelloria(Qs("p.lan:2"));
    EXPECT_EQ(sessions->Passages, 1);
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy.toStdString(), "http=p.lan:2");
    DefinirCheminsRegistre(QString(), QString());
}

// Requests to a local server that is also the own proxy: each change is followed by the next
// request, which carries the service's user agent once, direct or through the proxy.
TEST_F(SessionsEssai, AChangedOwnProxyOrExceptionAppliesFromTheNextRequest)
{
    TServeurHttpEssai serveur;
    ASSERT_GT(serveur.Port(), 0);
    const QString proxy = Qs("127.0.0.1:") + QString::number(serveur.Port());
    FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    struct TypeEtape
    {
        const char* Nom;
        std::function<void()> Changer;
        bool ParProxy;
    };
    const TypeEtape etapes[] = {
        {"own proxy, no exception", [&] { FSessions->SetProxyHttpVelloria(proxy); }, true},
        {"the server's address, not its name", [&] { FSessions->SetTabExceptionsProxiesVelloria({Qs("127.0.0.1")}); }, true},
        {"the host in other letter case", [&] { FSessions->SetTabExceptionsProxiesVelloria({Qs("LOCALHOST")}); }, false},
        {"another host", [&] { FSessions->SetTabExceptionsProxiesVelloria({Qs("localhost.lan")}); }, true},
        {"<local>", [&] { FSessions->SetTabExceptionsProxiesVelloria({Qs("<local>")}); }, false},
        {"an https proxy only",
         [&] {
             FSessions->SetTabExceptionsProxiesVelloria({});
             FSessions->SetProxyHttpVelloria(QString());
             FSessions->SetProxyHttpsVelloria(proxy);
         },
         false},
        {"an http proxy again", [&] { FSessions->SetProxyHttpVelloria(proxy); }, true},
    };
    const QString agent = Qs("User-Agent: ") + FSessions->GetSession()->InfoCreation().UserAgent + Qs("\r\n");
    int n = 0;
    for (const TypeEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        e.Changer();
        TClientHttp client(FSessions->GetSession(), Qs("localhost"), uint16_t(serveur.Port()));
        TRequeteHttp r(&client, nullptr, Qs("GET"), Qs("/x"), false, false, Qs("HTTP/1.1"));
        r.Executer({});
        EXPECT_EQ(r.StatutReponse(), Qs("200"));
        ASSERT_EQ(serveur.NombreRequetes(), ++n);
        const QString recue = serveur.Entetes(n - 1);
        EXPECT_EQ(recue.section(Qs("\r\n"), 0, 0),
                  e.ParProxy ? Qs("GET http://localhost:%1/x").arg(serveur.Port()) : Qs("GET /x"));
        EXPECT_EQ(recue.count(agent), 1) << recue.toStdString();
    }
}

TEST_F(SessionsEssai, RenamingKnownEntries)
{
    FSessions->AjouterProxyConnu(Qs("p.lan:1"));
    const int32_t r = FSessions->RevisionCopie();
    FSessions->RenommerProxyConnu(Qs("p.lan:1"), Qs("p.lan:1"));
    EXPECT_EQ(FSessions->RevisionCopie(), r) << "equal texts: nothing";
    FSessions->RenommerProxyConnu(Qs("p.lan:1"), Qs("P.LAN:1"));
    EXPECT_EQ(FSessions->GetTabProxiesConnus(), QStringList{Qs("P.LAN:1")});
    FSessions->AjouterUrlTest(Qs("https://a.fr/"));
    FSessions->RenommerUrlTest(Qs("https://a.fr/"), Qs("https://b.fr/"));
    EXPECT_TRUE(FSessions->UrlTestModifiable(Qs("https://b.fr/")));
    EXPECT_FALSE(FSessions->UrlTestModifiable(Qs("https://a.fr/")));
    FSessions->SupprimerTabUrlTest({});
    FSessions->SupprimerTabProxiesConnus({Qs("P.LAN:1")});
    EXPECT_TRUE(FSessions->GetTabProxiesConnus().isEmpty());
}

TEST_F(SessionsEssai, AutomaticModesWaitForOneTreatmentPerRequest)
{
    TSessionClientsHttp* session = FSessions->GetSession();
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    QString proxy;
    FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    FSessions->SetProxyHttpVelloria(Qs("p.lan:1"));
    const int32_t avant = TTraitementAutoProxy::NombreCrees();
    EXPECT_FALSE(session->TryGetProxy(Qs("www.a.fr"), 80, false, attente.Get(), proxy)) << "the session's own settings apply";
    EXPECT_EQ(proxy, Qs("p.lan:1"));
    EXPECT_EQ(TTraitementAutoProxy::NombreCrees(), avant);
    FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpWpad);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(session->TryGetProxy(Qs("www.a.fr"), 443, true, attente.Get(), proxy));
    EXPECT_EQ(TTraitementAutoProxy::NombreCrees(), avant + 3);
    EXPECT_TRUE(proxy.isEmpty()) << "no WPAD script on this network: direct";
}

TEST_F(SessionsEssai, CredentialsAreAskedOnlyWithARetainedScheme)
{
    auto* s = static_cast<TSessionsQuiRepondentEssai*>(FSessions.Get());
    TypeInfoAuthHttp info;
    EXPECT_FALSE(s->GetInfoAuthProxy(Qs("p.lan:1"), 0, 0, info)) << "before any challenge";
    EXPECT_EQ(s->Demandes.load(), 0);
    EXPECT_FALSE(s->GetInfoAuthProxy(Qs("p.lan:1"), SchemasAuthHttp::NTLM, SchemasAuthHttp::NTLM, info));
    EXPECT_EQ(s->Demandes.load(), 0) << "no scheme we keep";
    EXPECT_TRUE(s->GetInfoAuthProxy(Qs("p.lan:1"), SchemasAuthHttp::BASIC, SchemasAuthHttp::BASIC, info));
    EXPECT_EQ(s->Demandes.load(), 1);
    EXPECT_EQ(info.Schema, SchemasAuthHttp::BASIC);
    EXPECT_EQ(s->GetTabProxiesAvecInfoAuth(), QStringList{Qs("p.lan:1")});
    TypeInfoAuthHttp suivante;
    EXPECT_TRUE(s->GetInfoAuthProxy(Qs("p.lan:1"), 0, 0, suivante)) << "stored: served without asking";
    EXPECT_EQ(suivante.Identifiant.EnClair(), Qs("prof"));
    EXPECT_EQ(s->Demandes.load(), 1);
    s->SupprimerInfoAuthDeProxies({Qs("p.lan:1")});
    EXPECT_TRUE(s->GetTabProxiesAvecInfoAuth().isEmpty());
}

TEST_F(SessionsEssai, TheUserAgentAndTheMachinesNetworkParameters)
{
    const QString ua = TSessionsClientsHttp::ConstruireUserAgent(FInformation.Get(), false);
    EXPECT_TRUE(QRegularExpression(Qs("^[^ /]+/\\d+(\\.\\d+)* \\((32|64)bit; [A-Z]{2}; [^;]+; [^;)]+\\)$")).match(ua).hasMatch())
        << ua.toStdString();
    EXPECT_EQ(FSessions->GetSession()->InfoCreation().UserAgent, ua);
    TSessionsClientsHttp::DefinirLectureNomMachine([](QString& ANom, uint32_t& ACode) {
        ANom = Qs("poste");
        ACode = 0;
        return true;
    });
    EXPECT_TRUE(TSessionsClientsHttp::ConstruireUserAgent(FInformation.Get(), true).endsWith(Qs("; poste)")));
    TSessionsClientsHttp::DefinirLectureNomMachine([](QString&, uint32_t& ACode) {
        ACode = WinErr::ERROR_ACCESS_DENIED;
        return false;
    });
    const std::string message = MessageDe([&] {
        RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + Qs("/autre/"), true, nullptr));
    });
    TSessionsClientsHttp::DefinirLectureNomMachine({});
    EXPECT_EQ(message.rfind("Exception: Impossible d'accéder aux paramètres réseau (0x00000005) : ", 0), 0u) << message;
}

TEST_F(SessionsEssai, EightThreadsOfRequestsWhileTheMainThreadChangesTheConfiguration)
{
    const RefPtr<TAbonneEssai> abonne(NewObject<TAbonneEssai>());
    FSessions->AjouterAbonne(abonne.Get());
    TSessionClientsHttp* session = FSessions->GetSession();
    std::atomic<bool> fin{false};
    std::atomic<int32_t> requetes{0}, changees{0};
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&] {
            const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
            while (!fin.load()) {
                session->DebutRequete();
                // a request under way keeps its session as it is
                const QString serveur = session->InfoCreation().InfoProxy.ServeurProxy;
                QString proxy;
                session->TryGetProxy(Qs("www.exemple.fr"), 443, true, attente.Get(), proxy);
                TypeInfoAuthHttp info;
                session->TryGetInfoAuthProxy(proxy, 0, 0, info);
                if (session->InfoCreation().InfoProxy.ServeurProxy != serveur) ++changees;
                session->FinRequete();
                ++requetes;
            }
        });
    for (int i = 0; i < 200; ++i) {
        FSessions->SetGenreConfigProxy(i % 2 ? TypeGenreConfigProxyClientsHttp::gcpConfigVelloria
                                             : TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
        FSessions->SetProxyHttpsVelloria(Qs("p%1.lan:3128").arg(i));
        QCoreApplication::processEvents();
    }
    fin.store(true);
    for (auto& f : fils) f.join();
    QCoreApplication::processEvents();
    FSessions->VerifierChangementConfig(false);
    EXPECT_GT(requetes.load(), 0);
    EXPECT_EQ(changees.load(), 0) << "no session changed under a request";
    EXPECT_EQ(FSessions->CompteurUtilisations(), 0);
    EXPECT_EQ(session->InfoCreation().InfoProxy.ServeurProxy, Qs("https=p199.lan:3128")) << "the last settings, once requests stop";
    EXPECT_EQ(abonne->Fils, (std::set<std::thread::id>{std::this_thread::get_id()})) << "every notification on the main thread";
    FSessions->RetirerAbonne(abonne.Get());
}

