#pragma once
// Associations: counted objects built like the mapping, with a null value that
// means "no association", optional ownership of the values, and one key walk and one value
// walk at a time.
//
//   TAssociationCardinalCardinal   32-bit unsigned -> 32-bit unsigned   (colour tables)
//   TAssociationStringCardinal     string -> 32-bit unsigned            (per-field data, by name)
//   TAssociationStringObject       string -> object, optionally owned   (named objects)
//
// Ownership is sound where the original was not: an owning association counts the pairs that
// hold each value, so an object held under several keys is destroyed once, when its last pair
// goes (with or without the value index), and replacing a key's value destroys the previous
// object when no other pair holds it. Repeated keys (ACleUnique false), which nothing uses,
// are not supported: keys are always unique.
#include "core/ObjetInterfacable.h"
#include "core/containers/HashMap.h"
#include "core/containers/Mapping.h"
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

template <typename K, typename V>
class TAssociationGenerique : public TObjetInterfacable
{
    VW_CLASSE_INTERMEDIAIRE(TAssociationGenerique)
public:
    TAssociationGenerique(const V& AValeurNulle, bool ACleUnique, bool ALibererValeurs, bool AAvecLookupInverse);
    ~TAssociationGenerique() override;

    // The release hook of owned values; empty here.
    virtual void FreeValue(const V& AValeur) { (void)AValeur; }

    // Sets, replaces or (with the null value) removes the pair of ACle.
    void SetValue(const K& ACle, const V& AValeur);
    // The value, or the null value when absent.
    V GetValue(const K& ACle) const;
    bool HasKey(const K& ACle) const
    {
        int32_t p;
        return F.ChercherCle(ACle, p);
    }
    // Key walk in key order; false (and the walk position -1) at the end.
    bool FirstKey(K& ACle);
    bool NextKey(K& ACle);
    // Walk of the distinct values in value order (needs the value index; false without it).
    bool FirstValue(V& AValeur);
    bool NextValue(V& AValeur);
    int32_t KeyCount() const { return F.NbAssocsIndexees; }
    // Releases the owned values (each once), then empties the association.
    void Clear();

    const V& ValeurNulle() const { return FValeurNulle; }
    bool LibererValeurs() const { return FLibererValeurs; }
    bool AvecLookupInverse() const { return F.AvecLookupInverse; }
    // For tests: the slot of a key, -1 when absent.
    int32_t SlotDe(const K& ACle) const
    {
        int32_t p;
        return F.ChercherCle(ACle, p) ? F.IndexParCle[p] : -1;
    }

private:
    using TPaire = TPaireMapping<K, V>;
    static constexpr int32_t PasAssociations = 20;

    bool EstNulle(const V& AValeur) const { return TOrdreMapping<V>::Compare(AValeur, FValeurNulle) == 0; }
    // One more pair holds the value (owning associations only).
    void Detenir(const V& AValeur);
    // One pair fewer holds the value: the last one hands it to FreeValue.
    void Lacher(const V& AValeur);

    Conteneurs::TBaseMapping<K, V> F;   // Assocs, Trous, IndexParCle, IndexParValeur, counts
    int32_t FPositionCle = -1;          // position of the key walk, -1 when none
    int32_t FPositionValeur = -1;       // position of the value walk, -1 when none
    bool    FCleUnique;
    bool    FLibererValeurs;
    V       FValeurNulle;
    THashMap<V, int32_t> FNbDetenteurs;   // owning associations: pairs that hold each value
};

using TAssociationCardinalCardinalParent = TAssociationGenerique<uint32_t, uint32_t>;
using TAssociationStringCardinalParent = TAssociationGenerique<QString, uint32_t>;
using TAssociationStringObjectParent = TAssociationGenerique<QString, TObject*>;

class TAssociationCardinalCardinal_BASE : public TAssociationCardinalCardinalParent
{
    VW_CLASS(TAssociationCardinalCardinal_BASE, TObjetInterfacable)
public:
    using TAssociationCardinalCardinalParent::TAssociationCardinalCardinalParent;
};

class TAssociationStringCardinal_BASE : public TAssociationStringCardinalParent
{
    VW_CLASS(TAssociationStringCardinal_BASE, TObjetInterfacable)
public:
    using TAssociationStringCardinalParent::TAssociationStringCardinalParent;
};

class TAssociationStringObject_BASE : public TAssociationStringObjectParent
{
    VW_CLASS(TAssociationStringObject_BASE, TObjetInterfacable)
public:
    using TAssociationStringObjectParent::TAssociationStringObjectParent;
};

// Keys unique, values not owned.
class TAssociationCardinalCardinal : public TAssociationCardinalCardinal_BASE
{
    VW_CLASS(TAssociationCardinalCardinal, TAssociationCardinalCardinal_BASE)
public:
    TAssociationCardinalCardinal(uint32_t AValeurNulle, bool AAvecLookupInverse);
};

// Keys unique, values not owned.
class TAssociationStringCardinal : public TAssociationStringCardinal_BASE
{
    VW_CLASS(TAssociationStringCardinal, TAssociationStringCardinal_BASE)
public:
    TAssociationStringCardinal(uint32_t AValeurNulle, bool AAvecLookupInverse);
};

// Null value: no object; keys unique; with ALibererValeurs the association destroys its objects.
class TAssociationStringObject : public TAssociationStringObject_BASE
{
    VW_CLASS(TAssociationStringObject, TAssociationStringObject_BASE)
public:
    TAssociationStringObject(bool ALibererValeurs, bool AAvecLookupInverse);
    ~TAssociationStringObject() override;
    void FreeValue(TObject* const& AValeur) override;
};

