/*
 * Measures, places and draws ordinary texts on a canvas. A text is cut to a length limit, its
 * options and alignment number become DrawText flags, and these first measure it with DT_CALCRECT
 * and then draw it, over a halo if one is asked. Other routines look for the font height at which
 * a text fits a width and keep the answer with the measures of the starting font. Several leave
 * the canvas font or brush changed, so a caller that needs the former state must save it.
 */
#include "CommunProduits/Affichage/drawing/DessinTexte.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include <cmath>

namespace {

// The halo's offsets, in drawing order.
constexpr TPoint DecalagesHalo[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// Whole lines only: a rectangle higher than one line loses the part of a line at its bottom.
int32_t HauteurLignesEntieres(int32_t AHauteur, int32_t AHauteurLigne)
{
    // The integer division drops the remainder: 50 with lines of 16 gives 48, and less than one
    // line gives 0.
    return AHauteurLigne > 0 ? AHauteur / AHauteurLigne * AHauteurLigne : AHauteur;
}

// A canvas on a fresh picture whose font is the font given for 96 pixels per inch, set again
// in points for the resolution.
void PreparerPoliceSelonDPI(TCanvas& ACanvas, const TFont& AFont, int32_t APPI)
{
    ACanvas.Font = AFont;
    const int32_t points = AFont.Size();
    // 9 points at 144 pixels per inch give 9 × 144 / 72 = 18. The minus sign makes it a character
    // height, as in GDI, and not a cell height.
    ACanvas.Font.Height = -int32_t(std::lround(double(points) * APPI / 72.0));
}

bool AjusterPoliceSansMemoire(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte, int32_t ALargeur);

} // namespace

int32_t NumeroAlignement(TAlignment AAlignement)
{
    // The number is the enumerator's rank, so TAlignment must keep the order of the table in
    // FlagsDrawText: left, right, centre.
    return int32_t(AAlignement);
}

QString TexteTronque(const QString& ATexte, TypeOptionsTexte AOptions)
{
    const qsizetype limite = AOptions.Contient(TypeOptionTexte::otUneLigne) ? LongueurMaxUneLigne : LongueurMaxTexte;
    return ATexte.size() >= limite ? ATexte.left(limite) : ATexte;
}

uint32_t FlagsDrawText(const QString& ATexte, int32_t AAlignement, TypeOptionsTexte AOptions)
{
    // Numbers 1 and 3 both align right; they differ in TracerTexteAligne, where 3 takes X as the
    // right edge. A number outside the table falls back to left.
    static constexpr uint32_t alignements[] = {DT_LEFT, DT_RIGHT, DT_CENTER, DT_RIGHT};
    uint32_t f = (AAlignement >= 0 && AAlignement <= 3 ? alignements[AAlignement] : DT_LEFT) | DT_NOPREFIX;
    const bool uneLigne = AOptions.Contient(TypeOptionTexte::otUneLigne);
    const bool sansEllipse = AOptions.Contient(TypeOptionTexte::otSansEllipse);
    if (!uneLigne)
        f |= DT_WORDBREAK;
    if (uneLigne && sansEllipse && ATexte.size() > LongueurMaxUneLigne)
        f |= DT_END_ELLIPSIS;
    else if (!sansEllipse)
        f |= DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
    return f;
}

TSize TailleM(const TCanvas& ACanvas)
{
    return ACanvas.TextExtent(QStringLiteral("M"));
}

// Draws nothing: DT_CALCRECT makes DrawText compute the rectangle only. A width of 0 stands for
// the natural width of the text. The style set here stays on the canvas font, and
// TracerTexteAligne relies on it for the drawing that follows.
TRect TracerTexteEnPosition(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeur, const QString& ATexte,
                            int32_t AAlignement, TFontStyles AStyle, TypeOptionsTexte AOptions)
{
    ACanvas.Font.Style = AStyle;
    const QString texte = TexteTronque(ATexte, AOptions);
    int32_t largeur = ALargeur;
    if (largeur == 0) {
        // An italic text leans out of its advance: one blank more keeps its last letter.
        const bool italique = AStyle.Contient(TFontStyle::fsItalic);
        largeur = ACanvas.TextWidth(italique ? texte + QLatin1Char(' ') : texte);
    }
    TRect r = Rect(AX, AY, AX + largeur, AY + TailleM(ACanvas).cy);
    DrawText(ACanvas, texte, r, FlagsDrawText(texte, AAlignement, AOptions) | DT_CALCRECT);
    if (AOptions.Contient(TypeOptionTexte::otHalo))
        r = Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
    return r;
}

// With a halo the text is drawn nine times: eight shifted copies, then the text itself, which must
// come last to lie on top. The returned rectangle is that of this unshifted pass, one line high
// with otUneLigne. After a halo the brush stays clear.
TRect TracerTexteAvecHalo(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo)
{
    const QString texte = TexteTronque(ATexte, AOptions);
    const bool uneLigne = AOptions.Contient(TypeOptionTexte::otUneLigne);
    const int32_t hauteurZero = uneLigne ? ACanvas.TextHeight(QStringLiteral("0")) : 0;
    TRect r = ARect;
    auto tracer = [&](TPoint ADecalage) {
        r = Rect(ARect.Left + ADecalage.X, ARect.Top + ADecalage.Y, ARect.Right + ADecalage.X,
                 ARect.Bottom + ADecalage.Y);
        if (uneLigne)
            r.Bottom = r.Top + hauteurZero;
        TRect zone = r;
        DrawText(ACanvas, texte, zone, AFormat);
    };
    if (AOptions.Contient(TypeOptionTexte::otHalo)) {
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        const TColor couleur = ACanvas.Font.Color;
        ACanvas.Font.Color = ACouleurHalo != clNone ? ACouleurHalo : CouleurContrastee(couleur);
        for (const TPoint& d : DecalagesHalo)
            tracer(d);
        ACanvas.Font.Color = couleur;
    }
    tracer({0, 0});
    return r;
}

void TexteAvecContour(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATexte, TColor ACouleur,
                      TColor ACouleurContour)
{
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Font.Color = ACouleurContour;
    for (const TPoint& d : DecalagesHalo)
        ACanvas.TextOut(AX + d.X, AY + d.Y, ATexte);
    ACanvas.Font.Color = ACouleur;
    ACanvas.TextOut(AX, AY, ATexte);
}

// Works out two rectangles: the one returned says where the text stands, the other is the area
// DrawText aligns it in. A maximum of 0 means no limit. On a canvas without a handle the result is
// computed but nothing is drawn.
TRect TracerTexteAligne(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeurMax, int32_t AHauteurMax,
                        const QString& ATexte, int32_t AAlignement, TFontStyles AStyle, TypeOptionsTexte AOptions,
                        TColor ACouleurHalo)
{
    TRect resultat = Rect(AX, AY, AX, AY);
    if (ATexte.isEmpty() || ALargeurMax < 0)
        return resultat;
    const QString texte = TexteTronque(ATexte, AOptions);
    const TRect m = TracerTexteEnPosition(ACanvas, AX, AY, ALargeurMax, texte, AAlignement, AStyle, AOptions);
    const int32_t h = AHauteurMax != 0 && AHauteurMax < m.Height() ? AHauteurMax : m.Height();
    int32_t w = ALargeurMax != 0 && ALargeurMax < m.Width() ? ALargeurMax : m.Width();

    // With X at 10, a maximum of 100 and a text 40 wide, number 1 gives 70 to 110, number 2 gives
    // 40 to 80 and number 3 gives -30 to 10.
    switch (AAlignement) {
    case 0: resultat = Rect(AX, AY, AX + m.Width(), AY + h); break;
    case 1:
        resultat = ALargeurMax > 0 ? Rect(AX + ALargeurMax - m.Width(), AY, AX + ALargeurMax, AY + h)
                                   : Rect(AX, AY, AX + m.Width(), AY + h);
        break;
    case 2: {
        const int32_t gauche = AX + (ALargeurMax - m.Width()) / 2;
        resultat = Rect(gauche, AY, gauche + m.Width(), AY + h);
        break;
    }
    case 3: resultat = Rect(AX - m.Width(), AY, AX, AY + h); break;
    default: break;
    }

    // DrawText does the right or centre alignment itself and needs the full width for it; a width
    // reduced to the text would pull it to the left.
    if ((AAlignement == 1 || AAlignement == 2) && ALargeurMax != 0)
        w = ALargeurMax;
    TRect dessin = m;
    if (AAlignement == 2 && ALargeurMax == 0)
        dessin = Rect(resultat.Left, AY, resultat.Left + w, AY + h);   // centred on X, where it is said to be
    else if (AAlignement >= 0 && AAlignement <= 2)
        dessin = Rect(AX, AY, AX + w, AY + h);
    else if (AAlignement == 3)
        dessin = Rect(AX - w, AY, AX, AY + h);

    if (ACanvas.HandleAllocated()) {
        const int32_t ligne = TailleM(ACanvas).cy;
        // Rounds only above one line: a lower rectangle would become 0 high and the text would
        // vanish.
        if (dessin.Height() > ligne)
            dessin.Bottom = dessin.Top + HauteurLignesEntieres(dessin.Height(), ligne);
        TracerTexteAvecHalo(ACanvas, dessin, texte, FlagsDrawText(texte, AAlignement, AOptions), AOptions,
                            ACouleurHalo);
    }
    return resultat;
}

TRect TracerTexteAligneSansHauteur(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeurMax,
                                   const QString& ATexte, int32_t AAlignement, TFontStyles AStyle,
                                   TypeOptionsTexte AOptions, TColor ACouleurHalo)
{
    return TracerTexteAligne(ACanvas, AX, AY, ALargeurMax, 0, ATexte, AAlignement, AStyle, AOptions, ACouleurHalo);
}

TRect TracerTexteAligneDansRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignement,
                                TFontStyles AStyle, TypeOptionsTexte AOptions, TColor ACouleurHalo)
{
    // A rectangle of width or height 0 therefore counts as unlimited in that direction.
    return TracerTexteAligne(ACanvas, ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), ATexte, AAlignement,
                             AStyle, AOptions, ACouleurHalo);
}

