// A real user import: 20,000 tab-separated lines into a user base of 20,000 users. Half the lines
// name existing users (every other one found by its CAS identifier, the others by login and
// name) and change their first name and e-mail; the other half create users with a CAS
// identifier. The users service applies each change to the base's tables, as the server's
// command flow would bring it back.
// Anchors: SQLite in memory holding the same users and importing the same text in one
// transaction: a lookup by CAS identifier when the line has one, then INSERT ... ON
// CONFLICT(login) DO UPDATE. Both sides read the same bytes, split the same lines and fold logins
// and identifiers the same way (case and accents ignored). "MemesTables" writes the rows our base
// writes under its constraints: identifiers in their own table (unique by source and identifier,
// and by user and source), a unique name and first name, the place indexes, and an update only
// when the stored name is the line's; "UneTable" is the lighter single table with a CAS column.
// The argument tells whether the file has the e-mail column: our base enciphers e-mails (and
// deciphers the stored one to compare), which the anchors do not, so it is measured apart.
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/UtilitairesChaines.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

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

// Nom, Prenom, Login, CAS and, when asked, Mail.
QByteArray Fichier(bool AAvecMail)
{
    QString t = AAvecMail ? QStringLiteral("Nom\tPrenom\tLogin\tCAS\tMail\r\n") : QStringLiteral("Nom\tPrenom\tLogin\tCAS\r\n");
    for (int32_t j = 0; j < NbLignes; ++j) {
        if (j < NbLignes / 2) {
            const int32_t i = j * 2;   // every other existing user
            const QString cas = i % 4 == 0 ? CasExistant(i) : QString();
            QStringList v{LoginExistant(i), QStringLiteral("Prénom %1").arg(j), LoginExistant(i), cas};
            if (AAvecMail) v << QStringLiteral("eleve%1@ecole.fr").arg(i);
            t += v.join(u'\t');
        } else {
            QStringList v{QStringLiteral("Nouveau %1").arg(j), QStringLiteral("Prénom %1").arg(j), QStringLiteral("nouveau.%1").arg(j),
                          QStringLiteral("ncas%1").arg(j)};
            if (AAvecMail) v << QStringLiteral("nouveau%1@ecole.fr").arg(j);
            t += v.join(u'\t');
        }
        t += QStringLiteral("\r\n");
    }
    // with its mark, as the screens' users save UTF-8 text: without one the source reads ANSI
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

const QByteArray& Octets(bool AAvecMail)
{
    static const QByteArray avec = Fichier(true), sans = Fichier(false);
    return AAvecMail ? avec : sans;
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
    const bool avecMail = AState.range(0) != 0;
    int64_t valides = 0, utilisateurs = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto banc = std::make_unique<TBaseBanc>();
        std::unique_ptr<TImportUtilisateurs, FreeObjectDeleter> import(
            NewObject<TImportUtilisateurs>(nullptr, TypeContexteImportExport(), banc->Base.Services(nullptr)));
        AState.ResumeTiming();
        TOptionsFormatImportExport options;
        TBytesStream flux(Octets(avecMail));
        TSourceImportTxt source(&flux, u'\t', 1, &options);
        std::unique_ptr<TCorrespondanceImport> c;
        source.InitialiserCorrespondance(c);
        int32_t i = 0;
        for (const char* nom : {"Nom", "Prenom", "Login", "CAS", "Mail"})
            if (avecMail || i < 4) c->Associer(QString::number(++i), import->GetChampParNomRef(QString::fromLatin1(nom)));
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
BENCHMARK(BM_ImportUtilisateurs)->ArgName("mail")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

struct TSqliteBanc
{
    sqlite3* Db = nullptr;
    bool MemesTables;
    sqlite3_stmt* Inserer = nullptr;
    sqlite3_stmt* InsererIdentifiant = nullptr;
    sqlite3_stmt* ParCas = nullptr;
    sqlite3_stmt* MettreAJour = nullptr;
    sqlite3_stmt* Upsert = nullptr;

    void Preparer(const char* ASql, sqlite3_stmt*& AStmt)
    {
        if (sqlite3_prepare_v2(Db, ASql, -1, &AStmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(Db));
    }
    void Executer(const char* ASql)
    {
        if (sqlite3_exec(Db, ASql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(Db));
    }
    static void Lier(sqlite3_stmt* AStmt, int ACol, const QByteArray& AValeur)
    {
        if (AValeur.isEmpty()) sqlite3_bind_null(AStmt, ACol);
        else sqlite3_bind_text(AStmt, ACol, AValeur.constData(), int(AValeur.size()), SQLITE_TRANSIENT);
    }
    // The statement run to its end; its single value when it gives a row, else 0.
    static int64_t Pas(sqlite3_stmt* AStmt, bool& AFait)
    {
        int r = sqlite3_step(AStmt);
        int64_t v = 0;
        if (r == SQLITE_ROW) {
            v = sqlite3_column_int64(AStmt, 0);
            r = sqlite3_step(AStmt);
        }
        AFait = r == SQLITE_DONE;
        sqlite3_reset(AStmt);
        return v;
    }

    explicit TSqliteBanc(bool AMemesTables) : MemesTables(AMemesTables)
    {
        sqlite3_open(":memory:", &Db);
        if (MemesTables) {
            Executer("CREATE TABLE utilisateur(numero INTEGER PRIMARY KEY, login TEXT NOT NULL, login_plie TEXT NOT NULL, nom TEXT,"
                     " prenom TEXT, mail TEXT, pays INTEGER DEFAULT 0, region INTEGER DEFAULT 0, ville INTEGER DEFAULT 0);"
                     "CREATE UNIQUE INDEX ix_login ON utilisateur(login_plie);"
                     "CREATE UNIQUE INDEX ix_nom_prenom ON utilisateur(nom, prenom);"
                     "CREATE INDEX ix_pays ON utilisateur(pays);"
                     "CREATE INDEX ix_region ON utilisateur(region);"
                     "CREATE INDEX ix_ville ON utilisateur(ville);"
                     "CREATE TABLE identifiant(numero INTEGER PRIMARY KEY, utilisateur INTEGER NOT NULL, source INTEGER NOT NULL,"
                     " identifiant TEXT NOT NULL, identifiant_plie TEXT NOT NULL);"
                     "CREATE UNIQUE INDEX ix_source_identifiant ON identifiant(source, identifiant_plie);"
                     "CREATE UNIQUE INDEX ix_utilisateur_source ON identifiant(utilisateur, source);");
            Preparer("INSERT INTO utilisateur(login, login_plie, nom) VALUES(?, ?, ?) RETURNING numero", Inserer);
            Preparer("INSERT INTO identifiant(utilisateur, source, identifiant, identifiant_plie) VALUES(?, 1, ?, ?)", InsererIdentifiant);
            Preparer("SELECT utilisateur FROM identifiant WHERE source = 1 AND identifiant_plie = ?", ParCas);
            Preparer("INSERT INTO utilisateur(login, login_plie, nom, prenom, mail) VALUES(?, ?, ?, ?, ?)"
                     " ON CONFLICT(login_plie) DO UPDATE SET prenom = excluded.prenom, mail = excluded.mail WHERE nom = excluded.nom"
                     " RETURNING numero",
                     Upsert);
        } else {
            Executer("CREATE TABLE utilisateur(numero INTEGER PRIMARY KEY, login TEXT NOT NULL, login_plie TEXT NOT NULL, nom TEXT,"
                     " prenom TEXT, mail TEXT, cas TEXT);"
                     "CREATE UNIQUE INDEX ix_login ON utilisateur(login_plie);"
                     "CREATE UNIQUE INDEX ix_cas ON utilisateur(cas);");
            Preparer("INSERT INTO utilisateur(login, login_plie, nom, cas) VALUES(?, ?, ?, ?) RETURNING numero", Inserer);
            Preparer("SELECT numero FROM utilisateur WHERE cas = ?", ParCas);
            Preparer("INSERT INTO utilisateur(login, login_plie, nom, prenom, mail, cas) VALUES(?, ?, ?, ?, ?, ?)"
                     " ON CONFLICT(login_plie) DO UPDATE SET prenom = excluded.prenom, mail = excluded.mail RETURNING numero",
                     Upsert);
        }
        Preparer("UPDATE utilisateur SET prenom = ?, mail = ? WHERE numero = ?", MettreAJour);
        Executer("BEGIN");
        bool fait;
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const QByteArray login = LoginExistant(i).toUtf8(), plie = Plie(LoginExistant(i)).toUtf8();
            const QByteArray cas = i % 4 == 0 ? CasExistant(i).toUtf8() : QByteArray();
            Lier(Inserer, 1, login);
            Lier(Inserer, 2, plie);
            Lier(Inserer, 3, login);
            if (!MemesTables) Lier(Inserer, 4, cas);
            const int64_t numero = Pas(Inserer, fait);
            if (MemesTables && !cas.isEmpty()) AjouterIdentifiant(numero, cas, fait);
        }
        Executer("COMMIT");
    }
    ~TSqliteBanc()
    {
        for (sqlite3_stmt* s : {Inserer, InsererIdentifiant, ParCas, MettreAJour, Upsert}) sqlite3_finalize(s);
        sqlite3_close(Db);
    }
    void AjouterIdentifiant(int64_t AUtilisateur, const QByteArray& AIdentifiant, bool& AFait)
    {
        sqlite3_bind_int64(InsererIdentifiant, 1, AUtilisateur);
        Lier(InsererIdentifiant, 2, AIdentifiant);
        Lier(InsererIdentifiant, 3, Plie(QString::fromUtf8(AIdentifiant)).toUtf8());
        Pas(InsererIdentifiant, AFait);
    }
    int64_t Importer(const QByteArray& AOctets, bool AAvecMail)
    {
        int64_t n = 0;
        bool fait;
        const QString texte = QString::fromUtf8(AOctets);
        Executer("BEGIN");
        bool entete = true;
        for (QStringView ligne : QStringView(texte).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (entete) {
                entete = false;
                continue;
            }
            const QList<QStringView> v = ligne.split(u'\t');
            const QByteArray nom = v[0].toUtf8(), prenom = v[1].toUtf8(), login = v[2].toUtf8(), cas = v[3].toUtf8();
            const QByteArray mail = AAvecMail ? v[4].toUtf8() : QByteArray();
            if (!cas.isEmpty()) {
                Lier(ParCas, 1, MemesTables ? Plie(v[3].toString()).toUtf8() : cas);
                const int64_t numero = Pas(ParCas, fait);
                if (numero != 0) {
                    Lier(MettreAJour, 1, prenom);
                    Lier(MettreAJour, 2, mail);
                    sqlite3_bind_int64(MettreAJour, 3, numero);
                    Pas(MettreAJour, fait);
                    n += fait;
                    continue;
                }
            }
            const QByteArray plie = Plie(v[2].toString()).toUtf8();
            Lier(Upsert, 1, login);
            Lier(Upsert, 2, plie);
            Lier(Upsert, 3, nom);
            Lier(Upsert, 4, prenom);
            Lier(Upsert, 5, mail);
            if (!MemesTables) Lier(Upsert, 6, cas);
            const int64_t numero = Pas(Upsert, fait);
            if (fait && MemesTables && !cas.isEmpty() && numero != 0) AjouterIdentifiant(numero, cas, fait);
            n += fait;
        }
        Executer("COMMIT");
        return n;
    }
    int64_t NbUtilisateursEnBase()
    {
        sqlite3_stmt* s = nullptr;
        Preparer("SELECT count(*) FROM utilisateur", s);
        bool fait;
        const int64_t n = Pas(s, fait);
        sqlite3_finalize(s);
        return n;
    }
};

void BM_Sqlite_ImportUtilisateurs(benchmark::State& AState, bool AMemesTables)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const bool avecMail = AState.range(0) != 0;
    int64_t n = 0, utilisateurs = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto banc = std::make_unique<TSqliteBanc>(AMemesTables);
        AState.ResumeTiming();
        n = banc->Importer(Octets(avecMail), avecMail);
        AState.PauseTiming();
        utilisateurs = banc->NbUtilisateursEnBase();
        banc.reset();
        AState.ResumeTiming();
    }
    AState.counters["lignes/s"] = benchmark::Counter(double(NbLignes), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["valides"] = double(n);
    AState.counters["utilisateurs"] = double(utilisateurs);
    if (n != NbLignes || utilisateurs != NbUtilisateurs + NbLignes / 2) AState.SkipWithError("import SQLite incomplet");
}
BENCHMARK_CAPTURE(BM_Sqlite_ImportUtilisateurs, MemesTables, true)->ArgName("mail")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Sqlite_ImportUtilisateurs, UneTable, false)->ArgName("mail")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
