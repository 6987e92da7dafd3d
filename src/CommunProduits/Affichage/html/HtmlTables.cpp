// Table layout: the grid of a table block, the column and row decisions, the placing and the
// drawing of cells and frames, and the document's table routine that drives them.
#include "CommunProduits/Affichage/html/HtmlTables.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <algorithm>

using DetailHtmlContent::Saturer;
using DetailHtmlContent::Tronquer;
using Opt = THtmlDocument::TypeDrawOption;
using TL = TTableManager::TypeTableLayout;

namespace {

// The subtraction is done in 64 bits and then saturated, so edges near the int32 limits cannot
// overflow. A rectangle turned inside out gives a negative size, which is why callers test for
// zero or less rather than for zero.
int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }
int32_t Hauteur(const TRect& R) { return Saturer(int64_t(R.Bottom) - R.Top); }

bool EstLigne(const THtmlContent* ANoeud) { return THtmlDocument::TestBlockType(ANoeud, {TypeHtmlBlock::hbTr}); }

TRect Decale(TRect R, int32_t DX, int32_t DY)
{
    return {Saturer(int64_t(R.Left) + DX), Saturer(int64_t(R.Top) + DY), Saturer(int64_t(R.Right) + DX),
            Saturer(int64_t(R.Bottom) + DY)};
}

// Widens the tracks [ADebut, ADebut + AN) of a total below AVoulu to AVoulu, in proportion: the
// first ones scaled and truncated, the last taking what is left.
void Etirer(std::vector<int32_t>& ATailles, std::size_t ADebut, std::size_t AN, int64_t ATotal, int64_t AVoulu)
{
    // ATotal must be above zero, and both callers skip spans whose tracks sum to nothing before
    // they come here. Three tracks of 10 widened from 30 to 50 get a ratio of 1.67 and become 16,
    // 16 and 18.
    const double ratio = double(AVoulu) / double(ATotal);
    int64_t reste = AVoulu;
    for (std::size_t k = 0; k + 1 < AN; ++k) {
        ATailles[ADebut + k] = Tronquer(ATailles[ADebut + k] * ratio);
        reste -= ATailles[ADebut + k];
    }
    // The last track takes the remainder instead of its own scaled size, so the truncations before
    // it cannot leave the sum short of AVoulu. ColumnWidths and RowHeights need that exact sum for
    // their passes to come to an end.
    ATailles[ADebut + AN - 1] = Saturer(std::max<int64_t>(0, reste));
}

TRect Agrandi(const TRect& R, int32_t D)
{
    return {Saturer(int64_t(R.Left) - D), Saturer(int64_t(R.Top) - D), Saturer(int64_t(R.Right) + D),
            Saturer(int64_t(R.Bottom) + D)};
}

} // namespace

void TSupprimeurTableManager::operator()(TTableManager* AManager) const { delete AManager; }

// The grid is read from the table's children here, and the manager then keeps plain pointers to
// the table, its rows and its cells. It owns none of them, so it must not be used once those nodes
// are gone.
TTableManager::TTableManager(THtmlBlock* ATable) : FTable(ATable) { BuildGrid(); }

THtmlDocument& TTableManager::Doc() const { return *FTable->Document(); }

// The border thickness doubles as the gap between cells, and a table without a border still gets a
// gap of one pixel.
int32_t TTableManager::CellSpacing() const { return std::max(1, FTable->GetEpaisseurBordure()); }

// Half the gap, so that a frame drawn around a cell falls in the space between it and its
// neighbour: a spacing of 4 gives 2, and spacings of 1 to 3 give 1.
int32_t TTableManager::InflateBorder() const
{
    const int32_t sp = CellSpacing();
    return sp < 2 ? 1 : sp / 2;
}

// Finds the top left slot of a cell by scanning the Block pointers. The other slots of a spanning
// cell carry it as Owner and do not match; a cell left out of the grid gives -1, -1.
std::pair<int32_t, int32_t> TTableManager::Slot(const THtmlBlock* ACell) const
{
    for (std::size_t r = 0; r < FCells.size(); ++r)
        for (std::size_t c = 0; c < FCells[r].size(); ++c)
            if (FCells[r][c].Block == ACell) return {int32_t(r), int32_t(c)};
    return {-1, -1};
}

// ---- The grid ----

