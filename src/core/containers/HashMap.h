#pragma once
// THashMap<K,V> and THashSet<T>: hash tables with open addressing, probed by groups of 16 slots.
//
// Values: copies share the storage until one of them writes. The capacity is 0 or a power of
// two of at least 4; the table doubles when its count reaches three quarters of it. Beside the
// slots, one control byte per slot says whether the slot is empty, freed, or holds a key, and
// then keeps 7 bits of the key's hash. A search starts at the group that the low bits of the
// hash choose, compares the 16 control bytes of the group with the key's 7 bits at once, reads
// only the slots that match, and goes on to further groups (1, 2, 3... groups further, wrapping)
// until a group with an empty slot (absent). A removal frees its slot: the slot becomes empty
// again when its group still has an empty slot (no search ever went past that group), else it
// stays marked as freed so that searches go past it; freed slots are reused by additions and
// dropped when the table is rebuilt.
//
// The equality and hash of each key type are TEqualityComparer<K> (numbers by value, GUIDs by
// their 16 bytes, class and object references by address, strings by code units); they are
// fixed at compile time, so the original's "Initialisation manquante" of a table without its
// comparer cannot arise.
#include "core/Guid.h"
#include "core/Interface.h"
#include "core/containers/Array.h"
#include "core/containers/ContainerErrors.h"
#include "core/containers/Orderings.h"
#include <QHash>
#include <QString>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <initializer_list>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Conteneurs {
// One multiplication by an odd constant, the two halves of the product folded: every input bit
// reaches both the low bits (the group) and the high bits (the control byte).
constexpr uint32_t Melanger32(uint32_t h)
{
    const uint64_t p = uint64_t(h) * 0x9E3779B97F4A7C15ull;
    return uint32_t(p) ^ uint32_t(p >> 32);
}
constexpr uint32_t Melanger64(uint64_t k)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(k) * 0x9E3779B97F4A7C15ull;
    const uint64_t m = uint64_t(p) ^ uint64_t(p >> 64);
    return uint32_t(m) ^ uint32_t(m >> 32);
}
} // namespace Conteneurs

// Equality and hash of a key type.
template <typename K>
struct TEqualityComparer
{
    static bool Equals(const K& a, const K& b)
    {
        if constexpr (std::is_floating_point_v<K>) return DoublesIdentiques(DoubleVersBits(double(a)), DoubleVersBits(double(b)));
        else return a == b;
    }
    static int32_t GetHashCode(const K& k)
    {
        if constexpr (std::is_pointer_v<K>) {
            return int32_t(Conteneurs::Melanger64(reinterpret_cast<uintptr_t>(k)));
        } else if constexpr (std::is_floating_point_v<K>) {
            const double d = double(k);
            return int32_t(Conteneurs::Melanger64(d == 0 ? 0 : DoubleVersBits(d)));   // +0 and -0 are equal
        } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
            if constexpr (sizeof(K) <= 4) return int32_t(Conteneurs::Melanger32(uint32_t(k)));
            else return int32_t(Conteneurs::Melanger64(uint64_t(k)));
        } else if constexpr (requires { k.Get(); }) {   // counted references: by address
            return TEqualityComparer<decltype(k.Get())>::GetHashCode(k.Get());
        } else if constexpr (requires { qHash(k, size_t(0)); }) {
            return int32_t(Conteneurs::Melanger64(uint64_t(qHash(k, size_t(0)))));
        } else {
            return int32_t(Conteneurs::Melanger64(uint64_t(std::hash<K>()(k))));
        }
    }
};

