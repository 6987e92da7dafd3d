// Versions: order, text, bytes, formatter and XML forms, and the numbers read from a peer.
#include "application/identite/Version.h"
#include "testing/MessageException.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include <gtest/gtest.h>

namespace {

QByteArray Octets(std::initializer_list<int> AOctets)
{
    QByteArray r;
    for (int o : AOctets) r.append(char(uint8_t(o)));
    return r;
}

} // namespace

TEST(TypeVersion, FormeOctets)
{
    struct Cas { TypeVersion version; QByteArray octets; };
    const Cas cas[] = {
        {{2024, 1, 0, 5}, Octets({255, 0, 0, 7, 232, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5})},
        {{24, 0, 3, 1}, Octets({24, 0, 3, 1})},
        {{1, 255}, Octets({1, 255})},
        {{255, 0}, Octets({255, 0, 0, 0, 255, 0, 0, 0, 0})},
        {{1, 256}, Octets({255, 0, 0, 0, 1, 0, 0, 1, 0})},
        {{}, QByteArray()},
        {{4294967295u}, Octets({255, 255, 255, 255, 255})},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(QByteArray(c.version).toHex(), c.octets.toHex()) << c.version.EnChaine().toStdString();
        EXPECT_EQ(TypeVersion::DepuisOctets(c.octets), c.version) << c.version.EnChaine().toStdString();
    }
    EXPECT_EQ(MessageDe([] { TypeVersion::DepuisOctets(Octets({255, 1, 2})); }), "Exception: Numéros de version invalides.");
    EXPECT_TRUE(TypeVersion::DepuisOctets(Octets({255})).EstVide());
}

TEST(TypeVersion, OrdreTotal)
{
    struct Cas { TypeVersion a, b; int attendu; };
    const Cas cas[] = {
        {{1, 2}, {1, 2, 0}, -1},       {{1, 2, 0}, {1, 2}, 1},     {{2, 0}, {1, 9, 9, 9}, 1},
        {{}, {0}, -1},                 {{}, {}, 0},                {{3, 0xFFFFFFFFu}, {3, 1}, 1},
        {{2024, 1, 0, 5}, {2024, 1, 0, 5}, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TypeVersion::Comparer(c.a, c.b), c.attendu) << c.a.EnChaine().toStdString() << " / " << c.b.EnChaine().toStdString();
        EXPECT_EQ(c.a < c.b, c.attendu < 0);
        EXPECT_EQ(c.a >= c.b, c.attendu >= 0);
        EXPECT_EQ(c.a == c.b, c.attendu == 0);
        EXPECT_EQ(c.a != c.b, c.attendu != 0);
    }
    // the comparer found through the type's declaration is the same order
    const TypeVersion a{1, 2}, b{1, 2, 0};
    EXPECT_EQ(TComparerVersion::GetComparateur()->ComparerValeurs(&a, &b), -1);
}

TEST(TypeVersion, TexteEtNombreDeNumeros)
{
    EXPECT_EQ(TypeVersion({2024, 1, 0, 5}).EnChaine(".", 0), "2024.1.0.5");
    EXPECT_EQ(TypeVersion({24, 0}).EnChaine("-", 0), "24-0");
    EXPECT_EQ(TypeVersion({24, 1, 3, 7}).EnChaine(".", 1), "1.3.7");
    EXPECT_EQ(TypeVersion({24, 1}).EnChaine(".", 2), "");
    EXPECT_EQ(TypeVersion({3000000000u}).EnChaine(), "3000000000");   // never a minus sign
    EXPECT_EQ(TypeVersion(TypeVersion{24, 1, 3, 7}, 2), TypeVersion({24, 1}));
    EXPECT_EQ(TypeVersion(TypeVersion{24}, 4), TypeVersion({24, 0, 0, 0}));
    EXPECT_TRUE(TypeVersion(TypeVersion{24, 1}, 0).EstVide());
    EXPECT_EQ(TypeVersion({2024, 1}).VersionMajeure(), 2024u);
    EXPECT_EQ(TypeVersion().VersionMajeure(), 0u);

    struct Cas { const char* texte; bool ok; TypeVersion attendue; };
    const Cas cas[] = {
        {"V 2024.1 (build 5)", true, {2024, 1, 5}},
        {"", true, {}},
        {"sans chiffres", true, {}},
        {"123456789.2", true, {123456789, 2}},
        {"1234567890.2", false, {}},
        {"1.2345678901", false, {}},
    };
    for (const Cas& c : cas) {
        TypeVersion v{9, 9};
        EXPECT_EQ(TypeVersion::TryDepuisChaine(QString::fromUtf8(c.texte), v), c.ok) << c.texte;
        EXPECT_EQ(v, c.attendue) << c.texte;
    }

    EXPECT_FALSE(QuatriemeNumeroSuperieurA127({1, 2, 3}));
    EXPECT_FALSE(QuatriemeNumeroSuperieurA127({1, 2, 3, 127}));
    EXPECT_TRUE(QuatriemeNumeroSuperieurA127({1, 2, 3, 128}));
    EXPECT_FALSE(QuatriemeNumeroSuperieurA127({1, 2, 3, 128, 0}));
}

