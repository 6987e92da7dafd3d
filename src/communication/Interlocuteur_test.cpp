// One interlocutor and its in-process neighbours: identity, state, providers, and the routing
// and execution of requests and responses (failures, blocks on a fake clock, echoes, callbacks,
// exceptions that cross).
#include "communication/CanalFactice_testsupport.h"
#include "communication/DeclarationsInterlocuteur.h"   // declarations only: compiled here
#include "serialisation/BinaryFormatter.h"
#include "serialisation/Resultat.h"
#include <QRegularExpression>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

RefPtr<TInterlocuteur> Nouvel(int32_t AAttributs)
{
    return RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(AAttributs));
}

// Keeps what the responses manager hands to one call.
class TAbonneAppel : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
{
    VW_CLASS(TAbonneAppel, TObjetInterfacable)
public:
    TAbonneAppel() : inherited(true) {}
    void TraiterReponse(int32_t AEtat, IContexteSerialisation*, const QByteArray& AReponse, uint32_t) override
    {
        Journal.append(QStringLiteral("réponse %1 %2").arg(AEtat).arg(QString::fromLatin1(AReponse.toHex())));
    }
    void TraiterException(std::unique_ptr<Exception> AException) override
    {
        Journal.append(QStringLiteral("exception %1: %2").arg(QString::fromLatin1(AException->ClassName()), AException->Message()));
    }
    void FinAttente(bool AInterrompu, const QString& AMessage) override
    {
        Journal.append(QStringLiteral("fin %1 %2").arg(AInterrompu).arg(AMessage).trimmed());
    }
    QStringList Journal;
};

// Two interlocutors of one process, B publishing the test service.
struct DeuxInterlocuteurs : ::testing::Test
{
    void SetUp() override
    {
        EErreurEssaiRoutes::DeclarerMetaInfoClasse();
        A = Nouvel(1);
        B = Nouvel(2);
        Service = RefPtr<TServiceEssaiRoutes>(NewObject<TServiceEssaiRoutes>(B->GetListeProxies(), &Journal));
        ConnecterInterlocuteurs(A.Get(), B.Get());
        B->SetHorloge([this] { return Temps; });
    }
    void TearDown() override
    {
        A->SetConnecte(false);
        B->SetConnecte(false);
    }

    // A request from A to ACible, its answer kept by a subscriber of A's responses manager.
    RefPtr<TAbonneAppel> Appeler(const TGUID& ACible, uint32_t ADrapeaux, int32_t AValeur, int32_t AIndice = 3)
    {
        const RefPtr<TAbonneAppel> abonne(NewObject<TAbonneAppel>());
        const int32_t numero = A->GetGestionnaireReponses()->Abonner(abonne.Get());
        const TAppelCapture c = Capturer<IServiceEssaiRoutes>([&](IServiceEssaiRoutes* S) { S->Doubler(AValeur); });
        A->RouterRequete(A->GetIdentifiant(), ACible, numero, ADrapeaux, c.Guid, AIndice, c.Parametres, QByteArray());
        return abonne;
    }

    RefPtr<TInterlocuteur> A, B;
    RefPtr<TServiceEssaiRoutes> Service;
    QStringList Journal;
    int64_t Temps = 1000;
};

} // namespace

