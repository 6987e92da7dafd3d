#pragma once
// The announcement sockets of this machine's servers, in local mode. A starting server calls
// SignalerDemarrageServeur on "<base>\Declaration"; the console that holds that name re-reads the
// list of local servers and relays the announcement on "<base>\Diffusion" to the other consoles
// of the same application and version, which listen there as clients. The first console to
// listen on the names holds them; the others become clients, and try to hold them again when
// their server console goes.
#include "application/TraitementDiffere.h"
#include "application/identite/SignalementServeurs.h"
#include "communication/AbonneurInterlocuteur.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/InvocateursInterlocuteur.h"

class TGestionServeursAdministres;
class TAbonneInterlocuteurRoleClient;

// The users whose processes may announce a server: root, the product's service account and
// this console's own user.
bool UtilisateurPeutSignalerServeur(uint32_t AUtilisateur);
// Where a refused announcement is logged: the system journal's socket, unless a test gives its own.
void DefinirSocketJournalSignalement(const QString& AChemin);

class TGestionSignalementServeursAdministrables
    : public TAvecInterfaces<TObjetInterfacable, INotifieurSignalementServeurAdministrable>
{
    VW_CLASS(TGestionSignalementServeursAdministrables, TObjetInterfacable)
public:
    static constexpr int32_t AttributsServeur = 1024;
    static constexpr int32_t AttributsClient = 2048;
    static constexpr uint32_t AutorisationsDeclaration = 2048;
    static constexpr uint32_t AutorisationsDiffusion = 512;

    // Queues the first attempt at the server role.
    TGestionSignalementServeursAdministrables(TGestionServeursAdministres* ARegistre,
                                              IGestionTraitementDiffere* AGestionTraitementDiffere,
                                              const QString& ANomBaseTube, IAttente* AAttente);
    ~TGestionSignalementServeursAdministrables() override;
    bool BeforeDestruction() override;

    // From the Diffusion socket, in the client role.
    void SignalerDemarrageServeur() override;

    void OuvrirTubesServeur();
    void OuvrirTubeClient();
    void FermerTubeClient();
    void DiffuserDemarrageServeur();

    bool EstRoleServeur() const { return FRoleServeur; }
    bool EstRoleClient() const { return bool(FInterlocuteurClient); }
    const QString& NomTubeDeclaration() const { return FNomDeclaration; }
    const QString& NomTubeDiffusion() const { return FNomDiffusion; }
    TGestionServeursAdministres* GetRegistre() const { return FRegistre; }
    IGestionTraitementDiffere* GetGestionTraitementDiffere() const { return FGestionTraitementDiffere.Get(); }
    // The client interlocutor, nil outside the client role.
    TInterlocuteurServiceCommunication* GetInterlocuteurClient() const { return FInterlocuteurClient.Get(); }

    TReferenceIndirecte<TGestionSignalementServeursAdministrables>* GetReference() const { return FReference.Get(); }

private:
    RefPtr<TInterlocuteurServiceCommunication> CreerInterlocuteur(IPointDAttacheCanauxCommunication* APoint,
                                                                  uint32_t AMasque, int32_t AAttributs);
    friend class TServiceSignalerServeurAdministrable;
    // On the deferred queue; run on its own when the queue is still held a moment later by another
    // job (one inside a dialog's loop: a login, a message box), which may take as long as the
    // user: meanwhile the names would stay free and the announcements unheard, on every console
    // of the machine.
    void Planifier(ITraitementDiffere* ATraitement, bool ABouclePrincipale);
    void FermerRoleServeur();
    void DemanderRole(bool AServeur);

    TGestionServeursAdministres* FRegistre;   // owns this manager
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    RefPtr<IAttente> FAttente;
    QString FNomDeclaration;
    QString FNomDiffusion;
    bool FRoleServeur = false;   // both names held
    RefPtr<TInterlocuteurServiceCommunication> FInterlocuteurDeclaration;
    RefPtr<TInterlocuteurServiceCommunication> FInterlocuteurDiffusion;
    RefPtr<TServiceInvocable> FServiceDeclaration;
    RefPtr<TInterlocuteurServiceCommunication> FInterlocuteurClient;
    RefPtr<TAbonneInterlocuteurRoleClient> FAbonneClient;
    RefPtr<TReferenceIndirecte<TGestionSignalementServeursAdministrables>> FReference;
};

// The Declaration service: an announcement queues its handling and returns at once.
class TServiceSignalerServeurAdministrable : public TAvecInterfaces<TServiceInvocable, IServiceSignalerServeurAdministrable>
{
    VW_CLASS(TServiceSignalerServeurAdministrable, TServiceInvocable)
public:
    TServiceSignalerServeurAdministrable(TListeProxiesServicesInvocables* AListeProxies,
                                         TGestionSignalementServeursAdministrables* AGestion);
    void SignalerDemarrageServeur() override;

protected:
    void DeclarerProxies() override;

private:
    TGestionSignalementServeursAdministrables* FGestion;   // outlives the service
};

// Declares the relay's notification proxy on the Diffusion interlocutor.
class TImplNotifieurSignalementServeurAdministrable : public TDeclProxyNotification
{
    VW_CLASS(TImplNotifieurSignalementServeurAdministrable, TDeclProxyNotification)
public:
    using inherited::inherited;

protected:
    void DefinirProxies() override;
};

// An attempt at a role, from the deferred queue.
class TTraitementDiffereGestionSignalementServeur : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereGestionSignalementServeur, TTraitementDiffere)
public:
    TTraitementDiffereGestionSignalementServeur(TReferenceIndirecte<TGestionSignalementServeursAdministrables>* AGestion,
                                                bool AServeur)
        : FGestion(AGestion), FServeur(AServeur) {}
    bool Executer() override;

private:
    RefPtr<TReferenceIndirecte<TGestionSignalementServeursAdministrables>> FGestion;   // nil once the manager went
    bool FServeur;
    bool FFait = false;   // by the queue or on its own: once
};

// The handling of one announcement: the list re-read, then relayed.
class TTraitementDiffereSignalementDemarrageServeur : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereSignalementDemarrageServeur, TTraitementDiffere)
public:
    explicit TTraitementDiffereSignalementDemarrageServeur(TReferenceIndirecte<TGestionSignalementServeursAdministrables>* AGestion)
        : FGestion(AGestion) {}
    bool Executer() override;

private:
    RefPtr<TReferenceIndirecte<TGestionSignalementServeursAdministrables>> FGestion;
    bool FFait = false;
};
