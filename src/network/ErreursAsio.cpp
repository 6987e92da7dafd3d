/*
 * Folds a std::error_code into one Windows error number through tests that stop at the first
 * match, with ERROR_INVALID_FUNCTION for what matches none.
 */
#include "network/ErreursAsio.h"
#include "platform/WindowsErrors.h"
#include <asio/error.hpp>

uint32_t CodeErreurWindowsAsio(const std::error_code& AErreur)
{
    if (!AErreur) return WinErr::ERROR_SUCCESS;
    // Asio numbers system errors by errno in a category of its own
    if (AErreur.category() == asio::error::get_system_category() || AErreur.category() == std::system_category() ||
        AErreur.category() == std::generic_category())
        return WindowsErrorFromErrno(AErreur.value());
    // Asio keeps eof and the resolver errors in categories of its own, so the errno branch doesn't
    // catch them.
    if (AErreur == asio::error::eof) return WinErr::ERROR_HANDLE_EOF;
    if (AErreur == asio::error::host_not_found || AErreur == asio::error::host_not_found_try_again)
        return WinErr::WSAHOST_NOT_FOUND;
    return WinErr::ERROR_INVALID_FUNCTION;
}
