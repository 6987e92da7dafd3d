// Our binary formatter beside QDataStream on a buffer: 1M mixed primitives and 100k short
// strings, encoded and decoded. Both write little-endian into a growing byte array.
#include "serialisation/BinaryFormatter.h"
#include <QBuffer>
#include <QDataStream>
#include <benchmark/benchmark.h>

namespace {

// One static set of values feeds each benchmark, so both formats handle identical data. Encode
// benchmarks write it into a fresh in-memory stream on each pass. Decode benchmarks first produce
// their bytes once, outside the timed loop, then open a new reader over them on each pass. Writers
// and readers share no schema: the order of the six kinds is repeated by hand in both writers and
// both decode loops, and has to change in all four together.
constexpr int Primitives = 1'000'000;
constexpr int Chaines = 100'000;

struct Valeurs
{
    std::vector<int32_t> i32;
    std::vector<int64_t> i64;
    std::vector<double>  d;
    std::vector<uint16_t> u16;
    QStringList chaines;

    Valeurs()
    {
        // six kinds in turn: int32, int64, double, uint16, bool, byte
        for (int i = 0; i < Primitives / 6 + 1; ++i) {
            // Negative for the first 64 values, then positive; the largest, 166,666 * 7919 -
            // 500,000 = 1,319,328,054, still fits in int32.
            i32.push_back(i * 7919 - 500000);
            i64.push_back(int64_t(i) * 1'000'000'007ll);
            d.push_back(i * 0.37);
            // Wraps every 65,536 values, so the whole 16-bit range occurs.
            u16.push_back(uint16_t(i));
        }
        for (int i = 0; i < Chaines; ++i)
            chaines << QStringLiteral("Élève n°%1 — salle B%2").arg(i).arg(i % 40);
    }
};

const Valeurs& Donnees()
{
    // Built on the first call and kept, so repeated runs of a benchmark reuse it; callers fetch it
    // before their timed loop.
    static const Valeurs v;
    return v;
}

void EcrirePrimitives(IFormatter* F, const Valeurs& V)
{
    // i counts values and k counts rounds. The last round starts at i = 999,996, so a pass writes
    // 1,000,002 values.
    for (int i = 0, k = 0; i < Primitives; ++k) {
        F->EcrireInteger(V.i32[k]);
        F->EcrireInt64(V.i64[k]);
        F->EcrireDouble(V.d[k]);
        F->EcrireWord(V.u16[k]);
        F->EcrireBoolean(k & 1);
        F->EcrireByte(uint8_t(k));
        i += 6;
    }
}

void EcrirePrimitives(QDataStream& S, const Valeurs& V)
{
    for (int i = 0, k = 0; i < Primitives; ++k) {
        // The casts fix the width each operator writes: 4 + 8 + 8 + 2 + 1 + 1 = 24 bytes a round,
        // 4,000,008 in all.
        S << qint32(V.i32[k]) << qint64(V.i64[k]) << V.d[k] << quint16(V.u16[k]) << bool(k & 1) << quint8(k);
        i += 6;
    }
}

QByteArray OctetsFormatter(bool AChaines)
{
    TBinaryFormatter f;
    if (AChaines) for (const QString& s : Donnees().chaines) f.EcrireString(s);
    else EcrirePrimitives(&f, Donnees());
    // The cast relies on a default-constructed formatter writing to a TMemoryStream; the bytes are
    // taken before f is destroyed.
    return static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
}

QByteArray OctetsDataStream(bool AChaines)
{
    QByteArray b;
    // The buffer writes straight into b through its pointer, so b is declared first and outlives
    // it.
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    QDataStream s(&tampon);
    // QDataStream defaults to big-endian; the decoders set the same order, or the numbers would
    // come back byte-swapped.
    s.setByteOrder(QDataStream::LittleEndian);
    if (AChaines) for (const QString& c : Donnees().chaines) s << c;
    else EcrirePrimitives(s, Donnees());
    return b;
}

void BM_BinaryFormatter_EncodePrimitives(benchmark::State& state)
{
    const Valeurs& v = Donnees();
    for (auto _ : state) {
        TBinaryFormatter f;
        EcrirePrimitives(static_cast<IFormatter*>(&f), v);
        benchmark::DoNotOptimize(f.GetFlux()->GetSize());
    }
    // Counts the nominal million on both sides, which keeps the two rates comparable.
    state.SetItemsProcessed(state.iterations() * Primitives);
}
BENCHMARK(BM_BinaryFormatter_EncodePrimitives)->Unit(benchmark::kMillisecond);

void BM_QDataStream_EncodePrimitives(benchmark::State& state)
{
    const Valeurs& v = Donnees();
    for (auto _ : state) {
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        QDataStream s(&tampon);
        s.setByteOrder(QDataStream::LittleEndian);
        EcrirePrimitives(s, v);
        benchmark::DoNotOptimize(b.size());
    }
    state.SetItemsProcessed(state.iterations() * Primitives);
}
BENCHMARK(BM_QDataStream_EncodePrimitives)->Unit(benchmark::kMillisecond);

void BM_BinaryFormatter_DecodePrimitives(benchmark::State& state)
{
    const QByteArray octets = OctetsFormatter(false);
    for (auto _ : state) {
        // A new stream on each pass starts reading at the first byte again; it is declared before
        // the formatter that points to it.
        TBytesStream flux(octets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        IFormatter* F = &f;
        int64_t somme = 0;
        for (int i = 0; i < Primitives; i += 6) {
            somme += F->LireInteger();
            somme += F->LireInt64();
            somme += int64_t(F->LireDouble());
            somme += F->LireWord();
            somme += F->LireBoolean();
            somme += F->LireByte();
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * Primitives);
}
BENCHMARK(BM_BinaryFormatter_DecodePrimitives)->Unit(benchmark::kMillisecond);

void BM_QDataStream_DecodePrimitives(benchmark::State& state)
{
    const QByteArray octets = OctetsDataStream(false);
    for (auto _ : state) {
        // QBuffer takes a non-const pointer, hence this copy, which shares the bytes of octets
        // instead of duplicating them.
        QByteArray b = octets;
        QBuffer tampon(&b);
        tampon.open(QIODevice::ReadOnly);
        QDataStream s(&tampon);
        s.setByteOrder(QDataStream::LittleEndian);
        int64_t somme = 0;
        qint32 a;
        qint64 c;
        double d;
        quint16 e;
        bool g;
        quint8 h;
        for (int i = 0; i < Primitives; i += 6) {
            // The variables' types set how many bytes each read consumes, so they must match the
            // casts in the writer.
            s >> a >> c >> d >> e >> g >> h;
            somme += a + c + int64_t(d) + e + g + h;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * Primitives);
}
BENCHMARK(BM_QDataStream_DecodePrimitives)->Unit(benchmark::kMillisecond);

void BM_BinaryFormatter_EncodeStrings(benchmark::State& state)
{
    const QStringList& chaines = Donnees().chaines;
    for (auto _ : state) {
        TBinaryFormatter f;
        IFormatter* F = &f;
        for (const QString& s : chaines) F->EcrireString(s);
        benchmark::DoNotOptimize(f.GetFlux()->GetSize());
    }
    state.SetItemsProcessed(state.iterations() * Chaines);
}
BENCHMARK(BM_BinaryFormatter_EncodeStrings)->Unit(benchmark::kMillisecond);

void BM_QDataStream_EncodeStrings(benchmark::State& state)
{
    const QStringList& chaines = Donnees().chaines;
    for (auto _ : state) {
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        QDataStream s(&tampon);
        s.setByteOrder(QDataStream::LittleEndian);
        // QDataStream stores a QString as a 32-bit byte length followed by UTF-16, so ASCII
        // characters take two bytes each.
        for (const QString& c : chaines) s << c;
        benchmark::DoNotOptimize(b.size());
    }
    state.SetItemsProcessed(state.iterations() * Chaines);
}
BENCHMARK(BM_QDataStream_EncodeStrings)->Unit(benchmark::kMillisecond);

void BM_BinaryFormatter_DecodeStrings(benchmark::State& state)
{
    const QByteArray octets = OctetsFormatter(true);
    for (auto _ : state) {
        TBytesStream flux(octets);
        // The encoding named here has to agree with the one the default-constructed formatter used
        // in OctetsFormatter.
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        IFormatter* F = &f;
        qsizetype total = 0;
        // Summing the lengths makes each decoded string count towards a result the compiler must
        // keep.
        for (int i = 0; i < Chaines; ++i) total += F->LireString().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Chaines);
}
BENCHMARK(BM_BinaryFormatter_DecodeStrings)->Unit(benchmark::kMillisecond);

void BM_QDataStream_DecodeStrings(benchmark::State& state)
{
    const QByteArray octets = OctetsDataStream(true);
    for (auto _ : state) {
        QByteArray b = octets;
        QBuffer tampon(&b);
        tampon.open(QIODevice::ReadOnly);
        QDataStream s(&tampon);
        s.setByteOrder(QDataStream::LittleEndian);
        qsizetype total = 0;
        QString c;
        // Strings are read by count, with no end-of-stream test, so the bytes must hold exactly
        // the list that was written.
        for (int i = 0; i < Chaines; ++i) {
            s >> c;
            total += c.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Chaines);
}
BENCHMARK(BM_QDataStream_DecodeStrings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
