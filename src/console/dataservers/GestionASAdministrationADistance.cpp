#include "console/dataservers/GestionASAdministrationADistance.h"
#include "servers/EntiteAdministrable.h"
#include "sessions/types/ServicesApplicatifs.h"

TGestionASAdministrationADistance::TGestionASAdministrationADistance(TGestionServeurAdministre* AEntite)
    : inherited(false), FEntite(AEntite)
{
    AEntite->EnregistrerObjet(StaticClass(), this, true, true, true);
}

void TGestionASAdministrationADistance::Actualiser()
{
    RefPtr<IServiceASAdministrationDistance> service;
    if (!FEntite || !FEntite->TryGetService(service)) return;
    TypeParametresAdministrationDistance parametres;
    TypePlagesIp plages;
    QString message;
    service->GetParametresAdministration(parametres, plages, message);
    FParametres = parametres;
    FPlagesIpAutorisees = plages;
    FMessage = message;
}
