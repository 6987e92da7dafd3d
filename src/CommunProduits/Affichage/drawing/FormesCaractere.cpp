/*
 * Draws a short text inside a shape: arrow labels, capsule buttons and framed characters. Each
 * routine measures with the canvas's own font, derives the geometry, paints the shape and then the
 * text over it with a clear brush. The framed characters take the longest path: the font and text
 * are reduced until they fit, the result is filled in, and a measure-only call leaves before
 * anything is painted. The canvas's pen, brush and font are working state throughout, so the order
 * of changes and measurements matters.
 */
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The face of small badges: unknown here, so it falls back like every face we do not carry.
const QString& NomPetitePolice()
{
    static const QString nom = QStringLiteral("Small Fonts");
    return nom;
}

// Below this font height the small face replaces the current one; half of it is the point where a
// letter is dropped rather than shrinking further.
constexpr int32_t HauteurPetitePolice = 11;

// These two shapes grow with their text, so their font is not reduced to the given width. The
// fixed rectangle is deliberately absent.
bool EstRectangleExtensible(TypeCharShape AForme)
{
    return AForme == TypeCharShape::csRect || AForme == TypeCharShape::csRoundRect;
}

// A rounded rectangle without anti-aliasing, as a plain canvas would draw it: the corners are
// quarter ellipses of that size.
void TracerRectangleArrondi(TCanvas& ACanvas, const TRect& ARect, int32_t ACoin)
{
    TGraphicsGP g(ACanvas);
    const TCheminGP chemin = CheminArrondi(ARect, std::max(1, ACoin));
    // Filled before it is outlined, so the fill cannot cover the inner half of the pen.
    if (ACanvas.Brush.Style != TBrushStyle::bsClear)
        g.FillPath(BrosseGP(ACanvas, HatchStyleTotal, 0), chemin);
    if (ACanvas.Pen.Style != TPenStyle::psClear)
        g.DrawPath(PlumeGP(ACanvas), chemin);
}

// The points must come closed, with the first one repeated at the end. The plain canvas outlines
// with its own pen, so AContour acts on the GDI+ path alone.
void TracerPolygone(TCanvas& ACanvas, const TPointArr& APoints, bool AContour, bool AAvecGDIPlus)
{
    if (!AAvecGDIPlus) {
        ACanvas.Polygon(APoints);
        return;
    }
    auto g = CreerGraphicsGDIPlus(ACanvas);
    // Index of the last point, which is also the number of edges: a triangle passed as four points
    // gives 3.
    const int32_t dernier = int32_t(APoints.size()) - 1;
    RemplirPolygoneGP(*g, ACanvas, APoints, dernier, 0, HatchStyleTotal);
    if (AContour)
        TracerPolyligneGP(*g, ACanvas, APoints, dernier);
}

// Angles grow clockwise on screen, from the right. The pentagon starts at -18 degrees so that its
// fifth vertex, at 270, points straight up; the octagon starts at 22.5 degrees so that it has flat
// sides at the top, bottom, left and right. Other shapes get 0 vertices, which yields an empty
// point list.
int32_t NombreSommets(TypeCharShape AForme, double& ADepart)
{
    switch (AForme) {
    case TypeCharShape::csLosange: ADepart = 0; return 4;
    case TypeCharShape::csPentagon: ADepart = -std::numbers::pi / 10; return 5;
    case TypeCharShape::csHexagon: ADepart = 0; return 6;
    case TypeCharShape::csOctogon: ADepart = std::numbers::pi / 8; return 8;
    default: ADepart = 0; return 0;
    }
}

} // namespace

