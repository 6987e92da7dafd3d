/*
 * Turns values into the binary wire encoding and back, over the stream FFlux held by the base
 * class. Fixed-size values go through EcrireOctets and LireOctets, which raise when the stream
 * moves fewer bytes than asked. Ecrire and Lire choose an encoding from run-time type information,
 * call themselves for array elements and leave other kinds to TCustomFormateur. Since nothing in
 * the stream says what comes next, reads must follow the order, types and options of the writes.
 * Announced lengths are checked against what the stream has left or, if it cannot tell, memory
 * grows as bytes arrive.
 */
#include "serialisation/BinaryFormatter.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/TailleEnsemble.h"
#include "serialisation/Utf8Bmp.h"
#include <algorithm>
#include <cstring>

// The number is 2 for blocks, whose length is signed, and 4 for whole streams, whose size is
// unsigned.
VW_RESOURCESTRING(SElementsTropGros, "Les éléments de plus de %d Go ne sont pas gérés.");
VW_RESOURCESTRING(SElementsSansTypeInfo,
                  "Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution");

namespace {

constexpr int64_t TailleMorceau = 1024 * 1024;   // streams are copied by pieces of at most 1 MiB
// The first length that no longer fits a signed 32-bit integer, hence the >= in
// VerifierTailleBloc. LimiteFlux is the last size that fits an unsigned one, hence the > in
// EcrireFlux.
constexpr int64_t LimiteBloc = 0x80000000ll;
constexpr int64_t LimiteFlux = 0xFFFFFFFFll;

// Bits count from the lowest of the first byte: bit 9 is mask 0x02 of byte 1.
bool BitActif(const uint8_t* AOctets, int32_t ABit)
{
    return (AOctets[ABit / 8] >> (ABit % 8) & 1) != 0;
}

} // namespace

// Looks at FFlux, not AFlux: with a null AFlux the base makes a stream of its own, so the class
// can be tested only after the base constructor has run.
TBinaryFormatter::TBinaryFormatter(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux)
    : inherited(AEncodage, AFlux, ALibererFlux), FFluxMemoire(nullptr)
{
    // in-place decoding only for the memory streams themselves: a descendant may read differently
    const TClass c = FFlux->ClassType();
    if (c == TMemoryStream::StaticClass() || c == TBytesStream::StaticClass())
        FFluxMemoire = static_cast<TMemoryStream*>(FFlux);
}

void TBinaryFormatter::ErreurEcriture()
{
    throw Exception(LoadResString(SErreurEcritureDansLeFlux));
}

void TBinaryFormatter::ErreurLecture()
{
    throw Exception(LoadResString(SErreurLectureDuFlux));
}

// Callers write the length as an int32_t after this check: 0x7FFFFFFF passes, while 0x80000000
// would come out negative.
void TBinaryFormatter::VerifierTailleBloc(int64_t ATaille)
{
    if (ATaille >= LimiteBloc) throw Exception(Format(LoadResString(SElementsTropGros), 2));
}

// One byte. A bool that goes through Ecrire is an enumeration and takes four, so the two forms
// must not be mixed between writer and reader.
void TBinaryFormatter::EcrireBoolean(bool AValeur)
{
    EcrireBrut(uint8_t(AValeur ? 1 : 0));
}

bool TBinaryFormatter::LireBoolean()
{
    return LireBrut<uint8_t>() != 0;   // any other byte than 0 is true: a bool holds no other value
}

QByteArray TBinaryFormatter::Encoder(const QString& AChaine) const
{
    switch (FEncodage) {
    case QStringConverter::Utf8: return AChaine.toUtf8();
    case QStringConverter::Latin1: return AChaine.toLatin1();
    case QStringConverter::Utf16LE:
        // The host is little-endian, so the string's own memory is already UTF-16LE, two bytes a
        // unit.
        return QByteArray(reinterpret_cast<const char*>(AChaine.utf16()), AChaine.size() * 2);
    default: {
        QStringEncoder e(FEncodage, QStringConverter::Flag::Stateless);
        return e.encode(AChaine);
    }
    }
}

