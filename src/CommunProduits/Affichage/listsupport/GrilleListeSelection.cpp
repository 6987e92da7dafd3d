// The current cell, the top-left cell and the row and cell selections of the grid.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <algorithm>

// Nearly every selection path ends here. A cell outside the grid, or one that SelectCell refuses,
// leaves both the current cell and the anchor as they were. This neither scrolls nor repaints.
void TVelloriaListe::DeplacerCourante(int32_t ACol, int32_t ARow, bool ADeplacerAncre)
{
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return;
    if (!SelectCell(ACol, ARow)) return;
    FCourante = {ACol, ARow};
    if (ADeplacerAncre || !FOptions.Contient(TListOption::goRangeSelect))
    {
        // Without goRangeSelect the anchor follows each move, since no range may stretch between
        // the two. In row mode it goes to the last column, so with 4 columns a move to {2, 4} puts
        // it at {3, 4}.
        FAncre = FCourante;
        if (!FOptions.Contient(TListOption::goCellSelect)) FAncre.X = FColCount - 1;
    }
}

// An unchanged position returns early, so the change hooks run only for a real move. The
// coordinates are not checked here; the caller must pass valid ones.
void TVelloriaListe::DeplacerTopLeft(int32_t ACol, int32_t ARow)
{
    const TListCoord ancien = FTopLeft;
    if (ancien == TListCoord{ACol, ARow}) return;
    FTopLeft = {ACol, ARow};
    TopLeftDeplace(ancien);
}

// FTopLeft must already hold the new position: PreTopLeftChanged receives the old and the new one,
// before the repaint is requested and TopLeftChanged runs.
void TVelloriaListe::TopLeftDeplace(TListCoord AAncien)
{
    PreTopLeftChanged(AAncien, FTopLeft);
    InvaliderListe();
    TopLeftChanged();
}

void TVelloriaListe::ReinitialiserTopLeft()
{
    if (FEnDestruction) return;
    if (!(FTopLeft == TListCoord{FFixedCols, FFixedRows}))
    {
        FTopLeft = {FFixedCols, FFixedRows};
        // The current cell goes back to the first data cell along with the view. If the view was
        // already at the origin, the current cell stays where it is.
        DeplacerCourante(FFixedCols, FFixedRows, true);
        TopLeftChanged();
    }
}

// ---------------------------------------------------------------- rows

void TVelloriaListe::AffecterLignesSelectionnees(const TypeEnsemble<uint32_t>& AEnsemble)
{
    // One pass: hidden rows are dropped while the ascending numbers are copied.
    TypeEnsemble<uint32_t> copie;
    // As long as this stays false, no row was dropped and both sets have the same count, which is
    // what lets the later comparison index them side by side.
    bool differe = AEnsemble.Count() != FLignesSelectionnees.Count();
    for (int32_t i = 0; i < AEnsemble.Count(); ++i)
    {
        const uint32_t numero = AEnsemble[i];
        // Row numbers start at 1 on the first data row: with two fixed rows, number 1 is grid row
        // 2. The sum is made in 64 bits because a uint32_t number may exceed int32_t. Numbers past
        // the last row are kept, only hidden rows are dropped.
        const int64_t ligne = int64_t(numero) + FFixedRows - 1;
        if (ligne >= 0 && ligne < FRowCount && RowHeight(int32_t(ligne)) == 0)
        {
            differe = true;
            continue;
        }
        copie.Add(numero);
    }
    if (!differe)
        for (int32_t i = 0; i < copie.Count(); ++i)
            if (copie[i] != FLignesSelectionnees[i])
            {
                differe = true;
                break;
            }
    if (differe) FLignesSelectionnees = std::move(copie);
    // Selecting rows excludes the other two kinds of selection, so columns and cells are cleared
    // and the owner notified even when the row set did not change.
    std::fill(FColonnesSelectionnees.begin(), FColonnesSelectionnees.end(), false);
    FCellulesSelectionnees.Clear();
    FOwner->SelectionChangee();
}

