// The requests between copies of the program: their names, the broadcast to the other processes
// of a name, and the listener that takes only the request, only from its own user.
#include "network/MessagesInterProcessus.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/LocalSocket.h"
#include "platform/ProcessMessages.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The sockets in a folder of the test's own.
class MessagesInterProcessus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRacine.isValid());
        FDossier = FRacine.filePath("sockets");
        DefinirDossierSocketsLocaux(FDossier);
    }
    void TearDown() override { DefinirDossierSocketsLocaux(QString()); }

    // Runs the event loop until the condition holds or the delay is over.
    static bool Attendre(const std::function<bool()>& ACondition, int AMs = 2000)
    {
        QDeadlineTimer fin(AMs);
        while (!ACondition() && !fin.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return ACondition();
    }
    static void Tourner(int AMs)
    {
        Attendre([] { return false; }, AMs);
    }

    QTemporaryDir FRacine;
    QString FDossier;
};

} // namespace

// The identifier is lower-cased before the name is made: two paths that differ only in case
// give one message; another path or another operation text gives another.
TEST_F(MessagesInterProcessus, NomDuMessage)
{
    const uint32_t a = EnregistrerMessageInterProcessus("/opt/Velloria/Console-Admin", TypeOperationInterProcessus::OIP_ArretDemande);
    const uint32_t b = EnregistrerMessageInterProcessus("/OPT/velloria/console-admin", TypeOperationInterProcessus::OIP_ArretDemande);
    const uint32_t c = EnregistrerMessageInterProcessus("/opt/velloria/autre/console-admin", TypeOperationInterProcessus::OIP_ArretDemande);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(TexteMessageInterProcessus(a), "/opt/velloria/console-admin#OIP_ArretDemande");
    EXPECT_EQ(NomSocketsMessageInterProcessus(a), NomSocketsMessageInterProcessus(b));
    EXPECT_NE(NomSocketsMessageInterProcessus(a), NomSocketsMessageInterProcessus(c));
    // a path of any length fits the socket's address
    const uint32_t long_ = EnregistrerMessageInterProcessus("/" + QString(500, u'x'), TypeOperationInterProcessus::OIP_ArretDemande);
    EXPECT_EQ(NomSocketsMessageInterProcessus(long_).size(), 35);
    EXPECT_EQ(EnregistrerMessageInterProcessus(QString(), TypeOperationInterProcessus::OIP_ArretDemande), 0u);
    EXPECT_EQ(TexteMessageInterProcessus(0), QString());
    EXPECT_EQ(DiffuserMessageInterProcessus(0, false), 0);
}

