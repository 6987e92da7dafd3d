/*
 * Keeps a Windows-style last error per thread and translates between errno values and Windows
 * codes with one table, scanned from the top in both directions. Error texts build on that table:
 * apart from success and the resolver's codes, a code is turned into its errno, whose text the C
 * library supplies in French where that locale exists.
 */
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <mutex>

namespace {
// Each thread starts at 0, which is ERROR_SUCCESS.
thread_local uint32_t GLastError = 0;

// One row serves both directions, so an errno or a code may appear in several rows and their order
// decides the answer. ETIMEDOUT gives ERROR_TIMEOUT, its first row; the later rows with
// WSAETIMEDOUT and ERROR_SEM_TIMEOUT serve the way back to ETIMEDOUT.
struct ErrnoMapping
{
    int      err;
    uint32_t code;
};
// First match wins in both directions: the usual errno of a code comes first.
constexpr ErrnoMapping ErrnoMappings[] = {
    {ENOENT, WinErr::ERROR_FILE_NOT_FOUND},
    {ENOTDIR, WinErr::ERROR_PATH_NOT_FOUND},
    {EMFILE, WinErr::ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, WinErr::ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, WinErr::ERROR_ACCESS_DENIED},
    {EPERM, WinErr::ERROR_ACCESS_DENIED},
    {EBADF, WinErr::ERROR_INVALID_HANDLE},
    {ENOMEM, WinErr::ERROR_NOT_ENOUGH_MEMORY},
    {EILSEQ, WinErr::ERROR_INVALID_DATA},
    {EROFS, WinErr::ERROR_WRITE_PROTECT},
    {ETXTBSY, WinErr::ERROR_SHARING_VIOLATION},
    {ENOTSUP, WinErr::ERROR_NOT_SUPPORTED},
    {ENOSYS, WinErr::ERROR_INVALID_FUNCTION},
    {EEXIST, WinErr::ERROR_ALREADY_EXISTS},
    {EINVAL, WinErr::ERROR_INVALID_PARAMETER},
    {EPIPE, WinErr::ERROR_BROKEN_PIPE},
    {ENOSPC, WinErr::ERROR_DISK_FULL},
    {ENOTEMPTY, WinErr::ERROR_DIR_NOT_EMPTY},
    {EBUSY, WinErr::ERROR_BUSY},
    {ENAMETOOLONG, WinErr::ERROR_FILENAME_EXCED_RANGE},
    {ECANCELED, WinErr::ERROR_OPERATION_ABORTED},
    {EINPROGRESS, WinErr::ERROR_IO_PENDING},
    {ETIMEDOUT, WinErr::ERROR_TIMEOUT},
    {EINTR, WinErr::WSAEINTR},
    {EAGAIN, WinErr::WSAEWOULDBLOCK},
    {EMSGSIZE, WinErr::WSAEMSGSIZE},
    {ESOCKTNOSUPPORT, WinErr::WSAESOCKTNOSUPPORT},
    {EAFNOSUPPORT, WinErr::WSAEAFNOSUPPORT},
    {EADDRINUSE, WinErr::WSAEADDRINUSE},
    {EADDRNOTAVAIL, WinErr::WSAEADDRNOTAVAIL},
    {ENETDOWN, WinErr::WSAENETDOWN},
    {ENETUNREACH, WinErr::WSAENETUNREACH},
    {ECONNABORTED, WinErr::WSAECONNABORTED},
    {ECONNRESET, WinErr::WSAECONNRESET},
    {ENOBUFS, WinErr::WSAENOBUFS},
    {ENOTCONN, WinErr::WSAENOTCONN},
    {ETIMEDOUT, WinErr::WSAETIMEDOUT},
    {ECONNREFUSED, WinErr::WSAECONNREFUSED},
    {ECONNREFUSED, WinErr::ERROR_CONNECTION_REFUSED},
    {EHOSTUNREACH, WinErr::WSAEHOSTUNREACH},
    {ETIME, WinErr::WAIT_TIMEOUT},
    {ETIMEDOUT, WinErr::ERROR_SEM_TIMEOUT},
    {ECANCELED, WinErr::ERROR_CANCELLED},
};

// The resolver's codes have no errno: their texts are ours.
struct ResolverText
{
    uint32_t code;
    const char* text;
};
constexpr ResolverText ResolverTexts[] = {
    {WinErr::WSATYPE_NOT_FOUND, "Le service demandé est inconnu pour ce type de socket."},
    {WinErr::WSAHOST_NOT_FOUND, "Hôte inconnu."},
    {WinErr::WSATRY_AGAIN, "Le serveur de noms n'a pas répondu ; réessayez plus tard."},
    {WinErr::WSANO_RECOVERY, "Une erreur irrécupérable s'est produite lors de la recherche du nom."},
    {WinErr::WSANO_DATA, "Le nom demandé est valide, mais aucune donnée du type requis n'a été trouvée."},
};

locale_t FrenchLocale()
{
    // Built once, on first use, and kept for the life of the process. Without the French locale
    // the texts come from C.UTF-8; a null result sends the caller to plain strerror.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t(0));
        if (!l) l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
        return l;
    }();
    return loc;
}
} // namespace

uint32_t GetLastError() { return GLastError; }
void SetLastError(uint32_t ACode) { GLastError = ACode; }

uint32_t SetLastErrorFromErrno()
{
    // errno must still be that of the failed call: any library call made in between may overwrite
    // it.
    const uint32_t c = WindowsErrorFromErrno(errno);
    GLastError = c;
    return c;
}

uint32_t WindowsErrorFromErrno(int AErrno)
{
    if (AErrno == 0) return WinErr::ERROR_SUCCESS;
    for (const auto& c : ErrnoMappings)
        if (c.err == AErrno) return c.code;
    // An unlisted errno shares its code with ENOSYS, so converting it back gives ENOSYS, not the
    // original value.
    return WinErr::ERROR_INVALID_FUNCTION;
}

int ErrnoFromWindowsError(uint32_t ACode)
{
    // EPERM becomes ERROR_ACCESS_DENIED, which comes back as EACCES, the first row with that code.
    for (const auto& c : ErrnoMappings)
        if (c.code == ACode) return c.err;
    return 0;
}

QString SystemErrorText(uint32_t ACode)
{
    // Success is answered here because 0 has no row in the table and would give an empty text.
    if (ACode == WinErr::ERROR_SUCCESS) return QStringLiteral("L'opération a réussi.");
    for (const auto& r : ResolverTexts)
        if (r.code == ACode) return QString::fromUtf8(r.text);
    // Codes that share an errno share a text: ERROR_TIMEOUT and ERROR_SEM_TIMEOUT both read as
    // ETIMEDOUT.
    const int e = ErrnoFromWindowsError(ACode);
    if (e == 0) return {};
    locale_t loc = FrenchLocale();
    // strerror_l takes the locale as an argument, so the process's own locale stays unchanged.
    const char* t = loc ? strerror_l(e, loc) : strerror(e);
    return t ? QString::fromUtf8(t) : QString();
}
