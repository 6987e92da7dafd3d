#pragma once
// The controller in the console, home entity of local mode: it owns the TCP client to the
// controller, the network interlocutor over it, the console's copy of the network user base, the
// administrators' rights, the login managers and the controller-client state machine; its leaf
// adds the stored connection parameters, the connection object and the three pages.
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "servers/ClientControleurMD.h"
#include "servers/EntiteAdministrable.h"
#include "servers/GestionnaireLoginClientVelloria.h"
#include <functional>
#include <memory>

class TAction;
class TGestionBaseUtilisateurs;
class TGestionNotificationsDeconnexion;
class TInterlocuteurReseau;
class TAbonneInterlocuteurClientControleur;
struct IGestionDroitsFonctionnelsAdmin;
struct IAbonneurInterlocuteur;
struct IInstanciateurParametresServiceNT;
struct IParametresConnexionServiceNTClient;
struct IPersistanceParametresApplicatif;
struct ISessionsClientsHttp;

// The page keys of the controller, in their order.
inline constexpr char PageConnexionControleur[] = "CONNEXIONCONTROLEUR";
inline constexpr char PageListePlannings[] = "LISTEPLANNINGS";
inline constexpr char PageUtilisateursReseau[] = "UTILISATEURS";

class TGestionServeurAdministreClientControleur
    : public TAvecInterfaces<TGestionServeurAdministre, IEntiteClientControleurMD>
{
    VW_CLASS(TGestionServeurAdministreClientControleur, TGestionServeurAdministre)
public:
    // The attributes of the console's interlocutor, of its invokers, and of the controller's peer.
    static constexpr int32_t AttributsInterlocuteur = 84;
    static constexpr uint32_t MasqueInvocateurs = 8196;
    static constexpr int32_t AttributsPairControleur = 8;

    TGestionServeurAdministreClientControleur(IPersistanceParametresApplicatif* AStockage,
                                              IVerrouillageAdministrationAuthentification* AVerrouillage,
                                              IGestionTraitementDiffere* AGestionTraitementDiffere,
                                              IInformationApplication* AInformationConsole, const QString& ACheminServeur,
                                              ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente);
    ~TGestionServeurAdministreClientControleur() override;
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    virtual void CreerParametresConnexion() = 0;
    virtual void LibererParametresConnexion() = 0;
    virtual void ConnecterOuDeconnecter() = 0;
    // "Connecté au contrôleur" in the derived states 3 and 4, "Déconnecté du contrôleur" otherwise.
    virtual QString GetLibelleEtatConnexion();

    // 0 no interlocutor, 1 idle, 2 searching or connecting, 3 connected, 4 logged in; a change
    // is told to the entity's subscribers.
    uint8_t GetEtatConnexionControleur();

    void SetVerrouille(bool AVerrouille) override;
    bool EstConnecte() override;
    uint8_t GetGenreEntite() override { return 1; }
    QString GetTitre() override;
    QString GetMessageInaccessible() override { return {}; }
    bool Deverrouiller() override;
    bool EstDisponible() override;
    void DeclarerInstanciateursSession() override;
    TypeEtatServeurAdministre GetEtat() override { return TypeEtatServeurAdministre::ESA_Arrete; }
    bool ServiceEstRecense(const TGUID&) override { return false; }
    bool TryGetService(const TGUID&, RefPtr<IInterface>& AProxy) override
    {
        AProxy = nullptr;
        return false;
    }
    using inherited::TryGetService;
    // The controller's connected peer with those attributes; nil when none.
    RefPtr<IInterlocuteur> GetInvocateur(int32_t AAttributs);

    void ActualiserActionConnexion(QObject* ASender);
    void ExecuterActionConnexion(QObject* ASender);
    // Visible, enabled only once logged in (derived state 4).
    void ActualiserPageAdministration(TObject* AContexte, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup);

    // IEntiteClientControleurMD
    bool EntiteAffichee() override { return EstAffichee(); }
    TypeLoginChiffre GetDernierLogin() override { return FDernierLogin; }
    void SurMemorisationLogin(const TypeLoginChiffre& ALogin) override;
    IInterface* GetJetonEntite() override;
    void SignalerChangementEtat() override;
    void AjouterMessageServeur(const QString& AMessage, const QString& ATitre) override;

    TVwClient* Client() const { return FClient.Get(); }
    TModuleClientControleurMD* Module() const { return FModule.Get(); }
    TMachineAEtatsClientControleurMD* Machine() const { return FMachine.Get(); }
    IInformationsMachineAEtats* Informations() const { return FInformations.Get(); }
    TInterlocuteurReseau* Interlocuteur() const;
    TGestionBaseUtilisateurs* GestionBase() const { return FGestionBase.Get(); }
    IGestionDroitsFonctionnelsAdmin* Droits() const { return FDroits.Get(); }
    TManagerGestionnairesLoginClient* ManagerLogin() const { return FManagerLogin.Get(); }
    TGestionnaireLoginClientVelloria* GestionnaireLogin() const { return FGestionnaireLogin.Get(); }
    ISessionsClientsHttp* SessionsHttp() const { return FSessionsHttp.Get(); }
    const QString& CheminServeur() const { return FCheminServeur; }

    TAction* ActionConnexion = nullptr;   // owned

protected:
    RefPtr<IPersistanceParametresApplicatif> FStockage;

    // The interlocutor's subscriber: the controller's peer went.
    void SurDeconnexionPair(IInterlocuteur* AInterlocuteur);
    // The entity's login events: a lock closes the session on the controller.
    void SurMemorisationLoginEntite(const TypeLoginChiffre& ALogin);
    void SurDeLogin(bool ASurVerrouillage);

private:
    friend class TAbonneInterlocuteurClientControleur;

    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    QString FCheminServeur;
    RefPtr<TVwClient> FClient;
    RefPtr<IGestionAttenteMaxInterlocuteur> FTimeout;
    RefPtr<IInterface> FConnecteur;
    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<IAbonneurInterlocuteur> FAbonneur;
    RefPtr<TModuleClientControleurMD> FModule;
    RefPtr<TAbonneInterlocuteurClientControleur> FAbonneInterlocuteur;
    RefPtr<TGestionBaseUtilisateurs> FGestionBase;
    std::unique_ptr<TGestionnaireInvocateursMultiples> FInvocateursBase;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    RefPtr<TManagerGestionnairesLoginClient> FManagerLogin;
    RefPtr<TGestionnaireLoginClientVelloria> FGestionnaireLogin;
    RefPtr<TInformationsMachineAEtats> FInformations;
    RefPtr<TMachineAEtatsClientControleurMD> FMachine;
    RefPtr<TGestionReponseLoginClientControleur> FReponseLogin;
    std::unique_ptr<TGestionNotificationsDeconnexion> FNotificationsDeconnexion;
    TypeLoginChiffre FDernierLogin;
    uint8_t FDernierEtatConnexion = 0;
    bool FEnNotification = false;
};

