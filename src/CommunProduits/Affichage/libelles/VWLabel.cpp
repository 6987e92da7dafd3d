/*
 * Draws a text label and derives its font, cursor and background from a style. Setters built on
 * Changer measure again or repaint only on a real change; measuring and drawing start from the
 * same DrawText flags, so both wrap alike. A style rewrites the font, and a font change on a
 * hyperlink applies the style again, with a flag that keeps the two from re-entering each other.
 * With AutoSize on, the label resizes itself outside a layout and only announces a new size hint
 * inside one. Enter and leave events restyle hyperlinks, and tool-tip requests are answered here.
 */
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/libelles/Disposition.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// "CurseurClic"
constexpr TCursor CurseurLien = 25;

// An empty caption still takes one line, as the platform measures it.
QString TexteMesure(const QString& ACaption)
{
    return ACaption.isEmpty() ? QStringLiteral(" ") : ACaption;
}

// Stores the value; false when it was already there.
template <typename T>
bool Changer(T& AChamp, const T& AValeur)
{
    if (AChamp == AValeur)
        return false;
    AChamp = AValeur;
    return true;
}

} // namespace

TVWCustomLabel::TVWCustomLabel(QWidget* AOwner) : TAvecEvenementsSouris(AOwner)
{
    DesactiverDoubleBuffer(this, {TStyleElement::seBorder});
    setAutoFillBackground(false);   // transparent: the parent shows through
    resize(20, height());
    AppliquerStyle(false);
    AjusterTaille();
}

QString TVWCustomLabel::Hint() const
{
    return toolTip();
}

// The flag drops even when the text given is empty or unchanged, so later captions leave the hint
// alone.
void TVWCustomLabel::SetHint(const QString& AValeur)
{
    setToolTip(AValeur);
    FHintSuitCaption = false;
}

void TVWCustomLabel::SetCaption(const QString& AValeur)
{
    if (!Changer(FCaption, AValeur))
        return;
    if (FHintSuitCaption)
        setToolTip(FCaption);
    AjusterTaille();
    update();
}

// Runs even when the style is unchanged: the enabled state is then read again, and outside the
// hyperlink style a font set by hand is replaced.
void TVWCustomLabel::SetLblStyle(TypeLblStyle AValeur)
{
    FLblStyle = AValeur;
    AppliquerStyle(false);
}

void TVWCustomLabel::SetFont(const TFont& AValeur)
{
    if (Changer(FFont, AValeur))
        PoliceModifiee();
}

void TVWCustomLabel::SetColor(TColor AValeur)
{
    if (Changer(FColor, AValeur))
        update();
}

void TVWCustomLabel::SetTransparent(bool AValeur)
{
    if (Changer(FTransparent, AValeur))
        update();
}

void TVWCustomLabel::SetAlignment(TAlignment AValeur)
{
    if (Changer(FAlignment, AValeur))
        update();
}

void TVWCustomLabel::SetLayout(TVerticalAlignment AValeur)
{
    if (Changer(FLayout, AValeur))
        update();
}

void TVWCustomLabel::SetWordWrap(bool AValeur)
{
    if (Changer(FWordWrap, AValeur)) {
        AjusterTaille();
        update();
    }
}

void TVWCustomLabel::SetAutoSize(bool AValeur)
{
    if (Changer(FAutoSize, AValeur)) {
        // The size hint depends on AutoSize, so a layout is told even when it goes off;
        // AjusterTaille then returns at once and the label keeps its size.
        updateGeometry();
        AjusterTaille();
    }
}

void TVWCustomLabel::SetAlign(TAlign AValeur)
{
    if (Changer(FAlign, AValeur))
        AjusterTaille();
}

void TVWCustomLabel::SetShowAccelChar(bool AValeur)
{
    if (Changer(FShowAccelChar, AValeur)) {
        AjusterTaille();
        update();
    }
}

