/*
 * Shows the plannings of the user base as rows of a list and carries out what the operator asks of
 * them: naming, creating, deleting, duplicating, and installing, starting or stopping the service
 * that runs a planning on this machine. Row actions read a copy of the row from the table, call
 * the services of the base, then have the table read that row again or rebuild itself. Service
 * requests go through the free functions of ServicesPlannings, which share one context filled by
 * the content's constructor and check the planning's identity before acting. Opening a planning
 * first asks the operator's questions, then queues a deferred treatment that installs or starts
 * the service and asks the console to switch to it. A remembered list, FListe, is set by the entry
 * points so that later steps know what to refresh.
 */
#include "console/controleur/ContenuServeurDonnees.h"

#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "application/ApplicationGraphique.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "application/ServiceControlManager.h"
#include "application/StockageInfosAdministrationADistance.h"
#include "application/identite/DossiersApplication.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "console/users/ConfirmationAvecCaseACocher.h"
#include "console/users/ContenusFamillesBU.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/ContexteExecution.h"
#include "database/XiClientServeur.h"
#include "platform/InternetSockets.h"
#include "platform/SecureFolder.h"
#include "platform/ServiceManager.h"
#include "platform/UserIds.h"
#include "serialisation/Resultat.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/GestionServeursAdministres.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// Used for two cases: a name found in the base before the rename is sent, and a creation or change
// that the service itself refused (see TraiterException).
VW_RESOURCESTRING(SPLNomDejaUtilise, "Ce nom est déjà utilisé dans la liste !");
VW_RESOURCESTRING(SPLCreationImpossible, "Création impossible !");
VW_RESOURCESTRING(SPLModificationImpossible, "Modification impossible !");
VW_RESOURCESTRING(SPLTitreNom, "Nom");
VW_RESOURCESTRING(SPLTitreNomPublie, "Nom de publication");
VW_RESOURCESTRING(SPLTitreBase, "Base de données");
VW_RESOURCESTRING(SPLTitreLocalisation, "Localisation");
VW_RESOURCESTRING(SPLTitreAdministrateur, "Administrateur");
VW_RESOURCESTRING(SPLHintLocalisation, "Adresse du poste sur lequel le serveur a été lancé la dernière fois");
VW_RESOURCESTRING(SPLHintAdministrateur, "Nom des administrateurs de ce serveur");
VW_RESOURCESTRING(SPLPublicationEnCours, "Cette publication est en cours d'utilisation.");
VW_RESOURCESTRING(SPLAssocieAutrePoste, "Lors de son dernier lancement ce planning était associé à un autre poste.");
// The four placeholders are filled by position: old name, new name, old addresses, new addresses.
// A reworded text must keep that order, or the operator confirms the wrong values.
VW_RESOURCESTRING(SPLReinitNomEtIP,
                  "Le lancement depuis ce poste aura pour effet de réinitialiser le nom et l'adresse IP du poste associé "
                  "(ancien nom = \"%s\", nouveau nom = \"%s\" et ancienne IP = \"%s\", nouvelle IP = \"%s\").");
VW_RESOURCESTRING(SPLReinitNom, "Le lancement depuis ce poste aura pour effet de réinitialiser le nom du poste associé "
                                "(ancien nom = \"%s\", nouveau nom = \"%s\").");
VW_RESOURCESTRING(SPLReinitIP, "Le lancement depuis ce poste aura pour effet de réinitialiser l'adresse IP du poste associé "
                               "(ancienne valeur = \"%s\", nouvelle valeur = \"%s\").");
VW_RESOURCESTRING(SPLConfirmezLancement, "Confirmez-vous le lancement ?");
VW_RESOURCESTRING(SPLEcouteImpossible, "Impossible d'écouter sur l'adresse IP %s (elle ne correspond pas à ce poste).");
VW_RESOURCESTRING(SPLConfirmezReinitEcoute, "Confirmez-vous le lancement en réinitialisant cette adresse ?");
// Added to the question only when this machine has more than one address, since with a single one
// there is nothing to choose.
VW_RESOURCESTRING(SPLChoixEcoute, "Vous pourrez ensuite configurer votre adresse d'écoute parmi celles disponibles dans les "
                                  "paramètres de publication.");
VW_RESOURCESTRING(SPLIdentiteService,
                  "Le service de ce planning se connectera au contrôleur avec votre identité d'administrateur.");
VW_RESOURCESTRING(SPLConfirmezDuplication, "Confirmez-vous la duplication ?");
VW_RESOURCESTRING(SPLRecupererUtilisateurs, "Récupérer aussi tous les utilisateurs associés au planning");
VW_RESOURCESTRING(SPLDuplicationRatee, "Le planning n'a pas pu être dupliqué.");
VW_RESOURCESTRING(SPLDuplicationImpossible, "Duplication impossible !");
VW_RESOURCESTRING(SPLArreterAvantSuppression,
                  "Vous devez arrêter le service windows de ce planning pour pouvoir le supprimer.");
VW_RESOURCESTRING(SPLSuppressionImpossible, "Suppression impossible !");
VW_RESOURCESTRING(SPLConfirmezSuppressionService,
                  "Confirmez-vous la suppression de ce planning, de son serveur et de son service windows associé ?");
VW_RESOURCESTRING(SPLConfirmezSuppressionServeur, "Confirmez-vous la suppression de ce planning et de son serveur ?");
VW_RESOURCESTRING(SPLConfirmezSuppression, "Confirmez-vous la suppression de ce planning ?");
VW_RESOURCESTRING(SPLSuppressionRefusee, "Le planning n'a pas pu être supprimé : %s");
// Raised for a malformed identifier as well as for a control character in one of the names,
// whatever the service request, removal and stop included.
VW_RESOURCESTRING(SPLIdentiteRefusee, "Ce planning ne peut pas être lancé sur ce poste : son identifiant ou son nom est invalide.");
// follow "Le planning ... n'a pas pu être lancé : "
VW_RESOURCESTRING(SPLCompteServiceInaccessible,
                  "son fichier de paramètres doit appartenir au compte \"%s\" sous lequel son service s'exécute, et la console "
                  "n'a pas le droit de le lui donner. Relancez la console avec les droits d'administrateur.");
