#pragma once
// The content of the list of plannings: titles, diodes, hints and edit rules of its rows, and the
// actions on a planning (create, rename, duplicate, delete; install, start, stop and remove the
// service that runs it on this machine). The first start of a planning here writes the server's
// parameter file before its service is created. Names and identifiers of a planning come from
// the user base: a GUID that is not a canonical GUID text or a name holding a control character
// is refused before any path or service request is built from it. GUI thread only.
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "application/ParametresServiceNT.h"
#include "application/TraitementDiffere.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "console/controleur/TableAffServeurDonnees.h"
#include "security/TypeLoginChiffre.h"
#include "servers/EntiteAdministrable.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <functional>

class TVWPngImage;
struct IInformationApplication;
struct IParametresConnexionServiceNTClient;
struct IParametresServicesNT;

using TNotificationDemandesAction = IInvocateurMultiple<TEvenementDemandeActionEntite>;

// What the service requests of a planning are made from; shared by the content and its deferred
// installation, which may outlive it.
struct TypeContexteServicesPlannings
{
    RefPtr<IGestionBaseUtilisateurs> GestionBase;
    RefPtr<IParametresConnexionServiceNTClient> ParametresConnexion;
    RefPtr<IInstanciateurParametresServiceNT> Instanciateur;
    QString CheminExecutable;                        // the data server's executable
    RefPtr<IInformationApplication> InformationServeur;   // the product's data server
    RefPtr<TNotificationDemandesAction> Notification;     // may be nil
    // The account the planning's services run as, which their parameter file is given to: the
    // product's service account (this process's user on a machine without it) unless set.
    std::optional<uint32_t> CompteService;
};

// The planning a request is about.
struct TypePlanningService
{
    QString GUID;
    QString Nom;
    QString NomPublie;
};

namespace ServicesPlannings {
// Raises unless the GUID is a canonical GUID text and the names hold no control character: they
// build a folder path, a service identifier and the contents of files.
void VerifierIdentite(const TypePlanningService& APlanning);
bool EstGUIDCanonique(const QString& AGUID);
RefPtr<IParametresServicesNT> Parametres(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning);
// "%s (%s)": the data server's name with its version, the planning's name.
QString NomAffichage(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning);
// The server's parameter file: "Plannings/<GUID>/" of the data server's folders, the
// executable's name with ".xcfg".
QString CheminFichierParametres(const TypeContexteServicesPlannings& AContexte, const QString& AGUID);
// Written for the first start of the planning here, readable by its owner only, and that owner is
// the account the service runs as: it holds the connected administrator's account, with which the
// service logs in to the controller. Raises, writing nothing, when this process may not give a file
// to that account.
void EcrireFichierParametres(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning,
                             const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse);
// The elevated mode's requests; ACreation false removes the service. A creation writes the file first.
void CreerService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning, bool ACreation,
                  const TypeLoginChiffre& ALogin = {}, const TypeMotDePasseChiffre& AMotDePasse = {});
void DemarrerService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning);
void ArreterService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning);
} // namespace ServicesPlannings

class TContenuServeurDonnees : public TContenuSelecAff<TypeAffServeurDonnees>
{
    VW_CLASS(TContenuServeurDonnees, TContenuSelec)
public:
    using TNotification = TNotificationDemandesAction;

    // The content owns ATable. AEntite (refreshed after a stop) and ANotification may be nil.
    TContenuServeurDonnees(TTableAffServeurDonnees* ATable, TEntiteAdministrable* AEntite,
                           IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                           IParametresConnexionServiceNTClient* AParametresConnexion,
                           IInstanciateurParametresServiceNT* AInstanciateurParametresServiceNT,
                           const QString& ACheminExecutableServeur, TNotification* ANotification);
    ~TContenuServeurDonnees() override;

    TTableAffServeurDonnees* Table() const { return static_cast<TTableAffServeurDonnees*>(GetTableAff()); }

