#pragma once
// The XML DOM over libxml2, in place of the Windows XML DOM: documents, nodes and node lists as
// light handles that share their document, XPath 1.0 selections, and the document's text form.
//
// A handle keeps its document alive. Nodes are never freed while the document lives: a node
// removed from the tree, or made and never placed, is freed with its document, so a handle to
// it stays valid. Failures (an invalid name, a node of the wrong kind, an XPath expression
// refused, a malformed document) raise EExceptionDOM with a French message.
//
// Outside documents are parsed without loading any DTD, without substituting entities and
// without network access; a document that declares a document type is refused. Blanks between
// elements are layout and are not kept as text nodes.
#include "core/Exception.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct _xmlNode;

VW_EXCEPTION_CLASS(EExceptionDOM, Exception);

// The W3C node types met by the helpers.
namespace CodesDOM {
constexpr int32_t ELEMENT_NODE = 1;
constexpr int32_t ATTRIBUTE_NODE = 2;
constexpr int32_t TEXT_NODE = 3;
constexpr int32_t CDATA_SECTION_NODE = 4;
constexpr int32_t ENTITY_REFERENCE_NODE = 5;
constexpr int32_t PROCESSING_INSTRUCTION_NODE = 7;
constexpr int32_t COMMENT_NODE = 8;
constexpr int32_t DOCUMENT_NODE = 9;
} // namespace CodesDOM

namespace DetailDOM {
struct TDocumentPartage;
} // namespace DetailDOM

class TDocumentDOM;
class TListeNoeudsDOM;

// A node of a document; a default-made handle is nil.
class TNoeudDOM
{
public:
    TNoeudDOM() = default;

    bool EstNil() const { return FNoeud == nullptr; }
    explicit operator bool() const { return FNoeud != nullptr; }
    friend bool operator==(const TNoeudDOM& A, const TNoeudDOM& B) { return A.FNoeud == B.FNoeud; }

    int32_t NodeType() const;
    // The qualified name; "#text", "#cdata-section", "#comment", "#document" for the others.
    QString NodeName() const;
    // The name without its prefix; empty for nodes that have no name of their own.
    QString LocalName() const;
    // Attributes, texts, CDATA sections, comments and processing instructions; empty for others.
    QString NodeValue() const;
    void SetNodeValue(const QString& AValeur);

    // Nil for the document and for an attribute or a node out of the tree.
    TNoeudDOM ParentNode() const;
    // Nil for the document node itself.
    TDocumentDOM OwnerDocument() const;
    // A snapshot of the children in document order (none for an attribute).
    TListeNoeudsDOM ChildNodes() const;
    bool HasChildNodes() const;
    // A walk over the children without the snapshot's list (large pages): nil past the last one.
    TNoeudDOM FirstChild() const;
    TNoeudDOM NextSibling() const;
    // The same walk moving this handle in place (no new handle for each node): nil past the last.
    void AllerAuSuivant();

    // Moves ANouveau (of the same document) to the end of this node's children and returns it.
    TNoeudDOM AppendChild(const TNoeudDOM& ANouveau);
    // Takes AAncien out of this node's children and returns it.
    TNoeudDOM RemoveChild(const TNoeudDOM& AAncien);

    // Attributes of an element, by qualified name. GetAttribute: empty when there is none.
    bool HasAttribute(const QString& ANom) const;
    QString GetAttribute(const QString& ANom) const;
    QString GetAttribute(QStringView ANom) const;
    void SetAttribute(const QString& ANom, const QString& AValeur);
    void RemoveAttribute(const QString& ANom);
    bool EstElement() const { return NodeType() == CodesDOM::ELEMENT_NODE; }
    // Whether this is an element of that qualified name, compared in place (no name built).
    bool EstElementNomme(QLatin1StringView ANom) const;
    // The same for an element outside any namespace: what an XPath name test without prefix selects.
    bool EstElementSansEspaceNomme(QLatin1StringView ANom) const;
    // The text of an element's text and CDATA children, in order; empty for other nodes.
    QString TexteContenu() const;

    // XPath 1.0 relative to this node: the first node selected (nil when none) and all of them.
    TNoeudDOM SelectNode(const QString& AXPath) const;
    TListeNoeudsDOM SelectNodes(const QString& AXPath) const;

