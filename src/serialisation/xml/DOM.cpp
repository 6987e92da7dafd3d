#include "serialisation/xml/DOM.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

VW_RESOURCESTRING(SNoeudXmlNil, "Erreur interne : opération sur un noeud XML nil");
VW_RESOURCESTRING(SNomXmlIncorrect, "Nom XML incorrect : \"%s\"");
VW_RESOURCESTRING(SPrefixeSansEspaceDeNoms, "Le nom \"%s\" a un préfixe sans espace de noms");
VW_RESOURCESTRING(SCaractereInterditXml, "Le caractère U+%.4x ne peut figurer dans un document XML");
VW_RESOURCESTRING(SContenuXmlIncorrect, "La séquence \"%s\" ne peut figurer dans ce noeud XML");
VW_RESOURCESTRING(SNoeudAutreDocument, "Le noeud XML appartient à un autre document");
VW_RESOURCESTRING(SHierarchieXmlIncorrecte, "Le noeud XML \"%s\" ne peut être placé sous le noeud \"%s\"");
VW_RESOURCESTRING(SPasUnFilsXml, "Le noeud XML \"%s\" n'est pas un fils du noeud \"%s\"");
VW_RESOURCESTRING(SPasUnElementXml, "Le noeud XML \"%s\" n'est pas un élément");
VW_RESOURCESTRING(SXPathIncorrect, "Expression XPath incorrecte : \"%s\" (%s)");
VW_RESOURCESTRING(SXPathSansNoeuds, "L'expression XPath \"%s\" ne sélectionne pas de noeuds");
VW_RESOURCESTRING(SDocumentXmlIncorrect, "Document XML incorrect (ligne %d, colonne %d) : %s");
VW_RESOURCESTRING(SDocumentXmlTropGros, "Document XML trop volumineux (%d octets)");
VW_RESOURCESTRING(SDocumentXmlTropProfond, "Document XML refusé : ses éléments s'imbriquent sur plus de %d niveaux");
VW_RESOURCESTRING(SDocumentXmlTexteTropLong, "Document XML refusé : un de ses textes dépasse %d octets");
VW_RESOURCESTRING(SDocumentXmlTropDAttributs, "Document XML refusé : un élément a plus de %d attributs ou déclarations d'espaces de noms");
VW_RESOURCESTRING(STypeDocumentRefuse,
                  "Document XML refusé : il déclare un type de document (DOCTYPE), que ce programme n'accepte pas");
VW_RESOURCESTRING(SMemoireXml, "Mémoire insuffisante pour le document XML");
VW_RESOURCESTRING(SEspacesSelectionIncorrects, "Déclaration d'espaces de noms incorrecte : \"%s\"");

namespace DetailDOM {

struct TDocumentPartage
{
    explicit TDocumentPartage(xmlDocPtr ADoc) : Doc(ADoc) {}
    TDocumentPartage(const TDocumentPartage&) = delete;
    TDocumentPartage& operator=(const TDocumentPartage&) = delete;

    ~TDocumentPartage()
    {
        if (ContexteXPath) xmlXPathFreeContext(ContexteXPath);
        // a document still being parsed is the parser's
        if (Emprunte) return;
        // Roots first, all read before any is freed: a detached node may hang under another one.
        std::vector<xmlNodePtr> racines;
        for (xmlNodePtr n : Detaches)
            if (n->parent == nullptr) racines.push_back(n);
        for (xmlNodePtr n : racines) xmlFreeNode(n);
        xmlFreeDoc(Doc);
    }

    xmlDocPtr Doc;
    bool Emprunte = false;
    // Nodes made by the program or taken out of the tree: freed with the document when they
    // are still out of it.
    std::unordered_set<xmlNodePtr> Detaches;
    // Prefix and namespace of the XPath selections, in declaration order.
    std::vector<std::pair<QByteArray, QByteArray>> EspacesSelection;
    // Made at the first selection and kept: a new context registers every XPath function anew.
    // Dropped when the namespaces change.
    xmlXPathContextPtr ContexteXPath = nullptr;
};

} // namespace DetailDOM

using DetailDOM::TDocumentPartage;

namespace {

void InitialiserLibxml()
{
    static std::once_flag fait;
    std::call_once(fait, [] { xmlInitParser(); });
}

const xmlChar* X(const QByteArray& AOctets)
{
    return reinterpret_cast<const xmlChar*>(AOctets.constData());
}

QString Q(const xmlChar* ATexte)
{
    return ATexte ? QString::fromUtf8(reinterpret_cast<const char*>(ATexte)) : QString();
}

template <typename T>
T* NonNul(T* APointeur)
{
    if (!APointeur) throw EOutOfMemory(LoadResString(SMemoireXml));
    return APointeur;
}

// XML 1.0 characters only: a text that holds others could be written but never read back.
void VerifierCaracteres(const QString& ATexte)
{
    const qsizetype n = ATexte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = ATexte[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(ATexte[i + 1].unicode())) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            throw EExceptionDOM(Format(LoadResString(SCaractereInterditXml), int32_t(c)));
    }
}

void RefuserSequence(const QString& ATexte, const char* ASequence)
{
    if (ATexte.contains(QLatin1String(ASequence)))
        throw EExceptionDOM(Format(LoadResString(SContenuXmlIncorrect), ASequence));
}

// What each kind of node may hold, as the writer will write it.
void VerifierContenu(xmlElementType AType, const QString& AValeur)
{
    VerifierCaracteres(AValeur);
    switch (AType) {
    case XML_COMMENT_NODE:
        RefuserSequence(AValeur, "--");
        if (AValeur.endsWith(QLatin1Char('-'))) throw EExceptionDOM(Format(LoadResString(SContenuXmlIncorrect), "-"));
        break;
    case XML_PI_NODE: RefuserSequence(AValeur, "?>"); break;
    case XML_CDATA_SECTION_NODE: RefuserSequence(AValeur, "]]>"); break;
    default: break;
    }
}

QByteArray NomQualifieValide(const QString& ANom)
{
    const QByteArray nom = ANom.toUtf8();
    if (ANom.isEmpty() || xmlValidateQName(X(nom), 0) != 0)
        throw EExceptionDOM(Format(LoadResString(SNomXmlIncorrect), ANom));
    return nom;
}

QByteArray NomQualifie(const xmlNode* ANoeud)
{
    QByteArray nom(reinterpret_cast<const char*>(ANoeud->name));
    if (ANoeud->ns && ANoeud->ns->prefix) nom = QByteArray(reinterpret_cast<const char*>(ANoeud->ns->prefix)) + ':' + nom;
    return nom;
}

// Whether ANom is the node's qualified name, compared in place: lookups run for every attribute
// of every element read, and building each name cost an allocation.
bool APourNomQualifie(const xmlNode* ANoeud, const char* ANom, size_t ALongueur)
{
    const char* nom = reinterpret_cast<const char*>(ANoeud->name);
    if (ANoeud->ns && ANoeud->ns->prefix) {
        const char* prefixe = reinterpret_cast<const char*>(ANoeud->ns->prefix);
        const size_t p = strlen(prefixe);
        if (p + 1 > ALongueur || memcmp(prefixe, ANom, p) != 0 || ANom[p] != ':') return false;
        ANom += p + 1;
        ALongueur -= p + 1;
    }
    return strlen(nom) == ALongueur && memcmp(nom, ANom, ALongueur) == 0;
}

xmlAttrPtr TrouverAttribut(xmlNodePtr AElement, const char* ANom, size_t ALongueur)
{
    for (xmlAttrPtr a = AElement->properties; a; a = a->next)
        if (APourNomQualifie(reinterpret_cast<xmlNodePtr>(a), ANom, ALongueur)) return a;
    return nullptr;
}

xmlAttrPtr TrouverAttribut(xmlNodePtr AElement, const QByteArray& ANom)
{
    return TrouverAttribut(AElement, ANom.constData(), size_t(ANom.size()));
}

