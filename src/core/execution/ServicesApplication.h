#pragma once
// Application services: small objects that the main loop runs, cooperatively, whenever it has
// no message to process, by trigger and priority.
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include <memory>

struct IServiceVelloria : virtual IInterface
{
    VW_INTERFACE(IServiceVelloria, "{1C4FC6CA-13B2-43DA-896D-A8534D13CB79}")
    virtual bool GetActif() = 0;
    virtual void SetActif(bool AValeur) = 0;
    // True when the service has nothing more to do for now: the loop may sleep.
    virtual bool Executer() = 0;
    // False when the service must not run now (already running further up the call stack).
    virtual bool DebutExecution() = 0;
    virtual void FinExecution() = 0;
};

enum class TypeDeclenchementServiceVelloria : uint8_t {
    dsvBouclePrincApp = 0,
    dsvIdle = 1,
};

enum class TypePrioriteServiceVelloria : uint8_t {
    psvEnPremier = 0,
    psvIndifferent = 1,
    psvEnDernier = 2,
};

// The process-wide registry of the services. Main thread only.
//
// One registry serves both triggers. Until the application's main loop switches the main-loop
// trigger on, a main-loop registration is kept with the idle services and both triggers run the
// same three lists (what services registered before the loop exists rely on). Once switched on,
// main-loop registrations keep lists of their own, run by the main-loop step only: the idle step
// of a wait runs the idle services without them.
class TServicesApplication : public TClasseFinalisable
{
    VW_CLASS(TServicesApplication, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TServicesApplication)
public:
    // Moves the service to the list of the trigger and priority; true when it was not registered.
    static bool Ajouter(IServiceVelloria* AService, TypeDeclenchementServiceVelloria ADeclenchement,
                        TypePrioriteServiceVelloria APriorite, bool AActiverService);
    static bool Enlever(IServiceVelloria* AService);
    // Runs the active services in priority order; true when every one that ran is done. A service
    // that raises leaves the result as it was and is reported once until it runs through again;
    // the others still run.
    static bool Invoquer(TypeDeclenchementServiceVelloria ADeclenchement);
    // After the main loop: deactivates every service and empties the lists.
    static void Arreter();
    // The application's main loop switches it on once, for the rest of the process; tests switch
    // it back.
    static void ActiverDeclenchementBouclePrincipale(bool AActif);
    static bool DeclenchementBouclePrincipaleActif();
    static void Finaliser();
};

// The usual base of a service: an active flag and a guard against nested runs.
class TServiceVelloriaNonReentrant : public TAvecInterfaces<TObjetInterfacable, IServiceVelloria>
{
    VW_CLASS(TServiceVelloriaNonReentrant, TObjetInterfacable)
public:
    explicit TServiceVelloriaNonReentrant(bool ALiberationAuto = true) : inherited(ALiberationAuto) {}

    bool GetActif() override { return FActif; }
    void SetActif(bool AValeur) override { FActif = AValeur; }
    bool DebutExecution() override;
    void FinExecution() override { --FNbExecutions; }

protected:
    bool    FActif = false;
    int32_t FNbExecutions = 0;
};

// The condition handed to the main loop: reached when some service still has work, so that the
// loop goes round again instead of waiting for a message.
class TConditionAttenteBouclePrincipale : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteBouclePrincipale, TObjetInterfacable)
public:
    TConditionAttenteBouclePrincipale() : inherited(true) {}
    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;
};

RefPtr<IConditionFinDAttente> CreerConditionAttenteBouclePrincipale();

// Waits, without blocking the main thread, for a long blocking job run by a worker thread, then
// finishes it on the main thread. Descendants create and start the thread, store it in
// FThreadTraitement and call Enregistrer.
class TServiceTraitementLongBloquantThreadSecondaire : public TAvecInterfaces<TObjetInterfacable, IServiceVelloria>
{
    VW_CLASS(TServiceTraitementLongBloquantThreadSecondaire, TObjetInterfacable)
public:
    explicit TServiceTraitementLongBloquantThreadSecondaire(bool ALiberationAuto = true)
        : inherited(ALiberationAuto) {}
    ~TServiceTraitementLongBloquantThreadSecondaire() override;

    void Enregistrer();

    // Active while a thread is set.
    bool GetActif() override { return bool(FThreadTraitement); }
    // False waits for the thread without limit and frees it.
    void SetActif(bool AValeur) override;
    bool Executer() override;
    bool DebutExecution() override;
    void FinExecution() override { --FNbExecutions; }

protected:
    // Reads the results of the thread, which has ended.
    virtual void TraitementTermine() = 0;
    virtual void ApresTraitementTermine() {}

    std::unique_ptr<TThread, FreeObjectDeleter> FThreadTraitement;
    int32_t FNbExecutions = 0;
};
