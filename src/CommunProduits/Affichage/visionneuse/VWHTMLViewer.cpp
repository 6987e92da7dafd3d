/*
 * Shows an HTML document in a scroll area: a child zone as tall as the document moves under the
 * viewport, and its visible band is painted from a kept picture. MettreEnPage lays the text out by
 * drawing it once under a clip that shows nothing, then fits the zone, the bar and the widget to
 * the result. PeindreZone replays that drawing into the picture when it is stale and paints
 * selection, hover and debug marks over it at each paint. Resizes, zooms and appended text wait on
 * timers, so a burst of them ends in one layout. Nodes are held by plain pointers, so SetHTML has
 * to let go of them before it replaces the text.
 */
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/graphiques/Bulle.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(SCopierLaSelection, "Copier la sélection");

namespace {

using Opt = THtmlDocument::TypeDrawOption;

// Past this height a widget cannot grow: the zone is cut there (over 300,000 lines of text).
constexpr int32_t HauteurZoneMax = QWIDGETSIZE_MAX;
// The height a document is measured in: positions are 32-bit, nothing is cut before it.
constexpr int32_t HauteurMesure = 1 << 30;

} // namespace

// One rectangle for the whole program: FermetureDebugger stores the debugger window's place in it,
// and AfficherDebugger and AfficherTexteSource use it. It starts empty, which AfficherDebugger
// takes as no place to restore.
TRect& BornesFenetresDebugHTML()
{
    static TRect bornes{};
    return bornes;
}

// The painting surface: document coordinates, moved by the scroll position. Its events go to
// the viewer.
class TVWCustomHTMLViewer::TZone : public QWidget
{
public:
    explicit TZone(TVWCustomHTMLViewer* AViewer) : QWidget(AViewer->viewport()), FViewer(AViewer)
    {
        // Qt erases nothing under an opaque widget before paintEvent, so PeindreZone has to fill
        // the exposed band itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt sends moves only while a button is held, and hovering a link would
        // go unnoticed.
        setMouseTracking(true);
        // Keys are handled by the viewer, which has the StrongFocus policy; the zone must not take
        // them away.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        QPainter p(this);
        FViewer->PeindreZone(p, AEvent->rect());
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        const QPoint pt = AEvent->position().toPoint();
        FViewer->ZoneMouseDown(AEvent->button(), AEvent->modifiers(), pt.x(), pt.y());
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        const QPoint pt = AEvent->position().toPoint();
        FViewer->ZoneMouseMove(AEvent->buttons(), AEvent->modifiers(), pt.x(), pt.y());
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        const QPoint pt = AEvent->position().toPoint();
        // A press dragged out of the zone gives no click. The handler runs before ZoneMouseUp, so
        // it still sees the state the press left.
        if (AEvent->button() == Qt::LeftButton && rect().contains(pt) && FViewer->OnClick) FViewer->OnClick(FViewer);
        FViewer->ZoneMouseUp(AEvent->button(), AEvent->modifiers(), pt.x(), pt.y());
    }
    bool event(QEvent* AEvent) override
    {
        // The hint is asked for at the pointer's position when it is needed; an event TraiterBulle
        // does not take goes on to QWidget.
        return TraiterBulle(this, AEvent, 5000,
                            [this](int32_t AX, int32_t AY) {
                                QString hint;
                                FViewer->ZoneHint(AX, AY, hint);
                                return hint;
                            })
            || QWidget::event(AEvent);
    }

private:
    TVWCustomHTMLViewer* FViewer;
};

TVWCustomHTMLViewer::TVWCustomHTMLViewer(QWidget* AOwner) : inherited(AOwner), FDocument(std::make_unique<THtmlDocument>())
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // MettreEnPage switches this policy to AlwaysOn when the document is taller than the viewer.
    // The key and wheel handlers then read the policy to know whether the page scrolls.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, false);
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(8);
    // actionTriggered follows the user's actions on the bar, not setValue, so the wheel handler
    // calls NotifierDefilement itself.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { NotifierDefilement(); });
    FZone = new TZone(this);
    InitPoliceStandard(&FFont);
    FDocument->SetDessinComplet(true);
    for (int32_t i = 0; i < 6; ++i) {
        FMinuteries[i] = new QTimer(this);
        // The Minuterie values start at 1: the timer of an id sits at index id - 1.
        const auto id = Minuterie(i + 1);
        connect(FMinuteries[i], &QTimer::timeout, this, [this, id] { TraiterMinuterie(id); });
    }
    ReinitialiserSelection();
}

// Built at the first call and kept as a child of the viewer. The items do not exist before that,
// which is why PreparerDocument and MettreAJourElementsDebug test FMenu first.
QMenu* TVWCustomHTMLViewer::Menu()
{
    if (FMenu) return FMenu;
    FMenu = new QMenu(this);
    // The labels follow the order of ElementMenu up to mnuSeparateur: a new entry goes at the same
    // position in both.
    const char* const libelles[] = {"Afficher les contours des blocs", "Afficher les contours des inlines",
                                    "Afficher les parents", "Voir debugger", "Voir le source", "SaveToFile",
                                    "Extraire le texte", "Navigation automatique", "Recharger"};
    for (int32_t i = 0; i < mnuSeparateur; ++i) {
        FElements[i] = FMenu->addAction(QString::fromUtf8(libelles[i]));
        // mnuNavigationAuto is only a check mark to be read, so it gets no action; it is enabled
        // while a debugger is open.
        if (i != mnuNavigationAuto) {
            const auto e = ElementMenu(i);
            connect(FElements[i], &QAction::triggered, this, [this, e] { CliquerMenu(e); });
        }
    }
    for (const ElementMenu e : {mnuContoursBlocs, mnuContoursInlines, mnuDebugger, mnuNavigationAuto})
        FElements[e]->setCheckable(true);
    FElements[mnuNavigationAuto]->setEnabled(false);
    FElements[mnuSeparateur] = FMenu->addSeparator();
    FElements[mnuCopier] = FMenu->addAction(LoadResString(SCopierLaSelection));
    connect(FElements[mnuCopier], &QAction::triggered, this, [this] { CliquerMenu(mnuCopier); });
    MettreAJourElementsDebug();
    return FMenu;
}

