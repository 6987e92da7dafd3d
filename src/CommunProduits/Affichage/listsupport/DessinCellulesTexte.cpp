// Text cells: the standard, fixed, shaded, deactivated, group-row and total cells, the
// input-field look, and the text routine they all end in.
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "core/text/UtilitairesChaines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using E = TOkTDrawState;

// A cell's text made to read on its ground, its hue kept where it can. Over a ground the cell did not
// paint (a clear brush), taken as the cell's own, only the theme's text and coloured texts are moved:
// black, white or a grey chosen by the caller may lie on a band of another colour.
TColor CouleurPoliceLisible(TBrushStyle ABrosse, TColor AFond, TColor ATexte)
{
    if (ABrosse != TBrushStyle::bsClear || ATexte == CouleurTexte(true)) return CouleurRapprocheeLisible(AFond, ATexte);
    return CouleurTeinteLisibleSur(AFond, ATexte);
}

// Sets for state arithmetic. Captured text is mostly given the unselected ground (AEtat -
// Selection), and a fixed cell takes its ground with NonEditable added, whatever its own state
// says.
const TListOkTDrawState NonEditable{E::gdNotEditable};
const TListOkTDrawState Selection{E::gdSelected};

// Bit 1 sets otUneLigne and bit 2 otSansEllipse, so 3 sets both. The cells here pass 2, except
// group rows, which pass 3; DessinerTexteCellule adds bit 1 when there is room for one line only.
TypeOptionsTexte OptionsDeFlags(int32_t AFlags)
{
    TypeOptionsTexte o;
    if (AFlags & 1) o.Inclure(TypeOptionTexte::otUneLigne);
    if (AFlags & 2) o.Inclure(TypeOptionTexte::otSansEllipse);
    return o;
}

// The result of an empty text: no width, but the cell's left edge and full height, so (0, 0, 120,
// 30) gives (0, 0, 0, 30).
TRect VideAGauche(const TRect& ARect) { return Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom); }

// Must give exactly one character, because the marks of SurlignerMots are indexes into the
// unfolded text. A fold that yields another length, such as SS for ß, is dropped for the simple
// upper case of the character.
QChar ReplierCaractere(QChar c)
{
    if (c.unicode() < 0x80) return c.toUpper();
    const QString f = SupprimerAccents(QString(c)).toUpper();
    return f.size() == 1 ? f[0] : c.toUpper();
}

// Upper case without diacritics, one character for one, so that positions in the folded text
// are positions in the text. The Latin letters of list texts are folded from a table made once.
QString ReplierTexteRecherche(const QString& ATexte)
{
    // Filled on the first call and shared by all later ones. It covers U+0000 to U+024F; a
    // character beyond that is folded anew each time it is met.
    static const std::array<char16_t, 0x250> table = [] {
        std::array<char16_t, 0x250> t{};
        for (char16_t u = 0; u < t.size(); ++u) t[u] = ReplierCaractere(QChar(u)).unicode();
        return t;
    }();
    QString r = ATexte;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t u = r[i].unicode();
        r[i] = u < table.size() ? QChar(table[u]) : ReplierCaractere(r[i]);
    }
    return r;
}

// One line that fits its width is written as the text routines write it (DrawText gives one
// TextOut at the aligned place): measured once instead of laid out twice. False for anything the
// routines treat otherwise (line breaks, control characters, cut lengths, a line too wide).
bool EcrireLigneQuiTient(TCanvas& ACanvas, TRect& AResultat, const TRect& ARect, int32_t AHaut, int32_t AHauteur,
                         const QString& ATexte, TAlignment AHAlign)
{
    // The refusals come before anything is drawn or AResultat is set, so on false the caller can
    // still write the text by TracerTexteAligne.
    if (ATexte.size() > LongueurMaxUneLigne) return false;
    for (const QChar ch : ATexte)
        if (ch.unicode() < 0x20) return false;
    const int32_t largeur = ACanvas.TextWidth(ATexte);
    if (largeur > ARect.Width()) return false;
    int32_t x = ARect.Left;
    // In a zone from 104 to 296 a text 30 wide starts at 266 when aligned right and at 104 + 162 /
    // 2 = 185 when centred. The width test above keeps x from falling left of the zone.
    if (AHAlign == TAlignment::taRightJustify) x = ARect.Right - largeur;
    else if (AHAlign == TAlignment::taCenter) x = ARect.Left + (ARect.Width() - largeur) / 2;
    const TRect zone = Rect(ARect.Left, AHaut, ARect.Right, AHaut + AHauteur);
    // Taken before the clip is narrowed, so that the narrowing ends with this function and does
    // not reach the next cell.
    TCanvasStateGuard garde(ACanvas);
    // A line whose glyphs all lie in the zone is written without a clip of its own: the painter
    // goes over the whole picture's height for each new clip.
    if (!ACanvas.EncreDans(x, AHaut, ATexte, zone)) ACanvas.IntersectClipRect(zone);
    ACanvas.TextOut(x, AHaut, ATexte);
    // The extent of the text, not of the zone: callers learn where the letters stand.
    AResultat = Rect(x, AHaut, x + largeur, AHaut + AHauteur);
    return true;
}

} // namespace

