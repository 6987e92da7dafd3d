/*
 * Checks the family tables through a small set of test tables: texts of the kinds, ordering,
 * uniqueness, references and display names. Each test builds its own TTablesBUEssai, so record
 * numbers and contents don't carry over between tests. Records are mostly created in an order that
 * differs from the expected one, so that a lookup returning creation order would fail.
 */
#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include <gtest/gtest.h>
#include <set>

namespace {

using G = TypeGenreFamilleBU;
using V = std::vector<uint32_t>;

// Covers both named kinds, a value outside the enum and the empty set.
TEST(FamilleBU, TextesDesGenres)
{
    EXPECT_EQ(TexteGenreFamilleBU(G::GFBU_Utilisateur), QStringLiteral("Utilisateurs"));
    EXPECT_EQ(TexteGenreFamilleBU(static_cast<G>(5)), QString());
    // Given in enum order and expected in text order, which shows that the sort takes place.
    EXPECT_EQ(TexteGenresFamillesBU({G::GFBU_Utilisateur, G::GFBU_GroupeUtilisateurs}),
              QStringLiteral("Profils d'utilisation, Utilisateurs"));
    EXPECT_EQ(TexteGenresFamillesBU({}), QString());
}

TEST(FamilleBU, FamillesParGenreDansLOrdreDesNoms)
{
    TTablesBUEssai b;
    // Zoologie is created first but must come last in both lists.
    const uint32_t zoo = b.Famille(QStringLiteral("Zoologie"), {G::GFBU_Utilisateur, G::GFBU_GroupeUtilisateurs});
    const uint32_t arts = b.Famille(QStringLiteral("Arts"), {G::GFBU_Utilisateur});
    const uint32_t eco = b.Famille(QStringLiteral("Économie"), {G::GFBU_GroupeUtilisateurs});
    EXPECT_EQ(b.Familles->GetFamillesDuGenre(G::GFBU_Utilisateur), (V{arts, zoo}));
    // Économie must sort as if it began with E. By character code É comes after Z, and the list
    // would be reversed.
    EXPECT_EQ(b.Familles->GetFamillesDuGenre(G::GFBU_GroupeUtilisateurs), (V{eco, zoo}));
    // Kind 9 lies beyond the eight a one-byte set can hold and must give an empty list.
    EXPECT_EQ(b.Familles->GetFamillesDuGenre(static_cast<G>(9)), V{});
    // names are unique
    EXPECT_THROW(b.Famille(QStringLiteral("Arts"), {}), EExceptionCreationImpossible);
}

// Names must be unique inside a family but may repeat across families, and every sub-family needs
// an existing family.
TEST(FamilleBU, SousFamillesUniquesParFamille)
{
    TTablesBUEssai b;
    const uint32_t f1 = b.Famille(QStringLiteral("Langues"), {G::GFBU_Utilisateur});
    const uint32_t f2 = b.Famille(QStringLiteral("Sciences"), {G::GFBU_Utilisateur});
    const uint32_t espagnol = b.SousFamille(f1, QStringLiteral("Espagnol"));
    const uint32_t anglais = b.SousFamille(f1, QStringLiteral("Anglais"));
    EXPECT_THROW(b.SousFamille(f1, QStringLiteral("Anglais")), EExceptionCreationImpossible);
    // The same name in the second family is accepted because the unique key starts with the family
    // number.
    const uint32_t autre = b.SousFamille(f2, QStringLiteral("Anglais"));
    EXPECT_NE(autre, 0u);
    EXPECT_EQ(b.SousFamilles->GetSousFamillesDeFamille(f1), (V{anglais, espagnol}));
    EXPECT_EQ(b.SousFamilles->GetSousFamillesDeFamille(f2), V{autre});
    // a sub-family needs its family
    EXPECT_THROW(b.SousFamille(0, QStringLiteral("Orpheline")), EExceptionReferencementInvalide);
    // Number 0 above means no family and 99 a family that doesn't exist; both fail on the
    // reference, not on uniqueness.
    EXPECT_THROW(b.SousFamille(99, QStringLiteral("Orpheline")), EExceptionReferencementInvalide);
}

TEST(FamilleBU, Relations)
{
    TTablesBUEssai b;
    const uint32_t f = b.Famille(QStringLiteral("Langues"), {G::GFBU_GroupeUtilisateurs});
    const uint32_t autreF = b.Famille(QStringLiteral("Sciences"), {G::GFBU_GroupeUtilisateurs});
    // Anglais is created before Espagnol and so gets the lower number, on which the ordered checks
    // below depend.
    const uint32_t anglais = b.SousFamille(f, QStringLiteral("Anglais"));
    const uint32_t espagnol = b.SousFamille(f, QStringLiteral("Espagnol"));
    const uint32_t physique = b.SousFamille(autreF, QStringLiteral("Physique"));
    const uint32_t g = b.Groupe(QStringLiteral("Professeurs"));
    const uint32_t h = b.Groupe(QStringLiteral("Secrétaires"));

    // The relation with Espagnol is made first, so r1 carries the higher sub-family number and r2
    // the lower.
    const uint32_t r1 = b.Relation(G::GFBU_GroupeUtilisateurs, g, f, espagnol);
    const uint32_t r2 = b.Relation(G::GFBU_GroupeUtilisateurs, g, f, anglais);
    const uint32_t r3 = b.Relation(G::GFBU_GroupeUtilisateurs, h, f, anglais);
    const uint32_t r4 = b.Relation(G::GFBU_GroupeUtilisateurs, g, autreF, physique);
    // the same relation twice, sub-family 0, family 0, element 0, an element that does not exist
    EXPECT_THROW(b.Relation(G::GFBU_GroupeUtilisateurs, g, f, espagnol), EExceptionCreationImpossible);
    EXPECT_THROW(b.Relation(G::GFBU_GroupeUtilisateurs, g, f, 0), EExceptionReferencementInvalide);
    EXPECT_THROW(b.Relation(G::GFBU_GroupeUtilisateurs, g, 0, anglais), EExceptionReferencementInvalide);
    EXPECT_THROW(b.Relation(G::GFBU_GroupeUtilisateurs, 0, f, anglais), EExceptionReferencementInvalide);
    EXPECT_THROW(b.Relation(G::GFBU_GroupeUtilisateurs, 77, f, anglais), EExceptionReferencementInvalide);
    // The five refused creations must leave nothing behind: only r1 to r4 remain.
    EXPECT_EQ(b.Relations->NbArticles(), 4);

    EXPECT_EQ(b.Relations->ChercherRelation(G::GFBU_GroupeUtilisateurs, g, f, anglais), r2);
    // Same numbers but another kind: the relation of a group must not be found as that of a user.
    EXPECT_EQ(b.Relations->ChercherRelation(G::GFBU_Utilisateur, g, f, anglais), 0u);
    EXPECT_EQ(b.Relations->GetSousFamillesDeLElement(f, g, G::GFBU_GroupeUtilisateurs), (V{anglais, espagnol}));
    EXPECT_EQ(b.Relations->GetSousFamillesDeLElement(f, g, G::GFBU_Utilisateur), V{});
    // Sub-family order puts r2 before r1, against the order of creation.
    EXPECT_EQ(b.Relations->GetRelationsDeLElementDansFamille(f, g, G::GFBU_GroupeUtilisateurs), (V{r2, r1}));
    const V deF = b.Relations->GetRelationsDeFamille(f);
    // Compared as sets because this search promises no order among relations of the same family
    // and kind.
    EXPECT_EQ(std::set<uint32_t>(deF.begin(), deF.end()), (std::set<uint32_t>{r1, r2, r3}));
    const V deAnglais = b.Relations->GetRelationsDeSousFamille(anglais);
    EXPECT_EQ(std::set<uint32_t>(deAnglais.begin(), deAnglais.end()), (std::set<uint32_t>{r2, r3}));
    EXPECT_EQ(b.Relations->GetRelationsDeSousFamille(physique), V{r4});

    // a group or a family that relations still name stays
    EXPECT_THROW(b.Groupes->SupprimerAvecControle(std::vector<uint32_t>{h}), EExceptionReferencementArticleSurSuppression);
    // Family autreF is named by r4 and by its sub-family Physique, and either reference is enough
    // to keep it.
    EXPECT_THROW(b.Familles->SupprimerAvecControle(std::vector<uint32_t>{autreF}), EExceptionReferencementArticleSurSuppression);
}

TEST(FamilleBU, NomsDesRequetesVisu)
{
    TTablesBUEssai b;
    TRequetesVisuFamilleBU* r = NewObject<TRequetesVisuFamilleBU>(b.Familles.get(), b.SousFamilles.get(), b.Relations.get());
    // Declared after the tables, so the query object is freed before the tables it points to.
    std::unique_ptr<TRequetesVisuFamilleBU, FreeObjectDeleter> garde(r);
    const uint32_t f = b.Famille(QStringLiteral("Langues"), {G::GFBU_Utilisateur});
    const uint32_t f2 = b.Famille(QStringLiteral("Arts"), {G::GFBU_Utilisateur});
    const uint32_t espagnol = b.SousFamille(f, QStringLiteral("Espagnol"));
    const uint32_t anglais = b.SousFamille(f, QStringLiteral("Anglais"));
    const uint32_t danse = b.SousFamille(f2, QStringLiteral("Danse"));
    EXPECT_EQ(r->NomFamille(f), QStringLiteral("Langues"));
    EXPECT_EQ(r->NomSousFamille(anglais), QStringLiteral("Anglais"));
    // by family then name; an unknown number left out, a duplicate kept
    EXPECT_EQ(r->NomsSousFamilles({espagnol, 99, anglais, danse, anglais}),
              QStringLiteral("Anglais, Anglais, Espagnol, Danse"));
    // The sub-family must go first, since its reference would block the removal of its family.
    b.SousFamilles->SupprimerAvecControle(std::vector<uint32_t>{danse});
    b.Familles->SupprimerAvecControle(std::vector<uint32_t>{f2});
    EXPECT_EQ(r->NomFamille(f2), QString());
    EXPECT_EQ(r->NomSousFamille(danse), QString());
}

} // namespace
