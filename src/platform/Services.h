#pragma once
// The system's service database (in place of getservbyname over Winsock).
#include <cstdint>
#include <string>

// The port, in host order, of a service name for a protocol name ("tcp") or number ("6").
// False when the database has no such entry.
bool LookupServicePort(const std::string& AName, const std::string& AProtocol, uint16_t& APort);
