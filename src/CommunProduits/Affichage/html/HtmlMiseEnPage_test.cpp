#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "testing/ModeAffichage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include "CommunProduits/Affichage/html/DocumentEssai_test.h"
#include "CommunProduits/Affichage/html/GalerieHtml.h"
#include "CommunProduits/Affichage/html/GalerieTables.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <span>

namespace {

using G = TRecordedPrimitive::Genre;
using Opt = THtmlDocument::TypeDrawOption;
using Err = THtmlDocument::TypeDrawError;

using TMiseEnPage = TDocumentEssai<>;

std::vector<TRect> Rectangles(const TRecordingCanvas& c, G AGenre)
{
    std::vector<TRect> r;
    for (const auto& p : c.DuGenre(AGenre)) r.push_back(p.Rect);
    return r;
}

// The width of a drawn text in the font it was drawn with.
int32_t LargeurTexte(TRecordingCanvas& c, const TRecordedPrimitive& p)
{
    const TFont f = c.Font;
    c.Font = p.Font;
    const int32_t w = c.TextWidth(p.Texte);
    c.Font = f;
    return w;
}

// The first text drawn: where the content box starts.
TPoint PremierTexte(const TRecordingCanvas& c)
{
    const auto t = c.DuGenre(G::TextOut);
    return t.empty() ? TPoint{-1, -1} : t.front().Rect.TopLeft();
}

} // namespace

// Zoom 2 doubles the document margin, margins, borders and left and right paddings; the top
// and bottom paddings stay as written.
TEST(HtmlMiseEnPage, ZoomDeLaBoite)
{
    const char* html = "<div style=\"margin:4px;padding:3px;border:1px solid red\">x</div>";
    TMiseEnPage z1(html), z2(html, 2.0f);
    z1.Dessiner({0, 0, 300, 300});
    z2.Dessiner({0, 0, 300, 300});
    EXPECT_EQ(PremierTexte(z1.c), (TPoint{3 + 4 + 1 + 3, 3 + 4 + 1 + 3}));
    EXPECT_EQ(PremierTexte(z2.c), (TPoint{6 + 8 + 2 + 6, 6 + 8 + 2 + 3}));
    // Border boxes: inset by the margins, shrunk by half the border.
    EXPECT_EQ(z1.N(0)->Rects().at(1).Left, 3 + 4);
    EXPECT_EQ(z2.N(0)->Rects().at(1).Left, 6 + 8 + 1);
    // 10 points, then 20 points, in pixels at 96 DPI.
    EXPECT_EQ(z1.c.DuGenre(G::TextOut).front().Font.Height, -13);
    EXPECT_EQ(z2.c.DuGenre(G::TextOut).front().Font.Height, -27);
    // A zoom below a quarter is refused and the previous one stays.
    z2.d.SetZoomFactor(0.2f);
    EXPECT_EQ(z2.d.ZoomFactor(), 2.0f);
}

TEST(HtmlMiseEnPage, DocumentVide)
{
    TMiseEnPage t("");
    int appels = 0;
    t.d.OnBackgroundReady = [&](THtmlDocument*, TCanvas&, const TRect& r) {
        ++appels;
        EXPECT_EQ(r, (TRect{10, 20, 110, 220}));
    };
    const TRect r = t.Dessiner({10, 20, 110, 220});
    EXPECT_EQ(r, (TRect{10, 20, 110, 20}));
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(Rectangles(t.c, G::FillRect), (std::vector<TRect>{{10, 20, 110, 220}}));
    EXPECT_TRUE(t.erreurs.EstVide());
}

TEST(HtmlMiseEnPage, MesureSansPeinture)
{
    TMiseEnPage t("<div style=\"background-color:#FF0000;border:1px solid blue\">un <b>deux</b> trois</div>");
    const TRect mesure = t.Dessiner({0, 0, 300, 10}, {Opt::doCalcSize});
    EXPECT_TRUE(t.c.Primitives().empty());
    EXPECT_TRUE(t.erreurs.EstVide());   // taller than the rectangle: a measure has no limit
    EXPECT_FALSE(t.d.DocumentLoaded());
    const TRect dessin = t.Dessiner({0, 0, 300, 300});
    EXPECT_EQ(mesure, dessin);
    EXPECT_TRUE(t.d.DocumentLoaded());
    EXPECT_EQ(t.Textes(), (std::vector<QString>{"un ", "deux", " ", "trois"}));
}

// A measure reaches any length: no overflow for a document far taller than 16 bits.
TEST(HtmlMiseEnPage, MesureLongueSansLimite)
{
    QString html;
    for (int i = 0; i < 4000; ++i) html += QStringLiteral("ligne %1<br>").arg(i);
    TMiseEnPage t("");
    t.d.SetHTMLString(html);
    t.d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
    const TRect r = t.Dessiner({0, 0, 300, 300}, {Opt::doCalcSize});
    EXPECT_TRUE(t.erreurs.EstVide());
    EXPECT_GT(r.Bottom, 65535);
    EXPECT_EQ(t.d.FlatChildNodes().back()->Rects().size(), 1u);
}

TEST(HtmlMiseEnPage, HauteurDeLigne)
{
    TMiseEnPage normal("a<br>b"), pourcent("<div style=\"line-height:150%\">a<br>b</div>"),
        facteur("<div style=\"line-height:1.5\">a<br>b</div>");
    for (TMiseEnPage* t : {&normal, &pourcent, &facteur}) t->Dessiner({0, 0, 300, 300});
    const auto ecart = [](const TMiseEnPage& t) {
        const auto x = t.c.DuGenre(G::TextOut);
        return x.at(1).Rect.Top - x.at(0).Rect.Top;
    };
    const int32_t h = ecart(normal) - 6;   // the normal advance is the line plus 6 pixels
    EXPECT_EQ(ecart(pourcent), h * 150 / 100);
    EXPECT_EQ(ecart(facteur), int32_t(1.5 * (h + 6)));
}

