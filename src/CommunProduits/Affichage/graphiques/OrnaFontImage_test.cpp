/*
 * Checks the glyph image at three levels: the square computed from size, alignment and scaling,
 * the primitives sent to a recording canvas, and the pixels of a real grab. The first two need no
 * icon font; the last loads it first and compares pictures across a change of the enabled state.
 */
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QImage>
#include <gtest/gtest.h>

using V = TVerticalAlignment;

TEST(OrnaFontImage, GlyphSquare)
{
    TVWOrnaFontImage i;
    EXPECT_EQ(i.InfoChar().FCodeChar, C_icon_bug);
    i.resize(40, 20);
    struct Cas { uint16_t taille; V v; TRect attendu; };
    // The control is 40 × 20. Size 0 takes the height, so the square starts at x = (40 - 20) / 2 =
    // 10; size 16 starts at x = 12, and at y = 20 - 16 = 4 when aligned to the bottom.
    const Cas cas[] = {
        {0, V::taVerticalCenter, Rect(10, 0, 30, 20)},
        {16, V::taAlignBottom, Rect(12, 4, 28, 20)},
        {16, V::taAlignTop, Rect(12, 0, 28, 16)},
    };
    for (const Cas& k : cas) {
        i.SetGlyphSize(k.taille);
        i.SetVerticalAlignment(k.v);
        EXPECT_EQ(i.RectGlyphe(), k.attendu) << k.taille;
    }
    i.SetGlyphSize(16);
    i.ChangeScale(144, 96);
    EXPECT_EQ(i.GlyphSize(), 24);
    i.ChangeScale(3, 2);   // 36
    i.ChangeScale(1, 8);   // 4.5: away from zero
    EXPECT_EQ(i.GlyphSize(), 5);
    i.SetGlyphSize(0);
    i.ChangeScale(2, 1);
    EXPECT_EQ(i.GlyphSize(), 0);
}

TEST(OrnaFontImage, DrawsTheDescription)
{
    TVWOrnaFontImage i;
    i.resize(40, 20);
    i.SetInfoChar(TypeInfoChar::CreateFull(C_icon_user, TypeOrnaFontSuperposition::fsMail, V::taAlignTop,
                                           TypeOrnaFontColor::fcBlue, TypeOrnaFontState::efsNormal));
    i.SetEncadre(true);
    TRecordingCanvas c;
    i.TracerSur(c);
    EXPECT_EQ(c.DuGenre(TRecordedPrimitive::Genre::Rectangle).size(), 1u);
    auto textes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    // One text for the glyph and one for its overlay, drawn in that order, so index 1 is the
    // overlay.
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[1].Font.Color, CouleurBleue(false));
    // Disabled: the overlay takes the inactive glyph colour.
    i.setEnabled(false);
    c.Vider();
    i.TracerSur(c);
    textes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[1].Font.Color, CouleurGlyphe(false));
}

TEST(OrnaFontImage, Paints)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    TVWOrnaFontImage i;
    i.resize(32, 32);
    const QImage image = i.grab().toImage();
    const TColor fond = CouleurFond();
    // Rebuilt channel by channel, since TColor and QRgb pack red and blue in opposite order.
    const QRgb rgbFond = qRgb(GetRValue(fond), GetGValue(fond), GetBValue(fond));
    int encre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            encre += image.pixel(x, y) != rgbFond;
    EXPECT_GT(encre, 40);
    EXPECT_EQ(image.pixel(0, 0), rgbFond);
    // the kept picture follows the enabled state
    i.show();
    const QImage actif = i.grab().toImage();
    i.setEnabled(false);
    EXPECT_NE(i.grab().toImage(), actif);
    i.setEnabled(true);
    EXPECT_EQ(i.grab().toImage(), actif);
}
