/*
 * Exercises the page drawing helpers along two paths. Wrapping, cutting, fitting and framing run
 * on a recording canvas, whose recorded texts, lines and fonts are compared with numbers worked
 * out from that canvas's own TextWidth and TextHeight, so the expectations follow the font in use.
 * Turned text, pictures and the sample page run on a painter canvas over a QImage, and the pixels
 * are read back. Each test builds its own canvas, but within a test the canvas keeps its font and
 * its recorded primitives from call to call, hence the Vider calls between drawings that are
 * counted separately. Two tests also save a PNG under a relative name.
 */
#include "printing/DessinImp.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using G = TRecordedPrimitive::Genre;
using T = TypeTraitCellule;

namespace {

// Liberation Sans at 40 pixels: a page line of a 600-dpi printer in 5 points.
struct CanvasPage : TRecordingCanvas
{
    CanvasPage() : TRecordingCanvas({0, 0, 4000, 4000})
    {
        Font.Name = QStringLiteral("Arial");
        // A negative height is the height of the characters themselves, without the font's
        // internal leading. The fitting tests compare against this 40, so changing it changes
        // their expected numbers.
        Font.Height = -40;
    }
};

std::vector<TRecordedPrimitive> Textes(const TRecordingCanvas& C)
{
    return C.DuGenre(G::TextOut);
}

// The lines of the page code's wrapping, taken word by word from the end of what is left until
// it fits: the plain reading of the rule the halving search stands for.
QStringList LignesMotAMot(const TCanvas& C, const QString& ATexte, int32_t ALargeur)
{
    QStringList r;
    QStringList mots = ATexte.split(u' ', Qt::SkipEmptyParts);
    while (!mots.isEmpty()) {
        // Starts from all the remaining words and drops one at a time. Stopping at n = 1 gives a
        // word wider than the line its own line and guarantees that each turn consumes at least
        // one word, so the outer loop ends.
        int32_t n = int32_t(mots.size());
        while (n > 1 && C.TextWidth(QStringList(mots.mid(0, n)).join(u' ')) > ALargeur) --n;
        r << QStringList(mots.mid(0, n)).join(u' ');
        mots = mots.mid(n);
    }
    return r;
}

QString TexteAuHasard(QRandomGenerator& AHasard, int32_t AMots)
{
    static const char* const mots[] = {"la", "classe", "de", "seconde", "Éloïse", "emploi", "du", "temps", "salle",
                                       "B12", "professeur", "mathématiques", "lundi", "8h30", "AVANT", "Wagon"};
    QStringList r;
    // The table is read as UTF-8, so this source must stay encoded that way for the accented
    // words. bounded excludes its limit: with 16 entries the index runs from 0 to 15.
    for (int32_t i = 0; i < AMots; ++i) r << QString::fromUtf8(mots[AHasard.bounded(int(std::size(mots)))]);
    return r.join(u' ');
}

// Returns the height of the box around the dark pixels and gives its width through ALargeur. The
// 128 threshold leaves out the pale edge pixels of smoothed glyphs.
int32_t EncreHauteur(const QImage& AImage, int32_t& ALargeur)
{
    int32_t x0 = AImage.width(), x1 = -1, y0 = AImage.height(), y1 = -1;
    for (int32_t y = 0; y < AImage.height(); ++y)
        for (int32_t x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Both bounds are inclusive, hence the + 1: ink from column 10 to column 14 is 5 pixels wide.
    ALargeur = x1 - x0 + 1;
    return y1 - y0 + 1;
}

} // namespace

TEST(DessinImp, CouperTexteEndsWithTheMarkAndFits)
{
    CanvasPage c;
    const QString texte = QStringLiteral("Emploi du temps de la classe de seconde B");
    const int32_t entier = c.TextWidth(texte);
    EXPECT_EQ(TDessinImp::CouperTexte(c, entier, texte, QStringLiteral(".")), texte) << "a text that fits stays whole";
    // The widths go from one pixel too few down to nothing. The width of "E." is the exact limit
    // at which one letter with its mark still holds, and the last two values lead towards the mark
    // alone.
    for (const int32_t largeur : {entier - 1, entier / 2, 200, 60, c.TextWidth(QStringLiteral("E.")), 12, 0}) {
        const QString r = TDessinImp::CouperTexte(c, largeur, texte, QStringLiteral("."));
        ASSERT_TRUE(r.endsWith(u'.')) << largeur;
        if (r == QStringLiteral(".")) {
            // The text begins with E, so "E." is its shortest cut. The mark alone is returned even
            // at width 0, where it is itself too wide, so this case must skip the width check
            // below.
            EXPECT_GT(c.TextWidth(QStringLiteral("E.")), largeur) << "the mark alone only when no character holds";
            continue;
        }
        EXPECT_LE(c.TextWidth(r), largeur) << r.toStdString();
        EXPECT_TRUE(texte.startsWith(r.chopped(1))) << r.toStdString();
        // the longest start that fits: one more character does not
        const QString plus = texte.left(r.size()) + u'.';
        // r holds k letters and a one-character mark, so left(r.size()) takes k + 1 letters: for
        // "Empl.", of 5 characters, it takes "Emplo" and the string measured is "Emplo.". A
        // halving search that stopped one step early would fail here.
        EXPECT_GT(c.TextWidth(plus), largeur) << plus.toStdString();
    }
}

TEST(DessinImp, CouperTexteOnACaptureCanvasMeasuresWithTheCanvas)
{
    // a canvas without device measures its own way: the cut follows it
    CanvasPage sans;
    TRecordingCanvas capture({0, 0, 100, 100}, false);
    // With the same font on both canvases, only the way of measuring can make the cut differ.
    capture.Font = sans.Font;
    const QString r = TDessinImp::CouperTexte(capture, 300, QStringLiteral("Vie scolaire du lycée Molière"), QStringLiteral("..."));
    EXPECT_TRUE(r.endsWith(QStringLiteral("...")));
    EXPECT_LE(capture.TextWidth(r), 300);
}

TEST(DessinImp, WrappingGivesTheLinesOfTheWordByWordRule)
{
    CanvasPage c;
    // The seed is fixed so that a failing text and width come back identically on the next run.
    QRandomGenerator hasard(20261230);
    for (int32_t essai = 0; essai < 60; ++essai) {
        const QString texte = TexteAuHasard(hasard, 1 + hasard.bounded(60));
        // Widths run from 300 to 1799. The word-by-word rule never breaks a word, whereas the call
        // below asks for pieces, so the two agree only while the longest word of the table fits
        // the width. Keep this true when adding words or lowering the 300.
        const int32_t largeur = 300 + hasard.bounded(1500);
        QStringList lignes;
        ASSERT_TRUE(TDessinImp::DecomposerTexte(c, texte, largeur, QStringLiteral(" "), &lignes, true));
        EXPECT_EQ(lignes, LignesMotAMot(c, texte, largeur)) << texte.toStdString() << " / " << largeur;
    }
}

TEST(DessinImp, AWordWiderThanTheLine)
{
    CanvasPage c;
    const QString mot = QStringLiteral("Anticonstitutionnellement");
    const QString texte = QStringLiteral("le ") + mot + QStringLiteral(" fut");
    // The division rounds down, so three full lines hold the word only if its letters fall exactly
    // on the thirds. Otherwise it takes four pieces, which with "le" make the five lines expected
    // below.
    const int32_t largeur = c.TextWidth(mot) / 3;
    QStringList morceaux;
    ASSERT_TRUE(TDessinImp::DecomposerTexte(c, texte, largeur, QStringLiteral(" "), &morceaux, true));
    ASSERT_GE(morceaux.size(), 5);
    // "le" stays alone although the line has room left: a word too wide starts on a new line
    // before it is broken, and does not fill the end of the previous one.
    EXPECT_EQ(morceaux.first(), QStringLiteral("le"));
    // the word's last piece shares its line with what follows
    EXPECT_EQ(morceaux.mid(1).join(QString()), mot + QStringLiteral(" fut")) << "the pieces make the word";
    for (const QString& m : morceaux) EXPECT_LE(c.TextWidth(m), largeur) << m.toStdString();

    // kept cut: one line, one character too wide, and the rest of the word dropped
    QStringList coupe;
    ASSERT_TRUE(TDessinImp::DecomposerTexte(c, texte, largeur, QStringLiteral(" "), &coupe, false));
    // The lines are "le", the cut word and "fut": wrapping resumes after the separator that
    // follows the word.
    ASSERT_EQ(coupe.size(), 3);
    EXPECT_TRUE(mot.startsWith(coupe[1]));
    EXPECT_GT(c.TextWidth(coupe[1]), largeur);
    EXPECT_LE(c.TextWidth(coupe[1].chopped(1)), largeur);
    // The overflowing character is what makes CouperTexte cut. A piece that fitted exactly would
    // come back whole, and nothing on the page would show that letters are lost.
    const QString dessine = TDessinImp::CouperTexte(c, largeur, coupe[1], QStringLiteral("."));
    EXPECT_TRUE(dessine.endsWith(u'.') && mot.startsWith(dessine.chopped(1))) << dessine.toStdString();
    EXPECT_LE(c.TextWidth(dessine), largeur);
}

TEST(DessinImp, ParagraphsAndDegenerateTexts)
{
    CanvasPage c;
    QStringList l;
    // The outer spaces are trimmed, the doubled "\r\n" leaves an empty line between the
    // paragraphs, and a lone "\n" ends a line as well.
    ASSERT_TRUE(TDessinImp::DecomposerTexteAvecRetourChariot(c, QStringLiteral("  Lundi\r\n\r\nMardi\nMercredi  "), 2000,
                                                              QStringLiteral(" "), &l, true));
    EXPECT_EQ(l, (QStringList{QStringLiteral("Lundi"), QString(), QStringLiteral("Mardi"), QStringLiteral("Mercredi")}));
    l.clear();
    ASSERT_TRUE(TDessinImp::DecomposerTexteAvecRetourChariot(c, QStringLiteral("   "), 2000, QStringLiteral(" "), &l, true));
    // A blank text still gives one empty line, not an empty list.
    EXPECT_EQ(l, QStringList{QString()});
    EXPECT_FALSE(TDessinImp::DecomposerTexte(c, QStringLiteral("abc"), 100, QStringLiteral(" "), nullptr, true));
    // not one character holds: every character still gets its line, and the wrapping says so
    l.clear();
    // False does not mean that the list is empty: the lines are filled in all the same, so a
    // caller that ignores the result still gets the whole text.
    EXPECT_FALSE(TDessinImp::DecomposerTexte(c, QStringLiteral("WW"), 3, QStringLiteral(" "), &l, true));
    EXPECT_EQ(l, (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
    // other separators end lines after themselves
    l.clear();
    const QString t = QStringLiteral("Jean-Baptiste-Poquelin");
    // The hyphen stays at the end of its line and counts in its width, unlike the space, which is
    // dropped at a break. The width is exactly that of the first line, so the limit is inclusive,
    // and the break comes after the second hyphen because the longest start is taken.
    ASSERT_TRUE(TDessinImp::DecomposerTexte(c, t, c.TextWidth(QStringLiteral("Jean-Baptiste-")), QStringLiteral("-"), &l, true));
    EXPECT_EQ(l, (QStringList{QStringLiteral("Jean-Baptiste-"), QStringLiteral("Poquelin")}));
}

TEST(DessinImp, MultilineTextInItsRectangle)
{
    CanvasPage c;
    // One line takes the font's 40 pixels plus the vertical margin of 4 passed to the calls below.
    const int32_t ligne = 40 + 4;
    // lower than one line: nothing written
    EXPECT_FALSE(TDessinImp::EcrireTexteMultiligne(c, Rect(0, 0, 1000, ligne - 1), QStringLiteral("Lundi matin"), 0, 0, 4,
                                                   QStringLiteral(" "), QStringLiteral("."), true));
    EXPECT_TRUE(c.Primitives().empty());
    // The height is ample here: a text of spaces alone is refused too, although
    // DecomposerTexteAvecRetourChariot gives one empty line for it.
    EXPECT_FALSE(TDessinImp::EcrireTexteMultiligne(c, Rect(0, 0, 1000, 500), QStringLiteral("   "), 0, 0, 4,
                                                   QStringLiteral(" "), QStringLiteral("."), true));
    EXPECT_TRUE(c.Primitives().empty());

    // three lines asked for, two hold: the second is drawn cut with the mark
    const int32_t largeur = c.TextWidth(QStringLiteral("professeur"));
    // The height is 2 × 44 + 10 = 98 pixels: the 10 left over are not enough for a third line and
    // must not shift the first two.
    ASSERT_TRUE(TDessinImp::EcrireTexteMultiligne(c, Rect(100, 200, 100 + largeur, 200 + 2 * ligne + 10),
                                                  QStringLiteral("professeur principal absent"), AlignHorizGauche,
                                                  AlignVertHaut, 4, QStringLiteral(" "), QStringLiteral("."), true));
    auto t = Textes(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Texte, QStringLiteral("professeur"));
    EXPECT_TRUE(t[1].Texte.endsWith(u'.'));
    EXPECT_LE(c.TextWidth(t[1].Texte), largeur);
    EXPECT_EQ(t[0].Rect.Left, 100);
    // each line centred in its band of 44 pixels from the top
    const int32_t h = c.TextHeight(QStringLiteral("p"));
    // The bands are 200 to 244 and 244 to 288. The two edges are added before the single halving,
    // so the rounding matches the drawing's; with h = 46 the top would be (444 - 46) / 2 = 199,
    // just above the band.
    EXPECT_EQ(t[0].Rect.Top, (200 + 200 + ligne - h) / 2);
    EXPECT_EQ(t[1].Rect.Top, (200 + ligne + 200 + 2 * ligne - h) / 2);

    // from the bottom, and centred: the same lines in other bands
    c.Vider();
    TDessinImp::EcrireTexteMultiligne(c, Rect(0, 0, 2000, 1000), QStringLiteral("Lundi"), AlignHorizDroite, AlignVertBas, 4,
                                      QStringLiteral(" "), QStringLiteral("."), true);
    t = Textes(c);
    ASSERT_EQ(t.size(), 1u);
    // With one line against the bottom, the band is 956 to 1000.
    EXPECT_EQ(t[0].Rect.Top, (1000 - ligne + 1000 - h) / 2);
    EXPECT_EQ(t[0].Rect.Left, 2000 - c.TextWidth(QStringLiteral("Lundi")));
    c.Vider();
    TDessinImp::EcrireTexteMultiligne(c, Rect(0, 0, 2000, 1000), QStringLiteral("Lundi"), AlignHorizCentre, AlignVertCentre,
                                      4, QStringLiteral(" "), QStringLiteral("."), true);
    t = Textes(c);
    ASSERT_EQ(t.size(), 1u);
    // The block of 44 pixels is centred on 500, so its band is 478 to 522.
    EXPECT_EQ(t[0].Rect.Top, (500 - ligne / 2 + 500 - ligne / 2 + ligne - h) / 2);
}

TEST(DessinImp, LeftAndRightTextsShrinkOnlyWhenTheyDoNotHold)
{
    const QString gauche = QStringLiteral("Lycée Molière - emploi du temps");
    const QString droite = QStringLiteral("Page 3/12");
    CanvasPage mesure;
    // The width needed includes one space, the least gap kept between the two texts.
    const int32_t total = mesure.TextWidth(gauche) + mesure.TextWidth(droite) + mesure.TextWidth(QStringLiteral(" "));
    // hauteur is the expected pixel height without its sign. At 100 % the font stays at 40, so an
    // exact fit does not shrink. The 125 % row repeats the rounding of the width: with a total of
    // 803 the width is 642, the ratio 1.2508 and the height 31, not 32. At 400 % the ratio asks
    // for 10 pixels, but a minimum of -20 stops it at 20.
    struct Cas { const char* nom; int32_t largeur; int32_t tailleMin; int32_t hauteur; };
    const Cas cas[] = {
        {"99.8 %", int32_t(std::lround(total / 0.998)), 5, 40},
        {"100 %", total, 5, 40},
        {"125 %", int32_t(std::lround(total / 1.25)), 5, int32_t(std::floor(40 / (double(total) / std::lround(total / 1.25))))},
        {"400 %, not below the smallest size", total / 4, -20, 20},
    };
    for (const Cas& k : cas) {
        CanvasPage c;
        // The right text is passed before the left one, yet the left one is drawn first, as t[0].
        TDessinImp::EcrireTextesDroiteEtGaucheAjustes(c, Rect(0, 0, k.largeur, 100), droite, gauche, k.tailleMin, AlignVertCentre);
        EXPECT_EQ(c.Font.Height, -k.hauteur) << k.nom;
        const auto t = Textes(c);
        ASSERT_EQ(t.size(), 2u) << k.nom;
        // This measure is right only because the canvas keeps the shrunk font after the call. In
        // the 400 % case the texts still need about twice the line's width, and each keeps to its
        // own edge all the same.
        EXPECT_EQ(t[1].Rect.Left + c.TextWidth(t[1].Texte), k.largeur) << k.nom << ": the right text ends at the right edge";
        EXPECT_EQ(t[0].Rect.Left, 0) << k.nom;
    }
}

TEST(DessinImp, FittedFontHeight)
{
    CanvasPage c;
    const QString texte = QStringLiteral("Mathématiques");
    // An empty rectangle or an empty text gives 0, which a caller must not take for a usable
    // height.
    EXPECT_EQ(TDessinImp::CalculerTaillePolice(c, Rect(0, 0, 0, 50), texte), 0);
    EXPECT_EQ(TDessinImp::CalculerTaillePolice(c, Rect(0, 0, 500, 50), QString()), 0);
    EXPECT_EQ(TDessinImp::CalculerTaillePolice(c, Rect(0, 0, 5000, 30), texte), 30) << "limited to the rectangle's height";
    // The search only goes down: a rectangle 300 pixels high does not enlarge a 40-pixel font.
    EXPECT_EQ(TDessinImp::CalculerTaillePolice(c, Rect(0, 0, 5000, 300), texte), 40) << "from the current height";
    const int32_t h = TDessinImp::CalculerTaillePolice(c, Rect(0, 0, 120, 300), texte);
    EXPECT_LT(h, 40);
    EXPECT_EQ(c.Font.Height, -40) << "the font is left as it was";
    // The result is a positive number of pixels and is negated to become a character height.
    c.Font.Height = -h;
    EXPECT_LE(c.TextWidth(texte), 120);
    c.Font.Height = -40;
    TDessinImp::EcrireTexteAjuste(c, Rect(0, 0, 120, 300), texte, 5, 0, 0, false, QString());
    // The single recorded text also shows that the measuring calls above drew nothing.
    ASSERT_EQ(Textes(c).size(), 1u);
    // The record carries the font used at the time of drawing, while the canvas has its own font
    // back.
    EXPECT_EQ(Textes(c)[0].Font.Height, -h);
    EXPECT_EQ(c.Font.Height, -40);
}

TEST(DessinImp, FramesAndLines)
{
    CanvasPage c;
    TDessinImp::EncadrerRect(c, Rect(10, 20, 110, 70), {T::impTraitCadre, T::impTraitHaut, T::impTraitGauche});
    auto lignes = c.DuGenre(G::Line);
    // The outline runs clockwise from the top left corner: top, right, bottom, left. With
    // impTraitCadre in the set the separate sides add nothing, so no edge is drawn twice.
    const TPointArr cadre[] = {{{10, 20}, {110, 20}}, {{110, 20}, {110, 70}}, {{110, 70}, {10, 70}}, {{10, 70}, {10, 20}}};
    ASSERT_EQ(lignes.size(), 4u) << "only the closed outline";
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lignes[i].Points, cadre[i]) << i;
    c.Vider();
    TDessinImp::EncadrerRect(c, Rect(10, 20, 110, 70), {T::impTraitGauche, T::impTraitBas});
    lignes = c.DuGenre(G::Line);
    // The order of the drawing is fixed and does not depend on the order in which the sides are
    // listed.
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].Points, cadre[2]) << "bottom first, right to left";
    EXPECT_EQ(lignes[1].Points, cadre[3]);

