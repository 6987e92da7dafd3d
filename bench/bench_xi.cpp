// Record tables beside SQLite in memory and Boost.MultiIndex on a user-like record (a unique
// login, a unique (name, first name) pair, three non-unique indexes: group, profile, last
// login date), at 10^4, 10^5 and 10^6 articles: bulk creation, 10^4 random modifications, a
// batch deletion of 10^4 articles, 10^4 searches by login, a full walk in (name, first name)
// order, and a transaction of 10^4 changes rolled back.
//
// The three engines compare texts the same way (UTF-16 code units, which for the ASCII data
// here is SQLite's BINARY order). SQLite runs every change inside BEGIN ... ROLLBACK, with its
// statements prepared beforehand, and so do our tables: modifications and deletions are timed
// with the rollback that undoes them. Boost.MultiIndex has no transactions: its modifications
// and deletions are timed alone (deletions put back untimed), and its rolled-back transaction
// undoes itself from an undo log. Like for like with our rolled-back changes, its
// "MultiIndexRetablie" rows also time the undoing: each modified article replaced back, each
// deleted one inserted again.
// Our non-unique indexes place their pending articles at the end of each timed operation, so
// that every engine ends with complete indexes.
// Keys: our login index alone keeps a key per article (from a comparer with keys installed on
// the login field, the way the servers' login indexes get theirs), as SQLite's login index keeps
// its keys; our other indexes compare the records.
#include "database/IndexXi.h"
#include "serialisation/types/Comparateurs.h"
#include <benchmark/benchmark.h>
#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The record the three engines store. Its defaults matter: an empty record serves as the search
// key of Recherche_Xi, which then fills Login alone, and as a placeholder in the undo log of
// Transaction_MultiIndex.
struct TypeUtilisateurBench
{
    QString Login;
    QString Nom;
    QString Prenom;
    int32_t Groupe = 0;
    int32_t Profil = 0;
    double DerniereConnexion = 0;
    bool Actif = false;
};
VW_RECORD(TypeUtilisateurBench, Login, Nom, Prenom, Groupe, Profil, DerniereConnexion, Actif)

