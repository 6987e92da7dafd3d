/*
 * Keeps the sizes, scroll origin, zoom and selection of a list drawn as a grid, and turns them
 * into positions on screen. Changes to the number of rows or columns go through ChangeSize, which
 * adapts the size tables, tells the owner and invalidates the list. CalcDrawInfoXY computes a
 * layout record from the sizes and FTopLeft; hit tests, rectangles, scrolling and resize detection
 * all read that record, so it has to be computed after the last change. Size changes made between
 * DebutMiseAJourColonnes and FinMiseAJourColonnes are noted as bits and applied together at the
 * end. Permission questions check the grid's options first and then ask FOwner.
 */
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- owner defaults

TProprietaireGrilleListe::~TProprietaireGrilleListe() = default;

// These defaults refuse nothing: an owner that overrides none of them leaves the decision to the
// grid's options. DoOnSelectCell hands back the answer proposed to it, and DoOnSelectKind the
// proposed kind.
bool TProprietaireGrilleListe::DoOnSelectCell(int32_t, int32_t, bool ACanSelect) { return ACanSelect; }
void TProprietaireGrilleListe::DoOnPreTopLeftChanged(TListCoord, TListCoord) {}
bool TProprietaireGrilleListe::DoSurRequeteSelection(TListCoord) { return true; }
bool TProprietaireGrilleListe::DoSurRequeteCreation(TListCoord) { return true; }
bool TProprietaireGrilleListe::DoSurRequeteModification(TListCoord) { return true; }
bool TProprietaireGrilleListe::DoSurRequeteSuppression(TListCoord) { return true; }
bool TProprietaireGrilleListe::DoSurRequeteDeplacement(TListCoord) { return true; }
bool TProprietaireGrilleListe::DoSurAutoriserChangerTailleColonne(int32_t) { return true; }
TypeCellSelectKind TProprietaireGrilleListe::DoOnSelectKind(TListCoord, TypeCellSelectKind ADefaut) { return ADefaut; }

// ---------------------------------------------------------------- cell selection store

size_t TGridCellsSelection::Indice(int32_t AY) const
{
    // An absent row is reported as FLignes.size(). For an empty table that is 0, so both exits
    // give the same answer, and the early return also keeps the mask below from being computed on
    // a size of 0.
    if (FLignes.empty()) return 0;
    const size_t masque = FLignes.size() - 1;
    // Linear probing: a taken slot sends the search to the next one, wrapping at the end. Wrapping
    // with a mask works because Agrandir makes the table's size a power of two.
    for (size_t i = Emplacement(AY);; i = (i + 1) & masque)
    {
        if (FLignes[i].Y == AY) return i;
        if (FLignes[i].Y == LigneVide) return FLignes.size();
    }
}

// Finds the entry of a row or creates it. The reference points into FLignes, so it holds only
// until the next call that makes the table grow, or until Clear.
TGridCellsSelection::TLigne& TGridCellsSelection::Obtenir(int32_t AY)
{
    // Half full at most, so probes stay short and an empty slot always ends them.
    if (2 * (FLignesOccupees + 1) > FLignes.size()) Agrandir();
    const size_t masque = FLignes.size() - 1;
    for (size_t i = Emplacement(AY);; i = (i + 1) & masque)
    {
        TLigne& l = FLignes[i];
        if (l.Y == AY) return l;
        if (l.Y == LigneVide)
        {
            l.Y = AY;
            // Counts occupied slots, not rows with cells: a row emptied by Retirer keeps its slot,
            // because freeing it would break the probe chains that pass over it. Agrandir reclaims
            // such slots.
            ++FLignesOccupees;
            return l;
        }
    }
}

void TGridCellsSelection::Agrandir()
{
    std::vector<TLigne> anciennes = std::move(FLignes);
    size_t gardees = 0;
    for (const TLigne& l : anciennes)
        if (l.Y != LigneVide && l.Nombre > 0) ++gardees;
    // The table leaves at least four slots per kept row. With 16 slots and 8 occupied, the next
    // row triggers growth: 8 kept rows need 36, so the size goes to 64. If all 8 had been emptied,
    // it would stay at 16 and merely be cleaned. There is therefore ample room for the
    // reinsertions below, which cannot trigger another growth.
    size_t taille = 16;
    while (taille < 4 * (gardees + 1)) taille *= 2;
    FLignes.assign(taille, TLigne{});
    FLignesOccupees = 0;
    // Rows left without cells are dropped here.
    for (const TLigne& l : anciennes)
        if (l.Y != LigneVide && l.Nombre > 0) Obtenir(l.Y) = l;
}

bool TGridCellsSelection::Contains(TListCoord ACell) const
{
    // Columns accepted by EnBits live in the row's 64-bit mask; the others are kept one by one in
    // FAuDela. Writers and readers must choose with the same test, or a cell would be stored in
    // one place and sought in the other.
    if (!EnBits(ACell.X)) return FAuDela.contains(Cle(ACell));
    const TLigne* l = Trouver(ACell.Y);
    return l != nullptr && (l->Colonnes >> ACell.X & 1u) != 0;
}

// Returns false for a cell already present and then changes nothing: its row exists, so Obtenir
// has created no entry. A new cell updates three things that must agree: the membership (mask or
// FAuDela), the row's count and FItems, which keeps the order of selection.
bool TGridCellsSelection::Add(TListCoord ACell)
{
    TLigne& l = Obtenir(ACell.Y);
    if (EnBits(ACell.X))
    {
        const uint64_t bit = uint64_t(1) << ACell.X;
        if ((l.Colonnes & bit) != 0) return false;
        l.Colonnes |= bit;
    }
    else
    {
        if (FAuDela.contains(Cle(ACell))) return false;
        FAuDela.insert(Cle(ACell));
    }
    ++l.Nombre;
    FItems.push_back(ACell);
    return true;
}

// Undoes the membership and the row's count, but leaves FItems to the caller. The cell must be
// present, otherwise Nombre would fall without a cell having gone.
void TGridCellsSelection::Retirer(TLigne& ALigne, TListCoord ACell)
{
    if (EnBits(ACell.X)) ALigne.Colonnes &= ~(uint64_t(1) << ACell.X);
    else FAuDela.remove(Cle(ACell));
    --ALigne.Nombre;
}

bool TGridCellsSelection::Remove(TListCoord ACell)
{
    // This test also protects the two lines below: a present cell guarantees that Indice gives a
    // real slot and that the search in FItems succeeds.
    if (!Contains(ACell)) return false;
    Retirer(FLignes[Indice(ACell.Y)], ACell);
    FItems.erase(std::find(FItems.begin(), FItems.end(), ACell));
    return true;
}

// Removes in a single pass the cells that AGarder refuses, where repeated calls to Remove would
// search and shift FItems each time. Kept cells move forward in order: of A, B and C, refusing B
// writes C into place 1 and leaves a size of 2. AGarder must not change the selection, since
// FItems is being walked.
void TGridCellsSelection::Filtrer(const std::function<bool(TListCoord)>& AGarder)
{
    size_t n = 0;
    for (const TListCoord& c : FItems)
    {
        if (AGarder(c)) { FItems[n++] = c; continue; }
        Retirer(FLignes[Indice(c.Y)], c);
    }
    FItems.resize(n);
}

void TGridCellsSelection::Clear()
{
    FItems.clear();
    FLignes.clear();
    FLignes.shrink_to_fit();
    // The count has to return to zero with the table; the next Add then finds no slots and builds
    // a fresh table.
    FLignesOccupees = 0;
    FAuDela.clear();
}

void TGridCellsSelection::Reserve(int32_t ACount)
{
    FItems.reserve(size_t(std::max(ACount, 0)));
}

// ---------------------------------------------------------------- construction

