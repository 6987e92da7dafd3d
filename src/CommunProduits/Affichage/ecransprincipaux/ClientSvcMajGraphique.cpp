/*
 * Puts the update service's operations in front of the administrator. The low-level client answers
 * the service when it wants to stop the console, and the graphical client searches for a version,
 * asks, downloads and installs. Both update procedures check the version, then its availability
 * and whether a stop is possible, and only then ask their question. Once the service has asked for
 * the stop, the shared ArretPourMajDemande state silences the boxes of Confirmer and Informer and
 * makes questions count as No. The secondary client starts an installed compatible version, or
 * installs it first.
 */
#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/orthographe/FrameAfficHtml.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "application/LancementExecutable.h"
#include "core/execution/MainLoopServices.h"
#include "application/update/ErreursSvcMaj.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "serialisation/Resultat.h"
#include <QFileInfo>

VW_RESOURCESTRING(SMajSaisieEnCours, "Une saisie est en cours.");
VW_RESOURCESTRING(SMajDemandeArret,
                  "Le service de mise à jour demande l'arrêt de l'application pour installer une version plus récente. "
                  "Cliquez sur \"Annuler\" si vous souhaitez annuler cette installation.");
VW_RESOURCESTRING(SMajAnnuleeParUtilisateur, "L'installation a été annulée par l'utilisateur.");
VW_RESOURCESTRING(SMajDejaDerniereVersion, "Vous disposez déjà de la dernière version.");
VW_RESOURCESTRING(SMajVersionDisponibleInstaller, "Une version plus récente est disponible. Voulez-vous l'installer ?");
VW_RESOURCESTRING(SMajTelechargerEtInstaller, "Voulez-vous télécharger et installer une version plus récente ?");
VW_RESOURCESTRING(SMajLancePlusieursFois,
                  "%s est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?");
VW_RESOURCESTRING(SMajVersionNePermetPasConnexion, "Cette version ne vous permet pas de vous connecter.");
VW_RESOURCESTRING(SMajCompatibleDejaInstallee, "La version compatible étant déjà installée, elle va être lancée.");
VW_RESOURCESTRING(SMajInstallerCompatible, "Voulez-vous installer la version compatible %s ?");
VW_RESOURCESTRING(SMajImpossibleTitre, "Mise à jour impossible");
VW_RESOURCESTRING(SMajProxyEmpeche,
                  "Un proxy empêche la mise à jour automatique d'VELLORIA WORKS de fonctionner correctement.");

// The temporary RefPtr holds the wait object for the duration of the base constructor call.
TClientBasNiveauSvcMajGraphique::TClientBasNiveauSvcMajGraphique(
    IInformationApplication* AInformation, IAttente* AAttente, TPersistanceParametresApplicatif* AParametres,
    IConfigClientsHttp* AConfigHttp, const TypeParamClientSvcMaj& ADefaut, TFournisseurNomService ANomService,
    bool AConnecterMaintenant, const TypeVersion& AVersionParametres, TEnvironnementClientSvcMaj AEnvironnement)
    : inherited(AInformation, AAttente, AParametres, AConfigHttp, ADefaut,
                RefPtr<IGestionAttenteMaxInterlocuteur>(NewObject<TPatienceInterlocuteur>(true)).Get(),
                std::move(ANomService), AConnecterMaintenant, AVersionParametres, std::move(AEnvironnement))
{
}

int32_t TClientBasNiveauSvcMajGraphique::ConfirmerArretPourMaj()
{
    // no answer within the delay counts as OK: the installation goes on
    return MessageSimpleAvecDelai(LoadResString(SMajDemandeArret), QString(), DelaiConfirmationArretMs, GenreMessageConfirmation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, true, 1, 0);
}

// The checks go from cheapest to most intrusive: an entry under way refuses without a box, then
// the administrator is asked if the service made the request, and the base class decides last.
// Only mrCancel refuses, so the mrNone of an expired delay lets the stop go on.
bool TClientBasNiveauSvcMajGraphique::ArretPossible(bool ADemandeParService, QString& ARaisonRefus)
{
    if (TSingletonGestionSaisies::EstEnSaisie()) {
        ARaisonRefus = LoadResString(SMajSaisieEnCours);
        return false;
    }
    if (ADemandeParService) {
        if (ConfirmerArretPourMaj() == mrCancel) {
            ARaisonRefus = LoadResString(SMajAnnuleeParUtilisateur);
            return false;
        }
    }
    return inherited::ArretPossible(ADemandeParService, ARaisonRefus);
}

