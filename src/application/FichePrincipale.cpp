/*
 * Keeps a non-owning pointer to the declared main form and hands out one event type.
 */
#include "application/FichePrincipale.h"
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> GFichePrincipale;   // forgets a form that is destroyed
} // namespace

QWidget* FichePrincipale()
{
    return GFichePrincipale.data();
}

void DefinirFichePrincipale(QWidget* AFiche)
{
    GFichePrincipale = AFiche;
}

QEvent::Type EvenementAvantMenuContextuel()
{
    // registerEventType gives a new number at each call, so the static keeps the first.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