// Keeps the words as given and, apart, their folded forms. The given list decides whether
// highlighting is on at all; SurlignerMots compares the folded ones.
void TDessinCellules::SetMotsRecherche(const QStringList& AMots)
{
    FMotsRecherche = AMots;
    FMotsReplies.clear();
    for (const QString& m : AMots) {
        const QString r = ReplierTexteRecherche(m);
        // An empty word must not get in: SurlignerMots resumes its search at the match plus the
        // word's length, and a length of zero would find the same place for ever.
        if (!r.isEmpty()) FMotsReplies.append(r);
    }
}

// Settles the ground and the font colour, then leaves the placing of the text to
// DessinerTexteCellule. The result rectangle is that of the text, not of the cell.
void TDessinCellules::DrawStdCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                  TListOkTDrawState AEtat, TAlignment AHAlign, TFontStyles AStyle,
                                  TColor ACouleurPolice, TBrushStyle ABrushStyle, TVerticalAlignment AVAlign,
                                  int32_t AMarge)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdCell"));
    // A fixed cell takes neither AVAlign nor AMarge: DrawFixedCell centres vertically and uses the
    // cell padding.
    if (AEtat.Contient(E::gdFixed)) {
        DrawFixedCell(AResultat, ARect, ATexte, AEtat, AHAlign, AStyle, ACouleurPolice, ABrushStyle);
        return;
    }
    // -1 stands for the cell padding; another margin is given unzoomed and scaled here, so callers
    // must not scale it themselves.
    const int32_t marge = AMarge == -1 ? GetCellPadding() : ValeurZoomeeDPI(AMarge);
    // Comes before the first change to the canvas: when the text is captured, no ground is painted
    // and brush and font stay as they were. The ground passed on leaves the selection out.
    if (CapturerTexte(ARect, AResultat, marge, ATexte, AStyle, ACouleurPolice, CouleurFondCellule(AEtat - Selection)))
        return;
    TCanvas& c = GetCanvas();
    // A clear brush paints no ground, so what already lies under the cell stays visible.
    if (ABrushStyle == TBrushStyle::bsClear) {
        c.Brush.Style = TBrushStyle::bsClear;
    } else {
        c.Brush.Style = ABrushStyle;
        c.Brush.Color = CouleurFondCellule(AEtat);
        c.FillRect(ARect);
    }
    // On a band the caller's colour is used as it is, with no change for the cell's state and no
    // adjustment to the ground.
    if (FTexteSurBandeau) {
        c.Font.Color = ACouleurPolice;
    } else {
        c.Font.Color = CouleurPoliceCellule(AEtat, ACouleurPolice);
        // a coloured text (the light mode's pure red, the dark mode's light shades) does not read on every
        // ground of a cell: made lighter or darker where it would not
        c.Font.Color = CouleurPoliceLisible(ABrushStyle, ABrushStyle == TBrushStyle::bsClear ? CouleurFondCellule(AEtat) : c.Brush.Color, c.Font.Color);
    }
    DessinerTexteCellule(AResultat, ARect, ATexte, AEtat, marge, AHAlign, AVAlign, AStyle, 2);
}

