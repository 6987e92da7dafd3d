#pragma once
// The name and description of an administered server, asked when the administrator renames it;
// the server's model sends them to its server (TGestionServeurAdministreSignale::SaisirLibelles).
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "servers/GestionServeurAdministreSignaleActions.h"

class TVWButton;
class TVWEdit;
class TVWLabel;

class TFicheSaisieLibellesServeurAdministre : public TVWSkinForm
{
    VW_CLASS(TFicheSaisieLibellesServeurAdministre, TVWSkinForm)
public:
    explicit TFicheSaisieLibellesServeurAdministre(QObject* AOwner);

    void Initialiser(const QString& ANom, const QString& ADescriptif);
    // As typed: not trimmed.
    QString GetNom() const;
    QString GetDescriptif() const;

    TVWLabel* LabelNom() const { return FLabelNom; }
    TVWEdit* EditNom() const { return FEditNom; }
    TVWLabel* LabelDescription() const { return FLabelDescription; }
    TVWEdit* EditDescription() const { return FEditDescription; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    TVWButton* BtnValider() const { return FBtnValider; }

private:
    void VWSkinFormArrondieCreate();
    void EditNomChange();

    TVWLabel* FLabelNom = nullptr;
    TVWEdit* FEditNom = nullptr;
    TVWLabel* FLabelDescription = nullptr;
    TVWEdit* FEditDescription = nullptr;
    TVWButton* FBtnAnnuler = nullptr;
    TVWButton* FBtnValider = nullptr;
};

// The dialog as the servers' models open it: True on Valider, with the two texts.
class TDialogueLibellesServeur : public TAvecInterfaces<TObjetInterfacable, IDialogueLibellesServeur>
{
    VW_CLASS(TDialogueLibellesServeur, TObjetInterfacable)
public:
    TDialogueLibellesServeur() : inherited(true) {}
    bool SaisirLibelles(QString& ANom, QString& ADescriptif) override;
};

// Registers the dialog above for the servers' models; called once by the program at start-up.
void DeclarerDialogueLibellesServeurs();
