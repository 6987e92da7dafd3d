/*
 * Detects changes of one file on a worker thread and reports them from the idle service. The
 * worker sleeps on the folder's notifications, compares the file's last write time with the stored
 * one and raises an atomic flag; Executer takes the flag and calls the handler. An exception that
 * ends the worker reaches the handler through Executer too, which then replaces the worker after a
 * delay. Once the worker runs, the stored time belongs to it alone.
 */
#include "core/system/SurveillantModificationFichier.h"
#include "core/ErreursWindows.h"
#include "core/system/File.h"
#include "platform/FolderWatch.h"
#include <QFileInfo>
#include <cmath>

namespace {
// A TDateTime counts days, and a day has 86400000 milliseconds.
constexpr double UneMilliseconde = 1.0 / 86400000.0;
} // namespace

TThreadNotificationsFichier::TThreadNotificationsFichier(const QString& ANomFichier, uint32_t AFlagNotifications)
    : inherited(nullptr, false),
      FNomFichier(ANomFichier),
      FFlagNotifications(AFlagNotifications),
      FLastWriteTime(TFile::LastWriteTime(ANomFichier))
{
    if (!FEventFinThreadPrincipal.IsValid())
        throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("CreateEvent"));
}

void TThreadNotificationsFichier::Arreter()
{
    // The event must be set first: it is what ends the worker's wait, and WaitFor has no limit.
    FEventFinThreadPrincipal.Set();
    WaitFor();
}

// Errors are thrown out of the thread's body on purpose: Executer finds them once the worker has
// finished.
void TThreadNotificationsFichier::Execute()
{
    FolderWatch notification;
    if (!notification.Start(QFileInfo(FNomFichier).path(), FFlagNotifications))
        throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("FindFirstChangeNotification"));
    for (;;) {
        const uint32_t r = notification.Wait(FEventFinThreadPrincipal);
        // The first result is the stop event, the next one a change in the folder.
        if (r == WinErr::WAIT_OBJECT_0) break;
        if (r != WinErr::WAIT_OBJECT_0 + 1)
            throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("WaitForMultipleObjects"));
        // Taken before the time is read, so that a change after the read wakes us again.
        if (!notification.Rearm())
            throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("FindNextChangeNotification"));
        const TDateTime courant = TFile::LastWriteTime(FNomFichier);
        // Times are floating-point days, so a change of exactly one millisecond may come out
        // slightly smaller; the factor 0.999 still accepts it. The absolute value also counts a
        // file replaced by an older one.
        if (std::fabs(courant - FLastWriteTime) >= UneMilliseconde * 0.999) {
            FLastWriteTime = courant;
            // Raised before the main thread is woken, so that it finds the flag set. Changes made
            // before the flag is taken merge into one call.
            FFichierModifie.store(true);
            ReveillerThreadPrincipal();
        }
    }
}

TSurveillantModificationFichier::TSurveillantModificationFichier(const QString& ANomFichier,
                                                                 ITraitementSurModificationFichier* ATraitement,
                                                                 uint32_t AFlagNotifications)
    : FTraitement(ATraitement), FNomFichier(ANomFichier), FFlagNotifications(AFlagNotifications)
{
    CreerThread();
}

TSurveillantModificationFichier::~TSurveillantModificationFichier()
{
    // The worker uses its own members, so it must have ended before FThread frees it.
    if (FThread && !FThread->Finished()) FThread->Arreter();
}

void TSurveillantModificationFichier::CreerThread()
{
    FThread.reset(NewObject<TThreadNotificationsFichier>(FNomFichier, FFlagNotifications));
    FThread->Start();
}

void TSurveillantModificationFichier::LibererTraitement()
{
    FTraitement = nullptr;
}

bool TSurveillantModificationFichier::Executer()
{
    // Without a handler, errors are not collected and no worker is restarted either.
    if (!FTraitement) return true;
    if (FThread && FThread->Finished()) {
        if (std::exception_ptr e = FThread->GetExceptionNonGeree(false, false)) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& erreur) {
                FTraitement->SurErreurSurveillance(FNomFichier, erreur);
            } catch (...) {
                FTraitement->SurErreurSurveillance(FNomFichier, Exception(QStringLiteral("Aucun message")));
            }
            // Freed after the handler has returned, because the exception it was given goes with
            // the worker. Zero means that no restart is planned yet.
            FThread.reset();
            FTickRedemarrage = 0;
        }
    } else if (FThread) {
        if (FThread->PrendreModification()) FTraitement->SurModificationFichier(FNomFichier);
    } else if (FTickRedemarrage == 0) {
        // The first call without a worker sets the deadline, later ones compare with it: set at
        // tick 5000, it allows a new worker from 65000.
        FTickRedemarrage = TickCourantMs() + DelaiRedemarrageMs;
    } else if (TickCourantMs() >= FTickRedemarrage) {
        CreerThread();
    }
    return true;
}