class TGestionServeurAdministreClientControleurServeurMD : public TGestionServeurAdministreClientControleur
{
    VW_CLASS(TGestionServeurAdministreClientControleurServeurMD, TGestionServeurAdministreClientControleur)
public:
    using inherited::inherited;
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    void CreerParametresConnexion() override;
    void LibererParametresConnexion() override;
    void ConnecterOuDeconnecter() override;
    TCollectionAffichage* CreerCollectionAffichage() override;

    IParametresConnexionServiceNTClient* Parametres() const { return FParametres.Get(); }
    TGestionConnexionClientControleur* Connexion() const { return FConnexion.Get(); }
    IInstanciateurParametresServiceNT* InstanciateurParametresServiceNT() const { return FInstanciateurServiceNT.Get(); }

private:
    RefPtr<IParametresConnexionServiceNTClient> FParametres;
    RefPtr<TGestionConnexionClientControleur> FConnexion;
    RefPtr<IInstanciateurParametresServiceNT> FInstanciateurServiceNT;
};

// The pages of the controller come from the screens that register under their key; a page
// without one shows its caption.
using TFabriqueInstanciateurPageControleur =
    std::function<RefPtr<IInstanciateurFrameAS>(TGestionServeurAdministreClientControleurServeurMD* AEntite)>;
void EnregistrerInstanciateurPageControleur(const QString& ACle, TFabriqueInstanciateurPageControleur AFabrique);
void RetirerInstanciateurPageControleur(const QString& ACle);
// The registered instanciator of a page for that entity; nil when none.
RefPtr<IInstanciateurFrameAS> InstanciateurPageControleur(const QString& ACle, TGestionServeurAdministreClientControleurServeurMD* AEntite);

// The file of the controller's connection parameters in the console's data folder; it holds the
// controller account scrambled, so it is kept readable by its owner only.
QString FichierParametresControleur();

// Registers the controller entity and its band as local mode's home entity.
void DeclarerControleur();
