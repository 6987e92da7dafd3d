// A running copy of a program for the tests of the closing of copies: with "obeit" it listens to
// the stop request of its own executable and ends on it (exit code 7); with "ignore" it does not
// listen. It writes "prete" once ready.
#include "network/MessagesInterProcessus.h"
#include <QCoreApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool obeit = argc > 1 && QByteArray(argv[1]) == "obeit";
    std::unique_ptr<TEcouteMessageInterProcessus> ecoute;
    if (obeit)
        ecoute = std::make_unique<TEcouteMessageInterProcessus>(
            EnregistrerMessageInterProcessus(QCoreApplication::applicationFilePath(), TypeOperationInterProcessus::OIP_ArretDemande),
            [] { QCoreApplication::exit(7); });
    std::printf("prete\n");
    std::fflush(stdout);
    return app.exec();
}