void TVWCustomLabel::AppliquerStyle(bool ASurvole)
{
    // A font changed below calls PoliceModifiee, which for a hyperlink comes back here with
    // ASurvole false. Without this return, hovering would add the underline and the nested call
    // would take it off again at once.
    if (FApplicationStyle)
        return;
    FApplicationStyle = true;
    struct Fin
    {
        bool& Drapeau;
        ~Fin() { Drapeau = false; }
    } fin{FApplicationStyle};

    const TFont avant = FFont;
    const bool actif = isEnabled();
    switch (FLblStyle) {
    case TypeLblStyle::lDefault:
        InitPolice(&FFont, {}, 8, CouleurTexte(actif));
        break;
    case TypeLblStyle::lHyperText: {
        // The default text colour becomes the link colour; in dark mode that default is
        // white, not window text, and the link would read as plain text.
        if (FFont.Color == clWindowText || FFont.Color == CouleurTexte(true))
            FFont.Color = CouleurLien();
        // Only the underline is switched: bold, size and a colour set by the screen stay. A red
        // label turned into a link stays red.
        TFontStyles style = FFont.Style;
        if (ASurvole && actif)
            style.Inclure(TFontStyle::fsUnderline);
        else
            style.Exclure(TFontStyle::fsUnderline);
        InitPolice(&FFont, style, FFont.Size(), FFont.Color);
        break;
    }
    case TypeLblStyle::LMainInformation:
        InitPolice(&FFont, {TFontStyle::fsBold}, 8, CouleurTexte(actif));
        break;
    case TypeLblStyle::lDark:
        InitPolice(&FFont, {}, 8, CouleurTexte(actif));
        SetColor(CouleurGrise());
        break;
    case TypeLblStyle::lWarning:
        InitPolice(&FFont, {TFontStyle::fsBold}, 8, CouleurRouge(false));
        break;
    }
    // Written at each application: a Transparent value set by hand on a hyperlink lasts until the
    // mouse next enters or leaves it.
    SetTransparent(FLblStyle != TypeLblStyle::lDark);
    if (CurseurSelonStyle)
        AffecterCurseur(this, FLblStyle == TypeLblStyle::lHyperText ? CurseurLien : crDefault);
    if (!(FFont == avant))
        PoliceModifiee();
    update();
}

void TVWCustomLabel::PoliceModifiee()
{
    if (FLblStyle == TypeLblStyle::lHyperText) {
        AppliquerStyle(false);
        return;
    }
    AjusterTaille();
    update();
}

void TVWCustomLabel::Click()
{
    if (OnClick)
        OnClick(this);
}

uint32_t TVWCustomLabel::FlagsTexte() const
{
    uint32_t flags = 0;
    switch (FAlignment) {
    case TAlignment::taLeftJustify: flags = DT_LEFT; break;
    case TAlignment::taRightJustify: flags = DT_RIGHT; break;
    case TAlignment::taCenter: flags = DT_CENTER; break;
    }
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    return flags;
}

TSize TVWCustomLabel::TailleTexte(int32_t ALargeur) const
{
    TRecordingCanvas c;
    c.Font = FFont;
    uint32_t flags = (FlagsTexte() & ~(DT_CENTER | DT_RIGHT)) | DT_CALCRECT;
    if (ALargeur <= 0)
        flags &= ~DT_WORDBREAK;   // no width to wrap at: the caption's natural width
    TRect r = Rect(0, 0, std::max(ALargeur, 0), 0);
    DrawText(c, TexteMesure(FCaption), r, flags);
    return {r.Width(), r.Height()};
}

TSize TVWCustomLabel::TailleAutomatique(int32_t ALargeur, TAlign AAlign) const
{
    TSize t = TailleTexte(ALargeur);
    // Docking fixes one side or both: a label 90 by 30 whose text measures 200 by 14 gives 90 by
    // 14 docked top, 200 by 30 docked left, and 90 by 30 for alClient.
    switch (AAlign) {
    case TAlign::alTop:
    case TAlign::alBottom: t.cx = width(); break;
    case TAlign::alLeft:
    case TAlign::alRight: t.cy = height(); break;
    case TAlign::alClient: t = {width(), height()}; break;
    case TAlign::alNone: break;
    }
    return t;
}

void TVWCustomLabel::AjusterTaille()
{
    if (!FAutoSize)
        return;
    updateGeometry();
    // Inside a layout the geometry belongs to the layout: updateGeometry has made it ask for the
    // size hint again, and a resize here would fight it.
    if (EstPlaceParLayout(this))
        return;
    const TSize t = TailleAutomatique(width(), FAlign);
    int32_t x = this->x();
    // At x 100 and width 80, a caption that now takes 50 moves x to 130, so the right edge stays
    // at 180.
    if (FAlignment == TAlignment::taRightJustify)
        x += width() - t.cx;   // keeps the right edge
    setGeometry(x, y(), t.cx, t.cy);
}

TRect TVWCustomLabel::CalculerTaille(int32_t ALargeur, bool AIgnorerAlignement) const
{
    const TAlign align = AIgnorerAlignement ? TAlign::alNone : FAlign;
    const bool largeurLibre = align == TAlign::alNone || align == TAlign::alLeft || align == TAlign::alRight;
    // On a label 90 wide docked top, an ALargeur of 200 is ignored and the text wraps at 90;
    // undocked it wraps at 200, and 0 falls back to 90.
    const TSize t = TailleAutomatique(largeurLibre && ALargeur != 0 ? ALargeur : width(), align);
    return Rect(0, 0, t.cx, t.cy);
}

