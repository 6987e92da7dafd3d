/*
 * Edits the caller's string in place: "photo.tar.gz" becomes "photo.tar_dupl.gz".
 */
#include "database/NomDuplique.h"

void NomDuplique(QString& AValeur)
{
    const qsizetype point = AValeur.lastIndexOf(u'.');
    if (point >= 0) AValeur.insert(point, QStringLiteral("_dupl"));
    else AValeur += QStringLiteral("_dupl");
}
