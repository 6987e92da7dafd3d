/*
 * Shows a report's recorded pages in a modal window and sends the report to its target from there.
 * LancerApercuRapport has the report produce its pages, opens the form on them and frees them
 * afterwards. Page and zoom commands lead to AfficherPage, which replays the page's QPicture into
 * a bitmap kept by the form, then brings the picture widget, the thumbnails and the controls into
 * step. DessinerPage serves both the bitmap and the thumbnails, through a relay paint engine that
 * keeps very thin strokes visible. The report must stay alive as long as the form, which holds a
 * plain pointer to it.
 */
#include "printing/apercu/FicheApercuImp.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/RegistreUtilisateur.h"
#include "core/ResourceString.h"
#include "printing/CibleRapportImprimante.h"
#include "printing/CibleRapportMailEva.h"
#include "printing/DessinImp.h"
#include "printing/ExceptionImpression.h"
#include "printing/Rapport.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

VW_RESOURCESTRING(SApercuAvantImpression, "Aperçu avant impression");
VW_RESOURCESTRING(SApercuAvantGeneration, "Aperçu avant génération");
VW_RESOURCESTRING(SImprimerApercu, "Imprimer");
VW_RESOURCESTRING(SImprimerMailer, "Imprimer/Mailer");
VW_RESOURCESTRING(SGenerer, "Générer");
VW_RESOURCESTRING(SEnvoyer, "Envoyer");
VW_RESOURCESTRING(SFermerApercu, "Fermer");
VW_RESOURCESTRING(SPageApercu, "Page");
VW_RESOURCESTRING(SSur, "sur");
VW_RESOURCESTRING(SPremierePage, "Première page");
VW_RESOURCESTRING(SPagePrecedente, "Page précédente");
VW_RESOURCESTRING(SPageSuivante, "Page suivante");
VW_RESOURCESTRING(SDernierePage, "Dernière page");
VW_RESOURCESTRING(SAjuster, "Ajuster");
VW_RESOURCESTRING(STailleReelle, "Taille réelle");
VW_RESOURCESTRING(SAjusterLargeur, "Ajuster sur la largeur");
VW_RESOURCESTRING(SZoomMoins, "Zoom -");
VW_RESOURCESTRING(SZoomPlus, "Zoom +");
VW_RESOURCESTRING(SConfigurer, "Configurer");
VW_RESOURCESTRING(SApercuImpossibleTexte, "Impossible d'afficher l'aperçu, une erreur s'est produite.");
VW_RESOURCESTRING(SApercuImpossible, "Aperçu impossible");
VW_RESOURCESTRING(SCadreEnveloppe, "CADRE ENVELOPPE RÉSERVÉ À MAILEVA\r\nAdresse, référence de suivi");

namespace {
// The function-local static is built at the first call, so the check can be registered during
// program start whatever the initialisation order. It comes back by reference, shared by
// DefinirVerificationSMTP and the sending code. While it is empty, a mail is sent without a check.
std::function<bool()>& VerificationSMTP()
{
    static std::function<bool()> v;
    return v;
}

constexpr char16_t GlyphePremiere = C_icon_arrow_left, GlyphePrec = C_icon_fleche_precedent, GlypheSuiv = C_icon_fleche_suivant,
                   GlypheDerniere = C_icon_arrow_right;
constexpr char16_t GlypheAjuste = C_icon_fullscreen, Glyphe100 = C_icon_cent_pourcent, GlypheLargeur = C_icon_resize_horizontal;
constexpr char16_t GlypheMoins = C_icon_zoom_out, GlyphePlus = C_icon_zoom_in, GlypheOutil = C_icon_wrench;

// The button belongs to its parent, which deletes it. The 26 pixel side is the one Disposer lays
// out with.
TVWFlatBoutonImage* Bouton(QWidget* AParent, char16_t AGlyphe, const QString& AHint)
{
    auto* b = new TVWFlatBoutonImage(AParent);
    b->SetGlyphe(AGlyphe, clNone);
    b->setToolTip(AHint);
    b->resize(26, 26);
    return b;
}

int32_t Echelle(const QWidget* AWidget, int32_t AValeur)
{
    const qreal dpi = AWidget->logicalDpiX();
    return dpi > 0 ? int32_t(std::lround(AValeur * dpi / 96.0)) : AValeur;
}
} // namespace

