// The dry run of an import over a 20,000-line file (every line read, "TOUTVOIR"), with a field of
// every kind of the user import fed by its column, beside Python's csv.reader reading the same
// file into a list of rows: the floor of reading a file and keeping it. Python's time is measured
// in a child interpreter (best of 3) and reported as manual time; both report lines per second.
// Memory: the heap the grid holds once the dry run is over (glibc's count of allocated bytes,
// the source's text already loaded before) beside tracemalloc's peak for Python's list of rows.
#include "baseutilisateurs/import/ChampsImportMotDePasseFamilles.h"
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include "core/Stream.h"
#include "core/execution/Progression.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// Data lines only: the header makes the file one line longer, hence the NombreLignes + 1 in the
// checks and rates below.
constexpr int32_t NombreLignes = 20000;

// The override that would create a family and attach it has an empty body, so the families named
// in the file stay mere values during the benchmark.
class TFamillesBanc : public TChampImportFamille
{
    VW_CLASS(TFamillesBanc, TChampImportFamille)
public:
    using inherited::inherited;
    void CreerEtAssocierUneFamille(const QString&, int32_t) override {}
};

// An import with nine fields for the file's eleven columns, since each of the two telephone fields
// takes a number and a prefix. Its transfer step is empty: lines are checked and nothing is
// written.
class TImportBanc : public TImport
{
    VW_CLASS(TImportBanc, TImport)
public:
    using inherited::inherited;
    void DeclarerChamps() override
    {
        AjouterChamp(new TChampImportString(QStringLiteral("Nom"), true, 30));
        AjouterChamp(new TChampImportString(QStringLiteral("Prenom"), false, 30));
        AjouterChamp(new TChampImportInteger(QStringLiteral("Age"), false, 0, 120, 0));
        AjouterChamp(new TChampImportListe(QStringLiteral("Options"), false, 10));
        AjouterChamp(new TFamillesBanc(QStringLiteral("Familles"), false, 30, 30));
        AjouterChamp(new TChampImportFamillesUTI(QStringLiteral("FamillesUTI"), false, TypeGenreFamilleBU::GFBU_Utilisateur));
        AjouterChamp(new TChampImportTelephone(QStringLiteral("Fixe"), false));
        // Kept in a member as well as handed to AjouterChamp, because ValiderTuple calls this
        // field directly. DeclarerChamps must therefore have run before the first line is
        // validated.
        Port = new TChampImportTelephonePortable(QStringLiteral("Port"), QStringLiteral("33"));
        AjouterChamp(Port);
        auto* mdp = new TChampImportMotDePasseMD(QStringLiteral("MotDePasse"), false);
        // Lines with an odd i carry "abc", which has no digit, and the others "motdepasse1", so
        // the password column holds values both with and without the digit this option names.
        mdp->SetOptions(8, {TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre});
        AjouterChamp(mdp);
    }
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override { FCorrespondance = ACorrespondance; }
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override {}
    bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport*, const TypeHandlerImportExport& AHandler) override
    {
        // Uses the pointer stored by InitialiserImport, not the parameter, so that call has to
        // come first and the correspondence must outlive the run. Whatever the check reports goes
        // through the handler; the line itself is accepted.
        Port->VerifierIndicatifPortable(ANumeroLigne, FCorrespondance, AHandler);
        return true;
    }
    TChampImportTelephonePortable* Port = nullptr;
    TCorrespondanceImport* FCorrespondance = nullptr;
};

// Same order as the columns written by Fichier: entry i is fed by source column i + 1, so
// "NumeroFixe", at index 6, takes column "7". Moving a column in one place means moving it in the
// other.
const char* const Colonnes[] = {"Nom", "Prenom", "Age", "Options", "Familles", "FamillesUTI",
                                "NumeroFixe", "IndicFixe", "NumeroPort", "IndicPort", "MotDePasse"};

