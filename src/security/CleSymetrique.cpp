#include "security/CleSymetrique.h"
#include "core/containers/OctetsEnPlace.h"
#include "security/ErreursChiffrement.h"
#include "security/OpenSslExcept.h"
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <openssl/evp.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

EVP_CIPHER_CTX* PreparerContexte(const EVP_CIPHER* AChiffre, const QByteArray& ACle, int ASens)
{
    EVP_CIPHER_CTX* ctx = OpenSslExcept::EVP_CIPHER_CTX_new();
    try {
        OpenSslExcept::EVP_CipherInit_ex2(ctx, AChiffre, nullptr, nullptr, ASens, nullptr);
        OpenSslExcept::EVP_CIPHER_CTX_set_key_length(ctx, int(ACle.size()));
        OpenSslExcept::EVP_CipherInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(ACle.constData()),
                                          nullptr, ASens, nullptr);
    } catch (...) {
        EVP_CIPHER_CTX_free(ctx);
        throw;
    }
    return ctx;
}

const unsigned char* Octets(const void* p)
{
    return static_cast<const unsigned char*>(p);
}

// ABloc[k] ^= A[k] ^ B[k] over one cipher block: AES's sixteen bytes at once, others eight at a time.
void Masquer(unsigned char* ABloc, const unsigned char* A, const unsigned char* B, int32_t ALongueur)
{
#if defined(__SSE2__)
    if (ALongueur == 16) {
        const auto charger = [](const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ABloc),
                         _mm_xor_si128(charger(ABloc), _mm_xor_si128(charger(A), charger(B))));
        return;
    }
#endif
    int32_t k = 0;
    for (; k + 8 <= ALongueur; k += 8) {
        uint64_t x, y, z;
        std::memcpy(&x, ABloc + k, 8);
        std::memcpy(&y, A + k, 8);
        std::memcpy(&z, B + k, 8);
        x ^= y ^ z;
        std::memcpy(ABloc + k, &x, 8);
    }
    for (; k < ALongueur; ++k) ABloc[k] ^= A[k] ^ B[k];
}

// The remainder by a block length, without a division for the usual powers of two.
int32_t ResteBloc(int32_t ALongueur, int32_t ABloc)
{
    return (ABloc & (ABloc - 1)) == 0 ? ALongueur & (ABloc - 1) : ALongueur % ABloc;
}

// One block copied; the 16 bytes of AES inline, without a call.
void CopierBloc(unsigned char* ADestination, const unsigned char* ASource, int32_t ALongueur)
{
    if (ALongueur == 16) std::memcpy(ADestination, ASource, 16);
    else std::memcpy(ADestination, ASource, size_t(ALongueur));
}

} // namespace

TCleSymetrique::TCleSymetrique(const EVP_CIPHER* AChiffre, const QByteArray& ACle)
{
    FLongueurBloc = EVP_CIPHER_get_block_size(AChiffre);
    if (FLongueurBloc <= 0) throw ExceptionEchecChiffrement();
    if (FLongueurBloc > int32_t(sizeof(FChaine))) throw ExceptionEchecChiffrement();
    FChiffrement = PreparerContexte(AChiffre, ACle, 1);
    try {
        // CBC: the padding is added here, so that the context's chain runs on between messages
        FCbc = EVP_CIPHER_get_mode(AChiffre) == EVP_CIPH_CBC_MODE;
        if (FCbc) EVP_CIPHER_CTX_set_padding(FChiffrement, 0);
        FDechiffrement = PreparerContexte(AChiffre, ACle, 0);
        if (FCbc) EVP_CIPHER_CTX_set_padding(FDechiffrement, 0);
        FUnCoup = FCbc
                  && (EVP_CIPHER_get_flags(EVP_CIPHER_CTX_get0_cipher(FDechiffrement)) & EVP_CIPH_FLAG_CUSTOM_CIPHER) != 0;
    } catch (...) {
        EVP_CIPHER_CTX_free(FChiffrement);
        throw;
    }
}

TCleSymetrique::~TCleSymetrique()
{
    EVP_CIPHER_CTX_free(FChiffrement);
    EVP_CIPHER_CTX_free(FDechiffrement);
}

