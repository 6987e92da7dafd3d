#pragma once
// The sort and searches shared by TypeListe<T> and TypeEnsemble<T>, written once
// over a comparison callable so that the default orders are inlined.
#include "core/containers/ComparerObjetsParRefs.h"
#include <algorithm>
#include <cstdint>
#include <utility>

namespace Conteneurs {

// Ranges shorter than this are finished by insertion (a range of two: one comparison).
constexpr int32_t SeuilInsertion = 16;

template <typename T, typename Cmp>
void TriParInsertion(T* A, int32_t L, int32_t R, const Cmp& ACmp)
{
    for (int32_t i = L + 1; i <= R; ++i) {
        if (!Moins(ACmp, A[i], A[i - 1])) continue;
        T x = std::move(A[i]);
        int32_t j = i;
        do {
            A[j] = std::move(A[j - 1]);
            --j;
        } while (j > L && Moins(ACmp, x, A[j - 1]));
        A[j] = std::move(x);
    }
}

// The in-place quicksort of the lists, not stable: the pivot is the middle element of the
// range, two indexes move inwards swapping elements that are on the wrong side (elements equal
// to the pivot stop both), the smaller partition is sorted recursively and the larger one by
// the same loop (so the depth stays logarithmic). Tuned: ranges below SeuilInsertion elements
// are finished by insertion rather than partitioned down to pairs (the order of equal elements
// is unspecified either way). Inputs that defeat the middle pivot, such as two ascending runs
// (1..n, 1..n), would make it quadratic: past 2·log2(n) partitions of one range the rest of that
// range is heap sorted, so every input stays within n·log(n).
template <typename T, typename Cmp>
void TriRapideBorne(T* A, int32_t L, int32_t R, const Cmp& ACmp, int32_t ABudget)
{
    while (L < R) {
        if (R - L < SeuilInsertion) {
            TriParInsertion(A, L, R, ACmp);
            return;
        }
        if (ABudget-- <= 0) {
            const auto moins = [&](const T& a, const T& b) { return Moins(ACmp, a, b); };
            std::make_heap(A + L, A + R + 1, moins);
            std::sort_heap(A + L, A + R + 1, moins);
            return;
        }
        int32_t I = L;
        int32_t J = R;
        const T pivot = A[L + (R - L) / 2];
        do {
            while (Moins(ACmp, A[I], pivot)) ++I;
            while (Plus(ACmp, A[J], pivot)) --J;
            if (I <= J) {
                if (I != J) std::swap(A[I], A[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (J - L < R - I) {
            if (L < J) TriRapideBorne(A, L, J, ACmp, ABudget);
            L = I;
        } else {
            if (I < R) TriRapideBorne(A, I, R, ACmp, ABudget);
            R = J;
        }
    }
}

template <typename T, typename Cmp>
void TriRapide(T* A, int32_t L, int32_t R, const Cmp& ACmp)
{
    if (L >= R) return;
    int32_t budget = 0;
    for (uint32_t n = uint32_t(R - L) + 1; n > 1; n >>= 1) budget += 2;
    TriRapideBorne(A, L, R, ACmp, budget);
}

// Binary search of a sorted list for the first element equal to X, keeping the lowest
// candidate (one comparison per step, then one for equality). Returns its position, or -1.
template <typename T, typename Cmp>
int32_t ChercherPremier(const T* A, int32_t ACount, const T& X, const Cmp& ACmp)
{
    const T* p = std::lower_bound(A, A + ACount, X, [&](const T& e, const T& x) { return Moins(ACmp, e, x); });
    return p != A + ACount && ACmp(*p, X) == 0 ? int32_t(p - A) : -1;
}

// FindPos of the set: true and the position of X, or false and where X would be inserted.
// The search starts at ADebut (the difference of two sets only moves this bound forward).
// On a strictly ascending array the position is the one the original's bisection gives.
template <typename T, typename Cmp>
bool ChercherPosition(const T* A, int32_t ADebut, int32_t ACount, const T& X, int32_t& APos, const Cmp& ACmp)
{
    const T* p = std::lower_bound(A + ADebut, A + ACount, X, [&](const T& e, const T& x) { return Moins(ACmp, e, x); });
    APos = int32_t(p - A);
    return p != A + ACount && ACmp(*p, X) == 0;
}

// Growth of list and set capacities: 8 below 8 elements, else n + n div 2.
inline int32_t CapaciteCroissance(int32_t n)
{
    if (n < 8) return 8;
    const int64_t c = int64_t(n) + n / 2;
    return c > INT32_MAX ? INT32_MAX : int32_t(c);
}

// A negative position counts from the end, once.
inline int32_t PositionReelle(int32_t APos, int32_t ACount)
{
    return APos < 0 ? APos + ACount : APos;
}

} // namespace Conteneurs
