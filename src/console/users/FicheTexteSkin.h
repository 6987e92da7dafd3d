#pragma once
// The one-line text entry of the user-base screens: a label, the entry and Annuler / Valider.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

class TVWButton;
class TVWEditMask;
class TVWLabel;

class TFicheTexteSkin : public TVWSkinForm
{
    VW_CLASS(TFicheTexteSkin, TVWSkinForm)
public:
    explicit TFicheTexteSkin(QObject* AOwner);

    QWidget*     PanelBoutons = nullptr;
    TVWButton*   BtnAnnule = nullptr;
    TVWButton*   BtnValider = nullptr;
    QWidget*     PanelTexte = nullptr;
    TVWLabel*    LabelAffecter = nullptr;
    TVWEditMask* EditTexte = nullptr;

    // The client width that shows AMaxLongueur letters "W" beside the label.
    int32_t LargeurAjustee(int32_t AMaxLongueur) const;
    // Widens the form when its label and entry need more room.
    void LargeurSelonContenu();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
};

// True when validated: AText is then the trimmed entry; otherwise it is left as it was. Not
// editable, the dialog can only be cancelled. AAjusterLargeur: the entry as wide as AMaxLongueur
// letters.
bool SaisirTexteSkin(const QString& ACaption, int32_t AMaxLongueur, const QString& ALibelle, bool AAjusterLargeur,
                     QString& ATexte, bool AEditable);
