// A tab strip in one window and another window beside it, on a real X server. Prints
// "ready <tab x> <tab y> <other x> <other y>" (screen points) once both are shown, then "menu 1"
// when a pop-up menu appears and "menu 0" when it goes; ends when its input closes.
#include "CommunProduits/Affichage/onglets/VWControleCollectionAffichage.h"
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TCollectionAffichage collection;
    auto* planning = NewObject<TObjetAffichage>(&collection, QStringLiteral("Planning"));
    planning->SetLibelle(QStringLiteral("Planning"));
    auto* resources = NewObject<TObjetAffichage>(&collection, QStringLiteral("Ressources"));
    resources->SetLibelle(QStringLiteral("Ressources"));
    auto* sub = new TCollectionAffichage(resources);
    resources->SetSousCollection(sub);
    (NewObject<TObjetAffichage>(sub, QStringLiteral("Salles")))->SetLibelle(QStringLiteral("Salles"));
    (NewObject<TObjetAffichage>(sub, QStringLiteral("Materiel")))->SetLibelle(QStringLiteral("Matériel"));
    collection.SetObjetAffichageCourant(planning);

    QWidget window;
    window.setGeometry(40, 40, 600, 30);
    auto* strip = new TVWControleCollectionAffichage(&window);
    strip->setGeometry(0, 0, 600, 30);
    strip->AffecterCollection(&collection);
    QWidget other;
    other.setGeometry(40, 400, 300, 200);
    other.show();
    window.show();
    window.activateWindow();

    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool open = QApplication::activePopupWidget() != nullptr;
        if (open != shown) {
            shown = open;
            std::printf("menu %d\n", open ? 1 : 0);
            std::fflush(stdout);
        }
    });
    watch.start(20);
    QTimer::singleShot(500, [&] {
        TGraphicTab* tab = strip->TrouverOngletParId(QStringLiteral("Ressources"));
        const QPoint t = tab->mapToGlobal(tab->rect().center());
        const QPoint o = other.mapToGlobal(other.rect().center());
        std::printf("ready %d %d %d %d\n", t.x(), t.y(), o.x(), o.y());
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) app.quit();
    });
    return app.exec();
}
