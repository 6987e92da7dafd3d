/*
 * Runs the SAML metadata reader on documents written to a temporary folder. Small helpers build
 * XML fragments, keys, addresses and claims, that nest inside a provider descriptor and then an
 * entity; Ecrire saves the text and returns the path given to Interpreter. A table covers the
 * status and what is kept after a failure, a second test compares certificates and claims with
 * their source, and a third feeds documents that must be refused.
 */
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include "network/CertificatsEssai_testsupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/x509.h>

namespace {

QByteArray DerMetadataEssai(ICertificat* ACertificat)
{
    // A null pointer makes i2d_X509 allocate the buffer itself and return its length. The
    // QByteArray copies the bytes, so the buffer can then be freed, with OPENSSL_free because
    // OpenSSL allocated it.
    unsigned char* der = nullptr;
    const int n = i2d_X509(ACertificat->GetContexte(false), &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

QString CleMetadata(const char* AUse, const QByteArray& ADer)
{
    // A null AUse leaves the attribute out altogether, which is not the same case as an empty use.
    const QString use = AUse ? QStringLiteral(" use=\"%1\"").arg(QString::fromLatin1(AUse)) : QString();
    // Base64 broken over lines, as providers publish it
    QString b64 = QString::fromLatin1(ADer.toBase64());
    // The step is 65, not 64, because each inserted line break shifts the rest by one: breaks go
    // in at 64, 129, 194, which leaves lines of 64 characters.
    for (qsizetype i = 64; i < b64.size(); i += 65) b64.insert(i, u'\n');
    return QStringLiteral("<md:KeyDescriptor%1><ds:KeyInfo><ds:X509Data><ds:X509Certificate>\n%2\n"
                          "</ds:X509Certificate></ds:X509Data></ds:KeyInfo></md:KeyDescriptor>")
        .arg(use, b64);
}

QString EntiteMetadata(const QString& ADescripteurs)
{
    // The prefixes md, ds and saml differ from the m, dsig and s2 of the reader's queries, so
    // these tests also show that elements are matched by namespace. They are declared on the root
    // so that the fragments placed inside can use them.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                          "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                          "xmlns:saml=\"urn:oasis:names:tc:SAML:2.0:assertion\" entityID=\"https://idp.essai\">%1"
                          "</md:EntityDescriptor>")
        .arg(ADescripteurs);
}

QString IdpMetadata(const QString& AProtocoles, const QString& AContenu)
{
    return QStringLiteral("<md:IDPSSODescriptor protocolSupportEnumeration=\"%1\">%2</md:IDPSSODescriptor>")
        .arg(AProtocoles, AContenu);
}

QString Sso(const char* ALiaison, const char* AAdresse)
{
    // ALiaison is the end of the binding URN, for example HTTP-Redirect. AAdresse goes in
    // unescaped, so it must already be valid inside an XML attribute.
    return QStringLiteral("<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:%1\" Location=\"%2\"/>")
        .arg(QString::fromLatin1(ALiaison), QString::fromLatin1(AAdresse));
}

QString Claim(const char* AName, const char* AFriendly)
{
    // A null argument omits the attribute, which is how the tests get a claim without Name or
    // without FriendlyName.
    QString r = QStringLiteral("<saml:Attribute");
    if (AName) r += QStringLiteral(" Name=\"%1\"").arg(QString::fromUtf8(AName));
    if (AFriendly) r += QStringLiteral(" FriendlyName=\"%1\"").arg(QString::fromUtf8(AFriendly));
    return r + QStringLiteral("/>");
}

// Written out instead of taken from EspacesNomsSaml, so a wrong constant in the header would make
// tests fail rather than be followed by them.
const char Saml2[] = "urn:oasis:names:tc:SAML:2.0:protocol";

// Shares two certificates among the tests of the suite, made once before the first and released
// after the last, and gives each test its own temporary folder, deleted with the fixture object.
class InterpreteurMetadataSaml : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GCert1 = new RefPtr<ICertificat>(FabriquerCertificatEssai({QStringLiteral("idp1.essai")}, nullptr));
        GCert2 = new RefPtr<ICertificat>(FabriquerCertificatEssai({QStringLiteral("idp2.essai")}, nullptr));
    }
    static void TearDownTestSuite()
    {
        delete GCert1;
        delete GCert2;
    }

    QString Ecrire(const QString& AContenu)
    {
        // The counter gives each call its own file: md0.xml, md1.xml and so on. The case table
        // calls this many times before the first file is read, so a fixed name would leave those
        // cases reading the last document written.
        const QString chemin = FDossier.filePath(QStringLiteral("md%1.xml").arg(FNumero++));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AContenu.toUtf8());
        // The destructor of f flushes and closes the file on return, before the caller can open
        // the path.
        return chemin;
    }

    static RefPtr<ICertificat>* GCert1;
    static RefPtr<ICertificat>* GCert2;
    QTemporaryDir FDossier;
    int FNumero = 0;
};
RefPtr<ICertificat>* InterpreteurMetadataSaml::GCert1 = nullptr;
RefPtr<ICertificat>* InterpreteurMetadataSaml::GCert2 = nullptr;

} // namespace

