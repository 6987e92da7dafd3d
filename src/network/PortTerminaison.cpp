#include "network/PortTerminaison.h"
#include "core/ErreursWindows.h"
#include "network/ErreursAsio.h"
#include "network/SequenceurOperationsOverlapped.h"
#include "platform/SocketPair.h"
#include <asio/executor_work_guard.hpp>
#include <asio/generic/seq_packet_protocol.hpp>
#include <asio/generic/stream_protocol.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <array>
#include <chrono>
#include <optional>
#include <sys/socket.h>

namespace {

using TSocketFlux = asio::generic::stream_protocol::socket;
using TSocketPaquets = asio::generic::seq_packet_protocol::socket;

// A bound handle. The handlers of its operations share it: a write that went out in part
// goes on with the socket object after the handle was unbound.
struct TCanalLie
{
    explicit TCanalLie(asio::io_context& AContexte) : Contexte(AContexte) {}
    asio::io_context& Contexte;
    std::optional<TSocketFlux> Flux;
    std::optional<TSocketPaquets> Paquets;   // message mode: one read takes one message
    asio::socket_base::message_flags DrapeauxRecus = 0;

    // Gives the descriptor back without closing it; what is under way completes with 995.
    void Liberer()
    {
        std::error_code e;
        if (Flux) Flux->release(e);
        if (Paquets) Paquets->release(e);
    }
};

} // namespace

struct TPortTerminaison::TImpl
{
    explicit TImpl(TSequenceurOperationsOverlapped& ASequenceur) : Sequenceur(ASequenceur) {}
    TSequenceurOperationsOverlapped& Sequenceur;
    asio::io_context Contexte{1};   // one thread runs it
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Travail;
    THashMap<int64_t, std::shared_ptr<TCanalLie>> Canaux;   // declared after the context: freed first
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

void TPortTerminaison::Terminer(const void* APtrOverlapped, const std::error_code& AErreur, size_t ANbOctets)
{
    FImpl->Sequenceur.TraiterCompletion(APtrOverlapped, CodeErreurWindowsAsio(AErreur), uint32_t(ANbOctets));
}

uint32_t TPortTerminaison::Associer(int64_t AHandle)
{
    if (FImpl->Canaux.ContainsKey(AHandle)) return WinErr::ERROR_INVALID_PARAMETER;
    int famille = 0, type = 0;
    if (const uint32_t c = GetSocketKind(AHandle, famille, type)) return c;
    auto canal = std::make_shared<TCanalLie>(FImpl->Contexte);
    std::error_code e;
    if (type == SOCK_SEQPACKET)
        canal->Paquets.emplace(FImpl->Contexte).assign(asio::generic::seq_packet_protocol(famille, 0), int(AHandle), e);
    else if (type == SOCK_STREAM)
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
    if (const std::shared_ptr<TCanalLie> c = FImpl->Canaux.ExtractValue(AHandle)) c->Liberer();
}

uint32_t TPortTerminaison::Lire(int64_t AHandle, char* ATampon, size_t ATaille, const void* APtrOverlapped)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_INVALID_HANDLE;
    if (c->Flux) {
        c->Flux->async_read_some(asio::buffer(ATampon, ATaille), [this, c, APtrOverlapped](const std::error_code& e, size_t n) {
            // the end of the stream is a read of 0 bytes, as on a socket
            if (e == asio::error::eof) Terminer(APtrOverlapped, {}, 0);
            else Terminer(APtrOverlapped, e, n);
        });
    } else {
        c->Paquets->async_receive(asio::buffer(ATampon, ATaille), 0, c->DrapeauxRecus,
                                  [this, c, APtrOverlapped](const std::error_code& e, size_t n) {
                                      // the rest of a longer message is gone: not a message we can deliver
                                      if (!e && (c->DrapeauxRecus & MSG_TRUNC))
                                          FImpl->Sequenceur.TraiterCompletion(APtrOverlapped, WinErr::WSAEMSGSIZE, uint32_t(n));
                                      else Terminer(APtrOverlapped, e, n);
                                  });
    }
    return WinErr::ERROR_IO_PENDING;
}

uint32_t TPortTerminaison::Ecrire(int64_t AHandle, const char* AEntete, size_t ATailleEntete, const char* ADonnees,
                                  size_t ATaille, const void* APtrOverlapped)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_INVALID_HANDLE;
    auto fin = [this, c, APtrOverlapped](const std::error_code& e, size_t n) { Terminer(APtrOverlapped, e, n); };
    // gathered by the system: the data are not copied behind their head
    const std::array<asio::const_buffer, 2> morceaux{asio::buffer(AEntete, ATailleEntete), asio::buffer(ADonnees, ATaille)};
    if (c->Flux) asio::async_write(*c->Flux, morceaux, fin);
    else c->Paquets->async_send(morceaux, 0, fin);
    return WinErr::ERROR_IO_PENDING;
}

uint32_t TPortTerminaison::AnnulerIo(int64_t AHandle)
{
    const std::shared_ptr<TCanalLie> c = FImpl->Canaux.GetItem(AHandle);
    if (!c) return WinErr::ERROR_SUCCESS;   // nothing of the port is under way on it
    std::error_code e;
    if (c->Flux) c->Flux->cancel(e);
    else c->Paquets->cancel(e);
    return CodeErreurWindowsAsio(e);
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
    try {
        if (AAttenteMs == 0) return FImpl->Contexte.poll_one() > 0;
        if (AAttenteMs < 0) return FImpl->Contexte.run_one() > 0;
        return FImpl->Contexte.run_one_for(std::chrono::milliseconds(AAttenteMs)) > 0;
    } catch (const std::system_error& e) {
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(CodeErreurWindowsAsio(e.code())),
                                     QStringLiteral("GetQueuedCompletionStatus"));
    }
}
