// The network users list after a real login: the test controller in its own process with
// generated users, the console's controller entity logged in over TCP, its page "UTILISATEURS"
// made by the registered instanciator; the list shows every user of the base the login read,
// sorted by login, the enciphered e-mails deciphered with that base's own ciphers.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/ControleurConnecteEssai_testsupport.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/TableAffMD_Utilisateurs.h"

#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "sessions/types/ColonnesUtilisateurs.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

TEST(ListeUtilisateursControleur, TheLoggedInControllersPageListsTheUsersOfTheBaseItRead)
{
    TControleurConnecteEssai essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    DeclarerClassesLuesParNom();
    DeclarerControleur();
    constexpr int32_t generes = 300;
    // the application-level parameter file, where the users list keeps its layout
    const QString fichierApplication = essai.DeclarerFichierApplication();
    ASSERT_TRUE(essai.DemarrerEtSeConnecter(QStringLiteral("Printemps 2027"), {QStringLiteral("utilisateurs=%1").arg(generes)}));
    auto* entite = essai.Entite;
    {
        TBaseXiUTI* base = entite->GestionBase()->GetBaseXi();
        ASSERT_NE(base, nullptr);
        const int32_t nombre = base->XiUtilisateur()->NbArticles();
        EXPECT_EQ(nombre, generes + 2) << "the generated users, the controller's first user and the administrator";

        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QLatin1String(PageUtilisateursReseau)));
        ASSERT_NE(onglet, nullptr);
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASUtilisateursPlanning*>(frame.get());
        ASSERT_NE(page, nullptr);
        page->resize(1000, 700);
        page->show();
        ASSERT_NE(page->FicheListe(), nullptr) << "a base is loaded: the list is made";
        TListeSelec* liste = page->FicheListe()->Liste();
        TContenuAffUtilisateur* contenu = page->FicheListe()->ContenuListe();
        EXPECT_EQ(liste->NbLignes(), nombre);
        const int32_t login = Ordinal(TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion);
        const int32_t email = Ordinal(TypeColonneUtilisateurs::ColUtilisateurEmail);
        QStringList logins;
        int32_t emails = 0;
        for (int32_t l = 0; l < liste->NbLignes(); ++l) {
            logins << contenu->GetTexteCellule(liste, login, l);
            if (contenu->GetTexteCellule(liste, email, l).endsWith(QStringLiteral("@ecole.fr"))) ++emails;
        }
        EXPECT_EQ(logins.first(), QStringLiteral("admin"));
        EXPECT_EQ(logins[1], QStringLiteral("eleve00001"));
        EXPECT_EQ(logins.last(), QStringLiteral("martin"));
        EXPECT_EQ(emails, generes) << "every generated e-mail deciphered";
        // the two families of users give their columns
        EXPECT_EQ(page->FicheListe()->Familles().size(), 2u);
        // a width changed by the user is in the application's file once the page goes
        liste->SetLargeurColonne(email, 321, false);
        frame.reset();
        pages.reset();
        QFile f(fichierApplication);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(f.readAll());
        const qsizetype debut = xml.indexOf(QStringLiteral("<ColUtilisateurEmail>"));
        ASSERT_GE(debut, 0) << qPrintable(xml.left(600));
        EXPECT_TRUE(xml.mid(debut, 200).contains(QStringLiteral("<Largeur>321</Largeur>"))) << qPrintable(xml.mid(debut, 200));
    }
}
