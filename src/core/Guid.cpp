/*
 * Converts TGUID to and from text, its 16-byte form and QUuid, and gives it an order and a hash.
 * The byte form is the common ground: comparison and hashing both go through ToBytes. Text goes
 * through Parse, whose exceptions TryParse turns into false and FromString into EConvertError.
 */
#include "core/Guid.h"
#include "core/Exception.h"
#include <cstring>

// Orders by the byte form, not by numeric value: D1 = 256 starts 00 01 and so sorts before D1 = 1,
// which starts 01 00.
bool TGUID::operator<(const TGUID& o) const
{
    uint8_t a[16], b[16];
    ToBytes(a);
    o.ToBytes(b);
    return std::memcmp(a, b, 16) < 0;
}

QString TGUID::ToString() const
{
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", D1, D2, D3, D4[0], D4[1],
                             D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
}

bool TGUID::TryParse(const QString& s, TGUID& g)
{
    const QByteArray latin = s.toLatin1();
    // 32 digits and 4 dashes make 36 characters, braces make 38.
    if (latin.size() != 36 && latin.size() != 38) return false;
    if (latin.size() == 38 && (latin.front() != '{' || latin.back() != '}')) return false;
    try {
        // Parse throws before the assignment, so g keeps its former value on failure.
        g = Parse(latin.constData());
        return true;
    } catch (const char*) {
        return false;
    }
}

TGUID TGUID::FromString(const QString& s)
{
    TGUID g;
    if (!TryParse(s, g)) throw EConvertError(QStringLiteral("'%1' n'est pas un GUID correct").arg(s));
    return g;
}

void TGUID::ToBytes(uint8_t out[16]) const
{
    // Shifts fix the byte order whatever the host's: 0x9F05F894 is written 94 F8 05 9F.
    out[0] = uint8_t(D1); out[1] = uint8_t(D1 >> 8); out[2] = uint8_t(D1 >> 16); out[3] = uint8_t(D1 >> 24);
    out[4] = uint8_t(D2); out[5] = uint8_t(D2 >> 8);
    out[6] = uint8_t(D3); out[7] = uint8_t(D3 >> 8);
    std::memcpy(out + 8, D4, 8);
}

QByteArray TGUID::ToBytes() const
{
    QByteArray b(16, Qt::Uninitialized);
    ToBytes(reinterpret_cast<uint8_t*>(b.data()));
    return b;
}

TGUID TGUID::FromBytes(const uint8_t in[16])
{
    TGUID g;
    // Widened before shifting, as a byte of 0x80 or more moved 24 places would not fit a signed
    // int.
    g.D1 = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    g.D2 = uint16_t(in[4] | in[5] << 8);
    g.D3 = uint16_t(in[6] | in[7] << 8);
    std::memcpy(g.D4, in + 8, 8);
    return g;
}

QUuid TGUID::ToQUuid() const
{
    return QUuid(D1, D2, D3, D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
}

TGUID TGUID::FromQUuid(const QUuid& u)
{
    return TGUID(u.data1, u.data2, u.data3, u.data4[0], u.data4[1], u.data4[2], u.data4[3], u.data4[4],
                 u.data4[5], u.data4[6], u.data4[7]);
}

TGUID TGUID::Creer() { return FromQUuid(QUuid::createUuid()); }

size_t qHash(const TGUID& g, size_t seed) noexcept
{
    uint64_t lo, hi;
    uint8_t b[16];
    g.ToBytes(b);
    std::memcpy(&lo, b, 8);
    std::memcpy(&hi, b + 8, 8);
    uint64_t h = lo * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull + (lo << 6) + (lo >> 2));
    // Folds high bits into the low ones, which the multiplication alone mixes least.
    h ^= h >> 29;
    return size_t(h) ^ seed;
}
