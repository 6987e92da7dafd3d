// Commits of transactions of 100 article changes on a transactional base of 1000 groups: the
// commands are appended to the base file with its fsync and replayed by one client copy of the
// base; beside SQLite in WAL mode with synchronous=FULL committing the same 100 updates.
#include "database/base/NetBaseTransEssai_testsupport.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int32_t NombreGroupes = 1000;
constexpr int32_t ChangementsParTransaction = 100;

// The members' order matters: they are destroyed in reverse, so the folder and the instantiator,
// which both bases receive as a raw pointer, outlive the bases.
struct TServeurEtCopie
{
    QTemporaryDir Dossier;
    RefPtr<TInstanciateurTransEssai> Instanciateur{NewObject<TInstanciateurTransEssai>()};
    std::unique_ptr<TBaseTransInstanciee> Serveur;
    std::unique_ptr<TBaseTransInstanciee> Copie;
    RefPtr<TControleurFichierEssai> Controleur;
    // The server's number for each group, in creation order; the timed loop picks its articles
    // through it.
    std::vector<uint32_t> Numeros;

    TServeurEtCopie()
    {
        Instanciateur->AvecArticlesInitiaux = false;
        Serveur = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
        Serveur->Base()->CreerEtOuvrir(Dossier.filePath("base.base"), {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        for (int32_t i = 0; i < NombreGroupes; ++i) Numeros.push_back(Serveur->Tables()->Groupe(QStringLiteral("groupe %1").arg(i)));
        RefPtr<IResultat> r;
        Serveur->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 0);

        Copie = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
        // The copy starts from the server's own state: the server writes itself into a memory
        // stream and the copy reads the same stream, hence the return to position 0 between the
        // two.
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
            NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
        Serveur->Base()->EcrireFichierDans(f.get(), false);
        f->GetFlux()->SetPosition(0);
        Copie->Base()->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, 0);

        // Attached only once the groups are saved and the copy is loaded, so the initial filling
        // does not go through the controller.
        Controleur = NewObject<TControleurFichierEssai>(Serveur->Base());
        Controleur->Clients = {Copie->Base()};
        Serveur->Base()->SetControleur(Controleur.Get(), nullptr);
        Serveur->Base()->SetVerrouillee(true);
    }
    ~TServeurEtCopie()
    {
        // The controller holds a pointer to the copy's base, so it is detached from the server
        // before either base is freed.
        Serveur->Base()->SetControleur(nullptr, nullptr);
        Copie.reset();
        Serveur.reset();
    }
};

// Argument 1: with the client copy replaying each flow; 0: the file alone (for the breakdown).
void BM_NetBaseTrans_Commit100(benchmark::State& AEtat)
{
    TServeurEtCopie s;
    if (AEtat.range(0) == 0) s.Controleur->Clients.clear();
    int64_t tour = 0;
    for (auto _ : AEtat) {
        const RefPtr<ITransactionBase> t = s.Serveur->Base()->DebuterTransaction(false);
        for (int32_t i = 0; i < ChangementsParTransaction; ++i) {
            // Each transaction takes the next 100 groups and wraps after ten: in turn 12, change 5
            // gives 1205 % 1000, index 205.
            const uint32_t n = s.Numeros[size_t((tour * ChangementsParTransaction + i) % NombreGroupes)];
            TypeGroupeEssai g;
            // The article is read first so that only its name changes and its other fields are
            // written back as they were.
            s.Serveur->Tables()->Groupes->TryGetArticle(n, g);
            // The turn number makes the name differ from the one left ten turns earlier, so each
            // update is a real change.
            g.Nom = QStringLiteral("groupe %1 %2").arg(n).arg(tour);
            s.Serveur->Tables()->Groupes->ModifierAvecControle(n, g);
        }
        t->Commit();
        ++tour;
    }
    TypeGroupeEssai a;
    TypeGroupeEssai b;
    s.Serveur->Tables()->Groupes->TryGetArticle(s.Numeros[0], a);
    // The copy's article is found by its identifier, without assuming that both bases number their
    // articles alike.
    s.Copie->Tables()->Groupes->TryGetArticle(s.Copie->Tables()->Groupes->NumeroDeIdent(a.Ident), b);
    // Group 0 is renamed in the very first turn, so a copy that replayed nothing still has the old
    // name. With argument 0 the copy receives nothing and the names differ, hence the test on the
    // argument.
    if (AEtat.range(0) == 1 && a.Nom != b.Nom) AEtat.SkipWithError("la copie ne suit pas");
}
BENCHMARK(BM_NetBaseTrans_Commit100)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_WAL_Commit100(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray chemin = dossier.filePath("base.sqlite").toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(chemin.constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE g(ident INTEGER PRIMARY KEY, nom TEXT)", nullptr, nullptr, nullptr);
    // One transaction around the 1000 inserts; otherwise each insert would be a commit of its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO g VALUES(?,?)", -1, &s, nullptr);
    for (int32_t i = 0; i < NombreGroupes; ++i) {
        const QByteArray nom = QStringLiteral("groupe %1").arg(i).toUtf8();
        sqlite3_bind_int(s, 1, i + 1);
        // SQLite takes its own copy of the text, because the binding outlasts sqlite3_reset while
        // nom dies at the end of the turn.
        sqlite3_bind_text(s, 2, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "UPDATE g SET nom=? WHERE ident=?", -1, &s, nullptr);
    int64_t tour = 0;
    for (auto _ : AEtat) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < ChangementsParTransaction; ++i) {
            // Same walk as the other benchmark, shifted by one because the identifiers start at 1:
            // turn 12, change 5 gives 206.
            const int32_t ident = int32_t((tour * ChangementsParTransaction + i) % NombreGroupes) + 1;
            const QByteArray nom = QStringLiteral("groupe %1 %2").arg(ident).arg(tour).toUtf8();
            sqlite3_bind_text(s, 1, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, ident);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ++tour;
    }
    // The statement is finalized first, since sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_SQLite_WAL_Commit100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
