/*
 * Stores a set of enumerators in one 64-bit word, so that membership, union, difference and
 * intersection are single bit operations usable in constant expressions. Sets are small values:
 * the operators return a new one, while Inclure and Exclure change the set in place.
 */
#pragma once
// A set over an enumeration: bit n is the value n of the element type.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <typename E>
class TEnsemble
{
    static_assert(std::is_enum_v<E>);

public:
    constexpr TEnsemble() = default;
    constexpr TEnsemble(std::initializer_list<E> AElements)
    {
        for (E e : AElements) Inclure(e);
    }
    // Takes the word as it is, without checking that each bit matches an enumerator.
    static constexpr TEnsemble DepuisBits(uint64_t ABits) { TEnsemble s; s.FBits = ABits; return s; }

    constexpr bool Contient(E AElement) const { return (FBits & Bit(AElement)) != 0; }
    constexpr void Inclure(E AElement) { FBits |= Bit(AElement); }
    constexpr void Exclure(E AElement) { FBits &= ~Bit(AElement); }
    constexpr bool EstVide() const { return FBits == 0; }
    constexpr uint64_t Bits() const { return FBits; }

    constexpr TEnsemble operator+(TEnsemble o) const { return DepuisBits(FBits | o.FBits); }
    // Elements of the right-hand set that are absent from the left have no effect: bits 101 minus
    // 110 gives 001.
    constexpr TEnsemble operator-(TEnsemble o) const { return DepuisBits(FBits & ~o.FBits); }
    constexpr TEnsemble operator*(TEnsemble o) const { return DepuisBits(FBits & o.FBits); }
    friend constexpr bool operator==(TEnsemble, TEnsemble) = default;

private:
    // The element's value must lie between 0 and 63; shifting a 64-bit word further is undefined
    // behaviour.
    static constexpr uint64_t Bit(E AElement) { return uint64_t(1) << static_cast<unsigned>(AElement); }
    uint64_t FBits = 0;
};
