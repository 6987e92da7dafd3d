/*
 * Turns orders into frames and takes them back out of a receive buffer, along with the two kinds
 * of content they carry. EncoderOrdre writes a 21-byte block head and the parameters, deflates the
 * block if it is an ordinary order, and puts a 13-byte frame head before it. ExtraireOrdre goes
 * the other way: it checks the frame head, waits for the whole block, inflates it if needed and
 * lets DecoderBloc check and split it. Integers are little-endian throughout. The zlib states are
 * kept per thread, so threads can encode and decode at the same time without a lock.
 */
#include "sessions/tcp/TramesTcp.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/VueOctets.h"
#include <QtEndian>
#include <zlib.h>

VW_RESOURCESTRING(SMauvaisFormatPaquet, "Mauvais format de paquet");
VW_RESOURCESTRING(SVersionNonSupportee, "Version %d non supportée");
VW_RESOURCESTRING(SSignatureTcpInconnue, "Signature inconnue \"%x\"");
// Shared by three checks: the frame's announced length, the block's parameter length and the
// inflated size.
VW_RESOURCESTRING(STailleErronee, "Taille erronée !");
// Wraps the message of an error met while decoding, for example "Exception (Taille erronée !)
// pendant le décodage de l'ordre".
VW_RESOURCESTRING(SExceptionDecodage, "Exception (%s) pendant le décodage de l'ordre");
VW_RESOURCESTRING(SDonneesCompresseesIncorrectes, "Données compressées incorrectes");
VW_RESOURCESTRING(SFormatFluxIncorrect, "Format de flux incorrect");

EMauvaiseVersionPaquet::EMauvaiseVersionPaquet() : Exception(LoadResString(SMauvaisFormatPaquet)) {}

