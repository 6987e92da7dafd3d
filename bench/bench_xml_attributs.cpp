// A document from outside whose one element carries very many attributes: ours refuses 200,000
// of them before parsing (one pass over the bytes), while libxml2 alone checks each new attribute
// against those before it. Side by side, like for like on the same bytes: ours and libxml2 on
// 4096 attributes (the most ours takes), and on 20,000; ours alone on 200,000 (libxml2 takes
// minutes there), which must end with the refusal in well under a second.
#include "serialisation/xml/DOM.h"
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

QByteArray Document(int AAttributs)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EntityDescriptor";
    x.reserve(x.size() + qsizetype(AAttributs) * 16 + 32);
    for (int i = 0; i < AAttributs; ++i) x += " a" + QByteArray::number(i) + "=\"v\"";
    return x + "/>";
}

void BM_NotreDOM(benchmark::State& AEtat)
{
    const QByteArray d = Document(int(AEtat.range(0)));
    int64_t refus = 0;
    for (auto _ : AEtat) {
        try {
            TDocumentDOM doc = TDocumentDOM::Charger(d);
            benchmark::DoNotOptimize(doc);
        } catch (const EExceptionDOM&) {
            ++refus;
        }
    }
    AEtat.counters["refus"] = double(refus) / double(AEtat.iterations());
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * d.size());
}

void BM_Libxml2(benchmark::State& AEtat)
{
    const QByteArray d = Document(int(AEtat.range(0)));
    for (auto _ : AEtat) {
        xmlDocPtr doc = xmlReadMemory(d.constData(), int(d.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * d.size());
}

} // namespace

BENCHMARK(BM_NotreDOM)->Arg(4096)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2)->Arg(4096)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