// Malformed text is not refused: Qt puts replacement characters in its place.
QString TBinaryFormatter::Decoder(const char* AOctets, qsizetype ATaille) const
{
    switch (FEncodage) {
    case QStringConverter::Utf8: {
        QString s;
        if (Utf8Bmp::Decoder(AOctets, ATaille, s)) return s;
        // fromUtf8 drops a leading byte-order mark; here it is data
        if (ATaille >= 3 && std::memcmp(AOctets, "\xEF\xBB\xBF", 3) == 0)
            return QChar(0xFEFF) + QString::fromUtf8(AOctets + 3, ATaille - 3);
        return QString::fromUtf8(AOctets, ATaille);
    }
    case QStringConverter::Latin1: return QString::fromLatin1(AOctets, ATaille);
    case QStringConverter::Utf16LE: {
        // Halving drops an odd last byte: 5 bytes give 2 units, copied from the first 4.
        QString s(ATaille / 2, Qt::Uninitialized);
        std::memcpy(s.data(), AOctets, size_t(ATaille / 2 * 2));
        return s;
    }
    default: {
        // a leading byte-order mark is data here, not a marker to drop
        QStringDecoder d(FEncodage, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return d.decode(QByteArrayView(AOctets, ATaille));
    }
    }
}

void TBinaryFormatter::EcrireString(const QString& AValeur)
{
    if (FEncodage == QStringConverter::Utf8 && AValeur.size() <= 256) {
        // short strings without surrogates, the common case: encoded on the stack; pairs and
        // lone halves as Qt encodes them
        if (const int64_t n = Utf8Bmp::Taille(AValeur); n >= 0) {
            // A UTF-16 unit outside the surrogates takes at most 3 bytes in UTF-8, so 256 units
            // and the length fit in 772 bytes. Raising the limit of 256 means raising this size
            // with it.
            char tampon[4 + 3 * 256];
            const int32_t n32 = int32_t(n);
            std::memcpy(tampon, &n32, 4);
            Utf8Bmp::Ecrire(AValeur, n, tampon + 4);
            // Length and text leave in a single write, with the same bytes EcrireBytes would
            // produce: "€" gives 03 00 00 00 E2 82 AC.
            EcrireOctets(tampon, 4 + n32);
            return;
        }
    }
    EcrireBytes(Encoder(AValeur));
}

QString TBinaryFormatter::LireString()
{
    if (FFluxMemoire) {
        // decode in place, without a virtual call nor a copy of the bytes
        const int64_t pos = FFluxMemoire->PositionMemoire();
        const int64_t restant = FFluxMemoire->TailleMemoire() - pos;
        if (pos >= 0 && restant >= 4) {
            const char* p = FFluxMemoire->Memory() + pos;
            int32_t n;
            std::memcpy(&n, p, 4);
            // With 10 bytes left, 4 hold the length, so n may be 6 at most. The position moves
            // only once this has passed.
            if (n >= 0 && n <= restant - 4) {
                FFluxMemoire->AvancerMemoire(4 + n);
                return n == 0 ? QString() : Decoder(p + 4, n);
            }
        }
        // otherwise the checked path below refuses it
    }
    // The path above consumed nothing when it gave up, so LireBytes reads the same length again
    // and raises the error that fits.
    const QByteArray b = LireBytes();
    return Decoder(b.constData(), b.size());
}

void TBinaryFormatter::EcrireGUID(const TGUID& AValeur)
{
    uint8_t o[16];
    AValeur.ToBytes(o);
    EcrireOctets(o, 16);
}

TGUID TBinaryFormatter::LireGUID()
{
    uint8_t o[16];
    LireOctets(o, 16);
    return TGUID::FromBytes(o);
}

void TBinaryFormatter::EcrireBytes(const QByteArray& AValeur)
{
    // Checked before the length is written, so a refused block leaves nothing in the stream.
    VerifierTailleBloc(AValeur.size());
    EcrireBrut(int32_t(AValeur.size()));
    EcrireOctets(AValeur.constData(), AValeur.size());
}

QByteArray TBinaryFormatter::LireBytes()
{
    const int32_t n = LireBrut<int32_t>();
    // A negative length raises ERangeError; one that merely exceeds the stream raises a plain
    // Exception. The tests tell the two apart.
    if (n < 0) throw ERangeError(LoadResString(SErreurLectureDuFlux));
    if (n == 0) return {};
    // A negative answer means that the stream does not know how much is left, as with a pipe.
    const int64_t restant = FFlux->Restant();
    if (restant >= 0) {
        // nothing is allocated for bytes that are not there
        if (n > restant) ErreurLecture();
        QByteArray b(n, Qt::Uninitialized);
        LireOctets(b.data(), n);
        return b;
    }
    // a stream that cannot tell: grow with what actually arrives
    QByteArray b;
    // A length of 2.5 MiB is read as 1, 1 and 0.5 MiB. If 2 GiB are announced and 1 KiB is there,
    // the first piece already fails, after about 1 MiB was reserved.
    while (b.size() < n) {
        const qsizetype debut = b.size();
        const qsizetype morceau = qsizetype(std::min<int64_t>(TailleMorceau, n - debut));
        b.resize(debut + morceau);
        LireOctets(b.data() + debut, morceau);
    }
    return b;
}

void TBinaryFormatter::EcrireFlux(TStream* AFlux)
{
    const int64_t taille = AFlux->GetSize();
    if (taille > LimiteFlux) throw Exception(Format(LoadResString(SElementsTropGros), 4));
    EcrireBrut(uint32_t(taille));
    if (taille == 0) return;
    // Done after the empty case, so an empty stream is not moved; any other is left where the last
    // read ended.
    AFlux->SetPosition(0);
    QByteArray morceau(qsizetype(std::min(taille, TailleMorceau)), Qt::Uninitialized);
    int64_t copie = 0;
    while (copie < taille) {
        // A read may return less than asked, hence the loop. Asking for no more than the announced
        // size keeps out bytes added to the source meanwhile.
        const int64_t n = AFlux->Read(morceau.data(), std::min<int64_t>(morceau.size(), taille - copie));
        if (n <= 0) break;
        EcrireOctets(morceau.constData(), n);
        copie += n;
    }
    // The size is already written by then, so a source that ends early must raise: a reader would
    // take the following values for the missing bytes.
    if (copie != taille) ErreurEcriture();
}

void TBinaryFormatter::LireFlux(TStream* AFlux)
{
    // Read as unsigned and widened, so FFFFFFFF means 4294967295 bytes and not -1.
    const int64_t taille = LireBrut<uint32_t>();
    if (taille == 0) return;
    const int64_t restant = FFlux->Restant();
    if (restant >= 0 && taille > restant) ErreurLecture();
    QByteArray morceau(qsizetype(std::min(taille, TailleMorceau)), Qt::Uninitialized);
    int64_t copie = 0;
    while (copie < taille) {
        const int64_t n = std::min<int64_t>(morceau.size(), taille - copie);
        LireOctets(morceau.data(), n);
        // Pieces are handed over as they come; when a later read fails, AFlux keeps the ones
        // already written.
        AFlux->WriteBuffer(morceau.constData(), n);
        copie += n;
    }
}

// Calls Read directly because running out of bytes is an answer here, not an error. The stream
// must be able to go back to an earlier position.
bool TBinaryFormatter::LireSiOctetsEgaux(const QByteArray& AOctets)
{
    VerifierTailleBloc(AOctets.size());
    const int64_t position = FFlux->GetPosition();
    int32_t longueur = 0;
    bool egaux = FFlux->Read(&longueur, 4) == 4 && longueur == AOctets.size();
    if (egaux && !AOctets.isEmpty()) {
        // Sized from the expected bytes, whose length has just matched, never from an unchecked
        // length in the stream.
        QByteArray lus(AOctets.size(), Qt::Uninitialized);
        egaux = FFlux->Read(lus.data(), lus.size()) == lus.size() && lus == AOctets;
    }
    if (!egaux) FFlux->SetPosition(position);
    return egaux;
}

bool TBinaryFormatter::LireSiChaineEgale(const QString& AChaine)
{
    return LireSiOctetsEgaux(Encoder(AChaine));
}

bool TBinaryFormatter::LireSiEntierEgal(int32_t AValeur)
{
    const int64_t position = FFlux->GetPosition();
    int32_t v = 0;
    if (FFlux->Read(&v, 4) == 4 && v == AValeur) return true;
    FFlux->SetPosition(position);
    return false;
}

// A lower bound on the bytes one element takes, which LireNombreElements uses to refuse impossible
// counts. A figure too low weakens the check, but one above the true size would refuse good
// arrays.
int32_t TBinaryFormatter::TailleMinimale(const TTypeInfo* AInfo, uint8_t AOptions)
{
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger: return TailleOrdinal(AInfo->OrdType);
    case TTypeKind::tkInt64: return 8;
    case TTypeKind::tkFloat: return AInfo->FloatType == TFloatType::ftSingle ? 4 : 8;
    case TTypeKind::tkWChar: return 2;
    case TTypeKind::tkSet:
        if (AOptions & OptionByName) return 4;
        return TailleEnsembleEnOctets(int32_t(AInfo->CompType->MinValue), int32_t(AInfo->CompType->MaxValue), false);
    case TTypeKind::tkEnumeration:   // an ordinal or a name: 4 bytes at least
    case TTypeKind::tkUString:
    case TTypeKind::tkClassRef:
    case TTypeKind::tkDynArray: return 4;
    default: return 1;
    }
}

