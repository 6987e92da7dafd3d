/*
 * Checks the XML helpers and the DOM beneath them against exact texts, values and error messages.
 * Many tests run a table of inputs and print the failing row. The first ones cover layout,
 * declaration, files, typed reads and writes; the later ones exercise the DOM itself: navigation,
 * selections, errors and refused documents. Reading element by element (Parcourir) and walking
 * without a tree (Balayer) are compared with Charger, which sets what is accepted. MessageDe turns
 * a raised exception into "class: message" text for comparison.
 */
#include "serialisation/xml/XMLUtils.h"
#include "core/Stream.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Raw bytes, not decoded, so that the byte-order mark and the CR LF are compared as they are in
// the file. The check is an EXPECT because ASSERT macros cannot be used in a function that returns
// a value.
QByteArray LireOctets(const QString& AFichier)
{
    QFile f(AFichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TDocumentDOM Document(const char* ATexte)
{
    return TDocumentDOM::Charger(QByteArray(ATexte));
}

} // namespace

TEST(XMLUtils, FormaterXML)
{
    struct Cas { const char16_t* entree; const char16_t* attendu; };
    // In <r><a>x<b/></a></r>, r holds only an element and is opened out, while a holds text and is
    // copied whole, child included. The last row leaves <a> open: this raises nothing, and the
    // result simply ends after its child.
    const std::vector<Cas> cas = {
        {u"<a><b>x</b><c/></a>", u"<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>"},
        // Text values are never touched: leading and trailing blanks and line breaks stay.
        {u"<a> x </a>", u"<a> x </a>"},
        {u"<a><b>  deux espaces  </b></a>", u"<a>\r\n\t<b>  deux espaces  </b>\r\n</a>"},
        {u"<a><b>ligne 1\r\nligne 2\n</b></a>", u"<a>\r\n\t<b>ligne 1\r\nligne 2\n</b>\r\n</a>"},
        {u"<a>   </a>", u"<a>   </a>"},
        // Mixed content stays as it is, on one line.
        {u"<a>x<b> y </b> z</a>", u"<a>x<b> y </b> z</a>"},
        {u"<r><a>x<b/></a></r>", u"<r>\r\n\t<a>x<b/></a>\r\n</r>"},
        // Blanks between elements of element-only content are layout: a laid-out text comes back as it was.
        {u"<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>", u"<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>"},
        {u"<a>\n  <b>\n    <c>1</c>\n  </b>\n</a>", u"<a>\r\n\t<b>\r\n\t\t<c>1</c>\r\n\t</b>\r\n</a>"},
        {u"<a></a>", u"<a></a>"},
        {u"<?xml version=\"1.0\"?><a><!-- note --><b/></a>", u"<?xml version=\"1.0\"?>\r\n<a>\r\n\t<!-- note -->\r\n\t<b/>\r\n</a>"},
        {u"<a><![CDATA[<x> ]]></a>", u"<a><![CDATA[<x> ]]></a>"},
        {u"<a b=\"1>2\"><c/></a>", u"<a b=\"1>2\">\r\n\t<c/>\r\n</a>"},
        {u"", u""},
        {u"<a><b/>", u"<a>\r\n\t<b/>"},
    };
    for (const Cas& c : cas) {
        const QString entree = QString::fromUtf16(c.entree);
        const QString sortie = TXMLUtils::FormaterXML(entree);
        EXPECT_EQ(sortie, QString::fromUtf16(c.attendu)) << entree.toStdString();
        // A second pass must change nothing: the breaks and tabs written by the first are blank
        // texts between elements, dropped and written anew. A failure here would mean that files
        // drift each time they are read and saved.
        EXPECT_EQ(TXMLUtils::FormaterXML(sortie), sortie) << "une deuxième mise en forme change " << entree.toStdString();
    }

    struct Erreur { const char16_t* entree; const char* message; };
    // A closing tag too many is an error although a missing one is not: in <a></a></a> the last
    // tag finds no element open. In <a><![CDATA[x</a> the "</a>" is part of the section, which
    // itself never ends.
    for (const Erreur& e : std::vector<Erreur>{{u"</a>", "Exception: Trop de balises fermantes"},
                                                {u"<a></a></a>", "Exception: Trop de balises fermantes"},
                                                {u"<a", "Exception: Balise non fermée"},
                                                {u"<a><![CDATA[x</a>", "Exception: Balise non fermée"},
                                                {u"<!-- x", "Exception: Commentaire non fermé"}})
        EXPECT_EQ(MessageDe([&] { TXMLUtils::FormaterXML(QString::fromUtf16(e.entree)); }), e.message);
}

TEST(XMLUtils, CorrectionDeLaDeclaration)
{
    struct Cas { const char* entree; const char* attendu; };
    // Only the encoding may change: the kind of quotes, the other attributes and a lower-case
    // "utf-8" stay as written. With standalone alone there is no version to follow, so the
    // encoding goes just before "?>".
    const std::vector<Cas> cas = {
        {"<a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"},
        {"<?xml version=\"1.0\"?><a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
        {"<?xml standalone=\"yes\"?><a/>", "<?xml standalone=\"yes\" encoding=\"UTF-8\"?><a/>"},
        {"<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?><a/>",
         "<?xml version='1.0' encoding='UTF-8' standalone='no'?><a/>"},
        // Only a declaration is one: another instruction first, or quotes past the declaration.
        {"<?zml version=\"1.0\" encoding=\"x?><a b=\"c\"/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?zml version=\"1.0\" encoding=\"x?><a b=\"c\"/>"},
        {"<?xml-stylesheet href=\"s.css\"?><a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml-stylesheet href=\"s.css\"?><a/>"},
        {"<?xml version=\"1.0\" encoding=\"x?><a b=\"c\"/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"x?><a b=\"c\"/>"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DetailXMLUtils::CorrigerDeclaration(QString::fromUtf8(c.entree)), QString::fromUtf8(c.attendu)) << c.entree;

    // The same fix on a document whose own declaration names another encoding.
    TDocumentDOM d = TXMLUtils::NouveauDocument();
    d.AppendChild(d.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"ISO-8859-1\""));
    d.AppendChild(d.CreateElement("ROOT"));
    // No line end after <ROOT/>: the writer ends its text with CR LF, as the unformatted text in
    // Ecritures shows, but at document level that is a blank text and the layout drops it.
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(d, true), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + CRLF + "<ROOT/>");
}

TEST(XMLUtils, DocumentsEtFichiers)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("ROOT");
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(d, true), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + CRLF + "<ROOT/>");
    TNoeudDOM section = TXMLUtils::AjouterNoeudFils(d.DocumentElement(), "SECTION");
    TXMLUtils::AffecterAttribut(section, "VERSION", "2");
    // The value has outer blanks, an accent and characters with a meaning in XML. In the text
    // expected below, "<", ">" and "&" are escaped, the double quotes are not, and the blanks are
    // still there.
    TXMLUtils::AjouterNoeudTexte(section, "Nom", QStringLiteral(" Lycée <Pasteur> & \"Curie\" "));
    TXMLUtils::AjouterNoeudInt(section, "Entier", -5);
    const QString attendu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + CRLF + "<ROOT>" + CRLF +
                            "\t<SECTION VERSION=\"2\">" + CRLF +
                            QStringLiteral("\t\t<Nom> Lycée &lt;Pasteur&gt; &amp; \"Curie\" </Nom>") + CRLF +
                            "\t\t<Entier>-5</Entier>" + CRLF + "\t</SECTION>" + CRLF + "</ROOT>";
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(d, true), attendu);

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("a.xml");
    TXMLUtils::SauverDocument(d, fichier);
    const QByteArray octets = LireOctets(fichier);
    // The file starts with the three bytes of the UTF-8 mark, which DocumentEnChaine does not
    // produce; mid(3) drops them before the comparison.
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_EQ(QString::fromUtf8(octets.mid(3)), attendu);

    // Read back and saved again: the same bytes, text values included.
    TDocumentDOM relu = TDocumentDOM::Charger(octets);
    // The blanks that the layout put around Nom must not be found in its value, and the escaped
    // characters come back as they were given.
    EXPECT_EQ(TXMLUtils::ValeurTexte(relu.DocumentElement(), "SECTION/Nom", ""), QStringLiteral(" Lycée <Pasteur> & \"Curie\" "));
    // This time the file exists, so SauverDocument opens it for reading and writing instead of
    // creating it. Both ways must leave the same bytes.
    TXMLUtils::SauverDocument(relu, fichier);
    EXPECT_EQ(LireOctets(fichier), octets);

    TBytesStream flux;
    TXMLUtils::SauverDocument(d, flux, false);
    // Starting straight at "<?xml" also shows that the stream gets no byte-order mark, unlike the
    // file.
    EXPECT_TRUE(flux.Bytes().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // Only the class of the exception is compared, the 14 characters of "EFCreateError:"; the rest
    // of the message is left free.
    EXPECT_EQ(MessageDe([&] { TXMLUtils::SauverDocument(d, dossier.filePath("absent/a.xml")); }).substr(0, 14),
              "EFCreateError:");
}

