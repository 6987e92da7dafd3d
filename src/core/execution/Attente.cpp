#include "core/execution/Attente.h"
#include "core/ErreursWindows.h"
#include "core/TempsUtc.h"
#include "core/execution/Thread.h"
#include "platform/WindowsErrors.h"
#include <algorithm>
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
        if (attendre && Bloquer(attenteUnitaire) == WinErr::WAIT_FAILED)
            throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("WaitForSingleObject"));
    }
}

void TAttenteBloquante::AjouterSource(std::shared_ptr<TSourceAttente> ASource)
{
    const std::lock_guard verrou(FVerrouSources);
    FSources.push_back(std::move(ASource));
}

void TAttenteBloquante::EnleverSource(const TSourceAttente* ASource)
{
    const std::lock_guard verrou(FVerrouSources);
    std::erase_if(FSources, [ASource](const std::shared_ptr<TSourceAttente>& s) { return s.get() == ASource; });
}

bool TAttenteBloquante::AvecSources() const
{
    const std::lock_guard verrou(FVerrouSources);
    return !FSources.empty();
}

uint32_t TAttenteBloquante::Bloquer(uint32_t AAttenteMs)
{
    // the thread's own arrays, kept from block to block: a block allocates nothing
    struct TTableaux
    {
        std::vector<std::shared_ptr<TSourceAttente>> Sources;
        std::vector<int> Descripteurs;
        std::vector<size_t> Debuts;   // where each source's descriptors start
        std::unique_ptr<bool[]> Prets;
        size_t CapacitePrets = 0;
    };
    thread_local TTableaux t;
    {
        const std::lock_guard verrou(FVerrouSources);
        if (FSources.empty()) return FEvenement.Wait(AAttenteMs);
        t.Sources.assign(FSources.begin(), FSources.end());
    }
    t.Descripteurs.clear();
    t.Debuts.clear();
    for (const auto& s : t.Sources) {
        t.Debuts.push_back(t.Descripteurs.size());
        s->DebutBlocage(t.Descripteurs);
    }
    t.Debuts.push_back(t.Descripteurs.size());
    if (t.CapacitePrets < t.Descripteurs.size() + 1) {
        t.CapacitePrets = t.Descripteurs.size() + 1;
        t.Prets.reset(new bool[t.CapacitePrets]);
    }
    bool* prets = t.Prets.get();
    std::fill_n(prets, t.Descripteurs.size() + 1, false);
    const uint32_t resultat = AttendreEvenementOuDescripteurs(t.Descripteurs.data(), prets, t.Descripteurs.size(), AAttenteMs);
    const uint32_t erreur = resultat == WinErr::WAIT_FAILED ? GetLastError() : 0;
    for (size_t i = 0; i < t.Sources.size(); ++i)
        t.Sources[i]->FinBlocage(t.Descripteurs.data() + t.Debuts[i], prets + t.Debuts[i], t.Debuts[i + 1] - t.Debuts[i]);
    // a source removed meanwhile is not kept alive by this thread
    t.Sources.clear();
    if (resultat == WinErr::WAIT_FAILED) SetLastError(erreur);
    return resultat;
}

uint32_t TAttenteBloquante::AttendreEvenementOuDescripteurs(const int* ADescripteurs, bool* APrets, size_t ANombre, uint32_t AAttenteMs)
{
    return FEvenement.WaitOrReadable(ADescripteurs, APrets, ANombre, AAttenteMs);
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
