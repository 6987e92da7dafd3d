/*
 * Pins the binary form of property trees byte for byte, then checks what reading tolerates and
 * what it refuses. Helpers turn hex text into bytes, wrap properties in a block with a chosen
 * count, and run the static write and read calls on in-memory streams. The file test keeps one
 * saver object for successive blocks, so there the stream position carries over from call to call.
 * Error cases compare the exception's class and text together.
 */
#include "serialisation/SauvegardeurTLV.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>

namespace {

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

QByteArray Hex(const char* AHex)
{
    return QByteArray::fromHex(AHex);   // spaces are skipped
}

QByteArray Ecrit(const TProprietes& P)
{
    TMemoryStream flux;
    TSauvegardeurTLV::EcrireTLV(P, &flux);
    return flux.Bytes();
}

// Reads the bytes; the count of skipped properties.
int32_t Lu(const QByteArray& AOctets, TProprietes& P)
{
    TBytesStream flux(AOctets);
    return TSauvegardeurTLV::LireTLV(P, &flux);
}

const char* const EnteteHex = "544C56746C76";

// ANombre goes in as given, without being compared with AProprietes, so a test can announce more
// properties than it supplies. Its four bytes are copied in the machine's own order, which matches
// the format on a little-endian machine.
QByteArray Bloc(int32_t ANombre, const QByteArray& AProprietes)
{
    return Hex(EnteteHex) + QByteArray(reinterpret_cast<const char*>(&ANombre), 4) + AProprietes;
}

} // namespace

// The byte vectors the format fixes.
TEST(SauvegardeurTLV, Vectors)
{
    EXPECT_EQ(Ecrit(TProprietes()), Hex("544C56746C76 00000000"));

    TProprietes a;
    a.Ajouter("a", 5);
    // Name length 1, 0x61 for a, tag 0 for a 32-bit integer, value length 4, then 5 with its low
    // byte first.
    EXPECT_EQ(Ecrit(a), Hex("544C56746C76 01000000 01000000 61 00 04000000 05000000"));

    TProprietes n;
    n.Ajouter("n.x", true);
    // The dot splits the name: n becomes a nested tree that holds x. After tag 6 the inner block
    // follows with no length before it; x then has tag 5 and a single byte.
    EXPECT_EQ(Ecrit(n), Hex("544C56746C76 01000000 01000000 6E 06"
                            "544C56746C76 01000000 01000000 78 05 01000000 01"));

    // names in sorted order, UTF-8 lengths in bytes
    TProprietes t;
    // B is added second but written first. The é takes two bytes and the € three, while the empty
    // string is a length of 0 with no bytes after it.
    t.Ajouter("é", QStringLiteral("€"));
    t.Ajouter("B", QString());
    EXPECT_EQ(Ecrit(t), Hex("544C56746C76 02000000 01000000 42 04 00000000"
                            "02000000 C3A9 04 03000000 E282AC"));
}

// What a reader takes, skips and counts.
TEST(SauvegardeurTLV, ReadingSkipsAndCounts)
{
    TProprietes p;
    p.Ajouter("reste", 9);

    // a fixed-size value of the wrong size: skipped (8 bytes), not taken, not counted
    EXPECT_EQ(Lu(Bloc(2, Hex("01000000 61 00 08000000 0102030405060708"
                             "01000000 62 00 04000000 07000000")), p), 0);
    EXPECT_FALSE(p.ProprieteExiste("a"));
    EXPECT_FALSE(p.ProprieteExiste("reste"));   // reading empties the tree first
    // Reading 7 here shows that exactly 8 bytes were skipped: one more or less and the name length
    // of b would be misread.
    EXPECT_EQ(p.Get("b", 0), 7);

    // an unknown tag: skipped (3 bytes) and counted; what follows is read
    EXPECT_EQ(Lu(Bloc(2, Hex("01000000 61 0C 03000000 AABBCC"
                             "01000000 62 00 04000000 07000000")), p), 1);
    EXPECT_EQ(p.NbProprietes(), 1);
    EXPECT_EQ(p.Get("b", 0), 7);

    // nested unknown tags are counted too; an empty string reads back empty
    EXPECT_EQ(Lu(Bloc(2, Hex("01000000 6E 06 544C56746C76 01000000 01000000 78 FF 00000000"
                             "01000000 73 04 00000000")), p), 1);
    EXPECT_TRUE(p.GetAvecException("n").TypeProp == TypeTypeProp::tvProprietes);
    EXPECT_EQ(p.GetAvecException("s").VersString(), QString());
}

