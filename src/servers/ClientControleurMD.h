#pragma once
// The console's own connection to the controller: the state machine that finds it, connects,
// waits for its identification, asks the administrator for a login while the controller is on
// display and logs in; the module that weighs the controller's identification and turns network
// errors, incompatible peers and a blacklisting into server messages; the connection object the
// screens drive; and the handler of the login answers.
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "core/execution/ServicesApplication.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/GestionDeconnexionApplicatif.h"
#include "servers/VwClient.h"
#include "sessions/login/GestionnairesLoginClient.h"
#include "sessions/login/MachineAEtats.h"
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class TTraceSimple;
struct IParametresConnexionServiceNTClient;
struct IVerrouillageAdministrationAuthentification;
struct IGestionNetBaseUtilisateurs;

// What the machine and its companions need of the controller entity.
struct IEntiteClientControleurMD : virtual IInterface
{
    VW_INTERFACE(IEntiteClientControleurMD, "{4B7E2D90-1C35-4A8F-9E64-2D17F0C3A5B8}")
    // The main window shows the entity's pages.
    virtual bool EntiteAffichee() = 0;
    // The identifier the dialog proposes.
    virtual TypeLoginChiffre GetDernierLogin() = 0;
    virtual void SurMemorisationLogin(const TypeLoginChiffre& ALogin) = 0;
    // The token memory handed to the controller's peer as its serialisation context.
    virtual IInterface* GetJetonEntite() = 0;
    // Tells the entity's subscribers that its state moved.
    virtual void SignalerChangementEtat() = 0;
    // One of the entity's server messages, as plain text.
    virtual void AjouterMessageServeur(const QString& AMessage, const QString& ATitre) = 0;
};

struct IMachineAEtatsClientControleurMD : virtual IInterface
{
    VW_INTERFACE(IMachineAEtatsClientControleurMD, "{E5570368-135A-47E7-94FF-71FEE30FA6BA}")
    virtual RefPtr<IInvocateurMultiple<IAbonneChangementEtatMachineAEtatsClientControleurMD>> GetInvocateurAbonnes() = 0;
    // The console has no data server of its own: False and 0.
    virtual bool GetIdentServeurDonneesCharge(int32_t& AIdent) = 0;
    virtual TypeEtatClientControleurMD GetEtat() = 0;
    // Traced and told to the subscribers on every call, also when the state stays.
    virtual void SetEtat(TypeEtatClientControleurMD AEtat) = 0;
    // The console answers 0.
    virtual int64_t GetIdentBaseChargee() = 0;
    virtual void SetReconnexionBloquee(bool ABloquee) = 0;
    virtual bool GetReconnexionBloquee() = 0;
    virtual void Activer() = 0;
    virtual void Desactiver() = 0;
    // The idle service's flag before the change.
    virtual bool SetServiceActif(bool AActif) = 0;
};

class TMachineAEtatsClientControleurMD;

// Runs one step of the machine on each idle pass.
class TServiceIdleClientLicenceAdminServeurMD : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceIdleClientLicenceAdminServeurMD, TServiceVelloriaNonReentrant)
public:
    explicit TServiceIdleClientLicenceAdminServeurMD(TMachineAEtatsClientControleurMD* AMachine)
        : inherited(true), FMachine(AMachine)
    {
    }
    bool Executer() override;
    void Detacher() { FMachine = nullptr; }

private:
    TMachineAEtatsClientControleurMD* FMachine;   // not counted: the machine owns this service
};

