#pragma once
// Sets of up to 256 members as a readable text and back (option sets kept in settings):
// "[" members "]", runs of two or more written "first..last", e.g. "[3..5,9]"; "[]" when empty.
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// Member n is bit n mod 64 of word n div 64.
struct TypeSetOf
{
    std::array<uint64_t, 4> Mots{};

    bool Contient(uint8_t AMembre) const { return (Mots[AMembre / 64] >> (AMembre % 64) & 1) != 0; }
    void Inclure(uint8_t AMembre) { Mots[AMembre / 64] |= uint64_t(1) << (AMembre % 64); }
    bool operator==(const TypeSetOf&) const = default;
};

class TEncodageSetOf
{
public:
    // Always true.
    static bool EncoderSetOfEnCHaine(QString& AChaine, const TypeSetOf& ASetOf);
    // True when the whole text was understood. Numbers are read as 32-bit integers and their
    // low eight bits name the member; "a..b" names the members from a to b (none when b < a).
    // Reading stops at the first failure and what was set before it stays.
    static bool DecoderChaineEnSetOf(QStringView AChaine, TypeSetOf& ASetOf);
};
