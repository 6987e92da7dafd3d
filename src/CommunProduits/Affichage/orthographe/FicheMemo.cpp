/*
 * Builds and runs the modal box in which the user types a free text. SaisirMemo creates the form,
 * fills it from its arguments, runs it and copies the text back only when it ends with mrOk. While
 * it runs, an event filter on the memo decides whether Enter validates or breaks the line. The
 * sizes form a chain: the bottom label's text and font give the height of the bottom band, which
 * in turn gives the form's minimum size, so AjusterPanelBas has to be called again after that
 * label changes.
 */
#include "CommunProduits/Affichage/orthographe/FicheMemo.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "core/ResourceString.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

VW_RESOURCESTRING(SMemoValider, "Valider");
VW_RESOURCESTRING(SMemoAnnuler, "Annuler");
VW_RESOURCESTRING(SMemoRetourALaLigne, "Pour insérer un retour à la ligne taper Maj. + Entrée");
VW_RESOURCESTRING(SMemoCaption, "Mémo");
VW_RESOURCESTRING(SMemoLibelle, "Mémo :");

namespace {

// Left free below the buttons and to their right; the band's height and the button panel's place
// both count on it.
constexpr int32_t MargeBoutons = 8;
constexpr int32_t HauteurBoutons = 22;
constexpr int32_t HauteurMemoMinimale = 60;

} // namespace

TFicheMemo::TFicheMemo(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetResizeable(true);
    SetKeyPreview(true);
    SetMaximiser(false);
    setWindowTitle(LoadResString(SMemoCaption));

    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    PanelTitreEtMemo = new TVWSkinPanel(Contenu());
    auto* colonneMemo = new QVBoxLayout(PanelTitreEtMemo);
    colonneMemo->setContentsMargins(8, 8, 8, 8);   // its border width
    colonneMemo->setSpacing(0);
    PanelTitre = new TVWSkinPanel(PanelTitreEtMemo);
    PanelTitre->setFixedHeight(17);
    LabelMemo = new TVWLabel(PanelTitre);
    LabelMemo->SetCaption(LoadResString(SMemoLibelle));
    LabelMemo->move(0, 0);
    MemoTexte = new TVWSpellRichEdit(PanelTitreEtMemo);
    MemoTexte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTexte->SetShowCharCount(false);
    colonneMemo->addWidget(PanelTitre);
    colonneMemo->addWidget(MemoTexte, 1);
    colonne->addWidget(PanelTitreEtMemo, 1);

    PanelBas = new TVWSkinPanel(Contenu());
    // A provisional height, replaced by AjusterPanelBas once the label's text is known.
    PanelBas->setFixedHeight(55);
    LabelRetourALaLigne = new TVWLabel(PanelBas);
    LabelRetourALaLigne->move(8, 0);
    // Neither this panel nor the label above it is in a layout, so their places are computed by
    // hand, here and again at each resize.
    PanelBoutons = new TVWSkinPanel(PanelBas);
    auto* ligne = new QHBoxLayout(PanelBoutons);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(6);
    // Takes up the spare width, which pushes the two buttons to the right.
    ligne->addStretch(1);
    BtnValider = new TVWButton(PanelBoutons);
    BtnAnnule = new TVWButton(PanelBoutons);
    for (TVWButton* b : {BtnValider, BtnAnnule}) {
        b->SetGroupeAlignementIndex(0);
        b->setFixedSize(69, HauteurBoutons);
        ligne->addWidget(b);
    }
    // The function captures nothing and receives the form through the pointer given beside it;
    // done() ends exec() with the answer SaisirMemo tests.
    BtnValider->OnClick = TNotifyEvent([](void* AFiche, QObject*) { static_cast<TFicheMemo*>(AFiche)->done(mrOk); }, this);
    BtnAnnule->OnClick = TNotifyEvent([](void* AFiche, QObject*) { static_cast<TFicheMemo*>(AFiche)->done(mrCancel); }, this);
    colonne->addWidget(PanelBas);

    // The filter sees Enter before the edit does; once the edit had it, the line would already be
    // broken.
    MemoTexte->installEventFilter(this);
    // The added 2 is the 1-pixel border on both sides.
    resize(539 + 2, 155 + 2);
    // Comes last because it writes to the buttons and the label created above.
    FormCreate();
}

void TFicheMemo::FormCreate()
{
    BtnValider->SetCaption(LoadResString(SMemoValider));
    BtnAnnule->SetCaption(LoadResString(SMemoAnnuler));
    LabelRetourALaLigne->SetCaption(LoadResString(SMemoRetourALaLigne));
    LabelRetourALaLigne->SetAutoSize(true);
    FEntreeNouvelleLigne = false;
}

// Stacks the label, the buttons and the margin. A label 16 pixels high gives 22 + 8 + 16 = 46,
// with the buttons at 46 - 8 - 22 = 16, just below it; an empty label counts for 0 and leaves 30.
// The minimum is applied last because it includes this height.
void TFicheMemo::AjusterPanelBas()
{
    LabelRetourALaLigne->adjustSize();
    const int32_t hauteurLibelle = LabelRetourALaLigne->Caption().isEmpty() ? 0 : LabelRetourALaLigne->height();
    PanelBas->setFixedHeight(HauteurBoutons + MargeBoutons + hauteurLibelle);
    PanelBoutons->setGeometry(0, PanelBas->height() - MargeBoutons - HauteurBoutons, PanelBas->width() - MargeBoutons,
                              HauteurBoutons);
    AppliquerMinimum();
}

