/*
 * Converts internet addresses to and from text, resolves names, opens and binds TCP sockets and
 * reads the machine's own addresses and port owners. SocketAddress links the calls:
 * StringToSocketAddress and ResolveName fill it, BindSocket hands its bytes to the system, and
 * SocketAddressToString reads them by offset. This depends on the header's structures having the
 * system's layout. TcpPortOwnerName works in two steps, from port to socket inode and from inode
 * to process.
 */
#include "platform/InternetSockets.h"
#include "platform/SocketHandle_linux.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

// The code below copies and casts raw bytes between the header's types and the system's, and
// passes the header's constants straight to system calls. A platform where they differ must fail
// to build here.
static_assert(AddressFamily::Ipv4 == AF_INET && AddressFamily::Ipv6 == AF_INET6 && AddressFamily::Unspecified == AF_UNSPEC);
static_assert(ResolvePassive == AI_PASSIVE && SocketTypeStream == SOCK_STREAM);
static_assert(sizeof(SocketAddress) == sizeof(sockaddr_storage));
static_assert(sizeof(Ipv4SocketAddress) == sizeof(sockaddr_in) && offsetof(Ipv4SocketAddress, Port) == offsetof(sockaddr_in, sin_port)
              && offsetof(Ipv4SocketAddress, Address) == offsetof(sockaddr_in, sin_addr));
static_assert(sizeof(Ipv6SocketAddress) == sizeof(sockaddr_in6) && offsetof(Ipv6SocketAddress, Port) == offsetof(sockaddr_in6, sin6_port)
              && offsetof(Ipv6SocketAddress, Address) == offsetof(sockaddr_in6, sin6_addr)
              && offsetof(Ipv6SocketAddress, ScopeId) == offsetof(sockaddr_in6, sin6_scope_id));

namespace {

// Decimal digits only, 1 to 5 of them, at most 65535.
bool ReadPort(const std::string& AText, uint16_t& APort)
{
    if (AText.empty() || AText.size() > 5) return false;
    uint32_t value = 0;
    for (const char c : AText) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value > 65535) return false;
    APort = uint16_t(value);
    return true;
}

bool ReadIpv6(const std::string& AText, Ipv6SocketAddress& AAddress)
{
    // fe80::1%2 splits into the host fe80::1 and the scope 2. Without a "%" the whole text is the
    // host and ScopeId keeps the zero the caller gave it.
    const size_t percent = AText.find('%');
    const std::string host = AText.substr(0, percent);
    if (inet_pton(AF_INET6, host.c_str(), AAddress.Address) != 1) return false;
    if (percent == std::string::npos) return true;
    // scope ids are numbers, as the system writes them back
    const std::string scope = AText.substr(percent + 1);
    // UINT32_MAX has ten digits, and any ten digits fit the 64-bit value, so the sum cannot wrap
    // before the range test. An interface name such as %eth0 is refused.
    if (scope.empty() || scope.size() > 10) return false;
    uint64_t value = 0;
    for (const char c : scope) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > UINT32_MAX) return false;
    AAddress.ScopeId = uint32_t(value);
    return true;
}

// Must run right after getaddrinfo, since for EAI_SYSTEM the real cause is in errno and another
// call could change it.
uint32_t ResolverError(int AError)
{
    switch (AError) {
    case EAI_NONAME: return WinErr::WSAHOST_NOT_FOUND;
    case EAI_AGAIN: return WinErr::WSATRY_AGAIN;
    case EAI_NODATA: return WinErr::WSANO_DATA;
    case EAI_FAMILY: return WinErr::WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE: return WinErr::WSAESOCKTNOSUPPORT;
    case EAI_SERVICE: return WinErr::WSATYPE_NOT_FOUND;
    case EAI_MEMORY: return WinErr::ERROR_NOT_ENOUGH_MEMORY;
    case EAI_BADFLAGS: return WinErr::WSAEINVAL;
    case EAI_SYSTEM: return WindowsErrorFromErrno(errno);
    default: return WinErr::WSANO_RECOVERY;
    }
}

// getsockname and getpeername have the same signature, so both go through here. The length is read
// as the room available and then overwritten, hence its start at the full 128 bytes; whatever the
// system does not fill stays zero.
uint32_t AddressCall(int (*ACall)(int, sockaddr*, socklen_t*), int64_t AHandle, SocketAddress& AAddress)
{
    AAddress = {};
    socklen_t length = sizeof AAddress.Bytes;
    if (ACall(DescriptorOf(AHandle), reinterpret_cast<sockaddr*>(AAddress.Bytes), &length) != 0) return SetLastErrorFromErrno();
    return 0;
}