// Every type written to a real file and read back, two blocks one after the other.
TEST(SauvegardeurTLV, FileRoundTrip)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("colonnes.tlv"));

    const uint8_t ens[3] = {0x81, 0, 0xFF};
    TProprietes p;
    p.Ajouter("entier", -7);
    p.Ajouter("cardinal", 0xFFFFFFFFu);
    // Minus 2^40, which needs more than 32 bits.
    p.Ajouter("int64", int64_t(-1) << 40);
    p.Ajouter("double", 0.1);
    p.Ajouter("texte", QStringLiteral("Élève\r\n"));
    p.Ajouter("booleen", true);
    p.Ajouter("colonnes.largeur", 120);
    p.Ajouter("colonnes.ordre.vide", TProprietes());
    p.AjouterSet("ensemble", ens, 3);
    p.AjouterBlob("blob", "\0\1\2", 3);
    p.Ajouter("blobvide", TypeValeurProp::CreateBlobVide());
    p.Ajouter("date", TypeValeurProp::CreateTDateTime(45000.5));
    TProprietes q;
    q.Ajouter("second", QStringLiteral("bloc"));
    {
        TFileStream f(chemin, ModesFichier::fmCreate);
        TSauvegardeurTLV s(&f);
        s.Ecrire(p);
        s.Ecrire(q);
    }
    TFileStream f(chemin, ModesFichier::fmOpenRead);
    TSauvegardeurTLV s(&f);
    TProprietes lu, lu2;
    EXPECT_EQ(s.Lire(lu), 0);
    // Starts where the first read stopped, so it works only if that read consumed its block to the
    // last byte.
    EXPECT_EQ(s.Lire(lu2), 0);
    EXPECT_TRUE(lu == p);
    EXPECT_TRUE(lu2 == q);
    EXPECT_EQ(lu.GetAvecException("date").TypeProp, TypeTypeProp::tvTDateTime);
    EXPECT_EQ(lu.GetAvecException("double").VersDouble(), 0.1);
    EXPECT_EQ(f.Restant(), 0);
    s.Rewind();
    EXPECT_EQ(s.Lire(lu2), 0);
    EXPECT_TRUE(lu2 == p);
}

