/*
 * Scroll codes arrive from the scroll bar in Defiler, which reads the grid through the virtual
 * axis methods, moves it to a whole element with SetPremierElement and writes back the position
 * the bar should take. The other direction runs from MettreAJourAscenseur to DefinirPlage, which
 * measures the grid and sets range, page and FEchelle; every conversion between pixels and bar
 * units divides or multiplies by that shared scale. AjusterControles places the children of a bar,
 * and MettreAJourVisibilite asks the panel for a new layout when the bar appears or disappears.
 * Scroll bars are painted by an event filter that keeps their pictures in QPixmapCache.
 */
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QtMath>
#include <QStyleOptionSlider>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>

namespace {

// One row of the table below. GetBouton reads it by the numeric value of the button's type, so a
// type added to the enum needs its row at the same place.
struct TDescriptionBouton
{
    TypeCodeChar Glyphe;
    // 0 makes GetBouton pass an empty second glyph.
    TypeCodeChar GlypheBas;
    const char16_t* Hint;
    const char16_t* HintBas;
    // True gives the button a group number of its own and lets it come back up.
    bool Bascule;
};

// Glyphs of the icon font, hints and toggles of the standard buttons, in TypeBoutonInterne order.
constexpr TDescriptionBouton DescriptionsBoutons[NombreBoutonsInternes] = {
    {0xF002, 0, u"Rechercher dans les lignes affichées (Ctrl + F)", u"", false},
    {0xF0AD, 0, u"Personnaliser les colonnes de la liste", u"", false},
    {0xF040, 0, u"", u"", false},
    {0xF067, 0, u"", u"", false},
    {0xF014, 0, u"", u"", false},
    {0xE95D, 0xE96C, u"Tout réduire / Tout déployer", u"", true},
    {0xF188, 0, u"[DEBUG] Visualiser le contenu de la table d'affichage", u"", false},
    {0xEA0F, 0, u"", u"", true},
    {0xE961, 0xF03A, u"Ordonner par rubrique de famille", u"Présenter en liste simple", true},
    {0xE946, 0, u"Copier dans le presse-papier (format CSV)", u"", false},
    {0xE908, 0, u"Importer la liste (format CSV)", u"", false},
    {0xF077, 0, u"Intervertir cet élément avec le précédent", u"", false},
    {0xF078, 0, u"Intervertir cet élément avec le suivant", u"", false},
};

// Tests isHidden rather than isVisible: a child of a bar that is itself hidden is not visible, yet
// still counts as shown here. Layout and the decision to show a bar can therefore run before the
// bar is on screen. Null gives false, which covers buttons not created yet.
bool Montre(const QWidget* AWidget) { return AWidget && !AWidget->isHidden(); }

// A list's bars are painted again unchanged (each paint of the window around them, each new list of
// the same size), and the style's gradients cost as much as the list's cells: the picture of a
// bar is kept by everything it is drawn from. A bar with nothing to scroll is drawn without its
// slider: over an empty range the style lays one along the whole groove.
// The key of a bar's picture: every value its look depends on, each as 16-bit units after the
// prefix (built at each paint of every bar: a text of numbers cost more than the lookup itself).
// The palette goes in as the colours the style reads, those of its current group: each widget's
// palette is a copy of its own, so its cache key differs from one list to the next.
class TCleBarre
{
public:
    // Lowest 16 bits first: 0x00012345 over two words gives 0x2345, then 0x0001. The number of
    // words is fixed for a given value at its call, so two different sets of values cannot line up
    // into the same text.
    void Ajouter(quint64 AValeur, int ANombreMots)
    {
        for (int i = 0; i < ANombreMots; ++i, AValeur >>= 16) FMots.push_back(char16_t(AValeur & 0xFFFF));
    }
    QString Texte() const
    {
        QString cle = QStringLiteral("TPeintureBarre/");
        // The units are copied with an explicit length, so zero units inside the key do not end
        // it.
        cle.append(reinterpret_cast<const QChar*>(FMots.data()), FMots.size());
        return cle;
    }

private:
    // Room without heap allocation: the filter adds 28 units plus two per palette role, which fits
    // up to 34 roles.
    QVarLengthArray<char16_t, 96> FMots;
};

// Takes over the paint event of the scroll bar it is installed on. Returning false leaves the bar
// to its own paintEvent, returning true means the picture has been drawn here.
class TPeintureBarre : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override
    {
        if (AEvenement->type() != QEvent::Paint) return false;
        // Unchecked cast: the filter must be installed on scroll bars alone, as the constructor of
        // TVWAscenseurListe does.
        auto* barre = static_cast<QScrollBar*>(AObjet);
        // True for the 0..0 range set by DefinirPlage when everything fits. Such a bar takes the
        // cached path even under the mouse, since it has no slider to highlight; the hover flag
        // set by initFrom then becomes part of the key through option.state.
        const bool sansCurseur = barre->maximum() <= barre->minimum();
        QStyle* style = barre->style();
        // a part under the mouse or pressed shows its own state, and a transient bar fades: the
        // style's own paint then
        if (!sansCurseur && (barre->underMouse() || barre->isSliderDown() || QApplication::mouseButtons() != Qt::NoButton ||
                             style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, barre)))
            return false;
        QStyleOptionSlider option;
        option.initFrom(barre);
        option.orientation = barre->orientation();
        // initFrom fills state, rectangle, palette and direction from the widget but knows nothing
        // of orientation, so the flag is added by hand as QScrollBar does for its own option.
        if (option.orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        option.minimum = barre->minimum();
        option.maximum = barre->maximum();
        option.sliderPosition = barre->sliderPosition();
        option.sliderValue = barre->value();
        option.singleStep = barre->singleStep();
        option.pageStep = barre->pageStep();
        option.upsideDown = barre->invertedAppearance();
        option.subControls = QStyle::SubControls(QStyle::SC_All);
        if (sansCurseur) {
            option.maximum = option.sliderPosition = option.sliderValue = option.minimum;
            option.subControls &= ~QStyle::SubControls(QStyle::SC_ScrollBarSlider);
        }
        option.activeSubControls = QStyle::SC_None;
        const qreal ratio = barre->devicePixelRatioF();
        const QColor fond = barre->palette().color(barre->backgroundRole());
        TCleBarre c;
        c.Ajouter(quintptr(style), 4);
        for (int r = 0; r < QPalette::NColorRoles; ++r) c.Ajouter(option.palette.color(QPalette::ColorRole(r)).rgba(), 2);
        // Width and height are enough: the rectangle of a widget's option starts at 0,0, so the
        // bar's place in its parent does not change the picture.
        c.Ajouter(quint32(option.rect.width()), 2);
        c.Ajouter(quint32(option.rect.height()), 2);
        // The exact bits of the ratio: a window moved to a screen with another scale gets a
        // picture of its own instead of a stretched one.
        c.Ajouter(std::bit_cast<quint64>(ratio), 4);
        c.Ajouter(quint32(option.state), 2);
        c.Ajouter(quint32(option.subControls), 2);
        for (const int v : {option.minimum, option.maximum, option.sliderPosition, option.pageStep}) c.Ajouter(quint32(v), 2);
        // Two flags in one unit: inverted appearance is worth 2 and right-to-left 1, giving values
        // 0 to 3.
        c.Ajouter(quint32(int(option.upsideDown) * 2 + int(option.direction == Qt::RightToLeft)), 1);
        c.Ajouter(fond.rgba(), 2);
        c.Ajouter(quint32(barre->autoFillBackground()), 1);
        const QString cle = c.Texte();
        QPixmap image;
        if (!QPixmapCache::find(cle, &image)) {
            // Size in device pixels, rounded up so that the last partial pixel is kept: 101 pixels
            // at ratio 1.25 make 126.25, hence 127.
            image = QPixmap(QSize(qCeil(option.rect.width() * ratio), qCeil(option.rect.height() * ratio)));
            // Set before a painter is opened, so that the style draws in the widget's logical
            // coordinates and drawPixmap below shows the picture at its logical size.
            image.setDevicePixelRatio(ratio);
            // what Qt fills under the bar before its paint
            image.fill(barre->autoFillBackground() ? fond : QColor(Qt::transparent));
            QPainter peintre(&image);
            peintre.setFont(barre->font());
            style->drawComplexControl(QStyle::CC_ScrollBar, &option, &peintre, barre);
            // The painter is closed before the insertion: a pixmap still being painted is copied
            // in depth instead of shared.
            peintre.end();
            // The result is not needed: if the cache refuses the picture or drops it later, this
            // paint still uses the local one and a later paint builds it again.
            QPixmapCache::insert(cle, image);
        }
        QPainter peintre(barre);
        peintre.drawPixmap(0, 0, image);
        return true;
    }
};

} // namespace

