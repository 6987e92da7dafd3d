/*
 * Checks the formatter against fixed byte sequences, then against truncated, oversized and
 * out-of-range input. Several tests are tables whose rows hold a stream's bytes, an action on a
 * formatter and the expected outcome, run by a loop that builds a new stream and formatter for
 * each row, so that rows do not affect one another. Memory, device and pipe streams all appear
 * because reading takes a different path for each. Refusals are compared by their full text as
 * MessageDe gives it, class name first. The last tests cover the stream a formatter makes for
 * itself and the reference counts of its context.
 */
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ContexteSerialisation.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"
#include "testing/FluxTube.h"
#include "testing/PlusGrandeAllocation.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <QBuffer>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>

namespace {

// Ordinals run from 0 to 2, so 3 is the first value to be refused.
VW_ENUM(TypeCouleur, uint8_t, coRouge, coVert, coBleu);
// Twenty values need 20 bits, which is 3 bytes on the wire but 4 in memory; the set tests rely on
// that difference.
VW_ENUM(TypeVingt, uint8_t, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17, v18, v19);
// Starting at 3 leaves unused bits on both sides of a raw set, 0 to 2 and 11 to 15, so that both
// bounds can be tested.
VW_ENUM(TypeTroisDix, uint16_t, t3 = 3, t4, t5, t6, t7, t8, t9, t10);

QByteArray Hex(const char* AHex)
{
    return QByteArray::fromHex(AHex);   // spaces are skipped
}

// One row of the wire table: ecrire must produce exactly octets, and relire must consume them all.
// A null relire makes a row that is checked in writing only.
struct Vecteur
{
    const char* cas;
    std::function<void(TBinaryFormatter&)> ecrire;
    QByteArray octets;
    std::function<void(TBinaryFormatter&)> relire;   // reads it back and checks the value
};

// Goes through the run-time type of T to reach Ecrire, which is protected. The bytes can differ
// from those of the direct methods: true takes four bytes here and one with EcrireBoolean.
template <typename T>
void EcrireType(TBinaryFormatter& F, const T& AValeur, uint8_t AOptions = 0)
{
    F.GetMethodesParametrees()->EcrireValeur(AValeur, AOptions);
}
// T and the options must be those used in writing, as the stream does not record them.
template <typename T>
T LireType(TBinaryFormatter& F, uint8_t AOptions = 0)
{
    return F.GetMethodesParametrees()->LireValeur<T>(AOptions);
}

} // namespace

