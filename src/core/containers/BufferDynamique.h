#pragma once
// TBufferDynamique: the byte queue of the framed TCP order protocol. Received
// bytes are appended as blocks (never copied into one area), the protocol reader takes bytes
// from the front, and a save point lets it read a message head tentatively and put it back.
// The same queue holds bytes waiting to be sent and pushes them to a socket in chunks.
//
// The socket is reached through the platform's ByteSocket (a system socket by its handle, or
// any other ByteSocket). Unlike the original, LireSocket and EcrireSocket tell a failure from a
// socket that would block (SocketResult), and keep the failure's Windows code.
#include "platform/ByteSocket.h"
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

enum class SocketResult : uint8_t {
    Done,         // LireSocket: bytes appended; EcrireSocket: every queued byte was sent
    WouldBlock,   // nothing to receive yet / the socket takes no more now: the rest stays queued
    Closed,       // the peer closed the connection (LireSocket)
    Error,        // the socket failed: its Windows code is in DerniereErreurSocket
};

class TBufferDynamique
{
public:
    // Empty queue, no save point, one reference; the size is not used.
    explicit TBufferDynamique(int32_t ATailleBuffer = 0);
    TBufferDynamique(const TBufferDynamique&) = delete;
    TBufferDynamique& operator=(const TBufferDynamique&) = delete;

    void AddRef() { ++FRefCount; }
    // Below 1 already: false, nothing else. Otherwise one reference fewer; at 0 the queue
    // destroys itself and the result is true.
    bool ReleaseRef();
    // The same pair for RefPtr<TBufferDynamique>.
    int32_t Release()
    {
        const int32_t r = FRefCount - 1;
        ReleaseRef();
        return r;
    }
    int32_t RefCount() const { return FRefCount; }

    // Appends a copy of ACount bytes as a new block (nothing for 0). Always true.
    bool Put(const void* ABuf, int32_t ACount);
    // Appends a block of up to ACount bytes that ALire(bytes, ACount) writes where they will
    // stay, returning how many it wrote (a socket read into the queue, with no copy in between).
    // Nothing is appended when it wrote none or failed (negative). Its result is returned.
    template <typename F>
    int64_t PutLu(int32_t ACount, F&& ALire);
    // False, nothing read, when fewer than ACount bytes are queued; else copies them out.
    bool Get(void* ABuf, int32_t ACount);
    // The next ACount bytes (at least that many are queued), read: from TailleVueMin bytes on, a
    // view of the block they lie in when they lie in one (not zero-terminated), else a copy.
    QByteArray Prendre(int32_t ACount);
    static constexpr int32_t TailleVueMin = 64 * 1024;
    // The next ATotal bytes belong together (a frame whose head says so), at least TailleVueMin
    // of them, and fewer are queued: they are gathered into one block whose next bytes received go after them in place, so that
    // Prendre takes them without a copy. Its room grows with what arrives (twice what it holds at
    // most, never past ATotal): a peer that announces much and sends little holds little.
    void PreparerSuite(int32_t ATotal);
    // Bytes not yet read.
    int32_t GetSize() const;
    bool EstVide() const { return FPremier == nullptr; }
    // The save point becomes the read position.
    void Sauver();
    // Back to the save point, which is dropped; nothing without one.
    void Restaurer();
    // Frees the blocks read since the save point and drops it.
    void ReInitSauvegarde();
    // Frees every block.
    void Clear();

    // Appends what the socket has received as one block.
    SocketResult LireSocket(ByteSocket& ASocket);
    SocketResult LireSocket(SocketHandle ASocket);
    // Sends queued bytes in chunks of 1024 until the queue is empty or the socket takes fewer.
    SocketResult EcrireSocket(ByteSocket& ASocket);
    SocketResult EcrireSocket(SocketHandle ASocket);
    // The Windows code of the last failed socket call (0 when none failed).
    uint32_t DerniereErreurSocket() const { return FDerniereErreurSocket; }

    // For tests: blocks held (read or not), and the room they take.
    int32_t NbBlocs() const;
    int64_t Capacite() const;

private:
    ~TBufferDynamique();

    struct TBloc
    {
        TBloc*  Suivant = nullptr;
        int32_t Longueur = 0;      // bytes received; the room is Donnees's size
        int32_t Attendu = 0;       // PreparerSuite's block: the bytes it grows to hold, else 0
        QByteArray Donnees;        // shared with what Prendre handed out of it
        // written only while no view shares the block (a new block, or Attendu's)
        uint8_t* Octets() { return reinterpret_cast<uint8_t*>(const_cast<char*>(Donnees.constData())); }
    };
    static TBloc* NouveauBloc(int32_t ALongueur);
    void Ajouter(TBloc* ABloc);
    void LibererDepuis(TBloc* ABloc, TBloc* AFin);
    SocketResult Echec(uint32_t ACode);
    static void LibererBloc(TBloc* ABloc);

    TBloc*  FPremier = nullptr;       // block of the next byte to read; nil when all was read
    int32_t FSrc = 0;                 // read offset in FPremier
    TBloc*  FDernier = nullptr;       // last block; nil when the queue is empty
    TBloc*  FSauvePremier = nullptr;  // oldest block still held
    int32_t FSauveSrc = -1;           // -1: no save point
    int32_t FRefCount = 1;            // not atomic: one thread at a time
    uint32_t FDerniereErreurSocket = 0;
};

template <typename F>
int64_t TBufferDynamique::PutLu(int32_t ACount, F&& ALire)
{
    if (ACount <= 0) return 0;
    // the rest of a frame gathered by PreparerSuite: after what its block holds, in place
    if (TBloc* d = FDernier; d && d->Attendu > 0 && d->Donnees.isDetached()) {
        const int64_t besoin = int64_t(d->Longueur) + ACount;
        if (besoin > d->Donnees.size()) {
            if (besoin > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
            d->Donnees.resize(qsizetype(std::max<int64_t>(besoin, std::min<int64_t>(2 * int64_t(d->Donnees.size()), d->Attendu))));
        }
        const int64_t n = ALire(d->Octets() + d->Longueur, ACount);
        if (n <= 0 || n > ACount) return n > ACount ? -1 : n;
        d->Longueur += int32_t(n);
        if (d->Longueur >= d->Attendu) d->Attendu = 0;   // whole: the next bytes go into blocks of their own
        return n;
    }
    TBloc* b = NouveauBloc(ACount);
    int64_t n = 0;
    try {
        n = ALire(b->Octets(), ACount);
    } catch (...) {
        LibererBloc(b);
        throw;
    }
    if (n <= 0 || n > ACount) {
        LibererBloc(b);
        return n > ACount ? -1 : n;
    }
    b->Longueur = int32_t(n);
    Ajouter(b);
    return n;
}
