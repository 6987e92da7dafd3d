/*
 * Stops a server's application, drives its Windows service and applies what the server pushes to
 * the console. CreerActionsEtAbonnes gives the entity two actions and three subscribers. The
 * actions' update handlers recompute their state from the server, and their execute handlers read
 * it again before acting. The subscribers hold a bare pointer to the entity and forward the
 * server's calls to it, and progress indicators are found through the entity's Progressions map by
 * the identifier the server sends. LibererActionsEtAbonnes must run while the entity is still
 * whole, because it ends the subscriptions and clears those pointers.
 */
#include "servers/GestionServeurAdministreSignaleActions.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/execution/MainLoopServices.h"
#include "servers/GestionServeurAdministreSignale.h"

VW_RESOURCESTRING(SArreterApplication, "Arrêter l'application %s");
VW_RESOURCESTRING(SDroitsInsuffisantsActionsServeur, "Droits insuffisants");
VW_RESOURCESTRING(SInstallerServiceWindows, "Installer le service Windows de ce serveur");
VW_RESOURCESTRING(SDemarrerServiceWindows, "Démarrer le service Windows de ce serveur");
VW_RESOURCESTRING(SArreterServiceWindows, "Arrêter le service Windows de ce serveur");
VW_RESOURCESTRING(SPilotageServicesIndisponible, "Le gestionnaire des services Windows n'est pas disponible.");
VW_RESOURCESTRING(SChoixFichiersIndisponible, "Le choix de fichiers et de dossiers n'est pas disponible.");
VW_RESOURCESTRING(SArretPourMajDemande,
                  "Le serveur « %s » annonce une mise à jour et demande la fermeture de la console.\r\n"
                  "Voulez-vous fermer la console maintenant ?");
VW_RESOURCESTRING(STitreMiseAJour, "Mise à jour");

namespace {
// Returned by reference so that DefinirTerminaisonConsole can replace the function in place. Being
// local to the function, the static is built at its first use, whatever the order in which other
// statics are initialised.
std::function<void()>& Terminaison()
{
    static std::function<void()> t;   // NOLINT: a test hook, empty in the program
    return t;
}

// Turns a missing extension into an exception, so that the callers' catch blocks show a message
// where a null pointer would otherwise be dereferenced.
RefPtr<IPilotageServicesSysteme> PilotageServices()
{
    const RefPtr<IPilotageServicesSysteme> p = GetPilotageServicesSysteme();
    if (!p) throw Exception(LoadResString(SPilotageServicesIndisponible));
    return p;
}

// Same contract as PilotageServices, but GetChoixFichier and GetChoixRepertoire do not catch: the
// exception reaches whoever asked for the chooser.
RefPtr<IFabriqueChoixSystemeFichiers> FabriqueChoix()
{
    const RefPtr<IFabriqueChoixSystemeFichiers> f = GetFabriqueChoixSystemeFichiers();
    if (!f) throw Exception(LoadResString(SChoixFichiersIndisponible));
    return f;
}

// An error of an action is shown; an abort stays silent.
void SignalerErreur(const std::exception& E)
{
    // The pointer form of dynamic_cast gives null for any other exception type, where the
    // reference form would throw in its turn.
    if (dynamic_cast<const EAbort*>(&E)) return;
    MessageInformationSansTitre(QString::fromUtf8(E.what()));
}
} // namespace

RefPtr<IPilotageServicesSysteme> GetPilotageServicesSysteme() { return ExtensionProcessus<IPilotageServicesSysteme>(); }
RefPtr<IFabriqueChoixSystemeFichiers> GetFabriqueChoixSystemeFichiers()
{
    return ExtensionProcessus<IFabriqueChoixSystemeFichiers>();
}

void TerminerConsole()
{
    if (Terminaison()) Terminaison()();
    else MainLoopServices::Terminer();
}

void DefinirTerminaisonConsole(std::function<void()> ATerminaison)
{
    // An empty function brings back the ending through the main loop, since TerminerConsole tests
    // the function before calling it.
    Terminaison() = std::move(ATerminaison);
}

// --- progress indicators of the administered server ---

void TGestionServeurAdministre::AjouterProgression(const TGUID& AIdentifiant, IProgression* AProgression)
{
    // An identifier already present has its indicator replaced: the map drops its reference to the
    // former one without hiding it.
    Progressions.insert(AIdentifiant, RefPtr<IProgression>(AProgression));
}

void TGestionServeurAdministre::RetirerProgression(const TGUID& AIdentifiant)
{
    Progressions.remove(AIdentifiant);
}

