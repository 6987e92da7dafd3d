/*
 * Keeps the console's registry of administered servers, filled from one of three sources settled
 * at construction: a single direct target, a list of remote servers, or the local servers read
 * from a shared store. InitialiserServeurs does the first filling; later changes come from the
 * list's notifications or from ChargerServeursSignales, and pass through Enregistrer and Retirer.
 * The registry owns the models in FServeurs and tells its subscribers when they come and go. To
 * make a new local server, it chooses an executable, requests a system service under a GUID, then
 * waits for a running model with that GUID to appear in the map.
 */
#include "servers/GestionServeursAdministres.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/ApplicationGraphique.h"
#include "application/ApplicationVelloria.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/identite/SignalementServeurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/VWFactoryGUID.h"
#include "core/execution/Attente.h"
#include "core/system/LigneDeCommande.h"
#include "core/Format.h"
#include "network/MessagesPortsTcp.h"
#include "core/system/Path.h"
#include "platform/UserIds.h"
#include "servers/SignalementServeursAdministrables.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>

VW_RESOURCESTRING(SExecutableIntrouvable, "Impossible de trouver un exécutable compatible.\r\nVeuillez réinstaller l'applicatif");
VW_RESOURCESTRING(SDemarrageNouveauServeur, "Veuillez patienter pendant le démarrage de l'application");
VW_RESOURCESTRING(SConfirmationSuppressionServeurADistance,
                  "Confirmez-vous la suppression de l'administration à distance de ce serveur ?");

// Gives back an untouched result when the switch, the address or the port is absent or empty, so
// an incomplete command line means no direct target rather than an error. Once the three are
// there, a bad port raises EConvertError: "80a" fails on its letter before any conversion.
TypeInfosAdministrationADistance LireAdministrationADistance(const std::vector<uint16_t>& APortsInterdits)
{
    TypeInfosAdministrationADistance r;
    QString adresse, port;
    if (!TLigneDeCommande::ParametrePresent(QStringLiteral("AdminDistance")) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("AdresseServeur"), adresse) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("PortServeur"), port) || adresse.isEmpty() || port.isEmpty())
        return r;
    // a number of 1 to 65535 outside the forbidden ones, never a service name nor a number cut to 16 bits
    const bool chiffres = std::all_of(port.begin(), port.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    uint16_t p = 0;
    QString message;
    // The general text is used for a port with other characters than digits, and for a refusal
    // that brought no message of its own. A message from VerifierPortTcp is kept as it is.
    if (!chiffres) message = Format(LoadResString(SPortInvalide), {port});
    else if (!VerifierPortTcp(port, true, APortsInterdits, p, message) && message.isEmpty())
        message = Format(LoadResString(SPortInvalide), {port});
    // Thrown before the result is filled, so Active_MonoServeur is never true with an unchecked
    // port.
    if (!message.isEmpty()) throw EConvertError(message);
    r.Active_MonoServeur = true;
    r.AdresseServeur = adresse;
    r.PortServeur = p;
    return r;
}

RefPtr<IGestionServeursAdministres> GetServiceGestionServeursAdministres()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionServeursAdministres>();
}

