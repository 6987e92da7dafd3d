// The console's model of a server against a server process: the test server program serves on a
// named pipe (a local socket) and over TCP with a server's own interlocutor, which announces its
// application as a real server does. The model connects, reads the announcement with the
// console's own reading, is refused when the version does not suit, reconnects after the server
// was killed and started again, and a process of another user that took the server's name is
// never served.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/InformationApplicationPair.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class TServeurProcessus : public TProcessusEssai
{
public:
    TServeurProcessus(const QString& ADossier, const QString& ANom, const QStringList& AOptions = {})
        : TProcessusEssai(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), QStringList{ADossier, ANom} + AOptions)
    {
    }
};

// The console's reading, counted: one reading per connection of a remote server, accepted or
// refused (a connection may be judged before the test could subscribe to the model's events).
class TLectureCompteeEssai : public TLectureInformationApplicationPair
{
    VW_CLASS(TLectureCompteeEssai, TLectureInformationApplicationPair)
public:
    RefPtr<IInformationApplication> LireInformationApplication(IInterlocuteur* AInterlocuteur) override
    {
        ++Lectures;
        return inherited::LireInformationApplication(AInterlocuteur);
    }
    int Lectures = 0;
};

struct ServeurDeuxProcessus : ::testing::Test
{
    ServeurDeuxProcessus()
        : Attente(NewObject<TAttenteServicesEssai>()),
          Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Lecture(NewObject<TLectureCompteeEssai>()),
          ExtLecture(Lecture.Get())
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
    }
    ~ServeurDeuxProcessus() override
    {
        Liberer();
        AttendreQue(Attente.Get(), [] { return false; }, 100);
        DefinirDossierSocketsLocaux(QString());
    }
    // AAttente: the application's wait the model is given (the fixture's by default).
    void Creer(IInstanciateurPointDAttache* AInstanciateur, IAttente* AAttente = nullptr)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Lecture->Lectures = 0;
        Modele.reset(NewObject<TServeurEssai>(AInstanciateur, 0, QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(),
                                              console.Get(), nullptr, false, QString(), QString(),
                                              TypeGenreApplicationVelloria::GAV_ServeurDonnees,
                                              AAttente ? AAttente : Attente.Get()));
    }
    void Liberer()
    {
        Modele.reset();
    }
    // The server's TCP front, as a remote server is reached.
    RefPtr<IInstanciateurPointDAttache> InstanciateurTcp()
    {
        QFile fichier(QDir(Dossier.path()).filePath(Nom + QStringLiteral(".port")));
        if (!fichier.open(QIODevice::ReadOnly)) return {};
        const QString port = QString::fromLatin1(fichier.readAll());
        return RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheSocket>(
            ChaineEnAdresseWinsock(AF_INET, QStringLiteral("127.0.0.1:") + port)));
    }
    RefPtr<IInstanciateurPointDAttache> InstanciateurLocal()
    {
        return RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser()));
    }
    bool AttendreConnexion(bool AConnecte, int64_t ADelaiMs)
    {
        return AttendreQue(Attente.Get(), [&] { return Modele->EstConnecte() == AConnecte; }, ADelaiMs);
    }
    // The first attempt judged: accepted, or refused with its reason.
    bool AttendreJugement(int64_t ADelaiMs = 5000)
    {
        return AttendreQue(Attente.Get(), [&] { return Modele->EstConnecte() || !Modele->DerniereErreur.isEmpty(); }, ADelaiMs);
    }
    // The refused channel closed: the model holds no image of the server any more.
    bool AttendreCanalFerme(int64_t ADelaiMs = 5000)
    {
        return AttendreQue(Attente.Get(), [&] { return Modele->Interlocuteur->GetInterlocuteursConnectes().isEmpty(); }, ADelaiMs);
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-administre");
    RefPtr<TAttenteServicesEssai> Attente;
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TLectureCompteeEssai> Lecture;
    TExtensionEssai<ILectureInformationApplicationPair> ExtLecture;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Modele;
};

// An application's wait that looks at its condition only when woken, or after 5 s.
class TAttenteSansPasCourt : public TAttenteServicesEssai
{
    VW_CLASS(TAttenteSansPasCourt, TAttenteServicesEssai)
public:
    void Attendre(IConditionFinDAttente* ACondition, int64_t) override { TAttenteBloquante::Attendre(ACondition, 5000); }
};

// The refusals, as suites of their own (each suite is one test of the run, kept short).
struct ServeurRefuse : ServeurDeuxProcessus
{
};
struct ServeurAnnonceRefusee : ServeurDeuxProcessus
{
};

} // namespace

