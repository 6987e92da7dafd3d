#pragma once
// A short text inside a shape: the tag-shaped labels of lists, the capsule buttons of HTML
// inputs and the framed characters (letter badges, icon-font glyphs) in ten shapes. Colours
// and styles come from the canvas, as for the other shapes; each routine gives the canvas
// back as it found it.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

#include <QString>

class TGraphic;

struct TShapeDrawResult
{
    TRect  FTextRect;    // where the text was (or would be) drawn
    TRect  FShapeRect;   // the shape's rectangle after the size rules
    TColor FPenColor = clNone;
    TColor FBrushColor = clNone;

    friend bool operator==(const TShapeDrawResult&, const TShapeDrawResult&) = default;
};

// A label pointing left (side 0: it starts at the anchor's left edge) or right (side 1: it
// ends there), centred on the anchor's top; a maximum width of 0 or less sets no limit.
// Returns the label's rectangle.
TRect TracerEtiquetteFleche(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& AAncre, int32_t ALargeurMax,
                            const QString& ATexte, int32_t ACote, TColor ACouleurFond, TColor ACouleurBord);
// A capsule in the brush colour, outlined in the pen colour unless the pen is clear, with the
// picture left (side 0) or right (side 1) of the text; side 2 draws nothing. The capsule
// makes its own graphics object.
void TracerBoutonGelule(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const QString& ATexte,
                        const TGraphic* AImage, int32_t ACoteImage);
// The text in a shape sized from the rectangle's height: the font shrinks and the text loses
// its last characters to fit narrow shapes, rectangles widen instead. With AMesureSeule only
// the result is computed.
TShapeDrawResult TracerFormeCaractere(TCanvas& ACanvas, TypeCharShape AForme, const TRect& ARect,
                                      const TCtrlColors& ACouleurs, const QString& ATexte, TypeSurface ASurface,
                                      TypePerimetre APerimetre, bool AMesureSeule, bool AAvecGDIPlus);
// The n vertices of a regular polygon on the circle inscribed in the square, from the start
// angle (radians, clockwise on screen), and the first one again to close it.
TPointArr PointsPolygoneRegulier(const TRect& ACarre, int32_t ANombre, double ADepart);
