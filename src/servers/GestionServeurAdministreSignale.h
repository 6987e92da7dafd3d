#pragma once
// The administered server that the console reaches through its communication stack: a local
// socket for a server of this machine, TCP for a remote one. It reconnects every 4 s while idle,
// checks that a remote server suits this console, and tells its state from the connection and
// from the server's system service.
#include "communication/IntermediaireServiceCommunication.h"
#include "network/PointDAttacheCanalUnique.h"
#include "network/UtilitairesWinsock.h"
#include "servers/EntiteAdministrable.h"
#include "servers/GestionServeurAdministreSignaleActions.h"
#include <QTimer>

// Makes the end point of one server and tells whether the server is on this machine.
struct IInstanciateurPointDAttache : virtual IInterface
{
    VW_INTERFACE(IInstanciateurPointDAttache, "{D2A86C15-7E49-4B03-9F6A-51C0E3B8A427}")
    virtual RefPtr<IPointDAttacheCanauxCommunication> CreerPointDAttache() = 0;
    virtual bool EstLocal() = 0;
};

// The login name of the account the product's local servers run as.
inline constexpr char NomCompteServiceProduit[] = "velloriaworks";
// The user a local server must run as: the product's service account, or this process's own user
// on a machine without that account (a server started by hand).
uint32_t UtilisateurServeursLocaux();

class TInstanciateurPointDAttacheTubeNomme : public TAvecInterfaces<TObjetInterfacable, IInstanciateurPointDAttache>
{
    VW_CLASS(TInstanciateurPointDAttacheTubeNomme, TObjetInterfacable)
public:
    // AUtilisateurServeur: the only user whose process may serve the name.
    TInstanciateurPointDAttacheTubeNomme(const QString& ANomTube, uint32_t AUtilisateurServeur);
    RefPtr<IPointDAttacheCanauxCommunication> CreerPointDAttache() override;
    bool EstLocal() override { return true; }

private:
    QString FNomTube;
    uint32_t FUtilisateurServeur;
};

class TInstanciateurPointDAttacheSocket : public TAvecInterfaces<TObjetInterfacable, IInstanciateurPointDAttache>
{
    VW_CLASS(TInstanciateurPointDAttacheSocket, TObjetInterfacable)
public:
    explicit TInstanciateurPointDAttacheSocket(const TypeAdresseWinsock& AAdresse) : inherited(true), FAdresse(AAdresse) {}
    // A host that did not resolve: its end point resolves it again at each connection attempt.
    TInstanciateurPointDAttacheSocket(const QString& AHote, uint16_t APort) : inherited(true), FHote(AHote), FPort(APort) {}
    RefPtr<IPointDAttacheCanauxCommunication> CreerPointDAttache() override;
    bool EstLocal() override { return false; }

private:
    TypeAdresseWinsock FAdresse;
    QString FHote;
    uint16_t FPort = 0;
};

class TGestionServeurAdministreSignale;

// The wait of a server's connection: the application's while its main loop runs; after it, one
// that runs the idle step itself, which alone tells a communication thread's end (the
// application's wait no longer runs it, and a channel closed then would be waited for forever).
class TAttenteConnexionServeur : public TAttenteBloquante
{
    VW_CLASS(TAttenteConnexionServeur, TAttenteBloquante)
public:
    explicit TAttenteConnexionServeur(IAttente* AAttente) : FAttente(AAttente) {}
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override;
    // The communication thread's call when something arrived: the application's wait too, so
    // that a main loop at rest (not inside this wait) runs the communication services.
    void Reveiller(TThread* AThread) override;
    bool EnAttente() override { return (FAttente && FAttente->EnAttente()) || inherited::EnAttente(); }
    void* DesactiverFenetres() override { return FAttente ? FAttente->DesactiverFenetres() : nullptr; }
    void ReactiverFenetres(void* AJeton) override
    {
        if (FAttente) FAttente->ReactiverFenetres(AJeton);
    }

protected:
    void DoitAttendre(bool& AAttendre, bool& AReverifier) override;

private:
    RefPtr<IAttente> FAttente;
};

// Calls Reconnecter from the idle step every 4 s; a timer wakes the loop for each attempt, so
// that nothing runs in between.
class TServiceReconnexionServeurAdministre : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceReconnexionServeurAdministre, TServiceVelloriaNonReentrant)
public:
    static constexpr uint32_t DelaiReconnexionMs = 4000;
    explicit TServiceReconnexionServeurAdministre(TGestionServeurAdministreSignale* AEntite);
    ~TServiceReconnexionServeurAdministre() override;
    bool Executer() override;
    void SetActif(bool AValeur) override;
    void Oublier() { FEntite = nullptr; }
    uint64_t ProchaineTentative() const { return FProchaineTentative; }

