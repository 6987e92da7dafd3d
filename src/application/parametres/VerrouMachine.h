#pragma once
// The machine-wide lock of a settings file, shared by the console, the servers and their
// services: the wait is bounded and ends in an error, never in a silent fall-through.
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "platform/NamedLock.h"

VW_EXCEPTION_CLASS(EVerrouMachine, Exception);
VW_RESOURCESTRING_EXTERNE(SVerrouMachineOccupe);
VW_RESOURCESTRING_EXTERNE(SVerrouMachineImpossible);

class TVerrouMachine
{
public:
    static constexpr uint32_t DelaiAttenteParDefautMs = 20000;

    // Raises EVerrouMachine when the lock file cannot be made.
    explicit TVerrouMachine(const QString& ANom);

    // Raises EVerrouMachine SVerrouMachineOccupe after the wait.
    void Acquerir();
    void Liberer() { FVerrou.Release(); }
    const QString& Nom() const { return FNom; }

    // Tests shorten the wait of every lock.
    static void DefinirDelaiAttente(uint32_t ADelaiMs);
    static uint32_t DelaiAttente();

private:
    QString   FNom;
    NamedLock FVerrou;
};

// Held for a scope.
class TTenueVerrouMachine
{
public:
    explicit TTenueVerrouMachine(TVerrouMachine& AVerrou) : FVerrou(AVerrou) { FVerrou.Acquerir(); }
    ~TTenueVerrouMachine() { FVerrou.Liberer(); }
    TTenueVerrouMachine(const TTenueVerrouMachine&) = delete;
    TTenueVerrouMachine& operator=(const TTenueVerrouMachine&) = delete;

private:
    TVerrouMachine& FVerrou;
};
