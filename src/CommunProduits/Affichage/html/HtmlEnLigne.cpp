// The draw routines of the inlines that place one box on the line: rules, icon-font glyphs,
// pictures, form fields (drop-downs, check boxes, radio buttons, switches, edits, buttons,
// chips, text areas), and text turned by an angle.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "core/Diagnostic.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

using DetailHtmlContent::Saturer;
using Opt = THtmlDocument::TypeDrawOption;

namespace {

// The subtraction is done in 64 bits because two far-apart 32-bit coordinates can overflow an
// int32_t; Saturer brings the result back to 32 bits. An inverted rectangle gives a negative
// width.
int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }
int32_t Hauteur(const TRect& R) { return Saturer(int64_t(R.Bottom) - R.Top); }

// Takes an origin and a size, not two corners. The sums are made in 64 bits before being narrowed,
// so callers can pass unclamped positions.
TRect Boite(int64_t AX, int64_t AY, int64_t ALargeur, int64_t AHauteur)
{
    return {Saturer(AX), Saturer(AY), Saturer(AX + ALargeur), Saturer(AY + AHauteur)};
}

// The text of a node and of the inlines under it.
QString TexteNoeud(const THtmlContent* ANoeud)
{
    const auto* i = dynamic_cast<const THtmlInLine*>(ANoeud);
    // A leaf inline gives its own text. A node with children gives the concatenation of theirs in
    // order, and its own text is not added, so nothing is counted twice. A leaf that is not an
    // inline gives an empty string.
    if (i && ANoeud->ChildNodes().empty()) return i->ClearText();
    QString r;
    for (const auto& e : ANoeud->ChildNodes()) r += TexteNoeud(e.get());
    return r;
}

} // namespace

// Tells a drawing routine that painting can be skipped; the layout must still go on as if the box
// had been painted.
bool THtmlDocument::HorsDuCanvas(const TRect& ARect) const
{
    // A shadow or a sub's descent may reach a little outside the piece.
    const TRect clip = FCanvas->ClipRect();
    // The margin is twice the text height and at least 8 pixels. With a text height of 20 it is
    // 40: a box whose bottom is 41 above the clip is out, one at exactly 40 is still drawn, the
    // comparisons being strict.
    const int64_t marge = std::max<int64_t>(8, 2 * int64_t(FCurrTxtSize.cy));
    return int64_t(ARect.Bottom) + marge < clip.Top || int64_t(ARect.Top) - marge > clip.Bottom
        || int64_t(ARect.Right) + marge < clip.Left || int64_t(ARect.Left) - marge > clip.Right;
}

// ---- Rotated text ----

bool THtmlDocument::DrawTexteTourne(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // The C++ remainder keeps the sign of the dividend, hence the second pass: -90 gives -90, then
    // 270, and 270 stays 270. The branches below rely on a value from 0 to 359.
    const int32_t angle = (ANoeud->FTextAngle % 360 + 360) % 360;
    const QString texte = ANoeud->FClearText;
    const TSize t = MesurerTexte(texte);
    const int64_t W = t.cx, H = t.cy;
    const double rad = angle * M_PI / 180.0;
    // The text is measured flat, then its turned box is estimated with a full text height added on
    // both axes. A text of 100 by 20 at 45 degrees gives 71 + 20 = 91 each way; the exact cases
    // below take off what is too much.
    int64_t w = std::llround(std::abs(std::cos(rad)) * double(W) + double(H));
    int64_t h = std::llround(std::abs(std::sin(rad)) * double(W) + double(H));
    // The wrap test uses the width before the reductions below, and is skipped at the start of a
    // line, where a new line would give no more room.
    if (APos.X > ARect.Left && int64_t(APos.X) + w > ARect.Right && !NewLine(ARect, APos, AMaxX)) return false;
    int64_t ox = APos.X, oy = APos.Y;
    // The canvas turns the text around the top left corner of its first letter, so (ox, oy) must
    // be where that corner lands inside the box, whose own corner remains at APos.
    if (angle < 45) {
        ox += H / 2;
    } else if (angle == 45) {
        ox += H / 2;
        w -= H / 2;
    } else if (angle < 90) {
        ox += H;
    } else if (angle == 90) {
        // At 90 degrees the text runs downwards and its body lies to the left of the anchor, so
        // the anchor moves right by one text height. For 100 by 20 the box is 20 wide and 120 - 20
        // = 100 high.
        ox += H;
        h -= H;
    } else if (angle < 180) {
        ox += w;
        oy += H;
    } else if (angle == 180) {
        // Upside down, the anchor is the bottom right corner: for 100 by 20 the width goes from
        // 120 to 100 and the anchor moves by (100, 20).
        w -= H;
        ox += w;
        oy += H;
    } else if (angle < 270) {
        ox += w - H;
        oy += h;
    } else if (angle == 270) {
        // At 270 degrees the text climbs from the bottom left corner: for 100 by 20 the box
        // becomes 20 by 100 and the anchor moves by (0, 100).
        h -= H;
        ox += w - H;
        oy += h;
    } else {
        oy += h - H;
    }
    FTextHappened = true;
    const TRect boite = Boite(APos.X, APos.Y, w, h);
    // Wider than the line: cut at its edge, and not finished unless a box hides its overflow.
    const bool coupe = boite.Right > ARect.Right;
    if (coupe) {
        MarkNotFullyVisible(ANoeud);
        bool masque = false;
        // The climb starts at the node itself, so its own hidden overflow counts as well as that
        // of its ancestors. The cut is recorded for a drawing pass or a measure-only pass, not for
        // other passes.
        for (const THtmlContent* n = ANoeud; n && !masque; n = n->FParent) masque = n->MasqueDebordement();
        if (!masque && (IsDrawing() || FMesureSeule)) FTexteCoupe = true;
    }
    // The pen advances by one text height, not by the width of the box, so that slanted texts can
    // stand close together: at 45 degrees a text of 100 by 20 has a box 81 wide but moves the pen
    // by 20. AMaxX does take the whole box, up to the edge.
    APos.X = std::min(ARect.Right, Saturer(int64_t(boite.Left) + H));
    AMaxX = std::max(AMaxX, std::min(boite.Right, ARect.Right));
    FLineSize = std::max(FLineSize, Saturer(h));
    if (IsDrawing()) {
        ANoeud->FRects = {boite};
        // Turned clockwise: the canvas counts its angles the other way.
        const TFont police = FCanvas->Font;
        // Orientation is in tenths of a degree: 45 becomes -450. The whole font was copied first
        // and is put back after the text, or the next text on this canvas would be turned too.
        FCanvas->Font.Orientation = -angle * 10;
        if (coupe) {
            const TCanvasStateGuard garde(*FCanvas);
            FCanvas->IntersectClipRect(ARect);
            FCanvas->TextOut(Saturer(ox), Saturer(oy), texte);
        } else {
            FCanvas->TextOut(Saturer(ox), Saturer(oy), texte);
        }
        FCanvas->Font = police;
        if (FDrawOptions.Contient(Opt::doViewerMode)) ANoeud->FTextArray.push_back(texte);
    }
    return true;
}

