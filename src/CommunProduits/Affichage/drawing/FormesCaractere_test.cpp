/*
 * Checks what the character shape functions put on a canvas and what they report back.
 * Table-driven cases call a drawing function on a fresh recording canvas, pick the recorded
 * primitives by kind, and compare positions, colours, pens and paths with figures worked out by
 * hand or measured on a second canvas. One test paints into a real image instead and inspects its
 * pixels. Where text width decides the outcome, a canvas with fixed metrics is used. The canvas's
 * pen, brush and font are shared state that the functions change while drawing, so several tests
 * set them first and check them afterwards.
 */
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/ElementsCheminGP.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <numbers>

using G = TRecordedPrimitive::Genre;
using E = TElementCheminGP::Genre;
using CS = TypeCharShape;

namespace {

// Texts of fixed metrics: each character is half the font's height wide (at least 4 pixels,
// as a small face has a minimum width), every line ACellule high.
class TCanvasMetrique : public TRecordingCanvas
{
public:
    explicit TCanvasMetrique(int32_t ACellule = 13) : FCellule(ACellule) {}
    // At Font.Height 20 a character is 10 wide, so "abc" measures 30 × 13. At 7 the half is 3 and
    // the floor of 4 applies, giving 12. A negative height also ends at 4 per character, and an
    // empty text has no width but keeps the line height.
    TSize TextExtent(const QString& ATexte) const override
    {
        return {int32_t(ATexte.size()) * std::max(4, Font.Height / 2), FCellule};
    }

private:
    int32_t FCellule;
};

// Gives pen, brush and font unusual values, so that a setting left behind by a drawing call shows
// up in AttendreEtatInitial. The two functions must list the same values.
void EtatInitial(TCanvas& C)
{
    C.Pen = {clMaroon, 3, TPenStyle::psDot};
    C.Brush = {clAqua, TBrushStyle::bsDiagCross};
    C.Font.Name = QStringLiteral("Courier New");
    C.Font.Height = -17;
    C.Font.Style = {TFontStyle::fsItalic};
    C.Font.Color = clPurple;
}

// The pen width is a parameter because it does not always come back: a capsule call with side 2
// leaves the 3 set by EtatInitial, while the TracerFormeCaractere calls checked this way leave 1,
// even when nothing is drawn.
void AttendreEtatInitial(const TCanvas& C, int32_t ALargeurPlume)
{
    EXPECT_EQ(C.Pen, (TPen{clMaroon, ALargeurPlume, TPenStyle::psDot}));
    EXPECT_EQ(C.Brush, (TBrush{clAqua, TBrushStyle::bsDiagCross}));
    EXPECT_EQ(C.Font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(C.Font.Height, -17);
    EXPECT_EQ(C.Font.Style, TFontStyles{TFontStyle::fsItalic});
    EXPECT_EQ(C.Font.Color, clPurple);
}

} // namespace

// Side 0 puts the arrow tip just right of the given left edge (101 for 100) and the label grows to
// the right. Side 1 mirrors it, with the tip at 99 and the round end at 43. The path runs from y =
// 43 to 57, seven pixels either side of the given top of 50.
TEST(FormesCaractere, TagLabelOfAThirtyByThirteenText)
{
    struct Cas
    {
        int32_t Cote;
        // Zero or less means no limit, hence the same result for 0 and -5. A limit of 40 gives a
        // rectangle 38 wide, from 101 to 139.
        int32_t LargeurMax;
        TRect   Attendu;
        std::vector<TElementCheminGP> Chemin;
    };
    // e = trunc(13 × 1.2) = 15, already odd; d = 14; width 30 + 28 = 58, shrunk by the pen.
    const Cas cas[] = {
        {0, 0, Rect(101, 44, 157, 57),
         {LigneGP({108, 43}, {101, 51}), LigneGP({101, 51}, {108, 57}), ArcGP(143, 43, 14, 14, 90, -180), {}}},
        {0, -5, Rect(101, 44, 157, 57),
         {LigneGP({108, 43}, {101, 51}), LigneGP({101, 51}, {108, 57}), ArcGP(143, 43, 14, 14, 90, -180), {}}},
        {1, 0, Rect(43, 44, 99, 57),
         {ArcGP(43, 43, 14, 14, -90, -180), LigneGP({92, 57}, {99, 51}), LigneGP({99, 51}, {92, 43}), {}}},
        {0, 40, Rect(101, 44, 139, 57),
         {LigneGP({108, 43}, {101, 51}), LigneGP({101, 51}, {108, 57}), ArcGP(125, 43, 14, 14, 90, -180), {}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "side " << c.Cote << ", max " << c.LargeurMax);
        TCanvasMetrique canvas;
        canvas.Font.Height = 20;   // 10 pixels a character: "abc" is 30 × 13
        // A colour used nowhere in the label, so the last check of the loop shows that the call
        // puts the brush back.
        canvas.Brush = {clYellow, TBrushStyle::bsSolid};
        TGraphicsGP g(canvas);
        const TRect r = TracerEtiquetteFleche(g, canvas, Rect(100, 50, 200, 60), c.LargeurMax, QStringLiteral("abc"),
                                              c.Cote, clLime, clNavy);
        EXPECT_EQ(r, c.Attendu);

        const auto remplis = canvas.DuGenre(G::FillPathGP);
        const auto traces = canvas.DuGenre(G::DrawPathGP);
        // The fatal form is needed because the lines below index element 0. On an unexpected count
        // it leaves the whole test, so later cases are not run.
        ASSERT_EQ(remplis.size(), 1u);
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_EQ(remplis[0].Chemin.Elements(), c.Chemin);
        EXPECT_EQ(traces[0].Chemin.Elements(), c.Chemin);
        EXPECT_EQ(remplis[0].Brosse.Couleur, CouleurGP(clLime, 0));
        EXPECT_EQ(traces[0].Plume, (TPlumeGP{CouleurGP(clNavy, 0), 1, TypeDashStyleGP::Solid}));

        const auto textes = canvas.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].Texte, QStringLiteral("abc"));
        // A clear brush lets the label's fill show behind the letters; an opaque one would paint a
        // box over it.
        EXPECT_EQ(textes[0].Brush.Style, TBrushStyle::bsClear);
        // Centred in the label moved up by one pixel.
        if (c.LargeurMax == 0) {
            // For side 0 this is (101 + 157 - 30) / 2 = 114, for side 1 (43 + 99 - 30) / 2 = 56.
            EXPECT_EQ(textes[0].Rect.Left, (r.Left + r.Right - 30) / 2);
        }
        EXPECT_EQ(textes[0].Rect.Top, r.Top - 1);
        EXPECT_EQ(canvas.Brush, (TBrush{clYellow, TBrushStyle::bsSolid}));
    }
}

