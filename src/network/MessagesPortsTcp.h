#pragma once
// The texts of the TCP port checks that other layers give with their own refusals.
#include "core/ResourceString.h"

VW_RESOURCESTRING_EXTERNE(SPortInvalide);   // "%s n'est pas un numéro de port valide."
