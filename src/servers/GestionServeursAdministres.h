#pragma once
// The console's one list of the servers it administers, made at start-up and registered in the
// extensions dictionary. Its servers come from one source chosen at creation: the direct remote
// target of the command line ("-AdminDistance -AdresseServeur <hôte> -PortServeur <port>"), the
// administrator's list of remote servers when the console runs in remote mode (followed while it
// runs), or the list of local servers that this machine's servers keep
// ("ListeServeursAdministrables.xml"), re-read each time one of them announces its start. Every
// change of the set is told to the registry's subscribers.
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/ApplicationGraphique.h"
#include "network/AdressesIp.h"
#include "servers/GestionServeurAdministreSignale.h"
#include <QList>
#include <QMap>
#include <memory>

struct TypeInfosAdministrationADistance
{
    bool Active_MonoServeur = false;
    QString AdresseServeur;
    uint16_t PortServeur = 0;
};

// Read from the command line: active only with the three switches. A port that is not a number of
// 1 to 65535, or one of APortsInterdits, raises EConvertError with the port entry's message.
TypeInfosAdministrationADistance LireAdministrationADistance(const std::vector<uint16_t>& APortsInterdits = PortsInterditsConsole);

// What the registry tells its subscribers. The third is raised by the main window through the
// same invoker when the displayed entity changes.
#define VW_SERVICE_IAbonneGestionServeursAdministres(METHODE)                                            \
    METHODE(void, SurAjoutServeur, (TGestionServeurAdministreSignale*, AGestion, NePasLibererLaValeur))   \
    METHODE(void, SurSuppressionServeur, (TGestionServeurAdministreSignale*, AGestion, NePasLibererLaValeur)) \
    METHODE(void, SurChangementServeurActif, (TEntiteAdministrable*, AAncienneGestion, NePasLibererLaValeur), \
            (TEntiteAdministrable*, ANouvelleGestion, NePasLibererLaValeur), (bool, ADeverrouiller))
VW_SERVICE_INVOCABLE(IAbonneGestionServeursAdministres, "{A710701C-9D81-4393-A478-19CCEC66A215}",
                     VW_SERVICE_IAbonneGestionServeursAdministres)

struct IGestionServeursAdministres : virtual IInterface
{
    VW_INTERFACE(IGestionServeursAdministres, "{7E3A1C58-2B9D-4F06-A8E4-6D0F5B92C1A3}")
    // Subscribers add and remove themselves through it.
    virtual RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() = 0;
    virtual QList<TGestionServeurAdministreSignale*> GetServeurs() = 0;
    virtual bool ContientServeur(const QString& AIdentifiant) = 0;
    virtual TGestionServeurAdministreSignale* GetServeur(const QString& AIdentifiant) = 0;
    // Keeps the home entity (owned from then on) and brings in the first servers.
    virtual void InitialiserServeurs(TEntiteAdministrable* AEntiteAccueil) = 0;
    // Frees the home entity and every server model; no subscriber is told.
    virtual void LibererServeurs() = 0;
    // Asks first when AConfirmer.
    virtual void SupprimerServeur(TGestionServeurAdministre* AServeur, bool AConfirmer) = 0;
    // Installs and starts a new local server and waits for it to announce itself.
    virtual void AjouterNouveauServeur(const QString& AGUID) = 0;
    virtual QString GetTitreMenuAjoutServeur() = 0;
    // Empty when no compatible executable is installed.
    virtual QString GetCheminExecutableServeur() = 0;
    // ESA_EteintSansService for an unknown identifier.
    virtual TypeEtatServeurAdministre GetEtatServeur(const QString& AIdentifiant) = 0;
    virtual TEntiteAdministrable* GetEntiteAccueil() = 0;
};

// The registry registered in the extensions dictionary; raises "Extension non recensée %s"
// before it is registered, never answers nil.
RefPtr<IGestionServeursAdministres> GetServiceGestionServeursAdministres();

