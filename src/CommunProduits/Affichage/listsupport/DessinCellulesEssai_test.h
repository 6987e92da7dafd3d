#pragma once
// A grid placed in a panel of a window, its cell drawing recorded on a recording canvas.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QWidget>

struct DcGrille
{
    QWidget FFenetre;
    QWidget* FPanneau = new QWidget(&FFenetre);
    QWidget* FAutre = new QWidget(&FFenetre);   // a control of the same form outside the list
    TProprietaireGrilleListeParDefaut FOwner;
    TVelloriaListe FGrille{&FOwner, FPanneau};
    TRecordingCanvas FCanvas{Rect(0, 0, 2000, 2000)};
    TDessinCellules FDessin{FGrille};

    explicit DcGrille(int32_t AHauteurLigne = 30)
    {
        FAutre->setFocusPolicy(Qt::StrongFocus);
        FGrille.SetDefaultRowHeight(AHauteurLigne);
        FGrille.ReinitialiserZoom();
        FDessin.SetCanvasImage(&FCanvas);
        FDessin.PreparerFonteCellule();
    }

    // The primitives of one kind.
    std::vector<TRecordedPrimitive> Du(TRecordedPrimitive::Genre AGenre) const { return FCanvas.DuGenre(AGenre); }
    std::vector<TRecordedPrimitive> Textes() const { return Du(TRecordedPrimitive::Genre::TextOut); }
    std::vector<TRecordedPrimitive> Remplissages() const { return Du(TRecordedPrimitive::Genre::FillRect); }
    int32_t HauteurLigne() const { return FCanvas.TextHeight(QStringLiteral("0")); }
};
