#pragma once
// TypeEnsemble<T>: a set value held as a strictly ascending array.
//
// Storage is shared between copies and copied by the first write, as for TypeListe<T>. Each
// element type has its own comparer (by default TComparerObjetsParRefs<T>, strings the user's
// locale collation), reassignable once, and its assignment threshold: below it a run is
// inserted element by element, from it on the run is sorted and its duplicates dropped
// (60 for plain types, 3000 for managed ones: strings, interfaces, arrays).
//
// Negative positions count from the end, once; anything else out of range raises ERangeError.
#include "core/containers/Array.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/ListAlgorithms.h"
#include "core/containers/StockageValeurs.h"
#include "core/containers/TypeListe.h"
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>

template <typename T>
class TypeEnsemble : public TStockageValeurs<T>   // the first FCount elements are strictly ascending
{
    using TStockage = TStockageValeurs<T>;
    using TStockage::FCount;
    using TStockage::FItems;
    using TStockage::Position;
    using TStockage::RendreUnique;

public:
    // The assignment threshold of the element type.
    static constexpr int32_t SeuilAffectation = std::is_trivially_copyable_v<T> ? 60 : 3000;

    TypeEnsemble() = default;
    TypeEnsemble(std::initializer_list<T> AElements) { Assign(AElements); }
    explicit TypeEnsemble(std::span<const T> AElements) { Assign(AElements); }


    // Count 0; the storage stays.
    void Clear();
    // AssignByInsertion below the threshold, else AssignBySortAndDedup.
    void Assign(std::span<const T> AElements);
    void Assign(std::initializer_list<T> AElements) { Assign(std::span<const T>(AElements.begin(), AElements.size())); }
    // Fresh storage of the run's length, then Add of each element in order.
    void AssignByInsertion(std::span<const T> AElements);
    // A sorted copy of the run without its duplicates (of equal elements, the one the sort put first).
    void AssignBySortAndDedup(std::span<const T> AElements);



    // The storage itself, trimmed to the count (writing through it can break the order).
    TArray<T> ItemsByRef();

    // Inserts X at its sorted place; false when an equal element was present.
    bool Add(T X);
    // The set becomes the union of itself and the set built from the run.
    void Add(std::span<const T> AListe);
    void Add(std::initializer_list<T> AListe) { Add(std::span<const T>(AListe.begin(), AListe.size())); }
    // Union; the number of elements added.
    int32_t Add(const TypeEnsemble& AListe);
    // Removes the element equal to X; true when there was one.
    bool Remove(const T& X);
    // The set becomes itself minus the set built from the run.
    void Remove(std::span<const T> AListe);
    void Remove(std::initializer_list<T> AListe) { Remove(std::span<const T>(AListe.begin(), AListe.size())); }
    // Difference; the number of elements removed.
    int32_t Remove(const TypeEnsemble& AListe);
    // Removes and returns the element at APos.
    T Delete(int32_t APos);

    bool Contains(const T& X) const
    {
        int32_t p;
        return FCount != 0 && FindPos(X, p);
    }
    // Binary search: true and the position of X, or false and where X would be inserted.
    bool FindPos(const T& X, int32_t& APos) const;
    // The run has Count elements equal position by position (so it must be ascending to match).
    bool IsEqual(std::span<const T> AListe) const;
    bool IsEqual(std::initializer_list<T> AListe) const { return IsEqual(std::span<const T>(AListe.begin(), AListe.size())); }

    friend TypeEnsemble operator+(const TypeEnsemble& A, const TypeEnsemble& B) { return Union(A, B); }
    friend TypeEnsemble operator-(const TypeEnsemble& A, const TypeEnsemble& B) { return Difference(A, B); }
    // Intersection.
    friend TypeEnsemble operator*(const TypeEnsemble& A, const TypeEnsemble& B) { return Intersection(A, B); }
    // Symmetric difference.
    friend TypeEnsemble operator^(const TypeEnsemble& A, const TypeEnsemble& B) { return DifferenceSymetrique(A, B); }
    friend bool operator==(const TypeEnsemble& A, const TypeEnsemble& B) { return A.IsEqual(B.Vue()); }
    // Inclusion: A <= B when every element of A is in B; < when moreover B has more.
    friend bool operator<=(const TypeEnsemble& A, const TypeEnsemble& B) { return EstInclus(A, B); }
    friend bool operator<(const TypeEnsemble& A, const TypeEnsemble& B) { return A.FCount < B.FCount && EstInclus(A, B); }
    friend bool operator>=(const TypeEnsemble& A, const TypeEnsemble& B) { return EstInclus(B, A); }
    friend bool operator>(const TypeEnsemble& A, const TypeEnsemble& B) { return B.FCount < A.FCount && EstInclus(B, A); }

