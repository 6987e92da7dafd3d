// The key/value store's file is read back from disk: its parser must refuse, never crash.
#include "platform/KeyValueStore.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    QList<KeyValueStore::Key> cles;
    const QByteArray texte(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    if (KeyValueStore::Parse(texte, cles)) {
        // What parses writes back to the same text's meaning.
        QList<KeyValueStore::Key> relues;
        if (!KeyValueStore::Parse(KeyValueStore::Serialize(cles), relues) || relues.size() != cles.size()) __builtin_trap();
    }
    return 0;
}