namespace {

// Returns a reference to the one static string, so the setter and the readers work on the same
// value. While it is empty, the prefix is derived from the console's path.
QString& PrefixeChoisi()
{
    static QString p;   // NOLINT: set by tests only
    return p;
}

QString& CheminConsoleChoisi()
{
    static QString c;   // NOLINT: set by tests only
    return c;
}

// The chosen path wins. Otherwise Qt is asked only when an application object exists, because
// applicationFilePath needs one; without it the first command line word is used.
QString CheminConsole()
{
    if (!CheminConsoleChoisi().isEmpty()) return CheminConsoleChoisi();
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : TLigneDeCommande::ParamStr(0);
}

// An executable that a system service may run: the servers' and consoles' shared file names it,
// so only a file that root owns, that neither group nor others may change (nor its folder), and
// that lies under the installation prefix is trusted.
bool ExecutableDeConfiance(const QString& AChemin)
{
    const QString prefixe = TGestionServeursAdministres::PrefixeInstallation();
    const QString chemin = QFileInfo(AChemin).absoluteFilePath();
    // The separator is part of the comparison: with the prefix /opt/vw, the path /opt/vw2/bin/x
    // must not match, and it would if the bare text were compared.
    if (prefixe.isEmpty() || !chemin.startsWith(prefixe.endsWith(u'/') ? prefixe : prefixe + u'/')) return false;
    // The folder is checked like the file, since whoever may write in a folder can replace a file
    // in it without having any right on the file itself.
    for (const QString& c : {chemin, QFileInfo(chemin).absolutePath()}) {
        struct stat st {};
        // A file or folder that cannot be examined is refused, not skipped.
        if (stat(QFile::encodeName(c).constData(), &st) != 0) return false;
        if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
    }
    return true;
}

} // namespace

// The registry's subscriber to the list of remote servers.
class TAbonneListeServeursAdministresADistance
    : public TAvecInterfaces<TObjetInterfacable, IAbonneListeServeursAdministresADistance>
{
    VW_CLASS(TAbonneListeServeursAdministresADistance, TObjetInterfacable)
public:
    explicit TAbonneListeServeursAdministresADistance(TGestionServeursAdministres* ARegistre)
        : inherited(true), FRegistre(ARegistre) {}
    // The subscriber is counted by reference and may outlive the registry. With the pointer
    // cleared, a late notification does nothing instead of reaching a destroyed object.
    void Oublier() { FRegistre = nullptr; }
    // Passes false for AImmediat, so the addition goes through the deferred queue when there is
    // one, outside the list's own notification.
    void SurAjoutServeurAdministreADistance(const QString& AIdentifiant) override
    {
        if (FRegistre) FRegistre->TraiterAjoutServeurADistance(AIdentifiant, false);
    }
    void SurModificationServeurAdministreADistance(const QString& AIdentifiant) override
    {
        if (FRegistre) FRegistre->TraiterModificationServeurADistance(AIdentifiant);
    }
    void SurSuppressionServeurAdministreADistance(const QString& AIdentifiant) override
    {
        if (FRegistre) FRegistre->TraiterSuppressionServeurADistance(AIdentifiant);
    }

private:
    TGestionServeursAdministres* FRegistre;   // unsubscribes this one before it goes
};

void TGestionServeursAdministres::DefinirPrefixeInstallation(const QString& APrefixe)
{
    PrefixeChoisi() = APrefixe;
}

// Goes up twice from the console when no prefix was chosen: /opt/vw/bin/console gives /opt/vw/bin,
// then /opt/vw. The result decides which executables ExecutableDeConfiance accepts.
QString TGestionServeursAdministres::PrefixeInstallation()
{
    if (!PrefixeChoisi().isEmpty()) return PrefixeChoisi();
    // <prefix>/bin/<console>
    return QFileInfo(QFileInfo(CheminConsole()).absolutePath()).absolutePath();
}

void TGestionServeursAdministres::DefinirCheminConsole(const QString& AChemin)
{
    CheminConsoleChoisi() = AChemin;
}

