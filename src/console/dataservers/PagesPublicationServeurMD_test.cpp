// The publication and connected-users pages as the entity builds them from its page table: the
// screens themselves, their state from the entity, and a page without a channel or a base.
#include "console/dataservers/FrameMD_ParametresPublicationAS.h"
#include "console/dataservers/FrameUtilisateurConnecte.h"
#include "console/dataservers/FrameUtilisateursConnectesAS.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/TraitementDiffere.h"
#include "servers/ServeursEssai_testsupport.h"

#include <gtest/gtest.h>
#include <memory>

TEST(PagesPublicationServeurMD, TheEntityBuildsBothScreensFromItsPageTable)
{
    DeclarerServeursDonnees();
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<IInformationApplication> console(InformationEssai({7, 1, 2, 5}));
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> e(
        NewObject<TGestionServeurAdministreServeurMD>(nullptr, QString(), nullptr, queue.Get(), console.Get(), nullptr, nullptr));
    std::unique_ptr<TCollectionAffichage> pages(e->CreerCollectionAffichage());
    QWidget parent;
    auto page = [&](const char* ACle) {
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QString::fromLatin1(ACle)));
        return std::unique_ptr<QWidget>(onglet && onglet->Instanciateur ? onglet->Instanciateur->CreerFrame(&parent) : nullptr);
    };

    e->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat.Actif = true;
    const std::unique_ptr<QWidget> publication = page("PARAMETRESCONNEXION");
    auto* p = dynamic_cast<TFrameMD_ParametresPublicationAS*>(publication.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Etat(), 2) << "in service";
    // the entity's user base is not loaded: the message instead of the settings
    EXPECT_TRUE(p->PanelErreur->isVisibleTo(p));
    e->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat.Actif = false;
    p->Actualiser();
    EXPECT_EQ(p->Etat(), 1);

    const std::unique_ptr<QWidget> utilisateurs = page("UTILISATEURSCONNECTES");
    auto* u = dynamic_cast<TFrameUtilisateursConnectesAS*>(utilisateurs.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->PanelTitreConnections->Caption(), QStringLiteral("Liste des utilisateurs connectés"));
    ASSERT_TRUE(u->FrameUtilisateurConnecte);
    // without a channel to the server: no service, an empty list, and a refresh that asks nothing
    u->Actualiser();
    EXPECT_EQ(u->FrameUtilisateurConnecte->NombreRemplissages(), 0);
    EXPECT_EQ(u->FrameUtilisateurConnecte->Table()->NombreLignes(), 0);
    QStringList colonnes;
    TVWSkinListe* l = u->FrameUtilisateurConnecte->ListeConnections;
    for (int32_t i = 1; i <= l->GetNombreColonnes(); ++i) colonnes << l->GetNomColonneAffichee(i);
    EXPECT_EQ(colonnes, (QStringList{QStringLiteral("TCUC_Poste"), QStringLiteral("TCUC_Appli"), QStringLiteral("TCUC_EtatCnx"),
                                     QStringLiteral("TCUC_Mode"), QStringLiteral("TCUC_NomUtil"), QStringLiteral("TCUC_Base"),
                                     QStringLiteral("TCUC_DureeCnx")}));
}
