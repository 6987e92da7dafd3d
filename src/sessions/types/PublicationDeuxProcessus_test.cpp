// The console drives a data server's publication in another process: the test data server
// publishes the service on a named pipe; the console finds its proxy by the interface's GUID
// among the server's proxies and calls it; the server's journal holds each call.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Follows one publication through its whole cycle: state at rest, put into service, stopped, then
// the text about clients. Results are checked twice, by the values returned to the console and by
// the journal the server wrote.
TEST(PublicationDeuxProcessus, TheServerAnswersItsStateAndTakesTheContexts)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The server process receives this same folder as its first argument, and both sides need it
    // to meet on the pipe, so it is set before either is started.
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    const QString nom = QStringLiteral("Publication");
    {
        // The inner block fixes the teardown order: the proxies go first, then the console, then
        // the server, being destroyed in reverse order of declaration.
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), {dossier.path(), nom});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, nom, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IInterlocuteur> image = ImageServeurAdministreEssai(console);
        ASSERT_TRUE(image);
        const RefPtr<IServiceEssaiCanal> essai = image->GetListeProxies()->GetService<IServiceEssaiCanal>();
        ASSERT_TRUE(essai);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        // The same key bytes go to both ends: to the server by this call, then to the local
        // channel for that server's image.
        essai->Authentifier(cle);
        DefinirCleSessionCanal(image.Get(), cle);

        const RefPtr<IServiceASPublicationServeurMD> publication =
            image->GetListeProxies()->GetService<IServiceASPublicationServeurMD>();
        ASSERT_TRUE(publication);
        TypeInfosEtatServeur etat = publication->GetInfosEtatServeur();
        // 3000000001 is above 2147483647, the largest signed 32-bit value, so it would not survive
        // a passage through a signed integer.
        EXPECT_EQ(etat.IdentServeurDonnees, 3000000001u);
        EXPECT_FALSE(etat.Actif);
        EXPECT_FALSE(etat.BaseChargee);
        EXPECT_TRUE(etat.ModeExclusif);

        publication->MettreEnService(TypeContexteActivation::Create(true, false));
        // The state is a value obtained by a call, not a live view, so it is asked for again after
        // each change.
        etat = publication->GetInfosEtatServeur();
        EXPECT_TRUE(etat.Actif);
        EXPECT_TRUE(etat.BaseChargee);
        publication->ArreterMiseEnService(
            TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false));
        etat = publication->GetInfosEtatServeur();
        EXPECT_FALSE(etat.Actif);
        EXPECT_FALSE(etat.ModeExclusif);
        EXPECT_EQ(publication->GetTexteClientsConnectes(), QStringLiteral("2 clients connectés"));
        // The journal must hold exactly these six calls in this order, the three state requests
        // included, so adding a call to publication above means adding its line here. The
        // arguments show that the contexts crossed intact: Create(true, false) reads back as True
        // for the base location and False for the backup archive. The call to Authentifier is not
        // among the expected lines.
        EXPECT_EQ(LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal"))).join(u'\n').toStdString(),
                  QStringList({QStringLiteral("IServiceASPublicationServeurMD.GetInfosEtatServeur"),
                               QStringLiteral("IServiceASPublicationServeurMD.MettreEnService "
                                              "AContexte={VerifierEmplacementBase=True, VerifierArchiveSauvegarde=False}"),
                               QStringLiteral("IServiceASPublicationServeurMD.GetInfosEtatServeur"),
                               QStringLiteral("IServiceASPublicationServeurMD.ArreterMiseEnService "
                                              "AContexte={Motif=MDA_ArretFonctionServeur, VerifierClients=False}"),
                               QStringLiteral("IServiceASPublicationServeurMD.GetInfosEtatServeur"),
                               QStringLiteral("IServiceASPublicationServeurMD.GetTexteClientsConnectes")})
                      .join(u'\n')
                      .toStdString());
        EXPECT_TRUE(console.Erreurs.isEmpty()) << console.Erreurs.join('\n').toStdString();
        // Unsubscribing is done while the console and the server are both still alive, before the
        // block closes.
        image->DesabonnerProxies(nullptr);
    }
    DefinirDossierSocketsLocaux(QString());
}
