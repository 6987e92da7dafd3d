/*
 * Gives Qt's standard widgets the product's fonts, sizes and events. The button's setters end in
 * AjusterTaille, which measures the text, resizes the widget and then realigns its group of
 * siblings; its clicks go from Qt through SurClicQt to Click. The scroll bar turns Qt's slider
 * actions and the releases of mouse, keys and wheel into scroll codes, and GererDefilement derives
 * from them when a scrolling begins and ends, with a timer shared by the repeated steps. The
 * progress bar and the panel paint their own text, while the list view and the track bar are only
 * set up. Fixed lengths are scaled to the current resolution.
 */
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/Exception.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The resolution is asked for at each call, so a size computed after a change of resolution uses
// the new one.
int32_t S(int32_t AValeur)
{
    return ScaleValeurDPI(AValeur, GetPPICourant());
}

} // namespace

// --- push button ---

TVWButton::TVWButton(QWidget* AOwner) : QPushButton(AOwner)
{
    InitBoutonStandard(this);
    InitPoliceStandard(&FFont);
    setFont(QFontDepuisPolice(FFont));
    // in a dialog, Enter presses the focused button; with the focus elsewhere, the default one
    setAutoDefault(true);
    // The size hint answers with this field while AutoSize is on, so it needs a value before the
    // first measure.
    FTailleCalculee = size();
    connect(this, &QPushButton::clicked, this, [this] { SurClicQt(); });
}

TVWButton::~TVWButton() = default;

void TVWButton::SetAutoSize(bool AValeur)
{
    FAutoSize = AValeur;
    // When AutoSize is turned off the size stays as it is, but a grouped button is still aligned
    // with the others.
    AjusterTaille();
}

void TVWButton::SetGroupeAlignement(TLeftRight AValeur)
{
    if (AValeur == FGroupeAlignement) return;
    FGroupeAlignement = AValeur;
    // An index of -1 means no group. Without this return the search below would match the other
    // ungrouped buttons of the parent and change them too.
    if (FGroupeAlignementIndex == -1) return;
    // the field only: the group is laid out again at its next size change
    for (TVWButton* b : GetBoutonsGroupe(false))
        if (b != this) b->FGroupeAlignement = AValeur;
}

void TVWButton::SetGroupeAlignementIndex(int32_t AValeur)
{
    if (AValeur == FGroupeAlignementIndex) return;
    FGroupeAlignementIndex = AValeur;
    // Joining a group lays it out at once, following this button's own alignment; leaving one
    // moves nothing.
    if (FGroupeAlignementIndex != -1) AlignerGroupe();
}

void TVWButton::SetCaption(const QString& AValeur)
{
    setText(AValeur);
    AjusterTaille();
}

void TVWButton::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    setFont(QFontDepuisPolice(FFont));
    AjusterTaille();
}

void TVWButton::SetWordWrap(bool AValeur)
{
    FWordWrap = AValeur;
    AjusterTaille();
}

void TVWButton::changeEvent(QEvent* AEvent)
{
    QPushButton::changeEvent(AEvent);
    // A font given by SetFont matches FFont, and SetFont resizes by itself afterwards, so only a
    // font coming from elsewhere resizes here.
    if (AEvent->type() == QEvent::FontChange && font() != QFontDepuisPolice(FFont)) AjusterTaille();
}

void TVWButton::AjusterTaille()
{
    // Resizing and aligning can lead back into this method, so a nested call returns at once.
    if (FAjustementEnCours) return;
    FAjustementEnCours = true;
    if (FAutoSize) {
        const int32_t ppi = GetPPICourant();
        const TRect r{0, 0, ScaleValeurDPI(width(), ppi), height()};
        const uint32_t format = DT_NOPREFIX | (FWordWrap ? DT_WORDBREAK : 0);
        const TSize texte = TailleTexteDrawTextSelonDPI(&FFont, text(), r, format, ppi);
        // There are 15 on each side of the text and a minimum of 69. Where S leaves lengths
        // unchanged, a text 30 wide gives 60, raised to 69, and a text 50 wide gives 80.
        const int32_t largeur = std::max(texte.cx + 2 * S(15), S(69));
        const int32_t hauteur = std::max(texte.cy + S(8), S(22));
        // The size is kept before the widget's limits are applied, as the size hint reports the
        // wish and layouts apply the limits themselves.
        FTailleCalculee = QSize(largeur, hauteur);
        // the size the widget will take: a fixed size keeps its width, and its right edge then too
        const int32_t l = std::clamp(largeur, minimumWidth(), std::max(minimumWidth(), maximumWidth()));
        // A maximum below the minimum is raised to it first, because std::clamp is undefined when
        // its bounds are crossed.
        const int32_t h = std::clamp(hauteur, minimumHeight(), std::max(minimumHeight(), maximumHeight()));
        // Aligned right, the right edge stays put: at x 100 with a width of 80, growing to 100
        // moves x to 80 and the edge stays at 180.
        if (FGroupeAlignement == TLeftRight::taRightJustify)
            setGeometry(x() + width() - l, y(), l, h);
        else
            setGeometry(x(), y(), l, h);
        updateGeometry();
    }
    // This runs with the guard still set and also without AutoSize, so a caption change always
    // realigns a grouped button.
    if (FGroupeAlignementIndex != -1) AlignerGroupe();
    FAjustementEnCours = false;
}

