#pragma once
// What the data-server dialogs' tests share: acting on the next modal form of a class once it is
// on screen, from its own loop; a form that never shows fails the test, and one left open past
// the delay is closed so that a failing test cannot hang.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

template <typename T>
void QuandFicheModale(std::function<void(T*)> AAction, int32_t ATempsMax = 5000)
{
    auto* minuterie = new QTimer(qApp);
    auto horloge = std::make_shared<QElapsedTimer>();
    horloge->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, horloge, AAction = std::move(AAction), ATempsMax] {
        auto* f = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (f && f->isVisible()) {
            minuterie->stop();
            minuterie->deleteLater();
            AAction(f);
            return;
        }
        if (horloge->elapsed() < ATempsMax) return;
        ADD_FAILURE() << "fiche modale attendue absente";
        if (QWidget* autre = QApplication::activeModalWidget()) autre->close();
        minuterie->stop();
        minuterie->deleteLater();
    });
    minuterie->start(10);
}