// The picture's commands handed on to the screen's painter, with the printer's hairlines (thinner than
// a screen pixel once scaled) drawn one pixel wide, as a reader shows them.
class TMoteurRelais : public QPaintEngine
{
public:
    // AllFeatures makes QPainter pass its commands on as they are instead of emulating some of
    // them first. The target is held by reference and must stay active while the engine is in use.
    explicit TMoteurRelais(QPainter& ACible) : QPaintEngine(QPaintEngine::AllFeatures), FCible(ACible) {}
    // Nothing is opened or closed here: the target painter was begun by the caller, who also ends
    // it.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // QPainter sends just the parts of its state that changed, flagged one by one. The transform
    // goes first because the pen's adaptation depends on the scale and the clips are expressed in
    // the coordinates it defines.
    void updateState(const QPaintEngineState& AEtat) override
    {
        const DirtyFlags f = AEtat.state();
        if (f & DirtyTransform) {
            FTransformation = AEtat.transform();
            FCible.setWorldTransform(FTransformation);
            // The square root of the determinant is the mean scale of both axes and is not
            // affected by rotation: 0.16 by 0.16 gives 0.0256, hence 0.16. The pen is applied
            // again just after, since a width that was visible at the former scale may now fall
            // under a pixel.
            FEchelle = std::sqrt(std::abs(FTransformation.determinant()));
            AppliquerStylo();
        }
        if (f & DirtyPen) {
            FStylo = AEtat.pen();
            AppliquerStylo();
        }
        if (f & DirtyBrush) FCible.setBrush(AEtat.brush());
        if (f & DirtyBrushOrigin) FCible.setBrushOrigin(AEtat.brushOrigin());
        if (f & DirtyFont) FCible.setFont(AEtat.font());
        if (f & DirtyBackground) FCible.setBackground(AEtat.backgroundBrush());
        if (f & DirtyBackgroundMode) FCible.setBackgroundMode(AEtat.backgroundMode());
        if (f & DirtyClipRegion) FCible.setClipRegion(AEtat.clipRegion(), AEtat.clipOperation());
        if (f & DirtyClipPath) FCible.setClipPath(AEtat.clipPath(), AEtat.clipOperation());
        if (f & DirtyClipEnabled) FCible.setClipping(AEtat.isClipEnabled());
        if (f & DirtyCompositionMode) FCible.setCompositionMode(AEtat.compositionMode());
        if (f & DirtyOpacity) FCible.setOpacity(AEtat.opacity());
    }
    // the page's one-pixel edges are filled rectangles: kept one screen pixel thick
    void drawRects(const QRectF* ARects, int ANombre) override
    {
        // One screen pixel expressed in page units. At a scale of 0.16 that is 6.25 units, so an
        // edge 1 unit wide is widened to 6.25 and covers one pixel. The top left corner stays put;
        // the extra goes right or down.
        const double min = FEchelle > 0 ? 1.0 / FEchelle : 1.0;
        for (int i = 0; i < ANombre; ++i) {
            QRectF r = ARects[i];
            if (r.width() < min) r.setWidth(min);
            if (r.height() < min) r.setHeight(min);
            FCible.drawRect(r);
        }
    }
    // Goes through the floating-point overload so that integer rectangles get the same minimum
    // thickness.
    void drawRects(const QRect* ARects, int ANombre) override
    {
        for (int i = 0; i < ANombre; ++i) {
            const QRectF r(ARects[i]);
            drawRects(&r, 1);
        }
    }
    // Lines need no minimum here: their thickness comes from the pen, which AppliquerStylo has
    // already adapted.
    void drawLines(const QLineF* ALignes, int ANombre) override { FCible.drawLines(ALignes, ANombre); }
    void drawLines(const QLine* ALignes, int ANombre) override { FCible.drawLines(ALignes, ANombre); }
    void drawEllipse(const QRectF& ARect) override { FCible.drawEllipse(ARect); }
    void drawEllipse(const QRect& ARect) override { FCible.drawEllipse(ARect); }
    void drawPath(const QPainterPath& AChemin) override
    {
        // a shape thinner than a screen pixel (a filled edge comes as a path) is that pixel
        const QRectF r = AChemin.boundingRect();
        const double min = FEchelle > 0 ? 1.0 / FEchelle : 1.0;
        // Limited to shapes without a pen, since a pen gives a thin outline its own visible width.
        // The path is replaced by its bounding rectangle, which drawRects then thickens.
        if (FStylo.style() == Qt::NoPen && (r.width() < min || r.height() < min)) drawRects(&r, 1);
        else FCible.drawPath(AChemin);
    }
    void drawPoints(const QPointF* APoints, int ANombre) override { FCible.drawPoints(APoints, ANombre); }
    void drawPoints(const QPoint* APoints, int ANombre) override { FCible.drawPoints(APoints, ANombre); }
    void drawPolygon(const QPointF* APoints, int ANombre, PolygonDrawMode AMode) override
    {
        // A polyline stays open and unfilled. For the rest, modes other than winding use the
        // odd-even rule, which fills a convex polygon just as winding would.
        if (AMode == PolylineMode) FCible.drawPolyline(APoints, ANombre);
        else FCible.drawPolygon(APoints, ANombre, AMode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPolygon(const QPoint* APoints, int ANombre, PolygonDrawMode AMode) override
    {
        if (AMode == PolylineMode) FCible.drawPolyline(APoints, ANombre);
        else FCible.drawPolygon(APoints, ANombre, AMode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& ARect, const QPixmap& APixmap, const QRectF& ASource) override
    {
        FCible.drawPixmap(ARect, APixmap, ASource);
    }
    void drawImage(const QRectF& ARect, const QImage& AImage, const QRectF& ASource, Qt::ImageConversionFlags AFlags) override
    {
        FCible.drawImage(ARect, AImage, ASource, AFlags);
    }
    void drawTiledPixmap(const QRectF& ARect, const QPixmap& APixmap, const QPointF& APoint) override
    {
        FCible.drawTiledPixmap(ARect, APixmap, APoint);
    }
    void drawTextItem(const QPointF& APoint, const QTextItem& AItem) override
    {
        // the text's own pen: a hairline pen would not change it
        const QPen stylo = FCible.pen();
        FCible.setPen(FStylo);
        FCible.setFont(AItem.font());
        // The target lays the string out again from its baseline point, with the item's own font.
        FCible.drawText(APoint, AItem.text());
        FCible.setPen(stylo);
    }

private:
    // A pen of width 1 at a scale of 0.16 would cover 0.16 pixel, so it becomes cosmetic with
    // width 0, which Qt draws one pixel wide; a width of 10 gives 1.6 pixels and is kept. The
    // change is made on a copy: FStylo keeps the page's pen so that a later, larger scale finds
    // the true width again. A pen that is already cosmetic does not follow the scale and is left
    // alone.
    void AppliquerStylo()
    {
        QPen p = FStylo;
        if (p.style() != Qt::NoPen && !p.isCosmetic() && p.widthF() * FEchelle < 1.0) p.setCosmetic(true), p.setWidthF(0);
        FCible.setPen(p);
    }

    QPainter& FCible;
    QTransform FTransformation;
    QPen FStylo;
    double FEchelle = 1;
};

// A device with no surface of its own, there so that a QPainter can be opened on the relay engine.
// It refers to the target painter, which must outlive it.
class TRelaisApercu : public QPaintDevice
{
public:
    TRelaisApercu(QPainter& ACible, QSize ATaille) : FMoteur(ACible), FTaille(ATaille) {}
    ~TRelaisApercu() override = default;
    // Qt declares this method const but expects an engine it can modify, hence the cast on the
    // member.
    QPaintEngine* paintEngine() const override { return const_cast<TMoteurRelais*>(&FMoteur); }

protected:
    int metric(PaintDeviceMetric AMetrique) const override
    {
        switch (AMetrique) {
        case PdmWidth: return FTaille.width();
        case PdmHeight: return FTaille.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        // Agrees with the 96 dpi announced above: 960 pixels are 10 inches, and 960 * 254 / 960
        // gives 254 mm.
        case PdmWidthMM: return FTaille.width() * 254 / 960;
        case PdmHeightMM: return FTaille.height() * 254 / 960;
        }
        return 0;
    }

private:
    TMoteurRelais FMoteur;
    QSize FTaille;
};

// --- thumbnails

TListeMiniatures::TListeMiniatures(QWidget* AOwner, TFicheApercuImp* AFiche) : QAbstractScrollArea(AOwner), FFiche(AFiche)
{
    // Rows are as wide as the viewport, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rows are painted straight from the bar's value, so a change of value has to repaint the
    // viewport.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Rows are square, as high as the viewport is wide. The minimum of 1 protects the divisions by
// this height in paintEvent and mousePressEvent.
int32_t TListeMiniatures::HauteurLigne() const
{
    return std::max(1, viewport()->width());
}

// A new count drops the cached images and recomputes the scroll range. An unchanged count returns
// at once and keeps the images; Vider is the way to drop them in that case.
void TListeMiniatures::SetRowCount(int32_t ANombre)
{
    if (ANombre == FNombre) return;
    FNombre = std::max(0, ANombre);
    FCache.clear();
    MettreAJourBarre();
    viewport()->update();
}

void TListeMiniatures::Vider()
{
    FCache.clear();
    viewport()->update();
}

// Moves the current row without calling OnSelection, so AfficherPage can use it without being
// called back.
void TListeMiniatures::SetRowSansEvenement(int32_t ALigne)
{
    if (ALigne == FLigne) return;
    const int32_t h = HauteurLigne();
    const int32_t ancienne = FLigne;
    FLigne = ALigne;
    // the current row in view
    QScrollBar* b = verticalScrollBar();
    // Scrolls by the least that shows the whole row. With rows of 100 and a viewport of 350 at
    // position 0, row 4 ends at 500 and moves the bar to 150; going back to row 1, which starts at
    // 100, then moves it to 100.
    if (FLigne * h < b->value()) b->setValue(FLigne * h);
    else if ((FLigne + 1) * h > b->value() + viewport()->height()) b->setValue((FLigne + 1) * h - viewport()->height());
    // Just the former and the new row need repainting for the highlight. Their positions use the
    // bar's value read after the scrolling above.
    viewport()->update(QRect(0, ancienne * h - b->value(), viewport()->width(), h));
    viewport()->update(QRect(0, FLigne * h - b->value(), viewport()->width(), h));
}

// Twelve rows of 100 in a viewport of 350 give a range of 0 to 850; when the rows fit, the range
// is zero and the bar goes away. A single step is a quarter of a row.
void TListeMiniatures::MettreAJourBarre()
{
    QScrollBar* b = verticalScrollBar();
    b->setRange(0, std::max(0, FNombre * HauteurLigne() - viewport()->height()));
    b->setPageStep(viewport()->height());
    b->setSingleStep(std::max(1, HauteurLigne() / 4));
}

void TListeMiniatures::resizeEvent(QResizeEvent* AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    // The row height follows the viewport's width, so a resize changes the total height even with
    // the same number of rows.
    MettreAJourBarre();
}

// Draws a page at thumbnail size on first demand and keeps it. The cache serves one size at a
// time: a request for another size empties it first. The reference returned points into the cache,
// so use it before the next call. A page that is absent gives a plain white image, which is cached
// too.
const QImage& TListeMiniatures::Miniature(int32_t APage, QSize ATaille)
{
    if (ATaille != FTailleCache) {
        FCache.clear();
        FTailleCache = ATaille;
    }
    auto it = FCache.find(APage);
    if (it != FCache.end()) return *it;
    QImage image(ATaille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (const QPicture* page = FFiche->Rapport() ? FFiche->Rapport()->GetPageApercu(APage) : nullptr) {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        TFicheApercuImp::DessinerPage(p, *page, QRect(QPoint(0, 0), ATaille));
    }
    // Counts the images really drawn; a cache hit returns before this point.
    ++FRendus;
    return *FCache.insert(APage, std::move(image));
}

void TListeMiniatures::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    if (!FFiche->Rapport()) return;
    const int32_t h = HauteurLigne();
    const int32_t haut = verticalScrollBar()->value();
    // The rows in view, counted from 0. With rows of 100, a viewport of 350 and the bar at 120,
    // they run from 1 to 4, cut short at the last existing row. Thumbnails are therefore rendered
    // as they scroll into view, not all at the start.
    const int32_t premiere = haut / h;
    const int32_t derniere = std::min(FNombre - 1, (haut + viewport()->height()) / h);
    const int32_t hauteurX = fontMetrics().height();
    for (int32_t r = premiere; r <= derniere; ++r) {
        const QRect cellule(0, r * h - haut, viewport()->width(), h);
        // Rows count from 0 and pages from 1. An absent page has an empty size and shows just its
        // number.
        const QSizeF mm = FFiche->TaillePageMM(r + 1);
        if (mm.width() > 0 && mm.height() > 0) {
            // The top band, one line of text high, is left free for the page number drawn further
            // down.
            const QRect zone = cellule.adjusted(5, hauteurX, -5, -5);
            // Pixels per millimetre, the smaller of the two ratios so that the sheet fits both
            // ways. A 210 by 297 mm page in a zone of 110 by 100 takes 100 / 297, about 0.337, and
            // is some 70 pixels wide.
            const double echelle = std::min(zone.height() / mm.height(), zone.width() / mm.width());
            const QSize t(int32_t(mm.width() * echelle), int32_t(mm.height() * echelle));
            if (t.width() > 0 && t.height() > 0) {
                const QRect vignette(zone.left() + (zone.width() - t.width()) / 2, zone.top() + (zone.height() - t.height()) / 2,
                                     t.width(), t.height());
                p.drawImage(vignette.topLeft(), Miniature(r + 1, t));
                if (r == FLigne) {
                    const int32_t largeur = Echelle(this, 4);
                    p.setPen(QPen(pal.color(QPalette::Highlight), largeur));
                    p.setBrush(Qt::NoBrush);
                    // The pen straddles the rectangle, which is pushed out by half its width so
                    // that the frame surrounds the image instead of covering it. With a width of 4
                    // the offsets are -3 and +2.
                    p.drawRect(vignette.adjusted(-largeur / 2 - 1, -largeur / 2 - 1, largeur / 2, largeur / 2));
                }
            }
        }
        p.setPen(pal.color(r == FLigne ? QPalette::Highlight : QPalette::Text));
        p.drawText(cellule.left() + 2, cellule.top() + p.fontMetrics().ascent(), QString::number(r + 1));
    }
}

void TListeMiniatures::mousePressEvent(QMouseEvent* AEvent)
{
    const int32_t r = (int32_t(AEvent->position().y()) + verticalScrollBar()->value()) / HauteurLigne();
    // A click below the last row does nothing.
    if (r < 0 || r >= FNombre) return;
    // The row is current before the callback runs, so when AfficherPage sets the same row again
    // the call returns at once.
    SetRowSansEvenement(r);
    if (OnSelection) OnSelection(r);
}

void TListeMiniatures::wheelEvent(QWheelEvent* AEvent)
{
    if (AEvent->modifiers() & Qt::ControlModifier) {
        QAbstractScrollArea::wheelEvent(AEvent);
        return;
    }
    // Without Ctrl the wheel turns pages rather than scrolling the list. A purely horizontal
    // movement turns nothing but is still accepted.
    if (OnRoulette && AEvent->angleDelta().y() != 0) OnRoulette(AEvent->angleDelta().y() > 0);
    AEvent->accept();
}

// --- page picture

TImageApercu::TImageApercu(QWidget* AOwner, TFicheApercuImp* AFiche) : QWidget(AOwner), FFiche(AFiche)
{
    // Moves are wanted without a pressed button too: Deplacer refreshes the cursor on each of
    // them.
    setMouseTracking(true);
    MettreAJourOpacite();
}

void TImageApercu::paintEvent(QPaintEvent* AEvent)
{
    QPainter p(this);
    const QImage& b = FFiche->Bitmap();
    // smaller than the box: centred in it; only the part in view is drawn
    const QPoint origine(b.isNull() ? QPoint() : QPoint(std::max(0, (width() - b.width()) / 2), std::max(0, (height() - b.height()) / 2)));
    const QRect page(origine, b.size());
    // drawn whole (MettreAJourOpacite): around the page, what the box behind would have shown
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        const QWidget* fond = parentWidget();
        const QBrush brosse = fond->palette().brush(fond->backgroundRole());
        // With WA_OpaquePaintEvent Qt erases nothing beforehand, so the exposed parts outside the
        // page have to be filled here or they would keep old pixels.
        for (const QRect& r : AEvent->region().subtracted(QRegion(page))) p.fillRect(r, brosse);
    }
    const QRect zone = AEvent->rect().intersected(page);
    // an opaque page copied as it is rather than blended pixel by pixel over what is behind
    if (FFiche->BitmapOpaque()) p.setCompositionMode(QPainter::CompositionMode_Source);
    // The exposed zone is brought back to the bitmap's coordinates: with an origin of 100, widget
    // column 150 is bitmap column 50.
    if (!zone.isEmpty()) p.drawImage(zone.topLeft(), b, zone.translated(-origine));
}

// The picture is created without a parent, so the constructor's evaluation finds no box behind it.
// The one that counts comes from the ParentChange sent when the scroll box adopts the widget; a
// palette change may alter the answer again.
void TImageApercu::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ParentChange || AEvent->type() == QEvent::PaletteChange) MettreAJourOpacite();
}

void TImageApercu::MettreAJourOpacite()
{
    // the box behind fills itself with one plain colour: the picture draws that colour around the
    // page itself, and the box no longer fills what the page covers again at each page change
    const QWidget* fond = parentWidget();
    const bool uni = fond && fond->autoFillBackground() && fond->palette().brush(fond->backgroundRole()).style() == Qt::SolidPattern
                     && fond->palette().brush(fond->backgroundRole()).isOpaque();
    // With a pattern, a translucent colour or a box that does not fill itself, the attribute stays
    // off and Qt paints the background as usual.
    setAttribute(Qt::WA_OpaquePaintEvent, uni);
}

void TImageApercu::mousePressEvent(QMouseEvent* AEvent)
{
    // Screen coordinates are used because scrolling moves this widget under the pointer, which
    // would shift its local coordinates during the drag.
    if (AEvent->button() == Qt::LeftButton) FFiche->Demarrer(AEvent->globalPosition().toPoint());
}

void TImageApercu::mouseMoveEvent(QMouseEvent* AEvent)
{
    FFiche->Deplacer(AEvent->globalPosition().toPoint());
}

void TImageApercu::mouseReleaseEvent(QMouseEvent*)
{
    FFiche->Terminer();
}

// --- form

TFicheApercuImp::TFicheApercuImp(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetMaximiser(false);
    SetResizeable(true);
    SetKeyPreview(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowTitle(LoadResString(SApercuAvantImpression));
    QWidget* c = Contenu();

    FPaletteOutil = new TVWSkinPanel(c);
    FBoutonPremierePage = Bouton(FPaletteOutil, GlyphePremiere, LoadResString(SPremierePage));
    FBoutonPagePrec = Bouton(FPaletteOutil, GlyphePrec, LoadResString(SPagePrecedente));
    FLblPage = new TVWLabel(FPaletteOutil);
    FLblPage->SetCaption(LoadResString(SPageApercu));
    FEditPage = new TVWSpinEdit(FPaletteOutil);
    FEditPage->SetMinValue(1);
    FEditPage->SetMaxValue(1);
    FEditPage->SetIncrement(1);
    FBoutonPageSuiv = Bouton(FPaletteOutil, GlypheSuiv, LoadResString(SPageSuivante));
    FBoutonDernierePage = Bouton(FPaletteOutil, GlypheDerniere, LoadResString(SDernierePage));
    FBoutonZoomAjuste = Bouton(FPaletteOutil, GlypheAjuste, LoadResString(SAjuster));
    FBoutonZoom100 = Bouton(FPaletteOutil, Glyphe100, LoadResString(STailleReelle));
    FBoutonZoomLargeur = Bouton(FPaletteOutil, GlypheLargeur, LoadResString(SAjusterLargeur));
    FBoutonZoomMoins = Bouton(FPaletteOutil, GlypheMoins, LoadResString(SZoomMoins));
    FEditZoom = new TVWSpinEdit(FPaletteOutil);
    FEditZoom->SetMinValue(ZoomMin);
    FEditZoom->SetMaxValue(ZoomMax);
    FEditZoom->SetIncrement(5);
    FBoutonZoomPlus = Bouton(FPaletteOutil, GlyphePlus, LoadResString(SZoomPlus));
    // The three presets form a group in which none may be down, the state RelacherPresets(nullptr)
    // leaves after a free choice of zoom.
    for (TVWFlatBoutonImage* b : {FBoutonZoomAjuste, FBoutonZoom100, FBoutonZoomLargeur}) {
        b->SetGroupIndex(1);
        b->SetAllowAllUp(true);
    }

    FLibelleZoom = new TVWLabel(c);
    FLibellePosition = new TVWLabel(c);
    FListeMiniatures = new TListeMiniatures(c, this);
    FSBApercu = new TVWScrollBox(c);
    // AfficherPage sizes the picture widget itself; a resizable setting would let the scroll box
    // impose its own size.
    FSBApercu->setWidgetResizable(false);
    FSBApercu->setAlignment(Qt::AlignCenter);
    FSBApercu->DefilementRoulette = true;
    FImage1 = new TImageApercu(nullptr, this);
    // The scroll box takes ownership of the picture widget here.
    FSBApercu->setWidget(FImage1);
    // Three objects are watched: the scroll box and its viewport for Ctrl with the wheel, the
    // content area for its resizing.
    FSBApercu->installEventFilter(this);
    c->installEventFilter(this);
    FSBApercu->viewport()->installEventFilter(this);

    FPaletteBouton = new TVWSkinPanel(c);
    FBoutonOutilImpression = Bouton(FPaletteBouton, GlypheOutil, LoadResString(SConfigurer));
    FBoutonImprimer = new TVWButton(FPaletteBouton);
    FBoutonImprimer->SetCaption(LoadResString(SImprimerApercu));
    FBoutonImprimer->setToolTip(LoadResString(SImprimerApercu));
    FBoutonImprimer->ModalResult = mrOk;
    FBoutonFermer = new TVWButton(FPaletteBouton);
    FBoutonFermer->SetCaption(LoadResString(SFermerApercu));

    FBoutonPremierePage->OnClick = Methode<&TFicheApercuImp::BoutonPremierePageClick>(this);
    FBoutonPagePrec->OnClick = Methode<&TFicheApercuImp::BoutonPagePrecClick>(this);
    FBoutonPageSuiv->OnClick = Methode<&TFicheApercuImp::BoutonPageSuivClick>(this);
    FBoutonDernierePage->OnClick = Methode<&TFicheApercuImp::BoutonDernierePageClick>(this);
    FBoutonZoomAjuste->OnClick = Methode<&TFicheApercuImp::BoutonZoomAjusteClick>(this);
    FBoutonZoom100->OnClick = Methode<&TFicheApercuImp::BoutonZoom100Click>(this);
    FBoutonZoomLargeur->OnClick = Methode<&TFicheApercuImp::BoutonZoomLargeurClick>(this);
    FBoutonZoomMoins->OnClick = Methode<&TFicheApercuImp::BoutonZoomMoinsClick>(this);
    FBoutonZoomPlus->OnClick = Methode<&TFicheApercuImp::BoutonZoomPlusClick>(this);
    FEditPage->OnChange = Methode<&TFicheApercuImp::EditPageChange>(this);
    FEditZoom->OnChange = Methode<&TFicheApercuImp::EditZoomChange>(this);
    FBoutonOutilImpression->OnClick = Methode<&TFicheApercuImp::BoutonOutilImpressionClick>(this);
    // the button's own result (OK) is set before its handler may change it
    FBoutonImprimer->OnClick = Methode<&TFicheApercuImp::BoutonImprimerClick>(this);
    FBoutonFermer->OnClick = Methode<&TFicheApercuImp::BoutonFermerClick>(this);
    FListeMiniatures->OnSelection = [this](int32_t ALigne) { AfficherPage(ALigne + 1, false); };
    // Turning the wheel up goes to the previous page, down to the next.
    FListeMiniatures->OnRoulette = [this](bool AHaut) { AHaut ? BoutonPagePrecClick() : BoutonPageSuivClick(); };
    // the size at creation is the form's minimum: the report's orientation sizes it when shown
    resize(520, 360);
}

TFicheApercuImp::~TFicheApercuImp() = default;

void TFicheApercuImp::DefinirVerificationSMTP(std::function<bool()> AVerification)
{
    VerificationSMTP() = std::move(AVerification);
}

// A report without preview pages is not kept: FRapport stays as it was, and if it is null Afficher
// shows a message instead of the form. The last page also becomes the end of the range to send,
// until the configuration dialog changes it.
void TFicheApercuImp::SetRapport(TRapport* ARapport)
{
    const int32_t n = ARapport ? ARapport->NombrePagesApercu() : 0;
    FEditPage->SetMinValue(1);
    FEditPage->SetMaxValue(std::max(1, n));
    if (n > 0) {
        FRapport = ARapport;
        FDernierePage = n;
    }
}

// Has to come before Afficher, since FormShow decides from the kind of target whether the
// configuration button shows. A kind not listed keeps the current title and captions.
void TFicheApercuImp::SetTypeCible(TypeCibleRapport ATypeCible)
{
    FTypeCible = ATypeCible;
    switch (ATypeCible) {
    case TypeCibleRapport::impCibleImprimante:
        setWindowTitle(LoadResString(SApercuAvantImpression));
        FBoutonImprimer->SetCaption(LoadResString(SImprimerApercu));
        FBoutonImprimer->setToolTip(LoadResString(SImprimerApercu));
        break;
    case TypeCibleRapport::impCibleMail:
        setWindowTitle(LoadResString(SApercuAvantImpression));
        FBoutonImprimer->SetCaption(LoadResString(SImprimerMailer));
        break;
    case TypeCibleRapport::impCiblePDF:
    case TypeCibleRapport::impCiblePublication:
        setWindowTitle(LoadResString(SApercuAvantGeneration));
        FBoutonImprimer->SetCaption(LoadResString(SGenerer));
        break;
    case TypeCibleRapport::impCibleMaileva:
        setWindowTitle(LoadResString(SApercuAvantGeneration));
        FBoutonImprimer->SetCaption(LoadResString(SEnvoyer));
        break;
    default:
        break;
    }
}

// Blocks until the form closes. True means that the sending ran and succeeded; closing, cancelling
// or having nothing to show gives false.
bool TFicheApercuImp::Afficher()
{
    if (!FRapport) {
        MessageInformation(LoadResString(SApercuImpossibleTexte), LoadResString(SApercuImpossible));
        return false;
    }
    FApercuAffiche = true;
    return exec() == mrOk;
}

// The orientation is part of the key, so portrait and landscape previews each remember their own
// window placement.
QStringList TFicheApercuImp::CheminPlacement() const
{
    const bool paysage = FRapport && FRapport->Options().Orientation == TPrinterOrientation::poLandscape;
    return {QStringLiteral("Print"), paysage ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait")};
}

void TFicheApercuImp::showEvent(QShowEvent* AEvent)
{
    TVWSkinForm::showEvent(AEvent);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Running FormShow then would put the user back on page 1.
    if (!AEvent->spontaneous()) FormShow();
}

void TFicheApercuImp::FormShow()
{
    if (!FRapport) return;
    FFerme = false;
    const bool paysage = FRapport->Options().Orientation == TPrinterOrientation::poLandscape;
    const QRect ecran = screen() ? screen()->geometry() : QRect(0, 0, 1280, 1024);
    // Fixed sizes, reduced on small screens. In portrait, a screen 1080 high allows 1026 and the
    // form takes 889; a screen 900 high allows 855 and the form takes that.
    if (paysage) resize(std::min(int32_t(ecran.width() * 0.85), 1098), std::min(int32_t(ecran.height() * 0.85), 739));
    else resize(std::min(int32_t(ecran.width() * 0.95), 839), std::min(int32_t(ecran.height() * 0.95), 889));
    // Comes after the default size so that a remembered placement has the last word.
    RestaurerPlacementFiche(this, CheminPlacement(), QString(), 1);
    // A report that forbids output can still be viewed, but neither printed nor configured from
    // here.
    const bool permis = !FRapport->Options().InterdireSortie;
    FBoutonImprimer->setEnabled(permis);
    FBoutonOutilImpression->setEnabled(permis);
    TCibleRapport* cible = FRapport->CibleRapport();
    FBoutonOutilImpression->setVisible(FTypeCible == TypeCibleRapport::impCibleImprimante && cible
                                       && !cible->OptionsCible().UnDocumentParRessource);
    FZoom = FRapport->Options().GetZoomApercu(FRapport->Options().Orientation);
    if (auto* imp = dynamic_cast<TCibleRapportImprimante*>(cible)) FNombreCopies = std::max(1, imp->Options().NbCopies);
    // Kept for the end because drawing needs the zoom read above. Until this first call
    // FPageCourante may be 0, and the resizes made on the way then draw nothing.
    BoutonPremierePageClick();
}

void TFicheApercuImp::done(int AResultat)
{
    // QDialog brings acceptance, rejection and the window's close button through done, so the zoom
    // and placement are saved on each of these ways out.
    FormClose();
    TVWSkinForm::done(AResultat);
}

void TFicheApercuImp::FormClose()
{
    // FormShow clears this flag and the first close sets it, so one showing saves its settings
    // once even if done is called again.
    if (FFerme) return;
    FFerme = true;
    if (!FRapport) return;
    FRapport->Options().SetZoomApercu(FRapport->Options().Orientation, TypeZoom(FZoom));
    EnregistrerPlacementFiche(this, CheminPlacement(), QString());
}

void TFicheApercuImp::resizeEvent(QResizeEvent* AEvent)
{
    TVWSkinForm::resizeEvent(AEvent);
    Disposer();
}

// Places the controls by hand, both when the form is resized and when its content area is. The
// thumbnail list takes a sixth of the width, kept between 60 and 160: a width of 839 gives 139.
void TFicheApercuImp::Disposer()
{
    QWidget* c = Contenu();
    const int32_t w = c->width(), h = c->height();
    const int32_t barre = 34, bas = 40, largeurListe = std::min(160, std::max(60, w / 6));
    FPaletteOutil->setGeometry(0, 0, w, barre);
    int32_t x = 5;
    // Lays the tool bar from left to right, x moving on by each width plus its gap: the first
    // button is at 5, the second at 36, the label at 67 and the page field at 106. The order of
    // the calls is the order on screen.
    const auto placer = [&](QWidget* AW, int32_t ALargeur, int32_t AEcart) {
        AW->setGeometry(x, (barre - 26) / 2, ALargeur, 26);
        x += ALargeur + AEcart;
    };
    placer(FBoutonPremierePage, 26, 5);
    placer(FBoutonPagePrec, 26, 5);
    placer(FLblPage, 34, 5);
    placer(FEditPage, 60, 5);
    placer(FBoutonPageSuiv, 26, 5);
    placer(FBoutonDernierePage, 26, 15);
    placer(FBoutonZoomAjuste, 26, 5);
    placer(FBoutonZoom100, 26, 5);
    placer(FBoutonZoomLargeur, 26, 5);
    placer(FBoutonZoomMoins, 26, 10);
    placer(FEditZoom, 60, 5);
    placer(FBoutonZoomPlus, 26, 5);
    const int32_t hl = fontMetrics().height() + 4;
    FLibelleZoom->setGeometry(0, barre, largeurListe, hl);
    FLibellePosition->setGeometry(0, barre + hl, largeurListe, hl);
    // The height left may be negative in a very small window; it is brought back to 0.
    FListeMiniatures->setGeometry(0, barre + 2 * hl, largeurListe, std::max(0, h - barre - bas - 2 * hl));
    FSBApercu->setGeometry(largeurListe, barre, std::max(0, w - largeurListe), std::max(0, h - barre - bas));
    FPaletteBouton->setGeometry(0, h - bas, w, bas);
    FBoutonFermer->setGeometry(w - 90, 7, 80, 26);
    FBoutonImprimer->setGeometry(w - 180, 7, 80, 26);
    FBoutonOutilImpression->setGeometry(w - 216, 7, 26, 26);
    // FormResize: the current page again, without the thumbnails
    if (FPageCourante > 0) AfficherPage(FPageCourante, false);
}

// The unit in which the recorded pages are measured: the printer's own pixels while the report's
// context is running, the default resolution otherwise.
TSize TFicheApercuImp::ResolutionPages() const
{
    if (FRapport && FRapport->Contexte().EnCours()) return FRapport->Convertisseur().PixelsPerInchPrinter();
    return {TConvertisseurUnitesImp::ResolutionParDefaut, TConvertisseurUnitesImp::ResolutionParDefaut};
}

// Takes the picture's bounding rectangle as the page and converts it to millimetres. At 600 dpi,
// 4961 pixels give 4961 * 25.4 / 600, about 210 mm. An absent page gives an empty size, which
// callers test before dividing by it.
QSizeF TFicheApercuImp::TaillePageMM(int32_t ANum) const
{
    const QPicture* page = FRapport ? FRapport->GetPageApercu(ANum) : nullptr;
    if (!page) return {};
    const TSize r = ResolutionPages();
    const QRect b = page->boundingRect();
    return {b.width() * 25.4 / r.cx, b.height() * 25.4 / r.cy};
}

// Converts the target's unprintable margins 0 and 1 to screen pixels. Callers count them on both
// sides of the page. They are zero without a target or once the report's context has ended.
TSize TFicheApercuImp::MargesEcran() const
{
    TCibleRapport* cible = FRapport ? FRapport->CibleRapport() : nullptr;
    if (!cible || !FRapport->Contexte().EnCours()) return {};
    const TMarges& m = cible->OptionsCible().MargesNonImprimable();
    const TConvertisseurUnitesImp& conv = FRapport->Convertisseur();
    return {conv.PixelsEnPixelsEcranX(m.GetPixels(0, conv)), conv.PixelsEnPixelsEcranY(m.GetPixels(1, conv))};
}

void TFicheApercuImp::DessinerPage(QPainter& APainter, const QPicture& APage, const QRect& ARect)
{
    const QRect b = APage.boundingRect();
    if (b.width() <= 0 || b.height() <= 0) return;
    // The relay changes the painter's pen, clip and transform while replaying, so its state is
    // saved around the whole operation.
    APainter.save();
    {
        TRelaisApercu relais(APainter, APainter.device() ? QSize(APainter.device()->width(), APainter.device()->height()) : ARect.size());
        QPainter p(&relais);
        // The relay sets the target's transform outright instead of combining it. Starting from
        // the caller's transform keeps a translation or scale that was already in force.
        p.setWorldTransform(APainter.worldTransform());
        p.translate(ARect.topLeft());
        // Stretches the recorded page onto the rectangle: 4961 recorded pixels drawn over 794 give
        // a scale of about 0.16, the one the relay uses to recognise thin strokes.
        p.scale(double(ARect.width()) / b.width(), double(ARect.height()) / b.height());
        RejouerPageEnregistree(p, APage);
        p.end();
    }
    // The inner painter and the relay are gone by now, so nothing they push can come after this
    // restoration.
    APainter.restore();
}

void TFicheApercuImp::AfficherPage(int32_t ANum, bool AAvecMiniatures)
{
    // A page number outside the report leaves the display exactly as it was.
    if (!FRapport || ANum <= 0 || ANum > FRapport->NombrePagesApercu()) return;
    const int32_t n = FRapport->NombrePagesApercu();
    const int32_t m = Echelle(this, 10);
    const TConvertisseurUnitesImp ecran(TypeGenreHandleConvertisseur::ghcEcran);
    const QSizeF mm = TaillePageMM(ANum);
    // Millimetres are scaled by the zoom before their conversion to pixels, so 100 % is real size:
    // on a 96 dpi screen, 210 mm is about 794 pixels, and half that at 50 %.
    const int32_t largeur = ecran.MillimetresEnPixelsEcranX(mm.width() * FZoom / 100.0);
    const int32_t hauteur = ecran.MillimetresEnPixelsEcranY(mm.height() * FZoom / 100.0);
    QRect page(m, m, largeur, hauteur);
    const TSize marges = FTypeCible == TypeCibleRapport::impCibleMaileva ? TSize{} : MargesEcran();
    // The page moves in by the unprintable margins so that the sheet, which is larger by those
    // margins on each side, starts exactly at m.
    page.translate(marges.cx, marges.cy);
    FPageCourante = ANum;
    FRectPage = page;
    const QRect feuille = page.adjusted(-marges.cx, -marges.cy, marges.cx, marges.cy);
    const QColor fond = palette().color(QPalette::Window);
    // QRect::right() is the last column inside, hence the +1. With m = 10 and a sheet 794 wide,
    // right() is 803 and the bitmap is 814 wide, 10 on either side.
    const QSize taille(feuille.right() + 1 + m, feuille.bottom() + 1 + m);
    // the same buffer from page to page: a new one of this size costs more than drawing the page
    if (FBitmap.size() != taille)
        FBitmap = QImage(taille, QImage::Format_ARGB32_Premultiplied);
    FCadresMaileva = 0;
    // a white sheet over a plain background: the page's drawing over them is opaque too
    FBitmapOpaque = fond.alpha() == 255;
    {
        QPainter p(&FBitmap);
        // the background only around the sheet (written as it is, as a fill would): the sheet is white at once
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // A reused buffer still holds the previous page. The background here and the white sheet
        // below together cover the whole bitmap, so nothing of it remains.
        for (const QRect& r : QRegion(FBitmap.rect()).subtracted(QRegion(feuille))) p.fillRect(r, fond);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // without antialiasing the printer's hairlines, thinner than a screen pixel once scaled, still show
        p.fillRect(feuille, Qt::white);
        if (const QPicture* image = FRapport->GetPageApercu(ANum)) DessinerPage(p, *image, FRectPage);
        TCibleRapport* cible = FRapport->CibleRapport();
        if (cible && cible->GetAvecMargesMaileva()) {
            auto* maileva = dynamic_cast<TCibleRapportMailEva*>(cible);
            const bool rectoVerso = maileva && maileva->RectoVerso();
            const bool pageDeGarde = maileva && maileva->AjoutPageDeGarde();
            const bool portrait = FRapport->Options().Orientation == TPrinterOrientation::poPortrait;
            // Looks for the document that starts on this page, relying on documents being in page
            // order. With documents on pages 1 to 3 and 4 to 6, page 4 passes over the first and
            // matches the second; page 2 stops at the first, whose last page is 3, and gets no
            // frame.
            for (int32_t i = 0; i < cible->Documents().Count(); ++i) {
                const TDocument* d = cible->Documents().Items(i);
                if (!d || d->Pages().Count() == 0) continue;
                const int32_t premiere = d->Pages()[0].FNumeroPage;
                const int32_t derniere = d->Pages()[d->Pages().Count() - 1].FNumeroPage;
                if (premiere == ANum) {
                    // The frame belongs to a portrait document's first page, when no cover page is
                    // added and the document does not need the large envelope.
                    if (portrait && !pageDeGarde && !EstGrandPliMaileva(d->Pages().Count(), rectoVerso, !portrait)) {
                        p.save();
                        // The frame is measured from the page's corner, not from the bitmap's.
                        p.translate(FRectPage.topLeft());
                        DessinerCadreMaileva(p);
                        p.restore();
                        ++FCadresMaileva;
                    }
                    break;
                }
                if (derniere > ANum) break;
            }
        }
        if (FRapport->Options().DebugTrace) {
            p.setBrush(Qt::NoBrush);
            p.setPen(Qt::lightGray);
            p.drawRect(FBitmap.rect().adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            p.drawRect(FRectPage);
            p.setPen(Qt::red);
            p.drawRect(feuille);
        }
        // a clean margin around the sheet
        p.fillRect(QRect(0, 0, FRectPage.right() + 1, 10).intersected(QRect(0, 0, FBitmap.width(), std::min(10, feuille.top()))), fond);
        p.fillRect(QRect(feuille.right() + 1, 0, 9, FBitmap.height()), fond);
        p.fillRect(QRect(0, feuille.bottom() + 1, FBitmap.width(), 9), fond);
    }
    if (AAvecMiniatures) {
        FListeMiniatures->SetRowCount(n);
        FListeMiniatures->SetRowSansEvenement(ANum - 1);
    } else {
        FListeMiniatures->SetRowSansEvenement(ANum - 1);
    }
    const QSize vue = FSBApercu->maximumViewportSize();
    // At least as large as the view, so that paintEvent can centre a small page in it.
    // maximumViewportSize supposes the bars hidden, which keeps the result independent of whether
    // they show now.
    const QSize image(std::max(FBitmap.width(), vue.width()), std::max(FBitmap.height(), vue.height()));
    // the bars follow the picture's resizing by themselves; set again, they would all be repainted
    if (FImage1->size() != image) {
        FImage1->resize(image);
        FSBApercu->MettreAJourBarres();
    }
    // Needed even when the size has not changed, since the bitmap's content has.
    FImage1->update();
    MettreAJourCurseur();
    FBoutonPageSuiv->SetEnabled(ANum < n);
    FBoutonDernierePage->SetEnabled(ANum < n);
    FBoutonPagePrec->SetEnabled(ANum > 1);
    FBoutonPremierePage->SetEnabled(ANum > 1);
    // The fields are set without their change event, which would come back into this method. For
    // the page, the maximum is set first so that the value falls within the range.
    FEditZoom->SetValueSansEvenement(FZoom);
    FEditPage->SetMaxValue(std::max(1, n));
    FEditPage->SetValueSansEvenement(ANum);
    FLibelleZoom->SetCaption(QString::number(FZoom) + u'%');
    FLibellePosition->SetCaption(QStringLiteral("%1 %2 %3 %4").arg(LoadResString(SPageApercu)).arg(ANum).arg(LoadResString(SSur)).arg(n));
    // These limits match the click handlers: up to 220 a step of 20 is offered, and from 40 down
    // to the minimum likewise the other way.
    FBoutonZoomPlus->SetEnabled(FZoom <= 220);
    FBoutonZoomMoins->SetEnabled(FZoom >= 40);
}

// Expects the painter's origin at the page's top left corner. The frame runs from 105 to 209 mm
// across and from 39 to 82 mm down, scaled by the zoom, with one horizontal conversion used for
// both directions.
void TFicheApercuImp::DessinerCadreMaileva(QPainter& APainter)
{
    const TConvertisseurUnitesImp ecran(TypeGenreHandleConvertisseur::ghcEcran);
    const double z = FZoom / 100.0;
    const auto x = [&](double AMm) { return ecran.MillimetresEnPixelsEcranX(AMm * z); };
    const QRect cadre(QPoint(x(105), x(39)), QPoint(x(209), x(82)));
    APainter.save();
    APainter.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(cadre);
    APainter.drawLine(cadre.topLeft(), cadre.bottomRight());
    APainter.drawLine(cadre.topRight(), cadre.bottomLeft());
    const int32_t dx = int32_t(cadre.width() * 0.10), dy = int32_t(cadre.height() * 0.35);
    // The text box is cut out of the frame by 10 % on each side and 35 % above and below: a frame
    // of 200 by 100 leaves 160 by 30. Its white fill hides the middle of the diagonals so that the
    // text stays readable.
    const QRect boite = cadre.adjusted(dx, dy, -dx, -dy);
    APainter.setPen(QPen(Qt::lightGray, 1, Qt::SolidLine));
    APainter.setBrush(Qt::white);
    APainter.drawRect(boite);
    const int32_t rx = int32_t(boite.width() * 0.0625), ry = int32_t(boite.height() * 0.0625);
    QFont f = APainter.font();
    // The font follows the zoom, 10 points at 100 % and 5 at 50 %. Qt refuses a point size of zero
    // or less, hence the minimum of 1.
    f.setPointSize(std::max(1, int32_t(std::lround(10 * z))));
    APainter.setFont(f);
    APainter.setPen(Qt::gray);
    APainter.drawText(boite.adjusted(rx, ry, -rx, -ry), Qt::AlignCenter | Qt::TextWordWrap,
                      LoadResString(SCadreEnveloppe).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    APainter.restore();
}

// Raises the presets other than ASauf and presses that one; null raises the three of them. The
// states are set without events, so no click handler runs in turn.
void TFicheApercuImp::RelacherPresets(TVWFlatBoutonImage* ASauf)
{
    for (TVWFlatBoutonImage* b : {FBoutonZoomAjuste, FBoutonZoom100, FBoutonZoomLargeur})
        if (b != ASauf) b->SetDownSansEvenement(false);
    if (ASauf) ASauf->SetDownSansEvenement(true);
}

// The buttons, the typed value and the fitting all come through here, so FZoom stays within
// ZoomMin and ZoomMax after them. Before a first page is shown the value is simply stored.
void TFicheApercuImp::AppliquerZoom(int32_t AZoom)
{
    FZoom = std::clamp(AZoom, ZoomMin, ZoomMax);
    if (FPageCourante > 0) AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::SetZoom(int32_t AZoom)
{
    AppliquerZoom(AZoom);
}

void TFicheApercuImp::BoutonZoomMoinsClick(QObject*)
{
    RelacherPresets(nullptr);
    // Below 40 the step goes straight to the minimum: 60 becomes 40, 40 becomes 20 before the
    // clamp, and 39 becomes ZoomMin. The test matters for Ctrl with the wheel, which comes here
    // without looking at the button's enabled state.
    AppliquerZoom(FZoom < 40 ? ZoomMin : FZoom - 20);
}

void TFicheApercuImp::BoutonZoomPlusClick(QObject*)
{
    RelacherPresets(nullptr);
    AppliquerZoom(FZoom > 220 ? ZoomMax : FZoom + 20);
}

void TFicheApercuImp::BoutonZoom100Click(QObject*)
{
    RelacherPresets(FBoutonZoom100);
    AppliquerZoom(100);
}

void TFicheApercuImp::AjusterZoom(bool ALargeurSeule)
{
    // Page 1 stands in while no page is shown yet.
    const QSizeF mm = TaillePageMM(std::max(1, FPageCourante));
    if (mm.width() <= 0 || mm.height() <= 0) return;
    const TConvertisseurUnitesImp ecran(TypeGenreHandleConvertisseur::ghcEcran);
    const TSize marges = MargesEcran();
    const double largeur = ecran.PixelsEcranXEnMillimetres(FSBApercu->width() - 2 * marges.cx - 1);
    const double hauteur = ecran.PixelsEcranYEnMillimetres(FSBApercu->height() - 2 * marges.cy - 1);
    const double parLargeur = largeur * 100 / mm.width();
    // The zoom at which the page fills the box, rounded down; one more point is taken off below. A
    // box 640 wide without margins at 96 dpi offers 639 pixels, or 169.07 mm; for a 210 mm page
    // that is 80.5, then 80, and 79 is applied. Fitting the whole page takes the smaller of the
    // two directions.
    const double d = std::floor(ALargeurSeule ? parLargeur : std::min(hauteur * 100 / mm.height(), parLargeur));
    AppliquerZoom(std::clamp(int32_t(d) - 1, ZoomMin, ZoomMax));
}

void TFicheApercuImp::BoutonZoomAjusteClick(QObject*)
{
    // The zoom is computed once, at the click: a later resize of the window redraws the page at
    // the same zoom.
    RelacherPresets(FBoutonZoomAjuste);
    AjusterZoom(false);
}

void TFicheApercuImp::BoutonZoomLargeurClick(QObject*)
{
    RelacherPresets(FBoutonZoomLargeur);
    AjusterZoom(true);
}

void TFicheApercuImp::EditZoomChange(QObject*)
{
    // A typed zoom is no longer one of the presets, even if its value happens to equal one.
    RelacherPresets(nullptr);
    AppliquerZoom(int32_t(FEditZoom->GetValue()));
}

void TFicheApercuImp::BoutonPremierePageClick(QObject*)
{
    AfficherPage(1, true);
}

void TFicheApercuImp::BoutonPagePrecClick(QObject*)
{
    if (FPageCourante > 1) AfficherPage(FPageCourante - 1, true);
}

void TFicheApercuImp::BoutonPageSuivClick(QObject*)
{
    if (FRapport && FPageCourante < FRapport->NombrePagesApercu()) AfficherPage(FPageCourante + 1, true);
}

void TFicheApercuImp::BoutonDernierePageClick(QObject*)
{
    if (FRapport) AfficherPage(FRapport->NombrePagesApercu(), true);
}

void TFicheApercuImp::EditPageChange(QObject*)
{
    AfficherPage(int32_t(FEditPage->GetValue()), true);
}

void TFicheApercuImp::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->modifiers() & Qt::ControlModifier) {
        const bool pave = AEvent->modifiers() & Qt::KeypadModifier;
        if (AEvent->key() == Qt::Key_Plus && pave) {
            // Goes through the button so that the key stops where the button is disabled. The
            // keypad modifier is required: plus and minus on the main keyboard go on to the base
            // class.
            if (FBoutonZoomPlus->isEnabled()) FBoutonZoomPlus->Click();
            return;
        }
        if (AEvent->key() == Qt::Key_Minus && pave) {
            if (FBoutonZoomMoins->isEnabled()) FBoutonZoomMoins->Click();
            return;
        }
    }
    TVWSkinForm::keyPressEvent(AEvent);
}

void TFicheApercuImp::wheelEvent(QWheelEvent* AEvent)
{
    if (AEvent->modifiers() & Qt::ControlModifier) {
        AEvent->angleDelta().y() > 0 ? BoutonZoomPlusClick() : BoutonZoomMoinsClick();
        AEvent->accept();
        return;
    }
    TVWSkinForm::wheelEvent(AEvent);
}

bool TFicheApercuImp::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // the content area is sized after the form: the controls follow it
    if (AObjet == Contenu() && AEvenement->type() == QEvent::Resize) Disposer();
    if (AEvenement->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(AEvenement);
        if (w->modifiers() & Qt::ControlModifier) {
            w->angleDelta().y() > 0 ? BoutonZoomPlusClick() : BoutonZoomMoinsClick();
            // Consumed, otherwise the scroll box would also scroll the page while the zoom
            // changes. The resize handled above is not consumed, as the content area still needs
            // it.
            return true;
        }
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

void TFicheApercuImp::MettreAJourCurseur()
{
    // The moving cursor shows when at least one bar has somewhere to go, that is, when a drag
    // would have an effect.
    const bool barre = FSBApercu->horizontalScrollBar()->maximum() > 0 || FSBApercu->verticalScrollBar()->maximum() > 0;
    FImage1->setCursor(barre ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TFicheApercuImp::Demarrer(QPoint AEcran)
{
    FEnDeplacement = true;
    FPointDeplacement = AEcran;
}

void TFicheApercuImp::Deplacer(QPoint AEcran)
{
    // Plain moves reach this method too, and keep the cursor right when no drag is under way.
    MettreAJourCurseur();
    if (!FEnDeplacement) return;
    QScrollBar* h = FSBApercu->horizontalScrollBar();
    QScrollBar* v = FSBApercu->verticalScrollBar();
    // The reference point is renewed at each move, so what is added is the distance since the last
    // event: from 100 to 110 the bar advances by 10, within its range.
    h->setValue(std::clamp(h->value() + AEcran.x() - FPointDeplacement.x(), 0, h->maximum()));
    v->setValue(std::clamp(v->value() + AEcran.y() - FPointDeplacement.y(), 0, v->maximum()));
    FPointDeplacement = AEcran;
}

void TFicheApercuImp::Terminer()
{
    FEnDeplacement = false;
}

// Checks, confirms, then runs the report for real. Giving up before the run leaves the form open
// with its result put back to mrNone; once the run has started, success, refusal and exception all
// end in done.
void TFicheApercuImp::BoutonApercuOuImprimerClick(QObject*)
{
    if (!FRapport) return;
    // The first pair of brackets fetches the registered function, the second calls it; an empty
    // function is not called.
    if (FTypeCible == TypeCibleRapport::impCibleMail && VerificationSMTP() && !VerificationSMTP()()) {
        setResult(mrNone);
        return;
    }
    TCibleRapport* cible = FRapport->CibleRapport();
    if (cible) cible->DebutGeneration();
    // The confirmation dialog is optional; without one the sending goes straight on.
    if (FicheConfirmation && FicheConfirmation->exec() != mrOk) {
        setResult(mrNone);
        return;
    }
    FRapport->AfficherProgression();
    int32_t resultat = mrOk;
    try {
        // Two ways to send: these cases drop the preview's pages and have them generated again,
        // the others reuse them, limited to the chosen range.
        if (DialogueImprimanteSysteme || FTypeCible == TypeCibleRapport::impCibleMail
            || FTypeCible == TypeCibleRapport::impCiblePublication) {
            // the output generates its pages again
            FRapport->LibererApercu();
            FPagesLiberees = true;
        } else {
            FRapport->SetRangePage(FPremierePage, FDernierePage);
        }
        FRapport->EstApercu = false;
        // A run that answers false closes the form as cancelled, so LancerApercuRapport returns
        // false.
        if (!FRapport->Lancer()) resultat = mrCancel;
    } catch (const std::exception& E) {
        FRapport->MasquerProgression();
        FPagesLiberees = true;
        // The form closes before the error is examined, so that the modal loop ends in either
        // case. An exception that Traiter does not take is thrown again for the caller.
        done(mrCancel);
        if (!TExceptionImpression::Traiter(E)) throw;
        return;
    }
    FRapport->MasquerProgression();
    // the run freed the pages: nothing is left to show
    FPagesLiberees = true;
    done(resultat);
}

void TFicheApercuImp::BoutonImprimerClick(QObject*)
{
    setResult(mrOk);
    BoutonApercuOuImprimerClick();
}

void TFicheApercuImp::BoutonFermerClick(QObject*)
{
    done(mrCancel);
}

void TFicheApercuImp::BoutonOutilImpressionClick(QObject*)
{
    if (!FRapport || FTypeCible != TypeCibleRapport::impCibleImprimante) return;
    auto* cible = dynamic_cast<TCibleRapportImprimante*>(FRapport->CibleRapport());
    if (!cible) return;
    if (DialogueImprimanteSysteme) {
        cible->DebutGeneration();
        QPrinter* p = Printer().Handle();
        if (!p) return;
        QPrintDialog dialogue(p, this);
        if (dialogue.exec() != QDialog::Accepted) return;
        // Once the system dialog is accepted, its choices sit in the QPrinter. They are read back
        // into the target, and the unprintable margins are computed last because they depend on
        // the settings just read.
        cible->AppliquerCopiesTriees(p->collateCopies());
        bool change = false;
        cible->RelireParametres(change);
        cible->Options().CalculerMargesNonImprimable();
        return;
    }
    const std::unique_ptr<TFicheApercuImpConfiguration> configuration(CreerFiche<TFicheApercuImpConfiguration>(this));
    // This document carries values both ways: filled before the dialog opens, read after it
    // closes. It belongs to the dialog, which the unique_ptr keeps alive to the end of the method.
    TDocumentImprime& d = *configuration->Document();
    d.FNombrePage = FRapport->NombrePagesApercu();
    d.FPageCourante = FPageCourante;
    d.FPremierePage = FPremierePage;
    d.FDernierePage = FDernierePage;
    d.FNombreCopie = std::max(1, cible->Options().NbCopies);
    configuration->exec();
    FPremierePage = d.FPremierePage;
    FDernierePage = d.FDernierePage;
    // The target is touched just for a positive count that differs from its own. A target at 0
    // copies is shown as 1, which differs, so it becomes 1 on return.
    if (d.FNombreCopie != cible->Options().NbCopies && d.FNombreCopie > 0) {
        cible->Options().NbCopies = d.FNombreCopie;
        FNombreCopies = d.FNombreCopie;
        cible->DebutGeneration();
    }
    if (d.FImprimerDepuisConfig) {
        // Printing asked for in the configuration dialog follows the same path as the print
        // button, with the range and copies set above.
        setResult(mrOk);
        BoutonApercuOuImprimerClick();
    }
}

// Returns true when the report was sent. The form is destroyed at the end of the try block, or by
// the unwinding of an exception, so it is gone before the pages it points to are freed.
bool LancerApercuRapport(TRapport& ARapport, QObject* AProprietaire)
{
    ARapport.LancerApercu();
    bool envoye = false;
    try {
        const std::unique_ptr<TFicheApercuImp> fiche(CreerFiche<TFicheApercuImp>(AProprietaire));
        fiche->SetRapport(&ARapport);
        // Both the report and its kind of target must be known before Afficher, which reads them
        // as the window opens.
        fiche->SetTypeCible(ARapport.GetTypeCibleRapport());
        envoye = fiche->Afficher();
    } catch (...) {
        ARapport.LibererApercu();
        throw;
    }
    // Reached after a sending too, which may already have freed the pages, so LibererApercu can
    // run twice for one preview.
    ARapport.LibererApercu();
    return envoye;
}
