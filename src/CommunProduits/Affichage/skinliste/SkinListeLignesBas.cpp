// The fixed bottom rows of the panel: totals under the grid that follow its columns, drawn by
// the column objects into their own picture, which the paint copies under the grid; the
// in-cell controls placed in them, and the mouse routed to those controls.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>

// Takes plain pointers to the panel and its grid, owning neither. The grid must therefore exist
// before the first row is made, and both must outlive the rows.
TVWCustomSkinListe::TypeFixedBottomRow::TypeFixedBottomRow(TVWCustomSkinListe* ASkinListe)
    : FVelloriaListe(ASkinListe->Liste()), FSkinListe(ASkinListe)
{
}

// FRowHeight is stored without zoom or DPI; both are applied at each call. With a zoom ratio of
// 1.5, a height of 19 gives 28.5 and becomes 28, while 21 gives 31.5 and becomes 32, before the
// DPI scaling.
int32_t TVWCustomSkinListe::TypeFixedBottomRow::RowHeight() const
{
    // The grid's default height is already zoomed.
    if (FDefaultRowHeight) return FVelloriaListe->DefaultRowHeight();
    // Halves go to the even neighbour.
    const double zoomee = std::nearbyint(FRowHeight * FVelloriaListe->RatioZoomLigne(FRowHeight));
    return ScaleSelonDPI(int32_t(zoomee));
}

// An explicit height ends the link with the default height of the grid. The layout is redone
// because the rows take their space from the panel.
void TVWCustomSkinListe::TypeFixedBottomRow::SetRowHeight(int32_t AValeur)
{
    FDefaultRowHeight = false;
    FRowHeight = AValeur;
    FSkinListe->AjusterDisposition();
}

// A negative count becomes 0. Rows are added and removed at the end, so the remaining ones keep
// their index and cells. A new row has no cells until AjusterCellulesFixedBottomRows runs, which
// is why that call comes last; it also redoes the layout.
void TVWCustomSkinListe::SetNombreFixedBottomRows(int32_t ANombre)
{
    ANombre = std::max(ANombre, 0);
    while (int32_t(FFixedBottomRows.size()) < ANombre) FFixedBottomRows.push_back(std::make_unique<TypeFixedBottomRow>(this));
    while (int32_t(FFixedBottomRows.size()) > ANombre) FFixedBottomRows.pop_back();
    // The cursor of the rows' cells and their controls' hover follow the mouse without a button.
    if (ANombre > 0) setMouseTracking(true);
    SetAvecBouton(TypeBoutonInterne::bExport, true);
    MettreAJourMenuExport();
    AjusterCellulesFixedBottomRows();
}

// Grid columns before this one carry the title of each row instead of a cell. The value 0, which
// negative input also gives, means rows without a title.
void TVWCustomSkinListe::SetColonneTitreFixedBottomRows(int32_t AColonne)
{
    FColonneTitreFixedBottomRows = std::max(AColonne, 0);
    AjusterDisposition();
}

int32_t TVWCustomSkinListe::GetHauteurFixedBottomRows() const
{
    // Summed in 64 bits and capped, so a great number of tall rows cannot wrap to a negative
    // height.
    int64_t h = 0;
    for (const auto& r : FFixedBottomRows) h += r->RowHeight();
    return int32_t(std::min<int64_t>(h, INT32_MAX));
}

int32_t TVWCustomSkinListe::HauteurFixedBottomRow(int32_t ARow) const
{
    // An index outside the rows gives 0 instead of reading past the end.
    return ARow >= 0 && ARow < GetNombreFixedBottomRows() ? FixedBottomRow(ARow)->RowHeight() : 0;
}

// Keeps one cell per grid column in each row. Cells go in and out at the end, so those of the
// remaining columns are kept; without a grid the count is 0.
void TVWCustomSkinListe::AjusterCellulesFixedBottomRows()
{
    const size_t n = size_t(std::max(FListe ? FListe->ColCount() : 0, 0));
    for (auto& r : FFixedBottomRows) {
        while (r->Cells.size() < n) r->Cells.push_back(std::make_unique<TypeFixedCell>());
        if (r->Cells.size() > n) r->Cells.resize(n);
    }
    AjusterDisposition();
}

