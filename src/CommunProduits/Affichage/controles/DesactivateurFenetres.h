#pragma once
// Disables every window of the application during a modal task and gives them back afterwards.
#include "core/ObjetInterfacable.h"

#include <QList>
#include <QPointer>

class QWidget;

struct IDesactivateurFenetres : virtual IInterface
{
    VW_INTERFACE(IDesactivateurFenetres, "{C33A8B64-364F-40F4-AC22-31E21A0477E6}")
    virtual void Desactiver() = 0;
    virtual void Reactiver() = 0;
};

// A window that answers True is left enabled (the wait window does).
struct IRequeteFenetreDesactivable : virtual IInterface
{
    VW_INTERFACE(IRequeteFenetreDesactivable, "{8C0F68B9-CDDA-4BA3-A017-61BD96EA5913}")
    virtual bool ResterActive() = 0;
};

class TDesactivateurFenetres : public TAvecInterfaces<TObjetInterfacable, IDesactivateurFenetres>
{
    VW_CLASS(TDesactivateurFenetres, TObjetInterfacable)
public:
    TDesactivateurFenetres() : inherited(true) {}
    ~TDesactivateurFenetres() override;

    // Disables the visible, enabled windows (forms and dialogs) and remembers which was active.
    void Desactiver() override;
    // Enables again those that still exist, from the last to the first, and activates the one
    // that was active, each with the control that had the focus in it.
    void Reactiver() override;

private:
    QList<QPointer<QWidget>> FFenetres;   // a window closed and freed meanwhile is null
    QList<QPointer<QWidget>> FFocus;
    int32_t FIndexActive = -1;
};

RefPtr<IDesactivateurFenetres> CreerDesactivateurFenetres();
