#pragma once
// The console's application objects: TApplicationAdminServeur prepares every service the console's
// screens look up in the extensions dictionary, creates the main window, runs the message loop and
// takes everything down again; the leaf TApplicationAdminServeurMD gives what belongs to this
// product (pictures, texts, colours, the factory of its data-server entities, UDP discovery).
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/ApplicationGraphique.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "console/shell/InfosMenus.h"
#include "core/EnumSet.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "servers/GestionServeursAdministres.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TFormePrincipaleAdminServeur;
class TEcouteMessageInterProcessus;
struct IGestionInstancesApplication;
struct IListeServeursAdministresADistance;
class TEntiteAdministrable;
struct IAttente;
struct ISessionsClientsHttp;

// What the product changes in the console's look.
struct TypePersonnalisationAffichage
{
    QString NomImageProduit;
    QString NomImageVerrouillage;
    QString LogoEnteteFicheAssistance;
    bool StrechImageVerrouillage = false;
    QString NomImageBoutonDemarrer;
    QString IdentifiantMFicheDemarrer;
    TJeuxCouleurs JeuxCouleursAffichage;
    TColor CouleurFond = 0;
    QString TitreMenuAjoutServeur;
    QString MessageConfirmationAjoutServeur;
    QString MessageConfirmationSuppressionServeurSansSWin;
    QString MessageConfirmationSuppressionServeurAvecSWin;
    EnumSet<TypeAffichageConfigAdminWindows> OptionsAdminConfigSuppl;
    int32_t MinHeight = 0;
    int32_t MinWidth = 0;
    bool OcculterModificationLibelles = false;
};

// How administered servers are made.
struct TypePersonnalisationInstanciationServeursAdministres
{
    TInstanciateurGestionServeurAdministre Instanciateur;
    RefPtr<IInstanciateurFrameAdminServeur> InstanciateurFrameBandeau;
};

// What the data servers' entities and band are made with, from the application object.
struct TypeContexteInstanciationServeursDonnees
{
    ISessionsClientsHttp* SessionsHttp = nullptr;
    IAttente* Attente = nullptr;
    IGestionTraitementDiffere* GestionTraitementDiffere = nullptr;
    IInformationApplication* InformationApplication = nullptr;
};
// Fills the factory of the data servers' entities and their band.
using TFabriqueServeursDonnees = std::function<void(const TypeContexteInstanciationServeursDonnees& AContexte,
                                                    TypePersonnalisationInstanciationServeursAdministres& AInstanciation)>;
// The data servers' screens lie above the shell: the program registers their factory before the
// application object starts (main.cpp). Without one, the console administers no data server.
void DefinirFabriqueServeursDonnees(TFabriqueServeursDonnees AFabrique);

// The home entity, the one that brings the other servers in; none until its screens exist.
struct TypePersonnalisationInstanciateurServeurs
{
    RefPtr<TEntiteAdministrable> EntiteInstanciateurServeurs;
    RefPtr<IInstanciateurFrameAdminServeur> InstanciateurFrameBandeau;
};
// Makes local mode's home entity (the controller) and its band; its library lies above the shell,
// so the program registers it before the application object starts (main.cpp).
using TFabriqueEntiteControleur =
    std::function<TypePersonnalisationInstanciateurServeurs(const TypeContexteInstanciationServeursDonnees& AContexte)>;
void DefinirFabriqueEntiteControleur(TFabriqueEntiteControleur AFabrique);

class TApplicationAdminServeur : public TApplicationCommuneGraphique
{
    VW_CLASS(TApplicationAdminServeur, TApplicationCommuneGraphique)
public:
    // The extensions dictionary is not asked for a strict order of removals.
    TApplicationAdminServeur(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                             std::vector<uint16_t> APortInterdits);
    ~TApplicationAdminServeur() override;

    bool ADistance() const { return FADistance; }
    const TypeInfosAdministrationADistance& CibleDirecte() const { return FCibleDirecte; }
    const TypePersonnalisationAffichage& PersonnalisationAffichage() const { return FPersonnalisationAffichage; }
    const std::vector<uint16_t>& PortInterdits() const { return FPortInterdits; }
    TFormePrincipaleAdminServeur* FormePrincipale() const { return FFormePrincipale.get(); }
    ISessionsClientsHttp* SessionsClientsHttp() const { return FSessionsClientsHttp.Get(); }
    TStockageParametresInternet* StockageParametresInternet() const { return FStockageParametresInternet.Get(); }

    // Raise the dictionary's error when the service is not registered.
    static RefPtr<IGestionServeursAdministres> GetGestionServeursAdministres();
    static RefPtr<IMonsieurFiche> GetMonsieurFiche();
    static RefPtr<IGestionInstancesApplication> GetGestionInstancesApplication();