int32_t TVelloriaListe::DelaiMinuterie(int32_t AId, int32_t ALongueurFrappe)
{
    switch (AId)
    {
    case MinuterieSurvol: return 150;
    case MinuteriePointilles: return 120;
    case MinuterieDefilement: return 250;
    // The wait grows with the typed length: 1000 for none, 1900 for three characters and 2500 from
    // five on, as the clamp stops there.
    case MinuterieFrappe: return 1000 + 300 * std::clamp(ALongueurFrappe, 0, 5);
    case MinuterieMessage: return 2500;
    default: return 0;
    }
}

TVelloriaListe::TVelloriaListe(TProprietaireGrilleListe* AOwner, QWidget* AParent)
    : QWidget(AParent), FOwner(AOwner), FFixedColor(CouleurFond()), FCouleur(CouleurFond())
{
    // A tab stop that takes the focus by click and by key; double clicks arrive through
    // mouseDoubleClickEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to erase the background before a paint event, which avoids flicker; in return
    // the painting has to cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover feedback follows the mouse without a button held.
    setMouseTracking(true);
    SetSurMinuterie(MinuterieSurvol, [this] { ExpirationSurvol(); });
    SetSurMinuterie(MinuterieFrappe, [this] { ExpirationFrappe(); });
    SetSurMinuterie(MinuterieMessage, [this] { FermerMessageTransitoire(); });
    FColonnesSelectionnees.assign(size_t(FColCount), false);
    FDessin = std::make_unique<TDessinCellules>(*this);
    // The picture's canvas exists from the start: captures and controls measure on it.
    PreparerImage(1, 1);
    MesurerCaractere();
    // The first size comes from the default widths and heights without the separators. The height
    // is kept at 1 or more even when there are no rows or the default height is 0.
    resize(FColCount * FDefaultColWidth, std::max(1, FRowCount * FDefaultRowHeight));
    ReinitialiserTopLeft();
}

TVelloriaListe::~TVelloriaListe()
{
    // Raised before anything is taken apart, so that code reached from the steps below can tell
    // that the grid is going away. The timers stop next, so none fires on a half-destroyed grid.
    FEnDestruction = true;
    for (QBasicTimer& t : FMinuteries) t.stop();
    // Controls first: a combo box may still refer to the shared list.
    ViderControles();
    FListeDeroulante.reset();
    DetacherInterfaceurListe();
    FColonnesAffichees.Clear();
    FToutesColonnes.Clear();
    FColonnes.Clear();
    // The drawing helper lets go of its canvas before the canvas is destroyed; in the other order
    // it would hold a dangling pointer for a moment.
    FDessin->SetCanvasImage(nullptr);
    FCanvasSurcouche.reset();
    FCanvasImage.reset();
}

// ---------------------------------------------------------------- readers

namespace {

// A size times a zoom ratio, within the sizes kept (a huge size would not fit 32 bits).
int32_t TailleZoomee(int32_t ATaille, double ARatio)
{
    // The product is rounded as a 64-bit number and clamped before it is narrowed. A height of 20
    // at a ratio of 1.25 gives 25.
    return int32_t(std::clamp<long long>(std::llround(ATaille * ARatio), 0, TVelloriaListe::TailleMaxCellule));
}

}   // namespace

int32_t TVelloriaListe::ValeurZoomee(int32_t AValeur) const
{
    if (FNiveauZoom <= 1) return AValeur;
    // A negative value skips the clamp to the range of sizes, which would turn it into 0 and lose
    // its meaning as an offset.
    return AValeur < 0 ? int32_t(std::lround(AValeur * FRatioZoom)) : TailleZoomee(AValeur, FRatioZoom);
}

int32_t TVelloriaListe::GetColWidths(int32_t I) const
{
    // Without a width table, or for an index outside it, the default width applies. Reading is
    // thus tolerant, whereas SetColWidths raises an error for a bad index.
    if (FColWidths.Existe() && I >= 0 && I < FColCount && I < FColWidths.Compte()) return FColWidths.Taille(I);
    return FDefaultColWidth;
}

bool TVelloriaListe::PremiereLigneTitre(int32_t I) const
{
    // A title row: a fixed row that is not the creation row.
    if (I < 0 || I >= FFixedRows) return false;
    // The creation row is the last fixed row: with two fixed rows and AvecCreation, row 0 is a
    // title and row 1 is not.
    return !(FOkTOptions.Contient(TOkTOption::AvecCreation) && I == FFixedRows - 1);
}

bool TVelloriaListe::TitresHauteurUniforme() const
{
    if (FOwner->GarderHauteursTitres()) return false;
    if (!FRowHeights.Existe()) return true;
    // A stored height other than this one means that a title row was sized individually, and then
    // its own height is respected. The reference is 22 for a default height of 30, but 18 for a
    // default of 18.
    const int32_t attendu = ValeurZoomee(std::min(22, FDefaultRowHeight));
    for (int32_t i = 0; i < FFixedRows && i < FRowHeights.Compte(); ++i)
        if (PremiereLigneTitre(i) && FRowHeights.Taille(i) != attendu) return false;
    return true;
}

int32_t TVelloriaListe::GetRowHeights(int32_t I) const
{
    if (PremiereLigneTitre(I) && TitresHauteurUniforme())
    {
        // The common title height replaces the stored one for a lone title row, or for the last
        // title row when sorts are active. With three fixed rows including the creation row there
        // are two titles, so only row 1 can qualify, and only with at least one sort.
        const int32_t titres = FFixedRows - (FOkTOptions.Contient(TOkTOption::AvecCreation) ? 1 : 0);
        if (titres == 1) return ValeurZoomee(FHauteurTitre);
        if (FOwner->NombreTris() > 0 && I == titres - 1) return ValeurZoomee(FHauteurTitre);
    }
    if (FRowHeights.Existe() && I >= 0 && I < FRowCount && I < FRowHeights.Compte()) return FRowHeights.Taille(I);
    return FDefaultRowHeight;
}

int32_t TVelloriaListe::GetNombreColonnesVisibles()
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    // Fixed columns are not counted. When no scrolling column fits completely,
    // DerniereColonneComplete still equals FTopLeft.X, so the result is 1 and not 0.
    return info.DerniereColonneComplete - FTopLeft.X + 1;
}

// ---------------------------------------------------------------- writers

void TVelloriaListe::SetColCount(int32_t N)
{
    if (N == FColCount) return;
    // A negative count is taken as 0. Otherwise at least one column stays scrollable: going down
    // to 3 columns with 5 fixed ones leaves 2 fixed.
    if (N <= 0)
    {
        N = 0;
        FFixedCols = 0;
    }
    else if (FFixedCols >= N)
        FFixedCols = N - 1;
    ChangeSize(N, FRowCount, true);
}

void TVelloriaListe::SetRowCount(int32_t N)
{
    if (N == FRowCount) return;
    // The grid keeps at least one row. Unlike columns, all rows may be fixed, so FFixedRows is
    // lowered to N and not to N - 1.
    N = std::max(N, 1);
    if (FFixedRows > N) FFixedRows = N;
    ChangeSize(FColCount, N, true);
}

void TVelloriaListe::SetFixedCols(int32_t N)
{
    if (N == FFixedCols) return;
    FFixedCols = N;
    ReinitialiserTopLeft();
    InvaliderListe();
}

void TVelloriaListe::SetFixedRows(int32_t N)
{
    if (N == FFixedRows) return;
    FFixedRows = N;
    ReinitialiserTopLeft();
    InvaliderListe();
}

void TVelloriaListe::ColWidthsModifiees()
{
    // During a grouped update the change is only recorded, as bit 1 for widths and, in
    // RowHeightsModifiees, bit 2 for heights. FinMiseAJourColonnes then does the work once,
    // however many sizes were written.
    if (FMiseAJourColonnes)
    {
        FMisesAJourEnAttente |= 1;
        return;
    }
    SynchroniserLargeursColonnes();
    InvaliderListe();
}