bool TGestionServeurAdministre::TryGetProgression(const TGUID& AIdentifiant, RefPtr<IProgression>& AProgression) const
{
    // An unknown identifier yields a null reference, so AProgression is overwritten in both cases
    // and keeps nothing from before the call.
    AProgression = Progressions.value(AIdentifiant);
    return bool(AProgression);
}

bool TGestionServeurAdministre::ProgressionAffichee() const
{
    for (const RefPtr<IProgression>& p : Progressions)
        if (p->EstAffiche()) return true;
    return false;
}

void TGestionServeurAdministre::MasquerProgressions()
{
    // a copy: hiding an indicator may run the loop, which may bring a Liberer
    const QList<RefPtr<IProgression>> progressions = Progressions.values();
    // The list holds references of its own, so an indicator removed from the map during the loop
    // stays alive until its Masquer has returned.
    for (const RefPtr<IProgression>& p : progressions) p->Masquer();
}

// Null stands both for an unknown identifier and for an entity already forgotten. A non-null
// result therefore means that FEntite was set, which is what lets Afficher use it without another
// test.
RefPtr<IProgression> TAbonneNotificationsProgression::Trouver(const TGUID& AIdentifiant)
{
    RefPtr<IProgression> p;
    if (FEntite) FEntite->TryGetProgression(AIdentifiant, p);
    return p;
}

void TAbonneNotificationsProgression::Instancier(const TGUID& AIdentifiant, TVWPatienceOptions AOptions, const QString& ACaption)
{
    if (!FEntite) return;
    const RefPtr<IFabriqueProgressionsServeur> fabrique = ExtensionProcessus<IFabriqueProgressionsServeur>();
    const RefPtr<IProgression> p = fabrique ? fabrique->CreerProgression(AOptions, ACaption) : CreerProgression(AOptions, ACaption);
    // Null must stay out of the map: ProgressionAffichee and MasquerProgressions call its values
    // without testing them.
    if (p) FEntite->AjouterProgression(AIdentifiant, p.Get());
}

void TAbonneNotificationsProgression::Liberer(const TGUID& AIdentifiant)
{
    if (FEntite) FEntite->RetirerProgression(AIdentifiant);
}

void TAbonneNotificationsProgression::Afficher(const TGUID& AIdentifiant)
{
    const RefPtr<IProgression> p = Trouver(AIdentifiant);
    // The order matters: p is tested first, and only a found indicator guarantees an entity to
    // ask. While the entity's refresh is inactive the indicator is kept but not shown.
    if (!p || !FEntite->GetActualisation()->GetActif()) return;
    // a minimised console shows nothing: the next Afficher will
    const RefPtr<IFenetrePrincipaleConsole> fenetre = GetFenetrePrincipaleConsole();
    // Without a registered main window the console counts as not minimised, and the indicator is
    // shown.
    if (fenetre && fenetre->EstMinimisee()) return;
    p->Afficher();
}

void TAbonneNotificationsProgression::Masquer(const TGUID& AIdentifiant)
{
    const RefPtr<IProgression> p = Trouver(AIdentifiant);
    // An identifier that is not held brings no refresh either.
    if (!p) return;
    p->Masquer();
    FEntite->ForcerActualisation(true, 0, 0);
}

// Like the five setters below, forwards without testing whether the indicator is shown, so a
// server can prepare one between Instancier and Afficher.
void TAbonneNotificationsProgression::SetChangeTitre(const TGUID& AIdentifiant, const QString& ATexte)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetTitre(ATexte);
}

void TAbonneNotificationsProgression::SetTexteInfo(const TGUID& AIdentifiant, const QString& ATexte)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetTexteInfo(ATexte);
}

void TAbonneNotificationsProgression::SetValeur(const TGUID& AIdentifiant, int32_t AValeur)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetValeur(AValeur);
}

void TAbonneNotificationsProgression::SetValeurMin(const TGUID& AIdentifiant, int32_t AValeurMin)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetValeurMin(AValeurMin);
}

void TAbonneNotificationsProgression::SetValeurMax(const TGUID& AIdentifiant, int32_t AValeurMax)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetValeurMax(AValeurMax);
}

void TAbonneNotificationsProgression::SetOptions(const TGUID& AIdentifiant, TVWPatienceOptions AOptions)
{
    if (const RefPtr<IProgression> p = Trouver(AIdentifiant)) p->SetOptions(AOptions);
}

// --- labels and the update service ---