// Touches only the rows that still follow the grid; a row given its own height by SetRowHeight
// keeps it. It asks for a repaint but does not redo the layout.
void TVWCustomSkinListe::SuivreHauteurParDefaut()
{
    for (auto& r : FFixedBottomRows)
        if (r->FDefaultRowHeight) {
            r->FRowHeight = FListe->DefaultRowHeight();
            r->FDefaultRowHeight = true;
        }
    update();
}

// Scales own heights by AM / AD, and does nothing when AD is 0. A height of 15 with 3 / 2 gives
// 22.5 and becomes 23, as halves go away from zero here. Rows that follow the grid are left out,
// since RowHeight reads their height from it.
void TVWCustomSkinListe::ChangeScale(int32_t AM, int32_t AD)
{
    if (AD == 0) return;
    for (auto& r : FFixedBottomRows)
        if (!r->FDefaultRowHeight) r->FRowHeight = int32_t(std::lround(double(r->FRowHeight) * AM / AD));   // MulDiv
    AjusterDisposition();
}

// Gives the place of the rows' picture in the panel. Rendering, repainting and hit testing take
// their offset from here, so they stay aligned. Outside spreadsheet mode, a grid 300 high gives
// (0, 301) with horizontal lines and (1, 301) without them.
TPoint TVWCustomSkinListe::GetOrigineFixedBottomRows() const
{
    if (FModeTableur) return {FListe->x() - 1, FListe->y() + FListe->height() + 1};
    const TListOptions o = FListe->Options();
    const bool lignes = o.Contient(TListOption::goFixedHorzLine) || o.Contient(TListOption::goHorzLine);
    return {lignes ? 0 : 1, FListe->height() + 1};
}

// Readies two pictures of the same size: one for the rows, one for the hover drawing above them.
// They are reused when the size is unchanged, and otherwise made again with new canvases. A width
// or height of 0 or less frees both and leaves the canvases null.
void TVWCustomSkinListe::PreparerImageFixedBottomRows(int32_t ALargeur, int32_t AHauteur)
{
    const bool vide = ALargeur <= 0 || AHauteur <= 0;
    // A picture shared with a copy would detach from its painter: it is made again instead.
    if (!vide && FCanvasFixedBottomRows && FImageFixedBottomRows.width() == ALargeur
        && FImageFixedBottomRows.height() == AHauteur && FImageFixedBottomRows.isDetached()
        && FImageSurcoucheBas.isDetached()) {
        FImageFixedBottomRows.fill(Qt::transparent);
        FImageSurcoucheBas.fill(Qt::transparent);
        // The canvases survive from the previous rendering, so a clip left on them would cut the
        // new one.
        FCanvasFixedBottomRows->SelectClipRect(std::nullopt);
        FCanvasSurcoucheBas->SelectClipRect(std::nullopt);
        return;
    }
    // The painters end before their pictures change.
    FCanvasFixedBottomRows.reset();
    FCanvasSurcoucheBas.reset();
    FImageFixedBottomRows = vide ? QImage() : ImageTransparente(ALargeur, AHauteur);
    FImageSurcoucheBas = vide ? QImage() : ImageTransparente(ALargeur, AHauteur);
    if (!vide) {
        // Each canvas keeps the address of its picture member, so the pictures must have their
        // final value before the canvases are built.
        FCanvasFixedBottomRows = std::make_unique<TPainterCanvas>(&FImageFixedBottomRows);
        FCanvasSurcoucheBas = std::make_unique<TPainterCanvas>(&FImageSurcoucheBas);
    }
    // The old canvases are gone, and a control still pointing at them would draw through freed
    // memory. When the pictures are empty the controls receive null.
    for (TDrawControl* c : FListe->ControlesDessines())
        if (DessineSurFixedBottomRows(c)) c->SetCanvas(FCanvasFixedBottomRows.get(), FCanvasSurcoucheBas.get());
}

