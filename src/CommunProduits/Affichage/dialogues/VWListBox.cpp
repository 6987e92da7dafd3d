/*
 * Opens a pop-up list beside a reference cell, keeps it in place and closes it with or without a
 * choice. DropDown fills and measures the list, stores its place in FBoundsRect and shows it;
 * later moves and resizes are undone from that rectangle. Keys, presses, releases and loss of
 * focus lead to Fermer, which hides the list and calls OnHide, or to Accepter, which closes first
 * and then calls OnCloseAccept. FComboRect marks the cell whose clicks keep the list open, and
 * since closing empties it, it has to be set again for each opening.
 */
#include "CommunProduits/Affichage/dialogues/VWListBox.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The colour goes through ColorToRGB first because the channel macros read raw bytes, which a
// system colour does not hold.
QColor EnQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QRect EnQRect(const TRect& ARect)
{
    return QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

// TRect's right and bottom lie one past the last pixel, while QRect's right() and bottom() are the
// last pixel itself. Left plus width keeps the size: left 10 and width 5 give 15, where right()
// would give 14.
TRect EnTRect(const QRect& ARect)
{
    return TRect{ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()};
}

} // namespace

// The items' height, and their drawing by the owner when it draws them.
class TDelegueAutoCloseListBox : public QStyledItemDelegate
{
public:
    explicit TDelegueAutoCloseListBox(TAutoCloseListBox* AListe) : QStyledItemDelegate(AListe), FListe(AListe) {}

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // The style chooses the width, but the height is the one DropDown worked out, so that the
        // rows fill exactly the window it sized.
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), FListe->HauteurItem());
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        if (!FListe->OnDrawItem) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        TPainterCanvas canvas(*APainter, EnTRect(FListe->viewport()->rect()));
        canvas.Font = FListe->Font();
        TOwnerDrawState etat;
        if (AOption.state & QStyle::State_Selected) etat.Inclure(TOwnerDrawStateElement::odSelected);
        if (AOption.state & QStyle::State_HasFocus) etat.Inclure(TOwnerDrawStateElement::odFocused);
        if (!(AOption.state & QStyle::State_Enabled)) etat.Inclure(TOwnerDrawStateElement::odDisabled);
        // The canvas lives on this call's stack. The list points to it only while the handler
        // runs, which is how the handler reaches it through GetCanvas, and the pointer is cleared
        // before the canvas goes away.
        FListe->FCanvasCourant = &canvas;
        FListe->OnDrawItem(FListe->FFace, AIndex.row(), EnTRect(AOption.rect), etat);
        FListe->FCanvasCourant = nullptr;
    }

private:
    TAutoCloseListBox* FListe;
};

// --- list box ---

TVWListBox::TVWListBox(QWidget* AOwner) : QListWidget(AOwner)
{
    // the style draws the border, the box its client and its text
    DesactiverDoubleBuffer(this, {TStyleElement::seBorder});
    InitPoliceGras(&FFont, CouleurTexte(true));
    AppliquerPolice();
    QPalette p = palette();
    p.setColor(QPalette::Base, EnQColor(CouleurFondSaisie(false)));
    p.setColor(QPalette::Text, EnQColor(CouleurTexte(true)));
    setPalette(p);
}

// Changing FFont, for instance through PoliceModifiable, does not touch the widget; this call
// carries the change over.
void TVWListBox::AppliquerPolice()
{
    setFont(QFontDepuisPolice(FFont));
}

bool TVWListBox::SetFocusSiPossible()
{
    // The qualified name is needed: without it the lookup would stop at this member, which hides
    // the global function.
    return ::SetFocusSiPossible(this);
}

// --- drop-down list ---

