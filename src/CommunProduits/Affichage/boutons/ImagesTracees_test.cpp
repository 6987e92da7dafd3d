/*
 * Checks the HTML table and the glyph texts by drawing real widgets and reading back what was
 * reported. TEspionActif switches the global spy option on for one scope, and TZoneTraceuse is a
 * widget whose reports are known in advance. The debug lists outlive a test, so a test that draws
 * directly must reset them, while the others rely on the reset inside TableauHTMLImagesTracees.
 */
#include "CommunProduits/Affichage/boutons/ImagesTracees.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/options/DebuggerListeImage.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The spy option for the time of a test.
class TEspionActif
{
public:
    // The old value is saved in the initialiser, before the body overwrites it. Restoring it in
    // the destructor also covers a test that leaves early through a failed ASSERT.
    TEspionActif() : FAncien(GOptionsLibrairies.EspionStructureVelloria)
    {
        GOptionsLibrairies.EspionStructureVelloria = true;
    }
    ~TEspionActif() { GOptionsLibrairies.EspionStructureVelloria = FAncien; }

private:
    bool FAncien;
};

// Draws one picture twice and reports a raw text, as the drawing routines do.
class TZoneTraceuse : public QWidget
{
public:
    // Set by the test before painting; left empty, no raw text is reported.
    QString Texte;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        TPainterCanvas c(p, Rect(0, 0, width(), height()));
        const std::unique_ptr<TVWPngImage> image = ChargerPngRessource(QStringLiteral("Information"));
        // Two draws of one picture at different places report the same name twice, which lets a
        // test check that the table holds a single row for it.
        image->Draw(c, Rect(0, 0, 10, 10));
        image->Draw(c, Rect(10, 0, 20, 10));
        if (!Texte.isEmpty()) TDebuggerListeImage::TraceTexteBrut(Texte);
    }
};

TEST(ImagesTracees, NothingDrawnGivesEmptyText)
{
    TEspionActif espion;
    // A plain QWidget has no drawing code that reports, so even with the option on the result is
    // empty.
    QWidget vide;
    vide.resize(50, 20);
    EXPECT_EQ(TableauHTMLImagesTracees(&vide, false), QString());
    // A control that draws, with the option off: nothing noted either.
    GOptionsLibrairies.EspionStructureVelloria = false;
    // Same expectation for a widget that does draw, now that the option is off. The destructor of
    // espion still puts back the value from before the test.
    TZoneTraceuse zone;
    zone.resize(40, 20);
    EXPECT_EQ(TableauHTMLImagesTracees(&zone, false), QString());
}

TEST(ImagesTracees, DrawingRoutinesReportWhatTheyDraw)
{
    ChargerPoliceIcones();
    TEspionActif espion;
    // This test calls the drawing routine itself, so entries left by an earlier test must be
    // dropped here or the exact comparisons below would fail.
    TDebuggerListeImage::Reset();
    // Left unfilled on purpose of the check: only the lists are examined, not the pixels.
    QImage image(60, 30, QImage::Format_ARGB32);
    TPainterCanvas c(&image);
    const QString glyphe(QChar(0xE901));
    // The same routine is called for an icon character and then for ordinary letters; the text
    // alone decides which list receives the report.
    TracerGlyphe(c, Rect(0, 0, 30, 30), glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, 0,
                 QString(), clNone, TypeFondSuperposition::fdsHalo, TVerticalAlignment::taAlignTop, clNone, clNone,
                 false);
    TracerGlyphe(c, Rect(30, 0, 60, 30), QStringLiteral("AB"), TAlignment::taCenter,
                 TVerticalAlignment::taVerticalCenter, 0, QString(), clNone, TypeFondSuperposition::fdsHalo,
                 TVerticalAlignment::taAlignTop, clNone, clNone, false);
    using T = TDebuggerListeImage::TDebugType;
    // Whole lists are compared, so an extra report, or one filed under the other kind, fails as
    // well as a missing one.
    EXPECT_EQ(TDebuggerListeImage::Liste(T::dtOrnaChar), QStringList({glyphe}));
    EXPECT_EQ(TDebuggerListeImage::Liste(T::dtTextBrut), QStringList({QStringLiteral("AB")}));
}

