#pragma once
// The TCP client end point: one connection to a server's address and port per start of its
// sequencer, a byte stream.
#include "network/PointDAttacheCanalUnique.h"
#include "network/UtilitairesWinsock.h"

class TPointDAttacheClientSocket : public TPointDAttacheCanalUnique
{
    VW_CLASS(TPointDAttacheClientSocket, TPointDAttacheCanalUnique)
public:
    explicit TPointDAttacheClientSocket(const TypeAdresseWinsock& AAdresse);

    // The addresses of both ends, once connected, as JSON; false (the channel is then closed
    // without a word) when the system no longer knows them.
    bool Description(THandleCanal ACanal, QString& ANom) override;
    bool EstEnModeMessage() override { return false; }

protected:
    // A socket bound to any local address of the family, connecting: 997 while under way.
    uint32_t OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped, THandleCanal& ACanal) override;

private:
    TypeAdresseWinsock FAdresse;
    TypeAdresseWinsock FAdresseLocale;   // the family of FAdresse, any address, any port
};