TEST(Interlocuteur, IdentityDescriptionAndFreshState)
{
    const RefPtr<TInterlocuteur> a = Nouvel(128);
    const RefPtr<TInterlocuteur> b = Nouvel(128);
    EXPECT_NE(a->GetIdentifiant(), b->GetIdentifiant());
    EXPECT_EQ(a->GetDescription(),
              QStringLiteral("{\"type\":\"endpoint\",\"id\":\"%1\",\"attributes\":\"0x00000080\"}").arg(a->GetIdentifiant().ToString()));
    EXPECT_EQ(QString(a->GetDescription()).replace(a->GetIdentifiant().ToString(), "X"),
              QString(b->GetDescription()).replace(b->GetIdentifiant().ToString(), "X"));
    EXPECT_TRUE(QRegularExpression("\\{[0-9A-F-]{36}\\}").match(a->GetDescription()).hasMatch());
    EXPECT_EQ(a->GetIdentifiantOrigine(), a->GetIdentifiant());
    EXPECT_TRUE(a->GetIdentifiantDeclarant().EstNul());
    EXPECT_TRUE(a->EstConnecte());
    EXPECT_TRUE(a->ProxiesRecuperes());
    EXPECT_FALSE(a->EstImage());
    TypeInfoInterlocuteursConnectes routes;
    a->GetInfosConnectes(routes, nullptr, false);
    ASSERT_EQ(routes.size(), 1);
    EXPECT_EQ(routes[0].Identifiant, a->GetIdentifiant());
    EXPECT_TRUE(a->GetInterlocuteursConnectes().isEmpty());
    EXPECT_TRUE(a->GetIdentifiantsImage().isEmpty());
    // the derived context names the interlocutor, above the owner's
    RefPtr<IInterface> nomme;
    ASSERT_TRUE(a->GetContexteSerialisationInterlocuteur()->TryGetInterfaceParNom(QStringLiteral("Interlocuteur"), nomme));
    EXPECT_EQ(Interroger<IInterlocuteur>(nomme).Get(), static_cast<IInterlocuteur*>(a.Get()));
    a->SetConnecte(false);
    b->SetConnecte(false);
}

TEST(Interlocuteur, DisconnectingEndsWaitingCallsOnce)
{
    const RefPtr<TInterlocuteur> a = Nouvel(1);
    const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>()), y(NewObject<TAbonneAppel>());
    a->GetGestionnaireReponses()->Abonner(x.Get());
    a->GetGestionnaireReponses()->Abonner(y.Get());
    a->SetConnecte(false);
    a->SetConnecte(false);
    EXPECT_FALSE(a->EstConnecte());
    EXPECT_EQ(x->Journal, QStringList({"fin 1 Le canal de communication a été fermé."}));
    EXPECT_EQ(y->Journal, QStringList({"fin 1 Le canal de communication a été fermé."}));
    EXPECT_EQ(Erreur([&] { a->RouterReponse(a->GetIdentifiant(), a->GetIdentifiant(), 1, 0, 0, {}); }),
              "Exception: Le canal de communication a été fermé.");
    a->Activer(true);   // no connector: the own route comes back
    EXPECT_TRUE(a->EstConnecte());
    a->SetConnecte(false);
}

// A connector whose start runs what the loop would run while it waits for its channel.
class TConnecteurDemarrageLent : public TAvecInterfaces<TObjetInterfacable, IConnecteurInterlocuteur>
{
    VW_CLASS(TConnecteurDemarrageLent, TObjetInterfacable)
public:
    TConnecteurDemarrageLent() : inherited(true) {}
    bool EstActif() override { return FActif; }
    void SetActif(bool AActif) override
    {
        FActif = AActif;
        if (AActif && PendantDemarrage) std::exchange(PendantDemarrage, {})();
    }
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return {}; }
    std::function<void()> PendantDemarrage;

private:
    bool FActif = false;
};

// The owner closes the interlocutor while its connector starts (the peer went meanwhile), and
// lets go of it or keeps it: the start ends on a live object, which stays closed.
TEST(Interlocuteur, ClosedWhileItsConnectorStarts)
{
    for (const bool lache : {true, false}) {
        const RefPtr<TConnecteurDemarrageLent> connecteur(NewObject<TConnecteurDemarrageLent>());
        RefPtr<TInterlocuteur> proprietaire(NewObject<TInterlocuteur>(1, connecteur.Get()));
        const RefPtr<TInterlocuteur> garde = lache ? nullptr : proprietaire;
        TInterlocuteur* const a = proprietaire.Get();
        connecteur->PendantDemarrage = [&] {
            const RefPtr<TInterlocuteur> ferme = std::exchange(proprietaire, nullptr);
            ferme->Activer(false);
            ferme->SetConnecte(false);
        };
        a->Activer(true);
        EXPECT_FALSE(proprietaire) << lache;
        if (garde) {
            EXPECT_FALSE(garde->EstConnecte());
        }
    }
    // nobody closes it meanwhile: the start reconnects it
    const RefPtr<TConnecteurDemarrageLent> connecteur(NewObject<TConnecteurDemarrageLent>());
    const RefPtr<TInterlocuteur> b(NewObject<TInterlocuteur>(1, connecteur.Get()));
    b->SetConnecte(false);
    b->Activer(true);
    EXPECT_TRUE(b->EstConnecte());
    EXPECT_TRUE(connecteur->EstActif());
    b->SetConnecte(false);
}

