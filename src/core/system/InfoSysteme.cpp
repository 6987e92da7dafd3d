/*
 * Asks HostInfo about the machine and turns the replies into Windows-shaped values: a version
 * record, disk statuses, an account name, a session id, an administrator verdict and an owned
 * descriptor. DefinirRestrictionsApiWindows has to run before the first GetInfoOS, because Remplir
 * copies the user-agent text out of the global switches and the filled record is then kept for the
 * life of the process. A disk probe goes from a Windows error code to an EDiskStatus, then to a
 * ready or not ready answer.
 */
#include "core/system/InfoSysteme.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/HostInfo.h"
#include "platform/WindowsErrors.h"
#include <QCoreApplication>
#include <QProcess>

VW_RESOURCESTRING(SDisqueInaccessible, "Le disque est inaccessible.");
VW_RESOURCESTRING(SEchecMemoireProcessus, "Erreur système. Code : %d.\n%s");

TypeRestrictionsApiWindows RestrictionsApiWindows;

namespace {
TypeInfoOS GInfoOS;
bool GInfoOSRemplie = false;
} // namespace

void DefinirRestrictionsApiWindows()
{
    TypeRestrictionsApiWindows& r = RestrictionsApiWindows;
    // A second call stops here, so switches that other code changed after the first call keep
    // their values.
    if (r.Definies) return;
    // Clears whatever was set before the first call; Definies must be raised after this
    // assignment, which would otherwise reset it.
    r = TypeRestrictionsApiWindows();
    r.Definies = true;
    // Our own layers stand in for the language lists, TLS (OpenSSL), the HTTP client (libcurl),
    // http.sys (a file-backed store), drawing (Qt), spell checking (Hunspell), cryptography and
    // certificates (OpenSSL): their switches stay false. What has no counterpart here is avoided.
    r.UtiliserVersionsTLSDuSysteme = true;   // OpenSSL's system configuration decides
    r.InformationsComplementairesUserAgent = QStringLiteral("Linux");
    r.SansThemeZoneNCFenetres = true;        // window frames are the desktop's
    r.SansSupportITaskBarList234 = true;     // no taskbar interface
    r.ServicesSansConsole = true;            // systemd services have no console
}

void TypeInfoOS::Remplir()
{
    HostInfo::KernelVersion v;
    // On failure no field is touched, so a fresh record stays empty and EnChaine gives its labels
    // without values.
    if (!HostInfo::GetKernelVersion(v)) return;
    Version = Format(QStringLiteral("%d.%d.%d"), v.Major, v.Minor, v.Build);
    ServicePack = HostInfo::DistributionName().left(128);
    ProductType = QStringLiteral("VER_NT_SERVER");
    // Names are compared whole except for 32-bit x86: i386 to i686 have four characters, start
    // with i and end with 86. The numeric forms are padded to eight hexadecimal digits, so aarch64
    // gives 0000000C and an unlisted machine 0000FFFF.
    if (v.Machine == QLatin1String("x86_64"))
        ProcesseurArchitecture = QStringLiteral("PROCESSOR_ARCHITECTURE_AMD64");
    else if (v.Machine.size() == 4 && v.Machine.startsWith(u'i') && v.Machine.endsWith(QLatin1String("86")))
        ProcesseurArchitecture = QStringLiteral("PROCESSOR_ARCHITECTURE_INTEL");
    else if (v.Machine == QLatin1String("ia64"))
        ProcesseurArchitecture = QStringLiteral("PROCESSOR_ARCHITECTURE_IA64");
    else if (v.Machine == QLatin1String("aarch64"))
        ProcesseurArchitecture = Format(QStringLiteral("%.8x"), 12);   // the ARM64 number
    else
        ProcesseurArchitecture = Format(QStringLiteral("%.8x"), 0xFFFF);   // unknown
    InformationsComplementaires = RestrictionsApiWindows.InformationsComplementairesUserAgent;
}