QSize TVWButton::sizeHint() const
{
    return FAutoSize ? FTailleCalculee : QPushButton::sizeHint();
}

QList<TVWButton*> TVWButton::GetBoutonsGroupe(bool ATries) const
{
    QList<TVWButton*> groupe;
    QWidget* parent = parentWidget();
    // A button without a parent, or one that is itself a window, has no siblings to align with and
    // gets an empty list.
    if (!parent || isWindow()) return groupe;
    for (QObject* o : parent->children()) {
        auto* b = dynamic_cast<TVWButton*>(o);
        // The button itself passes this test and is part of its own group, which AlignerGroupe
        // needs to place it among the others.
        if (!b || b->isWindow() || b->FGroupeAlignementIndex != FGroupeAlignementIndex) continue;
        groupe.append(b);
    }
    // equal Left values keep the parent's order
    if (ATries) std::stable_sort(groupe.begin(), groupe.end(), [](TVWButton* A, TVWButton* B) { return A->x() < B->x(); });
    return groupe;
}

void TVWButton::AlignerGroupe()
{
    const QList<TVWButton*> groupe = GetBoutonsGroupe(true);
    const int32_t ecart = S(6);
    if (FGroupeAlignement == TLeftRight::taLeftJustify) {
        // The leftmost button is the anchor and never moves. Buttons to the left of this one stay
        // too; this one and those after it each follow their neighbour. With a gap of 6, an anchor
        // at 0 and 80 wide puts this one at 86; if it is 100 wide, the next goes to 192.
        for (qsizetype i = 1; i < groupe.size(); ++i) {
            TVWButton* b = groupe[i];
            if (b == this || b->x() >= x()) b->move(groupe[i - 1]->x() + groupe[i - 1]->width() + ecart, b->y());
        }
    } else {
        // The mirror case: the rightmost button is the anchor and the walk goes leftwards. With
        // the anchor at 300 and a gap of 6, a button 100 wide lands at 194 and one 80 wide before
        // it at 108.
        for (qsizetype i = groupe.size() - 2; i >= 0; --i) {
            TVWButton* b = groupe[i];
            if (b == this || b->x() <= x()) b->move(groupe[i + 1]->x() - b->width() - ecart, b->y());
        }
    }
}

void TVWButton::Click()
{
    // A handler in OnClick replaces the action; the action is triggered only when there is none.
    auto herite = [this] {
        if (OnClick)
            OnClick(this);
        else if (FAction)
            FAction->trigger();
    };
    // the click may free the button (a dialog that closes)
    const QPointer<TVWButton> garde(this);
    const auto repondre = [this, &garde] {
        // The guard is tested first because ModalResult is a member and cannot be read once the
        // button is freed. Zero means that the click closes nothing.
        if (!garde || ModalResult == 0) return;
        if (auto* dialogue = qobject_cast<QDialog*>(window())) dialogue->done(ModalResult);
    };
    if (!FAction) {
        herite();
        repondre();
        return;
    }
    // With an action attached, the button is disabled while the click runs, so it cannot be
    // clicked again meanwhile. It is repainted at once because the handler may not return to the
    // event loop for a while.
    setEnabled(false);
    repaint();
    try {
        herite();
    } catch (...) {
        // The error goes on to the caller, but the button must not stay disabled; if the click
        // freed it, there is nothing left to restore.
        if (garde) {
            setEnabled(true);
            repaint();
        }
        throw;
    }
    if (!garde) return;
    setEnabled(true);
    repaint();
    // This is reached only when the handler did not throw, so a failed click leaves the dialog
    // open.
    repondre();
}

