#pragma once
// Requests that copies of the program send one another (a request to stop), in place of
// registered window messages broadcast to every top-level window. A message is named by the
// target's identifier (the full path of its executable) and the operation, so that only the
// processes started from the same executable answer it. Each listening process has a local
// socket of the message's name and its process identifier in the user's private socket folder;
// it takes a request only from a process of the same user, and ignores any other bytes.
#include "core/EnumSet.h"
#include "core/TypeInfo.h"
#include "platform/ByteSocket.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

VW_ENUM(TypeOperationInterProcessus, uint8_t, OIP_ArretDemande);

// The number of the message "<identifier in lower case>#<operation's name>" in this process; the
// same text always gives the same number. 0 for an empty identifier.
uint32_t EnregistrerMessageInterProcessus(const QString& AIdentifiant, TypeOperationInterProcessus AOperation);
// The number of the message named ANom (as a registered window message of that name, letter case
// ignored); 0 for an empty name.
uint32_t EnregistrerMessageInterProcessusNomme(const QString& ANom);
// The message's text; empty for a number that was not registered.
QString TexteMessageInterProcessus(uint32_t AMessage);
// The name of the message's sockets: the hash of its text, so that any path fits.
QString NomSocketsMessageInterProcessus(uint32_t AMessage);
// Sends the message to every process listening to it but this one. AAvecSession is kept for the
// callers: a user's processes share one session here. Returns the number of processes reached.
int32_t DiffuserMessageInterProcessus(uint32_t AMessage, bool AAvecSession);
// The same with a number the listeners receive (a window message's parameter).
int32_t DiffuserMessageInterProcessus(uint32_t AMessage, bool AAvecSession, uint32_t AParametre);

// Listens to one message while it exists; ASurRequete runs on the thread that created it (a
// thread with an event loop) for each request received.
class TEcouteMessageInterProcessus
{
public:
    // Raises when the socket cannot be created.
    TEcouteMessageInterProcessus(uint32_t AMessage, std::function<void()> ASurRequete);
    // ASurRequete receives the number sent with the request (0 when none was).
    TEcouteMessageInterProcessus(uint32_t AMessage, std::function<void(uint32_t)> ASurRequete);
    ~TEcouteMessageInterProcessus();
    TEcouteMessageInterProcessus(const TEcouteMessageInterProcessus&) = delete;
    TEcouteMessageInterProcessus& operator=(const TEcouteMessageInterProcessus&) = delete;

    const QString& CheminSocket() const { return FChemin; }
    // Connections closed because they came from another user.
    int32_t NombreRefus() const { return FNombreRefus; }

private:
    class TConnexion;
    void Accepter();
    void Terminer(TConnexion* AConnexion);
    void Signaler(uint32_t AParametre);

    QByteArray FRequete;
    QString FChemin;
    std::function<void(uint32_t)> FSurRequete;
    SocketHandle FEcoute = -1;
    struct TPrive;
    std::unique_ptr<TPrive> FPrive;
    int32_t FNombreRefus = 0;
};