namespace Conteneurs {

// Control bytes: 0..127 for a slot in use (7 bits of its hash), else one of these.
inline constexpr int8_t CtrlVide = int8_t(0x80);
inline constexpr int8_t CtrlLibere = int8_t(0xFE);   // freed in a group that was once full
inline constexpr int8_t CtrlHors = int8_t(0xFF);     // past the end of a table smaller than a group
inline constexpr int32_t TailleGroupe = 16;

// The control bytes of an empty table: searches end at once without a test for no storage.
alignas(16) inline constexpr int8_t GroupeVide[TailleGroupe] = {
    CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide,
    CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide, CtrlVide};

// 16 control bytes; each mask has bit i set for byte i.
struct TGroupe
{
#if defined(__SSE2__)
    explicit TGroupe(const int8_t* p) : FOctets(_mm_load_si128(reinterpret_cast<const __m128i*>(p))) {}
    // A byte of 0..127 spread by one multiplication: two instructions fewer than the byte shuffles.
    uint32_t Egaux(int8_t AOctet) const
    {
        const __m128i motif = _mm_set1_epi32(int32_t(uint32_t(uint8_t(AOctet)) * 0x01010101u));
        return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(FOctets, motif)));
    }
    // Slots in use: the bytes with the sign bit clear.
    uint32_t Utilises() const { return ~uint32_t(_mm_movemask_epi8(FOctets)) & 0xFFFFu; }
    // Empty or freed: the bytes below -1.
    uint32_t Libres() const { return uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(CtrlHors), FOctets))); }
    __m128i FOctets;
#else
    explicit TGroupe(const int8_t* p) { std::memcpy(FOctets, p, TailleGroupe); }
    uint32_t Egaux(int8_t AOctet) const
    {
        uint32_t m = 0;
        for (int32_t i = 0; i < TailleGroupe; ++i) m |= uint32_t(FOctets[i] == AOctet) << i;
        return m;
    }
    uint32_t Libres() const
    {
        uint32_t m = 0;
        for (int32_t i = 0; i < TailleGroupe; ++i) m |= uint32_t(FOctets[i] < CtrlHors) << i;
        return m;
    }
    uint32_t Utilises() const
    {
        uint32_t m = 0;
        for (int32_t i = 0; i < TailleGroupe; ++i) m |= uint32_t(FOctets[i] >= 0) << i;
        return m;
    }
    int8_t FOctets[TailleGroupe];
#endif
    uint32_t Vides() const { return Egaux(CtrlVide); }
};

// The storage and the probe rule shared by the map and the set. TItem has Key.
//
// One block holds a header (count of references, capacity), the control bytes (at least one
// group: a table of 4 or 8 slots marks the rest of its group CtrlHors) and the slots; a slot is
// constructed only while in use. Copies of the table share the block; every write first makes
// it unique (RendreUnique), so a walk over a copy sees the items as they were.
//
// Invariant: slots in use + freed slots < capacity, so every search meets an empty slot.
template <typename TItem, typename K, typename Egalite>
struct TTableHachage
{
    int8_t* FCtrl = const_cast<int8_t*>(GroupeVide);
    TItem* FSlots = nullptr;
    uint32_t FMasqueGroupes = 0;
    int32_t FCapacite = 0;
    int32_t FCount = 0;
    int32_t FGrowThreshold = 0;
    int32_t FLiberes = 0;   // slots marked CtrlLibere

    TTableHachage() noexcept = default;
    TTableHachage(const TTableHachage& o) noexcept { Partager(o); }
    TTableHachage(TTableHachage&& o) noexcept { Prendre(o); }
    TTableHachage& operator=(const TTableHachage& o) noexcept
    {
        if (this != &o) {
            TTableHachage copie(o);
            Relacher();
            Prendre(copie);
        }
        return *this;
    }
    TTableHachage& operator=(TTableHachage&& o) noexcept
    {
        if (this != &o) {
            Relacher();
            Prendre(o);
        }
        return *this;
    }
    ~TTableHachage() { Relacher(); }

    static uint32_t Hachage(const K& AKey) { return uint32_t(Egalite::GetHashCode(AKey)); }
    static int8_t Empreinte(uint32_t AHachage) { return int8_t(AHachage >> 25); }

    bool Utilise(int32_t i) const { return FCtrl[i] >= 0; }
    int32_t RefCount() const { return FCapacite == 0 ? 0 : Tete()->NbRefs.load(std::memory_order_acquire); }

    // Small keys go to the out-of-line part of a search by value: by reference, the caller would
    // have to store them for every search.
    using TCleParametre = std::conditional_t<std::is_trivially_copyable_v<K> && sizeof(K) <= 16, K, const K&>;

    // Asking for the first line of the slots of the first group (a line begins there, see
    // Allouer) while its control bytes load makes the two reads of a search overlap in a table
    // larger than the caches. Always asked: a test of the size would cost small tables more.
    void Precharger(uint32_t AGroupe) const { __builtin_prefetch(FSlots + AGroupe * TailleGroupe); }

