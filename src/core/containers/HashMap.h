#pragma once
// THashMap<K,V> and THashSet<T>: hash tables with open addressing and linear probing
//.
//
// Values: copies share the slot array until one of them writes. The capacity is 0 or a power
// of two of at least 4; the table doubles when it reaches three quarters full. A slot holds the
// stored hash code ((hash + 1) and 0x7FFFFFFF; -1 marks an empty slot), the key and the value.
// A search starts at hash and (capacity - 1) and moves forward, wrapping, until an empty slot
// (absent) or a slot of the same code whose key is equal (present).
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
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <type_traits>

namespace Conteneurs {
// Final mix of MurmurHash3: every input bit reaches the low bits that the mask keeps.
constexpr uint32_t Melanger32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
constexpr uint32_t Melanger64(uint64_t k)
{
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return uint32_t(k);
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

// The slot array and the probe rule shared by the map and the set. TItem has HashCode and Key.
//
// Beside the slots, one byte per slot (FEtiquettes) repeats what the probe needs: 0 for an
// empty slot, else 0x80 and 7 high bits of the stored code. A search walks these bytes, 64 to
// a cache line, and reads a slot only when its byte matches: a miss in a large table then
// touches a small array instead of the slots. The slots keep their HashCode (-1 when empty), so
// the data model and the probe rule are the original's.
template <typename TItem, typename K, typename Egalite>
struct TTableHachage
{
    TArray<TItem>   FItems;
    TArray<uint8_t> FEtiquettes;   // shared and copied together with FItems
    int32_t FCount = 0;
    int32_t FGrowThreshold = 0;

    static int32_t CodeStocke(const K& AKey) { return (Egalite::GetHashCode(AKey) + 1) & 0x7FFFFFFF; }
    static uint8_t Etiquette(int32_t ACode) { return uint8_t(0x80 | (uint32_t(ACode) >> 24)); }

    // >= 0: the slot of the key; < 0: the complement of the empty slot where it would go
    // (INT32_MIN when there is no slot at all).
    int32_t Chercher(const K& AKey, int32_t ACode) const
    {
        const int32_t cap = FItems.Length();
        if (cap == 0) return INT32_MIN;
        const int32_t masque = cap - 1;
        const TItem* items = FItems.data();
        const uint8_t* etiquettes = FEtiquettes.data();
        const uint8_t e = Etiquette(ACode);
        int32_t i = ACode & masque;
        for (;;) {
            const uint8_t t = etiquettes[i];
            if (t == 0) return ~i;
            if (t == e && items[i].HashCode == ACode && Egalite::Equals(items[i].Key, AKey)) return i;
            i = (i + 1) & masque;
        }
    }

    void RendreUnique()
    {
        if (FItems.RefCount() > 1) {
            FItems = FItems.Copy();
            FEtiquettes = FEtiquettes.Copy();
        }
    }

    // Fills an empty slot found by Chercher.
    TItem& Occuper(int32_t ASlot, int32_t ACode)
    {
        FEtiquettes[ASlot] = Etiquette(ACode);
        TItem& it = FItems[ASlot];
        it.HashCode = ACode;
        ++FCount;
        return it;
    }

    // A new array of ACapacite empty slots; the used slots are placed again in old slot order.
    void Reconstruire(int32_t ACapacite)
    {
        if (ACapacite < 0) LeverMemoireInsuffisante();
        if (ACapacite == FItems.Length()) return;
        TArray<TItem> ancien = std::move(FItems);
        FEtiquettes = TArray<uint8_t>(ACapacite);   // all 0: empty
        FItems = TArray<TItem>(ACapacite);          // every slot empty: HashCode -1
        FGrowThreshold = ACapacite / 2 + ACapacite / 4;
        if (ACapacite == 0) return;
        const bool deplacer = ancien.RefCount() == 1;
        const int32_t masque = ACapacite - 1;
        for (TItem& it : ancien) {
            if (it.HashCode == -1) continue;
            int32_t i = it.HashCode & masque;
            while (FEtiquettes[i] != 0) i = (i + 1) & masque;
            FEtiquettes[i] = Etiquette(it.HashCode);
            if (deplacer) FItems[i] = std::move(it);
            else FItems[i] = it;
        }
    }
    void Croitre()
    {
        const int32_t cap = FItems.Length();
        if (cap > INT32_MAX / 2) LeverMemoireInsuffisante();
        Reconstruire(cap == 0 ? 4 : cap * 2);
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
        if (cap > INT32_MAX) LeverMemoireInsuffisante();
        Reconstruire(int32_t(cap));
    }

    void Clear()
    {
        FItems = TArray<TItem>();
        FEtiquettes = TArray<uint8_t>();
        FCount = 0;
        FGrowThreshold = 0;
    }

    // Empties slot i and moves back the slots after it that would no longer be reachable.
    void Retirer(int32_t i)
    {
        RendreUnique();
        const int32_t masque = FItems.Length() - 1;
        int32_t trou = i;
        int32_t j = i;
        for (;;) {
            j = (j + 1) & masque;
            const int32_t h = FItems[j].HashCode;
            if (h == -1) break;
            const int32_t ideal = h & masque;
            // j stays if its ideal slot lies cyclically in (trou, j]
            const bool reste = trou <= j ? (trou < ideal && ideal <= j) : (trou < ideal || ideal <= j);
            if (reste) continue;
            FItems[trou] = std::move(FItems[j]);
            FEtiquettes[trou] = FEtiquettes[j];
            trou = j;
        }
        FItems[trou] = TItem();   // empty: HashCode -1
        FEtiquettes[trou] = 0;
        --FCount;
    }

    // Iteration over the used slots of a snapshot of the array.
    class TCurseur
    {
    public:
        using value_type = TItem;
        using difference_type = std::ptrdiff_t;
        TCurseur() = default;
        explicit TCurseur(TArray<TItem> AItems) : FItems(std::move(AItems)) { Sauter(); }
        const TItem& operator*() const { return FItems[FIndex]; }
        const TItem* operator->() const { return &FItems[FIndex]; }
        TCurseur& operator++()
        {
            ++FIndex;
            Sauter();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return FIndex >= FItems.Length(); }

    private:
        void Sauter()
        {
            while (FIndex < FItems.Length() && FItems[FIndex].HashCode == -1) ++FIndex;
        }
        TArray<TItem> FItems;
        int32_t FIndex = 0;
    };
};

template <typename K, typename V>
struct TItemMap
{
    int32_t HashCode = -1;
    K Key{};
    V Value{};
};

template <typename K>
struct TItemSet
{
    int32_t HashCode = -1;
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
    TTable FTable;   // FItems, FCount, FGrowThreshold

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
        TKeyCollection(TArray<TItem> AItems, int32_t ACount) : FItems(std::move(AItems)), FCount(ACount) {}
        int32_t Count() const { return FCount; }
        TCurseurCle begin() const { return TCurseurCle(TCurseur(FItems)); }
        std::default_sentinel_t end() const { return {}; }
        TArray<K> ToArray() const;

    private:
        TArray<TItem> FItems;
        int32_t FCount;
    };

    THashMap() = default;
    explicit THashMap(int32_t ACapacity) { SetCapacity(ACapacity); }

    int32_t Count() const { return FTable.FCount; }
    int32_t Capacity() const { return FTable.FItems.Length(); }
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
    bool ContainsKey(const K& Key) const { return FTable.Chercher(Key, TTable::CodeStocke(Key)) >= 0; }
    bool ContainsValue(const V& Value) const;
    // Drops the storage: count, capacity and threshold 0.
    void Clear() { FTable.Clear(); }
    // Capacity 0 for 0, else the smallest power of two of at least 4 and ACapacity; below the
    // count raises EArgumentOutOfRangeException "Argument hors limites".
    void SetCapacity(int32_t ACapacity) { FTable.SetCapacity(ACapacity); }
    // The smallest capacity that holds the pairs below the threshold.
    void TrimExcess();
    // Removes the pair of Key; true when there was one. The keys after it stay reachable.
    bool Remove(const K& Key);
    // Removes the pair of Key and returns its value (the empty value when absent).
    V ExtractValue(const K& Key);
    // Sets the value of a present key to AFonction(old value); false when absent.
    template <typename F>
    bool Update(const K& Key, F&& AFonction);

    TKeyCollection Keys() const { return TKeyCollection(FTable.FItems, FTable.FCount); }
    TArray<TItem> ToArray() const;
    // The pairs in slot order, as they were when the walk began.
    TCurseur begin() const { return TCurseur(FTable.FItems); }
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
    int32_t Capacity() const { return FTable.FItems.Length(); }
    // True when added, false when present.
    bool Add(const T& Key);
    bool Contains(const T& Key) const { return FTable.Chercher(Key, TTable::CodeStocke(Key)) >= 0; }
    bool Remove(const T& Key);
    void Clear() { FTable.Clear(); }
    void SetCapacity(int32_t ACapacity) { FTable.SetCapacity(ACapacity); }
    void TrimExcess();
    TArray<T> ToArray() const;
    TCurseurCle begin() const { return TCurseurCle(typename TTable::TCurseur(FTable.FItems)); }
    std::default_sentinel_t end() const { return {}; }
};

// --- Implementation ------------------------------------------------------------------------

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::TryAdd(const K& Key, const V& Value)
{
    if (FTable.FCount >= FTable.FGrowThreshold) FTable.Croitre();
    const int32_t code = TTable::CodeStocke(Key);
    const int32_t i = FTable.Chercher(Key, code);
    if (i >= 0) return false;
    FTable.RendreUnique();
    TItem& it = FTable.Occuper(~i, code);
    it.Key = Key;
    it.Value = Value;
    return true;
}

template <typename K, typename V, typename E>
void THashMap<K, V, E>::AddOrSetValue(const K& Key, const V& Value)
{
    const int32_t code = TTable::CodeStocke(Key);
    int32_t i = FTable.Chercher(Key, code);
    if (i >= 0) {
        FTable.RendreUnique();
        FTable.FItems[i].Value = Value;
        return;
    }
    if (FTable.FCount >= FTable.FGrowThreshold) {
        FTable.Croitre();
        i = FTable.Chercher(Key, code);
    }
    FTable.RendreUnique();
    TItem& it = FTable.Occuper(~i, code);
    it.Key = Key;
    it.Value = Value;
}

template <typename K, typename V, typename E>
const V* THashMap<K, V, E>::Trouver(const K& Key) const
{
    const int32_t i = FTable.Chercher(Key, TTable::CodeStocke(Key));
    return i >= 0 ? &FTable.FItems[i].Value : nullptr;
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
    for (const TItem& it : FTable.FItems)
        if (it.HashCode != -1 && it.Value == Value) return true;
    return false;
}

template <typename K, typename V, typename E>
void THashMap<K, V, E>::TrimExcess()
{
    int64_t cap = 4;
    while (cap / 2 + cap / 4 <= FTable.FCount) cap <<= 1;
    FTable.Reconstruire(FTable.FCount == 0 ? 0 : int32_t(cap));
}

template <typename K, typename V, typename E>
bool THashMap<K, V, E>::Remove(const K& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::CodeStocke(Key));
    if (i < 0) return false;
    FTable.Retirer(i);
    return true;
}

