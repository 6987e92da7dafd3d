#pragma once
// A stream over the read end of a real pipe that already holds the given bytes and whose
// writer has closed: what a reader gets from a socket or a pipe, which cannot tell how many
// bytes remain.
#include "core/Stream.h"
#include <QFile>
#include <memory>
#include <unistd.h>

class TFluxTube
{
public:
    explicit TFluxTube(const QByteArray& AOctets)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        // Small enough for the pipe's buffer: written at once, then the writer is gone.
        const ssize_t n = ::write(fds[1], AOctets.constData(), size_t(AOctets.size()));
        ::close(fds[1]);
        FOk = n == AOctets.size();
        FFichier.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        FFlux = std::make_unique<TDeviceStream>(&FFichier);
    }
    bool Ok() const { return FOk && FFichier.isOpen() && FFichier.isSequential(); }
    TStream* Flux() const { return FFlux.get(); }

private:
    QFile FFichier;
    std::unique_ptr<TDeviceStream> FFlux;
    bool FOk = false;
};
