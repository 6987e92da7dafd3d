/*
 * Forwards each request on a system service to a function and holds no state of its own.
 */
#include "servers/PilotageServicesSysteme.h"

#include "application/ApplicationGraphique.h"

// The leading :: reaches the global function, which this method's own name hides. ADemarrer goes
// last there, after both message options.
void TPilotageServicesSystemeConfigAdminWindows::CreerServiceWindows(IParametresServicesNT* AParametres, const QString& ANom,
                                                                     bool ADemarrer, bool AOption1, bool AOption2)
{
    ::CreerServiceWindows(AParametres, ANom, AOption1, AOption2, ADemarrer);
}

void TPilotageServicesSystemeConfigAdminWindows::DemarrerServiceWindows(const QString& ANom)
{
    DemarrerServiceWindowsParIdentifiant(ANom, false, true);
}

void TPilotageServicesSystemeConfigAdminWindows::ArreterServiceWindows(const QString& ANom)
{
    ArreterServiceWindowsParIdentifiant(ANom, false, true);
}