// Redraws each row into the picture and recomputes the cell rectangles used for hit testing. The
// columns do the drawing and enable the controls they place; those controls are drawn last.
// Coordinates are those of the picture until the end, where the rectangles move to panel
// coordinates.
void TVWCustomSkinListe::RendreFixedBottomRows()
{
    // Lowered first, so a request made while the rows are being drawn remains for the next paint.
    FZonesFixesAPeindre = false;
    // The hover layer is cleared with the picture.
    FControleSurvole = nullptr;
    if (FFixedBottomRows.empty()) {
        // The rows' controls went with them: no hit test finds them.
        for (TDrawControl* c : FListe->ControlesDessines())
            if (DessineSurFixedBottomRows(c)) c->SetEnabled(false);
        if (!FImageFixedBottomRows.isNull()) PreparerImageFixedBottomRows(0, 0);
        return;
    }
    TInfoDessinListe info;
    FListe->CalcDrawInfo(info);
    const int32_t colonnes = FListe->ColCount();
    if (colonnes == 0) return;
    const int32_t titre = FColonneTitreFixedBottomRows;
    // True when the view ends before the title column, for example title column 3 with column 1 as
    // the last visible. Each row then shows its title alone, attached to the last visible column.
    const bool titreHorsVue = info.DerniereColonneVisible < titre;
    // One more pixel is kept when the last complete column is not the last of the grid. With
    // FinGrilleX at 240 and a line of 1, the width is 242 in that case and 241 otherwise.
    const int32_t lw = std::clamp(info.FinGrilleX + info.LargeurLigneV +
                                      (info.DerniereColonneComplete < colonnes - 1 ? 1 : 0), 0, 65535);
    const int32_t lh = std::clamp(GetHauteurFixedBottomRows(), 0, 65535);
    PreparerImageFixedBottomRows(lw, lh);
    if (!FCanvasFixedBottomRows) return;
    TDessinCellules& dessin = FListe->Dessin();
    TCanvas& canvas = *FCanvasFixedBottomRows;
    // The columns draw through the grid's own drawing object, whose canvas is swapped for the
    // duration and must be put back on each way out.
    TCanvas* ancien = dessin.CanvasPeinture();
    // The controls are reset: a column enables those it places in its cells.
    for (TDrawControl* c : FListe->ControlesDessines())
        if (DessineSurFixedBottomRows(c)) c->SetEnabled(false);
    dessin.SetCanvasPeinture(&canvas);
    // Nor may a control paint itself until every cell is drawn.
    FRenduBasEnCours = true;
    const int32_t ligne = info.LargeurLigneV;
    // Fixed columns are shown as well as those from LeftCol to the last visible one. With one
    // fixed column, LeftCol 4 and last visible 6, these are 0, 4, 5 and 6; the skipped ones do not
    // advance x.
    const auto montree = [&](int32_t j) {
        return j < FListe->FixedCols() || (j >= FListe->LeftCol() && j <= info.DerniereColonneVisible);
    };
    try {
        int32_t y = 0;
        for (size_t i = 0; i < FFixedBottomRows.size(); ++i) {
            TypeFixedBottomRow& rang = *FFixedBottomRows[i];
            const int32_t hauteur = rang.RowHeight();
            bool enTitre = titre > 0;
            int32_t x = 0;
            // Bounded by the cells the row really has, as the grid may have gained columns since
            // the cells were last adjusted.
            const int32_t derniere = std::min(info.DerniereColonneVisible, int32_t(rang.Cells.size()) - 1);
            // Cells scrolled out of view must not keep the rectangle of an earlier rendering, or
            // the mouse would still find them there.
            for (auto& c : rang.Cells) c->Rect = c->TitleRect = TRect{};
            for (int32_t j = 0; j <= derniere; ++j) {
                TypeFixedCell& cellule = *rang.Cells[size_t(j)];
                if (!montree(j)) continue;
                // The box includes the lines on both sides, and the next one starts on the shared
                // line. With widths of 80 and a line of 1, the first box runs from 0 to 82 and the
                // second from 81 to 163.
                TRect boite = Rect(x, y, x + FListe->ColWidth(j) + 2 * ligne, y + hauteur + ligne);
                // Columns before the title column only advance x; the title box will cover their
                // place.
                if (j >= titre || (titreHorsVue && j == info.DerniereColonneVisible)) {
                    boite.Right = std::min(boite.Right, lw);
                    TAbstractInfoColonne* colonne = FListe->ColonneAffichee(j);
                    if (colonne) {
                        // The cell at the title column shares this state with the title, so both
                        // are drawn as fixed.
                        TListOkTDrawState etat;
                        if (enTitre || j < FListe->FixedCols()) etat = {TOkTDrawState::gdFixed, TOkTDrawState::gdNotEditable};
                        else if (!colonne->Editable()) etat = {TOkTDrawState::gdNotEditable};
                        canvas.Pen.Color = dessin.GetCouleurCadre();
                        canvas.Font = FListe->Dessin().GetCanvas().Font;
                        cellule.Rect = Rect(boite.Left + ligne, boite.Top + ligne, boite.Right - ligne, boite.Bottom - ligne);
                        if (enTitre) {
                            // The title starts at the left edge of the picture, or further left
                            // when the column before the cells is partly scrolled out: a left of
                            // -30 is kept, a left of 80 becomes 0.
                            TRect cel = FListe->CellRect(std::max(titre - 1, 0), 0, false);
                            const int32_t gauche = std::min(0, cel.Left);
                            if (titreHorsVue) {
                                // The cell shrinks to nothing at its right edge, leaving the whole
                                // width to the title.
                                cellule.Rect.Left = cellule.Rect.Right;
                                boite.Left = boite.Right;
                            }
                            const TRect boiteTitre = Rect(gauche, boite.Top, titreHorsVue ? lw : boite.Left + ligne, boite.Bottom);
                            canvas.Brush.Style = TBrushStyle::bsSolid;
                            canvas.Brush.Color = dessin.CouleurFondCellule(etat);
                            canvas.FillRect(boiteTitre);
                            canvas.Brush.Color = dessin.GetCouleurCadre();
                            canvas.FrameRect(boiteTitre);
                            cellule.TitleRect = Rect(boiteTitre.Left + ligne, boiteTitre.Top + ligne,
                                                     boiteTitre.Right - ligne, boiteTitre.Bottom - ligne);
                        }
                        if (!titreHorsVue) {
                            canvas.Brush.Style = TBrushStyle::bsSolid;
                            canvas.Brush.Color = dessin.CouleurFondCellule(etat);
                            canvas.FillRect(boite);
                            canvas.Brush.Color = dessin.GetCouleurCadre();
                            canvas.FrameRect(boite);
                        }
                        canvas.Brush.Style = TBrushStyle::bsClear;
                        if (enTitre) {
                            // Columns are passed relative to the title column: with title column
                            // 2, grid column 4 is given as 2.
                            colonne->DessinerFixedBottomRowTitre(j - titre, int32_t(i), cellule.TitleRect, etat);
                            // One title per row: the cells that follow take their ordinary state.
                            enTitre = false;
                        }
                        if (!titreHorsVue) colonne->DessinerFixedBottomRow(j - titre, int32_t(i), cellule.Rect, etat);
                    }
                }
                // Once a box passes the right side of the grid, further columns of this row would
                // be out of sight.
                if (boite.Right > FListe->width()) break;
                x = boite.Right - ligne;
            }
            y += hauteur;
        }
        // The controls the columns placed are drawn over their cells, inactive in a disabled panel.
        for (TDrawControl* c : FListe->ControlesDessines()) {
            // Controls were disabled before the drawing, so those enabled now are the ones a
            // column has just placed.
            if (!DessineSurFixedBottomRows(c) || !c->GetEnabled()) continue;
            if (!isEnabled()) c->SetActif(false);
            c->MettreAJourEtat(false, FListe->TailleCar());
        }
    } catch (...) {
        // The flag must fall on failure too, otherwise RepeindreZonesFixes and MontrerZonesFixes
        // would ignore later requests.
        FRenduBasEnCours = false;
        dessin.SetCanvasPeinture(ancien);
        throw;
    }
    FRenduBasEnCours = false;
    dessin.SetCanvasPeinture(ancien);
    // Panel coordinates from here on.
    const TPoint o = GetOrigineFixedBottomRows();
    for (auto& r : FFixedBottomRows)
        for (auto& c : r->Cells) {
            if (!c->Rect.IsEmpty()) c->Rect.Offset(o.X, o.Y);
            if (!c->TitleRect.IsEmpty()) c->TitleRect.Offset(o.X, o.Y);
        }
}

