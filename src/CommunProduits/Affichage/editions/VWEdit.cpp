/*
 * Implements line edits whose right-hand button is no widget of its own: it is painted over Qt's
 * edit inside the right text margin, and mouse events are sorted by their x position. A shown tip
 * and a held button are two bits of one mask watched by one 100 ms timer; DemarrerAttente sets a
 * bit, and ArreterAttente clears it and does the ending work, hiding the tip or firing the
 * release. Keys go first through TVWCustomEdit, which picks a message for the tip, then to the
 * base class, where Enter is routed through OnModalResult. The password edit hangs its reveal and
 * clear actions on the button's down and up hooks.
 */
#include "CommunProduits/Affichage/editions/VWEdit.h"

#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "core/Format.h"
#include "core/TempsUtc.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>

// ---- The shared part ---------------------------------------------------------------------------

TVWEditAvecBouton::TVWEditAvecBouton(QWidget* AOwner) : QLineEdit(AOwner)
{
    InitControleSansDoubleBuffer(this, {TStyleElement::seBorder});
    // a click in the text takes the focus here, so that the button can keep it off
    setFocusPolicy(Qt::TabFocus);
    setFont(PoliceSaisie());
    setFixedHeight(HauteurSaisie());
    FMinuterie.setInterval(100);
    QObject::connect(&FMinuterie, &QTimer::timeout, this, [this] { TopMinuterie(); });
    FPositionCurseur = [] { return QCursor::pos(); };
}

TVWEditAvecBouton::~TVWEditAvecBouton()
{
    // From here on AvecBouton answers false, so an event that arrives during the teardown finds no
    // button.
    FEnDestruction = true;
    FMinuterie.stop();
    FFenetreInfo.reset();
}

int32_t TVWEditAvecBouton::HauteurSaisie()
{
    return ScaleValeurDPI(20, GetPPICourant());
}

void TVWEditAvecBouton::SetGlypheBouton(const QString& AGlyphes, TColor ACouleur)
{
    // Glyphs and picture exclude each other: setting one empties the other. The margin is then
    // worked out again, because it holds the button's width.
    FGraphique = TGraphic();
    FGlyphes = AGlyphes;
    FCouleurGlyphes = ACouleur;
    RecalculerCadre();
}

void TVWEditAvecBouton::EffacerGlypheBouton()
{
    FGraphique = TGraphic();
    FGlyphes.clear();
    RecalculerCadre();
}

void TVWEditAvecBouton::SetGraphiqueBouton(const TGraphic& AGraphique)
{
    FGraphique = AGraphique;
    FGlyphes.clear();
    RecalculerCadre();
}

bool TVWEditAvecBouton::AvecBouton() const
{
    return !FEnDestruction && (!FGraphique.Empty() || !FGlyphes.isEmpty());
}

namespace {
// The frame's thickness on each side. Painting, hit-testing and margins all start from this value
// and must keep doing so to agree.
int32_t MargeCadre(const QLineEdit* AEdit)
{
    return AEdit->hasFrame() ? 2 : 0;
}
} // namespace

// Reserves the button's width as the right text margin. That margin is also where the width is
// stored: the painting and mouse methods read it back from textMargins(). It must run again
// whenever the glyphs, the picture, the frame or the field's width change.
void TVWEditAvecBouton::RecalculerCadre()
{
    int32_t largeur = 0;
    if (AvecBouton()) {
        const int32_t m = MargeCadre(this);
        if (!FGlyphes.isEmpty())
            largeur = LargeurGlyphes(FGlyphes);
        else {
            // A picture is given sideways the room it leaves vertically: in a field of 20 with a
            // frame of 2, h is 16, so a picture 10 wide and 12 high reserves 10 + 4 = 14 pixels.
            const int32_t h = HauteurSaisie() - 2 * m;
            largeur = FGraphique.Width() + std::max(0, h - FGraphique.Height());
        }
        // the margin never takes the whole field
        largeur = std::min(largeur, std::max(0, width() - 2 * m));
    }
    setTextMargins(0, 0, largeur, 0);
    update();
}

