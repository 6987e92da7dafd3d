#pragma once
// The helpers through which every XML file of the system is built and read. They fix what the
// files share: a declaration of version 1.0 in UTF-8, Booleans as "true" / "false", integers in
// decimal, an empty value removing an attribute or a text, the caller's default for a value
// missing or unreadable, and files laid out one element per line, one tab per level, CR LF line
// ends, UTF-8 with a byte-order mark.
#include "core/ClasseFinalisable.h"
#include "serialisation/xml/DOM.h"
#include <QString>
#include <cstdint>

class TStream;

class TXMLUtils : public TClasseNonInstanciable
{
    VW_CLASS(TXMLUtils, TClasseNonInstanciable)
public:
    // --- Documents ---
    static TDocumentDOM NouveauDocument();
    // With the declaration and an element ARacine.
    static TDocumentDOM NouveauDocumentAvecRacine(const QString& ARacine);
    // The document's text, laid out when asked, always with a UTF-8 declaration first.
    static QString DocumentEnChaine(const TDocumentDOM& ADocument, bool AFormater);
    // DocumentEnChaine(ADocument, false) as UTF-8 bytes, without the trip through UTF-16 (journals
    // rewritten at every event).
    static QByteArray DocumentEnOctets(const TDocumentDOM& ADocument);
    // Laid out, UTF-8 with its mark; the file's old content stays whole until the new one is
    // complete. The folder must exist (EFCreateError otherwise).
    static void SauverDocument(const TDocumentDOM& ADocument, const QString& AFichier);
    // The UTF-8 bytes at the stream's position, without a mark.
    static void SauverDocument(const TDocumentDOM& ADocument, TStream& AStream, bool AFormater);
    // One element per line indented by tabs where an element holds elements only; text values
    // are never changed. Raises "Balise non fermée", "Commentaire non fermé" and
    // "Trop de balises fermantes".
    static QString FormaterXML(const QString& AContenu);

    // --- Reading: never raise for a missing node, attribute or text, nor for an unreadable
    // number; AXPath empty reads ANoeud itself ---
    static QString ValeurAttribut(const TNoeudDOM& ANoeud, const QString& AAttributName);
    static QString ValeurTexte(const TNoeudDOM& ANoeud, const QString& AXPath, const QString& ADefaut);
    static bool ValeurBool(const TNoeudDOM& ANoeud, const QString& AXPath, bool ADefaut);
    static bool ValeurAttributBool(const TNoeudDOM& ANoeud, const QString& AAttributName, bool ADefaut);
    static int32_t ValeurInt(const TNoeudDOM& ANoeud, const QString& AXPath, int32_t ADefaut);
    static int32_t ValeurTexteInt(const TNoeudDOM& ANoeud, int32_t ADefaut);
    static int32_t ValeurAttributInt(const TNoeudDOM& ANoeud, const QString& AAttributName, int32_t ADefaut);
    static uint32_t ValeurCardinal(const TNoeudDOM& ANoeud, const QString& AXPath, uint32_t ADefaut);
    static uint32_t ValeurTexteCardinal(const TNoeudDOM& ANoeud, uint32_t ADefaut);
    static int64_t ValeurInt64(const TNoeudDOM& ANoeud, const QString& AXPath, int64_t ADefaut);

    // --- Writing ---
    // An empty value removes the attribute.
    static void AffecterAttribut(TNoeudDOM ANoeud, const QString& AAttributName, const QString& AValeur);
    // On an element, the same as AffecterAttribut: the namespace is not used.
    static void AffecterAttributNS(TNoeudDOM ANoeud, const QString& ANamespace, const QString& AAttributName,
                                   const QString& AValeur);
    // The first text child takes the value, or goes when the value is empty.
    static void AffecterTexte(TNoeudDOM ANoeud, const QString& AValeur);
    static void AffecterBool(TNoeudDOM ANoeud, bool AValeur);
    static TNoeudDOM AjouterNoeudFils(TNoeudDOM ANoeudPere, const TNoeudDOM& ANoeudFils);
    // The parent must belong to a document: it cannot be the document itself.
    static TNoeudDOM AjouterNoeudFils(TNoeudDOM ANoeudPere, const QString& ANomFils);
    static TNoeudDOM AjouterNoeudFilsNS(TNoeudDOM ANoeudPere, const QString& ANamespace, const QString& ANomFils);
    static TNoeudDOM AjouterNoeudTexte(TNoeudDOM ANoeudPere, const QString& ANomFils, const QString& AValeur);
    static TNoeudDOM AjouterNoeudCard(TNoeudDOM ANoeudPere, const QString& ANomFils, uint32_t AValeur);
    static TNoeudDOM AjouterNoeudInt(TNoeudDOM ANoeudPere, const QString& ANomFils, int32_t AValeur);
    static TNoeudDOM AjouterNoeudInt64(TNoeudDOM ANoeudPere, const QString& ANomFils, int64_t AValeur);
    static TNoeudDOM AjouterNoeudBool(TNoeudDOM ANoeudPere, const QString& ANomFils, bool AValeur);
    // The node must have a parent.
    static void SupprimerNoeud(const TNoeudDOM& ANoeud);
};

namespace DetailXMLUtils {
// The XML declaration at the head of the text made to say UTF-8 (added when there is none).
QString CorrigerDeclaration(const QString& ATexte);
} // namespace DetailXMLUtils

// Any node or document.
TNoeudDOM SelectionnerNoeud(const TNoeudDOM& ANoeud, const QString& AXPath);
TListeNoeudsDOM SelectionnerNoeuds(const TNoeudDOM& ANoeud, const QString& AXPath);
bool ExisteNoeud(const TNoeudDOM& ANoeud, const QString& AXPath);
// "false" or "0", "true" or "1", exactly; anything else raises EConvertError.
bool BooleenXsd(const QString& ATexte);
