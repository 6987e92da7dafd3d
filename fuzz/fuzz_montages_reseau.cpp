// Arbitrary bytes as a mountinfo text: every drive read has a UNC form starting with "//",
// whatever the text.
#include "core/system/MontagesReseau.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray texte(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    for (const TypeLecteurReseau& l : LireLecteursReseau(texte))
        if (!l.CheminUNC.startsWith(QStringLiteral("//"))) std::abort();
    return 0;
}
