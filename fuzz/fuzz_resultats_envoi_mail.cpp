// Arbitrary bytes as the servers' reports of their sendings: the binary form of a result (first
// byte even) or an event element of the sending journal (odd), read, its texts made, and for
// the XML form written back and read again to the same text. Nothing may crash, leak or hang.
#include "mail/ResultatsEnvoiMail.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static const bool declare = (DeclarerClassesResultatsEnvoiMail(), true);
    (void)declare;
    if (ATaille < 1 || ATaille > 256 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    if (AData[0] % 2 == 0) {
        try {
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux);
            const RefPtr<IInterface> o = f.DeserialiserInterface(TFSTout::Classe());
            if (const auto r = Interroger<IResultat>(o)) (void)r->GetMessage();
            if (const auto e = Interroger<IEvenementJournal>(o)) (void)e->GetTexte();
        } catch (const std::exception&) {
            // refused: what a damaged or hostile stream must give
        }
        return 0;
    }
    RefPtr<TResultatEnvoiCourrier> lu(NewObject<TResultatEnvoiCourrier>());
    try {
        const TDocumentDOM document = TDocumentDOM::Charger(octets);
        const TNoeudDOM racine = document.DocumentElement();
        if (!racine) return 0;
        lu->DeserialiserContenuDepuisXml(racine);
    } catch (const std::exception&) {
        return 0;
    }
    const QString texte = lu->GetTexte();
    TDocumentDOM copie = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Evenement"));
    lu->SerialiserContenuDansXml(copie.DocumentElement());
    const RefPtr<TResultatEnvoiCourrier> relu(NewObject<TResultatEnvoiCourrier>());
    relu->DeserialiserContenuDepuisXml(TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(copie)).DocumentElement());
    if (relu->GetTexte() != texte || relu->GenreUtilisateur() != lu->GenreUtilisateur()
        || relu->IdentUtilisateur() != lu->IdentUtilisateur())
        std::abort();
    return 0;
}
