#pragma once
// TypeListe<T>: an ordered list value that knows whether it is sorted.
//
// A plain value: copies share their storage until one of them writes (the writer first takes a
// private copy of the whole array, capacity included), so a copy never sees another copy's
// later changes and iterations walk the elements as they were when they began. Each element
// type has class-level state: its comparer (by default TComparerObjetsParRefs<T>, strings the
// user's locale collation) and whether it was reassigned.
//
// Negative positions count from the end, once (-1 is the last element); anything else out of
// range raises ERangeError "Erreur de vérification d'étendue". A failed search returns the
// bitwise complement of the count. The original's "Initialisation manquante" (a count without
// storage) cannot arise here: a C++ value is always initialised.
#include "core/containers/Array.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/ListAlgorithms.h"
#include "core/containers/StockageValeurs.h"
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

// A filter of elements.
template <typename T>
using TypeMethodeFiltre = std::function<bool(const T&)>;

template <typename T>
class TypeListe : public TStockageValeurs<T>
{
    using TStockage = TStockageValeurs<T>;
    using TStockage::FCount;
    using TStockage::FItems;
    using TStockage::Position;
    using TStockage::RendreUnique;
    using TStockage::Reserver;
    using TStockage::Vider;
    bool FUnsorted = false;   // false: ascending for the type's comparer; an empty list has false

public:
    TypeListe() = default;
    TypeListe(std::initializer_list<T> AElements) { Assign(AElements); }
    explicit TypeListe(std::span<const T> AElements) { Assign(AElements); }
    explicit TypeListe(const TArray<T>& AElements) { Assign(AElements); }

    bool Unsorted() const { return FUnsorted; }

    // Count 0, not sorted false; the storage stays.
    void Clear();
    // Clear, then Append of each element (FUnsorted exact).
    void Assign(std::span<const T> AElements);
    void Assign(std::initializer_list<T> AElements) { Assign(std::span<const T>(AElements.begin(), AElements.size())); }
    // A private copy of the array; not sorted true (but an empty list stays sorted).
    void Assign(const TArray<T>& AElements);


    void SetValue(int32_t N, T X);

    // The storage itself, trimmed to the count: writing through it changes the list (and every
    // copy and iteration that shares it) and does not update FUnsorted.
    TArray<T> ItemsByRef();
    // A new array holding a copy of the elements.

    void Append(T X);
    void Append(std::span<const T> AListe);
    void Append(std::initializer_list<T> AListe) { Append(std::span<const T>(AListe.begin(), AListe.size())); }
    void Append(const TypeListe& AListe);
    // Inserts before APos; APos = Count appends.
    void Insert(int32_t APos, T X);
    void Insert(int32_t APos, std::span<const T> AListe);
    void Insert(int32_t APos, const TypeListe& AListe);
    // Moves the element at APos1 to APos2, shifting those between; FUnsorted becomes true.
    void MovePos(int32_t APos1, int32_t APos2);
    // Removes the element at APos and returns it.
    T Delete(int32_t APos);
    // Removes the elements from ADebut up to, not including, AApresFin.
    void Delete(int32_t ADebut, int32_t AApresFin);
    // Removes the elements at the given positions (each once, in any order).
    void DeleteIndex(std::span<const int32_t> APositions);
    // The list becomes the elements at the given positions, in that order.
    void ApplyIndex(std::span<const int32_t> APositions);
    // Removes and returns the last element.
    T Pop() { return Delete(-1); }
    // New count: elements past it are dropped, new ones are the empty value.
    void SetCount(int32_t ACount);

    // Removes the first (the last when AFromEnd) element equal to X; its former index, or a
    // negative number when absent (the list is then unchanged).
    int32_t RemoveOnce(const T& X, bool AFromEnd = false);
    // Removes every element equal to X; how many were removed.
    int32_t RemoveAll(const T& X);
    void RemoveEvery(std::span<const T> AListe, bool AFromEnd = false);
    void RemoveEvery(std::initializer_list<T> AListe, bool AFromEnd = false)
    {
        RemoveEvery(std::span<const T>(AListe.begin(), AListe.size()), AFromEnd);
    }

    bool Contains(const T& X) const { return IndexOf(X) >= 0; }
    // First element equal to X (binary search on sorted lists of 8 or more); else ~Count.
    int32_t IndexOf(const T& X) const;
    // Last element equal to X, searched from the end; else ~Count.
    int32_t LastIndexOf(const T& X) const;
    bool Find(const T& X, int32_t& AIndex) const { AIndex = IndexOf(X); return AIndex >= 0; }
    // Where X would go in a sorted list to keep it sorted (after its equals).
    int32_t FindInsertionPoint(const T& X) const;
    bool IsEqual(std::span<const T> AListe) const;
    bool IsEqual(std::initializer_list<T> AListe) const { return IsEqual(std::span<const T>(AListe.begin(), AListe.size())); }
    friend bool operator==(const TypeListe& A, const TypeListe& B) { return A.IsEqual(B.Vue()); }