TEST(Interlocuteur, ProvidersFindConnectedInterlocutorsByAttributes)
{
    const RefPtr<TInterlocuteur> a = Nouvel(4), b = Nouvel(8 | 16);
    EXPECT_EQ(TrouverInterlocuteurConnecteAvecAttributs(nullptr, 8).Get(), nullptr);
    EXPECT_EQ(TrouverInterlocuteurConnecteAvecAttributs(a.Get(), 8).Get(), nullptr);
    EXPECT_EQ(Erreur([&] { GetInterlocuteurConnecteAvecAttributs(a.Get(), 8); }), "Exception: Interlocuteur non trouvé.");
    ConnecterInterlocuteurs(a.Get(), b.Get());
    EXPECT_EQ(TrouverInterlocuteurConnecteAvecAttributs(a.Get(), 16).Get(), static_cast<IInterlocuteur*>(b.Get()));
    EXPECT_EQ(TrouverInterlocuteurConnecteAvecAttributs(a.Get(), 0).Get(), nullptr);
    const RefPtr<TFournisseurInterlocuteur> f(NewObject<TFournisseurInterlocuteur>(a.Get()));
    EXPECT_EQ(f->GetInterlocuteur(4).Get(), static_cast<IInterlocuteur*>(a.Get()));   // the held one serves the mask
    EXPECT_EQ(f->TrouverInterlocuteur(4).Get(), nullptr);                             // ... but is never found
    EXPECT_EQ(f->GetInterlocuteur(8).Get(), static_cast<IInterlocuteur*>(b.Get()));
    a->SetConnecte(false);
    b->SetConnecte(false);
}

TEST(Interlocuteur, ConnectingAndDisconnectingTwoInterlocutorsTellsTheirSubscribers)
{
    const RefPtr<TInterlocuteur> a = Nouvel(1), b = Nouvel(2);
    const RefPtr<TAbonneInterlocuteurEssai> sa(NewObject<TAbonneInterlocuteurEssai>()), sb(NewObject<TAbonneInterlocuteurEssai>());
    for (auto* s : {sa.Get(), sb.Get()}) s->Noms = {{a->GetIdentifiant(), "A"}, {b->GetIdentifiant(), "B"}};
    a->GetAbonnes()->Abonner(sa.Get(), false);
    b->GetAbonnes()->Abonner(sb.Get(), false);
    ConnecterInterlocuteurs(a.Get(), b.Get());
    EXPECT_EQ(a->GetInterlocuteursConnectes(), QList<RefPtr<IInterlocuteur>>({RefPtr<IInterlocuteur>(b.Get())}));
    EXPECT_EQ(b->GetInterlocuteursConnectes(), QList<RefPtr<IInterlocuteur>>({RefPtr<IInterlocuteur>(a.Get())}));
    // the subscribers of the one reached hear who reaches it
    EXPECT_EQ(sa->Journal, QStringList({"connexion B"}));
    EXPECT_EQ(sb->Journal, QStringList({"connexion A"}));
    TypeInfoItineraire itineraire;
    a->GetItineraire(itineraire, b->GetIdentifiant());
    ASSERT_EQ(itineraire.size(), 1);
    EXPECT_EQ(itineraire[0].Nom, b->GetDescription());
    EXPECT_EQ(itineraire[0].Interlocuteur.Get(), static_cast<IInterlocuteur*>(b.Get()));
    DeconnecterInterlocuteurs(a.Get(), b.Get());
    EXPECT_TRUE(a->GetInterlocuteursConnectes().isEmpty());
    EXPECT_TRUE(b->GetInterlocuteursConnectes().isEmpty());
    EXPECT_EQ(sa->Journal, QStringList({"connexion B", "déconnexion B"}));
    EXPECT_EQ(sb->Journal, QStringList({"connexion A", "déconnexion A"}));
    EXPECT_TRUE(a->EstConnecte() && b->EstConnecte());
    a->GetAbonnes()->DesabonnerTout();
    b->GetAbonnes()->DesabonnerTout();
    a->SetConnecte(false);
    b->SetConnecte(false);
}

