/*
 * Keeps the master copy of the HTTP clients' settings, FConfig, and runs the thread that reads,
 * merges and writes their file. Callers hold copies stamped with a revision: a setter goes through
 * Modifier, which changes the master under the section, refreshes the caller's copy and wakes the
 * thread. Each pass of Execute moves the pending treatments on, then writes once a burst of
 * changes has settled. Writes by other processes are noticed through the watched folder and a hash
 * of the file, then merged with what is not saved yet. Where both are needed, the machine-wide
 * lock is taken before the section.
 */
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/ClasseFinalisable.h"
#include "core/EcritureAtomique.h"
#include "core/ErreursWindows.h"
#include "core/TempsUtc.h"
#include "core/execution/TraceSimple.h"
#include "core/system/Directory.h"
#include "core/system/InfoSysteme.h"
#include "platform/FolderWatch.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

VW_RESOURCESTRING(SNomServeurAvecBarre, "Un nom de serveur ne doit pas contenir le caractère \"/\"");

namespace {

// Refuses a name holding a slash. Callers run it before Modifier, so a refused name leaves the
// master copy and its revision untouched.
void VerifierNom(const QString& ANom)
{
    if (ANom.contains(u'/')) throw Exception(LoadResString(SNomServeurAvecBarre));
}

// A copy with the credentials (Dupliquer leaves them out).
TypeConfigClientsHttp CopieComplete(const TypeConfigClientsHttp& A)
{
    // Used for copies that become the master or the base of a merge: with Dupliquer alone,
    // credentials held in memory would be missing from them.
    TypeConfigClientsHttp r = A.Dupliquer();
    r.FTabProxiesAvecInfoAuth = A.FTabProxiesAvecInfoAuth;
    for (const TypeInfoAuthHttp& i : A.FTabInfoAuth) r.FTabInfoAuth.push_back(i.Dupliquer());
    return r;
}

} // namespace

// Replaces the file as a whole: the bytes go to a temporary file that takes the final name only
// when everything succeeded. Any failure gives false and leaves the previous file in place.
bool TStockageDisqueGroupe::Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    TDirectory::CreateDirectory(QFileInfo(AFichier).path());
    QSaveFile f(AFichier);
    // Without this, QSaveFile could fall back to writing straight into the target when it cannot
    // create its temporary file, and an interrupted write would damage the settings.
    f.setDirectWriteFallback(false);
    // the permissions before the first byte, whatever the umask and the old file's
    constexpr QFileDevice::Permissions groupe =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    // The steps run in this order and stop at the first that fails; a short write counts as a
    // failure too.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(groupe) || f.write(AOctets) != AOctets.size() || !ValiderFichier(f)) {
        f.cancelWriting();
        return false;
    }
    return true;
}

TThreadConfigClientsHttp::TThreadConfigClientsHttp(const QString& ANomDossierFichierConfig, const QString& AUserAgent,
                                                   TTraceSimple* ATrace)
    : inherited(nullptr, true), FNomDossierASurveiller(ANomDossierFichierConfig), FTrace(ATrace)
{
    if (!FEvenement.IsValid()) throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("CreateEvent"));
    // The folder name ends with a slash from here on, whichever way the caller wrote it.
    if (!FNomDossierASurveiller.endsWith(u'/')) FNomDossierASurveiller += u'/';
    FConfig.SetUserAgent(AUserAgent);
    FConfig.SetUtiliserVersionsTLSDuSysteme(RestrictionsApiWindows.UtiliserVersionsTLSDuSysteme);
    FConfig.SetSansSupportTls1_3(RestrictionsApiWindows.WinhttpSansSupportTls1_3);
    // Defaults set before the thread reads the file, so that the first reading starts from them.
    FConfig.SetTabExceptionsProxiesConnues(TypeConfigClientsHttp::ExceptionsParDefaut);
    FConfig.SetTabUrlTest(TypeConfigClientsHttp::UrlsTestParDefaut);
    // Published last, after the setters above, so that the revision read without the section
    // matches the master copy.
    FRevisionPubliee.store(FConfig.FRevision);
}