    // A copy with X added.
    TypeEnsemble WithAdded(const T& X) const
    {
        TypeEnsemble r = *this;
        r.Add(X);
        return r;
    }
    // The set becomes its intersection with the other.
    void Intersect(const TypeEnsemble& AListe) { *this = Intersection(*this, AListe); }
    void Intersect(std::span<const T> AListe) { *this = Intersection(*this, TypeEnsemble(AListe)); }
    // True when the two have an element in common.
    bool Intersects(const TypeEnsemble& AListe) const;
    bool Intersects(std::span<const T> AListe) const { return Intersects(TypeEnsemble(AListe)); }
    // Element by element, then the shorter first: -1, 0 or 1.
    static int32_t CompareTotal(const TypeEnsemble& A, const TypeEnsemble& B);
    // The elements that pass the filter.
    TypeEnsemble Extract(const TypeMethodeFiltre<T>& AFiltre) const;

    static int32_t ComparerElements(const T& A, const T& B);
    // Replaces the element type's comparer, once; a second time raises ENotSupportedException.
    static void ReassignComparator(std::shared_ptr<const IComparer<T>> AComp);

private:
    using TComparateur = TComparateurDeClasse<TypeEnsemble, T>;
    template <typename F>
    static decltype(auto) AvecComparateur(F&& AFonction)
    {
        return TComparateur::Avec(std::forward<F>(AFonction));
    }

    void Prendre(TArray<T> AItems, int32_t ACount)
    {
        FItems = std::move(AItems);
        FCount = ACount;
    }
    static TypeEnsemble Union(const TypeEnsemble& A, const TypeEnsemble& B);
    static TypeEnsemble Difference(const TypeEnsemble& A, const TypeEnsemble& B);
    static TypeEnsemble Intersection(const TypeEnsemble& A, const TypeEnsemble& B);
    static TypeEnsemble DifferenceSymetrique(const TypeEnsemble& A, const TypeEnsemble& B);
    static bool EstInclus(const TypeEnsemble& A, const TypeEnsemble& B);
};

// --- Implementation ------------------------------------------------------------------------

template <typename T>
int32_t TypeEnsemble<T>::ComparerElements(const T& A, const T& B)
{
    return TComparateur::Comparer(A, B);
}

template <typename T>
void TypeEnsemble<T>::ReassignComparator(std::shared_ptr<const IComparer<T>> AComp)
{
    TComparateur::Reassigner(std::move(AComp));
}

template <typename T>
void TypeEnsemble<T>::Clear()
{
    TStockage::ViderValeurs();
}

template <typename T>
void TypeEnsemble<T>::Assign(std::span<const T> AElements)
{
    if (int64_t(AElements.size()) < SeuilAffectation) AssignByInsertion(AElements);
    else AssignBySortAndDedup(AElements);
}

template <typename T>
void TypeEnsemble<T>::AssignByInsertion(std::span<const T> AElements)
{
    const TArray<T> source(AElements);   // the run may be our own storage
    Prendre(TArray<T>(source.Length()), 0);
    for (const T& x : source) Add(x);
}

template <typename T>
void TypeEnsemble<T>::AssignBySortAndDedup(std::span<const T> AElements)
{
    TArray<T> trie(AElements);
    const int32_t n = trie.Length();
    AvecComparateur([&](const auto& cmp) {
        if (n > 1) Conteneurs::TriRapide(trie.data(), 0, n - 1, cmp);
        int32_t i = 1;
        while (i < n && cmp(trie[i], trie[i - 1]) != 0) ++i;
        if (i >= n) {
            Prendre(std::move(trie), n);
            return;
        }
        // First duplicate at i: from here on keep an element only when it differs from the last kept.
        TArray<T> resultat(n);
        for (int32_t k = 0; k < i; ++k) resultat[k] = std::move(trie[k]);
        int32_t nb = i;
        for (++i; i < n; ++i)
            if (cmp(trie[i], resultat[nb - 1]) != 0) resultat[nb++] = std::move(trie[i]);
        Prendre(std::move(resultat), nb);
    });
}

