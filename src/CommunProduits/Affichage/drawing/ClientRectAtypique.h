#pragma once
// A container whose client rectangle is not its full size minus its borders: it computes
// it without a window, from (0, 0, width, height), for the minimum-size computation.
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Interface.h"

struct IClientRectAtypique : virtual IInterface
{
    VW_INTERFACE(IClientRectAtypique, "{6E0F3B52-94C1-4D7A-8E2B-1F5A7C39D064}")
    virtual TRect GetClientRectAtypique() = 0;
};
