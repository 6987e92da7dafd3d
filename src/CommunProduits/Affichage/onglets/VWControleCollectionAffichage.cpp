/*
 * Builds one widget per visible object of a collection, lays the widgets out along the strip and
 * turns pointer actions into page activations. The collection's current object is the one state
 * that says which tab is current: tabs ask for it at each paint, measure and click, and keep no
 * copy. A hovered tab hands itself to the shared timer, whose ticks open its menu, watch the
 * pointer while a pop-up is shown and end the hover. A click or a menu choice first asks the
 * owner, then activates the object, and only on success refreshes the strip and notifies the
 * owner. Layout has to follow each change of tabs, size or current object, since the current tab
 * alone escapes shrinking.
 */
#include "CommunProduits/Affichage/onglets/VWControleCollectionAffichage.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "core/Exception.h"
#include "core/containers/FabriqueurAdresseCollection.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

// Appended to an object's identifier, hence the leading space.
VW_RESOURCESTRING(SOubliDescription, " Oubli de la description !");

namespace {

constexpr int32_t LongueurMin = 40;
// Applied on both sides of the caption after scaling to the screen's DPI, whereas LongueurMin is
// used as it stands.
constexpr int32_t MargeLibelle = 6;
const TColor CouleurFondNormalOnglet = HtmlColor(0xD9DBDC);
const TColor CouleurFondSurvolParam = HtmlColor(0xEDEDED);
const TColor CouleurSeparateur = HtmlColor(0xC5C5C5);

// Returns a reference to the pointer, so that creation and finalisation write the same variable.
TUTabTimer*& InstanceTimer()
{
    static TUTabTimer* instance = nullptr;
    return instance;
}

} // namespace

// Frees the process's tab timer with the other singletons.
class TSingletonTUTabTimer : public TClasseFinalisable
{
    VW_CLASS(TSingletonTUTabTimer, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonTUTabTimer)
public:
    static void Finaliser()
    {
        // The pointer goes back to null after the delete: tabs destroyed later ask Instance() and
        // must find no timer.
        delete InstanceTimer();
        InstanceTimer() = nullptr;
    }
};

// ---- The tab ----------------------------------------------------------------------------------

const QString& TGraphicTab::NomPolice()
{
    static const QString nom = QStringLiteral("DejaVu Sans");
    return nom;
}

// An object with an initialised InfoChar gives a glyph tab, which is square and has no menu; this
// is settled here for the tab's whole life. The resize comes before SetLibelle, because a glyph
// tab in a horizontal strip takes its width from its height. Virtual methods reached from here run
// in this class's version, not in a derived tab's; a later Disposer measures again with the
// derived one.
TGraphicTab::TGraphicTab(TVWControleCollectionAffichage* AControle, TObjetAffichage* AObjet)
    : QWidget(AControle), FObjet(AObjet), FControle(AControle), FPeutOuvrirMenu(!AObjet->InfoChar().Initialized())
{
    // Qt then erases nothing before a paint, so each background method has to fill the whole tab.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(AObjet->Hint());
    setEnabled(AObjet->Actif() && TVWControleCollectionAffichage::ActifDansSaFenetre(AControle));
    if (AControle->Orientation() == TOrientationGraphicTab::OGT_Horizontal)
        resize(width(), AControle->height());
    else
        resize(AControle->width(), height());
    SetLibelle(AObjet->Libelle());
}

TGraphicTab::~TGraphicTab()
{
    // Raised first, as the timer's tick leaves alone a tab that carries this flag.
    FEnDestruction = true;
    // the shared timer forgets a tab that goes
    if (TUTabTimer* timer = TUTabTimer::Instance(); timer && timer->Onglet() == this) timer->Arreter();
}

QString TGraphicTab::GetLibelle(int32_t AGenre) const
{
    if (AGenre == 0 || FObjet->Libelle2().isEmpty()) return FObjet->Libelle();
    return FObjet->Libelle2();
}

// GetLargeur gives the length along the strip: the width in a horizontal strip, the height in a
// vertical one. The other dimension is kept, so the caller sets it beforehand.
void TGraphicTab::SetLibelle(const std::optional<QString>& ATexte)
{
    FLibelle = ATexte ? *ATexte : GetLibelle(FControle->GenreLibelle());
    if (FControle->Orientation() == TOrientationGraphicTab::OGT_Horizontal)
        resize(FPeutOuvrirMenu ? std::max(LongueurMin, GetLargeur(FControle->GenreLibelle())) : height(), height());
    else
        resize(width(), std::max(LongueurMin, GetLargeur(FControle->GenreLibelle())));
    update();
}