// A text too wide for the rectangle is aligned left, whatever was asked, so that its beginning
// stays visible. The block is then centred vertically: a centred text of 60 by 16 in 100 by 40 is
// moved by 20 and 12.
TRect TracerTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AAlignement,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo)
{
    const QString texte = TexteTronque(ATexte, AOptions);
    TAlignment alignement = AAlignement;
    uint32_t format = FlagsDrawText(texte, NumeroAlignement(alignement), AOptions);
    TRect besoin = ARect;
    DrawText(ACanvas, texte, besoin, format | DT_CALCRECT);
    TRect d = besoin;
    const int32_t W = ARect.Width(), H = ARect.Height();
    if (besoin.Width() > W) {
        d.Right = d.Left + W;
        alignement = TAlignment::taLeftJustify;
        format = FlagsDrawText(texte, NumeroAlignement(alignement), AOptions);
    }
    if (besoin.Height() > H)
        d.Bottom = d.Top + H;
    const int32_t dw = d.Width(), dh = d.Height();
    d = Bounds(ARect.Left, ARect.Top, dw, dh);
    switch (alignement) {
    case TAlignment::taLeftJustify: d = Bounds(d.Left, d.Top + (H - dh) / 2, dw, dh); break;
    case TAlignment::taRightJustify: d = Bounds(d.Left + W - dw, d.Top + (H - dh) / 2, dw, dh); break;
    case TAlignment::taCenter: d = Bounds(d.Left + (W - dw) / 2, d.Top + (H - dh) / 2, dw, dh); break;
    }
    return TracerTexteAvecHalo(ACanvas, d, texte, format, AOptions, ACouleurHalo);
}

