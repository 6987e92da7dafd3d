// Arbitrary bytes as the clear content of a data server's incorrect-addresses file: records of an
// integer, the address and the message up to the end. Nothing may crash, leak, hang or take more
// memory than the content could hold.
#include "mail/ecrans/FicheAdressesIncorrectes.h"
#include "core/Stream.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 256 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    try {
        TBytesStream flux(octets);
        const std::vector<TypeAdresseIncorrecte> adresses = LireAdressesIncorrectes(&flux);
        // each record holds at least its integer and two lengths
        if (adresses.size() * 12 > size_t(ATaille)) std::abort();
        for (const TypeAdresseIncorrecte& a : adresses) (void)(a.AdresseEMail.size() + a.Message.size());
    } catch (const std::exception&) {
        // refused: what a damaged or hostile content must give
    }
    return 0;
}
