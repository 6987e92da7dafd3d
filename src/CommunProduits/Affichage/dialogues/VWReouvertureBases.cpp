/*
 * Builds a small modal form in which the user picks a number from 1 to NombreMax in a drop-down
 * list. The creator fills in NombreActuel and NombreMax after construction, so the list is built
 * at the showing and not in the constructor. An entry's index is its number less one, a shift
 * applied wherever the two meet. NombreActuel changes only on validation, and serves until then as
 * the reference that tells whether there is anything to validate.
 */
#include "CommunProduits/Affichage/dialogues/VWReouvertureBases.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/FichePrincipale.h"
#include "core/ResourceString.h"

#include <QVBoxLayout>

VW_RESOURCESTRING(SParametrage, "Paramétrage");
// This and the next string are one sentence cut in two, shown by two labels one above the other.
VW_RESOURCESTRING(SNombreBasesPrecedemmentOuvertes, "Nombre de bases précédemment ouvertes");
VW_RESOURCESTRING(SAAfficherDansMenuRouvrir, "à afficher dans le menu rouvrir.");
VW_RESOURCESTRING(SValider, "Valider");
VW_RESOURCESTRING(SAnnuler, "Annuler");

TFicheNombreBases::TFicheNombreBases() : TVWSkinForm(FichePrincipale(), 1)
{
    SetBorderWidth(1);
    SetKeyPreview(true);
    SetPosition(TPosition::poMainFormCenter);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    FPanelNombreBases = new TVWSkinPanel(Contenu());
    colonne->addWidget(FPanelNombreBases);

    FLabelNombreBases = new TVWLabel(FPanelNombreBases);
    FLabelNombreBases->SetWordWrap(true);
    FLabelNombreBases->move(16, 5);
    FLabelAfficherMenuRouvrir = new TVWLabel(FPanelNombreBases);
    FLabelAfficherMenuRouvrir->SetAutoSize(false);
    FLabelAfficherMenuRouvrir->SetWordWrap(true);
    // Ends at 16 + 246 = 262, short of the list, which starts at 275.
    FLabelAfficherMenuRouvrir->setGeometry(16, 21, 246, 15);
    FBtnAnnuler = new TVWButton(FPanelNombreBases);
    FBtnAnnuler->setGeometry(182, 54, 69, FBtnAnnuler->height());
    FBtnAnnuler->SetGroupeAlignementIndex(0);
    FBtnValider = new TVWButton(FPanelNombreBases);
    FBtnValider->setGeometry(257, 54, 69, FBtnValider->height());
    FBtnValider->SetGroupeAlignementIndex(0);
    FComboNombreBases = new TVWComboBox(FPanelNombreBases);
    FComboNombreBases->SetStyle(TComboBoxStyle::csDropDownList);
    FComboNombreBases->setGeometry(275, 9, 54, FComboNombreBases->height());
    // Tab goes from Annuler to Valider to the list, which differs from the order of creation.
    setTabOrder(FBtnAnnuler, FBtnValider);
    setTabOrder(FBtnValider, FComboNombreBases);

    FBtnAnnuler->OnClick = Methode<&TFicheNombreBases::BtnAnnulerClick>(this);
    FBtnValider->OnClick = Methode<&TFicheNombreBases::BtnValiderClick>(this);
    FComboNombreBases->OnChange = Methode<&TFicheNombreBases::ComboNombreBasesChange>(this);
    // The 334 × 85 content plus the border of 1 on both sides: 336 × 87.
    resize(334 + 2, 85 + 2);
}

void TFicheNombreBases::FinInitialisation()
{
    TVWSkinForm::FinInitialisation();
    setWindowTitle(LoadResString(SParametrage));
    FLabelNombreBases->SetCaption(LoadResString(SNombreBasesPrecedemmentOuvertes));
    FLabelAfficherMenuRouvrir->SetCaption(LoadResString(SAAfficherDansMenuRouvrir));
    FBtnValider->SetCaption(LoadResString(SValider));
    FBtnAnnuler->SetCaption(LoadResString(SAnnuler));
}

void TFicheNombreBases::showEvent(QShowEvent* AEvent)
{
    TVWSkinForm::showEvent(AEvent);
    FormShow();
}

void TFicheNombreBases::FormShow()
{
    // With NombreMax 10 and NombreActuel 4, the list runs from "1" to "10" and index 3 is
    // selected.
    for (int32_t i = 1; i <= NombreMax; ++i) FComboNombreBases->addItem(QString::number(i));
    FComboNombreBases->setCurrentIndex(NombreActuel - 1);
    MettreAJourBoutons();
}

// Valider is enabled only while the selection differs from NombreActuel, and the focus goes to the
// button that makes sense then.
void TFicheNombreBases::MettreAJourBoutons()
{
    if (FComboNombreBases->currentIndex() == NombreActuel - 1) {
        FBtnValider->setEnabled(false);
        SetFocusSiPossible(FBtnAnnuler);
    } else {
        // Enabled before the focus is asked for, since a disabled widget cannot take it.
        FBtnValider->setEnabled(true);
        SetFocusSiPossible(FBtnValider);
    }
}

void TFicheNombreBases::ComboNombreBasesChange(QObject*)
{
    MettreAJourBoutons();
}

void TFicheNombreBases::BtnValiderClick(QObject*)
{
    // Stored before done(), which ends the modal loop and lets the caller read it. Index 4 gives
    // 5.
    NombreActuel = FComboNombreBases->currentIndex() + 1;
    done(mrOk);
}

void TFicheNombreBases::BtnAnnulerClick(QObject*)
{
    done(mrCancel);
}

void TFicheNombreBases::reject()
{
    // Gives the same result as the Annuler button and leaves NombreActuel untouched.
    done(mrCancel);
}
