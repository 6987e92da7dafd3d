/*
 * Makes X.509 certificates in memory with OpenSSL, each with a new P-256 key, and writes them out
 * as PEM. An authority is made first, then passed as the issuer of the certificates it signs;
 * without an issuer a certificate signs itself.
 */
#include "network/CertificatsEssai_testsupport.h"
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

// The context gives OpenSSL both certificates, which "hash" and "keyid" need to find their keys.
// X509_add_ext adds a copy, so the extension is freed here.
void Extension(X509* x, X509* AEmetteur, int ANid, const QByteArray& AValeur)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, AEmetteur, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, ANid, AValeur.constData());
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

// Takes over the BIO. The bytes are copied before it is freed, since d points into its memory.
QByteArray Pem(BIO* ABio)
{
    char* d = nullptr;
    const long n = BIO_get_mem_data(ABio, &d);
    QByteArray r(d, n);
    BIO_free(ABio);
    return r;
}

} // namespace

RefPtr<ICertificat> FabriquerCertificatEssai(const TypeCertificatEssai& AType, ICertificat* AEmetteur)
{
    static long serie = 1000;
    EVP_PKEY* cle = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The field counts from zero: 2 means version 3, the one that has extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ++serie);
    X509_gmtime_adj(X509_getm_notBefore(x), long(AType.DebutSecondes));
    X509_gmtime_adj(X509_getm_notAfter(x), long(AType.FinSecondes));
    X509_set_pubkey(x, cle);
    X509_NAME* nom = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(AType.Sujet.toUtf8().constData()), -1,
                               -1, 0);
    X509* emetteur = AEmetteur ? AEmetteur->GetContexte(false) : x;
    X509_set_issuer_name(x, X509_get_subject_name(emetteur));
    if (AType.AutoriteDeCertification) {
        Extension(x, emetteur, NID_basic_constraints, "critical,CA:TRUE");
        Extension(x, emetteur, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        Extension(x, emetteur, NID_basic_constraints, "CA:FALSE");
        Extension(x, emetteur, NID_subject_alt_name, "DNS:" + AType.Sujet.toUtf8());
        QByteArray usages;
        if (AType.RoleServeur) usages += "serverAuth";
        if (AType.RoleClient) usages += QByteArray(usages.isEmpty() ? "" : ",") + "clientAuth";
        // With neither role, another usage is named: a certificate without this extension would
        // not be restricted at all.
        if (!usages.isEmpty()) Extension(x, emetteur, NID_ext_key_usage, usages);
        else Extension(x, emetteur, NID_ext_key_usage, "emailProtection");
    }
    Extension(x, emetteur, NID_subject_key_identifier, "hash");
    if (AEmetteur) Extension(x, emetteur, NID_authority_key_identifier, "keyid");
    // Signed last, because the signature covers every field and extension set above.
    X509_sign(x, AEmetteur ? AEmetteur->GetClePrivee() : cle, EVP_sha256());
    return CreerCertificat(x, false, cle);
}

RefPtr<ICertificat> FabriquerAutoriteEssai(const QString& ANom)
{
    TypeCertificatEssai t;
    t.Sujet = ANom;
    t.AutoriteDeCertification = true;
    t.RoleServeur = false;
    return FabriquerCertificatEssai(t, nullptr);
}

QByteArray PemCertificat(ICertificat* ACertificat)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, ACertificat->GetContexte(false));
    return Pem(b);
}

QByteArray PemCle(ICertificat* ACertificat)
{
    BIO* b = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted.
    PEM_write_bio_PrivateKey(b, ACertificat->GetClePrivee(), nullptr, nullptr, 0, nullptr, nullptr);
    return Pem(b);
}
