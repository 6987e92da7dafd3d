/*
 * Computes checksums, counts bits, rounds doubles to integers and searches for bytes. The CRC-32
 * methods all go through Crc32Zlib, which folds the bulk of a large buffer with processor
 * instructions where they exist and leaves the rest to zlib. The rounding functions are layered:
 * Arrondir turns nearest into a floor, ArrondirAvecTolerance shifts the value slightly, and
 * ArrondirSelonMode rounds and checks the range.
 */
#include "core/text/MethodesMathematique.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <zlib.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Entry i is the register after the eight bits of byte i have been shifted out, low bit first.
// Entry 1 goes through 0xA001, 0xF001, 0xD801 and so on to 0xC0C1.
constexpr std::array<uint16_t, 256> TableCrc16()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
        t[i] = uint16_t(c);
    }
    return t;
}
constexpr std::array<uint16_t, 256> GTableCrc16 = TableCrc16();

#if defined(__x86_64__)
// The CRC register (not inverted) over ATaille bytes (a multiple of 16, at least 64), by folding
// four 128-bit lanes with carry-less products, then a Barrett reduction: the same value as zlib's
// table walk at about three times its speed (a batch of commands is a few MB).
[[gnu::target("pclmul,sse4.1")]] inline __m128i PlierCrc32(__m128i AX, __m128i AK, __m128i ASuite)
{
    // The low halves are multiplied together, then the high halves; both products are XORed with
    // the next block, so a lane moves forward without growing.
    const __m128i bas = _mm_clmulepi64_si128(AX, AK, 0x00);
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(AX, AK, 0x11), bas), ASuite);
}

[[gnu::target("pclmul,sse4.1")]] uint32_t RegistreCrc32Plie(const uint8_t* AOctets, size_t ATaille, uint32_t ARegistre)
{
    alignas(16) static constexpr uint64_t k1k2[2] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static constexpr uint64_t k3k4[2] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static constexpr uint64_t k5k0[2] = {0x0163cd6124, 0x0000000000};
    alignas(16) static constexpr uint64_t poly[2] = {0x01db710641, 0x01f7011641};
    const auto charger = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // The incoming register is XORed into the first four bytes, which is how a CRC continues from
    // earlier data.
    __m128i x1 = _mm_xor_si128(charger(AOctets), _mm_cvtsi32_si128(int(ARegistre)));
    __m128i x2 = charger(AOctets + 16);
    __m128i x3 = charger(AOctets + 32);
    __m128i x4 = charger(AOctets + 48);
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    AOctets += 64;
    ATaille -= 64;
    for (; ATaille >= 64; AOctets += 64, ATaille -= 64) {
        x1 = PlierCrc32(x1, x0, charger(AOctets));
        x2 = PlierCrc32(x2, x0, charger(AOctets + 16));
        x3 = PlierCrc32(x3, x0, charger(AOctets + 32));
        x4 = PlierCrc32(x4, x0, charger(AOctets + 48));
    }
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    // The lanes are merged in stream order, since each one stands 16 bytes ahead of the next.
    x1 = PlierCrc32(x1, x0, x2);
    x1 = PlierCrc32(x1, x0, x3);
    x1 = PlierCrc32(x1, x0, x4);
    for (; ATaille >= 16; AOctets += 16, ATaille -= 16) x1 = PlierCrc32(x1, x0, charger(AOctets));
    // 128 bits to 64, then Barrett to 32
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    // Keeps the low 32 bits of each 64-bit half.
    x3 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, x3), x0, 0x00), x2);
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, x3), x0, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, x3), x0, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

bool CrcPliable()
{
    // Static, so the processor is queried once. The folding code is compiled for these
    // instructions and must not run unless both are present.
    static const bool oui = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return oui;
}
#endif

uint32_t Crc32Zlib(uint32_t AValeur, const void* ABuffer, int32_t ATaille)
{
    // An empty buffer leaves the value unchanged. zlib would return 0 for a null pointer, which
    // would lose a running CRC.
    if (ATaille <= 0) return AValeur;
    const auto* o = static_cast<const Bytef*>(ABuffer);
#if defined(__x86_64__)
    if (ATaille >= 256 && CrcPliable()) {
        // For 1000 bytes, 992 are folded and zlib does the last 8.
        const int32_t plies = ATaille & ~15;
        // The folding works on the bare register, while zlib's values are its complement, hence an
        // inversion on the way in and another on the way out.
        AValeur = ~RegistreCrc32Plie(o, size_t(plies), ~AValeur);
        o += plies;
        ATaille -= plies;
        if (ATaille == 0) return AValeur;
    }
#endif
    return uint32_t(crc32(uLong(AValeur), o, uInt(ATaille)));
}

} // namespace

