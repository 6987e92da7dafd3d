// The users table of the user base: 10^5 users created, then 10^5 logins looked up written with
// other cases and accents (the index compares case and accents ignored, as the servers do).
// Anchor: SQLite in memory holding the same users, with a unique index on the folded login; the
// folding of each login (case and accents removed) is counted on its side as the comparison is
// on ours.
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "database/TablesClientServeur_testsupport.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int32_t NbUtilisateurs = 100000;

// "Élodie.Bérénice123" and its other spelling "ELODIE.BERENICE123".
QString Login(int32_t I)
{
    static const QString prenoms[] = {QStringLiteral("élodie"), QStringLiteral("jérôme"), QStringLiteral("françois"),
                                      QStringLiteral("zoë"), QStringLiteral("anaïs"), QStringLiteral("noël")};
    static const QString noms[] = {QStringLiteral("bérénice"), QStringLiteral("lefèvre"), QStringLiteral("garçon"),
                                   QStringLiteral("müller"), QStringLiteral("durand")};
    // The names give 30 combinations and the number at the end makes each login unique, even once
    // folded. Login 7 is "jérôme.lefèvre7".
    return prenoms[I % 6] + QLatin1Char('.') + noms[(I / 6) % 5] + QString::number(I);
}

QString AutreGraphie(int32_t I)
{
    return SupprimerAccents(Login(I)).toUpper();
}

QString Plie(const QString& ALogin)
{
    // Same comparison options as LoginCherche, so both sides ignore the same differences.
    return NormaliserChainePourComparaison(ALogin, OptionsComparaisonLoginIndex, false);
}

struct TTablesUtilisateurs
{
    // Comes first so that it is destroyed after the tables that are given its raw pointer.
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    TTable<TXiPaysBU> Pays{NewObject<TXiPaysBU>()};
    TTable<TXiRegionBU> Regions{NewObject<TXiRegionBU>()};
    TTable<TXiVilleBU> Villes{NewObject<TXiVilleBU>()};
    // Its constructor takes the three other tables, so it must stay declared after them: members
    // are initialised in declaration order.
    TTable<TXiUtilisateur> Utilisateurs{NewObject<TXiUtilisateur>(Pays.get(), Regions.get(), Villes.get())};

    TTablesUtilisateurs()
    {
        // The casts to the common base give the list a single element type.
        for (TXiClientServeur_* t : {static_cast<TXiClientServeur_*>(Pays.get()), static_cast<TXiClientServeur_*>(Regions.get()),
                                     static_cast<TXiClientServeur_*>(Villes.get()), static_cast<TXiClientServeur_*>(Utilisateurs.get())})
            t->SetFournisseurChiffreurs(Fournisseur.Get());
        Utilisateurs->DeclarerReferences();
    }
    void Remplir()
    {
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            TypeUtilisateur u{};
            // The defaults come first, so that they cannot overwrite the login and name set next.
            Utilisateurs->ValeursParDefaut(u);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(Login(i));
            u.Nom = QStringLiteral("Nom%1").arg(i);
            Utilisateurs->CreerAvecControle(u);
        }
    }
};

struct TSqlite
{
    sqlite3* Db = nullptr;
    sqlite3_stmt* Inserer = nullptr;
    sqlite3_stmt* Chercher = nullptr;

