// The smart search edit on a real X server, driven from its standard input: "etat" prints the
// edit's text, whether its list is shown, the list's X window, the chosen text and the screen
// centre of the list's second line. The host window is 400 x 300 at (50, 50); the edit is
// 160 x 20 at (20, 30) of it. In "autre" mode it only shows a window of its own (another
// application) and prints its X window id.
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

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
        // another application: a window of its own, its X id printed
        QWidget autre;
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
    QWidget hote;
    hote.setWindowTitle(QStringLiteral("Recherche"));
    hote.setGeometry(50, 50, 400, 300);
    hote.show();
    hote.activateWindow();
    auto* s = new TVWSmartSearch(&hote);
    s->setGeometry(20, 30, 160, 20);
    for (const char* nom : {"Marne", "Haute-Marne", "Marnes-la-Coquette", "Mayenne", "Marseille", "Martigues"})
        s->AddItem(QString::fromUtf8(nom), nullptr);
    s->show();
    s->setFocus();

    QTimer::singleShot(500, &hote, [&] {
        const QPoint edit = s->mapToGlobal(QPoint(80, 10));
        Dire(QStringLiteral("pret %1 %2 %3").arg(hote.winId()).arg(edit.x()).arg(edit.y()));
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
            if (ordre == "etat") {
                TVWListBoxForm* d = s->DropDown();
                const QRect ligne = d->ListBox()->visualItemRect(d->ListBox()->item(1));
                const QPoint centre = d->ListBox()->viewport()->mapToGlobal(ligne.center());
                Dire(QStringLiteral("etat %1 %2 %3 %4 %5 [%6] [%7]")
                         .arg(s->DroppedDown() ? 1 : 0)
                         .arg(d->winId())
                         .arg(centre.x())
                         .arg(centre.y())
                         .arg(s->hasFocus() ? 1 : 0)
                         .arg(s->text(), s->SelectedText()));
            }
        }
    });
    return app.exec();
}
