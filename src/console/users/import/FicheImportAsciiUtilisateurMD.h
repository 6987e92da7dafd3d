#pragma once
// The import of users from a delimited text file or from the clipboard: the administrator picks
// the file, the separator and the heading lines, associates each column with a field in the
// mapping frame, which shows the dry run of the first lines, and imports. The options and the
// associations are saved as named formats; the last one used opens again next time.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "console/users/SupTraitementImportUtilisateurs.h"
#include "serialisation/Proprietes.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TBytesStream;
class TVWButton;
class TVWCheckBox;
class TVWLabel;
class TVWRadioButton;
class TVWSkinPanel;
class TFrameImportSelectionChamps;

class TFicheImportAsciiUtilisateurMD : public TVWSkinForm
{
    VW_CLASS(TFicheImportAsciiUtilisateurMD, TVWSkinForm)
public:
    // The session value holding the full path of the last format used.
    static const QString ValeurSessionFormat;
    static const QString NomFormatParDefaut;
    // A source file larger than this is refused before it is read.
    static constexpr int64_t TailleMaxSource = 256 * 1024 * 1024;

    TFicheImportAsciiUtilisateurMD(QObject* AOwner, IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                   IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                                   IGUIChoixFichier* AChoixFichierFormats, IGUIChoixFichier* AChoixFichierSource, bool ADepuisPressePapier);
    ~TFicheImportAsciiUtilisateurMD() override;

    // Whether a file was chosen and read.
    bool ChoisirFichierSource();
    void FormShow();
    void AfficherOptions();
    void RafraichirChamps(bool AReinitialiser);
    void SetModifie(bool AValeur) { FModifie = AValeur; }
    bool Modifie() const { return FModifie; }

    void ChoixTypeDonneesChange();
    void BtnChangerSourceClick(QObject* ASender = nullptr);
    void ChoixSeparateurClick(QObject* ASender);
    void EditAutreChange();
    void ComboLignesIgnoreesChange();
    void ChampsPremiereLigneClick(QObject* ASender = nullptr);
    void CBToutVisualiserClick(QObject* ASender = nullptr);
    void CheckBoxFermerImportClick(QObject* ASender = nullptr);
    void BtnImporterClick(QObject* ASender = nullptr);
    void BtnLoadFormatClick(QObject* ASender = nullptr);
    void BtnSaveFormatClick(QObject* ASender = nullptr);
    void EnregistrerFormat();

    // The closing question, then the placement; a close by the title bar's box (modal result 2)
    // asks nothing.
    void done(int AResultat) override;
    void reject() override;

    // Where the default format lies when no format was used yet; empty: the special-folder
    // service's data folder (tests put their own).
    static void DefinirDossierDonnees(const QString& ADossier);

    const QString& NomFormat() const { return FNomFormat; }
    const QString& NomFichierSource() const { return FNomFichierSource; }
    bool DepuisPressePapier() const { return FDepuisPressePapier; }
    TViewImportSimulationUtilisateurs* ViewSimulation() const { return FViewSimulation.get(); }
    TViewImportBaseUtilisateurs* ViewBase() const { return FViewBase.get(); }
    TCorrespondanceImport* Correspondance() const { return FCorrespondance.get(); }
    TFrameImportSelectionChamps* FrameChamps() const { return FFrameChamps; }
    IGestionFormatImportExport* GestionFormats() const { return FGestionFormats.Get(); }

    QComboBox* CBChoixDonnees = nullptr;
    TVWLabel* LabelNomFormat = nullptr;
    TVWButton* BtnLoadFormat = nullptr;
    TVWButton* BtnSaveFormat = nullptr;
    TVWSkinPanel* PanelSource = nullptr;
    TVWButton* BtnChangerSource = nullptr;
    TVWLabel* LabelNomFichier = nullptr;
    TVWRadioButton* RBTabulation = nullptr;
    TVWRadioButton* RBPointVirgule = nullptr;
    TVWRadioButton* RBEspace = nullptr;
    TVWRadioButton* RBVirgule = nullptr;
    TVWRadioButton* RBAutre = nullptr;
    QLineEdit* EditAutre = nullptr;
    TVWCheckBox* ChampsPremiereLigne = nullptr;
    QComboBox* ComboLignesIgnorees = nullptr;
    TVWCheckBox* CBToutVisualiser = nullptr;
    QWidget* PanelVisualisation = nullptr;
    TVWButton* BtnFermer = nullptr;
    TVWButton* BtnImporter = nullptr;
    TVWCheckBox* CheckBoxFermerImport = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void InitialiserVues();
    void ChoisirTable(int32_t APosition);
    QString DossierDonnees() const;
    QList<TVWRadioButton*> Separateurs() const;

    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FGestionDroitsFonctionnelsAdmin;
    RefPtr<IInfosServeurDonneesEnCours> FInfosServeurDonneesEnCours;
    RefPtr<IGestionFormatImportExport> FGestionFormats;
    TProprietes FProprietes;
    RefPtr<IGUIChoixFichier> FChoixFichierFormats;
    RefPtr<IGUIChoixFichier> FChoixFichierSource;
    IActualisable* FActualisable;   // the caller, which outlives the dialog
    TFrameImportSelectionChamps* FFrameChamps = nullptr;   // a child widget
    std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> FViewBase;
    std::unique_ptr<TViewImportSimulationUtilisateurs, FreeObjectDeleter> FViewSimulation;
    std::unique_ptr<TCorrespondanceImport> FCorrespondance;
    std::unique_ptr<TImportExportSauvegardeFormat, FreeObjectDeleter> FSauvegardeFormat;
    bool FModifie = false;
    QString FNomFichierSource;
    QString FNomFormat;
    std::unique_ptr<TBytesStream> FFluxSource;
    bool FDepuisPressePapier;
    bool FAffichee = false;
    bool FEnAffichage = false;   // AfficherOptions writes the controls: their handlers wait
};