bool TGraphicTab::EstCourant() const
{
    const TCollectionAffichage* collection = FControle->Collection();
    return collection && collection->ObjetAffichageCourant() == FObjet;
}

// APoint is in the tab's coordinates when AEnClient is true, in screen coordinates otherwise. The
// current tab answers only over the length its bold caption needs, counted from its left edge; any
// other tab answers over its whole surface.
bool TGraphicTab::PointDansOnglet(QPoint APoint, bool AEnClient) const
{
    const QPoint p = AEnClient ? APoint : mapFromGlobal(APoint);
    const QRect zone = EstCourant() ? QRect(0, 0, MesurerLibelle(FLibelle), height()) : rect();
    return zone.contains(p);
}

// Measures on a recording canvas, so no paint need be in progress. Bold is used even for a tab
// that is not current, so that becoming current, which turns the caption bold, does not change the
// length. With margins of 6, a text of 100 pixels gives 112, and one of 20 gives 32, raised to 40.
int32_t TGraphicTab::MesurerLibelle(const QString& ATexte) const
{
    TRecordingCanvas canvas;
    canvas.Font.Name = NomPolice();
    canvas.Font.SetSize(TaillePolice);
    canvas.Font.Style = {TFontStyle::fsBold};
    return std::max(LongueurMin, canvas.TextWidth(ATexte) + 2 * ScaleSelonDPI(MargeLibelle));
}

int32_t TGraphicTab::GetLargeur(int32_t AGenre)
{
    // A glyph tab is as long as it is high, whatever the kind of caption.
    if (!FPeutOuvrirMenu) return height();
    return MesurerLibelle(GetLibelle(AGenre));
}

// -- Drawing --

void TGraphicTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas canvas(p, Bounds(0, 0, width(), height()));
    Dessiner(canvas);
}

