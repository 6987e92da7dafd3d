#pragma once
// A channel end point over one end of a local socket pair: its one channel is open at once, and
// the other end is the peer (tests and benchmarks put it there). The real end points are the
// named pipes and sockets.
#include "network/PointDAttacheCanalUnique.h"

class TPointDAttachePaireSockets : public TPointDAttacheCanalUnique
{
    VW_CLASS(TPointDAttachePaireSockets, TPointDAttacheCanalUnique)
public:
    // AModeMessage: a pair that keeps message boundaries (no head on the channel). Raises the
    // Windows error exception naming "socketpair" when the system refuses the pair.
    explicit TPointDAttachePaireSockets(bool AModeMessage = false);
    // Closes the ends still held.
    ~TPointDAttachePaireSockets() override;

    // The peer's end, once; the caller closes it (CloseSocket). -1 when already taken.
    THandleCanal PrendreExtremiteDistante();
    // The channel this end point opens; -1 once it is closed.
    THandleCanal Canal() const { return FLocale; }

    bool Description(THandleCanal ACanal, QString& ANom) override;
    uint32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override { return FModeMessage; }

protected:
    // Open at once; once closed there is nothing more to open.
    uint32_t OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped, THandleCanal& ACanal) override;

private:
    THandleCanal FLocale = CanalAucun;
    THandleCanal FDistante = CanalAucun;
    bool FModeMessage;
};
