/*
 * Exercises the compatibility check between a console and a server, and the update offer that
 * follows from it. A fixture gives each test one deferred queue and one recording update client,
 * and makes servers that use both. VerifierCompatibilite returns the verdict, sets the error text
 * and the reconnection flag, and can queue an offer. That offer reaches the client only when the
 * test runs the queue, so assertions on Installations come after calls to Traiter. A last test,
 * outside the fixture, tells local attach point makers from remote ones.
 */
#include "application/update/ClientSvcMajEssai_testsupport.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/ServeursEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Stands in for the update client: it records each installation asked for as text, so that a test
// can compare version, kind, number and order of the offers in one list.
class TClientMajEssai : public TClientSvcMajSecondaireEssai
{
    VW_CLASS(TClientMajEssai, TClientSvcMajSecondaireEssai)
public:
    bool InstallerVersion(const TypeVersion& A, bool AOptionnelle, bool) override
    {
        Installations << A.EnChaine() + (AOptionnelle ? QStringLiteral(" optionnelle") : QStringLiteral(" obligatoire"));
        return false;
    }
    // Connecte is what a test switches to play an update service that has not yet been joined.
    bool EstConnecte() override { return Connecte; }
    QStringList Installations;
    bool Connecte = true;
};

struct Compatibilite : ::testing::Test
{
    Compatibilite() : Queue(NewObject<TGestionTraitementDiffere>()), Maj(NewObject<TClientMajEssai>()) {}
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Creer()
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        return std::unique_ptr<TServeurEssai, FreeObjectDeleter>(NewObject<TServeurEssai>(
            nullptr, 0, QString(), nullptr, Queue.Get(), console.Get(), Maj.Get(), false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    }
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TClientMajEssai> Maj;
};

} // namespace

TEST_F(Compatibilite, RemoteServerVersionsTable)
{
    using G = TypeGenreApplicationVelloria;
    using P = TypeProduitVelloriaWorks;
    // The last three columns are expectations: the verdict, whether the reconnection service stays
    // active afterwards, and a fragment that the error text must contain.
    struct Cas { const char* nom; TypeVersion version; P produit; TypePaysDistribution pays; bool accepte; bool relance; const char* erreur; };
    const Cas cas[] = {
        {"identique", {7, 1, 2, 5}, P::PVW_MD, TypePaysDistribution::FRANCE, true, true, ""},
        {"quatrieme numero", {7, 1, 2, 9}, P::PVW_MD, TypePaysDistribution::FRANCE, true, true, ""},
        {"plus ancien", {7, 1, 1, 0}, P::PVW_MD, TypePaysDistribution::FRANCE, false, true, "ne peut pas administrer"},
        {"plus recent", {7, 1, 3, 0}, P::PVW_MD, TypePaysDistribution::FRANCE, false, false, "Les deux applications sont incompatibles."},
        {"autre mineure", {7, 2, 2, 5}, P::PVW_MD, TypePaysDistribution::FRANCE, false, true, "incompatibles"},
        {"autre produit", {7, 1, 2, 5}, P::PVW_OKT, TypePaysDistribution::FRANCE, false, true, "incompatibles"},
        {"autre pays", {7, 1, 2, 5}, P::PVW_MD, TypePaysDistribution::ITALIE, false, true,
         "Les deux applications ne sont pas du même pays de distribution (FRANCE - ITALIE)."},
    };
    for (const Cas& c : cas) {
        // A new server for each case, so that an error text or a stopped reconnection cannot carry
        // over from the case before.
        auto s = Creer();
        const RefPtr<IInformationApplication> pair = InformationEssai(c.version, G::GAV_ServeurDonnees, c.produit, c.pays);
        // at every attempt
        for (int essai = 0; essai < 2; ++essai) {
            EXPECT_EQ(s->VerifierCompatibilite(pair.Get()), c.accepte) << c.nom;
            EXPECT_EQ(s->ServiceReconnexion->GetActif(), c.relance) << c.nom;
            EXPECT_TRUE(s->DerniereErreur.contains(QString::fromUtf8(c.erreur))) << c.nom << ": " << s->DerniereErreur.toStdString();
            // An accepted server must leave no error text at all, on the second attempt as on the
            // first.
            if (c.accepte) {
                EXPECT_TRUE(s->DerniereErreur.isEmpty()) << c.nom;
            }
        }
        // the offer is made for a server let in or newer (the same version first: the client knows none)
        EXPECT_EQ(Maj->Meilleure.EstVide(), !c.accepte && c.relance) << c.nom;
        Maj->Meilleure = TypeVersion();
    }
    auto s = Creer();
    // A missing description of the peer is a refusal with its own short text, not a crash.
    EXPECT_FALSE(s->VerifierCompatibilite(nullptr));
    EXPECT_EQ(s->DerniereErreur, QStringLiteral("Serveur incompatible"));
}

// The console with its version, then the server it cannot administer, whichever step refuses.
TEST_F(Compatibilite, TheMessageNamesTheConsoleThenTheServer)
{
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
    for (const TypeVersion& v : {TypeVersion{7, 1, 1, 0}, TypeVersion{7, 1, 3, 0}, TypeVersion{7, 2, 0, 0}}) {
        auto s = Creer();
        const RefPtr<IInformationApplication> pair = InformationEssai(v, TypeGenreApplicationVelloria::GAV_ServeurDonnees);
        // If both names were equal, the comparison below would pass even with console and server
        // swapped, so the test stops here.
        ASSERT_NE(console->GetNomAvecVersion(4, 2), pair->GetNomAvecVersion(4, 2));
        EXPECT_FALSE(s->VerifierCompatibilite(pair.Get()));
        EXPECT_EQ(s->DerniereErreur, console->GetNomAvecVersion(4, 2) + QStringLiteral(" ne peut pas administrer à distance ") +
                                         pair->GetNomAvecVersion(4, 2) +
                                         QStringLiteral(".\r\nLes deux applications sont incompatibles."))
            << v.EnChaine().toStdString();
    }
}

