/*
 * Joins an inner numeric edit and two buttons into one control. The edit holds the value and its
 * limits; the spin edit places the parts, passes the edit's events on and turns a click into a
 * step through SetValue. A key goes first to the dialog-key hook and the key handlers, which can
 * swallow it, and then to the numeric edit. Steps made inside the edit come back through
 * ValeurHaut and ValeurBas.
 */
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"

#include <QKeyEvent>
#include <cmath>

// ---- The inner edit ----------------------------------------------------------------------------

TVWSpinNumericEdit::TVWSpinNumericEdit(TVWSpinEdit* ASpin) : TVWNumericEdit(ASpin), FSpin(ASpin) {}

bool TVWSpinNumericEdit::event(QEvent* AEvent)
{
    // Tab never reaches the key handler: the focus chain takes it first
    if (AEvent->type() == QEvent::KeyPress && FSpin) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        // The key is only reported, not consumed: the base class then moves the focus, so the hook
        // runs while the edit still has its typed text.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) FSpin->ToucheDialogue(9);
    }
    return TVWNumericEdit::event(AEvent);
}

// Runs the dialog-key hook, then OnEditKeyDown, then OnEditKeyPress, and the numeric edit last. A
// handler swallows the key by setting its argument to zero. Any other change has no effect,
// because the base class receives the event as it came.
void TVWSpinNumericEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (FSpin) {
        if (key == Qt::Key_Escape) FSpin->ToucheDialogue(27);
        else if (key == Qt::Key_Return || key == Qt::Key_Enter) FSpin->ToucheDialogue(13);
        if (FSpin->OnEditKeyDown) {
            int32_t k = key;
            FSpin->OnEditKeyDown(this, k, AEvent->modifiers());
            if (k == 0) {
                // An accepted event is not passed up to the parent widget.
                AEvent->accept();
                return;
            }
        }
        if (FSpin->OnEditKeyPress && !AEvent->text().isEmpty()) {
            QChar c = AEvent->text().at(0);
            FSpin->OnEditKeyPress(this, c);
            if (c.isNull()) {
                AEvent->accept();
                return;
            }
        }
    }
    TVWNumericEdit::keyPressEvent(AEvent);
}

// The reverse order of the key press: the edit goes first, and what the handler writes to k is not
// read.
void TVWSpinNumericEdit::keyReleaseEvent(QKeyEvent* AEvent)
{
    TVWNumericEdit::keyReleaseEvent(AEvent);
    if (FSpin && FSpin->OnEditKeyUp) {
        int32_t k = AEvent->key();
        FSpin->OnEditKeyUp(this, k, AEvent->modifiers());
    }
}

// ---- The spin edit -----------------------------------------------------------------------------

TDispositionSpin CalculerDispositionSpin(int32_t ALargeur, int32_t AHauteur)
{
    // Integer divisions round down. A height of 25 gives buttons 75 / 4 = 18 wide and 12 high,
    // leaving the last row of pixels free.
    const int32_t bw = (3 * AHauteur) / 4;
    TDispositionSpin d;
    d.Haut = QRect(ALargeur - bw, 0, bw, AHauteur / 2);
    d.Bas = QRect(ALargeur - bw, d.Haut.height(), bw, AHauteur / 2);
    d.Edit = QRect(0, 0, ALargeur - bw, AHauteur);
    return d;
}

