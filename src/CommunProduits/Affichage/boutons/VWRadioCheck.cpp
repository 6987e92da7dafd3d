/*
 * Draws a check box or radio button whose caption is an HTML document, and turns mouse input into
 * link clicks, node events or a change of state. A change of caption or font rebuilds the document
 * and then runs MiseEnPage, which calls Tracer on a scratch image to get the size and rectangles;
 * painting calls Tracer again on a bitmap kept between paints. Mouse moves remember the link under
 * the pointer, a press remembers its point, and TestClic uses both on release to decide whether
 * the click still reaches the button. The two descendants hold the state and decide when OnClick
 * fires. Their constructors must end with TerminerCreation, since layout is blocked until then.
 */
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/libelles/Disposition.h"
#include "network/UrlDecomposee.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QToolTip>

namespace {

using Opt = THtmlDocument::TypeDrawOption;

// Takes the place of the accelerator's "&" while the text is encoded, because a real "&" would
// become an entity. ConversionCaption then looks for its first occurrence.
constexpr char16_t MarqueurAccelerateur = u'\u255A';

// Pixel sizes in this code are written unscaled and pass through here at the time of use.
int32_t S(int32_t AValeur) { return ScaleSelonDPI(AValeur); }

// The caption's accelerator: "&&" is one "&", the first other "&" marks the next letter, the
// later ones go, a final one goes.
QString SansAccelerateurs(const QString& ACaption, bool& AMarque)
{
    QString r;
    r.reserve(ACaption.size());
    AMarque = false;
    // For example "&Save && e&xit&" gives the marker, then "Save & exit": the first "&" marks S,
    // the pair gives one "&", the one before x is dropped as a mark exists already, and the last
    // one ends the loop.
    for (qsizetype i = 0; i < ACaption.size(); ++i) {
        const QChar c = ACaption[i];
        if (c != u'&') {
            r += c;
            continue;
        }
        // Tested before the next character is read, which would otherwise lie past the end of the
        // string.
        if (i == ACaption.size() - 1) break;
        if (ACaption[i + 1] == u'&') {
            r += u'&';
            ++i;
            continue;
        }
        if (!AMarque) {
            r += QChar(MarqueurAccelerateur);
            AMarque = true;
        }
    }
    return r;
}

// The encoded piece that shows as the character after the marker: an entity whole.
qsizetype LongueurCaractereEncode(const QString& ATexte, qsizetype ADebut)
{
    // The caller guarantees that ADebut is inside the text. For "&lt;b" the semicolon is at offset
    // 3, so the length is 4 and the underline covers the whole entity instead of cutting it.
    if (ATexte[ADebut] == u'&') {
        const qsizetype fin = ATexte.indexOf(u';', ADebut);
        if (fin > ADebut) return fin - ADebut + 1;
    }
    // A line break has nothing to underline; 0 tells the caller to drop the marker alone.
    if (ATexte.mid(ADebut, 6) == QStringLiteral("<br />")) return 0;
    // A character outside the basic plane takes two code units, and a tag between them would break
    // it.
    if (ATexte[ADebut].isHighSurrogate() && ADebut + 1 < ATexte.size()) return 2;
    return 1;
}

// Qt gives a fractional position in widget coordinates; rectangles and the document work in whole
// pixels.
QPoint PointDe(const QMouseEvent* AEvent) { return AEvent->position().toPoint(); }

} // namespace

// ---- Common part -------------------------------------------------------------------------------

TVWCustomRadioCheck::TVWCustomRadioCheck(QWidget* AOwner)
    : QAbstractButton(AOwner), FDocument(std::make_unique<THtmlDocument>())
{
    // no layout pass before the descendant's constructor: the kind of box is not known yet
    FEnMiseEnPage = true;
    FTailleCible.Initialiser(this);
    FDocument->SetDocMargin(0);
    FDocument->SetLineSpacing(THtmlDocument::TypeLineSpacing::lsMemo);
    InitPoliceStandard(&FFont);
    setFont(QFontDepuisPolice(FFont));
    InitControleSansDoubleBuffer(this, {TStyleElement::seClient});
    setGeometry(x(), y(), 17, 17);
    // Zero width: until the first layout no point falls in the caption, so links and node events
    // stay out of play.
    FRectCaption = Rect(17, 0, 17, height());
    // Qt's own checked state and exclusivity are switched off because the descendants keep the
    // state themselves, including a third value and group numbers that Qt's would not follow.
    setAutoExclusive(false);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    // the links and the nodes of the caption follow the mouse without a button held
    setMouseTracking(true);
    // The clicked signal also comes from the keyboard and from click(), so these paths reach
    // SurClic without passing through TestClic.
    connect(this, &QAbstractButton::clicked, this, [this] { SurClic(); });
    ReconstruireDocument();
}

