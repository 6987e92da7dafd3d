/*
 * Implements a scrolling frame that paints its own background and caption, and a skinned version
 * that adds life-cycle callbacks. The frame's setters store a value and ask the content widget to
 * repaint; that widget reads colour, font and caption back from the frame when it paints. The
 * range sets the content's minimum size and decides which scroll bars show. Resizing adjusts the
 * bars at once but delays the post-resize work, which showing the frame runs immediately if it is
 * still pending.
 */
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// The frame's client area: its background and caption, under the screen's controls.
class TContenuCadre : public QWidget
{
public:
    explicit TContenuCadre(TVWCustomFrame* ACadre) : FCadre(ACadre) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The controls that fill their background from the palette (the flow and grid panels)
        // show the frame's colour, in the current display mode.
        const TColor fond = ColorToRGB(FCadre->CouleurEffective());
        const QColor couleur(GetRValue(fond), GetGValue(fond), GetBValue(fond));
        // Setting the palette triggers another repaint, so it is done only when the colour
        // differs; otherwise each paint would cause the next.
        if (palette().color(QPalette::Window) != couleur) {
            QPalette palette = this->palette();
            palette.setColor(QPalette::Window, couleur);
            setPalette(palette);
        }
        QPainter p(this);
        TPainterCanvas c(p, Bounds(0, 0, width(), height()));
        c.Brush.Color = fond;
        c.FillRect(c.Surface());
        c.Font = FCadre->Font();
        // The visible part of the client area, in this widget's coordinates.
        const QSize vue = FCadre->viewport()->size();
        // Scrolling moves this widget to negative positions. Scrolled down by 100, y() is -100 and
        // the rectangle starts at 100, so the caption stays placed within the visible part instead
        // of scrolling away.
        FCadre->AfficherCaption(c, Bounds(-x(), -y(), vue.width(), vue.height()));
    }

private:
    // Not owned: the frame owns this widget, through setWidget.
    TVWCustomFrame* FCadre;
};

} // namespace

// ---- TVWCustomFrame ----------------------------------------------------------------------------

TVWCustomFrame::TVWCustomFrame(QWidget* AOwner) : QScrollArea(AOwner)
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size but does not go below its minimum size, which
    // SetRange sets.
    setWidgetResizable(true);
    // Must come before any setter runs, since they repaint through Contenu().
    setWidget(new TContenuCadre(this));
    DesactiverDoubleBuffer(this, {TStyleElement::seClient, TStyleElement::seBorder});
    InitPoliceStandard(&FFont);
    setFont(QFontDepuisPolice(FFont));
    AjusterBarres();
}

TVWCustomFrame::~TVWCustomFrame() = default;

void TVWCustomFrame::SetShowCaptionFormat(TypePCaptionFormat AValeur)
{
    FShowCaptionFormat = AValeur;
    Contenu()->update();
}

void TVWCustomFrame::SetShowCaptionHAlign(TAlignment AValeur)
{
    FShowCaptionHAlign = AValeur;
    Contenu()->update();
}

void TVWCustomFrame::SetShowCaptionVAlign(TVerticalAlignment AValeur)
{
    FShowCaptionVAlign = AValeur;
    Contenu()->update();
}

void TVWCustomFrame::SetShowCaption(const QString& AValeur)
{
    FShowCaption = AValeur;
    Contenu()->update();
}

void TVWCustomFrame::SetColor(TColor AValeur)
{
    FColor = AValeur;
    Contenu()->update();
}

TColor TVWCustomFrame::CouleurEffective() const
{
    // clNone means no colour of its own. The background is looked up at each call and not stored,
    // so a change of display mode shows at the next paint.
    return FColor == clNone ? CouleurFond() : FColor;
}

void TVWCustomFrame::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    // Two fonts kept in step: FFont draws the caption, while the Qt font is the one child widgets
    // inherit.
    setFont(QFontDepuisPolice(FFont));
    Contenu()->update();
}

