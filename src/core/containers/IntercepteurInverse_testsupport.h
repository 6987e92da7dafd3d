#pragma once
// A collation that reverses code-unit order (with or without case): no weights read from the
// collation service's keys may stand for it, so a test sees which comparisons went to the service.
#include "core/ObjetInterfacable.h"
#include "core/containers/CollationService.h"
#include <QStringView>

class TIntercepteurInverse : public TAvecInterfaces<TObjetInterfacable, IIntercepteurCompareString>
{
    VW_CLASS(TIntercepteurInverse, TObjetInterfacable)
public:
    explicit TIntercepteurInverse(Qt::CaseSensitivity ACasse = Qt::CaseSensitive) : inherited(true), FCasse(ACasse) {}
    int32_t IntercepterCompareString(uint32_t, uint32_t, const char16_t* A, int32_t ALongueurA, const char16_t* B,
                                     int32_t ALongueurB) override
    {
        const int r = QStringView(B, ALongueurB).compare(QStringView(A, ALongueurA), FCasse);
        return r < 0 ? WinLocale::CSTR_LESS_THAN : r > 0 ? WinLocale::CSTR_GREATER_THAN : WinLocale::CSTR_EQUAL;
    }
    int32_t IntercepterCompareStringEx(const QString&, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                                       const char16_t* B, int32_t ALongueurB) override
    {
        return IntercepterCompareString(0, AFlags, A, ALongueurA, B, ALongueurB);
    }

private:
    Qt::CaseSensitivity FCasse;
};
