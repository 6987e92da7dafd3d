#pragma once
// The identifier and password asked before a connection. Modally (DemanderLoginEtMotDePasse) it
// hands what was typed to its caller; modelessly the controller's client keeps one bound to a
// verification manager, which gets the typed values scrambled and checks them while the dialog
// stays locked. The password edit is emptied whenever the dialog closes, and what is typed never
// reaches a trace.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "security/TypeLoginChiffre.h"
#include <QPointer>

class TVWButton;
class TVWEdit;
class TVWEditPassword;
class TVWLabel;
class TVWSkinPanel;

// The checking side of the modeless use.
struct IGestionVerificationMDPReseau : virtual IInterface
{
    VW_INTERFACE(IGestionVerificationMDPReseau, "{5B0E3C71-2A94-4D8F-9E61-C7F4A2B8D035}")
    // The caption (empty: keep the dialog's), the identifier to show, and whether it may change.
    virtual void InitialiserSaisie(QString& ACaption, TypeLoginChiffre& ALogin, bool& AIdentifiantModifiable) = 0;
    virtual void VerifierSaisie(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse) = 0;
    virtual void AnnulerSaisie() = 0;
};

class TDlgVerificationMDP : public TVWSkinForm
{
    VW_CLASS(TDlgVerificationMDP, TVWSkinForm)
public:
    explicit TDlgVerificationMDP(QObject* AOwner);

    void InterdireSaisie();
    void AutoriserSaisie();
    // The explanation shown when there is one; the identifier's label and edit when asked.
    void ConfigurerSaisie(bool AAvecIdentifiant, const QString& AExplication);
    // The control that takes the focus at the next show, then is forgotten.
    void AffecterEditInitial(QWidget* AEdit) { FEditInitial = AEdit; }
    QString GetLoginSaisi() const;
    QString GetMotDePasseSaisi() const;
    // What Valider took, handed over once: the edits are emptied when the dialog closes.
    void ReprendreSaisieValidee(QString& ALogin, QString& AMotDePasse);

    // The verification manager of the modeless use (not counted: its owner outlives the dialog).
    IGestionVerificationMDPReseau* Gestionnaire = nullptr;

    TVWLabel* LabelExplication() const { return FLabelExplication; }
    TVWLabel* LUserName() const { return FLUserName; }
    TVWEdit* PUserName() const { return FPUserName; }
    TVWLabel* Label1() const { return FLabel1; }
    TVWEditPassword* EditMotDePasse() const { return FEditMotDePasse; }
    TVWButton* BtnOK() const { return FBtnOK; }
    TVWButton* BtnCancel() const { return FBtnCancel; }

    void reject() override;
    void done(int32_t AResultat) override;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void FormShow();
    void BtnOKClick(QObject* ASender);
    void BtnCancelClick(QObject* ASender);
    void Ajuster();

    TVWLabel* FLabelExplication = nullptr;
    TVWLabel* FLUserName = nullptr;
    TVWEdit* FPUserName = nullptr;
    TVWLabel* FLabel1 = nullptr;
    TVWEditPassword* FEditMotDePasse = nullptr;
    TVWSkinPanel* FPanelBouton = nullptr;
    TVWButton* FBtnOK = nullptr;
    TVWButton* FBtnCancel = nullptr;
    QPointer<QWidget> FEditInitial;
    bool FAnnulationSignalee = false;
    QString FLoginValide;
    QString FMotDePasseValide;
};

// The modal question: an empty title gives "Identification", an empty explanation is hidden, an
// identifier given fills its edit and the focus opens in the password. True on Valider with the
// identifier and password as typed (blanks kept); False with both empty otherwise.
bool DemanderLoginEtMotDePasse(const QString& ATitre, const QString& AExplication, const QString& AIdentifiant,
                               QString& ALogin, QString& AMotDePasse);
