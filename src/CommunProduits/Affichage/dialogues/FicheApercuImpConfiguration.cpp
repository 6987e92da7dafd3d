/*
 * Lets the user set the page range and the number of copies, working directly on the
 * TDocumentImprime that the window owns. Showing the window selects all pages and then copies the
 * record into the edits. From there each radio click, and each edit as it loses the focus, writes
 * accepted values straight back into the record, while a refused entry is replaced by the stored
 * number. Closing without printing therefore undoes nothing: only FImprimerDepuisConfig and the
 * modal result tell the ways out apart.
 */
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"

#include <QPointer>
#include <QShowEvent>
#include <QTimer>

VW_RESOURCESTRING(SPagesAImprimer, "Pages à imprimer");
VW_RESOURCESTRING(SSelectionDePages, "Sélection de pages");
VW_RESOURCESTRING(SToutes, "Toutes");
VW_RESOURCESTRING(SPageCourante, "Page courante");
VW_RESOURCESTRING(SNumero, "n°");
VW_RESOURCESTRING(SPages, "Pages");
VW_RESOURCESTRING(SDe, "de");
VW_RESOURCESTRING(SA, "à");
VW_RESOURCESTRING(SNbDeCopies, "Nb. de copies");
VW_RESOURCESTRING(SFermer, "Fermer");
VW_RESOURCESTRING(SImprimer, "Imprimer");
VW_RESOURCESTRING(SSaisirNombreEntier, "Saisissez un nombre entier.");

TFicheApercuImpConfiguration::TFicheApercuImpConfiguration(QObject* AOwner)
    : TVWSkinForm(AOwner, 1), FDocument(std::make_unique<TDocumentImprime>())
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    QWidget* c = Contenu();
    FGroupBoxSelectionPage = new TVWGroupBox(c);
    FGroupBoxSelectionPage->setGeometry(4, 2, 311, 102);
    FRadioBoutonToutesLesPages = new TVWRadioButton(FGroupBoxSelectionPage);
    FRadioBoutonToutesLesPages->move(14, 15);
    FRadioBoutonPageEnCours = new TVWRadioButton(FGroupBoxSelectionPage);
    FRadioBoutonPageEnCours->move(14, 40);
    // Checked without raising a click, so no handler touches the record yet. The first show then
    // moves the choice to Toutes, which is a real change and does run its handler.
    FRadioBoutonPageEnCours->SetCheckedSansClick(true);
    FRadioBoutonPagesChoisies = new TVWRadioButton(FGroupBoxSelectionPage);
    FRadioBoutonPagesChoisies->move(14, 65);
    FEditPremierePageImp = new TVWEdit(FGroupBoxSelectionPage);
    FEditPremierePageImp->setGeometry(113, 67, 40, TVWEdit::HauteurSaisie());
    // Four characters at most, so 9999 is the largest number that can be typed.
    FEditPremierePageImp->SetMaxLength(4);
    FLabelA = new TVWLabel(FGroupBoxSelectionPage);
    FLabelA->move(163, 67);
    FEditDernierePageImp = new TVWEdit(FGroupBoxSelectionPage);
    FEditDernierePageImp->setGeometry(178, 67, 40, TVWEdit::HauteurSaisie());
    FEditDernierePageImp->SetMaxLength(4);
    FLabelNombreCopies = new TVWLabel(c);
    FLabelNombreCopies->move(8, 115);
    FEditNombreCopies = new TVWEdit(c);
    FEditNombreCopies->setGeometry(89, 114, 50, TVWEdit::HauteurSaisie());
    FEditNombreCopies->SetMaxLength(4);
    FBoutonFermer = new TVWButton(c);
    FBoutonFermer->setGeometry(161, 116, 69, FBoutonFermer->height());
    FPanelSeparation2 = new TVWSkinPanel(c);
    FPanelSeparation2->setGeometry(236, 115, 1, 20);
    FBoutonImprimer = new TVWButton(c);
    FBoutonImprimer->setGeometry(243, 116, 70, FBoutonImprimer->height());

    FRadioBoutonToutesLesPages->OnClick = Methode<&TFicheApercuImpConfiguration::RadioBoutonToutesLesPagesClick>(this);
    FRadioBoutonPageEnCours->OnClick = Methode<&TFicheApercuImpConfiguration::RadioBoutonPageEnCoursClick>(this);
    FRadioBoutonPagesChoisies->OnClick = Methode<&TFicheApercuImpConfiguration::RadioBoutonPagesChoisiesClick>(this);
    // The checks run when the edit is left, not at each key: typing 12 passes through 1, and a
    // half-typed number must not be refused.
    FEditPremierePageImp->OnExit = Methode<&TFicheApercuImpConfiguration::EditPremierePageImpChange>(this);
    FEditDernierePageImp->OnExit = Methode<&TFicheApercuImpConfiguration::EditDernierePageImpChange>(this);
    FEditNombreCopies->OnExit = Methode<&TFicheApercuImpConfiguration::EditNombreCopiesChange>(this);
    FBoutonFermer->OnClick = Methode<&TFicheApercuImpConfiguration::BoutonFermerClick>(this);
    FBoutonImprimer->OnClick = Methode<&TFicheApercuImpConfiguration::BoutonImprimerClick>(this);
    // The content's size plus the border of one pixel on each side.
    resize(316 + 2, 143 + 2);
}

