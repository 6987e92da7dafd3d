/*
 * Turns a buffer, a byte array, a text or a stream into a digest, and SHA-1 and SHA-256 digests
 * into hexadecimal text and back. The typed MD5 and SHA-256 functions provide an output of the
 * right size and go down to the untyped ones, which take an algorithm handle and a bare output
 * pointer. Both ways of hashing, in one call or piece by piece, first pass through
 * EmpreintePourSortie, so that nothing is written to an output of the wrong length.
 */
#include "security/Hachage.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Codages.h"
#include "security/OpenSslExcept.h"
#include <cstring>
#include <openssl/evp.h>

VW_RESOURCESTRING(STailleHachageInattendue, "La valeur de hachage n'a pas la taille attendue");

namespace {

constexpr int64_t TaillePieceFlux = 16384;

// The digest algorithm of the handle, checked against the output length asked.
const EVP_MD* EmpreintePourSortie(TypeHandleAlgorithme AAlgorithme, int32_t ALongueurSortie)
{
    const TAlgorithmeOuvert* a = AlgorithmeDeHandle(ResoudrePseudoHandleBCrypt(AAlgorithme));
    const EVP_MD* md = a ? a->Empreinte() : nullptr;
    // A handle without a digest, such as a cipher's, ends here. LeverEchec does not return, so md
    // is not null below.
    if (!md) OpenSslExcept::LeverEchec(OpenSslExcept::TypeEchecOpenSsl::eoHachage, "EVP_MD_get_size");
    // The output is a bare pointer, so this comparison is what prevents a write past its end: MD5
    // with a length of 32 raises, since its digest has 16 bytes.
    if (EVP_MD_get_size(md) != ALongueurSortie) throw Exception(LoadResString(STailleHachageInattendue));
    return md;
}

// Owns the OpenSSL context for one scope, so that it is freed when a read or an update raises. A
// copy would free the same context twice.
struct ContexteEmpreinte
{
    EVP_MD_CTX* FCtx = OpenSslExcept::EVP_MD_CTX_new();
    ~ContexteEmpreinte() { EVP_MD_CTX_free(FCtx); }
};

// Puts the stream back where it was, whatever happens.
struct RestaurationPosition
{
    TStream& FFlux;
    int64_t  FPosition;
    explicit RestaurationPosition(TStream& AFlux) : FFlux(AFlux), FPosition(AFlux.GetPosition()) {}
    ~RestaurationPosition()
    {
        // A destructor is noexcept by default: an exception leaving it would end the program,
        // above all while another one is unwinding.
        try {
            FFlux.SetPosition(FPosition);
        } catch (...) {
            // the error that brought us here is the one to report
        }
    }
};

template <size_t N>
QString EnHexaMajuscules(const std::array<uint8_t, N>& AOctets)
{
    return OctetsVersHexa(AOctets.data(), int32_t(N), true);
}

template <typename TEmpreinte>
TEmpreinte EmpreinteDepuisHexa(const QString& ATexte)
{
    TEmpreinte e;
    HexaVersOctets(ATexte, e.Valeur.data(), int32_t(e.Valeur.size()));
    return e;
}

} // namespace

QString TypeEmpreinteSha1::EnHexa() const
{
    return EnHexaMajuscules(Valeur);
}

TypeEmpreinteSha1 TypeEmpreinteSha1::DepuisHexa(const QString& ATexte)
{
    return EmpreinteDepuisHexa<TypeEmpreinteSha1>(ATexte);
}

QString TypeEmpreinteSha256::EnHexa() const
{
    return EnHexaMajuscules(Valeur);
}

TypeEmpreinteSha256 TypeEmpreinteSha256::DepuisHexa(const QString& ATexte)
{
    return EmpreinteDepuisHexa<TypeEmpreinteSha256>(ATexte);
}

std::array<uint8_t, 16> TypeEmpreinteMD5::Octets() const
{
    std::array<uint8_t, 16> o;
    Valeur.ToBytes(o.data());
    return o;
}

QString TypeEmpreinteMD5::EnHexa() const
{
    // Goes through the bytes, not the GUID's own text, so the digits follow the digest order:
    // D41D8CD9... for an empty text.
    return EnHexaMajuscules(Octets());
}

void CalculerEmpreinteTampon(TypeHandleAlgorithme AAlgorithme, const void* ATampon, size_t ALongueur, void* ASortie,
                             int32_t ALongueurSortie)
{
    const EVP_MD* md = EmpreintePourSortie(AAlgorithme, ALongueurSortie);
    unsigned int ecrit = 0;
    // An empty input may come with a null pointer, so a valid address is passed with the length 0;
    // the result is the digest of zero bytes.
    OpenSslExcept::EVP_Digest(ALongueur ? ATampon : "", ALongueur, static_cast<unsigned char*>(ASortie), &ecrit, md,
                              nullptr);
}

