#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// One drawing, and how it differs from the one before it in the table.
struct MpCas
{
    const char*                   Difference;
    std::function<void(TCanvas&)> Tracer;
};

QImage MpImage(const MpCas& ACas)
{
    QImage image(90, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TPainterCanvas c(&image);
    c.Font.Color = clBlack;
    ACas.Tracer(c);
    return image;
}

void MpGlyphe(TCanvas& ACanvas, const QString& ATexte, const TRect& ARect, TypeCodeChar ASuperposition = 0,
              const QString& ATexteSuperposition = {})
{
    TracerGlyphe(ACanvas, ARect, ATexte, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, ASuperposition, ATexteSuperposition, clRed,
                 TypeFondSuperposition::fdsRectangle, TVerticalAlignment::taAlignBottom, clYellow, clNone, false);
}

void MpTexte(TCanvas& ACanvas, const QString& ANom, int32_t AHauteur, TFontStyles AStyle, const QString& ATexte,
             TRect ARect, uint32_t AFormat)
{
    ACanvas.Font.Name = ANom;
    ACanvas.Font.Height = AHauteur;
    ACanvas.Font.Style = AStyle;
    DrawText(ACanvas, ATexte, ARect, AFormat);
}

const QString MpArial = QStringLiteral("Arial");
constexpr uint32_t MpCoupe = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

// Each case changes one thing of the one before it that a kept fit or layout depends on.
std::vector<MpCas> MpTable()
{
    const QString rouage{QChar(C_icon_cog)}, photo{QChar(C_icon_photo)};
    return {
        {"glyph", [=](TCanvas& c) { MpGlyphe(c, rouage, Rect(0, 0, 28, 28)); }},
        {"narrower box", [=](TCanvas& c) { MpGlyphe(c, rouage, Rect(0, 0, 14, 28)); }},
        {"lower box", [=](TCanvas& c) { MpGlyphe(c, rouage, Rect(0, 0, 14, 20)); }},
        {"other glyph", [=](TCanvas& c) { MpGlyphe(c, photo, Rect(0, 0, 14, 20)); }},
        {"moved", [=](TCanvas& c) { MpGlyphe(c, photo, Rect(9, 13, 23, 33)); }},
        {"overlay glyph", [=](TCanvas& c) { MpGlyphe(c, photo, Rect(9, 13, 49, 43), C_icon_ok); }},
        {"overlay text", [=](TCanvas& c) { MpGlyphe(c, photo, Rect(9, 13, 49, 43), 0, QStringLiteral("12")); }},
        {"text in the glyph's place", [=](TCanvas& c) { MpGlyphe(c, QStringLiteral("Ab"), Rect(0, 0, 40, 20)); }},
        {"wider", [=](TCanvas& c) { MpGlyphe(c, QStringLiteral("Ab"), Rect(0, 0, 80, 20)); }},
        {"caption", [](TCanvas& c) { MpTexte(c, MpArial, -11, {}, QStringLiteral("Photo 12"), Rect(0, 0, 70, 40), MpCoupe); }},
        {"broken in two", [](TCanvas& c) { MpTexte(c, MpArial, -11, {}, QStringLiteral("Photo 12"), Rect(0, 0, 36, 40), MpCoupe); }},
        {"taller font", [](TCanvas& c) { MpTexte(c, MpArial, -14, {}, QStringLiteral("Photo 12"), Rect(0, 0, 36, 40), MpCoupe); }},
        {"bold", [](TCanvas& c) {
             MpTexte(c, MpArial, -14, {TFontStyle::fsBold}, QStringLiteral("Photo 12"), Rect(0, 0, 36, 40), MpCoupe);
         }},
        {"other face", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 12"),
                     Rect(0, 0, 36, 40), MpCoupe);
         }},
        {"other text", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 13"),
                     Rect(0, 0, 36, 40), MpCoupe);
         }},
        {"one line with ellipsis", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 13"),
                     Rect(0, 0, 36, 40), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
         }},
        {"centred vertically", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 13"),
                     Rect(0, 0, 36, 40), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
         }},
        {"higher box", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 13"),
                     Rect(0, 0, 36, 50), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
         }},
        {"moved", [](TCanvas& c) {
             MpTexte(c, QStringLiteral("Courier New"), -14, {TFontStyle::fsBold}, QStringLiteral("Photo 13"),
                     Rect(11, 3, 47, 53), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
         }},
    };
}

class MesuresPolice : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ChargerPoliceIcones()); }
};

} // namespace

// The pictures drawn where nothing is kept (another thread), with everything forgotten, and with
// the answers of every other case kept are the same; each case differs from the one before it,
// so an answer kept under a key that misses what changed would show.
TEST_F(MesuresPolice, KeptAnswersDrawTheSamePictures)
{
    const std::vector<MpCas> cas = MpTable();
    std::vector<QImage> references;
    std::thread fil([&] {
        for (const MpCas& k : cas) references.push_back(MpImage(k));
    });
    fil.join();
    ASSERT_EQ(references.size(), cas.size());
    for (size_t i = 1; i < cas.size(); ++i)
        EXPECT_NE(references[i], references[i - 1]) << cas[i].Difference << ": the table does not show that change";

    for (size_t i = 0; i < cas.size(); ++i) {
        OublierMesuresPolices();
        EXPECT_EQ(MpImage(cas[i]), references[i]) << cas[i].Difference << ", nothing kept";
    }
    for (int tour = 0; tour < 2; ++tour)
        for (size_t i = 0; i < cas.size(); ++i)
            EXPECT_EQ(MpImage(cas[i]), references[i]) << cas[i].Difference << ", kept, round " << tour;
}

