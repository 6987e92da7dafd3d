// The user-base client of a data-server entity, without a server: the anonymous session of a
// server that serves no user base, the load and session jobs' lifetimes and readiness, the
// logout's calls, and a failed fetch that leaves no base.
#include "application/TraitementDiffere.h"
#include "communication/Interlocuteur.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/users/FicheParametresSecuriteMotDePasse.h"
#include "core/Exception.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The server's authentication answers as the test says; an exception when told.
class TAuthentificationEssai
    : public TAvecInterfaces<TObjetInterfacable, IServiceASAuthentification, IServiceASAuthentificationAsync>
{
    VW_CLASS(TAuthentificationEssai, TObjetInterfacable)
public:
    TAuthentificationEssai() : inherited(true) {}
    QByteArray AuthentificationNecessaire(bool, TSortie<QByteArray>) override { return {}; }
    QByteArray InitialiserLogin() override { return {}; }
    TypeReponseIdentificationUtilisateur IdentifierUtilisateur(QByteArray&, const QByteArray&) override { return {}; }
    QByteArray AuthentifierUtilisateur(QByteArray&, const QByteArray&) override { return {}; }
    bool SeLoguer(const QByteArray&, TSortie<TypeJetonLogin>, TSortie<QString>) override { return false; }
    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override { return {}; }
    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override
    {
        ++Questions;
        if (Panne) throw Exception(QStringLiteral("Canal interrompu"));
        return Etat;
    }
    void SeDeloguer() override { ++Delogues; }
    TypeEtatBaseUtilisateurPrete Etat = TypeEtatBaseUtilisateurPrete::EBUP_Prete;
    bool Panne = false;
    int Questions = 0;
    int Delogues = 0;
};

// A bad stream: the base cannot be read from it.
class TRecupBaseEssai : public TAvecInterfaces<TObjetInterfacable, IServiceRecupBaseUtilisateurs>
{
    VW_CLASS(TRecupBaseEssai, TObjetInterfacable)
public:
    TRecupBaseEssai() : inherited(true) {}
    QByteArray RecupererBaseUtilisateurs(const TGUID&, RefPtr<ICallbackFinFabricationFlux>) override
    {
        if (Panne) throw Exception(QStringLiteral("Délai dépassé"));
        return QByteArray("\x07\0\0\0pas une base", 16);
    }
    QByteArray RecupererFichierProfils(TSortie<QString>) override { return {}; }
    bool Panne = false;
};

// Connected and reachable as the test says, its services the test's.
class TServeurBaseEssai : public TGestionServeurAdministreServeurMD
{
    VW_CLASS(TServeurBaseEssai, TGestionServeurAdministreServeurMD)
public:
    using inherited::inherited;
    bool EstConnecte() override { return Connecte; }
    TypeEtatServeurAdministre GetEtat() override
    {
        return Connecte ? TypeEtatServeurAdministre::ESA_Arrete : TypeEtatServeurAdministre::ESA_EteintSansService;
    }
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override
    {
        AProxy = nullptr;
        if (!Connecte || !Authentification) return false;
        if (AGuid == IServiceASAuthentification::IID || AGuid == IServiceASAuthentificationAsync::IID)
            AProxy = RefPtr<IInterface>(static_cast<IServiceASAuthentification*>(Authentification.Get()));
        return bool(AProxy);
    }
    using inherited::TryGetService;
    bool ServiceEstRecense(const TGUID& AGuid) override
    {
        RefPtr<IInterface> p;
        return TryGetService(AGuid, p);
    }
    bool Connecte = false;
    RefPtr<TAuthentificationEssai> Authentification;
};

struct TEntiteBase
{
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    std::unique_ptr<TServeurBaseEssai, FreeObjectDeleter> E{
        NewObject<TServeurBaseEssai>(nullptr, QString(), nullptr, Queue.Get(), Console.Get(), nullptr, nullptr)};
    TGestionASBaseUTI* Client() const { return GetGestionASBaseUTI(E.get()); }
    int Traiter()
    {
        int n = 0;
        for (; n < 50 && Queue->ContientTraitements(); ++n) Queue->Traiter(true);
        return n;
    }
};

} // namespace

// No interlocutor serves a user base: the console's session is the anonymous administrator's,
// whatever ident the login gave, and there is no base.
TEST(GestionASBaseUTI, WithoutAUserBaseServerTheSessionIsTheAnonymousAdministrators)
{
    TEntiteBase e;
    ASSERT_TRUE(e.Client());
    EXPECT_EQ(e.E->GetGestionBaseUtilisateurs(), static_cast<IGestionBaseUtilisateurs*>(e.Client()->GetGestionBase()));
    const TGUID jeton = TGUID::Creer();
    e.E->GetMemorisationJeton()->Memoriser(jeton);
    e.Client()->SurReussiteLogin(TypeLoginChiffre::Create(QStringLiteral("marie")), jeton, 12);
    const RefPtr<ISessionUtilisateur> s = e.E->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
    ASSERT_TRUE(s);
    EXPECT_EQ(uint32_t(s->GetQui()->GetIdentUtilisateur()), 0xFFFFFFFEu);
    EXPECT_FALSE(e.Client()->BaseChargee());
    EXPECT_TRUE(e.E->PeutArreterServeur());
}

