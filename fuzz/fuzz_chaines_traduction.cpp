// Arbitrary text as a language's "CHAINES" and as a key table: the dictionary reads what it can,
// raises an error for what it refuses (a duplicate key, an identifier that is not a number),
// and every text it then gives formats without reading a missing argument.
#include "application/Traduction.h"
#include "core/Exception.h"
#include "core/Format.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const RefPtr<TDictionnaireTraductions> d(NewObject<TDictionnaireTraductions>(QList<TLangId>{9, 1036}));
    d->LireChaines(QString::fromUtf8(octets), 0);
    try {
        d->LierDrc(octets, HInstancePrincipal());
    } catch (const Exception&) {
    }
    for (const QString& cle : {QStringLiteral("a"), QString::fromUtf8(octets.left(16))}) {
        const QString t = d->GetTraductionParCle(cle);
        if (DirectivesCompatibles(QStringLiteral("%s %d"), t)) {
            try {
                (void)Format(t, {QStringLiteral("x"), 3});
            } catch (const EConvertError&) {
            }
        }
    }
    return 0;
}