// ---- Rule ----

bool THtmlDocument::DrawHr(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Two steps are needed: the first leaves whatever is on the current line, the second opens the
    // line after the rule. The band of the rule is then found by going back up one line height:
    // with the pen at 60 and a line of 20, it starts at 40.
    if (!StartOnFreshLine(ARect, APos, AMaxX) || !NewLine(ARect, APos, AMaxX)) return false;
    const int32_t ligne = GetLineHeight();
    const int64_t haut = int64_t(APos.Y) - ligne;
    const int32_t mh = ANoeud->GetMargeHaut(), mb = ANoeud->GetMargeBas();
    if (CheckOverflow(Saturer(haut), Saturer(haut + mh + mb), ARect)) return false;
    const TSize demande = ANoeud->GetTailleDemandee(ARect, false);
    const int64_t bande = int64_t(demande.cy > 0 ? demande.cy : ligne) + mh + mb;
    // A measuring pass stops here: the pen has already moved with the new line, and what follows
    // concerns the painted rectangle.
    if (!IsDrawing()) return true;
    const int32_t W = Largeur(ARect);
    const int64_t ml = ANoeud->GetMargeGauche(W), mr = ANoeud->GetMargeDroite(W), w = demande.cx;
    int64_t g = ARect.Left, d = ARect.Right;
    // Margins decide the alignment. Without margins a rule with a width is centred: 100 in a line
    // of 400 starts at 150. With margins but no width it fills what they leave. With a width and a
    // right margin alone it is set against that margin; otherwise it starts at the left margin and
    // the right one has no effect.
    if (ml == 0 && mr == 0) {
        if (w > 0) {
            g = ARect.Left + (W - w) / 2;
            d = g + w;
        }
    } else if (w <= 0) {
        g = ARect.Left + ml;
        d = ARect.Right - mr;
    } else if (ml == 0) {
        d = ARect.Right - mr;
        g = d - w;
    } else {
        g = ARect.Left + ml;
        d = g + w;
    }
    const TRect r{Saturer(g), Saturer(haut), Saturer(d), Saturer(haut + bande)};
    ANoeud->FRects = {r};
    TCanvas& c = *FCanvas;
    const TPen plume = c.Pen;
    const int32_t pw = std::max(1, RealDPISize(1));
    const TColor cadre = ANoeud->ColorFrame();
    const int32_t y = Saturer(haut + bande / 2);
    c.Pen = {cadre, pw, TPenStyle::psSolid};
    c.MoveTo(r.Left, y);
    c.LineTo(r.Right, y);
    // A second stroke one pen width lower gives the rule its relief: its first few pixels take the
    // frame colour, closing the left end, and the rest is light. The bound on milieu keeps that
    // end inside a rule narrower than the pen.
    const int32_t y2 = Saturer(int64_t(y) + pw);
    const int32_t milieu = std::min(r.Right, Saturer(int64_t(r.Left) + pw));
    c.MoveTo(r.Left, y2);
    c.LineTo(milieu, y2);
    c.Pen.Color = cl3DLight;
    // No MoveTo is needed: the previous LineTo left the canvas position at milieu, and the light
    // part continues from there.
    c.LineTo(r.Right, y2);
    c.Pen = plume;
    return true;
}

