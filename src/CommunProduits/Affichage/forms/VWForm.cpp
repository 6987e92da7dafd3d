/*
 * Carries a form from creation through placement, fitting to the work area, scrolling and painting
 * to its closing. The children's surface is FContenu, which fills the form directly until a bar is
 * first needed and then moves into a scroll area. The first showing drives most of the rest:
 * setVisible calls the hook, fits the form, settles the wanted position, shows the window and then
 * places it once. FPoint, FPointMemorise and FPositionAppliquee carry the placement between these
 * steps, so their order matters. A form embedded in another widget is no longer a window, and the
 * window steps test for that.
 */
#include "CommunProduits/Affichage/forms/VWForm.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "application/FichePrincipale.h"
#include "core/DictionnaireExtensions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The application object as owner stands for the main form.
QWidget* ProprietaireFiche(QObject* AOwner)
{
    if (AOwner && AOwner == QCoreApplication::instance()) return FichePrincipale();
    // An owner that is not a widget gives null, and the form then has no Qt parent.
    return qobject_cast<QWidget*>(AOwner);
}

// Answers false when the form has no native window yet or when the platform refuses the move.
bool DemarrerDeplacementSysteme(QWidget* AFiche)
{
    QWindow* fenetre = AFiche->windowHandle();
    return fenetre && fenetre->startSystemMove();
}

// Shared by all the forms; DefinirDemarreurDeplacement replaces it.
TVWCustomForm::TDemarreurDeplacement GDemarreur = &DemarrerDeplacementSysteme;

// poDesktopCenter is not listed because SetPosition stores it as poScreenCenter.
bool EstCentree(TPosition APosition)
{
    return APosition == TPosition::poScreenCenter || APosition == TPosition::poMainFormCenter
           || APosition == TPosition::poOwnerFormCenter;
}

// Bounds are the client's: the frame, when the platform draws one, is outside them.
void Placer(QWidget* AFiche, const QPoint& APoint)
{
    AFiche->setGeometry(QRect(APoint, AFiche->size()));
}

// A form that has not been shown may have no native window, and then it says nothing about a
// screen.
bool FenetreExiste(const QWidget* AFiche)
{
    return AFiche && AFiche->windowHandle() != nullptr;
}

} // namespace

TVWCustomForm::TVWCustomForm(QObject* AOwner)
    : QDialog(ProprietaireFiche(AOwner)), FContenu(new QWidget(this)), FPostResize([this] { DoPostResize(); })
{
    // The filter is how the form paints on its content: eventFilter catches the content's paint
    // events.
    FContenu->installEventFilter(this);
    // With the window context Escape works whichever child has the focus. The shortcut must exist
    // before InitialiserProprietes, since SetKeyPreview sets its state and passes over a null one.
    FEchap = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { SurEchap(); }, Qt::WindowShortcut);
    InitialiserProprietes();
}

// The form is taken off the list by hand because the hideEvent override no longer answers once the
// base destructors run.
TVWCustomForm::~TVWCustomForm()
{
    Destroying();
    OublierFicheAffichee(this);
    FToast = nullptr;
}

void TVWCustomForm::InitialiserProprietes()
{
    InitControleStandard(this);
    SetKeyPreview(true);
    FPosition = TPosition::poDesigned;
    FIdentifiantAide.clear();
    FResizeable = false;
    FSansBordure = false;
    FPoint = {};
    FPointMemorise = false;
    FBorderWidth = 1;
    AppliquerBordure();
}

void TVWCustomForm::TerminerCreation()
{
    // The minimum is 100 scaled to the form's current resolution; Incorporer lifts it again.
    const int32_t minimum = ScaleValeurDPI(100, GetPPICourant());
    setMinimumSize(minimum, minimum);
    // Forgets any placement made during construction, so that the first showing decides.
    FPositionAppliquee = false;
    FPoint = {};
    FPointMemorise = false;
    FStyleBordureRetire = false;
    FinInitialisation();
}

// --- border, properties ---

