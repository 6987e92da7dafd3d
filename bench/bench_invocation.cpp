// One remote call carried inside the process (proxy, encoding, dispatch, answer), beside the
// same values encoded and decoded directly: with QDataStream, with protobuf's coded streams over
// an array (when protobuf is at hand), and the non-allocating floor of copying the same bytes.
#include "serialisation/invocation/LoopbackInvoker.h"
#include <QDataStream>
#include <QIODevice>
#include <benchmark/benchmark.h>
#include <cstring>
#ifdef VW_AVEC_PROTOBUF
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#endif

#define VW_SERVICE_IServiceBanc(METHODE) METHODE(int32_t, Calculer, (int32_t, A), (const QString&, B))
VW_SERVICE_INVOCABLE(IServiceBanc, "{6E2D8F41-3B7A-4C59-9D0E-1F2A3B4C5D60}", VW_SERVICE_IServiceBanc)

namespace {

class TServiceBanc : public TAvecInterfaces<TServiceInvocable, IServiceBanc>
{
    VW_CLASS(TServiceBanc, TServiceInvocable)
public:
    explicit TServiceBanc(TListeProxiesServicesInvocables* AListe) : inherited(AListe) {}
    int32_t Calculer(int32_t A, const QString& B) override { return A + int32_t(B.size()); }

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceBanc>().Get()); }
};

const QString TexteExemple = QStringLiteral("planning 2026");

} // namespace

static void BM_AppelBoucleLocale(benchmark::State& st)
{
    TListeProxiesServicesInvocables liste;
    {
        const RefPtr<TServiceBanc> service(NewObject<TServiceBanc>(&liste));
        const RefPtr<LoopbackInvoker> invocateur(NewObject<LoopbackInvoker>(&liste));
        const auto proxy = TProxyGeneriqueServiceInvocable::Pour<IServiceBanc>();
        proxy->SetInvocateur(invocateur.Get());
        const RefPtr<IServiceBanc> s = Interroger<IServiceBanc>(proxy);
        int32_t a = 0;
        for (auto _ : st) {
            const int32_t r = s->Calculer(a++, TexteExemple);
            benchmark::DoNotOptimize(r);
        }
    }
    liste.Vider();
}
BENCHMARK(BM_AppelBoucleLocale);

// The same exchange written and read by hand: an integer and a string out, an integer back.
static void BM_QDataStreamDirect(benchmark::State& st)
{
    int32_t a = 0;
    for (auto _ : st) {
        QByteArray requete;
        {
            QDataStream w(&requete, QIODevice::WriteOnly);
            w.setByteOrder(QDataStream::LittleEndian);
            w << a++ << TexteExemple.toUtf8();
        }
        int32_t lu = 0;
        QByteArray texte;
        {
            QDataStream r(requete);
            r.setByteOrder(QDataStream::LittleEndian);
            r >> lu >> texte;
        }
        const int32_t calcule = lu + int32_t(QString::fromUtf8(texte).size());
        QByteArray reponse;
        {
            QDataStream w(&reponse, QIODevice::WriteOnly);
            w.setByteOrder(QDataStream::LittleEndian);
            w << calcule;
        }
        int32_t resultat = 0;
        {
            QDataStream r(reponse);
            r.setByteOrder(QDataStream::LittleEndian);
            r >> resultat;
        }
        benchmark::DoNotOptimize(resultat);
    }
}
BENCHMARK(BM_QDataStreamDirect);

// The floor: the request's bytes (an integer, a length, the UTF-8 text) and the answer's integer
// copied into fixed buffers and back, with nothing allocated.
static void BM_MemcpyMemesOctets(benchmark::State& st)
{
    const QByteArray utf8 = TexteExemple.toUtf8();
    char requete[64];
    char reponse[4];
    int32_t a = 0;
    for (auto _ : st) {
        const int32_t valeur = a++, longueur = int32_t(utf8.size());
        std::memcpy(requete, &valeur, 4);
        std::memcpy(requete + 4, &longueur, 4);
        std::memcpy(requete + 8, utf8.constData(), size_t(longueur));
        benchmark::ClobberMemory();
        int32_t lu = 0, l = 0;
        std::memcpy(&lu, requete, 4);
        std::memcpy(&l, requete + 4, 4);
        char texte[64];
        std::memcpy(texte, requete + 8, size_t(l));
        const int32_t calcule = lu + l;
        std::memcpy(reponse, &calcule, 4);
        benchmark::ClobberMemory();
        int32_t resultat = 0;
        std::memcpy(&resultat, reponse, 4);
        benchmark::DoNotOptimize(texte);
        benchmark::DoNotOptimize(resultat);
    }
}
BENCHMARK(BM_MemcpyMemesOctets);

#ifdef VW_AVEC_PROTOBUF
// protobuf's coded streams over arrays: a varint, a length-delimited string, a varint back.
static void BM_ProtobufCodedStreams(benchmark::State& st)
{
    namespace pio = google::protobuf::io;
    const std::string utf8 = TexteExemple.toStdString();
    uint8_t requete[64];
    uint8_t reponse[16];
    uint32_t a = 0;
    for (auto _ : st) {
        uint8_t* p = pio::CodedOutputStream::WriteVarint32ToArray(a++, requete);
        p = pio::CodedOutputStream::WriteVarint32ToArray(uint32_t(utf8.size()), p);
        p = pio::CodedOutputStream::WriteRawToArray(utf8.data(), int(utf8.size()), p);
        pio::CodedInputStream r(requete, int(p - requete));
        uint32_t lu = 0, longueur = 0;
        std::string texte;
        r.ReadVarint32(&lu);
        r.ReadVarint32(&longueur);
        r.ReadString(&texte, int(longueur));
        const uint32_t calcule = lu + uint32_t(QString::fromUtf8(texte.data(), qsizetype(texte.size())).size());
        uint8_t* q = pio::CodedOutputStream::WriteVarint32ToArray(calcule, reponse);
        pio::CodedInputStream rr(reponse, int(q - reponse));
        uint32_t resultat = 0;
        rr.ReadVarint32(&resultat);
        benchmark::DoNotOptimize(resultat);
    }
}
BENCHMARK(BM_ProtobufCodedStreams);
#endif

BENCHMARK_MAIN();
