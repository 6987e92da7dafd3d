#include "core/containers/BufferDynamique.h"
#include "platform/WindowsErrors.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

TBufferDynamique::TBufferDynamique(int32_t ATailleBuffer)
{
    (void)ATailleBuffer;
}

TBufferDynamique::~TBufferDynamique()
{
    Clear();
}

bool TBufferDynamique::ReleaseRef()
{
    if (FRefCount < 1) return false;
    if (--FRefCount > 0) return false;
    delete this;
    return true;
}

TBufferDynamique::TBloc* TBufferDynamique::NouveauBloc(int32_t ALongueur)
{
    auto* b = new TBloc;
    try {
        b->Donnees = QByteArray(qsizetype(std::max(ALongueur, 0)), Qt::Uninitialized);
    } catch (...) {
        delete b;
        throw;
    }
    b->Longueur = ALongueur;
    return b;
}

void TBufferDynamique::LibererBloc(TBloc* ABloc)
{
    delete ABloc;
}

void TBufferDynamique::Ajouter(TBloc* ABloc)
{
    if (FDernier) FDernier->Suivant = ABloc;
    FDernier = ABloc;
    if (!FPremier) {
        FPremier = ABloc;
        FSrc = 0;
    }
    if (!FSauvePremier) FSauvePremier = ABloc;
}

void TBufferDynamique::LibererDepuis(TBloc* ABloc, TBloc* AFin)
{
    while (ABloc && ABloc != AFin) {
        TBloc* s = ABloc->Suivant;
        LibererBloc(ABloc);
        ABloc = s;
    }
}

bool TBufferDynamique::Put(const void* ABuf, int32_t ACount)
{
    if (ACount <= 0) return true;
    TBloc* b = NouveauBloc(ACount);
    std::memcpy(b->Octets(), ABuf, size_t(ACount));
    Ajouter(b);
    return true;
}

int32_t TBufferDynamique::GetSize() const
{
    int64_t n = 0;
    for (TBloc* b = FPremier; b; b = b->Suivant) n += b->Longueur;
    return int32_t(n - (FPremier ? FSrc : 0));
}

bool TBufferDynamique::Get(void* ABuf, int32_t ACount)
{
    if (ACount < 0 || GetSize() < ACount) return false;
    auto* dst = static_cast<uint8_t*>(ABuf);
    while (ACount > 0) {
        const int32_t n = std::min(ACount, FPremier->Longueur - FSrc);
        std::memcpy(dst, FPremier->Octets() + FSrc, size_t(n));
        dst += n;
        ACount -= n;
        FSrc += n;
        if (FSrc == FPremier->Longueur) {
            FPremier = FPremier->Suivant;
            FSrc = 0;
        }
    }
    // Blocks of 0 bytes at the front are passed over, so that an empty queue has no first block.
    while (FPremier && FSrc == FPremier->Longueur) {
        FPremier = FPremier->Suivant;
        FSrc = 0;
    }
    return true;
}

QByteArray TBufferDynamique::Prendre(int32_t ACount)
{
    if (ACount <= 0 || GetSize() < ACount) return {};
    // A view ends where the next bytes start, with no terminating zero: small takes (most
    // orders, texts read as C strings by their callers) stay copies, as they cost nothing.
    if (ACount < TailleVueMin || FPremier->Longueur - FSrc < ACount) {
        QByteArray b(ACount, Qt::Uninitialized);
        Get(b.data(), ACount);
        return b;
    }
    // the block shared: it is written no more (PutLu makes a new one after it)
    QByteArray::DataPointer d = FPremier->Donnees.data_ptr();   // one more reference
    d.setBegin(d.data() + FSrc);
    d.size = ACount;
    QByteArray vue(std::move(d));
    FSrc += ACount;
    while (FPremier && FSrc == FPremier->Longueur) {
        FPremier = FPremier->Suivant;
        FSrc = 0;
    }
    return vue;
}