// The order matters: background, then font, then the colour correction, which needs the colour
// AppliquerPolice has just set, and the glyph or caption last. Being current outranks being
// hovered, and only a plain tab gets a separator.
void TGraphicTab::Dessiner(TCanvas& ACanvas)
{
    if (EstCourant()) {
        DessinerFondCourant(ACanvas);
    } else if (FSurvole) {
        DessinerFondSurvol(ACanvas);
    } else {
        DessinerFondNormal(ACanvas);
        DessinerSeparateur(ACanvas);
    }
    AppliquerPolice(ACanvas);
    // the dark mode's white caption does not read on a light fill (a group's under the hover)
    if (TVWControleCollectionAffichage::ActifDansSaFenetre(this)) ACanvas.Font.Color = CouleurLisibleSur(CouleurSousLibelle(), ACanvas.Font.Color);
    if (!FPeutOuvrirMenu) {
        // The glyph's square takes three fifths of the tab's width and is centred: a width of 30
        // gives a side of 18, starting at x = 6.
        const int32_t cote = int32_t(std::trunc(width() * 3.0 / 5.0));
        // Works on a local value, so the tab's text colour is not written into the display object.
        TypeInfoChar info = FObjet->InfoChar();
        info.FontColor = ACanvas.Font.Color;
        TracerInfoCharCouleurs(ACanvas, Bounds((width() - cote) / 2, (height() - cote) / 2, cote, cote), info,
                               TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    } else {
        DessinerLibelle(ACanvas);
    }
}

void TGraphicTab::DessinerFondCourant(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = FObjet->GetCouleurOnglet();
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
}

void TGraphicTab::DessinerFondSurvol(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurSurvol();
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
}

TColor TGraphicTab::CouleurSurvol() const
{
    // A work group takes its own middle colour on the main form; any other object, or the
    // settings' look, the light grey (a paint handler never raises)
    const auto* groupe = dynamic_cast<const TGroupeDeTravail*>(FObjet);
    return FControle->Look == TypeLook::lookMainForm && groupe ? groupe->GetJeuCouleurs().CouleurMoyen
                                                               : CouleurFondSurvolParam;
}

// Has to choose in the same order as Dessiner (current, hovered, plain); otherwise the caption's
// colour would be adapted to a background that is not the one painted.
TColor TGraphicTab::CouleurSousLibelle() const
{
    if (EstCourant()) return FObjet->GetCouleurOnglet();
    return FSurvole ? CouleurSurvol() : CouleurFondNormalOnglet;
}

void TGraphicTab::DessinerFondNormal(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurFondNormalOnglet;
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
}

// The line stands on the left edge and parts the tab from the preceding object of the collection.
// The first object has none, nor has the tab just after the current one, whose coloured fill
// already marks the limit; without a current object no line is drawn at all.
void TGraphicTab::DessinerSeparateur(TCanvas& ACanvas)
{
    const TCollectionAffichage* collection = FObjet->Collection();
    const int32_t index = FObjet->IndexDansCollection();
    if (!collection || index <= 0 || !collection->ObjetAffichageCourant()) return;
    if (collection->ObjetAffichageCourant() == collection->GetItemFromIndex(index - 1)) return;
    const int32_t h = height();
    ACanvas.Pen.Color = CouleurSeparateur;
    ACanvas.Pen.Width = 1;
    // Half the tab's height, centred: for a height of 30 the line runs from y = 7 to y = 22.
    const int32_t y = (h - h / 2) / 2;
    ACanvas.MoveTo(0, y);
    ACanvas.LineTo(0, y + h / 2);
}

// The disabled state is tested first, so a disabled tab is greyed and not bold even when it is
// current. The test ignores the window's own state, as the colour correction in Dessiner does.
void TGraphicTab::AppliquerPolice(TCanvas& ACanvas)
{
    ACanvas.Font.Name = NomPolice();
    ACanvas.Font.SetSize(TaillePolice);
    ACanvas.Font.Style = {};
    if (!TVWControleCollectionAffichage::ActifDansSaFenetre(this)) {
        ACanvas.Font.Color = CouleurTexte(false);
    } else if (EstCourant()) {
        ACanvas.Font.Color = clWhite;
        ACanvas.Font.Style = {TFontStyle::fsBold};
    } else {
        ACanvas.Font.Color = clBlack;
    }
}

// Needs the font already set on the canvas, since the text is measured with it. The rectangle
// starts at the left edge and is as wide as the caption with its margins, but no wider than the
// tab: a text of 50 with margins of 6 gives 62 in a tab of 80, and 40 in a tab shrunk to 40.
TRect TGraphicTab::GetRectLibelle(TCanvas& ACanvas)
{
    const TSize taille = ACanvas.TextExtent(FLibelle);
    return Bounds(0, (height() - taille.cy) / 2, std::min(width(), taille.cx + 2 * ScaleSelonDPI(MargeLibelle)), taille.cy);
}

void TGraphicTab::DessinerLibelle(TCanvas& ACanvas)
{
    // A clear brush and transparent text leave the background painted just before visible behind
    // the letters.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.SetBkMode(TBkMode::TRANSPARENT);
    TracerTexteAligneDansRect(ACanvas, GetRectLibelle(ACanvas), FLibelle, NumeroAlignement(TAlignment::taCenter),
                              ACanvas.Font.Style, {}, clNone);
}

// -- Mouse --

void TGraphicTab::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    EntreeSouris();
}

void TGraphicTab::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    // the window system also tells a leave when a pop-up shows over the pointer: the pointer
    // still on the tab is no leave (the timer's tick tells the real one)
    if (rect().contains(mapFromGlobal(TUTabTimer::PositionCurseur()))) return;
    SortieSouris();
}

void TGraphicTab::EntreeSouris()
{
    if (!isEnabled() || !FControle->isEnabled()) return;
    FSurvole = true;
    if (FControle->OnPageEnter) FControle->OnPageEnter(FControle, FObjet);
    // The current tab looks the same hovered or not, so it needs no repaint.
    if (!EstCourant()) update();
    TUTabTimer* timer = TUTabTimer::Creer();
    // The wait starts again from zero for each tab entered. The time of the last menu closing is
    // left as it is, which lets the next tab open its menu without the wait.
    timer->SetTempsSurvol(0);
    timer->SetOnglet(this);
    timer->start();
}

// Ends the hover, from a leave event, from the timer's tick or from the closing of the menu. While
// a pop-up is shown or the tab's own menu is not yet done closing, the call does nothing and the
// tab keeps its hovered look; TerminerSurvol calls again later.
void TGraphicTab::SortieSouris()
{
    TUTabTimer* timer = TUTabTimer::Instance();
    if (!isEnabled() || !timer || TUTabTimer::MenuOuvert() || FMenuAffiche) return;
    // the timer follows another tab when this one's leave comes late
    if (!timer->Onglet() || timer->Onglet() == this) timer->Arreter();
    FSurvole = false;
    if (FControle->OnPageLeave) FControle->OnPageLeave(FControle, FObjet);
    if (!EstCourant()) update();
}

