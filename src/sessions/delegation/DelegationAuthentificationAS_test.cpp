/*
 * Checks the binary form of SAML delegation summaries in both directions. Helpers build the
 * expected bytes field by field; a test has TBinaryFormatter read them, checks the resulting
 * object through its interfaces, then writes it back and compares it with the same bytes. The
 * refusal test alters such streams and checks the text raised. The field order in the helpers is
 * therefore the format under test, and it has to change together with the reader and the writer.
 */
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>

namespace {

// Sixteen equal bytes give the same GUID whatever order its fields are stored in, so the check on
// the identifier does not depend on byte order.
QByteArray GuidOctetsAS(uint8_t AOctet)
{
    return QByteArray(16, char(AOctet));
}

// A SAML per-delegation summary as a server writes it.
QByteArray ParametresSamlEnOctets(uint8_t AId, const char* ANom, int32_t ANombreClaims)
{
    // The 32-byte space set ends in 0x80, bit 7 of byte 31, so its one member is 31 * 8 + 7 = 255.
    // With no claims, the last eight bytes are the status and the claim count, which the malformed
    // cases cut off and replace.
    QByteArray o = ChaineUtf8("TPARAMETRESASDELEGATIONSAML") + GuidOctetsAS(AId) + ChaineUtf8(ANom) + Octet(1) +
                   Octet(0) + Octet(0b101) + QByteArray(31, 0) + Octet(0x80) +
                   // flags 4, 1, 2, 3, texts 1 to 4, status
                   Octet(1) + Octet(0) + Octet(1) + Octet(0) + ChaineUtf8("t1") + ChaineUtf8("t2") + ChaineUtf8("") +
                   ChaineUtf8("t4") + Le32(3) + Le32(ANombreClaims);
    for (int32_t i = 0; i < ANombreClaims; ++i) o += ChaineUtf8("urn:c") + ChaineUtf8("Claim é");
    return o;
}

QByteArray EnteteDelegationSaml(int32_t ANombre)
{
    // Stops after the count of summaries. The caller appends the summaries and then the
    // delegation's own text, which closes the stream.
    return ChaineUtf8("TDELEGATIONSAMLAS") + Le32(4) + Octet(0b011) + Octet(0x01) + QByteArray(31, 0) + Octet(1) +
           Octet(0) + Le32(ANombre);
}

RefPtr<IInterface> LireObjetAS(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    RefPtr<IInterface> o = r.DeserialiserInterface(TFSTout::Classe());
    // Bytes left over would mean that the reader and the format disagree on length. EXPECT is
    // needed because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(flux.Restant(), 0);
    return o;
}

QByteArray EcrireObjetAS(IInterface* AObjet)
{
    TBinaryFormatter w;
    w.SerialiserInterface(AObjet, TFSTout::Classe());
    // The cast is unchecked: it relies on a formatter built without a stream writing to a
    // TMemoryStream.
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

} // namespace

TEST(DelegationAuthentificationAS, EmptySummaryRoundTrip)
{
    DeclarerClassesDelegation();
    const QByteArray octets = EnteteDelegationSaml(0) + ChaineUtf8("texte saml");
    const RefPtr<IInterface> o = LireObjetAS(octets);
    const auto d = Interroger<IDelegationSamlAS>(o);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetProtocole(), TypeDelegationAuthentification::daSAML);
    EXPECT_TRUE(d->GetModes().Contient(TypeModeDeLogin::ML_ModeAdministratif));
    EXPECT_TRUE(d->GetModes().Contient(TypeModeDeLogin::ML_ModeEnseignant));
    EXPECT_TRUE(d->GetEspaces().Contient(0));
    EXPECT_TRUE(d->GetPremierIndicateur());
    EXPECT_FALSE(d->GetSecondIndicateur());
    EXPECT_TRUE(d->GetParametres().isEmpty());
    EXPECT_EQ(d->GetTexteSaml(), "texte saml");
    EXPECT_EQ(EcrireObjetAS(o.Get()), octets);
}

