// 200 information boxes made, laid out, shown off-screen and closed: our message box (title
// band, border, content label, the "Fermer" button) beside QMessageBox with the same text and a
// single button. Both under the console's look (the skin manager's style).
#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <benchmark/benchmark.h>

namespace {

constexpr int NombreBoites = 200;
const QString Texte = QStringLiteral("Les données ont été enregistrées sur le serveur.");

void BM_TVWInformation_200(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        for (int i = 0; i < NombreBoites; ++i) {
            std::unique_ptr<TVWInformation> boite(CreerFiche<TVWInformation>(nullptr, new QLabel(Texte)));
            boite->show();
            QCoreApplication::processEvents();
            boite->close();
        }
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreBoites);
}

void BM_QMessageBox_200(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        for (int i = 0; i < NombreBoites; ++i) {
            auto boite = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Information"), Texte,
                                                       QMessageBox::Close);
            boite->show();
            QCoreApplication::processEvents();
            boite->close();
        }
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreBoites);
}

} // namespace

BENCHMARK(BM_TVWInformation_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QMessageBox_200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
