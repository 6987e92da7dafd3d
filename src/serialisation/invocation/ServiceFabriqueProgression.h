#pragma once
// The progress factory as an invocable service: its description and the dynamic implementation
// that a factory of another process is called through, from the interface's one declaration.
#include "core/execution/Progression.h"
#include "serialisation/invocation/DeclarationService.h"

VW_DECLARATION_SERVICE(IFabriqueProgressionAsync, VW_SERVICE_IFabriqueProgressionAsync)