VW_RESOURCESTRING(SPLCompteServiceRefuse, "son fichier de paramètres \"%s\" n'a pas pu être donné au compte \"%s\" sous lequel "
                                          "son service s'exécute (%s) ; il a été supprimé.");
// The second placeholder takes the text of the exception that stopped the deferred installation,
// so texts thrown on that path are written to read on after the colon.
VW_RESOURCESTRING(SPLLancementImpossible, "Le planning \"%s\" n'a pas pu être lancé : %s");

using E = TypeEtatServeurAdministre;
using L = TypeEtatLocalisationServeurDonnes;
using N = TypeLigneServeurDonnees;

namespace {

// An edit given up before anything was sent, its message shown already.
class EEditionPlanningAbandonnee : public Exception
{
public:
    using Exception::Exception;
};

QString CRLF()
{
    return QStringLiteral("\r\n");
}

QStringList AdressesIPv4DeCePoste()
{
    std::vector<std::array<uint8_t, 4>> adresses;
    QStringList r;
    // A failed enumeration gives an empty list, not an error. The launch control then finds none
    // of the recorded addresses here and asks for a confirmation, where an exception would have
    // prevented the launch.
    if (!InterfaceIpv4Addresses(adresses)) return r;
    for (const auto& a : adresses) r << QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
    return r;
}

// The service parameters handed to the elevated mode: those of the planning's instance, for the
// data server's executable, no account.
class TParametresServicePlanning : public TParametresServicesNTMultiServeur
{
    VW_CLASS(TParametresServicePlanning, TParametresServicesNTMultiServeur)
public:
    TParametresServicePlanning(const TypeParametresServiceNTServeurDonnees& AValeurs, const QString& ALibelle)
        : inherited(AValeurs.InformationApplication.Get(), nullptr, AValeurs.NomServeur, AValeurs.PrefixeNomService,
                    AValeurs.PrefixeTitre, AValeurs.Description, AValeurs.Chemin),
          FLibelle(ALibelle)
    {
    }
    // The instance is labelled with the planning's name, while its identifier comes from the
    // values handed to the base class.
    QString LibelleInstance() override { return FLibelle; }

private:
    QString FLibelle;
};

RefPtr<IInformationApplication> InformationServeurDonnees()
{
    RefPtr<IInformationApplication> console;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(console);
    // With no console information registered the result is null. NomAffichage and the version
    // written in the parameter file test for that and fall back to an empty text.
    if (!console) return {};
    // The data server is described with the console's own name, version, platform and country;
    // just the product and the kind of application are set here. Names and folders derived from it
    // therefore follow the console's version.
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        console->GetNom(), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        console->GetVersion(), console->GetPlateforme(), console->GetPaysDistribution(), SourceEnvironnement::Aucune));
}

} // namespace

// ---------------------------------------------------------------- the service requests

