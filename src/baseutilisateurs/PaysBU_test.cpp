#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

TEST(PaysBU, NomsEtNationalitesUniques)
{
    TTablesBUEssai b;
    auto pays = [&](const QString& ANom, const QString& ANationalite) {
        TypePaysBU p{0, QStringLiteral("XX"), ANom, ANationalite};
        return b.Pays->CreerAvecControle(p);
    };
    const uint32_t france = pays(QStringLiteral("France"), QStringLiteral("française"));
    const uint32_t sansNationalite = pays(QStringLiteral("Atlantide"), QString());
    EXPECT_THROW(pays(QStringLiteral("France"), QStringLiteral("autre")), EExceptionCreationImpossible);
    EXPECT_THROW(pays(QStringLiteral("Monaco"), QStringLiteral("française")), EExceptionCreationImpossible);
    // the empty nationality is a key like any other
    EXPECT_THROW(pays(QStringLiteral("Utopie"), QString()), EExceptionCreationImpossible);
    EXPECT_EQ(b.Pays->NbArticles(), 2);

    EXPECT_EQ(b.Pays->ChercherPaysParNom(QStringLiteral("France")), france);
    EXPECT_EQ(b.Pays->ChercherPaysParNationalite(QStringLiteral("française")), france);
    EXPECT_EQ(b.Pays->ChercherPaysParNationalite(QString()), sansNationalite);
    EXPECT_EQ(b.Pays->ChercherPaysParNom(QStringLiteral("Belgique")), 0u);
}

TEST(PaysBU, RegionsEtVillesParNom)
{
    TTablesBUEssai b;
    TypeRegionBU r{0, QStringLiteral("Bretagne")};
    const uint32_t bretagne = b.Regions->CreerAvecControle(r);
    TypeRegionBU r2{0, QStringLiteral("Bretagne")};
    EXPECT_THROW(b.Regions->CreerAvecControle(r2), EExceptionCreationImpossible);
    TypeVilleBU v{0, QStringLiteral("Rennes")};
    const uint32_t rennes = b.Villes->CreerAvecControle(v);
    TypeVilleBU v2{0, QStringLiteral("Rennes")};
    EXPECT_THROW(b.Villes->CreerAvecControle(v2), EExceptionCreationImpossible);

    EXPECT_EQ(b.Regions->ChercherRegionParNom(QStringLiteral("Bretagne")), bretagne);
    EXPECT_EQ(b.Villes->ChercherVilleParNom(QStringLiteral("Rennes")), rennes);
    EXPECT_EQ(b.Villes->ChercherVilleParNom(QStringLiteral("Brest")), 0u);
}

} // namespace