void TGraphicTab::mousePressEvent(QMouseEvent* AEvent)
{
    // While this is set the timer's tick does nothing, so no menu opens under a pressed button.
    if (AEvent->button() == Qt::LeftButton) FBoutonEnfonce = true;
    QWidget::mousePressEvent(AEvent);
}

void TGraphicTab::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // a button pressed elsewhere and released here makes no click
    if (AEvent->button() != Qt::LeftButton || !FBoutonEnfonce) return;
    FBoutonEnfonce = false;
    if (rect().contains(AEvent->position().toPoint())) Clic();
}

// The context menu request opens the same menu as the hover, without the wait. When no menu was
// opened the event is ignored, so Qt offers it to the parent widget.
void TGraphicTab::contextMenuEvent(QContextMenuEvent* AEvent)
{
    bool traite = false;
    OuvrirMenu(AEvent->pos(), traite);
    if (traite) AEvent->accept();
    else AEvent->ignore();
}

// Each test may stop the click before anything has changed: a disabled tab or strip, the tab
// already current, the owner's refusal. The timer is stopped before the activation, so the menu
// does not open over the page just chosen; the next entry of the pointer starts it again.
void TGraphicTab::Clic()
{
    if (!isEnabled() || !FControle->isEnabled()) return;
    if (EstCourant() && !PeutReactiver()) return;
    if (!FControle->PeutActiverPage(this)) return;
    if (TUTabTimer* timer = TUTabTimer::Instance()) timer->stop();
    // The owner is told only if the object was really activated.
    if (ActiverObjetAffichage(FObjet, false, 0)) FControle->ActiverPage(this, false);
}

// -- The hover menu --

void TGraphicTab::OuvrirMenu(QPoint APoint, bool& ATraite)
{
    // Becomes true only when a menu is about to be shown; callers rely on it to know whether the
    // request was used.
    ATraite = false;
    if (!FPeutOuvrirMenu || !PointDansOnglet(APoint, true)) return;
    QMenu* menu = CreerMenu();
    if (!menu) return;
    ATraite = true;
    // once closed (after its hiding): the hover ends and the menu goes from the event loop
    QPointer<TGraphicTab> onglet(this);
    // QMenu hides before the chosen action sends its signal, so deleting the menu here would
    // destroy the action before SurClicMenu runs. The zero-delay call lets that signal go through
    // first. The guarded pointer covers a tab freed in the meantime.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, onglet] {
        QTimer::singleShot(0, menu, [menu, onglet] {
            // Must be cleared before TerminerSurvol, because SortieSouris gives up while it is
            // set.
            if (onglet) onglet->FMenuAffiche = false;
            if (TUTabTimer* timer = TUTabTimer::Instance()) timer->TerminerSurvol();
            menu->deleteLater();
        });
    });
    // the leave that the pop-up's showing sends the tab is no leave
    FMenuAffiche = true;
    // Returns at once, unlike exec, so the timer goes on ticking and can close the menu when the
    // pointer goes elsewhere.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

// The menu is a child of the tab and is freed by OuvrirMenu once closed; a menu without entries or
// only partly built is freed here.
QMenu* TGraphicTab::CreerMenu()
{
    auto* menu = new QMenu(this);
    try {
        menu->setObjectName(FObjet->Identifiant());
        // Closing must not delete the menu by itself, as the handler set in OuvrirMenu does it.
        menu->setAttribute(Qt::WA_DeleteOnClose, false);
        RemplirMenu(menu, FObjet->SousCollection());
        if (menu->actions().isEmpty()) {
            delete menu;
            return nullptr;
        }
        return menu;
    } catch (const std::exception& e) {
        delete menu;
        // Stopping the timer keeps the tick from trying the same failing menu again every 100 ms;
        // the pointer has to enter a tab anew.
        if (TUTabTimer* timer = TUTabTimer::Instance()) timer->Arreter();
        SignalerExceptionIgnoree(QStringLiteral("TGraphicTab.CreerMenu"), TexteException(e));
        return nullptr;
    }
}

