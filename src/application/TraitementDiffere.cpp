/*
 * Puts work off until the application is idle or its main loop comes round. An event, a menu item
 * or a callback is wrapped as a job, and the manager keeps the jobs in two queues, one for each
 * service it registers with the application. Each service calls Traiter on its own queue, which
 * asks the jobs for their state in order and runs at most one per call. Both services share one
 * busy flag, so a start is refused while either is running. A timer ticks as long as a queue holds
 * jobs.
 */
#include "application/TraitementDiffere.h"
#include "application/FermetureFenetres.h"
#include "core/DictionnaireExtensions.h"
#include "core/containers/ContainerErrors.h"
#include "core/execution/MainLoopServices.h"
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

constexpr int IntervalleReveilMs = 500;

// Jobs that use this state are ready at once in normal running and are dropped unrun when the
// application is stopping.
TypeEtatTraitementDiffere EtatParDefaut(bool AArretApplication)
{
    return AArretApplication ? TypeEtatTraitementDiffere::etdAbandonner : TypeEtatTraitementDiffere::etdPret;
}

// Runs a job's call; any exception gives false.
template <typename F>
bool AppelProtege(F&& AAppel)
{
    try {
        AAppel();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TypeEtatTraitementDiffere TTraitementDiffere::GetEtat(bool AArretApplication)
{
    return EtatParDefaut(AArretApplication);
}

// The first attempt to leave the input and close the windows is made here, before the job is
// queued; GetEtat tries again at each pass.
TTraitementDiffereApresSortieSaisieEtFermetureFiches::TTraitementDiffereApresSortieSaisieEtFermetureFiches(QWidget* AControle)
    : FControle(AControle), FAvecControle(AControle != nullptr)
{
    if (AControle) SortirDeSaisieEtFermerFenetres(AControle);
}

TypeEtatTraitementDiffere TTraitementDiffereApresSortieSaisieEtFermetureFiches::GetEtat(bool AArretApplication)
{
    if (AArretApplication) return TypeEtatTraitementDiffere::etdAbandonner;
    // a control destroyed meanwhile leaves every window to close
    if (FAvecControle && SortirDeSaisieEtFermerFenetres(FControle.data())) return TypeEtatTraitementDiffere::etdAttendre;
    return TypeEtatTraitementDiffere::etdPret;
}

TTraitementDiffereMenu::TTraitementDiffereMenu(TMenuItem* AItem, QObject* AEmetteur)
    : inherited(true), FItem(AItem), FEmetteur(AEmetteur)
{
}

bool TTraitementDiffereMenu::Executer()
{
    return AppelProtege([this] {
        if (FItem && FItem->OnClick) FItem->OnClick(FEmetteur);
    });
}

TypeEtatTraitementDiffere TTraitementDiffereMenu::GetEtat(bool AArretApplication)
{
    return EtatParDefaut(AArretApplication);
}

TTraitementDiffereNotifyEvent::TTraitementDiffereNotifyEvent(TNotifyEvent AEvenement, QObject* AEmetteur,
                                                             bool ALibererEmetteur)
    : inherited(true), FEvenement(AEvenement), FEmetteur(AEmetteur), FLibererEmetteur(ALibererEmetteur)
{
}

bool TTraitementDiffereNotifyEvent::Executer()
{
    const bool ok = AppelProtege([this] {
        if (FEvenement) FEvenement(FEmetteur);
    });
    // With the flag set the job owns the emitter, which is deleted even when the event threw. The
    // pointer is emptied first, so a second run could not delete it again.
    if (FLibererEmetteur) delete std::exchange(FEmetteur, nullptr);
    return ok;
}

TypeEtatTraitementDiffere TTraitementDiffereNotifyEvent::GetEtat(bool AArretApplication)
{
    return EtatParDefaut(AArretApplication);
}

TTraitementDiffereCallback::TTraitementDiffereCallback(TMethode<void()> ACallback)
    : inherited(true), FCallback(ACallback)
{
}

bool TTraitementDiffereCallback::Executer()
{
    return AppelProtege([this] {
        if (FCallback) FCallback();
    });
}

TypeEtatTraitementDiffere TTraitementDiffereCallback::GetEtat(bool AArretApplication)
{
    return EtatParDefaut(AArretApplication);
}

TServiceTraitementDiffere::TServiceTraitementDiffere(TGestionTraitementDiffere* AGestion, bool ABouclePrincipale)
    : inherited(true), FGestion(AGestion), FBouclePrincipale(ABouclePrincipale)
{
}

bool TServiceTraitementDiffere::Executer()
{
    return FGestion->Traiter(FBouclePrincipale);
}

bool TServiceTraitementDiffere::DebutExecution()
{
    // The flag belongs to the manager, not to the service: while the idle service runs a job, the
    // main loop service is refused as well, for instance from a nested event loop.
    if (FGestion->FOccupe != 0) return false;
    FGestion->FOccupe = 1;
    return true;
}

// Clears the flag without checking who set it, so it must only follow a DebutExecution that
// returned true.
void TServiceTraitementDiffere::FinExecution()
{
    FGestion->FOccupe = 0;
}

TGestionTraitementDiffere::TGestionTraitementDiffere() : inherited(true), FTimer(std::make_unique<QTimer>())
{
    // No slot is connected here: a tick just gives the event loop something to wake up for, at
    // most half a second after the last start.
    FTimer->setInterval(IntervalleReveilMs);
    // The boolean selects the queue the service drains: false for FIdle, true for
    // FBouclePrincipale.
    FServiceIdle = RefPtr<TServiceTraitementDiffere>(NewObject<TServiceTraitementDiffere>(this, false));
    TServicesApplication::Ajouter(FServiceIdle.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvEnPremier, true);
    FServiceBouclePrincipale = RefPtr<TServiceTraitementDiffere>(NewObject<TServiceTraitementDiffere>(this, true));
    TServicesApplication::Ajouter(FServiceBouclePrincipale.Get(), TypeDeclenchementServiceVelloria::dsvBouclePrincApp,
                                  TypePrioriteServiceVelloria::psvEnPremier, true);
}

TGestionTraitementDiffere::~TGestionTraitementDiffere()
{
    FTimer.reset();
    // The services were given a pointer to this object, so both must be withdrawn before it
    // disappears.
    TServicesApplication::Enlever(FServiceIdle.Get());
    TServicesApplication::Enlever(FServiceBouclePrincipale.Get());
    FServiceIdle = nullptr;
    FServiceBouclePrincipale = nullptr;
}

void TGestionTraitementDiffere::RecenserMenu(QWidget* AMenu)
{
    if (AMenu) RecenserNiveau(AMenu);
}

// Walks submenus recursively, including those under actions that are not TMenuItem. Each level
// catches its own exceptions, so a failure in a submenu does not stop the walk of its parent.
void TGestionTraitementDiffere::RecenserNiveau(QWidget* AMenu)
{
    // a failure ends this level; what was recorded stays
    try {
        for (QAction* action : AMenu->actions()) {
            if (auto* item = dynamic_cast<TMenuItem*>(action)) RecenserMenuItem(item);
            if (QMenu* sousMenu = action->menu()) RecenserNiveau(sousMenu);
        }
    } catch (...) {
    }
}

void TGestionTraitementDiffere::RecenserMenuItem(TMenuItem* AItem)
{
    if (!AItem) return;
    const QString nom = AItem->objectName();
    // A name counts as taken only while its entry still points to an item; an entry that has
    // become null is replaced.
    if (FMenuItems.contains(nom) && FMenuItems.value(nom)) Conteneurs::LeverDoublon();
    FMenuItems.insert(nom, AItem);
}

bool TGestionTraitementDiffere::AjouterNotifyEvent(TNotifyEvent AEvenement, QObject* AEmetteur, bool ALibererEmetteur,
                                                   bool ABouclePrincipale)
{
    RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereNotifyEvent>(AEvenement, AEmetteur, ALibererEmetteur));
    return Ajouter(t.Get(), ABouclePrincipale);
}

// False for an unknown name, a missing handler or a disabled item. Otherwise an immediate call
// tells whether the handler ran without an exception, while a deferred one tells only that the job
// was queued.
bool TGestionTraitementDiffere::ExecuterMenu(const QString& ANom, QObject* AEmetteur, bool AImmediat,
                                             bool ABouclePrincipale)
{
    TMenuItem* item = FMenuItems.value(ANom);
    if (!item || !item->OnClick || !item->isEnabled()) return false;
    QObject* emetteur = AEmetteur ? AEmetteur : item;
    if (AImmediat) return AppelProtege([&] { item->OnClick(emetteur); });
    RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereMenu>(item, emetteur));
    return Ajouter(t.Get(), ABouclePrincipale);
}

