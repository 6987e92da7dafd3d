// A data server's page "UTILISATEURS" as the program builds it: the users page over the entity's
// own user-base client; the data server's number looked up by its GUID in the loaded base.
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/pages/InstanciateurFrameMDUtilisateurs.h"

#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "platform/UserIds.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/ServeursEssai_testsupport.h"
#include <gtest/gtest.h>
#include <memory>

TEST(PageUtilisateursServeurMD, TheDataServersUsersPageIsTheUsersPageOverItsOwnUserBaseClient)
{
    // Comes before the page is shown: with nothing registered under "UTILISATEURS", CreerFrame()
    // would return an empty frame and the cast to the users page would fail.
    DeclarerServeursDonnees();
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees);
    auto* entite = NewObject<TGestionServeurAdministreServeurMD>(
        RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(QStringLiteral("absent_j14"), CurrentUser())).Get(),
        QStringLiteral("{6A1D1C0E-2A55-4C57-9F1E-3C2B7D0E4A11}"), nullptr, nullptr, info.Get(), nullptr, nullptr);
    {
        // The inner block makes the frame and then the collection go before the entity is freed,
        // since both were built on it.
        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QStringLiteral("UTILISATEURS")));
        ASSERT_NE(onglet, nullptr);
        EXPECT_EQ(onglet->Libelle(), QStringLiteral("Affectation des utilisateurs"));
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASUtilisateursPlanning*>(frame.get());
        ASSERT_NE(page, nullptr) << "the users page, not an empty frame";
        auto* client = entite->GetObjet<TGestionASBaseUTI>();
        ASSERT_NE(client, nullptr);
        // Compares addresses: the page must work on the very client held by the entity, not on
        // another one of the same kind. The cast brings the client to the interface type that
        // Base() returns.
        EXPECT_EQ(page->Base(), static_cast<IGestionBaseUtilisateurs*>(client->GetGestionBase()));
        // An exact equality, so a further tab on this page would fail too.
        EXPECT_EQ(page->Onglets(), OngletListeUtilisateurs | OngletAffectationsUtilisateurs);
        EXPECT_EQ(page->Import(), nullptr) << "only the controller imports users: no import button here";
        // Nothing has connected this entity, so the page shows its message instead of the users.
        EXPECT_EQ(page->LblMessage->Caption(), QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    }
    FreeObject(entite);
}

TEST(PageUtilisateursServeurMD, TheDataServersNumberComesFromItsGUIDAndIsZeroWhenUnknown)
{
    TBaseUTIEssai b;
    const uint32_t nord = b.ServeurDonnees(QStringLiteral("Lycée Nord"));
    // The GUID is read back from the base's own record, so the lookup is tested as a round trip:
    // number to GUID, then GUID to number.
    const QString guid = static_cast<const TypeServeurDonnees*>(b->XiServeurDonnees()->ValeursDe(nord))->GUID;
    const RefPtr<TGestionBaseUtilisateursEssai> gestion(NewObject<TGestionBaseUtilisateursEssai>(b.Base.get()));
    // A client that exists but has no base loaded, a different case from the null client of the
    // last row; both must give 0.
    const RefPtr<TGestionBaseUtilisateursEssai> sansBase(NewObject<TGestionBaseUtilisateursEssai>(nullptr));
    const QString inconnu = QStringLiteral("{00000000-1111-2222-3333-444444444444}");
    const struct
    {
        // A stored GUID, once present, decides alone. In the third row it is unknown to the base
        // while the entity's would give nord, and the result is still 0: the entity's GUID serves
        // only when the stored one is empty.
        IGestionBaseUtilisateurs* Base;
        QString Memorise, Entite;
        uint32_t Attendu;
    } cas[] = {
        {gestion.Get(), guid, inconnu, nord},       // the stored GUID first
        {gestion.Get(), QString(), guid, nord},     // none stored: the entity's
        {gestion.Get(), inconnu, guid, 0},          // unknown to the base
        {gestion.Get(), QString(), QString(), 0},
        {sansBase.Get(), guid, guid, 0},            // no base loaded
        {nullptr, guid, guid, 0},
    };
    for (const auto& c : cas) EXPECT_EQ(NumeroServeurDonneesDeGUID(c.Base, c.Memorise, c.Entite), c.Attendu);
}
