// 64 MiB through the TLS engine each way (client to server, then server to client), in pieces
// of 64 KiB, beside OpenSSL's SSL_write and SSL_read over a socketpair with the same protocol,
// suite and pieces. Both run in one thread; the socketpair side moves each piece through the
// kernel, ours through memory.
#include "network/CertificatsEssai_testsupport.h"
#include "network/ContexteSecuriteTLS.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int64_t Total = int64_t(64) << 20;
constexpr int Piece = 64 << 10;

struct Certificats
{
    QTemporaryDir Dossier;
    RefPtr<ICertificat> Autorite, Serveur;
    Certificats()
    {
        Autorite = FabriquerAutoriteEssai(QStringLiteral("bench"));
        Serveur = FabriquerCertificatEssai({}, Autorite.Get());
        QDir().mkpath(Dossier.path() + QStringLiteral("/m/ROOT"));
        DefinirDossiersMagasinsCertificats(Dossier.path() + QStringLiteral("/u"), Dossier.path() + QStringLiteral("/m"));
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(Autorite.Get(), {});
    }
};

Certificats& Certs()
{
    static Certificats c;
    return c;
}

void BM_MoteurTLS(benchmark::State& AEtat)
{
    Certs();   // the client trusts what the stores hold when it is made
    const auto c = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(QStringLiteral("serveur.essai"), false, nullptr, 0).Get());
    const auto s = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(Certs().Serveur.Get(), false, 0).Get());
    c->Demarrer();
    s->Demarrer();
    PomperTLS(c.Get(), s.Get());
    bool obsolete = false;
    AEtat.SetLabel(c->DescriptionProtocole(obsolete).toStdString());
    const QByteArray piece(Piece, 'x');
    for (auto _ : AEtat) {
        for (auto [a, b] : {std::pair{c.Get(), s.Get()}, std::pair{s.Get(), c.Get()}})
            for (int64_t fait = 0; fait < Total; fait += Piece) {
                a->Chiffrer(piece);
                b->AjouterDonneesRecues(a->RecupererDonneesAEnvoyer());
                benchmark::DoNotOptimize(b->RecupererDonneesRecues());
            }
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * 2 * Total);
}

// Writes a piece on one side and reads it whole on the other, both sockets non-blocking.
void Transferer(SSL* AEmetteur, SSL* ARecepteur, const char* APiece, char* ATampon)
{
    int ecrit = 0, lu = 0;
    while (lu < Piece) {
        if (ecrit < Piece) {
            const int n = SSL_write(AEmetteur, APiece + ecrit, Piece - ecrit);
            if (n > 0) ecrit += n;
        }
        const int n = SSL_read(ARecepteur, ATampon, Piece);
        if (n > 0) lu += n;
    }
}

void BM_OpenSslSocketpair(benchmark::State& AEtat)
{
    int paire[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, paire);
    for (int f : paire) fcntl(f, F_SETFL, O_NONBLOCK);
    SSL_CTX* cc = SSL_CTX_new(TLS_client_method());
    SSL_CTX* sc = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(cc, TLS1_2_VERSION);
    SSL_CTX_use_certificate(sc, Certs().Serveur->GetContexte(false));
    SSL_CTX_use_PrivateKey(sc, Certs().Serveur->GetClePrivee());
    SSL* c = SSL_new(cc);
    SSL* s = SSL_new(sc);
    SSL_set_fd(c, paire[0]);
    SSL_set_fd(s, paire[1]);
    SSL_set_connect_state(c);
    SSL_set_accept_state(s);
    while (SSL_do_handshake(c) != 1 | SSL_do_handshake(s) != 1) {
    }
    AEtat.SetLabel(std::string(SSL_get_version(c)) + ", " + SSL_CIPHER_standard_name(SSL_get_current_cipher(c)));
    std::vector<char> piece(Piece, 'x'), tampon(Piece);
    for (auto _ : AEtat) {
        for (int64_t fait = 0; fait < Total; fait += Piece) Transferer(c, s, piece.data(), tampon.data());
        for (int64_t fait = 0; fait < Total; fait += Piece) Transferer(s, c, piece.data(), tampon.data());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * 2 * Total);
    SSL_free(c);
    SSL_free(s);
    SSL_CTX_free(cc);
    SSL_CTX_free(sc);
    close(paire[0]);
    close(paire[1]);
}

} // namespace

BENCHMARK(BM_MoteurTLS)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenSslSocketpair)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