TEST(XMLUtils, LecturesDeValeurs)
{
    // The numbers stand on both sides of the limits: 4294967295 is the largest uint32_t and
    // 4294967296 the first beyond it, and likewise for int32_t and int64_t. <e/> and <vide></vide>
    // are two spellings of an element without text.
    const TDocumentDOM d = Document("<r a=\"7\" b=\"TRUE\" c=\"x\"><t>TRUE</t><u>1</u><v>yes</v><e/><vide></vide>"
                                    "<c1>4294967295</c1><c2>4294967296</c2><c3>-1</c3><c4> 12</c4><c5>$1F</c5>"
                                    "<i1>-2147483648</i1><i2>2147483648</i2><i3>abc</i3>"
                                    "<l1>-9223372036854775808</l1><l2>9223372036854775808</l2>"
                                    "<m><!--c--><![CDATA[cdata]]>texte</m></r>");
    const TNoeudDOM r = d.DocumentElement();
    struct CasBool { const char* xpath; bool defaut; bool attendu; };
    // "yes" gives false even with a default of true, since the default is only for an empty or
    // missing text. The elements "e" and "vide" have no text child and so give their default.
    // Paths starting with "@" put attributes through the same rule.
    for (const CasBool& c : std::vector<CasBool>{{"t", false, true}, {"u", false, true}, {"v", true, false},
                                                 {"e", true, true}, {"vide", false, false}, {"absent", true, true},
                                                 {"@b", false, true}, {"@c", true, false}})
        EXPECT_EQ(TXMLUtils::ValeurBool(r, c.xpath, c.defaut), c.attendu) << c.xpath;
    // A nil node gives the default before the path is tried; SelectNode called directly on one
    // raises, as PremierNoeudCommeXPath checks.
    EXPECT_TRUE(TXMLUtils::ValeurBool(TNoeudDOM(), "t", true));
    EXPECT_TRUE(TXMLUtils::ValeurAttributBool(r, "b", false));
    EXPECT_TRUE(TXMLUtils::ValeurAttributBool(r, "absent", true));

    struct CasCardinal { const char* xpath; uint32_t attendu; };
    // The default is 9, so the rows expecting 9 are refused texts: one past the maximum, negative,
    // not a number, or empty. A leading blank is accepted, and "$" introduces hexadecimal: $1F is
    // 1 * 16 + 15 = 31.
    for (const CasCardinal& c : std::vector<CasCardinal>{{"c1", 4294967295u}, {"c2", 9}, {"c3", 9}, {"c4", 12}, {"c5", 31},
                                                         {"i3", 9}, {"e", 9}})
        EXPECT_EQ(TXMLUtils::ValeurCardinal(r, c.xpath, 9), c.attendu) << c.xpath;

    struct CasInt { const char* xpath; int32_t attendu; };
    // 2147483648 is one more than INT32_MAX and gives the default instead of wrapping to a
    // negative number.
    for (const CasInt& c : std::vector<CasInt>{{"i1", INT32_MIN}, {"i2", 9}, {"i3", 9}, {"@a", 7}, {"absent", 9}})
        EXPECT_EQ(TXMLUtils::ValeurInt(r, c.xpath, 9), c.attendu) << c.xpath;
    EXPECT_EQ(TXMLUtils::ValeurAttributInt(r, "a", 0), 7);
    EXPECT_EQ(TXMLUtils::ValeurAttributInt(r, "c", -3), -3);
    // The node itself is passed here, without a path: the two shorter functions read the text of
    // the element they are given.
    EXPECT_EQ(TXMLUtils::ValeurTexteInt(r.SelectNode("c4"), 0), 12);
    EXPECT_EQ(TXMLUtils::ValeurTexteCardinal(r.SelectNode("c1"), 0), 4294967295u);
    EXPECT_EQ(TXMLUtils::ValeurInt64(r, "l1", 9), INT64_MIN);
    // One more than INT64_MAX, so the default again.
    EXPECT_EQ(TXMLUtils::ValeurInt64(r, "l2", 9), 9);
    // The text that ValeurCardinal refused above is an ordinary 64-bit value.
    EXPECT_EQ(TXMLUtils::ValeurInt64(r, "c2", 9), 4294967296ll);

    // The first text child only: comments and CDATA sections are skipped.
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, "m", "d"), "texte");
    // An element without text child gives the default, whereas an attribute gives its own value.
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, "e", "d"), "d");
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, "@a", "d"), "7");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(r, "a"), "7");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(r, "z"), "");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(TNoeudDOM(), "a"), "");

    EXPECT_TRUE(ExisteNoeud(d, "/r/c1"));
    EXPECT_FALSE(ExisteNoeud(r, "zz"));
    // c1 to c5 are the only children whose names start with "c", hence 5.
    EXPECT_EQ(SelectionnerNoeuds(r, "*[starts-with(name(), 'c')]").Length(), 5);
    EXPECT_TRUE(SelectionnerNoeud(r, "zz").EstNil());
    // A malformed path raises instead of finding nothing. The 44 characters compared stop at the
    // colon, leaving free the detail that follows.
    EXPECT_EQ(MessageDe([&] { SelectionnerNoeud(r, "]["); }).substr(0, 44), "EExceptionDOM: Expression XPath incorrecte :");
    // "count(*)" is valid XPath but gives a number, not nodes, and has a message of its own.
    EXPECT_EQ(MessageDe([&] { SelectionnerNoeuds(r, "count(*)"); }),
              "EExceptionDOM: L'expression XPath \"count(*)\" ne sélectionne pas de noeuds");

    for (const char* t : {"false", "0"}) EXPECT_FALSE(BooleenXsd(t));
    for (const char* t : {"true", "1"}) EXPECT_TRUE(BooleenXsd(t));
    // ValeurBool took "TRUE" for true above; BooleenXsd compares exactly and raises.
    EXPECT_EQ(MessageDe([] { BooleenXsd("TRUE"); }), "EConvertError: TRUE n'est pas une valeur correcte pour un type xsd:boolean.");
}

