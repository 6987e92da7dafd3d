#include "network/PortTerminaison.h"
#include "core/ErreursWindows.h"
#include "network/ErreursAsio.h"
#include "network/SequenceurOperationsOverlapped.h"
#include "platform/SocketPair.h"
#include <QByteArray>
#include <asio/executor_work_guard.hpp>
#include <asio/generic/seq_packet_protocol.hpp>
#include <asio/generic/stream_protocol.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <cstring>
#include <optional>

namespace {

using TSocketFlux = asio::generic::stream_protocol::socket;
using TSocketPaquets = asio::generic::seq_packet_protocol::socket;

} // namespace

// A write of a head and its data; the buffers live until its completion.
struct TPortTerminaison::TEcriture
{
    const char* Entete;
    size_t TailleEntete;
    const char* Donnees;
    size_t Taille;
    const void* PtrOverlapped;
    size_t Envoyes = 0;   // already taken by the socket

    size_t Total() const { return TailleEntete + Taille; }
    // What is left to send, as two pieces.
    std::array<asio::const_buffer, 2> Reste() const
    {
        const size_t dansEntete = std::min(Envoyes, TailleEntete);
        return {asio::buffer(Entete + dansEntete, TailleEntete - dansEntete),
                asio::buffer(Donnees + (Envoyes - dansEntete), Taille - (Envoyes - dansEntete))};
    }
};

// A bound handle. The handlers of its operations share it: a write that went out in part
// goes on with the socket object after the handle was unbound.
struct TPortTerminaison::TCanalLie
{
    TCanalLie(asio::io_context& AContexte, int64_t AHandle, int AFamille) : Contexte(AContexte), Handle(AHandle), Famille(AFamille) {}
    asio::io_context& Contexte;
    const int64_t Handle;
    const int Famille;
    // A stream out of the context's watch (Suspendre): its socket object holds no descriptor.
    bool Suspendu = false;
    std::optional<TSocketFlux> Flux;
    std::optional<TSocketPaquets> Paquets;   // message mode: one read takes one message
    // A message longer than the read that took it: what the next reads hand out, as a message
    // pipe does, before the socket is read again.
    QByteArray Reste;
    qsizetype PositionReste = 0;
    // Writes go out one after the other: the pieces of two writes on a stream must never mix,
    // as the system keeps them apart for overlapped writes.
    bool EcritureEnCours = false;
    std::deque<TEcriture> EcrituresEnAttente;

    // Gives the descriptor back without closing it; what is under way completes with 995.
    void Liberer()
    {
        std::error_code e;
        if (Flux && !Suspendu) Flux->release(e);
        if (Paquets) Paquets->release(e);
    }
    // Back in the watch before an operation of the context starts on it.
    void Surveiller()
    {
        if (!Suspendu) return;
        std::error_code e;
        Flux->assign(asio::generic::stream_protocol(Famille, 0), int(Handle), e);
        // a refusal leaves the socket object closed: the operation then fails with its error
        Suspendu = false;
    }
};

struct TPortTerminaison::TImpl
{
    explicit TImpl(TSequenceurOperationsOverlapped& ASequenceur) : Sequenceur(ASequenceur) {}
    TSequenceurOperationsOverlapped& Sequenceur;
    asio::io_context Contexte{1};   // one thread runs it
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Travail;
    THashMap<int64_t, std::shared_ptr<TCanalLie>> Canaux;   // declared after the context: freed first
    struct TCompletion
    {
        const void* PtrOverlapped;
        uint32_t Code;
        uint32_t NbOctets;
    };
    std::deque<TCompletion> CompletionsLocales;   // the loop thread's own, oldest first
    int32_t LocalesDeSuite = 0;                   // served since the context was last asked
};

TPortTerminaison::TPortTerminaison(TSequenceurOperationsOverlapped& ASequenceur)
{
    try {
        FImpl = std::make_unique<TImpl>(ASequenceur);
    } catch (const std::system_error& e) {
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(CodeErreurWindowsAsio(e.code())),
                                     QStringLiteral("CreateIoCompletionPort"));
    }
}

TPortTerminaison::~TPortTerminaison()
{
    for (const auto& c : FImpl->Canaux) c.Value->Liberer();
    FImpl->Canaux.Clear();
}

