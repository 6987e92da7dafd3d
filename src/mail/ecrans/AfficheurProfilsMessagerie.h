#pragma once
// What the console installs so that the Configuration menu opens the sending profiles screen:
// the window itself, and the e-mail settings it is given, over the workstation's settings store.
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"

struct IStockageParametresInternet;

class TParametresMessagerieStockage : public TAvecInterfaces<TObjetInterfacable, IParametresMessagerie>
{
    VW_CLASS(TParametresMessagerieStockage, TObjetInterfacable)
public:
    explicit TParametresMessagerieStockage(IStockageParametresInternet* AStockage);
    // The store's parameters; the defaults without a store.
    TypeParametresSmtp GetParametresSmtp() override;

private:
    RefPtr<IStockageParametresInternet> FStockage;
};

// Over the store registered in the extensions dictionary (the defaults while there is none).
RefPtr<IParametresMessagerie> CreerParametresMessagerie();

// The window "Gestion des profils d'envoi d'e-mails", modifiable, the old TLS versions offered,
// the application's information taken from the extensions dictionary.
TAfficheurProfilsMessagerie AfficheurProfilsMessagerie();
