/*
 * Orders numbers, dates, byte buffers and locale-aware strings for sorting code. The Boolean
 * comparers reduce their operands to a sign or a difference and pass it through Signe or Resultat,
 * which store it in AResultat and return whether it is nonzero. AResultat is written on every
 * path, so in a chain of keys joined with || it holds the result of the last key compared.
 */
#include "core/text/Comparaisons.h"
#include "core/containers/CollationService.h"
#include "core/containers/Orderings.h"
#include <cmath>
#include <cstring>

namespace {

template <typename T>
bool Signe(T A, T B, int32_t& AResultat)
{
    // Two comparisons instead of a subtraction, so the extremes cannot overflow: INT64_MIN against
    // INT64_MAX gives 0 - 1 = -1.
    AResultat = (B < A) - (A < B);
    return AResultat != 0;
}

bool Resultat(int32_t AValeur, int32_t& AResultat)
{
    AResultat = AValeur;
    return AValeur != 0;
}

int32_t ComparerLocale(uint32_t ADrapeaux, const QString& A, const QString& B)
{
    // By the Win32 convention less, equal and greater are 1, 2 and 3, so taking CSTR_EQUAL off
    // leaves -1, 0 or 1.
    return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, ADrapeaux, reinterpret_cast<const char16_t*>(A.constData()),
                          int32_t(A.size()), reinterpret_cast<const char16_t*>(B.constData()), int32_t(B.size())) -
           WinLocale::CSTR_EQUAL;
}

int64_t MillisecondesDuJour(TDateTime ADate)
{
    // fabs lets a negative date yield a positive time: -1.25 leaves 0.25, or 21,600,000 ms.
    // Rounding absorbs the noise of the floating-point fraction.
    return std::llround(std::fabs(ADate - std::trunc(ADate)) * 86'400'000.0);
}

} // namespace

bool ComparerEntiers(int32_t A, int32_t B, int32_t& AResultat) { return Signe(A, B, AResultat); }
bool ComparerCardinaux(uint32_t A, uint32_t B, int32_t& AResultat) { return Signe(A, B, AResultat); }
bool ComparerInt64(int64_t A, int64_t B, int32_t& AResultat) { return Signe(A, B, AResultat); }
bool ComparerOctets(uint8_t A, uint8_t B, int32_t& AResultat) { return Resultat(int32_t(A) - int32_t(B), AResultat); }
bool ComparerOctetsOrdonnes(uint8_t A, uint8_t B, int32_t& AResultat) { return Signe(A, B, AResultat); }

bool ComparerReels(double A, double B, int32_t& AResultat)
{
    return Resultat(A == B ? 0 : (A < B ? -1 : 1), AResultat);
}

bool ComparerReelsOrdreTotal(double A, double B, int32_t& AResultat)
{
    return Resultat(ComparerDoublesOrdreTotal(DoubleVersBits(A), DoubleVersBits(B)), AResultat);
}

bool ComparerDates(TDateTime A, TDateTime B, int32_t& AResultat)
{
    return Signe(std::trunc(A), std::trunc(B), AResultat);
}

bool ComparerHeures(TDateTime A, TDateTime B, int32_t& AResultat)
{
    return Signe(MillisecondesDuJour(A), MillisecondesDuJour(B), AResultat);
}

bool ComparerChainesSansCasse(const QString& A, const QString& B, int32_t& AResultat)
{
    return Resultat(ComparerLocale(WinLocale::NORM_IGNORECASE, A, B), AResultat);
}

bool ComparerChainesAvecCasse(const QString& A, const QString& B, int32_t& AResultat)
{
    return Resultat(ComparerLocale(0, A, B), AResultat);
}

bool ComparerTampons(const void* A, const void* B, int32_t ALongueur, int32_t& AResultat)
{
    // A negative length would become a huge size_t, hence the test before memcmp. memcmp promises
    // a sign only, which the next line brings to -1, 0 or 1.
    const int r = ALongueur > 0 ? std::memcmp(A, B, size_t(ALongueur)) : 0;
    return Resultat((r > 0) - (r < 0), AResultat);
}

int32_t DifferenceTableauxOctets(const TArray<uint8_t>& A, const TArray<uint8_t>& B)
{
    // Length decides before content: {9} sorts ahead of {1, 2}.
    if (A.Length() != B.Length()) return A.Length() - B.Length();
    int32_t r = 0;
    ComparerTampons(A.data(), B.data(), A.Length(), r);
    return r;
}

bool ComparerTableauxOctets(const TArray<uint8_t>& A, const TArray<uint8_t>& B, int32_t& AResultat)
{
    return Resultat(DifferenceTableauxOctets(A, B), AResultat);
}

int32_t ComparerChainesSansCasseNiAccents(const QString& A, const QString& B)
{
    return ComparerLocale(WinLocale::NORM_IGNORECASE | WinLocale::NORM_IGNORENONSPACE, A, B);
}
