// The peer check's end of a framed TCP connection.
//   appel <port>: the console's interlocutor calls Doubler(21) of the test server; prints "ok 42".
//   controleur <port>: a bare client takes its id, exchanges host records, answers the first
//   network order's intermediary message with one of its own (exchange + 1, data reversed) and
//   prints what it read: "ident <id>", "host <product ordinal>", "reseau <flags> <exchange> <data>".
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>
#include <algorithm>
#include <cstdio>

namespace {

struct TControleur
{
    TCommunicationTcpClient* Client = nullptr;
    bool Fini = false;
    void SurPrete(int32_t ALocal, int32_t ADirect, int32_t, int32_t)
    {
        std::printf("ident %d %d\n", ALocal, ADirect);
    }
    void SurHost(int32_t, const TypeAdresseWinsockIpv4&, const TEnvoiHostServeur& AHost, bool&)
    {
        std::printf("host %d\n", int(AHost.GenreProduit()));
    }
    void SurReseau(TCommunicationTcp*, const TypeAdresseWinsockIpv4&, int32_t AIdent, int32_t AAutorisations, QByteArray& AParametre)
    {
        TramesTcp::TypeMessageIntermediaire m = TramesTcp::LireMessageIntermediaire(AParametre);
        std::printf("reseau %x %x %d %s\n", uint32_t(AAutorisations), m.Autorisations, m.IdEchange, m.Donnees.constData());
        std::swap(m.IdSource, m.IdCible);
        ++m.IdEchange;
        std::reverse(m.Donnees.begin(), m.Donnees.end());
        QByteArray reponse = TramesTcp::EncoderMessageIntermediaire(m);
        Client->EnvoyerOrdreReseau(AIdent, m.Autorisations | ConstantesTcp::AutorisationMessageIntermediaire, reponse);
        Fini = true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QByteArray mode(argv[1]);
    const uint16_t port = uint16_t(QByteArray(argv[2]).toUInt());
    PreparerCanalEssai();
    if (mode == "appel") {
        TPosteTcpEssai console(false, port, 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = console.ServiceDistant();
        if (!distant) return 1;
        std::printf("ok %d\n", distant->Doubler(21));
        console.ImageServeur()->DesabonnerProxies(nullptr);
        return 0;
    }
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TCommunicationTcpClient client(&g);
    TControleur c{&client};
    client.SetPortDistant(port);
    client.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    client.SurCommunicationPrete = Methode<&TControleur::SurPrete>(&c);
    client.OnReceptionHostServeur = Methode<&TControleur::SurHost>(&c);
    client.ExecuterOrdreReseau = Methode<&TControleur::SurReseau>(&c);
    client.SetIntervalleKeepAlive(50);
    client.SetKeepAlive(true);
    if (!client.Activer()) return 1;
    const bool ok = QTest::qWaitFor([&] { return c.Fini || !client.Actif(); }, 20000);
    // the answer and a keep-alive or two go out before the end
    QTest::qWait(200);
    std::fflush(stdout);
    client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    return ok && c.Fini ? 0 : 1;
}
