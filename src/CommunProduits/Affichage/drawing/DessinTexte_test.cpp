/*
 * Checks the text routines and the DrawText layout beneath them, mainly by drawing on a recording
 * canvas and reading back the primitives it kept, with their position, clip, font, brush and
 * background mode. Expected positions are computed from widths and line heights measured on the
 * same canvas, so they follow the font's metrics instead of fixed pixel values. A few expectations
 * do depend on the exact font, and the first test pins that mapping. Case tables share one canvas,
 * so the record must be emptied before primitives are counted or indexed again. One test paints a
 * real image, to tie the measured rectangle to actual pixels.
 */
#include "CommunProduits/Affichage/drawing/DessinTexte.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

using G = TRecordedPrimitive::Genre;
using O = TypeOptionTexte;

namespace {

// Liberation Sans at 11 pixels, as the standard font draws.
struct CanvasArial : TRecordingCanvas
{
    // With false the canvas stands for the text capture of exports: cell routines must then come
    // down to a bare TextOut, without fills or clipping.
    explicit CanvasArial(bool AAvecContexte = true) : TRecordingCanvas({0, 0, 1000, 1000}, AAvecContexte)
    {
        Font.Name = QStringLiteral("Arial");
        Font.Height = -11;
    }
};

// Keeps the drawing order, so the result can be compared line by line with the expected text from
// top to bottom.
std::vector<QString> Textes(const TRecordingCanvas& C)
{
    std::vector<QString> r;
    for (const TRecordedPrimitive& p : C.DuGenre(G::TextOut))
        r.push_back(p.Texte);
    return r;
}

} // namespace

// Other tests rest on this mapping: the cap height of 29 and the first line "Arrêt du serveur de"
// at 120 pixels hold for this font only. Where the fonts are not installed, a failure here
// accounts for failures further down.
TEST(DessinTexte, ArialIsLiberationSans)
{
    TFont f;
    EXPECT_EQ(QFontInfo(QFontDepuisPolice(f)).family(), QStringLiteral("Liberation Sans"));
    f.Name = QStringLiteral("Courier New");
    EXPECT_EQ(QFontInfo(QFontDepuisPolice(f)).family(), QStringLiteral("Liberation Mono"));
}

// A negative height is the em size; a positive one the cell height, which the line height
// then matches within the rounding of the em size.
TEST(DessinTexte, FontHeights)
{
    CanvasArial c;
    for (int32_t h : {-8, -11, -16, -40}) {
        c.Font.Height = h;
        EXPECT_EQ(QFontDepuisPolice(c.Font).pixelSize(), -h);
    }
    for (int32_t h : {10, 13, 20, 31, 64}) {
        c.Font.Height = h;
        // The cell height is reached by way of a whole-pixel em size, so the line can come out one
        // pixel off the height asked for.
        EXPECT_NEAR(c.TextHeight(QStringLiteral("M")), h, 1) << h;
        // The em is smaller than the cell, which tells a positive height apart from a negative
        // one: 20 must give an em below 20, while -20 would give exactly 20.
        EXPECT_LT(QFontDepuisPolice(c.Font).pixelSize(), h) << h;
    }
    // Zero selects the default size, the same 11 pixels as a height of -11.
    c.Font.Height = 0;
    EXPECT_EQ(QFontDepuisPolice(c.Font).pixelSize(), 11);
}