namespace ServicesPlannings {

// Accepts one spelling per identifier. 38 characters are 32 hexadecimal digits, 4 hyphens and 2
// braces; the text must also parse and print back identically, so the same GUID with its letters
// in the other case is refused. Without this, two spellings could lead to two folders or two
// services for one planning.
bool EstGUIDCanonique(const QString& AGUID)
{
    TGUID g;
    return AGUID.size() == 38 && TGUID::TryParse(AGUID, g) && g.ToString() == AGUID;
}

void VerifierIdentite(const TypePlanningService& APlanning)
{
    // Control characters include line breaks and tabs. The names go into the parameter file and
    // the service's display name, where such a character could split or distort an entry. An empty
    // name passes this check.
    const auto controle = [](const QString& ATexte) {
        return std::any_of(ATexte.begin(), ATexte.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    if (!EstGUIDCanonique(APlanning.GUID) || controle(APlanning.Nom) || controle(APlanning.NomPublie))
        throw Exception(LoadResString(SPLIdentiteRefusee));
}

// Creating, removing, starting and stopping a service all obtain their parameters here, so the
// identity check below covers each of them. Keep it as the first statement: the GUID is used on
// the next line to build the instance's values.
RefPtr<IParametresServicesNT> Parametres(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning)
{
    VerifierIdentite(APlanning);
    TypeParametresServiceNTServeurDonnees v = AContexte.Instanciateur->Instancier(APlanning.GUID);
    // The context's executable replaces the one proposed by the instanciator only when it is set;
    // an empty path keeps the proposed one.
    if (!AContexte.CheminExecutable.isEmpty()) v.Chemin = AContexte.CheminExecutable;
    return RefPtr<IParametresServicesNT>(NewObject<TParametresServicePlanning>(v, APlanning.Nom));
}

QString NomAffichage(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning)
{
    // Without server information the application part is empty and the result is just the
    // planning's name in brackets, after a space.
    const QString application = AContexte.InformationServeur ? AContexte.InformationServeur->GetNomAvecVersion(1, 6) : QString();
    return Format(QStringLiteral("%s (%s)"), {application, APlanning.Nom});
}

// Builds the path from the folder of the execution context, which depends on the GUID, and the
// executable's name with its extension replaced. It is handed a bare GUID, without the names, so
// it makes its own check rather than relying on VerifierIdentite.
QString CheminFichierParametres(const TypeContexteServicesPlannings& AContexte, const QString& AGUID)
{
    if (!EstGUIDCanonique(AGUID)) throw Exception(LoadResString(SPLIdentiteRefusee));
    const RefPtr<IContexteExecution> contexte = CreerContexteExecution(QStringLiteral("Serveur"), 1, AGUID, false, false);
    const RefPtr<TDossierSpecial> dossiers(NewObject<TDossierSpecial>(AContexte.InformationServeur.Get(), contexte.Get(), nullptr));
    const QString dossier = dossiers->GetDossierContexte(contexte.Get());
    // completeBaseName removes the last suffix only: "serveur.1.exe" gives "serveur.1". The folder
    // text is joined as it is, with no separator added, so it has to end with one.
    return dossier + QFileInfo(AContexte.CheminExecutable).completeBaseName() +
           QLatin1String(TPersistanceParametresApplicatif::ExtensionParametres);
}

// Writes the file the service reads at start, in a fixed order: check the identity, check that the
// file can be given to the service's account, write it, then change its owner. An exception leaves
// at the first step that fails, and CreerService then creates no service.
void EcrireFichierParametres(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning,
                             const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse)
{
    VerifierIdentite(APlanning);
    // the service reads the file as its own account: only root may give a file to another one,
    // and a file the service cannot read is not written at all
    const uint32_t compte = AContexte.CompteService.value_or(UtilisateurServeursLocaux());
    const uint32_t moi = CurrentUser();
    // The account is named in the messages by its system name, or by its number when the system
    // knows no name for it.
    const auto nomCompte = [compte] {
        const QString nom = QString::fromStdString(UserName(compte));
        return nom.isEmpty() ? QString::number(compte) : nom;
    };
    // Decided before the file exists. With a service account 990, a console running as 1000 stops
    // here, one running as 990 goes on and needs no change of owner, and one running as 0 goes on
    // and gives the file away below.
    if (compte != moi && moi != 0) throw Exception(Format(LoadResString(SPLCompteServiceInaccessible), {nomCompte()}));
    const QString fichier = CheminFichierParametres(AContexte, APlanning.GUID);
    // the file holds an account that logs in to the controller: its owner alone reads it
    const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
    const RefPtr<TPersistanceParametresApplicatif> p = TPersistanceParametresApplicatif::CreateSurFichierVersion(
        fichier, nullptr,
        AContexte.InformationServeur ? AContexte.InformationServeur->GetVersion().EnChaine() : QString(), stockage.Get());
    TStockageInfosAdministrationADistance::Ecrire(p.Get(), APlanning.Nom, APlanning.NomPublie, false, QString(), 0, TypePlagesIp());
    // The explicit save belongs to the case without connection parameters; otherwise EcrireDans
    // receives the same store, together with the encrypted login and password.
    if (AContexte.ParametresConnexion) AContexte.ParametresConnexion->EcrireDans(p.Get(), ALogin, AMotDePasse, 0);
    else p->Enregistrer();
    // The writer is already the account that will read the file, so there is no ownership to
    // change.
    if (compte == moi) return;
    // given on the descriptor of the file just written, a link put in its place is not followed
    SecureHandle dossier, f;
    // The three steps share one error code: a step runs only if the previous ones returned 0, so
    // the code reported below is that of the first failure. The file is opened relative to the
    // folder handle, and the owner is changed on the handle, not on a path that could lead
    // elsewhere by then.
    int e = OpenFolderBeneath(QFileInfo(fichier).absolutePath(), {}, false, dossier);
    if (e == 0) e = OpenFileBeneath(dossier, QFileInfo(fichier).fileName(), f);
    if (e == 0) e = SetOwnerAndMode(f, compte, UINT32_MAX, 0600);
    if (e != 0) {
        // The file carries a login and its service could not read it, so it is not meant to stay
        // behind. The removal comes before the throw, whose text tells the operator about it.
        QFile::remove(fichier);
        throw Exception(Format(LoadResString(SPLCompteServiceRefuse), {fichier, nomCompte(), qt_error_string(e)}));
    }
}

// One entry for both directions. With ACreation false the service is removed and the login and
// password play no part, so a caller that removes needs no account.
void CreerService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning, bool ACreation,
                  const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse)
{
    const RefPtr<IParametresServicesNT> p = Parametres(AContexte, APlanning);
    if (!ACreation) {
        SupprimerServiceWindows(p.Get(), NomAffichage(AContexte, APlanning), true, true);
        return;
    }
    // The file comes before the service: if it cannot be written or handed over, the exception
    // leaves no service installed without its parameters.
    EcrireFichierParametres(AContexte, APlanning, ALogin, AMotDePasse);
    CreerServiceWindows(p.Get(), NomAffichage(AContexte, APlanning), true, true, true);
}

void DemarrerService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning)
{
    DemarrerServiceWindows(Parametres(AContexte, APlanning).Get(), NomAffichage(AContexte, APlanning), true, true);
}

void ArreterService(const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning)
{
    ArreterServiceWindows(Parametres(AContexte, APlanning).Get(), NomAffichage(AContexte, APlanning), true, true);
}

} // namespace ServicesPlannings

// ---------------------------------------------------------------- the deferred installation

TTraitementDiffereInstallerServiceServeurDonnees::TTraitementDiffereInstallerServiceServeurDonnees(
    const TypeContexteServicesPlannings& AContexte, const TypePlanningService& APlanning, const TypeLoginChiffre& ALogin,
    const TypeMotDePasseChiffre& AMotDePasse)
    : FContexte(AContexte), FPlanning(APlanning), FLogin(ALogin), FMotDePasse(AMotDePasse)
{
}

// Looks at the service when the treatment runs, not when it was queued. Not installed: it is
// created with its parameter file. Installed but stopped: it is started, and the login held here
// is not used. In another state, running for instance, nothing is done to it. All three cases end
// by asking the console to switch to that server.
bool TTraitementDiffereInstallerServiceServeurDonnees::Executer()
{
    const RefPtr<IParametresServicesNT> p = ServicesPlannings::Parametres(FContexte, FPlanning);
    const QString identifiant = p->GetIdentifiant();
    if (!TServiceControlManager::ServiceNTEstInstalle(identifiant))
        ServicesPlannings::CreerService(FContexte, FPlanning, true, FLogin, FMotDePasse);
    else if (TServiceControlManager::EtatDuServiceNT(identifiant) == ServiceState::Stopped)
        ServicesPlannings::DemarrerService(FContexte, FPlanning);
    // Reached only if the creation or the start threw nothing; after a failure the console is not
    // sent to a server that does not run.
    if (FContexte.Notification) FContexte.Notification->Invoquer()(TypeDemandeActionEntite::DAE_BasculerVers, identifiant);
    return true;
}