// Makes the model of one server from its end point and its GUID (empty for a remote server).
using TInstanciateurGestionServeurAdministre =
    std::function<TGestionServeurAdministreSignale*(IInstanciateurPointDAttache* AInstanciateur, const QString& AGUID)>;

// The elevated system-configuration request for one service action; the program's goes through
// the Windows-configuration launcher, tests give their own.
using TDemandeServiceSysteme = std::function<void(const TypeParamConfigAdminWindows& AParam)>;

// The texts of the console's customisation.
struct TypeTextesGestionServeurs
{
    QString TitreMenuAjoutServeur;
    QString MessageConfirmationAjoutServeur;
    QString MessageConfirmationSuppressionServeurSansSWin;
    QString MessageConfirmationSuppressionServeurAvecSWin;
};

class TGestionSignalementServeursAdministrables;
class TAbonneListeServeursAdministresADistance;

class TGestionServeursAdministres : public TAvecInterfaces<TObjetInterfacable, IGestionServeursAdministres>
{
    VW_CLASS(TGestionServeursAdministres, TObjetInterfacable)
public:
    static constexpr uint32_t DelaiAnnonceNouveauServeurMs = 15000;
    static constexpr uint32_t PasAttenteNouveauServeurMs = 200;

    // Local mode (no direct target, and the list of remote servers, when given, not in remote
    // mode) makes the persisted list and the announcement sockets, which open from the deferred
    // queue. ADossierSpecial nil: the persisted list is not made either. The mode is read once.
    TGestionServeursAdministres(TInstanciateurGestionServeurAdministre AInstanciateur, const QString& ANomBaseTube,
                                const TypeTextesGestionServeurs& ATextes,
                                const TypeInfosAdministrationADistance& ACibleDirecte,
                                IListeServeursAdministresADistance* AListeServeursADistance,
                                IGestionTraitementDiffere* AGestionTraitementDiffere,
                                IInformationApplication* AInformationApplication, IAttente* AAttente,
                                IDossierSpecial* ADossierSpecial, IStockageFichiers* AStockage = nullptr);
    ~TGestionServeursAdministres() override;

    RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override { return FAbonnes; }
    QList<TGestionServeurAdministreSignale*> GetServeurs() override { return FServeurs.values(); }
    bool ContientServeur(const QString& AIdentifiant) override { return FServeurs.contains(AIdentifiant); }
    TGestionServeurAdministreSignale* GetServeur(const QString& AIdentifiant) override { return FServeurs.value(AIdentifiant); }
    void InitialiserServeurs(TEntiteAdministrable* AEntiteAccueil) override;
    void LibererServeurs() override;
    void SupprimerServeur(TGestionServeurAdministre* AServeur, bool AConfirmer) override;
    void AjouterNouveauServeur(const QString& AGUID) override;
    QString GetTitreMenuAjoutServeur() override { return FTextes.TitreMenuAjoutServeur; }
    QString GetCheminExecutableServeur() override;
    TypeEtatServeurAdministre GetEtatServeur(const QString& AIdentifiant) override;
    TEntiteAdministrable* GetEntiteAccueil() override { return FEntiteAccueil; }

    // Re-reads the persisted list: new servers of the console's version come in, known ones
    // are refreshed and reconnect, those whose version changed go. ASansNotification: the
    // registry's and the models' subscribers are not told.
    void ChargerServeursSignales(bool ASansNotification);
    // A remote server by host and port. With AAfficherErreurs a host that does not resolve is
    // shown and nothing is registered (false); otherwise it is registered unresolved, and each
    // connection attempt resolves it again.
    bool AjouterServeurADistance(const QString& AHote, uint16_t APort, const QString& AIdentifiant, const QString& ANom,
                                 const QString& ADescription, bool AAfficherErreurs);

