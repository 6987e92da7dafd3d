#pragma once
// The layout of a table block: its rows and cells become a grid that respects row and column
// spans, each cell is measured by laying its content out, the columns are kept, shrunk to the
// space or stretched to the table's declared width, and the cells are placed and drawn with
// their frames. Spans and the grid come from outside texts: spans are cut at the grid and the
// grid is bounded, so that no text can make the layout allocate without limit.
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include <utility>
#include <vector>

namespace DetailHtmlTables {
VW_ENUM(TypeTableLayout, uint8_t, tlCollapsed, tlExpanded, tlFixed);
} // namespace DetailHtmlTables

class TTableManager : public TObject
{
    VW_CLASS(TTableManager, TObject)
public:
    using TypeTableLayout = DetailHtmlTables::TypeTableLayout;

    // A place of the grid: a cell, or a place held by a span (Block nil, Owner the spanning cell),
    // or a free place (both nil).
    struct TypeCellSizes
    {
        TSize OrigSize{};
        TSize FinalSize{};
        THtmlBlock* Block = nullptr;
        THtmlBlock* Owner = nullptr;
        // The box and the content box of the last layout, relative to the table's content origin.
        TRect Boite{}, Contenu{};
        bool Place = false;
        int32_t Mesures = -1;   // its entry among the measures kept for a drawing, once measured
    };

    // Rows × columns of a grid at most: far beyond any screen of the console; the rows and
    // columns past it are not laid out.
    static constexpr int64_t PlacesMax = 250'000;

    explicit TTableManager(THtmlBlock* ATable);

    TCanvas* Canvas = nullptr;

    bool NeedsLayout(const TRect& ARect) const;
    bool ComputeLayout(const TRect& ARect, TPoint& APos);
    bool DrawGrid(const TRect& ARect, TPoint& APos);
    void AdvanceAfter(TPoint& APos) const;

    THtmlBlock* Table() const { return FTable; }
    int32_t MaxCols() const { return FMaxCols; }
    bool LegendesIgnorees() const { return FLegendesIgnorees; }
    int32_t MaxRows() const { return FMaxRows; }
    const std::vector<std::vector<TypeCellSizes>>& Cells() const { return FCells; }
    TypeTableLayout Layout() const { return FLayout; }
    int32_t CellSpacing() const;
    int32_t WidthOrigine() const { return FWidthOrigine; }
    int32_t WidthFinal() const { return FWidthFinal; }
    const std::vector<int32_t>& ColPerCentWidth() const { return FColPerCentWidth; }
    const std::vector<int32_t>& ColFixedWidth() const { return FColFixedWidth; }
    int32_t SizePxColCnt() const { return FSizePxColCnt; }
    int32_t SizePerCentColCnt() const { return FSizePerCentColCnt; }
    int32_t NoSizeDefinedColCnt() const { return FNoSizeDefinedColCnt; }
    const std::vector<int32_t>& CacheColWidths() const { return FCacheColWidths; }
    const std::vector<int32_t>& CacheRowHeights() const { return FCacheRowHeights; }
    // The grid slot (row, column) of a cell, or (-1, -1) when it is not in the grid.
    std::pair<int32_t, int32_t> Slot(const THtmlBlock* ACell) const;

private:
    THtmlDocument& Doc() const;
    void BuildGrid();
    void RecomputeSpans();
    TSize CellContentSize(int32_t AWidth, int32_t ARow, int32_t ACol, bool AAligned);
    TSize MesurerCellule(int32_t AWidth, int32_t ARow, int32_t ACol, bool AAligned);
    int32_t ColumnWidths(bool AFinal);
    void RowHeights();
    void Shrink();
    void Expand();
    void ClearSpanWidths();
    bool RowFits(const TRect& ARect, int32_t& AY, int32_t AT, bool& AContinuer);
    void PlaceCell(TypeCellSizes& ACell, const TRect& ARect, int32_t AStartY) const;
    int32_t InflateBorder() const;

    THtmlBlock* FTable;
    THtmlBlock* FCaption = nullptr;
    bool FLegendesIgnorees = false;   // a caption with text after the first
    std::vector<std::vector<TypeCellSizes>> FCells;
    std::vector<THtmlBlock*> FRowsTr;   // the tr of each grid row
    int32_t FMaxCols = 0, FMaxRows = 0;
    std::vector<int32_t> FColFixedWidth, FColPerCentWidth, FCellWPaddings;
    TypeTableLayout FLayout = TypeTableLayout::tlFixed;
    int32_t FSizePxColCnt = 0, FSizePerCentColCnt = 0, FNoSizeDefinedColCnt = 0;
    int32_t FReservedWidth = 0;
    TSize FTableSize{};
    int32_t FWidthOrigine = 0, FWidthFinal = 0;
    TRect FLastContextArea{};
    bool FLayoutFaite = false;
    TRect FCaptionCalcRect{};
    std::vector<int32_t> FCacheColWidths, FCacheRowHeights, FCacheLefts, FCacheTops;
    // Each cell measured once per width within one drawing: a nested table would otherwise be
    // laid out twice per level of nesting.
    struct TMesureCellule
    {
        TSize Taille{};
        std::vector<THtmlBlock::TypeLineInfo> Lignes;
        bool AvecLignes = false;
        bool BordAtteint = false;   // the layout met the edge of its width
        int32_t Plancher = 0;       // the narrowest width that lays out the same
    };

    // Content whose lines break only where they would pass the width, laid out at width W into
    // a width w <= W, lays out the same at every width between w and W, unless a table in it
    // has less room to lose: one measure serves all of them. The widths along a spine of nested
    // tables then meet, and each level is laid out a bounded number of times.
    struct TMesurePlage
    {
        int32_t Plancher = 0, Largeur = 0;
        TSize Taille{};
    };
    int32_t FPlancher = 0;   // of the last measure given
    // What a drawing kept of one cell: whether it is bound to its width, its measures by width
    // and alignment, and the ranges of widths they serve. Emptied, not freed, at each drawing.
    struct TMesuresDeCellule
    {
        int8_t Lie = -1;   // -1: not known for this drawing
        std::vector<std::pair<std::pair<int32_t, bool>, TMesureCellule>> Mesures;
        std::vector<TMesurePlage> Plages;
    };
    std::vector<TMesuresDeCellule> FGardeesParCellule;
    TMesuresDeCellule& MesuresDe(TypeCellSizes& ACellule);
    bool LieALaLargeur(const THtmlContent* ANoeud);
    bool TableLieeALaLargeur();
    void ViderMesures();
    void PreparerMesures();
    uint64_t FGenerationMesures = 0;
    int32_t FHauteurMesures = 0;
    int8_t FTableLiee = -1;   // -1: not known for this drawing

public:
    // Off, every width is laid out again (tests draw their reference so).
    static inline thread_local bool MesuresPartagees = true;
};