// Cells take the first free slot of their row, as in the HTML table model: a cell never lands
// on a place that a row span from above holds. Spans are cut at the grid, and the grid at
// PlacesMax places.
void TTableManager::BuildGrid()
{
    std::vector<THtmlBlock*> lignes;
    std::size_t maxEnfants = 0;
    for (const auto& enfant : FTable->ChildNodes()) {
        // The first caption is kept for the layout. A later one counts as ignored when it has
        // text, which DrawTable then reports as cut text.
        if (THtmlDocument::TestBlockType(enfant.get(), {TypeHtmlBlock::hbCaption})) {
            if (!FCaption)
                FCaption = static_cast<THtmlBlock*>(enfant.get());
            else if (!THtmlDocument::GetNodeText(enfant.get()).trimmed().isEmpty())
                FLegendesIgnorees = true;
        }
        // A row without children gets no grid row. ComputeLayout still leaves room for it when it
        // has a declared height.
        if (!EstLigne(enfant.get()) || enfant->ChildNodes().empty()) continue;
        lignes.push_back(static_cast<THtmlBlock*>(enfant.get()));
        maxEnfants = std::max(maxEnfants, enfant->ChildNodes().size());
    }
    if (lignes.empty() || maxEnfants == 0) return;

    // The bounds follow from each other so that rows times columns stays within PlacesMax. If the
    // bound were 100 and the longest row had 30 children, 3 rows would be kept and each could be
    // 33 slots wide. Every child counts towards the longest row here, even those that turn out not
    // to be blocks.
    const int64_t colonnesEnfants = std::min<int64_t>(int64_t(maxEnfants), PlacesMax);
    const int64_t nbLignes = std::min<int64_t>(int64_t(lignes.size()), PlacesMax / colonnesEnfants);
    lignes.resize(std::size_t(nbLignes));
    // FRowsTr and FCells share their row index, and ComputeLayout relies on this to go from a row
    // block to its grid row.
    FRowsTr = lignes;
    FMaxRows = int32_t(nbLignes);
    const int64_t largeurMax = PlacesMax / nbLignes;
    FCells.assign(lignes.size(), {});
    // Each row takes room for its own cells at once (spans from above may still widen it).
    for (std::size_t r = 0; r < FCells.size(); ++r)
        FCells[r].reserve(std::size_t(std::min<int64_t>(int64_t(lignes[r]->ChildNodes().size()), largeurMax)));

    for (int64_t r = 0; r < nbLignes; ++r) {
        int64_t c = 0;
        for (const auto& enfant : lignes[std::size_t(r)]->ChildNodes()) {
            if (!enfant->EstBloc()) continue;
            auto* cellule = static_cast<THtmlBlock*>(enfant.get());
            // This reference stays valid while the loop below resizes rows, because it names the
            // row itself and not its slots. FCells must not gain or lose rows during this walk.
            auto& ligne = FCells[std::size_t(r)];
            while (c < int64_t(ligne.size()) && ligne[std::size_t(c)].Owner) ++c;
            if (c >= largeurMax) break;   // past the bound: the rest of the row is not laid out
            // The declared span, cut at the widest row and at the bound.
            int64_t n = cellule->FColSpan > 0 ? cellule->FColSpan : 1;
            // With a longest row of 3 children, a cell in column 1 that declares a span of 5 is
            // cut to 2. A cell that already starts past that width keeps one column.
            if (c + n > colonnesEnfants) n = std::max<int64_t>(1, colonnesEnfants - c);
            n = std::min(n, largeurMax - c);
            int64_t m = cellule->FRowSpan > 0 ? cellule->FRowSpan : 1;
            m = std::min(m, nbLignes - r);
            // The width before the collision cut is kept, since it serves both the rows below and
            // the step to the next cell. A cell of span 3 whose second place is held from above
            // shows in one column, yet the search for the next cell starts three columns further
            // on.
            const int64_t avance = n;
            // A place held from above stops the span: cells never overlap.
            for (int64_t k = 1; k < n; ++k) {
                if (c + k < int64_t(ligne.size()) && ligne[std::size_t(c + k)].Owner) {
                    n = k;
                    break;
                }
            }
            // Below its row, the cell holds its whole declared width where it is free, as the
            // HTML table model does: the cells of the next rows land where browsers put them.
            for (int64_t rr = r; rr < r + m; ++rr) {
                auto& l = FCells[std::size_t(rr)];
                const int64_t largeur = rr == r ? n : avance;
                if (int64_t(l.size()) < c + largeur) l.resize(std::size_t(c + largeur));
                for (int64_t cc = c; cc < c + largeur; ++cc)
                    if (rr == r || !l[std::size_t(cc)].Owner) l[std::size_t(cc)].Owner = cellule;
            }
            // Owner marks each slot a cell covers, while Block is set on its top left slot alone.
            // The layout and drawing loops test Block to handle a cell once, and RecomputeSpans
            // measures spans by following Owner.
            ligne[std::size_t(c)].Block = cellule;
            // The cell padding comes from the table.
            if (!cellule->FStylesHerites) {
                // The flag is raised first and kept on the cell, so the inheritance runs once even
                // if the cell is met by another grid.
                cellule->FStylesHerites = true;
                cellule->HeriterStyles();
            }
            c += avance;
        }
    }

    // Columns in which no row has a cell go.
    std::size_t largeur = 0;
    // After this the rows all have the same length, which lets the later loops index any row by
    // any column without a check.
    for (const auto& l : FCells) largeur = std::max(largeur, l.size());
    for (auto& l : FCells) l.resize(largeur);
    // A column covered by spans alone would have no cell to give it a width. Two rows that each
    // hold a cell of span 2 and then a single cell fill three columns; the middle one starts no
    // cell and is removed, which leaves two columns and no span.
    std::vector<bool> garder(largeur, false);
    for (const auto& l : FCells)
        for (std::size_t c = 0; c < largeur; ++c)
            if (l[c].Block) garder[c] = true;
    for (auto& l : FCells) {
        // The slots are compacted in place. The write index never passes the read index, so no
        // slot is overwritten before it has been moved.
        std::size_t k = 0;
        for (std::size_t c = 0; c < largeur; ++c)
            if (garder[c]) l[k++] = l[c];
        l.resize(k);
    }
    FMaxCols = FCells.empty() ? 0 : int32_t(FCells.front().size());
    // Rows whose children are not blocks leave no column. The grid is emptied so that the loops
    // over it do nothing, and DrawTable recognises the case by a column count of zero. The column
    // vectors below stay empty too.
    if (FMaxCols == 0) {
        FCells.clear();
        FRowsTr.clear();
        FMaxRows = 0;
        return;
    }
    // This has to follow the removal of columns, because the declared spans no longer match the
    // slots that are left.
    RecomputeSpans();

    const std::size_t nc = std::size_t(FMaxCols);
    FColFixedWidth.assign(nc, 0);
    FColPerCentWidth.assign(nc, 0);
    FCellWPaddings.assign(nc, 0);
    // Each column takes the largest fixed width, percentage and padding among the cells that start
    // in it. Within one cell a fixed width wins over a percentage, and the width of a spanning
    // cell counts for its first column.
    for (const auto& l : FCells) {
        for (std::size_t c = 0; c < nc; ++c) {
            const THtmlBlock* b = l[c].Block;
            if (!b) continue;
            if (b->FWidth > 0) FColFixedWidth[c] = std::max(FColFixedWidth[c], b->FWidth);
            else if (b->FWidthPerCent > 0) FColPerCentWidth[c] = std::max(FColPerCentWidth[c], b->FWidthPerCent);
            FCellWPaddings[c] = std::max(FCellWPaddings[c], b->RealDPISize(b->FCellPadding));
        }
    }
    int64_t totalPc = 0;
    for (const int32_t p : FColPerCentWidth) totalPc += p;
    // Percentages that add up to more than 100 are scaled down with integer division, and the
    // points lost go to the first column that has a percentage. Three columns at 50 become 33
    // each, and then 34, 33 and 33.
    if (totalPc > 100) {
        int64_t nouveau = 0;
        for (int32_t& p : FColPerCentWidth) {
            p = int32_t(int64_t(p) * 100 / totalPc);
            nouveau += p;
        }
        if (nouveau < 100) {
            for (int32_t& p : FColPerCentWidth) {
                if (p > 0) {
                    p += int32_t(100 - nouveau);
                    break;
                }
            }
        }
        // The reduced share is written back to the cells that declared a percentage, so that a
        // cell and its column give the same figure.
        for (const auto& l : FCells)
            for (std::size_t c = 0; c < nc; ++c)
                if (l[c].Block && l[c].Block->FWidthPerCent > 0) l[c].Block->FWidthPerCent = FColPerCentWidth[c];
    }
    int64_t reserve = 0;
    for (std::size_t c = 0; c < nc; ++c) {
        // A column falls in exactly one of three groups, and a fixed width takes it out of the
        // percentage group. The three counts therefore add up to FMaxCols, which Expand uses to
        // tell whether all columns are fixed.
        if (FColFixedWidth[c] > 0) {
            ++FSizePxColCnt;
            FColFixedWidth[c] = std::max(FColFixedWidth[c], FColPerCentWidth[c]);
            FColPerCentWidth[c] = 0;
        } else if (FColPerCentWidth[c] > 0) {
            ++FSizePerCentColCnt;
        } else {
            ++FNoSizeDefinedColCnt;
        }
        reserve += int64_t(FColFixedWidth[c]) + 2 * int64_t(FCellWPaddings[c]);
    }
    FReservedWidth = Saturer(reserve);
    FCacheColWidths.assign(nc, 0);
    FCacheLefts.assign(nc, 0);
    FCacheRowHeights.assign(std::size_t(FMaxRows), 0);
    FCacheTops.assign(std::size_t(FMaxRows), 0);
}

