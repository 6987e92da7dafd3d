#pragma once
// Decoding of pictures whose bytes come from resources or from outside. The size written in
// the picture's header is checked before any pixel memory is taken, so a forged header asking
// for gigabytes is refused instead of exhausting memory.
#include <QByteArray>
#include <QImage>
#include <cstdint>

// Largest side and largest surface accepted (the surface keeps a 32-bit picture near 256 MB).
constexpr int32_t CoteMaxImage = 16384;
constexpr int64_t PixelsMaxImage = int64_t(64) * 1024 * 1024;

// True when a picture of that size may be decoded.
bool TailleImageAcceptable(int64_t ALargeur, int64_t AHauteur);

// Decodes bytes of the given format ("PNG", "JPEG", "BMP"...; empty: found from the bytes).
// False, and AImage untouched, for bytes that are not a readable picture, whose header gives
// no size, or whose size is out of bounds.
bool LireImageBornee(const QByteArray& AOctets, const QByteArray& AFormat, QImage& AImage);
