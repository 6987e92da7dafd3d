// Page texts cut, wrapped and fitted: 10^4 paragraphs of 20 to 400 characters in Liberation Sans
// at 40 pixels (a 600-dpi page), 1200 pixels wide, by the printing helpers (CouperTexte,
// DecomposerTexte, CalculerTaillePolice) beside QFontMetrics::elidedText and QTextLayout's line
// breaking of the same texts, font and widths; then the wrapping by paragraph length, to show it
// grows linearly. The canvas forgets its kept measures before each pass over the texts, so that
// every paragraph is measured as in a print run, once.
#include "BancsQt.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "printing/DessinImp.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <benchmark/benchmark.h>

namespace {

// Rapporter is given this count rather than the list's own size, so it must stay the number of
// texts Paragraphes() builds.
constexpr int NombreParagraphes = 10000;
constexpr int Largeur = 1200;

// A linear congruential step modulo 2^32 that updates the caller's seed in place, so a given
// starting seed yields the same texts on each run. The low eight bits are dropped because they
// repeat after very few steps with a power-of-two modulus; the result is below 2^24.
uint32_t Suivant(uint32_t& AGraine)
{
    AGraine = AGraine * 1103515245u + 12345u;
    return AGraine >> 8;
}

// Words of timetables and letters, joined up to a length.
QString Paragraphe(uint32_t& AGraine, int32_t ALongueur)
{
    static const char* const mots[] = {"la", "classe", "de", "seconde", "Éloïse", "emploi", "du", "temps", "salle",
                                       "B12", "professeur", "mathématiques", "lundi", "8h30", "AVANT", "Wagon",
                                       "réunion", "parents-professeurs", "conseil", "anticonstitutionnellement"};
    QString r;
    // Words are added until the length is reached or passed, then truncate cuts to exactly
    // ALongueur. The last word may therefore be cut short, or the text may end in a space: at 19
    // characters out of 20, the space is the 20th and the word after it is lost.
    while (r.size() < ALongueur) {
        if (!r.isEmpty()) r += u' ';
        r += QString::fromUtf8(mots[Suivant(AGraine) % std::size(mots)]);
    }
    r.truncate(ALongueur);
    return r;
}

// The list is built on the first call and kept, so the benchmarks that call this work on identical
// texts.
const QStringList& Paragraphes()
{
    static const QStringList p = [] {
        QStringList r;
        uint32_t graine = 1230;
        // The remainder runs from 0 to 380, which gives lengths of 20 to 400. The length is drawn
        // before Paragraphe starts, then the words are drawn from the same seed.
        for (int i = 0; i < NombreParagraphes; ++i) r << Paragraphe(graine, 20 + int32_t(Suivant(graine) % 381));
        return r;
    }();
    return p;
}

QStringList ParagraphesDe(int32_t ALongueur)
{
    QStringList r;
    // Seeding with the length makes the texts depend on it alone, so the two benchmarks by length
    // get the same paragraphs.
    uint32_t graine = uint32_t(ALongueur);
    for (int i = 0; i < 1000; ++i) r << Paragraphe(graine, ALongueur);
    return r;
}

// The Qt benchmarks build their QFont from this canvas's Font through ConstruirePolice, so a
// change here reaches both sides of each comparison.
struct CanvasPage : TRecordingCanvas
{
    CanvasPage()
    {
        Font.Name = QStringLiteral("Arial");
        Font.Height = -40;
    }
};

void NouvellePasse(benchmark::State& AState)
{
    // The clearing is done with the timer stopped; only the measuring it makes necessary again is
    // counted.
    AState.PauseTiming();
    OublierMesuresPolices();
    AState.ResumeTiming();
}

// Seconds per paragraph (the report's "us" column is its time per pass).
void Rapporter(benchmark::State& AState, int64_t AParagraphes)
{
    // kIsRate divides by the elapsed time and kInvert takes the reciprocal: 10,000 paragraphs over
    // 5 iterations in 2 s are 25,000 a second, shown as 0.00004 s each.
    AState.counters["s_par_paragraphe"] = benchmark::Counter(double(AParagraphes) * double(AState.iterations()),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CouperTexte(benchmark::State& AState)
{
    CanvasPage c;
    for (auto _ : AState) {
        NouvellePasse(AState);
        for (const QString& p : Paragraphes())
            benchmark::DoNotOptimize(TDessinImp::CouperTexte(c, Largeur, p, QStringLiteral("...")));
    }
    Rapporter(AState, NombreParagraphes);
}

void BM_ElidedText(benchmark::State& AState)
{
    CanvasPage c;
    const QFont police = ConstruirePolice(c.Font);
    for (auto _ : AState) {
        NouvellePasse(AState);
        const QFontMetrics fm(police);
        for (const QString& p : Paragraphes()) benchmark::DoNotOptimize(fm.elidedText(p, Qt::ElideRight, Largeur));
    }
    Rapporter(AState, NombreParagraphes);
}

void Decomposer(benchmark::State& AState, const QStringList& AParagraphes)
{
    CanvasPage c;
    for (auto _ : AState) {
        NouvellePasse(AState);
        for (const QString& p : AParagraphes) {
            // A new list for each paragraph keeps the lines of one text from mixing with those of
            // the next.
            QStringList lignes;
            TDessinImp::DecomposerTexte(c, p, Largeur, QStringLiteral(" "), &lignes, true);
            benchmark::DoNotOptimize(lignes);
        }
    }
    Rapporter(AState, AParagraphes.size());
}

void Disposer(benchmark::State& AState, const QStringList& AParagraphes)
{
    CanvasPage c;
    const QFont police = ConstruirePolice(c.Font);
    for (auto _ : AState) {
        NouvellePasse(AState);
        for (const QString& p : AParagraphes) {
            QTextLayout l(p, police);
            l.beginLayout();
            int32_t n = 0;
            for (QTextLine ligne = l.createLine(); ligne.isValid(); ligne = l.createLine()) {
                // The width decides how much text the line takes, so it must be set before the
                // next createLine, which starts where this line ended. Once the text is used up
                // createLine returns an invalid line and the loop stops.
                ligne.setLineWidth(Largeur);
                ++n;
            }
            l.endLayout();
            benchmark::DoNotOptimize(n);
        }
    }
    Rapporter(AState, AParagraphes.size());
}

void BM_DecomposerTexte(benchmark::State& AState)
{
    Decomposer(AState, Paragraphes());
}

void BM_QTextLayout(benchmark::State& AState)
{
    Disposer(AState, Paragraphes());
}

void BM_CalculerTaillePolice(benchmark::State& AState)
{
    CanvasPage c;
    for (auto _ : AState) {
        NouvellePasse(AState);
        for (const QString& p : Paragraphes())
            benchmark::DoNotOptimize(TDessinImp::CalculerTaillePolice(c, Rect(0, 0, Largeur, 60), p));
    }
    Rapporter(AState, NombreParagraphes);
}

void BM_DecomposerTexteParLongueur(benchmark::State& AState)
{
    static QStringList p;
    // The benchmark library may call this function several times while it looks for an iteration
    // count; the texts are made again each time, identical, and before the timed loop.
    p = ParagraphesDe(int32_t(AState.range(0)));
    Decomposer(AState, p);
}

void BM_QTextLayoutParLongueur(benchmark::State& AState)
{
    static QStringList p;
    p = ParagraphesDe(int32_t(AState.range(0)));
    Disposer(AState, p);
}

} // namespace

BENCHMARK(BM_CouperTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElidedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecomposerTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculerTaillePolice)->Unit(benchmark::kMillisecond);
// The number of paragraphs stays at 1,000 while the length doubles at each step, so linear
// wrapping about doubles the time per paragraph and quadratic wrapping would multiply it by four.
BENCHMARK(BM_DecomposerTexteParLongueur)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayoutParLongueur)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