// The side argument chooses which end of the capsule takes the picture, 0 for the left and 1 for
// the right, while 2 suppresses the button altogether.
TEST(FormesCaractere, CapsuleButton)
{
    // Side 2: nothing drawn, nothing changed.
    {
        TCanvasMetrique canvas;
        EtatInitial(canvas);
        TGraphicsGP g(canvas);
        const TGraphic image(QImage(16, 16, QImage::Format_ARGB32));
        TracerBoutonGelule(g, canvas, Rect(0, 0, 120, 24), QStringLiteral("Valider"), &image, 2);
        EXPECT_TRUE(canvas.Primitives().empty());
        AttendreEtatInitial(canvas, 3);
    }
    // In a 120 × 24 button the inner area runs from 12 to 108. With side 0 the picture takes 12 to
    // 28 and the text starts at 28 + 3 = 31; with side 1 the picture takes 92 to 108 and the text
    // ends at 92 - 3 = 89. The picture's top is (24 - 16) / 2 = 4.
    struct Cas
    {
        int32_t   Cote;
        TPenStyle Plume;
        TRect     Image;       // where the picture goes
        TRect     ZoneTexte;   // the text's area: the text is centred in it
    };
    // Text area: narrowed by 12 on each side; the 16-pixel picture in it, 3 pixels from the text.
    const Cas cas[] = {
        {0, TPenStyle::psSolid, Rect(12, 4, 28, 20), Rect(31, 0, 108, 24)},
        {1, TPenStyle::psSolid, Rect(92, 4, 108, 20), Rect(12, 0, 89, 24)},
        {0, TPenStyle::psClear, Rect(12, 4, 28, 20), Rect(31, 0, 108, 24)},
    };
    // QImage leaves new pixels uninitialised, so they are filled before the graphic is built from
    // them.
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    const TGraphic image(pixels);
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "side " << c.Cote << ", pen " << int(c.Plume));
        TCanvasMetrique canvas;
        canvas.Font.Height = 20;
        // The canvas's own pen and brush are the input here, unlike the tag label, which receives
        // its colours as arguments.
        canvas.Pen = {clNavy, 1, c.Plume};
        canvas.Brush = {clSilver, TBrushStyle::bsSolid};
        TGraphicsGP g(canvas);
        TracerBoutonGelule(g, canvas, Rect(0, 0, 120, 24), QStringLiteral("Oui"), &image, c.Cote);

        const auto remplis = canvas.DuGenre(G::FillPathGP);
        ASSERT_EQ(remplis.size(), 1u);
        EXPECT_EQ(remplis[0].Brosse.Couleur, CouleurGP(clSilver, 0));
        EXPECT_EQ(canvas.DuGenre(G::DrawPathGP).size(), c.Plume == TPenStyle::psClear ? 0u : 1u)
            << "the capsule's fill has no outline; the outline comes last, unless the pen is clear";

        const auto images = canvas.DuGenre(G::Draw);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].Rect, c.Image);
        const auto textes = canvas.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        // The literal 30 is the width of "Oui" at font height 20. Side 0 gives 31 + (77 - 30) / 2
        // = 54 and side 1 gives 12 + 23 = 35; integer division drops the half pixel.
        EXPECT_EQ(textes[0].Rect.Left, c.ZoneTexte.Left + (c.ZoneTexte.Width() - 30) / 2);
        EXPECT_EQ(canvas.Pen, (TPen{clNavy, 1, c.Plume}));
        EXPECT_EQ(canvas.Brush, (TBrush{clSilver, TBrushStyle::bsSolid}));
    }
}