// A fixed row or a refused cell leaves the existing selection alone. FNumeroAncreLignes is not
// updated here; EtendreSelectionLignes replaces it if it is no longer in the set.
void TVelloriaListe::SelectionnerLigneSeule(TListCoord ACell)
{
    if (ACell.Y < FFixedRows || !RequeteSelection(ACell, true)) return;
    TypeEnsemble<uint32_t> une;
    une.Add(uint32_t(ACell.Y - FFixedRows + 1));
    AffecterLignesSelectionnees(une);
    DeplacerCourante(ACell.X, ACell.Y, false);
}

// Replaces the row selection with the span from the anchor row to the clicked one, asking
// RequeteSelection for each visible row. With nothing selected there is no starting point and
// nothing happens.
void TVelloriaListe::EtendreSelectionLignes(TListCoord ACell)
{
    if (FLignesSelectionnees.Count() == 0) return;
    int32_t depart = FNumeroAncreLignes;
    // The anchor is unusable once its row has been deselected. The set is sorted, so its first
    // element, the lowest selected row, takes over and is remembered for the next extension.
    if (depart == 0 || !FLignesSelectionnees.Contains(uint32_t(depart)))
    {
        depart = int32_t(FLignesSelectionnees[0]);
        FNumeroAncreLignes = depart;
    }
    const int32_t cible = ACell.Y - FFixedRows + 1;
    const int32_t bas = std::min(depart, cible), haut = std::max(depart, cible);
    TypeEnsemble<uint32_t> nouveau;
    // The lower bound of 1 keeps a target in the fixed rows, whose number is zero or less, out of
    // the unsigned set.
    for (int32_t n = std::max(bas, 1); n <= haut; ++n)
    {
        const int32_t ligne = n + FFixedRows - 1;
        // Hidden rows are stepped over without being asked about.
        if (ligne < FRowCount && RowHeight(ligne) == 0)
        {
            // With one fixed row and row 6 hidden, n = 6 finds row 7, n is set back to 6 and the
            // increment gives 7. A run of hidden rows is thus crossed in one step; a negative
            // answer means no visible row remains.
            const int32_t suivante = FRowHeights.SuivanteNonNulle(ligne, FRowCount, FDefaultRowHeight);
            if (suivante < 0) break;
            n = suivante - FFixedRows;   // the loop's increment reaches it
            continue;
        }
        if (RequeteSelection({ACell.X, ligne}, true)) nouveau.Add(uint32_t(n));
    }
    // Dragging within the same row rebuilds the same set; leaving here spares the owner repeated
    // notifications.
    if (nouveau == FLignesSelectionnees) return;
    AffecterLignesSelectionnees(nouveau);
    FOwner->DoSurRequeteSelectionBloc();
}

// A selected row is removed without asking; an unselected one must be accepted, and then becomes
// the anchor of the next extension. The change is made on a copy because
// AffecterLignesSelectionnees compares its argument with the current set.
void TVelloriaListe::BasculerLigne(TListCoord ACell)
{
    FEtatListe = 0;
    const uint32_t numero = uint32_t(ACell.Y - FFixedRows + 1);
    TypeEnsemble<uint32_t> nouveau = FLignesSelectionnees;
    if (!nouveau.Remove(numero) && RequeteSelection(ACell, true))
    {
        nouveau.Add(numero);
        FNumeroAncreLignes = int32_t(numero);
    }
    AffecterLignesSelectionnees(nouveau);
}

// Adds to the selection instead of replacing it, and neither repaints nor notifies the owner.
// False means either a refused row or one that was already selected.
bool TVelloriaListe::SelectionnerLigne(int32_t ANumero)
{
    const int32_t ligne = ANumero + FFixedRows - 1;
    if (!RequeteSelection({0, ligne}, false)) return false;
    const bool ajoute = FLignesSelectionnees.Add(uint32_t(ANumero));
    DeplacerCourante(FCourante.X, ligne, false);
    return ajoute;
}

bool TVelloriaListe::DeselectionnerLigne(int32_t ANumero)
{
    // The sign test comes before the cast: -1 would become 4294967295.
    return ANumero > 0 && FLignesSelectionnees.Remove(uint32_t(ANumero));
}