    // ---- the list's model
    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    QString GetHintTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                               int32_t AColonne, int32_t ALigne, bool& AForce) override;
    TGraphic* GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                                     int32_t AColonne, int32_t ALigne, TypeOptionsAffichageImageCellule& AOptions) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                                           int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    bool AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                                   int32_t AColonne) override;
    void InitialiserNouvelArticle(TypeAffServeurDonnees& AContenu) override;
    void CreerArticle(const TypeAffServeurDonnees& AContenu, uint32_t& ANumero) override;
    void ValiderSaisieCellule(uint32_t ANumero, const TypeAffServeurDonnees& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffServeurDonnees& AContenu) override;

    // ---- own operations
    // A planning row, a column other than the name, a planning not bound to another machine.
    bool EstCelluleLien(int32_t ALigne, int32_t AColonne);
    void Dupliquer(TListeSelec* AListe);
    void Administrer(TListeSelec* AListe, int32_t ALigne);
    void InstallerOuSupprimerService(TListeSelec* AListe, bool AInstaller);
    void ArreterService(TListeSelec* AListe);

    // The same on a row of the table (what the list's operations run for their first chosen line).
    // True when the planning was deleted.
    bool SupprimerPlanning(uint32_t AArticle);
    // The row of the copy; 0 when none was made.
    uint32_t DupliquerPlanning(uint32_t AArticle);
    // The launch check, then the deferred installation and start.
    void AdministrerPlanning(uint32_t AArticle);
    void InstallerOuSupprimerServicePlanning(uint32_t AArticle, bool AInstaller);
    void ArreterServicePlanning(uint32_t AArticle);
    // True when the planning may run on this machine (the questions asked, the resets done).
    bool ControlerLancementSurCePoste(uint32_t ANumeroServeurDonnees);

    // The elevated mode's requests on the service of a planning; ACreation false removes it.
    void CreerServiceWindowsServeur(const TypeAffServeurDonnees& AContenu, bool ACreation);
    void DemarrerServiceWindowsServeur(const TypeAffServeurDonnees& AContenu);
    // Followed by a refresh of the entity.
    void ArreterServiceWindowsServeur(const TypeAffServeurDonnees& AContenu);
    static TypePlanningService PlanningDe(const TypeAffServeurDonnees& AContenu);

    // This machine's IPv4 addresses; tests give theirs.
    std::function<QStringList()> AdressesIPv4Locales;
    // Where deferred jobs go: the entity's queue unless a test gives its own.
    std::function<void(ITraitementDiffere*)> MettreEnFile;
    const TypeContexteServicesPlannings& Contexte() const { return FContexte; }
    void SetCompteService(uint32_t ACompte) { FContexte.CompteService = ACompte; }

private:
    uint32_t PremierArticleChoisi(TListeSelec* AListe);
    TBaseXiUTI* Base() const;
    void Rafraichir(TListeSelec* AListe);
    void RafraichirListe();

    TEntiteAdministrable* FEntite;   // not owned
    TypeContexteServicesPlannings FContexte;
    TListeSelec* FListe = nullptr;   // the list of the last list operation
    std::map<QString, std::unique_ptr<TVWPngImage>> FDiodes;   // when no image cache is registered
};

// Installs when needed, then starts the service of a planning and switches the console to it.
class TTraitementDiffereInstallerServiceServeurDonnees : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereInstallerServiceServeurDonnees, TTraitementDiffere)
public:
    TTraitementDiffereInstallerServiceServeurDonnees(const TypeContexteServicesPlannings& AContexte,
                                                     const TypePlanningService& APlanning, const TypeLoginChiffre& ALogin,
                                                     const TypeMotDePasseChiffre& AMotDePasse);
    bool Executer() override;
    // The queue drops a job's error: the operator is told why the planning did not start.
    bool SurErreur(bool AEnExecution, const std::exception& E) override;

private:
    TypeContexteServicesPlannings FContexte;
    TypePlanningService FPlanning;
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FMotDePasse;
};
