#pragma once
// The drawing state of a list cell, handed to every routine that draws one.
#include "core/EnumSet.h"

#include <cstdint>

VW_ENUM(TOkTDrawState, uint8_t, gdSelected, gdFixed, gdAlternate1, gdAlternate2, gdNotEditable);
using TListOkTDrawState = EnumSet<TOkTDrawState>;
