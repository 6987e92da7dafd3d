#pragma once
// The comparers of the list and set records: the comparer interface, the
// default order of every element type (TComparerObjetsParRefs<T>) and the comparer that each
// element type takes at start-up.
#include "core/Guid.h"
#include "core/Interface.h"
#include "core/Object.h"
#include "core/containers/Array.h"
#include "core/containers/Orderings.h"
#include <QString>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

// A comparer of T: negative, zero or positive.
template <typename T>
class IComparer
{
public:
    virtual ~IComparer() = default;
    virtual int32_t Compare(const T& ALeft, const T& ARight) const = 0;
};

// A comparison function of two T (negative, zero or positive); may be empty where allowed.
template <typename T>
using TypeComparaison = std::function<int32_t(const T&, const T&)>;

// A comparer over a comparison function.
template <typename T>
class TComparerFonction final : public IComparer<T>
{
public:
    explicit TComparerFonction(TypeComparaison<T> AComparaison) : FComparaison(std::move(AComparaison)) {}
    int32_t Compare(const T& ALeft, const T& ARight) const override { return FComparaison(ALeft, ARight); }

private:
    TypeComparaison<T> FComparaison;
};

namespace Conteneurs {
template <typename T>
struct EstTArray : std::false_type {};
template <typename U>
struct EstTArray<TArray<U>> : std::true_type {};
template <typename T>
struct EstRefPtr : std::false_type {};
template <typename U>
struct EstRefPtr<RefPtr<U>> : std::true_type {};

template <typename T>
constexpr int32_t Signe(const T& a, const T& b)
{
    return (b < a) - (a < b);
}
} // namespace Conteneurs

// The default order of an element type: object and class references by address, numbers by
// value (unsigned as unsigned), doubles and dates by value with the total order of the orderings
// (so that NaN patterns too have a place and sets stay sound), strings by their UTF-16 code
// units, GUIDs by their fields, arrays by length and then element by element; any other type
// by its own operator <=> or <.
template <typename T>
struct TComparerObjetsParRefs
{
    static int32_t Compare(const T& a, const T& b)
    {
        if constexpr (std::is_pointer_v<T>) {
            return std::less<T>()(a, b) ? -1 : (std::less<T>()(b, a) ? 1 : 0);
        } else if constexpr (Conteneurs::EstRefPtr<T>::value) {
            return TComparerObjetsParRefs<decltype(a.Get())>::Compare(a.Get(), b.Get());
        } else if constexpr (std::is_floating_point_v<T>) {
            return ComparerDoublesOrdreTotal(DoubleVersBits(double(a)), DoubleVersBits(double(b)));
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return Conteneurs::Signe(a, b);
        } else if constexpr (std::is_same_v<T, QString>) {
            const int r = QString::compare(a, b, Qt::CaseSensitive);
            return (r > 0) - (r < 0);
        } else if constexpr (Conteneurs::EstTArray<T>::value) {
            if (a.Length() != b.Length()) return a.Length() < b.Length() ? -1 : 1;
            using U = typename T::value_type;
            for (int32_t i = 0; i < a.Length(); ++i)
                if (const int32_t r = TComparerObjetsParRefs<U>::Compare(a[i], b[i])) return r;
            return 0;
        } else if constexpr (std::is_same_v<T, TGUID>) {
            return a < b ? -1 : (b < a ? 1 : 0);
        } else if constexpr (std::three_way_comparable<T>) {
            const auto r = a <=> b;
            return (r > 0) - (r < 0);
        } else {
            return Conteneurs::Signe(a, b);
        }
    }

    // The default comparer as an object.
    static std::shared_ptr<const IComparer<T>> Default()
    {
        struct Defaut final : IComparer<T>
        {
            int32_t Compare(const T& a, const T& b) const override { return TComparerObjetsParRefs<T>::Compare(a, b); }
        };
        return std::make_shared<const Defaut>();
    }
};

namespace Conteneurs {
// The default order as a callable (negative, zero or positive) that also answers "below" and
// "above" with one comparison where the type allows it, so that sorts and searches of numbers
// run as fast as the standard library's.
template <typename T>
struct TOrdreParDefaut
{
    int32_t operator()(const T& a, const T& b) const { return TComparerObjetsParRefs<T>::Compare(a, b); }
    bool Moins(const T& a, const T& b) const
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return a < b;
        else if constexpr (std::is_pointer_v<T>) return std::less<T>()(a, b);
        else return TComparerObjetsParRefs<T>::Compare(a, b) < 0;
    }
    bool Plus(const T& a, const T& b) const
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return b < a;
        else if constexpr (std::is_pointer_v<T>) return std::less<T>()(b, a);
        else return TComparerObjetsParRefs<T>::Compare(a, b) > 0;
    }
};

// a below b (resp. above) for a comparison callable.
template <typename Cmp, typename T>
bool Moins(const Cmp& ACmp, const T& a, const T& b)
{
    if constexpr (requires { ACmp.Moins(a, b); }) return ACmp.Moins(a, b);
    else return ACmp(a, b) < 0;
}
template <typename Cmp, typename T>
bool Plus(const Cmp& ACmp, const T& a, const T& b)
{
    if constexpr (requires { ACmp.Plus(a, b); }) return ACmp.Plus(a, b);
    else return ACmp(a, b) > 0;
}
} // namespace Conteneurs

// The comparer that the units of the list and set records give an element type at start-up,
// through their ReassignComparator; none keeps the default order.
template <typename T>
struct TComparateurDeDemarrage
{
    static std::shared_ptr<const IComparer<T>> Get() { return nullptr; }
};

// Strings: the collation of the user's default locale, case-sensitive and linguistic (the
// process-wide collation service of CollationService.h): the same string compares equal at
// once, otherwise CompareStringW(LOCALE_USER_DEFAULT, 0, ...) - 2.
template <>
struct TComparateurDeDemarrage<QString>
{
    static std::shared_ptr<const IComparer<QString>> Get();
};

// The class-level comparer of one container record type (each of TypeListe<T> and
// TypeEnsemble<T> has its own): set at first use with the start-up comparer, replaceable once.
template <typename Conteneur, typename T>
class TComparateurDeClasse
{
public:
    // Calls AFonction with the comparison as a callable (the default one inlined).
    template <typename F>
    static decltype(auto) Avec(F&& AFonction)
    {
        if (const IComparer<T>* c = Etat().Comparateur.get())
            return AFonction([c](const T& a, const T& b) { return c->Compare(a, b); });
        return AFonction(Conteneurs::TOrdreParDefaut<T>{});
    }
    static int32_t Comparer(const T& A, const T& B)
    {
        return Avec([&](const auto& cmp) { return cmp(A, B); });
    }
    // A second replacement raises ENotSupportedException; null stands for the default order.
    static void Reassigner(std::shared_ptr<const IComparer<T>> AComp)
    {
        TEtat& e = Etat();
        if (e.Reassigne) Conteneurs::LeverReaffectationDouble();
        e.Reassigne = true;
        e.Comparateur = std::move(AComp);
    }

private:
    struct TEtat
    {
        std::shared_ptr<const IComparer<T>> Comparateur;   // null: the default order, inlined
        bool Reassigne = false;
    };
    static TEtat& Etat()
    {
        static TEtat etat = [] {
            TEtat e;
            if (auto c = TComparateurDeDemarrage<T>::Get()) {
                e.Comparateur = std::move(c);
                e.Reassigne = true;
            }
            return e;
        }();
        return etat;
    }
};