// The socket inode of the first row of /proc/net/tcp whose local port is APort; 0 when none.
uint64_t TcpPortInode(uint16_t APort)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);   // titles
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        uint64_t inode = 0;
        // The inode is the tenth column, so the nine before it are read only to reach it. A row
        // that does not parse is passed over.
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        const size_t colon = local.find(':');
        // The port is hexadecimal in host order: 0100007F:1F90 is port 8080.
        if (colon != std::string::npos && std::strtoul(local.c_str() + colon + 1, nullptr, 16) == APort) return inode;
    }
    return 0;
}

} // namespace

int SocketAddressFamily(const SocketAddress& AAddress)
{
    return reinterpret_cast<const sockaddr_storage*>(AAddress.Bytes)->ss_family;
}

// The 0 for another family reaches bind as the address length, and the system then refuses the
// call.
size_t SocketAddressLength(const SocketAddress& AAddress)
{
    switch (SocketAddressFamily(AAddress)) {
    case AF_INET: return sizeof(sockaddr_in);
    case AF_INET6: return sizeof(sockaddr_in6);
    default: return 0;
    }
}

uint32_t StringToSocketAddress(int AFamily, const std::string& AText, SocketAddress& AAddress)
{
    AAddress = {};
    // inet_pton stops at a zero byte, so without this test an address followed by one and more
    // text would be accepted.
    if (AText.find('\0') != std::string::npos) return FailWith(WinErr::WSAEINVAL);
    uint16_t port = 0;
    if (AFamily == AF_INET) {
        Ipv4SocketAddress a{};
        a.Family = AF_INET;
        // With no colon, find gives npos and substr takes the whole text, leaving the port at 0.
        const size_t colon = AText.find(':');
        const std::string host = AText.substr(0, colon);
        if (inet_pton(AF_INET, host.c_str(), a.Address) != 1
            || (colon != std::string::npos && !ReadPort(AText.substr(colon + 1), port)))
            return FailWith(WinErr::WSAEINVAL);
        // High byte first, whatever the machine's order: 8080 is 0x1F90, stored as 0x1F then 0x90.
        a.Port[0] = uint8_t(port >> 8);
        a.Port[1] = uint8_t(port);
        std::memcpy(AAddress.Bytes, &a, sizeof a);
        return 0;
    }
    if (AFamily == AF_INET6) {
        Ipv6SocketAddress a{};
        a.Family = AF_INET6;
        // A port needs brackets, because without them its colon would belong to the address: in
        // ::1:80 the 80 is the last group. The bracketed form may also end at the "]", which
        // leaves the port at 0.
        if (!AText.empty() && AText[0] == '[') {
            const size_t closing = AText.find(']');
            if (closing == std::string::npos || !ReadIpv6(AText.substr(1, closing - 1), a)) return FailWith(WinErr::WSAEINVAL);
            const std::string rest = AText.substr(closing + 1);
            if (!rest.empty() && (rest[0] != ':' || !ReadPort(rest.substr(1), port))) return FailWith(WinErr::WSAEINVAL);
        } else if (!ReadIpv6(AText, a)) {
            return FailWith(WinErr::WSAEINVAL);
        }
        a.Port[0] = uint8_t(port >> 8);
        a.Port[1] = uint8_t(port);
        // Copied only once everything has parsed, so a failure leaves AAddress all zero.
        std::memcpy(AAddress.Bytes, &a, sizeof a);
        return 0;
    }
    return FailWith(WinErr::WSAEINVAL);
}

uint32_t SocketAddressToString(const SocketAddress& AAddress, std::string& AText)
{
    AText.clear();
    const int family = SocketAddressFamily(AAddress);
    if (family != AF_INET && family != AF_INET6) return FailWith(WinErr::WSAEINVAL);
    const bool v6 = family == AF_INET6;
    char host[INET6_ADDRSTRLEN] = {};
    inet_ntop(family, AAddress.Bytes + (v6 ? offsetof(Ipv6SocketAddress, Address) : offsetof(Ipv4SocketAddress, Address)),
              host, sizeof host);
    AText = host;
    uint32_t scope = 0;
    // The scope is copied out in host order, as ReadIpv6 stores it, and 0 means none and is not
    // written.
    if (v6) std::memcpy(&scope, AAddress.Bytes + offsetof(Ipv6SocketAddress, ScopeId), sizeof scope);
    if (scope != 0) AText += '%' + std::to_string(scope);
    // the port has the same place in both layouts
    const uint16_t port = uint16_t(AAddress.Bytes[offsetof(Ipv4SocketAddress, Port)] << 8
                                   | AAddress.Bytes[offsetof(Ipv4SocketAddress, Port) + 1]);
    // The scope goes inside the brackets: fe80::1 with scope 2 and port 8080 becomes
    // [fe80::1%2]:8080, a form StringToSocketAddress reads back. With port 0 the IPv6 text has no
    // brackets.
    if (port != 0) AText = (v6 ? '[' + AText + ']' : AText) + ':' + std::to_string(port);
    return 0;
}