// The direct target takes precedence: when it is active, FModeListeDistante stays false even if
// the list is in remote mode. FModeListeDistante is worked out from the parameters and not from
// the other fields, so it does not depend on the order in which the fields are initialised.
TGestionServeursAdministres::TGestionServeursAdministres(TInstanciateurGestionServeurAdministre AInstanciateur,
                                                         const QString& ANomBaseTube, const TypeTextesGestionServeurs& ATextes,
                                                         const TypeInfosAdministrationADistance& ACibleDirecte,
                                                         IListeServeursAdministresADistance* AListeServeursADistance,
                                                         IGestionTraitementDiffere* AGestionTraitementDiffere,
                                                         IInformationApplication* AInformationApplication, IAttente* AAttente,
                                                         IDossierSpecial* ADossierSpecial, IStockageFichiers* AStockage)
    : inherited(true),
      FInstanciateur(std::move(AInstanciateur)),
      FNomBaseTube(ANomBaseTube),
      FTextes(ATextes),
      FCibleDirecte(ACibleDirecte),
      FListeServeursADistance(AListeServeursADistance),
      FModeListeDistante(!ACibleDirecte.Active_MonoServeur && AListeServeursADistance && AListeServeursADistance->GetModeDistant()),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FInformationApplication(AInformationApplication),
      FAttente(AAttente),
      FDossierSpecial(ADossierSpecial),
      FAbonnes(TInvocateurMultiple::CreerPourType<IAbonneGestionServeursAdministres>())
{
    // Local servers are the remaining case, and need both the special folders and the
    // application's description. When FPersistance stays null, InitialiserServeurs loads nothing
    // in this mode.
    if (!FCibleDirecte.Active_MonoServeur && !FModeListeDistante && ADossierSpecial && AInformationApplication) {
        try {
            FPersistance = std::make_unique<TPersistanceInfosServeursAdministres>(
                AInformationApplication, ADossierSpecial, AInformationApplication->GetCodeGenre(), AStockage);
        } catch (const std::exception&) {
            // the machine's folder or lock cannot be made (a user without the product's rights):
            // the console starts, without local servers
            FPersistance.reset();
        }
        // Signalling is made only once the store is there, since what it announces is read through
        // FPersistance.
        if (FPersistance)
            FSignalement.reset(NewObject<TGestionSignalementServeursAdministrables>(this, AGestionTraitementDiffere, ANomBaseTube, AAttente));
    }
    // The subscription depends on the list alone, not on the mode. The handlers therefore test
    // FModeListeDistante first and ignore changes when the list is not the source.
    if (FListeServeursADistance) {
        FAbonneListe = NewObject<TAbonneListeServeursAdministresADistance>(this);
        FListeServeursADistance->GetInvocateurAbonnes()->Abonner(FAbonneListe.Get(), false);
    }
}

// The order matters: first no more notifications from the list, then the models, then the
// signalling object, which was given a pointer to this registry, and the store last.
TGestionServeursAdministres::~TGestionServeursAdministres()
{
    if (FAbonneListe) {
        FListeServeursADistance->GetInvocateurAbonnes()->Desabonner(FAbonneListe.Get());
        FAbonneListe->Oublier();
    }
    LibererServeurs();
    FSignalement.reset();
    FPersistance.reset();
}

// An unknown identifier is answered as a server that is off and without a service, so callers need
// not check for it first.
TypeEtatServeurAdministre TGestionServeursAdministres::GetEtatServeur(const QString& AIdentifiant)
{
    TGestionServeurAdministreSignale* s = FServeurs.value(AIdentifiant);
    return s ? s->GetEtat() : TypeEtatServeurAdministre::ESA_EteintSansService;
}

// Takes ownership of AEntiteAccueil, which LibererServeurs frees. The direct target is registered
// under the fixed key "tcp" and shows its errors; if it cannot be added, the console has nothing
// to administer and is ended. Entries of the remote list are added without messages, so one
// unreachable name does not hold up the others.
void TGestionServeursAdministres::InitialiserServeurs(TEntiteAdministrable* AEntiteAccueil)
{
    FEntiteAccueil = AEntiteAccueil;
    if (FCibleDirecte.Active_MonoServeur) {
        if (!AjouterServeurADistance(FCibleDirecte.AdresseServeur, FCibleDirecte.PortServeur, QStringLiteral("tcp"), QString(),
                                     QString(), true)) {
            FCibleIrresolue = true;
            TerminerConsole();
        }
    } else if (FModeListeDistante) {
        for (const TypeServeurAdministreADistance& e : FListeServeursADistance->GetServeurs())
            AjouterServeurADistance(e.AdresseServeur, e.PortServeur, e.Identifiant, e.Nom, e.Description, false);
    } else if (FPersistance) {
        ChargerServeursSignales(true);
    }
}