// 1 has its own ordinal ("1er"), 2 to 10 share "ème", so 3 gives "3ème niveau". Anything else, 0
// and negatives included, gives an empty hint.
QString HintBoutonNiveau(int32_t ANiveau)
{
    if (ANiveau == 1) return QStringLiteral("Réduire / Déployer le 1er niveau");
    if (ANiveau >= 2 && ANiveau <= 10) return QStringLiteral("Réduire / Déployer le %1ème niveau").arg(ANiveau);
    return {};
}

// ---------------------------------------------------------------- common part

TVWAscenseurListe::TVWAscenseurListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe, Qt::Orientation AKind)
    : inherited(AOwner), FSkinListe(ASkinListe), FListe(ASkinListe->Liste())
{
    FScrollBar = new TVWScrollBar(AKind, this);
    // The filter is a child of the scroll bar, so Qt destroys both together and no pointer to it
    // is kept.
    FScrollBar->installEventFilter(new TPeintureBarre(FScrollBar));
    FScrollBar->OnBeforeChange = TVWScrollBar::TOnBeforeChange::De<&TVWAscenseurListe::SurAvantChangement>(this);
    FScrollBar->OnBeginScroll = TNotifyEvent::De<&TVWAscenseurListe::SurDebutDefilement>(this);
    FScrollBar->OnEndScroll = TNotifyEvent::De<&TVWAscenseurListe::SurFinDefilement>(this);
    FScrollBar->OnScroll = TScrollEvent::De<&TVWAscenseurListe::Defiler>(this);
    OnPostResize = TNotifyEvent::De<&TVWAscenseurListe::SurPostResize>(this);
    SetColor(CouleurGrise());
}

TVWAscenseurListe::~TVWAscenseurListe()
{
    // The bar owns the added buttons whatever their parent. A button destroyed elsewhere has
    // cleared its QPointer, and deleting null does nothing.
    for (const QPointer<TVWFlatBoutonImage>& b : FBoutonsAjoutes) delete b.data();
}