    TSqlite()
    {
        sqlite3_open(":memory:", &Db);
        // SQLite compares these texts byte by byte, so the folding has to be stored in a column of
        // its own. Its unique index serves both the duplicate check on insertion and the search.
        sqlite3_exec(Db, "CREATE TABLE utilisateur(numero INTEGER PRIMARY KEY, login TEXT NOT NULL, login_plie TEXT NOT NULL, nom TEXT);"
                         "CREATE UNIQUE INDEX ix_login ON utilisateur(login_plie);",
                     nullptr, nullptr, nullptr);
        // Prepared after the table exists, since preparation checks the schema. The number is not
        // supplied: SQLite assigns it, starting from 1 in an empty table.
        sqlite3_prepare_v2(Db, "INSERT INTO utilisateur(login, login_plie, nom) VALUES(?, ?, ?)", -1, &Inserer, nullptr);
        sqlite3_prepare_v2(Db, "SELECT numero FROM utilisateur WHERE login_plie = ?", -1, &Chercher, nullptr);
    }
    ~TSqlite()
    {
        // Both statements are released before the connection, because sqlite3_close() refuses to
        // close while one remains.
        sqlite3_finalize(Inserer);
        sqlite3_finalize(Chercher);
        sqlite3_close(Db);
    }
    void Remplir()
    {
        // One transaction for all the rows; otherwise each insertion would be a transaction of its
        // own.
        sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const QByteArray login = Login(i).toUtf8();
            const QByteArray plie = Plie(Login(i)).toUtf8();
            const QByteArray nom = QStringLiteral("Nom%1").arg(i).toUtf8();
            // Parameters count from 1 and sizes are in bytes. SQLITE_TRANSIENT makes SQLite copy
            // the text, so the local array may disappear at the end of the turn.
            sqlite3_bind_text(Inserer, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(Inserer, 2, plie.constData(), int(plie.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(Inserer, 3, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
            sqlite3_step(Inserer);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(Inserer);
        }
        sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
    }
    int64_t Trouver(const QString& ALogin)
    {
        // Folding happens inside the search, so it is part of the measured time.
        const QByteArray plie = Plie(ALogin).toUtf8();
        sqlite3_bind_text(Chercher, 1, plie.constData(), int(plie.size()), SQLITE_TRANSIENT);
        // 0 can stand for "not found" because the assigned numbers start at 1.
        const int64_t n = sqlite3_step(Chercher) == SQLITE_ROW ? sqlite3_column_int64(Chercher, 0) : 0;
        sqlite3_reset(Chercher);
        return n;
    }
};

std::vector<QString> Recherches()
{
    std::vector<QString> r;
    r.reserve(NbUtilisateurs);
    // 7919 shares no factor with 100000, so the products modulo the count visit each login exactly
    // once, in scattered order: 0, 7919, 15838, and at i = 13, 2947.
    for (int32_t i = 0; i < NbUtilisateurs; ++i) r.push_back(AutreGraphie(int32_t((int64_t(i) * 7919) % NbUtilisateurs)));
    return r;
}

// A login as the servers compare it: case and accents ignored.
TypeLoginChiffre LoginCherche(const QString& ATexte)
{
    TypeLoginChiffre l = TypeLoginChiffre::Create(ATexte);
    // The mode is set on the searched value, after its creation; the logins stored by Remplir are
    // created without this step.
    l.FModeComparaison = OptionsComparaisonLoginIndex;
    return l;
}

void BM_Utilisateurs_Creer(benchmark::State& AState)
{
    // Set before any row is created, so the work does not depend on the machine's own locale.
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    for (auto _ : AState) {
        // Built and destroyed inside the loop: the time covers creating the tables, the 100000
        // insertions and the release.
        TTablesUtilisateurs t;
        t.Remplir();
        benchmark::DoNotOptimize(t.Utilisateurs->NbArticles());
    }
}
BENCHMARK(BM_Utilisateurs_Creer)->Unit(benchmark::kMillisecond);

void BM_Sqlite_Creer(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    for (auto _ : AState) {
        // As on our side, opening, schema and closing are inside the measured time.
        TSqlite s;
        s.Remplir();
    }
}
BENCHMARK(BM_Sqlite_Creer)->Unit(benchmark::kMillisecond);

void BM_Utilisateurs_TrouverParLogin(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    TTablesUtilisateurs t;
    t.Remplir();
    const std::vector<QString> r = Recherches();
    for (auto _ : AState) {
        int64_t trouves = 0;
        // The searched value is created inside the loop, so its cost counts in each lookup.
        for (const QString& l : r) trouves += t.Utilisateurs->TrouverParLogin(LoginCherche(l)) != 0;
        // All the logins must be found; otherwise an error is reported in place of a time that
        // would include failed searches.
        if (trouves != NbUtilisateurs) AState.SkipWithError("login non trouvé");
    }
}
BENCHMARK(BM_Utilisateurs_TrouverParLogin)->Unit(benchmark::kMillisecond);

void BM_Sqlite_TrouverParLogin(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    TSqlite s;
    s.Remplir();
    // The same spellings in the same order as for our table, prepared outside the timed loop.
    const std::vector<QString> r = Recherches();
    for (auto _ : AState) {
        int64_t trouves = 0;
        for (const QString& l : r) trouves += s.Trouver(l) != 0;
        if (trouves != NbUtilisateurs) AState.SkipWithError("login non trouvé");
    }
}
BENCHMARK(BM_Sqlite_TrouverParLogin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
