/*
 * Plays the server's base file operations on real files of one folder, with the state kept in
 * variables shared by the whole process. The options set the folder and may pick the first loaded
 * base; from then on GChargee, the path of the loaded base, links the calls. The service methods
 * run the inherited version first, then act on files if a folder is set. Reads and writes go
 * through Lire and Ecrire, which refuse a path outside the folder by throwing. Where an operation
 * changes the loaded base, GChargee is assigned after the file work, so a failure leaves the
 * earlier base in place.
 */
#include "fichiers_base_essai.h"
#include "sessions/types/ExceptionsAdministration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString GDossier;        // NOLINT: the program's one folder
QString GTraces;         // NOLINT
// Negative means no imposed size, so archives hold the real base; 0 is already an imposed size.
qint64 GTailleArchive = -1;   // NOLINT
QString GChargee;        // NOLINT: the loaded base, empty when none
bool GModifiee = false;  // NOLINT: a loaded base has unsaved changes (option modifiee)

bool Actif()
{
    return !GDossier.isEmpty();
}

// A path of the folder, or an error the console shows.
QString Dedans(const QString& AChemin)
{
    // Cleaning comes before comparing, so "<folder>/../x" is judged as the path it leads to. The
    // slash in the prefix test keeps "/tmp/base2" from passing for a file of "/tmp/base". An empty
    // path is refused by its own test, which is also how operations on the loaded base fail when
    // none is loaded.
    const QString propre = QDir::cleanPath(QFileInfo(AChemin).absoluteFilePath());
    if (AChemin.isEmpty() || (propre != GDossier && !propre.startsWith(GDossier + u'/')))
        throw EExceptionGestionFichierADistance(QStringLiteral("Chemin refusé : ") + AChemin, QStringLiteral("Fichier inaccessible"));
    return propre;
}

QByteArray Lire(const QString& AChemin)
{
    QFile f(Dedans(AChemin));
    if (!f.open(QIODevice::ReadOnly)) throw EExceptionGestionFichierADistance(QStringLiteral("Fichier introuvable : ") + AChemin);
    return f.readAll();
}

void Ecrire(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(Dedans(AChemin));
    // Replaces an existing file; a short write counts as a failure just as a failed opening does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(AOctets) != AOctets.size())
        throw EExceptionGestionFichierADistance(QStringLiteral("Écriture impossible : ") + AChemin);
}

QByteArray TexteGrille(const TypeParametresGrilleNouvelleBase& A)
{
    QString jours;
    // One character for each day, in fixed places: days 1 to 5 give "12345--".
    for (int j = 1; j <= 7; ++j) jours += A.FJoursOuvres.Contient(TypeJourMD(j)) ? QChar(u'0' + j) : QChar(u'-');
    return QStringLiteral("grille %1 %2 %3 %4 %5 %6\n")
        .arg(A.FDatePremierLundi)
        .arg(jours)
        .arg(A.FPlacesParHeure)
        .arg(A.FHeuresParJour)
        .arg(A.FNombreSemaines)
        .arg(qRound64(A.FDureeSequence * 1440))
        .toUtf8();
}

TypeParametresGrilleNouvelleBase GrilleServeur()
{
    // Monday 2 September 2024, Monday to Friday, 4 steps, 9 sequences of 55 minutes, 44 weeks
    TypeParametresGrilleNouvelleBase g;
    g.FDatePremierLundi = 45537;
    g.FJoursOuvres = TypeEnsembleJoursMD{TypeJourMD::MD_Lundi, TypeJourMD::MD_Mardi, TypeJourMD::MD_Mercredi, TypeJourMD::MD_Jeudi,
                                         TypeJourMD::MD_Vendredi};
    g.FPlacesParHeure = 1;
    g.FHeuresParJour = 9;
    g.FNombreSemaines = 44;
    g.FDureeSequence = 55.0 / 1440;
    return g;
}

QByteArray Archive(TypeFormatFichierArchive AFormat)
{
    // Read even when the size is imposed, so an archive asked for with no loaded base throws in
    // both cases.
    const QByteArray base = Lire(GChargee);
    const QByteArray entete = "archive " + QByteArray::number(Ordinal(AFormat)) + '\n';
    if (GTailleArchive < 0) return entete + base;
    // the benchmark's archive: that many bytes, made once (the benchmark times the transfer, not this loop)
    static QByteArray r;
    // Filled again only if the size differs from the last one made. The letters repeat every 26
    // bytes, and with no "archive " line in front DecompacterArchiveBase answers false for such
    // content.
    if (r.size() != GTailleArchive) {
        r = QByteArray(GTailleArchive, '\0');
        for (qint64 i = 0; i < GTailleArchive; ++i) r[i] = char('a' + i % 26);
    }
    return r;
}

} // namespace