void TBufferDynamique::PreparerSuite(int32_t ATotal)
{
    const int32_t n = GetSize();
    // a smaller frame is taken as a copy anyway: gathering it first would copy it twice
    if (ATotal < TailleVueMin || n <= 0 || ATotal <= n || FSauveSrc >= 0) return;
    // already gathered, or lying at the front of the only block: that block grows
    if (FPremier == FDernier && FSauvePremier == FPremier && FPremier->Donnees.isDetached()) {
        FPremier->Attendu = std::max(FPremier->Attendu, int32_t(std::min<int64_t>(int64_t(FSrc) + ATotal, std::numeric_limits<int32_t>::max())));
        return;
    }
    constexpr int32_t RoomMin = 64 * 1024;
    const int32_t room = std::max(n, std::min(ATotal, std::max(RoomMin, n > std::numeric_limits<int32_t>::max() / 2 ? n : 2 * n)));
    TBloc* b = NouveauBloc(room);
    TBloc* ancien = FSauvePremier ? FSauvePremier : FPremier;
    Get(b->Octets(), n);
    LibererDepuis(ancien, nullptr);
    FPremier = FDernier = FSauvePremier = nullptr;
    FSrc = 0;
    b->Longueur = n;
    b->Attendu = ATotal;
    Ajouter(b);
}

void TBufferDynamique::Sauver()
{
    // Blocks read before the new save point can no longer be restored: free them now, or they
    // would lose their last holder (the original leaked them here).
    LibererDepuis(FSauvePremier, FPremier);
    if (!FPremier) FDernier = nullptr;
    FSauveSrc = FSrc;
    FSauvePremier = FPremier;
}

void TBufferDynamique::Restaurer()
{
    if (FSauveSrc < 0) return;
    FPremier = FSauvePremier;
    FSrc = FSauveSrc;
    FSauveSrc = -1;
}

void TBufferDynamique::ReInitSauvegarde()
{
    LibererDepuis(FSauvePremier, FPremier);
    FSauvePremier = FPremier;
    FSauveSrc = -1;
    if (!FPremier) FDernier = nullptr;
}

void TBufferDynamique::Clear()
{
    // Blocks are held from the save point's block, or from the read position without one.
    LibererDepuis(FSauvePremier ? FSauvePremier : FPremier, nullptr);
    FPremier = FDernier = FSauvePremier = nullptr;
    FSrc = 0;
    FSauveSrc = -1;
}

int32_t TBufferDynamique::NbBlocs() const
{
    int32_t n = 0;
    for (TBloc* b = FSauvePremier ? FSauvePremier : FPremier; b; b = b->Suivant) ++n;
    return n;
}

int64_t TBufferDynamique::Capacite() const
{
    int64_t n = 0;
    for (TBloc* b = FSauvePremier ? FSauvePremier : FPremier; b; b = b->Suivant) n += b->Donnees.capacity();
    return n;
}

SocketResult TBufferDynamique::Echec(uint32_t ACode)
{
    if (ACode == WinErr::WSAEWOULDBLOCK) return SocketResult::WouldBlock;
    FDerniereErreurSocket = ACode;
    SetLastError(ACode);
    return SocketResult::Error;
}

SocketResult TBufferDynamique::LireSocket(ByteSocket& ASocket)
{
    int32_t n = ASocket.ReceiveLength();
    if (n < 0) return Echec(ASocket.LastError());
    if (n == 0) {
        // Nothing waiting: either nothing yet, or the end of the stream. A receive of one byte
        // tells them apart (and takes the byte if one has just arrived).
        n = 1;
    }
    // a shorter receive keeps only the bytes received
    const int64_t r = PutLu(n, [&](uint8_t* AOctets, int32_t ATaille) { return int64_t(ASocket.ReceiveBuf(AOctets, ATaille)); });
    if (r < 0) return Echec(ASocket.LastError());
    return r == 0 ? SocketResult::Closed : SocketResult::Done;
}

SocketResult TBufferDynamique::LireSocket(SocketHandle ASocket)
{
    SystemByteSocket s(ASocket);
    return LireSocket(s);
}

SocketResult TBufferDynamique::EcrireSocket(ByteSocket& ASocket)
{
    uint8_t tampon[1024];
    for (;;) {
        const int32_t n = std::min<int32_t>(int32_t(sizeof tampon), GetSize());
        if (n == 0) return SocketResult::Done;
        Sauver();
        Get(tampon, n);
        const int32_t s = ASocket.SendBuf(tampon, n);
        if (s == n) {
            ReInitSauvegarde();
            continue;
        }
        Restaurer();
        if (s > 0) {
            // exactly the bytes sent leave the queue
            Sauver();
            Get(tampon, s);
            ReInitSauvegarde();
        }
        if (s < 0) return Echec(ASocket.LastError());
        return SocketResult::WouldBlock;
    }
}

SocketResult TBufferDynamique::EcrireSocket(SocketHandle ASocket)
{
    SystemByteSocket s(ASocket);
    return EcrireSocket(s);
}