// Ends in one of two ways: plain text on the fixed ground, or the input-field look when the cell
// is editable and its brush is not clear.
void TDessinCellules::DrawFixedCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                    TListOkTDrawState AEtat, TAlignment AHAlign, TFontStyles AStyle,
                                    TColor ACouleurPolice, TBrushStyle ABrushStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawFixedCell"));
    const int32_t marge = GetCellPadding();
    if (CapturerTexte(ARect, AResultat, marge, ATexte, AStyle, ACouleurPolice,
                      CouleurFondCellule(AEtat - Selection + NonEditable)))
        return;
    TCanvas& c = GetCanvas();
    c.Font.Color = CouleurPoliceCellule(AEtat, ACouleurPolice);
    if (ABrushStyle == TBrushStyle::bsClear) {
        c.Brush.Style = TBrushStyle::bsClear;
    } else {
        c.Brush.Style = ABrushStyle;
        // The fixed ground is asked for as not editable even when the cell can be edited. In that
        // case the same colour, read back from the brush below, becomes the bands of the input
        // field.
        c.Brush.Color = CouleurFondCellule(AEtat + NonEditable);
        c.FillRect(ARect);
    }
    // A clear brush excludes the input field, since DessinerZoneSaisie fills its whole rectangle.
    if (AEtat.Contient(E::gdNotEditable) || ABrushStyle == TBrushStyle::bsClear) {
        c.Font.Color = CouleurPoliceLisible(ABrushStyle, ABrushStyle == TBrushStyle::bsClear ? CouleurFondCellule(AEtat + NonEditable) : c.Brush.Color, c.Font.Color);
        DessinerTexteCellule(AResultat, ARect, ATexte, AEtat, marge, AHAlign, TVerticalAlignment::taVerticalCenter,
                             AStyle, 2);
    } else {
        // DessinerZoneSaisie offers the text for capture once more. This line is reached only if
        // the first offer was declined, and the fill made above is then covered by the field's own
        // fills.
        DessinerZoneSaisie(AResultat, ARect, ATexte, AEtat, c.Brush.Color, AHAlign, ACouleurPolice, AStyle);
    }
}

// Puts the brush style back but leaves the brush colour at the cell's ground. SurlignerMots relies
// on that colour when the style is not clear, and works out the same one from the state when it
// is.
void TDessinCellules::FillStdCell(const TRect& ARect, TListOkTDrawState AEtat)
{
    TProcPeinture proc(*this, QStringLiteral("FillStdCell"));
    TCanvas& c = GetCanvas();
    const TBrushStyle style = c.Brush.Style;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = CouleurFondCellule(AEtat);
    c.FillRect(ARect);
    c.Brush.Style = style;
}

void TDessinCellules::DrawShadeCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                    TListOkTDrawState AEtat, TAlignment AHAlign, TFontStyles AStyle, int32_t AMarge)
{
    TProcPeinture proc(*this, QStringLiteral("DrawShadeCell"));
    const int32_t marge = AMarge == -1 ? GetCellPadding() : ValeurZoomeeDPI(AMarge);
    TCanvas& c = GetCanvas();
    if (CapturerTexte(ARect, AResultat, marge, ATexte, AStyle, c.Font.Color, c.Brush.Color)) return;
    // The selection shows only in a list with goCellSelect. Elsewhere a selected cell keeps the
    // shade's own pair of ground and font colours.
    if (FGrille.Options().Contient(TListOption::goCellSelect) && AEtat.Contient(E::gdSelected)) {
        FillStdCell(ARect, AEtat);
        c.Font.Color = CouleurPoliceCellule(AEtat, clNone);
    } else {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = FFondOmbre;
        c.Font.Color = FPoliceOmbre;
        c.FillRect(ARect);
    }
    DessinerTexteCellule(AResultat, ARect, ATexte, AEtat, marge, AHAlign, TVerticalAlignment::taVerticalCenter,
                         AStyle, 2);
}

// Holds no text, so nothing is offered for capture and there is no result rectangle.
void TDessinCellules::DrawDeactivatedCell(const TRect& ARect)
{
    TProcPeinture proc(*this, QStringLiteral("DrawDeactivatedCell"));
    TCanvas& c = GetCanvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = FFondDesactive;
    c.FillRect(ARect);
    c.Pen.Color = FCouleurLignes;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    const int32_t x = ARect.Left + ARect.Width() / 2;
    const int32_t y = ARect.Top + ARect.Height() / 2;
    c.MoveTo(x - 4, y);
    // One pixel further for an odd width. With 31 pixels x is 15 and the line runs from 11 to 20;
    // the end point being left out, as in GDI, its nine pixels centre on 15. With 30 pixels it
    // runs from 11 to 19, eight pixels about the middle.
    c.LineTo(x + 4 + (EstImpair(ARect.Width()) ? 1 : 0), y);
}