// Records the button at its rank and takes ownership through the destructor. It neither sets a
// parent nor lays the bar out: the button gets its place at the next AjusterControles.
void TVWAscenseurListe::InsererBoutonAjoute(TVWFlatBoutonImage* ABouton, int32_t AIndex)
{
    // Any index outside 0..size appends, so -1 means "at the end".
    if (AIndex < 0 || AIndex > FBoutonsAjoutes.size()) FBoutonsAjoutes.append(ABouton);
    else FBoutonsAjoutes.insert(AIndex, ABouton);
}

void TVWAscenseurListe::SurAvantChangement(QObject*, bool& AAccepter)
{
    // The same test opens Defiler: this one refuses the change before it starts, the other keeps
    // the grid still if a scroll code arrives anyway.
    AAccepter = !FListe->EditionRectEnCours();
}

void TVWAscenseurListe::SurDebutDefilement(QObject*)
{
    if (FSkinListe->OnBeginScroll) FSkinListe->OnBeginScroll(this);
}

void TVWAscenseurListe::SurFinDefilement(QObject*)
{
    // The thumb is first aligned with the element the grid really starts on, so the panel's
    // handler sees the bar and the grid in agreement.
    SynchroniserPosition();
    if (FSkinListe->OnEndScroll) FSkinListe->OnEndScroll(this);
}

void TVWAscenseurListe::SurPostResize(QObject*) { AjusterControles(); }

void TVWAscenseurListe::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // The contents follow at once as well: the panel reads them right after placing the bar.
    AjusterControles();
}

// Pixels to bar units, rounded down: at a scale of 3, 1000 pixels give 333. Negative results of a
// subtraction become 0, and the upper bound keeps the conversion to 32 bits in range.
int32_t TVWAscenseurListe::EnUnites(int64_t APixels) const
{
    return int32_t(std::clamp<int64_t>(APixels / FEchelle, 0, INT32_MAX));
}

// Turns a scroll code into a new first element and the matching APosition. The examples below use
// one fixed row and 100 scrollable rows of 20 pixels with a 1-pixel line, in a grid 200 pixels
// high: F = 1, N = 101, L = 1, E = 200.
void TVWAscenseurListe::Defiler(QObject*, TScrollCode ACode, int32_t& APosition)
{
    // A change is refused while a cell is edited in place.
    if (FListe->EditionRectEnCours()) {
        // Handing back the current value keeps the thumb where it is.
        APosition = FScrollBar->value();
        return;
    }
    // F is the first scrollable index, N the end of the range, E the grid's extent and L the line
    // width. T, the first element now shown after the fixed ones, is changed by scLineDown when it
    // is hidden.
    const int32_t F = PremierDefilable(), N = Nombre(), E = EtendueGrille(), L = LargeurLigne();
    int32_t T = PremierDefile();
    int64_t fixe = 0;
    // Fixed elements are added one by one because Somme covers the scrollable part. A hidden one
    // has size 0 and brings no line. In the example fixe = 21.
    for (int32_t i = 0; i < F; ++i)
        if (const int32_t t = TailleElement(i); t != 0) fixe += t + L;
    // W is the room left for scrolled elements: 200 - 21 = 179.
    const int64_t W = E - fixe;
    // Pixels already scrolled out above T: with T = 4, three rows of 21, so 63.
    const int64_t cache = Somme(F, T);

    // Back to the first scrollable element, at position 0.
    const auto haut = [&] {
        APosition = 0;
        SetPremierElement(F);
    };
    const auto bas = [&] {
        // The thumb's last position, which is independent of the element chosen below.
        APosition = FScrollBar->Max() - FScrollBar->PageSize() + (FEchelle == 1 ? L : 0);
        // Walking up from the last element, the first one that no longer fits in the grid. The
        // line after the last element is not needed for it to fit: a grid shrunk to its
        // elements holds them all.
        const int64_t depasse = Somme(F, N) - L - W;
        if (depasse > 0) {
            // The element holding the last excess pixel is the last one to leave out. In the
            // example depasse = 2100 - 1 - 179 = 1920; offset 1919 falls in row 92, so the grid
            // starts at 93 and rows 93 to 100 take 167 pixels of 179. Without the -1, an excess
            // ending exactly on a row's edge would drop one row too many.
            const int32_t i = IndexAuDecalage(F, N, depasse - 1);
            if (i >= 0) SetPremierElement(i + 1);
        }
    };

    switch (ACode) {
    case TScrollCode::scLineUp:
        if (T <= F) {
            haut();
        } else if (const int32_t t = TailleElement(T - 1); t > 0) {
            // One shown element comes back, so its size and line leave the hidden part: from T =
            // 4, 63 - 21 = 42.
            APosition = EnUnites(cache - t - L);
            SetPremierElement(T - 1);
        } else if (cache > 0) {
            // The nearest shown element above: the one holding the last pixel before T.
            const int32_t i = IndexAuDecalage(F, T, cache - 1);
            APosition = EnUnites(cache - TailleElement(i) - L);
            SetPremierElement(i);
        } else {
            // Everything between F and T is hidden: no pixel lies above, so this is already the
            // top.
            haut();
        }
        break;
    case TScrollCode::scLineDown: {
        if (T >= N) break;
        // Steps over hidden elements first, or the key press would show no movement. The value of
        // cache stays right after T changes, as the skipped elements add nothing to it.
        if (TailleElement(T) == 0)
            if (const int32_t j = SuivanteNonNulle(T, N); j >= 0) T = j;
        // One step is taken while the elements from T on still overflow the grid; once they fit,
        // bas() settles the end position so that no empty space opens under the last element.
        if (fixe + Somme(T, N) - L > E) {
            APosition = EnUnites(cache + TailleElement(T) + L);
            SetPremierElement(T + 1);
        } else {
            bas();
        }
        break;
    }
    case TScrollCode::scPageUp:
        if (cache > W) {
            // Looks for the element cut by the top of the previous page; the one after it becomes
            // first. With T = 20, cache = 399 and the offset is 399 - 179 - 1 = 219, which falls
            // in row 11. The grid starts at 12, and rows 12 to 19 fill 168 pixels just before the
            // old first row.
            const int32_t i = IndexAuDecalage(F, T, cache - W - 1);
            const int64_t position = Somme(F, i + 1);
            if (position <= 0) {
                haut();
            } else {
                APosition = EnUnites(position);
                SetPremierElement(i + 1);
            }
        } else {
            haut();
        }
        break;
    case TScrollCode::scPageDown: {
        // First element that does not fit whole with its line in the current page: with T = 4,
        // nine rows make 189 > 179, so i = 12. -1 means that the rest fits, hence the jump to the
        // end.
        const int32_t i = IndexAuDecalage(T, N, W);
        if (i < 0) {
            bas();
            break;
        }
        const int64_t A = Somme(T, i + 1);
        if (cache + A >= GetTailleTotale() - E) {
            bas();
        } else {
            APosition = EnUnites(cache + A);
            // The cut element becomes the first of the next page. The lower bound F + 1 matters at
            // the top of the list, when the first element alone is larger than the room: i would
            // be F and the page would not move.
            SetPremierElement(std::max(F + 1, i));
        }
        break;
    }
    case TScrollCode::scPosition:
    case TScrollCode::scTrack: {
        // Back to pixels, in 64 bits because units times scale can pass the 32-bit range.
        const int64_t demande = int64_t(APosition) * FEchelle;
        // The thumb may stop anywhere but the grid starts on a whole element: position 50 falls in
        // row 3, so the bar is brought back to 42, where that row begins.
        const int32_t i = IndexAuDecalage(F, N, demande);
        if (i < 0) break;
        // The end of the track is tested before the first element. On a list barely too long, say
        // Max 188 and PageSize 179, the end is reached at 10, still inside the first 20-pixel row;
        // testing i == F first would send the thumb back to the top.
        if (APosition >= FScrollBar->Max() - FScrollBar->PageSize() + 1) bas();
        else if (i == F) haut();
        else if (Somme(i, N) - L <= W) bas();
        else {
            APosition = EnUnites(Somme(F, i));
            SetPremierElement(i);
        }
        break;
    }
    case TScrollCode::scTop: haut(); break;
    case TScrollCode::scBottom: bas(); break;
    // Nothing to move; the alignment at the end of a scroll is done by SurFinDefilement.
    case TScrollCode::scEndScroll: break;
    }
}

