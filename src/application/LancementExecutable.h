#pragma once
// Launching programs and documents, and waiting for a program's end while the user interface
// stays alive. A program always gets its arguments as a list: nothing goes through a shell, so
// a path or a parameter (one that came from a server's answer, say) is never interpreted.
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include <QStringList>
#include <cstdint>
#include <memory>

class QProcess;
class QWidget;

// Holds a launched process (in place of a process handle). Released while the process runs,
// it ends the process.
struct IProcessusLance : virtual IInterface
{
    VW_INTERFACE(IProcessusLance, "{6E0F3B58-2C41-4D7A-9B1E-8F5A3C27D904}")
    virtual QProcess* GetProcessus() = 0;
    virtual void SetProcessus(std::unique_ptr<QProcess> AProcessus) = 0;
};

class TProcessusLance : public TAvecInterfaces<TObjetInterfacable, IProcessusLance>
{
    VW_CLASS(TProcessusLance, TObjetInterfacable)
public:
    TProcessusLance();
    ~TProcessusLance() override;

    QProcess* GetProcessus() override { return FProcessus.get(); }
    void SetProcessus(std::unique_ptr<QProcess> AProcessus) override;

private:
    std::unique_ptr<QProcess> FProcessus;
};

struct IConditionAttenteFinProcessus : virtual IConditionFinDAttente
{
    VW_INTERFACE(IConditionAttenteFinProcessus, "{B28866CB-B791-4EF8-B36D-A7C121EEDD9E}")
    // Exit code in the low 32 bits, the timed-out flag in the next byte, the abandoned flag in
    // the byte after it, then the signal that killed the process (0 when it ended by itself).
    virtual uint64_t GetResultat() = 0;
};

// Reached when the process has ended; past the deadline the process is ended and the exit code
// is 1460 (time-out); when the wait is given up the process is ended.
class TConditionAttenteFinProcessus
    : public TAvecInterfaces<TObjetInterfacable, IConditionAttenteFinProcessus, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteFinProcessus, TObjetInterfacable)
public:
    // ADelaiMaxMs: 0 for no time-out.
    TConditionAttenteFinProcessus(IProcessusLance* AProcessus, int32_t ADelaiMaxMs);

    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;
    uint64_t GetResultat() override;

private:
    RefPtr<IProcessusLance> FProcessus;
    int64_t FEcheance;   // ms of the tick count
    bool FAtteinte = false;
    uint32_t FCodeSortie = 0;
    bool FDelaiDepasse = false;
    bool FAbandonne = false;
    uint8_t FSignal = 0;
};

// The exit code given for a process killed by a signal, as shells give it.
constexpr uint32_t CodeSortieSignal(int ASignal) { return 128 + uint32_t(ASignal); }
// "SIGSEGV", or the number of a signal without a name.
QString NomSignal(int ASignal);

// Starts AFichier: a program (a path, or a name looked up in the PATH) with AParametres when
// AAvecParametres; a document or folder with the desktop's handler for the verb "open" or
// "explore"; "runas" runs the program elevated. ARepertoire: the working folder (may be empty).
// AAffichage (a show command) and AParent (an owner window) have no effect on Linux. With
// AProcessus the process is kept there, otherwise it runs on its own. On failure raises
// "Impossible de lancer %0:s (%1:d - %2:s)." when ALeverException, else answers false.
bool LancerExecutable(const QString& AFichier, const QStringList& AParametres, const QString& ARepertoire,
                      const QString& AVerbe, bool AAvecParametres, int32_t AAffichage, bool ALeverException,
                      QWidget* AParent, IProcessusLance* AProcessus = nullptr);

// Launches and waits for the end: through AAttente (the application's windows disabled
// meanwhile) or, without it, blocking. True when the process ended by itself, with its exit code;
// after ADelaiMaxMs (0: no limit) the process is ended, ACodeSortie is 1460 and the answer false.
// A process killed by a signal raises "%0:s a été arrêté par le signal %1:s (%2:d)." when
// ALeverException, else answers false with CodeSortieSignal in ACodeSortie.
// A wait given up because the application terminates ends the process and raises EAbort.
bool LancerExecutableEtAttendre(const QString& AFichier, const QStringList& AParametres, const QString& ARepertoire,
                                const QString& AVerbe, bool AAvecParametres, int32_t AAffichage,
                                bool ALeverException, QWidget* AParent, uint32_t& ACodeSortie, IAttente* AAttente,
                                int32_t ADelaiMaxMs);

// Shows a file selected in its folder, or opens a folder (a path ending with a separator).
// Raises on failure.
void AfficherDansExplorateur(const QString& AChemin);

// The program and arguments that LancerExecutable runs, or an empty program with the Windows
// error code in ACode.
struct TypeCommandeLancement
{
    QString Programme;
    QStringList Arguments;
    uint32_t Code = 0;
};
TypeCommandeLancement CommandeLancement(const QString& AFichier, const QStringList& AParametres, const QString& AVerbe,
                                        bool AAvecParametres);
