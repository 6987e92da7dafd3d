/*
 * Turns line and column numbers of a page block into pixel rectangles, picks the grid for several
 * copies on a sheet, and records where page numbers go. A block must be reset before use, as its
 * geometry starts from the rectangle given there. After that, free lines and cell rectangles are
 * derived from the same reference line, reserve and line height, so moving the reference line
 * shifts what later calls return.
 */
#include "printing/BlocImpression.h"
#include "core/ResourceString.h"

#include <algorithm>
#include <utility>

VW_RESOURCESTRING(SPage, "Page");

void TBlocImpression::Reset(TCanvas* ACanvas, const TRect& ARect)
{
    FTaille = {ARect.Width(), ARect.Height()};
    FCanvas = ACanvas;
    FRect = ARect;
    // InitPositions leaves the line height alone, so the height is set here to the whole block:
    // until the caller chooses another, the block counts as one line.
    InitPositions();
    FHauteurCellule = FTaille.cy;
    FColonnes = nullptr;
}

void TBlocImpression::InitPositions()
{
    FNumLigneRef = 0;
    FPosLigneRef = 0;
    FReserve = 0;
}

void TBlocImpression::SetHauteurCellule(int32_t AValeur)
{
    // With a height of 400, a reserve of 40 and the reference line at 100, -1 gives 260. The value
    // is computed once and does not follow later changes of the reserve or reference line.
    FHauteurCellule = AValeur == -1 ? FTaille.cy - FReserve - FPosLigneRef : AValeur;
}

int32_t TBlocImpression::NbLignesLibres() const
{
    // a block without height for a line holds none
    if (FHauteurCellule <= 0) return 0;
    return (FTaille.cy - FReserve - FPosLigneRef) / FHauteurCellule;
}

void TBlocImpression::AvancerLigneRef(int32_t ADeltaLignes, bool ANumeroSuit)
{
    FPosLigneRef += ADeltaLignes * FHauteurCellule;
    if (ANumeroSuit) FNumLigneRef += ADeltaLignes;
}

TRect TBlocImpression::GetCellulesParNombre(int32_t ANumLigne, int32_t ANumCol, int32_t ANbLignes, int32_t ANbCols) const
{
    TRect r;
    r.Top = FRect.Top + FPosLigneRef + (ANumLigne - FNumLigneRef) * FHauteurCellule;
    r.Bottom = r.Top + ANbLignes * FHauteurCellule;
    if (!FColonnes) {
        r.Left = FRect.Left;
        r.Right = FRect.Right;
    } else {
        r.Left = FRect.Left + FColonnes->DecalageColonne(ANumCol);
        r.Right = ANbCols >= 0 ? FRect.Left + FColonnes->DecalageColonne(ANumCol + ANbCols) : FRect.Right;
    }
    return r;
}

TRect TBlocImpression::GetLignes(int32_t ANumLigne, int32_t ANbLignes) const
{
    return GetCellulesParNombre(ANumLigne, 0, ANbLignes, -1);
}

int32_t TBlocImpression::PremierPixelYLibre() const
{
    return FRect.Top + FPosLigneRef;
}

TypeGrilleBlocs TRepartiteurBloc::RepartirBlocs(int32_t ANbBlocTotal, bool AOrientationPaysage)
{
    TypeGrilleBlocs g;
    const int32_t n = ANbBlocTotal;
    // A count between two grids takes the larger one and leaves cells empty: 5 copies use 2 by 3.
    // Counts outside 2 to 64 match no branch and keep the default 1 by 1.
    if (n == 2) g = {1, 2};
    else if (n == 3) g = {1, 3};
    else if (n == 4) g = {2, 2};
    else if (n >= 5 && n <= 6) g = {2, 3};
    else if (n >= 7 && n <= 8) g = {2, 4};
    else if (n == 9) g = {3, 3};
    else if (n == 10) g = {2, 5};
    else if (n >= 11 && n <= 12) g = {3, 4};
    else if (n >= 13 && n <= 15) g = {3, 5};
    else if (n == 16) g = {4, 4};
    else if (n >= 17 && n <= 18) g = {3, 6};
    else if (n >= 19 && n <= 20) g = {4, 5};
    else if (n >= 21 && n <= 25) g = {5, 5};
    else if (n >= 26 && n <= 36) g = {6, 6};
    else if (n >= 37 && n <= 49) g = {7, 7};
    else if (n >= 50 && n <= 64) g = {8, 8};
    if (AOrientationPaysage && g.Colonnes != g.Lignes) std::swap(g.Colonnes, g.Lignes);
    return g;
}

std::set<uint8_t> TRepartiteurBloc::NbExactsPourRepartirBlocs()
{
    return {1, 2, 3, 4, 6, 8, 9, 10, 12, 15, 16, 18, 20, 25, 36, 49, 64};
}

TSize TRepartiteurBloc::DecoupageRegulier(int32_t ANbColonnes, int32_t ANbLignes, int32_t AGouttiereHorizontale,
                                          int32_t AGouttiereVerticale, TSize AZone)
{
    if (ANbColonnes <= 0 || ANbLignes <= 0) return {};
    // Gutters lie between cells, so there is one fewer than cells. The division drops the
    // remainder.
    return {(AZone.cx - (ANbColonnes - 1) * AGouttiereHorizontale) / ANbColonnes,
            (AZone.cy - (ANbLignes - 1) * AGouttiereVerticale) / ANbLignes};
}

TReservationRectsNumeroPage::TReservationRectsNumeroPage() : FPolice(std::make_unique<TPoliceImpression>())
{
    FPolice->Nom = QStringLiteral("Arial");
    FPolice->TailleSouhaitee = 8;
    FPolice->TailleMin = 3;
}

void TReservationRectsNumeroPage::Vider()
{
    FCouples.clear();
    FNombreElements = 0;
}

void TReservationRectsNumeroPage::Ajouter(int32_t ANumeroPage, const TRect& ARect)
{
    FCouples.push_back({ANumeroPage, ARect});
    FNombreElements = int32_t(FCouples.size());
}

QString TReservationRectsNumeroPage::StrPage()
{
    return LoadResString(SPage);
}

TRect TReservationRectsNumeroPage::DernierRect() const
{
    return FNombreElements > 0 ? FCouples[size_t(FNombreElements - 1)].Rect : RectParDefaut();
}

void TReservationRectsNumeroPage::SetDernierRect(const TRect& ARect)
{
    if (FNombreElements > 0) FCouples[size_t(FNombreElements - 1)].Rect = ARect;
}

TRect TReservationRectsNumeroPage::GetRectPageNumero(int32_t ANumeroPage) const
{
    // The first entry wins when a page was added twice.
    for (int32_t i = 0; i < FNombreElements; ++i)
        if (FCouples[size_t(i)].NumeroPage == ANumeroPage) return FCouples[size_t(i)].Rect;
    return RectParDefaut();
}
