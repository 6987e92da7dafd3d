#pragma once
// A data server's page "Connexion au contrôleur": its own connection to the controller, which
// the console drives through the server's remote service.

// Registers the page in the data servers' page table; called once at start-up.
void DeclarerPageConnexionControleurServeurMD();