template <typename T>
TArray<T> TypeEnsemble<T>::ItemsByRef()
{
    if (FItems.Length() != FCount) FItems.SetLength(FCount);
    return FItems;
}

template <typename T>
bool TypeEnsemble<T>::FindPos(const T& X, int32_t& APos) const
{
    return AvecComparateur([&](const auto& cmp) { return Conteneurs::ChercherPosition(FItems.data(), 0, FCount, X, APos, cmp); });
}

template <typename T>
bool TypeEnsemble<T>::Add(T X)
{
    int32_t pos = FCount;
    const bool ajout = AvecComparateur([&](const auto& cmp) {
        if (FCount == 0 || cmp(FItems[FCount - 1], X) < 0) return true;
        return !Conteneurs::ChercherPosition(FItems.data(), 0, FCount, X, pos, cmp);
    });
    if (!ajout) return false;
    if (FItems.Length() == FCount) FItems.SetLength(Conteneurs::CapaciteCroissance(FCount));
    else RendreUnique();
    for (int32_t i = FCount; i > pos; --i) FItems[i] = std::move(FItems[i - 1]);
    FItems[pos] = std::move(X);
    ++FCount;
    return true;
}

template <typename T>
void TypeEnsemble<T>::Add(std::span<const T> AListe)
{
    *this = Union(*this, TypeEnsemble(AListe));
}

template <typename T>
int32_t TypeEnsemble<T>::Add(const TypeEnsemble& AListe)
{
    const int32_t avant = FCount;
    *this = Union(*this, AListe);
    return FCount - avant;
}

template <typename T>
bool TypeEnsemble<T>::Remove(const T& X)
{
    int32_t pos;
    if (FCount == 0 || !FindPos(X, pos)) return false;
    Delete(pos);
    return true;
}

template <typename T>
void TypeEnsemble<T>::Remove(std::span<const T> AListe)
{
    *this = Difference(*this, TypeEnsemble(AListe));
}

template <typename T>
int32_t TypeEnsemble<T>::Remove(const TypeEnsemble& AListe)
{
    const int32_t avant = FCount;
    *this = Difference(*this, AListe);
    return avant - FCount;
}

template <typename T>
T TypeEnsemble<T>::Delete(int32_t APos)
{
    return TStockage::RetirerA(APos);
}

template <typename T>
bool TypeEnsemble<T>::IsEqual(std::span<const T> AListe) const
{
    if (AListe.size() != size_t(FCount)) return false;
    return AvecComparateur([&](const auto& cmp) {
        for (int32_t i = 0; i < FCount; ++i)
            if (cmp(FItems[i], AListe[size_t(i)]) != 0) return false;
        return true;
    });
}

template <typename T>
TypeEnsemble<T> TypeEnsemble<T>::Union(const TypeEnsemble& A, const TypeEnsemble& B)
{
    TArray<T> r(A.FCount + B.FCount);   // not trimmed
    int32_t i = 0, j = 0, n = 0;
    AvecComparateur([&](const auto& cmp) {
        while (i < A.FCount && j < B.FCount) {
            const int32_t c = cmp(A.FItems[i], B.FItems[j]);
            if (c < 0) r[n++] = A.FItems[i++];
            else if (c > 0) r[n++] = B.FItems[j++];
            else {
                r[n++] = A.FItems[i++];
                ++j;
            }
        }
    });
    while (i < A.FCount) r[n++] = A.FItems[i++];
    while (j < B.FCount) r[n++] = B.FItems[j++];
    TypeEnsemble e;
    e.Prendre(std::move(r), n);
    return e;
}