QString TypeInfoOS::EnChaine() const
{
    QString r = QStringLiteral("Version=") + Version + QStringLiteral(";ServicePack=") + ServicePack + QStringLiteral(";Type=")
                + ProductType + QStringLiteral(";ArchitectureProcesseur=") + ProcesseurArchitecture;
    // The label is left out together with its value, so a record without extra text ends at the
    // architecture.
    if (!InformationsComplementaires.isEmpty()) r += QStringLiteral(";RestrictionsApiWindows=") + InformationsComplementaires;
    return r;
}

TypeInfoOS GetInfoOS()
{
    if (!GInfoOSRemplie) {
        GInfoOS.Remplir();
        // Raised even when Remplir returned early: the host is asked once per process, and callers
        // get copies of that one result.
        GInfoOSRemplie = true;
    }
    return GInfoOS;
}

QString GetInfoOSEnChaine()
{
    return GetInfoOS().EnChaine();
}

// Success means the listing found an entry, hence DS_DiskHasFiles; an empty folder arrives as
// ERROR_NO_MORE_FILES. DS_Success and DS_DriveIsInvalid are never produced here, and a code
// without a case, such as 5, becomes DS_UnKnown.
EDiskStatus TDisqueInfos::StatutDeCode(uint32_t ACode)
{
    switch (ACode) {
    case WinErr::ERROR_SUCCESS: return EDiskStatus::DS_DiskHasFiles;
    case WinErr::ERROR_FILE_NOT_FOUND: return EDiskStatus::DS_FileNotFound;
    case WinErr::ERROR_PATH_NOT_FOUND: return EDiskStatus::DS_PathNotFound;
    case WinErr::ERROR_NO_MORE_FILES: return EDiskStatus::DS_DiskIsEmpty;
    case WinErr::ERROR_NOT_READY: return EDiskStatus::DS_NoDiskInDrive;
    case 26: return EDiskStatus::DS_DiskIsUnAccessible;      // ERROR_NOT_DOS_DISK
    case 39:                                                 // ERROR_HANDLE_DISK_FULL
    case WinErr::ERROR_DISK_FULL: return EDiskStatus::DS_DiskIsFull;
    case 1231:                                               // ERROR_NETWORK_UNREACHABLE
    case 1236: return EDiskStatus::DS_NetworkUnReachable;    // ERROR_CONNECTION_ABORTED
    case 1393: return EDiskStatus::DS_DiskIsCorrupted;       // ERROR_DISK_CORRUPT
    case 1785: return EDiskStatus::DS_DiskIsUnFormatted;     // ERROR_UNRECOGNIZED_MEDIA
    case 0x80030013: return EDiskStatus::DS_DiskIsWriteProtected;   // STG_E_DISKISWRITEPROTECTED
    default: return EDiskStatus::DS_UnKnown;
    }
}

EDiskStatus TDisqueInfos::GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur)
{
    // The condition groups as (AEstUnLecteur or empty): an empty path skips the mount point lookup
    // and is probed as "/" below.
    const QString lecteur = AEstUnLecteur || AStrLecteur.isEmpty() ? AStrLecteur : HostInfo::MountPointOf(AStrLecteur);
    const uint32_t code = HostInfo::ProbeFolder(lecteur.isEmpty() ? QStringLiteral("/") : lecteur);
    const EDiskStatus statut = StatutDeCode(code);
    // On code 0 the caller's text is left as it was. An empty disk has a non-zero code, so it does
    // write a message.
    if (APtrMessage && code != 0) {
        // An empty drive becomes "/" here, matching the folder that was probed.
        const QString avecSeparateur = lecteur.endsWith(u'/') ? lecteur : lecteur + u'/';
        const QString texte = statut == EDiskStatus::DS_UnKnown ? LoadResString(SDisqueInaccessible) : MessageSystemeErreurWindows(int32_t(code));
        *APtrMessage = texte + Format(QStringLiteral(" (%s)"), avecSeparateur);
    }
    return statut;
}

