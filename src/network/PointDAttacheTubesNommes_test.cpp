// The pipe end points over local sockets, run by a communication thread: a server with two
// clients in both modes, a name already served, a socket file left by a dead server, peers of
// another user, a client with nobody to reach, and the socket paths of names.
#include "core/execution/Attente.h"
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "network/ThreadCommunication.h"
#include "platform/LocalSocket.h"
#include "platform/SocketPair.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace {

class TConditionFonction : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFonction, TObjetInterfacable)
public:
    explicit TConditionFonction(std::function<bool()> AFonction) : inherited(true), FFonction(std::move(AFonction)) {}
    bool EstAtteinte(bool, bool) override { return FFonction(); }

private:
    std::function<bool()> FFonction;
};

// A private socket folder per test.
struct TDossier
{
    TDossier() { DefinirDossierSocketsLocaux(Dossier.path() + QStringLiteral("/s")); }
    ~TDossier() { DefinirDossierSocketsLocaux(QString()); }
    QTemporaryDir Dossier;
};

// An end point run by its communication thread; the notifications reach the test's thread.
struct TBanc
{
    explicit TBanc(IPointDAttacheCanauxCommunication* APoint, bool AEntetes = true)
        : Attente(NewObject<TAttenteBloquante>()), Point(APoint), Abonne(NewObject<TAbonneEnregistreur>())
    {
        Thread.reset(NewObject<TThreadCommunication>(Attente.Get(), Point.Get(), AEntetes));
        Thread->Start();
    }
    ~TBanc() { Thread.reset(); }
    void Collecter()
    {
        TPileObjetsEmpilables pile;
        Thread->RecupererParamPourService(pile);
        TObjetEmpilable* p;
        while (pile.TryDepiler(p)) {
            const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> notification(p);
            static_cast<TParamPourServiceCommunication*>(p)->InvoquerAbonne(Abonne.Get());
        }
    }
    bool AttendreQue(const std::function<bool()>& AFin, int ASecondes = 10)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(ASecondes);
        bool atteinte = false;
        const RefPtr<TConditionFonction> c(NewObject<TConditionFonction>([&] {
            Collecter();
            atteinte = AFin();
            return atteinte || std::chrono::steady_clock::now() > limite;
        }));
        Attente->Attendre(c.Get(), 50);
        return atteinte;
    }
    qsizetype Nombre(const QString& ADebut) const
    {
        return std::count_if(Abonne->Evenements.begin(), Abonne->Evenements.end(),
                             [&](const QString& e) { return e.startsWith(ADebut); });
    }

    RefPtr<TAttenteBloquante> Attente;
    RefPtr<IPointDAttacheCanauxCommunication> Point;
    RefPtr<TAbonneEnregistreur> Abonne;
    std::unique_ptr<TThreadCommunication, FreeObjectDeleter> Thread;
};

TPointDAttacheServeurTubesNommes* Serveur(const QString& ANom, bool AModeMessage,
                                          TypeDroitsSocketLocal ADroits = DroitsUtilisateurCourant())
{
    return NewObject<TPointDAttacheServeurTubesNommes>(ANom, 0x40080003u, AModeMessage ? PipeTypeMessage : 0u, 255u,
                                                       65536u, 65536u, 50u, ADroits);
}

} // namespace

TEST(PointDAttacheTubesNommes, ServerServesTwoClientsInBothModes)
{
    TDossier dossier;
    for (const bool message : {false, true}) {
        const QString nom = message ? QStringLiteral("\\\\.\\pipe\\Annonces_Message") : QStringLiteral("Annonces");
        TBanc banc(Serveur(nom, message), !message);
        ASSERT_TRUE(banc.AttendreQue([] { return true; }));
        int64_t clients[2];
        for (int i = 0; i < 2; ++i) {
            clients[i] = -1;
            // the server takes the name in its loop: wait until it is there
            ASSERT_TRUE(banc.AttendreQue([&] {
                return ConnectLocalSocket(CheminSocketLocal(nom).toStdString(), message, clients[i]) == 0;
            }));
            const QByteArray texte = QByteArray("bonjour ") + char('A' + i);
            ASSERT_EQ(SendAll(clients[i], message ? texte.constData() : AvecEntete(texte).constData(),
                              size_t(message ? texte.size() : AvecEntete(texte).size())), 0u);
            ASSERT_TRUE(banc.AttendreQue([&] { return banc.Abonne->Messages.size() == i + 1; })) << message;
            EXPECT_EQ(banc.Abonne->Messages.last(), texte);
        }
        EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 2);
        const QString ouverture = banc.Abonne->Evenements.filter(QStringLiteral("ouverture")).first();
        EXPECT_TRUE(ouverture.contains(message ? QStringLiteral("\"name\":\"\\\\\\\\.\\\\pipe\\\\Annonces_Message\"")
                                               : QStringLiteral("{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"Annonces\""))) << ouverture.toStdString();
        for (int64_t c : clients) CloseSocket(c);
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("fermeture")) == 2; }));
        EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
    }
}

