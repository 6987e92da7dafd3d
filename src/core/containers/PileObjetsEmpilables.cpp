/*
 * Chains objects through a link stored in the objects themselves, so queueing allocates nothing
 * and an object may sit in one queue at a time. Head and tail are null together when the queue is
 * empty, and the tail's link is null. No method locks.
 */
#include "core/containers/PileObjetsEmpilables.h"

TPileObjetsEmpilables::~TPileObjetsEmpilables()
{
    if (!EstVide()) Vider(true);
}

void TPileObjetsEmpilables::Empiler(TObjetEmpilable* AObjetEmpilable)
{
    if (!AObjetEmpilable) return;
    AObjetEmpilable->FSuivant = nullptr;
    if (FDernierObjetEmpilable) FDernierObjetEmpilable->FSuivant = AObjetEmpilable;
    else FPremierObjetEmpilable = AObjetEmpilable;
    FDernierObjetEmpilable = AObjetEmpilable;
}

bool TPileObjetsEmpilables::TryDepiler(TObjetEmpilable*& AObjetEmpilable, const TObjetEmpilable* APasLui)
{
    TObjetEmpilable* p = FPremierObjetEmpilable;
    // Only the head is compared with APasLui; objects behind it are not tried.
    if (!p || p == APasLui) return false;
    FPremierObjetEmpilable = p->FSuivant;
    // A stale tail would make the next Empiler link behind an object already handed out.
    if (!FPremierObjetEmpilable) FDernierObjetEmpilable = nullptr;
    p->FSuivant = nullptr;
    AObjetEmpilable = p;
    return true;
}

void TPileObjetsEmpilables::TransfererDepuis(TPileObjetsEmpilables& APile)
{
    // Transferring a queue to itself would close the chain into a loop, then lose it.
    if (&APile == this || APile.EstVide()) return;
    if (FDernierObjetEmpilable) FDernierObjetEmpilable->FSuivant = APile.FPremierObjetEmpilable;
    else FPremierObjetEmpilable = APile.FPremierObjetEmpilable;
    FDernierObjetEmpilable = APile.FDernierObjetEmpilable;
    APile.FPremierObjetEmpilable = APile.FDernierObjetEmpilable = nullptr;
}

void TPileObjetsEmpilables::Vider(bool ADetruireObjets)
{
    TObjetEmpilable* p = FPremierObjetEmpilable;
    FPremierObjetEmpilable = FDernierObjetEmpilable = nullptr;
    while (p) {
        // The link must be read before it is cleared and the object freed.
        TObjetEmpilable* s = p->FSuivant;
        p->FSuivant = nullptr;
        if (ADetruireObjets) FreeObject(p);
        p = s;
    }
}
