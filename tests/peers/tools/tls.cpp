// Peer-check tool for the TLS engine over a real TCP connection on 127.0.0.1.
//   tls client <port> <host> <ca.pem> <0|1 old protocols> <text> [<cert.pem> <key.pem>]
//       (the optional certificate goes into the user's personal store, offered when asked)
//       connects, prints "etabli <description> <obsolete>", sends the text and a line break,
//       prints "recu <line>" with the first line received, closes; or "erreur <message>".
//   tls serveur <cert.pem> <key.pem>
//       listens on a free port, prints "port <n>", serves one connection: the first line
//       received is sent back in capitals, then closes.
#include "core/Exception.h"
#include "network/ContexteSecuriteTLS.h"
#include "testing/EcouteLocale.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray Lire(const QString& AChemin)
{
    QFile f(AChemin);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("fichier illisible ") + AChemin);
    return f.readAll();
}

void Envoyer(int ASocket, IContexteSecuriteTLS* AContexte)
{
    const QByteArray a = AContexte->RecupererDonneesAEnvoyer();
    for (qsizetype fait = 0; fait < a.size();) {
        const ssize_t n = ::send(ASocket, a.constData() + fait, size_t(a.size() - fait), MSG_NOSIGNAL);
        if (n <= 0) throw Exception(QStringLiteral("envoi impossible"));
        fait += n;
    }
}

// Reads once from the socket into the context; false at the end of the connection.
bool Recevoir(int ASocket, IContexteSecuriteTLS* AContexte)
{
    char tampon[16384];
    const ssize_t n = ::recv(ASocket, tampon, sizeof tampon, 0);
    if (n <= 0) return false;
    AContexte->AjouterDonneesRecues(QByteArray(tampon, n));
    Envoyer(ASocket, AContexte);
    return true;
}

QByteArray LireLigne(int ASocket, IContexteSecuriteTLS* AContexte)
{
    QByteArray recu = AContexte->RecupererDonneesRecues();   // may have come with the handshake's end
    while (!recu.contains('\n') && AContexte->GetEtat() == TypeEtatContexteTLS::ECT_Etabli) {
        if (!Recevoir(ASocket, AContexte)) break;
        recu += AContexte->RecupererDonneesRecues();
    }
    return recu.left(recu.indexOf('\n'));
}

int Client(const QStringList& A)
{
    QTemporaryDir dossier;
    QDir().mkpath(dossier.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(dossier.path() + QStringLiteral("/m"));
    DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
    OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(Lire(A[4])).Get(), {});
    if (A.size() == 9) {
        QDir().mkpath(dossier.path() + QStringLiteral("/u/MY"));
        OuvrirMagasinCertificats(QStringLiteral("MY"), false)->AjouterCertificat(ChargerCertificatEtCle(Lire(A[7]), Lire(A[8])).Get(), {});
    }
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(uint16_t(A[2].toUInt()));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) throw Exception(QStringLiteral("connexion impossible"));
    const auto contexte = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(A[3], A[5] == u"1", nullptr, 0x801C).Get());
    contexte->Demarrer();
    Envoyer(s, contexte.Get());
    while (contexte->GetEtat() == TypeEtatContexteTLS::ECT_Negociation)
        if (!Recevoir(s, contexte.Get())) throw Exception(QStringLiteral("connexion fermée pendant la négociation"));
    bool obsolete = false;
    const QString description = contexte->DescriptionProtocole(obsolete);
    std::cout << "etabli " << description.toStdString() << (obsolete ? " obsolete" : " actuel") << std::endl;
    contexte->Chiffrer(A[6].toUtf8() + '\n');
    Envoyer(s, contexte.Get());
    std::cout << "recu " << LireLigne(s, contexte.Get()).toStdString() << std::endl;
    contexte->Fermer();
    Envoyer(s, contexte.Get());
    ::close(s);
    return 0;
}

int Serveur(const QStringList& A)
{
    const auto certificat = ChargerCertificatEtCle(Lire(A[2]), Lire(A[3]));
    uint16_t port = 0;
    const int ecoute = EcouteLocale(port, {.File = 1});
    if (ecoute < 0) throw Exception(QStringLiteral("écoute impossible"));
    std::cout << "port " << port << std::endl;
    const int s = ::accept(ecoute, nullptr, nullptr);
    const auto contexte = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(certificat.Get(), false, 0x1001C).Get());
    contexte->Demarrer();
    while (contexte->GetEtat() == TypeEtatContexteTLS::ECT_Negociation)
        if (!Recevoir(s, contexte.Get())) throw Exception(QStringLiteral("connexion fermée pendant la négociation"));
    const QByteArray ligne = LireLigne(s, contexte.Get());
    contexte->Chiffrer(ligne.toUpper() + '\n');
    Envoyer(s, contexte.Get());
    contexte->Fermer();
    Envoyer(s, contexte.Get());
    ::shutdown(s, SHUT_WR);
    char reste[256];
    while (::recv(s, reste, sizeof reste, 0) > 0) {
    }
    ::close(s);
    std::cout << "servi " << ligne.toStdString() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList a;
    for (int i = 0; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    try {
        if (a.value(1) == u"client" && (a.size() == 7 || a.size() == 9)) return Client(a);
        if (a.value(1) == u"serveur" && a.size() == 4) return Serveur(a);
        std::cout << "erreur usage" << std::endl;
        return 2;
    } catch (const Exception& E) {
        std::cout << "erreur " << E.Message().toStdString() << std::endl;
        return 1;
    }
}