// Justified lines: the gaps share the free width, the remainder one pixel each from the left;
// a one-word line, the last line and a line ended by a br keep their natural spacing.
TEST(HtmlMiseEnPage, Justification)
{
    TMiseEnPage t("<div style=\"text-align: justify\">un deux trois quatre cinq six sept huit<br>neuf dix<br>"
                  "onzeonzeonzeonzeonze<br>douze treize</div>");
    t.Dessiner({0, 0, 153, 500});
    const auto x = t.c.DuGenre(G::TextOut);
    std::map<int32_t, std::vector<const TRecordedPrimitive*>> lignes;
    for (const auto& p : x) lignes[p.Rect.Top].push_back(&p);
    ASSERT_GE(lignes.size(), 4u);
    auto it = lignes.begin();
    // First line: stretched to the right edge (150 = 153 - 3 of margin), its last word ends there.
    const auto& l1 = it->second;
    ASSERT_GE(l1.size(), 3u);
    EXPECT_EQ(l1.back()->Rect.Left + LargeurTexte(t.c, *l1.back()), 150);
    EXPECT_GT(l1[1]->Rect.Left, l1[0]->Rect.Left + LargeurTexte(t.c, *l1[0]));
    // Every other line keeps natural spacing: each word starts where the previous one ends.
    for (++it; it != lignes.end(); ++it) {
        const auto& l = it->second;
        for (std::size_t k = 1; k < l.size(); ++k)
            EXPECT_EQ(l[k]->Rect.Left, l[k - 1]->Rect.Left + LargeurTexte(t.c, *l[k - 1])) << qPrintable(l[k]->Texte);
    }
}

// A 100-pixel block with hidden overflow is cut on screen and grows with its content in print.
TEST(HtmlMiseEnPage, DebordementMasque)
{
    QString texte;
    for (int i = 0; i < 40; ++i) texte += QStringLiteral("mot%1 ").arg(i);
    const QByteArray html = ("<div style=\"height:100px;overflow:hidden\">" + texte + "</div><div>apres</div>").toUtf8();
    TMiseEnPage ecran(html.constData()), impression(html.constData());
    const TRect e = ecran.Dessiner({0, 0, 150, 1000});
    const TRect i = impression.Dessiner({0, 0, 150, 1000}, {Opt::doPrintMode});
    EXPECT_EQ(ecran.N(0)->Rects().at(0).Bottom - ecran.N(0)->Rects().at(0).Top, 100);
    EXPECT_FALSE(ecran.N(0)->FullyVisible());
    EXPECT_EQ(ecran.Textes().back(), "apres");   // the sibling after it is still drawn
    EXPECT_GT(impression.N(0)->Rects().at(0).Bottom - impression.N(0)->Rects().at(0).Top, 100);
    EXPECT_GT(i.Bottom, e.Bottom);
    EXPECT_TRUE(ecran.erreurs.EstVide());
}

// A word wider than the whole rectangle goes on its own line, cut with an ellipsis, and the
// next word starts a new line.
TEST(HtmlMiseEnPage, MotTropLarge)
{
    TMiseEnPage t("un anticonstitutionnellement deux");
    t.Dessiner({0, 0, 80, 300});
    const auto x = t.c.DuGenre(G::TextOut);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(x[0].Texte, "un ");
    EXPECT_TRUE(x[1].Texte.endsWith("...")) << qPrintable(x[1].Texte);
    EXPECT_EQ(x[1].Rect.Left, 3);
    EXPECT_GT(x[1].Rect.Top, x[0].Rect.Top);
    EXPECT_LE(t.c.TextWidth(x[1].Texte), 80 - 6);
    EXPECT_EQ(x[2].Rect.Left, 3);
    EXPECT_GT(x[2].Rect.Top, x[1].Rect.Top);
    EXPECT_FALSE(t.N(0)->FullyVisible());
}

// A text that does not fit in the rectangle stops the drawing and reports it.
TEST(HtmlMiseEnPage, DepassementSignale)
{
    TMiseEnPage t("un deux trois quatre cinq six sept huit neuf dix");
    t.Dessiner({0, 0, 60, 40});
    EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
    EXPECT_FALSE(t.d.FullyVisible());
}

TEST(HtmlMiseEnPage, MultiPagesSansHauteurs)
{
    TMiseEnPage t("texte");
    try {
        t.Dessiner({0, 0, 300, 300}, {Opt::doMultiPages});
        FAIL();
    } catch (const EMultiPageException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Il faut d'abord faire appel à GetPagesHeights avant d'utiliser le mode multi-pages"));
    }
}

// Too few page heights: the page without a height is the caller's error, not one more page
// "not finished" for ever; the next printing starts again at the first page.
TEST(HtmlMiseEnPage, PageSansHauteur)
{
    TMiseEnPage t("un<br>deux<br>trois<br>quatre<br>cinq<br>six");
    const int32_t ligne = [&] {
        TMiseEnPage m("un");
        return m.Dessiner({0, 0, 300, 300}, {Opt::doCalcSize}).Height();
    }();
    t.d.SetPagesHeights({2 * ligne});
    t.Dessiner({0, 0, 300, 1000}, {Opt::doMultiPages});
    EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
    try {
        t.Dessiner({0, 0, 300, 1000}, {Opt::doMultiPages});
        FAIL();
    } catch (const EMultiPageException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index page incorrect !"));
    }
    EXPECT_EQ(t.d.PageIndex(), 0);
    t.c.Vider();
    t.Dessiner({0, 0, 300, 1000}, {Opt::doMultiPages});
    EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
    EXPECT_EQ(t.Textes().front(), QStringLiteral("un"));
}

