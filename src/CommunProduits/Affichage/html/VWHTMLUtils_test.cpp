/*
 * Checks the HTML helpers by feeding each one literal inputs and comparing the whole result,
 * spaces included, so any change in the written form of a tag or style shows up here. Most tests
 * loop over a local table of cases and stream the input on failure, which names the row that
 * broke. The tests share nothing but the string helper below and can run in any order. Functions
 * that edit their argument get a fresh variable or a known starting value, so that a result left
 * untouched can be told from one that was written.
 */
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Decodes as UTF-8, so accented expected texts compare by character and not by byte.
QString Q(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The nodes index these tables by enumeration order: each table must follow its enumeration.
TEST(VWHTMLUtils, VocabularyTablesFollowTheirEnumerations)
{
    // Equal sizes catch an entry added on one side only, not two entries swapped; the index
    // samples further down cover the order.
    EXPECT_EQ(HtmlNoms::Blocs.size(), std::size_t(TraitsEnum<TypeHtmlBlock>::Nombre));
    EXPECT_EQ(HtmlNoms::InLines.size(), std::size_t(TraitsEnum<TypeHtmlInLine>::Nombre));
    EXPECT_EQ(HtmlNoms::TypeSaisie.size(), std::size_t(TraitsEnum<TypeInputAttribute>::Nombre));
    EXPECT_EQ(HtmlNoms::AlignementH.size(), std::size_t(TraitsEnum<TypeHAlignment>::Nombre));
    EXPECT_EQ(HtmlNoms::AlignementV.size(), std::size_t(TraitsEnum<TypeVAlignment>::Nombre));
    EXPECT_EQ(HtmlNoms::StylePolice.size(), std::size_t(TraitsEnum<TypeFontStyle>::Nombre));
    EXPECT_EQ(HtmlNoms::GraissePolice.size(), std::size_t(TraitsEnum<TypeFontWeight>::Nombre));
    EXPECT_EQ(HtmlNoms::TypeListe.size(), std::size_t(TraitsEnum<TypeUlAttribute>::Nombre));
    EXPECT_EQ(HtmlNoms::TypeListeOrdonnee.size(), std::size_t(TraitsEnum<TypeOlAttribute>::Nombre));
    EXPECT_EQ(HtmlNoms::Unites.size(), std::size_t(TraitsEnum<TypeParamUnit>::Nombre));
    // No enumeration is compared for these two tables, so the bare counts make any insertion or
    // removal show here.
    EXPECT_EQ(HtmlNoms::ProprietesStyle.size(), 41u);
    EXPECT_EQ(HtmlNoms::Attributs.size(), 33u);

    struct Cas { const char* nom; int32_t indice; };
    // The last row holds the lookup to exact case: "DIV" is not lowered and gives -1.
    // ChercherNomMinuscules is the variant that lowers the name first.
    const Cas blocs[] = {{"div", 0}, {"table", 2}, {"h1", 10}, {"h6", 15}, {"li", 18}, {"caption", 22}, {"DIV", -1}};
    for (const Cas& c : blocs) EXPECT_EQ(ChercherNom(HtmlNoms::Blocs, Q(c.nom)), c.indice) << c.nom;
    const Cas inLines[] = {{"span", 0}, {"txt", 6}, {"br", 9}, {"input", 21}, {"img", 26}, {"ornafont", 27}};
    for (const Cas& c : inLines) EXPECT_EQ(ChercherNom(HtmlNoms::InLines, Q(c.nom)), c.indice) << c.nom;
    const Cas proprietes[] = {{"font-family", 0}, {"line-height", 7}, {"border-radius", 15}, {"outline", 19},
                              {"margin", 20},     {"border", 25},      {"padding-bottom", 34}, {"white-space", 40}};
    for (const Cas& c : proprietes) EXPECT_EQ(ChercherNom(HtmlNoms::ProprietesStyle, Q(c.nom)), c.indice) << c.nom;
    const Cas attributs[] = {{"id", 0},  {"tobject", 2},  {"checked", 7},    {"title", 12},
                             {"src", 17}, {"class", 20}, {"resourceid", 26}, {"tag", 32}};
    for (const Cas& c : attributs) EXPECT_EQ(ChercherNom(HtmlNoms::Attributs, Q(c.nom)), c.indice) << c.nom;
    // Keywords are compared as written; the empty slots never match.
    EXPECT_EQ(ChercherNom(HtmlNoms::TypeListeOrdonnee, u"A"), 1);
    // "A" and "a" are different list types (1 and 2), so lowering the value before this lookup
    // would merge them.
    EXPECT_EQ(ChercherNom(HtmlNoms::TypeListeOrdonnee, u"a"), 2);
    // The slot of ulNone holds an empty string, so the word "none" is not found and the caller
    // gets -1, not the index 5.
    EXPECT_EQ(ChercherNom(HtmlNoms::TypeListe, u"none"), -1);
    // An empty name must return before the loop, which reads its first character.
    EXPECT_EQ(ChercherNom(HtmlNoms::TypeListe, u""), -1);
    EXPECT_EQ(ChercherNom(HtmlNoms::Unites, u""), -1);

    // Ten keywords share few pen styles: "double" and "outset" fall back to solid, while "none"
    // and "hidden" both become the clear pen.
    const std::pair<const char*, TPenStyle> bordures[] = {
        {"dotted", TPenStyle::psDot}, {"dashed", TPenStyle::psDash}, {"solid", TPenStyle::psSolid},
        {"double", TPenStyle::psSolid}, {"outset", TPenStyle::psSolid}, {"none", TPenStyle::psClear},
        {"hidden", TPenStyle::psClear}};
    for (const auto& [mot, style] : bordures)
        EXPECT_EQ(StyleBordureDepuisIndice(ChercherNom(HtmlNoms::StyleBordure, Q(mot))), style) << mot;
}

TEST(VWHTMLUtils, TextToHtml)
{
    struct Cas { const char* texte; const char* html; const char* sauts; const char* sautsLF; };
    // The two line-break variants differ on lone characters. TexteVersHTMLAvecSauts replaces only
    // the CR LF pair, while the LF variant replaces each LF and drops each CR, so in the third row
    // l2 and l3 end up joined.
    const Cas cas[] = {
        {"a & b < c > \"d\"", "a &amp; b &lt; c &gt; &quot;d&quot;", "a &amp; b &lt; c &gt; &quot;d&quot;",
         "a &amp; b &lt; c &gt; &quot;d&quot;"},
        {"l1\r\nl2\r\nl3", "l1\r\nl2\r\nl3", "l1<br />l2<br />l3", "l1<br />l2<br />l3"},
        {"l1\nl2\rl3", "l1\nl2\rl3", "l1\nl2\rl3", "l1<br />l2l3"},
        {"", "", "", ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteVersHTML(Q(c.texte)), Q(c.html)) << c.texte;
        EXPECT_EQ(TexteVersAttributHTML(Q(c.texte)), Q(c.html)) << c.texte;
        EXPECT_EQ(TexteVersHTMLAvecSauts(Q(c.texte)), Q(c.sauts)) << c.texte;
        EXPECT_EQ(TexteVersHTMLAvecSautsLF(Q(c.texte)), Q(c.sautsLF)) << c.texte;
    }

    QString t = Q("a\tb  c\n d");
    // Tab and newline go first, leaving two spaces between b and c; the run is then reduced to one
    // because AGarderEspaces is false.
    SupprimerCaracteres(t, u"\t\n", false);
    EXPECT_EQ(t, Q("ab c d"));
    // The function edits its argument in place, so the text is set again before the second call.
    t = Q("a\tb  c\n d");
    SupprimerCaracteres(t, u"\t\n", true);
    EXPECT_EQ(t, Q("ab  c d"));
    // Spaces at both ends are removed altogether, not reduced to one.
    EXPECT_EQ(CompacterEspaces(Q("  un   deux  trois ")), Q("un deux trois"));
    EXPECT_EQ(CompacterEspaces(QString()), QString());
}

TEST(VWHTMLUtils, StylesToCss)
{
    using F = TFontStyle;
    struct Cas { TFontStyles styles; const char* css; };
    // The empty set writes explicit resets for all three properties. Once any style is present, a
    // missing bold is still written as a normal weight, but a missing italic or decoration is left
    // out.
    const Cas cas[] = {
        {{}, "text-decoration:none; font-weight: normal; font-style: normal;"},
        {{F::fsBold}, "font-weight:bold;"},
        {{F::fsItalic}, "font-weight:normal; font-style:italic;"},
        {{F::fsUnderline, F::fsStrikeOut}, "font-weight:normal; text-decoration:underline; text-decoration:line-through;"},
        {{F::fsBold, F::fsItalic, F::fsUnderline}, "font-weight:bold; font-style:italic; text-decoration:underline;"},
    };
    for (const Cas& c : cas) EXPECT_EQ(StylePoliceVersCSS(c.styles), Q(c.css)) << c.css;

    // The span is a pattern whose %s marks where the text goes.
    EXPECT_EQ(StylePoliceVersSpan({F::fsBold}), Q("<span style=\"font-weight:bold;\">%s</span>"));
    EXPECT_EQ(TexteAvecStylePolice(Q("x"), {F::fsBold}), Q("<span style=\"font-weight:bold;\">x</span>"));

    TColorsArray couleurs;
    couleurs.Init();
    EXPECT_EQ(CouleursVersCSS(couleurs), QString());
    // With neither style nor colour the text comes back bare, even though StylePoliceVersCSS of an
    // empty set is not empty.
    EXPECT_EQ(TexteAvecStyle(Q("texte"), {}, couleurs), Q("texte"));
    // Without a colour no span is written, so the id passed in is dropped as well.
    EXPECT_EQ(TexteAvecAttributsEtCouleurs(Q("texte"), couleurs, Q("id=\"a\"")), Q("texte"));
    // Arguments go background, font, frame, whereas the CSS comes out as font, background, border.
    couleurs.InitCouleurs(clYellow, clRed, RGB(20, 82, 210));
    EXPECT_EQ(CouleursVersCSS(couleurs), Q("color: red;background-color: yellow;border: 1px #1452D2 solid;"));
    // Setting one slot also clears the two others: the yellow background and the frame set above
    // are absent from the results that follow.
    couleurs.InitCouleur(clRed, TypeFontColorStyle::fcsFont);
    EXPECT_EQ(TexteAvecStyle(Q("t"), {F::fsBold}, couleurs), Q("<span style=\"color: red; font-weight:bold;\">t</span>"));
    TColorsArray sansCouleur;
    sansCouleur.Init();
    EXPECT_EQ(TexteAvecStyle(Q("t"), {F::fsBold}, sansCouleur),
              Q("<span style=\"font-weight:bold;\">t</span>"));
    EXPECT_EQ(TexteAvecAttributsEtCouleurs(Q("t"), couleurs, Q("id=\"a\"")),
              Q("<span id=\"a\" style=\"color: red;\">t</span>"));

    struct Marges { TRect marges; const char* css; const char* attribut; };
    // TRect lists left, top, right, bottom but CSS wants top, right, bottom, left, so {4, 1, 2, 3}
    // becomes 1 2 3 4. All four zero gives an empty text; a single non-zero side makes all four
    // appear.
    const Marges marges[] = {
        {{0, 0, 0, 0}, "", ""},
        {{4, 1, 2, 3}, "margin: 1px 2px 3px 4px;", "style=\"margin: 1px 2px 3px 4px;\""},
        {{2, 2, 2, 2}, "margin: 2px 2px 2px 2px;", "style=\"margin: 2px 2px 2px 2px;\""},
        {{0, 5, 0, 0}, "margin: 5px 0px 0px 0px;", "style=\"margin: 5px 0px 0px 0px;\""},
    };
    for (const Marges& m : marges) {
        EXPECT_EQ(MargesVersCSS(m.marges, false), Q(m.css)) << m.css;
        EXPECT_EQ(MargesVersCSS(m.marges, true), Q(m.attribut)) << m.css;
    }
}

TEST(VWHTMLUtils, ColourToHtml)
{
    // An unset colour is written as white, so callers that want nothing written must test for
    // clNone themselves.
    EXPECT_EQ(CouleurVersHTML(clNone), Q("white"));
    EXPECT_EQ(CouleurVersHTML(clRed), Q("red"));
    // A colour without a name is written in red, green, blue order: 20, 82, 210 are 14, 52, D2 in
    // hexadecimal.
    EXPECT_EQ(CouleurVersHTML(RGB(20, 82, 210)), Q("#1452D2"));
    EXPECT_EQ(CouleurVersHTML(clBlack), Q("black"));
    // The value depends on the system's settings, so only a non-empty result can be expected.
    EXPECT_TRUE(CouleurVersHTML(clWindowText).size() > 0);   // a system colour is resolved first
}

TEST(VWHTMLUtils, ImageTags)
{
    // Absent id, title and margins leave two spaces before src; the pattern used further down for
    // the large picture relies on this too.
    EXPECT_EQ(DonneesVersBaliseImg(Q("QUJD"), 0, {}, QString(), QString()),
              Q("<img  src=\"data:image/png;base64,QUJD\"/>"));
    EXPECT_EQ(DonneesVersBaliseImg(Q("QUJD"), 4, {1, 2, 3, 4}, Q("a\"b"), Q("i1")),
              Q("<img id=\"i1\" title=\"a&quot;b\" style=\"margin: 2px 3px 4px 1px;\" "
                "src=\"data:image/bmp;base64,QUJD\"/>"));
    // The cast selects the overload, since a bare nullptr would fit both picture types. A null
    // picture and an empty one both give an empty text, not a tag without data.
    EXPECT_EQ(GraphicVersBaliseImg(static_cast<const TGraphic*>(nullptr), 0, {}, QString(), QString()), QString());
    const TGraphic vide;
    EXPECT_EQ(GraphicVersBaliseImg(&vide, 0, {}, QString(), QString()), QString());

    // A picture large enough to need several lines of Base64: lines of 76 characters.
    QImage image(64, 64, QImage::Format_ARGB32);
    // Varied pixels keep the PNG from shrinking to a single Base64 line, which the line checks
    // below could not use.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgba(x * 4, y * 4, (x ^ y) * 4, 255));
    const TGraphic g(image, QByteArrayLiteral("PNG"));
    const QString balise = GraphicVersBaliseImg(&g, 0, {}, QString(), QString());
    const QRegularExpressionMatch m =
        QRegularExpression(Q("^<img  src=\"data:image/png;base64,([^\"]+)\"/>$")).match(balise);
    ASSERT_TRUE(m.hasMatch()) << balise.left(80).toStdString();
    // The line breaks are CR LF and sit inside the src value itself.
    const QStringList lignes = m.captured(1).split(Q("\r\n"));
    ASSERT_GT(lignes.size(), 1);
    // The loop stops before the last line, which may be shorter than 76.
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i) EXPECT_EQ(lignes[i].size(), 76);
    QImage relue;
    // The lines are joined again before decoding, which proves that the wrapping lost no data.
    ASSERT_TRUE(relue.loadFromData(QByteArray::fromBase64(lignes.join(QString()).toLatin1()), "PNG"));
    EXPECT_EQ(relue.size(), image.size());
}

