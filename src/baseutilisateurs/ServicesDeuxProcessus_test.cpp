// The console calls the user-base services of a server in another process: the server applies
// each change to its own base, and the console's replica takes it from the server's command flow.
#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ServicesDeuxProcessus, CreerSupprimerEtValeursEnClair)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesBaseUtilisateurs();
    const QString nom = QStringLiteral("BaseUtilisateurs");
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI), {dossier.path(), nom});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, nom, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> essai = console.ServiceDistant();
        ASSERT_TRUE(essai);

        TBaseUTIEssai replique;
        TSetupBaseXi::SetInterlocuteur(replique.Base.get(), console.ImageServeur().Get(), nullptr);
        const RefPtr<IServiceUtilisateur> utilisateurs = replique->ServiceUtilisateur();
        const RefPtr<IServiceFluxBaseUtilisateursEssai> flux =
            console.ImageServeur()->GetListeProxies()->GetService<IServiceFluxBaseUtilisateursEssai>();
        ASSERT_TRUE(flux);

        // before the session key: what the server asks the connection cipher for goes, a clear
        // phone number is refused by the channel before it is sent
        utilisateurs->ModifierNom(1, QStringLiteral("Martin"));
        const std::string refus = MessageDe([&] { utilisateurs->ModifierNumeroTelephonePortable(1, QStringLiteral("0612345678")); });
        EXPECT_NE(refus.find("Clé de chiffrement non définie."), std::string::npos) << refus;
        EXPECT_EQ(refus.find("0612345678"), std::string::npos);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(console.ImageServeur().Get(), cle);
        utilisateurs->ModifierNumeroTelephonePortable(1, QStringLiteral("0698765432"));

        // the created number is the new user's number in the console's table once the flow came
        uint32_t numeros[3] = {};
        const char* logins[] = {"alice", "bob", "chloe"};
        for (int32_t i = 0; i < 3; ++i)
            utilisateurs->Creer(QString(), QString(), QString(), TypeLoginChiffre::Create(QString::fromLatin1(logins[i])),
                                TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, numeros[i]);
        EXPECT_EQ(replique->XiUtilisateur()->NbArticles(), 0);   // nothing changes in place
        RejouerFluxBaseUtilisateurs(replique, flux->Flux());
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_NE(numeros[i], 0u);
            EXPECT_EQ(replique->XiUtilisateur()->GetLogin(numeros[i]).EnClair(), QString::fromLatin1(logins[i]));
        }

        // the users' array deletion cancels everything when one user cannot go
        const std::vector<uint32_t> avecInconnu{numeros[0], 999, numeros[1]};
        RefPtr<IResultat> r = utilisateurs->SupprimerTableau(avecInconnu);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        RejouerFluxBaseUtilisateurs(replique, flux->Flux());
        EXPECT_EQ(replique->XiUtilisateur()->NbArticles(), 3);
        r = utilisateurs->SupprimerTableau(std::vector<uint32_t>{numeros[0], numeros[2]});
        EXPECT_TRUE(!r || !r->EstErreur());
        RejouerFluxBaseUtilisateurs(replique, flux->Flux());
        ASSERT_EQ(replique->XiUtilisateur()->NbArticles(), 1);
        EXPECT_TRUE(replique->XiUtilisateur()->ArticleExiste(numeros[1]));

        // the groups' array deletion with each option
        const RefPtr<IServiceGroupeUtilisateurs> groupes = replique->ServiceGroupeUtilisateurs();
        uint32_t g1 = 0, g2 = 0;
        groupes->Creer(TypeGenreAutorisation::GA_Modif, "Profs", {}, {}, g1);
        groupes->Creer(TypeGenreAutorisation::GA_Consult, "Parents", {}, {}, g2);
        const std::vector<uint32_t> trois{g1, 999, g2};
        uint32_t g3 = 0;
        r = groupes->SupprimerTableau(trois, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        // both groups are still there: a second "Profs" is refused
        EXPECT_NE(MessageDe([&] { groupes->Creer(TypeGenreAutorisation::GA_Modif, "Profs", {}, {}, g3); }), "");
        EXPECT_NE(MessageDe([&] { groupes->Creer(TypeGenreAutorisation::GA_Consult, "Parents", {}, {}, g3); }), "");
        r = groupes->SupprimerTableau(trois, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        // both gone, the one after the unknown number too
        for (const char* nom : {"Profs", "Parents"}) {
            g3 = 0;
            groupes->Creer(TypeGenreAutorisation::GA_Modif, nom, {}, {}, g3);
            EXPECT_NE(g3, 0u) << nom;
        }
        EXPECT_TRUE(console.Erreurs.isEmpty()) << console.Erreurs.join('\n').toStdString();
        TSetupBaseXi::SetInterlocuteur(replique.Base.get(), nullptr, nullptr);
        console.ImageServeur()->DesabonnerProxies(nullptr);
    }
    DefinirDossierSocketsLocaux(QString());
}
