#pragma once
// The console's about box: the product's pictures for the family's common box.
#include "console/shell/FicheAProposDe.h"

class TFicheAProposDeMD : public TAvecInterfaces<TFicheAProposDe, IAProposDe>
{
    VW_CLASS(TFicheAProposDeMD, TFicheAProposDe)
public:
    using inherited::inherited;

    QString GetNomImageProgramme() override;
    QString GetNomImageIdentification(IInformationApplication* AInformation) override;
};

// "A propos ...": the box made without owner, prepared, shown modally and freed.
void AfficherAProposMD(IInformationApplication* AInformation);
// The same with the block about the connected server.
void AfficherAProposMD(IInformationApplication* AInformation, const TypeLignesAProposServeur& AServeur);