// An attribute name in UTF-8 without a heap allocation when it is short and ASCII (all of them
// in practice), else through toUtf8.
xmlAttrPtr TrouverAttribut(xmlNodePtr AElement, QStringView ANom)
{
    char tampon[64];
    const qsizetype n = ANom.size();
    if (n < qsizetype(sizeof tampon)) {
        const char16_t* c = reinterpret_cast<const char16_t*>(ANom.constData());
        qsizetype i = 0;
        for (; i < n && c[i] < 0x80; ++i) tampon[i] = char(c[i]);
        if (i == n) return TrouverAttribut(AElement, tampon, size_t(n));
    }
    return TrouverAttribut(AElement, ANom.toUtf8());
}

// Text children only: entity references are never expanded (no document here declares any).
QString ValeurAttributNoeud(const xmlAttr* AAttribut)
{
    // the usual attribute: one text child, decoded straight from libxml2's buffer
    const xmlNode* seul = AAttribut->children;
    if (seul && !seul->next && seul->type == XML_TEXT_NODE && seul->content && seul->content[0])
        return QString::fromUtf8(reinterpret_cast<const char*>(seul->content));
    QByteArray v;
    for (const xmlNode* t = AAttribut->children; t; t = t->next)
        if (t->type == XML_TEXT_NODE && t->content) v += reinterpret_cast<const char*>(t->content);
    return QString::fromUtf8(v);
}

void RemplacerValeurAttribut(xmlDocPtr ADoc, xmlAttrPtr AAttribut, const QByteArray& AValeur)
{
    // xmlNodeSetContent would read "&" as the start of an entity reference: a plain text node.
    xmlNodePtr texte = NonNul(xmlNewDocText(ADoc, X(AValeur)));
    xmlFreeNodeList(AAttribut->children);
    texte->parent = reinterpret_cast<xmlNodePtr>(AAttribut);
    AAttribut->children = AAttribut->last = texte;
}

QByteArray TexteDe(xmlNodePtr ANoeud)
{
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> tampon(NonNul(xmlBufferCreate()), xmlBufferFree);
    xmlSaveCtxtPtr s = NonNul(xmlSaveToBuffer(tampon.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML));
    xmlSaveTree(s, ANoeud);
    xmlSaveClose(s);
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(tampon.get())), xmlBufferLength(tampon.get()));
}

void NoterErreurXPath(void* AMessage, xmlErrorPtr AErreur)
{
    if (AMessage && AErreur && AErreur->message)
        *static_cast<QString*>(AMessage) = QString::fromUtf8(AErreur->message).trimmed();
}

struct TParcours;
struct TBalayage;

// What the parse of an outside document notes through its hooks (the parser's _private).
struct TEtatLecture
{
    bool TypeDeclare = false;
    int32_t ProfondeurMax = 0;   // 0: the parser's own limit
    bool TropProfond = false;
    // a text past the tree's limit, found by Balayer (the tree's parse notes it itself)
    bool TexteTropLong = false;
    TParcours* Parcours = nullptr;
    TBalayage* Balayage = nullptr;
};

void RefuserTypeDeDocument(void* AContexte, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    static_cast<TEtatLecture*>(contexte->_private)->TypeDeclare = true;
    xmlStopParser(contexte);
}

void DebutElementLimite(void* AContexte, const xmlChar* ANomLocal, const xmlChar* APrefixe, const xmlChar* AEspace,
                        int ANbEspaces, const xmlChar** AEspaces, int ANbAttributs, int ANbParDefaut, const xmlChar** AAttributs)
{
    xmlSAX2StartElementNs(AContexte, ANomLocal, APrefixe, AEspace, ANbEspaces, AEspaces, ANbAttributs, ANbParDefaut, AAttributs);
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    auto* etat = static_cast<TEtatLecture*>(contexte->_private);
    // the root is at depth 1
    if (contexte->nodeNr > etat->ProfondeurMax) {
        etat->TropProfond = true;
        xmlStopParser(contexte);
    }
}

void ForcerEncodageUtf8(xmlDocPtr ADoc)
{
    // With no encoding the writer puts non-ASCII characters of attributes as references.
    if (ADoc->encoding) xmlFree(const_cast<xmlChar*>(ADoc->encoding));
    ADoc->encoding = NonNul(xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8")));
}

} // namespace

// --- TNoeudDOM --------------------------------------------------------------------------------

TNoeudDOM::TNoeudDOM(std::shared_ptr<TDocumentPartage> ADocument, _xmlNode* ANoeud)
    : FDocument(std::move(ADocument)), FNoeud(ANoeud)
{
}

void TNoeudDOM::VerifierNonNil() const
{
    if (!FNoeud) throw EExceptionDOM(LoadResString(SNoeudXmlNil));
}

int32_t TNoeudDOM::NodeType() const
{
    VerifierNonNil();
    switch (FNoeud->type) {
    case XML_HTML_DOCUMENT_NODE: return CodesDOM::DOCUMENT_NODE;
    default: return int32_t(FNoeud->type);
    }
}

QString TNoeudDOM::NodeName() const
{
    VerifierNonNil();
    switch (FNoeud->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        if (!FNoeud->ns || !FNoeud->ns->prefix) return Q(FNoeud->name);
        return QString::fromUtf8(NomQualifie(FNoeud));
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE: return QStringLiteral("#document");
    default: return Q(FNoeud->name);
    }
}

QString TNoeudDOM::LocalName() const
{
    VerifierNonNil();
    if (FNoeud->type != XML_ELEMENT_NODE && FNoeud->type != XML_ATTRIBUTE_NODE) return QString();
    const QString nom = Q(FNoeud->name);   // a name made without a namespace may keep its prefix
    const qsizetype deuxPoints = nom.indexOf(QLatin1Char(':'));
    return deuxPoints < 0 ? nom : nom.mid(deuxPoints + 1);
}

QString TNoeudDOM::NodeValue() const
{
    VerifierNonNil();
    switch (FNoeud->type) {
    case XML_ATTRIBUTE_NODE: return ValeurAttributNoeud(reinterpret_cast<xmlAttrPtr>(FNoeud));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return Q(FNoeud->content);
    default: return QString();
    }
}

void TNoeudDOM::SetNodeValue(const QString& AValeur)
{
    VerifierNonNil();
    switch (FNoeud->type) {
    case XML_ATTRIBUTE_NODE:
        VerifierCaracteres(AValeur);
        RemplacerValeurAttribut(FDocument->Doc, reinterpret_cast<xmlAttrPtr>(FNoeud), AValeur.toUtf8());
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        VerifierContenu(FNoeud->type, AValeur);
        xmlNodeSetContent(FNoeud, X(AValeur.toUtf8()));
        break;
    default: break;   // an element's or a document's value cannot be set
    }
}

TNoeudDOM TNoeudDOM::ParentNode() const
{
    VerifierNonNil();
    if (FNoeud->type == XML_ATTRIBUTE_NODE || !FNoeud->parent) return TNoeudDOM();
    return TNoeudDOM(FDocument, FNoeud->parent);
}

TDocumentDOM TNoeudDOM::OwnerDocument() const
{
    VerifierNonNil();
    if (FNoeud->type == XML_DOCUMENT_NODE) return TDocumentDOM();
    return TDocumentDOM(FDocument);
}

TListeNoeudsDOM TNoeudDOM::ChildNodes() const
{
    VerifierNonNil();
    TListeNoeudsDOM r;
    r.FDocument = FDocument;
    if (FNoeud->type != XML_ATTRIBUTE_NODE) {
        qsizetype nombre = 0;
        for (xmlNodePtr n = FNoeud->children; n; n = n->next) ++nombre;
        r.FNoeuds.reserve(nombre);
        for (xmlNodePtr n = FNoeud->children; n; n = n->next) r.FNoeuds.append(n);
    }
    return r;
}

