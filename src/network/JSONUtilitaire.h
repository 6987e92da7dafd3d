#pragma once
// Operations over one order-keeping JSON DOM that never raise: parsing and writing, members added
// under dotted paths (kept in the order they were added: answers and requests are compared member
// by member), typed reads, and typed variables (objects carrying a "_T" type of TypeHttpVariable
// and a "V" value). A member name may be a path "a.b.c" through object members. Every read
// empties its out value first, so a failed read leaves a defined value.
#include "network/UrlDecomposee.h"

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

using TJsonValeur = nlohmann::ordered_json;

class TJSONUtilitaire
{
public:
    TJSONUtilitaire() = delete;

    // Empty when the text is not JSON or its top value is not an object.
    static std::optional<TJsonValeur> Parse(const QString& ATexte);
    static std::optional<TJsonValeur> Parse(const QByteArray& AUtf8);
    // The compact text; empty for a value that is not an object or on failure.
    static QString ToStr(const TJsonValeur& AObjet);
    // "G" when AGenre >= 0, "L" when ALibelle is not empty, "P" when APosition >= 0, in that order.
    static TJsonValeur CreerObjet(int32_t AGenre, const QString& ALibelle, int32_t APosition);

    // The object that received the member (missing parts of the path are made, non-object ones
    // replaced); nil when AObjet is not an object or the trimmed path is empty. A member of the
    // same name is replaced and the new one comes last.
    static TJsonValeur* AddPair(TJsonValeur& AObjet, const QString& AChemin, TJsonValeur AValeur);
    // AddPair of an array; anything else leaves the object as it is and answers it.
    static TJsonValeur* AjouterTableau(TJsonValeur& AObjet, const QString& AChemin, TJsonValeur ATableau);
    // The text is stored with LF line breaks.
    static TJsonValeur* SetString(TJsonValeur& AObjet, const QString& AChemin, const QString& ATexte);
    static TJsonValeur* SetCardinal(TJsonValeur& AObjet, const QString& AChemin, uint32_t AValeur);

    // The member when it is an object; nil otherwise.
    static const TJsonValeur* GetObjet(const TJsonValeur& AObjet, const QString& AChemin);
    // A string member (not a number), unchanged.
    static bool GetStringNative(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte);
    // ATailleMax: 0 the whole text, -1 at most 10000 characters, else at most that many; line
    // breaks come back as the platform's default.
    static bool GetString(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte, int32_t ATailleMax);
    // A number that is a whole 32-bit integer.
    static bool GetInteger(const TJsonValeur& AObjet, const QString& AChemin, int32_t& AValeur);
    // A whole number from 0 to 4294967295.
    static bool GetCardinal(const TJsonValeur& AObjet, const QString& AChemin, uint32_t& AValeur);
    // "_T" read as a cardinal and below the number of types.
    static bool GetTypeVariable(const TJsonValeur& AObjet, TypeHttpVariable& AType);
    // The "V" member; nil when absent or AObjet is not an object.
    static const TJsonValeur* GetValueVariable(const TJsonValeur& AObjet);
    // The object at the path (the object itself for an empty path) is a typed variable of that
    // type with a "V"; the value is "V".
    static const TJsonValeur* GetVariable(const TJsonValeur& AObjet, const QString& AChemin, TypeHttpVariable AType);
    // As above, true only when "V" is a string or a number (read as its text).
    static bool GetVariable(const TJsonValeur& AObjet, const QString& AChemin, TypeHttpVariable AType, QString& ATexte);
    // True when the member is an object; the text is its "V" when it is a raw-string typed
    // variable holding a string.
    static bool GetStringBrute(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte);
};
