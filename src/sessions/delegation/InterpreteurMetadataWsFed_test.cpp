/*
 * Builds small WS-Federation metadata documents as text and checks what TInterpreteurMetadataWsFed
 * reads from them. Fragments for the login address, the claim types and a signing certificate are
 * joined as strings and wrapped by MetadataWsFed, whose root declares the prefixes they use;
 * LireWsFed then hands the text over as UTF-8. The tests cover the search for the descriptor by
 * namespace, the order of the claims, what remains after a failed reading, and the file and
 * malformed input paths.
 */
#include "sessions/delegation/InterpreteurMetadataWsFed.h"
#include "network/CertificatsEssai_testsupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/x509.h>

namespace {

using SW = TypeStatutContactServeur;

// Written out rather than taken from EspacesNomsWsFed::Federation, so the documents do not follow
// a change of the reader's constant.
const char EspaceFed[] = "http://docs.oasis-open.org/wsfed/federation/200706";

// An entity whose role descriptor binds AEspaceType to APrefixe (empty: the default namespace).
QString MetadataWsFed(const QString& APrefixe, const QString& AEspaceType, const QString& AContenu,
                 const QString& AType = QStringLiteral("SecurityTokenServiceType"))
{
    // The binding sits on the role descriptor itself. With an empty prefix it becomes the default
    // namespace there, which leaves the content untouched because the fragments prefix all their
    // elements.
    const QString declaration = APrefixe.isEmpty() ? QStringLiteral("xmlns=\"%1\"").arg(AEspaceType)
                                                   : QStringLiteral("xmlns:%1=\"%2\"").arg(APrefixe, AEspaceType);
    // The type must be qualified like the declaration: "fed" gives "fed:SecurityTokenServiceType",
    // an empty prefix the bare name, which then resolves through the default namespace.
    const QString type = APrefixe.isEmpty() ? AType : APrefixe + u':' + AType;
    // The four-argument arg replaces all markers in one pass, so a percent sign inside AContenu is
    // not taken for a marker. protocolSupportEnumeration names the federation namespace whatever
    // AEspaceType is, so a descriptor bound elsewhere differs only by its type.
    return QStringLiteral(
               "<?xml version=\"1.0\"?><md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
               "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:wsa=\"http://www.w3.org/2005/08/addressing\" "
               "xmlns:au=\"http://docs.oasis-open.org/wsfed/authorization/200706\" "
               "xmlns:f=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
               "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" entityID=\"https://sts\">"
               "<md:RoleDescriptor %1 i:type=\"%2\" protocolSupportEnumeration=\"%4\">%3</md:RoleDescriptor>"
               "</md:EntityDescriptor>")
        .arg(declaration, type, AContenu, QString::fromLatin1(EspaceFed));
}

// The prefixes f and wsa are declared on the root made by MetadataWsFed: this fragment does not
// parse by itself.
const QString PointAccesWsFed = QStringLiteral(
    "<f:PassiveRequestorEndpoint><wsa:EndpointReference><wsa:Address>https://sts/sts/ls/</wsa:Address>"
    "</wsa:EndpointReference></f:PassiveRequestorEndpoint>");

QString ClaimsWsFed(const QString& ATypes)
{
    return QStringLiteral("<f:ClaimTypesOffered>%1</f:ClaimTypesOffered>").arg(ATypes);
}

// A null AUri leaves out the attribute and a null ADescription the element, which is how the tests
// make incomplete claim types. Nothing is escaped, so both texts must already be valid XML.
QString ClaimTypeWsFed(const char* AUri, const char* ADescription)
{
    QString r = QStringLiteral("<au:ClaimType");
    if (AUri) r += QStringLiteral(" Uri=\"%1\"").arg(QString::fromUtf8(AUri));
    r += u'>';
    if (ADescription) r += QStringLiteral("<au:Description>%1</au:Description>").arg(QString::fromUtf8(ADescription));
    return r + QStringLiteral("</au:ClaimType>");
}

QString CleSignatureWsFed(ICertificat* ACertificat)
{
    // With a null pointer i2d_X509 allocates the buffer itself and returns its length. The bytes
    // are copied into octets before the buffer goes back through OPENSSL_free, OpenSSL's own
    // release.
    unsigned char* der = nullptr;
    const int n = i2d_X509(ACertificat->GetContexte(false), &der);
    const QByteArray octets(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return QStringLiteral("<md:KeyDescriptor use=\"signing\"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>%1"
                          "</ds:X509Certificate></ds:X509Data></ds:KeyInfo></md:KeyDescriptor>")
        .arg(QString::fromLatin1(octets.toBase64()));
}

TInterpreteurMetadataWsFed::TResultatInterpretation LireWsFed(const QString& ATexte)
{
    return TInterpreteurMetadataWsFed::InterpreterContenu(ATexte.toUtf8());
}

} // namespace

// A document without a matching descriptor is still a successful reading: every case expects
// scs_Contacte, and only the login address tells whether the descriptor was found.
TEST(InterpreteurMetadataWsFed, DescriptorFoundByNamespaceWhateverThePrefix)
{
    const QString fed = QString::fromLatin1(EspaceFed);
    struct Cas
    {
        // Printed when an expectation fails, to tell which row of the table it was.
        const char* nom;
        QString document;
        bool lu;
    };
    const Cas cas[] = {
        {"prefix fed", MetadataWsFed(QStringLiteral("fed"), fed, PointAccesWsFed), true},
        {"another prefix for the same namespace", MetadataWsFed(QStringLiteral("sts"), fed, PointAccesWsFed), true},
        {"the default namespace", MetadataWsFed(QString(), fed, PointAccesWsFed), true},
        {"prefix fed bound elsewhere", MetadataWsFed(QStringLiteral("fed"), QStringLiteral("urn:autre"), PointAccesWsFed), false},
        {"another type", MetadataWsFed(QStringLiteral("fed"), fed, PointAccesWsFed, QStringLiteral("ApplicationServiceType")), false},
        {"no descriptor", QStringLiteral("<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\"/>"), false},
    };
    for (const Cas& c : cas) {
        const auto r = LireWsFed(c.document);
        EXPECT_EQ(r.ServeurWsFedContacte, SW::scs_Contacte) << c.nom;
        EXPECT_EQ(r.UrlLogin, c.lu ? QStringLiteral("https://sts/sts/ls/") : QString()) << c.nom;
    }
}

TEST(InterpreteurMetadataWsFed, ClaimsAndCertificates)
{
    // Made on the spot with FabriquerCertificatEssai, so the test needs no certificate file.
    const RefPtr<ICertificat> signature = FabriquerCertificatEssai({QStringLiteral("sts.essai")}, nullptr);
    const auto r = LireWsFed(MetadataWsFed(QStringLiteral("fed"), QString::fromLatin1(EspaceFed),
                                 CleSignatureWsFed(signature.Get()) + PointAccesWsFed +
                                     ClaimsWsFed(ClaimTypeWsFed("urn:b", "b") + ClaimTypeWsFed("urn:sans", nullptr) +
                                            ClaimTypeWsFed("urn:A", "A") + ClaimTypeWsFed("urn:e", "É"))));
    EXPECT_EQ(r.ServeurWsFedContacte, SW::scs_Contacte);
    // by description, UTF-16 units, case counts; no Description gives an empty one
    QStringList uris;
    for (const TypeClaim& c : r.Claims) uris.append(c.Uri + u'=' + c.Description);
    // The claims were given as b, none, A, É. Sorted by the first code unit of the description
    // they become none, A (0x41), b (0x62), É (0xC9); sorting by Uri would have put urn:sans last.
    EXPECT_EQ(uris, QStringList({"urn:sans=", "urn:A=A", "urn:b=b", "urn:e=É"}));
    // An assertion, not an expectation: the next line indexes the list and must not run when it is
    // empty.
    ASSERT_EQ(r.CertificatsSignature.size(), 1);
    EXPECT_EQ(PemCertificat(r.CertificatsSignature[0].Get()), PemCertificat(signature.Get()));

    // a claim type without Uri fails the reading, keeping what came before
    const auto sansUri = LireWsFed(MetadataWsFed(QStringLiteral("fed"), QString::fromLatin1(EspaceFed),
                                       PointAccesWsFed + ClaimsWsFed(ClaimTypeWsFed("urn:a", "a") + ClaimTypeWsFed(nullptr, "x"))));
    EXPECT_EQ(sansUri.ServeurWsFedContacte, SW::scs_Erreur);
    EXPECT_EQ(sansUri.UrlLogin, "https://sts/sts/ls/");
    // The valid urn:a, read before the faulty claim type, is expected to be absent too, while the
    // login address from the earlier element stays.
    EXPECT_TRUE(sansUri.Claims.isEmpty());

    // a certificate that does not decode
    const auto casse = LireWsFed(MetadataWsFed(
        QStringLiteral("fed"), QString::fromLatin1(EspaceFed),
        QStringLiteral("<md:KeyDescriptor use=\"signing\"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>AAAA"
                       "</ds:X509Certificate></ds:X509Data></ds:KeyInfo></md:KeyDescriptor>")));
    // The text is well-formed base64 but holds no certificate, so the failure comes from decoding
    // the certificate and not from the base64.
    EXPECT_EQ(casse.ServeurWsFedContacte, SW::scs_Erreur);
    EXPECT_TRUE(casse.CertificatsSignature.isEmpty());
}

TEST(InterpreteurMetadataWsFed, FilesAndHostileDocuments)
{
    // Nothing configured is a state of its own, distinct from a failure.
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(QString(), QString()).ServeurWsFedContacte, SW::scs_Inconnu);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(dossier.filePath(QStringLiteral("absent.xml")), QStringLiteral("https://x"))
                  .ServeurWsFedContacte,
              SW::scs_Erreur);
    // An address alone counts as configured, so the missing file gives an error and not
    // scs_Inconnu.
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(QString(), QStringLiteral("https://x")).ServeurWsFedContacte,
              SW::scs_Erreur);

    const QString chemin = dossier.filePath(QStringLiteral("federationmetadata.xml"));
    {
        // The inner block destroys f, which flushes and closes the file before Interpreter opens
        // it.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MetadataWsFed(QStringLiteral("fed"), QString::fromLatin1(EspaceFed), PointAccesWsFed).toUtf8());
    }
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(chemin, QString()).UrlLogin, "https://sts/sts/ls/");
    {
        QFile f(chemin);
        // One byte over the cap is the smallest size that must be refused. The static limit is
        // used so that the test follows a change of it.
        ASSERT_TRUE(f.resize(TInterpreteurMetadataWsFed::TailleMaxMetadata + 1));
    }
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(chemin, QString()).ServeurWsFedContacte, SW::scs_Erreur);

    // In turn: nested entities, an external entity, a tag cut short and an empty document. The
    // first would expand to only 8 times 10, or 80, characters, so its refusal does not depend on
    // a large volume. The empty content is an error here, unlike the two empty arguments given to
    // Interpreter above.
    const char* hostiles[] = {
        ("<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">&b;</md:EntityDescriptor>"),
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><l>&x;</l>",
        "<md:EntityDescriptor",
        "",
    };
    for (const char* h : hostiles) {
        const auto r = TInterpreteurMetadataWsFed::InterpreterContenu(QByteArray(h));
        EXPECT_EQ(r.ServeurWsFedContacte, SW::scs_Erreur) << h;
        EXPECT_TRUE(r.UrlLogin.isEmpty());
    }
    // nesting deeper than the parser allows
    const QByteArray profond = QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000);
    EXPECT_EQ(TInterpreteurMetadataWsFed::InterpreterContenu(profond).ServeurWsFedContacte, SW::scs_Erreur);
}
