#include "servers/EtatServicesSysteme.h"
#include "application/ServiceControlManager.h"
#include "core/TempsUtc.h"

TEtatServicesSystemeGestionnaire::TEtatServicesSystemeGestionnaire(std::function<uint64_t()> AHorloge)
    : inherited(true), FHorloge(AHorloge ? std::move(AHorloge) : std::function<uint64_t()>([] { return TickCourantMs(); }))
{
}

uint32_t TEtatServicesSystemeGestionnaire::EtatDuService(const QString& ANom)
{
    const uint64_t maintenant = FHorloge();
    const auto it = FLus.constFind(ANom);
    if (it != FLus.constEnd() && maintenant - it->Moment < DureeValiditeMs) return it->Etat;
    const uint32_t etat = TServiceControlManager::EtatDuServiceNT(ANom);
    FLus.insert(ANom, {etat, maintenant});
    return etat;
}
