#pragma once
// A domain: the set of cycles (weeks 1 to 62 of a period) in which something applies, held in
// 64 bits (bit n for cycle n). It names its own comparer, serialiser and text form, so record
// fields of this type sort, travel and show as a whole.
#include "core/EnsembleOrdinaux.h"
#include "serialisation/types/DeclarationRecord.h"
#include <QString>
#include <cstdint>

using TypeNumeroCycle = uint8_t;   // 1..62
// Bit n for cycle n, in 64 bits (bits 0 and 63 never set).
using TypeNumerosCycles = EnsembleOrdinaux<1, 62>;
static_assert(sizeof(TypeNumerosCycles) == 8);

struct TypeDomaine
{
    static constexpr uint64_t MasqueCycles = ~(uint64_t(1) | uint64_t(1) << 63);

    uint64_t Valeur = 0;

    // The same bits as a set of cycles.
    TypeNumerosCycles Cycles() const
    {
        TypeNumerosCycles c;
        const uint64_t v = Valeur & MasqueCycles;
        for (int32_t i = 0; i < 8; ++i) c.Octets()[i] = uint8_t(v >> (8 * i));
        return c;
    }
    void SetCycles(const TypeNumerosCycles& ACycles)
    {
        Valeur = 0;
        for (int32_t i = 0; i < 8; ++i) Valeur |= uint64_t(ACycles.Octets()[i]) << (8 * i);
        Valeur &= MasqueCycles;
    }
    bool Contient(TypeNumeroCycle ACycle) const { return ACycle >= 1 && ACycle <= 62 && (Valeur >> ACycle & 1) != 0; }
    void Inclure(TypeNumeroCycle ACycle)
    {
        if (ACycle >= 1 && ACycle <= 62) Valeur |= uint64_t(1) << ACycle;
    }
    static int32_t Comparer(const TypeDomaine& A, const TypeDomaine& B);
    // [1..3,5,7..8]; "[]" when empty.
    QString ToString() const;
};
VW_RECORD(TypeDomaine, Valeur)

class TComparerDomaine : public TComparerDecl
{
public:
    static RefPtr<IComparateurNonType> GetComparateur();
};

class TSerializerDomaine : public TSerializerDecl
{
public:
    static TSerialiseur_ GetSerialiseur();
    static void SerialiserDomaine(bool AMode, void* AContenu, IFormatter* AFormateur);
};

class TStringReprDomaine : public TStringReprDecl
{
public:
    void ToStringRepr(QString& ATexte, const void* AValeur) const override;
};
