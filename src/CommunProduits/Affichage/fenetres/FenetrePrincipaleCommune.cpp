/*
 * The constructor ties the window to the application through a stop-request listener, an event
 * filter on the application object and the session manager's signal; the destructor withdraws the
 * filter, the service registration and the listener. A key passes the filter in two steps: its
 * ShortcutOverride is sorted by EstRaccourci(), then the KeyPress that follows may be swallowed,
 * with FToucheAbsorbee carrying the decision from one to the other. The stop request and an
 * accepted session end both finish in TerminerApplication(). Idle calls reach TraiterIdle(), which
 * FProchaineExecution paces.
 */
#include "CommunProduits/Affichage/fenetres/FenetrePrincipaleCommune.h"
#include "CommunProduits/Affichage/calendrier/VWCalendar.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include "network/MessagesInterProcessus.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QTextEdit>
#include <QTreeView>
#include <QWindow>

TVWFenetrePrincipaleCommune::TVWFenetrePrincipaleCommune(QWidget* AParent, Qt::WindowFlags AFlags)
    : QMainWindow(AParent, AFlags)
{
    // the stop request of the copies started from this executable
    FMessageArret = EnregistrerMessageInterProcessus(QCoreApplication::applicationFilePath(),
                                                     TypeOperationInterProcessus::OIP_ArretDemande);
    try {
        // The callback keeps a bare pointer to the window, so the listener must never outlive it.
        FEcouteArret = std::make_unique<TEcouteMessageInterProcessus>(FMessageArret, [this] { TerminerApplication(); });
    } catch (const std::exception& e) {
        // the window works without: only the installers' closing of running copies misses it
        SignalerExceptionIgnoree(QStringLiteral("TVWFenetrePrincipaleCommune"), TexteException(e));
        FMessageArret = 0;
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::commitDataRequest, this, &TVWFenetrePrincipaleCommune::SurCommitDataRequest);
    }
}

TVWFenetrePrincipaleCommune::~TVWFenetrePrincipaleCommune()
{
    Destroying();
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    // the services must not call a window that is gone
    TServicesApplication::Enlever(this);
    FEcouteArret.reset();
}

bool TVWFenetrePrincipaleCommune::DebutExecution()
{
    // FinExecution() just decrements, so it may only follow a call that returned true. After a
    // refusal it would bring the counter back to 0 while the first execution is still under way,
    // and a second one could enter.
    if (FCompteurExecution != 0) return false;
    FCompteurExecution = 1;
    return true;
}

bool TVWFenetrePrincipaleCommune::TraiterIdle()
{
    const uint64_t maintenant = TickCourant();
    // The comparison is strict: a run at 1000 sets the next time to 1500, a call at 1500 does
    // nothing and one at 1501 runs.
    if (FProchaineExecution == 0 || maintenant > FProchaineExecution) {
        // Set before the work starts, so the delay counts from the start of a run and an idle call
        // nested in the work does not start it again.
        FProchaineExecution = maintenant + IntervalleTraitementMs;
        TraitementPeriodique();
    }
    return true;
}

uint64_t TVWFenetrePrincipaleCommune::TickCourant()
{
    return TickCourantMs();
}

void TVWFenetrePrincipaleCommune::TerminerApplication()
{
    TApplicationVelloriaVcl::Terminer();
}

void TVWFenetrePrincipaleCommune::AmenerAuPremierPlan()
{
    // Raising a minimized window does not restore it, hence this step first.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

bool TVWFenetrePrincipaleCommune::EstRaccourciPrioritaire(const QKeyEvent*)
{
    return false;
}

bool TVWFenetrePrincipaleCommune::EstRaccourciSupplementaire(const QKeyEvent*)
{
    return false;
}

bool TVWFenetrePrincipaleCommune::EstControleDeSaisie(const QWidget* AControle)
{
    if (!AControle) return false;
    // the focus may be on the viewport of a scrolling control
    for (const QWidget* c = AControle; c; c = c == AControle ? c->parentWidget() : nullptr) {
        // Only the control and its direct parent are tested. The viewport of a QTextEdit is
        // recognized through its parent, but a button two levels inside a list is not.
        if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c)
            || qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QComboBox*>(c)
            || qobject_cast<const QCalendarWidget*>(c) || dynamic_cast<const TVWCustomMonthCalendar*>(c)
            || qobject_cast<const QListView*>(c) || qobject_cast<const QTreeView*>(c)
            || dynamic_cast<const TVWCustomHTMLViewer*>(c))
            return true;
    }
    return false;
}

