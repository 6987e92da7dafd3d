/*
 * Chooses the interface language at startup and attaches the matching resource module to the
 * program's modules. The constructor of TChangementDeLangue reads the .lng file beside the
 * executable, settles on a module file and a startup language, and builds the list of offered
 * languages. ChargerModuleDeRessources then refreshes that file over HTTP when an update path is
 * configured, checks its version and attaches it. The free functions at the end share one lazily
 * created instance under a mutex, so the executable name must be set before the first of them that
 * needs the instance.
 */
#include "application/ChangementDeLangue.h"
#include "application/identite/Version.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/EcritureAtomique.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Registre.h"
#include "core/text/Encoding.h"
#include "network/ClientHttp.h"
#include "network/UrlDecomposee.h"
#include "platform/KeyValueStore.h"
#include "security/Hachage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <mutex>
#include <unicode/uloc.h>

VW_RESOURCESTRING(SModuleRessourceIntrouvable, "Module de ressource introuvable");

namespace {

const QString CleLocales = QStringLiteral("Software\\Velloria Works\\Locales");

bool SansMiseAJour()
{
    QString v;
    return TLigneDeCommande::ValeurParam(QStringLiteral("MettreAJourDll"), v) && v.compare(QStringLiteral("faux"), Qt::CaseInsensitive) != 0;
}

int32_t EntierOuErreur(const QString& ATexte)
{
    // Surrounding spaces are accepted, but an empty text or one such as "12x" throws.
    bool ok = false;
    const int32_t v = ATexte.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), ATexte));
    return v;
}

QString MajusculeInitialeLangue(QString ATexte)
{
    // ICU gives many language names in lower case, such as "français", which becomes "Français".
    if (!ATexte.isEmpty()) ATexte.replace(0, 1, ATexte.left(1).toUpper());
    return ATexte;
}

// Guards the two variables below; it is not recursive, so code run under it must not call back
// into the functions that lock it.
std::mutex GVerrou;
std::unique_ptr<TChangementDeLangue> GChangement;
QString GNomExecutable;

} // namespace

QString DescriptionLangue(TLangId AIdLangue, bool AParLangueSeule)
{
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode e = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(AIdLangue, locale, sizeof locale - 1, &e);
    // Identifier 0 is refused explicitly, whatever ICU answers for it.
    if (U_FAILURE(e) || n <= 0 || AIdLangue == 0)
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(WinErr::ERROR_INVALID_PARAMETER), QStringLiteral("GetLocaleInfo"));
    UChar nom[256] = {};
    e = U_ZERO_ERROR;
    const int32_t l = AParLangueSeule ? uloc_getDisplayLanguage(locale, locale, nom, 255, &e)
                                      : uloc_getDisplayName(locale, locale, nom, 255, &e);
    // A name too long for the buffer is an ICU failure as well, so it yields an empty description
    // instead of a truncated one.
    if (U_FAILURE(e) || l <= 0) return {};
    return MajusculeInitialeLangue(QString(reinterpret_cast<const QChar*>(nom), l));
}

TypeDefinitionLangue TypeDefinitionLangue::Create(TLangId AIdLangue, TLangId AIdLangueDemarrage)
{
    TypeDefinitionLangue d;
    d.IdLangue = AIdLangue;
    d.IdLangueNeutre = LangIdNeutre(AIdLangue);
    d.Actif = AIdLangue == AIdLangueDemarrage;
    return d;
}

// --- registry ---

void EnregistrerLangue(bool AMachine, const QString& ANomExecutable, TLangId AIdLangue)
{
    KeyValueStore magasin = AMachine ? MagasinRegistreMachine() : MagasinRegistreUtilisateur();
    const uint32_t v = AIdLangue;
    // Stored low byte first, as a REG_DWORD is: 0x040C becomes 0C 04 00 00.
    const char octets[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    uint32_t code = magasin.CreateKey(CleLocales);
    if (code == 0) code = magasin.SetValue(CleLocales, ANomExecutable, WinErr::REG_DWORD, QByteArray(octets, 4));
    if (code != 0) throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(code), QStringLiteral("RegSetValueEx"));
}