    // Sorts with AComp when given (the list is then not sorted for the type's comparer), else
    // with the type's comparer, and only when not already sorted.
    void SortInPlace(const TypeComparaison<T>& AComp = {});
    // A sorted copy.
    TypeListe GetSort(const TypeComparaison<T>& AComp = {}) const;
    // The elements that pass the filter, in order.
    TypeListe Extract(const TypeMethodeFiltre<T>& AFiltre) const;
    friend TypeListe operator+(const TypeListe& A, const TypeListe& B)
    {
        TypeListe r = A;
        r.Append(B);
        return r;
    }

    // The type's comparer applied to two elements.
    static int32_t ComparerElements(const T& A, const T& B);
    // Replaces the element type's comparer, once; a second time raises ENotSupportedException.
    // A null comparer stands for the default order.
    static void ReassignComparator(std::shared_ptr<const IComparer<T>> AComp);

private:
    using TComparateur = TComparateurDeClasse<TypeListe, T>;
    template <typename F>
    static decltype(auto) AvecComparateur(F&& AFonction)
    {
        return TComparateur::Avec(std::forward<F>(AFonction));
    }

    bool Chevauche(std::span<const T> AElements) const;
    // Room for ANouveauCount elements in storage of our own.
    void MajTriApresEcriture(int32_t N);
};

// --- Implementation ------------------------------------------------------------------------

template <typename T>
int32_t TypeListe<T>::ComparerElements(const T& A, const T& B)
{
    return TComparateur::Comparer(A, B);
}

template <typename T>
void TypeListe<T>::ReassignComparator(std::shared_ptr<const IComparer<T>> AComp)
{
    TComparateur::Reassigner(std::move(AComp));
}

template <typename T>
bool TypeListe<T>::Chevauche(std::span<const T> AElements) const
{
    const auto debut = reinterpret_cast<uintptr_t>(FItems.data());
    const auto p = reinterpret_cast<uintptr_t>(AElements.data());
    return !AElements.empty() && debut && p >= debut && p < debut + sizeof(T) * size_t(FItems.Length());
}

template <typename T>
void TypeListe<T>::Clear()
{
    TStockage::ViderValeurs();
    FUnsorted = false;
}

template <typename T>
void TypeListe<T>::Assign(std::span<const T> AElements)
{
    if (Chevauche(AElements)) {
        const TArray<T> copie(AElements);
        Assign(copie.Vue());
        return;
    }
    Clear();
    Append(AElements);
}

template <typename T>
void TypeListe<T>::Assign(const TArray<T>& AElements)
{
    FItems = AElements.Copy();
    FCount = FItems.Length();
    FUnsorted = FCount > 0;
}

template <typename T>
void TypeListe<T>::MajTriApresEcriture(int32_t N)
{
    if (FUnsorted) return;
    const T& x = FItems[N];
    AvecComparateur([&](const auto& cmp) {
        if ((N > 0 && cmp(x, FItems[N - 1]) < 0) || (N + 1 < FCount && cmp(x, FItems[N + 1]) > 0)) FUnsorted = true;
    });
}

template <typename T>
void TypeListe<T>::SetValue(int32_t N, T X)
{
    N = Position(N);
    RendreUnique();
    FItems[N] = std::move(X);
    MajTriApresEcriture(N);
}

template <typename T>
TArray<T> TypeListe<T>::ItemsByRef()
{
    if (FItems.Length() != FCount) FItems.SetLength(FCount);
    return FItems;
}

template <typename T>
void TypeListe<T>::Append(T X)
{
    if (FItems.Length() == FCount) FItems.SetLength(Conteneurs::CapaciteCroissance(FCount));
    else RendreUnique();
    FItems[FCount] = std::move(X);
    ++FCount;
    if (FCount >= 2 && !FUnsorted && ComparerElements(FItems[FCount - 1], FItems[FCount - 2]) < 0) FUnsorted = true;
}

template <typename T>
void TypeListe<T>::Append(std::span<const T> AListe)
{
    if (AListe.empty()) return;
    if (Chevauche(AListe)) {
        const TArray<T> copie(AListe);
        Append(copie.Vue());
        return;
    }
    const int64_t total = int64_t(FCount) + int64_t(AListe.size());
    if (total > INT32_MAX) Conteneurs::LeverMemoireInsuffisante();
    Reserver(int32_t(total));
    AvecComparateur([&](const auto& cmp) {
        for (const T& x : AListe) {
            FItems[FCount] = x;
            ++FCount;
            if (FCount >= 2 && !FUnsorted && cmp(FItems[FCount - 1], FItems[FCount - 2]) < 0) FUnsorted = true;
        }
    });
}

