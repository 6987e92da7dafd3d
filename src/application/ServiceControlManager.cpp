/*
 * Turns requests on services into calls to the ServiceManager given by CurrentServiceManager and
 * its numeric codes into booleans, texts or ExceptionErreurWindows. Installation first checks
 * where the executable lies against a folder that is set for the process or derived from the
 * running program. Listing reads each entry's configuration, filters it and sorts it; bulk
 * deletion works through that list and words the state read back after each deletion. A change of
 * state sends one command, then polls until the state settles or a deadline passes. The deadlines
 * read a clock that can be replaced through a process-wide hook, as can the pause after a
 * deletion.
 */
#include "application/ServiceControlManager.h"
#include "application/ConstantesApplication.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "platform/ServiceManager.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

VW_RESOURCESTRING(SEtatServiceArrete, "Arrêté");
VW_RESOURCESTRING(SEtatServiceDemarrageEnCours, "Démarrage en cours");
VW_RESOURCESTRING(SEtatServiceArretEnCours, "Arrêt en cours");
VW_RESOURCESTRING(SEtatServiceDemarre, "Démarré");
VW_RESOURCESTRING(SEtatServiceRedemarrageEnCours, "Redémarrage en cours");
VW_RESOURCESTRING(SEtatServiceVaEtreSuspendu, "Va être suspendu");
VW_RESOURCESTRING(SEtatServiceSuspendu, "Suspendu");
VW_RESOURCESTRING(SModeDemarrageAutomatique, "Automatique");
VW_RESOURCESTRING(SModeDemarrageManuel, "Manuel");
VW_RESOURCESTRING(SModeDemarrageDesactive, "Désactivé");
// From here on, %s receives the service's title, not its identifier; DesinstallerServicesVelloria
// picks the text by the state found after the deletion.
VW_RESOURCESTRING(SServiceSupprime, "Le service %s a été supprimé, il n'est plus enregistré comme service Windows.");
VW_RESOURCESTRING(SServiceArreteNonSupprime,
                  "Le service %s est arrêté, vous devez fermer le gestionnaire des services Windows et recommencer "
                  "l'opération ou redémarrer Windows.");
VW_RESOURCESTRING(SServiceEnDemarrage, "Le service %s est en cours de démarrage ...");
VW_RESOURCESTRING(SServiceEnArret, "Le service %s est en cours d'arrêt ...");
VW_RESOURCESTRING(SServiceLance, "Le service %s est lancé ...");
VW_RESOURCESTRING(SServiceEnRedemarrage, "Le service %s est en cours de redémarrage ...");
VW_RESOURCESTRING(SServiceVaEtreSuspendu, "Le service %s va être suspendu ...");
VW_RESOURCESTRING(SServiceSuspendu, "Le service %s est suspendu ...");

namespace {

constexpr int64_t PasAttenteMs = 1000;
// Used when the service's status gives a wait hint of 0.
constexpr uint64_t DelaiParDefautMs = 10000;

QString& DossierChoisi()
{
    // A static inside a function is built at its first use, so a setter finds it ready even during
    // the initialisation of other units' globals.
    static QString d;   // NOLINT: a setting of the process
    return d;
}

std::function<uint64_t()>& Horloge()
{
    static std::function<uint64_t()> h;   // NOLINT: a test hook, empty in the program
    return h;
}

std::function<void(uint32_t)>& Pause()
{
    static std::function<void(uint32_t)> p;   // NOLINT: a test hook, empty in the program
    return p;
}

uint64_t Maintenant()
{
    // The hook is looked up at each call. A deadline only makes sense if it is compared with the
    // clock that produced it, so the hook must not change during a wait.
    return Horloge() ? Horloge()() : TickCourantMs();
}

// Reached once the clock of this wrapper has passed the deadline.
class TConditionDelaiServices : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionDelaiServices, TObjetInterfacable)
public:
    // The deadline is fixed at construction, so the condition is built just before its wait: made
    // at tick 5000 for 1000 ms, it is reached from tick 6000 on.
    explicit TConditionDelaiServices(uint64_t ADelaiMs) : inherited(true), FEcheance(Maintenant() + ADelaiMs) {}
    // A stop request ends the wait early, whatever the clock says.
    bool EstAtteinte(bool AArretEnCours, bool) override { return AArretEnCours || Maintenant() >= FEcheance; }

private:
    uint64_t FEcheance;
};

void Attendre(IAttente* AAttente, int64_t ADelaiMs)
{
    // Without a wait object the thread sleeps in real time, and neither test hook is consulted.
    if (!AAttente) {
        QThread::msleep(ulong(ADelaiMs));
        return;
    }
    const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionDelaiServices>(uint64_t(ADelaiMs)));
    AAttente->Attendre(condition.Get(), ADelaiMs);
}

