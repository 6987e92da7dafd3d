/*
 * Checks the placing, measuring, colours, overlays and fitting of glyphs on two kinds of canvas. A
 * TRecordingCanvas keeps the drawing calls, so that their number, order, font and brush can be
 * tested without looking at pixels, while a TPainterCanvas on a QImage shows what is really
 * painted. The cases rely on the icon font, which the fixture loads first. Several of them also
 * compare the canvas font before and after a call.
 */
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

using G = TRecordedPrimitive::Genre;
using A = TAlignment;
using V = TVerticalAlignment;
using FD = TypeFondSuperposition;

namespace {

class DessinGlyphe : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite: without the icon font the private code points
    // could be drawn in a substitute face and the sizes below would mean nothing.
    static void SetUpTestSuite() { ASSERT_TRUE(ChargerPoliceIcones()); }
};

// Counts the pixels that differ from the background, alpha included. The comparison is exact, so a
// faint smoothed edge counts as much as solid ink; the tests therefore ask for a minimum and not
// for an exact number.
int32_t PixelsEncre(const QImage& AImage, QRgb AFond)
{
    int32_t n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AImage.pixel(x, y) != AFond;
    return n;
}

} // namespace

TEST_F(DessinGlyphe, IconFontIsLoaded)
{
    TFont f;
    f.Name = NomPoliceOrnaFont;
    EXPECT_EQ(QFontInfo(QFontDepuisPolice(f)).family(), QStringLiteral("Orna-Font"));
}

TEST_F(DessinGlyphe, PrivateCharacters)
{
    struct Cas { QString texte; bool attendu; };
    // U+E000 itself is still ordinary and U+E001 is already private; one such character after a
    // plain letter is enough.
    const Cas cas[] = {{"", false}, {"Arial", false}, {QString(QChar(0xE000)), false},
                       {QString(QChar(0xE001)), true}, {QStringLiteral("a") + QChar(C_icon_bug), true}};
    for (const Cas& k : cas)
        EXPECT_EQ(ContientCaracteresPrives(k.texte), k.attendu) << k.texte.size();
}

// Centring rounds half a difference to even.
TEST_F(DessinGlyphe, PlacesWithHalvesToEven)
{
    struct Cas { int32_t zone; int32_t taille; V v; A h; int32_t debut; int32_t fin; };
    const Cas cas[] = {
        {21, 10, V::taVerticalCenter, A::taCenter, 6, 16},   // 5.5 → 6
        {23, 10, V::taVerticalCenter, A::taCenter, 6, 16},   // 6.5 → 6
        {25, 10, V::taVerticalCenter, A::taCenter, 8, 18},   // 7.5 → 8
        {20, 10, V::taAlignTop, A::taLeftJustify, 0, 10},
        {20, 10, V::taAlignBottom, A::taRightJustify, 10, 20},
    };
    for (const Cas& k : cas) {
        TypeDrawInfo d;
        d.ZoneRect = Rect(0, 0, k.zone, k.zone);
        d.Size = {k.taille, k.taille};
        d.VAlign(k.v);
        d.HAlign(k.h, false);
        EXPECT_EQ(d.ZoneRect.Top, k.debut) << k.zone;
        EXPECT_EQ(d.ZoneRect.Left, k.debut) << k.zone;
        EXPECT_EQ(d.ZoneRect.Right, k.fin) << k.zone;
        // Vertical centring moves the top only: in a zone of 21 the top goes to 6 and the bottom
        // stays at 21, whereas horizontal centring closes the zone at 16.
        EXPECT_EQ(d.ZoneRect.Bottom, k.v == V::taVerticalCenter ? k.zone : k.fin) << k.zone;
    }
    // The square rule widens a narrow glyph to its font height.
    TypeDrawInfo d;
    d.ZoneRect = Rect(0, 0, 40, 20);
    d.Size = {6, 20};
    // The ink is 6 wide and 20 high, so the expected width of 18 can only come from this height.
    d.FontHeight = 18;
    d.HAlign(A::taLeftJustify, true);
    EXPECT_EQ(d.ZoneRect.Width(), 18);
}

