/*
 * The constructor makes both ends of the pair, so the single channel exists before anyone opens
 * it, and opening only associates the local end with the port. A field set to CanalAucun marks an
 * end that was handed over or closed, which keeps the destructor away from it.
 */
#include "network/PointDAttachePaireSockets.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "network/PortTerminaison.h"
#include "platform/SocketPair.h"

TPointDAttachePaireSockets::TPointDAttachePaireSockets(bool AModeMessage) : FModeMessage(AModeMessage)
{
    if (const uint32_t code = CreateSocketPair(AModeMessage, FLocale, FDistante))
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(code), QStringLiteral("socketpair"));
}

TPointDAttachePaireSockets::~TPointDAttachePaireSockets()
{
    if (FLocale != CanalAucun) CloseSocket(FLocale);
    if (FDistante != CanalAucun) CloseSocket(FDistante);
}

THandleCanal TPointDAttachePaireSockets::PrendreExtremiteDistante()
{
    return std::exchange(FDistante, CanalAucun);
}

uint32_t TPointDAttachePaireSockets::OuvrirCanalUnique(TPortTerminaison& APort, const void*, THandleCanal& ACanal)
{
    // Success with ACanal left as the caller set it means there is nothing to open.
    if (FLocale == CanalAucun) return 0;
    ACanal = FLocale;
    return APort.Associer(FLocale);
}

bool TPointDAttachePaireSockets::Description(THandleCanal ACanal, QString& ANom)
{
    ANom = Format(QStringLiteral("{\"type\":\"socketpair\",\"handle\":\"0x%0:x\"}"), ACanal);
    return true;
}

uint32_t TPointDAttachePaireSockets::FermerCanal(THandleCanal ACanal)
{
    // Forgotten here so that the destructor skips this handle and a later opening finds no
    // channel.
    if (ACanal == FLocale) FLocale = CanalAucun;
    return inherited::FermerCanal(ACanal);
}
