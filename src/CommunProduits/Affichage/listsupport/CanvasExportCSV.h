#pragma once
// The canvas a list puts in place of its drawing surface while it exports cells as text,
// measures what a cell's content needs, or rebuilds a cell's description from what its drawing
// routine draws. It paints nothing: it keeps the texts written into the cell, the extent they
// cover, the last picture drawn and, in one mode, a cell descriptor. It has no device, so it
// answers false to HandleAllocated, which is how the cell routines know a capture is running.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <functional>

VW_ENUM(TModeExport, uint8_t, meCSV, meCalcSize, meCalcInfoCell, meInfosCell);

// A captured text as the capture keeps it: blanks and control characters off both ends.
QString RognerCapture(const QString& ATexte);

class TCanvasExportCSV : public TCanvas
{
public:
    using TTextExtentProc = std::function<TSize(const QString&)>;

    // ASource measures every text, with the font it has now, and must outlive this canvas.
    TCanvasExportCSV(TCanvas& ASource, int32_t ACellPadding, int32_t APicPadding, TModeExport AMode);
    ~TCanvasExportCSV() override;

    void ViderInfos();
    void PrepareNextCellExportCSV(const TRect& ACellRect);
    // Returns the measured size, (0, 0) when nothing was measured.
    TSize AjouterTexte(int32_t AX, int32_t AY, const QString& ATexte);
    // Only in meCalcInfoCell: the cell becomes this HTML and every later text is encoded.
    void AjouterHtml(const QString& AHtml);
    void UpdateRect(const TRect& ARect);
    // The extent of the measured content counted from the cell's left edge.
    int32_t GetWidth() const;
    QString GetTexte() const;

    const TGraphic* Graphic() const { return FGraphic; }
    const TypeInfosCell& InfoCell() const { return FInfoCell; }
    TModeExport ModeExport() const { return FModeExport; }
    int32_t CellPadding() const { return FCellPadding; }

    TRect Surface() const override;
    bool HandleAllocated() const override { return false; }
    void FillRect(const TRect&) override {}
    void FrameRect(const TRect&) override {}
    void Rectangle(const TRect&) override {}
    void Ellipse(const TRect&) override {}
    void Polygon(const TPointArr&) override {}
    void Polyline(const TPointArr&) override {}
    void TextOut(int32_t AX, int32_t AY, const QString& ATexte) override;
    void TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte) override;
    TSize TextExtent(const QString& ATexte) const override;
    void Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic) override;
    void StretchDraw(const TRect& ARect, const TGraphic& AGraphic) override;
    void AlphaBlend(const TRect&, const TGraphic&, uint8_t) override {}
    void FillPathGP(const TReglagesGP&, const TBrosseGP&, const TCheminGP&) override {}
    void DrawPathGP(const TReglagesGP&, const TPlumeGP&, const TCheminGP&) override {}

    using TCanvas::Rectangle;
    using TCanvas::Ellipse;

protected:
    void Line(TPoint, TPoint) override {}

private:
    void PasserEnHtml();
    void AjouterImageRessource(const TGraphic& AGraphic);

    TCanvas*        FSource;
    QString         FTextes;
    const TGraphic* FGraphic = nullptr;   // not owned
    TFont           FFont;                // the source's font when this canvas was made
    TRect           FRect;
    int32_t         FMinOffset = 0;
    TRect           FCellRect;
    TTextExtentProc FTextExtentProc;
    bool            FEncodeHtml = false;
    int32_t         FCellPadding;
    int32_t         FPicPadding;
    TModeExport     FModeExport;
    TypeInfosCell   FInfoCell;
};
