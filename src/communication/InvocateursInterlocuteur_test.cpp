// A console and a server interlocutor joined by a fake channel, each with a connector whose
// factory makes the real invokers: fetching the server's proxies, synchronous and one-way calls
// through them, remote failures, progress callbacks, wait limits on a fake clock and the
// notifications that arrive before the fetch.
#include "communication/CanalFactice_testsupport.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/SerialisateurParametreCallback.h"
#include "communication/ServiceGestionProxies.h"
#include "core/Diagnostic.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/ServiceFabriqueProgression.h"
#include <gtest/gtest.h>

#define VW_SERVICE_IServiceEssaiInvocation(METHODE)                                                         \
    METHODE(int32_t, Doubler, (int32_t, AValeur))                                                          \
    METHODE(void, Noter, (const QString&, ATexte))                                                         \
    METHODE(void, Echouer, (const QString&, AMessage))                                                     \
    METHODE(int32_t, Patienter, (int32_t, ADureeMs))                                                       \
    METHODE(void, Traiter, (RefPtr<IFabriqueProgression>, AFabrique, Serialisateur<TSerialisateurFabriqueProgression>()), \
            (int32_t, AEtapes))                                                                            \
    METHODE(void, Garder, (RefPtr<INotifEssaiRoutes>, ARappel, Serialisateur<TSerialisateurParametreCallback>()))
VW_SERVICE_INVOCABLE(IServiceEssaiInvocation, "{6B2E8D41-3F70-4C9A-9E15-7A0C4D2B8F63}", VW_SERVICE_IServiceEssaiInvocation)

namespace {

using O = TVWPatienceOption;

QStringList GIgnorees;
void NoterIgnoree(const QString& AContexte, const QString& AMessage)
{
    GIgnorees.append(AContexte + QStringLiteral(" : ") + AMessage);
}

class TServiceEssaiInvocation : public TAvecInterfaces<TServiceInvocable, IServiceEssaiInvocation>
{
    VW_CLASS(TServiceEssaiInvocation, TServiceInvocable)
public:
    TServiceEssaiInvocation(TListeProxiesServicesInvocables* AListe, QStringList* AJournal)
        : inherited(AListe), FJournal(AJournal) {}
    int32_t Doubler(int32_t AValeur) override { return 2 * AValeur; }
    void Noter(const QString& ATexte) override { FJournal->append(ATexte); }
    void Echouer(const QString& AMessage) override { throw EErreurEssaiRoutes(AMessage); }
    int32_t Patienter(int32_t ADureeMs) override
    {
        FJournal->append(QStringLiteral("patienter %1").arg(ADureeMs));
        return ADureeMs;
    }
    void Traiter(RefPtr<IFabriqueProgression> AFabrique, int32_t AEtapes) override
    {
        const RefPtr<IProgression> p = AFabrique->NouvelleProgression({O::VWPOPourcentageProgression}, QStringLiteral("Copie"));
        p->SetValeurMax(AEtapes);
        p->SetTexteInfo(QStringLiteral("Étape finale"));
        p->SetValeur(AEtapes);
    }
    void Garder(RefPtr<INotifEssaiRoutes> ARappel) override
    {
        if (ARappel) ARappel->Evenement(7, QStringLiteral("rappel"));
        Rappel = ARappel;
    }
    RefPtr<INotifEssaiRoutes> Rappel;

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceEssaiInvocation>().Get()); }

private:
    QStringList* FJournal;
};

// The console's progress factory: what the wait window would show.
class TFabriqueEssai : public TAvecInterfaces<TObjetInterfacable, IFabriqueProgressionAsync, ICallbackServiceAsynchrone>
{
    VW_CLASS(TFabriqueEssai, TObjetInterfacable)
public:
    TFabriqueEssai() : inherited(true) {}
    void Instancier(const TGUID&, TVWPatienceOptions, const QString& ACaption) override { Journal << QStringLiteral("Instancier ") + ACaption; }
    void Liberer(const TGUID&) override { Journal << QStringLiteral("Liberer"); }
    void Afficher(const TGUID&) override { Journal << QStringLiteral("Afficher"); }
    void Masquer(const TGUID&) override { Journal << QStringLiteral("Masquer"); }
    void SetChangeTitre(const TGUID&, const QString& ATexte) override { Journal << QStringLiteral("Titre ") + ATexte; }
    void SetTexteInfo(const TGUID&, const QString& ATexte) override { Journal << QStringLiteral("Info ") + ATexte; }
    void SetValeur(const TGUID&, int32_t AValeur) override { Journal << QStringLiteral("Valeur %1").arg(AValeur); }
    void SetValeurMin(const TGUID&, int32_t AValeur) override { Journal << QStringLiteral("Min %1").arg(AValeur); }
    void SetValeurMax(const TGUID&, int32_t AValeur) override { Journal << QStringLiteral("Max %1").arg(AValeur); }
    void SetOptions(const TGUID&, TVWPatienceOptions) override { Journal << QStringLiteral("Options"); }
    void AppelTermine(bool AInterrompu, const QString& AMessage) override
    {
        Journal << QStringLiteral("fin %1 %2").arg(AInterrompu).arg(AMessage).trimmed();
    }
    QStringList Journal;
};

