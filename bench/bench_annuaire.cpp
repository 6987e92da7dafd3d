// A directory search of 10,000 people read as import rows (bind, StartTLS, subtree search of
// every attribute, the first value of each offered attribute of every entry), and read into the
// directory import's dry-run view (the same search, then each entry's login, name and first name
// tried by the user import over a test base, nothing written), beside ldapsearch -LLL over the
// same server, bind and search, its LDIF thrown away. All against one private slapd on 127.0.0.1
// started by the peers' script; wall-clock times, ldapsearch's including its start as a process.
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "platform/FreedMemory.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Given to the script as the size of the directory, and used below to check how many rows came
// back.
constexpr int32_t NombrePersonnes = 10000;
const QString Base = QStringLiteral("dc=exemple,dc=fr");
const QString Admin = QStringLiteral("cn=admin,dc=exemple,dc=fr");
const QString MotDePasse = QStringLiteral("sésame-essai");

// Owns the server's script for the whole run. The script reports on one line, and Pret becomes
// true only once that line has been read and split, so a failed start makes the benchmarks skip.
struct TServeur
{
    // Declared before the process, so destroyed after it: the folder is still there while the
    // script ends.
    QTemporaryDir Dossier;
    QProcess Processus;
    QString Url;
    bool Pret = false;

    TServeur()
    {
        Processus.start(QStringLiteral("python3"), {QStringLiteral(VW_DOSSIER_PEERS "/annuaire_slapd.py"), Dossier.path(),
                                                   QString::number(NombrePersonnes)});
        // A partial line goes round again. Each wait lasts up to 300 s, and a wait that fails, by
        // time-out or because the script ended, prints the script's errors and leaves Pret false.
        while (!Processus.canReadLine())
            if (!Processus.waitForReadyRead(300000)) {
                fprintf(stderr, "%s\n", Processus.readAllStandardError().constData());
                return;
            }
        // Exactly two words are expected, the server's URL and the path of a certificate file, so
        // neither may contain a space.
        const QStringList ligne = QString::fromUtf8(Processus.readLine()).trimmed().split(u' ');
        if (ligne.size() != 2) return;
        Url = ligne[0];
        // Set in this process's environment before the first connection, and inherited by the
        // ldapsearch processes started later.
        qputenv("LDAPTLS_CACERT", ligne[1].toUtf8());
        Pret = true;
    }
    ~TServeur()
    {
        // Closing its input is how the script is told to end. It then has 20 s before QProcess's
        // destructor kills it.
        Processus.closeWriteChannel();
        Processus.waitForFinished(20000);
    }
};

TServeur& Serveur()
{
    // Started by the first benchmark that asks, before its timed loop, then shared by the others
    // and by repeated runs of the same one, so the directory is filled once.
    static TServeur s;
    return s;
}

void BM_SourceImportLDAP(benchmark::State& AEtat)
{
    if (!Serveur().Pret) {
        AEtat.SkipWithError("slapd indisponible");
        return;
    }
    QStringList colonnes;
    {
        // The columns are read once in a block of their own, so this source is gone before any
        // timing starts.
        TSourceImportLDAP schema(Admin, MotDePasse, Serveur().Url, Base, QString());
        schema.InitialiserListeChamps({QStringLiteral("inetOrgPerson"), QStringLiteral("vwCompte")});
        colonnes = schema.GetListeChamps();
    }
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        QElapsedTimer chrono;
        chrono.start();
        // Built after the clock starts, so that each iteration pays for its own connection and
        // search.
        TSourceImportLDAP source(Admin, MotDePasse, Serveur().Url, Base, QStringLiteral("(objectClass=inetOrgPerson)"));
        source.SetListeChamps(colonnes);
        source.InitialiserSource();
        QStringList entree;
        while (source.ProchainTupleImport()) {
            entree.clear();
            source.GetEntreeCourante(entree);
            ++lignes;
        }
        source.FinaliserSource();
        // The library expects seconds: 2,500,000,000 ns is given as 2.5.
        AEtat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    }
    // Three iterations must have read 30,000 rows; any other count marks the run as an error
    // instead of giving a speed for a partial read.
    if (lignes != int64_t(AEtat.iterations()) * NombrePersonnes) AEtat.SkipWithError("lignes manquantes");
    AEtat.SetItemsProcessed(lignes);
}