TVWCustomRadioCheck::~TVWCustomRadioCheck() = default;

// HTML captions pass through unchanged. Plain text is encoded and wrapped, so "&Save" becomes a
// pre element holding an underlined S followed by "ave".
QString TVWCustomRadioCheck::ConversionCaption(const QString& ACaption, bool AHTMLCaption)
{
    if (AHTMLCaption) return ACaption;
    bool marque = false;
    // Accelerators must be resolved first: after encoding, the "&" of an entity could not be told
    // from one typed in the caption.
    QString texte = TexteVersHTMLAvecSautsLF(SansAccelerateurs(ACaption, marque));
    if (marque) {
        // Encoding may have lengthened the text before the marker, so its position is searched for
        // again here.
        const qsizetype i = texte.indexOf(QChar(MarqueurAccelerateur));
        const qsizetype n = i + 1 < texte.size() ? LongueurCaractereEncode(texte, i + 1) : 0;
        if (n > 0)
            texte.replace(i, n + 1,
                          QStringLiteral("<span style=\"text-decoration: underline;\">%1</span>").arg(texte.mid(i + 1, n)));
        else
            texte.remove(i, 1);
    }
    // The pre element keeps runs of spaces as typed.
    return QStringLiteral("<pre style=\"font-family: %1;\">%2</pre>").arg(QStringLiteral("Arial"), texte);
}

// Replaces the content of the document without laying it out; the setters call MiseEnPage
// afterwards, in that order, so that the new text is what gets measured.
void TVWCustomRadioCheck::ReconstruireDocument()
{
    // the remembered link is a node of the document about to go
    FLien = nullptr;
    FDocument->SetHTMLString(ConversionCaption(FCaption, FHTMLCaption));
    FDocument->PrepareDocument();
}

void TVWCustomRadioCheck::SetCaption(const QString& AValeur)
{
    if (AValeur == FCaption) return;
    FCaption = AValeur;
    ReconstruireDocument();
    MiseEnPage();
}

void TVWCustomRadioCheck::SetHTMLCaption(bool AValeur)
{
    // The stored caption is the same text read in the other mode, hence the rebuild even though
    // FCaption does not change.
    FHTMLCaption = AValeur;
    ReconstruireDocument();
    MiseEnPage();
}

void TVWCustomRadioCheck::SetAutoSize(bool AValeur)
{
    if (AValeur == FAutoSize) return;
    FAutoSize = AValeur;
    // Switching it off keeps the current size; switching it on measures at once.
    if (FAutoSize) MiseEnPage();
}

void TVWCustomRadioCheck::SetWordWrap(bool AValeur)
{
    if (AValeur == FWordWrap) return;
    FWordWrap = AValeur;
    MiseEnPage();
}

void TVWCustomRadioCheck::SetTargetWidth(int32_t AValeur)
{
    // Used as the width available when measuring, if it is not 0 and no alignment to top or bottom
    // imposes the width.
    FTailleCible.SetLargeur(AValeur);
    MiseEnPage();
}

void TVWCustomRadioCheck::SetTargetHeight(int32_t AValeur)
{
    FTailleCible.SetHauteur(AValeur);
    MiseEnPage();
}

void TVWCustomRadioCheck::SetAlignment(TLeftRight AValeur)
{
    if (AValeur == FAlignment) return;
    FAlignment = AValeur;
    MiseEnPage();
    update();
}

void TVWCustomRadioCheck::SetFont(const TFont& AValeur)
{
    // Stored before setFont, which sends the font change to changeEvent during the call; the
    // layout made there measures with FFont.
    FFont = AValeur;
    setFont(QFontDepuisPolice(FFont));
}

void TVWCustomRadioCheck::SetTabStop(bool AValeur)
{
    // NoFocus refuses focus from a mouse click as well as from the Tab key.
    setFocusPolicy(AValeur ? Qt::StrongFocus : Qt::NoFocus);
}

