/*
 * Checks the XML saver from three sides: its exact output, the values it reads back, and the
 * errors it raises. The round trip goes through the document's text and a new parse, so escaping
 * and layout are tested along with the conversions. Hand-written fragments cover forms that the
 * saver accepts but does not write itself, as well as those it refuses. The last test compares
 * reading times for ascending and descending names.
 */
#include "serialisation/xml/SauvegardeurXML.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;
using TypeTypeProp = TProprietes::TypeTypeProp;

// Gives UTF-8, so results can be compared with the plain literals of this file.
std::string Texte(const QString& AChaine)
{
    return AChaine.toStdString();
}

// The properties read from the children of a "r" element.
TProprietes Lire(const QByteArray& AEnfants)
{
    // The wrapping element lets AEnfants hold several elements or none, as a document must have
    // exactly one root.
    const TDocumentDOM d = TDocumentDOM::Charger("<r>" + AEnfants + "</r>");
    TProprietes p;
    EXPECT_EQ(TSauvegardeurXML::LireXML(p, d.DocumentElement()), 0);
    return p;
}

} // namespace

// The first half fixes the text to the character; the second half only asks that the values
// survive. "Colonnes" is added last yet comes out first, since entries are written in name order,
// and its dotted name becomes a nested element.
TEST(SauvegardeurXML, ExempleEtRelecture)
{
    TProprietes p;
    p.Ajouter("Largeur", 120);
    p.Ajouter("Titre", "abc");
    p.Ajouter("Visible", true);
    p.Ajouter("Colonnes.Zoom", 1.5);
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("Options");
    TSauvegardeurXML::EcrireXML(p, d.DocumentElement());
    EXPECT_EQ(Texte(TXMLUtils::DocumentEnChaine(d, true)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Options>\r\n"
              "\t<Proprietes nom=\"Colonnes\">\r\n\t\t<Double nom=\"Zoom\" val=\"1.5\"/>\r\n\t</Proprietes>\r\n"
              "\t<Integer nom=\"Largeur\" val=\"120\"/>\r\n"
              "\t<String nom=\"Titre\">abc</String>\r\n"
              "\t<Boolean nom=\"Visible\" val=\"-1\"/>\r\n"
              "</Options>");

    // Every type, through the file's text and back.
    const uint8_t ensemble[4] = {0x05, 0x00, 0x80, 0xFF};
    // The leading zero byte would cut the block to nothing if it were handled as a C string.
    const char bloc[3] = {'\x00', '\xAB', '\x10'};
    p.Ajouter("", QStringLiteral("sans nom"));
    p.Ajouter("vide", "");
    p.Ajouter("blancs", QStringLiteral("  deux lignes\r\net  "));
    // Blanks that are a string's whole content must not be taken for the layout blanks the parser
    // drops; the dots also put the value two trees deep.
    p.Ajouter("seulement.des.blancs", QStringLiteral("   "));
    p.Ajouter("accents", QStringLiteral("élève & <maître> \"ok\" 😀"));
    // The largest unsigned value, which a signed 32-bit read would refuse.
    p.Ajouter("cardinal", uint32_t(4294967295u));
    p.Ajouter("i64", int64_t(INT64_MIN));
    // This and the next values need all their digits: a text rounded to fifteen would read back as
    // another number.
    p.Ajouter("pi", M_PI);
    p.Ajouter("petit", 1e-300);
    p.Ajouter("date", TypeValeurProp::CreateTDateTime(45123.987654321));
    p.Ajouter("faux", false);
    p.AjouterSet("set", ensemble, 4);
    p.AjouterBlob("blob", bloc, 3);
    // A null pointer goes with length 0: the blob must come back as an empty blob and not vanish.
    p.AjouterBlob("blobvide", nullptr, 0);
    p.Ajouter("arbre.vide", TProprietes());

    // A new document is needed, because writing into the first one would append to its elements
    // and repeat their names.
    d = TXMLUtils::NouveauDocumentAvecRacine("Options");
    TSauvegardeurXML::EcrireXML(p, d.DocumentElement());
    // Written with its indentation, so the blanks between elements are also shown not to disturb
    // the reading.
    const TDocumentDOM relu = TDocumentDOM::Charger(TXMLUtils::DocumentEnChaine(d, true).toUtf8());
    TProprietes q;
    TSauvegardeurXML::LireXML(q, relu.DocumentElement());
    EXPECT_TRUE(p == q);
    for (const TProprietes::TypeCoupleEnumere& c : p) {
        const TypeValeurProp v = q.GetAvecException(c.PathProp);
        // The type is compared on its own, so that a failure names the property whose element lost
        // its type.
        EXPECT_EQ(v.TypeProp, c.ValeurProp.TypeProp) << Texte(c.PathProp);
        if (v.TypeProp == TypeTypeProp::tvDouble || v.TypeProp == TypeTypeProp::tvTDateTime) {
            EXPECT_EQ(v.VDouble, c.ValeurProp.VDouble) << Texte(c.PathProp);   // exact, not within 1E-12
        }
    }
    EXPECT_EQ(Texte(q.Get("blancs", "")), "  deux lignes\r\net  ");
    EXPECT_EQ(Texte(q.Get("seulement.des.blancs", "")), "   ");
    EXPECT_EQ(Texte(q.Get("", "")), "sans nom");
    EXPECT_TRUE(q.GetAvecException("arbre.vide").VProprietes == TProprietes());
    EXPECT_EQ(q.GetBlob("blob"), QByteArray(bloc, 3));

    // An empty name leaves no attribute; an empty string no text.
    EXPECT_EQ(Texte(relu.DocumentElement().ChildNodes().Item(0).Xml()), "<String>sans nom</String>");
    // Neither "val" nor text is written for an empty string, and it was still read back as a
    // string above.
    EXPECT_EQ(Texte(relu.DocumentElement().SelectNode("String[@nom='vide']").Xml()), "<String nom=\"vide\"/>");
}

// Accepted forms come first, then refused ones with their full message, then the depth limit.
TEST(SauvegardeurXML, Lecture)
{
    struct Cas { const char* enfant; TypeValeurProp attendu; };
    uint8_t court[32] = {0xAB, 0x01};
    // "0,5" is true here and "1.5" an error further down, so these cases suppose a comma as the
    // decimal separator. "$10" is hexadecimal, hence 16. The bad pair "zz" ends the bytes in both
    // a set and a blob, but the blob keeps its length of four, half of eight digits. A comment
    // inside a string ends its text: only "a" is read.
    const std::vector<Cas> cas = {
        {"<Boolean nom='x' val='true'/>", true},   {"<Boolean nom='x' val='TRUE'/>", true},
        {"<Boolean nom='x' val='1'/>", true},      {"<Boolean nom='x' val='-1'/>", true},
        {"<Boolean nom='x' val='0'/>", false},     {"<Boolean nom='x' val='False'/>", false},
        {"<Boolean nom='x' val='0,5'/>", true},    {"<Extended nom='x' val='2.5'/>", 2.5},
        {"<Cardinal nom='x' val='-1'/>", uint32_t(4294967295u)},
        {"<Integer nom='x' val='$10'/>", 16},
        {"<Set nom='x'>AB01</Set>", TypeValeurProp::CreateSet(32, court)},
        {"<Set nom='x'>AB01zz02</Set>", TypeValeurProp::CreateSet(32, court)},
        {"<Blob nom='x'>AB01zz02</Blob>", TypeValeurProp::CreateBlob("\xAB\x01\x00\x00", 4)},
        {"<Blob nom='x'/>", TypeValeurProp::CreateBlobVide()},
        {"<String nom='x'>a\nb</String>", "a\r\nb"},
        {"<String nom='x'>a<!--c-->b</String>", "a"},
    };
    for (const Cas& c : cas) {
        const TProprietes p = Lire(c.enfant);
        EXPECT_TRUE(p.GetAvecException("x") == c.attendu) << c.enfant;
    }
    // The dots build the trees a and b on reading, and the lookup ignores case.
    EXPECT_EQ(Lire("<Integer nom='a.b.c' val='1'/>").Get("A.B.C", 0), 1);

    struct Erreur { const char* enfants; const char* message; };
    // Names that differ only in case are duplicates. A comment has no name, so its message stops
    // after the colon. 2147483648 is one above the 32-bit maximum. In the last case "x" already
    // holds an integer and cannot also be the tree that "x.y" needs.
    const std::vector<Erreur> erreurs = {
        {"<Integer nom='a' val='1'/><Integer nom='A' val='2'/>", "EListError: La liste de chaînes n'autorise pas les doublons"},
        {"<Integer nom='a' val='1'/><!-- note -->", "EExceptionSauvegardeurXML: Tag de type inconnu : "},
        {"<Entier nom='a' val='1'/>", "EExceptionSauvegardeurXML: Tag de type inconnu : Entier"},
        {"<integer nom='a' val='1'/>", "EExceptionSauvegardeurXML: Tag de type inconnu : integer"},
        {"<Boolean nom='a' val=''/>", "EConvertError: '' n'est pas une valeur booléenne correcte"},
        {"<Boolean nom='a' val='1.5'/>", "EConvertError: '1.5' n'est pas une valeur booléenne correcte"},
        {"<Integer nom='a'/>", "EConvertError: '' n'est pas une valeur entière correcte"},
        {"<Integer nom='a' val='2147483648'/>", "EConvertError: '2147483648' n'est pas une valeur entière correcte"},
        {"<Double nom='a' val='1,5'/>", "EConvertError: '1,5' n'est pas une valeur en virgule flottante correcte"},
        {"<Integer nom='x' val='1'/><Integer nom='x.y' val='1'/>",
         "EExceptionProprietePathInvalide: Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"},
    };
    for (const Erreur& e : erreurs) {
        TProprietes p;
        // An entry from before the call, to show that the tree is emptied even when the reading
        // then fails.
        p.Ajouter("ancienne", 1);
        const TDocumentDOM d = TDocumentDOM::Charger(QByteArray("<r><Integer nom='premiere' val='1'/>") + e.enfants + "</r>");
        EXPECT_EQ(MessageDe([&] { TSauvegardeurXML::LireXML(p, d.DocumentElement()); }), e.message) << e.enfants;
        EXPECT_FALSE(p.ProprieteExiste("ancienne"));   // emptied first
        EXPECT_EQ(p.Get("premiere", 0), 1) << e.enfants;   // what was read before stays
    }

    // Nested deeper than the savers accept, by elements or by dotted names.
    QByteArray profond;
    // With a limit of 64, the elements sit at levels 1 to 64 and the integer inside them at 65,
    // one too many. The dotted name gets there alone: level 1 plus 64 dots.
    for (int i = 0; i < TSauvegardeur::ProfondeurMax; ++i) profond += "<Proprietes nom='n'>";
    profond += "<Integer nom='x' val='1'/>";
    for (int i = 0; i < TSauvegardeur::ProfondeurMax; ++i) profond += "</Proprietes>";
    QByteArray pointe = "<Integer nom='" + QByteArray("a.").repeated(TSauvegardeur::ProfondeurMax) + "b' val='1'/>";
    for (const QByteArray& texte : {profond, pointe}) {
        TProprietes p;
        const TDocumentDOM d = TDocumentDOM::Charger("<r>" + texte + "</r>");
        EXPECT_EQ(MessageDe([&] { TSauvegardeurXML::LireXML(p, d.DocumentElement()); }),
                  "EExceptionSauvegardeurXML: Propriétés XML imbriquées sur plus de 64 niveaux");
    }
}

// Reading costs n log n whatever the order of the names: names in descending order take about
// as long as in ascending order (adding each one in turn made the descending read quadratic).
// 40 000 names are enough: inserting each at the front moves 8E8 entries, seconds even in a
// release build, against a fraction of a second for the sort.
TEST(SauvegardeurXML, LectureEnVracSansCoutQuadratique)
{
    constexpr int N = 40000;
    const auto document = [](bool ADecroissant) {
        QByteArray texte = "<r>";
        // An element takes at most 36 bytes (15 + 6 + 7 + 5 + 3), so 40 each avoids growing the
        // buffer on the way.
        texte.reserve(N * 40);
        for (int i = 0; i < N; ++i) {
            const int n = ADecroissant ? N - 1 - i : i;
            // Padding to six digits makes the order of the names that of the numbers; without it
            // "p10" would sort before "p9".
            texte += "<Integer nom='p" + QByteArray::number(n).rightJustified(6, '0') + "' val='" + QByteArray::number(n) + "'/>";
        }
        return TDocumentDOM::Charger(texte + "</r>");
    };
    const auto chrono = [&](bool ADecroissant) {
        // Parsed before the clock starts, so only the saver's reading is timed.
        const TDocumentDOM d = document(ADecroissant);
        TProprietes p;
        const auto debut = std::chrono::steady_clock::now();
        TSauvegardeurXML::LireXML(p, d.DocumentElement());
        const auto duree = std::chrono::steady_clock::now() - debut;
        // A fast but wrong read must not pass: whatever the document's order, the first entry is
        // p000000 and the last holds 39999.
        EXPECT_EQ(p.NbProprietes(), N);
        QString nom;
        TypeValeurProp v;
        p.GetPropNumero(0, nom, v);
        EXPECT_EQ(nom, QStringLiteral("p000000"));
        p.GetPropNumero(N - 1, nom, v);
        EXPECT_EQ(v.VersInteger(), N - 1);
        return std::chrono::duration<double>(duree).count();
    };
    const double croissant = chrono(false);
    const double decroissant = chrono(true);
    // The fixed half second absorbs noise when both times are tiny: 0.1 s ascending allows 0.8 s
    // descending.
    EXPECT_LT(decroissant, 3 * croissant + 0.5) << croissant << " s croissant, " << decroissant << " s décroissant";
}
