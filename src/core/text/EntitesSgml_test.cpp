/*
 * Checks the entity tables, the decoding and escaping functions and the two-way choice between
 * kept characters and entities, mostly by running lists of inputs with their expected results. Two
 * small encodings defined here lose text in ways that drive the encoder through its
 * character-by-character path and its failure path. Errors are compared by their full message,
 * through a helper that turns an exception into text. The last test works on the table shared by
 * the process, so it empties it before starting its threads.
 */
#include "core/Exception.h"
#include "core/text/Encoding.h"
#include "core/text/EntitesSgml.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Returns the message of the Exception raised, or a fixed text when nothing was raised, so that a
// missing error shows up as an ordinary mismatch. Exceptions of other types pass through.
QString Erreur(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(rien levé)");
}

// An encoding that silently drops what is not ASCII, as no code page of ours does.
class TEncodingQuiPerd final : public TEncoding
{
public:
    // AAPerdre lists ASCII characters to drop as well. Code page 0 keeps the encoder off its
    // Latin-1 shortcut, so GetBytes and GetString are really used.
    explicit TEncodingQuiPerd(QString AAPerdre = {}) : TEncoding(0), FAPerdre(std::move(AAPerdre)) {}
    QByteArray GetBytes(QStringView ATexte) const override
    {
        QByteArray r;
        for (const QChar c : ATexte)
            if (c.unicode() < 128 && !FAPerdre.contains(c)) r += char(c.unicode());
        return r;
    }
    // GetBytes keeps only values below 128, which Latin-1 decodes to the same characters, so any
    // difference comes from the dropped ones.
    QString GetString(QByteArrayView AOctets) const override { return QString::fromLatin1(AOctets); }

private:
    QString FAPerdre;
};

// Loses the last character of any text longer than one: no single character is lost.
class TEncodingQuiTronque final : public TEncoding
{
public:
    TEncodingQuiTronque() : TEncoding(0) {}
    QByteArray GetBytes(QStringView ATexte) const override
    {
        // A text of one character passes whole while "abc" becomes "ab", so trying each character
        // alone finds nothing lost.
        return ATexte.size() > 1 ? ATexte.chopped(1).toLatin1() : ATexte.toLatin1();
    }
    QString GetString(QByteArrayView AOctets) const override { return QString::fromLatin1(AOctets); }
};

} // namespace

TEST(EntitesSgml, Tables)
{
    TEntitesSgml sgml;
    TEntitesXml xml;
    TEntitesHtml html;
    // The derived tables add to the base four: one more for XML, 248 more for HTML.
    EXPECT_EQ(sgml.Count(), 4);
    EXPECT_EQ(xml.Count(), 5);
    EXPECT_EQ(html.Count(), 252);

    RefPtr<IEntiteSgml> e;
    EXPECT_FALSE(html.TryChercherEntiteParNom(u"Amp", e));
    EXPECT_FALSE(html.TryChercherEntiteParNom(u"apos", e));
    EXPECT_TRUE(xml.TryChercherEntiteParNom(u"apos", e));
    EXPECT_EQ(e->GetCode(), 39u);

    EXPECT_EQ(html.ChercherEntiteParCaractere(233)->GetEntite(), QStringLiteral("&eacute;"));
    EXPECT_EQ(html.ChercherEntiteParCaractere(233)->GetEntiteNumerique(), QStringLiteral("&#233;"));
    // The base table has no name for 233, so the written form falls back to the number.
    EXPECT_EQ(sgml.ChercherEntiteParCaractere(233)->GetEntite(), QStringLiteral("&#233;"));
    EXPECT_EQ(html.ChercherEntiteParNom(u"euro")->GetCaractere(), QStringLiteral("€"));
    EXPECT_EQ(html.ChercherEntiteParCaractere(0x1F600)->GetCaractere(), QStringLiteral("😀"));
    // A lookup by code point does not check the range, unlike one by "#" and a number; the
    // replacement appears only when the character is asked for.
    EXPECT_EQ(html.ChercherEntiteParCaractere(0x110000)->GetCaractere(), QString(QChar::ReplacementCharacter));
}

