/*
 * Checks the uniqueness and reference rules of both tables by creating articles through
 * CreerAvecControle and expecting an exception where a rule is broken. A small lambda in each test
 * builds the record, so each call shows just the values that matter. The articles created early in
 * a test remain for its later checks, so the order of the calls counts.
 */
#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

using S = TypeSrcIdentifiant;
using GSC = TypeGenreSourceConnexion;

TEST(IdSourceIdentifiant, UnIdentifiantParSourceSansCasse)
{
    TTablesBUEssai b;
    const uint32_t u1 = b.Utilisateur(QStringLiteral("u1"));
    const uint32_t u2 = b.Utilisateur(QStringLiteral("u2"));
    auto id = [&](uint32_t AUtilisateur, S ASource, const QString& AIdentifiant) {
        TypeIdSourceIdentifiant i{0, AUtilisateur, ASource, TypeLoginChiffre::Create(AIdentifiant)};
        return b.IdsSources->CreerAvecControle(i);
    };
    const uint32_t cas1 = id(u1, S::SI_Cas, QStringLiteral("Jérôme.Martin"));
    // Another user, but the same source and the same login once case and accents are dropped, so
    // the index on source and identifier refuses it.
    EXPECT_THROW(id(u2, S::SI_Cas, QStringLiteral("jerome.martin")), EExceptionCreationImpossible);
    // The same text is accepted under SI_Saml, since uniqueness holds within one source.
    EXPECT_NE(id(u2, S::SI_Saml, QStringLiteral("jerome.martin")), 0u);
    // The identifier is new; it is the index on user and source that refuses it, because u1
    // already has one for SI_Cas.
    EXPECT_THROW(id(u1, S::SI_Cas, QStringLiteral("autre")), EExceptionCreationImpossible);
    // Neither 0 nor 99 is the number of a user, and both fail as bad references rather than as
    // duplicates.
    EXPECT_THROW(id(0, S::SI_LDap, QStringLiteral("x")), EExceptionReferencementInvalide);
    EXPECT_THROW(id(99, S::SI_LDap, QStringLiteral("x")), EExceptionReferencementInvalide);

    // changing it goes through the existing article
    TypeIdSourceIdentifiant i = b.IdsSources->GetArticle(cas1);
    // GetArticle filled a local record, so the table changes only with ModifierAvecControle below;
    // the article keeps its number, which the lookups then expect as cas1.
    i.Identifiant = TypeLoginChiffre::Create(QStringLiteral("jmartin"));
    EXPECT_TRUE(b.IdsSources->ModifierAvecControle(cas1, i));

    EXPECT_EQ(b.IdsSources->TrouverParSourceEtIdentifiant(S::SI_Cas, TypeLoginChiffre::Create(QStringLiteral("JMARTIN"))), cas1);
    EXPECT_EQ(b.IdsSources->NumeroUtilisateurDeIdentifiant(S::SI_Cas, TypeLoginChiffre::Create(QStringLiteral("JMartin"))), u1);
    // SI_Saml holds "jerome.martin" alone, so "jmartin" finds nothing there although SI_Cas has
    // it.
    EXPECT_EQ(b.IdsSources->NumeroUtilisateurDeIdentifiant(S::SI_Saml, TypeLoginChiffre::Create(QStringLiteral("jmartin"))), 0u);
    EXPECT_EQ(b.IdsSources->TrouverParUtilisateurEtSource(u1, S::SI_Cas), cas1);
    EXPECT_EQ(b.IdsSources->TrouverParUtilisateurEtSource(u1, S::SI_Saml), 0u);
    // a user with identifiers stays
    EXPECT_THROW(b.Utilisateurs->SupprimerAvecControle(std::vector<uint32_t>{u1}), EExceptionReferencementArticleSurSuppression);
}

TEST(SourceConnexionConnue, UniqueParUtilisateurEtGenre)
{
    TTablesBUEssai b;
    const uint32_t u = b.Utilisateur(QStringLiteral("u"));
    auto source = [&](GSC AGenre, const QString& AIdentifiant, const QString& ALibelle) {
        TypeSourceConnexionConnue s{};
        s.NumeroUtilisateur = u;
        s.Genre = AGenre;
        s.IdentifiantSysteme = b.SourcesConnexion->ChiffrerChaine(AIdentifiant);
        s.LibelleSysteme = b.SourcesConnexion->ChiffrerChaine(ALibelle);
        // The typed label is the same in every call, so the label index can tell sources of one
        // kind apart by ALibelle alone.
        s.LibelleSaisi = b.SourcesConnexion->ChiffrerChaine(QStringLiteral("mon poste"));
        return b.SourcesConnexion->CreerAvecControle(s);
    };
    EXPECT_NE(source(GSC::GSC_Navigateur, QStringLiteral("id-1"), QStringLiteral("Firefox")), 0u);
    // Repeats the system identifier with a new label; the next call does the reverse, so each
    // index is tested separately.
    EXPECT_THROW(source(GSC::GSC_Navigateur, QStringLiteral("id-1"), QStringLiteral("Autre")), EExceptionCreationImpossible);
    EXPECT_THROW(source(GSC::GSC_Navigateur, QStringLiteral("id-2"), QStringLiteral("Firefox")), EExceptionCreationImpossible);
    // Both values repeat the first article's, but the kind differs and is part of both indexes.
    EXPECT_NE(source(GSC::GSC_ApplicationMobile, QStringLiteral("id-1"), QStringLiteral("Firefox")), 0u);
    // Of four attempts two were refused, and those left no article behind.
    EXPECT_EQ(b.SourcesConnexion->NbArticles(), 2);
}

} // namespace
