#include "serialisation/options/DebuggerListeImage.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

using T = TDebuggerListeImage::TDebugType;

// Each kind keeps its texts once, in order; empty texts and the lone null character are not
// noted, and nothing is noted while the spy is off.
TEST(DebuggerListeImage, NoteChaqueTexteUneFoisParGenreSeulementSousLEspion)
{
    const bool avant = GOptionsLibrairies.EspionStructureVelloria;
    GOptionsLibrairies.EspionStructureVelloria = false;
    TDebuggerListeImage::Reset();
    TDebuggerListeImage::TraceImgRessource(QStringLiteral("CocheVerte"));
    EXPECT_TRUE(TDebuggerListeImage::Liste(T::dtPng).isEmpty());

    GOptionsLibrairies.EspionStructureVelloria = true;
    for (const char* nom : {"CocheVerte", "Alerte", "CocheVerte", ""})
        TDebuggerListeImage::TraceImgRessource(QString::fromUtf8(nom));
    TDebuggerListeImage::TraceTexteBrut(QStringLiteral("Serveurs"));
    TDebuggerListeImage::TraceTexteBrut(QString(QChar(0)));
    TDebuggerListeImage::TraceOrnaFontChar(QString::fromUtf8("\uE9F9"));
    EXPECT_EQ(TDebuggerListeImage::Liste(T::dtPng), QStringList({"Alerte", "CocheVerte"}));
    EXPECT_EQ(TDebuggerListeImage::Liste(T::dtTextBrut), QStringList({"Serveurs"}));
    EXPECT_EQ(TDebuggerListeImage::Liste(T::dtOrnaChar), QStringList({QString::fromUtf8("\uE9F9")}));

    TDebuggerListeImage::Reset();
    EXPECT_TRUE(TDebuggerListeImage::Liste(T::dtPng).isEmpty());
    GOptionsLibrairies.EspionStructureVelloria = avant;
}