// The level and the number of levels choose the colours. The text is drawn with an empty state, so
// the selection acts only through the colours set here.
void TDessinCellules::DrawStdCumul(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                   TListOkTDrawState AEtat, int32_t ALevel, int32_t AMaxLevel, TAlignment AHAlign,
                                   TFontStyles AStyle, TColor ACouleurPolice)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdCumul"));
    if (CapturerTexte(ARect, AResultat, 0, ATexte, AStyle, CouleurPoliceCumul(AEtat - Selection, ALevel, AMaxLevel),
                      CouleurFondCumul(AEtat - Selection, ALevel, AMaxLevel)))
        return;
    TCanvas& c = GetCanvas();
    const TColor fond = CouleurFondCumul(AEtat, ALevel, AMaxLevel);
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = fond;
    c.FillRect(ARect);
    // 0 means automatic: black cannot be forced.
    c.Font.Color = ACouleurPolice != 0 ? ACouleurPolice : CouleurPoliceCumul(AEtat, ALevel, AMaxLevel);
    c.Font.Style = AStyle;
    // Only a text of no characters gets the full-height rectangle. One made of spaces goes on to
    // DessinerTexteCellule, which returns an empty rectangle.
    if (ATexte.isEmpty()) {
        AResultat = VideAGauche(ARect);
        return;
    }
    // The ground is already painted, so the text is written with a clear brush. Flag 3 asks for a
    // single line even in a tall row.
    c.Brush.Style = TBrushStyle::bsClear;
    DessinerTexteCellule(AResultat, ARect, ATexte, {}, GetCellPadding(), AHAlign, TVerticalAlignment::taVerticalCenter,
                         AStyle, 3);
    // Leaves the brush solid in the group's colour, as the empty text does by returning early, so
    // a caller finds the same brush in both cases.
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = fond;
}

// The group's colour is only the band above and below the field here. Capture, fills and text are
// all left to DessinerZoneSaisie, so this method must not offer the text itself.
void TDessinCellules::DrawEditableCumul(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                        TListOkTDrawState AEtat, TAlignment AHAlign, int32_t ALevel,
                                        int32_t AMaxLevel, TFontStyles AStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawEditableCumul"));
    DessinerZoneSaisie(AResultat, ARect, ATexte, AEtat, CouleurFondCumul(AEtat, ALevel, AMaxLevel), AHAlign,
                       CouleurPoliceCellule(AEtat, 0), AStyle);
}

void TDessinCellules::DrawTotalCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                    TListOkTDrawState AEtat, TAlignment AHAlign, TypeTotalStyle ATotalStyle,
                                    TFontStyles AStyle, TColor ACouleurPolice)
{
    TProcPeinture proc(*this, QStringLiteral("DrawTotalCell"));
    TColor fond, police;
    CouleursTotal(AEtat, ATotalStyle, fond, police);
    // Here clNone means automatic, not 0 as in DrawStdCumul, so black can be asked for in a total.
    if (ACouleurPolice != clNone) police = ACouleurPolice;
    if (CapturerTexte(ARect, AResultat, GetCellPadding(), ATexte, AStyle, police, fond)) return;
    TCanvas& c = GetCanvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = fond;
    c.FillRect(ARect);
    c.Font.Color = police;
    DessinerTexteCellule(AResultat, ARect, ATexte, AEtat, GetCellPadding(), AHAlign,
                         TVerticalAlignment::taVerticalCenter, AStyle, 2);
}

// CouleursTotal is called for its ground, which becomes the bands. The text stands on the input
// ground between them and takes the font colour of a cell.
void TDessinCellules::DrawEditableTotalCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                            TListOkTDrawState AEtat, TAlignment AHAlign, TypeTotalStyle ATotalStyle,
                                            TFontStyles AStyle, TColor ACouleurPolice)
{
    TProcPeinture proc(*this, QStringLiteral("DrawEditableTotalCell"));
    TColor fond, police;
    CouleursTotal(AEtat, ATotalStyle, fond, police);
    // The total's own font colour is not used.
    police = ACouleurPolice != clNone ? ACouleurPolice : CouleurPoliceCellule(AEtat, clNone);
    DessinerZoneSaisie(AResultat, ARect, ATexte, AEtat, fond, AHAlign, police, AStyle);
}

