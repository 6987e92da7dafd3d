#pragma once
// This machine's file and folder dialogs, as class methods, and the local choosers over them.
// The save dialogs are TCheckBoxSaveDialog (the desktop's file-chooser portal when there is one,
// Qt's own dialog otherwise); the open and folder dialogs are Qt's. Everything is modal and runs
// on the GUI thread.
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/system/GUISystemeFichiers.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

// The option bits the callers pass (their numbers are those of the classic open dialogs). Each
// one the dialogs honour maps to a Qt option or to a check of ours; the others set nothing.
namespace OptionsDialogueFichiers {
inline constexpr uint32_t ConfirmerEcrasement = 1u << 1;
inline constexpr uint32_t MasquerLectureSeule = 1u << 2;
inline constexpr uint32_t PasDeChangementRepertoire = 1u << 3;
inline constexpr uint32_t SansValidation = 1u << 5;
inline constexpr uint32_t MultiSelection = 1u << 6;
inline constexpr uint32_t TypesStricts = 1u << 7;
inline constexpr uint32_t CheminDoitExister = 1u << 8;
inline constexpr uint32_t FichierDoitExister = 1u << 9;
inline constexpr uint32_t DemanderCreation = 1u << 10;
inline constexpr uint32_t PartageTolere = 1u << 11;
inline constexpr uint32_t PasDeRetourLectureSeule = 1u << 12;
inline constexpr uint32_t PasDeTestCreation = 1u << 13;
inline constexpr uint32_t PasDeResolutionLiens = 1u << 17;
inline constexpr uint32_t RedimensionnementPermis = 1u << 19;
inline constexpr uint32_t PasDAjoutRecents = 1u << 20;
inline constexpr uint32_t ForcerFichiersCaches = 1u << 21;
} // namespace OptionsDialogueFichiers

// What the bits of a set ask of a dialog.
struct TypeOptionsDialogueFichiers
{
    QFileDialog::Options Qt;
    bool MultiSelection = false;
    bool FichiersCaches = false;
    bool CheminDoitExister = false;
    bool FichierDoitExister = false;
    bool DemanderCreation = false;
    bool PasDeRetourLectureSeule = false;
    bool ConfirmerEcrasement = false;   // without it, a save dialog does not ask
};
// Only bits 0 to 21 are looked at.
TypeOptionsDialogueFichiers TraduireOptionsDialogueFichiers(uint32_t AOptions);

// The captions of Qt's own file dialog in French (no translation of Qt's texts is loaded), its
// accept button after its mode: set the mode first.
void FranciserDialogueFichiers(QFileDialog& ADialogue);

// Where a save-as dialog looks when its folder could not be created.
using TDossierSubstitutFichiers = std::function<QString(const QString& ATypeFichier)>;

class TVWDialogueFichiers : public TClasseNonInstanciable
{
public:
    // The chosen folder, always with its final separator.
    static bool ChoisirRepertoire(QString& ANomPath, const QString& ATitre, const QString& ALabelButton, QWidget* AOwner,
                                  bool AActualiseCurrentDir);
    static bool ChoisirFichier(QString& ANomFile, const QString& AFilter, const QString& AExtension,
                               const QString& AInitialRep, const QString& ATitre, const QString& ALabelButton,
                               uint32_t AOptions, QWidget* AOwner);
    static bool ChoisirFichierPourSauvegarde(QString& ANomFile, const QString& AFilter, const QString& AExtension,
                                             const QString& AInitialRep, const QString& ATitre, const QString& ALabelButton,
                                             uint32_t AOptions, QWidget* AOwner);
    // One box per element of AChecked, captioned by the same element of ATitres; validated, each
    // element of AChecked takes its box's state.
    static bool ChoisirFichierPourSauvegardeAvecBoitesACocher(QString& ANomFile, const QString& AFilter,
                                                              const QString& AExtension, const QString& AGBTitre,
                                                              const QStringList& ATitres, QList<bool>& AChecked,
                                                              const QString& AInitialRep, const QString& ATitre,
                                                              uint32_t AOptions, QWidget* AOwner);
    // The report targets' save-as: ANomFichier becomes the chosen path without its extension and
    // ANomRepertoire its folder (empty when not validated). A proposed folder that had to be
    // created for the dialog is removed again unless the file was saved in it or below it. Any
    // error gives False.
    static bool EnregistrerLeFichierSous(QString& ANomRepertoire, QString& ANomFichier, bool AConfirmationEcrasement,
                                         const QString& ATypeFichier, const QString& AExtension);
    static bool SupprimerFichierExistant(const QString& ANomFichier);
    // Shows the folder in the desktop's file manager.
    static void OuvertureExplorateur(const QString& ARepertoire);

    // True when it created a folder; the substitute under the application's versioned folder when
    // the proposed one cannot be created.
    static bool PreparerRepertoire(QString& ANomRepertoire, const QString& ATypeFichier);
    // Tests replace the substitute's place; empty: the special-folder service's.
    static void DefinirDossierSubstitut(TDossierSubstitutFichiers ADossier);
};

class TGUIChoixFichierLocal : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TGUIChoixFichierLocal, TObjetInterfacable)
public:
    // AOptions: the bits above, for the open dialog.
    explicit TGUIChoixFichierLocal(uint32_t AOptions = 0);

    bool ChoisirFichier(QString& ANomFichier, bool AOption, const QString& ATitre, const QString& ALibelleBouton,
                        const QString& ARepertoireInitial, const QString& AExtension, const TypeDefinitionsFiltre& AFiltres,
                        bool AFichiersCaches = false) override;
    bool FichierExiste(const QString& ANomFichier, bool AOption) override;
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override;
    bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre,
                                      const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                      const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) override;
    bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool AProprietaireSeul) override;

private:
    uint32_t FOptions;
};

class TGUIChoixRepertoireLocal : public TAvecInterfaces<TObjetInterfacable, IGUIChoixRepertoire>
{
    VW_CLASS(TGUIChoixRepertoireLocal, TObjetInterfacable)
public:
    // AActualiseCurrentDir: the chosen folder becomes the process's current directory.
    explicit TGUIChoixRepertoireLocal(bool AActualiseCurrentDir = false);

    bool ChoisirRepertoire(QString& AChemin, bool AOption, const QString& ATitre, const QString& ALibelleBouton) override;
    bool RepertoireValide(const QString& AChemin, bool AAvecDroitEcriture) override;
    void OuvrirExplorateur(const QString& AChemin) override;

private:
    bool FActualiseCurrentDir;
};

// The local form of a path when its UNC form is asked for: the full path itself (no drive
// letters here).
QString FormeUNCLocale(const QString& AChemin);
