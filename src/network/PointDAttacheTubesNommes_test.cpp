// The pipe end points over local sockets, run by a communication thread: a server with two
// clients in both modes, a name served by another process, a socket file left by a killed
// server, processes of another user on either side, a client with nobody to reach, and the
// socket paths of names.
#include "core/ErreursWindows.h"
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/ByteSocket.h"
#include "platform/LocalSocket.h"
#include "platform/SocketPair.h"
#include "platform/UserIds.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A private socket folder per test.
struct TDossier
{
    TDossier() { DefinirDossierSocketsLocaux(Dossier.path() + QStringLiteral("/s")); }
    ~TDossier() { DefinirDossierSocketsLocaux(QString()); }
    QTemporaryDir Dossier;
};

using TBanc = TBancThread;

// The rights the console gives its announcement pipes: no network logon, everyone else.
const QString SddlAnnonces = QStringLiteral("D:(D;;GA;;;NU)(A;;GA;;;WD)");

TPointDAttacheServeurTubesNommes* Serveur(const QString& ANom, bool AModeMessage, const QString& ASddl = SddlAnnonces)
{
    return NewObject<TPointDAttacheServeurTubesNommes>(ANom, 0x40080003u, AModeMessage ? PipeTypeMessage : 0u, 255u,
                                                       65536u, 65536u, 50u, ASddl);
}

// Another process, ended by the test: a child that runs AEnfant and then waits to be killed.
struct TAutreProcessus
{
    explicit TAutreProcessus(const std::function<void()>& AEnfant)
    {
        int tube[2];
        EXPECT_EQ(::pipe(tube), 0);
        Pid = ::fork();
        if (Pid == 0) {
            ::close(tube[0]);
            AEnfant();
            const char pret = 1;
            (void)!::write(tube[1], &pret, 1);
            for (;;) ::pause();
        }
        ::close(tube[1]);
        char pret = 0;
        Pret = ::read(tube[0], &pret, 1) == 1;   // EOF: the child died first
        ::close(tube[0]);
    }
    ~TAutreProcessus() { Tuer(); }
    void Tuer()
    {
        if (Pid <= 0) return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    pid_t Pid = -1;
    bool Pret = false;
};

// The user that other processes of the tests run as.
constexpr uid_t Personne = 65534;

void DevenirPersonne()
{
    if (::setgid(Personne) != 0 || ::setuid(Personne) != 0) ::_exit(3);
}

} // namespace

TEST(PointDAttacheTubesNommes, ServerServesTwoClientsInBothModes)
{
    TDossier dossier;
    for (const bool message : {false, true}) {
        const QString nom = message ? QStringLiteral("\\\\.\\pipe\\Annonces_Message") : QStringLiteral("Annonces");
        TBanc banc(Serveur(nom, message), !message);
        if (message) banc.Abonne->SurReception = [](QByteArray& d) { d.clear(); };
        const std::string chemin = CheminSocketLocal(nom).toStdString();
        int64_t clients[2];
        for (int i = 0; i < 2; ++i) {
            clients[i] = -1;
            // the server takes the name in its loop: wait until it is there
            ASSERT_TRUE(banc.AttendreQue([&] { return ConnectLocalSocket(chemin, message, clients[i]) == 0; }));
            const QByteArray texte = QByteArray("bonjour ") + char('A' + i);
            const QByteArray envoi = message ? texte : AvecEntete(texte);
            ASSERT_EQ(SendAll(clients[i], envoi.constData(), size_t(envoi.size())), 0u);
            ASSERT_TRUE(banc.AttendreQue([&] { return banc.Abonne->Messages.size() == i + 1; })) << message;
            EXPECT_EQ(banc.Abonne->Messages.last(), texte);
        }
        // a message longer than one read arrives whole, and the next one after it
        const QByteArray long_(50000, 'L');
        for (const QByteArray& m : {long_, QByteArray("fin")}) {
            const QByteArray envoi = message ? m : AvecEntete(m);
            ASSERT_EQ(SendAll(clients[1], envoi.constData(), size_t(envoi.size())), 0u);
        }
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Abonne->Messages.size() == 4; })) << message;
        EXPECT_EQ(banc.Abonne->Messages[2], long_);
        EXPECT_EQ(banc.Abonne->Messages[3], "fin");

        EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 2);
        const QString ouverture = banc.Lignes(QStringLiteral("ouverture")).first();
        EXPECT_TRUE(ouverture.contains(message ? QStringLiteral("\"name\":\"\\\\\\\\.\\\\pipe\\\\Annonces_Message\"")
                                               : QStringLiteral("{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"Annonces\""))) << ouverture.toStdString();
        // the product's users may reach the file, nobody else
        struct stat etat{};
        ASSERT_EQ(::stat(chemin.c_str(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 0777, 0770u);
        for (int64_t c : clients) CloseSocket(c);
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("fermeture")) == 2; }));
        EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
    }
    EXPECT_THROW(Serveur(QStringLiteral("Annonces"), false, QStringLiteral("D:(A;;GA;;;XX)")), Exception);
}