void CalculerEmpreinteOctets(TypeHandleAlgorithme AAlgorithme, const QByteArray& AOctets, void* ASortie,
                             int32_t ALongueurSortie)
{
    CalculerEmpreinteTampon(AAlgorithme, AOctets.constData(), size_t(AOctets.size()), ASortie, ALongueurSortie);
}

void CalculerEmpreinteTexte(TypeHandleAlgorithme AAlgorithme, const QString& ATexte, void* ASortie,
                            int32_t ALongueurSortie)
{
    CalculerEmpreinteOctets(AAlgorithme, ATexte.toUtf8(), ASortie, ALongueurSortie);
}

void CalculerEmpreinteFlux(TypeHandleAlgorithme AAlgorithme, TStream& AFlux, void* ASortie, int32_t ALongueurSortie)
{
    // Hashing in place neither calls Read nor moves the position, so this path has nothing to
    // restore. A class derived from TMemoryStream takes it too, even if it overrides Read.
    if (auto* memoire = dynamic_cast<TMemoryStream*>(&AFlux)) {
        CalculerEmpreinteTampon(AAlgorithme, memoire->Memory(), size_t(memoire->TailleMemoire()), ASortie,
                                ALongueurSortie);
        return;
    }
    const EVP_MD* md = EmpreintePourSortie(AAlgorithme, ALongueurSortie);
    ContexteEmpreinte c;
    OpenSslExcept::EVP_DigestInit_ex2(c.FCtx, md, nullptr);
    {
        // Must be built before the move to 0, because its constructor notes the position to return
        // to. The inner block ends its life before the digest is finished.
        RestaurationPosition restauration(AFlux);
        AFlux.SetPosition(0);
        QByteArray piece(TaillePieceFlux, Qt::Uninitialized);
        for (;;) {
            // 40000 bytes come as 16384, 16384 and 7232, then a read of 0 ends the loop. A short
            // read is fine, since just the lu bytes received are hashed.
            const int64_t lu = AFlux.Read(piece.data(), TaillePieceFlux);
            if (lu <= 0) break;
            OpenSslExcept::EVP_DigestUpdate(c.FCtx, piece.constData(), size_t(lu));
        }
    }
    unsigned int ecrit = 0;
    OpenSslExcept::EVP_DigestFinal_ex(c.FCtx, static_cast<unsigned char*>(ASortie), &ecrit);
}

namespace {

TypeEmpreinteMD5 EmpreinteMD5(const uint8_t (&AOctets)[16])
{
    return TypeEmpreinteMD5{TGUID::FromBytes(AOctets)};
}

} // namespace

TypeEmpreinteMD5 CalculerEmpreinteMD5Tampon(const void* ATampon, size_t ALongueur)
{
    uint8_t o[16];
    CalculerEmpreinteTampon(PseudoHandlesBCrypt::Md5, ATampon, ALongueur, o, 16);
    return EmpreinteMD5(o);
}

TypeEmpreinteMD5 CalculerEmpreinteMD5Octets(const QByteArray& AOctets)
{
    return CalculerEmpreinteMD5Tampon(AOctets.constData(), size_t(AOctets.size()));
}

TypeEmpreinteMD5 CalculerEmpreinteMD5(const QString& ATexte)
{
    return CalculerEmpreinteMD5Octets(ATexte.toUtf8());
}

TypeEmpreinteMD5 CalculerEmpreinteMD5Flux(TStream& AFlux)
{
    uint8_t o[16];
    CalculerEmpreinteFlux(PseudoHandlesBCrypt::Md5, AFlux, o, 16);
    return EmpreinteMD5(o);
}

TypeEmpreinteSha256 CalculerEmpreinteSha256Octets(const QByteArray& AOctets)
{
    TypeEmpreinteSha256 e;
    CalculerEmpreinteOctets(PseudoHandlesBCrypt::Sha256, AOctets, e.Valeur.data(), int32_t(e.Valeur.size()));
    return e;
}

TypeEmpreinteSha256 CalculerEmpreinteSha256(const QString& ATexte)
{
    return CalculerEmpreinteSha256Octets(ATexte.toUtf8());
}

TypeEmpreinteSha256 CalculerEmpreinteSha256Flux(TStream& AFlux)
{
    TypeEmpreinteSha256 e;
    CalculerEmpreinteFlux(PseudoHandlesBCrypt::Sha256, AFlux, e.Valeur.data(), int32_t(e.Valeur.size()));
    return e;
}
