/*
 * Enciphers and deciphers with a symmetric key held in two OpenSSL contexts, one per direction. In
 * CBC mode the contexts are not given a new IV for each message: they run on, FChaine and
 * FChaineDechiffrement remember the last enciphered block each one saw, and the first block of a
 * message is masked to replace that chain by the wanted IV. Padding is therefore handled here. On
 * processors with AES instructions, several messages can also be enciphered side by side from
 * round keys in FTours, without the contexts. Calls change the chains, so one object serves one
 * thread at a time.
 */
#include "security/CleSymetrique.h"
#include "security/Chiffreur.h"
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
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#include <openssl/crypto.h>
#include <openssl/obj_mac.h>
#define VW_AES_NI 1
#endif

#if VW_AES_NI
struct TCleSymetrique::TToursAes
{
    // One key more than there are rounds: 15 for the 14 rounds of a 32-byte key.
    __m128i Tours[15];
    int32_t Nombre = 0;   // rounds: 10, 12 or 14
};

void TCleSymetrique::LibererTours::operator()(TToursAes* ATours) const
{
    // The round keys reveal the key, so they are wiped before the memory is given back.
    OPENSSL_cleanse(ATours, sizeof(TToursAes));
    delete ATours;
}
#else
// Elsewhere the type stays empty, but it must be complete for the deleter and for Copier to
// compile.
struct TCleSymetrique::TToursAes
{
};

void TCleSymetrique::LibererTours::operator()(TToursAes* ATours) const
{
    delete ATours;
}
#endif

namespace {

// Returns a context owned by the caller, keyed for enciphering (ASens 1) or deciphering (0), with
// no IV yet. The cipher is set first, then the key length, and only then the key, which is read
// with that length.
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
    // Going through memcpy allows blocks at any address. An 8-byte 3DES block takes one turn and
    // leaves nothing for the byte loop.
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
    // A power of two has a single bit set, so the AND with ABloc - 1 gives zero. For 20 and 16: 20
    // & 15 = 4.
    return (ABloc & (ABloc - 1)) == 0 ? ALongueur & (ABloc - 1) : ALongueur % ABloc;
}

// One block copied; the 16 bytes of AES inline, without a call.
void CopierBloc(unsigned char* ADestination, const unsigned char* ASource, int32_t ALongueur)
{
    // The constant length lets the compiler replace the call by a plain load and store.
    if (ALongueur == 16) std::memcpy(ADestination, ASource, 16);
    else std::memcpy(ADestination, ASource, size_t(ALongueur));
}

} // namespace

TCleSymetrique::TCleSymetrique(const EVP_CIPHER* AChiffre, const QByteArray& ACle)
{
    FLongueurBloc = EVP_CIPHER_get_block_size(AChiffre);
    if (FLongueurBloc <= 0) throw ExceptionEchecChiffrement();
    // The chain blocks are fixed arrays inside the object; a larger block would overrun them.
    if (FLongueurBloc > int32_t(sizeof(FChaine))) throw ExceptionEchecChiffrement();
    FChiffrement = PreparerContexte(AChiffre, ACle, 1);
    try {
        // CBC: the padding is added here, so that the context's chain runs on between messages
        FCbc = EVP_CIPHER_get_mode(AChiffre) == EVP_CIPH_CBC_MODE;
        if (FCbc) EVP_CIPHER_CTX_set_padding(FChiffrement, 0);
        FDechiffrement = PreparerContexte(AChiffre, ACle, 0);
        if (FCbc) EVP_CIPHER_CTX_set_padding(FDechiffrement, 0);
        // For a cipher with this flag EVP_Cipher returns the number of bytes written, which the
        // deciphering code compares with the length. The flag is read from the context's cipher,
        // which OpenSSL may have fetched in place of AChiffre.
        FUnCoup = FCbc
                  && (EVP_CIPHER_get_flags(EVP_CIPHER_CTX_get0_cipher(FDechiffrement)) & EVP_CIPH_FLAG_CUSTOM_CIPHER) != 0;
        // Comes last because it enciphers test messages through FChiffrement, which must be ready
        // with its padding off.
        PreparerTours(AChiffre, ACle);
    } catch (...) {
        // no destructor runs for a constructor that raises
        EVP_CIPHER_CTX_free(FChiffrement);
        // FDechiffrement must still be null here if its own preparation raised; freeing null does
        // nothing.
        EVP_CIPHER_CTX_free(FDechiffrement);
        throw;
    }
}

