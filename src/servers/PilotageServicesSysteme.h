#pragma once
// The system services of the administered servers, installed, started and stopped through the
// elevated configuration mode (the launcher of the graphical application).
#include "servers/GestionServeurAdministreSignaleActions.h"

class TPilotageServicesSystemeConfigAdminWindows : public TAvecInterfaces<TObjetInterfacable, IPilotageServicesSysteme>
{
    VW_CLASS(TPilotageServicesSystemeConfigAdminWindows, TObjetInterfacable)
public:
    TPilotageServicesSystemeConfigAdminWindows() : inherited(true) {}

    // AOption1: no message at all; AOption2: no success message.
    void CreerServiceWindows(IParametresServicesNT* AParametres, const QString& ANom, bool ADemarrer, bool AOption1,
                             bool AOption2) override;
    // ANom: the service's identifier.
    void DemarrerServiceWindows(const QString& ANom) override;
    void ArreterServiceWindows(const QString& ANom) override;
};
