#pragma once
// The side a control is stacked on, as a container that places its children itself keeps it
// for each child (docs/disposition.md): the alignment, and the margins taken around the child
// when it aligns with them. The minimum-size and stacking routines of the forms read it; a
// child without one counts as unaligned.
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include <QMargins>

class QWidget;

struct TAlignementControle
{
    TAlign   Align = TAlign::alNone;
    bool     AvecMarges = false;   // AlignWithMargins
    QMargins Marges;
};

void DefinirAlignement(QWidget* AControle, TAlign AAlign);
void DefinirMarges(QWidget* AControle, bool AAvecMarges, const QMargins& AMarges = QMargins(3, 3, 3, 3));
TAlignementControle AlignementDe(const QWidget* AControle);
