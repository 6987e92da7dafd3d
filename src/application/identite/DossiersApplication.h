#pragma once
// The special-folder service: every data folder of the product follows one tree, base folder,
// "VelloriaWorks", product, application code, version, country, sub-folder and instance.
#include "application/identite/InformationApplication.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/SurchargeRepertoiresWindows.h"

class TDossierSpecial : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossierSpecial, TObjetInterfacable)
public:
    // AContexte and ASurcharge may be nil; given overrides are written to the machine's store
    // first.
    TDossierSpecial(IInformationApplication* AInformation, IContexteExecution* AContexte,
                    ISurchargeRepertoiresWindows* ASurcharge);

    QString GetDossier(TypeRacineDossierSpecial ABase, TypeNiveauDossierSpecial ANiveau,
                       TypeOptionsDossierSpecial AOptions, const QString& ASousDossier) override;
    QString GetDossierPourApplication(const QString& ACodeApplication, TypeRacineDossierSpecial ABase,
                                      TypeNiveauDossierSpecial ANiveau, TypeOptionsDossierSpecial AOptions,
                                      const QString& ASousDossier) override;
    QString GetDossierContexte(IContexteExecution* AContexte) override;
    QString GetDossierDonnees() override;
    bool SetDossierDonnees(const QString& ADossier) override;

    // Tests and tools put the host's folders (machine data, documents, temporary) under
    // ARacine; empty gives back the host's own.
    static void DefinirRacine(const QString& ARacine);

private:
    RefPtr<IInformationApplication> FInformation;
    QString FDossierDonnees;
    QString FDossierDonneesCommunes;
    QString FDossierDocuments;
};

// The folder named for a version: "VERSION 2024-1", or "VERSION 24-0 (2013)" when the
// commercial year differs from the major number.
QString NomDossierVersion(IInformationApplication* AInformation);
