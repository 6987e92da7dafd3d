#pragma once
// The pieces of an anti-aliased path as a test expects them.
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

inline TElementCheminGP ArcGP(int32_t x, int32_t y, int32_t w, int32_t h, float debut, float balayage)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Arc;
    e.Rect = {x, y, w, h};
    e.Debut = debut;
    e.Balayage = balayage;
    return e;
}

inline TElementCheminGP LigneGP(TPoint a, TPoint b)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Line;
    e.Points = {a, b};
    return e;
}

inline TElementCheminGP FermerGP()
{
    return {};
}