void TVWAscenseurListe::MettreAJourAscenseur()
{
    // The grid corrects its first row and column before the measures, since DefinirPlage may
    // compute the position from them.
    FListe->AjusterTopLeft();
    const int64_t total = std::max<int64_t>(1, GetTailleTotale());
    // Total and page are at least 1 and the page never exceeds the total. An empty list gives 1
    // and 1, and a list that fits gives two equal values: both disable the bar.
    DefinirPlage(total, std::max<int64_t>(1, std::min(total, EtendueVisible())));
}

// Does nothing by default; the horizontal and vertical bars both override it.
void TVWAscenseurListe::SynchroniserPosition() {}

void TVWAscenseurListe::DefinirPlage(int64_t ATotal, int64_t APage)
{
    const bool actif = ATotal > APage;
    FScrollBar->setEnabled(actif);
    if (!actif) {
        // nothing to scroll: the range of an earlier, narrower extent would still draw its thumb
        FScrollBar->SetParamsEtPage(0, 0, 0, 0);
        return;
    }
    // Totals past the range are scaled; positions keep mapping to whole elements through Defiler.
    const int64_t echelle = ATotal > PlageMaximum ? (ATotal + PlageMaximum - 1) / PlageMaximum : 1;
    // For 3,000,000,000 pixels the scale is rounded up to 3 and the range becomes 1,000,000,000.
    // The bar's present value is counted in the old units, so a change of scale recomputes it from
    // the grid; otherwise it is kept.
    const bool changee = echelle != FEchelle;
    // Assigned before EnUnites is called on the next line, as that method divides by it.
    FEchelle = echelle;
    const int32_t position = changee ? EnUnites(Somme(PremierDefilable(), PremierDefile())) : FScrollBar->value();
    // The page stays at 1 or more after the division.
    FScrollBar->SetParamsEtPage(0, int32_t(ATotal / echelle), position, int32_t(std::max<int64_t>(1, APage / echelle)));
}

// The scroll bar counts among the children, so either it or one shown button is enough to keep the
// bar.
bool TVWAscenseurListe::NecessaireSelonEnfants() const
{
    for (const QObject* o : children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->isHidden()) return true;
    return false;
}

void TVWAscenseurListe::MettreAJourVisibilite()
{
    // During a grouped update of the panel the work is handed to it, and nothing is measured or
    // shown here.
    if (FSkinListe->EnMiseAJour()) {
        FSkinListe->DifFererAscenseurs();
        return;
    }
    const bool besoin = NecessaireSelonEnfants();
    AjusterControles();
    // The two are equal exactly when the state must change: needed but hidden, or shown but not
    // needed. The panel is laid out in those cases alone, which avoids a new layout at each call.
    if (besoin == isHidden()) {
        setVisible(besoin);
        FSkinListe->AjusterDisposition();
    }
}