TAutoCloseListBox::TAutoCloseListBox(QWidget* AOwner, TAbstractAutoCloseListBox* AFace)
    : TVWListBox(AOwner), FFace(AFace)
{
    // a pop-up: above its window without taking the activation from it
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One size hint then serves for all rows, which holds because the delegate gives each row the
    // same height.
    setUniformItemSizes(true);
    setItemDelegate(new TDelegueAutoCloseListBox(this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Presses on the scroll bars do not reach mousePressEvent, so eventFilter has to watch for
    // them.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the list as context object, the connection ends when the list is destroyed.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState AEtat) {
        if (AEtat != Qt::ApplicationActive && isVisible()) Fermer();
    });
    hide();
}

TAutoCloseListBox::~TAutoCloseListBox() = default;

// The rectangle is kept as well as applied, because moveEvent and resizeEvent bring the window
// back to it.
void TAutoCloseListBox::SetBoundsRect(const TRect& ARect)
{
    FBoundsRect = ARect;
    RamenerABoundsRect();
}

int32_t TAutoCloseListBox::HauteurTexte0()
{
    return QFontMetrics(font()).height();
}

// An empty list gets five text heights. Otherwise it is the widest text plus one text height as
// margin, and a scroll bar's width when there are more items than visible rows, such as 12 items
// for 8 rows.
int32_t TAutoCloseListBox::GetLargeurIdeale()
{
    const QFontMetrics mesure(font());
    if (count() == 0) return 5 * HauteurTexte0();
    int32_t largeur = 0;
    for (int32_t i = 0; i < count(); ++i) largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(item(i)->text())));
    if (count() > FDropDownCount) largeur += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return largeur + HauteurTexte0();
}

void TAutoCloseListBox::DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t ARefHeight,
                                 int32_t AItemIndex)
{
    // The owner may have changed the font since the last opening, and the measures below depend on
    // it.
    AppliquerPolice();
    const int32_t ecart = ScaleValeurDPI(4, logicalDpiY());
    // Set before the items are added, since the delegate reads it to size the rows.
    FHauteurItem = HauteurTexte0() + ecart;
    clear();
    addItems(AItems);
    QWidget* parent = parentWidget();
    const QPoint origine = parent ? parent->mapToGlobal(QPoint(0, 0)) : QPoint();
    const int32_t gauche = APos.X + origine.x();
    const int32_t haut = APos.Y + origine.y();
    const int32_t largeur = std::max(GetLargeurIdeale(), ARefWidth);
    // An empty list has 0 rows, and its window is then only the gap high.
    const int32_t lignes = std::min(int32_t(count()), FDropDownCount);
    int32_t hauteur = FHauteurItem * lignes + ecart;
    int32_t top = haut + ARefHeight + 1;
    // the work area of the parent's monitor: upwards when there is more room above
    const QRect zone = parent ? ZoneDeTravailDe(parent->window()->frameGeometry()) : QRect();
    // Example: a cell 18 high with its top at 682 puts the list at 701. In a work area from 0 to
    // 740 that leaves 39 below against 701 above, so the list ends at 682 instead. When the room
    // below is equal or larger the list stays there, cut to that room.
    if (!zone.isEmpty() && top + hauteur > zone.top() + zone.height()) {
        const int32_t dessous = zone.top() + zone.height() - top;
        const int32_t dessus = top - zone.top();
        hauteur = std::min(hauteur, std::max(dessus, dessous));
        if (dessus > dessous) top = haut - hauteur;
    }
    // Stored before show(), since the move and resize events of a visible list restore whatever is
    // here.
    FBoundsRect = TRect{gauche, top, gauche + largeur, top + hauteur};
    RamenerABoundsRect();
    show();
    raise();
    setCurrentRow(AItemIndex);
    // The list needs the focus to receive Enter, Escape and the arrows, and to learn through
    // focusOutEvent that it should close.
    SetFocusSiPossible();
}

// FComboRect is in the parent's client coordinates, so the screen point is converted first. An
// empty rectangle, as after a close, contains nothing.
bool TAutoCloseListBox::DansComboRect(const QPoint& AGlobal) const
{
    QWidget* parent = parentWidget();
    if (!parent || FComboRect.IsEmpty()) return false;
    return EnQRect(FComboRect).contains(parent->mapFromGlobal(AGlobal));
}

