/*
 * Stateless conversions to and from text; the grouping of integers reads the current format
 * settings, and the naming of a code address asks the dynamic loader, with PointeurEnHexa as its
 * fallback.
 */
#include "core/containers/SmallHelpers.h"
#include "core/Format.h"
#include "core/Guid.h"
#include <dlfcn.h>

QString TVWFactoryGUID::CreateGUID()
{
    return TGUID::Creer().ToString();
}

std::unique_ptr<QStringList> TFabriqueurAdresseCollection::SplitAdresse(const QString& AAdresse)
{
    if (AAdresse.isEmpty()) return nullptr;
    // Empty parts keep later ones at their rank: "a..b" gives "a", "" and "b".
    auto l = std::make_unique<QStringList>(AAdresse.split(QLatin1Char('.'), Qt::KeepEmptyParts));
    if (l->isEmpty()) return nullptr;
    return l;
}

QString EntierAvecSeparateurMilliers(int64_t AValeur)
{
    const bool negatif = AValeur < 0;
    // Subtracting in unsigned arithmetic avoids the signed overflow of negating -2^63, and gives
    // 2^63.
    const uint64_t absolu = negatif ? uint64_t(0) - uint64_t(AValeur) : uint64_t(AValeur);
    const QString chiffres = QString::number(absolu);
    const QChar sep = FormatSettings().ThousandSeparator;
    QString r;
    r.reserve(chiffres.size() + chiffres.size() / 3 + 1);
    if (negatif) r += QLatin1Char('-');
    const qsizetype n = chiffres.size();
    for (qsizetype i = 0; i < n; ++i) {
        // n - i digits remain: for 1234567 a separator precedes i = 1 and i = 4; i > 0 keeps
        // 123456 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) r += sep;
        r += chiffres[i];
    }
    return r;
}

QString PointeurEnHexa(const void* AAdresse)
{
    return QStringLiteral("%1").arg(quint64(reinterpret_cast<uintptr_t>(AAdresse)), 16, 16, QLatin1Char('0')).toUpper();
}

QString AdresseCodeEnTexte(const void* AAdresse, bool ABare)
{
    Dl_info info{};
    if (AAdresse && dladdr(AAdresse, &info) && info.dli_fname && info.dli_fbase) {
        QString nom = QString::fromLocal8Bit(info.dli_fname);
        nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
        // Relative to the load base, so the same code gives the same offset wherever the module is
        // loaded.
        const auto decalage = quint64(reinterpret_cast<uintptr_t>(AAdresse) - reinterpret_cast<uintptr_t>(info.dli_fbase));
        return nom + QLatin1Char('+') + QString::number(decalage, 16).toUpper();
    }
    return ABare ? PointeurEnHexa(AAdresse) : QString();
}
