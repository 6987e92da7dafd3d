#include "core/text/MethodesMathematique.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <zlib.h>

namespace {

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

uint32_t Crc32Zlib(uint32_t AValeur, const void* ABuffer, int32_t ATaille)
{
    if (ATaille <= 0) return AValeur;
    return uint32_t(crc32(uLong(AValeur), static_cast<const Bytef*>(ABuffer), uInt(ATaille)));
}

} // namespace

uint16_t TMethodesMathematique::Crc16(const void* ABuffer, int32_t ATaille)
{
    const auto* o = static_cast<const uint8_t*>(ABuffer);
    uint16_t crc = 0;
    for (int32_t i = 0; i < ATaille; ++i) crc = uint16_t((crc >> 8) ^ GTableCrc16[(crc ^ o[i]) & 0xFF]);
    return crc;
}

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
        octets[2 * i] = char(AChaine[i].unicode() & 0xFF);
        octets[2 * i + 1] = char(AChaine[i].unicode() >> 8);
    }
    return ~Crc32Zlib(0xFFFFFFFFu, octets.constData(), int32_t(octets.size()));
}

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
    default: r = AValeur - std::remainder(AValeur, 1.0); break;   // ties to even, exactly
    }
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return INT64_MIN;
    return int64_t(r);
}

int64_t ArrondirAvecTolerance(double AValeur, TRoundingMode AMode)
{
    constexpr double tolerance = 1e-12;
    switch (AMode) {
    case TRoundingMode::rmUp: AValeur -= tolerance; break;
    case TRoundingMode::rmTruncate: AValeur += AValeur > 0 ? tolerance : (AValeur < 0 ? -tolerance : 0.0); break;
    default: AValeur += tolerance; break;
    }
    return ArrondirSelonMode(AValeur, AMode);
}

int64_t Arrondir(double AValeur, TRoundingMode AMode)
{
    if (AMode == TRoundingMode::rmNearest) return ArrondirAvecTolerance(AValeur + 0.5, TRoundingMode::rmDown);
    return ArrondirAvecTolerance(AValeur, AMode);
}

int32_t ChercherOctets(const void* AMotif, int32_t ALongueurMotif, const void* ABuffer, int32_t ALongueurBuffer)
{
    if (ALongueurBuffer < ALongueurMotif) return -1;
    if (ALongueurMotif <= 0) return 0;
    const auto* b = static_cast<const uint8_t*>(ABuffer);
    const auto* m = static_cast<const uint8_t*>(AMotif);
    const auto* p = std::search(b, b + ALongueurBuffer, m, m + ALongueurMotif);
    return p == b + ALongueurBuffer ? -1 : int32_t(p - b);
}