void TVWCustomRadioCheck::SetCheckedSansClick(TVWCustomRadioCheck* AControle, bool AValeur)
{
    if (!AControle) return;
    // The handler is taken off during the change and put back on both the normal and the exception
    // path. State, repaint and the unchecking of other radio buttons still happen; just the
    // notification is missing.
    const TNotifyEvent clic = AControle->OnClick;
    AControle->OnClick = {};
    try {
        AControle->SetChecked(AValeur);
    } catch (...) {
        AControle->OnClick = clic;
        throw;
    }
    AControle->OnClick = clic;
}

TypeEtatMarque TVWCustomRadioCheck::EtatMarque() const
{
    TypeEtatMarque e;
    e.Coche = Checked();
    // The cast relies on a rule of the hierarchy: a control whose EstRadio is false must derive
    // from TVWCustomCheckBox.
    if (!EstRadio()) e.Indetermine = static_cast<const TVWCustomCheckBox*>(this)->State() == TCheckBoxState::cbGrayed;
    e.Actif = isEnabled();
    e.Rond = EstRadio();
    return e;
}

void TVWCustomRadioCheck::Click()
{
    // At this level a click just notifies; the descendants override it to change the state as
    // well.
    DeclencherOnClick();
}

void TVWCustomRadioCheck::DeclencherOnClick()
{
    if (OnClick) OnClick(this);
}

// ---- Layout and painting ---------------------------------------------------------------------

