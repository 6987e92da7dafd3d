#pragma once
// A set of a range of integers (a set of a subrange type), laid out as EnumSet lays out sets of
// enumerations: one bit per value, the first byte holding the values from AMin rounded down to a
// multiple of 8.
//
//     using TypeJoursSemaine = EnsembleOrdinaux<0, 6>;   // one byte
#include "core/TailleEnsemble.h"
#include <QList>
#include <cstdint>
#include <initializer_list>

template <int32_t AMin, int32_t AMax>
class EnsembleOrdinaux
{
    static_assert(AMin >= 0 && AMin <= AMax && AMax <= 255, "un ensemble porte sur les ordinaux 0 à 255");
    static constexpr int32_t Base = AMin / 8 * 8;

public:
    static constexpr int32_t Min = AMin;
    static constexpr int32_t Max = AMax;
    static constexpr int32_t TailleOctets = TailleEnsembleEnOctets(AMin, AMax, false);
    static constexpr int32_t TailleStockage = ArrondirTailleEnsemble(TailleOctets);

    constexpr EnsembleOrdinaux() = default;
    constexpr EnsembleOrdinaux(std::initializer_list<int32_t> AValeurs)
    {
        for (int32_t v : AValeurs) Inclure(v);
    }

    // Values outside AMin..AMax are never members: Inclure and Exclure leave them out.
    constexpr bool Contient(int32_t AValeur) const
    {
        return AValeur >= AMin && AValeur <= AMax && (FOctets[(AValeur - Base) / 8] >> ((AValeur - Base) % 8) & 1) != 0;
    }
    constexpr EnsembleOrdinaux& Inclure(int32_t AValeur)
    {
        if (AValeur >= AMin && AValeur <= AMax)
            FOctets[(AValeur - Base) / 8] = uint8_t(FOctets[(AValeur - Base) / 8] | 1u << ((AValeur - Base) % 8));
        return *this;
    }
    constexpr EnsembleOrdinaux& Exclure(int32_t AValeur)
    {
        if (AValeur >= AMin && AValeur <= AMax)
            FOctets[(AValeur - Base) / 8] = uint8_t(FOctets[(AValeur - Base) / 8] & ~(1u << ((AValeur - Base) % 8)));
        return *this;
    }
    constexpr bool EstVide() const
    {
        for (uint8_t o : FOctets)
            if (o) return false;
        return true;
    }
    // The members in increasing order.
    QList<int32_t> Valeurs() const
    {
        QList<int32_t> r;
        for (int32_t v = AMin; v <= AMax; ++v)
            if (Contient(v)) r.append(v);
        return r;
    }
    friend constexpr bool operator==(const EnsembleOrdinaux& a, const EnsembleOrdinaux& b)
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