// The look shared by editable fixed cells, group rows and totals: the input ground with a band of
// the row's colour, one padding high, at the top and bottom. A selected cell has no bands and is
// filled whole with the selection colour.
void TDessinCellules::DessinerZoneSaisie(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                         TListOkTDrawState AEtat, TColor ACouleurBande, TAlignment AHAlign,
                                         TColor ACouleurPolice, TFontStyles AStyle)
{
    const int32_t p = GetCellPadding();
    if (CapturerTexte(ARect, AResultat, p, ATexte, AStyle, ACouleurPolice, ACouleurBande)) return;
    TCanvas& c = GetCanvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    if (AEtat.Contient(E::gdSelected)) {
        c.Brush.Color = FCouleurSelectionPeinture;
        c.FillRect(ARect);
    } else {
        c.Brush.Color = CouleurFondSaisie(false);
        c.FillRect(ARect);
        c.Brush.Color = ACouleurBande;
        // With a padding of 4 and a cell from 0 to 30 the bands are 0 to 4 and 26 to 30. The min
        // and max keep them inside a cell lower than the padding.
        c.FillRect(Rect(ARect.Left, ARect.Top, ARect.Right, std::min(ARect.Bottom, ARect.Top + p)));
        c.FillRect(Rect(ARect.Left, std::max(ARect.Top, ARect.Bottom - p), ARect.Right, ARect.Bottom));
    }
    if (ATexte.isEmpty()) {
        AResultat = VideAGauche(ARect);
        return;
    }
    c.Font.Color = CouleurPoliceCellule(AEtat, ACouleurPolice);
    // Clear, so that the text leaves the ground and bands as painted. The brush is still clear on
    // return.
    c.Brush.Style = TBrushStyle::bsClear;
    DessinerTexteCellule(AResultat, ARect, ATexte, AEtat, p, AHAlign, TVerticalAlignment::taVerticalCenter, AStyle, 2);
}