TColor TVWCustomRadioCheck::CouleurArrierePlan() const
{
    // the parent's colour: the control sits on any panel of a form or a box
    const QWidget* parent = parentWidget();
    // A parent that does not fill its background shows what lies behind it, so the search goes up
    // to the first ancestor that does, or to the window.
    if (!parent || !parent->autoFillBackground()) {
        for (const QWidget* w = parent; w; w = w->parentWidget())
            if (w->autoFillBackground() || w->isWindow()) {
                parent = w;
                break;
            }
    }
    if (!parent) return CouleurFond();
    const QColor c = parent->palette().color(QPalette::Window);
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

void TVWCustomRadioCheck::PreparerDocument(TCanvas& ACanvas)
{
    // Works on a copy so that the text colour for the enabled or disabled state does not overwrite
    // the one in FFont.
    TFont police = FFont;
    police.Color = CouleurTexte(isEnabled());
    ACanvas.Font = police;
    FDocument->SetColorFont(police.Color);
    FDocument->SetColorBack(CouleurArrierePlan());
    FDocument->SetDefaultFont(police.Name, police.Size(), police.Style);
}

void TVWCustomRadioCheck::Tracer(TCanvas& ACanvas, bool AMesure, TRect& ARectCase, TRect& ARectCaption)
{
    // With AMesure the method computes the control's size, applies it and stops before painting;
    // without it the current size is taken as given and the control is painted. Both ways fill in
    // the two rectangles, except without a parent, where they are left untouched.
    QWidget* parent = parentWidget();
    if (!parent) return;
    const int32_t cote = EstRadio() ? S(12) : S(11);
    const int32_t ecart = S(2);
    const int32_t marge = S(1);
    const int32_t hauteurMin = S(17);
    const QMargins padding = parent->contentsMargins();
    const TAlignementControle alignement = AlignementDe(this);
    const QMargins marges = alignement.AvecMarges ? alignement.Marges : QMargins();

    // Width offered to the caption. In the last case it is the room up to the parent's right
    // margin, but not less than the current width: a parent of 200 with a margin of 5 and the
    // control at x 20 gives 175.
    int32_t W = 0;
    if (alignement.Align == TAlign::alTop || alignement.Align == TAlign::alBottom)
        W = width();
    else if (!AMesure)
        W = width();
    else if (TargetWidth() != 0)
        W = TargetWidth();
    else
        W = std::max(width(), parent->width() - x() - padding.right());
    // The same choice for the height, with left and right alignment as the imposed cases.
    int32_t H = 0;
    if (alignement.Align == TAlign::alLeft || alignement.Align == TAlign::alRight)
        H = height();
    else if (!AMesure)
        H = height();
    else if (TargetHeight() != 0)
        H = TargetHeight();
    else
        H = std::max(height(), parent->height() - y() - padding.bottom());
    (void)marges;

    const QString& html = FDocument->HTMLString();
    // Without word wrap the caption must stay on one line, so the width is an overestimate: the
    // length of the HTML, tags included, times the font height. 60 characters at 12 pixels give
    // 720. The absolute value is needed as font heights may be negative.
    TRect miseEnPage = FWordWrap ? Rect(0, 0, W, H)
                                 : Rect(0, 0, std::max<int32_t>(W, int32_t(html.size()) * std::abs(FFont.Height)),
                                        hauteurMin);
    PreparerDocument(ACanvas);
    ARectCase = Rect(0, 0, cote, 0);
    // Unscaled, a radio button gives 12 + 4 and a check box 11 + 5, so captions of both kinds
    // start at 16 and line up in a column.
    miseEnPage.Left = ARectCase.Right + (EstRadio() ? S(4) : S(5));

    THtmlDocument::TypeDrawErrors erreurs;
    // With doCalcSize this pass is for measuring; the rectangle it returns drives the sizes below.
    const TRect utilise = FDocument->Draw(
        ACanvas, miseEnPage,
        {Opt::doCalcSize, Opt::doForceFontSize, Opt::doCompactMode, Opt::doViewerMode, Opt::doDoNotEraseBkg}, erreurs);

    if (AMesure) {
        // Unscaled example: text ending at 90 across and 14 down gives a width of 92 and a height
        // of max(17, 16) = 17.
        const int32_t largeur = html.isEmpty() ? ARectCase.Right : utilise.Right + ecart;
        const int32_t hauteur = std::max(hauteurMin, utilise.Bottom + 2 * marge);
        // Alignment fixes one or both dimensions from the parent's side; those keep their current
        // value and just the free one is measured.
        switch (alignement.Align) {
        case TAlign::alTop:
        case TAlign::alBottom: FTailleMesuree = QSize(width(), hauteur); break;
        case TAlign::alLeft:
        case TAlign::alRight: FTailleMesuree = QSize(largeur, height()); break;
        case TAlign::alClient: FTailleMesuree = size(); break;
        default: FTailleMesuree = QSize(largeur, hauteur);
        }
        // Tells a surrounding layout that sizeHint has changed. Without a layout the control
        // resizes itself just below, and the resizeEvent this causes stops at the guard in
        // MiseEnPage.
        updateGeometry();
        // a layout places the control from its size hint
        if (!EstPlaceParLayout(this) && FTailleMesuree != size()) resize(FTailleMesuree);
    }
    // Two pixels are added on either side for the focus frame, so a caption starting at 16 gets a
    // rectangle starting at 14.
    ARectCaption = html.isEmpty() ? Rect(miseEnPage.Left, marge, miseEnPage.Left, utilise.Bottom + marge)
                                  : Rect(miseEnPage.Left - ecart, marge, utilise.Right + ecart, utilise.Bottom + marge);
    // Here the caption goes to the left edge and the box to the right one: a caption from 14 to 92
    // moves by 14 to 0 to 78. width() is read after the possible resize above.
    if (FAlignment == TLeftRight::taLeftJustify) {
        ARectCase.Left = width() - cote;
        ARectCase.Right = width();
        const int32_t dx = ARectCaption.Left;
        ARectCaption.Left -= dx;
        ARectCaption.Right -= dx;
    }
    if (AMesure) return;

    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurArrierePlan();
    // The document is drawn with doDoNotEraseBkg, so the background has to be filled here or the
    // previous image would show through.
    ACanvas.FillRect(ACanvas.ClipRect());
    ACanvas.Font = FFont;
    // Centres the box on the first text line, not on the whole caption. With a top of 1, a side of
    // 11 and a text height of 15 it gives 1 + 2 = 3; the maximum keeps a large box from starting
    // above the control.
    const int32_t haut = std::max(0, ARectCaption.Top - (cote - ACanvas.TextHeight(QStringLiteral("0"))) / 2);
    ARectCase.Top = haut;
    ARectCase.Bottom = haut + cote;
    {
        // The block ends this graphics object before the canvas goes on to draw the text.
        const std::unique_ptr<TGraphicsGP> g = CreerGraphicsGDIPlus(ACanvas);
        if (EstRadio())
            TracerBoutonRadio(*g, ACanvas, ARectCase, EtatMarque());
        else
            TracerCaseACocher(*g, ACanvas, ARectCase, EtatMarque());
    }
    // Needed a second time because the canvas font was set back to FFont for measuring the "0".
    PreparerDocument(ACanvas);
    FDocument->SetVCLEnabled(isEnabled());
    FDocument->Draw(ACanvas, ARectCaption, {Opt::doForceFontSize, Opt::doCompactMode, Opt::doViewerMode, Opt::doDoNotEraseBkg},
                    erreurs);
    if (hasFocus() && ARectCaption.Width() > 0 && ARectCaption.Height() > 0) {
        ACanvas.Pen.Style = TPenStyle::psDot;
        ACanvas.Pen.Color = CouleurTexte(true);
        // A clear brush leaves the caption visible inside the dotted frame; pen and brush are then
        // put back to solid.
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        ACanvas.Rectangle(ARectCaption);
        ACanvas.Pen.Style = TPenStyle::psSolid;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
    }
}

void TVWCustomRadioCheck::TerminerCreation()
{
    // Lifts the block set at the start of the base constructor. A descendant that left this call
    // out would never be laid out.
    FEnMiseEnPage = false;
    MiseEnPage();
}

void TVWCustomRadioCheck::MiseEnPage()
{
    // The flag stops re-entry: Tracer may resize the control, which comes back here through
    // resizeEvent.
    if (FEnMiseEnPage || !parentWidget()) return;
    FEnMiseEnPage = true;
    try {
        // At least 1 by 1, as an empty image cannot be painted on.
        QImage mesure(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
        TPainterCanvas c(&mesure);
        // With FAutoSize off this is a full painting pass into the scratch image, kept for the
        // rectangles it returns.
        Tracer(c, FAutoSize, FRectCase, FRectCaption);
    } catch (...) {
        // Left set, the flag would block later layouts for good.
        FEnMiseEnPage = false;
        throw;
    }
    FEnMiseEnPage = false;
    update();
}

QSize TVWCustomRadioCheck::sizeHint() const
{
    // The size found by the last measuring pass; passes made with FAutoSize off do not change it.
    return FTailleMesuree;
}

void TVWCustomRadioCheck::paintEvent(QPaintEvent*)
{
    // The bitmap is kept between paints and replaced when the size has changed.
    if (FBitmap.size() != size()) FBitmap = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    {
        TPainterCanvas c(&FBitmap);
        // Local rectangles and a false AMesure: painting neither resizes the control nor touches
        // the rectangles used for the mouse.
        TRect rectCase, rectCaption;
        Tracer(c, false, rectCase, rectCaption);
    }
    QPainter p(this);
    p.drawImage(0, 0, FBitmap);
}

void TVWCustomRadioCheck::resizeEvent(QResizeEvent* AEvent)
{
    QAbstractButton::resizeEvent(AEvent);
    MiseEnPage();
}

void TVWCustomRadioCheck::changeEvent(QEvent* AEvent)
{
    QAbstractButton::changeEvent(AEvent);
    switch (AEvent->type()) {
    case QEvent::FontChange: {
        // This text is already converted, so it is parsed again as it is; going through
        // ConversionCaption a second time would encode its tags.
        const QString html = FDocument->HTMLString();
        FLien = nullptr;
        FDocument->Reset();
        FDocument->SetHTMLString(html);
        FDocument->PrepareDocument();
        MiseEnPage();
        break;
    }
    // MiseEnPage does nothing without a parent, so a control created alone gets its first layout
    // here.
    case QEvent::ParentChange: MiseEnPage(); break;
    // Enabling changes colours, not sizes, and Tracer reads the state at painting time.
    case QEvent::EnabledChange: update(); break;
    default: break;
    }
}

bool TVWCustomRadioCheck::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(AEvent);
        std::vector<THtmlBlock*> blocs;
        std::vector<THtmlInLine*> inlines;
        FDocument->GetContentsAt({aide->pos().x(), aide->pos().y()}, blocs, inlines);
        QString titre;
        // The nearest text wins: titles of inline nodes are tried before those of blocks, and the
        // first one found is used.
        for (THtmlInLine* n : inlines)
            if (!n->Title().isEmpty()) {
                titre = n->Title();
                break;
            }
        if (titre.isEmpty())
            for (THtmlBlock* n : blocs)
                if (!n->Title().isEmpty()) {
                    titre = n->Title();
                    break;
                }
        // Without a title the event goes on to Qt, which can show the control's own tooltip.
        if (!titre.isEmpty()) {
            // shown again as soon as the mouse reaches another node
            QToolTip::showText(aide->globalPos(), titre, this, QRect(aide->pos(), QSize(1, 1)), 300);
            return true;
        }
    }
    return QAbstractButton::event(AEvent);
}

