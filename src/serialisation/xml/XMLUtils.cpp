/*
 * Turns DOM trees into UTF-8 XML text or bytes, and reads and writes the values of single nodes.
 * Output starts from the tree's own serialisation; when layout is asked, that text is cut into
 * tokens, with opening tags linked to their closing ones, then copied piece by piece with line
 * breaks and tabs. The declaration is put right last, on the finished text. Typed reads go through
 * one text or attribute read and fall back on the caller's default; typed writes turn the value
 * into text and end in one text writer.
 */
#include "serialisation/xml/XMLUtils.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "core/text/Comparaisons.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"
#include "core/text/UtilitairesChaines.h"
#include <QFileInfo>
#include <vector>

// Also raised for a CDATA section or a processing instruction without its end; only comments have
// a message of their own.
VW_RESOURCESTRING(SBaliseNonFermee, "Balise non fermée");
VW_RESOURCESTRING(SCommentaireNonFerme, "Commentaire non fermé");
VW_RESOURCESTRING(STropDeBalisesFermantes, "Trop de balises fermantes");
VW_RESOURCESTRING(SBooleenXsdIncorrect, "%s n'est pas une valeur correcte pour un type xsd:boolean.");
VW_RESOURCESTRING(SPereSansDocument, "Le noeud XML \"%s\" n'appartient à aucun document");
VW_RESOURCESTRING(SNoeudSansPere, "Le noeud XML \"%s\" n'a pas de père");

