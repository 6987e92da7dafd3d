#pragma once
// The interlocutors a process publishes, one per application function, and the lookups that the
// rest of the program uses to reach a peer serving a function (directly or through a relay).
#include "communication/InterfacesInterlocuteur.h"
#include "core/ObjetInterfacable.h"
#include <QList>

struct IGestionnaireInterlocuteurs : virtual IInterface
{
    VW_INTERFACE(IGestionnaireInterlocuteurs, "{6AAF7AC2-78F7-4884-A0F7-A18F86661A73}")
    // Raises when the interlocutor shares a function bit with one already published.
    virtual void Publier(IInterlocuteur* AInterlocuteur) = 0;
    // The first published, in publication order, whose attributes meet the mask; nil when none.
    virtual RefPtr<IInterlocuteur> GetInterlocuteur(int32_t AMasque) = 0;
    // Disconnects and forgets every published interlocutor.
    virtual void Vider() = 0;
};

class TGestionnaireInterlocuteurs : public TAvecInterfaces<TObjetInterfacable, IGestionnaireInterlocuteurs>
{
    VW_CLASS(TGestionnaireInterlocuteurs, TObjetInterfacable)
public:
    TGestionnaireInterlocuteurs() : inherited(true) {}
    ~TGestionnaireInterlocuteurs() override;

    void Publier(IInterlocuteur* AInterlocuteur) override;
    RefPtr<IInterlocuteur> GetInterlocuteur(int32_t AMasque) override;
    void Vider() override;

private:
    QList<RefPtr<IInterlocuteur>> FInterlocuteurs;
};

// The manager registered in the extensions dictionary; false when there is none.
bool TryGetGestionnaireInterlocuteurs(RefPtr<IGestionnaireInterlocuteurs>& AGestionnaire);
// nil when no manager is registered or none serves the mask.
RefPtr<IInterlocuteur> GetInterlocuteurPublie(int32_t AMasque);
// The one published for the function, else one connected to the one published for the relay.
RefPtr<IInterlocuteur> TrouverInterlocuteurPourFonction(int32_t AMasque, int32_t AMasqueRelais);
// The same, raising "Interlocuteur non trouvé." when none.
RefPtr<IInterlocuteur> GetInterlocuteurPourFonction(int32_t AMasque, int32_t AMasqueRelais);

// Finds the interlocutors of functions through the published ones, with one relay function.
class TFournisseurInterlocuteurPublic : public TAvecInterfaces<TObjetInterfacable, IFournisseurInterlocuteur>
{
    VW_CLASS(TFournisseurInterlocuteurPublic, TObjetInterfacable)
public:
    explicit TFournisseurInterlocuteurPublic(int32_t AMasqueRelais) : inherited(true), FMasqueRelais(AMasqueRelais) {}
    RefPtr<IInterlocuteur> GetInterlocuteur(int32_t AMasque) override;
    RefPtr<IInterlocuteur> TrouverInterlocuteur(int32_t AMasque) override;

private:
    int32_t FMasqueRelais;
};