void TVWCustomForm::SetPosition(TPosition AValeur)
{
    // Folds the values into four: designed and the three centred ones. A value outside the list
    // leaves the position as it was.
    switch (AValeur) {
    case TPosition::poDesigned:
    case TPosition::poDefault:
    case TPosition::poDefaultPosOnly:
    case TPosition::poDefaultSizeOnly: FPosition = TPosition::poDesigned; break;
    case TPosition::poDesktopCenter: FPosition = TPosition::poScreenCenter; break;
    case TPosition::poScreenCenter:
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: FPosition = AValeur; break;
    default: break;   // not a position
    }
}

void TVWCustomForm::SetResizeable(bool AValeur)
{
    FResizeable = AValeur;
    AppliquerBordure();
}

void TVWCustomForm::SetSansBordure(bool AValeur)
{
    FSansBordure = AValeur;
    AppliquerBordure();
}

void TVWCustomForm::SetMaximiser(bool AValeur)
{
    FMaximiser = AValeur;
    AppliquerBordure();
}

// Works out style and icons from the three settings, then the window flags from those. No border
// wins over the rest, and the maximise button needs a resizeable form: SetMaximiser alone on a
// fixed form changes nothing visible.
void TVWCustomForm::AppliquerBordure()
{
    if (FSansBordure) {
        FBorderStyle = TFormBorderStyle::bsNone;
    } else {
        FBorderIcons = {TBorderIcon::biSystemMenu};
        if (FResizeable) {
            FBorderStyle = TFormBorderStyle::bsSizeable;
            if (FMaximiser) FBorderIcons.Inclure(TBorderIcon::biMaximize);
        } else {
            FBorderStyle = TFormBorderStyle::bsSingle;
        }
    }
    // An embedded form keeps the style on record only; window flags would make it a window again.
    if (!isWindow()) return;
    // no drop shadow under the forms
    Qt::WindowFlags drapeaux = Qt::Dialog | Qt::NoDropShadowWindowHint;
    if (FBorderStyle == TFormBorderStyle::bsNone) {
        drapeaux |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off the platform's default title bar elements, so each one
        // wanted has to be asked for.
        drapeaux |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (FBorderIcons.Contient(TBorderIcon::biSystemMenu)) drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.Contient(TBorderIcon::biMaximize)) drapeaux |= Qt::WindowMaximizeButtonHint;
        if (FBorderStyle == TFormBorderStyle::bsSingle) drapeaux |= Qt::MSWindowsFixedSizeDialogHint;
    }
    // setWindowFlags hides the widget, so it is skipped when nothing changes and a visible form is
    // shown again afterwards. That second showing does not place the form anew, as
    // FPositionAppliquee is already set.
    if (windowFlags() == drapeaux) return;
    const bool visible = isVisible();
    setWindowFlags(drapeaux);
    if (visible) show();
}

void TVWCustomForm::SetBorderWidth(int32_t AValeur)
{
    FBorderWidth = AValeur;
}

void TVWCustomForm::SetKeyPreview(bool AValeur)
{
    FKeyPreview = AValeur;
    // Escape stays off for an embedded form even with key preview on.
    if (FEchap) FEchap->setEnabled(FKeyPreview && isWindow());
}

void TVWCustomForm::SetShowCaption(const QString& AValeur)
{
    FShowCaption = AValeur;
    FContenu->update();
}

void TVWCustomForm::SetShowCaptionFormat(TypePCaptionFormat AValeur)
{
    FShowCaptionFormat = AValeur;
    FContenu->update();
}

void TVWCustomForm::SetShowCaptionHAlign(TAlignment AValeur)
{
    FShowCaptionHAlign = AValeur;
    FContenu->update();
}

void TVWCustomForm::SetShowCaptionVAlign(TVerticalAlignment AValeur)
{
    FShowCaptionVAlign = AValeur;
    FContenu->update();
}

void TVWCustomForm::SetAvecCadre(bool AValeur)
{
    FAvecCadre = AValeur;
    if (FAvecCadre) {
        QMargins m = contentsMargins();
        // Leaves room for the frame without shrinking wider margins: 0, 5, 0, 1 becomes 2, 5, 2,
        // 2. Turning the frame off does not restore the old ones.
        setContentsMargins(std::max(m.left(), 2), std::max(m.top(), 2), std::max(m.right(), 2), std::max(m.bottom(), 2));
    }
    FContenu->update();
}