TCleSymetrique::~TCleSymetrique()
{
    EVP_CIPHER_CTX_free(FChiffrement);
    EVP_CIPHER_CTX_free(FDechiffrement);
}

// Duplicates the key with its present state, and answers null instead of raising when OpenSSL
// fails. The partly built copy is then released by its own destructor.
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
    // The copied contexts carry their running chains with them, so the remembered blocks and their
    // flags must follow; otherwise the copy's next message would be masked with the wrong block.
    c->FChaineConnue = FChaineConnue;
    std::memcpy(c->FChaine, FChaine, sizeof(FChaine));
    c->FChaineDechiffrementConnue = FChaineDechiffrementConnue;
    std::memcpy(c->FChaineDechiffrement, FChaineDechiffrement, sizeof(FChaineDechiffrement));
    c->FUnCoup = FUnCoup;
    // A separate copy of the round keys, as each object wipes and frees its own.
    if (FTours) c->FTours.reset(new TToursAes(*FTours));
    return c;
}

QByteArray TCleSymetrique::Chiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur)
{
    // The padded size may exceed the length by a whole block, so this bound keeps it within
    // int32_t.
    if (ALongueur < 0 || ALongueur > std::numeric_limits<int32_t>::max() - FLongueurBloc)
        throw ExceptionEchecChiffrement();
    // Padding always adds at least one byte: with blocks of 16, lengths 0 and 15 give 16, and
    // length 16 gives 32.
    QByteArray sortie(FLongueurBloc * (ALongueur / FLongueurBloc + 1), Qt::Uninitialized);
    ChiffrerVers(ASource, ALongueur, AVecteur, sortie.data());
    return sortie;
}

// ADestination must have room for the padded size, the one Chiffrer allocates. Every failure after
// the length check wipes that whole room.
void TCleSymetrique::ChiffrerVers(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur, char* ADestination)
{
    if (ALongueur < 0 || ALongueur > std::numeric_limits<int32_t>::max() - FLongueurBloc)
        throw ExceptionEchecChiffrement();
    const int32_t taille = FLongueurBloc * (ALongueur / FLongueurBloc + 1);
    auto* s = reinterpret_cast<unsigned char*>(ADestination);
    // on any failure the room holds zeros, never clear text nor part of a cipher text
    try {
        // Checked inside the try so that a wrong IV also leaves zeros in the destination.
        if (AVecteur.size() != FLongueurBloc) throw ExceptionEchecChiffrement();
        // Other modes keep OpenSSL's own padding and take the IV afresh for each message; the -1
        // leaves the direction as it was.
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
        // For 20 bytes in blocks of 16: pleins is 16, the last 4 bytes are copied to offset 16,
        // and 12 bytes of value 12 follow, up to 32.
        if (ALongueur > pleins) std::memcpy(s + pleins, Octets(ASource) + pleins, size_t(ALongueur - pleins));
        std::memset(s + ALongueur, taille - ALongueur, size_t(taille - ALongueur));
        ChiffrerBlocsCbc(s, taille, Octets(AVecteur.constData()), Octets(ASource), pleins);
    } catch (...) {
        std::memset(s, 0, size_t(taille));
        throw;
    }
}