class TRappelEssai : public TAvecInterfaces<TObjetInterfacable, INotifEssaiRoutes, ICallbackServiceAsynchrone>
{
    VW_CLASS(TRappelEssai, TObjetInterfacable)
public:
    TRappelEssai() : inherited(true) {}
    void Evenement(int32_t ANumero, const QString& ATexte) override { Journal << QStringLiteral("%1 %2").arg(ANumero).arg(ATexte); }
    void AppelTermine(bool AInterrompu, const QString& AMessage) override
    {
        Journal << QStringLiteral("fin %1 %2").arg(AInterrompu).arg(AMessage).trimmed();
    }
    QStringList Journal;
};

// The wait of the console's GUI thread: delivers what the channel may deliver; when nothing
// can move, 100 ms pass on the fake clock and the idle services run.
class TAttenteEssai : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteEssai, TObjetInterfacable)
public:
    explicit TAttenteEssai(int64_t* ATemps) : inherited(true), FTemps(ATemps) {}
    void Reveiller(TThread*) override {}
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override
    {
        Pas.append(APas);
        for (int32_t n = 0; n < 100000; ++n) {
            if (ACondition->EstAtteinte(Forcer, false)) return;
            bool livre = false;
            for (TCanalFactice* c : Canaux) livre = c->Livrer() || livre;
            if (livre) continue;
            *FTemps += 100;
            if (Action) Action(*FTemps);
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
        }
        ADD_FAILURE() << "attente sans fin";
        ACondition->EstAtteinte(true, false);
    }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

    QList<TCanalFactice*> Canaux;
    QList<int64_t> Pas;
    bool Forcer = false;
    std::function<void(int64_t)> Action;

private:
    int64_t* FTemps;
};

// A server subscriber that refuses every client.
class TAbonneRefus : public TAbonneInterlocuteurEssai
{
    VW_CLASS(TAbonneRefus, TAbonneInterlocuteurEssai)
public:
    TAbonneRefus() = default;
    void SurVerificationContraintesApplicatives(const TGUID& AIdInterlocuteurImage) override
    {
        Appelant = AIdInterlocuteurImage;
        throw Exception(QStringLiteral("Client refusé."));
    }
    TGUID Appelant;
};

class TConnecteurEssai : public TAvecInterfaces<TObjetInterfacable, IConnecteurInterlocuteur>
{
    VW_CLASS(TConnecteurEssai, TObjetInterfacable)
public:
    TConnecteurEssai() : inherited(true) {}
    bool EstActif() override { return true; }
    void SetActif(bool) override {}
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return Fabrique; }
    RefPtr<IFabriqueInvocateursInterlocuteurs> Fabrique;
};

struct ConsoleEtServeur : ::testing::Test
{
    void SetUp() override
    {
        EErreurEssaiRoutes::DeclarerMetaInfoClasse();
        Attente = RefPtr<TAttenteEssai>(NewObject<TAttenteEssai>(&Temps));
        Timeout = RefPtr<TTimeoutInterlocuteur>(NewObject<TTimeoutInterlocuteur>(5000));
        Timeout->SetHorloge([this] { return Temps; });
        ConnecteurConsole = RefPtr<TConnecteurEssai>(NewObject<TConnecteurEssai>());
        ConnecteurConsole->Fabrique = NewObject<TFabriqueInvocateursInterlocuteurs>(128, Attente.Get(), Timeout.Get());
        ConnecteurServeur = RefPtr<TConnecteurEssai>(NewObject<TConnecteurEssai>());
        ConnecteurServeur->Fabrique = NewObject<TFabriqueInvocateursInterlocuteurs>(1, nullptr, nullptr);
        Console = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(1, ConnecteurConsole.Get()));
        Serveur = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(128, ConnecteurServeur.Get()));
        Service = RefPtr<TServiceEssaiInvocation>(NewObject<TServiceEssaiInvocation>(Serveur->GetListeProxies(), &Journal));
        Canal = std::make_unique<TCanalFactice>(Console.Get(), Serveur.Get(), QStringLiteral("cs"));
        Attente->Canaux = {Canal.get()};
        // a request for Patienter(d) reaches the server d ms after it was sent
        Canal->Retenu = [this](const TMessageFactice& M) { return Retenu(M); };
        Canal->Ouvrir();
        Pomper({Canal.get()});
        Image = TrouverInterlocuteurConnecteAvecAttributs(Console.Get(), 128);
        Precedent = DefinirGestionnaireExceptionIgnoree(&NoterIgnoree);
        GIgnorees.clear();
    }

    void TearDown() override
    {
        Pomper({Canal.get()});
        DefinirGestionnaireExceptionIgnoree(Precedent);
        Service->Rappel = nullptr;
        Service = nullptr;
        if (Image) Image->DesabonnerProxies(nullptr);
        Image = nullptr;
        Canal.reset();
        Console->SetConnecte(false);
        Serveur->SetConnecte(false);
    }

    bool Retenu(const TMessageFactice& M)
    {
        if (M.Cote != 0 || !(M.Autorisations & DrapeauxMessage::Requete)) return false;
        const auto r = MessagesInterlocuteur::LireRequete(M.Donnees);
        if (r.GuidService != IServiceEssaiInvocation::IID || r.IndiceMethode != 6 || r.Parametres.size() < 4) return false;
        const QPair<int32_t, QByteArray> cle(M.Echange, r.Parametres);
        if (!Envois.contains(cle)) Envois.insert(cle, Temps);
        int32_t duree = 0;
        memcpy(&duree, r.Parametres.constData(), 4);
        return Temps < Envois.value(cle) + duree;
    }

    RefPtr<IServiceEssaiInvocation> Distant()
    {
        Image->RecupererProxiesDistants(nullptr);
        return Image->GetListeProxies()->GetService<IServiceEssaiInvocation>();
    }

    // "ok <result> @<end time>" or the failure.
    QString Patienter(IServiceEssaiInvocation* AService, int32_t ADureeMs)
    {
        QString r;
        const QString erreur = Erreur([&] { r = QStringLiteral("ok %1 @%2").arg(AService->Patienter(ADureeMs)).arg(Temps); });
        return erreur == QStringLiteral("(rien)") ? r : erreur + QStringLiteral(" @%1").arg(Temps);
    }

    int64_t Temps = 0;
    RefPtr<TAttenteEssai> Attente;
    RefPtr<TTimeoutInterlocuteur> Timeout;
    RefPtr<TConnecteurEssai> ConnecteurConsole, ConnecteurServeur;
    RefPtr<TInterlocuteur> Console, Serveur;
    RefPtr<IInterlocuteur> Image;
    RefPtr<TServiceEssaiInvocation> Service;
    std::unique_ptr<TCanalFactice> Canal;
    QStringList Journal;
    QHash<QPair<int32_t, QByteArray>, int64_t> Envois;
    TGestionnaireExceptionIgnoree Precedent = nullptr;
};

} // namespace