void TVelloriaListe::RowHeightsModifiees()
{
    if (FMiseAJourColonnes)
    {
        FMisesAJourEnAttente |= 2;
        return;
    }
    RowHeightsChanged();
    InvaliderListe();
}

void TVelloriaListe::SetColWidths(int32_t I, int32_t W)
{
    // The table is created on the first individual width, filled with the default; until then one
    // value serves for all columns.
    if (!FColWidths.Existe()) FColWidths.Creer(FColCount, FDefaultColWidth);
    if (I < 0 || I >= FColCount) throw EInvalidListOperation(QStringLiteral("Index de grille hors limites"));
    // std::clamp needs a lower bound that does not exceed the upper one. SetDefaultMinColWidth
    // ensures this by limiting the minimum to TailleMaxCellule.
    FColWidths.SetTaille(I, std::clamp(W, FDefaultMinColWidth, TailleMaxCellule));
    ColWidthsModifiees();
}

void TVelloriaListe::SetRowHeights(int32_t I, int32_t H)
{
    if (!FRowHeights.Existe()) FRowHeights.Creer(FRowCount, FDefaultRowHeight);
    if (I < 0 || I >= FRowCount) throw EInvalidListOperation(QStringLiteral("Index de grille hors limites"));
    // The zoom is left before the height is written, because ReinitialiserZoom puts the saved base
    // heights back and would overwrite the new value.
    ReinitialiserZoom();
    // A negative height would make rows overlap: it hides the row.
    FRowHeights.SetTaille(I, std::clamp(H, 0, TailleMaxCellule));
    RowHeightsModifiees();
}

void TVelloriaListe::SetDefaultColWidth(int32_t W)
{
    // Dropping the table discards the individual widths, so the new default applies to all columns
    // at once.
    FColWidths.Liberer();
    FDefaultColWidth = std::clamp(W, FDefaultMinColWidth, TailleMaxCellule);
    ColWidthsModifiees();
}

void TVelloriaListe::SetDefaultRowHeight(int32_t H)
{
    FRowHeights.Liberer();
    FDefaultRowHeight = std::clamp(H, 0, TailleMaxCellule);
    if (!FZoomEnCours) ReinitialiserZoom();
    RowHeightsModifiees();
}

void TVelloriaListe::SetDefaultMinColWidth(int32_t W)
{
    W = std::clamp(W, 0, TailleMaxCellule);
    if (W == FDefaultMinColWidth) return;
    FDefaultMinColWidth = W;
    if (!FColWidths.Existe()) FColWidths.Creer(FColCount, FDefaultColWidth);
    // The default width rises with the minimum, so that columns added later do not start below it.
    // Widths already above the minimum are left alone.
    FDefaultColWidth = std::max(FDefaultColWidth, W);
    for (int32_t i = 0; i < FColWidths.Compte(); ++i)
        if (FColWidths.Taille(i) < W) FColWidths.SetTaille(i, W);
    InvaliderListe();
}

void TVelloriaListe::SetListLineWidth(int32_t W)
{
    if (W == FListLineWidth) return;
    FListLineWidth = W;
    InvaliderListe();
}

void TVelloriaListe::SetCouleurLigneCreation(TColor C)
{
    if (C == FCouleurLigneCreation) return;
    FCouleurLigneCreation = C;
    InvaliderListe();
}

void TVelloriaListe::SetLeftCol(int32_t C)
{
    if (C != FTopLeft.X) DeplacerTopLeft(C, FTopLeft.Y);
}

void TVelloriaListe::SetTopRow(int32_t R)
{
    if (R != FTopLeft.Y) DeplacerTopLeft(FTopLeft.X, R);
}

void TVelloriaListe::SetOptions(TListOptions O)
{
    if (O == FOptions) return;
    // Row selection and cell selection exclude each other: switching modes empties the store of
    // the mode being left, so no stale selection comes back later.
    const bool avant = FOptions.Contient(TListOption::goCellSelect), apres = O.Contient(TListOption::goCellSelect);
    if (apres && !avant) FLignesSelectionnees.Clear();
    if (!apres && avant) FCellulesSelectionnees.Clear();
    FOptions = O;
    InvaliderListe();
}

void TVelloriaListe::SetOkTOptions(TOkTOptions O)
{
    if (O == FOkTOptions) return;
    // Contradictory options are settled here: having no selection wins over multiple selection.
    // The creation row takes the place of the last fixed row, so one fixed row is added when there
    // is none.
    if (O.Contient(TOkTOption::SansSelection)) O.Exclure(TOkTOption::AvecMultiSelec);
    if (O.Contient(TOkTOption::AvecCreation) && !FOkTOptions.Contient(TOkTOption::AvecCreation) && FFixedRows == 0) FFixedRows = 1;
    FOkTOptions = O;
}

void TVelloriaListe::AffecterNombreLignes(int32_t ANombre, int32_t AMode, int32_t ALigneVisible)
{
    ChangeSize(FColCount, ANombre + FFixedRows, true);
    if (ALigneVisible > 0) SetTopRow(ALigneVisible + FFixedRows - 1);
    if (AMode == 2) RendreSelectionVisible();
}

void TVelloriaListe::DebutMiseAJourColonnes()
{
    // Grouped updates do not nest: a second start is ignored, and the first FinMiseAJourColonnes
    // closes the group for everyone.
    if (FMiseAJourColonnes) return;
    FMiseAJourColonnes = true;
    FMisesAJourEnAttente = 0;
}

void TVelloriaListe::FinMiseAJourColonnes()
{
    if (!FMiseAJourColonnes) {
        FMisesAJourEnAttente = 0;
        return;
    }
    FMiseAJourColonnes = false;
    // The pending bits are copied and cleared and the group is closed before anything is applied.
    // Changes made by the owner in response then take effect at once instead of being recorded in
    // a finished group.
    const uint8_t attente = FMisesAJourEnAttente;
    FMisesAJourEnAttente = 0;
    if (attente & 1) SynchroniserLargeursColonnes();
    if (attente & 2) RowHeightsChanged();
    if (attente & 4) {
        AppliquerColonnes();
        ReinitialiserTopLeft();
    }
    InvaliderListe();
}

void TVelloriaListe::ChangeScale(int32_t AM, int32_t AD)
{
    // AM is the new resolution and AD the old one; a zero divisor is refused. Going from 96 to
    // 144, a height of 20 becomes 20 * 144 / 96 = 30.
    if (AM == AD || AD == 0) return;
    FOwner->EchelleChangee(AM, AD);
    const auto echelle = [&](int32_t v) {   // MulDiv, within the sizes kept
        return int32_t(std::clamp<long long>(std::llround(double(v) * AM / AD), 0, TailleMaxCellule));
    };
    DebutMiseAJourColonnes();
    try
    {
        if (!FOptions.Contient(TListOption::goRowSizing))
        {
            // The base heights are restored first, so that the scaling applies to them and not to
            // zoomed values that a later return to level 1 would discard.
            ReinitialiserZoom();
            if (FRowHeights.Existe())
                for (int32_t i = 0; i < FRowHeights.Compte(); ++i) FRowHeights.SetTaille(i, echelle(FRowHeights.Taille(i)));
            FDefaultRowHeight = echelle(FDefaultRowHeight);
            FHauteurTitre = echelle(FHauteurTitre);
            FHauteurTitreGroupe = echelle(FHauteurTitreGroupe);
            FHauteurTitreTroisieme = echelle(FHauteurTitreTroisieme);
            // The tables are written directly, without passing through RowHeightsModifiees, so the
            // bit is set by hand for the final update to take place.
            FMisesAJourEnAttente |= 2;
        }
        // With goColSizing the displayed columns take their default widths at the new DPI
        // from their column objects, which come with the column tables.
        if (!FOptions.Contient(TListOption::goColSizing))
        {
            if (FColWidths.Existe())
                for (int32_t i = 0; i < FColWidths.Compte(); ++i) FColWidths.SetTaille(i, echelle(FColWidths.Taille(i)));
            FDefaultColWidth = echelle(FDefaultColWidth);
            FMisesAJourEnAttente |= 1;
        }
    }
    catch (...)
    {
        // The group is closed on an error too; left open, it would make later size changes wait
        // for an end that never comes.
        FinMiseAJourColonnes();
        throw;
    }
    FinMiseAJourColonnes();
}