void TVWAscenseurListe::Tracer(TCanvas& ACanvas)
{
    inherited::Tracer(ACanvas);
    ACanvas.Brush.Color = CouleurBordure();
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    // The one-pixel frame is why the AjusterControles methods place children from 1 and give them
    // two pixels less than the bar's thickness.
    ACanvas.FrameRect(Rect(0, 0, width(), height()));
}

// ---------------------------------------------------------------- horizontal bar

TVWAscenseurHListe::TVWAscenseurHListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe)
    : inherited(AOwner, ASkinListe, Qt::Horizontal)
{
    setObjectName(QStringLiteral("AscenseurH"));
    SetCaption({});
    FScrollBar->setObjectName(QStringLiteral("ScrollH"));
    FLabelExtraction = CreerLabel(QStringLiteral("Extraction"));
    FLabelExtraction->SetColor(NuancesGris[5]);
    TFont f = FLabelExtraction->Font();
    f.Color = clBlack;
    FLabelExtraction->SetFont(f);
    FLabelSelection = CreerLabel(QStringLiteral("Selection"));
    FLabelSelection->SetColor(clGray);
    f = FLabelSelection->Font();
    f.Color = clWhite;
    FLabelSelection->SetFont(f);
    resize(width(), ASkinListe->GetHauteurAscenseurH());
}

// Creates a label with no text. Automatic sizing is off because AjusterControles sets its
// geometry; the width given here is provisional. The label is opaque so that its background colour
// shows.
TVWLabel* TVWAscenseurHListe::CreerLabel(const QString& ANom)
{
    auto* l = new TVWLabel(this);
    l->setObjectName(ANom);
    l->SetCaption({});
    l->SetAutoSize(false);
    l->SetAlignment(TAlignment::taCenter);
    l->SetLayout(TVerticalAlignment::taVerticalCenter);
    l->resize(height(), l->height());
    l->SetTransparent(false);
    return l;
}

// From left to right: selection label, extraction label, added buttons, then the scroll bar in
// what remains.
void TVWAscenseurHListe::AjusterControles()
{
    const int32_t h = height();
    int32_t x = 1;
    for (TVWLabel* l : {FLabelSelection, FLabelExtraction}) {
        if (!Montre(l)) continue;
        const int32_t w = l->TailleTexte(0).cx + 10;
        l->setGeometry(x, 1, w, h - 2);
        x += w;
    }
    int32_t s = 0;
    for (const QPointer<TVWFlatBoutonImage>& b : FBoutonsAjoutes)
        if (Montre(b)) s += b->width() + 1;
    // Least room wanted for the scroll bar, counted in squares of the bar's inner height: four
    // when it can scroll, three when disabled. With a height of 18 that is 64 or 48 pixels.
    if (Montre(FScrollBar)) s += (FScrollBar->isEnabled() ? 4 : 3) * (h - 2);
    // When the labels leave too little room, buttons and scroll bar move left over them instead of
    // running past the right edge. With a width of 200, x = 150 and s = 98, x becomes 102.
    if (width() - x < s) x = width() - s;
    for (const QPointer<TVWFlatBoutonImage>& b : FBoutonsAjoutes) {
        if (!Montre(b)) continue;
        b->setGeometry(x, 1, h - 2, h - 2);
        x += b->width() + 1;
    }
    if (Montre(FScrollBar)) {
        // The scroll bar starts under the scrolled columns if the panel asked for it, but never
        // before the end of the buttons.
        const int32_t gauche = std::max(FGaucheDemandee, x);
        FScrollBar->setGeometry(gauche, 1, std::max(0, width() - gauche - (FAjuste ? 1 : 0)), h - 2);
    }
    // The strip between the controls and the scroll bar is painted by Tracer and depends on the
    // positions just set.
    update();
}

void TVWAscenseurHListe::MettreAJourVisibilite()
{
    if (FSkinListe->EnMiseAJour()) {
        FSkinListe->DifFererAscenseurs();
        return;
    }
    // Added buttons do not keep the bar.
    const bool besoin = Montre(FScrollBar) || Montre(FLabelExtraction) || Montre(FLabelSelection);
    AjusterControles();
    if (besoin == isHidden()) {
        setVisible(besoin);
        FSkinListe->AjusterDisposition();
    }
}

void TVWAscenseurHListe::Tracer(TCanvas& ACanvas)
{
    inherited::Tracer(ACanvas);
    if (!Montre(FScrollBar)) return;
    int32_t droite = 0;
    // Finds the right edge of the last shown control other than the scroll bar; the gap up to the
    // bar is then filled. With no such control it starts at 1, inside the frame.
    for (const QObject* o : children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w != FScrollBar && Montre(w))
            droite = std::max(droite, w->x() + w->width());
    ACanvas.Brush.Color = NuancesGris[3];
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.FillRect(Rect(droite + 1, 1, FScrollBar->x(), height() - 1));
}

int32_t TVWAscenseurHListe::TailleElement(int32_t AIndice) const
{
    // Hidden and out-of-range columns both give 0, so Defiler can ask for T - 1 or T without
    // checking bounds.
    return AIndice >= 0 && AIndice < FListe->ColCount() ? FListe->ColWidth(AIndice) : 0;
}

int32_t TVWAscenseurHListe::PremierDefilable() const { return FListe->FixedCols(); }
int32_t TVWAscenseurHListe::PremierDefile() const { return FListe->LeftCol(); }
int32_t TVWAscenseurHListe::Nombre() const { return FListe->ColCount(); }
int32_t TVWAscenseurHListe::EtendueGrille() const { return FListe->width(); }

