// Arbitrary bytes as the shared HTTP client configuration file, read as the configuration thread
// reads it: nothing may crash or loop, a read that fails leaves a record that still writes, and
// what is written reads back to the same stored settings.
#include "configuration/ConfigClientsHttp.h"
#include "core/Exception.h"
#include "serialisation/xml/XMLUtils.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)));
    } catch (const std::exception&) {
        return 0;
    }
    TypeConfigClientsHttp config;
    try {
        config.LireXml(document.DocumentElement());
    } catch (const Exception&) {
        // what was read before the bad value stays
    }
    TDocumentDOM ecrit = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("ROOT"));
    config.EcrireXml(ecrit.DocumentElement());
    TypeConfigClientsHttp relu;
    relu.LireXml(TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(ecrit)).DocumentElement());
    if (!relu.MemesParametresStockes(config)) std::abort();
    return 0;
}
