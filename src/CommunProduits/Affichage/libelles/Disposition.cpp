/*
 * Tells whether a widget is placed by its parent's layout, searching nested layouts depth first.
 */
#include "CommunProduits/Affichage/libelles/Disposition.h"

#include <QLayout>
#include <QWidget>

namespace {

bool Contient(const QLayout* ALayout, const QWidget* AControle)
{
    if (ALayout->indexOf(AControle) >= 0)
        return true;
    // indexOf sees only direct items, hence the descent; items that are not layouts return null
    // and are skipped.
    for (int i = 0; i < ALayout->count(); ++i)
        if (const QLayout* sous = ALayout->itemAt(i)->layout(); sous && Contient(sous, AControle))
            return true;
    return false;
}

} // namespace

bool EstPlaceParLayout(const QWidget* AControle)
{
    const QWidget* parent = AControle ? AControle->parentWidget() : nullptr;
    return parent && parent->layout() && Contient(parent->layout(), AControle);
}