// The thread uses the members of this object, so it has to end before they are destroyed.
TThreadConfigClientsHttp::~TThreadConfigClientsHttp()
{
    DemanderArret();
    WaitFor();
}

bool TThreadConfigClientsHttp::BeforeDestruction()
{
    DemanderArret();
    return inherited::BeforeDestruction();
}

void TThreadConfigClientsHttp::Tracer(const QString& ATexte)
{
    TTraceSimple::Tracer(FTrace, ATexte, 1);
}

void TThreadConfigClientsHttp::SignalerEvenement()
{
    if (!FEvenement.Set()) throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("SetEvent"));
}

// The treatment is in the list before the event is set, so the pass this wakes finds it. The
// section is released first, so the woken thread does not run straight into it.
void TThreadConfigClientsHttp::AjouterTraitement(ITraitementConfigClientsHttp* ATraitement)
{
    {
        TSection section(*this);
        FTraitementsEnCours.emplace_back(ATraitement);
    }
    SignalerEvenement();
}

void TThreadConfigClientsHttp::DemanderArret()
{
    FArretDemande.store(true);
    // The result is ignored here, unlike in SignalerEvenement: this also runs from the destructor,
    // where an exception would end the program.
    FEvenement.Set();
}

// Brings a caller's copy up to the master's revision and returns true if it was replaced. The
// section must be held. Dupliquer leaves the credentials out, so they do not reach callers this
// way.
bool TThreadConfigClientsHttp::MettreAJourCopie(TypeConfigClientsHttp& AConfig)
{
    if (AConfig.FRevision == FConfig.FRevision) return false;
    AConfig = FConfig.Dupliquer();
    return true;
}

// Returns true when AConfig was replaced. With AVerifierConfigSysteme the system's proxy settings
// are read at once, on the caller's thread, and a change found there is already in the copy handed
// back.
bool TThreadConfigClientsHttp::VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme)
{
    // the copy is the master's: every request asks, and the answer needs no section
    if (!AVerifierConfigSysteme && AConfig.FRevision == Revision()) return false;
    TSection section(*this);
    if (AVerifierConfigSysteme) LireConfigSysteme();
    return MettreAJourCopie(AConfig);
}

// The common path of the setters. The result says that the caller's copy was replaced, not that
// the change was made: with a copy at revision 7 and a master at 9, the copy becomes 9,
// AModification is not called and the result is true. With equal revisions the change is applied,
// and the result is true only if it moved the revision.
bool TThreadConfigClientsHttp::Modifier(TypeConfigClientsHttp& AConfig,
                                        const std::function<void(TypeConfigClientsHttp&)>& AModification)
{
    bool r = false;
    {
        TSection section(*this);
        // a stale copy: the caller sees the fresh values and may try again
        if (MettreAJourCopie(AConfig)) return true;
        const int32_t avant = FConfig.FRevision;
        AModification(FConfig);
        // Setting a value that leaves the revision alone starts no burst. The first tick of a
        // burst bounds how long its write can be put off, the last one restarts the quiet delay.
        if (FConfig.FRevision != avant) {
            const uint64_t t = TickCourantMs();
            if (FTickPremiereModification == 0) FTickPremiereModification = t;
            FTickDerniereModification = t;
        }
        r = MettreAJourCopie(AConfig);
    }
    SignalerEvenement();
    return r;
}

bool TThreadConfigClientsHttp::SetAnciennesVersionsTLS(bool AValeur, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetAnciennesVersionsTLS(AValeur); });
}

bool TThreadConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetGenreConfigProxy(AValeur); });
}

bool TThreadConfigClientsHttp::SetProxyHttpVelloria(const QString& AValeur, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetProxyHttpVelloria(AValeur); });
}