TEST(XMLUtils, Ecritures)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("r");
    TNoeudDOM r = d.DocumentElement();
    TXMLUtils::AffecterAttribut(r, "a", "1");
    // The namespace leaves no trace: the text expected next has a plain b="2" and no xmlns
    // declaration.
    TXMLUtils::AffecterAttributNS(r, "urn:x", "b", "2");
    EXPECT_EQ(r.Xml(), "<r a=\"1\" b=\"2\"/>");
    // The handle is taken before the removal, so that the detached attribute can still be read
    // afterwards.
    const TNoeudDOM a = r.SelectNode("@a");
    TXMLUtils::AffecterAttribut(r, "a", "");
    // Removing an attribute that does not exist is not an error and changes nothing.
    TXMLUtils::AffecterAttribut(r, "absent", "");
    EXPECT_EQ(r.Xml(), "<r b=\"2\"/>");
    EXPECT_EQ(a.NodeValue(), "1");   // a removed attribute stays readable through its handle

    // An empty value creates the element alone, without an empty text node under it.
    TNoeudDOM t = TXMLUtils::AjouterNoeudTexte(r, "t", "");
    EXPECT_FALSE(t.HasChildNodes());
    TXMLUtils::AffecterTexte(t, "un");
    t.AppendChild(d.CreateElement("x"));
    t.AppendChild(d.CreateTextNode("deux"));
    // The children are now "un", <x/> and "deux". Only the first text is replaced, so "deux" must
    // survive both this call and the emptying that follows.
    TXMLUtils::AffecterTexte(t, "trois");
    EXPECT_EQ(t.Xml(), "<t>trois<x/>deux</t>");
    TXMLUtils::AffecterTexte(t, "");
    EXPECT_EQ(t.Xml(), "<t><x/>deux</t>");
    // With the first text gone, "deux" has become the first text child and is the one overwritten.
    TXMLUtils::AffecterBool(t, true);
    EXPECT_EQ(t.Xml(), "<t><x/>true</t>");

    TXMLUtils::AjouterNoeudCard(r, "c", 4294967295u);
    TXMLUtils::AjouterNoeudInt64(r, "l", INT64_MIN);
    TXMLUtils::AjouterNoeudBool(r, "b", false);
    // The prefix p is declared nowhere above. The text expected below shows the declaration
    // written on the new element itself, unlike what AffecterAttributNS does with its namespace.
    TNoeudDOM ns = TXMLUtils::AjouterNoeudFilsNS(r, "urn:exemple", "p:n");
    EXPECT_EQ(ns.LocalName(), "n");
    EXPECT_EQ(ns.NodeName(), "p:n");
    // Without layout there are no breaks between elements, but a CR LF still follows the
    // declaration and another ends the text.
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(d, false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r b=\"2\"><t><x/>true</t><c>4294967295</c>"
              "<l>-9223372036854775808</l><b>false</b><p:n xmlns:p=\"urn:exemple\"/></r>\r\n");
    // The byte path gives the same text, also when a processing instruction comes first.
    EXPECT_EQ(TXMLUtils::DocumentEnOctets(d), TXMLUtils::DocumentEnChaine(d, false).toUtf8());
    // None of these documents has a declaration. "<?xml-stylesheet" starts with the five
    // characters "<?xml" and sends DocumentEnOctets through the text path, while "<?pi" and a
    // plain root take the direct one. Both paths must agree with DocumentEnChaine.
    for (const char* source : {"<?xml-stylesheet href=\"a.xsl\"?><r>é</r>", "<?pi x?><r/>", "<r>\xC3\xA9 &amp; </r>"}) {
        const TDocumentDOM autre = TDocumentDOM::Charger(source);
        EXPECT_EQ(TXMLUtils::DocumentEnOctets(autre), TXMLUtils::DocumentEnChaine(autre, false).toUtf8()) << source;
    }

    TXMLUtils::SupprimerNoeud(t);
    EXPECT_FALSE(ExisteNoeud(r, "t"));
    EXPECT_EQ(t.Xml(), "<t><x/>true</t>");   // still readable after its removal
    // The first removal left t without a parent, so the second has nothing to remove it from.
    EXPECT_EQ(MessageDe([&] { TXMLUtils::SupprimerNoeud(t); }), "EExceptionDOM: Le noeud XML \"t\" n'a pas de père");
    // A document node has no owner document, which is why a root cannot be added by name through
    // this helper.
    EXPECT_EQ(MessageDe([&] { TXMLUtils::AjouterNoeudFils(d, "autre"); }),
              "EExceptionDOM: Le noeud XML \"#document\" n'appartient à aucun document");
}

// A page read from outside: its children walked one after the other as the list gives them,
// short and long texts read and rewritten, attributes found by their qualified names.
TEST(XMLUtils, ParcoursEtTextesCourts)
{
    // The root's children are, in order, an element, a comment, a second element, an empty third
    // one and the text "fin"; the indices used below follow this order. Attribute and text values
    // come in both lengths, some of a few bytes and some of more than sixteen.
    TDocumentDOM d = TDocumentDOM::Charger(
        "<r xmlns:p='urn:p' a='1' p:b='deux' vide='' ent='x &amp; y' long='une valeur de plus de seize octets'>"
        "<c>HIST</c><!--n--><c>un texte bien plus long que seize octets</c><c/>fin</r>");
    const TNoeudDOM r = d.DocumentElement();
    QList<TNoeudDOM> parcourus;
    // The walk ends on the nil handle that follows the last child, as a nil handle tests false.
    // Comments and texts are visited like elements.
    for (TNoeudDOM f = r.FirstChild(); f; f = f.NextSibling()) parcourus.append(f);
    const TListeNoeudsDOM fils = r.ChildNodes();
    // An ASSERT, because the loop after it indexes one list with the length of the other.
    ASSERT_EQ(parcourus.size(), fils.Length());
    for (int32_t i = 0; i < fils.Length(); ++i) EXPECT_TRUE(parcourus[i] == fils.Item(i)) << i;
    EXPECT_FALSE(parcourus.last().NextSibling());
    EXPECT_FALSE(parcourus[3].FirstChild());   // <c/>
    // an attribute has neither children nor siblings here, as ChildNodes gives it none
    EXPECT_TRUE(r.SelectNode("@a").FirstChild().EstNil());
    EXPECT_TRUE(r.SelectNode("@a").NextSibling().EstNil());

    EXPECT_EQ(r.GetAttribute("a"), "1");
    EXPECT_EQ(r.GetAttribute("p:b"), "deux");
    // Attributes are found by their full name: "b" does not find p:b, and neither does the bare
    // prefix "p:" on the next line.
    EXPECT_EQ(r.GetAttribute("b"), "");
    EXPECT_EQ(r.GetAttribute("p:"), "");
    // GetAttribute gives an empty string for an empty attribute and for an absent one;
    // HasAttribute is what tells them apart.
    EXPECT_TRUE(r.HasAttribute("vide"));
    EXPECT_EQ(r.GetAttribute("vide"), "");
    EXPECT_EQ(r.GetAttribute("ent"), "x & y");
    EXPECT_EQ(r.GetAttribute("long"), "une valeur de plus de seize octets");
    EXPECT_EQ(r.GetAttribute(QStringLiteral("é")), "");
    EXPECT_EQ(parcourus[0].NodeName(), "c");

    TNoeudDOM court = parcourus[0].FirstChild();
    EXPECT_EQ(court.NodeValue(), "HIST");
    // A short text becomes long here and a long one short on the next line, so the length changes
    // in both directions. Index 2 there is the second <c>, since the comment holds index 1.
    court.SetNodeValue(QStringLiteral("un texte devenu long, bien au-delà de seize octets"));
    parcourus[2].FirstChild().SetNodeValue(QStringLiteral("bref"));
    r.SelectNode("@a").SetNodeValue(QStringLiteral("2"));
    // Writing through a handle changes the tree itself, attributes included, and the attributes
    // keep their order. The "&" decoded on reading is escaped again on output.
    EXPECT_EQ(r.Xml(), "<r xmlns:p=\"urn:p\" a=\"2\" p:b=\"deux\" vide=\"\" ent=\"x &amp; y\" "
                       "long=\"une valeur de plus de seize octets\"><c>un texte devenu long, bien au-delà de seize "
                       "octets</c><!--n--><c>bref</c><c/>fin</r>");
}