#if VW_AES_NI
namespace {

// The attribute allows AES instructions in this function without enabling them for the whole
// build. It may run only where ProcesseurAes has answered true.
__attribute__((target("aes,sse4.1"))) uint32_t SubstituerMot(uint32_t AMot)
{
    // the low word of the assist is the S-box applied to its second word
    const __m128i x = _mm_set1_epi32(int(AMot));
    return uint32_t(_mm_cvtsi128_si32(_mm_aeskeygenassist_si128(x, 0)));
}

// The encryption round keys of an AES key of 16, 24 or 32 bytes (the standard's expansion).
__attribute__((target("aes,sse4.1"))) void EtendreCleAes(const unsigned char* ACle, int32_t ALongueur,
                                                         TCleSymetrique::TToursAes& ATours)
{
    // Key length in 32-bit words. 16 bytes give 4 words, 10 rounds and 44 expanded words; 32 bytes
    // give 8 words, 14 rounds and 60, the full size of w.
    const int32_t nk = ALongueur / 4;
    const int32_t tours = nk + 6;
    uint32_t w[60];
    std::memcpy(w, ACle, size_t(ALongueur));
    uint32_t rcon = 1;
    for (int32_t i = nk; i < 4 * (tours + 1); ++i) {
        uint32_t t = w[i - 1];
        if (i % nk == 0) {
            // The words are loaded little-endian, so turning right by 8 bits moves the first byte
            // to the end, and rcon lands on the byte that comes first in memory.
            t = SubstituerMot(std::rotr(t, 8)) ^ rcon;
            // Doubling in AES's field: 0x40 becomes 0x80, then 0x80 overflows the byte and becomes
            // 0x1b.
            rcon = ((rcon << 1) ^ ((rcon & 0x80) ? 0x1b : 0)) & 0xff;
        } else if (nk > 6 && i % nk == 4) {
            // Reached only with 32-byte keys, where nk is 8: the fifth word of each group gets a
            // substitution of its own.
            t = SubstituerMot(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    for (int32_t r = 0; r <= tours; ++r) ATours.Tours[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 4 * r));
    ATours.Nombre = tours;
    // The expanded words begin with the key itself.
    OPENSSL_cleanse(w, sizeof w);
}

// Up to eight CBC chains at once: each lane holds a message, its next block and its chain; the
// lanes run together for as many blocks as the shortest has left, then the finished ones take
// the next messages. Idle lanes work on a scratch block.
struct TVoieCbc
{
    const unsigned char* Source = nullptr;
    unsigned char*       Destination = nullptr;
    int32_t              Pleins = 0;   // whole blocks read from the source
    int32_t              Bloc = 0;     // next block
    int32_t              Total = 0;    // blocks, the padded one included
    // The padded last block, built here so that the source is neither read past its end nor
    // modified.
    alignas(16) unsigned char Dernier[16] = {};
};

// Each message starts from the same IV and ends with its own padding. The caller must have checked
// the lengths, and each destination needs 16 * (Longueur / 16 + 1) bytes. Neither the OpenSSL
// context nor FChaine is touched, so the running chain stays valid.
__attribute__((target("aes,sse4.1"))) void ChiffrerCbcAesNi(const TCleSymetrique::TToursAes& ATours,
                                                            const TMessageAChiffrer* AMessages, int32_t ANombre,
                                                            const unsigned char* AVecteur)
{
    // Within one message a CBC block needs the one before it, but separate messages do not wait
    // for each other, so the processor can overlap their rounds.
    constexpr int32_t Voies = 8;
    TVoieCbc voies[Voies];
    __m128i chaine[Voies];
    alignas(16) unsigned char inutile[16] = {};
    bool actives[Voies] = {};
    const __m128i iv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AVecteur));
    const int32_t nr = ATours.Nombre;
    int32_t suivant = 0;
    const auto charger = [&](int32_t AVoie) {
        TVoieCbc& v = voies[AVoie];
        if (suivant >= ANombre) {
            actives[AVoie] = false;
            v.Source = inutile;
            v.Destination = inutile;
            v.Pleins = 0;
            v.Bloc = 0;
            // An idle lane has Pleins and Bloc at 0, so it keeps reading its own Dernier and
            // writing to inutile. It is left out when the step count is computed.
            v.Total = INT32_MAX;
            return;
        }
        const TMessageAChiffrer& m = AMessages[suivant++];
        actives[AVoie] = true;
        v.Source = static_cast<const unsigned char*>(m.Source);
        v.Destination = reinterpret_cast<unsigned char*>(m.Destination);
        v.Pleins = m.Longueur / 16;
        v.Bloc = 0;
        // One block beyond the whole ones, even for a multiple of 16. 20 bytes give Pleins 1,
        // Total 2 and a remainder of 4, hence 12 padding bytes of value 12.
        v.Total = v.Pleins + 1;
        // PKCS #7: the last bytes, then as many bytes as are missing, each of that value
        const int32_t reste = m.Longueur - 16 * v.Pleins;
        std::memset(v.Dernier, 16 - reste, sizeof v.Dernier);
        if (reste > 0) std::memcpy(v.Dernier, v.Source + 16 * v.Pleins, size_t(reste));
        chaine[AVoie] = iv;
    };
    for (int32_t k = 0; k < Voies; ++k) charger(k);
    for (;;) {
        // With messages of one and two blocks the first pass runs one step. The first lane then
        // takes another message or goes idle, and the second finishes in the next pass.
        int32_t pas = INT32_MAX;
        bool une = false;
        for (int32_t k = 0; k < Voies; ++k)
            if (actives[k]) {
                une = true;
                pas = std::min(pas, voies[k].Total - voies[k].Bloc);
            }
        if (!une) break;
        for (int32_t p = 0; p < pas; ++p) {
            __m128i x[Voies];
#pragma GCC unroll 8
            for (int32_t k = 0; k < Voies; ++k) {
                const TVoieCbc& v = voies[k];
                const unsigned char* b = v.Bloc < v.Pleins ? v.Source + 16 * v.Bloc : v.Dernier;
                // CBC's XOR with the previous enciphered block and AES's initial key addition,
                // done together.
                x[k] = _mm_xor_si128(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), chaine[k]),
                                     ATours.Tours[0]);
            }
            for (int32_t r = 1; r < nr; ++r) {
                const __m128i t = ATours.Tours[r];
#pragma GCC unroll 8
                for (int32_t k = 0; k < Voies; ++k) x[k] = _mm_aesenc_si128(x[k], t);
            }
            const __m128i t = ATours.Tours[nr];
#pragma GCC unroll 8
            for (int32_t k = 0; k < Voies; ++k) {
                TVoieCbc& v = voies[k];
                // The enciphered block is both the output and the chain for this lane's next
                // block.
                chaine[k] = _mm_aesenclast_si128(x[k], t);
                // an idle lane writes over its scratch block only
                _mm_storeu_si128(reinterpret_cast<__m128i*>(v.Destination + (actives[k] ? 16 * v.Bloc : 0)), chaine[k]);
                if (actives[k]) ++v.Bloc;
            }
        }
        for (int32_t k = 0; k < Voies; ++k)
            if (actives[k] && voies[k].Bloc == voies[k].Total) {
                // The padded block holds the end of the clear text, so it is wiped before the lane
                // takes another message or goes idle.
                OPENSSL_cleanse(voies[k].Dernier, sizeof voies[k].Dernier);
                charger(k);
            }
    }
    OPENSSL_cleanse(inutile, sizeof inutile);
}

