/*
 * Runs a drag from the source's BeginDrag to its DoEndDrag. BeginDrag obtains the drag object and
 * creates the manager, which grabs the mouse and filters the application's events: a move goes to
 * Deplacer, a release to Deposer, Escape to Annuler, and the last two end in Terminer. Event
 * handlers run in the middle of these steps and may end the drag or destroy a control, so FFini
 * and the guarded pointers are read again after them. Once finished, the manager leaves its
 * deletion to the event loop.
 */
#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The picture of the drag, over the source's window: the pointer passes through it, so the
// control found under the pointer is the one beneath.
class TImageGlisser final : public QWidget
{
public:
    explicit TImageGlisser(QWidget* AFenetre) : QWidget(AFenetre)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void Afficher(const QImage& AImage, QPoint AHautGauche)
    {
        FImage = AImage;
        // Widget sizes are in logical pixels: a 200 x 100 image with a pixel ratio of 2 takes 100
        // x 50. A ratio below 1 counts as 1.
        const QSize taille = (QSizeF(AImage.size()) / std::max(1.0, AImage.devicePixelRatio())).toSize();
        setGeometry(QRect(AHautGauche, taille));
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), FImage);
    }

private:
    QImage FImage;
};

// Set by the constructor and cleared before the source's DoEndDrag, so that handler may already
// begin another drag.
TGestionnaireGlisser* TGestionnaireGlisser::FCourant = nullptr;

TObjetGlisser::~TObjetGlisser() = default;

TCursor TObjetGlisser::GetDragCursor(bool /*AAccepted*/, int32_t /*X*/, int32_t /*Y*/)
{
    return crDefault;
}

// ---------------------------------------------------------------- controls

TControleGlisser::~TControleGlisser()
{
    // Its widget is half destroyed: the drag may no longer call it.
    if (TGestionnaireGlisser* g = TGestionnaireGlisser::Courant()) g->Oublier(this);
}

void TControleGlisser::DragOver(TObjetGlisser* ASource, int32_t X, int32_t Y, TDragState AState, bool& AAccept)
{
    AAccept = false;
    if (!OnDragOver) return;
    // Accepted before the handler is asked: one that leaves AAccept alone accepts the drag.
    AAccept = true;
    OnDragOver(WidgetGlisser(), ASource, X, Y, AState, AAccept);
}

void TControleGlisser::DragDrop(TObjetGlisser* ASource, int32_t X, int32_t Y)
{
    if (OnDragDrop) OnDragDrop(WidgetGlisser(), ASource, X, Y);
}

void TControleGlisser::DoStartDrag(TObjetGlisser*& ADragObject)
{
    if (OnStartDrag) OnStartDrag(WidgetGlisser(), ADragObject);
}

void TControleGlisser::DoEndDrag(QObject* ATarget, int32_t X, int32_t Y)
{
    if (OnEndDrag) OnEndDrag(WidgetGlisser(), ATarget, X, Y);
}

// True for the source only, never for a control that is merely the target, and already false when
// DoEndDrag runs.
bool TControleGlisser::Dragging()
{
    TGestionnaireGlisser* g = TGestionnaireGlisser::Courant();
    return g && g->FControleSource == this;
}

bool TControleGlisser::BeginDrag(QPoint AEcran)
{
    if (TGestionnaireGlisser::Courant()) return false;
    QWidget* source = WidgetGlisser();
    TObjetGlisser* objet = nullptr;
    DoStartDrag(objet);
    if (!objet) {
        // Nothing to drag: the drag ends at once, without drop.
        const QPoint p = source->mapFromGlobal(AEcran);
        DragCanceled();
        DoEndDrag(nullptr, p.x(), p.y());
        return false;
    }
    // The manager takes ownership of the object the source made.
    auto* g = new TGestionnaireGlisser(this, std::unique_ptr<TObjetGlisser>(objet));
    // This first move finds the target and sets the cursor without waiting for the mouse. Its
    // handlers may end the drag, hence the comparison below instead of a plain true.
    g->Deplacer(AEcran);
    return TGestionnaireGlisser::Courant() == g;
}

