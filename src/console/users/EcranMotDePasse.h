#pragma once
// The screen in which the connected operator changes his own password: his login, his current
// password (three tries), the new one and its confirmation, checked against the user base's
// rules; the bands of the controller and of the data servers open it through IEditionMotDePasse.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "console/users/ViewerContraintesMDP.h"
#include "console/users/EditionMotDePasse.h"

#include <functional>

class QWidget;
class TLabelLienPolitiqueMdP;
class TQuiUTI;
class TVWButton;
class TVWEdit;
class TVWEditPassword;
class TVWLabel;
struct IGestionBaseUtilisateurs;
struct TypeUtilisateur;

class TEcranMotDePasse : public TVWSkinForm
{
    VW_CLASS(TEcranMotDePasse, TVWSkinForm)
public:
    static constexpr int32_t NombreEssais = 3;

    explicit TEcranMotDePasse(QObject* AOwner);

    QWidget*         Panel3 = nullptr;
    TVWLabel*        LUserName = nullptr;
    TVWLabel*        LOldPassword = nullptr;
    TVWLabel*        LNewPassword = nullptr;
    TVWLabel*        LConfirmation = nullptr;
    TVWEdit*         PUserName = nullptr;
    TVWEditPassword* POldPassword = nullptr;
    TVWEditPassword* PNewPassword = nullptr;
    TVWEditPassword* PConfirmation = nullptr;
    QWidget*         Panel4 = nullptr;
    TVWButton*       BAnnuler = nullptr;
    TVWButton*       BValider = nullptr;
    QWidget*         PanelMessages = nullptr;

    // ASessions: whose current session's user is the operator (nil: the base's own sessions).
    void SetGestionBase(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions = nullptr);
    // Tests name the operator; otherwise he is the user of the base's current session.
    std::function<TQuiUTI*()> FournisseurOperateur;

    // 0 nothing known, 1 the user is known, 2 the current password is right, 3 the confirmation
    // equals the new password as well.
    uint8_t EtatEdition() const { return FEtatEdition; }
    int32_t EssaisRestants() const { return FEssaisRestants; }
    TViewerContraintesMDP* Viewer() const { return FViewer; }
    // The rule lines the viewer lists, with their marks once a check ran.
    const TypeLignesContraintesMDP& LignesAffichees() const { return FLignes; }
    bool Coche() const { return FCoche; }
    TLabelLienPolitiqueMdP* LabelLien() const { return FLabelLien; }

    void ControlerEtatEdition();
    void BValiderClick(QObject* ASender);

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void FormShow();
    TQuiUTI* Operateur();
    // False when the operator is not in the users table.
    bool LireOperateur(TypeUtilisateur& AUtilisateur);
    bool VerifierAncienMotDePasse();
    void ToucheEntree(QObject* AEdit);

    TViewerContraintesMDP* FViewer = nullptr;
    TypeLignesContraintesMDP FLignes;
    bool FCoche = false;
    TLabelLienPolitiqueMdP* FLabelLien = nullptr;
    uint8_t FEtatEdition = 0;
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    RefPtr<IGestionSessionsUtilisateurs> FSessions;
    int32_t FEssaisRestants = NombreEssais;
};

// Shows the screen modally for the operator of the current session; true when his password was
// changed.
bool EditerMotDePasse(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions = nullptr);

// The program's password change for the bands, and the identification and first
// super-administrator dialogs of the servers' login; once at start-up.
void DeclarerEcransMotDePasse();