namespace {

// An upper limit, not a fixed count: LesDonnees takes min(NbOperations, N), so a table smaller
// than 10,000 articles has each article as a target once and no more.
constexpr int32_t NbOperations = 10000;

// The comparison functions and ValeursDe deal in untyped pointers. The cast checks nothing, so R
// must point to a TypeUtilisateurBench and must not be null.
const TypeUtilisateurBench& U(const void* R)
{
    return *static_cast<const TypeUtilisateurBench*>(R);
}

// Compares instead of subtracting, which could overflow on int32_t and would lose the fractions of
// a double. Signe(3, 5) gives -1, Signe(5, 3) gives 1. It uses operator< alone, so two values that
// are not ordered, such as a NaN and a number, count as equal.
template <typename T>
int32_t Signe(const T& A, const T& B)
{
    return A < B ? -1 : (B < A ? 1 : 0);
}

int32_t Textes(const QString& A, const QString& B)
{
    // QString::compare promises a sign, not a size, so the result is folded to -1, 0 or 1: a
    // result of -7 gives 0 - 1 = -1.
    const int r = A.compare(B);
    return (r > 0) - (r < 0);
}

// Textes's order on a text field, giving each value a key: its UTF-16 code units big-endian,
// whose byte order is Textes's. Installed on the login field, as the servers install theirs.
class TComparateurTexteAvecCle : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType, IComparateurAvecCle>
{
    VW_CLASS(TComparateurTexteAvecCle, TObjetInterfacable)
public:
    TComparateurTexteAvecCle() : inherited(true) {}
    int32_t ComparerValeurs(const void* A, const void* B) override
    {
        return Textes(*static_cast<const QString*>(A), *static_cast<const QString*>(B));
    }
    // Must agree with ComparerValeurs for every pair of values, since keys are compared in place
    // of the texts. High byte first is what makes this true: U+00FF gives 00 FF and U+0100 gives
    // 01 00, in the right order when the bytes are read as unsigned. Low byte first would give FF
    // 00 and 00 01, the wrong way round. A text that begins another gives a key that begins the
    // other's, so the shorter sorts first both ways.
    bool CleDeTri(const void* AValeur, QByteArray& ACle) override
    {
        const QString& a = *static_cast<const QString*>(AValeur);
        // Two bytes for each UTF-16 code unit, so the loop below fills the array exactly; an empty
        // text gives an empty key. The resize has to come before data(), as it may move the
        // buffer.
        ACle.resize(a.size() * 2);
        char* p = ACle.data();
        for (const QChar c : a) {
            *p++ = char(c.unicode() >> 8);
            *p++ = char(c.unicode() & 0xFF);
        }
        return true;
    }
};

// --- Data --------------------------------------------------------------------------------------

struct Donnees
{
    int32_t n = 0;
    std::vector<TypeUtilisateurBench> fiches;      // article i + 1
    std::vector<TypeUtilisateurBench> modifiees;   // the new values of cibles[k]
    std::vector<TypeUtilisateurBench> creees;      // created inside the rolled-back transaction
    std::vector<uint32_t> cibles;                  // distinct numbers, random order
    std::vector<uint32_t> recherches;              // numbers whose login is searched
    // UTF-8 forms for SQLite, made outside the timing.
    std::vector<std::string> login8, nom8, prenom8, loginModifie8, loginCree8, nomCree8, prenomCree8;
};

std::unique_ptr<Donnees> GDonnees;

// Keeps the data of one size at a time. A call with another N destroys the previous data, and with
// it whatever an earlier returned reference pointed to; a benchmark may hold the reference because
// it asks for a single size.
const Donnees& LesDonnees(int32_t N)
{
    if (GDonnees && GDonnees->n == N) return *GDonnees;
    // The old data goes before the new is built, so that two sizes are not in memory together.
    GDonnees.reset();
    auto d = std::make_unique<Donnees>();
    d->n = N;
    // The seed is N itself, so each run with the same library gets the same articles, targets and
    // searches for a given size. Adding or moving a draw changes all the values drawn after it.
    std::mt19937 alea(static_cast<uint32_t>(N));
    // A prefix and eight hexadecimal digits: texte("tp", 10) gives "tp0000000a". The longest
    // prefix in use has four letters, which makes 13 bytes with the terminator, well within the
    // buffer. The fixed width keeps distinct numbers distinct as texts.
    auto texte = [&](const char* APrefixe, uint32_t AValeur) {
        char b[32];
        std::snprintf(b, sizeof b, "%s%08x", APrefixe, AValeur);
        return QString::fromLatin1(b);
    };
    auto fiche = [&](const QString& ALogin, const QString& ANom, const QString& APrenom) {
        TypeUtilisateurBench f;
        f.Login = ALogin;
        f.Nom = ANom;
        f.Prenom = APrenom;
        // Few distinct values, hence long runs of equal keys in the non-unique indexes: at 10,000
        // articles about 20 per group and 500 per profile, at a million about 2,000 and 50,000.
        f.Groupe = int32_t(alea() % 500);
        f.Profil = int32_t(alea() % 20);
        // From 45000 to 64999.99 in steps of 0.01: a draw of 1234567 gives 45000 + 12345.67 =
        // 57345.67. About three records in four are then active.
        f.DerniereConnexion = 45000 + double(alea() % 2000000) / 100;
        f.Actif = alea() % 4 != 0;
        return f;
    };
    std::vector<uint32_t> ordre(static_cast<size_t>(N));
    for (int32_t i = 0; i < N; ++i) ordre[size_t(i)] = uint32_t(i);
    std::shuffle(ordre.begin(), ordre.end(), alea);
    // 1,250 names for 10,000 articles. The floor of 1 keeps the modulo below from dividing by zero
    // when N is under 8.
    const uint32_t nbNoms = std::max<uint32_t>(1, uint32_t(N) / 8);
    // The multiplier is odd, so the product modulo 2^32 differs for each number: 0 gives
    // "u00000000", 1 gives "u9e3779b1". The first name carries i and is therefore unique by
    // itself, which makes each (name, first name) pair unique whatever name is drawn.
    for (int32_t i = 0; i < N; ++i) {
        // Logins unique in random order; a name is shared by about 8 users, told apart by the first name.
        d->fiches.push_back(fiche(texte("u", ordre[size_t(i)] * 2654435761u), texte("nom", alea() % nbNoms),
                                  texte("p", uint32_t(i))));
    }
    const int32_t k = std::min(NbOperations, N);
    std::vector<uint32_t> numeros(static_cast<size_t>(N));
    for (int32_t i = 0; i < N; ++i) numeros[size_t(i)] = uint32_t(i + 1);
    // Shuffling the numbers 1 to N and taking the first k gives k distinct targets. The batch
    // deletions need this: a target met twice would no longer be there the second time.
    std::shuffle(numeros.begin(), numeros.end(), alea);
    d->cibles.assign(numeros.begin(), numeros.begin() + k);
    for (uint32_t c : d->cibles) {
        // The new login is the old one with "m" in front, "mu9e3779b1" for instance, so it meets
        // neither an existing login in "u" nor a created one in "t", even halfway through a batch.
        // Name and first name are kept, so a modification leaves the pair key as it was.
        TypeUtilisateurBench f = fiche(QStringLiteral("m") + d->fiches[c - 1].Login, d->fiches[c - 1].Nom, d->fiches[c - 1].Prenom);
        d->modifiees.push_back(f);
    }
    for (int32_t i = 0; i < k; ++i) {
        // The first names "tp..." differ for each i, so the pairs are unique although just 97
        // names are used, and neither the logins nor the names meet those of the articles already
        // there.
        d->creees.push_back(fiche(texte("t", uint32_t(i)), texte("tnom", uint32_t(i) % 97), texte("tp", uint32_t(i))));
        // Drawn with possible repeats, unlike cibles. The + 1 makes an article number from 1 to N.
        d->recherches.push_back(uint32_t(alea() % uint32_t(N)) + 1);
    }
    // Converts one text field, chosen by a pointer to member, for a whole list, keeping the
    // positions of the list.
    auto utf8 = [](const std::vector<TypeUtilisateurBench>& AFiches, QString TypeUtilisateurBench::*AChamp) {
        std::vector<std::string> r;
        for (const auto& f : AFiches) r.push_back((f.*AChamp).toStdString());
        return r;
    };
    d->login8 = utf8(d->fiches, &TypeUtilisateurBench::Login);
    d->nom8 = utf8(d->fiches, &TypeUtilisateurBench::Nom);
    d->prenom8 = utf8(d->fiches, &TypeUtilisateurBench::Prenom);
    d->loginModifie8 = utf8(d->modifiees, &TypeUtilisateurBench::Login);
    d->loginCree8 = utf8(d->creees, &TypeUtilisateurBench::Login);
    d->nomCree8 = utf8(d->creees, &TypeUtilisateurBench::Nom);
    d->prenomCree8 = utf8(d->creees, &TypeUtilisateurBench::Prenom);
    GDonnees = std::move(d);
    return *GDonnees;
}

// --- Our record table ----------------------------------------------------------------------------

struct MoteurXi
{
    std::unique_ptr<TCustomXi, FreeObjectDeleter> table;
    TIndexComparaison_* login = nullptr;
    TIndexComparaison_* paire = nullptr;
    TIndexComparaison_* groupe = nullptr;
    TIndexComparaison_* profil = nullptr;
    TIndexComparaison_* date = nullptr;

