// The user base assembled: 10^4 users deleted one by one from a base of 10^5, half of them still
// referenced by an assignment (refused, left in place), the other half deleted. Every reference
// that the 21 tables declare toward the users is checked on our side.
// Anchor: SQLite in memory holding the same users, data server, group and assignments, the
// assignments' three references as foreign keys ON DELETE RESTRICT (with an index on the user,
// as ours), foreign keys enforced.
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/containers/CollationService.h"
#include "database/TablesClientServeur_testsupport.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>
#include <vector>

namespace {

constexpr int32_t NbUtilisateurs = 100000;
// Must agree with ASupprimer, which picks one user in ten; half of this value is the count the
// benchmarks expect.
constexpr int32_t NbSuppressions = 10000;

// Every tenth user is deleted; every other one of those keeps an assignment.
bool ASupprimer(int32_t I) { return I % 10 == 0; }
// Multiples of 20 are also multiples of 10, so each assigned user is among those to delete: 0 is
// refused, 10 deleted, 20 refused. That makes 5000 assignments.
bool Affecte(int32_t I) { return I % 20 == 0; }

struct TBaseRemplie
{
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    // Released through FreeObjectDeleter, not by a plain delete.
    std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> Base{NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, nullptr, nullptr, 0)};
    // Holds the numbers returned by the creation, not the loop indexes.
    std::vector<uint32_t> Suppressions;

    TBaseRemplie()
    {
        // Each table gets the provider before the first row is created.
        for (int32_t i = 0; i < Base->NombreTables(); ++i) Base->GetTable(i)->SetFournisseurChiffreurs(Fournisseur.Get());
        TypeServeurDonnees s{};
        Base->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = QStringLiteral("{0}");
        s.NomSysteme = QStringLiteral("S1");
        // The server and the group come before the users because the assignments need their
        // numbers.
        const uint32_t serveur = Base->XiServeurDonnees()->CreerAvecControle(s);
        TypeGroupeUtilisateurs g{};
        Base->XiGroupeUtilisateurs()->ValeursParDefaut(g);
        g.Nom = QStringLiteral("Profs");
        const uint32_t groupe = Base->XiGroupeUtilisateurs()->CreerAvecControle(g);
        Suppressions.reserve(NbSuppressions);
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            TypeUtilisateur u{};
            Base->XiUtilisateur()->ValeursParDefaut(u);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("u%1").arg(i));
            u.Nom = QStringLiteral("Nom%1").arg(i);
            const uint32_t n = Base->XiUtilisateur()->CreerAvecControle(u);
            if (Affecte(i)) {
                TypeAffectationUtilisateur a{};
                a.NumeroServeurDonnees = serveur;
                a.NumeroGroupeUtilisateurs = groupe;
                a.NumeroUtilisateur = n;
                Base->XiAffectationUtilisateur()->CreerAvecControle(a);
            }
            if (ASupprimer(i)) Suppressions.push_back(n);
        }
    }
    // The number of users deleted.
    int32_t Supprimer()
    {
        int32_t supprimes = 0;
        TXiUtilisateur* utilisateurs = Base->XiUtilisateur();
        for (uint32_t n : Suppressions) {
            try {
                // A span of one number makes each deletion a call of its own, so a refusal throws
                // for that user alone and the loop goes on. The counter is reached only when
                // nothing was thrown.
                utilisateurs->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
                ++supprimes;
            } catch (const std::exception&) {
                // still assigned: the user stays
            }
        }
        return supprimes;
    }
};

struct TSqlite
{
    sqlite3* Db = nullptr;
    std::vector<int64_t> Suppressions;

