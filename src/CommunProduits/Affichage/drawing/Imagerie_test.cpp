/*
 * Checks picture resizing, imaging error messages and the shield picture through small generated
 * pictures. Most cases start from a black and white checkerboard, whose known pixels show whether
 * a result comes from the right source. Refused requests must return false and failed ones raise,
 * and in both situations the graphic has to keep its former picture.
 */
#include "CommunProduits/Affichage/drawing/Imagerie.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/Exception.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// White falls where x + y is even and black where it is odd, so (0, 0) is white and (1, 0) is
// black. The assertions on single pixels below rely on this.
TGraphic Damier(int w, int h, const char* format = "PNG")
{
    QImage i(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            i.setPixelColor(x, y, ((x + y) & 1) ? Qt::black : Qt::white);
    return TGraphic(i, format);
}

} // namespace

TEST(Imagerie, MessageErreurWIC)
{
    // The codes are held unsigned because values such as 0x88982F60 do not fit a positive int32_t;
    // the cast in the loop gives the signed form the function takes.
    struct Cas { uint32_t code; const char* nom; };
    const Cas cas[] = {
        {0x88982F60, "WINCODEC_ERR_BADIMAGE"},
        {0x8007000E, "WINCODEC_ERR_OUTOFMEMORY"},
        {0x80004005, "WINCODEC_ERR_GENERIC_ERROR"},
        {0x88982F95, "WINCODEC_ERR_INVALIDPROGRESSIVELEVEL"},
        {0x12345678, "Unknown WinCodec Error"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(MessageErreurWIC(int32_t(c.code)),
                  QStringLiteral("Erreur lors de l'utilisation de windowscodecs.dll (ERR %1)").arg(QLatin1String(c.nom)));
}

TEST(Imagerie, RedimensionnerGraphic)
{
    struct Cas { int w, h; int attenduW, attenduH; const char* nom; };
    // The expected size equals the requested one only when both sides are above 1 and one of them
    // differs from 8.
    const Cas cas[] = {
        {32, 16, 32, 16, "larger"},
        {4, 4, 4, 4, "smaller"},
        {8, 8, 8, 8, "same size: nothing to do"},
        {1, 100, 8, 8, "a side of 1: nothing to do"},
        {100, 0, 8, 8, "a side of 0: nothing to do"},
    };
    for (const Cas& c : cas) {
        TGraphic g = Damier(8, 8);
        RedimensionnerGraphic(g, c.w, c.h);
        EXPECT_EQ(g.Width(), c.attenduW) << c.nom;
        EXPECT_EQ(g.Height(), c.attenduH) << c.nom;
        EXPECT_EQ(g.Format(), QByteArray("PNG")) << c.nom;
    }

    std::unique_ptr<TGraphic> copie;
    EXPECT_FALSE(CopieWICSiRedimension(Damier(8, 8), 8, 8, copie));
    EXPECT_FALSE(copie);
    // Changing one side, here 8 to 9, is enough to get a copy, which keeps the source's BMP
    // format.
    EXPECT_TRUE(CopieWICSiRedimension(Damier(8, 8, "BMP"), 9, 8, copie));
    ASSERT_TRUE(copie);
    EXPECT_EQ(copie->Format(), QByteArray("BMP"));
    // Pixel (1, 0) is still black at width 9, so the copy holds the checkerboard itself.
    EXPECT_EQ(copie->Image().pixelColor(1, 0), QColor(Qt::black)) << "decoded from the graphic's own bytes";
}

TEST(Imagerie, RedimensionnerWIC)
{
    TGraphic g = Damier(8, 8);
    EXPECT_FALSE(RedimensionnerWIC(nullptr, 4, 4, WICBitmapInterpolationMode::Cubic));
    EXPECT_FALSE(RedimensionnerWIC(&g, 8, 8, WICBitmapInterpolationMode::Cubic));
    TGraphic vide;
    EXPECT_FALSE(RedimensionnerWIC(&vide, 4, 4, WICBitmapInterpolationMode::Cubic));

    EXPECT_TRUE(RedimensionnerWIC(&g, 16, 16, WICBitmapInterpolationMode::NearestNeighbor));
    // Doubling 8 to 16 maps target columns 2 and 3 to source column 1, which is black in row 0.
    EXPECT_EQ(g.Image().pixelColor(2, 0), QColor(Qt::black)) << "nearest neighbour keeps hard edges";

    // One negative side, then 200000 × 200000 = 40,000,000,000 pixels, more than a 32-bit count
    // can hold.
    for (auto [w, h] : {std::pair{-3, 5}, {200000, 200000}}) {
        const QImage avant = g.Image();
        try {
            RedimensionnerWIC(&g, w, h, WICBitmapInterpolationMode::Cubic);
            ADD_FAILURE() << "no exception for " << w << "x" << h;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur lors de l'utilisation de windowscodecs.dll"))) << w;
        }
        EXPECT_EQ(g.Image(), avant) << "the picture keeps its content";
    }
}

TEST(Imagerie, UnreadableBytesLeaveTheGraphicAlone)
{
    TGraphic g = Damier(5, 5);
    const QImage avant = g.Image();
    // A PNG header that announces a picture of 2^30 × 2^30 pixels, then stops.
    QByteArray enorme = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    enorme += QByteArray::fromHex("40000000400000000806000000");
    // Empty input, an oversized header, bytes of no picture format and a PNG cut after 40 bytes
    // fail at different stages of decoding.
    const QByteArray dechets[] = {QByteArray(), enorme, QByteArray(3000, '\xAB'), Damier(5, 5).SaveToBytes().left(40)};
    for (const QByteArray& d : dechets) {
        EXPECT_FALSE(g.LoadFromBytes(d));
        EXPECT_EQ(g.Image(), avant);
    }
    // A graphic made from a null image has no picture to hand over, so the receiver must keep its
    // own.
    auto illisible = std::make_unique<TGraphic>(QImage(), "PNG");
    ReprendreGraphic(g, std::move(illisible));
    EXPECT_EQ(g.Image(), avant);
}

TEST(Imagerie, ShieldIcon)
{
    QImage icone;
    ASSERT_TRUE(IconeShieldWindows(icone));
    EXPECT_EQ(icone.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(icone.pixel(0, 15)), 0) << "transparent outside the shield";
    EXPECT_EQ(qAlpha(icone.pixel(6, 6)), 255);
    TGraphic g;
    ASSERT_TRUE(ImageShieldWindows(g));
    EXPECT_TRUE(g.Transparent());
    EXPECT_EQ(g.Width(), 16);
}
