#pragma once
// The contact block of whoever supports the installation (the maker or the distributor of its
// country), and the addresses of pages of the maker's web site.
#include "application/identite/InformationApplication.h"
#include <array>

struct TypeInfosVelloriaWorks
{
    QString Nom;
    QString Adresse1;
    QString Adresse2;
    QString SiteWEB;
    QString Telephone;
    QString Fax;
    QString FaxCode;
    // Support addresses, one per product (empty for the products the block does not serve).
    std::array<QString, TraitsEnum<TypeProduitVelloriaWorks>::Nombre> AdresseMailVOR;
    std::array<QString, TraitsEnum<TypeProduitVelloriaWorks>::Nombre> AdresseMailCode;
    QString SiteWEBML;
    QString UrlAssistance;
    QString UrlServiceWebRGPD;
};

TypeInfosVelloriaWorks GetInfosVelloriaWorks(IInformationApplication* AInformationApplication);
QString GetUrlServiceWebRGPD(TypePaysDistribution APays);
// The maker's redirect page with the query produit, page, version, distrib, lg and, when
// AFlag is not empty, flag; every value escaped.
QString GetUrlPageSiteVelloriaWorks(IInformationApplication* AInformationApplication, const QString& APage,
                                    const QString& ALangue, const QString& AFlag);
QString GetUrlPageTelechargementMiseAJour(IInformationApplication* AInformationApplication, const QString& AFlag);
// "inconnu" for a product without a code on the web site.
QString CodeProduitSiteWeb(TypeProduitVelloriaWorks AProduit);

// The base address of the redirect page.
inline constexpr char UrlPageRedirectionSiteVelloriaWorks[] = "https://www.velloriaworks.fr/redirection.php";