void TVelloriaListe::ViderSelectionLignes()
{
    FLignesSelectionnees.Clear();
}

// Zero and negative numbers are skipped. The current cell follows each accepted row in turn, so it
// ends on the last of them, and a single repaint covers the whole batch.
void TVelloriaListe::SelectionnerLignes(const std::vector<int32_t>& ANumeros)
{
    FLignesSelectionnees.Clear();
    for (int32_t n : ANumeros)
        if (n > 0) SelectionnerLigne(n);
    InvaliderListe();
}

uint32_t TVelloriaListe::GetLigneSelectionnee(int32_t I) const
{
    if (I <= 0 || I > FLignesSelectionnees.Count()) return 0;
    return FLignesSelectionnees[I - 1];
}

bool TVelloriaListe::EstLigneSelectionnee(int32_t ANumero) const
{
    return FLignesSelectionnees.Count() != 0 && ANumero > 0 && FLignesSelectionnees.Contains(uint32_t(ANumero));
}

void TVelloriaListe::ViderSelectionVersCreation()
{
    AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{});
    // The target is the last fixed row, so no data row stays current. With no fixed row it would
    // be -1, which DeplacerCourante ignores.
    DeplacerCourante(FCourante.X, FFixedRows - 1, false);
}

// Scrolls only when no selected row is fully in view. With one fixed row, rows 2 and 40 selected,
// the top at row 10 and row 25 the last complete one, the search finds 40, which is too low, so
// row 2 is brought into view.
void TVelloriaListe::RendreSelectionVisible()
{
    if (FLignesSelectionnees.Count() == 0) return;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    // The first selected number at or after the top row: one binary search.
    int32_t pos;
    const int32_t premierVisible = FTopLeft.Y - FFixedRows + 1;
    FLignesSelectionnees.FindPos(uint32_t(std::max(premierVisible, 0)), pos);
    if (pos < FLignesSelectionnees.Count() &&
        int32_t(FLignesSelectionnees[pos]) + FFixedRows - 1 <= info.DerniereLigneComplete)
        return;
    ClampInView({FTopLeft.X, int32_t(FLignesSelectionnees[0]) + FFixedRows - 1});
}

// ---------------------------------------------------------------- cells

void TVelloriaListe::SelectionnerCellule(TListCoord ACell)
{
    FLignesSelectionnees.Clear();
    std::fill(FColonnesSelectionnees.begin(), FColonnesSelectionnees.end(), false);
    // A merged cell is represented by its origin alone, so the translation must precede the bounds
    // test, the request and the storage.
    ACell = DebutFusion(ACell);
    const int32_t premiereColonne = FOkTOptions.Contient(TOkTOption::AvecSelectionFixedCol) ? 0 : FFixedCols;
    if (ACell.X < premiereColonne || ACell.Y < FFixedRows || !RequeteSelection(ACell, true)) return;
    // A selection already made of this one cell is kept; several cells, or a different one, are
    // replaced.
    if (FCellulesSelectionnees.Count() > 1 || !FCellulesSelectionnees.Contains(ACell))
    {
        FCellulesSelectionnees.Clear();
        FCellulesSelectionnees.Add(ACell);
    }
    DeplacerCourante(ACell.X, ACell.Y, false);
    FOwner->SelectionChangee();
}

