/*
 * Turns the bytes of an enciphered file, in either of two layouts, back into a clear in-memory
 * stream. DechiffrerDepuisFichier loads the file for DechiffrerDepuisOctets, which reads the
 * fields in file order, has ChiffreurBlocRsa open the RSA block for the AES session cipher,
 * deciphers the content, inflates it if flagged and compares its digests before returning it.
 * TCacheChiffreur stands in front of the RSA step, so a block whose digest is held costs no RSA
 * operation. Failures leave as exceptions, and no partial content is returned.
 */
#include "security/FluxSecuriseFormatBinaire.h"
#include "core/Format.h"
#include "core/TempsUtc.h"
#include "security/ChiffreurEntiersRsa.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include "serialisation/BinaryFormatter.h"
#include <cstring>
#include <zlib.h>

namespace {

constexpr int32_t SignatureFormat = 0x42465346;   // "FSFB"
// 16 bytes of AES key, 16 of initial vector, then the 16-byte MD5 of those first 32 bytes.
constexpr int32_t TailleBlocClair = 48;
constexpr int64_t TaillePieceInflation = 1 << 20;
constexpr double UneMsEnJours = 1.0 / 86400000.0;

using FormateurPtr = std::unique_ptr<TBinaryFormatter, FreeObjectDeleter>;

// Refusals by size, by zlib and by digest share this text. It never returns, so cleanup such as
// inflateEnd has to come before the call.
[[noreturn]] void ContenuErrone()
{
    throw EExceptionChiffrement(QStringLiteral("Déchiffrement contenu erroné"));
}

// zlib stream to bytes, never more than ACapacite bytes out (a bomb stops there).
QByteArray Inflater(const QByteArray& ACompresse, int64_t ACapacite)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) ContenuErrone();
    QByteArray sortie;
    QByteArray piece(int(TaillePieceInflation), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ACompresse.constData()));
    z.avail_in = uInt(ACompresse.size());
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = uInt(piece.size());
        r = inflate(&z, Z_NO_FLUSH);
        const int64_t produits = piece.size() - int64_t(z.avail_out);
        // Refuses a zlib error, a stream cut off with nothing left to read or produce, and output
        // past the capacity. The last is tested before the append: with a capacity of 1000, a
        // first piece of 1,048,576 bytes is dropped whole and sortie stays empty.
        if ((r != Z_OK && r != Z_STREAM_END) || (r == Z_OK && produits == 0 && z.avail_in == 0)
            || sortie.size() + produits > ACapacite) {
            inflateEnd(&z);
            ContenuErrone();
        }
        sortie.append(piece.constData(), qsizetype(produits));
    }
    inflateEnd(&z);
    return sortie;
}

std::unique_ptr<TMemoryStream> EnFlux(const QByteArray& AContenu)
{
    auto flux = std::make_unique<TMemoryStream>();
    flux->WriteBuffer(AContenu.constData(), AContenu.size());
    flux->SetPosition(0);
    return flux;
}

} // namespace

// --- TCacheChiffreur

bool TCacheChiffreur::TryGetChiffreur(const TypeEmpreinteSha256& AEmpreinteSha256, RefPtr<IChiffreur>& AChiffreur)
{
    for (TypeCacheChiffreur& e : FElements)
        if (e.EmpreinteSecret == AEmpreinteSha256) {
            // A hit renews the date, since eviction goes by last use and not by insertion. If the
            // clock was set back, the loop below continues from the latest stored date.
            e.DateDernierAcces = Ms1601VersDateHeure(MsDepuis1601Courant(), true);
            // strictly later than any other, so that the order holds within one millisecond
            for (const TypeCacheChiffreur& autre : FElements)
                if (&autre != &e && autre.DateDernierAcces >= e.DateDernierAcces)
                    e.DateDernierAcces = autre.DateDernierAcces + UneMsEnJours;
            AChiffreur = e.Chiffreur;
            return true;
        }
    return false;
}

