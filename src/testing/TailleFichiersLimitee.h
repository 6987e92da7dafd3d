#pragma once
// A disk that refuses bytes, whoever runs the tests (root included, whom permissions do not
// stop): while it lives, no regular file of the process grows past the size given, and the
// write past it fails (EFBIG) instead of raising SIGXFSZ.
#include <csignal>
#include <sys/resource.h>

class TTailleFichiersLimitee
{
public:
    explicit TTailleFichiersLimitee(rlim_t ATaille) : FSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        if (getrlimit(RLIMIT_FSIZE, &FAvant) != 0) return;
        rlimit limite = FAvant;
        limite.rlim_cur = ATaille;
        Active = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~TTailleFichiersLimitee()
    {
        if (Active) setrlimit(RLIMIT_FSIZE, &FAvant);
        std::signal(SIGXFSZ, FSignal);
    }
    TTailleFichiersLimitee(const TTailleFichiersLimitee&) = delete;
    TTailleFichiersLimitee& operator=(const TTailleFichiersLimitee&) = delete;

    bool Active = false;

private:
    void (*FSignal)(int);
    rlimit FAvant{};
};