TEST_F(ConsoleEtServeur, FetchedProxiesCarrySynchronousAndOneWayCallsAndRemoteFailures)
{
    ASSERT_TRUE(Image && Image->EstImage());
    EXPECT_FALSE(Image->ProxiesRecuperes());
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    ASSERT_TRUE(distant);
    EXPECT_TRUE(Image->ProxiesRecuperes());
    // the verification came too; the management service is for its own kind of client only
    EXPECT_FALSE(Image->GetListeProxies()->ProxyRecense(IServiceGestionProxies::IID));
    EXPECT_TRUE(Image->GetListeProxies()->ProxyRecense(IServiceVerificationContraintesApplicatives::IID));

    EXPECT_EQ(distant->Doubler(21), 42);
    EXPECT_EQ(Timeout->NombreEchanges(), 0);   // every exchange ended
    EXPECT_EQ(Erreur([&] { distant->Echouer(QStringLiteral("Base verrouillée")); }),
              QStringLiteral("EErreurEssaiRoutes: Base verrouillée"));

    // one-way: the same service through a proxy that may not wait
    auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>(0xFFFFFFFF, true);
    const RefPtr<IInvocateurService> invocateur =
        Image->GetFabriqueInvocateurs()->CreerInvocateur(Image.Get(), Image->GetIdentifiantOrigine(), 0, 0);
    proxy->SetInvocateur(invocateur.Get());
    const RefPtr<TAbonneNotifEssai> abonne(NewObject<TAbonneNotifEssai>(&Journal));
    Serveur->GetListeProxies()->AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
        TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>(0xFFFFFFFF, true)).Get());
    Serveur->GetListeProxies()->GetProxy(INotifEssaiRoutes::IID)->SetImplementation(static_cast<INotifEssaiRoutes*>(abonne.Get()));
    const int32_t avant = dynamic_cast<TGestionnaireReponsesServicesInvocables*>(Image->GetGestionnaireReponses().Get())->DernierNumero();
    Interroger<INotifEssaiRoutes>(proxy)->Evenement(3, QStringLiteral("sans attente"));
    EXPECT_TRUE(Journal.isEmpty());   // nothing awaited: still on the channel
    EXPECT_EQ(dynamic_cast<TGestionnaireReponsesServicesInvocables*>(Image->GetGestionnaireReponses().Get())->DernierNumero(), avant);
    Pomper({Canal.get()});
    EXPECT_EQ(Journal, QStringList{QStringLiteral("3 sans attente")});
}

