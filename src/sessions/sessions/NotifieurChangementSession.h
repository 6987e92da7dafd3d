#pragma once
// The two notifiers of a sessions manager: the session-change notifier fans the manager's
// announcements out to any number of subscribers; the session-event notifier carries, the other
// way, what other parts ask of the manager. Both are multicast invokers in which a subscriber
// that raises does not stop the others.
#include "communication/InvocateurMultiple.h"
#include "sessions/sessions/SessionUtilisateur.h"

VW_ENUM(TypeEventImpactantSession, uint8_t, EIS_ChargementBase);

#define VW_SERVICE_INotifSession(METHODE)                                                              \
    METHODE(void, NouvelleSession, (RefPtr<ISessionUtilisateur>, ASession))                            \
    METHODE(void, ChangementSessionCourante, (RefPtr<ISessionUtilisateur>, ASession),                  \
            (int32_t, ANiveauImpersonnalisation))                                                       \
    METHODE(void, FermetureSession, (RefPtr<ISessionUtilisateur>, ASession))
VW_SERVICE_INVOCABLE(INotifSession, "{B735F2A3-1154-4141-B0E6-FF63AF2F78BD}", VW_SERVICE_INotifSession)

#define VW_SERVICE_INotifImpactSessionsUtilisateur(METHODE)                                             \
    METHODE(void, SurEvenementImpactantSessions, (TypeEventImpactantSession, AEvenement))               \
    METHODE(void, EntrerSectionImpersonnalisationEnTantQueApp, (TypeContexteImpersonnalisation&, AContexte)) \
    METHODE(void, EntrerSectionImpersonnalisationEnTantQueClientLocale,                                  \
            (TypeContexteImpersonnalisation&, AContexte))                                                \
    METHODE(void, SortirSectionImpersonnalisation, (const TypeContexteImpersonnalisation&, AContexte))    \
    METHODE(void, BasculerSurLaSessionApplicative)
VW_SERVICE_INVOCABLE(INotifImpactSessionsUtilisateur, "{37417EDD-CA17-4BDB-8828-6AA4A11216F2}",
                     VW_SERVICE_INotifImpactSessionsUtilisateur)

struct INotifieurChangementSession : virtual IInterface
{
    VW_INTERFACE(INotifieurChangementSession, "{7F00CF3C-C63D-4367-BB73-D198B3503666}")
    virtual RefPtr<IInvocateurMultiple<INotifSession>> GetInvocateur() = 0;
};

struct INotifieurEventImpactantSession : virtual IInterface
{
    VW_INTERFACE(INotifieurEventImpactantSession, "{BD42DB71-76A4-49D6-A729-2EAE90E3CF8D}")
    virtual RefPtr<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> GetInvocateur() = 0;
};

class TNotifieurChangementSession : public TAvecInterfaces<TObjetInterfacable, INotifieurChangementSession>
{
    VW_CLASS(TNotifieurChangementSession, TObjetInterfacable)
public:
    TNotifieurChangementSession();
    RefPtr<IInvocateurMultiple<INotifSession>> GetInvocateur() override { return FInvocateur; }

private:
    RefPtr<IInvocateurMultiple<INotifSession>> FInvocateur;
};

class TNotifieurEventImpactantSession : public TAvecInterfaces<TObjetInterfacable, INotifieurEventImpactantSession>
{
    VW_CLASS(TNotifieurEventImpactantSession, TObjetInterfacable)
public:
    TNotifieurEventImpactantSession();
    RefPtr<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> GetInvocateur() override { return FInvocateur; }

private:
    RefPtr<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> FInvocateur;
};