    // Another console of this user, name, version and mode ran: this one made no window.
    bool CopieRefusee() const { return FCopieRefusee; }
    // The session a refused copy sent when it asked this one to come forward (0: none yet).
    uint32_t SessionCopieRefusee() const { return FSessionCopieRefusee; }

    // The display messages of the boxes shown before the main window exists, and the services
    // every one of the console's windows uses; what main.cpp gave the graphical application object.
    static TPiecesGraphiques PiecesConsole();

protected:
    void Initialiser() override;
    void Finaliser() override;
    void AvantBouclePrincipale() override;
    void ApresBouclePrincipale() override;
    // Shown in the common message box, and on standard error.
    void SurErreurInitialisation(const QString& AClasse, const QString& AMessage) override;
    void SurErreurExecution(const QString& AClasse, const QString& AMessage) override;

    virtual void PersonnaliserAffichage(ISessionsClientsHttp* ASessions, IAttente* AAttente, bool AADistance,
                                        TypePersonnalisationAffichage& APersonnalisation,
                                        TypePersonnalisationInstanciationServeursAdministres& AInstanciation) = 0;
    // Empty here: no home entity.
    virtual TypePersonnalisationInstanciateurServeurs CreerEntiteInstanciateurServeurs(ISessionsClientsHttp* ASessions,
                                                                                       IAttente* AAttente, bool AADistance);

    RefPtr<IPersistanceParametresApplicatif> ParametresApplication() const { return FParametresApplication; }
    // Once the main window is shown.
    void DemarrerParametresEMail();
    // Once the main window is shown: an error a control ends itself (a button's click) is told in
    // the simple box until Finaliser; before, as in the modes without a window, on the standard
    // error output (a start refused for a bad port ends there).
    void DemarrerAfficheurMessages();

private:
    // The main window comes forward, out of its minimised state.
    void AuPremierPlan();
    static constexpr int32_t PeriodeSurveillanceJetonsMs = 60000;

    TypePersonnalisationAffichage FPersonnalisationAffichage;
    TypePersonnalisationInstanciationServeursAdministres FPersonnalisationInstanciationServeursAdministres;
    TypePersonnalisationInstanciateurServeurs FInstanciateurServeurs;
    std::vector<uint16_t> FPortInterdits;
    std::unique_ptr<TFormePrincipaleAdminServeur> FFormePrincipale;
    bool FADistance = false;
    TypeInfosAdministrationADistance FCibleDirecte;
    RefPtr<IPersistanceParametresApplicatif> FParametresApplication;
    RefPtr<IPersistanceParametresApplicatif> FParametresVersionnes;
    RefPtr<TGestionServeursAdministres> FGestionServeurs;
    RefPtr<IListeServeursAdministresADistance> FListeServeursADistance;
    RefPtr<ISessionsClientsHttp> FSessionsClientsHttp;
    RefPtr<TStockageParametresInternet> FStockageParametresInternet;
    QString FNomBaseTubes;   // the announcement pipes of the local servers
    std::unique_ptr<TEcouteMessageInterProcessus> FEcouteInstances;
    bool FCopieRefusee = false;
    uint32_t FSessionCopieRefusee = 0;
    // the application's message displayer before the console put its box there
    void (*FAfficheurMessagesPrecedent)(const QString&, const QString&) = nullptr;
    bool FAfficheurMessagesInstalle = false;
};

class TApplicationAdminServeurMD : public TApplicationAdminServeur
{
    VW_CLASS(TApplicationAdminServeurMD, TApplicationAdminServeur)
public:
    TApplicationAdminServeurMD(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                               std::vector<uint16_t> APortInterdits);

    static constexpr char MessageIcuAbsente[] = "La bibliothèque ICU (International Components for Unicode) n'est pas chargée.";

protected:
    void Initialiser() override;
    void Finaliser() override;
    void PersonnaliserAffichage(ISessionsClientsHttp* ASessions, IAttente* AAttente, bool AADistance,
                                TypePersonnalisationAffichage& APersonnalisation,
                                TypePersonnalisationInstanciationServeursAdministres& AInstanciation) override;
    // Remote mode: the list of remote servers; local mode: the controller, once registered.
    TypePersonnalisationInstanciateurServeurs CreerEntiteInstanciateurServeurs(ISessionsClientsHttp* ASessions,
                                                                               IAttente* AAttente, bool AADistance) override;

private:
    // The Configuration menu's "A propos ..." of the home entity's band.
    void AfficherAPropos();
};
