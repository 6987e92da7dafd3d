/*
 * Puts a bounded wait and readable errors around a named lock: opening and acquiring both turn a
 * non-zero code into EVerrouMachine. The delay is one value for the whole process, read afresh by
 * each acquisition.
 */
#include "application/parametres/VerrouMachine.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/WindowsErrors.h"
#include <atomic>

VW_RESOURCESTRING(SVerrouMachineOccupe,
                  "Le fichier est réservé par un autre programme (verrou « %s ») : attente abandonnée après %d s. Réessayez plus tard.");
VW_RESOURCESTRING(SVerrouMachineImpossible, "Le verrou « %s » ne peut être créé dans « %s » : %s");

namespace {
std::atomic<uint32_t> GDelaiAttenteMs{TVerrouMachine::DelaiAttenteParDefautMs};
} // namespace

TVerrouMachine::TVerrouMachine(const QString& ANom) : FNom(ANom)
{
    if (const uint32_t code = FVerrou.Open(ANom))
        throw EVerrouMachine(Format(LoadResString(SVerrouMachineImpossible), {ANom, LockFolder(), MessageSystemeErreurWindows(int32_t(code))}));
}

void TVerrouMachine::Acquerir()
{
    const uint32_t delai = GDelaiAttenteMs.load();
    if (const uint32_t code = FVerrou.Acquire(delai)) {
        // A timeout gets its own message; other codes carry the system's text. The delay is
        // rounded up to whole seconds: 300 ms gives (300 + 999) / 1000 = 1, not 0.
        if (code == WinErr::WAIT_TIMEOUT)
            throw EVerrouMachine(Format(LoadResString(SVerrouMachineOccupe), {FNom, int32_t((delai + 999) / 1000)}));
        throw EVerrouMachine(Format(LoadResString(SVerrouMachineImpossible), {FNom, LockFolder(), MessageSystemeErreurWindows(int32_t(code))}));
    }
}

void TVerrouMachine::DefinirDelaiAttente(uint32_t ADelaiMs)
{
    GDelaiAttenteMs = ADelaiMs;
}

uint32_t TVerrouMachine::DelaiAttente()
{
    return GDelaiAttenteMs.load();
}