// Pages from the measure's cuts, drawn one after another until the last: far beyond 16 bits.
TEST(HtmlMiseEnPage, ImpressionMultiPages)
{
    constexpr int Lignes = 1800;
    QString html;
    for (int i = 0; i < Lignes; ++i) html += QStringLiteral("ligne %1<br>").arg(i);
    TMiseEnPage t("");
    t.d.SetHTMLString(html);
    t.d.SetDefaultFont(QStringLiteral("Arial"), 30, {});
    const auto& hauteurs = t.d.GetPagesHeights(t.c, {0, 0, 300, 8000}, 8000);
    ASSERT_GE(hauteurs.size(), 9u);
    std::vector<QString> lignes;
    std::size_t pages = 0;
    do {
        t.c.Vider();
        t.Dessiner({0, 0, 300, 8000}, {Opt::doMultiPages, Opt::doPrintMode});
        ++pages;
        for (const auto& p : t.c.DuGenre(G::TextOut))
            if (p.Rect.Top >= 3 && p.Rect.Top < 8000) lignes.push_back(p.Texte);
    } while (t.erreurs.Contient(Err::deNotFinished) && pages < 100);
    EXPECT_EQ(pages, hauteurs.size());
    // Every line once, in order, on some page, the last ones far below 65535 pixels.
    std::vector<QString> attendu;
    for (int i = 0; i < Lignes; ++i) {
        attendu.push_back(QStringLiteral("ligne "));
        attendu.push_back(QString::number(i));
    }
    ASSERT_EQ(lignes.size(), attendu.size());
    for (std::size_t k = 0; k < lignes.size(); ++k) ASSERT_EQ(lignes[k], attendu[k]) << k;
    TMiseEnPage mesure("");
    mesure.d.SetHTMLString(html);
    mesure.d.SetDefaultFont(QStringLiteral("Arial"), 30, {});
    EXPECT_GT(mesure.Dessiner({0, 0, 300, 8000}, {Opt::doCalcSize}).Bottom, 65535);
}

// Inline borders: a wrapped span is framed line by line; a strong never frames; four equal
// sides make one rectangle (rounded with a radius), different sides four lines; the outline
// comes only with a border; two pixels follow a framed inline.
TEST(HtmlMiseEnPage, BorduresEnLigne)
{
    {
        TMiseEnPage t("<span style=\"border:1px solid red\">un deux trois quatre cinq six</span>");
        t.Dessiner({0, 0, 100, 300});
        EXPECT_EQ(Rectangles(t.c, G::Rectangle).size(), 2u);
    }
    {
        TMiseEnPage t("<strong style=\"border:1px solid red\">un</strong>");
        t.Dessiner({0, 0, 100, 300});
        EXPECT_TRUE(Rectangles(t.c, G::Rectangle).empty());
    }
    {
        TMiseEnPage t("<span style=\"border:1px solid red;border-left:2px solid blue\">un</span>");
        t.Dessiner({0, 0, 100, 300});
        EXPECT_TRUE(Rectangles(t.c, G::Rectangle).empty());
        EXPECT_EQ(t.c.DuGenre(G::Line).size(), 4u);
    }
    {
        TMiseEnPage t("<span style=\"border:1px solid red;border-radius:4px\">un</span>");
        t.Dessiner({0, 0, 100, 300});
        EXPECT_TRUE(Rectangles(t.c, G::Rectangle).empty());
        EXPECT_FALSE(t.c.DuGenre(G::DrawPathGP).empty());
    }
    {
        TMiseEnPage sans("<span style=\"outline:1px solid red\">un</span>"),
            avec("<span style=\"outline:1px solid red;border:1px solid blue\">un</span>");
        sans.Dessiner({0, 0, 100, 300});
        avec.Dessiner({0, 0, 100, 300});
        EXPECT_TRUE(Rectangles(sans.c, G::Rectangle).empty());
        EXPECT_EQ(Rectangles(avec.c, G::Rectangle).size(), 2u);
    }
    {
        TMiseEnPage nu("<span>un</span>x"), cadre("<span style=\"border:1px solid red\">un</span>x");
        nu.Dessiner({0, 0, 100, 300});
        cadre.Dessiner({0, 0, 100, 300});
        EXPECT_EQ(cadre.c.DuGenre(G::TextOut).at(1).Rect.Left, nu.c.DuGenre(G::TextOut).at(1).Rect.Left + 2 + 2);
    }
}

// Cells: the table's cell padding reaches them, a coloured cell is filled, and a th without
// colours is grey with the theme's text colour.
TEST(HtmlMiseEnPage, Cellules)
{
    {
        TMiseEnPage t("<table cellpadding=\"4\"><tr><td>a</td></tr></table>");
        t.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(PremierTexte(t.c), (TPoint{3 + 4, 3 + 4}));
        EXPECT_EQ(Rectangles(t.c, G::FillRect).size(), 1u);   // the document's background only
    }
    {
        // A coloured cell stops before its table: the default cell padding of 1.
        TMiseEnPage t("<table cellpadding=\"4\"><tr><td style=\"background-color:#00FF00\">a</td></tr></table>");
        t.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(PremierTexte(t.c), (TPoint{3 + 1, 3 + 1}));
        const auto f = t.c.DuGenre(G::FillRect);
        ASSERT_GE(f.size(), 2u);
        EXPECT_EQ(f[1].Brush.Color, TColor(0x00FF00));
        EXPECT_EQ(f[1].Rect, t.N(2)->Rects().at(1));
    }
    {
        TMiseEnPage t("<table><tr><th>a</th></tr></table>");
        t.Dessiner({0, 0, 300, 300});
        const auto f = t.c.DuGenre(G::FillRect);
        ASSERT_GE(f.size(), 2u);
        EXPECT_EQ(f[1].Brush.Color, CouleurGrise());
        EXPECT_EQ(t.c.DuGenre(G::TextOut).at(0).Font.Color, CouleurTexte(true));
    }
}

// A height in percent under a table is lost: the block takes its content's height.
TEST(HtmlMiseEnPage, PourcentagePerduSousTable)
{
    TMiseEnPage t("<div style=\"height:200px\"><div style=\"height:50%\">a</div><table><tr><td><div style=\"height:50%\">b</div></td></tr></table></div>");
    t.Dessiner({0, 0, 300, 500});
    const TRect a = t.N(1)->Rects().at(0), b = t.N(6)->Rects().at(0);
    EXPECT_EQ(a.Bottom - a.Top, 100);
    EXPECT_LT(b.Bottom - b.Top, 100);
}