// Places the text and picks how it is written: highlighted on one line, by the HTML document, as
// one quick line, or by TracerTexteAligne. It paints no general ground, so the caller fills the
// cell first. AMarge must be already scaled; -1 means no horizontal margin at all.
void TDessinCellules::DessinerTexteCellule(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                           TListOkTDrawState AEtat, int32_t AMarge, TAlignment AHAlign,
                                           TVerticalAlignment AVAlign, TFontStyles AStyle, int32_t AFlags)
{
    TCanvas& c = GetCanvas();
    // Set before any measuring, since the line height and the widths below depend on the style.
    c.Font.Style = AStyle;
    // Cleared first, so that blank text and a cell without room both return an empty rectangle.
    AResultat = TRect{};
    if (ATexte.trimmed().isEmpty()) return;
    // Highlighting needs search words and no canvas set by SetCanvasPeinture, which keeps it out
    // of print.
    const bool surligner = !FMotsRecherche.isEmpty() && FCanvasPeinture == nullptr;

    const int32_t hLigne = HauteurZero(c);
    const int32_t p = GetCellPadding();
    const int32_t mv = p / 2;
    TRect r = ARect;
    // Half the padding is kept above and below when one line still fits. With a padding of 4 and a
    // line of 13 that takes 17 pixels; a cell of 15 gives up its margins and centres the line, one
    // pixel from the top.
    if (r.Height() >= hLigne + 2 * mv) {
        r.Top += mv;
        r.Bottom -= mv;
    } else {
        AVAlign = TVerticalAlignment::taVerticalCenter;
    }
    if (AMarge != -1) {
        // Only left-aligned text uses AMarge, and only on its left. In a cell from 100 to 300,
        // with a margin of 10 and a padding of 4, it gets 110 to 296; right-aligned or centred
        // text gets 104 to 296.
        if (AHAlign == TAlignment::taLeftJustify) {
            r.Left += AMarge;
            r.Right -= p;
        } else {
            r.Left += p;
            r.Right -= p;
        }
    }
    // Also protects the remainder by hLigne below from a division by zero.
    if (r.Width() <= 0 || r.Height() <= 0 || hLigne <= 0) return;

    const bool plusieursLignes = r.Height() >= 2 * hLigne;
    int32_t h = hLigne;
    if (plusieursLignes) {
        TRect mesure = Rect(0, 0, r.Width(), 0);
        const int32_t hTexte =
            DrawText(c, ATexte, mesure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_WORD_ELLIPSIS);
        // Text too tall is cut to whole lines: 45 pixels of room and lines of 13 give 45 - 6 = 39,
        // three lines and no sliced fourth.
        h = hTexte > r.Height() ? r.Height() - r.Height() % hLigne : hTexte;
    }
    int32_t haut = r.Top;
    if (AVAlign == TVerticalAlignment::taAlignBottom)
        haut = r.Bottom - h;
    else if (AVAlign == TVerticalAlignment::taVerticalCenter)
        haut = r.Top + (r.Height() - h) / 2;
    if (!plusieursLignes) AFlags |= 1;

    if (plusieursLignes && surligner) {
        // There is room for several lines but the text needs one, so it is handled as a single
        // line and SurlignerMots can mark it. Height and top are worked out again for that line.
        if (c.TextWidth(ATexte) <= r.Width()) {
            AFlags = 3;
            h = hLigne;
            haut = AVAlign == TVerticalAlignment::taAlignBottom      ? r.Bottom - h
                   : AVAlign == TVerticalAlignment::taVerticalCenter ? r.Top + (r.Height() - h) / 2
                                                                    : r.Top;
        } else {
            // Highlighted words on several lines: the HTML document marks them.
            QString style;
            if (AHAlign == TAlignment::taRightJustify) style = QStringLiteral("text-align: right;");
            else if (AHAlign == TAlignment::taCenter) style = QStringLiteral("text-align: center;");
            // The document takes the font this cell draws with, its style included.
            const TFont police = c.Font;
            // Both values go in through one arg call, so a %1 or %2 in the cell's text is not
            // taken for a placeholder.
            SetHTMLCellule(QStringLiteral("<div style=\"%1\">%2</div>").arg(style, TexteVersHTMLAvecSautsLF(ATexte)));
            // The saved font goes back on the canvas before the document is drawn, whatever the
            // loading did to it.
            c.Font = police;
            FDocumentHTML->SetLineSpacing(THtmlDocument::TypeLineSpacing::lsMemo);
            DessinerDocumentHTML(AResultat, r, FDocumentHTML.get(), AEtat, nullptr, 2, true);
            return;
        }
    }
    // Tried first, and false when no word matches, which lets the plain routes below draw the
    // text. Only one-line text gets here with highlighting on: wider text in a tall cell has
    // already returned.
    if (surligner && SurlignerMots(AResultat, r, ATexte, AEtat, AHAlign, haut, hLigne)) return;
    if ((AFlags & 1) && EcrireLigneQuiTient(c, AResultat, r, haut, h, ATexte, AHAlign)) return;
    AResultat = TracerTexteAligne(c, r.Left, haut, r.Width(), h, ATexte, NumeroAlignement(AHAlign), AStyle,
                                  OptionsDeFlags(AFlags), clNone);
}

// Keeps the measures tied to one canvas and one font. Colour is not compared because it changes no
// width, so cells that differ by colour alone share the cache.
void TDessinCellules::SuivrePoliceMesures(const TCanvas& ACanvas)
{
    const TFont& f = ACanvas.Font;
    if (FCanvasLargeurs != &ACanvas || FPoliceLargeurs.Name != f.Name || FPoliceLargeurs.Height != f.Height ||
        FPoliceLargeurs.Style != f.Style || FPoliceLargeurs.Charset != f.Charset) {
        FLargeursCaracteres.clear();
        // -1 marks the height as not yet measured; HauteurZero measures it on its next call.
        FHauteurZero = -1;
        FCanvasLargeurs = &ACanvas;
        FPoliceLargeurs = f;
    }
}

// The height of a zero stands for the line height. The canvas must already hold the font and style
// of the text, or the height belongs to another font.
int32_t TDessinCellules::HauteurZero(TCanvas& ACanvas)
{
    SuivrePoliceMesures(ACanvas);
    if (FHauteurZero < 0) FHauteurZero = ACanvas.TextHeight(QStringLiteral("0"));
    return FHauteurZero;
}

