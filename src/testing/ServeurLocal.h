#pragma once
// The servers of the tests and benchmarks: a loopback listener (EcouteLocale.h) whose connections
// are each served on a thread of their own, and the loop of a keep-alive server that answers each
// request's head with a canned answer.
#include "testing/EcouteLocale.h"
#include <algorithm>
#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

class TServeurLocal
{
public:
    // AServir serves one accepted socket on that connection's thread; the socket is closed once it
    // returns.
    explicit TServeurLocal(std::function<void(int ASocket)> AServir, const TOptionsEcouteLocale& AOptions = {})
        : FServir(std::move(AServir))
    {
        if ((FEcoute = EcouteLocale(Port, AOptions)) < 0) {
            Port = 0;
            return;
        }
        FFil = std::thread([this] { Accepter(); });
    }
    // Stops listening, shuts the open connections down (a read or a write under way on them ends)
    // and waits for every thread.
    ~TServeurLocal()
    {
        if (FEcoute >= 0) ::shutdown(FEcoute, SHUT_RDWR);
        if (FFil.joinable()) FFil.join();
        if (FEcoute >= 0) ::close(FEcoute);
        {
            std::lock_guard v(FVerrou);
            for (const TConnexion& c : FConnexions)
                if (!c.Finie) ::shutdown(c.Socket, SHUT_RDWR);
        }
        for (TConnexion& c : FConnexions) c.Fil.join();
    }
    TServeurLocal(const TServeurLocal&) = delete;
    TServeurLocal& operator=(const TServeurLocal&) = delete;

    uint16_t Port = 0;                // 0 when the listener could not be opened
    std::atomic<int> Connexions{0};   // accepted so far
    // The most connections open at once since MarquerPic (or the start), as the server saw them.
    int PicOuvertes() const
    {
        std::lock_guard v(FVerrou);
        return FPic;
    }
    void MarquerPic()
    {
        std::lock_guard v(FVerrou);
        FPic = FOuvertes;
    }

private:
    struct TConnexion
    {
        int Socket = -1;
        bool Finie = false;   // its socket closed, under FVerrou: the number may be another's now
        std::thread Fil;
    };

    void Accepter()
    {
        for (int s; (s = ::accept(FEcoute, nullptr, nullptr)) >= 0;) {
            ++Connexions;
            std::lock_guard v(FVerrou);
            FPic = std::max(FPic, ++FOuvertes);
            // the threads of ended connections are joined as others come: a long run holds few
            for (auto i = FConnexions.begin(); i != FConnexions.end();) {
                if (!i->Finie) {
                    ++i;
                    continue;
                }
                i->Fil.join();
                i = FConnexions.erase(i);
            }
            TConnexion& c = FConnexions.emplace_back();
            c.Socket = s;
            c.Fil = std::thread([this, &c] {
                FServir(c.Socket);
                std::lock_guard f(FVerrou);
                ::close(c.Socket);
                c.Finie = true;
                --FOuvertes;
            });
        }
    }

    std::function<void(int)> FServir;
    int FEcoute = -1;
    std::thread FFil;
    mutable std::mutex FVerrou;
    std::list<TConnexion> FConnexions;   // a thread holds its own element
    int FOuvertes = 0;
    int FPic = 0;
};

// A keep-alive server's loop on one connection: each request's head (its lines up to the blank
// one, which is left out) gets the answer ARepondre gives for it, until the peer closes, a read
// fails or an answer does not go. Request bodies are not read. ALire(octets, taille) and
// AEcrire(reponse) are the transport's: a socket's below, a TLS session's in ServeurLocalTls.h.
template <class TLire, class TEcrire, class TRepondre>
void RepondreAChaqueRequete(TLire&& ALire, TEcrire&& AEcrire, TRepondre&& ARepondre)
{
    std::string lu;
    char b[4096];
    for (;;) {
        const auto n = ALire(b, sizeof b);
        if (n <= 0) return;
        lu.append(b, size_t(n));
        size_t debut = 0;
        for (size_t p; (p = lu.find("\r\n\r\n", debut)) != std::string::npos; debut = p + 4)
            if (!AEcrire(std::string_view(ARepondre(std::string_view(lu).substr(debut, p - debut))))) return;
        lu.erase(0, debut);
    }
}

template <class TRepondre>
void RepondreAChaqueRequete(int ASocket, TRepondre&& ARepondre)
{
    RepondreAChaqueRequete([ASocket](char* AOctets, size_t ATaille) { return ::read(ASocket, AOctets, ATaille); },
                           [ASocket](std::string_view AReponse) {
                               return ::send(ASocket, AReponse.data(), AReponse.size(), MSG_NOSIGNAL) == ssize_t(AReponse.size());
                           },
                           ARepondre);
}