// Calls itself for each object that has visible sub-objects, so the menu is as deep as the
// collections. An object whose sub-objects are all hidden becomes a plain entry. The entries hold
// bare pointers to the display objects, which must therefore outlive the menu.
void TGraphicTab::RemplirMenu(QMenu* AParent, TCollectionAffichage* ACollection)
{
    if (!ACollection) return;
    for (int32_t i = 0; i < ACollection->Nombre(); ++i) {
        TObjetAffichage* objet = ACollection->GetItemFromIndex(i);
        if (!objet || !objet->Visible()) continue;
        QString libelle = objet->Libelle();
        // A missing caption shows up in the menu itself: identifier "Stock" reads "Stock Oubli de
        // la description !".
        if (libelle.isEmpty()) libelle = objet->Identifiant() + LoadResString(SOubliDescription);
        QIcon icone;
        if (const TGraphic* image = objet->GetImageMenu()) icone = QIcon(QPixmap::fromImage(image->Image()));
        const TCollectionAffichage* sous = objet->SousCollection();
        if (sous && sous->NombreVisibles() > 0) {
            QMenu* sousMenu = AParent->addMenu(icone, libelle);
            sousMenu->menuAction()->setData(QVariant::fromValue(static_cast<void*>(objet)));
            RemplirMenu(sousMenu, objet->SousCollection());
        } else {
            QAction* action = AParent->addAction(icone, libelle);
            action->setData(QVariant::fromValue(static_cast<void*>(objet)));
            // Only plain entries are connected; choosing the title of a submenu just unfolds it.
            // With the tab as receiver, the connection ends with the tab.
            QObject::connect(action, &QAction::triggered, this, [this, objet] { SurClicMenu(objet); });
        }
    }
}

// The owner is asked about the tab's object, not about the deeper one chosen. The update then runs
// without matching the tabs again: it lays the strip out and announces the tab of the object now
// current.
void TGraphicTab::SurClicMenu(TObjetAffichage* AObjet)
{
    if (!FControle->PeutActiverPage(this)) return;
    if (ActiverObjetAffichage(AObjet, true, 0)) FControle->MettreAJourOnglets(true);
}

// By default nothing beyond the tick's own tests keeps the menu open; a derived tab can add a zone
// of its own.
bool TGraphicTab::GarderMenuOuvert(QPoint)
{
    return false;
}

// ---- The shared timer -------------------------------------------------------------------------

std::function<QPoint()> TUTabTimer::PositionCurseur = [] { return QCursor::pos(); };
std::function<bool()> TUTabTimer::ApplicationActive = [] {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
};
std::function<int64_t()> TUTabTimer::HeureMs = [] { return QDateTime::currentMSecsSinceEpoch(); };

TUTabTimer::TUTabTimer()
{
    setInterval(Intervalle);
    connect(this, &QTimer::timeout, this, &TUTabTimer::TraiterTopSurvol);
}

TUTabTimer* TUTabTimer::Instance()
{
    return InstanceTimer();
}

TUTabTimer* TUTabTimer::Creer()
{
    if (!InstanceTimer()) {
        InstanceTimer() = new TUTabTimer();
        // Registered only when the timer is created, so a process in which no tab was ever hovered
        // has nothing to free.
        TClasseFinalisable::Enregistrer<TSingletonTUTabTimer>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return InstanceTimer();
}

bool TUTabTimer::MenuOuvert()
{
    // Qt answers for any pop-up, a combo box's list included, not just for a tab's menu.
    return QApplication::activePopupWidget() != nullptr;
}

// Leaves the time of the last menu closing untouched, since the tick still compares against it.
void TUTabTimer::Arreter()
{
    stop();
    FOnglet = nullptr;
    FTempsSurvol = 0;
}

// One tick has three outcomes once the tab qualifies: with a pop-up shown, keep or close it; with
// the pointer on the tab, wait or open the menu; with the pointer elsewhere, end the hover. A lost
// tab or an inactive application stops the timer instead.
void TUTabTimer::TraiterTopSurvol()
{
    TGraphicTab* onglet = FOnglet.data();
    if (!onglet || !ApplicationActive()) {
        stop();
        return;
    }
    if (!onglet->PeutOuvrirMenu() || onglet->BoutonEnfonce() || onglet->EnDestruction()) return;
    const QPoint curseur = PositionCurseur();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* sous = QApplication::widgetAt(curseur);
        if ((sous == onglet && onglet->PointDansOnglet(curseur, false)) || onglet->GarderMenuOuvert(curseur)) return;
        // No widget under the pointer means it has left the application's windows. A pointer over
        // any menu, submenus included, keeps everything open.
        if (!sous || !qobject_cast<QMenu*>(sous->window())) {
            // another window: the menu closes as on Escape
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(popup, &appui);
            // The key press may already have closed the pop-up, so the release is sent only if the
            // same one is still active.
            if (QApplication::activePopupWidget() == popup) QApplication::sendEvent(popup, &relache);
        }
        // The hover is not ended here: the closing of the menu leads to TerminerSurvol, which does
        // it.
        return;
    }
    if (onglet->PointDansOnglet(curseur, false)) {
        // For 1500 ms after a menu closes, the next one opens at the first tick: closed at 10000,
        // a tick at 10900 finds 900 and opens. Otherwise the time grows by 100 a tick, reaches
        // 1500 at the fifteenth and the sixteenth opens. The equality test requires the interval
        // to divide the delay exactly.
        const bool fermetureRecente = FDerniereFermeture != 0 && HeureMs() - FDerniereFermeture < DelaiOuvertureMs;
        if (fermetureRecente || FTempsSurvol == DelaiOuvertureMs) {
            bool traite = false;
            onglet->OuvrirMenu(onglet->mapFromGlobal(curseur), traite);
        } else {
            FTempsSurvol += interval();
        }
        return;
    }
    onglet->SortieSouris();
}

