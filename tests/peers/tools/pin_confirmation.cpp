// Prints the body of the new-PIN confirmation for the message given as the only argument (UTF-8),
// on one line.
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString message = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    std::printf("%s\n", CorpsConfirmationNouveauCodePIN(message).toUtf8().constData());
    return 0;
}
