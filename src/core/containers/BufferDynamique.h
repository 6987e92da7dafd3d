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
#include <cstdint>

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

    // For tests: blocks held (read or not).
    int32_t NbBlocs() const;

private:
    ~TBufferDynamique();

    struct TBloc
    {
        TBloc*  Suivant;
        int32_t Longueur;
        uint8_t* Octets() { return reinterpret_cast<uint8_t*>(this + 1); }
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
