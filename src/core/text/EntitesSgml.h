#pragma once
// Named character entities of SGML, XML and HTML, and the text conversions built on them:
// XML escaping, decoding of named and numeric entities, plain text to HTML, and the
// replacement of what a narrower encoding cannot carry by entities (HTML mail).
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/containers/HashMap.h"
#include <QString>
#include <QStringView>
#include <cstdint>

class TEncoding;

struct IEntiteSgml : virtual IInterface
{
    VW_INTERFACE(IEntiteSgml, "{E1265D89-4288-477E-87DF-36A585748A28}")
    virtual uint32_t GetCode() = 0;
    // The character as UTF-16 (a surrogate pair above U+FFFF).
    virtual QString GetCaractere() = 0;
    // "&name;" when the entity has a name, else the numeric form.
    virtual QString GetEntite() = 0;
    // "&#" decimal code ";".
    virtual QString GetEntiteNumerique() = 0;
};

// One entity: a code point and an optional name; never changes.
class TEntiteSgml : public TAvecInterfaces<TObjetInterfacable, IEntiteSgml>
{
    VW_CLASS(TEntiteSgml, TObjetInterfacable)
public:
    explicit TEntiteSgml(uint32_t ACode, const QString& ANom = QString());

    uint32_t GetCode() override { return FCode; }
    // U+FFFD for a code beyond U+10FFFF; a surrogate code is its lone code unit.
    QString GetCaractere() override;
    QString GetEntite() override;
    QString GetEntiteNumerique() override;

private:
    uint32_t FCode;
    QString  FNom;
};

// A table of entities by code point and by name (names case-sensitive). The base table holds
// the four of SGML: quot, amp, lt, gt. Read-only once built: may be read from several threads.
class TEntitesSgml : public TObject
{
    VW_CLASS(TEntitesSgml, TObject)
public:
    TEntitesSgml();

    // The table's entity, or a new unnamed one (not added) for a code point it lacks.
    RefPtr<IEntiteSgml> ChercherEntiteParCaractere(uint32_t ACaractere) const;
    // The table's entity of a code point, nil when it has none (no object made).
    IEntiteSgml* EntiteDuCaractere(uint32_t ACaractere) const
    {
        const RefPtr<IEntiteSgml>* e = FDictParCaractere.Trouver(ACaractere);
        return e ? e->Get() : nullptr;
    }
    // "#" followed by a decimal or hexadecimal number, or a name of the table. A number that
    // is not a Unicode scalar value (NUL, a surrogate, beyond U+10FFFF) is unknown.
    bool TryChercherEntiteParNom(QStringView ANom, RefPtr<IEntiteSgml>& AEntite) const;
    // Raises "L'entité '%s' est inconnue" for what TryChercherEntiteParNom does not find.
    RefPtr<IEntiteSgml> ChercherEntiteParNom(QStringView ANom) const;

    int32_t Count() const { return FDictParNom.Count(); }

protected:
    void Ajouter(const char16_t* ANom, uint32_t ACode);

private:
    THashMap<uint32_t, RefPtr<IEntiteSgml>> FDictParCaractere;
    THashMap<QString, RefPtr<IEntiteSgml>>  FDictParNom;
};

// The base table and "apos".
class TEntitesXml : public TEntitesSgml
{
    VW_CLASS(TEntitesXml, TEntitesSgml)
public:
    TEntitesXml();
};

// The 252 character entity references of HTML 4.01 (no "apos").
class TEntitesHtml : public TEntitesSgml
{
    VW_CLASS(TEntitesHtml, TEntitesSgml)
public:
    TEntitesHtml();
};

// The process's one HTML table, made on first use and freed with the finalisable classes.
class TEntitesHtmlParDefaut : public TClasseFinalisable
{
    VW_CLASS(TEntitesHtmlParDefaut, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TEntitesHtmlParDefaut)
public:
    static TEntitesHtml* GetEntitesHtml();
    static void Finaliser();
};

// "&" first, then "<", ">" and, with AGuillemets, the double quote; never the apostrophe.
QString EchapperXml(const QString& ATexte, bool AGuillemets);
// The reverse, "&amp;" last.
QString DesechapperXml(const QString& ATexte, bool AGuillemets);
// Every "&name;" replaced by its character; with ASeulementAuDela127 the entities of codes up
// to 127 stay as they are. "&amp;lt;" gives "&lt;". Raises "Une entité n'est pas terminée dans
// la chaîne "%0:s"." for an "&" without ";" after it, "L'entité '%s' est inconnue" for a name
// the table lacks.
QString DecoderEntitesNommees(const QString& ATexte, const TEntitesSgml& ATable, bool ASeulementAuDela127);
// Every CR LF becomes "<br>" CR LF.
QString SautsDeLigneEnHtml(const QString& ATexte);
QString TexteVersHtml(const QString& ATexte);
// Every character the encoding cannot carry replaced by its entity (named when the table
// knows it). Raises "Erreur de conversion UTF-16 vers UCS-4." when the conversion loses
// something that no differing character explains.
QString EncoderEntitesHorsEncodage(const QString& ATexte, const TEncoding* AEncodage, const TEntitesSgml& ATable);
// The text in 7-bit ASCII for an HTML mail, in one pass: every character above 127 becomes its
// named entity from the table, or "&#" its decimal code ";" when the table has no name for it.
// Raises "Erreur de conversion UTF-16 vers UCS-4." on a lone surrogate.
QString ConvertirEnAsciiAvecEntites(const QString& ATexte, const TEntitesSgml& ATable);
