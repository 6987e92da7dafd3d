// What a node inherits from its ancestors, and its box: margins, borders, paddings,
// requested size, content rectangle and line advance, all in device pixels.
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <algorithm>

using DetailHtmlContent::Saturer;
using DetailHtmlContent::Tronquer;

namespace {

// The two inline kinds for which GetGenreFlux answers false: HeriterStyles leaves their font
// colour alone instead of taking an ancestor's.
constexpr TypeHtmlsInLine InLinesSansFlux{TypeHtmlInLine::hiInput, TypeHtmlInLine::hiTextArea};
// Asked of every node and its ancestors at each layout: built once.
constexpr TypeHtmlsInLine InLinesIndices{TypeHtmlInLine::hiSub, TypeHtmlInLine::hiSup};
constexpr TypeHtmlsInLine InLinesPre{TypeHtmlInLine::hiPre};
constexpr TypeHtmlsBlock BlocsTh{TypeHtmlBlock::hbTh};
constexpr TypeHtmlsBlock BlocsTable{TypeHtmlBlock::hbTable};
constexpr TypeHtmlsBlock BlocsCellules{TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh};
constexpr TypeHtmlsBlock BlocsDeTable{TypeHtmlBlock::hbTable, TypeHtmlBlock::hbTr, TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh};

bool EstBlocDeType(const THtmlContent* ANoeud, TypeHtmlsBlock ATypes) { return THtmlDocument::TestBlockType(ANoeud, ATypes); }

bool EstInLineDeType(const THtmlContent* ANoeud, TypeHtmlsInLine ATypes)
{
    return THtmlDocument::TestInLineType(ANoeud, ATypes);
}

// The subtraction is done in 64 bits, so a rectangle with extreme edges cannot overflow before
// Saturer brings the result back to 32 bits.
int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }
int32_t Hauteur(const TRect& R) { return Saturer(int64_t(R.Bottom) - R.Top); }

bool EstCellule(const THtmlContent* ANoeud) { return EstBlocDeType(ANoeud, BlocsCellules); }

// Pixels when set, else a percentage of the width, else nothing.
int32_t CoteHorizontal(const THtmlContent& ANoeud, int32_t APixels, int32_t APourcentage, int32_t ALargeur)
{
    // Only pixel values go through the zoom. A percentage applies to ALargeur, already in device
    // pixels: 10 % of 250 gives 25. A negative pixel value counts as set.
    if (APixels != 0) return ANoeud.RealSize(APixels);
    if (APourcentage != 0) return Saturer(int64_t(APourcentage) * ALargeur / 100);
    return 0;
}

} // namespace

// ---- Scaling ----

int32_t THtmlContent::RealSize(int32_t AValeur) const
{
    // A node without a document has no zoom factor to read, so its sizes stay as decoded.
    return FDocument ? Tronquer(double(AValeur) * FDocument->ZoomFactor()) : AValeur;
}

int32_t THtmlContent::RealDPISize(int32_t AValeur) const
{
    // With a font ratio of 1.0 both computations agree. Otherwise the two factors are multiplied
    // before the single conversion to an integer, so no fraction is lost between them.
    if (!FDocument || FDocument->CnvsFontRatio() == 1.0) return RealSize(AValeur);
    return Tronquer(double(AValeur) * FDocument->ZoomFactor() * FDocument->CnvsFontRatio());
}

// ---- Inheritance ----

