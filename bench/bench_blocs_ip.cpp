// Filling the IP dialog's address list from 10^4 random IPv4 and IPv6 ranges (merged, converted
// to CIDR blocks, each with its name and hint), beside Python's ipaddress on the same ranges in one
// interpreter: summarize_address_range of each range, collapse_addresses of all, then the same
// texts. Python's time is measured once by timeit in a child interpreter and reported as manual
// time.
#include "console/dataservers/EditionBlocsIp.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

constexpr int NombrePlages = 10000;

struct TJeuPlages
{
    std::vector<TypePlageIpv4> Ipv4;
    std::vector<TypePlageIpv6> Ipv6;
    QString Texte;   // one range a line: "4 <start> <end>" or "6 <start> <end>"
};

// Three ranges in four are IPv4; spans from one address to a few thousand, so that ranges both
// overlap and stand apart.
const TJeuPlages& Jeu()
{
    static const TJeuPlages jeu = [] {
        TJeuPlages j;
        QRandomGenerator rng(20261229);
        for (int i = 0; i < NombrePlages; ++i) {
            if (rng.bounded(4) != 0) {
                const uint32_t debut = rng.generate() & 0x0FFFFFFF;
                const uint32_t fin = debut + rng.bounded(5000u);
                TypePlageIpv4 p{ValeurEnIpv4(qToBigEndian(debut)), ValeurEnIpv4(qToBigEndian(fin))};
                j.Ipv4.push_back(p);
                j.Texte += QStringLiteral("4 %1 %2\n").arg(AdresseIpv4EnChaine(Ipv4EnValeur(p.Debut)),
                                                            AdresseIpv4EnChaine(Ipv4EnValeur(p.Fin)));
            } else {
                TypePlageIpv6 p{};
                p.Debut[0] = 0x20;
                p.Debut[1] = 0x01;
                for (int k = 2; k < 16; ++k) p.Debut[size_t(k)] = uint8_t(rng.bounded(k < 14 ? 2 : 256));
                p.Fin = p.Debut;
                uint32_t ajout = rng.bounded(5000u);
                for (int k = 15; k >= 0 && ajout; --k) {
                    const uint32_t s = p.Fin[size_t(k)] + (ajout & 0xFF);
                    p.Fin[size_t(k)] = uint8_t(s);
                    ajout = (ajout >> 8) + (s >> 8);
                }
                j.Ipv6.push_back(p);
                j.Texte += QStringLiteral("6 %1 %2\n").arg(AdresseIpv6EnChaine(p.Debut, 2), AdresseIpv6EnChaine(p.Fin, 2));
            }
        }
        return j;
    }();
    return jeu;
}

void BM_ListeBlocsIp(benchmark::State& AEtat)
{
    const TJeuPlages& jeu = Jeu();
    int64_t blocs = 0;
    for (auto _ : AEtat) {
        TypeEditionBlocsIp e;
        for (const TypePlageIpv4& p : jeu.Ipv4) AjouterPlageIpv4(e.PlagesIp.PlagesIpv4, p);
        for (const TypePlageIpv6& p : jeu.Ipv6) AjouterPlageIpv6(e.PlagesIp.PlagesIpv6, p);
        e.ConstruireDonneesAffichage();
        blocs = e.NombreBlocsIp;
        benchmark::DoNotOptimize(e.HintsBlocsIp.data());
    }
    AEtat.counters["blocs"] = double(blocs);
}

// The merge alone, then the merge and the blocks without their texts: where the list's time goes.
void BM_FusionPlagesIp(benchmark::State& AEtat)
{
    const TJeuPlages& jeu = Jeu();
    const bool blocs = AEtat.range(0) != 0;
    for (auto _ : AEtat) {
        TypePlagesIp p;
        for (const TypePlageIpv4& r : jeu.Ipv4) AjouterPlageIpv4(p.PlagesIpv4, r);
        for (const TypePlageIpv6& r : jeu.Ipv6) AjouterPlageIpv6(p.PlagesIpv6, r);
        if (blocs) benchmark::DoNotOptimize(PlagesIpEnBlocs(p));
        benchmark::DoNotOptimize(p.PlagesIpv4.data());
    }
}

double SecondesPython(int64_t& ABlocs)
{
    const QString script = QStringLiteral(
        "import ipaddress, itertools, sys, timeit\n"
        "v4, v6 = [], []\n"
        "for l in sys.stdin.read().splitlines():\n"
        "    f, a, b = l.split()\n"
        "    (v4 if f == '4' else v6).append((ipaddress.ip_address(a), ipaddress.ip_address(b)))\n"
        "def hint(n):\n"
        "    a, b = n[0].exploded, n[-1].exploded\n"
        "    return ('Uniquement l\\'adresse IP %s' % a) if a == b else ('Adresses IP de %s à %s' % (a, b))\n"
        "def liste():\n"
        "    nets = []\n"
        "    for plages in (v4, v6):\n"
        "        nets += ipaddress.collapse_addresses(itertools.chain.from_iterable(\n"
        "            ipaddress.summarize_address_range(a, b) for a, b in plages))\n"
        "    return nets, [str(n) for n in nets], [hint(n) for n in nets]\n"
        "print(len(liste()[0]))\n"
        "print(min(timeit.repeat(liste, number=1, repeat=3)))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    python.write(Jeu().Texte.toUtf8());
    python.closeWriteChannel();
    python.waitForFinished(600000);
    const QList<QByteArray> lignes = python.readAllStandardOutput().trimmed().split('\n');
    if (lignes.size() != 2) return 0;
    ABlocs = lignes[0].toLongLong();
    return lignes[1].toDouble();
}

void BM_PythonIpaddress(benchmark::State& AEtat)
{
    static int64_t blocs = 0;
    static const double s = SecondesPython(blocs);
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.counters["blocs"] = double(blocs);
}

} // namespace

BENCHMARK(BM_ListeBlocsIp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FusionPlagesIp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonIpaddress)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
