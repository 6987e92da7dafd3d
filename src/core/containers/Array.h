#pragma once
// TArray<T>: the original's dynamic array. A reference to a counted block of elements:
// assignment shares the block, writing an element through any reference is seen by every
// reference to the same block (no copy on write here: the containers built on it copy first),
// and SetLength always leaves the reference with a block of its own.
//
// The block is one allocation: a header {count of references, length} followed by the
// elements, all constructed (new elements are value-initialised: 0, empty string, no reference).
#include "core/containers/ContainerErrors.h"
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

template <typename T>
class TArray
{
public:
    using value_type = T;

    TArray() noexcept = default;
    // A new block of ALongueur value-initialised elements (none for 0).
    explicit TArray(int32_t ALongueur) { if (ALongueur > 0) FData = Allouer(ALongueur); }
    TArray(std::initializer_list<T> AElements) : TArray(std::span<const T>(AElements.begin(), AElements.size())) {}
    explicit TArray(std::span<const T> AElements)
    {
        if (AElements.empty()) return;
        T* d = AllouerBrut(Taille(AElements.size()));
        try {
            std::uninitialized_copy(AElements.begin(), AElements.end(), d);
        } catch (...) {
            LibererBrut(d);
            throw;
        }
        FData = d;
    }
    TArray(const TArray& o) noexcept : FData(o.FData) { if (FData) Tete()->NbRefs.fetch_add(1, std::memory_order_relaxed); }
    TArray(TArray&& o) noexcept : FData(std::exchange(o.FData, nullptr)) {}
    ~TArray() { Relacher(FData); }

    TArray& operator=(const TArray& o) noexcept
    {
        TArray(o).Echanger(*this);
        return *this;
    }
    TArray& operator=(TArray&& o) noexcept
    {
        TArray(std::move(o)).Echanger(*this);
        return *this;
    }
    void Echanger(TArray& o) noexcept { std::swap(FData, o.FData); }

    int32_t Length() const noexcept { return FData ? Tete()->Longueur : 0; }
    bool IsEmpty() const noexcept { return FData == nullptr; }
    // The count of references to the block, 0 for no block.
    int32_t RefCount() const noexcept { return FData ? Tete()->NbRefs.load(std::memory_order_acquire) : 0; }
    bool MemeBloc(const TArray& o) const noexcept { return FData == o.FData; }

    T* data() noexcept { return FData; }
    const T* data() const noexcept { return FData; }
    T& operator[](int32_t i) noexcept { return FData[i]; }
    const T& operator[](int32_t i) const noexcept { return FData[i]; }
    T* begin() noexcept { return FData; }
    T* end() noexcept { return FData + Length(); }
    const T* begin() const noexcept { return FData; }
    const T* end() const noexcept { return FData + Length(); }
    std::span<const T> Vue() const noexcept { return {FData, size_t(Length())}; }
    std::span<const T> Vue(int32_t ANb) const noexcept { return {FData, size_t(ANb)}; }

    // A new block holding copies of ANb elements from ADebut (clamped to the array).
    TArray Copy(int32_t ADebut, int32_t ANb) const
    {
        const int32_t l = Length();
        ADebut = std::clamp(ADebut, 0, l);
        ANb = std::clamp(ANb, 0, l - ADebut);
        return TArray(std::span<const T>(FData + ADebut, size_t(ANb)));
    }
    TArray Copy() const { return Copy(0, Length()); }

    // New length; the first min(old, new) elements are kept (moved when the block is ours,
    // copied when it is shared), the new ones are value-initialised. The reference always ends
    // with a block of its own (or none for 0).
    void SetLength(int32_t ALongueur)
    {
        if (ALongueur < 0) Conteneurs::LeverErreurEtendue();
        if (ALongueur == 0) {
            TArray().Echanger(*this);
            return;
        }
        if (FData && ALongueur == Length() && RefCount() == 1) return;
        T* d = AllouerBrut(ALongueur);
        const int32_t garde = std::min(ALongueur, Length());
        try {
            if (garde > 0) {
                if (RefCount() == 1) DeplacerVers(FData, d, garde);
                else std::uninitialized_copy(FData, FData + garde, d);
            }
            InitialiserValeurs(d + garde, ALongueur - garde);
        } catch (...) {
            std::destroy_n(d, size_t(garde));
            LibererBrut(d);
            throw;
        }
        TArray nouveau;
        nouveau.FData = d;
        Echanger(nouveau);
    }

private:
    struct Entete
    {
        std::atomic<int32_t> NbRefs;
        int32_t Longueur;
    };
    static constexpr size_t Alignement = std::max(alignof(T), alignof(Entete));
    static constexpr size_t Decalage = (sizeof(Entete) + alignof(T) - 1) / alignof(T) * alignof(T);

    static int32_t Taille(size_t n)
    {
        if (n > size_t(INT32_MAX)) Conteneurs::LeverMemoireInsuffisante();
        return int32_t(n);
    }
    Entete* Tete() const noexcept { return reinterpret_cast<Entete*>(reinterpret_cast<char*>(FData) - Decalage); }

    static T* AllouerBrut(int32_t n)
    {
        if (size_t(n) > (SIZE_MAX - Decalage) / sizeof(T)) Conteneurs::LeverMemoireInsuffisante();
        void* p = ::operator new(Decalage + sizeof(T) * size_t(n), std::align_val_t(Alignement));
        Entete* e = new (p) Entete;
        e->NbRefs.store(1, std::memory_order_relaxed);
        e->Longueur = n;
        return reinterpret_cast<T*>(static_cast<char*>(p) + Decalage);
    }
    // Frees a block whose elements are already destroyed (or were never constructed).
    static void LibererBrut(T* d) noexcept
    {
        Entete* e = reinterpret_cast<Entete*>(reinterpret_cast<char*>(d) - Decalage);
        e->~Entete();
        ::operator delete(static_cast<void*>(e), std::align_val_t(Alignement));
    }
    static T* Allouer(int32_t n)
    {
        T* d = AllouerBrut(n);
        try {
            InitialiserValeurs(d, n);
        } catch (...) {
            LibererBrut(d);
            throw;
        }
        return d;
    }
    static void InitialiserValeurs(T* d, int32_t n)
    {
        if (n <= 0) return;
        if constexpr (std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>)
            std::memset(static_cast<void*>(d), 0, sizeof(T) * size_t(n));
        else
            std::uninitialized_value_construct_n(d, size_t(n));
    }
    static void DeplacerVers(T* ASrc, T* ADst, int32_t n)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memcpy(static_cast<void*>(ADst), static_cast<const void*>(ASrc), sizeof(T) * size_t(n));
        else
            std::uninitialized_move(ASrc, ASrc + n, ADst);
    }
    static void Relacher(T* d) noexcept
    {
        if (!d) return;
        Entete* e = reinterpret_cast<Entete*>(reinterpret_cast<char*>(d) - Decalage);
        if (e->NbRefs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        std::destroy_n(d, size_t(e->Longueur));
        LibererBrut(d);
    }

    T* FData = nullptr;
};
