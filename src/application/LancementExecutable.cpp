/*
 * Resolves a file and a verb to a program with its argument list, then starts it with QProcess,
 * either detached or kept in an IProcessusLance. CommandeLancement decides without starting
 * anything and reports failures as Windows error codes, which LancerExecutable turns into false or
 * an exception. LancerExecutableEtAttendre builds on it and waits in one of two ways: it hands a
 * TConditionAttenteFinProcessus to the wait service, or blocks on the process itself. A kept
 * process belongs to its holder, which kills it when it is replaced or released.
 */
#include "application/LancementExecutable.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <limits>

VW_RESOURCESTRING(SImpossibleDeLancer, "Impossible de lancer %0:s (%1:d - %2:s).");
VW_RESOURCESTRING(STueParSignal, "%0:s a été arrêté par le signal %1:s (%2:d).");

namespace {

constexpr uint32_t ERROR_DIRECTORY = 267;
constexpr uint32_t ERROR_NO_ASSOCIATION = 1155;
constexpr int AttenteFinApresArretMs = 5000;

// The desktop's handler of documents and folders, and the elevation front end.
const QString ProgrammeOuverture = QStringLiteral("xdg-open");
const QString ProgrammeElevation = QStringLiteral("pkexec");

// The program file of a path or of a name in the PATH; empty when there is none.
QString ProgrammeExecutable(const QString& AFichier)
{
    // A slash makes it a path, resolved against the current folder and not the working folder of
    // the launch. A folder gives an empty answer, which is what sends it to the desktop's handler
    // in CommandeLancement.
    if (AFichier.contains(QLatin1Char('/'))) {
        const QFileInfo info(AFichier);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(AFichier);
}

void TerminerProcessus(QProcess* AProcessus)
{
    if (!AProcessus || AProcessus->state() == QProcess::NotRunning) return;
    // On Unix this sends SIGKILL, which a process cannot catch. The wait lets Qt collect the ended
    // process, for at most 5 seconds so that the caller cannot hang.
    AProcessus->kill();
    AProcessus->waitForFinished(AttenteFinApresArretMs);
}

// The signal that ended a process, 0 when it ended by itself (Qt gives the signal's number as
// the exit code of a crash).
int SignalDeFin(QProcess* AProcessus)
{
    // A crash gives at least 1, because callers read 0 as an ordinary end.
    return AProcessus->exitStatus() == QProcess::CrashExit ? std::max(AProcessus->exitCode(), 1) : 0;
}

// True when the process has ended, with its exit code or the signal that ended it.
bool ProcessusTermine(QProcess* AProcessus, uint32_t& ACode, int& ASignal)
{
    if (!AProcessus) return true;   // nothing to wait for
    // A wait of 0 ms does not block: it lets Qt notice an end that no event loop has handled yet,
    // so the state must be read again after it.
    if (AProcessus->state() != QProcess::NotRunning) AProcessus->waitForFinished(0);
    if (AProcessus->state() != QProcess::NotRunning) return false;
    ASignal = SignalDeFin(AProcessus);
    ACode = ASignal ? CodeSortieSignal(ASignal) : uint32_t(AProcessus->exitCode());
    return true;
}

// The end of a process killed by a signal: False with the code, or the message.
bool FinParSignal(const QString& AFichier, int ASignal, bool ALeverException, uint32_t& ACodeSortie)
{
    ACodeSortie = CodeSortieSignal(ASignal);
    if (!ALeverException) return false;
    throw Exception(Format(LoadResString(STueParSignal), AFichier, NomSignal(ASignal), int32_t(ASignal)));
}

} // namespace

QString NomSignal(int ASignal)
{
    // The abbreviation comes without its prefix, "SEGV" for 11, and is null for a number the C
    // library does not know.
    const char* abrege = sigabbrev_np(ASignal);
    return abrege ? QStringLiteral("SIG") + QString::fromLatin1(abrege) : QString::number(ASignal);
}

TProcessusLance::TProcessusLance() : inherited(true) {}

TProcessusLance::~TProcessusLance()
{
    TerminerProcessus(FProcessus.get());
}

void TProcessusLance::SetProcessus(std::unique_ptr<QProcess> AProcessus)
{
    TerminerProcessus(FProcessus.get());
    FProcessus = std::move(AProcessus);
}

// A delay of 0 becomes the largest int64_t, which EstAtteinte reads as no deadline. Otherwise the
// time runs from the construction of the condition, not from the first check.
TConditionAttenteFinProcessus::TConditionAttenteFinProcessus(IProcessusLance* AProcessus, int32_t ADelaiMaxMs)
    : inherited(true),
      FProcessus(AProcessus),
      FEcheance(ADelaiMaxMs == 0 ? std::numeric_limits<int64_t>::max() : int64_t(TickCourantMs()) + ADelaiMaxMs)
{
}

bool TConditionAttenteFinProcessus::EstAtteinte(bool AArretEnCours, bool)
{
    // The first outcome is final. Checked again, a process killed below for a time-out would read
    // as ended by a signal and overwrite the result.
    if (FAtteinte) return true;
    QProcess* processus = FProcessus ? FProcessus->GetProcessus() : nullptr;
    uint32_t code = 0;
    int signal = 0;
    // The end of the process is tested before the abandon and the deadline, so a process that has
    // already finished keeps its own code even when the check comes late.
    if (ProcessusTermine(processus, code, signal)) {
        FCodeSortie = code;
        FSignal = uint8_t(signal);
        FAtteinte = true;
    } else if (AArretEnCours) {
        FAbandonne = true;
        FAtteinte = true;
        TerminerProcessus(processus);
    } else if (FEcheance != std::numeric_limits<int64_t>::max() && int64_t(TickCourantMs()) > FEcheance) {
        FDelaiDepasse = true;
        FCodeSortie = WinErr::ERROR_TIMEOUT;
        FAtteinte = true;
        TerminerProcessus(processus);
    }
    return FAtteinte;
}

uint64_t TConditionAttenteFinProcessus::GetResultat()
{
    // A time-out gives 1460 with bit 32 set, 0x1000005B4. A process killed by signal 11 gives 128
    // + 11 = 139 in the low bits and 11 again in bits 48 to 55.
    return uint64_t(FCodeSortie) | (uint64_t(FDelaiDepasse ? 1 : 0) << 32) | (uint64_t(FAbandonne ? 1 : 0) << 40) |
           (uint64_t(FSignal) << 48);
}

TypeCommandeLancement CommandeLancement(const QString& AFichier, const QStringList& AParametres, const QString& AVerbe,
                                        bool AAvecParametres)
{
    TypeCommandeLancement commande;
    const QString verbe = AVerbe.toLower();
    const QString programme = ProgrammeExecutable(AFichier);
    const QStringList arguments = AAvecParametres ? AParametres : QStringList();
    const bool ouvrir = verbe.isEmpty() || verbe == QLatin1String("open");
    // Only a program can be elevated: pkexec gets its full path first, then the parameters. A
    // document ends here as file not found, even when it exists.
    if (verbe == QLatin1String("runas")) {
        if (programme.isEmpty()) {
            commande.Code = WinErr::ERROR_FILE_NOT_FOUND;
        } else {
            commande.Programme = ProgrammeElevation;
            commande.Arguments = QStringList{programme} + arguments;
        }
    } else if (!programme.isEmpty() && ouvrir) {
        commande.Programme = programme;
        commande.Arguments = arguments;
    } else if (ouvrir || verbe == QLatin1String("explore")) {
        // Reached by "explore" for whatever file, programs included, and by "open" when the file
        // is no program. The parameters are dropped, as the handler gets the path alone.
        if (!QFileInfo::exists(AFichier)) {
            commande.Code = WinErr::ERROR_FILE_NOT_FOUND;
        } else {
            // an absolute path: never taken for an option
            commande.Programme = ProgrammeOuverture;
            commande.Arguments = QStringList{QDir::cleanPath(QFileInfo(AFichier).absoluteFilePath())};
        }
    } else {
        commande.Code = ERROR_NO_ASSOCIATION;
    }
    return commande;
}

bool LancerExecutable(const QString& AFichier, const QStringList& AParametres, const QString& ARepertoire,
                      const QString& AVerbe, bool AAvecParametres, int32_t AAffichage, bool ALeverException,
                      QWidget* AParent, IProcessusLance* AProcessus)
{
    (void)AAffichage;
    (void)AParent;
    TypeCommandeLancement commande = CommandeLancement(AFichier, AParametres, AVerbe, AAvecParametres);
    // A code set by CommandeLancement wins, so a missing program is reported before a missing
    // working folder.
    if (commande.Code == 0 && !ARepertoire.isEmpty() && !QFileInfo(ARepertoire).isDir())
        commande.Code = ERROR_DIRECTORY;
    if (commande.Code == 0) {
        if (AProcessus) {
            auto processus = std::make_unique<QProcess>();
            processus->setProgram(commande.Programme);
            processus->setArguments(commande.Arguments);
            processus->setWorkingDirectory(ARepertoire);
            processus->setProcessChannelMode(QProcess::ForwardedChannels);
            processus->setInputChannelMode(QProcess::ForwardedInputChannel);
            processus->start();
            // Blocks until the start has succeeded or failed, so the holder only receives a
            // process that did start; after a failure the object is destroyed here.
            if (processus->waitForStarted(-1)) {
                AProcessus->SetProcessus(std::move(processus));
                return true;
            }
        } else if (QProcess::startDetached(commande.Programme, commande.Arguments, ARepertoire)) {
            return true;
        }
        // the program was there a moment ago, or could not be run
        commande.Code = ProgrammeExecutable(commande.Programme).isEmpty() ? WinErr::ERROR_FILE_NOT_FOUND
                                                                           : WinErr::ERROR_ACCESS_DENIED;
    }
    if (!ALeverException) return false;
    throw Exception(Format(LoadResString(SImpossibleDeLancer), AFichier, int32_t(commande.Code),
                           MessageSystemeErreurWindows(int32_t(commande.Code))));
}

bool LancerExecutableEtAttendre(const QString& AFichier, const QStringList& AParametres, const QString& ARepertoire,
                                const QString& AVerbe, bool AAvecParametres, int32_t AAffichage,
                                bool ALeverException, QWidget* AParent, uint32_t& ACodeSortie, IAttente* AAttente,
                                int32_t ADelaiMaxMs)
{
    ACodeSortie = 0;
    // Gives the windows back on each way out, exceptions included. It is declared before the
    // process holder and so destroyed after it: a process still running is ended before the
    // windows come back.
    struct TGardeFenetres
    {
        IAttente* attente;
        void* jeton;
        ~TGardeFenetres()
        {
            if (attente) attente->ReactiverFenetres(jeton);
        }
    } garde{AAttente, AAttente ? AAttente->DesactiverFenetres() : nullptr};

    RefPtr<IProcessusLance> processus(NewObject<TProcessusLance>());
    if (!LancerExecutable(AFichier, AParametres, ARepertoire, AVerbe, AAvecParametres, AAffichage, ALeverException,
                          AParent, processus.Get()))
        return false;

    if (AAttente) {
        RefPtr<IConditionAttenteFinProcessus> condition(NewObject<TConditionAttenteFinProcessus>(processus.Get(), ADelaiMaxMs));
        AAttente->Attendre(condition.Get(), 1000);
        const uint64_t resultat = condition->GetResultat();
        // Tested first, because an abandoned wait leaves the exit code and the signal at 0 and
        // would otherwise look like a success.
        if ((resultat >> 40) & 0xFF) throw CreerExceptionArretApplication();
        if (const int signal = int((resultat >> 48) & 0xFF)) return FinParSignal(AFichier, signal, ALeverException, ACodeSortie);
        // The cast keeps the low 32 bits, either the exit code or 1460 after a time-out; the flag
        // tested next tells a time-out from a program that itself exits with 1460.
        ACodeSortie = uint32_t(resultat);
        return ((resultat >> 32) & 0xFF) == 0;
    }

    QProcess* p = processus->GetProcessus();
    // waitForFinished answers false for a process already seen to end
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(ADelaiMaxMs > 0 ? ADelaiMaxMs : -1)) {
        ACodeSortie = WinErr::ERROR_TIMEOUT;
        TerminerProcessus(p);
        return false;
    }
    if (const int signal = SignalDeFin(p)) return FinParSignal(AFichier, signal, ALeverException, ACodeSortie);
    ACodeSortie = uint32_t(p->exitCode());
    return true;
}

void AfficherDansExplorateur(const QString& AChemin)
{
    // the desktop has no common way to select a file: its folder is opened
    const QFileInfo info(AChemin);
    // A path ending with a separator has no file name and is opened as it is, while "/a/b.txt"
    // opens "/a".
    const QString dossier = info.fileName().isEmpty() ? AChemin : info.absolutePath();
    LancerExecutable(dossier, {}, QString(), QStringLiteral("explore"), false, 5, true, nullptr);
}
