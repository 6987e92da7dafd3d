// The administered server of the two-process tests: its interlocutor (a server's own, attribute
// 0x100) serves on a named pipe, writes "pret" once it listens, and serves until its standard
// input closes. Like a real server it announces its application (a data server of version
// 7.1.2.5 unless told otherwise) with its interlocutor.
//
// Usage: serveur_administre_essai <sockets folder> <pipe name> [option...]
//   login             also serves the administrator's login with one user, "Marie.Dupont";
//   version=A.B.C.D   the version it announces;
//   annonce=aucune    announces nothing (no attribute bit, no document);
//   annonce=illisible announces a document that does not read;
//   annonce=geante    announces a document far longer than any reader takes;
//   tcp               also serves on 127.0.0.1, on a free port written to "<folder>/<name>.port":
//                     each TCP connection is joined, byte for byte, to a connection of its own
//                     to the pipe (both carry the frames in their stream form);
//   signaler, console=, liste=, service=, guid=
//                     its entry in the list of local servers and its announcement to the console
//                     (signalement_serveur_essai.h). It also ends on SIGTERM.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/InformationApplicationPair.h"
#include "servers/LoginServeurEssai_testsupport.h"
#include "signalement_serveur_essai.h"
#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

bool EcrireTout(int AFd, const char* ADonnees, ssize_t ATaille)
{
    while (ATaille > 0) {
        const ssize_t n = send(AFd, ADonnees, size_t(ATaille), MSG_NOSIGNAL);
        if (n <= 0) return false;
        ADonnees += n;
        ATaille -= n;
    }
    return true;
}

// Pumps bytes both ways until either side ends, then ends both.
void Relayer(int A, int B)
{
    pollfd p[2] = {{A, POLLIN, 0}, {B, POLLIN, 0}};
    char tampon[65536];
    for (;;) {
        if (poll(p, 2, -1) < 0) break;
        bool fin = false;
        for (int i = 0; i < 2 && !fin; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = recv(p[i].fd, tampon, sizeof tampon, 0);
            fin = n <= 0 || !EcrireTout(p[1 - i].fd, tampon, n);
        }
        if (fin) break;
    }
    shutdown(A, SHUT_RDWR);
    shutdown(B, SHUT_RDWR);
}

class TRelaisTcp
{
public:
    explicit TRelaisTcp(const QString& ACheminTube) : FCheminTube(QFile::encodeName(ACheminTube)) {}
    ~TRelaisTcp()
    {
        if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);
        if (FAccepte.joinable()) FAccepte.join();
        if (FEcoute >= 0) close(FEcoute);
        std::lock_guard<std::mutex> verrou(FMutex);
        for (TLien& l : FLiens) {
            shutdown(l.Tcp, SHUT_RDWR);
            shutdown(l.Tube, SHUT_RDWR);
            l.Fil.join();
            close(l.Tcp);
            close(l.Tube);
        }
    }
    // The port, 0 on failure.
    uint16_t Ouvrir()
    {
        FEcoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (FEcoute < 0 || bind(FEcoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
            listen(FEcoute, 16) != 0 || getsockname(FEcoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            return 0;
        FAccepte = std::thread([this] { Accepter(); });
        return ntohs(adresse.sin_port);
    }

private:
    struct TLien
    {
        int Tcp;
        int Tube;
        std::thread Fil;
    };
    void Accepter()
    {
        for (;;) {
            const int tcp = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (tcp < 0) return;
            const int tube = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            std::strncpy(adresse.sun_path, FCheminTube.constData(), sizeof adresse.sun_path - 1);
            if (tube < 0 || connect(tube, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
                close(tcp);
                if (tube >= 0) close(tube);
                continue;
            }
            std::lock_guard<std::mutex> verrou(FMutex);
            FLiens.push_back({tcp, tube, std::thread(Relayer, tcp, tube)});
        }
    }

    QByteArray FCheminTube;
    int FEcoute = -1;
    std::thread FAccepte;
    std::mutex FMutex;
    std::list<TLien> FLiens;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_administre_essai <dossier> <nom> [option...]\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    bool avecLogin = false, avecTcp = false;
    QString annonce;
    TypeVersion version{7, 1, 2, 5};
    TSignalementServeurEssai signalement;   // its options: signalement_serveur_essai.h
    for (int i = 3; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1String("login")) avecLogin = true;
        else if (option == QLatin1String("tcp")) avecTcp = true;
        else if (option.startsWith(QLatin1String("annonce="))) annonce = option.mid(8);
        else if (option.startsWith(QLatin1String("version=")) && TypeVersion::TryDepuisChaine(option.mid(8), version)) continue;
        else if (signalement.LireOption(option)) continue;
        else {
            std::fprintf(stderr, "option inconnue : %s\n", argv[i]);
            return 2;
        }
    }
    DefinirDossierSocketsLocaux(dossier);
    PreparerCanalEssai();
    const bool annonceApplication = annonce != QLatin1String("aucune");
    // 0x100: a server's own interlocutor
    TPosteCanalEssai poste(true, nom, 0x100 | (annonceApplication ? AttributInformationApplication : 0));
    if (annonce == QLatin1String("illisible")) {
        poste.Interlocuteur->SetDocumentApplication(QByteArray("\x01\0\0\0\xFF\xFF\xFF\x7F", 8));
    } else if (annonce == QLatin1String("geante")) {
        poste.Interlocuteur->SetDocumentApplication(QByteArray(1 << 20, 'x'));
    } else if (annonceApplication) {
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            version, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
        poste.Interlocuteur->SetDocumentApplication(EcrireDocumentInformationApplication(information.Get()));
    }
    RefPtr<TServiceLoginServeurEssai> login;
    if (avecLogin) {
        const RefPtr<TServeurLoginEssai> serveur(NewObject<TServeurLoginEssai>());
        serveur->Utilisateurs << TUtilisateurEssai{QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"), 12};
        login = NewObject<TServiceLoginServeurEssai>(poste.Interlocuteur.Get(), serveur.Get());
    }
    // the relay only reaches the pipe once a test connects, after "pret"
    std::unique_ptr<TRelaisTcp> relais;
    if (avecTcp) {
        relais = std::make_unique<TRelaisTcp>(CheminSocketLocal(nom));
        const uint16_t port = relais->Ouvrir();
        QFile fichier(QDir(dossier).filePath(nom + QStringLiteral(".port")));
        if (port == 0 || !fichier.open(QIODevice::WriteOnly)) return 1;
        fichier.write(QByteArray::number(port));
        fichier.close();
    }
    const int r = ServirEtSignaler(poste, signalement, nom);
    relais.reset();
    login = nullptr;
    return r;
}
