#pragma once
// How other subsystems name a file's encoding.
#include "core/TypeInfo.h"
#include <cstdint>

// UTF-8, UTF-16 little-endian, the ANSI code page.
VW_ENUM(TypeEncodageFichier, uint8_t, TEF_Utf8, TEF_Unicode, TEF_ANSI);
