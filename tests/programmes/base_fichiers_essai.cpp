/*
 * Answers the base-file, import-report and hosting calls with fixed figures, some of them
 * adjustable. LireOption stores the options in process-wide variables that the service methods
 * read, so options take effect for calls made after them. Each override runs the inherited call
 * first, drops any result it returns, then gives its own answer. Only GenererFichiers writes to
 * disk, and only in the folder given by "bases=" or below it.
 */
#include "base_fichiers_essai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Held as a cleaned absolute path, the form that Dedans compares with; empty until "bases=" is
// read.
QString GBases;                                  // NOLINT: the program's one folder
bool GSansEleves = false;                        // NOLINT
int64_t GTaille = 2048;                          // NOLINT
TDateTime GDate = 45291.5;                       // NOLINT
QStringList GRecentes;                           // NOLINT
int32_t GVisibles = 5;                           // NOLINT
// Shared by operation 1, the creation date and import reports 7 and 8, which move together when it
// changes. The dates of operations 2 and 3 and of report 9 are written out separately and lie
// after it.
constexpr TDateTime Creation = 45200.0;

QString CheminBase()
{
    return GBases.isEmpty() ? QStringLiteral("/srv/bases/lycee.mrl") : GBases + QStringLiteral("/lycee.mrl");
}

bool Dedans(const QString& AChemin)
{
    // Without a base folder nothing counts as inside, so no hosting file can be written.
    if (GBases.isEmpty() || AChemin.isEmpty()) return false;
    const QString propre = QDir::cleanPath(QFileInfo(AChemin).absoluteFilePath());
    // The added slash keeps neighbours out: with "/srv/a", "/srv/a/b" passes and "/srv/ab" does
    // not. Cleaning beforehand turns "/srv/a/../b" into "/srv/b", which is refused.
    return propre == GBases || propre.startsWith(GBases + u'/');
}

} // namespace

bool TServiceFichierBaseEssai::LireOption(const QString& AOption)
{
    const auto valeur = [&](const char* ANom, QString& AValeur) {
        // The equals sign is part of the prefix, so "date" alone is not taken as an option.
        const QString prefixe = QString::fromLatin1(ANom) + u'=';
        if (!AOption.startsWith(prefixe)) return false;
        AValeur = AOption.mid(prefixe.size());
        return true;
    };
    QString v;
    if (valeur("bases", v)) {
        // A relative folder is resolved against the current directory at this moment, so a later
        // change of directory does not move it.
        GBases = QDir::cleanPath(QFileInfo(v).absoluteFilePath());
        return true;
    }
    // The comma returns true whatever was stored: "eleves=oui" sets GSansEleves to false and is
    // still recognised as an option.
    if (valeur("eleves", v)) return GSansEleves = v == QLatin1String("non"), true;
    // Text that is not a number is stored as 0, and the option still counts as read; the same
    // holds for the date and the visible count.
    if (valeur("taille", v)) return GTaille = v.toLongLong(), true;
    if (valeur("date", v)) return GDate = v.toDouble(), true;
    // Empty pieces are dropped: "a;;b" gives two bases.
    if (valeur("recentes", v)) return GRecentes = v.split(u';', Qt::SkipEmptyParts), true;
    if (valeur("visibles", v)) return GVisibles = v.toInt(), true;
    return false;
}

void TServiceFichierBaseEssai::GetInfos(TSortie<TypeInfosBaseChargee> AInfos, TSortie<TypeInfosDernieresBasesOuvertesAS> ARecentes)
{
    inherited::GetInfos(AInfos, ARecentes);
    *AInfos = TypeInfosBaseChargee{true, CheminBase(), false, TypeVersion{7, 1, 2, 5}};
    *ARecentes = TypeInfosDernieresBasesOuvertesAS{10, GVisibles, GRecentes};
}

void TServiceFichierBaseEssai::InfosFichierBase(TSortie<QString> ANomBase, TSortie<int64_t> ATaille, TSortie<TDateTime> ADate,
                                                TSortie<TypeVersion> AVersion)
{
    inherited::InfosFichierBase(ANomBase, ATaille, ADate, AVersion);
    *ANomBase = CheminBase();
    *ATaille = GTaille;
    *ADate = GDate;
    *AVersion = TypeVersion{7, 1, 2, 5};
}

QString TServiceFichierBaseEssai::NomBase(bool AComplet)
{
    inherited::NomBase(AComplet);
    return AComplet ? CheminBase() : QStringLiteral("lycee.mrl");
}

