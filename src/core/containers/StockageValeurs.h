#pragma once
// Storage shared by the list and set records: the first FCount slots of a copy-on-write array
// whose length is the capacity; slots past FCount hold the empty value.
#include "core/containers/Array.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/ListAlgorithms.h"
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

template <typename T>
class TStockageValeurs
{
public:
    // Walks the elements as they were when it was made: MoveNext does not advance, GetCurrent
    // returns the element and advances.
    class TIterateurFwd
    {
    public:
        explicit TIterateurFwd(const TStockageValeurs& AValeurs) : FItems(AValeurs.FItems), FLimIndex(AValeurs.FCount) {}
        bool MoveNext() const { return FIndexCourant != FLimIndex; }
        const T& GetCurrent() { return FItems[FIndexCourant++]; }

    private:
        TArray<T> FItems;
        int32_t   FLimIndex;
        int32_t   FIndexCourant = 0;
    };

    // Backward walk, from the last element.
    class TIterateurRev
    {
    public:
        explicit TIterateurRev(const TStockageValeurs& AValeurs) : FItems(AValeurs.FItems), FIndexCourant(AValeurs.FCount) {}
        bool MoveNext() const { return FIndexCourant > 0; }
        const T& GetCurrent() { return FItems[--FIndexCourant]; }

    private:
        TArray<T> FItems;
        int32_t   FIndexCourant;
    };

    // The range-for form of TIterateurFwd (same snapshot rule).
    class TCurseur
    {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        TCurseur() = default;
        TCurseur(TArray<T> AItems, int32_t ALim) : FItems(std::move(AItems)), FLim(ALim) {}
        const T& operator*() const { return FItems[FIndex]; }
        TCurseur& operator++() { ++FIndex; return *this; }
        void operator++(int) { ++FIndex; }
        bool operator==(std::default_sentinel_t) const { return FIndex == FLim; }

    private:
        TArray<T> FItems;
        int32_t   FIndex = 0;
        int32_t   FLim = 0;
    };

    TIterateurFwd GetEnumerator() const { return TIterateurFwd(*this); }
    TIterateurRev Rev() const { return TIterateurRev(*this); }
    TCurseur begin() const { return TCurseur(FItems, FCount); }
    std::default_sentinel_t end() const { return {}; }

    const T& GetValue(int32_t N) const { return FItems[Position(N)]; }
    const T& operator[](int32_t N) const { return GetValue(N); }
    // A copy of the elements, the capacity trimmed.
    TArray<T> Items() const { return FItems.Copy(0, FCount); }

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FItems.Length(); }
    bool IsEmpty() const { return FCount == 0; }
    // The elements in place (valid until the next write).
    std::span<const T> Vue() const { return FItems.Vue(FCount); }

    // Capacity at least ALength; a negative length raises EArgumentException.
    void Grow(int32_t ALength)
    {
        if (ALength < 0) Conteneurs::LeverArgumentNonValide();
        if (FItems.Length() < ALength) FItems.SetLength(ALength);
    }
    // Capacity trimmed to the count.
    void Shrink()
    {
        if (FItems.Length() != FCount) FItems.SetLength(FCount);
    }

protected:
    // A position counted from the end when negative, once; out of range raises ERangeError.
    int32_t Position(int32_t N) const
    {
        N = Conteneurs::PositionReelle(N, FCount);
        if (uint32_t(N) >= uint32_t(FCount)) Conteneurs::LeverErreurEtendue();
        return N;
    }
    void RendreUnique()
    {
        if (FItems.RefCount() > 1) FItems = FItems.Copy();
    }
    // Room for ANouveauCount elements, by the growth sequence, and storage of our own.
    void Reserver(int32_t ANouveauCount)
    {
        if (FItems.Length() < ANouveauCount) FItems.SetLength(Conteneurs::CapaciteCroissance(ANouveauCount));
        else RendreUnique();
    }
    static void Vider(T& AElement) { AElement = T(); }
    // Count 0; the capacity stays, shared storage is left to its other holders.
    void ViderValeurs()
    {
        if (FItems.RefCount() > 1) {
            FItems = TArray<T>(FItems.Length());
        } else if constexpr (!std::is_trivially_destructible_v<T>) {
            for (int32_t i = 0; i < FCount; ++i) Vider(FItems[i]);
        }
        FCount = 0;
    }
    // Takes the element at a position out, the following ones moving down.
    T RetirerA(int32_t APos)
    {
        APos = Position(APos);
        RendreUnique();
        T r = std::move(FItems[APos]);
        for (int32_t i = APos; i < FCount - 1; ++i) FItems[i] = std::move(FItems[i + 1]);
        --FCount;
        Vider(FItems[FCount]);
        return r;
    }

    int32_t   FCount = 0;
    TArray<T> FItems;
};
