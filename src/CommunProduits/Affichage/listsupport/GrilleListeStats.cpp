// The descriptors of the selected cells, and their hand-over to the statistics of the owner in
// spreadsheet mode.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/listsupport/DessinCellules.h"

#include <algorithm>

// Turns the selection into one descriptor per cell: coordinates are gathered first, then each cell
// is prepared under a capture and described by GetInfosCellExport. For iceStat and iceParseur the
// selected cells keep their selection order and selected rows are ignored. Other kinds expand the
// selected rows if there are any, or else sort the cells by row, then column.
// EnvoyerSelectionStats asks for the iceStat form.
QList<TypeInfosCell> TVelloriaListe::GetInfosCellSelection(TypeInfoCellExport AKind)
{
    std::vector<TListCoord> cellules;
    const bool ordreSelection = AKind == TypeInfoCellExport::iceStat || AKind == TypeInfoCellExport::iceParseur;
    if (ordreSelection || FLignesSelectionnees.Count() == 0) {
        cellules = FCellulesSelectionnees.Items();
        if (!ordreSelection)
            std::stable_sort(cellules.begin(), cellules.end(), [](TListCoord A, TListCoord B) {
                return A.Y != B.Y ? A.Y < B.Y : A.X < B.X;
            });
    } else {
        for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i) {
            // Selected rows are numbered from 1 at the first data row: with FFixedRows at 2, entry
            // 1 gives grid row 2.
            const int32_t r = int32_t(FLignesSelectionnees[i]) + FFixedRows - 1;
            for (int32_t c = 0; c < FColCount; ++c) cellules.push_back({c, r});
        }
    }
    QList<TypeInfosCell> r;
    r.reserve(qsizetype(cellules.size()));
    TInfoDessinListe info;
    CalcDrawInfoXY(info, 65535, 65535);
    TInfoDessinListe vue;
    CalcDrawInfo(vue);
    std::unique_ptr<TCaptureCellules> capture;
    // A capture already in progress is reused; one opened here ends when the pointer goes out of
    // scope.
    if (!FDessin->EstEnCaptureInfosCell()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meInfosCell);
    TMarcheLignes marche(*FOwner);
    for (const TListCoord& c : cellules) {
        TypeInfosCell infos;
        if (c.Y >= FFixedRows && c.Y < FRowCount && c.X >= 0 && c.X < FColCount) {
            marche.Ligne(c);
            FDessin->PreparerCelluleCapture(Rect(0, 0, GetColWidths(c.X), GetRowHeights(c.Y)));
            GetInfosCellExport(infos, info, c, AKind, &vue);
        } else {
            // A coordinate outside the grid still yields a default descriptor, so the result keeps
            // the count and order of the coordinates.
            infos.DefaultsProps(TRect{}, TPoint{c.X, c.Y});
        }
        r.append(std::move(infos));
    }
    marche.Fermer();
    return r;
}

void TVelloriaListe::EnvoyerSelectionStats()
{
    if (!FOwner->ModeTableur()) return;
    QList<TypeInfosCell> cellules = GetInfosCellSelection(TypeInfoCellExport::iceStat);
    FOwner->EnvoyerSelectionStats(cellules);
}

void TVelloriaListe::SelectionnerCellulesLigne(int32_t ARow, bool ABasculer)
{
    FLignesSelectionnees.Clear();
    bool ajouter = true;
    if (ABasculer) {
        // Column 0 alone decides the toggle: if it was selected the row is taken out, otherwise
        // the whole row is added. The row's cells are filtered out first in both cases, so
        // completing a partly selected row creates no duplicates.
        ajouter = !FCellulesSelectionnees.Contains({0, ARow});
        FCellulesSelectionnees.Filtrer([ARow](TListCoord c) { return c.Y != ARow; });
    } else {
        FCellulesSelectionnees.Clear();
        std::fill(FColonnesSelectionnees.begin(), FColonnesSelectionnees.end(), false);
    }
    if (!ajouter) return;
    FCellulesSelectionnees.Reserve(FCellulesSelectionnees.Count() + FColCount);
    for (int32_t x = 0; x < FColCount; ++x) FCellulesSelectionnees.Add({x, ARow});
}