template <typename T>
void TypeListe<T>::Append(const TypeListe& AListe)
{
    // Our own reference to the other list's storage: our writes copy first, so appending a list
    // to itself reads the elements as they were.
    const TArray<T> source = AListe.FItems;
    Append(source.Vue(AListe.FCount));
}

template <typename T>
void TypeListe<T>::Insert(int32_t APos, T X)
{
    APos = Conteneurs::PositionReelle(APos, FCount);
    if (APos < 0 || APos > FCount) Conteneurs::LeverErreurEtendue();
    if (FItems.Length() == FCount) FItems.SetLength(Conteneurs::CapaciteCroissance(FCount));
    else RendreUnique();
    for (int32_t i = FCount; i > APos; --i) FItems[i] = std::move(FItems[i - 1]);
    FItems[APos] = std::move(X);
    ++FCount;
    MajTriApresEcriture(APos);
}

template <typename T>
void TypeListe<T>::Insert(int32_t APos, std::span<const T> AListe)
{
    APos = Conteneurs::PositionReelle(APos, FCount);
    if (APos < 0 || APos > FCount) Conteneurs::LeverErreurEtendue();
    if (AListe.empty()) return;
    if (Chevauche(AListe)) {
        const TArray<T> copie(AListe);
        Insert(APos, copie.Vue());
        return;
    }
    const int32_t n = int32_t(AListe.size());
    Reserver(FCount + n);
    for (int32_t i = FCount - 1; i >= APos; --i) FItems[i + n] = std::move(FItems[i]);
    for (int32_t i = 0; i < n; ++i) FItems[APos + i] = AListe[size_t(i)];
    FCount += n;
    if (!FUnsorted) {
        for (int32_t i = APos; i < APos + n && !FUnsorted; ++i) MajTriApresEcriture(i);
    }
}

template <typename T>
void TypeListe<T>::Insert(int32_t APos, const TypeListe& AListe)
{
    const TArray<T> source = AListe.FItems;
    Insert(APos, source.Vue(AListe.FCount));
}

template <typename T>
void TypeListe<T>::MovePos(int32_t APos1, int32_t APos2)
{
    if (APos1 == APos2) return;
    APos1 = Position(APos1);
    APos2 = Position(APos2);
    RendreUnique();
    T sauve = std::move(FItems[APos1]);
    if (APos1 < APos2)
        for (int32_t i = APos1; i < APos2; ++i) FItems[i] = std::move(FItems[i + 1]);
    else
        for (int32_t i = APos1; i > APos2; --i) FItems[i] = std::move(FItems[i - 1]);
    FItems[APos2] = std::move(sauve);
    FUnsorted = true;
}

template <typename T>
T TypeListe<T>::Delete(int32_t APos)
{
    return TStockage::RetirerA(APos);
}

template <typename T>
void TypeListe<T>::Delete(int32_t ADebut, int32_t AApresFin)
{
    ADebut = Conteneurs::PositionReelle(ADebut, FCount);
    AApresFin = Conteneurs::PositionReelle(AApresFin, FCount);
    if (ADebut < 0 || AApresFin > FCount || ADebut > AApresFin) Conteneurs::LeverErreurEtendue();
    const int32_t n = AApresFin - ADebut;
    if (n == 0) return;
    RendreUnique();
    for (int32_t i = AApresFin; i < FCount; ++i) FItems[i - n] = std::move(FItems[i]);
    for (int32_t i = FCount - n; i < FCount; ++i) Vider(FItems[i]);
    FCount -= n;
}

template <typename T>
void TypeListe<T>::DeleteIndex(std::span<const int32_t> APositions)
{
    std::vector<bool> supprime(size_t(FCount), false);
    for (int32_t p : APositions) supprime[size_t(Position(p))] = true;
    RendreUnique();
    int32_t k = 0;
    for (int32_t i = 0; i < FCount; ++i)
        if (!supprime[size_t(i)]) {
            if (k != i) FItems[k] = std::move(FItems[i]);
            ++k;
        }
    for (int32_t i = k; i < FCount; ++i) Vider(FItems[i]);
    FCount = k;
}

