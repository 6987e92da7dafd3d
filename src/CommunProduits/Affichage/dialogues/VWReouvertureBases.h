#pragma once
// The settings dialog of the menu that reopens the recent bases: how many of them it lists.
// Its creator sets the current and the maximum number, shows it modally once and, on mrOk,
// takes the current number back.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

class TVWButton;
class TVWComboBox;
class TVWLabel;
class TVWSkinPanel;

class TFicheNombreBases : public TVWSkinForm
{
    VW_CLASS(TFicheNombreBases, TVWSkinForm)
public:
    // Owned by the main form (made through CreerFiche).
    TFicheNombreBases();

    int32_t NombreActuel = 0;
    int32_t NombreMax = 0;

    TVWComboBox* ComboNombreBases() const { return FComboNombreBases; }
    TVWButton* BtnValider() const { return FBtnValider; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    TVWLabel* LabelNombreBases() const { return FLabelNombreBases; }
    TVWLabel* LabelAfficherMenuRouvrir() const { return FLabelAfficherMenuRouvrir; }

    // Escape and the close box answer mrCancel.
    void reject() override;

protected:
    void FinInitialisation() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    void MettreAJourBoutons();
    void ComboNombreBasesChange(QObject* ASender);
    void BtnValiderClick(QObject* ASender);
    void BtnAnnulerClick(QObject* ASender);

    TVWSkinPanel* FPanelNombreBases = nullptr;
    TVWLabel* FLabelNombreBases = nullptr;
    TVWLabel* FLabelAfficherMenuRouvrir = nullptr;
    TVWButton* FBtnAnnuler = nullptr;
    TVWButton* FBtnValider = nullptr;
    TVWComboBox* FComboNombreBases = nullptr;
};