TNoeudDOM TNoeudDOM::FirstChild() const
{
    VerifierNonNil();
    if (FNoeud->type == XML_ATTRIBUTE_NODE || !FNoeud->children) return TNoeudDOM();
    return TNoeudDOM(FDocument, FNoeud->children);
}

TNoeudDOM TNoeudDOM::NextSibling() const
{
    VerifierNonNil();
    if (FNoeud->type == XML_ATTRIBUTE_NODE || !FNoeud->next) return TNoeudDOM();
    return TNoeudDOM(FDocument, FNoeud->next);
}

void TNoeudDOM::AllerAuSuivant()
{
    VerifierNonNil();
    FNoeud = FNoeud->type == XML_ATTRIBUTE_NODE ? nullptr : FNoeud->next;
    if (!FNoeud) FDocument.reset();
}

bool TNoeudDOM::EstElementNomme(QLatin1StringView ANom) const
{
    return FNoeud && FNoeud->type == XML_ELEMENT_NODE && APourNomQualifie(FNoeud, ANom.data(), size_t(ANom.size()));
}

bool TNoeudDOM::EstElementSansEspaceNomme(QLatin1StringView ANom) const
{
    return FNoeud && FNoeud->type == XML_ELEMENT_NODE && !FNoeud->ns && APourNomQualifie(FNoeud, ANom.data(), size_t(ANom.size()));
}

QString TNoeudDOM::TexteContenu() const
{
    VerifierNonNil();
    if (FNoeud->type != XML_ELEMENT_NODE) return QString();
    const auto texte = [](const xmlNode* ANoeud) {
        return (ANoeud->type == XML_TEXT_NODE || ANoeud->type == XML_CDATA_SECTION_NODE) && ANoeud->content;
    };
    // the usual value: one text child, decoded straight from libxml2's buffer
    const xmlNode* premier = FNoeud->children;
    if (premier && !premier->next && texte(premier)) return Q(premier->content);
    QByteArray v;
    for (const xmlNode* n = premier; n; n = n->next)
        if (texte(n)) v += reinterpret_cast<const char*>(n->content);
    return QString::fromUtf8(v);
}

bool TNoeudDOM::HasChildNodes() const
{
    VerifierNonNil();
    return FNoeud->type != XML_ATTRIBUTE_NODE && FNoeud->children != nullptr;
}

TNoeudDOM TNoeudDOM::AppendChild(const TNoeudDOM& ANouveau)
{
    VerifierNonNil();
    ANouveau.VerifierNonNil();
    if (ANouveau.FDocument != FDocument) throw EExceptionDOM(LoadResString(SNoeudAutreDocument));
    xmlNodePtr pere = FNoeud;
    xmlNodePtr fils = ANouveau.FNoeud;
    const bool sousDocument = pere->type == XML_DOCUMENT_NODE;
    bool admis = pere->type == XML_ELEMENT_NODE || sousDocument;
    switch (fils->type) {
    case XML_ELEMENT_NODE:
        if (sousDocument) {
            const xmlNodePtr racine = xmlDocGetRootElement(FDocument->Doc);
            admis = admis && (!racine || racine == fils);   // one root element
        }
        break;
    case XML_PI_NODE:
    case XML_COMMENT_NODE: break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE: admis = admis && !sousDocument; break;
    default: admis = false; break;
    }
    for (xmlNodePtr a = pere; admis && a; a = a->parent) admis = a != fils;   // never under itself
    if (!admis) throw EExceptionDOM(Format(LoadResString(SHierarchieXmlIncorrecte), ANouveau.NodeName(), NodeName()));

    if (fils->parent) xmlUnlinkNode(fils);
    // Linked by hand: xmlAddChild would merge a text node into its neighbour and free it.
    fils->parent = pere;
    fils->next = nullptr;
    fils->prev = pere->last;
    if (pere->last) pere->last->next = fils;
    else pere->children = fils;
    pere->last = fils;
    if (fils->type == XML_ELEMENT_NODE) xmlReconciliateNs(FDocument->Doc, fils);
    return ANouveau;
}

TNoeudDOM TNoeudDOM::RemoveChild(const TNoeudDOM& AAncien)
{
    VerifierNonNil();
    AAncien.VerifierNonNil();
    if (AAncien.FDocument != FDocument || AAncien.FNoeud->parent != FNoeud || AAncien.FNoeud->type == XML_ATTRIBUTE_NODE)
        throw EExceptionDOM(Format(LoadResString(SPasUnFilsXml), AAncien.NodeName(), NodeName()));
    xmlUnlinkNode(AAncien.FNoeud);
    FDocument->Detaches.insert(AAncien.FNoeud);
    return AAncien;
}

bool TNoeudDOM::HasAttribute(const QString& ANom) const
{
    VerifierNonNil();
    return FNoeud->type == XML_ELEMENT_NODE && TrouverAttribut(FNoeud, ANom) != nullptr;
}

QString TNoeudDOM::GetAttribute(const QString& ANom) const
{
    return GetAttribute(QStringView(ANom));
}

QString TNoeudDOM::GetAttribute(QStringView ANom) const
{
    VerifierNonNil();
    if (FNoeud->type != XML_ELEMENT_NODE) return QString();
    const xmlAttrPtr a = TrouverAttribut(FNoeud, ANom);
    return a ? ValeurAttributNoeud(a) : QString();
}

void TNoeudDOM::SetAttribute(const QString& ANom, const QString& AValeur)
{
    VerifierNonNil();
    if (FNoeud->type != XML_ELEMENT_NODE) throw EExceptionDOM(Format(LoadResString(SPasUnElementXml), NodeName()));
    const QByteArray nom = NomQualifieValide(ANom);
    VerifierCaracteres(AValeur);
    const QByteArray valeur = AValeur.toUtf8();
    if (const xmlAttrPtr a = TrouverAttribut(FNoeud, nom)) RemplacerValeurAttribut(FDocument->Doc, a, valeur);
    else NonNul(xmlNewProp(FNoeud, X(nom), X(valeur)));
}

void TNoeudDOM::RemoveAttribute(const QString& ANom)
{
    VerifierNonNil();
    if (FNoeud->type != XML_ELEMENT_NODE) throw EExceptionDOM(Format(LoadResString(SPasUnElementXml), NodeName()));
    if (const xmlAttrPtr a = TrouverAttribut(FNoeud, ANom)) {
        // Kept until the document goes: a handle to the attribute may still be held.
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
        FDocument->Detaches.insert(reinterpret_cast<xmlNodePtr>(a));
    }
}

TListeNoeudsDOM TNoeudDOM::SelectNodes(const QString& AXPath) const
{
    VerifierNonNil();
    if (!FDocument->ContexteXPath) {
        std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> nouveau(
            NonNul(xmlXPathNewContext(FDocument->Doc)), xmlXPathFreeContext);
        for (const auto& [prefixe, uri] : FDocument->EspacesSelection)
            if (xmlXPathRegisterNs(nouveau.get(), X(prefixe), X(uri)) != 0) throw EOutOfMemory(LoadResString(SMemoireXml));
        nouveau->error = NoterErreurXPath;
        FDocument->ContexteXPath = nouveau.release();
    }
    xmlXPathContextPtr contexte = FDocument->ContexteXPath;
    // What an evaluation leaves behind is set again for each one.
    contexte->node = FNoeud;
    contexte->contextSize = -1;
    contexte->proximityPosition = -1;
    QString erreur;
    contexte->userData = &erreur;
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> resultat(
        xmlXPathEvalExpression(X(AXPath.toUtf8()), contexte), xmlXPathFreeObject);
    contexte->userData = nullptr;
    if (!resultat) throw EExceptionDOM(Format(LoadResString(SXPathIncorrect), AXPath, erreur));
    if (resultat->type != XPATH_NODESET) throw EExceptionDOM(Format(LoadResString(SXPathSansNoeuds), AXPath));
    TListeNoeudsDOM r;
    r.FDocument = FDocument;
    if (const xmlNodeSetPtr noeuds = resultat->nodesetval)
        for (int i = 0; i < noeuds->nodeNr; ++i)
            // Namespace nodes are copies owned by the result, not nodes of the tree.
            if (noeuds->nodeTab[i]->type != XML_NAMESPACE_DECL) r.FNoeuds.append(noeuds->nodeTab[i]);
    return r;
}