// The listener's socket is its user's alone, named after the message and the process; the exact
// request wakes it, any other bytes are ignored; the file goes with the listener.
TEST_F(MessagesInterProcessus, EcouteNePrendQueLaDemande)
{
    const uint32_t message = EnregistrerMessageInterProcessus("/opt/essai/ecoute", TypeOperationInterProcessus::OIP_ArretDemande);
    int32_t demandes = 0;
    QString chemin;
    {
        TEcouteMessageInterProcessus ecoute(message, [&] { ++demandes; });
        chemin = ecoute.CheminSocket();
        EXPECT_EQ(chemin, FDossier + "/" + NomSocketsMessageInterProcessus(message) + "-" + QString::number(getpid()));
        struct stat s{};
        ASSERT_EQ(::stat(chemin.toLocal8Bit().constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(FDossier.toLocal8Bit().constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0700u);

        const std::string requete = (NomSocketsMessageInterProcessus(message) + "\n").toStdString();
        struct Cas { const char* nom; std::string octets; int32_t demandes; };
        const Cas cas[] = {
            {"autre chose", "OIP_ArretDemande\n", 0},
            {"la demande tronquée", requete.substr(0, 10), 0},
            {"la demande d'un autre message", "ip-00000000000000000000000000000000\n", 0},
            {"rien", "", 0},
            {"la demande", requete, 1},
            {"la demande suivie d'octets", requete + "encore", 1},
        };
        for (const Cas& c : cas) {
            demandes = 0;
            ASSERT_EQ(SendProcessMessage(chemin.toStdString(), c.octets), 0u) << c.nom;
            if (c.demandes) {
                EXPECT_TRUE(Attendre([&] { return demandes > 0; })) << c.nom;
            }
            Tourner(100);
            EXPECT_EQ(demandes, c.demandes) << c.nom;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

// A message named after a text carries a number: the listener gets it whole, or nothing when
// the bytes after the name are not a colon, at most ten digits and a line end.
TEST_F(MessagesInterProcessus, UnMessageNommePorteUnNombre)
{
    const uint32_t message = EnregistrerMessageInterProcessusNomme(QStringLiteral("Local\\Console2024.0.1.5FRANCELOCAL"));
    EXPECT_NE(message, 0u);
    EXPECT_EQ(message, EnregistrerMessageInterProcessusNomme(QStringLiteral("local\\console2024.0.1.5francelocal")));
    EXPECT_NE(message, EnregistrerMessageInterProcessusNomme(QStringLiteral("Local\\Console2024.0.1.5FRANCEDISTANT")));
    EXPECT_EQ(EnregistrerMessageInterProcessusNomme(QString()), 0u);
    std::vector<uint32_t> recus;
    TEcouteMessageInterProcessus ecoute(message, [&](uint32_t AParametre) { recus.push_back(AParametre); });
    const std::string nom = NomSocketsMessageInterProcessus(message).toStdString();
    struct Cas { const char* nom; std::string octets; std::vector<uint32_t> recus; };
    const Cas cas[] = {
        {"un nombre", nom + ":4242\n", {4242}},
        {"sans nombre", nom + "\n", {0}},
        {"le plus grand", nom + ":4294967295\n", {4294967295u}},
        {"trop grand", nom + ":4294967296\n", {}},
        {"vide", nom + ":\n", {}},
        {"pas un nombre", nom + ":12x\n", {}},
        {"signé", nom + ":-1\n", {}},
        {"sans fin de ligne", nom + ":12", {}},
        {"trop long", nom + ":" + std::string(400, '1') + "\n", {}},
        {"un autre séparateur", nom + " 12\n", {}},
    };
    for (const Cas& c : cas) {
        recus.clear();
        ASSERT_EQ(SendProcessMessage(ecoute.CheminSocket().toStdString(), c.octets), 0u) << c.nom;
        if (!c.recus.empty()) {
            EXPECT_TRUE(Attendre([&] { return !recus.empty(); })) << c.nom;
        }
        Tourner(100);
        EXPECT_EQ(recus, c.recus) << c.nom;
    }
}

// A broadcast reaches every process listening to the message but the sender itself; the sockets
// of another message are not touched.
TEST_F(MessagesInterProcessus, DiffusionAuxAutresProcessus)
{
    const uint32_t message = EnregistrerMessageInterProcessus("/opt/essai/diffusion", TypeOperationInterProcessus::OIP_ArretDemande);
    const uint32_t autre = EnregistrerMessageInterProcessus("/opt/essai/autre", TypeOperationInterProcessus::OIP_ArretDemande);
    int32_t propres = 0;
    TEcouteMessageInterProcessus ecoute(message, [&] { ++propres; });
    // sisters stand as sockets of other process numbers
    const std::string dossier = FDossier.toStdString();
    const std::string nom = NomSocketsMessageInterProcessus(message).toStdString();
    SocketHandle soeur1 = -1, soeur2 = -1, etrangere = -1;
    ASSERT_EQ(ListenLocalSocket(dossier + "/" + nom + "-1", false, 0600, soeur1), 0u);
    ASSERT_EQ(ListenLocalSocket(dossier + "/" + nom + "-77777777", false, 0600, soeur2), 0u);
    ASSERT_EQ(ListenLocalSocket(dossier + "/" + NomSocketsMessageInterProcessus(autre).toStdString() + "-2", false, 0600, etrangere), 0u);
    EXPECT_EQ(DiffuserMessageInterProcessus(message, true), 2);
    for (SocketHandle s : {soeur1, soeur2}) {
        SocketHandle client = -1;
        bool refuse = false;
        ASSERT_EQ(AcceptProcessMessage(s, client, refuse), 0u);
        char octets[64] = {};
        SystemByteSocket lecture(client);
        ASSERT_EQ(lecture.ReceiveBuf(octets, sizeof octets), int32_t(nom.size() + 1));
        EXPECT_EQ(std::string(octets, nom.size() + 1), nom + "\n");
        CloseProcessMessageSocket(client);
    }
    SocketHandle client = -1;
    bool refuse = false;
    EXPECT_EQ(AcceptProcessMessage(etrangere, client, refuse), 997u);
    Tourner(100);
    EXPECT_EQ(propres, 0);
    for (SocketHandle s : {soeur1, soeur2, etrangere}) CloseProcessMessageSocket(s);
}

// A process of another user that reaches the socket (the folder and the file opened to it) is
// refused: its request does nothing.
TEST_F(MessagesInterProcessus, AutreUtilisateurRefuse)
{
    if (::geteuid() != 0) GTEST_SKIP() << "changing user needs the superuser";
    const uint32_t message = EnregistrerMessageInterProcessus("/opt/essai/utilisateur", TypeOperationInterProcessus::OIP_ArretDemande);
    int32_t demandes = 0;
    TEcouteMessageInterProcessus ecoute(message, [&] { ++demandes; });
    const QByteArray chemin = ecoute.CheminSocket().toLocal8Bit();
    ASSERT_EQ(::chmod(QFile::encodeName(FRacine.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(FDossier).constData(), 0711), 0);
    ASSERT_EQ(::chmod(chemin.constData(), 0666), 0);
    const std::string requete = (NomSocketsMessageInterProcessus(message) + "\n").toStdString();
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(SendProcessMessage(chemin.toStdString(), requete) == 0 ? 0 : 3);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    // the connection itself may be taken by the system before the refusal
    EXPECT_TRUE(WEXITSTATUS(etat) == 0 || WEXITSTATUS(etat) == 3) << WEXITSTATUS(etat);
    EXPECT_TRUE(Attendre([&] { return ecoute.NombreRefus() > 0; }));
    Tourner(100);
    EXPECT_EQ(demandes, 0);
    // the same request from this user is taken
    ASSERT_EQ(SendProcessMessage(chemin.toStdString(), requete), 0u);
    EXPECT_TRUE(Attendre([&] { return demandes == 1; }));
}
