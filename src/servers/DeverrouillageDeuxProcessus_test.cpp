// The unlock of an administered server that runs in its own process: the login dialog's exchange
// with a wrong then the right password, the channel enciphered once the server proved genuine.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

} // namespace

// One model goes through three states here: connected but still locked, so a remote call throws;
// unlocked by a single call that asks twice; then destroyed while the server process still runs.
TEST(DeverrouillageDeuxProcessus, TheDialogLoginUnlocksAServerOfAnotherProcess)
{
    QTemporaryDir dossier;
    const QString nom = QStringLiteral("srv-login-processus");
    // The child gets this same folder as its first argument. It must be set before the model is
    // built, as both sides have to look for the named socket in one place.
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    const RefPtr<TDialoguesLoginEssai> dialogues(NewObject<TDialoguesLoginEssai>());
    // With the list on, the dialog hands out one password per question and cancels once the list
    // is empty, so a third question would end the login instead of repeating it.
    dialogues->AvecListe = true;
    dialogues->Login = QStringLiteral("marie.dupont");
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    {
        TExtensionEssai<IDialoguesLoginServeur> extDialogues(dialogues.Get());
        TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), {dossier.path(), nom, QStringLiteral("login")});
        ASSERT_TRUE(serveur.Pret);
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> modele(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return modele->EstConnecte(); }, 5000));
        // Runs the deferred jobs that the connection queued. The bound of 20 rounds keeps a job
        // that queues itself again from hanging the test.
        for (int i = 0; i < 20 && queue->ContientTraitements(); ++i) queue->Traiter(true);
        EXPECT_EQ(modele->ModeDeverrouillageSpecialHebergement, 0);

        RefPtr<IInterface> proxy;
        ASSERT_TRUE(modele->TryGetService(GuidDInterface<IServiceEssaiCanal>(), proxy));
        const RefPtr<IServiceEssaiCanal> essai = Interroger<IServiceEssaiCanal>(proxy);
        // The proxy is obtained while the server is locked: it is the call that is refused, not
        // the lookup. The same proxy must work after the unlock.
        EXPECT_THROW(essai->Tripler(5), std::exception);

        // The first password brings the one refusal box expected below, the second ends the
        // exchange within the same call.
        dialogues->MotsDePasse = {QStringLiteral("mauvais"), QStringLiteral("Été 2024!")};
        EXPECT_TRUE(modele->Deverrouiller());
        EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Identifiant ou mot de passe incorrect")});
        EXPECT_TRUE(modele->GetMemorisationJeton()->EstMemorise());
        EXPECT_EQ(essai->Tripler(5), 15);
        EXPECT_TRUE(verrou->Journal.contains(QStringLiteral("console 0")));
        modele.reset();
        // The condition is never true, so this only lets 100 ms pass after the model's end, before
        // the child process object is destroyed.
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    DefinirDossierSocketsLocaux(QString());
}
