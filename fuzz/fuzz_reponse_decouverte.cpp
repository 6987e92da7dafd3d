// Arbitrary bytes as a reply datagram of the search for servers: the check gives the payload of
// a well-formed reply and nothing otherwise, never reading past the datagram; the payload then
// goes through the host message's reader as the search dialog reads it, and so do the raw bytes
// (a reply whose checksum a peer computed right carries anything).
#include "sessions/login/MachineAEtats.h"
#include "sessions/types/EnvoiHost.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray datagramme(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const QByteArray contenu = ExtraireReponseUdp(datagramme);
    if (!contenu.isEmpty() && contenu != datagramme.mid(12)) __builtin_trap();
    TEnvoiHostServeur message;
    if (message.Deserialiser(contenu.isEmpty() ? datagramme : contenu)) {
        // what the dialog takes from it
        (void)message.Host().size();
        (void)message.NomFichier().size();
        (void)message.StrVersion().size();
    }
    return 0;
}