TEST(FormesCaractere, OneLetterInACircleIsCentredByItsInk)
{
    TRecordingCanvas canvas;
    EtatInitial(canvas);
    const TShapeDrawResult r =
        TracerFormeCaractere(canvas, CS::csCircle, Rect(0, 0, 20, 16),
                             TCtrlColors::CreateMulti(clRed, clYellow, clBlue), QStringLiteral("A"),
                             TypeSurface::sEncadree, TypePerimetre::pLisere, false, false);
    // The reported shape is a square on the given width although only 16 pixels of height were
    // offered. The ellipse itself is held to those 16, so the text is centred in the square and
    // not in the ellipse.
    EXPECT_EQ(r.FShapeRect, Rect(0, 0, 20, 20));
    EXPECT_EQ(r.FPenColor, clBlue);
    // A framed shape ignores the fill colour: yellow is given and white is reported.
    EXPECT_EQ(r.FBrushColor, clWhite);

    TRecordingCanvas mesure;
    // This canvas must carry the same font as the drawn text, or its ink box could not be
    // compared: 12 pixels, three quarters of the 16 given, bold, in the face that EtatInitial put
    // on the other canvas.
    mesure.Font.Height = 12;
    mesure.Font.Style = {TFontStyle::fsBold};
    mesure.Font.Name = QStringLiteral("Courier New");
    TSize encre;
    TPoint origine;
    ASSERT_TRUE(MesurerEncreTexte(mesure, QStringLiteral("A"), encre, origine));
    // FTextRect has the size of the ink, but its top-left corner is the point where the text is
    // written. The ink itself starts at that corner plus origine, which is why the offset is added
    // below.
    EXPECT_EQ(r.FTextRect.Width(), encre.cx);
    EXPECT_EQ(r.FTextRect.Height(), encre.cy);
    // The ink's box sits in the middle of the 20 × 20 shape, to the pixel.
    const int32_t gauche = r.FTextRect.Left + origine.X, haut = r.FTextRect.Top + origine.Y;
    // Doubling avoids halves: an ink 7 wide cannot be centred exactly in 20, and starting at 6 or
    // 7 gives -1 or 1, both accepted.
    EXPECT_LE(std::abs(2 * gauche + encre.cx - 20), 1);
    EXPECT_LE(std::abs(2 * haut + encre.cy - 20), 1);

    const auto ellipses = canvas.DuGenre(G::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].Rect, Rect(0, 0, 20, 16)) << "limited to the given height";
    // The pen is 2 wide while the shape is drawn and 1 once the call has returned.
    EXPECT_EQ(ellipses[0].Pen.Width, 2);
    EXPECT_EQ(ellipses[0].Brush, (TBrush{clWhite, TBrushStyle::bsSolid}));
    const auto textes = canvas.DuGenre(G::TextOut);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].Font.Height, 12);
    EXPECT_TRUE(textes[0].Font.Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(textes[0].Font.Color, clRed);
    EXPECT_EQ(textes[0].Brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ((TPoint{textes[0].Rect.Left, textes[0].Rect.Top}), r.FTextRect.TopLeft());
    AttendreEtatInitial(canvas, 1);
}

TEST(FormesCaractere, NarrowShapesShrinkTheFontRectanglesWiden)
{
    // The diamond and the fixed rectangle shrink the font, then lose letters if the text is still
    // too wide. For the fixed rectangle, "ABC" at 12 pixels is 18 wide and 12 × 10 / 18 gives 6;
    // the floor of 4 per letter still makes 12, so one letter goes. The plain rectangle keeps its
    // font, leaving "AB" 12 wide for 10 pixels, and widens instead.
    struct Cas
    {
        CS      Forme;
        int32_t HauteurPolice;   // of the text drawn
        QString Police;
        QString Texte;
    };
    // 14 × 16 leaves 10 pixels inside the margins for "ABC".
    const Cas cas[] = {
        // 11 pixels (2/3 of 16), 15 wide: 7 pixels, a small face, still 12 wide: "AB".
        {CS::csLosange, 7, QStringLiteral("Small Fonts"), QStringLiteral("AB")},
        // 12 pixels (3/4 of 16) kept; letters dropped, never below two.
        {CS::csRect, 12, QStringLiteral("Arial"), QStringLiteral("AB")},
        {CS::csFixedRect, 6, QStringLiteral("Small Fonts"), QStringLiteral("AB")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Forme));
        TCanvasMetrique canvas;
        const TShapeDrawResult r = TracerFormeCaractere(canvas, c.Forme, Rect(0, 0, 14, 16),
                                                        TCtrlColors::CreateOne(clBlack), QStringLiteral("ABC"),
                                                        TypeSurface::sEncadree, TypePerimetre::pLisere, false, false);
        const auto textes = canvas.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].Texte, c.Texte);
        EXPECT_EQ(textes[0].Font.Height, c.HauteurPolice);
        EXPECT_EQ(textes[0].Font.Name, c.Police);
        if (c.Police == QStringLiteral("Small Fonts")) {
            // QFontInfo reports the family really matched, so this expectation depends on the
            // fonts available to the test run.
            EXPECT_EQ(QFontInfo(QFontDepuisPolice(textes[0].Font)).family(), QStringLiteral("DejaVu Sans"))
                << "a face we do not carry falls back";
        }
        // The small face serves the drawn text only; the canvas has its own face again afterwards.
        EXPECT_EQ(canvas.Font.Name, QStringLiteral("Arial"));

        if (c.Forme == CS::csRect) {
            // The widening follows the ink of the letters and not the text extent, so the expected
            // width is measured with the font that the shape uses.
            TRecordingCanvas mesure;
            mesure.Font.Height = 12;
            mesure.Font.Style = {TFontStyle::fsBold};
            TSize encre;
            TPoint origine;
            MesurerEncreTexte(mesure, QStringLiteral("AB"), encre, origine);
            // Guards the premise of the next check: with a narrower ink, the result would not
            // prove that the shape widens.
            ASSERT_GT(8 + encre.cx, 16);
            EXPECT_EQ(r.FShapeRect, Rect(0, 0, 8 + encre.cx, 16)) << "widened to the ink and four margins";
            const auto rects = canvas.DuGenre(G::Rectangle);
            ASSERT_EQ(rects.size(), 1u);
            // The reported rectangle can be wider than the 14 pixels given, but the drawn one is
            // not: 1 to 15 is still 14.
            EXPECT_EQ(rects[0].Rect, Rect(1, 1, 15, 17)) << "drawn within the given width, moved by half the pen";
        } else if (c.Forme == CS::csLosange) {
            EXPECT_EQ(r.FShapeRect, Rect(0, 0, 14, 16));
            const auto polygones = canvas.DuGenre(G::Polygon);
            ASSERT_EQ(polygones.size(), 1u);
            // The diamond is a regular polygon of four sides starting at angle 0, in the area
            // shrunk by one pixel on each side.
            EXPECT_EQ(polygones[0].Points, PointsPolygoneRegulier(Rect(1, 1, 13, 15), 4, 0));
        }
    }
}