// Every byte sequence the wire format fixes, written, compared byte for byte and read back.
TEST(BinaryFormatter, WireVectors)
{
    // Its sixteen bytes all differ, so any swap shows. The first three groups come out with their
    // bytes reversed, 00112233 as 33 22 11 00, and the last eight bytes keep their order.
    const TGUID guid = TGUID::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    using Vingt = EnumSet<TypeVingt>;
    using TroisDix = EnumSet<TypeTroisDix>;
    // Some rows aim at a branch. The 300 euro signs exceed the 256 units that EcrireString encodes
    // on the stack, and take 900 bytes. In the raw set 0..19, members 0, 9 and 19 are bit 0 of
    // byte 0, bit 1 of byte 1 and bit 3 of byte 2, hence 01 02 08. For 3..10, members 3 and 10
    // give 08 04. The length 16000000 before the exception's class name is 22, its number of
    // letters.
    const Vecteur vecteurs[] = {
        {"empty string", [](auto& F) { F.EcrireString(QString()); }, Hex("00000000"),
         [](auto& F) { EXPECT_EQ(F.LireString(), QString()); }},
        {"é in UTF-8", [](auto& F) { F.EcrireString(QStringLiteral("é")); }, Hex("02000000 C3A9"),
         [](auto& F) { EXPECT_EQ(F.LireString(), QStringLiteral("é")); }},
        {"long string", [](auto& F) { F.EcrireString(QString(300, QChar(0x20AC))); },
         ChaineUtf8(QString(300, QChar(0x20AC)).toUtf8().constData()),
         [](auto& F) { EXPECT_EQ(F.LireString(), QString(300, QChar(0x20AC))); }},
        {"GUID, Windows layout", [&](auto& F) { F.EcrireGUID(guid); }, Hex("33221100 5544 7766 8899AABBCCDDEEFF"),
         [&](auto& F) { EXPECT_EQ(F.LireGUID(), guid); }},
        {"nil object", [](auto& F) { F.SerialiserInterface(nullptr, TFSTout::Classe()); }, Hex("03000000 4E494C"),
         [](auto& F) { EXPECT_EQ(F.DeserialiserInterface(TFSTout::Classe()), nullptr); }},
        {"nil class", [](auto& F) { F.EcrireClasse(nullptr); }, ChaineUtf8("NIL"),
         [](auto& F) { EXPECT_EQ(F.LireClasse(), nullptr); }},
        {"class by its name in capitals", [](auto& F) { F.EcrireClasse(TErreur::StaticClass()); }, ChaineUtf8("TERREUR"),
         [](auto& F) { EXPECT_EQ(F.LireClasse(), TErreur::StaticClass()); }},
        {"serialisable exception", [](auto& F) { EExceptionSerialisable e("abc"); F.SerialiserObjet(&e, TFSTout::Classe()); },
         Hex("16000000") + "EEXCEPTIONSERIALISABLE" + Hex("03000000") + "abc",
         [](auto& F) {
             // The object read back belongs to the caller, so it is held by a unique_ptr and freed
             // even when a check below leaves the lambda early.
             std::unique_ptr<TObject> o(F.DeserialiserObjet(TFSTout::Classe()));
             auto* e = dynamic_cast<EExceptionSerialisable*>(o.get());
             // ASSERT leaves the lambda on failure, which keeps the next line from using a null
             // pointer. The table's loop still goes on.
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->Message(), "abc");
         }},
        {"exception with an empty title",
         [](auto& F) { EExceptionSerialisableAvecTitre e("m"); F.SerialiserObjet(&e, TFSTout::Classe()); },
         ChaineUtf8("EEXCEPTIONSERIALISABLEAVECTITRE") + ChaineUtf8("m") + Hex("00000000"), nullptr},
        {"Boolean", [](auto& F) { F.EcrireBoolean(true); }, Hex("01"), [](auto& F) { EXPECT_TRUE(F.LireBoolean()); }},
        {"Boolean through Ecrire", [](auto& F) { EcrireType(F, true); }, Hex("01000000"),
         [](auto& F) { EXPECT_TRUE(LireType<bool>(F)); }},
        {"Boolean by name", [](auto& F) { EcrireType(F, false, OptionByName); }, ChaineUtf8("False"),
         [](auto& F) { EXPECT_FALSE(LireType<bool>(F, OptionByName)); }},
        {"enumeration by ordinal", [](auto& F) { EcrireType(F, TypeCouleur::coBleu); }, Hex("02000000"),
         [](auto& F) { EXPECT_EQ(LireType<TypeCouleur>(F), TypeCouleur::coBleu); }},
        {"enumeration by name", [](auto& F) { EcrireType(F, TypeCouleur::coBleu, OptionByName); }, ChaineUtf8("coBleu"),
         [](auto& F) { EXPECT_EQ(LireType<TypeCouleur>(F, OptionByName), TypeCouleur::coBleu); }},
        {"16-bit enumeration by ordinal", [](auto& F) { EcrireType(F, TypeTroisDix::t10); }, Hex("0A000000"),
         [](auto& F) { EXPECT_EQ(LireType<TypeTroisDix>(F), TypeTroisDix::t10); }},
        {"set 0..19 raw: 3 bytes", [](auto& F) { EcrireType(F, Vingt{TypeVingt::v0, TypeVingt::v9, TypeVingt::v19}); },
         Hex("01 02 08"),
         [](auto& F) {
             Vingt v;
             std::memset(v.Octets(), 0xFF, sizeof v);   // the fourth storage byte must come back zero
             // Lire is called on the prepared variable because LireType returns a new value, in
             // which a byte left uncleared might pass unseen.
             F.GetMethodesParametrees()->Lire(&v, 0, TypeInfo<Vingt>());
             EXPECT_EQ(v, (Vingt{TypeVingt::v0, TypeVingt::v9, TypeVingt::v19}));
             EXPECT_EQ(v.Octets()[3], 0);
         }},
        {"set 3..10 raw", [](auto& F) { EcrireType(F, TroisDix{TypeTroisDix::t3, TypeTroisDix::t10}); }, Hex("08 04"),
         [](auto& F) { EXPECT_EQ(LireType<TroisDix>(F), (TroisDix{TypeTroisDix::t3, TypeTroisDix::t10})); }},
        {"set 3..10 by name",
         [](auto& F) { EcrireType(F, TroisDix{TypeTroisDix::t10, TypeTroisDix::t3}, OptionByName); },
         Hex("02000000") + ChaineUtf8("t3") + ChaineUtf8("t10"),
         [](auto& F) {
             // The set was built as t10 then t3, yet the names are expected in ascending order,
             // because a set does not keep the order of insertion.
             EXPECT_EQ(LireType<TroisDix>(F, OptionByName), (TroisDix{TypeTroisDix::t3, TypeTroisDix::t10}));
         }},
        {"empty set by name", [](auto& F) { EcrireType(F, TroisDix{}, OptionByName); }, Hex("00000000"),
         [](auto& F) { EXPECT_TRUE(LireType<TroisDix>(F, OptionByName).EstVide()); }},
        {"dynamic array of enumerations", [](auto& F) { EcrireType(F, QList<TypeCouleur>{TypeCouleur::coVert}); },
         Hex("01000000 01000000"),
         [](auto& F) { EXPECT_EQ(LireType<QList<TypeCouleur>>(F), QList<TypeCouleur>{TypeCouleur::coVert}); }},
        {"typed integers and floats",
         [](auto& F) {
             // -2 on 16 bits is FE FF. The float 1.0 is 0x3F800000, hence 00 00 80 3F. The string
             // has its length in front even when written by type.
             EcrireType<int16_t>(F, -2);
             EcrireType<uint64_t>(F, 1);
             EcrireType<float>(F, 1.0f);
             EcrireType<QString>(F, QStringLiteral("x"));
         },
         Hex("FEFF 0100000000000000 0000803F") + ChaineUtf8("x"),
         [](auto& F) {
             EXPECT_EQ(LireType<int16_t>(F), -2);
             EXPECT_EQ(LireType<uint64_t>(F), 1u);
             EXPECT_EQ(LireType<float>(F), 1.0f);
             EXPECT_EQ(LireType<QString>(F), "x");
         }},
        {"primitives, little-endian",
         [](auto& F) {
             // The eight values take 1 + 2 + 4 + 4 + 8 + 8 + 8 + 2 = 37 bytes, with no padding
             // between them. A date travels as its double: 2.5 is 0x4004000000000000, written 00
             // 00 00 00 00 00 04 40.
             F.EcrireShortInt(-1);
             F.EcrireWord(0x1234);
             F.EcrireInteger(-2);
             F.EcrireCardinal(0xDEADBEEF);
             F.EcrireInt64(-3);
             F.EcrireDouble(1.0);
             F.EcrireTDateTime(2.5);
             F.EcrireChar(QChar(0x00E9));
         },
         Hex("FF 3412 FEFFFFFF EFBEADDE FDFFFFFFFFFFFFFF 000000000000F03F 0000000000000440 E900"),
         [](auto& F) {
             EXPECT_EQ(F.LireShortInt(), -1);
             EXPECT_EQ(F.LireWord(), 0x1234);
             EXPECT_EQ(F.LireInteger(), -2);
             EXPECT_EQ(F.LireCardinal(), 0xDEADBEEF);
             EXPECT_EQ(F.LireInt64(), -3);
             EXPECT_EQ(F.LireDouble(), 1.0);
             EXPECT_EQ(F.LireTDateTime(), 2.5);
             EXPECT_EQ(F.LireChar(), QChar(0x00E9));
         }},
        {"byte array and raw buffer",
         [](auto& F) {
             // The length is given because the array starts with a zero byte, at which a plain C
             // string would end.
             F.EcrireBytes(QByteArray("\x00\xFF", 2));
             F.EcrireBuffer("ab", 2);
         },
         Hex("02000000 00FF 6162"),
         [](auto& F) {
             // EcrireBytes wrote a length, so nothing need be known here. EcrireBuffer wrote none,
             // and the reader has to ask for exactly 2 bytes.
             EXPECT_EQ(F.LireBytes(), QByteArray("\x00\xFF", 2));
             char b[2];
             F.LireBuffer(b, 2);
             EXPECT_EQ(QByteArray(b, 2), "ab");
         }},
        {"integer arrays", [](auto& F) { F.EcrireTableauEntiers({}); F.EcrireTableauEntiers({1, -1}); },
         Hex("00000000 02000000 01000000 FFFFFFFF"),
         [](auto& F) {
             // An empty array is still four bytes of count; if they were skipped, the second array
             // would be read from the wrong place.
             EXPECT_TRUE(F.LireTableauEntiers().isEmpty());
             EXPECT_EQ(F.LireTableauEntiers(), (QList<int32_t>{1, -1}));
         }},
        {"streams: empty, then two bytes",
         [](auto& F) {
             TMemoryStream vide;
             F.EcrireFlux(&vide);
             TBytesStream deux("xy");
             deux.SetPosition(2);   // copied from its beginning whatever its position
             F.EcrireFlux(&deux);
         },
         Hex("00000000 02000000 7879"),
         [](auto& F) {
             // The first read consumes four zero bytes and leaves vide untouched; the second must
             // then start on the size of the two-byte stream.
             TMemoryStream vide, deux;
             F.LireFlux(&vide);
             F.LireFlux(&deux);
             EXPECT_EQ(vide.GetSize(), 0);
             EXPECT_EQ(deux.Bytes(), "xy");
         }},
    };
    for (const Vecteur& v : vecteurs) {
        SCOPED_TRACE(v.cas);
        TBinaryFormatter w;
        v.ecrire(w);
        // A formatter built without a stream makes a memory one, which is what allows this cast.
        const QByteArray ecrits = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
        // Compared as spaced hexadecimal so that a failure shows which byte differs.
        EXPECT_EQ(ecrits.toHex(' '), v.octets.toHex(' '));
        if (!v.relire) continue;
        // Reading starts from the expected bytes, not from those just written. An error made the
        // same way in both directions therefore cannot cancel out.
        TBytesStream flux(v.octets);
        TBinaryFormatter r(QStringConverter::Utf8, &flux);
        v.relire(r);
        EXPECT_EQ(flux.Restant(), 0) << "everything written is read back";
    }
}

