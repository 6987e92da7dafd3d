#pragma once
// An intrusive first-in first-out queue of objects: the jobs handed to worker
// threads derive from TObjetEmpilable.
#include "core/Object.h"

class TObjetEmpilable : public TObject
{
    VW_CLASS(TObjetEmpilable, TObject)
public:
    TObjetEmpilable* Suivant() const { return FSuivant; }

private:
    friend class TPileObjetsEmpilables;
    TObjetEmpilable* FSuivant = nullptr;   // next object of its queue
};

class TPileObjetsEmpilables
{
public:
    TPileObjetsEmpilables() = default;
    TPileObjetsEmpilables(const TPileObjetsEmpilables&) = delete;
    TPileObjetsEmpilables& operator=(const TPileObjetsEmpilables&) = delete;
    // Frees the objects still queued.
    ~TPileObjetsEmpilables();

    // Appends at the tail; nil is ignored.
    void Empiler(TObjetEmpilable* AObjetEmpilable);
    // False when empty or when the head is APasLui; otherwise unlinks and returns the head.
    bool TryDepiler(TObjetEmpilable*& AObjetEmpilable, const TObjetEmpilable* APasLui = nullptr);
    bool EstVide() const { return FPremierObjetEmpilable == nullptr; }
    // Moves every object of APile to our tail, in order; APile ends empty.
    void TransfererDepuis(TPileObjetsEmpilables& APile);
    // Frees the objects when asked; the queue ends empty in every case.
    void Vider(bool ADetruireObjets);
    TObjetEmpilable* Premier() const { return FPremierObjetEmpilable; }

private:
    TObjetEmpilable* FPremierObjetEmpilable = nullptr;
    TObjetEmpilable* FDernierObjetEmpilable = nullptr;
};