bool TGestionTraitementDiffere::Ajouter(ITraitementDiffere* ATraitement, bool ABouclePrincipale)
{
    if (!ATraitement) return false;
    Liste(ABouclePrincipale).append(RefPtr<ITraitementDiffere>(ATraitement));
    // Restarts a timer already running: with jobs added at 0 and 400 ms, the tick comes at 900 ms.
    FTimer->start();
    return true;
}

bool TGestionTraitementDiffere::AjouterCallback(TMethode<void()> ACallback, bool ABouclePrincipale)
{
    RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereCallback>(ACallback));
    return Ajouter(t.Get(), ABouclePrincipale);
}

bool TGestionTraitementDiffere::ContientTraitements()
{
    return !FIdle.isEmpty() || !FBouclePrincipale.isEmpty();
}

bool TGestionTraitementDiffere::Contient(const QString& AIdentifiant)
{
    for (const ListeTraitements* liste : {&FBouclePrincipale, &FIdle})
        for (const RefPtr<ITraitementDiffere>& t : *liste)
            if (t->GetIdentifiant() == AIdentifiant) return true;
    return false;
}

void TGestionTraitementDiffere::Vider()
{
    // the jobs may queue others while they go
    ListeTraitements idle = std::exchange(FIdle, {});
    ListeTraitements principale = std::exchange(FBouclePrincipale, {});
    idle.clear();
    principale.clear();
    // Jobs queued during the clearing are in the members again, so the timer follows what the
    // queues now hold instead of simply being stopped.
    MettreAJourTimer();
}

