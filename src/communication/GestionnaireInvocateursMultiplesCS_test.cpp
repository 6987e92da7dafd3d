// The notification multicaster: proxies bound to the invoker of their interface, both ways.
#include "communication/CanalFactice_testsupport.h"
#include <gtest/gtest.h>

namespace {

TAppelCapture Evenement(int32_t ANumero)
{
    return Capturer<INotifEssaiRoutes>([&](INotifEssaiRoutes* N) { N->Evenement(ANumero, QStringLiteral("x")); });
}

} // namespace

TEST(GestionnaireInvocateursMultiplesCS, NotificationArrivingOnAProxyReachesEveryLocalSubscriber)
{
    QStringList recues;
    TGestionnaireInvocateursMultiplesCS g;
    auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
    g.AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    const RefPtr<TAbonneNotifEssai> a(NewObject<TAbonneNotifEssai>(&recues)), b(NewObject<TAbonneNotifEssai>(&recues));
    g.GetInvocateur<INotifEssaiRoutes>()->Abonner(a.Get(), false);
    g.GetInvocateur<INotifEssaiRoutes>()->Abonner(b.Get(), false);
    const TAppelCapture c = Evenement(7);
    g.InvoquerService(c.Guid, c.Indice, c.Parametres, {}, nullptr, nullptr, 0x10);
    EXPECT_EQ(recues, QStringList({"7 x", "7 x"}));
    EXPECT_EQ(g.TableauProxies(0xFFFFFFFF).size(), 1);
    // unbound, it stays registered until the list is emptied, and executes nothing
    TGestionnaireInvocateursMultiplesCS autre;
    autre.DesabonnerProxies(&g);
    EXPECT_FALSE(proxy->GetImplementation());
    EXPECT_EQ(g.TableauProxies(0xFFFFFFFF).size(), 1);
    EXPECT_NE(Erreur([&] { g.InvoquerService(c.Guid, c.Indice, c.Parametres, {}, nullptr, nullptr, 0x10); }), "(rien)");
    EXPECT_EQ(recues.size(), 2);
    g.ViderListeProxies();
    EXPECT_EQ(g.TableauProxies(0xFFFFFFFF).size(), 0);
    EXPECT_EQ(Erreur([&] { g.InvoquerService(c.Guid, c.Indice, c.Parametres, {}, nullptr, nullptr, 0x10); }),
              "EProxyNonRecense_GraveNePasIgnorer: Service non recensé " + c.Guid.ToString());
    g.GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
}

TEST(GestionnaireInvocateursMultiplesCS, NotificationRaisedHereReachesTheProxyAndTheOtherSide)
{
    // the other side: a multicaster whose proxy hands incoming notifications to its subscribers
    TDestinationNotificationsEssai autreCote;
    const QStringList& recues = autreCote.Recues;

    // here: a proxy toward it, subscribed to the local invoker
    TGestionnaireInvocateursMultiplesCS local;
    auto sortie = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
    sortie->SetInvocateur(autreCote.Invocateur().Get());
    local.AjouterProxy(sortie.Get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    QStringList locales;
    const RefPtr<TAbonneNotifEssai> voisin(NewObject<TAbonneNotifEssai>(&locales));
    local.GetInvocateur<INotifEssaiRoutes>()->Abonner(voisin.Get(), false);
    EXPECT_EQ(local.GetInvocateur<INotifEssaiRoutes>()->NombreAbonnes(), 2);
    local.GetInvocateur<INotifEssaiRoutes>()->Invoquer()->Evenement(3, QStringLiteral("loin"));
    EXPECT_EQ(recues, QStringList({"3 loin"}));
    EXPECT_EQ(locales, QStringList({"3 loin"}));

    // a second multicaster binds the same proxy without registering it, and lets it go
    TGestionnaireInvocateursMultiplesCS tiers;
    tiers.AbonnerProxies(&local, TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    EXPECT_EQ(tiers.TableauProxies(0xFFFFFFFF).size(), 0);
    tiers.GetInvocateur<INotifEssaiRoutes>()->Invoquer()->Evenement(4, QStringLiteral("tiers"));
    EXPECT_EQ(recues, QStringList({"3 loin", "4 tiers"}));
    tiers.DesabonnerProxies(&local);
    EXPECT_EQ(tiers.GetInvocateur<INotifEssaiRoutes>()->NombreAbonnes(), 0);

    local.ViderListeProxies();
    EXPECT_EQ(local.GetInvocateur<INotifEssaiRoutes>()->NombreAbonnes(), 1);
    local.GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
}

// A relay of an image's notifications to a base that follows the image: whether the connection's
// own client bound the image's proxy to its multicaster or left it to the image, a notification
// arriving on the proxy reaches the client's subscribers and the relayed ones, once each; the
// relay ceased, only the client's.
TEST(GestionnaireInvocateursMultiplesCS, ARelayHearsTheProxyWhereverItIsBound)
{
    for (const bool lieAuClient : {false, true}) {
        SCOPED_TRACE(lieAuClient ? "lié au client" : "laissé à l'image");
        QStringList client, suiveur;
        TGestionnaireInvocateursMultiplesCS image, proprietaire, base;
        auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
        image.AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
        TGestionnaireInvocateursMultiplesCS& ecoute = lieAuClient ? proprietaire : image;
        if (lieAuClient) proprietaire.AbonnerProxies(&image, TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
        const RefPtr<TAbonneNotifEssai> a(NewObject<TAbonneNotifEssai>(&client)), b(NewObject<TAbonneNotifEssai>(&suiveur));
        ecoute.GetInvocateur<INotifEssaiRoutes>()->Abonner(a.Get(), false);
        base.GetInvocateur<INotifEssaiRoutes>()->Abonner(b.Get(), false);
        image.Relayer(&base);
        const TAppelCapture c = Evenement(5);
        image.InvoquerService(c.Guid, c.Indice, c.Parametres, {}, nullptr, nullptr, 0x10);
        EXPECT_EQ(client, QStringList({"5 x"}));
        EXPECT_EQ(suiveur, QStringList({"5 x"}));
        image.CesserRelais(&base);
        image.InvoquerService(c.Guid, c.Indice, c.Parametres, {}, nullptr, nullptr, 0x10);
        EXPECT_EQ(client, QStringList({"5 x", "5 x"}));
        EXPECT_EQ(suiveur, QStringList({"5 x"}));
        if (lieAuClient) proprietaire.DesabonnerProxies(&image);
        image.ViderListeProxies();
        for (TGestionnaireInvocateursMultiplesCS* g : {&image, &proprietaire, &base}) g->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
    }
}