    MoteurXi()
    {
        table.reset(NewObject<TCustomXi>(TArticle<TypeUtilisateurBench>::Description()));
        TCustomXi* t = table.get();
        // The login index over the field with its keyed comparer: it keeps each article's key and
        // a search makes the searched login's key once, then compares keys only.
        t->GetInfosChamps()->GetInfoChamp(QStringLiteral("Login"))->FComparateur = NewObject<TComparateurTexteAvecCle>();
        // The field is found by its name as a text, here and where the comparer is installed just
        // above: renaming Login in the record means changing both strings.
        login = TIndexComparaison_::SurChamps(t, {QStringLiteral("Login")}, true);
        // When N is 1 the comparison stops after the name, so all the articles of one name come
        // out equal; otherwise the first name decides between equal names. For ("nom1", "pA") and
        // ("nom1", "pB"), N = 1 gives 0 and N = 2 gives -1.
        paire = TIndexComparaison_::CreateAvecFonction(
            t, {},
            [](const void* A, const void* B, int32_t N) {
                if (const int32_t c = Textes(U(A).Nom, U(B).Nom); c || N == 1) return c;
                return Textes(U(A).Prenom, U(B).Prenom);
            },
            ModeIndexation(true));
        groupe = TIndexComparaison_::CreateAvecFonction(
            t, {}, [](const void* A, const void* B, int32_t) { return Signe(U(A).Groupe, U(B).Groupe); }, ModeIndexation(false));
        profil = TIndexComparaison_::CreateAvecFonction(
            t, {}, [](const void* A, const void* B, int32_t) { return Signe(U(A).Profil, U(B).Profil); }, ModeIndexation(false));
        date = TIndexComparaison_::CreateAvecFonction(
            t, {}, [](const void* A, const void* B, int32_t) { return Signe(U(A).DerniereConnexion, U(B).DerniereConnexion); },
            ModeIndexation(false));
    }
    // Covers the three non-unique indexes, the ones created with ModeIndexation(false). Another
    // such index would have to be added here, or its placing would be left out of the timings.
    void Placer()
    {
        groupe->PlacerEnAttente();
        profil->PlacerEnAttente();
        date->PlacerEnAttente();
    }
    void Remplir(const Donnees& d)
    {
        for (const auto& f : d.fiches) table->Creer(&f);
        Placer();
    }
};

// --- SQLite ------------------------------------------------------------------------------------

void Verifier(int ACode, sqlite3* ABase)
{
    if (ACode != SQLITE_OK && ACode != SQLITE_DONE && ACode != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(ABase));
        std::abort();
    }
}

