// 50,000 protected logins sorted with their index comparer (each comparison unscrambles both
// values and compares them in the user's locale ignoring case and accents), beside the same
// sort over the plain texts with an ICU collator of the same strength, and beside a sort that
// unscrambles each login once and keeps the same order.
// Compare the rows with each other: the ratio, not the time, is the result.
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"
#include "security/TypeLoginChiffre.h"
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <unicode/ucol.h>
#include <vector>

namespace {

constexpr uint16_t OptionsIndex = OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents;

// Logins as schools make them: first-name initial, family name, a number now and then.
const std::vector<QString>& Textes(int64_t n)
{
    static std::vector<QString> t;
    if (int64_t(t.size()) == n) return t;
    static const char* const noms[] = {"Martin", "Bernard", "Thomas", "Petit", "Robert", "Richard", "Durand", "Dubois",
                                       "Moreau", "Laurent", "Simon", "Michel", "Lefèvre", "Leroy", "Roux", "Fournier",
                                       "Girard", "Bonnet", "Dupont", "Lambert", "Fontaine", "Rousseau", "Vincent",
                                       "Müller", "Lefebvre", "Faure", "André", "Mercier", "Blanc", "Guérin", "Boyer",
                                       "Garnier", "Chevalier", "François", "Légaré", "Gauthier", "Perrin", "Morin"};
    static const char* const prenoms = "ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈ";
    std::mt19937 alea(50000);
    const QString initiales = QString::fromUtf8(prenoms);
    t.clear();
    for (int64_t i = 0; i < n; ++i) {
        QString s = initiales[int(alea() % uint32_t(initiales.size()))] + QString::fromUtf8(noms[alea() % std::size(noms)]);
        if (alea() % 3 == 0) s += QString::number(alea() % 100);
        if (alea() % 2) s = s.toLower();
        t.push_back(s);
    }
    return t;
}

const std::vector<TypeLoginChiffre>& Logins(int64_t n)
{
    static std::vector<TypeLoginChiffre> l;
    if (int64_t(l.size()) == n) return l;
    l.clear();
    for (const QString& s : Textes(n)) l.push_back(TypeLoginChiffre::Create(s));
    return l;
}

std::vector<TypeLoginChiffre> TrierParLeComparateur(const std::vector<TypeLoginChiffre>& ASource)
{
    std::vector<TypeLoginChiffre> v = ASource;
    std::sort(v.begin(), v.end(), [](const TypeLoginChiffre& a, const TypeLoginChiffre& b) {
        return TypeLoginChiffre::ComparerPourIndex(a.FValeurChiffree, b.FValeurChiffree, OptionsIndex) < 0;
    });
    return v;
}

void BM_TriLoginsProteges(benchmark::State& state)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const auto& source = Logins(state.range(0));
    for (auto _ : state) {
        std::vector<TypeLoginChiffre> v = TrierParLeComparateur(source);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The anchor: the plain texts with ICU's collator of the French locale at the primary strength.
void BM_TriTextesIcu(benchmark::State& state)
{
    UErrorCode e = U_ZERO_ERROR;
    UCollator* c = ucol_open("fr_FR", &e);
    ucol_setStrength(c, UCOL_PRIMARY);
    const auto& source = Textes(state.range(0));
    for (auto _ : state) {
        std::vector<QString> v = source;
        std::sort(v.begin(), v.end(), [c](const QString& a, const QString& b) {
            return ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()))
                   == UCOL_LESS;
        });
        benchmark::DoNotOptimize(v.data());
    }
    ucol_close(c);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each login unscrambled once, the clear texts sorted with the same comparison, the logins
// put in that order: the same result as the first row.
std::vector<TypeLoginChiffre> TrierEnDebrouillantUneFois(const std::vector<TypeLoginChiffre>& ASource)
{
    std::vector<QString> clairs;
    clairs.reserve(ASource.size());
    for (const TypeLoginChiffre& l : ASource) clairs.push_back(DebrouillerChaine(l.FValeurChiffree));
    std::vector<int32_t> ordre(ASource.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
        const QString& x = clairs[size_t(a)];
        const QString& y = clairs[size_t(b)];
        return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE | WinLocale::NORM_IGNORENONSPACE,
                              reinterpret_cast<const char16_t*>(x.utf16()), int32_t(x.size()),
                              reinterpret_cast<const char16_t*>(y.utf16()), int32_t(y.size()))
               == WinLocale::CSTR_LESS_THAN;
    });
    std::vector<TypeLoginChiffre> v;
    v.reserve(ASource.size());
    for (int32_t i : ordre) v.push_back(ASource[size_t(i)]);
    return v;
}

void BM_TriLoginsDebrouillesUneFois(benchmark::State& state)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const auto& source = Logins(state.range(0));
    // the same order as the comparer's, equal logins aside
    const std::vector<TypeLoginChiffre> attendu = TrierParLeComparateur(source);
    const std::vector<TypeLoginChiffre> obtenu = TrierEnDebrouillantUneFois(source);
    for (size_t i = 0; i < attendu.size(); ++i)
        if (TypeLoginChiffre::ComparerPourIndex(attendu[i].FValeurChiffree, obtenu[i].FValeurChiffree, OptionsIndex)) {
            state.SkipWithError("un autre ordre que celui du comparateur");
            return;
        }
    for (auto _ : state) {
        std::vector<TypeLoginChiffre> v = TrierEnDebrouillantUneFois(source);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_TriLoginsProteges)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriTextesIcu)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriLoginsDebrouillesUneFois)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