// The lookups that read a page without building names: each answers what the name-building
// calls answer, on every kind of node a page may hold.
TEST(XMLUtils, LecturesSansNomConstruit)
{
    // The names are close to one another on purpose: EVENT, EVENTS and p:EVENT differ by one
    // letter or by a prefix. The bytes \xc3\xa9 are "é" in UTF-8, used both in an attribute's name
    // and in its value.
    TDocumentDOM d = TDocumentDOM::Charger(
        "<r xmlns:p='urn:p' a='1' p:b='deux' \xc3\xa9t\xc3\xa9='\xc3\xa9' long='une valeur de plus de seize octets'>"
        "<EVENT>HIST</EVENT><p:EVENT>t<![CDATA[<x>]]>u<!--n-->v</p:EVENT><EVENTS/><EVENT>"
        "un texte bien plus long que seize octets</EVENT><?pi d?>fin</r>");
    const TNoeudDOM r = d.DocumentElement();
    // the walk in place meets what NextSibling meets, and ends nil
    QList<TNoeudDOM> parcourus;
    // AllerAuSuivant moves the handle f itself, where NextSibling returns another one. The copies
    // already in the list must stay on their own nodes, which the comparison below verifies.
    for (TNoeudDOM f = r.FirstChild(); f; f.AllerAuSuivant()) parcourus.append(f);
    const TListeNoeudsDOM fils = r.ChildNodes();
    ASSERT_EQ(parcourus.size(), fils.Length());
    for (int32_t i = 0; i < fils.Length(); ++i) EXPECT_TRUE(parcourus[i] == fils.Item(i)) << i;
    TNoeudDOM attribut = r.SelectNode("@a");
    // An attribute has no sibling, so one step leads straight to nil and not to the next
    // attribute.
    attribut.AllerAuSuivant();
    EXPECT_TRUE(attribut.EstNil());

    // Fils is the child's index under the root, Nom the name asked for, Attendu whether it must
    // match, and Texte what TexteContenu must give.
    struct TCas
    {
        int32_t Fils;
        const char* Nom;
        bool Attendu;
        const char* Texte;
    };
    // "EVEN" is shorter than the name and "EVENTS" longer, so a comparison stopping at the shorter
    // length would accept a wrong one. "EVENT" must not match p:EVENT, nor may another prefix do
    // so. The last two rows expect an empty text, even for the text node "fin": TexteContenu
    // gathers the content of elements.
    const TCas cas[] = {
        {0, "EVENT", true, "HIST"},
        {0, "EVENTS", false, "HIST"},
        {0, "EVEN", false, "HIST"},
        {1, "p:EVENT", true, "t<x>uv"},   // text and CDATA in order, the comment left out
        {1, "EVENT", false, "t<x>uv"},
        {1, "q:EVENT", false, "t<x>uv"},
        {2, "EVENTS", true, ""},
        {3, "EVENT", true, "un texte bien plus long que seize octets"},
        {4, "pi", false, ""},    // a processing instruction is no element
        {5, "#text", false, ""}, // nor a text
    };
    for (const TCas& c : cas) {
        const TNoeudDOM n = fils.Item(c.Fils);
        EXPECT_EQ(n.EstElementNomme(QLatin1StringView(c.Nom)), c.Attendu) << c.Fils << " " << c.Nom;
        // The same question asked by building the name; the two answers must be equal for every
        // row.
        EXPECT_EQ(n.EstElementNomme(QLatin1StringView(c.Nom)), n.EstElement() && n.NodeName() == QLatin1StringView(c.Nom))
            << c.Fils << " " << c.Nom;
        EXPECT_EQ(n.TexteContenu(), QString::fromUtf8(c.Texte)) << c.Fils;
    }
    // On a nil node the answer is false, whereas NodeName raises there, as ErreursDuDOM shows.
    EXPECT_FALSE(TNoeudDOM().EstElementNomme(QLatin1StringView("r")));

    // the names as views find what the names as strings find
    for (const QString& nom : {QStringLiteral("a"), QStringLiteral("p:b"), QStringLiteral("b"), QStringLiteral("été"),
                               QStringLiteral("long"), QStringLiteral("absent"), QString()})
        EXPECT_EQ(r.GetAttribute(QStringView(nom)), r.GetAttribute(nom)) << nom.toStdString();
    // The comparison above would also hold if both lookups found nothing, so these two lines check
    // real values.
    EXPECT_EQ(r.GetAttribute(QStringView(u"été")), QStringLiteral("é"));
    EXPECT_EQ(r.GetAttribute(QStringView(u"p:b")), QStringLiteral("deux"));
}

TEST(XMLUtils, ErreursDuDOM)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("r");
    TNoeudDOM r = d.DocumentElement();
    struct Cas { std::function<void()> action; const char* message; };
    // Names are checked when a node or attribute is created: one starting with a digit, one with a
    // blank, one empty. Characters are checked when the value is set; U+D800 is half of a
    // surrogate pair and has no meaning alone. The later rows concern placement: a second root, an
    // element under itself, a node of another document. The last one calls a method on a nil node.
    const std::vector<Cas> cas = {
        {[&] { TXMLUtils::AjouterNoeudFils(r, "1a"); }, "EExceptionDOM: Nom XML incorrect : \"1a\""},
        {[&] { TXMLUtils::AjouterNoeudFils(r, "a b"); }, "EExceptionDOM: Nom XML incorrect : \"a b\""},
        {[&] { TXMLUtils::AffecterAttribut(r, "", "x"); }, "EExceptionDOM: Nom XML incorrect : \"\""},
        {[&] { TXMLUtils::AjouterNoeudTexte(r, "t", QStringLiteral("a\x01")); },
         "EExceptionDOM: Le caractère U+0001 ne peut figurer dans un document XML"},
        {[&] { TXMLUtils::AffecterAttribut(r, "a", QString(QChar(0xD800))); },
         "EExceptionDOM: Le caractère U+D800 ne peut figurer dans un document XML"},
        {[&] { d.CreateComment("a--b"); }, "EExceptionDOM: La séquence \"--\" ne peut figurer dans ce noeud XML"},
        {[&] { d.AppendChild(d.CreateElement("deuxieme")); },
         "EExceptionDOM: Le noeud XML \"deuxieme\" ne peut être placé sous le noeud \"#document\""},
        {[&] { TXMLUtils::AjouterNoeudFils(r, r); }, "EExceptionDOM: Le noeud XML \"r\" ne peut être placé sous le noeud \"r\""},
        {[&] { r.AppendChild(TXMLUtils::NouveauDocumentAvecRacine("x").DocumentElement()); },
         "EExceptionDOM: Le noeud XML appartient à un autre document"},
        {[&] { TNoeudDOM().NodeName(); }, "EExceptionDOM: Erreur interne : opération sur un noeud XML nil"},
    };
    // The rows are functions with nothing to print, so the index tells which one failed.
    for (size_t i = 0; i < cas.size(); ++i) EXPECT_EQ(MessageDe(cas[i].action), cas[i].message) << i;
    // A character beyond U+FFFF is a pair, and welcome.
    TXMLUtils::AjouterNoeudTexte(r, "emoji", QStringLiteral("\U0001F600"));
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, "emoji", ""), QStringLiteral("\U0001F600"));
}