TEST(FormesCaractere, InvalidShapeDrawsNothingAndMeasuresAsTheOthers)
{
    TRecordingCanvas canvas;
    EtatInitial(canvas);
    const TCtrlColors couleurs = TCtrlColors::CreateMulti(clRed, clYellow, clBlue);
    const TShapeDrawResult invalide = TracerFormeCaractere(canvas, CS::csInvalid, Rect(5, 5, 45, 35), couleurs,
                                                           QStringLiteral("Xy"), TypeSurface::sRemplie,
                                                           TypePerimetre::pSans, false, true);
    EXPECT_TRUE(canvas.Primitives().empty());
    AttendreEtatInitial(canvas, 1);
    // The true before the last argument asks for measuring only, so the hexagon is not drawn
    // either. The canvas can be reused because the first call restored its font; a leftover font
    // would change this second measurement.
    const TShapeDrawResult hexagone = TracerFormeCaractere(canvas, CS::csHexagon, Rect(5, 5, 45, 35), couleurs,
                                                           QStringLiteral("Xy"), TypeSurface::sRemplie,
                                                           TypePerimetre::pSans, true, true);
    EXPECT_TRUE(canvas.Primitives().empty());
    EXPECT_EQ(invalide, hexagone);
    EXPECT_FALSE(invalide.FTextRect.IsEmpty());
    EXPECT_EQ(invalide.FPenColor, clBlue) << "filled without edging: the border colour";
    EXPECT_EQ(invalide.FBrushColor, clYellow);
}