void TFicheMemo::FormShow()
{
    PanelTitre->setVisible(!LabelMemo->Caption().isEmpty());
    // the edit puts its caret first when it shows: after the last character again
    MemoTexte->moveCursor(QTextCursor::End);
    // A disabled memo cannot take the focus, so Cancel gets it and the keyboard still has
    // somewhere to act.
    if (MemoTexte->isEnabled())
        MemoTexte->setFocus(Qt::OtherFocusReason);
    else
        BtnAnnule->setFocus(Qt::OtherFocusReason);
}

// Only ever raises the two values it is given, so a size that is already large enough comes back
// unchanged.
void TFicheMemo::FormCanResize(int32_t& ANouvelleLargeur, int32_t& ANouvelleHauteur)
{
    PanelTitre->setVisible(!LabelMemo->Caption().isEmpty());
    // the memo's height is the form's less everything else, whatever the layout has done yet
    const int32_t autres = PanelBas->height() + 2 * 8 + (PanelTitre->isHidden() ? 0 : PanelTitre->height())
                           + (height() - Contenu()->height());
    // With a band of 46, a visible title of 17 and 2 pixels of frame, the rest takes 46 + 16 + 17
    // + 2 = 81, so the form is at least 141 high. The title is tested with isHidden() because
    // isVisible() is false for any child until the form itself is shown.
    ANouvelleHauteur = std::max(ANouvelleHauteur, autres + HauteurMemoMinimale);
    const int32_t bordsPanelBas = width() - PanelBas->width();
    ANouvelleLargeur = std::max(ANouvelleLargeur, LabelRetourALaLigne->x() + LabelRetourALaLigne->width() + bordsPanelBas
                                                      + 2 * BorderWidth());
}

// Starts from a floor of 100 by 100 and hands the result to Qt, which then refuses anything
// smaller.
void TFicheMemo::AppliquerMinimum()
{
    int32_t largeur = 100, hauteur = 100;
    FormCanResize(largeur, hauteur);
    setMinimumSize(largeur, hauteur);
}

// The band is measured again once the form is being shown, then FormShow places the caret and the
// focus.
void TFicheMemo::showEvent(QShowEvent* AEvent)
{
    TVWSkinForm::showEvent(AEvent);
    AjusterPanelBas();
    FormShow();
}

void TFicheMemo::resizeEvent(QResizeEvent* AEvent)
{
    TVWSkinForm::resizeEvent(AEvent);
    // Ignores a resize that would arrive while the button panel is being moved.
    if (FAjustementEnCours) return;
    FAjustementEnCours = true;
    PanelBoutons->setGeometry(0, PanelBas->height() - MargeBoutons - HauteurBoutons, PanelBas->width() - MargeBoutons,
                              HauteurBoutons);
    FAjustementEnCours = false;
}

// Returning true consumes the key, so the memo never gets the line break. With Shift held, or when
// Enter is set to start lines, the key goes on to the edit.
bool TFicheMemo::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == MemoTexte && AEvenement->type() == QEvent::KeyPress && !FEntreeNouvelleLigne) {
        auto* touche = static_cast<QKeyEvent*>(AEvenement);
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        if (entree && !(touche->modifiers() & Qt::ShiftModifier)) {
            // When validating is disabled, Enter does nothing but is still consumed.
            if (BtnValider->isEnabled()) BtnValider->Click();
            return true;
        }
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

bool SaisirMemo(const QString& ATitre, const QString& ALibelle, int32_t ALeft, int32_t ATop, int32_t AMaxLength,
                QString& ATexte, bool AEditable, const QString& AHint, bool AEntreeNouvelleLigne)
{
    // Held by a smart pointer, so the form is destroyed on both ways out.
    std::unique_ptr<TFicheMemo> fiche(CreerFiche<TFicheMemo>(QCoreApplication::instance()));
    // One coordinate other than 0 is enough to count as a place: (0, 5) is used as given.
    if (ALeft != 0 || ATop != 0)
        fiche->MemoriserPosition({ALeft, ATop});
    else
        fiche->SetPosition(TPosition::poMainFormCenter);
    fiche->MemoTexte->setEnabled(AEditable);
    fiche->BtnValider->setEnabled(AEditable);
    fiche->setWindowTitle(ATitre);
    fiche->LabelMemo->SetCaption(ALibelle);
    fiche->MemoTexte->AffecterTexte(ATexte);
    fiche->MemoTexte->SetMaxLength(AMaxLength);
    fiche->MemoTexte->moveCursor(QTextCursor::End);
    fiche->SetEntreeNouvelleLigne(AEntreeNouvelleLigne);
    QString bas;
    // The hint comes first and the Shift+Enter reminder on the line below it. The italic belongs
    // to the label, so it covers both lines.
    if (!AHint.isEmpty()) {
        bas = AHint;
        TFont police = fiche->LabelRetourALaLigne->Font();
        police.Style.Inclure(TFontStyle::fsItalic);
        fiche->LabelRetourALaLigne->SetFont(police);
    }
    // The reminder would be wrong when Enter already breaks the line, so it is added only in the
    // other mode.
    if (!AEntreeNouvelleLigne) {
        if (!bas.isEmpty()) bas += u'\n';
        bas += LoadResString(SMemoRetourALaLigne);
    }
    fiche->LabelRetourALaLigne->SetCaption(bas);
    fiche->AjusterPanelBas();
    if (fiche->exec() != mrOk) return false;
    // Read before the form goes out of scope; on cancelling, the return above has already left the
    // caller's text alone.
    ATexte = fiche->MemoTexte->GetTexte();
    return true;
}