// Writes the file on the first call and returns the remembered path afterwards, so both benchmarks
// read the same bytes. The process number in the name keeps simultaneous runs apart.
const QString& Fichier()
{
    static QString chemin;
    if (!chemin.isEmpty()) return chemin;
    static const char* const Noms[] = {"Dupont", "Lefèvre", "Gaël", "Müller", "Ôtéro", "Martin", "Nguyễn", "Zoé"};
    QString texte = QStringLiteral("Nom;Prénom;Âge;Options;Familles;Familles UTI;Fixe;Indicatif;Portable;Indicatif;Mot de passe\r\n");
    for (int32_t i = 0; i < NombreLignes; ++i) {
        const QString nom = QString::fromUtf8(Noms[i % 8]);
        // For i = 10 the line starts Gaël;Lefèvre;20, has <Niveau>0, the mobile number 0692100010
        // and the password motdepasse1. Adding i to 100000 keeps six digits up to the last line,
        // so each mobile number has ten digits and none repeats.
        texte += nom + u';' + QString::fromUtf8(Noms[(i / 8) % 8]) + u';' + QString::number(10 + i % 100)   // some out of bounds
                 + QStringLiteral(";\"Latin,Grec\";\"<Classe> 6eA,Chorale\";<Niveau>") + QString::number(i % 5)
                 + QStringLiteral(";01 23 45 67 89;33;") + (i % 3 ? QStringLiteral("0692") : QStringLiteral("0612"))
                 + QString::number(100000 + i) + QStringLiteral(";33;") + (i % 2 ? QStringLiteral("abc") : QStringLiteral("motdepasse1"))
                 + QStringLiteral("\r\n");
    }
    chemin = QDir::tempPath() + QStringLiteral("/bench_import_simulation_%1.csv").arg(QCoreApplication::applicationPid());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    // The leading bytes are the UTF-8 mark, which Python's utf-8-sig drops on reading. The QFile
    // is closed, and its buffer flushed, when f goes out of scope on return.
    f.write(QByteArray("\xEF\xBB\xBF") + texte.toUtf8());
    return chemin;
}

// Everything one dry run needs. Call Ouvrir before Simuler, since it supplies the source and the
// correspondence. Members are destroyed in reverse order, so Vue goes before the VueTable it
// points to.
struct TSimulationBanc
{
    std::unique_ptr<TViewImportExportTable, FreeObjectDeleter> VueTable;
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> Vue;
    std::unique_ptr<TCorrespondanceImport> Correspondance;
    std::unique_ptr<TFileStream> Flux;

    TSimulationBanc()
    {
        TListeViewImportExportChamps champs;
        for (const char* c : Colonnes) champs.push_back({QString::fromLatin1(c), QString::fromLatin1(c), 10});
        VueTable.reset(NewObject<TViewImportExportTable>(nullptr, QStringLiteral("Users"), QStringLiteral("Utilisateurs"),
                                                         &CreerImportExport<TImportBanc>, champs,
                                                         std::vector<TypeViewImportExportChampCategorie>(),
                                                         TypeContexteImportExport(), TImportExport::TypeServices()));
        Vue.reset(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
        TProprietes general;
        general.Affecter(QStringLiteral("TOUTVOIR"), true);
        general.Affecter(QStringLiteral("SEPARATEUR"), int32_t(';'));
        Vue->LireOptions(general);
        Vue->SetViewTable(VueTable.get());
    }
    // Opens and decodes the file: what Python's reading does too.
    void Ouvrir()
    {
        // On a later pass this assignment frees the previous stream, so the view has to be given
        // the new one before it reads again.
        Flux = std::make_unique<TFileStream>(Fichier(), ModesFichier::fmOpenRead);
        Vue->SetFichier(Flux.get(), Fichier());
        Vue->InitSourceImport(true);
        Vue->ViewSource()->Source()->InitialiserCorrespondance(Correspondance);
        // the text source names its columns "1", "2", ... and keeps them sorted as texts ("10" before "2"):
        // associate by name, not by rank
        for (int32_t i = 0; i < Correspondance->NbChampsSources() && i < int32_t(std::size(Colonnes)); ++i)
            Correspondance->Associer(QString::number(i + 1),
                                     VueTable->Table()->GetChampParNomRef(QString::fromLatin1(Colonnes[i])));
    }
    // The static_cast holds because the constructor gave VueTable the TImportBanc factory, so its
    // table is an import.
    int32_t Simuler() { return Vue->Simuler(static_cast<TImport*>(VueTable->Table()), Correspondance.get()); }
};

// The views are built once, outside the timing; each iteration reopens the file and runs the whole
// dry run again.
void BM_SimulationImport(benchmark::State& AEtat)
{
    TSimulationBanc banc;
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        banc.Ouvrir();
        banc.Simuler();
        lignes += banc.Vue->GetNbLignes();
    }
    // The header counts among the grid's lines, so a full pass shows 20,001. Any other count marks
    // the run as failed, so a partial read does not pass for a fast one.
    if (banc.Vue->GetNbLignes() != NombreLignes + 1) AEtat.SkipWithError("lignes manquantes");
    AEtat.counters["lignes/s"] = benchmark::Counter(double(lignes), benchmark::Counter::kIsRate);
    // the grid alone: the source's text is loaded before the count starts
    TSimulationBanc mesure;
    // A new bench, so that no grid from the timed loop is already in the heap when the first count
    // is taken.
    mesure.Ouvrir();
    malloc_trim(0);
    const size_t avant = mallinfo2().uordblks;
    mesure.Simuler();
    // Read while mesure still holds its grid: the difference is what stays allocated after the dry
    // run, not the peak reached during it.
    AEtat.counters["octets_grille"] = double(mallinfo2().uordblks - avant);
}

