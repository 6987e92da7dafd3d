#include "servers/ServeursEssai_testsupport.h"

RefPtr<IInformationApplication> InformationEssai(const TypeVersion& AVersion, TypeGenreApplicationVelloria AGenre,
                                                 TypeProduitVelloriaWorks AProduit, TypePaysDistribution APays)
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), AProduit, AGenre, AVersion, TypePlateforme(), APays, SourceEnvironnement::Aucune));
}
