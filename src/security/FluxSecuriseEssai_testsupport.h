#pragma once
// Secured data files as the maker's tool writes them, under a test key pair whose public half the
// reader is given: the fixtures of the reader's tests and of the screens that read such files.
#include "security/ChiffreurEntiersRsa.h"
#include "security/FabriqueChiffreurs.h"
#include "security/FluxSecuriseFormatBinaire.h"
#include <QByteArray>
#include <cstring>
#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <vector>
#include <zlib.h>

namespace FluxSecuriseEssai {

// A 1024-bit test key keeps the tests quick; the reader takes any limb count.
constexpr int32_t K = 32;

// A test key pair: the public exponent and the modulus open what the private exponent closes.
struct CleEssai
{
    std::vector<uint32_t> E, N;
    EVP_PKEY* Paire;   // kept for the process's life
};

inline std::vector<uint32_t> Limbes(const BIGNUM* ANombre)
{
    std::vector<uint32_t> l(K);
    std::vector<unsigned char> o(4 * K);
    BN_bn2lebinpad(ANombre, o.data(), int(o.size()));
    std::memcpy(l.data(), o.data(), o.size());
    return l;
}

inline const CleEssai& Cle()
{
    static const CleEssai cle = [] {
        EVP_PKEY* p = EVP_RSA_gen(32 * K);
        BIGNUM *n = nullptr, *e = nullptr, *d = nullptr;
        EVP_PKEY_get_bn_param(p, OSSL_PKEY_PARAM_RSA_N, &n);
        EVP_PKEY_get_bn_param(p, OSSL_PKEY_PARAM_RSA_E, &e);
        EVP_PKEY_get_bn_param(p, OSSL_PKEY_PARAM_RSA_D, &d);
        CleEssai c{Limbes(e), Limbes(n), p};
        BN_free(n);
        BN_free(e);
        BN_clear_free(d);
        return c;
    }();
    return cle;
}

inline QByteArray Le32(int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
inline QByteArray Le64(int64_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); }
inline QByteArray Tableau(const QByteArray& o) { return Le32(int32_t(o.size())) + o; }
inline QByteArray Brut(const void* p, int n) { return QByteArray(static_cast<const char*>(p), n); }

inline QByteArray Compresser(const QByteArray& o)
{
    uLongf n = compressBound(uLong(o.size()));
    QByteArray r(int(n), '\0');
    compress(reinterpret_cast<Bytef*>(r.data()), &n, reinterpret_cast<const Bytef*>(o.constData()), uLong(o.size()));
    r.resize(int(n));
    return r;
}

// What the maker's tool writes.
struct Fabrique
{
    QByteArray Cle = OctetsAleatoires(16), Vecteur = OctetsAleatoires(16);
    QByteArray BlocClair() const
    {
        const QByteArray debut = Cle + Vecteur;
        return debut + Brut(CalculerEmpreinteMD5Octets(debut).Octets().data(), 16);
    }
    // Type 2 padding closed with the private key (OpenSSL's raw operation: fast under the
    // sanitizers).
    QByteArray BlocRsa(const QByteArray& AClair) const
    {
        QByteArray bloc(4 * K, '\0');
        bloc[1] = 2;
        const int32_t n = 4 * K - 3 - int32_t(AClair.size());
        for (int32_t i = 0; i < n; ++i) {
            uint8_t o = 0;
            while (o == 0) RemplirOctetsAleatoires(&o, 1);
            bloc[2 + i] = char(o);
        }
        bloc.replace(3 + n, AClair.size(), AClair);
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(FluxSecuriseEssai::Cle().Paire, nullptr);
        EVP_PKEY_sign_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING);
        size_t taille = size_t(4 * K);
        QByteArray r(4 * K, '\0');
        EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(r.data()), &taille, reinterpret_cast<const unsigned char*>(bloc.constData()),
                      size_t(bloc.size()));
        EVP_PKEY_CTX_free(ctx);
        return r;
    }
    QByteArray Contenu(const QByteArray& AClair, bool ACompresse) const
    {
        return CreerChiffreurAESCBC(Cle, Vecteur)->Chiffrer(ACompresse ? Compresser(AClair) : AClair);
    }
    QByteArray V1(const QByteArray& AClair, bool ACompresse) const
    {
        const QByteArray hexa = CalculerEmpreinteSha256Octets(AClair).EnHexa().toUtf8();
        return Le32(1) + Tableau(BlocRsa(BlocClair())) + QByteArray(1, char(ACompresse)) + Tableau(Contenu(AClair, ACompresse))
               + Tableau(hexa);
    }
    QByteArray V2(const QByteArray& AClair, bool ACompresse, int32_t AVersion = 2, int64_t ATaille = -1) const
    {
        const QByteArray rsa = BlocRsa(BlocClair());
        return Le32(0x42465346) + Le32(AVersion) + Brut(CalculerEmpreinteSha256Octets(AClair).Valeur.data(), 32)
               + Brut(CalculerEmpreinteMD5Octets(AClair).Octets().data(), 16) + QByteArray(1, char(ACompresse))
               + Le64(ATaille < 0 ? AClair.size() : ATaille) + Le64(133000000000000000LL)
               + Brut(CalculerEmpreinteSha256Octets(rsa).Valeur.data(), 32) + Tableau(rsa) + Tableau(Contenu(AClair, ACompresse));
    }
};

inline std::unique_ptr<TFluxSecuriseDechiffrement> Lecteur(int32_t AVersionMinimale, TCacheChiffreur* ACache = nullptr)
{
    return std::make_unique<TFluxSecuriseDechiffrement>(ACache, AVersionMinimale, Cle().E, Cle().N, K);
}

} // namespace FluxSecuriseEssai