void TBinaryFormatter::Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo)
{
    switch (AInfo->Kind) {
    case TTypeKind::tkEnumeration:
        if (AOptions & OptionByName) break;
        {
            const int64_t o = LireOrdinal(AValeur, AInfo->OrdType);
            if (o < AInfo->MinValue || o > AInfo->MaxValue) throw ERangeError(LoadResString(SErreurEcritureDansLeFlux));
            // Four bytes whatever the storage size of the enumeration: ordinal 2 held in one byte
            // is written 02 00 00 00.
            EcrireBrut(int32_t(o));
        }
        return;
    case TTypeKind::tkSet:
        if (AOptions & OptionByName) break;
        {
            const int32_t m = int32_t(AInfo->CompType->MinValue), M = int32_t(AInfo->CompType->MaxValue);
            // Only the bytes that hold m to M travel. For 3..10, base is 0 and nb is 2, and bits 0
            // to 2 and 11 to 15 must be clear; a lowest value of 9 would give base 8.
            const int32_t base = m / 8 * 8, nb = TailleEnsembleEnOctets(m, M, false);
            const auto* octets = static_cast<const uint8_t*>(AValeur);
            for (int32_t b = 0; b < nb * 8; ++b)
                if (BitActif(octets, b) && (base + b < m || base + b > M))
                    throw ERangeError(LoadResString(SErreurEcritureDansLeFlux));
            EcrireOctets(octets, nb);
        }
        return;
    case TTypeKind::tkDynArray: {
        // Tested before the count is written, and so even for an empty array.
        if (!AInfo->ElType) throw Exception(Format(LoadResString(SElementsSansTypeInfo), AInfo->Nom));
        const int64_t n = AInfo->Tableau->Longueur(AValeur);
        VerifierTailleBloc(n);
        EcrireBrut(int32_t(n));
        void* tableau = const_cast<void*>(AValeur);   // only read
        for (int64_t i = 0; i < n; ++i) Ecrire(AInfo->Tableau->Element(tableau, i), AOptions, AInfo->ElType);
        return;
    }
    default: break;
    }
    // Reached by the "by name" forms and by the kinds without a case above; the base raises for
    // those it cannot encode.
    TCustomFormateur::Ecrire(AValeur, AOptions, AInfo);
}

