#pragma once
// The interfaces of a control. A widget belongs to its Qt parent, so its interfaces are not
// counted (AddRef and Release answer -1) and a RefPtr to it never frees it.
//
//     class TMonPanneau : public QWidget, public TAvecInterfaces<TComposantInterfacable, ISkinnable>
//     {
//         VW_CLASS(TMonPanneau, TComposantInterfacable)
//         ...
//     };
//     RefPtr<ISkinnable> s = InterfaceDe<ISkinnable>(widget);   // nil for a widget that does not answer it
//
// A widget has no component state: nothing is loaded from a form resource, and the program has
// no design surface. The one state the controls ask for, "being destroyed", is a flag that the
// control's destructor sets first (`Destroying`), before it frees anything.
#include "core/Interface.h"
#include "core/Object.h"

#include <QList>

class QObject;
class QWidget;

class TComposantInterfacable : public TObject, public virtual IInterface
{
    VW_CLASS(TComposantInterfacable, TObject)
public:
    HRESULT QueryInterface(const TGUID& AIid, void** AObj) final;
    int32_t AddRef() final { return -1; }
    int32_t Release() final { return -1; }

    static bool ClasseImplemente(const TGUID& AIid) { return AIid == IInterface::IID; }

    // True once the control's destructor has begun: the tree walks pass it over.
    bool EnDestruction() const { return FEnDestruction; }

protected:
    virtual bool GetInterface(const TGUID& AIid, void** AObj);
    // First thing in the destructor of a control that answers interfaces.
    void Destroying() { FEnDestruction = true; }

private:
    bool FEnDestruction = false;
};

// The interface of a widget (or any object), nil when it does not answer it.
RefPtr<IInterface> InterfaceDeObjet(QObject* AObjet);
template <typename I>
RefPtr<I> InterfaceDe(QObject* AObjet)
{
    return Interroger<I>(InterfaceDeObjet(AObjet).Get());
}

// True when the control is one of ours whose destructor has begun.
bool EstEnDestruction(const QObject* AObjet);

// The control tree of the screens: a window (a form, a dialog) has no parent control even
// when Qt keeps an owner for it, and is no child control of that owner.
QWidget* ParentControle(const QWidget* AControle);
// The child controls, in the order of the parent's list.
QList<QWidget*> ControlesEnfants(const QWidget* AControle);