int32_t TVWAscenseurHListe::LargeurLigne() const
{
    const TListOptions o = FListe->Options();
    // Either kind of vertical line, on fixed or scrolled columns, is enough for a line to be
    // counted after each shown column.
    return o.Contient(TListOption::goFixedVertLine) || o.Contient(TListOption::goVertLine) ? FListe->ListLineWidth() : 0;
}

int64_t TVWAscenseurHListe::Somme(int32_t ADebut, int32_t AFin) const
{
    // An empty interval is worth 0, the usual case when the grid is at its start and Defiler sums
    // from F to T.
    if (AFin <= ADebut) return 0;
    return FListe->ColWidthsArray().Somme(ADebut, AFin, LargeurLigne(), FListe->DefaultColWidth());
}

int32_t TVWAscenseurHListe::IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage) const
{
    if (AFin <= ADebut) return -1;
    return FListe->ColWidthsArray().IndexAuDecalage(ADebut, AFin, ADecalage, LargeurLigne(), FListe->DefaultColWidth());
}

int32_t TVWAscenseurHListe::SuivanteNonNulle(int32_t ADebut, int32_t AFin) const
{
    if (AFin <= ADebut) return -1;
    return FListe->ColWidthsArray().SuivanteNonNulle(ADebut, AFin, FListe->DefaultColWidth());
}

int64_t TVWAscenseurHListe::GetTailleTotale() const
{
    const int64_t s = Somme(FListe->FixedCols(), FListe->ColCount());
    // The line after the last column is removed: three columns of 100 give 303 - 1 = 302. With all
    // columns hidden the sum is 0 and must not become negative.
    return s > 0 ? s - LargeurLigne() : 0;
}

void TVWAscenseurHListe::SetPremierElement(int32_t AIndice)
{
    // An index outside the scrollable part leaves the grid where it is.
    if (AIndice >= FListe->FixedCols() && AIndice < FListe->ColCount()) FListe->SetLeftCol(AIndice);
}

void TVWAscenseurHListe::SynchroniserPosition()
{
    // With a single column the bar keeps its own value instead of being aligned with that column's
    // start.
    if (FListe->ColCount() == 1) return;
    FScrollBar->setValue(int32_t(Somme(FListe->FixedCols(), FListe->LeftCol()) / FEchelle));
}

// Measured from the panel's width, less the vertical bar and one pixel when that bar is shown,
// otherwise less two. The fixed columns are then taken off: 400 - 19 - 30 = 351 for a bar of 18
// and a fixed limit of 30. The result becomes the page of the scroll bar.
int64_t TVWAscenseurHListe::EtendueVisible() const
{
    int32_t w = FSkinListe->width() -
                (FSkinListe->AscenseurVVisible() ? FSkinListe->GetLargeurAscenseurV() + 1 : 2);
    TInfoDessinListe info;
    FListe->CalcDrawInfoXY(info, std::max(w, 1), std::max(FListe->height(), 1));
    w -= info.LimiteFixeX;
    return std::max(w, 0);
}

// ---------------------------------------------------------------- vertical bar

TVWAscenseurVListe::TVWAscenseurVListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe)
    : inherited(AOwner, ASkinListe, Qt::Vertical)
{
    setObjectName(QStringLiteral("AscenseurV"));
    SetCaption({});
    resize(ASkinListe->GetLargeurAscenseurV(), height());
    FScrollBar->setObjectName(QStringLiteral("ScrollV"));
}

// Creates the button on first request and returns the same one afterwards. It is born hidden, so
// asking for it does not change the layout; BoutonExiste tests for it without creating it.
TVWSkinListeBoutonImage* TVWAscenseurVListe::GetBouton(TypeBoutonInterne AType)
{
    // A reference to the slot, so the assignment below also stores the button.
    TVWSkinListeBoutonImage*& b = FBoutons[size_t(AType)];
    if (b) return b;
    const TDescriptionBouton& d = DescriptionsBoutons[size_t(AType)];
    const TypeOrnaFontRatio ratio =
        AType == TypeBoutonInterne::bDeploiement ? TypeOrnaFontRatio::rMoyen : TypeOrnaFontRatio::rNormal;
    const TColor couleur = AType == TypeBoutonInterne::bVisuTableAff ? clRed : clNone;
    b = new TVWSkinListeBoutonImage(FSkinListe, FListe, AType != TypeBoutonInterne::bRecherche);
    b->setParent(this);
    b->SetInfoChars(TypeInfoChar::CreateBasic(d.Glyphe, couleur, TypeOrnaFontState::efsNormal, ratio),
                    d.GlypheBas ? TypeInfoChar::CreateBasic(d.GlypheBas, clNone, TypeOrnaFontState::efsNormal, ratio)
                                : TypeInfoChar::Empty());
    b->setObjectName(QLatin1Char('_') + NomValeur(AType));
    b->SetShowHint(true);
    b->SetTabStop(false);
    b->hide();
    b->SetDrawButtonFace(false);
    if (d.Bascule) {
        b->SetAllowAllUp(true);
        // The group number is the type's own value (5, 7 and 8 for the present toggles), so no two
        // standard toggles share a group.
        b->SetGroupIndex(int32_t(AType));
    }
    b->HintHaut = QString::fromUtf16(d.Hint);
    b->HintBas = QString::fromUtf16(d.HintBas);
    if (!b->HintHaut.isEmpty()) b->SetHint(b->HintHaut);
    // The two arrows carry their direction as a signed step, -1 and 1.
    if (AType == TypeBoutonInterne::bFlecheHaut) b->Tag = -1;
    if (AType == TypeBoutonInterne::bFlecheBas) b->Tag = 1;
    b->OnClick = TNotifyEvent::De<&TVWAscenseurVListe::ClicBouton>(this);
    return b;
}

