/*
 * Checks the digests against published values, then the refusals, the stream handling and the
 * hexadecimal forms. Two small stream classes steer CalculerEmpreinteFlux: one hides a memory
 * stream behind a plain TStream to force reading in pieces, the other breaks at its second read.
 * Wrapped one in the other, they show that the position survives a failure half-way.
 */
#include "core/Exception.h"
#include "security/Hachage.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lower-case, and made by Qt rather than by EnHexa, so the vectors do not depend on the conversion
// tested further down.
QByteArray Hex(const uint8_t* AOctets, int ALongueur)
{
    return QByteArray(reinterpret_cast<const char*>(AOctets), ALongueur).toHex();
}

// Fails the read after the first piece: a stream that breaks half-way.
class TFluxEnPanne : public TMemoryStream
{
public:
    int64_t Read(void* ABuffer, int64_t ACount) override
    {
        // The counter is compared before it grows: the first call sees 0 and reads, the second
        // sees 1 and raises.
        if (FLectures++ > 0) throw EReadError(QStringLiteral("panne"));
        return TMemoryStream::Read(ABuffer, ACount);
    }

private:
    int FLectures = 0;
};

// A stream that is not a memory stream, over a memory stream.
class TFluxIndirect : public TStream
{
public:
    explicit TFluxIndirect(TStream& AFlux) : FFlux(AFlux) {}
    int64_t Read(void* ABuffer, int64_t ACount) override { return FFlux.Read(ABuffer, ACount); }
    int64_t Write(const void* ABuffer, int64_t ACount) override { return FFlux.Write(ABuffer, ACount); }
    // The position is that of the inner stream, so a test can look at the inner stream to see
    // whether it was restored.
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override { return FFlux.Seek(AOffset, AOrigin); }

private:
    TStream& FFlux;
};

} // namespace

