// One remote call carried inside the process (proxy, encoding, dispatch, answer), beside the
// same values encoded and decoded directly with QDataStream: the floor of any such call.
#include "serialisation/invocation/LoopbackInvoker.h"
#include <QDataStream>
#include <QIODevice>
#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