bool TAutoCloseListBox::DansFenetre(const QPoint& AGlobal) const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(AGlobal);
}

// The cell is forgotten first: giving the focus to the parent while the list is still visible runs
// focusOutEvent, which would otherwise take a mouse over the cell as a reason to stay open. The
// close it queues instead finds the list hidden and does nothing. OnHide, when set, is called even
// if the list was already hidden.
void TAutoCloseListBox::Fermer()
{
    FComboRect = TRect{};
    if (isVisible() && parentWidget()) ::SetFocusSiPossible(parentWidget());
    hide();
    if (OnHide) OnHide(FFace);
}

// OnHide comes before OnCloseAccept. Closing leaves the items and the current row alone, so the
// handler can still read the choice.
void TAutoCloseListBox::Accepter()
{
    Fermer();
    if (OnCloseAccept) OnCloseAccept(FFace);
}

void TAutoCloseListBox::DeplacerSelection(bool ABas)
{
    // Without items the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With no current row (-1), either direction leads to row 0.
    if (count() == 0) return;
    const int32_t ligne = currentRow() + (ABas ? 1 : -1);
    setCurrentRow(std::clamp(ligne, 0, int32_t(count()) - 1));
}

// setGeometry can call moveEvent and resizeEvent, which come back here; FEnPlacement stops that
// recursion.
void TAutoCloseListBox::RamenerABoundsRect()
{
    if (FEnPlacement) return;
    FEnPlacement = true;
    const QRect voulu = EnQRect(FBoundsRect);
    if (geometry() != voulu) setGeometry(voulu);
    FEnPlacement = false;
}

// The top item is the row under the viewport's corner, or 0 when no row is there.
void TAutoCloseListBox::NoterTopItem()
{
    const QModelIndex haut = indexAt(QPoint(1, 1));
    FTopItem = haut.isValid() ? haut.row() : 0;
}

// With the mouse over the reference cell the focus goes back to the parent and the list stays
// open. Otherwise the close is queued, tests the visibility again when it runs, and is dropped if
// the list is destroyed before that.
void TAutoCloseListBox::focusOutEvent(QFocusEvent* AEvent)
{
    TVWListBox::focusOutEvent(AEvent);
    if (!isVisible() || hasFocus()) return;
    QPoint souris;
    if (PositionSouris(souris) && DansComboRect(souris)) {
        ::SetFocusSiPossible(parentWidget());
        return;
    }
    // one event later: a click that moves the focus into the reference cell is seen first
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) Fermer(); }, Qt::QueuedConnection);
}

// Enter and Escape are consumed here while the list is open; the arrows and other keys go to the
// base class, which moves the current row.
void TAutoCloseListBox::keyPressEvent(QKeyEvent* AEvent)
{
    if (isVisible() && (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)) {
        AEvent->accept();
        Accepter();
        return;
    }
    if (isVisible() && AEvent->key() == Qt::Key_Escape) {
        AEvent->accept();
        Fermer();
        return;
    }
    TVWListBox::keyPressEvent(AEvent);
}

bool TAutoCloseListBox::PressionExterieure(QMouseEvent* AEvent)
{
    const QPoint global = AEvent->globalPosition().toPoint();
    if (!isVisible() || DansFenetre(global)) return false;
    AEvent->accept();
    // the reference cell keeps it open and gives the focus back to the owner
    if (DansComboRect(global))
        ::SetFocusSiPossible(parentWidget());
    else
        Fermer();
    return true;
}

bool TAutoCloseListBox::event(QEvent* AEvent)
{
    // a pop-up is given the presses outside it; a scroll area leaves its own mouse events unread
    if (AEvent->type() == QEvent::MouseButtonPress && PressionExterieure(static_cast<QMouseEvent*>(AEvent))) return true;
    return TVWListBox::event(AEvent);
}

