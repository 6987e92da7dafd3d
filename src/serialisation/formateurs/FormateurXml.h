#pragma once
// The XML member of the formatter family: element starts and ends as tags, strings escaped,
// read back in the same order through a DOM of the whole document. Also the dumps of objects
// and records into text or XML for traces.
#include "serialisation/types/DeclarationRecord.h"
#include "serialisation/formateurs/FormateurTexte.h"
#include "serialisation/xml/DOM.h"
#include <QStringList>

class TFormateurXml : public TCustomFormateurTexte
{
    VW_CLASS(TFormateurXml, TCustomFormateurTexte)
public:
    // UTF-8; a document written from position 0 starts with the byte-order mark and the XML
    // declaration.
    TFormateurXml(TStream* AFlux, bool AFluxAPossession);

    // Raises "Des balises XML ouvrantes et fermantes ne concordent pas." without an open element.
    void EcrireDebutElement(const QString& ANom) override;
    void EcrireFinElement() override;
    // "Type de noeud inattendu" unless the next node is an element of that name.
    void LireDebutElement(const QString& ANom) override;
    void LireFinElement() override {}

    // Values are escaped ("&", "<", ">" and CR, which a parser would turn into LF).
    void EcrireTexte(const QString& ATexte) override;
    // The next node when it is a text, else an empty text (an empty element has none).
    QString LireTexte() override;

private:
    // At the first read from position 0; "XML mal formé" when the document does not parse.
    void ChargerDocument();

    QStringList FElementsOuverts;
    int32_t FIndiceNoeud = 0;
    TListeNoeudsDOM FNoeuds;
    bool FDocumentCharge = false;
};

// The object or record dumped through the trace format into indented text or into XML; the
// message of the exception instead when the dump fails.
QString TexteObjetPourTrace(IInterface* AObjet);
QString XmlObjetPourTrace(IInterface* AObjet);
QString TexteEnregistrementPourTrace(const void* AValeur, const TDescriptionRecord& ADescription);
QString XmlEnregistrementPourTrace(const void* AValeur, const TDescriptionRecord& ADescription);

template <typename R>
QString TexteEnregistrementPourTrace(const R& AValeur)
{
    return TexteEnregistrementPourTrace(&AValeur, TTraitsRecord<R>::Description());
}
template <typename R>
QString XmlEnregistrementPourTrace(const R& AValeur)
{
    return XmlEnregistrementPourTrace(&AValeur, TTraitsRecord<R>::Description());
}
