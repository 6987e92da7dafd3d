/*
 * Checks the converter's arithmetic at a known resolution, the rounding it relies on, and the
 * choice of resolution for each kind of converter. Images with a set density stand in for devices,
 * so no case here needs a printer. The expected screen values assume a screen at 96 pixels per
 * inch.
 */
#include "printing/ConvertisseurUnitesImp.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// A picture whose device answers the resolution asked for.
QImage ImageA(int32_t ADpiX, int32_t ADpiY)
{
    QImage i(10, 10, QImage::Format_ARGB32);
    // The density is stored as whole dots per metre, so 300 per inch becomes 11811, which still
    // reads back as 300 once rounded.
    i.setDotsPerMeterX(qRound(ADpiX / 0.0254));
    i.setDotsPerMeterY(qRound(ADpiY / 0.0254));
    return i;
}
} // namespace

TEST(ConvertisseurUnitesImp, ConversionsAt600Dpi)
{
    TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    ASSERT_EQ(c.PixelsPerInchPrinter(), (TSize{600, 600}));
    // An ASSERT, because the screen rows of the table below mean nothing at another screen
    // resolution.
    ASSERT_EQ(c.PixelsPerInchEcran(), (TSize{96, 96}));
    struct Cas { const char* nom; double obtenu; double attendu; };
    const Cas cas[] = {
        {"CentimetresEnPixelsX(1)", double(c.CentimetresEnPixelsX(1)), 236},
        {"CentimetresEnPixelsY(2.54)", double(c.CentimetresEnPixelsY(2.54)), 600},
        {"PicasEnPixelsY(12)", double(c.PicasEnPixelsY(12)), 100},
        {"PicasEnPixelsY(8)", double(c.PicasEnPixelsY(8)), 67},
        {"PixelsEnMillimetresX(600)", c.PixelsEnMillimetresX(600), 254},
        {"PixelsEnMillimetresY(300)", c.PixelsEnMillimetresY(300), 127},
        {"Convert10eMillimetresEnPixelsX(2100)", double(c.Convert10eMillimetresEnPixelsX(2100)), 4961},
        {"Convert10eMillimetresEnPixelsY(2970)", double(c.Convert10eMillimetresEnPixelsY(2970)), 7016},
        {"InchesEnPixelsX(1.5)", double(c.InchesEnPixelsX(1.5)), 900},
        {"PixelsEnPixelsEcranX(600)", double(c.PixelsEnPixelsEcranX(600)), 96},
        {"MillimetresEnPixelsEcranX(210)", double(c.MillimetresEnPixelsEcranX(210)), 794},
        {"PixelsEcranXEnMillimetres(96)", c.PixelsEcranXEnMillimetres(96), 25.4},
    };
    // The tolerance only matters for the results left as double, such as 25.4; the rounded pixel
    // counts must match exactly.
    for (const Cas& k : cas) EXPECT_NEAR(k.obtenu, k.attendu, 1e-9) << k.nom;
}

TEST(ConvertisseurUnitesImp, RoundsHalvesToEven)
{
    // The pairs 1.5 and 2.5, both giving 2, tell halves-to-even from halves-up; 1e12 checks the
    // clamp at the upper bound.
    const std::pair<double, int32_t> cas[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.5000001, 3}, {1e12, INT32_MAX}};
    for (const auto& [v, attendu] : cas) EXPECT_EQ(ArrondiImp(v), attendu) << v;
}

TEST(ConvertisseurUnitesImp, WhereTheResolutionComesFrom)
{
    // Different densities on the two axes, so that swapping X and Y would show.
    const QImage image = ImageA(300, 150);
    TConvertisseurUnitesImp manuel(TypeGenreHandleConvertisseur::ghcManuel, &image);
    EXPECT_EQ(manuel.PixelsPerInchPrinter(), (TSize{600, 600})) << "a converter set by hand ignores the device";
    manuel.SetPixelsPerInchPrinter({300, 200});
    EXPECT_EQ(manuel.PixelsPerInchPrinter(), (TSize{300, 200}));
    // 2.54 cm is one inch, so the result is the vertical resolution just set, 200, and not the
    // horizontal 300.
    EXPECT_EQ(manuel.CentimetresEnPixelsY(2.54), 200);

    TConvertisseurUnitesImp specifique(TypeGenreHandleConvertisseur::ghcSpecifique, &image);
    EXPECT_EQ(specifique.PixelsPerInchPrinter(), (TSize{300, 150}));
    specifique.SetPixelsPerInchPrinter({72, 72});
    EXPECT_EQ(specifique.PixelsPerInchPrinter(), (TSize{300, 150})) << "only a converter set by hand takes a resolution";

    // Without a device the screen kind takes the screen's resolution; with one, as in the next
    // line, the device wins.
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcEcran).PixelsPerInchPrinter(), (TSize{96, 96}));
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcEcran, &image).PixelsPerInchPrinter(), (TSize{300, 150}));
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcImprimante, &image).PixelsPerInchPrinter(), (TSize{300, 150}));
    // a device that gives nothing: a printer converter falls back to 600, a specific one has no
    // resolution and converts to nothing rather than dividing by zero
    const QPaintDevice* rien = nullptr;
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcImprimante, rien).PixelsPerInchPrinter(), (TSize{600, 600}));
    TConvertisseurUnitesImp vide(TypeGenreHandleConvertisseur::ghcSpecifique, rien);
    EXPECT_EQ(vide.PixelsPerInchPrinter(), (TSize{0, 0}));
    EXPECT_EQ(vide.PixelsEnMillimetresX(600), 0);
    // The zero divisor is the output resolution, as the screen's is still read for this converter.
    EXPECT_EQ(vide.PixelsEnPixelsEcranY(600), 0);
}