// The register starts at 0 and is not inverted: the single byte 0x01 gives 0xC0C1, and an empty
// buffer gives 0.
uint16_t TMethodesMathematique::Crc16(const void* ABuffer, int32_t ATaille)
{
    const auto* o = static_cast<const uint8_t*>(ABuffer);
    uint16_t crc = 0;
    for (int32_t i = 0; i < ATaille; ++i) crc = uint16_t((crc >> 8) ^ GTableCrc16[(crc ^ o[i]) & 0xFF]);
    return crc;
}

// Passing the result of one block as AValeurInitiale for the next gives the CRC of both blocks
// joined.
uint32_t TMethodesMathematique::Crc32(const void* ABuffer, int32_t ATaille, uint32_t AValeurInitiale)
{
    return Crc32Zlib(AValeurInitiale, ABuffer, ATaille);
}

uint32_t TMethodesMathematique::Crc32(const TArray<uint8_t>& ADonnees, uint32_t AValeurInitiale)
{
    return Crc32Zlib(AValeurInitiale, ADonnees.data(), ADonnees.Length());
}

uint32_t TMethodesMathematique::Crc32_Old(const QString& AChaine)
{
    QByteArray octets(AChaine.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < AChaine.size(); ++i) {
        // Low byte first, whatever the byte order of the machine.
        octets[2 * i] = char(AChaine[i].unicode() & 0xFF);
        octets[2 * i + 1] = char(AChaine[i].unicode() >> 8);
    }
    // zlib inverts on entry and on exit; these two inversions cancel that, so the register starts
    // at 0 and comes out bare. An empty string gives 0.
    return ~Crc32Zlib(0xFFFFFFFFu, octets.constData(), int32_t(octets.size()));
}

// The set is a bitmap, one bit per element: the bytes 0x05 and 0x80 count as 3.
int32_t TMethodesMathematique::CompterElements(const void* AEnsemble, int32_t ATaille)
{
    const auto* o = static_cast<const uint8_t*>(AEnsemble);
    int32_t n = 0;
    for (int32_t i = 0; i < ATaille; ++i) n += std::popcount(o[i]);
    return n;
}

int64_t ArrondirSelonMode(double AValeur, TRoundingMode AMode)
{
    double r;
    switch (AMode) {
    case TRoundingMode::rmDown: r = std::floor(AValeur); break;
    case TRoundingMode::rmUp: r = std::ceil(AValeur); break;
    case TRoundingMode::rmTruncate: r = std::trunc(AValeur); break;
    // 2.5 leaves a remainder of 0.5 and gives 2; 3.5 leaves -0.5 and gives 4.
    default: r = AValeur - std::remainder(AValeur, 1.0); break;   // ties to even, exactly
    }
    // Written as a negation so that NaN is caught too. The upper bound is excluded because 2^63
    // does not fit in an int64_t.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return INT64_MIN;
    return int64_t(r);
}

int64_t ArrondirAvecTolerance(double AValeur, TRoundingMode AMode)
{
    constexpr double tolerance = 1e-12;
    switch (AMode) {
    // The shift absorbs calculation noise: rounding up, 3.0000000000001 gives 3 and not 4. The
    // other modes push the opposite way, so that 2.9999999999999 rounded down gives 3.
    case TRoundingMode::rmUp: AValeur -= tolerance; break;
    case TRoundingMode::rmTruncate: AValeur += AValeur > 0 ? tolerance : (AValeur < 0 ? -tolerance : 0.0); break;
    default: AValeur += tolerance; break;
    }
    return ArrondirSelonMode(AValeur, AMode);
}

int64_t Arrondir(double AValeur, TRoundingMode AMode)
{
    // Halves go upwards here, 2.5 to 3 and -2.5 to -2, unlike the ties to even of
    // ArrondirSelonMode.
    if (AMode == TRoundingMode::rmNearest) return ArrondirAvecTolerance(AValeur + 0.5, TRoundingMode::rmDown);
    return ArrondirAvecTolerance(AValeur, AMode);
}

int32_t ChercherOctets(const void* AMotif, int32_t ALongueurMotif, const void* ABuffer, int32_t ALongueurBuffer)
{
    // This test comes first, yet an empty pattern is still found at 0 in an empty buffer, since 0
    // is not less than 0.
    if (ALongueurBuffer < ALongueurMotif) return -1;
    if (ALongueurMotif <= 0) return 0;
    const auto* b = static_cast<const uint8_t*>(ABuffer);
    const auto* m = static_cast<const uint8_t*>(AMotif);
    const auto* p = std::search(b, b + ALongueurBuffer, m, m + ALongueurMotif);
    // The offset is that of the first occurrence; std::search returns the end of the buffer when
    // there is none.
    return p == b + ALongueurBuffer ? -1 : int32_t(p - b);
}
