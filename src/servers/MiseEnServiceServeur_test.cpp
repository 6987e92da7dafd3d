// The calling contract of putting a data server into service and stopping it: what each refusal
// shows, the contexts of the calls that follow, the page shown afterwards and the cap on calls.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "servers/MiseEnServiceServeur.h"
#include "testing/BoitesRelevees.h"
#include <gtest/gtest.h>

namespace {

// FPile draws its boxes through Boites and is registered as the process's
// IPileGestionMessageSimple, so what the calls under test display ends up as lines of text in
// Boites->Boites, which each test compares.
class MiseEnServiceServeur : public ::testing::Test
{
protected:
    // The extension is given as a raw pointer from FPile; the fixture keeps its own reference
    // until after TearDown has unregistered it.
    void SetUp() override
    {
        InstallerAffichageErreursMiseEnService();
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Boites.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    // Both settings belong to the process, not to the fixture: a stack left registered or a
    // service flag left on would carry over into the following tests.
    void TearDown() override
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        DefinirExecutionCommeServiceSysteme(false);
    }

    // Raises the errors in turn, one per call, then succeeds.
    template <typename C>
    std::function<void(const C&)> Serveur(std::vector<std::function<void()>> AErreurs, QList<C>* AAppels)
    {
        // The context is recorded before anything is raised, so refused calls count too. n
        // advances before the error leaves the lambda, hence the same error is not raised twice:
        // with one error, call 1 throws and call 2 succeeds. AAppels must outlive the returned
        // function.
        return [AErreurs = std::move(AErreurs), AAppels, n = size_t(0)](const C& AContexte) mutable {
            AAppels->append(AContexte);
            if (n < AErreurs.size()) AErreurs[n++]();
        };
    }

    // Turns each box into "title | message", followed by its delay in brackets when it has one,
    // and answers mrNo unless a test sets Reponse.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(
        [](const TypeBoiteRelevee& ABoite) {
            const QString t = TBoitesRelevees::TitreEtMessage(ABoite);
            // A negative delay means the box stays until it is answered; a delay of 10000 gives
            // "Base | Archive ouverte (10000)".
            return ABoite.Delai < 0 ? t : t + QStringLiteral(" (") + QString::number(ABoite.Delai) + u')';
        },
        mrNo)};

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

[[noreturn]] void EmplacementInapproprie()
{
    // The first true marks the refusal as recoverable, which is what allows a second call; without
    // it the message would end the operation.
    throw EErreurMiseEnServiceEmplacementBaseInaproprie(QStringLiteral("La base est sur un disque réseau."),
                                                        QStringLiteral("Mise en service"), true,
                                                        QStringLiteral("Lycée.mrl"), true);
}

} // namespace

TEST_F(MiseEnServiceServeur, AnUnsuitableBaseLocationIsToldOnceThenTheCheckIsDropped)
{
    QList<TypeContexteActivation> appels;
    QString page = QStringLiteral("PARAMETRESCONNEXION");
    EXPECT_TRUE(ExecuterMiseEnService(Serveur<TypeContexteActivation>({EmplacementInapproprie}, &appels), page));
    // Call 1 is refused; call 2 comes with the location check cleared and finds no error left to
    // raise.
    ASSERT_EQ(appels.size(), 2);
    EXPECT_TRUE(appels[0].VerifierEmplacementBase && appels[0].VerifierArchiveSauvegarde);
    EXPECT_FALSE(appels[1].VerifierEmplacementBase);
    // Only the check that belongs to the refusal is dropped; the others must stay on for the
    // retry.
    EXPECT_TRUE(appels[1].VerifierArchiveSauvegarde);
    EXPECT_EQ(Boites->Boites, QStringList({"Mise en service | La base est sur un disque réseau."}));
    EXPECT_EQ(page, QStringLiteral("PARAMETRESCONNEXION"));
}

// A server that keeps raising the recoverable error: the check goes once, then the loop ends
// with the error's message, well within the cap.
TEST_F(MiseEnServiceServeur, ARefusalRaisedForeverEndsTheLoop)
{
    QList<TypeContexteActivation> appels;
    QString page = QStringLiteral("PARAMETRESCONNEXION");
    // Unlike Serveur, this function has no list to run out of, so only the caller's own rule can
    // end the calls.
    const std::function<void(const TypeContexteActivation&)> toujours = [&](const TypeContexteActivation& c) {
        appels << c;
        EmplacementInapproprie();
    };
    EXPECT_FALSE(ExecuterMiseEnService(toujours, page));
    // The cap is 3, but the second refusal already finds its check cleared and gives up, so 2
    // calls are expected and the cap is not what stops the loop.
    EXPECT_LE(appels.size(), NombreMaxAppelsMiseEnService);
    EXPECT_EQ(appels.size(), 2);
    // The retried refusal and the final one both show their box: 2 calls, 2 boxes.
    EXPECT_EQ(Boites->Boites.size(), appels.size());
    EXPECT_EQ(Boites->Boites.last(), QStringLiteral("Mise en service | La base est sur un disque réseau."));
}

