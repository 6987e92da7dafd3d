/*
 * Checks the recolouring of small one-row pictures, where each pixel is a case of its own, and the
 * piecewise-linear curve that carries it. The picture tests share one association, dark red to
 * green, and read the result as exact pixels or as hue, saturation and value. Associations and
 * options are set before ChangeImage, which rewrites the picture in place.
 */
#include "CommunProduits/Affichage/drawing/BitmapChangeColor.h"
#include "CommunProduits/Affichage/drawing/DroitesParMorceaux.h"

#include <gtest/gtest.h>

namespace {

struct TSV
{
    float Teinte, Saturation, Valeur;
};

// Gives the hue in degrees and the value in percent; the alpha is dropped, so a test checks it
// apart.
TSV EnTSV(QRgb APixel)
{
    TSV r{};
    TUtilitairesCouleur::RGBtoHSV(TUtilitairesCouleur::SetRGB(uint8_t(qRed(APixel)), uint8_t(qGreen(APixel)), uint8_t(qBlue(APixel))),
                                  r.Teinte, r.Saturation, r.Valeur);
    return r;
}

QImage Ligne(std::initializer_list<QRgb> APixels)
{
    // ARGB32 keeps an alpha per pixel, which the half-transparent case needs.
    QImage image(int(APixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const QRgb p : APixels)
        image.setPixel(x++, 0, p);
    return image;
}

// Dark red (value 50) goes to green of value 80.
void AssocierRougeVert(TBitmapChangeColor& AChangeur)
{
    AChangeur.AjouterCouleursEnCorrespondance(HtmlColor(0x800000), HtmlColor(0x00CC00));
}

} // namespace

TEST(DroitesParMorceaux, KeepsTheFirstPointOfAnXAndExtendsTheEndSegments)
{
    TDroitesParMorceaux courbe;
    double y = 0;
    courbe.AjoutePoint(5, 1);
    EXPECT_FALSE(courbe.CalculeYFromX(5, y));   // one point makes no segment
    // The second point at x = 5 is dropped: the count stays at 1 and y = 1 holds there.
    courbe.AjoutePoint(5, 9);
    EXPECT_EQ(courbe.NombrePoints(), 1);
    courbe.AjoutePoint(15, 11);
    courbe.AjoutePoint(0, 0);   // inserted before

    struct Cas { double x; double y; };
    // The points are (0, 0), (5, 1) and (15, 11), so the slope is 0.2, then 1. 10 gives 1 + 5 = 6,
    // 20 runs on along the last segment to 16, and -5 along the first to -1.
    const Cas cas[] = {{0, 0}, {2.5, 0.5}, {5, 1}, {10, 6}, {15, 11}, {20, 16}, {-5, -1}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(courbe.CalculeYFromX(c.x, y)) << c.x;
        EXPECT_DOUBLE_EQ(y, c.y) << c.x;
    }
}

TEST(BitmapChangeColor, LeavesTransparentWhiteBlackAndGreyPixels)
{
    TBitmapChangeColor changeur;
    AssocierRougeVert(changeur);
    changeur.AjouterCouleursEnCorrespondance(HtmlColor(0xFFFFFF), HtmlColor(0x00CC00));   // never applied
    // The first pixel is the default transparent colour; the last two are greys, kept by the
    // default grey option.
    const QImage avant = Ligne({qRgb(0xFF, 0, 0xFF), qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80),
                                qRgb(0x12, 0x12, 0x12)});
    QImage image = avant;
    ASSERT_TRUE(changeur.ChangeImage(image));
    for (int x = 0; x < avant.width(); ++x)
        EXPECT_EQ(image.pixel(x, 0), avant.pixel(x, 0)) << x;

    // Without the protections only white and black stay.
    TBitmapChangeColor sansProtection;
    AssocierRougeVert(sansProtection);
    sansProtection.SetTransparent(false);
    sansProtection.SetIgnoreNiveauxGris(false);
    image = avant;
    ASSERT_TRUE(sansProtection.ChangeImage(image));
    EXPECT_NE(image.pixel(0, 0), avant.pixel(0, 0));
    EXPECT_EQ(image.pixel(1, 0), avant.pixel(1, 0));
    EXPECT_EQ(image.pixel(2, 0), avant.pixel(2, 0));
    EXPECT_NE(image.pixel(3, 0), avant.pixel(3, 0));
}

TEST(BitmapChangeColor, MapsValuesThroughTheCurveAndTakesTheTargetHue)
{
    TBitmapChangeColor changeur;
    AssocierRougeVert(changeur);
    // Values 25, 50 (the associated colour itself) and 75, the last one half transparent.
    QImage image = Ligne({qRgb(0x40, 0, 0), qRgb(0x80, 0, 0), qRgba(0xBF, 0, 0, 0x80)});
    ASSERT_TRUE(changeur.ChangeImage(image));
    // The expected values fit a curve through (0, 0), (50, 80) and (100, 100): 25 gives 40, and
    // 75, halfway from 50 to 100, gives 90.
    EXPECT_FLOAT_EQ(EnTSV(image.pixel(0, 0)).Valeur, 40);
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0xCC, 0));
    EXPECT_FLOAT_EQ(EnTSV(image.pixel(2, 0)).Valeur, 90);
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0x80);
    for (int x = 0; x < 3; ++x)
        EXPECT_FLOAT_EQ(EnTSV(image.pixel(x, 0)).Teinte, 120) << x;

    // The curves are built once: an association added later is applied as is, but does not
    // reshape the curve for the other colours.
    changeur.AjouterCouleursEnCorrespondance(HtmlColor(0x200000), HtmlColor(0x0000FF));
    QImage autre = Ligne({qRgb(0x40, 0, 0), qRgb(0x20, 0, 0)});
    ASSERT_TRUE(changeur.ChangeImage(autre));
    EXPECT_EQ(autre.pixel(0, 0), image.pixel(0, 0));
    EXPECT_EQ(autre.pixel(1, 0), qRgb(0, 0, 0xFF));
}

TEST(BitmapChangeColor, OnlyAssociatedColoursWhenAskedAndNothingForAnEmptyPicture)
{
    TBitmapChangeColor changeur;
    AssocierRougeVert(changeur);
    changeur.SetChangeSeulementCouleursDuJeuDeCouleur(true);
    QImage image = Ligne({qRgb(0x40, 0, 0), qRgb(0x80, 0, 0)});
    ASSERT_TRUE(changeur.ChangeImage(image));
    // 0x40 has no association of its own, so the option leaves it as it is, where the curve would
    // have recoloured it.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x40, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0xCC, 0));

    QImage vide;
    EXPECT_FALSE(changeur.ChangeImage(vide));
    // A height without a width still holds no pixel, so it counts as empty.
    QImage plate(0, 5, QImage::Format_ARGB32);
    EXPECT_FALSE(changeur.ChangeImage(plate));

    // A picture with a palette is read through its colours.
    QImage indexee(1, 1, QImage::Format_Indexed8);
    indexee.setColorTable({qRgb(0x80, 0, 0)});
    // Fills with palette index 0, the dark red, not with a colour.
    indexee.fill(0);
    ASSERT_TRUE(changeur.ChangeImage(indexee));
    EXPECT_EQ(indexee.pixel(0, 0), qRgb(0, 0xCC, 0));
}
