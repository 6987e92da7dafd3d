#pragma once
// A set of values of an enumeration declared with VW_ENUM, laid out as the original's sets
// (formatters write these bytes raw): one bit per ordinal, the first byte holding the ordinals
// from the lowest one rounded down to a multiple of 8, the storage rounded to 1, 2, 4 or 8 bytes
// up to 32.
//
//     VW_ENUM(TypeJour, uint8_t, jLundi, jMardi, jMercredi);
//     EnumSet<TypeJour> jours{TypeJour::jLundi, TypeJour::jMercredi};
//     if (jours.Contient(TypeJour::jMardi)) ...
#include "core/TailleEnsemble.h"
#include "core/TypeInfo.h"
#include <initializer_list>

template <typename E>
class EnumSet
{
    static_assert(EnumDeclaree<E>, "un ensemble porte sur une énumération déclarée par VW_ENUM");
    static constexpr int32_t Min = TraitsEnum<E>::Min;
    static constexpr int32_t Max = TraitsEnum<E>::Max;
    static_assert(Min >= 0 && Max <= 255, "un ensemble porte sur les ordinaux 0 à 255");
    static constexpr int32_t Base = Min / 8 * 8;   // ordinal of the first byte's bit 0

public:
    using Element = E;
    // Bytes that carry the members, and the storage they sit in.
    static constexpr int32_t TailleOctets = TailleEnsembleEnOctets(Min, Max, false);
    static constexpr int32_t TailleStockage = ArrondirTailleEnsemble(TailleOctets);

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> AValeurs)
    {
        for (E v : AValeurs) Inclure(v);
    }

    static constexpr EnumSet Tous()
    {
        EnumSet s;
        for (int32_t o = Min; o <= Max; ++o) s.Inclure(static_cast<E>(o));
        return s;
    }

    constexpr bool Contient(E AValeur) const
    {
        const int32_t b = Ordinal(AValeur) - Base;
        return b >= 0 && b < TailleOctets * 8 && (FOctets[b / 8] >> (b % 8) & 1) != 0;
    }
    constexpr EnumSet& Inclure(E AValeur)
    {
        const int32_t b = Ordinal(AValeur) - Base;
        if (b >= 0 && b < TailleOctets * 8) FOctets[b / 8] = uint8_t(FOctets[b / 8] | 1u << (b % 8));
        return *this;
    }
    constexpr EnumSet& Exclure(E AValeur)
    {
        const int32_t b = Ordinal(AValeur) - Base;
        if (b >= 0 && b < TailleOctets * 8) FOctets[b / 8] = uint8_t(FOctets[b / 8] & ~(1u << (b % 8)));
        return *this;
    }

    constexpr bool EstVide() const
    {
        for (uint8_t o : FOctets)
            if (o) return false;
        return true;
    }
    constexpr int32_t Nombre() const
    {
        int32_t n = 0;
        for (int32_t o = Min; o <= Max; ++o) n += Contient(static_cast<E>(o)) ? 1 : 0;
        return n;
    }
    // The members in increasing order.
    QList<E> Valeurs() const
    {
        QList<E> r;
        for (int32_t o = Min; o <= Max; ++o)
            if (Contient(static_cast<E>(o))) r.append(static_cast<E>(o));
        return r;
    }

    friend constexpr EnumSet operator+(EnumSet a, const EnumSet& b)
    {
        for (int32_t i = 0; i < TailleStockage; ++i) a.FOctets[i] = uint8_t(a.FOctets[i] | b.FOctets[i]);
        return a;
    }
    friend constexpr EnumSet operator*(EnumSet a, const EnumSet& b)
    {
        for (int32_t i = 0; i < TailleStockage; ++i) a.FOctets[i] = uint8_t(a.FOctets[i] & b.FOctets[i]);
        return a;
    }
    friend constexpr EnumSet operator-(EnumSet a, const EnumSet& b)
    {
        for (int32_t i = 0; i < TailleStockage; ++i) a.FOctets[i] = uint8_t(a.FOctets[i] & ~b.FOctets[i]);
        return a;
    }
    friend constexpr bool operator==(const EnumSet& a, const EnumSet& b)
    {
        for (int32_t i = 0; i < TailleStockage; ++i)
            if (a.FOctets[i] != b.FOctets[i]) return false;
        return true;
    }

    // The raw storage, as formatters write and read it.
    const uint8_t* Octets() const { return FOctets; }
    uint8_t* Octets() { return FOctets; }

private:
    uint8_t FOctets[TailleStockage] = {};
};