void THtmlContent::HeriterStyles()
{
    // These three are rebuilt by the walk below. The other inherited values are written over the
    // node's own "not set" ones, so the nearest ancestor with a value wins and later ones fail the
    // test.
    FRelativeHCHeight = nullptr;
    FCumulDeltaFtSize = false;
    FPreStyle = false;
    TColor& police = FColors[TypeFontColorStyle::fcsFont];
    for (const THtmlContent* a = FParent; a; a = a->FParent) {
        // Size and unit travel together: a number taken from one ancestor must not be read in the
        // unit of another.
        if (FftSize == 0 && a->FftSize > 0) {
            FftSize = a->FftSize;
            FFtUnit = a->FFtUnit;
        }
        if (FDeltaFtSize == 0) FDeltaFtSize = a->FDeltaFtSize;
        if (FFontWeight == TypeFontWeight::fwInherit && a->FftStyles.Contient(TFontStyle::fsBold))
            FftStyles.Inclure(TFontStyle::fsBold);
        if (FFontStyle == TypeFontStyle::ftsInherit && a->FftStyles.Contient(TFontStyle::fsItalic))
            FftStyles.Inclure(TFontStyle::fsItalic);
        if (FTextDeco.Contient(TypeTextDeco::tdInherit)) {
            for (const TFontStyle s : {TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
                if (a->FftStyles.Contient(s)) FftStyles.Inclure(s);
        }
        // Numeric doubles as "not set" here, so a numeric list nested in one with another marker
        // type takes that type.
        if (FOlAttribute == TypeOlAttribute::Numeric) FOlAttribute = a->FOlAttribute;
        if (FftName.isEmpty()) FftName = a->FftName;
        if (GetGenreFlux() && police == clNone) police = a->FColors[TypeFontColorStyle::fcsFont];
        // The nearest ancestor that defines the shadow decides. SetOff ends the search as well as
        // SetOn, but only SetOn brings a size and a colour with it.
        if (FShadowText == TypeOnOffNot::NotDefined) {
            FShadowText = a->FShadowText;
            if (FShadowText == TypeOnOffNot::SetOn) {
                FShadowSize = a->FShadowSize;
                FShadowClr = a->FShadowClr;
            }
        }
        if (!FOverrideFtSize) FOverrideFtSize = a->FOverrideFtSize;
        if (EstInLineDeType(a, InLinesIndices)) {
            // Each subscript or superscript ancestor takes one step off the size. A node with a
            // delta of 0 under two of them, themselves at 0, ends at -2. This comes after the
            // inheritance of the delta above, which needs to see 0.
            --FDeltaFtSize;
            FCumulDeltaFtSize = true;
        } else if (EstInLineDeType(a, InLinesPre)) {
            FPreStyle = true;
        } else if (EstBlocDeType(a, BlocsTh)) {
            // A header cell makes its descendants bold whatever their own weight setting, unlike
            // the inherited bold above.
            FftStyles.Inclure(TFontStyle::fsBold);
        }
        if (FOverflowAttribute == TypeOverflowAttribute::oaInherit) FOverflowAttribute = a->FOverflowAttribute;
        if (FTxtOverflowAttribute == TypeTxtOverflowAttr::toaInherit) FTxtOverflowAttribute = a->FTxtOverflowAttribute;
        if (FWhiteSpace == TypeWhiteSpace::whsInherit) FWhiteSpace = a->FWhiteSpace;
        // A percentage height needs an ancestor with a fixed height, and the nearest one becomes
        // the reference. A table without a height met first cancels the percentage, which also
        // stops the search.
        if (FHeightPerCent > 0 && !FRelativeHCHeight) {
            if (a->FHeight > 0)
                FRelativeHCHeight = const_cast<THtmlContent*>(a);
            else if (EstBlocDeType(a, BlocsTable))
                FHeightPerCent = 0;
        }
    }
    // From here on a percentage height is non-zero only if its reference exists; GetTailleDemandee
    // and MasqueDebordement rely on the reference alone.
    if (!FRelativeHCHeight) FHeightPerCent = 0;
}

bool THtmlInLine::GetGenreFlux() const { return !InLinesSansFlux.Contient(FInLineType); }

void THtmlInLine::HeriterStyles()
{
    inherited::HeriterStyles();
    TColor& fond = FColors[TypeFontColorStyle::fcsBkg];
    // A background of the node's own is kept; the walk only fills a missing one.
    if (fond != clNone) return;
    const bool glyphe = FInLineType == TypeHtmlInLine::hiOrnaFont;
    for (const THtmlContent* a = FParent; a; a = a->Parent()) {
        const TColor f = a->ColorBack();
        // The search ends at the first block, before its colour is taken: plain inline content
        // leaves a block's background alone. An icon glyph goes on through blocks, because
        // GetInfoChar passes this colour along with the glyph.
        if (a->EstBloc() && !glyphe) return;
        if (f != clNone) {
            fond = f;
            return;
        }
    }
}

void THtmlBlock::HeriterStyles()
{
    inherited::HeriterStyles();
    if (!EstBlocDeType(this, BlocsDeTable))
        return;
    TColor& fond = FColors[TypeFontColorStyle::fcsBkg];
    bool thRencontre = false;
    // The walk starts at the node itself and goes no further than the nearest table, so a nested
    // table does not take the colours of the outer one's cells.
    for (const THtmlContent* a = this; a; a = a->FParent) {
        if (!a->EstBloc()) continue;
        const TColor f = a->FColors[TypeFontColorStyle::fcsBkg];
        switch (static_cast<const THtmlBlock*>(a)->FBlockType) {
        case TypeHtmlBlock::hbTable:
            if (f != clNone) fond = f;
            FCellPadding = static_cast<const THtmlBlock*>(a)->FCellPadding;
            return;
        case TypeHtmlBlock::hbTr:
            if (f != clNone) {
                fond = f;
                return;
            }
            // An uncoloured row clears what was found so far, except the grey of a header cell.
            // That grey gives way only to a colour set on the row or the table.
            if (!thRencontre) fond = clNone;
            break;
        case TypeHtmlBlock::hbTd:
            if (f != clNone) {
                fond = f;
                return;
            }
            fond = clNone;
            break;
        case TypeHtmlBlock::hbTh:
            if (f != clNone) {
                fond = f;
                return;
            }
            // A header cell without a background gets grey and the matching text colour, which
            // replaces any font colour inherited just before.
            fond = CouleurGrise();
            FColors[TypeFontColorStyle::fcsFont] = CouleurTexte(true);
            thRencontre = true;
            break;
        default: break;
        }
    }
}

// ---- Colours ----

TColor THtmlContent::ColorFont() const
{
    const TColor propre = FColors[TypeFontColorStyle::fcsFont];
    // The document's own colour reaches the text written directly in it: mapped the same way.
    if (!FDocument) return propre;
    // The order of the tests is the priority: disabled, then selected, then the document's
    // override (0 meaning none), then the node's own colour, and last the document's.
    if (!FDocument->VCLEnabled()) return FDocument->DisabledTextColor();
    if (FSelected) return CouleurTexteSelection();
    TColor c = FDocument->FOverrideFtClr != 0 ? FDocument->FOverrideFtClr : propre;
    if (c == clNone) c = FDocument->FColors[TypeFontColorStyle::fcsFont];
    return FDocument->AutoColor(c, FSelected);
}

TColor THtmlContent::ColorFrame() const
{
    const TColor propre = FColors[TypeFontColorStyle::fcsFrame];
    // The document's own frame colour is returned unmapped, and unlike the font colour a missing
    // frame colour is not replaced by the document's.
    if (!FDocument || FDocument == this) return propre;
    if (!FDocument->VCLEnabled()) return FDocument->DisabledFrameColor();
    if (FSelected) return CouleurTexteSelection();
    return FDocument->AutoColor(propre, FSelected);
}

// ---- Box ----

int32_t THtmlContent::GetMargeGauche(int32_t ALargeur) const
{
    // GetRectContenu passes the requested width of the node as ALargeur, so side percentages are
    // relative to that width and not to the whole available rectangle.
    return CoteHorizontal(*this, Encadrement().MarginPixels[TypeBorder::bLeft], Encadrement().MarginPerCent.Left, ALargeur);
}

int32_t THtmlContent::GetMargeDroite(int32_t ALargeur) const
{
    return CoteHorizontal(*this, Encadrement().MarginPixels[TypeBorder::bRight], Encadrement().MarginPerCent.Right, ALargeur);
}

int32_t THtmlContent::GetMargeHaut() const { return RealSize(Encadrement().MarginPixels[TypeBorder::bTop]); }
int32_t THtmlContent::GetMargeBas() const { return RealSize(Encadrement().MarginPixels[TypeBorder::bBottom]); }

int32_t THtmlContent::GetPaddingGauche(int32_t ALargeur) const
{
    return CoteHorizontal(*this, Encadrement().PaddingPixels[TypeBorder::bLeft], Encadrement().PaddingPerCent.Left, ALargeur);
}

int32_t THtmlContent::GetPaddingDroit(int32_t ALargeur) const
{
    return CoteHorizontal(*this, Encadrement().PaddingPixels[TypeBorder::bRight], Encadrement().PaddingPerCent.Right, ALargeur);
}

// Top and bottom paddings are kept as decoded: the zoom does not reach them.
int32_t THtmlContent::GetPaddingHaut() const { return Encadrement().PaddingPixels[TypeBorder::bTop]; }
int32_t THtmlContent::GetPaddingBas() const { return Encadrement().PaddingPixels[TypeBorder::bBottom]; }

// A cell adds its table's cell padding to each side.
int32_t THtmlBlock::PaddingCellule() const { return EstCellule(this) ? RealDPISize(FCellPadding) : 0; }

int32_t THtmlBlock::GetPaddingGauche(int32_t ALargeur) const
{
    return Saturer(int64_t(inherited::GetPaddingGauche(ALargeur)) + PaddingCellule());
}

int32_t THtmlBlock::GetPaddingDroit(int32_t ALargeur) const
{
    return Saturer(int64_t(inherited::GetPaddingDroit(ALargeur)) + PaddingCellule());
}

int32_t THtmlBlock::GetPaddingHaut() const
{
    // The cell padding is scaled although the padding beside it is not: at zoom 2 and font ratio
    // 1, a top padding of 5 and a cell padding of 2 give 5 + 4 = 9.
    return Saturer(int64_t(inherited::GetPaddingHaut()) + PaddingCellule());
}

int32_t THtmlBlock::GetPaddingBas() const
{
    return Saturer(int64_t(inherited::GetPaddingBas()) + PaddingCellule());
}

int32_t THtmlContent::GetEpaisseurBordure() const
{
    // One thickness serves all four sides, the largest: borders of 1, 0, 3 and 0 count as 3
    // everywhere at zoom 1.
    return RealSize(*std::max_element(Encadrement().BorderPixels.Elements.begin(), Encadrement().BorderPixels.Elements.end()));
}

int32_t THtmlInLine::GetEpaisseurBordure() const
{
    const int32_t b = inherited::GetEpaisseurBordure();
    return FDocument ? std::min(b, FDocument->GetBorderPenWidth()) : b;
}

int32_t THtmlBlock::GetEpaisseurBordure() const
{
    const int32_t b = inherited::GetEpaisseurBordure();
    // Directly under a table, a cell's border is at most half the table's, rounded down: a cell at
    // 5 in a table at 3 gets 1.
    if (EstCellule(this) && EstBlocDeType(FParent, BlocsTable))
        return std::min(b, FParent->GetEpaisseurBordure() / 2);
    return b;
}

void THtmlContent::SetEpaisseurBordure(int32_t AValeur)
{
    // The value is stored unscaled; GetEpaisseurBordure applies the zoom when it is read back.
    EncadrementEcrit().BorderPixels.Elements.fill(AValeur);
    Modifie();
}

int32_t THtmlContent::LostBottom() const
{
    return Saturer(int64_t(GetPaddingBas()) + GetEpaisseurBordure() + GetMargeBas());
}

TSize THtmlContent::GetTailleDemandee(const TRect& ARect, bool ARemplir, TSize) const
{
    // Zero means "nothing requested" until the end. A fixed size is capped by the available room,
    // a percentage width is not: 50 % of 300 gives 150.
    TSize s{};
    if (FWidth > 0)
        s.cx = std::min(RealSize(FWidth), Largeur(ARect));
    else if (FWidthPerCent > 0)
        s.cx = Tronquer(double(FWidthPerCent) / 100.0 * Largeur(ARect));
    if (FHeight > 0)
        s.cy = std::min(RealSize(FHeight), Hauteur(ARect));
    else if (FRelativeHCHeight)
        s.cy = Tronquer(double(FHeightPerCent) / 100.0 * RealSize(FRelativeHCHeight->FHeight));
    else if (ARemplir)
        s.cy = Hauteur(ARect);
    // A fixed width capped by a rectangle of negative width comes out negative. It becomes 0 here
    // and does not fall through to the full available width.
    if (s.cx != 0)
        s.cx = std::max(s.cx, 0);
    else if (ARemplir)
        s.cx = Largeur(ARect);
    return s;
}

TSize THtmlInLine::GetTailleDemandee(const TRect& ARect, bool ARemplir, TSize AMesureM) const
{
    if (FInLineType != TypeHtmlInLine::hiTextArea) return inherited::GetTailleDemandee(ARect, ARemplir, AMesureM);
    TSize s{};
    if (FCols > 0) s.cx = std::min(Saturer(int64_t(FCols) * AMesureM.cx), Largeur(ARect));
    // Two more lines than asked are reserved: 3 rows with an "M" 15 high give 75.
    if (FRows > 0) s.cy = Saturer((int64_t(FRows) + 2) * AMesureM.cy);
    // Asked without filling, so that 0 still means no size was given and the defaults of 25 "M" by
    // 2 lines can apply.
    const TSize base = inherited::GetTailleDemandee(ARect, false, AMesureM);
    if (s.cx == 0) s.cx = base.cx != 0 ? base.cx : Saturer(25 * int64_t(AMesureM.cx));
    if (s.cy == 0) s.cy = base.cy != 0 ? base.cy : Saturer(2 * int64_t(AMesureM.cy));
    return s;
}

TRect THtmlContent::GetRectContenu(const TRect& ADisponible, TPoint APlume) const
{
    // Only paddings move this box away from the pen; margins and borders count in the block
    // version alone.
    const TSize s = GetTailleDemandee(ADisponible, true);
    TRect r;
    r.Left = Saturer(int64_t(APlume.X) + GetPaddingGauche(s.cx));
    r.Top = Saturer(int64_t(APlume.Y) + GetPaddingHaut());
    r.Right = Saturer(int64_t(r.Left) + s.cx - GetPaddingDroit(s.cx));
    r.Bottom = Saturer(int64_t(r.Top) + s.cy - GetPaddingBas());
    return r;
}

TRect THtmlBlock::GetRectContenu(const TRect& ADisponible, TPoint APlume) const
{
    const TSize s = GetTailleDemandee(ADisponible, true);
    const int32_t b = GetEpaisseurBordure();
    TRect r;
    // A block starts from the left edge of the available room, not from the pen, whose height
    // alone is used.
    r.Left = Saturer(int64_t(ADisponible.Left) + GetMargeGauche(s.cx) + GetPaddingGauche(s.cx) + b);
    r.Top = Saturer(int64_t(APlume.Y) + GetMargeHaut() + GetPaddingHaut() + b);
    // Available 0 to 300, no requested width, margins 10, paddings 5, border 1: the left edge is
    // 16 and the right one min(316, 285) - 1 = 284.
    r.Right = Saturer(std::min(int64_t(r.Left) + s.cx, int64_t(ADisponible.Right) - GetMargeDroite(s.cx) - GetPaddingDroit(s.cx)) - b);
    r.Bottom = ADisponible.Bottom;
    if (MasqueDebordement()) {
        const int64_t bas = int64_t(r.Top) + s.cy - GetMargeBas() - GetPaddingBas() - b;
        // The upper bound is raised to r.Top because std::clamp needs ordered bounds. A box that
        // starts below the available bottom gets a height of zero.
        r.Bottom = int32_t(std::clamp<int64_t>(bas, r.Top, std::max(r.Top, ADisponible.Bottom)));
    }
    return r;
}

int32_t THtmlContent::GetHauteurLigne(int32_t AHauteurLigne, int32_t AInterligne) const
{
    if (EstInLineDeType(this, {TypeHtmlInLine::hiTextArea})) return AHauteurLigne;
    // Line height belongs to the nearest enclosing block, the node itself included.
    const THtmlContent* b = this;
    while (b && !b->EstBloc()) b = b->FParent;
    const int64_t normale = int64_t(AHauteurLigne) + AInterligne;
    if (!b) return Saturer(normale);
    if (b->FLineHeight > 0) return RealSize(b->FLineHeight);
    // The percentage ignores the line spacing, the factor includes it: with a height of 15 and a
    // spacing of 3, 200 % gives 30 and a factor of 2 gives 36.
    if (b->FLineHPerCent > 0) return Saturer(int64_t(AHauteurLigne) * b->FLineHPerCent / 100);
    if (b->FLineHFactor != 0.0) return Tronquer(b->FLineHFactor * double(normale));
    return Saturer(normale);
}

bool THtmlContent::EstAligne() const
{
    return FHAlign == TypeHAlignment::haRight || FHAlign == TypeHAlignment::haCenter || FHAlign == TypeHAlignment::haJustify;
}

bool THtmlContent::MasqueDebordement() const
{
    // A fixed or resolved percentage height cuts the content even without a hidden overflow. Print
    // mode lifts the cut, so the content runs on to the available bottom.
    const bool propre = FOverflowAttribute == TypeOverflowAttribute::oaHidden || FHeight > 0 || FRelativeHCHeight;
    return propre && !(FDocument && FDocument->DrawOptions().Contient(THtmlDocument::TypeDrawOption::doPrintMode));
}

// ---- Lines of an aligned block ----

void THtmlBlock::InitLignes()
{
    // While the document is drawing, lines already recorded are kept: the index returns to 0 and
    // LigneSuivante replays them. Clearing them then would lose the alignment offsets.
    if (!FLines)
        FLines = std::make_unique<std::vector<TypeLineInfo>>();
    else if (FDocument && !FDocument->IsDrawing())
        ViderLignes();
    FLinesIndex = 0;
    FWordsCount = 0;
    FBkpLinesRect = {};
    FOffsetNextInline = true;
}

void THtmlBlock::ViderLignes()
{
    if (FLines) FLines->clear();
}

void THtmlBlock::AjouterLigne(const THtmlContent* AFinLigne, const TRect& ADisponible, TPoint APlume)
{
    if (!FLines) return;
    const TRect boite = EstCellule(this) ? ADisponible : GetRectContenu(ADisponible, APlume);
    TypeLineInfo l;
    // The pen stands at the end of the finished line, so this is the room left over. With 60 left,
    // a right-aligned line shifts by 60 and a centred one by 30.
    const int32_t reste = Saturer(int64_t(boite.Right) - APlume.X);
    switch (FHAlign) {
    case TypeHAlignment::haRight: l.LineOffsetX = reste; break;
    case TypeHAlignment::haCenter: l.LineOffsetX = reste / 2; break;
    case TypeHAlignment::haJustify:
        // A single word has no gap to widen, and the last line of a block or one ended by a break
        // or a rule keeps its natural spacing.
        if (FWordsCount > 1 && !FEndingBlock && !EstInLineDeType(AFinLigne, {TypeHtmlInLine::hiBr, TypeHtmlInLine::hiHr})) {
            const int32_t g = FWordsCount - 1;
            // Four words and 11 pixels left: 3 gaps of 3 more pixels each and a remainder of 2.
            // TmpLineModulo is the working copy of that remainder, which RembobinerLignes
            // restores.
            l.WordSpacingX = reste / g;
            l.LineModulo = l.TmpLineModulo = reste % g;
        }
        break;
    default: break;
    }
    FLines->push_back(l);
    FWordsCount = 0;
}

THtmlBlock::TypeLineInfo THtmlBlock::LigneSuivante()
{
    TypeLineInfo l;
    // Only the offset is handed out, not the word spacing. Past the last recorded line the caller
    // gets a default line, and the index still advances.
    if (FLines && FLinesIndex >= 0 && std::size_t(FLinesIndex) < FLines->size())
        l.LineOffsetX = (*FLines)[std::size_t(FLinesIndex)].LineOffsetX;
    ++FLinesIndex;
    return l;
}

void THtmlBlock::RembobinerLignes()
{
    if (!FLines) return;
    for (TypeLineInfo& l : *FLines) l.TmpLineModulo = l.LineModulo;
}

// ---- Icon-font glyph ----

TypeInfoChar THtmlInLine::GetInfoChar(bool AGrise) const
{
    // A greyed glyph drops its supplementary colour and its background but keeps its font colour.
    const TypeOrnaFontColor couleur = AGrise ? TypeOrnaFontColor::fcBaseColor : FOrnaSupClr;
    TVerticalAlignment v = TVerticalAlignment::taAlignTop;
    if (FVAlign == TypeVAlignment::vaAlignCenter)
        v = TVerticalAlignment::taVerticalCenter;
    else if (FVAlign == TypeVAlignment::vaAlignBottom)
        v = TVerticalAlignment::taAlignBottom;
    const TypeOrnaFontState etat = TypeOrnaFontState::efsNormal;
    // A superposed glyph takes precedence: the state text is used only when there is none.
    TypeInfoChar info = FOrnaSuperPos != TypeOrnaFontSuperposition::fsNone
        ? TypeInfoChar::CreateFull(FOrnaCode, FOrnaSuperPos, v, couleur, etat)
        : TypeInfoChar::CreateFullSupText(FOrnaCode, FOrnaStateText, v, couleur, etat);
    info.FontColor = FColors[TypeFontColorStyle::fcsFont];
    info.BkgColor = AGrise ? clNone : FColors[TypeFontColorStyle::fcsBkg];
    return info;
}

TSize THtmlInLine::GetTailleGlyphe(TCanvas& ACanvas, const TypeInfoChar& AInfo, TSize ATailleTexte) const
{
    // Only the height of the text matters: at 16, the rectangle is 32 by 16 for private-use glyphs
    // and 16 by 16 for others. The size returned is that of the zone TracerInfoChar reports, which
    // may differ.
    const int32_t h = ATailleTexte.cy;
    // Private-use glyphs are drawn twice as wide as high.
    const TRect r{0, 0, ContientCaracteresPrives(AInfo.CharsString()) ? 2 * h : h, h};
    const TRect zone = TracerInfoChar(ACanvas, r, AInfo);
    return {zone.Width(), zone.Height()};
}