asio::io_context& TPortTerminaison::Contexte()
{
    return FImpl->Contexte;
}

void TPortTerminaison::Poster(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets)
{
    TSequenceurOperationsOverlapped* s = &FImpl->Sequenceur;
    asio::post(FImpl->Contexte, [s, APtrOverlapped, ACode, ANbOctets] { s->TraiterCompletion(APtrOverlapped, ACode, ANbOctets); });
}

void TPortTerminaison::PosterLocal(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets)
{
    FImpl->CompletionsLocales.push_back({APtrOverlapped, ACode, ANbOctets});
}

void TPortTerminaison::Terminer(const void* APtrOverlapped, const std::error_code& AErreur, size_t ANbOctets)
{
    FImpl->Sequenceur.TraiterCompletion(APtrOverlapped, CodeErreurWindowsAsio(AErreur), uint32_t(ANbOctets));
}

uint32_t TPortTerminaison::Associer(int64_t AHandle)
{
    if (FImpl->Canaux.ContainsKey(AHandle)) return WinErr::ERROR_INVALID_PARAMETER;
    int famille = 0;
    SocketType type = SocketType::Other;
    if (const uint32_t c = GetSocketKind(AHandle, famille, type)) return c;
    auto canal = std::make_shared<TCanalLie>(FImpl->Contexte, AHandle, famille);
    std::error_code e;
    if (type == SocketType::SeqPacket)
        canal->Paquets.emplace(FImpl->Contexte).assign(asio::generic::seq_packet_protocol(famille, 0), int(AHandle), e);
    else if (type == SocketType::Stream)
        canal->Flux.emplace(FImpl->Contexte).assign(asio::generic::stream_protocol(famille, 0), int(AHandle), e);
    else
        return WinErr::ERROR_NOT_SUPPORTED;
    if (e) {
        canal->Liberer();
        return CodeErreurWindowsAsio(e);
    }
    FImpl->Canaux.Add(AHandle, std::move(canal));
    return WinErr::ERROR_SUCCESS;
}

void TPortTerminaison::Dissocier(int64_t AHandle)
{
    if (const std::shared_ptr<TCanalLie> c = FImpl->Canaux.ExtractValue(AHandle)) {
        AbandonnerEcritures(*c);
        c->Liberer();
    }
}

bool TPortTerminaison::EstAssocie(int64_t AHandle) const
{
    return FImpl->Canaux.ContainsKey(AHandle);
}

void TPortTerminaison::AbandonnerEcritures(TCanalLie& ACanal)
{
    // writes never started complete as aborted, like the one under way
    for (const TEcriture& e : ACanal.EcrituresEnAttente) Poster(e.PtrOverlapped, WinErr::ERROR_OPERATION_ABORTED, 0);
    ACanal.EcrituresEnAttente.clear();
}

uint32_t TPortTerminaison::Lire(int64_t AHandle, char* ATampon, size_t ATaille, const void* APtrOverlapped)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_INVALID_HANDLE;
    if (c->Flux) {
        c->Surveiller();
        c->Flux->async_read_some(asio::buffer(ATampon, ATaille), [this, c, APtrOverlapped](const std::error_code& e, size_t n) {
            // the end of the stream is a read of 0 bytes, as on a socket
            if (e == asio::error::eof) Terminer(APtrOverlapped, {}, 0);
            else Terminer(APtrOverlapped, e, n);
        });
    } else if (!c->Reste.isEmpty()) {
        // the rest of a long message: at once, but through the port like any completion
        const uint32_t n = ServirReste(*c, ATampon, ATaille);
        const uint32_t code = c->Reste.isEmpty() ? WinErr::ERROR_SUCCESS : WinErr::ERROR_MORE_DATA;
        PosterLocal(APtrOverlapped, code, n);
    } else {
        LireMessage(c, ATampon, ATaille, APtrOverlapped);
    }
    return WinErr::ERROR_IO_PENDING;
}