TEST(TypeVersion, FormeFormateur)
{
    TBinaryFormatter f;
    const TypeVersion v{2024, 1, 0, 4000000000u};
    v.Serialiser(&f);
    EXPECT_EQ(f.GetFlux()->GetSize(), 4 + 4 * 4);
    f.GetFlux()->SetPosition(0);
    TypeVersion lue{7};
    lue.Deserialiser(&f);
    EXPECT_EQ(lue, v);
}

TEST(TypeVersion, NombreDeNumerosLuBorne)
{
    // a peer's count is refused before anything is allocated, whatever bytes follow
    struct Cas { const char* nom; int32_t nombre; int32_t numerosEcrits; };
    const Cas cas[] = {
        {"plus de numéros annoncés que d'octets", 1000000000, 2},
        {"compte négatif", -1, 0},
        {"au-delà du plafond, octets présents", TypeVersion::NombreMaxNumeros + 1, TypeVersion::NombreMaxNumeros + 1},
    };
    for (const Cas& c : cas) {
        TBinaryFormatter f;
        f.EcrireInteger(c.nombre);
        for (int32_t i = 0; i < c.numerosEcrits; ++i) f.EcrireCardinal(1);
        f.GetFlux()->SetPosition(0);
        TypeVersion v{5};
        EXPECT_EQ(MessageDe([&] { v.Deserialiser(&f); }), "Exception: Erreur de lecture du flux") << c.nom;
        EXPECT_EQ(v, TypeVersion({5})) << c.nom;   // untouched
    }
    TBinaryFormatter f;
    f.EcrireInteger(TypeVersion::NombreMaxNumeros);
    for (int32_t i = 0; i < TypeVersion::NombreMaxNumeros; ++i) f.EcrireCardinal(uint32_t(i));
    f.GetFlux()->SetPosition(0);
    TypeVersion v;
    v.Deserialiser(&f);
    EXPECT_EQ(v.Numeros.size(), TypeVersion::NombreMaxNumeros);
}

TEST(TypeVersion, FormeXml)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("Parametres");
    TNoeudDOM racine = d.DocumentElement();
    TypeVersion{1, 2}.SerialiserDansXml(racine);
    const TNoeudDOM e = TypeVersion{24, 0, 3, 1}.SerialiserDansXml(racine);
    EXPECT_EQ(e.NodeName(), "TypeVersion");
    EXPECT_EQ(racine.SelectNodes("TypeVersion").Length(), 1);   // written twice, kept once
    EXPECT_EQ(racine.Xml(), "<Parametres><TypeVersion><Numero>24</Numero><Numero>0</Numero><Numero>3</Numero>"
                            "<Numero>1</Numero></TypeVersion></Parametres>");
    TypeVersion lue;
    lue.DeserialiserDepuisXml(racine);
    EXPECT_EQ(lue, TypeVersion({24, 0, 3, 1}));

    TypeVersion absente{3};
    absente.DeserialiserDepuisXml(TXMLUtils::NouveauDocumentAvecRacine("Vide").DocumentElement());
    EXPECT_TRUE(absente.EstVide());

    const TDocumentDOM mauvais = TDocumentDOM::Charger("<P><TypeVersion><Numero>2a</Numero></TypeVersion></P>");
    TypeVersion v;
    EXPECT_EQ(MessageDe([&] { v.DeserialiserDepuisXml(mauvais.DocumentElement()); }),
              "EConvertError: '2a' n'est pas une valeur entière correcte");
}