bool TTraitementDiffereInstallerServiceServeurDonnees::SurErreur(bool AEnExecution, const std::exception& E)
{
    // Errors raised outside the execution are returned as not handled. Those of the execution are
    // shown with the planning's name and reported as handled.
    if (!AEnExecution) return false;
    MessageInformation(Format(LoadResString(SPLLancementImpossible), {FPlanning.Nom, TexteException(E)}), QString());
    return true;
}

// ---------------------------------------------------------------- the content

TContenuServeurDonnees::TContenuServeurDonnees(TTableAffServeurDonnees* ATable, TEntiteAdministrable* AEntite,
                                               IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                               IParametresConnexionServiceNTClient* AParametresConnexion,
                                               IInstanciateurParametresServiceNT* AInstanciateurParametresServiceNT,
                                               const QString& ACheminExecutableServeur, TNotification* ANotification)
    : TContenuSelecAff<TypeAffServeurDonnees>(ATable), FEntite(AEntite)
{
    FContexte.GestionBase = AGestionBaseUtilisateurs;
    FContexte.ParametresConnexion = AParametresConnexion;
    FContexte.Instanciateur = AInstanciateurParametresServiceNT;
    FContexte.CheminExecutable = ACheminExecutableServeur;
    FContexte.Notification = ANotification;
    FContexte.InformationServeur = InformationServeurDonnees();
    // The source of the addresses is held as a callable, so it can be replaced before the launch
    // control runs. That control also accepts it unset and then works with an empty list.
    AdressesIPv4Locales = &AdressesIPv4DeCePoste;
}

TContenuServeurDonnees::~TContenuServeurDonnees()
{
    // Done in this destructor, while the overrides of this class are still in force: once the base
    // class destructor runs, virtual calls no longer reach them.
    DetacherListes();
}

// Asked again at each use rather than kept. It is null when the context has no user base manager,
// and the actions below test it before calling a service.
TBaseXiUTI* TContenuServeurDonnees::Base() const
{
    return FContexte.GestionBase ? FContexte.GestionBase->GetBaseXi() : nullptr;
}

TypePlanningService TContenuServeurDonnees::PlanningDe(const TypeAffServeurDonnees& AContenu)
{
    // The values are placed by position: GUID, name, published name. All come from texts, so two
    // of them swapped would still compile and the service would carry the wrong name.
    return {AContenu.GUID, AContenu.Nom, AContenu.NomPublie};
}

// Besides finding the article, this records the list as the one to refresh later, a null list
// included. It returns 0 when there is no list or no selection, and with several rows selected the
// first one counts.
uint32_t TContenuServeurDonnees::PremierArticleChoisi(TListeSelec* AListe)
{
    FListe = AListe;
    if (!AListe) return 0;
    const TypeLignesSelec lignes = AListe->GetLignesSelectionnees();
    return lignes.isEmpty() ? 0 : Table()->LigneEnNumero(lignes.first());
}

void TContenuServeurDonnees::Rafraichir(TListeSelec* AListe)
{
    if (AListe) AListe->Actualiser(true);
}

// The table is rebuilt before the list is redrawn, because the list takes its rows from it. With
// no remembered list, the table alone is rebuilt.
void TContenuServeurDonnees::RafraichirListe()
{
    Table()->Configurer();
    Rafraichir(FListe);
}

// ---- titles, hints, pictures

QString TContenuServeurDonnees::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    switch (AColonne) {
    case ColonnesPlannings::Nom: return LoadResString(SPLTitreNom);
    case ColonnesPlannings::NomPublie: return LoadResString(SPLTitreNomPublie);
    case ColonnesPlannings::Base: return LoadResString(SPLTitreBase);
    case ColonnesPlannings::Localisation: return LoadResString(SPLTitreLocalisation);
    case ColonnesPlannings::Administrateur: return LoadResString(SPLTitreAdministrateur);
    default: return {};
    }
}

QString TContenuServeurDonnees::GetHintTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    if (AColonne == ColonnesPlannings::Localisation) return LoadResString(SPLHintLocalisation);
    if (AColonne == ColonnesPlannings::Administrateur) return LoadResString(SPLHintAdministrateur);
    return {};
}

void TContenuServeurDonnees::GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero,
                                                   const TypeAffServeurDonnees& AContenu, int32_t AColonne, int32_t ALigne,
                                                   bool& AForce)
{
    TContenuSelecAff<TypeAffServeurDonnees>::GetHintCelluleArticle(ATexte, AListe, ANumero, AContenu, AColonne, ALigne, AForce);
    // Runs after the base class so that the full path of the database file replaces whatever hint
    // it gave. The hint is forced for this column on planning rows; other cells keep the base
    // class's answer.
    if (AColonne == ColonnesPlannings::Base && AContenu.FNiveau == N::LigneServeur) {
        ATexte = AContenu.FichierBaseComplet;
        AForce = true;
    }
}

TGraphic* TContenuServeurDonnees::GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                                                         int32_t AColonne, int32_t ALigne, TypeOptionsAffichageImageCellule& AOptions)
{
    if (AColonne == ColonnesPlannings::Nom && AContenu.FNiveau == N::LigneServeur) {
        QString nom;
        // Grey means off with a service, red stopped, green in service. A planning with no service
        // leaves the name empty and shows no picture at all.
        switch (AContenu.Etat) {
        case E::ESA_EteintAvecService: nom = QStringLiteral("DiodeGris"); break;
        case E::ESA_Arrete: nom = QStringLiteral("DiodeRouge"); break;
        case E::ESA_EnService: nom = QStringLiteral("DiodeVerte"); break;
        case E::ESA_EteintSansService: break;
        }
        if (nom.isEmpty()) return nullptr;
        try {
            // Both a null answer and an exception from the cache lead on to the private copy
            // below, so a missing cache does not prevent the row from being drawn.
            if (TVWPngImage* image = GetImageCache(nom)) return image;
        } catch (const std::exception&) {
        }
        // no cache registered (a screen built alone): the resource itself, kept here
        auto& image = FDiodes[nom];
        if (!image) image = ChargerPngRessource(nom);
        return image.get();
    }
    return TContenuSelecAff<TypeAffServeurDonnees>::GetImageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
}