// If the pointer is still on the tab, the hovered look stays until the real leave.
void TUTabTimer::TerminerSurvol()
{
    if (TGraphicTab* onglet = FOnglet.data(); onglet && !onglet->PointDansOnglet(PositionCurseur(), false))
        onglet->SortieSouris();
    // Comes after the use of FOnglet, which it clears. With the timer stopped, a pointer still
    // resting on the tab does not reopen the menu; it must leave and come back.
    Arreter();
    FDerniereFermeture = HeureMs();
}

// ---- The strip --------------------------------------------------------------------------------

TVWControleCollectionAffichage::TVWControleCollectionAffichage(QWidget* AOwner) : QWidget(AOwner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width(), 30);
}

TVWControleCollectionAffichage::~TVWControleCollectionAffichage()
{
    Destroying();
    // The tabs are freed while the strip is still whole. Called from a destructor, this virtual
    // method runs in this class's version.
    ViderOnglets();
}

void TVWControleCollectionAffichage::SetAlignment(TAlignment A)
{
    FAlignment = A;
    Disposer();
}

void TVWControleCollectionAffichage::SetOrientation(TOrientationGraphicTab A)
{
    FOrientation = A;
    Disposer();
}

TGraphicTab* TVWControleCollectionAffichage::NouvelOnglet(TObjetAffichage* AObjet)
{
    // The function given by SetClasseOnglet can supply a derived tab; it must return a newly
    // allocated one, as the strip deletes it.
    TGraphicTab* onglet = FClasseOnglet ? FClasseOnglet(this, AObjet) : new TGraphicTab(this, AObjet);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    onglet->show();
    return onglet;
}

void TVWControleCollectionAffichage::ViderOnglets()
{
    // The list is emptied before the deletes, so code run by a tab's destruction finds no dangling
    // pointer in it.
    const QList<TGraphicTab*> onglets = std::exchange(FOnglets, {});
    for (TGraphicTab* onglet : onglets) delete onglet;
}

// Replaces all the tabs; a null collection just leaves the strip empty. The owner is not asked
// before the current page is announced.
void TVWControleCollectionAffichage::AffecterCollection(TCollectionAffichage* ACollection)
{
    FCollection = ACollection;
    if (TUTabTimer* timer = TUTabTimer::Instance()) timer->stop();
    ViderOnglets();
    if (!FCollection) return;
    const TObjetAffichage* courant = FCollection->ObjetAffichageCourant();
    // A current object that is missing, hidden or inactive is replaced, but only if the strip is
    // enabled. The walk goes backwards, so the last visible object is taken: with A, B and a
    // hidden C, the tabs are B, A and B becomes current.
    const bool nouveauCourant = ActifDansSaFenetre(this) && (!courant || !courant->Visible() || !courant->Actif());
    bool courantChoisi = false;
    TGraphicTab* ongletCourant = nullptr;
    for (int32_t i = FCollection->Nombre() - 1; i >= 0; --i) {
        TObjetAffichage* objet = FCollection->GetItemFromIndex(i);
        if (!objet || !objet->Visible()) continue;
        TGraphicTab* onglet = NouvelOnglet(objet);
        FOnglets.append(onglet);
        if (nouveauCourant && !courantChoisi) {
            FCollection->SetObjetAffichageCourant(objet);
            courantChoisi = true;
        }
        // Tested after the possible change of current object just above, so the object just chosen
        // is found too.
        if (!ongletCourant && FCollection->ObjetAffichageCourant() == objet) ongletCourant = onglet;
    }
    Disposer();
    if (ongletCourant && ActifDansSaFenetre(this)) ActiverPage(ongletCourant, true);
}

