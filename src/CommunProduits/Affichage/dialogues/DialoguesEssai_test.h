#pragma once
// What the dialog tests share: answering the modal box on screen with one of its buttons.
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

// Watches for the next modal dialog on screen and hands it to the action (in its own loop);
// gives up after the time-out.
inline void QuandDialogueVisible(std::function<void(TVWCustomBoiteDeDialogue*)> AAction, int32_t ATempsMax = 5000)
{
    auto* minuterie = new QTimer(qApp);
    auto* horloge = new QElapsedTimer;
    horloge->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, horloge, AAction = std::move(AAction), ATempsMax] {
        auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            if (horloge->elapsed() < ATempsMax) return;
        } else {
            AAction(d);
        }
        minuterie->stop();
        minuterie->deleteLater();
        delete horloge;
    });
    minuterie->start(20);
}

inline void RepondreAvec(TVWBDBouton ABouton)
{
    QuandDialogueVisible([ABouton](TVWCustomBoiteDeDialogue* d) {
        if (TVWButton* b = d->Bouton(ABouton)) QTest::mouseClick(b, Qt::LeftButton);
        else d->close();
    });
}
