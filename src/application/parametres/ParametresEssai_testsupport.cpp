#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/identite/InformationsSession.h"
#include "core/DictionnaireExtensions.h"

RefPtr<IInformationApplication> InscrireInformationEssai()
{
    const RefPtr<IInformationApplication> information(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(information.Get());
    return information;
}

void DesinscrireInformationEssai()
{
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IInformationApplication::IID);
}
