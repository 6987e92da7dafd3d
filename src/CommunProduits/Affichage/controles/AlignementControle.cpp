/*
 * Keeps a child's alignment and margins as two dynamic properties on the widget and reads them
 * back into one record. The setters are independent of each other, and the reader falls back to
 * the record's defaults for whatever is absent or malformed.
 */
#include "CommunProduits/Affichage/controles/AlignementControle.h"

#include <QList>
#include <QVariant>
#include <QWidget>

namespace {
// Kept on the child itself, so that it goes with it.
constexpr const char* ProprieteAlign = "vwAlign";
constexpr const char* ProprieteMarges = "vwMarges";
} // namespace

void DefinirAlignement(QWidget* AControle, TAlign AAlign)
{
    if (AControle) AControle->setProperty(ProprieteAlign, int(AAlign));
}

void DefinirMarges(QWidget* AControle, bool AAvecMarges, const QMargins& AMarges)
{
    if (!AControle) return;
    if (!AAvecMarges) {
        // An invalid QVariant removes the dynamic property, so AlignementDe finds no list and
        // leaves AvecMarges false.
        AControle->setProperty(ProprieteMarges, QVariant());
        return;
    }
    AControle->setProperty(ProprieteMarges,
                           QVariant::fromValue(QList<int>{AMarges.left(), AMarges.top(), AMarges.right(), AMarges.bottom()}));
}

TAlignementControle AlignementDe(const QWidget* AControle)
{
    TAlignementControle a;
    if (!AControle) return a;
    const QVariant align = AControle->property(ProprieteAlign);
    if (align.isValid()) {
        const int v = align.toInt();
        // A stored number outside alNone to alClient is ignored, and Align stays alNone.
        if (v >= int(TAlign::alNone) && v <= int(TAlign::alClient)) a.Align = TAlign(v);
    }
    const QList<int> marges = AControle->property(ProprieteMarges).value<QList<int>>();
    if (marges.size() == 4) {
        a.AvecMarges = true;
        a.Marges = QMargins(marges[0], marges[1], marges[2], marges[3]);
    }
    return a;
}
