#include "core/ErreursWindows.h"
#include "security/Certificat.h"
#include "security/SignatureXml.h"
#include "testing/MessageException.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

namespace {

void Extension(X509* x, int ANid, const char* AValeur)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, ANid, AValeur);
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

// A self-signed certificate and its key; the caller owns both.
std::pair<X509*, EVP_PKEY*> Fabriquer(const char* ASujet, long ASerie, bool AUsages)
{
    EVP_PKEY* k = EVP_RSA_gen(1024);   // small keys keep the tests quick
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ASerie);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 30);
    X509_NAME* n = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(n, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("FR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(n, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Lycée d'essai"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(ASujet), -1, -1, 0);
    X509_set_issuer_name(x, n);
    X509_set_pubkey(x, k);
    if (AUsages) {
        Extension(x, NID_ext_key_usage, "serverAuth,clientAuth");
        Extension(x, NID_key_usage, "digitalSignature,keyEncipherment");
    }
    X509_sign(x, k, EVP_sha256());
    return {x, k};
}

struct Certificats : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        DefinirDossiersMagasinsCertificats(Dossier.filePath("u"), Dossier.filePath("m"));
        QDir().mkpath(Dossier.filePath("u/MY"));
    }
    void TearDown() override { DefinirDossiersMagasinsCertificats(QString(), QString()); }
    QTemporaryDir Dossier;
};

} // namespace

TEST_F(Certificats, RolesUsagesNamesAndDates)
{
    auto [x, k] = Fabriquer("serveur.exemple.fr", 0x1234, true);
    const RefPtr<ICertificat> c = CreerCertificat(x, false, k);
    EXPECT_EQ(c->GetRoles(), (TypeRolesCertificat{TypeRoleCertificat::RoleAuthentificationClient,
                                                   TypeRoleCertificat::RoleAuthentificationServeur}));
    EXPECT_EQ(c->GetUsagesCle(), (TypeUsagesCle{TypeUsageCle::ucSignatureNumerique, TypeUsageCle::ucChiffrementCle}));
    EXPECT_EQ(c->GetNomSujet(TypesNomCertificat::CERT_X500_NAME_STR), QStringLiteral("C=FR, O=Lycée d'essai, CN=serveur.exemple.fr"));
    EXPECT_EQ(c->GetNomSujet(TypesNomCertificat::CERT_SIMPLE_NAME_STR), QStringLiteral("FR, Lycée d'essai, serveur.exemple.fr"));
    EXPECT_EQ(c->GetNomEmetteur(TypesNomCertificat::CERT_OID_NAME_STR),
              QStringLiteral("2.5.4.6=FR, 2.5.4.10=Lycée d'essai, 2.5.4.3=serveur.exemple.fr"));
    EXPECT_NEAR(double(c->GetFinValidite() - c->GetDebutValidite()), 30.0 * 86400000, 1000);
    EXPECT_TRUE(c->PossedeClePrivee());
    EXPECT_EQ(c->GetPropriete(3).size(), 20);
    EXPECT_TRUE(c->GetPropriete(11).isEmpty());

    auto [x2, k2] = Fabriquer("nu", 1, false);
    const RefPtr<ICertificat> nu = CreerCertificat(x2, false, nullptr);
    EVP_PKEY_free(k2);
    EXPECT_TRUE(nu->GetRoles().EstVide());
    EXPECT_TRUE(nu->GetUsagesCle().EstVide());
    EXPECT_FALSE(nu->PossedeClePrivee());
    EXPECT_EQ(MessageDe([&] { nu->Signer("x", PseudoHandlesBCrypt::Sha256); }),
              "EExceptionChiffrement: Impossible d'accéder à la clé privée du certificat.");
}

TEST_F(Certificats, SignaturesAndPublicKeyEncipherment)
{
    auto [x, k] = Fabriquer("signataire", 7, true);
    const RefPtr<ICertificat> c = CreerCertificat(x, false, k);
    const QByteArray donnees = QByteArrayLiteral("données signées");
    for (const TypeHandleAlgorithme a : {PseudoHandlesBCrypt::Sha1, PseudoHandlesBCrypt::Sha256}) {
        const QByteArray s = c->Signer(donnees, a);
        EXPECT_EQ(s.size(), 128);
        EXPECT_NO_THROW(c->VerifierSignature(donnees, s, a));
        QByteArray autre = donnees;
        autre[0] = 'D';
        EXPECT_NE(MessageDe([&] { c->VerifierSignature(autre, s, a); }).find("La vérification de la signature a échoué"),
                  std::string::npos);
    }
    for (const TypeRembourrageRsa r : {TypeRembourrageRsa::rrPkcs1, TypeRembourrageRsa::rrOaepSha256}) {
        const QByteArray chiffre = c->ChiffrerAvecClePublique("clé de session", r);
        QByteArray clair;
        EXPECT_TRUE(c->TryDechiffrerAvecClePrivee(chiffre, r, clair));
        EXPECT_EQ(clair, "clé de session");
        EXPECT_FALSE(c->TryDechiffrerAvecClePrivee(chiffre.left(100), r, clair));
        EXPECT_TRUE(clair.isEmpty());
    }
}

