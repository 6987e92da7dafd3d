// The console drives a data server's publication in another process: the test server publishes
// the service on a named pipe; the console finds its proxy by the interface's GUID among the
// server's proxies and calls it.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PublicationDeuxProcessus, TheServerAnswersItsStateAndTakesTheContexts)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    const QString nom = QStringLiteral("Publication");
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_PUBLICATION_ESSAI), {dossier.path(), nom});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, nom, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> essai = console.ServiceDistant();
        ASSERT_TRUE(essai);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(console.ImageServeur().Get(), cle);

        const RefPtr<IServiceASPublicationServeurMD> publication =
            console.ImageServeur()->GetListeProxies()->GetService<IServiceASPublicationServeurMD>();
        ASSERT_TRUE(publication);
        TypeInfosEtatServeur etat = publication->GetInfosEtatServeur();
        EXPECT_EQ(etat.IdentServeurDonnees, 3000000001u);
        EXPECT_FALSE(etat.Actif);
        EXPECT_FALSE(etat.BaseChargee);
        EXPECT_TRUE(etat.ModeExclusif);

        publication->MettreEnService(TypeContexteActivation::Create(true, false));
        etat = publication->GetInfosEtatServeur();
        EXPECT_TRUE(etat.Actif);
        EXPECT_TRUE(etat.BaseChargee);
        publication->ArreterMiseEnService(
            TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false));
        etat = publication->GetInfosEtatServeur();
        EXPECT_FALSE(etat.Actif);
        EXPECT_FALSE(etat.ModeExclusif);
        EXPECT_EQ(publication->GetTexteClientsConnectes(), QStringLiteral("2 clients connectés"));
        EXPECT_TRUE(console.Erreurs.isEmpty()) << console.Erreurs.join('\n').toStdString();
        console.ImageServeur()->DesabonnerProxies(nullptr);
    }
    DefinirDossierSocketsLocaux(QString());
}