bool TVWCustomForm::EstModale()
{
    return isVisible() && isModal();
}

// A reference form with the IVWForm interface answers for itself; another widget counts as modal
// only while it is visible.
bool TVWCustomForm::EstReferenceModale()
{
    if (!FFicheReference) return false;
    if (const RefPtr<IVWForm> f = InterfaceDe<IVWForm>(FFicheReference.data())) return f->EstModale();
    return FFicheReference->isVisible() && FFicheReference->isModal();
}

// --- placement ---

void TVWCustomForm::MemoriserPosition(const QPoint& APoint)
{
    // The corner of a maximised form is not a place to come back to.
    if (isMaximized()) return;
    FPoint = APoint;
    FPointMemorise = true;
    // Before the first placement the point is only noted and AppliquerPosition uses it; afterwards
    // the form moves at once.
    if (FPositionAppliquee) AllerA(APoint);
}

bool TVWCustomForm::AllerA(const QPoint& APoint)
{
    // (0, 0) stands for no point, so it moves nothing; (0, 5) is a point like another.
    if (APoint.isNull()) return false;
    DeplacerDans(APoint.x(), APoint.y());
    return true;
}

void TVWCustomForm::DeplacerDans(int32_t AX, int32_t AY)
{
    // The work area is that of the reference form, else of the main form, else of this one, so the
    // form opens on the screen the user is working on.
    QWidget* repere = FFicheReference ? FFicheReference.data() : FichePrincipale();
    if (!repere) repere = this;
    Placer(this, DeplacerDansZone(size(), {AX, AY}, ZoneDeTravailDe(repere->geometry())));
}

void TVWCustomForm::CentrerSur(QWidget* AFiche)
{
    if (!isWindow()) return;
    // Without a form to centre on, a visible main form serves; failing that, the form is centred
    // in its own work area, and that place is not memorised.
    if (!AFiche) {
        QWidget* principale = FichePrincipale();
        if (principale && principale != this && principale->isVisible()) {
            AFiche = principale;
        } else {
            const QPoint p = CentrerDansZone(size(), ZoneDeTravailDe(geometry()));
            DeplacerDans(p.x(), p.y());
            return;
        }
    }
    const QRect r = AFiche->geometry();
    // For a form 400 wide over one at x = 100 that is 800 wide, x is 100 + (800 - 400) / 2 = 300.
    // A wider form than its reference starts to the left of it.
    MemoriserPosition({r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2});
}

void TVWCustomForm::PreparerPosition()
{
    // Without a point the wanted position stands and the mouse, one cursor width to the right,
    // serves as fallback. That fallback leaves FPointMemorise unset, so AppliquerPosition can
    // still centre. With a point already there, the position becomes poDesigned so that centring
    // doesn't override it.
    if (FPoint.isNull()) {
        FPositionAffichage = FPosition;
        QPoint souris;
        if (PositionSouris(souris)) FPoint = souris + QPoint(LargeurCurseur, 0);
    } else {
        FPositionAffichage = TPosition::poDesigned;
    }
}

// Called once, after the first showing. The cases go by priority: no reference form, a memorised
// point, a modal reference, then this form being modal. A modeless form over a modeless reference
// stays where it is.
void TVWCustomForm::AppliquerPosition()
{
    if (!FFicheReference) {
        CentrerSur(nullptr);
        return;
    }
    if (FPointMemorise) {
        AllerA(FPoint);
        return;
    }
    if (EstReferenceModale()) {
        switch (FPositionAffichage) {
        case TPosition::poMainFormCenter:
        case TPosition::poOwnerFormCenter: CentrerSur(FFicheReference); break;
        case TPosition::poScreenCenter: break;   // where the platform put it
        default: AllerA(FPoint); break;
        }
    } else if (EstModale()) {
        if (EstCentree(FPositionAffichage))
            CentrerSur(FFicheReference);
        else
            AllerA(FPoint);
    }
}

// --- showing ---

