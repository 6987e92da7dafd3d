// The console's lock over the registry: what "all locked" means, the displayed entity alone
// locked or unlocked, a connecting server locking itself, and a displayed server removed or
// freed under the lock.
#include "servers/VerrouillageAdminAS.h"
#include "servers/ServeursEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Records the calls the lock makes on the activity watch, in order, so a test can check both that
// the watch was switched and how many times.
class TControleurActiviteVerrouEssai : public TAvecInterfaces<TObjetInterfacable, IControleurActiviteUtilisateur>
{
    VW_CLASS(TControleurActiviteVerrouEssai, TObjetInterfacable)
public:
    TControleurActiviteVerrouEssai() : inherited(true) {}
    // Journals without looking at Actif, so a redundant stop would show as a second "arret".
    void Desactiver() override { Journal << "arret"; Actif = false; }
    void Activer(IAbonneChangementPolitiqueControleActiviteUtilisateur*) override { Journal << "marche"; Actif = true; }
    void SetDelai(int32_t) override {}
    bool EstActif() override { return Actif; }
    int32_t GetDelai() override { return 180; }
    void RetablirDelaiParDefaut() override {}
    TDateTime GetFinInactivite() override { return 0; }
    QStringList Journal;
    bool Actif = false;
};

// The protected operations, for the test.
class TVerrouillageAdminASEssai : public TVerrouillageAdminAS
{
    // The inherited constructors are reused as they are; only the visibility of TousVerrouilles
    // changes.
    VW_CLASS(TVerrouillageAdminASEssai, TVerrouillageAdminAS)
public:
    using inherited::inherited;
    using inherited::TousVerrouilles;
};

// The lock and the registry need each other: the registry's factory hands the lock to every server
// it makes, and the lock subscribes to the registry. The lock is therefore built first with a null
// registry and receives the real one at the end of the constructor.
struct Verrouillage : ::testing::Test
{
    Verrouillage()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Controleur(NewObject<TControleurActiviteVerrouEssai>()),
          Verrou(NewObject<TVerrouillageAdminASEssai>(nullptr, nullptr, Controleur.Get())),
          Console(InformationEssai({7, 1, 2, 5}))
    {
        Verrou->GetInvocateurNotification()->Abonner(Methode<&Verrouillage::Notification>(this), false);
        TypeInfosAdministrationADistance cible;
        cible.Active_MonoServeur = true;
        cible.AdresseServeur = QStringLiteral("127.0.0.1");
        cible.PortServeur = 1;
        // The factory captures the fixture and reads Verrou, Queue and Console when a server is
        // created, so these members must be set by then.
        Registre = NewObject<TGestionServeursAdministres>(
            [this](IInstanciateurPointDAttache*, const QString&) {
                // no end point: these servers never connect by themselves
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurEssai>(
                    nullptr, 0, QString(), Verrou.Get(), Queue.Get(), Console.Get(), nullptr, false, QString(), QString(),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
            },
            QString(), TypeTextesGestionServeurs{}, cible, nullptr, Queue.Get(), Console.Get(), nullptr, nullptr);
        Verrou->DefinirRegistre(Registre.Get());
        // Drops whatever the set-up journaled, so each test compares only its own calls.
        Controleur->Journal.clear();
    }
    ~Verrouillage() override
    {
        // The servers go while the lock is still subscribed and alive, so it can let the displayed
        // one go before the registry is taken away.
        Registre->LibererServeurs();
        Verrou->DefinirRegistre(nullptr);
        // The delegate points to this fixture, so it must not stay in the lock's list.
        Verrou->GetInvocateurNotification()->Desabonner(Methode<&Verrouillage::Notification>(this));
    }
    void Notification(bool AVerrou) { Notifications << AVerrou; }
    // The returned pointer belongs to the registry and is looked up again by identifier; it is
    // valid only until the server is removed or freed.
    TGestionServeurAdministreSignale* Ajouter(const QString& AId)
    {
        Registre->AjouterServeurADistance(QStringLiteral("127.0.0.1"), 1, AId, QString(), QString(), false);
        return Registre->GetServeur(AId);
    }
    // Announces the active entity to the registry's subscribers without a main window, the same
    // path by which the lock learns of it. The null former entity does no harm, as the lock's
    // subscriber ignores that argument.
    void Afficher(TEntiteAdministrable* AEntite)
    {
        Registre->GetInvocateurAbonnes()->Invoquer()->SurChangementServeurActif(nullptr, AEntite, false);
    }

    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TControleurActiviteVerrouEssai> Controleur;
    RefPtr<TVerrouillageAdminASEssai> Verrou;
    RefPtr<IInformationApplication> Console;
    RefPtr<TGestionServeursAdministres> Registre;
    QList<bool> Notifications;
};

} // namespace