void TAbonneAdministrationApplicatifServeur::SurChangementsLibelles(const QString& ANom, const QString& ADescriptif)
{
    // The labels typed in SaisirLibelles reach the entity by this notification, as that method
    // edits copies.
    if (FEntite) FEntite->SetLibelles(ANom, ADescriptif);
}

void TGestionServeurAdministreSignale::SaisirLibelles()
{
    if (!Deverrouiller()) return;
    const RefPtr<IDialogueLibellesServeur> dialogue = ExtensionProcessus<IDialogueLibellesServeur>();
    // The dialog writes into copies, so a cancelled entry or a refused call leaves the entity's
    // own labels as they were. A dialog that is not registered counts as a cancel.
    QString nom = Nom, descriptif = Descriptif;
    if (!dialogue || !dialogue->SaisirLibelles(nom, descriptif)) return;
    try {
        GetService<IServiceAdministrationApplicatifServeur>()->AffecterLibelles(nom, descriptif);
        Actualiser();
    } catch (const std::exception& E) {
        SignalerErreur(E);
    }
}

void TAbonneClientSvcMajServeurAdministre::SurArretPourMaj()
{
    if (FEntite) FEntite->SurArretPourMaj();
}

// --- the wait before the stop ---

TConditionAttenteTraitementDiffere::TConditionAttenteTraitementDiffere(IGestionTraitementDiffere* AGestion)
    : inherited(true), FGestion(AGestion), FEcheance(TickServeursAdministres() + DelaiMaxMs)
{
}

// The result is latched: a queue that fills and empties again between two checks would otherwise
// turn the condition false after it was reached. With a condition built at tick 10000, the
// deadline is 12000: an empty queue gives false at 11950 and true at 12000. Without a queue, only
// the deadline or AForcee ends the wait.
bool TConditionAttenteTraitementDiffere::EstAtteinte(bool AForcee, bool)
{
    if (!FAtteinte)
        FAtteinte = AForcee || (FGestion && FGestion->ContientTraitements()) || TickServeursAdministres() >= FEcheance;
    return FAtteinte;
}

bool TPatienceInterlocuteurAS::DoitAfficherPatience()
{
    // Once the entity is forgotten, no indicator can compete with the wait window, so it may show.
    return !FEntite || !FEntite->ProgressionAffichee();
}

// --- the entity's actions ---

void TGestionServeurAdministreSignale::CreerActionsEtAbonnes()
{
    ActionArretApplication = new TAction();
    ActionArretApplication->OnUpdate = TNotifyEvent::De<&TGestionServeurAdministreSignale::ActualiserActionArretApplication>(this);
    ActionArretApplication->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreSignale::ExecuterActionArretApplication>(this);
    ActionServiceWindows = new TAction();
    ActionServiceWindows->OnUpdate = TNotifyEvent::De<&TGestionServeurAdministreSignale::ActualiserActionServiceWindows>(this);
    ActionServiceWindows->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreSignale::ExecuterActionServiceWindows>(this);
    LibellerActionArretApplication();

    AbonneSvcMaj = NewObject<TAbonneClientSvcMajServeurAdministre>(this);
    AbonneProgressions = NewObject<TAbonneNotificationsProgression>(this);
    AbonneAdministrationApplicatif = NewObject<TAbonneAdministrationApplicatifServeur>(this);
    // Without an interlocutor the actions and subscribers exist all the same; they are just not
    // subscribed to anything.
    if (!Interlocuteur) return;
    TGestionnaireInvocateursMultiplesCS* g = Interlocuteur->GetGestionnaireInvocateursMultiplesCS();
    g->GetInvocateur<IAbonneClientSvcMaj>()->Abonner(AbonneSvcMaj.Get(), false);
    g->GetInvocateur<IFabriqueProgressionAsync>()->Abonner(AbonneProgressions.Get(), false);
    g->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()->Abonner(AbonneAdministrationApplicatif.Get(), false);
}