    // The item of the key, or nil. The first group is looked at here and the rest of the probe
    // sequence out of line, so that the usual search keeps its few registers.
    TItem* ChercherItem(const K& AKey, uint32_t AHachage) const
    {
        const int8_t empreinte = Empreinte(AHachage);
        const uint32_t g = AHachage & FMasqueGroupes;
        Precharger(g);
        const TGroupe groupe(FCtrl + g * TailleGroupe);
        for (uint32_t m = groupe.Egaux(empreinte); m != 0; m &= m - 1) {
            TItem* it = FSlots + (g * TailleGroupe + uint32_t(std::countr_zero(m)));
            if (Egalite::Equals(it->Key, AKey)) [[likely]] return it;
        }
        if (groupe.Vides() != 0) [[likely]] return nullptr;
        return ChercherSuite(AKey, empreinte, g);
    }
    [[gnu::noinline]] TItem* ChercherSuite(TCleParametre AKey, int8_t AEmpreinte, uint32_t AGroupe) const
    {
        uint32_t g = AGroupe;
        for (uint32_t pas = 1;; ++pas) {
            g = (g + pas) & FMasqueGroupes;
            const TGroupe groupe(FCtrl + g * TailleGroupe);
            for (uint32_t m = groupe.Egaux(AEmpreinte); m != 0; m &= m - 1) {
                TItem* it = FSlots + (g * TailleGroupe + uint32_t(std::countr_zero(m)));
                if (Egalite::Equals(it->Key, AKey)) return it;
            }
            if (groupe.Vides() != 0) return nullptr;
        }
    }
    // The slot of the key, or -1.
    int32_t Chercher(const K& AKey, uint32_t AHachage) const
    {
        const TItem* it = ChercherItem(AKey, AHachage);
        return it ? int32_t(it - FSlots) : -1;
    }

    // The slot of the key (>= 0), or the complement of the first empty or freed slot of its
    // probe sequence, where it would go (the table has storage). First group here, as above.
    int32_t ChercherPlace(const K& AKey, uint32_t AHachage) const
    {
        const int8_t empreinte = Empreinte(AHachage);
        const uint32_t g = AHachage & FMasqueGroupes;
        Precharger(g);
        const TGroupe groupe(FCtrl + g * TailleGroupe);
        for (uint32_t m = groupe.Egaux(empreinte); m != 0; m &= m - 1) {
            const int32_t i = int32_t(g * TailleGroupe + uint32_t(std::countr_zero(m)));
            if (Egalite::Equals(FSlots[i].Key, AKey)) return i;
        }
        if (groupe.Vides() != 0) [[likely]]   // the first empty or freed slot of the group
            return ~int32_t(g * TailleGroupe + uint32_t(std::countr_zero(groupe.Libres())));
        return ChercherPlaceSuite(AKey, empreinte, g, groupe.Libres());
    }
    [[gnu::noinline]] int32_t ChercherPlaceSuite(TCleParametre AKey, int8_t AEmpreinte, uint32_t AGroupe, uint32_t ALibres) const
    {
        uint32_t g = AGroupe;
        int32_t place = ALibres != 0 ? int32_t(g * TailleGroupe + uint32_t(std::countr_zero(ALibres))) : -1;
        for (uint32_t pas = 1;; ++pas) {
            g = (g + pas) & FMasqueGroupes;
            const TGroupe groupe(FCtrl + g * TailleGroupe);
            for (uint32_t m = groupe.Egaux(AEmpreinte); m != 0; m &= m - 1) {
                const int32_t i = int32_t(g * TailleGroupe + uint32_t(std::countr_zero(m)));
                if (Egalite::Equals(FSlots[i].Key, AKey)) return i;
            }
            if (place < 0) {
                if (const uint32_t m = groupe.Libres()) place = int32_t(g * TailleGroupe + uint32_t(std::countr_zero(m)));
            }
            if (groupe.Vides() != 0) return ~place;
        }
    }

