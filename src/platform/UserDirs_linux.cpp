/*
 * Finds the Documents folder by taking the environment's value, letting user-dirs.dirs override
 * it, expanding the home prefix and falling back to the home folder.
 */
#include "platform/UserDirs.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace UserDirs {

namespace {

QString Home()
{
    const QString h = qEnvironmentVariable("HOME");
    return h.isEmpty() ? QDir::homePath() : h;
}

// The shell's expansion of the few forms the file holds: "$HOME/x", "${HOME}/x", "/abs".
QString Developper(QString AValeur)
{
    if (AValeur.startsWith(QLatin1String("${HOME}"))) AValeur = Home() + AValeur.mid(7);
    else if (AValeur.startsWith(QLatin1String("$HOME"))) AValeur = Home() + AValeur.mid(5);
    return AValeur;
}

} // namespace

QString DocumentsDir()
{
    QString valeur = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = Home() + QLatin1String("/.config");
    QFile f(config + QLatin1String("/user-dirs.dirs"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The capture leaves out the optional quotes; a line starting with '#' does not match.
        static const QRegularExpression ligne(QStringLiteral(R"re(^\s*XDG_DOCUMENTS_DIR\s*=\s*"?([^"]*)"?\s*$)re"));
        while (!f.atEnd()) {
            const QRegularExpressionMatch m = ligne.match(QString::fromUtf8(f.readLine()).trimmed());
            // No early exit: the last assignment in the file wins, as in a shell.
            if (m.hasMatch()) valeur = m.captured(1);
        }
    }
    valeur = Developper(valeur);
    // An empty value becomes the home folder before final separators go: "$HOME/" ends as the home
    // path, while "/" stays whole.
    if (valeur.isEmpty()) valeur = Home();
    while (valeur.size() > 1 && valeur.endsWith(u'/')) valeur.chop(1);
    return valeur;
}

} // namespace UserDirs
