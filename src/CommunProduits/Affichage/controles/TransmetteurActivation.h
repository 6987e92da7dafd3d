#pragma once
// Passing a container's enabled state on to all its descendants.
#include "core/Interface.h"
#include "core/Methode.h"

#include <QList>

class QObject;
class QWidget;

// Answered by the containers that pass their state on themselves: an ancestor's walk sets
// their own state but does not go below them.
struct ITransmetteurActivable : virtual IInterface
{
    VW_INTERFACE(ITransmetteurActivable, "{FA3FC292-502A-49F1-B424-7FA518C6347D}")
};

class TVWTransmetteurActivation
{
public:
    using TNotifyEvent = TMethode<void(QObject*)>;

    explicit TVWTransmetteurActivation(QWidget* AParent) : FParent(AParent) {}
    ~TVWTransmetteurActivation() { FParent = nullptr; }

    TNotifyEvent GetSurActivationB() const { return FSurActivation; }
    void SetSurActivationB(TNotifyEvent AEvent) { FSurActivation = AEvent; }

    // The parent's descendants take the state; once enabled, SurActivation fires with the parent.
    void MAJActivationDesDescandants(bool AActivation);

    // Each child not in the list takes the state (Qt's own flag of the widget, `setEnabled`);
    // the walk goes on below it unless it passes the state on itself or is in the list.
    static void TransmettreActivation(QWidget* AControl, bool AActivation,
                                      const QList<QWidget*>& AControlsAIgnorer = {});

private:
    TNotifyEvent FSurActivation;
    QWidget*     FParent;   // not owned
};
