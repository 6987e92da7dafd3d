#pragma once
// Sends held back: while a TRetenue on a TEnvoisRetenus lives, the senders that honour it (the
// communication service's channels, the TCP connections) give it what this thread would send,
// framed and enciphered, instead of sending it. Envoyer sends them in their order; those still
// held when the TEnvoisRetenus goes are dropped, never sent. A held send must go or be dropped
// before the connection that made it.
#include <cstdint>
#include <functional>
#include <vector>

class TEnvoisRetenus
{
public:
    TEnvoisRetenus() = default;
    TEnvoisRetenus(const TEnvoisRetenus&) = delete;
    TEnvoisRetenus& operator=(const TEnvoisRetenus&) = delete;

    class TRetenue
    {
    public:
        explicit TRetenue(TEnvoisRetenus& AEnvois);
        ~TRetenue();
        TRetenue(const TRetenue&) = delete;
        TRetenue& operator=(const TRetenue&) = delete;

    private:
        TEnvoisRetenus* FPrecedents;
    };

    // The hold of this thread; nil when none.
    static TEnvoisRetenus* Courante();

    void Retenir(std::function<void()> AEnvoi) { FEnvois.push_back(std::move(AEnvoi)); }
    // Sends them now, whatever holds this thread's sends meanwhile; a send that raises drops
    // the ones after it.
    void Envoyer();
    int32_t Nombre() const { return int32_t(FEnvois.size()); }

private:
    std::vector<std::function<void()>> FEnvois;
};
