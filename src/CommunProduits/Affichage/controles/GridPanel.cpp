/*
 * Lays out child controls in a grid and can draw a frame around the cells each one covers. A
 * control enters through AddControl, or through the ChildAdded event when it is simply given the
 * panel as parent, and either way its cell is recorded in FControls. Column and row sizes are not
 * stored: Tailles works them out from the collections, the contents rectangle and the controls at
 * each call. Disposer first drops the records of controls that are gone, then turns sizes and
 * spans into geometry; Tracer goes through the same ZoneSpan, so frames and controls agree.
 */
#include "CommunProduits/Affichage/controles/GridPanel.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QChildEvent>
#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(SGrilleSansCelluleLibre, "La grille n'a plus de cellule libre pour le contrôle.");
VW_RESOURCESTRING(SGrilleCelluleHors, "La cellule (%d, %d) est hors de la grille de %d colonnes et %d lignes.");
VW_RESOURCESTRING(SGrilleCelluleOccupee, "La cellule (%d, %d) de la grille est déjà occupée.");

namespace {

// Fixed sizes first, then the auto ones, then the space left shared by the percentages; the
// last percent cell takes what the truncations left.
QList<int32_t> TaillesPixels(const QList<TCellItem>& AItems, int32_t ADisponible,
                             const std::function<int32_t(int32_t)>& ATailleAuto)
{
    QList<int32_t> tailles(AItems.size(), 0);
    int32_t prises = 0;
    double totalPourcent = 0;
    qsizetype dernierPourcent = -1;
    for (qsizetype i = 0; i < AItems.size(); ++i) {
        const TCellItem& c = AItems[i];
        if (c.SizeStyle == TSizeStyle::ssAbsolute)
            tailles[i] = std::max(0, int32_t(c.Value));
        else if (c.SizeStyle == TSizeStyle::ssAuto)
            tailles[i] = std::max(0, ATailleAuto(int32_t(i)));
        else if (c.Value > 0) {
            // Percent values act as weights and need not add up to 100: 1 and 2 give a third and
            // two thirds. A value of 0 or less leaves the cell at 0 pixels and out of the choice
            // of the last one.
            totalPourcent += c.Value;
            dernierPourcent = i;
        }
        prises += tailles[i];
    }
    // Fixed and auto cells are never shrunk. When they already exceed the space, the percent cells
    // get 0 and the grid runs past its zone.
    const int32_t reste = std::max(0, ADisponible - prises);
    int32_t donne = 0;
    for (qsizetype i = 0; i < AItems.size(); ++i) {
        const TCellItem& c = AItems[i];
        if (c.SizeStyle != TSizeStyle::ssPercent || c.Value <= 0) continue;
        // Three equal weights over 100 pixels give 33, 33 and 34, so the sizes add up exactly to
        // the space left. The total is above 0 here, since a cell reaching this line has added its
        // own value to it.
        tailles[i] = i == dernierPourcent ? reste - donne : int32_t(std::trunc(reste * c.Value / totalPourcent));
        donne += tailles[i];
    }
    return tailles;
}

// Sums the sizes from ADe to AA, both included. An AA of -1 gives 0, which is how the offset of
// the first column or row comes out.
int32_t Somme(const QList<int32_t>& ATailles, int32_t ADe, int32_t AA)
{
    int32_t s = 0;
    for (int32_t i = std::max(0, ADe); i <= AA && i < ATailles.size(); ++i)
        s += ATailles[i];
    return s;
}

bool Extensible(QSizePolicy::Policy APolitique)
{
    // Ignored does not carry ExpandFlag, so it is tested by itself. Preferred can grow but does
    // not carry the flag either, so such a control keeps its size.
    return APolitique & QSizePolicy::ExpandFlag || APolitique == QSizePolicy::Ignored;
}

} // namespace

TVWCustomGridPanel::TVWCustomGridPanel(QWidget* AOwner) : inherited(AOwner) {}

void TVWCustomGridPanel::SetDrawBorders(bool AValeur)
{
    FDrawBorders = AValeur;
    update();
}

// The cast only shares the lookup, which changes nothing. The result points into FControls, so it
// must not be kept across a call that adds or removes items.
const TControlItem* TVWCustomGridPanel::ItemDe(const QWidget* AControl) const
{
    return const_cast<TVWCustomGridPanel*>(this)->Item(AControl);
}

TControlItem* TVWCustomGridPanel::Item(const QWidget* AControl)
{
    for (TControlItem& i : FControls)
        if (i.Control == AControl) return &i;
    return nullptr;
}

namespace {

// The last cell of a span, computed wide: a span of INT32_MAX from any cell would overflow.
int32_t DerniereCellule(int32_t ADebut, int32_t AEtendue)
{
    return int32_t(std::clamp<int64_t>(int64_t(ADebut) + AEtendue - 1, INT32_MIN, INT32_MAX));
}

} // namespace

