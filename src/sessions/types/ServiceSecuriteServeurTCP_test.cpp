// The server's TCP security service through the call encoding: the stations' list fills the
// console's table as the security panel does, and the nested parameters (forbidden pairs, nine
// sets of address ranges) come back whole.
#include "serialisation/invocation/LoopbackInvoker.h"
#include "sessions/types/IPPosteConnecte.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using P = TypeParametreSecuriteClientServeur;

// One object implements both interfaces. The setters the test relies on store their argument in a
// public field; the getters answer from those fields or with fixed values, so the test can check a
// value either by reading it back through the service or directly on the object.
class TServeurSecuriteEssai : public TAvecInterfaces<TServiceInvocable, IServiceSecuriteServeurTCP, IServiceInfosServeur>
{
    VW_CLASS(TServeurSecuriteEssai, TServiceInvocable)
public:
    using inherited::inherited;

    bool GetModePasDeBlackListage() override { return false; }
    bool GetModeBlackListageMachine() override { return true; }
    TArrayIPPosteConnecte GetListePostesConnectes() override
    {
        // The first two rows share a four-byte address and differ by station name, which gives the
        // table a duplicate on its first key part. The third has a sixteen-byte address, an empty
        // name and a last value too large for 32 bits; the first row's last value is negative.
        return {{QByteArray("\xC0\x00\x02\x07", 4), QStringLiteral("poste-1"), true, 2, 40, -5},
                {QByteArray("\xC0\x00\x02\x07", 4), QStringLiteral("poste-2"), false, 0, 1, 7},
                {QByteArray(16, '\x01'), QString(), false, 1, 0, 1LL << 40}};
    }
    TArrayDatesSaturation GetDatesSaturation() override { return {46000.5, 46001.25}; }
    int32_t GetNiveauSecurite() override { return Niveau; }
    void GetParametres(TSortie<int32_t> ANiveau, TSortie<bool> AFiltrage, TSortie<bool> AGerer,
                       TSortie<TypeParametreInterdictionApplication> AInterdiction,
                       TSortie<TypePlagesIpBlacklistage> APlages) override
    {
        ANiveau = Niveau;
        AFiltrage = true;
        AGerer = false;
        AInterdiction = Interdiction;
        APlages = Plages;
    }
    void SetModePasDeBlackListage(bool) override {}
    void SetModeBlackListageMachine(bool) override {}
    void SetNiveauSecurite(int32_t A) override { Niveau = A; }
    void SetOptionsSecurite(bool, bool) override {}
    void SetInterdictionApplication(const TypeParametreInterdictionApplication& A) override { Interdiction = A; }
    void SetPlagesIpBlacklistage(const TypePlagesIpBlacklistage& A) override { Plages = A; }
    void EffacerBlackList() override { ++Effacements; }

    void GetInfosClientsConnectes(TypeFiltresAffSession AFiltres, TSortie<bool> AExclusif,
                                  TSortie<TAffUtilisateurConnecteDynArray> ATableau) override
    {
        // The answer depends on the filter set received, so a true result shows that the set
        // arrived with this member in it.
        AExclusif = AFiltres.Contient(TypeFiltreAffSession::FAS_ClientHttp);
        TypeAffUtilisateurConnecte u;
        u.Poste = QStringLiteral("poste-1");
        u.StrAffiche = {QStringLiteral("a"), QStringLiteral("b")};
        u.Version = {2026, 1, 0, 4};
        u.GenreClient = TypeGenreApplicationVelloria::GAV_Client;
        ATableau = TAffUtilisateurConnecteDynArray{u};
    }
    void DeconnecterClientConnecte(const TypeIdSession&, TypeModeDeconnexionApplicatif) override {}
    void DemanderInfosClients(const TypeSessionsClients& A) override { Suspects = A; }
    void NombreClientsConnectes(TSortie<int32_t> ANbClients, TSortie<int32_t> ANbRelais) override
    {
        // The two counts differ, so swapped out parameters would be noticed.
        ANbClients = 12;
        ANbRelais = 1;
    }
    void GetModeExclusifServeur(TSortie<bool> A) override { A = false; }
    void SetNotifInfosClients(RefPtr<INotifInfosClients>) override {}

    int32_t Niveau = 3;
    TypeParametreInterdictionApplication Interdiction;
    TypePlagesIpBlacklistage Plages{};
    int32_t Effacements = 0;
    TypeSessionsClients Suspects;

protected:
    void DeclarerProxies() override
    {
        // Both interfaces are declared, since the test reaches each of them through the same
        // invoker.
        AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceSecuriteServeurTCP>().Get());
        AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceInfosServeur>().Get());
    }
};

template <typename I>
RefPtr<I> Distant(RefPtr<LoopbackInvoker>& AInvocateur)
{
    RefPtr<TProxyGeneriqueServiceInvocable> proxy = TProxyGeneriqueServiceInvocable::Pour<I>();
    proxy->SetInvocateur(AInvocateur.Get());
    return Interroger<I>(proxy);
}

} // namespace

