// The base file of a base of 10^5 user-like articles (one persisted table): a full save (built in
// memory, written to a temporary file, fsync, rename, fsync of the folder) and a read of the file
// back into the table, beside SQLite writing the same rows into a new file in one transaction
// and reading them back; and the append of a batch of 100 modification commands with its fsync,
// beside a bare write of the same bytes and fsync.
#include "database/base/FichierNetBaseEssai_testsupport.h"
#include "database/base/NetXiEssai_testsupport.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// The saved file and the SQLite file hold this many rows, and both reading benchmarks check their
// result against it.
constexpr int32_t NombreArticles = 100000;

// The file's base, whose one item is the world's table.
class TBaseMonde : public TNetBaseFichierEssai
{
public:
    // The world is only pointed to, so it must outlive this base. The announced count of 1 matches
    // the single item that GetNetDonnee can return.
    explicit TBaseMonde(TMondeNetEssai* AMonde) : FMonde(AMonde)
    {
        NombreAnnonce = 1;
        Contexte = AMonde->Contexte;
    }
    // Any name other than the item's gives null; the pointer returned remains the world's
    // property.
    TCustomNetDonnee* GetNetDonnee(const QString& ANom) override { return ANom == FMonde->Item->Nom() ? FMonde->Item.get() : nullptr; }

private:
    TMondeNetEssai* FMonde;
};

// Each member is built from the one before it, so the declaration order matters: the file is
// destroyed first, then the base, then the world they point to.
struct TFichierMonde
{
    std::unique_ptr<TMondeNetEssai> Monde = std::make_unique<TMondeNetEssai>(false);
    std::unique_ptr<TBaseMonde, FreeObjectDeleter> Base{NewObject<TBaseMonde>(Monde.get())};
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> Fichier{NewObject<TFichierNetBase>(Base.get(), QStringLiteral(".base"))};

    // Without ARemplir the table stays empty, ready to be filled by a read of the file.
    explicit TFichierMonde(const QString& AChemin, bool ARemplir)
    {
        Fichier->SetNomFichier(AChemin, true);
        Fichier->AjouterNetDonnee(Monde->Item.get());
        if (ARemplir)
            for (int32_t i = 0; i < NombreArticles; ++i) {
                TypeArticleNetEssai a = ArticleNetEssaiNumero(i);
                Monde->Table->CreerAvecControle(a);
            }
    }
    void Sauver()
    {
        // Only the first call opens or creates the file; later calls find it open and go straight
        // to the full write.
        if (!Fichier->EstOuvert())
            Fichier->Existe() ? Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false)
                              : Fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture);
        RefPtr<IResultat> r;
        Fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
    }
};

void BM_FichierBase_Sauver(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    TFichierMonde m(dossier.filePath(QStringLiteral("b.base")), true);
    // Filling the table is done before the loop, so an iteration counts the save alone, plus the
    // creation of the file in the first one.
    for (auto _ : AEtat) m.Sauver();
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
// Real time is used because the wait for the disk in fsync takes almost no processor time.
BENCHMARK(BM_FichierBase_Sauver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FichierBase_Lire(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("b.base"));
    // The temporary is destroyed at the end of this statement, so the world that wrote the file is
    // gone before the first read.
    TFichierMonde(chemin, true).Sauver();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        // Each read needs an empty table, built here with the timer stopped.
        auto m = std::make_unique<TFichierMonde>(chemin, false);
        AEtat.ResumeTiming();
        m->Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false);
        m->Fichier->Lire(0, nullptr, nullptr);
        AEtat.PauseTiming();
        if (m->Monde->Table->NbArticles() != NombreArticles) AEtat.SkipWithError("lecture incomplète");
        // Destroyed by hand while the timer is stopped; left to the end of the block, the freeing
        // of 100,000 articles would be counted as reading.
        m.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_FichierBase_Lire)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 100 CMD blocks of 100 modifications.
QByteArray LotDeCommandes(TFichierMonde& AMonde)
{
    // The journal's size is noted first so that only the bytes added by the modifications are
    // returned, not those of the earlier creations. The table must hold at least 100 articles, so
    // callers pass a filled world.
    const qsizetype debut = AMonde.Monde->Item->Journal().size();
    const auto numeros = AMonde.Monde->Table->NumerosParIdent();
    for (int i = 0; i < 100; ++i) {
        TypeArticleNetEssai a = AMonde.Monde->Table->GetArticle(numeros[i]);
        // Changing the age makes each article differ from the stored one.
        a.Age += 1;
        AMonde.Monde->Table->ModifierAvecControle(numeros[i], a);
    }
    return AMonde.Monde->Item->Journal().mid(debut);
}

