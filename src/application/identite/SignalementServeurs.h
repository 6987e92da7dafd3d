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