TEST_F(Verrouillage, NothingToLockCountsAsAllLocked)
{
    EXPECT_TRUE(Verrou->TousVerrouilles());
    Verrou->VerrouillerTout();
    EXPECT_TRUE(Verrou->TousVerrouilles());
    EXPECT_FALSE(Verrou->EstVerrouille());   // no displayed entity
    // The notification goes out once even though no server was there to lock.
    EXPECT_EQ(Notifications, QList<bool>{true});
}

TEST_F(Verrouillage, UnlockingTheDisplayedServerLeavesTheOthersLocked)
{
    TGestionServeurAdministreSignale* a = Ajouter(QStringLiteral("a"));
    TGestionServeurAdministreSignale* b = Ajouter(QStringLiteral("b"));
    EXPECT_FALSE(Verrou->EstVerrouille());   // nothing shown yet
    Verrou->VerrouillerTout();
    EXPECT_TRUE(a->Verrouille && b->Verrouille);
    EXPECT_TRUE(Verrou->TousVerrouilles());
    // One stop for the whole operation, not one for each of the two servers.
    EXPECT_EQ(Controleur->Journal, QStringList{"arret"});
    Afficher(a);
    EXPECT_TRUE(Verrou->EstVerrouille());
    // Reaches only the displayed entity, here a; b keeps the lock set by VerrouillerTout.
    Verrou->SetVerrouille(false);
    EXPECT_FALSE(a->Verrouille);
    EXPECT_TRUE(b->Verrouille);
    EXPECT_FALSE(Verrou->EstVerrouille());
    // A single open server is enough: a is unlocked and b locked, so the answer is false.
    EXPECT_FALSE(Verrou->TousVerrouilles());
    EXPECT_EQ(Controleur->Journal, QStringList({"arret", "marche"}));   // the watch starts again
    EXPECT_EQ(Notifications, QList<bool>({true, false}));
    // asked again for the same state: nothing happens
    Verrou->SetVerrouille(false);
    EXPECT_EQ(Notifications, QList<bool>({true, false}));
}

// What a server's model does when its server connects or goes: only that entity, and the
// lock's subscribers are told.
TEST_F(Verrouillage, ServerConnectingLocksItselfAndTells)
{
    TGestionServeurAdministreSignale* a = Ajouter(QStringLiteral("a"));
    TGestionServeurAdministreSignale* b = Ajouter(QStringLiteral("b"));
    // Clears both flags directly, so a lock already set at creation cannot make the checks below
    // pass.
    a->Verrouille = b->Verrouille = false;
    // Shows b while a is the one locked, which proves that VerrouillerEntite follows its argument
    // and not the displayed entity.
    Afficher(b);
    // Takes the lock from the server itself, as the factory gave it, instead of using the
    // fixture's Verrou.
    const RefPtr<IVerrouillageAdminAS> v = Interroger<IVerrouillageAdminAS>(a->Verrouillage);
    ASSERT_TRUE(v);
    v->VerrouillerEntite(a, true);
    EXPECT_TRUE(a->Verrouille);
    EXPECT_FALSE(b->Verrouille);
    EXPECT_EQ(Notifications, QList<bool>{true});
}

// The displayed server goes, by the registry's removal or with all the servers: the lock lets
// it go and goes on working.
TEST_F(Verrouillage, RemovedOrFreedDisplayedServerIsLetGo)
{
    Afficher(Ajouter(QStringLiteral("a")));
    // Goes through the registry's removal notice, where the subscriber compares the removed server
    // with the displayed one.
    Registre->SupprimerServeur(Registre->GetServeur(QStringLiteral("a")), false);
    EXPECT_FALSE(Verrou->EstVerrouille());
    // With no displayed entity, both calls must run without reaching for the removed server.
    Verrou->SetVerrouille(true);
    Verrou->VerrouillerTout();

    TGestionServeurAdministreSignale* b = Ajouter(QStringLiteral("b"));
    Afficher(b);
    // This test has not locked b since adding it, so b is expected to be locked from the start.
    EXPECT_TRUE(Verrou->EstVerrouille());
    Registre->LibererServeurs();
    // Checks the pointer itself, since EstVerrouille would also return false for a displayed
    // entity that is merely unlocked.
    EXPECT_EQ(Verrou->GetEntiteCourante(), nullptr);
    EXPECT_FALSE(Verrou->EstVerrouille());
    Verrou->SetVerrouille(false);
    Verrou->VerrouillerTout();
    EXPECT_TRUE(Verrou->TousVerrouilles());
}
