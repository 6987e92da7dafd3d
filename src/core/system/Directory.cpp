#include "core/system/Directory.h"
#include "core/system/Path.h"
#include "platform/FolderEntries.h"
#include "platform/WindowsErrors.h"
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
        const QFileInfo motif(TPath::Make(APath, AFiltre, true));
        // No folder to list: nothing matches.
        if (!QFileInfo(motif.path()).isDir()) return true;
        return DeleteFolderEntries(motif.path(), motif.fileName()) == WinErr::ERROR_SUCCESS;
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
