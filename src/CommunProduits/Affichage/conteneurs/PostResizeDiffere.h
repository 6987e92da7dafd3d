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
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            Compter(false);
            FDoPostResize();
        });
    }
    ~TPostResizeDiffere() { Compter(false); }
    TPostResizeDiffere(const TPostResizeDiffere&) = delete;
    TPostResizeDiffere& operator=(const TPostResizeDiffere&) = delete;

    // A size change: the pending call waits again.
    void Redimensionne()
    {
        Compter(true);
        FTimer.start();
    }
    // The control shows: a pending call runs now.
    void Montre()
    {
        if (!FTimer.isActive()) return;
        FTimer.stop();
        Compter(false);
        FDoPostResize();
    }
    bool EnAttente() const { return FTimer.isActive(); }
    // Controls of the GUI thread whose post-resize has not run yet: what draws a control at once
    // (a picture of it, a gallery page) waits for none to be left, or its columns and children
    // would be drawn at their sizes before the change.
    static int NombreEnAttente() { return Compte(); }

private:
    static int& Compte()
    {
        static int n = 0;
        return n;
    }
    void Compter(bool AEnAttente)
    {
        if (AEnAttente == FCompte) return;
        FCompte = AEnAttente;
        Compte() += AEnAttente ? 1 : -1;
    }

    std::function<void()> FDoPostResize;
    QTimer FTimer;
    bool FCompte = false;
};