    // The first empty or freed slot of the probe sequence (the table has storage).
    int32_t PlaceLibre(uint32_t AHachage) const
    {
        uint32_t g = AHachage & FMasqueGroupes;
        for (uint32_t pas = 1;; ++pas) {
            if (const uint32_t m = TGroupe(FCtrl + g * TailleGroupe).Libres()) return int32_t(g * TailleGroupe + uint32_t(std::countr_zero(m)));
            g = (g + pas) & FMasqueGroupes;
        }
    }

    // Adds a key known to be absent at slot APlace (from ChercherPlace or PlaceLibre), the item
    // built from AArgs; the caller has grown the table when the count reached the threshold and
    // made the storage unique.
    template <typename... A>
    TItem& Inserer(int32_t APlace, uint32_t AHachage, A&&... AArgs)
    {
        int32_t i = APlace;
        if (FCtrl[i] == CtrlVide && FCount + FLiberes >= FGrowThreshold) {
            // too many freed slots: rebuild at the same size to drop them
            Reconstruire(FCapacite, true);
            i = PlaceLibre(AHachage);
        }
        TItem* it = ::new (static_cast<void*>(FSlots + i)) TItem{std::forward<A>(AArgs)...};
        if (FCtrl[i] == CtrlLibere) --FLiberes;
        FCtrl[i] = Empreinte(AHachage);
        ++FCount;
        return *it;
    }

    void RendreUnique()
    {
        if (FCapacite != 0 && Tete()->NbRefs.load(std::memory_order_acquire) > 1) {
            TTableHachage copie = Dupliquer();
            *this = std::move(copie);
        }
    }

    // A new table of ACapacite slots; the items in use are placed again in old slot order.
    // Rebuilding to the current capacity does nothing unless forced (to drop freed slots).
    void Reconstruire(int32_t ACapacite, bool AForcer = false)
    {
        if (ACapacite < 0) LeverMemoireInsuffisante();
        if (ACapacite == FCapacite && !AForcer) return;
        TTableHachage nouveau;
        nouveau.Allouer(ACapacite);
        if (FCount != 0) {
            // A new table fills each group from its first slot on, so the first free slot of a
            // group is its count of slots taken: counting them spares reading back the control
            // bytes just written.
            const uint32_t nbGroupes = nouveau.FMasqueGroupes + 1;
            const uint8_t parGroupe = uint8_t(std::min(ACapacite, TailleGroupe));
            const std::unique_ptr<uint8_t[]> pris(new uint8_t[nbGroupes]());
            const bool deplacer = RefCount() == 1;
            for (int32_t debut = 0; debut < FCapacite; debut += TailleGroupe) {
                for (uint32_t m = TGroupe(FCtrl + debut).Utilises(); m != 0; m &= m - 1) {
                    TItem& it = FSlots[debut + std::countr_zero(m)];
                    const uint32_t h = Hachage(it.Key);
                    uint32_t g = h & nouveau.FMasqueGroupes;
                    for (uint32_t pas = 1; pris[g] == parGroupe; ++pas) g = (g + pas) & nouveau.FMasqueGroupes;
                    const int32_t j = int32_t(g * TailleGroupe + pris[g]++);
                    if (deplacer) ::new (static_cast<void*>(nouveau.FSlots + j)) TItem(std::move(it));
                    else ::new (static_cast<void*>(nouveau.FSlots + j)) TItem(it);
                    nouveau.FCtrl[j] = Empreinte(h);
                }
            }
            nouveau.FCount = FCount;
        }
        *this = std::move(nouveau);
    }
    void Croitre()
    {
        if (FCapacite > INT32_MAX / 2) LeverMemoireInsuffisante();
        Reconstruire(FCapacite == 0 ? 4 : FCapacite * 2);
    }

    void SetCapacity(int32_t ACapacite)
    {
        if (ACapacite < FCount) LeverArgumentHorsLimites();
        if (ACapacite == 0) {
            Reconstruire(0);
            return;
        }
        int64_t cap = 4;
        while (cap < ACapacite) cap <<= 1;
        // A table must keep one empty slot, or a search for an absent key would never end.
        if (cap == FCount) cap <<= 1;
        if (cap > INT32_MAX / 2 + 1) LeverMemoireInsuffisante();
        Reconstruire(int32_t(cap));
    }