TEST_F(DeuxInterlocuteurs, RequestIsExecutedAndAnsweredBeforeRouterRequeteReturns)
{
    const RefPtr<IServiceEssaiRoutes> s = ProxyVers<IServiceEssaiRoutes>(A.Get(), B->GetIdentifiant());
    EXPECT_EQ(s->Doubler(21), 42);
    EXPECT_EQ(Erreur([&] { s->Echouer(QStringLiteral("refus")); }), "EErreurEssaiRoutes: refus");
    EXPECT_EQ(Journal, QStringList({"Doubler 21", "Echouer refus"}));
    EXPECT_TRUE(A->GetGestionnaireReponses()->AucunAppelEnAttente());
    // the source and number of the call being executed are known during the call only
    EXPECT_TRUE(B->GetIdSourceAppelCourant().EstNul());
    EXPECT_EQ(B->GetIdEchangeCourant(), 0);
}

// Routing failures: what the caller receives, or that nothing comes back.
TEST_F(DeuxInterlocuteurs, RoutingFailures)
{
    const TGUID inconnu = TGUID::Creer(), autre = TGUID::Creer();
    const QString versInconnu = "Routage impossible vers " + inconnu.ToString();
    // a route without intermediary, yet not B's own identifier (A learns it through B)
    TypeInfoInterlocuteursConnectes fausse{{autre, RefPtr<IInterlocuteur>(A.Get()), {}, {}, false}};
    B->AjouterRoutes(fausse, nullptr, false);
    struct Cas { const char* nom; std::function<QStringList()> agir; QStringList attendu; };
    const Cas cas[] = {
        {"cible inconnue, réponse attendue", [&] { return Appeler(inconnu, 0, 1)->Journal; },
         {"exception ERoutageImpossible: " + versInconnu, "fin 0"}},
        {"cible inconnue en routage silencieux", [&] { return Appeler(inconnu, 0x1000, 1)->Journal; },
         {"exception ERoutageImpossibleSilencieux: " + versInconnu, "fin 0"}},
        {"route sans intermédiaire vers un autre identifiant", [&] { return Appeler(autre, 0x1000, 1)->Journal; },
         {"exception ERoutageImpossible: Routage impossible vers " + autre.ToString(), "fin 0"}},   // never silent
        {"sans réponse attendue", [&] { return Appeler(inconnu, 0x80000, 1)->Journal; }, {}},
        {"méthode inconnue, sans réponse", [&] { return Appeler(B->GetIdentifiant(), 0x80000, 1, 99)->Journal; }, {}},
        {"exécution refusée", [&] { return Appeler(B->GetIdentifiant(), 0, 1, 99)->Journal; },
         {"exception EExceptionSerialisable: La méthode d'indice 99 n'existe pas dans le service IServiceEssaiRoutes.", "fin 0"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.agir(), c.attendu) << c.nom;
    // a request with exchange number 0 produces nothing
    A->RouterRequete(A->GetIdentifiant(), inconnu, 0, 0, IServiceEssaiRoutes::IID, 3, {}, {});
    // a source unknown to B, when a response is awaited, is refused before anything is executed
    EXPECT_EQ(Erreur([&] { B->RouterRequete(inconnu, B->GetIdentifiant(), 5, 0x1000, IServiceEssaiRoutes::IID, 3, {}, {}); }),
              "ERoutageImpossibleSilencieux: Routage impossible depuis " + inconnu.ToString());
    EXPECT_EQ(Erreur([&] { B->RouterRequete(inconnu, B->GetIdentifiant(), 5, 0, IServiceEssaiRoutes::IID, 3, {}, {}); }),
              "ERoutageImpossible: Routage impossible depuis " + inconnu.ToString());
    EXPECT_EQ(Journal, QStringList());
}

TEST_F(DeuxInterlocuteurs, OneWayRequestIsExecutedAndNeverAnswered)
{
    const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>());
    const int32_t numero = A->GetGestionnaireReponses()->Abonner(x.Get());
    ASSERT_EQ(numero, 1);
    const TAppelCapture echec = Capturer<IServiceEssaiRoutes>([](IServiceEssaiRoutes* S) { S->Echouer("x"); });
    A->RouterRequete(A->GetIdentifiant(), B->GetIdentifiant(), 7, 0x80000, echec.Guid, echec.Indice, echec.Parametres, {});
    EXPECT_EQ(Journal, QStringList({"Echouer x"}));
    EXPECT_TRUE(x->Journal.isEmpty());
    EXPECT_FALSE(A->GetGestionnaireReponses()->AucunAppelEnAttente());
}

TEST_F(DeuxInterlocuteurs, BlocksExpireOnTheClock)
{
    const TGUID a = A->GetIdentifiant();
    B->Bloquer(a, 2, QStringLiteral("Trop de tentatives."));
    EXPECT_EQ(Appeler(B->GetIdentifiant(), 0, 1)->Journal, QStringList({"exception EExceptionRendueSerialisable: Trop de tentatives.", "fin 0"}));
    Temps += 119999;
    EXPECT_EQ(Appeler(B->GetIdentifiant(), 0, 2)->Journal.size(), 2);
    EXPECT_EQ(Journal, QStringList());
    Temps += 2;
    EXPECT_EQ(Appeler(B->GetIdentifiant(), 0, 3)->Journal, QStringList({"réponse -1 06000000", "fin 0"}));
    // a block without end holds while the source keeps its route, and goes with it
    B->Bloquer(a, 0, QStringLiteral("Bloqué."));
    Temps += int64_t(1) << 40;
    EXPECT_EQ(Appeler(B->GetIdentifiant(), 0, 4)->Journal.first(), "exception EExceptionRendueSerialisable: Bloqué.");
    DeconnecterInterlocuteurs(A.Get(), B.Get());
    ConnecterInterlocuteurs(A.Get(), B.Get());
    EXPECT_EQ(Appeler(B->GetIdentifiant(), 0, 5)->Journal, QStringList({"réponse -1 0a000000", "fin 0"}));
}

TEST_F(DeuxInterlocuteurs, EchoOfAnInterruptionComesBackToItsSource)
{
    const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>());
    const int32_t numero = A->GetGestionnaireReponses()->Abonner(x.Get());
    A->InterrompreAttente(A->GetIdentifiant(), B->GetIdentifiant(), numero, 0, QStringLiteral("Arrêt demandé."));
    EXPECT_EQ(x->Journal, QStringList({"exception EInterruptionAttenteReponse: Arrêt demandé.", "fin 0"}));
}

