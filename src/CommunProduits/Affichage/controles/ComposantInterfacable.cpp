/*
 * Answers interface queries on widgets by casting, and walks the widget tree with windows cut off
 * from their owners.
 */
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"

#include <QWidget>

HRESULT TComposantInterfacable::QueryInterface(const TGUID& AIid, void** AObj)
{
    void* tmp = nullptr;
    if (GetInterface(AIid, &tmp)) {
        *AObj = tmp;
        return S_OK;
    }
    // The caller's pointer is left untouched on this path, so the result must be tested before it
    // is read.
    return E_NOINTERFACE;
}

bool TComposantInterfacable::GetInterface(const TGUID& AIid, void** AObj)
{
    if (AIid != IInterface::IID) return false;
    *AObj = static_cast<IInterface*>(this);
    return true;
}

RefPtr<IInterface> InterfaceDeObjet(QObject* AObjet)
{
    // A widget under destruction is down to its Qt base by then: the cast answers nil.
    return RefPtr<IInterface>(dynamic_cast<IInterface*>(AObjet));
}

bool EstEnDestruction(const QObject* AObjet)
{
    // The cast gives null for a null object or one of another class, and both count as not being
    // destroyed.
    const auto* c = dynamic_cast<const TComposantInterfacable*>(AObjet);
    return c && c->EnDestruction();
}

QWidget* ParentControle(const QWidget* AControle)
{
    // Tested first, because parentWidget would return the owner of a dialog.
    if (!AControle || AControle->isWindow()) return nullptr;
    return AControle->parentWidget();
}

QList<QWidget*> ControlesEnfants(const QWidget* AControle)
{
    QList<QWidget*> enfants;
    if (!AControle) return enfants;
    for (QObject* o : AControle->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            enfants.append(w);
    return enfants;
}