    // The smallest capacity that holds the items below the threshold.
    void TrimExcess()
    {
        int64_t cap = 4;
        while (cap / 2 + cap / 4 <= FCount) cap <<= 1;
        Reconstruire(FCount == 0 ? 0 : int32_t(cap));
    }

    void Clear() { *this = TTableHachage(); }

    // Frees slot i (found by Chercher, which a copy of the storage keeps).
    void Retirer(int32_t i)
    {
        RendreUnique();
        std::destroy_at(FSlots + i);
        const int32_t debutGroupe = i & ~(TailleGroupe - 1);
        if (TGroupe(FCtrl + debutGroupe).Vides() != 0) {
            FCtrl[i] = CtrlVide;
        } else {
            FCtrl[i] = CtrlLibere;
            ++FLiberes;
        }
        --FCount;
    }

    // Iteration over the slots in use of a snapshot of the storage.
    class TCurseur
    {
    public:
        using value_type = TItem;
        using difference_type = std::ptrdiff_t;
        TCurseur() = default;
        explicit TCurseur(const TTableHachage& ATable) : FTable(ATable) { Sauter(); }
        const TItem& operator*() const { return FTable.FSlots[FIndex]; }
        const TItem* operator->() const { return FTable.FSlots + FIndex; }
        TCurseur& operator++()
        {
            ++FIndex;
            Sauter();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return FIndex >= FTable.FCapacite; }

    private:
        void Sauter()
        {
            while (FIndex < FTable.FCapacite && !FTable.Utilise(FIndex)) ++FIndex;
        }
        TTableHachage FTable;
        int32_t FIndex = 0;
    };

private:
    struct Entete
    {
        std::atomic<int32_t> NbRefs;
        int32_t Capacite;
    };
    static constexpr size_t Alignement = std::max<size_t>({16, alignof(TItem), alignof(Entete)});
    static constexpr size_t DecalageCtrl = (sizeof(Entete) + Alignement - 1) / Alignement * Alignement;

    static size_t NbCtrl(int32_t ACapacite) { return size_t(std::max(ACapacite, TailleGroupe)); }
    // Tables of 64 slots and more begin their slots on a cache line, so that the slots of a group
    // span the fewest lines (one line read per search for small items).
    static size_t AlignementBloc(int32_t ACapacite) { return ACapacite >= 64 ? std::max<size_t>(Alignement, 64) : Alignement; }
    static size_t DecalageSlots(int32_t ACapacite)
    {
        const size_t a = AlignementBloc(ACapacite);
        return (DecalageCtrl + NbCtrl(ACapacite) + a - 1) / a * a;
    }
    static size_t TailleBloc(int32_t ACapacite) { return DecalageSlots(ACapacite) + sizeof(TItem) * size_t(ACapacite); }

    Entete* Tete() const { return reinterpret_cast<Entete*>(FCtrl - DecalageCtrl); }

    // Empty storage of ACapacite slots (0: none).
    void Allouer(int32_t ACapacite)
    {
        Relacher();
        if (ACapacite == 0) return;
        void* p;
        if (AlignementBloc(ACapacite) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) p = ::operator new(TailleBloc(ACapacite));
        else p = ::operator new(TailleBloc(ACapacite), std::align_val_t(AlignementBloc(ACapacite)));
        char* bloc = static_cast<char*>(p);
        Entete* e = ::new (bloc) Entete;
        e->NbRefs.store(1, std::memory_order_relaxed);
        e->Capacite = ACapacite;
        FCtrl = reinterpret_cast<int8_t*>(bloc + DecalageCtrl);
        std::memset(FCtrl, uint8_t(CtrlVide), size_t(ACapacite));
        if (ACapacite < TailleGroupe) std::memset(FCtrl + ACapacite, uint8_t(CtrlHors), size_t(TailleGroupe - ACapacite));
        FSlots = reinterpret_cast<TItem*>(bloc + DecalageSlots(ACapacite));
        FCapacite = ACapacite;
        FMasqueGroupes = uint32_t(NbCtrl(ACapacite) / TailleGroupe - 1);
        FGrowThreshold = ACapacite / 2 + ACapacite / 4;
    }

