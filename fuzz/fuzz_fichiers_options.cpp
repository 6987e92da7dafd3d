// Arbitrary bytes read as an option file: the DOM, the property saver, the binding to option
// sets (range checks, tags, test options), the XML readers and the layout of what was read.
// Whatever was read must be written and read again.
#include "core/Exception.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "serialisation/xml/SauvegardeurXML.h"
#include "serialisation/xml/XMLUtils.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(octets);
    } catch (const Exception&) {
        return 0;
    }
    const TNoeudDOM racine = document.DocumentElement();
    TXMLUtils::ValeurBool(racine, QString(), false);
    TXMLUtils::ValeurCardinal(racine, QStringLiteral("*[1]"), 0);
    TXMLUtils::ValeurInt64(racine, QStringLiteral("@val"), 0);

    TProprietes lues;
    try {
        TSauvegardeurXML::LireXML(lues, racine);
    } catch (const Exception&) {
    }
    try {
        TOptionsWrapperTest test;
        test.FromXMLNode(racine);
        test.Initialiser();
        test.GetStrValeur(0);
    } catch (const Exception&) {
    }
    try {
        TOptionsWrapperCommunProduitsAS communs;
        communs.FromXMLNode(racine);
    } catch (const Exception&) {
    }

    // What was read is written and read back.
    try {
        const QString texte = TXMLUtils::DocumentEnChaine(document, true);
        TDocumentDOM::Charger(texte.toUtf8());
    } catch (const Exception&) {
        std::abort();
    }
    return 0;
}