TEST(EntitesSgml, FormesNumeriques)
{
    const TEntitesSgml t;
    struct Cas { const char16_t* nom; bool trouve; uint32_t code; };
    // The accepted spellings include "x", "X", "$", "0x" and a leading space. 4294967296 is 2 to
    // the power 32, which would become 0 if cut to 32 bits, and 57343 is 0xDFFF, the last
    // surrogate.
    const std::vector<Cas> cas = {
        {u"#65", true, 65},      {u"#x41", true, 65},       {u"#X41", true, 65},  {u"#$41", true, 65},
        {u"#0x41", true, 65},    {u"# 65", true, 65},       {u"#", false, 0},     {u"#6a", false, 0},
        {u"#x10FFFF", true, 0x10FFFF},
        {u"#4294967296", false, 0}, {u"#99999999999999999999", false, 0},
        // Not Unicode scalar values: unknown, whatever the outside text says.
        {u"#0", false, 0},       {u"#xD800", false, 0},     {u"#57343", false, 0}, {u"#x110000", false, 0},
        {u"#4294967295", false, 0},
    };
    for (const Cas& c : cas) {
        RefPtr<IEntiteSgml> e;
        EXPECT_EQ(t.TryChercherEntiteParNom(c.nom, e), c.trouve) << QString::fromUtf16(c.nom).toStdString();
        if (c.trouve) EXPECT_EQ(e->GetCode(), c.code);
        else EXPECT_FALSE(e);
    }
}