void TFicheApercuImpConfiguration::showEvent(QShowEvent* AEvent)
{
    TVWSkinForm::showEvent(AEvent);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; filling the fields again then would discard the user's choice.
    if (!AEvent->spontaneous()) FormShow();
}

void TFicheApercuImpConfiguration::FormShow()
{
    setWindowTitle(LoadResString(SPagesAImprimer));
    // Must come before the edits are filled: checking this button runs its click handler, which
    // sets the range to the whole document. With 12 pages the edits below then receive 1 and 12.
    FRadioBoutonToutesLesPages->SetChecked(true);
    // With one page or none the other choices would mean the same as Toutes, so they are disabled;
    // the number of copies stays open.
    const bool plusieurs = FDocument->FNombrePage > 1;
    for (QWidget* w : {static_cast<QWidget*>(FRadioBoutonPageEnCours), static_cast<QWidget*>(FRadioBoutonPagesChoisies),
                       static_cast<QWidget*>(FEditPremierePageImp), static_cast<QWidget*>(FLabelA),
                       static_cast<QWidget*>(FEditDernierePageImp)})
        w->setEnabled(plusieurs);
    FGroupBoxSelectionPage->SetCaption(u' ' + LoadResString(SSelectionDePages) + u' ');
    FRadioBoutonToutesLesPages->SetCaption(LoadResString(SToutes));
    FRadioBoutonPageEnCours->SetCaption(LoadResString(SPageCourante) + QStringLiteral(" (") + LoadResString(SNumero)
                                        + QString::number(FDocument->FPageCourante) + u')');
    FRadioBoutonPagesChoisies->SetCaption(LoadResString(SPages) + u' ' + LoadResString(SDe));
    FLabelA->SetCaption(LoadResString(SA));
    FLabelNombreCopies->SetCaption(LoadResString(SNbDeCopies));
    FBoutonFermer->SetCaption(LoadResString(SFermer));
    FBoutonImprimer->SetCaption(LoadResString(SImprimer));
    FEditPremierePageImp->setText(QString::number(FDocument->FPremierePage));
    FEditDernierePageImp->setText(QString::number(FDocument->FDernierePage));
    FEditNombreCopies->setText(QString::number(FDocument->FNombreCopie));
}

