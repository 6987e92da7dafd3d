// Socket addresses and their texts, ports, name resolution and the port-owner message. The
// peer check against ipaddress covers the texts more widely.
#include "core/ErreursWindows.h"
#include "network/UtilitairesWinsock.h"
#include "platform/WindowsErrors.h"
#include "testing/MessageException.h"
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <gtest/gtest.h>

namespace {

// A refused text fails the test through EXPECT_TRUE but does not stop it, so the caller still
// receives the address object.
TypeAdresseWinsock Adresse(int AFamille, const char* ATexte)
{
    TypeAdresseWinsock a;
    EXPECT_TRUE(TryChaineEnAdresseWinsock(AFamille, QString::fromUtf8(ATexte), a)) << ATexte;
    return a;
}

} // namespace

TEST(UtilitairesWinsock, TextsOfSocketAddresses)
{
    constexpr int v4 = AddressFamily::Ipv4, v6 = AddressFamily::Ipv6;
    struct Cas
    {
        int famille;
        const char* texte;
        const char* attendu;   // nullptr: refused
    };
    // Each row is read for its family and, when accepted, printed back, so attendu is the
    // canonical text: zeros trimmed, port 0 dropped, IPv6 lowercased and compressed, brackets kept
    // only with a port.
    const Cas cas[] = {
        {v4, "192.168.001.010", "192.168.1.10"},   // leading zeros are decimal, not octal
        {v4, "000.0.00.0", "0.0.0.0"},
        {v4, "10.1.2.3:8080", "10.1.2.3:8080"},
        {v4, "010.001.000.1:0080", "10.1.0.1:80"},
        {v4, "10.1.2.3:0", "10.1.2.3"},
        {v4, "::1", nullptr},
        {v4, "1.2.3", nullptr},
        {v4, "0x7f.0.0.1", nullptr},
        {v4, "256.0.0.1", nullptr},
        {v4, "1.2.3.4:", nullptr},
        {v4, "1.2.3.4:65536", nullptr},
        {v4, "1.2.3.4:8a", nullptr},
        {v4, "", nullptr},
        {v6, "::1", "::1"},
        {v6, "2001:DB8:0:0:0:0:0:1", "2001:db8::1"},
        {v6, "[2001:db8::1]:443", "[2001:db8::1]:443"},
        {v6, "[2001:db8::1]", "2001:db8::1"},
        {v6, "[fe80::1%3]:22", "[fe80::1%3]:22"},
        {v6, "fe80::1%eth0", nullptr},
        {v6, "[::1]:99999", nullptr},
        {v6, "[::1", nullptr},
        {v6, "1.2.3.4", nullptr},
        {AddressFamily::Unspecified, "1.2.3.4", nullptr},
    };
    for (const Cas& c : cas) {
        TypeAdresseWinsock a;
        const bool lu = TryChaineEnAdresseWinsock(c.famille, QString::fromUtf8(c.texte), a);
        EXPECT_EQ(lu, c.attendu != nullptr) << c.texte;
        // Guards the conversion of a null attendu; a text accepted by mistake has already failed
        // above.
        if (lu && c.attendu) {
            EXPECT_EQ(AdresseWinsockEnChaine(a), QString::fromUtf8(c.attendu)) << c.texte;
        }
    }
    // Failures in both directions carry the plain Exception class, not EExceptionReseau. The
    // writer's case uses a default-constructed address.
    EXPECT_EQ(MessageDe([] { ChaineEnAdresseWinsock(AddressFamily::Ipv4, QStringLiteral("::1")); }),
              "Exception: Adresse invalide (WSAStringToAddress, 10022) : " + MessageSystemeErreurWindows(10022).toStdString());
    EXPECT_EQ(MessageDe([] { AdresseWinsockEnChaine(TypeAdresseWinsock()); }),
              "Exception: Adresse invalide (WSAAddressToString, 10022) : " + MessageSystemeErreurWindows(10022).toStdString());
}