TEST_F(ConsoleEtServeur, FetchOnceRefusalAndDisconnection)
{
    // a second fetch while fetched does nothing
    Distant();
    const int32_t emis = int32_t(Canal->Emis.size());
    Image->RecupererProxiesDistants(nullptr);
    EXPECT_EQ(Canal->Emis.size(), emis);

    // letting them go, then a server subscriber that refuses the client
    Image->DesabonnerProxies(nullptr);
    EXPECT_FALSE(Image->ProxiesRecuperes());
    EXPECT_FALSE(Image->GetListeProxies()->ProxyRecense(IServiceEssaiInvocation::IID));
    const RefPtr<TAbonneRefus> refus(NewObject<TAbonneRefus>());
    Serveur->GetAbonnes()->Abonner(refus.Get(), false);
    EXPECT_EQ(Erreur([&] { Image->RecupererProxiesDistants(nullptr); }), QStringLiteral("EExceptionRendueSerialisable: Client refusé."));
    EXPECT_EQ(refus->Appelant, Image->GetIdentifiant());   // the calling image
    EXPECT_FALSE(Image->ProxiesRecuperes());
    EXPECT_FALSE(Image->GetListeProxies()->ProxyRecense(IServiceEssaiInvocation::IID));
    Serveur->GetAbonnes()->DesabonnerTout();

    // a non-image lets nothing go
    Console->DesabonnerProxies(nullptr);
    EXPECT_TRUE(Console->GetListeProxies()->ProxyRecense(IServiceGestionProxies::IID));
}

// A server that publishes no verification service is not asked to verify: the fetch succeeds
// and its subscribers hear nothing.
TEST_F(ConsoleEtServeur, NoVerificationProxyNoVerificationCall)
{
    Serveur->GetListeProxies()->SetProxy(IServiceVerificationContraintesApplicatives::IID, nullptr);
    const RefPtr<TAbonneRefus> refus(NewObject<TAbonneRefus>());
    Serveur->GetAbonnes()->Abonner(refus.Get(), false);
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    ASSERT_TRUE(distant);
    EXPECT_TRUE(Image->ProxiesRecuperes());
    EXPECT_FALSE(Image->GetListeProxies()->ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
    EXPECT_TRUE(refus->Appelant.EstNul());
    EXPECT_EQ(distant->Doubler(4), 8);
    Serveur->GetAbonnes()->DesabonnerTout();
}

TEST_F(ConsoleEtServeur, NotificationsBeforeTheFetchAreReplayedOnceAfterIt)
{
    // the server publishes a notification; its proxy sends to every image of the server
    auto notif = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>(0xFFFFFFFF, true);
    notif->SetInvocateur(TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(Serveur.Get(), 0).Get());
    Serveur->GetGestionnaireInvocateursMultiplesCS()->AjouterProxy(notif.Get(),
                                                                  TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    const RefPtr<TAbonneNotifEssai> abonne(NewObject<TAbonneNotifEssai>(&Journal));
    TGestionnaireInvocateursMultiplesCS* console = Console->GetGestionnaireInvocateursMultiplesCS();
    console->GetInvocateur<INotifEssaiRoutes>()->Abonner(abonne.Get(), false);

    Serveur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->Invoquer()->Evenement(1, QStringLiteral("tôt"));
    Pomper({Canal.get()});
    EXPECT_TRUE(Journal.isEmpty());   // queued by the image
    Image->RecupererProxiesDistants(console);
    EXPECT_EQ(Journal, QStringList{QStringLiteral("1 tôt")});
    Serveur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifEssaiRoutes>()->Invoquer()->Evenement(2, QStringLiteral("après"));
    Pomper({Canal.get()});
    EXPECT_EQ(Journal, QStringList({QStringLiteral("1 tôt"), QStringLiteral("2 après")}));

    Image->DesabonnerProxies(console);
    console->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
    Serveur->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
}

TEST_F(ConsoleEtServeur, ProgressFactoryIsRelayedThenEnded)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    const RefPtr<TFabriqueEssai> fabrique(NewObject<TFabriqueEssai>());
    const RefPtr<IFabriqueProgression> locale(NewObject<TFabriqueProgression>(fabrique.Get()));
    distant->Traiter(locale, 4);
    Pomper({Canal.get()});
    EXPECT_EQ(fabrique->Journal, QStringList({QStringLiteral("Instancier Copie"), QStringLiteral("Max 4"),
                                              QStringLiteral("Info Étape finale"), QStringLiteral("Valeur 4"),
                                              QStringLiteral("Liberer"), QStringLiteral("fin 0")}));
    EXPECT_TRUE(Image->GetGestionnaireReponses()->AucunAppelEnAttente());

    // a nil callback travels as 0 and registers nothing
    distant->Garder(nullptr);
    EXPECT_FALSE(Service->Rappel);
    EXPECT_TRUE(Image->GetGestionnaireReponses()->AucunAppelEnAttente());
}

TEST_F(ConsoleEtServeur, KeptCallbackEndsWithTheChannel)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    const RefPtr<TRappelEssai> rappel(NewObject<TRappelEssai>());
    distant->Garder(RefPtr<INotifEssaiRoutes>(rappel.Get()));
    Pomper({Canal.get()});
    EXPECT_EQ(rappel->Journal, QStringList{QStringLiteral("7 rappel")});
    // the server keeps it: the registration outlives the call
    EXPECT_FALSE(Image->GetGestionnaireReponses()->AucunAppelEnAttente());
    Canal->Fermer();
    EXPECT_EQ(rappel->Journal.last(), QStringLiteral("fin 1 Le canal de communication a été fermé."));
    // the server's image of the console is gone: dropping the proxy sends nothing
    const int32_t emis = int32_t(Canal->Emis.size());
    Service->Rappel = nullptr;
    EXPECT_EQ(Canal->Emis.size(), emis);
    EXPECT_TRUE(GIgnorees.isEmpty()) << GIgnorees.join(QLatin1Char('\n')).toStdString();   // not even tried
}

