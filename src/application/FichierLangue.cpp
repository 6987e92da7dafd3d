/*
 * Turns the bytes of a language file into sections that are then queried by key.
 */
#include "application/FichierLangue.h"

QString TypeSectionFichierLangue::Valeur(const QString& ACle) const
{
    // With a duplicated key the first one wins; an absent key gives a null string.
    for (const auto& [cle, valeur] : Valeurs)
        if (cle.compare(ACle, Qt::CaseInsensitive) == 0) return valeur;
    return {};
}

QList<TypeSectionFichierLangue> LireFichierLangue(const QByteArray& AOctets)
{
    QByteArray octets = AOctets;
    // Left in place, the mark would hide the "[" of a first-line section.
    if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
    QList<TypeSectionFichierLangue> sections;
    for (QString ligne : QString::fromUtf8(octets).split(u'\n')) {
        ligne = ligne.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u';')) continue;
        if (ligne.startsWith(u'[') && ligne.endsWith(u']')) {
            sections.append({ligne.mid(1, ligne.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        // Drops lines without "=" (-1), with an empty key (0), or before any section.
        if (egal <= 0 || sections.isEmpty()) continue;
        // Only the first "=" separates: "a=b=c" gives "a" and "b=c".
        sections.last().Valeurs.append({ligne.left(egal).trimmed(), ligne.mid(egal + 1).trimmed()});
    }
    return sections;
}