TRect TracerEtiquetteFleche(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& AAncre, int32_t ALargeurMax,
                            const QString& ATexte, int32_t ACote, TColor ACouleurFond, TColor ACouleurBord)
{
    const TSize t = ACanvas.TextExtent(ATexte);
    // An odd height makes d even, so the tip at d / 2 falls exactly in the middle. A text 50 wide
    // and 14 high gives 16, raised to 17, then d = 16 and a width of 50 + 2 * 16 = 82: one d at
    // each end for the point and the round cap.
    const int32_t e = RendreImpair(int32_t(t.cy * 1.2), true);
    const int32_t d = e - 1;
    int32_t largeur = t.cx + 2 * d;
    if (ALargeurMax > 0)
        largeur = std::min(largeur, ALargeurMax);

    TRect r;
    r.Left = ACote == 0 ? AAncre.Left : AAncre.Left - largeur;
    // With e = 17 the label runs from 8 pixels above the anchor's top to 9 below, so the anchor
    // line is its middle row.
    r.Top = AAncre.Top - e / 2;
    r.Bottom = r.Top + e;
    r.Right = r.Left + largeur;
    const TRectGP c = RectGPContour(ACanvas, r);
    const int32_t x = c.X, y = c.Y, w = c.Width, h = c.Height;

    TCheminGP chemin;
    // The pieces follow one another around the outline. On side 0 the two lines form the tip at
    // the left, then the arc goes from its bottom through the right to its top, and closing the
    // figure adds the top edge. Side 1 is the mirror image: the arc goes from its top through the
    // left to its bottom before the tip. Changing the order of the pieces would make edges cross.
    if (ACote == 0) {
        chemin.AddLine({x + d / 2, y - 1}, {x, y + d / 2});
        chemin.AddLine({x, y + d / 2}, {x + d / 2, y + h});
        chemin.AddArc(x + w - d, y - 1, d, d, 90, -180);
    } else {
        chemin.AddArc(x, y - 1, d, d, -90, -180);
        chemin.AddLine({x + w - d / 2, y + h}, {x + w, y + d / 2});
        chemin.AddLine({x + w, y + d / 2}, {x + w - d / 2, y - 1});
    }
    chemin.CloseFigure();
    AGraphics.FillPath(TBrosseGP{CouleurGP(ACouleurFond, 0)}, chemin);
    AGraphics.DrawPath(TPlumeGP{CouleurGP(ACouleurBord, 0), 1, TypeDashStyleGP::Solid}, chemin);

    // Built from the contour rectangle rather than from r, so the text is centred in what was
    // really outlined.
    const TRect resultat = Rect(x, y, x + w, y + h);
    // The whole brush is saved because the text needs a clear one, without which it could paint a
    // background over the label.
    const TBrush pinceau = ACanvas.Brush;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    TRect texte = resultat;
    texte.Offset(0, -1);
    TracerTexteDansRect(ACanvas, texte, ATexte, TAlignment::taCenter, {TypeOptionTexte::otUneLigne}, clNone);
    ACanvas.Brush = pinceau;
    return resultat;
}