// Each span is what its cell holds in the grid, after the cuts and the removed columns.
void TTableManager::RecomputeSpans()
{
    // The result is stored on the cell blocks themselves, replacing the declared spans. A span of
    // one is stored as 0, so the rest of the class tests for 0 to find single cells and for more
    // than 0 to find spanning ones. Width is counted along the cell's first row and height down
    // its first column, and both stop at a slot that starts another cell.
    for (std::size_t r = 0; r < FCells.size(); ++r) {
        for (std::size_t c = 0; c < FCells[r].size(); ++c) {
            THtmlBlock* b = FCells[r][c].Block;
            if (!b) continue;
            std::size_t n = 1, m = 1;
            while (c + n < FCells[r].size() && FCells[r][c + n].Owner == b && !FCells[r][c + n].Block) ++n;
            while (r + m < FCells.size() && FCells[r + m][c].Owner == b && !FCells[r + m][c].Block) ++m;
            b->FColSpan = n > 1 ? int32_t(n) : 0;
            b->FRowSpan = m > 1 ? int32_t(m) : 0;
        }
    }
}

// The width alone decides. Cell boxes are kept relative to the grid, so a layout can serve a
// rectangle of the same width at another place, where DrawGrid puts the cells again.
bool TTableManager::NeedsLayout(const TRect& ARect) const
{
    return !FLayoutFaite || Largeur(ARect) != Largeur(FLastContextArea);
}

// ---- Measures ----

void TTableManager::ViderMesures()
{
    // The entries are emptied but not removed, because the grid slots refer to them by index. A
    // value of -1 means that the dependence on the width has yet to be worked out.
    for (TMesuresDeCellule& m : FGardeesParCellule) {
        m.Lie = -1;
        m.Mesures.clear();
        m.Plages.clear();
    }
    FTableLiee = -1;
}

// Kept measures hold for one drawing and one height of the destination rectangle, since
// MesurerCellule uses that height for its layout zone. Every reader of the measures has to pass
// here first, or it could be given those of an earlier drawing.
void TTableManager::PreparerMesures()
{
    THtmlDocument& d = Doc();
    const int32_t hauteur = Hauteur(d.FDestRect);
    if (FGenerationMesures != d.FGenerationDessin || FHauteurMesures != hauteur) {
        ViderMesures();
        FGenerationMesures = d.FGenerationDessin;
        FHauteurMesures = hauteur;
    }
}

// Whether what ANoeud holds may lay out differently at two widths that both hold it: a size or
// a side in percent, aligned lines, a rule across the line, a table with a width of its own or
// holding such a node. A nested table answers for itself, once per drawing.
bool TTableManager::LieALaLargeur(const THtmlContent* ANoeud)
{
    const TBoiteNoeud& e = ANoeud->Encadrement();
    if (ANoeud->FWidthPerCent != 0 || e.MarginPerCent.Left != 0 || e.MarginPerCent.Right != 0
        || e.PaddingPerCent.Left != 0 || e.PaddingPerCent.Right != 0)
        return true;
    // Aligned lines keep the room left on them.
    if (ANoeud->EstAligne() || THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiHr})) return true;
    // The nested table's manager is created here if need be, since it keeps the answer for its own
    // content. A deep nest of tables is then walked once per drawing and not again at each level.
    if (ANoeud != FTable && THtmlDocument::TestBlockType(ANoeud, {TypeHtmlBlock::hbTable})) {
        auto* t = const_cast<THtmlBlock*>(static_cast<const THtmlBlock*>(ANoeud));
        if (t->FWidth > 0) return true;
        if (!t->FTM) t->FTM.reset(new TTableManager(t));
        return t->FTM->TableLieeALaLargeur();
    }
    for (const auto& enfant : ANoeud->ChildNodes())
        if (LieALaLargeur(enfant.get())) return true;
    return false;
}

bool TTableManager::TableLieeALaLargeur()
{
    // FTableLiee has three states: -1 for not known, 0 for free of the width and 1 for tied to it.
    // The walk stops at the first child that is tied.
    PreparerMesures();
    if (FTableLiee < 0) {
        FTableLiee = 0;
        for (const auto& enfant : FTable->ChildNodes()) {
            if (LieALaLargeur(enfant.get())) {
                FTableLiee = 1;
                break;
            }
        }
    }
    return FTableLiee > 0;
}

TTableManager::TMesuresDeCellule& TTableManager::MesuresDe(TypeCellSizes& ACellule)
{
    // The slot stores an index rather than a reference, so it stays right when the list grows. The
    // entry is created the first time a cell is measured.
    if (ACellule.Mesures < 0) {
        ACellule.Mesures = int32_t(FGardeesParCellule.size());
        FGardeesParCellule.emplace_back();
    }
    return FGardeesParCellule[std::size_t(ACellule.Mesures)];
}

TSize TTableManager::CellContentSize(int32_t AWidth, int32_t ARow, int32_t ACol, bool AAligned)
{
    // Besides the size, each path sets FPlancher, the smallest width known to give the same
    // measure. ComputeLayout reads it straight after the call, before another cell replaces it.
    TypeCellSizes& cellule = FCells[std::size_t(ARow)][std::size_t(ACol)];
    THtmlBlock* b = cellule.Block;
    THtmlDocument& d = Doc();
    // Pages record their cuts while measuring: a page layout measures everything.
    if (!b || d.DrawOptions().Contient(Opt::doMultiPages)) {
        FPlancher = AWidth;
        return MesurerCellule(AWidth, ARow, ACol, AAligned);
    }
    PreparerMesures();
    // A measure may serve other widths when sharing is on and nothing in the cell depends on the
    // width. The answer to that second question is worked out once per cell and kept in Lie.
    bool plage = MesuresPartagees && AWidth > 0;
    if (plage) {
        if (MesuresDe(cellule).Lie < 0) {
            const bool lie = LieALaLargeur(b);
            MesuresDe(cellule).Lie = lie ? 1 : 0;
        }
        plage = MesuresDe(cellule).Lie == 0;
    }
    // Only the width a cell needs is taken from another width: the cell is laid out where it
    // is placed at that width itself, and what it holds finds its own lines there.
    if (plage && !AAligned) {
        for (const TMesurePlage& m : MesuresDe(cellule).Plages) {
            // A cell measured at 500 with a floor of 320 answers for a request at 400 but not for
            // one at 300 or 600.
            if (m.Plancher > AWidth || AWidth > m.Largeur) continue;
            d.ResetLine();
            FPlancher = m.Plancher;
            return m.Taille;
        }
    }
    const std::pair<int32_t, bool> cle{AWidth, AAligned};
    for (const auto& [c, gardee] : MesuresDe(cellule).Mesures) {
        if (c != cle) continue;
        // MesurerCellule ends with the line state reset, so an answer from the kept measures must
        // leave the document in the same state.
        d.ResetLine();
        // The recorded lines are put back on the cell, because a measure at another width may have
        // replaced them since and the drawing aligns its lines from them.
        if (gardee.AvecLignes) {
            b->InitLignes();
            *b->FLines = gardee.Lignes;
            b->FLinesIndex = 0;
        }
        // What the layout met still bounds the measure around it.
        if (gardee.BordAtteint) ++d.FBordsAtteints;
        FPlancher = gardee.Plancher;
        return gardee.Taille;
    }
    TMesureCellule m;
    // FBordsAtteints is a running count, so comparing it before and after shows whether this
    // layout, or one nested in it, met a limit.
    const uint64_t bords = d.FBordsAtteints;
    int64_t jeu = 0;
    {
        // FJeuLargeur collects the smallest slack reported by the tables laid out inside the cell.
        // It starts at the maximum for this cell, and the destructor hands over the result and
        // restores the outer value, even when the layout throws.
        struct TJeu
        {
            THtmlDocument& D;
            int64_t Avant;
            int64_t& Mesure;
            ~TJeu()
            {
                Mesure = D.FJeuLargeur;
                D.FJeuLargeur = Avant;
            }
        } garde{d, d.FJeuLargeur, jeu};
        d.FJeuLargeur = INT64_MAX;
        ++d.FMesuresCellules;
        m.Taille = MesurerCellule(AWidth, ARow, ACol, AAligned);
    }
    m.BordAtteint = d.FBordsAtteints != bords;
    if (AAligned && b->EstAligne() && b->FLines) {
        m.AvecLignes = true;
        m.Lignes = *b->FLines;
    }
    m.Plancher = AWidth;
    // The measure holds down to the width reached by the content, or to the width less the slack
    // of the nested tables if that is larger. At 500 with content of 320, a slack of 100 gives a
    // floor of 400. With no nested table the slack is the maximum, is cut to 500, and the floor is
    // 320. A layout that met a limit or overflowed holds for its own width alone.
    if (plage && !m.BordAtteint && m.Taille.cx <= AWidth) {
        m.Plancher = Saturer(std::max<int64_t>(m.Taille.cx, int64_t(AWidth) - std::min<int64_t>(jeu, AWidth)));
        MesuresDe(cellule).Plages.push_back({m.Plancher, AWidth, m.Taille});
    }
    FPlancher = m.Plancher;
    // The size is copied before the measure is moved into the list.
    const TSize taille = m.Taille;
    // Asked again after the layout: the drawing may have started afresh while it ran.
    MesuresDe(cellule).Mesures.emplace_back(cle, std::move(m));
    return taille;
}

