// Arbitrary bytes as the deciphered answer of the user-login protocol: read strictly, an accepted
// answer has a known user kind and lays out again into the same bytes; nothing may crash or leak.
#include "servers/ReponsesAuthentification.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TypeReponseAuthentificationUtilisateur r;
    if (!LireReponseAuthentificationUtilisateur(octets, r)) {
        if (r.GenreUtilisateur != 0 || r.IdentUtilisateur != 0 || !r.SecretChiffrement.isEmpty()) std::abort();
        return 0;
    }
    if (!TraitsEnum<TypeGenreUtilisateur>::Info.Contient(r.GenreUtilisateur)) std::abort();
    QByteArray refait(1, char(r.GenreUtilisateur));
    for (int i = 0; i < 4; ++i) refait.append(char(r.IdentUtilisateur >> (8 * i) & 0xFF));
    if (refait + r.SecretChiffrement != octets) std::abort();
    return 0;
}