void TVelloriaListe::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    SuivreEcran();
}

void TVelloriaListe::SuivreEcran()
{
    // The window's screen and its DPI: a change scales the stored extents.
    QWindow* fenetre = window()->windowHandle();
    // The native window may not exist before the widget is shown, which is why this is called from
    // showEvent. The flag is set only once the window is there, and it prevents the screen
    // connection from being made again at each show.
    if (!fenetre || FEcranSuivi) return;
    FEcranSuivi = true;
    const auto suivre = [this](QScreen* AEcran) {
        if (!AEcran) return;
        const int32_t ppi = int32_t(std::lround(AEcran->logicalDotsPerInch()));
        // An FPPIEcran of 0 means that no resolution is known yet: the first reading is merely
        // stored, since there is nothing to convert from.
        if (FPPIEcran != 0 && ppi != FPPIEcran) ChangeScale(ppi, FPPIEcran);
        FPPIEcran = ppi;
        // One connection, to the current screen's DPI (a unique connection cannot be asked of a lambda).
        disconnect(FConnexionPPI);
        FConnexionPPI = connect(AEcran, &QScreen::logicalDotsPerInchChanged, this, [this, AEcran](qreal) {
            const int32_t nouveau = int32_t(std::lround(AEcran->logicalDotsPerInch()));
            if (FPPIEcran != 0 && nouveau != FPPIEcran) ChangeScale(nouveau, FPPIEcran);
            FPPIEcran = nouveau;
        });
    };
    suivre(fenetre->screen());
    connect(fenetre, &QWindow::screenChanged, this, suivre);
}

// ---------------------------------------------------------------- geometry

int64_t TVelloriaListe::DecalageLigne(int32_t AOrigine, int32_t ARow, int32_t ALargeurLigneH) const
{
    // Adds up the rows from AOrigine up to, but not including, ARow, with their separators. The
    // total is 64 bits wide because many tall rows can exceed 32 bits.
    return FRowHeights.Somme(AOrigine, ARow, ALargeurLigneH, FDefaultRowHeight);
}

void TVelloriaListe::CalcDrawInfoXY(TInfoDessinListe& AInfo, int32_t AWidth, int32_t AHeight) const
{
    // A width of 0 stands for the widget's current width; the height is used as given. Although
    // the method is const, it also updates the display rectangle held by each column object it
    // passes.
    if (AWidth == 0) AWidth = width();
    AInfo = TInfoDessinListe{};
    AInfo.LargeurLigneV =
        FOptions.Contient(TListOption::goFixedVertLine) || FOptions.Contient(TListOption::goVertLine) ? FListLineWidth : 0;
    AInfo.LargeurLigneH =
        FOptions.Contient(TListOption::goFixedHorzLine) || FOptions.Contient(TListOption::goHorzLine) ? FListLineWidth : 0;
    const int32_t lv = AInfo.LargeurLigneV, lh = AInfo.LargeurLigneH;

    int32_t x = 0;
    AInfo.DerniereColonneVisible = -1;
    for (int32_t i = 0; i < FFixedCols && i < FColCount; ++i)
    {
        // Each column object learns where it is drawn.
        if (TAbstractInfoColonne* c = FColonnesAffichees.Items(i)) c->SetDisplayRect(Rect(x, 0, x + ColWidth(i), AHeight));
        x += ColWidth(i) + lv;
        if (x < AWidth) AInfo.DerniereColonneVisible = i;
    }
    AInfo.LimiteFixeX = x;

    int32_t y = 0;
    for (int32_t i = 0; i < FFixedRows && i < FRowCount; ++i)
    {
        const int32_t h = RowHeight(i);
        // A row of height 0 is hidden and takes no separator either. Position and hit-test code
        // follow the same rule, otherwise rows and clicks would drift apart by one line per hidden
        // row.
        if (h > 0) y += h + lh;
    }
    AInfo.LimiteFixeY = y;
    AInfo.LimiteFixeY2 = y;
    // The separator after the last column may fall outside the zone, hence the added width. For a
    // zone of 300, separators of 1, a fixed part of 51 and columns of 100, the edges are 152, 253
    // and 354: two columns are complete and the third passes 301, so the grid is said to end at
    // 300.
    AInfo.LimiteX = AWidth + lv;
    AInfo.HauteurZone = AHeight;
    AInfo.LargeurZone = AWidth;

    AInfo.FinGrilleX = AInfo.LimiteFixeX;
    AInfo.DerniereColonneComplete = FTopLeft.X;
    AInfo.FinColonneComplete = 0;
    AInfo.FinLigneComplete = 0;
    for (int32_t i = FTopLeft.X; i < FColCount; ++i)
    {
        if (TAbstractInfoColonne* c = FColonnesAffichees.Items(i))
            c->SetDisplayRect(Rect(AInfo.FinGrilleX, 0, AInfo.FinGrilleX + ColWidth(i), AHeight));
        const int32_t e = AInfo.FinGrilleX + ColWidth(i) + lv;
        if (e > AInfo.LimiteX)
        {
            if (AInfo.LimiteX - AInfo.FinGrilleX > lh) AInfo.DerniereColonneVisible = i;
            AInfo.FinGrilleX = AInfo.LargeurZone;
            break;
        }
        AInfo.FinGrilleX = e;
        AInfo.DerniereColonneComplete = i;
        AInfo.DerniereColonneVisible = i;
        AInfo.FinColonneComplete = e;
    }

    // Rows: the first row that passes the bottom is found in O(log N); the hidden rows before
    // it are complete and cost nothing.
    AInfo.FinGrilleY = AInfo.LimiteFixeY;
    AInfo.DerniereLigneComplete = FTopLeft.Y;
    if (FTopLeft.Y >= FRowCount) return;
    const int64_t limite = int64_t(AInfo.HauteurZone) + lh;
    int32_t depasse;
    // When the fixed rows alone already pass the bottom, there is no room to search in and the top
    // row itself is the one that does not fit.
    if (AInfo.LimiteFixeY > limite)
        depasse = FTopLeft.Y;
    else
        depasse = FRowHeights.IndexAuDecalage(FTopLeft.Y, FRowCount, limite - AInfo.LimiteFixeY, lh, FDefaultRowHeight);
    // A negative index means that the rows run out before the bottom, so the grid ends inside the
    // zone. In the other case it fills the zone, and FinLigneComplete stays 0 when not even the
    // top row fits.
    if (depasse < 0)
    {
        AInfo.DerniereLigneComplete = FRowCount - 1;
        AInfo.FinGrilleY = int32_t(AInfo.LimiteFixeY + DecalageLigne(FTopLeft.Y, FRowCount, lh));
        AInfo.FinLigneComplete = AInfo.FinGrilleY;
        return;
    }
    AInfo.FinGrilleY = AInfo.HauteurZone;
    if (depasse > FTopLeft.Y)
    {
        AInfo.DerniereLigneComplete = depasse - 1;
        AInfo.FinLigneComplete = int32_t(AInfo.LimiteFixeY + DecalageLigne(FTopLeft.Y, depasse, lh));
    }
}

