/*
 * Replaces Qt's tool tips with a window that shows a ready-made bitmap. The manager filters the
 * application's events; when Qt's tip label is shown, it takes the label's text, hides the label
 * and hands the text to the hint window. There, measuring comes first and also draws the bitmap,
 * then activation places and shows the window, and painting only copies the bitmap and adds the
 * border. The bitmap, its rectangle and the HTML document are kept between calls, so they must
 * change together.
 */
#include "CommunProduits/Affichage/bulles/VWHint.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QToolTip>

namespace {

using Opt = THtmlDocument::TypeDrawOption;

QRect VersQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect VersTRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

bool SurThreadGraphique()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The work area of the active form's screen; empty without an active form.
TRect ZoneTravailFicheActive()
{
    const QWidget* fiche = QApplication::activeWindow();
    if (!fiche) return {};
    const QScreen* ecran = fiche->screen();
    return ecran ? VersTRect(ecran->availableGeometry()) : TRect{};
}

// A white (black in dark mode) picture of the size; a null one for an empty size.
QImage BitmapVide(int32_t ALargeur, int32_t AHauteur)
{
    if (ALargeur <= 0 || AHauteur <= 0) return {};
    QImage image(ALargeur, AHauteur, QImage::Format_ARGB32_Premultiplied);
    const TColor c = ColorToRGB(CouleurBlancheOuNoire());
    image.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    return image;
}

} // namespace

// ---- Placing -----------------------------------------------------------------------------------

TRect DetailVWHint::PlacerDansZone(const TRect& AZone, TPoint APoint, const TRect& ARect)
{
    // Example in a zone of 800 by 600: a 120 by 40 hint at (790, 590) would end at (910, 630), so
    // it moves up 40 and left 120, to (670, 550).
    TRect r = Bounds(APoint.X, APoint.Y, ARect.Width(), ARect.Height());
    auto decaler = [&r](int32_t ADx, int32_t ADy) { r = Rect(r.Left + ADx, r.Top + ADy, r.Right + ADx, r.Bottom + ADy); };
    if (r.Bottom > AZone.Bottom) decaler(0, APoint.Y - r.Bottom);
    if (r.Right > AZone.Right) decaler(APoint.X - r.Right, 0);
    // These two run after the moves above, which can push a large hint past the top-left corner:
    // 900 high at y = 500 goes up to -400, then back to 0. The cut to the zone's size comes last,
    // and leaves 600.
    if (r.Left < AZone.Left) decaler(AZone.Left - r.Left, 0);
    if (r.Top < AZone.Top) decaler(0, AZone.Top - r.Top);
    r.Right = r.Left + std::min(r.Width(), AZone.Width());
    r.Bottom = r.Top + std::min(r.Height(), AZone.Height());
    return r;
}

TRect DetailVWHint::ZoneTravailDuPoint(TPoint APoint)
{
    const QScreen* ecran = QGuiApplication::screenAt(QPoint(APoint.X, APoint.Y));
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? VersTRect(ecran->availableGeometry()) : TRect{};
}

TRect PlacerDansZoneTravail(TPoint APoint, const TRect& ARect)
{
    return DetailVWHint::PlacerDansZone(DetailVWHint::ZoneTravailDuPoint(APoint), APoint, ARect);
}

// ---- The hint window ---------------------------------------------------------------------------

TVWHintCommun::TVWHintCommun(QWidget* AParent)
    : QWidget(AParent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput), FDocument(std::make_unique<THtmlDocument>()),
      FDrawOptions{Opt::doForceFontSize, Opt::doCompactMode}
{
    // Opened under the mouse: it must neither take the focus nor the mouse from the control.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    FDocument->SetDocMargin(0);
}

TRect TVWHintCommun::CalcHintRect(int32_t AMaxWidth, const QString& AHint)
{
    const TRect zone = ZoneTravailFicheActive();
    if (zone.Width() <= 0 || zone.Height() <= 0) return {};

    // Margins and font are worked out again at each call, before either measuring method, because
    // both read these fields.
    FMargeH = ScaleSelonDPI(3);
    FMargeV = ScaleSelonDPI(1);
    InitPolice(&FPoliceBitmap, {}, 8, CouleurTexte(true));

    TRect r;
    if (EstChaineHTML(AHint)) {
        QString html = AHint;
        int32_t largeur = 0;
        LireMarqueChaineHTML(html, largeur, LargeurMaxDefaut);
        // A marker's width comes with the text: one that cannot be a width takes the default.
        if (largeur <= 0) largeur = LargeurMaxDefaut;
        // The marker's width is scaled for the screen here, and AMaxWidth plays no part for HTML.
        r = MesurerHtml(html, ScaleSelonDPI(largeur), zone);
    } else {
        r = MesurerTexte(AHint, AMaxWidth, zone);
    }
    // Nothing of a hint shows beyond the work area: the bitmap is never larger.
    r.Right = r.Left + std::min(r.Width(), zone.Width());
    r.Bottom = r.Top + std::min(r.Height(), zone.Height());
    // This matters when the HTML is reused: its rectangle was cut to the work area of an earlier
    // call, and the active form may now be on a smaller screen. The bitmap is cropped along with
    // the rectangle so that their sizes still agree.
    if (FBitmap.width() > r.Width() || FBitmap.height() > r.Height())
        FBitmap = FBitmap.copy(0, 0, std::min(FBitmap.width(), r.Width()), std::min(FBitmap.height(), r.Height()));
    FRectContenu = r;
    return r;
}

