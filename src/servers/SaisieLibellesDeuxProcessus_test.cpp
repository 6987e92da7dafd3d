// A server's labels changed from the console: unlocked first, then the labels dialog, then the
// call to the server, which records them and tells them back; a refusal is shown without caption.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers with the next labels of the list (none: Annuler) and remembers what it was shown.
class TDialogueLibellesEssai : public TAvecInterfaces<TObjetInterfacable, IDialogueLibellesServeur>
{
    VW_CLASS(TDialogueLibellesEssai, TObjetInterfacable)
public:
    TDialogueLibellesEssai() : inherited(true) {}
    bool SaisirLibelles(QString& ANom, QString& ADescriptif) override
    {
        // Recorded before the answer is looked at, so that a cancelled dialog counts in Montres as
        // well.
        Montres << ANom + u'|' + ADescriptif;
        if (Reponses.isEmpty()) return false;
        // Each answer serves once and must hold two strings: the name, then the description.
        const QStringList r = Reponses.takeFirst();
        ANom = r[0];
        ADescriptif = r[1];
        return true;
    }
    QList<QStringList> Reponses;
    QStringList Montres;
};

// Keeps the journal lines that hold the administration service's prefix, so that calls to other
// services leave the counts alone.
QStringList AppelsLibelles(const QString& AJournal)
{
    return LireJournalEssai(AJournal).filter(QStringLiteral("IServiceAdministrationApplicatifServeur."));
}

} // namespace

TEST(SaisieLibellesDeuxProcessus, UnlockDialogCallAndTheServersAnswer)
{
    QTemporaryDir dossier;
    const QString nom = QStringLiteral("srv-libelles");
    const QString script = dossier.filePath(QStringLiteral("script.txt"));
    {
        // The inner block closes the file, and so flushes it, before the server process is given
        // its path.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The refusal is bound to the second AffecterLibelles: the first change below goes
        // through, the second gets this message.
        f.write("erreur IServiceAdministrationApplicatifServeur.AffecterLibelles 2 EExceptionSerialisable "
                "message=\"Ce nom est déjà utilisé\"\n");
    }
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    const RefPtr<TDialoguesLoginEssai> login(NewObject<TDialoguesLoginEssai>());
    login->AvecListe = true;
    const RefPtr<TDialogueLibellesEssai> dialogue(NewObject<TDialogueLibellesEssai>());
    const RefPtr<TBoitesRelevees> boites(NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage));
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    {
        // Declared before the server process and the model: destruction in reverse order keeps the
        // three registrations until both are gone.
        TExtensionEssai<IDialoguesLoginServeur> extLogin(login.Get());
        TExtensionEssai<IDialogueLibellesServeur> extDialogue(dialogue.Get());
        TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                {dossier.path(), nom, QStringLiteral("login"), QStringLiteral("script=") + script});
        ASSERT_TRUE(serveur.Pret);
        const QString journal = dossier.filePath(nom + QStringLiteral(".journal"));
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> modele(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return modele->EstConnecte(); }, 5000));
        // Runs the jobs left by the connection, in at most 20 rounds, so that a job that queues
        // another cannot hold the test forever.
        for (int i = 0; i < 20 && queue->ContientTraitements(); ++i) queue->Traiter(true);
        modele->SetLibelles(QStringLiteral("Lycée"), QStringLiteral("Salle 1"));

        // the login declined: no dialog, no call
        modele->SaisirLibelles();
        // No password is listed yet, so the login is declined: one request is counted and the
        // labels dialog never opens.
        EXPECT_EQ(login->Demandes, 1);
        EXPECT_TRUE(dialogue->Montres.isEmpty());

        // unlocked, the labels as typed (blanks kept) reach the server, which tells them back (the
        // test's console lock unlocks no entity: each change logs in again)
        login->MotsDePasse = {QStringLiteral("Été 2024!"), QStringLiteral("Été 2024!"), QStringLiteral("Été 2024!")};
        // Three passwords were listed, one for each later call of SaisirLibelles: the accepted
        // change, the refused one and the cancelled one.
        dialogue->Reponses = {{QStringLiteral(" Lycée Hugo "), QStringLiteral("Bâtiment B")}};
        modele->SaisirLibelles();
        // The dialog opened with the model's current labels, joined by a bar.
        EXPECT_EQ(dialogue->Montres, QStringList{QStringLiteral("Lycée|Salle 1")});
        EXPECT_EQ(AppelsLibelles(journal),
                  QStringList{QStringLiteral("IServiceAdministrationApplicatifServeur.AffecterLibelles ANom=\" Lycée Hugo \" "
                                             "ADescriptif=\"Bâtiment B\"")});
        // The new labels come to the model with the server's own notice, so the test waits for
        // Descriptif before it reads Nom.
        EXPECT_TRUE(AttendreQue(attente.Get(), [&] { return modele->Descriptif == QStringLiteral("Bâtiment B"); }, 5000));
        EXPECT_EQ(modele->Nom, QStringLiteral(" Lycée Hugo "));
        EXPECT_TRUE(boites->Boites.isEmpty());

        // the server refuses the second change: its message in a box without caption, labels kept
        dialogue->Reponses = {{QStringLiteral("Collège"), QString()}};
        modele->SaisirLibelles();
        EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Ce nom est déjà utilisé")});
        // Two calls in the journal: the refused change did reach the server and was turned down
        // there.
        EXPECT_EQ(AppelsLibelles(journal).size(), 2);
        EXPECT_EQ(modele->Nom, QStringLiteral(" Lycée Hugo "));

        // Annuler: nothing sent
        modele->SaisirLibelles();
        // Reponses is empty by now, so the dialog answers false: the journal stays at 2 calls
        // while Montres grows to 3, one per opened dialog (the declined login opened none).
        EXPECT_EQ(AppelsLibelles(journal).size(), 2);
        EXPECT_EQ(dialogue->Montres.size(), 3);
        modele.reset();
        // The condition never holds: this lets 100 ms pass for pending work once the model is
        // gone, while the server still runs.
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    DefinirDossierSocketsLocaux(QString());
}
