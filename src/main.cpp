// Program entry. The start-mode chooser comes with the application framework; for now the
// console starts its Qt application, runs the finalisation stages and ends cleanly.
#include "core/ClasseFinalisable.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Console d'administration"));
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    return 0;
}