bool EtatEnAttente(uint32_t AEtat)
{
    // Only these four states keep ChangerEtatServiceNT polling; any other one, 0 included, counts
    // as settled.
    return AEtat == ServiceState::StartPending || AEtat == ServiceState::StopPending ||
           AEtat == ServiceState::ContinuePending || AEtat == ServiceState::PausePending;
}

// Only A to Z change; accented letters keep their case. In ListerServicesVelloria a title starting
// with "É" therefore sorts after one starting with "z", as its code is higher.
QString MinusculesAscii(const QString& ATexte)
{
    QString r = ATexte;
    for (QChar& c : r)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

// The executable of a registered command line.
QString ExecutableDeLigne(const QString& ALigne)
{
    if (ALigne.startsWith(u'"')) {
        const qsizetype fin = ALigne.indexOf(u'"', 1);
        // Without a closing quote, all that follows the opening one is taken as the path.
        return fin < 0 ? ALigne.mid(1) : ALigne.mid(1, fin - 1);
    }
    // An unquoted path may hold spaces, so the cut comes after the first ".exe" in any case:
    // C:\Mes outils\srv.EXE -svc gives C:\Mes outils\srv.EXE. Without ".exe" the first space ends
    // the path.
    const qsizetype exe = ALigne.indexOf(QStringLiteral(".exe"), 0, Qt::CaseInsensitive);
    if (exe >= 0) return ALigne.left(exe + 4);
    return ALigne.section(u' ', 0, 0);
}

QString CheminReel(const QString& AChemin)
{
    const QFileInfo f(AChemin);
    const QString canonique = f.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; the fallback then removes "." and
    // ".." but resolves no links.
    return canonique.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonique;
}

} // namespace

uint32_t CodeSortieRaisonArret(TypeRaisonArretServiceNT ARaison)
{
    // The unspecified reason has the value 0 and no code of its own, hence the - 1: RA_MiseAJour
    // (1) gives the first specific code, 1000, and RA_ServeurMemeContexteExecution (3) gives 1002.
    return ARaison == TypeRaisonArretServiceNT::RA_NonSpecifiee
               ? 0
               : StatutsSortieServices::PremierCodeSpecifique + uint32_t(ARaison) - 1;
}

QString TypeInfosServiceNT::EtatEnChaine() const
{
    switch (Etat) {
    case 1: return LoadResString(SEtatServiceArrete);
    case 2: return LoadResString(SEtatServiceDemarrageEnCours);
    case 3: return LoadResString(SEtatServiceArretEnCours);
    case 4: return LoadResString(SEtatServiceDemarre);
    case 5: return LoadResString(SEtatServiceRedemarrageEnCours);
    case 6: return LoadResString(SEtatServiceVaEtreSuspendu);
    case 7: return LoadResString(SEtatServiceSuspendu);
    default: return {};
    }
}

QString TypeInfosServiceNT::ModeDemarrageEnChaine() const
{
    switch (ModeDemarrage) {
    // 0 and 1 are the boot and system start types of Windows, shown here as automatic.
    case 0:
    case 1:
    case 2: return LoadResString(SModeDemarrageAutomatique);
    case 3: return LoadResString(SModeDemarrageManuel);
    case 4: return LoadResString(SModeDemarrageDesactive);
    default: return {};
    }
}

void TServiceControlManager::DefinirDossierInstallation(const QString& ADossier)
{
    // An empty folder brings back the one derived from the program's path.
    DossierChoisi() = ADossier;
}

QString TServiceControlManager::DossierInstallation()
{
    if (!DossierChoisi().isEmpty()) return DossierChoisi();
    // Qt needs an application object to know the program's path. Without one the folder is empty,
    // and InstallerServiceNT refuses everything.
    const QString programme = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (programme.isEmpty()) return {};
    // Each absolutePath drops the last component: /opt/vw/bin/srv gives /opt/vw/bin, then /opt/vw.
    return QFileInfo(QFileInfo(programme).absolutePath()).absolutePath();
}

void TServiceControlManager::DefinirHorloge(std::function<uint64_t()> AHorloge)
{
    Horloge() = std::move(AHorloge);
}

void TServiceControlManager::DefinirPause(std::function<void(uint32_t)> APause)
{
    Pause() = std::move(APause);
}

