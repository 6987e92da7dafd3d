/*
 * Draws icon-font characters or bold text fitted to a rectangle, with an optional overlay in the
 * right half, and builds bitmaps and shaped buttons from them. TracerGlyphe is the centre: it
 * prepares a TypeDrawInfo for the main text and one for the overlay, aligns their zones, then
 * draws or just returns the zone. The TypeInfoChar functions turn their settings into its
 * arguments. Preparing a text changes the canvas font, so each result is kept in its TypeDrawInfo
 * and applied again before drawing.
 */
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "serialisation/options/DebuggerListeImage.h"

#include <QImage>
#include <cmath>

namespace {

// Half of a difference, rounded to the nearest integer with halves to even.
int32_t DemiArrondi(int32_t ADifference)
{
    // With the default rounding mode, 5 gives 2, 7 gives 4 and -5 gives -2.
    return int32_t(std::nearbyint(ADifference / 2.0));
}

const QString& NomArial()
{
    static const QString nom = QStringLiteral("Arial");
    return nom;
}

// A text in bold Arial whose ink fills the target height, or the width for a wide text.
void PreparerTexte(TCanvas& ACanvas, TSize ACible, TypeDrawInfo& AInfo)
{
    ACanvas.Font.Name = NomArial();
    ACanvas.Font.Style = {TFontStyle::fsBold};
    AInfo.FontName = ACanvas.Font.Name;
    AInfo.FontStyles = ACanvas.Font.Style;
    AInfo.Size = ACible;
    // An empty text skips the measuring and keeps the target as its size, so the factor below
    // comes out as 1 for a target with a height.
    if (!AInfo.Texte.isEmpty()) {
        AjusterPolice(ACanvas, AInfo.Size, AInfo.Texte);
        MesurerEncreTexte(ACanvas, AInfo.Texte, AInfo.Size, AInfo.Origin);
    }
    // A text without extent (a font of no height) is left at its size.
    float k = AInfo.Size.cy > 0 ? float(ACible.cy) / float(AInfo.Size.cy) : 1.0f;
    // Only a text wider than it is high is also held to the width. Ink of 40 × 20 in a 32 × 32
    // target has factors 1.6 and 0.8; the smaller one gives 32 × 16.
    if (AInfo.Size.cy < AInfo.Size.cx && AInfo.Size.cx > 0)
        k = std::min(k, float(ACible.cx) / float(AInfo.Size.cx));
    // Origin, size and font height take the same factor, so that the offset of the ink still
    // matches the font used to draw it.
    AInfo.Origin = {int32_t(float(AInfo.Origin.X) * k), int32_t(float(AInfo.Origin.Y) * k)};
    AInfo.Size = {int32_t(float(AInfo.Size.cx) * k), int32_t(float(AInfo.Size.cy) * k)};
    AInfo.FontHeight = int32_t(float(ACanvas.Font.Height) * k);
    TDebuggerListeImage::TraceTexteBrut(AInfo.Texte);
}

// Icon-font characters at the height of the target, lowered until their width fits.
void PreparerGlyphe(TCanvas& ACanvas, TSize ACible, TypeDrawInfo& AInfo)
{
    ACanvas.Font.Name = NomPoliceOrnaFont;
    ACanvas.Font.Style = {};
    AInfo.Size = ACible;
    AjusterPolice(ACanvas, AInfo.Size, AInfo.Texte);
    AInfo.FontName = ACanvas.Font.Name;
    AInfo.FontStyles = ACanvas.Font.Style;
    AInfo.FontHeight = AInfo.Size.cy;
    // The ink of icon characters is not measured, so they are drawn straight from the corner of
    // their zone.
    AInfo.Origin = {0, 0};
    TDebuggerListeImage::TraceOrnaFontChar(AInfo.Texte);
}

void Preparer(TCanvas& ACanvas, TSize ACible, TypeDrawInfo& AInfo)
{
    // One private character is enough to send the whole text to the icon font.
    if (ContientCaracteresPrives(AInfo.Texte))
        PreparerGlyphe(ACanvas, ACible, AInfo);
    else
        PreparerTexte(ACanvas, ACible, AInfo);
}

} // namespace

// Expects ZoneRect to hold the available area and Size the prepared text. Centring moves Top
// alone: a zone from 0 to 32 with a height of 20 becomes 6 to 32, so code that needs the lower
// edge of the text adds Size.cy to Top.
void TypeDrawInfo::VAlign(TVerticalAlignment AAlignement)
{
    switch (AAlignement) {
    case TVerticalAlignment::taAlignTop: ZoneRect.Bottom = ZoneRect.Top + Size.cy; break;
    case TVerticalAlignment::taAlignBottom: ZoneRect.Top = ZoneRect.Bottom - Size.cy; break;
    case TVerticalAlignment::taVerticalCenter: ZoneRect.Top += DemiArrondi(ZoneRect.Height() - Size.cy); break;
    }
}

