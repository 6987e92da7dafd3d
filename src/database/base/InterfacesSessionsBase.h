#pragma once
// The application services a persisted base asks about its calls, as far as the base uses them:
// the current user session and its access mode, the exclusive-use state of a server, and the
// recently opened bases. They are implemented higher up (sessions, servers, console).
#include "core/Interface.h"
#include <QString>

// The access mode of a session: Mode 2 is consultation.
struct TypeModeAccesSession
{
    uint8_t Genre = 0;
    uint8_t Mode = 0;
};
inline constexpr uint8_t ModeAccesConsultation = 2;

struct ISessionUtilisateur : virtual IInterface
{
    VW_INTERFACE(ISessionUtilisateur, "{435EF63C-5607-4459-8E52-2FA0C25F6C91}")
    virtual TypeModeAccesSession GetModeAcces() = 0;
};

struct IAccesseurLectureSessionCourante : virtual IInterface
{
    VW_INTERFACE(IAccesseurLectureSessionCourante, "{7709DBD2-3D9A-46E2-AEDB-C080106D0DA7}")
    // nil when there is none.
    virtual RefPtr<ISessionUtilisateur> GetSessionCourante() = 0;
};

struct IGestionSessionsUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionSessionsUtilisateurs, "{9B3E5A70-16C4-4D2F-8E97-A0C5D1F2B843}")
    virtual RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() = 0;
};

struct IConsultationEtatModeExclusif : virtual IInterface
{
    VW_INTERFACE(IConsultationEtatModeExclusif, "{C0F4E283-5A19-4B76-9D3E-7F62B8A1D405}")
    // The server is in exclusive-use mode.
    virtual bool GetModeExclusifServeur() = 0;
    // This client holds it.
    virtual bool GetModeExclusifClient() = 0;
};

struct IGestionDernieresBasesOuvertes : virtual IInterface
{
    VW_INTERFACE(IGestionDernieresBasesOuvertes, "{2D85A6C1-F037-4E9B-B412-6E0D9C7A3F58}")
    virtual int32_t GetNombreBases() = 0;
    // Position 0 is the most recent.
    virtual QString GetCheminBase(int32_t APosition) = 0;
};
