#pragma once
// Objects that undo their changes from saved copies of their fields, one copy per level that
// changed them, and a list that drives a group of them through the same transaction steps.
#include "core/ObjetInterfacable.h"
#include <QList>
#include <cstdint>

class TObjetTransactionnel : public TObjetInterfacable
{
    VW_CLASS(TObjetTransactionnel, TObjetInterfacable)
public:
    using inherited::inherited;
    ~TObjetTransactionnel() override;

    virtual void Initialiser() {}
    virtual void InitTransaction() { ++FNbTransSansCopie; }
    virtual void Commit();
    virtual void Rollback();

    bool TransactionOuverte() const { return FNbTransSansCopie > 0 || FCopie; }

    // Rolls back every open level first.
    bool BeforeDestruction() override;

protected:
    // Undo of a level that took no copy.
    virtual void RollbackSansCopie() {}
    // Called on a copy before it is freed.
    virtual void LibererCopie() {}
    // Copies the fields of ACopie declared below TObjetTransactionnel: each class its own, then
    // its parent's.
    virtual void RestaurerDepuis(TObjetTransactionnel* ACopie);
    // A new object of the same class holding the same fields (the saved copy), created with
    // auto-free off. A class that calls AvantModification provides it; the base gives none.
    virtual TObjetTransactionnel* Dupliquer() const;

    // To be called before each change: the first change inside a level saves a copy.
    void AvantModification();

private:
    // Frees a copy that no longer serves, after its chain fields were taken.
    void LibererUneCopie(TObjetTransactionnel* ACopie);

    int32_t               FNbTransSansCopie = 0;   // levels opened since the last copy
    TObjetTransactionnel* FCopie = nullptr;        // owned, with its own chain
};

// Does not own its objects.
class TListeObjetsTransactionnels : public TObject
{
    VW_CLASS(TListeObjetsTransactionnels, TObject)
public:
    void Add(TObjetTransactionnel* AObjet) { FObjets.append(AObjet); }
    int32_t Count() const { return int32_t(FObjets.size()); }

    // Each in list order, skipping empty entries.
    void Initialiser();
    void InitTransaction();
    void Commit();
    void Rollback();

private:
    template <typename F>
    void PourChacun(F&& AOperation);

    QList<TObjetTransactionnel*> FObjets;
};
