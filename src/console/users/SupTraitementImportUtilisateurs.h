#pragma once
// The user-import service of an administered entity: the users list calls it for its import
// buttons and its clipboard action, and hides them when the entity has none.
#include "application/ServiceVelloriaActualisation.h"

struct IGestionImportUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionImportUtilisateurs, "{AFB13A78-5448-42D5-9FDC-0C0C2BC12D52}")
    // AAppelant is refreshed after every import run.
    virtual void ImporterLDAP(IActualisable* AAppelant) = 0;
    virtual void ImporterTexte(IActualisable* AAppelant, bool ADepuisPressePapiers) = 0;
};

// Recovers users, profiles and plannings from a previous version.
class TTraitementRecuperationUtilisateurs : public TObjetInterfacable
{
    VW_CLASS(TTraitementRecuperationUtilisateurs, TObjetInterfacable)
public:
    TTraitementRecuperationUtilisateurs() : inherited(false) {}
    // 0 the current version, then the three previous ones.
    virtual QString TexteVersion(int32_t AIndex) = 0;
    virtual bool PeutExecuter() = 0;
    virtual void SetVersionChoisie(const QString& AVersion) = 0;
    virtual void Executer() = 0;
};