class TMachineAEtatsClientControleurMD
    : public TAvecInterfaces<TObjetInterfacable, IMachineAEtatsClientControleurMD, IGestionVerificationMDPReseau>
{
    VW_CLASS(TMachineAEtatsClientControleurMD, TObjetInterfacable)
public:
    // The entity and the client are not counted: the entity owns both and this machine. The
    // interlocutor may be nil (then no peer is prepared when the controller is identified).
    TMachineAEtatsClientControleurMD(IEntiteClientControleurMD* AEntite, IInterlocuteur* AInterlocuteur,
                                     TVwClient* AClient, IInformationsMachineAEtats* AInformations,
                                     IVerrouillageAdministrationAuthentification* AVerrouillage,
                                     IManagerGestionnairesLoginClient* AManagerLogin,
                                     IGestionNetBaseUtilisateurs* AGestionBase, QWidget* AProprietaireFenetre = nullptr);
    ~TMachineAEtatsClientControleurMD() override;

    // IMachineAEtatsClientControleurMD
    RefPtr<IInvocateurMultiple<IAbonneChangementEtatMachineAEtatsClientControleurMD>> GetInvocateurAbonnes() override
    {
        return FAbonnes;
    }
    bool GetIdentServeurDonneesCharge(int32_t& AIdent) override
    {
        AIdent = 0;
        return false;
    }
    TypeEtatClientControleurMD GetEtat() override { return FEtat; }
    void SetEtat(TypeEtatClientControleurMD AEtat) override;
    int64_t GetIdentBaseChargee() override { return 0; }
    void SetReconnexionBloquee(bool ABloquee) override { FReconnexionBloquee = ABloquee; }
    bool GetReconnexionBloquee() override { return FReconnexionBloquee; }
    void Activer() override;
    void Desactiver() override;
    bool SetServiceActif(bool AActif) override;

    // IGestionVerificationMDPReseau: the identification dialog's side.
    void InitialiserSaisie(QString& ACaption, TypeLoginChiffre& ALogin, bool& AIdentifiantModifiable) override;
    void VerifierSaisie(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse) override;
    void AnnulerSaisie() override;

    // One step; False when the state moved.
    bool Executer();
    void AfficherFenetreLogin(bool AVisible, bool ASaisieAutorisee);

    TDlgVerificationMDP* FenetreLogin() const { return FFenetreLogin.data(); }
    TVwClient* Client() const { return FClient; }
    IInformationsMachineAEtats* Informations() const { return FInformations.Get(); }
    TTraceSimple* Trace() const { return FTrace.get(); }
    IServiceVelloria* ServiceIdle() const { return FService.Get(); }
    bool EstActive() const { return FActive; }

private:
    void SurChangementActivationTcp(bool AActive);
    void SurConnexionServeur(int32_t AIdentConnexion, int32_t AIdentConnexionServeur);
    void SurDeconnexionServeur(const QString& ANomCanal);
    void FermerConnexion();
    void OuvrirConnexion();
    void PreparerPairControleur();

    RefPtr<TServiceIdleClientLicenceAdminServeurMD> FService;
    QPointer<TDlgVerificationMDP> FFenetreLogin;
    QPointer<QWidget> FProprietaireFenetre;
    std::unique_ptr<TTraceSimple> FTrace;
    // the idle steps run when the loop is about to wait: between two attempts nothing else may
    // come to wake it, so a timer does
    std::unique_ptr<QTimer> FReveil;
    IEntiteClientControleurMD* FEntite;
    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<IInvocateurMultiple<IAbonneChangementEtatMachineAEtatsClientControleurMD>> FAbonnes;
    bool FActive = false;
    TypeEtatClientControleurMD FEtat = TypeEtatClientControleurMD::ECC_DeconnecteDuControleur;
    bool FEnCours = false;
    TVwClient* FClient;
    RefPtr<IInformationsMachineAEtats> FInformations;
    RefPtr<IManagerGestionnairesLoginClient> FManagerLogin;
    IGestionNetBaseUtilisateurs* FGestionBase;
    bool FReconnexionBloquee = false;
    RefPtr<IVerrouillageAdministrationAuthentification> FVerrouillage;
    TypeLoginChiffre FLoginSaisi;
};

struct IGestionClient : virtual IInterface
{
    VW_INTERFACE(IGestionClient, "{1992F3F5-9E3D-4103-A5B1-182EA0F9C45C}")
    virtual TVwClient* GetClient() = 0;
    virtual uint64_t GetFinSuspension() = 0;
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() = 0;
    // Four places the console leaves constant.
    virtual int32_t GetReserve1() = 0;
    virtual int32_t GetReserve2() = 0;
    virtual void Reserve3() = 0;
    virtual void Reserve4() = 0;
    virtual void Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver) = 0;
};

// The milliseconds tick, the system's unless a test sets it.
using THorlogeClientControleur = std::function<uint64_t()>;

class TModuleClientControleurMD : public TAvecInterfaces<TObjetInterfacable, IGestionClient>
{
    VW_CLASS(TModuleClientControleurMD, TObjetInterfacable)
public:
    TModuleClientControleurMD(IInformationApplication* AInformationConsole, IEntiteClientControleurMD* AEntite,
                              TVwClient* AClient);
    ~TModuleClientControleurMD() override;

    void SetMachine(IMachineAEtatsClientControleurMD* AMachine) { FMachine = AMachine; }
    void SetHorloge(THorlogeClientControleur AHorloge) { FHorloge = std::move(AHorloge); }
    uint64_t Maintenant() const;
    void SetGenreApplicationAttendu(TypeGenreApplicationVelloria AGenre) { FGenreApplicationAttendu = AGenre; }
    uint32_t IdentServeurDonnees() const { return FIdentServeurDonnees; }
    INotifCSDeconnexion* NotifDeconnexion() const { return FNotifDeconnexion.Get(); }

    // IGestionClient
    TVwClient* GetClient() override { return FClient; }
    uint64_t GetFinSuspension() override { return FFinSuspension; }
    TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() override;
    int32_t GetReserve1() override { return 0; }
    int32_t GetReserve2() override { return 0; }
    void Reserve3() override {}
    void Reserve4() override {}
    void Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver) override;

    // The handlers, reachable by tests that play the client's part.
    TypeCompatibiliteApplications VerifierCompatibiliteHost(const TEnvoiHostServeur& AHost,
                                                            TypeCauseIncompatibiliteApplication& ACause);
    bool SurHostServeurRecu(const TEnvoiHostServeur& AHost);
    void SurMauvaisFormatEchangeDonnees(const QString& ANomCanal, const QString& ARaison);
    void SurVersionServeurIncompatible(const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication ACause);
    void SurErreurSocketTCP(TErrorEvent AErrorEvent, int32_t AErrorCode);
    void SurDeconnexionApplicatif(int32_t AIdentConnexion, TypeModeDeconnexionApplicatif ACause,
                                  int64_t ADelaiAvantReconnexionMs);