TListCoord TVelloriaListe::CalcCoordFromPoint(int32_t X, int32_t Y, const TInfoDessinListe& AInfo) const
{
    if (X < 0 || Y < 0 || X > AInfo.LargeurZone || Y > AInfo.HauteurZone) return {-1, -1};
    int32_t col = -1;
    {
        // A point over the fixed part is sought from column 0, any other from the scroll origin,
        // because the columns between the two are scrolled out of sight.
        int32_t debut = X < AInfo.LimiteFixeX ? 0 : FTopLeft.X;
        int32_t fin = X < AInfo.LimiteFixeX ? std::min(FFixedCols, FColCount) : FColCount;
        int32_t x = X < AInfo.LimiteFixeX ? 0 : AInfo.LimiteFixeX;
        for (int32_t i = debut; i < fin; ++i)
        {
            // A separator belongs to the column before it. With a fixed part of 51, columns of 100
            // and lines of 1, X = 151 still falls in the first scrolling column and X = 152 in the
            // next.
            x += ColWidth(i) + AInfo.LargeurLigneV;
            if (x > X)
            {
                col = i;
                break;
            }
        }
    }
    int32_t row = -1;
    if (Y < AInfo.LimiteFixeY)
    {
        int32_t y = 0;
        for (int32_t i = 0; i < FFixedRows && i < FRowCount; ++i)
        {
            const int32_t h = RowHeight(i);
            if (h == 0) continue;
            y += h + AInfo.LargeurLigneH;
            if (y > Y)
            {
                row = i;
                break;
            }
        }
    }
    else
        row = FRowHeights.IndexAuDecalage(FTopLeft.Y, FRowCount, int64_t(Y) - AInfo.LimiteFixeY, AInfo.LargeurLigneH,
                                          FDefaultRowHeight);
    // A point beyond the last row or column yields no cell at all, so callers need not handle a
    // half-valid coordinate.
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

TListCoord TVelloriaListe::MouseCoord(int32_t X, int32_t Y) const
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    return CalcCoordFromPoint(X, Y, info);
}

// Left edge of a column. A column scrolled out on the left gives 0, as does one starting beyond
// the limit when AClip is set, so 0 can mean "not shown" as well as "at the left edge". BoxRect
// relies on this.
int32_t TVelloriaListe::PositionColonne(const TInfoDessinListe& AInfo, int32_t ACol, bool AClip) const
{
    const int32_t lv = AInfo.LargeurLigneV;
    if (ACol >= FColCount) return AInfo.LimiteX;
    int64_t pos;
    if (ACol < FFixedCols)
    {
        pos = 0;
        for (int32_t i = 0; i < ACol; ++i) pos += ColWidth(i) + lv;
        return int32_t(pos);
    }
    if (ACol < FTopLeft.X) return 0;
    pos = AInfo.LimiteFixeX;
    for (int32_t i = FTopLeft.X; i < ACol; ++i)
    {
        pos += ColWidth(i) + lv;
        if (AClip && pos > AInfo.LimiteX) return 0;
    }
    return int32_t(pos);
}

int32_t TVelloriaListe::PositionLigne(const TInfoDessinListe& AInfo, int32_t ARow, bool AClip) const
{
    const int32_t lh = AInfo.LargeurLigneH;
    if (ARow >= FRowCount) return AInfo.HauteurZone;
    if (ARow < FFixedRows)
    {
        int32_t pos = 0;
        for (int32_t i = 0; i < ARow; ++i)
            if (const int32_t h = RowHeight(i); h > 0) pos += h + lh;
        return pos;
    }
    if (ARow < FTopLeft.Y) return 0;
    const int64_t pos = AInfo.LimiteFixeY + DecalageLigne(FTopLeft.Y, ARow, lh);
    if (AClip && pos > AInfo.HauteurZone) return 0;
    // The offset is computed on 64 bits and capped, so a very distant row gives a huge position
    // and not a negative one.
    return int32_t(std::min<int64_t>(pos, INT32_MAX));
}

TRect TVelloriaListe::BoxRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom, bool AAvecLignes,
                              bool AClip) const
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    return BoxRect(info, ALeft, ATop, ARight, ABottom, AAvecLignes, AClip);
}

TRect TVelloriaListe::BoxRect(const TInfoDessinListe& AInfo, int32_t ALeft, int32_t ATop, int32_t ARight,
                              int32_t ABottom, bool AAvecLignes, bool AClip) const
{
    // Reversed ranges and ranges starting outside the grid give an empty rectangle. An end beyond
    // the last row or column is pulled back to it.
    if (ARight < ALeft || ABottom < ATop) return {};
    if (ALeft < 0 || ATop < 0 || ALeft >= FColCount || ATop >= FRowCount) return {};
    if (AClip && (ALeft > AInfo.DerniereColonneComplete + 1 || ATop > AInfo.DerniereLigneComplete + 1)) return {};
    ARight = std::min(ARight, FColCount - 1);
    ABottom = std::min(ABottom, FRowCount - 1);

    if (ALeft >= FFixedCols && ALeft < FTopLeft.X)
    {
        // The part of the range hidden by scrolling is cut off: if the range ends before the
        // scroll origin nothing is left, otherwise it starts at the origin. A range that begins in
        // the fixed columns keeps its start.
        if (ARight < FTopLeft.X) return {};
        ALeft = FTopLeft.X;
    }
    if (ARight >= FFixedCols && ARight > AInfo.DerniereColonneComplete)
    {
        // The range is shortened to the first column after the complete ones, which may be partly
        // visible. If that column starts at or beyond the edge of the zone, the last complete one
        // is taken.
        ARight = std::min(AInfo.DerniereColonneComplete + 1, FColCount - 1);
        if (PositionColonne(AInfo, ARight, false) >= AInfo.LargeurZone) ARight = AInfo.DerniereColonneComplete;
    }
    if (ATop >= FFixedRows && ATop < FTopLeft.Y)
    {
        if (ABottom < FTopLeft.Y) return {};
        ATop = FTopLeft.Y;
    }
    if (AClip && ABottom >= FFixedRows && ABottom > AInfo.DerniereLigneComplete)
    {
        // The first row past the last complete one that has some height.
        const int32_t suivante =
            FRowHeights.SuivanteNonNulle(AInfo.DerniereLigneComplete + 1, FRowCount, FDefaultRowHeight);
        ABottom = std::min(ABottom, suivante < 0 ? FRowCount - 1 : suivante);
        if (PositionLigne(AInfo, ABottom, false) >= AInfo.HauteurZone)
            ABottom = std::max(ATop, AInfo.DerniereLigneComplete);
    }

    TRect r;
    r.Left = PositionColonne(AInfo, ALeft, AClip);
    int32_t finX = PositionColonne(AInfo, ARight, AClip);
    // A result of 0 means that the end column was clipped away, so the start position replaces it
    // and the rectangle keeps a sensible width. For column 0 itself both values are 0 and nothing
    // changes.
    if (finX == 0) finX = r.Left;
    r.Right = finX + ColWidth(ARight) + (AAvecLignes ? AInfo.LargeurLigneV : 0);
    r.Top = PositionLigne(AInfo, ATop, AClip);
    int32_t finY = PositionLigne(AInfo, ABottom, AClip);
    if (finY == 0) finY = r.Top;
    const int32_t hauteur = RowHeight(ABottom);
    r.Bottom = finY + hauteur + (AAvecLignes && hauteur > 0 ? AInfo.LargeurLigneH : 0);
    if (AClip)
    {
        r.Bottom = std::min(r.Bottom, AInfo.HauteurZone);
        r.Right = std::min(r.Right, AInfo.LargeurZone);
    }
    return r;
}

