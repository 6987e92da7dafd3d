// Three interlocutors A - B - C joined by fake channels: declarations and images, calls through
// the middle one, removals when a channel drops, probes, provisional routes, isolation, and the
// channel-control messages that walk the routes.
#include "communication/CanalFactice_testsupport.h"
#include "core/Diagnostic.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <gtest/gtest.h>

namespace {

QStringList GIgnorees;
void NoterIgnoree(const QString& AContexte, const QString& AMessage)
{
    GIgnorees.append(AContexte + QStringLiteral(" : ") + AMessage);
}

TInterlocuteur* Objet(const RefPtr<IInterlocuteur>& AInterlocuteur)
{
    return dynamic_cast<TInterlocuteur*>(AInterlocuteur.Get());
}

struct TroisInterlocuteurs : ::testing::Test
{
    void SetUp() override { Construire(false); }

    void Construire(bool AIsolationB)
    {
        EErreurEssaiRoutes::DeclarerMetaInfoClasse();
        A = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(1));
        B = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(2, nullptr, AIsolationB, AIsolationB ? TGUID::Creer() : TGUID()));
        C = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(4));
        Service = RefPtr<TServiceEssaiRoutes>(NewObject<TServiceEssaiRoutes>(C->GetListeProxies(), &Journal));
        AB = std::make_unique<TCanalFactice>(A.Get(), B.Get(), QStringLiteral("ab"));
        BC = std::make_unique<TCanalFactice>(B.Get(), C.Get(), QStringLiteral("bc"));
        // one after the other: what B learns from A before C's first declaration reaches it would
        // not be passed on to C
        AB->Ouvrir();
        ::Pomper({AB.get()});
        BC->Ouvrir();
        ::Pomper({AB.get(), BC.get()});
        Precedent = DefinirGestionnaireExceptionIgnoree(&NoterIgnoree);
        GIgnorees.clear();
    }

    void TearDown() override
    {
        DefinirGestionnaireExceptionIgnoree(Precedent);
        AB.reset();
        BC.reset();
        for (auto* i : {A.Get(), B.Get(), C.Get()}) {
            i->GetAbonnes()->DesabonnerTout();
            i->SetConnecte(false);
        }
    }

    QList<TCanalFactice*> Canaux() { return {AB.get(), BC.get()}; }
    void Pomper() { ::Pomper(Canaux()); }
    QStringList Erreurs() { return AB->Erreurs + BC->Erreurs; }

    RefPtr<TInterlocuteur> A, B, C;
    RefPtr<TServiceEssaiRoutes> Service;
    std::unique_ptr<TCanalFactice> AB, BC;
    QStringList Journal;
    TGestionnaireExceptionIgnoree Precedent = nullptr;
};

} // namespace

