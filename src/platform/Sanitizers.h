#pragma once
// Whether AddressSanitizer instruments this build (gcc and clang tell it differently), and the
// poisoning of memory our own allocators hold back from their callers: nothing without it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VW_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VW_ASAN)
#define VW_ASAN 1
#endif

#if defined(VW_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define VW_POISON_REGION(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VW_UNPOISON_REGION(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VW_POISON_REGION(p, n) ((void)(p), (void)(n))
#define VW_UNPOISON_REGION(p, n) ((void)(p), (void)(n))
#endif
