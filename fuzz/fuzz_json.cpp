// Arbitrary bytes as a JSON text, as the support service's answers and the help pages are read:
// parsing never raises, crashes or exhausts; every typed read on the result leaves a defined value;
// a parsed object writes and parses back to the same text.
#include "network/JSONUtilitaire.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const std::optional<TJsonValeur> o = TJSONUtilitaire::Parse(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)));
    if (!o) return 0;
    QString texte;
    int32_t entier = 0;
    uint32_t cardinal = 0;
    TypeHttpVariable type{};
    for (auto it = o->begin(); it != o->end(); ++it) {
        const QString nom = QString::fromStdString(it.key());
        for (const QString& chemin : {nom, nom + QStringLiteral(".V"), nom + QStringLiteral(".a.b")}) {
            TJSONUtilitaire::GetString(*o, chemin, texte, -1);
            TJSONUtilitaire::GetString(*o, chemin, texte, 0);
            TJSONUtilitaire::GetStringNative(*o, chemin, texte);
            TJSONUtilitaire::GetInteger(*o, chemin, entier);
            TJSONUtilitaire::GetCardinal(*o, chemin, cardinal);
            TJSONUtilitaire::GetStringBrute(*o, chemin, texte);
            TJSONUtilitaire::GetObjet(*o, chemin);
            TJSONUtilitaire::GetVariable(*o, chemin, TypeHttpVariable::TypeHttpChaineBrute, texte);
            TJSONUtilitaire::GetVariable(*o, chemin, TypeHttpVariable::TypeHttpString);
        }
        TJSONUtilitaire::GetTypeVariable(*it, type);
        TJSONUtilitaire::GetValueVariable(*it);
    }
    const QString ecrit = TJSONUtilitaire::ToStr(*o);
    const std::optional<TJsonValeur> relu = TJSONUtilitaire::Parse(ecrit);
    if (!relu || TJSONUtilitaire::ToStr(*relu) != ecrit) std::abort();
    TJsonValeur copie = *o;
    TJSONUtilitaire::SetString(copie, QStringLiteral("x.y"), texte);
    return 0;
}
