// The typed getters of the administered entities: services by their interface, invokers by
// their subscriber interface, objects by their class.
#include "application/identite/SignalementServeurs.h"
#include "communication/ProxyInvocateurMultiple.h"
#include "servers/OptionsDynamiques.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/TypesLogin.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// Only its class counts: the object test registers one instance and finds it again by this type
// alone.
class TObjetEntiteServicesTypes : public TObject
{
    VW_CLASS(TObjetEntiteServicesTypes, TObject)
};

// Stays unregistered, so that a lookup by it shows that the entry of one class does not answer for
// another.
class TAutreObjetServicesTypes : public TObject
{
    VW_CLASS(TAutreObjetServicesTypes, TObject)
};

// A subscriber that counts the announcements it gets, so that a test can tell one delivery from
// none or from two.
class TNotifieurServicesTypes : public TAvecInterfaces<TObjetInterfacable, INotifieurSignalementServeurAdministrable>
{
    VW_CLASS(TNotifieurServicesTypes, TObjetInterfacable)
public:
    TNotifieurServicesTypes() : inherited(true) {}
    void SignalerDemarrageServeur() override { ++Appels; }
    int Appels = 0;
};

// Gives each test its own server. Members are destroyed in reverse order of declaration, so
// Serveur goes before the queue and the lock whose raw pointers it was built with.
struct ServicesTypes : ::testing::Test
{
    ServicesTypes() : Queue(NewObject<TGestionTraitementDiffere>()), Verrou(NewObject<TVerrouillageEssai>())
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Serveur.reset(NewObject<TServeurEssai>(nullptr, 0, QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(), console.Get(),
                                               nullptr, false, QString(), QString(),
                                               TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    }
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Serveur;
};

} // namespace

TEST_F(ServicesTypes, ServiceNotOfferedRaisesWithItsGuidOrAnswersNil)
{
    // The expected text takes its GUID from the same interface as the call, so the test does not
    // depend on the GUID's digits.
    EXPECT_EQ(MessageDe([&] { Serveur->GetService<IServiceASOptionsDynamiquesServeur>(); }),
              "EProxyNonRecense_GraveNePasIgnorer: Service non recensé " +
                  GuidDInterface<IServiceASOptionsDynamiquesServeur>().ToString().toStdString());
    // The other way to ask: absence is an ordinary answer here, false with the reference left nil,
    // where GetService raises.
    RefPtr<IServiceASAuthentification> authentification;
    EXPECT_FALSE(Serveur->TryGetService<IServiceASAuthentification>(authentification));
    EXPECT_FALSE(authentification);
}

TEST_F(ServicesTypes, CachedInvokerIsSharedAndEachCreationIsNew)
{
    TGestionnaireInvocateursMultiples gestionnaire(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    const RefPtr<IInvocateurMultiple<IAbonneClientSvcMaj>> a = gestionnaire.GetInvocateur<IAbonneClientSvcMaj>();
    ASSERT_TRUE(a);
    // The reference a still holds the first invoker, so equal addresses mean one shared object and
    // not a reused address.
    EXPECT_EQ(a.Get(), gestionnaire.GetInvocateur<IAbonneClientSvcMaj>().Get());
    // CreerPourType does not go through the manager. With a, b and c all held to the end, three
    // different addresses mean three live invokers.
    const RefPtr<IInvocateurMultiple<IAbonneClientSvcMaj>> b = TInvocateurMultiple::CreerPourType<IAbonneClientSvcMaj>();
    const RefPtr<IInvocateurMultiple<IAbonneClientSvcMaj>> c = TInvocateurMultiple::CreerPourType<IAbonneClientSvcMaj>();
    ASSERT_TRUE(b && c);
    EXPECT_NE(b.Get(), c.Get());
    EXPECT_NE(b.Get(), a.Get());
}

TEST_F(ServicesTypes, ObjectByClassIsNilBeforeAndTheSameAfter)
{
    EXPECT_EQ(Serveur->GetObjet<TObjetEntiteServicesTypes>(), nullptr);
    auto* objet = NewObject<TObjetEntiteServicesTypes>();
    Serveur->EnregistrerObjet<TObjetEntiteServicesTypes>(objet, false, false, true);
    EXPECT_EQ(Serveur->GetObjet<TObjetEntiteServicesTypes>(), objet);
    // Asked a second time: a lookup neither removes the entry nor makes a new object.
    EXPECT_EQ(Serveur->GetObjet<TObjetEntiteServicesTypes>(), objet);
    // another class is still not there
    EXPECT_EQ(Serveur->GetObjet<TAutreObjetServicesTypes>(), nullptr);
}

TEST_F(ServicesTypes, ProxyReachesEverySubscriberOfTheSameInvoker)
{
    TGestionnaireInvocateursMultiples gestionnaire(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    const RefPtr<TNotifieurServicesTypes> a(NewObject<TNotifieurServicesTypes>()), b(NewObject<TNotifieurServicesTypes>());
    // The subscribers go on the invoker taken here, while the calls below go through proxies taken
    // from the manager. They meet because the manager gives the same invoker for the same
    // interface.
    const RefPtr<IInvocateurMultiple<INotifieurSignalementServeurAdministrable>> invocateur =
        gestionnaire.GetInvocateur<INotifieurSignalementServeurAdministrable>();
    invocateur->Abonner(a.Get(), false);
    invocateur->Abonner(b.Get(), false);
    GetProxy<INotifieurSignalementServeurAdministrable>(gestionnaire)->SignalerDemarrageServeur();
    EXPECT_EQ(a->Appels, 1);
    EXPECT_EQ(b->Appels, 1);
    // Only b is left: the second call takes it from 1 to 2 while a stays at 1.
    invocateur->Desabonner(a.Get());
    GetProxy<INotifieurSignalementServeurAdministrable>(gestionnaire)->SignalerDemarrageServeur();
    EXPECT_EQ(a->Appels, 1);
    EXPECT_EQ(b->Appels, 2);
}
