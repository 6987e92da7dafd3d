#pragma once
// The language file beside the executable: an INI text read as UTF-8, its sections in order.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One section of the language file, its keys in their order (names compared without case).
struct TypeSectionFichierLangue
{
    QString Nom;
    QList<QPair<QString, QString>> Valeurs;

    QString Valeur(const QString& ACle) const;
};
// The language file's text (UTF-8, an optional byte-order mark): "[section]" and "key=value"
// lines; anything else is ignored.
QList<TypeSectionFichierLangue> LireFichierLangue(const QByteArray& AOctets);
