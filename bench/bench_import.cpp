// Reading a 50 MB semicolon-separated file as an import source (decoding, cutting into lines,
// splitting each line into its values), in UTF-8 and in Windows-1252, and a 10 MB file of nothing
// but line breaks (no tuple: every line is looked over), beside Python's
// csv.reader(delimiter=';', quotechar='"') over the same file opened in the same encoding.
// Python's time per file is measured once per encoding in a child interpreter and reported as
// manual time; both report bytes per second of processor time, which a shared machine does not
// inflate as it does the wall clock.
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr qsizetype TailleFichier = 50 * 1000 * 1000;

constexpr int64_t LignesVides = 2;

// One file per encoding (0 UTF-8 with its mark, 1 Windows-1252; 2 the empty lines, UTF-8
// without mark), written once.
const QString& Fichier(int64_t AEncodage)
{
    static std::map<int64_t, QString> fichiers;
    if (auto it = fichiers.find(AEncodage); it != fichiers.end()) return it->second;
    if (AEncodage == LignesVides) {
        const QString chemin = QDir::tempPath() + QStringLiteral("/bench_import_vides_%1.csv").arg(QCoreApplication::applicationPid());
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(10 * 1000 * 1000, '\n'));
        f.close();
        return fichiers[AEncodage] = chemin;
    }
    static const char* const Noms[] = {"Dupont", "Lefèvre", "Gaël", "Müller", "Ôtéro", "Martin", "Nguyễn", "Zoé"};
    QString texte = QStringLiteral("Numéro;Nom;Prénom;Adresse;Code;Ville;Surnom;Courriel;Familles\r\n");
    texte.reserve(TailleFichier + 200);
    for (int i = 0; texte.size() < TailleFichier; ++i) {
        const QString nom = QString::fromUtf8(Noms[i % 8]);
        texte += QString::number(100000 + i) + u';' + nom + u';' + QString::fromUtf8(Noms[(i / 8) % 8])
                 + QStringLiteral(";\"12 rue des Lilas; bât. B\";75001;Paris;\"dit \"\"") + nom
                 + QStringLiteral("\"\"\";") + nom.toLower() + QStringLiteral("@ecole.fr;\"<Classe> 6eA,Latin\"")
                 + (i % 7 == 0 ? QStringLiteral(";;") : QString()) + QStringLiteral("\r\n");
    }
    const QString chemin = QDir::tempPath() + QStringLiteral("/bench_import_%1_%2.csv").arg(AEncodage).arg(QCoreApplication::applicationPid());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    if (AEncodage == 0) f.write(QByteArray("\xEF\xBB\xBF") + texte.toUtf8());
    else f.write(TEncoding::ANSI()->GetBytes(texte));
    f.close();
    return fichiers[AEncodage] = chemin;
}

void BM_SourceImportTxt(benchmark::State& AEtat)
{
    const QString& chemin = Fichier(AEtat.range(0));
    const qint64 taille = QFileInfo(chemin).size();
    int64_t valeurs = 0;
    for (auto _ : AEtat) {
        TFileStream flux(chemin, ModesFichier::fmOpenRead);
        TOptionsFormatImportExport options;
        TSourceImportTxt source(&flux, u';', 1, &options);
        TCorrespondanceImport correspondance(true);   // no column: split only
        source.InitialiserSource();
        QStringList entree;
        while (source.ProchainTupleImport()) {
            source.ImporterTuple(&correspondance);
            ++valeurs;
        }
        benchmark::DoNotOptimize(valeurs);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * taille);
}

double SecondesPython(int64_t AEncodage)
{
    static std::map<int64_t, double> mesures;
    if (auto it = mesures.find(AEncodage); it != mesures.end()) return it->second;
    const QString script = QStringLiteral(
        "import csv, sys, time\n"
        "chemin, encodage = sys.argv[1], sys.argv[2]\n"
        "meilleur = None\n"
        "for _ in range(3):\n"
        "    t = time.process_time()\n"
        "    with open(chemin, encoding=encodage, newline='') as f:\n"
        "        for ligne in csv.reader(f, delimiter=';', quotechar='\"'):\n"
        "            pass\n"
        "    d = time.process_time() - t\n"
        "    meilleur = d if meilleur is None else min(meilleur, d)\n"
        "print(meilleur)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Fichier(AEncodage),
                                             AEncodage == 1 ? QStringLiteral("cp1252") : QStringLiteral("utf-8-sig")});
    python.waitForFinished(600000);
    const double s = python.readAllStandardOutput().trimmed().toDouble();
    mesures[AEncodage] = s;
    return s;
}

void BM_PythonCsv(benchmark::State& AEtat)
{
    const double s = SecondesPython(AEtat.range(0));
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * QFileInfo(Fichier(AEtat.range(0))).size());
}

} // namespace

// 0: UTF-8, 1: Windows-1252, 2: empty lines
BENCHMARK(BM_SourceImportTxt)->Arg(0)->Arg(1)->Arg(LignesVides)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PythonCsv)->Arg(0)->Arg(1)->Arg(LignesVides)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& e : {0, 1}) QFile::remove(QDir::tempPath() + QStringLiteral("/bench_import_%1_%2.csv").arg(e).arg(QCoreApplication::applicationPid()));
    return 0;
}