// The end of a callback carries its number: a pending synchronous call's number, sent as a
// callback's end, must not end that call as an empty success.
TEST_F(ConsoleEtServeur, CallbackEndForAPendingCallNumberIsRefused)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    Attente->Action = [&](int64_t ATemps) {
        if (ATemps != 500) return;
        auto* reponses = dynamic_cast<TGestionnaireReponsesServicesInvocables*>(Image->GetGestionnaireReponses().Get());
        ASSERT_TRUE(reponses);
        const int32_t numero = reponses->DernierNumero();
        for (const int32_t indice : {-1, 0})
            Serveur->RouterRequete(Serveur->GetIdentifiant(), Console->GetIdentifiant(), numero,
                                   DrapeauxMessage::Callback | DrapeauxMessage::SansReponse, TGUID(), indice, {}, {});
    };
    EXPECT_EQ(Patienter(distant.Get(), 1000), QStringLiteral("ok 1000 @1000"));
    Attente->Action = nullptr;
    ASSERT_EQ(GIgnorees.size(), 2);
    EXPECT_TRUE(GIgnorees[0].startsWith(QStringLiteral("Réception d'un rappel : Le rappel n° "))) << GIgnorees[0].toStdString();
}

// A kept callback answers the interlocutor it was handed to, and nobody else.
TEST_F(ConsoleEtServeur, CallbackAnswersOnlyTheInterlocutorItWentTo)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    const RefPtr<TRappelEssai> rappel(NewObject<TRappelEssai>());
    distant->Garder(RefPtr<INotifEssaiRoutes>(rappel.Get()));
    Pomper({Canal.get()});
    ASSERT_EQ(rappel->Journal, QStringList{QStringLiteral("7 rappel")});
    auto* reponses = dynamic_cast<TGestionnaireReponsesServicesInvocables*>(Image->GetGestionnaireReponses().Get());
    ASSERT_TRUE(reponses);
    int32_t numero = 0;
    for (int32_t n = reponses->DernierNumero(); n > 0 && numero == 0; --n)
        if (reponses->EstCallbackDe(n, Serveur->GetIdentifiant())) numero = n;
    ASSERT_NE(numero, 0);
    const TGUID autre = TGUID::Creer();
    EXPECT_FALSE(reponses->EstCallbackDe(numero, autre));
    // another source ending it changes nothing
    Console->RouterRequete(autre, Console->GetIdentifiant(), numero, DrapeauxMessage::Callback | DrapeauxMessage::SansReponse,
                           TGUID(), -1, {}, {});
    EXPECT_EQ(rappel->Journal, QStringList{QStringLiteral("7 rappel")});
    EXPECT_FALSE(reponses->AucunAppelEnAttente());
    // the server dropping it ends it
    Service->Rappel = nullptr;
    Pomper({Canal.get()});
    EXPECT_EQ(rappel->Journal.last(), QStringLiteral("fin 0"));
    EXPECT_TRUE(reponses->AucunAppelEnAttente());
}

TEST_F(ConsoleEtServeur, EachCallHasItsOwnDeadline)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    Temps = 0;
    // one call of 6 s: interrupted 5 s after it began
    EXPECT_EQ(Patienter(distant.Get(), 6000),
              QStringLiteral("EInterruptionAttenteReponse: La durée d'exécution maximale est dépassée. @5000"));
    EXPECT_EQ(Attente->Pas.last(), 500);
    EXPECT_EQ(Timeout->NombreEchanges(), 0);

    // two calls of 4 s, the second starting 2 s after the first: both within their own limit
    Pomper({Canal.get()});
    Temps = 10000;
    QString second;
    Attente->Action = [&](int64_t ATemps) {
        if (ATemps != 12000) return;
        second = Patienter(distant.Get(), 4000);
    };
    EXPECT_EQ(Patienter(distant.Get(), 4000), QStringLiteral("ok 4000 @16000"));
    EXPECT_EQ(second, QStringLiteral("ok 4000 @16000"));   // the first answer waited under the second's wait
    Attente->Action = nullptr;
}

TEST_F(ConsoleEtServeur, NewCallsAreRefusedBeforeSendingWhileAnInterruptionRuns)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    QString second, refus;
    Attente->Action = [&](int64_t ATemps) {
        if (ATemps == 1000) second = Patienter(distant.Get(), 3000);
        if (ATemps == 2000) {
            Timeout->InterrompreEchanges(QStringLiteral("Arrêt demandé."));
            refus = Erreur([&] { distant->Noter(QStringLiteral("trop tard")); });
        }
    };
    EXPECT_EQ(Patienter(distant.Get(), 3000), QStringLiteral("EInterruptionAttenteReponse: Arrêt demandé. @2000"));
    EXPECT_EQ(second, QStringLiteral("EInterruptionAttenteReponse: Arrêt demandé. @2000"));
    EXPECT_EQ(refus, QStringLiteral("Exception: Interruption en cours."));
    Attente->Action = nullptr;
    EXPECT_FALSE(Timeout->EnInterruption());
    Pomper({Canal.get()});
    Temps += 10000;
    Pomper({Canal.get()});
    // the refused call never reached the server; the next one does
    EXPECT_FALSE(Journal.contains(QStringLiteral("trop tard")));
    distant->Noter(QStringLiteral("à nouveau"));
    EXPECT_TRUE(Journal.contains(QStringLiteral("à nouveau")));
}