QRect TVWEditAvecBouton::GetRectBouton() const
{
    if (!AvecBouton()) return {};
    const int32_t m = MargeCadre(this);
    const int32_t largeur = textMargins().right();
    const int32_t x = width() - m - largeur;
    // A picture answers to its own pixels only, centred in height: 12 high in a field of 20 with a
    // frame of 2, it starts at 2 + (16 - 12) / 2 = 4. Glyphs take the whole strip.
    if (!FGraphique.Empty() && FGlyphes.isEmpty()) {
        const int32_t hc = height() - 2 * m;
        return QRect(x, m + std::max(0, (hc - FGraphique.Height()) / 2), FGraphique.Width(), FGraphique.Height());
    }
    // A QRect built from two points includes both corners, hence the - 1.
    return QRect(QPoint(x, m), QPoint(width() - m - 1, height() - m - 1));
}

void TVWEditAvecBouton::TracerCadre(QPainter& APainter)
{
    const int32_t m = MargeCadre(this);
    // the style draws the frame a shade off the window's colour: black on black in the dark
    // mode, where the edit then keeps the border colour's frame
    if (m > 0 && !FFocalise && EstModeSombre()) {
        APainter.setPen(VersQColor(CouleurBordure()));
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
    if (m > 0 && FFocalise) {
        const int32_t e = EpaisseurCadreFocus();
        QPen crayon(VersQColor(FCouleurCadreFocus));
        crayon.setWidth(e);
        APainter.setPen(crayon);
        APainter.setBrush(Qt::NoBrush);
        // the pen is centred on the line: a wide one starts inside
        const qreal d = e / 2.0;
        // With e = 1 the line runs at 0.5 and covers the outermost pixel; with e = 3 it runs at
        // 1.5 and covers the three outer pixels, none of them cut off by the widget's edge.
        APainter.drawRect(QRectF(d, d, width() - e, height() - e));
    }
    if (FGlyphes.isEmpty() && FGraphique.Empty()) return;
    const QRect zone = [&] {
        const int32_t largeur = textMargins().right();
        return QRect(QPoint(width() - m - largeur, m), QPoint(width() - m - 1, height() - m - 1));
    }();
    // The ground is filled before the visibility test, so a button that is not visible leaves a
    // plain strip in the input colour.
    APainter.fillRect(zone, VersQColor(CouleurFondSaisie(isReadOnly())));
    if (!AvecBouton() || !BoutonVisible()) return;
    TPainterCanvas canvas(APainter, TRect{0, 0, width(), height()});
    if (!FGlyphes.isEmpty()) {
        InitPoliceGras(&canvas.Font, FCouleurGlyphes == clNone ? CouleurTexte(true) : FCouleurGlyphes);
        const TRect r{zone.left() + 1, zone.top() + 1, zone.right(), zone.bottom()};
        TracerGlyphe(canvas, r, FGlyphes, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, 0, QString(),
                     clNone, TypeFondSuperposition::fdsRectangle, TVerticalAlignment::taAlignTop, clNone, clNone, false);
    } else {
        const QRect b = GetRectBouton();
        canvas.Draw(b.left(), b.top(), FGraphique);
    }
}

void TVWEditAvecBouton::paintEvent(QPaintEvent* AEvent)
{
    // Qt's edit paints first; in the other order it would cover the frame and the button.
    QLineEdit::paintEvent(AEvent);
    QPainter p(this);
    TracerCadre(p);
}

void TVWEditAvecBouton::resizeEvent(QResizeEvent* AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    // The reserved width is capped by the field's width, so a resize can change it.
    if (AvecBouton()) RecalculerCadre();
}

bool TVWEditAvecBouton::event(QEvent* AEvent)
{
    // the height is fixed whatever the creator asks
    if (AEvent->type() == QEvent::ScreenChangeInternal) setFixedHeight(HauteurSaisie());
    return QLineEdit::event(AEvent);
}

// ---- The button --------------------------------------------------------------------------------

void TVWEditAvecBouton::mousePressEvent(QMouseEvent* AEvent)
{
    // The whole strip belongs to the button, frame included: in a field of 100 with a frame of 2
    // and a margin of 16, every x from 82 on. A press there never reaches Qt's edit, even beside a
    // small picture, but BoutonEnfonce is posted only for a press inside GetRectBouton. Both press
    // and release are posted to the event loop, so their handlers run outside the mouse event and
    // in order.
    if (AvecBouton() && AEvent->button() == Qt::LeftButton && AEvent->position().x() >= width() - MargeCadre(this) - textMargins().right()) {
        const int32_t m = MargeCadre(this);
        FPointAppui = AEvent->globalPosition().toPoint() + QPoint(m, m);
        FAppuiBouton = true;
        if (GetRectBouton().contains(AEvent->position().toPoint()))
            QMetaObject::invokeMethod(this, [this] { BoutonEnfonce(); }, Qt::QueuedConnection);
        AEvent->accept();
        return;
    }
    // The focus policy is limited to Tab, so a click in the text has to take the focus by hand.
    if (AEvent->button() == Qt::LeftButton && !hasFocus()) setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton) {
        // This comes after Qt has handled the press, which places the cursor and would undo the
        // selection. With an interval of 400 ms, a press 300 ms after the double click selects
        // everything and one after 500 ms does not. The time is cleared either way, so a fourth
        // press is an ordinary one.
        const uint64_t maintenant = TickCourantMs();
        if (FTempsDoubleClic != 0 && uint64_t(QGuiApplication::styleHints()->mouseDoubleClickInterval()) >= maintenant - FTempsDoubleClic)
            selectAll();
        FTempsDoubleClic = 0;
    }
}

