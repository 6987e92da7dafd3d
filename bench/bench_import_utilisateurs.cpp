// A real user import: 20,000 tab-separated lines into a user base of 20,000 users. Half the lines
// name existing users (every other one found by its CAS identifier, the others by login and
// name) and change their first name and e-mail; the other half create users with a CAS
// identifier. The users service applies each change to the base's tables, as the server's
// command flow would bring it back.
// Anchor: SQLite in memory holding the same users (unique indexes on the folded login and on the
// CAS identifier) importing the same text in one transaction: a lookup by CAS identifier when
// the line has one, then INSERT ... ON CONFLICT(login) DO UPDATE. Both sides read the same bytes,
// split the same lines and fold logins the same way (case and accents ignored).
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/UtilitairesChaines.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int32_t NbUtilisateurs = 20000;
constexpr int32_t NbLignes = 20000;

QString LoginExistant(int32_t I)
{
    return QStringLiteral("élève.%1").arg(I, 5, 10, QChar(u'0'));
}

QString CasExistant(int32_t I)
{
    return QStringLiteral("cas%1").arg(I, 5, 10, QChar(u'0'));
}

// Nom, Prenom, Login, CAS, Mail.
QByteArray Fichier()
{
    QString t = QStringLiteral("Nom\tPrenom\tLogin\tCAS\tMail\r\n");
    for (int32_t j = 0; j < NbLignes; ++j) {
        if (j < NbLignes / 2) {
            const int32_t i = j * 2;   // every other existing user
            const QString cas = i % 4 == 0 ? CasExistant(i) : QString();
            t += QStringList{LoginExistant(i), QStringLiteral("Prénom %1").arg(j), LoginExistant(i), cas,
                             QStringLiteral("eleve%1@ecole.fr").arg(i)}
                     .join(u'\t');
        } else {
            t += QStringList{QStringLiteral("Nouveau %1").arg(j), QStringLiteral("Prénom %1").arg(j), QStringLiteral("nouveau.%1").arg(j),
                             QStringLiteral("ncas%1").arg(j), QStringLiteral("nouveau%1@ecole.fr").arg(j)}
                     .join(u'\t');
        }
        t += QStringLiteral("\r\n");
    }
    // with its mark, as the screens' users save UTF-8 text: without one the source reads ANSI
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

const QByteArray& Octets()
{
    static const QByteArray o = Fichier();
    return o;
}

QString Plie(const QString& ALogin)
{
    return NormaliserChainePourComparaison(ALogin, OptionsComparaisonLoginIndex, false);
}

struct TBaseBanc
{
    TBaseImportUtilisateursEssai Base;

    TBaseBanc()
    {
        Base.Utilisateurs->Silencieux = true;
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const uint32_t n = Base.Utilisateur(LoginExistant(i));
            if (i % 4 == 0) Base.Identifiant(n, TypeSrcIdentifiant::SI_Cas, CasExistant(i));
        }
    }
};

void BM_ImportUtilisateurs(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    int64_t valides = 0, utilisateurs = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto banc = std::make_unique<TBaseBanc>();
        std::unique_ptr<TImportUtilisateurs, FreeObjectDeleter> import(
            NewObject<TImportUtilisateurs>(nullptr, TypeContexteImportExport(), banc->Base.Services(nullptr)));
        AState.ResumeTiming();
        TOptionsFormatImportExport options;
        TBytesStream flux(Octets());
        TSourceImportTxt source(&flux, u'\t', 1, &options);
        std::unique_ptr<TCorrespondanceImport> c;
        source.InitialiserCorrespondance(c);
        int32_t i = 0;
        for (const char* nom : {"Nom", "Prenom", "Login", "CAS", "Mail"}) c->Associer(QString::number(++i), import->GetChampParNomRef(QString::fromLatin1(nom)));
        valides = import->LancerImport(&source, c.get(), {});
        AState.PauseTiming();
        utilisateurs = TCustomXi::NombreArticles(banc->Base->XiUtilisateur());
        import.reset();
        banc.reset();
        AState.ResumeTiming();
    }
    AState.counters["lignes/s"] = benchmark::Counter(double(NbLignes), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["valides"] = double(valides);
    AState.counters["utilisateurs"] = double(utilisateurs);
    if (valides != NbLignes || utilisateurs != NbUtilisateurs + NbLignes / 2) AState.SkipWithError(QStringLiteral("import incomplet : %1 lignes valides, %2 utilisateurs").arg(valides).arg(utilisateurs).toStdString().c_str());
}
BENCHMARK(BM_ImportUtilisateurs)->Unit(benchmark::kMillisecond)->Iterations(3);

struct TSqliteBanc
{
    sqlite3* Db = nullptr;
    sqlite3_stmt* Inserer = nullptr;
    sqlite3_stmt* ParCas = nullptr;
    sqlite3_stmt* MettreAJour = nullptr;
    sqlite3_stmt* Upsert = nullptr;

