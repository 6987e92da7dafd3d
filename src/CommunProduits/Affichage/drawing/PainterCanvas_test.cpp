/*
 * Draws small pictures through the canvas and checks their pixels, against fixed colours or
 * against the same drawing made by a bare QPainter. Peindre gives a drawing a new white image and
 * a canvas with its own painter. Tests that need a translation, a clip, a layout direction or a
 * leftover pen prepare a QPainter and lend it to the canvas. A lent painter has to outlive its
 * canvas, which restores it when destroyed. The text tests also rely on the measures kept for a
 * font, where a line is shaped once and reused.
 */
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fill is needed because a new QImage holds undefined pixels. Opaque white also suits the
// whole-image comparisons, which take alpha into account.
QImage Blanche(int w = 40, int h = 40)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(Qt::white);
    return i;
}

// Each call starts from a new image and a new canvas, so no pen, clip or pixel carries over from
// one drawing to the next.
QImage Peindre(const std::function<void(TCanvas&)>& ADessin, int w = 40, int h = 40)
{
    QImage image = Blanche(w, h);
    TPainterCanvas canvas(&image);
    ADessin(canvas);
    return image;
}

// The mask drops alpha: opaque white reads 0xFFFFFFFF from pixel() and compares as 0xFFFFFF. Red
// is the high byte, so clRed is expected as 0xFF0000.
QRgb Px(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; }

} // namespace