// With true, keeps the tabs as they are and only refreshes the layout and the current page. With
// false, matches the tabs to the collection but reuses those whose object remains, so their hover
// state or open menu survives.
void TVWControleCollectionAffichage::MettreAJourOnglets(bool ASansReconstruction)
{
    if (!FCollection) return;
    if (!ASansReconstruction) {
        // Starts with all the tabs and loses each one met again; what is left has no visible
        // object any more. Tabs C, B, A with B now hidden and D added at the end become D, C, A,
        // and B is deleted.
        QList<TGraphicTab*> restants = FOnglets;
        int32_t position = 0;
        for (int32_t i = FCollection->Nombre() - 1; i >= 0; --i) {
            TObjetAffichage* objet = FCollection->GetItemFromIndex(i);
            if (!objet || !objet->Visible()) continue;
            TGraphicTab* onglet = TrouverOnglet(objet);
            if (onglet) {
                restants.removeOne(onglet);
                FOnglets.removeOne(onglet);
                FOnglets.insert(position, onglet);
                onglet->setEnabled(objet->Actif() && ActifDansSaFenetre(this));
            } else {
                FOnglets.insert(position, NouvelOnglet(objet));
            }
            ++position;
        }
        for (TGraphicTab* onglet : restants) {
            FOnglets.removeOne(onglet);
            delete onglet;
        }
    }
    // The current page is announced at each update, even if it has not changed.
    if (TGraphicTab* onglet = TrouverOnglet(FCollection->ObjetAffichageCourant())) {
        Disposer();
        ActiverPage(onglet, false);
    }
    // The owner's handler has run since the previous layout, so the strip is laid out once more.
    Disposer();
}

// Chooses one kind of caption for the whole strip, sizes every tab, then places them. The list is
// in reverse order, so both alignments and the vertical layout still show the objects in the
// collection's order.
void TVWControleCollectionAffichage::Disposer()
{
    if (FOnglets.isEmpty()) return;
    const bool horizontal = FOrientation == TOrientationGraphicTab::OGT_Horizontal;
    const int32_t place = horizontal ? width() : height();
    int32_t somme = 0;
    for (TGraphicTab* onglet : std::as_const(FOnglets)) somme += onglet->GetLargeur(0);
    // The long captions must leave some room: a sum of 300 in a strip of 300 already switches to
    // the short ones.
    const int32_t genre = somme < place ? 0 : 1;
    const bool changement = genre != FGenreLibelle;
    // Set before the loops, because SetLibelle without a text reads the kind from the strip.
    FGenreLibelle = genre;
    if (!horizontal) {
        int32_t y = 0;
        for (qsizetype i = FOnglets.size() - 1; i >= 0; --i) {
            TGraphicTab* onglet = FOnglets[i];
            onglet->resize(width(), onglet->height());
            onglet->SetLibelle(std::nullopt);
            onglet->move(0, y);
            y += onglet->height();
        }
    } else {
        int32_t total = 0;
        int32_t largeurCourant = 0;
        for (TGraphicTab* onglet : std::as_const(FOnglets)) {
            // The height comes first, since a glyph tab derives its width from it.
            onglet->resize(onglet->width(), height());
            onglet->SetLibelle(std::nullopt);
            total += onglet->width();
            if (onglet->EstCourant()) largeurCourant = onglet->width();
        }
        FLargeurTotale = total;
        if (total > width()) {
            const int32_t reste = total - largeurCourant;
            // The current tab keeps its full width and the others share the rest. Strip 250, total
            // 400, current 100: the factor is 150 / 300 = 0.5 and a tab of 90 becomes 45. In a
            // strip narrower than the current tab the factor is negative and the others get width
            // 0; with the current tab alone, the factor stays 1.
            const double facteur = reste > 0 ? double(width() - largeurCourant) / double(reste) : 1.0;
            for (TGraphicTab* onglet : std::as_const(FOnglets))
                if (!onglet->EstCourant()) onglet->resize(std::max(0, int32_t(std::trunc(onglet->width() * facteur))), height());
        }
        if (FAlignment == TAlignment::taRightJustify) {
            int32_t x = width();
            for (TGraphicTab* onglet : std::as_const(FOnglets)) {
                x -= onglet->width();
                onglet->move(x, 0);
            }
        } else {
            int32_t x = 0;
            for (qsizetype i = FOnglets.size() - 1; i >= 0; --i) {
                FOnglets[i]->move(x, 0);
                x += FOnglets[i]->width();
            }
        }
    }
    if (changement) ApresChangementLibelles();
}