// ---------------------------------------------------------------- in-cell controls

bool TVWCustomSkinListe::CanevasFixedBottomRows(TCanvas*& ACanvas, TCanvas*& ACanvasAffichage)
{
    // Made on first need: a screen may create a control before the rows are first rendered.
    if (!FCanvasFixedBottomRows)
        PreparerImageFixedBottomRows(std::max(FImageFixedBottomRows.width(), 1), std::max(FImageFixedBottomRows.height(), 1));
    // The panel keeps ownership. The pointers hold until PreparerImageFixedBottomRows makes new
    // canvases, which it then hands to the controls itself. The minimum size of 1 x 1 matters,
    // since an empty picture would have no canvas.
    ACanvas = FCanvasFixedBottomRows.get();
    ACanvasAffichage = FCanvasSurcoucheBas.get();
    return true;
}

bool TVWCustomSkinListe::DessineSurFixedBottomRows(const TDrawControl* AControle) const
{
    // The panel hosts no other drawn control.
    return AControle->Liste() == this;
}

void TVWCustomSkinListe::SetZonesFixesAPeindre()
{
    // Marks the picture as out of date, so the rows are drawn again and not merely copied.
    FZonesFixesAPeindre = true;
    if (!FEnDestruction) update();
}

void TVWCustomSkinListe::RepeindreZonesFixes()
{
    // The grid painted: the rows follow it at the panel's next paint.
    if (FEnDestruction || FRenduBasEnCours || FFixedBottomRows.empty()) return;
    FZonesFixesAPeindre = true;
    MontrerZoneBas();
}

