// Arbitrary bytes read as the client's and as the server's host message, as any peer of the
// network may send them. A message that reads must write back in its format and read again to
// the same product, kind and version; nothing may crash, hang or grow without bound.
#include "sessions/types/EnvoiHost.h"
#include <cstddef>
#include <cstdint>

namespace {

template <typename M, typename V>
void Lire(const QByteArray& AOctets, V AFormat)
{
    M message;
    if (!message.Deserialiser(AOctets)) return;
    QByteArray ecrit;
    message.Serialiser(AFormat, ecrit);
    M relu;
    if (!relu.Deserialiser(ecrit) || relu.Version() != message.Version() || relu.GenreProduit() != message.GenreProduit()
        || relu.GenreApplication() != message.GenreApplication())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), int(ATaille));
    Lire<TEnvoiHostClient>(octets, TypeVersionHostClient::VHC_HostClient);
    Lire<TEnvoiHostServeur>(octets, TypeVersionHostServeur::VHS_HostServeur);
    return 0;
}
