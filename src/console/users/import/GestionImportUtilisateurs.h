#pragma once
// The user-import service of an administered entity: each call makes the text import dialog (a
// file or the clipboard) or the directory one, runs it modally and frees it. The controller entity
// holds one for its users page; a users list without one hides its import buttons.
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "console/users/SupTraitementImportUtilisateurs.h"
#include "core/system/GUISystemeFichiers.h"

#include <functional>

class QComboBox;
class TGestionServeurAdministre;
struct IInformationApplication;

class TGestionImportUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionImportUtilisateurs>
{
    VW_CLASS(TGestionImportUtilisateurs, TObjetInterfacable)
public:
    // AInfosServeurDonneesEnCours may be nil (the controller's page).
    TGestionImportUtilisateurs(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                               IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                               IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours);
    ~TGestionImportUtilisateurs() override;

    void ImporterLDAP(IActualisable* AAppelant) override;
    void ImporterTexte(IActualisable* AAppelant, bool ADepuisPressePapiers) override;

    // The chooser the dialogs open and save their formats with.
    virtual RefPtr<IGUIChoixFichier> GetChoixFichierFormats();
    // The chooser of the file to import: a new local one whose open dialog hides the read-only box.
    virtual RefPtr<IGUIChoixFichier> CreerChoixFichierSource();

    IGestionBaseUtilisateurs* GestionBaseUtilisateurs() const { return FGestionBaseUtilisateurs.Get(); }
    IGestionDroitsFonctionnelsAdmin* GestionDroitsFonctionnelsAdmin() const { return FGestionDroitsFonctionnelsAdmin.Get(); }
    IInfosServeurDonneesEnCours* InfosServeurDonneesEnCours() const { return FInfosServeurDonneesEnCours.Get(); }

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FGestionDroitsFonctionnelsAdmin;
    RefPtr<IInfosServeurDonneesEnCours> FInfosServeurDonneesEnCours;
};

// The controller entity's service: its format chooser opens files read-only, keeps the current
// folder and wants the folder and the file to exist.
class TGestionImportUtilisateursAS : public TGestionImportUtilisateurs
{
    VW_CLASS(TGestionImportUtilisateursAS, TGestionImportUtilisateurs)
public:
    TGestionImportUtilisateursAS(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs, TGestionServeurAdministre* AEntite,
                                 IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                 IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours);

    RefPtr<IGUIChoixFichier> GetChoixFichierFormats() override;
    TGestionServeurAdministre* Entite() const { return FEntite; }

private:
    TGestionServeurAdministre* FEntite;   // the owner of the page, not counted
};

// The text-import launcher: without a source chooser the dialog shows at once (clipboard);
// with one, only once a file was chosen and read. The dialog is freed in every case.
void ExecuterImportTexte(IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                         IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                         IGUIChoixFichier* AChoixFichierFormats, IGUIChoixFichier* AChoixFichierSource);

class TFicheImportAsciiUtilisateurMD;
// Tests watch the dialogs the launcher makes: called once the dialog is made, before it shows.
using TObservateurFicheImportTexte = std::function<void(TFicheImportAsciiUtilisateurMD*)>;
TObservateurFicheImportTexte DefinirObservateurFicheImportTexte(TObservateurFicheImportTexte AObservateur);

// The directory-import launcher: the dialog made, its views initialised, run modally and freed.
void ExecuterImportLDAP(IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                        IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                        IGUIChoixFichier* AChoixFichierFormats);

class TFicheImportUtilisateurMD;
using TObservateurFicheImportLDAP = std::function<void(TFicheImportUtilisateurMD*)>;
TObservateurFicheImportLDAP DefinirObservateurFicheImportLDAP(TObservateurFicheImportLDAP AObservateur);

// The recovery panel's versions: the year texts of the program's major version and of the three
// before it, newest first, the second one selected.
void RemplirVersionsRecuperation(IInformationApplication* AInformation, QComboBox* ACombo);
// The major version whose year text is AAnnee, tried from the program's major version down to
// 10 (after 2017 comes 16); 0 when none matches.
uint32_t ChoisirVersionRecuperation(IInformationApplication* AInformation, const QString& AAnnee);
