/*
 * Builds the identity object that tests use, with product, kind, country and distribution path
 * fixed, so that only the incorrect-installation flag varies between callers.
 */
#include "application/IdentiteEssai_testsupport.h"
#include "application/identite/InformationsSession.h"

RefPtr<IInformationApplication> NouvelleInformationEssai(bool AInstallationIncorrecte)
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, AInstallationIncorrecte,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
}
