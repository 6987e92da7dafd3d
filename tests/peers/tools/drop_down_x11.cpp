// The drop-down list of in-cell combo boxes on a real X server, driven from its standard input:
// "ouvrir" opens it under the reference cell, "etat" tells whether it is open and whether the
// host window is still the active one. The host window is 400 x 300 at (50, 50); the cell is
// 120 x 18 at (20, 30) of it. In "autre" mode the program only shows a window of its own (the
// other application) and prints its X window id.
#include "CommunProduits/Affichage/dialogues/VWListBox.h"

#include <QApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

class THote : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawRect(20, 30, 120, 18);
    }
};

void Dire(const QString& ATexte)
{
    std::printf("%s\n", qPrintable(ATexte));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "autre") {
        QWidget autre;
        autre.setWindowTitle(QStringLiteral("Autre application"));
        autre.setGeometry(600, 400, 200, 150);
        autre.show();
        QTimer::singleShot(300, &autre, [&] { Dire(QStringLiteral("pret %1").arg(autre.winId())); });
        QSocketNotifier entree(0, QSocketNotifier::Read);
        QObject::connect(&entree, &QSocketNotifier::activated, &app, [&] {
            char c[256];
            if (read(0, c, sizeof c) <= 0) app.quit();
        });
        return app.exec();
    }

    THote hote;
    hote.setWindowTitle(QStringLiteral("Liste de l'hôte"));
    hote.setGeometry(50, 50, 400, 300);
    hote.setFocusPolicy(Qt::StrongFocus);
    hote.show();
    hote.activateWindow();
    TAutoCloseListBoxAbstractLinker lien(&hote);
    lien.SetOnCloseAccept([](TAbstractAutoCloseListBox* S) { Dire(QStringLiteral("acceptee %1").arg(S->GetItemIndex())); });
    lien.SetOnHide([](TAbstractAutoCloseListBox*) { Dire(QStringLiteral("fermee")); });

    QTimer::singleShot(500, &hote, [&] {
        const QPoint cellule = hote.mapToGlobal(QPoint(80, 39));
        const QPoint ailleurs = hote.mapToGlobal(QPoint(300, 250));
        Dire(QStringLiteral("pret %1 %2 %3 %4 %5").arg(hote.winId()).arg(cellule.x()).arg(cellule.y())
                 .arg(ailleurs.x()).arg(ailleurs.y()));
    });
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QByteArray tampon;
    QObject::connect(&entree, &QSocketNotifier::activated, &app, [&] {
        char c[256];
        const ssize_t n = read(0, c, sizeof c);
        if (n <= 0) {
            app.quit();
            return;
        }
        tampon.append(c, n);
        for (qsizetype i; (i = tampon.indexOf('\n')) >= 0;) {
            const QByteArray ordre = tampon.left(i).trimmed();
            tampon.remove(0, i + 1);
            if (ordre == "ouvrir") {
                lien.SetComboRect(TRect{20, 30, 140, 48});
                lien.DropDown(TPoint{20, 30}, {QStringLiteral("Salle 101"), QStringLiteral("Salle 102"), QStringLiteral("Gymnase")},
                              120, 18, 0);
                Dire(QStringLiteral("ouverte %1").arg(lien.ListBox()->winId()));
            } else if (ordre == "etat") {
                Dire(QStringLiteral("etat %1 %2").arg(lien.DroppedDown() ? 1 : 0)
                         .arg(QApplication::activeWindow() == &hote ? 1 : 0));
            }
        }
    });
    return app.exec();
}
