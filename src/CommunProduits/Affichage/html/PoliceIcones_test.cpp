/*
 * Checks the icon font and the pictures made from it: that it registers, that each glyph of the
 * name table is really drawn in it, and that PNG and img tag hold visible pixels. The first and
 * last tests register the font themselves, so no order between tests is needed.
 */
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(PoliceIcones, LoadsTheFontFromTheResources)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Orna-Font")));
}

// The committed font and the table must not drift apart: every named glyph has an outline.
TEST(PoliceIcones, FontHasEveryNamedGlyph)
{
    QFile f(QStringLiteral(":/OrnaFont"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the font straight from the bytes, without the font database, so no fallback face can
    // stand in for a missing glyph.
    const QRawFont police(f.readAll(), 32);
    ASSERT_TRUE(police.isValid());
    EXPECT_EQ(police.familyName(), QStringLiteral("Orna-Font"));
    for (const TGlypheNomme& g : ListeGlyphesOrnaFont()) {
        ASSERT_TRUE(police.supportsCharacter(QChar(g.Code))) << g.Nom.toStdString();
        const QList<quint32> indices = police.glyphIndexesForString(QString(QChar(g.Code)));
        ASSERT_EQ(indices.size(), 1);
        // A character may be mapped to a glyph that has no contour; only the path shows that
        // something would be drawn.
        EXPECT_FALSE(police.pathForGlyph(indices[0]).isEmpty()) << g.Nom.toStdString();
    }
}

TEST(PoliceIcones, GlyphPictures)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    TSize taille{20, 20};
    // The empty description is refused before the size is touched, so taille is still 20 by 20 for
    // the next call.
    EXPECT_EQ(GlypheVersPng(taille, TypeInfoChar::Empty(), true, clBlack), nullptr);
    EXPECT_EQ(GlypheVersBaliseImg(20, TypeInfoChar::Empty(), clBlack), QString());

    const TypeInfoChar bug = TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypeOrnaFontState::efsNormal,
                                                       TypeOrnaFontRatio::rNormal);
    const std::unique_ptr<TGraphic> png = GlypheVersPng(taille, bug, false, clBlack);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Format(), QByteArrayLiteral("PNG"));
    EXPECT_LE(taille.cy, 20);
    EXPECT_EQ(png->Width(), taille.cx);
    // Without transparency the corner keeps the white ground.
    EXPECT_EQ(png->Image().pixel(0, 0), qRgb(255, 255, 255));

    const QString balise = GlypheVersBaliseImg(20, bug, clBlack);
    // The anchors and the base64 class also prove that the tag has no other attribute and no line
    // break in its data.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^<img src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\"/>$")).match(balise);
    ASSERT_TRUE(m.hasMatch()) << balise.left(60).toStdString();
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG"));
    int transparents = 0, noirs = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            transparents += qAlpha(p) == 0;
            // Edge pixels are blended with the ground, so only opaque, dark ones count as ink.
            noirs += qAlpha(p) == 255 && qGray(p) < 64;
        }
    EXPECT_GT(transparents, 0);
    EXPECT_GT(noirs, 10);
}
