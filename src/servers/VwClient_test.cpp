#include "core/system/InfoSysteme.h"
#include "servers/GestionDeconnexionApplicatif.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

using C = TypeCompatibiliteApplications;
using Cause = TypeCauseIncompatibiliteApplication;

TEnvoiHostServeur Host(TypeProduitVelloriaWorks AProduit, const TypeVersion& AVersion)
{
    TEnvoiHostServeur h;
    h.SetGenreProduit(AProduit);
    h.SetVersion(AVersion);
    return h;
}

RefPtr<TVwClient> Client()
{
    return RefPtr<TVwClient>(NewObject<TVwClient>(
        InformationEssai({7, 1, 2, 5}, TypeGenreApplicationVelloria::GAV_AdminControleur).Get()));
}

} // namespace

TEST(VwClient, TheFirstPortIsTheDefault)
{
    const RefPtr<TVwClient> c = Client();
    c->SetPortDistant(TVwClient::PortControleur);
    c->SetPortDistant(21300);
    EXPECT_EQ(c->GetPortDistant(), 21300);
    c->ReinitialiserParametres();
    EXPECT_EQ(c->GetPortDistant(), 21200);
    EXPECT_EQ(c->PortParDefaut(), 21200);
}

TEST(VwClient, ServerIdentificationsTable)
{
    const RefPtr<TVwClient> c = Client();
    using P = TypeProduitVelloriaWorks;
    struct Cas { const char* nom; P produit; TypeVersion version; C attendu; Cause cause; };
    const Cas cas[] = {
        {"identique", P::PVW_MD, {7, 1, 2, 5}, C::CA_MiseAJourInutile, Cause::CIA_AucuneIncompatibilite},
        {"quatrieme numero", P::PVW_MD, {7, 1, 2, 6}, C::CA_MiseAJourPossible, Cause::CIA_AucuneIncompatibilite},
        {"troisieme numero", P::PVW_MD, {7, 1, 3, 5}, C::CA_MiseAJourObligatoire, Cause::CIA_VersionsIncompatibles},
        {"plus ancien", P::PVW_MD, {7, 0, 9, 0}, C::CA_VersionsIncompatibles, Cause::CIA_VersionsIncompatibles},
        {"plus ancien au troisieme numero", P::PVW_MD, {7, 1, 1, 9}, C::CA_VersionsIncompatibles, Cause::CIA_VersionsIncompatibles},
        {"plus ancien au quatrieme numero", P::PVW_MD, {7, 1, 2, 4}, C::CA_VersionsCompatibles, Cause::CIA_AucuneIncompatibilite},
        {"autre produit", P::PVW_OKT, {7, 1, 2, 5}, C::CA_ApplicationsIncompatibles, Cause::CIA_ProduitsIncompatibles},
    };
    for (const Cas& k : cas) {
        Cause cause = Cause::CIA_AucuneIncompatibilite;
        EXPECT_EQ(c->TesterCompatibilite(Host(k.produit, k.version), cause), k.attendu) << k.nom;
        EXPECT_EQ(cause, k.cause) << k.nom;
    }
}

namespace {

// Our client against the test server's framed TCP side on 127.0.0.1, in this process.
struct ClientTcp : ::testing::Test
{
    ClientTcp() : Serveur(NewObject<TVwClientServeurEssai>(true)), Console(Client())
    {
        Serveur->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
        Serveur->SetPortLocal(0);
        Serveur->SetActif(true);
        Console->SetAdresseDistant(QStringLiteral("127.0.0.1"));
        Console->SetPortDistant(Serveur->Serveur()->PortEcoute());
        // the test server announces no version: its identification is taken as it is
        Console->VerificationCompatibilite = [](const TEnvoiHostServeur&, bool&) { return C::CA_MiseAJourInutile; };
        Console->SurOrdreReseau = [this](int32_t, int32_t, QByteArray& AParametre) { Ordres << AParametre; };
    }
    ~ClientTcp() override
    {
        Console->SetActif(false);
        Serveur->SetActif(false);
        QCoreApplication::processEvents();
    }
    bool Connecter()
    {
        Console->SetActif(true);
        // the first identification of a process looks up the machine's full DNS name, which a machine
        // without a resolver for its own name (a fresh root) answers only after the resolver's time-out
        return QTest::qWaitFor([this] { return Console->IdentificationAcceptee(); }, 30000);
    }
    RefPtr<TVwClientServeurEssai> Serveur;
    RefPtr<TVwClient> Console;
    QList<QByteArray> Ordres;
};

struct TEvenements
{
    QStringList Journal;
    void Deconnexion(TypeModeDeconnexionApplicatif AMode, int64_t ADelai)
    {
        Journal << QStringLiteral("applicatif %1 %2").arg(int(AMode)).arg(ADelai);
    }
    void BasNiveau(const QString& ACanal, TypeModeDeconnexionApplicatif AMode, int64_t ADelai)
    {
        Journal << QStringLiteral("bas niveau %1 %2 %3").arg(!ACanal.isEmpty()).arg(int(AMode)).arg(ADelai);
    }
};

} // namespace

