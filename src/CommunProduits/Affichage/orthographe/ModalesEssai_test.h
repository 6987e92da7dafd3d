#pragma once
// What the tests of the modal forms share: acting on the next modal window of a class once it is
// on screen, from inside its own loop.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Gives up after the time-out; the action runs once, and the window is closed after it when the
// action left it open.
template <class T>
void QuandFicheModale(std::function<void(T*)> AAction, int32_t ATempsMax = 5000)
{
    auto* minuterie = new QTimer(qApp);
    auto horloge = std::make_shared<QElapsedTimer>();
    horloge->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, horloge, AAction = std::move(AAction), ATempsMax] {
        auto* f = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!f || !f->isVisible()) {
            if (horloge->elapsed() < ATempsMax) return;
        } else {
            minuterie->stop();
            const QPointer<T> garde(f);
            AAction(f);
            // an action that failed half-way must not leave the test waiting on the window
            if (garde && garde->isVisible()) garde->close();
        }
        minuterie->stop();
        minuterie->deleteLater();
    });
    minuterie->start(20);
}