void TGestionServeurAdministreSignale::LibererActionsEtAbonnes()
{
    // The three subscribers are created together, so testing one answers for all. The test also
    // covers an entity on which CreerActionsEtAbonnes has not run.
    if (Interlocuteur && AbonneSvcMaj) {
        TGestionnaireInvocateursMultiplesCS* g = Interlocuteur->GetGestionnaireInvocateursMultiplesCS();
        g->GetInvocateur<IAbonneClientSvcMaj>()->Desabonner(AbonneSvcMaj.Get());
        g->GetInvocateur<IFabriqueProgressionAsync>()->Desabonner(AbonneProgressions.Get());
        g->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()->Desabonner(AbonneAdministrationApplicatif.Get());
    }
    // Forgetting is needed besides unsubscribing: the subscribers are reference-counted and may
    // outlive the entity if someone still holds them. A late call then finds a null pointer and
    // does nothing.
    if (AbonneSvcMaj) AbonneSvcMaj->Oublier();
    if (AbonneProgressions) AbonneProgressions->Oublier();
    if (AbonneAdministrationApplicatif) AbonneAdministrationApplicatif->Oublier();
    if (PatienceInterlocuteur) PatienceInterlocuteur->Oublier();
    delete ActionArretApplication;
    // LibellerActionArretApplication tests this pointer, so it may still be called afterwards.
    ActionArretApplication = nullptr;
    delete ActionServiceWindows;
    ActionServiceWindows = nullptr;
}

void TGestionServeurAdministreSignale::LibellerActionArretApplication()
{
    // Either may be absent: the application's information can be unknown when the action is
    // created, which then keeps its text until the next call.
    if (ActionArretApplication && InformationApplication)
        ActionArretApplication->setText(Format(LoadResString(SArreterApplication), {InformationApplication->GetNomApplication()}));
}

QString TGestionServeurAdministreSignale::GetLibelleActionServiceWindows(uint8_t AMode)
{
    switch (AMode) {
    case 1: return LoadResString(SDemarrerServiceWindows);
    case 2: return LoadResString(SArreterServiceWindows);
    // Mode 0 lands here, as would any value other than 1 and 2.
    default: return LoadResString(SInstallerServiceWindows);
    }
}

// The conditions are evaluated from left to right, so the state of the Windows service is asked
// only for a connected server of this machine.
void TGestionServeurAdministreSignale::ActualiserActionArretApplication(QObject*)
{
    // a local server run as an application, not as a service
    ActionArretApplication->setVisible(EstLocal && EstConnecte() && !ServiceWindowsDemarre());
    ActionArretApplication->setEnabled(!EstEteint());
}

void TGestionServeurAdministreSignale::ExecuterActionArretApplication(QObject*)
{
    // The right to stop is checked after the unlock. A login given up ends here without a further
    // message, whereas an unlocked entity without the right gets one.
    if (!Deverrouiller()) return;
    if (PeutArreterServeur()) ArreterApplication();
    else MessageInformation(LoadResString(SDroitsInsuffisantsActionsServeur), QString());
}

void TGestionServeurAdministreSignale::ArreterApplication()
{
    // The refresh is suspended before the pages are taken down and stays so during the wait below,
    // which can last up to 2 s.
    ActiverActualisation(false);
    if (CollectionAffichage) CollectionAffichage->SetObjetAffichageCourant(nullptr);
    bool arrete = false;
    try {
        if (ControleAffichage) {
            ControleAffichage->SetEnabled(false);
            ControleAffichage->ReconstruireOnglets();
        }
        if (Attente) {
            // Running into the deadline is no error: the stop request is sent whether a job
            // appeared in the queue or not.
            const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionAttenteTraitementDiffere>(FGestionTraitementDiffere.Get()));
            Attente->Attendre(condition.Get(), 50);
        }
        const RefPtr<IServiceAdministrationApplicatifServeur> service = Interroger<IServiceAdministrationApplicatifServeur>(
            GetServiceDeGuid(GuidDInterface<IServiceAdministrationApplicatifServeur>()));
        // Throwing sends a missing service down the same path as a refused stop: the message is
        // shown and the pages are enabled again.
        if (!service) throw Exception(Format(QStringLiteral("Service non recensé %s"),
                                             {GuidDInterface<IServiceAdministrationApplicatifServeur>().ToString()}));
        service->StopperApplication();
        // Set as soon as the request has returned and before the lock: an error while locking must
        // not enable the pages of a server that has accepted its stop.
        arrete = true;
        if (Verrouillage) Verrouillage->SetVerrouille(true);
    } catch (const std::exception& e) {
        SignalerErreur(e);
    }
    // the server still runs: its pages come back
    if (!arrete && ControleAffichage) ControleAffichage->SetEnabled(true);
    // a server that left meanwhile gets its refresh back from its next connection
    if (EstConnecte()) {
        ActiverActualisation(true);
        ForcerActualisation(true, 0, 0);
    }
}