TEST(ServiceSecuriteServeurTCP, StationsAndSettingsTravelWhole)
{
    TListeProxiesServicesInvocables liste;
    RefPtr<TServeurSecuriteEssai> serveur(NewObject<TServeurSecuriteEssai>(&liste));
    RefPtr<LoopbackInvoker> invocateur(NewObject<LoopbackInvoker>(&liste));
    const RefPtr<IServiceSecuriteServeurTCP> s = Distant<IServiceSecuriteServeurTCP>(invocateur);
    ASSERT_TRUE(s);

    // the panel refills its table and counts the rows of one address at depth 1
    const std::unique_ptr<TXiIPPosteConnecte, FreeObjectDeleter> table(NewObject<TXiIPPosteConnecte>());
    // The returned list is a temporary that the range-for keeps alive until the loop ends.
    for (const TypeIPPosteConnecte& p : s->GetListePostesConnectes()) table->Creer(p);
    ASSERT_EQ(table->NbArticles(), 3);
    TypeIPPosteConnecte cle;
    // Only the address is filled in: at depth 1 the search compares just the first key part, so
    // the blank station name does not matter and two of the three rows match.
    cle.IP = QByteArray("\xC0\x00\x02\x07", 4);
    EXPECT_EQ(table->GetOrdre(OrdreIPPosteConnecte::Principal)->GetNumeros(cle, 1).Length(), 2);
    // Index 2 is the last of the three rows in key order. A plain ascending byte comparison would
    // put 0x01 before 0xC0, yet the sixteen-byte address is expected after both four-byte ones, so
    // a change to the key comparison must keep that order.
    const TypeIPPosteConnecte& v6 = table->Valeurs(table->GetOrdre(OrdreIPPosteConnecte::Principal)->TousLesNumeros()[2]);
    EXPECT_EQ(v6.IP, QByteArray(16, '\x01'));
    EXPECT_EQ(v6.TickcountDernierEvenement, 1LL << 40);
    // Halves and quarters are exact in binary, so the dates can be compared for equality without a
    // tolerance.
    EXPECT_EQ(s->GetDatesSaturation(), TArrayDatesSaturation({46000.5, 46001.25}));
    EXPECT_TRUE(s->GetModeBlackListageMachine());

    TypeParametreInterdictionApplication interdiction;
    interdiction.SetInterdit(P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais, true);
    s->SetInterdictionApplication(interdiction);
    TypePlagesIpBlacklistage plages{};
    // Two different entries are filled, one with an IPv4 range and the other with an IPv6 range,
    // while the others stay empty; a shifted index or mixed families would show in the comparison
    // below.
    plages[Ordinal(P::ParametreSecurite_AdresseClient)].PlagesIpv4 = {{{10, 0, 0, 1}, {10, 0, 0, 9}}};
    plages[Ordinal(P::ParametreSecurite_AdresseClientEchangeData)].PlagesIpv6 = {{TypeIpv6{0x20, 0x01}, TypeIpv6{0x20, 0x01, 0xFF}}};
    s->SetPlagesIpBlacklistage(plages);
    // 4 differs from the server's initial 3, so reading 4 back shows that the setter reached it.
    s->SetNiveauSecurite(4);
    int32_t niveau = 0;
    // Both start as the opposite of what the server answers, so an out parameter left unwritten
    // fails the checks.
    bool filtrage = false, gerer = true;
    TypeParametreInterdictionApplication lue;
    TypePlagesIpBlacklistage plagesLues{};
    s->GetParametres(niveau, filtrage, gerer, lue, plagesLues);
    EXPECT_EQ(niveau, 4);
    EXPECT_TRUE(filtrage);
    EXPECT_FALSE(gerer);
    // 32 is 1 shifted left by 5: the one forbidden pair is held as a single bit, and no other bit
    // was set on the way.
    EXPECT_EQ(lue.FValeur, 32u);
    // Every entry is compared, the empty ones included, and the index is printed on failure.
    for (int i = 0; i < int(plages.size()); ++i) {
        EXPECT_EQ(plagesLues[i].PlagesIpv4, plages[i].PlagesIpv4) << i;
        EXPECT_EQ(plagesLues[i].PlagesIpv6, plages[i].PlagesIpv6) << i;
    }
    s->EffacerBlackList();
    // The call returns nothing, so its effect is read on the server object itself.
    EXPECT_EQ(serveur->Effacements, 1);

    // the connected users' rows, a version among their fields
    const RefPtr<IServiceInfosServeur> infos = Distant<IServiceInfosServeur>(invocateur);
    ASSERT_TRUE(infos);
    bool exclusif = false;
    TAffUtilisateurConnecteDynArray lignes;
    infos->GetInfosClientsConnectes(TypeFiltresAffSession{TypeFiltreAffSession::FAS_ClientHttp}, exclusif, lignes);
    EXPECT_TRUE(exclusif);
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].Poste, QStringLiteral("poste-1"));
    EXPECT_EQ(lignes[0].StrAffiche, QStringList({"a", "b"}));
    EXPECT_EQ(lignes[0].Version, TypeVersion({2026, 1, 0, 4}));
    EXPECT_EQ(lignes[0].GenreClient, TypeGenreApplicationVelloria::GAV_Client);
    infos->DemanderInfosClients({{TGUID::Creer(), QStringLiteral("poste-9")}});
    // Stops the test if the list did not arrive with one element, because the next line reads the
    // first one without a check.
    ASSERT_EQ(serveur->Suspects.size(), 1);
    EXPECT_EQ(serveur->Suspects[0].NomPoste, QStringLiteral("poste-9"));
    int32_t clients = 0, relais = 0;
    infos->NombreClientsConnectes(clients, relais);
    EXPECT_EQ(clients, 12);
    EXPECT_EQ(relais, 1);
    liste.Vider();
}