TEST(BinaryFormatter, EncodingsOtherThanUtf8)
{
    struct Cas { QStringConverter::Encoding encodage; QByteArray octets; };
    // Three characters, U+FEFF, U+00E9 and U+20AC: 2 + 2 + 2 = 6 bytes in either UTF-16, and 3 + 2
    // + 3 = 8 in UTF-8. The lengths in the table count bytes, not characters.
    const QString texte = QStringLiteral("\uFEFFé€");   // a leading BOM is data
    const Cas cas[] = {
        {QStringConverter::Utf16LE, Hex("06000000 FFFE E900 AC20")},
        {QStringConverter::Utf16BE, Hex("06000000 FEFF 00E9 20AC")},
        {QStringConverter::Utf8, Hex("08000000 EFBBBF C3A9 E282AC")},
    };
    for (const Cas& c : cas) {
        TBinaryFormatter w(c.encodage);
        w.EcrireString(texte);
        EXPECT_EQ(static_cast<TMemoryStream*>(w.GetFlux())->Bytes().toHex(' '), c.octets.toHex(' '));
        TBytesStream flux(c.octets);
        TBinaryFormatter r(c.encodage, &flux);
        EXPECT_EQ(r.LireString(), texte);
        // LireString consumed the text, so the stream goes back to the start. The look-ahead then
        // has to encode its argument in the formatter's own encoding to find a match.
        flux.SetPosition(0);
        EXPECT_TRUE(r.LireSiChaineEgale(texte));
    }
    TBinaryFormatter latin(QStringConverter::Latin1);
    latin.EcrireString(QStringLiteral("é"));
    // One byte for "é", where UTF-8 would need two; the length in front follows the encoding.
    EXPECT_EQ(static_cast<TMemoryStream*>(latin.GetFlux())->Bytes(), Hex("01000000 E9"));
}