bool ProcesseurAes()
{
    // The processor is asked once; later calls reuse the answer.
    static const bool aes = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    return aes;
}

} // namespace
#endif

void TCleSymetrique::ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre, const QByteArray& AVecteur)
{
#if VW_AES_NI
    // FTours exists only if PreparerTours found its results equal to the context's. An IV of
    // another length falls through to ChiffrerVers, which refuses it.
    if (FTours && ANombre > 1 && AVecteur.size() == 16) {
        // All lengths are checked before the first byte is written. On the path below, by
        // contrast, messages ahead of a failing one are already enciphered.
        for (int32_t k = 0; k < ANombre; ++k)
            if (AMessages[k].Longueur < 0 || AMessages[k].Longueur > std::numeric_limits<int32_t>::max() - 16)
                throw ExceptionEchecChiffrement();
        ChiffrerCbcAesNi(*FTours, AMessages, ANombre, Octets(AVecteur.constData()));
        return;
    }
#endif
    for (int32_t k = 0; k < ANombre; ++k) ChiffrerVers(AMessages[k].Source, AMessages[k].Longueur, AVecteur, AMessages[k].Destination);
}

void TCleSymetrique::PreparerTours(const EVP_CIPHER* AChiffre, const QByteArray& ACle)
{
#if VW_AES_NI
    // The parallel code covers AES in CBC mode only; without FTours everything goes through the
    // context.
    if (!FCbc || FLongueurBloc != 16 || !ProcesseurAes()) return;
    const int nid = EVP_CIPHER_get_nid(AChiffre);
    // The cipher's identity and the key length must agree, since the expansion derives its round
    // count from the length alone.
    const bool aes = (nid == NID_aes_128_cbc && ACle.size() == 16) || (nid == NID_aes_192_cbc && ACle.size() == 24)
                     || (nid == NID_aes_256_cbc && ACle.size() == 32);
    if (!aes) return;
    // The deleter wipes the round keys on every exit that does not keep them.
    std::unique_ptr<TToursAes, LibererTours> tours(new TToursAes());
    EtendreCleAes(Octets(ACle.constData()), int32_t(ACle.size()), *tours);
    // the same bytes as the context for two messages (one and two blocks), or the context alone
    unsigned char clair[20];
    for (int32_t k = 0; k < 20; ++k) clair[k] = static_cast<unsigned char>(k * 37 + 11);
    const QByteArray vecteur(16, char(0x5a));
    unsigned char attendu[48];
    unsigned char obtenu[48] = {};
    try {
        // 4 bytes become one block and 20 bytes two, so the second result starts at 16 and both
        // fill the 48 bytes. The calls leave the context's chain consistent for the first real
        // message.
        ChiffrerVers(clair, 4, vecteur, reinterpret_cast<char*>(attendu));
        ChiffrerVers(clair, 20, vecteur, reinterpret_cast<char*>(attendu) + 16);
    } catch (...) {
        // A failure here only gives up the faster path: the error queue is emptied and
        // construction goes on.
        OpenSslExcept::OublierErreurs();
        return;
    }
    const TMessageAChiffrer messages[2] = {{clair, 4, reinterpret_cast<char*>(obtenu)},
                                           {clair, 20, reinterpret_cast<char*>(obtenu) + 16}};
    ChiffrerCbcAesNi(*tours, messages, 2, Octets(vecteur.constData()));
    // The round keys are adopted only when both ways give the same 48 bytes.
    if (std::memcmp(attendu, obtenu, sizeof attendu) == 0) FTours = std::move(tours);
#else
    (void)AChiffre;
    (void)ACle;
#endif
}

