/*
 * Runs a suggestion popup that leaves the keyboard focus where it is. A double click or Return
 * posts a message to the list itself, and event() turns that message into a call to Valider once
 * Qt's own handling has finished.
 */
#include "CommunProduits/Affichage/saisie/SuggestListBox.h"

#include <QCoreApplication>
#include <QKeyEvent>

TSuggestListBox::TSuggestListBox(QWidget* AProprietaire)
    : QListWidget(AProprietaire)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window flags keep the window from being activated; this keeps a click on the list from
    // taking the focus.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
}

void TSuggestListBox::Afficher()
{
    show();
}

void TSuggestListBox::Masquer()
{
    if (isVisible()) hide();
}

bool TSuggestListBox::event(QEvent* AEvenement)
{
    if (AEvenement->type() == QEvent::Type(MessageValider)) {
        Valider();
        return true;
    }
    const bool resultat = QListWidget::event(AEvenement);
    // a modal window opening over the edit cancels whatever mode the list was in
    if (AEvenement->type() == QEvent::WindowBlocked) Masquer();
    return resultat;
}

void TSuggestListBox::keyPressEvent(QKeyEvent* AEvenement)
{
    QListWidget::keyPressEvent(AEvenement);
    if (AEvenement->key() == Qt::Key_Return || AEvenement->key() == Qt::Key_Enter) PosterValidation();
}

void TSuggestListBox::mouseDoubleClickEvent(QMouseEvent* AEvenement)
{
    QListWidget::mouseDoubleClickEvent(AEvenement);
    PosterValidation();
}

void TSuggestListBox::PosterValidation()
{
    // The event queue owns the event and drops it if the list is destroyed first.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(MessageValider)));
}
