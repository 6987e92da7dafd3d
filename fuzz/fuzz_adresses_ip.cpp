// Arbitrary text given to the address and port readers; whatever they accept must write back
// and read again to the same address.
#include "network/AdressesIp.h"
#include "network/UtilitairesWinsock.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    TypeIpv4 v4{}, v4b{};
    if (TryChaineEnAdresseIpv4(texte, v4)
        && (!TryChaineEnAdresseIpv4(AdresseIpv4EnChaine(Ipv4EnValeur(v4)), v4b) || v4b != v4))
        std::abort();
    TypeIpv6 v6{}, v6b{};
    if (TryChaineEnAdresseIpv6(texte, v6))
        for (int forme = 0; forme < 3; ++forme)
            if (!TryChaineEnAdresseIpv6(AdresseIpv6EnChaine(v6, forme), v6b) || v6b != v6)
                std::abort();
    // socket addresses with their ports, as a server list or a command line gives them
    for (const int famille : {AddressFamily::Ipv4, AddressFamily::Ipv6}) {
        TypeAdresseWinsock a, b;
        if (TryChaineEnAdresseWinsock(famille, texte, a)
            && (!TryChaineEnAdresseWinsock(famille, AdresseWinsockEnChaine(a), b)
                || std::memcmp(a.Bytes, b.Bytes, sizeof a.Bytes) != 0))
            std::abort();
    }
    uint16_t port = 0;
    TryChaineEnPortTcp(texte.left(64), port);
    return 0;
}
