// Arbitrary bytes as the deciphered answer of an administered server's login: read strictly, an
// accepted answer lays out again into the same bytes; nothing may crash or leak.
#include "servers/ReponsesAuthentification.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TypeReponseAuthentificationASUtilisateur r;
    if (!LireReponseAuthentificationAS(octets, r)) {
        if (r.IdentUtilisateur != 0 || r.NecessiteCreationSuperAdministrateur || !r.SecretChiffrement.isEmpty()) std::abort();
        return 0;
    }
    QByteArray refait;
    for (int i = 0; i < 4; ++i) refait.append(char(r.IdentUtilisateur >> (8 * i) & 0xFF));
    refait.append(char(r.NecessiteCreationSuperAdministrateur ? 1 : 0));
    if (refait + r.SecretChiffrement != octets) std::abort();
    return 0;
}