// Does not look for a digest already held, so the caller must have missed in TryGetChiffreur
// first, as ChiffreurBlocRsa does. The new entry gets the latest date of all.
void TCacheChiffreur::AjouterChiffreur(const TypeEmpreinteSha256& AEmpreinteSha256, IChiffreur* AChiffreur)
{
    TypeCacheChiffreur nouvel{AEmpreinteSha256, Ms1601VersDateHeure(MsDepuis1601Courant(), true), RefPtr<IChiffreur>(AChiffreur)};
    for (const TypeCacheChiffreur& autre : FElements)
        if (autre.DateDernierAcces >= nouvel.DateDernierAcces) nouvel.DateDernierAcces = autre.DateDernierAcces + UneMsEnJours;
    if (FElements.size() < TailleMaximale) {
        FElements.append(nouvel);
        return;
    }
    // The list is not kept in order of age, so all of it is searched. With dates 5, 3 and 9 the
    // search would end at index 1, whose slot is overwritten; the size does not change.
    qsizetype plusAncien = 0;
    for (qsizetype i = 1; i < FElements.size(); ++i)
        if (FElements[i].DateDernierAcces < FElements[plusAncien].DateDernierAcces) plusAncien = i;
    FElements[plusAncien] = nouvel;
}

// --- TFluxSecuriseDechiffrement

std::unique_ptr<TFluxSecuriseDechiffrement> TFluxSecuriseDechiffrement::CreateChiffreurVelloria(TCacheChiffreur* ACacheChiffreur,
                                                                                                int32_t AVersionMinimale)
{
    const uint32_t e = ConstantesSecurite::ExposantPublicFichiersSecurises;
    // Limbs go from least to most significant: the exponent fits in the first, and zeros pad it to
    // the length of the modulus.
    std::array<uint32_t, ConstantesSecurite::LimbesCleFichiersSecurises> exposant{};
    exposant[0] = e;
    return std::make_unique<TFluxSecuriseDechiffrement>(ACacheChiffreur, AVersionMinimale, exposant,
                                                        ConstantesSecurite::ModuleCleFichiersSecurises,
                                                        ConstantesSecurite::LimbesCleFichiersSecurises);
}

// The one public exponent fills both exponent arguments, as the reader is given no other. A cache
// passed in stays the caller's and must outlive the reader; for null, one is created here and the
// flag has the destructor delete it.
TFluxSecuriseDechiffrement::TFluxSecuriseDechiffrement(TCacheChiffreur* ACacheChiffreur, int32_t AVersionMinimale,
                                                       std::span<const uint32_t> AExposant, std::span<const uint32_t> AModule,
                                                       int32_t AK)
    : FChiffreurAsymetrique(CreerChiffreurEntiersRsa(AExposant, AExposant, AModule, AK)),
      FCacheChiffreur(ACacheChiffreur ? ACacheChiffreur : new TCacheChiffreur),
      FDoitDetruireCacheChiffreur(!ACacheChiffreur),
      FVersionMinimale(AVersionMinimale)
{
}

TFluxSecuriseDechiffrement::~TFluxSecuriseDechiffrement()
{
    if (FDoitDetruireCacheChiffreur) delete FCacheChiffreur;
}

// Gives the session cipher of a block, from the cache when AEmpreinte is found there. A cipher is
// added only after the size and MD5 checks, so a refused block leaves no entry.
RefPtr<IChiffreur> TFluxSecuriseDechiffrement::ChiffreurBlocRsa(const QByteArray& ABloc, const TypeEmpreinteSha256& AEmpreinte)
{
    RefPtr<IChiffreur> c;
    if (FCacheChiffreur->TryGetChiffreur(AEmpreinte, c)) return c;
    const QByteArray clair = FChiffreurAsymetrique->Dechiffrer(ABloc);
    // Must precede the reads below, which go up to byte 47 of the clear block.
    if (clair.size() < TailleBlocClair) throw ExceptionEchecChiffrement();
    const TypeEmpreinteMD5 controle = CalculerEmpreinteMD5Tampon(clair.constData(), 32);
    const auto attendu = controle.Octets();
    if (std::memcmp(attendu.data(), clair.constData() + 32, 16) != 0)
        throw EExceptionChiffrement(QStringLiteral("Contrôle bloc RSA erroné"));
    c = CreerChiffreurAESCBC(clair.left(16), clair.mid(16, 16));
    FCacheChiffreur->AjouterChiffreur(AEmpreinte, c.Get());
    return c;
}

