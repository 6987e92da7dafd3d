#pragma once
// Orderings and small helpers: the total order of 64-bit floating-point
// patterns (NaNs and infinities included), the support routines of the record tables'
// merge sort, array helpers, the shell execution of a file and the label form.
#include "core/containers/Array.h"
#include <QString>
#include <bit>
#include <cstdint>
#include <span>

// --- Total order of doubles -------------------------------------------------------------

inline uint64_t DoubleVersBits(double AValeur) { return std::bit_cast<uint64_t>(AValeur); }
inline double BitsVersDouble(uint64_t ABits) { return std::bit_cast<double>(ABits); }

// 0 negative NaN, 1 minus infinity, 2 finite (zeros and denormals included), 3 plus infinity,
// 4 positive NaN.
inline int32_t CategorieDouble(uint64_t P)
{
    if (P > 0xFFF0000000000000ull) return 0;
    if (P == 0xFFF0000000000000ull) return 1;
    if (P < 0x7FF0000000000000ull || (P >= 0x8000000000000000ull && P <= 0xFFEFFFFFFFFFFFFFull)) return 2;
    if (P == 0x7FF0000000000000ull) return 3;
    return 4;
}

// -1, 0 or 1: negative NaNs, minus infinity, finite values (+0 = -0), plus infinity, positive NaNs.
inline int8_t ComparerDoublesOrdreTotal(uint64_t A, uint64_t B)
{
    if (A == B) return 0;
    const int32_t ca = CategorieDouble(A);
    const int32_t cb = CategorieDouble(B);
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
    case 2: {
        const double a = BitsVersDouble(A), b = BitsVersDouble(B);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    case 4: return A < B ? -1 : 1;     // positive NaNs: smaller pattern first
    default: return A > B ? -1 : 1;    // negative NaNs: larger pattern first (infinities are single patterns)
    }
}

inline bool DoublesIdentiques(uint64_t A, uint64_t B) { return ComparerDoublesOrdreTotal(A, B) == 0; }

// --- Array helpers ----------------------------------------------------------------------

TArray<uint32_t> TableauDeCardinaux(std::span<const uint32_t> AValeurs);
inline TArray<uint32_t> TableauDeCardinaux(std::initializer_list<uint32_t> AValeurs)
{
    return TableauDeCardinaux(std::span<const uint32_t>(AValeurs.begin(), AValeurs.size()));
}
TArray<QString> TableauDeChaines(std::span<const QString> AValeurs);
inline TArray<QString> TableauDeChaines(std::initializer_list<QString> AValeurs)
{
    return TableauDeChaines(std::span<const QString>(AValeurs.begin(), AValeurs.size()));
}
// A new array whose strings share nothing with the source's.
TArray<QString> CopierTableauChaines(const TArray<QString>& ATableau);
// The array's count of references, 0 for no array (callers copy before writing above 1).
template <typename T>
int32_t NbReferencesTableau(const TArray<T>& ATableau)
{
    return ATableau.RefCount();
}
// The non-empty strings in order, separated by ASeparateur.
QString JoindreNonVides(std::span<const QString> AChaines, const QString& ASeparateur);
inline QString JoindreNonVides(std::initializer_list<QString> AChaines, const QString& ASeparateur)
{
    return JoindreNonVides(std::span<const QString>(AChaines.begin(), AChaines.size()), ASeparateur);
}

// Opens a file or an address with the desktop's handler (in place of ShellExecuteW): the verbs
// "open" (or empty) and "explore" are served by xdg-open; true when the handler was started.
bool ExecuterShell(const QString& AFichier, const QString& AVerbe);
// "%s :" from the string table: a label followed by a space and a colon.
QString FormaterLibelle(const QString& ATexte);

// --- Merge-sort support -----------------------------------------------------------------

// While n >= 32: r |= n & 1, n /= 2; result n + r (between 16 and 32 for n >= 32).
int32_t LongueurMinRun(int32_t n);
// Raises Exception "fromIndex > toIndex", "fromIndex < 0" or "toIndex > arrayLen", in this order.
void VerifierIntervalle(int32_t ALongueurTableau, int32_t ADebut, int32_t AFin);
// Raises Exception "Comparison method violates its general contract!".
[[noreturn]] void EchecContratComparaison();

// The state of one merge sort, on the caller's stack: the run stack and the temporary buffer
// (256 elements inside the state itself, then a separately allocated block).
class TEtatTriFusion
{
public:
    struct TRun
    {
        int32_t Debut;
        int32_t Longueur;
    };
    static constexpr int32_t MaxRuns = 64;             // runs on the stack never exceed log1.6(2^31)
    static constexpr int32_t NbElementsTamponInitial = 256;
    static constexpr int32_t TailleElementMax = 16;    // bytes per element that the initial buffer holds

    TEtatTriFusion() = default;
    TEtatTriFusion(const TEtatTriFusion&) = delete;
    TEtatTriFusion& operator=(const TEtatTriFusion&) = delete;
    ~TEtatTriFusion();

    void EmpilerRun(int32_t ADebut, int32_t ALongueur);
    // Below AMin elements, a new block of the smallest power of two strictly above AMin (AMin
    // itself when that overflows) replaces the buffer; its contents are not kept.
    void AssurerCapaciteTampon(int32_t AMin, int32_t ATailleElement);

    int32_t NbRuns() const { return FNbRuns; }
    TRun& Run(int32_t i) { return FRuns[i]; }
    void DepilerRuns(int32_t n) { FNbRuns -= n; }
    void* Tampon() { return FTampon ? FTampon : static_cast<void*>(FTamponInitial); }
    int32_t CapaciteTampon() const { return FCapaciteTampon; }

private:
    TRun FRuns[MaxRuns] = {};
    int32_t FNbRuns = 0;
    void* FTampon = nullptr;                           // nil while the initial buffer serves
    int32_t FCapaciteTampon = NbElementsTamponInitial; // in elements
    alignas(std::max_align_t) unsigned char FTamponInitial[NbElementsTamponInitial * TailleElementMax];
};
