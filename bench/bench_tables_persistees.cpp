// The DATA block of a persisted table of 10^5 user-like articles, written and read back in clear
// and enciphered (AES-128-CBC per article), and 10^5 "MA" modifications replayed on a copy,
// beside SQLite in memory doing the same work on the same rows with prepared statements in one
// transaction: reading the block (parse and store) beside inserting the rows, writing it (walk
// and encode) beside selecting them, replaying the modifications beside updating the rows.
#include "database/base/NetXiEssai_testsupport.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

// Shared by the table and SQLite sides, both for the number of rows and for SetItemsProcessed, so
// their items per second can be compared.
constexpr int32_t NombreArticles = 100000;

std::unique_ptr<TMondeNetEssai> MondeRempli(bool AChiffre)
{
    auto m = std::make_unique<TMondeNetEssai>(AChiffre);
    for (int32_t i = 0; i < NombreArticles; ++i) {
        TypeArticleNetEssai a = ArticleNetEssaiNumero(i);
        m->Table->CreerAvecControle(a);
    }
    return m;
}

// The block of each mode and the journal of 10^5 modifications, made once.
struct TDonnees
{
    // Indexed by the mode: 0 in clear, 1 enciphered. A block and a journal of the same index come
    // from the same table and are to be replayed together.
    QByteArray Blocs[2];
    QByteArray Journaux[2];
    static TDonnees& Instance()
    {
        // Built on the first call, for both modes at once. The benchmarks ask for it before their
        // loop, so this cost is not timed.
        static TDonnees d = [] {
            TDonnees r;
            for (const bool chiffre : {false, true}) {
                auto m = MondeRempli(chiffre);
                // The block is taken before the modifications, so that it holds the state to which
                // the journal applies.
                r.Blocs[chiffre] = m->Ecrire();
                // Remembers where the journal ends once the table is filled, so that only the
                // bytes added by the modifications are kept. With 500 bytes here and 1700 at the
                // end, mid(500) returns the last 1200.
                const qsizetype debut = m->Item->Journal().size();
                for (uint32_t n : m->Table->NumerosParIdent()) {
                    TypeArticleNetEssai a = m->Table->GetArticle(n);
                    a.Age += 1;
                    m->Table->ModifierAvecControle(n, a);
                }
                r.Journaux[chiffre] = m->Item->Journal().mid(debut);
            }
            return r;
        }();
        return d;
    }
};

void BM_NetXi_EcrireBloc(benchmark::State& AEtat)
{
    const bool chiffre = AEtat.range(0) != 0;
    auto m = MondeRempli(chiffre);
    for (auto _ : AEtat) benchmark::DoNotOptimize(m->Ecrire());
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_NetXi_EcrireBloc)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NetXi_LireBloc(benchmark::State& AEtat)
{
    const bool chiffre = AEtat.range(0) != 0;
    const QByteArray& bloc = TDonnees::Instance().Blocs[chiffre];
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        // Each pass reads into a new, empty table; making and destroying it are left out of the
        // time.
        auto m = std::make_unique<TMondeNetEssai>(chiffre);
        AEtat.ResumeTiming();
        m->Lire(bloc);
        AEtat.PauseTiming();
        m.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_NetXi_LireBloc)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NetXi_RejouerModifications(benchmark::State& AEtat)
{
    const bool chiffre = AEtat.range(0) != 0;
    const TDonnees& d = TDonnees::Instance();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        auto m = std::make_unique<TMondeNetEssai>(chiffre);
        // Reloaded for each pass so that the replay starts from the unmodified ages every time.
        m->Lire(d.Blocs[chiffre]);
        AEtat.ResumeTiming();
        m->Rejouer(d.Journaux[chiffre]);
        AEtat.PauseTiming();
        m.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_NetXi_RejouerModifications)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- SQLite, in memory, the same rows

struct TSQLite
{
    // Owned by this object and closed by its destructor, so a TSQLite must not be copied.
    sqlite3* Base = nullptr;
    TSQLite()
    {
        // Each connection to ":memory:" has its own private database, so every TSQLite starts
        // empty.
        sqlite3_open(":memory:", &Base);
        sqlite3_exec(Base, "CREATE TABLE articles(ident INTEGER PRIMARY KEY, nom TEXT, age INTEGER, solde REAL)", nullptr,
                     nullptr, nullptr);
    }
    ~TSQLite() { sqlite3_close(Base); }
    void Executer(const char* ASql) { sqlite3_exec(Base, ASql, nullptr, nullptr, nullptr); }