std::unique_ptr<TCleSymetrique> TCleSymetrique::Copier() const
{
    std::unique_ptr<TCleSymetrique> c(new TCleSymetrique());
    c->FChiffrement = EVP_CIPHER_CTX_new();
    c->FDechiffrement = EVP_CIPHER_CTX_new();
    if (!c->FChiffrement || !c->FDechiffrement || EVP_CIPHER_CTX_copy(c->FChiffrement, FChiffrement) != 1
        || EVP_CIPHER_CTX_copy(c->FDechiffrement, FDechiffrement) != 1) {
        OpenSslExcept::OublierErreurs();
        return nullptr;
    }
    c->FLongueurBloc = FLongueurBloc;
    c->FCbc = FCbc;
    c->FChaineConnue = FChaineConnue;
    std::memcpy(c->FChaine, FChaine, sizeof(FChaine));
    c->FChaineDechiffrementConnue = FChaineDechiffrementConnue;
    std::memcpy(c->FChaineDechiffrement, FChaineDechiffrement, sizeof(FChaineDechiffrement));
    c->FUnCoup = FUnCoup;
    return c;
}

QByteArray TCleSymetrique::Chiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur)
{
    if (ALongueur < 0 || ALongueur > std::numeric_limits<int32_t>::max() - FLongueurBloc)
        throw ExceptionEchecChiffrement();
    QByteArray sortie(FLongueurBloc * (ALongueur / FLongueurBloc + 1), Qt::Uninitialized);
    ChiffrerVers(ASource, ALongueur, AVecteur, sortie.data());
    return sortie;
}

void TCleSymetrique::ChiffrerVers(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur, char* ADestination)
{
    if (ALongueur < 0 || ALongueur > std::numeric_limits<int32_t>::max() - FLongueurBloc)
        throw ExceptionEchecChiffrement();
    const int32_t taille = FLongueurBloc * (ALongueur / FLongueurBloc + 1);
    auto* s = reinterpret_cast<unsigned char*>(ADestination);
    // on any failure the room holds zeros, never clear text nor part of a cipher text
    try {
        if (AVecteur.size() != FLongueurBloc) throw ExceptionEchecChiffrement();
        if (!FCbc) {
            int ecrit = 0;
            int fin = 0;
            OpenSslExcept::EVP_CipherInit_ex2(FChiffrement, nullptr, nullptr, Octets(AVecteur.constData()), -1, nullptr);
            OpenSslExcept::EVP_EncryptUpdate(FChiffrement, s, &ecrit, Octets(ASource), ALongueur);
            OpenSslExcept::EVP_EncryptFinal_ex(FChiffrement, s + ecrit, &fin);
            if (ecrit + fin != taille) throw ExceptionEchecChiffrement();
            return;
        }
        // PKCS #7: the message, then as many bytes as are missing, each of that value; the message's
        // whole blocks are enciphered from where they lie, only its last, padded block is made here
        const int32_t pleins = ALongueur - ResteBloc(ALongueur, FLongueurBloc);
        if (ALongueur > pleins) std::memcpy(s + pleins, Octets(ASource) + pleins, size_t(ALongueur - pleins));
        std::memset(s + ALongueur, taille - ALongueur, size_t(taille - ALongueur));
        ChiffrerBlocsCbc(s, taille, Octets(AVecteur.constData()), Octets(ASource), pleins);
    } catch (...) {
        std::memset(s, 0, size_t(taille));
        throw;
    }
}

