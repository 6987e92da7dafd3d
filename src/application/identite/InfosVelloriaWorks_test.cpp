// The support block chosen by country and the addresses of the maker's web pages.
#include "application/identite/InfosVelloriaWorks.h"
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

RefPtr<IInformationApplication> Information(TypeProduitVelloriaWorks AProduit, TypePaysDistribution APays)
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        "X", AProduit, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, TypeVersion{2024, 1}, TypePlateforme::win64,
        APays, SourceEnvironnement::Aucune));
}

QList<QPair<QString, QString>> Requete(const QString& AUrl)
{
    return QUrlQuery(QUrl(AUrl).query(QUrl::FullyEncoded)).queryItems(QUrl::FullyDecoded);
}

} // namespace

TEST(InfosVelloriaWorks, BlocsParPays)
{
    using Pays = TypePaysDistribution;
    const TypeInfosVelloriaWorks fr = GetInfosVelloriaWorks(Information(TypeProduitVelloriaWorks::PVW_MD, Pays::FRANCE).Get());
    EXPECT_FALSE(fr.Nom.isEmpty());
    EXPECT_FALSE(fr.UrlAssistance.isEmpty());
    EXPECT_FALSE(fr.AdresseMailVOR[size_t(TypeProduitVelloriaWorks::PVW_MD)].isEmpty());
    EXPECT_EQ(fr.UrlServiceWebRGPD, GetUrlServiceWebRGPD(Pays::FRANCE));
    // the maker's block in its international form abroad
    const TypeInfosVelloriaWorks ch = GetInfosVelloriaWorks(Information(TypeProduitVelloriaWorks::PVW_MD, Pays::SUISSE).Get());
    EXPECT_EQ(ch.Nom, fr.Nom);
    EXPECT_TRUE(ch.Telephone.startsWith("+33"));
    const TypeInfosVelloriaWorks be = GetInfosVelloriaWorks(Information(TypeProduitVelloriaWorks::PVW_MD, Pays::BELGIQUE).Get());
    EXPECT_TRUE(be.UrlAssistance.isEmpty());   // no support-request service there
    EXPECT_TRUE(be.UrlServiceWebRGPD.isEmpty());
    EXPECT_NE(GetUrlServiceWebRGPD(Pays::ITALIE), GetUrlServiceWebRGPD(Pays::FRANCE));
    EXPECT_TRUE(GetUrlServiceWebRGPD(Pays::CANADA).isEmpty());
}

TEST(InfosVelloriaWorks, AdressesDesPages)
{
    const auto md = Information(TypeProduitVelloriaWorks::PVW_MD, TypePaysDistribution::ITALIE);
    const QString sansFlag = GetUrlPageSiteVelloriaWorks(md.Get(), "Accueil", "it", "");
    EXPECT_TRUE(sansFlag.startsWith(QString::fromLatin1(UrlPageRedirectionSiteVelloriaWorks) + "?"));
    using Paire = QPair<QString, QString>;
    EXPECT_EQ(Requete(sansFlag), (QList<Paire>{{"produit", "meridal"}, {"page", "Accueil"}, {"version", "2024.1.0.0"},
                                               {"distrib", "ITALIE"}, {"lg", "it"}}));
    // values that would change the query when inserted as they are come back whole
    const QString piege = GetUrlPageSiteVelloriaWorks(md.Get(), "a&page=b#c", "fr", "x y+z=1");
    EXPECT_EQ(Requete(piege), (QList<Paire>{{"produit", "meridal"}, {"page", "a&page=b#c"}, {"version", "2024.1.0.0"},
                                            {"distrib", "ITALIE"}, {"lg", "fr"}, {"flag", "x y+z=1"}}));
    EXPECT_FALSE(piege.contains('#'));
    const auto outil = Information(TypeProduitVelloriaWorks::PVW_OUTIL, TypePaysDistribution::FRANCE);
    EXPECT_EQ(Requete(GetUrlPageTelechargementMiseAJour(outil.Get(), "")).value(0), Paire("produit", "inconnu"));
    EXPECT_EQ(Requete(GetUrlPageTelechargementMiseAJour(outil.Get(), "")).value(1), Paire("page", "TelechMAJ"));
}
