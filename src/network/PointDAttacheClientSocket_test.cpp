// The TCP client end point run by a communication thread against a real listening socket: the
// connection and its description, messages both ways, a second start that connects again, and a
// refused port reported once.
#include "core/ErreursWindows.h"
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/PointDAttacheClientSocket.h"
#include "platform/WindowsErrors.h"
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

// Sends back what each connection brings, one connection after the other, until stopped.
struct TServeurEcho
{
    TServeurEcho() : Ecoute(Contexte, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        Port = Ecoute.local_endpoint().port();
        Fil = std::thread([this] {
            for (;;) {
                asio::ip::tcp::socket s(Contexte);
                std::error_code e;
                Ecoute.accept(s, e);
                if (e || Arret) return;
                char tampon[65536];
                for (;;) {
                    const size_t n = s.read_some(asio::buffer(tampon), e);
                    if (e || asio::write(s, asio::buffer(tampon, n), e) != n) break;
                }
            }
        });
    }
    ~TServeurEcho()
    {
        // a blocked accept only returns with a connection
        Arret = true;
        asio::ip::tcp::socket reveil(Contexte);
        std::error_code e;
        reveil.connect(Ecoute.local_endpoint(), e);
        Fil.join();
    }
    asio::io_context Contexte;
    asio::ip::tcp::acceptor Ecoute;
    uint16_t Port = 0;
    std::atomic<bool> Arret{false};
    std::thread Fil;
};

TypeAdresseWinsock Local(uint16_t APort)
{
    return ChaineEnAdresseWinsock(AddressFamily::Ipv4, QStringLiteral("127.0.0.1:%1").arg(APort));
}

} // namespace

TEST(PointDAttacheClientSocket, ConnectsDescribesAndCarriesMessages)
{
    TServeurEcho echo;
    const RefPtr<TPointDAttacheClientSocket> point(NewObject<TPointDAttacheClientSocket>(Local(echo.Port)));
    for (int depart = 0; depart < 2; ++depart) {
        // each start of a sequencer on the same end point connects again
        TBancThread banc(point.Get());
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Abonne->CanalOuvert != CanalAucun; }));
        const QString ouverture = banc.Lignes(QStringLiteral("ouverture")).value(0);
        EXPECT_TRUE(ouverture.startsWith(QStringLiteral("ouverture {\"type\":\"tcp\",\"role\":\"client\",\"localaddress\":\"127.0.0.1:")))
            << ouverture.toStdString();
        EXPECT_TRUE(ouverture.contains(QStringLiteral("\"remoteaddress\":\"127.0.0.1:%1\",\"handle\":\"0x%2\"}")
                                           .arg(echo.Port)
                                           .arg(QString::number(banc.Abonne->CanalOuvert, 16).toUpper())))
            << ouverture.toStdString();
        const QByteArray long_(100000, 'x');
        banc.Thread->DemanderEnvoiDonnees(banc.Abonne->CanalOuvert, "bonjour", 1);
        banc.Thread->DemanderEnvoiDonnees(banc.Abonne->CanalOuvert, long_, 2);
        banc.Thread->DemanderEnvoiDonnees(banc.Abonne->CanalOuvert, QByteArray(), 3);
        // a write's acknowledgement may come after the echo of its bytes: both are awaited
        ASSERT_TRUE(banc.AttendreQue([&] { return banc.Abonne->Messages.size() == 3 && banc.Nombre(QStringLiteral("envoi")) == 3; }))
            << banc.Abonne->Evenements.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(banc.Abonne->Messages, (QList<QByteArray>{"bonjour", long_, QByteArray()}));
        EXPECT_EQ(banc.Nombre(QStringLiteral("envoi")), 3);
        banc.Thread->DemanderArret(true);
        banc.Thread->WaitFor();
        banc.Collecter();
        EXPECT_EQ(banc.Nombre(QStringLiteral("erreur")), 0);
        EXPECT_EQ(banc.Nombre(QStringLiteral("fermeture")), 1);
    }
}

TEST(PointDAttacheClientSocket, RefusedPortGivesOneConnectionError)
{
    uint16_t port = 0;
    {
        TServeurEcho ferme;   // a port that was free a moment ago and is closed now
        port = ferme.Port;
    }
    TBancThread banc(NewObject<TPointDAttacheClientSocket>(Local(port)));
    banc.Thread->WaitFor();   // nothing opened, nothing pending: the loop ends by itself
    banc.Collecter();
    EXPECT_EQ(banc.Lignes(QStringLiteral("erreur")),
              QStringList{QStringLiteral("erreur Erreur de connexion (0x0000274D) : ") + MessageSystemeErreurWindows(WinErr::WSAECONNREFUSED)});
    EXPECT_EQ(banc.Abonne->Canaux.value(banc.Abonne->Evenements.indexOf(banc.Lignes(QStringLiteral("erreur")).value(0))),
              CanalAucun);
    EXPECT_EQ(banc.Nombre(QStringLiteral("ouverture")), 0);
}
