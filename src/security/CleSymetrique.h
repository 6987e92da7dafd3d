#pragma once
// A symmetric key ready for CBC with PKCS #7 padding in both directions, the common ground of
// the symmetric ciphers. Each message starts from the IV it is given. One OpenSSL context per
// direction: AES deciphers with another key schedule than it enciphers with.
#include <QByteArray>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <openssl/types.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether the last ABourrage bytes of the last block ABloc (ALongueur bytes) all equal ABourrage
// (1 <= ABourrage <= ALongueur); eight bytes at a time for the blocks of the usual ciphers. Inline:
// it is asked once per message deciphered.
inline bool BourragePkcs7Valide(const unsigned char* ABloc, int32_t ALongueur, int32_t ABourrage)
{
    const int32_t debut = ALongueur - ABourrage;
#if defined(__SSE2__)
    // AES's block (the users' records and the scrambled logins): one compare of the whole block,
    // bit k of the mask for byte k
    if (ALongueur == 16 && debut >= 0) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABloc));
        const auto egaux = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(char(ABourrage)))));
        const uint32_t attendus = (0xFFFFu << debut) & 0xFFFFu;
        return (egaux & attendus) == attendus;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (ALongueur % 8 == 0) {
            const uint64_t motif = uint64_t(ABourrage) * 0x0101010101010101u;
            uint64_t ecart = 0;
            for (int32_t k = 0; k < ALongueur; k += 8) {
                uint64_t x;
                std::memcpy(&x, ABloc + k, 8);
                // the bytes of this word from the padding's start on (the low byte is the first)
                const int32_t avant = debut - k;
                const uint64_t masque = avant <= 0 ? ~uint64_t(0) : avant >= 8 ? 0 : ~uint64_t(0) << (8 * avant);
                ecart |= (x ^ motif) & masque;
            }
            return ecart == 0;
        }
    }
    for (int32_t k = debut; k < ALongueur; ++k)
        if (ABloc[k] != ABourrage) return false;
    return true;
}

struct TMessageAChiffrer;

class TCleSymetrique
{
public:
    // A key length the cipher refuses raises the checked message of the call that refused it.
    TCleSymetrique(const EVP_CIPHER* AChiffre, const QByteArray& ACle);
    ~TCleSymetrique();
    TCleSymetrique(const TCleSymetrique&) = delete;
    TCleSymetrique& operator=(const TCleSymetrique&) = delete;
    // Contexts of its own in the same state (key schedules and chains): the same bytes as this
    // key from here on, on another thread. Nil when the cipher cannot copy its context.
    std::unique_ptr<TCleSymetrique> Copier() const;

    int32_t LongueurBloc() const { return FLongueurBloc; }
    // Chiffrer's length for ALongueur bytes when the mode pads to whole blocks (CBC), -1 otherwise.
    int32_t TailleChiffree(int32_t ALongueur) const
    {
        if (!FCbc || ALongueur < 0 || ALongueur > INT32_MAX - FLongueurBloc) return -1;
        return FLongueurBloc * (ALongueur / FLongueurBloc + 1);
    }
    // ABloc x (ALongueur div ABloc + 1) bytes; raises on failure.
    QByteArray Chiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur);
    // The same bytes written at ADestination, which has room for them (the length Chiffrer
    // gives); raises on failure, ADestination then zero-filled.
    void ChiffrerVers(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur, char* ADestination);
    // ChiffrerVers for each message, each from AVecteur. AES-CBC runs eight chains side by side
    // where the processor has AES instructions (a chain's blocks wait on one another, eight
    // chains fill the pipeline); otherwise one message after the other.
    void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre, const QByteArray& AVecteur);
    // The same bytes in ABloc's own block when it is its holder's alone with room for the padding
    // past its bytes (CBC); otherwise through Chiffrer into a new one.
    void ChiffrerEnPlace(QByteArray& ABloc, const QByteArray& AVecteur);
    // False for anything that does not decipher and unpad; never raises. ASortie's room serves
    // again when it is its holder's own and large enough.
    bool TryDechiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur, QByteArray& ASortie);
    // ABloc from ADebut on, deciphered where it lies when ABloc is its holder's alone (CBC), its
    // first ADebut bytes then dropped; otherwise through TryDechiffrer.
    bool TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut, const QByteArray& AVecteur);

    // Whether ChiffrerPlusieursVers runs chains side by side (tests).
    bool ChainesEnParallele() const { return bool(FTours); }

private:
    TCleSymetrique() = default;
    // FTours, when the cipher is AES-CBC on this key and the processor has AES instructions.
    void PreparerTours(const EVP_CIPHER* AChiffre, const QByteArray& ACle);
    // CBC over ALongueur bytes at AOctets (a whole number of blocks, padded), in place; with
    // ASource, its first ALongueurSource bytes (whole blocks) enciphered from ASource instead,
    // AOctets holding the rest from there on.
    void ChiffrerBlocsCbc(unsigned char* AOctets, int32_t ALongueur, const unsigned char* AVecteur,
                          const unsigned char* ASource = nullptr, int32_t ALongueurSource = 0);

    EVP_CIPHER_CTX* FChiffrement = nullptr;
    EVP_CIPHER_CTX* FDechiffrement = nullptr;
    int32_t         FLongueurBloc = 0;
    // The enciphering context runs on from message to message without padding of its own: its
    // chain is the last block it gave, known once it has been started from an IV. Masking a
    // message's first block with that chain and the message's IV gives the bytes a context
    // started afresh from the IV would give, without starting it again.
    bool            FCbc = false;
    bool            FChaineConnue = false;
    unsigned char   FChaine[32] = {};
    // The same for the deciphering context, whose chain is the last block of the last message.
    bool            FChaineDechiffrementConnue = false;
    unsigned char   FChaineDechiffrement[32] = {};
    // Whether the deciphering context's one-shot call answers the length it gave (the cipher has
    // a call of its own, as the providers' do): whole blocks then skip the update's buffering.
    bool            FUnCoup = false;
public:
    struct TToursAes;

private:
    struct LibererTours
    {
        void operator()(TToursAes* ATours) const;
    };
    // AES's encryption round keys for the processor's AES instructions, checked against the
    // context at construction; nil for another cipher or without those instructions.
    std::unique_ptr<TToursAes, LibererTours> FTours;
};
