/*
 * Runs a modal entry for one phone number and hands the prefix and the number back to the caller.
 * SaisirTelephone creates the form, puts the caller's values in its editor, waits for the answer
 * and reads the editor again only after mrOk. The constructor builds the controls, while the
 * captions and the focus are set each time the form is shown.
 */
#include "console/users/FicheSaisieTelephone.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "core/ResourceString.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SValiderSaisieTelephone, "Valider");
VW_RESOURCESTRING(SAnnulerSaisieTelephone, "Annuler");

TFicheSaisieTelephone::TFicheSaisieTelephone(QObject* AOwner, TypeGenreTelephone AGenre) : TVWSkinForm(AOwner, 1), FGenre(AGenre)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    colonne->setSpacing(10);
    Telephones = new TVWTelephonesEdit(Contenu());
    // The editor is limited to the one kind, the same that showEvent and SaisirTelephone use to
    // reach its line.
    Telephones->SetGenreTelephones(TypeGenresTelephones{AGenre});
    colonne->addWidget(Telephones);
    colonne->addStretch(1);
    auto* panelBoutons = new QWidget(Contenu());
    auto* boutons = new QHBoxLayout(panelBoutons);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->addStretch(1);
    BtnAnnule = new TVWButton(panelBoutons);
    BtnAnnule->setFixedSize(75, 22);
    // The buttons have no click handler: the result each one carries is what exec gives back.
    BtnAnnule->ModalResult = mrCancel;
    BtnValider = new TVWButton(panelBoutons);
    BtnValider->setFixedSize(75, 22);
    BtnValider->ModalResult = mrOk;
    BtnValider->setDefault(true);
    boutons->addWidget(BtnAnnule);
    boutons->addWidget(BtnValider);
    colonne->addWidget(panelBoutons);
    resize(300, 110);
}

void TFicheSaisieTelephone::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    BtnValider->SetCaption(LoadResString(SValiderSaisieTelephone));
    BtnAnnule->SetCaption(LoadResString(SAnnulerSaisieTelephone));
    // Focus goes straight to the number, not to the prefix before it. Without a line for this kind
    // it is left alone.
    if (TPanelTelephoneEdition* ligne = Telephones->Ligne(FGenre)) FocusControleSiPossible(ligne->EditNumero());
}

bool SaisirTelephone(const QString& ACaption, TypeGenreTelephone AGenre, QString& AIndicatif, QString& ANumero)
{
    std::unique_ptr<TFicheSaisieTelephone> fiche(CreerFiche<TFicheSaisieTelephone>(nullptr, AGenre));
    fiche->setWindowTitle(ACaption);
    fiche->Telephones->SetIndicatif(AGenre, AIndicatif);
    fiche->Telephones->SetNumero(AGenre, ANumero);
    if (fiche->exec() != mrOk) return false;
    // Read while the form still exists, as it is destroyed on return.
    AIndicatif = fiche->Telephones->GetIndicatif(AGenre).trimmed();
    ANumero = fiche->Telephones->GetNumero(AGenre).trimmed();
    return true;
}
