/*
 * Checks how colour values resolve and how they are written as text. The palette test installs
 * known colours for the whole application, so it needs a running GUI application and puts the
 * former palette back for the tests that follow.
 */
#include "CommunProduits/Affichage/drawing/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
TColor DepuisQColor(const QColor& c)
{
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}
} // namespace

TEST(Color, SystemColoursResolveThroughThePalette)
{
    const QPalette ancienne = QGuiApplication::palette();
    QPalette p = ancienne;
    p.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::HighlightedText, QColor(0xFE, 0xDC, 0xBA));
    p.setColor(QPalette::Text, QColor(0x01, 0x02, 0x03));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorToRGB(clHighlightText), RGB(0xFE, 0xDC, 0xBA));
    EXPECT_EQ(ColorToRGB(clWindowText), RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clMenu), DepuisQColor(p.color(QPalette::Window)));
    EXPECT_EQ(ColorToRGB(clGrayText), DepuisQColor(p.color(QPalette::Disabled, QPalette::Text)));
    QGuiApplication::setPalette(ancienne);

    EXPECT_EQ(ColorToRGB(HtmlColor(0xABCDEF)), HtmlColor(0xABCDEF)) << "plain colours pass unchanged";
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // 200 is past the last entry of the system colour table, number 30.
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack) << "unknown system colour numbers";
}

TEST(Color, TextForm)
{
    struct Cas { TColor c; const char* texte; };
    // The last case shows the byte order: a blue of 0xFE, last in the #RRGGBB notation, comes
    // first of the three colour bytes in the text.
    const Cas cas[] = {{clBlack, "clBlack"},        {clWhite, "clWhite"},         {clNone, "clNone"},
                       {clHighlight, "clHighlight"}, {HtmlColor(0xF8F8F8), "$00F8F8F8"}, {HtmlColor(0x0000FE), "$00FE0000"}};
    for (const Cas& c : cas)
        EXPECT_EQ(ColorToString(c.c), QString::fromLatin1(c.texte));
    EXPECT_EQ(HtmlColor(0x112233), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(GetBValue(HtmlColor(0x0000FE)), 0xFE);
}