// ---- Glyph ----

// Placing a glyph measures its ink: the size is kept per glyph and text size, for the thread.
TSize THtmlDocument::TailleGlyphe(THtmlInLine* ANoeud, const TypeInfoChar& AInfo)
{
    auto& tailles = TaillesGlyphes();
    // The key must hold whatever changes the measured ink: overlay, alignment, ratio, state,
    // texts, text size, and the actual class of the canvas. The colours are left out, since they
    // do not change the size. An attribute added to the measure must be added here too, or a glyph
    // would get the size of another.
    const DetailHtmlDocument::TCleGlyphe cle{AInfo.FCodeChar,
                                             int32_t(AInfo.FSuperposition),
                                             int32_t(AInfo.FSupVAlign),
                                             int32_t(AInfo.FRatio),
                                             int32_t(AInfo.PictoState),
                                             FCurrTxtSize,
                                             AInfo.FSuperpositionText,
                                             AInfo.FOrnaString,
                                             &typeid(*FCanvas)};
    const auto it = tailles.constFind(cle);
    if (it != tailles.constEnd()) return *it;
    // The table is emptied whole when it reaches 4096 entries, which bounds its memory without
    // tracking which sizes are in use. The sizes still needed are simply measured again.
    if (tailles.size() >= 4096) tailles.clear();
    const TSize t = ANoeud->GetTailleGlyphe(*FCanvas, AInfo, FCurrTxtSize);
    tailles.insert(cle, t);
    return t;
}

bool THtmlDocument::DrawOrnaFont(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Without a canvas handle the glyph cannot be measured. It counts as done, takes no room and
    // leaves the pen and its rectangles as they were.
    if (!FCanvas->HandleAllocated()) return true;
    TypeInfoChar info = ANoeud->GetInfoChar(!FVClEnabled);
    // a coloured glyph reads on what lies under it as a coloured text does: 3:1 for the icon font's
    // own glyphs, 4.5 for a letter (red on white: 4.00)
    if (FVClEnabled && FCouleursAuto && info.FontColor != clNone) {
        // The glyph's own background comes first, then what is painted under the node. When
        // neither is known there is nothing to compare with and the colour stays as asked. The
        // change is made on a local copy of the glyph's description.
        const TColor fond = info.BkgColor != clNone ? info.BkgColor : FondSous(ANoeud);
        if (fond != clNone)
            info.FontColor = CouleurTeinteLisibleSur(fond, info.FontColor,
                                                     ContientCaracteresPrives(info.CharsString()) ? 3.0 : ContrasteMinimal);
    }
    const TSize g = TailleGlyphe(ANoeud, info);
    const int32_t W = Largeur(ARect);
    const int64_t gauche = int64_t(ANoeud->GetMargeGauche(W)) + ANoeud->GetPaddingGauche(W) + ANoeud->GetEpaisseurBordure();
    const int64_t total = gauche + g.cx + ANoeud->GetMargeDroite(W) + ANoeud->GetPaddingDroit(W) + ANoeud->GetEpaisseurBordure();
    // A glyph wider than a whole line with its margins, padding and borders would not fit on the
    // next one either, so it is refused before a wrap is tried. One that fits a line but not the
    // rest of this one wraps: 30 wide at 80 in a line of 100.
    if (total > W) return false;
    if (int64_t(APos.X) + total > ARect.Right && APos.X > ARect.Left && !NewLine(ARect, APos, AMaxX)) return false;
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + g.cy), ARect)) return false;
    FTextHappened = true;
    const TRect r = Boite(APos.X + gauche, APos.Y, g.cx, g.cy);
    ANoeud->FRects = {r};
    // Only the painting is skipped for a glyph outside the canvas; its rectangle is already set
    // and the pen still moves below, so the layout is the same whether or not it is visible.
    if (IsDrawing() && !HorsDuCanvas(r))
        TracerInfoCharCouleurs(*FCanvas, r, info, TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, ANoeud->ColorBack());
    MovePenX(APos, AMaxX, Saturer(APos.X + total));
    return true;
}

// ---- Picture ----

