#pragma once
// The display forms of a person's name (0 to 26) built from the surname, the first names, the
// usual first name and the civility.
#include <QString>
#include <QStringList>
#include <cstdint>

// The name in form AForme, trimmed; empty for a form beyond 26.
QString FormaterIdentite(const QString& ANom, const QStringList& APrenoms, const QString& APrenomUsuel,
                         const QString& ACivilite, uint8_t AForme);
// Empty for an empty text, else its first character in capitals followed by ".".
QString Initiale(const QString& ATexte);
