#pragma once
// Per-type caches of what field descriptions need of a type: its comparer, its serialiser and
// its text form, looked up by the type's information and derived once when first met.
#include "serialisation/types/Comparateurs.h"
#include <QHash>

// The type information of a GUID (a 16-byte record).
extern const TTypeInfo TypeInfoGuid;

// One process-wide cache from type information to a value; D::CalculerInfo derives the value of
// a type not cached yet. A nil value is cached like any other.
template <typename D, typename V>
class TSingletonInfosGlobales
{
public:
    static V GetInfo(const TTypeInfo* AInfo, int32_t ATaille)
    {
        auto& cache = Cache();
        const auto i = cache.constFind(AInfo);
        if (i != cache.constEnd()) return *i;
        V v = D::CalculerInfo(AInfo, ATaille);
        cache.insert(AInfo, v);
        return v;
    }
    static bool EstConnu(const TTypeInfo* AInfo) { return Cache().contains(AInfo); }

protected:
    static QHash<const TTypeInfo*, V>& Cache()
    {
        static QHash<const TTypeInfo*, V> c = D::ValeursInitiales();
        return c;
    }
};

class TInfosGlobalesComparateurs
    : public TSingletonInfosGlobales<TInfosGlobalesComparateurs, RefPtr<IComparateurNonType>>
{
public:
    static RefPtr<IComparateurNonType> CalculerInfo(const TTypeInfo* AInfo, int32_t ATaille);
    static QHash<const TTypeInfo*, RefPtr<IComparateurNonType>> ValeursInitiales();
};

class TInfosGlobalesSerialiseurs : public TSingletonInfosGlobales<TInfosGlobalesSerialiseurs, TSerialiseur_>
{
public:
    static TSerialiseur_ CalculerInfo(const TTypeInfo* AInfo, int32_t ATaille);
    static QHash<const TTypeInfo*, TSerialiseur_> ValeursInitiales();
};

class TInfosGlobalesStringRepr : public TSingletonInfosGlobales<TInfosGlobalesStringRepr, TClassStringReprDecl>
{
public:
    static TClassStringReprDecl CalculerInfo(const TTypeInfo* AInfo, int32_t ATaille);
    static QHash<const TTypeInfo*, TClassStringReprDecl> ValeursInitiales() { return {}; }
};

inline RefPtr<IComparateurNonType> ComparateurParTypeInfo(const TTypeInfo* AInfo, int32_t ATaille)
{
    return TInfosGlobalesComparateurs::GetInfo(AInfo, ATaille);
}
inline TSerialiseur_ SerialiseurParTypeInfo(const TTypeInfo* AInfo, int32_t ATaille)
{
    return TInfosGlobalesSerialiseurs::GetInfo(AInfo, ATaille);
}
inline TClassStringReprDecl StringReprParTypeInfo(const TTypeInfo* AInfo, int32_t ATaille)
{
    return TInfosGlobalesStringRepr::GetInfo(AInfo, ATaille);
}