void TypeDrawInfo::HAlign(TAlignment AAlignement, bool ACarre)
{
    // ACarre widens a narrow glyph to make room for the overlay at its right: a size of 10 × 32
    // with a font height of 32 takes a width of 32.
    const int32_t w = ACarre ? std::max(Size.cx, std::min(FontHeight, Size.cy)) : Size.cx;
    switch (AAlignement) {
    case TAlignment::taLeftJustify: ZoneRect.Right = ZoneRect.Left + w; break;
    case TAlignment::taRightJustify: ZoneRect.Left = ZoneRect.Right - w; break;
    case TAlignment::taCenter:
        // An area from 0 to 40 with a width of 10 becomes 15 to 25.
        ZoneRect.Left += DemiArrondi(ZoneRect.Width() - w);
        ZoneRect.Right = ZoneRect.Left + w;
        break;
    }
}

bool ContientCaracteresPrives(const QString& ATexte)
{
    for (const QChar c : ATexte)
        if (c.unicode() > 0xE000)
            return true;
    return false;
}

bool TailleTexteOrnaFont(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte)
{
    // The canvas is borrowed for measuring, so the caller's font name and height are saved here
    // and put back before returning.
    const QString nom = ACanvas.Font.Name;
    const int32_t hauteur = ACanvas.Font.Height;
    ACanvas.Font.Name = NomPoliceOrnaFont;
    ACanvas.Font.Style = ContientCaracteresPrives(ATexte) ? TFontStyles{} : TFontStyles{TFontStyle::fsBold};
    const bool tient = AjusterPolice(ACanvas, ATaille, ATexte);
    ACanvas.Font.Name = nom;
    ACanvas.Font.Height = hauteur;
    return tient;
}