// Ready means the medium answered, not that it has files or room, so empty and full disks count. A
// true answer can therefore come with a message filled in.
bool TDisqueInfos::LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur)
{
    switch (GetStatutDisque(AStrLecteur, APtrMessage, AEstUnLecteur)) {
    case EDiskStatus::DS_Success:
    case EDiskStatus::DS_FileNotFound:
    case EDiskStatus::DS_DiskHasFiles:
    case EDiskStatus::DS_DiskIsEmpty:
    case EDiskStatus::DS_DiskIsFull:
        return true;
    default:
        return false;
    }
}

bool TVWPartition::EstDisqueDistant(const QString& APartionName)
{
    if (APartionName.isEmpty()) return false;
    return !HostInfo::IsLocalFixedFileSystem(APartionName);
}

uint64_t TMemory::ProcessMemory()
{
    uint64_t octets = 0;
    if (!HostInfo::PrivateMemory(octets)) {
        // Read once into a local, so the number and the text in the exception describe the same
        // error.
        const int32_t code = DerniereErreurWindows();
        throw Exception(Format(LoadResString(SEchecMemoireProcessus), code, MessageSystemeErreurWindows(code)));
    }
    return octets;
}

QString GetNomUtilisateurCourant(uint32_t AFormat)
{
    const QString nom = HostInfo::UserName();
    // An unknown user stays an empty string instead of becoming a host name with a bare backslash.
    // Formats other than 2 give the plain login name.
    if (AFormat == 2 && !nom.isEmpty()) return HostInfo::HostName() + u'\\' + nom;
    return nom;
}

uint32_t GetIdSessionProcessus()
{
    uint32_t id = 0;
    if (!HostInfo::SessionId(id)) throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("ProcessIdToSessionId"));
    return id;
}

const QString ActionPolkitConfigurationAdmin = QStringLiteral("fr.velloriaworks.console-admin.configuration");

// The arguments go to the program as a list, without a shell, so they need no quoting. Starting
// and finishing each get the full ADelaiMs, so the waits can add up to twice that plus the second
// after a kill.
bool AutorisationPolkitSansInteraction(const QString& AProgramme, const QString& AAction, qint64 APid, int ADelaiMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // no --allow-user-interaction: an authentication asked would be a challenge, not a yes
    p.start(AProgramme.isEmpty() ? QStringLiteral("pkcheck") : AProgramme,
            {QStringLiteral("--action-id"), AAction, QStringLiteral("--process"), QString::number(APid)});
    if (!p.waitForStarted(ADelaiMs)) return false;
    if (!p.waitForFinished(ADelaiMs)) {
        p.kill();
        // Lets QProcess collect the killed child before p is destroyed.
        p.waitForFinished(1000);
        return false;
    }
    // Both tests are needed: after a death by signal the exit code means nothing.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool EstMembreAdministrateurs()
{
    // Checked at each call, outside the cached answer. The first call that gets past it may block
    // while polkit replies, and later ones reuse that reply until the process ends.
    if (HostInfo::IsSuperUser()) return true;
    // the band asks at every refresh: polkit once
    static const bool autorise =
        AutorisationPolkitSansInteraction(QString(), ActionPolkitConfigurationAdmin, QCoreApplication::applicationPid(), 3000);
    return autorise;
}

TObjHandle::~TObjHandle()
{
    SetHandle(HandleInvalide);
}

void TObjHandle::SetHandle(intptr_t AHandle)
{
    // Setting the same descriptor again must not close it, since the object would then hold a
    // closed one.
    if (AHandle == FHandle) return;
    // The old descriptor is closed before the new one is stored; passing HandleInvalide just
    // closes, which is how the destructor releases it.
    if (FHandle != HandleInvalide) HostInfo::CloseDescriptor(FHandle);
    FHandle = AHandle;
}

// The returned object takes over AHandle and closes it at the last release, so the caller must not
// close it too.
RefPtr<IHandle> CreerHandle(intptr_t AHandle)
{
    return RefPtr<IHandle>(NewObject<TObjHandle>(AHandle));
}