TEST_F(ServeurDeuxProcessus, ALocalServerConnectsAndIsFoundAgainAfterARestart)
{
    // a local server is not compared: a version this console cannot administer remotely
    auto serveur = std::make_unique<TServeurProcessus>(Dossier.path(), Nom, QStringList{QStringLiteral("version=9.0.0.0")});
    ASSERT_TRUE(serveur->Pret);
    Creer(InstanciateurLocal().Get());
    EXPECT_TRUE(Modele->EstLocal);
    EXPECT_EQ(Modele->GetGenreEntite(), 3);
    ASSERT_TRUE(AttendreConnexion(true, 5000));
    EXPECT_EQ(Lecture->Lectures, 0);
    EXPECT_TRUE(Modele->DerniereErreur.isEmpty());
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

// Each message of the server wakes the application's wait the model was given: the exchanges of a
// connection do not wait for the wait's next step.
TEST_F(ServeurDeuxProcessus, TheServersMessagesWakeTheApplicationsWait)
{
    const auto serveur = std::make_unique<TServeurProcessus>(Dossier.path(), Nom);
    ASSERT_TRUE(serveur->Pret);
    const RefPtr<TAttenteSansPasCourt> attente(NewObject<TAttenteSansPasCourt>());
    // each process looks the machine's name up once, at its first connection: a resolver that does not
    // know the name answers after its time-out, which is not a step of the wait, so a first connection
    // is made before the clock starts
    Creer(InstanciateurLocal().Get());
    ASSERT_TRUE(AttendreConnexion(true, 30000));
    Liberer();
    const uint64_t debut = TickCourantMs();
    Creer(InstanciateurLocal().Get(), attente.Get());
    ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return Modele->EstConnecte(); }, 30000));
    // a connection takes several messages: one step of 5 s for any of them would show
    EXPECT_LT(TickCourantMs() - debut, 2500u);
    Liberer();
}

TEST_F(ServeurRefuse, ARemoteServerOverTcpIsJudgedOnTheVersionItAnnounces)
{
    THorlogeEssai horloge;
    struct Cas { const char* nom; const char* version; bool connecte; bool relance; };
    const Cas cas[] = {
        {"plus ancien", "7.1.1.0", false, true},
        {"plus recent", "7.1.3.0", false, false},
        {"quatrieme numero", "7.1.2.8", true, true},
    };
    for (const Cas& c : cas) {
        TServeurProcessus serveur(Dossier.path(), Nom,
                                  {QStringLiteral("tcp"), QStringLiteral("version=") + QString::fromLatin1(c.version)});
        ASSERT_TRUE(serveur.Pret) << c.nom;
        Creer(InstanciateurTcp().Get());
        EXPECT_FALSE(Modele->EstLocal);
        ASSERT_TRUE(AttendreJugement()) << c.nom;
        EXPECT_EQ(Modele->EstConnecte(), c.connecte) << c.nom;
        EXPECT_EQ(Modele->ServiceReconnexion->GetActif(), c.relance) << c.nom;
        if (c.connecte) {
            EXPECT_EQ(Modele->InformationApplication->GetVersion(), TypeVersion({7, 1, 2, 8})) << c.nom;
            EXPECT_TRUE(Modele->DerniereErreur.isEmpty()) << c.nom;
            Liberer();
            continue;
        }
        EXPECT_TRUE(Modele->DerniereErreur.contains(QStringLiteral("Les deux applications sont incompatibles."))) << c.nom;
        EXPECT_EQ(Modele->GetEtat(), TypeEtatServeurAdministre::ESA_EteintSansService);
        // the refused channel is closed, so that the next attempt knocks on a fresh one
        ASSERT_TRUE(AttendreCanalFerme()) << c.nom;
        // the closing of the refused channel leaves the explanation in place
        EXPECT_TRUE(Modele->DerniereErreur.contains(QStringLiteral("Les deux applications sont incompatibles."))) << c.nom;
        EXPECT_EQ(Lecture->Lectures, 1) << c.nom;
        // the next attempt's time: an older server is knocked on and refused again, a newer
        // one is left alone until this console is updated
        // (every round, so that no attempt is lost while the refused channel's thread ends)
        const auto avancer = [&] {
            horloge.Maintenant += TServiceReconnexionServeurAdministre::DelaiReconnexionMs;
            return Lecture->Lectures >= 2;
        };
        if (c.relance) {
            ASSERT_TRUE(AttendreQue(Attente.Get(), avancer, 5000)) << c.nom;
            ASSERT_TRUE(AttendreCanalFerme()) << c.nom;
            EXPECT_FALSE(Modele->EstConnecte()) << c.nom;
        } else {
            EXPECT_FALSE(AttendreQue(Attente.Get(), avancer, 1000)) << c.nom;
            EXPECT_EQ(Lecture->Lectures, 1) << c.nom;
        }
        Liberer();
        // the test server went on through the refusals: reached through its pipe, it is local,
        // and a local server is not compared
        Creer(InstanciateurLocal().Get());
        EXPECT_TRUE(AttendreConnexion(true, 5000)) << c.nom;
        Liberer();
    }
}

