/*
 * Applies lock and unlock to the displayed entity or to the whole registry, and answers from the
 * flags the entities themselves hold, so no lock state is kept here. The registry tells the
 * subscriber below which entity is active, and the subscriber passes it to DefinirEntiteCourante.
 * The lock does not own that entity: the pointer is dropped either on the registry's removal
 * notice or on the entity's own event before destruction.
 */
#include "servers/VerrouillageAdminAS.h"

// The lock's subscriber to the registry: it follows the displayed entity and forgets a removed one.
class TAbonneGestionServeursAdministres : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneGestionServeursAdministres, TObjetInterfacable)
public:
    explicit TAbonneGestionServeursAdministres(TVerrouillageAdminAS* AVerrou) : inherited(true), FVerrou(AVerrou) {}
    // The subscriber is reference counted and may outlive the lock; once the pointer is null its
    // callbacks do nothing.
    void Oublier() { FVerrou = nullptr; }
    void SurAjoutServeur(TGestionServeurAdministreSignale*) override {}
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        if (FVerrou && FVerrou->GetEntiteCourante() == AGestion) FVerrou->DefinirEntiteCourante(nullptr);
    }
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable* ANouvelleGestion, bool) override
    {
        if (FVerrou) FVerrou->DefinirEntiteCourante(ANouvelleGestion);
    }

private:
    TVerrouillageAdminAS* FVerrou;   // unsubscribes this one before it goes
};

TVerrouillageAdminAS::TVerrouillageAdminAS(IGestionServeursAdministres* ARegistre, IPersistanceParametresApplicatif* APersistance,
                                           IControleurActiviteUtilisateur* AControleur)
    : inherited(APersistance, AControleur), FAbonne(NewObject<TAbonneGestionServeursAdministres>(this))
{
    // Subscribes FAbonne, so it has to run after the initializer list has built it.
    DefinirRegistre(ARegistre);
}

TVerrouillageAdminAS::~TVerrouillageAdminAS()
{
    // Changing the registry leaves the displayed entity alone, so its destruction event, which
    // holds a delegate to this object, is left separately.
    DefinirEntiteCourante(nullptr);
    DefinirRegistre(nullptr);
    FAbonne->Oublier();
}

void TVerrouillageAdminAS::DefinirRegistre(IGestionServeursAdministres* ARegistre)
{
    // Must precede the assignment, which may release the former registry.
    if (FRegistre) FRegistre->GetInvocateurAbonnes()->Desabonner(FAbonne.Get());
    FRegistre = ARegistre;
    if (FRegistre) FRegistre->GetInvocateurAbonnes()->Abonner(FAbonne.Get(), false);
}

void TVerrouillageAdminAS::DefinirEntiteCourante(TEntiteAdministrable* AEntite)
{
    // Keeps a single subscription per entity when the same one is announced twice.
    if (AEntite == FEntiteCourante) return;
    // Built afresh on each call: unsubscribing relies on equal object and method, not on a stored
    // delegate.
    const TEvenementAvantDestructionEntite avant = Methode<&TVerrouillageAdminAS::AvantDestructionEntite>(this);
    if (FEntiteCourante) FEntiteCourante->GetInvocateurAvantDestruction()->Desabonner(avant);
    FEntiteCourante = AEntite;
    if (FEntiteCourante) FEntiteCourante->GetInvocateurAvantDestruction()->Abonner(avant, false);
}

void TVerrouillageAdminAS::AvantDestructionEntite(TEntiteAdministrable* AEntite)
{
    if (AEntite == FEntiteCourante) DefinirEntiteCourante(nullptr);
}

bool TVerrouillageAdminAS::EstVerrouille()
{
    return FEntiteCourante && FEntiteCourante->Verrouille;
}

void TVerrouillageAdminAS::AppliquerVerrouillageA(TEntiteAdministrable* AEntite, bool AVerrouiller, bool ATous)
{
    // With ATous, AEntite is ignored; without a registry, even a request for all falls through to
    // AEntite alone.
    if (ATous && FRegistre) {
        for (TGestionServeurAdministreSignale* s : FRegistre->GetServeurs()) s->SetVerrouille(AVerrouiller);
        if (TEntiteAdministrable* accueil = FRegistre->GetEntiteAccueil()) accueil->SetVerrouille(AVerrouiller);
        return;
    }
    if (AEntite) AEntite->SetVerrouille(AVerrouiller);
}

void TVerrouillageAdminAS::AppliquerVerrouillage(bool AVerrouiller, bool ATous)
{
    AppliquerVerrouillageA(FEntiteCourante, AVerrouiller, ATous);
}

bool TVerrouillageAdminAS::TousVerrouilles()
{
    // Nothing to lock counts as locked: no registry, or no servers and no home entity, gives true.
    if (!FRegistre) return true;
    for (TGestionServeurAdministreSignale* s : FRegistre->GetServeurs())
        if (!s->Verrouille) return false;
    TEntiteAdministrable* accueil = FRegistre->GetEntiteAccueil();
    return !accueil || accueil->Verrouille;
}

void TVerrouillageAdminAS::VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller)
{
    AppliquerVerrouillageA(AEntite, AVerrouiller, false);
    // Sent even when AEntite is null or already in the requested state.
    GetInvocateurNotification()->Invoquer()(AVerrouiller);
}
