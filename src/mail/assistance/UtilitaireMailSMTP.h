#pragma once
// Making SMTP sending usable from this workstation: the complete parameters of the settings
// store, the store's settings editor, and the loop that opens the editor again until the settings
// are complete or the user gives up.
#include "core/execution/Traceur.h"
#include "network/ParametresInternet.h"
#include <QString>

struct IStockageParametresInternet;

// The store's editor on its parameters; "Valider" writes them back to the store.
class TDemandeParametresInternet
{
public:
    static bool EditerParametres(IStockageParametresInternet* AStockageParametresInternet, bool AMasquerCopieSauvegardeMail,
                                 TCustomTraceur* ATraceur);
};

// The send parameters; incomplete settings, or a failed OAuth refresh (said first), open the
// editor; a cancelled editor raises EAbort with the cause.
TypeParametresEmail GetParametresEnvoiEmailComplets(IStockageParametresInternet* AStockage);

class TUtilitaireMailSMTP
{
public:
    // True when the registered store's settings are complete or the server sends; otherwise the
    // editor, after a message, until they are complete (True) or the user cancels it (False).
    static bool VerificationParamSMTP();
};
