#pragma once
// What the calendars and their customisations share: the weekdays, how the month list is made,
// and how a marked date is drawn.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <QHash>
#include <cstdint>

VW_ENUM(TbsDaysOfWeek, uint8_t, Sun, Mon, Tue, Wed, Thu, Fri, Sat);
using TbsDaysOfWeeks = EnumSet<TbsDaysOfWeek>;

// MAM_AnneeCivile: the months of the shown date's year; MAM_TousEntreMinEtMax: every month from
// the lowest to the highest date, each with its year.
VW_ENUM(TypeModeAffichageMois, uint8_t, MAM_AnneeCivile, MAM_TousEntreMinEtMax);

struct TypeStyleDateMarquees
{
    TFontStyles FontStyles;
    TColor FontCouleur = clNone;
    TColor CouleurBordure = clNone;
    uint16_t LargeurBordure = 0;
};

// Day number (integer part of the date) to its style.
using TypeDatesMarquees = QHash<int32_t, TypeStyleDateMarquees>;