void TBinaryFormatter::Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo)
{
    switch (AInfo->Kind) {
    case TTypeKind::tkEnumeration:
        if (AOptions & OptionByName) break;
        {
            int64_t o = LireBrut<int32_t>();
            if (o < AInfo->MinValue || o > AInfo->MaxValue) {
                if (!(AOptions & OptionTolerantRead)) throw ERangeError(LoadResString(SErreurLectureDuFlux));
                // The four bytes are consumed either way, so a tolerant read replaces the value
                // and stays in step with the stream.
                o = AInfo->MinValue;
            }
            EcrireOrdinal(AVariable, AInfo->OrdType, o);
        }
        return;
    case TTypeKind::tkSet:
        if (AOptions & OptionByName) break;
        {
            const int32_t m = int32_t(AInfo->CompType->MinValue), M = int32_t(AInfo->CompType->MaxValue);
            const int32_t base = m / 8 * 8, nb = TailleEnsembleEnOctets(m, M, false);
            auto* octets = static_cast<uint8_t*>(AVariable);
            LireOctets(octets, nb);
            // The variable can be wider than the encoding: a set of 0..19 reads 3 bytes into 4.
            // The rest is cleared so that old contents do not end up in the set.
            std::memset(octets + nb, 0, size_t(ArrondirTailleEnsemble(nb) - nb));
            for (int32_t b = 0; b < nb * 8; ++b)
                if (BitActif(octets, b) && (base + b < m || base + b > M)) {
                    if (!(AOptions & OptionTolerantRead)) throw ERangeError(LoadResString(SErreurLectureDuFlux));
                    // For 3..10, the bytes 01 01 have bits 0 and 8 set: bit 0 is cleared and 8 is
                    // kept.
                    octets[b / 8] = uint8_t(octets[b / 8] & ~(1u << (b % 8)));
                }
        }
        return;
    case TTypeKind::tkDynArray: {
        if (!AInfo->ElType) throw Exception(Format(LoadResString(SElementsSansTypeInfo), AInfo->Nom));
        const int32_t n = LireNombreElements(this, TailleMinimale(AInfo->ElType, AOptions));
        LireElementsAnnonces(
            this, n, [&](int64_t ATaille) { AInfo->Tableau->Redimensionner(AVariable, ATaille); },
            [&](int64_t ADebut, int64_t AFin) {
                // The address is asked for again for each element, because enlarging the array
                // between two batches may move it.
                for (int64_t i = ADebut; i < AFin; ++i) Lire(AInfo->Tableau->Element(AVariable, i), AOptions, AInfo->ElType);
            });
        return;
    }
    default: break;
    }
    TCustomFormateur::Lire(AVariable, AOptions, AInfo);
}