// Strings decode as Qt's UTF-8 codec decodes them, on both reading paths, except that a leading
// byte-order mark is kept: it is part of the string that was written.
TEST(BinaryFormatter, Utf8DecodingAgreesWithQt)
{
    // Valid text of one to four bytes a character, then sequences that are malformed or cut. In
    // the second row the literal is split after \xB0 because a hexadecimal escape runs on through
    // the digits behind it and would swallow 12345.
    const QByteArray cas[] = {
        "abcdefghijklmnopqrstuvwxyz0123456789",
        "\xC3\x89l\xC3\xA8ve n\xC2\xB0" "12345 \xE2\x80\x94 salle B12",
        "\xF0\x9F\x8E\x93 four bytes",
        "bad \x80 continuation", "overlong \xC0\x80", "overlong \xE0\x80\x80", "surrogate \xED\xA0\x80",
        "cut \xC3", "cut \xE2\x82", "\xFF\xFE", "",
    };
    for (const QByteArray& c : cas) {
        const int32_t n = int32_t(c.size());
        const QByteArray octets = QByteArray(reinterpret_cast<const char*>(&n), 4) + c;
        // The same bytes are read twice. This stream is a memory one and decodes in place; the
        // device stream below is not, so its text goes through LireBytes first. Both must agree.
        TBytesStream memoire(octets);
        TBinaryFormatter enMemoire(QStringConverter::Utf8, &memoire);
        // QBuffer works on an array it does not own, so the copy has to live as long as the buffer
        // that reads it.
        QByteArray copie = octets;
        QBuffer tampon(&copie);
        tampon.open(QIODevice::ReadOnly);
        TDeviceStream device(&tampon);
        TBinaryFormatter parDevice(QStringConverter::Utf8, &device);
        EXPECT_EQ(enMemoire.LireString(), QString::fromUtf8(c)) << c.toHex().constData();
        EXPECT_EQ(parDevice.LireString(), QString::fromUtf8(c)) << c.toHex().constData();
    }
    // short strings are encoded on the stack, long ones by Qt: both as toUtf8 does, lone surrogates included
    for (const QString& texte : {QString(QChar(0xD800)) + "x", QString(300, QChar(0xDC00)) + QChar(0xD83C)}) {
        // The first text has 2 units and tries the stack path; the second has 301 and goes
        // straight to Qt. Their surrogates have no partner, and both paths must replace them
        // alike.
        TBinaryFormatter w;
        w.EcrireString(texte);
        const QByteArray u = texte.toUtf8();
        // mid(4) skips the length, leaving the text alone for the comparison.
        EXPECT_EQ(static_cast<TMemoryStream*>(w.GetFlux())->Bytes().mid(4), u);
    }
    // The length 6 counts the three bytes of the mark and the three letters.
    TBytesStream bom(Hex("06000000 EFBBBF 616263"));
    EXPECT_EQ(TBinaryFormatter(QStringConverter::Utf8, &bom).LireString(), QStringLiteral("\uFEFFabc"));
}