TEST_F(DeuxInterlocuteurs, CallbacksReachTheSubscriberOfTheirNumber)
{
    const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>());
    const int32_t numero = B->GetGestionnaireReponses()->Abonner(x.Get());
    // handed to A, as the parameter of a call to A would be
    B->GetGestionnaireReponses()->AttribuerAppelsRecents(A->GetIdentifiant());
    A->RouterRequete(A->GetIdentifiant(), B->GetIdentifiant(), numero, 0x100000 | 0x80000 | 0x1000, IServiceEssaiRoutes::IID,
                     2, QByteArray("\x01\x02", 2), {});
    A->RouterRequete(A->GetIdentifiant(), B->GetIdentifiant(), numero, 0x100000 | 0x80000 | 0x1000, IServiceEssaiRoutes::IID,
                     -1, {}, {});
    EXPECT_EQ(x->Journal, QStringList({"réponse 2 0102", "fin 0"}));
    EXPECT_TRUE(B->GetGestionnaireReponses()->AucunAppelEnAttente());
    EXPECT_EQ(Journal, QStringList());   // nothing was executed
}

namespace {

// A registered class that is not an exception, and counts how many of it are made.
class TObjetCompte : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TObjetCompte, TObjetSerialisable)
public:
    explicit TObjetCompte(bool ALiberationAuto = false) : TObjetSerialisable(ALiberationAuto) { ++Crees; }
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation) override { F->EcrireString(QStringLiteral("m")); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override { (void)F->LireString(); }
    static inline int32_t Crees = 0;
};

} // namespace

