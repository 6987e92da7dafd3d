/*
 * Turns colour values into RGB and into text, from two constant tables. ColorToRGB takes the low
 * byte of a system colour as an index into SystemColors, then reads the application palette or,
 * without a GUI application, the fixed colour of the entry. ColorToString searches ColorNames and
 * falls back to hexadecimal; it names the value as given and does not resolve it first.
 */
#include "CommunProduits/Affichage/drawing/Color.h"

#include "core/Format.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace {

// One system colour: where to find it in the palette, and what to use without one. Its number is
// not stored but is its place in SystemColors, so inserting or removing an entry would shift the
// colours after it.
struct PaletteEntry
{
    // Disabled for grey text, Active for the other entries.
    QPalette::ColorGroup Groupe;
    QPalette::ColorRole  Role;
    TColor               SansApplication;   // used when no GUI application runs
};

// Index = system colour number. The roles are those a Qt style gives the same job.
const PaletteEntry SystemColors[] = {
    {QPalette::Active, QPalette::Window, HtmlColor(0xC8C8C8)},          // scroll bar
    {QPalette::Active, QPalette::Dark, HtmlColor(0x000000)},            // desktop
    {QPalette::Active, QPalette::Highlight, HtmlColor(0x99B4D1)},       // active caption
    {QPalette::Active, QPalette::Mid, HtmlColor(0xBFCDDB)},             // inactive caption
    {QPalette::Active, QPalette::Window, HtmlColor(0xF0F0F0)},          // menu
    {QPalette::Active, QPalette::Base, HtmlColor(0xFFFFFF)},            // window
    {QPalette::Active, QPalette::Shadow, HtmlColor(0x646464)},          // window frame
    {QPalette::Active, QPalette::WindowText, HtmlColor(0x000000)},      // menu text
    {QPalette::Active, QPalette::Text, HtmlColor(0x000000)},            // window text
    {QPalette::Active, QPalette::HighlightedText, HtmlColor(0x000000)}, // caption text
    {QPalette::Active, QPalette::Window, HtmlColor(0xB4B4B4)},          // active border
    {QPalette::Active, QPalette::Window, HtmlColor(0xF4F7FC)},          // inactive border
    {QPalette::Active, QPalette::Mid, HtmlColor(0xABABAB)},             // application workspace
    {QPalette::Active, QPalette::Highlight, HtmlColor(0x0078D7)},       // highlight
    {QPalette::Active, QPalette::HighlightedText, HtmlColor(0xFFFFFF)}, // highlight text
    {QPalette::Active, QPalette::Button, HtmlColor(0xF0F0F0)},          // button face
    {QPalette::Active, QPalette::Mid, HtmlColor(0xA0A0A0)},             // button shadow
    {QPalette::Disabled, QPalette::Text, HtmlColor(0x6D6D6D)},          // grey text
    {QPalette::Active, QPalette::ButtonText, HtmlColor(0x000000)},      // button text
    {QPalette::Active, QPalette::WindowText, HtmlColor(0x000000)},      // inactive caption text
    {QPalette::Active, QPalette::Light, HtmlColor(0xFFFFFF)},           // button highlight
    {QPalette::Active, QPalette::Shadow, HtmlColor(0x696969)},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight, HtmlColor(0xE3E3E3)},        // 3D light
    {QPalette::Active, QPalette::ToolTipText, HtmlColor(0x000000)},     // info text
    {QPalette::Active, QPalette::ToolTipBase, HtmlColor(0xFFFFE1)},     // info background
    {QPalette::Active, QPalette::Window, HtmlColor(0xB5B5B5)},          // (unused number)
    {QPalette::Active, QPalette::Link, HtmlColor(0x0066CC)},            // hot light
    {QPalette::Active, QPalette::Highlight, HtmlColor(0xB9D1EA)},       // gradient active caption
    {QPalette::Active, QPalette::Mid, HtmlColor(0xD7E4F2)},             // gradient inactive caption
    {QPalette::Active, QPalette::Highlight, HtmlColor(0x0078D7)},       // menu highlight
    {QPalette::Active, QPalette::Window, HtmlColor(0xF0F0F0)},          // menu bar
};

// Pairs a value with the name that ColorToString gives it. The values in the table are distinct,
// so its order does not change a result.
struct ColorName
{
    TColor      Valeur;
    const char* Nom;
};

const ColorName ColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"}, {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"}, {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"},
    {clNone, "clNone"}, {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Drops the alpha, since the high byte of a plain colour has to stay zero: with its top bit set
// the value would be negative and read as a system colour.
TColor FromQColor(const QColor& C)
{
    return RGB(uint8_t(C.red()), uint8_t(C.green()), uint8_t(C.blue()));
}

} // namespace

TColor ColorToRGB(TColor AColor)
{
    // clNone and clDefault are positive, so they leave here unchanged and a caller must handle
    // them before painting.
    if (!EstCouleurSysteme(AColor))
        return AColor;
    // clHighlight is 0xFF00000D, so its index is 13. The bits above the low byte are ignored.
    const uint32_t index = uint32_t(AColor) & 0xFF;
    // The byte can reach 255 but the table ends at 30, so this check guards the array access
    // below.
    if (index >= std::size(SystemColors))
        return clBlack;   // unknown system colour numbers read as black, as the platform does
    const PaletteEntry& e = SystemColors[index];
    // The cast gives null both when there is no application object and when it is a console
    // QCoreApplication, which has no palette.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return e.SansApplication;
    // Read at each call and not cached, so a palette change shows from the next call on.
    return FromQColor(QGuiApplication::palette().color(e.Groupe, e.Role));
}

QString ColorToString(TColor AColor)
{
    // A system colour that has no name here, such as number 25, goes on to the hexadecimal form.
    for (const ColorName& n : ColorNames)
        if (n.Valeur == AColor)
            return QString::fromLatin1(n.Nom);
    // The unsigned cast keeps the bits of a negative value, and eight digits keep the leading
    // zeros: HtmlColor(0xF8F8F8) gives $00F8F8F8.
    return Format("$%.8x", uint32_t(AColor));
}
