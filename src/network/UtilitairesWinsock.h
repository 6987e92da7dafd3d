#pragma once
// Socket addresses to and from text, their ports and bytes, host-name resolution, and the
// exceptions of the network layers. Addresses are held in the system's 128-byte storage,
// whatever their family.
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "platform/InternetSockets.h"
#include <QList>
#include <QString>
#include <cstdint>

using TypeAdresseWinsock = SocketAddress;
using TypeAdresseWinsockIpv4 = Ipv4SocketAddress;
using TypeAdresseWinsockIpv6 = Ipv6SocketAddress;
using TypeTableauAdressesWinsock = QList<TypeAdresseWinsock>;

VW_EXCEPTION_CLASS(EExceptionReseau, Exception);

// The framed TCP layer could not listen on its port; the message names the program that holds
// it when the system says.
class EActivationImpossible : public EExceptionReseau
{
public:
    explicit EActivationImpossible(int32_t APortNum);
    const char* ClassName() const override { return "EActivationImpossible"; }
    QString GetTexte() const;

    int32_t FPortNum;
};

// A text the system reads for the family: "a.b.c.d[:port]" (leading zeros are decimal, never
// octal) or "x::y", "[x::y]:port". Raises "Adresse invalide (WSAStringToAddress, %0:d) : %1:s".
TypeAdresseWinsock ChaineEnAdresseWinsock(int AFamille, const QString& ATexte);
bool TryChaineEnAdresseWinsock(int AFamille, const QString& ATexte, TypeAdresseWinsock& AAdresse);
// With ":port" unless the port is 0. Raises "Adresse invalide (WSAAddressToString, %0:d) : %1:s".
QString AdresseWinsockEnChaine(const TypeAdresseWinsock& AAdresse);

// The family checks raise "L'adresse n'est pas une adresse valide pour ce protocole.".
TypeAdresseWinsockIpv4 AdresseWinsockCommeIpv4(const TypeAdresseWinsock& AAdresse);
TypeAdresseWinsockIpv6 AdresseWinsockCommeIpv6(const TypeAdresseWinsock& AAdresse);
uint16_t AdresseWinsockPortIpv4(const TypeAdresseWinsock& AAdresse);   // host order
uint16_t AdresseWinsockPortIpv6(const TypeAdresseWinsock& AAdresse);
void AdresseWinsockAffecterPortIpv4(TypeAdresseWinsock& AAdresse, uint16_t APort);
void AdresseWinsockAffecterPortIpv6(TypeAdresseWinsock& AAdresse, uint16_t APort);
// The four address bytes as a 32-bit value, in their stored order.
uint32_t AdresseWinsockIpv4(const TypeAdresseWinsock& AAdresse);

// Every address of the host, in the system's order. Raises "Échec de la résolution DNS du nom
// ..." when the name cannot be resolved.
TypeTableauAdressesWinsock ResoudreNomDNS(const QString& AHote, const QString& AService, int AFlags, int AFamille,
                                          int ATypeSocket, int AProtocole);
// The first IPv4 address, else the first address. The array must not be empty.
TypeAdresseWinsock PremiereAdresseIpv4(const TypeTableauAdressesWinsock& AAdresses);

// Not raised: the format applied to [last error, its system text, AContexte].
Exception ExceptionDerniereErreurWinsock(const TResourceString& AFormat, const QString& AContexte);
