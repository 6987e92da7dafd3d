#pragma once
// XML signatures with a certificate's key, through xmlsec over OpenSSL.
#include <QByteArray>
#include <openssl/types.h>

struct _xmlNode;

// Signs the <Signature> node, prepared by the caller with its signature method, its
// canonicalisation and its references; the certificate's DER bytes go into its KeyInfo
// (a KeyInfo with an X509Data is expected). Raises "Signature impossible (%2:s, 0x%0:.8x) : %1:s".
void SignerNoeudSignatureXml(_xmlNode* ASignature, EVP_PKEY* ACle, const QByteArray& ACertificatDer);

// An enveloped signature of a whole document (RSA-SHA256, exclusive canonicalisation), as the
// delegation metadata carry it: the signed document's text.
QByteArray SignerDocumentXml(const QByteArray& ADocument, EVP_PKEY* ACle, const QByteArray& ACertificatDer);
