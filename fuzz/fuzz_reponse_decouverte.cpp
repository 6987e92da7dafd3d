// Arbitrary bytes as a reply datagram of the search for servers: the check gives the payload of
// a well-formed reply and nothing otherwise; it never reads past the datagram.
#include "sessions/login/MachineAEtats.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray datagramme(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const QByteArray contenu = ExtraireReponseUdp(datagramme);
    if (!contenu.isEmpty() && contenu != datagramme.mid(12)) __builtin_trap();
    return 0;
}