TVWFenetrePrincipaleCommune::TypeRaccourci TVWFenetrePrincipaleCommune::EstRaccourci(const QKeyEvent* AMessage)
{
    // The order decides: a priority key wins even in a text field, an input under way or a hidden
    // window comes next, and the extra test is reached only when the focus is outside the input
    // controls.
    if (EstRaccourciPrioritaire(AMessage)) return TypeRaccourci::rcPlateforme;
    if (TSingletonGestionSaisies::EstEnSaisie() || !isVisible()) return TypeRaccourci::rcControle;
    if (EstControleDeSaisie(QApplication::focusWidget())) return TypeRaccourci::rcControle;
    if (EstRaccourciSupplementaire(AMessage)) return TypeRaccourci::rcSupplementaire;
    return TypeRaccourci::rcPlateforme;   // menus and actions
}

bool TVWFenetrePrincipaleCommune::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // every event of the application passes here: only the keys of this window are looked at
    const QEvent::Type type = AEvenement->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QMainWindow::eventFilter(AObjet, AEvenement);
    const auto* widget = qobject_cast<QWidget*>(AObjet);
    // Keys sent to a dialog or another window keep their usual path, as do those addressed to an
    // object that is not a widget.
    if (!widget || widget->window() != this) return QMainWindow::eventFilter(AObjet, AEvenement);
    if (AEvenement->type() == QEvent::ShortcutOverride) {
        const auto* touche = static_cast<const QKeyEvent*>(AEvenement);
        // A new key begins here: an absorption whose key press never came must not hit a later
        // one.
        FToucheAbsorbee = 0;
        switch (EstRaccourci(touche)) {
        // Left unaccepted, so Qt goes on to look for a menu or action shortcut.
        case TypeRaccourci::rcPlateforme:
            break;
        case TypeRaccourci::rcSupplementaire:
            // the window took the key: the control does not get it either
            FToucheAbsorbee = touche->key();
            [[fallthrough]];
        case TypeRaccourci::rcControle:
            // accepted: the key goes to the focused control, no shortcut takes it
            AEvenement->accept();
            return true;
        }
    } else if (AEvenement->type() == QEvent::KeyPress && FToucheAbsorbee != 0) {
        const bool absorbee = static_cast<const QKeyEvent*>(AEvenement)->key() == FToucheAbsorbee;
        // Cleared whether or not the key matches, so one decision swallows at most one press.
        FToucheAbsorbee = 0;
        if (absorbee) return true;
    }
    return QMainWindow::eventFilter(AObjet, AEvenement);
}

void TVWFenetrePrincipaleCommune::setVisible(bool AVisible)
{
    // Tested before the base call changes the state; showing an already visible window does not
    // call the hook again.
    if (AVisible && !isVisible()) AvantAffichage();
    QMainWindow::setVisible(AVisible);
}

bool TVWFenetrePrincipaleCommune::DemandeFinDeSession()
{
    if (!CloseQuery()) return false;
    TerminerApplication();
    return true;
}

void TVWFenetrePrincipaleCommune::SurCommitDataRequest(QSessionManager& AGestionnaire)
{
    // A refusal by the window is passed on as a request to cancel the session's end.
    if (!DemandeFinDeSession()) AGestionnaire.cancel();
}

void TVWFenetrePrincipaleCommune::DebuterDeplacementFenetre(Qt::MouseButton ABouton)
{
    if (!windowFlags().testFlag(Qt::FramelessWindowHint) || ABouton != Qt::LeftButton) return;
    // A widget that still grabs the mouse would keep receiving the moves meant for the window
    // system.
    if (QWidget* capture = QWidget::mouseGrabber()) capture->releaseMouse();
    DemarrerDeplacementSysteme();
}

bool TVWFenetrePrincipaleCommune::DemarrerDeplacementSysteme()
{
    // Null until the native window has been created; the move is then reported as refused.
    QWindow* fenetre = windowHandle();
    return fenetre && fenetre->startSystemMove();
}