std::unique_ptr<TMemoryStream> TFluxSecuriseDechiffrement::DechiffrerDepuisFichier(const QString& AFichier)
{
    QByteArray octets;
    {
        TFileStream fichier(AFichier, ModesFichier::fmOpenRead);
        const int64_t taille = fichier.GetSize();
        TBinaryFormatter::VerifierTailleBloc(taille);
        octets.resize(qsizetype(taille));
        fichier.ReadBuffer(octets.data(), taille);
    }
    return DechiffrerDepuisOctets(octets);
}

std::unique_ptr<TMemoryStream> TFluxSecuriseDechiffrement::DechiffrerDepuisOctets(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    const FormateurPtr f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    const int32_t premier = f->LireLongInt();
    // Version 1 has no signature: its first integer is the version itself. Then come the RSA
    // block, the compression flag, the content and, last, the SHA-256 of the clear content as hex
    // text.
    if (premier == 1) {
        if (FVersionMinimale > 1)
            throw EFormatException(Format(QStringLiteral("La version 1 est insuffisante : la version %0:d minimum est attendue"),
                                          FVersionMinimale));
        const QByteArray blocRsa = f->LireBytes();
        const RefPtr<IChiffreur> c = ChiffreurBlocRsa(blocRsa, CalculerEmpreinteSha256Octets(blocRsa));
        const bool compresse = f->LireBoolean();
        QByteArray contenu = c->Dechiffrer(f->LireBytes());
        if (compresse) contenu = Inflater(contenu, TailleMaximaleContenu);
        const TypeEmpreinteSha256 attendu = TypeEmpreinteSha256::DepuisHexa(f->LireString());
        if (CalculerEmpreinteSha256Octets(contenu) != attendu) ContenuErrone();
        return EnFlux(contenu);
    }
    if (premier != SignatureFormat)
        throw EFormatException(QStringLiteral("L'en-tête ne correspond pas à un format de fichier connu"));
    const int32_t version = f->LireLongInt();
    // The minimum is tested first: version 2 under a minimum of 4 is reported as insufficient,
    // version 3 under a minimum of 1 as unknown.
    if (version < FVersionMinimale)
        throw EFormatException(Format(QStringLiteral("La version %0:d est insuffisante : la version %1:d minimum est attendue"),
                                      version, FVersionMinimale));
    if (version != 2) throw EFormatException(Format(QStringLiteral("FluxSecurise en version %d inconnu"), version));

    // These fields have fixed widths and no length prefix, so the order and sizes of the reads are
    // the format: one skipped or resized shifts all that follow.
    TypeEmpreinteSha256 sha256;
    f->LireBuffer(sha256.Valeur.data(), 32);
    uint8_t md5[16];
    f->LireBuffer(md5, 16);
    const bool compresse = f->LireBoolean();
    const int64_t taille = f->LireInt64();
    (void)f->LireInt64();   // the file's date: not needed to decipher
    TypeEmpreinteSha256 empreinteBloc;
    f->LireBuffer(empreinteBloc.Valeur.data(), 32);
    // a size the content cannot have is refused before anything is deciphered or inflated
    if (taille < 0 || taille > TailleMaximaleContenu) ContenuErrone();
    const QByteArray blocRsa = f->LireBytes();
    const RefPtr<IChiffreur> c = ChiffreurBlocRsa(blocRsa, empreinteBloc);
    const QByteArray chiffre = f->LireBytes();
    // CBC output is never shorter than its clear content. Compressed content may well be shorter
    // than the announced size, hence the condition.
    if (!compresse && chiffre.size() < taille) ContenuErrone();
    QByteArray contenu = c->Dechiffrer(chiffre);
    if (compresse) contenu = Inflater(contenu, taille);
    // The comparisons are on the clear, inflated content, with the cheap size test before the two
    // digests.
    if (contenu.size() != taille || CalculerEmpreinteSha256Octets(contenu) != sha256
        || std::memcmp(CalculerEmpreinteMD5Octets(contenu).Octets().data(), md5, 16) != 0)
        ContenuErrone();
    return EnFlux(contenu);
}