// Anything but mrYes is a refusal, including a box closed without an answer. Callers cannot tell a
// No from a stop in progress, and treat both as "do nothing".
bool TClientSvcMajGraphique::Confirmer(const QString& ATexte)
{
    if (ClientBasNiveau()->ArretPourMajDemande()) return false;
    return MessageConfirmation(ATexte, QString()) == mrYes;
}

void TClientSvcMajGraphique::Informer(const QString& ATexte)
{
    if (ClientBasNiveau()->ArretPourMajDemande()) return;
    MessageInformationSansTitre(ATexte);
}

// Common end of the two update procedures. The result tells whether the console is being stopped
// for the update, not whether something was installed. When no stop is under way, scheduled
// updates are allowed again.
bool TClientSvcMajGraphique::Terminer()
{
    const bool arret = ClientBasNiveau()->ArretPourMajDemande();
    if (!arret) ClientBasNiveau()->SetMajProgrammeeAutorisee(true);
    return arret;
}

void TClientSvcMajGraphique::AfficherErreur(const std::exception& AErreur, bool ASilencieux)
{
    // EAbort stands for an interruption and is never shown.
    if (dynamic_cast<const EAbort*>(&AErreur) || ASilencieux) return;
    if (const auto* r = dynamic_cast<const EResultat*>(&AErreur)) {
        const RefPtr<IResultat> resultat = const_cast<EResultat*>(r)->GetResultat();
        // A reply of the wrong MIME type gets its own window, which blames a proxy and shows the
        // content received in place of the expected answer. Other results fall through to the
        // plain message.
        if (const RefPtr<IErreurTypeMimeNonValide> mime = Interroger<IErreurTypeMimeNonValide>(resultat)) {
            if (ClientBasNiveau()->ArretPourMajDemande()) return;
            TFrameAfficHtml::Afficher(LoadResString(SMajImpossibleTitre), LoadResString(SMajProxyEmpeche),
                                      TexteException(AErreur), mime->GetContenuReponse());
            return;
        }
    }
    Informer(TexteException(AErreur));
}

// The download comes before the question about other running copies, so a No there leaves the
// version downloaded but not installed. Exceptions pass to the callers, which hand them to
// AfficherErreur.
void TClientSvcMajGraphique::TelechargerEtInstaller(const TypeVersion& AVersion, bool ADisponible, bool)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    if (!ADisponible) client->TelechargerVersion(AVersion);
    if (client->NombreAutresClientsDeMemeExecutable() != 0) {
        if (Confirmer(Format(LoadResString(SMajLancePlusieursFois), {client->GetInformationApplication()->GetNomApplication()})))
            client->InstallerVersion(AVersion);
    } else {
        client->InstallerVersion(AVersion);
    }
}

bool TClientSvcMajGraphique::MettreAJourDerniereVersion(bool ASilencieux)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    const TypeVersion courante = client->GetInformationApplication()->GetVersion();
    TypeVersion derniere;
    try {
        derniere = client->ChercherDerniereVersion(!ASilencieux);
        // Recorded before any question, so the best version is known even when a silent search
        // goes no further.
        SetMeilleureVersion(derniere);
    } catch (const EAbort&) {
        // An interrupted or failed search returns without Terminer, so the permission for
        // scheduled updates stays as it was.
        return false;
    } catch (const std::exception& e) {
        if (!ASilencieux) Informer(TexteException(e));
        return false;
    }
    // A silent search offers an installation only if the start-up option is on. With the option
    // off it still ends through Terminer.
    if (!ASilencieux || client->GetParametres().MajDemarrage) {
        if (derniere > courante) {
            try {
                const bool disponible = client->VersionDisponible(derniere);
                QString raison;
                // The refusal becomes an exception so that its reason is shown by the handler
                // below, and the administrator is not asked about an installation that could not
                // start.
                if (!client->ArretPossiblePourMaj(raison)) throw Exception(raison);
                if (Confirmer(LoadResString(disponible ? SMajVersionDisponibleInstaller : SMajTelechargerEtInstaller)))
                    TelechargerEtInstaller(derniere, disponible, ASilencieux);
            } catch (const std::exception& e) {
                AfficherErreur(e, false);
            }
        } else if (!ASilencieux) {
            Informer(LoadResString(SMajDejaDerniereVersion));
        }
    }
    return Terminer();
}