TEST_F(TroisInterlocuteurs, DeclarationsMakeImagesAndCallsCrossTheMiddle)
{
    EXPECT_EQ(Erreurs(), QStringList());
    // A sees C through an image that carries C's identity, declared by B
    const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4);
    ASSERT_TRUE(imageC);
    EXPECT_TRUE(imageC->EstImage());
    EXPECT_EQ(imageC->GetIdentifiantOrigine(), C->GetIdentifiant());
    EXPECT_EQ(imageC->GetIdentifiantDeclarant(), B->GetIdentifiant());
    EXPECT_FALSE(imageC->ProxiesRecuperes());
    EXPECT_EQ(imageC->GetConnecteur().Get(), nullptr);
    EXPECT_EQ(A->GetInterlocuteursConnectes().size(), 2);   // images of B and C
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(C.Get(), 1));

    // the road to C, in the order the declaration travelled
    TypeInfoItineraire itineraire;
    A->GetItineraire(itineraire, C->GetIdentifiant());
    QStringList noms;
    for (const TypeInfoEtapeItineraire& e : itineraire) noms.append(e.Nom);
    EXPECT_EQ(noms, QStringList({C->GetDescription(), "{\"type\":\"channel\",\"name\":\"bc:1\"}",
                                 "{\"type\":\"channel\",\"name\":\"bc:0\"}", B->GetDescription(),
                                 "{\"type\":\"channel\",\"name\":\"ab:1\"}", "{\"type\":\"channel\",\"name\":\"ab:0\"}"}));
    ASSERT_EQ(itineraire.size(), 6);
    EXPECT_EQ(itineraire[0].Interlocuteur.Get(), imageC.Get());   // filled from the table
    EXPECT_TRUE(itineraire[3].Interlocuteur && itineraire[3].Interlocuteur->EstImage());
    EXPECT_FALSE(itineraire[1].EstInterlocuteur);

    // a call from A executes on C and its answer comes back the same way
    const RefPtr<IServiceEssaiRoutes> s = ProxyVers<IServiceEssaiRoutes>(A.Get(), C->GetIdentifiant(), Canaux());
    EXPECT_EQ(s->Doubler(5), 10);
    EXPECT_EQ(Erreur([&] { s->Echouer(QStringLiteral("non")); }), "EErreurEssaiRoutes: non");
    EXPECT_EQ(Journal, QStringList({"Doubler 5", "Echouer non"}));
    // C knows the identifiers of its images in the other processes
    EXPECT_TRUE(C->GetIdentifiantsImage().contains(imageC->GetIdentifiant()));
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, ResponsesAndRequestsThatCannotBeRoutedThroughChannels)
{
    const TGUID inconnu = TGUID::Creer();
    // unknown target from a channel, a response awaited: the silent error comes back as the answer
    const RefPtr<IServiceEssaiRoutes> perdu = ProxyVers<IServiceEssaiRoutes>(A.Get(), inconnu, Canaux());
    EXPECT_EQ(Erreur([&] { perdu->Doubler(1); }), "ERoutageImpossible: Routage impossible vers " + inconnu.ToString());
    // a request arriving at C from a source C does not know is answered at once through the channel
    const int32_t avant = int32_t(BC->Emis.size());
    const TAppelCapture c = Capturer<IServiceEssaiRoutes>([](IServiceEssaiRoutes* S) { S->Doubler(2); });
    C->RecevoirMessage(BC->Extremite(1), inconnu, C->GetIdentifiant(), 5, 0x4,
                       MessagesInterlocuteur::EcrireRequete(c.Guid, c.Indice, c.Parametres, {}));
    ASSERT_EQ(BC->Emis.size(), avant + 1);
    const TMessageFactice m = BC->Emis.last();
    EXPECT_EQ(m.Autorisations, 0x8u);
    EXPECT_EQ(m.Echange, 5);
    EXPECT_EQ(m.Source, C->GetIdentifiant());
    EXPECT_EQ(m.Cible, inconnu);
    const TypeBlocReponse r = MessagesInterlocuteur::LireReponse(m.Donnees);
    EXPECT_EQ(r.Statut, 1);
    EXPECT_EQ(C->DeserialiserException(r.Payload)->ClassName(), std::string("ERoutageImpossibleSilencieux"));
    // the same with exchange number 0: nothing awaited, nothing sent, nothing executed
    C->RecevoirMessage(BC->Extremite(1), inconnu, C->GetIdentifiant(), 0, 0x4,
                       MessagesInterlocuteur::EcrireRequete(c.Guid, c.Indice, c.Parametres, {}));
    EXPECT_EQ(BC->Emis.size(), avant + 1);
    EXPECT_EQ(Journal, QStringList({"Doubler 2"}));
    Pomper();   // the lost answer goes toward nobody: dropped on the way
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, EchoTurnsBackAtTheFirstChannelEnd)
{
    const RefPtr<IGestionnaireReponsesServicesInvocables> reponses = A->GetGestionnaireReponses();
    class TAbonne : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
    {
        VW_CLASS(TAbonne, TObjetInterfacable)
    public:
        TAbonne() : inherited(true) {}
        void TraiterReponse(int32_t, IContexteSerialisation*, const QByteArray&, uint32_t) override {}
        void TraiterException(std::unique_ptr<Exception> E) override { Message = E->Message(); }
        void FinAttente(bool, const QString&) override {}
        QString Message;
    };
    const RefPtr<TAbonne> x(NewObject<TAbonne>());
    const int32_t numero = reponses->Abonner(x.Get());
    A->InterrompreAttente(A->GetIdentifiant(), C->GetIdentifiant(), numero, 0, QStringLiteral("Interrompu."));
    Pomper();
    EXPECT_EQ(x->Message, "Interrompu.");
    EXPECT_EQ(AB->Emis.last().Autorisations, 0x48u);
    for (const TMessageFactice& m : BC->Emis) EXPECT_FALSE(m.Autorisations & 0x8) << "l'écho ne passe pas le premier canal";
}