void TCleSymetrique::ChiffrerBlocsCbc(unsigned char* AOctets, int32_t ALongueur, const unsigned char* AVecteur,
                                      const unsigned char* ASource, int32_t ALongueurSource)
{
    try {
        if (!FChaineConnue) {
            OpenSslExcept::EVP_CipherInit_ex2(FChiffrement, nullptr, nullptr, AVecteur, -1, nullptr);
            std::memcpy(FChaine, AVecteur, size_t(FLongueurBloc));
            FChaineConnue = true;
        }
        const auto mettreAJour = [&](unsigned char* ASortie, const unsigned char* AEntree, int32_t ANombre) {
            int ecrit = 0;
            OpenSslExcept::EVP_EncryptUpdate(FChiffrement, ASortie, &ecrit, AEntree, ANombre);
            if (ecrit != ANombre) throw ExceptionEchecChiffrement();
        };
        if (ALongueurSource > 0) {
            // the first block masked in the output, the source's other blocks then the ones in place
            CopierBloc(AOctets, ASource, FLongueurBloc);
            Masquer(AOctets, AVecteur, FChaine, FLongueurBloc);
            mettreAJour(AOctets, AOctets, FLongueurBloc);
            if (ALongueurSource > FLongueurBloc)
                mettreAJour(AOctets + FLongueurBloc, ASource + FLongueurBloc, ALongueurSource - FLongueurBloc);
            if (ALongueur > ALongueurSource)
                mettreAJour(AOctets + ALongueurSource, AOctets + ALongueurSource, ALongueur - ALongueurSource);
        } else {
            Masquer(AOctets, AVecteur, FChaine, FLongueurBloc);
            mettreAJour(AOctets, AOctets, ALongueur);
        }
    } catch (...) {
        FChaineConnue = false;
        throw;
    }
    std::memcpy(FChaine, AOctets + ALongueur - FLongueurBloc, size_t(FLongueurBloc));
}

void TCleSymetrique::ChiffrerEnPlace(QByteArray& ABloc, const QByteArray& AVecteur)
{
    const qsizetype longueur = ABloc.size();
    auto& d = ABloc.data_ptr();
    if (!FCbc || AVecteur.size() != FLongueurBloc || longueur > std::numeric_limits<int32_t>::max() - FLongueurBloc
        || !d.d_ptr() || !ABloc.isDetached() || d.freeSpaceAtEnd() < FLongueurBloc) {
        ABloc = Chiffrer(ABloc.constData(), int32_t(longueur), AVecteur);
        return;
    }
    const int32_t taille = FLongueurBloc * (int32_t(longueur) / FLongueurBloc + 1);
    auto* s = reinterpret_cast<unsigned char*>(d.data());
    std::memset(s + longueur, taille - int32_t(longueur), size_t(taille - longueur));
    d.size = taille;
    s[taille] = 0;
    try {
        ChiffrerBlocsCbc(s, taille, Octets(AVecteur.constData()));
    } catch (...) {
        ABloc.fill(0);
        ABloc.clear();
        throw;
    }
}

bool TCleSymetrique::TryDechiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur,
                                   QByteArray& ASortie)
{
    if (ALongueur <= 0 || ResteBloc(ALongueur, FLongueurBloc) != 0 || AVecteur.size() != FLongueurBloc) {
        ASortie.clear();
        return false;
    }
    // CBC gives exactly the enciphered length before unpadding; the other modes may give a block more
    const int32_t taille = FCbc ? ALongueur : ALongueur + FLongueurBloc;
    // an array of the caller's own, large enough, serves again: a reader deciphering record after
    // record into one work buffer allocates nothing per record
    if (ASortie.isDetached() && taille <= ASortie.capacity() - ASortie.data_ptr().freeSpaceAtBegin())
        PoserTaille(ASortie, taille);
    else
        ASortie = QByteArray(taille, Qt::Uninitialized);
    auto* s = reinterpret_cast<unsigned char*>(ASortie.data());
    const auto* iv = Octets(AVecteur.constData());
    auto echec = [&] {
        OpenSslExcept::OublierErreurs();
        ASortie.fill(0);
        ASortie.clear();
        return false;
    };
    if (!FCbc) {
        int ecrit = 0;
        int fin = 0;
        const bool ok = EVP_CipherInit_ex2(FDechiffrement, nullptr, nullptr, iv, -1, nullptr) == 1
                        && EVP_DecryptUpdate(FDechiffrement, s, &ecrit, Octets(ASource), ALongueur) == 1
                        && EVP_DecryptFinal_ex(FDechiffrement, s + ecrit, &fin) == 1;
        if (!ok) return echec();
        if (ecrit + fin < taille) PoserTaille(ASortie, ecrit + fin);
        return true;
    }
    // As for enciphering, the context runs on: its chain is the last block it was given, and
    // the first block unmasked with that chain is masked again with the message's IV.
    if (!FChaineDechiffrementConnue) {
        if (EVP_CipherInit_ex2(FDechiffrement, nullptr, nullptr, iv, -1, nullptr) != 1) return echec();
        std::memcpy(FChaineDechiffrement, iv, size_t(FLongueurBloc));
        FChaineDechiffrementConnue = true;
    }
    int ecrit = 0;
    if (FUnCoup) ecrit = EVP_Cipher(FDechiffrement, s, Octets(ASource), unsigned(ALongueur));
    else if (EVP_DecryptUpdate(FDechiffrement, s, &ecrit, Octets(ASource), ALongueur) != 1) ecrit = -1;
    if (ecrit != ALongueur) {
        FChaineDechiffrementConnue = false;
        return echec();
    }
    Masquer(s, FChaineDechiffrement, iv, FLongueurBloc);
    CopierBloc(FChaineDechiffrement, Octets(ASource) + ALongueur - FLongueurBloc, FLongueurBloc);
    // PKCS #7
    const int32_t bourrage = s[ALongueur - 1];
    if (bourrage == 0 || bourrage > FLongueurBloc || !BourragePkcs7Valide(s + ALongueur - FLongueurBloc, FLongueurBloc, bourrage))
        return echec();
    PoserTaille(ASortie, ALongueur - bourrage);
    return true;
}

