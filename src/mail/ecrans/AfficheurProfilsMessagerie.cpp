/*
 * Links the mail profiles form to what the application has registered. The settings source wraps
 * the registered store, and the displayer reads its settings from whichever source it is handed,
 * with default SMTP settings wherever one is lacking.
 */
#include "mail/ecrans/AfficheurProfilsMessagerie.h"

#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "mail/ecrans/FicheGestionProfilsMessagerie.h"
#include "mail/parametres/StockageParametresInternet.h"

TParametresMessagerieStockage::TParametresMessagerieStockage(IStockageParametresInternet* AStockage)
    : inherited(true), FStockage(AStockage)
{
}

TypeParametresSmtp TParametresMessagerieStockage::GetParametresSmtp()
{
    return FStockage ? FStockage->GetParametresSmtp() : ParametresSmtpParDefaut();
}

RefPtr<IParametresMessagerie> CreerParametresMessagerie()
{
    RefPtr<IStockageParametresInternet> stockage;
    // With no dictionary or no store the wrapper is still created, around null, so callers get an
    // object in each case.
    if (TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()) d->TryGet(stockage);
    return RefPtr<IParametresMessagerie>(NewObject<TParametresMessagerieStockage>(stockage.Get()));
}

TAfficheurProfilsMessagerie AfficheurProfilsMessagerie()
{
    return [](IParametresMessagerie* AParametres, ISessionsClientsHttp* ASessions, IAttente* AAttente,
              IServiceProfilsMessagerie* AService) {
        RefPtr<IInformationApplication> information;
        if (TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()) d->TryGet(information);
        // Kept in a local variable because the form receives its address, which stays valid until
        // GererProfils returns.
        const TypeParametresSmtp parametres = AParametres ? AParametres->GetParametresSmtp() : ParametresSmtpParDefaut();
        TFicheGestionProfilsMessagerie::GererProfils(information.Get(), ASessions, AAttente, true, AService, true, &parametres);
    };
}