TEST_F(ConsoleEtServeur, ForcedWaitEndsOnlyInterruptibleCalls)
{
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    Attente->Forcer = true;
    EXPECT_EQ(Patienter(distant.Get(), 1000),
              QStringLiteral("EAbort: L'attente a été interrompue avant d'obtenir une réponse. @0"));
    Attente->Forcer = false;
    Pomper({Canal.get()});
    // a non-interruptible call keeps waiting when forced
    const RefPtr<TAbonneReponseServiceInvocableSynchrone> abonne(NewObject<TAbonneReponseServiceInvocableSynchrone>(false));
    EXPECT_FALSE(abonne->EstAtteinte(true, false));
    abonne->TraiterReponse(-1, nullptr, QByteArray("ok"), 0);
    abonne->FinAttente(false, QString());
    QByteArray r;
    abonne->AttendreReponse(r, nullptr, 0);
    EXPECT_EQ(r, QByteArray("ok"));
}

// The flag 0x40000000 declared by the server on a method: the fetched proxy's invoker sends it,
// a forced end of the wait does not end that call, which gets its answer; another method
// without it is abandoned.
TEST_F(ConsoleEtServeur, NonInterruptibleFlagThroughAnInvokerOutlivesAForcedWait)
{
    const RefPtr<IProxyServiceInvocable> proxy = Serveur->GetListeProxies()->GetProxy(IServiceEssaiInvocation::IID);
    auto* publie = dynamic_cast<TProxyGeneriqueServiceInvocable*>(proxy.Get());
    ASSERT_TRUE(publie);
    publie->GetInfoService()->GetMethodeParNom(QStringLiteral("Patienter"))->AutorisationsSpeciales |=
        DrapeauxMessage::AttenteNonInterruptible;
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    Attente->Forcer = true;
    EXPECT_EQ(Erreur([&] { distant->Doubler(2); }),
              QStringLiteral("EAbort: L'attente a été interrompue avant d'obtenir une réponse."));
    const int64_t debut = Temps;
    const QString r = Patienter(distant.Get(), 1000);
    EXPECT_TRUE(r.startsWith(QStringLiteral("ok 1000 @"))) << r.toStdString();
    EXPECT_GE(Temps - debut, 1000);   // it waited for the server's answer
    Attente->Forcer = false;
    Pomper({Canal.get()});
}

TEST(TimeoutInterlocuteur, ZeroNeverInterruptsAndUnknownEndsChangeNothing)
{
    int64_t temps = 0;
    const RefPtr<TTimeoutInterlocuteur> t(NewObject<TTimeoutInterlocuteur>(0));
    t->SetHorloge([&] { return temps; });
    const RefPtr<TInterlocuteur> i(NewObject<TInterlocuteur>(1));
    t->DebutEchange(i.Get(), TGUID::Creer(), TGUID::Creer(), 1, 0);
    EXPECT_TRUE(t->ServiceVerification()->GetActif());
    temps = int64_t(1) << 40;
    t->Verifier();   // would route an interruption to an unknown target otherwise
    t->FinEchange(i.Get(), 2);
    EXPECT_EQ(t->NombreEchanges(), 1);
    t->FinEchange(i.Get(), 1);
    EXPECT_EQ(t->NombreEchanges(), 0);
    EXPECT_FALSE(t->ServiceVerification()->GetActif());
    // the default duration comes from the libraries' options
    EXPECT_EQ(RefPtr<TTimeoutInterlocuteur>(NewObject<TTimeoutInterlocuteur>())->GetDureeMax(), 300000);
    i->SetConnecte(false);
}

TEST_F(ConsoleEtServeur, TargetedNotificationReachesOneImageAndResetsTheTarget)
{
    const RefPtr<IInvocateurService> notif = TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(Serveur.Get(), 0);
    const TGUID autre = TGUID::Creer();
    Serveur->SetIdCibleNotification(autre);   // an identifier that is not an image: nobody gets it
    QByteArray r, p("x");
    const int32_t emis = int32_t(Canal->Emis.size());
    notif->Invoquer(r, INotifEssaiRoutes::IID, 3, p, DrapeauxMessage::NotificationCiblee, false);
    EXPECT_EQ(Canal->Emis.size(), emis);
    EXPECT_TRUE(Serveur->GetIdCibleNotification().EstNul());
    notif->Invoquer(r, INotifEssaiRoutes::IID, 3, p, 0, false);
    ASSERT_EQ(Canal->Emis.size(), emis + 1);
    EXPECT_EQ(Canal->Emis.last().Autorisations & 0x1010, 0x1010u);
    EXPECT_EQ(Canal->Emis.last().Cible, Image->GetIdentifiant());
    Canal->Retenu = nullptr;
}

