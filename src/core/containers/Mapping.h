#pragma once
// The mapping record TEMPLATE_MAPPING<K,V> (the original's _TEMPLATE_MAPPING):
// key-value pairs in slots that never move, with an index of slot numbers ordered by key and,
// on demand, one ordered by value, so that pairs can be listed in key or value order, forwards
// or backwards. A value: the arrays are shared between copies and copied by the first write.
//
// Orders: 32-bit unsigned numbers by value, strings by their UTF-16 code units (no locale),
// a TypeListe<Cardinal> by its count and then element by element; object references by address.
//
// Instances of the system: TMappingCardinalString, TMappingStringListeCardinal.
#include "core/containers/Array.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include "core/containers/TypeListe.h"
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>

// The order of keys and values in mappings and associations.
template <typename T>
struct TOrdreMapping
{
    static int32_t Compare(const T& a, const T& b) { return TComparerObjetsParRefs<T>::Compare(a, b); }
};

template <typename U>
struct TOrdreMapping<TypeListe<U>>
{
    static int32_t Compare(const TypeListe<U>& a, const TypeListe<U>& b)
    {
        if (a.Count() != b.Count()) return a.Count() < b.Count() ? -1 : 1;
        for (int32_t i = 0; i < a.Count(); ++i)
            if (const int32_t r = TOrdreMapping<U>::Compare(a[i], b[i])) return r;
        return 0;
    }
};

template <typename K, typename V>
struct TPaireMapping
{
    K Cle{};
    V Valeur{};
};

namespace Conteneurs {

// The slots, free slots and indexes shared by the mapping and the associations.
template <typename K, typename V>
struct TBaseMapping
{
    using TPaire = TPaireMapping<K, V>;

    TArray<TPaire>  Assocs;             // slots are never moved, only reused
    TArray<int32_t> Trous;              // free slot numbers; the first NbAssocs - NbAssocsIndexees are live
    TArray<int32_t> IndexParCle;        // slot numbers ordered by key, then by value
    TArray<int32_t> IndexParValeur;     // slot numbers ordered by value, then by key (with AvecLookupInverse)
    int32_t NbAssocs = 0;               // slots in use, free ones included
    int32_t NbAssocsIndexees = 0;       // live pairs
    bool    AvecLookupInverse = false;
    int32_t PasCroissance = 10;         // slots added when an array is full

    int32_t NbTrous() const { return NbAssocs - NbAssocsIndexees; }
    const TPaire& PaireA(const TArray<int32_t>& AIndex, int32_t APos) const { return Assocs[AIndex[APos]]; }

    // Binary search of an index for the first position whose pair is not below the target, as
    // ACmp(pair) tells (negative: the pair is below). True when that pair compares equal.
    template <typename Cmp>
    bool Chercher(const TArray<int32_t>& AIndex, const Cmp& ACmp, int32_t& APos) const
    {
        int32_t L = 0;
        int32_t H = NbAssocsIndexees - 1;
        bool trouve = false;
        while (L <= H) {
            const int32_t M = (L + H) >> 1;
            const int32_t c = ACmp(Assocs[AIndex[M]]);
            if (c >= 0) {
                H = M - 1;
                if (c == 0) {
                    trouve = true;
                    L = M;
                }
            } else {
                L = M + 1;
            }
        }
        APos = L;
        return trouve;
    }
    bool ChercherCle(const K& ACle, int32_t& APos) const
    {
        return Chercher(IndexParCle, [&](const TPaire& p) { return TOrdreMapping<K>::Compare(p.Cle, ACle); }, APos);
    }
    bool ChercherCleValeur(const K& ACle, const V& AValeur, int32_t& APos) const
    {
        return Chercher(IndexParCle, [&](const TPaire& p) {
            if (const int32_t c = TOrdreMapping<K>::Compare(p.Cle, ACle)) return c;
            return TOrdreMapping<V>::Compare(p.Valeur, AValeur);
        }, APos);
    }
    bool ChercherValeurCle(const V& AValeur, const K& ACle, int32_t& APos) const
    {
        return Chercher(IndexParValeur, [&](const TPaire& p) {
            if (const int32_t c = TOrdreMapping<V>::Compare(p.Valeur, AValeur)) return c;
            return TOrdreMapping<K>::Compare(p.Cle, ACle);
        }, APos);
    }
    bool ChercherValeur(const V& AValeur, int32_t& APos) const
    {
        return Chercher(IndexParValeur, [&](const TPaire& p) { return TOrdreMapping<V>::Compare(p.Valeur, AValeur); }, APos);
    }