TEST_F(DessinGlyphe, TextGlyphFillsTheHeight)
{
    TRecordingCanvas c;
    c.Font.Height = -11;
    EXPECT_EQ(TracerGlyphe(c, Rect(0, 0, 40, 20), QString(), A::taLeftJustify, V::taAlignTop, 0, QString(), clNone,
                           FD::fdsHalo, V::taAlignTop, clNone, clNone, false),
              Rect(0, 0, 40, 20));
    EXPECT_TRUE(c.Primitives().empty());

    const TFont avant = c.Font;
    const TRect r = Rect(10, 10, 70, 30);
    const TRect z = TracerGlyphe(c, r, QStringLiteral("AB"), A::taCenter, V::taVerticalCenter, 0, QString(), clNone,
                                 FD::fdsHalo, V::taAlignTop, clNone, clNone, false);
    EXPECT_NE(z, r);
    // Ink scaled to the height, or the width for a wider text.
    EXPECT_TRUE(z.Height() == 20 || z.Width() == 60) << z.Width() << "x" << z.Height();
    EXPECT_LE(z.Height(), 21);
    // As the width stays under 60, the either-or check above can only be met by the height: the
    // ink fills the 20 pixels of the rectangle.
    EXPECT_LT(z.Width(), 60);
    const auto t = c.DuGenre(G::TextOut);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Font.Name, QStringLiteral("Arial"));
    EXPECT_TRUE(t[0].Font.Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(c.Font, avant);
}

TEST_F(DessinGlyphe, MeasuringLeavesPixelsAndFontAlone)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // QImage shares its pixels until one copy is written to, so this copy stays white when a
    // canvas paints on the other.
    const QImage vierge = image;
    const TypeInfoChar info = TypeInfoChar::CreateFull(C_icon_user, TypeOrnaFontSuperposition::fsLock,
                                                       V::taAlignBottom, TypeOrnaFontColor::fcNone,
                                                       TypeOrnaFontState::efsNormal);
    TRect mesure;
    {
        TPainterCanvas c(&image);
        c.Font.Height = -11;
        c.Font.Color = clBlack;
        const TFont avant = c.Font;
        mesure = TracerInfoChar(c, Rect(0, 0, 40, 40), info);
        EXPECT_EQ(c.Font, avant);
    }
    EXPECT_EQ(image, vierge);
    {
        TPainterCanvas c(&image);
        c.Font.Height = -11;
        c.Font.Color = clBlack;
        const TFont avant = c.Font;
        // Left and top are asked because TracerInfoChar measures for that placing; with another
        // one the two zones could differ.
        const TRect trace = TracerInfoCharCouleurs(c, Rect(0, 0, 40, 40), info, A::taLeftJustify, V::taAlignTop, clWhite);
        EXPECT_EQ(trace, mesure);
        EXPECT_EQ(c.Font, avant);
    }
    // Equal zones would also be found if nothing were painted; the count proves that this second
    // call left ink.
    EXPECT_GT(PixelsEncre(image, qRgb(255, 255, 255)), 50);
}