// Enciphers ALongueur bytes, a non-zero multiple of the block, into AOctets. The first
// ALongueurSource bytes, whole blocks too, come from ASource; the rest already lie in AOctets. The
// context will XOR the first block with its own chain, so that block is masked beforehand with
// chain and IV: (P ^ IV ^ chain) ^ chain = P ^ IV, as if the context had just been given the IV.
void TCleSymetrique::ChiffrerBlocsCbc(unsigned char* AOctets, int32_t ALongueur, const unsigned char* AVecteur,
                                      const unsigned char* ASource, int32_t ALongueurSource)
{
    try {
        // The first message, or the first after a failure, sets the IV for real. Chain and IV are
        // then equal and the mask cancels to zero.
        if (!FChaineConnue) {
            OpenSslExcept::EVP_CipherInit_ex2(FChiffrement, nullptr, nullptr, AVecteur, -1, nullptr);
            std::memcpy(FChaine, AVecteur, size_t(FLongueurBloc));
            FChaineConnue = true;
        }
        const auto mettreAJour = [&](unsigned char* ASortie, const unsigned char* AEntree, int32_t ANombre) {
            int ecrit = 0;
            OpenSslExcept::EVP_EncryptUpdate(FChiffrement, ASortie, &ecrit, AEntree, ANombre);
            // With padding off, whole blocks must come out entirely; a different count means the
            // chain can no longer be relied on.
            if (ecrit != ANombre) throw ExceptionEchecChiffrement();
        };
        if (ALongueurSource > 0) {
            // the first block masked in the output, the source's other blocks then the ones in place
            CopierBloc(AOctets, ASource, FLongueurBloc);
            Masquer(AOctets, AVecteur, FChaine, FLongueurBloc);
            mettreAJour(AOctets, AOctets, FLongueurBloc);
            // For a 40-byte message padded to 48, ALongueurSource is 32: bytes 0 to 15 were masked
            // above, 16 to 31 are read from the source, and 32 to 47, already padded, are
            // enciphered in place.
            if (ALongueurSource > FLongueurBloc)
                mettreAJour(AOctets + FLongueurBloc, ASource + FLongueurBloc, ALongueurSource - FLongueurBloc);
            if (ALongueur > ALongueurSource)
                mettreAJour(AOctets + ALongueurSource, AOctets + ALongueurSource, ALongueur - ALongueurSource);
        } else {
            Masquer(AOctets, AVecteur, FChaine, FLongueurBloc);
            mettreAJour(AOctets, AOctets, ALongueur);
        }
    } catch (...) {
        // The context may have stopped midway, so its chain is unknown; the next message sets the
        // IV again.
        FChaineConnue = false;
        throw;
    }
    std::memcpy(FChaine, AOctets + ALongueur - FLongueurBloc, size_t(FLongueurBloc));
}