TVWCustomHTMLViewer::~TVWCustomHTMLViewer()
{
    Destroying();
    for (QTimer* t : FMinuteries) t->stop();
    // Cleared before the editors are deleted: eventFilter compares the sender with FEditeurActif,
    // so a loss of focus caused by the deletion no longer calls FermerEditeur.
    FEditeurActif = nullptr;
    FNoeudEdite = nullptr;
    if (FDebugger) {
        QWidget* fenetre = FDebugger->Fenetre();
        // The filter goes first, so that eventFilter hears nothing more from the window, and the
        // reference is dropped before the window is deleted.
        if (fenetre) fenetre->removeEventFilter(this);
        FDebugger = nullptr;
        delete fenetre;
    }
    // The editors and the zone go with the widget tree; the document after them.
    delete FEditeurLigne;
    delete FEditeurListe;
    delete FEditeurMemo;
    FEditeurLigne = nullptr;
    FEditeurListe = nullptr;
    FEditeurMemo = nullptr;
}

QWidget* TVWCustomHTMLViewer::Zone() const { return FZone; }

// The policy counts as well as the visibility, since a bar inside a hidden viewer is not visible
// yet still has a position. Without a bar the position is 0.
int32_t TVWCustomHTMLViewer::PositionDefilement() const
{
    return verticalScrollBar()->isVisible() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        ? verticalScrollBar()->value()
        : 0;
}

// FHTMLFontSize works in reverse: doForceFontSize is given when it is false. AMesure adds
// doCalcSize for CalculerTaille; MettreEnPage does without it, because its layout must be the very
// drawing that gets painted.
THtmlDocument::TypeDrawOptions TVWCustomHTMLViewer::GetOptionsDessin(bool AMesure) const
{
    THtmlDocument::TypeDrawOptions o{Opt::doViewerMode};
    if (AMesure) o.Inclure(Opt::doCalcSize);
    if (!FHTMLFontSize) o.Inclure(Opt::doForceFontSize);
    if (FCompactMode) o.Inclure(Opt::doCompactMode);
    return o;
}