bool TContenuServeurDonnees::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero,
                                                               const TypeAffServeurDonnees& AContenu, int32_t AColonne,
                                                               int32_t ALigne, TypeOptionsAffichageCellule& AOptions)
{
    const bool r = TContenuSelecAff<TypeAffServeurDonnees>::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne,
                                                                                               ALigne, AOptions);
    // The total row is dealt with first and returns, as the state and location tested below
    // concern plannings.
    if (AContenu.FNiveau == N::LigneCumul) {
        AOptions.InitCumul(1, false);
        return r;
    }
    // Editing is only ever withdrawn here, never granted. The name stays editable unless the
    // planning is in service, or is tied to other machines and has a service. So a stopped
    // planning tied elsewhere is locked, while one tied elsewhere with no service can still be
    // renamed.
    const bool lieAilleurs = AContenu.EtatLocalisation == L::SurAutresPostes && AContenu.Etat != E::ESA_EteintSansService;
    if (AColonne != ColonnesPlannings::Nom || AContenu.Etat == E::ESA_EnService || lieAilleurs) AOptions.EstEditable = false;
    return r;
}

bool TContenuServeurDonnees::AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffServeurDonnees& AContenu,
                                                       int32_t AColonne)
{
    // The total row cannot be selected, which keeps it out of the actions that start from the
    // selection, such as duplicating or stopping.
    return AContenu.FNiveau == N::LigneServeur &&
           TContenuSelecAff<TypeAffServeurDonnees>::AutoriserSelectionArticle(AListe, ANumero, AContenu, AColonne);
}

bool TContenuServeurDonnees::EstCelluleLien(int32_t ALigne, int32_t AColonne)
{
    TypeAffServeurDonnees c;
    // The row is read first and the rest is evaluated only if that succeeded, so the location is
    // not tested on an unfilled record. The name column is excluded because a click there serves
    // to edit the name.
    return Table()->LireLigneServeur(Table()->LigneEnNumero(ALigne), c) && AColonne != ColonnesPlannings::Nom &&
           c.EtatLocalisation != L::SurAutresPostes;
}

// ---- editing and creating

bool TContenuServeurDonnees::TraiterException(int32_t AMode, const std::exception& AException)
{
    // The message was shown when this exception was thrown; reporting it as handled avoids a
    // second one.
    if (dynamic_cast<const EEditionPlanningAbandonnee*>(&AException)) return true;
    // Both kinds of refusal are presented as a name already in use, under a title chosen from the
    // mode. Returning false for other exceptions leaves them to the caller.
    if (dynamic_cast<const EOperationImpossibleCS*>(&AException) || dynamic_cast<const EResultatAnnulation*>(&AException)) {
        const bool creation = AMode == int32_t(TypeModeEditionSelec::cEditSelecNouveau);
        MessageInformationAvecTitre(LoadResString(SPLNomDejaUtilise),
                                    LoadResString(creation ? SPLCreationImpossible : SPLModificationImpossible));
        return true;
    }
    return false;
}

void TContenuServeurDonnees::InitialiserNouvelArticle(TypeAffServeurDonnees& AContenu)
{
    TContenuSelecAff<TypeAffServeurDonnees>::InitialiserNouvelArticle(AContenu);
    // Set after the base class has initialised the record, so that it is not overwritten.
    // SaisirArticle, the pictures and the selection all treat a row as a planning from this level.
    AContenu.FNiveau = N::LigneServeur;
}

// Two numbers are involved: the service returns the planning's number in the base, and the table
// turns it into the article number of the row, which is what the list expects. ANumero stays 0
// when there is no base, no name or no planning created. Exceptions from the service are not
// caught here.
void TContenuServeurDonnees::CreerArticle(const TypeAffServeurDonnees& AContenu, uint32_t& ANumero)
{
    ANumero = 0;
    TBaseXiUTI* base = Base();
    if (!base || AContenu.Nom.isEmpty()) return;
    uint32_t cree = 0;
    base->ServiceServeurDonnees()->Creer(AContenu.Nom, true, cree);
    if (cree == 0) return;
    Table()->AjouterOuModifierLigneServeurDonnees(cree, ANumero);
}

void TContenuServeurDonnees::ValiderSaisieCellule(uint32_t ANumero, const TypeAffServeurDonnees& AContenu, int32_t AColonne)
{
    TBaseXiUTI* base = Base();
    if (!base || AColonne != ColonnesPlannings::Nom || AContenu.NumeroServeurDonnees == 0) return;
    // the row shows what the base holds, whatever the answer
    const auto relire = qScopeGuard([this, ANumero, &AContenu] {
        uint32_t article = ANumero;
        Table()->AjouterOuModifierLigneServeurDonnees(AContenu.NumeroServeurDonnees, article);
    });
    const uint32_t autre = base->XiServeurDonnees()->TrouverParNomSysteme(AContenu.Nom);
    // Finding the planning itself is no conflict: renaming planning 5 to the name it already has
    // finds 5 and goes on, whereas finding 8 stops the edit. The exception thrown is the one
    // TraiterException silences, since the message comes first.
    if (autre != 0 && autre != AContenu.NumeroServeurDonnees) {
        MessageInformation(LoadResString(SPLNomDejaUtilise), QString());
        throw EEditionPlanningAbandonnee(LoadResString(SPLNomDejaUtilise));
    }
    base->ServiceServeurDonnees()->ModifierNomSysteme(AContenu.NumeroServeurDonnees, AContenu.Nom);
}

