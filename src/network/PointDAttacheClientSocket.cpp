#include "network/PointDAttacheClientSocket.h"
#include "core/Format.h"
#include "network/PortTerminaison.h"
#include <cstring>

TPointDAttacheClientSocket::TPointDAttacheClientSocket(const TypeAdresseWinsock& AAdresse) : FAdresse(AAdresse)
{
    // the family is the first field of every socket address
    std::memcpy(FAdresseLocale.Bytes, FAdresse.Bytes, sizeof(uint16_t));
}

uint32_t TPointDAttacheClientSocket::OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped,
                                                       THandleCanal& ACanal)
{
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
