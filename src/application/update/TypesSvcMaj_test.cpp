// The update parameters' XML form: the attribute order and values a peer reads, the tolerant
// reading of booleans, and a malformed attribute leaving the record as it was.
#include "application/update/TypesSvcMaj.h"
#include "core/Exception.h"
#include <gtest/gtest.h>

namespace {

using O = TypeOptionSvcMaj;

// Gives the serialiser a parent node: it appends its element under the node it receives, here the
// root.
TDocumentDOM DocumentAvecRacine()
{
    TDocumentDOM d = TDocumentDOM::Creer();
    d.AppendChild(d.CreateElement(QStringLiteral("Parametres")));
    return d;
}

// The text must have a root around the parameters' element, because reading looks for that element
// under the node it is given.
TDocumentDOM Charger(const char* ATexte)
{
    return TDocumentDOM::Charger(QByteArray(ATexte));
}

} // namespace

// Compares the element's whole text, so a change in attribute order fails as well as a change in
// value. Each record is then read back to check that nothing is lost on the way.
TEST(ParamClientSvcMaj, EcritLesAttributsDansLOrdreAvecMoinsUnEtZero)
{
    struct Cas { TypeOptionsSvcMaj Options; int32_t Heure; bool Demarrage; const char* Attendu; };
    const Cas cas[] = {
        // automatic off with the fixed hour on: both kept as written
        {{O::osmMajHeureFixe}, 600, false,
         R"(<TypeParamClientSvcMajV1 MajAutomatique="0" MajHeureFixe="-1" MajDerniereVersion="0" HeureMaj="600" MajDemarrage="0"/>)"},
        {{O::osmMajAutomatique, O::osmDerniereVersion}, 0, true,
         R"(<TypeParamClientSvcMajV1 MajAutomatique="-1" MajHeureFixe="0" MajDerniereVersion="-1" HeureMaj="0" MajDemarrage="-1"/>)"},
    };
    for (const Cas& c : cas) {
        TDocumentDOM d = DocumentAvecRacine();
        TypeParamClientSvcMaj p{c.Options, c.Heure, c.Demarrage};
        p.SerialiserDansXml(d.DocumentElement());
        EXPECT_EQ(d.DocumentElement().SelectNode(QStringLiteral("TypeParamClientSvcMajV1")).Xml(), QString::fromUtf8(c.Attendu));
        // Starts from the defaults, so the equality below can only come from what was read.
        TypeParamClientSvcMaj relu;
        ASSERT_TRUE(relu.DeserialiserDepuisXml(d.DocumentElement()));
        EXPECT_EQ(relu, p);
    }
}

TEST(ParamClientSvcMaj, UneSecondeEcritureRemplaceLesAttributsDuMemeElement)
{
    TDocumentDOM d = DocumentAvecRacine();
    TypeParamClientSvcMaj{{O::osmMajAutomatique}, 10, true}.SerialiserDansXml(d.DocumentElement());
    // Every value differs from the first write. An option that is off is written as "0", not left
    // out, so the earlier "-1" of MajAutomatique cannot survive.
    TypeParamClientSvcMaj{{}, 20, false}.SerialiserDansXml(d.DocumentElement());
    // One element, not two: the second write found the first one's element and reused it.
    EXPECT_EQ(d.DocumentElement().SelectNodes(QStringLiteral("TypeParamClientSvcMajV1")).Length(), 1);
    TypeParamClientSvcMaj relu;
    ASSERT_TRUE(relu.DeserialiserDepuisXml(d.DocumentElement()));
    EXPECT_EQ(relu, (TypeParamClientSvcMaj{{}, 20, false}));
}

TEST(ParamClientSvcMaj, LitLesBooleensEnNombreOuEnMotDansToutesLesCasses)
{
    const TDocumentDOM d = Charger(
        R"(<P><TypeParamClientSvcMajV1 MajAutomatique="True" MajHeureFixe="fALSE" MajDerniereVersion="7" HeureMaj=" 45 " MajDemarrage="false"/></P>)");
    TypeParamClientSvcMaj p;
    ASSERT_TRUE(p.DeserialiserDepuisXml(d.DocumentElement()));
    // "True" and "7" both set their option and "fALSE" leaves its own unset, while " 45 " loses
    // its spaces before it is read as 45.
    EXPECT_EQ(p, (TypeParamClientSvcMaj{{O::osmMajAutomatique, O::osmDerniereVersion}, 45, false}));
}

TEST(ParamClientSvcMaj, UnAttributIllisibleLaisseLeRecordInchange)
{
    // In turn: a word for the minute, a minute beyond 32 bits, an unknown boolean word, and no
    // minute at all. The third fails on the last attribute, when all the others have already been
    // read.
    const char* textes[] = {
        R"(<P><TypeParamClientSvcMajV1 MajAutomatique="-1" MajHeureFixe="0" MajDerniereVersion="0" HeureMaj="dix" MajDemarrage="0"/></P>)",
        R"(<P><TypeParamClientSvcMajV1 MajAutomatique="-1" MajHeureFixe="0" MajDerniereVersion="0" HeureMaj="99999999999" MajDemarrage="0"/></P>)",
        R"(<P><TypeParamClientSvcMajV1 MajAutomatique="-1" MajHeureFixe="0" MajDerniereVersion="0" HeureMaj="5" MajDemarrage="oui"/></P>)",
        R"(<P><TypeParamClientSvcMajV1 MajAutomatique="-1" MajHeureFixe="0" MajDerniereVersion="0" MajDemarrage="0"/></P>)",
    };
    for (const char* texte : textes) {
        // Differs from the texts in its options, so a partial copy before the exception would
        // show: each text turns MajAutomatique on, and it is off here.
        const TypeParamClientSvcMaj avant{{O::osmMajHeureFixe}, 600, true};
        TypeParamClientSvcMaj p = avant;
        EXPECT_THROW(p.DeserialiserDepuisXml(Charger(texte).DocumentElement()), EConvertError) << texte;
        EXPECT_EQ(p, avant) << texte;
    }
}

TEST(ParamClientSvcMaj, SansElementRienNEstLu)
{
    const TypeParamClientSvcMaj avant{{O::osmMajAutomatique}, 3, true};
    TypeParamClientSvcMaj p = avant;
    // A missing element is reported by the return value, unlike a missing attribute, which raises.
    EXPECT_FALSE(p.DeserialiserDepuisXml(Charger("<P><Autre/></P>").DocumentElement()));
    EXPECT_EQ(p, avant);
}

TEST(ParamClientSvcMaj, SansMiseAJourAutomatiqueLeServiceNApprendNiOptionNiHeure)
{
    // Two options and a minute are set, but without osmMajAutomatique none of them reaches the
    // service.
    const TypeParamClientSvcMaj p{{O::osmMajHeureFixe, O::osmDerniereVersion}, 600, true};
    EXPECT_TRUE(p.OptionsEffectives().EstVide());
    EXPECT_EQ(p.HeureEffective(), 0);
    const TypeParamClientSvcMaj q{{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, true};
    // With automatic update on, the options and the minute pass through unchanged.
    EXPECT_EQ(q.OptionsEffectives(), q.OptionsMaj);
    EXPECT_EQ(q.HeureEffective(), 600);
}