// Measures each character once per font, which matters because SurlignerMots asks for every
// character of the text it marks.
int32_t TDessinCellules::LargeurCaractere(TCanvas& ACanvas, QChar ACaractere)
{
    SuivrePoliceMesures(ACanvas);
    const auto it = FLargeursCaracteres.constFind(ACaractere.unicode());
    if (it != FLargeursCaracteres.cend()) return *it;
    const int32_t l = ACanvas.TextWidth(QString(ACaractere));
    FLargeursCaracteres.insert(ACaractere.unicode(), l);
    return l;
}

// Draws one line with its matches on a coloured ground. Returns false, with nothing drawn or
// changed, when no word is found.
bool TDessinCellules::SurlignerMots(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                    TListOkTDrawState AEtat, TAlignment AHAlign, int32_t AHaut, int32_t AHauteurLigne)
{
    const QString texte = ReplierTexteRecherche(ATexte);
    // One mark per character: a long text full of matches costs its length, not its length squared.
    std::vector<bool> marques;
    for (const QString& m : std::as_const(FMotsReplies)) {
        // The search goes on after the match, so a word does not overlap itself: ANA in BANANA
        // marks characters 1 to 3 only. Different words may overlap, since their marks simply add
        // up.
        for (qsizetype i = texte.indexOf(m); i >= 0; i = texte.indexOf(m, i + m.size())) {
            // Allocated at the first match, so an empty vector means that nothing was found.
            if (marques.empty()) marques.assign(size_t(texte.size()), false);
            std::fill(marques.begin() + i, marques.begin() + i + m.size(), true);
        }
    }
    if (marques.empty()) return false;
    const auto dansPlage = [&](qsizetype i) { return marques[size_t(i)]; };

    TCanvas& c = GetCanvas();
    const int32_t largeur = c.TextWidth(ATexte);
    int32_t x0 = ARect.Left;
    if (AHAlign == TAlignment::taRightJustify) x0 = ARect.Right - largeur;
    else if (AHAlign == TAlignment::taCenter) x0 = ARect.Left + (ARect.Width() - largeur) / 2;
    const TBrushStyle styleBrosse = c.Brush.Style;
    const TColor base = styleBrosse == TBrushStyle::bsClear ? CouleurFondCellule(AEtat) : c.Brush.Color;
    // the letters read on their cell (a selected row's grey) and on the highlight behind the matches
    c.Font.Color = CouleurLisibleSur(base, c.Font.Color);
    // Worked out from the font colour just adjusted, so this line has to follow that adjustment.
    const TColor surlignage = CouleurSurlignageSous(c.Font.Color);

    c.Brush.Style = TBrushStyle::bsSolid;
    int32_t x = x0;
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        c.Brush.Color = dansPlage(i) ? surlignage : base;
        const int32_t lc = LargeurCaractere(c, ATexte[i]);
        // The box that reaches the right edge is cut there and ends the loop, as later characters
        // would lie outside.
        if (x + lc >= ARect.Right) {
            c.FillRect(Rect(std::max(x, ARect.Left), AHaut, ARect.Right, AHaut + AHauteurLigne));
            break;
        }
        // Text wider than its zone, when centred or aligned right, starts left of it. Characters
        // wholly outside get no box, and one across the edge is cut, but x moves on for both.
        if (x + lc > ARect.Left) c.FillRect(Rect(std::max(x, ARect.Left), AHaut, x + lc, AHaut + AHauteurLigne));
        x += lc;
    }
    c.Brush.Style = TBrushStyle::bsClear;
    const TRect ligne = Rect(ARect.Left, AHaut, ARect.Right, AHaut + AHauteurLigne);
    // The whole text is written in one call after all the boxes, so that no box covers part of a
    // neighbouring letter. The brush is clear, or the writing could fill over the boxes.
    c.TextRect(ligne, x0, AHaut, ATexte);
    c.Brush.Style = styleBrosse;
    c.Brush.Color = base;
    // Limited to the zone, as a text too wide would otherwise report an extent beyond the cell.
    AResultat = Rect(std::max(x0, ARect.Left), AHaut, std::min(x0 + largeur, ARect.Right), AHaut + AHauteurLigne);
    return true;
}