TSize TTableManager::MesurerCellule(int32_t AWidth, int32_t ARow, int32_t ACol, bool AAligned)
{
    // Lays the content out from the origin and returns the size of the whole cell, paddings
    // included. It does not use the cell's place in the table, which is not known yet.
    THtmlBlock* b = FCells[std::size_t(ARow)][std::size_t(ACol)].Block;
    if (AWidth <= 0 || !b) return {0, 0};
    THtmlDocument& d = Doc();
    d.ResetLine();
    d.ApplyNodeFont(b);   // resolves the inherited cell padding first
    const int32_t pg = b->GetPaddingGauche(0), pd = b->GetPaddingDroit(0);
    const int32_t ph = b->GetPaddingHaut(), pb = b->GetPaddingBas();
    const TSize demande{Saturer(int64_t(b->RealSize(b->FWidth)) + pg + pd), Saturer(int64_t(b->RealSize(b->FHeight)) + ph + pb)};
    const bool aligne = AAligned && b->EstAligne();
    TSize resultat{};
    bool boiteDemandee = false;
    int32_t largeur = AWidth;
    // When both dimensions are declared and the width fits, or the overflow is hidden, the
    // declared box is the size. The content is still laid out below, for its lines and for
    // vertical alignment.
    if (b->FWidth > 0 && b->FHeight > 0 && (b->MasqueDebordement() || AWidth >= demande.cx)) {
        resultat = demande;
        boiteDemandee = true;
        if (aligne) largeur = demande.cx;
    }
    // A declared width narrows the layout and does not widen it: with 400 available and 160 asked
    // for, paddings included, the content is laid out in 160. A request that does not fit leaves
    // the available width in use.
    if (b->FWidth > 0 && largeur >= demande.cx) largeur = demande.cx;
    const TRect zone{pg, ph, Saturer(int64_t(largeur) - pd), Saturer(int64_t(ph) + Hauteur(d.FDestRect))};
    if (zone.IsEmpty()) return resultat;
    if (aligne) b->InitLignes();
    TPoint plume{zone.Left, zone.Top};
    int32_t maxX = zone.Left;
    const bool ok = d.DrawChildNodes(b, zone, plume, maxX);
    // The line still open when the content ends is recorded here, so that the last line is aligned
    // like the others.
    if (aligne && d.FCurrInline && d.FCurrInline->EstAligne())
        if (THtmlBlock* pbloc = d.FCurrInline->ParentBlock()) pbloc->AjouterLigne(d.FCurrInline, zone, plume);
    // A pen away from the left edge means a line has been started and its height is not counted
    // yet. A pen at 36 with a line height of 18 and a bottom padding of 4 gives 58, against 40 if
    // the line had just been closed.
    int64_t hauteur = int64_t(plume.Y) + pb;
    if (plume.X > zone.Left) hauteur += d.GetLineHeight();
    const TypeVAlignment va = b->FVAlign;
    // For middle and bottom alignment the content height is returned instead of the declared one,
    // as DrawGrid moves the content by the difference between the two. RowHeights brings the
    // declared height back into the final size. Leaving paddings aside, a content of 40 in a cell
    // of 100 gives 60 of free height.
    if (ok && boiteDemandee && (va == TypeVAlignment::vaAlignCenter || va == TypeVAlignment::vaAlignBottom)) {
        d.ResetLine();
        return {resultat.cx, std::min(resultat.cy, Saturer(hauteur))};
    }
    if (boiteDemandee && b->EstAligne()) {
        d.ResetLine();
        return resultat;
    }
    TSize r{std::max(Saturer(int64_t(maxX) + pd), demande.cx), Saturer(hauteur)};
    if (b->MasqueDebordement()) {
        if (b->FWidth > 0) r.cx = std::min(r.cx, demande.cx);
        if (b->FHeight > 0) r.cy = std::min(r.cy, demande.cy);
    }
    d.ResetLine();
    return r;
}

