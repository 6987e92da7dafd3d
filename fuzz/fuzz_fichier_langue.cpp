// Arbitrary bytes as the language file beside the executable and as a language module: both
// readers end in bounded time, and a module that reads is written back to a module that reads
// the same.
#include "application/FichierLangue.h"
#include "platform/ResourceModules.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    for (const TypeSectionFichierLangue& s : LireFichierLangue(octets)) {
        (void)s.Valeur(QStringLiteral("Fichier"));
        (void)s.Nom.startsWith(QStringLiteral("Module_"));
    }
    QList<ResourceEntry> entrees;
    if (ParseResourceModule(octets, entrees)) {
        QList<ResourceEntry> encore;
        if (!ParseResourceModule(SerializeResourceModule(entrees), encore) || encore.size() != entrees.size()) std::abort();
        for (qsizetype i = 0; i < entrees.size(); ++i)
            if (encore[i].Data != entrees[i].Data || encore[i].Language != entrees[i].Language) std::abort();
    }
    return 0;
}
