/*
 * Checks the group table through a test base: default values, uniqueness of names and origins, the
 * two ways of finding the administrator group, and rollback of its recorded number. Each case
 * builds its own base, and passing 1 to it selects the single-administrator-group mode.
 */
#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

using A = TypeGenreAutorisation;
using O = TypeOrigineCreationGroupeUtilisateur;
using V = std::vector<uint32_t>;

TEST(GroupeUtilisateurs, ValeursParDefaut)
{
    TTablesBUEssai b;
    TypeGroupeUtilisateurs g{};
    // A name is set beforehand so that the last check proves the record is reset, not just
    // completed.
    g.Nom = QStringLiteral("x");
    b.Groupes->ValeursParDefaut(g);
    EXPECT_EQ(g.Autorisations, A::GA_Modif);
    EXPECT_EQ(g.DelaiDeconnexion, 7200u);
    EXPECT_FALSE(g.DeconnexionAuto);
    EXPECT_TRUE(g.Synchronise);
    EXPECT_EQ(g.OrigineCreation, O::OCGU_Utilisateur);
    EXPECT_EQ(g.ConnexionAutorisee, (TypeConnexionAutoriseeGenreClientMetier{false, false}));
    EXPECT_TRUE(g.Droits[0].isEmpty() && g.Droits[1].isEmpty());
    EXPECT_TRUE(g.Nom.isEmpty());
}

TEST(GroupeUtilisateurs, NomsEtOriginesUniques)
{
    TTablesBUEssai b;
    const uint32_t cpe = b.Groupe(QStringLiteral("CPE"), A::GA_Modif, O::OCGU_CPE);
    const uint32_t profs = b.Groupe(QStringLiteral("Professeurs"));
    const uint32_t autres = b.Groupe(QStringLiteral("Autres"));
    EXPECT_THROW(b.Groupe(QStringLiteral("Professeurs")), EExceptionCreationImpossible);
    // The name is new here, so the refusal comes from the origin alone.
    EXPECT_THROW(b.Groupe(QStringLiteral("Vie scolaire"), A::GA_Modif, O::OCGU_CPE), EExceptionCreationImpossible);
    // renaming to another group's name
    TypeGroupeUtilisateurs g = b.Groupes->GetArticle(autres);
    g.Nom = QStringLiteral("Professeurs");
    EXPECT_THROW(b.Groupes->ModifierAvecControle(autres, g), EExceptionModificationImpossible);
    // an origin outside the roles is not indexed
    EXPECT_NE(b.Groupe(QStringLiteral("Hors rôles 1"), A::GA_Modif, static_cast<O>(20)), 0u);
    // A second group with origin 20 is accepted, whereas the second OCGU_CPE above was refused.
    EXPECT_NE(b.Groupe(QStringLiteral("Hors rôles 2"), A::GA_Modif, static_cast<O>(20)), 0u);

    EXPECT_EQ(b.Groupes->TrouverParNom(QStringLiteral("Professeurs")), profs);
    EXPECT_EQ(b.Groupes->TrouverParOrigineCreation(O::OCGU_CPE), cpe);
    // This origin is not indexed, so the lookup gives 0 without searching.
    EXPECT_EQ(b.Groupes->TrouverParOrigineCreation(O::OCGU_Utilisateur), 0u);
    EXPECT_EQ(b.Groupes->TrouverParOrigineCreation(O::OCGU_Mairie), 0u);
    // The five are CPE, Professeurs, Autres and the two Hors rôles groups; the refused creations
    // left nothing behind. Autres comes first because the list is in name order, not creation
    // order.
    EXPECT_EQ(b.Groupes->GetGroupesParAutorisation(A::GA_Modif).size(), 5u);
    EXPECT_EQ(b.Groupes->GetGroupesParAutorisation(A::GA_Modif).front(), autres);
}

TEST(GroupeUtilisateurs, GroupeAdministrateur)
{
    {
        TTablesBUEssai b;
        const uint32_t zeta = b.Groupe(QStringLiteral("Zeta"), A::GA_Admin);
        const uint32_t alpha = b.Groupe(QStringLiteral("Alpha"), A::GA_Admin);
        // Aaa sorts before Alpha by name but has another authorisation, so it must not be returned
        // as the administrator group.
        const uint32_t modif = b.Groupe(QStringLiteral("Aaa"), A::GA_Modif);
        EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), alpha);
        EXPECT_EQ(b.Groupes->GetGroupesParAutorisation(A::GA_Admin), (V{alpha, zeta}));
        EXPECT_TRUE(b.Groupes->EstGroupeAdministrateur(zeta));
        EXPECT_FALSE(b.Groupes->EstGroupeAdministrateur(modif));
        EXPECT_THROW(b.Groupes->EstGroupeAdministrateur(99), EExceptionArticleInexistant);
        try {
            b.Groupes->SetNumeroGroupeAdministrateur(zeta);
            // Reached only if the call above fails to throw.
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Appel de cette fonction interdite dans ce contexte"));
        }
        // The refused call threw before protecting or recording anything, so zeta can still be
        // modified and the lookup still gives alpha.
        EXPECT_TRUE(b.Groupes->PeutModifier(zeta));
        EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), alpha);
    }
    {
        TTablesBUEssai b(1);
        b.Groupe(QStringLiteral("Alpha"), A::GA_Admin);
        const uint32_t zeta = b.Groupe(QStringLiteral("Zeta"), A::GA_Admin);
        // Two administrator groups exist, yet the result is 0: in this mode the index is not
        // consulted and nothing has been recorded yet.
        EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), 0u);
        b.Groupes->SetNumeroGroupeAdministrateur(zeta);
        // Zeta is returned although Alpha comes first by name, which shows that the recorded
        // number decides.
        EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), zeta);
        EXPECT_FALSE(b.Groupes->PeutModifier(zeta));
        // emptying forgets the number but the article stays protected
        b.Groupes->Vider();
        EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), 0u);
        EXPECT_FALSE(b.Groupes->PeutModifier(zeta));
    }
}

TEST(GroupeUtilisateurs, LeNumeroAdministrateurSuitLesTransactions)
{
    TTablesBUEssai b(1);
    const uint32_t g = b.Groupe(QStringLiteral("Admin"), A::GA_Admin);
    // The group is created before the transaction opens, so the rollback concerns only the
    // recorded number, which goes from g back to its initial 0.
    TypeTransactionXi t{b.Groupes->DebuterTransaction()};
    b.Groupes->SetNumeroGroupeAdministrateur(g);
    t.Rollback();
    EXPECT_EQ(b.Groupes->GetNumeroGroupeAdministrateur(), 0u);
}

} // namespace