template <typename K, typename V, typename E>
V THashMap<K, V, E>::ExtractValue(const K& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::CodeStocke(Key));
    if (i < 0) return V();
    V v = FTable.FItems[i].Value;
    FTable.Retirer(i);
    return v;
}

template <typename K, typename V, typename E>
template <typename F>
bool THashMap<K, V, E>::Update(const K& Key, F&& AFonction)
{
    const int32_t i = FTable.Chercher(Key, TTable::CodeStocke(Key));
    if (i < 0) return false;
    FTable.RendreUnique();
    FTable.FItems[i].Value = AFonction(FTable.FItems[i].Value);
    return true;
}

template <typename K, typename V, typename E>
TArray<typename THashMap<K, V, E>::TItem> THashMap<K, V, E>::ToArray() const
{
    TArray<TItem> r(FTable.FCount);
    int32_t n = 0;
    for (const TItem& it : FTable.FItems)
        if (it.HashCode != -1) r[n++] = it;
    return r;
}

template <typename K, typename V, typename E>
TArray<K> THashMap<K, V, E>::TKeyCollection::ToArray() const
{
    TArray<K> r(FCount);
    int32_t n = 0;
    for (const TItem& it : FItems)
        if (it.HashCode != -1) r[n++] = it.Key;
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
    const int32_t code = TTable::CodeStocke(Key);
    const int32_t i = FTable.Chercher(Key, code);
    if (i >= 0) return false;
    FTable.RendreUnique();
    FTable.Occuper(~i, code).Key = Key;
    return true;
}

template <typename T, typename E>
bool THashSet<T, E>::Remove(const T& Key)
{
    const int32_t i = FTable.Chercher(Key, TTable::CodeStocke(Key));
    if (i < 0) return false;
    FTable.Retirer(i);
    return true;
}

template <typename T, typename E>
void THashSet<T, E>::TrimExcess()
{
    int64_t cap = 4;
    while (cap / 2 + cap / 4 <= FTable.FCount) cap <<= 1;
    FTable.Reconstruire(FTable.FCount == 0 ? 0 : int32_t(cap));
}

template <typename T, typename E>
TArray<T> THashSet<T, E>::ToArray() const
{
    TArray<T> r(FTable.FCount);
    int32_t n = 0;
    for (const TItem& it : FTable.FItems)
        if (it.HashCode != -1) r[n++] = it.Key;
    return r;
}