TEST(EntitesSgml, DecoderEntitesNommees)
{
    const TEntitesHtml html;
    struct Cas { QString texte; bool auDela127; QString attendu; };
    // Covers single decoding ("&#38;amp;" stops at "&amp;") and the limit at 127, which applies to
    // numeric forms as well: "&#65;" stays while "&#233;" is decoded.
    const std::vector<Cas> cas = {
        {"&lt;b&gt; &amp;lt;", false, "<b> &lt;"},
        {"&#x41;&#66;", false, "AB"},
        {"&Eacute;t&eacute;", true, "Été"},
        {"&lt;&eacute;", true, "&lt;é"},
        {"&#65;&#233;", true, "&#65;é"},
        {"&#38;amp;", false, "&amp;"},
        {"&#x1F600; &euro;", false, "😀 €"},
        {"sans entité", false, "sans entité"},
        {"", false, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DecoderEntitesNommees(c.texte, html, c.auDela127), c.attendu) << c.texte.toStdString();
}

TEST(EntitesSgml, ErreursDeDecodage)
{
    const TEntitesHtml html;
    const TEntitesXml xml;
    struct Cas { QString texte; QString message; };
    // An unfinished entity is reported with the whole text, an unknown one with the name alone.
    // Names are case-sensitive, and 1114112 is 0x110000, the first value past Unicode.
    const std::vector<Cas> cas = {
        {"R&D", "Une entité n'est pas terminée dans la chaîne \"R&D\"."},
        {"a & b; c", "L'entité ' b' est inconnue"},
        {"&#4294967296;", "L'entité '#4294967296' est inconnue"},
        {"&Amp;", "L'entité 'Amp' est inconnue"},
        {"&apos;", "L'entité 'apos' est inconnue"},
        {"x&#0;", "L'entité '#0' est inconnue"},
        {"&#xDC00;", "L'entité '#xDC00' est inconnue"},
        {"&#1114112;", "L'entité '#1114112' est inconnue"},
        {"&;", "L'entité '' est inconnue"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Erreur([&] { DecoderEntitesNommees(c.texte, html, false); }), c.message) << c.texte.toStdString();
    // An unknown name raises even when it would have been left as it is.
    EXPECT_EQ(Erreur([&] { DecoderEntitesNommees(QStringLiteral("&nope;"), html, true); }),
              QStringLiteral("L'entité 'nope' est inconnue"));
    // The same text raises with the HTML table and decodes with the XML one, so the table decides,
    // not the decoder.
    EXPECT_EQ(DecoderEntitesNommees(QStringLiteral("&apos;"), xml, false), QStringLiteral("'"));
    EXPECT_EQ(Erreur([&] { html.ChercherEntiteParNom(u"zz"); }), QStringLiteral("L'entité 'zz' est inconnue"));
}

TEST(EntitesSgml, EchappementXmlEtHtml)
{
    struct Cas { QString texte; bool guillemets; QString echappe; };
    const std::vector<Cas> cas = {
        {"a<b>&\"c'", true, "a&lt;b&gt;&amp;&quot;c'"},
        {"a<b>&\"c'", false, "a&lt;b&gt;&amp;\"c'"},
        {"&lt;", true, "&amp;lt;"},
        {"&amp;quot;", true, "&amp;amp;quot;"},
    };
    // Each case is run both ways. The texts that already contain entities show that one level is
    // added and exactly one removed.
    for (const Cas& c : cas) {
        EXPECT_EQ(EchapperXml(c.texte, c.guillemets), c.echappe) << c.texte.toStdString();
        EXPECT_EQ(DesechapperXml(c.echappe, c.guillemets), c.texte) << c.texte.toStdString();
    }
    EXPECT_EQ(TexteVersHtml(QStringLiteral("a<b\r\nc\nd")), QStringLiteral("a&lt;b<br>\r\nc\nd"));
}

TEST(EntitesSgml, EncoderEntitesHorsEncodage)
{
    const TEntitesHtml html;
    // Owned by this test and must outlive the list below, which holds plain pointers to it.
    const auto latin1 = TEncoding::GetEncoding(PagesDeCode::Latin1);
    const auto ascii = TEncoding::ASCII();
    struct Cas { QString texte; const TEncoding* encodage; QString attendu; };
    const std::vector<Cas> cas = {
        {"prix : 5 €", latin1.get(), "prix : 5 &euro;"},
        {"prix : 5 €", TEncoding::UTF8(), "prix : 5 €"},
        {"été € ő €", latin1.get(), "été &euro; &#337; &euro;"},
        {"a?€b? 😀?", latin1.get(), "a?&euro;b? &#128512;?"},   // a "?" of the text beside a lost one
        {"őɑő€Ƞ€", latin1.get(), "&#337;&#593;&#337;&euro;&#544;&euro;"},   // same low bits, kept apart
        {"été 😀", ascii, "&eacute;t&eacute; &#128512;"},
        {"a\xEF\xBF\xBD", ascii, "a&#65533;"},
        {"a\u00AD\u200Bs\uFEFF", ascii, "a&shy;&#8203;s&#65279;"},   // invisible characters too
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EncoderEntitesHorsEncodage(c.texte, c.encodage, html), c.attendu) << c.texte.toStdString();
    // A lone surrogate is a character of its own; the pair beside it stays whole.
    const QString seul = QString(QChar(0xD83D)) + QStringLiteral("x😀");
    // 0xD83D is 55357, so the lone half is written under its own number and the following pair as
    // the single code point 128512.
    EXPECT_EQ(EncoderEntitesHorsEncodage(seul, ascii, html), QStringLiteral("&#55357;x&#128512;"));

    // An encoding that drops what it cannot carry: the dropped character is found wherever it is.
    TEncodingQuiPerd perd;
    // The converted text is shorter than the original, so the characters cannot be matched by
    // position and are tried one by one, whether the loss is at the end or in the middle.
    EXPECT_EQ(EncoderEntitesHorsEncodage(QStringLiteral("abc€"), &perd, html), QStringLiteral("abc&euro;"));
    EXPECT_EQ(EncoderEntitesHorsEncodage(QStringLiteral("a€b"), &perd, html), QStringLiteral("a&euro;b"));
    // Loss that no character explains.
    TEncodingQuiTronque tronque;
    EXPECT_EQ(Erreur([&] { EncoderEntitesHorsEncodage(QStringLiteral("abc"), &tronque, html); }),
              QStringLiteral("Erreur de conversion UTF-16 vers UCS-4."));
    // An encoding that cannot carry the entities themselves ends instead of looping.
    TEncodingQuiPerd sansEsperluette(QStringLiteral("&"));
    // "&" is lost and would be written "&amp;", which this encoding turns into "amp;". The check
    // of the entities used catches that and raises.
    EXPECT_EQ(Erreur([&] { EncoderEntitesHorsEncodage(QStringLiteral("a&b"), &sansEsperluette, html); }),
              QStringLiteral("Erreur de conversion UTF-16 vers UCS-4."));
}

TEST(EntitesSgml, TableHtmlDuProcessus)
{
    // Drops a table that an earlier call may have left, so that the threads compete to create it.
    TEntitesHtmlParDefaut::Finaliser();
    std::vector<TEntitesHtml*> vues(8, nullptr);
    std::vector<std::thread> fils;
    // The vector already has its full size and each thread writes only its own element, so the
    // threads share nothing but the table pointer.
    for (size_t i = 0; i < vues.size(); ++i) fils.emplace_back([&, i] { vues[i] = TEntitesHtmlParDefaut::GetEntitesHtml(); });
    for (auto& f : fils) f.join();
    for (TEntitesHtml* v : vues) EXPECT_EQ(v, vues[0]);
    EXPECT_EQ(TEntitesHtmlParDefaut::GetEntitesHtml(), vues[0]);
    EXPECT_EQ(vues[0]->Count(), 252);
    TEntitesHtmlParDefaut::Finaliser();
    // Only non-null is checked, since the new table may be given the same address as the one just
    // freed.
    EXPECT_NE(TEntitesHtmlParDefaut::GetEntitesHtml(), nullptr);
}
