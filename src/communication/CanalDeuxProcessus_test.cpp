// The console's end of a connection to another process: the test server program publishes the
// sample service on a named pipe; this process connects through a communication connector,
// fetches the proxies and calls them. Calls travel under the connection cipher until a login
// sets the session key; a closed channel or a killed server ends the pending call, and the
// console goes on.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/ChiffreurAESSerialisable.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::string Erreur(const std::function<void()>& AAction)
{
    return MessageDe(AAction);
}

// The test server program, started on a pipe of the test's folder.
class TServeurEssai : public TProcessusEssai
{
public:
    // ACleStockee: the connection key the server takes at its start, in its stored form.
    TServeurEssai(const QString& ADossier, const QString& ANom, const QString& ACleStockee = QString())
        : TProcessusEssai(CheminEssai(SERVEUR_CANAL_ESSAI), {ADossier, ANom},
                          ACleStockee.isEmpty() ? QStringList() : QStringList{QStringLiteral("CLE_CONNEXION_ESSAI=") + ACleStockee})
    {
    }
};

struct DeuxProcessus : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        Serveur = std::make_unique<TServeurEssai>(Dossier.path(), Nom);
        ASSERT_TRUE(Serveur->Pret);
        Console = std::make_unique<TPosteCanalEssai>(false, Nom, 1024);
        Console->Interlocuteur->Activer(true);
        Distant = Console->ServiceDistant();
        ASSERT_TRUE(Distant);
    }
    void TearDown() override
    {
        Distant = nullptr;
        if (Console) {
            if (const RefPtr<IInterlocuteur> image = Console->ImageServeur()) image->DesabonnerProxies(nullptr);
            Console.reset();
        }
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    // Runs AAction once, ADelaiMs after the call below starts waiting.
    void Pendant(int64_t ADelaiMs, std::function<void()> AAction)
    {
        const auto debut = std::chrono::steady_clock::now();
        Console->Attente->Action = [=, fait = false]() mutable {
            if (fait || std::chrono::steady_clock::now() - debut < std::chrono::milliseconds(ADelaiMs)) return;
            fait = true;
            AAction();
        };
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("EssaiCanal");
    std::unique_ptr<TServeurEssai> Serveur;
    std::unique_ptr<TPosteCanalEssai> Console;
    RefPtr<IServiceEssaiCanal> Distant;
};

} // namespace

TEST_F(DeuxProcessus, CallsGoUnderTheConnectionCipherThenTheSessionKey)
{
    EXPECT_EQ(Distant->Doubler(21), 42);
    EXPECT_EQ(Erreur([&] { Distant->Echouer(QStringLiteral("Base verrouillée")); }),
              "EExceptionSerialisable: Base verrouillée");
    // before the login a call that needs the session key cannot leave
    EXPECT_EQ(Erreur([&] { Distant->Tripler(5); }), "EExceptionRendueSerialisable: Clé de chiffrement non définie.");

    const QByteArray cle = QByteArrayLiteral("clé de session convenue");
    Distant->Authentifier(cle);
    DefinirCleSessionCanal(Console->ImageServeur().Get(), cle);
    EXPECT_EQ(Distant->Tripler(5), 15);
    EXPECT_EQ(Distant->Doubler(4), 8);   // the connection cipher still serves the calls flagged for it
    EXPECT_TRUE(Console->Erreurs.isEmpty()) << Console->Erreurs.join('\n').toStdString();
}

TEST_F(DeuxProcessus, TheLocalInterlocutorCannotIdentifyTheChannelToEncipher)
{
    EXPECT_EQ(Erreur([&] { DefinirCleSessionCanal(Console->Interlocuteur.Get(), QByteArrayLiteral("k")); }),
              "Exception: Le canal de communication à chiffrer n'a pas pu être identifié.");
}

TEST_F(DeuxProcessus, ClosingTheChannelAbortsThePendingCall)
{
    Pendant(200, [this] { Console->Interlocuteur->Activer(false); });
    EXPECT_EQ(Erreur([&] { Distant->Patienter(3000); }), "Exception: Le canal de communication a été fermé.");
    EXPECT_FALSE(Console->ImageServeur());
}

TEST_F(DeuxProcessus, KillingTheServerMidCallEndsTheCallAndTheConsoleGoesOn)
{
    Pendant(200, [this] { Serveur->Tuer(); });
    EXPECT_EQ(Erreur([&] { Distant->Patienter(5000); }), "Exception: Le canal de communication a été fermé.");
    Console->Attente->Action = nullptr;
    EXPECT_FALSE(Console->ImageServeur());

    // a new server on the same name: the console connects again and calls it
    Serveur = std::make_unique<TServeurEssai>(Dossier.path(), Nom);
    ASSERT_TRUE(Serveur->Pret);
    Console->Interlocuteur->Activer(false);
    Console->Interlocuteur->Activer(true);
    Distant = Console->ServiceDistant();
    ASSERT_TRUE(Distant);
    EXPECT_EQ(Distant->Doubler(50), 100);
}

// Another connection key on both sides: they talk. The console with a key the server does not
// have: refused, and the console says why.
TEST(DeuxProcessusCleConnexion, AnotherKeyOnBothSidesTalksAndAMismatchIsRefused)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DefinirCleConnexion(QByteArrayLiteral("une autre cle 16"));
    const QString stockee = CleConnexionStockee();
    {
        TServeurEssai serveur(dossier.path(), QStringLiteral("CleAutre"), stockee);
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, QStringLiteral("CleAutre"), 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = console.ServiceDistant();
        ASSERT_TRUE(distant);
        EXPECT_EQ(distant->Doubler(21), 42);
        console.ImageServeur()->DesabonnerProxies(nullptr);
    }
    {
        TServeurEssai serveur(dossier.path(), QStringLiteral("CleIntegree"));   // the built-in key
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, QStringLiteral("CleIntegree"), 1024);
        console.Interlocuteur->Activer(true);
        EXPECT_TRUE(AttendreQue(console.Attente.Get(), [&] { return !console.Erreurs.isEmpty(); }, 5000));
        EXPECT_FALSE(console.ImageServeur());
        EXPECT_TRUE(console.Erreurs.join('\n').contains(QStringLiteral("les deux programmes n'ont pas la même clé de connexion")))
            << console.Erreurs.join('\n').toStdString();
    }
    DefinirCleConnexion(QByteArray());
    DefinirDossierSocketsLocaux(QString());
}