TEST_F(InterpreteurMetadataSaml, StatusTable)
{
    const QByteArray der1 = DerMetadataEssai(GCert1->Get());
    struct Cas
    {
        const char* nom;
        QString fichier;   // "-" : no file written, the name used as is
        const char* url;
        TypeStatutContactServeur statut;
        const char* urlLogin;
        int certificats;
        const char* claims;   // descriptions in order, joined by '|'
    };
    const QString inexistant = FDossier.filePath(QStringLiteral("absent.xml"));
    const QString saml1 = QStringLiteral("urn:oasis:names:tc:SAML:1.1:protocol");
    // The error rows show what survives a failure: an address and certificates read earlier are
    // kept, while a valid claim before the bad one is dropped. In the aggregate row, mid(22)
    // removes the 21-character XML declaration and its line break, since a declaration may stand
    // only at the start of a document. The deep claim is not expected because the reader takes
    // direct children of the descriptor. Of the four keys in the signing row, the encryption key
    // and the one without a use are left out.
    const Cas cas[] = {
        {"nothing at all", QStringLiteral("-"), "", TypeStatutContactServeur::scs_Inconnu, "", 0, ""},
        {"an address without a file", QStringLiteral("-"), "https://idp/md", TypeStatutContactServeur::scs_Erreur, "", 0, ""},
        {"a file that does not exist", inexistant, "", TypeStatutContactServeur::scs_Erreur, "", 0, ""},
        {"an entity without a SAML 2 provider descriptor",
         Ecrire(EntiteMetadata(IdpMetadata(saml1, Sso("HTTP-Redirect", "https://idp/sso1")))), "",
         TypeStatutContactServeur::scs_Contacte, "", 0, ""},
        {"an aggregate root",
         Ecrire(QStringLiteral("<md:EntitiesDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">%1</md:EntitiesDescriptor>")
                    .arg(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2), Sso("HTTP-Redirect", "https://idp/sso")))
                             .mid(22))),
         "", TypeStatutContactServeur::scs_Contacte, "", 0, ""},
        {"several protocols, two matching descriptors: the first",
         Ecrire(EntiteMetadata(
             IdpMetadata(saml1, Sso("HTTP-Redirect", "https://idp/saml1")) +
             IdpMetadata(saml1 + u' ' + QString::fromLatin1(Saml2), Sso("HTTP-Redirect", "https://idp/premier")) +
             IdpMetadata(QString::fromLatin1(Saml2), Sso("HTTP-Redirect", "https://idp/second")))),
         "", TypeStatutContactServeur::scs_Contacte, "https://idp/premier", 0, ""},
        {"single sign-on over POST only",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2), Sso("HTTP-POST", "https://idp/post")))), "",
         TypeStatutContactServeur::scs_Contacte, "", 0, ""},
        {"signing keys only, in document order",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2),
                                           CleMetadata("encryption", der1) + CleMetadata("signing", der1) +
                                               CleMetadata(nullptr, der1) +
                                               CleMetadata("signing", DerMetadataEssai(GCert2->Get()))))),
         "", TypeStatutContactServeur::scs_Contacte, "", 2, ""},
        {"claims sorted by description, upper case first",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2),
                                           Claim("urn:b", "b") + Claim("urn:B", "B") + Claim("urn:a", "a") +
                                               QStringLiteral("<md:Extensions>") + Claim("urn:deep", "deep") +
                                               QStringLiteral("</md:Extensions>")))),
         "", TypeStatutContactServeur::scs_Contacte, "", 0, "B|a|b"},
        {"a claim without FriendlyName: error, what came before kept",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2), Sso("HTTP-Redirect", "https://idp/sso") +
                                                                           CleMetadata("signing", der1) +
                                                                           Claim("urn:a", "a") + Claim("urn:x", nullptr)))),
         "", TypeStatutContactServeur::scs_Erreur, "https://idp/sso", 1, ""},
        {"a claim without Name",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2), Claim(nullptr, "x")))), "",
         TypeStatutContactServeur::scs_Erreur, "", 0, ""},
        {"bytes that are no certificate",
         Ecrire(EntiteMetadata(IdpMetadata(QString::fromLatin1(Saml2), Sso("HTTP-Redirect", "https://idp/sso") +
                                                                           CleMetadata("signing", der1) +
                                                                           CleMetadata("signing", QByteArray("pas un certificat"))))),
         "", TypeStatutContactServeur::scs_Erreur, "https://idp/sso", 1, ""},
        {"not XML", Ecrire(QStringLiteral("<md:EntityDescriptor")), "", TypeStatutContactServeur::scs_Erreur, "", 0, ""},
        {"an empty file", Ecrire(QString()), "", TypeStatutContactServeur::scs_Erreur, "", 0, ""},
    };
    for (const Cas& c : cas) {
        // The marker - becomes an empty name, the one input for which the address decides between
        // scs_Inconnu and scs_Erreur.
        const QString fichier = c.fichier == u"-" ? QString() : c.fichier;
        const TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(fichier, QString::fromLatin1(c.url));
        EXPECT_EQ(r.ServeurWsFedContacte, c.statut) << c.nom;
        EXPECT_EQ(r.UrlLogin, QString::fromLatin1(c.urlLogin)) << c.nom;
        EXPECT_EQ(r.CertificatsSignature.size(), c.certificats) << c.nom;
        QStringList descriptions;
        for (const TypeClaim& cl : r.Claims) descriptions.append(cl.Description);
        EXPECT_EQ(descriptions.join(u'|'), QString::fromLatin1(c.claims)) << c.nom;
    }
}