TEST(PointDAttacheTubesNommes, NameAlreadyServedAndStaleSocket)
{
    TDossier dossier;
    ASSERT_EQ(PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString()), 0u);
    const std::string chemin = CheminSocketLocal(QStringLiteral("Pris")).toStdString();
    int64_t autre = -1;
    ASSERT_EQ(ListenLocalSocket(chemin, false, autre), 0u);
    {
        TBanc banc(Serveur(QStringLiteral("Pris"), false));
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("erreur")) > 0; }));
        EXPECT_EQ(banc.Abonne->Evenements.filter(QStringLiteral("erreur")).first(),
                  QStringLiteral("erreur Erreur de connexion (0x00000005) : ") + SystemErrorText(5));
        EXPECT_EQ(banc.Abonne->Canaux.value(banc.Abonne->Evenements.indexOf(banc.Abonne->Evenements.filter(QStringLiteral("erreur")).first())), CanalAucun);
    }
    // The other server dies without removing its file: the next one takes the name over.
    CloseSocket(autre);
    TBanc banc(Serveur(QStringLiteral("Pris"), false));
    int64_t client = -1;
    ASSERT_TRUE(banc.AttendreQue([&] { return ConnectLocalSocket(chemin, false, client) == 0; }));
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 1; }));
    EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
    CloseSocket(client);
}

TEST(PointDAttacheTubesNommes, PeersOfAnotherUserAreRefused)
{
    TDossier dossier;
    const TypeDroitsSocketLocal autreUtilisateur{CurrentUser() + 1};
    {
        // The server hangs up on a client of another user and goes on waiting.
        TBanc banc(Serveur(QStringLiteral("Garde"), false, autreUtilisateur));
        int64_t client = -1;
        ASSERT_TRUE(banc.AttendreQue([&] {
            return ConnectLocalSocket(CheminSocketLocal(QStringLiteral("Garde")).toStdString(), false, client) == 0;
        }));
        EXPECT_EQ(LireJusquALaFin(client), QByteArray());
        CloseSocket(client);
        banc.AttendreQue([] { return false; }, 0);
        EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 0);
    }
    // The client refuses a server of another user before sending anything.
    ASSERT_EQ(PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString()), 0u);
    int64_t ecoute = -1;
    ASSERT_EQ(ListenLocalSocket(CheminSocketLocal(QStringLiteral("Usurpe")).toStdString(), false, ecoute), 0u);
    TBanc banc(NewObject<TPointDAttacheClientTubeNomme>(QStringLiteral("Usurpe"), 0xC0000000u, 0u, autreUtilisateur));
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("erreur")) > 0; }));
    EXPECT_TRUE(banc.Abonne->Evenements.filter(QStringLiteral("erreur")).first().startsWith(QStringLiteral("erreur Erreur de connexion (0x00000005)")));
    EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 0);
    CloseSocket(ecoute);
}

TEST(PointDAttacheTubesNommes, ClientReachesServerOrFailsOnce)
{
    TDossier dossier;
    {
        TBanc serveur(Serveur(QStringLiteral("Service"), true), false);
        TBanc client(NewObject<TPointDAttacheClientTubeNomme>(QStringLiteral("Service"), 0xC0000000u, PipeReadModeMessage));
        // the server may take the name after the client tried: then the client reports it
        ASSERT_TRUE(client.AttendreQue([&] { return client.Abonne->CanalOuvert != CanalAucun || client.Nombre(QStringLiteral("erreur")) > 0; }));
        if (client.Abonne->CanalOuvert != CanalAucun) {
            client.Thread->DemanderEnvoiDonnees(client.Abonne->CanalOuvert, "message entier", 1);
            ASSERT_TRUE(serveur.AttendreQue([&] { return !serveur.Abonne->Messages.isEmpty(); }));
            EXPECT_EQ(serveur.Abonne->Messages.first(), "message entier");
            EXPECT_TRUE(client.Abonne->Evenements.filter(QStringLiteral("ouverture")).first().contains(QStringLiteral("\"role\":\"client\",\"name\":\"Service\"")));
        }
    }
    TBanc banc(NewObject<TPointDAttacheClientTubeNomme>(QStringLiteral("Personne"), 0xC0000000u, 0u));
    banc.Thread->WaitFor();   // no channel, nothing pending: the loop ends
    banc.Collecter();
    EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 1);
    EXPECT_TRUE(banc.Abonne->Evenements.filter(QStringLiteral("erreur")).first().startsWith(QStringLiteral("erreur Erreur de connexion (0x00000002)")));
}

TEST(PointDAttacheTubesNommes, SocketPathsOfNames)
{
    TDossier dossier;
    const QString court = CheminSocketLocal(QStringLiteral("Annonces"));
    EXPECT_EQ(court, DossierSocketsLocaux() + QStringLiteral("/Annonces"));
    const QString long1 = CheminSocketLocal(QString(300, u'a'));
    const QString long2 = CheminSocketLocal(QString(299, u'a') + u'b');
    EXPECT_NE(long1, long2);
    EXPECT_LE(size_t(long1.toUtf8().size()), MaxLocalSocketPath());
    // Names that differ only by characters a path cannot hold stay apart.
    EXPECT_NE(CheminSocketLocal(QStringLiteral("a\\b")), CheminSocketLocal(QStringLiteral("a/b")));
    EXPECT_NE(CheminSocketLocal(QStringLiteral("..")), DossierSocketsLocaux() + QStringLiteral("/.."));
    // A folder that others may write is refused.
    const std::string ouvert = (dossier.Dossier.path() + QStringLiteral("/ouvert")).toStdString();
    ASSERT_EQ(PrepareLocalSocketFolder(ouvert), 0u);
    QFile::setPermissions(QString::fromStdString(ouvert), QFileDevice::Permissions(0x7777));
    EXPECT_EQ(PrepareLocalSocketFolder(ouvert), 5u);
}
