#pragma once
// A menu entry whose click event receives its sender, as the screens' handlers expect; the
// entries are found by their object name.
#include "core/Methode.h"
#include <QAction>

class QObject;

// An event with its sender.
using TNotifyEvent = TMethode<void(QObject*)>;

class TMenuItem : public QAction
{
public:
    // ANom: the object name under which the entry is known.
    explicit TMenuItem(const QString& ANom, QObject* AParent = nullptr);

    // Triggering the entry calls it with the entry as sender.
    TNotifyEvent OnClick;
    void Click();
};