// Each field is emptied before its objects are freed, so code that runs during their destruction
// finds an empty registry and no half-freed model. A second call finds nothing to do.
void TGestionServeursAdministres::LibererServeurs()
{
    if (TEntiteAdministrable* accueil = std::exchange(FEntiteAccueil, nullptr)) FreeObject(accueil);
    const QMap<QString, TGestionServeurAdministreSignale*> serveurs = std::exchange(FServeurs, {});
    for (TGestionServeurAdministreSignale* s : serveurs) FreeObject(s);
}

// Takes ownership of AServeur even when it fails: on a duplicate identifier the newcomer is freed
// and the registered model stays. LeverDoublon must not return, because the insertion below would
// then store a freed pointer.
void TGestionServeursAdministres::Enregistrer(const QString& AIdentifiant, TGestionServeurAdministreSignale* AServeur)
{
    if (FServeurs.contains(AIdentifiant)) {
        FreeObject(AServeur);
        Conteneurs::LeverDoublon();
    }
    FServeurs.insert(AIdentifiant, AServeur);
}

// Subscribers are told while the model is still alive, so that they can let go of it. Afterwards
// AServeur is only compared as a pointer until it is found in the map; if it is no longer there,
// nothing is freed a second time.
void TGestionServeursAdministres::Retirer(TGestionServeurAdministreSignale* AServeur, bool ANotifier)
{
    if (ANotifier) FAbonnes->Invoquer()->SurSuppressionServeur(AServeur);
    // looked up again: a subscriber may have removed it meanwhile
    for (auto it = FServeurs.begin(); it != FServeurs.end(); ++it) {
        if (it.value() != AServeur) continue;
        FServeurs.erase(it);
        FreeObject(AServeur);
        return;
    }
}

// Resolves the name, makes the model, registers it, then tells the subscribers. True means that
// the model is in the map, not that the server answers. An identifier already present ends in the
// duplicate error of Enregistrer.
bool TGestionServeursAdministres::AjouterServeurADistance(const QString& AHote, uint16_t APort, const QString& AIdentifiant,
                                                          const QString& ANom, const QString& ADescription,
                                                          bool AAfficherErreurs)
{
    TypeAdresseWinsock adresse{};
    QString erreur;
    try {
        // Both address families are requested, and PremiereAdresseIpv4 makes the choice among the
        // answers.
        const TypeTableauAdressesWinsock a = ResoudreNomDNS(AHote, QString::number(APort), 0, AF_UNSPEC, SOCK_STREAM, 0);
        if (!a.isEmpty()) adresse = PremiereAdresseIpv4(a);
    } catch (const std::exception& E) {
        erreur = TexteException(E);
    }
    // Only a caller that shows errors stops on a failed resolution. For the others the text is
    // kept, and serves below to choose how the attach point is made.
    if (AAfficherErreurs && !erreur.isEmpty()) {
        MessageInformationSansTitre(erreur);
        return false;
    }
    // unresolved, it is registered with its name alone: each attempt resolves it again and never
    // aims at an all-zero address
    // a console whose data servers' screens are not there administers none
    if (!FInstanciateur) return false;
    // With a resolved address the maker is given that address; after a failure it is given the
    // host name and port instead.
    const RefPtr<IInstanciateurPointDAttache> instanciateur(
        erreur.isEmpty() ? NewObject<TInstanciateurPointDAttacheSocket>(adresse) : NewObject<TInstanciateurPointDAttacheSocket>(AHote, APort));
    TGestionServeurAdministreSignale* s = FInstanciateur(instanciateur.Get(), QString());
    Enregistrer(AIdentifiant, s);
    s->AdresseAffichee = AHote;
    s->IdentifiantUnique = AIdentifiant;
    s->SetLibelles(ANom, ADescription);
    // Called last, so subscribers receive a model that is already registered, identified and
    // labelled.
    FAbonnes->Invoquer()->SurAjoutServeur(s);
    return true;
}

