// Arbitrary bytes read as a parameter file holding the update parameters, as a user or another
// program may have left it. A record that reads must write back and read again to the same
// values; one that does not read must be left as it was; nothing may crash, hang or grow
// without bound.
#include "application/update/TypesSvcMaj.h"
#include "core/Exception.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), int(ATaille));
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(octets);
    } catch (const Exception&) {
        return 0;
    }
    const TNoeudDOM racine = document.DocumentElement();
    if (!racine) return 0;
    const TypeParamClientSvcMaj avant{{TypeOptionSvcMaj::osmMajHeureFixe}, 77, true};
    TypeParamClientSvcMaj p = avant;
    try {
        if (!p.DeserialiserDepuisXml(racine)) return 0;
    } catch (const EConvertError&) {
        if (!(p == avant)) __builtin_trap();
        return 0;
    }
    TDocumentDOM copie = TDocumentDOM::Creer();
    copie.AppendChild(copie.CreateElement(QStringLiteral("R")));
    p.SerialiserDansXml(copie.DocumentElement());
    TypeParamClientSvcMaj relu;
    if (!relu.DeserialiserDepuisXml(copie.DocumentElement()) || !(relu == p)) __builtin_trap();
    return 0;
}