void TVWEditAvecBouton::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The flag decides, not the position: a press that began on the button ends there even when
    // the mouse was let go elsewhere.
    if (FAppuiBouton && AEvent->button() == Qt::LeftButton) {
        FAppuiBouton = false;
        QMetaObject::invokeMethod(this, [this] { BoutonRelache(); }, Qt::QueuedConnection);
        // The focus is requested before the posted BoutonRelache runs, so the release handlers
        // already find the field focused when it could take the focus.
        if (FocusSurRelachement()) FocusControleSiPossible(this);
        AEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(AEvent);
}

void TVWEditAvecBouton::mouseMoveEvent(QMouseEvent* AEvent)
{
    // Moves are swallowed while the button has the mouse, so that dragging does not select text.
    // The timer notices a mouse that strays too far.
    if (FAppuiBouton) {
        AEvent->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(AEvent);
}

void TVWEditAvecBouton::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (AvecBouton() && AEvent->position().x() >= width() - MargeCadre(this) - textMargins().right()) {
        // a second press on the button is a press like the first
        mousePressEvent(AEvent);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(AEvent);
    FTempsDoubleClic = TickCourantMs();
    // 0 means that no double click is pending, so a tick count of 0 is stored as 1.
    if (FTempsDoubleClic == 0) FTempsDoubleClic = 1;
}

void TVWEditAvecBouton::BoutonEnfonce()
{
    // The field may have been disabled between the press and this posted call.
    if (!isEnabled()) return;
    // An old tip goes before the handler runs, so one that the handler shows stays. The hold
    // starts after the handler returns, so the time spent in it does not count towards the 5
    // seconds.
    ArreterAttente(0);
    DoButtonDown();
    DemarrerAttente(1);
}

void TVWEditAvecBouton::BoutonRelache()
{
    // Passing through the pending bit keeps OnButtonUp from firing a second time when the timer or
    // a loss of focus has already ended the hold.
    ArreterAttente(1);
}

void TVWEditAvecBouton::DoButtonDown()
{
    if (OnButtonDown) OnButtonDown(this);
}

void TVWEditAvecBouton::DoButtonUp()
{
    FPointAppui = QPoint();
    if (OnButtonUp) OnButtonUp(this);
}

// ---- Pending actions and timer 1 ---------------------------------------------------------------

void TVWEditAvecBouton::DemarrerAttente(int32_t AN)
{
    // An action already pending returns before the count is reset, so a new message in a shown tip
    // does not extend its time. A newly started action resets the count, which both actions share.
    if (AN >= 0 && AN <= 7) {
        if (FActions & (1u << AN)) return;
        FActions = uint8_t(FActions | (1u << AN));
    }
    if (!FMinuterie.isActive()) FMinuterie.start();
    FTempsEcoule = 0;
}

void TVWEditAvecBouton::ArreterAttente(int32_t AN)
{
    if (AN == 0 && (FActions & 1u)) {
        FActions = uint8_t(FActions & ~1u);
        // kept hidden: the same tip shown again in the same place is not made anew
        if (FFenetreInfo) FFenetreInfo->hide();
        FTexteInfo.clear();
    } else if (AN == 1 && (FActions & 2u)) {
        // The bit is cleared before the handler runs: if the handler leads back here, nothing is
        // pending and the release is not repeated.
        FActions = uint8_t(FActions & ~2u);
        DoButtonUp();
    }
    // The mask is read after the handler, so an action that it started keeps the timer running.
    if (FActions == 0 && FMinuterie.isActive()) FMinuterie.stop();
}

void TVWEditAvecBouton::TopMinuterie()
{
    // The 49th tick gives 4900 and still checks each action; the 50th reaches 5000 and ends both.
    FTempsEcoule += 100;
    if (FTempsEcoule < 5000) {
        if (FActions & 1u) {
            // The tip does not follow its field: when the window moves, the offset differs from
            // the one recorded at display and the tip is ended.
            const bool deplace = !FFenetreInfo || !FFenetreInfo->isVisible() ||
                                 mapToGlobal(QPoint(0, 0)) - FFenetreInfo->pos() != FDecalageInfo;
            if (deplace || !isVisible()) ArreterAttente(0);
        }
        if (FActions & 2u) {
            // The tolerance holds for each axis separately: with a distance of 5, a mouse 5 pixels
            // away keeps the button held and one 6 pixels away releases it.
            const QPoint souris = FPositionCurseur ? FPositionCurseur() : QCursor::pos();
            const int32_t distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
            if (std::abs(souris.x() - FPointAppui.x()) > distance || std::abs(souris.y() - FPointAppui.y()) > distance)
                ArreterAttente(1);
        }
    } else {
        ArreterAttente(0);
        ArreterAttente(1);
    }
}

// ---- The tip -----------------------------------------------------------------------------------

void TVWEditAvecBouton::AfficherInfo(const QString& AMessage)
{
    if (!FFocalise) return;
    const QString message = AMessage.trimmed();
    // Settles the hiding that keyPressEvent has in wait: a message shown while the key is handled
    // must not be taken down right after.
    FMasquageEnAttente = false;
    if (message.isEmpty()) {
        ArreterAttente(0);
        return;
    }
    QWidget* fiche = window();
    if (!fiche || !fiche->isVisible()) return;
    const int32_t m = MargeCadre(this);
    const QPoint origine = mapToGlobal(QPoint(0, 0));
    // the same message in the same place: the shown tip stays as it is
    if (FFenetreInfo && (FActions & 1u) && FFenetreInfo->isVisible() && message == FTexteInfo &&
        origine - FFenetreInfo->pos() == FDecalageInfo)
        return;
    const int32_t barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int32_t x = origine.x() + width() + barre;
    if (!hasFrame()) {
        // Without a frame the field's edge is not visible, so the tip follows the end of the text,
        // one text height further. In a field of 200 with a scroll bar of 17, a text 60 wide and
        // 15 high gives min(217, 75) = 75.
        TFont police = PoliceTFontSaisie();
        const TSize t = TailleTexteSelonDPI(&police, text(), GetPPICourant());
        x = origine.x() + std::min(width() + barre, t.cx + t.cy);
    }
    const QPoint ancre(x, origine.y() - m);
    // The field's bottom right corner chooses the screen; when it lies on none, no tip is shown.
    QScreen* ecran = QGuiApplication::screenAt(origine + QPoint(width(), height()));
    if (!ecran) return;
    // The hidden window is reused as it is only if message and anchor are those it was last laid
    // out for; otherwise DisplayHint lays it out again.
    if (FFenetreInfo && !FFenetreInfo->isVisible() && message == FDernierMessage && ancre == FDerniereAncre)
        FFenetreInfo->show();
    else {
        if (!FFenetreInfo) FFenetreInfo = std::make_unique<TInfoTipWindow>(this);
        const QRect g = ecran->geometry();
        // QRect's right() and bottom() are the last pixels inside: a screen 1920 wide starting at
        // 0 gives 1919, and the + 1 restores 1920.
        FFenetreInfo->DisplayHint(message, TRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, TPoint{ancre.x(), ancre.y()});
        FDernierMessage = message;
        FDerniereAncre = ancre;
    }
    // Taken from where the window really stands, not from the anchor, since the timer compares it
    // with the real position.
    FDecalageInfo = origine - FFenetreInfo->pos();
    FTexteInfo = message;
    DemarrerAttente(0);
}

QString TVWEditAvecBouton::TexteInfo() const
{
    return (FActions & 1u) ? FTexteInfo : QString();
}

// ---- Keys and focus ----------------------------------------------------------------------------

void TVWEditAvecBouton::AvantValidation()
{
    // Enter does not move the focus, so the exit event is fired by hand. It can fire again from
    // focusOutEvent when the focus then leaves, so a handler may run twice for one entry.
    if (OnExit) OnExit(this);
}

void TVWEditAvecBouton::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        int32_t resultat = 1;   // mrOk
        // The handler receives 1 and may change it: 0 eats the key, while another value passes it
        // on without AvantValidation.
        if (OnModalResult) OnModalResult(this, resultat);
        if (resultat == 0) {   // mrNone: the dialog stays
            AEvent->accept();
            return;
        }
        if (resultat == 1) AvantValidation();
    }
    QLineEdit::keyPressEvent(AEvent);
}