// This room is taken off the layout width whether the bar shows or not, so its coming and going
// does not move the line breaks. With a bar of 16, a viewer of 400 lays its text out 384 wide;
// with FRemoveScroll it uses all 400.
int32_t TVWCustomHTMLViewer::LargeurBarre() const
{
    return FRemoveScroll ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// ---- Loading and layout ----

bool TVWCustomHTMLViewer::SetHTML(const QString& AHTML)
{
    // The nodes of the last text go with it: the open editor is closed on its node while it
    // lives (the program still hears of the edit), and nothing pressed, hovered or selected is
    // kept: a release after it is no click. The last text is neither laid out nor painted again
    // on the way, and a text appended to it is no more to be shown at its end.
    {
        // RedessinerNoeud and ChangerChamps read this flag: while it is set they start neither a
        // layout nor a repaint. The rollback restores its former value at the end of the block,
        // even after an exception.
        const QScopedValueRollback remplace(FTexteRemplace, true);
        FermerEditeur();
    }
    ArreterMinuterie(tmAjout);
    OublierSurvol();
    ReinitialiserSelection();
    FBoutonEnfonce = nullptr;
    FNoeudParents = nullptr;
    FPointAppui = {};
    FRectGlisse = {};
    FDocument->SetHTMLString(AHTML);
    return PreparerDocument();
}

// The debugger and the outlines are put away before the new text is prepared. The layout and
// OnDocumentLoaded follow even when PrepareDocument fails; the caller learns of the failure from
// the result.
bool TVWCustomHTMLViewer::PreparerDocument()
{
    AfficherDebugger(false);
    if (FMenu) {
        FElements[mnuContoursBlocs]->setChecked(false);
        FElements[mnuContoursInlines]->setChecked(false);
    }
    verticalScrollBar()->setValue(0);
    FDocument->OnDecodeClass = OnDecodeClass;
    const bool r = FDocument->PrepareDocument();
    Recharger();
    if (OnDocumentLoaded) OnDocumentLoaded(this);
    return r;
}

// Each successful append restarts a wait of 50 ms, so a run of them costs one layout, which then
// scrolls to the end of the text. SetHTML cancels the wait.
bool TVWCustomHTMLViewer::AjouterHTML(const QString& AHTML)
{
    const bool r = FDocument->AppendDocument(AHTML);
    if (r) DemarrerMinuterie(tmAjout, 50);
    return r;
}

void TVWCustomHTMLViewer::OublierSurvol()
{
    FDernierSurvole = nullptr;
    FProprioOver = nullptr;
    FProprioOut = nullptr;
    FEffetSurvol = {};
    FNoeudEffet = nullptr;
}

// The document receives the viewer's colours and font before the layout, since the layout is drawn
// with them. The view goes back to the top, also after a zoom.
void TVWCustomHTMLViewer::Recharger()
{
    OublierSurvol();
    AfficherDebugger(false);
    FDocument->SetColorFont(FFont.Color);
    FDocument->SetColorBack(FColor);
    FDocument->SetDefaultFont(FFont.Name, FFont.Size(), FFont.Style);
    MettreEnPage(0);
}

// Lays the document out and fits the zone, the bar and the widget to it. APosition 0 goes to the
// top, 1 to the end, and another value keeps the scroll position as far as the new range allows.
// The selection and the open editor belong to the last layout, so they go before anything is
// measured.
void TVWCustomHTMLViewer::MettreEnPage(uint8_t APosition)
{
    ReinitialiserSelection();
    ArreterMinuterie(tmRedimension);
    FermerEditeur();
    // While this is false, resizeEvent starts no timer; otherwise the calls to resize below would
    // ask for another layout 50 ms later.
    FMisEnPage = false;
    // Left unset when there is no text: the band is painted again.
    int64_t misesEnPage = -1;
    int32_t W = width();
    int32_t H = height();
    const int32_t sb = LargeurBarre();
    QScrollBar* barre = verticalScrollBar();
    if (!FDocument->DocumentReady()) {
        if (FHauteurMax > 0) H = std::min(H, FHauteurMax);
        FHauteurDocument = 0;
        barre->setRange(0, 0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As wide as a text's, the bar's room left to the viewer (which paints it in the same
        // colour): a text given next paints in the same picture, not in a new one.
        FZone->setGeometry(0, 0, std::max(0, W - sb), H);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Compared again at the end, to tell a new layout from a kept one that merely answered.
        misesEnPage = FDocument->NombreMisesEnPage();
        const int32_t L = FLargeurMise > 0 ? FLargeurMise : W;
        // The layout is the drawing the zone will replay: made once here, over a canvas that
        // shows nothing of it, with the surface and state the zone's paintings use.
        // a layout asked for during a layout (a program's handler) paints on a picture of its own
        QImage propre;
        // Qt allows one active painter per image, so the nested call cannot share FImageMesure. A
        // single pixel is enough, since nothing painted there is looked at.
        QImage& image = FImageMesure.paintingActive() ? (propre = QImage(1, 1, QImage::Format_ARGB32_Premultiplied)) : FImageMesure;
        TRect R;
        {
            QPainter p(&image);
            const int32_t largeur = std::max(0, L - sb);
            TPainterCanvas c(p, Rect(0, 0, largeur, HauteurMesure));
            // The clip lies wholly at negative coordinates, outside the page: the text is laid out
            // and no visible pixel is touched.
            c.SelectClipRect(Rect(-2, -2, -1, -1));
            R = DessinerDocument(c, largeur);
        }
        // With a maximum of 300, a document 120 high gives a viewer of 120, and one of 900 gives
        // 300.
        if (FHauteurMax > 0) H = std::min(FHauteurMax, R.Bottom);
        // A set layout width makes the viewer as wide as the drawn text plus the bar's room,
        // instead of keeping its current width.
        if (FLargeurMise > 0) W = R.Right + sb;
        const int32_t D = std::min(R.Bottom, HauteurZoneMax);
        FHauteurDocument = D;
        if (FAutoScroll && !FRemoveScroll && D > H) {
            const int32_t ancienne = barre->value();
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // A document of 1000 in a viewer of 300 gives the range 0 to 700: at 700 the last 300
            // rows show.
            barre->setRange(0, D - H);
            barre->setPageStep(H);
            barre->setValue(APosition == 0 ? 0 : APosition == 1 ? barre->maximum() : ancienne);
            // Placed by hand, because scrollContentsBy runs only when the bar's value changes, and
            // the size has to follow as well.
            FZone->setGeometry(0, -barre->value(), std::max(0, W - sb), D);
        } else {
            barre->setRange(0, 0);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            FZone->setGeometry(0, 0, std::max(0, W - sb), H);
        }
        // A background set by the document becomes the viewer's colour, so the room around the
        // zone matches the page.
        if (FDocument->ColorBack() != clNone) FColor = FDocument->ColorBack();
        QApplication::restoreOverrideCursor();
    }
    const QSize avant = FTailleMiseEnPage;
    // Only a viewer with a set width or a maximum height offers its laid-out size; an invalid size
    // makes sizeHint fall back on the scroll area's.
    FTailleMiseEnPage = (FLargeurMise > 0 || FHauteurMax > 0) ? QSize(W, H) : QSize();
    // Announced only on a change: updateGeometry makes the parent's layout run again, which can
    // resize this viewer in turn.
    if (FTailleMiseEnPage != avant) updateGeometry();
    // The viewer sets only the dimension its alignment leaves free: the height when docked at the
    // top or bottom, the width at the left or right, both when not docked.
    switch (AlignementDe(this).Align) {
    case TAlign::alNone: resize(W, H); break;
    case TAlign::alTop:
    case TAlign::alBottom: resize(width(), H); break;
    case TAlign::alLeft:
    case TAlign::alRight: resize(W, height()); break;
    default: break;
    }
    FMisEnPage = true;
    // The kept drawing answered (a timer, or a size that came back): the band's picture was
    // painted from it and stays, unless the band moved or changed size, which its painting sees.
    if (misesEnPage >= 0 && FDocument->NombreMisesEnPage() == misesEnPage) {
        FNoeudParents = nullptr;
        FZone->update();
        return;
    }
    AnnulerTampon();
}

QSize TVWCustomHTMLViewer::sizeHint() const
{
    return FTailleMiseEnPage.isValid() ? FTailleMiseEnPage : QAbstractScrollArea::sizeHint();
}

// Measures the document for a given width without moving the zone, the bar or the widget. AApres
// runs right after the drawing, while the document still reflects that width. The picture is
// dropped at the end, because the measure may have laid the nodes out differently from what is
// shown.
TRect TVWCustomHTMLViewer::CalculerTaille(int32_t AWidth, const std::function<void(THtmlDocument*)>& AApres)
{
    QImage propre;
    QImage& image = FImageMesure.paintingActive() ? (propre = QImage(1, 1, QImage::Format_ARGB32_Premultiplied)) : FImageMesure;
    TRect R;
    {
        TPainterCanvas mesure(&image);
        mesure.Font = FFont;
        THtmlDocument::TypeDrawErrors erreurs;
        R = FDocument->Draw(mesure, Rect(0, 0, std::max(0, AWidth - LargeurBarre()), HauteurMesure), GetOptionsDessin(true),
                            erreurs);
    }
    if (AApres) AApres(FDocument.get());
    AnnulerTampon();
    return R;
}

// ---- Painting ----

void TVWCustomHTMLViewer::AnnulerTampon()
{
    // Nothing is drawn here: PeindreZone redraws the picture at the next paint, so several calls
    // in a row cost one drawing.
    FTamponValide = false;
    FNoeudParents = nullptr;
    FZone->update();
}

// Gives FTampon room for the band, reusing the picture when it is large enough and the memory
// block when only the shape changes. The former content is not kept, so the caller must repaint
// the band.
void TVWCustomHTMLViewer::DimensionnerTampon(int32_t ALargeur, int32_t AHauteur)
{
    FLargeurTampon = ALargeur;
    FHauteurTampon = AHauteur;
    // The band is painted in the top-left corner of a picture at least as large: a viewer resized
    // to a smaller size, or a shorter text, paints in the same picture and painting engine.
    const qsizetype octets = qsizetype(ALargeur) * AHauteur * 4;
    // A block over 8 MiB is given back when less than a quarter of it is needed. One of 1920 by
    // 1080 takes 8,294,400 bytes, under the 8,388,608 of the limit, and is kept whatever the new
    // size.
    const bool tropGrand = FTailleMemoireTampon > (8 << 20) && octets < FTailleMemoireTampon / 4;
    if (!tropGrand && ALargeur <= FTampon.width() && AHauteur <= FTampon.height()) return;
    // A large room far larger than needed goes back, with its picture.
    const int32_t largeur = tropGrand ? ALargeur : std::max(ALargeur, FTampon.width());
    // Each dimension keeps the larger value: a picture of 800 by 600 asked for 500 by 900 becomes
    // 800 by 900, and both sizes then fit in it.
    const int32_t hauteur = tropGrand ? AHauteur : std::max(AHauteur, FTampon.height());
    const qsizetype room = qsizetype(largeur) * hauteur * 4;
    // QImage does not own a buffer handed to it, so the picture must go before the block it points
    // into.
    FTampon = QImage();
    if (room > FTailleMemoireTampon || tropGrand) {
        // The old block is freed before the new one is allocated, so the two do not add up in
        // memory.
        FMemoireTampon.reset();
        FMemoireTampon.reset(new uchar[std::size_t(room)]);
        FTailleMemoireTampon = room;
    }
    FTampon = QImage(FMemoireTampon.get(), largeur, hauteur, qsizetype(largeur) * 4, QImage::Format_ARGB32_Premultiplied);
}

TRect TVWCustomHTMLViewer::DessinerDocument(TCanvas& ACanvas, int32_t ALargeur)
{
    // Always the same rectangle, surface and state: a drawing under another clip only replays.
    // A document paints its whole rectangle first: the viewer's colour only shows without one.
    ACanvas.Brush = {FColor, TBrushStyle::bsSolid};
    if (!FDocument->DocumentReady()) {
        ACanvas.FillRect(ACanvas.ClipRect());
        return {};
    }
    // The enabled state enters the drawing here, which is why changeEvent drops the picture when
    // that state changes.
    FDocument->SetVCLEnabled(isEnabled());
    ACanvas.Pen = TPen();
    ACanvas.Font = FFont;
    ACanvas.SetBkMode(TBkMode::OPAQUE);
    THtmlDocument::TypeDrawErrors erreurs;
    return FDocument->Draw(ACanvas, Rect(0, 0, ALargeur, HauteurMesure), GetOptionsDessin(false), erreurs);
}

// Works in two stages: the band comes from FTampon, redrawn only when it is stale or its place or
// size has changed, then the overlay is painted straight onto the widget. A change of selection or
// hover therefore does not redraw the document.
void TVWCustomHTMLViewer::PeindreZone(QPainter& APainter, const QRect&)
{
    // The visible band of the document: what the viewport shows of the zone.
    const int32_t haut = std::max(0, -FZone->y());
    const int32_t largeur = FZone->width();
    // The band ends with the zone: at y = -700, a zone 1000 high in a viewport grown to 400 has
    // only 300 rows left to show.
    const int32_t hauteur = std::max(0, std::min(viewport()->height(), FZone->height() - haut));
    if (largeur <= 0 || hauteur <= 0) return;
    if (!FTamponValide || FTamponHaut != haut || FLargeurTampon != largeur || FHauteurTampon != hauteur) {
        if (FLargeurTampon != largeur || FHauteurTampon != hauteur) DimensionnerTampon(largeur, hauteur);
        QPainter p(&FTampon);
        // Document row haut lands on row 0 of the picture, so the drawing itself keeps document
        // coordinates.
        p.translate(0, -haut);
        // (what a replay paints past the band, in a larger picture, is never shown)
        TPainterCanvas c(p, Rect(0, 0, largeur, HauteurMesure));
        c.SelectClipRect(Rect(0, haut, largeur, haut + hauteur));
        DessinerDocument(c, largeur);
        FTamponHaut = haut;
        FTamponValide = true;
    }
    // (a part of a picture is drawn through a texture: a picture of the band's size over the same
    // pixels is copied directly)
    if (FTampon.width() == largeur && FTampon.height() == hauteur)
        APainter.drawImage(QPoint(0, haut), FTampon);
    else
        APainter.drawImage(QPoint(0, haut), QImage(FTampon.constBits(), largeur, hauteur, FTampon.bytesPerLine(), FTampon.format()));
    // A viewer without a parent shows the document alone, with no overlay.
    if (parentWidget() == nullptr) return;
    TPainterCanvas c(APainter, Rect(0, 0, largeur, FZone->height()));
    // The pointer lasts only as long as the overlay is painted, for handlers that call
    // GetCanvasDessin. It is reset on an exception too, since c is destroyed on the way out.
    FCanvasSurcouche = &c;
    try {
        PeindreSurcouche(c);
    } catch (...) {
        FCanvasSurcouche = nullptr;
        throw;
    }
    FCanvasSurcouche = nullptr;
}

TCanvas* TVWCustomHTMLViewer::GetCanvasDessin() { return FCanvasSurcouche; }

// Only asks for a paint: the picture of the band stays valid and the overlay is painted over it
// again.
void TVWCustomHTMLViewer::DessinerSurcouche() { FZone->update(); }

void TVWCustomHTMLViewer::PeindreSurcouche(TCanvas& ACanvas)
{
    // Stopped at each paint and started again below only for a rollover link or a hover effect, so
    // a page with neither has no hover timer running.
    ArreterMinuterie(tmSurvol);
    if (!FDocument->DocumentLoaded()) {
        ACanvas.Brush = {FColor, TBrushStyle::bsSolid};
        ACanvas.FillRect(ACanvas.ClipRect());
        return;
    }
    // While an editor is visible, the rest of the overlay is left out, OnAfterDraw included.
    if (FEditeurActif && FEditeurActif->isVisible()) return;
    // The selection: pieces merged into rows, each blended at a constant alpha.
    if (!FSelection.empty()) {
        std::vector<TRect> lignes;
        // The list is sorted by top, then left, so the pieces of a row follow each other and only
        // Right has to grow: 0 to 20 and 20 to 40 become 0 to 40. Blended one by one, their
        // one-pixel margins would overlap and show darker seams.
        for (const TRectTextInfo& p : FSelection) {
            if (!lignes.empty() && lignes.back().Top == p.FTxtRect.Top)
                lignes.back().Right = p.FTxtRect.Right;
            else
                lignes.push_back(p.FTxtRect);
        }
        for (const TRect& r : lignes)
            RemplirRectTransparent(ACanvas, 48, Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1), clNone,
                                   CouleurSelection());
    }
    // The hovered link's underline, when its owner rolls over.
    if (FLienSurvole) {
        THtmlContent* proprio = THtmlDocument::GetAHrefParent(FLienSurvole);
        if (proprio && proprio->EstInLine() && static_cast<THtmlInLine*>(proprio)->UrlType() == TypeUrlType::utRollOver) {
            const int32_t epaisseur = std::max(1, proprio->RealDPISize(1));
            ACanvas.Pen = {proprio->ColorFont(), epaisseur, TPenStyle::psSolid};
            // A link that wraps has a rectangle on each line, and each gets its own stroke along
            // its bottom edge.
            for (const auto& enfant : proprio->ChildNodes())
                for (const TRect& r : enfant->Rects()) {
                    ACanvas.MoveTo(r.Left, r.Bottom - epaisseur);
                    ACanvas.LineTo(r.Right, r.Bottom - epaisseur);
                }
            DemarrerMinuterie(tmSurvol, 200);
        }
    }
    // The hover effect the last mouse-over asked for.
    if (FNoeudEffet && (FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelection)
                        || FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelectionSkin))) {
        // When both effects are asked for, noeSelection decides the colour.
        const TColor couleur = FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelection) ? CouleurSelection()
                                                                                           : FDocument->JeuCouleur().CouleurFoncee;
        TRect r = FNoeudEffet->ZoneRect();
        TColor cadre = clNone;
        if (FEffetSurvol.Contient(TypeNodeOverEffectItem::noeEncadre)) {
            r = Rect(r.Left - 3, r.Top - 3, r.Right + 2, r.Bottom + 2);
            cadre = couleur;
        }
        RemplirRectTransparent(ACanvas, 30, r, cadre, couleur);
    }
    // An effect that draws nothing here still keeps the hover watched.
    if (!FEffetSurvol.EstVide()) DemarrerMinuterie(tmSurvol, 200);
    FDocument->ShowDebugBorders(ACanvas, ElementCoche(mnuContoursBlocs), ElementCoche(mnuContoursInlines));
    if (FNoeudEncadre) {
        ACanvas.Pen = {FNoeudEncadre->EstBloc() ? clRed : clLime, 2, TPenStyle::psSolid};
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        // A node with no rectangles of its own is framed by its zone; the others get a frame for
        // each rectangle.
        if (FNoeudEncadre->Rects().empty())
            ACanvas.Rectangle(FNoeudEncadre->ZoneRect());
        else
            for (const TRect& r : FNoeudEncadre->Rects()) ACanvas.Rectangle(r);
    }
    if (FNoeudParents) DessinerParents(ACanvas);
    // The zoom factor, in the middle of the visible part, until the new layout.
    if (!FLibelleZoom.isEmpty() && Timer(tmZoom)->isActive()) {
        // The label's text outlives the zoom, so it is the running timer that decides whether it
        // shows.
        InitPoliceStandard(&ACanvas.Font);
        ACanvas.Font.SetSize(48);
        TSize t = ACanvas.TextExtent(FLibelleZoom);
        // A label too large for the viewer at size 48 is measured again at 12, and that size is
        // used even if it still does not fit.
        if (t.cx > width() || t.cy > height()) {
            ACanvas.Font.SetSize(12);
            t = ACanvas.TextExtent(FLibelleZoom);
        }
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        // Counted in zone coordinates: the scroll position plus half the visible height keeps the
        // label in the middle wherever the page stands.
        const int32_t milieu = PositionDefilement() + std::min(height(), FZone->height()) / 2;
        TexteAvecContour(ACanvas, (FZone->width() - t.cx) / 2, milieu - t.cy / 2, FLibelleZoom, clWhite, RGB(68, 68, 68));
    }
    if (OnAfterDraw) {
        try {
            OnAfterDraw(this);
        } catch (...) {
        }
    }
}