// Owns the connection and its five statements through raw pointers, so a copy would release them
// twice. It is held by unique_ptr or as a local, and not copied.
struct MoteurSqlite
{
    sqlite3* base = nullptr;
    sqlite3_stmt* inserer = nullptr;
    sqlite3_stmt* modifier = nullptr;
    sqlite3_stmt* supprimer = nullptr;
    sqlite3_stmt* chercher = nullptr;
    sqlite3_stmt* parcourir = nullptr;

    MoteurSqlite()
    {
        Verifier(sqlite3_open(":memory:", &base), base);
        // Each UNIQUE clause makes its own index, which covers the login and the pair; with the
        // three CREATE INDEX below, SQLite keeps the same five indexes as the other engines. The
        // id is the row's own key and takes no separate index.
        Executer("CREATE TABLE u(id INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE, nom TEXT NOT NULL, prenom TEXT NOT NULL, "
                 "groupe INTEGER, profil INTEGER, derniere REAL, actif INTEGER, UNIQUE(nom, prenom))");
        Executer("CREATE INDEX u_groupe ON u(groupe)");
        Executer("CREATE INDEX u_profil ON u(profil)");
        Executer("CREATE INDEX u_derniere ON u(derniere)");
        Preparer("INSERT INTO u(id, login, nom, prenom, groupe, profil, derniere, actif) VALUES(?,?,?,?,?,?,?,?)", inserer);
        // Name and first name are left out because the modified records keep them. If LesDonnees
        // came to change them, this statement and Modifier would have to follow.
        Preparer("UPDATE u SET login=?, groupe=?, profil=?, derniere=?, actif=? WHERE id=?", modifier);
        Preparer("DELETE FROM u WHERE id=?", supprimer);
        Preparer("SELECT groupe FROM u WHERE login=?", chercher);
        // The index behind UNIQUE(nom, prenom) has this order, so SQLite can walk it without
        // sorting, and then reads the group from the row.
        Preparer("SELECT groupe FROM u ORDER BY nom, prenom", parcourir);
    }
    ~MoteurSqlite()
    {
        // Statements first: sqlite3_close refuses to close a connection that still has some, and
        // would leave it open.
        for (sqlite3_stmt* s : {inserer, modifier, supprimer, chercher, parcourir}) sqlite3_finalize(s);
        sqlite3_close(base);
    }
    void Executer(const char* ASql) { Verifier(sqlite3_exec(base, ASql, nullptr, nullptr, nullptr), base); }
    void Preparer(const char* ASql, sqlite3_stmt*& AStmt) { Verifier(sqlite3_prepare_v2(base, ASql, -1, &AStmt, nullptr), base); }
    // The length is given in bytes, so no terminator is looked for. SQLITE_STATIC means no copy is
    // made: T must outlive the execution of the statement, which rules out passing a temporary.
    static void Texte(sqlite3_stmt* S, int I, const std::string& T) { sqlite3_bind_text(S, I, T.data(), int(T.size()), SQLITE_STATIC); }
    // For statements that return no row. The reset comes last, once the error text can no longer
    // be needed, and is required before the next binding: SQLite refuses to bind to a statement
    // that has been stepped and not reset.
    void Pas(sqlite3_stmt* S)
    {
        Verifier(sqlite3_step(S), base);
        sqlite3_reset(S);
    }
    // The three texts come apart from F because they must be UTF-8 strings that outlive the call;
    // F's own texts are not read. The position numbers follow the column list of the INSERT.
    void Inserer(int64_t AId, const TypeUtilisateurBench& F, const std::string& L, const std::string& N, const std::string& P)
    {
        sqlite3_bind_int64(inserer, 1, AId);
        Texte(inserer, 2, L);
        Texte(inserer, 3, N);
        Texte(inserer, 4, P);
        sqlite3_bind_int(inserer, 5, F.Groupe);
        sqlite3_bind_int(inserer, 6, F.Profil);
        sqlite3_bind_double(inserer, 7, F.DerniereConnexion);
        sqlite3_bind_int(inserer, 8, F.Actif);
        Pas(inserer);
    }
    void Modifier(int64_t AId, const TypeUtilisateurBench& F, const std::string& L)
    {
        Texte(modifier, 1, L);
        sqlite3_bind_int(modifier, 2, F.Groupe);
        sqlite3_bind_int(modifier, 3, F.Profil);
        sqlite3_bind_double(modifier, 4, F.DerniereConnexion);
        sqlite3_bind_int(modifier, 5, F.Actif);
        // The id is the sixth parameter, as the WHERE clause comes last in the UPDATE.
        sqlite3_bind_int64(modifier, 6, AId);
        Pas(modifier);
    }
    void Supprimer(int64_t AId)
    {
        sqlite3_bind_int64(supprimer, 1, AId);
        Pas(supprimer);
    }
    void Remplir(const Donnees& d)
    {
        // One transaction around all the rows; without it each INSERT would be a transaction of
        // its own. Committed, not rolled back, since the other benchmarks work on these rows.
        Executer("BEGIN");
        for (int32_t i = 0; i < d.n; ++i) Inserer(i + 1, d.fiches[size_t(i)], d.login8[size_t(i)], d.nom8[size_t(i)], d.prenom8[size_t(i)]);
        Executer("COMMIT");
    }
};

