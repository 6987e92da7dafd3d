/*
 * Writes elements as tags and text as escaped character data, reads them back in document order,
 * and dumps objects and records into strings. Writing keeps a stack of open names that supplies
 * the closing tags. Reading parses the stream once, at the first read, then moves a single index
 * along a flat list of nodes, so reads have to follow the order of the writes. The trace functions
 * share one path: a formatter given no stream is written to, then its stream is rewound and
 * decoded, and a standard exception on the way becomes the result.
 */
#include "serialisation/formateurs/FormateurXml.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/text/EntitesSgml.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"
#include <memory>

VW_RESOURCESTRING(SBalisesDiscordantes, "Des balises XML ouvrantes et fermantes ne concordent pas.");
VW_RESOURCESTRING(STypeNoeudInattendu, "Type de noeud inattendu");
VW_RESOURCESTRING(SXmlMalForme, "XML mal formé");

namespace {

// U+FEFF becomes the bytes EF BB BF in the UTF-8 stream.
const QString EnteteXml = QStringLiteral(u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

using TFormateurTrace = std::unique_ptr<TCustomFormateurTexte, FreeObjectDeleter>;

TFormateurTrace NouveauFormateur(bool AXml)
{
    if (AXml) return TFormateurTrace(NewObject<TFormateurXml>(nullptr, true));
    return TFormateurTrace(NewObject<TFormateurTexte>(QStringConverter::Utf8, nullptr, true, QString(), QStringLiteral("  ")));
}

QString TexteDuFlux(TCustomFormateurTexte* AFormateur)
{
    TStream* flux = AFormateur->GetFlux();
    flux->SetPosition(0);
    QString texte;
    LireContenu(*flux, texte, TEncoding::UTF8());
    return texte;
}

// The formatter is made inside the try, so a failure to create it is reported as text too. What
// was written before a failure is dropped with the formatter.
template <typename FEcrire>
QString Vider(bool AXml, FEcrire AEcrire)
{
    try {
        const TFormateurTrace formateur = NouveauFormateur(AXml);
        AEcrire(formateur.get());
        return TexteDuFlux(formateur.get());
    } catch (const std::exception& e) {
        return TexteException(e);
    }
}

// Declared ahead because the two functions call each other: a field may itself be a record.
void EcrireChamps(TCustomFormateurTexte* AFormateur, const char* AValeur, const TDescriptionRecord& ADescription);

// AValeur is the address of the value's raw storage, so the casts below hold only if AType
// describes what really lies there. A type matching no branch writes nothing.
void EcrireValeurChamp(TCustomFormateurTexte* AFormateur, const char* AValeur, const TTypeChamp& AType)
{
    if (AType.Record) {
        EcrireChamps(AFormateur, AValeur, *AType.Record);
    } else if (AType.Element) {
        for (int32_t i = 0; i < AType.NombreElements; ++i) {
            AFormateur->EcrireDebutElement(QString::number(i));
            // Elements lie Taille bytes apart: with a Taille of 4, element 2 starts 8 bytes in.
            EcrireValeurChamp(AFormateur, AValeur + i * AType.Element->Taille, *AType.Element);
            AFormateur->EcrireFinElement();
        }
    } else if (AType.Info && AType.Info->Kind == TTypeKind::tkDynArray && AType.Info->ElType
               && AType.Info->ElType->Kind == TTypeKind::tkInteger && AType.Info->ElType->OrdType == TOrdType::otUByte) {
        // Taken before the general case, so that an array of unsigned bytes is written as one
        // value.
        AFormateur->EcrireBytes(*reinterpret_cast<const QByteArray*>(AValeur));
    } else if (AType.Info == &TypeInfoGuid) {
        AFormateur->EcrireGUID(*reinterpret_cast<const TGUID*>(AValeur));
    } else if (AType.Info) {
        AFormateur->GetMethodesParametrees()->Ecrire(AValeur, OptionByName, AType.Info);
    }
}

void EcrireChamps(TCustomFormateurTexte* AFormateur, const char* AValeur, const TDescriptionRecord& ADescription)
{
    AFormateur->EcrireDebutElement(QString::fromLatin1(ADescription.Info.Nom));
    for (const TDescriptionChamp& c : ADescription.Champs) {
        AFormateur->EcrireDebutElement(QString::fromLatin1(c.Nom));
        EcrireValeurChamp(AFormateur, AValeur + c.Offset, *c.Type);
        AFormateur->EcrireFinElement();
    }
    AFormateur->EcrireFinElement();
}

} // namespace

TFormateurXml::TFormateurXml(TStream* AFlux, bool AFluxAPossession)
    : inherited(QStringConverter::Utf8, AFlux, AFluxAPossession, EnteteXml)
{
}

void TFormateurXml::EcrireDebutElement(const QString& ANom)
{
    // The inherited method is called because this class's own would escape the angle brackets.
    inherited::EcrireTexte(u'<' + ANom + u'>');
    FElementsOuverts.append(ANom);
}

void TFormateurXml::EcrireFinElement()
{
    // Checked before anything is written; takeLast also requires a non-empty list.
    if (FElementsOuverts.isEmpty()) throw Exception(LoadResString(SBalisesDiscordantes));
    inherited::EcrireTexte(QStringLiteral("</") + FElementsOuverts.takeLast() + u'>');
}

void TFormateurXml::EcrireTexte(const QString& ATexte)
{
    QString t = EchapperXml(ATexte, false);
    // Done after the escaping, which would otherwise turn the reference's own ampersand into
    // "&amp;".
    t.replace(u'\r', QStringLiteral("&#13;"));
    inherited::EcrireTexte(t);
}

void TFormateurXml::ChargerDocument()
{
    // Set before anything can fail, so loading is attempted once per formatter.
    FDocumentCharge = true;
    if (FFlux->GetPosition() != 0) return;
    QByteArray octets(qsizetype(std::max<int64_t>(FFlux->GetSize(), 0)), Qt::Uninitialized);
    // Cut to the bytes really read: the buffer starts uninitialized and a read may return fewer.
    octets.truncate(qsizetype(FFlux->Read(octets.data(), octets.size())));
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(octets);
    } catch (const EExceptionDOM&) {
        throw Exception(LoadResString(SXmlMalForme));
    }
    // Elements and texts in one list: "<A>x<B/></A>" gives A, x, B. Closing tags have no node,
    // which is why reading an element's end has nothing to do.
    FNoeuds = document.SelectNodes(QStringLiteral("//*|//text()"));
    FIndiceNoeud = 0;
}

