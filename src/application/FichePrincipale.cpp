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
