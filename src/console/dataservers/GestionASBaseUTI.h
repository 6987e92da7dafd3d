#pragma once
// The console's copy of a data server's user base: fetched whole from the server at each login
// of the entity, its commands journal locked so that only the server's command flows change it,
// and the console's own session opened on it. A logout or a lock unloads it from the main loop.
#include "application/TraitementDiffere.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "servers/EntiteAdministrable.h"

class TGestionServeurAdministreSignale;
class TGestionASBaseUTI;

// The jobs that must hear of the client's destruction.
using TEvenementDestructionGestionASBaseUTI = TMethode<void(TGestionASBaseUTI* AGestion)>;

class TGestionASBaseUTI : public TObjetInterfacable
{
    VW_CLASS(TGestionASBaseUTI, TObjetInterfacable)
public:
    // Registers itself in the entity's dictionary (owned), subscribes to the entity's login
    // events and hands its user-base manager to the entity.
    explicit TGestionASBaseUTI(TGestionServeurAdministreSignale* AEntite);
    bool BeforeDestruction() override;

    // The entity's login events.
    void SurMemorisationLogin(const TypeLoginChiffre& ALoginChiffre);
    void SurReussiteLogin(const TypeLoginChiffre& ALoginChiffre, const TypeJetonLogin& AIdSession, uint32_t AIdentUtilisateur);
    void SurDeLogin(bool ASurVerrouillage);
    // The server's user base became ready: the session is made again from the main loop.
    void SurServeurBaseUtilisateursPret();

    TGestionServeurAdministreSignale* Entite() const { return FEntite; }
    TGestionBaseUtilisateurs* GetGestionBase() const { return FGestion.Get(); }
    IGestionDroitsFonctionnelsAdmin* GetDroits() const { return FDroits.Get(); }
    bool BaseChargee() const { return FGestion && FGestion->GetBaseXi(); }
    const TypeLoginChiffre& LoginMemorise() const { return FLoginMemorise; }
    // Why the base is not loaded, or why a job of this client was dropped; empty otherwise.
    QString DerniereErreur;
    RefPtr<IInvocateurMultiple<TEvenementDestructionGestionASBaseUTI>> GetInvocateurAbonnes() { return FAbonnes; }

    // The unload, run by the job.
    void LibererBase();

private:
    void OuvrirSession(uint32_t AIdentUtilisateur);
    void Ajouter(ITraitementDiffere* ATraitement);

    TGestionServeurAdministreSignale* FEntite;   // not owned: it owns this object
    TGestionnaireInvocateursMultiples* FInvocateurs = nullptr;
    std::unique_ptr<TGestionnaireInvocateursMultiples> FInvocateursPropres;
    RefPtr<TGestionBaseUtilisateurs> FGestion;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    TypeLoginChiffre FLoginMemorise;
    RefPtr<IInvocateurMultiple<TEvenementDestructionGestionASBaseUTI>> FAbonnes;
};

// Loads the base and opens the session (AAvecSession), or unloads the base.
class TTraitementDiffereChargementBaseUtilisateurs : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereChargementBaseUtilisateurs, TTraitementDiffere)
public:
    TTraitementDiffereChargementBaseUtilisateurs(TGestionASBaseUTI* AGestion, bool AAvecSession, uint32_t AIdentUtilisateur);
    ~TTraitementDiffereChargementBaseUtilisateurs() override;
    bool Executer() override;
    TGestionASBaseUTI* Gestion() const { return FGestion; }

private:
    void SurDestruction(TGestionASBaseUTI* AGestion);
    TGestionASBaseUTI* FGestion;
    bool FAvecSession;
    uint32_t FIdentUtilisateur;
};

// Waits for the server's user base, logs in again with the remembered credentials and queues
// the load. Dropped on a disconnection, without the authentication service, on a server that
// says it is not connected, or after this many failed questions in a row; the reason is kept in
// the client's DerniereErreur.
class TTraitementDiffereCreerSessionComplete : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereCreerSessionComplete, TTraitementDiffereAbonneEntiteAdministrable)
public:
    static constexpr int32_t EchecsMaximum = 20;
    TTraitementDiffereCreerSessionComplete(TGestionServeurAdministreSignale* AEntite, TGestionASBaseUTI* AGestion, bool AAvecSession);
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool Executer() override;
    int32_t Echecs() const { return FEchecs; }

private:
    TypeEtatTraitementDiffere Abandonner(const QString& ARaison);
    TGestionServeurAdministreSignale* Serveur() const;
    bool FAvecSession;
    int32_t FEchecs = 0;
};

// Logs the console out of the server, from the main loop once the entity locked.
class TTraitementDiffereDeconnexionServeurBaseUTI : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereDeconnexionServeurBaseUTI, TTraitementDiffereAbonneEntiteAdministrable)
public:
    using inherited::inherited;
    bool Executer() override;
};

// The entity's user-base client; nil when it has none.
TGestionASBaseUTI* GetGestionASBaseUTI(TEntiteAdministrable* AEntite);