QSize TVWCustomLabel::sizeHint() const
{
    if (!FAutoSize)
        return size();
    const TSize t = TailleTexte(0);
    return {t.cx, t.cy};
}

QSize TVWCustomLabel::minimumSizeHint() const
{
    // A label that sizes itself on one line is never cut by a layout; a wrapped one gives
    // its height for the width it gets.
    return FAutoSize && !FWordWrap ? sizeHint() : QWidget::minimumSizeHint();
}

bool TVWCustomLabel::hasHeightForWidth() const
{
    return FAutoSize && FWordWrap;
}

int TVWCustomLabel::heightForWidth(int AWidth) const
{
    return TailleTexte(AWidth).cy;
}

bool TVWCustomLabel::CaptionVisibleEnEntier() const
{
    TRecordingCanvas c;
    c.Font = FFont;
    TRect r = Rect(0, 0, width(), height());
    DrawText(c, FCaption, r, (FlagsTexte() & (DT_WORDBREAK | DT_NOPREFIX)) | DT_CALCRECT);
    // A one-line caption counts as whole even in a label lower than the line: 200 by 6 passes if
    // the width is enough. A wrapped caption must fit in height too, and a word that cannot be
    // broken widens r past the label.
    const int32_t ligne = c.TextHeight(QStringLiteral("0"));
    return width() >= r.Width() && (height() >= r.Height() || r.Height() <= ligne);
}

void TVWCustomLabel::MontrerHint(const QHelpEvent& AAide)
{
    THintInfo info;
    info.HintControl = this;
    info.HintStr = Hint();
    info.CursorPos = {AAide.pos().x(), AAide.pos().y()};
    info.HintPos = {AAide.globalPos().x(), AAide.globalPos().y()};
    // Only a hint that follows the caption is dropped here. OnHint runs after, so a handler is
    // called even with an empty text and may supply one.
    if (FHintSuitCaption && info.HintStr == FCaption && CaptionVisibleEnEntier())
        info.HintStr.clear();
    if (OnHint)
        OnHint(info);
    if (info.HintStr.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QPoint(info.HintPos.X, info.HintPos.Y), info.HintStr, this);
}

void TVWCustomLabel::Tracer(TCanvas& ACanvas) const
{
    TCanvasStateGuard garde(ACanvas);
    const TRect client = Rect(0, 0, width(), height());
    if (!FTransparent) {
        ACanvas.Brush.Color = FColor;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.FillRect(client);
    }
    ACanvas.Font = FFont;
    // A disabled label shows its text in the disabled colour, whatever its style.
    if (!isEnabled()) {
        ACanvas.Font.Color = CouleurTexte(false);
    } else {
        // a coloured text (an alert's pure red) keeps its hue, darkened or lightened just enough to
        // read on what is under it; black, white and greys are the theme's own
        ACanvas.Font.Color =
            CouleurTeinteLisibleSur(FTransparent ? CouleurFondSous(parentWidget()) : FColor, ACanvas.Font.Color);
    }
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.SetBkMode(TBkMode::TRANSPARENT);
    TRect r = client;
    if (FLayout != TVerticalAlignment::taAlignTop) {
        // Measured at the client width, so the text wraps as it will when drawn. In a height of
        // 40, a text 14 high leaves 26 and is centred 13 down; a text too high leaves a negative
        // rest and, centred, is cut at both ends.
        TRect mesure = client;
        DrawText(ACanvas, TexteMesure(FCaption), mesure, FlagsTexte() | DT_CALCRECT);
        const int32_t reste = client.Height() - mesure.Height();
        r.Offset(0, FLayout == TVerticalAlignment::taVerticalCenter ? reste / 2 : reste);
    }
    DrawText(ACanvas, FCaption, r, FlagsTexte());
}

bool TVWCustomLabel::event(QEvent* AEvent)
{
    // Taking the event here keeps QWidget from showing the tool tip itself, which it would do even
    // for a caption in full view.
    if (AEvent->type() == QEvent::ToolTip) {
        MontrerHint(*static_cast<QHelpEvent*>(AEvent));
        return true;
    }
    return QWidget::event(AEvent);
}

void TVWCustomLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas canvas(p, Rect(0, 0, width(), height()));
    Tracer(canvas);
}

void TVWCustomLabel::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    if (FLblStyle == TypeLblStyle::lHyperText)
        AppliquerStyle(true);
}

void TVWCustomLabel::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    if (FLblStyle == TypeLblStyle::lHyperText)
        AppliquerStyle(false);
}

void TVWCustomLabel::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // OnMouseUp fires before the click. Releasing outside the label, after dragging off it, gives
    // no click.
    TAvecEvenementsSouris::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
        Click();
}