TEST_F(DessinGlyphe, Overlays)
{
    TRecordingCanvas c;
    c.Font.Color = clBlack;
    // An overlay text forces a rectangle, even when an ellipse is asked.
    TracerGlyphe(c, Rect(0, 0, 32, 32), QString(QChar(C_icon_user)), A::taLeftJustify, V::taAlignTop, 0,
                 QStringLiteral("3"), clRed, FD::fdsEllipse, V::taAlignBottom, clWhite, clNone, false);
    EXPECT_EQ(c.DuGenre(G::Rectangle).size(), 1u);
    EXPECT_TRUE(c.DuGenre(G::FillPathGP).empty());
    const auto textes = c.DuGenre(G::TextOut);
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[1].Texte, QStringLiteral("3"));
    EXPECT_EQ(textes[1].Font.Color, clRed);
    EXPECT_EQ(c.DuGenre(G::Rectangle)[0].Brush.Color, clWhite);

    // An overlay glyph on an ellipse sits at the right of the glyph's square zone.
    c.Vider();
    const TRect z = TracerGlyphe(c, Rect(0, 0, 32, 32), QString(QChar(C_icon_user)), A::taLeftJustify,
                                 V::taAlignTop, C_icon_lock, QString(), clRed, FD::fdsEllipse, V::taAlignBottom,
                                 clNone, clNone, false);
    ASSERT_EQ(c.DuGenre(G::FillPathGP).size(), 1u);
    const auto t = c.DuGenre(G::TextOut);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].Texte, QString(QChar(C_icon_lock)));
    // One pixel of rounding is allowed on the right. On the left the overlay must keep clear of
    // the first third, so of 10 pixels in a zone 32 wide.
    EXPECT_LE(t[1].Rect.Right, z.Right + 1);
    EXPECT_GE(t[1].Rect.Left, z.Left + z.Width() / 3);

    // A halo overlay: eight halo texts in the background colour, then the overlay.
    c.Vider();
    TracerGlyphe(c, Rect(0, 0, 32, 32), QString(QChar(C_icon_user)), A::taLeftJustify, V::taAlignTop, C_icon_ok,
                 QString(), clGreen, FD::fdsHalo, V::taAlignTop, clNone, clYellow, false);
    // The overlay has no background colour of its own here, so the halo takes the yellow of the
    // cell, which is also what the single filled rectangle paints. The ten texts are the glyph at
    // index 0, the halo at 1 to 8 and the overlay at 9.
    EXPECT_EQ(c.DuGenre(G::FillRect).size(), 1u);
    EXPECT_EQ(c.DuGenre(G::TextOut).size(), 10u);
    EXPECT_EQ(c.DuGenre(G::TextOut)[1].Font.Color, clYellow);
    EXPECT_EQ(c.DuGenre(G::TextOut)[9].Font.Color, clGreen);
}

TEST_F(DessinGlyphe, DescriptionColours)
{
    TRecordingCanvas c;
    c.Font.Color = clBlue;
    TypeInfoChar info = TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypeOrnaFontState::efsNormal,
                                                  TypeOrnaFontRatio::rNormal);
    TracerInfoCharCouleurs(c, Rect(0, 0, 20, 20), info, A::taCenter, V::taVerticalCenter, clNone);
    info.FontColor = clRed;
    info.SuperposClr = TypeOrnaFontColor::fcBaseColor;
    info.FSuperposition = TypeOrnaFontSuperposition::fsMail;
    TracerInfoCharCouleurs(c, Rect(0, 0, 20, 20), info, A::taCenter, V::taVerticalCenter, clNone);
    // The record was not emptied between the two calls: index 0 is the first glyph, 1 and 2 are
    // the second one and its overlay.
    const auto t = c.DuGenre(G::TextOut);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Font.Color, clBlue);
    EXPECT_EQ(t[1].Font.Color, clRed);
    EXPECT_EQ(t[2].Font.Color, clRed);   // a base-colour overlay takes the description's colour
    EXPECT_EQ(c.Font.Color, clBlue);
}

TEST_F(DessinGlyphe, PicturesAndFitting)
{
    const TypeInfoChar info = TypeInfoChar::CreateBasic(C_icon_bug, clBlack, TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal);
    const TGraphic g = BitmapInfoChar(info, {24, 24}, clWhite);
    ASSERT_EQ(g.Width(), 24);
    EXPECT_TRUE(g.Transparent());
    // The glyph is centred, so the corner holds plain background; alpha 0 shows that the white has
    // become transparent.
    EXPECT_EQ(qAlpha(g.Image().pixel(0, 0)), 0);
    EXPECT_GT(PixelsEncre(g.Image(), 0), 40);

    QImage i(1, 1, QImage::Format_ARGB32);
    TPainterCanvas c(&i);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -11;
    // The size is the room available on the way in and the extent reached on the way out.
    TSize s{200, 24};
    EXPECT_TRUE(TailleTexteOrnaFont(c, s, QString(QChar(C_icon_bug))));
    EXPECT_LE(s.cy, 24);
    EXPECT_GT(s.cx, 0);
    EXPECT_EQ(c.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(c.Font.Height, -11);
    EXPECT_TRUE(c.Font.Style.EstVide());
    TSize etroit{4, 24};
    // Three letters do not fit in 4 pixels, hence false. Bold is set for ordinary text and stays
    // on the canvas, unlike the icon text above, which left the style empty.
    EXPECT_FALSE(TailleTexteOrnaFont(c, etroit, QStringLiteral("Mot")));
    EXPECT_TRUE(c.Font.Style.Contient(TFontStyle::fsBold));
}
