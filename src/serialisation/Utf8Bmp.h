#pragma once
// UTF-8 of strings whose characters take one to three bytes (no surrogate halves), the strings
// of remote calls: written and read here without Qt's general converter. Anything else is left
// to the caller, who hands it to Qt, so that bytes and strings are always the ones Qt gives.
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Utf8Bmp {

// True when every unit (UTF-8 byte or UTF-16 unit) is ASCII, looked at eight bytes at a time.
template <typename TUnite>
inline bool Ascii(const TUnite* AUnites, qsizetype ATaille)
{
    static_assert(sizeof(TUnite) == 1 || sizeof(TUnite) == 2);
    constexpr qsizetype ParMot = qsizetype(8 / sizeof(TUnite));
    constexpr uint64_t HorsAscii = sizeof(TUnite) == 1 ? 0x8080808080808080ull : 0xFF80FF80FF80FF80ull;
    qsizetype i = 0;
    for (; i + ParMot <= ATaille; i += ParMot) {
        uint64_t mot;
        std::memcpy(&mot, AUnites + i, 8);
        if (mot & HorsAscii) return false;
    }
    for (; i < ATaille; ++i)
        if (std::make_unsigned_t<TUnite>(AUnites[i]) >= 0x80) return false;
    return true;
}

// The UTF-8 length of AChaine, or -1 when it holds a surrogate half (a pair or a lone one). It is
// the string's length exactly when the string is ASCII.
int64_t Taille(const QString& AChaine);

// Writes the UTF-8 of AChaine, whose length Taille gave (not -1), from AOut; returns the end.
char* Ecrire(const QString& AChaine, int64_t ATaille, char* AOut);

// Decodes ATaille bytes into AResultat, in its own room when it is ours alone and large enough;
// false on anything else than one- to three-byte characters (four-byte ones, invalid, overlong or
// surrogate encodings), AResultat then holding some other string.
bool Decoder(const char* AOctets, qsizetype ATaille, QString& AResultat);

// The same into AOut, which has room for ATaille units: the units written, or -1 where Decoder
// returns false (AOut then holds anything).
qsizetype DecoderDans(const char* AOctets, qsizetype ATaille, char16_t* AOut);

} // namespace Utf8Bmp
