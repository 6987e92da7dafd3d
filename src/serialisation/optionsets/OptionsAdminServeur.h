/*
 * Declares a two-flag record, its option descriptions and two shared objects: constant defaults,
 * and a modifiable copy that starts equal to them.
 */
#pragma once
// The options of the server administration console ("Options Admin Serveur").
#include "serialisation/options/DeclarationOptions.h"

// Keep it an aggregate: the defaults use designated initialisers, which follow declaration order.
struct TypeOptionsAdminServeur
{
    bool debug{};
    bool ForcerVisibiliteBarre{};
};
VW_RECORD_OPTIONS_NOMMEES(TypeOptionsAdminServeur, "Options Admin Serveur",
                          (debug, DeclOption("active le mode de debug")),
                          (ForcerVisibiliteBarre, DeclOption("Force la visibilité de la barre de contrôle")))

extern const TypeOptionsAdminServeur OptionsAdminServeurParDefaut;
extern TypeOptionsAdminServeur GOptionsAdminServeur;