// Keys and closing requests walk toward the target until the named interlocutor's channel.
TEST_F(TroisInterlocuteurs, SessionKeysAndClosingRequestsReachTheNamedChannel)
{
    const QByteArray cle("\x0A\x0B\x0C", 3);
    A->TransmettreCleSession(A->GetIdentifiant(), C->GetIdentifiant(), B->GetIdentifiant(), cle);
    Pomper();
    EXPECT_EQ(BC->Extremite(0)->CleSession, cle);   // B's end toward C
    EXPECT_TRUE(AB->Extremite(0)->CleSession.isEmpty());
    const TMessageFactice envoi = AB->Emis.last();
    EXPECT_EQ(envoi.Autorisations, 0x200000u);
    EXPECT_EQ(envoi.Echange, 0);
    EXPECT_EQ(envoi.Donnees, MessagesInterlocuteur::EcrireCleSession(B->GetIdentifiant(), cle));

    A->DemanderFermetureCanal(A->GetIdentifiant(), C->GetIdentifiant(), A->GetIdentifiant());
    EXPECT_TRUE(AB->Extremite(0)->FermetureDemandee);   // A's own channel toward C
    A->DemanderFermetureCanal(A->GetIdentifiant(), C->GetIdentifiant(), B->GetIdentifiant());
    Pomper();
    EXPECT_TRUE(BC->Extremite(0)->FermetureDemandee);
    // toward nowhere: dropped
    A->DemanderFermetureCanal(A->GetIdentifiant(), TGUID::Creer(), B->GetIdentifiant());
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, DroppedChannelRemovesRoutesAndDisconnectsImages)
{
    const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4);
    ASSERT_TRUE(imageC);
    const RefPtr<TAbonneInterlocuteurEssai> s(NewObject<TAbonneInterlocuteurEssai>());
    s->Noms = {{A->GetIdentifiant(), "A"}};
    imageC->GetAbonnes()->Abonner(s.Get(), false);
    BC->Fermer();
    Pomper();
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_FALSE(imageC->EstConnecte());
    // lost to A (and to A's image of B, which reached it through A)
    EXPECT_TRUE(s->Journal.contains("déconnexion A"));
    EXPECT_FALSE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4));
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 2));   // B stays
    TypeInfoRoutageInterlocuteur r;
    EXPECT_FALSE(A->TryGetRoute(C->GetIdentifiant(), r));
    EXPECT_TRUE(C->GetIdentifiantsImage().isEmpty());
    imageC->GetAbonnes()->DesabonnerTout();
}