// Malformed data: a clear error, never a crash, an allocation the data cannot back, or a
// recursion the file chooses; the tree keeps what was read before.
TEST(SauvegardeurTLV, MalformedInput)
{
    // Each pass adds 16 bytes: header 6, count 4, name length 4, name 1, tag 1. With a limit of 64
    // this gives 64 trees around an empty one, 65 blocks in all, one too many. Dropping the first
    // 16 bytes, as done further down, leaves 64 blocks, which are accepted.
    QByteArray profond;
    for (int i = 0; i < TSauvegardeurTLV::ProfondeurMax; ++i) profond += Hex("544C56746C76 01000000 01000000 6E 06");
    profond += Hex("544C56746C76 00000000");
    // An a and 64 dots make 65 bytes, hence the length 0x41 in the table. The expected error is
    // about depth, not misplaced dots, so depth must be tested first.
    const QByteArray pointsTropNombreux = QByteArray(TSauvegardeurTLV::ProfondeurMax, '.').prepend('a');

    struct Cas { const char* cas; QByteArray octets; std::string attendu; };
    // FFFFFF7F is 2147483647 in little-endian order, the largest int32. Both oversized counts must
    // fail with the count's own message, not as a read error. The duplicate case uses 61 and 41, a
    // and A, so names that differ only in case collide.
    const Cas cas[] = {
        {"wrong header", Hex("544C56746C77 00000000"),
         "EExceptionSauvegardeurTLV: Header \"TLVtlv\" non respecté, trouvé $544C56746C77"},
        {"short header", Hex("544C56"), "EReadError: Erreur de lecture du flux"},
        {"negative count", Bloc(-1, {}), "EExceptionSauvegardeurTLV: Corruption : header indique -1 propriétés"},
        {"count beyond the data", Bloc(2, Hex("01000000 61 00 04000000 05000000")),
         "EExceptionSauvegardeurTLV: Corruption : header indique 2 propriétés"},
        {"huge count", Bloc(0x7FFFFFFF, {}), "EExceptionSauvegardeurTLV: Corruption : header indique 2147483647 propriétés"},
        {"empty name", Bloc(1, Hex("00000000 00 04000000 05000000")),
         "EExceptionSauvegardeurTLV: Corruption : nom de propriété vide"},
        {"negative name length", Bloc(1, Hex("FFFFFFFF 00 04000000 05000000")),
         "EExceptionSauvegardeurTLV: Corruption : nom de propriété vide"},
        {"name longer than the data", Bloc(1, Hex("FFFFFF7F 61 00 04000000 05")), "EReadError: Erreur de lecture du flux"},
        {"negative value length", Bloc(1, Hex("01000000 61 04 FFFFFFFF 0000")),
         "EExceptionSauvegardeurTLV: Corruption : taille de propriété vide"},
        {"string longer than the data", Bloc(1, Hex("01000000 61 04 FFFFFF7F 0000")),
         "EReadError: Erreur de lecture du flux"},
        {"skip beyond the data", Bloc(1, Hex("01000000 61 00 FFFFFF7F 0000")), "EReadError: Erreur de lecture du flux"},
        {"truncated value", Bloc(1, Hex("01000000 61 02 08000000 0102")), "EReadError: Erreur de lecture du flux"},
        {"duplicate names", Bloc(2, Hex("01000000 61 05 01000000 01 01000000 41 05 01000000 00")),
         "EListError: La liste de chaînes n'autorise pas les doublons"},
        {"name beginning with a dot", Bloc(1, Hex("02000000 2E61 05 01000000 01")),
         "EExceptionProprietePathInvalide: Séparateur \".\" mal placé dans \".a\""},
        {"nesting too deep", profond,
         "EExceptionSauvegardeurTLV: Corruption : propriétés imbriquées sur plus de 64 niveaux"},
        {"dotted name too deep",
         Bloc(1, QByteArray(Hex("41000000")) + pointsTropNombreux + Hex("05 01000000 01")),
         "EExceptionSauvegardeurTLV: Corruption : propriétés imbriquées sur plus de 64 niveaux"},
    };
    for (const Cas& c : cas) {
        TProprietes p;
        EXPECT_EQ(MessageDe([&] { Lu(c.octets, p); }), c.attendu) << c.cas;
    }

    // the deepest nesting allowed is read
    const QByteArray limite = profond.mid(16);   // one level less
    TProprietes p;
    EXPECT_EQ(Lu(limite, p), 0);

    // what came before a failure stays
    EXPECT_THROW(Lu(Bloc(2, Hex("01000000 61 00 04000000 05000000 00000000 00 00000000")), p), EExceptionSauvegardeurTLV);
    // The second property has a name length of 0 and raises the error after a was stored.
    EXPECT_EQ(p.Get("a", 0), 5);
}

// Writing refuses a property it could not read back.
TEST(SauvegardeurTLV, WritingErrors)
{
    TProprietes p;
    p.Ajouter("n", 1);
    // The tree itself accepts an empty name; the refusal comes from the writer.
    p.Ajouter("", 1);
    EXPECT_EQ(MessageDe([&] { Ecrit(p); }), "EExceptionSauvegardeurTLV: EcrireTLV : écriture d'une propriété de nom vide");
}