// Replaces the cell selection with the rectangle between two corners, in whichever direction they
// lie. A coordinate of -1 means no cell, and nothing is touched.
void TVelloriaListe::SelectionnerBloc(TListCoord AAncre, TListCoord ACible)
{
    if (AAncre.X == -1 || AAncre.Y == -1 || ACible.X == -1 || ACible.Y == -1) return;
    FLignesSelectionnees.Clear();
    std::fill(FColonnesSelectionnees.begin(), FColonnesSelectionnees.end(), false);
    // The walk starts at the anchor so that an accepted anchor is stored first:
    // SelectionnerSurClic takes element 0 as the fixed corner of the next Shift click.
    const int32_t pasX = ACible.X >= AAncre.X ? 1 : -1, pasY = ACible.Y >= AAncre.Y ? 1 : -1;
    TGridCellsSelection nouvelle;
    nouvelle.Reserve((std::abs(ACible.X - AAncre.X) + 1) * (std::abs(ACible.Y - AAncre.Y) + 1));
    for (int32_t x = AAncre.X;; x += pasX)
    {
        for (int32_t y = AAncre.Y;; y += pasY)
        {
            const TListCoord c = DebutFusion({x, y});
            if (!nouvelle.Contains(c) && RequeteSelection(c, true)) nouvelle.Add(c);
            // The exit test follows the work because the step may be negative and the target row
            // itself belongs to the block.
            if (y == ACible.Y) break;
        }
        if (x == ACible.X) break;
    }
    if (nouvelle == FCellulesSelectionnees) return;
    FCellulesSelectionnees = std::move(nouvelle);
    FOwner->SelectionChangee();
    FOwner->DoSurRequeteSelectionBloc();
}

// Cells are cleared only if some column was flagged; cells picked one by one survive when no
// column is selected.
void TVelloriaListe::ViderSelectionColonnes()
{
    for (size_t i = 0; i < FColonnesSelectionnees.size(); ++i)
        if (FColonnesSelectionnees[i])
        {
            FCellulesSelectionnees.Clear();
            FColonnesSelectionnees[i] = false;
        }
}

// The flag vector is enlarged only when a column is first set, so it may be shorter than the
// column count; an index past its end reads as unselected.
bool TVelloriaListe::ColonneSelectionnee(int32_t AIndex) const
{
    return EstColonneAffichee(AIndex) && size_t(AIndex) < FColonnesSelectionnees.size() &&
           FColonnesSelectionnees[size_t(AIndex)];
}

// Keeps the column flag and the cells in step; notifying the owner is left to the caller.
// Selecting adds every data row without asking RequeteSelection, and deselecting also removes
// cells of that column that were picked individually.
void TVelloriaListe::SetColonneSelectionnee(int32_t AIndex, bool ASelected)
{
    if (!EstColonneAffichee(AIndex) || ColonneSelectionnee(AIndex) == ASelected) return;
    if (!ASelected)
        FCellulesSelectionnees.Filtrer([AIndex](TListCoord c) { return c.X != AIndex; });
    else
    {
        FCellulesSelectionnees.Reserve(FCellulesSelectionnees.Count() + FRowCount - FFixedRows);
        for (int32_t y = FFixedRows; y < FRowCount; ++y) FCellulesSelectionnees.Add({AIndex, y});
    }
    if (size_t(AIndex) >= FColonnesSelectionnees.size()) FColonnesSelectionnees.resize(size_t(FColCount), false);
    FColonnesSelectionnees[size_t(AIndex)] = ASelected;
}

void TVelloriaListe::SelectionnerColonne(int32_t AIndex)
{
    FCellulesSelectionnees.Clear();
    FLignesSelectionnees.Clear();
    // The flags must be reset before the call below: a column still flagged would meet its early
    // return and stay without the cells just cleared.
    std::fill(FColonnesSelectionnees.begin(), FColonnesSelectionnees.end(), false);
    SetColonneSelectionnee(AIndex, true);
    FOwner->SelectionChangee();
}

void TVelloriaListe::SelectionnerColonnes(int32_t A, int32_t B)
{
    FLignesSelectionnees.Clear();
    const int32_t bas = std::min(A, B), haut = std::max(A, B);
    // Bounds may come in either order. Cells picked individually outside the range stay, because a
    // column that is not flagged is left alone.
    for (int32_t i = 0; i < FColCount; ++i) SetColonneSelectionnee(i, i >= bas && i <= haut);
    FOwner->SelectionChangee();
}