bool LireLangueEnregistree(bool AMachine, const QString& ANomExecutable, TLangId& AIdLangue)
{
    // An exception from the store counts as "nothing recorded", so the caller can go on to its
    // next source. AIdLangue is written only on success.
    try {
        const KeyValueStore magasin = AMachine ? MagasinRegistreMachine() : MagasinRegistreUtilisateur();
        uint32_t type = 0;
        QByteArray d;
        if (magasin.QueryValue(CleLocales, ANomExecutable, type, d) != 0 || type != WinErr::REG_DWORD || d.size() != 4) return false;
        // Only the two low bytes matter. Without the uint8_t casts, a signed char of 0x80 or more
        // would extend its sign over the high byte.
        AIdLangue = TLangId(uint8_t(d[0]) | uint8_t(d[1]) << 8);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- TModuleDeRessources ---

TModuleDeRessources::TModuleDeRessources(const QString& ANomFichier) : FNomFichier(ANomFichier) {}

TModuleDeRessources::~TModuleDeRessources()
{
    FreeResourceModule(FDernierHandle);
}

ResourceModuleHandle TModuleDeRessources::Handle(bool AAppelantProprietaire)
{
    // Loads on demand; a failed load leaves 0, so the next call tries again. With
    // AAppelantProprietaire the handle passes to the caller and is forgotten here, which keeps the
    // destructor from freeing it and makes the next call load another one.
    if (FDernierHandle == 0) {
        uint32_t erreur = 0;
        FDernierHandle = LoadResourceModule(FNomFichier, erreur);
    }
    const ResourceModuleHandle h = FDernierHandle;
    if (AAppelantProprietaire) FDernierHandle = 0;
    return h;
}

void TModuleDeRessources::AttacherATousLesModules()
{
    // Each module receives a handle of its own, after its previous one is freed. The first takes
    // the handle already loaded, if there is one, and the following ones each trigger a new load.
    for (const HModule m : ModulesProgramme()) {
        FreeResourceModule(GetInstanceRessources(m));
        SetInstanceRessources(m, Handle(true));
    }
}

bool TModuleDeRessources::MettreAJour(const QString& ABase)
{
    // The name is appended as is, so ABase has to end with its separator.
    const QString url = ABase + QFileInfo(FNomFichier).fileName();
    const TypeUrlDecomposee u = TypeUrlDecomposee::Create(url);
    TypeInfoCreationSessionClientsHttp info;
    info.UserAgent = QStringLiteral("MiseAJourModuleDeRessources");
    info.InfoProxy = TypeInfoProxyHttp::GetConfigProxyParDefaut();
    info.UtiliserVersionsTLSDuSysteme = true;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, u.NomServeur, u.PortTcp);
    QFile local(FNomFichier);
    if (local.exists()) {
        if (!local.open(QIODevice::ReadOnly)) return false;
        // An equal digest on the server ends the update without a download. Any other answer,
        // including a missing digest file, falls through to the full download.
        const QString empreinte = CalculerEmpreinteMD5Octets(local.readAll()).EnHexa();
        local.close();
        TRequeteHttp requete(&client, nullptr, QStringLiteral("GET"), u.ParamUrl + QStringLiteral(".md5"), u.Https, true,
                             QStringLiteral("HTTP/1.1"));
        requete.Executer({});
        // a digest file written with a line break after the digest is the same digest
        if (requete.StatutReponse() == u"200"
            && TEncoding::ANSI()->GetString(requete.Reponse()).trimmed().compare(empreinte, Qt::CaseInsensitive) == 0)
            return true;
    }
    TRequeteHttp requete(&client, nullptr, QStringLiteral("GET"), u.ParamUrl, u.Https, true, QStringLiteral("HTTP/1.1"));
    requete.Executer({});
    if (requete.StatutReponse() != u"200") return false;
    // through a temporary file and a rename: a write cut short leaves the old module whole
    QSaveFile f(FNomFichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(requete.Reponse()) != requete.Reponse().size() || !ValiderFichier(f)) {
        f.cancelWriting();
        return false;
    }
    return true;
}

// --- TChangementDeLangue ---

TChangementDeLangue::TChangementDeLangue(const QString& ANomExecutable)
{
    const QFileInfo exe(ANomExecutable);
    const QString dossier = exe.absolutePath() + u'/';
    // Only the last suffix is dropped: "outil.v2.exe" reads "outil.v2.lng". A file that can't be
    // opened gives no sections, and so ends in the exception below.
    QFile fichier(dossier + exe.completeBaseName() + QStringLiteral(".lng"));
    const QList<TypeSectionFichierLangue> sections =
        fichier.open(QIODevice::ReadOnly) ? LireFichierLangue(fichier.read(1024 * 1024)) : QList<TypeSectionFichierLangue>();
    FSansMiseAJour = SansMiseAJour();
    if (!FSansMiseAJour)
        for (const TypeSectionFichierLangue& s : sections)
            if (s.Nom.compare(QStringLiteral("Configuration"), Qt::CaseInsensitive) == 0) {
                FCheminMiseAJour = s.Valeur(QStringLiteral("CheminMiseAJour"));
                break;
            }
    QString langues, parDefaut;
    for (const TypeSectionFichierLangue& s : sections) {
        if (!s.Nom.startsWith(QStringLiteral("Module_"))) continue;
        const QString nom = s.Valeur(QStringLiteral("Fichier"));
        if (nom.isEmpty()) continue;
        const QString chemin = QDir::cleanPath(dossier + nom);
        // With an update path the file may be absent, since it can still be downloaded; otherwise
        // it must exist. The first section that qualifies wins.
        if (!FCheminMiseAJour.isEmpty() || QFileInfo(chemin).isFile()) {
            FNomFichierDll = chemin;
            langues = s.Valeur(QStringLiteral("Langues"));
            parDefaut = s.Valeur(QStringLiteral("LangueParDefaut"));
            break;
        }
    }
    if (FNomFichierDll.isEmpty()) throw Exception(LoadResString(SModuleRessourceIntrouvable));

    QString locale;
    TLangId s = 0;
    // Order of preference: command line, user's registry, machine's registry, the file's default,
    // then 0, which leaves the process languages untouched.
    if (TLigneDeCommande::ValeurParam(QStringLiteral("Locale"), locale)) s = TLangId(EntierOuErreur(locale));
    else if (!LireLangueEnregistree(false, ANomExecutable, s) && !LireLangueEnregistree(true, ANomExecutable, s))
        s = parDefaut.isEmpty() ? 0 : TLangId(EntierOuErreur(parDefaut));
    FLangueDemarrage = s;
    if (s != 0) DefinirLanguesInterfaceProcessus({s});

    if (langues.isEmpty()) return;
    for (const QString& l : langues.split(u','))
        FDefinitionsLangues.append(TypeDefinitionLangue::Create(TLangId(EntierOuErreur(l)), s));
    // Needs the complete list, hence a second pass. An entry counts itself, so 1 means no other
    // shares its neutral language and the language name alone is enough; with two sharing it, both
    // count 2 and get the full locale name.
    for (TypeDefinitionLangue& d : FDefinitionsLangues) {
        d.SeuleLangueDeCetteLangueNeutre = std::count_if(FDefinitionsLangues.begin(), FDefinitionsLangues.end(), [&](const auto& o) {
                                               return o.IdLangueNeutre == d.IdLangueNeutre;
                                           }) == 1;
        d.Description = DescriptionLangue(d.IdLangue, d.SeuleLangueDeCetteLangueNeutre);
    }
}

bool TChangementDeLangue::ChargerModuleDeRessources()
{
    TModuleDeRessources module(FNomFichierDll);
    if (!FCheminMiseAJour.isEmpty()) {
        try {
            module.MettreAJour(FCheminMiseAJour);
        } catch (const std::exception&) {
            // the local module as it is
        }
    }
    QList<uint32_t> numeros;
    if (const uint32_t e = ReadResourceModuleVersion(FNomFichierDll, numeros))
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(e), QStringLiteral("GetFileVersionInfo"));
    const TypeVersion version(numeros);
    if (!FSansMiseAJour && version != TypeVersion{1, 0, 0, 0} && FCheminMiseAJour.isEmpty() && version != VersionExecutable())
        return false;
    // Loading before attaching means that a module that can't be loaded leaves the program's
    // current resources in place.
    if (module.Handle(false) == 0) return false;
    module.AttacherATousLesModules();
    return true;
}