TEST_F(TroisInterlocuteurs, RepeatedDeclarationAddsNothing)
{
    TypeInfoInterlocuteursConnectes avant;
    A->GetInfosConnectes(avant, nullptr, false);
    // B's declarations to A, handed to A a second time through the same channel
    for (const TMessageFactice& m : QList<TMessageFactice>(AB->Emis))
        if (m.Cote == 1 && m.Autorisations == 0x101) AB->Emettre(m);
    Pomper();
    TypeInfoInterlocuteursConnectes apres;
    A->GetInfosConnectes(apres, nullptr, false);
    EXPECT_EQ(apres.size(), avant.size());
    EXPECT_EQ(A->GetInterlocuteursConnectes().size(), 2);
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, ComingBackThroughAnotherChannelProbesTheOldOne)
{
    TCanalFactice ab2(A.Get(), B.Get(), QStringLiteral("ab2"));
    const int32_t emisAvant = int32_t(AB->Emis.size());
    ab2.Ouvrir();
    ::Pomper({&ab2});
    // refused on both sides without closing the new channel
    EXPECT_EQ(ab2.Erreurs, QStringList());
    EXPECT_EQ(GIgnorees.size(), 2);
    for (const QString& i : GIgnorees) EXPECT_TRUE(i.endsWith("Le canal de communication utilisé précédemment n'est pas encore fermé. "
                                                              "Veuillez retenter de vous connecter ultérieurement.")) << i.toStdString();
    // probes through the old intermediaries: the channel, or an image when the first conflicting
    // route (in the table's order) goes through one; nothing else
    QList<uint32_t> sondes;
    for (int32_t k = emisAvant; k < AB->Emis.size(); ++k) sondes.append(AB->Emis[k].Autorisations);
    EXPECT_FALSE(sondes.isEmpty());
    EXPECT_EQ(sondes.count(0x4100u), sondes.size());
    // no route goes through the new channel, and the old one still carries calls
    TypeInfoRoutageInterlocuteur r;
    ASSERT_TRUE(A->TryGetRoute(C->GetIdentifiant(), r));
    EXPECT_EQ(r.Intermediaire.Get(), static_cast<IIntermediaire*>(AB->Extremite(0)));
    Pomper();
    EXPECT_EQ(ProxyVers<IServiceEssaiRoutes>(A.Get(), C->GetIdentifiant(), Canaux())->Doubler(4), 8);
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, ProbeOfAnUnknownTargetIsAnsweredByItsRemoval)
{
    const TGUID inconnu = TGUID::Creer();
    C->RecevoirMessage(BC->Extremite(1), B->GetIdentifiant(), inconnu, 0, 0x4100, {});
    const TMessageFactice m = BC->Emis.last();
    EXPECT_EQ(m.Autorisations, 0x102u);
    EXPECT_EQ(m.Cible, GUID_VOISIN);
    const TypeInfoInterlocuteursConnectesPortableEtDeclarant d = MessagesInterlocuteur::LireDeclaration(m.Donnees);
    EXPECT_EQ(d.IdInterlocuteurDeclarant, C->GetIdentifiant());
    ASSERT_EQ(d.InfoConnectes.size(), 1);
    EXPECT_EQ(d.InfoConnectes[0].Identifiant, inconnu);
    EXPECT_EQ(d.InfoConnectes[0].IdCible, inconnu);
    EXPECT_TRUE(d.InfoConnectes[0].IdInterlocuteurOrig.EstNul());
    // a probe for a known target goes on toward it
    const int32_t avant = int32_t(AB->Emis.size());
    B->RecevoirMessage(BC->Extremite(0), C->GetIdentifiant(), A->GetIdentifiant(), 0, 0x4100, {});
    ASSERT_EQ(AB->Emis.size(), avant + 1);
    EXPECT_EQ(AB->Emis.last().Cible, A->GetIdentifiant());
    Pomper();
    EXPECT_EQ(Erreurs(), QStringList());
}

TEST_F(TroisInterlocuteurs, ImageEntryGivesTwoRoutesTheOriginOneProvisional)
{
    const TGUID x = TGUID::Creer(), origine = TGUID::Creer();
    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    d.IdInterlocuteurDeclarant = B->GetIdentifiant();
    TypeInfoInterlocuteurConnectePortable e;
    e.Identifiant = x;
    e.IdCible = x;
    e.IdInterlocuteurOrig = origine;
    e.IdInterlocuteurDeclarant = TGUID::Creer();
    e.Fonctions = 64;
    e.InfoItineraire = {{QStringLiteral("loin"), true, origine, nullptr}};
    d.InfoConnectes = {e};
    C->RecevoirMessage(BC->Extremite(1), B->GetIdentifiant(), GUID_VOISIN, 0, 0x101, MessagesInterlocuteur::EcrireDeclaration(d));
    TypeInfoRoutageInterlocuteur parId, parOrigine;
    ASSERT_TRUE(C->TryGetRoute(x, parId));
    ASSERT_TRUE(C->TryGetRoute(origine, parOrigine));
    EXPECT_EQ(parId.Cible, parOrigine.Cible);
    EXPECT_FALSE(parId.InfoItineraireProvisoire);
    EXPECT_TRUE(parOrigine.InfoItineraireProvisoire);
    EXPECT_EQ(parId.Cible->GetAttributs(), 64);
    EXPECT_TRUE(parId.Cible->EstConnecte());
    // a later declaration of the origin brings its itinerary
    e.Identifiant = origine;
    e.IdCible = origine;
    d.InfoConnectes = {e};
    C->RecevoirMessage(BC->Extremite(1), B->GetIdentifiant(), GUID_VOISIN, 0, 0x101, MessagesInterlocuteur::EcrireDeclaration(d));
    ASSERT_TRUE(C->TryGetRoute(origine, parOrigine));
    EXPECT_FALSE(parOrigine.InfoItineraireProvisoire);
    EXPECT_EQ(parOrigine.Cible, parId.Cible);
    // the image dies with the last route under its origin
    const RefPtr<IInterlocuteur> image = parId.Cible;
    d.InfoConnectes = {e};
    C->RecevoirMessage(BC->Extremite(1), B->GetIdentifiant(), GUID_VOISIN, 0, 0x102, MessagesInterlocuteur::EcrireDeclaration(d));
    EXPECT_FALSE(image->EstConnecte());
    EXPECT_FALSE(C->TryGetRoute(x, parId));
    Pomper();
    EXPECT_EQ(Erreurs(), QStringList());
}

