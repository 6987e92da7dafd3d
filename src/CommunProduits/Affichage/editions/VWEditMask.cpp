/*
 * Keeps two forms of a masked field in step: the text by the mask's rules, which callers read and
 * write, and the position-by-position text that Qt shows; FMasque converts between them. When the
 * focus leaves after a user edit, focusOutEvent runs ValidateEdit, and a refusal beeps and brings
 * the focus back.
 */
#include "CommunProduits/Affichage/editions/VWEditMask.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

TVWCustomMaskEdit::TVWCustomMaskEdit(QWidget* AOwner) : TVWEditAvecBouton(AOwner) {}

void TVWCustomMaskEdit::SetEditMask(const QString& AMasque)
{
    // Read under the old mask, before FMasque changes, so that the same text can be laid out under
    // the new one.
    const QString texte = Texte();
    FEditMask = AMasque;
    FMasque = ConvertirMasque(AMasque);
    setInputMask(FMasque.MasqueQt);
    SetTexte(texte);
}

QString TVWCustomMaskEdit::Texte() const
{
    return FMasque.TexteDepuisAffichage(displayText());
}

void TVWCustomMaskEdit::SetTexte(const QString& ATexte)
{
    if (FMasque.EstVide()) {
        setText(ATexte);
        return;
    }
    // Qt fills a masked field from its first position: the shown text is given position by position
    setText(FMasque.AffichageDepuisTexte(ATexte));
}

void TVWCustomMaskEdit::FocusSiPossible()
{
    SetFocusSiPossible(this);
}

bool TVWCustomMaskEdit::ValidateEdit()
{
    // A handler that leaves this untouched refuses the entry.
    bool accepte = false;
    if (OnValiderSaisie)
        OnValiderSaisie(this, accepte);
    else
        accepte = FMasque.EstVide() || hasAcceptableInput();
    if (!accepte) ValidateError();
    return accepte;
}

void TVWCustomMaskEdit::ValidateError()
{
    QApplication::beep();
    // Posted to the event loop, because the focus is still moving while focusOutEvent runs.
    QTimer::singleShot(0, this, [this] { SetFocusSiPossible(this); });
}

void TVWCustomMaskEdit::focusOutEvent(QFocusEvent* AEvent)
{
    const bool sortie = AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason;
    TVWEditAvecBouton::focusOutEvent(AEvent);
    if (sortie && isModified()) {
        setModified(false);
        ValidateEdit();
    }
}
