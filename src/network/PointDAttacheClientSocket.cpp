#include "network/PointDAttacheClientSocket.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/PortTerminaison.h"
#include "platform/WindowsErrors.h"
#include <cstring>
#include <sys/socket.h>

VW_RESOURCESTRING(SAdresseGeneriqueRefusee, "L'adresse %s ne désigne aucun serveur.");

namespace {

// The family's any-address (or no family at all): what a connection must never be aimed at.
bool AdresseGenerique(const TypeAdresseWinsock& AAdresse)
{
    const int famille = SocketAddressFamily(AAdresse);
    if (famille == AF_INET) return AdresseWinsockIpv4(AAdresse) == 0;
    if (famille == AF_INET6) {
        const TypeAdresseWinsockIpv6 a = AdresseWinsockCommeIpv6(AAdresse);
        static const uint8_t zero[sizeof a.Address] = {};
        return std::memcmp(a.Address, zero, sizeof zero) == 0;
    }
    return true;
}

} // namespace

TPointDAttacheClientSocket::TPointDAttacheClientSocket(const TypeAdresseWinsock& AAdresse) : FAdresse(AAdresse)
{
    // the family is the first field of every socket address
    std::memcpy(FAdresseLocale.Bytes, FAdresse.Bytes, sizeof(uint16_t));
}

TPointDAttacheClientSocket::TPointDAttacheClientSocket(const QString& AHote, uint16_t APort) : FHote(AHote), FPort(APort)
{
}

uint32_t TPointDAttacheClientSocket::OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped,
                                                       THandleCanal& ACanal)
{
    FExplicationEchec.clear();
    if (!FHote.isEmpty()) {
        try {
            const TypeTableauAdressesWinsock a = ResoudreNomDNS(FHote, QString::number(FPort), 0, AF_UNSPEC, SOCK_STREAM, 0);
            FAdresse = a.isEmpty() ? TypeAdresseWinsock{} : PremiereAdresseIpv4(a);
        } catch (const std::exception& E) {
            FExplicationEchec = TexteException(E);
            return WinErr::WSAHOST_NOT_FOUND;
        }
        FAdresseLocale = TypeAdresseWinsock{};
        std::memcpy(FAdresseLocale.Bytes, FAdresse.Bytes, sizeof(uint16_t));
    }
    if (AdresseGenerique(FAdresse)) {
        FExplicationEchec = Format(LoadResString(SAdresseGeneriqueRefusee), {FHote.isEmpty() ? QStringLiteral("0.0.0.0") : FHote});
        return WinErr::WSAHOST_NOT_FOUND;
    }
    if (const uint32_t c = CreateTcpSocket(SocketAddressFamily(FAdresse), ACanal)) {
        ACanal = CanalAucun;
        return c;
    }
    if (const uint32_t c = APort.Associer(ACanal)) return c;
    if (const uint32_t c = BindSocket(ACanal, FAdresseLocale)) return c;
    return APort.Connecter(ACanal, FAdresse.Bytes, SocketAddressLength(FAdresse), APtrOverlapped);
}

bool TPointDAttacheClientSocket::Description(THandleCanal ACanal, QString& ANom)
{
    TypeAdresseWinsock locale, distante;
    if (GetLocalAddress(ACanal, locale) != 0 || GetPeerAddress(ACanal, distante) != 0) return false;
    ANom = Format(QStringLiteral("{\"type\":\"tcp\",\"role\":\"client\",\"localaddress\":\"%0:s\",\"remoteaddress\":\"%1:s\",\"handle\":\"0x%2:x\"}"),
                  AdresseWinsockEnChaine(locale), AdresseWinsockEnChaine(distante), ACanal);
    return true;
}