TEST(DessinTexte, CutsAndFlags)
{
    const QString court = QStringLiteral("Planning");
    const QString l2500(2500, QLatin1Char('a'));
    const QString l50000(50000, QLatin1Char('a'));
    struct Cas { const QString* texte; TypeOptionsTexte options; qsizetype longueur; };
    // The limit depends on the option and not on the length alone: 2500 characters pass whole as
    // ordinary text but are cut to 2000 on a single line, and 50000 are cut to 43679 or to 2000.
    const Cas coupes[] = {
        {&court, {O::otUneLigne}, 8},
        {&l2500, {O::otUneLigne}, 2000},
        {&l2500, {}, 2500},
        {&l50000, {}, 43679},
        {&l50000, {O::otUneLigne}, 2000},
    };
    for (const Cas& c : coupes)
        EXPECT_EQ(TexteTronque(*c.texte, c.options).size(), c.longueur) << c.texte->size();

    struct CasFlags { const QString* texte; int32_t alignement; TypeOptionsTexte options; uint32_t attendu; };
    const uint32_t ellipses = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
    // The option otUneLigne shows only as the absence of DT_WORDBREAK; DT_SINGLELINE is not among
    // the flags. The two rows with 2500 characters exceed the single-line limit: the end ellipsis
    // is then set even with otSansEllipse, so that the reader sees the text was cut. DT_LEFT is
    // zero, which is why those rows can leave it out.
    const CasFlags flags[] = {
        {&court, 0, {}, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | ellipses},
        {&court, 1, {O::otUneLigne}, DT_RIGHT | DT_NOPREFIX | ellipses},
        {&court, 2, {O::otUneLigne, O::otSansEllipse}, DT_CENTER | DT_NOPREFIX},
        {&court, 3, {O::otSansEllipse}, DT_RIGHT | DT_NOPREFIX | DT_WORDBREAK},
        {&l2500, 0, {O::otUneLigne, O::otSansEllipse}, DT_NOPREFIX | DT_END_ELLIPSIS},
        {&l2500, 0, {O::otUneLigne}, DT_NOPREFIX | ellipses},
    };
    for (const CasFlags& c : flags)
        EXPECT_EQ(FlagsDrawText(*c.texte, c.alignement, c.options), c.attendu) << c.alignement;
    EXPECT_EQ(NumeroAlignement(TAlignment::taCenter), 2);
}

TEST(DrawText, PlacesLines)
{
    CanvasArial c;
    const QString mot = QStringLiteral("Serveur");
    const int32_t w = c.TextWidth(mot);
    const int32_t lh = c.TextHeight(mot);
    struct Cas { uint32_t format; int32_t x; int32_t y; };
    const TRect r = Rect(10, 20, 210, 60);
    const Cas cas[] = {
        {DT_SINGLELINE, 10, 20},
        {DT_SINGLELINE | DT_RIGHT, 210 - w, 20},
        {DT_SINGLELINE | DT_CENTER, 10 + (200 - w) / 2, 20},
        {DT_SINGLELINE | DT_VCENTER, 10, 20 + (40 - lh) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 10, 60 - lh},
        {DT_VCENTER, 10, 20},   // only a single line is placed vertically
    };
    for (const Cas& k : cas) {
        c.Vider();
        // DrawText takes the rectangle by reference and changes it when measuring, so each case
        // works on its own copy and the original stays usable for the clip check.
        TRect z = r;
        // The result is the height of the text alone, even when the line is centred or placed at
        // the bottom; it is not the distance from the top of the rectangle.
        EXPECT_EQ(DrawText(c, mot, z, k.format), lh);
        const auto t = c.DuGenre(G::TextOut);
        ASSERT_EQ(t.size(), 1u) << k.format;
        EXPECT_EQ(t[0].Rect.Left, k.x) << k.format;
        EXPECT_EQ(t[0].Rect.Top, k.y) << k.format;
        // Without DT_NOCLIP the text is clipped to the whole rectangle passed in, not to the box
        // of the line.
        EXPECT_EQ(t[0].Clip, r) << k.format;
    }
    c.Vider();
    TRect z = r;
    DrawText(c, mot, z, DT_NOCLIP);
    EXPECT_EQ(c.DuGenre(G::TextOut)[0].Clip, std::nullopt);
    // The clip lasts only for the call: after the clipped cases above, the canvas must have none
    // left, or later drawing would be cut off.
    EXPECT_EQ(c.Clip(), std::nullopt);
}

