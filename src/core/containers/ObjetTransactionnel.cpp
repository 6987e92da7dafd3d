/*
 * Nested transactions are kept as a counter of levels that have saved nothing yet, plus a chain of
 * copies with the newest first. Opening a level only raises the counter; AvantModification turns
 * the innermost counted level into a copy, and Commit or Rollback closes one level by lowering a
 * counter or unlinking the newest copy. The list forwards each step to its non-null objects.
 */
#include "core/containers/ObjetTransactionnel.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SCopieTransactionnelleAbsente,
                  "Erreur interne : la classe %s ne fournit pas de copie transactionnelle.");

TObjetTransactionnel::~TObjetTransactionnel()
{
    // Destroyed without FreeObject: the copies go, nothing is restored.
    while (TObjetTransactionnel* c = FCopie) {
        FCopie = c->FCopie;
        LibererUneCopie(c);
    }
}

bool TObjetTransactionnel::BeforeDestruction()
{
    if (!inherited::BeforeDestruction()) return false;
    while (TransactionOuverte()) Rollback();
    return true;
}

void TObjetTransactionnel::Commit()
{
    if (FNbTransSansCopie > 0) {
        --FNbTransSansCopie;   // the level changed nothing
        return;
    }
    TObjetTransactionnel* c = FCopie;
    if (!c) return;
    if (c->FNbTransSansCopie <= 0) {
        // the enclosing level has its own copy, or there is none
        FCopie = c->FCopie;
        LibererUneCopie(c);
    } else {
        // With two levels open and one change, the copy carries 1. This commit lowers it to 0, and
        // a later Rollback still restores the state from before both levels.
        --c->FNbTransSansCopie;   // the copy now serves the enclosing level
    }
}

void TObjetTransactionnel::Rollback()
{
    if (FNbTransSansCopie > 0) {
        --FNbTransSansCopie;
        return;
    }
    TObjetTransactionnel* c = FCopie;
    if (!c) {
        RollbackSansCopie();
        return;
    }
    // Restoring covers only the fields of derived classes, so the chain fields are taken over
    // separately, before LibererUneCopie clears them.
    RestaurerDepuis(c);
    FNbTransSansCopie = c->FNbTransSansCopie;
    FCopie = c->FCopie;
    LibererUneCopie(c);
}

void TObjetTransactionnel::RestaurerDepuis(TObjetTransactionnel*) {}

TObjetTransactionnel* TObjetTransactionnel::Dupliquer() const
{
    return nullptr;
}

void TObjetTransactionnel::AvantModification()
{
    if (FNbTransSansCopie <= 0) return;
    TObjetTransactionnel* c = Dupliquer();
    // Thrown before the chain fields change, so the open levels stay as they were.
    if (!c) throw Exception(Format(LoadResString(SCopieTransactionnelleAbsente), ClassName()));
    // The copy itself stands for one level: with 3 counted, it carries 2 and the object restarts
    // at 0.
    c->FNbTransSansCopie = FNbTransSansCopie - 1;
    c->FCopie = FCopie;
    FNbTransSansCopie = 0;
    FCopie = c;
}

void TObjetTransactionnel::LibererUneCopie(TObjetTransactionnel* ACopie)
{
    // Detached first, because the copy's destructor frees whatever chain it still holds, and those
    // older copies now belong to the live object.
    ACopie->FCopie = nullptr;
    ACopie->FNbTransSansCopie = 0;
    ACopie->LibererCopie();
    FreeObject(ACopie);
}

template <typename F>
void TListeObjetsTransactionnels::PourChacun(F&& AOperation)
{
    for (TObjetTransactionnel* o : FObjets)
        if (o) AOperation(o);
}

void TListeObjetsTransactionnels::Initialiser()
{
    PourChacun([](TObjetTransactionnel* o) { o->Initialiser(); });
}

void TListeObjetsTransactionnels::InitTransaction()
{
    PourChacun([](TObjetTransactionnel* o) { o->InitTransaction(); });
}

void TListeObjetsTransactionnels::Commit()
{
    PourChacun([](TObjetTransactionnel* o) { o->Commit(); });
}

void TListeObjetsTransactionnels::Rollback()
{
    PourChacun([](TObjetTransactionnel* o) { o->Rollback(); });
}
