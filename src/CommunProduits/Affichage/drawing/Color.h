#pragma once
// Colours as 32-bit values: red in the low byte, then green, then blue. Negative values are
// system colours (0xFF000000 + index), resolved through the application palette by
// ColorToRGB alone. clNone marks the absence of a colour and never paints.
#include <QString>
#include <cstdint>

using TColor = int32_t;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) { return TColor(R | (G << 8) | (B << 16)); }
// From the #RRGGBB notation of the colour tables.
constexpr TColor HtmlColor(uint32_t ARRGGBB)
{
    return RGB(uint8_t(ARRGGBB >> 16), uint8_t(ARRGGBB >> 8), uint8_t(ARRGGBB));
}
constexpr uint8_t GetRValue(TColor C) { return uint8_t(C); }
constexpr uint8_t GetGValue(TColor C) { return uint8_t(C >> 8); }
constexpr uint8_t GetBValue(TColor C) { return uint8_t(C >> 16); }

constexpr TColor clSystemColor = TColor(0xFF000000u);
constexpr TColor SystemColor(uint8_t AIndex) { return TColor(0xFF000000u | AIndex); }
constexpr bool EstCouleurSysteme(TColor C) { return C < 0; }

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// A system colour becomes its RGB value from the application palette (fixed defaults when
// no GUI application runs); any other value is returned unchanged, clNone included.
TColor ColorToRGB(TColor AColor);

// The colour's text form: its standard name ("clBlack", "clHighlight", "clNone"...) or
// "$00BBGGRR" in hexadecimal.
QString ColorToString(TColor AColor);
