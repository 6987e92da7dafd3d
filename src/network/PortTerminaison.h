#pragma once
// The completion port of a sequencer (in place of an I/O completion port and overlapped I/O): an
// Asio io_context run by the sequencer's thread alone, the socket handles bound to it, and the
// delivery of each finished operation to the sequencer under the key of its operation object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <system_error>

namespace asio {
class io_context;
}
class TSequenceurOperationsOverlapped;

class TPortTerminaison
{
public:
    // Raises the Windows error exception naming "CreateIoCompletionPort" when the system
    // refuses the context.
    explicit TPortTerminaison(TSequenceurOperationsOverlapped& ASequenceur);
    // Unbinds the handles still bound, without closing them (their end point owns them).
    ~TPortTerminaison();
    TPortTerminaison(const TPortTerminaison&) = delete;
    TPortTerminaison& operator=(const TPortTerminaison&) = delete;

    // For end points that start their own Asio operations (openings): their handler calls
    // Terminer with the operation's key.
    asio::io_context& Contexte();

    // Any thread: queues a completion for the key (PostQueuedCompletionStatus).
    void Poster(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets);
    // Loop thread: hands a finished Asio operation to the sequencer, its error as a Windows code.
    void Terminer(const void* APtrOverlapped, const std::error_code& AErreur, size_t ANbOctets);

    // Binds a socket handle (stream or sequenced packets): its reads and writes then complete
    // through the port. 0 or the Windows code.
    uint32_t Associer(int64_t AHandle);
    // Unbinds it; what is under way on it completes with 995. The handle stays open.
    void Dissocier(int64_t AHandle);
    bool EstAssocie(int64_t AHandle) const;

    // ReadFile, WriteFile and CancelIo on a bound handle. Lire and Ecrire give 997 once started
    // (the buffers must live until the completion), or the code of a failure at start (6 for a
    // handle that is not bound). A read completes with 0 bytes at the end of the stream; on a
    // message socket it takes one message, and one longer than the read completes with 234
    // (ERROR_MORE_DATA), the following reads taking the rest. A write sends its head, then its
    // data, as one message, and completes once every byte has gone; the writes of one handle go
    // out whole and in their order.
    uint32_t Lire(int64_t AHandle, char* ATampon, size_t ATaille, const void* APtrOverlapped);
    uint32_t Ecrire(int64_t AHandle, const char* AEntete, size_t ATailleEntete, const char* ADonnees, size_t ATaille,
                    const void* APtrOverlapped);
    uint32_t AnnulerIo(int64_t AHandle);
    // Loop thread: takes a bound stream socket out of the context's watch while nothing is
    // under way on it, so that its arrivals no longer wake the loop (another thread reads it);
    // false when that cannot be. Its next read or waiting write puts it back in the watch.
    bool Suspendre(int64_t AHandle);
    // ConnectEx on a bound stream socket: 997 once started, the connection's code at its
    // completion. AAdresse is a socket address of ATailleAdresse bytes.
    uint32_t Connecter(int64_t AHandle, const void* AAdresse, size_t ATailleAdresse, const void* APtrOverlapped);

    // A loop keeps the context waiting for completions between these two calls, even while
    // nothing is under way.
    void DebuterBoucle();
    void TerminerBoucle();
    // Runs at most one completion, waiting at most AAttenteMs for it (below 0: no limit; 0: only
    // one that is ready). False when none came. Raises the Windows error exception naming
    // "GetQueuedCompletionStatus" when the wait itself fails.
    bool AttendreCompletion(int64_t AAttenteMs);

private:
    struct TImpl;
    struct TCanalLie;
    struct TEcriture;
    // Message reads: a message longer than the read completes it with ERROR_MORE_DATA, and
    // the next reads take the rest of it, as from a message pipe.
    void LireMessage(const std::shared_ptr<TCanalLie>& ACanal, char* ATampon, size_t ATaille, const void* APtrOverlapped);
    static uint32_t ServirReste(TCanalLie& ACanal, char* ATampon, size_t ATaille);
    // Loop thread: a completion known at the start of the operation (or a write's, which must
    // not overtake those of the earlier writes), queued without going through the context
    // (which would poll the system once more for it).
    void PosterLocal(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets);
    // One write under way per handle; the others wait their turn, in order.
    void Envoyer(const std::shared_ptr<TCanalLie>& ACanal, TEcriture AEcriture);
    void AbandonnerEcritures(TCanalLie& ACanal);
    std::unique_ptr<TImpl> FImpl;
};