// A removal declared by an interlocutor without route here is ignored and traced; it used to
// reach the channel layer, which closed the channel.
TEST_F(TroisInterlocuteurs, RemovalFromAnUnknownDeclarantIsIgnored)
{
    const TGUID declarant = TGUID::Creer();
    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    d.IdInterlocuteurDeclarant = declarant;
    TypeInfoInterlocuteurConnectePortable e;
    e.Identifiant = C->GetIdentifiant();
    d.InfoConnectes = {e};
    AB->Extremite(1)->RecevoirMessage(B.Get(), declarant, GUID_VOISIN, 0, 0x102, MessagesInterlocuteur::EcrireDeclaration(d));
    Pomper();
    EXPECT_EQ(Erreurs(), QStringList());
    ASSERT_EQ(GIgnorees.size(), 1);
    EXPECT_EQ(GIgnorees[0], "Retrait de routes d'un déclarant sans route : Le déclarant " + declarant.ToString() +
                                " n'a pas de route : retrait ignoré.");
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4));
}

// A notification for an image that has not fetched its proxies waits, then runs once, in order.
TEST_F(TroisInterlocuteurs, NotificationsWaitForTheRemoteProxies)
{
    const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4);
    TInterlocuteur* image = Objet(imageC);
    ASSERT_TRUE(image);
    QStringList recues;
    auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
    image->GetGestionnaireInvocateursMultiplesCS()->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    const RefPtr<TAbonneNotifEssai> abonne(NewObject<TAbonneNotifEssai>(&recues));
    image->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->Abonner(abonne.Get(), false);
    auto notifier = [&](int32_t n) {
        const TAppelCapture c = Capturer<INotifEssaiRoutes>([&](INotifEssaiRoutes* N) { N->Evenement(n, QStringLiteral("é")); });
        C->RouterRequete(C->GetIdentifiant(), image->GetIdentifiant(), 0, 0x10 | 0x1000, c.Guid, c.Indice, c.Parametres, {});
        Pomper();
    };
    notifier(1);
    notifier(2);
    EXPECT_EQ(recues, QStringList());
    EXPECT_EQ(image->NotificationsEnAttente().size(), 2);
    image->TerminerRecuperationProxies();
    EXPECT_EQ(recues, QStringList({"1 é", "2 é"}));
    notifier(3);
    EXPECT_EQ(recues, QStringList({"1 é", "2 é", "3 é"}));
    EXPECT_EQ(Erreurs(), QStringList());
    image->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
    image->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
}

// A queued notification for a service nobody here knows costs only itself: the ones behind it
// still run, and the end of the fetch does not fail.
TEST_F(TroisInterlocuteurs, QueuedNotificationForAnUnknownServiceCostsOnlyItself)
{
    const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4);
    TInterlocuteur* image = Objet(imageC);
    ASSERT_TRUE(image);
    QStringList recues;
    auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
    image->GetGestionnaireInvocateursMultiplesCS()->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    const RefPtr<TAbonneNotifEssai> abonne(NewObject<TAbonneNotifEssai>(&recues));
    image->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->Abonner(abonne.Get(), false);
    const TAppelCapture c = Capturer<INotifEssaiRoutes>([&](INotifEssaiRoutes* N) { N->Evenement(7, QStringLiteral("ok")); });
    C->RouterRequete(C->GetIdentifiant(), image->GetIdentifiant(), 0, 0x10 | 0x1000, TGUID::Creer(), 0, {}, {});
    C->RouterRequete(C->GetIdentifiant(), image->GetIdentifiant(), 0, 0x10 | 0x1000, c.Guid, c.Indice, c.Parametres, {});
    Pomper();
    ASSERT_EQ(image->NotificationsEnAttente().size(), 2);
    EXPECT_NO_THROW(image->TerminerRecuperationProxies());
    EXPECT_EQ(recues, QStringList({"7 ok"}));
    EXPECT_EQ(image->GetEtatProxies(), 2);
    EXPECT_EQ(Erreurs(), QStringList());
    image->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
    image->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
}

