#include "serialisation/Utf8Bmp.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Eight ASCII units narrowed to their bytes, eight ASCII bytes widened to their units.
inline void Retrecir8(const char16_t* AUnites, char* AOut)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AUnites));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(AOut), _mm_packus_epi16(v, v));
#else
    for (int i = 0; i < 8; ++i) AOut[i] = char(AUnites[i]);
#endif
}

inline void Elargir8(const uint8_t* AOctets, char16_t* AOut)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(AOctets));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
#else
    for (int i = 0; i < 8; ++i) AOut[i] = AOctets[i];
#endif
}

inline void Elargir4(const uint8_t* AOctets, char16_t* AOut)
{
#if defined(__SSE2__)
    int32_t quatre;
    std::memcpy(&quatre, AOctets, 4);
    const __m128i v = _mm_cvtsi32_si128(quatre);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(AOut), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
#else
    for (int i = 0; i < 4; ++i) AOut[i] = AOctets[i];
#endif
}

// The units of ATaille bytes written from ADebut (room for ATaille), or -1 for what Decoder refuses.
inline qsizetype DecoderUnites(const char* AOctets, qsizetype ATaille, char16_t* ADebut)
{
    char16_t* const debut = ADebut;
    char16_t* out = debut;
    const auto* p = reinterpret_cast<const uint8_t*>(AOctets);
    const uint8_t* fin = p + ATaille;
    if (ATaille >= 8) {
        // ASCII, the common case: eight bytes at a time, the last eight again over what is written
        auto ascii8 = [](const uint8_t* AHuit) {
            uint64_t huit;
            std::memcpy(&huit, AHuit, 8);
            return (huit & 0x8080808080808080ull) == 0;
        };
        while (fin - p >= 8 && ascii8(p)) {
            Elargir8(p, out);
            p += 8;
            out += 8;
        }
        if (p == fin) return ATaille;
        if (fin - p < 8 && ascii8(fin - 8)) {
            Elargir8(fin - 8, debut + ATaille - 8);
            return ATaille;
        }
    } else if (ATaille >= 4) {
        // a short name or word: the first four bytes and the last four, over each other
        auto ascii4 = [](const uint8_t* AQuatre) {
            uint32_t quatre;
            std::memcpy(&quatre, AQuatre, 4);
            return (quatre & 0x80808080u) == 0;
        };
        if (ascii4(p) && ascii4(fin - 4)) {
            Elargir4(p, debut);
            Elargir4(fin - 4, debut + ATaille - 4);
            return ATaille;
        }
    }
    while (p < fin) {
        uint8_t c = *p;
        if (c < 0x80) {
            // an ASCII run: eight bytes at a time while they last
            while (fin - p >= 8) {
                uint64_t huit;
                std::memcpy(&huit, p, 8);
                if (huit & 0x8080808080808080ull) break;
                Elargir8(p, out);
                p += 8;
                out += 8;
            }
            while (p < fin && (c = *p) < 0x80) {
                *out++ = c;
                ++p;
            }
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (fin - p < 2 || (p[1] & 0xC0) != 0x80) return -1;
            *out++ = char16_t((c & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (fin - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return -1;
            const char16_t u = char16_t((c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) return -1;   // overlong or surrogate
            *out++ = u;
            p += 3;
        } else {
            return -1;
        }
    }
    return out - debut;
}

} // namespace

namespace Utf8Bmp {

int64_t Taille(const QString& AChaine)
{
    const auto* u = reinterpret_cast<const char16_t*>(AChaine.constData());
    int64_t n = AChaine.size();
    if (Ascii(u, AChaine.size())) return n;
    for (qsizetype i = 0; i < AChaine.size(); ++i) {
        const char16_t c = u[i];
        if (c < 0x80) continue;
        if (c < 0x800) n += 1;
        else if (c >= 0xD800 && c <= 0xDFFF) return -1;
        else n += 2;
    }
    return n;
}

char* Ecrire(const QString& AChaine, int64_t ATaille, char* AOut)
{
    const auto* u = reinterpret_cast<const char16_t*>(AChaine.constData());
    const qsizetype n = AChaine.size();
    if (ATaille == n) {   // ASCII: each unit is its byte
        if (n < 8) {
            for (qsizetype i = 0; i < n; ++i) AOut[i] = char(u[i]);
            return AOut + n;
        }
        for (qsizetype i = 0; i + 8 <= n; i += 8) Retrecir8(u + i, AOut + i);
        if (n % 8 != 0) Retrecir8(u + n - 8, AOut + n - 8);   // the last eight again, over what is written
        return AOut + n;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            *AOut++ = char(c);
        } else if (c < 0x800) {
            *AOut++ = char(0xC0 | c >> 6);
            *AOut++ = char(0x80 | (c & 0x3F));
        } else {
            *AOut++ = char(0xE0 | c >> 12);
            *AOut++ = char(0x80 | (c >> 6 & 0x3F));
            *AOut++ = char(0x80 | (c & 0x3F));
        }
    }
    return AOut;
}

qsizetype DecoderDans(const char* AOctets, qsizetype ATaille, char16_t* AOut)
{
    return DecoderUnites(AOctets, ATaille, AOut);
}

bool Decoder(const char* AOctets, qsizetype ATaille, QString& AResultat)
{
    // At most one unit per byte: the room is sized for the bytes, then cut to what was decoded.
    if (!AResultat.isDetached() || AResultat.capacity() < ATaille) AResultat = QString(ATaille, Qt::Uninitialized);
    else if (AResultat.size() != ATaille) AResultat.resize(ATaille);
    char16_t* debut = reinterpret_cast<char16_t*>(AResultat.data());
    const qsizetype n = DecoderUnites(AOctets, ATaille, debut);
    if (n < 0) return false;
    if (n != ATaille) {
        // what truncate does to a string of its own, without the checks it needs elsewhere
        AResultat.data_ptr().size = n;
        debut[n] = u'\0';
    }
    return true;
}

} // namespace Utf8Bmp
