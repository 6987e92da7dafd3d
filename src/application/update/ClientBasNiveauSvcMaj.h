#pragma once
// The low-level client of the machine's update service: it holds the connection over the
// service's local socket, describes the running program to the service, forwards the calls of
// the service's two interfaces, answers the service's callbacks, keeps the update parameters in
// the parameter file, reconnects on idle and arms the fixed-hour notifier.
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/update/NotificateurMajProgrammee.h"
#include "application/update/ProtocoleSvcMaj.h"
#include "communication/AttenteMaxInterlocuteur.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/InvocateurMultiple.h"
#include <QStringList>
#include <functional>
#include <set>

VW_RESOURCESTRING_EXTERNE(SSvcMajNonConnecte);
VW_RESOURCESTRING_EXTERNE(SSvcMajObsolete);
VW_RESOURCESTRING_EXTERNE(SSvcMajDossierNonInscriptible);

struct IClientBasNiveauSvcMaj : virtual IInterface
{
    VW_INTERFACE(IClientBasNiveauSvcMaj, "{04ACE108-3DF2-4D02-9BFC-D3BAC006B3F0}")
    virtual RefPtr<IInformationApplication> GetInformationApplication() = 0;
    virtual TypeParamClientSvcMaj GetParametres() = 0;
    virtual void SetParametres(const TypeParamClientSvcMaj& AParametres) = 0;
    virtual bool EstPretAServir() = 0;
    virtual bool EstLancePourMaj() = 0;
    virtual TypeVersion GetVersionCible() = 0;
    virtual void SetVersionCible(const TypeVersion& AVersion) = 0;
    virtual bool GetMajProgrammeeAutorisee() = 0;
    virtual void SetMajProgrammeeAutorisee(bool AAutorisee) = 0;
    virtual bool ArretPourMajDemande() = 0;
    virtual TypeVersion ChercherDerniereVersion(bool AForcerInterrogation) = 0;
    virtual bool VersionDisponible(const TypeVersion& AVersion) = 0;
    virtual void TelechargerVersion(const TypeVersion& AVersion) = 0;
    virtual int32_t NombreAutresClientsDeMemeExecutable() = 0;
    virtual void InstallerVersion(const TypeVersion& AVersion) = 0;
    virtual bool ServiceTelechargementAccessible() = 0;
    virtual bool DroitDEcrireDans(const QString& ACheminUnc) = 0;
    virtual QString GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) = 0;
    virtual bool InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) = 0;
    virtual QString LaVersionEstInstallee(const TypeVersion& AVersion) = 0;
    virtual QString InstallerVersionMajeure(const TypeVersion& AVersion) = 0;
    virtual bool ArretPossiblePourMaj(QString& ARaisonRefus) = 0;
    virtual void Connecter() = 0;
    virtual void AttendrePretAServir() = 0;
    virtual bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                               TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                               TypeNatureDelaiAvantMaj& ANatureDelai) = 0;
    virtual void AjouterAbonne(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual void RetirerAbonne(IAbonneClientSvcMaj* AAbonne) = 0;
};

// What the client takes from the process; tests give their own.
struct TEnvironnementClientSvcMaj
{
    // The users a server of the socket may run as: root and the service's account.
    std::set<uint32_t> UtilisateursService{0};
    uint32_t IdProcessus = 0;        // getpid
    QString NomExecutable;           // /proc/self/exe
    QString LigneDeCommande;         // /proc/self/cmdline, arguments separated by blanks
    QString CheminDemarrage;         // the current folder
    bool LancePourMaj = false;       // the switch "maj"
    bool EstUniteSysteme = false;    // started by systemd as a unit (INVOCATION_ID set)
    std::function<int64_t()> Tick;   // TickCourantMs
    TNotificateurMajProgrammee::THorloges Horloges = TNotificateurMajProgrammee::HorlogesSysteme();
    // Ends the application (the main loop's end).
    std::function<void()> TerminerApplication;

    static TEnvironnementClientSvcMaj DuProcessus();
};

class TServiceReconnexionServeurSvcMaj;

