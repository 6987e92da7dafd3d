// The server process of the TCP tests: listens on 127.0.0.1 (a free port, written to the file
// given as argument), publishes the sample service over framed TCP, says "pret" and serves
// until its input closes. A second argument names an INI file of the server's settings.
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    PreparerCanalEssai();
    int code = 0;
    {
        TPosteTcpEssai poste(true, 0, AttributsServeurEssai);
        if (argc >= 3 && !LireReglagesServeurTcp(QString::fromLocal8Bit(argv[2]), poste.ClientServeur->Serveur()->Reglages())) {
            std::fprintf(stderr, "reglages illisibles : %s\n", argv[2]);
            return 1;
        }
        try {
            poste.Interlocuteur->Activer(true);
        } catch (const std::exception& E) {
            std::fprintf(stderr, "%s\n", E.what());
            return 1;
        }
        QFile port(QString::fromLocal8Bit(argv[1]));
        if (!port.open(QIODevice::WriteOnly)) return 1;
        port.write(QByteArray::number(poste.PortEcoute()));
        port.close();
        code = AttendreFinDeLEntree(poste.Attente.Get());
    }
    return code;
}