// Shows what a control has just drawn without rendering the rows again. Calls made during a
// rendering are ignored, as the picture is not complete yet.
void TVWCustomSkinListe::MontrerZonesFixes(TDrawControl* AControle)
{
    if (FEnDestruction || FRenduBasEnCours) return;
    // The hovered control drew its new state on the picture: its hover drawing over it is out
    // of date, and the next move draws it hot again.
    if (AControle == FControleSurvole && !AControle->Etats().Contient(TEtatDrawControl::edcSurvol)) CopierZonesFixes();
    else MontrerZoneBas();
}

void TVWCustomSkinListe::MontrerZoneBas()
{
    if (FImageFixedBottomRows.isNull() || !FListe) return;
    // Only the rectangle of the picture is repainted, not the whole panel.
    const TPoint o = GetOrigineFixedBottomRows();
    update(o.X, o.Y, FImageFixedBottomRows.width(), FImageFixedBottomRows.height());
}

// Ends the hover: the control is told the mouse left and redraws at rest, then the hover layer is
// wiped and the rows shown. The pointer is looked up among the living controls before it is used.
void TVWCustomSkinListe::CopierZonesFixes()
{
    if (FEnDestruction || !FListe) return;
    // A control removed meanwhile is not touched.
    if (FControleSurvole && FListe->ControlesDessines().contains(FControleSurvole)) {
        FControleSurvole->SurSortieSouris();
        FControleSurvole->MettreAJourEtat(false, FListe->TailleCar());
    }
    FControleSurvole = nullptr;
    if (!FImageSurcoucheBas.isNull()) FImageSurcoucheBas.fill(Qt::transparent);
    MontrerZoneBas();
}

// The inverse of the offset applied after rendering: with the origin at (0, 301), panel point (50,
// 310) becomes (50, 9). Controls expect their points in this form.
TPoint TVWCustomSkinListe::PointFixedBottomRows(int32_t X, int32_t Y) const
{
    const TPoint o = GetOrigineFixedBottomRows();
    return {X - o.X, Y - o.Y};
}

