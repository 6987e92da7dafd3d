#pragma once
// The TLS side of the servers of the tests and benchmarks (ServeurLocal.h): a server context from
// a certificate and its key in PEM, and the keep-alive loop over a TLS session.
#include "testing/ServeurLocal.h"
#include <openssl/pem.h>
#include <openssl/ssl.h>

// nullptr when the certificate or the key cannot be read or do not go together.
inline SSL_CTX* ContexteServeurTls(std::string_view APemCertificat, std::string_view APemCle)
{
    SSL_CTX* contexte = SSL_CTX_new(TLS_server_method());
    BIO* bc = BIO_new_mem_buf(APemCertificat.data(), int(APemCertificat.size()));
    BIO* bk = BIO_new_mem_buf(APemCle.data(), int(APemCle.size()));
    X509* x = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
    EVP_PKEY* k = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
    const bool ok = contexte && x && k && SSL_CTX_use_certificate(contexte, x) == 1 && SSL_CTX_use_PrivateKey(contexte, k) == 1;
    X509_free(x);
    EVP_PKEY_free(k);
    BIO_free(bc);
    BIO_free(bk);
    if (ok) return contexte;
    SSL_CTX_free(contexte);
    return nullptr;
}

// The handshake on ASocket, then RepondreAChaqueRequete over the session.
template <class TRepondre>
void RepondreAChaqueRequeteTls(SSL_CTX* AContexte, int ASocket, TRepondre&& ARepondre)
{
    SSL* s = SSL_new(AContexte);
    if (!s) return;
    SSL_set_fd(s, ASocket);
    if (SSL_accept(s) == 1)
        RepondreAChaqueRequete([s](char* AOctets, size_t ATaille) { return SSL_read(s, AOctets, int(ATaille)); },
                               [s](std::string_view AReponse) { return SSL_write(s, AReponse.data(), int(AReponse.size())) > 0; },
                               ARepondre);
    SSL_free(s);
}
