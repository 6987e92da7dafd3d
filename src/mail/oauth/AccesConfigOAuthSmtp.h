#pragma once
// The OAuth configuration of the SMTP account kept by the settings store, opened over the
// application's services: what the SMTP settings screens open, and the developer builds' test
// entry that opens it once the main window shows.
#include <QWidget>

// Modal result of the dialog; 0 when the store or the HTTP sessions are not there. The tokens
// are written through the store as soon as they are obtained, the rest on "Valider".
int OuvrirConfigOAuthCompteSmtp(QWidget* AOwner);
// The options loaded at start-up decide, so it looks once the main window is shown.
void ProgrammerOuvertureEssaiConfigOAuthSmtp();
