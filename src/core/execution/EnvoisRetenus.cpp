/*
 * Keeps one hold pointer per thread; each TRetenue swaps its own in and puts the former back, so
 * nested holds must end in reverse order.
 */
#include "core/execution/EnvoisRetenus.h"
#include <utility>

namespace {
thread_local TEnvoisRetenus* GEnvoisRetenus = nullptr;
} // namespace

TEnvoisRetenus::TRetenue::TRetenue(TEnvoisRetenus& AEnvois) : FPrecedents(std::exchange(GEnvoisRetenus, &AEnvois)) {}

TEnvoisRetenus::TRetenue::~TRetenue()
{
    GEnvoisRetenus = FPrecedents;
}

TEnvoisRetenus* TEnvoisRetenus::Courante()
{
    return GEnvoisRetenus;
}

void TEnvoisRetenus::Envoyer()
{
    struct TRemise
    {
        TEnvoisRetenus* Retenus = std::exchange(GEnvoisRetenus, nullptr);
        ~TRemise() { GEnvoisRetenus = Retenus; }
    } remise;
    // Emptied before the loop, so a send held meanwhile joins a fresh list, not the one being
    // walked.
    std::vector<std::function<void()>> envois = std::exchange(FEnvois, {});
    for (std::function<void()>& e : envois) e();
}
