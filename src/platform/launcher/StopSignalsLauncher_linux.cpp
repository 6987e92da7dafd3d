// What is started under a program's name: from its first instruction it holds the stop signals
// (SIGTERM, SIGINT) blocked, then executes the program beside it, its own path followed by ".bin",
// with the same arguments and environment. The blocked mask and a signal that came meanwhile
// survive the exec; the program catches them from its loading on (platform/atload) and unblocks
// them, so that a stop asked for at any moment after the start is a request, never fatal. The
// loader, the libraries and the sanitizers' runtime take tens of milliseconds before any code of
// the program can run; this takes microseconds.
//
// No C library and no start-up code: a static executable of its own entry point and system calls.
#include <asm/unistd.h>
#include <linux/errno.h>
#include <linux/limits.h>

#if !defined(__x86_64__)
#error "the launcher's entry point and system calls are written for x86-64"
#endif

namespace {

constexpr long SigBlock = 0;   // SIG_BLOCK
constexpr int SigInt = 2;
constexpr int SigTerm = 15;
constexpr long AtFdCwd = -100;
constexpr int ExitCannotStart = 127;   // what a shell answers for a program it cannot start

long Sys(long ANumber, long A = 0, long B = 0, long C = 0, long D = 0)
{
    long r;
    register long r10 asm("r10") = D;
    asm volatile("syscall" : "=a"(r) : "a"(ANumber), "D"(A), "S"(B), "d"(C), "r"(r10) : "rcx", "r11", "memory");
    return r;
}

// Appends the text to the buffer; the new end, never past ALimit.
char* Append(char* ADest, const char* ALimit, const char* AText)
{
    while (*AText && ADest < ALimit) *ADest++ = *AText++;
    return ADest;
}

char* AppendNumber(char* ADest, const char* ALimit, long AValue)
{
    char digits[24];
    int n = 0;
    do digits[n++] = char('0' + AValue % 10);
    while ((AValue /= 10) > 0 && n < 23);
    while (n > 0 && ADest < ALimit) *ADest++ = digits[--n];
    return ADest;
}

// The message on the error output, then the end with the status of a program that cannot start.
[[noreturn]] void Fail(const char* ABefore, const char* AProgram, const char* AAfter, long AError)
{
    static char text[PATH_MAX + 128];
    const char* limit = text + sizeof text;
    char* p = Append(text, limit, ABefore);
    p = Append(p, limit, AProgram);
    p = Append(p, limit, AAfter);
    p = AppendNumber(p, limit, AError);
    p = Append(p, limit, ").\n");
    Sys(__NR_write, 2, long(text), p - text);
    Sys(__NR_exit_group, ExitCannotStart);
    __builtin_unreachable();
}

} // namespace

// The stack as the kernel leaves it: argc, the arguments, a null, the environment, a null.
extern "C" [[noreturn]] void LaunchFromEntry(long* AStack)
{
    // before anything else: a stop asked for from now on waits for the program
    const unsigned long held = (1ul << (SigTerm - 1)) | (1ul << (SigInt - 1));
    Sys(__NR_rt_sigprocmask, SigBlock, long(&held), 0, sizeof held);

    const long argc = AStack[0];
    char** argv = reinterpret_cast<char**>(AStack + 1);
    char** envp = argv + argc + 1;
    static const char Suffix[] = ".bin";
    static char program[PATH_MAX + sizeof Suffix];
    const long n = Sys(__NR_readlinkat, AtFdCwd, long("/proc/self/exe"), long(program), PATH_MAX);
    if (n <= 0 || n >= PATH_MAX)
        Fail("Le chemin de ce programme est illisible", "", " (erreur système ", n < 0 ? -n : ENAMETOOLONG);
    for (unsigned long i = 0; i < sizeof Suffix; ++i) program[n + long(i)] = Suffix[i];
    const long e = Sys(__NR_execve, long(program), long(argv), long(envp));
    Fail("Le programme ", program, " ne peut pas être lancé (erreur système ", -e);
}

// The entry point: the stack pointer to the launcher, the stack aligned as calls expect.
asm(".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "  xor %ebp, %ebp\n"
    "  mov %rsp, %rdi\n"
    "  and $-16, %rsp\n"
    "  call LaunchFromEntry\n"
    "  hlt\n");