class TClientBasNiveauSvcMaj : public TAvecInterfaces<TObjetInterfacable, IClientBasNiveauSvcMaj>
{
    VW_CLASS(TClientBasNiveauSvcMaj, TObjetInterfacable)
public:
    using TFournisseurNomService = std::function<QString()>;

    // AVersionParametres not empty: a parameter file of a lower version gets the defaults.
    TClientBasNiveauSvcMaj(IInformationApplication* AInformation, IAttente* AAttente,
                           TPersistanceParametresApplicatif* AParametres, IConfigClientsHttp* AConfigHttp,
                           const TypeParamClientSvcMaj& ADefaut, IGestionAttenteMaxInterlocuteur* AAttenteMax,
                           TFournisseurNomService ANomService, bool AConnecterMaintenant,
                           const TypeVersion& AVersionParametres,
                           TEnvironnementClientSvcMaj AEnvironnement = TEnvironnementClientSvcMaj::DuProcessus());
    ~TClientBasNiveauSvcMaj() override;
    void AfterConstruction() override;

    // IClientBasNiveauSvcMaj
    RefPtr<IInformationApplication> GetInformationApplication() override { return FInformation; }
    TypeParamClientSvcMaj GetParametres() override { return FParametres; }
    void SetParametres(const TypeParamClientSvcMaj& AParametres) override;
    bool EstPretAServir() override { return FPret; }
    bool EstLancePourMaj() override { return FEnvironnement.LancePourMaj; }
    TypeVersion GetVersionCible() override { return FVersionCible; }
    void SetVersionCible(const TypeVersion& AVersion) override;
    bool GetMajProgrammeeAutorisee() override { return FMajProgrammeeAutorisee; }
    void SetMajProgrammeeAutorisee(bool AAutorisee) override;
    bool ArretPourMajDemande() override { return FArretDemande; }
    TypeVersion ChercherDerniereVersion(bool AForcerInterrogation) override;
    bool VersionDisponible(const TypeVersion& AVersion) override;
    void TelechargerVersion(const TypeVersion& AVersion) override;
    int32_t NombreAutresClientsDeMemeExecutable() override;
    void InstallerVersion(const TypeVersion& AVersion) override;
    bool ServiceTelechargementAccessible() override;
    bool DroitDEcrireDans(const QString& ACheminUnc) override;
    QString GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    bool InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) override;
    QString LaVersionEstInstallee(const TypeVersion& AVersion) override;
    QString InstallerVersionMajeure(const TypeVersion& AVersion) override;
    bool ArretPossiblePourMaj(QString& ARaisonRefus) override { return ArretPossible(false, ARaisonRefus); }
    void Connecter() override;
    void AttendrePretAServir() override;
    bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp, TypeVersion& AVersion,
                       int32_t& ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj& ANatureDelai) override;
    void AjouterAbonne(IAbonneClientSvcMaj* AAbonne) override;
    void RetirerAbonne(IAbonneClientSvcMaj* AAbonne) override;

    // What the service is told of this program (options and hour refreshed).
    TypeInfoMajSvcMaj GetInfoMaj();
    const QStringList& IdentifiantsProduit() const { return FIdsProduit; }
    const QString& MeilleurIdentifiantProduit() const { return FMeilleurIdProduit; }
    bool EstVersionCibleDisponible() const { return FVersionCibleDisponible; }
    RefPtr<TInterlocuteurServiceCommunication> GetInterlocuteur() const { return FInterlocuteur; }
    TServiceReconnexionServeurSvcMaj* GetServiceReconnexion() const { return FServiceReconnexion.Get(); }
    TNotificateurMajProgrammee* GetNotificateur() const { return FNotificateur.get(); }
    // Starts the connection without waiting for the service: it is ready once the service says so.
    void ConnecterSansAttendre();
    // Leaves the service before the application's services stop: a connected channel would hold
    // its service's stop.
    void Deconnecter();
    // Why the last opening of the socket failed (a server of another user), in French; empty otherwise.
    QString ExplicationEchecConnexion() const;

    // The service's callbacks.
    void PretAServir();
    void NouvelleVersionDisponible(const TypeVersion& AVersion) { SurNouvelleVersionDisponible(AVersion); }
    void ProgressionTelechargement(int32_t ATelecharge, int32_t ATailleTotale)
    {
        SurProgressionTelechargement(ATelecharge, ATailleTotale);
    }
    bool ArretPossiblePourMajParService(QString& ARaisonRefus);
    void ArretPourMaj(bool& ARelancer);
    void SurChangementConfigHttp();
    void SurConnexion(IInterlocuteur* AInterlocuteur);
    void SurDeconnexion();