TRect TVWHintCommun::MesurerHtml(const QString& AHtml, int32_t ALargeurMax, const TRect& AZone)
{
    THtmlDocument::TypeDrawErrors erreurs;
    // The document's own text serves as the cache key. New HTML gets the full setup and a size
    // pass; the same HTML skips both and keeps the earlier measured size.
    if (AHtml != FDocument->HTMLString()) {
        FDocument->SetHTMLString(AHtml);
        FDocument->SetColorBack(CouleurBlancheOuNoire());
        FDocument->SetDefaultFont(FPoliceBitmap.Name, FPoliceBitmap.Size(), FPoliceBitmap.Style);
        FDocument->SetDocMargin(FMargeH);
        FDocument->SetPPICanvas(GetPPICourant());
        FDocument->PrepareDocument();
        // The size pass needs a canvas to work on but no room to draw, so one pixel is enough.
        QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
        TPainterCanvas c(&mesure);
        c.Font = FPoliceBitmap;
        const TRect taille = FDocument->Draw(c, Bounds(0, 0, ALargeurMax, AZone.Height()),
                                             FDrawOptions + THtmlDocument::TypeDrawOptions{Opt::doCalcSize}, erreurs);
        // The measured size is stored before any cut, so that a later call can cut it afresh to
        // another work area. Negative sizes become 0.
        FRectMesure = Bounds(0, 0, std::max(0, taille.Width()), std::max(0, taille.Height()));
    } else if (FBitmap.width() == FRectContenu.Width() && FBitmap.height() == FRectContenu.Height()) {
        // Same HTML and a bitmap that still matches its rectangle: nothing is measured or drawn
        // again.
        return FRectContenu;
    }
    // Nothing shows beyond the work area: the picture is cut before it is made.
    FRectContenu = Bounds(0, 0, std::min(FRectMesure.Width(), AZone.Width()), std::min(FRectMesure.Height(), AZone.Height()));

    FBitmap = BitmapVide(FRectContenu.Width(), FRectContenu.Height());
    // An empty size gives a null picture, on which no canvas is opened.
    if (!FBitmap.isNull()) {
        TPainterCanvas c(&FBitmap);
        c.Font = FPoliceBitmap;
        FDocument->Draw(c, FRectContenu, FDrawOptions, erreurs);
    }
    // The layout pass puts no spacing after the last line: nothing comes off the height, which
    // would cut the last line.
    return FRectContenu;
}

TRect TVWHintCommun::MesurerTexte(const QString& ATexte, int32_t ALargeurMax, const TRect& AZone)
{
    // Clearing the document forgets the last HTML. Otherwise the same HTML asked for after a plain
    // hint would find a bitmap matching its rectangle, and the plain text's picture would be
    // returned for it.
    FDocument->SetHTMLString(QString());
    // The caller's width is taken as it is, while the default is scaled: 2000 gives 450 at 96
    // pixels per inch, and 200 stays 200.
    const int32_t largeur = std::min(ALargeurMax, ScaleSelonDPI(LargeurMaxDefaut));
    const uint32_t format = DT_NOPREFIX | DT_WORDBREAK;
    TRect r = Bounds(0, 0, std::max(0, largeur), 0);
    {
        QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
        TPainterCanvas c(&mesure);
        c.Font = FPoliceBitmap;
        // This pass only rewrites r with the wrapped text's size. One very long word can come back
        // wider than the limit, which is why the cut to the work area follows, before the bitmap
        // is allocated.
        DrawText(c, ATexte, r, format | DT_CALCRECT);
    }
    r = Bounds(0, 0, std::min(r.Width() + 2 * FMargeH, AZone.Width()), std::min(r.Height() + 2 * FMargeV, AZone.Height()));
    FBitmap = BitmapVide(r.Width(), r.Height());
    if (!FBitmap.isNull()) {
        TPainterCanvas c(&FBitmap);
        c.Font = FPoliceBitmap;
        c.SetBkMode(TBkMode::TRANSPARENT);
        // Taking the margins off again gives back the measured size when nothing was cut, so the
        // lines break where they did while measuring. Text wrapped at 450 with margins of 3 makes
        // a picture at most 456 wide.
        TRect texte = Rect(FMargeH, FMargeV, r.Right - FMargeH, r.Bottom - FMargeV);
        DrawText(c, ATexte, texte, format);
    }
    return r;
}

void TVWHintCommun::ActivateHint(const TRect& ARect, const QString& /*AHint*/)
{
    // The geometry is set before showing, so the window appears directly in its place.
    setGeometry(VersQRect(ARect));
    show();
    // Needed when the window is already visible at the same place: only the bitmap has changed,
    // and neither call above would cause a repaint.
    update();
}