// ATaille goes in as the room, its cy being the first font height tried, and comes out as the
// extent reached. The height found stays on the canvas font. The result says whether the text fits
// the width.
bool AjusterPolice(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte)
{
    const int32_t largeur = ATaille.cx;
    ACanvas.Font.Height = ATaille.cy;
    // The fit tries one font height after the other: its outcome is kept under the starting font.
    TMesuresPolice* depart = MesuresGardeesPour(ACanvas) ? MesuresPolice(ACanvas.Font) : nullptr;
    if (depart) {
        if (const std::optional<TAjustementPolice> a = depart->Ajustement(largeur, ATexte)) {
            ACanvas.Font.Height = a->Hauteur;
            ATaille = a->Taille;
            return a->Tient;
        }
    }
    // Copied now, because the search changes the height and the answer must be filed under the one
    // it started from.
    const TFont police = ACanvas.Font;
    const bool tient = AjusterPoliceSansMemoire(ACanvas, ATaille, ATexte, largeur);
    // The measures of the other heights may have emptied the kept fonts: the starting one is asked again.
    if (depart)
        if (TMesuresPolice* m = MesuresPolice(police))
            m->GarderAjustement(largeur, ATexte, {ACanvas.Font.Height, ATaille, tient});
    return tient;
}

namespace {

// Jumps to the height the width ratio suggests, then goes down by one, as text widths do not
// shrink exactly in proportion. Height 24 for a text 80 wide in a room of 50 gives 15, then 14 and
// so on. The descent stops at 3; a text still too wide there gives false.
bool AjusterPoliceSansMemoire(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte, int32_t ALargeur)
{
    ATaille = ACanvas.TextExtent(ATexte);
    if (ALargeur < ATaille.cx) {
        ACanvas.Font.Height = std::max(3, int32_t(double(ACanvas.Font.Height) * ALargeur / ATaille.cx));
        ATaille = ACanvas.TextExtent(ATexte);
        while (ALargeur < ATaille.cx && ACanvas.Font.Height > 3) {
            --ACanvas.Font.Height;
            ATaille = ACanvas.TextExtent(ATexte);
        }
    }
    return ATaille.cx <= ALargeur;
}

} // namespace

