#pragma once
// The views of the user-import screens over the user base: the table view, which offers the one
// table of users with its fields and saves its correspondence, and the dry-run view of a text
// import, whose format options are the product's.
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "baseutilisateurs/import/OptionsFormatImportMD.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"

class TViewImportBaseUtilisateurs : public TViewImportBase
{
    VW_CLASS(TViewImportBaseUtilisateurs, TViewImportBase)
public:
    // Each given service is handed to every import the view creates; any may be nil.
    TViewImportBaseUtilisateurs(IGestionBaseUtilisateurs* AGestionBaseUti, IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours);
    ~TViewImportBaseUtilisateurs() override;

    void DeclarerTables() override;
    void SetTableActive(int32_t APosition) override;
    void LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorrespondance) override;
    void EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorrespondance) override;

    TImportUtilisateurs* ImportUtilisateurs() const { return dynamic_cast<TImportUtilisateurs*>(Table()); }
    // The reference name of the users table in saved formats.
    static const QString NomRefUtilisateurs;

private:
    static TImportExport::TypeServices Services(IGestionBaseUtilisateurs* AGestionBaseUti,
                                                IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                                IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours);
    static TypeContexteImportExport Contexte();

    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUti;
};

class TViewImportSimulationUtilisateurs : public TViewImportSimulation
{
    VW_CLASS(TViewImportSimulationUtilisateurs, TViewImportSimulation)
public:
    TViewImportSimulationUtilisateurs();

    // The generic dry-run settings and the product's format options, in the same node.
    void LireOptions(const TProprietes& ANoeud) override;
    void EcrireOptions(TProprietes& ANoeud) override;

    TOptionsFormatImportMD* GetOptionsFormatMD() const { return dynamic_cast<TOptionsFormatImportMD*>(OptionsFormat()); }
};
