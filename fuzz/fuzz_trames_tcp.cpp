// Arbitrary bytes read as a received framed TCP stream: cut into reads at points the input
// chooses, frames taken out as they complete, and each order's parameters read as the orders
// read them (network-order head, intermediary message, host records, connection ids). A frame
// that we write must read back to the same order. Nothing may crash, leak, hang or hold more
// than the cap; a bad frame empties the buffer.
//
// Input: one byte giving the read size (1 to 254, 0: all at once), then the stream.
//
// First byte 0xFF: the rest is orders for the listening end, sent over a loopback connection to a
// real server, each [kind][connection id, 4 LE][size, 2 LE][parameters] framed as a peer frames
// it; kind modulo 8: keep-alive, host record, relayed-client ident request (0x110001), ident
// answer (0x110002), relayed client's disconnection (0x110004), network order, a relay's own
// host record (no parameters), the parameters as raw bytes with no frame. The server must read
// everything, close a connection it refuses, and never crash, leak or hang.
#include "OptionsFuzzer.h"
#include "sessions/tcp/CommunicationTcpServeur.h"
#include "sessions/tcp/TramesTcp.h"
#include "sessions/types/EnvoiHost.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Small enough for quick runs, large enough for a few compressed blocks.
constexpr int32_t Plafond = 1 << 20;

void LireParametres(const TypeOrdreTcp& AOrdre)
{
    switch (AOrdre.Ordre) {
    case OrdresTcp::CM_ENVOYER_OrdreReseau: {
        uint32_t autorisations = 0;
        QByteArray donnees;
        if (!TramesTcp::LireOrdreReseau(AOrdre.Parametres, autorisations, donnees)) return;
        try {
            const TramesTcp::TypeMessageIntermediaire m = TramesTcp::LireMessageIntermediaire(donnees);
            if (TramesTcp::EncoderMessageIntermediaire(m) != donnees) __builtin_trap();
        } catch (const Exception&) {
        }
        return;
    }
    case OrdresTcp::CM_ENVOYER_HOST:
        if (AOrdre.Parametres.size() < ConstantesTcp::MinOctetsHost || AOrdre.Parametres.size() > ConstantesTcp::MaxOctetsHost)
            return;
        {
            TEnvoiHostClient client;
            client.Deserialiser(AOrdre.Parametres);
            TEnvoiHostServeur serveur;
            serveur.Deserialiser(AOrdre.Parametres);
        }
        return;
    default:
        return;
    }
}

QByteArray Trames(const uint8_t* AData, size_t ATaille)
{
    QByteArray r;
    static const uint32_t ordres[] = {OrdresTcp::KeepAlive, OrdresTcp::CM_ENVOYER_HOST, OrdresTcp::CM_DEMANDER_IDENT_CONNEXION,
                                      OrdresTcp::CM_ENVOYER_IDENT_CONNEXION, OrdresTcp::CM_NOTIFDECONNEXIONCLIENTPASSERELLE,
                                      OrdresTcp::CM_ENVOYER_OrdreReseau};
    for (size_t i = 0; i + 7 <= ATaille;) {
        const uint8_t genre = AData[i] % 8;
        const int32_t ident = qFromLittleEndian<int32_t>(AData + i + 1);
        const size_t n = std::min<size_t>(qFromLittleEndian<uint16_t>(AData + i + 5), ATaille - i - 7);
        QByteArray parametres(reinterpret_cast<const char*>(AData + i + 7), qsizetype(n));
        i += 7 + n;
        if (genre == 7) {
            r += parametres;
            continue;
        }
        uint32_t ordre = genre < 6 ? ordres[genre] : OrdresTcp::CM_ENVOYER_HOST;
        if (genre == 6) {
            TEnvoiHostClient relais;
            relais.SetGenreApplication(TypeGenreApplicationVelloria::GAV_Relais);
            relais.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
            relais.SetHost(QStringLiteral("relais"));
            parametres.clear();
            relais.Serialiser(TypeVersionHostClient::VHC_HostClient, parametres);
        }
        QList<QByteArray> pieces{parametres};
        r += TramesTcp::EncoderOrdre(ordre, ident, pieces);
    }
    return r;
}

