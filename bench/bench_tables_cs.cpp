// A unique index built over 10^5 enciphered logins of a client-server table, with the table's
// comparer of enciphered strings (each comparison deciphers both values, then compares them in
// the user's locale ignoring case), beside the same index over the plain logins compared the
// same way. The comparer runs twice: deciphering at every comparison, and keeping the
// deciphered text of each value so that each is deciphered once per build.
//
// Each iteration builds the index over the filled table (one sorted batch) and frees it; the
// kept texts are forgotten between iterations.
#include "core/text/Comparaisons.h"
#include "database/Xi.h"
#include "security/FabriqueChiffreurs.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>

struct TypeLoginChiffreBench
{
    uint32_t Ident = 0;
    TypeChaineChiffree Login;
};
VW_RECORD(TypeLoginChiffreBench, Ident, Login)

struct TypeLoginClairBench
{
    uint32_t Ident = 0;
    QString Login;
};
VW_RECORD(TypeLoginClairBench, Ident, Login)

namespace {

constexpr int32_t NbLogins = 100000;

template <typename T>
using TTable = std::unique_ptr<T, FreeObjectDeleter>;

QStringList Logins()
{
    static const QStringList logins = [] {
        std::mt19937 alea(42);
        static const char* const prenoms[] = {"jean", "marie", "Luc", "Anne", "paul", "Zoé", "élise", "Marc"};
        QStringList r;
        for (int32_t i = 0; i < NbLogins; ++i)
            r << QStringLiteral("%1.nom%2").arg(QString::fromUtf8(prenoms[alea() % 8])).arg(i * 7919 % 1000003);
        std::shuffle(r.begin(), r.end(), alea);
        return r;
    }();
    return logins;
}

struct TTablesBench
{
    RefPtr<IFournisseurChiffreurs> Fournisseur{
        NewObject<TFournisseurChiffreurNormale>(CreerChiffreurAESDepuisChaine(QStringLiteral("secret de la base")))};
    TTable<TXiClientServeur<TypeLoginChiffreBench>> Chiffres{NewObject<TXiClientServeur<TypeLoginChiffreBench>>()};
    TTable<TXiClientServeur<TypeLoginClairBench>> Clairs{NewObject<TXiClientServeur<TypeLoginClairBench>>()};

    TTablesBench()
    {
        Chiffres->SetFournisseurChiffreurs(Fournisseur.Get());
        for (const QString& l : Logins()) {
            TypeLoginChiffreBench c{0, Chiffres->ChiffrerChaine(l)};
            Chiffres->CreerAvecControle(c);
            TypeLoginClairBench p{0, l};
            Clairs->CreerAvecControle(p);
        }
    }
};

TTablesBench& Tables()
{
    // Kept to the end of the process: the tables go with it, after the finalisers.
    static TTablesBench* t = new TTablesBench;
    return *t;
}

template <typename Table>
void Liberer(Table* ATable, TIndexComparaison_* AIndex)
{
    ATable->RetirerHook(AIndex);
    FreeObject(AIndex);
}

void IndexChiffre(benchmark::State& AEtat, bool AGarderClairs)
{
    TTablesBench& t = Tables();
    TComparateurChaineChiffreeXi* c = t.Chiffres->ComparateurChiffre(TypeSensibiliteDonnees::SD_Normale);
    c->SetGarderClairs(AGarderClairs);
    for (auto _ : AEtat) {
        TIndexComparaison_* i = t.Chiffres->CreerIndex(true, {QStringLiteral("Login")});
        AEtat.PauseTiming();
        if (i->Nombre() != NbLogins) AEtat.SkipWithError("index incomplet");
        Liberer(t.Chiffres.get(), i);
        c->OublierClairs();
        AEtat.ResumeTiming();
    }
}

void BM_IndexUniqueLoginsChiffres(benchmark::State& AEtat)
{
    IndexChiffre(AEtat, false);
}

void BM_IndexUniqueLoginsChiffresClairsGardes(benchmark::State& AEtat)
{
    IndexChiffre(AEtat, true);
}

void BM_IndexUniqueLoginsClairs(benchmark::State& AEtat)
{
    TTablesBench& t = Tables();
    for (auto _ : AEtat) {
        TIndexComparaison_* i = t.Clairs->CreerIndexAvecComparaison(true, [](const TypeLoginClairBench& A, const TypeLoginClairBench& B) {
            int32_t r = 0;
            ComparerChainesSansCasse(A.Login, B.Login, r);
            return r;
        });
        AEtat.PauseTiming();
        if (i->Nombre() != NbLogins) AEtat.SkipWithError("index incomplet");
        Liberer(t.Clairs.get(), i);
        AEtat.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_IndexUniqueLoginsClairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexUniqueLoginsChiffres)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_IndexUniqueLoginsChiffresClairsGardes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
