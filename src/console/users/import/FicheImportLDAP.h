#pragma once
// The import from an LDAP directory: the administrator gives the server's address, the root of
// the search, an account (or the session's credentials) and how the connection is protected,
// connects, chooses the object classes whose attributes become the columns, may narrow the
// entries with a filter, associates the attributes with fields in the mapping frame, which shows
// a dry run of the first entries, and imports. The settings go into named import formats.
// The generic dialog leaves the imported base, the format files and what follows an import to a
// subclass; the user base's is TFicheImportUtilisateurMD.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "serialisation/Proprietes.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class TVWButton;
class TVWCheckBox;
class TVWLabel;
class TFrameImportSelectionChamps;

class TFicheImportLDAP : public TVWSkinForm
{
    VW_CLASS(TFicheImportLDAP, TVWSkinForm)
public:
    static const QString TexteSelectionMultiple;
    // A dry run without "Visualiser toutes les données" reads this many entries.
    static constexpr int32_t EntreesSimulees = 10;

    explicit TFicheImportLDAP(QObject* AOwner);
    ~TFicheImportLDAP() override;

    // Once the services were handed over to the subclass.
    void InitialiserVues();
    // Where the default format lies when none was used yet; empty: the special-folder service's
    // data folder (tests put their own).
    static void DefinirDossierDonnees(const QString& ADossier);

    void FormShow();
    void AfficherParametres();
    void DesactiverVisualisation();
    void ActiverVisualisation();
    // "LDAP://host/": the prefix and the final "/" completed in the edit; empty stays empty.
    QString NormaliserURL();
    QString ConstruireFiltreLDAP() const;
    void SelectionnerObjectClass();
    bool Connecte() const { return FSource != nullptr; }

    void BtnConnexionClick(QObject* ASender = nullptr);
    void BtnApplyClick(QObject* ASender = nullptr);
    void CBObjectClassChange();
    void CBChoixDonneesChange();
    void CBAnonymeClick(QObject* ASender = nullptr);
    void CBToutVisualiserClick(QObject* ASender = nullptr);
    void CBMemoriserMdpClick(QObject* ASender = nullptr);
    void CBChiffrementChange();
    void CheckBoxFermerImportClick(QObject* ASender = nullptr);
    void BtnImporterClick(QObject* ASender = nullptr);
    void BtnLoadFormatClick(QObject* ASender = nullptr);
    void BtnSaveFormatClick(QObject* ASender = nullptr);
    void EnregistrerFormat();
    void ChoisirTable(int32_t APosition);

    // The closing question (FormHide), then the placement; the title bar's box (modal result 2)
    // asks nothing.
    void done(int AResultat) override;
    void reject() override;

    const QString& NomFormat() const { return FNomFormat; }
    bool Modifie() const { return FModifie; }
    const QStringList& ObjectClasses() const { return FObjectClasses; }
    const QStringList& ClassesChoisies() const { return FClassesChoisies; }
    TSourceImportLDAP* Source() const { return FSource; }
    TViewImportSimulationLDAP* ViewSimulation() const { return FViewSimulation.get(); }
    TViewImportBase* ViewBase() const { return FViewBase.get(); }
    TCorrespondanceImport* Correspondance() const { return FCorrespondance.get(); }
    TFrameImportSelectionChamps* FrameChamps() const { return FFrameChamps; }
    IGestionFormatImportExport* GestionFormats() const { return FGestionFormats.Get(); }