// A callback parameter's serialiser carries its interface's description: written, it holds the
// callback's methods; read back by a serialiser that knows nothing, it writes the same bytes.
TEST(SerialisateurParametreCallback, DescriptionTravelsWithTheParameter)
{
    const RefPtr<TSerialisateurParametreCallback> s(NewObject<TSerialisateurParametreCallback>());
    s->Guid = INotifEssaiRoutes::IID;
    auto ecrire = [](TSerialisateurParametreCallback* AS) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        AS->Serialiser(f.get(), TFSTout::Classe());
        return static_cast<TMemoryStream*>(f->GetFlux())->Bytes();
    };
    const QByteArray octets = ecrire(s.Get());
    EXPECT_TRUE(octets.contains("Evenement")) << octets.toHex().toStdString();
    TBytesStream flux(octets);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> lecteur(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux));
    const RefPtr<TSerialisateurParametreCallback> relu(NewObject<TSerialisateurParametreCallback>());
    relu->Deserialiser(lecteur.get(), TFSTout::Classe());
    EXPECT_EQ(relu->Guid, INotifEssaiRoutes::IID);
    EXPECT_EQ(ecrire(relu.Get()), octets);
}

namespace {

// A server subscriber that runs an action when a client asks to be verified, during its fetch.
class TAbonneVerification : public TAbonneInterlocuteurEssai
{
    VW_CLASS(TAbonneVerification, TAbonneInterlocuteurEssai)
public:
    explicit TAbonneVerification(std::function<void()> AAction) : FAction(std::move(AAction)) {}
    void SurVerificationContraintesApplicatives(const TGUID&) override
    {
        if (FAction) FAction();
    }

private:
    std::function<void()> FAction;
};

// A second console on its own channel to the same server.
struct DeuxConsoles : ConsoleEtServeur
{
    void SetUp() override
    {
        ConsoleEtServeur::SetUp();
        ConnecteurConsole2 = RefPtr<TConnecteurEssai>(NewObject<TConnecteurEssai>());
        ConnecteurConsole2->Fabrique = NewObject<TFabriqueInvocateursInterlocuteurs>(128, Attente.Get(), Timeout.Get());
        Console2 = RefPtr<TInterlocuteur>(NewObject<TInterlocuteur>(1, ConnecteurConsole2.Get()));
        Canal2 = std::make_unique<TCanalFactice>(Console2.Get(), Serveur.Get(), QStringLiteral("cs2"));
        Attente->Canaux.append(Canal2.get());
        Canal2->Ouvrir();
        Pomper({Canal2.get()});
        Image2 = TrouverInterlocuteurConnecteAvecAttributs(Console2.Get(), 128);
    }
    void TearDown() override
    {
        Pomper({Canal.get(), Canal2.get()});
        if (Image2) Image2->DesabonnerProxies(nullptr);
        Image2 = nullptr;
        Attente->Canaux.removeAll(Canal2.get());
        Canal2.reset();
        Console2->SetConnecte(false);
        ConsoleEtServeur::TearDown();
    }

    RefPtr<TConnecteurEssai> ConnecteurConsole2;
    RefPtr<TInterlocuteur> Console2;
    RefPtr<IInterlocuteur> Image2;
    std::unique_ptr<TCanalFactice> Canal2;
};

} // namespace

// One-way, that is asynchronous: a service the server publishes as callable without waiting
// keeps that on the proxy the console fetches; a call returns at once, registers no number, is
// run once when the channel delivers it and is never answered.
TEST_F(ConsoleEtServeur, OneWayCallThroughAFetchedProxyIsNeverAnswered)
{
    const RefPtr<TAbonneNotifEssai> abonne(NewObject<TAbonneNotifEssai>(&Journal));
    auto publie = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>(0xFFFFFFFF, true);
    publie->SetImplementation(static_cast<INotifEssaiRoutes*>(abonne.Get()));
    Serveur->GetListeProxies()->AjouterProxy(publie.Get());
    ASSERT_TRUE(Distant());
    const RefPtr<IProxyServiceInvocable> recupere = Image->GetListeProxies()->GetProxy(INotifEssaiRoutes::IID);
    ASSERT_TRUE(recupere);
    EXPECT_NE(recupere.Get(), static_cast<IProxyServiceInvocable*>(publie.Get()));
    EXPECT_TRUE(recupere->GetAsynchronePossible());
    const RefPtr<INotifEssaiRoutes> distant = Image->GetListeProxies()->GetService<INotifEssaiRoutes>();
    ASSERT_TRUE(distant);

    auto* reponses = dynamic_cast<TGestionnaireReponsesServicesInvocables*>(Image->GetGestionnaireReponses().Get());
    ASSERT_TRUE(reponses);
    const int32_t avant = reponses->DernierNumero();
    const qsizetype emis = Canal->Emis.size();
    distant->Evenement(3, QStringLiteral("sans attente"));
    EXPECT_TRUE(Journal.isEmpty());   // still on the channel: nothing was awaited
    EXPECT_EQ(reponses->DernierNumero(), avant);
    EXPECT_TRUE(reponses->AucunAppelEnAttente());
    Pomper({Canal.get()});
    EXPECT_EQ(Journal, QStringList{QStringLiteral("3 sans attente")});
    ASSERT_EQ(Canal->Emis.size(), emis + 1);   // the request, and no answer
    EXPECT_EQ(Canal->Emis.last().Cote, 0);
    EXPECT_EQ(Canal->Emis.last().Echange, 0);
    EXPECT_TRUE(Canal->Emis.last().Autorisations & DrapeauxMessage::Requete);
    Serveur->GetListeProxies()->SetProxy(INotifEssaiRoutes::IID, nullptr);
}

