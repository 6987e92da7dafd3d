/*
 * Disables the application's eligible top-level windows for a while and restores those it
 * disabled. Desactiver fills two parallel lists, the windows and their focus widgets, and notes
 * the index of the active one. Reactiver walks the lists backwards and empties them, so a second
 * call finds nothing to do. The destructor calls it too.
 */
#include "CommunProduits/Affichage/controles/DesactivateurFenetres.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"

#include <QApplication>
#include <QWidget>

namespace {

bool EstFiche(const QWidget* AFenetre)
{
    const Qt::WindowType genre = AFenetre->windowType();
    return genre == Qt::Window || genre == Qt::Dialog;
}

} // namespace

TDesactivateurFenetres::~TDesactivateurFenetres()
{
    Reactiver();
}

void TDesactivateurFenetres::Desactiver()
{
    QWidget* active = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window that is already disabled is not recorded, so Reactiver will not enable it.
        if (!EstFiche(w) || !w->isVisible() || !w->testAttribute(Qt::WA_WState_Created) || !w->isEnabled())
            continue;
        if (const RefPtr<IRequeteFenetreDesactivable> r = InterfaceDe<IRequeteFenetreDesactivable>(w); r && r->ResterActive())
            continue;
        if (w == active) FIndexActive = int32_t(FFenetres.size());
        FFenetres.append(w);
        // a disabled window loses its focused control: it gets it back with the window
        FFocus.append(QPointer<QWidget>(w->focusWidget()));
    }
    // A separate pass, so that the focus widgets are all noted before any window is disabled.
    for (const QPointer<QWidget>& w : FFenetres)
        w->setEnabled(false);
}

void TDesactivateurFenetres::Reactiver()
{
    for (qsizetype i = FFenetres.size() - 1; i >= 0; --i) {
        if (!FFenetres[i]) continue;
        FFenetres[i]->setEnabled(true);
        QWidget* focus = FFocus[i].data();
        // The control may have moved to another window or been disabled meanwhile, or another may
        // have taken the focus.
        if (focus && focus->window() == FFenetres[i] && focus->isEnabled() && !FFenetres[i]->focusWidget())
            focus->setFocus(Qt::OtherFocusReason);
    }
    if (FIndexActive >= 0 && FFenetres[FIndexActive])
        FFenetres[FIndexActive]->activateWindow();
    FFenetres.clear();
    FFocus.clear();
    FIndexActive = -1;
}

RefPtr<IDesactivateurFenetres> CreerDesactivateurFenetres()
{
    return RefPtr<IDesactivateurFenetres>(NewObject<TDesactivateurFenetres>());
}