// A fetch that fails or does not read frees the base: no empty base that looks loaded.
TEST(GestionASBaseUTI, AFailedFetchLeavesNoBase)
{
    TEntiteBase e;
    const RefPtr<TRecupBaseEssai> service(NewObject<TRecupBaseEssai>());
    TGestionBaseUtilisateurs* gestion = e.Client()->GetGestionBase();
    // an error answered or raised, never a base
    const auto echoue = [&] {
        try {
            const RefPtr<IResultat> r = gestion->ChargerDepuisServeur(service.Get(), TGUID::Creer());
            return r && r->EstErreur();
        } catch (const std::exception&) {
            return true;
        }
    };
    EXPECT_TRUE(echoue());
    EXPECT_EQ(gestion->GetBaseXi(), nullptr);
    service->Panne = true;
    EXPECT_TRUE(echoue());
    EXPECT_EQ(gestion->GetBaseXi(), nullptr);
    EXPECT_EQ(gestion->GetNetBase(), nullptr);
}

// A base the entity's client makes answers the entity's console session as its operator's: the
// users list and the password rules of a data server's pages ask it who may change what.
TEST(GestionASBaseUTI, ItsBasesAnswerTheEntitysSession)
{
    TEntiteBase e;
    const TGUID jeton = TGUID::Creer();
    e.E->GetMemorisationJeton()->Memoriser(jeton);
    e.Client()->SurReussiteLogin(TypeLoginChiffre::Create(QStringLiteral("marie")), jeton, 12);
    TBaseXiUTI* xi = nullptr;
    TNetBaseUTI* net = nullptr;
    e.Client()->GetGestionBase()->CreerBaseSecondaire(xi, net);
    // the network side first: it refers to the base in memory
    const std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> xiPropre(xi);
    const std::unique_ptr<TNetBaseUTI, FreeObjectDeleter> netPropre(net);
    ASSERT_TRUE(xi);
    const RefPtr<ISessionUtilisateur> attendue = e.E->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
    ASSERT_TRUE(attendue);
    EXPECT_EQ(SessionDeLaBase(xi).Get(), attendue.Get());
}

// The load job of an entity that went does nothing; the server's "base ready" on a locked or
// unreachable entity queues nothing.
TEST(GestionASBaseUTI, JobsOfAGoneOrLockedEntity)
{
    RefPtr<TTraitementDiffereChargementBaseUtilisateurs> job;
    {
        TEntiteBase e;
        job = NewObject<TTraitementDiffereChargementBaseUtilisateurs>(e.Client(), true, 12u);
        EXPECT_EQ(job->Gestion(), e.Client());
    }
    EXPECT_EQ(job->Gestion(), nullptr);
    EXPECT_TRUE(job->Executer());

    TEntiteBase e;
    ASSERT_TRUE(e.E->Verrouille);
    e.E->Connecte = true;
    e.Client()->SurServeurBaseUtilisateursPret();
    EXPECT_FALSE(e.Queue->ContientTraitements());
    e.E->Verrouille = false;
    e.E->Connecte = false;
    e.Client()->SurServeurBaseUtilisateursPret();
    EXPECT_FALSE(e.Queue->ContientTraitements());
    e.E->Connecte = true;
    e.Client()->SurServeurBaseUtilisateursPret();
    EXPECT_TRUE(e.Queue->ContientTraitements());
}

// The user base's server connecting to the entity is its "base ready": heard by the client
// through the entity, and only from an interlocutor that serves a user base.
TEST(GestionASBaseUTI, TheUserBaseServersConnectionIsItsBaseReady)
{
    TEntiteBase e;
    e.E->Connecte = true;
    const RefPtr<TInterlocuteur> base(NewObject<TInterlocuteur>(8));
    const RefPtr<TInterlocuteur> autre(NewObject<TInterlocuteur>(2));
    e.E->SurConnexion(base.Get());
    EXPECT_FALSE(e.Queue->ContientTraitements()) << "entité verrouillée";
    e.E->Verrouille = false;
    e.E->SurConnexion(autre.Get());
    EXPECT_FALSE(e.Queue->ContientTraitements());
    e.E->SurConnexion(base.Get());
    EXPECT_TRUE(e.Queue->ContientTraitements());
}