void BM_SimulationLDAP(benchmark::State& AEtat)
{
    if (!Serveur().Pret) {
        AEtat.SkipWithError("slapd indisponible");
        return;
    }
    // Declared before the import that uses its services, so it outlives it.
    TBaseImportUtilisateursEssai base;
    base.Utilisateurs->Silencieux = true;
    std::unique_ptr<TImportUtilisateurs, FreeObjectDeleter> import(
        NewObject<TImportUtilisateurs>(nullptr, TypeContexteImportExport(), base.Services(nullptr)));
    // as the dialog holds it: one connected source whose schema was read with its columns, each
    // dry run a new bind and search over it
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> vue(NewObject<TViewImportSimulationLDAP>());
    auto source = std::make_unique<TSourceImportLDAP>(Admin, MotDePasse, Serveur().Url, Base,
                                                      TSourceImportLDAP::FiltreSaisi(QStringLiteral("objectClass=inetOrgPerson")));
    source->SetChiffrement(TypeChiffrementLDAP::StartTLS);
    source->InitialiserListeChamps({QStringLiteral("inetOrgPerson"), QStringLiteral("vwCompte")});
    // The move below empties the unique_ptr, so this plain pointer is kept for the mapping and the
    // column count. It doesn't own the source.
    TSourceImportLDAP* s = source.get();
    vue->ViewSource()->SetSource(std::move(source));
    std::unique_ptr<TCorrespondanceImport> c;
    s->InitialiserCorrespondance(c);
    // Only these three attributes are mapped; the other columns are read without feeding a field
    // of the import.
    c->Associer(QStringLiteral("uid"), import->GetChampParNomRef(QStringLiteral("Login")));
    c->Associer(QStringLiteral("sn"), import->GetChampParNomRef(QStringLiteral("Nom")));
    c->Associer(QStringLiteral("givenName"), import->GetChampParNomRef(QStringLiteral("Prenom")));
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        QElapsedTimer chrono;
        chrono.start();
        // Only the dry run and the row count are timed; the schema and the mapping were prepared
        // above.
        vue->Simuler(import.get(), c.get());
        lignes += vue->GetNbLignes();
        AEtat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    }
    AEtat.counters["colonnes"] = double(s->GetNbChampsSources());
    if (lignes != int64_t(AEtat.iterations()) * NombrePersonnes) AEtat.SkipWithError("lignes manquantes");
    AEtat.SetItemsProcessed(lignes);
}

void BM_Ldapsearch(benchmark::State& AEtat)
{
    if (!Serveur().Pret) {
        AEtat.SkipWithError("slapd indisponible");
        return;
    }
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        QElapsedTimer chrono;
        chrono.start();
        QProcess ldapsearch;
        // Sent straight to the null device, so this process spends no time reading a pipe.
        ldapsearch.setStandardOutputFile(QProcess::nullDevice());
        ldapsearch.start(QStringLiteral("ldapsearch"),
                         {QStringLiteral("-LLL"), QStringLiteral("-x"), QStringLiteral("-ZZ"), QStringLiteral("-H"), Serveur().Url,
                          QStringLiteral("-D"), Admin, QStringLiteral("-w"), MotDePasse, QStringLiteral("-b"), Base,
                          QStringLiteral("(objectClass=inetOrgPerson)")});
        ldapsearch.waitForFinished(120000);
        AEtat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
        if (ldapsearch.exitCode() != 0) {
            AEtat.SkipWithError("ldapsearch en échec");
            return;
        }
        // The output is not read, so the rows counted are the directory's known size, added only
        // after an exit code of 0.
        lignes += NombrePersonnes;
    }
    AEtat.SetItemsProcessed(lignes);
}

} // namespace

// Manual time is needed because the work is shared with other processes, whose processor time
// would not show in this one's.
BENCHMARK(BM_SourceImportLDAP)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SimulationLDAP)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Ldapsearch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    // as the console's start-up
    if (!KeepFreedMemory(ConsoleFreedMemoryKept)) return 1;
    // Its event loop is never run: the benchmarks use QProcess's blocking waits.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
