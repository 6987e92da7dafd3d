/*
 * Builds a small modal form with two edits and two buttons, and offers it to callers that know
 * only the interface IDialogueLibellesServeur. SaisirLibelles creates the form, fills it through
 * Initialiser, runs it and copies the two texts back only when it closed with mrOk. EditNomChange
 * keeps the Valider button in step with the name field, whether its text comes from the keyboard
 * or from code.
 */
#include "console/dataservers/FicheSaisieLibellesServeurAdministre.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SLibelleNomServeur, "Nom");
VW_RESOURCESTRING(SLibelleDescriptionServeur, "Description");
VW_RESOURCESTRING(SSaisieLibellesServeur, "Saisie des libellés du serveur");
VW_RESOURCESTRING(SAnnulerLibellesServeur, "&Annuler");
VW_RESOURCESTRING(SValiderLibellesServeur, "&Valider");

TFicheSaisieLibellesServeurAdministre::TFicheSaisieLibellesServeurAdministre(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    colonne->setSpacing(8);
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(6);
    FLabelNom = new TVWLabel(Contenu());
    FEditNom = new TVWEdit(Contenu());
    FLabelDescription = new TVWLabel(Contenu());
    FEditDescription = new TVWEdit(Contenu());
    grille->addWidget(FLabelNom, 0, 0);
    grille->addWidget(FEditNom, 0, 1);
    grille->addWidget(FLabelDescription, 1, 0);
    grille->addWidget(FEditDescription, 1, 1);
    grille->setColumnStretch(1, 1);
    colonne->addLayout(grille);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    FBtnAnnuler = new TVWButton(Contenu());
    FBtnAnnuler->setFixedSize(75, 22);
    FBtnAnnuler->ModalResult = mrCancel;
    FBtnValider = new TVWButton(Contenu());
    FBtnValider->setFixedSize(75, 22);
    FBtnValider->ModalResult = mrOk;
    FBtnValider->setDefault(true);
    boutons->addWidget(FBtnAnnuler);
    boutons->addWidget(FBtnValider);
    colonne->addLayout(boutons);
    // textChanged also fires for setText, not just for typing, so a name set by code updates the
    // button too.
    QObject::connect(FEditNom, &QLineEdit::textChanged, FEditNom, [this] { EditNomChange(); });
    // Needs all the controls above: it writes their captions and ends by reading the name to set
    // the button's state. It also comes before the size hint is read, so that the height takes the
    // captions into account.
    VWSkinFormArrondieCreate();
    resize(380, colonne->sizeHint().height());
}

void TFicheSaisieLibellesServeurAdministre::VWSkinFormArrondieCreate()
{
    FLabelNom->SetCaption(LoadResString(SLibelleNomServeur));
    FLabelDescription->SetCaption(LoadResString(SLibelleDescriptionServeur));
    setWindowTitle(LoadResString(SSaisieLibellesServeur));
    FBtnAnnuler->SetCaption(LoadResString(SAnnulerLibellesServeur));
    FBtnValider->SetCaption(LoadResString(SValiderLibellesServeur));
    EditNomChange();
}

void TFicheSaisieLibellesServeurAdministre::Initialiser(const QString& ANom, const QString& ADescriptif)
{
    FEditNom->setText(ANom);
    FEditDescription->setText(ADescriptif);
    // setText emits no textChanged when the text stays the same, such as an empty name in a new
    // form; this call settles the button in that case as well.
    EditNomChange();
}

void TFicheSaisieLibellesServeurAdministre::EditNomChange()
{
    // Only an empty text disables the button: a single blank counts as a name.
    FBtnValider->setEnabled(!FEditNom->text().isEmpty());
}

QString TFicheSaisieLibellesServeurAdministre::GetNom() const
{
    return FEditNom->text();
}

QString TFicheSaisieLibellesServeurAdministre::GetDescriptif() const
{
    return FEditDescription->text();
}

bool TDialogueLibellesServeur::SaisirLibelles(QString& ANom, QString& ADescriptif)
{
    // The form has no owner, so the unique_ptr deletes it on both ways out, after its texts have
    // been read.
    std::unique_ptr<TFicheSaisieLibellesServeurAdministre> fiche(CreerFiche<TFicheSaisieLibellesServeurAdministre>(nullptr));
    fiche->Initialiser(ANom, ADescriptif);
    // Every other result leaves the caller's two strings as they were.
    if (fiche->exec() != mrOk) return false;
    ANom = fiche->GetNom();
    ADescriptif = fiche->GetDescriptif();
    return true;
}

void DeclarerDialogueLibellesServeurs()
{
    const RefPtr<IDialogueLibellesServeur> dialogue(NewObject<TDialogueLibellesServeur>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IDialogueLibellesServeur>(dialogue.Get());
}
