/*
 * Both public operations work the same way: take the machine-wide lock, load the XML list afresh
 * through TPersistanceParametresApplicatif, act on its tree and write it back only when an entry
 * was removed. Reading goes through LireListe, which turns each surviving entry into a record with
 * the caller's lambda and takes the stale ones out of the tree. The constructor settles the file
 * name and the lock that the two operations share; no document is kept between calls.
 */
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/Format.h"
#include "core/system/Path.h"
#include "serialisation/xml/XMLUtils.h"
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr char Serveurs[] = "SERVEURS";
constexpr char Serveur[] = "SERVEUR";
constexpr char Executables[] = "EXECUTABLES";
constexpr char Executable[] = "EXECUTABLE";
constexpr char CheminExe[] = "CHEMINCOMPLETEXE";
constexpr char Identifiant[] = "IDENTIFIANTSERVICEWINDOWS";

// Only a file that the system says is missing is gone; a folder out of reach for a while (a
// network drive, a right) keeps the entry.
bool ExecutableDisparu(const QString& AChemin)
{
    // An entry that names no executable is treated as gone, without asking the system.
    if (AChemin.isEmpty()) return true;
    struct stat st {};
    if (stat(QFile::encodeName(AChemin).constData(), &st) == 0) return false;
    // ENOTDIR means that a parent in the path is now a plain file, so nothing can be below it.
    // Other codes, such as EACCES or ELOOP, prove nothing and give false.
    return errno == ENOENT || errno == ENOTDIR;
}

QString Texte(const TNoeudDOM& ANoeud, const char* ANom)
{
    return TXMLUtils::ValeurTexte(ANoeud, QLatin1String(ANom), QString());
}

template <typename E>
E EnumParNom(const QString& ATexte)
{
    E v{};
    if (!ATexte.isEmpty() && ValeurParNom(ATexte, v)) return v;
    // Reached for an absent element as well as for an unknown name such as "amiga"; callers must
    // compare the result with the values they know.
    return E(0xFF);   // equals no value
}

TypeVersion LireVersion(const TNoeudDOM& ANoeud)
{
    // A number that does not read leaves the version empty rather than losing the whole list.
    TypeVersion v;
    try {
        v.DeserialiserDepuisXml(ANoeud);
    } catch (const EConvertError&) {
        // Whatever was read before the failure goes too, so that the caller gets an empty version
        // and not the first part of one.
        v.Numeros.clear();
    }
    return v;
}

// Reads the entries of a list and removes the stale ones from the document; false when one went.
template <typename T, typename FLire>
bool LireListe(const TNoeudDOM& ARacine, const char* AListe, const char* AEntree, QList<T>& AResultat, FLire ALire)
{
    // For the servers the path is "SERVEURS/SERVEUR" under the root. The loop indexes this
    // selection while nodes leave the tree, so both the index and the final count rely on the
    // selection keeping its length.
    const TListeNoeudsDOM noeuds = SelectionnerNoeuds(ARacine, Format(QStringLiteral("%s/%s"), {QString::fromLatin1(AListe), QString::fromLatin1(AEntree)}));
    AResultat.reserve(noeuds.Length());
    for (int32_t i = 0; i < noeuds.Length(); ++i) {
        const TNoeudDOM n = noeuds.Item(i);
        if (ExecutableDisparu(Texte(n, CheminExe)))
            TXMLUtils::SupprimerNoeud(n);
        else
            AResultat.append(ALire(n));
    }
    // True when at least one entry was removed: five nodes with two kept gives 2 < 5. The caller
    // uses it to decide on a write.
    return AResultat.size() < noeuds.Length();
}

} // namespace

TPersistanceInfosServeursAdministres::TPersistanceInfosServeursAdministres(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial, const QString& AIDComposant,
    IStockageFichiers* AStockage)
    : FStockage(StockageOuDisque(AStockage)), FInformationApplication(AInformationApplication)
{
    const QString dossier = ADossierSpecial->GetDossierPourApplication(
        AIDComposant, TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_AppliVersionnee,
        ODS_Creer | ODS_AvecPays, QString());
    FNomFichier = TPath::Make(dossier, QLatin1String(NomFichier), true);
    // This lock is named after the application and the component, so it is another lock than the
    // one the parameter file takes on its own path.
    FMutex = std::make_unique<TVerrouMachine>(NomVerrou(AInformationApplication, AIDComposant));
}

