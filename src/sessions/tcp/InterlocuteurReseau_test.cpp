// Interlocutors over framed TCP: remote calls of the sample service between two processes, and
// in one process the intermediaries' rules (one per id, closed channels, ciphers).
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

// The test server program; the port it listens on.
struct TServeurTcpEssai
{
    explicit TServeurTcpEssai(const QString& ADossier)
        : Fichier(ADossier + QStringLiteral("/port")), Processus(CheminEssai(SERVEUR_TCP_ESSAI), {Fichier})
    {
        QFile f(Fichier);
        if (Processus.Pret && f.open(QIODevice::ReadOnly)) Port = uint16_t(f.readAll().toUInt());
    }
    QString Fichier;
    TProcessusEssai Processus;
    uint16_t Port = 0;
};

RefPtr<TIntermediaireReseau> IntermediaireVers(TPosteTcpEssai& APoste)
{
    const RefPtr<IInterlocuteur> image = APoste.ImageServeur();
    if (!image) return {};
    for (const TGUID& id : {image->GetIdentifiantOrigine(), image->GetIdentifiant(), image->GetIdentifiantDeclarant()}) {
        TypeInfoRoutageInterlocuteur route;
        if (APoste.Interlocuteur->TryGetRoute(id, route))
            if (auto* i = dynamic_cast<TIntermediaireReseau*>(route.Intermediaire.Get())) return RefPtr<TIntermediaireReseau>(i);
    }
    return {};
}

} // namespace

TEST(InterlocuteursTcpDeuxProcessus, ARemoteCallTravelsInIntermediaryMessages)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    PreparerCanalEssai();
    TServeurTcpEssai serveur(dossier.path());
    ASSERT_TRUE(serveur.Processus.Pret);
    ASSERT_NE(serveur.Port, 0);
    {
        TPosteTcpEssai console(false, serveur.Port, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = console.ServiceDistant();
        ASSERT_TRUE(distant);
        EXPECT_EQ(distant->Doubler(21), 42);
        EXPECT_EQ(MessageDe([&] { distant->Echouer(QStringLiteral("Base verrouillée")); }), "EExceptionSerialisable: Base verrouillée");
        EXPECT_EQ(MessageDe([&] { distant->Tripler(5); }), "EExceptionRendueSerialisable: Clé de chiffrement non définie.");
        const QByteArray cle = QByteArrayLiteral("clé de session convenue");
        distant->Authentifier(cle);
        DefinirCleSessionCanal(console.ImageServeur().Get(), cle);
        EXPECT_EQ(distant->Tripler(5), 15);

        // the server goes away in the middle of a call: the call ends, the console goes on
        const auto debut = std::chrono::steady_clock::now();
        console.Attente->Action = [&, fait = false]() mutable {
            if (fait || std::chrono::steady_clock::now() - debut < std::chrono::milliseconds(200)) return;
            fait = true;
            serveur.Processus.Tuer();
        };
        EXPECT_EQ(MessageDe([&] { distant->Patienter(5000); }), "Exception: Le canal de communication a été fermé.");
        console.Attente->Action = nullptr;
        EXPECT_FALSE(console.ImageServeur());
        EXPECT_FALSE(console.ClientServeur->EstActif());
    }
}

struct InterlocuteursTcp : ::testing::Test
{
    void SetUp() override
    {
        PreparerCanalEssai();
        Serveur = std::make_unique<TPosteTcpEssai>(true, 0, AttributsServeurEssai);
        Serveur->Interlocuteur->Activer(true);
        Console = std::make_unique<TPosteTcpEssai>(false, Serveur->PortEcoute(), 1024);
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
    }
    std::unique_ptr<TPosteTcpEssai> Serveur;
    std::unique_ptr<TPosteTcpEssai> Console;
    RefPtr<IServiceEssaiCanal> Distant;
};

