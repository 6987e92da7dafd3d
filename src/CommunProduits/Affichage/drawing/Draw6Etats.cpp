/*
 * Draws the small parts of custom-painted controls with plain canvas calls: button faces by state,
 * colour veils, tick boxes, radio marks, triangles, arrows and simple symbols. Button and mark
 * colours come mainly from a shared grey scale, and the button faces also follow the dark mode.
 * Triangles, arrows, marks and symbols save the pen and brush colours and styles and put them back
 * at the end. The face, fill and plain shape routines leave the colours they set on the canvas, so
 * their callers do the saving where it matters.
 */
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QImage>
#include <algorithm>

namespace {

// The index must lie within the table; the callers here pass constants from 0 to 8.
TColor Gris(int i) { return NuancesGris[size_t(i)]; }

// The dark mode's faces of a button at rest and disabled: white glyphs read on the first
// (16:1), the hovered grey 7 and the pressed grey 8 stay apart from it.
constexpr TColor FaceNormaleSombre = HtmlColor(0x2D2D2D);
constexpr TColor FaceInactiveSombre = HtmlColor(0x1E1E1E);

// Needs at least one point, as the box starts from the first. Right and bottom are the largest
// coordinates themselves, not one past them.
TRect BoiteDesPoints(const TPointArr& P)
{
    TRect r{P[0].X, P[0].Y, P[0].X, P[0].Y};
    for (const TPoint& p : P) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

} // namespace

// The values are passed by position: pen colour, brush colour, brush style, pen style. Their order
// has to follow the fields of the structure.
TypeEtatCrayonPinceau SauverCrayonPinceau(const TCanvas& ACanvas)
{
    return {ACanvas.Pen.Color, ACanvas.Brush.Color, ACanvas.Brush.Style, ACanvas.Pen.Style};
}

void RestaurerCrayonPinceau(TCanvas& ACanvas, const TypeEtatCrayonPinceau& AEtat)
{
    ACanvas.Pen.Color = AEtat.CouleurCrayon;
    ACanvas.Brush.Color = AEtat.CouleurPinceau;
    ACanvas.Brush.Style = AEtat.StylePinceau;
    ACanvas.Pen.Style = AEtat.StyleCrayon;
}

// Besides painting the face, it leaves the font colour of the state on the canvas, ready for the
// caption drawn next. The caller's background applies at rest and disabled only; the hovered and
// pressed faces take their greys whatever was passed.
void TracerFondEtat(TCanvas& ACanvas, const TRect& ARect, EnumFBITypeImage AEtat, bool AAvecCadre, TColor ACouleurFond,
                    TColor ACouleurTexte, TColor ACouleurTexteActif)
{
    const TColor texte = ACouleurTexte == clNone ? CouleurGlyphe(true) : ACouleurTexte;
    const TColor texteActif = ACouleurTexteActif == clNone ? clWhite : ACouleurTexteActif;
    const bool sombre = EstModeSombre();
    // Frame of the resting and disabled states; the other states replace it below.
    TColor cadre = CouleurBordure();
    switch (AEtat) {
    case EnumFBITypeImage::FBITI_Normal:
        ACanvas.Font.Color = texte;
        // the light faces do not carry the dark mode's white glyphs: dark faces there
        ACanvas.Brush.Color = ACouleurFond != clNone ? ACouleurFond : sombre ? FaceNormaleSombre : Gris(0);
        break;
    case EnumFBITypeImage::FBITI_Disabled:
        // A disabled button ignores the caller's text colour, so that it looks disabled whatever
        // colours it was given.
        ACanvas.Font.Color = CouleurGlyphe(false);
        ACanvas.Brush.Color = ACouleurFond != clNone ? ACouleurFond : sombre ? FaceInactiveSombre : Gris(2);
        break;
    case EnumFBITypeImage::FBITI_Click:
    case EnumFBITypeImage::FBITI_Down:
        ACanvas.Font.Color = texteActif;
        ACanvas.Brush.Color = Gris(7);
        // In light mode the frame has the same grey as the face and merges with it; in dark mode
        // grey 0 sets it off.
        cadre = sombre ? Gris(0) : Gris(7);
        break;
    case EnumFBITypeImage::FBITI_MouseOn:
        ACanvas.Font.Color = texte;
        ACanvas.Brush.Color = sombre ? Gris(7) : Gris(3);
        cadre = sombre ? Gris(3) : Gris(7);
        break;
    case EnumFBITypeImage::FBITI_DownMouseOn:
        ACanvas.Font.Color = texteActif;
        ACanvas.Brush.Color = Gris(8);
        cadre = sombre ? Gris(3) : Gris(7);
        break;
    }
    // Rectangle draws its edge with the pen and its inside with the brush, so one call gives frame
    // and face; FillRect uses the brush alone.
    if (AAvecCadre) {
        ACanvas.Pen.Color = cadre;
        ACanvas.Rectangle(ARect);
    } else {
        ACanvas.FillRect(ARect);
    }
}

void RemplirRectTransparent(TCanvas& ACanvas, uint8_t AOpacite, const TRect& ARect, TColor ACouleurCadre,
                            TColor ACouleurRemplissage)
{
    if (ARect.Width() <= 0 || ARect.Height() <= 0)
        return;
    // A uniform fill: one pixel stretched over the rectangle blends the same as a bitmap of
    // its size, without allocating one.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    // Without a fill colour the pixel is fully transparent, so the blend changes nothing and only
    // the frame can show.
    if (ACouleurRemplissage == clNone) {
        pixel.fill(Qt::transparent);
    } else {
        // Resolves a system colour to its actual components, which the image needs.
        const TColor c = ColorToRGB(ACouleurRemplissage);
        pixel.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    ACanvas.AlphaBlend(ARect, TGraphic(pixel, QByteArrayLiteral("BMP")), AOpacite);
    if (ACouleurCadre != clNone) {
        // FrameRect draws with the brush, not the pen, so the frame colour goes there and stays
        // set after the call.
        ACanvas.Brush.Color = ACouleurCadre;
        ACanvas.FrameRect(ARect);
    }
}

// 0 veils in red and 1 in green; any other number draws nothing, which also protects the table
// access.
void VoilerRectRougeVert(TCanvas& ACanvas, const TRect& ARect, int32_t ACouleur)
{
    static constexpr TColor voiles[2] = {HtmlColor(0xFF0000), HtmlColor(0x008000)};
    if (ACouleur < 0 || ACouleur > 1)
        return;
    RemplirRectTransparent(ACanvas, 80, ARect, clNone, voiles[ACouleur]);
}

// A clNone colour keeps the one already on the canvas. The pen is forced solid but the brush style
// is left as it was. Nothing is restored, so callers that must keep the canvas state save it
// around the call.
TRect TracerFormePleine(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight, ShapeKind AForme,
                        TColor ACouleurCrayon, TColor ACouleurPinceau)
{
    if (ACouleurCrayon != clNone)
        ACanvas.Pen.Color = ACouleurCrayon;
    if (ACouleurPinceau != clNone)
        ACanvas.Brush.Color = ACouleurPinceau;
    ACanvas.Pen.Style = TPenStyle::psSolid;
    const TRect r = Bounds(AX, AY, AWidth, AHeight);
    if (AForme == ShapeKind::Ellipse)
        ACanvas.Ellipse(r);
    else
        ACanvas.Rectangle(r);
    return r;
}

// Draws the empty box or disc and hands back, through the last parameter, the colour the caller
// must use for the mark. The accent counts only when the control is active. Pen and brush stay
// changed, so callers save them first.
TRect TracerFondCase(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, ShapeKind AForme,
                     const TypeEtatMarque& AEtat, TColor& ACouleurMarque)
{
    TColor cadre, interieur;
    if (AEtat.Actif) {
        cadre = AEtat.Accentue ? clHighlight : Gris(8);
        interieur = clWhite;
        ACouleurMarque = Gris(8);
    } else {
        cadre = Gris(7);
        interieur = Gris(2);
        ACouleurMarque = Gris(7);
    }
    return TracerFormePleine(ACanvas, AX, AY, ATaille, ATaille, AForme, cadre, interieur);
}

TRect TracerRadio(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t ARetrait, ShapeKind AForme,
                  const TypeEtatMarque& AEtat)
{
    const TypeEtatCrayonPinceau sauve = SauverCrayonPinceau(ACanvas);
    TColor marque;
    const TRect r = TracerFondCase(ACanvas, AX, AY, ATaille, AForme, AEtat, marque);
    if (AEtat.Coche) {
        // Drops the inset when less than 2 pixels would remain for the mark. Size 13 with inset 4
        // leaves 5, so the mark is drawn 4 pixels in; size 3 with inset 1 leaves 1, so it covers
        // the whole shape.
        const int32_t i = ATaille - 2 * ARetrait < 2 ? 0 : ARetrait;
        // Pen and brush share one colour, which makes the mark a solid shape without a visible
        // edge.
        TracerFormePleine(ACanvas, AX + i, AY + i, ATaille - 2 * i, ATaille - 2 * i, AForme, marque, marque);
    }
    RestaurerCrayonPinceau(ACanvas, sauve);
    return r;
}

void TracerBoutonRadioGDI(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, const TypeEtatMarque& AEtat)
{
    const int32_t taille = RendreImpair(ATaille, true);
    // The inset grows with the size: 13 gives 13 / 4 + 1 = 4, hence a dot 5 pixels wide.
    TracerRadio(ACanvas, AX, AY, taille, taille / 4 + 1, ShapeKind::Ellipse, AEtat);
}

TRect TracerCaseACocherGDI(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, const TypeEtatMarque& AEtat)
{
    const TypeEtatCrayonPinceau sauve = SauverCrayonPinceau(ACanvas);
    TColor marque;
    const TRect r = TracerFondCase(ACanvas, AX, AY, ATaille, ShapeKind::Rectangle, AEtat, marque);
    if (AEtat.Coche) {
        ACanvas.Pen.Color = marque;
        const int32_t w = ACanvas.Pen.Width;
        ACanvas.Pen.Width = 1;
        const int32_t b = w / 2 + 2;
        const int32_t m = std::max(ATaille / 3, b + 2);
        // The tick gets its thickness from one-pixel strokes stacked downwards, twice as many as
        // the former pen width. For size 13 and width 1, b is 2 and m is 4: the first stroke runs
        // (2, 6), (4, 9), (11, 2) and the second lies one pixel lower. Subtracting 2 * w at the
        // low point keeps the last stroke inside the box.
        for (int32_t k = 0; k < 2 * w; ++k)
            ACanvas.Polyline({{AX + b, AY + k + ATaille / 2},
                              {AX + m, AY + k + ATaille - b - 2 * w},
                              {AX + ATaille - b, AY + k + b}});
    }
    RestaurerCrayonPinceau(ACanvas, sauve);
    return r;
}

TRect TracerTriangle(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AOrientation,
                     TColor ACouleurCrayon, TColor ACouleurPinceau)
{
    if (AOrientation < 0 || AOrientation > 4)
        return {};
    const TypeEtatCrayonPinceau sauve = SauverCrayonPinceau(ACanvas);
    // The tip sits halfway along the base only for an odd size: 9 gives d = 4, a base from 0 to 10
    // and a tip at 5. Orientation 4 is a right-angled corner without such a tip, hence the
    // different argument.
    const int32_t s = RendreImpair(ATaille, AOrientation != 4);
    const int32_t d = s / 2;
    const int32_t w = ACanvas.Pen.Width;
    ACanvas.Pen.Color = ACouleurCrayon;
    ACanvas.Brush.Color = ACouleurPinceau;
    ACanvas.Pen.Style = TPenStyle::psSolid;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    const int32_t X = AX, Y = AY;
    TPointArr p;
    TRect r;
    // 0 points right, 1 left, 2 up and 3 down; 4 fills the lower right corner of the square.
    switch (AOrientation) {
    case 0:
        p = {{X, Y}, {X + d + 1, Y + d + 1}, {X, Y + s + 1}};
        r = {X, Y, X + d + 1, Y + s + 1};
        break;
    case 1:
        p = {{X + d + 1, Y}, {X, Y + d + 1}, {X + d + 1, Y + s + 1}};
        r = {X, Y, X + d + 1, Y + s + 1};
        break;
    case 2:
        p = {{X, Y + d + 1}, {X + d + 1, Y}, {X + s + 1, Y + d + 1}};
        r = {X, Y, X + s + 1, Y + d + 1};
        break;
    case 3:
        p = {{X, Y}, {X + d + 1, Y + d + 1}, {X + s + 1, Y}};
        r = {X, Y, X + s + 1 + w, Y + d + 1 + w};
        break;
    default:
        p = {{X, Y + s}, {X + s, Y + s}, {X + s, Y}};
        r = {X, Y, X + s + w, Y + s + w};
        break;
    }
    ACanvas.Polygon(p);
    RestaurerCrayonPinceau(ACanvas, sauve);
    return r;
}

TRect TracerFleche(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AOrientation,
                   TColor ACouleurCrayon, TColor ACouleurPinceau)
{
    if (AOrientation < 0 || AOrientation > 3)
        return {};
    const TypeEtatCrayonPinceau sauve = SauverCrayonPinceau(ACanvas);
    const int32_t a = RendreImpair(ATaille, true);
    const int32_t d = a / 2;
    // A third is left free on each side of the shaft. For size 9, d is 4 and e is 3: the right
    // arrow has a shaft from 3 to 7 and a head from 0 to 10 in height.
    const int32_t e = a / 3;
    const int32_t X = AX, Y = AY;
    ACanvas.Pen.Style = TPenStyle::psSolid;
    if (ACouleurCrayon != clNone)
        ACanvas.Pen.Color = ACouleurCrayon;
    if (ACouleurPinceau != clNone)
        ACanvas.Brush.Color = ACouleurPinceau;
    TPointArr p;
    // The numbers differ from those of the triangles: here 0 points left and 1 right, then 2 up
    // and 3 down.
    switch (AOrientation) {
    case 0:
        p = {{X, Y + d + 1}, {X + d + 1, Y}, {X + d + 1, Y + e}, {X + a, Y + e},
             {X + a, Y + a - e + 1}, {X + d + 1, Y + a - e + 1}, {X + d + 1, Y + a + 1}};
        break;
    case 1:
        p = {{X, Y + e}, {X + d, Y + e}, {X + d, Y}, {X + a, Y + d + 1},
             {X + d, Y + a + 1}, {X + d, Y + a - e + 1}, {X, Y + a - e + 1}};
        break;
    case 2:
        p = {{X, Y + d + 1}, {X + d + 1, Y}, {X + a + 1, Y + d + 1}, {X + a - e + 1, Y + d + 1},
             {X + a - e + 1, Y + a}, {X + e, Y + a}, {X + e, Y + d + 1}};
        break;
    default:
        p = {{X, Y + d}, {X + e, Y + d}, {X + e, Y}, {X + a - e + 1, Y},
             {X + a - e + 1, Y + d}, {X + a + 1, Y + d}, {X + d + 1, Y + a}};
        break;
    }
    ACanvas.Polygon(p);
    RestaurerCrayonPinceau(ACanvas, sauve);
    // The box is taken from the points, so it follows each orientation: size 9 pointing right
    // gives 9 across and 10 down.
    return BoiteDesPoints(p);
}

TRect TracerSymbole(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AGenre,
                    TColor ACouleurCrayon, TColor ACouleurPinceau)
{
    if (AGenre < 0 || AGenre > 4)
        return {};
    // The plain shape routine leaves its colours and pen style behind, so they are saved here for
    // all kinds; the arrow's own saving nests inside without conflict.
    const TypeEtatCrayonPinceau sauve = SauverCrayonPinceau(ACanvas);
    TRect r;
    switch (AGenre) {
    case 0:
        r = TracerFormePleine(ACanvas, AX, AY, ATaille, ATaille, ShapeKind::Rectangle, ACouleurCrayon, ACouleurPinceau);
        break;
    case 1:
        r = TracerFormePleine(ACanvas, AX, AY, ATaille, ATaille, ShapeKind::Ellipse, ACouleurCrayon, ACouleurPinceau);
        break;
    case 2:
        r = TracerFormePleine(ACanvas, AX, AY, ATaille, 2, ShapeKind::Rectangle, ACouleurCrayon, ACouleurPinceau);
        break;
    case 3:
        // A line one pixel high has no inside to speak of, so the pen colour serves as the fill
        // too and the brush colour is ignored.
        r = TracerFormePleine(ACanvas, AX, AY, ATaille, 1, ShapeKind::Rectangle, ACouleurCrayon, ACouleurCrayon);
        break;
    default:
        r = TracerFleche(ACanvas, AX, AY, ATaille, 1, ACouleurCrayon, ACouleurPinceau);
        break;
    }
    RestaurerCrayonPinceau(ACanvas, sauve);
    return r;
}
