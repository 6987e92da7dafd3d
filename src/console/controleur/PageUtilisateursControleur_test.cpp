// The controller's page "UTILISATEURS" as the program builds it: the users page over the
// entity's own user base, with the list, profiles and assignment tabs.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/import/GestionImportUtilisateurs.h"

#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "servers/ServeursEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Asks the entity for its pages without any login, makes the users frame through the instanciator
// of its tab, then compares addresses: the page must work on the entity's own objects, not on
// equal copies.
TEST(PageUtilisateursControleur, TheControllersUsersPageIsTheUsersPageOverItsOwnBase)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur);
    // The dictionary is a singleton that outlives the test, so the same pointer is taken out again
    // at the end; left in, it would be seen by later tests of the process.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(info.Get());
    DeclarerControleur();
    {
        // This inner scope releases the parameters before the extension is removed, yet keeps them
        // alive until the entity built on them has been freed.
        const RefPtr<TPersistanceParametresApplicatif> parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(
            dossier.filePath(QStringLiteral("controleur.xcfg")), nullptr, QStringLiteral("8.0.12.0"));
        auto* entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(parametres.Get(), nullptr, nullptr, info.Get(),
                                                                                     QString(), nullptr, nullptr);
        // Turned off before any page exists: the message expected last holds only while the entity
        // is not logged in.
        entite->Machine()->SetServiceActif(false);
        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QLatin1String(PageUtilisateursReseau)));
        ASSERT_NE(onglet, nullptr);
        EXPECT_EQ(onglet->Libelle(), QStringLiteral("Utilisateurs du réseau"));
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASUtilisateursPlanning*>(frame.get());
        ASSERT_NE(page, nullptr) << "the users page, not the caption";
        // The cast turns the concrete base into the interface that Base() returns, so both sides
        // are the same kind of pointer.
        EXPECT_EQ(page->Base(), static_cast<IGestionBaseUtilisateurs*>(entite->GestionBase()));
        EXPECT_EQ(page->Onglets(), 7);
        EXPECT_EQ(page->NumeroServeurDonnees(), 0u);
        // the page's import service: the buttons "Import texte" and "Import LDAP" and Ctrl+V of its list
        auto* import = dynamic_cast<TGestionImportUtilisateursAS*>(page->Import());
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(import->Entite(), static_cast<TGestionServeurAdministre*>(entite));
        EXPECT_EQ(import->GestionBaseUtilisateurs(), static_cast<IGestionBaseUtilisateurs*>(entite->GestionBase()));
        EXPECT_EQ(import->InfosServeurDonneesEnCours(), nullptr);
        // not logged in: no base yet
        EXPECT_EQ(page->LblMessage->Caption(), QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
        // The frame goes first, then the collection whose tab made it, and the entity last,
        // because both were built from it. The entity is held by a plain pointer, hence the
        // explicit FreeObject.
        frame.reset();
        pages.reset();
        FreeObject(entite);
    }
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(info.Get());
}
