// The console calls the user-base services of a server in another process: the server applies
// each change to its own base and sends its command flow before it answers; the console's
// replica, read first from the server's stream, follows those flows through its own receiver.
#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QFile>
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

        // a thousand creations in a row: each user is in the replica when Creer returns, so an
        // answer that overtook its flow shows
        const int32_t avant = t->NbArticles();
        for (int32_t i = 0; i < 1000; ++i) {
            uint32_t n = 0;
            const QString login = QStringLiteral("eleve%1").arg(i);
            utilisateurs->Creer(QString(), login, QString(), TypeLoginChiffre::Create(login),
                                TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, n);
            ASSERT_TRUE(n != 0 && t->ArticleExiste(n)) << i;
        }
        EXPECT_EQ(t->NbArticles(), avant + 1000);
        EXPECT_TRUE(console.Erreurs.isEmpty()) << console.Erreurs.join('\n').toStdString();
        replique->SetConnexionAlternative(nullptr);
        image->DesabonnerProxies(invocateurs);
    }
    DefinirDossierSocketsLocaux(QString());
}

// The test controller's fixture, its scripted services and its faults: a call that fails whole,
// the n-th article of an array deletion refused, and a dropped connection.
TEST(ServicesDeuxProcessus, FixtureScriptedServicesAndFaults)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesBaseUtilisateurs();
    DeclarerServicesApplicatifs();
    const QString nom = QStringLiteral("Controleur");
    const auto ecrire = [&](const QString& ANom, const QByteArray& ATexte) {
        QFile f(dossier.filePath(ANom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ATexte);
        return f.fileName();
    };
    const QString fixture = ecrire(QStringLiteral("fixture.txt"), "utilisateur alice Durand\nutilisateur bob\ngroupe Profs\n");
    const QString script = ecrire(QStringLiteral("script.txt"),
                                  "erreur IServiceUtilisateur.Creer 2 EExceptionSerialisable message=\"Base pleine\"\n"
                                  "valeur IServiceServeurDonnees.CreerSansNom.ANumeroCree 42\n"
                                  "coupure IServiceServeurDonnees.Creer 1\n");
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI),
                                {dossier.path(), nom, dossier.filePath(QStringLiteral("serveur.profils")),
                                 QStringLiteral("fixture=") + fixture, QStringLiteral("script=") + script,
                                 QStringLiteral("echec-article=2")});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai console(false, nom, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> essai = console.ServiceDistant();
        ASSERT_TRUE(essai);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(console.ImageServeur().Get(), cle);
        TListeProxiesServicesInvocables* proxies = console.ImageServeur()->GetListeProxies();
        const RefPtr<IServiceUtilisateur> utilisateurs = proxies->GetService<IServiceUtilisateur>();
        const RefPtr<IServiceServeurDonnees> donnees = proxies->GetService<IServiceServeurDonnees>();
        ASSERT_TRUE(utilisateurs && donnees);
        ASSERT_TRUE(proxies->GetService<IServiceServeurSecondaire>());
        ASSERT_TRUE(proxies->GetService<IServiceParametresSaisieMotsDePasse>());
        ASSERT_TRUE(proxies->GetService<IServiceIdSourceIdentifiant>());

        // the fixture's users are in the server's base
        TSecretEssai secret;
        TBaseUTIPersistee<> replique(&secret);
        {
            TBytesStream flux(proxies->GetService<IServiceBaseUtilisateursEssai>()->Base());
            const RefPtr<IResultat> r = LireFluxBaseUTI(replique.Base.get(), &flux);
            ASSERT_TRUE(!r || !r->EstErreur()) << r->GetMessage().toStdString();
        }
        TXiUtilisateur* t = replique.T()->XiUtilisateur();
        const uint32_t alice = t->TrouverParLoginEnClair(QStringLiteral("alice"));
        const uint32_t bob = t->TrouverParLoginEnClair(QStringLiteral("bob"));
        ASSERT_TRUE(alice != 0 && bob != 0);
        EXPECT_EQ(t->GetArticle(alice).Nom, QStringLiteral("Durand"));
        EXPECT_EQ(replique.T()->XiGroupeUtilisateurs()->NbArticles(), 1);

        const auto creer = [&](const char* ALogin) {
            uint32_t n = 0;
            utilisateurs->Creer(QString(), QString::fromLatin1(ALogin), QString(), TypeLoginChiffre::Create(QString::fromLatin1(ALogin)),
                                TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, n);
            return n;
        };
        EXPECT_NE(creer("chloe"), 0u);
        EXPECT_EQ(MessageDe([&] { creer("david"); }), "EExceptionSerialisable: Base pleine");
        // the second article is refused: the users' deletion cancels everything
        const RefPtr<IResultat> r = utilisateurs->SupprimerTableau(std::vector<uint32_t>{alice, bob});
        ASSERT_TRUE(r && r->EstErreur());
        uint32_t numero = 0;
        donnees->CreerSansNom(numero);
        EXPECT_EQ(numero, 42u);
        donnees->ModifierNomPublie(42, QStringLiteral("Lycée"));
        EXPECT_EQ(LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal"))).join(u'\n').toStdString(),
                  "IServiceUtilisateur.Creer \"chloe\"\nIServiceUtilisateur.Creer \"david\"\n"
                  "IServiceUtilisateur.SupprimerTableau [" + std::to_string(alice) + ", " + std::to_string(bob) + "]\n"
                  "IServiceServeurDonnees.CreerSansNom ANumeroCree=?\n"
                  "IServiceServeurDonnees.ModifierNomPublie ANumeroServeurDonnees=42 ANomPublie=\"Lycée\"");
        // the connection drops during the call: the call fails, the console goes on
        EXPECT_THROW(donnees->Creer(QStringLiteral("Serveur"), false, numero), std::exception);
        console.ImageServeur() ? console.ImageServeur()->DesabonnerProxies(nullptr) : void();
    }
    DefinirDossierSocketsLocaux(QString());
}
