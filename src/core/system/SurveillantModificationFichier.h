#pragma once
// Watches one file for changes made by other processes: a worker waits on the folder's change
// notifications and raises a flag when the file's last write time really changed; the watcher,
// an idle service, sees the flag and tells the handler on its own thread.
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include "core/execution/ServicesApplication.h"
#include "core/execution/VWThread.h"
#include "platform/WaitableEvent.h"
#include <atomic>
#include <exception>
#include <memory>

struct ITraitementSurModificationFichier : virtual IInterface
{
    VW_INTERFACE(ITraitementSurModificationFichier, "{F9C0B44C-F326-4FCD-92A9-3C487FFD629D}")
    virtual void SurModificationFichier(const QString& ANomFichier) = 0;
    // The exception belongs to the watcher and goes with the worker right after the call.
    virtual void SurErreurSurveillance(const QString& ANomFichier, const std::exception& AException) = 0;
};

struct IServiceVelloriaSurveillantModificationFichier : virtual IServiceVelloria
{
    VW_INTERFACE(IServiceVelloriaSurveillantModificationFichier, "{FD275EEC-342D-4AD1-BDD2-385D62B09594}")
    virtual void LibererTraitement() = 0;
};

class TThreadNotificationsFichier : public TVWThread
{
    VW_CLASS(TThreadNotificationsFichier, TVWThread)
public:
    // Raises the Windows error of "CreateEvent" when the stop event cannot be made.
    TThreadNotificationsFichier(const QString& ANomFichier, uint32_t AFlagNotifications);

    // Asks the worker to stop and waits without limit for its end.
    void Arreter();
    // Reads and clears the flag.
    bool PrendreModification() { return FFichierModifie.exchange(false); }

protected:
    void Execute() override;

private:
    const QString  FNomFichier;
    const uint32_t FFlagNotifications;
    WaitableEvent  FEventFinThreadPrincipal{false, false};
    TDateTime      FLastWriteTime;   // the file's own time at creation, so that other files do not count
    std::atomic<bool> FFichierModifie{false};
};

class TSurveillantModificationFichier
    : public TAvecInterfaces<TServiceVelloriaNonReentrant, IServiceVelloriaSurveillantModificationFichier>
{
    VW_CLASS(TSurveillantModificationFichier, TServiceVelloriaNonReentrant)
public:
    static constexpr uint64_t DelaiRedemarrageMs = 60000;

    // Creates and starts the worker at once.
    TSurveillantModificationFichier(const QString& ANomFichier, ITraitementSurModificationFichier* ATraitement,
                                    uint32_t AFlagNotifications);
    ~TSurveillantModificationFichier() override;

    bool Executer() override;
    void LibererTraitement() override;

private:
    void CreerThread();

    std::unique_ptr<TThreadNotificationsFichier, FreeObjectDeleter> FThread;
    RefPtr<ITraitementSurModificationFichier> FTraitement;
    const QString  FNomFichier;
    const uint32_t FFlagNotifications;
    uint64_t       FTickRedemarrage = 0;
};