void TracerBoutonGelule(TGraphicsGP& /*AGraphics*/, TCanvas& ACanvas, const TRect& ARect, const QString& ATexte,
                        const TGraphic* AImage, int32_t ACoteImage)
{
    // Leaves before any canvas state is touched, so there is nothing to restore.
    if (ACoteImage == 2)
        return;
    const TPenStyle stylePlume = ACanvas.Pen.Style;
    const TBrushStyle stylePinceau = ACanvas.Brush.Style;

    // The fill is painted without a pen; the outline comes last, over the picture and the text.
    ACanvas.Pen.Style = TPenStyle::psClear;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    TracerGelule(ACanvas, ARect, 0);

    const int32_t s2 = ScaleSelonDPI(2), s3 = ScaleSelonDPI(3);
    // Takes half the height off horizontally, the radius of the round ends, so that the content
    // stays in the straight part.
    TRect texte = Retreci(ARect, ARect.Height() / 2, 0);
    ACanvas.Brush.Style = TBrushStyle::bsClear;

    if (AImage) {
        const TAlignment cote = ACoteImage == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify;
        TRect place;
        // When the picture is missing its size or there is no room for it, it is skipped and the
        // text keeps the full width.
        if (RectGraphicAjuste(Retreci(texte, 0, s2), AImage, cote, TVerticalAlignment::taVerticalCenter, place)) {
            // The text gives up the picture's place plus a scaled gap of 3, then is centred in
            // what remains, not in the whole capsule.
            if (ACoteImage == 0)
                texte.Left = place.Right + s3;
            else
                texte.Right = place.Left - s3;
            TracerGraphicAjuste(ACanvas, place.Left, texte.Top + s2, place.Right, texte.Bottom - s2, AImage,
                                TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
        }
    }
    TracerTexteDansRect(ACanvas, texte, ATexte, TAlignment::taCenter, {TypeOptionTexte::otUneLigne}, clNone);

    // The outline is drawn solid whatever the pen's style was; the original style serves here just
    // to tell whether an outline is wanted.
    if (stylePlume != TPenStyle::psClear) {
        ACanvas.Pen.Style = TPenStyle::psSolid;
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        TracerGelule(ACanvas, ARect, 0);
    }
    ACanvas.Brush.Style = stylePinceau;
    ACanvas.Pen.Style = stylePlume;
}

// Works in this order: choose a font size from the height, reduce font and text to the width,
// measure the ink, size the shape, shrink again for the triangle and the T-card, centre the text,
// then paint. Later steps use sizes measured by earlier ones, so a change of font or text must be
// followed by a new measurement.
TShapeDrawResult TracerFormeCaractere(TCanvas& ACanvas, TypeCharShape AForme, const TRect& ARect,
                                      const TCtrlColors& ACouleurs, const QString& ATexte, TypeSurface ASurface,
                                      TypePerimetre APerimetre, bool AMesureSeule, bool AAvecGDIPlus)
{
    const TFont police = ACanvas.Font;
    const TBrush pinceau = ACanvas.Brush;
    const TColor couleurPlume = ACanvas.Pen.Color;
    const auto restaurer = [&] {
        ACanvas.Font.Color = police.Color;
        ACanvas.Pen.Color = couleurPlume;
        ACanvas.Brush = pinceau;
        ACanvas.Font.Height = police.Height;
        ACanvas.Font.Name = police.Name;
        ACanvas.Font.Style = police.Style;
    };
    // Set before the first measurement, since bold text is wider.
    ACanvas.Font.Style = {TFontStyle::fsBold};

    TShapeDrawResult resultat;
    TRect forme = ARect;
    const int32_t h = ARect.Height(), w = ARect.Width();
    const bool etroite = AForme == TypeCharShape::csLosange || AForme == TypeCharShape::csTriangle;
    // Diamonds and triangles have less room for text, so they take two thirds of the height
    // instead of three quarters: a height of 24 gives 16 or 18.
    ACanvas.Font.Height = int32_t(std::nearbyint(h * (etroite ? 2.0 : 3.0) / (etroite ? 3.0 : 4.0)));
    const int32_t m = ScaleValeurDPI(2, GetPPICourant());
    QString texte = ATexte;
    int32_t tw = ACanvas.TextWidth(texte);

    // The fixed rectangle reduces even a single character; the other shapes do so from two
    // characters on, and the extensible rectangles never here. With w = 24, m = 2, a text 40 wide
    // and a font height of 18, the new height is 18 * 20 / 40 = 9.
    const bool reduire =
        AForme == TypeCharShape::csFixedRect || (texte.size() >= 2 && !EstRectangleExtensible(AForme));
    // A text without width never needs a smaller font (and must not divide by zero).
    if (reduire && w - 2 * m < tw && tw > 0) {
        // A rectangle narrower than its margins keeps a one-pixel font rather than a negative
        // height, which would mean another unit.
        ACanvas.Font.Height = std::max(1, int32_t(double(ACanvas.Font.Height) * (w - 2 * m) / tw));
        tw = ACanvas.TextWidth(texte);
    }
    if (ACanvas.Font.Height < HauteurPetitePolice)
        ACanvas.Font.Name = NomPetitePolice();
    if (texte.size() > 1) {
        // Stops at two characters even if they are still too wide.
        while (texte.size() > 2 && w - 2 * m < tw) {
            texte.chop(1);
            tw = ACanvas.TextWidth(texte);
        }
    }

    // From here on tw and th are the size of the visible ink, not the advance width, so that
    // glyphs with uneven blank margins still look centred.
    TSize encre;
    TPoint origine;
    MesurerEncreTexte(ACanvas, texte, encre, origine);
    tw = encre.cx;
    int32_t th = encre.cy;

    // A filled shape has a thin pen, white when it has an edging; a framed one has a two-pixel pen
    // in the border colour on white. The pen width set here also decides the insets and clearances
    // below.
    if (ASurface == TypeSurface::sRemplie) {
        ACanvas.Pen.Width = 1;
        ACanvas.Pen.Color = APerimetre == TypePerimetre::pSans ? ACouleurs.FBorderColor : clWhite;
        ACanvas.Brush.Color = ACouleurs.FClientColor;
    } else {
        ACanvas.Pen.Width = 2;
        ACanvas.Pen.Color = ACouleurs.FBorderColor;
        ACanvas.Brush.Color = clWhite;
    }
    ACanvas.Font.Color = ACouleurs.FFontColor;
    resultat.FPenColor = ACanvas.Pen.Color;
    resultat.FBrushColor = ACanvas.Brush.Color;

    // The width is at least the height, so a short text gives a square: with h = 24 and m = 2, ink
    // 30 wide gives 38 and ink 5 wide gives 24.
    if (EstRectangleExtensible(AForme))
        forme.Right = forme.Left + std::max(4 * m + tw, h);
    else if (AForme == TypeCharShape::csCircle)
        forme.Bottom = forme.Top + forme.Width();

    // The outline as drawn: cut to the given rectangle, a frame inside its pen.
    TRect r = forme;
    // Only r is cut. The uncut rectangle is still what the text is centred in and what the caller
    // receives.
    r.Right = std::min(r.Right, r.Left + w);
    r.Bottom = std::min(r.Bottom, r.Top + h);
    const int32_t o = ACanvas.Pen.Width / 2;
    const bool encadree = ASurface == TypeSurface::sEncadree;
    // Done now for these two shapes because the fit test below measures against r; the other
    // polygons are inset just before they are drawn.
    if (encadree && (AForme == TypeCharShape::csTriangle || AForme == TypeCharShape::csFicheT))
        r.Inflate(-o, -o);
    // The triangle and the T-card are narrower than their rectangle where the text lies: the
    // font shrinks until the ink clears the outline's pen.
    const int32_t jeu = ACanvas.Pen.Width;
    // Captures by reference, so each call sees the latest ink measures. For a triangle 40 by 40 at
    // the origin, a font height of 16 and ink starting 4 lower put the ink's top at 28, where the
    // half width is 20 * 28 / 40 = 14; with a one-pixel pen the ink may be 26 wide.
    auto inkTient = [&](int32_t AHauteurPolice) {
        if (AForme == TypeCharShape::csTriangle) {
            const int32_t haut = r.Bottom - AHauteurPolice + origine.Y;
            if (haut + th > r.Bottom - jeu || r.Height() <= 0)
                return false;
            const double demiLargeur = r.Width() / 2.0 * (haut - r.Top) / r.Height();
            return tw / 2.0 + jeu <= demiLargeur;
        }
        if (AForme == TypeCharShape::csFicheT) {
            // Width of the stem, the narrowest part the centred text crosses: 40 by 40 leaves 40 -
            // 2 * 8 = 24.
            const int32_t pied = r.Width() - 2 * (r.Height() / 5);
            return tw + 2 * jeu <= pied && th + 2 * jeu <= r.Height();
        }
        return true;
    };
    const int32_t hauteurDepart = ACanvas.Font.Height;
    const QString nomDepart = ACanvas.Font.Name;
    // Each pass lowers the height by a tenth, at least 1, or removes a letter, so the loop ends; a
    // single letter may go down to height 1.
    while (!texte.isEmpty() && ACanvas.Font.Height > 1 && !inkTient(ACanvas.Font.Height)) {
        ACanvas.Font.Height = ACanvas.Font.Height - std::max(1, ACanvas.Font.Height / 10);
        if (ACanvas.Font.Height < HauteurPetitePolice / 2 && texte.size() > 1) {
            // Too small to read: a letter less at the starting size instead.
            texte.chop(1);
            ACanvas.Font.Height = hauteurDepart;
            ACanvas.Font.Name = nomDepart;
        } else if (ACanvas.Font.Height < HauteurPetitePolice)
            ACanvas.Font.Name = NomPetitePolice();
        // The next fit test and the centring both depend on these values, and the font or the text
        // has just changed.
        MesurerEncreTexte(ACanvas, texte, encre, origine);
        tw = encre.cx;
        th = encre.cy;
    }

    // The ink's own offset is subtracted because TextOut places the text cell, not the ink. Halves
    // round up: 24 - 9 = 15 gives 7 + 1 = 8.
    const int32_t x = forme.Left + (forme.Width() - tw) / 2 - origine.X + (EstImpair(forme.Width() - tw) ? 1 : 0);
    const int32_t y = forme.Top + (forme.Height() - th) / 2 - origine.Y + (EstImpair(forme.Height() - th) ? 1 : 0);
    resultat.FTextRect = Rect(x, y, x + tw, y + th);
    resultat.FShapeRect = forme;

    // The result is complete at this point, so measuring needs no painting. Leaving here also
    // keeps values outside the known shapes away from the drawing switch.
    if (AMesureSeule || AForme == TypeCharShape::csInvalid || AForme > TypeCharShape::csOctogon) {
        restaurer();
        ACanvas.Pen.Width = 1;
        return resultat;
    }

    // False just for a filled shape without edging.
    const bool contour = !(ASurface == TypeSurface::sRemplie && APerimetre == TypePerimetre::pSans);
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    int32_t yTexte = y;

    switch (AForme) {
    case TypeCharShape::csRect:
    case TypeCharShape::csFixedRect:
        if (encadree)
            r.Offset(o, o);
        ACanvas.Rectangle(r);
        break;
    case TypeCharShape::csRoundRect:
        if (encadree)
            r.Offset(o, o);
        if (AAvecGDIPlus) {
            TracerFormeGDIPlus(ACanvas, r, 0, 10);
        } else {
            int32_t coin = ScaleSelonDPI(10);
            // The corner is limited to a quarter of the shorter side: 38 by 24 gives 6, and if the
            // scaled corner is 10, 6 is used with a thinner pen.
            const int32_t quart = std::min(r.Height(), r.Width()) / 4;
            if (quart < coin) {
                coin = quart;
                ACanvas.Pen.Width = 1;
            }
            TracerRectangleArrondi(ACanvas, r, coin);
        }
        break;
    case TypeCharShape::csCircle:
        if (AAvecGDIPlus) {
            auto g = CreerGraphicsGDIPlus(ACanvas);
            RemplirEllipseGP(*g, ACanvas, r, 0, HatchStyleTotal);
            if (contour)
                TracerEllipseGP(*g, ACanvas, r);
        } else {
            ACanvas.Ellipse(r);
        }
        break;
    case TypeCharShape::csTriangle: {
        const int32_t cx = r.Left + r.Width() / 2;
        TracerPolygone(ACanvas, {{cx, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {cx, r.Top}}, contour,
                       AAvecGDIPlus);
        // The text sits at the base, where the triangle is widest. The fit test assumes this same
        // position, so both must change together.
        yTexte = r.Bottom - ACanvas.Font.Height;
        break;
    }
    case TypeCharShape::csFicheT: {
        const int32_t hf = r.Height();
        // For a height of 40, the arms stick out 8 on each side and the head is 10 high. The side
        // cut depends on the height, not the width.
        const int32_t x1 = r.Left + hf / 5, x2 = r.Right - hf / 5, y1 = r.Top + hf / 4;
        const int32_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
        const TPointArr points = {{L, T}, {R, T}, {R, y1}, {x2, y1}, {x2, B}, {x1, B}, {x1, y1}, {L, y1}, {L, T}, {R, T}};
        TracerPolygone(ACanvas, points, contour, AAvecGDIPlus);
        break;
    }
    // Diamond, pentagon, hexagon and octagon, the invalid shape having left earlier.
    default: {
        if (encadree)
            r.Inflate(-o, -o);
        double depart = 0;
        const int32_t n = NombreSommets(AForme, depart);
        TracerPolygone(ACanvas, PointsPolygoneRegulier(r, n, depart), contour, AAvecGDIPlus);
        break;
    }
    }

    // A solid brush here could paint a box behind the letters over the shape.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    if (!texte.isEmpty())
        ACanvas.TextOut(x, yTexte, texte);
    restaurer();
    ACanvas.Pen.Width = 1;
    return resultat;
}

// The radius comes from the width alone, so the rectangle is expected to be square. From (0, 0,
// 20, 20) with 4 vertices and angle 0, the points are (20, 10), (10, 20), (0, 10), (10, 0) and
// (20, 10) again.
TPointArr PointsPolygoneRegulier(const TRect& ACarre, int32_t ANombre, double ADepart)
{
    TPointArr points;
    if (ANombre <= 0)
        return points;
    const int32_t rayon = ACarre.Width() / 2;
    const int32_t cx = ACarre.Left + rayon, cy = ACarre.Top + rayon;
    points.reserve(size_t(ANombre) + 1);
    for (int32_t i = 0; i < ANombre; ++i) {
        const double a = ADepart + i * 2 * std::numbers::pi / ANombre;
        // The offset is rounded before the centre is added, which keeps opposite vertices at equal
        // distances from the centre.
        points.push_back({int32_t(std::nearbyint(rayon * std::cos(a))) + cx,
                          int32_t(std::nearbyint(rayon * std::sin(a))) + cy});
    }
    points.push_back(points.front());
    return points;
}
