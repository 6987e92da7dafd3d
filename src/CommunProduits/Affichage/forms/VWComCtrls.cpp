/*
 * Gives three Qt containers their sizes, bars and colours by intercepting Qt events. The page
 * control owns a tab height which its private tab bar reads back each time it sizes a tab. The
 * scroll box decides itself when its bars show, on its own resizes and on those of its content,
 * and passes bar actions to callbacks that may change the position. The tool bar filters the
 * events of its buttons: enter and leave set a hover mark, and paint is replaced by a drawing
 * whose colours come from the button's state.
 */
#include "CommunProduits/Affichage/forms/VWComCtrls.h"

#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"

#include <QActionEvent>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QColor VersQColorCC(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A tab bar whose tabs have the page control's height.
class TBarreOngletsVW : public QTabBar
{
public:
    // The page control is still in its constructor when it passes itself here, so the pointer is
    // only stored. The height is read later, at each size request, which is why a change of scale
    // needs no call on this class.
    TBarreOngletsVW(const TVWPageControl* APages, QWidget* AParent) : QTabBar(AParent), FPages(APages) {}

protected:
    QSize tabSizeHint(int AIndex) const override
    {
        QSize t = QTabBar::tabSizeHint(AIndex);
        t.setHeight(FPages->HauteurOnglet());
        return t;
    }
    // Overridden along with tabSizeHint because the tab bar uses this hint when tabs must shrink
    // to fit; with only one of them the height could differ between the two cases.
    QSize minimumTabSizeHint(int AIndex) const override
    {
        QSize t = QTabBar::minimumTabSizeHint(AIndex);
        t.setHeight(FPages->HauteurOnglet());
        return t;
    }

private:
    const TVWPageControl* FPages;
};

// Set while the mouse is over a tool-bar button.
constexpr const char* ProprieteChaud = "vwChaud";

// Both directions share these codes, so a step to the left is reported as scLineUp and one to the
// right as scLineDown. An action without a case of its own becomes scPosition.
TScrollCode CodeDefilement(int AAction)
{
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub: return TScrollCode::scLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return TScrollCode::scLineDown;
    case QAbstractSlider::SliderPageStepSub: return TScrollCode::scPageUp;
    case QAbstractSlider::SliderPageStepAdd: return TScrollCode::scPageDown;
    case QAbstractSlider::SliderToMinimum: return TScrollCode::scTop;
    case QAbstractSlider::SliderToMaximum: return TScrollCode::scBottom;
    case QAbstractSlider::SliderMove: return TScrollCode::scTrack;
    default: return TScrollCode::scPosition;
    }
}

} // namespace

// --- page control ---

TVWPageControl::TVWPageControl(QWidget* AOwner) : QTabWidget(AOwner)
{
    // Qt wants the tab bar replaced before the first page is added, hence in the constructor. The
    // page control owns the bar.
    setTabBar(new TBarreOngletsVW(this, this));
}

// The height is always derived from 20, not from the current height, so repeated calls don't
// compound. Adding AD / 2 rounds to the nearest pixel: from 96 to 120 gives (2400 + 48) / 96 = 25.
// The product is 64-bit so that it can't overflow, and a zero AD leaves the height as it was.
void TVWPageControl::ChangeScale(int32_t AM, int32_t AD)
{
    if (AD == 0) return;
    FHauteurOnglet = int32_t((int64_t(20) * AM + AD / 2) / AD);
    // the tab bar lays its tabs out again on a style change
    QEvent changement(QEvent::StyleChange);
    QCoreApplication::sendEvent(tabBar(), &changement);
    updateGeometry();
}

// --- scroll box ---

TVWScrollBox::TVWScrollBox(QWidget* AOwner) : QScrollArea(AOwner), FPostResize([this] { DoPostResize(); })
{
    DesactiverDoubleBuffer(this, {});
    TFont police;
    InitPoliceStandard(&police);
    setFont(QFontDepuisPolice(police));
    setFrameShape(QFrame::NoFrame);
    QPalette p = palette();
    p.setColor(QPalette::Window, VersQColorCC(CouleurFond()));
    setPalette(p);
    viewport()->setPalette(p);
    viewport()->setBackgroundRole(QPalette::Window);
    // Both bars start hidden and Qt's automatic policy is not used: MettreAJourBarres switches
    // each one between always on and always off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { SurAction(false, a); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { SurAction(true, a); });
}

// Resizable content is stretched to the viewport, so its current width says nothing about its
// need; the larger of its minimum hint and its set minimum is used instead. Content of fixed size
// counts with its real width, and no content gives 0.
int32_t TVWScrollBox::PlageH() const
{
    return widget() ? (widgetResizable() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).width() : widget()->width()) : 0;
}

int32_t TVWScrollBox::PlageV() const
{
    return widget() ? (widgetResizable() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).height() : widget()->height()) : 0;
}

