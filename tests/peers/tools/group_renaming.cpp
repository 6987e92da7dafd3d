// The two renaming patterns of old user groups, then, for each name read on standard input (UTF-8,
// one per line), whether each pattern finds it: "A P" as 0 or 1, one line per name.
#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile entree;
    if (!entree.open(stdin, QIODevice::ReadOnly)) return 2;
    std::printf("%s\n%s\n", QString::fromUtf16(MotifAssistantsEducation).toUtf8().constData(),
                QString::fromUtf16(MotifPsychologuesEN).toUtf8().constData());
    for (const QString& nom : QString::fromUtf8(entree.readAll()).split(QLatin1Char('\n'))) {
        if (nom.isEmpty()) continue;
        std::printf("%d %d\n", int(NomCorrespond(MotifAssistantsEducation, nom)), int(NomCorrespond(MotifPsychologuesEN, nom)));
    }
    return 0;
}
