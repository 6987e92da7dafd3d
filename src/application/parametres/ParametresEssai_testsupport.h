#pragma once
// What the settings tests share: the console's identity registered for the process, and a
// folder service that gives one folder for every level.
#include "application/identite/InformationApplication.h"
#include "core/system/DossiersDuSysteme.h"

// Registered in the process's extensions dictionary; the caller removes it.
RefPtr<IInformationApplication> InscrireInformationEssai();
void DesinscrireInformationEssai();

class TDossierFixe : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossierFixe, TObjetInterfacable)
public:
    explicit TDossierFixe(QString ANom) : inherited(true), Nom(std::move(ANom)) {}
    QString GetDossier(TypeRacineDossierSpecial, TypeNiveauDossierSpecial ANiveau, TypeOptionsDossierSpecial,
                       const QString&) override
    {
        Niveaux.append(ANiveau);
        return Nom;
    }
    QString GetDossierPourApplication(const QString& ACode, TypeRacineDossierSpecial, TypeNiveauDossierSpecial,
                                      TypeOptionsDossierSpecial, const QString&) override
    {
        Codes.append(ACode);
        return Nom;
    }
    QString GetDossierContexte(IContexteExecution*) override { return Nom; }
    QString GetDossierDonnees() override { return Nom; }
    bool SetDossierDonnees(const QString&) override { return false; }
    QString Nom;
    QList<TypeNiveauDossierSpecial> Niveaux;
    QStringList Codes;
};
