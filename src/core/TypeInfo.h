#pragma once
// Type information of the values that formatters write and read by type: integers,
// enumerations with the names of their values, sets, floating-point numbers, strings, class
// references and dynamic arrays. TypeInfo<T>() gives it for every type that has some.
//
// An enumeration is declared once, with its names, by one macro (docs/declarer-enumerations.md):
//
//     VW_ENUM(TypeCouleur, uint8_t, coRouge, coVert, coBleu);          // at namespace scope
//
//     class TExemple
//     {
//     public:
//         VW_ENUM_MEMBRE(TypeEtat, uint8_t, etArret, etMarche);        // inside a class
//     };
//
// The values are contiguous; the first may be given a value (coRouge = 3), the others follow.
#include "core/Object.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace DetailEnum {

constexpr bool EstBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::string_view Rogner(std::string_view s)
{
    while (!s.empty() && EstBlanc(s.front())) s.remove_prefix(1);
    while (!s.empty() && EstBlanc(s.back())) s.remove_suffix(1);
    return s;
}

// Number of enumerators in the text of a declaration ("a, b, c", a trailing comma allowed).
constexpr std::size_t Compter(std::string_view ATexte)
{
    std::size_t n = 0, debut = 0;
    for (std::size_t i = 0; i <= ATexte.size(); ++i)
        if (i == ATexte.size() || ATexte[i] == ',') {
            if (!Rogner(ATexte.substr(debut, i - debut)).empty()) ++n;
            debut = i + 1;
        }
    return n;
}

// A decimal or hexadecimal literal with an optional sign; anything else does not compile.
constexpr int64_t LireLitteral(std::string_view s)
{
    bool negatif = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negatif = s.front() == '-';
        s = Rogner(s.substr(1));
    }
    while (!s.empty() && (s.back() == 'u' || s.back() == 'U' || s.back() == 'l' || s.back() == 'L'))
        s.remove_suffix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) throw "valeur d'énumérateur attendue";
    int64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else throw "seules les valeurs littérales sont admises";
        v = v * base + d;
    }
    return negatif ? -v : v;
}

template <std::size_t N>
struct Description
{
    const char*      NomType;
    std::string_view Noms[N];
    int64_t          Min;
};

template <std::size_t N>
constexpr Description<N> Analyser(const char* ANomType, std::string_view ATexte)
{
    static_assert(N > 0, "une énumération a au moins une valeur");
    Description<N> d{ANomType, {}, 0};
    std::size_t k = 0, debut = 0;
    int64_t suivante = 0;
    for (std::size_t i = 0; i <= ATexte.size(); ++i) {
        if (i != ATexte.size() && ATexte[i] != ',') continue;
        const std::string_view item = Rogner(ATexte.substr(debut, i - debut));
        debut = i + 1;
        if (item.empty()) continue;
        const std::size_t egal = item.find('=');
        const std::string_view nom = Rogner(item.substr(0, egal));
        const int64_t valeur = egal == std::string_view::npos ? suivante : LireLitteral(Rogner(item.substr(egal + 1)));
        if (k == 0) d.Min = valeur;
        else if (valeur != suivante) throw "les valeurs d'une énumération se suivent";
        d.Noms[k++] = nom;
        suivante = valeur + 1;
    }
    if (int64_t(INT32_MIN) > d.Min || suivante - 1 > INT32_MAX) throw "ordinal hors de l'intervalle 32 bits";
    return d;
}

} // namespace DetailEnum