TVWSpinEdit::TVWSpinEdit(QWidget* AOwner) : QWidget(AOwner)
{
    InitControleSansDoubleBuffer(this, {TStyleElement::seClient, TStyleElement::seBorder});
    FEdit = new TVWSpinNumericEdit(this);
    FEdit->OnChange = TNotifyEvent::De<&TVWSpinEdit::EditChange>(this);
    FEdit->OnEnter = TNotifyEvent::De<&TVWSpinEdit::EditEnter>(this);
    FEdit->OnExit = TNotifyEvent::De<&TVWSpinEdit::EditExit>(this);
    FEdit->OnValueUp = TNotifyEvent::De<&TVWSpinEdit::ValeurHaut>(this);
    FEdit->OnValueDown = TNotifyEvent::De<&TVWSpinEdit::ValeurBas>(this);
    // Giving the focus to the spin edit gives it to the inner edit.
    setFocusProxy(FEdit);
    setFocusPolicy(Qt::NoFocus);
    FBoutonHaut = new TFlatHelper(this);
    FBoutonBas = new TFlatHelper(this);
    FBoutonHaut->SetGlyphe(C_icon_chevron_up, clNone);
    FBoutonBas->SetGlyphe(C_icon_chevron_down, clNone);
    for (TFlatHelper* b : {FBoutonHaut, FBoutonBas}) {
        b->SetAutosize(false);
        b->SetTabStop(false);
        b->SetOrnaFontRatio(TypeOrnaFontRatio::rGrand);
        b->SetAutoRepeat(true);
        b->OnClick = TNotifyEvent::De<&TVWSpinEdit::ClicBouton>(this);
    }
    setFont(PoliceSaisie());
    setFixedHeight(TVWEditAvecBouton::HauteurSaisie());
    // Must follow the fixed height, which the layout reads; a hidden widget gets no resize event
    // until it is shown.
    PositionnerBoutons();
}

void TVWSpinEdit::PositionnerBoutons()
{
    const TDispositionSpin d = CalculerDispositionSpin(width(), height());
    FBoutonHaut->setGeometry(d.Haut);
    FBoutonBas->setGeometry(d.Bas);
    // Only the width comes from the layout; the edit keeps its own height.
    FEdit->setGeometry(0, 0, d.Edit.width(), FEdit->height());
}

void TVWSpinEdit::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PositionnerBoutons();
}

void TVWSpinEdit::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange) {
        // Passed on in both directions, since a child disabled explicitly stays so until it is
        // enabled explicitly.
        const bool actif = isEnabled();
        FBoutonHaut->SetEnabled(actif);
        FBoutonBas->SetEnabled(actif);
        FEdit->setEnabled(actif);
    }
}

void TVWSpinEdit::FocusSiPossible()
{
    SetFocusSiPossible(FEdit);
}

void TVWSpinEdit::ToucheDialogue(uint16_t /*AKey*/) {}

void TVWSpinEdit::ClicBouton(QObject* ASender)
{
    const bool haut = ASender == FBoutonHaut;
    const double v = FEdit->GetValue() + (haut ? FEdit->Increment : -FEdit->Increment);
    // Setting the value may rewrite the text and move the cursor, so its position is kept and put
    // back.
    const int32_t curseur = FEdit->cursorPosition();
    FEdit->SetValue(v);
    FEdit->setCursorPosition(curseur);
    // compared at the edit's precision: 0.2 + 0.1 is not 0.3 in binary
    const double f = std::pow(10.0, FEdit->Decimal());
    // True when no limit cut the step. At two decimals, 0.2 + 0.1 gives 30 on both sides and the
    // event fires; from 10 with a maximum of 10, 1000 differs from 1100 and it does not.
    if (std::round(FEdit->GetValue() * f) == std::round(v * f)) {
        const TNotifyEvent& e = haut ? OnUpButtonClick : OnDownButtonClick;
        if (e) e(ASender);
    }
}

void TVWSpinEdit::EditChange(QObject* ASender)
{
    if (OnChange) OnChange(ASender);
}

void TVWSpinEdit::EditEnter(QObject* ASender)
{
    if (OnEditEnter) OnEditEnter(ASender);
}

void TVWSpinEdit::EditExit(QObject* ASender)
{
    if (OnEditExit) OnEditExit(ASender);
}

// Replaces the inner edit by the spin edit as sender, whereas ClicBouton passes the button.
void TVWSpinEdit::ValeurHaut(QObject* /*ASender*/)
{
    if (OnUpButtonClick) OnUpButtonClick(this);
}

void TVWSpinEdit::ValeurBas(QObject* /*ASender*/)
{
    if (OnDownButtonClick) OnDownButtonClick(this);
}