bool TServiceFichierBaseDossierEssai::BaseDuDossier(bool& AChargee)
{
    AChargee = !GChargee.isEmpty();
    return Actif();
}

bool TServiceFichierBaseDossierEssai::LireOption(const QString& AOption)
{
    if (AOption.startsWith(QLatin1String("fichiersbase="))) {
        // 13 is the length of "fichiersbase=". The path is made absolute and clean here because
        // Dedans compares it as text with paths treated the same way.
        GDossier = QDir::cleanPath(QFileInfo(AOption.mid(13)).absoluteFilePath());
        const QString lycee = GDossier + QStringLiteral("/lycee.mrl");
        if (QFile::exists(lycee)) GChargee = lycee;
        return true;
    }
    // The comma operator makes the answer true, option recognised, whatever was assigned; the two
    // lines below do the same.
    if (AOption == QLatin1String("modifiee")) return GModifiee = true, true;
    if (AOption.startsWith(QLatin1String("traces="))) return GTraces = AOption.mid(7), true;
    if (AOption.startsWith(QLatin1String("taillearchive="))) return GTailleArchive = AOption.mid(14).toLongLong(), true;
    return inherited::LireOption(AOption);
}

void TServiceFichierBaseDossierEssai::GetInfos(TSortie<TypeInfosBaseChargee> AInfos, TSortie<TypeInfosDernieresBasesOuvertesAS> ARecentes)
{
    inherited::GetInfos(AInfos, ARecentes);
    // The unsaved flag needs a loaded base too, so after a closing both flags are false even with
    // the option modifiee. The recent bases stay as the inherited call left them.
    if (Actif()) *AInfos = TypeInfosBaseChargee{!GChargee.isEmpty(), GChargee, GModifiee && !GChargee.isEmpty(), TypeVersion{7, 1, 2, 5}};
}

void TServiceFichierBaseDossierEssai::ChargerBase(const QString& ANomFichier, const QString& ANomFichierEnregistrerSous,
                                                  bool AModeConversionForcee, bool AContexteBaseExemple, TSortie<QString> ATraces)
{
    inherited::ChargerBase(ANomFichier, ANomFichierEnregistrerSous, AModeConversionForcee, AContexteBaseExemple, ATraces);
    if (!Actif()) return;
    // Read before the name is examined, so a missing file is reported as such rather than by a
    // request for another name.
    const QByteArray octets = Lire(ANomFichier);
    if (ANomFichier.endsWith(QLatin1String(".ancienne.mrl")) && ANomFichierEnregistrerSous.isEmpty())
        throw EExceptionGFADDemandeEnregistrerSous(QStringLiteral("Cette base doit être enregistrée sous un autre nom."),
                                                   QStringLiteral("Enregistrer la base convertie"));
    // A load under another name is a copy: "x.ancienne.mrl" with "y.mrl" writes y.mrl, which
    // becomes the loaded base, and leaves the first file as it was.
    if (!ANomFichierEnregistrerSous.isEmpty()) {
        Ecrire(ANomFichierEnregistrerSous, octets);
        GChargee = Dedans(ANomFichierEnregistrerSous);
    } else {
        GChargee = Dedans(ANomFichier);
    }
    *ATraces = GTraces;
}

QByteArray TServiceFichierBaseDossierEssai::FabriquerArchiveBase(const QString& ANomFichierBase, TypeFormatFichierArchive AFormat,
                                                                 const QString& ANomFichierArchive, const TypeFichiersAnnexesArchives& ATypes,
                                                                 int32_t ANbJours)
{
    inherited::FabriquerArchiveBase(ANomFichierBase, AFormat, ANomFichierArchive, ATypes, ANbJours);
    if (!Actif()) return {};
    const QByteArray archive = Archive(AFormat);
    // Without an archive name the bytes are the answer; with one they go to that file and the
    // answer is empty.
    if (ANomFichierArchive.isEmpty()) return archive;
    Ecrire(ANomFichierArchive, archive);
    return {};
}

void TServiceFichierBaseDossierEssai::FermerBase()
{
    inherited::FermerBase();
    // From here an operation that reads the loaded base throws, as Dedans refuses the empty path,
    // until another base is loaded or created.
    GChargee.clear();
}