// The offer is made when the server's version is read, before any login: a newer server is never
// let in, so no login could follow.
TEST_F(Compatibilite, TheUpdateOfferIsMadeWhenTheVersionIsRead)
{
    // a newer server: compulsory, queued with the refusal, once only
    auto s = Creer();
    const RefPtr<IInformationApplication> recent = InformationEssai({7, 1, 3, 0}, TypeGenreApplicationVelloria::GAV_ServeurDonnees);
    EXPECT_FALSE(s->VerifierCompatibilite(recent.Get()));
    EXPECT_EQ(Maj->Meilleure.EnChaine(), QStringLiteral("7.1.3.0"));
    // Runs the queue until Traiter returns true; the offer has only been queued so far, and
    // Installations is filled during these passes.
    while (!Queue->Traiter(true)) {}
    EXPECT_EQ(Maj->Installations, QStringList{QStringLiteral("7.1.3.0 obligatoire")});
    EXPECT_FALSE(s->VerifierCompatibilite(recent.Get()));
    Queue->Traiter(true);
    EXPECT_EQ(Maj->Installations.size(), 1);

    // a compatible server with a later fourth number: optional, at once
    const RefPtr<IInformationApplication> correctif = InformationEssai({7, 1, 3, 9}, TypeGenreApplicationVelloria::GAV_ServeurDonnees);
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 3, 0});
    auto u = std::unique_ptr<TServeurEssai, FreeObjectDeleter>(NewObject<TServeurEssai>(
        nullptr, 0, QString(), nullptr, Queue.Get(), console.Get(), Maj.Get(), false, QString(), QString(),
        TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    EXPECT_TRUE(u->VerifierCompatibilite(correctif.Get()));
    EXPECT_EQ(Maj->Meilleure.EnChaine(), QStringLiteral("7.1.3.9"));
    while (!Queue->Traiter(true)) {}
    EXPECT_EQ(Maj->Installations.last(), QStringLiteral("7.1.3.9 optionnelle"));
    // not when the client knows a better version already
    Maj->Meilleure = TypeVersion{7, 1, 4, 0};
    EXPECT_TRUE(u->VerifierCompatibilite(correctif.Get()));
    Queue->Traiter(true);
    EXPECT_EQ(Maj->Installations.size(), 2);
    EXPECT_EQ(Maj->Meilleure.EnChaine(), QStringLiteral("7.1.4.0"));
}

// A server answers before the console has joined the update service: the offer waits for it, then
// runs; a service that never comes lets it run at the deadline (the client then says why).
TEST_F(Compatibilite, TheOfferWaitsForTheUpdateServiceAWhile)
{
    THorlogeEssai horloge;
    // Both endings start from the same state, so the shared client is reset on each turn: not
    // connected, no version known, no installation recorded.
    for (const bool rejoint : {true, false}) {
        Maj->Connecte = false;
        Maj->Meilleure = TypeVersion();
        Maj->Installations.clear();
        auto s = Creer();
        const RefPtr<IInformationApplication> recent = InformationEssai({7, 1, 3, 0}, TypeGenreApplicationVelloria::GAV_ServeurDonnees);
        EXPECT_FALSE(s->VerifierCompatibilite(recent.Get()));
        // Stops one millisecond short of the deadline, the last moment at which the offer must
        // still wait.
        horloge.Maintenant += TTraitementDiffereMiseAJour::DelaiAttenteClientMs - 1;
        // Several passes show that waiting does not use the offer up: nothing is installed and the
        // treatment is still in the queue.
        for (int i = 0; i < 3; ++i) Queue->Traiter(true);
        EXPECT_TRUE(Maj->Installations.isEmpty()) << rejoint;
        EXPECT_TRUE(Queue->ContientTraitements()) << rejoint;
        // Either the service arrives with the clock unchanged, or the clock takes its last
        // millisecond with Connecte still false. Each change alone must release the offer.
        if (rejoint)
            Maj->Connecte = true;
        else
            horloge.Maintenant += 1;
        while (!Queue->Traiter(true)) {}
        // Both endings give the same single compulsory request, and the queue is then empty.
        EXPECT_EQ(Maj->Installations, QStringList{QStringLiteral("7.1.3.0 obligatoire")}) << rejoint;
        EXPECT_FALSE(Queue->ContientTraitements()) << rejoint;
    }
}

// The kind of maker decides what counts as local: the named pipe does, the socket does not,
// whatever address it holds. Each must also be able to make its attach point.
TEST(InstanciateursPointDAttache, LocalOrRemote)
{
    const RefPtr<IInstanciateurPointDAttache> tube(NewObject<TInstanciateurPointDAttacheTubeNomme>(QStringLiteral("srv"), 0u));
    const RefPtr<IInstanciateurPointDAttache> socket(NewObject<TInstanciateurPointDAttacheSocket>(TypeAdresseWinsock()));
    EXPECT_TRUE(tube->EstLocal());
    EXPECT_FALSE(socket->EstLocal());
    EXPECT_TRUE(tube->CreerPointDAttache());
    EXPECT_TRUE(socket->CreerPointDAttache());
}
