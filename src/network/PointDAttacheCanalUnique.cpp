#include "network/PointDAttacheCanalUnique.h"
#include "network/PortTerminaison.h"
#include "platform/SocketPair.h"

uint32_t TPointDAttacheCanalUnique::OuvrirPointDAttache(TPortTerminaison& APort)
{
    FCanalOuvert = false;
    FPort = &APort;
    return 0;
}

uint32_t TPointDAttacheCanalUnique::FermerPointDAttache()
{
    FPort = nullptr;
    return 0;
}

uint32_t TPointDAttacheCanalUnique::OuvrirCanal(TPortTerminaison& APort, const void* APtrOverlapped, QByteArray&,
                                                THandleCanal& ACanal)
{
    if (FCanalOuvert) return 0;
    FCanalOuvert = true;
    return OuvrirCanalUnique(APort, APtrOverlapped, ACanal);
}

uint32_t TPointDAttacheCanalUnique::FermerCanal(THandleCanal ACanal)
{
    if (ACanal == CanalAucun) return 0;
    if (FPort) FPort->Dissocier(ACanal);
    return CloseSocket(ACanal);
}