    static void Unique(TArray<int32_t>& A) { if (A.RefCount() > 1) A = A.Copy(); }
    void InsererDans(TArray<int32_t>& AIndex, int32_t APos, int32_t ASlot)
    {
        if (AIndex.Length() == NbAssocsIndexees) AIndex.SetLength(NbAssocsIndexees + PasCroissance);
        else Unique(AIndex);
        for (int32_t i = NbAssocsIndexees; i > APos; --i) AIndex[i] = AIndex[i - 1];
        AIndex[APos] = ASlot;
    }
    // Removes position APos of an index of NbAssocsIndexees entries.
    void RetirerDe(TArray<int32_t>& AIndex, int32_t APos)
    {
        Unique(AIndex);
        for (int32_t i = APos; i < NbAssocsIndexees - 1; ++i) AIndex[i] = AIndex[i + 1];
    }

    // A slot for a new pair: the last free slot, else a new one.
    int32_t PrendreSlot()
    {
        if (NbTrous() > 0) return Trous[NbTrous() - 1];
        if (Assocs.Length() == NbAssocs) Assocs.SetLength(NbAssocs + PasCroissance);
        return NbAssocs++;
    }

    // Adds a pair whose key is absent, at the key position APosCle.
    void Ajouter(const K& ACle, const V& AValeur, int32_t APosCle)
    {
        int32_t posValeur = 0;
        if (AvecLookupInverse) ChercherValeurCle(AValeur, ACle, posValeur);
        const int32_t slot = PrendreSlot();
        if (Assocs.RefCount() > 1) Assocs = Assocs.Copy();
        Assocs[slot] = TPaire{ACle, AValeur};
        InsererDans(IndexParCle, APosCle, slot);
        if (AvecLookupInverse) InsererDans(IndexParValeur, posValeur, slot);
        ++NbAssocsIndexees;
    }

    // Replaces the value of the pair at key position APosCle; with the value index the slot
    // leaves both indexes and comes back at its new places.
    void Remplacer(int32_t APosCle, const V& AValeur)
    {
        const int32_t slot = IndexParCle[APosCle];
        if (Assocs.RefCount() > 1) Assocs = Assocs.Copy();
        if (!AvecLookupInverse) {
            Assocs[slot].Valeur = AValeur;
            return;
        }
        const K cle = Assocs[slot].Cle;
        int32_t posValeur;
        ChercherValeurCle(Assocs[slot].Valeur, cle, posValeur);
        RetirerDe(IndexParCle, APosCle);
        RetirerDe(IndexParValeur, posValeur);
        --NbAssocsIndexees;
        Assocs[slot].Valeur = AValeur;
        int32_t posCle;
        ChercherCleValeur(cle, AValeur, posCle);
        ChercherValeurCle(AValeur, cle, posValeur);
        InsererDans(IndexParCle, posCle, slot);
        InsererDans(IndexParValeur, posValeur, slot);
        ++NbAssocsIndexees;
    }

    // Removes the pair at key position APosCle: its slot becomes free, holding AVide.
    // Returns the value it held.
    V Retirer(int32_t APosCle, const TPaire& AVide, int32_t APasTrous)
    {
        const int32_t slot = IndexParCle[APosCle];
        if (AvecLookupInverse) {
            int32_t posValeur;
            ChercherValeurCle(Assocs[slot].Valeur, Assocs[slot].Cle, posValeur);
            RetirerDe(IndexParValeur, posValeur);
        }
        RetirerDe(IndexParCle, APosCle);
        if (Assocs.RefCount() > 1) Assocs = Assocs.Copy();
        V ancienne = std::move(Assocs[slot].Valeur);
        Assocs[slot] = AVide;
        const int32_t libres = NbTrous();
        if (Trous.Length() == libres) Trous.SetLength(libres + APasTrous);
        else Unique(Trous);
        Trous[libres] = slot;
        --NbAssocsIndexees;   // NbAssocs is unchanged: the slot is now a free one
        return ancienne;
    }

    void Vider()
    {
        NbAssocs = 0;
        NbAssocsIndexees = 0;
    }
};

} // namespace Conteneurs

// Walks one index of a mapping as it was when the walk began. The caller owns the iterator.
// MoveNext steps forwards (or backwards) and is false at the end; GetCurrent gives the pair.
template <typename K, typename V>
class TIterateurMapping
{
public:
    using TPaire = TPaireMapping<K, V>;

    TIterateurMapping(TArray<int32_t> AIndex, int32_t ACount, TArray<TPaire> AAssocs, bool AReverse)
        : FIndex(std::move(AIndex)), FLimIndex(AReverse ? 0 : ACount - 1), FIndexCourant(AReverse ? ACount : -1),
          FReverse(AReverse), FAssocs(std::move(AAssocs))
    {
    }
    virtual ~TIterateurMapping() = default;