void TCleSymetrique::ChiffrerEnPlace(QByteArray& ABloc, const QByteArray& AVecteur)
{
    const qsizetype longueur = ABloc.size();
    auto& d = ABloc.data_ptr();
    // In place needs CBC, an unshared array and a spare block at its end. Otherwise Chiffrer makes
    // a new array, and it also raises for a wrong IV.
    if (!FCbc || AVecteur.size() != FLongueurBloc || longueur > std::numeric_limits<int32_t>::max() - FLongueurBloc
        || !d.d_ptr() || !ABloc.isDetached() || d.freeSpaceAtEnd() < FLongueurBloc) {
        ABloc = Chiffrer(ABloc.constData(), int32_t(longueur), AVecteur);
        return;
    }
    const int32_t taille = FLongueurBloc * (int32_t(longueur) / FLongueurBloc + 1);
    auto* s = reinterpret_cast<unsigned char*>(d.data());
    std::memset(s + longueur, taille - int32_t(longueur), size_t(taille - longueur));
    // The room is already allocated, so only the size is moved. Doing it before enciphering lets
    // the wipe on failure cover the padding too.
    d.size = taille;
    // QByteArray keeps a zero just past its contents, and writing the size directly does not put
    // one there.
    s[taille] = 0;
    try {
        ChiffrerBlocsCbc(s, taille, Octets(AVecteur.constData()));
    } catch (...) {
        // Clearing alone would release the memory with the message still in it.
        ABloc.fill(0);
        ABloc.clear();
        throw;
    }
}

bool TCleSymetrique::TryDechiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur,
                                   QByteArray& ASortie)
{
    // A padded message has at least one block, so an empty input is refused like an incomplete
    // one.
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
    // Taken only now, as the sizing above may have replaced the array.
    auto* s = reinterpret_cast<unsigned char*>(ASortie.data());
    const auto* iv = Octets(AVecteur.constData());
    // Shared way out for failures: it empties OpenSSL's error queue, wipes whatever was deciphered
    // and leaves ASortie empty.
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
    // The two calls report differently: EVP_Cipher returns the byte count, EVP_DecryptUpdate a
    // status, turned into -1 on failure so that one comparison serves both.
    if (FUnCoup) ecrit = EVP_Cipher(FDechiffrement, s, Octets(ASource), unsigned(ALongueur));
    else if (EVP_DecryptUpdate(FDechiffrement, s, &ecrit, Octets(ASource), ALongueur) != 1) ecrit = -1;
    if (ecrit != ALongueur) {
        FChaineDechiffrementConnue = false;
        return echec();
    }
    // The context gave D(C) ^ chain for the first block; XOR with chain and IV leaves D(C) ^ IV,
    // the clear block.
    Masquer(s, FChaineDechiffrement, iv, FLongueurBloc);
    // Done before the padding is judged: the context has moved on to this block even if the
    // message is then refused.
    CopierBloc(FChaineDechiffrement, Octets(ASource) + ALongueur - FLongueurBloc, FLongueurBloc);
    // PKCS #7
    const int32_t bourrage = s[ALongueur - 1];
    // The last byte gives the count, from 1 to a whole block. For 32 bytes ending in 12, 20
    // remain; 16 bytes ending in 16 give an empty message.
    if (bourrage == 0 || bourrage > FLongueurBloc || !BourragePkcs7Valide(s + ALongueur - FLongueurBloc, FLongueurBloc, bourrage))
        return echec();
    PoserTaille(ASortie, ALongueur - bourrage);
    return true;
}

// Deciphers the bytes from ADebut on and leaves only the clear text in ABloc; what stood before
// ADebut is dropped. On failure ABloc ends up empty.
bool TCleSymetrique::TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut, const QByteArray& AVecteur)
{
    const qsizetype longueur = ABloc.size() - ADebut;
    auto& d = ABloc.data_ptr();
    // A shared array cannot be overwritten, and other modes may need an extra block, so these
    // cases go through a separate output that then replaces ABloc.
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
    // Input and output are the same bytes, so each enciphered block is gone after this call.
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
    // The start moves to the clear text instead of the bytes being shifted down. With ADebut 16
    // and 32 enciphered bytes ending in a padding of 12, the array begins 16 bytes further on and
    // has size 20.
    d.setBegin(reinterpret_cast<char*>(s));
    d.size = n - bourrage;
    s[n - bourrage] = 0;
    return true;
}
