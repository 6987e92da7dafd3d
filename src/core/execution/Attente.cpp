#include "core/execution/Attente.h"
#include "core/ErreursWindows.h"
#include "core/TempsUtc.h"
#include "core/execution/Thread.h"
#include <limits>

VW_RESOURCESTRING(SArretApplicationEnCours, "Arrêt de l'application en cours...");

namespace {
int64_t AjouterSature(int64_t a, int64_t b)
{
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}
} // namespace

TConditionAttenteDelai::TConditionAttenteDelai(int64_t ADelaiMs)
    : inherited(true), FEcheance(AjouterSature(int64_t(TickCourantMs()), ADelaiMs))
{
}

bool TConditionAttenteDelai::EstAtteinte(bool AArretEnCours, bool)
{
    if (!FAtteinte) FAtteinte = AArretEnCours || int64_t(TickCourantMs()) > FEcheance;
    return FAtteinte;
}

TAttenteBloquante::TAttenteBloquante() : inherited(true)
{
    if (!FEvenement.IsValid()) throw ExceptionDerniereErreurWindows(SEchecCreationEvenement, QString());
}

void TAttenteBloquante::Reveiller(TThread*)
{
    FEvenement.Set();
}

void TAttenteBloquante::DoitAttendre(bool& AAttendre, bool& AReverifier)
{
    AAttendre = true;
    AReverifier = false;
}

void TAttenteBloquante::Attendre(IConditionFinDAttente* ACondition, int64_t APas)
{
    // Clamped, so that a step of 2^32 ms neither wraps to 0 (a busy loop) nor means no limit.
    const uint32_t attenteUnitaire = DelaiAttenteWindows(APas);
    struct Compteur
    {
        std::atomic<int32_t>& n;
        explicit Compteur(std::atomic<int32_t>& c) : n(c) { ++n; }
        ~Compteur() { --n; }
    } compteur(FCompteurAttentesEnCours);
    for (;;) {
        if (ACondition->EstAtteinte(false, false)) return;
        bool attendre = true, reverifier = false;
        DoitAttendre(attendre, reverifier);
        if (reverifier && ACondition->EstAtteinte(false, true)) return;
        if (attendre && FEvenement.Wait(attenteUnitaire) == WinErr::WAIT_FAILED)
            throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("WaitForSingleObject"));
    }
}

void AttendreDelai(IAttente* AAttente, int64_t ADelaiMs, int64_t APasMs)
{
    if (ADelaiMs == 0) return;
    RefPtr<IAttente> attente(AAttente);
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    RefPtr<IConditionFinDAttente> condition(NewObject<TConditionAttenteDelai>(ADelaiMs));
    attente->Attendre(condition.Get(), APasMs == 0 ? ADelaiMs : APasMs);
}

EAbort CreerExceptionArretApplication()
{
    return EAbort(LoadResString(SArretApplicationEnCours));
}