namespace {

// The two shapes most reads take, "name" and "name/text ()" (spaces allowed around "/" and inside
// "text ()"): the name alone when it is a plain one, null otherwise (XPath then answers).
bool NomSimple(QStringView ANom)
{
    if (ANom.isEmpty()) return false;
    for (qsizetype i = 0; i < ANom.size(); ++i) {
        const char16_t c = ANom[i].unicode();
        const bool lettre = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!lettre && (i == 0 || c < u'0' || c > u'9')) return false;
    }
    return true;
}

bool CheminSimple(QStringView AXPath, QByteArray& ANom, bool& ATexte)
{
    const QStringView x = AXPath.trimmed();
    ATexte = false;
    QStringView nom = x;
    if (const qsizetype barre = x.indexOf(u'/'); barre >= 0) {
        QStringView reste = x.mid(barre + 1).trimmed();
        if (!reste.startsWith(u"text")) return false;
        reste = reste.mid(4).trimmed();
        if (!reste.startsWith(u'(')) return false;
        if (reste.mid(1).trimmed() != u")") return false;
        nom = x.left(barre).trimmed();
        ATexte = true;
    } else if (x.startsWith(u"text")) {
        QStringView reste = x.mid(4).trimmed();
        if (reste.startsWith(u'(')) {
            if (reste.mid(1).trimmed() != u")") return false;
            ANom.clear();
            ATexte = true;
            return true;
        }
    }
    if (!NomSimple(nom)) return false;
    ANom = nom.toLatin1();
    return true;
}

// XPath's text(): text and CDATA children.
xmlNodePtr PremierTexte(xmlNodePtr APere)
{
    for (xmlNodePtr n = APere->children; n; n = n->next)
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) return n;
    return nullptr;
}

} // namespace

// The first match in document order, as XPath gives it, without evaluating an expression for
// the plain shapes; a name without prefix takes only elements without a namespace.
TNoeudDOM TNoeudDOM::SelectNode(const QString& AXPath) const
{
    VerifierNonNil();
    QByteArray nom;
    bool texte = false;
    if ((FNoeud->type == XML_ELEMENT_NODE || FNoeud->type == XML_DOCUMENT_NODE) && CheminSimple(AXPath, nom, texte)) {
        if (nom.isEmpty()) {
            const xmlNodePtr t = PremierTexte(FNoeud);
            return t ? TNoeudDOM(FDocument, t) : TNoeudDOM();
        }
        for (xmlNodePtr n = FNoeud->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || n->ns || std::strcmp(reinterpret_cast<const char*>(n->name), nom.constData()) != 0)
                continue;
            if (!texte) return TNoeudDOM(FDocument, n);
            if (const xmlNodePtr t = PremierTexte(n)) return TNoeudDOM(FDocument, t);
        }
        return TNoeudDOM();
    }
    return SelectNodes(AXPath).Item(0);
}

QString TNoeudDOM::Xml() const
{
    return QString::fromUtf8(XmlUtf8());
}

QByteArray TNoeudDOM::XmlUtf8() const
{
    VerifierNonNil();
    if (FNoeud->type != XML_DOCUMENT_NODE) return TexteDe(FNoeud);
    QByteArray r;
    for (xmlNodePtr n = FNoeud->children; n; n = n->next) {
        r += TexteDe(n);
        r += "\r\n";
    }
    return r;
}

// --- TListeNoeudsDOM ---------------------------------------------------------------------------

TNoeudDOM TListeNoeudsDOM::Item(int32_t AIndice) const
{
    if (AIndice < 0 || AIndice >= FNoeuds.size()) return TNoeudDOM();
    return TNoeudDOM(FDocument, FNoeuds[AIndice]);
}

// --- TDocumentDOM ------------------------------------------------------------------------------

namespace {

// The most attributes (namespace declarations included) of an element of any real document is
// far below this; the parser's duplicate check costs the square of their number.
constexpr qsizetype AttributsMaxParElement = 4096;

// The largest count of "=" outside quotes in one start tag, found in one pass over the bytes
// (comments, CDATA sections, processing instructions and declarations skipped).
qsizetype AttributsMaxDesBalises(const QByteArray& AOctets)
{
    const char* p = AOctets.constData();
    const char* const fin = p + AOctets.size();
    auto sauter = [&](const char* AFin, size_t ATaille) {
        const char* t = std::search(p, fin, AFin, AFin + ATaille);
        p = t == fin ? fin : t + ATaille;
    };
    qsizetype plus = 0;
    while (p < fin) {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(fin - p)));
        if (!p) break;
        ++p;
        if (p >= fin) break;
        if (fin - p >= 3 && std::memcmp(p, "!--", 3) == 0) sauter("-->", 3);
        else if (fin - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0) sauter("]]>", 3);
        else if (*p == '?') sauter("?>", 2);
        else if (*p == '!' || *p == '/') sauter(">", 1);
        else {
            qsizetype n = 0;
            for (; p < fin; ++p) {
                if (*p == '"' || *p == '\'') {
                    // a quoted value skipped whole: values are most of a tag's bytes
                    const auto* q = static_cast<const char*>(std::memchr(p + 1, *p, size_t(fin - p - 1)));
                    if (!q) {
                        p = fin;
                        break;
                    }
                    p = q;
                } else if (*p == '=') {
                    ++n;
                } else if (*p == '>') {
                    break;
                }
            }
            plus = std::max(plus, n);
        }
    }
    return plus;
}

// No start tag can hold more "=" than the whole document: most documents hold fewer than the limit
// in all, counted by the C library's search from one "=" to the next without walking their tags;
// the count stops once past the limit.
bool TropDAttributs(const QByteArray& AOctets)
{
    const char* p = AOctets.constData();
    const char* const fin = p + AOctets.size();
    qsizetype egaux = 0;
    while (egaux <= AttributsMaxParElement && p < fin) {
        p = static_cast<const char*>(std::memchr(p, '=', size_t(fin - p)));
        if (!p) break;
        ++egaux;
        ++p;
    }
    return egaux > AttributsMaxParElement && AttributsMaxDesBalises(AOctets) > AttributsMaxParElement;
}

} // namespace

TDocumentDOM::TDocumentDOM(std::shared_ptr<TDocumentPartage> ADocument)
    : TNoeudDOM(ADocument, reinterpret_cast<xmlNodePtr>(ADocument->Doc))
{
}