TEST(XMLUtils, DocumentsDuDehors)
{
    QTemporaryDir dossier;
    // A file that really exists, so that an external entity pointing to it could be resolved if
    // entities were read.
    QFile secret(dossier.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();

    // Document types are refused whatever they declare: external entities, entity expansions,
    // external DTDs.
    const QByteArray externe = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file://" +
                               dossier.filePath("secret.txt").toUtf8() + "\">]><r>&e;</r>";
    // l0 is "ha" and each following entity is ten references to the one before, so l9 would unfold
    // into 10 to the power 9 copies: some two billion characters from a text of a few hundred.
    QByteArray rires = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"ha\">";
    for (int i = 1; i < 10; ++i)
        rires += "<!ENTITY l" + QByteArray::number(i) + " \"" + QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    rires += "]><r>&l9;</r>";
    for (const QByteArray& texte : {externe, rires, QByteArray("<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>"),
                                    QByteArray("<!DOCTYPE r><r/>")})
        EXPECT_EQ(MessageDe([&] { TDocumentDOM::Charger(texte); }),
                  "EExceptionDOM: Document XML refusé : il déclare un type de document (DOCTYPE), que ce programme "
                  "n'accepte pas") << texte.left(60).toStdString();

    // In order: nothing at all, an element not closed, an undeclared entity, a repeated attribute,
    // two roots, and a byte that UTF-8 does not allow. The 45 characters compared stop before the
    // line number.
    for (const char* texte : {"", "<r>", "<r>&inconnue;</r>", "<r a='1' a='2'/>", "<a/><b/>", "\xEF\xBB\xBF<r>\xFF</r>"})
        EXPECT_EQ(MessageDe([&] { TDocumentDOM::Charger(texte); }).substr(0, 45), "EExceptionDOM: Document XML incorrect (ligne ")
            << texte;

    // Attributes and namespace declarations per element are capped before parsing (the parser's
    // duplicate check is quadratic); quoted "=" and ">", comments and CDATA are not attributes.
    auto attributs = [](int ANombre, const char* APrefixe) {
        // attributs(3, "a") gives <r a0="v" a1="v" a2="v"/>. The names are all different, so the
        // number of attributes is the only reason for a refusal.
        QByteArray t = "<r";
        for (int i = 0; i < ANombre; ++i) t += ' ' + QByteArray(APrefixe) + QByteArray::number(i) + "=\"v\"";
        return t + "/>";
    };
    const std::string tropDAttributs =
        "EExceptionDOM: Document XML refusé : un élément a plus de 4096 attributs ou déclarations d'espaces de noms";
    // 4097 is one over the limit. The third row has only namespace declarations, which count in
    // the same way.
    for (const QByteArray& texte : {attributs(4097, "a"), attributs(200000, "a"), attributs(5000, "xmlns:n")})
        EXPECT_EQ(MessageDe([&] { TDocumentDOM::Charger(texte); }), tropDAttributs) << texte.size();
    // Exactly 4096 is still accepted. The names run from a0 to a4095, so reading the last one
    // shows that the element was read to its end.
    EXPECT_EQ(TXMLUtils::ValeurAttribut(TDocumentDOM::Charger(attributs(4096, "a")).DocumentElement(), "a4095"), QStringLiteral("v"));
    // The value, the comment, the section and the text each hold 5000 "=", more than the limit,
    // while the element has one attribute. The value is "=>" 5000 times, hence the 10000
    // characters checked.
    const QByteArray egaux = "<r a=\"" + QByteArray("=>").repeated(5000) + "\"><!-- " + QByteArray("<x a=1>").repeated(5000)
                             + " --><![CDATA[" + QByteArray("<x a=1>").repeated(5000) + "]]>" + QByteArray("=").repeated(5000) + "</r>";
    EXPECT_EQ(TXMLUtils::ValeurAttribut(TDocumentDOM::Charger(egaux).DocumentElement(), "a").size(), 10000);

    // What may come: a mark, another declared encoding, character references, CR LF.
    const TDocumentDOM latin = TDocumentDOM::Charger("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\">&#233;&amp;\r\n</r>");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(latin.DocumentElement(), "a"), QStringLiteral("é"));
    // XML reading turns CR LF into a single LF, so the text ends with "\n". The empty path reads
    // the element itself.
    EXPECT_EQ(TXMLUtils::ValeurTexte(latin.DocumentElement(), "", ""), QStringLiteral("é&\n"));
    // The layout leaves the line feed alone because r holds text and is copied whole. The
    // declaration says UTF-8 whatever the source said.
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(latin, true),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a=\"é\">é&amp;\n</r>"));
}

// libxml2's tree builder stops at a text run past its limit and calls the document well formed:
// a document it would cut short is refused by each way of reading, and runs split by other nodes
// stay whole.
TEST(XMLUtils, TexteAuDelaDeLaLimiteRefusePlutotQueCoupe)
{
    // One run of six million is under libxml2's limit of ten million for a text; two joined
    // together are over it.
    const QByteArray six(6000000, 'a');
    // Balayer needs an observer, but only the refusal matters here, so this one ignores what it is
    // told.
    struct TRien : TDocumentDOM::TObservateurBalayage
    {
        void Debut(int32_t, QLatin1StringView, bool, qsizetype) override {}
        void Fin(int32_t, qsizetype) override {}
    } rien;
    // A reference in the middle or an accent at the start does not split the text: for the
    // document it is one run of some twelve million characters. Each of the three ways of reading
    // must refuse it.
    for (const QByteArray& texte : {"<r><c>" + six + "&amp;" + six + "</c></r>", "<r><c>" + six + "&#233;" + six + "</c></r>",
                                    "<r><c>\xc3\xa9" + six + six + "</c></r>"}) {
        EXPECT_THROW(TDocumentDOM::Charger(texte), EExceptionDOM);
        EXPECT_THROW(TDocumentDOM::Parcourir(texte, QLatin1StringView("c"), [](const TNoeudDOM&) {}), EExceptionDOM);
        EXPECT_THROW(TDocumentDOM::Balayer(texte, 0, 2, rien), EExceptionDOM);
    }
    // The empty comment parts the text into two runs of 6000001 characters, each under the limit,
    // and nothing may be lost: 2 * 6000001 = 12000002.
    const TDocumentDOM coupe = TDocumentDOM::Charger("<r>" + six + "&amp;<!---->" + six + "&amp;</r>");
    EXPECT_EQ(coupe.DocumentElement().TexteContenu().size(), 12000002);
}

// A page read element by element: the children of the root's first container, each whole when
// handed over and alone under its parent (those before it freed); the refusals of Charger.
TEST(XMLUtils, ParcoursDesElementsDUnConteneur)
{
    // The <c> inside <a> is not a child of the root and does not count, so the element with i='0'
    // must not be seen. The next one is the container. The last <c> is a second one and is
    // ignored, with its i='3'.
    const QByteArray page = "<r><a><c><e i='0'/></c></a><c> t <e i='1'><f>x<![CDATA[y]]></f><g/></e><!-- n --><h/>"
                            "<e i='2'/></c><c><e i='3'/></c></r>";
    QStringList vus;
    TDocumentDOM::Parcourir(page, QLatin1StringView("c"), [&](const TNoeudDOM& AElement) {
        // Each element leaves "name and i / text of f / number of children". The first gives
        // "e1/x/2": ValeurTexte takes the text "x" without the CDATA section after it, and the
        // children are f and g.
        vus << AElement.NodeName() + TXMLUtils::ValeurAttribut(AElement, QStringLiteral("i")) + u'/' +
                   TXMLUtils::ValeurTexte(AElement, QStringLiteral("f"), QString()) + u'/' +
                   QString::number(AElement.ChildNodes().Length());
        EXPECT_EQ(AElement.ParentNode().NodeName(), QStringLiteral("c"));
        // Elements handed over earlier must be gone from the tree; only texts and comments may
        // still stand before the present one. Code that keeps a handle from one call to the next
        // cannot count on its element.
        for (TNoeudDOM avant = AElement.ParentNode().FirstChild(); avant && avant != AElement; avant.AllerAuSuivant())
            EXPECT_FALSE(avant.EstElement()) << avant.NodeName().toStdString();
    });
    EXPECT_EQ(vus, (QStringList{QStringLiteral("e1/x/2"), QStringLiteral("h//0"), QStringLiteral("e2//0")}));

    // what the reader raises stops the walk and comes out as it is
    int appels = 0;
    // The container has three elements, e, h and e. Raising at the second and finding the counter
    // at 2 shows that the third was not handed over.
    EXPECT_EQ(MessageDe([&] {
                  TDocumentDOM::Parcourir(page, QLatin1StringView("c"), [&](const TNoeudDOM&) {
                      if (++appels == 2) throw EConvertError(QStringLiteral("arrêt"));
                  });
              }),
              "EConvertError: arrêt");
    EXPECT_EQ(appels, 2);

    // refused as Charger refuses, before or after elements were handed over
    QByteArray attributs = "<r><c><e/></c><x";
    // One attribute over the limit of 4096, on an element that comes after the container: the
    // document is still refused although the elements asked for have already been read.
    for (int i = 0; i < 4097; ++i) attributs += " a" + QByteArray::number(i) + "='v'";
    attributs += "/></r>";
    for (const QByteArray& texte : {QByteArray("<!DOCTYPE r [<!ENTITY e 'x'>]><r><c><e/></c></r>"), QByteArray("<r><c><e/></c></r><r/>"),
                                    QByteArray("<r><c><e/><e></c></r>"), attributs, QByteArray()}) {
        std::string parcours = MessageDe([&] { TDocumentDOM::Parcourir(texte, QLatin1StringView("c"), [](const TNoeudDOM&) {}); });
        EXPECT_FALSE(parcours.empty()) << texte.left(40).toStdString();
        // The whole message must be the one Charger gives, so a caller can go from one way of
        // reading to the other without new errors to handle.
        EXPECT_EQ(parcours, MessageDe([&] { TDocumentDOM::Charger(texte); })) << texte.left(40).toStdString();
    }
}