private:
    void ArmerReveil();
    TGestionServeurAdministreSignale* FEntite;
    uint64_t FProchaineTentative;
    std::unique_ptr<QTimer> FReveil;
};

class TAbonneInterlocuteurClient;
class TAction;

class TGestionServeurAdministreSignale : public TGestionServeurAdministre
{
    VW_CLASS(TGestionServeurAdministreSignale, TGestionServeurAdministre)
public:
    static constexpr int32_t AttributsConsole = 0x400;
    static constexpr int32_t AttributServeur = 0x100;

    TGestionServeurAdministreSignale(IInstanciateurPointDAttache* AInstanciateur, uint8_t AGenreContexte,
                                     const QString& ANomServeur,
                                     IVerrouillageAdministrationAuthentification* AVerrouillage,
                                     IGestionTraitementDiffere* AGestionTraitementDiffere,
                                     IInformationApplication* AInformationConsole, IClientSvcMajSecondaire* AClientMiseAJour,
                                     bool AControleSuperAdministrateur, const QString& ANomIcone,
                                     const QString& ANomIcone64, TypeGenreApplicationVelloria AGenreApplication,
                                     IAttente* AAttente);
    ~TGestionServeurAdministreSignale() override;
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    void SetVerrouille(bool AVerrouille) override;
    // The administrative pair, then the anonymous pair.
    void DeclarerInstanciateursSession() override;
    bool EstConnecte() override;
    uint8_t GetGenreEntite() override { return EstLocal ? 3 : 2; }
    QString GetLibelleComplet() override;
    QString GetTitre() override;
    TypeEtatServeurAdministre GetEtat() override;
    bool ServiceEstRecense(const TGUID& AGuid) override;
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override;
    using inherited::TryGetService;   // the typed form
    RefPtr<IInterlocuteur> GetInvocateur(int32_t AMasque);

    void Reconnecter();
    // The server announced itself again: its subscribers hear SurSignalement.
    void NotifierSignalement() { Notifier(TypeEvenementServeurAdministre::ESAd_SurSignalement); }
    // Once unlocked, asks the administrator for the server's name and description (the registered
    // labels dialog), sends them to the server and refreshes; a refusal is shown in a box without
    // caption. The server tells the new labels back to every console.
    virtual void SaisirLibelles();
    // Version, platform and country of the server's application, from what it wrote in the
    // persisted list.
    void DefinirInformationApplication(const TypeVersion& AVersion, TypePlateforme APlateforme,
                                       TypePaysDistribution APays);
    bool ServiceWindowsDemarre();
    bool ServiceWindowsInstalle();
    void SetInformationApplication(IInformationApplication* AInformation);
    // True lets the connection through.
    bool VerifierCompatibilite(IInformationApplication* APair);
    QString MessageIncompatibilite(IInformationApplication* APair);
    // The console-update offer of the version a remote server announced, compulsory when the server
    // is newer; made when the client knows no better version.
    void ProposerMiseAJour(const TypeVersion& ACible, bool ACompatible);

    // --- login and unlock (GestionServeurAdministreSignaleLogin.cpp)
    // True when the entity is (now) unlocked: a silent login by token, else the identification
    // dialog with at most 3 refused passwords. A server without an authentication service
    // takes no login, so it is never unlocked: an administrator's rights are always checked.
    bool Deverrouiller() override;
    // True when a manual login is still needed, or none is possible (no authentication service);
    // False, with the new token, only after a login the server accepted; ANecessiteCreation then
    // tells whether the server's answer says its base has no super-administrator yet.
    bool AuthentifierParJeton(bool ACasHeberge, TypeJetonLogin& AJeton, uint32_t& AIdentUtilisateur,
                              bool* ANecessiteCreation = nullptr);
    // The server's IServiceASAuthentification, nil when it publishes none.
    RefPtr<IServiceASAuthentification> ServiceAuthentification();
    // The challenge exchange; raises on refusal, memorises the token on success.
    void Authentifier(const QString& ALogin, const QString& AMotDePasse, TypeJetonLogin& AJeton, uint32_t& AIdentUtilisateur);
    // Raises "Ce serveur n'est pas authentique, ..." when the answer does not decipher into a
    // possible layout or its secret is shorter than TailleMinSecretCanal; else enciphers the
    // channel with the answer's secret.
    static constexpr qsizetype TailleMinSecretCanal = 16;
    void VerifierAuthenticiteServeur(IChiffreur* ADechiffreur, const QByteArray& AReponse, uint32_t& AIdentUtilisateur,
                                     bool& ANecessiteCreationSuperAdministrateur);
    bool SaisirPremierSuperAdministrateur(QString& ALogin);
    bool ReauthentifierAvecIdentifiantsMemorises(uint32_t& AIdentUtilisateur, bool APrevenirAbonnes);
    // Set by the installation that hosts the server; without it the hosting question never comes.
    bool InstallationHebergee = false;

protected:
    // The channel toward the server under the secret of a login.
    virtual void ActiverChiffrementCanal(const QByteArray& ASecret);

public:
    // The connection's events, from the interlocutor's subscriber.
    void SurConnexion(IInterlocuteur* AInterlocuteur);
    void SurDeconnexion(IInterlocuteur* AInterlocuteur);