TDocumentDOM TDocumentDOM::Creer()
{
    InitialiserLibxml();
    xmlDocPtr doc = NonNul(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    auto partage = std::make_shared<TDocumentPartage>(doc);
    ForcerEncodageUtf8(doc);
    return TDocumentDOM(partage);
}

namespace {

using TContexteLecture = std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)>;

// What every outside document goes through before and after its parse.
TContexteLecture PreparerLecture(const QByteArray& AOctets, TEtatLecture* AEtat)
{
    InitialiserLibxml();
    if (AOctets.size() > INT_MAX) throw EExceptionDOM(Format(LoadResString(SDocumentXmlTropGros), int64_t(AOctets.size())));
    if (TropDAttributs(AOctets))
        throw EExceptionDOM(Format(LoadResString(SDocumentXmlTropDAttributs), int32_t(AttributsMaxParElement)));
    TContexteLecture contexte(NonNul(xmlNewParserCtxt()), xmlFreeParserCtxt);
    contexte->_private = AEtat;
    contexte->sax->internalSubset = RefuserTypeDeDocument;
    if (AEtat->ProfondeurMax > 0) contexte->sax->startElementNs = DebutElementLimite;
    return contexte;
}

xmlDocPtr Lire(xmlParserCtxtPtr AContexte, const QByteArray& AOctets)
{
    // No DTD loading, no entity substitution, no network; errors kept, not printed. Blanks
    // between elements are layout and are dropped; an element holding only blanks keeps them.
    // Short texts are kept inside their node (one allocation less for most values of a page).
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    return xmlCtxtReadMemory(AContexte, AOctets.constData(), int(AOctets.size()), nullptr, nullptr, options);
}

void VerifierLecture(xmlParserCtxtPtr AContexte, xmlDocPtr ADoc, const TEtatLecture& AEtat)
{
    if (AEtat.TypeDeclare) {
        xmlFreeDoc(ADoc);
        throw EExceptionDOM(LoadResString(STypeDocumentRefuse));
    }
    if (AEtat.TropProfond) {
        xmlFreeDoc(ADoc);
        throw EExceptionDOM(Format(LoadResString(SDocumentXmlTropProfond), AEtat.ProfondeurMax));
    }
    if (AEtat.TexteTropLong) {
        xmlFreeDoc(ADoc);
        throw EExceptionDOM(Format(LoadResString(SDocumentXmlTexteTropLong), int32_t(XML_MAX_TEXT_LENGTH)));
    }
    // libxml2's tree builder stops at a text past its limit (or out of memory) and leaves the
    // document well formed: what it returns then is cut short
    if (!ADoc || !AContexte->wellFormed || AContexte->errNo == XML_ERR_NO_MEMORY) {
        xmlFreeDoc(ADoc);
        const xmlError* e = xmlCtxtGetLastError(AContexte);
        const QString message = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
        throw EExceptionDOM(Format(LoadResString(SDocumentXmlIncorrect), e ? e->line : 0, e ? e->int2 : 0, message));
    }
}

// The walk of Parcourir, from the parser's end of each element.
struct TParcours
{
    const char* Conteneur = nullptr;
    size_t LongueurConteneur = 0;
    std::function<void(xmlNodePtr)> Remettre;
    xmlNodePtr ConteneurTrouve = nullptr;
    // once it ended its address may come back for another node
    bool ConteneurFini = false;
    std::exception_ptr Erreur;
};

bool EnfantDeLaRacine(const xmlNode* ANoeud)
{
    const xmlNode* pere = ANoeud->parent;
    return pere && pere->type == XML_ELEMENT_NODE && pere->parent && pere->parent->type == XML_DOCUMENT_NODE;
}

// The node and the nodes before it under the same parent (blanks, comments): all read.
void LibererJusqua(xmlNodePtr ANoeud)
{
    while (xmlNodePtr avant = ANoeud->prev) {
        xmlUnlinkNode(avant);
        xmlFreeNode(avant);
    }
    xmlUnlinkNode(ANoeud);
    xmlFreeNode(ANoeud);
}

void FinElementParcours(void* AContexte, const xmlChar* ANomLocal, const xmlChar* APrefixe, const xmlChar* AEspace)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    auto* parcours = static_cast<TEtatLecture*>(contexte->_private)->Parcours;
    const xmlNodePtr n = contexte->node;
    xmlSAX2EndElementNs(AContexte, ANomLocal, APrefixe, AEspace);
    if (!n || n->type != XML_ELEMENT_NODE || parcours->Erreur || !n->parent || n->parent->type != XML_ELEMENT_NODE) return;
    const auto estConteneur = [&](const xmlNode* AElement) {
        return APourNomQualifie(AElement, parcours->Conteneur, parcours->LongueurConteneur);
    };
    if (EnfantDeLaRacine(n)) {
        if (!parcours->ConteneurFini && (n == parcours->ConteneurTrouve || (!parcours->ConteneurTrouve && estConteneur(n))))
            parcours->ConteneurFini = true;
        LibererJusqua(n);
        return;
    }
    const xmlNodePtr pere = n->parent;
    if (parcours->ConteneurFini || !EnfantDeLaRacine(pere)) return;
    if (!parcours->ConteneurTrouve) {
        if (!estConteneur(pere)) return;
        parcours->ConteneurTrouve = pere;
    } else if (pere != parcours->ConteneurTrouve) {
        return;
    }
    // nothing may cross the parser's C frames
    try {
        parcours->Remettre(n);
    } catch (...) {
        parcours->Erreur = std::current_exception();
        xmlStopParser(contexte);
        return;
    }
    LibererJusqua(n);
}

} // namespace

namespace {

// The walk of Balayer: depth counted here, no node is made.
struct TBalayage
{
    const QByteArray* Octets = nullptr;
    TDocumentDOM::TObservateurBalayage* Observateur = nullptr;
    int32_t ProfondeurObservee = 0;
    int32_t Profondeur = 0;
    bool Decode = false;
    std::exception_ptr Erreur;
    // The text or CDATA run the tree would be adding to, as libxml2's tree builder joins the pieces
    // it is given (a reference, a chunk of a long text, a section after a section) and refuses
    // a node past its limit: only followed in a document that can hold such a node.
    enum class TSuite : uint8_t { Aucune, Texte, Cdata };
    TSuite Suite = TSuite::Aucune;
    int64_t LongueurSuite = 0;
    // Followed with the runs, for the blanks the tree drops as ignorable: per open element, what
    // its first child in the tree is.
    enum TPremier : uint8_t { PremierAucun, PremierTexte, PremierAutre };
    bool TextesLongs = false;
    std::vector<TPremier> Enfants;
    // The parser marks an element whose blanks it gave as text, and drops no more of them there:
    // for blanks dropped here as the tree drops them, the mark it then makes is undone.
    int IndexEspace = -1;
};

// A child the tree keeps, of the element being read.
void EnfantBalayage(TBalayage* ABalayage, bool ATexte)
{
    if (!ABalayage->Enfants.empty() && ABalayage->Enfants.back() == TBalayage::PremierAucun)
        ABalayage->Enfants.back() = ATexte ? TBalayage::PremierTexte : TBalayage::PremierAutre;
}

void RetablirEspace(xmlParserCtxtPtr AContexte, TBalayage* ABalayage)
{
    const int i = std::exchange(ABalayage->IndexEspace, -1);
    if (i >= 0 && i < AContexte->spaceNr && AContexte->spaceTab[i] == -2) AContexte->spaceTab[i] = -1;
}

// Where the parser stands in the bytes; false (and the parse stopped) once it decodes them.
bool PositionBalayage(xmlParserCtxtPtr AContexte, TBalayage* ABalayage, qsizetype& APosition)
{
    if (AContexte->input && AContexte->input->buf && AContexte->input->buf->encoder) {
        ABalayage->Decode = true;
        xmlStopParser(AContexte);
        return false;
    }
    APosition = qsizetype(xmlByteConsumed(AContexte));
    return APosition >= 0 && APosition <= ABalayage->Octets->size();
}

void DebutElementBalayage(void* AContexte, const xmlChar* ANomLocal, const xmlChar* APrefixe, const xmlChar* AEspace,
                          int ANbEspaces, const xmlChar**, int ANbAttributs, int, const xmlChar** AAttributs)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    auto* etat = static_cast<TEtatLecture*>(contexte->_private);
    TBalayage* b = etat->Balayage;
    b->Suite = TBalayage::TSuite::Aucune;
    if (b->TextesLongs) {
        RetablirEspace(contexte, b);
        EnfantBalayage(b, false);
        b->Enfants.push_back(TBalayage::PremierAucun);
    }
    if (b->Erreur || b->Decode || b->Observateur->Arreter) return;
    if (++b->Profondeur > etat->ProfondeurMax && etat->ProfondeurMax > 0) {
        etat->TropProfond = true;
        xmlStopParser(contexte);
        return;
    }
    if (b->Profondeur > b->ProfondeurObservee) return;
    // the parser stands at the end of the start tag: its '<' is the last one before (none can be
    // inside an attribute's value)
    qsizetype position = 0;
    if (!PositionBalayage(contexte, b, position)) return;
    const char* octets = b->Octets->constData();
    qsizetype debut = std::min(position, b->Octets->size() - 1);
    while (debut > 0 && octets[debut] != '<') --debut;
    const auto* nom = reinterpret_cast<const char*>(ANomLocal);
    // a prefixed attribute (xml:space, xml:lang...) is inherited by the descendants: their bytes
    // alone would lose it, as they would lose a namespace
    bool nomme = APrefixe || AEspace || ANbEspaces > 0;
    for (int i = 0; !nomme && i < ANbAttributs; ++i) nomme = AAttributs[5 * i + 1] != nullptr;
    try {
        b->Observateur->Debut(b->Profondeur, QLatin1StringView(nom, qsizetype(std::strlen(nom))), nomme, debut);
    } catch (...) {
        b->Erreur = std::current_exception();
        xmlStopParser(contexte);
        return;
    }
    if (b->Observateur->Arreter) xmlStopParser(contexte);
}

