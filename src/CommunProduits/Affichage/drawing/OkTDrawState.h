#pragma once
// The drawing state of a list cell, handed to every routine that draws one.
#include "CommunProduits/Affichage/drawing/Ensemble.h"

#include <cstdint>

enum class TOkTDrawState : uint8_t { gdSelected, gdFixed, gdAlternate1, gdAlternate2, gdNotEditable };
using TListOkTDrawState = TEnsemble<TOkTDrawState>;