TEST(FormesCaractere, PolygonsAndTheirOutlines)
{
    struct Cas
    {
        CS            Forme;
        TypeSurface   Surface;
        TypePerimetre Perimetre;
        // Selects the route: true records a filled path, false a plain canvas polygon.
        bool          GDIPlus;
        // The first point is repeated to close the outline. The T-card's bar is 30 / 4 = 7 high
        // and its stem is set in by 30 / 5 = 6 on each side, from 6 to 24; its list runs one point
        // past the closing one.
        TPointArr     Points;   // the polygon drawn
        // The framed octagon is outlined even with pSans, while the filled T-card with pSans is
        // not. The value is checked on the anti-aliased route alone.
        bool          Contour;  // an anti-aliased outline after the fill
    };
    // A 30 × 30 shape; framed ones shrink by 1 (half the 2-pixel pen).
    const Cas cas[] = {
        {CS::csTriangle, TypeSurface::sEncadree, TypePerimetre::pLisere, false,
         {{15, 1}, {29, 29}, {1, 29}, {15, 1}}, false},
        {CS::csTriangle, TypeSurface::sRemplie, TypePerimetre::pLisere, true,
         {{15, 0}, {30, 30}, {0, 30}, {15, 0}}, true},
        {CS::csFicheT, TypeSurface::sRemplie, TypePerimetre::pSans, true,
         {{0, 0}, {30, 0}, {30, 7}, {24, 7}, {24, 30}, {6, 30}, {6, 7}, {0, 7}, {0, 0}, {30, 0}}, false},
        {CS::csOctogon, TypeSurface::sEncadree, TypePerimetre::pSans, true,
         PointsPolygoneRegulier(Rect(1, 1, 29, 29), 8, std::numbers::pi / 8), true},
        {CS::csPentagon, TypeSurface::sEncadree, TypePerimetre::pLisere, false,
         PointsPolygoneRegulier(Rect(1, 1, 29, 29), 5, -std::numbers::pi / 10), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Forme));
        TRecordingCanvas canvas;
        const TShapeDrawResult r = TracerFormeCaractere(canvas, c.Forme, Rect(0, 0, 30, 30),
                                                        TCtrlColors::CreateMulti(clRed, clYellow, clBlue),
                                                        QStringLiteral("T"), c.Surface, c.Perimetre, false, c.GDIPlus);
        if (c.GDIPlus) {
            const auto remplis = canvas.DuGenre(G::FillPathGP);
            ASSERT_EQ(remplis.size(), 1u);
            ASSERT_EQ(remplis[0].Chemin.Elements().size(), 1u);
            EXPECT_EQ(remplis[0].Chemin.Elements()[0].Points, c.Points);
            EXPECT_EQ(canvas.DuGenre(G::DrawPathGP).size(), c.Contour ? 1u : 0u);
            EXPECT_TRUE(remplis[0].Reglages.EstAntiCrenele());
        } else {
            const auto polygones = canvas.DuGenre(G::Polygon);
            ASSERT_EQ(polygones.size(), 1u);
            EXPECT_EQ(polygones[0].Points, c.Points);
        }
        const auto textes = canvas.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        // Points[1] is the bottom right corner, so for the framed triangle the text's top is 29
        // less the font height.
        if (c.Forme == CS::csTriangle) {
            // Written on the base, in a font small enough for the ink to fit; the result keeps
            // the centred place.
            EXPECT_EQ(textes[0].Rect.Top, c.Points[1].Y - textes[0].Font.Height);
            EXPECT_LE(textes[0].Font.Height, 20);
        } else {
            EXPECT_EQ(textes[0].Rect.Top, r.FTextRect.Top);
        }
    }
}