// Rectangles are half open: Left and Top are inside, Right and Bottom outside. The outlined
// rectangle follows the same rule, with its pen line wholly within the bounds.
TEST(PainterCanvas, PlainRectanglesExcludeRightAndBottom)
{
    const QImage i = Peindre([](TCanvas& c) {
        c.Brush.Color = clRed;
        // Covers columns and rows 2 to 5, so (5, 5) is red and (6, 6) stays white.
        c.FillRect({2, 2, 6, 6});
        c.Pen.Color = clBlue;
        c.Brush.Color = clLime;
        c.Rectangle(10, 10, 15, 15);
    });
    EXPECT_EQ(Px(i, 2, 2), 0xFF0000u);
    EXPECT_EQ(Px(i, 5, 5), 0xFF0000u);
    EXPECT_EQ(Px(i, 6, 6), 0xFFFFFFu);
    // On {10, 10, 15, 15} the outline runs along columns and rows 10 and 14. That leaves 11 to 13
    // for the lime interior.
    for (auto [x, y] : {std::pair{10, 10}, {14, 10}, {10, 14}, {14, 14}})
        EXPECT_EQ(Px(i, x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(Px(i, 12, 12), 0x00FF00u);
    EXPECT_EQ(Px(i, 15, 15), 0xFFFFFFu);
    EXPECT_EQ(Px(i, 15, 12), 0xFFFFFFu);
}

// For this fill an alpha of 0 gives the same opaque result as 255. In between it blends over
// white: 128 leaves 255 - 128 = 127 in green and blue.
TEST(PainterCanvas, AlphaOfAntiAliasedFills)
{
    struct Cas { uint8_t alpha; int vert; };
    const Cas cas[] = {{0, 0}, {255, 0}, {128, 127}};
    for (const Cas& c : cas) {
        const QImage i = Peindre([&](TCanvas& cv) {
            auto g = CreerGraphicsGDIPlus(cv);
            cv.Brush.Color = clRed;
            RemplirEllipseGP(*g, cv, {0, 0, 40, 40}, c.alpha, HatchStyleTotal);
        });
        const QColor centre = i.pixelColor(20, 20);
        EXPECT_EQ(centre.red(), 255) << int(c.alpha);
        // Two levels of slack absorb the rounding of the blend. Red needs none, since mixing 255
        // with 255 gives 255.
        EXPECT_NEAR(centre.green(), c.vert, 2) << int(c.alpha);
        EXPECT_NEAR(centre.blue(), c.vert, 2) << int(c.alpha);
        // The centre of pixel (1, 1) is 18.5 from the ellipse's centre both ways, about 26 in a
        // straight line, beyond the radius of 20.
        EXPECT_EQ(Px(i, 1, 1), 0xFFFFFFu) << "corner outside the ellipse";
    }
}

TEST(PainterCanvas, ClearBrushAndPenDrawNothing)
{
    const QImage blanche = Blanche();
    // The alpha of 0 given to RemplirEllipseGP means opaque, as the alpha test shows, so it is the
    // clear brush that keeps the picture blank. The last drawing leaves both styles at their
    // defaults and relies on clNone alone.
    const std::function<void(TCanvas&)> dessins[] = {
        [](TCanvas& c) { auto g = CreerGraphicsGDIPlus(c); c.Brush.Style = TBrushStyle::bsClear;
                         RemplirEllipseGP(*g, c, {0, 0, 40, 40}, 0, HatchStyleTotal); },
        [](TCanvas& c) { auto g = CreerGraphicsGDIPlus(c); c.Brush.Style = TBrushStyle::bsClear;
                         RemplirSecteurGP(*g, c, {0, 0, 40, 40}, 0, 90, 0, 21); },
        [](TCanvas& c) { auto g = CreerGraphicsGDIPlus(c); c.Pen.Style = TPenStyle::psClear;
                         TracerEllipseGP(*g, c, {0, 0, 40, 40}); TracerPolyligneGP(*g, c, {{0, 0}, {39, 39}}, 1); },
        [](TCanvas& c) { c.Pen.Style = TPenStyle::psClear; c.Brush.Style = TBrushStyle::bsClear;
                         TracerGelule(c, {0, 0, 40, 20}, 0); TracerFormeGDIPlus(c, {0, 0, 40, 40}, 0, 6);
                         auto g = CreerGraphicsGDIPlus(c); TracerRectangleGP(*g, c, {0, 0, 40, 40}, 0, HatchStyleTotal); },
        [](TCanvas& c) { c.Pen.Style = TPenStyle::psClear; c.Brush.Style = TBrushStyle::bsClear;
                         c.Rectangle(0, 0, 40, 40); c.Ellipse(0, 0, 40, 40); c.FillRect({0, 0, 40, 40}); },
        [](TCanvas& c) { c.Brush.Color = clNone; c.Pen.Color = clNone; c.Rectangle(0, 0, 40, 40);
                         auto g = CreerGraphicsGDIPlus(c); RemplirEllipseGP(*g, c, {0, 0, 40, 40}, 0, HatchStyleTotal); },
    };
    int n = 0;
    for (const auto& d : dessins)
        EXPECT_EQ(Peindre(d), blanche) << "drawing " << n++;
}

TEST(PainterCanvas, HatchUsesPenColourOverBrushColour)
{
    const QImage i = Peindre([](TCanvas& c) {
        auto g = CreerGraphicsGDIPlus(c);
        // psClear removes the rectangle's outline, but the pen's colour still draws the hatch
        // lines; the brush's colour fills the ground between them.
        c.Pen = {clBlack, 1, TPenStyle::psClear};
        c.Brush.Color = clYellow;
        TracerRectangleGP(*g, c, {0, 0, 16, 16}, 0, HatchStyleDarkUpwardDiagonal);
    });
    int noirs = 0, jaunes = 0;
    // Staying two pixels inside the 16 by 16 rectangle keeps its edges out of the count: 12 x 12 =
    // 144 pixels.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            const QRgb p = Px(i, x, y);
            noirs += p == 0x000000u;
            jaunes += p == 0xFFFF00u;
        }
    // A smoothed pixel would be a blend of black and yellow and count as neither, so the exact
    // total also shows that the hatch is not anti-aliased.
    EXPECT_EQ(noirs + jaunes, 144) << "inside, every pixel is one of the two colours";
    // About half the pixels are lines, 72 of 144; the slack allows for a window that cuts the
    // pattern unevenly.
    EXPECT_NEAR(noirs, 72, 8);
    // Upward diagonals: a pixel and its neighbour up-right share their colour.
    EXPECT_EQ(Px(i, 5, 8), Px(i, 6, 7));
    EXPECT_EQ(Px(i, 20, 20), 0xFFFFFFu);
}

// With a half-pixel offset, a smoothed line centred on y = 5 would cover 4.5 to 5.5 and grey rows
// 4 and 5. Without it, row 5 alone is black.
TEST(PainterCanvas, LinesWithoutHalfPixelOffsetAreCrisp)
{
    const QImage i = Peindre([](TCanvas& c) {
        auto g = CreerGraphicsGDIPlus(c);
        c.Pen = {clBlack, 1, TPenStyle::psSolid};
        TracerLigneGP(*g, c, {2, 5}, {30, 5});
        // Checked inside the drawing because the graphics object ends with it. Shapes drawn later
        // with the same object count on finding the Half mode again.
        EXPECT_EQ(g->GetPixelOffsetMode(), TypePixelOffsetMode::Half) << "the mode is given back";
    });
    EXPECT_EQ(Px(i, 10, 5), 0x000000u);
    EXPECT_EQ(Px(i, 10, 4), 0xFFFFFFu);
    EXPECT_EQ(Px(i, 10, 6), 0xFFFFFFu);
}

TEST(PainterCanvas, ClipAndSystemColours)
{
    const QImage i = Peindre([](TCanvas& c) {
        // A system colour has no fixed value, so the expected pixel is read from the application's
        // palette below, not written as a constant.
        c.Brush.Color = clHighlight;
        // The state is saved before the clip is narrowed, so RestoreDC(-1), which goes back to the
        // latest save, removes the clip. The red square lies wholly outside {5, 5, 10, 10} and
        // would not appear if the clip remained.
        c.SaveDC();
        c.IntersectClipRect({5, 5, 10, 10});
        c.FillRect({0, 0, 40, 40});
        c.RestoreDC(-1);
        c.Brush.Color = clRed;
        c.FillRect({20, 20, 22, 22});
    });
    const QColor surbrillance = QGuiApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(Px(i, 7, 7), surbrillance.rgb() & 0xFFFFFF);
    EXPECT_EQ(Px(i, 4, 7), 0xFFFFFFu);
    EXPECT_EQ(Px(i, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(Px(i, 21, 21), 0xFF0000u) << "the clip ends with the restored state";
}

TEST(PainterCanvas, TranslucentVeil)
{
    const QImage i = Peindre([](TCanvas& c) {
        c.Brush.Color = clBlue;
        // The veil is red at 80 out of 255, which leaves 255 - 80 = 175 of the white in green and
        // blue.
        RemplirRectTransparent(c, 80, {4, 4, 30, 30}, clBlack, clRed);
        // The caller's blue is not put back: code that fills after this call has to set its own
        // brush colour again.
        EXPECT_EQ(c.Brush.Color, clBlack) << "the brush keeps the frame colour";
    });
    const QColor voile = i.pixelColor(15, 15);
    EXPECT_EQ(voile.red(), 255);
    EXPECT_NEAR(voile.green(), 175, 1);
    EXPECT_NEAR(voile.blue(), 175, 1);
    EXPECT_EQ(Px(i, 4, 15), 0x000000u) << "frame";
    // The frame lies inside the bounds, so the last black row and column of {4, 4, 30, 30} is 29.
    EXPECT_EQ(Px(i, 29, 29), 0x000000u) << "frame";
    EXPECT_EQ(Px(i, 30, 30), 0xFFFFFFu);
}

TEST(PainterCanvas, TextIsDrawnInTheFontColour)
{
    const QImage i = Peindre([](TCanvas& c) {
        c.Font.Color = clBlue;
        c.Font.Height = -20;
        c.SetBkMode(TBkMode::TRANSPARENT);
        c.TextOut(2, 2, QStringLiteral("MM"));
    });
    // White has a red of 255, so the limit on red rejects both the ground and the pale edges of
    // the letters. The count is only a lower bound because glyph shapes depend on the font in use.
    int bleus = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            bleus += qBlue(i.pixel(x, y)) > 200 && qRed(i.pixel(x, y)) < 60;
    EXPECT_GT(bleus, 30);
    EXPECT_EQ(Px(i, 39, 39), 0xFFFFFFu);
}

TEST(PainterCanvas, KeptLinesDrawAsThePaintersOwnText)
{
    // Texts are shaped once and drawn again from what was kept: pixel for pixel what the
    // painter's own text drawing gives, in either direction, and again from the kept line.
    struct Cas { const char16_t* texte; int32_t hauteur; bool gras; Qt::LayoutDirection sens; };
    const Cas cas[] = {
        {u"Photo 12", -11, false, Qt::LayoutDirectionAuto},
        {u"Élève à l'école — ﬁn", -15, true, Qt::LayoutDirectionAuto},
        {u"abc אבג 123", -13, false, Qt::LayoutDirectionAuto},
        {u"العربية 42", -14, false, Qt::RightToLeft},
        {u"Tri 1 croissant", -12, false, Qt::RightToLeft},
        {u"a	b", -12, false, Qt::LayoutDirectionAuto},   // left to the painter
        {u"", -12, false, Qt::LayoutDirectionAuto},
    };
    for (const Cas& c : cas) {
        TFont police;
        police.Height = c.hauteur;
        police.Color = clBlack;
        if (c.gras) police.Style.Inclure(TFontStyle::fsBold);
        const QString texte = QString::fromUtf16(c.texte);
        QImage attendue = Blanche(160, 30);
        {
            QPainter p(&attendue);
            // The direction comes from the painter, so both painters get the same one. The Latin
            // text set right to left shows that it is not guessed from the letters.
            p.setLayoutDirection(c.sens);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            const QFont f = ConstruirePolice(police);
            p.setFont(f);
            p.setPen(Qt::black);
            // drawText at a point takes the baseline, while TextOut takes the top of the line,
            // hence the ascent added to the same 4.
            p.drawText(QPoint(3, 4 + QFontMetrics(f).ascent()), texte);
        }
        for (int fois = 0; fois < 2; ++fois) {
            QImage image = Blanche(160, 30);
            {
                // Declared before the canvas so that it is destroyed after it: the canvas still
                // needs the painter to restore its state.
                QPainter p(&image);
                p.setLayoutDirection(c.sens);
                TPainterCanvas canvas(p, Rect(0, 0, 160, 30));
                canvas.Font = police;
                canvas.SetBkMode(TBkMode::TRANSPARENT);
                canvas.TextOut(3, 4, texte);
            }
            EXPECT_EQ(image, attendue) << texte.toStdString() << " " << fois;
        }
    }
}

// A text whose ink the canvas says lies in a zone draws the same pixels clipped to that zone as
// without a clip: checked on the tightest zone it answers for, at several places, in fonts and
// scripts whose glyphs reach past their advance, above the ascent or below the descent.
TEST(PainterCanvas, TextInkStaysInsideTheZoneItIsSaidToFit)
{
    struct Cas { const char16_t* texte; int32_t hauteur; TFontStyles style; Qt::LayoutDirection sens; };
    const Cas cas[] = {
        {u"Évènement 12 du journal 0", -12, {}, Qt::LayoutDirectionAuto},
        {u"31/12/2026 08:00", -11, {}, Qt::LayoutDirectionAuto},
        {u"jfgÇÅ Ŷyʒ Qj", -15, {TFontStyle::fsItalic}, Qt::LayoutDirectionAuto},
        {u"fij ïî fly ﬁ", -13, {TFontStyle::fsBold, TFontStyle::fsItalic}, Qt::LayoutDirectionAuto},
        {u"العربية 42", -14, {}, Qt::RightToLeft},
        {u"abc אבג Ạệ", -9, {}, Qt::LayoutDirectionAuto},
        {u"   ", -12, {}, Qt::LayoutDirectionAuto},
    };
    for (const Cas& c : cas) {
        TFont police;
        police.Height = c.hauteur;
        police.Color = clBlack;
        police.Style = c.style;
        const QString texte = QString::fromUtf16(c.texte);
        QImage modele = Blanche(260, 40);
        TMesuresPolice* mesures = ::MesuresPolice(police);
        ASSERT_NE(mesures, nullptr);
        // The text, resolution and direction are those the canvas will use below, so that the flag
        // set on this kept line counts when the canvas is asked.
        const TLigneGardee* ligne = mesures->Ligne(texte, modele.logicalDpiY(), c.sens);
        ASSERT_NE(ligne, nullptr) << texte.toStdString();
        // No value means no answer, whereas an empty rectangle is an answer: three spaces have no
        // ink.
        const std::optional<QRect> encre = EncreLigne(*ligne);
        ASSERT_TRUE(encre.has_value()) << texte.toStdString();
        // a line is searched for its ink from its second question on
        ligne->EncreDemandee = true;
        for (const QPoint place : {QPoint(5, 6), QPoint(6, 7), QPoint(9, 3)}) {
            const QRect e = encre->translated(place);
            // QRect's right() and bottom() are the last pixels inside, TRect's are the first
            // outside, hence the + 1: ink from 5 that is 10 wide has right() 14 and Right 15. Text
            // without ink gets a zone of no size at its own place, which must be accepted too.
            const TRect zone = e.isEmpty() ? Rect(place.x(), place.y(), place.x(), place.y()) : Rect(e.left(), e.top(), e.right() + 1, e.bottom() + 1);
            const auto dessiner = [&](bool ADecoupe) {
                QImage image = Blanche(260, 40);
                QPainter p(&image);
                p.setLayoutDirection(c.sens);
                {
                    TPainterCanvas canvas(p, Rect(0, 0, 260, 40));
                    canvas.Font = police;
                    canvas.SetBkMode(TBkMode::TRANSPARENT);
                    // Asked in both drawings, before the clip, so that the clip is the only
                    // difference between them.
                    EXPECT_TRUE(canvas.EncreDans(place.x(), place.y(), texte, zone)) << texte.toStdString();
                    if (ADecoupe) canvas.IntersectClipRect(zone);
                    canvas.TextOut(place.x(), place.y(), texte);
                }
                p.end();
                return image;
            };
            const QImage libre = dessiner(false);
            EXPECT_EQ(dessiner(true), libre) << texte.toStdString() << " at " << place.x() << "," << place.y();
            // Two blank pictures would also be equal, so text that has ink must have left some.
            if (!e.isEmpty()) EXPECT_NE(libre, modele) << texte.toStdString();
        }
    }
    // lines the font draws besides its glyphs, or a ground: no answer
    TFont soulignee;
    soulignee.Height = -12;
    soulignee.Style = {TFontStyle::fsUnderline};
    QImage image = Blanche(100, 30);
    TPainterCanvas canvas(&image);
    canvas.Font = soulignee;
    // A first question does not search for the ink, so it could be refused for that reason alone;
    // the second shows that the underline is what prevents an answer.
    for (int fois = 0; fois < 2; ++fois) EXPECT_FALSE(canvas.EncreDans(2, 2, QStringLiteral("abc"), Rect(0, 0, 100, 30)));
    canvas.Font.Style = {};
    canvas.SetBkMode(TBkMode::OPAQUE);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    EXPECT_FALSE(canvas.EncreDans(2, 2, QStringLiteral("abc"), Rect(0, 0, 100, 30)));
}

TEST(PainterCanvas, BorrowedPainterKeepsItsClipAndState)
{
    QImage image = Blanche();
    QPainter p(&image);
    p.setClipRect(QRect(0, 0, 20, 40));
    // If the canvas let this opacity through, red over white would come out near 0xFF8080. The
    // full 0xFF0000 expected below shows that it paints at its own opacity.
    p.setOpacity(0.5);
    {
        TPainterCanvas c(p, {0, 0, 40, 40});
        c.Brush.Color = clRed;
        c.FillRect({0, 0, 40, 10});
        // Together with the painter's clip, which ends at column 19, this leaves columns 10 to 19
        // for the next fill: 15 is red, 5 and 25 stay white.
        c.IntersectClipRect({10, 10, 40, 40});
        c.FillRect({0, 10, 40, 20});
        // Removes the canvas's own clip only; the painter's still cuts the long text and its
        // background at column 20.
        c.SelectClipRect(std::nullopt);
        c.TextRect({0, 30, 40, 40}, 0, 30, QStringLiteral("MMMMMMMMMM"));
    }
    EXPECT_EQ(p.opacity(), 0.5) << "the painter is given back as it was";
    EXPECT_EQ(p.clipBoundingRect().toRect(), QRect(0, 0, 20, 40));
    // The opacity and clip are read before this, while the painter is still active.
    p.end();
    EXPECT_EQ(Px(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(Px(image, 25, 5), 0xFFFFFFu) << "outside the painter's clip";
    EXPECT_EQ(Px(image, 5, 15), 0xFFFFFFu) << "outside the canvas clip";
    EXPECT_EQ(Px(image, 15, 15), 0xFF0000u);
    EXPECT_EQ(Px(image, 25, 15), 0xFFFFFFu) << "canvas clip within the painter's";
    EXPECT_EQ(Px(image, 25, 35), 0xFFFFFFu) << "text stays in the painter's clip";
    EXPECT_EQ(Px(image, 5, 31), 0xFF0000u) << "opaque text background";
}

// Framed boxes take a quicker path than the stroker: every pixel must be the stroker's, at any
// size, origin, clip and brush, and scaled painters keep the stroker.
TEST(PainterCanvas, FramedBoxesMatchTheStroker)
{
    struct Cas
    {
        TRect R;
        TBrushStyle Fond;
        TPenStyle Trait;
        QPoint Decalage;
        bool Clip;
    };
    const Cas cas[] = {
        {{2, 2, 5, 5}, TBrushStyle::bsSolid, TPenStyle::psSolid, {}, false},
        {{1, 3, 30, 9}, TBrushStyle::bsSolid, TPenStyle::psSolid, {}, false},
        {{0, 0, 4, 40}, TBrushStyle::bsClear, TPenStyle::psSolid, {}, false},
        {{5, 5, 25, 20}, TBrushStyle::bsSolid, TPenStyle::psInsideFrame, {3, 7}, false},
        {{-3, -2, 12, 10}, TBrushStyle::bsSolid, TPenStyle::psSolid, {}, true},
        {{3, 3, 5, 4}, TBrushStyle::bsSolid, TPenStyle::psSolid, {}, false},   // below the quick path's size
        {{4, 4, 30, 30}, TBrushStyle::bsSolid, TPenStyle::psSolid, {1, 1}, true},
    };
    for (const Cas& k : cas) {
        // The stroker's box, drawn whole inside a larger picture (clipped at the picture's edge
        // it drops a corner pixel), then cut to the picture and the clip.
        QImage grande = Blanche(80, 80);
        {
            QPainter p(&grande);
            // The margin of 20 gives boxes with negative origins room: {-3, -2, 12, 10} starts at
            // column 17 here and is cut only by the copy.
            p.translate(k.Decalage + QPoint(20, 20));
            p.setPen(QPen(QColor(Qt::blue), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(k.Fond == TBrushStyle::bsSolid ? QBrush(QColor(Qt::green)) : QBrush(Qt::NoBrush));
            // With a pen of one, Qt puts the far edge at x plus the width, so one is taken off:
            // {2, 2, 5, 5} is 3 wide, is passed as 2 and covers columns 2 to 4.
            p.drawRect(QRect(k.R.Left, k.R.Top, k.R.Width() - 1, k.R.Height() - 1));
        }
        QImage attendue = grande.copy(20, 20, 40, 40);
        if (k.Clip) {
            // The painter takes its clip in translated coordinates, but this loop works on picture
            // pixels, so the offset is added: with {1, 1} the clip keeps columns 3 to 22 and rows
            // 3 to 17.
            const QRect clip = QRect(2, 2, 20, 15).translated(k.Decalage);
            for (int y = 0; y < attendue.height(); ++y)
                for (int x = 0; x < attendue.width(); ++x)
                    if (!clip.contains(x, y)) attendue.setPixel(x, y, qRgb(255, 255, 255));
        }
        QImage obtenue = Blanche();
        {
            QPainter p(&obtenue);
            p.translate(k.Decalage);
            if (k.Clip) p.setClipRect(QRect(2, 2, 20, 15));
            TPainterCanvas c(p, TRect{0, 0, 40, 40});
            c.Pen = TPen{clBlue, 1, k.Trait};
            c.Brush = {clLime, k.Fond};
            c.Rectangle(k.R);
        }
        EXPECT_EQ(obtenue, attendue) << k.R.Left << "," << k.R.Top << " " << k.R.Width() << "x" << k.R.Height();
    }
    // at a device-pixel ratio of 1.5 the stroker still draws
    QImage attendue(60, 60, QImage::Format_ARGB32);
    // 60 pixels at this ratio make 40 units, and a pen of one unit is 1.5 pixels wide, which
    // whole-pixel edges cannot reproduce.
    attendue.setDevicePixelRatio(1.5);
    attendue.fill(Qt::white);
    // The copy brings the ratio and the white ground along; the pixels are shared only until one
    // of the images is painted on.
    QImage obtenue = attendue;
    {
        QPainter p(&attendue);
        p.setPen(QPen(QColor(Qt::blue), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(QColor(Qt::green));
        p.drawRect(QRect(3, 3, 19, 14));
    }
    {
        TPainterCanvas c(&obtenue);
        c.Pen = TPen{clBlue, 1, TPenStyle::psSolid};
        c.Brush = {clLime, TBrushStyle::bsSolid};
        c.Rectangle({3, 3, 23, 18});
    }
    EXPECT_EQ(obtenue, attendue);
}


TEST(PainterCanvas, StraightLinesMatchTheStroker)
{
    struct Cas
    {
        TPoint De, A;
        QPoint Decalage;
        bool Clip;
    };
    const Cas cas[] = {
        {{0, 5}, {39, 5}, {}, false},    {{39, 5}, {0, 5}, {}, false},      // both directions
        {{7, 0}, {7, 40}, {}, false},    {{7, 40}, {7, 0}, {}, false},
        {{-300, 3}, {900, 3}, {}, false}, {{3, -300}, {3, 900}, {}, false},  // far past the edges
        {{5, 39}, {30, 39}, {}, false},  {{39, 2}, {39, 3}, {}, false},     // last row and column, one pixel long
        {{2, 8}, {35, 8}, {4, 6}, true}, {{30, 36}, {1, 36}, {-3, 2}, true}, // translated and clipped
        {{12, 2}, {12, 38}, {0, 0}, true}, {{-5, 10}, {-1, 10}, {}, false},
        {{6, 6}, {6, 6}, {}, false},     {{3, 4}, {20, 25}, {}, false},     // a point and a slope: the stroker's
    };
    for (const TPenStyle trait : {TPenStyle::psSolid, TPenStyle::psDot}) {
        for (const Cas& k : cas) {
            const auto dessiner = [&](QImage& AImage, bool ANotreTrace) {
                QPainter p(&AImage);
                p.translate(k.Decalage);
                // Set after the translation, so the clip moves with the drawing, in the same way
                // for both pictures.
                if (k.Clip) p.setClipRect(QRect(2, 2, 20, 15));
                if (ANotreTrace) {
                    TPainterCanvas c(p, TRect{0, 0, 40, 40});
                    c.Pen = TPen{clBlue, 1, trait};
                    // LineTo draws from the current position, so the start has to be set first.
                    c.MoveTo(k.De.X, k.De.Y);
                    c.LineTo(k.A.X, k.A.Y);
                } else {
                    QPen crayon(QColor(Qt::blue), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                    // Dashes are counted in pen widths: three pixels drawn, three skipped. The
                    // pattern starts at the line's first point, so the direction of a dotted line
                    // matters.
                    if (trait == TPenStyle::psDot) crayon.setDashPattern({3, 3});
                    p.setPen(crayon);
                    p.drawLine(k.De.X, k.De.Y, k.A.X, k.A.Y);
                }
            };
            QImage attendue = Blanche(), obtenue = Blanche();
            dessiner(attendue, false);
            dessiner(obtenue, true);
            EXPECT_EQ(obtenue, attendue) << k.De.X << "," << k.De.Y << " -> " << k.A.X << "," << k.A.Y << " trait "
                                         << int(trait);
        }
    }
}

// The text pen is set only when the painter's differs from it: whatever pen the caller or an
// earlier shape left, underlined and struck text on a scaled painter looks as on a fresh one.
TEST(PainterCanvas, TextLooksTheSameWhateverPenThePainterHeld)
{
    const auto peindreAvecCrayon = [](const std::function<void(QPainter&)>& ACrayon, bool ATourne) {
        QImage image = Blanche(150, 80);
        QPainter p(&image);
        // The scale makes the pens tell apart: a pen of width 1 becomes 3 pixels wide, while a
        // cosmetic one stays at 1.
        p.scale(3, 3);
        // The pen is set before the canvas exists, as a caller would have left it.
        ACrayon(p);
        TPainterCanvas c(p, Rect(0, 0, 50, 26));
        c.Font.Color = clBlue;
        c.Font.Height = -9;
        c.Font.Style = {TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
        c.Font.Orientation = ATourne ? 50 : 0;
        c.SetBkMode(TBkMode::TRANSPARENT);
        c.TextOut(2, 4, QStringLiteral("Mm ji"));
        // This second text starts with the pen the first one left, so reuse within one canvas is
        // covered as well.
        c.TextOut(2, 14, QStringLiteral("Photo 12"));
        return image;
    };
    const QColor bleu(0, 0, 255);
    struct Cas { const char* crayon; std::function<void(QPainter&)> regler; };
    // Several pens have the text's own colour but another width, cap or dash: a comparison by
    // colour alone would wrongly keep them.
    const Cas cas[] = {
        {"cosmetic, of the text's colour", [&](QPainter& p) { QPen c(bleu); c.setCosmetic(true); p.setPen(c); }},
        {"zero width, of the text's colour", [&](QPainter& p) { p.setPen(QPen(bleu, 0)); }},
        {"wide, of the text's colour", [&](QPainter& p) { p.setPen(QPen(bleu, 4)); }},
        {"round caps, of the text's colour", [&](QPainter& p) { p.setPen(QPen(bleu, 1, Qt::SolidLine, Qt::RoundCap)); }},
        {"dashed, of the text's colour", [&](QPainter& p) { p.setPen(QPen(bleu, 1, Qt::DashLine)); }},
        {"of the text's colour, as the canvas sets it", [&](QPainter& p) { p.setPen(bleu); }},
        {"red", [](QPainter& p) { p.setPen(Qt::red); }},
        {"none", [](QPainter& p) { p.setPen(Qt::NoPen); }},
    };
    for (const bool tourne : {false, true}) {
        // The reference uses the pen a new painter starts with. It is drawn again for each
        // orientation because turned text has other pixels.
        const QImage attendue = peindreAvecCrayon([](QPainter&) {}, tourne);
        for (const Cas& k : cas)
            EXPECT_EQ(peindreAvecCrayon(k.regler, tourne), attendue) << k.crayon << (tourne ? ", turned" : "");
    }
}