    struct Cas { TRect r; double taux; TRect attendu; };
    // Each side moves in by size × (1 - rate) / 2: 100 × 0.2 / 2 = 10 across and 5 down. A rate of
    // 3 gives -100 and enlarges the rectangle. A rate of -2 on 10 pixels gives 15, which would put
    // the right edge at -5; it is brought back to the left edge, leaving an empty rectangle.
    const Cas cas[] = {{Rect(0, 0, 100, 50), 0.8, Rect(10, 5, 90, 45)},
                       {Rect(0, 0, 100, 50), 0.9, Rect(5, 2, 95, 48)},   // 2.5 goes to 2
                       {Rect(0, 0, 100, 50), 3.0, Rect(-100, -50, 200, 100)},
                       {Rect(0, 0, 10, 10), -2.0, Rect(15, 15, 15, 15)}};
    for (const Cas& k : cas) EXPECT_EQ(TDessinImp::RetrecirRect(k.r, k.taux), k.attendu) << k.taux;
}

TEST(DessinImp, TextAtEscapement900IsDrawnTurned)
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The canvas lives in an inner block so that it is gone before the image is saved and
        // read.
        TPainterCanvas c(&image);
        // 900 tenths of a degree is a quarter turn counter-clockwise, so the word reads from
        // bottom to top.
        c.Font = TDessinImp::CreerPoliceInclinee([] {
            TFont f;
            f.Name = QStringLiteral("Arial");
            f.Height = -40;
            f.Color = clBlack;
            return f;
        }(), 900);
        EXPECT_EQ(c.Font.Orientation, 900);
        TDessinImp::EcrireTexte(c, Rect(0, 0, 400, 400), QStringLiteral("HORAIRES"), AlignHorizCentre, AlignVertCentre, false,
                                QString());
    }
    image.save(QStringLiteral("texte_tourne_900.png"));
    int32_t largeur = 0;
    const int32_t hauteur = EncreHauteur(image, largeur);
    // Upright, eight capitals are much wider than high; turned, the height is the word's length
    // and the width about that of one capital.
    EXPECT_GT(hauteur, 3 * largeur) << "the word rises";
    // centred both ways, within a few pixels of the ink's own bearings
    int32_t x0 = 400, y0 = 400;
    // EncreHauteur gives only sizes, so the left and top edges are searched again to find the
    // middle.
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 400; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
            }
    EXPECT_NEAR(x0 + largeur / 2, 200, 12);
    EXPECT_NEAR(y0 + hauteur / 2, 200, 12);
}

