// The console calls the user-base services of a server in another process: the server applies
// each change to its own base and sends its command flow before it answers; the console's
// replica, read first from the server's stream, follows those flows through its own receiver.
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
        TProcessusEssai serveur(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI),
                                {dossier.path(), nom, dossier.filePath(QStringLiteral("serveur.profils"))});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, nom, 1024);
        console.Interlocuteur->Activer(true);
        ASSERT_TRUE(AttendreQue(console.Attente.Get(), [&] { return bool(console.ImageServeur()); }));
        const RefPtr<IInterlocuteur> image = console.ImageServeur();

        // the replica as the console makes it: the receiver of the server's flows belongs to the
        // base in memory and listens to the invokers of the base's own interlocutor
        TSecretEssai secret;
        TBaseUTIPersistee<> replique(&secret);
        NewObject<TGestionNotificationsCommandesModifications>(replique.T(), replique->Journal());
        TGestionnaireInvocateursMultiplesCS* invocateurs = replique->GetInterlocuteur()->GetGestionnaireInvocateursMultiplesCS();
        image->RecupererProxiesDistants(nullptr);
        replique->SetConnexionAlternative(image.Get());
        const RefPtr<IServiceEssaiCanal> essai = image->GetListeProxies()->GetService<IServiceEssaiCanal>();
        const RefPtr<IServiceBaseUtilisateursEssai> base = image->GetListeProxies()->GetService<IServiceBaseUtilisateursEssai>();
        ASSERT_TRUE(essai);
        ASSERT_TRUE(base);
        RefPtr<IServiceUtilisateur> utilisateurs = replique.T()->ServiceUtilisateur();
        TXiUtilisateur* t = replique.T()->XiUtilisateur();

        // before the session key: what the server asks the connection cipher for goes, a clear
        // phone number is refused by the channel before it is sent
        utilisateurs->ModifierNom(1, QStringLiteral("Martin"));
        const std::string refus = MessageDe([&] { utilisateurs->ModifierNumeroTelephonePortable(1, QStringLiteral("0612345678")); });
        EXPECT_NE(refus.find("Clé de chiffrement non définie."), std::string::npos) << refus;
        EXPECT_EQ(refus.find("0612345678"), std::string::npos);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(image.Get(), cle);
        utilisateurs->ModifierNumeroTelephonePortable(1, QStringLiteral("0698765432"));

        // the server's base, read whole first: the base read leaves the network, then, as after
        // the read of a server's stream, the server's notifications are bound to the invokers of
        // the base's interlocutor and the base calls the server again
        {
            TBytesStream flux(base->Base());
            const RefPtr<IResultat> r = LireFluxBaseUTI(replique.Base.get(), &flux);
            ASSERT_TRUE(!r || !r->EstErreur()) << r->GetMessage().toStdString();
        }
        EXPECT_EQ(replique->GetConnexionAlternative(), nullptr);
        image->RecupererProxiesDistants(invocateurs);
        replique->SetConnexionAlternative(image.Get());
        utilisateurs = replique.T()->ServiceUtilisateur();
        ASSERT_TRUE(utilisateurs);
        ASSERT_EQ(t->NbArticles(), 1);
        const uint32_t initial = t->TrouverParLoginEnClair(QString::fromLatin1(LoginInitialEssai));
        ASSERT_NE(initial, 0u);

        // each created number names, in the replica, the user just created as soon as the
        // service answers: the server's flow came before its answer
        uint32_t numeros[3] = {};
        const char* logins[] = {"alice", "bob", "chloe"};
        const char* noms[] = {"Durand", "Petit", "Lefèvre"};
        for (int32_t i = 0; i < 3; ++i) {
            utilisateurs->Creer(QString(), QString::fromUtf8(noms[i]), QString(), TypeLoginChiffre::Create(QString::fromLatin1(logins[i])),
                                TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, numeros[i]);
            ASSERT_NE(numeros[i], 0u) << logins[i];
            ASSERT_TRUE(t->ArticleExiste(numeros[i])) << logins[i];
            EXPECT_EQ(t->GetLogin(numeros[i]).EnClair(), QString::fromLatin1(logins[i]));
            EXPECT_EQ(t->GetArticle(numeros[i]).Nom, QString::fromUtf8(noms[i]));
            EXPECT_EQ(t->NbArticles(), i + 2);
        }
        EXPECT_NE(numeros[0], initial);

        // the users' array deletion cancels everything when one user cannot go
        const std::vector<uint32_t> avecInconnu{numeros[0], 999, numeros[1]};
        RefPtr<IResultat> r = utilisateurs->SupprimerTableau(avecInconnu);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        EXPECT_EQ(t->NbArticles(), 4);
        r = utilisateurs->SupprimerTableau(std::vector<uint32_t>{numeros[0], numeros[2]});
        EXPECT_TRUE(!r || !r->EstErreur());
        ASSERT_EQ(t->NbArticles(), 2);
        EXPECT_FALSE(t->ArticleExiste(numeros[0]));
        EXPECT_FALSE(t->ArticleExiste(numeros[2]));
        EXPECT_EQ(t->GetLogin(numeros[1]).EnClair(), QStringLiteral("bob"));
        EXPECT_EQ(t->TrouverParLoginEnClair(QStringLiteral("chloe")), 0u);

        // the groups' array deletion with each option
        const RefPtr<IServiceGroupeUtilisateurs> groupes = replique.T()->ServiceGroupeUtilisateurs();
        TXiGroupeUtilisateurs* tg = replique.T()->XiGroupeUtilisateurs();
        uint32_t g1 = 0, g2 = 0;
        groupes->Creer(TypeGenreAutorisation::GA_Modif, "Profs", {}, {}, g1);
        groupes->Creer(TypeGenreAutorisation::GA_Consult, "Parents", {}, {}, g2);
        ASSERT_TRUE(tg->ArticleExiste(g1));
        ASSERT_TRUE(tg->ArticleExiste(g2));
        EXPECT_EQ(tg->GetArticle(g1).Nom, QStringLiteral("Profs"));
        EXPECT_EQ(tg->GetArticle(g2).Nom, QStringLiteral("Parents"));
        const std::vector<uint32_t> trois{g1, 999, g2};
        uint32_t g3 = 0;
        r = groupes->SupprimerTableau(trois, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        EXPECT_EQ(tg->NbArticles(), 2);
        // both groups are still there: a second "Profs" is refused
        EXPECT_NE(MessageDe([&] { groupes->Creer(TypeGenreAutorisation::GA_Modif, "Profs", {}, {}, g3); }), "");
        EXPECT_NE(MessageDe([&] { groupes->Creer(TypeGenreAutorisation::GA_Consult, "Parents", {}, {}, g3); }), "");
        r = groupes->SupprimerTableau(trois, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        // both gone, the one after the unknown number too
        EXPECT_EQ(tg->NbArticles(), 0);
        for (const char* nom : {"Profs", "Parents"}) {
            g3 = 0;
            groupes->Creer(TypeGenreAutorisation::GA_Modif, nom, {}, {}, g3);
            EXPECT_NE(g3, 0u) << nom;
            EXPECT_TRUE(tg->ArticleExiste(g3) && tg->GetArticle(g3).Nom == QString::fromLatin1(nom)) << nom;
        }
        EXPECT_TRUE(console.Erreurs.isEmpty()) << console.Erreurs.join('\n').toStdString();
        replique->SetConnexionAlternative(nullptr);
        image->DesabonnerProxies(invocateurs);
    }
    DefinirDossierSocketsLocaux(QString());
}
