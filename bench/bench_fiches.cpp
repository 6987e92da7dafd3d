// A dialog of 30 controls (15 labelled edits in a form layout) made, shown off-screen, laid out
// and destroyed: our skinned form (skin data from the registered skin manager, its own scroll
// area, placement and fitting to the work area) beside a plain QDialog holding the same
// controls in a QFormLayout. Both under the console's look (the skin manager's style).
#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lignes = 15;   // a label and an edit each: 30 controls

void Remplir(QWidget* AParent)
{
    auto* formulaire = new QFormLayout(AParent);
    for (int i = 0; i < Lignes; ++i)
        formulaire->addRow(new QLabel(QStringLiteral("Champ %1").arg(i + 1)), new QLineEdit(QStringLiteral("valeur %1").arg(i + 1)));
}

void Parcourir(QDialog& ADialogue)
{
    ADialogue.resize(360, 480);
    ADialogue.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(ADialogue.sizeHint());
}

void BM_TVWSkinForm_CreerMontrerDetruire(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        std::unique_ptr<TVWSkinForm> fiche(CreerFiche<TVWSkinForm>(nullptr));
        Remplir(fiche->Contenu());
        Parcourir(*fiche);
    }
    AEtat.SetItemsProcessed(AEtat.iterations());
}

void BM_QDialog_CreerMontrerDetruire(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        auto dialogue = std::make_unique<QDialog>();
        Remplir(dialogue.get());
        Parcourir(*dialogue);
    }
    AEtat.SetItemsProcessed(AEtat.iterations());
}

} // namespace

BENCHMARK(BM_TVWSkinForm_CreerMontrerDetruire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDialog_CreerMontrerDetruire)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
