#pragma once
// The directory import of the network user base: the users table, the user-import formats, the
// question before closing on a changed format, and the caller's list refreshed after an import.
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "console/users/SupTraitementImportUtilisateurs.h"
#include "console/users/import/FicheImportLDAP.h"
#include "core/system/GUISystemeFichiers.h"

class TFicheImportUtilisateurMD : public TFicheImportLDAP
{
    VW_CLASS(TFicheImportUtilisateurMD, TFicheImportLDAP)
public:
    // AInfos may be nil (the controller's page).
    TFicheImportUtilisateurMD(QObject* AOwner, IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                              IGUIChoixFichier* AChoixFichierFormats, IGestionDroitsFonctionnelsAdmin* ADroits,
                              IInfosServeurDonneesEnCours* AInfos);
    ~TFicheImportUtilisateurMD() override;

protected:
    void InitialiserViewBase() override;
    void LibererViewBase() override;
    RefPtr<IGestionFormatImportExport> CreerGestionFormats(const QString& AChemin) override;
    bool DemanderEnregistrementFormat() override;
    void SurImportTermine() override;
    QString GetNomFormatParDefaut() override { return QStringLiteral("Defaut_ImportUser"); }
    QString GetCleSessionFormat() override { return QStringLiteral("Format Import Utilisateur"); }
    std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> CreerOptionsFormat() override;

private:
    IActualisable* FActualisable;   // the caller, which outlives the dialog
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGUIChoixFichier> FChoixFichierFormats;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FGestionDroitsFonctionnelsAdmin;
    RefPtr<IInfosServeurDonneesEnCours> FInfosServeurDonneesEnCours;
};
