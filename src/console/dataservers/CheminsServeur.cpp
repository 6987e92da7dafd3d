/*
 * Cuts paths apart as plain text, with both separators and the drive colon understood whatever the
 * platform, and converts between QDateTime and a count of days. The folder and the name are cut at
 * the same position, so joining them gives back the whole path.
 */
#include "console/dataservers/CheminsServeur.h"

#include <algorithm>

namespace {

const QDateTime& Origine()
{
    static const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0));
    return origine;
}

} // namespace

qsizetype DernierSeparateurServeur(const QString& AChemin)
{
    const qsizetype s = std::max(AChemin.lastIndexOf(u'/'), AChemin.lastIndexOf(u'\\'));
    // "C:Lycee.mrl": the drive stays with the folder
    if (s < 0 && AChemin.size() >= 2 && AChemin[1] == u':' && AChemin[0].isLetter()) return 1;
    return s;
}

QString NomSansDossierServeur(const QString& AChemin)
{
    return AChemin.mid(DernierSeparateurServeur(AChemin) + 1);
}

QString DossierServeur(const QString& AChemin)
{
    return AChemin.left(DernierSeparateurServeur(AChemin) + 1);
}

QString ExtensionServeur(const QString& AChemin)
{
    const qsizetype point = AChemin.lastIndexOf(u'.');
    // A dot in a folder does not count: "C:\v1.2\Lycee" has its last dot before the last
    // separator, so the extension is empty.
    return point > DernierSeparateurServeur(AChemin) ? AChemin.mid(point) : QString();
}

QString SansExtensionServeur(const QString& AChemin)
{
    return AChemin.left(AChemin.size() - ExtensionServeur(AChemin).size());
}

TDateTime DateHeureDepuisQDateTime(const QDateTime& ADate)
{
    return double(Origine().msecsTo(ADate)) / 86400000.0;
}

QDateTime QDateTimeDepuisDateHeure(TDateTime ADate)
{
    // The cast truncates toward zero, so half a millisecond is added away from zero to round to
    // the nearest, on both sides of the origin.
    return Origine().addMSecs(qint64(ADate * 86400000.0 + (ADate >= 0 ? 0.5 : -0.5)));
}
