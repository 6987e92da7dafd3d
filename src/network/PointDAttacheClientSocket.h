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
    // A host named rather than resolved: each opening resolves it again (any family), so that a
    // host that did not resolve at first is reached once it does.
    TPointDAttacheClientSocket(const QString& AHote, uint16_t APort);

    // The addresses of both ends, once connected, as JSON; false (the channel is then closed
    // without a word) when the system no longer knows them.
    bool Description(THandleCanal ACanal, QString& ANom) override;
    bool EstEnModeMessage() override { return false; }
    // Why the last opening failed before any connection: the resolution's or the address's.
    QString ExplicationEchecOuverture() override { return FExplicationEchec; }

protected:
    // A socket bound to any local address of the family, connecting: 997 while under way. A zero
    // or wildcard address is never connected to (on this system it would reach this machine).
    uint32_t OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped, THandleCanal& ACanal) override;

private:
    QString FHote;
    uint16_t FPort = 0;
    QString FExplicationEchec;
    TypeAdresseWinsock FAdresse;
    TypeAdresseWinsock FAdresseLocale;   // the family of FAdresse, any address, any port
};
