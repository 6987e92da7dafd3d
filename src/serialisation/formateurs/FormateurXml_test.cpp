// The XML formatter: tags, escaping, the header, reading back in order, and its refusals; the
// dumps of objects and records for traces.
#include "serialisation/formateurs/FormateurXml.h"
#include "serialisation/ObjetSerialisable.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

using TXml = std::unique_ptr<TFormateurXml, FreeObjectDeleter>;

// Given no stream, the formatter writes into a memory stream of its own, which Octets relies on.
TXml Ecrivain()
{
    return TXml(NewObject<TFormateurXml>(nullptr, true));
}

// The stream is put back to 0 because the formatter parses only a stream standing at its start. It
// belongs to the formatter from then on.
TXml Lecteur(const QByteArray& AOctets)
{
    TMemoryStream* flux = NewObject<TMemoryStream>();
    flux->Write(AOctets.constData(), AOctets.size());
    flux->SetPosition(0);
    return TXml(NewObject<TFormateurXml>(flux, true));
}

// The unchecked cast holds for the formatters of Ecrivain and Lecteur, both over a TMemoryStream.
QByteArray Octets(TFormateurXml* F)
{
    return static_cast<TMemoryStream*>(F->GetFlux())->Bytes();
}

// The last hexadecimal escape ends at "<", which is no hexadecimal digit, so no split of the
// literal is needed.
const QByteArray Entete = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Reads its fields in the order it writes them, after the base class's part in both directions:
// the XML reader goes by position and refuses an element that comes out of turn.
class TFicheTrace : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TFicheTrace, TObjetSerialisable)
public:
    TFicheTrace() : TObjetSerialisable(true) {}
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        TObjetSerialisable::Serialiser(F, AFormat);
        F->EcrireDebutElement("Nom");
        F->EcrireString(Nom);
        F->EcrireFinElement();
        F->EcrireDebutElement("Age");
        F->EcrireInteger(Age);
        F->EcrireFinElement();
    }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        TObjetSerialisable::Deserialiser(F, AFormat);
        F->LireDebutElement("Nom");
        Nom = F->LireString();
        F->LireFinElement();
        F->LireDebutElement("Age");
        Age = F->LireInteger();
        F->LireFinElement();
    }
    QString Nom;
    int32_t Age = 0;
};

// Raises while it is written.
class TFicheEnPanne : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TFicheEnPanne, TObjetSerialisable)
public:
    TFicheEnPanne() : TObjetSerialisable(true) {}
    // Thrown before this class writes any field, so a dump has only the exception's message to
    // return.
    void Serialiser(IFormatter*, TypeClasseFormatSerialisation) override { throw EConvertError("fiche illisible"); }
};

} // namespace

struct TypeAdresseTrace
{
    QString Ville;
};
// The fields named here are what a dump writes, in this order.
VW_RECORD(TypeAdresseTrace, Ville)

struct TypeFicheEssaiTrace
{
    int32_t Numero;
    QString Libelle;
    TypeAdresseTrace Adresse;
};
VW_RECORD(TypeFicheEssaiTrace, Numero, Libelle, Adresse)

TEST(FormateurXml, EcritureEtEchappement)
{
    const TXml f = Ecrivain();
    f->EcrireDebutElement("A");
    f->EcrireString("x<y");
    f->EcrireFinElement();
    // The whole stream is compared, header included.
    EXPECT_EQ(Octets(f.get()), Entete + "<A>x&lt;y</A>");

    const TXml g = Ecrivain();
    g->EcrireDebutElement("R");
    g->EcrireDebutElement("Texte");
    g->EcrireString("a & \"b\" > c\r\nd");
    g->EcrireFinElement();
    g->EcrireDebutElement("Car");
    // A single character goes through the same escaping as a string.
    g->EcrireChar(u'<');
    g->EcrireFinElement();
    g->EcrireDebutElement("Vide");
    // An empty string adds nothing between the two tags, hence "<Vide></Vide>" and no text node
    // when read back.
    g->EcrireString("");
    g->EcrireFinElement();
    g->EcrireDebutElement("N");
    g->EcrireInteger(-3);
    g->EcrireFinElement();
    g->EcrireFinElement();
    EXPECT_EQ(Octets(g.get()), Entete + "<R><Texte>a &amp; \"b\" &gt; c&#13;\nd</Texte><Car>&lt;</Car><Vide></Vide><N>-3</N></R>");
    // Five elements were opened and five closed, so a sixth end finds the stack empty. It raises
    // before writing, and the bytes read back below are still the complete document.
    EXPECT_EQ(MessageDe([&] { g->EcrireFinElement(); }),
              "Exception: Des balises XML ouvrantes et fermantes ne concordent pas.");

    // read back in the same order, the carriage return kept
    const TXml l = Lecteur(Octets(g.get()));
    l->LireDebutElement("R");
    l->LireDebutElement("Texte");
    EXPECT_EQ(l->LireString(), "a & \"b\" > c\r\nd");
    l->LireFinElement();
    l->LireDebutElement("Car");
    EXPECT_EQ(l->LireChar(), u'<');
    // No end was read for "Car": with this formatter reading an end does nothing, so the index
    // already stands on "Vide".
    l->LireDebutElement("Vide");
    EXPECT_EQ(l->LireString(), "");   // no text node: the index stays on the next element
    l->LireFinElement();
    l->LireDebutElement("N");
    EXPECT_EQ(l->LireInteger(), -3);
}

