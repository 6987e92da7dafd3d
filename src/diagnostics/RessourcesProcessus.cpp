/*
 * Reads the process's own figures from the proc file system and from getrlimit. The parsing of the
 * status text is apart from the reading of the file, so it can be given any text; a figure that
 * cannot be obtained stays at 0.
 */
#include "diagnostics/RessourcesProcessus.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <sys/resource.h>

int64_t MemoireResidenteDeStatus(const char* ATexte, int64_t ALongueur)
{
    // Wraps the caller's bytes without copying them, so they must stay valid during the call.
    const QByteArray texte = QByteArray::fromRawData(ATexte, qsizetype(ALongueur));
    for (const QByteArray& ligne : texte.split('\n')) {
        if (!ligne.startsWith("VmRSS:")) continue;
        const QList<QByteArray> champs = ligne.mid(6).simplified().split(' ');
        bool ok = false;
        const qint64 valeur = champs.value(0).toLongLong(&ok);
        // the kernel writes kilobytes; anything else is not what we read
        if (!ok || valeur < 0 || champs.value(1) != "kB" || valeur > (INT64_MAX >> 10)) return 0;
        return valeur << 10;
    }
    return 0;
}

TypeRessourcesProcessus LireRessourcesProcessus()
{
    TypeRessourcesProcessus r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray texte = status.read(1 << 16);
        r.MemoireResidente = MemoireResidenteDeStatus(texte.constData(), texte.size());
    }
    // the listing holds the descriptor it reads through: not counted
    const qsizetype n = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    r.Descripteurs = n > 0 ? int32_t(n - 1) : 0;
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY && limite.rlim_cur <= INT32_MAX)
        r.LimiteDescripteurs = int32_t(limite.rlim_cur);
    return r;
}