TEST(DrawText, BreaksBetweenWordsAndMeasures)
{
    CanvasArial c;
    const QString texte = QStringLiteral("Arrêt du serveur de données demandé par l'administrateur");
    const int32_t lh = c.TextHeight(texte);
    // Only the width matters on input, as the limit for wrapping. The height starts at 0 and is
    // filled in by the measuring call, which must record no primitive.
    TRect mesure = Rect(0, 0, 120, 0);
    const int32_t h = DrawText(c, texte, mesure, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_TRUE(c.Primitives().empty());
    EXPECT_GT(h, lh);
    // Lines are stacked without extra spacing, so the height is a whole number of line heights.
    EXPECT_EQ(h % lh, 0);
    EXPECT_EQ(mesure.Height(), h);
    EXPECT_LE(mesure.Width(), 120);

    TRect z = Rect(0, 0, 120, 1000);
    DrawText(c, texte, z, DT_WORDBREAK);
    const std::vector<QString> lignes = Textes(c);
    // Drawing must produce as many lines as measuring announced, since callers size their
    // rectangles from the measured height.
    EXPECT_EQ(int32_t(lignes.size()) * lh, h);
    EXPECT_EQ(lignes.front(), QStringLiteral("Arrêt du serveur de"));
    for (const QString& l : lignes) {
        EXPECT_LE(c.TextWidth(l), 120) << l.toStdString();
        // The space at which a line breaks belongs to neither line; kept, it would shift
        // right-aligned and centred text.
        EXPECT_FALSE(l.endsWith(QLatin1Char(' ')));
    }
    // Line ends break lines, even without word breaks; a single line shows none.
    c.Vider();
    z = Rect(0, 0, 500, 500);
    // A format of 0 has no word breaking, so the three lines come from the line ends alone. CR LF
    // counts as one break: counted as two, it would leave an empty line between "un" and "deux".
    DrawText(c, QStringLiteral("un\r\ndeux\ntrois"), z, 0);
    EXPECT_EQ(Textes(c), (std::vector<QString>{"un", "deux", "trois"}));
    c.Vider();
    DrawText(c, QStringLiteral("un\r\ndeux"), z, DT_SINGLELINE);
    // On a single line the CR and LF vanish without a space in their place, hence "undeux".
    EXPECT_EQ(Textes(c), (std::vector<QString>{"undeux"}));
    // Prefixes, unless told not to.
    c.Vider();
    // A single ampersand marks a prefix and is dropped, while a doubled one yields one literal
    // ampersand.
    DrawText(c, QStringLiteral("&Fichier && co"), z, DT_SINGLELINE);
    DrawText(c, QStringLiteral("&Fichier"), z, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Textes(c), (std::vector<QString>{"Fichier & co", "&Fichier"}));
}

TEST(DrawText, Ellipses)
{
    CanvasArial c;
    const QString texte = QStringLiteral("Sauvegarde de la base Planning 2026");
    // Half the text's own width makes sure the text overflows, whatever the font's metrics.
    const int32_t largeur = c.TextWidth(texte) / 2;
    struct Cas { uint32_t format; bool coupe; };
    // The last row shows that measuring never shortens: with DT_CALCRECT the caller wants the room
    // for the full text, so the end ellipsis is ignored.
    const Cas cas[] = {
        {DT_SINGLELINE, false},
        {DT_SINGLELINE | DT_END_ELLIPSIS, true},
        {DT_SINGLELINE | DT_WORD_ELLIPSIS, true},
        {DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT, false},
    };
    for (const Cas& k : cas) {
        TRect z = Rect(0, 0, largeur, 20);
        const TMiseEnPageTexte m = MettreEnPageTexte(c, texte, z, k.format);
        ASSERT_EQ(m.Lignes.size(), 1u);
        EXPECT_EQ(m.Lignes[0].Texte.endsWith(QStringLiteral("...")), k.coupe) << k.format;
        if (k.coupe) {
            EXPECT_LE(m.Lignes[0].Largeur, largeur);
            // Taking off the three dots must leave an untouched beginning of the text. The next
            // check asks for more than six characters in all, so at least four of them come from
            // the text.
            EXPECT_TRUE(texte.startsWith(m.Lignes[0].Texte.chopped(3)));
            EXPECT_GT(m.Lignes[0].Texte.size(), 6);
        }
    }
    // Broken lines: a word wider than the line is cut by a word ellipsis wherever it is, by
    // an end ellipsis only at the end of the text.
    const QString mots = QStringLiteral("Administrateurs a b");
    // Wide enough for "a b" but not for "Administrateurs", which gives two lines with the overlong
    // word on the first.
    const int32_t etroit = c.TextWidth(QStringLiteral("Admin"));
    TRect z = Rect(0, 0, etroit, 100);
    auto lignes = MettreEnPageTexte(c, mots, z, DT_WORDBREAK | DT_WORD_ELLIPSIS).Lignes;
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_TRUE(lignes[0].Texte.endsWith(QStringLiteral("...")));
    lignes = MettreEnPageTexte(c, mots, z, DT_WORDBREAK | DT_END_ELLIPSIS).Lignes;
    // The end ellipsis concerns only the last line, so the long word stays whole here and runs
    // past the width, to be cut by the clip when drawn.
    EXPECT_EQ(lignes[0].Texte, QStringLiteral("Administrateurs"));
    // Not even the ellipsis fits: the ellipsis alone, clipped.
    z = Rect(0, 0, 2, 20);
    EXPECT_EQ(MettreEnPageTexte(c, texte, z, DT_SINGLELINE | DT_END_ELLIPSIS).Lignes[0].Texte, QStringLiteral("..."));
}

TEST(DessinTexte, AlignedPlacements)
{
    CanvasArial c;
    const QString texte = QStringLiteral("Contrôleur");
    const int32_t w = c.TextWidth(texte);
    const int32_t lh = TailleM(c).cy;
    const TypeOptionsTexte une{O::otUneLigne};
    struct Cas { int32_t x; int32_t largeurMax; int32_t alignement; int32_t gauche; int32_t droite; };
    // A maximum width of 0 changes what the number means: 2 centres on the point itself, and 1 has
    // only the text's own width to align in, so it starts at X like 0. With 300 pixels, the same
    // numbers place the text inside the span from 100 to 400.
    const Cas cas[] = {
        {100, 0, 0, 100, 100 + w},
        {100, 0, 2, 100 - w / 2, 100 - w / 2 + w},   // centred on X
        {100, 0, 3, 100 - w, 100},                   // ends at X
        {100, 300, 1, 400 - w, 400},
        {100, 300, 2, 100 + (300 - w) / 2, 100 + (300 - w) / 2 + w},
        {100, 0, 1, 100, 100 + w},
    };
    for (const Cas& k : cas) {
        const TRect r = TracerTexteAligne(c, k.x, 50, k.largeurMax, 0, texte, k.alignement, {}, une, clNone);
        EXPECT_EQ(r.Left, k.gauche) << k.alignement << " " << k.largeurMax;
        EXPECT_EQ(r.Right, k.droite) << k.alignement << " " << k.largeurMax;
        EXPECT_EQ(r.Top, 50);
        EXPECT_EQ(r.Height(), lh);
    }
    // Nothing for an empty text or a negative width; an unknown number draws nothing placed.
    c.Vider();
    // Nothing to draw still gives a rectangle: it is empty and sits at the point, so a caller can
    // go on placing things from it.
    EXPECT_EQ(TracerTexteAligne(c, 5, 6, 0, 0, QString(), 0, {}, une, clNone), Rect(5, 6, 5, 6));
    EXPECT_EQ(TracerTexteAligne(c, 5, 6, -1, 0, texte, 0, {}, une, clNone), Rect(5, 6, 5, 6));
    EXPECT_TRUE(c.Primitives().empty());
    // Bold measures wider, and the style stays set.
    const TRect gras = TracerTexteAligne(c, 0, 0, 0, 0, texte, 0, {TFontStyle::fsBold}, une, clNone);
    EXPECT_GT(gras.Width(), w);
    EXPECT_TRUE(c.Font.Style.Contient(TFontStyle::fsBold));
}

// A rectangle higher than a line draws whole lines only.
TEST(DessinTexte, WholeLines)
{
    CanvasArial c;
    const int32_t lh = TailleM(c).cy;
    const QString long_ = QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze douze");
    // Heights around the line boundaries: under one line, exactly one, between two and three, one
    // pixel short of three, and exactly five.
    for (int32_t hauteur : {lh - 3, lh, 2 * lh + lh / 2, 3 * lh - 1, 5 * lh}) {
        c.Vider();
        const TRect r = TracerTexteAligne(c, 0, 0, 60, hauteur, long_, 0, {}, {}, clNone);
        const auto t = c.DuGenre(G::TextOut);
        ASSERT_FALSE(t.empty());
        // With a line of 13 pixels, a height of 32 gives 32 / 13 * 13 = 26, and 38 also gives 26,
        // so no half line shows at the bottom. A height of one line or less is kept as it is: 10
        // stays 10.
        const int32_t attendu = hauteur > lh ? hauteur / lh * lh : hauteur;
        EXPECT_EQ(t[0].Clip->Height(), attendu) << hauteur;
        // Only the clip shrinks to whole lines; the rectangle returned keeps the height asked for.
        EXPECT_EQ(r.Height(), hauteur) << hauteur;
    }
}

TEST(DessinTexte, TextInRect)
{
    CanvasArial c;
    const QString texte = QStringLiteral("Publication");
    const int32_t w = c.TextWidth(texte), lh = TailleM(c).cy;
    const TRect r = Rect(10, 10, 110, 50);
    struct Cas { TAlignment alignement; int32_t gauche; };
    const Cas cas[] = {
        {TAlignment::taLeftJustify, 10},
        {TAlignment::taRightJustify, 110 - w},
        {TAlignment::taCenter, 10 + (100 - w) / 2},
    };
    for (const Cas& k : cas) {
        const TRect d = TracerTexteDansRect(c, r, texte, k.alignement, {O::otUneLigne}, clNone);
        EXPECT_EQ(d.Left, k.gauche);
        // The rectangle is 40 high and starts at 10, so the line's top is 10 plus half the space
        // left, whatever the horizontal alignment.
        EXPECT_EQ(d.Top, 10 + (40 - lh) / 2);
    }
    // Wider than the rectangle: left at its left edge, with an ellipsis.
    c.Vider();
    const QString large = QStringLiteral("Publication des plannings sur le serveur web");
    // Centring is requested on purpose: applied to a text wider than 100 pixels it would give a
    // left edge below 10 and hide the beginning of the text.
    const TRect d = TracerTexteDansRect(c, r, large, TAlignment::taCenter, {O::otUneLigne}, clNone);
    EXPECT_EQ(d.Left, 10);
    EXPECT_EQ(d.Width(), 100);
    ASSERT_EQ(c.DuGenre(G::TextOut).size(), 1u);
    EXPECT_EQ(c.DuGenre(G::TextOut)[0].Rect.Left, 10);
    EXPECT_TRUE(c.DuGenre(G::TextOut)[0].Texte.endsWith(QStringLiteral("...")));
}

TEST(DessinTexte, HaloAndOutline)
{
    CanvasArial c;
    c.Font.Color = clBlack;
    TracerTexteAvecHalo(c, Rect(20, 20, 200, 60), QStringLiteral("Halo"), DT_NOPREFIX, {O::otHalo, O::otUneLigne},
                        clNone);
    const auto t = c.DuGenre(G::TextOut);
    ASSERT_EQ(t.size(), 9u);
    // The eight neighbours come first and the text itself last, at offset (0, 0): in any other
    // order the halo would paint over the glyphs.
    const TPoint decalages[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(t[i].Rect.Left, 20 + decalages[i].X) << i;
        EXPECT_EQ(t[i].Rect.Top, 20 + decalages[i].Y) << i;
        // No halo colour was given, so it is derived from the font: black text gets white.
        EXPECT_EQ(t[i].Font.Color, i < 8 ? clWhite : clBlack) << i;
        // A filled background would make each of the nine passes erase parts of the earlier ones.
        EXPECT_EQ(t[i].Brush.Style, TBrushStyle::bsClear);
        // A single line is drawn in a rectangle as high as "0".
        EXPECT_EQ(t[i].Clip->Height(), c.TextHeight(QStringLiteral("0")));
    }
    EXPECT_EQ(c.Font.Color, clBlack);

    c.Vider();
    // Same order of nine passes as the halo, but with both colours given: the first lands at (4,
    // 4) in the outline colour, the last at (5, 5) in the text colour.
    TexteAvecContour(c, 5, 5, QStringLiteral("x"), clRed, clBlue);
    const auto k = c.DuGenre(G::TextOut);
    ASSERT_EQ(k.size(), 9u);
    EXPECT_EQ(k[0].Rect.Left, 4);
    EXPECT_EQ(k[0].Font.Color, clBlue);
    EXPECT_EQ(k[8].Font.Color, clRed);
    EXPECT_EQ(k[8].Rect.Left, 5);
}

// Font fitting lowers the height until the text fits, never below 3.
TEST(DessinTexte, FitsFontDownToItsFloor)
{
    CanvasArial c;
    const QString texte = QStringLiteral("Gestion des utilisateurs");
    struct Cas { int32_t largeur; int32_t hauteur; bool tient; };
    // At 1000 pixels the starting height already fits. At 10 and 1 the text is still too wide at
    // height 3, so the fitting stops there and reports failure.
    const Cas cas[] = {{1000, 20, true}, {150, 20, true}, {60, 20, true}, {10, 20, false}, {1, 40, false}};
    for (const Cas& k : cas) {
        TSize s{k.largeur, k.hauteur};
        EXPECT_EQ(AjusterPolice(c, s, texte), k.tient) << k.largeur;
        EXPECT_GE(c.Font.Height, 3);
        EXPECT_LE(c.Font.Height, k.hauteur);
        // The size is rewritten with the extent at the final font height even when the text does
        // not fit, so the width asked for is lost after the call.
        EXPECT_EQ(s, c.TextExtent(texte));
        if (k.tient) {
            EXPECT_LE(s.cx, k.largeur);
            if (c.Font.Height < k.hauteur) {   // the next height up would not fit
                // Proves the height found is the largest possible, not just one that fits. The
                // canvas font is altered for this, which does no harm as the next case starts from
                // its own height.
                c.Font.Height += 1;
                EXPECT_GT(c.TextWidth(texte), k.largeur) << k.largeur;
            }
        } else {
            EXPECT_EQ(c.Font.Height, 3);
        }
    }
}

TEST(DessinTexte, SizesAtAResolution)
{
    TFont f;
    // 16 pixels at 96 per inch are 16 * 72 / 96 = 12 points. At 192 per inch the same points take
    // 32 pixels, hence the doubled extent, within 2 pixels for rounding.
    f.Height = -16;   // 12 points
    EXPECT_EQ(TailleTexteSelonDPI(nullptr, QStringLiteral("0"), 96), (TSize{0, 0}));
    const TSize a96 = TailleTexteSelonDPI(&f, QStringLiteral("Serveurs"), 96);
    const TSize a192 = TailleTexteSelonDPI(&f, QStringLiteral("Serveurs"), 192);
    EXPECT_NEAR(a192.cx, 2 * a96.cx, 2);
    EXPECT_NEAR(a192.cy, 2 * a96.cy, 2);
    // No two of the words fit side by side in 30 pixels, so each takes a line and the height is
    // three times that of one line.
    const TSize d = TailleTexteDrawTextSelonDPI(&f, QStringLiteral("un deux trois"), Rect(0, 0, 30, 0),
                                                DT_WORDBREAK, 96);
    EXPECT_EQ(d.cy, 3 * a96.cy);
    EXPECT_EQ(TailleTexteDrawTextSelonDPI(nullptr, QStringLiteral("x"), Rect(0, 0, 1, 1), 0, 96), (TSize{0, 0}));
}

TEST(DessinTexte, InkBox)
{
    CanvasArial c;
    c.Font.Height = -40;
    TSize s;
    TPoint o;
    ASSERT_TRUE(MesurerEncreTexte(c, QStringLiteral("M"), s, o));
    // "M" has no descender and sits below the ascent's top.
    EXPECT_GT(o.Y, 0);
    EXPECT_LT(s.cy, c.TextHeight(QStringLiteral("M")));
    EXPECT_NEAR(s.cy, 29, 2);   // the cap height of Liberation Sans at 40 pixels
    // The size and offset still hold the values of "M" at this point, so the checks that follow
    // prove both are overwritten even when the result is false.
    EXPECT_FALSE(MesurerEncreTexte(c, QStringLiteral("   "), s, o));
    EXPECT_EQ(s, c.TextExtent(QStringLiteral("   ")));
    EXPECT_EQ(o, (TPoint{0, 0}));
}

TEST(DessinTexte, CellsAndTheTextCapture)
{
    // On the text capture: one TextOut at the shifted corner, nothing filled.
    CanvasArial capture(false);
    TracerTexteRect(capture, Rect(10, 20, 200, 40), QStringLiteral("Cellule"), DT_LEFT, 3, 2);
    ASSERT_EQ(capture.Primitives().size(), 1u);
    EXPECT_EQ(capture.Primitives()[0].Type, G::TextOut);
    EXPECT_EQ(capture.Primitives()[0].Rect.Left, 13);
    EXPECT_EQ(capture.Primitives()[0].Rect.Top, 22);
    // A canvas with a context answers false, which tells the caller that nothing was written and
    // that the normal drawing has to follow.
    EXPECT_FALSE(TextOutSansContexte(*std::make_unique<TRecordingCanvas>(), 0, 0, QStringLiteral("x")));

    // On a canvas: the cell filled, the text shifted, single line, background mode restored.
    CanvasArial c;
    // DT_SINGLELINE is not in the format, yet the text ends up vertically centred, which DrawText
    // does for a single line only: the routine adds what is needed itself.
    TracerTexteRect(c, Rect(10, 20, 200, 40), QStringLiteral("Cellule"), DT_LEFT | DT_VCENTER, 3, 0);
    ASSERT_EQ(c.Primitives().size(), 2u);
    EXPECT_EQ(c.Primitives()[0].Type, G::FillRect);
    EXPECT_EQ(c.Primitives()[1].Rect.Left, 13);
    EXPECT_EQ(c.Primitives()[1].Rect.Top, 20 + (20 - TailleM(c).cy) / 2);
    // Transparent while the text is drawn, so that the fill recorded just before stays visible
    // behind the glyphs; the canvas then gets its opaque mode back.
    EXPECT_EQ(c.Primitives()[1].BkMode, TBkMode::TRANSPARENT);
    EXPECT_EQ(c.GetBkMode(), TBkMode::OPAQUE);

    // A centred text wider than its cell loses 3 pixels a side and its centring.
    c.Vider();
    const QString large = QStringLiteral("Une cellule bien trop étroite");
    // The cell from 0 to 50 shrinks to 3 to 47 and the text starts at 3, so its beginning stays
    // readable; centred, both ends would be cut.
    TracerTexteFormate(c, Rect(0, 0, 50, 20), large, DT_CENTER);
    EXPECT_EQ(c.DuGenre(G::TextOut)[0].Rect.Left, 3);
    EXPECT_EQ(c.DuGenre(G::TextOut)[0].Clip, Rect(3, 0, 47, 20));
}

TEST(DessinTexte, VerticalCentring)
{
    CanvasArial c;
    const int32_t lh = TailleM(c).cy;
    const QString deux = QStringLiteral("une\r\ndeux");
    // A top of -1 marks the case where the rectangle must come back unchanged.
    struct Cas { int32_t hauteur; int32_t marge; int32_t haut; int32_t hauteurTexte; };
    // With a line of 13 pixels, two lines take 26 of the 40, so the top is (40 - 26) / 2 = 7. In
    // the second case 17 pixels hold one whole line, and the rectangle is reduced to that line.
    const Cas cas[] = {
        {40, 2, (40 - 2 * lh) / 2, 2 * lh},   // room enough: centred
        {lh + 4, 0, 0, lh},                   // too low: whole lines of what fits
        {lh - 2, 0, -1, -1},                  // lower than a line: unchanged
    };
    for (const Cas& k : cas) {
        TRect r = Rect(0, 0, 100, k.hauteur);
        CentrerTexteVerticalement(c, r, deux, 0, k.marge);
        if (k.haut < 0) {
            EXPECT_EQ(r, Rect(0, 0, 100, k.hauteur));
        } else {
            EXPECT_EQ(r.Top, k.haut) << k.hauteur;
            EXPECT_EQ(r.Height(), k.hauteurTexte) << k.hauteur;
        }
    }
    TRect r = Rect(0, 0, 100, 40);
    CentrerTexteVerticalement(c, r, QString(), 0, 0);
    EXPECT_EQ(r, Rect(0, 0, 100, 40));
}

// The painter draws what the recording canvas records: the ink lies in the measured box.
TEST(DessinTexte, DrawsOnPixelsWhereItMeasures)
{
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TRect besoin;
    {
        // The inner scope destroys the canvas before the pixels are read, so that painting on the
        // image is finished by then.
        TPainterCanvas c(&image);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Height = -16;
        c.Font.Color = clBlack;
        besoin = TracerTexteAligne(c, 100, 5, 0, 0, QStringLiteral("Planning"), 2, {}, {O::otUneLigne}, clNone);
    }
    // The bounds start reversed, so the first dark pixel sets both; a right bound still at -1
    // means nothing was drawn.
    int32_t gauche = 200, droite = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    ASSERT_GE(droite, 0);
    EXPECT_GE(gauche, besoin.Left);
    // The right edge is exclusive, hence the strict comparison here against the inclusive one on
    // the left.
    EXPECT_LT(droite, besoin.Right);
    EXPECT_LT(gauche, 100);
    EXPECT_GT(droite, 100);
}

// A label sized to its measured width is wrapped again at that very width when drawn. If rounding
// made the width a pixel too small, the last word would drop to an extra line outside the label.
TEST(DrawText, TextDrawnAtItsMeasuredWidthKeepsItsLines)
{
    CanvasArial c;
    for (const char* t : {"En haut à gauche", "Paramètres du serveur", "Aucun serveur sélectionné",
                          "Arrêt du serveur de données demandé par l'administrateur"}) {
        const QString texte = QString::fromUtf8(t);
        // The first width leaves these texts on one line, the second forces the longest one to
        // wrap.
        for (const int32_t largeur : {1000, 120}) {
            TRect mesure = Rect(0, 0, largeur, 0);
            DrawText(c, texte, mesure, DT_WORDBREAK | DT_CALCRECT);
            TRect b = Rect(0, 0, mesure.Width(), 0);
            EXPECT_EQ(DrawText(c, texte, b, DT_WORDBREAK | DT_CALCRECT), mesure.Height()) << t << " " << largeur;
            EXPECT_EQ(b.Width(), mesure.Width()) << t << " " << largeur;
        }
    }
}