// Look-ahead: a match is consumed, anything else leaves the position where it was.
TEST(BinaryFormatter, LookAheadRestoresThePosition)
{
    // depart is the position before the call and position the one expected after it, so a row
    // shows both the answer and whether anything was consumed.
    struct Cas { const char* cas; QByteArray flux; int64_t depart; std::function<bool(TBinaryFormatter&)> test; bool attendu; int64_t position; };
    // The matching string stops at 7, 4 bytes of length and 3 of text, leaving the "z". In the
    // integer cut short, the bytes 05 00 read into a zeroed variable would look like 5, so the
    // number of bytes read has to be checked too. The row that starts at 6 shows that the earlier
    // position comes back, not the start of the stream.
    const Cas cas[] = {
        {"integer equal", Hex("05000000"), 0, [](auto& F) { return F.LireSiEntierEgal(5); }, true, 4},
        {"integer different", Hex("06000000"), 0, [](auto& F) { return F.LireSiEntierEgal(5); }, false, 0},
        {"integer cut short", Hex("0500"), 0, [](auto& F) { return F.LireSiEntierEgal(5); }, false, 0},
        {"string equal", ChaineUtf8("abc") + "z", 0, [](auto& F) { return F.LireSiChaineEgale("abc"); }, true, 7},
        {"string different", ChaineUtf8("abd"), 0, [](auto& F) { return F.LireSiChaineEgale("abc"); }, false, 0},
        {"length different", ChaineUtf8("ab"), 0, [](auto& F) { return F.LireSiChaineEgale("abc"); }, false, 0},
        {"2 bytes before the end", Hex("AA") + ChaineUtf8("abc"), 6, [](auto& F) { return F.LireSiChaineEgale("abc"); }, false, 6},
        {"empty bytes match a zero length", Hex("00000000"), 0, [](auto& F) { return F.LireSiOctetsEgaux({}); }, true, 4},
        {"bytes cut short", Hex("03000000 6162"), 0, [](auto& F) { return F.LireSiOctetsEgaux("abc"); }, false, 0},
    };
    for (const Cas& c : cas) {
        TBytesStream flux(c.flux);
        // Set before the formatter reads anything: the look-ahead must return to this place, which
        // is not 0 in every row.
        flux.SetPosition(c.depart);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        EXPECT_EQ(c.test(f), c.attendu) << c.cas;
        EXPECT_EQ(flux.GetPosition(), c.position) << c.cas;
    }
}

namespace {

// A stream that claims more bytes than exist, to reach the size limits without the memory.
class TFluxEnorme : public TMemoryStream
{
public:
    // The size given is pure announcement. EcrireFlux must refuse on GetSize alone, before it
    // reads or writes a byte.
    explicit TFluxEnorme(int64_t ATaille) : FTailleAnnoncee(ATaille) {}
    int64_t GetSize() override { return FTailleAnnoncee; }

private:
    int64_t FTailleAnnoncee;
};

// A stream that takes no byte.
class TFluxPlein : public TMemoryStream
{
public:
    // Returning 0 is a short write, not an exception; EcrireOctets is what turns it into an error.
    int64_t Write(const void*, int64_t) override { return 0; }
};

} // namespace

