#pragma once
// A local data server's remote administration as the console last read it: whether it is on,
// where it listens, the address ranges allowed to connect and the server's explanation of a
// refused activation. Refreshed with the entity's other objects, so that a change made by
// another console shows within the period.
#include "application/ServiceVelloriaActualisation.h"
#include "network/AdressesIp.h"
#include "sessions/types/TypesDomaine.h"
#include <QString>

class TGestionServeurAdministre;

class TGestionASAdministrationADistance : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TGestionASAdministrationADistance, TObjetInterfacable)
public:
    // Registers itself in the entity's dictionary (owned, periodic refresh).
    explicit TGestionASAdministrationADistance(TGestionServeurAdministre* AEntite);

    // The server's settings when it offers the service; the kept ones otherwise.
    void Actualiser() override;

    TGestionServeurAdministre* Entite() const { return FEntite; }
    const TypeParametresAdministrationDistance& Parametres() const { return FParametres; }
    const TypePlagesIp& PlagesIpAutorisees() const { return FPlagesIpAutorisees; }
    const QString& Message() const { return FMessage; }

private:
    TGestionServeurAdministre* FEntite;   // not owned: it owns this object
    TypeParametresAdministrationDistance FParametres;
    TypePlagesIp FPlagesIpAutorisees;
    QString FMessage;
};