TEST(UtilitairesWinsock, PortsBytesAndFamilies)
{
    TypeAdresseWinsock a = Adresse(AddressFamily::Ipv4, "192.168.1.10:8080");
    EXPECT_EQ(AdresseWinsockPortIpv4(a), 8080);
    // 192, 168, 1, 10 are C0, A8, 01, 0A in hex; the expected value assumes a little-endian
    // machine.
    EXPECT_EQ(AdresseWinsockIpv4(a), 0x0A01A8C0u);   // lowest byte: the first number
    AdresseWinsockAffecterPortIpv4(a, 21200);
    EXPECT_EQ(AdresseWinsockEnChaine(a), QStringLiteral("192.168.1.10:21200"));
    // 21200 is 0x52D0, so the first port byte must be 0x52, or 82.
    EXPECT_EQ(AdresseWinsockCommeIpv4(a).Port[0], 21200 >> 8);   // network order

    TypeAdresseWinsock b = Adresse(AddressFamily::Ipv6, "[::1]:443");
    EXPECT_EQ(AdresseWinsockPortIpv6(b), 443);
    AdresseWinsockAffecterPortIpv6(b, 8443);
    EXPECT_EQ(AdresseWinsockEnChaine(b), QStringLiteral("[::1]:8443"));
    // The port change must leave the address alone: the last byte of ::1 is still 1.
    EXPECT_EQ(AdresseWinsockCommeIpv6(b).Address[15], 1);

    const std::string horsProtocole = "EExceptionReseau: L'adresse n'est pas une adresse valide pour ce protocole.";
    // a holds IPv4 and b IPv6, so each call asks for the wrong family. The middle one proves that
    // the setter checks as the readers do.
    EXPECT_EQ(MessageDe([&] { AdresseWinsockPortIpv4(b); }), horsProtocole);
    EXPECT_EQ(MessageDe([&] { AdresseWinsockAffecterPortIpv6(a, 1); }), horsProtocole);
    EXPECT_EQ(MessageDe([&] { AdresseWinsockIpv4(b); }), horsProtocole);
}

TEST(UtilitairesWinsock, NameResolution)
{
    // A numeric host and service need no name server, and fixing the stream type keeps it to one
    // result instead of one per socket type.
    const TypeTableauAdressesWinsock v4 =
        ResoudreNomDNS(QStringLiteral("127.0.0.1"), QStringLiteral("21200"), ResolvePassive, AddressFamily::Ipv4, SocketTypeStream, 0);
    ASSERT_EQ(v4.size(), 1);
    EXPECT_EQ(AdresseWinsockEnChaine(v4[0]), QStringLiteral("127.0.0.1:21200"));
    // Unspecified lets the text decide the family; the empty service leaves the port at 0, which
    // is why this address prints below as plain ::1.
    const TypeTableauAdressesWinsock v6 =
        ResoudreNomDNS(QStringLiteral("::1"), QString(), ResolvePassive, AddressFamily::Unspecified, SocketTypeStream, 0);
    ASSERT_EQ(v6.size(), 1);
    EXPECT_EQ(SocketAddressLength(v6[0]), 28u);   // the whole IPv6 address, with its own length

    // the first IPv4 address, else the first of all
    EXPECT_EQ(AdresseWinsockEnChaine(PremiereAdresseIpv4({v6[0], Adresse(AddressFamily::Ipv4, "10.0.0.1"), v4[0]})),
              QStringLiteral("10.0.0.1"));
    EXPECT_EQ(AdresseWinsockEnChaine(PremiereAdresseIpv4({v6[0]})), QStringLiteral("::1"));

    // no name at all: refused by the resolver itself, without asking any server
    EXPECT_EQ(MessageDe([] { ResoudreNomDNS(QString(), QString(), 0, AddressFamily::Ipv4, SocketTypeStream, 0); }),
              std::string("EExceptionReseau: Échec de la résolution DNS du nom \"\" (GetAddrInfoW, 11001) : Hôte inconnu.\r\n"
                "Veuillez vérifier que l'adresse saisie \"\" est correcte."));
}

TEST(UtilitairesWinsock, PortThatCannotBeListenedOnNamesItsProgram)
{
    asio::io_context contexte;
    // Port 0 lets the system pick a free port, and the acceptor listens as soon as it is built, so
    // the port has an owner.
    asio::ip::tcp::acceptor ecoute(contexte, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const int32_t port = ecoute.local_endpoint().port();
    // The owner is the test program itself, so this expectation depends on the executable being
    // named network_tests.
    EXPECT_EQ(EActivationImpossible(port).Message(),
              QStringLiteral("Impossible d'activer l'application sur le port TCP %1 car l'application network_tests utilise ce port.")
                  .arg(port));
    ecoute.close();
    // Built after the close: the owner is looked up at construction, and with none found the
    // general message is used.
    const EActivationImpossible libre(port);
    EXPECT_EQ(libre.FPortNum, port);
    EXPECT_EQ(libre.Message(), QStringLiteral("Impossible d'activer l'application sur le port TCP %1. Vérifiez qu'il n'est "
                                              "pas déjà utilisé par une autre application.").arg(port));
}