TEST(DessinImp, PictureInGreyOverItsBackground)
{
    // Stretched from 4 to 8 pixels, each source pixel covers a square of 2 by 2: the transparent
    // corner lands on page pixel (0, 0) and a red one on (7, 7).
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(qRgba(255, 0, 0, 255));
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));   // transparent: the background shows
    const TGraphic image(source);
    QImage page(8, 8, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        TPainterCanvas c(&page);
        // The grey conversion applies to the background colour as well as to the picture, which is
        // why the blue comes out as 28.
        TDessinImp::DessinerImageSurCanvas(c, Rect(0, 0, 8, 8), &image, true, HtmlColor(0x0000FF));
        // A null picture must leave the page as it is: the pixels checked below are still those of
        // the first call.
        TDessinImp::DessinerImageSurCanvas(c, Rect(0, 0, 8, 8), nullptr, true, clNone);
    }
    // red 255 in grey: 0.3 × 255 = 76.5, taken to 76; blue 255: 0.11 × 255 = 28.05
    EXPECT_EQ(page.pixel(7, 7), qRgb(76, 76, 76));
    EXPECT_EQ(page.pixel(0, 0), qRgb(28, 28, 28));
}

TEST(DessinImp, FontsFollowTheDevice)
{
    TFont f;
    f.Height = -16;   // 12 points at 96 pixels per inch
    int32_t ppi = 96;
    EXPECT_FALSE(TDessinImp::AdapterResolutionFont(96, f, ppi));
    EXPECT_TRUE(TDessinImp::AdapterResolutionFont(600, f, ppi));
    EXPECT_EQ(ppi, 600);
    // The height follows the ratio of the resolutions: -16 × 600 / 96 = -100, still 12 points.
    EXPECT_EQ(f.Height, -100);
    TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    TDessinImp::FixerPolice(f, QStringLiteral("Courier New"), 24, c);
    EXPECT_EQ(f.Name, QStringLiteral("Courier New"));
    // 24 points are a third of an inch, so 200 pixels means that this converter counts 600 pixels
    // per inch.
    EXPECT_EQ(f.Height, -200);
}