    // A private copy of the storage, every item at the same slot.
    TTableHachage Dupliquer() const
    {
        TTableHachage copie;
        copie.Allouer(FCapacite);
        // Until every item is copied, the copy must not destroy slots it has not built.
        for (int32_t i = 0; i < FCapacite; ++i) {
            if (!Utilise(i)) continue;
            ::new (static_cast<void*>(copie.FSlots + i)) TItem(FSlots[i]);
            copie.FCtrl[i] = FCtrl[i];
        }
        std::memcpy(copie.FCtrl, FCtrl, NbCtrl(FCapacite));
        copie.FCount = FCount;
        copie.FLiberes = FLiberes;
        return copie;
    }

    void Partager(const TTableHachage& o) noexcept
    {
        FCtrl = o.FCtrl;
        FSlots = o.FSlots;
        FMasqueGroupes = o.FMasqueGroupes;
        FCapacite = o.FCapacite;
        FCount = o.FCount;
        FGrowThreshold = o.FGrowThreshold;
        FLiberes = o.FLiberes;
        if (FCapacite != 0) Tete()->NbRefs.fetch_add(1, std::memory_order_relaxed);
    }
    void Prendre(TTableHachage& o) noexcept
    {
        FCtrl = std::exchange(o.FCtrl, const_cast<int8_t*>(GroupeVide));
        FSlots = std::exchange(o.FSlots, nullptr);
        FMasqueGroupes = std::exchange(o.FMasqueGroupes, 0);
        FCapacite = std::exchange(o.FCapacite, 0);
        FCount = std::exchange(o.FCount, 0);
        FGrowThreshold = std::exchange(o.FGrowThreshold, 0);
        FLiberes = std::exchange(o.FLiberes, 0);
    }
    void Relacher() noexcept
    {
        if (FCapacite != 0) {
            Entete* e = Tete();
            if (e->NbRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                if constexpr (!std::is_trivially_destructible_v<TItem>)
                    for (int32_t i = 0; i < FCapacite; ++i)
                        if (Utilise(i)) std::destroy_at(FSlots + i);
                const size_t alignement = AlignementBloc(e->Capacite);
                e->~Entete();
                if (alignement <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(static_cast<void*>(e));
                else ::operator delete(static_cast<void*>(e), std::align_val_t(alignement));
            }
        }
        FCtrl = const_cast<int8_t*>(GroupeVide);
        FSlots = nullptr;
        FMasqueGroupes = 0;
        FCapacite = 0;
        FCount = 0;
        FGrowThreshold = 0;
        FLiberes = 0;
    }
};
template <typename K, typename V>
struct TItemMap
{
    K Key{};
    V Value{};
};

template <typename K>
struct TItemSet
{
    K Key{};
};

} // namespace Conteneurs

template <typename K, typename V, typename Egalite = TEqualityComparer<K>>
class THashMap
{
public:
    using TItem = Conteneurs::TItemMap<K, V>;

private:
    using TTable = Conteneurs::TTableHachage<TItem, K, Egalite>;
    TTable FTable;   // storage, FCount, FGrowThreshold

public:
    using TCurseur = typename TTable::TCurseur;

    // The keys of a map as they were when asked for.
    class TKeyCollection
    {
    public:
        class TCurseurCle
        {
        public:
            using value_type = K;
            using difference_type = std::ptrdiff_t;
            TCurseurCle() = default;
            explicit TCurseurCle(TCurseur c) : FC(std::move(c)) {}
            const K& operator*() const { return (*FC).Key; }
            TCurseurCle& operator++() { ++FC; return *this; }
            void operator++(int) { ++FC; }
            bool operator==(std::default_sentinel_t s) const { return FC == s; }

        private:
            TCurseur FC;
        };
        explicit TKeyCollection(const TTable& ATable) : FTable(ATable) {}
        int32_t Count() const { return FTable.FCount; }
        TCurseurCle begin() const { return TCurseurCle(TCurseur(FTable)); }
        std::default_sentinel_t end() const { return {}; }
        TArray<K> ToArray() const;

    private:
        TTable FTable;   // a copy: shares the storage
    };

    THashMap() = default;
    explicit THashMap(int32_t ACapacity) { SetCapacity(ACapacity); }

    int32_t Count() const { return FTable.FCount; }
    int32_t Capacity() const { return FTable.FCapacite; }
    int32_t GrowThreshold() const { return FTable.FGrowThreshold; }

