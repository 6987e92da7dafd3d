#pragma once
// The link between the test data server and the test controller, each in its own process, as a
// data server keeps its own connection to its controller: the data server connects on TCP, says
// which planning it serves ("planning <name>\n"), the controller answers "connu\n" and keeps the
// connection open for as long as it runs. The data server's flags follow the link: connected while
// it holds, searching (and trying again) once it is lost, until the controller is back; a console's
// disconnection stops the link and its attempts, its connection starts them again.
//
// Controller side (serveur_base_utilisateurs_essai lien-serveurs=<file>): TEcouteServeursDonneesEssai
// listens on 127.0.0.1, a free port written to that file, and notes each planning linked in
// "<folder>/<name>.liens". Data server side (serveur_administre_essai lien-controleur=<file>):
// TLienControleurEssai reads the port from that file at each attempt, so that a controller started
// again on another port is found again.
#include "testing/EcouteLocale.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace LienControleurEssai {

inline bool EcrireLigne(int AFd, const QByteArray& ALigne)
{
    const QByteArray l = ALigne + '\n';
    return send(AFd, l.constData(), size_t(l.size()), MSG_NOSIGNAL) == l.size();
}

// One line, at most 200 bytes, within ADelaiMs; empty on failure or end.
inline QByteArray LireLigne(int AFd, int ADelaiMs)
{
    QByteArray l;
    while (l.size() < 200) {
        pollfd p{AFd, POLLIN, 0};
        if (poll(&p, 1, ADelaiMs) <= 0) return {};
        char c;
        if (recv(AFd, &c, 1, 0) != 1) return {};
        if (c == '\n') return l;
        l.append(c);
    }
    return {};
}

} // namespace LienControleurEssai

class TEcouteServeursDonneesEssai
{
public:
    explicit TEcouteServeursDonneesEssai(const QString& AJournal) : FJournal(AJournal) {}
    ~TEcouteServeursDonneesEssai()
    {
        if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);
        if (FAccepte.joinable()) FAccepte.join();
        if (FEcoute >= 0) close(FEcoute);
        std::lock_guard<std::mutex> verrou(FMutex);
        // the links held end with this side
        for (int fd : FConnexions) shutdown(fd, SHUT_RDWR);
        for (std::thread& t : FFils) t.join();
        for (int fd : FConnexions) close(fd);
    }
    // The port written to AFichier; false on failure.
    bool Ecouter(const QString& AFichier)
    {
        uint16_t port = 0;
        FEcoute = EcouteLocale(port, {.File = 8, .Drapeaux = SOCK_CLOEXEC});
        if (FEcoute < 0) return false;
        // whole or not at all: the data server reads it while it is written
        QFile f(AFichier + QStringLiteral(".tmp"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        f.write(QByteArray::number(port));
        f.close();
        QFile::remove(AFichier);
        if (!QFile::rename(AFichier + QStringLiteral(".tmp"), AFichier)) return false;
        FAccepte = std::thread([this] { Accepter(); });
        return true;
    }

private:
    void Accepter()
    {
        for (;;) {
            const int fd = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            std::lock_guard<std::mutex> verrou(FMutex);
            FConnexions.push_back(fd);
            FFils.emplace_back([this, fd] { Servir(fd); });
        }
    }
    // The planning named, answered, then held until the data server leaves or this process ends.
    void Servir(int AFd)
    {
        const QByteArray l = LienControleurEssai::LireLigne(AFd, 5000);
        if (!l.startsWith("planning ")) {
            shutdown(AFd, SHUT_RDWR);
            return;
        }
        Noter("lien " + l.mid(9));
        if (!LienControleurEssai::EcrireLigne(AFd, "connu")) return;
        char c;
        while (recv(AFd, &c, 1, 0) > 0) {
        }
        Noter("fin " + l.mid(9));
    }
    void Noter(const QByteArray& ALigne)
    {
        std::lock_guard<std::mutex> verrou(FMutexJournal);
        QFile f(FJournal);
        if (f.open(QIODevice::Append)) f.write(ALigne + '\n');
    }

    QString FJournal;
    int FEcoute = -1;
    std::thread FAccepte;
    std::mutex FMutex;
    std::mutex FMutexJournal;
    std::list<std::thread> FFils;
    std::list<int> FConnexions;
};

class TLienControleurEssai
{
public:
    TLienControleurEssai(const QString& AFichierPort, const QString& APlanning) : FFichierPort(AFichierPort), FPlanning(APlanning.toUtf8())
    {
        FFil = std::thread([this] { Tenir(); });
    }
    ~TLienControleurEssai()
    {
        {
            std::lock_guard<std::mutex> verrou(FMutex);
            FFin = true;
            if (FFd >= 0) shutdown(FFd, SHUT_RDWR);
        }
        FReveil.notify_all();
        FFil.join();
    }
    bool Connecte() const { return FConnecte; }
    bool Actif() const { return FActif; }
    // Where the link goes: the controller's address and the port last read for it (0 before any attempt).
    static QString Adresse() { return QStringLiteral("127.0.0.1"); }
    uint16_t Port() const { return FPort; }
    // A console's connection of the server: the attempts start again at once.
    void Activer(bool AActif)
    {
        std::lock_guard<std::mutex> verrou(FMutex);
        FActif = AActif;
        if (!AActif && FFd >= 0) shutdown(FFd, SHUT_RDWR);
        FReveil.notify_all();
    }

private:
    void Tenir()
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> verrou(FMutex);
                if (FFin) return;
                if (!FActif) {
                    FReveil.wait(verrou, [this] { return FFin || FActif; });
                    continue;
                }
            }
            const int fd = Connecter();
            if (fd >= 0) {
                {
                    std::lock_guard<std::mutex> verrou(FMutex);
                    FFd = fd;
                    if (FFin || !FActif) shutdown(fd, SHUT_RDWR);
                }
                FConnecte = true;
                char c;
                while (recv(fd, &c, 1, 0) > 0) {
                }
                FConnecte = false;
                std::lock_guard<std::mutex> verrou(FMutex);
                FFd = -1;
                close(fd);
            }
            // searching again, as a data server does once its controller is gone
            std::unique_lock<std::mutex> verrou(FMutex);
            FReveil.wait_for(verrou, std::chrono::milliseconds(300), [this] { return FFin; });
        }
    }
    // A connection whose planning the controller answered; -1 otherwise.
    int Connecter()
    {
        QFile f(FFichierPort);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        bool ok = false;
        const uint16_t port = uint16_t(f.readAll().trimmed().toUInt(&ok));
        if (!ok || port == 0) return -1;
        FPort = port;
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        adresse.sin_port = htons(port);
        if (connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
            !LienControleurEssai::EcrireLigne(fd, "planning " + FPlanning) || LienControleurEssai::LireLigne(fd, 5000) != "connu") {
            close(fd);
            return -1;
        }
        return fd;
    }

    QString FFichierPort;
    QByteArray FPlanning;
    std::thread FFil;
    std::mutex FMutex;
    std::condition_variable FReveil;
    int FFd = -1;
    bool FFin = false;
    std::atomic<bool> FActif{true};
    std::atomic<bool> FConnecte{false};
    std::atomic<uint16_t> FPort{0};
};
