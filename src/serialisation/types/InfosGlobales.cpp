/*
 * Derives what a type needs to be compared, serialised or shown as text from its type information
 * and size. GetInfo calls CalculerInfo when its cache has no entry, and each cache starts from its
 * ValeursInitiales. A declared attribute is taken first, then the kind of type selects a function.
 * An empty result means the type has no such operation, and callers have to test for it.
 */
#include "serialisation/types/InfosGlobales.h"
#include "core/Guid.h"

// Found by its address, not its name. Records have no case of their own in CalculerInfo, so the
// entry in ValeursInitiales is what gives this one its comparer.
const TTypeInfo TypeInfoGuid{.Kind = TTypeKind::tkRecord, .Nom = "TGUID"};

namespace {

using B = TBaseComparer;
using S = TBaseSerialiseur;

// Integers and enumerations by width and signedness, so that negative values sort first.
TFonctionComparaison ComparaisonOrdinale(TOrdType AOrdType)
{
    switch (AOrdType) {
    case TOrdType::otSByte: return &B::ComparerShortInt;
    case TOrdType::otUByte: return &B::ComparerByte;
    case TOrdType::otSWord: return &B::ComparerSmallInt;
    case TOrdType::otUWord: return &B::ComparerWord;
    case TOrdType::otSLong: return &B::ComparerInteger;
    case TOrdType::otULong: return &B::ComparerCardinal;
    }
    // Reached only by a value outside the cases above. Enveloppe turns this null into an empty
    // comparer.
    return nullptr;
}

TSerialiseur_ SerialisationOrdinale(TOrdType AOrdType)
{
    // These cases mirror ComparaisonOrdinale: a new ordinal type must be added to both, or it
    // would compare without having a serialiser.
    switch (AOrdType) {
    case TOrdType::otSByte: return &S::SerialiserShortInt;
    case TOrdType::otUByte: return &S::SerialiserByte;
    case TOrdType::otSWord: return &S::SerialiserSmallInt;
    case TOrdType::otUWord: return &S::SerialiserWord;
    case TOrdType::otSLong: return &S::SerialiserInteger;
    case TOrdType::otULong: return &S::SerialiserCardinal;
    }
    return nullptr;
}

TFonctionComparaison ComparaisonEnsemble(int32_t ATaille)
{
    switch (ATaille) {
    case 1: return &B::ComparerByte;
    case 2: return &B::ComparerEnsembleDeuxOctets;
    case 4: return &B::ComparerEnsembleQuatreOctets;
    case 5: return &B::ComparerEnsembleCinqOctets;
    case 6: return &B::ComparerEnsembleSixOctets;
    case 7: return &B::ComparerEnsembleSeptOctets;
    case 8: return &B::ComparerEnsembleHuitOctets;
    case 9: return &B::ComparerEnsembleNeufOctets;
    // Sizes such as 3, or those above 9, have no dedicated function. The null sends CalculerInfo
    // to a TComparateurEnsemble built for that size.
    default: return nullptr;
    }
}

RefPtr<IComparateurNonType> Enveloppe(TFonctionComparaison F)
{
    // Without this test a null function would be wrapped in a comparer that looks usable, and
    // callers that check for an empty one would miss it.
    return F ? B::Enveloppe(F) : RefPtr<IComparateurNonType>();
}

} // namespace

// A type listed here is found in the cache at once, so CalculerInfo never sees it: neither its
// size nor its declared attributes are consulted.
QHash<const TTypeInfo*, RefPtr<IComparateurNonType>> TInfosGlobalesComparateurs::ValeursInitiales()
{
    // A date-time is a double here: the double's total order serves both.
    return {{TypeInfo<uint32_t>(), B::Enveloppe(&B::ComparerCardinal)},
            {TypeInfo<bool>(), B::Enveloppe(&B::ComparerBoolean)},
            {TypeInfo<int32_t>(), B::Enveloppe(&B::ComparerInteger)},
            {TypeInfo<double>(), B::Enveloppe(&B::ComparerDouble)},
            {TypeInfo<uint16_t>(), B::Enveloppe(&B::ComparerWord)},
            {TypeInfo<QChar>(), B::Enveloppe(&B::ComparerChar)},
            {TypeInfo<int64_t>(), B::Enveloppe(&B::ComparerInt64)},
            {&TypeInfoGuid, B::Enveloppe(&B::ComparerTGUID)}};
}