private:
    IEntiteClientControleurMD* FEntite;   // not counted
    TVwClient* FClient;                   // not counted
    RefPtr<IInformationApplication> FInformationConsole;
    IMachineAEtatsClientControleurMD* FMachine = nullptr;   // not counted: the entity owns it
    uint64_t FFinSuspension = 0;
    uint32_t FIdentServeurDonnees = 0;
    TypeGenreApplicationVelloria FGenreApplicationAttendu = TypeGenreApplicationVelloria::GAV_Controleur;
    // The client's check hook gives no cause: the last one found is kept for the refusal.
    TypeCauseIncompatibiliteApplication FDerniereCause = TypeCauseIncompatibiliteApplication::CIA_AucuneIncompatibilite;
    RefPtr<TGestionDeconnexionApplicatif> FDeconnexion;
    RefPtr<INotifCSDeconnexion> FNotifDeconnexion;
    RefPtr<IGestionDeconnexionApplicatif> FGestionDeconnexion;
    THorlogeClientControleur FHorloge;
};

// The console's controller client as the connection page sees it.
class TGestionConnexionClientControleur : public TAvecInterfaces<TObjetInterfacable, IGestionConnexionServeur,
                                                                 IGestionConnexionControleur>
{
    VW_CLASS(TGestionConnexionClientControleur, TObjetInterfacable)
public:
    static constexpr uint16_t PortParDefaut = 21200;

    TGestionConnexionClientControleur(IEntiteClientControleurMD* AEntite, IParametresConnexionServiceNTClient* AParametres,
                                      IMachineAEtatsClientControleurMD* AMachine,
                                      IInformationsMachineAEtats* AInformations, IGestionClient* AModule);

    uint8_t GetEtatConnexion() override;
    uint16_t GetPortTCP() override;
    void SetPortTCP(uint16_t APort) override;
    QString GetAdresseIP() override;
    void SetAdresseIP(const QString& AAdresse) override;
    void InitialiserParametres() override;
    void ConnecterOuDeconnecter() override;
    bool EstActif() override;

    // The information box, a test's recorder instead.
    std::function<void(const QString&)> MessageInformation;

private:
    [[maybe_unused]] IEntiteClientControleurMD* FEntite;   // not counted
    RefPtr<IParametresConnexionServiceNTClient> FParametres;
    RefPtr<IMachineAEtatsClientControleurMD> FMachine;
    RefPtr<IInformationsMachineAEtats> FInformations;
    RefPtr<IGestionClient> FModule;
};

// The login answers of the controller move the machine and become server messages; the typed
// password is dropped from the login information whatever the answer.
class TGestionReponseLoginClientControleur : public TGestionReponseLogin
{
    VW_CLASS(TGestionReponseLoginClientControleur, TGestionReponseLogin)
public:
    TGestionReponseLoginClientControleur(IManagerGestionnairesLoginClient* AManager,
                                         IMachineAEtatsClientControleurMD* AMachine,
                                         IInformationsMachineAEtats* AInformations, IEntiteClientControleurMD* AEntite);

    void SurReponseLogin(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, bool ARelogin,
                         TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatutObtenu, bool ARetrogradeEnConsult,
                         TypeResultatReponseLogin AResultat, const QString& AMessage) override;

private:
    IMachineAEtatsClientControleurMD* FMachine;   // not counted
    RefPtr<IInformationsMachineAEtats> FInformations;
    IEntiteClientControleurMD* FEntite;           // not counted
};

// The controller entity's derived connection state: 0 no interlocutor; with the client active 2
// until its connection is established, then 4 once the administration is open (ECC_EnEdition)
// and 3 before; with the client inactive 2 while attempts are wanted, 1 otherwise.
uint8_t EtatConnexionControleur(bool AAvecInterlocuteur, bool AClientActif, bool AClientConnecte,
                                TypeEtatClientControleurMD AEtatMachine, bool ATentativesActives);
// "Connecté au contrôleur" in 3 and 4, "Déconnecté du contrôleur" otherwise.
QString LibelleEtatConnexionControleur(uint8_t AEtatConnexion);
// The connect action: "Se connecter" (0, 1), "Interrompre" (2), "Se déconnecter" (3, 4), all
// enabled; any other value "Se connecter" disabled.
void LibelleActionConnexionControleur(uint8_t AEtatConnexion, QString& ACaption, bool& AActive);

// The texts of a socket error kind; "Erreur inconnue" for a value outside the list.
QString TexteGenreErreurSocket(TErrorEvent AErrorEvent);
