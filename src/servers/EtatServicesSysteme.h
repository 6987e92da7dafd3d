#pragma once
// The state of the servers' system services, read through the service manager. A state read
// stays for a second: the bar and the actions ask it at every refresh, and each reading starts
// systemctl.
#include "servers/InterfacesConsoleServeurs.h"
#include <QHash>
#include <functional>

class TEtatServicesSystemeGestionnaire : public TAvecInterfaces<TObjetInterfacable, IEtatServicesSysteme>
{
    VW_CLASS(TEtatServicesSystemeGestionnaire, TObjetInterfacable)
public:
    static constexpr uint64_t DureeValiditeMs = 1000;
    // AHorloge: the tick count unless a test gives one.
    explicit TEtatServicesSystemeGestionnaire(std::function<uint64_t()> AHorloge = {});

    uint32_t EtatDuService(const QString& ANom) override;
    bool ServiceEstInstalle(const QString& ANom) override { return EtatDuService(ANom) != 0; }
    // The next reading asks the service manager again (after an action on a service).
    void Oublier() { FLus.clear(); }

private:
    struct TLu
    {
        uint32_t Etat = 0;
        uint64_t Moment = 0;
    };
    std::function<uint64_t()> FHorloge;
    QHash<QString, TLu> FLus;
};
