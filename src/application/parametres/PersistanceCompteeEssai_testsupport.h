#pragma once
// A parameter file over a real one that counts its saves, for the tests that check that a
// change writes the file once or not at all.
#include "application/parametres/PersistanceParametresApplicatif.h"

class TPersistanceComptee : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresApplicatif>
{
    VW_CLASS(TPersistanceComptee, TObjetInterfacable)
public:
    explicit TPersistanceComptee(IPersistanceParametresApplicatif* AReel) : inherited(true), Reel(AReel) {}
    bool TryGetNoeud(const QString& ANom, TNoeudDOM& ANoeud, bool& ADansCopieSecours, int32_t& AVersion) override
    {
        return Reel->TryGetNoeud(ANom, ANoeud, ADansCopieSecours, AVersion);
    }
    TNoeudDOM GetOuCreerNoeud(const QString& ANom, int32_t AVersion, bool ARecreer) override
    {
        return Reel->GetOuCreerNoeud(ANom, AVersion, ARecreer);
    }
    void Enregistrer() override
    {
        ++Enregistrements;
        Reel->Enregistrer();
    }
    TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return Reel->GetNiveauDossierSpecial(); }

    RefPtr<IPersistanceParametresApplicatif> Reel;
    int32_t Enregistrements = 0;
};