// Zero seconds means that no measure was obtained, which BM_PythonCsvListe tests before dividing
// by it.
struct TMesurePython
{
    double Secondes = 0;
    double Octets = 0;
};

const TMesurePython& MesurePython()
{
    static TMesurePython m;
    static bool fait = false;
    if (fait) return m;
    // Set before the child is started, so a failed launch is not tried again and later calls get
    // the zeros.
    fait = true;
    // The timed passes come before tracemalloc.start(), as tracing slows allocation. The del after
    // each pass frees the list outside the timing; otherwise the next assignment would free it
    // while the clock runs.
    const QString script = QStringLiteral(
        "import csv, sys, time, tracemalloc\n"
        "chemin = sys.argv[1]\n"
        "def lire():\n"
        "    with open(chemin, encoding='utf-8-sig', newline='') as f:\n"
        "        return list(csv.reader(f, delimiter=';', quotechar='\"'))\n"
        "meilleur = None\n"
        "for _ in range(3):\n"
        "    t = time.perf_counter()\n"
        "    lignes = lire()\n"
        "    d = time.perf_counter() - t\n"
        "    del lignes\n"
        "    meilleur = d if meilleur is None else min(meilleur, d)\n"
        "tracemalloc.start()\n"
        "lignes = lire()\n"
        "print(meilleur, tracemalloc.get_traced_memory()[1])\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Fichier()});
    python.waitForFinished(600000);
    const QList<QByteArray> sortie = python.readAllStandardOutput().trimmed().split(' ');
    // The script prints seconds and peak bytes separated by a space. With no output, split gives a
    // single empty item and m keeps its zeros.
    if (sortie.size() == 2) m = {sortie[0].toDouble(), sortie[1].toDouble()};
    return m;
}

void BM_PythonCsvListe(benchmark::State& AEtat)
{
    const TMesurePython& m = MesurePython();
    if (m.Secondes <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(m.Secondes);
    // Already a rate, so it is a plain counter: 0.02 s would give 20,001 / 0.02 = 1,000,050 lines
    // per second.
    AEtat.counters["lignes/s"] = benchmark::Counter(double(NombreLignes + 1) / m.Secondes);
    AEtat.counters["octets_liste"] = m.Octets;
}

} // namespace

BENCHMARK(BM_SimulationImport)->Unit(benchmark::kMillisecond)->MinTime(2);
// The iterations only replay one stored time, so three are enough; UseManualTime makes the library
// report that time rather than the loop's own.
BENCHMARK(BM_PythonCsvListe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter left both benchmarks out, this call writes the file just before removing it.
    QFile::remove(Fichier());
    return 0;
}