// A depth limit counted by the parser: the root at depth 1, the limit itself still read, wherever
// the deepest element is; the limit refused like any other document.
TEST(XMLUtils, ProfondeurLimiteeParLeParseur)
{
    // imbrique(2, "x") gives <a><a></a></a>x: the second argument goes after the last closing tag.
    auto imbrique = [](int ANiveaux, const char* AApres) {
        return QByteArray("<a>").repeated(ANiveaux) + QByteArray("</a>").repeated(ANiveaux) + AApres;
    };
    EXPECT_TRUE(TDocumentDOM::Charger(imbrique(40, ""), 40).DocumentElement());
    // The deepest element is in the second branch. x and y both stand at depth 2 and z at 3, so a
    // closed element must not count any more.
    EXPECT_TRUE(TDocumentDOM::Charger("<r><x/><y><z/></y></r>", 3).DocumentElement());
    const std::string refus = "EExceptionDOM: Document XML refusé : ses éléments s'imbriquent sur plus de 40 niveaux";
    // The second row has only 40 nested <a>, but under r, which is depth 1: the last one stands at
    // 41.
    for (const QByteArray& texte : {imbrique(41, ""), "<r><x/>" + imbrique(40, "") + "</r>", imbrique(100000, "")})
        EXPECT_EQ(MessageDe([&] { TDocumentDOM::Charger(texte, 40); }), refus) << texte.size();
    // malformed after the limit is passed: refused for its depth, at the first element too deep
    EXPECT_EQ(MessageDe([&] { TDocumentDOM::Charger(imbrique(41, "<b>"), 40); }), refus);
    // without a limit, the parser's own
    EXPECT_TRUE(TDocumentDOM::Charger(imbrique(41, "")).DocumentElement());
}

TEST(XMLUtils, EspacesDeNomsDesSelections)
{
    TDocumentDOM d = TDocumentDOM::Charger(
        "<r xmlns=\"urn:a\" xmlns:x=\"urn:b\"><e>1</e><x:e>2</x:e></r>");
    // a prefix of the selections need not be the document's
    d.SetSelectionNamespaces(QStringLiteral(" xmlns:p=\"urn:a\"  xmlns:q='urn:b' "));
    // The document's e has no prefix but belongs to urn:a by default. In XPath 1.0 a name without
    // prefix means no namespace, so a prefix is the way to reach it.
    EXPECT_EQ(d.SelectNodes(QStringLiteral("p:r/p:e")).Length(), 1);
    // Here q stands for urn:b, which the document calls x, so q:e is the element holding 2.
    EXPECT_EQ(TXMLUtils::ValeurTexte(d, QStringLiteral("p:r/q:e"), QString()), "2");
    // The prefix q now means urn:a, and the same kind of path finds the element holding 1.
    d.SetSelectionNamespaces(QStringLiteral("xmlns:q=\"urn:a\""));
    EXPECT_EQ(TXMLUtils::ValeurTexte(d, QStringLiteral("q:r/q:e"), QString()), "1");
    // p was dropped by the second call, so using it must raise; "(rien)" would mean that nothing
    // was raised.
    EXPECT_NE(MessageDe([&] { d.SelectNodes(QStringLiteral("p:r")); }), "(rien)") << "replaced, not added";
    // In order: no prefix, no quotes, a quote not closed, a prefix starting with a digit, no blank
    // between two declarations, and an attribute that is not a namespace declaration.
    for (const char* faux : {"xmlns=\"urn:a\"", "xmlns:p=urn:a", "xmlns:p=\"urn:a", "xmlns:1p=\"urn:a\"",
                             "xmlns:p=\"urn:a\"xmlns:q=\"urn:b\"", "p=\"urn:a\""})
        EXPECT_EQ(MessageDe([&] { d.SetSelectionNamespaces(QString::fromLatin1(faux)); }).rfind("EExceptionDOM", 0), 0u)
            << faux;
}

TEST(XMLUtils, SelectionsSuccessivesSurUnMemeDocument)
{
    // The selections of a document share their evaluation context: each starts from its own
    // node and position, whatever the one before did or how it failed.
    TDocumentDOM d = TDocumentDOM::Charger("<r><a><v>1</v><v>2</v></a><b><v>3</v></b></r>");
    const TNoeudDOM r = d.DocumentElement();
    const TNoeudDOM b = r.SelectNode(QStringLiteral("b"));
    // position() and last() depend on the evaluation's own position and size, 2 of 2 here. Left
    // behind in the shared context, they would distort the selections that follow.
    EXPECT_EQ(r.SelectNodes(QStringLiteral("a/v[position() = last()]")).Item(0).Xml(), "<v>2</v>");
    // Only the v under b counts: 1, and not the 2 that stand under a where the selection before
    // was working.
    EXPECT_EQ(b.SelectNodes(QStringLiteral("v")).Length(), 1);
    EXPECT_EQ(b.SelectNode(QStringLiteral("v")).Xml(), "<v>3</v>");
    // A malformed path among valid ones: it must leave nothing behind that changes the later
    // selections.
    const std::string erreur = MessageDe([&] { r.SelectNodes(QStringLiteral("a/v[")); });
    // rfind with a position of 0 looks only at the start of the text, so this means "begins with
    // EExceptionDOM".
    EXPECT_EQ(erreur.rfind("EExceptionDOM", 0), 0u) << erreur;
    EXPECT_NE(erreur.find("a/v["), std::string::npos) << erreur;
    EXPECT_EQ(MessageDe([&] { r.SelectNodes(QStringLiteral("count(a)")); }).rfind("EExceptionDOM", 0), 0u);
    // Run after two failures and still complete: two v under a and one under b make 3.
    EXPECT_EQ(r.SelectNodes(QStringLiteral("*/v")).Length(), 3);
    EXPECT_EQ(b.SelectNodes(QStringLiteral("../a/v[1]")).Item(0).Xml(), "<v>1</v>");
}

