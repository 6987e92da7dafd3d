// The test server of the two-process tests: publishes the sample service through an interlocutor
// on a communication connector over a named pipe, writes "pret" once it listens, and serves until
// its standard input closes (the test that started it has gone or let it go).
//
// Usage: serveur_canal_essai <sockets folder> <pipe name> [<fd to echo>]
// The optional descriptor is one end of a socket pair whose bytes it sends back as they come:
// the benchmark's floor between the same two processes.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/ChiffreurAESSerialisable.h"
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_canal_essai <dossier> <nom> [<fd écho>]\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    // the connection key a test gives, in its stored form, as the start-up takes it from the options
    if (const QByteArray cle = qgetenv("CLE_CONNEXION_ESSAI"); !cle.isEmpty()) {
        try {
            AffecterCleConnexionStockee(QString::fromLatin1(cle));
        } catch (const std::exception& E) {
            std::fprintf(stderr, "%s\n", E.what());
            return 1;
        }
    }
    std::thread echo;
    if (argc > 3) {
        const int fd = std::atoi(argv[3]);
        echo = std::thread([fd] {
            char tampon[65536];
            for (;;) {
                const ssize_t n = read(fd, tampon, sizeof tampon);
                if (n <= 0 || write(fd, tampon, size_t(n)) != n) break;
            }
            close(fd);
        });
    }
    int code = 0;
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai);
        code = ServirJusquALaFinDeLEntree(poste);
    }
    if (echo.joinable()) echo.detach();
    return code;
}
