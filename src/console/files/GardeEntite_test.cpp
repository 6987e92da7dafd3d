// What an entity freed during a wait leaves: the explorer ends its work at the wait's end without
// touching the screen, and the server's removal waits while a blocking wait runs.
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/files/SystemeFichiersEssai_testsupport.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lets a test say by a flag whether a blocking wait is running, without having to start one.
class TAttenteEnCours : public TAttenteServicesEssai
{
    VW_CLASS(TAttenteEnCours, TAttenteServicesEssai)
public:
    bool EnAttente() override { return EnCours; }
    bool EnCours = false;
};

// Like the gallery's context, with the message stack added: Pile shows its messages through
// Boites, which records them, so a test can prove that no box appeared. Each member depends on
// those declared above it.
struct TGardeEssai
{
    RefPtr<TAttenteEnCours> Attente{NewObject<TAttenteEnCours>()};
    TExtensionEssai<IAttente> ExtAttente{Attente.Get()};
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::Message)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtPile{Pile.Get()};
    TGestionnaireInvocateursMultiplesCS Gestionnaire;
    RefPtr<TAbonnementsSystemeFichiers> Abonnements{Gestionnaire.GetInvocateur<IServiceNotifSystemeFichierADistance>()};
    RefPtr<TDisquesEssai> Disques{NewObject<TDisquesEssai>(Abonnements.Get())};
    TRequetesSystemeFichierADistance Requetes() { return {Disques.Get(), Abonnements.Get(), QString()}; }
};

} // namespace

TEST(GardeEntite, AnEntityFreedDuringAWaitEndsTheExplorersWorkSilently)
{
    TGardeEssai e;
    // A plain QObject is enough as the guard, since only its destruction matters here.
    auto garde = std::make_unique<QObject>();
    TFrameExplorateurADistance x;
    x.SetContexte(e.Requetes(), garde.get());
    // freed while the server's information is awaited: the initialisation stops there
    e.Disques->AvantReponse = [&] { garde.reset(); };
    // The hook runs before the answer is sent, so the guard is already gone when the explorer gets
    // its information. The work then ends by EAbort, and no drives root has been added to the
    // tree.
    EXPECT_THROW(x.Initialiser(QStringLiteral("D:\\Bases\\"), 0, {}, nullptr), EAbort);
    EXPECT_EQ(x.RacineDisques(), 0u);

    // freed while a folder is created: no refresh of the tree, no box
    garde = std::make_unique<QObject>();
    // The old hook holds garde by reference and would free the new guard at the first request, so
    // it is removed before the second initialisation.
    e.Disques->AvantReponse = nullptr;
    x.SetContexte(e.Requetes(), garde.get());
    x.Initialiser(QStringLiteral("D:\\Bases\\"), 0, {}, nullptr);
    const uint32_t bases = x.NoeudDeChemin(QStringLiteral("D:\\Bases"));
    ASSERT_NE(bases, 0u);
    const int32_t fils = x.Arbre()->GetNombreFils(bases);
    // CreerDossier blocks in a modal input box, so the timer has to be started before the call. It
    // fires inside the box's own event loop, every 10 ms, until the box is visible.
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, t, [t] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Stopped before the box is accepted, so that it does not fire again, and deleted later
        // because its own slot is still running.
        t->stop();
        t->deleteLater();
        d->setTextValue(QStringLiteral("2027"));
        d->accept();
    });
    t->start(10);
    // Set only after the initialisation, so that the guard is lost during the folder's creation
    // and not before.
    e.Disques->AvantReponse = [&] { garde.reset(); };
    x.CreerDossier(bases);
    EXPECT_EQ(x.Arbre()->GetNombreFils(bases), fils);
    EXPECT_TRUE(e.Boites->Boites.isEmpty());
}

TEST(GardeEntite, TheServersRemovalWaitsWhileABlockingWaitRuns)
{
    TGardeEssai e;
    // The task is never run here, only asked for its state, so it needs no real server.
    const RefPtr<TTraitementDiffereSupprimerServeur> t(NewObject<TTraitementDiffereSupprimerServeur>(nullptr, nullptr, false));
    e.Attente->EnCours = true;
    EXPECT_EQ(t->GetEtat(false), TypeEtatTraitementDiffere::etdAttendre);
    // the application's stop does not wait
    EXPECT_NE(t->GetEtat(true), TypeEtatTraitementDiffere::etdAttendre);
    e.Attente->EnCours = false;
    EXPECT_NE(t->GetEtat(false), TypeEtatTraitementDiffere::etdAttendre);
}

TEST(GardeEntite, AWaitEndsAtOnceWhenItsEntityGoes)
{
    TGardeEssai e;
    // The test's clock stands still, so the time-out cannot be what ends the wait.
    THorlogeEssai horloge;
    auto garde = std::make_unique<QObject>();
    const RefPtr<TAttenteSystemeFichierADistance> a(NewObject<TAttenteSystemeFichierADistance>(TGUID::Creer(), e.Abonnements.Get()));
    a->SetGarde(garde.get());
    int pas = 0;
    // The guard goes at the second step, once the wait is really under way. The limit of 3 below
    // leaves one more step for the wait to notice it.
    e.Attente->Action = [&] {
        if (++pas == 2) garde.reset();
    };
    // silently, long before the server's time-out (the clock does not move)
    EXPECT_THROW(a->Attendre(), EAbort);
    EXPECT_LE(pas, 3);
    // The action refers to pas and garde, which are destroyed before e, so it must not stay in
    // Attente.
    e.Attente->Action = nullptr;
    a->Liberer();
}