void BM_FichierBase_AjouterLot(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    TFichierMonde m(dossier.filePath(QStringLiteral("b.base")), true);
    m.Sauver();
    // The batch is made once, after the save, and the same bytes are appended at each iteration,
    // so the file keeps growing during the run.
    const QList<TypeCommandeSerialisee> lot{{LotDeCommandes(m), {TypeActionCommandeSerialisee::ACS_EcritureDansFichier}}};
    for (auto _ : AEtat) m.Fichier->EcrireCommandes(lot);
    AEtat.SetBytesProcessed(AEtat.iterations() * lot.first().Flux.size());
}
BENCHMARK(BM_FichierBase_AjouterLot)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EcritureBrute_Lot(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    TFichierMonde m(dossier.filePath(QStringLiteral("b.base")), true);
    const QByteArray lot = LotDeCommandes(m);
    // O_APPEND puts each write at the end, so this file grows with the iterations like the one it
    // is compared with.
    const int fd = ::open(QFile::encodeName(dossier.filePath(QStringLiteral("brut.bin"))).constData(),
                          O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    for (auto _ : AEtat) {
        // A short write is treated as an error too, since fewer bytes would then have been synced
        // than are reported.
        if (::write(fd, lot.constData(), size_t(lot.size())) != lot.size() || ::fsync(fd) != 0) AEtat.SkipWithError("write");
    }
    ::close(fd);
    AEtat.SetBytesProcessed(AEtat.iterations() * lot.size());
}
BENCHMARK(BM_EcritureBrute_Lot)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SQLite: the same rows into a new file, one transaction, its default durable commit.
void EcrireSQLite(const QByteArray& AChemin)
{
    ::unlink(AChemin.constData());
    sqlite3* db = nullptr;
    sqlite3_open(AChemin.constData(), &db);
    sqlite3_exec(db, "CREATE TABLE a(ident INTEGER PRIMARY KEY, nom TEXT, age INTEGER, solde REAL)", nullptr, nullptr, nullptr);
    // Without this explicit transaction each INSERT would commit on its own, with its own wait for
    // the disk.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO a VALUES(?,?,?,?)", -1, &s, nullptr);
    for (int32_t i = 0; i < NombreArticles; ++i) {
        const TypeArticleNetEssai a = ArticleNetEssaiNumero(i);
        const QByteArray nom = a.Nom.toUtf8();
        sqlite3_bind_int(s, 1, i + 1);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the byte array lasts only for this turn
        // of the loop.
        sqlite3_bind_text(s, 2, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 3, a.Age);
        sqlite3_bind_double(s, 4, a.Solde);
        sqlite3_step(s);
        // The statement must be reset before values can be bound to it again. The old bindings
        // survive the reset, but all four are replaced at each turn.
        sqlite3_reset(s);
    }
    // A statement still alive would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_SQLite_EcrireFichier(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray chemin = QFile::encodeName(dossier.filePath(QStringLiteral("b.sqlite")));
    // Each iteration deletes the previous file and starts a new one, so creating the table and
    // committing are part of the time.
    for (auto _ : AEtat) EcrireSQLite(chemin);
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_SQLite_EcrireFichier)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_LireFichier(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray chemin = QFile::encodeName(dossier.filePath(QStringLiteral("b.sqlite")));
    EcrireSQLite(chemin);
    for (auto _ : AEtat) {
        std::vector<TypeArticleNetEssai> lus;
        // The vector belongs to the iteration, so its allocation and release are timed along with
        // the read.
        lus.reserve(NombreArticles);
        sqlite3* db = nullptr;
        sqlite3_open(chemin.constData(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ident, nom, age, solde FROM a", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            TypeArticleNetEssai a;
            a.Ident = uint32_t(sqlite3_column_int(s, 0));
            // The column's memory lasts only until the next step, so the name is converted into a
            // string of its own. Columns count from 0 here, whereas bound parameters count from 1.
            a.Nom = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
            a.Age = sqlite3_column_int(s, 2);
            a.Solde = sqlite3_column_double(s, 3);
            lus.push_back(std::move(a));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        if (lus.size() != size_t(NombreArticles)) AEtat.SkipWithError("lecture incomplète");
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NombreArticles);
}
BENCHMARK(BM_SQLite_LireFichier)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
