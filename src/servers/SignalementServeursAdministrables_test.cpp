// The announcement sockets between processes: consoles without windows (the registry in local
// mode) and the test data server, which writes its entry in the list of local servers and
// announces itself. The first console holds both names, a second one listens to it, the second
// takes over when the first goes, other versions never meet, and a process of another user may
// not announce.
#include "application/identite/InformationsSession.h"
#include "application/identite/SignalementServeurs.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/SignalementServeursAdministrables.h"
#include "testing/CheminsEssai.h"
#include "testing/ProgrammeRequis.h"
#include <QProcess>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <mutex>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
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
    // ASockets: where it serves and looks for the console's Declaration socket.
    std::unique_ptr<TProcessusLignes> Serveur(const QString& ANom, const QStringList& AOptions = {}, const QString& ASockets = {})
    {
        return std::make_unique<TProcessusLignes>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                                  QStringList{ASockets.isEmpty() ? Sockets : ASockets, ANom, QStringLiteral("signaler"),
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

// A console whose deferred queue a dialog holds (a login, a message box nobody answers) still
// takes the names over when the first console goes, and hears the next announcement: the
// servers that announce themselves meanwhile are not lost to every console of the machine.
TEST_F(Signalement, AConsoleHeldByADialogStillTakesOverAndHearsTheNextAnnouncement)
{
    const auto a = Console({QStringLiteral("dialogue")});
    ASSERT_EQ(a->AttendreLigne("role "), "role serveur");
    const auto b = Console({QStringLiteral("dialogue")});
    ASSERT_EQ(b->AttendreLigne("role "), "role client");
    const auto premier = Serveur(QStringLiteral("srv-d1"));
    ASSERT_FALSE(premier->AttendreLigne("annonce").isEmpty()) << premier->Lignes().join(u'|').toStdString();
    // the first server that came in opened a dialog in each console
    ASSERT_FALSE(a->AttendreLigne("dialogue").isEmpty());
    ASSERT_FALSE(b->AttendreLigne("dialogue").isEmpty());

    a->FermerEntree();
    ASSERT_TRUE(a->Attendre(10000));
    EXPECT_FALSE(b->AttendreLigne("role serveur", 15000).isEmpty()) << b->Lignes().join(u'|').toStdString();
    const auto second = Serveur(QStringLiteral("srv-d2"));
    ASSERT_FALSE(second->AttendreLigne("annonce").isEmpty()) << second->Lignes().join(u'|').toStdString();
    EXPECT_FALSE(b->AttendreLigne("ajout srv-d2").isEmpty()) << b->Lignes().join(u'|').toStdString();
    EXPECT_FALSE(b->AttendreLigne("connecte srv-d2").isEmpty()) << b->Lignes().join(u'|').toStdString();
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

// A datagram socket standing for the system journal, read by the test.
struct TJournalEssai
{
    explicit TJournalEssai(const QString& AChemin)
    {
        Fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray c = QFile::encodeName(AChemin);
        std::memcpy(a.sun_path, c.constData(), size_t(std::min<qsizetype>(c.size(), sizeof a.sun_path - 1)));
        Pret = Fd >= 0 && bind(Fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~TJournalEssai() { close(Fd); }
    // The next message within ADelaiMs; empty when none.
    QString Lire(int ADelaiMs)
    {
        pollfd p{Fd, POLLIN, 0};
        if (poll(&p, 1, ADelaiMs) <= 0) return {};
        char tampon[2048];
        const ssize_t n = recv(Fd, tampon, sizeof tampon, 0);
        return n > 0 ? QString::fromUtf8(tampon, qsizetype(n)) : QString();
    }
    int Fd = -1;
    bool Pret = false;
};

// The same test data server announcing itself through a relay that runs as another user: the
// console hangs up on the relay and logs the refusal, nothing is read; announcing itself
// directly, it comes in.
TEST_F(Signalement, AnAnnouncementFromAnotherUserIsRefusedAndLogged)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody) GTEST_SKIP() << "root and the user nobody are needed to play a process of another user";
    const QString socat = ProgrammeRequis("socat", "socat");
    if (socat.isEmpty()) return;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    TJournalEssai journal(Temp.filePath(QStringLiteral("journal")));
    ASSERT_TRUE(journal.Pret);
    // the other user may go through the folders up to the console's sockets, and is of their
    // group: only the peer check stops it
    ASSERT_EQ(chmod(QFile::encodeName(Temp.path()).constData(), 0711), 0);
    ASSERT_EQ(mkdir(QFile::encodeName(Sockets).constData(), 0711), 0);
    const auto console = Console({QStringLiteral("journal=") + Temp.filePath(QStringLiteral("journal"))});
    ASSERT_EQ(console->AttendreLigne("role "), "role serveur");
    const QString declaration = NomBase() + QStringLiteral("\\Declaration");

    // socat, as nobody with the sockets' group as its own, listens in a folder of its own and
    // passes on to the Declaration socket
    struct stat socket {};
    ASSERT_EQ(stat(QFile::encodeName(CheminSocketLocal(declaration)).constData(), &socket), 0);
    const gid_t groupeSockets = socket.st_gid;
    QTemporaryDir autre;
    ASSERT_EQ(chown(QFile::encodeName(autre.path()).constData(), uid, gid), 0);
    const QString prise = autre.filePath(QStringLiteral("s"));
    QProcess relais;
    relais.setChildProcessModifier([uid, groupeSockets] {
        if (setgroups(1, &groupeSockets) != 0 || setgid(groupeSockets) != 0 || setuid(uid) != 0) _exit(127);
    });
    relais.start(socat, {QStringLiteral("UNIX-LISTEN:") + prise + QStringLiteral(",fork"),
                         QStringLiteral("UNIX-CONNECT:") + CheminSocketLocal(declaration)});
    ASSERT_TRUE(relais.waitForStarted(5000));
    for (int i = 0; i < 500 && !QFileInfo::exists(prise); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(QFileInfo::exists(prise));
    // the test data server looks for the Declaration socket in its own folder: the relay is there
    const QString detour = Temp.filePath(QStringLiteral("detour"));
    ASSERT_TRUE(QDir().mkpath(detour));
    DefinirDossierSocketsLocaux(detour);
    const QString declarationDetour = CheminSocketLocal(declaration);
    DefinirDossierSocketsLocaux(Sockets);
    ASSERT_EQ(::rename(QFile::encodeName(prise).constData(), QFile::encodeName(declarationDetour).constData()), 0);

    {
        const auto serveur = Serveur(QStringLiteral("srv-autre"), {}, detour);
        EXPECT_TRUE(serveur->AttendreLigne("annonce", 8000).isEmpty()) << serveur->Lignes().join(u'|').toStdString();
        const QString refus = journal.Lire(5000);
        EXPECT_TRUE(refus.contains(QStringLiteral("Annonce de serveur refusée"))) << refus.toStdString();
        EXPECT_TRUE(refus.contains(QStringLiteral("utilisateur %1").arg(uid))) << refus.toStdString();
        EXPECT_TRUE(console->AttendreLigne("ajout srv-autre", 1000).isEmpty());
    }
    relais.kill();
    relais.waitForFinished(5000);

    const auto direct = Serveur(QStringLiteral("srv-direct"));
    ASSERT_FALSE(direct->AttendreLigne("annonce").isEmpty()) << direct->Lignes().join(u'|').toStdString();
    EXPECT_FALSE(console->AttendreLigne("ajout srv-direct").isEmpty())
        << console->Lignes().join(u'|').toStdString() << " / " << direct->Lignes().join(u'|').toStdString();
    EXPECT_TRUE(journal.Lire(0).isEmpty());
}

// The console program itself, twice (in two login sessions), in the test's own user folders: the first holds both
// sockets and connects to an announced server within a second, the second hears of it through
// the first; SIGTERM to the first leaves the shared list alone and the second takes the server
// role; SIGTERM to the second frees both sockets.
TEST(SignalementConsole, TheProgramHoldsTheSocketsASecondCopyListensAndTakesOverAfterSigterm)
{
    const RefPtr<IInformationApplication> information(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    const QString base = NomBaseTubeSignalement(information.Get());
    const QString declaration = CheminSocketLocal(base + QStringLiteral("\\Declaration"));
    const QString diffusion = CheminSocketLocal(base + QStringLiteral("\\Diffusion"));
    const auto attendreSockets = [&](bool APresents, int ADelaiMs) {
        for (int i = 0; i < ADelaiMs / 50; ++i) {
            if (QFileInfo::exists(declaration) == APresents && QFileInfo::exists(diffusion) == APresents) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    // the entries of this test in the machine's list of local servers
    const QString prefixe = QStringLiteral("essai-console-%1-").arg(getpid());
    const auto entrees = [&] {
        QStringList r;
        QDirIterator i(QStringLiteral("/var/lib/VelloriaWorks"), {QStringLiteral("ListeServeursAdministrables.xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
        while (i.hasNext()) {
            QFile f(i.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString texte = QString::fromUtf8(f.readAll());
            for (qsizetype p = 0; (p = texte.indexOf(prefixe, p)) >= 0; p += prefixe.size())
                if (texte.mid(p - 27, 27) == QLatin1String("<IDENTIFIANTSERVICEWINDOWS>")) r << texte.mid(p, prefixe.size() + 1);
        }
        r.sort();
        return r;
    };
    const auto serveur = [&](const char* ANumero) {
        return std::make_unique<TProcessusLignes>(
            CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{DossierSocketsLocaux(), prefixe + QLatin1String(ANumero), QStringLiteral("signaler"),
                        QStringLiteral("service=") + prefixe + QLatin1String(ANumero)});
    };
    const auto console = [] { return std::make_unique<TProcessusLignes>(CheminEssai(CONSOLE_ADMIN_SERVERS), QStringList{}); };

    const auto premiere = console();
    ASSERT_TRUE(attendreSockets(true, 60000));
    // in another login session: a second console of the same user and mode in one session
    // brings the first forward and ends
    const QByteArray session = qgetenv("XDG_SESSION_ID");
    qputenv("XDG_SESSION_ID", "vw-seconde-session");
    const auto seconde = console();
    if (session.isNull()) qunsetenv("XDG_SESSION_ID");
    else qputenv("XDG_SESSION_ID", session);
    // the second one's start-up over: its main loop runs once it can be asked to stop quickly
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const auto s1 = serveur("1");
    ASSERT_FALSE(s1->AttendreLigne("annonce", 20000).isEmpty()) << s1->Lignes().join(u'|').toStdString();
    const auto annonce = std::chrono::steady_clock::now();
    int indice = -1;
    ASSERT_FALSE(s1->AttendreLigne("console connectee", 5000, &indice).isEmpty());
    const auto delai = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - annonce);
    RecordProperty("AnnonceConnexionMs", int(delai.count()));
    EXPECT_LT(delai.count(), 1000);
    // the second console, told by the first, connects too
    EXPECT_FALSE(s1->AttendreLigne("console connectee", 10000, nullptr, indice + 1).isEmpty()) << s1->Lignes().join(u'|').toStdString();

    premiere->Signal(SIGTERM);
    ASSERT_TRUE(premiere->Attendre(30000));
    EXPECT_EQ(premiere->CodeSortie(), 0);
    EXPECT_EQ(entrees(), QStringList{prefixe + u'1'});
    // the second holds the names now and hears the next announcement itself
    ASSERT_TRUE(attendreSockets(true, 20000));
    const auto s2 = serveur("2");
    ASSERT_FALSE(s2->AttendreLigne("annonce", 20000).isEmpty()) << s2->Lignes().join(u'|').toStdString();
    EXPECT_FALSE(s2->AttendreLigne("console connectee", 10000).isEmpty());

    seconde->Signal(SIGTERM);
    ASSERT_TRUE(seconde->Attendre(30000));
    EXPECT_EQ(seconde->CodeSortie(), 0);
    EXPECT_TRUE(attendreSockets(false, 0 + 50));
    EXPECT_EQ(entrees(), QStringList({prefixe + u'1', prefixe + u'2'}));
    for (TProcessusLignes* s : {s1.get(), s2.get()}) {
        s->Signal(SIGTERM);
        EXPECT_TRUE(s->Attendre(10000));
    }
    EXPECT_TRUE(entrees().isEmpty());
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