// ---- Mouse and links -----------------------------------------------------------------------------

bool TVWCustomRadioCheck::DeclencherHitNode(const THitNodeEvent& AEvent, QPoint APoint, TEtatSouris AEtat)
{
    // The result says whether the handler took the event. Without a handler, or with no node under
    // the point, the answer is false and the click goes on as usual.
    if (!AEvent) return false;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    FDocument->GetContentsAt({APoint.x(), APoint.y()}, blocs, inlines);
    if (blocs.empty() && inlines.empty()) return false;
    return AEvent(this, AEtat, blocs, inlines);
}

bool TVWCustomRadioCheck::hitButton(const QPoint& APos) const
{
    // The whole surface reacts, including the gap between box and caption.
    return rect().contains(APos);
}

void TVWCustomRadioCheck::mousePressEvent(QMouseEvent* AEvent)
{
    QAbstractButton::mousePressEvent(AEvent);
    // Kept for TestClic, which compares it with the point of release.
    FPointDown = PointDe(AEvent);
    DeclencherHitNode(HitNodeMouseDown, FPointDown, {AEvent->buttons(), AEvent->modifiers()});
}

void TVWCustomRadioCheck::mouseMoveEvent(QMouseEvent* AEvent)
{
    QAbstractButton::mouseMoveEvent(AEvent);
    const QPoint p = PointDe(AEvent);
    THtmlContent* noeud = nullptr;
    if (FRectCaption.Contains({p.x(), p.y()}) && FDocument->HitTest(p.x(), p.y(), noeud) && noeud) {
        if (!noeud->URL().isEmpty()) {
            // The pointer is often on text inside the link, so the enclosing anchor is what gets
            // remembered, or the node itself if there is none.
            THtmlContent* lien = THtmlDocument::GetAHrefParent(noeud);
            FLien = lien ? lien : noeud;
            AffecterCurseur(this, 25);
            // Leaves before the end of the method, so HitNodeMouseMove is not raised over a link.
            return;
        }
        if (THtmlDocument::TestInLineType(noeud, {TypeHtmlInLine::hiInput})) {
            AffecterCurseur(this, 25);
            return;
        }
    }
    // Forgetting the link here makes the next click count for the box again.
    FLien = nullptr;
    unsetCursor();
    DeclencherHitNode(HitNodeMouseMove, p, {AEvent->buttons(), AEvent->modifiers()});
}

