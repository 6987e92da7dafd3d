/*
 * Checks whole-content reads and writes, line-by-line reading and the DOS date taken from a file.
 * Files live in a temporary folder made by each test, so the tests share no state; the other
 * inputs are memory streams and embedded resources. Written files are read back through a separate
 * QFile, so that the bytes on disk are compared and not what the stream reports. The longest test
 * compares the line reader with a plain split of the text decoded by LireContenu.
 */
#include "core/Exception.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"
#include "core/text/TextStreamReader.h"
#include "core/text/TypeInformationsArchiveStream.h"
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {
// Takes byte values as numbers, so that zeros and values above 0x7F can be listed without string
// escapes.
QByteArray Octets(std::initializer_list<uint8_t> AOctets)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(AOctets)), qsizetype(AOctets.size()));
}
QByteArray LireFichier(const QString& AChemin)
{
    QFile f(AChemin);
    // A file that cannot be opened gives a text of its own, so a missing file is not mistaken for
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
void EcrireFichier(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
}
// An encoding that fails part-way, as a conversion or a full disk would.
class TEncodingEnPanne final : public TEncoding
{
public:
    TEncodingEnPanne() : TEncoding(0) {}
    // Throws whatever the text, while GetPreamble succeeds: the failure comes from the conversion.
    QByteArray GetBytes(QStringView) const override { throw EEncodingError(QStringLiteral("panne")); }
    QString GetString(QByteArrayView) const override { return {}; }
    QByteArray GetPreamble() const override { return QByteArrayLiteral("\xEF\xBB\xBF"); }
};
} // namespace

// Each row gives the bytes, the default encoding, the expected text and the expected mark length.
// A mark wins over the default; without one the default decodes everything from byte 0.
TEST(FichierTexte, MarquesEtEncodageParDefaut)
{
    struct Cas { QByteArray octets; TEncoding* defaut; QString attendu; int32_t marque; };
    const std::vector<Cas> cas = {
        {Octets({0xEF, 0xBB, 0xBF, 'a', 'b', 'c'}), TEncoding::ANSI(), "abc", 3},
        {Octets({0xFF, 0xFE, 'a', 0}), TEncoding::ANSI(), "a", 2},
        {Octets({0xFE, 0xFF, 0, 'a', 0x00, 0xE9}), TEncoding::ANSI(), "aé", 2},
        {Octets({0xE9, 0x80}), TEncoding::ANSI(), "é€", 0},
        {Octets({0xC3, 0xA9}), TEncoding::UTF8(), "é", 0},
        {Octets({0xFF, 0xFE, 0x3D, 0xD8}), TEncoding::ANSI(), QString(QChar(0xD83D)), 2},   // a lone surrogate read as is
        {Octets({0xFF, 0xFE, 'a'}), TEncoding::ANSI(), QString(QChar::ReplacementCharacter), 2},   // odd length
        {Octets({0xFF}), TEncoding::UTF8(), QString(QChar::ReplacementCharacter), 0},
        {Octets({0xEF, 0xBB}), TEncoding::UTF8(), QString(2, QChar::ReplacementCharacter), 0},    // half a mark
        {Octets({}), TEncoding::UTF8(), "", 0},
    };
    for (const Cas& c : cas) {
        TEncoding* e = nullptr;
        EXPECT_EQ(DetecterEncodageTampon(c.octets, e, c.defaut), c.marque) << c.octets.toHex().constData();
        TFluxMemoireTexte flux(c.octets);
        flux.Seek(1, TSeekOrigin::soEnd);   // read from the start whatever the position
        // Filled beforehand so that the empty row proves the old text is cleared.
        QString texte = QStringLiteral("ancien");
        // The result counts the mark: the first row returns 6 for a text of 3 characters.
        EXPECT_EQ(flux.LireContenu(texte, c.defaut), c.octets.size());
        EXPECT_EQ(texte, c.attendu) << c.octets.toHex().constData();
    }
}