// Lengths and counts are checked against what the stream holds before anything is allocated,
// and each refusal says so in the system's words.
TEST(BinaryFormatter, SizeRefusalsAndMalformedData)
{
    const std::string lecture = "Exception: Erreur de lecture du flux";
    struct Cas { const char* cas; QByteArray flux; std::function<void(TBinaryFormatter&)> action; std::string attendu; };
    // Counts and lengths are little-endian: FFFFFF7F is 2147483647, and 00000010 is 268435456
    // strings of at least 4 bytes each. FFFFFFFF is negative as a byte array's length and raises
    // ERangeError, but as a stream's size it is 4294967295 and simply exceeds what is left.
    // "(rien)" is expected where nothing is raised. The 4 GiB row is one byte above the largest
    // size allowed.
    const Cas cas[] = {
        {"block of 2 GiB", {}, [](auto&) { TBinaryFormatter::VerifierTailleBloc(0x80000000ll); },
         "Exception: Les éléments de plus de 2 Go ne sont pas gérés."},
        {"block just under 2 GiB", {}, [](auto&) { TBinaryFormatter::VerifierTailleBloc(0x7FFFFFFFll); }, "(rien)"},
        {"stream over 4 GiB", {}, [](auto& F) { TFluxEnorme e(0x100000000ll); F.EcrireFlux(&e); },
         "Exception: Les éléments de plus de 4 Go ne sont pas gérés."},
        {"bytes: 2 GiB - 1 announced, 3 there", Hex("FFFFFF7F 616263"), [](auto& F) { F.LireBytes(); }, lecture},
        {"string: length past the end", Hex("10000000 61"), [](auto& F) { F.LireString(); }, lecture},
        {"bytes: negative length", Hex("FFFFFFFF"), [](auto& F) { F.LireBytes(); },
         "ERangeError: Erreur de lecture du flux"},
        {"stream: size past the end", Hex("FFFFFFFF 00"), [](auto& F) { TMemoryStream m; F.LireFlux(&m); }, lecture},
        {"integer array: count past the end", Hex("FFFFFF7F 01000000"), [](auto& F) { F.LireTableauEntiers(); }, lecture},
        {"integer array: negative count", Hex("FFFFFFFF"), [](auto& F) { F.LireTableauEntiers(); }, lecture},
        {"dynamic array: count past the end", Hex("00000010"),
         [](auto& F) { LireType<QList<QString>>(F); }, lecture},
        {"set by name: count past the end", Hex("FFFFFF0F"),
         [](auto& F) { LireType<EnumSet<TypeCouleur>>(F, OptionByName); }, lecture},
        {"result: sub-result count past the end", ChaineUtf8("TERREUR") + Hex("FFFFFF7F"),
         [](auto& F) { F.DeserialiserInterface(TFSTout::Classe()); }, lecture},
        {"truncated integer", Hex("0102"), [](auto& F) { F.LireInteger(); }, lecture},
        {"truncated GUID", Hex("00112233"), [](auto& F) { F.LireGUID(); }, lecture},
        {"truncated raw set", Hex("01"), [](auto& F) { LireType<EnumSet<TypeVingt>>(F); }, lecture},
        {"nothing to read", {}, [](auto& F) { F.LireBoolean(); }, lecture},
        {"a stream that takes nothing", {}, [](auto&) { TFluxPlein p; TBinaryFormatter w(QStringConverter::Utf8, &p); w.EcrireInteger(1); },
         "Exception: Erreur d'écriture dans le flux"},
    };
    // Built for every row, though a few actions use a stream of their own and leave this one
    // alone.
    for (const Cas& c : cas) {
        TBytesStream flux(c.flux);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        EXPECT_EQ(MessageDe([&] { c.action(f); }), c.attendu) << c.cas;
    }
}