void TVWCustomFrame::SetRange(TSize AValeur)
{
    // Negative sizes count as 0: {-5, 400} becomes {0, 400}.
    FRange = {std::max(0, AValeur.cx), std::max(0, AValeur.cy)};
    Contenu()->setMinimumSize(FRange.cx, FRange.cy);
    AjusterBarres();
}

void TVWCustomFrame::AfficherCaption(TCanvas& ACanvas, const TRect& AClient)
{
    if (FShowCaption.isEmpty()) {
        // Without a caption the rectangle is emptied, so that the place of an earlier one does not
        // linger.
        FCaptionRect = {};
        return;
    }
    FCaptionRect = AfficherLibelle(ACanvas, CouleurEffective(), AClient, FShowCaption, FShowCaptionHAlign, FShowCaptionVAlign,
                                   FShowCaptionFormat);
}

void TVWCustomFrame::DoPostResize()
{
    // The handler runs first, so a caption it changes is taken into account by the test below.
    if (OnPostResize) OnPostResize(this);
    if (!FShowCaption.isEmpty()) Contenu()->update();
}

void TVWCustomFrame::AjusterBarres()
{
    // Compares the frame's own size, not the viewport's, so the room taken by one bar never brings
    // up the other. At exactly the range's size there is no bar.
    setHorizontalScrollBarPolicy(width() < FRange.cx ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(height() < FRange.cy ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TVWCustomFrame::resizeEvent(QResizeEvent* AEvent)
{
    QScrollArea::resizeEvent(AEvent);
    AjusterBarres();
    FPostResize.Redimensionne();
}

void TVWCustomFrame::showEvent(QShowEvent* AEvent)
{
    QScrollArea::showEvent(AEvent);
    FPostResize.Montre();
}

const TVWCustomFrame* CadreDeContenu(const QWidget* AWidget)
{
    // A scroll area's content is a child of the viewport, itself a child of the scroll area, hence
    // two steps up. The last test rejects other children of the viewport; a null widget or a
    // missing parent gives null.
    const QWidget* vue = AWidget ? AWidget->parentWidget() : nullptr;
    const auto* cadre = dynamic_cast<const TVWCustomFrame*>(vue ? vue->parentWidget() : nullptr);
    return cadre && cadre->Contenu() == AWidget ? cadre : nullptr;
}

// ---- TVWSkinFrame ------------------------------------------------------------------------------

TVWSkinFrame::TVWSkinFrame(QWidget* AOwner) : inherited(AOwner)
{
    // Several frames of one class under one owner: no name to clash.
    setObjectName(QString());
}

TVWSkinFrame::TVWSkinFrame(QWidget* AOwner, TVWSkinData* ASkinData) : TVWSkinFrame(AOwner)
{
    SetVWSkinData(ASkinData);
}

TVWSkinFrame::~TVWSkinFrame()
{
    Destroying();
    // Covers a destruction in which BeforeDestruction did not run; the flag keeps OnDestroy to a
    // single call.
    if (!FDestroyFait) {
        FDestroyFait = true;
        if (OnDestroy) OnDestroy();
    }
}

void TVWSkinFrame::AfterConstruction()
{
    inherited::AfterConstruction();
    // Before OnCreate, so its handler finds the skin data step already done.
    InitialiserSkinData();
    if (OnCreate) OnCreate();
}

bool TVWSkinFrame::BeforeDestruction()
{
    if (!FDestroyFait) {
        // Raised before the call, so a handler that leads back here does not run twice.
        FDestroyFait = true;
        if (OnDestroy) OnDestroy();
    }
    return inherited::BeforeDestruction();
}

void TVWSkinFrame::Loaded()
{
    if (OnLoaded) OnLoaded();
}

void TVWSkinFrame::DoShowingChanged()
{
    if (OnShowingChanged) OnShowingChanged();
}

void TVWSkinFrame::InitialiserSkinData(TVWSkinData* ASkinData)
{
    if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

bool TVWSkinFrame::event(QEvent* AEvent)
{
    // The base handles the event first, so the callback sees the widget after its show or hide has
    // been processed.
    const bool r = inherited::event(AEvent);
    if (AEvent->type() == QEvent::Show || AEvent->type() == QEvent::Hide) DoShowingChanged();
    return r;
}