namespace {
// Activation changes and menus are not the field's exit.
bool EstSortieReelle(const QFocusEvent* AEvent)
{
    return AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason;
}
} // namespace

void TVWEditAvecBouton::focusInEvent(QFocusEvent* AEvent)
{
    // Coming back from a menu or another window finds FFocalise still true, so OnEnter is not
    // fired again.
    const bool entree = !FFocalise;
    FFocalise = true;
    QLineEdit::focusInEvent(AEvent);
    update();
    if (entree && OnEnter) OnEnter(this);
}

void TVWEditAvecBouton::focusOutEvent(QFocusEvent* AEvent)
{
    if (EstSortieReelle(AEvent)) {
        // The hold ends while FFocalise is still true: the password's DoButtonUp needs it to treat
        // its button as visible.
        ArreterAttente(0);
        ArreterAttente(1);
        FFocalise = false;
    }
    QLineEdit::focusOutEvent(AEvent);
    update();
    if (EstSortieReelle(AEvent) && OnExit) OnExit(this);
}

void TVWEditAvecBouton::hideEvent(QHideEvent* AEvent)
{
    QLineEdit::hideEvent(AEvent);
    ArreterAttente(0);
    // The window is freed, not just hidden; the next message builds a new one, as the remembered
    // message and anchor count only while a window exists.
    FFenetreInfo.reset();
}