// Takes a panel point and relies on the rectangles of the last rendering. In each row the title is
// tried before the cells and answers for the grid column just before them. A cell gives its column
// relative to the title column: with title column 2, grid column 4 yields 2. Outside the rows the
// result is null and ACoord is {-1, -1}.
TAbstractInfoColonne* TVWCustomSkinListe::FixedBottomRowEnPoint(TPoint APoint, TListCoord& ACoord) const
{
    ACoord = {-1, -1};
    const int32_t t = FColonneTitreFixedBottomRows;
    for (size_t i = 0; i < FFixedBottomRows.size(); ++i) {
        const TypeFixedBottomRow& r = *FFixedBottomRows[i];
        if (t >= 0 && size_t(t) < r.Cells.size() && r.Cells[size_t(t)]->TitleRect.Contains(APoint)) {
            ACoord = {t - 1, int32_t(i)};
            return FListe->ColonneAffichee(t - 1);
        }
        for (size_t j = 0; j < r.Cells.size(); ++j)
            if (r.Cells[j]->Rect.Contains(APoint)) {
                ACoord = {int32_t(j) - t, int32_t(i)};
                return FListe->ColonneAffichee(int32_t(j));
            }
    }
    return nullptr;
}

// ---------------------------------------------------------------- mouse and hints

void TVWCustomSkinListe::mousePressEvent(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    // In spreadsheet mode the headings come first; a press they take goes no further, so neither
    // the focus nor OnMouseDown follows.
    if (FModeTableur && AEvent->button() == Qt::LeftButton) {
        FCelluleBasSurvolee = {-1, -1};
        if (MouseDownEntetes(AEvent->modifiers(), p.x(), p.y())) return;
    }
    SourisEnfonceeBas(AEvent->button(), AEvent->modifiers(), p.x(), p.y(), false);
}

void TVWCustomSkinListe::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // Qt's second press of a double click.
    const QPoint p = AEvent->position().toPoint();
    SourisEnfonceeBas(AEvent->button(), AEvent->modifiers(), p.x(), p.y(), true);
}

// Shared by single and double presses. A control under the mouse has priority, then a double click
// goes to the column of the cell. The grid takes the focus in the end, and OnMouseDown receives
// panel coordinates.
void TVWCustomSkinListe::SourisEnfonceeBas(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X,
                                           int32_t Y, bool ADouble)
{
    FCelluleBasSurvolee = {-1, -1};
    const QPoint ecran = mapToGlobal(QPoint(0, 0));
    // Gives the controls the screen position of the panel before one of them handles the press.
    for (TDrawControl* c : FListe->ControlesDessines())
        if (DessineSurFixedBottomRows(c)) c->SetPointReference({ecran.x(), ecran.y()});
    bool controle = false;
    if (AButton == Qt::LeftButton && !FModeTableur) {
        if (TDrawControl* c = DrawControlEnPoint(X, Y, false)) {
            // The control reads the point where it is drawn; a group button acts at the press,
            // and its handler may free the panel.
            const QPointer<TVWCustomSkinListe> garde(this);
            const TPoint pb = PointFixedBottomRows(X, Y);
            c->MouseDown(TVelloriaListe::EtatTouches(AButton, AShift, ADouble), pb.X, pb.Y);
            if (!garde) return;
            controle = true;
        }
    }
    // A double click taken by a control does not reach its column too. In spreadsheet mode it must
    // also lie right of and below the top left corner of the grid, which keeps the headings out.
    if (!controle && ADouble && (!FModeTableur || (X > FListe->x() && Y > FListe->y()))) {
        TListCoord coord;
        if (TAbstractInfoColonne* c = FixedBottomRowEnPoint({X, Y}, coord)) c->DoubleClickFixedBottomRow(coord.X, coord.Y);
    }
    SetFocusSiPossible(FListe);
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, X, Y);
}