TEST(PointDAttacheTubesNommes, NameServedByAnotherProcessThenLeftByItsDeath)
{
    TDossier dossier;
    ASSERT_EQ(PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString()), 0u);
    const std::string chemin = CheminSocketLocal(QStringLiteral("Pris")).toStdString();
    TAutreProcessus autre([&] {
        int64_t ecoute = -1;
        if (ListenLocalSocket(chemin, false, 0600, ecoute) != 0) ::_exit(2);
    });
    ASSERT_TRUE(autre.Pret);
    {
        TBanc banc(Serveur(QStringLiteral("Pris"), false));
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("erreur")) > 0; }));
        const QStringList erreurs = banc.Lignes(QStringLiteral("erreur"));
        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_EQ(erreurs.first(), QStringLiteral("erreur Erreur de connexion (0x00000005) : ") + MessageSystemeErreurWindows(5));
        EXPECT_EQ(banc.Abonne->Canaux.value(banc.Abonne->Evenements.indexOf(erreurs.first())), CanalAucun);
    }
    // Killed, the other server leaves its socket file behind: the next one takes the name over.
    autre.Tuer();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(chemin)));
    TBanc banc(Serveur(QStringLiteral("Pris"), false));
    int64_t client = -1;
    ASSERT_TRUE(banc.AttendreQue([&] { return ConnectLocalSocket(chemin, false, client) == 0; }));
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 1; }));
    EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
    CloseSocket(client);
}

TEST(PointDAttacheTubesNommes, ProcessesOfAnotherUserAreRefused)
{
    if (CurrentUser() != 0) GTEST_SKIP() << "only root can run a process as another user";
    TDossier dossier;
    ASSERT_EQ(PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString()), 0u);
    const QByteArray dossierSockets = DossierSocketsLocaux().toUtf8();
    ASSERT_EQ(::chmod(dossier.Dossier.path().toUtf8().constData(), 0711), 0);
    {
        // The server hangs up on a client of another user and goes on waiting. The folder and
        // the file are opened to everyone here, so that only the server's own check stands.
        TBanc banc(Serveur(QStringLiteral("Garde"), false));
        const std::string chemin = CheminSocketLocal(QStringLiteral("Garde")).toStdString();
        // Our own client first: the server listens and has set the file's rights, which the
        // chmod below must come after.
        int64_t sonde = -1;
        ASSERT_TRUE(banc.AttendreQue([&] { return ConnectLocalSocket(chemin, false, sonde) == 0; }));
        CloseSocket(sonde);
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 1; }));
        ASSERT_EQ(::chmod(dossierSockets.constData(), 0711), 0);
        ASSERT_EQ(::chmod(chemin.c_str(), 0666), 0);
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            DevenirPersonne();
            int64_t client = -1;
            char octet;
            if (ConnectLocalSocket(chemin, false, client) != 0) ::_exit(1);
            ::_exit(ReceiveSome(client, &octet, 1, 10000) == 0 ? 0 : 2);   // the end of the stream
        }
        int statut = -1;
        ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
        EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 1);
        int64_t client = -1;
        ASSERT_EQ(ConnectLocalSocket(chemin, false, client), 0u);
        EXPECT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 2; }));
        CloseSocket(client);
        ASSERT_EQ(::chmod(dossierSockets.constData(), 0700), 0);
    }
    // The client refuses a server of another user before sending anything.
    const std::string chemin = CheminSocketLocal(QStringLiteral("Usurpe")).toStdString();
    ASSERT_EQ(::chmod(dossierSockets.constData(), 0777), 0);
    TAutreProcessus usurpateur([&] {
        DevenirPersonne();
        int64_t ecoute = -1;
        if (ListenLocalSocket(chemin, false, 0666, ecoute) != 0) ::_exit(2);
    });
    ASSERT_EQ(::chmod(dossierSockets.constData(), 0700), 0);
    ASSERT_TRUE(usurpateur.Pret);
    TBanc banc(NewObject<TPointDAttacheClientTubeNomme>(QStringLiteral("Usurpe"), 0xC0000000u, 0u));
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("erreur")) > 0; }));
    // said as a refusal, with the user found, not as a bare access error
    EXPECT_EQ(banc.Lignes(QStringLiteral("erreur")),
              QStringList{QStringLiteral("erreur Connexion refusée : le processus qui sert « Usurpe » s'exécute sous l'utilisateur %1 (65534), qui n'est pas un utilisateur du produit.")
                              .arg(QString::fromStdString(UserName(Personne)))});
    EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 0);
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

// The pipe settings hold on sockets: one instance serves one client at a time (the next finds
// the pipe busy until it is free), and the buffer sizes are the connection's.
TEST(PointDAttacheTubesNommes, InstanceCountAndBufferSizesApply)
{
    TDossier dossier;
    TBanc banc(NewObject<TPointDAttacheServeurTubesNommes>(QStringLiteral("Unique"), 0x40080003u, 0u, 1u, 40000u, 50000u,
                                                          50u, SddlAnnonces));
    const std::string chemin = CheminSocketLocal(QStringLiteral("Unique")).toStdString();
    int64_t premier = -1;
    ASSERT_TRUE(banc.AttendreQue([&] { return ConnectLocalSocket(chemin, false, premier) == 0; }));
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 1; }));
    int32_t envoi = 0, reception = 0;
    GetSocketBufferSizes(banc.Abonne->CanalOuvert, envoi, reception);
    // the system may round them up (Linux doubles them), never down
    EXPECT_GE(envoi, 40000);
    EXPECT_LE(envoi, 2 * 40000);
    EXPECT_GE(reception, 50000);
    EXPECT_LE(reception, 2 * 50000);

    int64_t second = -1;
    ASSERT_EQ(ConnectLocalSocket(chemin, false, second), 0u);
    char octet;
    EXPECT_EQ(ReceiveSome(second, &octet, 1, 5000), 0);   // busy: the end of the stream
    CloseSocket(second);
    EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 1);

    CloseSocket(premier);
    ASSERT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("fermeture")) == 1; }));
    int64_t troisieme = -1;
    ASSERT_EQ(ConnectLocalSocket(chemin, false, troisieme), 0u);
    EXPECT_TRUE(banc.AttendreQue([&] { return banc.Nombre(QStringLiteral("ouverture")) == 2; }));
    CloseSocket(troisieme);
    EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
}