TypeIdentite TServiceFichierBaseEssai::GetIdentiteBase()
{
    inherited::GetIdentiteBase();
    TypeIdentite i;
    i.NbMatieres = 42;
    i.NbProfs = 1250;
    i.NbClasses = 18;
    i.NbSalles = 30;
    i.NbCours = 12345;
    i.AvecEleves = !GSansEleves;
    // The four counts tied to students fall to 0 together with AvecEleves, so the card stays
    // consistent.
    i.NbEleves = GSansEleves ? 0 : 640;
    i.NbResponsables = GSansEleves ? 0 : 980;
    i.NbNotes = GSansEleves ? 0 : 5600;
    i.NbAbsencesEleves = GSansEleves ? 0 : 75;
    return i;
}

QList<uint32_t> TServiceFichierBaseEssai::NumerosInfosBase()
{
    inherited::NumerosInfosBase();
    // The same numbers as the cases of GetAffOperationBase, to be kept in step; another number
    // gets an empty operation there.
    return {1, 2, 3};
}

TypeAffOperationBase TServiceFichierBaseEssai::GetAffOperationBase(uint32_t ANumero)
{
    inherited::GetAffOperationBase(ANumero);
    switch (ANumero) {
    case 1: return {1, Creation, QStringLiteral("Création de la base"), true, true, QString()};
    case 2: return {2, 45250.25, QStringLiteral("Sauvegarde automatique"), false, true, QStringLiteral("Sauvegarde n° 12")};
    case 3: return {3, 45260.5, QStringLiteral("Compactage"), true, false, QString()};
    default: return {};
    }
}

void TServiceFichierBaseEssai::GetDateOperationCreationBase(TSortie<TDateTime> ADate)
{
    inherited::GetDateOperationCreationBase(ADate);
    *ADate = Creation;
}

void TServiceFichierBaseEssai::SetMaxDernieresBasesOuvertesVisibles(int32_t AMax)
{
    inherited::SetMaxDernieresBasesOuvertesVisibles(AMax);
    // Kept in memory only; the next GetInfos returns the new value.
    GVisibles = AMax;
}

QList<uint32_t> TServiceRapportImportEssai::ListeDerniersRapportImports()
{
    inherited::ListeDerniersRapportImports();
    // 10 is listed although GetRapportDImportNumero answers false for it, so a caller meets a
    // number without a report.
    return {7, 8, 9, 10};
}

bool TServiceRapportImportEssai::GetRapportDImportNumero(uint32_t ANumero, TSortie<TypeRapportImportImpacteBase> ARapport)
{
    inherited::GetRapportDImportNumero(ANumero, ARapport);
    using S = TypeSourceImport;
    switch (ANumero) {
    // before the base's creation, then at its very instant: neither is listed
    case 7: *ARapport = {S::tsiSQL, false, QStringLiteral("Ancienne base"), Creation - 10, QString()}; return true;
    case 8: *ARapport = {S::tsiLDAP, true, QStringLiteral("Annuaire"), Creation, QString()}; return true;
    case 9: *ARapport = {S::tsiSQL, true, QStringLiteral("Élèves"), 45255.75, QStringLiteral("3 lignes ignorées")}; return true;
    // ARapport is not filled in here, so callers must look at the result first.
    default: return false;
    }
}

TypeStatutRetourGeneration TServiceHebergementEssai::GenererFichiers(const QString& AChemin, const QString& ANumero, bool AEcrase,
                                                                     TSortie<TArrayDetailFichierGenereH> ADetails)
{
    inherited::GenererFichiers(AChemin, ANumero, AEcrase, ADetails);
    // Checked before anything is written: the folder must exist and be the base folder or lie
    // below it.
    if (!Dedans(AChemin) || !QFileInfo(AChemin).isDir()) throw EExceptionSerialisable(QStringLiteral("Dossier inaccessible : ") + AChemin);
    const char* extensions[] = {".HPhotos", ".HCourriers", ".HDocJoints", ".HDocJointEtablissement", ".HDocJointEleve"};
    // Paired with extensions by index: the loops and the result rely on five entries in the same
    // order.
    const int32_t nombres[] = {12, 0, 3, 0, 5};
    const QDir dossier(AChemin);
    bool existants = false;
    for (const char* e : extensions) existants = existants || dossier.exists(QStringLiteral("lycee") + QLatin1String(e));
    // A single existing file out of the five is enough to stop, before any is touched, so a
    // refusal never leaves a mix of old and new files.
    if (existants && !AEcrase) return TypeStatutRetourGeneration::SRG_FichiersExistants;
    TArrayDetailFichierGenereH d{};
    for (size_t i = 0; i < 5; ++i) {
        const QString nom = QStringLiteral("lycee") + QLatin1String(extensions[i]);
        QFile f(dossier.filePath(nom));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw EExceptionSerialisable(QStringLiteral("Écriture impossible : ") + nom);
        // The content is just the count in decimal: "lycee.HPhotos" holds "12", the same number as
        // reported in the details.
        f.write(QByteArray::number(nombres[i]));
        d[i] = {nom, nombres[i]};
    }
    *ADetails = d;
    return TypeStatutRetourGeneration::SRG_OK;
}
