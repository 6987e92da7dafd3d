/*
 * Checks the colour functions against tables of known values, then the properties that rounding
 * leaves approximate, such as a kept hue. Most expectations are exact channel values, so a change
 * of rounding in either colour model shows up here. The readable-text test checks the outcome
 * (enough contrast, same dominant channel) and not a precise colour. The image test builds its
 * pixels in an order that makes the tie rule visible.
 */
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

TEST(UtilitairesCouleur, TSL)
{
    struct Cas { TColor c; TypeCouleurTSL tsl; };
    // Fields are in declaration order: hue, lightness, saturation. The colours without saturation
    // expect hue 160, the value CouleurVersTSL gives when no channel dominates.
    const Cas cas[] = {
        {clWhite, {160, 240, 0}},
        {clBlack, {160, 0, 0}},
        {clRed, {0, 120, 240}},
        {clLime, {80, 120, 240}},
        {clBlue, {160, 120, 240}},
        {HtmlColor(0x808080), {160, 120, 0}},
        {HtmlColor(0xFF00FF), {200, 120, 240}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(CouleurVersTSL(c.c), c.tsl) << std::hex << c.c;
        if (c.tsl.Saturation == 240 || c.tsl.Saturation == 0) {
            // Mid grey does not survive the round trip: 128 has lightness 120, and 120 * 255 / 240
            // truncates to 127.
            EXPECT_EQ(TSLVersCouleur(c.tsl), c.c == HtmlColor(0x808080) ? RGB(127, 127, 127) : c.c) << std::hex << c.c;
        }
    }
    EXPECT_EQ(TSLVersCouleur({0, 120, 240}), clRed);
    // Out-of-scale input saturates instead of wrapping.
    EXPECT_EQ(TSLVersCouleur({0, 300, 0}), clWhite);
}

TEST(UtilitairesCouleur, DerivedColours)
{
    const TColor bleuMoyen = HtmlColor(0x3050B0);   // lightness 104, hue 150
    const TColor orangeMoyen = HtmlColor(0xD07020);  // lightness 113, hue 18
    // Both colours must lie above the dark bound, or CouleurContrastee would answer white without
    // looking at the hue. Their hues, 150 and 18, fall on either side of its limit of 120.
    ASSERT_GT(CouleurVersTSL(bleuMoyen).Luminosite, 95);
    ASSERT_GT(CouleurVersTSL(orangeMoyen).Luminosite, 95);
    struct Cas { const char* nom; TColor obtenu, attendu; };
    // The greys show both ends of the clamp: 80 hex plus 50 is 178, raised to 180 (B4), and F0
    // plus 50 is 290, cut to 255. In 808986 the other two channels stay in range and become BB and
    // B8. The highlight colour must come back exactly as passed when nothing is applied.
    const Cas cas[] = {
        {"contraste gris 7", CouleurContrastee(HtmlColor(0x6B6E77)), clWhite},
        {"contraste gris 0", CouleurContrastee(HtmlColor(0xF8F8F8)), clBlack},
        {"contraste bleu moyen", CouleurContrastee(bleuMoyen), clWhite},
        {"contraste orange moyen", CouleurContrastee(orangeMoyen), clBlack},
        {"éclaircie #808080", CouleurEclaircie(HtmlColor(0x808080)), HtmlColor(0xB4B4B4)},
        {"éclaircie #F0F0F0", CouleurEclaircie(HtmlColor(0xF0F0F0)), HtmlColor(0xFFFFFF)},
        {"éclaircie noir", CouleurEclaircie(clBlack), HtmlColor(0xB4B4B4)},
        {"éclaircie presque gris", CouleurEclaircie(HtmlColor(0x808986)), HtmlColor(0xB4BBB8)},
        {"assombrie au-delà de zéro", CouleurAssombrie(TSLVersCouleur({40, 30, 200}), 50), clBlack},
        {"plus claire bornée", CouleurPlusClaire(clRed, 500), clWhite},
        {"ajustée sans application", CouleurAjustee(false, clHighlight, 10, 10), clHighlight},
        {"ajustée à 50 %", CouleurAjustee(true, clWhite, 50, 100), TSLVersCouleur({160, 120, 0})},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.obtenu, c.attendu) << c.nom;

    // A saturated colour keeps its hue and becomes a light tint.
    const TypeCouleurTSL avant = CouleurVersTSL(clRed);
    const TypeCouleurTSL apres = CouleurVersTSL(CouleurEclaircie(clRed));
    // Passing through byte channels costs some precision. The tint aims at hue 0, lightness 160,
    // saturation 140, becomes channels 220, 120, 120, and reads back with saturation 141.
    EXPECT_NEAR(apres.Teinte, avant.Teinte, 1);
    EXPECT_EQ(apres.Luminosite, 160);   // its lightness, 120, is below 140
    EXPECT_NEAR(apres.Saturation, 140, 2);
}

TEST(UtilitairesCouleur, AnalyserCouleur)
{
    struct Cas { TColor c; bool grisatre; };
    // F0F2F4 is grey by its small channel gaps although its saturation is 37, because so light a
    // colour has little room for chroma. 0A0A14 has a gap of 10 and a saturation of 80, so it
    // counts as coloured.
    const Cas cas[] = {{HtmlColor(0x808986), true}, {HtmlColor(0x808A8A), false}, {HtmlColor(0x0A0A14), false},
                       {HtmlColor(0xFA0000), false}, {HtmlColor(0xF0F2F4), true}};
    for (const Cas& c : cas) {
        uint8_t r, g, b;
        bool grisatre;
        AnalyserCouleur(c.c, r, g, b, grisatre);
        EXPECT_EQ(grisatre, c.grisatre) << std::hex << c.c;
        EXPECT_EQ(RGB(r, g, b), c.c);
    }
}

TEST(UtilitairesCouleur, ATextColourMovedToReadOnlyWhenItIsColoured)
{
    struct Cas { const char* nom; uint32_t fond, texte; bool garde; };
    // The number in a name is the contrast before any change; garde marks a text that must come
    // back untouched, either because it already reads or because it is a grey.
    const Cas cas[] = {
        {"pure red on the light ground (3.76)", 0xF8F8F8, 0xFF0000, false},
        {"the light red on black (4.06)", 0x000000, 0xDC001E, false},
        {"green on black (4.09)", 0x000000, 0x008000, false},
        {"the dark mode's pink on grey 7 (2.18)", 0x6B6E77, 0xF58B91, false},
        {"a red that reads", 0xFFFFFF, 0xC0392B, true},
        // the ground may be a band the control did not paint: black, white and greys stay
        {"white", 0xF8F8F8, 0xFFFFFF, true},
        {"a grey", 0xE2E2E2, 0x949494, true},
    };
    for (const Cas& c : cas) {
        const TColor fond = HtmlColor(c.fond), texte = HtmlColor(c.texte);
        const TColor r = CouleurTeinteLisibleSur(fond, texte);
        if (c.garde) {
            EXPECT_EQ(r, texte) << c.nom;
            continue;
        }
        EXPECT_GE(RapportContraste(fond, r), 4.5) << c.nom;
        // the hue stays: the text's strongest channel is still the strongest
        const int rr = GetRValue(r), rv = GetGValue(r), rb = GetBValue(r);
        const int tr = GetRValue(texte), tv = GetGValue(texte), tb = GetBValue(texte);
        // The index follows the order of canaux: 0 for red, 1 for green, 2 for blue. An earlier
        // channel wins a tie.
        const int fort = tr >= tv && tr >= tb ? 0 : tv >= tb ? 1 : 2;
        const int canaux[] = {rr, rv, rb};
        EXPECT_EQ(*std::max_element(canaux, canaux + 3), canaux[fort]) << c.nom;
        // Plain black or white would mean that no intermediate mix was found readable and the hue
        // was lost.
        EXPECT_NE(r, clBlack) << c.nom;
        EXPECT_NE(r, clWhite) << c.nom;
    }
    // Red on this ground has a ratio of about 3.4, enough for the lower limit passed here but not
    // for the default.
    EXPECT_GE(RapportContraste(HtmlColor(0xEDEDED), CouleurTeinteLisibleSur(HtmlColor(0xEDEDED), clRed, 3.0)), 3.0);
}

TEST(UtilitairesCouleur, HSV)
{
    float h, s, v;
    TUtilitairesCouleur::RGBtoHSV(clBlue, h, s, v);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(v, 100);
    TUtilitairesCouleur::RGBtoHSV(HtmlColor(0x808080), h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 50);
    EXPECT_EQ(TUtilitairesCouleur::HSVtoRGB(360, 100, 100), clRed);
    // Half of 255 is 127.5, which rounds to the even neighbour, 128.
    EXPECT_EQ(TUtilitairesCouleur::HSVtoRGB(120, 100, 50), RGB(0, 128, 0));
    // Without saturation the hue plays no part, so 77 is arbitrary.
    EXPECT_EQ(TUtilitairesCouleur::HSVtoRGB(77, 0, 100), clWhite);

    const TypeCouleurRGB px = TUtilitairesCouleur::GetRGB(RGB(1, 2, 3));
    EXPECT_EQ(px.Rouge, 1);
    EXPECT_EQ(px.Vert, 2);
    EXPECT_EQ(px.Bleu, 3);
    EXPECT_EQ(px.Reserved, 0);
    EXPECT_EQ(TUtilitairesCouleur::SetRGB(px), RGB(1, 2, 3));
    TypeCouleurRGB autre = px;
    // A differing reserved byte must not make two colours unequal.
    autre.Reserved = 9;
    EXPECT_TRUE(TUtilitairesCouleur::CouleursIdentique(px, autre));
    EXPECT_FALSE(TUtilitairesCouleur::EstUnNiveauDeGris(px));
    EXPECT_TRUE(TUtilitairesCouleur::EstUnNiveauDeGris(TUtilitairesCouleur::GetRGB(clGray)));
}

TEST(UtilitairesCouleur, CouleurDominante)
{
    QImage image(6, 1, QImage::Format_RGB32);
    // Both colours end with three pixels; blue gets its third at index 4, red at index 5.
    const Qt::GlobalColor ordre[] = {Qt::red, Qt::blue, Qt::blue, Qt::red, Qt::blue, Qt::red};
    for (int x = 0; x < 6; ++x)
        image.setPixelColor(x, 0, ordre[x]);
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(image), clBlue) << "blue reached three first";

    QImage indexee = image.convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(indexee), clBlue) << "any pixel format is read as 32 bits";
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(QImage()), clBlack);
}
