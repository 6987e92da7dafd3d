/*
 * Simulates a server's backups and archives with generated entries and settings held in memory.
 * The number of entries and the root folder are process-wide values that the constructor reads, so
 * LireOption and DefinirDossier must run before the service is created. Each override calls its
 * inherited method first, then answers from the fields or updates them. No backup file is written
 * or read here: the disk serves only to create the two folders and to check that the configured
 * ones exist.
 */
#include "sauvegardes_essai.h"
#include <QDate>
#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace {

int32_t GNombre = 6;
QString GDossier = QDir::tempPath();

// Worked out from GDossier at each call, whereas the settings and the list keep the path they were
// given when filled.
QString DossierSauvegardes() { return QDir(GDossier).filePath(QStringLiteral("sauvegardes")); }
QString DossierArchives() { return QDir(GDossier).filePath(QStringLiteral("archives")); }

// 2026-12-30 09:00, the day the list is made up to.
constexpr TDateTime Reference = 46386.375;

TypeParametresArchivage ArchivageParDefaut()
{
    TypeParametresArchivage a;
    a.ArchivageActif = true;
    a.OptionsArchivage = {TypeOptionArchivage::oaQuotidien};
    a.HeureArchivage = 22.0 / 24;
    a.NombreArchivesMax = 10;
    a.RepertoireArchivage = DossierArchives();
    // 09:00 plus 13 hours is 22:00 on the same day, in agreement with HeureArchivage.
    a.DateProchainArchivage = Reference + 13.0 / 24;
    a.AvecPhoto = true;
    return a;
}

TypeParametresSauvegarde SauvegardeParDefaut()
{
    TypeParametresSauvegarde s;
    s.SauvegardeActive = true;
    s.FrequenceSauvegarde = 6;
    s.RepertoireSauvegarde = DossierSauvegardes();
    s.CompteurDerniereSauvegarde = 4;
    // One hour before the reference time, so 08:00.
    s.DateDerniereSauvegarde = Reference - 1.0 / 24;
    return s;
}

// Derives plausible counts from a seed, so that entries can be told apart and repeat exactly from
// run to run. Seed 6 gives 1506 pupils, 2418 courses and 12102 marks; the counts taken modulo wrap
// round, the others grow with the seed.
TypeIdentite Identite(int32_t AGraine)
{
    TypeIdentite i;
    i.NbMatieres = 40 + AGraine % 7;
    i.NbProfs = 120 + AGraine % 11;
    i.NbClasses = 30 + AGraine % 5;
    i.NbTDs = 60;
    i.NbOptions = 12;
    i.NbGroupes = 8;
    i.NbSalles = 75;
    i.NbEleves = 1500 + AGraine;
    i.NbCours = 2400 + 3 * AGraine;
    i.NbDevoirs = 310 + AGraine;
    i.NbNotes = 12000 + 17 * AGraine;
    i.NbAbsencesEleves = 900 + 2 * AGraine;
    return i;
}

bool Dossier(const QString& AChemin)
{
    return !AChemin.isEmpty() && QFileInfo(AChemin).isDir();
}

// The script's answer for a check when it gives one ("valeur IService.Operation False").
bool Verdict(const char* AOperation, bool AParDefaut)
{
    // A null pointer means that the script says nothing, and the default applies. A scripted text
    // counts as true only when it is "True" in any letter case; any other text is false.
    const QString* v = ScriptServeurEssai().Valeur(QStringLiteral("IServiceASArchivageEtSauvegarde"), QString::fromLatin1(AOperation), QString());
    return v ? v->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 : AParDefaut;
}

} // namespace

bool TServiceSauvegardesEssai::LireOption(const QString& AOption)
{
    if (!AOption.startsWith(QStringLiteral("sauvegardes="))) return false;
    bool ok = false;
    GNombre = AOption.mid(12).toInt(&ok);
    return ok && GNombre >= 0;
}

// Changes the root for objects built later; an existing service keeps its stored paths until one
// of its Initialiser methods runs.
void TServiceSauvegardesEssai::DefinirDossier(const QString& ADossier)
{
    GDossier = ADossier;
    QDir().mkpath(DossierSauvegardes());
    QDir().mkpath(DossierArchives());
}

// Fills the list from the newest entry to the oldest, then moves the archives to the front. The
// partition is stable, so each kind stays newest first: with six entries the order is archive006,
// then sauvegarde001 to sauvegarde005.
TServiceSauvegardesEssai::TServiceSauvegardesEssai(TListeProxiesServicesInvocables* AListe)
    : inherited(AListe), FArchivage(ArchivageParDefaut()), FSauvegarde(SauvegardeParDefaut())
{
    // one archive a day at 22:00, the backups every four hours in between
    for (int32_t i = 0; i < GNombre; ++i) {
        TypeAffichageListeArchi l;
        // Every sixth entry is an archive: i = 5, 11, 17 and so on.
        const bool archive = i % 6 == 5;
        l.TypeArchi = archive ? TypeEnumereTypeArchi::ETA_Archive : TypeEnumereTypeArchi::ETA_Sauvegarde;
        // Four hours apart, counted back from the reference: i = 0 gives 05:00 that day, i = 1
        // gives 01:00.
        l.DateArchi = Reference - double(i + 1) * 4.0 / 24;
        // The seed falls as entries get older, so older ones hold fewer pupils: with six entries
        // it runs from 6 down to 1.
        l.Identite = Identite(GNombre - i);
        l.Format = archive ? TypeFormatFichierArchive::FA_ArchiveCompressee : TypeFormatFichierArchive::FA_ArchiveNonCompressee;
        // Both kinds share one numbering, padded to three digits, so a number is not reused
        // between them. The path also serves as the key by which MettreEnServiceBase finds the
        // entry.
        l.CheminCompletBase = QDir(archive ? DossierArchives() : DossierSauvegardes())
                                  .filePath(QStringLiteral("%1%2.%3").arg(archive ? QStringLiteral("archive") : QStringLiteral("sauvegarde"))
                                                .arg(i + 1, 3, 10, QLatin1Char('0'))
                                                .arg(archive ? QStringLiteral("arch") : QStringLiteral("sauv")));
        FListe << l;
    }
    // the archives' folder listed before the backups' one, as a server reads them: the console orders them
    std::stable_partition(FListe.begin(), FListe.end(),
                          [](const TypeAffichageListeArchi& L) { return L.TypeArchi == TypeEnumereTypeArchi::ETA_Archive; });
    FBaseCourante.TypeArchi = TypeEnumereTypeArchi::ETA_BaseCourante;
    FBaseCourante.DateArchi = Reference;
    // One above the newest entry's seed, so the current base starts out ahead of all the backups.
    FBaseCourante.Identite = Identite(GNombre + 1);
    FBaseCourante.CheminCompletBase = QDir(GDossier).filePath(QStringLiteral("planning.mrl"));
}

