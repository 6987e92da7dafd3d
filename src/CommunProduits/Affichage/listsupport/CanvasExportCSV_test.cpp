/*
 * These tests drive the capture canvas as a cell's drawing routine would, then read back the
 * texts, the measured width, the last picture and the cell descriptor it kept. A small fixture
 * pairs a recording canvas, which supplies the text measures, with a capture canvas already
 * prepared for one cell. The expected widths come from that same source canvas, so they hold
 * whatever font the machine has. Preparing the cell again starts a fresh capture, which several
 * tests use to check what is reset and what survives.
 */
#include "CommunProduits/Affichage/listsupport/CanvasExportCSV.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <gtest/gtest.h>

namespace {

struct Capture
{
    // Members are built in declaration order, so source and cellule must stay above canvas: its
    // constructor receives the first and the body passes the second. The paddings 2 and 3 are for
    // cell and picture; the 3 shows up in the picture width expected below.
    explicit Capture(TModeExport AMode) : canvas(source, 2, 3, AMode) { canvas.PrepareNextCellExportCSV(cellule); }

    TRecordingCanvas source;
    TRect            cellule = Bounds(10, 20, 200, 18);
    TCanvasExportCSV canvas;
};

// A picture as loaded from a resource of that name.
struct TImageRessource : TVWPngImage
{
    explicit TImageRessource(const QString& ANom)
    {
        SetImage(QImage(16, 12, QImage::Format_ARGB32));
        SetNomRessource(ANom);
    }
};

TEST(CanvasExportCSV, UnTexteDEspacesNAjouteRien)
{
    for (const TModeExport mode : {TModeExport::meCSV, TModeExport::meCalcSize, TModeExport::meCalcInfoCell,
                                   TModeExport::meInfosCell}) {
        Capture c(mode);
        const TSize t = c.canvas.AjouterTexte(10, 20, QStringLiteral("   \t "));
        EXPECT_EQ(t.cx, 0) << NomValeur(mode).toStdString();
        EXPECT_EQ(t.cy, 0) << NomValeur(mode).toStdString();
        EXPECT_TRUE(c.canvas.GetTexte().isEmpty()) << NomValeur(mode).toStdString();
        // With nothing measured the extent ends at 0 while the width is still counted from the
        // cell's left, 10, hence -10. A caller has to expect a negative width for an empty cell.
        EXPECT_EQ(c.canvas.GetWidth(), -c.cellule.Left) << NomValeur(mode).toStdString();   // nothing measured
    }
}

TEST(CanvasExportCSV, MesureDeTextesAuMemeEndroitEtSurDeuxLignes)
{
    Capture c(TModeExport::meCalcSize);
    const int32_t la = c.source.TextWidth(QStringLiteral("Lundi")), lb = c.source.TextWidth(QStringLiteral("matin"));
    const int32_t zero = c.source.TextHeight(QStringLiteral("0"));
    ASSERT_GT(la, 0);
    c.canvas.TextOut(10, 20, QStringLiteral("Lundi"));
    c.canvas.TextOut(10, 20, QStringLiteral("matin"));
    // Two texts drawn at the same point are taken as following each other: their widths add up,
    // with a gap as wide as a "0" is high.
    EXPECT_EQ(c.canvas.GetWidth(), la + lb + zero);
    EXPECT_TRUE(c.canvas.GetTexte().isEmpty());

    c.canvas.PrepareNextCellExportCSV(c.cellule);
    c.canvas.TextOut(10, 20, QStringLiteral("Lundi"));
    c.canvas.TextOut(10, 20 + zero, QStringLiteral("un texte plus long"));
    // One text height lower, the second text is on a line of its own, so the wider line gives the
    // width and nothing is added.
    EXPECT_EQ(c.canvas.GetWidth(), c.source.TextWidth(QStringLiteral("un texte plus long")));
    // Counted from the cell's left edge.
    c.canvas.PrepareNextCellExportCSV(c.cellule);
    c.canvas.TextOut(14, 20, QStringLiteral("Lundi"));
    // The text starts at 14 in a cell whose left is 10, so the 4 pixels of indent count.
    EXPECT_EQ(c.canvas.GetWidth(), la + 4);
}

TEST(CanvasExportCSV, MesureAvecLaPoliceDeLaCreation)
{
    Capture c(TModeExport::meCalcSize);
    const int32_t attendu = c.source.TextWidth(QStringLiteral("Mercredi"));
    c.canvas.Font.Style = TFontStyles{TFontStyle::fsBold};
    c.canvas.Font.Height = -40;
    c.source.Font.Height = -30;   // changed behind the canvas's back: the copy wins
    EXPECT_EQ(c.canvas.AjouterTexte(10, 20, QStringLiteral("Mercredi")).cx, attendu);
    EXPECT_EQ(c.canvas.GetWidth(), attendu);
    // Each cell starts with the creation-time font on the canvas too.
    c.canvas.PrepareNextCellExportCSV(c.cellule);
    // The source was set to -30 above, so this equality with the creation-time font can hold only
    // if the source has been put back on that font by now.
    EXPECT_EQ(c.canvas.Font.Height, c.source.Font.Height);
    EXPECT_TRUE(c.canvas.Font.Style.EstVide());
}

TEST(CanvasExportCSV, ExportCSVJointLesTextesEtIgnoreLesImages)
{
    Capture c(TModeExport::meCSV);
    const TImageRessource img(QStringLiteral("Info"));
    c.canvas.TextOut(0, 0, QStringLiteral(" a "));
    c.canvas.Draw(0, 0, img);
    c.canvas.TextRect(Bounds(5, 5, 10, 10), 0, 0, QStringLiteral("b"));
    // Each text is trimmed before the join, so " a " and "b" give a single space between them, and
    // the picture drawn in between leaves no trace in the text.
    EXPECT_EQ(c.canvas.GetTexte(), QStringLiteral("a b"));
    EXPECT_EQ(c.canvas.Graphic(), &img);
    EXPECT_EQ(c.canvas.GetWidth(), -c.cellule.Left);   // nothing measured
    EXPECT_FALSE(c.canvas.InfoCell().Initialized());
    c.canvas.PrepareNextCellExportCSV(c.cellule);
    EXPECT_EQ(c.canvas.Graphic(), nullptr);
    EXPECT_TRUE(c.canvas.GetTexte().isEmpty());
}

TEST(CanvasExportCSV, ApresUnHtmlToutTexteEstEncode)
{
    Capture c(TModeExport::meCalcInfoCell);
    const int32_t l = c.source.TextWidth(QStringLiteral("a<b"));
    c.canvas.TextOut(10, 20, QStringLiteral("a<b"));
    c.canvas.AjouterHtml(QStringLiteral("<i>x</i>"));
    c.canvas.TextOut(10, 40, QStringLiteral("c&d"));
    // The switch to HTML also encodes the text captured before it, while the fragment itself goes
    // in untouched. The width in the mark is that of the first text alone, since "c&d" comes after
    // the switch and is not measured.
    EXPECT_EQ(c.canvas.GetTexte(), MarquerChaineHTML(QStringLiteral("a&lt;b <i>x</i> c&amp;d"), l));
    EXPECT_EQ(c.canvas.InfoCell().FDrawCell, TypeDrawCell::dwHtml);
    EXPECT_EQ(c.canvas.InfoCell().FTexte, QStringLiteral("<i>x</i>"));

    // The next cell too, and its texts are no longer measured.
    c.canvas.PrepareNextCellExportCSV(c.cellule);
    // Preparing a cell does not leave HTML mode, so a canvas that has once taken HTML keeps
    // encoding.
    EXPECT_EQ(c.canvas.AjouterTexte(10, 20, QStringLiteral("e>f")).cx, 0);
    EXPECT_EQ(c.canvas.GetTexte(), MarquerChaineHTML(QStringLiteral("e&gt;f"), 0));

    // Other modes take no HTML.
    Capture csv(TModeExport::meCSV);
    csv.canvas.AjouterHtml(QStringLiteral("<i>x</i>"));
    csv.canvas.TextOut(0, 0, QStringLiteral("a<b"));
    EXPECT_EQ(csv.canvas.GetTexte(), QStringLiteral("a<b"));
}

TEST(CanvasExportCSV, ImagesAvantEtApresLeTexte)
{
    Capture c(TModeExport::meCalcInfoCell);
    const TImageRessource avant(QStringLiteral("Avant"));
    const TImageRessource apres(QStringLiteral("Apres"));
    const TGraphic simple(QImage(8, 8, QImage::Format_ARGB32));
    c.canvas.Draw(10, 20, avant);
    // The picture is drawn at the cell's left edge, so the width is its 16 pixels plus the padding
    // of 3.
    EXPECT_EQ(c.canvas.GetWidth(), 16 + 3);   // the picture padding
    c.canvas.TextOut(40, 20, QStringLiteral("texte"));
    c.canvas.StretchDraw(Bounds(100, 20, 8, 8), apres);
    // This picture has no resource name: it joins neither element list, yet it still becomes the
    // last picture drawn.
    c.canvas.Draw(120, 20, simple);
    const TypeInfosCell& info = c.canvas.InfoCell();
    EXPECT_EQ(info.FDrawCell, TypeDrawCell::dwCustom);
    // The side depends on whether a text has already been captured, not on the coordinates: the
    // picture before the text goes left, the one after it goes right.
    ASSERT_EQ(info.FLeftElementInfos.size(), 1);
    EXPECT_EQ(info.FLeftElementInfos[0].FText, QStringLiteral("Avant"));
    EXPECT_EQ(info.FLeftElementInfos[0].FKind, TElementInfoKind::pkPng);
    ASSERT_EQ(info.FRightElementInfos.size(), 1);
    EXPECT_EQ(info.FRightElementInfos[0].FText, QStringLiteral("Apres"));
    EXPECT_EQ(c.canvas.Graphic(), &simple);
}

TEST(CanvasExportCSV, SansContexteApresToutDessin)
{
    Capture c(TModeExport::meCalcInfoCell);
    const TImageRessource img(QStringLiteral("Info"));
    EXPECT_FALSE(c.canvas.HandleAllocated());
    c.canvas.FillRect(c.cellule);
    c.canvas.Rectangle(c.cellule);
    c.canvas.MoveTo(0, 0);
    c.canvas.LineTo(10, 10);
    c.canvas.TextOut(0, 0, QStringLiteral("x"));
    c.canvas.Draw(0, 0, img);
    c.canvas.AlphaBlend(c.cellule, img, 100);
    EXPECT_FALSE(c.canvas.HandleAllocated());
    // Neither shapes nor texts and pictures reach the source, which serves for measuring alone.
    EXPECT_TRUE(c.source.Primitives().empty());
}

} // namespace
