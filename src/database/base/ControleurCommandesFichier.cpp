#include "database/base/ControleurCommandesFichier.h"
#include "database/base/FichierNetBase.h"

void TControleurCommandesFichier::RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes)
{
    // an open file is written (a handle that no longer answers fails the write: no check first);
    // a base without a file lives in memory only
    if (FBase->Fichier() && FBase->Fichier()->GetFichierReseau()) FBase->Fichier()->EcrireCommandes(ACommandes);
    const QByteArray flux = OctetsCommandes(ACommandes, TypeActionCommandeSerialisee::ACS_DiffusionClient);
    if (flux.isEmpty()) return;
    for (TNetBase* client : Clients) client->Journal()->LireCommandes(flux, nullptr, false, true);
    if (Envoi) Envoi(flux);
}