// The walk of the tree is bounded by the parser's depth: a document nested as deep as it allows,
// with backgrounds and alignments at every level, lays out and draws.
TEST(HtmlMiseEnPage, ProfondeurBornee)
{
    QString html;
    for (int i = 0; i < 200; ++i)
        html += i % 2 ? QStringLiteral("<span style=\"background-color:#FFFF00;border:1px solid red\">x ")
                      : QStringLiteral("<div style=\"text-align: justify;background-color:#00FFFF\">y ");
    TMiseEnPage t("");
    t.d.SetHTMLString(html);
    t.d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
    t.Dessiner({0, 0, 3000, 3000}, {Opt::doCalcSize});
    int32_t profondeur = 0;
    for (const THtmlContent* n : t.d.FlatChildNodes()) profondeur = std::max<int32_t>(profondeur, n->Niveau());
    EXPECT_LE(profondeur, THtmlDocument::ProfondeurMax + 1);
    t.Dessiner({0, 0, 3000, 3000});
    EXPECT_FALSE(t.c.DuGenre(G::TextOut).empty());
}

TEST(HtmlMiseEnPage, Decoupage)
{
    struct Cas
    {
        const char* Texte;
        std::vector<std::pair<QString, bool>> Morceaux;
    };
    const Cas cas[] = {
        {"un deux", {{"un ", false}, {"deux", false}}},
        {"porte-monnaie", {{"porte-", false}, {"monnaie", false}}},
        {"fin. Suite", {{"fin. ", false}, {"Suite", false}}},
        {"dit \u00ABoui\u00BB !", {{"dit ", false}, {"\u00ABoui\u00BB !", false}}},
        {"a\rb", {{"a", true}, {"b", false}}},
        {" , x", {{" , ", false}, {"x", false}}},
    };
    for (const Cas& c : cas) EXPECT_EQ(DetailHtmlLignesTexte::Decouper(QString::fromUtf8(c.Texte)), c.Morceaux) << c.Texte;
}

// A repaint of one node writes it where the last drawing left it, over its own rectangles.
TEST(HtmlMiseEnPage, RedessinDUnNoeud)
{
    TMiseEnPage t("<div>un <span style=\"color:#0000FF\">deux</span> trois</div>");
    t.Dessiner({0, 0, 300, 300});
    const auto avant = t.c.DuGenre(G::TextOut);
    THtmlContent* texte = t.N(3);
    ASSERT_EQ(texte->Parent()->TypeToString(), "span");
    t.c.Vider();
    t.d.ReDrawNode(texte);
    const auto apres = t.c.DuGenre(G::TextOut);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_EQ(apres[0].Texte, "deux");
    EXPECT_EQ(apres[0].Rect.TopLeft(), avant[1].Rect.TopLeft());
    EXPECT_EQ(apres[0].Font.Color, avant[1].Font.Color);
    // Nothing is repainted before a drawing, nor a node that drew nothing.
    TMiseEnPage neuf("<span>x</span>");
    neuf.d.PrepareDocument();
    neuf.d.ReDrawNode(neuf.N(0));
    EXPECT_TRUE(neuf.c.Primitives().empty());
}

TEST(HtmlMiseEnPage, CadresDeMiseAuPoint)
{
    TMiseEnPage t("<div>un <span>deux</span></div>");
    t.Dessiner({0, 0, 300, 300}, {Opt::doCalcSize});
    t.d.ShowDebugBorders(t.c, true, true);
    EXPECT_TRUE(t.c.Primitives().empty());   // only after a painting
    t.Dessiner({0, 0, 300, 300});
    t.c.Vider();
    t.d.ShowDebugBorders(t.c, true, false);
    const auto blocs = t.c.DuGenre(G::Rectangle);
    ASSERT_EQ(blocs.size(), 2u);
    EXPECT_EQ(blocs[0].Pen.Color, clAqua);
    EXPECT_EQ(blocs[0].Rect, t.N(0)->Rects()[0]);
    t.c.Vider();
    t.d.ShowDebugBorders(t.c, false, true);
    for (const auto& p : t.c.DuGenre(G::Rectangle)) EXPECT_EQ(p.Pen.Color, clLime);
    EXPECT_EQ(t.c.DuGenre(G::Rectangle).size(), 2u);   // "un " and the span's text: a container has none
}

// The viewer keeps every piece a text drew, separators included, in drawing order.
TEST(HtmlMiseEnPage, MorceauxDuVisualiseur)
{
    TMiseEnPage t("Bonjour, le monde ! Fin.");
    t.Dessiner({0, 0, 300, 300}, {Opt::doViewerMode});
    EXPECT_EQ(static_cast<THtmlInLine*>(t.N(0))->TextArray(), (std::vector<QString>{"Bonjour, ", "le ", "monde ! ", "Fin."}));
    t.Dessiner({0, 0, 300, 300});
    EXPECT_TRUE(static_cast<THtmlInLine*>(t.N(0))->TextArray().empty());
}

TEST(HtmlMiseEnPage, SansRetourALaLigne)
{
    TMiseEnPage t("<div style=\"white-space:nowrap;overflow:hidden\">un deux trois quatre cinq six</div>apres");
    t.Dessiner({0, 0, 80, 300});
    const auto x = t.c.DuGenre(G::TextOut);
    ASSERT_GE(x.size(), 2u);
    for (std::size_t k = 0; k + 1 < x.size(); ++k) EXPECT_EQ(x[k].Rect.Top, x[0].Rect.Top) << qPrintable(x[k].Texte);
    EXPECT_LT(x.size(), 7u);
    EXPECT_FALSE(t.N(1)->FullyVisible());
    EXPECT_EQ(x.back().Texte, "apres");
    EXPECT_GT(x.back().Rect.Top, x[0].Rect.Top);
}

