// The test server of the login side-data tests: publishes the observing service on a named pipe
// with its side data (a recorder, the token and the languages handlers), writes "pret" once it
// listens, and serves until its standard input closes.
//
// Usage: serveur_login_essai <sockets folder> <pipe name>
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/login/LoginDeuxProcessus_testsupport.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_login_essai <dossier> <nom>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    DeclarerClassesLoginEssai();
    int code = 0;
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai);
        const RefPtr<TSessionsServeurEssai> sessions(NewObject<TSessionsServeurEssai>());
        const RefPtr<TAnnexesServeurEssai> annexes(NewObject<TAnnexesServeurEssai>(sessions.Get()));
        poste.Interlocuteur->SetGestionDonneesAnnexes(annexes.Get());
        const RefPtr<TServiceLoginEssai> service(NewObject<TServiceLoginEssai>(poste.Interlocuteur.Get(), sessions.Get()));
        code = ServirJusquALaFinDeLEntree(poste);
        poste.Interlocuteur->SetGestionDonneesAnnexes(nullptr);
    }
    return code;
}
