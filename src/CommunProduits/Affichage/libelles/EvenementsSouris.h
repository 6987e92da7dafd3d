#pragma once
// The mouse events the screens bind on a control: button down and up with the point in the
// control, and the double click, each with its sender.
#include "core/Methode.h"

#include <QMouseEvent>
#include <cstdint>

using TMouseEvent = TMethode<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)>;
using TEvenementClic = TMethode<void(QObject*)>;

// The control ABase with those events, called after its own handling.
template <typename ABase>
class TAvecEvenementsSouris : public ABase
{
public:
    using ABase::ABase;

    TMouseEvent    OnMouseDown;
    TMouseEvent    OnMouseUp;
    TEvenementClic OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        ABase::mousePressEvent(AEvent);
        Declencher(OnMouseDown, AEvent);
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        ABase::mouseReleaseEvent(AEvent);
        Declencher(OnMouseUp, AEvent);
    }
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override
    {
        ABase::mouseDoubleClickEvent(AEvent);
        if (OnDblClick)
            OnDblClick(this);
    }

private:
    void Declencher(const TMouseEvent& AEvenement, const QMouseEvent* ASouris)
    {
        if (!AEvenement)
            return;
        const QPoint p = ASouris->position().toPoint();
        AEvenement(this, ASouris->button(), ASouris->modifiers(), p.x(), p.y());
    }
};
