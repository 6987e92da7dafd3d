#pragma once
// Computed fields of record tables: a sort rank (a Cardinal field holding the article's place
// from 1 in the order of a comparison, optionally along a parent chain so that children follow
// their parent) and a computed Boolean. The owner asks for the recomputation; every rewritten
// value goes through the table's ModifierChampSimple, so indexes, hooks and transactions see it.
//
// A parent field holds the number of the parent article, 0 for none. A parent that does not
// exist, an article that is its own parent and the articles of a parent cycle count as roots.
#include "database/IndexXi.h"
#include <cstddef>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

struct IChampTri : virtual IInterface
{
    VW_INTERFACE(IChampTri, "{4D7A1E93-C52B-4F68-8E0D-B39F6A2C17E5}")
    virtual void Recalculer() = 0;
    // Recalculer, but nothing while the table has not changed since the last run that left every
    // rank in order: for an owner that knows the comparison to be the same as then (it reads the
    // records alone, and the owner's settings did not move).
    virtual void RecalculerSiModifie() = 0;
};

struct IMajChampBool : virtual IInterface
{
    VW_INTERFACE(IMajChampBool, "{9F3C6B28-E741-4A05-B2D9-71A8C4E03F6B}")
    virtual void MettreAJour() = 0;
    // MettreAJour, but nothing while the table has not changed since the last run that left
    // every value written: for an owner that knows the computation to be the same as then (it
    // reads the records alone, and the owner's settings did not move).
    virtual void MettreAJourSiModifie() = 0;
};

// Two articles by number, in the order of a record comparison: negative, 0 or positive. Tete,
// when given, is a number for each article whose order is the comparison's wherever two differ
// (equal ones say nothing): a sort orders by them and compares only the articles of equal heads.
struct TComparaisonNumeros
{
    std::function<int32_t(uint32_t A, uint32_t B)> Comparer;
    std::function<uint64_t(uint32_t ANumero)> Tete;

    TComparaisonNumeros() = default;
    TComparaisonNumeros(std::nullptr_t) {}
    template <typename F>
        requires std::is_invocable_r_v<int32_t, F&, uint32_t, uint32_t>
    TComparaisonNumeros(F AComparer) : Comparer(std::move(AComparer))
    {
    }
    explicit operator bool() const { return bool(Comparer); }
    int32_t operator()(uint32_t A, uint32_t B) const { return Comparer(A, B); }
};
// Made before each sort for the numbers about to be sorted (keys made once per article rather
// than at each comparison); empty: the records are compared.
using TPreparationTri = std::function<TComparaisonNumeros(std::span<const uint32_t> ANumeros)>;

// The value of a computed Boolean for an article.
using TCalculBool = std::function<bool(uint32_t ANumero, const void* ARecord)>;

class TCompteurChangementsXi;

class TChampTri : public TAvecInterfaces<TObjetInterfacable, IChampTri>
{
    VW_CLASS(TChampTri, TObjetInterfacable)
public:
    TChampTri(TCustomXi* ATable, TInfoChamp* AChamp, TComparateurContenu_ AComparaison, TPreparationTri APreparation = {});
    void Recalculer() override;
    void RecalculerSiModifie() override;

protected:
    virtual void AvantTri() {}
    virtual void ApresTri() {}
    // FCache's numbers in rank order.
    virtual TArray<uint32_t> Trier();
    // The sort's order of two articles, ties left at 0.
    virtual int32_t ComparerNumeros(uint32_t A, uint32_t B);

    TCustomXi* FTable;
    TInfoChamp* FChamp;
    TComparateurContenu_ FComparaison;
    TPreparationTri FPreparation;
    TComparaisonNumeros FComparaisonNumeros;   // during Recalculer, when the preparation gave one
    TArray<uint32_t> FCache;   // the numbers in rank order

private:
    bool CacheAJour() const;
    bool CacheTrie();
    // The ranks of FCache, 1 upwards, written; False when a hook refused one.
    bool EcrireRangs();

    TCompteurChangementsXi* FCompteur;   // the table's, which owns it
    uint64_t FChangementsVerifies = 0;   // the count when the ranks were last found in order
    bool FRangsVerifies = false;
};

class TChampTriAvecParente : public TChampTri
{
    VW_CLASS(TChampTriAvecParente, TChampTri)
public:
    TChampTriAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent, TComparateurContenu_ AComparaison,
                         TPreparationTri APreparation = {});

protected:
    void AvantTri() override;
    void ApresTri() override;
    TArray<uint32_t> Trier() override;
    int32_t ComparerNumeros(uint32_t A, uint32_t B) override;