// Each br makes a line, even at the start of one; paragraphs are one blank line apart, and
// touch in compact mode.
TEST(HtmlMiseEnPage, LignesEtParagraphes)
{
    TMiseEnPage br("a<br>b<br><br>c");
    br.Dessiner({0, 0, 300, 300});
    const auto x = br.c.DuGenre(G::TextOut);
    ASSERT_EQ(x.size(), 3u);
    const int32_t ligne = x[1].Rect.Top - x[0].Rect.Top;
    EXPECT_EQ(x[2].Rect.Top - x[1].Rect.Top, 2 * ligne);

    TMiseEnPage p("<p>a</p><p>b</p>"), compact("<p>a</p><p>b</p>");
    p.Dessiner({0, 0, 300, 300});
    compact.Dessiner({0, 0, 300, 300}, {Opt::doCompactMode});
    const auto px = p.c.DuGenre(G::TextOut), cx = compact.c.DuGenre(G::TextOut);
    EXPECT_EQ(px[1].Rect.Top - px[0].Rect.Top, 2 * ligne);
    EXPECT_EQ(cx[1].Rect.Top - cx[0].Rect.Top, ligne);
    EXPECT_EQ(cx[0].Rect.Top, 3);
}

// A coloured block is filled over its border box before its text is painted over it.
TEST(HtmlMiseEnPage, FondDeBloc)
{
    TMiseEnPage t("<div style=\"background-color:#00FFFF;border:1px solid blue\">un deux</div>");
    t.Dessiner({0, 0, 300, 300});
    const auto& prims = t.c.Primitives();
    std::size_t remplissage = prims.size(), texte = prims.size();
    for (std::size_t k = 0; k < prims.size(); ++k) {
        if (prims[k].Type == G::FillRect && prims[k].Brush.Color == HtmlColor(0x00FFFF) && remplissage == prims.size()) remplissage = k;
        if (prims[k].Type == G::TextOut && texte == prims.size()) texte = k;
    }
    ASSERT_LT(remplissage, prims.size());
    EXPECT_LT(remplissage, texte);
    EXPECT_EQ(prims[remplissage].Rect, t.N(0)->Rects()[1]);
    EXPECT_EQ(t.c.DuGenre(G::TextOut).size(), 2u);   // each word once: the first pass only measures
}

TEST(HtmlMiseEnPage, CouleursFixesEtErreurs)
{
    THtmlDocument d;
    d.SetCouleursAuto(false);
    EXPECT_EQ(d.PressedFrameColor(), TColor(0x808080));
    EXPECT_EQ(d.ChipsColor(), TColor(0xC0C0C0));
    EXPECT_EQ(d.FieldTextColor(), clBlack);
    EXPECT_EQ(d.WindowColor(), clWhite);
    {
        // the dark mode's chip under its white text
        const bool ancien = GestionThemesVCL().ModeSombre;
        GestionThemesVCL().ModeSombre = true;
        d.SetCouleursAuto(true);
        EXPECT_GE(RapportContraste(d.ChipsColor(), d.FieldTextColor()), 4.5);
        d.SetCouleursAuto(false);
        GestionThemesVCL().ModeSombre = ancien;
    }
    try {
        d.GetLineHeight();
        FAIL();
    } catch (const EContentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Null content !"));
    }
}

// Shapes: anti-aliased paths on screen, plain canvas shapes in print.
TEST(HtmlMiseEnPage, Formes)
{
    for (const bool impression : {false, true}) {
        TMiseEnPage t("x");
        t.Dessiner({0, 0, 100, 100}, impression ? THtmlDocument::TypeDrawOptions{Opt::doPrintMode} : THtmlDocument::TypeDrawOptions{});
        t.c.Vider();
        t.d.RoundRectangle({0, 0, 40, 20}, 8);
        t.c.Brush.Style = TBrushStyle::bsClear;
        t.d.Ellipse({0, 0, 10, 10}, 0);
        t.d.Line({0, 0}, {10, 10});
        if (impression) {
            EXPECT_EQ(t.c.DuGenre(G::Polygon).size(), 1u);
            EXPECT_EQ(t.c.DuGenre(G::Ellipse).size(), 1u);
            EXPECT_EQ(t.c.DuGenre(G::Line).size(), 1u);
            EXPECT_TRUE(t.c.DuGenre(G::DrawPathGP).empty());
        } else {
            EXPECT_TRUE(t.c.DuGenre(G::Polygon).empty());
            EXPECT_EQ(t.c.DuGenre(G::FillPathGP).size(), 1u);   // the rounded rectangle; the ellipse has no fill
            EXPECT_EQ(t.c.DuGenre(G::DrawPathGP).size(), 3u);
        }
    }
}

// Text written directly in the document takes the theme's text colour, as any other node's.
TEST(HtmlMiseEnPage, TexteDuDocumentEnModeSombre)
{
    const bool ancien = GestionThemesVCL().ModeSombre;
    GestionThemesVCL().ModeSombre = true;
    TMiseEnPage t("texte <b>gras</b>");
    t.Dessiner({0, 0, 300, 300});
    const auto x = t.c.DuGenre(G::TextOut);
    const TColor attendue = CouleurTexte(true);
    GestionThemesVCL().ModeSombre = ancien;
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[0].Font.Color, x[1].Font.Color);
    EXPECT_EQ(x[0].Font.Color, attendue);
}

// In print, fonts and scaled lengths follow the printer's resolution over 96.
TEST(HtmlMiseEnPage, ImpressionALaResolutionDeLImprimante)
{
    TMiseEnPage t("<div style=\"border:1px solid red\">x</div>");
    t.d.SetPPICanvas(300);
    t.Dessiner({0, 0, 3000, 3000}, {Opt::doPrintMode});
    const auto x = t.c.DuGenre(G::TextOut);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].Font.Height, -42);   // 10 points at 300 pixels per inch
    // The document margin of 3 design pixels, then the 1-pixel border, also at the printer's scale.
    EXPECT_EQ(x[0].Rect.TopLeft(), (TPoint{9 + 3, 9 + 3}));
    EXPECT_EQ(t.d.CnvsFontRatio(), 300.0 / 96.0);
}