void TVWCustomSkinListe::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    const int32_t X = p.x(), Y = p.y();
    // A move handled by the headings stops here, without reaching OnMouseMove.
    if (FModeTableur && SurvolerEntetes(AEvent->buttons(), X, Y)) return;
    if (!FModeTableur) {
        if (TDrawControl* c = DrawControlEnPoint(X, Y, true)) {
            const TPoint pb = PointFixedBottomRows(X, Y);
            if (c != FControleSurvole) {
                // The previous control's hover drawing goes with the layer.
                CopierZonesFixes();
                FControleSurvole = c;
                c->SurEntreeSouris();
                // The hot state is not drawn while a new rendering is pending, as that would wipe
                // it, nor while the grid holds a capture.
                if (!ZonesFixesAPeindre() && !FListe->Dessin().EstEnCapture()) c->MettreAJourEtat(true, FListe->TailleCar());
                MontrerZoneBas();
            }
            c->MouseMove(TVelloriaListe::EtatTouches(AEvent->buttons(), AEvent->modifiers()), pb.X, pb.Y);
            setCursor(CurseurEcran(c->GetCurseurEnPoint(pb.X, pb.Y)));
            // Leaving the control lands in a cell that takes its cursor again.
            FCelluleBasSurvolee = {-1, -1};
            // Over a control the move ends here, so OnMouseMove is not called.
            return;
        }
        // The mouse has left the control for a cell or the bare panel, so its hover drawing is
        // removed.
        if (FControleSurvole) CopierZonesFixes();
        if (!FFixedBottomRows.empty()) {
            TListCoord coord;
            if (TAbstractInfoColonne* c = FixedBottomRowEnPoint({X, Y}, coord)) {
                // The cursor changes when the mouse enters another cell only.
                if (!(coord == FCelluleBasSurvolee)) {
                    FCelluleBasSurvolee = coord;
                    setCursor(CurseurEcran(c->GetFixedBottomCursor(X, Y, coord.X, coord.Y)));
                }
            } else {
                FCelluleBasSurvolee = {-1, -1};
                setCursor(CurseurEcran(FListe->Owner()->NormalCursor()));
            }
        }
    }
    if (OnMouseMove) OnMouseMove(this, AEvent->modifiers(), X, Y);
}

void TVWCustomSkinListe::mouseReleaseEvent(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    // Guards against a click handler that destroys the panel: the pointer turns null and no member
    // is touched afterwards.
    const QPointer<TVWCustomSkinListe> garde(this);
    if (AEvent->button() == Qt::LeftButton && FModeTableur) MouseUpEntetes();
    else if (AEvent->button() == Qt::LeftButton) {
        FListe->SetEtatListe(0);
        // The click takes panel coordinates: no grid cell lies under them.
        if (TDrawControl* c = DrawControlEnPoint(p.x(), p.y(), false)) FListe->ClicControleDessine(c, p.x(), p.y());
        // A click handler may close the screen and free the panel with it.
        if (!garde) return;
        // Comes after the click and runs wherever the button was released, even away from the
        // control that was pressed.
        FListe->RelacherControlesDessines();
    }
    if (OnMouseUp) OnMouseUp(this, AEvent->button(), AEvent->modifiers(), p.x(), p.y());
}

void TVWCustomSkinListe::enterEvent(QEnterEvent* AEvent)
{
    // Forgetting the last cell makes the first move set the cursor again, even if the mouse
    // returns to the same cell.
    FCelluleBasSurvolee = {-1, -1};
    FCelluleSurvolee = {-1, -1};
    inherited::enterEvent(AEvent);
}

void TVWCustomSkinListe::leaveEvent(QEvent* AEvent)
{
    FCelluleBasSurvolee = {-1, -1};
    if (FControleSurvole) CopierZonesFixes();
    // The headings show hovered and pressed cells in this mode; both are forgotten and the panel
    // is repainted without them.
    if (FModeTableur) {
        FCelluleSurvolee = FCelluleEnfoncee = {-1, -1};
        FListe->ReinitialiserSurvol();
        FListe->RestaurerEcran();
        update();
    }
    inherited::leaveEvent(AEvent);
}

bool TVWCustomSkinListe::event(QEvent* AEvent)
{
    // The panel's own hint comes first. Over a cell or title of the bottom rows without one, a
    // tooltip still showing is hidden and the event counts as handled; elsewhere the inherited
    // handling applies.
    if (AEvent->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(AEvent);
        int32_t delai = 0;
        const QString texte = HintPanneau({aide->pos().x(), aide->pos().y()}, delai);
        if (!texte.isEmpty()) {
            QToolTip::showText(aide->globalPos(), texte, this);
            return true;
        }
        TListCoord coord;
        if (FixedBottomRowEnPoint({aide->pos().x(), aide->pos().y()}, coord)) {
            QToolTip::hideText();
            return true;
        }
    }
    return inherited::event(AEvent);
}