private:
    int32_t ComparerParente(const void* A, const void* B, int32_t ANiveau);
    // Two siblings' comparison: by numbers during a prepared sort, else by records.
    int32_t ComparerInterne(uint32_t A, uint32_t B, int32_t ANiveau);
    void Chaine(uint32_t ANumero, std::vector<uint32_t>& AChaine) const;
    uint32_t Parent(uint32_t ANumero) const;

    TComparateurContenu_ FComparaisonInterne;
    int32_t FOffsetParent;
    std::vector<uint32_t> FChaine1;   // scratch: ancestor chains, the article first
    std::vector<uint32_t> FChaine2;
    std::vector<uint32_t> FParents;   // by slot: the parent in effect, cycles and dangling ones cut
};

class TCalculChampBool : public TAvecInterfaces<TObjetInterfacable, IMajChampBool>
{
    VW_CLASS(TCalculChampBool, TObjetInterfacable)
public:
    TCalculChampBool(TCustomXi* ATable, TInfoChamp* AChamp, TCalculBool ACalcul);
    void MettreAJour() override;
    void MettreAJourSiModifie() override;

protected:
    void Calculer(uint32_t ANumero);
    // Before a run: nothing trusted until it ends.
    void Commencer();
    // After a run that ended (AComplet) or raised.
    void Terminer(bool AComplet);

    TCustomXi* FTable;
    TInfoChamp* FChamp;
    TCalculBool FCalcul;
    // During MettreAJour: a rewrite of most values (a large group collapsed) goes in bulk.
    TModificationsEnMasse* FMasse = nullptr;

private:
    TCompteurChangementsXi* FCompteur;   // the table's, which owns it
    uint64_t FChangementsVerifies = 0;   // the count after the last run that wrote every value
    bool FValeursVerifiees = false;
    bool FEcrituresRefusees = false;   // during a run
};

class TCalculChampBoolAvecParente : public TCalculChampBool
{
    VW_CLASS(TCalculChampBoolAvecParente, TCalculChampBool)
public:
    TCalculChampBoolAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent, TCalculBool ACalcul);
    // Each article after its parent, each once.
    void MettreAJour() override;

private:
    TInfoChamp* FChampParent;
};

RefPtr<IChampTri> CreerChampTri(TCustomXi* ATable, TInfoChamp* AChamp, TComparateurContenu_ AComparaison,
                                TPreparationTri APreparation = {});
RefPtr<IChampTri> CreerChampTriAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                           TComparateurContenu_ AComparaison, TPreparationTri APreparation = {});
RefPtr<IMajChampBool> CreerCalculChampBool(TCustomXi* ATable, TInfoChamp* AChamp, TCalculBool ACalcul);
RefPtr<IMajChampBool> CreerCalculChampBoolAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                                      TCalculBool ACalcul);

// Counts the changes of its table, rollbacks included; the table owns it. One per table. It also
// keeps the effective parents that the table's tree fields read (the visibility, then the ranks,
// of a tree list), while no change can have moved one.
class TCompteurChangementsXi : public THookXi
{
    VW_CLASS(TCompteurChangementsXi, THookXi)
public:
    using inherited::inherited;
    // The table's counter, made and hooked at the first call.
    static TCompteurChangementsXi* De(TCustomXi* ATable);
    uint64_t Valeur() const { return FValeur; }
    // ParentsEffectifs(table, AOffsetParent), computed again only after a creation, a deletion, a
    // rollback or a write of some article's parent field. As the comparison indexes, it hears no
    // write that bypasses the hooks (columns completed in place).
    const std::vector<uint32_t>& Parents(int32_t AOffsetParent);

    void ApresCreation(uint32_t) override { Changement(true); }
    bool AvantModification(uint32_t, const void* AAnciennesValeurs, const void* ANouvellesValeurs) override;
    void ApresModification(uint32_t) override { Changement(false); }
    void Suppression(std::span<const uint32_t>) override { Changement(true); }
    void Vider() override { Changement(true); }
    bool AccepteModificationsChamp(const TInfoChamp*) override { return true; }
    void ApresModificationsChamp(const TInfoChamp* AChamp, std::span<const uint32_t>) override;
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override { Changement(true); }
    void Commit(TObject*) override {}

private:
    void Changement(bool AParents)
    {
        ++FValeur;
        if (AParents) FParentsAJour = false;
    }

    uint64_t FValeur = 0;
    bool FParentsAJour = false;
    int32_t FOffsetParents = -1;
    std::vector<uint32_t> FParents;
};

// Writes AValeurs[i] into the Cardinal field AChamp of the existing article ANumeros[i], in place,
// every hook told once after all of them (one index rebuild, one notification): only outside a
// level, when the table and each of its hooks accept it. False: nothing written, each article
// is to go through ModifierChampSimple.
bool EcrireCardinauxEnMasse(TCustomXi* ATable, const TInfoChamp* AChamp, std::span<const uint32_t> ANumeros,
                            std::span<const uint32_t> AValeurs);

// By slot (number - base - 1) of the table: the parent each article takes, 0 for a root. A
// missing parent, an article that is its own parent, and every article of a cycle are roots;
// an article that leads into a cycle keeps its parent.
std::vector<uint32_t> ParentsEffectifs(const TCustomXi* ATable, int32_t AOffsetParent);