void TAutoCloseListBox::mousePressEvent(QMouseEvent* AEvent)
{
    if (PressionExterieure(AEvent)) return;
    // A press that reaches this point did not start on a scroll bar, so its release may accept.
    if (AEvent->button() == Qt::LeftButton) FClicNonClient = false;
    TVWListBox::mousePressEvent(AEvent);
}

void TAutoCloseListBox::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TVWListBox::mouseReleaseEvent(AEvent);
    if (!isVisible() || AEvent->button() != Qt::LeftButton || FClicNonClient) return;
    // A button released outside the window, after a drag out of it, chooses nothing and leaves the
    // list open.
    if (!DansFenetre(AEvent->globalPosition().toPoint())) return;
    Accepter();
    Fermer();
}

void TAutoCloseListBox::mouseMoveEvent(QMouseEvent* AEvent)
{
    TVWListBox::mouseMoveEvent(AEvent);
    if (!isVisible()) return;
    // The screen position is mapped to the viewport because indexAt expects viewport coordinates,
    // whichever widget the event was sent to.
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(AEvent->globalPosition().toPoint()));
    const int32_t survole = index.isValid() ? index.row() : -1;
    if (survole != FItemSurvole) {
        FItemSurvole = survole;
        viewport()->update();
    }
}

void TAutoCloseListBox::paintEvent(QPaintEvent* AEvent)
{
    TVWListBox::paintEvent(AEvent);
    // The hovered row may be -1, or past the end once the items have been replaced by a shorter
    // list.
    if (FItemSurvole < 0 || FItemSurvole >= count()) return;
    const QRect r = visualItemRect(item(FItemSurvole));
    if (!r.isValid()) return;
    QPainter painter(viewport());
    painter.setPen(EnQColor(CouleurSelection()));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the reduction by 1.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void TAutoCloseListBox::moveEvent(QMoveEvent* AEvent)
{
    TVWListBox::moveEvent(AEvent);
    // Before show() the geometry is DropDown's to set; only a visible list is pulled back.
    if (isVisible()) RamenerABoundsRect();
}

void TAutoCloseListBox::resizeEvent(QResizeEvent* AEvent)
{
    TVWListBox::resizeEvent(AEvent);
    if (isVisible()) RamenerABoundsRect();
}

void TAutoCloseListBox::scrollContentsBy(int ADx, int ADy)
{
    TVWListBox::scrollContentsBy(ADx, ADy);
    NoterTopItem();
}

void TAutoCloseListBox::wheelEvent(QWheelEvent* AEvent)
{
    TVWListBox::wheelEvent(AEvent);
    NoterTopItem();
}

void TAutoCloseListBox::showEvent(QShowEvent* AEvent)
{
    TVWListBox::showEvent(AEvent);
    NoterTopItem();
}

void TAutoCloseListBox::hideEvent(QHideEvent* AEvent)
{
    TVWListBox::hideEvent(AEvent);
    // Forgotten so that the next opening does not start with a frame on the old row.
    FItemSurvole = -1;
    NoterTopItem();
}

bool TAutoCloseListBox::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // a press on a scroll bar is the list's non-client area
    if (AEvent->type() == QEvent::MouseButtonPress && (AObjet == verticalScrollBar() || AObjet == horizontalScrollBar()))
        FClicNonClient = true;
    // The press is only noted, not consumed, so the scroll bar still works.
    return TVWListBox::eventFilter(AObjet, AEvent);
}

// --- linker ---

TAutoCloseListBoxAbstractLinker::TAutoCloseListBoxAbstractLinker(QWidget* AOwner)
    : FListBox(new TAutoCloseListBox(AOwner, this))
{
}

TAutoCloseListBoxAbstractLinker::~TAutoCloseListBoxAbstractLinker()
{
    // The QPointer turns null when the owner has already destroyed the list as its child, and
    // deleting null does nothing.
    delete FListBox;
}

std::unique_ptr<TAbstractAutoCloseListBox> CreerListeDeroulanteAutoClose(QWidget* AHote)
{
    return std::make_unique<TAutoCloseListBoxAbstractLinker>(AHote);
}