bool TClientSvcMajGraphique::MettreAJourVersion(const TypeVersion& AVersion, bool AOptionnelle, bool ASilencieux)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    SetMeilleureVersion(AVersion);
    const TypeVersion courante = client->GetInformationApplication()->GetVersion();
    if (!(AVersion > courante) || QuatriemeNumeroSuperieurA127(AVersion) != QuatriemeNumeroSuperieurA127(courante)) {
        client->SetMajProgrammeeAutorisee(false);
        if (!ASilencieux) Informer(LoadResString(SMajDejaDerniereVersion));
        return false;
    }
    // True for a silent call with the start-up option off. It hides errors and optional questions,
    // but not the compulsory question below.
    const bool bloque = ASilencieux && !client->GetParametres().MajDemarrage;
    bool disponible = false;
    try {
        disponible = client->VersionDisponible(AVersion);
        QString raison;
        if (!client->ArretPossiblePourMaj(raison)) throw Exception(raison);
    } catch (const std::exception& e) {
        if (!dynamic_cast<const EAbort*>(&e) && !bloque) Informer(TexteException(e));
        return false;
    }
    const QString question = LoadResString(disponible ? SMajVersionDisponibleInstaller : SMajTelechargerEtInstaller);
    bool accepte = false;
    // A compulsory version is asked about even in silence, since the administrator cannot connect
    // without it. An optional one is always asked about interactively, but in silence only if the
    // option is on and the version needs no download.
    if (!AOptionnelle)
        accepte = Confirmer(LoadResString(SMajVersionNePermetPasConnexion) + QLatin1Char('\n') + question);
    else if (!bloque && !(ASilencieux && !disponible))
        accepte = Confirmer(question);
    if (!accepte) return false;
    try {
        TelechargerEtInstaller(AVersion, disponible, ASilencieux);
    } catch (const std::exception& e) {
        AfficherErreur(e, false);
    }
    return Terminer();
}

TClientSvcMajGraphiqueSecondaire::TClientSvcMajGraphiqueSecondaire(IClientBasNiveauSvcMaj* AClientBasNiveau,
                                                                   TLanceur ALanceur)
    : inherited(AClientBasNiveau), FLanceur(std::move(ALanceur))
{
}

void TClientSvcMajGraphiqueSecondaire::LancerEtTerminer(const QString& AExecutable)
{
    // A supplied launcher replaces both the start of the program and the end of the console.
    if (FLanceur) {
        FLanceur(AExecutable);
        return;
    }
    // the program found by the service, with its own folder as working folder; no shell
    LancerExecutable(AExecutable, {}, QFileInfo(AExecutable).absolutePath(), QStringLiteral("open"), false, 5, true, nullptr);
    // Reached only if the launch did not throw, so a failed start leaves the console running.
    MainLoopServices::Terminer();
}

bool TClientSvcMajGraphiqueSecondaire::InstallerVersionCompatible(const TypeVersion& AVersion)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    // An empty path means that the version is not installed.
    const QString installee = client->LaVersionEstInstallee(AVersion);
    if (!installee.isEmpty()) {
        Informer(LoadResString(SMajVersionNePermetPasConnexion) + QLatin1Char('\n') + LoadResString(SMajCompatibleDejaInstallee));
        LancerEtTerminer(installee);
        return true;
    }
    const QString nom = client->GetInformationApplication()->GetNomAvecVersionDe(AVersion, 4, 2);
    if (!Confirmer(LoadResString(SMajVersionNePermetPasConnexion) + QStringLiteral("\n\n") +
                   Format(LoadResString(SMajInstallerCompatible), {nom})))
        return false;
    const QString chemin = client->InstallerVersionMajeure(AVersion);
    // Without a path there is nothing to start, so the console stays open and the caller gets
    // false.
    if (chemin.isEmpty()) return false;
    LancerEtTerminer(chemin);
    return true;
}
