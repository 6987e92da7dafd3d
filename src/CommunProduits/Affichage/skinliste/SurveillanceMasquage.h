/*
 * An event filter that runs its callback, when it has one, at each Hide event of an object it is
 * installed on, and lets the event go on.
 */
#pragma once
// Tells its panel when the watched window is hidden.
#include <QEvent>
#include <QObject>
#include <functional>

class TSurveillanceMasquage : public QObject
{
public:
    TSurveillanceMasquage(QObject* AParent, std::function<void()> AMasquee)
        : QObject(AParent), FMasquee(std::move(AMasquee))
    {
    }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Hide && FMasquee) FMasquee();
        return QObject::eventFilter(AObjet, AEvent);
    }

private:
    std::function<void()> FMasquee;
};
