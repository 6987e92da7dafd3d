// A settings screen: 200 check boxes with one-line captions made, laid out one under another,
// shown and painted, then freed: our check box (caption laid out by the HTML engine, box drawn
// anti-aliased) beside QCheckBox with the same captions. Both under the console's look.
#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <benchmark/benchmark.h>

namespace {

constexpr int NombreCases = 200;

QString Legende(int AIndice)
{
    return QStringLiteral("Option %1 : autoriser la &modification des données").arg(AIndice);
}

void BM_TVWCheckBox_200(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        QWidget ecran;
        ecran.resize(500, 4200);
        int y = 0;
        for (int i = 0; i < NombreCases; ++i) {
            auto* c = new TVWCheckBox(&ecran);
            c->SetCaption(Legende(i));
            c->move(8, y);
            y += c->height() + 3;
        }
        ecran.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(y);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreCases);
}

void BM_QCheckBox_200(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        QWidget ecran;
        ecran.resize(500, 4200);
        int y = 0;
        for (int i = 0; i < NombreCases; ++i) {
            auto* c = new QCheckBox(Legende(i), &ecran);
            c->adjustSize();
            c->move(8, y);
            y += c->height() + 3;
        }
        ecran.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(y);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreCases);
}

} // namespace

BENCHMARK(BM_TVWCheckBox_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCheckBox_200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