    // The list of remote servers' events, in remote mode only (the direct target's one server
    // never changes, and the local mode has its own list). Without AImmediat the addition is
    // queued on the main-loop list: the list tells in the middle of its own change. An
    // identifier the list does not have raises the list's error.
    void TraiterAjoutServeurADistance(const QString& AIdentifiant, bool AImmediat);
    void TraiterModificationServeurADistance(const QString& AIdentifiant);
    void TraiterSuppressionServeurADistance(const QString& AIdentifiant);
    // The servers come from the list of remote servers.
    bool EstModeListeDistante() const { return FModeListeDistante; }

    // The direct target did not resolve at InitialiserServeurs: its message was shown and the
    // console asked to end.
    bool CibleDirecteIrresolue() const { return FCibleIrresolue; }

    // Nil outside local mode.
    TPersistanceInfosServeursAdministres* GetPersistance() const { return FPersistance.get(); }
    TGestionSignalementServeursAdministrables* GetSignalement() const { return FSignalement.get(); }
    bool EstModeLocal() const { return bool(FPersistance); }
    IGestionTraitementDiffere* GetGestionTraitementDiffere() const { return FGestionTraitementDiffere.Get(); }
    IAttente* GetAttente() const { return FAttente.Get(); }

    // The elevated request (tests); the program's goes to LancerConfigAdminWindows.
    void DefinirDemandeServiceSysteme(TDemandeServiceSysteme ADemande) { FDemandeServiceSysteme = std::move(ADemande); }
    // Only executables under this folder may be installed as a service: the folder above the
    // console's own by default.
    static void DefinirPrefixeInstallation(const QString& APrefixe);
    static QString PrefixeInstallation();
    // The console's own executable, against which candidates are compared (tests set another).
    static void DefinirCheminConsole(const QString& AChemin);

private:
    void Enregistrer(const QString& AIdentifiant, TGestionServeurAdministreSignale* AServeur);
    void Retirer(TGestionServeurAdministreSignale* AServeur, bool ANotifier);
    void SupprimerServeurLocal(TGestionServeurAdministreSignale* AServeur, bool AConfirmer);
    void SupprimerServeurADistance(TGestionServeurAdministreSignale* AServeur, bool AConfirmer);
    void DemanderServiceSysteme(const TypeParamConfigAdminWindows& AParam);
    RefPtr<IInformationApplication> InformationServeur(const TypeInfosServeurAdministre& AInfos);

    TInstanciateurGestionServeurAdministre FInstanciateur;
    QString FNomBaseTube;
    TypeTextesGestionServeurs FTextes;
    TypeInfosAdministrationADistance FCibleDirecte;
    RefPtr<IListeServeursAdministresADistance> FListeServeursADistance;
    bool FModeListeDistante = false;
    RefPtr<TAbonneListeServeursAdministresADistance> FAbonneListe;
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IAttente> FAttente;
    RefPtr<IDossierSpecial> FDossierSpecial;
    RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> FAbonnes;
    QMap<QString, TGestionServeurAdministreSignale*> FServeurs;   // owned
    TEntiteAdministrable* FEntiteAccueil = nullptr;               // owned
    std::unique_ptr<TPersistanceInfosServeursAdministres> FPersistance;
    std::unique_ptr<TGestionSignalementServeursAdministrables, FreeObjectDeleter> FSignalement;
    TDemandeServiceSysteme FDemandeServiceSysteme;
    bool FCibleIrresolue = false;
};

// Brings in, from the main-loop list, a server the list of remote servers has just added.
class TTraitementDiffereAjoutServeurADistance : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereAjoutServeurADistance, TTraitementDiffere)
public:
    TTraitementDiffereAjoutServeurADistance(TGestionServeursAdministres* ARegistre, const QString& AIdentifiant)
        : FRegistre(ARegistre), FIdentifiantServeur(AIdentifiant) {}
    bool Executer() override;

private:
    RefPtr<TGestionServeursAdministres> FRegistre;
    QString FIdentifiantServeur;
};