void TVWAscenseurVListe::ClicBouton(QObject* ASender)
{
    // The slot's rank is the button's type, so finding the sender gives back the type to pass on.
    // An unknown sender is ignored.
    for (size_t i = 0; i < FBoutons.size(); ++i)
        if (FBoutons[i] == ASender) {
            FSkinListe->ClicBoutonInterne(TypeBoutonInterne(i), FBoutons[i]);
            return;
        }
}

TVWSkinListeBoutonImage* TVWAscenseurVListe::CreerBoutonNiveau(const QString& ANom, const TypeInfoChar& AGlyphe, int32_t ATag)
{
    auto* b = new TVWSkinListeBoutonImage(FSkinListe, FListe, true);
    b->setParent(this);
    b->SetInfoChar(AGlyphe);
    b->setObjectName(QLatin1Char('_') + ANom);
    b->SetShowHint(true);
    b->SetTabStop(false);
    b->SetDrawButtonFace(false);
    // The tag is the button's slot in FBoutonsNiveaux, and ClicNiveau passes it to the panel as it
    // is: the panel receives a slot, not a level number.
    b->Tag = ATag;
    b->OnClick = TNotifyEvent::De<&TVWAscenseurVListe::ClicNiveau>(this);
    return b;
}

void TVWAscenseurVListe::ClicNiveau(QObject* ASender)
{
    if (const auto* b = dynamic_cast<const TVWSkinListeBoutonImage*>(ASender)) FSkinListe->ClicBoutonNiveau(b->Tag);
}

void TVWAscenseurVListe::CreerBoutonsNiveaux()
{
    // Every entry goes, the no-grouping button too, until the panel shows it again.
    for (TVWSkinListeBoutonImage*& b : FBoutonsNiveaux) {
        delete b;
        b = nullptr;
    }
    const int32_t n = FSkinListe->GetNombreNiveaux();
    for (int32_t i = 0; i < n; ++i) {
        // Slots run from the deepest level to the first: with three levels, slot 0 holds level 3
        // and slot 2 level 1. AjusterControles walks the slots backwards, so level 1 ends up on
        // top. Slot 9 is also the one of the no-grouping button, so the two uses stay apart up to
        // nine levels.
        const int32_t niveau = n - i;
        const TypeInfoChar glyphe = TypeInfoChar::CreateBaseString(
            QStringLiteral("%1%2").arg(QChar(char16_t(0xE95D))).arg(niveau), clNone, TypeOrnaFontState::efsNormal);
        TVWSkinListeBoutonImage* b = CreerBoutonNiveau(QStringLiteral("%1Cumul").arg(niveau), glyphe, i);
        b->SetHint(HintBoutonNiveau(niveau));
        b->show();
        FBoutonsNiveaux[size_t(i)] = b;
    }
}

void TVWAscenseurVListe::AfficherBoutonSansCumul(bool AVisible)
{
    // Without group levels a request to show is ignored, while a request to hide still goes
    // through.
    if (FSkinListe->GetNombreNiveaux() == 0 && AVisible) return;
    TVWSkinListeBoutonImage*& b = FBoutonsNiveaux[IndexSansCumul];
    if (b) {
        b->setVisible(AVisible);
    } else if (AVisible) {
        b = CreerBoutonNiveau(QStringLiteral("SansCumul"),
                              TypeInfoChar::CreateBasic(0x0030, clNone, TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal),
                              IndexSansCumul);
        b->show();
    }
    // The button may be the first or the last shown child, which decides whether the whole bar is
    // needed.
    MettreAJourVisibilite();
}

// Stacks the shown buttons as squares in a fixed order, whatever the order of their creation, then
// gives the rest of the height to the scroll bar. With a width of 18 the side is 16 and the
// buttons start at 1, 18, 35.
void TVWAscenseurVListe::AjusterControles()
{
    const int32_t cote = width() - 2;
    int32_t y = 1;
    const auto placer = [&](QWidget* w) {
        // A hidden or missing button takes no place, so those after it move up.
        if (!Montre(w)) return;
        w->setGeometry(1, y, cote, cote);
        y += cote + 1;
    };
    using B = TypeBoutonInterne;
    for (B t : {B::bRecherche, B::bCle, B::bCrayon, B::bPlus, B::bPoubelle, B::bDeploiement, B::bStat, B::bCumulEnListe})
        placer(FBoutons[size_t(t)]);
    for (int32_t i = NombreBoutonsNiveaux - 1; i >= 0; --i) placer(FBoutonsNiveaux[size_t(i)]);
    for (const QPointer<TVWFlatBoutonImage>& b : FBoutonsAjoutes) placer(b);
    for (B t : {B::bExport, B::bImport, B::bFlecheHaut, B::bFlecheBas, B::bVisuTableAff}) placer(FBoutons[size_t(t)]);
    // After three buttons y = 52, so a bar 300 high leaves 247 pixels. The height stops at 0 when
    // the buttons fill the bar.
    if (Montre(FScrollBar)) FScrollBar->setGeometry(1, y, cote, std::max(0, height() - y - 1));
    update();
}