// Without a known remainder the count cannot be refused at once, so reading goes on until the
// bytes run out. Both the error and the memory taken on the way are checked.
TEST(BinaryFormatter, CountsFromAStreamThatCannotTell)
{
    // A pipe: the count is all a reader knows before the elements arrive.
    QByteArray kio;
    // The integers 0 to 255, four bytes each, make 1024 bytes of elements.
    for (int32_t i = 0; i < 256; ++i) kio += QByteArray(reinterpret_cast<const char*>(&i), 4);
    const std::string lecture = "Exception: Erreur de lecture du flux";
    struct Cas { const char* cas; QByteArray flux; std::function<void(TBinaryFormatter&)> action; std::string attendu; };
    // In the strings row, the first length is 0 and the second 1, which takes the byte 02 as text.
    // The next four bytes are then 00 00 00 03, a length of 50331648, so the reader also meets a
    // false length inside an element. In the nested row, the outer and the inner list both
    // announce 2147483647 elements.
    const Cas cas[] = {
        {"integers: 0x08000000 announced, 1 KiB there", Hex("00000008") + kio, [](auto& F) { LireType<QList<int32_t>>(F); }, lecture},
        {"integers: 2^31 - 1 announced", Hex("FFFFFF7F") + kio, [](auto& F) { LireType<QList<int32_t>>(F); }, lecture},
        {"strings: 2^31 - 1 announced", Hex("FFFFFF7F") + kio, [](auto& F) { LireType<std::vector<QString>>(F); }, lecture},
        {"nested lists", Hex("FFFFFF7F FFFFFF7F") + kio, [](auto& F) { LireType<QList<QList<int64_t>>>(F); }, lecture},
        {"integer array", Hex("FFFFFF7F") + kio, [](auto& F) { F.LireTableauEntiers(); }, lecture},
    };
    for (const Cas& c : cas) {
        TFluxTube tube(c.flux);
        // Stops the test when the pipe could not be made, since the rows would have nothing to
        // read.
        ASSERT_TRUE(tube.Ok()) << c.cas;
        TBinaryFormatter f(QStringConverter::Utf8, tube.Flux());
        // the message alone does not show what the reader reserved first: whatever count was
        // announced, it takes room as bytes come (a string's text by pieces of at most 1 MiB)
        std::string message;
        // The message is captured inside the measured call, so that one run gives both the largest
        // allocation and the error.
        const int64_t plusGrande = PlusGrandeAllocation([&] { message = MessageDe([&] { c.action(f); }); });
        EXPECT_EQ(message, c.attendu) << c.cas;
        // A negative figure means no measure was obtained; the row then checks the message alone.
        if (plusGrande >= 0) {
            // 4 MiB leaves room for the 1 MiB pieces and the growth of arrays, yet is far below
            // the 8 GiB that 2147483647 four-byte integers would need.
            EXPECT_LT(plusGrande, 4 << 20) << c.cas;
        }
    }
    // An honest array longer than the first reservation reads whole.
    QList<int32_t> longue;
    // 3000 integers take 12000 bytes. Each value differs from the others, so a batch stored in the
    // wrong place or read twice would show.
    for (int32_t i = 0; i < 3000; ++i) longue << i * 7;
    TBinaryFormatter w;
    w.GetMethodesParametrees()->EcrireValeur(longue);
    // The bytes written in memory are passed through a pipe, so the list must grow as its elements
    // arrive.
    TFluxTube tube(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter f(QStringConverter::Utf8, tube.Flux());
    EXPECT_EQ(LireType<QList<int32_t>>(f), longue);
}

// The length is honest and the bytes are all there, so reading succeeds; the refusal comes from
// the class name, which matches no class.
TEST(BinaryFormatter, ClassNamesInMessagesAreCut)
{
    // A peer's name of 1 MiB neither comes back whole in the error nor fills the traces.
    const QByteArray nom(1 << 20, 'A');
    const int32_t n = int32_t(nom.size());
    TBytesStream flux(QByteArray(reinterpret_cast<const char*>(&n), 4) + nom);
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    const std::string message = MessageDe([&] { f.DeserialiserInterface(TFSTout::Classe()); });
    // Counts bytes, and accents and the ellipsis take more than one in UTF-8; the bound leaves
    // room for them. The comparison below fixes the cut at 79 characters.
    EXPECT_LT(message.size(), 200u);
    EXPECT_EQ(QString::fromStdString(message),
              QStringLiteral("Exception: Les méta-informations de nom \"%1…\" sont incomplètes ou manquantes.")
                  .arg(QString(79, u'A')));
}

// Values that their type does not allow are refused in both directions, so that a bad value is
// neither sent nor accepted.
TEST(BinaryFormatter, TypedValuesOutOfRange)
{
    struct Cas { const char* cas; QByteArray flux; std::function<void(TBinaryFormatter&)> action; std::string attendu; };
    // For 3..10, 0x01 in byte 0 is ordinal 0, below the range, and 0x80 in byte 1 is ordinal 15,
    // above it. A QChar is refused when written by type, although EcrireChar writes one directly.
    // The last row uses an empty vector: the missing element type is reported before any count is
    // written.
    const Cas cas[] = {
        {"write: enumeration ordinal out of range", {},
         [](auto& F) { EcrireType(F, static_cast<TypeCouleur>(3)); }, "ERangeError: Erreur d'écriture dans le flux"},
        {"write by name: enumeration ordinal out of range", {},
         [](auto& F) { EcrireType(F, static_cast<TypeCouleur>(9), OptionByName); },
         "ERangeError: Erreur d'écriture dans le flux"},
        {"write: set bit below its lowest value", {},
         [](auto& F) { EnumSet<TypeTroisDix> s; s.Octets()[0] = 0x01; EcrireType(F, s); },
         "ERangeError: Erreur d'écriture dans le flux"},
        {"write by name: set bit above its highest value", {},
         [](auto& F) { EnumSet<TypeTroisDix> s; s.Octets()[1] = 0x80; EcrireType(F, s, OptionByName); },
         "ERangeError: Erreur d'écriture dans le flux"},
        {"read: ordinal out of range", Hex("03000000"), [](auto& F) { LireType<TypeCouleur>(F); },
         "ERangeError: Erreur de lecture du flux"},
        {"read: unknown name", ChaineUtf8("coJaune"), [](auto& F) { LireType<TypeCouleur>(F, OptionByName); },
         "ERangeError: Erreur de lecture du flux"},
        {"read: unknown set member", Hex("01000000") + ChaineUtf8("t11"),
         [](auto& F) { LireType<EnumSet<TypeTroisDix>>(F, OptionByName); }, "ERangeError: Erreur de lecture du flux"},
        {"read: raw set bit outside", Hex("01 00"), [](auto& F) { LireType<EnumSet<TypeTroisDix>>(F); },
         "ERangeError: Erreur de lecture du flux"},
        // no encoding for these kinds: refused rather than leaving the stream out of step
        {"write: extended float", {}, [](auto& F) { EcrireType<long double>(F, 1.0L); },
         "Exception: TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkFloat"},
        {"read: extended float", Hex("00000000000000000000"), [](auto& F) { LireType<long double>(F); },
         "Exception: TBinaryFormatter.Read () ne sait pas lire une donnée de type tkFloat"},
        {"write: character", {}, [](auto& F) { EcrireType(F, QChar('a')); },
         "Exception: TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkWChar"},
        {"write: array of elements without type information", {},
         [](auto& F) { EcrireType(F, std::vector<Vecteur>{}); },
         "Exception: Les éléments d'un tableau de type std::vector<(anonymous namespace)::Vecteur, "
         "std::allocator<(anonymous namespace)::Vecteur> > n'ont pas "
         "d'informations de type à l'exécution"},
    };
    for (const Cas& c : cas) {
        TBytesStream flux(c.flux);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        // The class name in the text matters: values out of range give ERangeError, kinds without
        // an encoding a plain Exception.
        EXPECT_EQ(MessageDe([&] { c.action(f); }), c.attendu) << c.cas;
    }
}

// With OptionTolerantRead a bad value is replaced or dropped instead of raising. The four reads
// share one stream, so each must consume its whole value or the next starts in the wrong place.
TEST(BinaryFormatter, TolerantReading)
{
    TBytesStream flux(Hex("07000000") + ChaineUtf8("coJaune") + Hex("02000000") + ChaineUtf8("t4") + ChaineUtf8("t99") + Hex("01 01"));
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    // Ordinal 7 is above 2, so the lowest value is returned.
    EXPECT_EQ(LireType<TypeCouleur>(f, OptionTolerantRead), TypeCouleur::coRouge);
    // An unknown name also gives the lowest value, and its text is consumed.
    EXPECT_EQ(LireType<TypeCouleur>(f, OptionTolerantRead | OptionByName), TypeCouleur::coRouge);
    // The count announces two names; t99 is dropped and t4 stays.
    EXPECT_EQ(LireType<EnumSet<TypeTroisDix>>(f, OptionTolerantRead | OptionByName),
              EnumSet<TypeTroisDix>{TypeTroisDix::t4});
    // bits outside 3..10 are cleared: ordinal 0 and ordinal 8 (t8) -> t8 kept
    EXPECT_EQ(LireType<EnumSet<TypeTroisDix>>(f, OptionTolerantRead), EnumSet<TypeTroisDix>{TypeTroisDix::t8});
}

// Reserving enlarges the capacity without changing the size, so it can be done between two writes.
TEST(BinaryFormatter, ReservesAndOwnsItsStream)
{
    TBinaryFormatter f;   // no stream given: it makes and frees its own
    auto* m = static_cast<TMemoryStream*>(f.GetFlux());
    f.EcrireInteger(1);
    f.ReserverTaille(100000);
    // The reservation comes on top of the 4 bytes already written: 4 + 100000 = 100004.
    EXPECT_GE(m->Capacite(), 100004);
    EXPECT_EQ(m->GetSize(), 4);   // nothing written
}

// A context lent for a read is the formatter's context without a reference of its own, and is
// gone once lent nil or replaced; lending drops the context it held.
TEST(BinaryFormatter, ALentContextIsNeitherCountedNorKept)
{
    const RefPtr<TContexteSerialisation> tenu(NewObject<TContexteSerialisation>());
    const RefPtr<TContexteSerialisation> prete(NewObject<TContexteSerialisation>());
    // The counts are noted here and later compared as differences, so the test does not depend on
    // how many references a new object starts with.
    const int32_t refsTenu = tenu->NbReferences();
    const int32_t refsPrete = prete->NbReferences();
    TBinaryFormatter f;
    f.SetContexteSerialisation(tenu.Get());
    // A context that is set is held: the formatter adds one reference of its own.
    EXPECT_EQ(tenu->NbReferences(), refsTenu + 1);
    f.PreterContexteSerialisation(prete.Get());
    EXPECT_EQ(tenu->NbReferences(), refsTenu);
    // Lending adds nothing, so whoever lends a context must keep it alive for as long as the
    // formatter may use it.
    EXPECT_EQ(prete->NbReferences(), refsPrete);
    EXPECT_EQ(f.GetContexteSerialisation().Get(), static_cast<IContexteSerialisation*>(prete.Get()));
    EXPECT_EQ(prete->NbReferences(), refsPrete);   // the answer's reference is given back
    // Lending nil ends the loan. Without it the formatter would keep a pointer that does not hold
    // the object.
    f.PreterContexteSerialisation(nullptr);
    EXPECT_EQ(f.GetContexteSerialisation().Get(), nullptr);
    // a context set after a lent one replaces it
    f.PreterContexteSerialisation(prete.Get());
    // Replaces the loan without releasing it: giving back a reference that was not taken would
    // bring the lent context's count below its starting value, which the last check would show.
    f.SetContexteSerialisation(tenu.Get());
    EXPECT_EQ(f.GetContexteSerialisation().Get(), static_cast<IContexteSerialisation*>(tenu.Get()));
    f.SetContexteSerialisation(nullptr);
    EXPECT_EQ(f.GetContexteSerialisation().Get(), nullptr);
    // Both counts are back where they began, so across all the changes each reference taken was
    // returned exactly once.
    EXPECT_EQ(tenu->NbReferences(), refsTenu);
    EXPECT_EQ(prete->NbReferences(), refsPrete);
}