// Brings the map in line with the entries of the store, matched by service identifier. An entry at
// the console's own version updates its model or creates one; an entry at another version removes
// the model it had, and creates none. With ASansNotification, used for the first filling,
// subscribers are not told.
void TGestionServeursAdministres::ChargerServeursSignales(bool ASansNotification)
{
    if (!FPersistance) return;
    // The loop runs over this local result and not over FServeurs, so Retirer and Enregistrer may
    // change the map along the way.
    const TypeInfosServeurs infos = FPersistance->GetInfosServeursAdministres();
    const TypeVersion version = FInformationApplication->GetVersion();
    for (const TypeInfosServeurAdministre& e : infos.InfosServeursSignales) {
        TGestionServeurAdministreSignale* s = FServeurs.value(e.IdentifiantServiceWindows);
        const bool memeVersion = e.Version == version;
        if (s && memeVersion) {
            s->Nom = e.Nom;
            s->Descriptif = e.Descriptif;
            s->CheminExecutable = e.CheminCompletExe;
            s->DefinirInformationApplication(e.Version, e.Plateforme, e.PaysDistribution);
            if (!ASansNotification) s->NotifierSignalement();
            // Reconnection comes after the fields are refreshed, so that it starts with the new
            // description of the server.
            s->Reconnecter();
        } else if (s) {
            // The version no longer equals the console's, typically after one side was updated, so
            // the model leaves the registry although the entry is still in the store.
            Retirer(s, !ASansNotification);
        } else if (FInstanciateur && memeVersion && !e.IdentifiantServiceWindows.isEmpty()) {
            const RefPtr<IInstanciateurPointDAttache> instanciateur(
                NewObject<TInstanciateurPointDAttacheTubeNomme>(e.NomTubeNomme, UtilisateurServeursLocaux()));
            s = FInstanciateur(instanciateur.Get(), e.GUID);
            s->GUID = e.GUID;
            s->IdentifiantUnique = e.IdentifiantServiceWindows;
            s->NomServiceWindows = e.IdentifiantServiceWindows;
            s->Nom = e.Nom;
            s->Descriptif = e.Descriptif;
            s->CheminExecutable = e.CheminCompletExe;
            s->DefinirInformationApplication(e.Version, e.Plateforme, e.PaysDistribution);
            // the model's making waits, and a reading done meanwhile may have brought it in
            if (FServeurs.contains(e.IdentifiantServiceWindows)) {
                FreeObject(s);
                continue;
            }
            Enregistrer(e.IdentifiantServiceWindows, s);
            if (!ASansNotification) FAbonnes->Invoquer()->SurAjoutServeur(s);
        }
    }
}

// Called twice for one addition when a queue exists: first with false, which only queues the
// identifier, then with true from the deferred treatment, which does the work.
void TGestionServeursAdministres::TraiterAjoutServeurADistance(const QString& AIdentifiant, bool AImmediat)
{
    if (!FModeListeDistante) return;
    if (!AImmediat) {
        if (FGestionTraitementDiffere) {
            FGestionTraitementDiffere->Ajouter(
                RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereAjoutServeurADistance>(this, AIdentifiant)).Get(), true);
            return;
        }
        // without a queue, at once rather than not at all
    }
    // The entry is read when the addition is carried out, not when it was announced, so a change
    // made to it in between is taken into account.
    const TypeServeurAdministreADistance e = FListeServeursADistance->GetServeur(AIdentifiant);
    AjouterServeurADistance(e.AdresseServeur, e.PortServeur, e.Identifiant, e.Nom, e.Description, false);
}

// Only the name and description are passed on to the model. The attach point keeps the address and
// port it was made with.
void TGestionServeursAdministres::TraiterModificationServeurADistance(const QString& AIdentifiant)
{
    if (!FModeListeDistante) return;
    TGestionServeurAdministreSignale* s = FServeurs.value(AIdentifiant);
    if (!s) return;
    const TypeServeurAdministreADistance e = FListeServeursADistance->GetServeur(AIdentifiant);
    s->SetLibelles(e.Nom, e.Description);
}

