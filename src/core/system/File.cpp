/*
 * Answers questions about files and produces temporary names, probes and copies. Times and sizes
 * both go through PremiereEntree, which accepts a plain path or a wildcard in the name and gives
 * an empty info when nothing matches. Temporary files are built in two steps, a free name and then
 * its creation. No state is kept between calls.
 */
#include "core/system/File.h"
#include "core/EcritureAtomique.h"
#include "core/Format.h"
#include "core/Stream.h"
#include "core/containers/VWFactoryGUID.h"
#include "core/system/Path.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

VW_RESOURCESTRING(SCreationFichierTemporaireImpossible, "Création fichier temporaire impossible");
VW_RESOURCESTRING(SUniteOctets, "o.");
VW_RESOURCESTRING(SUniteKo, "Ko");
VW_RESOURCESTRING(SUniteMo, "Mo");
VW_RESOURCESTRING(SUniteGo, "Go");
VW_RESOURCESTRING(SUniteTo, "To");

namespace {

// The first entry that matches the path, links followed; an empty info when none.
QFileInfo PremiereEntree(const QString& APath)
{
    const QFileInfo info(APath);
    const QString nom = info.fileName();
    if (!nom.contains(u'*') && !nom.contains(u'?')) return info.exists() ? info : QFileInfo();
    QDir dossier(info.path());
    // Qt would match "*.*" only against names that hold a dot, so it is widened to "*" to take
    // every entry.
    dossier.setNameFilters({nom == QLatin1String("*.*") ? QStringLiteral("*") : nom});
    dossier.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Sorting by name makes "first" independent of the order in which the disk lists the entries.
    dossier.setSorting(QDir::Name);
    const QFileInfoList entrees = dossier.entryInfoList();
    return entrees.isEmpty() ? QFileInfo() : entrees.first();
}

} // namespace

TDateTime TFile::LastWriteTime(const QString& APath)
{
    const QFileInfo e = PremiereEntree(APath);
    if (e.filePath().isEmpty() || !e.exists()) return 0;
    const int64_t ms = e.lastModified().toMSecsSinceEpoch();
    // Qt counts milliseconds from 1970 and the conversion expects them from 1601, hence the offset
    // added first.
    return Ms1601VersDateHeure(ms + Ms1601A1970, false);
}

int64_t TFile::GetSize(const QString& APath)
{
    const QFileInfo e = PremiereEntree(APath);
    return e.filePath().isEmpty() || !e.exists() ? 0 : e.size();
}

QString TFile::TailleEnChaine(uint64_t ATaille)
{
    static const TResourceString* const unites[] = {&SUniteOctets, &SUniteKo, &SUniteMo, &SUniteGo, &SUniteTo};
    // The rank stops at 4, the last unit, so larger sizes just grow in number. For 1536, one
    // division by 1024 gives 1.5, rank 1 and two decimals: "1,50Ko".
    int rang = 0;
    while (rang < 4 && double(ATaille) / double(uint64_t(1) << (10 * (rang + 1))) >= 1) ++rang;
    const double valeur = double(ATaille) / double(uint64_t(1) << (10 * rang));
    const int decimales = valeur < 10 ? 2 : valeur < 100 ? 1 : 0;
    return Format(QStringLiteral("%.*f%s"), decimales, valeur, LoadResString(*unites[rang]));
}

QString TFile::ExpandName(const QString& APath)
{
    // A path with any slash, even a relative one such as "sous/f.txt", is returned as it stands.
    if (APath.contains(u'/')) return APath;
    return QDir::current().absoluteFilePath(APath);
}

bool TFile::DroitReelDEcrireDansRepertoire(const QString& APathRep)
{
    try {
        // The right is tested by really creating a file. Its fresh GUID name and NewOnly ensure
        // that no existing file is opened or truncated.
        QFile f(TPath::Make(APathRep, TVWFactoryGUID::CreateGUID()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        f.close();
        f.remove();
        return true;
    } catch (...) {
        return false;
    }
}

QString TFile::GetNomFichierTemporaire(const QString& APathRep, const QString& APrefixe, const QString& AExtension)
{
    const QString dossier = APathRep.isEmpty() ? GetRepertoireTemporaire() : APathRep;
    for (int essai = 0; essai < 6; ++essai) {
        const QString nom = Format(QStringLiteral("%s_%s"), APrefixe, TVWFactoryGUID::CreateGUID() + AExtension);
        const QString candidat = TPath::Make(dossier, nom, true);
        if (!TPath::Exists(candidat)) return candidat;
    }
    throw Exception(LoadResString(SCreationFichierTemporaireImpossible));
}

QString TFile::CreerFichierTemporaire(const QString& APathRep, const QString& APrefixe, const QString& AExtension)
{
    // The stream's scope ends at once, so the file is closed and empty when its name is returned.
    const QString nom = GetNomFichierTemporaire(APathRep, APrefixe, AExtension);
    { TFileStream fichier(nom, ModesFichier::fmCreate); }
    return nom;
}

bool TFile::DoCopy(const QString& ASourceFileName, const QString& ADestFileName, bool AOverwrite)
{
    // QFile::copy refuses an existing destination by itself.
    if (!AOverwrite) return QFile::copy(ASourceFileName, ADestFileName);
    QFile source(ASourceFileName);
    if (!source.open(QIODevice::ReadOnly)) return false;
    // The bytes go to a temporary file beside the destination. Each early return below leaves
    // without committing, so the old file stays whole.
    QSaveFile destination(ADestFileName);
    if (!destination.open(QIODevice::WriteOnly)) return false;
    char tampon[65536];
    for (;;) {
        const qint64 lus = source.read(tampon, sizeof tampon);
        if (lus < 0) return false;
        if (lus == 0) break;
        if (destination.write(tampon, lus) != lus) return false;
    }
    // Buffered bytes can still fail to reach the disk here, so this result decides whether the
    // copy succeeded.
    return ValiderFichier(destination);
}
