#pragma once
// The country for which an installation is distributed (one byte).
#include "core/EnumSet.h"

VW_ENUM(TypePaysDistribution, uint8_t, FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE, ANGLETERRE, MAROC, CANADA,
        USA);
using TypePaysDistributions = EnumSet<TypePaysDistribution>;
