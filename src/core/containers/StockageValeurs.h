#pragma once
// Storage shared by the list and set records: the first FCount slots of a copy-on-write array
// whose length is the capacity; slots past FCount hold the empty value.
#include "core/containers/Array.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/ListAlgorithms.h"
#include <cstdint>
#include <span>
#include <type_traits>

template <typename T>
class TStockageValeurs
{
public:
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