// Three letters in the narrow shapes stay inside the outline: every pixel of the text lies
// within the triangle, or within the T-card's bar and stem.
TEST(FormesCaractere, TextFitsTheTriangleAndTheTCard)
{
    // With a white fill and a blue border, the letters are the only red in the image, which is how
    // their pixels are found below.
    const TCtrlColors couleurs = TCtrlColors::CreateMulti(clRed, clWhite, clBlue);
    for (const CS forme : {CS::csTriangle, CS::csFicheT})
        for (const int32_t cote : {24, 36, 60}) {
            SCOPED_TRACE(::testing::Message() << int(forme) << " " << cote);
            // Four spare pixels on each side let overflowing letters be seen; without them they
            // would be cut off by the image's edge.
            QImage image(cote + 8, cote + 8, QImage::Format_ARGB32);
            image.fill(Qt::white);
            {
                // The enclosing block destroys the canvas before the pixels are read, so painting
                // on the image has ended by then.
                TPainterCanvas canvas(&image);
                canvas.Font.Name = QStringLiteral("Arial");
                TracerFormeCaractere(canvas, forme, Bounds(4, 4, cote, cote), couleurs, QStringLiteral("MAJ"),
                                     TypeSurface::sEncadree, TypePerimetre::pLisere, false, true);
            }
            // The outline drawn, inside the 2-pixel pen.
            const double L = 5, T = 5, R = 4 + cote - 1, B = 4 + cote - 1, cx = L + int32_t(R - L) / 2;
            auto dedans = [&](double px, double py) {
                if (px < L || px > R || py < T || py > B)
                    return false;
                if (forme == CS::csTriangle) {
                    // The half-width grows linearly from the apex. For a side of 24 the triangle
                    // spans 5 to 27 both ways; at py = 16 it is 11 × 11 / 22 = 5.5, which allows
                    // 10.5 to 21.5 around cx = 16.
                    const double demi = (R - L) / 2 * (py - T) / (B - T);
                    return std::abs(px - cx) <= demi;
                }
                // The casts reproduce integer division. For a side of 24, hf is 22, so the stem
                // runs from 5 + 4 = 9 to 27 - 4 = 23 and the bar ends at 5 + 5 = 10.
                const double hf = B - T, x1 = L + int32_t(hf) / 5, x2 = R - int32_t(hf) / 5, y1 = T + int32_t(hf) / 4;
                return py <= y1 || (px >= x1 && px <= x2);
            };
            int rouges = 0;
            for (int py = 0; py < image.height(); ++py)
                for (int px = 0; px < image.width(); ++px) {
                    const QColor c = image.pixelColor(px, py);
                    // Keeps strongly red pixels only. A half-covered edge pixel, about (255, 128,
                    // 128) on white, is skipped, so faint smoothing across the outline does not
                    // count as overflow.
                    if (c.red() < 150 || c.green() > 110 || c.blue() > 110)
                        continue;
                    ++rouges;
                    // Adding a half tests the centre of the pixel and not its corner.
                    EXPECT_TRUE(dedans(px + 0.5, py + 0.5)) << "text pixel outside at " << px << "," << py;
                }
            // Without this check an image with no text at all would pass.
            EXPECT_GT(rouges, 0) << "the text is drawn";
        }
}