bool THtmlDocument::DrawImg(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const TGraphic* image = ANoeud->FPng;
    // The sources are tried in a fixed order and the first one present wins, even if it turns out
    // to be empty. With no picture, or an empty one, the node takes no room and counts as done.
    if (!image) image = ANoeud->FJpg.get();
    if (!image) image = ANoeud->FBmp.get();
    if (!image) image = ANoeud->FWicImg.get();
    if (!image || image->Empty()) return true;
    const int64_t iw = image->Width(), ih = image->Height();
    int64_t w = 0, h = 0;
    // With both sizes given the proportions are not kept. With one, the other follows from the
    // picture: a 200 by 100 picture set to 50 wide gets 50 * 100 / 200 = 25. With none, the
    // picture's own size is scaled, by RealSize if the PNG is marked as upscaled and by
    // RealDPISize otherwise. The products are made in 64 bits.
    if (ANoeud->FWidth > 0 && ANoeud->FHeight > 0) {
        w = ANoeud->RealSize(ANoeud->FWidth);
        h = ANoeud->RealSize(ANoeud->FHeight);
    } else if (ANoeud->FWidth > 0) {
        w = ANoeud->RealSize(ANoeud->FWidth);
        h = w * ih / iw;
    } else if (ANoeud->FHeight > 0) {
        h = ANoeud->RealSize(ANoeud->FHeight);
        w = h * iw / ih;
    } else if (ANoeud->FPng && ANoeud->FPng->Upscaled()) {
        w = ANoeud->RealSize(int32_t(iw));
        h = ANoeud->RealSize(int32_t(ih));
    } else {
        w = ANoeud->RealDPISize(int32_t(iw));
        h = ANoeud->RealDPISize(int32_t(ih));
    }
    const int32_t W = Largeur(ARect);
    const int64_t ml = ANoeud->GetMargeGauche(W), mt = ANoeud->GetMargeHaut();
    const int64_t total = ml + w + ANoeud->GetMargeDroite(W), totalH = mt + h + ANoeud->GetMargeBas();
    // A picture larger than the whole area is refused, not shrunk. The test comes before the wrap,
    // so the pen has not moved when it fails.
    if (total > W || totalH > Hauteur(ARect)) return false;
    if (int64_t(APos.X) + total > ARect.Right && APos.X > ARect.Left && !NewLine(ARect, APos, AMaxX)) return false;
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + totalH), ARect)) return false;
    const TRect r = Boite(APos.X + ml, APos.Y + mt, w, h);
    ANoeud->FRects = {r};
    if (IsDrawing()) {
        // A picture that cannot be drawn leaves its place empty; the fault is reported.
        try {
            // At its own size the picture is copied without resampling.
            if (w == iw && h == ih)
                FCanvas->Draw(r.Left, r.Top, *image);
            else
                FCanvas->StretchDraw(r, *image);
        } catch (const std::exception& e) {
            SignalerExceptionIgnoree(QStringLiteral("Dessin d'une image HTML"), QString::fromUtf8(e.what()));
        }
    }
    MovePenX(APos, AMaxX, Saturer(APos.X + total));
    // The line grows to the picture with its top and bottom margins, so that what follows goes
    // below it. This is done in measuring passes too, and after a failed drawing.
    FLineSize = std::max(FLineSize, Saturer(totalH));
    FTextHappened = true;
    return true;
}

// ---- Form fields ----

