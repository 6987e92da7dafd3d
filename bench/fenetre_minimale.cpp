// The anchor of the console's start: the least a Qt Widgets program does to show a main window
// with a menu bar. It runs until it is told to stop.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre minimale"));
    fenetre.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("Quitter"), &application, &QApplication::quit);
    fenetre.resize(1110, 800);
    fenetre.show();
    return application.exec();
}