bool TGestionTraitementDiffere::TimerActif() const
{
    return FTimer && FTimer->isActive();
}

void TGestionTraitementDiffere::MettreAJourTimer()
{
    if (!FTimer) return;
    if (ContientTraitements()) {
        // An active timer is left alone, since starting it again would push back the coming tick.
        if (!FTimer->isActive()) FTimer->start();
    } else {
        FTimer->stop();
    }
}

// Returns true when the queue is empty or no job is ready, even if some still wait, and false when
// jobs remain after one has run. With A waiting, B abandoned, C and D ready, the call removes B,
// runs C, leaves A and D and returns false.
bool TGestionTraitementDiffere::Traiter(bool ABouclePrincipale)
{
    struct TGardeTimer
    {
        TGestionTraitementDiffere* g;
        // Done in a destructor so that the timer is also brought up to date on the early returns
        // and when an exception is rethrown.
        ~TGardeTimer() { g->MettreAJourTimer(); }
    } garde{this};
    // the object may lose its last other reference while a job runs
    const RefPtr<IGestionTraitementDiffere> vivant(this);

    ListeTraitements& liste = Liste(ABouclePrincipale);
    if (liste.isEmpty()) return true;
    const bool arret = MainLoopServices::Termine();
    RefPtr<ITraitementDiffere> choisi;
    // The loop goes over a copy because the queue changes under it: jobs are removed here, and a
    // GetEtat that closes windows may lead to others being added.
    const ListeTraitements instantane = liste;
    for (const RefPtr<ITraitementDiffere>& t : instantane) {
        TypeEtatTraitementDiffere etat = TypeEtatTraitementDiffere::etdAttendre;
        try {
            etat = t->GetEtat(arret);
        } catch (const std::exception& e) {
            liste.removeOne(t);
            // The failing job is already out of the queue, so it is not asked again. If it does
            // not accept the error, the exception leaves Traiter and the jobs behind it wait for
            // another call.
            if (!t->SurErreur(false, e)) throw;
            continue;
        }
        if (etat == TypeEtatTraitementDiffere::etdPret) {
            choisi = t;
            break;
        }
        if (etat == TypeEtatTraitementDiffere::etdAbandonner) liste.removeOne(t);
    }
    if (!choisi) return true;

    // Removed before it runs, so a nested call cannot pick it again and a job that queues itself
    // anew keeps its new place; choisi keeps it alive meanwhile.
    liste.removeOne(choisi);
    try {
        choisi->Executer();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            // The job is told of its error, but its answer is ignored and anything it throws is
            // dropped.
            choisi->SurErreur(true, e);
        } catch (...) {
        }
    }
    // the job may have queued others, or emptied the queue
    return Liste(ABouclePrincipale).isEmpty();
}

bool TryGetGestionTraitementDiffere(RefPtr<IGestionTraitementDiffere>& AGestion)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestion);
}

RefPtr<IGestionTraitementDiffere> GetGestionTraitementDiffere()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionTraitementDiffere>();
}