uint32_t TPortTerminaison::ServirReste(TCanalLie& ACanal, char* ATampon, size_t ATaille)
{
    const size_t n = std::min(ATaille, size_t(ACanal.Reste.size() - ACanal.PositionReste));
    std::memcpy(ATampon, ACanal.Reste.constData() + ACanal.PositionReste, n);
    ACanal.PositionReste += qsizetype(n);
    if (ACanal.PositionReste == ACanal.Reste.size()) {
        ACanal.Reste = QByteArray();
        ACanal.PositionReste = 0;
    }
    return uint32_t(n);
}

void TPortTerminaison::LireMessage(const std::shared_ptr<TCanalLie>& ACanal, char* ATampon, size_t ATaille,
                                   const void* APtrOverlapped)
{
    ACanal->Paquets->async_wait(asio::socket_base::wait_read, [this, c = ACanal, ATampon, ATaille, APtrOverlapped](const std::error_code& e) {
        // a wait that ended before its channel closed must not read the handle number, which
        // may already belong to another channel
        if (e || !c->Paquets->is_open()) {
            Terminer(APtrOverlapped, e ? e : std::error_code(asio::error::operation_aborted), 0);
            return;
        }
        const int64_t longueur = PeekMessageSize(c->Handle);
        if (longueur < 0 && GetLastError() == WinErr::WSAEWOULDBLOCK) {
            LireMessage(c, ATampon, ATaille, APtrOverlapped);
            return;
        }
        int64_t n = -1;
        uint32_t code = WinErr::ERROR_SUCCESS;
        if (longueur >= 0 && size_t(longueur) <= ATaille) {
            n = ReceiveNoWait(c->Handle, ATampon, ATaille);
        } else if (longueur > 0) {
            // longer than the read: the whole message is taken now and handed out read by read
            c->Reste.resize(qsizetype(longueur));
            n = ReceiveNoWait(c->Handle, c->Reste.data(), size_t(longueur));
            c->Reste.truncate(n < 0 ? 0 : qsizetype(n));
            c->PositionReste = 0;
            if (n >= 0) {
                n = ServirReste(*c, ATampon, ATaille);
                if (!c->Reste.isEmpty()) code = WinErr::ERROR_MORE_DATA;
            }
        }
        if (n < 0) code = GetLastError();
        FImpl->Sequenceur.TraiterCompletion(APtrOverlapped, code, n < 0 ? 0 : uint32_t(n));
    });
}

uint32_t TPortTerminaison::Ecrire(int64_t AHandle, const char* AEntete, size_t ATailleEntete, const char* ADonnees,
                                  size_t ATaille, const void* APtrOverlapped)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_INVALID_HANDLE;
    const TEcriture ecriture{AEntete, ATailleEntete, ADonnees, ATaille, APtrOverlapped};
    // nothing waits while no write is under way
    if (c->EcritureEnCours) c->EcrituresEnAttente.push_back(ecriture);
    else Envoyer(c, ecriture);
    return WinErr::ERROR_IO_PENDING;
}

void TPortTerminaison::Envoyer(const std::shared_ptr<TCanalLie>& ACanal, TEcriture AEcriture)
{
    // What the socket takes at once goes at once, as the system does with an overlapped write:
    // a write started before a closing is not lost to it.
    const std::array<asio::const_buffer, 2> reste = AEcriture.Reste();
    const int64_t n = SendNoWait(ACanal->Handle, reste[0].data(), reste[0].size(), reste[1].data(), reste[1].size());
    if (n >= 0 && AEcriture.Envoyes + size_t(n) == AEcriture.Total()) {
        PosterLocal(AEcriture.PtrOverlapped, WinErr::ERROR_SUCCESS, uint32_t(AEcriture.Total()));
        return;
    }
    if (n < 0 && GetLastError() != WinErr::WSAEWOULDBLOCK) {
        PosterLocal(AEcriture.PtrOverlapped, GetLastError(), 0);
        return;
    }
    if (n > 0) AEcriture.Envoyes += size_t(n);
    ACanal->EcritureEnCours = true;
    if (ACanal->Flux) ACanal->Surveiller();
    auto fin = [this, c = ACanal, AEcriture](const std::error_code& e, size_t ANbOctets) {
        c->EcritureEnCours = false;
        // behind the ends of the earlier writes that went out at once and still wait in the
        // loop's own queue, and before those of the writes that follow it
        PosterLocal(AEcriture.PtrOverlapped, CodeErreurWindowsAsio(e), uint32_t(AEcriture.Envoyes + ANbOctets));
        // the writes behind it go before its handler can queue more
        while (!c->EcritureEnCours && !c->EcrituresEnAttente.empty()) {
            const TEcriture suivante = c->EcrituresEnAttente.front();
            c->EcrituresEnAttente.pop_front();
            Envoyer(c, suivante);
        }
    };
    if (ACanal->Flux) asio::async_write(*ACanal->Flux, AEcriture.Reste(), fin);
    else ACanal->Paquets->async_send(AEcriture.Reste(), 0, fin);
}

