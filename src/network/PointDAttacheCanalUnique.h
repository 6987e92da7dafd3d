#pragma once
// Base of the end points that open one channel per start of their sequencer (a pipe client, a
// TCP client, one end of a socket pair): the lock, the opening allowed again at each start, and
// the closing of that channel.
#include "core/ObjetInterfacable.h"
#include "network/SequenceurCommunication.h"

class TPointDAttacheCanalUnique : public TAvecInterfaces<TObjetInterfacable, IPointDAttacheCanauxCommunication>
{
    VW_CLASS(TPointDAttacheCanalUnique, TObjetInterfacable)
public:
    TPointDAttacheCanalUnique() : inherited(true) {}

    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    uint32_t OuvrirPointDAttache(TPortTerminaison& APort) override;
    uint32_t FermerPointDAttache() override;
    // The first call since the start opens the channel; the next ones give 0 and no handle.
    uint32_t OuvrirCanal(TPortTerminaison& APort, const void* APtrOverlapped, QByteArray& ATampon,
                         THandleCanal& ACanal) final;
    // Unbinds the handle from the port and closes it.
    uint32_t FermerCanal(THandleCanal ACanal) override;

protected:
    // Makes the channel: its handle goes to ACanal as soon as it exists, even when the opening
    // fails afterwards (the sequencer then closes it).
    virtual uint32_t OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped, THandleCanal& ACanal) = 0;

private:
    TPortTerminaison* FPort = nullptr;   // between the opening and the closing of the end point
    bool FCanalOuvert = false;
    bool FVerrouille = false;
};