int32_t TTableManager::ColumnWidths(bool AFinal)
{
    // The same computation serves the natural widths, in OrigSize, and the decided ones, in
    // FinalSize. The column caches hold the result of the latest call, and the sum returned leaves
    // out the gaps between columns.
    const auto taille = [AFinal](TypeCellSizes& p) -> TSize& { return AFinal ? p.FinalSize : p.OrigSize; };
    const std::size_t nc = std::size_t(FMaxCols);
    const int32_t sp = CellSpacing();
    int64_t somme = 0;
    for (std::size_t c = 0; c < nc; ++c) {
        int32_t w = 0;
        // Cells that span columns without spanning rows are left out here; the passes below
        // compare them with the columns they cover.
        for (auto& l : FCells)
            if (l[c].Block && (l[c].Block->FColSpan == 0 || l[c].Block->FRowSpan > 0)) w = std::max(w, taille(l[c]).cx);
        for (auto& l : FCells)
            if (l[c].Block && (l[c].Block->FColSpan == 0 || l[c].Block->FRowSpan > 0)) taille(l[c]).cx = w;
        FCacheColWidths[c] = w;
        somme += w;
    }
    if (somme == 0) return 0;
    // Column spans: a spanning cell wider than its columns widens them in proportion. Widths only
    // grow, so a cell once covered stays covered; passes go on until none widens.
    for (bool elargi = true; elargi;) {
        elargi = false;
        for (std::size_t c = 0; c < nc; ++c) {
            for (auto& l : FCells) {
                THtmlBlock* b = l[c].Block;
                if (!b || b->FColSpan <= 0) continue;
                const std::size_t n = std::min<std::size_t>(std::size_t(b->FColSpan), nc - c);
                int64_t t = 0;
                for (std::size_t k = 0; k < n; ++k) t += FCacheColWidths[c + k];
                if (t <= 0) continue;
                TSize& s = taille(l[c]);
                // The gaps inside the span belong to the cell but not to its columns. A cell of
                // 100 over three columns with a spacing of 2 needs 96 from the columns.
                const int64_t a = int64_t(s.cx) - int64_t(n - 1) * sp;
                // A squeezed table must not grow again, so a spanning cell then accepts the width
                // of its columns. In the other layouts this branch is taken once the columns are
                // wide enough. The cell ends up exactly as wide as its columns and the gaps
                // between them.
                if (FLayout == TL::tlCollapsed || t >= a) {
                    s.cx = Saturer(t + int64_t(n - 1) * sp);
                    for (std::size_t k = 1; k < n; ++k) taille(l[c + k]).cx = 0;
                    continue;
                }
                Etirer(FCacheColWidths, c, n, t, a);
                for (std::size_t k = 0; k < n; ++k)
                    for (auto& l2 : FCells)
                        if (l2[c + k].Block && l2[c + k].Block->FColSpan == 0) taille(l2[c + k]).cx = FCacheColWidths[c + k];
                elargi = true;
            }
        }
    }
    somme = 0;
    for (std::size_t c = 0; c < nc; ++c) {
        // Positions are relative to the grid and include the gaps before the column: widths of 50
        // and 30 with a spacing of 2 start at 0 and 52.
        FCacheLefts[c] = Saturer(somme + int64_t(c) * sp);
        somme += FCacheColWidths[c];
    }
    return Saturer(somme);
}

// With its final width at zero, a spanning cell asks nothing of its columns, and the next
// ColumnWidths(true) gives it the sum of their new widths.
void TTableManager::ClearSpanWidths()
{
    for (auto& l : FCells)
        for (auto& p : l)
            if (p.Block && p.Block->FColSpan > 0) p.FinalSize.cx = 0;
}

void TTableManager::Shrink()
{
    // A squeezed layout depends on the exact room it was given. Counting it as a limit met keeps
    // the measure around it from being shared with other widths.
    ++Doc().FBordsAtteints;
    FLayout = TL::tlCollapsed;
    ClearSpanWidths();
    const std::size_t nc = std::size_t(FMaxCols);
    const int64_t espace = FTableSize.cx;
    // FWidthOrigine is still the bare sum of the columns here, like the room in FTableSize.
    // ComputeLayout adds the gaps to it later, so Shrink has to run before that.
    const int64_t naturel = FWidthOrigine;
    const std::vector<int32_t> largeurs = FCacheColWidths;
    const bool egales = std::all_of(largeurs.begin(), largeurs.end(), [&](int32_t w) { return w == largeurs[0]; });
    if (!egales) {
        // Columns no wider than an equal part keep their width and the others share the rest in
        // proportion. For natural widths of 50, 200 and 250 in a room of 300, the part is 100 and
        // the first column stays at 50. The remaining 250 is spread over 450, which gives 111 and
        // 138.
        const int64_t part = espace / int64_t(nc);
        int64_t gardees = 0;
        for (const int32_t w : largeurs)
            if (w <= part) gardees += w;
        for (std::size_t c = 0; c < nc; ++c) {
            if (largeurs[c] <= part || naturel - gardees <= 0) continue;
            const int32_t w = Tronquer(double(espace - gardees) / double(naturel - gardees) * largeurs[c]);
            for (auto& l : FCells)
                if (l[c].Block && l[c].Block->FColSpan == 0) l[c].FinalSize.cx = std::max(0, w);
        }
        return;
    }
    // Equal columns are all above the equal part, so they are simply scaled by the same ratio.
    for (auto& l : FCells) {
        for (std::size_t c = 0; c < nc; ++c) {
            TypeCellSizes& p = l[c];
            if (p.Block && p.Block->FColSpan == 0 && p.FinalSize.cx > 0)
                p.FinalSize.cx = std::max(0, Tronquer(double(espace) / double(naturel) * largeurs[c]));
        }
    }
}

void TTableManager::Expand()
{
    // A table that declares no width keeps its natural one, and its layout stays tlFixed.
    if (FTable->FWidth <= 0 && FTable->FWidthPerCent <= 0) return;
    FLayout = TL::tlExpanded;
    ClearSpanWidths();
    const std::size_t nc = std::size_t(FMaxCols);
    const int64_t espace = FTableSize.cx;
    const std::vector<int32_t> naturelles = FCacheColWidths;
    int64_t naturel = 0;
    for (const int32_t w : naturelles) naturel += w;

    if (FSizePerCentColCnt == 0) {
        std::vector<bool> elargir(nc, false);
        // Columns with a fixed width keep it as long as another column can take the surplus. When
        // all of them are fixed, they all widen.
        const bool toutesFixes = FSizePxColCnt == FMaxCols;
        for (std::size_t c = 0; c < nc; ++c)
            elargir[c] = toutesFixes || (FColFixedWidth[c] == 0 && FColPerCentWidth[c] == 0);
        const int64_t n = std::count(elargir.begin(), elargir.end(), true);
        if (n == 0) return;
        // Each column's share is decided once, the remainder's pixels to the first columns: a
        // share counted again in each row went to other columns in a row whose first cells are
        // spanned from above, and the columns came out wider than the table.
        const int64_t surplus = espace - naturel;
        std::vector<int64_t> parts(nc, 0);
        // A surplus of 11 over three columns is shared as 4, 4 and 3.
        int64_t bonus = surplus % n;
        for (std::size_t c = 0; c < nc; ++c) {
            if (!elargir[c]) continue;
            parts[c] = surplus / n + (bonus > 0 ? 1 : 0);
            if (bonus > 0) --bonus;
        }
        for (auto& l : FCells) {
            for (std::size_t c = 0; c < nc; ++c) {
                TypeCellSizes& p = l[c];
                if (!elargir[c] || !p.Block || p.Block->FColSpan != 0 || p.OrigSize.cx <= 0) continue;
                p.FinalSize.cx = Saturer(int64_t(p.OrigSize.cx) + parts[c]);
            }
        }
        return;
    }

    std::vector<int32_t> largeurs = naturelles;
    std::vector<bool> restantes(nc, false);
    int64_t misDeCote = 0;
    // Columns without a percentage stay at their natural width, and what they use is set aside
    // before the percentages are applied.
    for (std::size_t c = 0; c < nc; ++c) {
        if (FColPerCentWidth[c] > 0) restantes[c] = true;
        else misDeCote += naturelles[c];
    }
    const int64_t r = espace - misDeCote;
    for (std::size_t c = 0; c < nc; ++c) {
        // A percentage column whose content needs more than its share keeps its natural width. In
        // a room of 400 with a plain column of 100, a 10% column of natural width 60 would get 30
        // of the remaining 300, so it stays at 60. This leaves 240 for the other percentage
        // columns.
        if (restantes[c] && int64_t(naturelles[c]) * 100 > int64_t(FColPerCentWidth[c]) * r) {
            restantes[c] = false;
            misDeCote += naturelles[c];
        }
    }
    const int64_t libre = espace - misDeCote;
    const int64_t n = std::count(restantes.begin(), restantes.end(), true);
    if (n > 0 && libre > 0) {
        int64_t donne = 0;
        for (std::size_t c = 0; c < nc; ++c) {
            if (!restantes[c]) continue;
            largeurs[c] = Saturer(int64_t(FColPerCentWidth[c]) * libre / 100);
            donne += largeurs[c];
        }
        // Shares that do not add up to the free room leave a remainder, which is split evenly.
        // With 240 free and a single column at 50%, its share is 120 and the remainder brings it
        // to 240.
        const int64_t reste = std::max<int64_t>(0, libre - donne);
        int64_t bonus = reste % n;
        for (std::size_t c = 0; c < nc; ++c) {
            if (!restantes[c]) continue;
            largeurs[c] = Saturer(largeurs[c] + reste / n + (bonus > 0 ? 1 : 0));
            if (bonus > 0) --bonus;
        }
    }
    for (auto& l : FCells)
        for (std::size_t c = 0; c < nc; ++c)
            if (l[c].Block && l[c].Block->FColSpan == 0) l[c].FinalSize.cx = largeurs[c];
}