TEST(VWHTMLUtils, IconFontTags)
{
    const TypeInfoChar simple =
        TypeInfoChar::CreateBasic(0x41, clRed, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    // A size of 0 writes no font-size and an empty title writes no attribute.
    EXPECT_EQ(InfoCharVersAttributs(simple, QString(), 0, QString()), Q("ornacode=\"A\" style=\"color: red; \""));
    // The extra style comes last in the style value, after size and colour.
    EXPECT_EQ(CodeOrnaFontVersBalise(0x41, clRed, Q("Titre"), 12, Q("margin: 1px;")),
              Q("<ornafont title=\"Titre\" ornacode=\"A\" style=\"font-size: 12pt;color: red; margin: 1px;\" />"));

    TypeInfoChar sup = TypeInfoChar::CreateFull(0x42, TypeOrnaFontSuperposition::fsLock,
                                                TVerticalAlignment::taAlignBottom, TypeOrnaFontColor::fcGreen,
                                                TypeOrnaFontState::efsNormal);
    sup.BkgColor = clYellow;
    EXPECT_EQ(InfoCharVersBalise(sup, QString(), 0, QString(), Q("id=\"g\"")),
              Q("<ornafont ornasup=\"fsLock\" ornasupclr=\"fcGreen\" ornacode=\"B\" "
                "style=\"vertical-align: bottom;background-color: yellow;\" id=\"g\"/>"));
    // An overlay text takes the place of the overlay name: ornasuptxt is written where ornasup
    // stood, with the overlay colour still after it.
    sup.FSuperpositionText = Q("3");
    EXPECT_TRUE(InfoCharVersAttributs(sup, QString(), 0, QString()).startsWith(Q("ornasuptxt=\"3\" ornasupclr")));

    EXPECT_EQ(OrnaSuperpositionDepuisNom(u"fsPartage"), TypeOrnaFontSuperposition::fsPartage);
    // Names must match the enumeration's spelling exactly, case included.
    EXPECT_EQ(OrnaSuperpositionDepuisNom(u"fslock"), std::nullopt);
    EXPECT_EQ(OrnaCouleurDepuisNom(u"fcBaseColor"), TypeOrnaFontColor::fcBaseColor);
    EXPECT_EQ(OrnaCouleurDepuisNom(u"rouge"), std::nullopt);
}

TEST(VWHTMLUtils, HtmlMarker)
{
    // An empty text stays empty and gets no marker.
    EXPECT_EQ(MarquerChaineHTML(QString(), 300), QString());
    const QString marque = MarquerChaineHTML(Q("<b>x</b>"), 300);
    EXPECT_EQ(marque, Q("<velloriahtml!>[300]<b>x</b>"));
    EXPECT_TRUE(EstChaineHTML(marque));
    EXPECT_FALSE(EstChaineHTML(Q("<VELLORIAHTML!>[300]x")));
    EXPECT_FALSE(EstChaineHTML(Q("texte")));

    struct Cas { const char* texte; const char* reste; int32_t nombre; };
    // 77 is the default passed in. A bracketed 0 or non-number is removed from the text but yields
    // the default; a bracket that never closes stays in the text. Without a marker the text is
    // untouched and the count is still set.
    const Cas cas[] = {
        {"<velloriahtml!>[300]<b>x</b>", "<b>x</b>", 300},
        {"<velloriahtml!>[0]x", "x", 77},
        {"<velloriahtml!>[abc]x", "x", 77},
        {"<velloriahtml!>x", "x", 77},
        {"<velloriahtml!>[12x", "[12x", 77},
        {"texte", "texte", 77},
    };
    for (const Cas& c : cas) {
        QString t = Q(c.texte);
        // -1 is neither a stored count nor the default, so a count left unwritten would fail.
        int32_t n = -1;
        LireMarqueChaineHTML(t, n, 77);
        EXPECT_EQ(t, Q(c.reste)) << c.texte;
        EXPECT_EQ(n, c.nombre) << c.texte;
    }
}

TEST(VWHTMLUtils, HtmlToText)
{
    struct Cas { const char* html; const char* texte; };
    // Tags listed in BalisesTexte become a space and others vanish, so the bare br joins a and b
    // while the form with a slash separates them. Spaces are not merged: the closing li and ul
    // leave two. References are decoded once only, so an escaped ampersand followed by lt; does
    // not turn into a bracket.
    const Cas cas[] = {
        {"<p>Premier</p>Second texte", "Premier Second texte"},
        {"Un&nbsp;&eacute;l&egrave;ve&#33; &amp;lt;", "Un élève! &lt;"},
        {"a<br>b<br />cdefghij", "ab cdefghij"},
        {"<ul><li>un</li><li>deux</li></ul>fin de liste", "un deux  fin de liste"},
        {"<p class=\"x\">para</p>suite longue", "para suite longue"},
        {"texte<br />", "texte"},
        {"<span style=\"color:red\">rouge</span>", "rouge"},
        {"sans balise", "sans balise"},
        {"a < b", "a < b"},
        // Undecodable references stay as they are instead of failing the conversion.
        {"Dupont & Fils", "Dupont & Fils"},
        {"R&D; &inconnu; &amp", "R&D; &inconnu; &amp"},
        {"&#0; &#xD800; &#99999999;", "&#0; &#xD800; &#99999999;"},
    };
    for (const Cas& c : cas) EXPECT_EQ(HTMLVersTexte(Q(c.html)), Q(c.texte)) << c.html;

    // A tag no longer than the replacement vanishes, as one near the end does.
    const char* const balises[] = {"p", "/p"};
    // Between the paragraphs the closing tag, four characters long, becomes the separator; the
    // opening one, three characters like the separator, vanishes, so only one is written.
    EXPECT_EQ(HTMLVersTexteAvecBalises(Q("<p>un</p><p>deux trois</p>"), balises, Q(" | ")), Q("un | deux trois"));
}

// rgb, hsl, names and hexadecimal; the HSL conversion is checked against another
// implementation by the peer check of colours.
TEST(VWHTMLUtils, ColourTexts)
{
    // A starting value that no row sets tells an untouched colour from the default and from black.
    constexpr TColor inchange = TColor(0x123456);
    struct Cas { const char* texte; bool ok; TColor couleur; };
    // Failures leave different colours: unreadable plain texts give the default, an unknown
    // function name of three or more letters gives black, and a shorter one leaves the variable
    // alone. In rgb the dot also separates numbers, so 0.5 and 7 read as 0, 5, 7. Red is the low
    // byte, so "255" is pure red and "#F00", read as 000F00, is a dark green.
    const Cas cas[] = {
        {"red", true, clRed},
        {"Red", true, clRed},
        {"DarkSlateGray", true, HtmlColor(0x2F4F4F)},
        {"red ", false, clBlue},   // the default
        {"", true, clBlack},
        {"#1452D2", true, RGB(20, 82, 210)},
        {"x1452D2", true, RGB(20, 82, 210)},
        {"#F00", true, RGB(0, 0x0F, 0)},   // three digits are not expanded
        {"#GG0000", false, clBlue},
        {"#1234567890", false, clBlue},
        {"255", true, TColor(255)},
        {"pas une couleur", false, clBlue},
        {"rgb(255, 0, 0)", true, clRed},
        {"rgb(10,20,30)", true, RGB(10, 20, 30)},
        {"rgb(1, 2, 3, 0.5)", true, RGB(1, 2, 3)},
        {"rgb(256, 257, 258)", true, RGB(0, 1, 2)},   // low bytes
        {"rgb(0.5, 7)", true, RGB(0, 5, 7)},
        {"rgb(12)", true, RGB(12, 0, 0)},
        {"rgb(99999999999999999999, 0, 0)", true, RGB(0xFF, 0, 0)},   // wraps, low byte kept
        {"hsl(120, 100, 50)", true, RGB(0, 255, 0)},
        {"hsl(0, 100%, 50%)", true, RGB(255, 0, 0)},
        {"hsl(240, 100, 25)", true, RGB(0, 0, 128)},
        {"hsl(0, 0, 50)", true, RGB(128, 128, 128)},
        {"hsl(480, 100, 50)", true, RGB(0, 255, 0)},   // hue past a turn
        {"hsl(0, 500, 500)", true, RGB(255, 255, 255)},   // saturation and lightness clamped
        {"(1,2,3)", false, inchange},
        {"ab(1,2,3)", false, inchange},
        {"abc(1,2,3)", false, clBlack},
        {"cmyk(1,2,3)", false, clBlack},
    };
    for (const Cas& c : cas) {
        TColor couleur = inchange;
        EXPECT_EQ(CouleurDepuisTexte(Q(c.texte), couleur, clBlue), c.ok) << c.texte;
        EXPECT_EQ(couleur, c.couleur) << c.texte;
    }

    // One colour fills all four sides. On failure the default replaces the green left by the first
    // call, so the old values do not survive.
    TBorderColors bordures{};
    EXPECT_TRUE(CouleursBordureDepuisTexte(u"green", bordures, clBlue));
    for (TColor c : bordures.Elements) EXPECT_EQ(c, clGreen);
    EXPECT_FALSE(CouleursBordureDepuisTexte(u"vert", bordures, clBlue));
    for (TColor c : bordures.Elements) EXPECT_EQ(c, clBlue);
}

TEST(VWHTMLUtils, Links)
{
    EXPECT_EQ(LireTypeUrl(u"over"), TypeUrlType::utRollOver);
    EXPECT_EQ(LireTypeUrl(u"default"), TypeUrlType::utDefault);
    EXPECT_EQ(LireTypeUrl(u"autre"), TypeUrlType::utDefault);

    TFontStyles styles;
    TColor couleur = clNone;
    AppliquerStyleLien(styles, couleur, TypeUrlType::utDefault, u"http://a", clGray);
    EXPECT_TRUE(styles.Contient(TFontStyle::fsUnderline));
    EXPECT_EQ(couleur, CouleurLienHtml);
    // Starts from the underlined style left by the previous call, to show that roll-over removes
    // it. The type decides the underline and the leading # decides the colour, independently.
    AppliquerStyleLien(styles, couleur, TypeUrlType::utRollOver, u"#ancre", clGray);
    EXPECT_FALSE(styles.Contient(TFontStyle::fsUnderline));
    EXPECT_EQ(couleur, clGray);
}
