#include "application/ApplicationAdminServeur.h"
#include "application/TraitementDiffere.h"

TApplicationAdminServeur::TApplicationAdminServeur(IInformationApplication* AInformation,
                                                   IContexteExecution* AContexteExecution)
    : inherited(AInformation, AContexteExecution, false)
{
}

void TApplicationAdminServeur::Initialiser()
{
    inherited::Initialiser();
    const RefPtr<IGestionTraitementDiffere> traitements(NewObject<TGestionTraitementDiffere>());
    AjouterExtension(IGestionTraitementDiffere::IID, traitements.Get());
}

void TApplicationAdminServeur::Finaliser()
{
    SupprimerExtension(IGestionTraitementDiffere::IID);
    inherited::Finaliser();
}

void TApplicationAdminServeur::ApresBouclePrincipale()
{
    RefPtr<IGestionTraitementDiffere> traitements;
    if (TryGetGestionTraitementDiffere(traitements)) traitements->Vider();
    inherited::ApresBouclePrincipale();
}
