#pragma once
// The base name of the pipes on which local servers announce themselves, and the service the
// console publishes for those announcements.
#include "application/identite/InformationApplication.h"
#include "serialisation/invocation/DeclarationService.h"

// "\\.\pipe\VelloriaWorks\<name>\<kind code>\<country>\<four version numbers>"; each side
// appends its own suffix.
QString NomBaseTubeSignalement(IInformationApplication* AInformationApplication);

#define VW_SERVICE_IServiceSignalerServeurAdministrable(METHODE) METHODE(void, SignalerDemarrageServeur)
VW_SERVICE_INVOCABLE(IServiceSignalerServeurAdministrable, "{9A611487-5134-4B32-A455-E130266D5DEA}",
                     VW_SERVICE_IServiceSignalerServeurAdministrable)

// The relay of an announcement to the other consoles of the machine, which subscribe to it.
#define VW_SERVICE_INotifieurSignalementServeurAdministrable(METHODE) METHODE(void, SignalerDemarrageServeur)
VW_SERVICE_INVOCABLE(INotifieurSignalementServeurAdministrable, "{DFE4F734-E8CA-4C06-9EAC-4F37C600DB45}",
                     VW_SERVICE_INotifieurSignalementServeurAdministrable)
