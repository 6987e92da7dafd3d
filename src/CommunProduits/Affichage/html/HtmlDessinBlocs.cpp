// The draw routines of block nodes: each opens the block's box where the pen is, places the
// content inside it, closes the box and draws the borders.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <algorithm>

using DetailHtmlContent::Saturer;
using Opt = THtmlDocument::TypeDrawOption;

namespace {

// A paragraph whose direct parent is one of these gets no blank lines around it. The test on the
// preceding block uses its own shorter set, without hbLi.
constexpr TypeHtmlsBlock BlocsParagraphe{TypeHtmlBlock::hbP, TypeHtmlBlock::hbLi, TypeHtmlBlock::hbBlockquote};

} // namespace

// Sets FRects to the outer box and, at index 1, the border box inside the margins. Both bottoms
// are provisional, at the pen, until CloseBlockBox sets them.
void THtmlDocument::OpenBlockBox(THtmlBlock* ABloc, const TRect& ARect, TPoint APos)
{
    const int32_t w = ABloc->GetTailleDemandee(ARect, true, FMesureM).cx;
    const TRect externe{ARect.Left, APos.Y, ARect.Right, APos.Y};
    const TRect bordure{Saturer(int64_t(ARect.Left) + ABloc->GetMargeGauche(w)), Saturer(int64_t(APos.Y) + ABloc->GetMargeHaut()),
                        Saturer(int64_t(ARect.Right) - ABloc->GetMargeDroite(w)), APos.Y};
    ABloc->FRects = {externe, bordure};
    // Only the measuring pass replaces FCalcRects; drawing leaves the measured value in place.
    if (!IsDrawing()) ABloc->FCalcRects = {externe};
}

void THtmlDocument::CloseBlockBox(THtmlBlock* ABloc, const TRect& ARect, const TRect& AContenu, TPoint& APos)
{
    if (ABloc->FRects.size() < 2) OpenBlockBox(ABloc, ARect, APos);
    int64_t bas = APos.Y;
    const int32_t h = ABloc->GetTailleDemandee(ARect, false, FMesureM).cy;
    // With a masked fixed height the content rectangle decides the bottom, whatever the children
    // used. Otherwise a requested height is a minimum: with content top 100, h 50 and LostBottom
    // 10, a pen at 120 gives 140, while a pen at 170 stays at 170.
    if (EstHauteurFixeMasquee(ABloc) || (ABloc->MasqueDebordement() && h > 0))
        bas = AContenu.Bottom;
    else if (h > 0)
        bas = std::max<int64_t>(bas, int64_t(AContenu.Top) + h - ABloc->LostBottom());
    const int32_t bw = ABloc->GetEpaisseurBordure();
    TRect& externe = ABloc->FRects[0];
    TRect& bordure = ABloc->FRects[1];
    bordure.Bottom = Saturer(bas + ABloc->GetPaddingBas() + bw);
    externe.Bottom = Saturer(bas + ABloc->LostBottom());
    const int32_t w = Saturer(int64_t(AContenu.Right) - AContenu.Left);
    bordure.Right = Saturer(int64_t(AContenu.Right) + ABloc->GetPaddingDroit(w) + bw);
    // Each side moves inward by half the border width, rounded down: with bw 5, a left of 10
    // becomes 12 and a right of 110 becomes 108.
    const int32_t d = bw / 2;
    bordure = {Saturer(int64_t(bordure.Left) + d), Saturer(int64_t(bordure.Top) + d), Saturer(int64_t(bordure.Right) - d),
               Saturer(int64_t(bordure.Bottom) - d)};
    if (!IsDrawing() && !ABloc->FCalcRects.empty()) ABloc->FCalcRects[0] = externe;
    APos = {ARect.Left, externe.Bottom};
}

// A paragraph leaves a blank line before and after it, unless it follows another one, sits
// in one, or the layout is compact.
bool THtmlDocument::ParagraphSpacing(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX, bool AFin)
{
    const bool compact = FDrawOptions.Contient(Opt::doCompactMode);
    const bool dansParagraphe = TestBlockType(ABloc->FParent, BlocsParagraphe);
    if (!AFin) {
        if (!StartOnFreshLine(ARect, APos, AMaxX)) return false;
        // The box opens before the blank line is added, so its top stays where the pen was.
        OpenBlockBox(ABloc, ARect, APos);
        const bool suitParagraphe = TestBlockType(FLastBlock, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbBlockquote});
        if (suitParagraphe || dansParagraphe || compact) return true;
        return NewLine(ARect, APos, AMaxX);
    }
    if (!EndBlockLine(ABloc, ARect, APos, AMaxX)) return false;
    return dansParagraphe || compact || NewLine(ARect, APos, AMaxX);
}

bool THtmlDocument::DrawBlock(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const bool paragraphe = ABloc->FBlockType == TypeHtmlBlock::hbP;
    if (paragraphe) {
        if (!ParagraphSpacing(ABloc, ARect, APos, AMaxX, false)) return false;
    } else {
        if (!StartOnFreshLine(ARect, APos, AMaxX)) return false;
        OpenBlockBox(ABloc, ARect, APos);
    }
    // Cleared here so that its value after DrawChildNodes reflects this block's children alone.
    FTextHappened = false;
    const TRect contenu = ABloc->GetRectContenu(ARect, APos);
    APos = {contenu.Left, contenu.Top};
    const int32_t h = ABloc->GetTailleDemandee(ARect, false, FMesureM).cy;
    // Leaves before BeginBackground, so no EndBackground is owed on this path.
    if (CheckOverflow(contenu.Top, Saturer(int64_t(contenu.Top) + h + ABloc->LostBottom()), ARect)) return false;

    const bool fond = BeginBackground(ABloc);
    if (!IsDrawing()) ABloc->ViderLignes();
    // The children report their width here first; AMaxX takes it in only when DrawChildNodes
    // succeeded.
    int32_t maxEnfants = ARect.Left;
    bool ok = DrawChildNodes(ABloc, contenu, APos, maxEnfants);
    if (ok) {
        RaiseMaxXFromContent(AMaxX, maxEnfants, contenu, ARect);
        if (FFirstOfTheLine) APos.X = ARect.Left;
        if (paragraphe) {
            if (!FTextHappened && FDrawOptions.Contient(Opt::doCompactMode))
                APos.X = ARect.Left;
            else
                ok = ParagraphSpacing(ABloc, contenu, APos, AMaxX, true);
        } else if (FTextHappened) {
            ok = EndBlockLine(ABloc, contenu, APos, AMaxX);
        }
    }
    // Runs even when the children stopped early: the box still needs its final bottom, and the
    // begun background its matching EndBackground.
    CloseBlockBox(ABloc, ARect, contenu, APos);
    EndBackground(ABloc, fond, contenu, 0);
    ABloc->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    return ok;
}
