#pragma once
// A symmetric key ready for CBC with PKCS #7 padding in both directions, the common ground of
// the symmetric ciphers. Each message starts from the IV it is given. One OpenSSL context per
// direction: AES deciphers with another key schedule than it enciphers with.
#include <QByteArray>
#include <cstdint>
#include <openssl/types.h>

// Whether the last ABourrage bytes of the last block ABloc (ALongueur bytes) all equal ABourrage
// (1 <= ABourrage <= ALongueur); eight bytes at a time for the blocks of the usual ciphers.
bool BourragePkcs7Valide(const unsigned char* ABloc, int32_t ALongueur, int32_t ABourrage);

class TCleSymetrique
{
public:
    // A key length the cipher refuses raises the checked message of the call that refused it.
    TCleSymetrique(const EVP_CIPHER* AChiffre, const QByteArray& ACle);
    ~TCleSymetrique();
    TCleSymetrique(const TCleSymetrique&) = delete;
    TCleSymetrique& operator=(const TCleSymetrique&) = delete;

    int32_t LongueurBloc() const { return FLongueurBloc; }
    // ABloc x (ALongueur div ABloc + 1) bytes; raises on failure.
    QByteArray Chiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur);
    // False for anything that does not decipher and unpad; never raises. ASortie's room serves
    // again when it is its holder's own and large enough.
    bool TryDechiffrer(const void* ASource, int32_t ALongueur, const QByteArray& AVecteur, QByteArray& ASortie);

private:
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
};