TEST_F(InterpreteurMetadataSaml, CertificatesAndClaimsAreThoseOfTheDocument)
{
    // GCert2 comes before GCert1, so the index checks below fail if the reader reorders
    // certificates.
    const QString fichier = Ecrire(EntiteMetadata(IdpMetadata(
        QString::fromLatin1(Saml2), CleMetadata("signing", DerMetadataEssai(GCert2->Get())) +
                                        CleMetadata("signing", DerMetadataEssai(GCert1->Get())) +
                                        Claim("urn:oid:0.9.2342.19200300.100.1.1", "uid"))));
    const TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(fichier, QString());
    ASSERT_EQ(r.CertificatsSignature.size(), 2);
    // The reader builds new certificate objects, so they are compared by fingerprint, not by
    // pointer.
    EXPECT_EQ(r.CertificatsSignature[0]->GetEmpreinteSha1().EnHexa(), (*GCert2)->GetEmpreinteSha1().EnHexa());
    EXPECT_EQ(r.CertificatsSignature[1]->GetEmpreinteSha1().EnHexa(), (*GCert1)->GetEmpreinteSha1().EnHexa());
    EXPECT_FALSE(r.CertificatsSignature[0]->PossedeClePrivee());
    ASSERT_EQ(r.Claims.size(), 1);
    EXPECT_EQ(r.Claims[0].Uri, "urn:oid:0.9.2342.19200300.100.1.1");
}

// Metadata comes from outside: whatever it holds, the reading ends in an error, never in a crash,
// a hang or the process's memory.
TEST_F(InterpreteurMetadataSaml, HostileDocumentsAreRefused)
{
    // Each level repeats the one below ten times: lol3 is 1000 copies of lol, 3000 characters.
    // Even at this small size the document must be refused.
    const QString rires = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
        "<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">&lol3;</md:EntityDescriptor>");
    // The entity names a local file and is used in the address, so a parser that substituted it
    // would put file content into UrlLogin.
    const QString externe = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
        "<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">"
        "<md:IDPSSODescriptor protocolSupportEnumeration=\"urn:oasis:names:tc:SAML:2.0:protocol\">"
        "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\" Location=\"&xxe;\"/>"
        "</md:IDPSSODescriptor></md:EntityDescriptor>");
    // The same reference without a document type: the entity is undeclared, so refusing document
    // types is not enough to reject this one.
    const QString sansDeclaration = QStringLiteral(
        "<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">"
        "<md:IDPSSODescriptor protocolSupportEnumeration=\"urn:oasis:names:tc:SAML:2.0:protocol\">"
        "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\" Location=\"&xxe;\"/>"
        "</md:IDPSSODescriptor></md:EntityDescriptor>");
    // 100000 nested elements, none closed: this must end in an error rather than exhaust the
    // stack.
    QString profond;
    for (int i = 0; i < 100000; ++i) profond += QStringLiteral("<a>");
    for (const QString& contenu : {rires, externe, sansDeclaration, profond}) {
        const TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(Ecrire(contenu), QString());
        EXPECT_EQ(r.ServeurWsFedContacte, TypeStatutContactServeur::scs_Erreur) << contenu.left(60).toStdString();
        // The status alone is not enough, since fields read before a failure are kept: the address
        // must be empty too.
        EXPECT_TRUE(r.UrlLogin.isEmpty());
    }

    // Beyond the cap the file is not read at all (a sparse file: no disk used).
    const QString gros = FDossier.filePath(QStringLiteral("gros.xml"));
    QFile f(gros);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<a/>");
    // One byte over the cap, 67108864 + 1; a file of exactly the cap would still be read.
    ASSERT_TRUE(f.resize(TInterpreteurMetadataSaml::TailleMaxMetadata + 1));
    f.close();
    EXPECT_EQ(TInterpreteurMetadataSaml::Interpreter(gros, QString()).ServeurWsFedContacte,
              TypeStatutContactServeur::scs_Erreur);
}
