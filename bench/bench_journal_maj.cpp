// Reading a page of the update service's journal, as the console receives it, into its events and
// their texts (the allow-listed re-creation by name, every attribute read, the French text), from
// its bytes entry by entry and, for comparison, as one document first, for pages of 100, 1000 and
// 10000 entries, beside Python's xml.etree.ElementTree parsing the same file
// and visiting every entry's attributes and message. Python's time per file is measured once per
// size in a child interpreter (best of three, processor time) and reported as manual time.
#include "application/update/EvenementsSvcMaj.h"
#include "platform/FreedMemory.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const char* const Modeles[] = {
    R"(metainfo="TEvenementChangOpt" produit="EDT %1" majAuto="True" heureFixe="True" horaire="%2")",
    R"(metainfo="TEvenementRelServNT" servNT="Serveur %1" message="arrêt" statut="SRSW_Echec" raisonarret="0")",
    R"(metainfo="TEvenementDebTel" produit="EDT %1" url="https://maj.exemple.fr/paquets/%2.bin")",
    R"(metainfo="TEvenementTelechargementLangue" natureevenement="1" codehttp="404" chaineerreur="absent" url="u%1" fichier="f%2")",
    R"(metainfo="TEvenementPertInter")",
    R"(metainfo="TEvenementFichierInconnu" chemin="/tmp/%1")",
};

const QString& Fichier(int64_t AEntrees)
{
    static std::map<int64_t, QString> fichiers;
    if (auto it = fichiers.find(AEntrees); it != fichiers.end()) return it->second;
    QByteArray texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><JOURNAUXPRECEDENTS INDICEMAX=\"0\"/><EVENTS>\n";
    for (int64_t i = 0; i < AEntrees; ++i) {
        // not every model holds both numbers
        const QString attributs = QString::fromUtf8(Modeles[i % 6])
                                      .replace(QStringLiteral("%1"), QString::number(i))
                                      .replace(QStringLiteral("%2"), QString::number(i % 1440));
        texte += QStringLiteral("<EVENT %1><CATEGORIE>HIST</CATEGORIE><STATUT>%2</STATUT><MESSAGE>Message numéro %3</MESSAGE>"
                                "<DATE>2026-12-30T10:00:00.000+01:00</DATE></EVENT>\n")
                     .arg(attributs)
                     .arg(i % 3)
                     .arg(i)
                     .toUtf8();
    }
    texte += "</EVENTS></ROOT>\n";
    const QString chemin =
        QDir::tempPath() + QStringLiteral("/bench_journal_maj_%1_%2.xml").arg(AEntrees).arg(QCoreApplication::applicationPid());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(texte);
    return fichiers[AEntrees] = chemin;
}

// The page's bytes read entry by entry (the console's reading), or as one document first.
template <bool ADocument>
void BM_JournalSvcMaj(benchmark::State& AEtat)
{
    QFile f(Fichier(AEtat.range(0)));
    f.open(QIODevice::ReadOnly);
    const QByteArray octets = f.readAll();
    int64_t textes = 0;
    for (auto _ : AEtat) {
        const QList<TypeEntreeJournalSvcMaj> entrees =
            ADocument ? LireJournalSvcMaj(TDocumentDOM::Charger(octets)) : LireJournalSvcMaj(octets);
        if (entrees.size() != AEtat.range(0)) {
            AEtat.SkipWithError("page incomplète");
            return;
        }
        for (const TypeEntreeJournalSvcMaj& e : entrees) textes += e.Texte.size();
        benchmark::DoNotOptimize(textes);
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

double SecondesPython(int64_t AEntrees)
{
    static std::map<int64_t, double> mesures;
    if (auto it = mesures.find(AEntrees); it != mesures.end()) return it->second;
    const QString script = QStringLiteral(
        "import sys, time, xml.etree.ElementTree as ET\n"
        "chemin = sys.argv[1]\n"
        "donnees = open(chemin, 'rb').read()\n"
        "meilleur = None\n"
        "for _ in range(3):\n"
        "    t = time.process_time()\n"
        "    n = 0\n"
        "    for e in ET.fromstring(donnees).find('EVENTS').iter('EVENT'):\n"
        "        n += len(e.attrib) + len(e.findtext('MESSAGE') or '')\n"
        "    d = time.process_time() - t\n"
        "    meilleur = d if meilleur is None else min(meilleur, d)\n"
        "print(meilleur)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Fichier(AEntrees)});
    python.waitForFinished(600000);
    const double s = python.readAllStandardOutput().trimmed().toDouble();
    mesures[AEntrees] = s;
    return s;
}

void BM_PythonElementTree(benchmark::State& AEtat)
{
    const double s = SecondesPython(AEtat.range(0));
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

} // namespace

BENCHMARK_TEMPLATE(BM_JournalSvcMaj, false)->Name("BM_JournalSvcMaj")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_JournalSvcMaj, true)->Name("BM_JournalSvcMajDocument")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonElementTree)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // as the console's start-up
    if (!KeepFreedMemory(ConsoleFreedMemoryKept)) return 1;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t n : {100, 1000, 10000})
        QFile::remove(QDir::tempPath() + QStringLiteral("/bench_journal_maj_%1_%2.xml").arg(n).arg(QCoreApplication::applicationPid()));
    return 0;
}