// One stream writes several times in a row, which works only if it is reopened on the new file
// after each replacement.
TEST(FichierTexte, EcrireContenuRemplaceLeFichierEntier)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("notes.txt"));
    {
        TFichierTexte f(chemin, ModesFichier::fmCreate);
        // Three bytes of mark and two for the accented letter make 5.
        EXPECT_EQ(f.EcrireContenu(QStringLiteral("é"), TEncoding::UTF8()), 5);
        EXPECT_EQ(LireFichier(chemin), Octets({0xEF, 0xBB, 0xBF, 0xC3, 0xA9}));
        EXPECT_EQ(f.GetPosition(), 5);
        QString relu;
        // The ANSI default plays no part here, because the file starts with the UTF-8 mark.
        EXPECT_EQ(f.LireContenu(relu, TEncoding::ANSI()), 5);   // the stream follows the new file
        EXPECT_EQ(relu, QStringLiteral("é"));

        // The ANSI encoding adds no mark: three characters give three bytes, the euro sign being
        // 0x80.
        EXPECT_EQ(f.EcrireContenu(QStringLiteral("€ a"), TEncoding::ANSI()), 3);
        EXPECT_EQ(LireFichier(chemin), Octets({0x80, ' ', 'a'}));
        // Two bytes of mark and two for the letter, high byte first.
        EXPECT_EQ(f.EcrireContenu(QStringLiteral("a"), TEncoding::BigEndianUnicode()), 4);
        EXPECT_EQ(LireFichier(chemin), Octets({0xFE, 0xFF, 0, 'a'}));
        // An empty text writes no mark either, so the file ends up with 0 bytes.
        EXPECT_EQ(f.EcrireContenu(QString(), TEncoding::UTF8()), 0);
        EXPECT_EQ(LireFichier(chemin), QByteArray());
        EXPECT_EQ(f.GetSize(), 0);
    }
    // Hidden files are listed too, so a leftover under a hidden name would also be counted; the
    // one expected entry is notes.txt itself.
    QFileInfoList restes = QDir(dossier.path()).entryInfoList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(restes.size(), 1);   // no temporary file left beside it
}

// A content that cannot be written leaves the old one whole.
TEST(FichierTexte, EchecDEcritureSansPerte)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("garde.txt"));
    EcrireFichier(chemin, "ancien contenu");
    TFichierTexte f(chemin, ModesFichier::fmOpenReadWrite);
    TEncodingEnPanne panne;
    // The exception of the encoding comes out unchanged, not turned into an EWriteError.
    EXPECT_THROW(f.EcrireContenu(QStringLiteral("nouveau"), &panne), EEncodingError);
    EXPECT_EQ(LireFichier(chemin), QByteArray("ancien contenu"));

    // Without write permission on the folder, the temporary file of EcrireContenu cannot be
    // created, although garde.txt itself stays writable.
    QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner);   // no new file may appear
    // Root is not bound by these permissions, so the test first tries to create a file and skips
    // the check if that succeeds.
    const bool root = QFile(dossier.filePath(QStringLiteral("essai"))).open(QIODevice::WriteOnly);
    if (!root) {
        EXPECT_THROW(f.EcrireContenu(QStringLiteral("nouveau"), TEncoding::UTF8()), EWriteError);
        EXPECT_EQ(LireFichier(chemin), QByteArray("ancien contenu"));
    }
    // Write permission is needed again for QTemporaryDir to delete the folder's content at the
    // end.
    QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // In read-only mode the refusal comes from the EnEcriture check, before the text is encoded.
    TFichierTexte lecture(chemin, ModesFichier::fmOpenRead);
    EXPECT_THROW(lecture.EcrireContenu(QStringLiteral("x"), TEncoding::UTF8()), EWriteError);
    EXPECT_EQ(LireFichier(chemin), QByteArray("ancien contenu"));
}

TEST(FichierTexte, FluxDeFichierEtRessources)
{
    QTemporaryDir dossier;
    const QString absent = dossier.filePath(QStringLiteral("absent.txt"));
    // A try block rather than EXPECT_THROW, because the message is examined as well as the type.
    try {
        TFileStream f(absent, ModesFichier::fmOpenRead);
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"") + absent)) << e.what();
    }
    // A failed open for reading must not create the file.
    EXPECT_FALSE(QFile::exists(absent));
    // Missing parent folders are not created: the constructor fails with its own exception type.
    EXPECT_THROW(TFileStream(dossier.filePath(QStringLiteral("pas/de/dossier.txt")), ModesFichier::fmCreate), EFCreateError);

    TRessourceTexte ressource(QStringLiteral("tests/texte/lignes_utf16.txt"));
    QString texte;
    // Two bytes of mark, then 16 UTF-16 units: 5 letters, CR LF, 8 characters and a final LF,
    // which makes 34 bytes.
    EXPECT_EQ(ressource.LireContenu(texte, TEncoding::ANSI()), 2 + 2 * 16);
    EXPECT_EQ(texte, QStringLiteral("Élève\r\nSéance 2\n"));
    // A missing resource is reported by the constructor, before any read.
    EXPECT_THROW(TRessourceTexte(QStringLiteral("tests/texte/absente.txt")), EResNotFound);
}

