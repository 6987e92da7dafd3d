#pragma once
// The TCP socket that the servers of the tests, benchmarks and test programs listen on: bound to
// 127.0.0.1 at a port the system picks, so that runs side by side never meet.
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

struct TOptionsEcouteLocale
{
    int File = 16;                          // listen's backlog (0: no connection is ever completed)
    int Drapeaux = 0;                       // of socket(): SOCK_CLOEXEC, SOCK_NONBLOCK
    int TamponReception = 0;                // SO_RCVBUF, set before listen so that accepted sockets have it
    in_addr_t Adresse = INADDR_LOOPBACK;    // host order; INADDR_ANY: every address of this machine
};

namespace EcouteLocaleDetail {
inline int Ouvrir(uint16_t& APort, const TOptionsEcouteLocale& AOptions, bool AEcouter)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | AOptions.Drapeaux, 0);
    if (fd < 0) return -1;
    const int un = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(AOptions.Adresse);
    socklen_t l = sizeof a;
    // a bound socket that does not listen keeps its port to itself: no SO_REUSEADDR for it
    if ((AEcouter && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un) != 0)
        || (AOptions.TamponReception > 0
            && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &AOptions.TamponReception, sizeof AOptions.TamponReception) != 0)
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || (AEcouter && ::listen(fd, AOptions.File) != 0)
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) != 0) {
        ::close(fd);
        return -1;
    }
    APort = ntohs(a.sin_port);
    return fd;
}
} // namespace EcouteLocaleDetail

// The listening socket, its port in APort; -1, with nothing left open, when a step fails.
inline int EcouteLocale(uint16_t& APort, const TOptionsEcouteLocale& AOptions = {})
{
    return EcouteLocaleDetail::Ouvrir(APort, AOptions, true);
}

// A socket bound to a loopback port without listening: while it stays open, a connection to
// APort is refused at once and no other socket takes the port. -1 when a step fails.
inline int PortLocalRefuse(uint16_t& APort)
{
    return EcouteLocaleDetail::Ouvrir(APort, {}, false);
}

// The loopback address at APort, to connect to.
inline sockaddr_in AdresseLocale(uint16_t APort)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(APort);
    return a;
}