bool TThreadConfigClientsHttp::SetProxyHttpsVelloria(const QString& AValeur, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetProxyHttpsVelloria(AValeur); });
}

bool TThreadConfigClientsHttp::SetTabExceptionsProxiesVelloria(const QStringList& AValeur, TypeConfigClientsHttp& AConfig)
{
    QStringList copie;
    // Rebuilds each string from its characters, so the master shares no string data with the
    // caller's list.
    for (const QString& s : AValeur) copie.append(QString(s.constData(), s.size()));
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetTabExceptionsProxiesVelloria(copie); });
}

bool TThreadConfigClientsHttp::SetUrlConfigProxies(const QString& AValeur, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.SetUrlConfigProxies(AValeur); });
}

bool TThreadConfigClientsHttp::AjouterProxyConnu(const QString& AProxy, TypeConfigClientsHttp& AConfig)
{
    VerifierNom(AProxy);
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterProxyConnu(AProxy); });
}

// Removal and addition form one modification under one section, so no other thread sees the list
// without either name. Only the new name is checked: an old one holding a slash can still be
// renamed.
bool TThreadConfigClientsHttp::RenommerProxyConnu(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig)
{
    VerifierNom(AApres);
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerProxyConnu(AAvant);
        c.AjouterProxyConnu(AApres);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabProxiesConnus(const QStringList& AProxies, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const QString& p : AProxies) c.SupprimerProxyConnu(p);
    });
}

bool TThreadConfigClientsHttp::AjouterExceptionProxiesConnue(const QString& AException, TypeConfigClientsHttp& AConfig)
{
    VerifierNom(AException);
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterExceptionProxiesConnue(AException); });
}

bool TThreadConfigClientsHttp::RenommerExceptionProxiesConnue(const QString& AAvant, const QString& AApres,
                                                              TypeConfigClientsHttp& AConfig)
{
    VerifierNom(AApres);
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerExceptionProxiesConnue(AAvant);
        c.AjouterExceptionProxiesConnue(AApres);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& AExceptions, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const QString& e : AExceptions) c.SupprimerExceptionProxiesConnue(e);
    });
}

bool TThreadConfigClientsHttp::AjouterUrlConfigProxiesConnue(const QString& AUrl, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterUrlConfigProxiesConnue(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlConfigProxiesConnue(const QString& AAvant, const QString& AApres,
                                                              TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerUrlConfigProxiesConnue(AAvant);
        c.AjouterUrlConfigProxiesConnue(AApres);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& AUrls, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const QString& u : AUrls) c.SupprimerUrlConfigProxiesConnue(u);
    });
}

bool TThreadConfigClientsHttp::AjouterUrlTest(const QString& AUrl, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterUrlTest(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlTest(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerUrlTest(AAvant);
        c.AjouterUrlTest(AApres);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlTest(const QStringList& AUrls, TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const QString& u : AUrls) c.SupprimerUrlTest(u);
    });
}

bool TThreadConfigClientsHttp::AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition,
                                                               TypeConfigClientsHttp& AConfig)
{
    const TypePropositionModifConfigClientsHttp copie = AProposition.Dupliquer();
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) { c.AppliquerPropositionModif(copie); });
}

// Writes the application's own proxy settings as the system's, reads them back into the master,
// and only then switches to system mode, so that the mode never takes effect on the previous
// system values.
bool TThreadConfigClientsHttp::CopierConfigVelloriaVersConfigSysteme(TypeConfigClientsHttp& AConfig)
{
    return Modifier(AConfig, [&](TypeConfigClientsHttp& c) {
        TypeInfoProxyHttp::SetConfigProxyParDefaut(c.ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria));
        LireConfigSysteme();
        c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    });
}

bool TThreadConfigClientsHttp::NotifierChangementConfigSystemeWin32(TypeConfigClientsHttp& AConfig)
{
    {
        TSection section(*this);
        // Raises the revision even if no value differs, so that every copy held elsewhere counts
        // as stale and is refreshed at its next check.
        FConfig.IncRevision();
        MettreAJourCopie(AConfig);
    }
    SignalerEvenement();
    return true;
}