TEST_F(ClientTcp, DisconnectionsOfTheApplication)
{
    ASSERT_TRUE(Connecter());
    TEvenements e;
    TGestionnaireInvocateursMultiples* g = Console->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementDeconnexionApplicatif>()->Abonner(Methode<&TEvenements::Deconnexion>(&e), false);
    g->GetInvocateur<TEvenementDeconnexionApplicatifBasNiveau>()->Abonner(Methode<&TEvenements::BasNiveau>(&e), false);
    QList<int32_t> proprietaire;
    const RefPtr<TGestionDeconnexionApplicatif> gestion(NewObject<TGestionDeconnexionApplicatif>(
        Console.Get(), [&](int32_t AIdent, TypeModeDeconnexionApplicatif, int64_t) { proprietaire << AIdent; }));
    const int32_t ident = Console->Client()->IdentConnexionDirecte();
    ASSERT_NE(ident, 0);

    // another connection of the server: nothing
    gestion->SurDeconnecteClient(ident + 1, 0, TypeModeDeconnexionApplicatif::MDA_Aucun, 5000);
    EXPECT_TRUE(e.Journal.isEmpty());
    EXPECT_TRUE(proprietaire.isEmpty());
    EXPECT_TRUE(Console->EstConnecte());

    // imminent: both events with a zero delay, the connection stays
    const auto mode = TypeModeDeconnexionApplicatif(1);
    gestion->SurDeconnexionImminente(mode);
    EXPECT_EQ(e.Journal, (QStringList{QStringLiteral("applicatif 1 0"), QStringLiteral("bas niveau 0 1 0")}));
    EXPECT_EQ(proprietaire, QList<int32_t>{0});
    EXPECT_TRUE(Console->EstConnecte());

    // ours: closed, then told with its delay
    e.Journal.clear();
    gestion->SurDeconnecteClient(ident, 0, mode, 5000);
    EXPECT_FALSE(Console->EstActif());
    EXPECT_EQ(e.Journal, (QStringList{QStringLiteral("applicatif 1 5000"), QStringLiteral("bas niveau 1 1 5000")}));
    EXPECT_EQ(proprietaire, (QList<int32_t>{0, ident}));
    EXPECT_TRUE(Console->VersionServeur().EstVide());
}

TEST_F(ClientTcp, AnOlderServerIsLeftWithNoUpdateOffered)
{
    Console->VerificationCompatibilite = {};
    QList<int> causes;
    int32_t misesAJour = 0;
    struct TAbonne
    {
        QList<int>* Causes;
        int32_t* MisesAJour;
        void Incompatible(const TEnvoiHostServeur&, TypeCauseIncompatibiliteApplication ACause) { Causes->append(int(ACause)); }
        void MettreAJour(const TEnvoiHostServeur&, TypeCompatibiliteApplications, bool&) { ++*MisesAJour; }
    } abonne{&causes, &misesAJour};
    TGestionnaireInvocateursMultiples* g = Console->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementVersionServeurIncompatible>()->Abonner(Methode<&TAbonne::Incompatible>(&abonne), false);
    g->GetInvocateur<TEvenementMettreAJour>()->Abonner(Methode<&TAbonne::MettreAJour>(&abonne), false);
    Console->SetActif(true);
    // the test server announces no version: older than any console, refused, and no update
    // could bring the console back to it
    EXPECT_TRUE(QTest::qWaitFor([&] { return !causes.isEmpty(); }, 30000));
    EXPECT_EQ(causes, QList<int>{int(Cause::CIA_VersionsIncompatibles)});
    EXPECT_EQ(misesAJour, 0);
    EXPECT_FALSE(Console->EstActif());
    EXPECT_FALSE(Console->IdentificationAcceptee());
}

TEST(VwClient, TheIdentificationTellsTheUserAndTheContext)
{
    using G = TypeGenreApplicationVelloria;
    for (const QString& contexte : {QString(), QStringLiteral("{\"page\":\"utilisateurs\"}")}) {
        const RefPtr<TVwClient> c(NewObject<TVwClient>(InformationEssai({7, 1, 2, 5}, G::GAV_AdminControleur).Get(),
                                                       [contexte] { return contexte; }));
        TEnvoiHostClient h;
        c->GetCommunication()->OnRemplirInfosHostClient(c->GetCommunication(), 0, h);
        EXPECT_EQ(h.NomUtilisateur(), GetNomUtilisateurCourant(2));
        EXPECT_FALSE(h.NomUtilisateur().isEmpty());
        EXPECT_EQ(h.Contexte(), contexte.isEmpty() ? QStringLiteral("{}") : contexte);
        // both reach the server in the record
        QByteArray o;
        h.Serialiser(TypeVersionHostClient::VHC_HostClient, o);
        TEnvoiHostClient lu;
        ASSERT_TRUE(lu.Deserialiser(o));
        EXPECT_EQ(lu.NomUtilisateur(), h.NomUtilisateur());
        EXPECT_EQ(lu.Contexte(), h.Contexte());
    }
}