TEST(TextStreamReader, Lignes)
{
    // Holds the three kinds of line break: CR, LF and CR LF.
    TBytesStream flux(QByteArray("a\rb\nc\r\n"));
    TTextStreamReader lecteur(&flux);
    EXPECT_FALSE(lecteur.Eof());
    EXPECT_EQ(lecteur.ReadLine(), QStringLiteral("a"));
    // Counting covers the whole stream, yet the next ReadLine still gives the second line.
    EXPECT_EQ(lecteur.GetNbLignes(), 3);
    EXPECT_EQ(lecteur.ReadLine(), QStringLiteral("b"));
    EXPECT_EQ(lecteur.ReadLine(), QStringLiteral("c"));
    // The final CR LF ends the third line and does not open an empty fourth one.
    EXPECT_TRUE(lecteur.Eof());
    EXPECT_EQ(lecteur.ReadLine(), QString());

    lecteur.Rembobiner();
    EXPECT_FALSE(lecteur.Eof());
    EXPECT_EQ(lecteur.ReadLine(), QStringLiteral("a"));

    TBytesStream vide;
    TTextStreamReader lecteurVide(&vide);
    // On an empty stream Eof stays false until a first read has been tried.
    EXPECT_FALSE(lecteurVide.Eof());
    EXPECT_EQ(lecteurVide.ReadLine(), QString());
    EXPECT_TRUE(lecteurVide.Eof());

    TBytesStream utf8(QByteArray("\xEF\xBB\xBFun\n\ntrois"));
    TTextStreamReader lecteurUtf8(&utf8);
    // The empty line in the middle counts, and so does the last one, which has no line break.
    EXPECT_EQ(lecteurUtf8.GetNbLignes(), 3);
}

