/*
 * Records what drawing routines would paint in a cell, as text, a covered rectangle and picture
 * elements, instead of painting it. PrepareNextCellExportCSV starts a cell, the drawing calls then
 * feed AjouterTexte, AjouterHtml and UpdateRect, and GetTexte and GetWidth give the outcome. The
 * mode decides whether text, size or both are kept. Measuring goes through the source canvas,
 * which must stay alive as long as this one measures.
 */
#include "CommunProduits/Affichage/listsupport/CanvasExportCSV.h"

#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <algorithm>

// Cuts characters up to U+0020 at both ends, control characters included, but keeps a non-breaking
// space, which QString::trimmed would remove. A text of such blanks alone comes out empty.
QString RognerCapture(const QString& ATexte)
{
    qsizetype d = 0, f = ATexte.size();
    while (d < f && ATexte[d].unicode() <= ' ') ++d;
    while (f > d && ATexte[f - 1].unicode() <= ' ') --f;
    return ATexte.mid(d, f - d);
}

namespace {

bool EstVide(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

} // namespace

TCanvasExportCSV::TCanvasExportCSV(TCanvas& ASource, int32_t ACellPadding, int32_t APicPadding, TModeExport AMode)
    : FSource(&ASource), FFont(ASource.Font), FCellPadding(ACellPadding), FPicPadding(APicPadding), FModeExport(AMode)
{
    // Measures on the source, always with the font it had now, whatever the drawing routines
    // set on this canvas since; the source keeps the copied font afterwards.
    FTextExtentProc = [this](const QString& ATexte) {
        FSource->Font.Height = FFont.Height;
        FSource->Font.Name = FFont.Name;
        FSource->Font.Style = FFont.Style;
        return FSource->TextExtent(ATexte);
    };
    ViderInfos();
}

TCanvasExportCSV::~TCanvasExportCSV() = default;

TRect TCanvasExportCSV::Surface() const
{
    // A capture paints nothing: a text past the source's own surface is still taken (a drawing
    // routine leaves out what lies outside the surface).
    constexpr int32_t illimitee = 1073741823;
    return Rect(0, 0, illimitee, illimitee);
}

void TCanvasExportCSV::ViderInfos()
{
    FTextes.clear();
    FGraphic = nullptr;
    FRect = TRect{};
    // A font set while drawing one cell must not carry over to the next. FEncodeHtml is not reset
    // here.
    Font = FFont;
    FMinOffset = 0;
}

void TCanvasExportCSV::PrepareNextCellExportCSV(const TRect& ACellRect)
{
    ViderInfos();
    FCellRect = ACellRect;
}

TSize TCanvasExportCSV::TextExtent(const QString& ATexte) const
{
    return FTextExtentProc ? FTextExtentProc(ATexte) : TCanvas::TextExtent(ATexte);
}

void TCanvasExportCSV::TextOut(int32_t AX, int32_t AY, const QString& ATexte)
{
    AjouterTexte(AX, AY, ATexte);
}

void TCanvasExportCSV::TextRect(const TRect& ARect, int32_t, int32_t, const QString& ATexte)
{
    // The requested position and the right and bottom edges are ignored: the text is taken whole,
    // placed at the rectangle's top left corner.
    AjouterTexte(ARect.Left, ARect.Top, ATexte);
}

TSize TCanvasExportCSV::AjouterTexte(int32_t AX, int32_t AY, const QString& ATexte)
{
    QString t = RognerCapture(ATexte);
    if (t.isEmpty()) return {0, 0};
    TSize taille{0, 0};
    const auto mesurer = [&] {
        taille = TextExtent(t);
        if (taille.cx > 0) UpdateRect(Bounds(AX, AY, taille.cx, taille.cy));
    };
    switch (FModeExport) {
    case TModeExport::meCalcSize: mesurer(); break;
    case TModeExport::meCalcInfoCell:
        // Once in HTML the rectangle no longer grows with text, and the size returned is zero.
        if (FEncodeHtml) t = TexteVersHTMLAvecSauts(t);
        else mesurer();
        FTextes = FTextes.isEmpty() ? t : FTextes + QLatin1Char(' ') + t;
        break;
    case TModeExport::meCSV:
    case TModeExport::meInfosCell:
        FTextes = FTextes.isEmpty() ? t : RognerCapture(FTextes) + QLatin1Char(' ') + t;
        break;
    }
    return taille;
}

void TCanvasExportCSV::AjouterHtml(const QString& AHtml)
{
    if (FModeExport != TModeExport::meCalcInfoCell) return;
    FInfoCell = TypeInfosCell::CreateHtmlStd(AHtml);
    // Must come before the append: it converts the plain text gathered so far, and would convert
    // AHtml too if that were already in FTextes.
    PasserEnHtml();
    FTextes = FTextes + QLatin1Char(' ') + AHtml;
}

void TCanvasExportCSV::PasserEnHtml()
{
    if (FEncodeHtml) return;
    FEncodeHtml = true;   // for the rest of this canvas's life
    FTextes = TexteVersHTMLAvecSauts(FTextes);
}

void TCanvasExportCSV::UpdateRect(const TRect& R)
{
    if (EstVide(FRect)) {
        FRect = R;
        FMinOffset = R.Left;
        return;
    }
    const int32_t d = FTextExtentProc(QStringLiteral("0")).cy;
    const TRect i{std::max(R.Left, FRect.Left), std::max(R.Top, FRect.Top), std::min(R.Right, FRect.Right),
                  std::min(R.Bottom, FRect.Bottom)};
    const int32_t li = std::max(i.Right - i.Left, 0), hi = std::max(i.Bottom - i.Top, 0);
    // The height of a "0" serves as the gap. With FRect from 0 to 30, R from 10 to 30 and a gap of
    // 10, Right becomes 30 + 20 + 10 = 60. Edges that just touch do not count as overlap.
    if (li > 0 && hi > 0) {
        // Texts drawn one after the other at the same place: side by side once exported.
        FRect.Right += (R.Right - R.Left) + d;
        FRect.Bottom += (R.Bottom - R.Top) - hi;
    } else {
        const int32_t largeur = std::max(R.Right, FRect.Right) - std::min(R.Left, FRect.Left);
        const int32_t hauteur = std::max(R.Bottom, FRect.Bottom) - std::min(R.Top, FRect.Top);
        // The union's size is laid from the old left edge, while FMinOffset carries the true left.
        // FRect from 20 to 50 joined by 0 to 10 becomes 20 to 70, with FMinOffset 0.
        FRect.Right = FRect.Left + largeur;
        FRect.Bottom = FRect.Top + hauteur;
    }
    FMinOffset = std::min(FMinOffset, R.Left);
}

int32_t TCanvasExportCSV::GetWidth() const
{
    // Adds the blank between the cell's left edge and the leftmost drawing: a cell at 100 with a
    // drawing from 105 to 145 gives 40 + 105 - 100 = 45.
    return (FRect.Right - FRect.Left) + FMinOffset - FCellRect.Left;
}

QString TCanvasExportCSV::GetTexte() const
{
    if (FModeExport == TModeExport::meCalcInfoCell && FEncodeHtml) return MarquerChaineHTML(FTextes, FRect.Right - FRect.Left);
    return FTextes;
}

void TCanvasExportCSV::AjouterImageRessource(const TGraphic& AGraphic)
{
    const auto* png = dynamic_cast<const TVWPngImage*>(&AGraphic);
    if (!png) return;
    // The picture goes left when no text has been captured yet and right otherwise, so the order
    // of the drawing calls decides its side.
    FInfoCell.AddElementsToCell(
        {TElementInfo::CreatePng(png->NomRessource(), QString(), TVerticalAlignment::taVerticalCenter)},
        FTextes.isEmpty() ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
}

void TCanvasExportCSV::Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic)
{
    FGraphic = &AGraphic;
    if (FModeExport != TModeExport::meCalcSize && FModeExport != TModeExport::meCalcInfoCell) return;
    UpdateRect(Bounds(AX, AY, AGraphic.Width() + FPicPadding, AGraphic.Height()));
    AjouterImageRessource(AGraphic);
}

void TCanvasExportCSV::StretchDraw(const TRect& ARect, const TGraphic& AGraphic)
{
    FGraphic = &AGraphic;
    if (FModeExport != TModeExport::meCalcSize && FModeExport != TModeExport::meCalcInfoCell) return;
    AjouterImageRessource(AGraphic);
    UpdateRect(ARect);
}
