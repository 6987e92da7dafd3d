#pragma once
// Reads over JSON objects that never raise: parsing, strings, integers and typed variables
// (objects carrying a "_T" type of TypeHttpVariable and a "V" value). A member name may be a
// path "a.b.c" through object members. Every read empties its out value first, so a failed
// read leaves a defined value.
#include "network/UrlDecomposee.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

class TJSONUtilitaire
{
public:
    TJSONUtilitaire() = delete;

    // Empty when the text is not JSON or its top value is not an object.
    static std::optional<QJsonObject> Parse(const QString& ATexte);
    // A string member (not a number). ATailleMax: 0 the whole text, -1 at most 10000
    // characters, else at most that many; line breaks come back as the platform's default.
    static bool GetString(const QJsonObject& AObjet, const QString& AChemin, QString& ATexte, int32_t ATailleMax);
    // A number that is a whole 32-bit integer.
    static bool GetInteger(const QJsonObject& AObjet, const QString& AChemin, int32_t& AValeur);
    // The member is a typed variable of that type whose "V" is a string or a number (a number
    // is read as its text). An empty path: the object itself.
    static bool GetVariable(const QJsonObject& AObjet, const QString& AChemin, TypeHttpVariable AType, QString& ATexte);
    // True when the member is an object; the text is its "V" when it is a raw-string typed
    // variable holding a string.
    static bool GetStringBrute(const QJsonObject& AObjet, const QString& AChemin, QString& ATexte);
};