// Peer data choose the class made from an exception response: only exceptions are made, and
// another class is refused before anything of it is made.
TEST_F(DeuxInterlocuteurs, ExceptionResponsesMakeExceptionClassesOnly)
{
    const TGUID a = A->GetIdentifiant(), b = B->GetIdentifiant();
    TObjetCompte::DeclarerMetaInfoClasse();
    TBinaryFormatter w;
    std::unique_ptr<TObjetCompte, FreeObjectDeleter> objet(NewObject<TObjetCompte>());
    w.SerialiserObjet(objet.get(), TFSTout::Classe());
    const QByteArray pasUneException = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    TBinaryFormatter w2;
    const RefPtr<TErreur> resultat(NewObject<TErreur>(QStringLiteral("pas une exception")));
    w2.SerialiserInterface(static_cast<IResultat*>(resultat.Get()), TFSTout::Classe());
    const QByteArray unResultat = static_cast<TMemoryStream*>(w2.GetFlux())->Bytes();
    TObjetCompte::Crees = 0;
    struct Cas { const char* nom; QByteArray payload; QString attendu; };
    const Cas cas[] = {
        {"un objet", pasUneException, "exception EExceptionSerialisable: Transtypage de classe incorrect"},
        {"un résultat", unResultat, "exception EExceptionSerialisable: Transtypage de classe incorrect"},
        {"NIL", QByteArray("\x03\0\0\0NIL", 7), "exception EExceptionSerialisable: Transtypage de classe incorrect"},
        {"classe inconnue", QByteArray("\x05\0\0\0EFAUX\0\0\0\0", 13),
         "exception EExceptionSerialisable: Les méta-informations de nom \"EFAUX\" sont incomplètes ou manquantes."},
        {"exception", A->SerialiserException(ERoutageImpossible(QStringLiteral("r"))), "exception ERoutageImpossible: r"},
    };
    for (const Cas& c : cas) {
        const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>());
        const int32_t numero = A->GetGestionnaireReponses()->Abonner(x.Get());
        B->RouterReponse(b, a, numero, 0, 1, c.payload);
        // the call ends with the reason instead of waiting for ever
        EXPECT_EQ(x->Journal, QStringList({c.attendu, "fin 0"})) << c.nom;
    }
    EXPECT_EQ(TObjetCompte::Crees, 0);
}

TEST_F(DeuxInterlocuteurs, TargetedNotificationsAndSubscribersDecide)
{
    const RefPtr<TAbonneInterlocuteurEssai> s(NewObject<TAbonneInterlocuteurEssai>());
    const TGUID x = TGUID::Creer(), y = TGUID::Creer();
    s->Refuse = y;
    A->GetAbonnes()->Abonner(s.Get(), false);
    EXPECT_TRUE(A->AutoriserNotification(x, 0x2000));   // no target set: everyone
    A->SetIdCibleNotification(x);
    EXPECT_TRUE(A->AutoriserNotification(x, 0x2000));
    EXPECT_FALSE(A->AutoriserNotification(TGUID::Creer(), 0x2000));
    EXPECT_TRUE(A->AutoriserNotification(TGUID::Creer(), 0x10));
    EXPECT_FALSE(A->AutoriserNotification(y, 0x10));     // a subscriber refuses
    A->GetAbonnes()->DesabonnerTout();
}

// The annex data of an outgoing call; a writer that fails ends the callbacks registered meanwhile.
TEST_F(DeuxInterlocuteurs, AnnexDataOfOutgoingCalls)
{
    class TAnnexes : public TAvecInterfaces<TObjetInterfacable, IGestionDonneesAnnexes>
    {
        VW_CLASS(TAnnexes, TObjetInterfacable)
    public:
        TAnnexes() : inherited(true) {}
        void EcrireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
        {
            if (AAutorisations & 0x8000) throw Exception(QStringLiteral("jeton absent"));
            F->EcrireInteger(int32_t(AAutorisations));
        }
        RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter*, uint32_t) override { return {}; }
    };
    EXPECT_TRUE(A->GetDonneesAnnexes(0).isEmpty());
    A->SetGestionDonneesAnnexes(RefPtr<TAnnexes>(NewObject<TAnnexes>()).Get());
    EXPECT_EQ(A->GetDonneesAnnexes(0x10), QByteArray("\x10\0\0\0", 4));
    const RefPtr<TAbonneAppel> x(NewObject<TAbonneAppel>());
    A->GetGestionnaireReponses()->Abonner(x.Get());   // a callback registered while the parameters were written
    EXPECT_EQ(Erreur([&] { A->GetDonneesAnnexes(0x8000); }), "Exception: jeton absent");
    EXPECT_EQ(x->Journal, QStringList({"fin 1 jeton absent"}));
    A->SetGestionDonneesAnnexes(nullptr);
}