// Each refusal of the non-recoverable branch: shown once (unless it says it is recoverable),
// never retried, and the page it names.
TEST_F(MiseEnServiceServeur, NonRecoverableRefusalsShowTheirMessageAndNameTheirPage)
{
    // One refusal, the boxes it must produce and the page name expected in the in-out argument
    // afterwards.
    struct Cas
    {
        std::function<void()> Lever;
        QStringList Boites;
        QString Page;
    };
    const QString p = QStringLiteral("PARAMETRESCONNEXION");
    const std::vector<Cas> cas{
        {[] { throw EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule(QStringLiteral("Sauvegarde en lecture seule"), QStringLiteral("Sauvegarde")); },
         {"Sauvegarde | Sauvegarde en lecture seule"}, QStringLiteral("SAUVEGARDEETARCHIVAGE")},
        {[] { throw EErreurMiseEnServiceEmplacementArchivageEnLectureSeule(QStringLiteral("Archive en lecture seule"), QStringLiteral("Archive")); },
         {"Archive | Archive en lecture seule"}, QStringLiteral("SAUVEGARDEETARCHIVAGE")},
        {[] { throw EErreurMiseEnServiceParametresDelegationsIncorrects(QStringLiteral("Délégation invalide"), QStringLiteral("Délégation")); },
         {"Délégation | Délégation invalide"}, QStringLiteral("DELEGUERAUTHENTIFICATION")},
        {[] { throw EErreurMiseEnServiceBaseNonChargee(QStringLiteral("Aucune base"), QStringLiteral("Base")); },
         {"Base | Aucune base"}, p},
        // said recoverable by a server although of the other branch: nothing shown, no retry
        {[] { throw EErreurMiseEnServiceFichierInaccessible(QStringLiteral("Fichier"), QStringLiteral("Titre"), true); },
         {}, p},
        {[] { throw EErreurMiseEnServiceParametresDelegationsIncorrects(QStringLiteral("x"), QStringLiteral("y"), true); },
         {}, QStringLiteral("DELEGUERAUTHENTIFICATION")},
        // any other error: its message, and the end
        {[] { throw EExceptionSerialisable(QStringLiteral("Connexion interrompue")); }, {" | Connexion interrompue"}, p},
    };
    for (const Cas& c : cas) {
        // The recorder serves all the cases, so it is emptied to keep one case's boxes out of the
        // next comparison.
        Boites->Boites.clear();
        QList<TypeContexteActivation> appels;
        QString page = p;
        // Serveur would accept a second call, so a false result together with a single recorded
        // context proves that no retry took place.
        EXPECT_FALSE(ExecuterMiseEnService(Serveur<TypeContexteActivation>({c.Lever}, &appels), page));
        EXPECT_EQ(appels.size(), 1);
        EXPECT_EQ(Boites->Boites, c.Boites);
        EXPECT_EQ(page, c.Page);
    }
}

TEST_F(MiseEnServiceServeur, ConnectedUsersAreAskedAndYesStopsWithoutThatCheck)
{
    // The first count of TypeDecompteSessions is the 3 that the question quotes as "3
    // utilisateurs".
    const auto clients = [] {
        throw EErreurArretMiseEnServiceClientsConnectesServeurMD::Construire(QStringLiteral("Lycée"),
                                                                             TypeDecompteSessions{3, 0, 0, 0, 0, 0});
    };
    for (const int32_t reponse : {mrNo, mrYes}) {
        Boites->Boites.clear();
        Boites->Reponse = reponse;
        QList<TypeContexteDesactivation> appels;
        EXPECT_EQ(ExecuterArretMiseEnService(Serveur<TypeContexteDesactivation>({clients}, &appels)), reponse == mrYes);
        // mrNo leaves the single refused call; mrYes adds a second one. The ASSERT also protects
        // the indexing below.
        ASSERT_EQ(appels.size(), reponse == mrYes ? 2 : 1);
        EXPECT_TRUE(appels[0].VerifierClients);
        for (const TypeContexteDesactivation& c : appels)
            EXPECT_EQ(c.Motif, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
        // appels[1] exists only after a Yes.
        if (reponse == mrYes) {
            EXPECT_FALSE(appels[1].VerifierClients);
        }
        // The question is the same for both answers and is asked once, even when Yes leads to a
        // second call. It carries no delay suffix, so it waits for the user.
        EXPECT_EQ(Boites->Boites, QStringList({"Arrêt du planning Lycée | 3 utilisateurs sont connectés au planning\r\n\r\n"
                                               "Confirmez-vous l'arrêt de la mise en service ?"}));
        EXPECT_EQ(Boites->Relevees.last().Genre, GenreMessageConfirmation);
    }
}

// As a system service a refusal's box closes itself after 10 s; the question does not.
TEST_F(MiseEnServiceServeur, InASystemServiceTheBoxClosesItself)
{
    // Has to be set before the call, since the delay is chosen when the refusal is shown; TearDown
    // switches it off again.
    DefinirExecutionCommeServiceSysteme(true);
    QString page;
    QList<TypeContexteActivation> appels;
    ExecuterMiseEnService(Serveur<TypeContexteActivation>(
                              {[] { throw EErreurMiseEnServiceArchiveOuverte(QStringLiteral("Archive ouverte"), QStringLiteral("Base")); }},
                              &appels),
                          page);
    EXPECT_EQ(Boites->Boites, QStringList({"Base | Archive ouverte (10000)"}));
}

TEST_F(MiseEnServiceServeur, WithoutControllerEditsAreRefusedWithOneBox)
{
    // Nothing in the fixture provides a controller. ControleurActif only reports this; the single
    // box expected below comes from VerifierControleurActif.
    EXPECT_FALSE(ControleurActif());
    EXPECT_FALSE(VerifierControleurActif());
    EXPECT_EQ(Boites->Boites, QStringList({"Modification impossible ! | Le controleur est désactivé"}));
}