void TVWCustomRadioCheck::mouseReleaseEvent(QMouseEvent* AEvent)
{
    const QPoint p = PointDe(AEvent);
    if (AEvent->button() == Qt::LeftButton) {
        // the click of the left button: a link or the screen may take it, and then the box
        // keeps its state
        if (TestClic(p, {AEvent->buttons() | Qt::LeftButton, AEvent->modifiers()})) {
            // The press had put the button down, and the base handler that would raise it is
            // skipped on this path.
            setDown(false);
            AEvent->accept();
            return;
        }
        QAbstractButton::mouseReleaseEvent(AEvent);
        return;
    }
    QAbstractButton::mouseReleaseEvent(AEvent);
    // Other buttons can raise a node event but do not change the state, so the result is not used.
    TestClic(p, {AEvent->buttons() | AEvent->button(), AEvent->modifiers()});
}

bool TVWCustomRadioCheck::TestClic(QPoint APoint, TEtatSouris AEtat)
{
    // True means that the click has been used up. Outside the caption, or when the mouse moved too
    // far since the press, it is left to the button.
    if (!FRectCaption.Contains({APoint.x(), APoint.y()})) return false;
    const int distance = QApplication::styleHints()->mouseDoubleClickDistance();
    if (std::abs(APoint.x() - FPointDown.x()) > distance || std::abs(APoint.y() - FPointDown.y()) > distance) return false;
    if (FLien && AEtat.Boutons.testFlag(Qt::LeftButton)) {
        // By default the link opens and the box keeps its state; OnBeforeBrowse may change either.
        // With executer false and cocher true, nothing opens and the click toggles the box.
        bool executer = true;
        bool cocher = false;
        THtmlContent* lien = FLien;
        if (OnBeforeBrowse) OnBeforeBrowse(this, lien, executer, cocher);
        // the event may have rebuilt the caption
        if (executer && FLien == lien) OuvrirUrl(lien->URL());
        return !cocher;
    }
    return DeclencherHitNode(HitNodeMouseUp, APoint, AEtat);
}

