#pragma once
// The post-resize of frames and panels: one call, 1 ms after the last of a burst of size
// changes, once the layout has settled; a control that was resized while hidden gets it at the
// moment it shows.
#include <QTimer>
#include <functional>

class TPostResizeDiffere
{
public:
    explicit TPostResizeDiffere(std::function<void()> ADoPostResize) : FDoPostResize(std::move(ADoPostResize))
    {
        FTimer.setSingleShot(true);
        FTimer.setInterval(1);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { FDoPostResize(); });
    }

    // A size change: the pending call waits again.
    void Redimensionne() { FTimer.start(); }
    // The control shows: a pending call runs now.
    void Montre()
    {
        if (!FTimer.isActive()) return;
        FTimer.stop();
        FDoPostResize();
    }
    bool EnAttente() const { return FTimer.isActive(); }

private:
    std::function<void()> FDoPostResize;
    QTimer FTimer;
};