// Draws all the frames first and the labels after, so that a parent's frame does not cross a
// child's label. Depth 1 is the node that was hit; numbers rise towards the document, which is
// itself left out.
void TVWCustomHTMLViewer::DessinerParents(TCanvas& ACanvas)
{
    ACanvas.Brush = {clMaroon, TBrushStyle::bsSolid};
    for (THtmlContent* n = FNoeudParents; n && !n->EstDocument(); n = n->Parent()) ACanvas.FrameRect(n->ZoneRect());
    ACanvas.Font.Color = clWhite;
    int32_t profondeur = 1;
    for (THtmlContent* n = FNoeudParents; n && !n->EstDocument(); n = n->Parent(), ++profondeur) {
        const QString libelle = n->Id().isEmpty() ? QString::number(profondeur)
                                                  : QStringLiteral("%1 [%2]").arg(profondeur).arg(n->Id());
        const TRect r = n->ZoneRect();
        const TSize t = ACanvas.TextExtent(libelle);
        const int32_t milieuY = (r.Top + r.Bottom - t.cy) / 2;
        // Nested nodes often share nearly the same rectangle, so the labels rotate between left,
        // top centre and right: depths 1, 2 and 3 take the three places and 4 is back at the left.
        switch ((profondeur - 1) % 3) {
        case 0: ACanvas.TextOut(r.Left, milieuY, libelle); break;
        case 1: ACanvas.TextOut((r.Left + r.Right - t.cx) / 2, r.Top, libelle); break;
        default: ACanvas.TextOut(r.Right - t.cx, milieuY, libelle); break;
        }
    }
}