    TSqliteBanc()
    {
        sqlite3_open(":memory:", &Db);
        sqlite3_exec(Db,
                     "CREATE TABLE utilisateur(numero INTEGER PRIMARY KEY, login TEXT NOT NULL, login_plie TEXT NOT NULL, nom TEXT,"
                     " prenom TEXT, mail TEXT, cas TEXT);"
                     "CREATE UNIQUE INDEX ix_login ON utilisateur(login_plie);"
                     "CREATE UNIQUE INDEX ix_cas ON utilisateur(cas);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(Db, "INSERT INTO utilisateur(login, login_plie, nom, cas) VALUES(?, ?, ?, ?)", -1, &Inserer, nullptr);
        sqlite3_prepare_v2(Db, "SELECT numero FROM utilisateur WHERE cas = ?", -1, &ParCas, nullptr);
        sqlite3_prepare_v2(Db, "UPDATE utilisateur SET prenom = ?, mail = ? WHERE numero = ?", -1, &MettreAJour, nullptr);
        sqlite3_prepare_v2(Db,
                           "INSERT INTO utilisateur(login, login_plie, nom, prenom, mail, cas) VALUES(?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT(login_plie) DO UPDATE SET prenom = excluded.prenom, mail = excluded.mail",
                           -1, &Upsert, nullptr);
        sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const QByteArray login = LoginExistant(i).toUtf8(), plie = Plie(LoginExistant(i)).toUtf8(), cas = CasExistant(i).toUtf8();
            sqlite3_bind_text(Inserer, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(Inserer, 2, plie.constData(), int(plie.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(Inserer, 3, login.constData(), int(login.size()), SQLITE_TRANSIENT);
            if (i % 4 == 0) sqlite3_bind_text(Inserer, 4, cas.constData(), int(cas.size()), SQLITE_TRANSIENT);
            else sqlite3_bind_null(Inserer, 4);
            sqlite3_step(Inserer);
            sqlite3_reset(Inserer);
        }
        sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~TSqliteBanc()
    {
        for (sqlite3_stmt* s : {Inserer, ParCas, MettreAJour, Upsert}) sqlite3_finalize(s);
        sqlite3_close(Db);
    }
    static void Lier(sqlite3_stmt* AStmt, int ACol, const QByteArray& AValeur)
    {
        if (AValeur.isEmpty()) sqlite3_bind_null(AStmt, ACol);
        else sqlite3_bind_text(AStmt, ACol, AValeur.constData(), int(AValeur.size()), SQLITE_TRANSIENT);
    }
    int64_t Importer(const QByteArray& AOctets)
    {
        int64_t n = 0;
        const QString texte = QString::fromUtf8(AOctets);
        sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
        bool entete = true;
        for (QStringView ligne : QStringView(texte).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (entete) {
                entete = false;
                continue;
            }
            const QList<QStringView> v = ligne.split(u'\t');
            const QByteArray nom = v[0].toUtf8(), prenom = v[1].toUtf8(), login = v[2].toUtf8(), cas = v[3].toUtf8(), mail = v[4].toUtf8();
            if (!cas.isEmpty()) {
                Lier(ParCas, 1, cas);
                const int64_t numero = sqlite3_step(ParCas) == SQLITE_ROW ? sqlite3_column_int64(ParCas, 0) : 0;
                sqlite3_reset(ParCas);
                if (numero != 0) {
                    Lier(MettreAJour, 1, prenom);
                    Lier(MettreAJour, 2, mail);
                    sqlite3_bind_int64(MettreAJour, 3, numero);
                    n += sqlite3_step(MettreAJour) == SQLITE_DONE;
                    sqlite3_reset(MettreAJour);
                    continue;
                }
            }
            const QByteArray plie = Plie(v[2].toString()).toUtf8();
            Lier(Upsert, 1, login);
            Lier(Upsert, 2, plie);
            Lier(Upsert, 3, nom);
            Lier(Upsert, 4, prenom);
            Lier(Upsert, 5, mail);
            Lier(Upsert, 6, cas);
            n += sqlite3_step(Upsert) == SQLITE_DONE;
            sqlite3_reset(Upsert);
        }
        sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
        return n;
    }
};

void BM_Sqlite_ImportUtilisateurs(benchmark::State& AState)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    int64_t n = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto banc = std::make_unique<TSqliteBanc>();
        AState.ResumeTiming();
        n = banc->Importer(Octets());
        AState.PauseTiming();
        banc.reset();
        AState.ResumeTiming();
    }
    AState.counters["lignes/s"] = benchmark::Counter(double(NbLignes), benchmark::Counter::kIsIterationInvariantRate);
    if (n != NbLignes) AState.SkipWithError("import SQLite incomplet");
}
BENCHMARK(BM_Sqlite_ImportUtilisateurs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