namespace TramesTcp {

namespace {

// Appends the value in little-endian order whatever the host's own order is.
template <typename T>
void Ecrire(QByteArray& AOctets, T AValeur)
{
    char o[sizeof(T)];
    qToLittleEndian<T>(AValeur, o);
    AOctets.append(o, sizeof(T));
}

// The address need not be aligned, which matters for fields at offsets such as 9 and 13. The
// caller must have checked that sizeof(T) bytes are there.
template <typename T>
T Lire(const char* AOctets)
{
    return qFromLittleEndian<T>(AOctets);
}

// Written little-endian, the version in the low byte becomes the first byte on the wire, which is
// what lets ExtraireOrdre judge it alone.
uint64_t SignatureVersion()
{
    return ConstantesTcp::Signature | ConstantesTcp::VersionPaquet;
}

// The block of a frame, read back: version, signature, kind, order, id, parameters.
// The parameters are the block's own bytes past its head (its room kept: no copy of a large order).
TypeResultatExtraction DecoderBloc(QByteArray&& ABloc, TypeOrdreTcp& AOrdre)
{
    // Every fixed offset below lies within the head, so this one check covers them all.
    if (ABloc.size() < ConstantesTcp::TailleEnteteBloc) throw EMauvaiseVersionPaquet();
    const char* p = ABloc.constData();
    const uint8_t version = uint8_t(p[0]);
    const uint64_t signature = Lire<uint64_t>(p);
    // Apart from its low byte, the signature must match exactly.
    if (signature != (ConstantesTcp::Signature | version) || (signature & ConstantesTcp::MasqueSignature) != ConstantesTcp::Signature)
        throw EMauvaiseVersionPaquet();
    const uint8_t genre = uint8_t(p[8]);
    const uint32_t ordre = Lire<uint32_t>(p + 9);
    // A kind of 0 skips the checks that tie the version and the order to the kind. For other
    // kinds, a network order under the wrong kind stops the processing without filling AOrdre,
    // while an ordinary order under the wrong kind is an error.
    if (genre != 0) {
        if (version != ConstantesTcp::VersionPaquet) throw EMauvaiseVersionPaquet();
        if (ordre == OrdresTcp::CM_ENVOYER_OrdreReseau) {
            if (genre != ConstantesTcp::GenreOrdreReseau) return TypeResultatExtraction::ArretTraitement;
        } else if (genre != ConstantesTcp::GenreOrdre) {
            throw EMauvaiseVersionPaquet();
        }
    }
    const int32_t ident = Lire<int32_t>(p + 13);
    const uint32_t longueur = Lire<uint32_t>(p + 17);
    // Compared unsigned, so a length with its top bit set is refused as too large instead of
    // becoming negative. With a 30-byte block, 9 bytes follow the head: a length of 10 raises, and
    // a length of 7 is accepted, its 2 extra bytes being left out.
    if (longueur > uint32_t(ABloc.size() - ConstantesTcp::TailleEnteteBloc)) throw Exception(LoadResString(STailleErronee));
    AOrdre.Genre = genre;
    AOrdre.Ordre = ordre;
    AOrdre.IdentConnexion = ident;
    if (!ABloc.isDetached()) {
        // a view of the queue's block, which may hold the next frames' bytes: a view again
        AOrdre.Parametres = VueOctets(ABloc, ConstantesTcp::TailleEnteteBloc, qsizetype(longueur));
        return TypeResultatExtraction::Ordre;
    }
    // Only a block with no other owner gets here, so both calls work on its own storage; on a
    // shared one they would first copy it.
    ABloc.remove(0, ConstantesTcp::TailleEnteteBloc);
    ABloc.truncate(qsizetype(longueur));
    AOrdre.Parametres = std::move(ABloc);
    return TypeResultatExtraction::Ordre;
}

} // namespace

// Network orders travel raw, ordinary ones deflated. For a network order with pieces of 100 and 14
// bytes, p is 114, the frame announces 21 + 114 = 135 bytes and the result holds 148. The last
// piece comes out first, so a caller adds a head after the data it precedes.
QByteArray EncoderOrdre(uint32_t AOrdre, int32_t AIdentConnexion, QList<QByteArray>& APieces)
{
    const uint8_t genre = AOrdre == OrdresTcp::CM_ENVOYER_OrdreReseau ? ConstantesTcp::GenreOrdreReseau : ConstantesTcp::GenreOrdre;
    qsizetype p = 0;
    for (const QByteArray& piece : APieces) p += piece.size();
    const bool brut = genre != ConstantesTcp::GenreOrdre;
    QByteArray bloc;
    // a raw block is written straight after its frame's head: a large order is copied once
    bloc.reserve((brut ? ConstantesTcp::TailleEnteteTrame : 0) + ConstantesTcp::TailleEnteteBloc + p);
    if (brut) {
        Ecrire<uint64_t>(bloc, SignatureVersion());
        bloc.append(char(genre));
        // The length covers the block, its head included, but not the frame's own head.
        Ecrire<int32_t>(bloc, int32_t(ConstantesTcp::TailleEnteteBloc + p));
    }
    Ecrire<uint64_t>(bloc, SignatureVersion());
    bloc.append(char(genre));
    Ecrire<uint32_t>(bloc, AOrdre);
    Ecrire<int32_t>(bloc, AIdentConnexion);
    Ecrire<uint32_t>(bloc, uint32_t(p));
    for (qsizetype i = APieces.size() - 1; i >= 0; --i) {
        bloc.append(APieces[i]);
        // Each piece is released as soon as it is copied, which limits how much is held twice; the
        // list keeps its number of entries.
        APieces[i] = QByteArray();
    }
    if (brut) return bloc;
    // The deflated size is known only now, so this frame's head is written after the block.
    const QByteArray corps = Compresser(bloc);
    QByteArray trame;
    trame.reserve(ConstantesTcp::TailleEnteteTrame + corps.size());
    Ecrire<uint64_t>(trame, SignatureVersion());
    trame.append(char(genre));
    Ecrire<int32_t>(trame, int32_t(corps.size()));
    trame.append(corps);
    return trame;
}

TypeResultatExtraction ExtraireOrdre(TBufferDynamique& ABuffer, const std::function<QString()>& ADescription, int32_t ATailleMax,
                                     TypeOrdreTcp& AOrdre)
{
    // A cap of zero, below zero or above TailleMaxBloc means TailleMaxBloc.
    const int32_t plafond = ATailleMax <= 0 || ATailleMax > ConstantesTcp::TailleMaxBloc ? ConstantesTcp::TailleMaxBloc : ATailleMax;
    try {
        ABuffer.Sauver();
        uint8_t version = 0;
        // The version is judged on one byte, so a peer speaking another version is refused without
        // waiting for a full head.
        if (!ABuffer.Get(&version, 1)) {
            ABuffer.Restaurer();
            return TypeResultatExtraction::Incomplet;
        }
        if (version != ConstantesTcp::VersionPaquet) {
            ABuffer.Clear();
            throw EMauvaisFormatEchangeDonneesException(ADescription(), Format(LoadResString(SVersionNonSupportee), {int32_t(version)}));
        }
        ABuffer.Restaurer();
        // The position is saved again after the restore, so that the exits below can go back to
        // the frame's first byte.
        ABuffer.Sauver();
        char tete[ConstantesTcp::TailleEnteteTrame];
        if (!ABuffer.Get(tete, 8)) {
            ABuffer.Restaurer();
            return TypeResultatExtraction::Incomplet;
        }
        const uint64_t signature = Lire<uint64_t>(tete);
        if ((signature & ConstantesTcp::MasqueSignature) != ConstantesTcp::Signature) {
            ABuffer.Clear();
            throw EMauvaisFormatEchangeDonneesException(ADescription(),
                                                        Format(LoadResString(SSignatureTcpInconnue), {uint64_t(signature)}));
        }
        // The 5 bytes after the signature are the kind and the block's length.
        if (!ABuffer.Get(tete + 8, 5)) {
            ABuffer.Restaurer();
            return TypeResultatExtraction::Incomplet;
        }
        const uint8_t genre = uint8_t(tete[8]);
        const int32_t longueur = Lire<int32_t>(tete + 9);
        // Checked before waiting or making room for the block, so that an announced length cannot
        // reserve more than the cap.
        if (longueur < 0 || longueur > plafond) throw Exception(LoadResString(STailleErronee));
        // The 13 head bytes are already taken, so only the block is counted here. With 60 bytes
        // present out of 100, the position goes back and room is prepared for the whole frame, 113
        // bytes.
        if (ABuffer.GetSize() < longueur) {
            ABuffer.Restaurer();
            // the rest of the frame is received after its start, in place
            ABuffer.PreparerSuite(ConstantesTcp::TailleEnteteTrame + longueur);
            return TypeResultatExtraction::Incomplet;
        }
        QByteArray bloc = ABuffer.Prendre(longueur);
        ABuffer.ReInitSauvegarde();
        // The frame's kind decides on inflation; the kind inside the block is checked afterwards
        // by DecoderBloc. The same cap holds for the inflated size.
        if (genre == ConstantesTcp::GenreOrdre) bloc = Decompresser(bloc, plafond);
        return DecoderBloc(std::move(bloc), AOrdre);
    } catch (const EMauvaisFormatEchangeDonneesException&) {
        // This clause has to precede the one for Exception, its base, which would wrap the error a
        // second time. The buffer was emptied before the throw.
        throw;
    } catch (const EOutOfMemory&) {
        // Running out of memory is not a format error: it passes through unwrapped, without
        // emptying the buffer.
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const Exception& E) {
        // After a bad block the start of the next frame cannot be relied on, so everything
        // buffered is dropped.
        ABuffer.Clear();
        throw EMauvaisFormatEchangeDonneesException(ADescription(), Format(LoadResString(SExceptionDecodage), {E.Message()}));
    }
}

namespace {

// One deflate and one inflate state per thread, reset for each block: a fresh state per order
// would allocate and clear a few hundred KiB every time.
struct TFluxZlib
{
    // Zeroed members make zlib use its default allocators. The streams are handed out by reference
    // because zlib's state points back to its z_stream, which must not be copied or moved.
    z_stream Deflate{};
    z_stream Inflate{};
    // Set only once the init has succeeded: the destructor then ends just the streams that exist,
    // and a failed init is tried again at the next call.
    bool DeflatePret = false;
    bool InflatePret = false;
    ~TFluxZlib()
    {
        if (DeflatePret) deflateEnd(&Deflate);
        if (InflatePret) inflateEnd(&Inflate);
    }
    // The first call initialises the stream and later ones reset it, so the caller gets it ready
    // for a new block. The next call on the same thread ends the use of the previous one.
    z_stream& PourDeflate()
    {
        if (!DeflatePret) {
            if (deflateInit(&Deflate, Z_DEFAULT_COMPRESSION) != Z_OK) throw EOutOfMemory(QStringLiteral("deflateInit"));
            DeflatePret = true;
        } else if (deflateReset(&Deflate) != Z_OK) {
            throw EOutOfMemory(QStringLiteral("deflateReset"));
        }
        return Deflate;
    }
    z_stream& PourInflate()
    {
        if (!InflatePret) {
            if (inflateInit(&Inflate) != Z_OK) throw EOutOfMemory(QStringLiteral("inflateInit"));
            InflatePret = true;
        } else if (inflateReset(&Inflate) != Z_OK) {
            throw EOutOfMemory(QStringLiteral("inflateReset"));
        }
        return Inflate;
    }
};

TFluxZlib& FluxZlib()
{
    thread_local TFluxZlib flux;
    return flux;
}

} // namespace

QByteArray Compresser(const QByteArray& ADonnees)
{
    z_stream& z = FluxZlib().PourDeflate();
    // deflateBound needs an initialised stream. Its bound is large enough for a single deflate
    // call with Z_FINISH, so any result but Z_STREAM_END below is a failure.
    QByteArray sortie(qsizetype(deflateBound(&z, uLong(ADonnees.size()))), Qt::Uninitialized);
    // zlib declares its input as non-const but only reads it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ADonnees.constData()));
    z.avail_in = uInt(ADonnees.size());
    z.next_out = reinterpret_cast<Bytef*>(sortie.data());
    z.avail_out = uInt(sortie.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw EOutOfMemory(QStringLiteral("deflate"));
    sortie.truncate(qsizetype(z.total_out));
    return sortie;
}

QByteArray Decompresser(const QByteArray& ADonnees, int32_t ATailleMax)
{
    z_stream& z = FluxZlib().PourInflate();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ADonnees.constData()));
    z.avail_in = uInt(ADonnees.size());
    QByteArray sortie;
    // grows as the stream says, never past the cap
    qsizetype pas = qMin<qsizetype>(qMax<qsizetype>(ADonnees.size() * 4, 4096), qsizetype(ATailleMax) + 1);
    for (;;) {
        const qsizetype avant = sortie.size();
        const qsizetype morceau = qMin<qsizetype>(pas, qsizetype(ATailleMax) + 1 - avant);
        // A negative cap stops here, before any output is made.
        if (morceau <= 0) throw Exception(LoadResString(STailleErronee));
        sortie.resize(avant + morceau);
        // Recomputed at each turn, as the resize may have moved the array.
        z.next_out = reinterpret_cast<Bytef*>(sortie.data() + avant);
        z.avail_out = uInt(morceau);
        const int r = inflate(&z, Z_NO_FLUSH);
        // Keeps just the bytes inflate wrote, so the next turn continues right after them.
        sortie.resize(avant + morceau - qsizetype(z.avail_out));
        if (sortie.size() > ATailleMax) throw Exception(LoadResString(STailleErronee));
        if (r == Z_STREAM_END) break;
        if (r == Z_MEM_ERROR) throw EOutOfMemory(QStringLiteral("inflate"));
        // Input used up with room still left means the stream is cut short; without this test the
        // loop would ask for more in vain. When the output is full instead, the next turn gives it
        // more room.
        if (r != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) throw Exception(LoadResString(SDonneesCompresseesIncorrectes));
        pas *= 2;
    }
    // The block must be exactly one stream: bytes after its end are refused.
    if (z.avail_in != 0) throw Exception(LoadResString(SDonneesCompresseesIncorrectes));
    return sortie;
}