TChangementDeLangue* GetChangementDeLangue()
{
    // The lock is held during construction, so two threads can't build two instances. If the
    // constructor throws, GChangement stays null and the next call tries again.
    const std::lock_guard<std::mutex> v(GVerrou);
    if (!GChangement) {
        TypeModuleProgramme principal;
        const QString exe = !GNomExecutable.isEmpty() ? GNomExecutable
                            : TryGetModuleProgramme(HInstancePrincipal(), principal) ? principal.NomFichier
                                                                                     : QString();
        GChangement = std::make_unique<TChangementDeLangue>(exe);
    }
    return GChangement.get();
}

void DefinirExecutableChangementDeLangue(const QString& ANomExecutable)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    // Read only when the instance is created: a later change has no effect until
    // LibererChangementDeLangue has run.
    GNomExecutable = ANomExecutable;
}

void LibererChangementDeLangue()
{
    const std::lock_guard<std::mutex> v(GVerrou);
    // Pointers obtained earlier from GetChangementDeLangue dangle after this; the next call builds
    // a new instance and reads the settings again.
    GChangement.reset();
}

bool ChargerModuleLangue()
{
    return GetChangementDeLangue()->ChargerModuleDeRessources();
}

TypeDefinitionsLangues GetDefinitionsLangues()
{
    return GetChangementDeLangue()->DefinitionsLangues();
}