// The first node of the plain shapes ("name", "name/text ()", "text ()") is XPath's own, found
// without an expression: first in document order, elements without a namespace only, text and
// CDATA for text(); an attribute or document as context, or any other shape, still goes to XPath.
TEST(XMLUtils, PremierNoeudCommeXPath)
{
    // The first Rang is empty, the second holds no text, the third starts with a CDATA section, so
    // "Rang" and "Rang/text ()" lead to different parents. The first two Largeur are in a
    // namespace and only the third may be found by its plain name. An element is itself called
    // "text", to be told apart from "text ()".
    const TDocumentDOM d = TDocumentDOM::Charger(
        "<r xmlns:p=\"urn:p\" a=\"1\"><!-- c --><Rang/><Rang><!-- d --><x/></Rang><Rang><![CDATA[7]]>8</Rang>"
        "<Rang>9</Rang><p:Largeur>1</p:Largeur><Largeur xmlns=\"urn:q\">2</Largeur><Largeur>3</Largeur>"
        "<text>t</text><Col_1><Visibilite>VRAI</Visibilite></Col_1>texte<b-c>4</b-c><Largeur2/></r>");
    const TNoeudDOM r = d.DocumentElement();
    // The same paths come with and without blanks, since XPath allows them between its parts.
    // Names with "-", "_" and a digit check where a name ends, and the later shapes, such as
    // "Rang[2]" or "@a", are beyond the plain ones.
    const QStringList chemins = {"Rang", "Rang/text ()", "Rang/text()", "Rang / text ( )", " Rang ", "Largeur",
                                 "Largeur/text ()", "text", "text ()", "text/text ()", "Col_1", "Col_1/text ()",
                                 "Absent", "Absent/text ()", "b-c", "b-c/text ()", "Largeur2/text ()", "Rang/x",
                                 "Rang[2]", "@a", "*", "Rang/text ()/x", "Rang/comment ()",
                                 "Col_1/Visibilite/text ()", "node ()"};
    for (const TNoeudDOM& contexte : {r, r.SelectNode("Col_1"), r.SelectNode("Rang"), TNoeudDOM(d),
                                      r.SelectNode("@a")}) {
        // SelectNodes serves as the reference: SelectNode must give the first of its nodes, and
        // nil where the list is empty, as for "Absent".
        for (const QString& c : chemins)
            EXPECT_TRUE(contexte.SelectNode(c) == contexte.SelectNodes(c).Item(0))
                << c.toStdString() << " sous " << contexte.NodeName().toStdString();
    }
    // The search has to go past the first two Rang, which have no text, and takes the section "7"
    // before the text "8".
    EXPECT_EQ(r.SelectNode("Rang/text ()").NodeValue(), QStringLiteral("7"));
    EXPECT_EQ(r.SelectNode("Largeur/text ()").NodeValue(), QStringLiteral("3"));
    // The text inside the element <text> is not a child of r; the first that is follows Col_1.
    EXPECT_EQ(r.SelectNode("text ()").NodeValue(), QStringLiteral("texte"));
    // A path that only resembles a plain shape must still be refused: a parenthesis not closed,
    // then a function XPath does not have.
    EXPECT_THROW(r.SelectNode("Rang/text ("), EExceptionDOM);
    EXPECT_THROW(r.SelectNode("textx ()"), EExceptionDOM);
    EXPECT_THROW(TNoeudDOM().SelectNode("Rang"), EExceptionDOM);
}

// The walk without a tree reports each element down to the depth asked and checks the whole
// document; an observer that stops it leaves the rest unread, and the walk says it was cut.
TEST(XMLUtils, BalayageArreteParSonObservateur)
{
    // Notes "2A" when A starts at depth 2 and "/2" when an element ends there. The event is noted
    // before the stop is asked for, so the last entry is the one that caused the stop.
    struct TObservateur : TDocumentDOM::TObservateurBalayage
    {
        void Debut(int32_t AProfondeur, QLatin1StringView ANom, bool, qsizetype) override
        {
            Vus << QString::number(AProfondeur) + QString(ANom);
            if (ANom == ArretSur) Arreter = true;
        }
        void Fin(int32_t AProfondeur, qsizetype) override
        {
            Vus << QStringLiteral("/") + QString::number(AProfondeur);
            if (AProfondeur == ArretFin) Arreter = true;
        }
        QStringList Vus;
        // Empty unless a test sets it, and an element's name is never empty, so by default nothing
        // stops the walk; -1 does the same for the depth.
        QLatin1StringView ArretSur;
        int32_t ArretFin = -1;
    };
    // malformed after B: only a walk that stops before it says nothing of it
    const QByteArray texte = "<R><A><X/></A><B/><C/><D></R>";
    TObservateur entier;
    EXPECT_EQ(MessageDe([&] { TDocumentDOM::Balayer(texte, 0, 2, entier); }).substr(0, 45), "EExceptionDOM: Document XML incorrect (ligne ");
    // X is at depth 3, below the depth asked, and is missing from the list. D is reported because
    // its start is read before the error is met; neither D nor R has an end.
    EXPECT_EQ(entier.Vus.join(u' '), QStringLiteral("1R 2A /2 2B /2 2C /2 2D"));
    TObservateur arrete;
    arrete.ArretSur = QLatin1StringView("B");
    // The answer false says that the walk was cut short, and the malformed end of the document
    // raises nothing because it was not reached.
    EXPECT_FALSE(TDocumentDOM::Balayer(texte, 0, 2, arrete));
    EXPECT_EQ(arrete.Vus.join(u' '), QStringLiteral("1R 2A /2 2B"));
    // stopped at an element's end as well
    TObservateur arreteALaFin;
    arreteALaFin.ArretFin = 2;
    EXPECT_FALSE(TDocumentDOM::Balayer(texte, 0, 2, arreteALaFin));
    // The first end at depth 2 is A's, so B is not seen.
    EXPECT_EQ(arreteALaFin.Vus.join(u' '), QStringLiteral("1R 2A /2"));
    TObservateur bienForme;
    // A walk that runs to the end of a well-formed document answers true.
    EXPECT_TRUE(TDocumentDOM::Balayer("<R><A><X/></A><B/></R>", 0, 2, bienForme));
    // decoded from another encoding, the positions are not the bytes' own
    TObservateur latin1;
    EXPECT_FALSE(TDocumentDOM::Balayer("<?xml version='1.0' encoding='ISO-8859-1'?><R><A/></R>", 0, 2, latin1));
    // what the observer raises comes out of the walk
    struct TObservateurQuiLeve : TObservateur
    {
        // Not one of the DOM's exceptions, so the check below shows that it comes out with its own
        // type and is not turned into a DOM error.
        void Debut(int32_t, QLatin1StringView, bool, qsizetype) override { throw std::runtime_error("observateur"); }
    } leve;
    EXPECT_THROW(TDocumentDOM::Balayer("<R><A/></R>", 0, 2, leve), std::runtime_error);
    struct TObservateurQuiLeveALaFin : TObservateur
    {
        void Fin(int32_t, qsizetype) override { throw std::runtime_error("observateur"); }
    } leveALaFin;
    // The document is malformed further on, but A ends before that point, so the observer's
    // exception is the one that comes out.
    EXPECT_THROW(TDocumentDOM::Balayer(texte, 0, 2, leveALaFin), std::runtime_error);
}