    TIterateurMapping& GetEnumerator() { return *this; }
    bool MoveNext()
    {
        if (FIndexCourant == FLimIndex) return false;
        FIndexCourant += FReverse ? -1 : 1;
        return true;
    }
    const TPaire& GetCurrentPaire() const { return FAssocs[FIndex[FIndexCourant]]; }
    // The position in the index of the current pair.
    int32_t IndexCourant() const { return FIndexCourant; }

protected:
    TArray<int32_t> FIndex;
    int32_t         FLimIndex;
    int32_t         FIndexCourant;
    bool            FReverse;
    TArray<TPaire>  FAssocs;
};

namespace Conteneurs {
// Range-for over an iterator of the mapping: for (const K& k : *it).
template <typename It>
class TCurseurIterateur
{
public:
    explicit TCurseurIterateur(It* AIt) : FIt(AIt), FFin(!AIt->MoveNext()) {}
    decltype(auto) operator*() const { return FIt->GetCurrent(); }
    TCurseurIterateur& operator++()
    {
        FFin = !FIt->MoveNext();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return FFin; }

private:
    It* FIt;
    bool FFin;
};
} // namespace Conteneurs

template <typename K, typename V>
class TIterateurMappingClef : public TIterateurMapping<K, V>
{
public:
    using TIterateurMapping<K, V>::TIterateurMapping;
    const K& GetCurrent() const { return this->GetCurrentPaire().Cle; }
    Conteneurs::TCurseurIterateur<TIterateurMappingClef> begin() { return Conteneurs::TCurseurIterateur<TIterateurMappingClef>(this); }
    std::default_sentinel_t end() const { return {}; }
};

template <typename K, typename V>
class TITerateurMappingValeur : public TIterateurMapping<K, V>
{
public:
    using TIterateurMapping<K, V>::TIterateurMapping;
    const V& GetCurrent() const { return this->GetCurrentPaire().Valeur; }
    Conteneurs::TCurseurIterateur<TITerateurMappingValeur> begin() { return Conteneurs::TCurseurIterateur<TITerateurMappingValeur>(this); }
    std::default_sentinel_t end() const { return {}; }
};

template <typename K, typename V>
class TEMPLATE_MAPPING
{
    using TBase = Conteneurs::TBaseMapping<K, V>;
    TBase F;   // Assocs, Trous, IndexParCle, IndexParValeur, NbAssocs, NbAssocsIndexees, AvecLookupInverse

public:
    using TPaire = TPaireMapping<K, V>;

    explicit TEMPLATE_MAPPING(bool AAvecLookupInverse = false) { Init(AAvecLookupInverse); }

    // Stores the flag, then Clear.
    void Init(bool AAvecLookupInverse)
    {
        F.AvecLookupInverse = AAvecLookupInverse;
        Clear();
    }
    // Empties the mapping; the arrays keep their storage.
    void Clear() { F.Vider(); }
    // The mapping becomes a copy of the other (sharing its arrays until one of them writes).
    void Assign(const TEMPLATE_MAPPING& AAutre) { *this = AAutre; }

    // Replaces the value of ACle or adds the pair.
    void SetValue(const K& ACle, const V& AValeur);
    // The value, or the empty value of V when absent.
    V GetValue(const K& ACle) const;
    bool TryGetValue(const K& ACle, V& AValeur) const;
    bool HasKey(const K& ACle) const
    {
        int32_t p;
        return F.ChercherCle(ACle, p);
    }
    // Removes the pair of ACle; true when there was one.
    bool DelKey(const K& ACle);
    // True when some pair holds AValeur (and the first such key in key order).
    bool HasValue(const V& AValeur) const
    {
        K k;
        return HasValue(AValeur, k);
    }
    bool HasValue(const V& AValeur, K& ACle) const;
    int32_t Count() const { return F.NbAssocsIndexees; }
    bool AvecLookupInverse() const { return F.AvecLookupInverse; }

    // Position of ACle in key order, -1 when absent.
    int32_t IndexOf(const K& ACle) const
    {
        int32_t p;
        return F.ChercherCle(ACle, p) ? p : -1;
    }
    const K& KeyOfIndex(int32_t AIndex) const { return F.PaireA(F.IndexParCle, VerifierIndex(AIndex)).Cle; }
    const V& ValueOfIndex(int32_t AIndex) const { return F.PaireA(F.IndexParCle, VerifierIndex(AIndex)).Valeur; }

    // Keys in value order when ATriParValeur and the value index is kept, else in key order;
    // backwards when AReverse. The caller owns the iterator.
    std::unique_ptr<TIterateurMappingClef<K, V>> Keys(bool ATriParValeur = false, bool AReverse = false) const
    {
        return std::make_unique<TIterateurMappingClef<K, V>>(Index(ATriParValeur), F.NbAssocsIndexees, F.Assocs, AReverse);
    }
    std::unique_ptr<TITerateurMappingValeur<K, V>> Values(bool ATriParValeur = false, bool AReverse = false) const
    {
        return std::make_unique<TITerateurMappingValeur<K, V>>(Index(ATriParValeur), F.NbAssocsIndexees, F.Assocs, AReverse);
    }

