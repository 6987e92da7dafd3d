// The HTTP client's transfers: those of a plain blocking wait run on the calling thread, the
// others on one engine thread; either way many threads' requests at once on a session's
// kept-alive connections, a request interrupted or timed out while its server stays silent, and
// a body supplied slowly by its caller, none of which holds up the others.
#include "network/ClientHttp.h"
#include "core/Exception.h"
#include "core/execution/Attente.h"
#include "testing/ServeurLocal.h"
#include <functional>
#include <memory>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

// Keep-alive answers "ok" (HEAD without the body); "/muet" is never answered, "/lent" after 2.5 s;
// a body announced by Content-Length is read; "/pose-cookie" sets a cookie and sends to "/suite",
// "/redirige" only sends there. Each request's line and headers are kept, as they are when the
// server is named as a proxy (the line then holds the whole URL).
class TServeurEssai
{
    std::mutex FVerrouRecues;
    std::vector<std::string> FRecues;
    TServeurLocal FServeur{[this](int AClient) { Servir(AClient); }, {.File = 128}};   // after what its threads use

public:
    const uint16_t Port = FServeur.Port;
    const std::atomic<int>& Connexions = FServeur.Connexions;
    // the most connections open at once since MarquerPic
    int PicOuvertes() const { return FServeur.PicOuvertes(); }
    void MarquerPic() { FServeur.MarquerPic(); }

    std::vector<std::string> Recues()
    {
        std::lock_guard v(FVerrouRecues);
        return FRecues;
    }

private:
    void Servir(int AClient)
    {
        std::string lu;
        char b[4096];
        for (;;) {
            size_t fin;
            while ((fin = lu.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t n = read(AClient, b, sizeof b);
                if (n <= 0) return;
                lu.append(b, size_t(n));
            }
            const std::string entete = lu.substr(0, fin);
            lu.erase(0, fin + 4);
            {
                std::lock_guard v(FVerrouRecues);
                FRecues.push_back(entete);
            }
            size_t longueur = 0;
            if (const size_t p = entete.find("Content-Length: "); p != std::string::npos) longueur = std::stoul(entete.substr(p + 16));
            while (lu.size() < longueur) {
                const ssize_t n = read(AClient, b, sizeof b);
                if (n <= 0) return;
                lu.append(b, size_t(n));
            }
            const std::string corps = "ok" + std::to_string(longueur);
            lu.erase(0, longueur);
            if (entete.find(" /muet ") != std::string::npos) {
                while (read(AClient, b, sizeof b) > 0) {
                }
                return;
            }
            if (entete.find(" /lent ") != std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            const std::string r =
                entete.find("/pose-cookie ") != std::string::npos
                    ? "HTTP/1.1 302 Found\r\nSet-Cookie: jeton=s3cr3t; Path=/\r\nLocation: /suite\r\nContent-Length: 0\r\n\r\n"
                : entete.find("/redirige ") != std::string::npos
                    ? "HTTP/1.1 302 Found\r\nLocation: /suite\r\nContent-Length: 0\r\n\r\n"
                    : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + (entete.starts_with("HEAD ") ? "" : corps);
            if (send(AClient, r.data(), r.size(), MSG_NOSIGNAL) < 0) return;
        }
    }
};

// A wait that does more than block (as the server connections' wait does): its requests' transfers
// go to the engine thread.
class TAttenteDerivee : public TAttenteBloquante
{
    VW_CLASS(TAttenteDerivee, TAttenteBloquante)
};

// Each request of a test is made with the wait of the case: nil (a plain blocking one, made by
// the request) or the derived one.
struct TypeCasAttente
{
    const char* Nom;
    std::function<RefPtr<IAttente>()> Creer;
};
const std::vector<TypeCasAttente>& CasAttentes()
{
    static const std::vector<TypeCasAttente> cas = {
        {"sur le fil appelant", [] { return RefPtr<IAttente>(); }},
        {"par le fil des transferts", [] { return RefPtr<IAttente>(NewObject<TAttenteDerivee>()); }},
    };
    return cas;
}

TypeInfoCreationSessionClientsHttp Direct()
{
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
    return info;
}

} // namespace

TEST(ClientHttp, ManyThreadsRequestAtOnceOnTheSessionsKeptConnections)
{
    for (const TypeCasAttente& cas : CasAttentes()) {
        SCOPED_TRACE(cas.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionClientsHttp session(Direct());
        TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
        constexpr int Fils = 12, Requetes = 25;
        std::atomic<int> reussies{0};
        std::vector<std::thread> fils;
        for (int i = 0; i < Fils; ++i)
            fils.emplace_back([&] {
                for (int k = 0; k < Requetes; ++k) {
                    TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false,
                                   QStringLiteral("HTTP/1.1"));
                    r.Executer({});
                    if (r.StatutReponse() == u"200" && r.Reponse() == "ok0") ++reussies;
                }
            });
        for (auto& f : fils) f.join();
        EXPECT_EQ(reussies.load(), Fils * Requetes);
        // a request may start in the moment a finished one's connection is going back to the cache and
        // open one more; without reuse there would be one a request
        EXPECT_LT(serveur.Connexions.load(), 2 * Fils) << "each thread's next request takes a kept connection";
    }
}

TEST(ClientHttp, AnInterruptedOrTimedOutRequestEndsAtOnceAndTheOthersGoOn)
{
    for (const TypeCasAttente& cas : CasAttentes()) {
        SCOPED_TRACE(cas.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionClientsHttp session(Direct());
        TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);

        // interrupted from another thread while its server says nothing: it ends at once, not at the
        // next check of a wait's step
        {
            TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/muet"), false, false,
                           QStringLiteral("HTTP/1.1"));
            std::atomic<int64_t> interrompue{0};
            std::thread interrupteur([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                interrompue = Horloge::now().time_since_epoch().count();
                r.Interrompre();
            });
            EXPECT_THROW(r.Executer({}), EAbort);
            const auto fin = Horloge::now();
            interrupteur.join();
            EXPECT_LT(fin - Horloge::time_point(Horloge::duration(interrompue.load())), std::chrono::milliseconds(400));
        }
        // silent requests ending on their time-out in four threads: a request made meanwhile is
        // answered, and each ends about when its time-out says
        std::vector<std::thread> muets;
        std::atomic<int> finis{0};
        for (int i = 0; i < 4; ++i)
            muets.emplace_back([&] {
                TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/muet"), false, false,
                               QStringLiteral("HTTP/1.1"));
                r.AffecterTimeOuts(0, 0, 0, 300);
                try {
                    r.Executer({});
                } catch (const std::exception&) {
                }
                ++finis;
            });
        TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        EXPECT_EQ(r.Reponse(), "ok0");
        const auto debut = Horloge::now();
        for (auto& f : muets) f.join();
        EXPECT_EQ(finis.load(), 4);
        EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(3));
    }
}

