// Windows codes from errno and back, the per-thread last error and the system's French texts.
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

TEST(WindowsErrors, ErrnoMapping)
{
    // Each pair must convert both ways, so only the first-listed errno of a code belongs here;
    // EPERM is checked one way below.
    const struct { uint32_t code; int err; } pairs[] = {
        {WinErr::ERROR_FILE_NOT_FOUND, ENOENT}, {WinErr::ERROR_ACCESS_DENIED, EACCES},
        {WinErr::ERROR_BROKEN_PIPE, EPIPE},     {WinErr::ERROR_OPERATION_ABORTED, ECANCELED},
        {WinErr::ERROR_IO_PENDING, EINPROGRESS}, {WinErr::WSAECONNREFUSED, ECONNREFUSED}};
    for (auto p : pairs) {
        EXPECT_EQ(WindowsErrorFromErrno(p.err), p.code) << p.err;
        EXPECT_EQ(ErrnoFromWindowsError(p.code), p.err) << p.code;
    }
    // several errnos for one code: the usual one comes back
    EXPECT_EQ(WindowsErrorFromErrno(EPERM), WinErr::ERROR_ACCESS_DENIED);
    EXPECT_EQ(WindowsErrorFromErrno(0), WinErr::ERROR_SUCCESS);
    EXPECT_EQ(WindowsErrorFromErrno(EDOM), WinErr::ERROR_INVALID_FUNCTION);   // no code of its own
    // A code without a row gives 0, which callers can tell from a real errno.
    EXPECT_EQ(ErrnoFromWindowsError(WinErr::ERROR_MORE_DATA), 0);
}

TEST(WindowsErrors, LastErrorIsPerThread)
{
    SetLastError(WinErr::ERROR_BROKEN_PIPE);
    // Starts at a value other than success, so the check below proves that the new thread read a
    // fresh 0.
    uint32_t other = 1;
    std::thread t([&] {
        other = GetLastError();
        // The thread records an error of its own, which must not replace the one set before it
        // started.
        errno = ECONNRESET;
        SetLastErrorFromErrno();
    });
    t.join();
    EXPECT_EQ(other, WinErr::ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), WinErr::ERROR_BROKEN_PIPE);
    // errno is per thread too, so it has to be set again here.
    errno = ECONNRESET;
    EXPECT_EQ(SetLastErrorFromErrno(), WinErr::WSAECONNRESET);
    EXPECT_EQ(GetLastError(), WinErr::WSAECONNRESET);
}

TEST(WindowsErrors, SystemTextIsFrench)
{
    EXPECT_EQ(SystemErrorText(WinErr::ERROR_SUCCESS), QStringLiteral("L'opération a réussi."));
    // Needs the fr_FR.UTF-8 locale on the machine; the fallback locale would give the English
    // text.
    EXPECT_EQ(SystemErrorText(WinErr::ERROR_ACCESS_DENIED), QStringLiteral("Permission non accordée"));
    EXPECT_NE(SystemErrorText(WinErr::ERROR_ACCESS_DENIED), SystemErrorText(WinErr::ERROR_FILE_NOT_FOUND));
    // This code has neither a resolver text nor an errno, so the answer is empty.
    EXPECT_TRUE(SystemErrorText(WinErr::ERROR_MORE_DATA).isEmpty());
}
