// The assignments tab after a real login: the test controller in its own process, the console's
// controller entity logged in over TCP, its page "UTILISATEURS" made by the registered
// instanciator; the tab holds the assignment screen with the plannings of the base the login read.
// The controller refuses on its own an assignment the console would have stopped: a
// super-administrator sent directly onto a non-administrators' profile.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/ControleurConnecteEssai_testsupport.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"
#include "console/users/FicheListesAffectationUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

#include <gtest/gtest.h>
#include <memory>

TEST(AffectationsControleur, TheAssignmentsTabOverTheEntitysBaseAndTheControllerRefusingWhatTheConsoleStops)
{
    TControleurConnecteEssai essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    DeclarerClassesLuesParNom();
    DeclarerControleur();
    const QString fixture = essai.OptionFixture(
        "utilisateur durand Durand\nutilisateur zola Zola\nprofil Administration admin\nprofil Enseignants modif\n"
        "profil Surveillants modif\nplanning \"Lycée Lyon\"\nplanning \"Collège Nice\"\nfonctions durand simple\n"
        "fonctions zola super\naffectation \"Lycée Lyon\" Enseignants durand\n",
        QStringLiteral("affectations.txt"));
    // the application-level parameter file, where the users list keeps its layout
    essai.DeclarerFichierApplication();
    ASSERT_TRUE(essai.DemarrerEtSeConnecter(QStringLiteral("Printemps 2027"), {fixture}));
    auto* entite = essai.Entite;
    const auto jusqua = [&](const std::function<bool()>& AFin) { return essai.Jusqua(AFin); };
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
        auto* fiche = dynamic_cast<TFicheListesAffectationUtilisateurs*>(page->FicheAffectations());
        ASSERT_NE(fiche, nullptr) << "the assignments tab holds the assignment screen";
        EXPECT_EQ(fiche->parentWidget(), page->TabSheetAffectations);
        page->PageControlUtilisateurs->setCurrentWidget(page->TabSheetAffectations);
        ASSERT_NE(fiche->ContenuPlannings(), nullptr) << "the controller's administrator is a super-administrator";
        EXPECT_EQ(fiche->ListePlannings()->NbLignes(), 2);

        const uint32_t lyon = base->XiServeurDonnees()->TrouverParNomSysteme(QStringLiteral("Lycée Lyon"));
        const uint32_t enseignants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Enseignants"));
        const uint32_t surveillants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Surveillants"));
        const uint32_t zola = base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("zola"));
        const uint32_t durand = base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("durand"));
        ASSERT_TRUE(lyon && enseignants && surveillants && zola && durand);
        // the console's own rule first
        fiche->ListePlannings()->SetLignesChoisies({1});
        fiche->SurChangementSelection(fiche->ListePlannings());
        ASSERT_EQ(fiche->ContenuAffectations()->FNumeroServeurDonnees, lyon);

        // sent directly, past the console's checks: the controller refuses and changes nothing
        uint32_t cree = 0;
        EXPECT_THROW(base->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(lyon, zola, enseignants, cree), std::exception);
        const QStringList apresRefus = essai.LignesFichier(QStringLiteral("controleur.affectations"));
        // a rights refusal: its text is the fixed one
        EXPECT_TRUE(apresRefus.contains(QStringLiteral("refus|Vos droits sont insuffisants.")))
            << qPrintable(apresRefus.join(u'\n'));
        EXPECT_FALSE(apresRefus.contains(QStringLiteral("affectation|Lycée Lyon|Enseignants|zola")));
        EXPECT_EQ(base->XiAffectationUtilisateur()->TrouverAffectation(lyon, zola), 0u);

        // an allowed one is taken, and the console's base follows
        base->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(lyon, durand, surveillants, cree);
        EXPECT_TRUE(essai.LignesFichier(QStringLiteral("controleur.affectations")).contains(QStringLiteral("affectation|Lycée Lyon|Surveillants|durand")));
        EXPECT_TRUE(jusqua([&] { return base->XiAffectationUtilisateur()->GetNumeroGroupe(durand, lyon) == surveillants; }));
        frame.reset();
        pages.reset();
    }
}