int32_t TVWAscenseurVListe::HauteurMinimale() const
{
    const int32_t cote = width() - 2;
    int32_t boutons = 0;
    // Counts the same step of side plus one as AjusterControles: with a width of 18 and three
    // buttons, 32 + 51 = 83.
    for (const QObject* o : children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w != FScrollBar && Montre(w)) boutons += cote + 1;
    return 2 * cote + boutons;
}

int32_t TVWAscenseurVListe::TailleElement(int32_t AIndice) const
{
    return AIndice >= 0 && AIndice < FListe->RowCount() ? FListe->RowHeight(AIndice) : 0;
}

int32_t TVWAscenseurVListe::PremierDefilable() const { return FListe->FixedRows(); }
int32_t TVWAscenseurVListe::PremierDefile() const { return FListe->TopRow(); }
int32_t TVWAscenseurVListe::Nombre() const { return FListe->RowCount(); }
int32_t TVWAscenseurVListe::EtendueGrille() const { return FListe->height(); }

int32_t TVWAscenseurVListe::LargeurLigne() const
{
    const TListOptions o = FListe->Options();
    // Same rule as for columns, with the horizontal lines.
    return o.Contient(TListOption::goFixedHorzLine) || o.Contient(TListOption::goHorzLine) ? FListe->ListLineWidth() : 0;
}

int64_t TVWAscenseurVListe::Somme(int32_t ADebut, int32_t AFin) const
{
    if (AFin <= ADebut) return 0;
    return FListe->RowHeightsArray().Somme(ADebut, AFin, LargeurLigne(), FListe->DefaultRowHeight());
}

int32_t TVWAscenseurVListe::IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage) const
{
    if (AFin <= ADebut) return -1;
    return FListe->RowHeightsArray().IndexAuDecalage(ADebut, AFin, ADecalage, LargeurLigne(), FListe->DefaultRowHeight());
}

int32_t TVWAscenseurVListe::SuivanteNonNulle(int32_t ADebut, int32_t AFin) const
{
    if (AFin <= ADebut) return -1;
    return FListe->RowHeightsArray().SuivanteNonNulle(ADebut, AFin, FListe->DefaultRowHeight());
}

int64_t TVWAscenseurVListe::GetTailleTotale() const
{
    const int64_t s = Somme(FListe->FixedRows(), FListe->RowCount());
    return s > 0 ? s - LargeurLigne() : 0;
}

void TVWAscenseurVListe::SetPremierElement(int32_t AIndice)
{
    if (AIndice >= FListe->FixedRows() && AIndice < FListe->RowCount()) FListe->SetTopRow(AIndice);
}

void TVWAscenseurVListe::SynchroniserPosition()
{
    // The sum is in pixels and the bar in units, hence the division; it also brings long lists
    // back into 32 bits.
    FScrollBar->setValue(int32_t(Somme(FListe->FixedRows(), FListe->TopRow()) / FEchelle));
}

int64_t TVWAscenseurVListe::EtendueVisible() const
{
    int64_t h = FSkinListe->height() - (FSkinListe->AscenseurHVisible() ? FSkinListe->GetHauteurAscenseurH() + 1 : 2);
    h -= FSkinListe->HauteurZoneLibre();
    const int32_t L = LargeurLigne();
    // Hidden fixed rows take neither height nor line. A panel of 300 without horizontal bar, free
    // zone or fixed bottom rows, with one fixed row of 20 and a line of 1, leaves 298 - 21 = 277.
    for (int32_t i = 0; i < FListe->FixedRows(); ++i)
        if (const int32_t t = FListe->RowHeight(i); t > 0) h -= t + L;
    h -= FSkinListe->GetHauteurFixedBottomRows();
    return std::max<int64_t>(h, 0);
}

void TVWAscenseurVListe::DesactiverBoutonsRecherche()
{
    // Saved once: a second call would save the disabled states.
    if (FSauvegardeBoutons) return;
    FSauvegardeBoutons = std::make_unique<QList<TSauvegardeBouton>>();
    const auto sauver = [this](TVWFlatBoutonImage* ABouton) {
        // Standard and level buttons are created on demand, so many slots may be null.
        if (!ABouton) return;
        // The state is read before the button is disabled, otherwise false would be saved for all
        // of them.
        FSauvegardeBoutons->append({ABouton, ABouton->isEnabled(), ABouton->Down()});
        ABouton->SetEnabled(false);
    };
    using B = TypeBoutonInterne;
    // The pencil, bin, export, import and table-view buttons are not in this list and keep their
    // state.
    for (B t : {B::bRecherche, B::bCle, B::bPlus, B::bDeploiement, B::bStat, B::bCumulEnListe, B::bFlecheHaut,
                B::bFlecheBas})
        sauver(FBoutons[size_t(t)]);
    for (const QPointer<TVWFlatBoutonImage>& b : FBoutonsAjoutes) sauver(b.data());
    for (TVWSkinListeBoutonImage* b : FBoutonsNiveaux) sauver(b);
}

void TVWAscenseurVListe::RestaurerBoutons()
{
    if (!FSauvegardeBoutons) return;
    // Buttons are held by QPointer: a level button deleted meanwhile by CreerBoutonsNiveaux reads
    // as null and is skipped.
    for (const TSauvegardeBouton& s : *FSauvegardeBoutons)
        if (s.Bouton) {
            s.Bouton->SetEnabled(s.Enabled);
            s.Bouton->SetDown(s.Down);
        }
    // The saved list also serves as the "already disabled" mark, so releasing it lets
    // DesactiverBoutonsRecherche work again.
    FSauvegardeBoutons.reset();
}
