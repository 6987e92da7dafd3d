#pragma once
// The programs of the product family (one byte; binary formats store the ordinal, text forms
// the name). The numbering is fixed: a new product takes the next free value.
#include "core/EnumSet.h"

VW_ENUM(TypeProduitVelloriaWorks, uint8_t, PVW_NONASSIGNE, PVW_BRANIX, PVW_OKT, PVW_SCRIVO, PVW_MD, PVW_BASEUTILISATEUR,
        PVW_CSTEST, PVW_PROTECTION, PVW_OUTIL, PVW_CONSOLEHEBMD, PVW_CONSOLEHEBSCR, PVW_SCRIVOPRIM, PVW_CONSOLEHEBSCRPRIM,
        PVW_CONNECTEURSAVBASECLIENT, PVW_ANONYMISATEUR, PVW_INSTALLATEURVW, PVW_CONSOLEHEBOKT);
using TypeProduitsVelloriaWorks = EnumSet<TypeProduitVelloriaWorks>;
