#pragma once
// A record's fields, declared once at global scope after its definition, for field information
// and record comparers (InfosChamps.h); VW_RECORD_INVOCABLE adds the serialiser of remote calls
// from the same declaration (docs/declarer-records.md).
//
//     struct TypeAdresse { QString Ville; };
//     VW_RECORD(TypeAdresse, Ville)
//     struct TypeFiche { QString Nom; TDateTime Date; TypeAdresse Adresse; };
//     VW_RECORD(TypeFiche, Nom, Date, Adresse)
//
// A field may be a value with type information, a declared record, a GUID, a fixed array
// (std::array, elements named "0", "1", ...) or an array indexed by an enumeration
// (TTableauParEnum, elements named after the values).
#include "core/TypeInfo.h"
#include "core/Guid.h"
#include "core/MacrosListes.h"
#include "serialisation/types/InfosGlobales.h"
#include <array>
#include <cstddef>
#include <vector>

// A fixed array indexed by the values of a declared enumeration.
template <EnumDeclaree E, typename T>
struct TTableauParEnum
{
    std::array<T, std::size_t(TraitsEnum<E>::Nombre)> Elements{};

    T& operator[](E AIndice) { return Elements[std::size_t(Ordinal(AIndice) - TraitsEnum<E>::Min)]; }
    const T& operator[](E AIndice) const { return Elements[std::size_t(Ordinal(AIndice) - TraitsEnum<E>::Min)]; }
};

struct TDescriptionRecord;

// What the walk of a record's fields needs of a field's type.
struct TTypeChamp
{
    const TTypeInfo* Info = nullptr;           // nil: the type has no description
    int32_t Taille = -1;
    const TDescriptionRecord* Record = nullptr;
    // Fixed arrays of one dimension.
    const TTypeChamp* Element = nullptr;
    int32_t NombreElements = 0;
    const TInfoEnum* Index = nullptr;          // nil: indexed by position
};

struct TDescriptionChamp
{
    const char* Nom;
    int32_t Offset;
    const TTypeChamp* Type;
};

struct TDescriptionRecord
{
    TTypeInfo Info;
    int32_t Taille;
    std::vector<TDescriptionChamp> Champs;
};

template <typename R>
struct TTraitsRecord
{
    static constexpr bool Defini = false;
};

namespace vw_record {
template <typename T>
struct EstStdArray : std::false_type {};
template <typename T, std::size_t N>
struct EstStdArray<std::array<T, N>> : std::true_type { using Element = T; static constexpr int32_t Nombre = int32_t(N); };
template <typename T>
struct EstParEnum : std::false_type {};
template <typename E, typename T>
struct EstParEnum<TTableauParEnum<E, T>> : std::true_type { using Element = T; using Index = E; };
} // namespace vw_record

template <typename T>
const TTypeChamp* TypeChampDe()
{
    using namespace vw_record;
    if constexpr (AvecTypeInfo<T>) {
        static const TTypeChamp t{TypeInfo<T>(), int32_t(sizeof(T))};
        return &t;
    } else if constexpr (std::is_same_v<T, TGUID>) {
        static const TTypeChamp t{&TypeInfoGuid, int32_t(sizeof(T))};
        return &t;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkDynArray, .Nom = "TBytes", .ElType = TypeInfo<uint8_t>()};
        static const TTypeChamp t{&info, int32_t(sizeof(T))};
        return &t;
    } else if constexpr (TTraitsRecord<T>::Defini) {
        const TDescriptionRecord& d = TTraitsRecord<T>::Description();
        static const TTypeChamp t{&d.Info, d.Taille, &d};
        return &t;
    } else if constexpr (EstStdArray<T>::value || EstParEnum<T>::value) {
        using Tab = std::conditional_t<EstParEnum<T>::value, EstParEnum<T>, EstStdArray<T>>;
        static const TTypeInfo info{.Kind = TTypeKind::tkArray, .Nom = "array"};
        const TInfoEnum* index = nullptr;
        int32_t n = 0;
        if constexpr (EstParEnum<T>::value) {
            index = &TraitsEnum<typename Tab::Index>::Info;
            n = index->Nombre;
        } else {
            n = Tab::Nombre;
        }
        static const TTypeChamp t{&info, int32_t(sizeof(T)), nullptr, TypeChampDe<typename Tab::Element>(), n, index};
        return &t;
    } else {
        static const TTypeChamp t{};
        return &t;
    }
}

template <typename R>
class TConstructeurDescriptionRecord
{
public:
    explicit TConstructeurDescriptionRecord(const char* ANom) : FDescription{{.Kind = TTypeKind::tkRecord, .Nom = ANom}, int32_t(sizeof(R)), {}} {}

    template <typename C>
    void Champ(const char* ANom, C R::*AMembre)
    {
        FDescription.Champs.push_back(
            {ANom,
             int32_t(reinterpret_cast<const char*>(&(FModele.*AMembre)) - reinterpret_cast<const char*>(&FModele)),
             TypeChampDe<C>()});
    }
    TDescriptionRecord Terminer() { return std::move(FDescription); }

private:
    TDescriptionRecord FDescription;
    R FModele{};
};

#define VW_RECORD_CHAMP(N) constructeur.Champ(#N, &VwRecord::N)

// At global scope, after the structure: VW_RECORD(TypePoint, X, Y, Libelle)
#define VW_RECORD(Type, ...)                                                                               \
    template <>                                                                                           \
    struct TTraitsRecord<Type>                                                                            \
    {                                                                                                     \
        static constexpr bool Defini = true;                                                              \
        static const TDescriptionRecord& Description()                                                    \
        {                                                                                                 \
            static const TDescriptionRecord d = [] {                                                      \
                using VwRecord = Type;                                                                    \
                TConstructeurDescriptionRecord<VwRecord> constructeur(#Type);                             \
                (VW_PP_POUR_CHAQUE_NOM(VW_RECORD_CHAMP, __VA_ARGS__));                                    \
                return constructeur.Terminer();                                                           \
            }();                                                                                          \
            return d;                                                                                     \
        }                                                                                                 \
    };
