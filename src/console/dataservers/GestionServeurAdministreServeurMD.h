#pragma once
// A data server in the console: one planning, its planning state (0 to 7) derived from the
// channel, the server's own record and its connection to the controller; the actions that put
// the planning into service, stop it and remove the server; the ten pages shown when it is
// selected; its diode and captions in the bar and the band. Made by the registry of administered
// servers through the factory below.
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/GestionRapportErreur.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "console/shell/InfosMenus.h"
#include "core/system/GUISystemeFichiers.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "sessions/types/TypesDomaine.h"
#include <functional>
#include <memory>

class QMenu;
class TAction;
class TGestionMenuDernieresBasesOuvertes;

// The sessions of its user base: the administrative identities and fillers, then the anonymous
// administrator's.
class TGestionServeurAdministreSignaleMD : public TGestionServeurAdministreSignale
{
    VW_CLASS(TGestionServeurAdministreSignaleMD, TGestionServeurAdministreSignale)
public:
    using inherited::inherited;
    void DeclarerInstanciateursSession() override;
};

// What the base files of a data server are, for the base-file screens.
struct IFournisseurInfosFichier : virtual IInterface
{
    VW_INTERFACE(IFournisseurInfosFichier, "{4B7E2C19-A35D-4F60-8E91-D2C6B0F47A13}")
    virtual QString GetExtensionBase() = 0;
    // ASansFiltre: none at all.
    virtual TypeDefinitionsFiltre GetFiltresOuverture(bool ASansFiltre) = 0;
    virtual TypeFichiersAnnexesArchives GetFichiersAnnexesProposes() = 0;
    virtual TypeFichiersAnnexesArchives GetFichiersAnnexesImposes() = 0;
};

class TFournisseurInfosFichierServeurMD : public TAvecInterfaces<TObjetInterfacable, IFournisseurInfosFichier>
{
    VW_CLASS(TFournisseurInfosFichierServeurMD, TObjetInterfacable)
public:
    TFournisseurInfosFichierServeurMD() : inherited(true) {}
    QString GetExtensionBase() override { return QStringLiteral(".mrl"); }
    TypeDefinitionsFiltre GetFiltresOuverture(bool ASansFiltre) override;
    TypeFichiersAnnexesArchives GetFichiersAnnexesProposes() override;
    TypeFichiersAnnexesArchives GetFichiersAnnexesImposes() override;
};

// The planning states.
namespace EtatsPlanning {
inline constexpr uint8_t SansSession = 0;
inline constexpr uint8_t PlanningInconnu = 1;
inline constexpr uint8_t NonConnecteControleur = 2;
inline constexpr uint8_t RechercheControleur = 3;
inline constexpr uint8_t SansBase = 4;
inline constexpr uint8_t Pret = 5;
inline constexpr uint8_t EnService = 6;
inline constexpr uint8_t EnServiceSansControleur = 7;
} // namespace EtatsPlanning

class TGestionServeurAdministreServeurMD : public TGestionServeurAdministreSignaleMD
{
    VW_CLASS(TGestionServeurAdministreServeurMD, TGestionServeurAdministreSignaleMD)
public:
    // AGUID: the planning's identifier text (empty for a remote server until the server tells it).
    TGestionServeurAdministreServeurMD(IInstanciateurPointDAttache* AInstanciateur, const QString& AGUID,
                                       IVerrouillageAdministrationAuthentification* AVerrouillage,
                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                       IInformationApplication* AInformationConsole, ISessionsClientsHttp* ASessionsHttp,
                                       IAttente* AAttente);
    bool BeforeDestruction() override;

    TCollectionAffichage* CreerCollectionAffichage() override;
    QString GetTitre() override;
    QString GetMessageInaccessible() override;
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override;
    TypeEtatServeurAdministre GetEtatServeurConnecte() override;
    void GetImageEtLibelleEtat(QString& AImage, QString& ALibelle) override;
    QString GetLibelleActionServiceWindows(uint8_t AMode) override;

    // The state, computed now; a change is told to the entity's subscribers once.
    uint8_t GetEtatPlanning();
    void ActualiserActionMiseEnService(QObject* ASender);
    void ExecuterActionMiseEnService(QObject* ASender);
    void ExecuterActionSupprimerServeur(QObject* ASender);
    // The connect action follows the controller connection: "Se connecter", "Interrompre",
    // "Se déconnecter".
    void ActualiserActionConnexion(QObject* ASender);
    void ExecuterActionConnexion(QObject* ASender);
    // The pages' update handlers.
    void ActualiserOngletPublication(TObject* AContexte, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup);
    void ActualiserOngletUtilisateursConnectes(TObject* AContexte, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup);
    void ActualiserOngletSauvegardes(TObject* AContexte, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup);

    // The base's screens, as the band opens them: the search (a local server only: it walks this
    // machine's disks), the sample bases, about the base, the hosting files; and the menus of
    // the recent bases, whose files are looked for where the server would open them.
    void RechercherUneBase();
    void OuvrirBaseExemple(const QString& ADossier = QString());
    void AfficherAProposDeLaBase();
    void GenererFichiersHebergementBase();
    std::unique_ptr<TGestionMenuDernieresBasesOuvertes> CreerMenuDernieresBases(const QList<QMenu*>& AMenusReouvrir,
                                                                                const QList<QMenu*>& AMenusContextuels);
    bool VerifierFichierBase(const QString& AChemin, TDateTime& ADate);

    RefPtr<ISessionsClientsHttp> SessionsHttp;
    TAction* ActionMiseEnService = nullptr;      // owned
    TAction* ActionSupprimerServeur = nullptr;   // owned
    TAction* ActionConnexion = nullptr;          // owned
    RefPtr<TFournisseurInfosFichierServeurMD> FournisseurInfosFichier;
    uint8_t EtatPlanning = EtatsPlanning::SansSession;
};

// A page of a data server: its frame comes from the instanciator registered under its key when
// the page is shown, so a screen registered later is built at the next activation; without one
// the page is an empty frame.
using TFabriqueInstanciateurPageServeurMD = std::function<RefPtr<IInstanciateurFrameAS>(TGestionServeurAdministreServeurMD* AEntite)>;
void EnregistrerInstanciateurPageServeurMD(const QString& ACle, TFabriqueInstanciateurPageServeurMD AFabrique);
void RetirerInstanciateurPageServeurMD(const QString& ACle);

class TInstanciateurFramePageServeurMD : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFramePageServeurMD, TInstanciateurFrameAS)
public:
    TInstanciateurFramePageServeurMD(TGestionServeurAdministreServeurMD* AEntite, const QString& ACle)
        : inherited(AEntite), FCle(ACle) {}
    QWidget* CreerFrame(QWidget* AOwner) override;

private:
    QString FCle;
};

// The ten pages, in their order: key, caption, picture.
struct TypePageServeurMD
{
    const char* Cle;
    const char* Libelle;
    const char* Image;
};
const QList<TypePageServeurMD>& PagesServeurMD();

// Makes the data servers' entities.
class TInstanciateurGestionServeurAdministreServeurMD : public TObjetInterfacable
{
    VW_CLASS(TInstanciateurGestionServeurAdministreServeurMD, TObjetInterfacable)
public:
    explicit TInstanciateurGestionServeurAdministreServeurMD(const TypeContexteInstanciationServeursDonnees& AContexte);
    TGestionServeurAdministreSignale* Creer(IInstanciateurPointDAttache* AInstanciateur, const QString& AGUID);

private:
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    RefPtr<IInformationApplication> FInformationApplication;
};

// Registers the data servers' factory and band with the console's application object.
void DeclarerServeursDonnees();