// Gives the lowest scroll origin at which ACell is still completely visible, that is, with ACell
// at the right and bottom ends. The result is never before the first scrolling row or column.
TListCoord TVelloriaListe::CalcMaxTopLeft(TListCoord ACell, const TInfoDessinListe& AInfo) const
{
    TListCoord r = ACell;
    const int32_t lv = AInfo.LargeurLigneV, lh = AInfo.LargeurLigneH;
    if (r.X >= 0 && r.X < FColCount)
    {
        const int64_t place = int64_t(AInfo.LargeurZone) - lv - AInfo.LimiteFixeX;
        int64_t pris = ColWidth(r.X) + lv;
        // Earlier columns are added as long as they fit. With 300 of room and columns of 101
        // including the line, the target and one column before it take 202; a third would need
        // 303, so the origin is one column before the target.
        while (r.X - 1 >= FFixedCols && pris + ColWidth(r.X - 1) + lv <= place)
        {
            pris += ColWidth(r.X - 1) + lv;
            --r.X;
        }
    }
    r.X = std::max(r.X, FFixedCols);
    if (r.Y >= FFixedRows && r.Y < FRowCount)
    {
        // The smallest top row whose rows down to ACell.Y still fit: O(log N).
        const int64_t place = int64_t(AInfo.HauteurZone) + lh - AInfo.LimiteFixeY;
        const int64_t total = DecalageLigne(FFixedRows, r.Y + 1, lh);
        const int64_t manque = total - place;
        if (manque <= 0)
            r.Y = FFixedRows;
        else
        {
            // The row holding the last missing pixel has to scroll away, so the next one becomes
            // the top. With rows of 20, no lines and 40 missing, offset 39 lies in the second row
            // and the third comes on top, which frees exactly 40. Looking up 40 itself would
            // scroll one row too many.
            const int32_t i = FRowHeights.IndexAuDecalage(FFixedRows, r.Y + 1, manque - 1, lh, FDefaultRowHeight);
            r.Y = i < 0 ? r.Y : std::min(i + 1, r.Y);
        }
    }
    r.Y = std::max(r.Y, FFixedRows);
    return r;
}

void TVelloriaListe::ClampInView(TListCoord ACell)
{
    ACell.X = std::max(ACell.X, FFixedCols);
    ACell.Y = std::max(ACell.Y, FFixedRows);
    TInfoDessinListe info;
    CalcDrawInfo(info);
    if (ACell.X >= FTopLeft.X && ACell.X <= info.DerniereColonneComplete && ACell.Y >= FTopLeft.Y &&
        ACell.Y <= info.DerniereLigneComplete)
        return;
    const TListCoord m = CalcMaxTopLeft(ACell, info);
    const TListCoord ancien = FTopLeft;
    TListCoord nouveau = FTopLeft;
    // Each axis moves by the least needed: a cell before the origin becomes the origin, and a cell
    // past the end is brought to the far edge. An axis on which the cell is already visible keeps
    // its position.
    if (ACell.X < FTopLeft.X) nouveau.X = ACell.X;
    else if (ACell.X > info.DerniereColonneComplete) nouveau.X = m.X;
    if (ACell.Y < FTopLeft.Y) nouveau.Y = ACell.Y;
    else if (ACell.Y > info.DerniereLigneComplete) nouveau.Y = m.Y;
    if (nouveau == ancien) return;
    // The origin is changed before TopLeftDeplace runs; that method receives the old one, so it
    // can compare the two.
    FTopLeft = nouveau;
    TopLeftDeplace(ancien);
}

TListCoord TVelloriaListe::NombreVisibles(const TInfoDessinListe& AInfo) const
{
    TListCoord r;
    // Both figures are at least 1, even when no complete row or column fits.
    r.X = std::max(1, AInfo.DerniereColonneComplete - FTopLeft.X);
    const int32_t lignes = AInfo.DerniereLigneComplete - FTopLeft.Y + 1;
    r.Y = AInfo.DerniereLigneComplete - FTopLeft.Y < 0 ? 1 : std::max(1, lignes);
    return r;
}

int32_t TVelloriaListe::HauteurTitres(const TInfoDessinListe& AInfo) const
{
    int32_t r = AInfo.LimiteFixeY - AInfo.LargeurLigneH;
    // Takes off the creation row and its separator. With a title of 22, a creation row of 20 and
    // lines of 1, LimiteFixeY is 44 and the result is 44 - 1 - 21 = 22.
    if (FOkTOptions.Contient(TOkTOption::AvecCreation) && FFixedRows > 0) r -= RowHeight(FFixedRows - 1) + AInfo.LargeurLigneH;
    return r;
}

int32_t TVelloriaListe::FinColonnes(const TInfoDessinListe& AInfo) const
{
    int32_t x = AInfo.LimiteFixeX;
    // One column past the complete ones is included, so the result may lie beyond the right edge
    // of the zone.
    const int32_t fin = std::min(FColCount - 1, AInfo.DerniereColonneComplete + 1);
    for (int32_t i = FTopLeft.X; i <= fin; ++i) x += ColWidth(i) + AInfo.LargeurLigneV;
    return x;
}

void TVelloriaListe::EtatRedimensionnement(int32_t X, int32_t Y, int32_t& AEtat, int32_t& AIndex, int32_t& APos,
                                           int32_t& ADecalage, TInfoDessinListe& AInfo) const
{
    // The state stays 0 when no edge can be dragged; 1 stands for a row edge and 2 for a column
    // edge. Callers can then use AIndex, APos and ADecalage only for a state other than 0.
    AEtat = 0;
    AIndex = -1;
    CalcDrawInfo(AInfo);
    const bool colonnes = FOptions.Contient(TListOption::goColSizing) || FOwner->ModeTableur();
    const bool lignes = FOptions.Contient(TListOption::goRowSizing);
    const int32_t hautTitres = FOkTOptions.Contient(TOkTOption::AvecCreation) ? HauteurTitres(AInfo) : AInfo.LimiteFixeY;
    if (X > 0 && X < AInfo.LimiteX && colonnes && Y < hautTitres)
    {
        const int32_t d = AInfo.LargeurLigneV;
        // Thin separators get a grab area 10 pixels wide around them. With a line of 1, t is 4, so
        // the mouse is accepted from 4 pixels before the edge to 6 after it.
        const int32_t t = d <= 9 ? (10 - d) / 2 : 0;
        const int32_t w = std::max(d, 10);
        const bool defile = X > AInfo.LimiteFixeX;
        int32_t x = defile ? AInfo.LimiteFixeX : 0;
        const int32_t debut = defile ? FTopLeft.X : 0;
        const int32_t fin = defile ? FColCount : std::min(FFixedCols, FColCount);
        for (int32_t i = debut; i < fin; ++i)
        {
            x += ColWidth(i);
            int32_t bord = -1;
            if (x > AInfo.LimiteX)
            {
                // A column cut by the right side has its real edge out of reach, so the last
                // pixels of the zone stand in for it. Columns further on are not visible, and the
                // search ends.
                if (AInfo.LimiteX - t <= X && X <= AInfo.LimiteX) bord = AInfo.LargeurZone;
                if (bord < 0) break;
            }
            else if (x - t <= X && X <= x + w - t)
                bord = x;
            if (bord >= 0)
            {
                // The owner can refuse the column. The search stops there in both cases, since the
                // edge under the mouse has been found.
                if (FOwner->DoSurAutoriserChangerTailleColonne(i))
                {
                    AEtat = 2;
                    APos = bord;
                    // The distance between mouse and edge is kept, so that a drag can follow the
                    // mouse without the edge jumping to it at the first move.
                    ADecalage = bord - X;
                    AIndex = i;
                }
                return;
            }
            x += d;
        }
        return;
    }
    if (Y > AInfo.LimiteFixeY && lignes && X < AInfo.LimiteFixeX)
    {
        const int32_t h = AInfo.LargeurLigneH;
        // Row edges work in the same way with an area of 7 pixels: for a line of 1, from 3 before
        // the edge to 4 after it.
        const int32_t t = h < 7 ? (7 - h) / 2 : 0;
        const int32_t w = h < 7 ? 7 : h;
        int64_t y = AInfo.LimiteFixeY;
        // Hidden rows take no room and are stepped over.
        for (int32_t i = FRowHeights.SuivanteNonNulle(FTopLeft.Y, FRowCount, FDefaultRowHeight); i >= 0;
             i = FRowHeights.SuivanteNonNulle(i + 1, FRowCount, FDefaultRowHeight))
        {
            y += RowHeight(i);
            if (y > AInfo.HauteurZone) return;
            if (y - t <= Y && Y <= y + w - t)
            {
                AEtat = 1;
                APos = int32_t(y);
                ADecalage = int32_t(y) - Y;
                AIndex = i;
                return;
            }
            y += h;
        }
    }
}

