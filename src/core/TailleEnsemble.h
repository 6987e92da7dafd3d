#pragma once
// Storage size of a set value, as the original laid sets out: one bit per ordinal, starting at
// the lowest ordinal rounded down to a multiple of 8.
#include <cstdint>

// Sizes of 8 and more unchanged; below, the smallest power of two not below (0 and 1 give 1).
constexpr int32_t ArrondirTailleEnsemble(int32_t ATaille)
{
    if (ATaille >= 8) return ATaille;
    if (ATaille <= 1) return 1;
    if (ATaille == 2) return 2;
    if (ATaille <= 4) return 4;
    return 8;
}

// Bytes of a set over the ordinals AMin..AMax: AMax div 8 - AMin div 8 + 1, optionally rounded.
constexpr int32_t TailleEnsembleEnOctets(int32_t AMin, int32_t AMax, bool AArrondir)
{
    const int32_t t = AMax / 8 - AMin / 8 + 1;
    return AArrondir ? ArrondirTailleEnsemble(t) : t;
}