// Lays out 14 bytes: version at 0, a zero at 1, id at 2, authorisations at 6 and data length at
// 10. LireOrdreReseau uses the last two fields.
QByteArray EnteteOrdreReseau(int32_t AIdentConnexion, uint32_t AAutorisations, int32_t ALongueur)
{
    QByteArray tete;
    tete.append(char(ConstantesTcp::VersionPaquet));
    tete.append('\0');
    Ecrire<int32_t>(tete, AIdentConnexion);
    Ecrire<uint32_t>(tete, AAutorisations);
    Ecrire<int32_t>(tete, ALongueur);
    return tete;
}

bool LireOrdreReseau(const QByteArray& AParametres, uint32_t& AAutorisations, QByteArray& ADonnees)
{
    if (AParametres.size() < ConstantesTcp::TailleEnteteOrdreReseau) return false;
    const char* p = AParametres.constData();
    AAutorisations = Lire<uint32_t>(p + 6);
    const int32_t longueur = Lire<int32_t>(p + 10);
    // A length below what follows the head is accepted, unlike in LireMessageIntermediaire. With
    // 20 bytes of parameters the length may be 0 to 6. On refusal AAutorisations has already been
    // written, but ADonnees has not.
    if (longueur < 0 || longueur > AParametres.size() - ConstantesTcp::TailleEnteteOrdreReseau) return false;
    // a view of the frame: the order's data is not copied out of it
    ADonnees = VueOctets(AParametres, ConstantesTcp::TailleEnteteOrdreReseau, longueur);
    return true;
}

