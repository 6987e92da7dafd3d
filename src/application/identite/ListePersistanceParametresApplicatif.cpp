#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "core/containers/ContainerErrors.h"

RefPtr<IPersistanceParametresApplicatif> TListePersistanceParametresApplicatif::GetPersistance(
    TypeNiveauDossierSpecial ANiveau)
{
    return FPersistances.value(ANiveau);
}

void TListePersistanceParametresApplicatif::AjouterPersistance(IPersistanceParametresApplicatif* APersistance)
{
    const TypeNiveauDossierSpecial niveau = APersistance->GetNiveauDossierSpecial();
    if (FPersistances.contains(niveau)) Conteneurs::LeverDoublon();
    FPersistances.insert(niveau, RefPtr<IPersistanceParametresApplicatif>(APersistance));
}
