#pragma once
// The 8 × 8 patterns of the 53 hatch styles, one byte a row, the high bit on the left.
#include <array>
#include <cstdint>

using THatchPattern = std::array<uint8_t, 8>;

// Styles outside 0..52 give an empty pattern.
THatchPattern HatchPattern(int32_t AStyle);
