// The test server of the user-base services: holds its own user base in a file, publishes the
// users' and groups' modification services and the service handing its base on a named pipe,
// sends the command flow of each change to the connected consoles, writes "pret" once it
// listens, and serves until its standard input closes.
//
// Usage: serveur_base_utilisateurs_essai <sockets folder> <pipe name> <base file>
#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage : serveur_base_utilisateurs_essai <dossier> <nom> <fichier base>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    DeclarerServicesBaseUtilisateurs();
    int code = 0;
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai);
        TServeurBaseUtilisateursEssai serveur(poste.Interlocuteur.Get(), QString::fromLocal8Bit(argv[3]));
        // the server asks the connection cipher for its names, the session key for the rest
        const RefPtr<IProxyServiceInvocable> proxy = poste.Interlocuteur->GetListeProxies()->GetProxy(IServiceUtilisateur::IID);
        Interroger<IAvecInfoServiceInvocable>(proxy)->GetInfoService()->GetMethodeParNom(QStringLiteral("ModifierNom"))
            ->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
        code = ServirJusquALaFinDeLEntree(poste);
    }
    return code;
}