// Serves two gestures. On the name column it reads a name in the cell and returns true when there
// is one to store; elsewhere on an existing planning it opens that planning and returns false, as
// there is no input to save.
bool TContenuServeurDonnees::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                                           TypeAffServeurDonnees& AContenu)
{
    const bool creation = AMode == TypeModeEditionSelec::cEditSelecNouveau;
    if (!creation && AContenu.FNiveau != N::LigneServeur) return false;
    // A planning whose server is stopped or in service on other machines is neither renamed nor
    // opened from this one.
    if (AContenu.EtatLocalisation == L::SurAutresPostes && (AContenu.Etat == E::ESA_Arrete || AContenu.Etat == E::ESA_EnService))
        return false;
    // The name of a planning in service cannot be changed, so the same gesture on it falls through
    // to the opening below.
    if (AColonne == ColonnesPlannings::Nom && (creation || AContenu.Etat != E::ESA_EnService)) {
        if (!AListe || !AListe->ListeChoix) return false;
        TVelloriaListe* grille = AListe->ListeChoix->Liste();
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        QString texte = creation ? QString() : AContenu.Nom;
        if (!grille->SaisirDansCellule(AListe->ColonneContenuEnColonneListe(AColonne), AListe->LigneContenuEnLigneListe(ALigne), 255,
                                       true, false, &ValiderParEntreeOuTab, fin, texte))
            return false;
        texte = SansBlancsAuxBoutsBU(texte);
        // Tested after the trimming, so a name made of blanks alone is given up like an empty one,
        // without a message.
        if (texte.isEmpty()) return false;
        AContenu.Nom = texte;
        return true;
    }
    FListe = AListe;
    // The record carries the number from the base, while AdministrerPlanning expects the article
    // of the row, hence the conversion. A creation has no planning to open yet.
    if (!creation) AdministrerPlanning(Table()->ArticleDeServeurDonnees(AContenu.NumeroServeurDonnees));
    return false;
}

// ---- deleting

bool TContenuServeurDonnees::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    // Exactly one row can be deleted at a time, which is why Supprimer looks at the first one
    // only. The message returned is the planning's name, and it stays empty whenever the answer is
    // false.
    if (ALignes.size() != 1) return false;
    TypeAffServeurDonnees c;
    if (!Table()->LireLigneServeur(Table()->LigneEnNumero(ALignes.first()), c) || c.Nom.isEmpty()) return false;
    AMessage = c.Nom;
    return true;
}

bool TContenuServeurDonnees::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    FListe = AListe;
    if (ALignes.isEmpty()) return false;
    if (SupprimerPlanning(Table()->LigneEnNumero(ALignes.first()))) RafraichirListe();
    // the list is rebuilt instead
    return false;
}

// Returns true as soon as the planning is gone from the base, even if its service could not be
// removed afterwards: the list has to be rebuilt in either case. False means that the planning is
// still there, through a refusal, a state that forbids it or an answer other than Yes.
bool TContenuServeurDonnees::SupprimerPlanning(uint32_t AArticle)
{
    TBaseXiUTI* base = Base();
    TypeAffServeurDonnees c;
    if (!base || !Table()->LireLigneServeur(AArticle, c)) return false;
    if (c.Etat == E::ESA_Arrete || c.Etat == E::ESA_EnService) {
        MessageInformation(LoadResString(SPLArreterAvantSuppression), LoadResString(SPLSuppressionImpossible));
        return false;
    }
    IGestionServeursAdministres* registre = Table()->Registre();
    // Worked out from the row read at the start, before anything is deleted, because it serves
    // twice: to choose the question and, at the end, to know whether a registered server must go
    // too.
    const bool enregistre = registre && !c.IdentifiantServiceWindows.isEmpty() && registre->ContientServeur(c.IdentifiantServiceWindows);
    // The first case that applies gives the wording. A planning with an installed service gets the
    // question naming the service, even if its server is registered as well.
    const QString question = c.ServiceNTInstalle ? LoadResString(SPLConfirmezSuppressionService)
                             : enregistre        ? LoadResString(SPLConfirmezSuppressionServeur)
                                                 : LoadResString(SPLConfirmezSuppression);
    if (MessageConfirmation(question, QString()) != mrYes) return false;
    // the planning first: a refused deletion leaves it with its service
    try {
        base->ServiceServeurDonnees()->Supprimer(c.NumeroServeurDonnees);
    } catch (const std::exception& e) {
        MessageInformation(Format(LoadResString(SPLSuppressionRefusee), {TexteException(e)}), LoadResString(SPLSuppressionImpossible));
        return false;
    }
    if (c.ServiceNTInstalle) {
        try {
            CreerServiceWindowsServeur(c, false);
        } catch (const std::exception& e) {
            // The planning no longer exists at this point, so the failure is shown and the method
            // carries on to the notification and the registry.
            MessageInformation(TexteException(e), LoadResString(SPLSuppressionImpossible));
        }
        if (FContexte.Notification) FContexte.Notification->Invoquer()(TypeDemandeActionEntite::DAE_Actualiser, c.IdentifiantServiceWindows);
    }
    if (enregistre)
        if (TGestionServeurAdministreSignale* serveur = registre->GetServeur(c.IdentifiantServiceWindows)) {
            const RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereSupprimerServeur>(registre, serveur, false));
            // The queue set on this object comes first, then the entity's own. The server is
            // removed from the registry by the deferred treatment and not during this call.
            if (MettreEnFile) MettreEnFile(t.Get());
            else if (FEntite && FEntite->GetGestionTraitementDiffere()) FEntite->GetGestionTraitementDiffere()->Ajouter(t.Get(), true);
        }
    return true;
}

// ---- duplicating

