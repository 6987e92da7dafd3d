#include "core/TypeInfo.h"
#include <cxxabi.h>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::string_view NomsBoolean[] = {"False", "True"};
constexpr TInfoEnum InfoBoolean{"Boolean", NomsBoolean, 2, 0};
} // namespace

const TTypeInfo TypeInfoBoolean{.Kind = TTypeKind::tkEnumeration, .Nom = "Boolean", .OrdType = TOrdType::otUByte,
                                 .MinValue = 0, .MaxValue = 1, .Enum = &InfoBoolean};

QString TInfoEnum::Nom(int64_t AOrdinal) const
{
    if (!Contient(AOrdinal)) return {};
    const std::string_view n = Noms[AOrdinal - Min];
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

bool TInfoEnum::Ordinal(const QString& ANom, int64_t& AOrdinal) const
{
    for (int32_t i = 0; i < Nombre; ++i) {
        const QLatin1StringView n(Noms[i].data(), qsizetype(Noms[i].size()));
        if (ANom.compare(n, Qt::CaseInsensitive) == 0) {
            AOrdinal = int64_t(Min) + i;
            return true;
        }
    }
    return false;
}

int32_t TailleOrdinal(TOrdType AOrdType)
{
    switch (AOrdType) {
    case TOrdType::otSByte:
    case TOrdType::otUByte: return 1;
    case TOrdType::otSWord:
    case TOrdType::otUWord: return 2;
    default: return 4;
    }
}

int64_t LireOrdinal(const void* AValeur, TOrdType AOrdType)
{
    switch (AOrdType) {
    case TOrdType::otSByte: { int8_t v; std::memcpy(&v, AValeur, 1); return v; }
    case TOrdType::otUByte: { uint8_t v; std::memcpy(&v, AValeur, 1); return v; }
    case TOrdType::otSWord: { int16_t v; std::memcpy(&v, AValeur, 2); return v; }
    case TOrdType::otUWord: { uint16_t v; std::memcpy(&v, AValeur, 2); return v; }
    case TOrdType::otSLong: { int32_t v; std::memcpy(&v, AValeur, 4); return v; }
    case TOrdType::otULong: { uint32_t v; std::memcpy(&v, AValeur, 4); return v; }
    }
    return 0;
}

void EcrireOrdinal(void* AVariable, TOrdType AOrdType, int64_t AOrdinal)
{
    switch (AOrdType) {
    case TOrdType::otSByte:
    case TOrdType::otUByte: { const uint8_t v = uint8_t(AOrdinal); std::memcpy(AVariable, &v, 1); break; }
    case TOrdType::otSWord:
    case TOrdType::otUWord: { const uint16_t v = uint16_t(AOrdinal); std::memcpy(AVariable, &v, 2); break; }
    case TOrdType::otSLong:
    case TOrdType::otULong: { const uint32_t v = uint32_t(AOrdinal); std::memcpy(AVariable, &v, 4); break; }
    }
}

QString DetailTypeInfo::NomDemele(const char* ANomMangle)
{
    int statut = 0;
    char* n = abi::__cxa_demangle(ANomMangle, nullptr, nullptr, &statut);
    const QString r = QString::fromUtf8(statut == 0 && n ? n : ANomMangle);
    std::free(n);
    return r;
}
