/*
 * Connects the action's triggered signal to Click, which calls OnClick when set.
 */
#include "application/MenuItem.h"

TMenuItem::TMenuItem(const QString& ANom, QObject* AParent) : QAction(AParent)
{
    setObjectName(ANom);
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}