    void Inserer(const std::vector<TypeArticleNetEssai>& AArticles)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Base, "INSERT INTO articles VALUES(?, ?, ?, ?)", -1, &s, nullptr);
        // Without an explicit transaction, each INSERT would be committed on its own.
        Executer("BEGIN");
        for (const TypeArticleNetEssai& a : AArticles) {
            const QByteArray nom = a.Nom.toUtf8();
            sqlite3_bind_int64(s, 1, a.Ident);
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because nom dies at the end
            // of the turn while the binding outlives it. The length is in UTF-8 bytes: "é" counts
            // for 2.
            sqlite3_bind_text(s, 2, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, a.Age);
            sqlite3_bind_double(s, 4, a.Solde);
            sqlite3_step(s);
            // A statement must be reset before its parameters can be bound again. The reset keeps
            // the old values, and the next turn overwrites all four.
            sqlite3_reset(s);
        }
        Executer("COMMIT");
        sqlite3_finalize(s);
    }
};

std::vector<TypeArticleNetEssai> Lignes()
{
    std::vector<TypeArticleNetEssai> r;
    r.reserve(NombreArticles);
    for (int32_t i = 0; i < NombreArticles; ++i) {
        r.push_back(ArticleNetEssaiNumero(i));
        // Idents run from 1 to 100000 without duplicates, as the primary key requires.
        r.back().Ident = uint32_t(i + 1);
    }
    return r;
}

void BM_SQLite_Inserer(benchmark::State& AEtat)
{
    const std::vector<TypeArticleNetEssai> lignes = Lignes();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        // A new database per pass, since inserting the same idents twice would break the primary
        // key.
        auto b = std::make_unique<TSQLite>();
        AEtat.ResumeTiming();
        b->Inserer(lignes);
        AEtat.PauseTiming();
        b.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_SQLite_Inserer)->Unit(benchmark::kMillisecond);

void BM_SQLite_Selectionner(benchmark::State& AEtat)
{
    TSQLite b;
    b.Inserer(Lignes());
    sqlite3_stmt* s = nullptr;
    // An INTEGER PRIMARY KEY is the rowid itself, so this order follows the table's own tree and
    // needs no separate sort.
    sqlite3_prepare_v2(b.Base, "SELECT ident, nom, age, solde FROM articles ORDER BY ident", -1, &s, nullptr);
    for (auto _ : AEtat) {
        std::vector<TypeArticleNetEssai> r;
        r.reserve(NombreArticles);
        b.Executer("BEGIN");
        while (sqlite3_step(s) == SQLITE_ROW) {
            TypeArticleNetEssai a;
            a.Ident = uint32_t(sqlite3_column_int64(s, 0));
            // SQLite's text pointer is valid only until the next step or reset; fromUtf8 copies
            // the characters out before that.
            a.Nom = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
            a.Age = sqlite3_column_int(s, 2);
            a.Solde = sqlite3_column_double(s, 3);
            r.push_back(std::move(a));
        }
        // Rewinds the statement so the next pass can run it again, and ends the read before the
        // COMMIT.
        sqlite3_reset(s);
        b.Executer("COMMIT");
        benchmark::DoNotOptimize(r.data());
    }
    sqlite3_finalize(s);
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_SQLite_Selectionner)->Unit(benchmark::kMillisecond);

void BM_SQLite_MettreAJour(benchmark::State& AEtat)
{
    const std::vector<TypeArticleNetEssai> lignes = Lignes();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        auto b = std::make_unique<TSQLite>();
        b->Inserer(lignes);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(b->Base, "UPDATE articles SET nom = ?, age = ?, solde = ? WHERE ident = ?", -1, &s, nullptr);
        AEtat.ResumeTiming();
        b->Executer("BEGIN");
        for (const TypeArticleNetEssai& a : lignes) {
            const QByteArray nom = a.Nom.toUtf8();
            sqlite3_bind_text(s, 1, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
            // The same change as in the journal of TDonnees, age plus one. The name and the
            // balance are written back unchanged.
            sqlite3_bind_int(s, 2, a.Age + 1);
            sqlite3_bind_double(s, 3, a.Solde);
            sqlite3_bind_int64(s, 4, a.Ident);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        b->Executer("COMMIT");
        AEtat.PauseTiming();
        // Must come before the database is closed: sqlite3_close refuses to close a connection
        // that still has a live statement.
        sqlite3_finalize(s);
        b.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_SQLite_MettreAJour)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
