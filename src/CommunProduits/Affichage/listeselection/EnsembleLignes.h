#pragma once
// TEnsembleLignes: the frame's added or removed lines, a strictly ascending array of line numbers
// whose first and last elements leave in constant time. Emptying a choice line by line in
// increasing order (what "uncheck all" does) then costs one step per line instead of moving the
// whole rest of the array each time.
#include "core/containers/TypeEnsemble.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

class TEnsembleLignes
{
public:
    TEnsembleLignes() = default;
    TEnsembleLignes(const TypeEnsemble<int32_t>& AEnsemble) { *this = AEnsemble; }
    TEnsembleLignes& operator=(const TypeEnsemble<int32_t>& AEnsemble)
    {
        const std::span<const int32_t> v = AEnsemble.Vue();
        FValeurs.assign(v.begin(), v.end());
        FDebut = 0;
        return *this;
    }

    int32_t Count() const { return int32_t(FValeurs.size()) - FDebut; }
    bool IsEmpty() const { return Count() == 0; }
    std::span<const int32_t> Vue() const { return {FValeurs.data() + FDebut, size_t(Count())}; }
    int32_t operator[](int32_t APos) const { return Vue()[size_t(APos)]; }
    TypeEnsemble<int32_t> Ensemble() const { return TypeEnsemble<int32_t>(Vue()); }

    bool Contains(int32_t X) const { return std::binary_search(Debut(), FValeurs.end(), X); }

    void Clear()
    {
        FValeurs.clear();
        FDebut = 0;
    }

    // Inserts X at its place; false when it was there.
    bool Add(int32_t X)
    {
        if (IsEmpty()) Clear();
        else if (FValeurs.back() >= X) {
            const auto p = std::lower_bound(Debut(), FValeurs.end(), X);
            if (*p == X) return false;
            // the room left by the first elements' removal takes an element that goes first
            if (p == Debut() && FDebut > 0) {
                FValeurs[size_t(--FDebut)] = X;
                return true;
            }
            Compacter();
            FValeurs.insert(std::lower_bound(FValeurs.begin(), FValeurs.end(), X), X);
            return true;
        }
        if (FValeurs.size() == FValeurs.capacity()) Compacter();
        FValeurs.push_back(X);
        return true;
    }

    // Removes X; false when it was not there.
    bool Remove(int32_t X)
    {
        const auto p = std::lower_bound(Debut(), FValeurs.end(), X);
        if (p == FValeurs.end() || *p != X) return false;
        if (p == Debut()) ++FDebut;
        else FValeurs.erase(p);
        if (IsEmpty()) Clear();
        return true;
    }

private:
    std::vector<int32_t>::iterator Debut() { return FValeurs.begin() + FDebut; }
    std::vector<int32_t>::const_iterator Debut() const { return FValeurs.begin() + FDebut; }
    // Drops the room before the first element.
    void Compacter()
    {
        if (FDebut == 0) return;
        FValeurs.erase(FValeurs.begin(), Debut());
        FDebut = 0;
    }

    std::vector<int32_t> FValeurs;   // from FDebut on: the elements, strictly ascending
    int32_t              FDebut = 0;
};