#define VW_ENUM_DESCRIPTION_(Name, ...) \
    ::DetailEnum::Analyser<::DetailEnum::Compter(#__VA_ARGS__)>(#Name, #__VA_ARGS__)

// An enumeration at namespace scope, with its names.
#define VW_ENUM(Name, Underlying, ...)                                 \
    enum class Name : Underlying { __VA_ARGS__ };                       \
    [[maybe_unused]] constexpr auto VwDescriptionEnum(Name*)            \
    {                                                                   \
        return VW_ENUM_DESCRIPTION_(Name, __VA_ARGS__);                 \
    }                                                                   \
    static_assert(true)

// An enumeration declared inside a class, with its names.
#define VW_ENUM_MEMBRE(Name, Underlying, ...)                          \
    enum class Name : Underlying { __VA_ARGS__ };                       \
    friend constexpr auto VwDescriptionEnum(Name*)                      \
    {                                                                   \
        return VW_ENUM_DESCRIPTION_(Name, __VA_ARGS__);                 \
    }                                                                   \
    static_assert(true)

// The names of an enumeration, seen without its type.
struct TInfoEnum
{
    const char*             NomType;
    const std::string_view* Noms;
    int32_t                 Nombre;
    int32_t                 Min;

    int32_t Max() const { return Min + Nombre - 1; }
    bool Contient(int64_t AOrdinal) const { return AOrdinal >= Min && AOrdinal <= Max(); }
    // The name of an ordinal; empty outside the range.
    QString Nom(int64_t AOrdinal) const;
    // The ordinal of a name, compared without case; false when no value has that name.
    bool Ordinal(const QString& ANom, int64_t& AOrdinal) const;
};

template <typename E>
concept EnumDeclaree = std::is_enum_v<E> && requires { VwDescriptionEnum(static_cast<E*>(nullptr)); };

template <EnumDeclaree E>
struct TraitsEnum
{
    static constexpr auto Description = VwDescriptionEnum(static_cast<E*>(nullptr));
    static constexpr int32_t Nombre = int32_t(std::size(Description.Noms));
    static constexpr int32_t Min = int32_t(Description.Min);
    static constexpr int32_t Max = Min + Nombre - 1;
    static constexpr TInfoEnum Info{Description.NomType, Description.Noms, Nombre, Min};
};

template <EnumDeclaree E>
constexpr int32_t Ordinal(E AValeur)
{
    return int32_t(static_cast<std::underlying_type_t<E>>(AValeur));
}

// The name of a value ("coVert"); empty for a value outside the declared ones.
template <EnumDeclaree E>
QString NomValeur(E AValeur)
{
    return TraitsEnum<E>::Info.Nom(Ordinal(AValeur));
}

// The value of a name, compared without case.
template <EnumDeclaree E>
bool ValeurParNom(const QString& ANom, E& AValeur)
{
    int64_t o = 0;
    if (!TraitsEnum<E>::Info.Ordinal(ANom, o)) return false;
    AValeur = static_cast<E>(o);
    return true;
}

// The kinds of type, with the original's names (messages name them).
VW_ENUM(TTypeKind, uint8_t, tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
        tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray,
        tkUString, tkClassRef, tkPointer, tkProcedure);

// Width and signedness of an ordinal value.
enum class TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum class TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo;

// What a formatter needs to walk a dynamic array without knowing its type.
struct TOperationsTableau
{
    int64_t (*Longueur)(const void* ATableau);
    void (*Redimensionner)(void* ATableau, int64_t ALongueur);
    void* (*Element)(void* ATableau, int64_t AIndice);
};

struct TTypeInfo
{
    TTypeKind   Kind = TTypeKind::tkUnknown;
    const char* Nom = "";
    TOrdType    OrdType = TOrdType::otSLong;           // tkInteger, tkEnumeration
    int64_t     MinValue = 0;                          // tkInteger, tkEnumeration, tkInt64
    int64_t     MaxValue = 0;
    const TInfoEnum* Enum = nullptr;                   // tkEnumeration
    const TTypeInfo* CompType = nullptr;               // tkSet: the element type
    TFloatType  FloatType = TFloatType::ftDouble;      // tkFloat
    const TTypeInfo* ElType = nullptr;                 // tkDynArray; nil when the element has none
    const TOperationsTableau* Tableau = nullptr;       // tkDynArray

    QString NomGenre() const { return NomValeur(Kind); }
};

// Bytes of an ordinal of that width, and its reading and writing at an address.
int32_t TailleOrdinal(TOrdType AOrdType);
int64_t LireOrdinal(const void* AValeur, TOrdType AOrdType);
void EcrireOrdinal(void* AVariable, TOrdType AOrdType, int64_t AOrdinal);

template <typename E>
class EnumSet;

namespace DetailTypeInfo {

template <typename T>
struct EstEnumSet : std::false_type {};
template <typename E>
struct EstEnumSet<EnumSet<E>> : std::true_type {};

template <typename T>
struct Tableau : std::false_type {};
template <typename T>
struct Tableau<QList<T>> : std::true_type { using Element = T; };
template <typename T>
    requires(!std::is_same_v<T, bool>)
struct Tableau<std::vector<T>> : std::true_type { using Element = T; };

template <typename I>
constexpr TOrdType OrdTypeDe()
{
    if constexpr (sizeof(I) == 1) return std::is_signed_v<I> ? TOrdType::otSByte : TOrdType::otUByte;
    else if constexpr (sizeof(I) == 2) return std::is_signed_v<I> ? TOrdType::otSWord : TOrdType::otUWord;
    else {
        static_assert(sizeof(I) == 4, "un ordinal tient en 1, 2 ou 4 octets");
        return std::is_signed_v<I> ? TOrdType::otSLong : TOrdType::otULong;
    }
}

template <typename T>
constexpr bool EstEntier32 = std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
                             std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>;

QString NomDemele(const char* ANomMangle);

} // namespace DetailTypeInfo

// True for the types that carry type information.
template <typename T>
constexpr bool AvecTypeInfo = std::is_same_v<T, bool> || DetailTypeInfo::EstEntier32<T> || std::is_same_v<T, int64_t> ||
                              std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                              std::is_same_v<T, long double> || std::is_same_v<T, QChar> ||
                              std::is_same_v<T, QString> || std::is_same_v<T, TClass> || EnumDeclaree<T> ||
                              DetailTypeInfo::EstEnumSet<T>::value || DetailTypeInfo::Tableau<T>::value;

extern const TTypeInfo TypeInfoBoolean;

template <typename T>
    requires AvecTypeInfo<T>
const TTypeInfo* TypeInfo()
{
    using namespace DetailTypeInfo;
    if constexpr (std::is_same_v<T, bool>) {
        return &TypeInfoBoolean;
    } else if constexpr (EstEntier32<T>) {
        static constexpr const char* noms[] = {"ShortInt", "Byte", "SmallInt", "Word", "Integer", "Cardinal"};
        static const TTypeInfo info{.Kind = TTypeKind::tkInteger, .Nom = noms[int(OrdTypeDe<T>())],
                                    .OrdType = OrdTypeDe<T>(), .MinValue = std::numeric_limits<T>::min(),
                                    .MaxValue = int64_t(std::numeric_limits<T>::max())};
        return &info;
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkInt64,
                                    .Nom = std::is_signed_v<T> ? "Int64" : "UInt64",
                                    .MinValue = std::is_signed_v<T> ? INT64_MIN : 0,
                                    .MaxValue = std::is_signed_v<T> ? INT64_MAX : -1};
        return &info;
    } else if constexpr (std::is_floating_point_v<T>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkFloat,
                                    .Nom = sizeof(T) == 4 ? "Single" : sizeof(T) == 8 ? "Double" : "Extended",
                                    .FloatType = sizeof(T) == 4   ? TFloatType::ftSingle
                                                 : sizeof(T) == 8 ? TFloatType::ftDouble
                                                                  : TFloatType::ftExtended};
        return &info;
    } else if constexpr (std::is_same_v<T, QChar>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkWChar, .Nom = "Char"};
        return &info;
    } else if constexpr (std::is_same_v<T, QString>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkUString, .Nom = "string"};
        return &info;
    } else if constexpr (std::is_same_v<T, TClass>) {
        static const TTypeInfo info{.Kind = TTypeKind::tkClassRef, .Nom = "TClass"};
        return &info;
    } else if constexpr (EnumDeclaree<T>) {
        using U = std::underlying_type_t<T>;
        static const TTypeInfo info{.Kind = TTypeKind::tkEnumeration, .Nom = TraitsEnum<T>::Info.NomType,
                                    .OrdType = OrdTypeDe<U>(), .MinValue = TraitsEnum<T>::Min,
                                    .MaxValue = TraitsEnum<T>::Max, .Enum = &TraitsEnum<T>::Info};
        return &info;
    } else if constexpr (EstEnumSet<T>::value) {
        static const QByteArray nom = "set of " + QByteArray(TraitsEnum<typename T::Element>::Info.NomType);
        static const TTypeInfo info{.Kind = TTypeKind::tkSet, .Nom = nom.constData(),
                                    .CompType = TypeInfo<typename T::Element>()};
        return &info;
    } else {
        using El = typename DetailTypeInfo::Tableau<T>::Element;
        static const QByteArray nom = NomDemele(typeid(T).name()).toUtf8();
        static constexpr TOperationsTableau ops{
            [](const void* t) -> int64_t { return int64_t(static_cast<const T*>(t)->size()); },
            [](void* t, int64_t n) { static_cast<T*>(t)->resize(n); },
            [](void* t, int64_t i) -> void* { return static_cast<void*>(&(*static_cast<T*>(t))[i]); }};
        const TTypeInfo* el = nullptr;
        if constexpr (AvecTypeInfo<El>) el = TypeInfo<El>();
        static const TTypeInfo info{.Kind = TTypeKind::tkDynArray, .Nom = nom.constData(), .ElType = el,
                                    .Tableau = &ops};
        return &info;
    }
}
