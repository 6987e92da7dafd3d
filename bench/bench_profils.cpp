// Decoding the user base a server sends at connection: streams of 10^4, 5·10^4 and 10^5 users
// (each with its e-mail, a phone and an address, every article one enciphered block) read into a
// console's user base, beside the floor of deciphering blocks of the same count and size with one
// EVP AES-CBC context in a loop, and beside SQLite loading the same rows from a file; the same
// users also read in a shuffled order, and on one thread (the users' table is otherwise
// deciphered and decoded ahead on a second one). The allocator keeps freed memory as the
// console's start-up has it, beside the same read when it gives freed memory back at once; each
// read counts the pages it faulted in.
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "platform/FreedMemory.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct TFluxEssai
{
    QByteArray Octets;
    int32_t TailleBloc = 0;
};

TSecretEssai& Secret()
{
    static TSecretEssai* s = new TSecretEssai();
    return *s;
}

QString Nom(int32_t I) { return QStringLiteral("Nom%1").arg(I); }
QString Login(int32_t I) { return QStringLiteral("login%1").arg(I); }
QString Email(int32_t I) { return QStringLiteral("utilisateur%1@etablissement.fr").arg(I); }

// ADesordre: the same users created in a shuffled order, so that neither their names nor their
// logins come sorted (a base whose users were not created in alphabetical order).
const TFluxEssai& Flux(int32_t N, bool ADesordre = false)
{
    static std::map<std::pair<int32_t, bool>, TFluxEssai> flux;
    auto it = flux.find({N, ADesordre});
    if (it != flux.end()) return it->second;
    TBaseUTIPersistee<> b(&Secret());
    TXiUtilisateur* t = b.T()->XiUtilisateur();
    IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
    const QByteArray sansUtilisateurs = b.Flux();
    std::vector<int32_t> ordre(static_cast<size_t>(N));
    std::iota(ordre.begin(), ordre.end(), 0);
    if (ADesordre) std::shuffle(ordre.begin(), ordre.end(), std::mt19937(42));
    for (const int32_t i : ordre) {
        TypeUtilisateur u{};
        t->ValeursParDefaut(u);
        u.Nom = Nom(i);
        u.Prenom = QStringLiteral("Prénom");
        u.SecretAuthentification.Login.AffecterEnClair(Login(i));
        u.Email = t->ChiffrerChaineSensible(Email(i));
        u.Adresse1 = t->ChiffrerChaine(QStringLiteral("12 rue de la République"));
        u.TelephonePortable = TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone::Create("33", "612345678"), f);
        t->CreerAvecControle(u);
    }
    TFluxEssai e;
    e.Octets = b.Flux();
    // each article: marker, length, block
    e.TailleBloc = int32_t((e.Octets.size() - sansUtilisateurs.size()) / N) - 8;
    return flux.emplace(std::make_pair(N, ADesordre), std::move(e)).first->second;
}

long PagesFautees()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt + r.ru_majflt;
}

void LireProfils(benchmark::State& AEtat, bool ADesordre, bool AUnFil = false)
{
    // on one thread: no table read ahead
    const int32_t seuil = AUnFil ? TCustomNetTable::DefinirSeuilLectureAnticipee(std::numeric_limits<int32_t>::max()) : 0;
    const int32_t n = int32_t(AEtat.range(0));
    const TFluxEssai& flux = Flux(n, ADesordre);
    const long fautes = PagesFautees();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        auto console = std::make_unique<TBaseUTIPersistee<>>(&Secret());
        AEtat.ResumeTiming();
        TBytesStream octets(flux.Octets);
        LireFluxBaseUTI(console->Base.get(), &octets);
        if (console->T()->XiUtilisateur()->NbArticles() != n) AEtat.SkipWithError("utilisateurs manquants");
        AEtat.PauseTiming();
        console.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * n);
    AEtat.counters["pages"] = benchmark::Counter(double(PagesFautees() - fautes), benchmark::Counter::kAvgIterations);
    if (AUnFil) TCustomNetTable::DefinirSeuilLectureAnticipee(seuil);
}