    // The node's XML text, as the document's writer gives it.
    QString Xml() const;
    // The same text as UTF-8 bytes, for large documents saved often: no trip through UTF-16.
    QByteArray XmlUtf8() const;

protected:
    TNoeudDOM(std::shared_ptr<DetailDOM::TDocumentPartage> ADocument, _xmlNode* ANoeud);
    void VerifierNonNil() const;

    std::shared_ptr<DetailDOM::TDocumentPartage> FDocument;
    _xmlNode* FNoeud = nullptr;

    friend class TDocumentDOM;
    friend class TListeNoeudsDOM;
};

class TListeNoeudsDOM
{
public:
    TListeNoeudsDOM() = default;
    int32_t Length() const { return int32_t(FNoeuds.size()); }
    // Nil outside 0 .. Length - 1.
    TNoeudDOM Item(int32_t AIndice) const;

private:
    std::shared_ptr<DetailDOM::TDocumentPartage> FDocument;
    QList<_xmlNode*> FNoeuds;

    friend class TNoeudDOM;
};

class TDocumentDOM : public TNoeudDOM
{
public:
    TDocumentDOM() = default;

    // An empty document: no declaration, no element.
    static TDocumentDOM Creer();
    // Parses the bytes of an outside document (its encoding from its mark or declaration).
    static TDocumentDOM Charger(const QByteArray& AOctets);
    // The same, refusing a document whose elements nest deeper than AProfondeurMax (the root is
    // at depth 1), counted by the parser as it reads: no pass over the bytes before.
    static TDocumentDOM Charger(const QByteArray& AOctets, int32_t AProfondeurMax);
    // The same parse for a large page read once, never whole in memory: each element child of the
    // root's first child element named AConteneur is handed to ASurElement as soon as it ends,
    // complete, then freed (the next ones reuse its memory), as is each other child of the root.
    // The handle is valid during the call only and its tree is read, never changed. Raises as
    // Charger does, possibly after elements were handed over: those are then to be forgotten.
    static void Parcourir(const QByteArray& AOctets, QLatin1StringView AConteneur,
                          const std::function<void(const TNoeudDOM&)>& ASurElement);

    // What Balayer reports of each element, no tree built.
    class TObservateurBalayage
    {
    public:
        virtual ~TObservateurBalayage() = default;
        // AProfondeur: the root is 1. ADebut: where its start tag begins in the bytes. ANomme: it
        // has a prefix, a namespace or a prefixed attribute.
        virtual void Debut(int32_t AProfondeur, QLatin1StringView ANomLocal, bool ANomme, qsizetype ADebut) = 0;
        // AFin: just after its end tag (or its empty tag).
        virtual void Fin(int32_t AProfondeur, qsizetype AFin) = 0;
        // Set by Debut or Fin: the walk ends there, the rest of the document neither read nor checked.
        bool Arreter = false;
    };
    // The same parse and checks as Charger over the whole document, raising as it does, without
    // building its tree: the start and end of each element down to AProfondeurObservee as they are
    // read. False when the document was decoded from another encoding than UTF-8 (the positions
    // then are not the bytes' own), and when the observer stopped the walk.
    static bool Balayer(const QByteArray& AOctets, int32_t AProfondeurMax, int32_t AProfondeurObservee,
                        TObservateurBalayage& AObservateur);

    // Nil when the document has no element yet.
    TNoeudDOM DocumentElement() const;

    // The prefixes that later XPath selections on this document's nodes may use, as blank-separated
    // declarations xmlns:p="uri" (or 'uri'); they replace the earlier ones. Raises on any other text.
    void SetSelectionNamespaces(const QString& ADeclarations);

    TNoeudDOM CreateElement(const QString& ANom);
    TNoeudDOM CreateElementNS(const QString& ANamespace, const QString& ANomQualifie);
    TNoeudDOM CreateTextNode(const QString& AValeur);
    TNoeudDOM CreateProcessingInstruction(const QString& ACible, const QString& ADonnees);
    TNoeudDOM CreateComment(const QString& AValeur);

private:
    TDocumentDOM(std::shared_ptr<DetailDOM::TDocumentPartage> ADocument);
    TNoeudDOM Nouveau(_xmlNode* ANoeud);

    friend class TNoeudDOM;
};