void TVelloriaListe::Restreindre(TListCoord& ACell, int32_t AMinX, int32_t AMinY, int32_t AMaxX, int32_t AMaxY)
{
    // When the bounds are crossed the minimum wins, which gives a defined result where std::clamp
    // would not.
    ACell.X = std::max(AMinX, std::min(ACell.X, AMaxX));
    ACell.Y = std::max(AMinY, std::min(ACell.Y, AMaxY));
}

// ---------------------------------------------------------------- size

void TVelloriaListe::AjusterTableaux(int32_t AColCount, int32_t ARowCount)
{
    // A missing table stays missing: the default size covers the added rows and columns without
    // storage. Columns added to the selection flags start unselected.
    if (FColWidths.Existe()) FColWidths.AjusterTailles(AColCount, FDefaultColWidth);
    if (FRowHeights.Existe()) FRowHeights.AjusterTailles(ARowCount, FDefaultRowHeight);
    FColonnesSelectionnees.resize(size_t(std::max(AColCount, 0)), false);
    InvaliderListe();
    FOwner->TailleGrilleChangee();
}

void TVelloriaListe::ChangeSize(int32_t ANewColCount, int32_t ANewRowCount, bool ARestaurerSelection)
{
    FOwner->RafraichirLibelles();
    // The zoom is left while the table still has the old number of rows, so the saved base heights
    // go back to the rows they came from.
    if (ANewRowCount != FRowCount) ReinitialiserZoom();
    const int32_t ancienCol = FColCount, ancienRow = FRowCount;
    const int32_t ancienFixedCols = FFixedCols, ancienFixedRows = FFixedRows;
    try
    {
        FColCount = ANewColCount;
        FRowCount = ANewRowCount;
        FFixedCols = std::min(FFixedCols, FColCount);
        FFixedRows = std::min(FFixedRows, FRowCount);
        // The owner hears of the new row count before the tables are resized, and SizeChanged
        // follows once they match. An override must not assume adapted tables in the first call.
        if (FRowCount != ancienRow) RowCountChanged();
        AjusterTableaux(FColCount, FRowCount);
        if (FRowCount != ancienRow) SizeChanged(ancienCol, ancienRow);
        // Keeping the selection across a reload needs a row source; without one the
        // selected numbers stay as they are.
        (void)ARestaurerSelection;
    }
    catch (...)
    {
        // An exception from the owner or from a resize puts the four counts back and fits the
        // tables to them again, so that counts and tables agree before the error goes on.
        FColCount = ancienCol;
        FRowCount = ancienRow;
        FFixedCols = ancienFixedCols;
        FFixedRows = ancienFixedRows;
        AjusterTableaux(FColCount, FRowCount);
        InvaliderListe();
        throw;
    }
    // The quick search's lines may be outdated: offered again over a row source, else closed
    // (the selection kept when the rows stayed the same in number).
    if (FInterfaceurListe) FOwner->RelancerRechercheRapide();
    else if (FOwner->RechercheRapideOuverte()) FOwner->FermerRechercheRapide(ancienRow == FRowCount);
    // The panel's fixed bottom rows follow the columns, and their controls are drawn again.
    FOwner->AjusterCellulesFixedBottomRows();
    FOwner->SetZonesFixesAPeindre();
    InvaliderListe();
}

// ---------------------------------------------------------------- zoom and wheel

TSize TVelloriaListe::ExtentZero(int32_t ATaille) const
{
    // A one-pixel image is enough to measure text, so sizes can be computed outside painting and
    // before the grid is shown.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    canvas.Font.Style = {};
    canvas.Font.SetSize(ATaille);
    return canvas.TextExtent(QStringLiteral("0"));
}

int32_t TVelloriaListe::TailleFonteZoomee() const
{
    // Each level above the first adds one to the default font size: level 4 gives the default plus
    // 3. A level of 0 counts as level 1.
    return TFont{}.Size() + std::max(FNiveauZoom, 1) - 1;
}

void TVelloriaListe::MesurerCaractere()
{
    FTailleCar = ExtentZero(TailleFonteZoomee());
}

bool TVelloriaListe::ZoomAutorise() const
{
    return FAvecZoom && !FOwner->AvecGestionExportCSVMultiListes();
}

void TVelloriaListe::Zoomer(int32_t ADelta)
{
    if (!ZoomAutorise()) return;
    if (FNiveauZoom <= 1)
    {
        // Leaving the base size: the heights to come back to.
        MesurerCaractere();
        FRatioZoom = FRatioZoomGrandes = 1.0;
        // Rows at least this high follow a second, larger ratio. For a character height of 16 the
        // threshold is (2 + 16) * 2 = 36.
        FSeuilGrandesLignes = (2 + FTailleCar.cy) * 2;
        FHauteursBaseParLigne = FRowHeights.Existe();
        FHauteursBase.clear();
        if (FHauteursBaseParLigne)
        {
            FHauteursBase.reserve(size_t(FRowHeights.Compte()));
            for (int32_t i = 0; i < FRowHeights.Compte(); ++i) FHauteursBase.push_back(FRowHeights.Taille(i));
        }
        else
            FHauteursBase.push_back(FDefaultRowHeight);
    }
    const int32_t niveau = std::clamp(std::max(FNiveauZoom, 1) + ADelta, 1, NiveauZoomMax);
    if (niveau == FNiveauZoom) return;
    FNiveauZoom = niveau;
    // While this is set, SetDefaultRowHeight leaves the zoom level alone; otherwise a height set
    // in answer to the zoom would cancel it.
    FZoomEnCours = true;
    const TSize a = ExtentZero(TFont{}.Size());
    const TSize b = ExtentZero(TailleFonteZoomee());
    FRatioZoom = a.cy > 0 ? double(b.cy) / a.cy : 1.0;
    // The second ratio also includes the growth in character width. If "0" goes from 8 by 16 to 10
    // by 20, the ratios are 1.25 and 1.5625: a row of 20 becomes 25, and one of 40 becomes 63.
    FRatioZoomGrandes = a.cx > 0 ? FRatioZoom * b.cx / a.cx : FRatioZoom;
    MesurerCaractere();
    if (FHauteursBaseParLigne)
    {
        const int32_t n = std::min<int32_t>(int32_t(FHauteursBase.size()), FRowHeights.Compte());
        for (int32_t i = 0; i < n; ++i)
        {
            // Heights are computed from the saved base and not from the current ones, so rounding
            // errors do not pile up over several zoom steps.
            const int32_t base = FHauteursBase[size_t(i)];
            const double ratio = base < FSeuilGrandesLignes ? FRatioZoom : FRatioZoomGrandes;
            FRowHeights.SetTaille(i, TailleZoomee(base, ratio));
        }
        RowHeightsChanged();
        InvaliderListe();
    }
    else if (!FHauteursBase.empty())
        FDefaultRowHeight = TailleZoomee(FHauteursBase.front(), FRatioZoom);
    FZoomEnCours = false;
}

