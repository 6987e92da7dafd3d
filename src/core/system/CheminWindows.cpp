/*
 * Applies Windows path rules by handing the shared ReglesChemin functions a separator, a drive
 * test and a case-insensitive comparison. AvecLecteur is that drive test and can also be called on
 * its own.
 */
#include "core/system/CheminWindows.h"
#include "core/system/ReglesChemin.h"

namespace {

const ReglesChemin::TypeRegles ReglesWindows{QLatin1Char('\\'), &TCheminWindows::AvecLecteur, Qt::CaseInsensitive};

bool EstLettre(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// \\server\share: a server and a share, both non-empty.
bool EstPartage(QStringView APath)
{
    if (!APath.startsWith(u"\\\\")) return false;
    // In \\srv\part the server ends at 5 and the share starts at 6; with no further backslash
    // indexOf gives -1 and the test fails.
    const qsizetype finServeur = APath.indexOf(u'\\', 2);
    return finServeur > 2 && finServeur + 1 < APath.size() && APath[finServeur + 1] != u'\\';
}

} // namespace

bool TCheminWindows::AvecLecteur(const QString& APath)
{
    QStringView p(APath);
    // Tested first: read as a plain share, \\?\x would pass with "?" as the server.
    if (p.startsWith(u"\\\\?\\")) {
        p = p.mid(4);
        // \\?\UNC\srv\part is rewritten as \\srv\part to go through the same test.
        if (p.startsWith(u"UNC\\", Qt::CaseInsensitive)) return EstPartage(QStringLiteral("\\\\") + p.mid(4).toString());
        return p.size() >= 2 && EstLettre(p[0]) && p[1] == u':';
    }
    if (p.size() >= 2 && EstLettre(p[0]) && p[1] == u':') return true;
    return EstPartage(p);
}

QString TCheminWindows::Make(const QString& ADirectory, const QString& AFileName)
{
    return ReglesChemin::Make(ReglesWindows, ADirectory, AFileName);
}

QString TCheminWindows::Combine(const QStringList& AChemins)
{
    return ReglesChemin::Combine(ReglesWindows, AChemins);
}

QString TCheminWindows::RepertoireCommun(const QString& APath1, const QString& APath2)
{
    return ReglesChemin::RepertoireCommun(ReglesWindows, APath1, APath2);
}