    // Adds the pair unless the key is present; true when added.
    bool TryAdd(const K& Key, const V& Value);
    // TryAdd; a present key raises EListError "Doublons non autorisés".
    void Add(const K& Key, const V& Value)
    {
        if (!TryAdd(Key, Value)) Conteneurs::LeverDoublon();
    }
    // Adds the pair or replaces the value of a present key.
    void AddOrSetValue(const K& Key, const V& Value);
    // True and the value, or false and the empty value.
    bool TryGetValue(const K& Key, V& Value) const;
    // The value, or the empty value of V when absent (no error).
    V GetItem(const K& Key) const;
    // Pointer to the value in place, nil when absent (valid until the next write).
    const V* Trouver(const K& Key) const;
    bool ContainsKey(const K& Key) const { return FTable.ChercherItem(Key, TTable::Hachage(Key)) != nullptr; }
    bool ContainsValue(const V& Value) const;
    // Drops the storage: count, capacity and threshold 0.
    void Clear() { FTable.Clear(); }
    // Capacity 0 for 0, else the smallest power of two of at least 4 and ACapacity; below the
    // count raises EArgumentOutOfRangeException "Argument hors limites".
    void SetCapacity(int32_t ACapacity) { FTable.SetCapacity(ACapacity); }
    // The smallest capacity that holds the pairs below the threshold.
    void TrimExcess() { FTable.TrimExcess(); }
    // Removes the pair of Key; true when there was one. The keys after it stay reachable.
    bool Remove(const K& Key);
    // Removes the pair of Key and returns its value (the empty value when absent).
    V ExtractValue(const K& Key);
    // Sets the value of a present key to AFonction(old value); false when absent.
    template <typename F>
    bool Update(const K& Key, F&& AFonction);

    TKeyCollection Keys() const { return TKeyCollection(FTable); }
    TArray<TItem> ToArray() const;
    // The pairs in slot order, as they were when the walk began.
    TCurseur begin() const { return TCurseur(FTable); }
    std::default_sentinel_t end() const { return {}; }
};

template <typename T, typename Egalite = TEqualityComparer<T>>
class THashSet
{
public:
    using TItem = Conteneurs::TItemSet<T>;

private:
    using TTable = Conteneurs::TTableHachage<TItem, T, Egalite>;
    TTable FTable;

public:
    class TCurseurCle
    {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        TCurseurCle() = default;
        explicit TCurseurCle(typename TTable::TCurseur c) : FC(std::move(c)) {}
        const T& operator*() const { return (*FC).Key; }
        TCurseurCle& operator++() { ++FC; return *this; }
        void operator++(int) { ++FC; }
        bool operator==(std::default_sentinel_t s) const { return FC == s; }

    private:
        typename TTable::TCurseur FC;
    };

    THashSet() = default;
    // Empties the set, sets the capacity for count + count div 2 elements, then adds each
    // element (duplicates are ignored).
    explicit THashSet(std::span<const T> AElements) { Create(AElements); }
    THashSet(std::initializer_list<T> AElements) { Create(std::span<const T>(AElements.begin(), AElements.size())); }
    static THashSet CreateWithCapacity(int32_t ACapacity)
    {
        THashSet s;
        s.FTable.SetCapacity(ACapacity);
        return s;
    }
    void Create(std::span<const T> AElements);

    int32_t Count() const { return FTable.FCount; }
    int32_t Capacity() const { return FTable.FCapacite; }
    // True when added, false when present.
    bool Add(const T& Key);
    bool Contains(const T& Key) const { return FTable.ChercherItem(Key, TTable::Hachage(Key)) != nullptr; }
    bool Remove(const T& Key);
    void Clear() { FTable.Clear(); }
    void SetCapacity(int32_t ACapacity) { FTable.SetCapacity(ACapacity); }
    void TrimExcess() { FTable.TrimExcess(); }
    TArray<T> ToArray() const;
    TCurseurCle begin() const { return TCurseurCle(typename TTable::TCurseur(FTable)); }
    std::default_sentinel_t end() const { return {}; }
};