    QComboBox* CBChoixDonnees = nullptr;
    TVWLabel* LabelNomFormat = nullptr;
    TVWButton* BtnLoadFormat = nullptr;
    TVWButton* BtnSaveFormat = nullptr;
    QLineEdit* EditURL = nullptr;
    QLineEdit* EditRacine = nullptr;
    QLineEdit* EditLogin = nullptr;
    QLineEdit* EditPwd = nullptr;
    QComboBox* CBChiffrement = nullptr;
    TVWCheckBox* CBAnonyme = nullptr;
    TVWCheckBox* CBMemoriserMdp = nullptr;
    TVWLabel* LabelMemoriserMdp = nullptr;
    TVWButton* BtnConnexion = nullptr;
    QWidget* PanelVisualisation = nullptr;
    QComboBox* CBObjectClass = nullptr;
    QLineEdit* EditFiltre = nullptr;
    TVWButton* BtnApply = nullptr;
    TVWCheckBox* CBToutVisualiser = nullptr;
    QWidget* PanelChamps = nullptr;
    TVWButton* BtnAide = nullptr;
    TVWButton* BtnFermer = nullptr;
    TVWButton* BtnImporter = nullptr;
    TVWCheckBox* CheckBoxFermerImport = nullptr;

protected:
    virtual void InitialiserViewBase() = 0;
    virtual void LibererViewBase() = 0;
    virtual RefPtr<IGestionFormatImportExport> CreerGestionFormats(const QString& AChemin) = 0;
    virtual int32_t GetPositionTableInitiale() { return 0; }
    // True: save without asking.
    virtual bool DemanderEnregistrementFormat() { return true; }
    virtual void SurImportTermine() {}
    virtual bool ExecuterImport();
    virtual void SurResultatImport(bool) {}
    virtual bool PeutLancerImport() { return true; }
    virtual QString GetCheminFormatParDefaut();
    virtual QString GetNomFormatParDefaut() { return QStringLiteral("Defaut_ImportLDAP"); }
    virtual QString GetCleSessionFormat() { return QStringLiteral("Format Import LDAP"); }
    virtual bool PeutImporterTable(const QString&) { return true; }
    // The directory source of the typed settings; nothing is sent to the directory yet.
    virtual std::unique_ptr<TSourceImportLDAP> CreerSourceLDAP(const QString& ALogin, const QString& APassword,
                                                               const QString& AURL, const QString& ARacine,
                                                               const QString& AFiltre);
    // The class chooser; false when cancelled or nothing was chosen.
    virtual bool ChoisirClasses();
    // The imported base's own format options; nil: the generic ones.
    virtual std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> CreerOptionsFormat() { return nullptr; }
    QString DossierDonnees() const;

    void showEvent(QShowEvent* AEvent) override;

    std::unique_ptr<TViewImportBase, FreeObjectDeleter> FViewBase;

private:
    // Under the wait window; false when it failed, its error shown once the window is gone.
    bool SousAttente(const QString& ATexte, const std::function<void()>& AAction);
    void Connecter(bool AEnClairConfirme);
    void CreerSource();
    void LibererSource();
    void ChargerChamps();
    void RafraichirChamps();
    void AppliquerFiltre();
    void SurModificationCorrespondance();
    void MettreAJourBoutonImporter();
    void MettreAJourIdentifiants();
    void DemanderEnregistrement(int AResultat);

    TFrameImportSelectionChamps* FFrameChamps = nullptr;   // a child widget
    std::unique_ptr<TCorrespondanceImport> FCorrespondance;
    bool FListeChampsAReinitialiser = false;
    QString FFiltre;
    QStringList FObjectClasses;
    QStringList FClassesChoisies;
    RefPtr<IGestionFormatImportExport> FGestionFormats;
    TProprietes FProprietes;
    QString FNomFormat;
    bool FModifie = false;
    std::unique_ptr<TCorrespondanceImport> FCorrespondanceAffichage;
    TSourceImportLDAP* FSource = nullptr;   // owned by the source view
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> FViewSimulation;
    std::unique_ptr<TImportExportSauvegardeFormat, FreeObjectDeleter> FSauvegardeFormat;
    bool FAffichee = false;
    bool FEnAffichage = false;   // the controls are being filled: their handlers wait
    QString FRapport;             // of the last import, shown once its wait is over
    QString FErreurImport;
};