// The node is not owned, and null removes the frame. MettreAJourMenuDebug also clears it once no
// debugger is open.
void TVWCustomHTMLViewer::EncadrerNoeud(THtmlContent* ANode)
{
    FNoeudEncadre = ANode;
    DessinerSurcouche();
}

// With a node, the document's layout is discarded, so that its new state is drawn; with null, the
// band is only painted again from the layout at hand. Nothing happens while SetHTML is replacing
// the text.
void TVWCustomHTMLViewer::RedessinerNoeud(THtmlContent* ANoeud)
{
    if (FTexteRemplace) return;
    // The node's new state is painted by a new drawing of the visible part.
    if (ANoeud) FDocument->InvaliderMiseEnPage();
    FTamponValide = false;
    if (FZone->isVisible()) FZone->update();
}

// Changes fields and repaints as little as it can. If the document cannot keep the change local,
// the layout and the picture are both dropped; if the picture does not match the band shown, only
// the picture is; otherwise the reported zone alone is redrawn in place.
void TVWCustomHTMLViewer::ChangerChamps(const std::vector<THtmlInLine*>& AChamps, const std::function<void()>& AChangement)
{
    if (FTexteRemplace) {
        AChangement();
        return;
    }
    TRect zone;
    if (!FDocument->ChangerChamps(AChamps, AChangement, &zone)) {
        FDocument->InvaliderMiseEnPage();
        FTamponValide = false;
        if (FZone->isVisible()) FZone->update();
        return;
    }
    // Only what the fields reach is painted again, over the picture of the band shown.
    const int32_t haut = std::max(0, -FZone->y());
    const int32_t hauteur = std::max(0, std::min(viewport()->height(), FZone->height() - haut));
    // A partial repaint needs a picture that matches the present band in place, width and height;
    // its other pixels would otherwise be wrong.
    if (!FTamponValide || FTamponHaut != haut || FLargeurTampon != FZone->width() || FHauteurTampon != hauteur) {
        FTamponValide = false;
        if (FZone->isVisible()) FZone->update();
        return;
    }
    // The zone is cut to the band: a change from row 650 to 720, with a band starting at 700,
    // leaves 700 to 720 to repaint. A change wholly outside the band leaves nothing, and scrolling
    // to it later redraws the picture anyway.
    const int32_t gauche = std::max(zone.Left, 0), droite = std::min(zone.Right, FLargeurTampon);
    const int32_t dessus = std::max(zone.Top, haut), dessous = std::min<int64_t>(zone.Bottom, int64_t(haut) + hauteur);
    if (droite <= gauche || dessous <= dessus) return;
    const QRect r(gauche, dessus, droite - gauche, dessous - dessus);
    const int64_t misesEnPage = FDocument->NombreMisesEnPage();
    {
        QPainter p(&FTampon);
        p.translate(0, -FTamponHaut);
        // the painter's own clip: a replay gives each primitive the clip it was recorded with
        p.setClipRect(r);
        TPainterCanvas c(p, Rect(0, 0, FLargeurTampon, HauteurMesure));
        c.SelectClipRect(Rect(gauche, dessus, droite, dessous));
        DessinerDocument(c, FLargeurTampon);
    }
    // Laid out anew meanwhile (a setting changed): the rest of the picture is the last layout's.
    if (FDocument->NombreMisesEnPage() != misesEnPage) {
        FTamponValide = false;
        if (FZone->isVisible()) FZone->update();
        return;
    }
    if (FZone->isVisible()) FZone->update(r);
}