// The two identifiers take 16 bytes each, so the exchange id is at 32, the authorisations at 36
// and the length at 40, the offsets LireMessageIntermediaire reads.
QByteArray EnteteMessageIntermediaire(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                      uint32_t AAutorisations, int32_t ALongueur)
{
    QByteArray octets;
    octets.reserve(ConstantesTcp::TailleEnteteMessageIntermediaire);
    octets.append(AIdSource.ToBytes());
    octets.append(AIdCible.ToBytes());
    Ecrire<int32_t>(octets, AIdEchange);
    Ecrire<uint32_t>(octets, AAutorisations);
    Ecrire<int32_t>(octets, ALongueur);
    return octets;
}

QByteArray EncoderMessageIntermediaire(const TypeMessageIntermediaire& AMessage)
{
    QByteArray octets = EnteteMessageIntermediaire(AMessage.IdSource, AMessage.IdCible, AMessage.IdEchange, AMessage.Autorisations,
                                                   int32_t(AMessage.Donnees.size()));
    // Makes room for head and data together, so the append need not grow the array again.
    octets.reserve(ConstantesTcp::TailleEnteteMessageIntermediaire + AMessage.Donnees.size());
    octets.append(AMessage.Donnees);
    return octets;
}

TypeMessageIntermediaire LireMessageIntermediaire(const QByteArray& AOctets)
{
    if (AOctets.size() < ConstantesTcp::TailleEnteteMessageIntermediaire) throw Exception(LoadResString(SFormatFluxIncorrect));
    const char* p = AOctets.constData();
    const int32_t longueur = Lire<int32_t>(p + 40);
    // The length must match exactly: a 50-byte message has to announce 6, and both 5 and 7 raise.
    if (longueur < 0 || longueur != AOctets.size() - ConstantesTcp::TailleEnteteMessageIntermediaire)
        throw Exception(LoadResString(SFormatFluxIncorrect));
    TypeMessageIntermediaire m;
    m.IdSource = TGUID::FromBytes(reinterpret_cast<const uint8_t*>(p));
    m.IdCible = TGUID::FromBytes(reinterpret_cast<const uint8_t*>(p + 16));
    m.IdEchange = Lire<int32_t>(p + 32);
    m.Autorisations = Lire<uint32_t>(p + 36);
    m.Donnees = VueOctets(AOctets, ConstantesTcp::TailleEnteteMessageIntermediaire, longueur);
    return m;
}

} // namespace TramesTcp