void THtmlDocument::DrawFieldText(const TRect& ABoite, const QString& ATexte, TColor ACouleur)
{
    TCanvas& c = *FCanvas;
    const TBrushStyle style = c.Brush.Style;
    // A clear brush lets the field's background show behind the letters. The brush style is put
    // back at the end, but the font keeps the colour given here.
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font.Color = ACouleur;
    // Centres the text on its measured height: in a box 30 high a text of 20 starts 5 pixels down.
    // A text taller than the box starts above it.
    const int32_t haut = Saturer(int64_t(ABoite.Top) + (int64_t(Hauteur(ABoite)) - FCurrTxtSize.cy) / 2);
    TRect r{Saturer(int64_t(ABoite.Left) + FComponentSpace), haut, ABoite.Right, Saturer(int64_t(haut) + FCurrTxtSize.cy)};
    ::DrawText(c, ATexte, r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    c.Brush.Style = style;
}

bool THtmlDocument::DrawSelect(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const int32_t cadre = std::max(1, RealDPISize(1));
    APos.X = Saturer(int64_t(APos.X) + FComponentSpace);
    RequestLineRoom(ANoeud->GetPaddingHaut() + cadre, ANoeud->GetPaddingBas() + cadre);
    if (CheckOverflow(APos.Y, Saturer(int64_t(GetLineHeight()) + APos.Y + 2 * cadre), ARect)) return false;
    QString premier;
    int32_t largeurTexte = 0;
    // Each option is measured, so that the width of the list does not depend on the text it shows.
    // The first option with a text is kept to stand in when the node has none of its own.
    for (const auto& e : ANoeud->FChildNodes) {
        const QString t = TexteNoeud(e.get());
        if (premier.isEmpty()) premier = t;
        largeurTexte = std::max(largeurTexte, MesurerTexte(t).cx);
    }
    const QString texte = ANoeud->FClearText.isEmpty() ? premier : ANoeud->FClearText;
    const int32_t W = Largeur(ARect);
    const int64_t ml = ANoeud->GetMargeGauche(W), mr = ANoeud->GetMargeDroite(W);
    const int64_t bouton = int64_t(FCurrTxtSize.cy) + 2 * cadre;
    // The text part is the widest option plus one text height of air, capped so that the button
    // and the gaps still fit the line. With a line of 300, gaps of 4, a text height of 20, a frame
    // of 1, an option of 80 and no margins: the button is 22, the text part min(270, 100) = 100,
    // the box 122.
    const int64_t largeur = std::max<int64_t>(
        0, std::min(int64_t(W) - 2 * FComponentSpace - bouton, int64_t(largeurTexte) + FCurrTxtSize.cy + ml + mr) - mr);
    const int64_t hauteur = int64_t(FCurrTxtSize.cy) + 2 * cadre;
    // The lambda reads APos when called, so calling it again after a new line gives the box at its
    // new place.
    const auto placer = [&] {
        return Boite(APos.X + ml, int64_t(APos.Y) - cadre, largeur + bouton, hauteur);
    };
    TRect boite = placer();
    if (boite.Right > ARect.Right && APos.X > ARect.Left) {
        if (!NewLine(ARect, APos, AMaxX)) return false;
        boite = placer();
    }
    boite.Right = std::min(boite.Right, ARect.Right);
    // When the box has been cut at the edge, the text part gives way first and the button keeps
    // its width: cut to 60 with a button of 22, the text keeps 38. The bound prevents a negative
    // text part.
    const TRect partieTexte{boite.Left, boite.Top, std::max(boite.Left, Saturer(int64_t(boite.Right) - bouton)), boite.Bottom};
    const TRect partieBouton{partieTexte.Right, boite.Top, boite.Right, boite.Bottom};
    ANoeud->FRects = {partieTexte, partieBouton};
    // The gap after the list is no content: it stops at the edge.
    MovePenX(APos, AMaxX, Saturer(std::min<int64_t>(int64_t(boite.Right) + FComponentSpace + mr, ARect.Right)));
    if (!IsDrawing()) return true;
    TCanvas& c = *FCanvas;
    const TPen plume = c.Pen;
    const TBrush brosse = c.Brush;
    c.Pen = {ANoeud->Over() ? clHighlight : NuancesGris[7], cadre, TPenStyle::psSolid};
    c.Brush = {WindowColor(), TBrushStyle::bsSolid};
    c.Rectangle(boite);
    if (!texte.isEmpty()) DrawFieldText(partieTexte, texte, FieldTextColor());
    FTextHappened = true;
    // Under the mouse the button gets two flat tones, lighter or darker by half, and a frame; it
    // is painted before the arrow so as not to cover it.
    if (ANoeud->Over()) {
        const int32_t m = RealDPISize(2);
        const TRect b{partieBouton.Left, Saturer(int64_t(partieBouton.Top) + m), Saturer(int64_t(partieBouton.Right) - m),
                      Saturer(int64_t(partieBouton.Bottom) - m)};
        const int32_t milieu = Saturer(int64_t(b.Top) + Hauteur(b) / 2);
        c.Brush = {NuancesGris[0], TBrushStyle::bsSolid};
        c.FillRect({b.Left, b.Top, b.Right, milieu});
        c.Brush.Color = NuancesGris[3];
        c.FillRect({b.Left, milieu, b.Right, b.Bottom});
        c.Brush = {NuancesGris[7], TBrushStyle::bsSolid};
        c.FrameRect(b);
    }
    // The arrow is a third of the text height, at least one pixel, centred in the button: for a
    // text of 20 it is 6, and starts 8 pixels into a button of 22.
    const int32_t fleche = std::max(1, FCurrTxtSize.cy / 3);
    TracerTriangle(c, Saturer(int64_t(partieBouton.Left) + (Largeur(partieBouton) - fleche) / 2),
                   Saturer(int64_t(partieBouton.Top) + (Hauteur(partieBouton) - fleche) / 2), fleche, 3, NuancesGris[8],
                   NuancesGris[8]);
    c.Pen = plume;
    c.Brush = brosse;
    return true;
}

// Works out the outer size of a text field, chip or button. ALargeurGraphique returns the width of
// its picture or glyph, 0 when it has none; DessinerChamp needs the same value to split the box
// between graphic and text.
TSize THtmlDocument::GetInputSize(THtmlInLine* ANoeud, const TRect& ARect, const QString& ATexte, int32_t& ALargeurGraphique)
{
    const TSize demande = ANoeud->GetTailleDemandee(ARect, false);
    const int64_t h = demande.cy > 0 ? demande.cy : int64_t(FMesureM.cy) + 2 * FInputPadding;
    // A requested width wins; otherwise it is the measured text, or the number of characters times
    // the width of the reference letter: 10 characters of 12 give 120, and 128 with two gaps of 4.
    int64_t w = demande.cx > 0 ? demande.cx
        : ANoeud->FInputSize <= 0 ? MesurerTexte(ATexte).cx
                                   : int64_t(ANoeud->FInputSize) * FMesureM.cx;
    const int64_t interieur = std::max<int64_t>(1, h - 2 * FInputPadding);
    ALargeurGraphique = 0;
    if (ANoeud->FPng) {
        TRect r;
        // The picture is fitted into a strip as high as the inside of the field and four times as
        // wide. If no fit is found, a square of the field's height is reserved.
        ALargeurGraphique = RectGraphicAjuste({0, 0, Saturer(std::max<int64_t>(interieur, 4 * interieur)), Saturer(interieur)},
                                              ANoeud->FPng, TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, r)
            ? r.Width()
            : Saturer(h);
    } else if (ANoeud->FOrnaCode != 0) {
        ALargeurGraphique = ANoeud->GetTailleGlyphe(*FCanvas, ANoeud->GetInfoChar(false), {Saturer(2 * interieur), Saturer(interieur)}).cx;
    }
    if (ALargeurGraphique > 0) w += ALargeurGraphique + (ATexte.isEmpty() ? 0 : FComponentSpace);
    const bool puce = ANoeud->FInputAttribute == TypeInputAttribute::iaChips;
    // A chip gets its whole height as extra width, room for its two rounded ends; the others get
    // one gap on each side.
    w += puce ? h : 2 * int64_t(FComponentSpace);
    w = std::max<int64_t>(w, ANoeud->FInputAttribute == TypeInputAttribute::iaText ? FMinInputWidth : FMinButtonWidth);
    // The cap comes after the minimum and so wins over it: a minimum of 75 in a line of 60 gives
    // 60.
    w = std::min<int64_t>(w, Largeur(ARect));
    return {Saturer(std::max<int64_t>(0, w)), Saturer(h)};
}

bool THtmlDocument::DrawInput(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    using I = TypeInputAttribute;
    const I genre = ANoeud->FInputAttribute;
    if (genre == I::iaHidden) return true;
    // What the line was before the field asked for room.
    const int32_t ligne = FLineSize, hautLigne = FIncreaseLineInputTop, basLigne = FIncreaseLineInputBottom;
    const bool premier = FFirstOfTheLine;
    // The frame can be 0 when there is no line spacing; DessinerChamp then raises its pen to 1.
    const int32_t cadre = std::min(FLineSpacingPx, RealDPISize(1));
    const int32_t hautDemande = ANoeud->GetPaddingHaut() + cadre, basDemande = ANoeud->GetPaddingBas() + cadre;
    RequestLineRoom(hautDemande, basDemande);
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + GetLineHeight()), ARect)) return false;
    const int32_t W = Largeur(ARect);
    const int64_t ml = ANoeud->GetMargeGauche(W), mr = ANoeud->GetMargeDroite(W);
    int64_t x = 0;
    // The gap before the field is added only when something precedes it on the line. x must be
    // computed again after each new line, since APos has changed.
    const auto debut = [&] { x = int64_t(APos.X) + ml + (APos.X > ARect.Left ? FComponentSpace : 0); };
    // The field goes on a new line: what it asked of the line it leaves is given back.
    const auto nouvelleLigne = [&] {
        // The order matters: the line's former state is put back before NewLine, so the line being
        // left is closed without the field's request, and the request is made again on the new
        // one. If the node hides its overflow, the field is reported as not fully visible even
        // when a new line could be opened.
        FLineSize = ligne;
        FIncreaseLineInputTop = hautLigne;
        FIncreaseLineInputBottom = basLigne;
        FFirstOfTheLine = premier;
        if (NewLine(ARect, APos, AMaxX) && !ANoeud->MasqueDebordement()) {
            RequestLineRoom(hautDemande, basDemande);
            debut();
            return true;
        }
        MarkNotFullyVisible(ANoeud);
        return false;
    };
    debut();
    if (x > ARect.Right && !nouvelleLigne()) return false;

    const bool inactif = ANoeud->Disabled();
    const TColor couleurCadre = inactif ? DisabledFrameColor() : NuancesGris[7];
    const TColor couleurTexte = inactif ? DisabledTextColor() : ANoeud->ColorFont();
    const bool impression = FDrawOptions.Contient(Opt::doPrintMode);
    TCanvas& c = *FCanvas;
    const TPen plume = c.Pen;
    const TBrush brosse = c.Brush;
    TRect boite;

    if (genre == I::iaCheckbox || genre == I::iaRadio || genre == I::iaToggleSwitch) {
        int64_t bw = 0, bh = 0;
        if (genre == I::iaToggleSwitch) {
            bh = FDefaultCharHeight;
            bw = 2 * bh;
        } else {
            bw = bh = RealDPISize(genre == I::iaCheckbox ? 11 : 13);
        }
        if (x + bw > ARect.Right && APos.X > ARect.Left && !nouvelleLigne()) return false;
        // The mark is centred on the default character height, not on the line: with a height of
        // 17 a box of 11 goes 3 pixels down.
        boite = Boite(x, int64_t(APos.Y) + (int64_t(FDefaultCharHeight) - bh) / 2, bw, bh);
        FTextHappened = true;
        if (IsDrawing()) {
            const TypeEtatMarque marque{ANoeud->FChecked, false, !inactif, ANoeud->Over(), genre == I::iaRadio};
            if (genre == I::iaCheckbox) {
                if (impression || !FGraphics)
                    TracerCaseACocherGDI(c, boite.Left, boite.Top, boite.Width(), marque);
                else
                    TracerCaseACocher(*FGraphics, c, boite, marque);
            } else if (genre == I::iaRadio) {
                if (impression || !FGraphics)
                    TracerBoutonRadioGDI(c, boite.Left, boite.Top, boite.Width(), marque);
                else
                    TracerBoutonRadio(*FGraphics, c, boite, marque);
            } else if (!impression && FGraphics) {
                // The switch is painted only through FGraphics and outside printing; its place on
                // the line is kept in both cases.
                TracerInterrupteur(*FGraphics, c, boite, marque, 1);
            }
        }
    } else {
        const QString texte = ANoeud->Value();
        int32_t largeurGraphique = 0;
        const TSize taille = GetInputSize(ANoeud, ARect, texte, largeurGraphique);
        boite = Boite(x, APos.Y, taille.cx, taille.cy);
        if (boite.Right > ARect.Right && APos.X > ARect.Left) {
            if (!nouvelleLigne()) return false;
            boite = Boite(x, APos.Y, taille.cx, taille.cy);
        }
        boite.Right = std::min(boite.Right, ARect.Right);
        FTextHappened = true;
        if (IsDrawing()) DessinerChamp(ANoeud, boite, texte, largeurGraphique, inactif, couleurCadre, couleurTexte, cadre);
    }
    c.Pen = plume;
    c.Brush = brosse;
    const int32_t cs = FComponentSpace;
    // The first rectangle is the whole field, the second its inside, less the side gaps, the
    // padding and the frame. They are set in measuring passes too.
    ANoeud->FRects = {boite, TRect{Saturer(int64_t(boite.Left) + cs), Saturer(int64_t(boite.Top) + ANoeud->GetPaddingHaut() + cadre),
                                   Saturer(int64_t(boite.Right) - cs),
                                   Saturer(int64_t(boite.Bottom) - ANoeud->GetPaddingBas() - cadre)}};
    MovePenX(APos, AMaxX, boite.Right);
    const int64_t fin = int64_t(boite.Right) + mr + cs;
    // The pen was first moved to the edge of the field, so that AMaxX holds the field without its
    // margin and gap. If these go past the edge, the next line is opened at once instead of
    // leaving the pen outside.
    if (fin > ARect.Right) {
        if (!NewLine(ARect, APos, AMaxX)) {
            MarkNotFullyVisible(ANoeud);
            return false;
        }
        return true;
    }
    MovePenX(APos, AMaxX, Saturer(fin));
    return true;
}

