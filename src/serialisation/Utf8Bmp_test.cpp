#include "serialisation/Utf8Bmp.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Decoded into a fresh string, into a string of ours whose room is larger or smaller than the
// bytes, and into a string shared with another: the same result as Qt, or a refusal, and never
// a change to the other holder's string.
TEST(Utf8Bmp, DecodageCommeQtDansToutePlace)
{
    struct Cas
    {
        QByteArray Octets;
        bool Accepte;
    };
    const Cas cas[] = {
        {"planning 2026", true},
        {"abcdefghijklmnopqrstuvwxyz0123456789", true},
        // short strings, four to seven bytes: the ASCII ones at once, the others unit by unit
        {"abc", true},
        {"Nom1", true},
        {"Nom12", true},
        {"Nom1234", true},
        {"Pr\xC3\xA9nom", true},
        {"\xC3\xA9tude", true},
        {"caf\xC3\xA9", true},
        {"ab\x80" "cd", false},
        {"abc\xC3", false},
        {"\xC3\x89l\xC3\xA8ve n\xC2\xB0" "12345 \xE2\x80\x94 salle B12", true},
        {"\xEF\xBB\xBF" "marque", true},   // a byte-order mark is data
        {"\xEF\xBF\xBF", true},
        {"\xF0\x9F\x8E\x93 four bytes", false},
        {"bad \x80 continuation", false},
        {"overlong \xC0\x80", false},
        {"overlong \xE0\x80\x80", false},
        {"surrogate \xED\xA0\x80", false},
        {"cut \xC3", false},
        {"cut \xE2\x82", false},
        {"\xFF\xFE", false},
    };
    for (const Cas& c : cas) {
        // a leading byte-order mark is data here, where fromUtf8 drops it
        const QString attendu = c.Octets.startsWith("\xEF\xBB\xBF") ? QChar(0xFEFF) + QString::fromUtf8(c.Octets.mid(3))
                                                                    : QString::fromUtf8(c.Octets);
        const QByteArray hex = c.Octets.toHex();
        const char* nom = hex.constData();
        QString places[3];
        places[1] = QString(200, QChar(u'z'));   // ours, with more room than needed
        places[2] = QStringLiteral("a");          // ours, too small
        for (QString& t : places) {
            const bool ok = Utf8Bmp::Decoder(c.Octets.constData(), c.Octets.size(), t);
            EXPECT_EQ(ok, c.Accepte) << nom;
            if (ok) {
                EXPECT_EQ(t, attendu) << nom;
                EXPECT_EQ(t.utf16()[t.size()], u'\0') << nom;   // closed where it ends
            }
        }
        QString partagee = QString(100, QChar(u'y'));
        const QString autre = partagee;
        if (Utf8Bmp::Decoder(c.Octets.constData(), c.Octets.size(), partagee)) {
            EXPECT_EQ(partagee, attendu) << nom;
        }
        EXPECT_EQ(autre, QString(100, QChar(u'y'))) << nom;
        // into room of the caller's, exactly as many units as bytes: the same units, nothing
        // written past them
        std::vector<char16_t> unites(size_t(c.Octets.size()) + 1, u'#');
        const qsizetype n = Utf8Bmp::DecoderDans(c.Octets.constData(), c.Octets.size(), unites.data());
        EXPECT_EQ(n >= 0, c.Accepte) << nom;
        if (n >= 0) {
            EXPECT_EQ(QStringView(unites.data(), n), attendu) << nom;
        }
        EXPECT_EQ(unites.back(), u'#') << nom;
    }
}

// Lengths and bytes as toUtf8 gives them for strings without surrogate halves; -1 for any
// string with one, paired or not, wherever it lies in the units scanned eight bytes at a time.
TEST(Utf8Bmp, TailleEtOctetsCommeQt)
{
    QList<QString> simples = {QString(), QStringLiteral("planning"), QStringLiteral("salle été — 3ᵉ étage"),
                              QString(300, QChar(u'x')), QString::fromUtf16(u"\xFEFF" u"marque")};
    for (const char16_t u : {u'\x7F', u'\x80', u'\x7FF', u'\x800', u'\xFFFF'})
        for (qsizetype i = 0; i < 9; ++i) simples.append(QString(9, QChar(u'a')).replace(i, 1, QChar(u)));
    for (const QString& s : simples) {
        const QByteArray attendu = s.toUtf8();
        const int64_t n = Utf8Bmp::Taille(s);
        ASSERT_EQ(n, attendu.size()) << s.toStdString();
        QByteArray octets(qsizetype(n) + 1, '#');
        EXPECT_EQ(Utf8Bmp::Ecrire(s, n, octets.data()), octets.data() + n) << s.toStdString();
        EXPECT_EQ(octets.left(qsizetype(n)), attendu) << s.toStdString();
        EXPECT_EQ(octets.back(), '#') << s.toStdString();
    }
    for (qsizetype i = 0; i < 9; ++i) {
        EXPECT_EQ(Utf8Bmp::Taille(QString(9, QChar(u'a')).replace(i, 1, QChar(0xD800))), -1) << i;
        EXPECT_EQ(Utf8Bmp::Taille(QString(9, QChar(u'a')).replace(i, 1, QChar(0xDFFF))), -1) << i;
    }
    EXPECT_EQ(Utf8Bmp::Taille(QString::fromUtf16(u"groupe \U0001F600")), -1);
}

} // namespace
