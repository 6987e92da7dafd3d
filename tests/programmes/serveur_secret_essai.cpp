// The test server of the base-secret tests: publishes, beside the sample service, a stand-in of
// the server's asymmetric-secret service on a named pipe, writes "pret" once it listens, and
// serves until its standard input closes.
//
// Usage: serveur_secret_essai <sockets folder> <pipe name> <certificate name>
#include "communication/GestionChiffrementAsymSecretChiffrementSymetriqueClient.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/SecretChiffrementAsymEssai_testsupport.h"
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage : serveur_secret_essai <dossier> <nom> <certificat>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    DeclarerClassesSecurite();
    int code = 0;
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai | MasqueAttributsSecretChiffrement);
        const RefPtr<TServiceChiffrementAsymEssai> secret(
            NewObject<TServiceChiffrementAsymEssai>(poste.Interlocuteur->GetListeProxies(), QString::fromLocal8Bit(argv[3])));
        code = ServirJusquALaFinDeLEntree(poste);
    }
    return code;
}
