// Encoding a mail subject of 5 to 40 accented words (each pair apart by a short ASCII word), beside
// Python's email.header.Header(subject, "utf-8").encode() on the same subjects. Python's time per
// call is measured once per size by timeit in a child interpreter and reported as manual time.
#include "network/ObjetMime.h"
#include <QProcess>
#include <benchmark/benchmark.h>
#include <map>

namespace {

QString Sujet(int ANombreMots)
{
    static const char* const Mots[] = {"réunion", "élèves", "été", "cahier", "forêt", "leçon", "théâtre", "piqûre"};
    QString s;
    for (int i = 0; i < ANombreMots; ++i) {
        if (i > 0) s += QStringLiteral(" de ");
        s += QString::fromUtf8(Mots[i % 8]);
    }
    return s;
}

void BM_EncoderEntete(benchmark::State& AEtat)
{
    const QString sujet = QStringLiteral("Subject: ") + Sujet(int(AEtat.range(0)));
    for (auto _ : AEtat) benchmark::DoNotOptimize(TEncodageEnteteMime::EncoderEntete(sujet, false));
}

double SecondesParAppelPython(int ANombreMots)
{
    static std::map<int, double> mesures;
    if (auto it = mesures.find(ANombreMots); it != mesures.end()) return it->second;
    const QString script = QStringLiteral(
        "import sys, timeit\n"
        "from email.header import Header\n"
        "s = sys.stdin.read()\n"
        "n = 2000\n"
        "print(min(timeit.repeat(lambda: Header(s, 'utf-8', header_name='Subject').encode(), number=n, repeat=3)) / n)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    python.write(Sujet(ANombreMots).toUtf8());
    python.closeWriteChannel();
    python.waitForFinished(120000);
    const double s = python.readAllStandardOutput().trimmed().toDouble();
    mesures[ANombreMots] = s;
    return s;
}

void BM_PythonHeader(benchmark::State& AEtat)
{
    const double s = SecondesParAppelPython(int(AEtat.range(0)));
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
}

} // namespace

BENCHMARK(BM_EncoderEntete)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PythonHeader)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