void TVWButton::SurClicQt()
{
    // an error of the click ends there: Qt's signal delivery is no place for exceptions
    try {
        Click();
    } catch (const std::exception& e) {
        const QString message = TexteException(e);
        // An exception with an empty text ends here without a message.
        if (!message.isEmpty()) AfficherMessageApplication(message);
    }
}

// --- scroll bar ---

TVWScrollBar::TVWScrollBar(Qt::Orientation AOrientation, QWidget* AOwner) : QScrollBar(AOrientation, AOwner)
{
    InitControleSansDoubleBuffer(this, {});
    // A single shot restarted by the repeated steps expires only once they have stopped for the
    // full delay.
    FMinuterie.setSingleShot(true);
    FMinuterie.setInterval(DelaiFinDefilementMs);
    connect(&FMinuterie, &QTimer::timeout, this, [this] { SurFinMinuterie(); });
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int AAction) { SurAction(AAction); });
    connect(this, &QAbstractSlider::valueChanged, this, [this](int) { Change(); });
    setRange(FMin, FMax);
}

TVWScrollBar::~TVWScrollBar()
{
    FMinuterie.stop();
}

void TVWScrollBar::SurAction(int AAction)
{
    TScrollCode code;
    switch (AAction) {
    case SliderSingleStepAdd: code = TScrollCode::scLineDown; break;
    case SliderSingleStepSub: code = TScrollCode::scLineUp; break;
    case SliderPageStepAdd: code = TScrollCode::scPageDown; break;
    case SliderPageStepSub: code = TScrollCode::scPageUp; break;
    case SliderToMinimum: code = TScrollCode::scTop; break;
    case SliderToMaximum: code = TScrollCode::scBottom; break;
    case SliderMove: code = TScrollCode::scTrack; break;
    default: return;
    }
    // Qt has already moved the slider position at this point but not yet the value, so a handler
    // that changes the position decides where the bar lands.
    int32_t position = sliderPosition();
    GererDefilement(code, position);
    if (position != sliderPosition()) setSliderPosition(position);
}

void TVWScrollBar::GererDefilement(TScrollCode ACode, int32_t& APosition)
{
    switch (ACode) {
    case TScrollCode::scLineUp:
    case TScrollCode::scLineDown:
    case TScrollCode::scPageUp:
    case TScrollCode::scPageDown:
        // The first step begins the scrolling and starts no timer; further steps push the timer
        // back, so a run of repeats has one beginning and one end.
        if (FDefilement) {
            FMinuterie.stop();
            FMinuterie.start();
        } else {
            DoBeginScroll();
        }
        break;
    case TScrollCode::scTrack:
        // A drag sends many track codes in a row and only the first begins the scrolling. The end
        // code sent on release is recorded as the last code, so the next drag begins anew.
        if (FDernierCode != TScrollCode::scTrack) DoBeginScroll();
        break;
    default:
        // Going to the top or the bottom, and the end code itself, close a scrolling under way;
        // otherwise only OnScroll fires.
        if (FDefilement) DoEndScroll();
        break;
    }
    FDernierCode = ACode;
    // The handler may change the position through the reference. SurAction applies the change,
    // whereas the release handlers drop it.
    if (OnScroll) OnScroll(this, ACode, APosition);
}

void TVWScrollBar::SurFinMinuterie()
{
    // a held arrow repeats after a longer first delay: its release ends the scrolling
    if (FSourisEnfoncee) return;
    DoEndScroll();
}

void TVWScrollBar::DoBeginScroll()
{
    FDefilement = true;
    if (OnBeginScroll) OnBeginScroll(this);
}

void TVWScrollBar::DoEndScroll()
{
    FDefilement = false;
    // Stopping the timer keeps a pending one from ending the same scrolling a second time.
    FMinuterie.stop();
    if (OnEndScroll) OnEndScroll(this);
}

void TVWScrollBar::Change()
{
    bool accepter = true;
    // A refusal only holds back OnChange: the bar's value has already changed when this runs.
    if (OnBeforeChange) OnBeforeChange(this, accepter);
    if (accepter && OnChange) OnChange(this);
}