void FinElementBalayage(void* AContexte, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    TBalayage* b = static_cast<TEtatLecture*>(contexte->_private)->Balayage;
    b->Suite = TBalayage::TSuite::Aucune;
    if (b->TextesLongs && !b->Enfants.empty()) {
        RetablirEspace(contexte, b);
        b->Enfants.pop_back();
    }
    if (b->Erreur || b->Decode || b->Observateur->Arreter) return;
    if (b->Profondeur > b->ProfondeurObservee) {
        --b->Profondeur;
        return;
    }
    qsizetype position = 0;
    if (!PositionBalayage(contexte, b, position)) return;
    try {
        b->Observateur->Fin(b->Profondeur, position);
    } catch (...) {
        b->Erreur = std::current_exception();
        xmlStopParser(contexte);
    }
    --b->Profondeur;
    if (b->Observateur->Arreter) xmlStopParser(contexte);
}

void SuiteBalayage(void* AContexte, int ALongueur, TBalayage::TSuite ASuite)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    auto* etat = static_cast<TEtatLecture*>(contexte->_private);
    TBalayage* b = etat->Balayage;
    RetablirEspace(contexte, b);
    // around the root the tree keeps no text
    if (b->Profondeur == 0) return;
    EnfantBalayage(b, ASuite == TBalayage::TSuite::Texte);
    if (b->Suite != ASuite) {
        b->Suite = ASuite;
        b->LongueurSuite = ALongueur;
        return;
    }
    if (b->LongueurSuite + ALongueur > XML_MAX_TEXT_LENGTH) {
        etat->TexteTropLong = true;
        xmlStopParser(contexte);
        return;
    }
    b->LongueurSuite += ALongueur;
}

// Whether the tree drops these characters as blanks between elements (it does with blanks not
// kept), so that the sections on each side of them make one run.
bool BlancsIgnores(xmlParserCtxtPtr AContexte, const TBalayage& ABalayage, const xmlChar* ACaracteres, int ALongueur)
{
    if (ABalayage.Enfants.empty() || !AContexte->space || *AContexte->space == 1 || *AContexte->space == -2) return false;
    for (int i = 0; i < ALongueur; ++i)
        if (ACaracteres[i] != ' ' && ACaracteres[i] != '\t' && ACaracteres[i] != '\n' && ACaracteres[i] != '\r') return false;
    const xmlChar* suite = AContexte->input ? AContexte->input->cur : nullptr;
    if (!suite || (suite[0] != '<' && suite[0] != '\r')) return false;
    const TBalayage::TPremier premier = ABalayage.Enfants.back();
    if (premier == TBalayage::PremierAucun) return !(suite[0] == '<' && suite[1] == '/');
    return ABalayage.Suite != TBalayage::TSuite::Texte && premier != TBalayage::PremierTexte;
}

void TexteBalayage(void* AContexte, const xmlChar* ACaracteres, int ALongueur)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    TBalayage* b = static_cast<TEtatLecture*>(contexte->_private)->Balayage;
    RetablirEspace(contexte, b);
    if (BlancsIgnores(contexte, *b, ACaracteres, ALongueur)) {
        if (*contexte->space == -1) b->IndexEspace = contexte->spaceNr - 1;
        return;
    }
    SuiteBalayage(AContexte, ALongueur, TBalayage::TSuite::Texte);
}

void CdataBalayage(void* AContexte, const xmlChar*, int ALongueur)
{
    SuiteBalayage(AContexte, ALongueur, TBalayage::TSuite::Cdata);
}

// A comment or an instruction ends the run, as its node does in the tree.
void NoeudBalayage(void* AContexte)
{
    auto contexte = static_cast<xmlParserCtxtPtr>(AContexte);
    TBalayage* b = static_cast<TEtatLecture*>(contexte->_private)->Balayage;
    RetablirEspace(contexte, b);
    b->Suite = TBalayage::TSuite::Aucune;
    EnfantBalayage(b, false);
}

void CommentaireBalayage(void* AContexte, const xmlChar*)
{
    NoeudBalayage(AContexte);
}

void InstructionBalayage(void* AContexte, const xmlChar*, const xmlChar*)
{
    NoeudBalayage(AContexte);
}

// The bytes of one character past ASCII at APosition, as libxml2 reads it in UTF-8 and takes it as an
// XML character; 0 for anything it refuses (a bad or overlong sequence, a surrogate, U+FFFE, U+FFFF).
qsizetype LongueurCaractereEtendu(const unsigned char* AOctets, qsizetype AReste)
{
    const unsigned c = AOctets[0];
    const auto suite = [&](qsizetype AIndice) { return AIndice < AReste && (AOctets[AIndice] & 0xC0) == 0x80; };
    if (c < 0xC2 || c > 0xF4 || !suite(1)) return 0;
    if (c < 0xE0) return 2;
    if (!suite(2)) return 0;
    if (c < 0xF0) {
        const unsigned v = ((c & 0x0F) << 12) | ((AOctets[1] & 0x3Fu) << 6) | (AOctets[2] & 0x3Fu);
        return v < 0x800 || (v >= 0xD800 && v <= 0xDFFF) || v >= 0xFFFE ? 0 : 3;
    }
    if (!suite(3)) return 0;
    const unsigned v = ((c & 0x07) << 18) | ((AOctets[1] & 0x3Fu) << 12) | ((AOctets[2] & 0x3Fu) << 6) | (AOctets[3] & 0x3Fu);
    return v < 0x10000 || v > 0x10FFFF ? 0 : 4;
}

// The first byte of [ADebut, AFin) equal to A, B or C, or AFin; sixteen bytes at a time.
qsizetype PremierDe(const unsigned char* AOctets, qsizetype ADebut, qsizetype AFin, unsigned char A, unsigned char B,
                    unsigned char C)
{
    qsizetype k = ADebut;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(char(A)), b = _mm_set1_epi8(char(B)), c = _mm_set1_epi8(char(C));
    for (; k + 16 <= AFin; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AOctets + k));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, b)), _mm_cmpeq_epi8(x, c)));
        if (m) return k + std::countr_zero(unsigned(m));
    }
#endif
    for (; k < AFin; ++k)
        if (AOctets[k] == A || AOctets[k] == B || AOctets[k] == C) return k;
    return AFin;
}

// Where the characters past ASCII of a document lie, read forward once: the markup's lexical state
// is carried from one such character to the next, so that a document is walked once whatever holds
// its characters (looking back from each one was quadratic in a long comment or attribute value).
class TLieuxDesCaracteres
{
public:
    TLieuxDesCaracteres(const unsigned char* AOctets, qsizetype ATaille, qsizetype ADebut)
        : FOctets(AOctets), FTaille(ATaille), FCurseur(ADebut)
    {
    }

