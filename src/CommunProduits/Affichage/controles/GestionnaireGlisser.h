#pragma once
// Drags between the program's own controls (rows of a list dragged onto another list, out of it,
// or to another place in it). Qt's system drag cannot serve: QDrag::exec blocks, fixes its picture
// and tells the target nothing when the pointer leaves. Here the source grabs the mouse, the
// manager follows the pointer through an application event filter, finds the target under it
// (QApplication::widgetAt, then up the parents to the first control that takes drags) and tells
// it of the enter, each move, the leave and the drop; Escape cancels. The picture the drag object
// gives follows the pointer, drawn over the source's window. Files dragged in from the desktop
// stay on Qt's own drag and drop (dragEnterEvent and its kin).
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "core/TypeInfo.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

VW_ENUM(TDragState, uint8_t, dsDragEnter, dsDragLeave, dsDragMove);

class TControleGlisser;
class TImageGlisser;

// What travels with a drag. The manager owns it from the start of the drag and frees it after
// the source's DoEndDrag.
class TObjetGlisser
{
public:
    explicit TObjetGlisser(QWidget* AControl) : Control(AControl) {}
    TObjetGlisser(const TObjetGlisser&) = delete;
    TObjetGlisser& operator=(const TObjetGlisser&) = delete;
    virtual ~TObjetGlisser();

    // The cursor shown after each move, given whether the target accepted and the pointer on
    // the screen. The drag's picture carries the feedback: the arrow.
    virtual TCursor GetDragCursor(bool AAccepted, int32_t X, int32_t Y);
    // The picture that follows the pointer (null or empty: none) and where its top-left corner
    // lies from the pointer.
    virtual const QImage* ImageGlisser() const { return nullptr; }
    virtual QPoint DecalageImage() const { return {}; }

    QPointer<QWidget> Control;      // the source
    QPointer<QWidget> DragTarget;   // the control under the pointer; null over none
    QPoint DragPos;                 // the pointer on the screen at the last move
    QPoint DragTargetPos;           // the same in the target's coordinates
    bool AlwaysShowDragImages = false;
    bool Cancelling = false;        // Escape was pressed: the leave that follows ends no drop
    bool Dropped = false;           // set before the target's DragDrop
};

// A control that takes part in drags, mixed into its QWidget. Each operation gives what a
// control without its own handling gives: DragOver accepts only when OnDragOver is assigned (and
// lets it decide); the others fire their event.
class TControleGlisser
{
public:
    virtual ~TControleGlisser();
    virtual QWidget* WidgetGlisser() = 0;

    // Target side. X, Y in the target's coordinates.
    virtual void DragOver(TObjetGlisser* ASource, int32_t X, int32_t Y, TDragState AState, bool& AAccept);
    virtual void DragDrop(TObjetGlisser* ASource, int32_t X, int32_t Y);
    // Source side. DoStartDrag gives the drag object (null: the drag ends at once, without
    // drop); DoEndDrag receives the control that took the drop (null when none did) and the
    // pointer in its coordinates; DragCanceled comes before it when nothing took the drop.
    virtual void DoStartDrag(TObjetGlisser*& ADragObject);
    virtual void DoEndDrag(QObject* ATarget, int32_t X, int32_t Y);
    virtual void DragCanceled() {}

    // Starts a drag from this control at once, the pointer at AEcran on the screen (the mouse
    // button is down). False when none starts.
    bool BeginDrag(QPoint AEcran);
    bool Dragging();

    std::function<void(QObject* Sender, TObjetGlisser* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)>
        OnDragOver;
    std::function<void(QObject* Sender, TObjetGlisser* Source, int32_t X, int32_t Y)> OnDragDrop;
    std::function<void(QObject* Sender, QObject* Target, int32_t X, int32_t Y)> OnEndDrag;
    std::function<void(QObject* Sender, TObjetGlisser*& DragObject)> OnStartDrag;
};

// The drag under way, from BeginDrag to the source's DoEndDrag. One at a time.
class TGestionnaireGlisser final : public QObject
{
public:
    // The drag under way; null when none.
    static TGestionnaireGlisser* Courant() { return FCourant; }
    static TObjetGlisser* ObjetCourant() { return FCourant ? FCourant->FObjet.get() : nullptr; }
    // The control that takes drags under a point of the screen: the widget there, or the first
    // of its parents that is a TControleGlisser; null when none is.
    static TControleGlisser* CibleEnPoint(QPoint AEcran);

    // What the filter does with the pointer and Escape; public for the controls' own calls.
    void Deplacer(QPoint AEcran);
    void Deposer(QPoint AEcran);
    void Annuler();
    TControleGlisser* Cible() const;
    // The picture's window (null before the first picture).
    const QWidget* FenetreImage() const;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    friend class TControleGlisser;
    TGestionnaireGlisser(TControleGlisser* ASource, std::unique_ptr<TObjetGlisser> AObjet);
    ~TGestionnaireGlisser() override;
    void Terminer(bool ADeposer);
    // A control being destroyed: the manager no longer calls it.
    void Oublier(TControleGlisser* AControle);
    void ChangerCible(TControleGlisser* ACible);
    bool Survoler(TDragState AState);
    void MontrerImage();

    static TGestionnaireGlisser* FCourant;
    QPointer<QWidget> FSource;
    TControleGlisser* FControleSource = nullptr;
    std::unique_ptr<TObjetGlisser> FObjet;
    TControleGlisser* FCible = nullptr;
    QPointer<QWidget> FWidgetCible;
    QPointer<TImageGlisser> FImage;
    bool FFini = false;
    bool FCurseurPose = false;
};