void TVWScrollBar::mousePressEvent(QMouseEvent* AEvent)
{
    // The flag is set before Qt handles the press, because that handling may already perform the
    // first step.
    FSourisEnfoncee = AEvent->button() == Qt::LeftButton;
    QScrollBar::mousePressEvent(AEvent);
}

void TVWScrollBar::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Qt goes first, so that the last move of the slider is reported before the end of the
    // scrolling.
    QScrollBar::mouseReleaseEvent(AEvent);
    if (!FSourisEnfoncee || AEvent->button() != Qt::LeftButton) return;
    FSourisEnfoncee = false;
    // the platform's end of scrolling
    int32_t position = value();
    GererDefilement(TScrollCode::scEndScroll, position);
}

void TVWScrollBar::keyReleaseEvent(QKeyEvent* AEvent)
{
    QScrollBar::keyReleaseEvent(AEvent);
    // A held key can send releases marked as repeats, which must not cut the scrolling short. Home
    // and End begin none, so their release has nothing to end.
    if (AEvent->isAutoRepeat() || !FDefilement) return;
    int32_t position = value();
    GererDefilement(TScrollCode::scEndScroll, position);
}

void TVWScrollBar::wheelEvent(QWheelEvent* AEvent)
{
    QScrollBar::wheelEvent(AEvent);
    // a wheel notch is a move with no release to end it
    if (!FDefilement) return;
    int32_t position = value();
    GererDefilement(TScrollCode::scEndScroll, position);
}

void TVWScrollBar::SetParamsEtPage(int32_t AMin, int32_t AMax, int32_t APosition, int32_t APageSize)
{
    // Compared before the fields change: true when only the range differs.
    const bool plageSeule = APosition == value() && APageSize == FPageSize && (AMin != FMin || AMax != FMax);
    if (AMax < FPageSize) FPageSize = 0;
    FMin = AMin;
    FMax = std::max(AMin, AMax);
    // A page larger than the maximum is not taken; a negative one counts as 0. With a maximum of 5
    // and a page of 10 both before and now, the line above has already cleared the old page, so it
    // stays 0.
    if (FMax >= APageSize) FPageSize = std::max(APageSize, 0);
    // Qt's maximum is the last position: the range less the page
    setPageStep(std::max(FPageSize, 1));
    // For 0 to 100 with a page of 10 the last position is 91, from which the page covers 91 to
    // 100. Without a page it is 100.
    setRange(FMin, std::max(FMin, FMax - std::max(FPageSize - 1, 0)));
    // The value comes after the range, as Qt would otherwise bound it by the old one.
    setValue(APosition);
    if (plageSeule && isVisible()) repaint();
}

// --- progress bar ---

QString TextePourcentage(int32_t AMin, int32_t AMax, int32_t APosition)
{
    // In 64 bits, neither the span between two extreme bounds nor the multiplication by 100 can
    // overflow.
    const int64_t etendue = int64_t(AMax) - AMin;
    // An empty range has no percentage, and Qt places a reset bar below its minimum, so both show
    // no text.
    if (etendue <= 0 || APosition < AMin) return {};
    // in integers: 29 of 100 is 29 %, which the floating quotient times 100 makes 28
    return QString::number((int64_t(APosition) - AMin) * 100 / etendue) + QLatin1Char('%');
}

TVWProgressBar::TVWProgressBar(QWidget* AOwner) : QProgressBar(AOwner)
{
    InitControleSansDoubleBuffer(this, {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder});
    // the bar's own text is written over it, centred
    setTextVisible(false);
    // Qt starts the bar below its minimum, where the percentage would be empty; from 0 it reads
    // "0%".
    setValue(0);
}

void TVWProgressBar::SetShowPerCent(bool AValeur)
{
    FShowPerCent = AValeur;
    update();
}

void TVWProgressBar::SetText(const QString& AValeur)
{
    FTexte = AValeur;
    update();
}

QString TVWProgressBar::TexteAffiche() const
{
    // A text that was set takes precedence over the percentage, even with ShowPerCent on.
    if (!FTexte.isEmpty()) return FTexte;
    if (FShowPerCent) return TextePourcentage(minimum(), maximum(), value());
    return {};
}

