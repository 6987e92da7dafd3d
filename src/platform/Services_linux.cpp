/*
 * Looks ports up through the reentrant getservbyname_r, with no shared static buffer.
 */
#include "platform/Services.h"
#include <arpa/inet.h>
#include <netdb.h>

bool LookupServicePort(const std::string& AName, const std::string& AProtocol, uint16_t& APort)
{
    servent entree{};
    servent* trouvee = nullptr;
    char tampon[4096];
    // An unknown name can return 0 with a null result.
    if (getservbyname_r(AName.c_str(), AProtocol.c_str(), &entree, tampon, sizeof tampon, &trouvee) != 0 || !trouvee)
        return false;
    APort = ntohs(static_cast<uint16_t>(trouvee->s_port));
    return true;
}
