#pragma once
// Checksums (CRC-16/ARC, zlib's CRC-32 and the older CRC of strings), counting the members of
// a set, rounding with a mode and a tolerance, and the search of bytes in a buffer.
#include "core/containers/Array.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

enum class TRoundingMode : uint8_t { rmNearest = 0, rmDown = 1, rmUp = 2, rmTruncate = 3 };

class TMethodesMathematique
{
public:
    // CRC-16/ARC: polynomial 0x8005 reflected, from 0, no final exclusive-or ("123456789": 0xBB3D).
    static uint16_t Crc16(const void* ABuffer, int32_t ATaille);
    // zlib's crc32 continued from AValeurInitiale (0 starts one; "123456789": 0xCBF43926).
    static uint32_t Crc32(const void* ABuffer, int32_t ATaille, uint32_t AValeurInitiale);
    static uint32_t Crc32(const TArray<uint8_t>& ADonnees, uint32_t AValeurInitiale);
    // The string's UTF-16 little-endian bytes, register from 0 and no final inversion: the
    // complement of zlib's crc32 continued from 0xFFFFFFFF ("123456789": 0xC58B273A). Stored
    // values depend on it: keep it exactly so.
    static uint32_t Crc32_Old(const QString& AChaine);
    // Set bits over ATaille bytes.
    static int32_t CompterElements(const void* AEnsemble, int32_t ATaille);
};

// The value rounded to an integer in the mode (nearest: halves to even). A NaN or a value
// beyond 64 bits gives the processor's "integer indefinite", INT64_MIN.
int64_t ArrondirSelonMode(double AValeur, TRoundingMode AMode);
// First moved by 1e-12 towards the mode's direction, so that an integer within floating-point
// noise rounds to itself.
int64_t ArrondirAvecTolerance(double AValeur, TRoundingMode AMode);
// Nearest: halves go up (2.5 -> 3, -2.5 -> -2), with the tolerance; other modes as
// ArrondirAvecTolerance.
int64_t Arrondir(double AValeur, TRoundingMode AMode);
// The first 0-based position of the pattern in the buffer, -1 when absent; an empty pattern is
// found at 0.
int32_t ChercherOctets(const void* AMotif, int32_t ALongueurMotif, const void* ABuffer, int32_t ALongueurBuffer);