TSize TailleTexteSelonDPI(const TFont* AFont, const QString& ATexte, int32_t APPI)
{
    if (!AFont)
        return {0, 0};
    TRecordingCanvas c;
    PreparerPoliceSelonDPI(c, *AFont, APPI);
    return c.TextExtent(ATexte);
}

TSize TailleTexteDrawTextSelonDPI(const TFont* AFont, const QString& ATexte, const TRect& ARect, uint32_t AFormat,
                                  int32_t APPI)
{
    if (!AFont)
        return {0, 0};
    TRecordingCanvas c;
    PreparerPoliceSelonDPI(c, *AFont, APPI);
    TRect r = ARect;
    DrawText(c, ATexte, r, AFormat | DT_CALCRECT);
    return {r.Width(), r.Height()};
}

// Both outputs are set in either case. A text without ink gets its ordinary extent and an origin
// of 0, and false tells the caller so.
bool MesurerEncreTexte(const TCanvas& ACanvas, const QString& ATexte, TSize& ATaille, TPoint& AOrigine)
{
    ATaille = {0, 0};
    AOrigine = {0, 0};
    const TRect encre = EncreTexte(ACanvas.Font, ATexte);
    ATaille = {encre.Width(), encre.Height()};
    AOrigine = {encre.Left, encre.Top};
    if (ATaille.cy <= 0) {
        ATaille = ACanvas.TextExtent(ATexte);
        AOrigine = {0, 0};
        return false;
    }
    return true;
}

