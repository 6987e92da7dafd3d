#include "core/system/Directory.h"
#include "core/system/Path.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TDirectory::CreateDirectory(const QString& APath)
{
    if (APath.isEmpty()) return false;
    try {
        QDir().mkpath(APath);
        return TPath::Exists(APath);
    } catch (...) {
        return false;
    }
}

bool TDirectory::DeleteContent(const QString& APath, const QString& AFiltre)
{
    try {
        const QString motif = TPath::Make(APath, AFiltre, true);
        const QFileInfo infoMotif(motif);
        QDir dossier(infoMotif.path());
        // "*.*" is the Windows way of saying every name, with a dot or not.
        const QString filtre = infoMotif.fileName() == QLatin1String("*.*") ? QStringLiteral("*") : infoMotif.fileName();
        dossier.setNameFilters({filtre});
        dossier.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QFileInfoList entrees = dossier.entryInfoList();
        for (const QFileInfo& e : entrees) {
            const QString chemin = e.filePath();
            if (e.isSymLink()) {
                if (!QFile::remove(chemin)) return false;
            } else if (e.isDir()) {
                QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOwner);
                if (!Delete(chemin, true)) return false;
            } else if (!QFile::remove(chemin)) {
                return false;
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TDirectory::Delete(const QString& APath, bool ARecursif)
{
    try {
        const QFileInfo info(APath);
        if (info.isSymLink()) return QFile::remove(APath);
        const bool contenu = !ARecursif || DeleteContent(APath, QStringLiteral("*.*"));
        const bool dossier = QDir().rmdir(APath);
        return contenu && dossier;
    } catch (...) {
        return false;
    }
}

bool TDirectory::Exists(const QString& APath)
{
    return !APath.isEmpty() && QFileInfo(APath).isDir();
}