    QString NomServeur;
    QString NomServiceWindows;
    QString AdresseAffichee;
    // The server's GUID (a local server's, from the persisted list) and its executable.
    QString GUID;
    QString CheminExecutable;
    uint8_t ModeDeverrouillageSpecialHebergement = 0;
    RefPtr<TServiceReconnexionServeurAdministre> ServiceReconnexion;
    RefPtr<TConnecteurServiceCommunication> Connecteur;
    RefPtr<TInterlocuteurServiceCommunication> Interlocuteur;
    RefPtr<IInterlocuteur> InterlocuteurServeur;
    RefPtr<IClientSvcMajSecondaire> ClientMiseAJour;

    // Actions and notifications of the server (GestionServeurAdministreSignaleActions.cpp).
    // Stops the server's application: reports a failure and gives the refresh back in any case.
    void ArreterApplication();
    void InstallerServiceWindows(bool ADemarrer, bool AOption1, bool AOption2);
    // Local choosers when forced or for a server of this machine, else over the server's disk.
    RefPtr<IGUIChoixFichier> GetChoixFichier(bool AForcerLocal, bool AOption);
    RefPtr<IGUIChoixRepertoire> GetChoixRepertoire(bool AForcerLocal, bool AOption);
    // 0 install, 1 start, 2 stop.
    virtual QString GetLibelleActionServiceWindows(uint8_t AMode);
    virtual RefPtr<IParametresServicesNT> GetParametresServiceWindows() { return {}; }
    void ActualiserActionArretApplication(QObject* ASender);
    void ExecuterActionArretApplication(QObject* ASender);
    void ActualiserActionServiceWindows(QObject* ASender);
    void ExecuterActionServiceWindows(QObject* ASender);
    // Whether the update service's stop request comes over this machine's socket whose peer is
    // the product's service account: only then does the console end without asking.
    bool CanalLocalVerifie() const;
    void SurArretPourMaj();
    TAction* ActionArretApplication = nullptr;   // owned
    TAction* ActionServiceWindows = nullptr;     // owned
    RefPtr<TAbonneClientSvcMajServeurAdministre> AbonneSvcMaj;
    RefPtr<TAbonneNotificationsProgression> AbonneProgressions;
    RefPtr<TAbonneAdministrationApplicatifServeur> AbonneAdministrationApplicatif;
    RefPtr<TPatienceInterlocuteurAS> PatienceInterlocuteur;

private:
    void CreerActionsEtAbonnes();
    void LibererActionsEtAbonnes();
    void LibellerActionArretApplication();
    void RefuserConnexion(IInterlocuteur* AInterlocuteur);
    RefPtr<TAbonneInterlocuteurClient> FAbonneInterlocuteur;
    RefPtr<IInstanciateurPointDAttache> FInstanciateur;
};

// Offers this console's update to a version a server runs. A server often answers before the
// console has joined the update service: the offer waits for that, at most DelaiAttenteClientMs.
class TTraitementDiffereMiseAJour : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereMiseAJour, TTraitementDiffere)
public:
    static constexpr uint64_t DelaiAttenteClientMs = 30000;
    TTraitementDiffereMiseAJour(const TypeVersion& AVersion, IClientSvcMajSecondaire* AClient, bool ACompatible);
    bool Executer() override;
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;

private:
    TypeVersion FVersion;
    RefPtr<IClientSvcMajSecondaire> FClient;
    bool FCompatible;
    uint64_t FEcheance;
};