bool TCleSymetrique::TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut, const QByteArray& AVecteur)
{
    const qsizetype longueur = ABloc.size() - ADebut;
    auto& d = ABloc.data_ptr();
    if (!FCbc || ADebut < 0 || longueur > std::numeric_limits<int32_t>::max() || !d.d_ptr() || !ABloc.isDetached()) {
        QByteArray sortie;
        const bool ok = ADebut >= 0 && longueur >= 0
                        && TryDechiffrer(ABloc.constData() + ADebut, int32_t(longueur), AVecteur, sortie);
        ABloc = std::move(sortie);
        return ok;
    }
    auto echec = [&] {
        OpenSslExcept::OublierErreurs();
        ABloc.fill(0);
        ABloc.clear();
        return false;
    };
    const auto n = int32_t(longueur);
    if (n <= 0 || ResteBloc(n, FLongueurBloc) != 0 || AVecteur.size() != FLongueurBloc) return echec();
    auto* s = reinterpret_cast<unsigned char*>(d.data()) + ADebut;
    const auto* iv = Octets(AVecteur.constData());
    if (!FChaineDechiffrementConnue) {
        if (EVP_CipherInit_ex2(FDechiffrement, nullptr, nullptr, iv, -1, nullptr) != 1) return echec();
        std::memcpy(FChaineDechiffrement, iv, size_t(FLongueurBloc));
        FChaineDechiffrementConnue = true;
    }
    // the last enciphered block is the next message's chain: taken before it is overwritten
    unsigned char chaine[sizeof(FChaineDechiffrement)];
    CopierBloc(chaine, s + n - FLongueurBloc, FLongueurBloc);
    int ecrit = 0;
    if (FUnCoup) ecrit = EVP_Cipher(FDechiffrement, s, s, unsigned(n));
    else if (EVP_DecryptUpdate(FDechiffrement, s, &ecrit, s, n) != 1) ecrit = -1;
    if (ecrit != n) {
        FChaineDechiffrementConnue = false;
        return echec();
    }
    Masquer(s, FChaineDechiffrement, iv, FLongueurBloc);
    CopierBloc(FChaineDechiffrement, chaine, FLongueurBloc);
    const int32_t bourrage = s[n - 1];
    if (bourrage == 0 || bourrage > FLongueurBloc || !BourragePkcs7Valide(s + n - FLongueurBloc, FLongueurBloc, bourrage))
        return echec();
    d.setBegin(reinterpret_cast<char*>(s));
    d.size = n - bourrage;
    s[n - bourrage] = 0;
    return true;
}
