#pragma once
// Small helpers shared by the parameter serialisers' sources.
#include "core/ConversionDynamique.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/SerialisateurParametre.h"
#include <cstring>

VW_RESOURCESTRING_EXTERNE(SConteneurSansStockage);

namespace OutilsSerialisateur {

// A plain value's bytes: the usual sizes copied inline rather than through a call.
inline void CopierOctetsCourts(void* ADestination, const void* ASource, int32_t ATaille)
{
    switch (ATaille) {
    case 1: std::memcpy(ADestination, ASource, 1); break;
    case 2: std::memcpy(ADestination, ASource, 2); break;
    case 4: std::memcpy(ADestination, ASource, 4); break;
    case 8: std::memcpy(ADestination, ASource, 8); break;
    default: std::memcpy(ADestination, ASource, size_t(ATaille)); break;
    }
}

[[noreturn]] inline void ErreurLecture()
{
    throw Exception(LoadResString(SErreurLectureDuFlux));
}

inline bool EstFormat(TypeClasseFormatSerialisation AFormat, TypeClasseFormatSerialisation AClasse)
{
    return AFormat && AFormat->HeriteDe(AClasse);
}

inline int64_t ArrondirA(int64_t AValeur, int64_t AMultiple)
{
    if (AMultiple <= 1) return AValeur;
    return (AValeur + AMultiple - 1) / AMultiple * AMultiple;
}

inline void EcrireElementEntier(IFormatter* F, const QString& ANom, int32_t AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireInteger(AValeur);
    F->EcrireFinElement();
}

// Asked for each array read and for each field of some records: the cast is cached per type.
inline TSerialisateurParametre* Local(ISerialisateurParametre* AS)
{
    return ConversionDynamique<TSerialisateurParametre>(AS);
}

inline uint8_t* Octets(void* AAdresse, int64_t ADecalage)
{
    return static_cast<uint8_t*>(AAdresse) + ADecalage;
}

} // namespace OutilsSerialisateur
