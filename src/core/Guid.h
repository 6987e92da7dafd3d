#pragma once
// GUID value in the Windows layout (Data1..Data4), usable as a compile-time constant.
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>

struct TGUID
{
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t  D4[8] = {};

    constexpr TGUID() = default;
    constexpr TGUID(uint32_t a, uint16_t b, uint16_t c, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                    uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
        : D1(a), D2(b), D3(c), D4{d0, d1, d2, d3, d4, d5, d6, d7} {}

    // Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", braces optional. In a constant expression
    // a malformed literal fails to compile.
    static constexpr TGUID Parse(const char* s)
    {
        TGUID g;
        int i = 0;
        if (s[0] == '{') i = 1;
        auto hex = [&](int n) -> uint64_t {
            uint64_t v = 0;
            for (int k = 0; k < n; ++k, ++i) {
                const char c = s[i];
                int d;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else throw "chiffre hexadécimal attendu";
                v = v * 16 + uint64_t(d);
            }
            return v;
        };
        auto dash = [&] { if (s[i++] != '-') throw "tiret attendu"; };
        g.D1 = uint32_t(hex(8)); dash();
        g.D2 = uint16_t(hex(4)); dash();
        g.D3 = uint16_t(hex(4)); dash();
        g.D4[0] = uint8_t(hex(2)); g.D4[1] = uint8_t(hex(2)); dash();
        for (int k = 2; k < 8; ++k) g.D4[k] = uint8_t(hex(2));
        if (s[0] == '{' && s[i++] != '}') throw "accolade attendue";
        if (s[i] != 0) throw "texte en trop";
        return g;
    }

    constexpr bool operator==(const TGUID& o) const
    {
        if (D1 != o.D1 || D2 != o.D2 || D3 != o.D3) return false;
        for (int k = 0; k < 8; ++k) if (D4[k] != o.D4[k]) return false;
        return true;
    }
    constexpr bool operator!=(const TGUID& o) const { return !(*this == o); }
    bool operator<(const TGUID& o) const;
    constexpr bool EstNul() const { return *this == TGUID(); }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
    QString ToString() const;
    // Accepts the braced and unbraced forms in any case; false on anything else.
    static bool TryParse(const QString& s, TGUID& g);
    // Raises EConvertError on malformed text.
    static TGUID FromString(const QString& s);

    // 16 bytes: Data1, Data2, Data3 little-endian, then Data4.
    QByteArray ToBytes() const;
    void ToBytes(uint8_t out[16]) const;
    static TGUID FromBytes(const uint8_t in[16]);

    QUuid ToQUuid() const;
    static TGUID FromQUuid(const QUuid& u);
    static TGUID Creer();   // new random GUID
};

size_t qHash(const TGUID& g, size_t seed = 0) noexcept;

template <>
struct std::hash<TGUID>
{
    size_t operator()(const TGUID& g) const noexcept { return qHash(g); }
};

#define VW_GUID_LITERAL(text) (TGUID::Parse(text))
