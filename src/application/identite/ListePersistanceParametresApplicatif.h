#pragma once
// The application's parameter files, one per special-folder level (machine-wide, product-wide,
// application-wide ...), through which code finds the file of a level.
#include "core/ObjetInterfacable.h"
#include "core/system/DossiersDuSysteme.h"
#include "serialisation/xml/DOM.h"
#include <QMap>

// One ".xcfg" parameter file; the files themselves belong to the settings layer.
struct IPersistanceParametresApplicatif : virtual IInterface
{
    VW_INTERFACE(IPersistanceParametresApplicatif, "{82CD5F7D-0452-4735-A581-B3FB0563599B}")
    // True when the root (else its fallback copy) has a child of that name.
    virtual bool TryGetNoeud(const QString& ANom, TNoeudDOM& ANoeud, bool& ADansCopieSecours, int32_t& AVersion) = 0;
    virtual TNoeudDOM GetOuCreerNoeud(const QString& ANom, int32_t AVersion, bool ARecreer) = 0;
    virtual void Enregistrer() = 0;
    virtual TypeNiveauDossierSpecial GetNiveauDossierSpecial() = 0;
};

struct IListePersistanceParametresApplicatif : virtual IInterface
{
    VW_INTERFACE(IListePersistanceParametresApplicatif, "{B2EA519B-0992-4FCB-A983-1B7EDE147D27}")
    // Nil when no file is registered for the level.
    virtual RefPtr<IPersistanceParametresApplicatif> GetPersistance(TypeNiveauDossierSpecial ANiveau) = 0;
    // Under the file's own level; a second file for a level raises EListError and leaves the first.
    virtual void AjouterPersistance(IPersistanceParametresApplicatif* APersistance) = 0;
};

// Filled on the main thread at start-up and read afterwards: no lock.
class TListePersistanceParametresApplicatif
    : public TAvecInterfaces<TObjetInterfacable, IListePersistanceParametresApplicatif>
{
    VW_CLASS(TListePersistanceParametresApplicatif, TObjetInterfacable)
public:
    TListePersistanceParametresApplicatif() : inherited(true) {}

    RefPtr<IPersistanceParametresApplicatif> GetPersistance(TypeNiveauDossierSpecial ANiveau) override;
    void AjouterPersistance(IPersistanceParametresApplicatif* APersistance) override;

private:
    QMap<TypeNiveauDossierSpecial, RefPtr<IPersistanceParametresApplicatif>> FPersistances;
};