// ---- Colours and font ----

void TVWCustomHTMLViewer::SetColor(TColor AValeur)
{
    FColor = AValeur;
    FDocument->SetColorBack(AValeur);
    AnnulerTampon();
}

void TVWCustomHTMLViewer::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    FDocument->SetColorFont(FFont.Color);
    FDocument->SetDefaultFont(FFont.Name, FFont.Size(), FFont.Style);
    AnnulerTampon();
}

void TVWCustomHTMLViewer::SetEditable(bool AValeur)
{
    // Closed first, while FEditable still has the value the editor was opened under.
    FermerEditeur();
    FEditable = AValeur;
}

void TVWCustomHTMLViewer::InitialiserSkinData(TVWSkinData* ASkinData)
{
    if (ASkinData) FDocument->SetJeuCouleur(ASkinData->JeuCouleurs);
}

// ---- Timers ----

void TVWCustomHTMLViewer::DemarrerMinuterie(Minuterie AId, int32_t AMs) { FMinuteries[AId - 1]->start(AMs); }

void TVWCustomHTMLViewer::ArreterMinuterie(Minuterie AId) { FMinuteries[AId - 1]->stop(); }

// The timers repeat, so those meant to fire once are stopped before their work, which may start
// them again. tmFocusEditeur and tmSurvol are not stopped here and keep ticking.
void TVWCustomHTMLViewer::TraiterMinuterie(Minuterie AId)
{
    switch (AId) {
    case tmRedimension:
        ArreterMinuterie(tmRedimension);
        MettreEnPage(0);
        break;
    case tmFocusEditeur: VerifierFocusEditeur(); break;
    case tmZoom:
        ArreterMinuterie(tmZoom);
        // FMisEnPage is false while a layout is under way, and reloading then would start a second
        // one inside it.
        if (FMisEnPage)
            Recharger();
        else
            FZone->update();
        if (OnPostZoom) OnPostZoom(this);
        DessinerSurcouche();
        break;
    case tmAjout:
        ArreterMinuterie(tmAjout);
        MettreEnPage(1);
        break;
    case tmSurvol: SurveillerSurvol(); break;
    case tmDefilement:
        ArreterMinuterie(tmDefilement);
        if (OnPostScroll) OnPostScroll(this);
        break;
    }
}

// Each call restarts a wait of 500 ms, so OnPostScroll comes once, after the scrolling has
// settled. Without a handler no timer runs.
void TVWCustomHTMLViewer::NotifierDefilement()
{
    ArreterMinuterie(tmDefilement);
    if (OnPostScroll) DemarrerMinuterie(tmDefilement, 500);
}

// ---- Window events ----

void TVWCustomHTMLViewer::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // The editor was opened over the old layout, so it closes at once, while the new layout waits
    // for the resizing to pause for 50 ms.
    FermerEditeur();
    if (FMisEnPage) DemarrerMinuterie(tmRedimension, 50);
}

void TVWCustomHTMLViewer::paintEvent(QPaintEvent* AEvent)
{
    // Around the zone (the room kept for the bar, below a short text): the viewer's colour.
    QPainter p(viewport());
    // FColor may name a system colour, which has to be resolved before its red, green and blue can
    // be read.
    const TColor c = ColorToRGB(FColor);
    p.fillRect(AEvent->rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}

void TVWCustomHTMLViewer::scrollContentsBy(int, int)
{
    // Moving the zone changes the band's top row, so PeindreZone finds that FTamponHaut no longer
    // matches and redraws the picture.
    FZone->move(0, -verticalScrollBar()->value());
}

void TVWCustomHTMLViewer::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored; the layout is then still good.
    if (!AEvent->spontaneous()) MettreEnPage(0);
}

void TVWCustomHTMLViewer::changeEvent(QEvent* AEvent)
{
    inherited::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange) AnnulerTampon();
}

void TVWCustomHTMLViewer::leaveEvent(QEvent* AEvent)
{
    inherited::leaveEvent(AEvent);
    // No more moves reach the zone once the pointer is outside, so the cursor and the hovered link
    // are reset here.
    FZone->unsetCursor();
    QuitterLien();
}

bool TVWCustomHTMLViewer::event(QEvent* AEvent)
{
    // Every key is the viewer's: none goes on to the shortcuts or the form.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // running a shortcut.
        AEvent->accept();
        return true;
    }
    return inherited::event(AEvent);
}

// The bar keeps its value within its range, so callers check no bounds: from 5, a delta of -10
// stops at 0.
void TVWCustomHTMLViewer::DefilerDe(int32_t ADelta)
{
    QScrollBar* b = verticalScrollBar();
    b->setValue(b->value() + ADelta);
}