TEST_F(Certificats, StoresKeepCertificatesAndOwnerOnlyKeys)
{
    EXPECT_EQ(QString::fromStdString(MessageDe([] { OuvrirMagasinCertificats(QStringLiteral("ROOT"), true); })),
              QStringLiteral("Exception: Impossible d'ouvrir le magasin de certificats \"ROOT\" [0x00000002] : ")
                  + MessageSystemeErreurWindows(2));
    const RefPtr<IMagasinCertificats> magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), false);
    EXPECT_TRUE(magasin->ListerCertificats().isEmpty());

    auto [x, k] = Fabriquer("serveur.exemple.fr", 0x0102A3, true);
    const RefPtr<ICertificat> importe = CreerCertificat(x, false, k);
    const RefPtr<ICertificat> ajoute = magasin->AjouterCertificat(importe.Get(), QStringLiteral("D:P(A;;GA;;;SY)"));
    const QString base = magasin->GetHandle() + u'/' + importe->GetEmpreinteSha1().EnHexa();
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(base + ".key").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(QFile(base + ".pem").readAll().contains("PRIVATE"));
    EXPECT_TRUE(ajoute->PossedeClePrivee());
    EXPECT_NO_THROW(ajoute->VerifierSignature("x", importe->Signer("x", PseudoHandlesBCrypt::Sha256), PseudoHandlesBCrypt::Sha256));

    auto [x2, k2] = Fabriquer("client", 9, false);
    magasin->AjouterCertificat(CreerCertificat(x2, false, nullptr).Get(), QString());
    EVP_PKEY_free(k2);
    EXPECT_EQ(magasin->ListerCertificats().size(), 2);
    EXPECT_EQ(magasin->ChercherParEmpreinte(importe->GetEmpreinteSha1())->GetNomSujet(3), importe->GetNomSujet(3));
    EXPECT_EQ(magasin->ChercherParSujet(QStringLiteral("SERVEUR.exemple"))->GetEmpreinteSha1().EnHexa(),
              importe->GetEmpreinteSha1().EnHexa());
    EXPECT_FALSE(magasin->ChercherParSujet(QStringLiteral("absent")));
    EXPECT_FALSE(magasin->ChercherParEmpreinte(TypeEmpreinteSha1{}));

    // serial numbers least significant byte first; a shorter one is extended with zero bytes
    const QString emetteur = QStringLiteral("C=FR, O=Lycée d'essai, CN=serveur.exemple.fr");
    struct Cas { QByteArray serie; const char* emetteur; bool trouve; };
    const Cas cas[] = {
        {QByteArray::fromHex("A30201"), "", true},
        {QByteArray::fromHex("A302010000"), "", false},
        {QByteArray::fromHex("A302"), "", false},
        {QByteArray::fromHex("0102A3"), "", false},
        {QByteArray::fromHex("A30201"), "C=FR, O=Autre, CN=serveur.exemple.fr", false},
    };
    for (const Cas& c : cas) {
        const QString e = *c.emetteur ? QString::fromUtf8(c.emetteur) : emetteur;
        EXPECT_EQ(bool(magasin->ChercherParEmetteurEtNumeroSerie(e, c.serie)), c.trouve) << c.serie.toHex().constData();
    }
    EXPECT_TRUE(importe->CorrespondAEmetteurEtNumeroSerie(emetteur, QByteArray::fromHex("A3020100").left(3)));

    const RefPtr<ICertificat> supprime = magasin->ChercherParEmpreinte(importe->GetEmpreinteSha1());
    magasin->SupprimerCertificat(supprime.Get());
    EXPECT_FALSE(QFile::exists(base + ".key"));
    // the deleted certificate keeps its names, and its key for checking, without a context
    EXPECT_EQ(supprime->GetContexte(false), nullptr);
    for (uint32_t type : {1u, 2u, 3u}) {
        EXPECT_EQ(supprime->GetNomSujet(type), importe->GetNomSujet(type)) << type;
        EXPECT_EQ(supprime->GetNomEmetteur(type), importe->GetNomEmetteur(type)) << type;
    }
    EXPECT_EQ(supprime->GetNomConvivial(), importe->GetNomConvivial());
    EXPECT_NO_THROW(supprime->VerifierSignature("x", importe->Signer("x", PseudoHandlesBCrypt::Sha256), PseudoHandlesBCrypt::Sha256));
    EXPECT_EQ(MessageDe([&] { supprime->GetDebutValidite(); }), "Exception: Certificat détaché.");
    EXPECT_EQ(magasin->ListerCertificats().size(), 1);
    // a file that is not a certificate is left alone
    QFile f(magasin->GetHandle() + "/abime.pem");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas un certificat");
    f.close();
    EXPECT_EQ(magasin->ListerCertificats().size(), 1);
    EXPECT_EQ(MessageDe([] { ChargerCertificat("pas un certificat"); }).rfind("Exception: Impossible de charger le certificat [0x8009310B]", 0), 0u);
}

TEST_F(Certificats, XmlSignaturesCarryTheCertificate)
{
    auto [x, k] = Fabriquer("metadonnees", 3, true);
    const RefPtr<ICertificat> c = CreerCertificat(x, false, k);
    unsigned char* der = nullptr;
    const int n = i2d_X509(c->GetContexte(false), &der);
    const QByteArray certificat(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    const QByteArray signe = SignerDocumentXml("<racine><a>texte</a></racine>", c->GetClePrivee(), certificat);
    EXPECT_TRUE(signe.contains("<SignatureValue>"));
    EXPECT_TRUE(signe.contains(certificat.toBase64().left(40)));
    EXPECT_TRUE(signe.contains("<a>texte</a>"));
    EXPECT_EQ(MessageDe([&] { SignerDocumentXml("<racine/>", nullptr, certificat); }),
              "EExceptionChiffrement: Impossible d'accéder à la clé privée du certificat.");
}
