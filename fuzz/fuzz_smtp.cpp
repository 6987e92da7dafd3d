// Arbitrary server replies, cut at points the input chooses, given to the SMTP client over a
// socket pair: the exchange ends (the peer closes) without crash, leak or hang, and no task
// raises out of the client.
#include "core/Exception.h"
#include "network/ClientSmtp.h"
#include "network/PointDAttachePaireSockets.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

class TRappel : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TRappel, TObjetInterfacable)
public:
    TRappel() : inherited(true) {}
    int Lots = 0;
    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override
    {
        if (Lots++ > 0) return;
        TypeDestinatairesEMail d;
        d[0].push_back(TypeNomEtAdresseEMail::Create({}, QStringLiteral("b@x.essai")));
        ACourriers.push_back(TypeCourrierSmtp::Create(QStringLiteral("1"), TypeNomEtAdresseEMail::Create({}, QStringLiteral("a@x.essai")), d,
                                                      {}, false, QStringLiteral("Subject: s\r\n\r\n.x\r\n"), {}));
    }
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(const QString&, bool) override {}
    void TraiterEchecCourrierEnvoye(const QString&, const TypeCourrierSmtp&) override {}
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    if (ASize < 1) return 0;
    TypeConfigSmtp config;
    config.NomServeur = QStringLiteral("fuzz.essai");
    config.PortTcpServeur = 25;
    config.SansChiffrement = true;
    config.TimeOut = 2000;
    config.Confirmes = true;
    config.InitialiserValeursChiffrees();
    const RefPtr<TPointDAttachePaireSockets> point(NewObject<TPointDAttachePaireSockets>(false));
    const int distante = int(point->PrendreExtremiteDistante());
    const uint8_t pas = uint8_t(AData[0] % 64 + 1);
    std::thread serveur([&] {
        // the replies in pieces of the chosen size, then the end of the connection
        for (size_t i = 1; i < ASize; i += pas)
            if (::send(distante, AData + i, std::min<size_t>(pas, ASize - i), MSG_NOSIGNAL) < 0) break;
        ::shutdown(distante, SHUT_WR);
        char poubelle[4096];
        while (::recv(distante, poubelle, sizeof poubelle, 0) > 0) {
        }
        ::close(distante);
    });
    const RefPtr<TRappel> rappel(NewObject<TRappel>());
    try {
        TClientSmtp client(config, rappel.Get(), false, point.Get());
        client.EnvoyerTout();
    } catch (const Exception&) {
        serveur.join();
        std::abort();   // outcomes go through the callback, never out of the client
    }
    serveur.join();
    return 0;
}