    // Whether the character at APosition (past the last one asked) lies where any XML character
    // may: in an element's text, a CDATA section, or a text around the root (refused with any
    // character that is not a blank). In a tag (where names are checked and compared), a
    // processing instruction or a declaration, no; in a comment neither, since without a comment
    // hook libxml2's fast path for comments skips their length limit. A document malformed
    // before APosition is refused whatever the answer.
    bool DansUnTexte(qsizetype APosition)
    {
        Avancer(APosition);
        return FEtat == TEtat::Texte || FEtat == TEtat::Cdata;
    }

private:
    enum class TEtat { Texte, Balise, Commentaire, Cdata, Instruction, Declaration };

    bool Suit(qsizetype APosition, std::string_view AMarque) const
    {
        return APosition + qsizetype(AMarque.size()) <= FTaille
            && std::memcmp(FOctets + APosition, AMarque.data(), AMarque.size()) == 0;
    }

    // Every byte looked for is ASCII and ALimite is a byte past ASCII: a markup starting before
    // ALimite also ends before it.
    void Avancer(qsizetype ALimite)
    {
        while (FCurseur < ALimite) {
            switch (FEtat) {
            case TEtat::Texte:
            case TEtat::Balise: TextesEtBalises(ALimite); break;
            case TEtat::Commentaire: Sortir(ALimite, "-->"); break;
            case TEtat::Cdata: Sortir(ALimite, "]]>"); break;
            case TEtat::Instruction: Sortir(ALimite, "?>"); break;
            case TEtat::Declaration: Sortir(ALimite, ">"); break;
            }
        }
    }

    // Texts and tags take turns every few bytes: the bytes that can end either ('<', '>' and the
    // quotes) are found sixteen at a time and followed one by one, until ALimite or another markup.
    void TextesEtBalises(qsizetype ALimite)
    {
        while (FCurseur < ALimite) {
            const qsizetype debut = FCurseur;
            uint32_t marques = 0;
            qsizetype fin;
#if defined(__SSE2__)
            if (debut + 16 <= FTaille) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FOctets + debut));
                const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('<')), _mm_cmpeq_epi8(x, _mm_set1_epi8('>'))),
                                               _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\''))));
                marques = uint32_t(_mm_movemask_epi8(m));
                fin = std::min(debut + 16, ALimite);
            } else
#endif
            {
                fin = std::min(debut + 16, ALimite);
                for (qsizetype k = debut; k < fin; ++k) {
                    const unsigned char c = FOctets[k];
                    if (c == '<' || c == '>' || c == '"' || c == '\'') marques |= 1u << (k - debut);
                }
            }
            marques &= (1u << (fin - debut)) - 1;
            FCurseur = fin;
            while (marques) {
                const qsizetype k = debut + std::countr_zero(marques);
                marques &= marques - 1;
                const unsigned char c = FOctets[k];
                if (FEtat == TEtat::Texte) {
                    if (c != '<') continue;
                    // most markups are tags: the others all start "<!" or "<?"
                    const unsigned char apres = k + 1 < FTaille ? FOctets[k + 1] : 0;
                    if (apres != '!' && apres != '?') {
                        FEtat = TEtat::Balise;
                        FGuillemet = 0;
                        continue;
                    }
                    if (Suit(k, "<!--")) {
                        FEtat = TEtat::Commentaire;
                        FCurseur = k + 4;
                    } else if (Suit(k, "<![CDATA[")) {
                        FEtat = TEtat::Cdata;
                        FCurseur = k + 9;
                    } else {
                        FEtat = apres == '?' ? TEtat::Instruction : TEtat::Declaration;
                        FCurseur = k + 2;
                    }
                    return;
                }
                if (FGuillemet) {
                    if (c == FGuillemet) FGuillemet = 0;
                } else if (c == '>') {
                    FEtat = TEtat::Texte;
                } else if (c == '"' || c == '\'') {
                    FGuillemet = c;
                }
            }
        }
    }

    // Past the first AFin starting before ALimite, back in a text; at ALimite if none.
    void Sortir(qsizetype ALimite, std::string_view AFin)
    {
        for (qsizetype k = FCurseur; k < ALimite;) {
            k = PremierDe(FOctets, k, ALimite, AFin[0], AFin[0], AFin[0]);
            if (k < ALimite && Suit(k, AFin)) {
                FEtat = TEtat::Texte;
                FCurseur = k + qsizetype(AFin.size());
                return;
            }
            ++k;
        }
        FCurseur = ALimite;
    }

    const unsigned char* FOctets;
    qsizetype FTaille;
    qsizetype FCurseur;
    TEtat FEtat = TEtat::Texte;
    unsigned char FGuillemet = 0;
};

// libxml2 (2.9) reads a text on its fast path up to its first byte past ASCII, then checks it to its
// end character by character, several times slower: accented journals spent most of their check
// there. For the check alone, each character past ASCII that stands in a text, where libxml2 only
// checks that it is an XML character, becomes as many 'x' as it has bytes: the same verdict, the
// same positions and the same names, on the fast path. Only a document read as UTF-8 from its first
// byte is changed (blanks then a start tag: no byte-order mark, no declaration); anything else, and
// a document with no such text, stays as it is.
QByteArray TexteVerifiable(const QByteArray& AOctets)
{
    const auto* octets = reinterpret_cast<const unsigned char*>(AOctets.constData());
    const qsizetype n = AOctets.size();
    qsizetype i = 0;
    while (i < n && (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\r' || octets[i] == '\n')) ++i;
    const auto debutDeNom = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; };
    if (i + 1 >= n || octets[i] != '<' || !debutDeNom(octets[i + 1])) return AOctets;
    QByteArray copie;
    char* sortie = nullptr;
    TLieuxDesCaracteres lieux(octets, n, i);
    while (i < n) {
#if defined(__SSE2__)
        // the next byte past ASCII, sixteen at a time
        while (i + 16 <= n) {
            const int hauts = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i)));
            if (hauts) {
                i += std::countr_zero(unsigned(hauts));
                break;
            }
            i += 16;
        }
#endif
        while (i < n && octets[i] < 0x80) ++i;
        if (i >= n) break;
        const qsizetype longueur = LongueurCaractereEtendu(octets + i, n - i);
        if (longueur == 0) {
            // left for libxml2 to refuse
            ++i;
            continue;
        }
        if (lieux.DansUnTexte(i)) {
            if (!sortie) {
                copie = AOctets;
                sortie = copie.data();
            }
            std::memset(sortie + i, 'x', size_t(longueur));
        }
        i += longueur;
    }
    return sortie ? copie : AOctets;
}

} // namespace