// ---------------------------------------------------------------- manager

TGestionnaireGlisser::TGestionnaireGlisser(TControleGlisser* ASource, std::unique_ptr<TObjetGlisser> AObjet)
    : QObject(qApp), FSource(ASource->WidgetGlisser()), FControleSource(ASource), FObjet(std::move(AObjet))
{
    FCourant = this;
    FObjet->Control = FSource;
    FSource->grabMouse();
    qApp->installEventFilter(this);
}

TGestionnaireGlisser::~TGestionnaireGlisser()
{
    // The manager is a child of qApp, which is already null when the application's own destruction
    // deletes it.
    if (qApp) qApp->removeEventFilter(this);
    // Deletion is deferred, so a newer drag may hold FCourant by now and must keep it.
    if (FCourant == this) FCourant = nullptr;
    // The picture is a child of the source's window; if that window went first, the guarded
    // pointer is null and nothing is deleted twice.
    delete FImage.data();
}

TControleGlisser* TGestionnaireGlisser::CibleEnPoint(QPoint AEcran)
{
    for (QWidget* w = QApplication::widgetAt(AEcran); w; w = w->parentWidget())
        if (auto* c = dynamic_cast<TControleGlisser*>(w)) return c;
    return nullptr;
}

// FCible is a plain pointer, trusted only while the guarded widget beside it is alive.
TControleGlisser* TGestionnaireGlisser::Cible() const
{
    return FWidgetCible ? FCible : nullptr;
}

// A control can be source and target at once, so both tests run. A lost target gets no leave call.
// For a lost source, the pointers are cleared before Annuler so that Terminer neither releases its
// mouse nor calls its DoEndDrag.
void TGestionnaireGlisser::Oublier(TControleGlisser* AControle)
{
    if (FCible == AControle) {
        FCible = nullptr;
        FWidgetCible = nullptr;
        FObjet->DragTarget = nullptr;
    }
    if (FControleSource == AControle) {
        // A source that goes away ends its drag without drop.
        FControleSource = nullptr;
        FSource = nullptr;
        FObjet->Control = nullptr;
        Annuler();
    }
}

const QWidget* TGestionnaireGlisser::FenetreImage() const
{
    return FImage.data();
}

// Tells the current target where the pointer is, in its own coordinates: with its corner at (100,
// 50) on the screen, a pointer at (130, 70) gives (30, 20). Without a target the answer is a
// refusal.
bool TGestionnaireGlisser::Survoler(TDragState AState)
{
    TControleGlisser* cible = Cible();
    if (!cible) return false;
    const QPoint p = FWidgetCible->mapFromGlobal(FObjet->DragPos);
    FObjet->DragTargetPos = p;
    bool accepte = false;
    cible->DragOver(FObjet.get(), p.x(), p.y(), AState, accepte);
    return accepte;
}

void TGestionnaireGlisser::ChangerCible(TControleGlisser* ACible)
{
    // The old target must hear the leave before the fields change, since Survoler speaks to
    // whatever they name. Its answer is ignored here.
    Survoler(TDragState::dsDragLeave);
    if (FFini) return;
    FCible = ACible;
    FWidgetCible = ACible ? ACible->WidgetGlisser() : nullptr;
    FObjet->DragTarget = FWidgetCible;
    Survoler(TDragState::dsDragEnter);
}

void TGestionnaireGlisser::Deplacer(QPoint AEcran)
{
    if (FFini) return;
    FObjet->DragPos = AEcran;
    TControleGlisser* cible = CibleEnPoint(AEcran);
    // A new target receives its enter and then, just below, a move at the same point.
    if (cible != Cible()) ChangerCible(cible);
    if (FFini) return;
    const bool accepte = Survoler(TDragState::dsDragMove);
    if (FFini) return;
    const TCursor curseur = FObjet->GetDragCursor(accepte, AEcran.x(), AEcran.y());
    // The cursor is pushed once and then replaced, so the single restore in Terminer is enough.
    if (FCurseurPose) QApplication::changeOverrideCursor(CurseurEcran(curseur));
    else QApplication::setOverrideCursor(CurseurEcran(curseur));
    FCurseurPose = true;
    MontrerImage();
}