// The session job waits while the server says its base is coming and is dropped, with its
// reason kept, when the server says it has none, when the server goes, without the service and
// after twenty failed questions in a row.
TEST(GestionASBaseUTI, TheSessionJobWaitsThenIsDroppedForAReason)
{
    using E = TypeEtatTraitementDiffere;
    TEntiteBase e;
    e.E->Connecte = true;
    e.E->Authentification = NewObject<TAuthentificationEssai>();
    auto job = [&] { return RefPtr<TTraitementDiffereCreerSessionComplete>(NewObject<TTraitementDiffereCreerSessionComplete>(e.E.get(), e.Client(), true)); };

    auto attente = job();
    e.E->Authentification->Etat = TypeEtatBaseUtilisateurPrete::EBUP_EnAttente;
    for (int i = 0; i < 30; ++i) ASSERT_EQ(attente->GetEtat(false), E::etdAttendre);
    e.E->Authentification->Etat = TypeEtatBaseUtilisateurPrete::EBUP_Prete;
    EXPECT_EQ(attente->GetEtat(false), E::etdPret);
    EXPECT_EQ(attente->GetEtat(true), E::etdAbandonner);

    e.E->Authentification->Etat = TypeEtatBaseUtilisateurPrete::EBUP_NonConnecte;
    EXPECT_EQ(job()->GetEtat(false), E::etdAbandonner);
    EXPECT_FALSE(e.Client()->DerniereErreur.isEmpty());

    e.E->Authentification->Etat = TypeEtatBaseUtilisateurPrete::EBUP_EnAttente;
    auto deconnexion = job();
    EXPECT_EQ(deconnexion->GetEtat(false), E::etdAttendre);
    e.E->Connecte = false;
    e.Client()->DerniereErreur.clear();
    EXPECT_EQ(deconnexion->GetEtat(false), E::etdAbandonner);
    EXPECT_FALSE(e.Client()->DerniereErreur.isEmpty());
    e.E->Connecte = true;

    auto pannes = job();
    e.E->Authentification->Panne = true;
    e.E->Authentification->Questions = 0;
    for (int i = 1; i < TTraitementDiffereCreerSessionComplete::EchecsMaximum; ++i) ASSERT_EQ(pannes->GetEtat(false), E::etdAttendre) << i;
    EXPECT_EQ(pannes->GetEtat(false), E::etdAbandonner);
    EXPECT_EQ(e.E->Authentification->Questions, 20);
    EXPECT_NE(e.Client()->DerniereErreur.indexOf(QStringLiteral("Canal interrompu")), -1) << e.Client()->DerniereErreur.toStdString();
    // an answer between two failures starts the count again
    auto reprise = job();
    for (int i = 0; i < 15; ++i) reprise->GetEtat(false);
    e.E->Authentification->Panne = false;
    EXPECT_EQ(reprise->GetEtat(false), E::etdAttendre);
    e.E->Authentification->Panne = true;
    for (int i = 0; i < 15; ++i) ASSERT_EQ(reprise->GetEtat(false), E::etdAttendre);

    e.E->Authentification = nullptr;
    EXPECT_EQ(job()->GetEtat(false), E::etdAbandonner);

    // a failed re-login (no credentials remembered) queues no load
    e.E->Authentification = NewObject<TAuthentificationEssai>();
    e.E->Verrouille = false;
    job()->Executer();
    EXPECT_FALSE(e.Queue->ContientTraitements());
}

// A lock logs the console out of the server; with no base loaded it queues no unload. A plain
// logout always queues it, and the unload runs from the main loop.
TEST(GestionASBaseUTI, ALockLogsOutOfTheServerAndUnloadsOnlyWhatIsLoaded)
{
    TEntiteBase e;
    e.E->Connecte = true;
    e.E->Authentification = NewObject<TAuthentificationEssai>();
    e.Client()->SurMemorisationLogin(TypeLoginChiffre::Create(QStringLiteral("marie")));
    e.Client()->SurDeLogin(true);
    // the logout goes to the server from the main loop, and nothing is unloaded
    EXPECT_EQ(e.E->Authentification->Delogues, 0);
    EXPECT_EQ(e.Traiter(), 1);
    EXPECT_EQ(e.E->Authentification->Delogues, 1);
    EXPECT_FALSE(e.Client()->BaseChargee());
    EXPECT_TRUE(e.Client()->LoginMemorise().FValeurChiffree.isEmpty());
    e.Client()->SurDeLogin(false);
    EXPECT_EQ(e.E->Authentification->Delogues, 1);
    EXPECT_TRUE(e.Queue->ContientTraitements());
    EXPECT_GE(e.Traiter(), 1);
    EXPECT_FALSE(e.Client()->BaseChargee());
}