TEST(DelegationAuthentificationAS, SummariesAreReCreatedByClass)
{
    DeclarerClassesDelegation();
    // The count of 3 includes the NIL entry, which stands in place of a class name and has no
    // fields after it. The last empty string is the delegation's text, not part of a summary.
    const QByteArray octets = EnteteDelegationSaml(3) + ParametresSamlEnOctets(7, "Première", 2) + ChaineUtf8("NIL") +
                              ParametresSamlEnOctets(8, "Seconde", 0) + ChaineUtf8("");
    const RefPtr<IInterface> o = LireObjetAS(octets);
    const auto d = Interroger<IDelegationSamlAS>(o);
    ASSERT_TRUE(d);
    const QList<RefPtr<IParametresASDelegation>> liste = d->GetParametres();
    ASSERT_EQ(liste.size(), 3);
    EXPECT_FALSE(liste[1]) << "a nil object stays nil";
    const auto p = Interroger<IParametresASDelegationSaml>(liste[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetId().ToBytes(), GuidOctetsAS(7));
    EXPECT_EQ(p->GetNom(), "Première");
    EXPECT_TRUE(p->GetPremierIndicateur());
    EXPECT_FALSE(p->GetSecondIndicateur());
    EXPECT_TRUE(p->GetModes().Contient(TypeModeDeLogin::ML_VieScolaire));
    EXPECT_FALSE(p->GetModes().Contient(TypeModeDeLogin::ML_ModeEnseignant));
    EXPECT_TRUE(p->GetEspaces().Contient(255));
    EXPECT_TRUE(p->GetIndicateur4());
    EXPECT_FALSE(p->GetIndicateur1());
    EXPECT_TRUE(p->GetIndicateur2());
    EXPECT_FALSE(p->GetIndicateur3());
    EXPECT_EQ(p->GetTexte1() + p->GetTexte2() + p->GetTexte3() + p->GetTexte4(), "t1t2t4");
    EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Erreur);
    ASSERT_EQ(p->GetClaims().size(), 2);
    EXPECT_EQ(p->GetClaims()[1].Description, "Claim é");
    EXPECT_EQ(Interroger<IParametresASDelegationSaml>(liste[2])->GetNom(), "Seconde");
    EXPECT_EQ(EcrireObjetAS(o.Get()), octets);
}

TEST(DelegationAuthentificationAS, MalformedStreamsAreRefused)
{
    DeclarerClassesDelegation();
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        const char* message;
    };
    // Bad counts, a bad status and missing bytes must give the read error, while a class that does
    // not belong in the list must give a cast error. chopped(4) removes the zero claim count;
    // chopped(8) removes the status as well, so that 4 can replace the valid 3.
    const Cas cas[] = {
        {"a count of delegations the bytes cannot hold", EnteteDelegationSaml(0x7FFFFFFF) + ChaineUtf8(""),
         "Erreur de lecture du flux"},
        {"a negative count", EnteteDelegationSaml(-1), "Erreur de lecture du flux"},
        {"a count of claims the bytes cannot hold",
         EnteteDelegationSaml(1) + ParametresSamlEnOctets(1, "x", 0).chopped(4) + Le32(100000000),
         "Erreur de lecture du flux"},
        {"a summary of another kind in the list",
         EnteteDelegationSaml(1) + EnteteDelegationSaml(0) + ChaineUtf8("") + ChaineUtf8(""), "EIntfCastError"},
        {"a parameter set in the list",
         EnteteDelegationSaml(1) + ChaineUtf8("TPARAMETRESDELEGATIONSAML"), "EIntfCastError"},
        {"a status out of range", EnteteDelegationSaml(1) + ParametresSamlEnOctets(1, "x", 0).chopped(8) + Le32(4) + Le32(0),
         "Erreur de lecture du flux"},
        {"a truncated summary", EnteteDelegationSaml(1) + ParametresSamlEnOctets(1, "x", 1).chopped(1),
         "Erreur de lecture du flux"},
    };
    for (const Cas& c : cas) {
        TBytesStream flux(c.octets);
        TBinaryFormatter r(QStringConverter::Utf8, &flux);
        EXPECT_NE(MessageDe([&] { r.DeserialiserInterface(TFSTout::Classe()); }).find(c.message), std::string::npos)
            << c.nom << " : " << MessageDe([&] {
                   // Streamed operands are evaluated only when the expectation fails, so this
                   // second read just recovers the text for the report. It needs a new stream
                   // because the first has already been consumed.
                   TBytesStream f(c.octets);
                   TBinaryFormatter rr(QStringConverter::Utf8, &f);
                   rr.DeserialiserInterface(TFSTout::Classe());
               });
    }
}
