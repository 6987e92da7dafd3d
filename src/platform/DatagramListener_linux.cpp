/*
 * Owns a socket whose descriptor stays at -1 unless every step up to bind succeeds, so the
 * destructor and Receive have that one value to test.
 */
#include "platform/DatagramListener.h"
#include "platform/SocketHandle_linux.h"
#include <QFile>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

DatagramListener::DatagramListener(const QString& APath) : FPath(APath)
{
    sockaddr_un address;
    const QByteArray path = QFile::encodeName(APath);
    if (!LocalSocketAddress(path.toStdString(), address)) return;
    FFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (FFd < 0) return;
    // bind fails with EADDRINUSE on a path that exists, even when the socket that made it is
    // closed.
    unlink(path.constData());
    if (bind(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(FFd);
        FFd = -1;
    }
}

DatagramListener::~DatagramListener()
{
    if (FFd >= 0) {
        close(FFd);
        unlink(QFile::encodeName(FPath).constData());
    }
}

QByteArray DatagramListener::Receive(int ATimeoutMs)
{
    if (FFd < 0) return {};
    pollfd p{FFd, POLLIN, 0};
    if (poll(&p, 1, ATimeoutMs) <= 0) return {};
    // Room for 65536 bytes: recv cuts a longer datagram there and drops the rest.
    QByteArray r(65536, Qt::Uninitialized);
    const ssize_t n = recv(FFd, r.data(), size_t(r.size()), 0);
    if (n < 0) return {};
    r.truncate(n);
    return r;
}