uint32_t ResolveName(const std::string& AHost, const std::string& AService, int AFlags, int AFamily,
                     int ASocketType, int AProtocol, std::vector<SocketAddress>& AAddresses)
{
    AAddresses.clear();
    addrinfo hints{};
    hints.ai_flags = AFlags;
    hints.ai_family = AFamily;
    hints.ai_socktype = ASocketType;
    hints.ai_protocol = AProtocol;
    addrinfo* list = nullptr;
    // An empty host is passed as null, which stands for this machine: the wildcard address with
    // ResolvePassive, the loopback one without. Host and service both empty fail as an unknown
    // host.
    const int r = getaddrinfo(AHost.empty() ? nullptr : AHost.c_str(), AService.empty() ? nullptr : AService.c_str(),
                              &hints, &list);
    if (r != 0) return FailWith(ResolverError(r));
    for (const addrinfo* a = list; a; a = a->ai_next) {
        SocketAddress s;
        // Bounded by the storage; the bytes after a shorter address stay zero from the
        // initializer. With a socket type of 0 the same address can come back once per type.
        std::memcpy(s.Bytes, a->ai_addr, std::min<size_t>(a->ai_addrlen, sizeof s.Bytes));
        AAddresses.push_back(s);
    }
    freeaddrinfo(list);
    return 0;
}

uint32_t CreateTcpSocket(int AFamily, int64_t& AHandle)
{
    // Close-on-exec is set by the same call, so no other thread can start a program between
    // creation and a later flag change. On failure AHandle becomes -1.
    const int s = socket(AFamily, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    AHandle = s;
    return s < 0 ? SetLastErrorFromErrno() : 0;
}

uint32_t BindSocket(int64_t AHandle, const SocketAddress& AAddress)
{
    if (bind(DescriptorOf(AHandle), reinterpret_cast<const sockaddr*>(AAddress.Bytes), socklen_t(SocketAddressLength(AAddress))) != 0)
        return SetLastErrorFromErrno();
    return 0;
}

uint32_t GetLocalAddress(int64_t AHandle, SocketAddress& AAddress)
{
    return AddressCall(getsockname, AHandle, AAddress);
}

uint32_t GetPeerAddress(int64_t AHandle, SocketAddress& AAddress)
{
    return AddressCall(getpeername, AHandle, AAddress);
}

std::string MachineHostName()
{
    char name[257] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool InterfaceIpv4Addresses(std::vector<std::array<uint8_t, 4>>& AAddresses)
{
    AAddresses.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // An interface entry may have no address, so the pointer is tested before its family. Loopback
    // addresses are included.
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET) {
            std::array<uint8_t, 4> a;
            std::memcpy(a.data(), &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, 4);
            AAddresses.push_back(a);
        }
    freeifaddrs(list);
    return true;
}

std::string TcpPortOwnerName(uint16_t APort)
{
    const uint64_t inode = TcpPortInode(APort);
    // 0 stands for no match in TcpPortInode, so the walk through the processes is skipped.
    if (inode == 0) return {};
    const std::string target = "socket:[" + std::to_string(inode) + "]";
    namespace fs = std::filesystem;
    std::error_code e;
    // Error codes are used instead of exceptions because a process can end, or deny access to its
    // descriptors, during the walk. A failure inside one process only moves on to the next; a
    // failure of the outer walk ends it with an empty name.
    for (fs::directory_iterator p("/proc", e), fin; !e && p != fin; p.increment(e)) {
        const std::string pid = p->path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code f;
        for (fs::directory_iterator d(p->path() / "fd", f); !f && d != fin; d.increment(f)) {
            std::error_code g;
            // Each open descriptor is a link, and a socket's reads like socket:[12345]. A link
            // that cannot be read gives an empty path, which does not match.
            if (fs::read_symlink(d->path(), g).string() != target) continue;
            const fs::path exe = fs::read_symlink(p->path() / "exe", g);
            if (!g) return exe.filename().string();
            // Without a readable exe link the name comes from comm, which the kernel cuts to 15
            // characters.
            std::ifstream comm(p->path() / "comm");
            std::string name;
            std::getline(comm, name);
            return name;
        }
    }
    return {};
}