namespace {

const QString DeclarationUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
// Shared by writers and readers, so that what AffecterBool writes is what TexteEnBool and
// BooleenXsd accept.
const QString TexteVrai = QStringLiteral("true");
const QString TexteFaux = QStringLiteral("false");

// --- Layout ----------------------------------------------------------------------------------

enum class TypeJeton : uint8_t { Texte, CData, Ouvrant, Fermant, Autonome };

// A slice of the source held as positions, not a copy. The tokens follow one another without a
// gap, so copying from one token's Debut to a later one's Fin gives the source between them
// unchanged.
struct TJeton
{
    // Autonome covers more than "<c/>": comments, processing instructions and "<!" declarations
    // get it too, as none of them opens a level.
    TypeJeton Genre;
    qsizetype Debut;
    qsizetype Fin;   // after the last character
    // Opening tags: the matching closing tag (-1: none up to the end), and what the element holds.
    qsizetype Fermeture = -1;
    // Direct content only: a text inside a child marks the child, not this element. A comment
    // counts as markup here.
    bool AvecBalises = false;
    bool AvecTexte = false;
};

// Blank means codes up to 32. An empty text is blank too; a no-break space (160) is not, and keeps
// its element on one line.
bool EstBlanc(QStringView ATexte)
{
    for (QChar c : ATexte)
        if (c.unicode() > 32) return false;
    return true;
}

// The ">" that ends a tag, quoted values skipped; -1 when there is none.
qsizetype FinDeBalise(const QString& AContenu, qsizetype ADebut)
{
    // Null outside quotes, otherwise the quote that opened the value, so the other kind is plain
    // text within it. In <a b="1>2"> the ">" at index 7 is passed over and the one at index 10
    // returned.
    QChar guillemet;
    for (qsizetype i = ADebut; i < AContenu.size(); ++i) {
        const QChar c = AContenu[i];
        if (!guillemet.isNull()) {
            if (c == guillemet) guillemet = QChar();
        } else if (c == u'"' || c == u'\'') {
            guillemet = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return -1;
}

// One pass, with a stack of open tags. Names are not compared: a closing tag closes the last one
// open, whatever it is called. An element still open at the end raises nothing and keeps Fermeture
// at -1.
std::vector<TJeton> Decouper(const QString& AContenu)
{
    std::vector<TJeton> jetons;
    // Held as indices because jetons may move its elements in memory as it grows.
    std::vector<size_t> ouverts;   // opening tags not closed yet
    // The order matters: the parent is marked before an opening tag is stacked, so the tag counts
    // as its parent's content and not its own. A closing tag is linked before being pushed, while
    // jetons.size() is still the index it is about to get.
    auto noter = [&](TypeJeton AGenre, qsizetype ADebut, qsizetype AFin) {
        // A CDATA section counts as text even when blank or empty, so the element holding it is
        // copied as written.
        const bool texte = AGenre == TypeJeton::CData ||
                           (AGenre == TypeJeton::Texte && !EstBlanc(QStringView(AContenu).sliced(ADebut, AFin - ADebut)));
        if (!ouverts.empty()) {
            TJeton& pere = jetons[ouverts.back()];
            if (texte) pere.AvecTexte = true;
            else if (AGenre == TypeJeton::Ouvrant || AGenre == TypeJeton::Autonome) pere.AvecBalises = true;
        }
        if (AGenre == TypeJeton::Fermant) {
            if (ouverts.empty()) throw Exception(LoadResString(STropDeBalisesFermantes));
            jetons[ouverts.back()].Fermeture = qsizetype(jetons.size());
            ouverts.pop_back();
        }
        jetons.push_back({AGenre, ADebut, AFin});
        if (AGenre == TypeJeton::Ouvrant) ouverts.push_back(jetons.size() - 1);
    };

    const qsizetype n = AContenu.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype debut = AContenu.indexOf(u'<', pos);
        if (debut < 0) {
            noter(TypeJeton::Texte, pos, n);
            break;
        }
        if (debut > pos) noter(TypeJeton::Texte, pos, debut);
        const QStringView reste = QStringView(AContenu).sliced(debut);
        qsizetype fin;
        TypeJeton genre = TypeJeton::Autonome;
        // These forms come before the general case because a quote or a ">" inside them has no
        // meaning for a tag.
        if (reste.startsWith(u"<!--")) {
            // Searching from the fourth character on keeps the opening dashes of "<!-->" from
            // serving as the end.
            fin = AContenu.indexOf(u"-->", debut + 4);
            if (fin < 0) throw Exception(LoadResString(SCommentaireNonFerme));
            fin += 3;
        } else if (reste.startsWith(u"<![CDATA[")) {
            fin = AContenu.indexOf(u"]]>", debut + 9);
            if (fin < 0) throw Exception(LoadResString(SBaliseNonFermee));
            fin += 3;
            genre = TypeJeton::CData;
        } else if (reste.startsWith(u"<?")) {
            fin = AContenu.indexOf(u"?>", debut + 2);
            if (fin < 0) throw Exception(LoadResString(SBaliseNonFermee));
            fin += 2;
        } else {
            fin = FinDeBalise(AContenu, debut + 1);
            if (fin < 0) throw Exception(LoadResString(SBaliseNonFermee));
            // fin still stands on the ">" here, so the character before it tells "<c/>" from
            // "<c>"; it moves past the ">" only afterwards.
            if (reste.startsWith(u"</")) genre = TypeJeton::Fermant;
            else if (!reste.startsWith(u"<!") && AContenu[fin - 1] != u'/') genre = TypeJeton::Ouvrant;
            ++fin;
        }
        noter(genre, debut, fin);
        pos = fin;
    }
    return jetons;
}

} // namespace

// Elements holding only markup are opened out, one child per line; the others are copied in one
// piece up to their closing tag. <a><b>x</b></a> gives <a> at level 0, <b>x</b> whole at level 1,
// then </a> back at level 0.
QString TXMLUtils::FormaterXML(const QString& AContenu)
{
    const std::vector<TJeton> jetons = Decouper(AContenu);
    QString r;
    // A quarter more leaves room for the added breaks and tabs; it is only an estimate, and r
    // grows beyond it if needed.
    r.reserve(AContenu.size() + AContenu.size() / 4);
    qsizetype niveau = 0;
    // appended in place: a line's break and indent made as a string of its own cost more than the line
    auto ligne = [&] {
        // No break before the first line.
        if (r.isEmpty()) return;
        r += u"\r\n";
        r.resize(r.size() + niveau, u'\t');
    };
    auto copier = [&](const TJeton& ADe, const TJeton& AA) { r += QStringView(AContenu).sliced(ADe.Debut, AA.Fin - ADe.Debut); };

    // Here every text is between elements of an element that holds elements only (or of the
    // document): blanks there are layout, anything else is kept as it stands.
    for (size_t i = 0; i < jetons.size(); ++i) {
        const TJeton& j = jetons[i];
        switch (j.Genre) {
        case TypeJeton::Texte:
            // This break leaves the switch: a blank text adds nothing, not even an empty line.
            if (EstBlanc(QStringView(AContenu).sliced(j.Debut, j.Fin - j.Debut))) break;
            [[fallthrough]];
        case TypeJeton::CData:
        case TypeJeton::Autonome:
            ligne();
            copier(j, j);
            break;
        case TypeJeton::Ouvrant:
            ligne();
            // With no content both flags are false, so <a></a> and <a>   </a> take the other
            // branch and stay as written.
            if (j.AvecBalises && !j.AvecTexte) {
                copier(j, j);
                ++niveau;
            } else {
                // Text, mixed or empty content: the element on one line, exactly as it is.
                const size_t fin = j.Fermeture < 0 ? jetons.size() - 1 : size_t(j.Fermeture);
                copier(j, jetons[fin]);
                i = fin;
            }
            break;
        case TypeJeton::Fermant:
            // Reached only for elements that were opened out, since the loop jumps over the
            // closing tag of the others; each decrement thus answers an increment and niveau never
            // falls below 0. It comes before ligne() so that the closing tag lines up with its
            // opening one.
            --niveau;
            ligne();
            copier(j, j);
            break;
        }
    }
    return r;
}

// Edits only the encoding and leaves the rest of the text alone. A declaration without its "?>"
// comes back unchanged.
QString DetailXMLUtils::CorrigerDeclaration(const QString& ATexte)
{
    // Only "<?xml" followed by a blank or "?>" is a declaration: another processing instruction
    // first ("<?xml-stylesheet", "<?pi") gets the declaration in front of it.
    const bool declaration = ATexte.startsWith(u"<?xml") && ATexte.size() > 5 && (ATexte[5] == u'?' || ATexte[5].unicode() <= 32);
    if (!declaration) return DeclarationUtf8 + QStringLiteral("\r\n") + ATexte;
    const qsizetype finDeclaration = ATexte.indexOf(u"?>", 5);
    if (finDeclaration < 0) return ATexte;

    // The pseudo-attributes, each value quoted with ' or ", never read past the declaration.
    qsizetype apresVersion = -1, debutEncodage = -1, finEncodage = -1;
    // Starts just after "<?xml" and reads one name="value" pair per turn. Anything else ends the
    // loop, with what was found so far kept.
    for (qsizetype i = 5; i < finDeclaration;) {
        while (i < finDeclaration && ATexte[i].unicode() <= 32) ++i;
        const qsizetype egal = ATexte.indexOf(u'=', i);
        if (egal < 0 || egal >= finDeclaration) break;
        const QStringView nom = QStringView(ATexte).sliced(i, egal - i).trimmed();
        qsizetype debut = egal + 1;
        while (debut < finDeclaration && ATexte[debut].unicode() <= 32) ++debut;
        if (debut >= finDeclaration || (ATexte[debut] != u'"' && ATexte[debut] != u'\'')) break;
        const qsizetype fin = ATexte.indexOf(ATexte[debut], debut + 1);
        if (fin < 0 || fin >= finDeclaration) break;
        if (nom == u"version") apresVersion = fin + 1;
        if (nom == u"encoding") {
            debutEncodage = debut + 1;
            finEncodage = fin;
        }
        i = fin + 1;
    }
    QString r = ATexte;
    if (debutEncodage >= 0) {
        // Case is ignored, so a declared "utf-8" stays in the letters it was written in.
        if (QStringView(ATexte).sliced(debutEncodage, finEncodage - debutEncodage).compare(u"UTF-8", Qt::CaseInsensitive) != 0)
            r.replace(debutEncodage, finEncodage - debutEncodage, QStringLiteral("UTF-8"));
        return r;
    }
    // XML wants encoding after version and before standalone. In <?xml version="1.0"?> the
    // version's closing quote is at 18, so the insertion is at 19; with no version it goes just
    // before "?>".
    r.insert(apresVersion >= 0 ? apresVersion : finDeclaration, QStringLiteral(" encoding=\"UTF-8\""));
    return r;
}

// --- Documents ----------------------------------------------------------------------------------

TDocumentDOM TXMLUtils::NouveauDocument()
{
    return TDocumentDOM::Creer();
}

TDocumentDOM TXMLUtils::NouveauDocumentAvecRacine(const QString& ARacine)
{
    TDocumentDOM document = NouveauDocument();
    // Appended before the root, as a declaration must come first in the document.
    document.AppendChild(document.CreateProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    document.AppendChild(document.CreateElement(ARacine));
    return document;
}

QString TXMLUtils::DocumentEnChaine(const TDocumentDOM& ADocument, bool AFormater)
{
    const QString texte = ADocument.Xml();
    return DetailXMLUtils::CorrigerDeclaration(AFormater ? FormaterXML(texte) : texte);
}

QByteArray TXMLUtils::DocumentEnOctets(const TDocumentDOM& ADocument)
{
    // The direct path must give the same bytes as DocumentEnChaine without layout: declaration, CR
    // LF, then the writer's text. A change in CorrigerDeclaration has to be followed here.
    const QByteArray octets = ADocument.XmlUtf8();
    // The writer leaves the declaration out; text starting with another processing instruction
    // named "xml..." takes the text path, which tells the two apart.
    if (octets.startsWith("<?xml")) return DocumentEnChaine(ADocument, false).toUtf8();
    return DeclarationUtf8.toUtf8() + "\r\n" + octets;
}

void TXMLUtils::SauverDocument(const TDocumentDOM& ADocument, const QString& AFichier)
{
    // Built before the file is opened, so an error raised by the layout leaves the file untouched.
    const QString texte = DocumentEnChaine(ADocument, true);
    // Opened without emptying it: the new content replaces the old one only once written whole.
    const uint16_t mode = QFileInfo::exists(AFichier) ? ModesFichier::fmOpenReadWrite : ModesFichier::fmCreate;
    TFichierTexte(AFichier, mode).EcrireContenu(texte, TEncoding::UTF8());
}

void TXMLUtils::SauverDocument(const TDocumentDOM& ADocument, TStream& AStream, bool AFormater)
{
    const QByteArray octets = AFormater ? DocumentEnChaine(ADocument, true).toUtf8() : DocumentEnOctets(ADocument);
    AStream.WriteBuffer(octets.constData(), octets.size());
}

// --- Reading -----------------------------------------------------------------------------------

QString TXMLUtils::ValeurAttribut(const TNoeudDOM& ANoeud, const QString& AAttributName)
{
    // A nil node, an absent attribute and an empty one all give an empty string, so the typed
    // reads return their default for the three alike.
    return ANoeud ? ANoeud.GetAttribute(AAttributName) : QString();
}

// An element gives its first direct text child, any other node its own value. ADefaut stands for a
// missing node or an element without text child; an invalid path still raises.
QString TXMLUtils::ValeurTexte(const TNoeudDOM& ANoeud, const QString& AXPath, const QString& ADefaut)
{
    if (!ANoeud) return ADefaut;
    const TNoeudDOM cible = AXPath.isEmpty() ? ANoeud : ANoeud.SelectNode(AXPath);
    if (!cible) return ADefaut;
    if (!cible.EstElement()) return cible.NodeValue();
    const TListeNoeudsDOM fils = cible.ChildNodes();
    for (int32_t i = 0; i < fils.Length(); ++i)
        if (fils.Item(i).NodeType() == CodesDOM::TEXT_NODE) return fils.Item(i).NodeValue();
    return ADefaut;
}

namespace {

// Only an empty text gives the default. Any other text that is neither "1" nor "true", in any
// case, is false: "yes" with a default of true gives false.
bool TexteEnBool(const QString& ATexte, bool ADefaut)
{
    if (ATexte.isEmpty()) return ADefaut;
    int32_t difference;
    // The comparison answers true for texts that differ, hence the negation; what it puts in
    // difference is not used.
    return ATexte == u"1" || !ComparerChainesSansCasse(ATexte, TexteVrai, difference);
}

int32_t TexteEnInt(const QString& ATexte, int32_t ADefaut)
{
    int32_t v;
    return TryStrToInt(ATexte, v) ? v : ADefaut;
}

} // namespace

bool TXMLUtils::ValeurBool(const TNoeudDOM& ANoeud, const QString& AXPath, bool ADefaut)
{
    // The empty inner default makes a missing node look like an empty text, which TexteEnBool
    // turns into ADefaut.
    return TexteEnBool(ValeurTexte(ANoeud, AXPath, QString()), ADefaut);
}

bool TXMLUtils::ValeurAttributBool(const TNoeudDOM& ANoeud, const QString& AAttributName, bool ADefaut)
{
    return TexteEnBool(ValeurAttribut(ANoeud, AAttributName), ADefaut);
}

int32_t TXMLUtils::ValeurInt(const TNoeudDOM& ANoeud, const QString& AXPath, int32_t ADefaut)
{
    return TexteEnInt(ValeurTexte(ANoeud, AXPath, QString()), ADefaut);
}

int32_t TXMLUtils::ValeurTexteInt(const TNoeudDOM& ANoeud, int32_t ADefaut)
{
    return ValeurInt(ANoeud, QString(), ADefaut);
}

int32_t TXMLUtils::ValeurAttributInt(const TNoeudDOM& ANoeud, const QString& AAttributName, int32_t ADefaut)
{
    return TexteEnInt(ValeurAttribut(ANoeud, AAttributName), ADefaut);
}

uint32_t TXMLUtils::ValeurCardinal(const TNoeudDOM& ANoeud, const QString& AXPath, uint32_t ADefaut)
{
    int64_t v;
    // Read on 64 bits so that values outside the range show up instead of wrapping: "4294967295"
    // passes, "4294967296" and "-1" give the default.
    if (!TryStrToInt64(ValeurTexte(ANoeud, AXPath, QString()), v) || v < 0 || v > 0xFFFFFFFFll) return ADefaut;
    return uint32_t(v);
}

uint32_t TXMLUtils::ValeurTexteCardinal(const TNoeudDOM& ANoeud, uint32_t ADefaut)
{
    return ValeurCardinal(ANoeud, QString(), ADefaut);
}

int64_t TXMLUtils::ValeurInt64(const TNoeudDOM& ANoeud, const QString& AXPath, int64_t ADefaut)
{
    int64_t v;
    return TryStrToInt64(ValeurTexte(ANoeud, AXPath, QString()), v) ? v : ADefaut;
}

// --- Writing -----------------------------------------------------------------------------------

void TXMLUtils::AffecterAttribut(TNoeudDOM ANoeud, const QString& AAttributName, const QString& AValeur)
{
    // The node is a handle passed by value: the copy refers to the caller's node, so the change is
    // made in its tree. Removing an absent attribute does nothing.
    if (AValeur.isEmpty()) ANoeud.RemoveAttribute(AAttributName);
    else ANoeud.SetAttribute(AAttributName, AValeur);
}

void TXMLUtils::AffecterAttributNS(TNoeudDOM ANoeud, const QString&, const QString& AAttributName, const QString& AValeur)
{
    AffecterAttribut(ANoeud, AAttributName, AValeur);
}

// Changes one text node at most: <t>un<x/>deux</t> given "trois" becomes <t>trois<x/>deux</t>.
void TXMLUtils::AffecterTexte(TNoeudDOM ANoeud, const QString& AValeur)
{
    const TListeNoeudsDOM fils = ANoeud.ChildNodes();
    for (int32_t i = 0; i < fils.Length(); ++i) {
        TNoeudDOM texte = fils.Item(i);
        if (texte.NodeType() != CodesDOM::TEXT_NODE) continue;
        if (AValeur.isEmpty()) ANoeud.RemoveChild(texte);
        else texte.SetNodeValue(AValeur);
        // Stops at the first text child, and so does not walk the list further after a removal.
        return;
    }
    // The new text goes after the existing children and is made by the node's own document,
    // because the DOM refuses nodes of another one.
    if (!AValeur.isEmpty()) ANoeud.AppendChild(ANoeud.OwnerDocument().CreateTextNode(AValeur));
}

void TXMLUtils::AffecterBool(TNoeudDOM ANoeud, bool AValeur)
{
    AffecterTexte(ANoeud, AValeur ? TexteVrai : TexteFaux);
}

TNoeudDOM TXMLUtils::AjouterNoeudFils(TNoeudDOM ANoeudPere, const TNoeudDOM& ANoeudFils)
{
    return ANoeudPere.AppendChild(ANoeudFils);
}

namespace {
// A document has no owner document, so passing one as the parent raises here, before any child is
// created. A root is added with AppendChild, as NouveauDocumentAvecRacine does.
TDocumentDOM DocumentDuPere(const TNoeudDOM& ANoeudPere)
{
    TDocumentDOM document = ANoeudPere.OwnerDocument();
    if (!document) throw EExceptionDOM(Format(LoadResString(SPereSansDocument), ANoeudPere.NodeName()));
    return document;
}
} // namespace

TNoeudDOM TXMLUtils::AjouterNoeudFils(TNoeudDOM ANoeudPere, const QString& ANomFils)
{
    return ANoeudPere.AppendChild(DocumentDuPere(ANoeudPere).CreateElement(ANomFils));
}

TNoeudDOM TXMLUtils::AjouterNoeudFilsNS(TNoeudDOM ANoeudPere, const QString& ANamespace, const QString& ANomFils)
{
    return ANoeudPere.AppendChild(DocumentDuPere(ANoeudPere).CreateElementNS(ANamespace, ANomFils));
}

TNoeudDOM TXMLUtils::AjouterNoeudTexte(TNoeudDOM ANoeudPere, const QString& ANomFils, const QString& AValeur)
{
    TNoeudDOM fils = AjouterNoeudFils(ANoeudPere, ANomFils);
    // With an empty value the element has no text child, so ValeurTexte later gives its caller's
    // default.
    if (!AValeur.isEmpty()) AffecterTexte(fils, AValeur);
    return fils;
}

TNoeudDOM TXMLUtils::AjouterNoeudCard(TNoeudDOM ANoeudPere, const QString& ANomFils, uint32_t AValeur)
{
    return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

TNoeudDOM TXMLUtils::AjouterNoeudInt(TNoeudDOM ANoeudPere, const QString& ANomFils, int32_t AValeur)
{
    return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

TNoeudDOM TXMLUtils::AjouterNoeudInt64(TNoeudDOM ANoeudPere, const QString& ANomFils, int64_t AValeur)
{
    return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

TNoeudDOM TXMLUtils::AjouterNoeudBool(TNoeudDOM ANoeudPere, const QString& ANomFils, bool AValeur)
{
    return AjouterNoeudTexte(ANoeudPere, ANomFils, AValeur ? TexteVrai : TexteFaux);
}

void TXMLUtils::SupprimerNoeud(const TNoeudDOM& ANoeud)
{
    // A node already removed has no parent either, so removing it twice raises.
    TNoeudDOM pere = ANoeud.ParentNode();
    if (!pere) throw EExceptionDOM(Format(LoadResString(SNoeudSansPere), ANoeud.NodeName()));
    pere.RemoveChild(ANoeud);
}

// --- Free functions ---------------------------------------------------------------------------------

TNoeudDOM SelectionnerNoeud(const TNoeudDOM& ANoeud, const QString& AXPath)
{
    return ANoeud.SelectNode(AXPath);
}

TListeNoeudsDOM SelectionnerNoeuds(const TNoeudDOM& ANoeud, const QString& AXPath)
{
    return ANoeud.SelectNodes(AXPath);
}

bool ExisteNoeud(const TNoeudDOM& ANoeud, const QString& AXPath)
{
    return !ANoeud.SelectNode(AXPath).EstNil();
}

// Stricter than TexteEnBool: case counts and there is no default, so "TRUE" or an empty text
// raises.
bool BooleenXsd(const QString& ATexte)
{
    if (ATexte == TexteFaux || ATexte == u"0") return false;
    if (ATexte == TexteVrai || ATexte == u"1") return true;
    throw EConvertError(Format(LoadResString(SBooleenXsdIncorrect), ATexte));
}