// Paints the field inside a box already placed. It changes pen, brush and font colour without
// putting them back: DrawInput saves and restores the pen and the brush around the call.
void THtmlDocument::DessinerChamp(THtmlInLine* ANoeud, const TRect& ABoite, const QString& ATexte, int32_t ALargeurGraphique,
                                  bool AInactif, TColor ACouleurCadre, TColor ACouleurTexte, int32_t ACadre)
{
    using I = TypeInputAttribute;
    TCanvas& c = *FCanvas;
    const TColor fondNoeud = ANoeud->ColorBack();
    const bool aDroite = ANoeud->FHAlign == TypeHAlignment::haRight;
    switch (ANoeud->FInputAttribute) {
    case I::iaText:
        c.Brush = {fondNoeud != clNone ? fondNoeud : WindowColor(), TBrushStyle::bsSolid};
        c.Pen = {ANoeud->Over() ? clHighlight : ACouleurCadre, std::max(1, ACadre), TPenStyle::psSolid};
        c.Rectangle(ABoite);
        DrawFieldText(ABoite, ATexte, ACouleurTexte);
        return;
    case I::iaChips:
        if (FDrawOptions.Contient(Opt::doPrintMode) || !FGraphics) return;
        c.Brush = {fondNoeud != clNone ? fondNoeud : ChipsColor(), TBrushStyle::bsSolid};
        c.Pen = ANoeud->Over() ? TPen{PressedFrameColor(), 1, TPenStyle::psSolid} : TPen{clNone, 1, TPenStyle::psClear};
        c.Font.Color = ACouleurTexte;
        TracerBoutonGelule(*FGraphics, c, ABoite, ATexte, ANoeud->FPng, aDroite ? 1 : 0);
        return;
    default: break;
    }
    // Disabled comes before pressed, and pressed before the mouse being over, so a disabled field
    // shows no reaction to the mouse.
    EnumFBITypeImage etat = EnumFBITypeImage::FBITI_Normal;
    if (AInactif)
        etat = EnumFBITypeImage::FBITI_Disabled;
    else if (ANoeud->FDown)
        etat = ANoeud->Over() ? EnumFBITypeImage::FBITI_DownMouseOn : EnumFBITypeImage::FBITI_Down;
    else if (ANoeud->Over())
        etat = EnumFBITypeImage::FBITI_MouseOn;
    TracerFondEtat(c, ABoite, etat, ANoeud->ADesBordures(), fondNoeud, ACouleurTexte, ACouleurTexte);
    c.Brush.Style = TBrushStyle::bsClear;
    TRect zoneTexte = ABoite;
    if (ALargeurGraphique > 0 && (ANoeud->FPng || ANoeud->FOrnaCode != 0)) {
        // The graphic takes its width plus a gap on its side, and the text is centred in the rest:
        // in a box from 0 to 100, a graphic of 16 with a gap of 4 leaves the text 20 to 100, or 0
        // to 80 when aligned right. The bounds keep both zones inside the box.
        const int64_t largeur = int64_t(ALargeurGraphique) + FComponentSpace;
        TRect zoneImage = ABoite;
        if (aDroite) {
            zoneImage.Left = std::max(ABoite.Left, Saturer(int64_t(ABoite.Right) - largeur));
            zoneTexte.Right = zoneImage.Left;
        } else {
            zoneImage.Right = std::min(ABoite.Right, Saturer(int64_t(ABoite.Left) + largeur));
            zoneTexte.Left = zoneImage.Right;
        }
        if (ANoeud->FPng) {
            TracerGraphicAjuste(c, zoneImage, ANoeud->FPng, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
        } else {
            TypeInfoChar info = ANoeud->GetInfoChar(AInactif);
            // The glyph has three looks for the five states of the background: a button merely
            // under the mouse gets the same glyph as a pressed one.
            info.PictoState = AInactif ? TypeOrnaFontState::efsDisabled
                : etat == EnumFBITypeImage::FBITI_Normal ? TypeOrnaFontState::efsNormal
                                                         : TypeOrnaFontState::efsDown;
            TracerInfoCharCouleurs(c, zoneImage, info, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, fondNoeud);
        }
    }
    c.Font.Color = ACouleurTexte;
    if (!ATexte.isEmpty()) TracerTexteDansRect(c, zoneTexte, ATexte, TAlignment::taCenter, {}, clNone);
}

bool THtmlDocument::DrawTextArea(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const bool inactif = ANoeud->Disabled();
    TColor cadre = NuancesGris[7], texte = FieldTextColor(), fond = ANoeud->ColorBack();
    if (fond == clNone) fond = WindowColor();
    if (inactif) {
        cadre = DisabledFrameColor();
        texte = DisabledTextColor();
        fond = TColor(0xF5F5F5);
    } else if (ANoeud->Over()) {
        cadre = clHighlight;
    }
    const TSize demande = ANoeud->GetTailleDemandee(ARect, false, FMesureM);
    if (APos.X > ARect.Left && !NewLine(ARect, APos, AMaxX)) return false;
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + demande.cy), ARect)) return false;
    // Noted after the possible new line, as the pen is moved from here by the requested size once
    // the content is drawn.
    const TPoint depart = APos;
    const int32_t W = Largeur(ARect);
    const TRect boite{Saturer(int64_t(APos.X) + ANoeud->GetPaddingGauche(W)), Saturer(int64_t(APos.Y) + ANoeud->GetPaddingHaut()),
                      Saturer(int64_t(APos.X) + demande.cx - ANoeud->GetPaddingDroit(W)),
                      Saturer(int64_t(APos.Y) + demande.cy - ANoeud->GetPaddingBas())};
    TCanvas& c = *FCanvas;
    if (IsDrawing()) {
        const TPen plume = c.Pen;
        c.Pen = {cadre, std::max(1, RealDPISize(1)), TPenStyle::psSolid};
        c.Brush = {fond, TBrushStyle::bsSolid};
        c.Rectangle(boite);
        c.Pen = plume;
    }
    ANoeud->FRects = {boite};
    const int32_t dx = RealDPISize(6), dy = RealDPISize(3);
    const TRect interieur{Saturer(int64_t(boite.Left) + dx), Saturer(int64_t(boite.Top) + dy),
                          std::max(boite.Left, Saturer(int64_t(boite.Right) - dx)),
                          std::max(boite.Top, Saturer(int64_t(boite.Bottom) - dy))};
    SetBackgroundColor(fond);
    c.Font.Color = texte;
    // The content has its own pen and its own rightmost position, so its lines neither move the
    // pen of the surrounding line nor widen it.
    TPoint p{interieur.Left, interieur.Top};
    int32_t m = interieur.Left;
    // A counter rather than a flag, so that leaving an inner field does not end the outer one. The
    // destructor below takes the step back even if drawing the children throws.
    ++FDansChamp;
    struct TSortieChamp
    {
        int32_t& Profondeur;
        ~TSortieChamp() { --Profondeur; }
    } sortie{FDansChamp};
    // The result is ignored on purpose of layout: content that does not fit leaves the area at its
    // requested size and does not make it unfinished.
    DrawChildNodes(ANoeud, interieur, p, m);
    MovePenX(APos, AMaxX, Saturer(int64_t(depart.X) + demande.cx));
    // The pen goes to the bottom of the requested area, paddings included, and does not move back
    // up if it is already lower.
    APos.Y = std::max(APos.Y, Saturer(int64_t(depart.Y) + demande.cy));
    return true;
}
