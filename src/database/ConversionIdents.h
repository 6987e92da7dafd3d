#pragma once
// Persisted tables store references as identifiers, the tables in memory as article numbers:
// the two helpers translate one reference either way and collect each failure as a child error
// instead of raising. Also the callback a client hands to the server's call that builds the
// user-base stream, so that the server can say when the stream is done.
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"
#include "serialisation/invocation/DeclarationService.h"

// "Article inexistant %s" with the table's class name, "Table inexistante" without a table.
QString TexteArticleInexistant(const TXiClientServeur_* ATable);

// Nil tables are allowed: the failure is then recorded. An identifier 0 gives 0, recorded as a
// failure when AZeroEstErreur; with AUtiliserDefaut a failure gives ADefaut and is not recorded.
uint32_t ConvertirIdentEnNumero(TXiClientServeur_* ATableCible, uint32_t AIdent, bool AZeroEstErreur,
                                const TXiClientServeur_* ATableConvertie, RefPtr<IErreur>& AErreur,
                                bool AUtiliserDefaut = false, uint32_t ADefaut = 0);
uint32_t ConvertirNumeroEnIdent(TXiClientServeur_* ATableCible, uint32_t ANumero, bool AZeroEstErreur,
                                const TXiClientServeur_* ATableConvertie, RefPtr<IErreur>& AErreur,
                                bool AUtiliserDefaut = false, uint32_t ADefaut = 0);

#define VW_SERVICE_ICallbackFinFabricationFlux(METHODE) METHODE(void, SurFinTraitementServeur)
VW_SERVICE_INVOCABLE(ICallbackFinFabricationFlux, "{39E23D1A-CB80-4114-A944-4D86A67AE2D3}",
                     VW_SERVICE_ICallbackFinFabricationFlux)

// What the callback needs of the connection's interlocutor: its end-of-processing notice.
struct INotificationFinTraitementServeur : virtual IInterface
{
    VW_INTERFACE(INotificationFinTraitementServeur, "{8C5E2A71-F0D4-4B36-9E17-A4D3B62C05F8}")
    virtual void NotifierFinTraitementServeur() = 0;
};

class TCallbackFinFabricationFluxNetBase : public TAvecInterfaces<TObjetInterfacable, ICallbackFinFabricationFlux>
{
    VW_CLASS(TCallbackFinFabricationFluxNetBase, TObjetInterfacable)
public:
    explicit TCallbackFinFabricationFluxNetBase(INotificationFinTraitementServeur* AInterlocuteur)
        : inherited(true), FInterlocuteur(AInterlocuteur)
    {
    }
    void SurFinTraitementServeur() override;

private:
    RefPtr<INotificationFinTraitementServeur> FInterlocuteur;
};