uint32_t TPortTerminaison::Connecter(int64_t AHandle, const void* AAdresse, size_t ATailleAdresse, const void* APtrOverlapped)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c || !c->Flux) return WinErr::ERROR_INVALID_HANDLE;
    asio::generic::stream_protocol::endpoint adresse;
    if (ATailleAdresse > adresse.capacity()) return WinErr::WSAEINVAL;
    std::memcpy(adresse.data(), AAdresse, ATailleAdresse);
    adresse.resize(ATailleAdresse);
    c->Flux->async_connect(adresse, [this, c, APtrOverlapped](const std::error_code& e) { Terminer(APtrOverlapped, e, 0); });
    return WinErr::ERROR_IO_PENDING;
}

uint32_t TPortTerminaison::AnnulerIo(int64_t AHandle)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_SUCCESS;   // nothing of the port is under way on it
    AbandonnerEcritures(*c);
    if (c->Suspendu) return WinErr::ERROR_SUCCESS;   // nor of the context
    std::error_code e;
    if (c->Flux) c->Flux->cancel(e);
    else c->Paquets->cancel(e);
    return CodeErreurWindowsAsio(e);
}

bool TPortTerminaison::Suspendre(int64_t AHandle)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c || !c->Flux || c->EcritureEnCours || !c->EcrituresEnAttente.empty()) return false;
    if (c->Suspendu) return true;
    // nothing of the context is under way on it: the release cancels nothing
    std::error_code e;
    c->Flux->release(e);
    if (e) return false;
    c->Suspendu = true;
    return true;
}

void TPortTerminaison::DebuterBoucle()
{
    if (FImpl->Contexte.stopped()) FImpl->Contexte.restart();
    FImpl->Travail.emplace(FImpl->Contexte.get_executor());
}

void TPortTerminaison::TerminerBoucle()
{
    FImpl->Travail.reset();
}

bool TPortTerminaison::AttendreCompletion(int64_t AAttenteMs)
{
    // the loop's own completions first, but the context is asked now and then all the same,
    // so that a run of writes that go out at once does not hold back the other channels
    constexpr int32_t MaxLocalesDeSuite = 16;
    const auto servirLocale = [this] {
        const TImpl::TCompletion c = FImpl->CompletionsLocales.front();
        FImpl->CompletionsLocales.pop_front();
        FImpl->Sequenceur.TraiterCompletion(c.PtrOverlapped, c.Code, c.NbOctets);
        return true;
    };
    if (!FImpl->CompletionsLocales.empty()) {
        if (FImpl->LocalesDeSuite++ < MaxLocalesDeSuite) return servirLocale();
        FImpl->LocalesDeSuite = 0;
        try {
            if (FImpl->Contexte.poll_one() > 0) return true;
        } catch (const std::system_error& e) {
            throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(CodeErreurWindowsAsio(e.code())),
                                         QStringLiteral("GetQueuedCompletionStatus"));
        }
        return servirLocale();
    }
    FImpl->LocalesDeSuite = 0;
    try {
        if (AAttenteMs == 0) return FImpl->Contexte.poll_one() > 0;
        if (AAttenteMs < 0) return FImpl->Contexte.run_one() > 0;
        return FImpl->Contexte.run_one_for(std::chrono::milliseconds(AAttenteMs)) > 0;
    } catch (const std::system_error& e) {
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(CodeErreurWindowsAsio(e.code())),
                                     QStringLiteral("GetQueuedCompletionStatus"));
    }
}
