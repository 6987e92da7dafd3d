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
    // locked, the entity has no session key: the server would refuse the call at every refresh,
    // and the call's wait would take the keyboard from the identification being typed
    if (!FEntite || FEntite->Verrouille || !FEntite->TryGetService(service)) return;
    TypeParametresAdministrationDistance parametres;
    TypePlagesIp plages;
    QString message;
    service->GetParametresAdministration(parametres, plages, message);
    FParametres = parametres;
    FPlagesIpAutorisees = plages;
    FMessage = message;
}
