/*
 * Checks the counts, the texts at both ends of each set and the sharing of the kind between
 * columns. The kind is static, so the test sets it before reading and does not rely on its
 * starting value.
 */
#include "console/users/InfoColonneMDCategorieUtilisateur.h"
#include <gtest/gtest.h>

namespace {

TEST(InfoColonneMDCategorieUtilisateur, LeGenreEstCeluiDuProcessus)
{
    TInfoColonneMDCategorieUtilisateur premiere(120);
    using C = TInfoColonneMDCategorieUtilisateur;
    C::SetCategorie(TypeUtilisateurCategorie::TUC_Consult);
    EXPECT_EQ(C::GetNbElement(), 10);
    EXPECT_EQ(C::TexteCategorie(1), QStringLiteral("Import / Export"));
    EXPECT_EQ(C::TexteCategorie(9), QStringLiteral("Communication"));
    EXPECT_EQ(C::TexteCategorie(10), QString()) << "beyond the consultation set";
    C::SetCategorie(TypeUtilisateurCategorie::TUC_Admin);
    EXPECT_EQ(C::GetNbElement(), 15);
    EXPECT_EQ(C::TexteCategorie(1), QStringLiteral("Administration"));
    EXPECT_EQ(C::TexteCategorie(14), QStringLiteral("Communication"));
    EXPECT_EQ(C::TexteCategorie(15), QString());
    EXPECT_EQ(C::TexteCategorie(-1), QString());

    // The kind is moved off TUC_Modif first, otherwise the reset by the second column could not be
    // seen.
    C::SetCategorie(TypeUtilisateurCategorie::TUC_Consult);
    TInfoColonneMDCategorieUtilisateur seconde(80);
    EXPECT_EQ(C::Categorie(), TypeUtilisateurCategorie::TUC_Modif) << "a new column resets every column's set";
    EXPECT_EQ(C::GetNbElement(), 15);
    EXPECT_EQ(premiere.Nom, QStringLiteral("0"));
    EXPECT_FALSE(premiere.Editable());
}

} // namespace