void TVWScrollBox::MettreAJourBarres()
{
    // The size of the whole box is compared, not that of the viewport, which shrinks when a bar
    // appears and would make the result depend on the previous state. Equal sizes need no bar.
    bool h = width() < PlageH();
    bool v = height() < PlageV();
    // one bar takes room from the other way: content under it could not be reached otherwise
    const int32_t barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With a box of 200 x 200, content of 190 x 260 and a bar 16 thick, v is true at first and h
    // false; 200 - 16 = 184 is less than 190, so h becomes true too.
    if (h && !v) v = height() - barre < PlageV();
    if (v && !h) h = width() - barre < PlageH();
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TVWScrollBox::DoPostResize()
{
    if (OnPostResize) OnPostResize(this);
}

void TVWScrollBox::resizeEvent(QResizeEvent* AEvent)
{
    QScrollArea::resizeEvent(AEvent);
    MettreAJourBarres();
    FPostResize.Redimensionne();
}

void TVWScrollBox::showEvent(QShowEvent* AEvent)
{
    QScrollArea::showEvent(AEvent);
    FPostResize.Montre();
}

// QScrollArea installs itself as a filter on the widget given to setWidget, so the content's
// events arrive here without further set-up.
bool TVWScrollBox::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    const bool r = QScrollArea::eventFilter(AObjet, AEvenement);
    // the content changed size: the bars follow
    if (AObjet == widget() && (AEvenement->type() == QEvent::Resize || AEvenement->type() == QEvent::LayoutRequest))
        MettreAJourBarres();
    return r;
}

void TVWScrollBox::wheelEvent(QWheelEvent* AEvent)
{
    // One notch is an angle of 120, so smaller deltas give 0 and go to the base class. Turning
    // down gives -120, thus -1 notch and a value 120 higher. setValue triggers no slider action,
    // so OnVScroll isn't called for these moves.
    const int crans = AEvent->angleDelta().y() / 120;
    if (DefilementRoulette && crans != 0 && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        QScrollBar* barre = verticalScrollBar();
        barre->setValue(barre->value() - crans * 120);
        AEvent->accept();
        return;
    }
    QScrollArea::wheelEvent(AEvent);
}

// Qt emits actionTriggered once the slider position has moved but before the value follows. The
// callback gets that position by reference and what it leaves there is written back, so it can
// limit or cancel the scroll.
void TVWScrollBox::SurAction(bool AVerticale, int AAction)
{
    const TScrollEvent& evenement = AVerticale ? OnVScroll : OnHScroll;
    if (!evenement) return;
    QScrollBar* barre = AVerticale ? verticalScrollBar() : horizontalScrollBar();
    int32_t position = barre->sliderPosition();
    evenement(this, CodeDefilement(AAction), position);
    barre->setSliderPosition(position);
}

// --- tool bar ---

TVWToolBar::TVWToolBar(QWidget* AOwner)
    : QToolBar(AOwner), JeuCouleurs(JeuxCouleursDisponibles().front()), CouleurFondBarre(CouleurFond())
{
    DesactiverDoubleBuffer(this, {});
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);   // the bar's colour (SetCouleur), not the buttons'
    setFont(QApplication::font("QMenu"));
    setMovable(false);
}

void TVWToolBar::SetCouleur(TColor AValeur)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, VersQColorCC(AValeur));
    setPalette(p);
}

// Pressed or checked wins over hover, and a disabled button is never hot. Reaching the second
// branch therefore means that the button is pressed or checked, even if it is disabled.
void TVWToolBar::CouleursBouton(const QToolButton* ABouton, TColor& ATexte, TColor& AFond) const
{
    const bool chaud = (ABouton->underMouse() || ABouton->property(ProprieteChaud).toBool()) && ABouton->isEnabled();
    const bool choisi = ABouton->isDown() || ABouton->isChecked();
    if (chaud && !choisi) {
        ATexte = CouleurTexteBarre;
        AFond = JeuCouleurs.CouleurFoncee;
    } else if (chaud || choisi) {
        ATexte = JeuCouleurs.CouleurClaire;
        AFond = JeuCouleurs.CouleurFoncee;
    } else {
        ATexte = ABouton->isEnabled() ? CouleurTexteBarre : JeuCouleurs.CouleurMoyen;
        AFond = CouleurFondBarre;
    }
}

void TVWToolBar::actionEvent(QActionEvent* AEvenement)
{
    // The base class must run first: it creates the button that widgetForAction then finds.
    // Separators and other widgets fail the cast and keep their own painting.
    QToolBar::actionEvent(AEvenement);
    if (AEvenement->type() != QEvent::ActionAdded) return;
    if (auto* bouton = qobject_cast<QToolButton*>(widgetForAction(AEvenement->action()))) {
        bouton->installEventFilter(this);
        bouton->setAttribute(Qt::WA_Hover);
    }
}

bool TVWToolBar::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AEvenement->type() == QEvent::Enter || AEvenement->type() == QEvent::Leave) {
        if (auto* bouton = qobject_cast<QToolButton*>(AObjet); bouton && bouton->parent() == this) {
            bouton->setProperty(ProprieteChaud, AEvenement->type() == QEvent::Enter);
            bouton->update();
        }
    }
    if (AEvenement->type() == QEvent::Paint) {
        if (auto* bouton = qobject_cast<QToolButton*>(AObjet); bouton && bouton->parent() == this) {
            PeindreBouton(bouton);
            // Returning true stops the event, otherwise the button would paint its style over the
            // colours just drawn.
            return true;
        }
    }
    return QToolBar::eventFilter(AObjet, AEvenement);
}

void TVWToolBar::paintEvent(QPaintEvent*)
{
    // no frame nor handle: the background is the bar's colour, the buttons paint themselves
}

void TVWToolBar::PeindreBouton(QToolButton* ABouton)
{
    TColor texte = 0, fond = 0;
    CouleursBouton(ABouton, texte, fond);
    QPainter p(ABouton);
    // the button's whole column, the bar's height
    const QRect r(0, -ABouton->y(), ABouton->width(), height());
    p.fillRect(r, VersQColorCC(fond));
    p.setPen(VersQColorCC(texte));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ABouton->text());
}