// ---- Check box ---------------------------------------------------------------------------------

TVWCustomCheckBox::TVWCustomCheckBox(QWidget* AOwner) : TVWCustomRadioCheck(AOwner)
{
    // Called here and not in the base constructor because EstRadio now answers for a check box.
    TerminerCreation();
}

void TVWCustomCheckBox::SetState(TCheckBoxState AValeur)
{
    // Beyond this test the value has changed, so OnClick fires for changes made by the program as
    // well as by the user, unless FClicsDesactives is set.
    if (AValeur == FState) return;
    FState = AValeur;
    update();
    if (!FClicsDesactives) DeclencherOnClick();
}

void TVWCustomCheckBox::SetChecked(bool AValeur)
{
    // Clears the grayed state in both cases; from grayed, false is a real change and fires the
    // event.
    SetState(AValeur ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TVWCustomCheckBox::Click()
{
    // The cycle is unchecked, checked, grayed if allowed, unchecked. SetState raises OnClick, so
    // it must not be raised here too. Grayed has a way out even when FAllowGrayed is off.
    switch (FState) {
    case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked:
        SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
    }
}

void TVWCheckBox::SetEtatSansClick(bool AValeur)
{
    const TNotifyEvent clic = OnClick;
    OnClick = {};
    // With OnClick empty, the notification in SetState finds nothing to call; the handler is put
    // back afterwards.
    SetState(AValeur ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
    OnClick = clic;
}

// ---- Radio button --------------------------------------------------------------------------------

TVWRadioButton::TVWRadioButton(QWidget* AOwner) : TVWCustomRadioCheck(AOwner)
{
    // unchecked: not a tab stop until checked
    TVWCustomRadioCheck::SetTabStop(false);
    TerminerCreation();
}

void TVWRadioButton::SetChecked(bool AValeur)
{
    // Also what stops the loop when Click, called at the end of this method, comes back with the
    // same value.
    if (AValeur == FChecked) return;
    FChecked = AValeur;
    // The tab stop follows the check, so Tab enters a group at its checked button.
    TVWCustomRadioCheck::SetTabStop(AValeur);
    update();
    // Unchecking ends here: it raises no event and leaves the rest of the group alone.
    if (!AValeur) return;
    // A group is made of the direct children of one parent that share FGroupeIndex, so buttons in
    // another panel are independent. They are unchecked before the event below fires.
    if (QWidget* parent = parentWidget())
        for (QObject* o : parent->children())
            if (auto* autre = dynamic_cast<TVWRadioButton*>(o); autre && autre != this && autre->FGroupeIndex == FGroupeIndex)
                autre->SetChecked(false);
    // Click calls SetChecked(true) again, which returns at once, and then raises OnClick, so the
    // event fires once.
    if (!FClicsDesactives) Click();
}

void TVWRadioButton::SetCheckedParProgramme(bool AValeur)
{
    // The previous value is saved rather than assumed false, so that nested calls do not switch
    // clicks back on too early.
    const bool ancien = FClicsDesactives;
    FClicsDesactives = true;
    try {
        SetChecked(AValeur);
    } catch (...) {
        FClicsDesactives = ancien;
        throw;
    }
    FClicsDesactives = ancien;
}

void TVWRadioButton::SetTabStop(bool AValeur)
{
    if (AValeur == TabStop()) return;
    TVWCustomRadioCheck::SetTabStop(AValeur);
    // Tab stop and check go together in both directions: making the button a tab stop checks it,
    // with its event, and SetChecked finds the focus policy already set.
    SetChecked(AValeur);
}

void TVWRadioButton::SurClic()
{
    // the click of a checked radio button changes nothing and says nothing
    if (!FChecked) Click();
}

void TVWRadioButton::Click()
{
    // Checks the button silently and unchecks the others first, so the handler sees the finished
    // state and is called once. On a button that is already checked the event still fires.
    SetCheckedParProgramme(true);
    DeclencherOnClick();
}