TEST_F(ServeurAnnonceRefusee, AMissingUnreadableOrHugeAnnouncementIsRefusedCleanly)
{
    struct Cas { const char* nom; const char* annonce; QString erreur; };
    const Cas cas[] = {
        {"sans annonce", "aucune", QStringLiteral("Serveur incompatible")},
        {"illisible", "illisible", QStringLiteral("Les informations d'application annoncées par le serveur sont illisibles.")},
        {"geante", "geante", QStringLiteral("Les informations d'application annoncées par le serveur sont trop longues.")},
    };
    for (const Cas& c : cas) {
        TServeurProcessus serveur(Dossier.path(), Nom, {QStringLiteral("tcp"), QStringLiteral("annonce=") + QString::fromLatin1(c.annonce)});
        ASSERT_TRUE(serveur.Pret) << c.nom;
        Creer(InstanciateurTcp().Get());
        ASSERT_TRUE(AttendreJugement()) << c.nom;
        EXPECT_FALSE(Modele->EstConnecte()) << c.nom;
        EXPECT_EQ(Modele->DerniereErreur, c.erreur) << c.nom;
        EXPECT_TRUE(Modele->ServiceReconnexion->GetActif()) << c.nom;
        EXPECT_TRUE(AttendreCanalFerme()) << c.nom;
        Liberer();
    }
}

TEST_F(ServeurRefuse, AProcessOfAnotherUserThatTookTheNameIsRefused)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody) GTEST_SKIP() << "root and the user nobody are needed to play a process of another user";
    const QString socat = ProgrammeRequis("socat", "socat");
    if (socat.isEmpty()) return;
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

    Creer(InstanciateurLocal().Get());
    // the first attempt is made at once: it is not served, and nothing reaches the other process
    AttendreQue(Attente.Get(), [] { return false; }, 1500);
    EXPECT_FALSE(Modele->EstConnecte());
    EXPECT_EQ(QFileInfo(recu).exists() ? QFileInfo(recu).size() : 0, 0);
    imposteur.kill();
    imposteur.waitForFinished(5000);
}

// Its registration by the console's application objects: shell.ApplicationAdminServeur.
TEST(LectureInformationApplicationPair, ReadsOnlyWhatItWrote)
{
    const RefPtr<IInformationApplication> serveur = InformationEssai(
        {7, 1, 2, 5, 9}, TypeGenreApplicationVelloria::GAV_ServeurDonnees, TypeProduitVelloriaWorks::PVW_MD,
        TypePaysDistribution::BELGIQUE);
    const QByteArray document = EcrireDocumentInformationApplication(serveur.Get());
    const RefPtr<IInformationApplication> lue = LireDocumentInformationApplication(document);
    EXPECT_EQ(lue->GetNom(), serveur->GetNom());
    EXPECT_EQ(lue->GetProduit(), serveur->GetProduit());
    EXPECT_EQ(lue->GetGenre(), serveur->GetGenre());
    EXPECT_EQ(lue->GetPlateforme(), serveur->GetPlateforme());
    EXPECT_EQ(lue->GetPaysDistribution(), serveur->GetPaysDistribution());
    EXPECT_EQ(lue->GetVersion(), serveur->GetVersion());

    // every cut, anything after, an impossible kind, no version, a document too long
    QByteArray genreImpossible = document;
    genreImpossible[4 + 4 + 7 + 4] = char(0x7F);
    const QByteArray sansVersion = EcrireDocumentInformationApplication(
        RefPtr<IInformationApplication>(InformationEssai(TypeVersion())).Get());
    QList<QByteArray> mauvais = {document + QByteArray(1, '\0'), genreImpossible, sansVersion,
                                 QByteArray(TailleMaxDocumentApplication + 1, '\0')};
    for (qsizetype n = 0; n < document.size(); ++n) mauvais << document.left(n);
    for (const QByteArray& m : mauvais) EXPECT_THROW(LireDocumentInformationApplication(m), Exception) << m.toHex().constData();
}