// The return value tells whether the click fell in a selectable zone, not whether anything was
// selected: a refused cell still gives true. The current cell moves first, whatever the modifiers
// then do.
bool TVelloriaListe::SelectionnerSurClic(TListCoord ACell, Qt::KeyboardModifiers AShift)
{
    if (ACell.X < FFixedCols && !FOkTOptions.Contient(TOkTOption::AvecSelectionFixedCol)) return false;
    if (ACell.Y < FFixedRows) return false;
    DeplacerCourante(ACell.X, ACell.Y, false);
    const bool shift = AShift.testFlag(Qt::ShiftModifier), ctrl = AShift.testFlag(Qt::ControlModifier);
    // With AvecDragMulti, a plain press on something already selected changes nothing, so the
    // whole selection is still there to be dragged.
    const bool multi = FOkTOptions.Contient(TOkTOption::AvecMultiSelec), dragMulti = FOkTOptions.Contient(TOkTOption::AvecDragMulti);
    if (FOptions.Contient(TListOption::goCellSelect))
    {
        const TListCoord debut = DebutFusion(ACell);
        if (multi)
        {
            // Shift with nothing selected has no corner to extend from and acts as a plain click.
            if (shift && FCellulesSelectionnees.Count() == 0) SelectionnerCellule(debut);
            else if (shift) SelectionnerBloc(FCellulesSelectionnees[0], debut);
            else if (ctrl && FCellulesSelectionnees.Contains(debut))
            {
                FCellulesSelectionnees.Remove(debut);
                FOwner->SelectionChangee();
            }
            else if (ctrl)
            {
                if (RequeteSelection(debut, true))
                {
                    FLignesSelectionnees.Clear();
                    FCellulesSelectionnees.Add(debut);
                    FOwner->SelectionChangee();
                }
            }
            else if (dragMulti && FCellulesSelectionnees.Contains(debut))
                ;
            else
                SelectionnerCellule(debut);
        }
        else if (ctrl)
        {
            // Without multiple selection, Ctrl empties the selection wherever the click falls.
            FCellulesSelectionnees.Clear();
            FOwner->SelectionChangee();
        }
        else
            SelectionnerCellule(ACell);
        return true;
    }
    // Without multiple selection, Ctrl can still clear the selected row: with row 2 selected, Ctrl
    // on row 2 leaves nothing, while Ctrl on row 5 selects only row 5.
    const bool choisie = EstLigneSelectionnee(ACell.Y - FFixedRows + 1);
    if (shift && multi) EtendreSelectionLignes(ACell);
    else if (ctrl && (multi || choisie)) BasculerLigne(ACell);
    else if (dragMulti && choisie)
        ;
    else
        SelectionnerLigneSeule(ACell);
    return true;
}

void TVelloriaListe::ToutSelectionner()
{
    if (FOkTOptions.Contient(TOkTOption::SansSelection) || !FOkTOptions.Contient(TOkTOption::AvecMultiSelec)) return;
    FLignesSelectionnees.Clear();
    FCellulesSelectionnees.Clear();
    if (FOptions.Contient(TListOption::goCellSelect))
    {
        FCellulesSelectionnees.Reserve((FRowCount - FFixedRows) * FColCount);
        for (int32_t y = FFixedRows; y < FRowCount; ++y)
            for (int32_t x = 0; x < FColCount; ++x)
            {
                // The owner's answer decides cell by cell, in fixed columns too; kinds other than
                // ctkCol and ctkCell leave the cell out.
                const TypeCellSelectKind genre = FOwner->DoOnSelectKind({x, y}, TypeCellSelectKind::ctkCell);
                if (genre == TypeCellSelectKind::ctkCol || genre == TypeCellSelectKind::ctkCell) FCellulesSelectionnees.Add({x, y});
            }
    }
    else
    {
        // Ascending numbers: each Add appends. Hidden rows are stepped over.
        for (int32_t y = FRowHeights.SuivanteNonNulle(FFixedRows, FRowCount, FDefaultRowHeight); y >= 0;
             y = FRowHeights.SuivanteNonNulle(y + 1, FRowCount, FDefaultRowHeight))
            if (RequeteSelection({FFixedCols, y}, true)) FLignesSelectionnees.Add(uint32_t(y - FFixedRows + 1));
    }
    FOwner->SelectionChangee();
}

// Only repaints, and only if there was something to clear; the owner is not notified.
void TVelloriaListe::ViderSelectionCellules()
{
    if (FCellulesSelectionnees.Count() == 0) return;
    FCellulesSelectionnees.Clear();
    InvaliderListe();
}