void TTableManager::RowHeights()
{
    const std::size_t nc = std::size_t(FMaxCols), nr = std::size_t(FMaxRows);
    const int32_t sp = CellSpacing();
    // Column widths must be final before this point, since the height of a cell depends on the
    // width its text wraps in. The cells are measured in aligned mode so that their lines are
    // recorded for the drawing.
    for (std::size_t r = 0; r < nr; ++r) {
        for (std::size_t c = 0; c < nc; ++c) {
            TypeCellSizes& p = FCells[r][c];
            if (!p.Block) {
                p.FinalSize.cy = p.OrigSize.cy;
                continue;
            }
            p.OrigSize.cy = CellContentSize(p.FinalSize.cx, int32_t(r), int32_t(c), true).cy;
            p.FinalSize.cy = std::max(p.OrigSize.cy, p.Block->RealSize(p.Block->FHeight));
        }
    }
    // Cells that span rows are left out of the row height at first; the passes below widen their
    // rows if they need more.
    for (std::size_t r = 0; r < nr; ++r) {
        int32_t h = 0;
        for (auto& p : FCells[r])
            if (p.Block && p.Block->FRowSpan == 0) h = std::max(h, p.FinalSize.cy);
        for (auto& p : FCells[r])
            if (p.Block && p.Block->FRowSpan == 0) p.FinalSize.cy = h;
        FCacheRowHeights[r] = h;
    }
    for (bool agrandi = true; agrandi;) {
        agrandi = false;
        for (std::size_t r = 0; r < nr; ++r) {
            for (std::size_t c = 0; c < nc; ++c) {
                TypeCellSizes& p = FCells[r][c];
                if (!p.Block || p.Block->FRowSpan <= 0) continue;
                const std::size_t n = std::min<std::size_t>(std::size_t(p.Block->FRowSpan), nr - r);
                int64_t s = 0;
                for (std::size_t k = 0; k < n; ++k) s += FCacheRowHeights[r + k];
                if (s <= 0) continue;
                // This is the reasoning of ColumnWidths applied to rows. A cell of 100 over rows
                // of 20 and 30 with a spacing of 2 needs 98, so the rows become 39 and 59. The
                // rows then cover it exactly and the next pass leaves it alone.
                const int64_t d = int64_t(p.FinalSize.cy) - int64_t(n - 1) * sp;
                if (s >= d) {
                    p.FinalSize.cy = Saturer(s + int64_t(n - 1) * sp);
                    for (std::size_t k = 1; k < n; ++k) FCells[r + k][c].FinalSize.cy = 0;
                    continue;
                }
                Etirer(FCacheRowHeights, r, n, s, d);
                for (std::size_t k = 0; k < n; ++k)
                    for (auto& q : FCells[r + k])
                        if (q.Block && q.Block->FRowSpan == 0) q.FinalSize.cy = FCacheRowHeights[r + k];
                agrandi = true;
            }
        }
    }
}

// ---- Layout ----

bool TTableManager::RowFits(const TRect& ARect, int32_t& AY, int32_t AT, bool& AContinuer)
{
    // There are three outcomes. A row that fits returns true. Outside a page layout, a row that
    // starts inside the area but ends past it returns false with AContinuer set: it is still
    // placed or drawn, and AY moves to the bottom edge. In the other cases the caller stops at
    // this row.
    THtmlDocument& d = Doc();
    AContinuer = false;
    if (!d.CheckOverflow(AY, Saturer(int64_t(AY) + AT), ARect)) return true;
    if (!d.DrawOptions().Contient(Opt::doMultiPages) && !d.CheckOverflow(AY, AY, ARect)) {
        AContinuer = true;
        AY = ARect.Bottom;
    }
    return false;
}

void TTableManager::PlaceCell(TypeCellSizes& ACell, const TRect& ARect, int32_t AStartY) const
{
    // The first rectangle is the cell's box and the second its content without the paddings.
    // DrawGrid reads them by these positions.
    ACell.Block->FRects = {Decale(ACell.Boite, ARect.Left, AStartY), Decale(ACell.Contenu, ARect.Left, AStartY)};
}