void TVWCustomHTMLViewer::keyPressEvent(QKeyEvent* AEvent)
{
    AEvent->accept();
    // The scrolling keys act only when the last layout turned the bar on.
    const bool barre = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool ctrl = AEvent->modifiers().testFlag(Qt::ControlModifier);
    const int hauteur = viewport()->height();
    switch (AEvent->key()) {
    case Qt::Key_Escape: FermerEditeur(); break;
    // Enter belongs to the window: a dialog's focused or default button answers it
    case Qt::Key_Return:
    case Qt::Key_Enter: AEvent->ignore(); break;
    case Qt::Key_PageUp:
        if (barre) DefilerDe(-hauteur);
        break;
    case Qt::Key_PageDown:
        if (barre) DefilerDe(hauteur);
        break;
    case Qt::Key_End:
        if (barre) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        break;
    case Qt::Key_Home:
        if (barre) verticalScrollBar()->setValue(0);
        break;
    case Qt::Key_Up:
        if (barre) DefilerDe(-10);
        break;
    case Qt::Key_Down:
        if (barre) DefilerDe(10);
        break;
    case Qt::Key_0:
        // Applied at once, without the label and the wait that Zoomer uses.
        if (ctrl) {
            FDocument->SetZoomFactor(1.0f);
            Recharger();
        }
        break;
    case Qt::Key_A:
        if (ctrl) SelectionnerTout();
        break;
    case Qt::Key_C:
        if (ctrl) QGuiApplication::clipboard()->setText(GetTexteSelection());
        break;
    default: break;
    }
}

void TVWCustomHTMLViewer::wheelEvent(QWheelEvent* AEvent)
{
    const int delta = AEvent->angleDelta().y();
    // While an editor has the focus, the page neither scrolls nor zooms under it; the ignored
    // event goes on to the parent.
    if (FEditeurActif && FEditeurActif->hasFocus()) {
        AEvent->ignore();
        return;
    }
    if (AEvent->modifiers().testFlag(Qt::ControlModifier)) {
        TFont f;
        InitPoliceStandard(&f);
        // A recording canvas measures text while no painting is under way.
        TRecordingCanvas mesure(Rect(0, 0, 1, 1));
        mesure.Font = f;
        const TSize zero = mesure.TextExtent(QStringLiteral("0"));
        // A viewer under 50 digits wide or 10 digits high does not zoom: for a digit of 7 by 15
        // that means 350 by 150. The debug option lifts the limit.
        if (!GOptionsLibrairies.debug && (width() < 50 * zero.cx || height() < 10 * zero.cy)) {
            AEvent->ignore();
            return;
        }
        Zoomer(delta);
        AEvent->accept();
        return;
    }
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        // Only the sign of the delta counts: each wheel event moves the page by one single step of
        // the bar.
        DefilerDe(delta > 0 ? -verticalScrollBar()->singleStep() : verticalScrollBar()->singleStep());
        NotifierDefilement();
        AEvent->accept();
        return;
    }
    AEvent->ignore();
}

// Up to 1 the factor doubles or halves, above 1 it moves by whole units: 0.25, 0.5, 1, 2, 3 going
// up, and the same values coming down. The new layout waits until the wheel has rested for 500 ms;
// until then only the label shows the change.
void TVWCustomHTMLViewer::Zoomer(int AWheelDelta)
{
    const float z = FDocument->ZoomFactor();
    float n;
    if (z <= 1.0f)
        n = AWheelDelta > 0 ? z * 2.0f : z * 0.5f;
    else
        n = AWheelDelta > 0 ? z + 1.0f : z - 1.0f;
    FDocument->SetZoomFactor(n);
    // Read back from the document, so that the label gives the factor really in use: 2 reads "X 2"
    // and 0.5 reads "X 0.50".
    const double f = FDocument->ZoomFactor();
    FLibelleZoom = f == std::floor(f) ? QString::asprintf("X %d", int(f)) : QString::asprintf("X %.2f", f);
    DemarrerMinuterie(tmZoom, 500);
    FZone->update();
}

void TVWCustomHTMLViewer::contextMenuEvent(QContextMenuEvent* AEvent)
{
    PreparerMenu(AEvent->pos());
    // Called once the items are set up, so that the handler can still change them before the menu
    // opens.
    if (OnBeforePopup) OnBeforePopup(this);
    FMenu->popup(AEvent->globalPos());
}

void TVWCustomHTMLViewer::PreparerMenu(QPoint APoint)
{
    // Kept in the zone's coordinates, which are those HitTest expects, because the menu's actions
    // run after this call has returned.
    FPointMenu = FZone->mapFrom(this, APoint);
    Menu();
    const bool debug = GOptionsLibrairies.debug;
    // The items are hidden rather than removed, so the indices and pointers in FElements stay
    // good.
    for (int32_t i = 0; i < mnuSeparateur; ++i) FElements[i]->setVisible(debug);
    FElements[mnuSeparateur]->setVisible(true);
    FElements[mnuCopier]->setVisible(FSelectText);
    FElements[mnuCopier]->setEnabled(!FSelection.empty());
}

bool TVWCustomHTMLViewer::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (FDebugger && AObjet == FDebugger->Fenetre() && AEvent->type() == QEvent::Close) {
        FermetureDebugger();
        // Returning false lets the window go on with its own closing.
        return false;
    }
    if (AObjet == FEditeurLigne || AObjet == FEditeurMemo) {
        // A key that EditeurKeyDown handles is swallowed and does not reach the editor.
        if (AEvent->type() == QEvent::KeyPress && EditeurKeyDown(static_cast<QWidget*>(AObjet), static_cast<QKeyEvent*>(AEvent)))
            return true;
        // Only the active editor closes on losing the focus; one that has already been replaced or
        // closed is ignored.
        if (AEvent->type() == QEvent::FocusOut && AObjet == FEditeurActif) FermerEditeur();
    }
    if (AObjet == FEditeurListe && AEvent->type() == QEvent::FocusOut && AObjet == FEditeurActif) FermerEditeur();
    return inherited::eventFilter(AObjet, AEvent);
}

// ---- Developer menu ----

void TVWCustomHTMLViewer::CliquerMenu(ElementMenu AElement)
{
    switch (AElement) {
    case mnuContoursBlocs:
    // The check mark has already changed when the action fires, and PeindreSurcouche reads it, so
    // a repaint is enough.
    case mnuContoursInlines: DessinerSurcouche(); break;
    case mnuParents: AfficherParents(FPointMenu); break;
    case mnuDebugger: AfficherDebugger(FElements[mnuDebugger]->isChecked()); break;
    case mnuSource: ShowSource(); break;
    case mnuSaveToFile: SauverFichier(); break;
    case mnuExtraireTexte: {
        THtmlContent* n = nullptr;
        // Uses the point where the menu was opened. No apply function is given, so the extracted
        // text is not put back into the page.
        if (FDocument->HitTest(FPointMenu.x(), FPointMenu.y(), n) && n) AfficherTexteSource(THtmlDocument::GetNodeText(n), {});
        break;
    }
    case mnuRecharger: Recharger(); break;
    case mnuCopier: QGuiApplication::clipboard()->setText(GetTexteSelection()); break;
    default: break;
    }
}

