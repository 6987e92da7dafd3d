/*
 * Builds the constant defaults first, then the modifiable copy initialised from them.
 */
#include "serialisation/optionsets/OptionsAdminServeur.h"

const TypeOptionsAdminServeur OptionsAdminServeurParDefaut = {.debug = false, .ForcerVisibiliteBarre = false};
TypeOptionsAdminServeur GOptionsAdminServeur = OptionsAdminServeurParDefaut;
