#pragma once
// For the tests of the sending: a plain SMTP server on a thread of its own, and a wait that
// makes forced checks as the console's does.
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include "platform/WaitableEvent.h"
#include "testing/EcouteLocale.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A plain SMTP server on 127.0.0.1, one connection at a time, with the answers a test needs:
// STARTTLS offered or not, refused recipients, every reply late by a delay.
class TServeurSmtpEssai
{
public:
    bool OffrirStartTls = false;
    std::set<std::string> Refuses;
    int DelaiMs = 0;

    TServeurSmtpEssai()
    {
        FEcoute = EcouteLocale(Port, {.File = 4});
    }
    ~TServeurSmtpEssai()
    {
        FFin = true;
        if (FThread.joinable()) FThread.join();
        ::close(FEcoute);
    }
    void Demarrer()
    {
        FThread = std::thread([this] { Servir(); });
    }
    std::vector<std::string> Commandes()
    {
        std::lock_guard v(FVerrou);
        return FCommandes;
    }
    // The client closed its connection (or the server its own after QUIT).
    bool ConnexionFermee() const { return FFermee.load(); }

    uint16_t Port = 0;

private:
    int FEcoute = -1;
    std::thread FThread;
    std::atomic<bool> FFin{false};
    std::atomic<bool> FFermee{false};
    std::mutex FVerrou;
    std::vector<std::string> FCommandes;

    bool Attendre(int AFd, int AMs)
    {
        pollfd p{AFd, POLLIN, 0};
        return ::poll(&p, 1, AMs) > 0;
    }
    void Repondre(int AFd, const std::string& ATexte)
    {
        if (DelaiMs) std::this_thread::sleep_for(std::chrono::milliseconds(DelaiMs));
        ::send(AFd, ATexte.data(), ATexte.size(), MSG_NOSIGNAL);
    }
    void Servir()
    {
        while (!FFin && !Attendre(FEcoute, 50)) {}
        if (FFin) return;
        const int c = ::accept(FEcoute, nullptr, nullptr);
        Repondre(c, "220 essai ESMTP\r\n");
        std::string tampon;
        bool donnees = false;
        for (;;) {
            if (FFin) break;
            if (!Attendre(c, 50)) continue;
            char b[4096];
            const ssize_t n = ::recv(c, b, sizeof b, 0);
            if (n <= 0) break;
            tampon.append(b, size_t(n));
            size_t pos;
            while ((pos = tampon.find("\r\n")) != std::string::npos) {
                const std::string ligne = tampon.substr(0, pos);
                tampon.erase(0, pos + 2);
                if (donnees) {
                    if (ligne == ".") {
                        donnees = false;
                        Repondre(c, "250 accepte\r\n");
                    }
                    continue;
                }
                {
                    std::lock_guard v(FVerrou);
                    FCommandes.push_back(ligne);
                }
                if (ligne.rfind("EHLO", 0) == 0)
                    Repondre(c, OffrirStartTls ? "250-essai\r\n250 STARTTLS\r\n" : "250-essai\r\n250 8BITMIME\r\n");
                else if (ligne.rfind("RCPT TO:", 0) == 0) {
                    const size_t d = ligne.find('<') + 1;
                    const std::string adresse = ligne.substr(d, ligne.find('>') - d);
                    Repondre(c, Refuses.count(adresse) ? "550 5.1.1 inconnu\r\n" : "250 OK\r\n");
                } else if (ligne == "DATA") {
                    donnees = true;
                    Repondre(c, "354 suite\r\n");
                } else if (ligne == "QUIT") {
                    Repondre(c, "221 au revoir\r\n");
                    ::close(c);
                    FFermee = true;
                    return;
                } else Repondre(c, "250 OK\r\n");
            }
        }
        ::close(c);
        FFermee = true;
    }
};

// A wait that blocks between forced checks until the worker wakes it; it counts the steps that
// ended without a wake-up (a lost wake-up shows there). Closing starts when asked.
class TAttenteEssai : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteEssai, TObjetInterfacable)
public:
    TAttenteEssai() : inherited(true) {}
    std::atomic<bool> Arret{false};
    int PasSansReveil = 0;

    void Reveiller(TThread*) override { FEvenement.Set(); }
    void Attendre(IConditionFinDAttente* ACondition, int64_t) override
    {
        const RefPtr<IConditionFinDAttente> c(ACondition);
        while (!c->EstAtteinte(Arret.load(), true))
            if (FEvenement.Wait(10000) != WinErr::WAIT_OBJECT_0) ++PasSansReveil;
    }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

private:
    WaitableEvent FEvenement{false, false};
};