protected:
    virtual void SurNouvelleVersionDisponible(const TypeVersion& AVersion);
    virtual void SurProgressionTelechargement(int32_t, int32_t) {}
    // The headless client may always stop; the graphical one asks the administrator.
    virtual bool ArretPossible(bool ADemandeParService, QString& ARaisonRefus);

private:
    void ChargerParametres(const TypeParamClientSvcMaj& ADefaut, const TypeVersion& AVersionParametres);
    void EnregistrerParametres();
    void ActualiserInfoMaj();
    void Reprogrammer();
    // Raises the not-connected EAbort; with AMajeure, the obsolete one without the major proxy.
    IServiceSvcMaj* Service();
    IServiceSvcMajMajeure* ServiceMajeur();

    RefPtr<IInformationApplication> FInformation;
    RefPtr<IAttente> FAttente;
    RefPtr<TPersistanceParametresApplicatif> FStockage;
    RefPtr<IConfigClientsHttp> FConfigHttp;
    TFournisseurNomService FNomService;
    TEnvironnementClientSvcMaj FEnvironnement;
    TypeParamClientSvcMaj FParametres;
    TypeInfoMajSvcMaj FInfoMaj;
    QStringList FIdsProduit;
    QString FMeilleurIdProduit;
    RefPtr<IConnecteurServiceCommunication> FConnecteur;
    RefPtr<TInterlocuteurServiceCommunication> FInterlocuteur;
    RefPtr<IAbonneInterlocuteur> FAbonneInterlocuteur;
    RefPtr<IInterface> FServicesOfferts[2];
    RefPtr<IAbonneChangementConfigClientsHttp> FAbonneConfigHttp;
    RefPtr<IServiceSvcMaj> FService;
    RefPtr<IServiceSvcMajMajeure> FServiceMajeur;
    RefPtr<IInvocateurMultiple<IAbonneClientSvcMaj>> FAbonnes;
    RefPtr<TServiceReconnexionServeurSvcMaj> FServiceReconnexion;
    std::unique_ptr<TNotificateurMajProgrammee> FNotificateur;
    TypeVersion FVersionCible;
    bool FVersionCibleDisponible = false;
    bool FPret = false;
    bool FArretDemande = false;
    bool FMajProgrammeeAutorisee = false;
    bool FConnecterMaintenant;
};

// The headless client: its calls wait at most the libraries' default duration.
class TClientBasNiveauSvcMajNonGraphique : public TClientBasNiveauSvcMaj
{
    VW_CLASS(TClientBasNiveauSvcMajNonGraphique, TClientBasNiveauSvcMaj)
public:
    TClientBasNiveauSvcMajNonGraphique(IInformationApplication* AInformation, IAttente* AAttente,
                                       TPersistanceParametresApplicatif* AParametres, IConfigClientsHttp* AConfigHttp,
                                       const TypeParamClientSvcMaj& ADefaut, TFournisseurNomService ANomService,
                                       bool AConnecterMaintenant, const TypeVersion& AVersionParametres,
                                       TEnvironnementClientSvcMaj AEnvironnement = TEnvironnementClientSvcMaj::DuProcessus());
};

// Restarts the connector every 30 s while the client lives.
class TServiceReconnexionServeurSvcMaj : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceReconnexionServeurSvcMaj, TServiceVelloriaNonReentrant)
public:
    TServiceReconnexionServeurSvcMaj(IConnecteurServiceCommunication* AConnecteur, std::function<int64_t()> ATick);
    bool Executer() override;
    int64_t ProchaineTentative() const { return FProchaineTentative; }

private:
    RefPtr<IConnecteurServiceCommunication> FConnecteur;
    std::function<int64_t()> FTick;
    int64_t FProchaineTentative;
};