// Without a handler everything is allowed; with one, the answer starts at false, so the handler
// must say yes explicitly.
bool TVWControleCollectionAffichage::PeutActiverPage(TGraphicTab* AOnglet)
{
    if (!OnQueryPageActivate) return true;
    bool activer = false;
    OnQueryPageActivate(this, AOnglet->Objet(), activer);
    return activer;
}

// Does not change the current object, which the caller has already set. All the tabs are
// repainted, because the former current tab and the separators beside both tabs change too.
void TVWControleCollectionAffichage::ActiverPage(TGraphicTab* AOnglet, bool)
{
    update();
    for (TGraphicTab* onglet : std::as_const(FOnglets)) onglet->update();
    if (OnPageActivate) OnPageActivate(this, AOnglet->Objet());
}

TGraphicTab* TVWControleCollectionAffichage::TrouverOnglet(const TObjetAffichage* AObjet) const
{
    if (!AObjet) return nullptr;
    for (TGraphicTab* onglet : FOnglets)
        if (onglet->Objet() == AObjet) return onglet;
    return nullptr;
}

TGraphicTab* TVWControleCollectionAffichage::TrouverOngletParId(const QString& AIdentifiant) const
{
    for (TGraphicTab* onglet : FOnglets)
        if (onglet->Objet()->Identifiant().compare(AIdentifiant, Qt::CaseInsensitive) == 0) return onglet;
    return nullptr;
}

// Activates the object an address designates, without asking OnQueryPageActivate. The first
// identifier picks the tab, the next ones descend through its sub-collections. Null comes back for
// an empty address, an unknown first identifier, or a tab already current when AForcer is false;
// otherwise the tab is returned, even if the activation failed.
TGraphicTab* TVWControleCollectionAffichage::GetOngletParAdresse(const QString& AAdresse, bool AForcer)
{
    const std::unique_ptr<QStringList> ids = TFabriqueurAdresseCollection::SplitAdresse(AAdresse);
    if (!ids || ids->isEmpty()) return nullptr;
    TGraphicTab* resultat = TrouverOngletParId(ids->first());
    if (!resultat) return nullptr;
    if (FCollection && FCollection->ObjetAffichageCourant() && FCollection->ObjetAffichageCourant() == resultat->Objet()
        && !AForcer)
        return nullptr;
    // the target descends by the identifiers, the chain of current objects beside it; a level
    // without sub-collection ends the descent there
    TObjetAffichage* cible = resultat->Objet();
    TObjetAffichage* chaineCourante = FCollection ? FCollection->ObjetAffichageCourant() : nullptr;
    for (qsizetype i = 1; i < ids->size() && cible; ++i) {
        TCollectionAffichage* sous = cible->SousCollection();
        if (!sous) break;
        TObjetAffichage* suivant = sous->GetItemFromID(ids->at(i));
        // An unknown identifier falls back on that level's current object; if there is none, the
        // target is null and the descent ends.
        cible = suivant ? suivant : sous->ObjetAffichageCourant();
        chaineCourante = chaineCourante && chaineCourante->SousCollection()
                             ? chaineCourante->SousCollection()->ObjetAffichageCourant()
                             : nullptr;
    }
    // without a deepest target the tab's own object is activated with its owners
    const bool seul = cible && cible == chaineCourante;
    if (!cible) cible = resultat->Objet();
    if (ActiverObjetAffichage(cible, !seul, 0)) {
        Disposer();
        ActiverPage(resultat, true);
    }
    return resultat;
}

void TVWControleCollectionAffichage::DessinerFond(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurFond();
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
}

void TVWControleCollectionAffichage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas canvas(p, Bounds(0, 0, width(), height()));
    DessinerFond(canvas);
}

void TVWControleCollectionAffichage::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // A new size can change the kind of captions as well as the shrinking.
    Disposer();
    update();
}

void TVWControleCollectionAffichage::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() != QEvent::EnabledChange) return;
    // the window's own state (a wait, a modal box) is not the strip's
    const bool actif = ActifDansSaFenetre(this);
    // Each tab combines the strip's state with its own object's, so enabling the strip does not
    // enable an inactive object.
    for (TGraphicTab* onglet : std::as_const(FOnglets)) onglet->setEnabled(actif && onglet->Objet()->Actif());
    if (!actif) {
        // A disabled strip shows no current page; enabling it again sets none here.
        if (FCollection) FCollection->SetObjetAffichageCourant(nullptr);
        if (TUTabTimer* timer = TUTabTimer::Instance()) timer->stop();
    }
    // Losing the current object changes which tabs may shrink, hence the new layout.
    Disposer();
}
