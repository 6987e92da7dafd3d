/*
 * Covers the initial groups given to a new base and the pair made by the product's instantiator.
 * The group tests compare a table that starts without extra groups with one that already holds
 * one. The pair test goes through CreerBase for both types, then frees the persisted base to see
 * the publication end.
 */
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "database/base/CommandesModifications.h"
#include <gtest/gtest.h>

namespace EssaiInstanciateurBaseUTI {

using A = TypeGenreAutorisation;

// Names come in the order of Numeros, so a comparison with a list checks the order of the groups
// as well as their presence.
QStringList Groupes(TBaseXiUTI* ABase)
{
    QStringList r;
    TXiGroupeUtilisateurs* t = ABase->XiGroupeUtilisateurs();
    for (const uint32_t n : t->Numeros()) r << t->Valeurs(n).Nom;
    return r;
}

TEST(GroupesInitiaux, UneTableVideRecoitModificationPuisConsultation)
{
    TBaseUTIAvecServicesFactices b;
    b.ArticlesInitiaux(false);
    // Exact equality: a missing, additional or reordered group fails here.
    EXPECT_EQ(Groupes(b.Base.get()), (QStringList{"Administration", "Modification", "Consultation"}));
    struct TCas
    {
        const char* Nom;
        A Autorisation;
    };
    for (const TCas& c : {TCas{"Modification", A::GA_Modif}, TCas{"Consultation", A::GA_Consult}}) {
        const TypeGroupeUtilisateurs g = b->XiGroupeUtilisateurs()->GetArticle(b->XiGroupeUtilisateurs()->TrouverParNom(QString::fromLatin1(c.Nom)));
        EXPECT_EQ(g.Autorisations, c.Autorisation) << c.Nom;
        EXPECT_EQ(g.ConnexionAutorisee, (TypeConnexionAutoriseeGenreClientMetier{true, false})) << c.Nom;
        // The expected rights are computed from the group's own authorisation level, so
        // Modification is compared with the defaults for GA_Modif and Consultation with those for
        // GA_Consult. The second set of rights must stay empty.
        EXPECT_EQ(g.Droits[0], DroitsEnOctets(DroitsFonctionnelsAdminParDefaut(uint8_t(c.Autorisation)))) << c.Nom;
        EXPECT_TRUE(g.Droits[1].isEmpty()) << c.Nom;
    }
}

TEST(GroupesInitiaux, UneTableQuiTientUnGroupeNenRecoitPas)
{
    TBaseUTIAvecServicesFactices b;
    // A single group of any other name is enough: neither initial group is then added, even though
    // both names are free.
    b.Groupe(QStringLiteral("Professeurs"));
    b.ArticlesInitiaux(false);
    EXPECT_FALSE(Groupes(b.Base.get()).contains(QStringLiteral("Modification")));
    EXPECT_FALSE(Groupes(b.Base.get()).contains(QStringLiteral("Consultation")));
}

TEST(InstanciateurBaseUTIMDClient, PaireDuProduit)
{
    // Declared before the instantiator, which receives its encryption manager, and so destroyed
    // after it.
    TSecretEssai secret;
    const RefPtr<IInformationApplication> info = InformationConsoleEssai();
    RefPtr<TInstanciateurBaseUTIMDClient> inst(NewObject<TInstanciateurBaseUTIMDClient>(
        info.Get(), nullptr, nullptr, secret.Gestion.Get(), uint8_t(0), uint8_t(0), nullptr, GenreInterlocuteurClientControleur));
    // One instantiator serves both turns, so the second also shows that nothing stays published
    // from the first.
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        TBaseXi* xi = nullptr;
        TNetBase* net = nullptr;
        inst->CreerBase(type, xi, net);
        // CreerBase leaves both objects to the caller. Taking them at once frees them even if the
        // ASSERT below leaves the test, the persisted base first because it is declared last.
        std::unique_ptr<TBaseXi, FreeObjectDeleter> possedeXi(xi);
        std::unique_ptr<TNetBase, FreeObjectDeleter> possedeNet(net);
        auto* base = dynamic_cast<TNetBaseUTI*>(net);
        ASSERT_NE(base, nullptr);
        // Instancier passes no version number other than zeros, so this checks the version the
        // base ends up with.
        EXPECT_EQ(base->GetVersionEcriture(), (TypeVersion{8, 0, 12, 0}));
        EXPECT_TRUE(base->EstProduitAccepte(uint8_t(TypeProduitVelloriaWorks::PVW_MD)));
        EXPECT_FALSE(base->EstProduitAccepte(uint8_t(TypeProduitVelloriaWorks::PVW_OKT)));
        // Both receivers are looked up on the base in memory, for the secondary pair too: type 1
        // differs in publication, not in what is attached.
        EXPECT_NE(xi->GetObjet(TAbonneModificationEtatServeursUTI::StaticClass()), nullptr);
        EXPECT_NE(xi->GetObjet(TGestionNotificationsCommandesModifications::StaticClass()), nullptr);
        EXPECT_EQ(base->EstPubliee(), type == 0);
        // For type 0 this is what withdraws the published base, so the null below proves the
        // withdrawal; for type 1 there was nothing to withdraw.
        possedeNet.reset();
        EXPECT_EQ(inst->GetBasePubliee(), nullptr);
    }
}

} // namespace EssaiInstanciateurBaseUTI
