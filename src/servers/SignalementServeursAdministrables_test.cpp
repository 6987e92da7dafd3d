// The announcement sockets between processes: consoles without windows (the registry in local
// mode) and the test data server, which writes its entry in the list of local servers and
// announces itself. The first console holds both names, a second one listens to it, the second
// takes over when the first goes, other versions never meet, and a process of another user may
// not announce.
#include "application/identite/InformationsSession.h"
#include "application/identite/SignalementServeurs.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A program whose output the test reads line by line for as long as it runs.
class TProcessusLignes
{
public:
    TProcessusLignes(const QString& AProgramme, const QStringList& AArguments)
    {
        int entree[2], sortie[2];
        if (pipe2(entree, O_CLOEXEC) != 0 || pipe2(sortie, O_CLOEXEC) != 0) return;
        std::vector<QByteArray> textes{AProgramme.toLocal8Bit()};
        for (const QString& a : AArguments) textes.push_back(a.toLocal8Bit());
        std::vector<char*> arguments;
        for (QByteArray& t : textes) arguments.push_back(t.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, entree[0], 0);
        posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
        if (posix_spawn(&FPid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(entree[0]);
        close(sortie[1]);
        FEntree = entree[1];
        FSortie = sortie[0];
        FLecteur = std::thread([this] { Lire(); });
    }
    ~TProcessusLignes()
    {
        FermerEntree();
        if (FPid > 0 && !Attendre(10000)) {
            kill(FPid, SIGKILL);
            Attendre(-1);
        }
        if (FLecteur.joinable()) FLecteur.join();
        close(FSortie);
    }
    void FermerEntree()
    {
        if (FEntree >= 0) close(std::exchange(FEntree, -1));
    }
    void Signal(int ASignal)
    {
        if (FPid > 0) kill(FPid, ASignal);
    }
    // The first line from AApartir on that starts with APrefixe, within ADelaiMs; empty when none.
    QString AttendreLigne(const QString& APrefixe, int ADelaiMs = 10000, int* AIndice = nullptr, int AApartir = 0)
    {
        std::unique_lock<std::mutex> verrou(FMutex);
        QString r;
        FCondition.wait_for(verrou, std::chrono::milliseconds(ADelaiMs), [&] {
            for (int i = AApartir; i < FLignes.size(); ++i)
                if (FLignes[i].startsWith(APrefixe)) {
                    r = FLignes[i];
                    if (AIndice) *AIndice = i;
                    return true;
                }
            return FFin;
        });
        return r;
    }
    QStringList Lignes()
    {
        std::lock_guard<std::mutex> verrou(FMutex);
        return FLignes;
    }
    // True once ended (within ADelaiMs; -1: as long as it takes).
    bool Attendre(int ADelaiMs)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
        while (FPid > 0) {
            int statut = 0;
            const pid_t r = waitpid(FPid, &statut, ADelaiMs < 0 ? 0 : WNOHANG);
            if (r == FPid) {
                FCodeSortie = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
                FPid = -1;
                break;
            }
            if (ADelaiMs >= 0 && std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    int CodeSortie() const { return FCodeSortie; }

private:
    void Lire()
    {
        QByteArray tampon;
        char morceau[4096];
        for (;;) {
            const ssize_t n = read(FSortie, morceau, sizeof morceau);
            std::lock_guard<std::mutex> verrou(FMutex);
            if (n <= 0) {
                FFin = true;
                FCondition.notify_all();
                return;
            }
            tampon.append(morceau, qsizetype(n));
            for (qsizetype i; (i = tampon.indexOf('\n')) >= 0; tampon.remove(0, i + 1))
                FLignes << QString::fromUtf8(tampon.left(i));
            FCondition.notify_all();
        }
    }

    pid_t FPid = -1;
    int FEntree = -1;
    int FSortie = -1;
    int FCodeSortie = -1;
    std::thread FLecteur;
    std::mutex FMutex;
    std::condition_variable FCondition;
    QStringList FLignes;
    bool FFin = false;
};

struct Signalement : ::testing::Test
{
    Signalement()
    {
        Sockets = Temp.path() + QStringLiteral("/sockets");
        Liste = Temp.path() + QStringLiteral("/liste");
        QDir().mkpath(Liste);
        DefinirDossierSocketsLocaux(Sockets);
    }
    ~Signalement() override { DefinirDossierSocketsLocaux(QString()); }
    std::unique_ptr<TProcessusLignes> Console(const QStringList& AOptions = {})
    {
        return std::make_unique<TProcessusLignes>(CheminEssai(REGISTRE_SERVEURS_ESSAI), QStringList{Sockets, Liste} + AOptions);
    }
    std::unique_ptr<TProcessusLignes> Serveur(const QString& ANom, const QStringList& AOptions = {})
    {
        return std::make_unique<TProcessusLignes>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                                  QStringList{Sockets, ANom, QStringLiteral("signaler"),
                                                              QStringLiteral("liste=") + Liste} + AOptions);
    }
    QString NomBase()
    {
        const RefPtr<IInformationApplication> console(NewObject<TInformationApplicationCommuneVelloria>(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
            TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
        return NomBaseTubeSignalement(console.Get());
    }
    QByteArray ListeLue()
    {
        QFile f(Liste + QStringLiteral("/ListeServeursAdministrables.xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir Temp;
    QString Sockets;
    QString Liste;
};

} // namespace

TEST_F(Signalement, FirstConsoleServesTheSecondListensAndTakesOver)
{
    const auto a = Console();
    ASSERT_EQ(a->AttendreLigne("role "), "role serveur");
    EXPECT_TRUE(QFileInfo::exists(CheminSocketLocal(NomBase() + QStringLiteral("\\Declaration"))));
    EXPECT_TRUE(QFileInfo::exists(CheminSocketLocal(NomBase() + QStringLiteral("\\Diffusion"))));
    const auto b = Console();
    ASSERT_EQ(b->AttendreLigne("role "), "role client");

    // one announcement: both read the list again and register the server; it connects
    {
        const auto serveur = Serveur(QStringLiteral("srv-a"));
        ASSERT_FALSE(serveur->AttendreLigne("annonce").isEmpty()) << serveur->Lignes().join(u'|').toStdString();
        EXPECT_TRUE(ListeLue().contains("<IDENTIFIANTSERVICEWINDOWS>srv-a</IDENTIFIANTSERVICEWINDOWS>"));
        EXPECT_FALSE(a->AttendreLigne("ajout srv-a").isEmpty());
        EXPECT_FALSE(b->AttendreLigne("ajout srv-a").isEmpty());
        EXPECT_FALSE(a->AttendreLigne("connecte srv-a").isEmpty());
        EXPECT_FALSE(serveur->AttendreLigne("console connectee").isEmpty());
        // SIGTERM: it ends cleanly and takes its entry away
        serveur->Signal(SIGTERM);
        ASSERT_TRUE(serveur->Attendre(10000));
        EXPECT_EQ(serveur->CodeSortie(), 0);
        EXPECT_FALSE(ListeLue().contains("srv-a"));
        EXPECT_FALSE(a->AttendreLigne("deconnecte srv-a").isEmpty());
    }

    // the first goes: the second takes the server role and hears the next announcement alone
    a->FermerEntree();
    ASSERT_TRUE(a->Attendre(10000));
    int indice = 0;
    EXPECT_FALSE(b->AttendreLigne("role serveur", 15000, &indice).isEmpty()) << b->Lignes().join(u'|').toStdString();
    const auto serveur = Serveur(QStringLiteral("srv-b"));
    ASSERT_FALSE(serveur->AttendreLigne("annonce").isEmpty()) << serveur->Lignes().join(u'|').toStdString();
    EXPECT_FALSE(b->AttendreLigne("ajout srv-b").isEmpty());
}

TEST_F(Signalement, ConsolesOfAnotherVersionNeverMeet)
{
    const auto ici = Console();
    const auto autre = Console({QStringLiteral("version=99.1.0.0")});
    ASSERT_EQ(ici->AttendreLigne("role "), "role serveur");
    ASSERT_EQ(autre->AttendreLigne("role "), "role serveur");
    const auto serveur = Serveur(QStringLiteral("srv-v"));
    ASSERT_FALSE(serveur->AttendreLigne("annonce").isEmpty());
    EXPECT_FALSE(ici->AttendreLigne("ajout srv-v").isEmpty());
    // the other one reads nothing: its version is not the entry's
    EXPECT_TRUE(autre->AttendreLigne("ajout", 500).isEmpty());
}

// An announcement that adds nothing refreshes the known server: it reconnects at once instead
// of at its next attempt.
TEST_F(Signalement, AnnouncementOfAKnownServerMakesItReconnect)
{
    const auto a = Console();
    ASSERT_EQ(a->AttendreLigne("role "), "role serveur");
    {
        const auto serveur = Serveur(QStringLiteral("srv-r"));
        ASSERT_FALSE(a->AttendreLigne("connecte srv-r").isEmpty());
        // killed: its entry stays, the console sees it go
        serveur->Signal(SIGKILL);
        serveur->Attendre(10000);
        ASSERT_FALSE(a->AttendreLigne("deconnecte srv-r").isEmpty());
    }
    int avant = 0;
    a->AttendreLigne("deconnecte srv-r", 0, &avant);
    const auto serveur = Serveur(QStringLiteral("srv-r"));
    ASSERT_FALSE(serveur->AttendreLigne("annonce").isEmpty());
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(a->AttendreLigne("connecte srv-r", 3000, nullptr, avant + 1).isEmpty());
    // well before the 4 s of the periodic attempt
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(3000));
    EXPECT_EQ(a->Lignes().filter(QStringLiteral("ajout srv-r")).size(), 1);
}

// Not a check: the time from the test data server's call to the registry's SurAjoutServeur, on
// the machine's monotonic clock, median of VW_MESURE_ANNONCES runs (skipped without it).
TEST_F(Signalement, MesureDelaiAnnonceAjout)
{
    const int n = qEnvironmentVariableIntValue("VW_MESURE_ANNONCES");
    if (n <= 0) GTEST_SKIP() << "VW_MESURE_ANNONCES=<runs> to measure";
    const auto console = Console();
    ASSERT_EQ(console->AttendreLigne("role "), "role serveur");
    QList<double> delais;
    for (int i = 0; i < n; ++i) {
        const QString nom = QStringLiteral("srv-m%1").arg(i);
        const auto serveur = Serveur(nom);
        const QString annonce = serveur->AttendreLigne("annonce ");
        const QString ajout = console->AttendreLigne("ajout " + nom + u' ');
        ASSERT_FALSE(annonce.isEmpty() || ajout.isEmpty()) << i;
        delais << (ajout.section(u' ', 2).toLongLong() - annonce.section(u' ', 1).toLongLong()) / 1000.0;
        serveur->Signal(SIGTERM);
        serveur->Attendre(10000);
    }
    std::sort(delais.begin(), delais.end());
    std::printf("annonce -> SurAjoutServeur : médiane %.2f ms, min %.2f, max %.2f (%d essais)\n", delais[delais.size() / 2],
                delais.first(), delais.last(), int(delais.size()));
}
