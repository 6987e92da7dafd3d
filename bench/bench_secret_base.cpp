// Finding the secret block's marker in a 256 MiB base stream (marker near the end), beside
// glibc's memmem over the same bytes, the floor of any search. Ours runs on a memory stream, on a
// buffer device and on a file (searched where they are: the buffer's bytes, the mapped file).
#include "core/Stream.h"
#include "security/ChiffrementBase.h"
#include "security/ConstantesSecurite.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string.h>

namespace {

constexpr int64_t Taille = int64_t(256) << 20;

const QByteArray& Octets()
{
    static const QByteArray o = [] {
        QByteArray b(qsizetype(Taille), Qt::Uninitialized);
        // pseudo-random bytes: the marker's first byte shows up as often as any other
        uint32_t x = 2463534242u;
        for (qsizetype i = 0; i < b.size(); ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b[i] = char(x);
        }
        const QByteArray canary = ConstantesSecurite::CanaryChiffrement.ToBytes();
        std::memcpy(b.data() + b.size() - 4096, canary.constData(), 16);
        return b;
    }();
    return o;
}

void BM_ChercherCanaryFluxMemoire(benchmark::State& AEtat)
{
    TBytesStream flux(Octets());
    for (auto _ : AEtat) benchmark::DoNotOptimize(TGestionSecretChiffrementSymetrique::ChercherCanary(flux));
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Taille);
}

void BM_ChercherCanaryFluxPeripherique(benchmark::State& AEtat)
{
    QByteArray copie = Octets();
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    TDeviceStream flux(&tampon);
    for (auto _ : AEtat) benchmark::DoNotOptimize(TGestionSecretChiffrementSymetrique::ChercherCanary(flux));
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Taille);
}

void BM_ChercherCanaryFluxFichier(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    QFile fichier(dossier.filePath(QStringLiteral("base.bin")));
    fichier.open(QIODevice::WriteOnly);
    fichier.write(Octets());
    fichier.close();
    fichier.open(QIODevice::ReadOnly);
    TDeviceStream flux(&fichier);
    for (auto _ : AEtat) benchmark::DoNotOptimize(TGestionSecretChiffrementSymetrique::ChercherCanary(flux));
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Taille);
}

void BM_Memmem(benchmark::State& AEtat)
{
    const QByteArray& o = Octets();
    const QByteArray canary = ConstantesSecurite::CanaryChiffrement.ToBytes();
    for (auto _ : AEtat) benchmark::DoNotOptimize(memmem(o.constData(), size_t(o.size()), canary.constData(), 16));
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Taille);
}

} // namespace

BENCHMARK(BM_Memmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChercherCanaryFluxMemoire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChercherCanaryFluxPeripherique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChercherCanaryFluxFichier)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
