// The console's model of a server against a server process: the test server program serves on a
// named pipe (a local socket) with a server's own interlocutor. The model connects, is refused
// when the server's version does not suit, reconnects after the server was killed and started
// again, and a process of another user that took the server's name is never served.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

class TServeurProcessus : public TProcessusEssai
{
public:
    TServeurProcessus(const QString& ADossier, const QString& ANom)
        : TProcessusEssai(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), {ADossier, ANom})
    {
    }
};

// The pipe of a server, but told remote: the version checks of a remote server run over it.
class TInstanciateurDistantParTube : public TAvecInterfaces<TObjetInterfacable, IInstanciateurPointDAttache>
{
    VW_CLASS(TInstanciateurDistantParTube, TObjetInterfacable)
public:
    explicit TInstanciateurDistantParTube(const QString& ANom) : inherited(true), FTube(NewObject<TInstanciateurPointDAttacheTubeNomme>(ANom, CurrentUser())) {}
    RefPtr<IPointDAttacheCanauxCommunication> CreerPointDAttache() override { return FTube->CreerPointDAttache(); }
    bool EstLocal() override { return false; }

private:
    RefPtr<TInstanciateurPointDAttacheTubeNomme> FTube;
};

// What the server announces, as the test decides it.
class TLecturePairEssai : public TAvecInterfaces<TObjetInterfacable, ILectureInformationApplicationPair>
{
    VW_CLASS(TLecturePairEssai, TObjetInterfacable)
public:
    TLecturePairEssai() : inherited(true) {}
    RefPtr<IInformationApplication> LireInformationApplication(IInterlocuteur*) override
    {
        ++Lectures;
        return InformationEssai(Version, TypeGenreApplicationVelloria::GAV_ServeurDonnees);
    }
    TypeVersion Version;
    int Lectures = 0;
};

struct ServeurDeuxProcessus : ::testing::Test
{
    ServeurDeuxProcessus()
        : Attente(NewObject<TAttenteServicesEssai>()),
          Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Lecture(NewObject<TLecturePairEssai>()),
          ExtLecture(Lecture.Get())
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
    }
    ~ServeurDeuxProcessus() override
    {
        Modele.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 100);
        DefinirDossierSocketsLocaux(QString());
    }
    void Creer(IInstanciateurPointDAttache* AInstanciateur)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Modele.reset(NewObject<TServeurEssai>(AInstanciateur, 0, QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(),
                                              console.Get(), nullptr, false, QString(), QString(),
                                              TypeGenreApplicationVelloria::GAV_ServeurDonnees, Attente.Get()));
    }
    bool AttendreConnexion(bool AConnecte, int64_t ADelaiMs)
    {
        return AttendreQue(Attente.Get(), [&] { return Modele->EstConnecte() == AConnecte; }, ADelaiMs);
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-administre");
    RefPtr<TAttenteServicesEssai> Attente;
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TLecturePairEssai> Lecture;
    TExtensionEssai<ILectureInformationApplicationPair> ExtLecture;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Modele;
};

// The refusals, as a suite of their own (each suite is one test of the run, kept short).
struct ServeurRefuse : ServeurDeuxProcessus
{
};

} // namespace

TEST_F(ServeurDeuxProcessus, ALocalServerConnectsAndIsFoundAgainAfterARestart)
{
    auto serveur = std::make_unique<TServeurProcessus>(Dossier.path(), Nom);
    ASSERT_TRUE(serveur->Pret);
    Creer(RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get());
    EXPECT_TRUE(Modele->EstLocal);
    EXPECT_EQ(Modele->GetGenreEntite(), 3);
    ASSERT_TRUE(AttendreConnexion(true, 5000));
    // a local server is not compared
    EXPECT_EQ(Lecture->Lectures, 0);
    EXPECT_EQ(Modele->GetEtat(), TypeEtatServeurAdministre::ESA_Arrete);
    EXPECT_TRUE(Verrou->Journal.contains(QStringLiteral("entite 1")));
    EXPECT_TRUE(Modele->Verrouille);

    // the token of a login goes with the connection
    Modele->GetMemorisationJeton()->Memoriser(TGUID::Creer());
    serveur->Tuer();
    ASSERT_TRUE(AttendreConnexion(false, 5000));
    EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise());
    EXPECT_EQ(Verrou->Journal.last(), QStringLiteral("entite 0"));
    EXPECT_TRUE(Modele->EstEteint());

    // started again: found at the next attempt, at most 4 s later
    serveur = std::make_unique<TServeurProcessus>(Dossier.path(), Nom);
    ASSERT_TRUE(serveur->Pret);
    const uint64_t relance = TickCourantMs();
    ASSERT_TRUE(AttendreConnexion(true, 7000));
    const uint64_t attente = TickCourantMs() - relance;
    EXPECT_LE(attente, TServiceReconnexionServeurAdministre::DelaiReconnexionMs + 1500);
    EXPECT_EQ(Modele->GetEtat(), TypeEtatServeurAdministre::ESA_Arrete);
}

