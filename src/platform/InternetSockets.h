#pragma once
// Internet socket addresses, name resolution, TCP sockets and this machine's addresses (in place
// of Winsock 2's address calls and IP Helper). Handles are descriptors widened to 64 bits, -1 for
// none; failures give Windows codes and leave them as the thread's last error.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Address families as the system numbers them.
namespace AddressFamily {
constexpr int Unspecified = 0;
constexpr int Ipv4 = 2;
constexpr int Ipv6 = 10;
} // namespace AddressFamily

// Any socket address, in the system's 128-byte storage; its family is in its first two bytes.
struct SocketAddress
{
    alignas(8) uint8_t Bytes[128] = {};
};

// The system's IPv4 and IPv6 socket addresses, byte for byte. Ports and addresses are in
// network order.
struct Ipv4SocketAddress
{
    uint16_t Family;
    uint8_t Port[2];
    uint8_t Address[4];
    uint8_t Zero[8];
};
struct Ipv6SocketAddress
{
    uint16_t Family;
    uint8_t Port[2];
    uint32_t FlowInfo;
    uint8_t Address[16];
    uint32_t ScopeId;
};

int SocketAddressFamily(const SocketAddress& AAddress);
// The length the system takes for the address's family; 0 for an unknown family.
size_t SocketAddressLength(const SocketAddress& AAddress);

// "a.b.c.d" or "a.b.c.d:port" for Ipv4; "x::y", "x::y%scope", "[x::y]" or "[x::y%scope]:port" for
// Ipv6. Strict forms only: no shortened or hexadecimal IPv4. 0 or WSAEINVAL.
uint32_t StringToSocketAddress(int AFamily, const std::string& AText, SocketAddress& AAddress);
// The text of an address, with ":port" when the port is not 0 (IPv6 then in brackets).
// 0 or WSAEINVAL for a family that is not an internet one.
uint32_t SocketAddressToString(const SocketAddress& AAddress, std::string& AText);

// getaddrinfo: every address found, in the system's order. 0 or a WSA code (11001 for an
// unknown host).
uint32_t ResolveName(const std::string& AHost, const std::string& AService, int AFlags, int AFamily,
                     int ASocketType, int AProtocol, std::vector<SocketAddress>& AAddresses);
inline constexpr int ResolvePassive = 1;   // AI_PASSIVE
inline constexpr int SocketTypeStream = 1; // SOCK_STREAM

// A TCP socket of the family, close-on-exec.
uint32_t CreateTcpSocket(int AFamily, int64_t& AHandle);
uint32_t BindSocket(int64_t AHandle, const SocketAddress& AAddress);
uint32_t GetLocalAddress(int64_t AHandle, SocketAddress& AAddress);
uint32_t GetPeerAddress(int64_t AHandle, SocketAddress& AAddress);

// The machine's host name; empty when it cannot be read.
std::string MachineHostName();
// The IPv4 unicast addresses of every interface of the machine; false when they cannot be read.
bool InterfaceIpv4Addresses(std::vector<std::array<uint8_t, 4>>& AAddresses);

// The name of the program that holds a local IPv4 TCP port: the first socket of the port in the
// system's table, then the process that has it open. Empty when none is found (or the process
// is not visible to this user).
std::string TcpPortOwnerName(uint16_t APort);
