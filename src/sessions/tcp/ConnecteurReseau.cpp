#include "sessions/tcp/ConnecteurReseau.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SEnvoiSurConnexionClose, "Tentative d'envoi sur connexion close");

void TConnecteurReseau::EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible,
                                                    int32_t AIdEchange, int32_t AAutorisations, const QByteArray& ADonnees)
{
    if (EstActif()) {
        FCommuniquant->EnvoyerMessageIntermediaire(AIdentConnexion, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees);
        if (!EstActif()) throw EAbort(LoadResString(SEnvoiSurConnexionClose));
        return;
    }
    if (uint32_t(AAutorisations) & (DrapeauxMessage::NotificationCS | DrapeauxMessage::Callback)) return;
    throw EAbort(LoadResString(SEnvoiSurConnexionClose));
}