bool TextOutSansContexte(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATexte)
{
    if (ACanvas.HandleAllocated())
        return false;
    ACanvas.TextOut(AX, AY, ATexte);
    return true;
}

// Changes only the top and bottom of ARect. With no margin, a text 32 high in 40 goes from 4 to
// 36; one 80 high, in lines of 16, keeps two whole lines, 32 pixels, from the top.
void CentrerTexteVerticalement(const TCanvas& ACanvas, TRect& ARect, const QString& ATexte, uint32_t AFormat,
                               int32_t AMarge)
{
    if (ATexte.isEmpty())
        return;
    TRect texte = ARect;
    const TMiseEnPageTexte mise = MettreEnPageTexte(ACanvas, ATexte, texte, AFormat | DT_CALCRECT);
    int32_t hauteur = mise.Hauteur;
    int32_t marge = AMarge;
    if (ARect.Height() < hauteur - 2 * AMarge) {
        if (ARect.Height() < ACanvas.TextHeight(QStringLiteral("M")))
            return;
        hauteur = HauteurLignesEntieres(ARect.Height() - 2 * AMarge, ACanvas.TextHeight(ATexte));
    } else {
        marge = (ARect.Height() - hauteur) / 2;
    }
    ARect = Rect(ARect.Left, ARect.Top + marge, ARect.Right, ARect.Top + marge + hauteur);
}

void TracerTexteFormate(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat)
{
    if (ATexte.isNull() || TextOutSansContexte(ACanvas, ARect.Left, ARect.Top, ATexte))
        return;
    const TBkMode mode = ACanvas.GetBkMode();
    ACanvas.SetBkMode(TBkMode::TRANSPARENT);
    TRect r = ARect;
    uint32_t format = AFormat;
    // In a rectangle 100 wide, a text of 98 is the first to count as too wide. A single line then
    // loses its centring, which would cut its beginning as well as its end.
    if ((format & DT_CENTER) && ACanvas.TextWidth(ATexte) + 4 > r.Right - r.Left + 1) {
        r = Rect(r.Left + 3, r.Top, r.Right - 3, r.Bottom);
        if (!(format & DT_WORDBREAK))
            format &= ~DT_CENTER;
    }
    if (!(format & DT_WORDBREAK))
        format |= DT_SINGLELINE;
    format |= DT_NOPREFIX;
    // DrawText honours DT_VCENTER for a single line only, so the rectangle itself is centred
    // first. The flags must be settled by then, because the height is measured with them.
    if (format & DT_VCENTER)
        CentrerTexteVerticalement(ACanvas, r, ATexte, format, 0);
    DrawText(ACanvas, ATexte, r, format);
    ACanvas.SetBkMode(mode);
}

// ADx narrows the rectangle on both sides, while ADy lowers the top only: 0 to 100 with an ADx of
// 5 becomes 5 to 95.
void TracerTexteDecale(TCanvas& ACanvas, const TRect& ARect, int32_t ADx, int32_t ADy, const QString& ATexte,
                       uint32_t AFormat)
{
    if (TextOutSansContexte(ACanvas, ARect.Left + ADx, ARect.Top + ADy, ATexte))
        return;
    TracerTexteFormate(ACanvas, Rect(ARect.Left + ADx, ARect.Top + ADy, ARect.Right - ADx, ARect.Bottom), ATexte,
                       AFormat);
}

void TracerTexteRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat, int32_t ADx,
                     int32_t ADy)
{
    if (TextOutSansContexte(ACanvas, ARect.Left + ADx, ARect.Top + ADy, ATexte))
        return;
    // Comes before the text, which it would otherwise cover, and is not reached on a canvas
    // without a handle.
    ACanvas.FillRect(ARect);
    TracerTexteDecale(ACanvas, ARect, ADx, ADy, ATexte, AFormat);
}