// A cell one line high: the word that no longer fits is cut with an ellipsis on that line,
// and the drawing reports that the text did not fit.
TEST(HtmlMiseEnPage, CelluleDUneLigne)
{
    TMiseEnPage t("Lundi matin cours de mathématiques");
    t.Dessiner({0, 0, 120, 24});
    const auto x = t.c.DuGenre(G::TextOut);
    ASSERT_GE(x.size(), 2u);
    for (const auto& p : x) EXPECT_EQ(p.Rect.Top, 3) << qPrintable(p.Texte);
    EXPECT_TRUE(x.back().Texte.endsWith("...")) << qPrintable(x.back().Texte);
    EXPECT_LT(x.back().Rect.Left, 120 - 3);
    EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
}

// A background pass measures the children before painting them: aligned and justified lines
// land where they land without a background.
TEST(HtmlMiseEnPage, FondEtAlignement)
{
    for (const char* alignement : {"justify", "right", "center"}) {
        SCOPED_TRACE(alignement);
        const QByteArray texte = "un deux trois quatre cinq six sept huit neuf dix onze douze</div>";
        TMiseEnPage nu(("<div style=\"text-align: " + QByteArray(alignement) + "\">" + texte).constData()),
            fond(("<div style=\"background-color:#FFFF00;text-align: " + QByteArray(alignement) + "\">" + texte).constData());
        nu.Dessiner({0, 0, 150, 500});
        fond.Dessiner({0, 0, 150, 500});
        std::vector<TPoint> a, b;
        for (const auto& p : nu.c.DuGenre(G::TextOut)) a.push_back(p.Rect.TopLeft());
        for (const auto& p : fond.c.DuGenre(G::TextOut)) b.push_back(p.Rect.TopLeft());
        EXPECT_EQ(a, b);
        EXPECT_GT(a.size(), 10u);
    }
}

namespace {

// Nothing painted past AMaxX: a text's extent, or the clip it was painted through.
void VerifierRienAuDela(const TRecordingCanvas& c, int32_t AMaxX)
{
    for (const auto& p : c.Primitives()) {
        if (p.Type != G::TextOut && p.Type != G::TextRect) continue;
        const int32_t droite = p.Clip ? std::min(p.Clip->Right, p.Rect.Right) : p.Rect.Right;
        EXPECT_LE(droite, AMaxX) << qPrintable(p.Texte) << " at " << p.Rect.Left;
    }
}

} // namespace