// A lookup that can also modify: finding credentials saved under another scheme may change the
// stored scheme. The revision before and after tells whether there is something to write, and the
// thread is woken only then.
bool TThreadConfigClientsHttp::TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                   uint32_t& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth)
{
    bool r = false, change = false;
    {
        TSection section(*this);
        const int32_t avant = FConfig.FRevision;
        r = FConfig.TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, ASchemaRetenu, AInfoAuth);
        change = FConfig.FRevision != avant;
        if (change) FTickDerniereModification = TickCourantMs();
    }
    if (change) SignalerEvenement();
    return r;
}

void TThreadConfigClientsHttp::SetInfoAuthProxy(const QString& AProxy, const TypeInfoAuthHttp& AInfoAuth)
{
    {
        TSection section(*this);
        // The name is rebuilt and the credentials duplicated, so the master keeps its own. No copy
        // of the settings is handed back here.
        FConfig.SetInfoAuthProxy(QString(AProxy.constData(), AProxy.size()), AInfoAuth.Dupliquer());
        FTickDerniereModification = TickCourantMs();
    }
    SignalerEvenement();
}

QStringList TThreadConfigClientsHttp::GetTabProxiesAvecInfoAuth()
{
    TSection section(*this);
    QStringList r;
    for (const QString& p : FConfig.GetTabProxiesAvecInfoAuth()) r.append(QString(p.constData(), p.size()));
    return r;
}

void TThreadConfigClientsHttp::SupprimerInfoAuthDeProxies(const QStringList& AProxies)
{
    bool change = false;
    {
        TSection section(*this);
        const int32_t avant = FConfig.FRevision;
        for (const QString& p : AProxies) FConfig.SupprimerInfoAuthDeProxy(p);
        // Removing proxies that had no credentials leaves the revision as it was, and then nothing
        // is woken or written.
        change = FConfig.FRevision != avant;
        if (change) FTickDerniereModification = TickCourantMs();
    }
    if (change) SignalerEvenement();
}

// The section must be held. Comparing with the last values read keeps the periodic check from
// raising the revision, and so from making every copy stale, when the system's settings have not
// moved.
void TThreadConfigClientsHttp::LireConfigSysteme()
{
    const TypeInfoProxyHttp info = TypeInfoProxyHttp::GetConfigProxyParDefaut();
    if (info == FInfoProxyParDefautSysteme) return;
    FInfoProxyParDefautSysteme = info;
    FConfig.AffecterInfoProxySysteme(info);
    FEvenement.Set();
}

// Removes names that the setters would refuse but that a file may contain. The section must be
// held.
void TThreadConfigClientsHttp::PurgerNomsInvalides()
{
    const int32_t avant = FConfig.FRevision;
    // Loops over a copy, since each removal changes the master's list.
    const QStringList proxies = FConfig.FTabProxiesConnus;
    for (const QString& p : proxies)
        if (p.contains(u'/')) FConfig.SupprimerProxyConnu(p);
    const QStringList exceptions = FConfig.FTabExceptionsProxiesConnues;
    for (const QString& e : exceptions)
        if (e.contains(u'/')) FConfig.SupprimerExceptionProxiesConnue(e);
    if (FConfig.FRevision != avant) FEvenement.Set();
}

void TThreadConfigClientsHttp::LireDocument(TypeConfigClientsHttp& ADestination)
{
    try {
        ADestination.LireXml(FPersistance->GetNodeRoot());
    } catch (const std::exception& e) {
        // what follows the bad value is lost for this read: the file is kept aside before it is
        // written again
        Tracer(QStringLiteral("Lecture de %1 : %2").arg(CheminFichier(), TexteException(e)));
        FPersistance->MettreDeCoteCopie(TexteException(e));
    }
}