void TVWCustomForm::setVisible(bool AVisible)
{
    // Hiding, or showing what already shows, goes straight to Qt without touching the placement.
    if (!AVisible || isVisible()) {
        QDialog::setVisible(AVisible);
        return;
    }
    const bool fenetre = isWindow();
    // Taken before the hook so that a move made in AvantAffichage is recognised and kept as the
    // chosen position.
    const QPoint avant = geometry().topLeft();
    AvantAffichage();
    if (fenetre) {
        if (!FPositionAppliquee && geometry().topLeft() != avant) MemoriserPosition(geometry().topLeft());
        // Must precede PreparerPosition: fitting may memorise a point, which changes the position
        // prepared there.
        AjusterALaZoneDeTravail();
    }
    if (fenetre) PreparerPosition();
    // Looked up before showing and with this form left out, so that it doesn't become its own
    // reference.
    FFicheReference = GetFichePremierPlan(this);
    // A closing forced earlier must not silence OnCloseQuery in this new showing.
    FFermetureForcee = false;
    QDialog::setVisible(true);
    // A handler may have hidden the form again while it was being shown.
    if (!fenetre || !isVisible()) return;
    if (!FPositionAppliquee) {
        FPositionAppliquee = true;
        AppliquerPosition();
    }
    // Queued so that it runs after the events now waiting, when the platform may have moved the
    // window. With this as context the call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this] { RamenerDansLaZoneDeTravail(); }, Qt::QueuedConnection);
}

void TVWCustomForm::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // a resize that waited while the form was hidden is told now
    FPostResize.Montre();
    // Embedded forms stay off the list, so GetFichePremierPlan does not meet them there.
    if (isWindow()) NoterFicheAffichee(this);
}

void TVWCustomForm::hideEvent(QHideEvent* AEvent)
{
    QDialog::hideEvent(AEvent);
    OublierFicheAffichee(this);
}

void TVWCustomForm::RamenerDansLaZoneDeTravail()
{
    if (isMaximized() || !isWindow()) return;
    setGeometry(RamenerDansZone(geometry(), ZoneDeTravailDe(geometry())));
}

void TVWCustomForm::AfficherAnime()
{
    if (isVisible()) return;
    // Made once and reused; the form owns it.
    if (!FAnimation) {
        FAnimation = new QPropertyAnimation(this, "windowOpacity", this);
        FAnimation->setDuration(200);
        FAnimation->setStartValue(0.0);
        FAnimation->setEndValue(1.0);
    }
    // Set before show(), or the form would appear opaque for a moment and then fade in.
    setWindowOpacity(0.0);
    // shown whatever the animation does
    show();
    raise();
    // Stopping first makes a running animation start over from 0.
    FAnimation->stop();
    FAnimation->start();
    update();
}

// Gives back the previous starter so that the caller can restore it; null puts the system one
// back.
TVWCustomForm::TDemarreurDeplacement TVWCustomForm::DefinirDemarreurDeplacement(TDemarreurDeplacement ADemarreur)
{
    return std::exchange(GDemarreur, ADemarreur ? ADemarreur : &DemarrerDeplacementSysteme);
}

bool TVWCustomForm::DeplacerParSouris(Qt::MouseButton ABouton)
{
    if (ABouton != Qt::LeftButton) return false;
    // The widget that received the press may still hold the mouse, which would keep the system
    // move from following it.
    if (QWidget* capture = QWidget::mouseGrabber()) capture->releaseMouse();
    return GDemarreur(this);
}

void TVWCustomForm::AfficherToast(uint8_t AType, const QString& ATexte, bool ABasDroite)
{
    // Made on first use. Without a registered instantiator nothing shows, and the next call tries
    // again.
    if (!FToast) {
        RefPtr<IInstanciateurToast> instanciateur;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) && instanciateur)
            FToast = instanciateur->CreerToast(this);
    }
    if (FToast) FToast->Afficher(AType, ATexte, ABasDroite);
}

void TVWCustomForm::MasquerToast()
{
    if (FToast) FToast->Fermer();
}

void TVWCustomForm::SetAideTitre(const QString& AIdentifiant, TVWFlatBoutonImage* ABouton)
{
    // The identifier is kept even without a button, as SurClicAideTitre reads it at the click.
    FIdentifiantAide = AIdentifiant;
    if (!ABouton) return;
    ABouton->SetAutosize(true);
    ABouton->SetGlyphe(C_icon_question, clNone);
    ABouton->OnClick = TNotifyEvent::De<&TVWCustomForm::SurClicAideTitre>(this);
}

