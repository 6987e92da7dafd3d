#pragma once
// What the host is: the switches that tell which Windows features to avoid (on this host, what
// the Linux layers provide), the operating-system description, drive status, remote drives,
// private memory, the user, the session, administrator rights, and owned handles.
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/ResourceString.h"
#include <QString>
#include <cstdint>

struct TypeRestrictionsApiWindows
{
    bool    Definies = false;
    bool    UrlEscapeAnsi = false;
    bool    SansPreferencesLinguistiquesSysteme = false;
    bool    SansPreferencesLinguistiquesUtilisateur = false;
    bool    SansPreferencesLinguistiquesProcessus = false;
    bool    UtiliserVersionsTLSDuSysteme = false;
    bool    WinhttpSansSupportTls1_3 = false;
    bool    ParamProxyWinhttpSelonPlateforme = false;
    QString InformationsComplementairesUserAgent;
    bool    SansThemeZoneNCFenetres = false;
    bool    SansSupportITaskBarList234 = false;
    bool    SansSupportHttpApi = false;
    bool    SansSupportSni = false;
    bool    SansSupportDragImageList = false;
    bool    ServicesSansConsole = false;
    bool    TactilePartiel = false;
    bool    BitmapScalerNonSupporte = false;
    bool    SpellCheckerFactoryNonRecense = false;
    bool    SpellCheckerFactoryErreurCOM = false;
    bool    SansSupportPseudoHandlesBCrypt = false;
    bool    SansBCryptHash = false;
    bool    SansSupportCngOuverturePfx = false;
    bool    SansSupportPropEtenduesOuverturePfx = false;
    bool    SansSupportCertificatEcc = false;
    bool    SansSupportCertificatClientHttp = false;
    bool    PeutCorrigerVersionWindows = false;
    bool    SansGDIPlus = false;
    bool    OuvertureFichierAvecWineBrowser = false;
};

extern TypeRestrictionsApiWindows RestrictionsApiWindows;
void DefinirRestrictionsApiWindows();

struct TypeInfoOS
{
    QString Version;
    QString ServicePack;
    QString ProductType;
    QString ProcesseurArchitecture;
    QString InformationsComplementaires;

    void Remplir();
    QString EnChaine() const;
};

TypeInfoOS GetInfoOS();
QString GetInfoOSEnChaine();

enum class EDiskStatus : uint8_t {
    DS_UnKnown,
    DS_Success,
    DS_FileNotFound,
    DS_PathNotFound,
    DS_DriveIsInvalid,
    DS_DiskHasFiles,
    DS_DiskIsEmpty,
    DS_NoDiskInDrive,
    DS_DiskIsUnAccessible,
    DS_DiskIsFull,
    DS_DiskIsCorrupted,
    DS_DiskIsUnFormatted,
    DS_DiskIsWriteProtected,
    DS_NetworkUnReachable,
};

VW_RESOURCESTRING_EXTERNE(SDisqueInaccessible);

class TDisqueInfos : public TClasseNonInstanciable
{
    VW_CLASS(TDisqueInfos, TClasseNonInstanciable)
public:
    // A "drive" is a mount point here. Unless AEstUnLecteur, the path is first cut to the mount
    // point that holds it; the folder is then listed.
    static EDiskStatus GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur);
    static bool LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur);
    // The status of a Windows code of a listing.
    static EDiskStatus StatutDeCode(uint32_t ACode);
};

class TVWPartition : public TClasseNonInstanciable
{
    VW_CLASS(TVWPartition, TClasseNonInstanciable)
public:
    // True unless the path lies on a local file system of fixed disks (network, removable,
    // unknown or missing give true).
    static bool EstDisqueDistant(const QString& APartionName);
};

class TMemory : public TClasseNonInstanciable
{
    VW_CLASS(TMemory, TClasseNonInstanciable)
public:
    static uint64_t ProcessMemory();
};

// The login name; with the format 2 (domain\user) the host's name stands for the domain.
QString GetNomUtilisateurCourant(uint32_t AFormat);
uint32_t GetIdSessionProcessus();
// The effective user is the super-user, or polkit lets this process take the elevated
// configuration mode's action without asking (a rule of the machine's administrator). Asked once
// per process, like the groups of a process's token; a polkit that cannot be reached answers no.
bool EstMembreAdministrateurs();
// The action of the elevated configuration mode (resources/polkit/).
extern const QString ActionPolkitConfigurationAdmin;
// Whether polkit's checker (AProgramme, "pkcheck" in PATH when empty) authorises the process APid
// for AAction without any interaction: its exit code 0 only; a challenge, a refusal, an error,
// a missing program or no answer within ADelaiMs give false.
bool AutorisationPolkitSansInteraction(const QString& AProgramme, const QString& AAction, qint64 APid, int ADelaiMs);

// A descriptor of the host, owned: closed when replaced or at the last release.
constexpr intptr_t HandleInvalide = -1;

struct IHandle : virtual IInterface
{
    VW_INTERFACE(IHandle, "{AD9C2B7A-7D89-4872-9E95-5E5D01FB0FC9}")
    virtual intptr_t GetHandle() = 0;
    virtual void SetHandle(intptr_t AHandle) = 0;
};

class TObjHandle : public TAvecInterfaces<TObjetInterfacable, IHandle>
{
    VW_CLASS(TObjHandle, TObjetInterfacable)
public:
    explicit TObjHandle(intptr_t AHandle) : inherited(true), FHandle(AHandle) {}
    ~TObjHandle() override;

    intptr_t GetHandle() override { return FHandle; }
    void SetHandle(intptr_t AHandle) override;

private:
    intptr_t FHandle;
};

RefPtr<IHandle> CreerHandle(intptr_t AHandle);