    // --- String to list of numbers only ---
    // Appends AValeur to the list of ACle, creating a one-element list when absent.
    void AddTo(const K& ACle, uint32_t AValeur)
        requires std::is_same_v<V, TypeListe<uint32_t>>;
    // Removes one AValeur from the list of ACle (the pair goes with its last number); true when found.
    bool RemoveOf(const K& ACle, uint32_t AValeur)
        requires std::is_same_v<V, TypeListe<uint32_t>>;
    // The list of ACle (empty when absent).
    V GetItems(const K& ACle) const
        requires std::is_same_v<V, TypeListe<uint32_t>>
    {
        return GetValue(ACle);
    }
    // True when the list of ACle holds AValeur.
    bool Contains(const K& ACle, uint32_t AValeur) const
        requires std::is_same_v<V, TypeListe<uint32_t>>
    {
        return GetValue(ACle).Contains(AValeur);
    }

private:
    const TArray<int32_t>& Index(bool ATriParValeur) const
    {
        return ATriParValeur && F.AvecLookupInverse ? F.IndexParValeur : F.IndexParCle;
    }
    int32_t VerifierIndex(int32_t AIndex) const
    {
        if (uint32_t(AIndex) >= uint32_t(F.NbAssocsIndexees)) Conteneurs::LeverErreurEtendue();
        return AIndex;
    }
};

using TMappingCardinalString = TEMPLATE_MAPPING<uint32_t, QString>;
using TMappingStringListeCardinal = TEMPLATE_MAPPING<QString, TypeListe<uint32_t>>;

// --- Implementation ------------------------------------------------------------------------

template <typename K, typename V>
void TEMPLATE_MAPPING<K, V>::SetValue(const K& ACle, const V& AValeur)
{
    int32_t pos;
    if (F.ChercherCle(ACle, pos)) F.Remplacer(pos, AValeur);
    else F.Ajouter(ACle, AValeur, pos);
}

template <typename K, typename V>
V TEMPLATE_MAPPING<K, V>::GetValue(const K& ACle) const
{
    int32_t pos;
    return F.ChercherCle(ACle, pos) ? F.PaireA(F.IndexParCle, pos).Valeur : V();
}

template <typename K, typename V>
bool TEMPLATE_MAPPING<K, V>::TryGetValue(const K& ACle, V& AValeur) const
{
    int32_t pos;
    const bool trouve = F.ChercherCle(ACle, pos);
    AValeur = trouve ? F.PaireA(F.IndexParCle, pos).Valeur : V();
    return trouve;
}

template <typename K, typename V>
bool TEMPLATE_MAPPING<K, V>::DelKey(const K& ACle)
{
    int32_t pos;
    if (!F.ChercherCle(ACle, pos)) return false;
    F.Retirer(pos, TPaire{}, 10);
    return true;
}

template <typename K, typename V>
bool TEMPLATE_MAPPING<K, V>::HasValue(const V& AValeur, K& ACle) const
{
    if (F.AvecLookupInverse) {
        int32_t pos;
        if (!F.ChercherValeur(AValeur, pos)) return false;
        ACle = F.PaireA(F.IndexParValeur, pos).Cle;
        return true;
    }
    for (int32_t i = 0; i < F.NbAssocsIndexees; ++i) {
        const TPaire& p = F.PaireA(F.IndexParCle, i);
        if (TOrdreMapping<V>::Compare(p.Valeur, AValeur) == 0) {
            ACle = p.Cle;
            return true;
        }
    }
    return false;
}

template <typename K, typename V>
void TEMPLATE_MAPPING<K, V>::AddTo(const K& ACle, uint32_t AValeur)
    requires std::is_same_v<V, TypeListe<uint32_t>>
{
    int32_t pos;
    if (F.ChercherCle(ACle, pos)) {
        V liste = F.PaireA(F.IndexParCle, pos).Valeur;   // a copy: the stored list is not touched
        liste.Append(AValeur);
        F.Remplacer(pos, liste);
    } else {
        F.Ajouter(ACle, V{AValeur}, pos);
    }
}

template <typename K, typename V>
bool TEMPLATE_MAPPING<K, V>::RemoveOf(const K& ACle, uint32_t AValeur)
    requires std::is_same_v<V, TypeListe<uint32_t>>
{
    int32_t pos;
    if (!F.ChercherCle(ACle, pos)) return false;
    V liste = F.PaireA(F.IndexParCle, pos).Valeur;
    if (liste.RemoveOnce(AValeur) < 0) return false;
    if (liste.IsEmpty()) F.Retirer(pos, TPaire{}, 10);
    else F.Remplacer(pos, liste);
    return true;
}