TEST(ClientHttp, ABodySuppliedSlowlyHoldsUpNoOtherRequest)
{
    for (const TypeCasAttente& cas : CasAttentes()) {
        SCOPED_TRACE(cas.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionClientsHttp session(Direct());
        TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
        std::atomic<bool> lente{true};
        std::atomic<int> rapides{0};
        std::thread autre([&] {
            while (lente.load()) {
                TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false,
                               QStringLiteral("HTTP/1.1"));
                r.Executer({});
                if (r.Reponse() == "ok0") ++rapides;
            }
        });
        // four blocks of 1,000 bytes, each a quarter of a second apart
        TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("POST"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        std::vector<uint32_t> demandes;
        r.Executer({}, {}, false, 4000, [&](uint32_t AEcrits) {
            demandes.push_back(AEcrits);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return QByteArray(1000, 'x');
        });
        lente = false;
        autre.join();
        EXPECT_EQ(r.Reponse(), "ok4000");
        EXPECT_EQ(demandes, (std::vector<uint32_t>{0, 1000, 2000, 3000}));
        EXPECT_GT(rapides.load(), 10) << "the other requests went on while the body waited for its blocks";
    }
}

namespace {

TypeInfoAuthHttp Identifiants(const char* AIdentifiant, const char* AMotDePasse)
{
    TypeInfoAuthHttp i;
    i.Schema = SchemasAuthHttp::BASIC;
    i.Identifiant = TypeLoginChiffre::Create(QString::fromUtf8(AIdentifiant));
    i.MotDePasse = TypeMotDePasseChiffre::Create(QString::fromUtf8(AMotDePasse));
    return i;
}

// While Proxy is set, every request goes through it with the session's credentials.
class TSessionAvecProxy : public TSessionClientsHttp
{
public:
    explicit TSessionAvecProxy(const TypeInfoCreationSessionClientsHttp& AInfo = Direct()) : TSessionClientsHttp(AInfo) {}
    QString Proxy;
    bool TryGetProxy(const QString&, uint16_t, bool, IAttente*, QString& AProxy) override
    {
        AProxy = Proxy;
        return !Proxy.isEmpty();
    }
    bool TryGetInfoAuthProxy(const QString&, uint32_t, uint32_t, TypeInfoAuthHttp& AInfoAuth) override
    {
        AInfoAuth = Identifiants("mandataire", "m0tProxy");
        return true;
    }
};

bool Contient(const std::string& AEntetes, const char* ATexte)
{
    std::string a = AEntetes, t = ATexte;
    for (std::string* s : {&a, &t})
        for (char& c : *s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return a.find(t) != std::string::npos;
}

// What a plain GET made after other requests on the same thread must be: nothing of theirs.
void VerifierRequeteNue(const std::string& AEntetes, const char* ALigne = "GET / HTTP/1.1")
{
    EXPECT_EQ(AEntetes.substr(0, AEntetes.find("\r\n")), ALigne) << "neither the proxy's form nor another method";
    for (const char* reste : {"Cookie:", "Authorization:", "Proxy-Authorization:", "X-Essai", "Pragma", "Content-Length", "Expect"})
        EXPECT_FALSE(Contient(AEntetes, reste)) << reste << " in\n" << AEntetes;
}

} // namespace

TEST(ClientHttp, ARequestCarriesNothingOfThePreviousOnesOnItsThread)
{
    for (const TypeCasAttente& cas : CasAttentes()) {
        SCOPED_TRACE(cas.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionAvecProxy session;
        TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
        const QString proxy = QStringLiteral("127.0.0.1:%1").arg(serveur.Port);
        // through the proxy with its credentials and the server's, a header, no-cache: the redirect
        // it is answered with takes the cookie set with it
        {
            session.Proxy = proxy;
            TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/pose-cookie"), false, true,
                           QStringLiteral("HTTP/1.1"));
            r.SetInfoAuthServeur(Identifiants("utilisateur", "m0tServeur"));
            r.Executer({}, QStringLiteral("X-Essai: un\r\n"));
            session.Proxy.clear();
            EXPECT_EQ(r.Reponse(), "ok0");
        }
        const std::vector<std::string> premieres = serveur.Recues();
        ASSERT_EQ(premieres.size(), 2u);
        EXPECT_TRUE(premieres[1].starts_with("GET http://127.0.0.1:")) << premieres[1];
        for (const char* envoye : {"Cookie: jeton=s3cr3t", "Proxy-Authorization: Basic", "Authorization: Basic", "X-Essai: un", "Pragma: no-cache"})
            EXPECT_TRUE(Contient(premieres[1], envoye)) << envoye << " missing from\n" << premieres[1];
        // a body with its own method and credentials, direct
        {
            TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("PUT"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
            r.SetInfoAuthServeur(Identifiants("autre", "m0tAutre"));
            r.AffecterTimeOuts(0, 0, 0, 300);
            r.Executer(QByteArray("secret"), QStringLiteral("X-Essai: deux\r\n"));
            EXPECT_EQ(r.Reponse(), "ok6");
        }
        ASSERT_EQ(serveur.Recues().size(), 3u);
        EXPECT_FALSE(Contient(serveur.Recues()[2], "Cookie:")) << serveur.Recues()[2];
        // then a plain one
        TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        EXPECT_EQ(r.StatutReponse(), u"200");
        EXPECT_EQ(r.Reponse(), "ok0");
        EXPECT_EQ(r.SetCookie(), QString());
        ASSERT_EQ(serveur.Recues().size(), 4u);
        VerifierRequeteNue(serveur.Recues()[3]);
        // on a kept handle, whose cookie engine ran, a request without cookies keeps none even
        // along its own redirect
        {
            TRequeteHttp sans(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/pose-cookie"), false, false,
                              QStringLiteral("HTTP/1.1"));
            sans.DesactiverCookies();
            sans.Executer({});
            EXPECT_EQ(sans.Reponse(), "ok0");
        }
        ASSERT_EQ(serveur.Recues().size(), 6u);
        VerifierRequeteNue(serveur.Recues()[5], "GET /suite HTTP/1.1");
    }
}

TEST(ClientHttp, AFailedOrInterruptedRequestLeavesTheNextOneOnItsThreadWhole)
{
    // each case's request fails; the plain request after it on the same thread is answered, and
    // sends nothing of it
    struct TypeCasEchec
    {
        const char* Nom;
        std::function<void(TClientHttp& AClient, TClientHttp& AFermee, const RefPtr<IAttente>& AAttente)> Echouer;
    };
    auto avecEntetes = [](TRequeteHttp& ARequete) { ARequete.SetInfoAuthServeur(Identifiants("utilisateur", "m0tServeur")); };
    const std::vector<TypeCasEchec> echecs = {
        {"interrompue pendant qu'elle attend",
         [&](TClientHttp& AClient, TClientHttp&, const RefPtr<IAttente>& AAttente) {
             TRequeteHttp r(&AClient, AAttente.Get(), QStringLiteral("GET"), QStringLiteral("/muet"), false, false, QStringLiteral("HTTP/1.1"));
             avecEntetes(r);
             std::thread interrupteur([&] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                 r.Interrompre();
             });
             EXPECT_THROW(r.Executer({}, QStringLiteral("X-Essai: un\r\n")), EAbort);
             interrupteur.join();
         }},
        {"délai de réception dépassé",
         [&](TClientHttp& AClient, TClientHttp&, const RefPtr<IAttente>& AAttente) {
             TRequeteHttp r(&AClient, AAttente.Get(), QStringLiteral("GET"), QStringLiteral("/muet"), false, false, QStringLiteral("HTTP/1.1"));
             avecEntetes(r);
             r.AffecterTimeOuts(0, 0, 0, 300);
             EXPECT_THROW(r.Executer({}, QStringLiteral("X-Essai: un\r\n")), Exception);
         }},
        {"connexion refusée",
         [&](TClientHttp&, TClientHttp& AFermee, const RefPtr<IAttente>& AAttente) {
             TRequeteHttp r(&AFermee, AAttente.Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
             avecEntetes(r);
             EXPECT_THROW(r.Executer({}, QStringLiteral("X-Essai: un\r\n")), Exception);
         }},
        {"fournisseur du corps en échec au milieu",
         [&](TClientHttp& AClient, TClientHttp&, const RefPtr<IAttente>& AAttente) {
             TRequeteHttp r(&AClient, AAttente.Get(), QStringLiteral("POST"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
             avecEntetes(r);
             EXPECT_THROW(r.Executer(QByteArray(10, 'x'), QStringLiteral("X-Essai: un\r\n"), false, 2000,
                                     [](uint32_t) -> QByteArray { throw std::runtime_error("plus rien"); }),
                          std::runtime_error);
         }},
        {"réponse plus grande que permis",
         [&](TClientHttp& AClient, TClientHttp&, const RefPtr<IAttente>& AAttente) {
             TypeInfoCreationSessionClientsHttp info = Direct();
             info.TailleMaxReponse = 1;
             TSessionClientsHttp petite(info);
             TClientHttp client(&petite, AClient.NomServeur(), AClient.PortTcp());
             TRequeteHttp r(&client, AAttente.Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
             avecEntetes(r);
             EXPECT_THROW(r.Executer({}, QStringLiteral("X-Essai: un\r\n")), Exception);
         }},
    };
    // a port nobody listens on
    uint16_t portFerme = 0;
    const int s = PortLocalRefuse(portFerme);
    ASSERT_GE(s, 0);
    close(s);
    for (const TypeCasAttente& cas : CasAttentes())
        for (const TypeCasEchec& echec : echecs) {
            SCOPED_TRACE(std::string(cas.Nom) + " : " + echec.Nom);
            TServeurEssai serveur;
            ASSERT_NE(serveur.Port, 0);
            TSessionClientsHttp session(Direct());
            TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
            TClientHttp fermee(&session, QStringLiteral("127.0.0.1"), portFerme);
            echec.Echouer(client, fermee, cas.Creer());
            const auto debut = Horloge::now();
            TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/suivante"), false, false,
                           QStringLiteral("HTTP/1.1"));
            r.Executer({});
            EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(2));
            EXPECT_EQ(r.StatutReponse(), u"200");
            EXPECT_EQ(r.Reponse(), "ok0");
            // the failed request's own headers may reach the server after these
            std::vector<std::string> suivantes;
            for (const std::string& e : serveur.Recues())
                if (e.find("/suivante ") != std::string::npos) suivantes.push_back(e);
            ASSERT_EQ(suivantes.size(), 1u);
            VerifierRequeteNue(suivantes[0], "GET /suivante HTTP/1.1");
        }
}

// A kept handle goes back to the next request with only what a request moved put back: each case
// moves one setting (or has the server leave a cookie), then two plain requests on the same thread
// must be what they would be on a new handle: a GET in HTTP/1.1 answered with its body (after time-
// outs, one the server answers after 2.5 s of silence), a redirect followed, both on one kept-alive
// connection, and nothing of the case sent.
TEST(ClientHttp, WhatARequestChangedIsPutBackForTheNextOneOnItsThread)
{
    struct TypeCasReglage
    {
        const char* Nom;
        std::function<void(TClientHttp& AClient, IAttente* AAttente)> Faire;
        const char* CheminSuivant = "/";
    };
    auto requete = [](TClientHttp& AClient, IAttente* AAttente, const char* AMethode, const char* AChemin, const char* AVersion) {
        return std::make_unique<TRequeteHttp>(&AClient, AAttente, QString::fromLatin1(AMethode), QString::fromLatin1(AChemin), false, false,
                                              QString::fromLatin1(AVersion));
    };
    const std::vector<TypeCasReglage> reglages = {
        {"HEAD", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "HEAD", "/", "HTTP/1.1");
             r->Executer({});
             EXPECT_EQ(r->Reponse(), QByteArray());
         }},
        {"autre méthode", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "DELETE", "/", "HTTP/1.1");
             r->Executer({});
         }},
        {"HTTP/1.0", [&](TClientHttp& AClient, IAttente* AAttente) { requete(AClient, AAttente, "GET", "/", "HTTP/1.0")->Executer({}); }},
        {"sans redirection", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "GET", "/redirige", "HTTP/1.1");
             r->DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable{TypeFonctionHttpDesactivable::fhdRedirects});
             r->Executer({});
             EXPECT_EQ(r->StatutReponse(), u"302");
         }},
        {"sans connexion gardée", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "GET", "/", "HTTP/1.1");
             r->DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable{TypeFonctionHttpDesactivable::fhdKeepAlive});
             r->Executer({});
         }},
        {"délais", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "GET", "/", "HTTP/1.1");
             r->AffecterTimeOuts(200, 200, 300, 300);
             r->Executer({});
         },
         "/lent"},
        {"cookie posé par le serveur", [&](TClientHttp& AClient, IAttente* AAttente) {
             auto r = requete(AClient, AAttente, "GET", "/pose-cookie", "HTTP/1.1");
             r->Executer({});
             EXPECT_EQ(r->Reponse(), "ok0");
         }},
    };
    for (const TypeCasAttente& cas : CasAttentes())
        for (const TypeCasReglage& reglage : reglages) {
            SCOPED_TRACE(std::string(cas.Nom) + " : " + reglage.Nom);
            TServeurEssai serveur;
            ASSERT_NE(serveur.Port, 0);
            TSessionClientsHttp session(Direct());
            TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
            reglage.Faire(client, cas.Creer().Get());
            const size_t avant = serveur.Recues().size();
            const int connexions = serveur.Connexions.load();
            auto simple = requete(client, cas.Creer().Get(), "GET", reglage.CheminSuivant, "HTTP/1.1");
            simple->Executer({});
            EXPECT_EQ(simple->StatutReponse(), u"200");
            EXPECT_EQ(simple->Reponse(), "ok0");
            auto redirigee = requete(client, cas.Creer().Get(), "GET", "/redirige", "HTTP/1.1");
            redirigee->Executer({});
            EXPECT_EQ(redirigee->Reponse(), "ok0");
            const std::vector<std::string> recues = serveur.Recues();
            ASSERT_EQ(recues.size(), avant + 3);
            VerifierRequeteNue(recues[avant], ("GET " + std::string(reglage.CheminSuivant) + " HTTP/1.1").c_str());
            VerifierRequeteNue(recues[avant + 1], "GET /redirige HTTP/1.1");
            VerifierRequeteNue(recues[avant + 2], "GET /suite HTTP/1.1");
            EXPECT_LE(serveur.Connexions.load() - connexions, 1);
        }
}