TRect TracerGlyphe(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AHorz,
                   TVerticalAlignment AVert, TypeCodeChar ACodeSuperposition, const QString& ATexteSuperposition,
                   TColor ACouleurSuperposition, TypeFondSuperposition AFondSuperposition,
                   TVerticalAlignment AVertSuperposition, TColor ACouleurFondSuperposition, TColor ACouleurFond,
                   bool AMesureSeule)
{
    // No text means no drawing at all, not even the background or the overlay.
    if (ATexte.isEmpty())
        return ARect;
    // Taken before the preparation, which changes the font even when the caller only wants a
    // measure.
    const TCanvasStateGuard garde(ACanvas);
    // Read before the brush is changed below; it is the last choice for the overlay's background.
    const TColor pinceauInitial = ACanvas.Brush.Color;

    TypeDrawInfo d;
    d.Texte = ATexte;
    d.ZoneRect = ARect;
    Preparer(ACanvas, {ARect.Width(), ARect.Height()}, d);

    // The overlay is fitted to half the rectangle in both directions: 16 × 16 within 32 × 32.
    const TSize demi{ARect.Width() / 2, ARect.Height() / 2};
    TypeDrawInfo p;
    bool superposition = false;
    TypeFondSuperposition fond = AFondSuperposition;
    if (!ATexteSuperposition.isEmpty()) {
        p.Texte = ATexteSuperposition;
        PreparerTexte(ACanvas, demi, p);
        // An overlay text takes precedence over an overlay code and gets a rectangle behind it,
        // whatever background was requested.
        fond = TypeFondSuperposition::fdsRectangle;
        superposition = true;
    } else if (ACodeSuperposition != 0) {
        p.Texte = QString(QChar(ACodeSuperposition));
        PreparerGlyphe(ACanvas, demi, p);
        superposition = true;
    }

    d.VAlign(AVert);
    if (superposition) {
        d.HAlign(AHorz, true);
        // The overlay is placed inside the main text's zone, so that zone must be aligned first.
        p.ZoneRect = d.ZoneRect;
        p.HAlign(TAlignment::taRightJustify, false);
        p.VAlign(AVertSuperposition);
    } else {
        d.HAlign(AHorz, false);
    }
    // Leaves after the alignment and before any drawing, so a measure gives the same zone as the
    // real drawing.
    if (AMesureSeule)
        return d.ZoneRect;

    // Preparing the overlay has left its own font on the canvas, so the main text's font is set
    // again.
    ACanvas.Font.Name = d.FontName;
    ACanvas.Font.Height = d.FontHeight;
    ACanvas.Font.Style = d.FontStyles;
    if (ACouleurFond != clNone) {
        ACanvas.Brush = {ACouleurFond, TBrushStyle::bsSolid};
        // Fills the whole rectangle received, not just the aligned zone.
        ACanvas.FillRect(ARect);
    }
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    // Subtracting the origin puts the ink, not the character cell, at the corner of the zone: with
    // a zone at 10,10 and an origin of 2,5 the text is drawn at 8,5.
    ACanvas.TextOut(d.ZoneRect.Left - d.Origin.X, d.ZoneRect.Top - d.Origin.Y, d.Texte);

    if (superposition) {
        // The overlay's background falls back from its own colour to that of the glyph, then to
        // the brush the canvas came with.
        TColor b = ACouleurFondSuperposition;
        if (b == clNone)
            b = ACouleurFond;
        if (b == clNone)
            b = pinceauInitial;
        ACanvas.Brush = {b, TBrushStyle::bsSolid};
        // The pen takes the fill's colour so that the rectangle shows no outline.
        ACanvas.Pen.Color = b;
        ACanvas.Pen.Style = TPenStyle::psSolid;
        const TRect& z = p.ZoneRect;
        if (fond == TypeFondSuperposition::fdsRectangle) {
            // One pixel larger on each side. The bottom is counted from Size.cy because a centred
            // zone keeps its former Bottom.
            ACanvas.Rectangle(z.Left - 1, z.Top - 1, z.Right + 1, z.Top + p.Size.cy + 1);
        } else if (fond == TypeFondSuperposition::fdsEllipse) {
            // Margins of a tenth, cut to whole pixels: 16 gives 1, and below 10 there is none.
            const int32_t dx = int32_t(p.Size.cx * 0.1), dy = int32_t(p.Size.cy * 0.1);
            auto g = CreerGraphicsGDIPlus(ACanvas);
            RemplirEllipseGP(*g, ACanvas, Rect(z.Left - dx, z.Top - dy, z.Left + p.Size.cx + dx, z.Top + p.Size.cy + dy),
                             0, HatchStyleTotal);
        }
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        ACanvas.Font.Name = p.FontName;
        ACanvas.Font.Height = p.FontHeight;
        ACanvas.Font.Style = p.FontStyles;
        ACanvas.Font.Color = ACouleurSuperposition;
        // Twice as large as needed, so that nothing of the overlay is clipped.
        const TRect r = Bounds(z.Left - p.Origin.X, z.Top - p.Origin.Y, 2 * z.Width(), 2 * z.Height());
        TypeOptionsTexte options{TypeOptionTexte::otUneLigne, TypeOptionTexte::otSansEllipse};
        // A halo fills no shape beforehand; it is left to the text drawing, which receives the
        // background colour b.
        if (fond == TypeFondSuperposition::fdsHalo)
            options.Inclure(TypeOptionTexte::otHalo);
        TracerTexteAvecHalo(ACanvas, r, p.Texte, DT_NOPREFIX, options, b);
    }
    return d.ZoneRect;
}

void TracerGlypheSuperpose(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AHorz,
                           TVerticalAlignment AVert, TypeOrnaFontSuperposition ASuperposition,
                           TypeOrnaFontColor ACouleurSuperposition, TVerticalAlignment AVertSuperposition,
                           TypeOrnaFontState AEtat, TColor ACouleurFondSuperposition, TColor ACouleurFond)
{
    // Turns the overlay's kind, colour and state into the code, colour and background that
    // TracerGlyphe expects. The overlay text stays empty, since it would take the place of the
    // code.
    const TProprietesSuperposition s = ProprietesSuperposition(ACanvas, ASuperposition, ACouleurSuperposition, AEtat);
    TracerGlyphe(ACanvas, ARect, ATexte, AHorz, AVert, s.Code, QString(), s.Couleur, s.Fond, AVertSuperposition,
                 ACouleurFondSuperposition, ACouleurFond, false);
}

TRect TracerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo)
{
    const TProprietesSuperposition s =
        ProprietesSuperposition(ACanvas, AInfo.FSuperposition, AInfo.SuperposClr, AInfo.PictoState);
    // The final true requests a measure only: nothing is drawn, and the result is the zone for a
    // left and top alignment.
    return TracerGlyphe(ACanvas, ARect, AInfo.CharsString(), TAlignment::taLeftJustify,
                        TVerticalAlignment::taAlignTop, s.Code, AInfo.FSuperpositionText, s.Couleur, s.Fond,
                        AInfo.FSupVAlign, clNone, AInfo.BkgColor, true);
}

