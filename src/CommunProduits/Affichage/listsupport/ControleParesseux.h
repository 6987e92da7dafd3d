#pragma once
// An in-cell control made only when its cell is first painted. It registers with the list that
// holds the grid by posting TEvenementControleParesseux (registration, then state changes); the
// list attaches it, tells it when scrolling starts and ends, and releases it when the list
// scrolls, is resized or its row heights change.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <cstdint>

class TVelloriaListe;

class TControleParesseuxBase : public QObject
{
public:
    using QObject::QObject;
    // Registration: the grid, the poster's parameter, whether a scroll is going on.
    virtual void Attacher(TVelloriaListe* AGrille, intptr_t AParametre, bool AScrollEnCours) = 0;
    virtual void SetScrollEnCours(bool AScrollEnCours) = 0;
    // Drops what the control made; the list forgets it afterwards.
    virtual void Liberer() = 0;
    // False keeps the control through a release of the list's controls.
    virtual bool PeutEtreLibere() = 0;
};

// Posted to the list's frame; the type is the message's number above QEvent::User.
class TEvenementControleParesseux : public QEvent
{
public:
    TEvenementControleParesseux(int32_t AMessage, intptr_t AParametre, TControleParesseuxBase* AControle)
        : QEvent(TypeDuMessage(AMessage)), Parametre(AParametre), Controle(AControle)
    {
    }
    static QEvent::Type TypeDuMessage(int32_t AMessage) { return QEvent::Type(QEvent::User + AMessage); }
    intptr_t Parametre;
    // Null when the control went before the event was delivered.
    QPointer<TControleParesseuxBase> Controle;
};
