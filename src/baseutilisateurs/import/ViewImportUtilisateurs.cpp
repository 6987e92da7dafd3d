/*
 * Feeds the import screens with the user base: one view offers a single table of users, the other
 * prepares a dry run on delimited text. The table view hands its context and services to the base
 * class at construction, and DeclarerTables then registers the table with the function that
 * creates its import. SetTableActive adjusts the import once the base class has handled the
 * position. Options pass through the base class, and only while a view table exists.
 */
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(STableUtilisateurs, "Utilisateurs");

const QString TViewImportBaseUtilisateurs::NomRefUtilisateurs = QStringLiteral("Users");

TViewImportBaseUtilisateurs::TViewImportBaseUtilisateurs(IGestionBaseUtilisateurs* AGestionBaseUti,
                                                         IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                                         IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours)
    : inherited(nullptr, Contexte(), Services(AGestionBaseUti, AGestionDroitsFonctionnelsAdmin, AInfosServeurDonneesEnCours)),
      FGestionBaseUti(AGestionBaseUti)
{
}

// FViewTable is not a member of this class, so without the explicit reset it would outlive
// FGestionBaseUti: derived members are destroyed before those of the base.
TViewImportBaseUtilisateurs::~TViewImportBaseUtilisateurs()
{
    // the imports hold the manager's base: they go first
    FViewTable.reset();
}

// Static, like Services: both run in the constructor's initialiser list, before the base object
// exists.
TypeContexteImportExport TViewImportBaseUtilisateurs::Contexte()
{
    TypeContexteImportExport c;
    c.PeutGererDonneesSensibles = true;
    c.VersionClientServeur = true;
    c.ModeAutomatique = false;
    return c;
}

TImportExport::TypeServices TViewImportBaseUtilisateurs::Services(IGestionBaseUtilisateurs* AGestionBaseUti,
                                                                  IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                                                  IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours)
{
    TImportExport::TypeServices r;
    // A nil service gets no entry at all. With only the user base manager given, the result holds
    // one entry.
    if (AGestionDroitsFonctionnelsAdmin) r.insert(IGestionDroitsFonctionnelsAdmin::IID, RefPtr<IInterface>(AGestionDroitsFonctionnelsAdmin));
    if (AInfosServeurDonneesEnCours) r.insert(IInfosServeurDonneesEnCours::IID, RefPtr<IInterface>(AInfosServeurDonneesEnCours));
    if (AGestionBaseUti) r.insert(IGestionBaseUtilisateurs::IID, RefPtr<IInterface>(AGestionBaseUti));
    return r;
}

void TViewImportBaseUtilisateurs::DeclarerTables()
{
    DeclarerTable(NomRefUtilisateurs, LoadResString(STableUtilisateurs), &CreerImportExport<TImportUtilisateurs>,
                  TImportUtilisateurs::ConstruireListeViewChamps(true), QString());
}

void TViewImportBaseUtilisateurs::SetTableActive(int32_t APosition)
{
    inherited::SetTableActive(APosition);
    // The cast in ImportUtilisateurs gives null when there is no current table or it is of another
    // type; the right is then left alone.
    if (TImportUtilisateurs* import = ImportUtilisateurs()) import->SetDroitAffecterFamille(true);
}

void TViewImportBaseUtilisateurs::LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorrespondance)
{
    if (!ViewTable()) return;
    inherited::LireOptions(AProprietes, ACorrespondance);
}

void TViewImportBaseUtilisateurs::EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorrespondance)
{
    // Without a view table the node stays as it was, including anything saved in it earlier.
    if (!ViewTable()) return;
    // the table's node is replaced whole: an earlier save's associations do not linger
    inherited::EcrireOptions(AProprietes, ACorrespondance);
}

TViewImportSimulationUtilisateurs::TViewImportSimulationUtilisateurs() : inherited(TypeSourceImport::tsiTexteAvecSeparateur)
{
    // GetOptionsFormatMD relies on this type: with other format options its cast would return
    // null.
    SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter>(NewObject<TOptionsFormatImportMD>(0u)));
}

void TViewImportSimulationUtilisateurs::LireOptions(const TProprietes& ANoeud)
{
    // the generic settings read the format options too, which are the product's here
    inherited::LireOptions(ANoeud);
}

void TViewImportSimulationUtilisateurs::EcrireOptions(TProprietes& ANoeud)
{
    inherited::EcrireOptions(ANoeud);
}
