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
    return std::max(AChemin.lastIndexOf(u'/'), AChemin.lastIndexOf(u'\\'));
}

QString NomSansDossierServeur(const QString& AChemin)
{
    return AChemin.mid(DernierSeparateurServeur(AChemin) + 1);
}

QString DossierServeur(const QString& AChemin)
{
    return AChemin.left(DernierSeparateurServeur(AChemin) + 1);
}

TDateTime DateHeureDepuisQDateTime(const QDateTime& ADate)
{
    return double(Origine().msecsTo(ADate)) / 86400000.0;
}

QDateTime QDateTimeDepuisDateHeure(TDateTime ADate)
{
    return Origine().addMSecs(qint64(ADate * 86400000.0 + (ADate >= 0 ? 0.5 : -0.5)));
}