// Reading a piece at a time gives the lines of the whole decoded text, wherever the pieces end:
// inside a quoted value, between CR and LF, inside a UTF-8 sequence or a UTF-16 surrogate pair.
TEST(TextStreamReader, MorceauxCommeLeTexteEntier)
{
    // Gives the UTF-16 bytes without a mark, in the chosen byte order: U+00E9 becomes E9 00, or 00
    // E9 when AGrosBoutiste is true.
    const auto utf16 = [](const QString& ATexte, bool AGrosBoutiste) {
        QByteArray r;
        for (const QChar c : ATexte) {
            const char16_t u = c.unicode();
            r += AGrosBoutiste ? char(u >> 8) : char(u & 0xFF);
            r += AGrosBoutiste ? char(u & 0xFF) : char(u >> 8);
        }
        return r;
    };
    const QString texte16 = QStringLiteral("\"a;\r\nb\";c\r\n\U0001F600x\r\r\n\n\u00E9\U0001F600\rz");
    // Owns the encoding whose raw pointer is kept in the table below, so it must outlive the loop.
    const std::unique_ptr<TEncoding> cyrillique = TEncoding::GetEncoding(1251);
    const struct
    {
        const char* Nom;
        QByteArray Octets;
        // Null makes the reader use its own default; the expected text is then decoded with ANSI.
        TEncoding* Defaut;
    } cas[] = {
        {"UTF-8, marques, suites coupées, octet invalide",
         QByteArray("\xEF\xBB\xBF" "a;\"b;c\"\r\n\xC3\xA9t\xC3\xA9;\"x\"\"y\"\r\r\n\n\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"
                    "\xEF\xBB\xBFz\n\xE2\x82\n\xFFq\xF0\x9F"),
         nullptr},
        {"UTF-8, marque en double, fin sur CR", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFun;\"deux\r\n\xC3\xA9\r"), TEncoding::UTF8()},
        {"Windows-1252", QByteArray("Caf\xE9;\"l\xE0;\x80\"\r\nx\x81\r\r\n\n\ny"), nullptr},
        {"UTF-16 LE", QByteArray("\xFF\xFE") + utf16(texte16, false), nullptr},
        {"UTF-16 BE, octet final seul", QByteArray("\xFE\xFF") + utf16(texte16, true) + QByteArray("\x41"), nullptr},
        {"UTF-16 LE sans marque (presse-papiers)", utf16(texte16, false), TEncoding::Unicode()},
        {"code page lue d'un bloc", QByteArray("\xC0\xC1;\"b\"\r\nc\n"), cyrillique.get()},
        {"vide", QByteArray(), nullptr},
        {"seulement une marque", QByteArray("\xFF\xFE"), nullptr},
        {"UTF-8, une seconde marque seule", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), nullptr},
        {"UTF-16, une seconde marque seule", QByteArray("\xFF\xFE\xFF\xFE"), nullptr},
        {"UTF-16 gros-boutiste, une seconde marque seule", QByteArray("\xFE\xFF\xFE\xFF"), nullptr},
        // lines of 0 to 19 characters: each break at every place of a wide search's step
        {"lignes longues", [] {
             QByteArray r;
             const char* const fins[] = {"\r", "\n", "\r\n"};
             // The accented letter takes two bytes, so from i = 3 on one more byte is taken: i = 3
             // keeps 4 bytes, which are 3 characters, and the letter is never cut in two.
             for (int i = 0; i < 20; ++i) r += QByteArray("ab\xC3\xA9" "defghijklmnopqrstu").left(i + (i > 2)) + fins[i % 3];
             return r + "fin sans saut de ligne, plus longue que huit";
         }(),
         TEncoding::UTF8()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBytesStream entier(c.Octets);
        QString contenu;
        // The reference text: the stream decoded in one go, then split by the simple loop below.
        LireContenu(entier, contenu, c.Defaut ? c.Defaut : TEncoding::ANSI());
        QStringList attendues;
        qsizetype debut = 0;
        for (qsizetype i = 0; i < contenu.size(); ++i) {
            if (contenu[i] != u'\r' && contenu[i] != u'\n') continue;
            attendues.append(contenu.mid(debut, i - debut));
            // CR LF is one break, so the LF is skipped. CR CR LF LF therefore makes three breaks:
            // CR, CR LF, LF.
            if (contenu[i] == u'\r' && i + 1 < contenu.size() && contenu[i + 1] == u'\n') ++i;
            debut = i + 1;
        }
        // Text after the last break is a line; nothing after it adds no empty line.
        if (debut < contenu.size()) attendues.append(contenu.mid(debut));

        // From one byte at a time up to a piece larger than the stream, so that a piece ends at
        // every possible place.
        for (qsizetype taille = 1; taille <= c.Octets.size() + 1; ++taille) {
            SCOPED_TRACE(taille);
            TBytesStream flux(c.Octets);
            TTextStreamReader lecteur(&flux, c.Defaut, taille);
            // An ASSERT, since the indexes used below depend on this count.
            ASSERT_EQ(lecteur.GetNbLignes(), attendues.size());
            // looking ahead keeps the cursor; the lines ahead are still read in order
            if (!attendues.isEmpty()) {
                EXPECT_EQ(lecteur.LireLigne(int32_t(attendues.size() - 1)), attendues.last());
            }
            QStringList lues;
            while (!lecteur.Eof()) lues.append(lecteur.ReadLine());
            EXPECT_EQ(lues, attendues);
            EXPECT_EQ(lecteur.ReadLine(), QString());
            // a line behind the cursor reads the stream again
            EXPECT_EQ(lecteur.LireLigne(0), attendues.value(0));
            lecteur.RevenirAuDebut();
            EXPECT_EQ(lecteur.ReadLine(), attendues.value(0));
            // An index just outside either end gives an empty string and no exception.
            EXPECT_EQ(lecteur.LireLigne(-1), QString());
            EXPECT_EQ(lecteur.LireLigne(int32_t(attendues.size())), QString());
        }
    }
}

// The modification time is set through a second handle while the stream stays open, then read
// through the stream.
TEST(TypeInformationsArchiveStream, DateDosDuFichier)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.txt"));
    TFileStream f(chemin, ModesFichier::fmCreate);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichier.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 58)), QFileDevice::FileModificationTime));
    fichier.close();

    TypeInformationsArchiveStream infos;
    infos.SetBaseDirectory(dossier.path());
    EXPECT_TRUE(infos.AvecBaseDirectory);
    infos.SetDerniereModificationForFileStream(&f);
    EXPECT_TRUE(infos.AvecDerniereModification);
    // DOS format: years since 1980 (2024 gives 44), month, day, hour, minute, then seconds halved,
    // 58 giving 29.
    EXPECT_EQ(infos.DerniereModification, int32_t((44u << 25) | (3u << 21) | (15u << 16) | (14u << 11) | (30u << 5) | 29u));

    fichier.open(QIODevice::ReadWrite);
    fichier.setFileTime(QDateTime(QDate(1975, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    fichier.close();
    infos.SetDerniereModificationForFileStream(&f);
    // The DOS format starts in 1980, so a date in 1975 has no value and gives -1.
    EXPECT_EQ(infos.DerniereModification, -1);
}