void TContenuServeurDonnees::Dupliquer(TListeSelec* AListe)
{
    const uint32_t article = PremierArticleChoisi(AListe);
    const uint32_t copie = DupliquerPlanning(article);
    if (copie == 0 || !AListe) return;
    // The list must be refreshed before the copy is looked for, otherwise its row would not exist
    // in it. A negative line means that the copy is not displayed, and the selection is then left
    // alone.
    Rafraichir(AListe);
    const int32_t ligne = Table()->NumeroEnLigne(copie);
    if (ligne >= 0) AListe->SelectionnerLignesGrille({ligne});
}

// Returns the article of the new row, not the planning's number in the base. 0 stands for no copy,
// whether the operator declined, the row could not be read or the service failed.
uint32_t TContenuServeurDonnees::DupliquerPlanning(uint32_t AArticle)
{
    TBaseXiUTI* base = Base();
    TypeAffServeurDonnees c;
    if (!base || !Table()->LireLigneServeur(AArticle, c)) return 0;
    bool avecUtilisateurs = true;
    if (ConfirmationAvecCaseACocher(true, LoadResString(SPLConfirmezDuplication), LoadResString(SPLRecupererUtilisateurs), true, true,
                                    avecUtilisateurs, QString(), false, false) != mrYes)
        return 0;
    uint32_t nouveau = 0;
    try {
        base->ServiceServeurDonnees()->Dupliquer(c.NumeroServeurDonnees, avecUtilisateurs, nouveau);
    } catch (const std::exception&) {
        // An exception is brought to the same value as a service that answers without a number, so
        // a single test reports both.
        nouveau = 0;
    }
    if (nouveau == 0) {
        MessageInformation(LoadResString(SPLDuplicationRatee), LoadResString(SPLDuplicationImpossible));
        return 0;
    }
    TQuiUTI* qui = Table()->Operateur();
    const uint32_t operateur = qui ? uint32_t(qui->GetNumeroUtilisateur()) : 0;
    // The copy may be made without its users, and the operator could then have no assignment on
    // it. One for whom EstSPR is false is therefore assigned to an administrators' profile on the
    // new planning; the others are left as they are.
    if (operateur != 0 && !base->XiUtilisateur()->EstSPR(operateur)) {
        TXiGroupeUtilisateurs* groupes = base->XiGroupeUtilisateurs();
        for (uint32_t g : groupes->GetNumerosArticles()) {
            if (groupes->Valeurs(g).Autorisations != TypeGenreAutorisation::GA_Admin) continue;
            try {
                uint32_t affectation = 0;
                base->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(nouveau, operateur, g, affectation);
            } catch (const std::exception&) {
            }
            // Placed after the try block, so the loop ends at the first administrators' profile
            // even when the assignment to it is refused. The copy is kept in that case, as the
            // refusal is not an error of the duplication.
            break;
        }
    }
    uint32_t article = 0;
    Table()->AjouterOuModifierLigneServeurDonnees(nouveau, article);
    return article;
}

// ---- running a planning here

bool TContenuServeurDonnees::ControlerLancementSurCePoste(uint32_t ANumeroServeurDonnees)
{
    TBaseXiUTI* base = Base();
    TypeServeurDonnees s{};
    if (!base || ANumeroServeurDonnees == 0 || !base->XiServeurDonnees()->TryGetArticle(ANumeroServeurDonnees, s)) return false;
    // The state comes from the base and not from the row, so a publication started since the list
    // was last read is still noticed.
    if (s.Etat != TypeEtatServeur::ES_Arrete) {
        MessageSimpleAvecDelai(LoadResString(SPLPublicationEnCours), QString(), 10000, GenreMessageInformation, {TMsgDlgBtn::mbClose},
                               true, 0, 0);
        return false;
    }
    const QStringList locales = AdressesIPv4Locales ? AdressesIPv4Locales() : QStringList();
    const QString machine = Table()->NomMachineLocale();
    const TypeParametresPublication& pub = s.ParametresPublication;
    // A planning never launched has no recorded name and raises no question. Case is ignored:
    // "POSTE-A" and "poste-a" are the same machine.
    const bool nomDiffere = !pub.NomMachineLocal.isEmpty() && pub.NomMachineLocal.compare(machine, Qt::CaseInsensitive) != 0;
    // One recorded address missing here is enough. Recorded A and B with A alone present counts as
    // a difference; recorded A with A and B present does not.
    const bool ipDiffere = !pub.AdressesIPLocale.isEmpty() &&
                           !std::all_of(pub.AdressesIPLocale.begin(), pub.AdressesIPLocale.end(),
                                        [&](const QString& a) { return locales.contains(a); });
    // a question never answers itself: no time limit, and only Yes goes on
    const auto demander = [](const QString& ATexte) { return MessageConfirmation(ATexte, QString()) == mrYes; };
    if (nomDiffere || ipDiffere) {
        const QString anciennes = pub.AdressesIPLocale.join(QStringLiteral(", "));
        const QString nouvelles = locales.join(QStringLiteral(", "));
        QString detail;
        // The detail names what really differs: both name and addresses, the name alone, or else
        // the addresses. The last case needs no test, as the enclosing condition already
        // guarantees it.
        if (nomDiffere && ipDiffere) detail = Format(LoadResString(SPLReinitNomEtIP), {pub.NomMachineLocal, machine, anciennes, nouvelles});
        else if (nomDiffere) detail = Format(LoadResString(SPLReinitNom), {pub.NomMachineLocal, machine});
        else detail = Format(LoadResString(SPLReinitIP), {anciennes, nouvelles});
        if (!demander(LoadResString(SPLAssocieAutrePoste) + CRLF() + detail + CRLF() + LoadResString(SPLConfirmezLancement))) return false;
        try {
            base->ServiceServeurDonnees()->SupprimerAssociationPosteHote(ANumeroServeurDonnees);
        } catch (const std::exception&) {
        }
        // the next step reads what the reset left
        base->XiServeurDonnees()->TryGetArticle(ANumeroServeurDonnees, s);
    }
    // Tested after the reset and on the record read again, so a listening address that the reset
    // removed does not cause a second question. It can also fail alone, when name and recorded
    // addresses agree but the listening address is no longer one of this machine.
    const QString ecoute = s.ParametresPublication.AdresseIPEcoute;
    if (!ecoute.isEmpty() && !locales.contains(ecoute)) {
        QString texte = LoadResString(SPLAssocieAutrePoste) + CRLF() + Format(LoadResString(SPLEcouteImpossible), {ecoute}) + CRLF() +
                        LoadResString(SPLConfirmezReinitEcoute);
        if (locales.size() > 1) texte += LoadResString(SPLChoixEcoute);
        texte += CRLF() + LoadResString(SPLConfirmezLancement);
        if (!demander(texte)) return false;
        try {
            base->ServiceServeurDonnees()->ModifierAdresseIpEcoute(ANumeroServeurDonnees, QString());
        } catch (const std::exception&) {
        }
    }
    return true;
}

