// The administered server of the two-process tests: its interlocutor (a server's own, attribute
// 0x100) serves on a named pipe, writes "pret" once it listens, and serves until its standard
// input closes.
//
// Usage: serveur_administre_essai <sockets folder> <pipe name>
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_administre_essai <dossier> <nom>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), 0x100);
    return ServirJusquALaFinDeLEntree(poste);
}