template <typename T>
void TypeListe<T>::ApplyIndex(std::span<const int32_t> APositions)
{
    TArray<T> nouveau(int32_t(APositions.size()));
    for (size_t i = 0; i < APositions.size(); ++i) nouveau[int32_t(i)] = FItems[Position(APositions[i])];
    TypeListe r;
    r.Assign(nouveau.Vue());   // FUnsorted exact
    *this = std::move(r);
}

template <typename T>
void TypeListe<T>::SetCount(int32_t ACount)
{
    if (ACount < 0) Conteneurs::LeverArgumentNonValide();
    if (ACount < FCount) {
        Delete(ACount, FCount);
        return;
    }
    if (ACount == FCount) return;
    Reserver(ACount);
    for (int32_t i = FCount; i < ACount; ++i) Vider(FItems[i]);
    const int32_t ancien = FCount;
    FCount = ACount;
    if (ancien > 0) MajTriApresEcriture(ancien);   // the new elements are equal to one another
}

template <typename T>
int32_t TypeListe<T>::RemoveOnce(const T& X, bool AFromEnd)
{
    const int32_t i = AFromEnd ? LastIndexOf(X) : IndexOf(X);
    if (i >= 0) Delete(i);
    return i;
}

template <typename T>
int32_t TypeListe<T>::RemoveAll(const T& X)
{
    TypeListe nouvelle;
    int32_t saute = 0;
    AvecComparateur([&](const auto& cmp) {
        for (int32_t i = 0; i < FCount; ++i) {
            if (cmp(FItems[i], X) == 0) ++saute;
            else nouvelle.Append(FItems[i]);
        }
    });
    *this = std::move(nouvelle);
    return saute;
}

template <typename T>
void TypeListe<T>::RemoveEvery(std::span<const T> AListe, bool AFromEnd)
{
    if (Chevauche(AListe)) {
        const TArray<T> copie(AListe);
        RemoveEvery(copie.Vue(), AFromEnd);
        return;
    }
    for (const T& y : AListe) RemoveOnce(y, AFromEnd);
}

template <typename T>
int32_t TypeListe<T>::IndexOf(const T& X) const
{
    return AvecComparateur([&](const auto& cmp) -> int32_t {
        const T* a = FItems.data();
        if (FUnsorted || FCount < 8) {
            for (int32_t i = 0; i < FCount; ++i)
                if (cmp(a[i], X) == 0) return i;
            return ~FCount;
        }
        const int32_t i = Conteneurs::ChercherPremier(a, FCount, X, cmp);
        return i >= 0 ? i : ~FCount;
    });
}

template <typename T>
int32_t TypeListe<T>::LastIndexOf(const T& X) const
{
    return AvecComparateur([&](const auto& cmp) -> int32_t {
        for (int32_t i = FCount - 1; i >= 0; --i)
            if (cmp(FItems[i], X) == 0) return i;
        return ~FCount;
    });
}

template <typename T>
int32_t TypeListe<T>::FindInsertionPoint(const T& X) const
{
    return AvecComparateur([&](const auto& cmp) -> int32_t {
        int32_t L = 0, H = FCount;
        while (L < H) {
            const int32_t M = L + (H - L) / 2;
            if (cmp(FItems[M], X) <= 0) L = M + 1;
            else H = M;
        }
        return L;
    });
}

template <typename T>
bool TypeListe<T>::IsEqual(std::span<const T> AListe) const
{
    if (AListe.size() != size_t(FCount)) return false;
    return AvecComparateur([&](const auto& cmp) {
        for (int32_t i = 0; i < FCount; ++i)
            if (cmp(FItems[i], AListe[size_t(i)]) != 0) return false;
        return true;
    });
}

template <typename T>
void TypeListe<T>::SortInPlace(const TypeComparaison<T>& AComp)
{
    if (FCount <= 1 || (!FUnsorted && !AComp)) return;
    if (FItems.RefCount() > 1) FItems = FItems.Copy(0, FCount);
    if (AComp) {
        Conteneurs::TriRapide(FItems.data(), 0, FCount - 1, AComp);
        FUnsorted = true;
    } else {
        AvecComparateur([&](const auto& cmp) { Conteneurs::TriRapide(FItems.data(), 0, FCount - 1, cmp); });
        FUnsorted = false;
    }
}

template <typename T>
TypeListe<T> TypeListe<T>::GetSort(const TypeComparaison<T>& AComp) const
{
    TypeListe r = *this;
    r.SortInPlace(AComp);
    return r;
}

template <typename T>
TypeListe<T> TypeListe<T>::Extract(const TypeMethodeFiltre<T>& AFiltre) const
{
    TypeListe r;
    for (int32_t i = 0; i < FCount; ++i)
        if (AFiltre(FItems[i])) r.Append(FItems[i]);
    return r;
}