void TVWCustomForm::SurClicAideTitre(QObject* ASender)
{
    RefPtr<IMonsieurFiche> aide;
    // The help sheet comes first; the event is called only without an identifier or without a help
    // service.
    if (!FIdentifiantAide.isEmpty() && TryGetMonsieurFiche(aide)) {
        aide->AfficherFiche(FIdentifiantAide);
        return;
    }
    if (OnBoutonAideTitreClick) OnBoutonAideTitreClick(ASender);
}

void TVWCustomForm::Incorporer(QWidget* AParent)
{
    if (isWindow()) {
        FBorderWidth = 0;
        FPosition = TPosition::poDesigned;
        // The minimum set by TerminerCreation would keep the form from fitting a smaller host.
        setMinimumSize(0, 0);
    }
    // setParent hides the widget, so the host has to show the form afterwards.
    setParent(AParent, Qt::Widget);
    Placer(this, {0, 0});
    // Escape now belongs to the window around the form.
    FEchap->setEnabled(false);
}

// --- fitting to the work area ---

int32_t TVWCustomForm::ClientWidth() const
{
    // A vertical bar takes its thickness off the width: 400 with a bar of 17 leaves 383.
    return width() - (FBarreV.Visible ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
}

int32_t TVWCustomForm::ClientHeight() const
{
    return height() - (FBarreH.Visible ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
}

int32_t TVWCustomForm::PositionBarreH() const
{
    return FDefilement ? FDefilement->horizontalScrollBar()->value() : 0;
}

int32_t TVWCustomForm::PositionBarreV() const
{
    return FDefilement ? FDefilement->verticalScrollBar()->value() : 0;
}

// Only ever withdraws the permission, so a value already false stays false.
void TVWCustomForm::PeutAjusterALaZoneDeTravail(bool& APermis)
{
    if (isMaximized()) APermis = false;
}

QRect TVWCustomForm::GetZoneDeTravail()
{
    // The popup parent decides first, then the foreground form if it is another one with a native
    // window, then the form's own geometry.
    QWidget* repere = PopupParent();
    if (!repere) {
        QWidget* premierPlan = GetFichePremierPlan(nullptr);
        if (premierPlan != this && FenetreExiste(premierPlan)) repere = premierPlan;
    }
    return ZoneDeTravailDe(repere ? repere->geometry() : geometry());
}

// Gathers the current state, lets CalculerAjustement decide and carries out its answer. The result
// is its flags, or 0 for an embedded form or an empty work area.
uint8_t TVWCustomForm::AjusterALaZoneDeTravail()
{
    if (!isWindow()) return 0;
    TEntreeAjustement e;
    PeutAjusterALaZoneDeTravail(e.BarresPermises);
    e.Depart = geometry();
    // Before the first placement the form is not yet at its memorised point, so the fit is worked
    // out from there.
    if (!FPositionAppliquee && FPointMemorise) e.Depart.moveTopLeft(FPoint);
    e.Zone = GetZoneDeTravail();
    if (e.Zone.isEmpty()) return 0;
    e.BarreHVisible = FBarreH.Visible;
    e.BarreVVisible = FBarreV.Visible;
    e.PlageH = FBarreH.Range;
    e.PlageV = FBarreV.Range;
    e.Client = QSize(ClientWidth(), ClientHeight());
    e.HauteurBarreH = e.LargeurBarreV = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    e.Centree = EstCentree(FPosition);
    const TSortieAjustement s = CalculerAjustement(e);
    if (s.DesactiverStyle) DesactiverStyleClient();
    if (s.SupprimerBarreH) SupprimerBarreHorizontale();
    if (s.SupprimerBarreV) SupprimerBarreVerticale();
    if (s.MontrerBarreH) MontrerBarre(true, s.PlageH);
    if (s.MontrerBarreV) MontrerBarre(false, s.PlageV);
    // Nothing moves or changes size, so no position is memorised.
    if (s.Rect == e.Depart) return s.Drapeaux;
    // A memorised point would make PreparerPosition drop the centring on the screen or main form,
    // so for those two only the geometry is set.
    if (s.Rect.topLeft() != e.Depart.topLeft() && FPosition != TPosition::poScreenCenter
        && FPosition != TPosition::poMainFormCenter)
        MemoriserPosition(s.Rect.topLeft());
    setGeometry(s.Rect);
    MettreAJourBarresDefilement();
    return s.Drapeaux;
}

// Queued, so the changes under way finish before the sizes are read.
void TVWCustomForm::AjusterALaZoneDeTravailDiffere()
{
    QMetaObject::invokeMethod(this, [this] { AjusterApresBarres(); }, Qt::QueuedConnection);
}

void TVWCustomForm::SupprimerAscenseurVertical()
{
    // Back to the top first, so that the content is not left scrolled once its bar is gone.
    SetPositionBarreV(0);
    SupprimerBarreVerticale();
}

void TVWCustomForm::SetPositionBarreV(int32_t APosition)
{
    if (FDefilement) FDefilement->verticalScrollBar()->setValue(APosition);
}

void TVWCustomForm::AjusterApresBarres()
{
    // A bar whose range no longer matches the client height goes first, giving its width back; the
    // fitting then decides afresh whether one is needed.
    if (FBarreV.Visible && FBarreV.Range != ClientHeight()) SupprimerBarreVerticale();
    AjusterALaZoneDeTravail();
}

void TVWCustomForm::DesactiverStyleClient()
{
    // the platform draws the frame and the bars; the flag is what the rest reads
    FStyleBordureRetire = true;
}

void TVWCustomForm::MontrerBarre(bool AHorizontale, int32_t ARange)
{
    TBarreDefilementForm& b = AHorizontale ? FBarreH : FBarreV;
    // Visible must be set before AppliquerBarres, which makes the scroll area only when a bar
    // shows; the last line relies on that area.
    b.Visible = true;
    b.Range = ARange;
    AppliquerBarres();
    (AHorizontale ? FDefilement->horizontalScrollBar() : FDefilement->verticalScrollBar())->setValue(0);
}

void TVWCustomForm::SupprimerBarreHorizontale()
{
    // Read beforehand because resize() leads to resizeEvent, which can itself change the visible
    // state. The height given up is the bar's thickness.
    const bool visible = FBarreH.Visible;
    if (visible) resize(width(), height() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    // Clearing the range too keeps MettreAJourBarresDefilement from bringing the bar back, since
    // no width is below 0.
    FBarreH = {};
    AppliquerBarres();
}

void TVWCustomForm::SupprimerBarreVerticale()
{
    const bool visible = FBarreV.Visible;
    if (visible) resize(width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), height());
    FBarreV = {};
    AppliquerBarres();
}

void TVWCustomForm::MettreAJourBarresDefilement()
{
    // Both answers are worked out before either is stored, because each bar narrows the other's
    // room. With a width of 400, a vertical bar of 17 and a range of 390, the client is 383 and
    // the horizontal bar shows.
    const bool h = ClientWidth() < FBarreH.Range;
    const bool v = ClientHeight() < FBarreV.Range;
    if (h == FBarreH.Visible && v == FBarreV.Visible) return;
    FBarreH.Visible = h;
    FBarreV.Visible = v;
    AppliquerBarres();
}

void TVWCustomForm::CreerDefilement()
{
    // made the first time a bar shows: most forms never need one
    FDefilement = new QScrollArea(this);
    FDefilement->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport but not below its minimum size, which AppliquerBarres sets
    // from the ranges; that is what makes it scroll.
    FDefilement->setWidgetResizable(true);
    FDefilement->setAutoFillBackground(false);
    FDefilement->viewport()->setAutoFillBackground(false);
    // Wheel events arrive at the viewport, so the filter has to sit there.
    FDefilement->viewport()->installEventFilter(this);
    // The scroll area becomes the parent and owner of the content.
    FDefilement->setWidget(FContenu);
    FDefilement->setGeometry(rect());
    // A child added to a parent already on screen stays hidden until it is shown.
    if (isVisible()) FDefilement->show();
}

void TVWCustomForm::AppliquerBarres()
{
    if (!FDefilement) {
        if (!FBarreH.Visible && !FBarreV.Visible) return;
        CreerDefilement();
    }
    FDefilement->setHorizontalScrollBarPolicy(FBarreH.Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FDefilement->setVerticalScrollBarPolicy(FBarreV.Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A visible bar's range becomes the content's minimum; 0 lets the content shrink with the form
    // again.
    FContenu->setMinimumSize(FBarreH.Visible ? FBarreH.Range : 0, FBarreV.Visible ? FBarreV.Range : 0);
}

// --- events ---

void TVWCustomForm::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    // Once the scroll area exists it sizes the content itself, so only the area is set.
    if (FDefilement)
        FDefilement->setGeometry(rect());
    else
        FContenu->setGeometry(rect());
    MettreAJourBarresDefilement();
    FPostResize.Redimensionne();
}

void TVWCustomForm::DoPostResize()
{
    if (OnPostResize) OnPostResize(this);
    // The caption is laid out over the client area, so a new size moves it.
    if (!FShowCaption.isEmpty()) FContenu->update();
}

void TVWCustomForm::SurEchap()
{
    if (!isWindow()) return;
    AvantEchap();
    // close() rather than reject(), so that closeEvent and its OnCloseQuery have their say.
    close();
}

void TVWCustomForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        if (isWindow()) {
            AEvent->accept();
            AvantEchap();
            close();
        } else {
            // The QWidget version ignores the key, which lets it travel to the parent; QDialog's
            // would reject this form.
            QWidget::keyPressEvent(AEvent);   // an embedded form lets it go
        }
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

void TVWCustomForm::closeEvent(QCloseEvent* AEvent)
{
    // A forced closing does not ask. Otherwise the handler receives true and has to set it to
    // false to keep the form open.
    if (!FFermetureForcee && OnCloseQuery) {
        bool peutFermer = true;
        OnCloseQuery(this, peutFermer);
        if (!peutFermer) {
            AEvent->ignore();
            return;
        }
    }
    QDialog::closeEvent(AEvent);
}

bool TVWCustomForm::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // Drawn while the content's paint event is under way, which is when Qt allows painting on it.
    // The event is not consumed, so the content still paints itself on top.
    if (AObjet == FContenu && AEvenement->type() == QEvent::Paint) Peindre();
    // the form's own bars: 120 pixels a wheel notch
    if (FDefilement && AObjet == FDefilement->viewport() && AEvenement->type() == QEvent::Wheel && FStyleBordureRetire && FBarreV.Visible) {
        auto* roulette = static_cast<QWheelEvent*>(AEvenement);
        // A notch is 120 units: 240 gives 2 notches and moves the bar back by 240 pixels. A fine
        // movement such as 60 gives 0 and is left to the scroll area.
        const int crans = roulette->angleDelta().y() / 120;
        if (crans != 0) {
            QScrollBar* barre = FDefilement->verticalScrollBar();
            barre->setValue(barre->value() - crans * 120);
            roulette->accept();
            return true;
        }
    }
    return QDialog::eventFilter(AObjet, AEvenement);
}

void TVWCustomForm::Peindre()
{
    // The frame needs both settings, as a form with a border has the platform's. With nothing to
    // draw, the caption's rectangle is cleared so that no old one remains.
    if (!(FAvecCadre && FSansBordure) && FShowCaption.isEmpty()) {
        FRectLibelle = {};
        return;
    }
    QPainter painter(FContenu);
    TPainterCanvas canvas(painter, TRect{0, 0, FContenu->width(), FContenu->height()});
    // the form's font, in the text colour of the display mode
    canvas.Font.Color = CouleurTexte(true);
    // the caption fills the client with the form's colour: the frame goes over it
    if (FShowCaption.isEmpty())
        FRectLibelle = {};
    else
        FRectLibelle = AfficherLibelle(canvas, CouleurFond(), TRect{0, 0, ClientWidth(), ClientHeight()}, FShowCaption,
                                       FShowCaptionHAlign, FShowCaptionVAlign, FShowCaptionFormat);
    if (FAvecCadre && FSansBordure) {
        canvas.Pen.Color = clBlack;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(0, 0, width() - 2, height() - 2);
    }
}