void TVWProgressBar::paintEvent(QPaintEvent* AEvent)
{
    QProgressBar::paintEvent(AEvent);
    const QString texte = TexteAffiche();
    if (texte.isEmpty()) return;
    QPainter painter(this);
    TPainterCanvas canvas(painter, TRect{0, 0, width(), height()});
    InitPoliceStandard(&canvas.Font);
    canvas.Brush.Style = TBrushStyle::bsClear;
    const TSize taille = canvas.TextExtent(texte);
    const int32_t x = (width() - taille.cx) / 2;
    const int32_t y = (height() - taille.cy) / 2;
    // The white copy, one pixel lower and to the right, goes first so that the black text stays
    // readable over both the filled and the empty part.
    canvas.Font.Color = clWhite;
    canvas.TextOut(x + 1, y + 1, texte);
    canvas.Font.Color = clBlack;
    canvas.TextOut(x, y, texte);
}

// --- panel edit ---

TVWPanelEdit::TVWPanelEdit(QWidget* AOwner) : QWidget(AOwner)
{
    InitControleSansDoubleBuffer(this, {});
    InitPoliceGras(&FFont, clWindowText);
    setFont(QFontDepuisPolice(FFont));
    setFocusPolicy(Qt::NoFocus);
    // the height of a one-line edit, whatever is asked
    setFixedHeight(HauteurControleStandard());
}

TVWPanelEdit::~TVWPanelEdit()
{
    Destroying();
}

void TVWPanelEdit::SetCaption(const QString& AValeur)
{
    FCaption = AValeur;
    update();
}

void TVWPanelEdit::SetAlignment(TAlignment AValeur)
{
    FAlignment = AValeur;
    update();
}

void TVWPanelEdit::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    setFont(QFontDepuisPolice(FFont));
    update();
}

TRect TVWPanelEdit::GetRectTexte()
{
    // A fixed digit is measured rather than the caption, so the rectangle keeps its height when
    // the caption is empty.
    const int32_t h = TailleTexteSelonDPI(&FFont, QStringLiteral("0"), GetPPICourant()).cy;
    const int32_t y = (height() - h) / 2;
    // The 3 pixels at each side match the painting, which takes 1 for the frame and 2 for the
    // margin. A height of 22 and a text of 13 give 4 to 17.
    return TRect{3, y, width() - 3, y + h};
}

void TVWPanelEdit::Tracer(TCanvas& ACanvas)
{
    const TRect client{0, 0, width(), height()};
    TRect r = Retreci(client, 1, 1);
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    // greyed in the dark mode: the light grey face under a white text could not be read
    const bool sombreInactif = !isEnabled() && EstModeSombre();
    ACanvas.Brush.Color = isEnabled() ? CouleurFondSaisie(false) : sombreInactif ? CouleurGrise() : CouleurGrisFixe();
    ACanvas.FillRect(r);
    if (!FCaption.isEmpty()) {
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        ACanvas.Font = FFont;
        ACanvas.Font.Color = isEnabled() ? FFont.Color : sombreInactif ? NuancesGris[5] : clInactiveCaptionText;
        r.Inflate(-2, -1);
        // Vertical centring works only together with the single-line flag, and without prefixes an
        // "&" in the caption is drawn as it is. Left alignment needs no flag.
        uint32_t format = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        if (FAlignment == TAlignment::taRightJustify)
            format |= DT_RIGHT;
        else if (FAlignment == TAlignment::taCenter)
            format |= DT_CENTER;
        DrawText(ACanvas, FCaption, r, format);
    }
    // Drawing the caption left the brush clear, so it is made solid again for the frame, which
    // covers the outer pixel the fill left out.
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurTexteSecondaire();
    ACanvas.FrameRect(client);
}

void TVWPanelEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TPainterCanvas canvas(painter, TRect{0, 0, width(), height()});
    Tracer(canvas);
}

void TVWPanelEdit::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange) update();
}

// --- list view, track bar ---

TVWListView::TVWListView(QWidget* AOwner) : QTreeWidget(AOwner)
{
    DesactiverDoubleBuffer(this, {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder});
    TFont police;
    InitPoliceStandard(&police);
    setFont(QFontDepuisPolice(police));
    // The rows form a flat list, so no room is kept for expansion marks at the top level.
    setRootIsDecorated(false);
    resize(100, 60);
}

TVWTrackBar::TVWTrackBar(QWidget* AOwner) : QSlider(Qt::Horizontal, AOwner)
{
    InitControleSansDoubleBuffer(this, {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder});
    TFont police;
    InitPoliceStandard(&police);
    setFont(QFontDepuisPolice(police));
}
