/*
 * Keeps the main loop turning while a caller waits for a condition, with a repeating timer that
 * bounds the sleep between two checks. Attendre installs its step and its condition, handles
 * messages until the condition answers true, and lets scope guards put back what it found, which
 * is what allows waits to nest. Reveiller cuts a sleep short through the main loop's wake-up, and
 * the two window methods bracket a modal wait.
 */
#include "application/AttenteApplicationVcl.h"
#include "core/execution/MainLoopServices.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <limits>
#include <vector>

namespace {
using ListeFenetres = std::vector<QPointer<QWidget>>;
} // namespace

TAttenteApplicationVcl::TAttenteApplicationVcl() : inherited(true), FTimer(std::make_unique<QTimer>())
{
}

TAttenteApplicationVcl::~TAttenteApplicationVcl() = default;

void TAttenteApplicationVcl::Reveiller(TThread* AThread)
{
    ReveillerBouclePrincipale(AThread);
}

void TAttenteApplicationVcl::SetIntervalle(int64_t AIntervalle)
{
    // Starting a running QTimer restarts its countdown, so an unchanged interval must not reach
    // it.
    if (AIntervalle == FIntervalle) return;
    FIntervalle = AIntervalle;
    if (AIntervalle <= 0) FTimer->stop();
    else FTimer->start(int(std::min<int64_t>(AIntervalle, std::numeric_limits<int>::max())));
}

void TAttenteApplicationVcl::Attendre(IConditionFinDAttente* ACondition, int64_t APas)
{
    const RefPtr<IConditionFinDAttente> condition(ACondition);   // held for the whole wait
    const int64_t intervalleNote = FIntervalle;
    bool intervalleChange = false;
    if (MainLoopServices::Termine()) {
        SetIntervalle(0);
    } else if (APas > 0 && (FIntervalle == 0 || APas < FIntervalle)) {
        SetIntervalle(APas);
        intervalleChange = true;
    }

    ++FCompteurAttentesEnCours;
    // Locals are destroyed in reverse order: garde goes first, then this guard, then the held
    // condition, on a normal return and on an exception alike.
    struct Fin
    {
        TAttenteApplicationVcl& A;
        int64_t Note;
        bool Change;
        ~Fin()
        {
            --A.FCompteurAttentesEnCours;
            if (MainLoopServices::Termine()) A.SetIntervalle(0);
            else if (Change) A.SetIntervalle(Note);
        }
    } fin{*this, intervalleNote, intervalleChange};
    // the idle step asks this condition, forced, before the loop sleeps; the main loop's (and its
    // main-loop services) is back when the wait ends
    const TGardeCondition garde(condition.Get());

    while (!condition->EstAtteinte(MainLoopServices::Termine(), false)) TraiterMessageBouclePrincipale();
}

void* TAttenteApplicationVcl::DesactiverFenetres()
{
    auto* liste = new ListeFenetres();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            liste->emplace_back(w);
        }
    return liste;
}

void TAttenteApplicationVcl::ReactiverFenetres(void* AListe)
{
    // Takes ownership of the token, so each token may be handed back only once. A window destroyed
    // meanwhile reads as a null QPointer and is skipped.
    std::unique_ptr<ListeFenetres> liste(static_cast<ListeFenetres*>(AListe));
    if (!liste) return;
    for (const QPointer<QWidget>& w : *liste)
        if (w) w->setEnabled(true);
}