// Tests this one cell against the whole span of every other item. ASauf is left out so that a
// control can be put again in a cell it already covers.
bool TVWCustomGridPanel::CelluleLibre(int32_t AColumn, int32_t ARow, const QWidget* ASauf) const
{
    for (const TControlItem& i : FControls)
        if (i.Control != ASauf && AColumn >= i.Column && AColumn <= DerniereCellule(i.Column, i.ColumnSpan) &&
            ARow >= i.Row && ARow <= DerniereCellule(i.Row, i.RowSpan))
            return false;
    return true;
}

bool TVWCustomGridPanel::PlacerLibre(TControlItem& AItem)
{
    // Rows are filled one after the other, unless the style adds columns: then each column is
    // filled from top to bottom before the next.
    const bool parColonnes = ExpandStyle == TExpandStyle::emAddColumns;
    const int32_t nExterne = int32_t(parColonnes ? FColumns.size() : FRows.size());
    const int32_t nInterne = int32_t(parColonnes ? FRows.size() : FColumns.size());
    for (int32_t e = 0; e < nExterne; ++e)
        for (int32_t i = 0; i < nInterne; ++i) {
            const int32_t colonne = parColonnes ? e : i, ligne = parColonnes ? i : e;
            if (CelluleLibre(colonne, ligne, AItem.Control)) {
                AItem.Column = colonne;
                AItem.Row = ligne;
                return true;
            }
        }
    if (ExpandStyle == TExpandStyle::emFixedSize) return false;
    QList<TCellItem>& cellules = parColonnes ? FColumns : FRows;
    // The new row or column copies the size of the last one. In a full grid of one cell with
    // emAddRows, the next control gets column 0, row 1.
    cellules.append(cellules.isEmpty() ? TCellItem() : cellules.last());
    AItem.Column = parColonnes ? int32_t(FColumns.size()) - 1 : 0;
    AItem.Row = parColonnes ? 0 : int32_t(FRows.size()) - 1;
    return true;
}

void TVWCustomGridPanel::AddControl(QWidget* AControl, int32_t AColumn, int32_t ARow)
{
    if (!AControl) return;
    // Either index below 0 asks for a free cell, yet the other one is still checked: (3, -1) in a
    // grid of one column throws. All the throws come before the control's parent or its item
    // changes.
    if (AColumn >= int32_t(FColumns.size()) || ARow >= int32_t(FRows.size()))
        throw EGridPanelException(Format(LoadResString(SGrilleCelluleHors), AColumn, ARow, FColumns.size(), FRows.size()));
    if (AColumn >= 0 && ARow >= 0 && !CelluleLibre(AColumn, ARow, AControl))
        throw EGridPanelException(Format(LoadResString(SGrilleCelluleOccupee), AColumn, ARow));
    const bool cellule = AColumn >= 0 && ARow >= 0;
    // A control already in the grid moves when a full cell is given and keeps its span; without
    // one it stays where it is.
    if (auto* item = Item(AControl)) {
        if (cellule) {
            item->Column = AColumn;
            item->Row = ARow;
        }
    } else {
        TControlItem nouveau{AControl, std::max(0, AColumn), std::max(0, ARow)};
        if (!cellule && !PlacerLibre(nouveau)) throw EGridPanelException(LoadResString(SGrilleSansCelluleLibre));
        FControls.append(nouveau);   // before it becomes a child, which would place it again
    }
    if (AControl->parentWidget() != this)
        AControl->setParent(this);
    // Qt hides a widget when its parent changes, so it has to be shown again, and before the
    // layout, which skips hidden controls.
    AControl->show();
    Realigner();
}

void TVWCustomGridPanel::SetSpan(QWidget* AControl, int32_t AColumnSpan, int32_t ARowSpan)
{
    // A control outside the grid is ignored. The span is stored as given, at least 1, and is cut
    // at the grid's edge only when measured, so it can reach further if columns or rows are added
    // later.
    if (auto* item = Item(AControl)) {
        item->ColumnSpan = std::max(1, AColumnSpan);
        item->RowSpan = std::max(1, ARowSpan);
        Realigner();
        update();
    }
}

QList<int32_t> TVWCustomGridPanel::LargeursColonnes() const
{
    return Tailles(true);
}

QList<int32_t> TVWCustomGridPanel::HauteursLignes() const
{
    return Tailles(false);
}

QList<int32_t> TVWCustomGridPanel::Tailles(bool AColonnes) const
{
    const QRect zone = contentsRect();
    // An auto cell is as large as the largest control that it alone holds.
    return TaillesPixels(AColonnes ? FColumns : FRows, AColonnes ? zone.width() : zone.height(), [&](int32_t AIndex) {
        int32_t taille = 0;
        for (const TControlItem& i : FControls) {
            if ((AColonnes ? i.Column : i.Row) != AIndex || (AColonnes ? i.ColumnSpan : i.RowSpan) != 1 ||
                !i.Control->isVisibleTo(this))
                continue;
            const QSizePolicy politique = i.Control->sizePolicy();
            // A stretched control has the size the panel last gave it, so measuring that would
            // feed the grid its own result; its size hint is used instead.
            const QSize t = Extensible(AColonnes ? politique.horizontalPolicy() : politique.verticalPolicy())
                                ? i.Control->sizeHint()
                                : i.Control->size();
            taille = std::max(taille, AColonnes ? t.width() : t.height());
        }
        return taille;
    });
}