// Checks only that the trimmed text is a whole number in base 10; ranges are left to the callers.
// An empty text or "1a" gives false with ANombre at 0, and the callers then leave the record as it
// was.
bool TFicheApercuImpConfiguration::LireNombre(TVWEdit* AEdit, int32_t APrecedent, int32_t& ANombre)
{
    bool ok = false;
    ANombre = AEdit->text().trimmed().toInt(&ok, 10);
    if (ok) return true;
    // a typo is the user's to mend, not an error of the program
    AEdit->setText(QString::number(APrecedent));
    // the tip shows beside the focused field: the focus goes back to it once it has left
    QPointer<TVWEdit> edit(AEdit);
    // Put off until the current exit event is over, since the focus is still on its way to another
    // control. By then the edit may be gone or the window closed, hence the test on the pointer
    // and on visibility.
    QTimer::singleShot(0, AEdit, [edit] {
        if (!edit || !edit->isVisible()) return;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        edit->AfficherInfo(LoadResString(SSaisirNombreEntier));
    });
    return false;
}

void TFicheApercuImpConfiguration::RadioBoutonToutesLesPagesClick(QObject*)
{
    // An empty document gets the range 0 to 0, not 1 to 0.
    FDocument->FPremierePage = FDocument->FNombrePage > 0 ? 1 : 0;
    FDocument->FDernierePage = FDocument->FNombrePage;
}

void TFicheApercuImpConfiguration::RadioBoutonPageEnCoursClick(QObject*)
{
    FDocument->FPremierePage = FDocument->FPageCourante;
    FDocument->FDernierePage = FDocument->FPageCourante;
}

void TFicheApercuImpConfiguration::RadioBoutonPagesChoisiesClick(QObject*)
{
    // The two edits are taken separately: a typo in one keeps that bound of the record while the
    // other is still stored.
    int32_t premiere = 0, derniere = 0;
    if (LireNombre(FEditPremierePageImp, FDocument->FPremierePage, premiere)) FDocument->FPremierePage = premiere;
    if (LireNombre(FEditDernierePageImp, FDocument->FDernierePage, derniere)) FDocument->FDernierePage = derniere;
}

void TFicheApercuImpConfiguration::EditPremierePageImpChange(QObject*)
{
    int32_t n = 0;
    if (!LireNombre(FEditPremierePageImp, FDocument->FPremierePage, n)) return;
    // Bounded by the chosen last page, not by the document's: with the range 4 to 9, typing 10
    // puts 4 back.
    if (n >= 1 && n <= FDocument->FDernierePage) FDocument->FPremierePage = n;
    else FEditPremierePageImp->setText(QString::number(FDocument->FPremierePage));
}

void TFicheApercuImpConfiguration::EditDernierePageImpChange(QObject*)
{
    int32_t n = 0;
    if (!LireNombre(FEditDernierePageImp, FDocument->FDernierePage, n)) return;
    // up to the document's last page, so that a lowered last page can be raised again
    if (n >= FDocument->FPremierePage && n <= FDocument->FNombrePage) FDocument->FDernierePage = n;
    else FEditDernierePageImp->setText(QString::number(FDocument->FDernierePage));
}

void TFicheApercuImpConfiguration::EditNombreCopiesChange(QObject*)
{
    const QString t = FEditNombreCopies->text().trimmed();
    // An empty edit or a 0 becomes one copy before the number is read, so neither brings up the
    // tip. A word such as "trois" does, and the previous count comes back.
    if (t.isEmpty() || t == u'0') FEditNombreCopies->setText(QStringLiteral("1"));
    int32_t n = 0;
    if (LireNombre(FEditNombreCopies, FDocument->FNombreCopie, n)) FDocument->FNombreCopie = n;
}

void TFicheApercuImpConfiguration::BoutonFermerClick(QObject*)
{
    // Set before done(), so the record is already right when the caller's modal call returns.
    FDocument->FImprimerDepuisConfig = false;
    done(mrCancel);
}

void TFicheApercuImpConfiguration::BoutonImprimerClick(QObject*)
{
    FDocument->FImprimerDepuisConfig = true;
    done(mrOk);
}

// Escape ends a dialog through reject() and not through the button's handler, so the flag is
// cleared here too; a true left by an earlier Imprimer must not survive.
void TFicheApercuImpConfiguration::reject()
{
    FDocument->FImprimerDepuisConfig = false;
    done(mrCancel);
}