TEST(FormesCaractere, RoundedRectangleCorners)
{
    struct Cas
    {
        int32_t Cote;      // of the given square
        bool    GDIPlus;
        // At 60 the pen is 2 wide and the corner stays at 10. At 30 the pen is 1 wide and 30 / 4 =
        // 7 is below 10, so 7 is used; with anti-aliasing the same square keeps 10.
        int32_t Coin;      // corner diameter
        float   Plume;     // width of the outline
    };
    // Framed: moved by half the 2-pixel pen. Without anti-aliasing the corner is 10 pixels, or a
    // quarter of the side with a thin pen when that is smaller.
    const Cas cas[] = {
        {60, false, 10, 2},
        {30, false, 7, 1},
        {30, true, 10, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Cote << (c.GDIPlus ? " anti-aliased" : ""));
        TRecordingCanvas canvas;
        TracerFormeCaractere(canvas, CS::csRoundRect, Rect(0, 0, c.Cote, c.Cote), TCtrlColors::CreateOne(clNavy),
                             QStringLiteral("A"), TypeSurface::sEncadree, TypePerimetre::pLisere, false, c.GDIPlus);
        // Moved by one pixel but not shrunk, unlike the framed polygons: a side of 60 becomes 1 to
        // 61.
        const TRect attendu = Rect(1, 1, c.Cote + 1, c.Cote + 1);
        const auto remplis = canvas.DuGenre(G::FillPathGP);
        const auto traces = canvas.DuGenre(G::DrawPathGP);
        ASSERT_EQ(remplis.size(), 1u);
        // One outline or more is accepted, and the first is the one compared.
        ASSERT_FALSE(traces.empty());
        EXPECT_EQ(remplis[0].Chemin, CheminArrondi(attendu, c.Coin));
        EXPECT_EQ(traces[0].Chemin, CheminArrondi(attendu, c.Coin));
        EXPECT_EQ(traces[0].Plume.Largeur, c.Plume);
        // Both modes go through paths for this shape and differ in this setting.
        EXPECT_EQ(remplis[0].Reglages.EstAntiCrenele(), c.GDIPlus);
        EXPECT_EQ(remplis[0].Brosse.Couleur, CouleurGP(clWhite, 0));
    }
}