// Standard digests of the three algorithms (FIPS 180-2 and RFC 1321 examples).
TEST(Hachage, StandardVectors)
{
    struct Cas
    {
        TypeHandleAlgorithme algorithme;
        int32_t taille;
        const char* texte;
        const char* attendu;
    };
    const Cas cas[] = {
        {PseudoHandlesBCrypt::Md5, 16, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {PseudoHandlesBCrypt::Md5, 16, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {PseudoHandlesBCrypt::Sha1, 20, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {PseudoHandlesBCrypt::Sha256, 32, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {PseudoHandlesBCrypt::Sha384, 48, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    };
    for (const Cas& c : cas) {
        // Large enough for the longest digest of the table, SHA-384 with 48 bytes; the shorter
        // ones fill just the first taille bytes.
        uint8_t sortie[48];
        CalculerEmpreinteTexte(c.algorithme, QString::fromUtf8(c.texte), sortie, c.taille);
        EXPECT_EQ(Hex(sortie, c.taille), QByteArray(c.attendu)) << c.texte;
    }
    EXPECT_EQ(CalculerEmpreinteMD5(QString()).Octets()[0], 0xd4);
    EXPECT_EQ(CalculerEmpreinteMD5Octets("abc"), CalculerEmpreinteMD5(QStringLiteral("abc")));
    EXPECT_NE(CalculerEmpreinteMD5Octets("abd"), CalculerEmpreinteMD5(QStringLiteral("abc")));
    // The text is hashed as UTF-8, where this one letter is the two bytes C3 A9.
    EXPECT_EQ(CalculerEmpreinteSha256(QStringLiteral("é")), CalculerEmpreinteSha256Octets("\xC3\xA9"));
}

TEST(Hachage, WrongOutputLengthIsRefused)
{
    uint8_t sortie[32];
    try {
        CalculerEmpreinteTampon(PseudoHandlesBCrypt::Md5, "abc", 3, sortie, 32);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La valeur de hachage n'a pas la taille attendue"));
    }
    // A cipher's handle must be refused even with 16, a length that MD5 would accept.
    EXPECT_THROW(CalculerEmpreinteTampon(PseudoHandlesBCrypt::AesCbc, "abc", 3, sortie, 16), Exception);
}

TEST(Hachage, StreamsFromTheStartAndPositionKept)
{
    QByteArray contenu;
    for (int i = 0; i < 40000; ++i) contenu.append(char(i * 31));   // several pieces of 16384
    QTemporaryDir dossier;
    QFile fichier(dossier.filePath(QStringLiteral("contenu.bin")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    fichier.write(contenu);
    TDeviceStream fluxFichier(&fichier);
    // Starting away from 0 makes the test prove two things: hashing from the current position
    // would give another digest, and a lost position would not read 1234 afterwards.
    fluxFichier.SetPosition(1234);
    TBytesStream memoire(contenu);
    memoire.SetPosition(77);

    const TypeEmpreinteSha256 attendu = CalculerEmpreinteSha256Octets(contenu);
    EXPECT_EQ(CalculerEmpreinteSha256Flux(fluxFichier), attendu);
    EXPECT_EQ(fluxFichier.GetPosition(), 1234);
    EXPECT_EQ(CalculerEmpreinteSha256Flux(memoire), attendu);
    EXPECT_EQ(memoire.GetPosition(), 77);
    EXPECT_EQ(CalculerEmpreinteMD5Flux(fluxFichier), CalculerEmpreinteMD5Octets(contenu));

    TBytesStream source(contenu);
    // The same kind of stream as memoire, but the wrapper fails the cast to TMemoryStream, so the
    // content is read in pieces.
    TFluxIndirect indirect(source);
    EXPECT_EQ(CalculerEmpreinteSha256Flux(indirect), attendu);
}

TEST(Hachage, StreamPositionRestoredWhenReadingFails)
{
    TFluxEnPanne flux;
    flux.Write(QByteArray(50000, 'x').constData(), 50000);
    flux.SetPosition(42);
    // TFluxEnPanne is a memory stream: hashed in place, its Read is not called
    EXPECT_NO_THROW(CalculerEmpreinteSha256Flux(flux));
    TFluxIndirect indirect(flux);
    // The in-place call above left the read counter at 0. Here the first piece of 16384 bytes is
    // read and the second read raises, with the position well past 42 until it is restored.
    EXPECT_THROW(CalculerEmpreinteSha256Flux(indirect), EReadError);
    EXPECT_EQ(flux.GetPosition(), 42);
}

TEST(Hachage, HexadecimalForms)
{
    const TypeEmpreinteSha256 e = CalculerEmpreinteSha256(QStringLiteral("abc"));
    const QString h = QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(e.EnHexa(), h);
    EXPECT_EQ(TypeEmpreinteSha256::DepuisHexa(h), e);
    EXPECT_EQ(TypeEmpreinteSha256::DepuisHexa(h.toLower()), e);
    EXPECT_EQ(CalculerEmpreinteMD5(QString()).EnHexa(), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    TypeEmpreinteSha1 s1;
    CalculerEmpreinteTexte(PseudoHandlesBCrypt::Sha1, QStringLiteral("abc"), s1.Valeur.data(), 20);
    // TypeEmpreinteSha1 has no comparison operator, so the arrays are compared.
    EXPECT_EQ(TypeEmpreinteSha1::DepuisHexa(s1.EnHexa()).Valeur, s1.Valeur);
    // One digit short, one too many, a letter that is no hexadecimal digit at the right length,
    // and no text at all.
    for (const QString& mauvais : {h.left(63), h + "0", h.left(62) + "G0", QString()}) {
        try {
            TypeEmpreinteSha256::DepuisHexa(mauvais);
            ADD_FAILURE() << mauvais.toStdString();
        } catch (const EConvertError& x) {
            EXPECT_EQ(x.Message(), QStringLiteral("Valeur héxadécimale incorrecte"));
        }
    }
    EXPECT_THROW(TypeEmpreinteSha1::DepuisHexa(s1.EnHexa().left(39)), EConvertError);
}