TEST_F(InterlocuteursTcp, OneIntermediaryPerAnnouncedIdentifier)
{
    EXPECT_EQ(Distant->Doubler(2), 4);
    TGestionnaireInvocateursMultiples* g = Console->ClientServeur->GetGestionnaireEvenements();
    const auto abonnes = g->GetInvocateur<IIntermediaireReseau>();
    EXPECT_EQ(abonnes->NombreAbonnes(), 1);
    const int32_t ident = Console->ClientServeur->Client()->IdentConnexionDirecte();
    g->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>()->Invoquer()(ident, QStringLiteral("encore"));
    EXPECT_EQ(abonnes->NombreAbonnes(), 1);
    EXPECT_EQ(Distant->Doubler(3), 6);
}

TEST_F(InterlocuteursTcp, ANotificationBeforeTheSessionKeyReadsAsNoData)
{
    const RefPtr<TIntermediaireReseau> i = IntermediaireVers(*Console);
    ASSERT_TRUE(i);
    const QByteArray chiffre = i->Chiffrer(QByteArrayLiteral("bloc"), DrapeauxMessage::ChiffrementConnexion);
    EXPECT_EQ(i->Dechiffrer(chiffre, DrapeauxMessage::ChiffrementConnexion), QByteArrayLiteral("bloc"));
    EXPECT_TRUE(i->Dechiffrer(chiffre, DrapeauxMessage::NotificationCS).isEmpty());
    EXPECT_EQ(MessageDe([&] { i->Dechiffrer(chiffre, DrapeauxMessage::Requete); }), "Exception: Clé de chiffrement non définie.");
    // such a notification coming in is dropped: the connection stays and calls go on
    bool traite = false;
    i->TraiterOrdreReseau(i->IdentConnexion(), TGUID::Creer(), TGUID::Creer(), 0, DrapeauxMessage::NotificationCS,
                          QByteArrayLiteral("chiffré"), traite);
    EXPECT_TRUE(traite);
    EXPECT_EQ(Distant->Doubler(5), 10);
    // another id is left to the other intermediaries
    traite = false;
    i->TraiterOrdreReseau(i->IdentConnexion() + 1, TGUID(), TGUID(), 0, 0, {}, traite);
    EXPECT_FALSE(traite);
}

TEST_F(InterlocuteursTcp, SendingOnAClosedConnection)
{
    const RefPtr<TIntermediaireReseau> i = IntermediaireVers(*Console);
    ASSERT_TRUE(i);
    Console->Interlocuteur->Activer(false);
    EXPECT_TRUE(i->EstFerme());
    EXPECT_EQ(MessageDe([&] { i->RecevoirMessage(nullptr, TGUID(), TGUID(), 1, DrapeauxMessage::Requete, "x"); }),
              "Exception: Le canal de communication a été fermé.");
    EXPECT_EQ(MessageDe([&] { i->RecevoirMessage(nullptr, TGUID(), TGUID(), 1, DrapeauxMessage::Retrait, "x"); }), "(rien)");

    // the connector refuses requests and drops notifications and callbacks
    const RefPtr<IConnecteurReseau> c = Console->Connecteur;
    EXPECT_EQ(MessageDe([&] { c->EnvoyerMessageIntermediaire(1, TGUID(), TGUID(), 1, DrapeauxMessage::Requete, "x"); }),
              "EAbort: Tentative d'envoi sur connexion close");
    EXPECT_EQ(MessageDe([&] { c->EnvoyerMessageIntermediaire(1, TGUID(), TGUID(), 1, DrapeauxMessage::NotificationCS, "x"); }),
              "(rien)");
    EXPECT_EQ(MessageDe([&] { c->EnvoyerMessageIntermediaire(1, TGUID(), TGUID(), 1, DrapeauxMessage::Callback, "x"); }),
              "(rien)");
}

// Peers and other modules ask for these by their published identifiers: one declaration each,
// under the identifier the protocol fixes.
TEST_F(InterlocuteursTcp, TheConnectorAndTheClientServerObjectAnswerTheirPublishedIdentifiers)
{
    const RefPtr<IConnecteurReseau> c = Console->Connecteur;
    EXPECT_EQ(IConnecteurReseau::IID, TGUID::Parse("{9E40F909-A02D-4200-8C84-57E15CC3C5C3}"));
    EXPECT_EQ(ICommuniquantReseau::IID, TGUID::Parse("{9ED433DF-DEEB-47A2-A762-50FB163D5590}"));
    EXPECT_TRUE(Interroger<IConnecteurReseau>(static_cast<IConnecteurInterlocuteur*>(c.Get())));
    EXPECT_TRUE(Interroger<ICommuniquantReseau>(c->GetCommuniquant().Get()));
}