void TVelloriaListe::ReinitialiserZoom()
{
    if (FNiveauZoom == 1) return;
    const bool avecBase = FNiveauZoom > 1 && !FHauteursBase.empty();
    // The level goes back to 1 before any height is restored: if the owner's hook calls a setter
    // that resets the zoom again, that call returns at once.
    FNiveauZoom = 1;
    FRatioZoom = FRatioZoomGrandes = 1.0;
    MesurerCaractere();
    if (!avecBase) return;
    if (FHauteursBaseParLigne)
    {
        const int32_t n = std::min<int32_t>(int32_t(FHauteursBase.size()), FRowHeights.Compte());
        for (int32_t i = 0; i < n; ++i) FRowHeights.SetTaille(i, FHauteursBase[size_t(i)]);
        RowHeightsChanged();
        InvaliderListe();
    }
    else
        FDefaultRowHeight = FHauteursBase.front();
}

void TVelloriaListe::PasMolette(bool AVersLeBas, bool ACtrl)
{
    if (ACtrl)
    {
        Zoomer(AVersLeBas ? -1 : +1);
        return;
    }
    // Without a visible vertical bar the wheel does not scroll; zooming with Ctrl has been handled
    // above and does not depend on the bar.
    if (!FOwner->BarreVerticaleVisible()) return;
    if (AVersLeBas)
    {
        TInfoDessinListe info;
        CalcDrawInfo(info);
        // The origin that shows the last row completely is the furthest one allowed, so the wheel
        // cannot scroll into empty space below the rows.
        const TListCoord max = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
        if (FTopLeft.Y < max.Y) DeplacerTopLeft(FTopLeft.X, FTopLeft.Y + 1);
    }
    else if (FTopLeft.Y > FFixedRows)
        DeplacerTopLeft(FTopLeft.X, FTopLeft.Y - 1);
}

void TVelloriaListe::wheelEvent(QWheelEvent* AEvent)
{
    if (FEditionRectEnCours)
    {
        QWidget::wheelEvent(AEvent);
        return;
    }
    AEvent->accept();
    // Fine-grained wheels send parts of a notch: they add up to whole notches of 120.
    FMoletteRestante += AEvent->angleDelta().y();
    const bool ctrl = AEvent->modifiers().testFlag(Qt::ControlModifier);
    while (FMoletteRestante >= 120)
    {
        FMoletteRestante -= 120;
        PasMolette(false, ctrl);
    }
    while (FMoletteRestante <= -120)
    {
        FMoletteRestante += 120;
        PasMolette(true, ctrl);
    }
}

// ---------------------------------------------------------------- owner hooks

bool TVelloriaListe::SelectCell(int32_t ACol, int32_t ARow) { return FOwner->DoOnSelectCell(ACol, ARow, true); }
void TVelloriaListe::TopLeftChanged() { FOwner->DoOnTopLeftChanged(); }
void TVelloriaListe::RowCountChanged() { FOwner->DoOnRowCountChanged(); }
void TVelloriaListe::SizeChanged(int32_t, int32_t) {}
void TVelloriaListe::PreTopLeftChanged(TListCoord AOld, TListCoord ANew) { FOwner->DoOnPreTopLeftChanged(AOld, ANew); }
void TVelloriaListe::RowHeightsChanged() { FOwner->DoOnRowHeightsChanged(); }

bool TVelloriaListe::AvecEdition() const
{
    return FOkTOptions.Contient(TOkTOption::AvecCreation) || FOkTOptions.Contient(TOkTOption::AvecModification);
}

bool TVelloriaListe::Creation() { return FOwner->DoSurCreation(); }

// The owner's event marked as under way; the list invalidated after it, even when it raises.
template <typename F>
void TVelloriaListe::EvenementOwner(F AEvenement)
{
    FDansEvenementOwner = true;
    try
    {
        AEvenement();
    }
    catch (...)
    {
        FDansEvenementOwner = false;
        InvaliderListe();
        throw;
    }
    FDansEvenementOwner = false;
    InvaliderListe();
}

void TVelloriaListe::Modification()
{
    // The earlier value is saved and put back on both exits. If an edit starts inside another one,
    // the end of the inner one does not clear the outer one's flag.
    const bool avant = FDansGestionnaireEdition;
    FDansGestionnaireEdition = true;
    try {
        EvenementOwner([this] { FOwner->DoSurModification(); });
    } catch (...) {
        FDansGestionnaireEdition = avant;
        throw;
    }
    FDansGestionnaireEdition = avant;
}

void TVelloriaListe::Suppression()
{
    const bool avant = FDansGestionnaireEdition;
    FDansGestionnaireEdition = true;
    try {
        EvenementOwner([this] { FOwner->DoSurSuppression(); });
    } catch (...) {
        FDansGestionnaireEdition = avant;
        throw;
    }
    FDansGestionnaireEdition = avant;
    // The focus returns to the grid after the owner's handling, which may have moved it elsewhere.
    // When the handler raises an error, this step is skipped.
    SetFocusSiPossible(this);
}

bool TVelloriaListe::RequeteCreation(TListCoord ACell)
{
    // Creation is asked only on the creation row, the last of the fixed rows. The owner is not
    // consulted for other cells or when the option is off.
    if (!FOkTOptions.Contient(TOkTOption::AvecCreation) || ACell.Y != FFixedRows - 1) return false;
    return FOwner->DoSurRequeteCreation(ACell);
}

bool TVelloriaListe::RequeteModification(TListCoord ACell)
{
    if (!FOkTOptions.Contient(TOkTOption::AvecModification)) return false;
    return FOwner->DoSurRequeteModification(ACell);
}

bool TVelloriaListe::RequeteSuppression(TListCoord ACell)
{
    if (!FOkTOptions.Contient(TOkTOption::AvecSuppression) || ACell.Y < FFixedRows) return false;
    // Cells in the fixed columns count only when they can be selected as well; LigneSelectionnable
    // applies the same condition.
    if (ACell.X < FFixedCols && !FOkTOptions.Contient(TOkTOption::AvecSelectionFixedCol)) return false;
    return FOwner->DoSurRequeteSuppression(ACell);
}

bool TVelloriaListe::RequeteDeplacement(TListCoord ACell)
{
    if (!FOkTOptions.Contient(TOkTOption::AvecDragDrop) || ACell.Y < FFixedRows || ACell.X < FFixedCols) return false;
    return FOwner->DoSurRequeteDeplacement(ACell);
}

void TVelloriaListe::SupprimerSelection()
{
    if (FLignesSelectionnees.Count() == 0) return;
    const TListCoord cell{FFixedCols, int32_t(FLignesSelectionnees[0]) + FFixedRows - 1};
    if (RequeteSuppression(cell)) Suppression();
}

bool TVelloriaListe::LigneSelectionnable(TListCoord ACell, bool ATestColonne) const
{
    const bool ligneValide = ACell.Y >= 0 && ACell.Y < FRowCount;
    // In this mode the selection options and the fixed zones do not matter: a row in range is
    // refused only when it is hidden.
    if (FOwner->ModeTableur()) return ligneValide && RowHeight(ACell.Y) > 0;
    if (FOkTOptions.Contient(TOkTOption::SansSelection) || !ligneValide || RowHeight(ACell.Y) == 0) return false;
    if (ACell.Y < FFixedRows) return false;
    if (ATestColonne && ACell.X < FFixedCols && !FOkTOptions.Contient(TOkTOption::AvecSelectionFixedCol)) return false;
    // Group rows answer through their descriptors, which come with the row source.
    return true;
}

bool TVelloriaListe::RequeteSelection(TListCoord ACell, bool ATestColonne) const
{
    // The grid's own rules come first, so the owner is not asked about hidden rows, fixed rows or
    // rows out of range. In ModeTableur the owner's question is left out altogether.
    if (!LigneSelectionnable(ACell, ATestColonne)) return false;
    if (FOwner->ModeTableur()) return true;
    return FOwner->DoSurRequeteSelection(ACell);
}