template <typename T>
TypeEnsemble<T> TypeEnsemble<T>::Difference(const TypeEnsemble& A, const TypeEnsemble& B)
{
    TArray<T> r(A.FCount);
    int32_t n = 0;
    AvecComparateur([&](const auto& cmp) {
        int32_t debut = 0;   // each search starts where the previous one ended
        for (int32_t i = 0; i < A.FCount; ++i) {
            int32_t pos;
            if (!Conteneurs::ChercherPosition(B.FItems.data(), debut, B.FCount, A.FItems[i], pos, cmp)) r[n++] = A.FItems[i];
            debut = pos;
        }
    });
    TypeEnsemble e;
    e.Prendre(std::move(r), n);
    return e;
}

template <typename T>
TypeEnsemble<T> TypeEnsemble<T>::Intersection(const TypeEnsemble& A, const TypeEnsemble& B)
{
    TArray<T> r(std::min(A.FCount, B.FCount));
    int32_t i = 0, j = 0, n = 0;
    AvecComparateur([&](const auto& cmp) {
        while (i < A.FCount && j < B.FCount) {
            const int32_t c = cmp(A.FItems[i], B.FItems[j]);
            if (c < 0) ++i;
            else if (c > 0) ++j;
            else {
                r[n++] = A.FItems[i++];
                ++j;
            }
        }
    });
    TypeEnsemble e;
    e.Prendre(std::move(r), n);
    return e;
}

template <typename T>
TypeEnsemble<T> TypeEnsemble<T>::DifferenceSymetrique(const TypeEnsemble& A, const TypeEnsemble& B)
{
    TArray<T> r(A.FCount + B.FCount);
    int32_t i = 0, j = 0, n = 0;
    AvecComparateur([&](const auto& cmp) {
        while (i < A.FCount && j < B.FCount) {
            const int32_t c = cmp(A.FItems[i], B.FItems[j]);
            if (c < 0) r[n++] = A.FItems[i++];
            else if (c > 0) r[n++] = B.FItems[j++];
            else {
                ++i;
                ++j;
            }
        }
    });
    while (i < A.FCount) r[n++] = A.FItems[i++];
    while (j < B.FCount) r[n++] = B.FItems[j++];
    TypeEnsemble e;
    e.Prendre(std::move(r), n);
    return e;
}

template <typename T>
bool TypeEnsemble<T>::EstInclus(const TypeEnsemble& A, const TypeEnsemble& B)
{
    if (A.FCount > B.FCount) return false;
    return AvecComparateur([&](const auto& cmp) {
        int32_t j = 0;
        for (int32_t i = 0; i < A.FCount; ++i) {
            while (j < B.FCount && cmp(B.FItems[j], A.FItems[i]) < 0) ++j;
            if (j == B.FCount || cmp(B.FItems[j], A.FItems[i]) != 0) return false;
            ++j;
        }
        return true;
    });
}

template <typename T>
bool TypeEnsemble<T>::Intersects(const TypeEnsemble& AListe) const
{
    return AvecComparateur([&](const auto& cmp) {
        int32_t i = 0, j = 0;
        while (i < FCount && j < AListe.FCount) {
            const int32_t c = cmp(FItems[i], AListe.FItems[j]);
            if (c == 0) return true;
            if (c < 0) ++i;
            else ++j;
        }
        return false;
    });
}

template <typename T>
int32_t TypeEnsemble<T>::CompareTotal(const TypeEnsemble& A, const TypeEnsemble& B)
{
    return AvecComparateur([&](const auto& cmp) -> int32_t {
        const int32_t n = std::min(A.FCount, B.FCount);
        for (int32_t i = 0; i < n; ++i)
            if (const int32_t c = cmp(A.FItems[i], B.FItems[i])) return c < 0 ? -1 : 1;
        return A.FCount < B.FCount ? -1 : (A.FCount > B.FCount ? 1 : 0);
    });
}

template <typename T>
TypeEnsemble<T> TypeEnsemble<T>::Extract(const TypeMethodeFiltre<T>& AFiltre) const
{
    TArray<T> r(FCount);
    int32_t n = 0;
    for (int32_t i = 0; i < FCount; ++i)
        if (AFiltre(FItems[i])) r[n++] = FItems[i];
    TypeEnsemble e;
    e.Prendre(std::move(r), n);
    return e;
}