// ---- The edit ----------------------------------------------------------------------------------

TVWCustomEdit::TVWCustomEdit(QWidget* AOwner) : TVWEditAvecBouton(AOwner)
{
    AppliquerCouleur(CouleurFondSaisie(false));
    // 32767 is Qt's own default and stands for no limit; FMaxLength remains 0.
    QLineEdit::setMaxLength(32767);
}

// Fills the palette group by group, so that the disabled look stays apart from the colour given
// here.
void TVWCustomEdit::AppliquerCouleur(TColor ACouleur)
{
    FCouleur = ACouleur;
    QPalette p = palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, VersQColor(ACouleur));
        p.setColor(g, QPalette::Text, VersQColor(CouleurTexte(true)));
    }
    // disabled, a field reads as locked like the combo boxes: the read-only ground and the grey
    // text (a field that looks like a label keeps its ground)
    p.setColor(QPalette::Disabled, QPalette::Base, VersQColor(FAspectLibelle ? ACouleur : CouleurFondSaisie(true)));
    p.setColor(QPalette::Disabled, QPalette::Text, VersQColor(CouleurTexte(false)));
    setPalette(p);
}

void TVWCustomEdit::SetReadOnly(bool AValeur)
{
    setReadOnly(AValeur);
    // Qt's setReadOnly leaves the palette alone, so the ground has to be changed along with it.
    AppliquerCouleur(CouleurFondSaisie(AValeur));
}

