#pragma once
// Numbering of items in decimal, letters (A..Z, AA..) or Roman numerals.
#include <QString>
#include <cstdint>

enum class TypeNumerotation : uint8_t { n123, nABC, NRoman };

class TNumerotation
{
public:
    // 0 gives "0" in decimal and an empty text in the two other styles; negative values too.
    static QString IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat);
};