RefPtr<IComparateurNonType> TInfosGlobalesComparateurs::CalculerInfo(const TTypeInfo* AInfo, int32_t ATaille)
{
    if (!AInfo) return {};
    // This comes before the kind so that a record, which would otherwise end in the default case,
    // can have a comparer.
    if (const TAttributsType* a = TAttributsType::De(AInfo); a && a->DefaultComparer) return a->DefaultComparer;
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
        // A size that disagrees with the ordinal type gives no comparer, since the function would
        // read the wrong number of bytes: a 16-bit type announced with 4 bytes is refused.
        return ATaille == TailleOrdinal(AInfo->OrdType) ? Enveloppe(ComparaisonOrdinale(AInfo->OrdType))
                                                        : RefPtr<IComparateurNonType>();
    case TTypeKind::tkInt64:
        // A lower bound below zero marks a signed type. Compared as signed, an unsigned value of
        // 2^63 or more would count as negative and sort first.
        return Enveloppe(AInfo->MinValue < 0 ? &B::ComparerInt64 : &B::ComparerUInt64);
    case TTypeKind::tkFloat:
        return Enveloppe(ATaille == 8 ? &B::ComparerDouble : ATaille == 4 ? &B::ComparerSingle : nullptr);
    case TTypeKind::tkWChar: return Enveloppe(&B::ComparerChar);
    case TTypeKind::tkChar: return Enveloppe(&B::ComparerAnsiChar);
    case TTypeKind::tkSet:
        // The size is handed to TComparateurEnsemble below, so zero or a negative one is turned
        // away first.
        if (ATaille <= 0) return {};
        if (TFonctionComparaison f = ComparaisonEnsemble(ATaille)) return B::Enveloppe(f);
        return RefPtr<IComparateurNonType>(NewObject<TComparateurEnsemble>(ATaille));
    case TTypeKind::tkClass: return Enveloppe(&B::ComparerTObject);
    case TTypeKind::tkUString: return Enveloppe(&B::ComparerTexte);
    // Records and pointers without a declared comparer end here, and the empty result is cached
    // too.
    default: return {};
    }
}

// Unlike the comparers' table, this one lists QString and has no entry for the GUID.
QHash<const TTypeInfo*, TSerialiseur_> TInfosGlobalesSerialiseurs::ValeursInitiales()
{
    return {{TypeInfo<uint32_t>(), &S::SerialiserCardinal}, {TypeInfo<bool>(), &S::SerialiserBool},
            {TypeInfo<int32_t>(), &S::SerialiserInteger},   {TypeInfo<double>(), &S::SerialiserDouble},
            {TypeInfo<uint16_t>(), &S::SerialiserWord},     {TypeInfo<QChar>(), &S::SerialiserChar},
            {TypeInfo<QString>(), &S::SerialiserString}};
}

TSerialiseur_ TInfosGlobalesSerialiseurs::CalculerInfo(const TTypeInfo* AInfo, int32_t ATaille)
{
    if (!AInfo) return nullptr;
    if (const TAttributsType* a = TAttributsType::De(AInfo); a && a->DefaultSerializer) return a->DefaultSerializer;
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger:
        return ATaille == TailleOrdinal(AInfo->OrdType) ? SerialisationOrdinale(AInfo->OrdType) : nullptr;
    // An unsigned 64-bit type has a comparer but gets null here.
    case TTypeKind::tkInt64: return AInfo->MinValue < 0 ? &S::SerialiserInt64 : nullptr;
    case TTypeKind::tkFloat: return ATaille == 8 ? &S::SerialiserDouble : ATaille == 4 ? &S::SerialiserSingle : nullptr;
    case TTypeKind::tkWChar: return &S::SerialiserChar;
    case TTypeKind::tkUString: return &S::SerialiserString;
    // Enumerations, sets, classes and tkChar have a comparer above, but reach this null unless
    // their attributes declare a serialiser.
    default: return nullptr;
    }
}

// The size is left unnamed because nothing is derived: the text form comes from the declared
// attributes or is null.
TClassStringReprDecl TInfosGlobalesStringRepr::CalculerInfo(const TTypeInfo* AInfo, int32_t)
{
    if (!AInfo) return nullptr;
    const TAttributsType* a = TAttributsType::De(AInfo);
    return a ? a->DefaultStringRepr : nullptr;
}
