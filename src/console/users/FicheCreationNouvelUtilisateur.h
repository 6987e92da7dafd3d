#pragma once
// The creation of a base's first super-administrator: name, first name, login, password and its
// confirmation, the password checked against the server's rules; what was typed comes back when
// the server refuses it, so that the dialog reopens filled.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "console/users/ViewerContraintesMDP.h"
#include "security/TypeLoginChiffre.h"
#include "servers/DialoguesLoginServeur.h"
#include "sessions/types/SecuriteMotDePasse.h"

class QWidget;
class TLabelLienPolitiqueMdP;
class TVWButton;
class TVWEdit;
class TVWEditPassword;
class TVWLabel;
struct IInformationApplication;

class TFicheCreationNouvelUtilisateur : public TVWSkinForm
{
    VW_CLASS(TFicheCreationNouvelUtilisateur, TVWSkinForm)
public:
    static constexpr int32_t LongueurMinLogin = 2;

    explicit TFicheCreationNouvelUtilisateur(QObject* AOwner);

    QWidget*         PanelBouton = nullptr;
    TVWButton*       BtnCancel = nullptr;
    TVWButton*       BtnOK = nullptr;
    QWidget*         PanelMessages = nullptr;
    QWidget*         PanelMotDePasse = nullptr;
    TVWLabel*        LabelExplication = nullptr;
    TVWLabel*        LabelNom = nullptr;
    TVWEdit*         EditNom = nullptr;
    TVWLabel*        LabelPrenom = nullptr;
    TVWEdit*         EditPrenom = nullptr;
    TVWLabel*        LabelLogin = nullptr;
    TVWEdit*         EditLogin = nullptr;
    TVWLabel*        LblMotDePasse = nullptr;
    TVWEditPassword* EditMotDePasse = nullptr;
    TVWLabel*        LblConfirmationMDP = nullptr;
    TVWEditPassword* EditMotDePasseConf = nullptr;

    void SetRegles(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions);
    void Initialiser(const QString& AExplication, IInformationApplication* AInformationApplication);

    TViewerContraintesMDP* Viewer() const { return FViewer; }
    // The rule lines the viewer lists, with their marks once a check ran.
    const TypeLignesContraintesMDP& LignesAffichees() const { return FLignes; }
    bool Coche() const { return FCoche; }
    TLabelLienPolitiqueMdP* LabelLien() const { return FLabelLien; }

    void EditChange();
    void BtnOKClick(QObject* ASender);

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();

    TViewerContraintesMDP* FViewer = nullptr;
    TypeLignesContraintesMDP FLignes;
    bool FCoche = false;
    int32_t FTailleMinMotDePasse = 0;
    TypeOptionsGenerationMotDePasse FOptions;
    TLabelLienPolitiqueMdP* FLabelLien = nullptr;
};

// Shows the dialog filled with the values given (an empty caption takes "Création du premier
// superadministrateur"); on Valider they become the trimmed texts typed and the answer is true,
// otherwise they are left as they were.
bool SaisirPremierSuperAdministrateur(const QString& ACaption, const QString& AExplication,
                                      const TypeOptionsGenerationMotDePasse& AOptions, int32_t ATailleMin,
                                      IInformationApplication* AInformationApplication, QString& ANom, QString& APrenom,
                                      TypeLoginChiffre& ALogin, TypeMotDePasseChiffre& AMotDePasse);

// The servers' login dialogs with the first super-administrator's.
class TDialoguesLoginConsole : public TDialoguesLoginServeur
{
    VW_CLASS(TDialoguesLoginConsole, TDialoguesLoginServeur)
public:
    using inherited::inherited;
    bool SaisirNouvelUtilisateur(const QString& ATitre, const QString& ATexte, int32_t ATailleMinMotDePasse,
                                 const TypeOptionsGenerationMotDePasse& AOptions, QString& ANom, QString& APrenom,
                                 QString& ALogin, QString& AMotDePasse) override;
};
