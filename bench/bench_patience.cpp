// A long operation reports 10^6 positions: through IProgression to a shown wait window (the
// console's indicator), beside QProgressDialog::setValue on a shown progress dialog, each
// under the console's look. A third row gives every position to the window itself.
#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"

#include <QApplication>
#include <QProgressDialog>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t NombrePositions = 1000000;

void BM_IProgression_FenetrePatience(benchmark::State& AEtat)
{
    const RefPtr<IProgression> p = CreerProgression({}, QStringLiteral("Import des élèves"));
    p->SetValeurMax(NombrePositions);
    p->Afficher();
    // Has the window's pending events handled before the timing starts.
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        for (int32_t i = 0; i < NombrePositions; ++i) p->SetValeur(i);
        // Brings the position back down so that each iteration climbs over the same range. This
        // extra call is timed but not counted among the items.
        p->SetValeur(0);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombrePositions);
}

void BM_QProgressDialog_setValue(benchmark::State& AEtat)
{
    QProgressDialog d(QStringLiteral("Import des élèves"), QStringLiteral("&Interrompre"), 0, NombrePositions);
    // By default the dialog holds back its display for operations it expects to be short; 0
    // removes that delay.
    d.setMinimumDuration(0);
    d.show();
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        // Stops at 999,999: reaching the maximum would make the dialog reset and hide itself, and
        // the following iterations would report to a hidden dialog.
        for (int32_t i = 0; i < NombrePositions; ++i) d.setValue(i);
        d.setValue(0);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombrePositions);
}

void BM_FenetrePatience_SetValeur(benchmark::State& AEtat)
{
    // No IProgression in between here: the gap between this row and the first is what that layer
    // changes. The window is destroyed with f, at the end of the function.
    std::unique_ptr<TVWMerePatience> f(
        CreerFiche<TVWMerePatience>(nullptr, nullptr, nullptr, TGUID::Creer(), QStringLiteral("Import des élèves"),
                                    TVWPatienceOptions{}));
    f->SetValeurMax(NombrePositions);
    f->Afficher();
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        for (int32_t i = 0; i < NombrePositions; ++i) f->SetValeur(i);
        f->SetValeur(0);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombrePositions);
}

} // namespace

BENCHMARK(BM_IProgression_FenetrePatience)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QProgressDialog_setValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FenetrePatience_SetValeur)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