// A kept handle that sent its last request to the same URL is not given it again: one after the
// other on one thread, each request goes to its own path, in either scheme's root.
TEST(ClientHttp, EachRequestGoesToItsOwnPath)
{
    TServeurEssai serveur;
    ASSERT_NE(serveur.Port, 0);
    TSessionClientsHttp session(Direct());
    TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
    TClientHttp autre(&session, QStringLiteral("localhost"), serveur.Port);
    const struct
    {
        TClientHttp* Client;
        QString Chemin;
        std::string Ligne;
    } requetes[] = {
        {&client, QStringLiteral("/a"), "GET /a HTTP/1.1"},
        {&client, QStringLiteral("/a"), "GET /a HTTP/1.1"},
        {&client, QStringLiteral("sans-barre"), "GET /sans-barre HTTP/1.1"},
        {&client, QStringLiteral("/\u00e9t\u00e9?q=1"), "GET /%c3%a9t%c3%a9?q=1 HTTP/1.1"},
        {&client, QStringLiteral("/a"), "GET /a HTTP/1.1"},
        {&autre, QStringLiteral("/a"), "GET /a HTTP/1.1"},
        {&client, QStringLiteral("/"), "GET / HTTP/1.1"},
    };
    for (const auto& q : requetes) {
        SCOPED_TRACE(q.Ligne);
        TRequeteHttp r(q.Client, nullptr, QStringLiteral("GET"), q.Chemin, false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        EXPECT_EQ(r.StatutReponse(), u"200");
        const std::string recue = serveur.Recues().back();
        EXPECT_EQ(recue.substr(0, recue.find("\r\n")), q.Ligne);
        const std::string hote = q.Client == &autre ? "Host: localhost:" : "Host: 127.0.0.1:";
        EXPECT_TRUE(Contient(recue, hote.c_str())) << recue;
    }
}

TEST(ClientHttp, ASessionsChangedProxyOrExceptionsApplyFromItsNextRequest)
{
    TServeurEssai serveur;
    ASSERT_NE(serveur.Port, 0);
    const QString p = QString::number(serveur.Port);
    struct TypeEtape
    {
        uint32_t Genre;
        QString Proxy, Exceptions;
        bool ParProxy;
    };
    const TypeEtape etapes[] = {
        {AccesProxyHttp::NAMED_PROXY, "127.0.0.1:" + p, {}, true},
        {AccesProxyHttp::NAMED_PROXY, "127.0.0.1:" + p, QStringLiteral("<local>"), false},
        {AccesProxyHttp::NAMED_PROXY, "http=127.0.0.1:" + p + ";https=ailleurs:1", QStringLiteral("exemple.fr LOCALHOST"), false},
        {AccesProxyHttp::NAMED_PROXY, "http=127.0.0.1:" + p, QStringLiteral("127.0.0.1;localhost.lan"), true},
        {AccesProxyHttp::NO_PROXY, "127.0.0.1:" + p, {}, false},
        {AccesProxyHttp::NAMED_PROXY, "https=127.0.0.1:" + p, {}, false},   // none for http
        {AccesProxyHttp::NAMED_PROXY, "127.0.0.1:" + p, {}, true},
    };
    TSessionClientsHttp session(Direct());
    TClientHttp client(&session, QStringLiteral("localhost"), serveur.Port);
    size_t n = 0;
    for (const TypeEtape& e : etapes) {
        SCOPED_TRACE((e.Proxy + QStringLiteral(" / ") + e.Exceptions).toStdString());
        TypeInfoProxyHttp info;
        info.GenreConfig = e.Genre;
        info.ServeurProxy = e.Proxy;
        info.PasDeProxyPour = e.Exceptions;
        session.Reconfigurer(info, false);
        TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        EXPECT_EQ(r.Reponse(), "ok0");
        const std::vector<std::string> recues = serveur.Recues();
        ASSERT_EQ(recues.size(), ++n);
        const std::string ligne = recues.back().substr(0, recues.back().find("\r\n"));
        EXPECT_EQ(ligne, e.ParProxy ? "GET http://localhost:" + p.toStdString() + "/ HTTP/1.1" : "GET / HTTP/1.1");
    }
}

// and its method as asked, a GET with a body included
TEST(ClientHttp, EveryRequestSendsOneUserAgentTheSessionsOrTheCallers)
{
    const std::string agent = "Essai/1.2.3.4 (64bit; FR; Debian GNU/Linux 12 (bookworm); poste.exemple.lan)";
    struct TypeCas
    {
        const char* Nom;
        const char* Methode;
        const char* Chemin;
        bool ParProxy;
        bool PasDeCache;
        QByteArray Corps;
        const char* Entetes;
        size_t Requetes;      // the redirect adds one
        const char* Attendu;  // the one line every request sends; nil: the session's
        const char* Ligne;    // the first request's line, up to its path
    };
    const TypeCas cas[] = {
        {"simple", "GET", "/", false, false, {}, "", 1, nullptr, "GET / "},
        {"redirigée", "GET", "/pose-cookie", false, false, {}, "", 2, nullptr, "GET /pose-cookie "},
        {"avec ses entêtes et un corps", "PUT", "/", false, true, "corps", "X-Essai: un\r\n", 1, nullptr, "PUT / "},
        {"GET avec un corps", "GET", "/", false, false, "corps", "", 1, nullptr, "GET / "},
        {"POST", "POST", "/", false, false, "corps", "", 1, nullptr, "POST / "},
        {"agent de l'appelant", "GET", "/", false, false, {}, "X-Essai: un\r\nuser-agent: Autre/9\r\n", 1, "user-agent: Autre/9",
         "GET / "},
        {"par un proxy", "GET", "/pose-cookie", true, false, {}, "", 2, nullptr, "GET http://127.0.0.1:"},
        {"par un proxy, agent de l'appelant", "GET", "/", true, false, {}, "User-Agent: Autre/9\r\n", 1, "User-Agent: Autre/9",
         "GET http://127.0.0.1:"},
    };
    TypeInfoCreationSessionClientsHttp info = Direct();
    info.UserAgent = QString::fromStdString(agent);
    for (const TypeCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionAvecProxy session(info);
        if (c.ParProxy) session.Proxy = QStringLiteral("127.0.0.1:%1").arg(serveur.Port);
        TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
        TRequeteHttp r(&client, nullptr, QString::fromLatin1(c.Methode), QString::fromLatin1(c.Chemin), false, c.PasDeCache,
                       QStringLiteral("HTTP/1.1"));
        r.Executer(c.Corps, QString::fromLatin1(c.Entetes));
        EXPECT_EQ(r.StatutReponse(), u"200");
        const std::vector<std::string> recues = serveur.Recues();
        ASSERT_EQ(recues.size(), c.Requetes);
        EXPECT_TRUE(recues[0].starts_with(c.Ligne)) << recues[0];
        const std::string attendu = c.Attendu ? c.Attendu : "User-Agent: " + agent;
        for (const std::string& recue : recues) {
            std::vector<std::string> agents;
            for (size_t p = recue.find("\r\n"); p != std::string::npos; p = recue.find("\r\n", p + 2)) {
                const std::string ligne = recue.substr(p + 2, recue.find("\r\n", p + 2) - p - 2);
                if (Contient(ligne.substr(0, 11), "user-agent:")) agents.push_back(ligne);
            }
            EXPECT_EQ(agents, std::vector<std::string>{attendu}) << recue;
        }
    }
    // a session without one sends none
    TServeurEssai serveur;
    TSessionClientsHttp sans(Direct());
    TClientHttp client(&sans, QStringLiteral("127.0.0.1"), serveur.Port);
    TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
    r.Executer({});
    ASSERT_EQ(serveur.Recues().size(), 1u);
    EXPECT_FALSE(Contient(serveur.Recues()[0], "User-Agent")) << serveur.Recues()[0];
}

TEST(ClientHttp, TheReceivedHeadersAreReadByTheirQueryCode)
{
    struct TypeCas
    {
        const char* Lignes;   // as received, "|" between them
        uint32_t Code;
        const char* Attendu;
    };
    const char* const Redirigee = "HTTP/1.1 302 Found\r\n|Location: /ailleurs\r\n|\r\n|HTTP/1.1 404 Not Found Here\r\n|"
                                  "content-type :  text/html \r\n|Set-Cookie: a=1\r\n|\r\n";
    // longer than a request keeps without an allocation
    const std::string cookieLong(3000, 'c');
    const std::string longue = "HTTP/1.1 302 Found\r\n|Set-Cookie: x\r\n|HTTP/1.1 200 OK\r\n|Set-Cookie: " + cookieLong + "\r\n|\r\n";
    const TypeCas cas[] = {
        {longue.c_str(), EntetesHttp::SET_COOKIE, cookieLong.c_str()},
        {longue.c_str(), EntetesHttp::STATUS_CODE, "200"},
        {Redirigee, EntetesHttp::STATUS_CODE, "404"},
        {Redirigee, EntetesHttp::VERSION, "HTTP/1.1"},
        {Redirigee, EntetesHttp::STATUS_TEXT, "Not Found Here"},
        {Redirigee, EntetesHttp::CONTENT_TYPE, "text/html"},
        {Redirigee, EntetesHttp::SET_COOKIE, "a=1"},
        {Redirigee, EntetesHttp::LOCATION, ""},   // the redirect's headers are gone
        {Redirigee, EntetesHttp::RAW_HEADERS_CRLF, "HTTP/1.1 404 Not Found Here\r\ncontent-type :  text/html \r\nSet-Cookie: a=1\r\n\r\n"},
        {"HTTP/1.0 200\r\n|\r\n", EntetesHttp::STATUS_CODE, "200"},
        {"HTTP/1.0 200\r\n|\r\n", EntetesHttp::STATUS_TEXT, ""},
        {"HTTP/1.1  200 OK\r\n", EntetesHttp::STATUS_CODE, ""},   // one blank parts the fields
        {"HTTP/1.1  200 OK\r\n", EntetesHttp::STATUS_TEXT, "200 OK"},
        {"HTTP/1.1 200 OK", EntetesHttp::STATUS_TEXT, "OK"},
        {"HTTP/1.1 200 OK", EntetesHttp::CONTENT_TYPE, ""},
        {"", EntetesHttp::STATUS_CODE, ""},
        {"HTTP/1.1 200 OK\r\n|Content-Range: bytes 0-9/10\r\n|Range:x\r\n|Bizarre\r\n|: vide\r\n", EntetesHttp::RANGE, "x"},
        {"HTTP/1.1 200 OK\r\n|Content-Range: bytes 0-9/10\r\n|Range:x\r\n", EntetesHttp::CONTENT_RANGE, "bytes 0-9/10"},
        {"HTTP/1.1 200 OK\r\n|Content-Encoding: gzip\r\n", 9999, ""},
    };
    for (const TypeCas& c : cas) {
        SCOPED_TRACE(std::string(c.Lignes) + " / " + std::to_string(c.Code));
        // the buffer a request fills
        QVarLengthArray<char, 1024> tampon;
        for (const QByteArray& ligne : QByteArray(c.Lignes).split('|')) {
            if (ligne.isEmpty()) continue;
            AjouterLigneEnteteRecue(tampon, ligne);
        }
        EXPECT_EQ(EnteteDepuisEntetesRecus(QByteArray::fromRawData(tampon.constData(), tampon.size()), c.Code), QString::fromLatin1(c.Attendu));
    }
}

// Each session's connections are its own, whichever thread or path runs its requests: two sessions
// taking turns to the same server each open one connection and keep it, and neither ever sends on
// the other's.
TEST(ClientHttp, TwoSessionsTakingTurnsEachKeepTheirOwnConnection)
{
    for (const TypeCasAttente& cas : CasAttentes()) {
        SCOPED_TRACE(cas.Nom);
        TServeurEssai serveur;
        ASSERT_NE(serveur.Port, 0);
        TSessionClientsHttp a(Direct()), b(Direct());
        TClientHttp clientA(&a, QStringLiteral("127.0.0.1"), serveur.Port), clientB(&b, QStringLiteral("127.0.0.1"), serveur.Port);
        for (int tour = 0; tour < 3; ++tour)
            for (TClientHttp* client : {&clientA, &clientB}) {
                TRequeteHttp r(client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false,
                               QStringLiteral("HTTP/1.1"));
                r.Executer({});
                EXPECT_EQ(r.Reponse(), "ok0");
            }
        EXPECT_EQ(serveur.Connexions.load(), 2) << "one connection a session, kept from turn to turn";
    }
}

// A request whose transfer ran on the calling thread gave its handle back: sent again, it fails
// with a message that says so, sends nothing, and keeps the response it had.
TEST(ClientHttp, ARequestThatRanOnItsThreadIsNotSentASecondTime)
{
    TServeurEssai serveur;
    ASSERT_NE(serveur.Port, 0);
    TSessionClientsHttp session(Direct());
    TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
    TRequeteHttp r(&client, nullptr, QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
    r.Executer({});
    try {
        r.Executer({});
        ADD_FAILURE() << "sent twice";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("déjà été envoyée"))) << e.Message().toStdString();
    }
    EXPECT_EQ(serveur.Recues().size(), 1u);
    EXPECT_EQ(r.StatutReponse(), u"200");
    EXPECT_EQ(r.Reponse(), "ok0");
    // the session goes on
    TRequeteHttp suivante(&client, nullptr, QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
    suivante.Executer({});
    EXPECT_EQ(suivante.Reponse(), "ok0");
}

// Handles made and freed again and again (more requests at once than a session keeps handles)
// leave the session's record of their sockets as it was after the first rounds, but for the
// connections still open: a freed handle's record serves a new handle once its connections closed.
TEST(ClientHttp, ASessionsSocketRecordsDoNotGrowWithTheHandlesItMakes)
{
    constexpr int AuMemeMoment = 40;
    for (const TypeCasAttente& cas : CasAttentes())
        for (const bool envoyees : {false, true}) {
            SCOPED_TRACE(std::string(cas.Nom) + (envoyees ? " : envoyées" : " : jamais envoyées"));
            TServeurEssai serveur;
            ASSERT_NE(serveur.Port, 0);
            TSessionClientsHttp session(Direct());
            TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
            size_t apresDeuxTours = 0;
            for (int tour = 0; tour < 10; ++tour) {
                std::vector<std::unique_ptr<TRequeteHttp>> requetes;
                for (int i = 0; i < AuMemeMoment; ++i)
                    requetes.push_back(std::make_unique<TRequeteHttp>(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"),
                                                                      false, false, QStringLiteral("HTTP/1.1")));
                if (envoyees)
                    for (auto& r : requetes) {
                        r->Executer({});
                        EXPECT_EQ(r->Reponse(), "ok0");
                    }
                requetes.clear();
                if (tour == 1) {
                    apresDeuxTours = session.NombreRelevesSockets();
                    serveur.MarquerPic();
                }
            }
            EXPECT_GE(apresDeuxTours, size_t(AuMemeMoment));
            // at most one more per connection open meanwhile, whose handle may be gone (in the
            // session's share), counted at the most there were at once; and one for the finished
            // request whose state the transfer thread, which frees it, still held as a round began
            EXPECT_LE(session.NombreRelevesSockets(), apresDeuxTours + size_t(serveur.PicOuvertes()) + 1);
        }
}

// An interruption ends the request at once wherever it finds it: before it was sent (nothing is
// sent), or waiting for a silent server on a connection a previous request kept or on one of its
// own; the session's next request on the same thread is answered.
TEST(ClientHttp, AnInterruptionEndsTheRequestWhereverItIs)
{
    struct TypeCasInterruption
    {
        const char* Nom;
        bool ConnexionGardee;   // a plain request first, whose connection the interrupted one takes
        int DelaiMs;            // -1: interrupted before Executer
    };
    const std::vector<TypeCasInterruption> interruptions = {
        {"avant l'envoi, connexion nouvelle", false, -1},
        {"avant l'envoi, connexion gardée", true, -1},
        {"serveur muet, connexion nouvelle", false, 200},
        {"serveur muet, connexion gardée", true, 200},
    };
    for (const TypeCasAttente& cas : CasAttentes())
        for (const TypeCasInterruption& interruption : interruptions) {
            SCOPED_TRACE(std::string(cas.Nom) + " : " + interruption.Nom);
            TServeurEssai serveur;
            ASSERT_NE(serveur.Port, 0);
            TSessionClientsHttp session(Direct());
            TClientHttp client(&session, QStringLiteral("127.0.0.1"), serveur.Port);
            if (interruption.ConnexionGardee) {
                TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false,
                               QStringLiteral("HTTP/1.1"));
                r.Executer({});
                ASSERT_EQ(r.Reponse(), "ok0");
            }
            const int connexions = serveur.Connexions.load();
            {
                TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/muet"), false, false,
                               QStringLiteral("HTTP/1.1"));
                // an interruption that does not reach the transfer ends in a time-out instead
                r.AffecterTimeOuts(0, 0, 0, 3000);
                std::atomic<int64_t> interrompue{Horloge::now().time_since_epoch().count()};
                std::thread interrupteur;
                if (interruption.DelaiMs < 0) {
                    r.Interrompre();
                } else {
                    interrupteur = std::thread([&] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(interruption.DelaiMs));
                        interrompue = Horloge::now().time_since_epoch().count();
                        r.Interrompre();
                    });
                }
                EXPECT_THROW(r.Executer({}), EAbort);
                const auto fin = Horloge::now();
                if (interrupteur.joinable()) interrupteur.join();
                EXPECT_LT(fin - Horloge::time_point(Horloge::duration(interrompue.load())), std::chrono::milliseconds(400));
                if (interruption.ConnexionGardee) {
                    EXPECT_EQ(serveur.Connexions.load(), connexions) << "the kept connection was taken";
                }
            }
            // on the calling thread, nothing goes out; the engine may have sent it already
            if (interruption.DelaiMs < 0 && &cas == &CasAttentes().front()) {
                for (const std::string& e : serveur.Recues()) {
                    EXPECT_EQ(e.find("/muet"), std::string::npos) << "sent:\n" << e;
                }
            }
            TRequeteHttp r(&client, cas.Creer().Get(), QStringLiteral("GET"), QStringLiteral("/suivante"), false, false,
                           QStringLiteral("HTTP/1.1"));
            r.Executer({});
            EXPECT_EQ(r.Reponse(), "ok0");
        }
}