// The walk checks characters past ASCII as the tree's parse does wherever they stand (texts, names,
// values, comments, processing instructions, CDATA, around the root, malformed sequences), and
// reports the elements at the bytes where they are.
TEST(XMLUtils, BalayageDesCaracteresEtendusCommeLaLecture)
{
    struct TObservateur : TDocumentDOM::TObservateurBalayage
    {
        void Debut(int32_t AProfondeur, QLatin1StringView ANom, bool, qsizetype ADebut) override
        {
            // The name is copied because the walk only lends a view of it. Fin stays at -1 until
            // the end is reported.
            Elements.push_back({AProfondeur, QByteArray(ANom.data(), ANom.size()), ADebut, -1});
        }
        void Fin(int32_t AProfondeur, qsizetype AFin) override
        {
            // An end comes with its depth alone. The element it closes is the last one opened at
            // that depth that has no end yet, hence the search from the back.
            for (auto e = Elements.rbegin(); e != Elements.rend(); ++e)
                if (e->Profondeur == AProfondeur && e->Fin < 0) {
                    e->Fin = AFin;
                    break;
                }
        }
        struct TElement
        {
            int32_t Profondeur;
            QByteArray Nom;
            qsizetype Debut, Fin;
        };
        std::vector<TElement> Elements;
    };
    // "é" (C3 A9) may start a name and "×" (C3 97) may not. Start and end tags in é and è differ
    // only in their second byte. A ">" inside quotes does not end the tag, so the names after it
    // still have to be checked. C0 AF and E0 80 AF are overlong forms, ED A0 80 a surrogate, and
    // F4 90 80 80 lies beyond U+10FFFF.
    const char* const documents[] = {
        "<R><A>\xc3\x89v\xc3\xa8nement \xc3\xa9</A><B>\xf0\x9f\x98\x80 \xe2\x82\xac</B></R>",
        "\n<R><\xc3\xa9></\xc3\xa8></R>",
        "<R\xc3\xa9></R\xc3\xa8>",
        "<R\xc3\x97/>",
        "<R><A\xc3\xa9></A\xc3\xa8></R>",
        "<R><A \xc3\xa9='1' \xc3\xa8='2'/></R>",
        "<R><A \xc3\xa9='1' \xc3\xa9='2'/></R>",
        "<R><A b='>' \xc3\x97='1'/></R>",
        "<R><A b='>' \xc3\xa9='1' \xc3\xa8='2'/></R>",
        "<R><A b='>' \xc3\xa9='1' \xc3\xa9='2'/></R>",
        "<R><A b=\"'>\" \xc3\xa9='1'/>\xc3\xa9</R>",
        "<R><A b='\">' \xc3\x97='1'/></R>",
        "<R><A b='>\xc3\xa9'/>\xc3\xa9</R>",
        "<R><A b='>\xc3\xa9' c='>' \xc3\x97='1'/></R>",
        "<R><A b='>\xc3\xa9' c='>' \xc3\xa9='1' \xc3\xa8='2'/></R>",
        "<R>l'\xc3\xa9t\xc3\xa9 > \xc3\xa8<\xc3\x97/></R>",
        "<R>x > y<B>\xc3\xa9</B>\xc3\xa9<\xc3\xa9/>\xc3\xa8</R>",
        "<R><!-- l'\xc3\xa9 > \xc3\xa8 -->\xc3\xa9</R>",
        "<R><?pi \xc3\xa9 > \xc3\xa8?>\xc3\xa9<?\xc3\xa9 x?></R>",
        "<R><?\xc3\x97 x?></R>",
        "<R><![CDATA[\xc3\xa9 > ]] \xc3\xa8]]>\xc3\xa9</R>",
        "<R>&\xc3\xa9;</R>",
        "<R>&\xc3\x97;</R>",
        "<R>&#\xc3\xa9;</R>",
        "<R>a\xef\xbf\xbe</R>",
        "<R>a\xef\xbf\xbf</R>",
        "<R>\xc3</R>",
        "<R>\xc3\xa9\xa9</R>",
        "<R>\xc0\xaf</R>",
        "<R>\xe0\x80\xaf</R>",
        "<R>\xed\xa0\x80</R>",
        "<R>\xf4\x90\x80\x80</R>",
        "<R>\xf0\x80\x80\x80</R>",
        "<R/>\xc3\xa9",
        "<R/><!-- > -->\xc3\xa9",
        "\xc3\xa9<R/>",
        "\xef\xbb\xbf<R>\xc3\xa9</R>",
        "<?xml version='1.0'?><R>\xc3\xa9</R>",
        "<R b='\xc3\xa9'>\xc3\xa9<A\n>\xc3\xa9</A\n></R>",
        "<R>\xc3\xa9</R \xc3\xa9>",
    };
    std::vector<QByteArray> textes(std::begin(documents), std::end(documents));
    // long runs of accents in a value, a comment, a processing instruction and a text: each walked
    // once (looking back from every accent took minutes here), and a name after them still checked
    const QByteArray accents = QByteArray("\xc3\xa9").repeated(200000);
    textes.push_back("<R a='" + accents + "'><!--" + accents + "--><?pi " + accents + "?>" + accents + "</R>");
    // The name holds "×" after two long runs of accents: the document must be refused, however
    // much came before.
    textes.push_back("<R a='" + accents + "'><!--" + accents + "--><A\xc3\x97/></R>");
    // a comment past libxml2's length limit stays refused, an accent in it or not
    textes.push_back("<R><!--\xc3\xa9" + QByteArray(10000001, 'a') + "--></R>");
    // texts, values and sections around libxml2's text length limit, read in one piece or in
    // several (accents, references, sections side by side), or cut by other nodes
    const QByteArray six(6000000, 'a');
    textes.push_back("<R><!--" + QByteArray(10000001, 'a') + "--></R>");
    textes.push_back("<R>\xc3\xa9" + QByteArray(10000001, 'a') + "</R>");
    // The accent takes two bytes, so this text has 9999992 of them and stays under ten million;
    // the row before goes over.
    textes.push_back("<R>\xc3\xa9" + QByteArray(9999990, 'a') + "</R>");
    textes.push_back("<R>" + QByteArray(10000001, 'a') + "</R>");
    // Each half is under the limit and the reference joins them into one text. The rows with a
    // comment, an instruction or an element between the halves part them instead.
    textes.push_back("<R>" + six + "&amp;" + six + "</R>");
    textes.push_back("<R>" + six + "&#233;" + six + "</R>");
    textes.push_back("<R>\xc3\xa9" + six + "<!---->\xc3\xa9" + six + "</R>");
    textes.push_back("<R>\xc3\xa9" + six + "<?pi?>\xc3\xa9" + six + "</R>");
    textes.push_back("<R>\xc3\xa9" + six + "<A/>\xc3\xa9" + six + "</R>");
    textes.push_back("<R><A>\xc3\xa9" + six + "</A>\xc3\xa9" + six + "</R>");
    textes.push_back("<R><![CDATA[" + six + "]]><![CDATA[" + six + "]]></R>");
    // blanks the tree drops between two sections join them; blanks it keeps part them
    textes.push_back("<R><![CDATA[" + six + "]]> \n <![CDATA[" + six + "]]></R>");
    textes.push_back("<R> <![CDATA[" + six + "]]>\n<![CDATA[" + six + "]]></R>");
    textes.push_back("<R>x<![CDATA[" + six + "]]> <![CDATA[" + six + "]]></R>");
    // xml:space='preserve' asks for blanks to be kept, so the one between the sections is part of
    // the content here.
    textes.push_back("<R xml:space='preserve'><![CDATA[" + six + "]]> <![CDATA[" + six + "]]></R>");
    textes.push_back("<R><A/><![CDATA[" + six + "]]> <![CDATA[" + six + "]]></R>");
    textes.push_back("<R><A/>&amp; <A/><![CDATA[" + six + "]]> <![CDATA[" + six + "]]></R>");
    textes.push_back("<R>\xc3\xa9" + six + "<![CDATA[" + six + "]]>\xc3\xa9" + six + "</R>");
    textes.push_back("<R><A b='\xc3\xa9" + QByteArray(10000001, 'a') + "'/></R>");
    textes.push_back("<R>\r\n" + QByteArray(10000001, 'a') + "</R>");
    textes.push_back("<R>  \n  " + QByteArray(10000001, ' ') + "<A/></R>");
    // No row states whether its document is valid: Charger decides, and Balayer must accept or
    // refuse the same ones.
    for (size_t rang = 0; rang < textes.size(); ++rang) {
        const QByteArray& texte = textes[rang];
        // Long documents are shown by their row number, since printing millions of characters
        // would bury the failure.
        const QByteArray d = texte.size() < 200 ? texte : "(row " + QByteArray::number(qulonglong(rang)) + ")";
        bool lu = true;
        try {
            TDocumentDOM::Charger(texte);
        } catch (const EExceptionDOM&) {
            lu = false;
        }
        TObservateur observateur;
        bool balaye = true;
        try {
            // When a document is refused the exception leaves before the check, so this only asks
            // that an accepted one be walked to its end.
            EXPECT_TRUE(TDocumentDOM::Balayer(texte, 0, 2, observateur)) << d.constData();
        } catch (const EExceptionDOM&) {
            balaye = false;
        }
        EXPECT_EQ(balaye, lu) << d.constData();
        // Positions are compared only for documents that both have read.
        if (!balaye || !lu) continue;
        for (const auto& e : observateur.Elements) {
            // Debut counts bytes, not characters, from the start of the source, byte-order mark
            // included. An accent counted as one instead of two would move the "<" of the elements
            // after it.
            EXPECT_TRUE(texte.mid(e.Debut).startsWith("<" + e.Nom)) << d.constData() << " " << e.Nom.constData();
            // Fin is one past the ">" that closes the element. In </A\n> that is after the line
            // feed, and in <A/> it is the end of the tag itself.
            EXPECT_TRUE(e.Fin > e.Debut && texte[e.Fin - 1] == '>') << d.constData() << " " << e.Nom.constData();
        }
    }
}