void BM_Profils_Lire(benchmark::State& AEtat) { LireProfils(AEtat, false); }
// The same read on one thread: the users deciphered and decoded where they are stored.
void BM_Profils_LireUnFil(benchmark::State& AEtat) { LireProfils(AEtat, false, true); }
// The same users in no order: what the indexes cost when consecutive keys are not neighbours.
void BM_Profils_LireDesordre(benchmark::State& AEtat) { LireProfils(AEtat, true); }
// The same read when each base's release gives its memory back to the system at once: the next
// load faults it in again (the second thread's arena empties entirely at each release).
void BM_Profils_LireMemoireRendue(benchmark::State& AEtat)
{
    KeepFreedMemory(128 << 10);
    LireProfils(AEtat, false);
    KeepFreedMemory(ConsoleFreedMemoryKept);
}

void BM_EVP_DechiffrementBlocs(benchmark::State& AEtat)
{
    const int32_t n = int32_t(AEtat.range(0));
    const int32_t taille = Flux(n).TailleBloc;
    unsigned char cle[32], iv[16];
    RAND_bytes(cle, 32);
    RAND_bytes(iv, 16);
    std::vector<std::vector<unsigned char>> blocs(static_cast<size_t>(n));
    std::vector<unsigned char> clair(size_t(taille), 'x');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto& b : blocs) {
        b.resize(size_t(taille) + 16);
        int l1 = 0, l2 = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, cle, iv);
        EVP_EncryptUpdate(ctx, b.data(), &l1, clair.data(), taille);
        EVP_EncryptFinal_ex(ctx, b.data() + l1, &l2);
        b.resize(size_t(l1 + l2));
    }
    std::vector<unsigned char> sortie(size_t(taille) + 32);
    // the key expanded once, as a table's reader does: each block only sets its IV
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, cle, iv);
    for (auto _ : AEtat) {
        for (const auto& b : blocs) {
            int l1 = 0, l2 = 0;
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
            EVP_DecryptUpdate(ctx, sortie.data(), &l1, b.data(), int(b.size()));
            EVP_DecryptFinal_ex(ctx, sortie.data() + l1, &l2);
            benchmark::DoNotOptimize(sortie.data());
        }
    }
    EVP_CIPHER_CTX_free(ctx);
    AEtat.SetItemsProcessed(AEtat.iterations() * n);
}

void BM_SQLite_ChargerUtilisateurs(benchmark::State& AEtat)
{
    const int32_t n = int32_t(AEtat.range(0));
    QTemporaryDir dossier;
    const QByteArray chemin = dossier.filePath(QStringLiteral("utilisateurs.db")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(chemin.constData(), &db);
    sqlite3_exec(db, "CREATE TABLE u(ident INTEGER PRIMARY KEY, nom TEXT, prenom TEXT, login TEXT UNIQUE COLLATE NOCASE, "
                     "email TEXT, adresse TEXT, telephone TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO u VALUES(?,?,?,?,?,?,?)", -1, &ins, nullptr);
    for (int32_t i = 0; i < n; ++i) {
        const QByteArray nom = Nom(i).toUtf8(), login = Login(i).toUtf8(), email = Email(i).toUtf8();
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_text(ins, 2, nom.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, "Prénom", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, login.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, email.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 6, "12 rue de la République", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 7, "+33 612345678", -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    struct TLigne
    {
        int32_t Ident;
        QString Nom, Prenom, Login, Email, Adresse, Telephone;
    };
    for (auto _ : AEtat) {
        sqlite3* d = nullptr;
        sqlite3_open(chemin.constData(), &d);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(d, "SELECT * FROM u", -1, &s, nullptr);
        std::vector<TLigne> lignes;
        lignes.reserve(size_t(n));
        const auto texte = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
        while (sqlite3_step(s) == SQLITE_ROW)
            lignes.push_back({sqlite3_column_int(s, 0), texte(1), texte(2), texte(3), texte(4), texte(5), texte(6)});
        sqlite3_finalize(s);
        sqlite3_close(d);
        if (int32_t(lignes.size()) != n) AEtat.SkipWithError("lignes manquantes");
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * n);
}

} // namespace

BENCHMARK(BM_Profils_Lire)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Profils_LireUnFil)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Profils_LireMemoireRendue)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Profils_LireDesordre)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EVP_DechiffrementBlocs)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SQLite_ChargerUtilisateurs)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // as the console's start-up
    if (!KeepFreedMemory(ConsoleFreedMemoryKept)) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