// A three-way merge: FConfigFichier is the file as last known, FConfig holds this process's
// values, and fusion starts from the file just read. Only what differs between the first two is
// carried over. If the file changed A and this process changed B, both changes survive.
void TThreadConfigClientsHttp::SurModificationExterne()
{
    // the file was written by another process: its values, with what this process changed and
    // has not written yet
    FPersistance->LireFichier();
    {
        TSection section(*this);
        TypeConfigClientsHttp fusion = CopieComplete(FConfig);
        LireDocument(fusion);
        // Taken before the merge, because the next merge needs the file's own values as its base,
        // not the merged ones.
        const TypeConfigClientsHttp fichier = CopieComplete(fusion);
        const bool enAttente = FusionnerModificationsConfigClientsHttp(FConfigFichier, FConfig, fusion);
        fusion.IncRevision();
        FConfig = std::move(fusion);
        FConfigFichier = fichier;
        LireConfigSysteme();
        // With nothing left to save, the merged state counts as written. This comes after the
        // system's settings are read and before the purge, so reading them causes no write, while
        // a purged name does.
        if (!enAttente) FRevisionDerniereEcriture = FConfig.FRevision;
        PurgerNomsInvalides();
    }
    FNombreRelectures.fetch_add(1);
    Tracer(QStringLiteral("Relecture de %1 modifié par un autre programme").arg(CheminFichier()));
    ReveillerThreadPrincipal();
}