TEST_F(InterlocuteursTcp, AnEchoIsDeliveredFromTheEventLoopNotInsideTheSend)
{
    const RefPtr<TIntermediaireReseau> i = IntermediaireVers(*Console);
    ASSERT_TRUE(i);
    // the echo goes back to the interlocutor as a response to nobody: nothing happens in the send
    int32_t erreurs = int32_t(Console->Erreurs.size());
    i->RecevoirMessage(nullptr, TGUID::Creer(), Console->Interlocuteur->GetIdentifiant(), 99,
                       DrapeauxMessage::Reponse | DrapeauxMessage::Echo, QByteArray(8, '\0'));
    EXPECT_EQ(int32_t(Console->Erreurs.size()), erreurs);
    QCoreApplication::processEvents();
    EXPECT_EQ(Distant->Doubler(7), 14);
}

TEST(ClientServeurTcp, VersionsOfAServerTable)
{
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypeVersion{1, 2, 3, 4}, TypePlateforme(), TypePaysDistribution::FRANCE, uint8_t(0)));
    const RefPtr<TVwClientServeur> cs(NewObject<TVwClientServeur>(info.Get()));
    cs->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    struct Cas
    {
        const char* nom;
        TypeProduitVelloriaWorks produit;
        TypeVersion version;
        TypeCompatibiliteApplications attendu;
        bool bloquant;
    };
    const Cas cas[] = {
        {"the same version", TypeProduitVelloriaWorks::PVW_MD, {1, 2, 3, 4}, TypeCompatibiliteApplications::CA_MiseAJourInutile, false},
        {"1.2.3.4 and 1.2.3.5", TypeProduitVelloriaWorks::PVW_MD, {1, 2, 3, 5}, TypeCompatibiliteApplications::CA_MiseAJourPossible, false},
        {"1.2.3.4 and 1.2.4.0", TypeProduitVelloriaWorks::PVW_MD, {1, 2, 4, 0}, TypeCompatibiliteApplications::CA_MiseAJourObligatoire, true},
        {"another product", TypeProduitVelloriaWorks::PVW_OKT, {1, 2, 3, 4}, TypeCompatibiliteApplications::CA_ApplicationsIncompatibles, true},
        {"an older server", TypeProduitVelloriaWorks::PVW_MD, {1, 2, 2, 9}, TypeCompatibiliteApplications::CA_VersionsIncompatibles, true},
        {"a short version read as padded", TypeProduitVelloriaWorks::PVW_MD, {1, 2, 3}, TypeCompatibiliteApplications::CA_MiseAJourPossible, false},
    };
    for (const Cas& c : cas) {
        TEnvoiHostServeur h;
        h.SetGenreProduit(c.produit);
        h.SetVersion(c.version);
        bool bloquant = !c.bloquant;
        EXPECT_EQ(cs->VerifierCompatibiliteHostServeur(h, bloquant), c.attendu) << c.nom;
        EXPECT_EQ(bloquant, c.bloquant) << c.nom;
    }
}

TEST(ClientServeurTcp, SetActifOnAnActiveObjectFiresNothing)
{
    struct Compte
    {
        int32_t N = 0;
        void Sur(TypeGenreChangementActivation, bool, bool) { ++N; }
    } compte;
    const RefPtr<TVwClientServeurEssai> cs(NewObject<TVwClientServeurEssai>(true));
    cs->GetGestionnaireEvenements()->GetInvocateur<TEvenementChangementActivation>()->Abonner(Methode<&Compte::Sur>(&compte), false);
    cs->SetActif(true);
    EXPECT_TRUE(cs->EstActif());
    EXPECT_EQ(compte.N, 2);
    cs->SetActif(true);
    EXPECT_EQ(compte.N, 2);
    cs->SetActif(false);
    EXPECT_FALSE(cs->EstActif());
    EXPECT_EQ(compte.N, 4);
}