    TSqlite()
    {
        sqlite3_open(":memory:", &Db);
        sqlite3_exec(Db,
                     "PRAGMA foreign_keys = ON;"
                     "CREATE TABLE serveur(numero INTEGER PRIMARY KEY, guid TEXT NOT NULL UNIQUE, nom_systeme TEXT NOT NULL UNIQUE);"
                     "CREATE TABLE groupe(numero INTEGER PRIMARY KEY, nom TEXT NOT NULL UNIQUE);"
                     "CREATE TABLE utilisateur(numero INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE, nom TEXT NOT NULL);"
                     "CREATE TABLE affectation(numero INTEGER PRIMARY KEY,"
                     " serveur INTEGER NOT NULL REFERENCES serveur(numero) ON DELETE RESTRICT,"
                     " groupe INTEGER NOT NULL REFERENCES groupe(numero) ON DELETE RESTRICT,"
                     " utilisateur INTEGER NOT NULL REFERENCES utilisateur(numero) ON DELETE RESTRICT,"
                     " UNIQUE(serveur, utilisateur));"
                     "CREATE INDEX ix_affectation_groupe ON affectation(groupe);"
                     "CREATE INDEX ix_affectation_utilisateur ON affectation(utilisateur);"
                     "INSERT INTO serveur VALUES(1, '{0}', 'S1');"
                     "INSERT INTO groupe VALUES(1, 'Profs');",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* u = nullptr;
        sqlite3_stmt* a = nullptr;
        sqlite3_prepare_v2(Db, "INSERT INTO utilisateur(login, nom) VALUES(?, ?)", -1, &u, nullptr);
        // The two fixed values are the numbers of the only server and group inserted above.
        sqlite3_prepare_v2(Db, "INSERT INTO affectation(serveur, groupe, utilisateur) VALUES(1, 1, ?)", -1, &a, nullptr);
        sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const QByteArray login = QStringLiteral("u%1").arg(i).toUtf8();
            const QByteArray nom = QStringLiteral("Nom%1").arg(i).toUtf8();
            sqlite3_bind_text(u, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(u, 2, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
            sqlite3_step(u);
            sqlite3_reset(u);
            // Read before the assignment is inserted, because that insertion would replace the
            // last row number.
            const int64_t n = sqlite3_last_insert_rowid(Db);
            if (Affecte(i)) {
                sqlite3_bind_int64(a, 1, n);
                sqlite3_step(a);
                sqlite3_reset(a);
            }
            if (ASupprimer(i)) Suppressions.push_back(n);
        }
        sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
        // Statements left open would make the sqlite3_close() of the destructor fail.
        sqlite3_finalize(u);
        sqlite3_finalize(a);
    }
    ~TSqlite() { sqlite3_close(Db); }
    int32_t Supprimer()
    {
        int32_t supprimes = 0;
        sqlite3_stmt* d = nullptr;
        sqlite3_prepare_v2(Db, "DELETE FROM utilisateur WHERE numero = ?", -1, &d, nullptr);
        // No transaction is opened here, so each deletion commits or fails on its own, like the
        // separate calls on our side.
        for (int64_t n : Suppressions) {
            sqlite3_bind_int64(d, 1, n);
            // RESTRICT makes the step return an error instead of SQLITE_DONE for an assigned user.
            // The count of changes excludes a number that matches no row, since such a deletion
            // also ends with SQLITE_DONE.
            if (sqlite3_step(d) == SQLITE_DONE && sqlite3_changes(Db) == 1) ++supprimes;
            // Needed after a refusal as well, so that the next number can be bound.
            sqlite3_reset(d);
        }
        sqlite3_finalize(d);
        return supprimes;
    }
};

void BM_BaseUTI_SupprimerUtilisateurs(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    for (auto _ : AState) {
        // Deleting uses up the base, so each iteration needs a new one; building its 100000 users
        // is kept out of the time.
        AState.PauseTiming();
        auto b = std::make_unique<TBaseRemplie>();
        AState.ResumeTiming();
        const int32_t n = b->Supprimer();
        AState.PauseTiming();
        // 5000 deletions are expected: more would mean that assigned users were removed, fewer
        // that free ones were refused.
        if (n != NbSuppressions / 2) AState.SkipWithError("deletions");
        // Destroyed by hand while the clock is stopped; an ordinary local would be destroyed after
        // ResumeTiming() and be counted.
        b.reset();
        AState.ResumeTiming();
    }
}
// The count is fixed because the library would choose it from the measured time alone, ignoring
// the much larger work done while paused.
BENCHMARK(BM_BaseUTI_SupprimerUtilisateurs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Sqlite_SupprimerUtilisateurs(benchmark::State& AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        // Opening, schema and filling happen in the constructor, so they too stay outside the
        // time.
        auto s = std::make_unique<TSqlite>();
        AState.ResumeTiming();
        const int32_t n = s->Supprimer();
        AState.PauseTiming();
        if (n != NbSuppressions / 2) AState.SkipWithError("deletions");
        // Closes the database, and so frees its memory, before the clock restarts.
        s.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_Sqlite_SupprimerUtilisateurs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