void TServiceSauvegardesEssai::GetInfos(TSortie<TypeParametresArchivage> AParametresArchivage,
                                        TSortie<TypeParametresSauvegarde> AParametresSauvegarde, TSortie<bool> AContexteVORBaseClient)
{
    inherited::GetInfos(AParametresArchivage, AParametresSauvegarde, AContexteVORBaseClient);
    AParametresArchivage = FArchivage;
    AParametresSauvegarde = FSauvegarde;
    // Set only when the script gives no value for this parameter; otherwise the assignment would
    // overwrite the scripted one.
    if (!ScriptServeurEssai().Valeur(QStringLiteral("IServiceASArchivageEtSauvegarde"), QStringLiteral("GetInfos"),
                                     QStringLiteral("AContexteVORBaseClient")))
        AContexteVORBaseClient = false;
}

TArrayOfTypeAffichageListeArchi TServiceSauvegardesEssai::GetListe()
{
    inherited::GetListe();
    return FListe;
}

TypeAffichageListeArchi TServiceSauvegardesEssai::GetArticleBaseCourante()
{
    inherited::GetArticleBaseCourante();
    return FBaseCourante;
}

// The entry is found by its full path alone; format, kind and date only go to the inherited call.
// The current base takes the entry's counts and date but keeps its own path and kind. An unknown
// path changes nothing, and the list itself is left as it is.
void TServiceSauvegardesEssai::MettreEnServiceBase(const QString& ACheminComplet, TypeFormatFichierArchive AFormat,
                                                   TypeEnumereTypeArchi ATypeArchi, TDateTime ADateArchi,
                                                   const TypeContexteDesactivation& AContexte)
{
    inherited::MettreEnServiceBase(ACheminComplet, AFormat, ATypeArchi, ADateArchi, AContexte);
    for (const TypeAffichageListeArchi& l : FListe)
        if (l.CheminCompletBase == ACheminComplet) {
            // the base now holds what that backup held
            FBaseCourante.Identite = l.Identite;
            FBaseCourante.DateArchi = l.DateArchi;
        }
}

// Returns the configured path without looking at the disk; the existence check is in
// RepertoireArchivageOK.
QString TServiceSauvegardesEssai::VerifierRepertoireArchivage()
{
    inherited::VerifierRepertoireArchivage();
    return FArchivage.RepertoireArchivage;
}

QString TServiceSauvegardesEssai::VerifierRepertoireSauvegarde()
{
    inherited::VerifierRepertoireSauvegarde();
    return FSauvegarde.RepertoireSauvegarde;
}

// The inherited result is dropped: Verdict reads the script itself and falls back on whether the
// folder exists at the time of the call.
bool TServiceSauvegardesEssai::RepertoireArchivageOK()
{
    inherited::RepertoireArchivageOK();
    return Verdict("RepertoireArchivageOK", Dossier(FArchivage.RepertoireArchivage));
}

bool TServiceSauvegardesEssai::RepertoireSauvegardeOK()
{
    inherited::RepertoireSauvegardeOK();
    return Verdict("RepertoireSauvegardeOK", Dossier(FSauvegarde.RepertoireSauvegarde));
}

// Replaces both groups of settings whole, with folders under the current root; the list and the
// current base are not reset.
void TServiceSauvegardesEssai::Initialiser(bool ARAJDateArchivage)
{
    inherited::Initialiser(ARAJDateArchivage);
    FArchivage = ArchivageParDefaut();
    FSauvegarde = SauvegardeParDefaut();
}

// Only the folder goes back to its default here; the other archive settings keep their values.
void TServiceSauvegardesEssai::InitialiserArchivage(bool ARAJDateArchivage)
{
    inherited::InitialiserArchivage(ARAJDateArchivage);
    FArchivage.RepertoireArchivage = DossierArchives();
}

void TServiceSauvegardesEssai::InitialiserSauvegarde()
{
    inherited::InitialiserSauvegarde();
    FSauvegarde.RepertoireSauvegarde = DossierSauvegardes();
}

// Stored as given, without a check: a folder that does not exist is accepted, and
// RepertoireArchivageOK then answers false unless the script decides otherwise.
void TServiceSauvegardesEssai::ModifierParametresArchivage(const TypeParametresArchivage& AParametres)
{
    inherited::ModifierParametresArchivage(AParametres);
    FArchivage = AParametres;
}

void TServiceSauvegardesEssai::ModifierParametresSauvegarde(const TypeParametresSauvegarde& AParametres)
{
    inherited::ModifierParametresSauvegarde(AParametres);
    FSauvegarde = AParametres;
}
