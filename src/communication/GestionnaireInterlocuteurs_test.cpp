// The published interlocutors and the lookups through them; the registry that tells subscribers
// by application function; the one-shot declarer of notification proxies.
#include "communication/AbonneurInterlocuteur.h"
#include "communication/CanalFactice_testsupport.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/DictionnaireExtensions.h"
#include <gtest/gtest.h>

namespace {

RefPtr<TInterlocuteur> Nouvel(int32_t AAttributs)
{
    return RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(AAttributs));
}

// Lookups return interface pointers, so the expected objects are converted to the same type before
// the addresses are compared.
IInterlocuteur* I(const RefPtr<TInterlocuteur>& A)
{
    return static_cast<IInterlocuteur*>(A.Get());
}

// A manager registered in the extensions dictionary for the test's duration.
struct GestionnairePublie : ::testing::Test
{
    void SetUp() override
    {
        Gestionnaire = RefPtr<TGestionnaireInterlocuteurs>(NewObject<TGestionnaireInterlocuteurs>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionnaireInterlocuteurs::IID}, Gestionnaire.Get());
    }
    void TearDown() override
    {
        // Unregistered before it is emptied, so that a lookup made while the interlocutors
        // disconnect no longer finds this manager.
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
        Gestionnaire->Vider();
    }
    RefPtr<TGestionnaireInterlocuteurs> Gestionnaire;
};

// Writes one journal entry for each connection or disconnection it is told of, as name, sign and
// attributes, for example "s8 + 24". The journal is borrowed and must outlive the subscriber.
class TAbonneNotifCSEssai : public TAbonneNotifCS
{
    VW_CLASS(TAbonneNotifCSEssai, TAbonneNotifCS)
public:
    TAbonneNotifCSEssai(QStringList* AJournal, QString ANom) : FJournal(AJournal), FNom(std::move(ANom)) {}

protected:
    void TraiterConnexionInterlocuteur(bool AConnecte, IInterlocuteur* AInterlocuteur) override
    {
        FJournal->append(QStringLiteral("%1 %2 %3").arg(FNom, AConnecte ? "+" : "-").arg(AInterlocuteur->GetAttributs()));
    }

private:
    QStringList* FJournal;
    QString FNom;
};

} // namespace

TEST(GestionnaireInterlocuteurs, PublicationRefusesSharedFunctionsAndFindsInOrder)
{
    const RefPtr<TGestionnaireInterlocuteurs> g(NewObject<TGestionnaireInterlocuteurs>());
    const RefPtr<TInterlocuteur> un = Nouvel(1), deux = Nouvel(2), trois = Nouvel(3), zero = Nouvel(0);
    g->Publier(un.Get());
    g->Publier(deux.Get());
    g->Publier(zero.Get());
    g->Publier(zero.Get());   // no function: always accepted, never found
    // 3 overlaps the published 1 as well as 2, while publishing the same object again fails on its
    // own bits.
    EXPECT_EQ(Erreur([&] { g->Publier(trois.Get()); }),
              "Exception: Deux interlocuteurs ne peuvent pas être publiés pour les mêmes fonctions.");
    EXPECT_EQ(Erreur([&] { g->Publier(un.Get()); }),
              "Exception: Deux interlocuteurs ne peuvent pas être publiés pour les mêmes fonctions.");
    EXPECT_EQ(g->GetInterlocuteur(2).Get(), I(deux));
    EXPECT_EQ(g->GetInterlocuteur(3).Get(), I(un));   // publication order
    EXPECT_EQ(g->GetInterlocuteur(0).Get(), nullptr);
    EXPECT_EQ(g->GetInterlocuteur(4).Get(), nullptr);
    // emptying disconnects the published ones
    ASSERT_TRUE(un->EstConnecte());
    g->Vider();
    EXPECT_FALSE(un->EstConnecte());
    EXPECT_FALSE(deux->EstConnecte());
    EXPECT_EQ(g->GetInterlocuteur(1).Get(), nullptr);
    // Its publication was refused, so emptying the manager did not reach it and it has to be
    // disconnected by hand.
    trois->SetConnecte(false);
}