void TVWCustomEdit::SetTexteIndicatif(const QString& AValeur)
{
    FTexteIndicatif = AValeur;
    update();
}

void TVWCustomEdit::SetMaxLength(int32_t AValeur)
{
    // A negative value counts as 0: -5 stores 0 and gives Qt 32767.
    FMaxLength = std::max(0, AValeur);
    QLineEdit::setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TVWCustomEdit::AspectLibelle()
{
    // A second call would move the field down by another 3 pixels.
    if (FAspectLibelle) return;
    // Set before AppliquerCouleur, which reads it to keep the label's ground when disabled.
    FAspectLibelle = true;
    setReadOnly(true);
    AppliquerCouleur(CouleurFond());
    setFrame(false);
    move(x(), y() + 3);
    // The frame's margin has just dropped from 2 to 0, which changes the room left for the button.
    RecalculerCadre();
}

void TVWCustomEdit::paintEvent(QPaintEvent* AEvent)
{
    TVWEditAvecBouton::paintEvent(AEvent);
    if (!text().isEmpty() || FTexteIndicatif.isEmpty()) return;
    QPainter p(this);
    TPainterCanvas canvas(p, TRect{0, 0, width(), height()});
    InitPolice(&canvas.Font, {TFontStyle::fsItalic}, 8, CouleurTexte(false));
    const int32_t m = hasFrame() ? 2 : 0;
    TRect r{m, m, width() - m - textMargins().right(), height() - m};
    const int32_t largeur = canvas.TextWidth(FTexteIndicatif);
    const int32_t droiteInitiale = r.Right;
    r.Right -= 2;
    // In a field of 100 with a frame of 2 and no button, a cue aligned left starts at 2 + 4 = 6,
    // and one 40 wide aligned right at 98 - 40 - 3 = 55. The right edge used is the one before r
    // was narrowed.
    int32_t x = r.Left + 4;
    if (alignment() & Qt::AlignRight)
        x = droiteInitiale - largeur - 3;
    else if (alignment() & Qt::AlignHCenter)
        x = r.Left + 2 + r.Width() / 2 - largeur / 2 - 2;
    const int32_t y = r.Top + std::max(0, (r.Height() - canvas.TextHeight(FTexteIndicatif)) / 2);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextRect(r, x, y, FTexteIndicatif);
}

void TVWCustomEdit::keyPressEvent(QKeyEvent* AEvent)
{
    // Enter goes straight to the base class: it neither touches the tip nor passes through
    // FiltrerTouche.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        TVWEditAvecBouton::keyPressEvent(AEvent);
        return;
    }
    const QString t = AEvent->text();
    // the platform's key bindings are looked up only for a key that can be a paste
    const bool coller = (AEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier)) &&
                        AEvent->matches(QKeySequence::Paste);
    if (!t.isEmpty() || coller) {
        QString message;
        // Keypad keys carry a modifier of their own; without removing it, a keypad digit would not
        // count as a plain key below.
        const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
        if (isReadOnly()) {
            const QChar c = t.isEmpty() ? QChar() : t.at(0);
            // Escape, Enter and Tab carry text but do not try to change the field, so they bring
            // no message.
            const bool autorisee = c == QChar(27) || c == QChar(13) || c == QChar(9);
            if (mods == Qt::NoModifier && QGuiApplication::mouseButtons() == Qt::NoButton && !t.isEmpty() && !autorisee)
                message = QStringLiteral("Ce champ ne peut pas être modifié");
        } else if (coller && FMaxLength > 0) {
            // The selected text will be replaced, so it does not count: with a limit of 10, 8
            // characters of which 3 are selected and 6 pasted give 11, and the message appears.
            const QString presse = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
            if (text().length() + presse.length() - selectedText().length() > FMaxLength)
                message = Format(QStringLiteral("Le nombre de caractères étant limité, seuls les %d premiers ont été pris en compte"),
                                 FMaxLength);
        }
        if (!message.isEmpty())
            AfficherInfo(message);
        else
            FMasquageEnAttente = true;
    }
    // The message does not stop the key: Qt's edit itself ignores typing when read-only and cuts a
    // paste at the maximum length.
    if (!FiltrerTouche(AEvent)) TVWEditAvecBouton::keyPressEvent(AEvent);
    // a key that brings no message ends the tip, unless its handling showed one again: the
    // shown tip then stays instead of being made anew
    if (FMasquageEnAttente) {
        FMasquageEnAttente = false;
        AfficherInfo(QString());
    }
}