// The last line is the flow's, not one text run's: once a piece is cut there, the runs that
// follow (each in its own node) are not piled up past the right edge, and the drawing says it
// did not finish.
TEST(HtmlMiseEnPage, DerniereLigneDuFlux)
{
    struct TCas
    {
        QString Html;
        TRect Rect;
    };
    const TCas cas[] = {
        {QStringLiteral("x<i></i>").repeated(3000), {0, 0, 300, 1000}},
        {QStringLiteral("<b>x").repeated(30'000), {0, 0, 300, 1000}},
        {QStringLiteral("Lundi <b>matin</b> cours <i>de</i> mathématiques <b>et</b> de physique"), {0, 0, 120, 24}},
    };
    for (const auto& [html, rect] : cas) {
        SCOPED_TRACE(qPrintable(html.left(40)));
        for (const auto options : {THtmlDocument::TypeDrawOptions{Opt::doCalcSize}, THtmlDocument::TypeDrawOptions{}}) {
            TMiseEnPage t(html);
            const TRect r = t.Dessiner(rect, options);
            EXPECT_LE(r.Right, rect.Right);
            // A measure has no bottom: only the painting runs out of lines.
            if (options.EstVide()) {
                EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
            }
            VerifierRienAuDela(t.c, rect.Right);
        }
    }
    // What fits is finished.
    TMiseEnPage t(QStringLiteral("x<i></i>").repeated(30));
    const TRect r = t.Dessiner({0, 0, 300, 1000});
    EXPECT_FALSE(t.erreurs.Contient(Err::deNotFinished));
    EXPECT_LE(r.Right, 300);
}

// Text kept on one line (nowrap) that passes the right edge is cut there, and reported.
TEST(HtmlMiseEnPage, SansRetourCoupeAuBord)
{
    TMiseEnPage t("<span style=\"white-space: nowrap\">un deux trois quatre cinq six sept huit neuf dix</span>");
    const TRect r = t.Dessiner({0, 0, 100, 200});
    EXPECT_LE(r.Right, 100);
    EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
    VerifierRienAuDela(t.c, 100);
}

// In dark mode, text without a colour of its own is painted black or white, whichever reads
// on the background it lies on: a light cell, a light block, a highlighted passage.
TEST(HtmlMiseEnPage, TexteLisibleSurFondClair)
{
    const bool ancien = GestionThemesVCL().ModeSombre;
    GestionThemesVCL().ModeSombre = true;
    TMiseEnPage t("<table><tr><td style=\"background-color:#FFF0C8\">cellule</td><td>nue</td></tr></table>"
                  "<div style=\"background-color:#E0FFE0\">bloc <span style=\"background-color:#303030\">sombre</span></div>"
                  "<span style=\"color:#808080\">gris voulu</span>");
    t.Dessiner({0, 0, 400, 400});
    const TColor texte = CouleurTexte(true);
    GestionThemesVCL().ModeSombre = ancien;
    EXPECT_EQ(t.Texte(QStringLiteral("cellule")).Font.Color, clBlack);
    EXPECT_EQ(t.Texte(QStringLiteral("bloc ")).Font.Color, clBlack);
    EXPECT_EQ(t.Texte(QStringLiteral("sombre")).Font.Color, texte);
    EXPECT_EQ(t.Texte(QStringLiteral("nue")).Font.Color, texte);
    // The author's colour stays the author's.
    EXPECT_EQ(t.Texte(QStringLiteral("gris ")).Font.Color, TColor(0x808080));
}


// In dark mode a link stays blue: as it is on black, made lighter on a grey ground, just enough to
// read there; the light mode keeps the theme's blue.
TEST(HtmlMiseEnPage, LienLisibleSurFondGris)
{
    const bool ancien = GestionThemesVCL().ModeSombre;
    GestionThemesVCL().ModeSombre = true;
    TMiseEnPage t("<div style=\"background-color:#000000\"><a href=\"x\">noir</a></div>"
                  "<div style=\"background-color:#4B4B4B\"><a href=\"x\">gris</a></div>"
                  "<div style=\"background-color:#6B6E77\"><font color=\"#FF0000\">rouge</font></div>");
    t.Dessiner({0, 0, 400, 400});
    const TColor lien = CouleurLien();
    GestionThemesVCL().ModeSombre = ancien;
    EXPECT_EQ(t.Texte(QStringLiteral("noir")).Font.Color, lien);
    const TColor gris = ColorToRGB(t.Texte(QStringLiteral("gris")).Font.Color);
    EXPECT_GE(RapportContraste(gris, HtmlColor(0x4B4B4B)), THtmlDocument::ContrasteMinimal);
    EXPECT_LT(RapportContraste(gris, HtmlColor(0x4B4B4B)), 6.0) << "lighter than needed";
    EXPECT_GT(GetBValue(gris), GetRValue(gris)) << "no longer blue";
    // the dark mode's own red on the cells' grey, where only a near white reads
    const TColor rouge = ColorToRGB(t.Texte(QStringLiteral("rouge")).Font.Color);
    EXPECT_GE(RapportContraste(rouge, HtmlColor(0x6B6E77)), THtmlDocument::ContrasteMinimal);
    EXPECT_GE(GetRValue(rouge), GetBValue(rouge)) << "turned blue";
}

// Every snippet of the gallery pages, drawn in dark mode as the gallery draws it: text whose
// colour the author did not give reads on the background painted under it.
TEST(HtmlMiseEnPage, GalerieSombreLisible)
{
    const ModeAffichage mode(true);
    struct TPage
    {
        std::span<const char* const> Extraits;
        std::vector<std::pair<int32_t, float>> Largeurs;
    };
    const TPage pages[] = {{ExtraitsHtml(), {{260, 1.0f}, {520, 2.0f}}},
                           {ExtraitsHtmlRoutines(), {{260, 1.0f}, {520, 2.0f}}},
                           {TablesHtml(), {{440, 1.0f}, {220, 1.0f}}}};
    int verifies = 0;
    for (const TPage& page : pages) {
        for (const char* extrait : page.Extraits) {
            for (const auto& [largeur, zoom] : page.Largeurs) {
                SCOPED_TRACE(extrait);
                THtmlDocument d;
                d.SetHTMLString(QString::fromUtf8(extrait));
                d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
                d.SetZoomFactor(zoom);
                // Colours written in the text, before the layout passes them down.
                std::set<const THtmlContent*> colores;
                for (const THtmlContent* n : d.FlatChildNodes())
                    for (const THtmlContent* a = n; a && a != &d; a = a->Parent())
                        if (TLecteurNoeudHtml::Colors(a)[TypeFontColorStyle::fcsFont] != clNone) colores.insert(n);
                TRecordingCanvas c{TRect{0, 0, 1200, 3000}};
                THtmlDocument::TypeDrawErrors erreurs;
                const TRect mesure = d.Draw(c, {0, 0, largeur, 3000}, {Opt::doCalcSize}, erreurs);
                d.Draw(c, {0, 0, largeur, mesure.Bottom}, {}, erreurs);
                const auto& prims = c.Primitives();
                for (const THtmlContent* n : d.FlatChildNodes()) {
                    const auto* i = dynamic_cast<const THtmlInLine*>(n);
                    if (!i || i->InLineType() != TypeHtmlInLine::hiText || colores.contains(n)) continue;
                    for (const TRect& r : n->Rects()) {
                        // The text painted there, and the last fill under its middle before it.
                        const auto texte = std::find_if(prims.begin(), prims.end(), [&](const TRecordedPrimitive& p) {
                            return p.Type == G::TextOut && p.Rect.TopLeft() == r.TopLeft();
                        });
                        if (texte == prims.end()) continue;
                        const TPoint milieu{(texte->Rect.Left + texte->Rect.Right) / 2,
                                            (texte->Rect.Top + texte->Rect.Bottom) / 2};
                        TColor fond = clNone;
                        for (auto p = prims.begin(); p != texte; ++p)
                            if ((p->Type == G::FillRect || (p->Type == G::Rectangle && p->Brush.Style != TBrushStyle::bsClear))
                                && p->Rect.Contains(milieu))
                                fond = p->Brush.Color;
                        ASSERT_NE(fond, clNone) << texte->Texte.toStdString();
                        EXPECT_GE(RapportContraste(texte->Font.Color, fond), THtmlDocument::ContrasteMinimal)
                            << texte->Texte.toStdString() << " " << std::hex << ColorToRGB(texte->Font.Color) << " sur "
                            << ColorToRGB(fond);
                        ++verifies;
                    }
                }
            }
        }
    }
    // The pages hold text to check.
    EXPECT_GT(verifies, 100);
}

// Nothing is measured past the given width, whatever the text asks: fields wrapping in a
// field set, a turned word longer than the line (cut, and said so), borders wider than the
// page around an empty box.
TEST(HtmlMiseEnPage, BordDroitTenu)
{
    struct TCas
    {
        QString Html;
        bool Coupe;
    };
    const TCas cas[] = {
        {QStringLiteral("<fieldset style=\"border:1px solid red\"><input type=\"text\" value=\"Nom\" size=\"12\">"
                        "<input type=\"button\" value=\"Valider\"><input type=\"submit\" value=\"OK\" down disabled>"
                        "<input type=\"flat\" value=\"Plat\" style=\"text-align:right\"><select>deux"),
         false},
        {QStringLiteral("<h1 style=\"transform: rotate(-45deg)\">") + QString(200, u'x') + QStringLiteral("</h1>"), true},
        {QStringLiteral("<div style=\"margin: 2px 4px; border: 166666666666666666666px solid red\"></div>"), false},
        // The room left after a framed inline is spacing, not ink: at the edge it must not
        // push the measure past the width.
        {QString(200, u'x') + QStringLiteral(" <img style=\"border:1px\">"), false},
        {QString(200, u'x') + QStringLiteral("<span style=\"border:1px solid red\"></span>"), false},
        {QStringLiteral("<caption>[<textarea cols=\"63\">\r</textarea>"), false},
    };
    for (const auto& [html, coupe] : cas) {
        SCOPED_TRACE(qPrintable(html.left(60)));
        for (const auto options : {THtmlDocument::TypeDrawOptions{Opt::doCalcSize}, THtmlDocument::TypeDrawOptions{}}) {
            TMiseEnPage t(html);
            const TRect r = t.Dessiner({0, 0, 300, 400}, options);
            EXPECT_LE(r.Right, 300);
            if (coupe) {
                EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
            }
        }
    }
}

namespace {

// Half the font height per character, whatever the font: the line breaks below do not move
// with the fonts installed.
class TCanvasChasseFixe : public TRecordingCanvas
{
public:
    using TRecordingCanvas::TRecordingCanvas;
    TSize TextExtent(const QString& ATexte) const override
    {
        const int32_t h = std::clamp(Font.Height < 0 ? -Font.Height : Font.Height, 1, 400);
        return {int32_t(ATexte.size()) * std::max(1, h / 2), h + h / 4};
    }
};

} // namespace

// A centred caption inside another, its first word glued to the next inline's text: the
// painting breaks its lines elsewhere than the measure that gave each line its offset, and a
// later line's offset pushed a long word 15 pixels past the right edge.
TEST(HtmlMiseEnPage, LigneCentreeDansLaLargeur)
{
    const QString html = QStringLiteral("<caption>Lxredle><input type=\"checkbox\"> Actifnput >obli\"><caption>Légende<v>"
                                        "ivAa\"x\" rxid red\"&gt;&lt;#\" ornasuptc")
        + QString(25, u'.') + QStringLiteral("h\" checke") + QString(50, u'.');
    THtmlDocument d;
    d.SetHTMLString(html);
    TCanvasChasseFixe c({0, 0, 300, 400});
    THtmlDocument::TypeDrawErrors erreurs;
    EXPECT_LE(d.Draw(c, {0, 0, 300, 400}, {Opt::doCalcSize}, erreurs).Right, 300);
    const TRect r = d.Draw(c, {0, 0, 300, 400}, {}, erreurs);
    EXPECT_LE(r.Right, 300);
    VerifierRienAuDela(c, 300);
    // The long word is painted whole.
    bool entier = false;
    for (const auto& p : c.Primitives())
        if (p.Type == G::TextOut && p.Texte.startsWith(u"ornasuptc")) entier = p.Rect.Right - p.Rect.Left >= 170;
    EXPECT_TRUE(entier);
}

// A cell with a ground paints its content after measuring it, and the painting breaks the lines
// of the captions nested in it elsewhere than the measure: the last text finds no room then, and
// the drawing says it is not finished (it said finished with that text nowhere).
TEST(HtmlMiseEnPage, FondPeintApresMesureSignaleLeTexteSansPlace)
{
    THtmlDocument d;
    d.SetHTMLString(QStringLiteral("<table><tr><td style=\"background-color:red\"><caption>al<td>t><caption>r<td>/"));
    TCanvasChasseFixe c({0, 0, 300, 400});
    THtmlDocument::TypeDrawErrors erreurs;
    d.Draw(c, {0, 0, 300, 400}, {Opt::doCalcSize}, erreurs);
    erreurs = {};
    d.Draw(c, {0, 0, 300, 400}, {}, erreurs);
    const THtmlContent* barre = nullptr;
    for (const THtmlContent* n : d.FlatChildNodes())
        if (const auto* i = dynamic_cast<const THtmlInLine*>(n); i && i->ClearText() == u"/") barre = n;
    ASSERT_NE(barre, nullptr);
    EXPECT_TRUE(!barre->Rects().empty() || erreurs.Contient(Err::deNotFinished));
}

// A red text, and a red letter of a glyph, read on the ground under them in both modes, red still:
// a block's grey, and the cell's ground under a document drawn without its own (a tree's row).
TEST(HtmlMiseEnPage, RougeLisibleSurLeFondDessousDansLesDeuxModes)
{
    struct Cas
    {
        const char* Html;
        const char* Texte;
        TColor Fond;        // the block's, or the one given for a document drawn without its own
        bool Transparent;
    };
    const Cas cas[] = {
        {"<div style=\"background-color:#E2E2E2\"><span style=\"color:red\">bloc</span></div>", "bloc",
         HtmlColor(0xE2E2E2), false},
        {"<span style=\"color:red\">rangée</span>", "rangée", HtmlColor(0xE2E2E2), true},
        {"<span style=\"color:red\">rangée</span>", "rangée", HtmlColor(0x4B4B4B), true},
        {"<ornafont ornacode=\"A\" style=\"color: red\"/>", "A", clWhite, false},
    };
    for (const bool sombre : {false, true})
        for (const Cas& k : cas) {
            const bool ancien = GestionThemesVCL().ModeSombre;
            GestionThemesVCL().ModeSombre = sombre;
            TMiseEnPage t(k.Html);
            if (k.Transparent) t.d.SetFondSousDocument(k.Fond);
            t.Dessiner({0, 0, 400, 100}, k.Transparent ? THtmlDocument::TypeDrawOptions{Opt::doDoNotEraseBkg}
                                                      : THtmlDocument::TypeDrawOptions{});
            GestionThemesVCL().ModeSombre = ancien;
            const TRecordedPrimitive p = t.Texte(QString::fromUtf8(k.Texte));
            ASSERT_NE(p.Rect.Left, -1) << k.Html;
            const TColor c = ColorToRGB(p.Font.Color);
            if (!k.Transparent && sombre && k.Fond == clWhite) continue;   // the dark page is not white
            EXPECT_GE(RapportContraste(c, k.Fond), THtmlDocument::ContrasteMinimal) << sombre << " " << k.Html;
            EXPECT_GE(GetRValue(c), std::max(GetGValue(c), GetBValue(c)) + 40) << sombre << " " << k.Html << " no longer red";
        }
}
