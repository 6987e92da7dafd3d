#include "database/base/ControleurCommandesFichier.h"
#include "database/base/FichierNetBase.h"
#include <algorithm>

void TControleurCommandesFichier::RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes)
{
    // an open file is written (a handle that no longer answers fails the write: no check first);
    // a base without a file lives in memory only
    const QByteArray flux = OctetsCommandes(ACommandes, TypeActionCommandeSerialisee::ACS_DiffusionClient);
    if (FBase->Fichier() && FBase->Fichier()->GetFichierReseau()) {
        // the file mostly takes the clients' commands: their bytes, gathered once, serve it then
        const bool memes = std::all_of(ACommandes.begin(), ACommandes.end(), [](const TypeCommandeSerialisee& c) {
            return c.Flux.isEmpty()
                   || c.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier)
                          == c.Actions.Contient(TypeActionCommandeSerialisee::ACS_DiffusionClient);
        });
        if (memes) FBase->Fichier()->EcrireOctetsCommandes(flux);
        else FBase->Fichier()->EcrireCommandes(ACommandes);
    }
    if (flux.isEmpty()) return;
    for (TNetBase* client : Clients) client->Journal()->LireCommandes(flux, nullptr, false, true);
    if (Envoi) Envoi(flux);
}