// Of two consoles that both fetched the server's proxies, a targeted notification reaches the
// targeted one only; the next, untargeted, reaches both.
TEST_F(DeuxConsoles, TargetedNotificationReachesItsTargetOnly)
{
    // the server publishes the notification, targeted by its description, so that the consoles'
    // fetches bring its proxy and accept what it sends
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<INotifEssaiRoutes>();
    d->GetMethodeParNom(QStringLiteral("Evenement"))->AutorisationsSpeciales |= DrapeauxMessage::NotificationCiblee;
    const RefPtr<TProxyGeneriqueServiceInvocable> publie(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, true));
    publie->SetInvocateur(TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(Serveur.Get(), 0).Get());
    Serveur->GetGestionnaireInvocateursMultiplesCS()->AjouterProxy(publie.Get(),
                                                                  TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    QStringList journal2;
    const RefPtr<TAbonneNotifEssai> abonne1(NewObject<TAbonneNotifEssai>(&Journal));
    const RefPtr<TAbonneNotifEssai> abonne2(NewObject<TAbonneNotifEssai>(&journal2));
    TGestionnaireInvocateursMultiplesCS* console1 = Console->GetGestionnaireInvocateursMultiplesCS();
    TGestionnaireInvocateursMultiplesCS* console2 = Console2->GetGestionnaireInvocateursMultiplesCS();
    console1->GetInvocateur<INotifEssaiRoutes>()->Abonner(abonne1.Get(), false);
    console2->GetInvocateur<INotifEssaiRoutes>()->Abonner(abonne2.Get(), false);
    Image->RecupererProxiesDistants(console1);
    Image2->RecupererProxiesDistants(console2);
    ASSERT_TRUE(Image->ProxiesRecuperes() && Image2->ProxiesRecuperes());
    const QList<TGUID> images = Serveur->GetIdentifiantsImage();
    ASSERT_TRUE(images.contains(Image->GetIdentifiant()) && images.contains(Image2->GetIdentifiant()));

    const RefPtr<INotifEssaiRoutes> notification = Interroger<INotifEssaiRoutes>(publie);
    auto envoyer = [&](int32_t ANumero, const QString& ATexte) {
        notification->Evenement(ANumero, ATexte);
        Pomper({Canal.get(), Canal2.get()});
    };
    Serveur->SetIdCibleNotification(Image2->GetIdentifiant());
    const qsizetype e1 = Canal->Emis.size(), e2 = Canal2->Emis.size();
    envoyer(5, QStringLiteral("ciblée"));
    EXPECT_EQ(Canal->Emis.size(), e1);
    EXPECT_EQ(Canal2->Emis.size(), e2 + 1);
    EXPECT_TRUE(Journal.isEmpty());
    EXPECT_EQ(journal2, QStringList{QStringLiteral("5 ciblée")});
    EXPECT_TRUE(Serveur->GetIdCibleNotification().EstNul());
    envoyer(6, QStringLiteral("à tous"));   // no target set: every image
    EXPECT_EQ(Journal, QStringList{QStringLiteral("6 à tous")});
    EXPECT_EQ(journal2, (QStringList{QStringLiteral("5 ciblée"), QStringLiteral("6 à tous")}));

    Image->DesabonnerProxies(console1);
    Image2->DesabonnerProxies(console2);
    console1->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
    console2->GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
    Serveur->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
}

// Another client drops its channel while the server verifies this one, in the middle of its
// fetch: the fetch succeeds and the proxies it brought work; the server forgets the one gone.
TEST_F(DeuxConsoles, DisconnectionDuringAFetchLetsItSucceed)
{
    const TGUID parti = Image2->GetIdentifiant();
    bool ferme = false;
    const RefPtr<TAbonneVerification> verification(NewObject<TAbonneVerification>([&] {
        if (ferme) return;
        ferme = true;
        Canal2->Fermer();
    }));
    Serveur->GetAbonnes()->Abonner(verification.Get(), false);
    const RefPtr<IServiceEssaiInvocation> distant = Distant();
    Serveur->GetAbonnes()->DesabonnerTout();
    EXPECT_TRUE(ferme);
    ASSERT_TRUE(distant);
    EXPECT_TRUE(Image->ProxiesRecuperes());
    EXPECT_EQ(distant->Doubler(8), 16);
    EXPECT_FALSE(Serveur->GetIdentifiantsImage().contains(parti));
    EXPECT_FALSE(TrouverInterlocuteurConnecteAvecAttributs(Console2.Get(), 128));
}