void TFormateurXml::LireDebutElement(const QString& ANom)
{
    if (!FDocumentCharge) ChargerDocument();
    const TNoeudDOM n = FNoeuds.Item(FIndiceNoeud);
    if (!n || n.NodeType() != CodesDOM::ELEMENT_NODE || n.NodeName() != ANom)
        throw Exception(LoadResString(STypeNoeudInattendu));
    // Reached only on a match: a refused read leaves the index where it was.
    ++FIndiceNoeud;
}

QString TFormateurXml::LireTexte()
{
    if (!FDocumentCharge) ChargerDocument();
    const TNoeudDOM n = FNoeuds.Item(FIndiceNoeud);
    if (!n || n.NodeType() != CodesDOM::TEXT_NODE) return {};
    ++FIndiceNoeud;
    return n.NodeValue();
}

QString TexteObjetPourTrace(IInterface* AObjet)
{
    return Vider(false, [&](TCustomFormateurTexte* F) { F->SerialiserInterface(AObjet, TFSPourTrace::Classe()); });
}

QString XmlObjetPourTrace(IInterface* AObjet)
{
    return Vider(true, [&](TCustomFormateurTexte* F) { F->SerialiserInterface(AObjet, TFSPourTrace::Classe()); });
}

QString TexteEnregistrementPourTrace(const void* AValeur, const TDescriptionRecord& ADescription)
{
    // Cast to char so that field offsets count in bytes. ADescription must be that of the record
    // AValeur points to.
    return Vider(false, [&](TCustomFormateurTexte* F) { EcrireChamps(F, static_cast<const char*>(AValeur), ADescription); });
}

QString XmlEnregistrementPourTrace(const void* AValeur, const TDescriptionRecord& ADescription)
{
    return Vider(true, [&](TCustomFormateurTexte* F) { EcrireChamps(F, static_cast<const char*>(AValeur), ADescription); });
}