void TGestionnaireGlisser::MontrerImage()
{
    const QImage* image = FObjet->ImageGlisser();
    if (!FSource || !image || image->isNull()) {
        // Hidden but kept, ready for the next move that has a picture.
        if (FImage) FImage->hide();
        return;
    }
    QWidget* fenetre = FSource->window();
    if (!FImage) FImage = new TImageGlisser(fenetre);
    FImage->Afficher(*image, fenetre->mapFromGlobal(FObjet->DragPos) + FObjet->DecalageImage());
}

void TGestionnaireGlisser::Deposer(QPoint AEcran)
{
    if (FFini) return;
    // The target is not searched again: the drop goes to the one found by the last move, with the
    // coordinates of the release.
    FObjet->DragPos = AEcran;
    if (FWidgetCible) FObjet->DragTargetPos = FWidgetCible->mapFromGlobal(AEcran);
    Terminer(true);
}

void TGestionnaireGlisser::Annuler()
{
    if (FFini) return;
    // Set before Terminer, so the target can read it during the leave.
    FObjet->Cancelling = true;
    Terminer(false);
}

void TGestionnaireGlisser::Terminer(bool ADeposer)
{
    // Set first: a handler below that calls Annuler or Deposer then returns at once instead of
    // ending the drag twice.
    FFini = true;
    qApp->removeEventFilter(this);
    if (FSource) FSource->releaseMouse();
    if (FCurseurPose) QApplication::restoreOverrideCursor();
    FCurseurPose = false;
    if (FImage) FImage->hide();
    // The leave tells the target the drag is over; its answer decides the drop.
    bool accepte = false;
    if (TControleGlisser* cible = Cible()) {
        bool a = false;
        const QPoint p = FWidgetCible->mapFromGlobal(FObjet->DragPos);
        cible->DragOver(FObjet.get(), p.x(), p.y(), TDragState::dsDragLeave, a);
        // The target must have accepted, the end must be a release and not a cancel, and the
        // target must have survived its own leave handler.
        accepte = a && ADeposer && Cible() == cible;
        FObjet->Dropped = accepte;
        if (accepte) cible->DragDrop(FObjet.get(), p.x(), p.y());
    }
    // Guarded, because DragDrop may destroy the target. DoEndDrag then receives null and the
    // source's coordinates, yet DragCanceled is not called, as the drop was accepted.
    QPointer<QWidget> cibleFinale = accepte ? FWidgetCible : nullptr;
    FCourant = nullptr;
    if (FSource && FControleSource) {
        const QPoint p = cibleFinale ? cibleFinale->mapFromGlobal(FObjet->DragPos) : FSource->mapFromGlobal(FObjet->DragPos);
        if (!accepte) FControleSource->DragCanceled();
        // Tested again because DragCanceled may destroy the source. With FCourant cleared, Oublier
        // is no longer called, and only FSource turning null shows it.
        if (FSource && FControleSource) FControleSource->DoEndDrag(cibleFinale.data(), p.x(), p.y());
    }
    // Not a direct delete: the event filter or a handler of this manager may still be on the call
    // stack.
    deleteLater();
}

bool TGestionnaireGlisser::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Widgets only: the window hands each event to its widget, which is where it is taken, so
    // that Qt's own bookkeeping of the buttons still sees it.
    if (FFini || !AObjet->isWidgetType()) return false;
    switch (AEvent->type()) {
    case QEvent::MouseMove:
        Deplacer(static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint());
        return true;
    // The release of any mouse button drops.
    case QEvent::MouseButtonRelease:
        Deposer(static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    // Every key is swallowed during the drag, so typing does not reach the focused control; only
    // Escape has an effect.
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape) Annuler();
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}