// Each answer is the font asked for, whichever fonts were asked just before it (a caption and its
// glyph alternate), including after the kept fonts were emptied for being too many.
TEST_F(MesuresPolice, EachAnswerIsTheFontAsked)
{
    const auto police = [](const QString& ANom, int32_t AHauteur, TFontStyles AStyle) {
        TFont f;
        f.Name = ANom;
        f.Height = AHauteur;
        f.Style = AStyle;
        return f;
    };
    const TFont base = police(MpArial, -11, {});
    const TFont voisines[] = {
        police(QStringLiteral("Courier New"), -11, {}),
        police(MpArial, -12, {}),
        police(MpArial, -11, {TFontStyle::fsBold}),
        police(MpArial, -11, {TFontStyle::fsItalic}),
        police(MpArial, -11, {TFontStyle::fsUnderline}),
        police(MpArial, -11, {TFontStyle::fsStrikeOut}),
    };
    const auto verifier = [](const TFont& AFont, const char* AQuand) {
        TMesuresPolice* m = ::MesuresPolice(AFont);
        ASSERT_NE(m, nullptr) << AQuand;
        const QFont attendue = ConstruirePolice(AFont);
        const QString texte = QStringLiteral("Photo 12");
        EXPECT_EQ(m->Police(), attendue)
            << AQuand << ": " << AFont.Name.toStdString() << " " << AFont.Height << " style " << int(ClePolice(AFont).Style);
        EXPECT_EQ(m->Etendue(texte).cx, QFontMetrics(attendue).horizontalAdvance(texte)) << AQuand;
    };
    OublierMesuresPolices();
    for (int tour = 0; tour < 2; ++tour)
        for (const TFont& v : voisines) {
            verifier(base, "alternating");
            verifier(v, "alternating");
        }
    for (const TFont& v : voisines) verifier(v, "in a row");
    verifier(base, "after the others");

    // More fonts than are kept, each new one followed by the one before it: the table is emptied
    // on the way, and the fonts asked just before must not answer from what it held.
    std::vector<TFont> beaucoup;
    for (int32_t h = 1; h <= 300; ++h) beaucoup.push_back(police(MpArial, -h, {TFontStyle::fsItalic}));
    for (size_t i = 0; i < beaucoup.size(); ++i) {
        verifier(beaucoup[i], "many fonts");
        if (i > 0) verifier(beaucoup[i - 1], "many fonts, the one before");
    }
    for (size_t i = beaucoup.size(); i-- > beaucoup.size() - 8;) verifier(beaucoup[i], "many fonts, backwards");
    verifier(base, "after many fonts");
    OublierMesuresPolices();
    verifier(beaucoup.back(), "after forgetting");
    verifier(base, "after forgetting");
}

// A text about to be painted is measured from the static text its painting will take when that
// gives the metrics' advance to the pixel, and by the metrics otherwise: a layout must not
// depend on which pieces were in the band shown. Texts that end with a glyph (whose ink may
// reach past its advance: an italic f), right-to-left ones and those with control or format
// characters keep the metrics, and no static text.
TEST_F(MesuresPolice, ATextAboutToBePaintedMeasuresAsTheMetrics)
{
    struct Cas
    {
        const char16_t* Texte;
        bool Statique;
    };
    const Cas cas[] = {
        {u"conseil ", true},        {u"Wolf, ", true},          {u"AV Te ", true},
        {u"  ", true},              {u"élèves 12 ", true},      {u"Ωμέγα Жук ", true},
        {u"\uFFFD\u0301x ", true},  {u"f", false},              {u"Wolf", false},
        {u"(absente)", false},      {u"\u05E9\u05DC\u05D5\u05DD ", false},
        {u"\u0645\u0631\u062D\u0628\u0627 ", false},           {u"co\u00ADde ", false},
        {u"a\tb ", false},          {u"ligne\u2028 ", false},
    };
    const TFont polices[] = {
        {.Name = MpArial, .Height = -12},
        {.Name = QStringLiteral("Lato"), .Height = -17, .Style = {TFontStyle::fsItalic}},
        {.Name = QStringLiteral("Times New Roman"), .Height = -30, .Style = {TFontStyle::fsBold}},
        {.Name = QStringLiteral("DejaVu Serif"), .Height = -9, .Style = {TFontStyle::fsUnderline}},
    };
    for (const TFont& f : polices)
        for (const Cas& c : cas) {
            const QString texte = QString::fromUtf16(c.Texte);
            SCOPED_TRACE(f.Name.toStdString() + " " + std::to_string(f.Height) + " '" + texte.toStdString() + "'");
            OublierMesuresPolices();
            TMesuresPolice* m = ::MesuresPolice(f);
            ASSERT_NE(m, nullptr);
            const QFontMetrics metriques(ConstruirePolice(f));
            const TSize t = m->EtenduePeinte(texte);
            EXPECT_EQ(t.cx, metriques.horizontalAdvance(texte));
            EXPECT_EQ(t.cy, metriques.height());
            EXPECT_EQ(m->TexteStatique(texte) != nullptr, c.Statique);
            // Asked again, measured or painted, the text gives the same answer.
            EXPECT_EQ(m->Etendue(texte).cx, t.cx);
        }
}