// Offers the menu's items as commands, each carrying its index as Tag, so that ExecuterCommande
// triggers the same action as a click. Menu is called first because the labels are read from the
// items.
TDbgCommandList TVWCustomHTMLViewer::GetCommandesDebug()
{
    TDbgCommandList liste;
    Menu();
    const auto executer = TDbgCommand::TCmdProc::De<&TVWCustomHTMLViewer::ExecuterCommande>(this);
    for (int32_t i = 0; i < NombreElementsMenu; ++i) {
        if (i == mnuSeparateur || i == mnuNavigationAuto) continue;
        liste.AddCommand(FElements[i]->text(), executer, i, nullptr);
    }
    return liste;
}

void TVWCustomHTMLViewer::ExecuterCommande(const TDbgCommand& ACommande)
{
    // The Tag comes back from the caller's command, so it is checked before it is used as an
    // index.
    if (ACommande.Tag >= 0 && ACommande.Tag < NombreElementsMenu) ElementDuMenu(ElementMenu(ACommande.Tag))->trigger();
}

void TVWCustomHTMLViewer::AfficherParents(QPoint APointZone)
{
    THtmlContent* n = nullptr;
    // A point that hits no node leaves the parents already shown in place.
    if (!FDocument->HitTest(APointZone.x(), APointZone.y(), n) || !n) return;
    FNoeudParents = n;
    DessinerSurcouche();
}

// Saves the page under a new name in a per-user temporary folder and returns its path, or an empty
// string when the folder or the file cannot be had.
QString TVWCustomHTMLViewer::SauverDansFichier()
{
    // A folder of the user's own: nobody else can put a link where the file is made.
    const QString dossier = QDir::tempPath() + QStringLiteral("/html-%1").arg(getuid());
    const QByteArray chemin = QFile::encodeName(dossier);
    ::mkdir(chemin.constData(), 0700);
    struct stat s{};
    // The folder may have existed already, so what is there is examined. lstat does not follow a
    // link, so a link fails the S_ISDIR test. The folder must belong to this user and be closed to
    // others: 0700 passes, while 0755 leaves 055 under the mask and is refused.
    if (::lstat(chemin.constData(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != getuid() || (s.st_mode & 077) != 0)
        return {};
    const QString nom = QStringLiteral("Html %1 - %2")
                            .arg(QCoreApplication::applicationName(),
                                 QLocale(QLocale::French).toString(QDateTime::currentDateTime(),
                                                                   QStringLiteral("ddd dd MMM hh'h'mm ss")));
    QTemporaryFile fichier(dossier + u'/' + nom + QStringLiteral(" XXXXXX.html"));
    // The file has to outlive this object: SaveToFile writes to it by name, and SauverFichier then
    // hands it to another program.
    fichier.setAutoRemove(false);
    if (!fichier.open()) return {};
    const QString cible = fichier.fileName();
    fichier.close();
    FDocument->SaveToFile(cible);
    return cible;
}

void TVWCustomHTMLViewer::SauverFichier()
{
    const QString f = SauverDansFichier();
    if (!f.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(f));
}

void TVWCustomHTMLViewer::ShowSource()
{
    // A text applied from the memo comes back through SetHTML, so it replaces the whole page as a
    // newly loaded one would.
    AfficherTexteSource(FDocument->HTMLString(), [this](const QString& ATexte) { SetHTML(ATexte); });
}

void TVWCustomHTMLViewer::AfficherTexteSource(const QString& AText, TApplyProc AApply)
{
    RefPtr<IInstanciateurMemoDebugger> instanciateur;
    // The memo comes from an extension looked up at run time; with none registered, nothing is
    // shown.
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) || !instanciateur) return;
    const RefPtr<IHTMLMemoDebug> memo = instanciateur->CreerMemoDebugger(this);
    if (memo) memo->AfficherSource(AText, BornesFenetresDebugHTML(), std::move(AApply));
}

// Without a registered factory, opening does nothing but closing still works. Asking to open with
// no document loaded closes a debugger that is already there.
void TVWCustomHTMLViewer::AfficherDebugger(bool AShow)
{
    RefPtr<IInstanciateurTVDebugger> instanciateur;
    const bool fabrique =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) && instanciateur;
    if (AShow && !fabrique) return;
    if (AShow && FDocument->DocumentLoaded()) {
        if (!FDebugger) FDebugger = instanciateur->CreerDebugger(this);
        QWidget* fenetre = FDebugger ? FDebugger->Fenetre() : nullptr;
        if (fenetre && !fenetre->isVisible()) {
            // The filter is set before the window shows, so that eventFilter sees its closing and
            // can remember its place.
            fenetre->installEventFilter(this);
            FDebugger->Remplir();
            fenetre->show();
            const TRect& b = BornesFenetresDebugHTML();
            if (b.Right > b.Left && b.Bottom > b.Top) fenetre->setGeometry(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
        }
    } else if (FDebugger) {
        QWidget* fenetre = FDebugger->Fenetre();
        if (fenetre) fenetre->removeEventFilter(this);
        FDebugger = nullptr;
        // Deleted at once, unlike in FermetureDebugger, because the window is not handling an
        // event of its own here.
        delete fenetre;
    }
    MettreAJourMenuDebug();
}

// Runs inside the window's Close event, so the window is only marked for deletion. Its place is
// saved first, for the next opening.
void TVWCustomHTMLViewer::FermetureDebugger()
{
    QWidget* fenetre = FDebugger->Fenetre();
    if (fenetre) {
        const QRect g = fenetre->geometry();
        BornesFenetresDebugHTML() = Rect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
        fenetre->removeEventFilter(this);
        fenetre->deleteLater();
    }
    FDebugger = nullptr;
    MettreAJourMenuDebug();
}

void TVWCustomHTMLViewer::MettreAJourMenuDebug()
{
    // an open debugger follows the hovered node through the menu's items, whoever opened it
    if (FDebugger) Menu();
    MettreAJourElementsDebug();
    // The frame belongs to the debugging session and goes with it.
    if (!FDebugger) FNoeudEncadre = nullptr;
    FZone->update();
}

void TVWCustomHTMLViewer::MettreAJourElementsDebug()
{
    // Nothing to update before the menu exists; Menu calls this when it has built the items, so
    // they start in the right state.
    if (!FMenu) return;
    const bool ouvert = FDebugger != nullptr;
    FElements[mnuNavigationAuto]->setEnabled(ouvert);
    // Following the hovered node is switched on as soon as a debugger is open.
    FElements[mnuNavigationAuto]->setChecked(ouvert);
    FElements[mnuDebugger]->setChecked(ouvert);
}