// --- Implementation ------------------------------------------------------------------------

template <typename K, typename V>
TAssociationGenerique<K, V>::TAssociationGenerique(const V& AValeurNulle, bool ACleUnique, bool ALibererValeurs,
                                                   bool AAvecLookupInverse)
    : TObjetInterfacable(true), FCleUnique(ACleUnique), FLibererValeurs(ALibererValeurs), FValeurNulle(AValeurNulle)
{
    F.AvecLookupInverse = AAvecLookupInverse;
    F.PasCroissance = PasAssociations;
}

template <typename K, typename V>
TAssociationGenerique<K, V>::~TAssociationGenerique()
{
    // A class that overrides FreeValue clears in its own destructor, while its override is live.
    Clear();
}

template <typename K, typename V>
void TAssociationGenerique<K, V>::Detenir(const V& AValeur)
{
    if (!FLibererValeurs || EstNulle(AValeur)) return;
    if (!FNbDetenteurs.Update(AValeur, [](int32_t n) { return n + 1; })) FNbDetenteurs.Add(AValeur, 1);
}

template <typename K, typename V>
void TAssociationGenerique<K, V>::Lacher(const V& AValeur)
{
    if (!FLibererValeurs || EstNulle(AValeur)) return;
    const int32_t* n = FNbDetenteurs.Trouver(AValeur);
    if (n && *n > 1) {
        FNbDetenteurs.Update(AValeur, [](int32_t k) { return k - 1; });
        return;
    }
    FNbDetenteurs.Remove(AValeur);
    FreeValue(AValeur);
}

template <typename K, typename V>
void TAssociationGenerique<K, V>::SetValue(const K& ACle, const V& AValeur)
{
    int32_t pos;
    const bool present = F.ChercherCle(ACle, pos);
    if (EstNulle(AValeur)) {
        if (!present) return;
        const V ancienne = F.Retirer(pos, TPaire{K(), FValeurNulle}, PasAssociations - 1);
        Lacher(ancienne);
        return;
    }
    if (!present) {
        F.Ajouter(ACle, AValeur, pos);
        Detenir(AValeur);
        return;
    }
    const V ancienne = F.PaireA(F.IndexParCle, pos).Valeur;
    if (TOrdreMapping<V>::Compare(ancienne, AValeur) == 0) return;
    F.Remplacer(pos, AValeur);
    Detenir(AValeur);
    Lacher(ancienne);
}

template <typename K, typename V>
V TAssociationGenerique<K, V>::GetValue(const K& ACle) const
{
    int32_t pos;
    return F.ChercherCle(ACle, pos) ? F.PaireA(F.IndexParCle, pos).Valeur : FValeurNulle;
}

template <typename K, typename V>
bool TAssociationGenerique<K, V>::FirstKey(K& ACle)
{
    FPositionCle = -1;
    return NextKey(ACle);
}

template <typename K, typename V>
bool TAssociationGenerique<K, V>::NextKey(K& ACle)
{
    if (FPositionCle + 1 >= F.NbAssocsIndexees) {
        FPositionCle = -1;
        return false;
    }
    ++FPositionCle;
    ACle = F.PaireA(F.IndexParCle, FPositionCle).Cle;
    return true;
}

template <typename K, typename V>
bool TAssociationGenerique<K, V>::FirstValue(V& AValeur)
{
    FPositionValeur = -1;
    if (!F.AvecLookupInverse || F.NbAssocsIndexees == 0) return false;
    FPositionValeur = 0;
    AValeur = F.PaireA(F.IndexParValeur, 0).Valeur;
    return true;
}

template <typename K, typename V>
bool TAssociationGenerique<K, V>::NextValue(V& AValeur)
{
    if (FPositionValeur < 0 || !F.AvecLookupInverse) return false;
    const V derniere = F.PaireA(F.IndexParValeur, FPositionValeur).Valeur;
    do {
        ++FPositionValeur;
    } while (FPositionValeur < F.NbAssocsIndexees &&
             TOrdreMapping<V>::Compare(F.PaireA(F.IndexParValeur, FPositionValeur).Valeur, derniere) == 0);
    if (FPositionValeur >= F.NbAssocsIndexees) {
        FPositionValeur = -1;
        return false;
    }
    AValeur = F.PaireA(F.IndexParValeur, FPositionValeur).Valeur;
    return true;
}

template <typename K, typename V>
void TAssociationGenerique<K, V>::Clear()
{
    // The values to release, each once: in value order with the value index, else in slot order.
    std::vector<V> aLiberer;
    if (FLibererValeurs && FNbDetenteurs.Count() > 0) {
        aLiberer.reserve(size_t(FNbDetenteurs.Count()));
        const TArray<int32_t>& ordre = F.AvecLookupInverse ? F.IndexParValeur : F.IndexParCle;
        std::vector<int32_t> numeros(ordre.begin(), ordre.begin() + F.NbAssocsIndexees);
        if (!F.AvecLookupInverse) std::sort(numeros.begin(), numeros.end());
        for (int32_t s : numeros) {
            const V& v = F.Assocs[s].Valeur;
            if (FNbDetenteurs.Remove(v)) aLiberer.push_back(v);
        }
    }
    FNbDetenteurs.Clear();
    F.Vider();
    F.Assocs = TArray<TPaire>();   // no stale value stays behind
    F.Trous = TArray<int32_t>();
    FPositionCle = -1;
    FPositionValeur = -1;
    for (const V& v : aLiberer) FreeValue(v);
}