// SHA-256 of the content, so a rewrite with the same bytes is not a change. A file that cannot be
// opened gives an empty value, which differs from any real 32-byte hash and equals that of a file
// still absent.
QByteArray TThreadConfigClientsHttp::EmpreinteFichier() const
{
    QFile f(CheminFichier());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

void TThreadConfigClientsHttp::VerifierModificationExterne()
{
    // A first look without the lock, enough for the notifications caused by this process's own
    // writes, whose hash is already stored.
    if (EmpreinteFichier() == FEmpreinteFichier) return;
    TTenueVerrouMachine verrou(FPersistance->Verrou());
    // Hashed again under the lock: the file may have changed while waiting for it.
    const QByteArray empreinte = EmpreinteFichier();
    if (empreinte == FEmpreinteFichier) return;
    SurModificationExterne();
    // Stored only after a complete re-read. If that throws, the old hash stays and the next check
    // tries again.
    FEmpreinteFichier = empreinte;
}

// Tells whether to write now and, if not, how long the thread may sleep. Supposing a quiet delay
// of 500 ms and a limit of 2000, changes at 1000, 1400 and 1700 give calme 2200 and limite 3000,
// so the write is due at 2200. If changes keep coming every 400 ms, it is due at 3000 all the
// same.
bool TThreadConfigClientsHttp::EcritureDue(bool AForcer, uint64_t& AAttente)
{
    TSection section(*this);
    AAttente = AttenteMaxMs;
    if (FConfig.FRevision == FRevisionDerniereEcriture) {
        FTickPremiereModification = 0;
        return false;
    }
    // A forced write or a requested stop goes past both the grouping delay and the pause after a
    // failure.
    if (AForcer || FArretDemande.load()) return true;
    const uint64_t t = TickCourantMs();
    if (t < FTickNouvelleTentative) {
        AAttente = FTickNouvelleTentative - t;
        return false;
    }
    // Some changes set only the last tick, credentials for example; their burst starts here, when
    // first seen.
    if (FTickPremiereModification == 0) FTickPremiereModification = t;
    const uint64_t calme = FTickDerniereModification + DelaiRegroupementMs;
    const uint64_t limite = FTickPremiereModification + DelaiRegroupementMaxMs;
    const uint64_t echeance = std::min(calme, limite);
    if (t >= echeance) return true;
    AAttente = echeance - t;
    return false;
}

bool TThreadConfigClientsHttp::Ecrire()
{
    // re-read, apply, save under the machine-wide lock: nothing another process wrote is lost
    TTenueVerrouMachine verrou(FPersistance->Verrou());
    // a write by another process since our last read or write is read first and merged
    VerifierModificationExterne();
    TypeConfigClientsHttp ecrite;
    int32_t revision = 0;
    {
        TSection section(*this);
        FConfig.EcrireXml(FPersistance->GetNodeRoot());
        ecrite = CopieComplete(FConfig);
        // Read in the same section as the copy, because the master can change while the file is
        // being written. With 12 noted here and a change to 13 meanwhile, 12 is recorded as
        // written, and 13 stays due.
        revision = FConfig.FRevision;
        FTickPremiereModification = 0;
    }
    if (FPersistance->EcrireFichier()) {
        TSection section(*this);
        FConfigFichier = std::move(ecrite);
        FRevisionDerniereEcriture = revision;
        // The hash of our own write, stored while the machine lock is held, so that the folder
        // notification it triggers is not taken for another process's change.
        FEmpreinteFichier = EmpreinteFichier();
        FNombreEcritures.fetch_add(1);
        FTickNouvelleTentative = 0;
        Tracer(QStringLiteral("Écriture de %1").arg(CheminFichier()));
        return true;
    }
    Tracer(QStringLiteral("Écriture de %1 impossible").arg(CheminFichier()));
    return false;
}

// One round of the thread: treatments first, then the write if it is due. Returns true when a stop
// was requested and no treatment is left, so treatments already accepted are carried to their end.
bool TThreadConfigClientsHttp::Passage(bool AForcer)
{
    std::vector<RefPtr<ITraitementConfigClientsHttp>> traitements;
    {
        TSection section(*this);
        // Works on a copy, since finished treatments are erased from the list during the loop.
        // Effectuer gets the master itself under the section: a treatment that blocked here would
        // hold up the methods that take it.
        traitements = FTraitementsEnCours;
        for (const auto& t : traitements) {
            t->Effectuer(FConfig);
            if (t->EstAcheve()) std::erase(FTraitementsEnCours, t);
        }
    }
    uint64_t attente = 0;
    if (EcritureDue(AForcer, attente)) {
        bool ecrit = false;
        try {
            ecrit = Ecrire();
        } catch (...) {
            TSection section(*this);
            // The pause is set before the exception goes on to Execute, which otherwise would
            // start a failing write again at its next wake-up.
            FTickNouvelleTentative = TickCourantMs() + DelaiNouvelleTentativeMs;
            throw;
        }
        if (ecrit) {
            ReveillerThreadPrincipal();
        } else {
            // never a loop of failing writes: the next try waits
            TSection section(*this);
            FTickNouvelleTentative = TickCourantMs() + DelaiNouvelleTentativeMs;
        }
    }
    TSection section(*this);
    return FArretDemande.load() && FTraitementsEnCours.empty();
}

// Hands the failure of a pass to the treatments still pending, so their callers stop waiting. It
// must be called from a catch block, where current_exception is the one being handled.
void TThreadConfigClientsHttp::SignalerEchec(const std::exception& AException)
{
    Tracer(QStringLiteral("Échec d'un passage du fil de configuration : %1").arg(TexteException(AException)));
    const std::exception_ptr e = std::current_exception();
    std::vector<RefPtr<ITraitementConfigClientsHttp>> traitements;
    {
        TSection section(*this);
        // Emptied under the section, signalled outside it, so that what the treatments wake does
        // not run into a section still held.
        traitements.swap(FTraitementsEnCours);
    }
    for (const auto& t : traitements)
        if (auto* b = dynamic_cast<TTraitementConfigClientsHttp*>(t.Get())) b->SignalerEchecPassage(e);
}

void TThreadConfigClientsHttp::Execute()
{
    struct TFin
    {
        TThreadConfigClientsHttp* T;
        ~TFin()
        {
            // Runs however Execute ends, by exception too. The handler was created with this
            // thread object, so it is detached before the persistence is released; the thread's
            // finalisations come last.
            if (T->FPersistance) T->FPersistance->SetTraitementModifExterne(nullptr);
            T->FPersistance = nullptr;
            TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationThread);
        }
    } fin{this};
    // 1. the file, under its machine-wide lock
    TDirectory::CreateDirectory(FNomDossierASurveiller);
    const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueGroupe>());
    FPersistance = RefPtr<TPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
        CheminFichier(), nullptr, QString::fromLatin1(VersionFichier), TypeNiveauDossierSpecial::NDS_Societe, stockage.Get()));
    const RefPtr<ITraitementModifExternePersistanceApplicatif> gestionnaire(NewObject<TTraitementModifExterneConfigClientsHttp>(this));
    FPersistance->SetTraitementModifExterne(gestionnaire.Get());
    // 2. the first reading
    {
        TTenueVerrouMachine verrou(FPersistance->Verrou());
        FPersistance->LireFichier();
        // Hash and reading are taken under the same lock, so they describe the same content.
        FEmpreinteFichier = EmpreinteFichier();
        TSection section(*this);
        LireDocument(FConfig);
        LireConfigSysteme();
        FProchaineVerification = TickCourantMs() + PeriodeConfigSystemeMs;
        // Set after the readings and before the purge: what was just read needs no write, but a
        // purged name makes one due.
        FRevisionDerniereEcriture = FConfig.FRevision;
        FConfigFichier = CopieComplete(FConfig);
        PurgerNomsInvalides();
    }
    Tracer(QStringLiteral("Lecture de %1").arg(CheminFichier()));
    // 3.
    SignalerFinInitialisation();
    // 4. the folder's changes
    FolderWatch notification;
    // Name changes are watched as well as writes, since a file replaced through a rename shows up
    // as a name change.
    if (!notification.Start(FNomDossierASurveiller, WinErr::FILE_NOTIFY_CHANGE_LAST_WRITE | WinErr::FILE_NOTIFY_CHANGE_FILE_NAME))
        throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("FindFirstChangeNotification"));
    // Catches a write made between the first reading and the start of the watch, for which no
    // notification would come.
    VerifierModificationExterne();
    // 5.
    uint32_t attente = AttenteMaxMs;
    for (;;) {
        const uint32_t r = notification.Wait(FEvenement, attente);
        // Thrown outside the try below: a wait that no longer works ends the thread, whereas a
        // failure within a pass is reported and the loop goes on.
        if (r == WinErr::WAIT_FAILED)
            throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("WaitForMultipleObjects"));
        bool arreter = false;
        try {
            if (r == WinErr::WAIT_OBJECT_0 + 1) {
                // Rearmed before the file is checked, so that a change arriving during the check
                // still raises a notification.
                if (!notification.Rearm())
                    throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("FindNextChangeNotification"));
                VerifierModificationExterne();
            } else if (r == WinErr::WAIT_TIMEOUT) {
                TSection section(*this);
                // A timeout may also come from a shorter wait for a write, so the period of the
                // system check is measured on its own tick.
                if (TickCourantMs() >= FProchaineVerification) {
                    FProchaineVerification = TickCourantMs() + PeriodeConfigSystemeMs;
                    LireConfigSysteme();
                }
            }
            // every wake-up is a pass: the event, a write waiting for the end of its burst
            arreter = Passage(false);
        } catch (const std::exception& e) {
            SignalerEchec(e);
            // After a failed pass a requested stop ends the loop at once; the pending treatments
            // have just been told of the failure.
            arreter = FArretDemande.load();
        }
        if (arreter) break;
        uint64_t reste = 0;
        try {
            EcritureDue(false, reste);
        } catch (...) {
            reste = AttenteMaxMs;
        }
        // Kept between 1 and AttenteMaxMs, so the wait is never of zero length and the conversion
        // to 32 bits loses nothing.
        attente = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(reste, AttenteMaxMs)));
    }
}