void TGestionServeurAdministreSignale::InstallerServiceWindows(bool ADemarrer, bool AOption1, bool AOption2)
{
    // The temporary reference to the parameters lives until the end of the whole expression, so
    // the bare pointer stays valid during the call. Errors are left to the caller.
    PilotageServices()->CreerServiceWindows(GetParametresServiceWindows().Get(), NomServiceWindows, ADemarrer, AOption1, AOption2);
}

// Started is tested before installed, because a started service is also an installed one and would
// otherwise be offered a start. ExecuterActionServiceWindows tests in the same order, so a click
// does what the text says unless the service changed in between.
void TGestionServeurAdministreSignale::ActualiserActionServiceWindows(QObject*)
{
    if (!EstLocal) {
        ActionServiceWindows->setVisible(false);
        return;
    }
    ActionServiceWindows->setVisible(true);
    if (ServiceWindowsDemarre()) {
        ActionServiceWindows->setText(GetLibelleActionServiceWindows(2));
        ActionServiceWindows->setEnabled(GetEtat() == TypeEtatServeurAdministre::ESA_Arrete);
    } else if (ServiceWindowsInstalle()) {
        ActionServiceWindows->setText(GetLibelleActionServiceWindows(1));
        // A local server launched by hand is connected although its service is not started;
        // starting the service is then disabled.
        ActionServiceWindows->setEnabled(!EstConnecte());
    } else {
        ActionServiceWindows->setText(GetLibelleActionServiceWindows(0));
        ActionServiceWindows->setEnabled(true);
    }
}

void TGestionServeurAdministreSignale::ExecuterActionServiceWindows(QObject*)
{
    if (ServiceWindowsDemarre()) {
        if (!Deverrouiller()) return;
        if (!PeutArreterServeur()) {
            MessageInformation(LoadResString(SDroitsInsuffisantsActionsServeur), QString());
            return;
        }
        // Success leaves the refresh suspended here, and the failure branch below turns it back
        // on.
        ActiverActualisation(false);
        // Locked before the stop is attempted and left locked if it fails, so another attempt goes
        // through Deverrouiller again.
        if (Verrouillage) Verrouillage->SetVerrouille(true);
        try {
            PilotageServices()->ArreterServiceWindows(NomServiceWindows);
        } catch (const std::exception& e) {
            // the service still runs: its entity must go on refreshing
            ActiverActualisation(true);
            SignalerErreur(e);
        }
        ForcerActualisation(true, 0, 0);
        return;
    }
    try {
        // The first argument, true, asks for a start as well, so one click on a machine without
        // the service installs and starts it.
        if (ServiceWindowsInstalle()) PilotageServices()->DemarrerServiceWindows(NomServiceWindows);
        else InstallerServiceWindows(true, false, false);
    } catch (const std::exception& e) {
        SignalerErreur(e);
    }
    // Runs after a failure too, so that the display follows what the service really became.
    ForcerActualisation(true, 0, 0);
}

RefPtr<IGUIChoixFichier> TGestionServeurAdministreSignale::GetChoixFichier(bool AForcerLocal, bool AOption)
{
    if (AForcerLocal || EstLocal) return FabriqueChoix()->CreerChoixFichierLocal(AOption);
    return FabriqueChoix()->CreerChoixFichierADistance(this, AOption);
}

RefPtr<IGUIChoixRepertoire> TGestionServeurAdministreSignale::GetChoixRepertoire(bool AForcerLocal, bool AOption)
{
    if (AForcerLocal || EstLocal) return FabriqueChoix()->CreerChoixRepertoireLocal(AOption);
    return FabriqueChoix()->CreerChoixRepertoireADistance(this, AOption);
}

// The type of the instantiator is checked, not just EstLocal, since another one could also claim
// to be local. A null instantiator makes the cast give null, hence false.
bool TGestionServeurAdministreSignale::CanalLocalVerifie() const
{
    // the local socket's instantiator always requires the server's account of its peer
    return EstLocal && dynamic_cast<TInstanciateurPointDAttacheTubeNomme*>(FInstanciateur.Get()) != nullptr;
}

// A connected local server on the checked socket ends the console at once. A remote server, or a
// local one no longer connected, leads to the question.
void TGestionServeurAdministreSignale::SurArretPourMaj()
{
    // anything else may be any process that reached the console: the administrator decides
    if (CanalLocalVerifie() && EstConnecte()) {
        TerminerConsole();
        return;
    }
    // Any answer but yes, including closing the box, leaves the console running.
    if (MessageConfirmation(Format(LoadResString(SArretPourMajDemande), {Nom}), LoadResString(STitreMiseAJour)) == mrYes)
        TerminerConsole();
}