void TGestionServeursAdministres::TraiterSuppressionServeurADistance(const QString& AIdentifiant)
{
    if (!FModeListeDistante) return;
    if (TGestionServeurAdministreSignale* s = FServeurs.value(AIdentifiant)) Retirer(s, true);
}

bool TTraitementDiffereAjoutServeurADistance::Executer()
{
    // True marks the deferred pass; with false the treatment would queue another one like itself
    // instead of adding the server.
    FRegistre->TraiterAjoutServeurADistance(FIdentifiantServeur, true);
    return true;
}

// Ignores a pointer of another type and a model that is not in this registry, so the two removal
// paths can count on a registered model.
void TGestionServeursAdministres::SupprimerServeur(TGestionServeurAdministre* AServeur, bool AConfirmer)
{
    auto* s = dynamic_cast<TGestionServeurAdministreSignale*>(AServeur);
    if (!s || !FServeurs.values().contains(s)) return;
    if (FModeListeDistante) SupprimerServeurADistance(s, AConfirmer);
    else SupprimerServeurLocal(s, AConfirmer);
}

void TGestionServeursAdministres::SupprimerServeurADistance(TGestionServeurAdministreSignale* AServeur, bool AConfirmer)
{
    if (AConfirmer && MessageConfirmation(LoadResString(SConfirmationSuppressionServeurADistance), QString()) != mrYes) return;
    // the list tells this registry, which lets the model go
    FListeServeursADistance->SupprimerServeur(AServeur->IdentifiantUnique);
}

// The handler, when one is set, replaces the launch of the configuration mode. Creation and
// removal of services both pass here, so it sees both.
void TGestionServeursAdministres::DemanderServiceSysteme(const TypeParamConfigAdminWindows& AParam)
{
    if (FDemandeServiceSysteme) FDemandeServiceSysteme(AParam);
    else LancerConfigAdminWindows(nullptr, AParam, nullptr);
}

// Removes the service first, then the store's entry, then the model. A refusal at the question
// leaves the three untouched.
void TGestionServeursAdministres::SupprimerServeurLocal(TGestionServeurAdministreSignale* AServeur, bool AConfirmer)
{
    // Read once, before the question, so that the text shown to the user and the action taken
    // agree even if the state changes while the dialog is open.
    const bool avecService = AServeur->ServiceWindowsInstalle();
    if (AConfirmer) {
        const QString question = avecService ? FTextes.MessageConfirmationSuppressionServeurAvecSWin
                                             : FTextes.MessageConfirmationSuppressionServeurSansSWin;
        if (MessageConfirmation(question, QString()) != mrYes) return;
    }
    if (avecService) {
        TypeParamConfigAdminWindows p;
        p.ModeSilencieux = true;
        p.ServiceWindows.Action = TypeGenreActionServiceWindows::GASW_Suppression;
        p.ServiceWindows.Identifiant = AServeur->NomServiceWindows;
        DemanderServiceSysteme(p);
    }
    if (FPersistance) FPersistance->SupprimerServeur(AServeur->NomServiceWindows);
    // Comes last because it frees the model, whose NomServiceWindows the two steps above still
    // need.
    Retirer(AServeur, true);
}