// --- Boost.MultiIndex ------------------------------------------------------------------------

struct UtilisateurMI
{
    uint32_t Id;
    TypeUtilisateurBench F;
    const QString& Login() const { return F.Login; }
    const QString& Nom() const { return F.Nom; }
    const QString& Prenom() const { return F.Prenom; }
    int32_t Groupe() const { return F.Groupe; }
    int32_t Profil() const { return F.Profil; }
    double Date() const { return F.DerniereConnexion; }
};

namespace mi = boost::multi_index;
using TableMI = mi::multi_index_container<
    UtilisateurMI,
    mi::indexed_by<mi::hashed_unique<mi::member<UtilisateurMI, uint32_t, &UtilisateurMI::Id>>,
                   mi::ordered_unique<mi::const_mem_fun<UtilisateurMI, const QString&, &UtilisateurMI::Login>>,
                   mi::ordered_unique<mi::composite_key<UtilisateurMI, mi::const_mem_fun<UtilisateurMI, const QString&, &UtilisateurMI::Nom>,
                                                        mi::const_mem_fun<UtilisateurMI, const QString&, &UtilisateurMI::Prenom>>>,
                   mi::ordered_non_unique<mi::const_mem_fun<UtilisateurMI, int32_t, &UtilisateurMI::Groupe>>,
                   mi::ordered_non_unique<mi::const_mem_fun<UtilisateurMI, int32_t, &UtilisateurMI::Profil>>,
                   mi::ordered_non_unique<mi::const_mem_fun<UtilisateurMI, double, &UtilisateurMI::Date>>>>;

void RemplirMI(TableMI& T, const Donnees& d)
{
    // insert refuses an article whose number, login or pair is already present and says so in its
    // result, which is not read here: the count is right because LesDonnees makes all three
    // unique.
    for (int32_t i = 0; i < d.n; ++i) T.insert(UtilisateurMI{uint32_t(i + 1), d.fiches[size_t(i)]});
}

// --- The engines of the current size, built once per size -----------------------------------------

struct Moteurs
{
    int32_t n = 0;
    std::unique_ptr<MoteurXi> xi;
    std::unique_ptr<MoteurSqlite> sqlite;
    std::unique_ptr<TableMI> mi;
    bool miModifie = false;   // the modification benchmark swaps values each iteration
};
Moteurs GMoteurs;

Moteurs& LesMoteurs(int32_t N)
{
    if (GMoteurs.n != N) {
        // Frees the previous size's engines before the new ones are built, and sets miModifie back
        // to false to match the freshly filled container.
        GMoteurs = Moteurs();
        const Donnees& d = LesDonnees(N);
        GMoteurs.n = N;
        GMoteurs.xi = std::make_unique<MoteurXi>();
        GMoteurs.xi->Remplir(d);
        GMoteurs.sqlite = std::make_unique<MoteurSqlite>();
        GMoteurs.sqlite->Remplir(d);
        GMoteurs.mi = std::make_unique<TableMI>();
        RemplirMI(*GMoteurs.mi, d);
    }
    return GMoteurs;
}

// The size given to Arg in main; at most a million, so it fits in 32 bits.
int32_t Taille(const benchmark::State& S)
{
    return int32_t(S.range(0));
}

// --- Bulk creation ---------------------------------------------------------------------------

void Creation_Xi(benchmark::State& S)
{
    const Donnees& d = LesDonnees(Taille(S));
    for (auto _ : S) {
        // Made and destroyed inside the loop, so the timing takes in the creation of the table and
        // its indexes and their release, as it does for the other two engines.
        MoteurXi m;
        m.Remplir(d);
        benchmark::DoNotOptimize(m.table->NbArticles());
    }
    S.SetItemsProcessed(S.iterations() * d.n);
}