// One server for the process, on a port the system chooses.
TCommunicationTcpServeur& Serveur()
{
    static TCommunicationTcpServeur* const serveur = [] {
        static int argc = 1;
        static char nom[] = "fuzz_trames_tcp";
        static char* argv[] = {nom, nullptr};
        new QCoreApplication(argc, argv);
        auto* s = new TCommunicationTcpServeur(
            new TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple::geiAbandonner));
        s->SetAdresseLocal(QStringLiteral("127.0.0.1"));
        // every input comes from a loopback address: each may be a relay, as its host record says
        s->Reglages().Relais = {CreerBlocIpv4({127, 0, 0, 0}, 8).Plage};
        if (!s->Activer() || s->PortEcoute() == 0) __builtin_trap();
        return s;
    }();
    return *serveur;
}

void EnvoyerAuServeur(const QByteArray& ATrames)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // each input from another loopback address: connections the server closes first wait in
    // TIME_WAIT, and from one address they would use up the ports within a minute
    static uint32_t numero = uint32_t(getpid()) * 7919u;   // the fork jobs apart
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7F000000u | (1u << 16) | (numero++ & 0xFFFFu));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(Serveur().PortEcoute());
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS)) {
        std::perror("connexion au serveur");
        __builtin_trap();
    }
    // the server runs on this thread: everything is done between two turns of its events, until
    // it has read all and closed its end
    QElapsedTimer t;
    t.start();
    qsizetype envoyes = 0;
    bool fini = false;
    char recu[4096];
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (envoyes < ATrames.size()) {
            const ssize_t n = send(s, ATrames.constData() + envoyes, size_t(ATrames.size() - envoyes), MSG_NOSIGNAL);
            if (n > 0) envoyes += n;
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN && errno != EINTR) break;   // closed by it
        } else if (!fini) {
            shutdown(s, SHUT_WR);
            fini = true;
        }
        const ssize_t n = recv(s, recu, sizeof recu, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN && errno != EINTR)) break;
        if (t.elapsed() > 5000) __builtin_trap();
    }
    // a reset, not a wait in TIME_WAIT for every input
    const linger l{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    if (AData[0] == 0xFF) {
        if (ATaille > 64 * 1024) return 0;
        EnvoyerAuServeur(Trames(AData + 1, ATaille - 1));
        return 0;
    }
    const int32_t pas = AData[0] == 0 ? int32_t(ATaille) : AData[0];
    const RefPtr<TBufferDynamique> buffer = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    for (size_t debut = 1; debut < ATaille; debut += size_t(pas)) {
        const int32_t n = int32_t(std::min(size_t(pas), ATaille - debut));
        buffer->Put(AData + debut, n);
        try {
            for (;;) {
                TypeOrdreTcp ordre;
                const TypeResultatExtraction r = TramesTcp::ExtraireOrdre(*buffer, QString(), Plafond, ordre);
                if (r == TypeResultatExtraction::Incomplet) break;
                if (r == TypeResultatExtraction::ArretTraitement) continue;
                if (ordre.Parametres.size() > Plafond) __builtin_trap();
                LireParametres(ordre);
                // what we would write for it reads back the same
                QList<QByteArray> pieces{ordre.Parametres};
                const QByteArray trame = TramesTcp::EncoderOrdre(ordre.Ordre, ordre.IdentConnexion, pieces);
                const RefPtr<TBufferDynamique> relu = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
                relu->Put(trame.constData(), int32_t(trame.size()));
                TypeOrdreTcp second;
                const TypeResultatExtraction r2 = TramesTcp::ExtraireOrdre(*relu, QString(), Plafond + 64, second);
                if (ordre.Ordre == OrdresTcp::CM_ENVOYER_OrdreReseau || ordre.Genre == 0) continue;
                if (r2 != TypeResultatExtraction::Ordre || second.Ordre != ordre.Ordre || second.Parametres != ordre.Parametres)
                    __builtin_trap();
            }
        } catch (const EMauvaisFormatEchangeDonneesException&) {
            if (!buffer->EstVide() && buffer->GetSize() != 0) __builtin_trap();
        }
    }
    return 0;
}
