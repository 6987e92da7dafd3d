// A postal code given to 10,000 chosen users of a base of 20,000, as the users list's selection
// action does it, in one process: one array call through the base's users service (its proxy on
// the base's interlocutor), the server side changing each user in the base's table (what the
// server's command flow brings back to the console's replica), then the read-back of the chosen
// users that counts those left unchanged. The socket between the console and the controller is
// not in it.
// Anchor: SQLite in memory holding the same 20,000 users, the same UPDATE by primary key of the
// 10,000 rows in one transaction, then the same read-back. Our base stores the code enciphered
// (and the read-back deciphers it); SQLite stores it in clear.
#include "baseutilisateurs/ServicesFamillesGeographieEssai_testsupport.h"
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int32_t NbUtilisateurs = 20000;
constexpr int32_t NbChoisis = 10000;

QString Code(int64_t AIteration)
{
    return AIteration % 2 ? QStringLiteral("75005") : QStringLiteral("69001");
}

struct TBancCodePostal
{
    TBaseUTIAvecFamillesGeographie B;
    TServicesUtilisateursEssai Services{B.Interlocuteur->GetListeProxies(), &B.Journal, B.Base.get()};
    QList<uint32_t> Choisis;   // every other user

    TBancCodePostal()
    {
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const uint32_t n = B.Utilisateur(QStringLiteral("eleve%1").arg(i, 5, 10, QChar(u'0')));
            if (i % 2 == 0) Choisis << n;
        }
    }
};

TBancCodePostal& Banc()
{
    static TBancCodePostal* banc = new TBancCodePostal();   // left to the end of the process
    return *banc;
}

void BM_CodePostalServiceUtilisateurs(benchmark::State& state)
{
    TBancCodePostal& b = Banc();
    TBaseXiUTI* base = b.B.Base.get();
    const TTableauNumeros choisis(b.Choisis);
    int64_t iteration = 0;
    for (auto _ : state) {
        const QString code = Code(++iteration);
        const RefPtr<IResultat> r = base->ServiceUtilisateur()->ModifierTableauCodePostal(
            choisis, base->XiUtilisateur()->ChiffrerChaine(code), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        benchmark::DoNotOptimize(r.Get());
        IFournisseurChiffreurs* f = base->XiUtilisateur()->GetFournisseurChiffreurs();
        int32_t inchanges = 0;
        for (uint32_t n : b.Choisis) {
            TypeUtilisateur u{};
            if (!base->XiUtilisateur()->TryGetArticle(n, u) || u.CodePostal.EnClair(f) != code) ++inchanges;
        }
        if (inchanges != 0) {
            state.SkipWithError("des utilisateurs n'ont pas été modifiés");
            break;
        }
    }
    b.B.Journal.Appels.clear();
    state.SetItemsProcessed(state.iterations() * NbChoisis);
}
BENCHMARK(BM_CodePostalServiceUtilisateurs)->Unit(benchmark::kMillisecond);

void Executer(sqlite3* ABase, const char* ASql)
{
    char* erreur = nullptr;
    if (sqlite3_exec(ABase, ASql, nullptr, nullptr, &erreur) != SQLITE_OK) {
        const std::string texte = erreur ? erreur : "sqlite";
        sqlite3_free(erreur);
        throw std::runtime_error(texte);
    }
}

void BM_SQLiteCodePostal(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    Executer(db, "CREATE TABLE utilisateurs(id INTEGER PRIMARY KEY, login TEXT UNIQUE NOT NULL, nom TEXT, code_postal TEXT)");
    sqlite3_stmt* inserer = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO utilisateurs(id, login, nom) VALUES(?, ?, ?)", -1, &inserer, nullptr);
    Executer(db, "BEGIN");
    for (int32_t i = 0; i < NbUtilisateurs; ++i) {
        const QByteArray login = QStringLiteral("eleve%1").arg(i, 5, 10, QChar(u'0')).toUtf8();
        sqlite3_bind_int(inserer, 1, i + 1);
        sqlite3_bind_text(inserer, 2, login.constData(), int(login.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(inserer, 3, login.constData(), int(login.size()), SQLITE_TRANSIENT);
        sqlite3_step(inserer);
        sqlite3_reset(inserer);
    }
    Executer(db, "COMMIT");
    sqlite3_finalize(inserer);
    sqlite3_stmt* modifier = nullptr;
    sqlite3_stmt* lire = nullptr;
    sqlite3_prepare_v2(db, "UPDATE utilisateurs SET code_postal = ? WHERE id = ?", -1, &modifier, nullptr);
    sqlite3_prepare_v2(db, "SELECT code_postal FROM utilisateurs WHERE id = ?", -1, &lire, nullptr);
    int64_t iteration = 0;
    for (auto _ : state) {
        const QByteArray code = Code(++iteration).toUtf8();
        Executer(db, "BEGIN");
        for (int32_t i = 0; i < NbUtilisateurs; i += 2) {
            sqlite3_bind_text(modifier, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_int(modifier, 2, i + 1);
            sqlite3_step(modifier);
            sqlite3_reset(modifier);
        }
        Executer(db, "COMMIT");
        int32_t inchanges = 0;
        for (int32_t i = 0; i < NbUtilisateurs; i += 2) {
            sqlite3_bind_int(lire, 1, i + 1);
            if (sqlite3_step(lire) != SQLITE_ROW ||
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lire, 0)), sqlite3_column_bytes(lire, 0)) != code)
                ++inchanges;
            sqlite3_reset(lire);
        }
        if (inchanges != 0) {
            state.SkipWithError("des lignes n'ont pas été modifiées");
            break;
        }
    }
    sqlite3_finalize(modifier);
    sqlite3_finalize(lire);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * NbChoisis);
}
BENCHMARK(BM_SQLiteCodePostal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