TEST_F(ServeurRefuse, ARemoteServerOfAnotherVersionIsRefused)
{
    TServeurProcessus serveur(Dossier.path(), Nom);
    ASSERT_TRUE(serveur.Pret);
    struct Cas { const char* nom; TypeVersion version; bool connecte; bool relance; };
    const Cas cas[] = {
        {"plus ancien", {7, 1, 1, 0}, false, true},
        {"plus recent", {7, 1, 3, 0}, false, false},
        {"quatrieme numero", {7, 1, 2, 8}, true, true},
    };
    for (const Cas& c : cas) {
        Lecture->Version = c.version;
        Lecture->Lectures = 0;
        Creer(RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurDistantParTube>(Nom)).Get());
        EXPECT_FALSE(Modele->EstLocal);
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return Lecture->Lectures > 0; }, 5000)) << c.nom;
        AttendreQue(Attente.Get(), [] { return false; }, 300);
        EXPECT_EQ(Modele->EstConnecte(), c.connecte) << c.nom;
        EXPECT_EQ(Modele->ServiceReconnexion->GetActif(), c.relance) << c.nom;
        if (!c.connecte) {
            EXPECT_TRUE(Modele->DerniereErreur.contains(QStringLiteral("Les deux applications sont incompatibles."))) << c.nom;
            EXPECT_EQ(Modele->GetEtat(), TypeEtatServeurAdministre::ESA_EteintSansService);
        } else {
            EXPECT_EQ(Modele->InformationApplication->GetVersion(), c.version) << c.nom;
        }
        Modele.reset();
    }
    // the test server went on through the refusals
    Lecture->Version = TypeVersion{7, 1, 2, 5};
    Creer(RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurDistantParTube>(Nom)).Get());
    EXPECT_TRUE(AttendreConnexion(true, 5000));
}

TEST_F(ServeurRefuse, AProcessOfAnotherUserThatTookTheNameIsRefused)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    const passwd* nobody = getpwnam("nobody");
    if (socat.isEmpty() || geteuid() != 0 || !nobody)
        GTEST_SKIP() << "socat and root are needed to play a process of another user";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // socat, as nobody, listens in a folder of its own; its socket then takes the server's name
    QTemporaryDir autre;
    ASSERT_EQ(chown(QFile::encodeName(autre.path()).constData(), uid, gid), 0);
    const QString prise = autre.filePath(QStringLiteral("s"));
    const QString recu = autre.filePath(QStringLiteral("recu"));
    QProcess imposteur;
    // socat itself runs as nobody (no intermediate process that would outlive the test)
    imposteur.setChildProcessModifier([uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(127);
    });
    imposteur.start(socat, {QStringLiteral("-u"), QStringLiteral("UNIX-LISTEN:") + prise + QStringLiteral(",fork"),
                            QStringLiteral("CREATE:") + recu});
    ASSERT_TRUE(imposteur.waitForStarted(5000));
    ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return QFileInfo::exists(prise); }, 5000));
    const QString chemin = CheminSocketLocal(Nom);
    QDir().mkpath(QFileInfo(chemin).path());
    ASSERT_EQ(::rename(QFile::encodeName(prise).constData(), QFile::encodeName(chemin).constData()), 0);

    Creer(RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get());
    // the first attempt is made at once: it is not served, and nothing reaches the other process
    AttendreQue(Attente.Get(), [] { return false; }, 1500);
    EXPECT_FALSE(Modele->EstConnecte());
    EXPECT_EQ(QFileInfo(recu).exists() ? QFileInfo(recu).size() : 0, 0);
    imposteur.kill();
    imposteur.waitForFinished(5000);
}