bool TTableManager::ComputeLayout(const TRect& ARect, TPoint& APos)
{
    THtmlDocument& d = Doc();
    FLastContextArea = ARect;
    FLayoutFaite = true;
    const int32_t sp = CellSpacing();
    // One gap per column is taken off the width, so FTableSize.cx compares directly with sums of
    // column widths.
    FTableSize = {Saturer(int64_t(Largeur(ARect)) - int64_t(FMaxCols) * sp), Saturer(int64_t(Hauteur(ARect)) - sp)};
    FWidthFinal = 0;
    FWidthOrigine = 0;
    FLayout = TL::tlFixed;
    // Cells start as not placed, so those in rows that the layout does not reach are skipped by
    // DrawGrid.
    for (auto& l : FCells)
        for (auto& p : l) p.Place = false;
    if (FMaxCols == 0) return false;
    if (FTableSize.cx <= 0 || FTableSize.cy < d.FLineSize) {
        ++d.FBordsAtteints;
        return false;
    }

    // The room this layout could lose and stay the same: each cell measured the same, no
    // column squeezed.
    int64_t jeu = INT64_MAX;
    // Each cell is first measured with the whole room of the table, which gives the width it would
    // like to have. In a room of 600, a cell whose measure holds down to 450 leaves a slack of
    // 150, and the smallest slack counts for the table.
    for (std::size_t r = 0; r < FCells.size(); ++r) {
        for (std::size_t c = 0; c < FCells[r].size(); ++c) {
            TypeCellSizes& p = FCells[r][c];
            p.OrigSize = p.FinalSize = CellContentSize(FTableSize.cx, int32_t(r), int32_t(c), false);
            if (p.Block) jeu = std::min<int64_t>(jeu, int64_t(FTableSize.cx) - FPlancher);
        }
    }
    FWidthOrigine = FWidthFinal = ColumnWidths(false);
    // The slack is lowered and not replaced, because the cell around this table may hold other
    // tables that have already reported theirs. Room below the natural width would squeeze the
    // columns, so the difference between the two is a limit as well.
    d.FJeuLargeur = std::min({d.FJeuLargeur, jeu, std::max<int64_t>(0, int64_t(FTableSize.cx) - FWidthOrigine)});
    if (FWidthOrigine == 0) return false;
    bool resultat = true;
    // The natural widths are copied now because the final ColumnWidths call overwrites the cache,
    // and the check for squeezed columns needs both.
    const std::vector<int32_t> naturelles = FCacheColWidths;
    if (FWidthOrigine > FTableSize.cx) Shrink();
    else if (FWidthOrigine < FTableSize.cx) Expand();
    // The gaps are added after the comparisons above, which work on bare column widths.
    const int64_t espacement = int64_t(FMaxCols) * sp;
    FWidthFinal = Saturer(ColumnWidths(true) + espacement);
    FWidthOrigine = Saturer(FWidthOrigine + espacement);
    // Columns squeezed below a few pixels show nothing readable: the table is not laid out
    // and the drawing reports it not finished.
    const int32_t minimum = std::max(3, FTable->RealDPISize(3));
    for (std::size_t c = 0; c < naturelles.size() && c < FCacheColWidths.size(); ++c) {
        // A column is compared with its own natural width when that is below the minimum, so one
        // that is naturally a single pixel wide does not reject the table. A final width of zero
        // makes DrawGrid give up at once.
        if (FCacheColWidths[c] < std::min(minimum, naturelles[c])) {
            ++d.FBordsAtteints;
            FWidthFinal = 0;
            return false;
        }
    }

    APos = ARect.TopLeft();
    FCaptionCalcRect = {};
    if (FCaption) {
        FCaptionCalcRect = ARect;
        // The caption is as wide as the finished table, so it can be laid out only once the
        // columns are decided. The rows start below it.
        FCaptionCalcRect.Right = Saturer(int64_t(ARect.Left) + FWidthFinal);
        int32_t maxX = ARect.Left;
        if (!d.DrawNode(FCaption, FCaptionCalcRect, APos, maxX) && !THtmlDocument::GetNodeText(FCaption).trimmed().isEmpty())
            d.FTexteCoupe = true;
        FCaptionCalcRect.Bottom = Saturer(int64_t(APos.Y) + d.GetLineHeight());
    }
    // Measuring can run without a canvas, whereas DrawGrid needs one.
    if (Canvas) {
        Canvas->Pen.Width = FTable->RealDPISize(1);
        Canvas->Brush.Style = TBrushStyle::bsClear;
    }
    RowHeights();

    int64_t somme = 0;
    // The walk goes over the table's children rather than FRowsTr so that empty rows with a
    // declared height push down the rows after them. With a spacing of 2, rows of 20 and 30 start
    // at 0 and 22, and a third one would start at 54.
    for (const auto& enfant : FTable->ChildNodes()) {
        if (!EstLigne(enfant.get())) continue;
        auto* tr = static_cast<THtmlBlock*>(enfant.get());
        const auto it = std::find(FRowsTr.begin(), FRowsTr.end(), tr);
        const int32_t hauteurTr = tr->RealSize(tr->FHeight);
        if (it == FRowsTr.end()) {
            if (tr->ChildNodes().empty() && tr->FHeight > 0) somme += int64_t(hauteurTr) + sp;
            continue;
        }
        const std::size_t r = std::size_t(it - FRowsTr.begin());
        FCacheTops[r] = Saturer(somme);
        // A declared row height can raise the row but not lower it below its cells.
        if (hauteurTr > FCacheRowHeights[r]) {
            FCacheRowHeights[r] = hauteurTr;
            for (auto& p : FCells[r])
                if (p.Block && p.Block->FRowSpan == 0) p.FinalSize.cy = hauteurTr;
        }
        somme += int64_t(FCacheRowHeights[r]) + sp;
    }

    const int32_t debut = APos.Y;
    for (std::size_t r = 0; r < FCells.size(); ++r) {
        APos.Y = Saturer(int64_t(debut) + FCacheTops[r]);
        // The tallest cell counts, including one that reaches down into the next rows, so such a
        // cell has to fit from the row it starts in.
        int32_t t = FCacheRowHeights[r];
        for (const auto& p : FCells[r])
            if (p.Block) t = std::max(t, p.FinalSize.cy);
        bool continuer = false;
        if (!RowFits(ARect, APos.Y, t, continuer)) {
            resultat = false;
            if (!continuer) break;
        } else {
            APos.Y = Saturer(int64_t(APos.Y) + t);
        }
        for (std::size_t c = 0; c < FCells[r].size(); ++c) {
            TypeCellSizes& p = FCells[r][c];
            if (!p.Block) continue;
            THtmlBlock* b = p.Block;
            const int32_t gauche = FCacheLefts[c], haut = FCacheTops[r];
            // Boxes are stored relative to the start of the grid, and PlaceCell turns them into
            // document positions.
            p.Boite = {gauche, haut, Saturer(int64_t(gauche) + p.FinalSize.cx), Saturer(int64_t(haut) + p.FinalSize.cy)};
            const int32_t w = p.FinalSize.cx;
            // Paddings are taken at the final width of the cell. Once a row has overflowed, the
            // content box runs to the bottom of the cell, which gives the bottom padding over to
            // the content.
            p.Contenu = {Saturer(int64_t(p.Boite.Left) + b->GetPaddingGauche(w)), Saturer(int64_t(p.Boite.Top) + b->GetPaddingHaut()),
                         Saturer(int64_t(p.Boite.Right) - b->GetPaddingDroit(w)),
                         resultat ? Saturer(int64_t(p.Boite.Bottom) - b->GetPaddingBas()) : p.Boite.Bottom};
            p.Place = true;
            PlaceCell(p, ARect, debut);
        }
    }
    return resultat;
}