bool TServiceControlManager::InstallerServiceNT(const QString& AIdentifiant, const QString& ATitre,
                                                const QString& ADescription, const QString& AExecutable,
                                                const QString& AParametresLigneDeCommande, const QString& ANomCompte,
                                                const QString& /*AMotDePasse*/, const QStringList& ADependances,
                                                bool AAjouterPrefixeVelloria, bool ADebutDiffere)
{
    // the elevated mode installs what it is asked: only a program of this installation may run
    // as a service
    const QString dossier = DossierInstallation();
    if (dossier.isEmpty() || AExecutable.isEmpty()) return false;
    // Both paths are resolved the same way, so that a link or ".." in either one does not distort
    // the comparison.
    const QString racine = CheminReel(dossier);
    const QString executable = CheminReel(AExecutable);
    // The slash makes the match stop at a folder's end: /opt/vw accepts /opt/vw/bin/srv but not
    // /opt/vw2/srv. A root that already ends with one, such as "/", gets no second.
    if (!executable.startsWith(racine.endsWith(u'/') ? racine : racine + u'/')) return false;
    ServiceDefinition d;
    d.Name = AIdentifiant;
    d.DisplayName = AAjouterPrefixeVelloria ? QString::fromUtf8(PrefixeVelloria) + ATitre : ATitre;
    d.Description = ADescription;
    d.Executable = AExecutable;
    d.Arguments = SplitCommandLine(AParametresLigneDeCommande);
    // Added after the caller's own arguments, for every service installed here.
    d.Arguments << QStringLiteral("-svc");
    d.Dependencies = ADependances;
    d.Account = ANomCompte;
    d.AutoStart = true;
    d.DelayedStart = ADebutDiffere;
    return CurrentServiceManager().Install(d) == 0;
}

bool TServiceControlManager::DesinstallerServiceNT(const QString& AIdentService)
{
    return CurrentServiceManager().Remove(AIdentService) == 0;
}

void TServiceControlManager::DesinstallerServicesVelloria(const QString& ACritereTitre, QString& AMessage)
{
    AMessage.clear();
    // The list is complete before the first deletion, so removing services does not disturb the
    // loop, and each title is still at hand for the message.
    for (const TypeInfosServiceNT& s : ListerServicesVelloria(ACritereTitre, QString())) {
        DesinstallerServiceNT(s.Ident);
        if (Pause()) Pause()(1000);
        else QThread::msleep(1000);
        const TResourceString* texte = nullptr;
        switch (EtatDuServiceNT(s.Ident)) {
        case 0: texte = &SServiceSupprime; break;
        case 1: texte = &SServiceArreteNonSupprime; break;
        case 2: texte = &SServiceEnDemarrage; break;
        case 3: texte = &SServiceEnArret; break;
        case 4: texte = &SServiceLance; break;
        case 5: texte = &SServiceEnRedemarrage; break;
        case 6: texte = &SServiceVaEtreSuspendu; break;
        case 7: texte = &SServiceSuspendu; break;
        default: break;
        }
        // A state outside 0 to 7 adds no line. The line break goes before each text but the first,
        // so the message does not end with one.
        if (!texte) continue;
        if (!AMessage.isEmpty()) AMessage += QStringLiteral("\r\n");
        AMessage += Format(LoadResString(*texte), {s.Titre});
    }
}

bool TServiceControlManager::GetInfosServiceNT(const QString& AIdentifiantServiceNT, TypeInfosServiceNT& AInfosServiceNT)
{
    // Cleared first, so a failed call leaves default values rather than those of an earlier
    // service.
    AInfosServiceNT = {};
    ServiceManager& m = CurrentServiceManager();
    ServiceConfig config;
    if (m.QueryConfig(AIdentifiantServiceNT, config) != 0) return false;
    AInfosServiceNT.Ident = AIdentifiantServiceNT;
    AInfosServiceNT.ModeDemarrage = config.StartType;
    AInfosServiceNT.Executable = config.CommandLine;
    AInfosServiceNT.Titre = config.DisplayName;
    AInfosServiceNT.Description = config.Description;
    // a program keeps its version in itself; only this one's is known here
    const QString executable = ExecutableDeLigne(config.CommandLine);
    if (QCoreApplication::instance() && QFileInfo::exists(executable) &&
        CheminReel(executable) == CheminReel(QCoreApplication::applicationFilePath()))
        AInfosServiceNT.Version = VersionExecutable();
    ServiceStatus statut;
    // An unreadable status is no failure: the configuration is still returned, with Etat left at
    // 0.
    if (m.QueryStatus(AIdentifiantServiceNT, statut) == 0) AInfosServiceNT.Etat = statut.State;
    return true;
}

