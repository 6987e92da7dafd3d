// Addresses, ranges and ports: the cases the peer check against ipaddress cannot see (messages,
// ports, the 32-bit value form, wrap-around, private and loop-back ranges), and the addresses
// and socket buffers of this machine.
#include "network/AdressesIp.h"
#include "platform/InternetSockets.h"
#include "platform/SocketPair.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value: a
// refused text fails the test, names itself in the output, and the test goes on.
TypeIpv4 V4(const char* T)
{
    TypeIpv4 ip{};
    EXPECT_TRUE(TryChaineEnAdresseIpv4(QString::fromUtf8(T), ip)) << T;
    return ip;
}

TypeIpv6 V6(const char* T)
{
    TypeIpv6 ip{};
    EXPECT_TRUE(TryChaineEnAdresseIpv6(QString::fromUtf8(T), ip)) << T;
    return ip;
}

} // namespace

TEST(AdressesIp, Ipv4TextsAndValue)
{
    // Leading zeros do not make a number octal: "010" is 10, not 8.
    EXPECT_EQ(V4("192.168.001.010"), V4("192.168.1.10"));
    EXPECT_EQ(V4("000.0.00.0"), (TypeIpv4{0, 0, 0, 0}));
    // The lowest byte of the value is the first number of the text.
    EXPECT_EQ(Ipv4EnValeur(V4("1.2.3.4")), 0x04030201u);
    EXPECT_EQ(AdresseIpv4EnChaine(0x04030201u), "1.2.3.4");
    EXPECT_EQ(Ipv4EnOctets(0x04030201u), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(ComparerIpv4(Ipv4EnValeur(V4("1.0.0.2")), Ipv4EnValeur(V4("2.0.0.1"))), -1);

    // Starts from a value no text below contains, so that a partial write before a refusal would
    // show.
    TypeIpv4 ip{9, 9, 9, 9};
    // Forms a lenient number reader would take (a hexadecimal prefix, a sign, a blank), then two
    // numbers too large for a byte.
    for (const char* mauvais : {"$FF.0.0.1", "0xFF.0.0.1", "0x1.2.3.4", "1.2.3.+4", "1.2.3. 4", "1.2.3.4000", "1.2.3.256"}) {
        EXPECT_FALSE(TryChaineEnAdresseIpv4(QString::fromUtf8(mauvais), ip)) << mauvais;
        EXPECT_EQ(ip, (TypeIpv4{9, 9, 9, 9})) << "a refused text leaves the address alone";
    }
    uint8_t octet = 0;
    // The value is what counts, not the number of digits: thirteen digits worth 255 pass, while
    // twenty nines, more than 64 bits can hold, must be refused and not wrap into range.
    EXPECT_TRUE(TryChaineEnOctet(QStringLiteral("0000000000255"), octet));
    EXPECT_EQ(octet, 255);
    EXPECT_FALSE(TryChaineEnOctet(QStringLiteral("99999999999999999999"), octet));
}

TEST(AdressesIp, Ipv6TextsAndBytes)
{
    EXPECT_EQ(V6("::"), TypeIpv6{});
    TypeIpv6 bouclage{};
    // Bytes are in network order, so the lowest bit of the address is in the last byte.
    bouclage[15] = 1;
    EXPECT_EQ(V6("::1"), bouclage);
    // The tests use two forms: 2 gives the shortened text with "::", and 0, further down, gives
    // eight groups of four digits.
    EXPECT_EQ(AdresseIpv6EnChaine(V6("0:0:0:0:0:0:0:1"), 2), "::1");
    // The longest run of zero groups is the one shortened: the single zero in third place stays
    // and the run of three becomes "::".
    EXPECT_EQ(AdresseIpv6EnChaine(V6("2001:db8:0:1:0:0:0:1"), 2), "2001:db8:0:1::1");
    EXPECT_EQ(AdresseIpv6EnChaine(V6("1:0:0:2:0:0:3:4"), 2), "1::2:0:0:3:4");   // the first of two equal runs
    EXPECT_EQ(AdresseIpv6EnChaine(V6("1:0:2:3:4:5:6:7"), 2), "1:0:2:3:4:5:6:7");  // one zero group stays
    EXPECT_EQ(AdresseIpv6EnChaine(bouclage, 0), "0000:0000:0000:0000:0000:0000:0000:0001");

    QString texte = QStringLiteral("x");
    // No bytes at all count as a valid, empty address; the "x" put in first shows that the text is
    // really replaced.
    EXPECT_TRUE(TryAdresseIpEnChaine(QByteArray(), texte));
    EXPECT_TRUE(texte.isEmpty());
    // The length chooses the family: 4 bytes for IPv4, 16 for IPv6, and another length such as 5
    // throws. It is given explicitly here because the literal contains zero bytes.
    EXPECT_EQ(AdresseIpEnChaine(QByteArray("\x0a\0\0\x01", 4)), "10.0.0.1");
    EXPECT_EQ(AdresseIpEnChaine(OctetsDe(bouclage.data(), 16)), "::1");
    EXPECT_EQ(MessageDe([] { AdresseIpEnChaine(QByteArray(5, 'x')); }), "EConvertError: Adresse IP invalide.");
}

TEST(AdressesIp, ArithmeticAndBlocks)
{
    TypeIpv4 r{};
    // False reports the wrap-around, but the wrapped result is written all the same, as the next
    // line checks.
    EXPECT_FALSE(IncrementerIp(V4("255.255.255.255").data(), r.data(), 4));
    EXPECT_EQ(r, V4("0.0.0.0"));
    EXPECT_FALSE(DecrementerIp(V4("0.0.0.0").data(), r.data(), 4));
    // The carry crosses a byte: the last one goes from 255 to 0 and the third from 0 to 1.
    EXPECT_TRUE(IncrementerIp(V4("10.0.0.255").data(), r.data(), 4));
    EXPECT_EQ(r, V4("10.0.1.0"));

    EXPECT_EQ(CreerBlocIpv4(V4("10.1.2.3"), 8).Plage, (TypePlageIpv4{V4("10.0.0.0"), V4("10.255.255.255")}));
    EXPECT_EQ(MessageDe([] { CreerBlocIpv4(TypeIpv4{}, 33); }),
              "EConvertError: Le suffixe /33 est hors bornes, sa valeur doit être comprise entre 0 et 32.");
    EXPECT_EQ(MessageDe([] { CreerBlocIpv6(TypeIpv6{}, -1); }),
              "EConvertError: Le suffixe /-1 est hors bornes, sa valeur doit être comprise entre 0 et 128.");
    // A range whose first address comes after its last is refused as empty, not put back in order.
    EXPECT_EQ(MessageDe([] { PlageIpv4EnBlocs({V4("10.0.0.2"), V4("10.0.0.1")}); }), "EConvertError: Plage d'adresses IP vide.");
    EXPECT_EQ(BlocIpv6EnChaine(CreerBlocIpv6(V6("2001:db8::1"), 32), 2), "2001:db8::/32");

    // A mask with a hole would be read as a wider prefix than it is: refused.
    EXPECT_EQ(NombreBitsMasqueIpv4(Ipv4EnValeur(V4("255.255.240.0"))), 20);
    // A mask of zero has no hole: it is the prefix /0.
    EXPECT_EQ(NombreBitsMasqueIpv4(0), 0);
    EXPECT_EQ(MessageDe([&] { NombreBitsMasqueIpv4(Ipv4EnValeur(V4("255.0.255.0"))); }),
              "EMasqueNonContigu: Le masque de sous-réseau n'est pas contigu.");
    // Sixteen ones, a long run of zeros, then a last one: the hole is found even when only the
    // final bit is set.
    EXPECT_THROW(NombreBitsMasqueIpv6(V6("ffff::1")), EMasqueNonContigu);
}

TEST(AdressesIp, RangeSets)
{
    const auto p = [](const char* D, const char* F) { return TypePlageIpv4{V4(D), V4(F)}; };
    TypeTableauPlagesIpv4 plages{p("10.0.1.0", "10.0.1.255")};
    AjouterPlageIpv4(plages, p("10.0.0.0", "10.0.0.255"));
    EXPECT_EQ(plages, (TypeTableauPlagesIpv4{p("10.0.0.0", "10.0.1.255")}));
    AjouterPlageIpv4(plages, p("10.0.0.5", "10.0.0.9"));
    EXPECT_EQ(plages, (TypeTableauPlagesIpv4{p("10.0.0.0", "10.0.1.255")}));
    RetirerPlageIpv4(plages, p("10.0.0.5", "10.0.0.9"));
    EXPECT_EQ(plages, (TypeTableauPlagesIpv4{p("10.0.0.0", "10.0.0.4"), p("10.0.0.10", "10.0.1.255")}));
    EXPECT_TRUE(EstDansPlagesIpv4(plages, V4("10.0.0.4")));
    EXPECT_FALSE(EstDansPlagesIpv4(plages, V4("10.0.0.7")));
    EXPECT_FALSE(EstDansPlagesIpv4(plages, V4("9.0.0.0")));
    // The whole space, added and removed at its ends, where +1 and -1 wrap.
    AjouterPlageIpv4(plages, p("0.0.0.0", "255.255.255.255"));
    RetirerPlageIpv4(plages, p("255.255.255.255", "255.255.255.255"));
    RetirerPlageIpv4(plages, p("0.0.0.0", "0.0.0.0"));
    EXPECT_EQ(plages, (TypeTableauPlagesIpv4{p("0.0.0.1", "255.255.255.254")}));
    // The round trip goes through blocks of many sizes: without its first and last address the
    // space takes 62 of them, which must merge back into a single range.
    EXPECT_EQ(BlocsIpv4EnPlages(PlagesIpv4EnBlocs(plages)), plages);

    struct { const char* Ip; bool Privee; bool Bouclage; } cas[] = {
        {"10.0.0.0", true, false},      {"172.15.255.255", false, false}, {"172.16.0.0", true, false},
        {"172.31.255.255", true, false}, {"192.168.7.7", true, false},    {"127.0.0.1", false, true},
        {"128.0.0.0", false, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EstAdresseIpv4Privee(V4(c.Ip)), c.Privee) << c.Ip;
        EXPECT_EQ(EstAdresseIpv4Bouclage(V4(c.Ip)), c.Bouclage) << c.Ip;
    }
}

TEST(AdressesIp, Ports)
{
    // Both ends of the classes: reserved up to 1023, registered from 1024 to 49151, dynamic from
    // 49152 to 65535. Digits out of range are an invalid number, whereas "$50" is not read as
    // hexadecimal but looked up as a service name.
    struct { const char* Texte; TypeClassePortTcp Classe; uint16_t Port; } lectures[] = {
        {"", TypeClassePortTcp::CPT_Aucun, 0},           {"0", TypeClassePortTcp::CPT_Aucun, 0},
        {"1023", TypeClassePortTcp::CPT_Reserve, 1023},  {"1024", TypeClassePortTcp::CPT_Enregistre, 1024},
        {"49151", TypeClassePortTcp::CPT_Enregistre, 49151}, {"49152", TypeClassePortTcp::CPT_Dynamique, 49152},
        {"65535", TypeClassePortTcp::CPT_Dynamique, 65535}, {"65536", TypeClassePortTcp::CPT_NumeroInvalide, 0},
        {"-1", TypeClassePortTcp::CPT_NumeroInvalide, 0}, {"99999999999999999999999", TypeClassePortTcp::CPT_NumeroInvalide, 0},
        {"$50", TypeClassePortTcp::CPT_ServiceInconnu, 0}, {"pas-un-service-connu", TypeClassePortTcp::CPT_ServiceInconnu, 0},
    };
    for (const auto& l : lectures) {
        // Not zero, so that the zero expected for refused texts proves the port was written.
        uint16_t port = 7;
        EXPECT_EQ(TryChaineEnPortTcp(QString::fromUtf8(l.Texte), port), l.Classe) << l.Texte;
        EXPECT_EQ(port, l.Port) << l.Texte;
    }
    EXPECT_EQ(PortTcpEnChaine(0), "");
    EXPECT_EQ(PortTcpEnChaine(8080), "8080");
    EXPECT_EQ(ChaineEnPortTcp(QStringLiteral("8080")), 8080);
    // The throwing form is stricter: "0", which the form above classes as no port, is an error
    // here.
    EXPECT_EQ(MessageDe([] { ChaineEnPortTcp(QStringLiteral("0")); }), "EConvertError: 0 n'est pas un numéro de port valide.");

    // A message does not mean a refusal: port 80 is accepted with a warning, which
    // SansAvertissement silences. Port 21200 is a valid number, refused because of the list of
    // forbidden ports passed in.
    struct { const char* Texte; bool SansAvertissement; bool Resultat; const char* Message; } verifications[] = {
        {"0", false, false, "0 n'est pas un numéro de port valide."},
        {"70000", false, false, "70000 n'est pas un numéro de port valide."},
        {"80", false, true, "80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec d'autres applications."},
        {"80", true, true, ""},
        {"8080", false, true, ""},
        {"21200", false, false, "Le port 21200 n'est pas autorisé dans ce contexte"},
        {"pas-un-service-connu", false, false, "Impossible de trouver le service pas-un-service-connu. Vérifier l'orthographe ou définir le service."},
    };
    for (const auto& v : verifications) {
        uint16_t port = 0;
        QString message;
        EXPECT_EQ(VerifierPortTcp(QString::fromUtf8(v.Texte), v.SansAvertissement, PortsInterditsConsole, port, message),
                  v.Resultat) << v.Texte;
        EXPECT_EQ(message, QString::fromUtf8(v.Message)) << v.Texte;
    }
}

TEST(AdressesIp, AddressesOfThisMachine)
{
    std::vector<std::array<uint8_t, 4>> interfaces;
    // ASSERT, since the checks on this machine's own addresses below depend on this list.
    ASSERT_TRUE(InterfaceIpv4Addresses(interfaces));
    // The second argument says whether loop-back addresses count as this machine's.
    EXPECT_TRUE(EstAdresseIpv4DeCetteMachine(QStringLiteral("127.0.0.1"), true));
    EXPECT_FALSE(EstAdresseIpv4DeCetteMachine(QStringLiteral("127.0.0.1"), false));
    EXPECT_FALSE(EstAdresseIpv4DeCetteMachine(QStringLiteral("pas une adresse"), true));
    EXPECT_FALSE(EstAdresseIpv4DeCetteMachine(QStringLiteral("203.0.113.77"), true));   // documentation range
    QStringList propres;
    for (const auto& a : interfaces)
        if (!EstAdresseIpv4Bouclage(a)) propres << AdresseIpv4EnChaine(Ipv4EnValeur(a));
    for (const QString& a : propres) EXPECT_TRUE(EstAdresseIpv4DeCetteMachine(a, false)) << a.toStdString();
    EXPECT_TRUE(SontAdressesIpv4DeCetteMachine(propres));
    // One address that does not qualify is enough for the whole list to fail; loop-back is not
    // accepted here.
    EXPECT_FALSE(SontAdressesIpv4DeCetteMachine(propres + QStringList{QStringLiteral("127.0.0.1")}));

    // the host name's addresses, as texts and as values alike
    QStringList textes;
    std::vector<TypeIpv4Valeur> valeurs;
    // With false, only the values are filled in and the list of texts stays empty.
    AdressesIpv4Locales(false, textes, valeurs);
    EXPECT_TRUE(textes.isEmpty());
    QStringList depuisValeurs;
    for (const TypeIpv4Valeur v : valeurs) depuisValeurs << AdresseIpv4EnChaine(v);
    // The lists are compared whole, so the order of the addresses must agree too.
    EXPECT_EQ(AdressesIpv4LocalesEnTexte(), depuisValeurs);
    EXPECT_EQ(AdressesIpv4LocalesEnChaine(), depuisValeurs.join(QStringLiteral(", ")));
}

TEST(AdressesIp, SocketBufferSizes)
{
    int64_t s = -1;
    ASSERT_EQ(CreateTcpSocket(AddressFamily::Ipv4, s), 0u);
    int32_t reception = 0, emission = 0;
    LireTaillesTamponsSocket(s, reception, emission);
    EXPECT_GT(reception, 0);
    EXPECT_GT(emission, 0);
    AffecterTaillesTamponsSocket(s, 0, 65536);   // the reception size is left as it was
    int32_t reception2 = 0, emission2 = 0;
    LireTaillesTamponsSocket(s, reception2, emission2);
    EXPECT_EQ(reception2, reception);
    // At least, not exactly: the system may give a larger buffer than asked for, and Linux reports
    // double the size set.
    EXPECT_GE(emission2, 65536);
    CloseSocket(s);
    LireTaillesTamponsSocket(s, reception, emission);   // a closed socket reads as nothing
    EXPECT_EQ(reception, 0);
    EXPECT_EQ(emission, 0);
}
