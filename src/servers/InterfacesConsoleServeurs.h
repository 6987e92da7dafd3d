#pragma once
// What the administered servers take from the console's shell and screens, and from the
// service-manager layer: interfaces here, implemented by those screens (tests give fakes).
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "application/identite/InformationApplication.h"
#include "application/update/ClientSvcMaj.h"
#include "core/ObjetInterfacable.h"
#include <QString>
#include <cstdint>
#include <functional>

class TEntiteAdministrable;
struct IInterlocuteur;

// The same object locks or unlocks one entity under the console lock.
struct IVerrouillageAdminAS : virtual IInterface
{
    VW_INTERFACE(IVerrouillageAdminAS, "{8D3E6A12-4C7B-4E90-B5F1-2A9C0D7E3B68}")
    virtual void VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) = 0;
};

// The state of a server's system service, from the service-manager layer.
struct IEtatServicesSysteme : virtual IInterface
{
    VW_INTERFACE(IEtatServicesSysteme, "{C41F7E03-6A25-4B8D-9E3C-75B2D0A18F46}")
    // 4 while running (the codes of the service manager).
    virtual uint32_t EtatDuService(const QString& ANom) = 0;
    virtual bool ServiceEstInstalle(const QString& ANom) = 0;
};
inline constexpr uint32_t EtatServiceDemarre = 4;

// The console's main window, as the servers' screens need it.
struct IFenetrePrincipaleConsole : virtual IInterface
{
    VW_INTERFACE(IFenetrePrincipaleConsole, "{1E6A9B47-3D0C-4F28-A571-C89E2B64D03F}")
    virtual bool EstMinimisee() = 0;
};

// The control that shows an entity's pages.
struct IControleAffichageEntite : virtual IInterface
{
    VW_INTERFACE(IControleAffichageEntite, "{A7D20C5E-81F4-4B3A-96E0-3F5C1B8D2E79}")
    virtual void ReconstruireOnglets() = 0;
    // Disabled, the control has no current page and its tabs take no click.
    virtual void SetEnabled(bool AActif) = 0;
    // Shows the page of that key as a click on its tab would (its activation checks first);
    // false when there is none or it refused.
    virtual bool SelectionnerPage(const QString& AIdentifiant) = 0;
};

// The identification of the application at the other end of a connected interlocutor; nil when
// it cannot be read.
struct ILectureInformationApplicationPair : virtual IInterface
{
    VW_INTERFACE(ILectureInformationApplicationPair, "{3F8B1D6C-0E52-47A9-B3D4-9A6E2C71F058}")
    virtual RefPtr<IInformationApplication> LireInformationApplication(IInterlocuteur* AInterlocuteur) = 0;
};

// The tick count the servers' delays are measured with (TickCourantMs unless a test sets one).
uint64_t TickServeursAdministres();
void DefinirHorlogeServeursAdministres(std::function<uint64_t()> AHorloge);

// Services that the process-wide extensions dictionary holds; nil when none is registered.
RefPtr<IEtatServicesSysteme> GetEtatServicesSysteme();
RefPtr<IFenetrePrincipaleConsole> GetFenetrePrincipaleConsole();
RefPtr<ILectureInformationApplicationPair> GetLectureInformationApplicationPair();
