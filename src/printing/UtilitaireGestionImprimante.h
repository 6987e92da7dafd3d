#pragma once
// The questions printing asks about the printers before touching one: is there a printer, is one
// selected, and where is the selected printer's settings block. Problems are told to the user in
// boxes captioned "Impression impossible !".
#include "printing/Imprimante.h"

class TUtilitaireGestionImprimante
{
public:
    // True when a printer can be used now; otherwise tells the user why not.
    static bool ImprimanteDisponible();
    // True when a printer is installed and one is selected; a selection beyond the list (a
    // printer removed since) becomes the default printer. Never raises.
    static bool ImprimanteParDefautExiste();
    // The handle of the selected printer's settings block; false when there is none. A selection
    // beyond the list selects the first printer and answers false.
    static bool GetPrinterHandle(THandleModeImprimante*& AHandle);
    // Locks the handle: its block, read from the device. The caller unlocks it with
    // LibererDevMode. Without a device: a message, then EAbort "Impression impossible !".
    static bool GetDevMode(THandleModeImprimante* AHandle, TypeModeImprimante*& ADevMode);
    // Writes the block back to the device once the last lock is released.
    static void LibererDevMode(THandleModeImprimante* AHandle);
};
