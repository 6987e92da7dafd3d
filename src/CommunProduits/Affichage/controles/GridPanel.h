#pragma once
// The skinned grid panel: its child controls sit in the cells of columns and rows, each of a
// fixed size (pixels), a share of the space left (percent) or the size of its widest (tallest)
// control (auto). It can frame the cells of its controls.
//
// A control takes its cells' width when its horizontal size policy can grow (Expanding,
// MinimumExpanding, Ignored), otherwise it keeps its width and is centred; likewise vertically.
#include "CommunProduits/Affichage/controles/PanneauDisposition.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Exception.h"

#include <QList>

VW_EXCEPTION_CLASS(EGridPanelException, Exception);

enum class TSizeStyle : uint8_t { ssAbsolute, ssPercent, ssAuto };
// What happens to a control added when every cell is taken.
enum class TExpandStyle : uint8_t { emAddRows, emAddColumns, emFixedSize };

struct TCellItem
{
    TSizeStyle SizeStyle = TSizeStyle::ssPercent;
    double     Value = 50;   // pixels or percent
};

struct TControlItem
{
    QWidget* Control = nullptr;   // a child of the panel
    int32_t  Column = 0;
    int32_t  Row = 0;
    int32_t  ColumnSpan = 1;
    int32_t  RowSpan = 1;
};

class TVWCustomGridPanel : public TPanneauDisposition
{
    VW_CLASS(TVWCustomGridPanel, TPanneauDisposition)
public:
    explicit TVWCustomGridPanel(QWidget* AOwner = nullptr);

    bool GetDrawBorders() const { return FDrawBorders; }
    void SetDrawBorders(bool AValeur);

    TExpandStyle ExpandStyle = TExpandStyle::emAddRows;

    // After changing the collections, `Realigner` places the controls again.
    QList<TCellItem>& ColumnCollection() { return FColumns; }
    QList<TCellItem>& RowCollection() { return FRows; }
    const QList<TControlItem>& ControlCollection() const { return FControls; }

    // Makes the control a child of the panel in that cell, or in the first free one for -1.
    // Raises EGridPanelException when no cell is free and the panel may not grow.
    void AddControl(QWidget* AControl, int32_t AColumn = -1, int32_t ARow = -1);
    void SetSpan(QWidget* AControl, int32_t AColumnSpan, int32_t ARowSpan);
    // Nil when the control is not in the grid.
    const TControlItem* ItemDe(const QWidget* AControl) const;

    // The pixel sizes of the columns and rows at the panel's current size.
    QList<int32_t> LargeursColonnes() const;
    QList<int32_t> HauteursLignes() const;

    // The rectangle of the cells that the item covers, its left and top edges one pixel over the
    // neighbouring cells so that two frames share a line. Empty for nil and for an item in a
    // column or a row whose size value is 0.
    TRect GetRectCellule(const TControlItem* AItem) const;
    // The size of the cells the item spans, its span cut at the last column and row.
    TSize GetTailleSpan(const TControlItem* AItem) const;

    // The frames of the controls' cells, in the brush of the border colour.
    void Tracer(TCanvas& ACanvas) override;

protected:
    bool event(QEvent* AEvent) override;
    void Disposer(const QRect& AZone) override;

private:
    TControlItem* Item(const QWidget* AControl);
    bool CelluleLibre(int32_t AColumn, int32_t ARow, const QWidget* ASauf) const;
    // Finds the first free cell, adding a row or a column as the expand style says; false when
    // the panel may not grow.
    bool PlacerLibre(TControlItem& AItem);
    void OublierDisparus();
    QList<int32_t> Tailles(bool AColonnes) const;
    // The cells the item spans, without the shared line.
    TRect ZoneSpan(const TControlItem& AItem, const QList<int32_t>& ALargeurs, const QList<int32_t>& AHauteurs) const;

    bool FDrawBorders = false;
    QList<TCellItem> FColumns{TCellItem(), TCellItem()};
    QList<TCellItem> FRows{TCellItem(), TCellItem()};
    QList<TControlItem> FControls;
};

class TVWGridPanel : public TVWCustomGridPanel
{
    VW_CLASS(TVWGridPanel, TVWCustomGridPanel)
public:
    using inherited::inherited;
};