bool TTableManager::DrawGrid(const TRect& ARect, TPoint& APos)
{
    // A layout that failed leaves no width to draw, and the table is reported as not finished.
    if (FWidthFinal < 1 || FTableSize.cy < 1) return false;
    THtmlDocument& d = Doc();
    bool resultat = true;
    APos.X = ARect.Left;
    int32_t maxX = ARect.Left;
    // A caption with text that finds no room is not all there either.
    if (FCaption && (FCaptionCalcRect.IsEmpty() || !d.DrawNode(FCaption, FCaptionCalcRect, APos, maxX))
        && !THtmlDocument::GetNodeText(FCaption).trimmed().isEmpty())
        d.FTexteCoupe = true;
    TCanvas& canvas = *d.Canvas();
    canvas.Pen.Width = FTable->RealDPISize(1);
    canvas.Brush.Style = TBrushStyle::bsClear;
    const int32_t debut = APos.Y;
    for (std::size_t r = 0; r < FCells.size(); ++r) {
        APos.Y = Saturer(int64_t(debut) + FCacheTops[r]);
        bool continuer = false;
        if (!RowFits(ARect, APos.Y, FCacheRowHeights[r], continuer)) {
            resultat = false;
            if (!continuer) break;
        } else {
            APos.Y = Saturer(int64_t(APos.Y) + FCacheRowHeights[r]);
        }
        for (auto& p : FCells[r]) {
            if (!p.Block || !p.Place) continue;
            THtmlBlock* b = p.Block;
            // The cells are placed again from the drawing's own origin, which can differ from that
            // of the layout.
            PlaceCell(p, ARect, debut);
            const TRect contenu = b->FRects[1];
            // A box without room shows nothing: what it holds is lost if it has text (a table
            // with a caption but no cell measures nothing wide).
            if (Largeur(contenu) <= 0) {
                if (!b->MasqueDebordement() && !THtmlDocument::GetNodeText(b).trimmed().isEmpty()) d.FTexteCoupe = true;
                continue;
            }
            d.ResetLine();
            d.ApplyNodeFont(b);
            if (canvas.Brush.Style != TBrushStyle::bsClear) canvas.FillRect(contenu);
            TPoint plume = contenu.TopLeft();
            // FinalSize holds the height of the row and OrigSize that of the content, so the
            // difference is the free height. With 100 and 40, a centred cell starts 30 lower.
            const int32_t libre = p.FinalSize.cy - p.OrigSize.cy;
            switch (b->FVAlign) {
            case TypeVAlignment::vaInherit:
            case TypeVAlignment::vaAlignCenter: plume.Y = Saturer(int64_t(plume.Y) + libre / 2); break;
            case TypeVAlignment::vaAlignBottom: plume.Y = Saturer(int64_t(contenu.Bottom) - p.OrigSize.cy); break;
            case TypeVAlignment::vaAlignTop: break;
            }
            if (b->EstAligne()) b->InitLignes();
            int32_t m = contenu.Left;
            // Content that does not go in the box it was measured in is not all there.
            if (!d.DrawChildNodes(b, contenu, plume, m) && !b->MasqueDebordement()) d.FTexteCoupe = true;
            d.ResetLine();
        }
    }
    // Frames come after all the contents so that no cell background covers them. The table's
    // frames are drawn first and the cells' own borders over them.
    if (FTable->ADesBordures()) {
        const int32_t g = InflateBorder();
        TRect cadre = Agrandi({ARect.Left, debut, Saturer(int64_t(ARect.Left) + FWidthFinal), APos.Y}, g);
        // The final width counts a gap after the last column, which is taken off here. Columns of
        // 50 and 30 with a spacing of 2 give 84, while the last cell ends at 82. Widened by 1 and
        // reduced by 2, the frame ends at 83, one pixel past that cell.
        cadre.Right = Saturer(int64_t(cadre.Right) - CellSpacing());
        FTable->FDrawBorderRect = cadre;
        FTable->DrawBorders(canvas);
        for (const auto& l : FCells) {
            for (const auto& p : l) {
                if (!p.Block || !p.Place || p.Block->FRects.empty()) continue;
                const TRect& boite = p.Block->FRects[0];
                if (Largeur(boite) <= 0 || Hauteur(boite) <= 0) continue;
                FTable->FDrawBorderRect = Agrandi(boite, g);
                FTable->DrawBorders(canvas);
            }
        }
    }
    const int32_t sp = CellSpacing();
    for (const auto& l : FCells) {
        for (const auto& p : l) {
            if (!p.Block || !p.Place || p.Block->FRects.empty() || !p.Block->ADesBordures()) continue;
            TRect boite = p.Block->FRects[0];
            if (sp > 1 && sp % 2 == 0 && p.Block->FRowSpan == 0) {
                boite.Right = Saturer(int64_t(boite.Right) - 1);
                boite.Bottom = Saturer(int64_t(boite.Bottom) - 1);
            }
            p.Block->FDrawBorderRect = boite;
            p.Block->DrawBorders(canvas);
        }
    }
    return resultat;
}

void TTableManager::AdvanceAfter(TPoint& APos) const
{
    APos.Y = Saturer(int64_t(APos.Y) + Doc().LineSpacingPx() + 2 * int64_t(CellSpacing()) + FTable->GetMargeBas());
}

// ---- The document's table routine ----

bool THtmlDocument::DrawTable(THtmlBlock* ATable, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Without room for a fresh line the table is not started, and its manager and rectangles stay
    // as they were.
    if (!StartOnFreshLine(ARect, APos, AMaxX)) return false;
    if (!IsDrawing()) ATable->ViderLignes();
    const TRect contenu = ATable->GetRectContenu(ARect, APos);
    APos = contenu.TopLeft();
    // The manager stays on the table block, so the layout computed while measuring serves the
    // drawing that follows.
    if (!ATable->FTM) ATable->FTM.reset(new TTableManager(ATable));
    TTableManager& tm = *ATable->FTM;
    tm.Canvas = FCanvas;
    // Only the first caption is drawn: the text of another is not all there.
    if (tm.LegendesIgnorees()) FTexteCoupe = true;
    bool r = false;
    if (!IsDrawing()) {
        r = tm.ComputeLayout(contenu, APos);
    } else {
        if (tm.NeedsLayout(contenu)) {
            // The layout needed here must measure and not draw, so the calculation option is set
            // for its duration and the caller's options return even if it throws. It works on a
            // copy of the position because DrawGrid has to start from the original one.
            const TypeDrawOptions options = FDrawOptions;
            FDrawOptions.Inclure(Opt::doCalcSize);
            TPoint p = APos;
            try {
                tm.ComputeLayout(contenu, p);
            } catch (...) {
                FDrawOptions = options;
                throw;
            }
            FDrawOptions = options;
        }
        r = tm.DrawGrid(contenu, APos);
    }
    // A table without a cell has nothing to draw and loses nothing, unless it holds text.
    const bool vide = tm.MaxCols() == 0;
    // The position moves past the table only when the table is complete. A table without cells
    // takes no space after it.
    if (vide) r = GetNodeText(ATable).trimmed().isEmpty();
    else if (r) tm.AdvanceAfter(APos);
    const int32_t bas = std::max(APos.Y, contenu.Top);
    // FRects records the width the table really takes and FCalcRects the natural width of its
    // columns with the gaps.
    ATable->FRects = {{contenu.Left, contenu.Top, Saturer(int64_t(contenu.Left) + tm.WidthFinal()), bas}};
    ATable->FCalcRects = {{contenu.Left, contenu.Top, Saturer(int64_t(contenu.Left) + tm.WidthOrigine()), bas}};
    APos.X = ARect.Left;
    // While measuring, a table widened to its declared width reports its natural width, so the
    // block around it is not forced to the full room. While drawing, the real width is reported.
    const int32_t largeur = !IsDrawing() && tm.Layout() == TL::tlExpanded ? tm.WidthOrigine() : tm.WidthFinal();
    // What separates the content from the right edge of the area is added back. With content from
    // 10 to 490 in an area ending at 500, a table of 200 reaches 220.
    const int64_t droite = int64_t(contenu.Left) + largeur + int64_t(ARect.Right) - contenu.Right;
    // A content box turned inside out by huge borders reaches no further than its box.
    AMaxX = std::max(AMaxX, Saturer(contenu.Right < contenu.Left ? std::min<int64_t>(droite, ARect.Right) : droite));
    return r;
}