// Runs without the fixture, so the extensions dictionary holds no manager: the searching lookups
// then give nil, and only the last one raises.
TEST(GestionnaireInterlocuteurs, WithoutARegisteredManagerNothingIsFound)
{
    RefPtr<IGestionnaireInterlocuteurs> g;
    EXPECT_FALSE(TryGetGestionnaireInterlocuteurs(g));
    EXPECT_EQ(GetInterlocuteurPublie(1).Get(), nullptr);
    EXPECT_EQ(TrouverInterlocuteurPourFonction(8, 4).Get(), nullptr);
    EXPECT_EQ(Erreur([] { GetInterlocuteurPourFonction(8, 4); }), "Exception: Interlocuteur non trouvé.");
}

TEST_F(GestionnairePublie, AFunctionIsReachedDirectlyOrThroughItsRelay)
{
    const RefPtr<TInterlocuteur> console = Nouvel(4), serveur = Nouvel(8), mise = Nouvel(2);
    Gestionnaire->Publier(console.Get());
    Gestionnaire->Publier(mise.Get());
    // The relay 4 is published, but nothing serving 8 is connected to it yet.
    EXPECT_EQ(TrouverInterlocuteurPourFonction(8, 4).Get(), nullptr);
    ConnecterInterlocuteurs(console.Get(), serveur.Get());
    const RefPtr<TFournisseurInterlocuteurPublic> f(NewObject<TFournisseurInterlocuteurPublic>(4));
    struct Cas { int32_t masque, relais; IInterlocuteur* attendu; };
    // In order: 8 is found through the relay; 2 is published and needs none; 4 is published, so
    // the relay mask 0 is not used; 8 fails because nobody is published for relay 1; 16 fails
    // because the relay's peer offers only 8.
    for (const Cas& c : {Cas{8, 4, I(serveur)}, Cas{2, 4, I(mise)}, Cas{4, 0, I(console)}, Cas{8, 1, nullptr},
                         Cas{16, 4, nullptr}})
        EXPECT_EQ(TrouverInterlocuteurPourFonction(c.masque, c.relais).Get(), c.attendu) << c.masque << "/" << c.relais;
    EXPECT_EQ(f->GetInterlocuteur(8).Get(), I(serveur));
    EXPECT_EQ(f->TrouverInterlocuteur(16).Get(), nullptr);
    EXPECT_EQ(Erreur([&] { f->GetInterlocuteur(16); }), "Exception: Interlocuteur non trouvé.");
    DeconnecterInterlocuteurs(console.Get(), serveur.Get());
    EXPECT_EQ(f->TrouverInterlocuteur(8).Get(), nullptr);
    // The server was connected to the console but not published, so the fixture's teardown does
    // not disconnect it.
    serveur->SetConnecte(false);
}

