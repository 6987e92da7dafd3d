/*
 * Builds and runs a modal one-line text dialog. SaisirTexteSkin creates the form, fills in the
 * label, limit, text and editable state, then settles the width before exec() shows it. Showing it
 * triggers FormShow, which sets the button captions and the first focus. The buttons only set a
 * modal result; the caller's string is written after exec() returns, so cancelling leaves it
 * alone.
 */
#include "console/users/FicheTexteSkin.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SLibelleAffecterTexteSkin, "Affecter à la sélection un apport de  :");
VW_RESOURCESTRING(SValiderTexteSkin, "Valider");
VW_RESOURCESTRING(SAnnulerTexteSkin, "Annuler");

namespace {

constexpr int32_t MargeFiche = 10;
constexpr int32_t EcartLibelle = 8;

} // namespace

TFicheTexteSkin::TFicheTexteSkin(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(MargeFiche, MargeFiche, MargeFiche, 8);
    colonne->setSpacing(10);
    PanelTexte = new QWidget(Contenu());
    auto* ligne = new QHBoxLayout(PanelTexte);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(EcartLibelle);
    LabelAffecter = new TVWLabel(PanelTexte);
    LabelAffecter->SetCaption(LoadResString(SLibelleAffecterTexteSkin));
    EditTexte = new TVWEditMask(PanelTexte);
    ligne->addWidget(LabelAffecter);
    ligne->addWidget(EditTexte, 1);
    colonne->addWidget(PanelTexte);
    colonne->addStretch(1);
    PanelBoutons = new QWidget(Contenu());
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->addStretch(1);
    BtnAnnule = new TVWButton(PanelBoutons);
    BtnAnnule->setFixedSize(75, 22);
    BtnAnnule->ModalResult = mrCancel;
    BtnValider = new TVWButton(PanelBoutons);
    BtnValider->setFixedSize(75, 22);
    BtnValider->ModalResult = mrOk;
    BtnValider->setDefault(true);
    boutons->addWidget(BtnAnnule);
    boutons->addWidget(BtnValider);
    colonne->addWidget(PanelBoutons);
    resize(360, colonne->sizeHint().height());
}

// Only ever widens and keeps the height. With a border of 1 and a layout minimum of 400, a hidden
// form needs 402, so one 360 wide grows to 402 and one 500 wide stays as it is.
void TFicheTexteSkin::LargeurSelonContenu()
{
    // the label and the entry side by side, never cut
    // the client is placed when the form is shown: before, its border is all that surrounds it
    const int32_t decor = isVisible() ? width() - Contenu()->width() : 2 * BorderWidth();
    const int32_t besoin = Contenu()->layout()->minimumSize().width() + std::max(0, decor);
    if (besoin > width()) resize(besoin, height());
}

int32_t TFicheTexteSkin::LargeurAjustee(int32_t AMaxLongueur) const
{
    // The same gap as the row's layout spacing, so both must use the constant.
    const int32_t libelle = LabelAffecter->sizeHint().width() + EcartLibelle;
    // the entry's own frame and padding around its letters
    const int32_t cadreEdit = EditTexte->sizeHint().width() - QFontMetrics(EditTexte->font()).horizontalAdvance(u'x') * 17;
    // A zero or negative length adds no letters. Ten letters of 12 pixels add 120 to the margins,
    // the label and the entry's frame.
    const int32_t lettres = std::max(0, AMaxLongueur) * QFontMetrics(font()).horizontalAdvance(u'W');
    return 2 * MargeFiche + libelle + std::max(0, cadreEdit) + lettres;
}

void TFicheTexteSkin::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TFicheTexteSkin::FormShow()
{
    BtnValider->SetCaption(LoadResString(SValiderTexteSkin));
    BtnAnnule->SetCaption(LoadResString(SAnnulerTexteSkin));
    // A disabled entry cannot take the keyboard focus, so the cancel button gets it instead.
    if (EditTexte->isEnabled()) FocusControleSiPossible(EditTexte);
    else BtnAnnule->setFocus();
}

bool SaisirTexteSkin(const QString& ACaption, int32_t AMaxLongueur, const QString& ALibelle, bool AAjusterLargeur,
                     QString& ATexte, bool AEditable)
{
    // 1
    std::unique_ptr<TFicheTexteSkin> fiche(CreerFiche<TFicheTexteSkin>(nullptr));
    fiche->setWindowTitle(ACaption);
    fiche->LabelAffecter->SetCaption(ALibelle);
    // Zero or a negative length means no limit is set here, and the entry keeps its own.
    if (AMaxLongueur > 0) fiche->EditTexte->setMaxLength(AMaxLongueur);
    fiche->EditTexte->setText(ATexte);
    fiche->EditTexte->setEnabled(AEditable);
    fiche->BtnValider->setEnabled(AEditable);
    // Undoes the constructor's default when the text is read-only, so Enter has no disabled button
    // as its target.
    fiche->BtnValider->setDefault(AEditable);
    // 2
    if (AAjusterLargeur) fiche->resize(fiche->LargeurAjustee(AMaxLongueur), fiche->height());
    // Runs last, once the label is final, and corrects either starting width when the row would
    // not fit.
    fiche->LargeurSelonContenu();
    // 3, 4
    if (fiche->exec() != mrOk || !AEditable) return false;
    // An entry of spaces alone is accepted and gives the caller an empty string.
    ATexte = fiche->EditTexte->text().trimmed();
    return true;
}
