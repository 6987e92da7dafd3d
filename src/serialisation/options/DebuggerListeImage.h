#pragma once
// What the drawing code drew with, for the control-structure spy: picture resources, raw texts
// and icon-font characters, each kept once by kind. Nothing is noted unless the library option
// EspionStructureVelloria is on, so drawing pays nothing in normal use.
#include <QString>
#include <QStringList>
#include <cstdint>

class TDebuggerListeImage
{
public:
    enum class TDebugType : uint8_t { dtOrnaChar, dtPng, dtTextBrut };

    static void Reset();
    // The text drawn in the icon font by the HTML engine also goes to dtPng.
    static void TraceImgRessource(const QString& AImgRes);
    static void TraceTexteBrut(const QString& ATexte);
    static void TraceOrnaFontChar(const QString& AChars);
    // The texts noted for the kind, in ascending order.
    static QStringList Liste(TDebugType AType);
};