QString TPersistanceInfosServeursAdministres::NomVerrou(IInformationApplication* AInformationApplication,
                                                        const QString& AIDComposant)
{
    const TypeVersion v = AInformationApplication->GetVersion();
    // An application "App" in version 24.1 for France, with component "ADM", gives
    // "Global\AppADM241FR". Later version numbers do not count, and a missing one reads as 0.
    return Format(QStringLiteral("Global\\%s%s%d%d%s"),
                  {AInformationApplication->GetNom(), AIDComposant, int64_t(v.Numeros.value(0)),
                   int64_t(v.Numeros.value(1)), CodePaysDistribution(AInformationApplication->GetPaysDistribution())});
}

TypeInfosServeurs TPersistanceInfosServeursAdministres::GetInfosServeursAdministres()
{
    // Held from the load to the write, so that a process using the same lock cannot add an entry
    // in between and lose it.
    TTenueVerrouMachine tenue(*FMutex);
    const RefPtr<TPersistanceParametresApplicatif> fichier = TPersistanceParametresApplicatif::CreateSurFichier(FNomFichier, nullptr, FStockage.Get());
    const TNoeudDOM racine = fichier->GetNodeRoot();
    TypeInfosServeurs r;
    const bool serveursRetires = LireListe(racine, Serveurs, Serveur, r.InfosServeursSignales, [](const TNoeudDOM& n) {
        TypeInfosServeurAdministre s;
        s.CheminCompletExe = Texte(n, CheminExe);
        s.NomTubeNomme = Texte(n, "NOMTUBENOMME");
        s.Nom = Texte(n, "NOM");
        s.Descriptif = Texte(n, "DESCRIPTIF");
        s.IdentifiantServiceWindows = Texte(n, Identifiant);
        s.Version = LireVersion(n);
        s.Plateforme = EnumParNom<TypePlateforme>(Texte(n, "PLATEFORME"));
        s.PaysDistribution = EnumParNom<TypePaysDistribution>(Texte(n, "PAYSDISTRIBUTION"));
        s.GUID = Texte(n, "GUID");
        return s;
    });
    const bool executablesRetires = LireListe(racine, Executables, Executable, r.InfosExecutables, [](const TNoeudDOM& n) {
        TypeInfosExecutable e;
        e.CheminCompletExe = Texte(n, CheminExe);
        e.Version = LireVersion(n);
        e.Plateforme = EnumParNom<TypePlateforme>(Texte(n, "PLATEFORME"));
        e.PaysDistribution = EnumParNom<TypePaysDistribution>(Texte(n, "PAYSDISTRIBUTION"));
        return e;
    });
    // One write covers both lists. If it fails, the result still leaves out the stale entries, and
    // the next call finds them again.
    if (serveursRetires || executablesRetires) fichier->EcrireFichier();
    return r;
}

bool TPersistanceInfosServeursAdministres::SupprimerServeur(const QString& AIdentifiantServiceWindows)
{
    TTenueVerrouMachine tenue(*FMutex);
    const RefPtr<TPersistanceParametresApplicatif> fichier = TPersistanceParametresApplicatif::CreateSurFichier(FNomFichier, nullptr, FStockage.Get());
    TNoeudDOM serveurs = SelectionnerNoeud(fichier->GetNodeRoot(), QLatin1String(Serveurs));
    if (!serveurs) return false;
    // Compared here, not in the XPath expression: the identifier comes from outside.
    const TListeNoeudsDOM entrees = SelectionnerNoeuds(serveurs, QLatin1String(Serveur));
    for (int32_t i = 0; i < entrees.Length(); ++i) {
        const TNoeudDOM n = entrees.Item(i);
        // The comparison is exact, case included: "svc2" does not remove "SVC2".
        if (Texte(n, Identifiant) != AIdentifiantServiceWindows) continue;
        serveurs.RemoveChild(n);
        // Only the first match goes. A failed write gives false, and the changed tree is dropped
        // with the local object, so the file still decides.
        return fichier->EcrireFichier();
    }
    return false;
}