TEST_F(GestionnairePublie, SubscribersByFunctionHearConnectionsOfTheirFunction)
{
    const RefPtr<TInterlocuteur> console = Nouvel(4), serveur = Nouvel(8 | 16);
    Gestionnaire->Publier(console.Get());
    QStringList journal;
    auto nouvelAbonne = [&](const char* ANom) {
        return RefPtr<TAbonneNotifCSEssai>(NewObject<TAbonneNotifCSEssai>(&journal, QString::fromLatin1(ANom)));
    };
    const auto s8 = nouvelAbonne("s8"), tous = nouvelAbonne("tous"), s32 = nouvelAbonne("s32"), tard = nouvelAbonne("tard"),
               jamais = nouvelAbonne("jamais"), retire = nouvelAbonne("retiré");
    const RefPtr<TAbonneurInterlocuteur> abonneur(NewObject<TAbonneurInterlocuteur>(console.Get()));
    // Each call gives the function mask, then the relay mask through which that function is looked
    // up, then the subscriber.
    abonneur->AbonnerPourFonction(8, 4, s8.Get());
    abonneur->AbonnerPourFonction(0, 4, tous.Get());      // mask 0 matches every interlocutor
    abonneur->AbonnerPourFonction(8 | 32, 4, s32.Get());  // every bit must be offered
    abonneur->AbonnerPourFonction(8, 4, retire.Get());
    abonneur->DesabonnerPourFonction(8, retire.Get());
    EXPECT_TRUE(journal.isEmpty());   // nothing serves function 8 yet, and no lookup finds mask 0

    ConnecterInterlocuteurs(console.Get(), serveur.Get());
    // The server's attributes are 8 | 16 = 24. s8 matches because 24 & 8 is 8; s32 asks for 40, of
    // which 24 offers only 8, so it stays silent, and the removed subscriber hears nothing.
    EXPECT_EQ(journal, QStringList({"s8 + 24", "tous + 24"}));
    journal.clear();
    // a late subscriber alone is told at once
    abonneur->AbonnerPourFonction(8, 4, tard.Get());
    // The server was already connected, so the news comes from the subscription itself, and s8 and
    // tous are not told again.
    EXPECT_EQ(journal, QStringList({"tard + 24"}));
    journal.clear();

    DeconnecterInterlocuteurs(console.Get(), serveur.Get());
    // tard precedes tous although it subscribed later: subscribers with the same mask are told
    // together.
    EXPECT_EQ(journal, QStringList({"s8 - 24", "tard - 24", "tous - 24"}));
    journal.clear();

    // detaching tells everyone, naming the one each was last told connected, if any
    ConnecterInterlocuteurs(console.Get(), serveur.Get());
    // Drops the entries of the reconnection, so that only what detaching writes is compared.
    journal.clear();
    // Nothing offers 64, so this subscriber was not told of a connection and gets no disconnection
    // entry either.
    abonneur->AbonnerPourFonction(64, 4, jamais.Get());
    abonneur->Detacher();
    EXPECT_EQ(journal, QStringList({"s8 - 24", "tard - 24", "tous - 24"}));
    journal.clear();
    DeconnecterInterlocuteurs(console.Get(), serveur.Get());
    EXPECT_TRUE(journal.isEmpty());   // no longer watching
    serveur->SetConnecte(false);
}

namespace {

// A declarer with a single proxy that reports its own destruction through a flag, which the caller
// owns and must keep alive until then.
class TDeclProxyNotificationEssai : public TDeclProxyNotification
{
    VW_CLASS(TDeclProxyNotificationEssai, TDeclProxyNotification)
public:
    TDeclProxyNotificationEssai(TGestionnaireInvocateursMultiplesCS* AGestion, IInvocateurService* AInvocateur, bool* ALibere)
        : inherited(AGestion, AInvocateur), FLibere(ALibere)
    {
    }
    ~TDeclProxyNotificationEssai() override { *FLibere = true; }

protected:
    // The temporary reference to the new proxy ends with this statement, so whatever keeps the
    // proxy must take its own reference during the call.
    void DefinirProxies() override { DeclarerProxy(TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>().Get()); }

private:
    bool* FLibere;
};

} // namespace

// Follows one notification from the local invoker, through the declared proxy, to the invoker of
// the other side and its journal.
TEST(DeclProxyNotification, DeclaredProxiesCarryLocalNotificationsToTheOtherSide)
{
    TDestinationNotificationsEssai autreCote;
    TGestionnaireInvocateursMultiplesCS local;
    bool libere = false;
    TDeclProxyNotification::Declarer<TDeclProxyNotificationEssai>(&local, autreCote.Invocateur().Get(), &libere);
    // The declarer is already destroyed when Declarer returns, yet its proxy remains registered in
    // the local multicaster, as the next check shows.
    EXPECT_TRUE(libere);
    EXPECT_EQ(local.TableauProxies(0xFFFFFFFF).size(), 1);
    local.GetInvocateur<INotifEssaiRoutes>()->Invoquer()->Evenement(5, QStringLiteral("annonce"));
    EXPECT_EQ(autreCote.Recues, QStringList({"5 annonce"}));
    local.ViderListeProxies();
}