TEST(FormesCaractere, RegularPolygonPoints)
{
    // Points start at Depart radians and advance by 2π / N. As y grows downwards, the square's
    // second point lies below the centre. The result holds N + 1 points, or none when N is 0. For
    // the hexagon, 21 / 2 gives a radius of 10 and a centre of (20, 30), whatever the height; at
    // 60 degrees, 30 + 8.66 rounds to 39.
    struct Cas
    {
        TRect     Carre;
        int32_t   N;
        double    Depart;
        TPointArr Attendu;
    };
    const Cas cas[] = {
        {Rect(0, 0, 20, 20), 4, 0, {{20, 10}, {10, 20}, {0, 10}, {10, 0}, {20, 10}}},
        {Rect(0, 0, 20, 20), 5, -std::numbers::pi / 10, {{20, 7}, {16, 18}, {4, 18}, {0, 7}, {10, 0}, {20, 7}}},
        // The circle is the one inscribed in the square's width, from its top-left corner.
        {Rect(10, 20, 31, 60), 6, 0, {{30, 30}, {25, 39}, {15, 39}, {10, 30}, {15, 21}, {25, 21}, {30, 30}}},
        {Rect(0, 0, 20, 20), 0, 0, {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PointsPolygoneRegulier(c.Carre, c.N, c.Depart), c.Attendu) << c.N;
}

TEST(FormesCaractere, DegenerateRectanglesDrawNoNegativeFont)
{
    // Narrower than its margins, and a text of no width: no division by zero, no negative
    // height (which would mean an em size).
    for (const QString& texte : {QStringLiteral("ABC"), QString()}) {
        TCanvasMetrique canvas;
        // The fixed rectangle does not widen, so margins of 2 on each side of a width of 2 leave
        // -2 pixels for the text; the empty text brings a zero width as divisor.
        TracerFormeCaractere(canvas, CS::csFixedRect, Rect(0, 0, 2, 16), TCtrlColors::CreateOne(clBlack), texte,
                             TypeSurface::sRemplie, TypePerimetre::pLisere, false, true);
        // A call that writes no text also passes: the loop refuses only heights of zero or less.
        for (const TRecordedPrimitive& p : canvas.DuGenre(G::TextOut))
            EXPECT_GT(p.Font.Height, 0);
    }
}

TEST(FormesCaractere, GlyphInAShape)
{
    // The icon font has to be there before anything is measured, since another face would give the
    // glyph a different ink box.
    ASSERT_TRUE(ChargerPoliceIcones());
    const TCtrlColors couleurs = TCtrlColors::CreateMulti(clRed, clYellow, clBlue);
    // The glyph's own colour is green and the shape's font colour is red, so the last check can
    // tell which one wins.
    TypeInfoChar info = TypeInfoChar::CreateBasic(C_icon_star, clGreen, TypeOrnaFontState::efsNormal,
                                                  TypeOrnaFontRatio::rGrand);
    // Without overlay: the framed character itself, in the icon font.
    {
        TRecordingCanvas canvas;
        const TShapeDrawResult r = TracerFormeInfoChar(canvas, Rect(0, 0, 24, 24), info, CS::csCircle, couleurs,
                                                       TypeSurface::sRemplie, TypePerimetre::pLisere, false, false);
        TRecordingCanvas attendu;
        // TracerFormeCaractere takes the face from the canvas, so the reference needs the icon
        // font set first. The reference call only measures, yet its result must equal that of the
        // call that draws.
        attendu.Font.Name = NomPoliceOrnaFont;
        EXPECT_EQ(r, TracerFormeCaractere(attendu, CS::csCircle, Rect(0, 0, 24, 24), couleurs,
                                          QString(QChar(C_icon_star)), TypeSurface::sRemplie, TypePerimetre::pLisere,
                                          true, false));
        const auto textes = canvas.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].Font.Name, NomPoliceOrnaFont);
        EXPECT_EQ(canvas.Font.Name, QStringLiteral("Arial"));
    }
    // With an overlay: the shape without text, then the glyph and its overlay in a square.
    info.FSuperposition = TypeOrnaFontSuperposition::fsLock;
    // The measuring call comes first on this canvas, because the check that nothing was recorded
    // would fail after the drawing call.
    TRecordingCanvas canvas;
    const TShapeDrawResult mesure = TracerFormeInfoChar(canvas, Rect(0, 0, 24, 24), info, CS::csCircle, couleurs,
                                                        TypeSurface::sRemplie, TypePerimetre::pLisere, true, false);
    EXPECT_TRUE(canvas.Primitives().empty());
    const TShapeDrawResult r = TracerFormeInfoChar(canvas, Rect(0, 0, 24, 24), info, CS::csCircle, couleurs,
                                                   TypeSurface::sRemplie, TypePerimetre::pLisere, false, false);
    EXPECT_EQ(r.FShapeRect, mesure.FShapeRect);
    EXPECT_EQ(r.FTextRect.Width(), r.FTextRect.Height());
    // The side of the square is the larger measured dimension: a box of 10 × 14 would give 14 ×
    // 14.
    EXPECT_EQ(r.FTextRect.Width(), std::max(mesure.FTextRect.Width(), mesure.FTextRect.Height()));
    ASSERT_EQ(canvas.DuGenre(G::Ellipse).size(), 1u);
    const auto textes = canvas.DuGenre(G::TextOut);
    // The glyph comes first and the overlay is written over it, so the order of the texts matters.
    ASSERT_GE(textes.size(), 2u);
    EXPECT_EQ(textes[0].Texte, QString(QChar(C_icon_star)));
    EXPECT_EQ(textes[0].Font.Color, clRed) << "the glyph takes the shape's font colour";
}