void TContenuServeurDonnees::Administrer(TListeSelec* AListe, int32_t ALigne)
{
    FListe = AListe;
    AdministrerPlanning(Table()->LigneEnNumero(ALigne));
}

// Everything that needs the operator happens here, in order: identity, launch control, use of
// their account. The installation or start itself is only queued, and its own errors are shown
// later by the treatment's SurErreur.
void TContenuServeurDonnees::AdministrerPlanning(uint32_t AArticle)
{
    TypeAffServeurDonnees c;
    if (!Table()->LireLigneServeur(AArticle, c)) return;
    const TypePlanningService planning = PlanningDe(c);
    try {
        // The same check is made again when the service parameters are built. Doing it here as
        // well shows the refusal before any question is asked and before the launch control
        // changes the base.
        ServicesPlannings::VerifierIdentite(planning);
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
        return;
    }
    if (!ControlerLancementSurCePoste(c.NumeroServeurDonnees)) return;
    // the first start writes the operator's account for the service: say so before it is used
    TQuiUTI* qui = Table()->Operateur();
    TypeLoginChiffre login;
    TypeMotDePasseChiffre motDePasse;
    // With a service already installed, its parameter file was written at the first start, so
    // neither the question nor the account is needed and both values stay as constructed.
    if (!c.ServiceNTInstalle) {
        if (MessageConfirmation(LoadResString(SPLIdentiteService) + CRLF() + LoadResString(SPLConfirmezLancement), QString()) != mrYes)
            return;
        if (qui) {
            login = qui->GetLogin();
            try {
                motDePasse = qui->GetSecretMotDePasse();
            } catch (const std::exception&) {
            }
        }
    }
    const RefPtr<ITraitementDiffere> t(
        NewObject<TTraitementDiffereInstallerServiceServeurDonnees>(FContexte, planning, login, motDePasse));
    // Same order as for the deletion: the queue set on this object if there is one, otherwise the
    // entity's.
    if (MettreEnFile) MettreEnFile(t.Get());
    else if (FEntite && FEntite->GetGestionTraitementDiffere()) FEntite->GetGestionTraitementDiffere()->Ajouter(t.Get(), true);
}

void TContenuServeurDonnees::CreerServiceWindowsServeur(const TypeAffServeurDonnees& AContenu, bool ACreation)
{
    // No account is passed on. The first installation with the operator's login goes through
    // AdministrerPlanning and its deferred treatment; the calls made in this class use this method
    // to remove a service.
    ServicesPlannings::CreerService(FContexte, PlanningDe(AContenu), ACreation);
}

void TContenuServeurDonnees::DemarrerServiceWindowsServeur(const TypeAffServeurDonnees& AContenu)
{
    ServicesPlannings::DemarrerService(FContexte, PlanningDe(AContenu));
}

void TContenuServeurDonnees::ArreterServiceWindowsServeur(const TypeAffServeurDonnees& AContenu)
{
    ServicesPlannings::ArreterService(FContexte, PlanningDe(AContenu));
    // Reached only when the stop raised nothing. The entity is then asked to update, so that the
    // displayed state follows the service.
    if (FEntite) FEntite->ForcerActualisation(false, 0, 0);
}

void TContenuServeurDonnees::InstallerOuSupprimerService(TListeSelec* AListe, bool AInstaller)
{
    InstallerOuSupprimerServicePlanning(PremierArticleChoisi(AListe), AInstaller);
}

// The two directions do not work alike. Installing means opening the planning, with its questions
// and its queued treatment; removing acts at once, without a confirmation, and keeps the planning
// in the base.
void TContenuServeurDonnees::InstallerOuSupprimerServicePlanning(uint32_t AArticle, bool AInstaller)
{
    TypeAffServeurDonnees c;
    if (!Table()->LireLigneServeur(AArticle, c)) return;
    if (AInstaller) {
        AdministrerPlanning(AArticle);
        return;
    }
    try {
        CreerServiceWindowsServeur(c, false);
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
        // After a failed removal no notification is sent and the row is not read again, since
        // nothing is known to have changed.
        return;
    }
    if (FContexte.Notification) FContexte.Notification->Invoquer()(TypeDemandeActionEntite::DAE_Actualiser, c.IdentifiantServiceWindows);
    uint32_t article = AArticle;
    // The row is read again before the list is redrawn, so that it no longer shows the removed
    // service. The article is passed through a copy because the table may change it.
    Table()->AjouterOuModifierLigneServeurDonnees(c.NumeroServeurDonnees, article);
    Rafraichir(FListe);
}

void TContenuServeurDonnees::ArreterService(TListeSelec* AListe)
{
    ArreterServicePlanning(PremierArticleChoisi(AListe));
}

// Errors end here as a message, so the menu action that calls it receives no exception. An article
// that no longer matches a planning row, for instance with nothing selected, does nothing.
void TContenuServeurDonnees::ArreterServicePlanning(uint32_t AArticle)
{
    TypeAffServeurDonnees c;
    if (!Table()->LireLigneServeur(AArticle, c)) return;
    try {
        ArreterServiceWindowsServeur(c);
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
}
