/*
 * Joins path parts and finds the common folder of two paths under rules given by the caller: the
 * separator, the test for a rooted path and the case rule. The functions keep no state, and the
 * joins work on the text alone, so "." and ".." stay as they are.
 */
#include "core/system/ReglesChemin.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"

VW_RESOURCESTRING(SCaracteresInterditsChemin, "%0:s contient des caractères interdits.");

namespace ReglesChemin {

QString Make(const TypeRegles& ARegles, const QString& ADirectory, const QString& AFileName)
{
    if (ADirectory.isEmpty() || ARegles.AvecRacine(AFileName)) return AFileName;
    if (ADirectory.endsWith(ARegles.Separateur)) return ADirectory + AFileName;
    return ADirectory + ARegles.Separateur + AFileName;
}

// Two passes: the first checks the parts and finds the last rooted one, the second joins from
// there. {"a", "/b", "c"} gives premier = 1 and "/b/c".
QString Combine(const TypeRegles& ARegles, const QStringList& AChemins)
{
    qsizetype premier = 0;
    qsizetype longueur = 0;
    for (qsizetype i = 0; i < AChemins.size(); ++i) {
        const QString& c = AChemins[i];
        if (c.isEmpty()) continue;
        // Parts that a later rooted one will discard are checked too.
        for (const QChar ch : c)
            if (ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|')
                throw EArgumentException(Format(LoadResString(SCaracteresInterditsChemin), c));
        if (ARegles.AvecRacine(c)) {
            premier = i;
            longueur = c.size();
        } else {
            longueur += c.size();
        }
        // Room for a separator, also after the last part: longueur is an upper bound, 5 for the 4
        // characters of "/b/c".
        if (!c.endsWith(ARegles.Separateur)) ++longueur;
    }
    QString r;
    r.reserve(longueur);
    for (qsizetype i = premier; i < AChemins.size(); ++i) {
        const QString& c = AChemins[i];
        if (c.isEmpty()) continue;
        if (!r.isEmpty() && !r.endsWith(ARegles.Separateur)) r += ARegles.Separateur;
        r += c;
    }
    return r;
}

QString RepertoireCommun(const TypeRegles& ARegles, const QString& APath1, const QString& APath2)
{
    // Closing both paths lets a folder match itself: "/a/b" and "/a/b/c" share "/a/b/".
    const auto avecFin = [&](const QString& p) { return p.endsWith(ARegles.Separateur) ? p : p + ARegles.Separateur; };
    QString prefixe = PrefixeCommun(avecFin(APath1), avecFin(APath2), ARegles.Casse == Qt::CaseSensitive);
    // A prefix may stop inside a name: "/a/b" from "/a/b/" and "/a/bc/" is cut back to "/a/".
    const qsizetype i = prefixe.lastIndexOf(ARegles.Separateur);
    return i < 0 ? QString() : prefixe.left(i + 1);
}

} // namespace ReglesChemin