void TVWCustomEdit::keyReleaseEvent(QKeyEvent* AEvent)
{
    TVWEditAvecBouton::keyReleaseEvent(AEvent);
    // The key may have emptied the text, and the cue must then be painted again over the whole
    // field.
    if (text().isEmpty() && !FTexteIndicatif.isEmpty()) update();
}

void TVWCustomEdit::focusOutEvent(QFocusEvent* AEvent)
{
    TVWEditAvecBouton::focusOutEvent(AEvent);
    // Unlike OnExit, this fires on every loss of focus, menus and window changes included, and
    // after OnExit when both apply.
    if (OnPerteFocus) OnPerteFocus(this);
}

// ---- The password ------------------------------------------------------------------------------

TVWEditPassword::TVWEditPassword(QWidget* AOwner) : TVWEdit(AOwner)
{
    setEchoMode(QLineEdit::Password);
    // The mode is already 0; the call is needed to install the eye and reserve its margin.
    SetModeBouton(0);
    // the eye comes and goes with the text
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus()) update();
    });
}

void TVWEditPassword::SetModeBouton(uint8_t AMode)
{
    FModeBouton = AMode;
    // The margin is reserved whether or not the eye is drawn, so the text does not shift when it
    // appears.
    SetGlypheBouton(QString(QChar(AMode == 0 ? C_icon_eye_open : C_icon_remove)), clNone);
}

void TVWEditPassword::SetCaractereMasque(QChar ACar)
{
    if (ACar == FCaractereMasque) return;
    FCaractereMasque = ACar;
    // the platform's edit draws its own mask character: only masked or not is ours to choose
    setEchoMode(QLineEdit::Password);
}

bool TVWEditPassword::BoutonVisible() const
{
    // Focalise() remains true while a menu is open or another window is active, unlike hasFocus().
    return !text().isEmpty() && Focalise();
}

void TVWEditPassword::DoButtonDown()
{
    TVWEdit::DoButtonDown();
    // The strip takes presses even when no eye is drawn, so the visibility has to be tested here
    // too.
    if (FModeBouton == 0 && BoutonVisible()) {
        setEchoMode(QLineEdit::Normal);
        // Puts the cursor at the end with nothing selected; the release does the same after
        // masking the text again.
        end(false);
    }
}

void TVWEditPassword::DoButtonUp()
{
    TVWEdit::DoButtonUp();
    if (!BoutonVisible()) {
        // the hold may end after the field lost its text or focus: never leave it in clear
        if (FModeBouton == 0) setEchoMode(QLineEdit::Password);
        return;
    }
    // Mode 1 does nothing of its own on the press; its clearing happens here.
    if (FModeBouton == 0) {
        setEchoMode(QLineEdit::Password);
        end(false);
    } else
        clear();
}

void FocusControleSiPossible(QWidget* AControle)
{
    SetFocusSiPossible(AControle);
}