TEST(ImagesTracees, GlyphCodesAndNames)
{
    EXPECT_EQ(CodeEtNomGlyphe(QChar(0xE901)), QStringLiteral("#e901: C_icon_encouragement"));
    // U+0041 is not a named glyph: its code is padded to four digits and its name cell stays
    // empty.
    EXPECT_EQ(CellulesCodesGlyphes(QString(QChar(0x41))), QStringLiteral("<td>#0041</td><td></td>"));
    EXPECT_EQ(CellulesCodesGlyphes(QString()), QStringLiteral("<td></td>"));
    QStringList codes, noms;
    EXPECT_FALSE(CodesEtNomsGlyphes(QString(), codes, noms));
    // One code and one name are expected per character, in text order, and the names keep their
    // leading space.
    ASSERT_TRUE(CodesEtNomsGlyphes(QString(QChar(0xE901)) + QChar(0xF013), codes, noms));
    EXPECT_EQ(codes, QStringList({"#e901", "#f013"}));
    EXPECT_EQ(noms, QStringList({" C_icon_encouragement", " C_icon_cog"}));
}

TEST(ImagesTracees, EachKindUnderItsHeaderOnceAndEncoded)
{
    ChargerPoliceIcones();
    TEspionActif espion;
    // The window owns both children and deletes them. It is not shown, so the test also proves
    // that painting off-screen reaches children.
    QWidget fenetre;
    fenetre.resize(200, 60);
    auto* zone = new TZoneTraceuse;
    zone->setParent(&fenetre);
    zone->resize(40, 20);
    // Holds the three characters that must be encoded: the two angle brackets and the ampersand.
    zone->Texte = QStringLiteral("a <b> & c");
    auto* bouton = new TVWFlatBoutonImage(&fenetre);
    bouton->move(50, 0);
    bouton->SetGlyphe(0xE901, clBlack);

    const QString html = TableauHTMLImagesTracees(&fenetre, false);
    ASSERT_TRUE(html.startsWith(QStringLiteral("<table border=\"1\">"))) << html.toStdString();
    ASSERT_TRUE(html.endsWith(QStringLiteral("</table>")));
    const qsizetype orna = html.indexOf(QStringLiteral("<tr><th>OrnaFont</th></tr>"));
    const qsizetype png = html.indexOf(QStringLiteral("<tr><th>PngImage</th></tr>"));
    const qsizetype texte = html.indexOf(QStringLiteral("<tr><th>Texte brut</th></tr>"));
    // indexOf gives -1 for a missing header, so this check and the two strict comparisons after it
    // prove both that the three headers exist and that they come in this order.
    EXPECT_GE(orna, 0);
    EXPECT_GT(png, orna);
    EXPECT_GT(texte, png);
    EXPECT_TRUE(html.contains(QStringLiteral("<td>#e901</td><td> C_icon_encouragement</td>")));
    // The zone draws this picture twice, yet one row is expected.
    EXPECT_EQ(html.count(QStringLiteral("<tr><td>Information</td>")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>a &lt;b&gt; &amp; c</td></tr>")));
    // The table itself uses no such tag, so finding one would mean the raw text had been inserted
    // without encoding.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));

    // With the pictures embedded, the rows carry data URIs.
    const QString inclus = TableauHTMLImagesTracees(&fenetre, true);
    EXPECT_TRUE(inclus.contains(QStringLiteral("data:image/png;base64,")));

    // With the program's image cache, the picture rows take its tags.
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    // Registered for a single call and removed before the expectations, so a failure there cannot
    // leave the cache visible to later tests. The RefPtr keeps the object alive in the meantime.
    TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IGestionCacheImages>()}, cache.Get());
    const QString avecCache = TableauHTMLImagesTracees(&fenetre, false);
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IGestionCacheImages>());
    EXPECT_EQ(avecCache.count(QStringLiteral("<tr><td>Information</td>")), 1);
    EXPECT_TRUE(avecCache.contains(QStringLiteral("<img"))) << avecCache.toStdString();
}

} // namespace