// A sender that floods an image whose proxies are not fetched yet has its channel closed once
// the queue is full, instead of making it grow without end.
TEST_F(TroisInterlocuteurs, NotificationQueueIsBounded)
{
    const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4);
    TInterlocuteur* image = Objet(imageC);
    ASSERT_TRUE(image);
    const int32_t precedent = GOptionsLibrairies.Interlocuteur.MaxNotificationsEnAttente;
    GOptionsLibrairies.Interlocuteur.MaxNotificationsEnAttente = 3;
    const TAppelCapture c = Capturer<INotifEssaiRoutes>([&](INotifEssaiRoutes* N) { N->Evenement(1, QStringLiteral("x")); });
    for (int i = 0; i < 5; ++i) {
        try {
            C->RouterRequete(C->GetIdentifiant(), image->GetIdentifiant(), 0, 0x10 | 0x1000, c.Guid, c.Indice, c.Parametres, {});
        } catch (const std::exception&) {
        }
        Pomper();
    }
    GOptionsLibrairies.Interlocuteur.MaxNotificationsEnAttente = precedent;
    EXPECT_EQ(image->NotificationsEnAttente().size(), 3);
    ASSERT_FALSE(Erreurs().isEmpty());
    EXPECT_TRUE(Erreurs().join('|').contains(QStringLiteral("Trop de notifications en attente"))) << Erreurs().join('|').toStdString();
}

TEST_F(TroisInterlocuteurs, IsolationKeepsNeighboursApart)
{
    // without isolation A reaches C; with B isolated, A and C see B only
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4));
    TearDown();
    Construire(true);
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_FALSE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 4));
    EXPECT_FALSE(TrouverInterlocuteurConnecteAvecAttributs(C.Get(), 1));
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(A.Get(), 2));
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(C.Get(), 2));
    // B itself still reaches both
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(B.Get(), 1));
    EXPECT_TRUE(TrouverInterlocuteurConnecteAvecAttributs(B.Get(), 4));
    // the routes learned from A carry A's identifier as isolation
    TypeInfoRoutageInterlocuteur r;
    ASSERT_TRUE(B->TryGetRoute(A->GetIdentifiant(), r));
    EXPECT_EQ(r.IdIsolation, A->GetIdentifiant());
}

// A server's interlocutor that announces its application: its document reaches the images of it
// made two channels away, as it left; an interlocutor without the bit announces nothing.
TEST(DocumentApplication, TravelsWithTheDeclarationsOfTheInterlocutorThatAnnouncesIt)
{
    const RefPtr<TInterlocuteur> a(NewObject<TInterlocuteur>(1));
    const RefPtr<TInterlocuteur> b(NewObject<TInterlocuteur>(2));
    const RefPtr<TInterlocuteur> c(NewObject<TInterlocuteur>(4 | AttributInformationApplication));
    b->SetDocumentApplication(QByteArray("b sans le bit"));
    c->SetDocumentApplication(QByteArray("document de c"));
    {
        TCanalFactice ab(a.Get(), b.Get(), QStringLiteral("ab"));
        TCanalFactice bc(b.Get(), c.Get(), QStringLiteral("bc"));
        ab.Ouvrir();
        Pomper({&ab});
        bc.Ouvrir();
        Pomper({&ab, &bc});
        const RefPtr<IInterlocuteur> imageC = TrouverInterlocuteurConnecteAvecAttributs(a.Get(), 4);
        const RefPtr<IInterlocuteur> imageB = TrouverInterlocuteurConnecteAvecAttributs(a.Get(), 2);
        ASSERT_TRUE(imageC && imageB);
        EXPECT_EQ(Objet(imageC)->GetDocumentApplication(), QByteArray("document de c"));
        EXPECT_EQ(Objet(TrouverInterlocuteurConnecteAvecAttributs(b.Get(), 4))->GetDocumentApplication(),
                  QByteArray("document de c"));
        EXPECT_TRUE(Objet(imageB)->GetDocumentApplication().isEmpty());
        EXPECT_EQ(ab.Erreurs + bc.Erreurs, QStringList());
    }
    for (auto* i : {a.Get(), b.Get(), c.Get()}) i->SetConnecte(false);
}