void TServiceFichierBaseDossierEssai::EnregistrerBaseSous(const QString& ANomFichierBase)
{
    inherited::EnregistrerBaseSous(ANomFichierBase);
    if (!Actif()) return;
    // The argument is read in full before Ecrire truncates its target, so saving a base under its
    // own name keeps its content.
    Ecrire(ANomFichierBase, Lire(GChargee));
    GChargee = Dedans(ANomFichierBase);
}

void TServiceFichierBaseDossierEssai::CreerEtChangerDeBaseEnService(const QString& ANomFichier,
                                                                     const TypeParametresGrilleNouvelleBase& AParametrage)
{
    inherited::CreerEtChangerDeBaseEnService(ANomFichier, AParametrage);
    if (!Actif()) return;
    Ecrire(ANomFichier, "base\n" + TexteGrille(AParametrage));
    GChargee = Dedans(ANomFichier);
    // Last, so that the callback finds the new file written and already in service; an unset
    // callback is skipped.
    if (ApresCreation) ApresCreation();
}

TypeParametresGrilleNouvelleBase TServiceFichierBaseDossierEssai::GetParametresGrilleNouvelleBase()
{
    inherited::GetParametresGrilleNouvelleBase();
    return GrilleServeur();
}

TypeParametresGrilleNouvelleBase TServiceFichierBaseDossierEssai::GetParametresGrilleBase(const QString& ANomFichier)
{
    inherited::GetParametresGrilleBase(ANomFichier);
    // Read for its errors alone: a missing or refused file throws, and the content does not affect
    // the grid returned.
    if (Actif()) Lire(ANomFichier);
    return GrilleServeur();
}

bool TServiceFichierBaseDossierEssai::DecompacterArchiveBase(const QString& ANomFichierArchive, const QString& ANomFichierBaseDecompactee,
                                                             const QString& AExtensionBase)
{
    const bool scripte = inherited::DecompacterArchiveBase(ANomFichierArchive, ANomFichierBaseDecompactee, AExtensionBase);
    if (!Actif()) return scripte;
    QByteArray octets = Lire(ANomFichierArchive);
    if (!octets.startsWith("archive ")) return false;
    // Drops the first line: "archive 1\nbase\n" gives back "base\n". The unpacked file is written
    // but not loaded.
    Ecrire(ANomFichierBaseDecompactee, octets.mid(octets.indexOf('\n') + 1));
    return true;
}

void TServiceFichierBaseDossierEssai::ConvertirEtChangerDeBaseEnService(const QString& ANomFichierOrigine, const QString& ANomFichierDestinataire,
                                                                         const TypeParametresGrilleNouvelleBase& AParametrage,
                                                                         TypeConservationDureeDesCours AParametreConversion)
{
    inherited::ConvertirEtChangerDeBaseEnService(ANomFichierOrigine, ANomFichierDestinataire, AParametrage, AParametreConversion);
    if (!Actif()) return;
    // The grid line is added after the original bytes, which are read before the destination is
    // opened, so both names may be the same.
    Ecrire(ANomFichierDestinataire, Lire(ANomFichierOrigine) + TexteGrille(AParametrage));
    GChargee = Dedans(ANomFichierDestinataire);
}

QByteArray TServiceFichierBaseDossierEssai::CreerCopieDeLaBase()
{
    inherited::CreerCopieDeLaBase();
    return Actif() ? Lire(GChargee) : QByteArray();
}

void TServiceFichierBaseDossierEssai::EnregistrerFichierPreparerAnneeSuivante(const QString& ANomFichier)
{
    inherited::EnregistrerFichierPreparerAnneeSuivante(ANomFichier);
    if (Actif()) Ecrire(ANomFichier, "annee suivante\n" + Lire(GChargee));
}

QByteArray TServiceFichierBaseDossierEssai::RecupererFichierPreparerAnneeSuivante()
{
    const QByteArray scripte = inherited::RecupererFichierPreparerAnneeSuivante();
    // The same bytes that EnregistrerFichierPreparerAnneeSuivante writes to a file, returned here
    // instead; the loaded base does not change.
    return Actif() ? "annee suivante\n" + Lire(GChargee) : scripte;
}

void TServiceFichierBaseDossierEssai::DechiffrerArchiveBase(const QString& ANomArchiveChiffree, const QString& ANomBaseDechiffree)
{
    inherited::DechiffrerArchiveBase(ANomArchiveChiffree, ANomBaseDechiffree);
    // The bytes are copied unchanged: no cipher is applied in this folder version.
    if (Actif()) Ecrire(ANomBaseDechiffree, Lire(ANomArchiveChiffree));
}