QList<TypeInfosServiceNT> TServiceControlManager::ListerServicesVelloria(const QString& ACritereTitre,
                                                                         const QString& AFichierExe)
{
    QList<TypeInfosServiceNT> r;
    QList<ServiceEntry> entrees;
    if (CurrentServiceManager().List(entrees) != 0) return r;
    const QString prefixe = QString::fromUtf8(PrefixeVelloria);
    const QString exe = MinusculesAscii(AFichierExe);
    for (const ServiceEntry& e : std::as_const(entrees)) {
        if (!e.DisplayName.startsWith(prefixe)) continue;
        // The criterion may occur in the title or in the identifier, and its case counts.
        if (!ACritereTitre.isEmpty() && !e.DisplayName.contains(ACritereTitre) && !e.Name.contains(ACritereTitre)) continue;
        TypeInfosServiceNT infos;
        // A service whose configuration cannot be read, for instance one removed since the
        // listing, is left out.
        if (!GetInfosServiceNT(e.Name, infos)) continue;
        if (!AFichierExe.isEmpty()) {
            QString ligne = infos.Executable;
            // Quotes are dropped so that a quoted command line can match: "/opt/vw/bin/srv" -svc
            // becomes /opt/vw/bin/srv -svc. As only the start is compared, a folder works as a
            // filter too.
            ligne.remove(u'"');
            if (!MinusculesAscii(ligne).startsWith(exe)) continue;
        }
        const QString titre = MinusculesAscii(infos.Titre);
        // Insertion sort by title. The search stops at the first title that is not smaller, so of
        // two equal titles the one listed later comes first.
        qsizetype i = 0;
        while (i < r.size() && MinusculesAscii(r.at(i).Titre) < titre) ++i;
        r.insert(i, infos);
    }
    return r;
}

uint32_t TServiceControlManager::EtatDuServiceNT(const QString& AIdentService)
{
    ServiceStatus statut;
    return CurrentServiceManager().QueryStatus(AIdentService, statut) == 0 ? statut.State : 0;
}

bool TServiceControlManager::ServiceNTEstInstalle(const QString& AIdentService)
{
    return EtatDuServiceNT(AIdentService) != 0;
}

bool TServiceControlManager::ChangerEtatServiceNT(const QString& AIdentService, uint32_t AEtatDemande, IAttente* AAttente,
                                                  uint32_t& AEtatObtenu, uint32_t& AExitCodeSpecifique)
{
    AEtatObtenu = 0;
    AExitCodeSpecifique = 0;
    ServiceManager& m = CurrentServiceManager();
    ServiceStatus statut;
    const uint32_t ouverture = m.QueryStatus(AIdentService, statut);
    if (ouverture != 0) throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(ouverture), QStringLiteral("OpenService"));
    AEtatObtenu = statut.State;
    // Already in the requested state: no command is sent and no wait takes place.
    if (AEtatObtenu == AEtatDemande) return true;

    uint32_t code = 0;
    switch (AEtatDemande) {
    case ServiceState::Unknown:
        code = m.Remove(AIdentService);
        if (code != 0) throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(code), QStringLiteral("DeleteService"));
        break;
    case ServiceState::Stopped:
        code = m.Stop(AIdentService);
        // A refusal to accept the control now is tolerated, as the service may already be
        // stopping; the polling below decides the result.
        if (code != 0 && code != WinErr::ERROR_SERVICE_CANNOT_ACCEPT_CTRL)
            throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(code), QStringLiteral("ControlService"));
        break;
    case ServiceState::Running:
        code = m.Start(AIdentService);
        if (code != 0) throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(code), QStringLiteral("StartService"));
        break;
    // Any other requested state sends no command; the code below just waits and reports.
    default: break;
    }

    const auto interroger = [&] {
        // Reset so that nothing of the previous answer survives a query that fails.
        statut = {};
        m.QueryStatus(AIdentService, statut);   // a deleted service answers the state 0
        AEtatObtenu = statut.State;
    };
    // One wait comes before the first query, giving the service time to leave its old state; read
    // too early, that state would look settled and end the polling at once.
    Attendre(AAttente, PasAttenteMs);
    interroger();
    // Taken from the first answer and kept for the whole loop; later hints are not read.
    const uint64_t delai = statut.WaitHint != 0 ? statut.WaitHint : DelaiParDefautMs;
    uint64_t echeance = Maintenant() + delai;
    uint32_t pointControle = statut.CheckPoint;
    while (EtatEnAttente(AEtatObtenu)) {
        Attendre(AAttente, PasAttenteMs);
        interroger();
        if (statut.CheckPoint > pointControle) {
            // Progress extends the deadline by a full delay. With no hint and a first answer at
            // tick 1000, it stands at 11000; a checkpoint that rises at tick 6000 moves it to
            // 16000. A checkpoint that stays or falls does not move it.
            echeance = Maintenant() + delai;
            pointControle = statut.CheckPoint;
        } else if (Maintenant() > echeance) {
            break;
        }
    }
    const bool atteint = AEtatObtenu == AEtatDemande;
    // Only a start that missed its state reports an exit code; in the other cases it stays 0.
    if (!atteint && AEtatDemande == ServiceState::Running)
        AExitCodeSpecifique = StatutsSortieServices::CodeSpecifiqueDeFin(statut.ExitKind, statut.ExitStatus);
    return atteint;
}