void Creation_SQLite(benchmark::State& S)
{
    const Donnees& d = LesDonnees(Taille(S));
    for (auto _ : S) {
        // Opening the database, creating the schema and preparing the statements are part of each
        // iteration. The rows are the same as in Remplir, but rolled back, as this database is
        // thrown away.
        MoteurSqlite m;
        m.Executer("BEGIN");
        for (int32_t i = 0; i < d.n; ++i) m.Inserer(i + 1, d.fiches[size_t(i)], d.login8[size_t(i)], d.nom8[size_t(i)], d.prenom8[size_t(i)]);
        m.Executer("ROLLBACK");
    }
    S.SetItemsProcessed(S.iterations() * d.n);
}

void Creation_MultiIndex(benchmark::State& S)
{
    const Donnees& d = LesDonnees(Taille(S));
    for (auto _ : S) {
        TableMI t;
        RemplirMI(t, d);
        benchmark::DoNotOptimize(t.size());
    }
    S.SetItemsProcessed(S.iterations() * d.n);
}

// --- Random modifications ------------------------------------------------------------------

void Modification_Xi(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    TCustomXi* t = m.xi->table.get();
    for (auto _ : S) {
        // The rollback gives the next iteration, and the benchmarks that follow, the original
        // articles to work on.
        t->DebuterTransaction();
        for (size_t k = 0; k < d.cibles.size(); ++k)
            if (!t->Modifier(d.cibles[k], &d.modifiees[k])) std::abort();
        m.xi->Placer();
        t->Rollback();
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

// Modified, then each article replaced back from its saved value, both timed: what our
// rolled-back modifications do.
void Modification_MultiIndexRetablie(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    auto& parId = m.mi->get<0>();
    // Start from the original articles, whatever the row without undoing left.
    if (m.miModifie) {
        for (uint32_t c : d.cibles)
            if (!parId.replace(parId.find(c), UtilisateurMI{c, d.fiches[c - 1]})) std::abort();
        m.miModifie = false;
    }
    std::vector<UtilisateurMI> avant;
    // Reserved outside the loop, so that growing the vector is not timed.
    avant.reserve(d.cibles.size());
    for (auto _ : S) {
        avant.clear();
        for (size_t k = 0; k < d.cibles.size(); ++k) {
            auto it = parId.find(d.cibles[k]);
            // Copied before the replace, which overwrites the article the iterator points to. The
            // texts are QStrings, shared until changed, so the copy does not duplicate their
            // characters.
            avant.push_back(*it);
            if (!parId.replace(it, UtilisateurMI{d.cibles[k], d.modifiees[k]})) std::abort();
        }
        for (auto u = avant.rbegin(); u != avant.rend(); ++u)
            if (!parId.replace(parId.find(u->Id), *u)) std::abort();
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Modification_SQLite(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    for (auto _ : S) {
        m.sqlite->Executer("BEGIN");
        for (size_t k = 0; k < d.cibles.size(); ++k) m.sqlite->Modifier(d.cibles[k], d.modifiees[k], d.loginModifie8[k]);
        m.sqlite->Executer("ROLLBACK");
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Modification_MultiIndex(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    auto& parId = m.mi->get<0>();
    for (auto _ : S) {
        // Each iteration has to change values, and writing the same ones again would not. With the
        // flag false it writes modifiees and sets the flag; the next one writes the originals back
        // and clears it. An odd number of iterations leaves the new values in place, and the
        // library may call this function several times, so the flag lives in Moteurs and not here.
        const bool retour = m.miModifie;
        for (size_t k = 0; k < d.cibles.size(); ++k) {
            const uint32_t c = d.cibles[k];
            // replace returns false when the new login or pair belongs to another article. The
            // logins in "mu" and in "u" never meet, so batches in either direction go through.
            if (!parId.replace(parId.find(c), UtilisateurMI{c, retour ? d.fiches[c - 1] : d.modifiees[k]})) std::abort();
        }
        m.miModifie = !retour;
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

// --- Batch deletion ----------------------------------------------------------------------------

void Suppression_Xi(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    TCustomXi* t = m.xi->table.get();
    for (auto _ : S) {
        t->DebuterTransaction();
        if (!t->Supprimer(d.cibles)) std::abort();
        t->Rollback();
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Suppression_SQLite(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    for (auto _ : S) {
        m.sqlite->Executer("BEGIN");
        for (uint32_t c : d.cibles) m.sqlite->Supprimer(c);
        m.sqlite->Executer("ROLLBACK");
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Suppression_MultiIndex(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    auto& parId = m.mi->get<0>();
    std::vector<UtilisateurMI> retires;
    retires.reserve(d.cibles.size());
    for (auto _ : S) {
        retires.clear();
        S.PauseTiming();
        // Copied while the articles are still there and with the clock stopped: the erasure alone
        // is to be timed.
        for (uint32_t c : d.cibles) retires.push_back(*parId.find(c));
        S.ResumeTiming();
        for (uint32_t c : d.cibles) parId.erase(c);
        S.PauseTiming();
        for (const auto& u : retires) m.mi->insert(u);
        S.ResumeTiming();
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

// Deleted, then put back, both timed: what our rolled-back deletion does.
void Suppression_MultiIndexRetablie(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    auto& parId = m.mi->get<0>();
    std::vector<UtilisateurMI> retires;
    retires.reserve(d.cibles.size());
    for (auto _ : S) {
        retires.clear();
        for (uint32_t c : d.cibles) {
            auto it = parId.find(c);
            // The copy must precede the erase, which destroys the article and invalidates the
            // iterator. Keeping the iterator also saves a second lookup by number.
            retires.push_back(*it);
            parId.erase(it);
        }
        for (auto u = retires.rbegin(); u != retires.rend(); ++u) m.mi->insert(*u);
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

// --- Searches by login ---------------------------------------------------------------------------

void Recherche_Xi(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    TypeUtilisateurBench cle;
    for (auto _ : S) {
        int64_t somme = 0;
        for (uint32_t r : d.recherches) {
            // Login is the one field filled, which is enough for an index on that field. The same
            // record serves all the searches.
            cle.Login = d.fiches[r - 1].Login;
            const uint32_t n = m.xi->login->Chercher(&cle, 0);
            // Chercher's 0 means no article was found; article numbers start at 1. Adding up the
            // groups makes each search go as far as the record, as the other engines do.
            somme += n ? U(m.xi->table->ValeursDe(n)).Groupe : 0;
        }
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.recherches.size()));
}

void Recherche_SQLite(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    sqlite3_stmt* s = m.sqlite->chercher;
    for (auto _ : S) {
        int64_t somme = 0;
        for (uint32_t r : d.recherches) {
            MoteurSqlite::Texte(s, 1, d.login8[r - 1]);
            // A single step is enough, since the login is unique and gives one row at most. The
            // reset after it makes the statement ready for the next binding.
            if (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.recherches.size()));
}

void Recherche_MultiIndex(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    const auto& parLogin = m.mi->get<1>();
    for (auto _ : S) {
        int64_t somme = 0;
        for (uint32_t r : d.recherches) {
            // Searches with the QString itself; no article has to be built for the key, as the
            // index takes its keys from Login().
            const auto it = parLogin.find(d.fiches[r - 1].Login);
            somme += it != parLogin.end() ? it->F.Groupe : 0;
        }
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.recherches.size()));
}

// --- Full walk in (name, first name) order ----------------------------------------------------

void Parcours_Xi(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    for (auto _ : S) {
        int64_t somme = 0;
        // A new walk for each iteration, so each starts from the first article. Suivant moves on,
        // and FNumero is then the number of the current article.
        TParcoursIndexXi p;
        p.Init(m.xi->paire);
        while (p.Suivant()) somme += U(m.xi->table->ValeursDe(p.FNumero)).Groupe;
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * m.n);
}

void Parcours_SQLite(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    sqlite3_stmt* s = m.sqlite->parcourir;
    for (auto _ : S) {
        int64_t somme = 0;
        while (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
        // Brings the statement back to its start; the next iteration then walks the whole table
        // again.
        sqlite3_reset(s);
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * m.n);
}

void Parcours_MultiIndex(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    for (auto _ : S) {
        int64_t somme = 0;
        // Index 2 is the one on the (name, first name) pair, counting from 0 in the order of
        // TableMI's declaration; reordering that list would change what is walked here.
        for (const auto& u : m.mi->get<2>()) somme += u.F.Groupe;
        benchmark::DoNotOptimize(somme);
    }
    S.SetItemsProcessed(S.iterations() * m.n);
}

// --- A transaction of 10^4 changes rolled back: a third creations, a third modifications, a third deletions

void Transaction_Xi(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    TCustomXi* t = m.xi->table.get();
    for (auto _ : S) {
        t->DebuterTransaction();
        // With 10,000 targets this makes 3,334 creations, 3,333 modifications and 3,333 deletions.
        // The targets are distinct, so no article is both modified and deleted. The three engines
        // use the same k % 3 and so make the same changes.
        for (size_t k = 0; k < d.cibles.size(); ++k) {
            switch (k % 3) {
            case 0: t->Creer(&d.creees[k]); break;
            case 1: t->Modifier(d.cibles[k], &d.modifiees[k]); break;
            default: t->SupprimerArticle(d.cibles[k]); break;
            }
        }
        m.xi->Placer();
        t->Rollback();
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Transaction_SQLite(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    MoteurSqlite& q = *m.sqlite;
    for (auto _ : S) {
        q.Executer("BEGIN");
        for (size_t k = 0; k < d.cibles.size(); ++k) {
            switch (k % 3) {
            // Numbers beyond n are free, as the articles hold 1 to n: with n = 10000, k = 3 gives
            // 10004. One number in three is used.
            case 0: q.Inserer(int64_t(d.n) + 1 + int64_t(k), d.creees[k], d.loginCree8[k], d.nomCree8[k], d.prenomCree8[k]); break;
            case 1: q.Modifier(d.cibles[k], d.modifiees[k], d.loginModifie8[k]); break;
            default: q.Supprimer(d.cibles[k]); break;
            }
        }
        q.Executer("ROLLBACK");
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

void Transaction_MultiIndex(benchmark::State& S)
{
    Moteurs& m = LesMoteurs(Taille(S));
    const Donnees& d = LesDonnees(Taille(S));
    auto& parId = m.mi->get<0>();
    // One entry of the undo log. For a creation, avant holds the number and an empty record, as
    // undoing it takes no more than an erase; for the others it holds the whole article as it was.
    struct Annulation
    {
        int32_t genre;   // 0 created, 1 modified, 2 deleted
        UtilisateurMI avant;
    };
    std::vector<Annulation> journal;
    journal.reserve(d.cibles.size());
    for (auto _ : S) {
        journal.clear();
        for (size_t k = 0; k < d.cibles.size(); ++k) {
            const uint32_t c = d.cibles[k];
            switch (k % 3) {
            case 0: {
                const uint32_t id = uint32_t(d.n) + 1 + uint32_t(k);
                m.mi->insert(UtilisateurMI{id, d.creees[k]});
                journal.push_back({0, UtilisateurMI{id, {}}});
                break;
            }
            case 1: {
                auto it = parId.find(c);
                // Logged before the change: after the replace, *it would already be the new
                // article.
                journal.push_back({1, *it});
                parId.replace(it, UtilisateurMI{c, d.modifiees[k]});
                break;
            }
            default: {
                auto it = parId.find(c);
                journal.push_back({2, *it});
                parId.erase(it);
                break;
            }
            }
        }
        // Last change first, so that each undoing finds the container as that change left it.
        for (auto a = journal.rbegin(); a != journal.rend(); ++a) {
            switch (a->genre) {
            case 0: parId.erase(a->avant.Id); break;
            case 1: parId.replace(parId.find(a->avant.Id), a->avant); break;
            default: m.mi->insert(a->avant); break;
            }
        }
    }
    S.SetItemsProcessed(S.iterations() * int64_t(d.cibles.size()));
}

} // namespace

int main(int argc, char** argv)
{
    using TFonction = void (*)(benchmark::State&);
    // One row of the table below: an operation and its function for each engine. miRetablie stays
    // null where there is no such variant.
    struct Operation
    {
        const char* nom;
        TFonction xi, sqlite, mi;
        TFonction miRetablie = nullptr;
    };
    // The order counts: Modification_MultiIndexRetablie has to come after Modification_MultiIndex
    // and before the operations that follow, as it puts the original articles back.
    const Operation operations[] = {
        {"Creation", Creation_Xi, Creation_SQLite, Creation_MultiIndex},
        {"Modification", Modification_Xi, Modification_SQLite, Modification_MultiIndex, Modification_MultiIndexRetablie},
        {"Suppression", Suppression_Xi, Suppression_SQLite, Suppression_MultiIndex, Suppression_MultiIndexRetablie},
        {"Recherche", Recherche_Xi, Recherche_SQLite, Recherche_MultiIndex},
        {"Parcours", Parcours_Xi, Parcours_SQLite, Parcours_MultiIndex},
        {"Transaction", Transaction_Xi, Transaction_SQLite, Transaction_MultiIndex},
    };
    // One size after the other, so that each size's tables are built once.
    for (int64_t n : {10000, 100000, 1000000}) {
        for (const Operation& o : operations) {
            for (auto [moteur, f] : {std::pair{"Xi", o.xi}, std::pair{"SQLite", o.sqlite}, std::pair{"MultiIndex", o.mi},
                                     std::pair{"MultiIndexRetablie", o.miRetablie}}) {
                if (!f) continue;
                // Gives names such as "BM_Creation_Xi". Each size registers 20 benchmarks, three
                // for each of the six operations and the two MultiIndexRetablie ones, so 60 in
                // all.
                benchmark::RegisterBenchmark((std::string("BM_") + o.nom + "_" + moteur).c_str(), f)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both globals are emptied while main still runs, not during static destruction, whose order
    // between source files is not fixed.
    GMoteurs = Moteurs();
    GDonnees.reset();
    return 0;
}