TSize TVWCustomGridPanel::GetTailleSpan(const TControlItem* AItem) const
{
    if (!AItem) return {};
    const TRect zone = ZoneSpan(*AItem, LargeursColonnes(), HauteursLignes());
    return {zone.Width(), zone.Height()};
}

TRect TVWCustomGridPanel::ZoneSpan(const TControlItem& AItem, const QList<int32_t>& ALargeurs,
                                   const QList<int32_t>& AHauteurs) const
{
    const QRect zone = contentsRect();
    // With columns of 80, 100 and 50 and no margins, an item in column 1 with span 2 starts at 80
    // and is 150 wide.
    return Bounds(zone.left() + Somme(ALargeurs, 0, AItem.Column - 1), zone.top() + Somme(AHauteurs, 0, AItem.Row - 1),
                  Somme(ALargeurs, AItem.Column, std::min(DerniereCellule(AItem.Column, AItem.ColumnSpan), int32_t(ALargeurs.size()) - 1)),
                  Somme(AHauteurs, AItem.Row, std::min(DerniereCellule(AItem.Row, AItem.RowSpan), int32_t(AHauteurs.size()) - 1)));
}

TRect TVWCustomGridPanel::GetRectCellule(const TControlItem* AItem) const
{
    // The collections are handed out by reference, so an item can lie in a column or row that has
    // since been removed.
    if (!AItem || AItem->Column < 0 || AItem->Row < 0 || AItem->Column >= FColumns.size() || AItem->Row >= FRows.size())
        return {};
    if (FColumns[AItem->Column].Value == 0 || FRows[AItem->Row].Value == 0) return {};
    TRect r = ZoneSpan(*AItem, LargeursColonnes(), HauteursLignes());
    // The second column after one of 80 pixels starts at 79 instead of 80. An empty width is left
    // alone, as the shift would turn it into a frame one pixel wide.
    if (AItem->Column > 0 && r.Width() > 0) r.Left -= 1;
    if (AItem->Row > 0 && r.Height() > 0) r.Top -= 1;
    return r;
}

void TVWCustomGridPanel::Tracer(TCanvas& ACanvas)
{
    inherited::Tracer(ACanvas);
    if (!FDrawBorders) return;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    // Read at each paint, so a change of display mode shows at the next one.
    ACanvas.Brush.Color = CouleurBordure();
    for (const TControlItem& i : FControls)
        if (const TRect r = GetRectCellule(&i); !r.IsEmpty())
            ACanvas.FrameRect(r);
}

bool TVWCustomGridPanel::event(QEvent* AEvent)
{
    // A control that arrives without a cell takes the first free one; when the panel may not
    // grow it stays out of the grid (AddControl says so).
    if (AEvent->type() == QEvent::ChildAdded) {
        QObject* enfant = static_cast<QChildEvent*>(AEvent)->child();
        // Qt can send this event while the child is still being constructed, so only its widget
        // flag and its address are used here.
        if (enfant->isWidgetType() && !ItemDe(static_cast<QWidget*>(enfant))) {
            TControlItem item{static_cast<QWidget*>(enfant)};
            if (PlacerLibre(item)) FControls.append(item);
        }
    }
    return inherited::event(AEvent);
}

void TVWCustomGridPanel::OublierDisparus()
{
    const QList<QWidget*> enfants = ControlesEnfants(this);
    // Only addresses are compared, since a listed control may already be deleted.
    FControls.removeIf([&](const TControlItem& i) { return !enfants.contains(i.Control); });
}

void TVWCustomGridPanel::Disposer(const QRect&)
{
    // Must come first: measuring the auto cells and the loop below both call methods of the listed
    // controls.
    OublierDisparus();
    const QList<int32_t> l = LargeursColonnes(), h = HauteursLignes();
    for (const TControlItem& i : FControls) {
        // A hidden control gets no geometry but keeps its cell, which stays taken.
        if (!i.Control->isVisibleTo(this)) continue;
        const TRect zone = ZoneSpan(i, l, h);
        const QSizePolicy politique = i.Control->sizePolicy();
        // A control that does not stretch is cut to its cells: one 120 wide in a column of 100
        // becomes 100. A narrower one is centred below.
        const int32_t largeur = Extensible(politique.horizontalPolicy()) ? zone.Width() : std::min(i.Control->width(), zone.Width());
        const int32_t hauteur = Extensible(politique.verticalPolicy()) ? zone.Height() : std::min(i.Control->height(), zone.Height());
        i.Control->setGeometry(zone.Left + (zone.Width() - largeur) / 2, zone.Top + (zone.Height() - hauteur) / 2, largeur,
                               hauteur);
    }
}
