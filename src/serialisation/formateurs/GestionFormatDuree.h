#pragma once
// The duration-formatting service: a duration to text and back in one of the display formats,
// through the duration formatters of the time utilities.
#include "core/ObjetInterfacable.h"
#include "serialisation/datetime/FormateurDuree.h"
#include <memory>

VW_ENUM(TypeFormatDureeEnChaine, uint8_t, fdcHeuresMinutes, fdcHeuresCentiemes, fdcSequences, fdcPersonnalise);

struct IOutilDureeCP : virtual IInterface
{
    VW_INTERFACE(IOutilDureeCP, "{8F8B9F82-E1F4-4BDA-86F8-1B1E811AA1F9}")
    virtual QString DureeEnChaine(TypeDuree ADuree) = 0;
    // Nil on success; otherwise the error, and ADuree is undefined.
    virtual RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) = 0;
    virtual QString DureeEnChaineAffichage(TypeDuree ADuree) = 0;
};

struct IGestionFormatDuree : virtual IOutilDureeCP
{
    VW_INTERFACE(IGestionFormatDuree, "{48B81BFF-7130-445E-9D67-5AE235E59DD7}")
};

class TImplGestionFormatDuree : public TAvecInterfaces<TObjetInterfacable, IOutilDureeCP, IGestionFormatDuree>
{
    VW_CLASS(TImplGestionFormatDuree, TObjetInterfacable)
public:
    // ADureeSequence: a duration in days, used by fdcSequences in whole minutes.
    TImplGestionFormatDuree(TypeFormatDureeEnChaine AFormat, const QString& AUniteHeures, const QString& AUniteMinutes,
                            const QString& ASeparateurMilliers, TypeDuree ADureeSequence);

    QString DureeEnChaine(TypeDuree ADuree) override { return FFormateur->DureeEnChaine(ADuree); }
    RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) override
    {
        return FFormateur->TryChaineEnDuree(AChaine, ADuree);
    }
    QString DureeEnChaineAffichage(TypeDuree ADuree) override { return FFormateur->DureeEnChaine(ADuree); }

    const TCustomFormateurDuree* Formateur() const { return FFormateur.get(); }

private:
    std::unique_ptr<TCustomFormateurDuree> FFormateur;
};

// The translatable minutes unit of durations written with units.
QString UniteMinutesDuree();
