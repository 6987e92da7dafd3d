#pragma once
// The gallery page of the two-list transfer control: the origin with a selection beside the
// destination and its arrows, then the same control with its origin emptied.
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "serialisation/options/ListeTransfert.h"

#include <QStringList>

class TCanvas;
class TVWSkinTransfert;
class QWidget;

void PageTransfert(TCanvas& ACanvas);

// The gallery's column of a transfer list: each row shows the name the control's element stands
// for, taken round the given names.
class TColonneElementGalerie : public TInfoColonne
{
public:
    TColonneElementGalerie(TVWSkinTransfert* AControle, TypeListeSelection ACote, const QString& ATitre,
                           int32_t ALargeur, QStringList ANoms);
    void DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

private:
    TVWSkinTransfert*  FControle;
    TypeListeSelection FCote;
    QStringList        FNoms;
};

// A host widget drawn on the gallery's grey with its children, under a title line.
void PeindreWidgetGalerie(TCanvas& ACanvas, QWidget& AHote, int32_t AX, int32_t AY);
