// Prints the path a base-file dialog starts from, without recent bases.
// Usage: selection_base_path <extension> <sub-folder> <empty-if-generic 0|1>
#include "database/base/SessionDeTravail.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage : selection_base_path <extension> <sous-dossier> <0|1>\n");
        return 2;
    }
    QString chemin;
    CheminInitialSelectionBase(chemin, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                               argv[3][0] == '1');
    std::printf("%s\n", chemin.toUtf8().constData());
    return 0;
}
