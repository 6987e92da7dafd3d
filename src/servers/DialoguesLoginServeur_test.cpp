// The login of an administered server through the dialog the program registers at start-up: the
// test data server, started with its own password, is unlocked once the identification dialog's
// fields are typed.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Sends the text one character at a time, as a user would, so that the field's own key handling
// runs.
void TaperTexte(QWidget* AEdit, const QString& ATexte)
{
    for (const QChar c : ATexte) {
        // In "Été 2024!" the two accented letters (0xC9 and 0xE9) are at or above 0x80 and go as
        // event text with an unknown key; the t, the space, the digits and the sign go as plain
        // key clicks.
        if (c.unicode() < 0x80) QTest::keyClick(AEdit, c.toLatin1());
        else QTest::sendKeyEvent(QTest::KeyAction::Click, AEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types each identifier and password in turn into the identification dialog each time it shows.
void TaperDansLeDialogue(QStringList ASaisies, QStringList* AVus)
{
    // A modal dialog blocks its caller in an event loop of its own, so the typing has to come from
    // a timer that fires inside that loop.
    auto* minuterie = new QTimer(qApp);
    // The lambda is mutable because it uses up its own copy of the entries, two per dialog. AVus
    // is only pointed to, so the caller's list must outlive the timer.
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, ASaisies, AVus]() mutable {
        auto* d = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
        // A tick that finds no identification dialog, or one that is not ready yet, takes no
        // entry: the next tick 20 ms later tries again.
        if (!d || !d->isVisible() || !d->BtnOK()->isEnabled()) return;
        *AVus << d->windowTitle();
        // The field may already hold a proposed login, which the typed one must replace and not
        // extend.
        d->PUserName()->clear();
        // QTest types Latin-1 keys only: the rest is put in as the keyboard's text
        TaperTexte(d->PUserName(), ASaisies.takeFirst());
        TaperTexte(d->EditMotDePasse(), ASaisies.takeFirst());
        // With the four entries of the test, the first dialog leaves two and the timer goes on;
        // the second leaves none and the timer stops, so takeFirst is never called on an empty
        // list.
        if (ASaisies.size() < 2) {
            minuterie->stop();
            minuterie->deleteLater();
        }
        // The click comes last because it may close the dialog, after which its fields must not be
        // touched.
        QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    });
    minuterie->start(20);
}

} // namespace

TEST(DialoguesLoginServeur, TheRegisteredDialogUnlocksAServerStartedWithItsPassword)
{
    QTemporaryDir dossier;
    const QString nom = QStringLiteral("srv-dialogue-login");
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    // Called without an argument, it registers the default dialogs, which are the ones under test.
    DeclarerDialoguesServeurs();
    ASSERT_TRUE(GetDialoguesLoginServeur());
    {
        // Only the message boxes are replaced by a recorder; the identification dialog that shows
        // is the real one.
        TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                {dossier.path(), nom, QStringLiteral("login"), QStringLiteral("motdepasse=Printemps 2025!")});
        ASSERT_TRUE(serveur.Pret);
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> modele(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return modele->EstConnecte(); }, 5000));
        for (int i = 0; i < 20 && queue->ContientTraitements(); ++i) queue->Traiter(true);

        RefPtr<IInterface> proxy;
        ASSERT_TRUE(modele->TryGetService(GuidDInterface<IServiceEssaiCanal>(), proxy));
        const RefPtr<IServiceEssaiCanal> essai = Interroger<IServiceEssaiCanal>(proxy);
        EXPECT_THROW(essai->Tripler(5), std::exception);

        // the default password is refused, the one the server was started with opens it
        QStringList vus;
        // Armed before the unlock, since that call does not return until the dialogs are answered.
        TaperDansLeDialogue({QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"), QStringLiteral("Marie.Dupont"),
                             QStringLiteral("Printemps 2025!")},
                            &vus);
        EXPECT_TRUE(modele->Deverrouiller());
        // Two titles seen and one refusal box prove that the dialog came back once after the wrong
        // password, and no more.
        EXPECT_EQ(vus.size(), 2);
        EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Identifiant ou mot de passe incorrect")});
        EXPECT_EQ(essai->Tripler(5), 15);
        modele.reset();
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    // The registration belongs to the whole process, so it is taken out to keep it from reaching
    // the tests that follow.
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IDialoguesLoginServeur>());
    DefinirDossierSocketsLocaux(QString());
}
