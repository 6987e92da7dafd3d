// The administered server of the two-process tests: its interlocutor (a server's own, attribute
// 0x100) serves on a named pipe, writes "pret" once it listens, and serves until its standard
// input closes.
//
// Usage: serveur_administre_essai <sockets folder> <pipe name> [login]
// With "login", it also serves the administrator's login with one user, "Marie.Dupont".
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/LoginServeurEssai_testsupport.h"
#include <cstring>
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
    RefPtr<TServiceLoginServeurEssai> login;
    if (argc > 3 && std::strcmp(argv[3], "login") == 0) {
        const RefPtr<TServeurLoginEssai> serveur(NewObject<TServeurLoginEssai>());
        serveur->Utilisateurs << TUtilisateurEssai{QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"), 12};
        login = NewObject<TServiceLoginServeurEssai>(poste.Interlocuteur.Get(), serveur.Get());
    }
    const int r = ServirJusquALaFinDeLEntree(poste);
    login = nullptr;
    return r;
}
