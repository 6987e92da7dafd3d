// The profiles tab after a real login: the test controller in its own process with a fixture of
// profiles, the console's controller entity logged in over TCP, its page "UTILISATEURS" made by
// the registered instanciator; the tab holds the profiles screen over the entity's own user base
// and rights manager, listing the profiles of the base the login read.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/ControleurConnecteEssai_testsupport.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/FicheProfilsUtilisateurs.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

#include <gtest/gtest.h>
#include <memory>

TEST(ProfilsUtilisateursControleur, TheControllersProfilesTabIsTheProfilesScreenOverTheEntitysRights)
{
    TControleurConnecteEssai essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    DeclarerClassesLuesParNom();
    DeclarerControleur();
    const QString fixture = essai.OptionFixture(
        "profil Administration admin\nprofil Enseignants modif +240\nprofil Surveillants modif -6\nprofil Parents consult\n",
        QStringLiteral("profils.txt"));
    // the application-level parameter file, where the users list keeps its layout
    essai.DeclarerFichierApplication();
    ASSERT_TRUE(essai.DemarrerEtSeConnecter(QStringLiteral("Printemps 2027"), {fixture}));
    auto* entite = essai.Entite;
    {
        TBaseXiUTI* base = entite->GestionBase()->GetBaseXi();
        ASSERT_NE(base, nullptr);

        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QLatin1String(PageUtilisateursReseau)));
        ASSERT_NE(onglet, nullptr);
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASUtilisateursPlanning*>(frame.get());
        ASSERT_NE(page, nullptr);
        page->resize(1000, 700);
        page->show();
        auto* fiche = dynamic_cast<TFicheProfilsUtilisateurs*>(page->FicheProfils());
        ASSERT_NE(fiche, nullptr) << "the profiles tab holds the profiles screen";
        EXPECT_EQ(fiche->parentWidget(), page->TabSheetProfils);
        EXPECT_EQ(fiche->Droits(), static_cast<IGestionDroitsFonctionnelsAdmin*>(entite->Droits()));
        EXPECT_EQ(fiche->TableProfils(), base->XiGroupeUtilisateurs());
        page->PageControlUtilisateurs->setCurrentWidget(page->TabSheetProfils);
        QStringList noms;
        for (int32_t l = 1; fiche->ProfilDeLigne(l) != 0; ++l) noms << base->XiGroupeUtilisateurs()->GetArticle(fiche->ProfilDeLigne(l)).Nom;
        for (const char* n : {"Administration", "Enseignants", "Parents", "Surveillants"})
            EXPECT_TRUE(noms.contains(QString::fromUtf8(n))) << n << " " << qPrintable(noms.join(u','));
        // the rights the login read: Enseignants keeps the member no row stands for
        const uint32_t enseignants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Enseignants"));
        const uint32_t surveillants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Surveillants"));
        fiche->SelectionnerProfils({enseignants, surveillants});
        fiche->ChoisirCategorie(3);
        EXPECT_EQ(fiche->ContenuDroits()->EtatDroit(0), TypeEtatCoche::cEtatMixte) << "Créer des matières: one of the two";
        frame.reset();
        pages.reset();
    }
}