TRect TracerInfoCharCouleurs(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo, TAlignment AHorz,
                             TVerticalAlignment AVert, TColor ACouleurFondSuperposition)
{
    // TracerGlyphe draws the main text in the canvas's current font colour, so AInfo's colour is
    // set beforehand and the caller's is put back at the end.
    const TColor couleur = ACanvas.Font.Color;
    if (AInfo.FontColor != clNone)
        ACanvas.Font.Color = AInfo.FontColor;
    const TProprietesSuperposition s =
        ProprietesSuperposition(ACanvas, AInfo.FSuperposition, AInfo.SuperposClr, AInfo.PictoState);
    const TRect r = TracerGlyphe(ACanvas, ARect, AInfo.CharsString(), AHorz, AVert, s.Code, AInfo.FSuperpositionText,
                                 s.Couleur, s.Fond, AInfo.FSupVAlign, ACouleurFondSuperposition, AInfo.BkgColor,
                                 false);
    ACanvas.Font.Color = couleur;
    return r;
}

TGraphic BitmapInfoChar(const TypeInfoChar& AInfo, TSize ATaille, TColor ACouleurFond)
{
    // A negative side is taken as 0, which gives a null image; the drawing below is then skipped
    // because a null image cannot be painted on.
    QImage image(std::max(0, ATaille.cx), std::max(0, ATaille.cy), QImage::Format_ARGB32);
    // The same resolved colour fills the image and is later made transparent; if the two differed,
    // the background would stay visible.
    const TColor fond = ColorToRGB(ACouleurFond);
    const QRgb rgbFond = qRgb(GetRValue(fond), GetGValue(fond), GetBValue(fond));
    image.fill(rgbFond);
    if (!image.isNull()) {
        // The block ends the life of the canvas before the image's pixels are changed.
        TPainterCanvas c(&image);
        c.Brush.Color = ACouleurFond;
        TracerInfoCharCouleurs(c, Bounds(0, 0, ATaille.cx, ATaille.cy), AInfo, TAlignment::taCenter,
                               TVerticalAlignment::taVerticalCenter, ACouleurFond);
    }
    RendreCouleurTransparente(image, rgbFond);
    TGraphic g(image, QByteArrayLiteral("BMP"));
    g.SetTransparent(true);
    return g;
}

TShapeDrawResult TracerFormeInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo,
                                     TypeCharShape AForme, const TCtrlColors& ACouleurs, TypeSurface ASurface,
                                     TypePerimetre APerimetre, bool AMesureSeule, bool AAvecGDIPlus)
{
    const QString nom = ACanvas.Font.Name;
    ACanvas.Font.Name = NomPoliceOrnaFont;
    const QString texte(QChar(AInfo.FCodeChar));
    TShapeDrawResult r;
    if (AInfo.FSuperposition == TypeOrnaFontSuperposition::fsNone) {
        r = TracerFormeCaractere(ACanvas, AForme, ARect, ACouleurs, texte, ASurface, APerimetre, AMesureSeule,
                                 AAvecGDIPlus);
    } else {
        // With an overlay the work takes three steps: this call measures where the character goes,
        // the next draws the shape with an empty text, and TracerInfoCharCouleurs then adds the
        // character and its overlay on top.
        r = TracerFormeCaractere(ACanvas, AForme, ARect, ACouleurs, texte, ASurface, APerimetre, true, AAvecGDIPlus);
        if (!AMesureSeule) {
            TracerFormeCaractere(ACanvas, AForme, ARect, ACouleurs, QString(), ASurface, APerimetre, false,
                                 AAvecGDIPlus);
            const int32_t cote = std::max(r.FTextRect.Width(), r.FTextRect.Height());
            // The text area becomes a square on its longer side from the same corner, 20 × 14
            // giving 20 × 20, and the result carries this square. A measure alone returns the area
            // unsquared.
            r.FTextRect = Bounds(r.FTextRect.Left, r.FTextRect.Top, cote, cote);
            // Works on a copy so that the shape's font colour can replace that of AInfo, which is
            // the caller's.
            TypeInfoChar info = AInfo;
            info.FontColor = ACouleurs.FFontColor;
            TracerInfoCharCouleurs(ACanvas, r.FTextRect, info, TAlignment::taCenter,
                                   TVerticalAlignment::taVerticalCenter, r.FBrushColor);
        }
    }
    ACanvas.Font.Name = nom;
    return r;
}
