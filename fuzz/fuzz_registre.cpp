// The registry store's file is read back from disk, where anything may have been written to
// it: its parser must refuse, never crash, and what it accepts must write back to a text that
// reads back the same.
#include "platform/KeyValueStore.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    QList<KeyValueStore::Key> cles;
    const QByteArray texte(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    if (KeyValueStore::Parse(texte, cles)) {
        const QByteArray ecrit = KeyValueStore::Serialize(cles);
        QList<KeyValueStore::Key> relues;
        if (!KeyValueStore::Parse(ecrit, relues) || KeyValueStore::Serialize(relues) != ecrit) __builtin_trap();
    }
    return 0;
}
