#pragma once
// Refreshes a set of objects from the main loop's idle step, every period (a still screen too)
// and on demand, never while the user has a combo box's list dropped down, nor while an input is
// being edited or a drag is under way, nor inside a wait or a modal loop (the refresh then comes at
// the first main-loop idle step after it).
#include "core/ObjetInterfacable.h"
#include "core/execution/ServicesApplication.h"
#include <QList>
#include <memory>

class QTimer;

struct IActualisable : virtual IInterface
{
    VW_INTERFACE(IActualisable, "{4A9C3747-3532-4017-B1C4-A976183B9E78}")
    virtual void Actualiser() = 0;
};

// Created inactive and registered with the application services; its owner activates it while
// the screen it serves is current, and releases it with Liberer. Never run re-entrantly.
class TServiceVelloriaActualisation : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceVelloriaActualisation, TServiceVelloriaNonReentrant)
public:
    explicit TServiceVelloriaActualisation(int32_t APeriodeSecondes);
    ~TServiceVelloriaActualisation() override;

    // Arreter, then the release: at once when nothing references the object.
    void Liberer();
    // Empties the lists, deactivates and leaves the application services; the lists take nothing
    // afterwards.
    void Arreter();

    // A change of state makes the next idle step refresh everything.
    void SetActif(bool AActif) override;
    // Refreshes when the period has elapsed; always true (nothing left to do).
    bool Executer() override;

    // Once per list.
    void AjouterActualisable(IActualisable* AObjet, bool APeriodique);
    void RetirerActualisable(IActualisable* AObjet, bool APeriodique);
    // Refreshes the plain list, and the periodic one with AAvecPeriodiques, in insertion order,
    // while the service is active. EAbort from an object ends its list's pass; other exceptions
    // are ignored.
    void Actualiser(bool AAvecPeriodiques);

private:
    void ActualiserListe(const QList<RefPtr<IActualisable>>& AListe);
    // The periodic refresh runs at the main loop's own idle step only.
    static bool EtapeDeLaBouclePrincipale();
    // The idle step runs only after an event: a timer due at the next refresh brings one.
    void ReveillerALEcheance();

    int64_t FPeriodeMs;
    uint64_t FProchaineActualisation = 0;   // ms of the tick count; 0: at the next idle step
    QList<RefPtr<IActualisable>> FPeriodiques;
    QList<RefPtr<IActualisable>> FSimples;
    bool FArrete = false;
    std::unique_ptr<QTimer> FReveil;
};

// True while the focus is in a combo box whose list is dropped down.
bool ListeDeroulanteOuverte();