// Gathers executables from the registered models, then from the store, and returns the one whose
// folder shares the longest path with the console. This prefers the installation the console
// itself runs from. The result is empty when no candidate qualifies.
QString TGestionServeursAdministres::GetCheminExecutableServeur()
{
    const TypeVersion version = FInformationApplication->GetVersion();
    const TypePlateforme plateforme = FInformationApplication->GetPlateforme();
    QStringList candidats;
    // A candidate must have the console's exact version and platform, exist on disk and pass
    // ExecutableDeConfiance. The comparisons come first, so the disk is not consulted for an entry
    // of another version.
    const auto retenir = [&](const QString& AChemin, const TypeVersion& AVersion, TypePlateforme APlateforme) {
        if (AVersion == version && APlateforme == plateforme && !AChemin.isEmpty() && QFileInfo::exists(AChemin) &&
            ExecutableDeConfiance(AChemin))
            candidats << AChemin;
    };
    for (TGestionServeurAdministreSignale* s : std::as_const(FServeurs))
        if (s->InformationApplication)
            retenir(s->CheminExecutable, s->InformationApplication->GetVersion(), s->InformationApplication->GetPlateforme());
    if (FPersistance)
        for (const TypeInfosExecutable& e : FPersistance->GetInfosServeursAdministres().InfosExecutables)
            retenir(e.CheminCompletExe, e.Version, e.Plateforme);
    const QString console = CheminConsole();
    QString retenu;
    qsizetype longueur = 1;   // the root alone is no common folder
    for (const QString& c : std::as_const(candidats)) {
        const qsizetype l = TPath::RepertoireCommun(console, QFileInfo(c).absolutePath()).size();
        // For a console in /opt/vw/bin, a common folder /opt/vw/bin counts 11 characters and beats
        // /opt/vw, which counts 7. On a tie the first one found stays, so models come before the
        // store's entries.
        if (l > longueur) {
            longueur = l;
            retenu = c;
        }
    }
    return retenu;
}

// An empty AGUID means a brand new server, for which a GUID is created. The executable is looked
// for before anything is requested, so a failure there leaves no service behind.
void TGestionServeursAdministres::AjouterNouveauServeur(const QString& AGUID)
{
    // An empty confirmation text means that no question is asked.
    if (!FTextes.MessageConfirmationAjoutServeur.isEmpty() &&
        MessageConfirmation(FTextes.MessageConfirmationAjoutServeur, QString()) != mrYes)
        return;
    const QString chemin = GetCheminExecutableServeur();
    if (chemin.isEmpty()) {
        MessageInformationSansTitre(LoadResString(SExecutableIntrouvable));
        return;
    }
    const RefPtr<IProgression> progression = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie},
                                                              LoadResString(SDemarrageNouveauServeur));
    if (progression) progression->Afficher();
    // The same GUID names the service to create and later recognises the model that announces
    // itself, so it must be settled before the request.
    const QString guid = AGUID.isEmpty() ? TVWFactoryGUID::CreateGUID() : AGUID;
    {
        // the service of the new server, made and started by the elevated mode
        TypeParamConfigAdminWindows p;
        p.SansMessageReussite = true;
        p.ServiceWindows.Action = TypeGenreActionServiceWindows::GASW_CreationDemarrage;
        p.ServiceWindows.Identifiant = guid;
        p.ServiceWindows.Executable = chemin;
        DemanderServiceSysteme(p);
    }
    // The deadline is taken after the service request has returned, so time spent in that request
    // does not shorten the wait for the announcement.
    const uint64_t echeance = TickServeursAdministres() + DelaiAnnonceNouveauServeurMs;
    bool trouve = false;
    // Waits one step before each look at the map, so at least one look takes place. The new model
    // is registered by other code that runs during AttendreDelai, not by this loop.
    do {
        AttendreDelai(FAttente.Get(), PasAttenteNouveauServeurMs);
        for (TGestionServeurAdministreSignale* s : std::as_const(FServeurs)) {
            // Letter case is ignored in the GUID. A model that is registered but still off does
            // not count yet, and the wait goes on.
            if (s->GUID.compare(guid, Qt::CaseInsensitive) != 0 || s->EstEteint()) continue;
            if (progression) progression->Masquer();
            trouve = true;
            s->SaisirLibelles();
            // Leaves the iteration at once, because the map may have changed while the labels were
            // being entered.
            break;
        }
    } while (!trouve && TickServeursAdministres() <= echeance);
    // On success the waiting window was hidden before SaisirLibelles; this covers the deadline
    // passing with no server found.
    if (!trouve && progression) progression->Masquer();
}