TEST(FormateurXml, LecturesRefusees)
{
    struct Cas { const char* nom; QByteArray xml; std::function<void(TFormateurXml*)> lire; const char* message; };
    // The nodes explain the refusals: "<A>t<B/></A>" gives A, t, B, so after A the index stands on
    // the text and B is refused; "<A/>" gives one node, so a second read falls past the end. Empty
    // input fails at parsing, even when the first read is of a string. A word in place of an
    // integer is read as text without trouble and fails only in the conversion, hence the other
    // exception class.
    const Cas cas[] = {
        {"mal formé", "<A><B></A>", [](TFormateurXml* l) { l->LireDebutElement("A"); }, "Exception: XML mal formé"},
        {"vide", "", [](TFormateurXml* l) { l->LireString(); }, "Exception: XML mal formé"},
        {"autre élément", "<A/>", [](TFormateurXml* l) { l->LireDebutElement("B"); }, "Exception: Type de noeud inattendu"},
        {"texte au lieu d'un élément", "<A>t<B/></A>",
         [](TFormateurXml* l) { l->LireDebutElement("A"); l->LireDebutElement("B"); }, "Exception: Type de noeud inattendu"},
        {"au-delà de la fin", "<A/>", [](TFormateurXml* l) { l->LireDebutElement("A"); l->LireDebutElement("A"); },
         "Exception: Type de noeud inattendu"},
        {"type de document refusé", "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>",
         [](TFormateurXml* l) { l->LireDebutElement("A"); }, "Exception: XML mal formé"},
        {"entier illisible", "<A>douze</A>", [](TFormateurXml* l) { l->LireDebutElement("A"); l->LireInteger(); },
         "EConvertError: 'douze' n'est pas une valeur entière correcte"},
    };
    // Each case gets its own reader, since a reader loads its document once and its index moves
    // on.
    for (const Cas& c : cas) {
        const TXml l = Lecteur(c.xml);
        EXPECT_EQ(MessageDe([&] { c.lire(l.get()); }), c.message) << c.nom;
    }
}

TEST(FormateurXml, ObjetAllerRetour)
{
    // The read below is told the format but not the class, which has to be found from the
    // document.
    TFicheTrace::DeclarerMetaInfoClasse();
    const RefPtr<TFicheTrace> fiche(NewObject<TFicheTrace>());
    // Accented letters and angle brackets together check both the encoding and the escaping.
    fiche->Nom = "Élève <1>";
    fiche->Age = 12;
    const TXml f = Ecrivain();
    f->SerialiserInterface(static_cast<IFSTout*>(fiche.Get()), TFSTout::Classe());
    const TXml l = Lecteur(Octets(f.get()));
    const RefPtr<IInterface> relu = l->DeserialiserInterface(TFSTout::Classe());
    auto* copie = dynamic_cast<TFicheTrace*>(relu.Get());
    // Stops the test here if the object read is of another class, before the pointer is used.
    ASSERT_TRUE(copie);
    EXPECT_EQ(copie->Nom, "Élève <1>");
    EXPECT_EQ(copie->Age, 12);
}

TEST(FormateurXml, VidagesPourTraces)
{
    const RefPtr<TFicheTrace> fiche(NewObject<TFicheTrace>());
    fiche->Nom = "a<b";
    fiche->Age = 3;
    IInterface* objet = static_cast<IFSTout*>(fiche.Get());
    // The text dump leaves "<" as it is and indents two spaces a level; the XML dump escapes it
    // and comes back without the byte-order mark.
    EXPECT_EQ(TexteObjetPourTrace(objet), "Objet\r\n  NomMetaInfo\r\n    TFICHETRACE\r\n  Nom\r\n    a<b\r\n  Age\r\n    3\r\n");
    EXPECT_EQ(XmlObjetPourTrace(objet), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Objet><NomMetaInfo>TFICHETRACE"
                                                       "</NomMetaInfo><Nom>a&lt;b</Nom><Age>3</Age></Objet>"));
    // a failing dump gives the failure's text
    const RefPtr<TFicheEnPanne> panne(NewObject<TFicheEnPanne>());
    // Only the message comes back, without the class name that MessageDe puts before it.
    EXPECT_EQ(TexteObjetPourTrace(static_cast<IFSTout*>(panne.Get())), "fiche illisible");
    EXPECT_EQ(XmlObjetPourTrace(static_cast<IFSTout*>(panne.Get())), "fiche illisible");
}

TEST(FormateurXml, VidagesDEnregistrements)
{
    const TypeFicheEssaiTrace fiche{7, "x&y", {"Aix"}};
    // A nested record takes two levels, one for the field and one for its type: Adresse is
    // indented by 2, TypeAdresseTrace by 4, Ville by 6 and its value by 8.
    EXPECT_EQ(TexteEnregistrementPourTrace(fiche), "TypeFicheEssaiTrace\r\n  Numero\r\n    7\r\n  Libelle\r\n    x&y\r\n"
                                                   "  Adresse\r\n    TypeAdresseTrace\r\n      Ville\r\n        Aix\r\n");
    EXPECT_EQ(XmlEnregistrementPourTrace(fiche), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TypeFicheEssaiTrace>"
                                                                "<Numero>7</Numero><Libelle>x&amp;y</Libelle><Adresse><TypeAdresseTrace>"
                                                                "<Ville>Aix</Ville></TypeAdresseTrace></Adresse></TypeFicheEssaiTrace>"));
}