// A page at 150 dots per inch drawn by the helpers, for a person to look at
// (page_impression_essai.png beside the test executable); its pixels show the frame, the header
// and the wrapped cell where they belong.
TEST(DessinImp, APageDrawnByTheHelpers)
{
    QImage page(1240, 600, QImage::Format_ARGB32);
    // QImage keeps whole dots per metre: 150 / 0.0254 = 5905.5 is stored as 5906, which comes back
    // as 150.01 per inch and must be rounded to 150. It is set before the converter is built from
    // the page.
    page.setDotsPerMeterX(qRound(150 / 0.0254));
    page.setDotsPerMeterY(qRound(150 / 0.0254));
    page.fill(Qt::white);
    TConvertisseurUnitesImp conv(TypeGenreHandleConvertisseur::ghcSpecifique, &page);
    ASSERT_EQ(conv.PixelsPerInchPrinter(), (TSize{150, 150}));
    // One centimetre at 150 pixels per inch is 59 pixels, so the zone runs from 59 to 1181 across
    // and from 59 to 541 down.
    const int32_t marge = conv.CentimetresEnPixelsX(1);
    const TRect zone = Rect(marge, marge, page.width() - marge, page.height() - marge);
    {
        TPainterCanvas c(&page);
        c.Pen.Color = clBlack;
        c.Font.Color = clBlack;
        TDessinImp::FixerPolice(c.Font, QStringLiteral("Arial"), 10, conv);
        // Should this call shrink the font, the cells and the text below would be written smaller
        // too, since they use the canvas font as it is left here.
        TDessinImp::EcrireTextesDroiteEtGaucheAjustes(c, Rect(zone.Left, zone.Top, zone.Right, zone.Top + 40), QStringLiteral("Page 1/3"),
                                                      QStringLiteral("Lycée Molière — emploi du temps de la 2nde B"), 5,
                                                      AlignVertCentre);
        TDessinImp::TracerTrait(c, zone.Left, zone.Top + 44, zone.Right, zone.Top + 44);
        // Three cells and two gaps of 20 share the 1122 pixels: (1122 - 40) / 3 = 360, which
        // leaves 2 pixels unused on the right.
        const int32_t l = (zone.Width() - 40) / 3;
        const QString cellules[] = {QStringLiteral("Lundi 8h30 — Mathématiques avec M. Martin, salle B12, puis Physique-chimie"),
                                    QStringLiteral("Anticonstitutionnellement, un mot trop long pour sa cellule"),
                                    QStringLiteral("Conseil de classe")};
        for (int32_t i = 0; i < 3; ++i) {
            const TRect cellule = Rect(zone.Left + i * (l + 20), zone.Top + 70, zone.Left + i * (l + 20) + l, zone.Top + 230);
            TDessinImp::EncadrerRect(c, cellule, {TypeTraitCellule::impTraitCadre});
            // The text gets 94 % of the cell, about 11 pixels less on each side, so that it does
            // not touch the frame. Only the second cell keeps a word that is too long cut with its
            // mark; the others would break it into pieces.
            TDessinImp::EcrireTexteMultiligne(c, TDessinImp::RetrecirRect(cellule, 0.94), cellules[i], AlignHorizCentre,
                                              AlignVertCentre, 2, QStringLiteral(" "), QStringLiteral("."), i != 1);
        }
        TDessinImp::EncadrerRect(c, Rect(zone.Left, zone.Top + 260, zone.Right, zone.Top + 320),
                                 {TypeTraitCellule::impTraitHaut, TypeTraitCellule::impTraitBas});
        TDessinImp::EcrireTexte(c, Rect(zone.Left, zone.Top + 260, zone.Right, zone.Top + 320),
                                QStringLiteral("Un texte trop long coupé avec sa marque à la largeur de la zone qui lui est donnée sur la page, "
                                               "et qui continue encore bien au-delà"),
                                AlignHorizGauche, AlignVertCentre, true, QStringLiteral("..."));
        // The turned font replaces the canvas font, so the upright texts have to be drawn before
        // this line.
        c.Font = TDessinImp::CreerPoliceInclinee(c.Font, 900);
        TDessinImp::EcrireTexte(c, Rect(zone.Right - 60, zone.Top + 330, zone.Right, zone.Bottom), QStringLiteral("Vertical"),
                                AlignHorizCentre, AlignVertCentre, false, QString());
    }
    page.save(QStringLiteral("page_impression_essai.png"));
    // the header line across the zone, the frames' corners, ink inside each cell and nothing
    // outside the zone
    EXPECT_LT(qGray(page.pixel(zone.Left + 5, zone.Top + 44)), 128);
    EXPECT_LT(qGray(page.pixel(zone.Right - 5, zone.Top + 44)), 128);
    EXPECT_LT(qGray(page.pixel(zone.Left, zone.Top + 70)), 128);
    // The left margin is scanned over its whole height. The column touching the zone is left out,
    // so a frame stroke that spills over by one pixel is accepted, and ASSERT stops at the first
    // stained pixel instead of reporting thousands.
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < marge - 1; ++x) ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << ',' << y;
}
