#include "sessions/types/CasseLocale.h"
#include "core/containers/CollationService.h"
#include <unicode/ustring.h>

namespace {

using TConversionCasse = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

QString ConvertirCasse(const QString& ATexte, TConversionCasse AConversion, bool AMinuscules)
{
    if (ATexte.isEmpty()) return ATexte;
    const QByteArray locale = NomLocaleUtilisateur().toUtf8();
    const auto* source = reinterpret_cast<const UChar*>(ATexte.utf16());
    const int32_t longueur = int32_t(ATexte.size());
    QString r(longueur, Qt::Uninitialized);
    UErrorCode erreur = U_ZERO_ERROR;
    int32_t n = AConversion(reinterpret_cast<UChar*>(r.data()), longueur, source, longueur, locale.constData(), &erreur);
    if (erreur == U_BUFFER_OVERFLOW_ERROR) {
        r.resize(n);
        erreur = U_ZERO_ERROR;
        n = AConversion(reinterpret_cast<UChar*>(r.data()), n, source, longueur, locale.constData(), &erreur);
    }
    if (U_FAILURE(erreur)) return AMinuscules ? ATexte.toLower() : ATexte.toUpper();
    r.resize(n);
    return r;
}

} // namespace

QString MinusculesLocaleUtilisateur(const QString& ATexte)
{
    return ConvertirCasse(ATexte, &u_strToLower, true);
}

QString MajusculesLocaleUtilisateur(const QString& ATexte)
{
    return ConvertirCasse(ATexte, &u_strToUpper, false);
}