void TVWHintCommun::ActivateHintData(const TRect& ARect, const QString& AHint, std::unique_ptr<TVWHintData> AData)
{
    // A widget lives on the GUI thread: a hint asked from elsewhere is not shown.
    if (!SurThreadGraphique()) return;
    TPoint point;
    if (AData) {
        point = AData->FCursorPos;
        AData.reset();
    } else {
        const QPoint souris = QCursor::pos();
        point = {souris.x(), souris.y()};
    }
    ActivateHint(PlacerDansZoneTravail(point, ARect), AHint);
}

void TVWHintCommun::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    int32_t x = 0, y = 0;
    // A window larger than its bitmap centres the content: 120 wide for a content of 100 gives x =
    // 10.
    if (width() > FBitmap.width() || height() > FBitmap.height()) {
        x = (width() - FRectContenu.Width()) / 2;
        y = (height() - FRectContenu.Height()) / 2;
    }
    if (!FBitmap.isNull()) c.Draw(x, y, TGraphic(FBitmap));
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = CouleurBordure();
    // The border goes on last because the bitmap would cover it. It takes the outermost pixels,
    // inside the window's size.
    c.FrameRect(c.Surface());
}

// ---- The hint manager --------------------------------------------------------------------------

THintManager::THintManager()
{
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, Qt::white);
    QToolTip::setPalette(p);
    FMasquage.setSingleShot(true);
    FMasquage.setInterval(10000);
    QObject::connect(&FMasquage, &QTimer::timeout, this, [this] { Masquer(); });
    // On the application object, the filter sees the events of its widgets without each control
    // having to register.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

THintManager::~THintManager()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void THintManager::OnShowHint(QString& AHintStr, bool& /*ACanShow*/, TInformationsBulle& AHintInfo)
{
    if (!AHintStr.isEmpty()) AHintInfo.HintWindowCommun = true;
}

void THintManager::Masquer()
{
    FMasquage.stop();
    if (FFenetre && FFenetre->isVisible()) FFenetre->hide();
}

bool THintManager::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::Show: {
        // Qt's tip window, about to be painted: ours takes its place.
        auto* tipQt = qobject_cast<QLabel*>(AObjet);
        // Every shown object passes here; only a label bearing the name Qt gives its tip window is
        // replaced.
        if (!tipQt || tipQt->objectName() != QLatin1String("qtooltip_label")) break;
        QString texte = tipQt->text();
        bool peutMontrer = true;
        TInformationsBulle info;
        const QPoint souris = QCursor::pos();
        info.CursorPos = {souris.x(), souris.y()};
        OnShowHint(texte, peutMontrer, info);
        if (!info.HintWindowCommun) break;   // Qt's tip window stays
        // Hidden once its showing is over; transparent until then.
        tipQt->setWindowOpacity(0);
        // The label is still in the middle of being shown, so the hiding is queued for the event
        // loop. With the label as context object, the call is dropped if the label is destroyed
        // first.
        QMetaObject::invokeMethod(tipQt, [tipQt] { tipQt->hide(); }, Qt::QueuedConnection);
        // Hides the previous hint and stops its timer, so that the new one gets its full time.
        Masquer();
        if (!peutMontrer) break;
        if (!FFenetre) FFenetre = std::make_unique<TVWHintCommun>();
        const int32_t largeurMax = info.HintMaxWidth > 0 ? info.HintMaxWidth
                                                         : DetailVWHint::ZoneTravailDuPoint(info.CursorPos).Width();
        const TRect r = FFenetre->CalcHintRect(largeurMax, texte);
        if (r.Width() > 0 && r.Height() > 0) {
            FFenetre->ActivateHintData(r, texte, nullptr);
            FMasquage.start();
        }
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        // Events of the hint window itself are left out, so that it cannot hide itself.
        if (FFenetre && FFenetre->isVisible() && AObjet != FFenetre.get()) Masquer();
        break;
    default:
        break;
    }
    // The base class returns false, so nothing is swallowed: a key press that hides the hint still
    // reaches its control.
    return QObject::eventFilter(AObjet, AEvent);
}

// ---- The tip window of edit controls -----------------------------------------------------------

TInfoTipWindow::TInfoTipWindow(QWidget* AControl) : TVWHintCommun(nullptr), FControl(AControl) {}

TPoint TInfoTipWindow::DisplayHint(const QString& AText, const TRect& AZone, TPoint APoint)
{
    // Measuring comes first: it draws the bitmap and gives the size that the placing below depends
    // on.
    const TRect taille = CalcHintRect(ScaleSelonDPI(LargeurMaxTip), AText);
    TPoint p = APoint;
    // Only y is ever changed; x stays the caller's. With the zone's right edge at 400 and a tip
    // wider than 20 at x = 380, the tip opens above if its top stays strictly below the zone's
    // top.
    if (p.X + taille.Width() > AZone.Right) {
        if (p.Y - taille.Height() > AZone.Top)
            p.Y -= taille.Height();
        else
            p.Y += height();
    }
    ActivateHint(Bounds(p.X, p.Y, taille.Width(), taille.Height()), AText);
    return p;
}
