#pragma once
// The identity the application object's tests give it, and a folder service that stands for
// one already registered by another layer.
#include "application/ApplicationVelloria.h"

// The console's identity, its distribution file missing when AInstallationIncorrecte.
RefPtr<IInformationApplication> NouvelleInformationEssai(bool AInstallationIncorrecte = false);

// Gives its name as every folder.
class TDossierEssai : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossierEssai, TObjetInterfacable)
public:
    explicit TDossierEssai(QString ANom) : inherited(true), Nom(std::move(ANom)) {}
    QString GetDossier(TypeRacineDossierSpecial, TypeNiveauDossierSpecial, TypeOptionsDossierSpecial, const QString&) override
    {
        return Nom;
    }
    QString GetDossierPourApplication(const QString&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial,
                                      TypeOptionsDossierSpecial, const QString&) override
    {
        return Nom;
    }
    QString GetDossierContexte(IContexteExecution*) override { return Nom; }
    QString GetDossierDonnees() override { return Nom; }
    bool SetDossierDonnees(const QString&) override { return false; }
    QString Nom;
};