// --- Implementation ------------------------------------------------------------------------

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::TryAdd(const K& Key, const V& Value)
{
    if (FTable.FCount >= FTable.FGrowThreshold) FTable.Croitre();
    const uint32_t h = TTable::Hachage(Key);
    const int32_t i = FTable.ChercherPlace(Key, h);
    if (i >= 0) return false;
    FTable.RendreUnique();   // a private copy keeps every slot where it was
    FTable.Inserer(~i, h, Key, Value);
    return true;
}

template <typename K, typename V, typename E>
void THashMap<K, V, E>::AddOrSetValue(const K& Key, const V& Value)
{
    const uint32_t h = TTable::Hachage(Key);
    const int32_t i = FTable.Chercher(Key, h);
    if (i >= 0) {
        FTable.RendreUnique();
        FTable.FSlots[i].Value = Value;
        return;
    }
    if (FTable.FCount >= FTable.FGrowThreshold) FTable.Croitre();
    FTable.RendreUnique();
    FTable.Inserer(FTable.PlaceLibre(h), h, Key, Value);
}

template <typename K, typename V, typename E>
const V* THashMap<K, V, E>::Trouver(const K& Key) const
{
    const TItem* it = FTable.ChercherItem(Key, TTable::Hachage(Key));
    return it ? &it->Value : nullptr;
}

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::TryGetValue(const K& Key, V& Value) const
{
    if (const V* v = Trouver(Key)) {
        Value = *v;
        return true;
    }
    Value = V();
    return false;
}

template <typename K, typename V, typename E>
V THashMap<K, V, E>::GetItem(const K& Key) const
{
    const V* v = Trouver(Key);
    return v ? *v : V();
}

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::ContainsValue(const V& Value) const
{
    for (const TItem& it : *this)
        if (it.Value == Value) return true;
    return false;
}

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::Remove(const K& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::Hachage(Key));
    if (i < 0) return false;
    FTable.Retirer(i);
    return true;
}

template <typename K, typename V, typename E>
V THashMap<K, V, E>::ExtractValue(const K& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::Hachage(Key));
    if (i < 0) return V();
    FTable.RendreUnique();
    V v = std::move(FTable.FSlots[i].Value);
    FTable.Retirer(i);
    return v;
}

template <typename K, typename V, typename E>
template <typename F>
bool THashMap<K, V, E>::Update(const K& Key, F&& AFonction)
{
    const int32_t i = FTable.Chercher(Key, TTable::Hachage(Key));
    if (i < 0) return false;
    FTable.RendreUnique();
    FTable.FSlots[i].Value = AFonction(FTable.FSlots[i].Value);
    return true;
}

template <typename K, typename V, typename E>
TArray<typename THashMap<K, V, E>::TItem> THashMap<K, V, E>::ToArray() const
{
    TArray<TItem> r(FTable.FCount);
    int32_t n = 0;
    for (const TItem& it : *this) r[n++] = it;
    return r;
}

template <typename K, typename V, typename E>
TArray<K> THashMap<K, V, E>::TKeyCollection::ToArray() const
{
    TArray<K> r(FTable.FCount);
    int32_t n = 0;
    for (const K& k : *this) r[n++] = k;
    return r;
}

template <typename T, typename E>
void THashSet<T, E>::Create(std::span<const T> AElements)
{
    FTable.Clear();
    const int64_t n = int64_t(AElements.size());
    FTable.SetCapacity(int32_t(std::min<int64_t>(n + n / 2, INT32_MAX / 2)));
    for (const T& x : AElements) Add(x);
}

template <typename T, typename E>
bool THashSet<T, E>::Add(const T& Key)
{
    if (FTable.FCount >= FTable.FGrowThreshold) FTable.Croitre();
    const uint32_t h = TTable::Hachage(Key);
    const int32_t i = FTable.ChercherPlace(Key, h);
    if (i >= 0) return false;
    FTable.RendreUnique();
    FTable.Inserer(~i, h, Key);
    return true;
}

template <typename T, typename E>
bool THashSet<T, E>::Remove(const T& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::Hachage(Key));
    if (i < 0) return false;
    FTable.Retirer(i);
    return true;
}

template <typename T, typename E>
TArray<T> THashSet<T, E>::ToArray() const
{
    TArray<T> r(FTable.FCount);
    int32_t n = 0;
    for (const T& k : *this) r[n++] = k;
    return r;
}
