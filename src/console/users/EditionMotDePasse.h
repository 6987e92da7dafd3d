#pragma once
// The change of the connected operator's own password, as the bands of the controller and of
// the data servers open it; the user-base screens register it in the extensions dictionary.
#include "core/ObjetInterfacable.h"

struct IGestionBaseUtilisateurs;
struct IGestionSessionsUtilisateurs;

struct IEditionMotDePasse : virtual IInterface
{
    VW_INTERFACE(IEditionMotDePasse, "{8547E319-E372-4BE3-A72D-F5977AC73745}")
    // The operator is the user of ASessions' current session (nil: of the base's own sessions).
    // True when the password was changed.
    virtual bool EditerMotDePasse(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions) = 0;
};
