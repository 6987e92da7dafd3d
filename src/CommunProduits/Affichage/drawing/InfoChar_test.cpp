/*
 * Checks how glyph descriptions are created, reset, updated and compared, with no canvas or theme
 * involved.
 */
#include "CommunProduits/Affichage/drawing/InfoChar.h"

#include <gtest/gtest.h>

using F = TypeOrnaFontSuperposition;
using C = TypeOrnaFontColor;
using St = TypeOrnaFontState;
using V = TVerticalAlignment;

TEST(InfoChar, ConstructorsAndInitialized)
{
    // A string holding only a null character must leave the description uninitialized.
    EXPECT_FALSE(TypeInfoChar::CreateBaseString(QString(QChar(0)), clRed, St::efsNormal).Initialized());
    const TypeInfoChar s = TypeInfoChar::CreateBaseString(QStringLiteral("\uE900\uE901"), clRed, St::efsDown);
    EXPECT_TRUE(s.Initialized());
    EXPECT_EQ(s.CharsString(), QStringLiteral("\uE900\uE901"));
    EXPECT_EQ(s.FRatio, TypeOrnaFontRatio::rNormal);
    EXPECT_EQ(s.BkgColor, clNone);

    const TypeInfoChar g = TypeInfoChar::CreateFull(0xF188, F::fsLock, V::taAlignBottom, C::fcRed, St::efsNormal);
    EXPECT_EQ(g.CharsString(), QString(QChar(0xF188)));
    // The glyph gets no colour of its own; the fcRed passed above belongs to the overlay.
    EXPECT_EQ(g.FontColor, clNone);
    EXPECT_EQ(g.FSuperposition, F::fsLock);

    const TypeInfoChar t = TypeInfoChar::CreateFullSupText(0xF188, "3", V::taAlignTop, C::fcBlue, St::efsNormal);
    // A text overlay leaves the overlay glyph at fsNone, so the two kinds are not mixed.
    EXPECT_EQ(t.FSuperposition, F::fsNone);
    EXPECT_EQ(t.FSuperpositionText, QStringLiteral("3"));

    TypeInfoChar r = g;
    r.Reset();
    // Reset returns to the structure's defaults, not to the clNone and rNormal that the creation
    // functions set.
    EXPECT_EQ(r.FontColor, clBlack);
    EXPECT_EQ(r.BkgColor, clBlack);
    EXPECT_EQ(r.FRatio, TypeOrnaFontRatio::rGrand);
    EXPECT_FALSE(r.Initialized());
}

TEST(InfoChar, UpdateSuperpositionAndEquality)
{
    TypeInfoChar i = TypeInfoChar::CreateFull(0xF188, F::fsLock, V::taAlignTop, C::fcRed, St::efsNormal);
    // Same overlay and alignment with no colour request: nothing to change.
    EXPECT_FALSE(i.UpdateSuperposition(F::fsLock, C::fcNone, V::taAlignTop));
    EXPECT_EQ(i.SuperposClr, C::fcRed) << "fcNone keeps the colour";
    EXPECT_TRUE(i.UpdateSuperposition(F::fsLock, C::fcGreen, V::taAlignTop));
    EXPECT_EQ(i.SuperposClr, C::fcGreen);
    // The overlay and alignment change while the green set just before survives the fcNone.
    EXPECT_TRUE(i.UpdateSuperposition(F::fsMail, C::fcNone, V::taVerticalCenter));
    EXPECT_EQ(i.FSuperposition, F::fsMail);
    EXPECT_EQ(i.SuperposClr, C::fcGreen);

    TypeInfoChar j = i;
    j.BkgColor = clYellow;
    j.FRatio = TypeOrnaFontRatio::rPetit;
    j.HintCommentaire = "aide";
    EXPECT_EQ(i, j) << "background, ratio and hint are not compared";
    // The state is compared, so this one difference is enough to break equality.
    j.PictoState = St::efsDisabled;
    EXPECT_FALSE(i == j);
}