bool TDocumentDOM::Balayer(const QByteArray& AOctets, int32_t AProfondeurMax, int32_t AProfondeurObservee,
                           TObservateurBalayage& AObservateur)
{
    TBalayage balayage;
    balayage.Observateur = &AObservateur;
    balayage.ProfondeurObservee = AProfondeurObservee;
    TEtatLecture etat;
    etat.ProfondeurMax = std::max(AProfondeurMax, 0);
    etat.Balayage = &balayage;
    const TContexteLecture contexte = PreparerLecture(AOctets, &etat);
    // Only a document longer than libxml2's text limit can hold a text, a comment or a section
    // past it: such a document is read as the tree's parse reads it, in the same pieces (its
    // characters as they are, a comment hook) and with the tree's own limit on the runs of text.
    const bool textesLongs = AOctets.size() > XML_MAX_TEXT_LENGTH;
    balayage.TextesLongs = textesLongs;
    const QByteArray octets = textesLongs ? AOctets : TexteVerifiable(AOctets);
    balayage.Octets = &octets;
    // nothing of the tree is made: only the parser's own checks and these hooks
    xmlSAXHandler* sax = contexte->sax;
    sax->startElementNs = DebutElementBalayage;
    sax->endElementNs = FinElementBalayage;
    sax->startDocument = nullptr;
    sax->endDocument = nullptr;
    sax->characters = textesLongs ? TexteBalayage : nullptr;
    sax->ignorableWhitespace = nullptr;
    sax->cdataBlock = textesLongs ? CdataBalayage : nullptr;
    sax->comment = textesLongs ? CommentaireBalayage : nullptr;
    sax->processingInstruction = textesLongs ? InstructionBalayage : nullptr;
    sax->reference = nullptr;
    xmlDocPtr doc = Lire(contexte.get(), octets);
    if (balayage.Erreur) {
        xmlFreeDoc(doc);
        std::rethrow_exception(balayage.Erreur);
    }
    if (balayage.Decode || AObservateur.Arreter) {
        xmlFreeDoc(doc);
        return false;
    }
    // no tree: the checks of Charger on what the parser noted (a document without an element is
    // not well formed either)
    xmlFreeDoc(doc);
    if (etat.TypeDeclare || etat.TropProfond || etat.TexteTropLong || !contexte->wellFormed || contexte->errNo == XML_ERR_NO_MEMORY)
        VerifierLecture(contexte.get(), nullptr, etat);
    return true;
}

TDocumentDOM TDocumentDOM::Charger(const QByteArray& AOctets)
{
    return Charger(AOctets, 0);
}

TDocumentDOM TDocumentDOM::Charger(const QByteArray& AOctets, int32_t AProfondeurMax)
{
    TEtatLecture etat;
    etat.ProfondeurMax = std::max(AProfondeurMax, 0);
    const TContexteLecture contexte = PreparerLecture(AOctets, &etat);
    xmlDocPtr doc = Lire(contexte.get(), AOctets);
    VerifierLecture(contexte.get(), doc, etat);
    auto partage = std::make_shared<TDocumentPartage>(doc);
    ForcerEncodageUtf8(doc);
    return TDocumentDOM(partage);
}

void TDocumentDOM::Parcourir(const QByteArray& AOctets, QLatin1StringView AConteneur,
                             const std::function<void(const TNoeudDOM&)>& ASurElement)
{
    TParcours parcours;
    TEtatLecture etat;
    etat.Parcours = &parcours;
    const TContexteLecture contexte = PreparerLecture(AOctets, &etat);
    contexte->sax->endElementNs = FinElementParcours;
    parcours.Conteneur = AConteneur.data();
    parcours.LongueurConteneur = size_t(AConteneur.size());
    std::shared_ptr<TDocumentPartage> partage;
    parcours.Remettre = [&](xmlNodePtr AElement) {
        if (!partage) {
            partage = std::make_shared<TDocumentPartage>(AElement->doc);
            partage->Emprunte = true;
        }
        ASurElement(TNoeudDOM(partage, AElement));
    };
    xmlDocPtr doc = Lire(contexte.get(), AOctets);
    partage.reset();
    if (parcours.Erreur) {
        xmlFreeDoc(doc);
        std::rethrow_exception(parcours.Erreur);
    }
    VerifierLecture(contexte.get(), doc, etat);
    xmlFreeDoc(doc);
}

TNoeudDOM TDocumentDOM::Nouveau(_xmlNode* ANoeud)
{
    FDocument->Detaches.insert(NonNul(ANoeud));
    return TNoeudDOM(FDocument, ANoeud);
}

TNoeudDOM TDocumentDOM::DocumentElement() const
{
    VerifierNonNil();
    const xmlNodePtr racine = xmlDocGetRootElement(FDocument->Doc);
    return racine ? TNoeudDOM(FDocument, racine) : TNoeudDOM();
}

void TDocumentDOM::SetSelectionNamespaces(const QString& ADeclarations)
{
    VerifierNonNil();
    std::vector<std::pair<QByteArray, QByteArray>> espaces;
    const QString texte = ADeclarations.trimmed();
    qsizetype i = 0;
    auto refuser = [&] { throw EExceptionDOM(Format(LoadResString(SEspacesSelectionIncorrects), ADeclarations)); };
    while (i < texte.size()) {
        if (!QStringView(texte).sliced(i).startsWith(u"xmlns:")) refuser();
        const qsizetype egal = texte.indexOf(u'=', i);
        if (egal < 0 || egal + 1 >= texte.size()) refuser();
        const QString prefixe = texte.mid(i + 6, egal - i - 6);
        const QChar guillemet = texte[egal + 1];
        if (guillemet != u'"' && guillemet != u'\'') refuser();
        const qsizetype fin = texte.indexOf(guillemet, egal + 2);
        if (fin < 0) refuser();
        const QByteArray p = prefixe.toUtf8();
        if (prefixe.isEmpty() || xmlValidateNCName(X(p), 0) != 0) refuser();
        espaces.emplace_back(p, texte.mid(egal + 2, fin - egal - 2).toUtf8());
        i = fin + 1;
        if (i < texte.size() && !texte[i].isSpace()) refuser();
        while (i < texte.size() && texte[i].isSpace()) ++i;
    }
    FDocument->EspacesSelection = std::move(espaces);
    if (FDocument->ContexteXPath) {
        xmlXPathFreeContext(FDocument->ContexteXPath);
        FDocument->ContexteXPath = nullptr;
    }
}

TNoeudDOM TDocumentDOM::CreateElement(const QString& ANom)
{
    VerifierNonNil();
    return Nouveau(xmlNewDocNode(FDocument->Doc, nullptr, X(NomQualifieValide(ANom)), nullptr));
}

TNoeudDOM TDocumentDOM::CreateElementNS(const QString& ANamespace, const QString& ANomQualifie)
{
    VerifierNonNil();
    const QByteArray nom = NomQualifieValide(ANomQualifie);
    const qsizetype deuxPoints = nom.indexOf(':');
    if (ANamespace.isEmpty()) {
        if (deuxPoints >= 0) throw EExceptionDOM(Format(LoadResString(SPrefixeSansEspaceDeNoms), ANomQualifie));
        return CreateElement(ANomQualifie);
    }
    const QByteArray prefixe = deuxPoints < 0 ? QByteArray() : nom.left(deuxPoints);
    VerifierCaracteres(ANamespace);
    TNoeudDOM r = Nouveau(xmlNewDocNode(FDocument->Doc, nullptr, X(nom.mid(deuxPoints + 1)), nullptr));
    const QByteArray uri = ANamespace.toUtf8();
    xmlNsPtr ns = NonNul(xmlNewNs(r.FNoeud, X(uri), prefixe.isEmpty() ? nullptr : X(prefixe)));
    xmlSetNs(r.FNoeud, ns);
    return r;
}

TNoeudDOM TDocumentDOM::CreateTextNode(const QString& AValeur)
{
    VerifierNonNil();
    VerifierCaracteres(AValeur);
    return Nouveau(xmlNewDocText(FDocument->Doc, X(AValeur.toUtf8())));
}

TNoeudDOM TDocumentDOM::CreateProcessingInstruction(const QString& ACible, const QString& ADonnees)
{
    VerifierNonNil();
    const QByteArray cible = ACible.toUtf8();
    if (ACible.isEmpty() || xmlValidateName(X(cible), 0) != 0)
        throw EExceptionDOM(Format(LoadResString(SNomXmlIncorrect), ACible));
    VerifierContenu(XML_PI_NODE, ADonnees);
    return Nouveau(xmlNewDocPI(FDocument->Doc, X(cible), X(ADonnees.toUtf8())));
}

TNoeudDOM TDocumentDOM::CreateComment(const QString& AValeur)
{
    VerifierNonNil();
    VerifierContenu(XML_COMMENT_NODE, AValeur);
    return Nouveau(xmlNewDocComment(FDocument->Doc, X(AValeur.toUtf8())));
}
