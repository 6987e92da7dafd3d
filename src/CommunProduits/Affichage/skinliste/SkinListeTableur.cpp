// The spreadsheet-and-statistics mode of the panel: entering and leaving it, the statistics
// window beside the list, the row-number and column-letter headers and their clicks.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/skinliste/GenStatsObjectListe.h"
#include "CommunProduits/Affichage/skinliste/SurveillanceMasquage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <optional>
#include <set>

namespace {

const QString PrefixeDebug = QStringLiteral("DEBUG - ");

// The label names what the item will do next, not the present state: true, when the mode is on,
// gives the text for leaving it.
QString TexteItemTableur(bool AActif)
{
    return PrefixeDebug + (AActif ? QStringLiteral("Quitter le mode \"Tableur et statistiques\"")
                                  : QStringLiteral("Activer le mode \"Tableur et statistiques\""));
}

// The hourglass while a header click or drag selects cells and the statistics follow.
class TSablier
{
public:
    // The cursor is touched only under a QGuiApplication: with a plain QCoreApplication, or no
    // application at all, the cast gives null and both ends do nothing.
    TSablier() : FActif(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (FActif) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TSablier()
    {
        if (FActif) QGuiApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors and each one set needs one restore. A copy would restore a second
    // time and remove a cursor set by someone else.
    TSablier(const TSablier&) = delete;
    TSablier& operator=(const TSablier&) = delete;

private:
    bool FActif;
};

// The grid's hover feedback, its drawing included.
void EffacerSurvol(TVelloriaListe& AListe)
{
    AListe.ReinitialiserSurvol();
    AListe.RestaurerEcran();
}

}   // namespace

// Width of the row-number header, measured on the row count as the longest number to show: 1000
// rows give the width of two spaces and "1000". Outside the mode it is 0 and the header takes no
// room.
int32_t TVWCustomSkinListe::LargeurEnteteLignes() const
{
    if (!FModeTableur) return 0;
    return FListe->Dessin().GetCanvas().TextWidth(QStringLiteral("  ") + QString::number(FListe->RowCount()));
}

// Height of the column-letter header: one line of text plus a fifth, cut to a whole pixel, so a
// text height of 16 gives 19. It is 0 outside the mode.
int32_t TVWCustomSkinListe::HauteurEnteteColonnes() const
{
    if (!FModeTableur) return 0;
    return int32_t(FListe->Dessin().GetCanvas().TextHeight(QStringLiteral("0")) * 1.2);
}

// Enters the mode and opens its window. The order matters: EntrerModeTableur creates the generator
// that CreerFicheStats receives. With a window already open, or no factory for one, nothing
// changes.
void TVWCustomSkinListe::ActiverModeTableur()
{
    if (FFenetreStats) return;
    const RefPtr<IInstanciateurStatistiquesListe> instanciateur = InstanciateurStatistiquesListe();
    if (!instanciateur) return;
    EntrerModeTableur();
    if (FItemTableur) FItemTableur->setText(TexteItemTableur(true));
    FFenetreStats = instanciateur->CreerFicheStats(this, FGenerateurStats.Get());
    TVWSkinForm* fiche = FFenetreStats ? FFenetreStats->GetFiche() : nullptr;
    if (!fiche) {
        // No form could be made, so everything is undone. The reference must be dropped before
        // SortirModeTableur, which does nothing while FFenetreStats is set.
        FFenetreStats = nullptr;
        if (FItemTableur) FItemTableur->setText(TexteItemTableur(false));
        SortirModeTableur();
        return;
    }
    // The position is the panel's top right corner in screen coordinates, given before the form is
    // shown.
    fiche->MemoriserPosition(mapToGlobal(QPoint(width(), 0)));
    fiche->show();
    // Closing the window leaves the mode.
    FFiltreFenetreStats = new TSurveillanceMasquage(this, [this] { QuitterModeTableur(); });
    fiche->installEventFilter(FFiltreFenetreStats);
}

// Closes the window, if there is one, then leaves the mode. It is also the callback of the filter
// on the window, so it can run while that window is handling an event.
void TVWCustomSkinListe::QuitterModeTableur(QObject*)
{
    if (FFenetreStats) {
        // The local reference keeps the window's object alive while the member is cleared.
        // Clearing it first lets SortirModeTableur go through, and a nested call finds no window
        // left to close.
        const RefPtr<IFicheStats> fenetre = FFenetreStats;
        FFenetreStats = nullptr;
        TVWSkinForm* fiche = fenetre->GetFiche();
        if (FFiltreFenetreStats) {
            // The filter goes before hide(), otherwise hiding the form here would be reported as a
            // closing and call this method again.
            if (fiche) fiche->removeEventFilter(FFiltreFenetreStats);
            FFiltreFenetreStats->deleteLater();
            FFiltreFenetreStats = nullptr;
        }
        if (fiche) {
            fiche->hide();
            // Deletion waits for the event loop, because the form or its filter may still be on
            // the call stack.
            fiche->deleteLater();
        }
        if (FItemTableur) FItemTableur->setText(TexteItemTableur(false));
    }
    SortirModeTableur();
}

void TVWCustomSkinListe::EntrerModeTableur()
{
    // A second entry would save the mode's own options over the ones to give back, so it stops
    // here.
    if (FModeTableur) return;
    FGenerateurStats = NewObject<TGenStatsObjectListe>(FListe, this);
    FModeTableur = true;
    FListe->DebutMiseAJourColonnes();
    // Both sets are saved before any change; SortirModeTableur puts them back whole.
    FOptionsAvantTableur = FListe->Options();
    FOkTOptionsAvantTableur = FListe->OkTOptions();
    TListOptions options = FOptionsAvantTableur;
    options.Inclure(TListOption::goRangeSelect);
    options.Inclure(TListOption::goCellSelect);
    TOkTOptions okt = FOkTOptionsAvantTableur;
    // The statistics need cells selected freely: several at once, fixed columns included, and not
    // barred by an option that forbids selection.
    okt.Inclure(TOkTOption::AvecMultiSelec);
    okt.Inclure(TOkTOption::AvecSelectionFixedCol);
    okt.Exclure(TOkTOption::SansSelection);
    FListe->SetOptions(options);
    FListe->SetOkTOptions(okt);
    FListe->FinMiseAJourColonnes();
    // The headers' hover follows the mouse without a button.
    setMouseTracking(true);
    // The headers are drawn in the space to the left of the grid and above it, so the layout is
    // redone once the flag has changed their sizes.
    AjusterDisposition();
    DoPostResize();
}

void TVWCustomSkinListe::SortirModeTableur()
{
    // An open window holds the mode: callers clear FFenetreStats first.
    if (!FModeTableur || FFenetreStats) return;
    // The flag falls before ReinitialiserStats, which then clears the columns' marks and stops
    // there, without going on to the window and the generator.
    FModeTableur = false;
    FGenerateurStats = nullptr;
    ReinitialiserStats();
    // During destruction only the flag and the generator are released; the grid is no longer
    // touched.
    if (FEnDestruction) return;
    FListe->ArreterPointillesAnimes();
    // Only the fixed bottom rows want it outside the mode.
    setMouseTracking(!FFixedBottomRows.empty());
    FListe->SetOptions(FOptionsAvantTableur);
    FListe->SetOkTOptions(FOkTOptionsAvantTableur);
    FCelluleSurvolee = FCelluleEnfoncee = {-1, -1};
    AjusterDisposition();
    DoPostResize();
}

// Clears the marks and cell statistics of the columns in any mode, and the window and generator
// only inside it. Column numbers run from 1 to the count inclusive, and a number without a column
// is skipped.
void TVWCustomSkinListe::ReinitialiserStats()
{
    if (FEnDestruction) return;
    for (int32_t n = 1; n <= FListe->GetNombreColonnes(); ++n)
        if (TAbstractInfoColonne* c = FListe->GetInfoColonneParNumero(n)) {
            c->FStatInfosCell.clear();
            c->Selected = false;
            c->Highlighted = false;
        }
    if (!FModeTableur) return;
    if (FFenetreStats) FFenetreStats->Vider();
    if (FGenerateurStats) FGenerateurStats->Vider();
}

// Called while a selection is still being dragged: the former figures are wiped, since they no
// longer match the cells, and the window is told to wait for the final ones.
void TVWCustomSkinListe::SelectionEnCours()
{
    ReinitialiserStats();
    if (FModeTableur && FFenetreStats) FFenetreStats->SignalerSelectionEnCours();
}

// Hands the selected cells to the generator, then refreshes the window. The columns' flags are set
// first and the refresh comes last, so the window reads flags and cells of the same selection.
void TVWCustomSkinListe::EnvoyerSelectionStats(QList<TypeInfosCell>& ACellules)
{
    if (!FModeTableur || !FGenerateurStats) return;
    // The windows read the columns' flags: they follow the grid's selected columns.
    const QList<TAbstractInfoColonne*>& affichees = FListe->ColonnesAffichees().Liste();
    for (int32_t i = 0; i < affichees.size(); ++i) affichees[i]->Selected = FListe->ColonneSelectionnee(i);
    TSablier sablier;
    FGenerateurStats->DefinirCellules(-1, &ACellules);
    if (FFenetreStats) FFenetreStats->Actualiser();
}

void TVWCustomSkinListe::PeindreEntetesTableur()
{
    // The headers are the panel's: its paint draws them.
    if (FModeTableur && !FEnDestruction) update();
}

// Draws the corner, the row numbers and the column letters in the panel's coordinates, where the
// grid's own position gives the headers' width and height. The selected rows and columns get a
// thin band along the grid's edge.
void TVWCustomSkinListe::TracerEntetesTableur(TCanvas& ACanvas)
{
    // Saves the canvas state, since the pen, brush and font are all changed below.
    TCanvasStateGuard garde(ACanvas);
    TDessinCellules& dessin = FListe->Dessin();
    TInfoDessinListe info;
    FListe->CalcDrawInfo(info);
    const int32_t gl = FListe->x(), gt = FListe->y();
    const int32_t lw = info.LargeurLigneH;
    const int32_t fixedRows = FListe->FixedRows();
    // Where the first scrolling row starts: the bottom of the last fixed row plus one grid line.
    // With the grid at 18, that bottom at 20 and a line of 1, y0 is 39.
    const int32_t y0 = gt + FListe->CellRect(FListe->LeftCol(), std::max(0, fixedRows - 1), false).Bottom + lw;
    const int32_t B = 1;
    const TColor H = dessin.CouleurFondCellule(TListOkTDrawState{TOkTDrawState::gdFixed});
    const TColor S = dessin.CouleurFondCellule(TListOkTDrawState{TOkTDrawState::gdSelected});
    ACanvas.Pen.Color = dessin.GetCouleurCadre();
    ACanvas.Font = dessin.GetCanvas().Font;
    ACanvas.Font.Color = dessin.CouleurPoliceCellule(TListOkTDrawState{TOkTDrawState::gdFixed}, clNone);
    const auto boite = [&](const TRect& R, const QString& ATexte) {
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = H;
        ACanvas.Rectangle(R);
        if (!ATexte.isEmpty()) {
            ACanvas.Brush.Style = TBrushStyle::bsClear;
            TracerTexteDansRect(ACanvas, R, ATexte, TAlignment::taCenter, {}, clNone);
        }
    };
    const auto bande = [&](const TRect& R) {
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = S;
        ACanvas.FillRect(R);
    };
    // The corner box reaches down beside the fixed rows, which therefore carry no number.
    boite(Rect(B, 0, gl - B, y0 - lw), QString());

    std::set<int32_t> lignes, colonnes;
    // One selected cell is enough to mark both its row and its column; the sets drop the repeats.
    for (const TListCoord& c : FListe->CellulesSelectionnees().Items()) {
        lignes.insert(c.Y);
        colonnes.insert(c.X);
    }
    const int32_t basGrille = gt + FListe->height();
    int32_t y = y0;
    // Goes past the last complete row so that a partly visible one gets its number too, but never
    // past the last row of the grid.
    const int32_t derniereLigne = std::min(info.DerniereLigneComplete + 2, FListe->RowCount() - 1);
    for (int32_t r = FListe->TopRow(); r <= derniereLigne && y < basGrille; ++r) {
        const int32_t h = FListe->RowHeight(r);
        // A row hidden by a height of 0 gets neither box nor separating line, so the numbers below
        // it stay level with their rows.
        if (h <= 0) continue;
        // The box is cut at the grid's bottom edge: from 290, a row of 20 in a grid ending at 300
        // gets a box of 10.
        const TRect R = Rect(B, y, gl - B, std::min(y + h, basGrille));
        boite(R, FListe->GetNumeroLigneTexte(r));
        if (lignes.contains(r)) bande(Rect(gl - 2, R.Top, gl, R.Bottom));
        y = R.Bottom + lw;
    }
    int32_t x = gl + info.LargeurLigneV;
    // The fixed columns come first and do not scroll; the letters then resume at LeftCol, so they
    // may jump from A to F when the grid is scrolled.
    for (int32_t c = 0; c < FListe->FixedCols(); ++c) {
        const TRect R = Rect(x, B, x + FListe->ColWidth(c), gt);
        boite(R, TVelloriaListe::GetLettresColonne(c));
        x = R.Right + info.LargeurLigneV;
    }
    const int32_t droiteGrille = gl + FListe->width();
    const int32_t derniereColonne = std::min(info.DerniereColonneVisible + 1, FListe->ColCount() - 1);
    for (int32_t c = FListe->LeftCol(); c <= derniereColonne && x < droiteGrille; ++c) {
        const TRect R = Rect(x, B, std::min(x + FListe->ColWidth(c), droiteGrille), gt);
        boite(R, TVelloriaListe::GetLettresColonne(c));
        if (colonnes.contains(c)) bande(Rect(R.Left, gt - 2, R.Right, gt));
        x = R.Right + info.LargeurLigneV;
    }
}

// Turns a point of the panel into a header position: {-2, -2} for the corner, {column, 0} above
// the grid, {0, row} to its left, {-1, -1} where the header has no cell. Inside the grid it gives
// the cell itself. With the grid at (30, 18), the point (50, 5) is looked up at (20, 0) in the
// grid.
TListCoord TVWCustomSkinListe::EnteteEnPoint(int32_t X, int32_t Y) const
{
    const int32_t gl = FListe->x(), gt = FListe->y();
    if (X < gl && Y < gt) return {-2, -2};
    if (Y < gt) {
        const TListCoord c = FListe->MouseCoord(X - gl, 0);
        return c.X < 0 ? TListCoord{-1, -1} : TListCoord{c.X, 0};
    }
    if (X < gl) {
        const TListCoord c = FListe->MouseCoord(0, Y - gt);
        return c.Y < 0 ? TListCoord{-1, -1} : TListCoord{0, c.Y};
    }
    return FListe->MouseCoord(X - gl, Y - gt);
}

// Handles a press on the headers and returns true; a press inside the grid returns false and is
// left to the caller. FCelluleEnfoncee keeps the header pressed, from which SurvolerEntetes
// extends the selection during a drag.
bool TVWCustomSkinListe::MouseDownEntetes(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    const int32_t gl = FListe->x(), gt = FListe->y();
    if (X >= gl && Y >= gt) return false;
    FCelluleSurvolee = {-1, -1};
    // Held in an optional so that the hourglass can end before the focus change and the owner's
    // handler, not at the end of the method.
    std::optional<TSablier> sablier(std::in_place);
    TInfoDessinListe info;
    FListe->CalcDrawInfo(info);
    const int32_t y0 = gt + FListe->CellRect(FListe->LeftCol(), std::max(0, FListe->FixedRows() - 1), false).Bottom;
    const bool ctrl = AShift.testFlag(Qt::ControlModifier), shift = AShift.testFlag(Qt::ShiftModifier);
    const int32_t colCount = FListe->ColCount();
    // Tested first and down to y0, so the header beside the fixed rows selects everything, as the
    // corner does.
    if (X < gl && Y < y0) {
        FListe->ToutSelectionner();
    } else if (Y < gt) {
        const int32_t c = FListe->MouseCoord(X - gl, 0).X;
        if (c >= 0) {
            FCelluleEnfoncee = {c, 0};
            if (ctrl) {
                FListe->SetColonneSelectionnee(c, !FListe->ColonneSelectionnee(c));
                SelectionChangee();
            } else if (shift) {
                // Shift extends from the leftmost selected column: with 2 and 4 selected, a click
                // on 6 selects 2 to 6. With none selected it acts as a plain click.
                int32_t premiere = -1;
                for (int32_t i = 0; i < colCount && premiere < 0; ++i)
                    if (FListe->ColonneSelectionnee(i)) premiere = i;
                if (premiere >= 0) FListe->SelectionnerColonnes(premiere, c);
                else FListe->SelectionnerColonne(c);
            } else {
                FListe->SelectionnerColonne(c);
            }
        }
    } else if (X < gl) {
        const int32_t r = FListe->MouseCoord(0, Y - gt).Y;
        // Refuses the fixed rows and also the negative row given when no row lies at that height.
        if (r >= FListe->FixedRows()) {
            FCelluleEnfoncee = {0, r};
            const TGridCellsSelection& selection = FListe->CellulesSelectionnees();
            if (ctrl) {
                FListe->SelectionnerCellulesLigne(r, true);
                SelectionChangee();
            } else if (shift && selection.Count() > 0) {
                // The block starts at the row of the first selected cell and spans all columns:
                // from a cell in row 3, a click on row 7 selects rows 3 to 7.
                FListe->SelectionnerBloc({0, selection[0].Y}, {colCount - 1, r});
            } else {
                FListe->SelectionnerCellulesLigne(r, false);
                SelectionChangee();
            }
        }
    }
    sablier.reset();
    FListe->setFocus();
    if (OnMouseDown) OnMouseDown(this, Qt::LeftButton, AShift, X, Y);
    return true;
}

// Follows the mouse over the headers: with the left button held it extends the selection,
// otherwise it shows what a click would select. Returns true when the move was used, false when
// there was nothing new to do.
bool TVWCustomSkinListe::SurvolerEntetes(Qt::MouseButtons AButtons, int32_t X, int32_t Y)
{
    const bool gauche = AButtons.testFlag(Qt::LeftButton);
    const TListCoord cellule = EnteteEnPoint(X, Y);
    if (!gauche && cellule == TListCoord{-2, -2}) {
        // Drawn only on arrival at the corner; further moves inside it change nothing.
        if (!(FCelluleSurvolee == cellule)) {
            EffacerSurvol(*FListe);
            // The corner selects everything: the data area, from the first visible data row down.
            const int32_t haut = FListe->CellRect(FListe->LeftCol(), FListe->TopRow(), false).Top;
            FListe->RemplirSurbrillance(Rect(0, haut, FListe->width(), FListe->height()));
        }
        FCelluleSurvolee = cellule;
        return true;
    }
    // Leaves at once while the mouse stays on the same header, so the selection and the drawing
    // are redone only when the cell changes.
    if (cellule.X == -1 || cellule == FCelluleSurvolee) return false;
    if (gauche) {
        // The button was not pressed on a header, so this drag is not one of theirs.
        if (FCelluleEnfoncee.X < 0) return false;
        // MouseUpEntetes tests this value to know that a drag took place and that the statistics
        // are still to be sent.
        FListe->SetEtatListe(5);
        SelectionEnCours();
        TSablier sablier;
        // A pressed row header is kept as {0, row} and a column header as {column, 0}. Testing Y >
        // 0 tells them apart for the first column, whose {0, 0} must go to the second branch.
        if (FCelluleEnfoncee.X == 0 && FCelluleEnfoncee.Y > 0 && cellule.Y >= FListe->FixedRows())
            FListe->SelectionnerBloc({0, FCelluleEnfoncee.Y}, {FListe->ColCount() - 1, cellule.Y});
        else if (FCelluleEnfoncee.Y == 0 && cellule.X >= 0)
            FListe->SelectionnerColonnes(FCelluleEnfoncee.X, cellule.X);
    } else {
        FListe->SetEtatListe(0);
        EffacerSurvol(*FListe);
        // The hovered header's band over the whole grid: what a click on it selects.
        const TRect c = FListe->CellRect(cellule.X, cellule.Y, false);
        if (Y < FListe->y()) FListe->RemplirSurbrillance(Rect(c.Left, 0, c.Right, FListe->height()));
        else if (X < FListe->x()) FListe->RemplirSurbrillance(Rect(0, c.Top, FListe->width(), c.Bottom));
    }
    FCelluleSurvolee = cellule;
    return true;
}

void TVWCustomSkinListe::MouseUpEntetes()
{
    // The state is read before it is reset. After a drag the statistics are sent once, here,
    // instead of at each move; a simple click has not set 5 and sends nothing from here.
    if (FListe->EtatListe() == 5) FListe->EnvoyerSelectionStats();
    FListe->SetEtatListe(0);
    FCelluleEnfoncee = {-1, -1};
}

