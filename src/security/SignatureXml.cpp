/*
 * Signs XML with an EVP_PKEY and puts the matching certificate into the signature.
 * SignerDocumentXml parses the text, builds a signature template under the root and hands that
 * node to SignerNoeudSignatureXml, which signs it in place, so the tree is written out only
 * afterwards. Both entry points go through Initialiser first, and library failures leave through
 * Echec as exceptions. Each step therefore releases what it owns before raising.
 */
#include "security/SignatureXml.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "security/ErreursChiffrement.h"
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <mutex>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace {

[[noreturn]] void Echec(const char* AFonction)
{
    // The newest OpenSSL error is read without removing it, then the whole queue is cleared so
    // that it cannot be reported again by a later failure. A failure that left nothing in the
    // queue gives code 0 and an empty text.
    const unsigned long code = ERR_peek_last_error();
    char texte[256] = "";
    if (code) ERR_error_string_n(code, texte, sizeof texte);
    ERR_clear_error();
    throw EExceptionChiffrement(Format(QStringLiteral("Signature impossible (%2:s, 0x%0:.8x) : %1:s"), int64_t(uint32_t(code)),
                                       QString::fromUtf8(texte), QString::fromLatin1(AFonction)));
}

void Initialiser()
{
    static std::once_flag fait;
    static bool ok = false;
    // The lambda returns normally even when a step fails, so it is not run again: ok stays false
    // and each later call raises too.
    std::call_once(fait, [] {
        xmlInitParser();
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
    });
    if (!ok) Echec("xmlSecInit");
}

} // namespace

void SignerNoeudSignatureXml(_xmlNode* ASignature, EVP_PKEY* ACle, const QByteArray& ACertificatDer)
{
    Initialiser();
    if (!ACle) throw EExceptionChiffrement(QStringLiteral("Impossible d'accéder à la clé privée du certificat."));
    // Adopting takes over one reference to the key. The extra one taken here leaves the caller's
    // own intact, and is given back below if the adoption fails.
    EVP_PKEY_up_ref(ACle);
    xmlSecKeyDataPtr donnees = xmlSecOpenSSLEvpKeyAdopt(ACle);
    if (!donnees) {
        EVP_PKEY_free(ACle);
        Echec("xmlSecOpenSSLEvpKeyAdopt");
    }
    xmlSecKeyPtr cle = xmlSecKeyCreate();
    if (!cle || xmlSecKeySetValue(cle, donnees) < 0) {
        // The key data belongs to the key only once xmlSecKeySetValue succeeds; until then the two
        // are destroyed separately.
        xmlSecKeyDataDestroy(donnees);
        if (cle) xmlSecKeyDestroy(cle);
        Echec("xmlSecKeySetValue");
    }
    if (xmlSecOpenSSLAppKeyCertLoadMemory(cle, reinterpret_cast<const xmlSecByte*>(ACertificatDer.constData()),
                                          static_cast<xmlSecSize>(ACertificatDer.size()), xmlSecKeyDataFormatDer) < 0) {
        xmlSecKeyDestroy(cle);
        Echec("xmlSecOpenSSLAppKeyCertLoadMemory");
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        xmlSecKeyDestroy(cle);
        Echec("xmlSecDSigCtxCreate");
    }
    ctx->signKey = cle;   // the context frees it
    const int r = xmlSecDSigCtxSign(ctx, ASignature);
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0) Echec("xmlSecDSigCtxSign");
}

QByteArray SignerDocumentXml(const QByteArray& ADocument, EVP_PKEY* ACle, const QByteArray& ACertificatDer)
{
    Initialiser();
    xmlDocPtr doc = xmlReadMemory(ADocument.constData(), int(ADocument.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        throw Exception(QStringLiteral("Document XML illisible."));
    }
    QByteArray resultat;
    try {
        xmlNodePtr signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformExclC14NId, xmlSecTransformRsaSha256Id, nullptr);
        if (!signature) Echec("xmlSecTmplSignatureCreate");
        xmlAddChild(xmlDocGetRootElement(doc), signature);
        xmlNodePtr reference = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr,
                                                               reinterpret_cast<const xmlChar*>(""), nullptr);
        // The enveloped transform leaves the Signature element out of the digest, which could not
        // otherwise cover the element that holds it. It comes first because it works on nodes,
        // while canonicalisation turns them into bytes.
        if (!reference || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId)
            || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformExclC14NId))
            Echec("xmlSecTmplSignatureAddReference");
        xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr);
        // Only an empty X509Data is added here; signing fills it from the certificate loaded into
        // the key.
        if (!info || !xmlSecTmplKeyInfoAddX509Data(info)) Echec("xmlSecTmplSignatureEnsureKeyInfo");
        SignerNoeudSignatureXml(signature, ACle, ACertificatDer);
        xmlChar* texte = nullptr;
        int n = 0;
        xmlDocDumpMemory(doc, &texte, &n);
        // The buffer belongs to libxml, so its n bytes are copied before xmlFree.
        resultat = QByteArray(reinterpret_cast<const char*>(texte), n);
        xmlFree(texte);
    } catch (...) {
        // The signature node hangs from the document by the time signing can raise, so it is freed
        // with it.
        xmlFreeDoc(doc);
        throw;
    }
    xmlFreeDoc(doc);
    return resultat;
}
