// Pie charts with their labels shown, for 50, 200 and 500 values, from the data to the pixels of
// a 900 × 700 picture: our chart (label placement and its collision search included) beside
// Qt Charts' QPieSeries with visible labels rendered through its scene.
#include "BancsQt.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPieSeries>
#include <benchmark/benchmark.h>

namespace {

constexpr int Largeur = 900;
constexpr int Hauteur = 700;

// Uneven counts, many of them small, so that labels crowd and have to move.
double Valeur(int i)
{
    return 1 + (i * 37) % 23 + (i % 17 == 0 ? 60 : 0);
}

QString Nom(int i)
{
    return QStringLiteral("Valeur %1").arg(i);
}

void BM_TVWPieGraph(benchmark::State& AEtat)
{
    const int n = int(AEtat.range(0));
    TVWPieGraph graphe;
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AEtat) {
        graphe.Valeurs().Clear();
        for (int i = 0; i < n; ++i)
            graphe.Valeurs().AddValue(Nom(i), Valeur(i), HtmlColor(0x102030u * uint32_t(i % 7 + 1)));
        TPainterCanvas canvas(&image);
        graphe.TracerSur(canvas, Largeur, Hauteur);
        benchmark::DoNotOptimize(image.constBits());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * n);
}

void BM_QPieSeries(benchmark::State& AEtat)
{
    const int n = int(AEtat.range(0));
    QGraphicsScene scene;
    auto* chart = new QChart;   // owned by the scene
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    scene.addItem(chart);
    chart->setGeometry(0, 0, Largeur, Hauteur);
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AEtat) {
        chart->removeAllSeries();
        auto* serie = new QPieSeries;
        for (int i = 0; i < n; ++i)
            serie->append(Nom(i), Valeur(i));
        serie->setLabelsVisible(true);
        chart->addSeries(serie);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        scene.render(&p, QRectF(0, 0, Largeur, Hauteur), QRectF(0, 0, Largeur, Hauteur));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * n);
}

// The place of one label that must travel N pixels along a diagonal of earlier labels: the search
// by intervals of steps beside the pixel-by-pixel walk it replaces, which tests every earlier
// label again after each move.
std::vector<TRect> Diagonale(int APas)
{
    std::vector<TRect> r;
    for (int y = 0; y < APas; y += 14)
        r.push_back(Bounds(y, y, 60, 14));
    return r;
}

void BM_PlaceEtiquette(benchmark::State& AEtat)
{
    const auto autres = Diagonale(int(AEtat.range(0)));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(DetailPieGraph::PremierPasLibre({0, 0}, {40, 13}, 1, 1, autres, {-500, -500}, 10));
}

void BM_MarchePixelParPixel(benchmark::State& AEtat)
{
    const auto autres = Diagonale(int(AEtat.range(0)));
    for (auto _ : AEtat) {
        TPoint p{0, 0};
        auto chevauche = [&](const TRect& B) {
            const TRect a = DetailPieGraph::RectEtiquette(p, {40, 13});
            return std::max(a.Left, B.Left) < std::min(a.Right, B.Right) && std::max(a.Top, B.Top) < std::min(a.Bottom, B.Bottom);
        };
        for (size_t j = 0; j < autres.size();) {
            bool bouge = false;
            while (chevauche(autres[j])) {
                ++p.X;
                ++p.Y;
                bouge = true;
            }
            j = bouge ? 0 : j + 1;
        }
        benchmark::DoNotOptimize(p);
    }
}

} // namespace

BENCHMARK(BM_PlaceEtiquette)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_MarchePixelParPixel)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TVWPieGraph)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPieSeries)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
