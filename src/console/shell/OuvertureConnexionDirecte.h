#pragma once
// What the link of a remote server's unreachable message opens: the direct-connection dialog
// over that server's entry of the remote-servers list, the entry updated on Valider.

// Gives the main window's link its dialog; called once at start-up.
void DeclarerOuvertureConnexionDirecte();
