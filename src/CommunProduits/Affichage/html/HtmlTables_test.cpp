#include "CommunProduits/Affichage/html/HtmlTables.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include "CommunProduits/Affichage/html/DocumentEssai_test.h"
#include "CommunProduits/Affichage/html/GalerieTables.h"

#include <QElapsedTimer>
#include <limits>
#include <map>
#include <tuple>
#include <gtest/gtest.h>

namespace {

using G = TRecordedPrimitive::Genre;
using TL = TTableManager::TypeTableLayout;
using Opt = THtmlDocument::TypeDrawOption;
using Err = THtmlDocument::TypeDrawError;

// A table document: the routines' test document, drawn 600 pixels wide by default.
struct TTable : TDocumentEssai<>
{
    using TDocumentEssai::TDocumentEssai;
    TRect Dessiner(int32_t ALargeur = 600, THtmlDocument::TypeDrawOptions AOptions = {})
    {
        return d.Draw(c, {0, 0, ALargeur, 2000}, AOptions, erreurs);
    }
    // The n-th node of the given tag, in document order.
    THtmlBlock* Bloc(const char* ATag, int n = 0) const
    {
        for (THtmlContent* x : d.FlatChildNodes())
            if (x->EstBloc() && x->TypeToString() == QLatin1StringView(ATag) && n-- == 0) return static_cast<THtmlBlock*>(x);
        return nullptr;
    }
    TTableManager& Tm(int n = 0) const { return *Bloc("table", n)->TableManager(); }
    const TRecordedPrimitive* Texte(const char* ATexte) const
    {
        for (const auto& p : c.Primitives())
            if (p.Type == G::TextOut && p.Texte == QLatin1StringView(ATexte)) return &p;
        return nullptr;
    }
};

QString Q(const char* s) { return QString::fromUtf8(s); }

TRect Agrandi(TRect r, int32_t d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

std::vector<TRect> Rectangles(const TRecordingCanvas& c)
{
    std::vector<TRect> r;
    for (const auto& p : c.DuGenre(G::Rectangle)) r.push_back(p.Rect);
    return r;
}

bool Contient(const std::vector<TRect>& v, const TRect& r) { return std::find(v.begin(), v.end(), r) != v.end(); }

} // namespace

// The grid: spans cut at the widest row, percentages over 100 scaled back, pixels winning over
// percentages in one column.
TEST(HtmlTables, Grille)
{
    {
        TTable t(Q("<table><tr><td colspan=\"3\">a</td></tr><tr><td>b</td><td>c</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().MaxCols(), 2);
        EXPECT_EQ(t.Tm().MaxRows(), 2);
        EXPECT_EQ(t.Bloc("td")->ColSpan(), 2);
        // Spanning both columns: as wide as both and the spacing between them.
        const TRect a = t.Bloc("td", 0)->Rects().at(0), c = t.Bloc("td", 2)->Rects().at(0);
        EXPECT_EQ(a.Right, c.Right);
    }
    {
        TTable t(Q("<table><tr><td style=\"width:60%\">a</td><td style=\"width:60%\">b</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().ColPerCentWidth(), (std::vector<int32_t>{50, 50}));
        EXPECT_EQ(TLecteurNoeudHtml::WidthPerCent(t.Bloc("td", 1)), 50);
        EXPECT_EQ(t.Tm().SizePerCentColCnt(), 2);
    }
    {
        TTable t(Q("<table><tr><td style=\"width:100px\">a</td></tr><tr><td style=\"width:30%\">b</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().SizePxColCnt(), 1);
        EXPECT_EQ(t.Tm().SizePerCentColCnt(), 0);
        EXPECT_EQ(t.Tm().ColFixedWidth(), (std::vector<int32_t>{100}));
        EXPECT_EQ(t.Tm().ColPerCentWidth(), (std::vector<int32_t>{0}));
    }
}

// A cell never lands on a place that a row span from above holds, whichever row the span
// starts in, and an empty column goes.
TEST(HtmlTables, PlacesDesEtendues)
{
    struct Cas
    {
        const char* Html;
        std::vector<std::pair<int32_t, int32_t>> Slots;   // of each td, in document order
    };
    const Cas cas[] = {
        {"<tr><td rowspan=\"2\">A</td><td>B</td></tr><tr><td rowspan=\"2\">C</td><td>D</td></tr><tr><td>E</td><td>F</td></tr>",
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}},
        {"<tr><td>A</td><td rowspan=\"3\">B</td></tr><tr><td rowspan=\"2\">C</td><td>D</td></tr><tr><td>E</td><td>F</td></tr>",
         {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 2}, {2, 3}}},
        {"<tr><td>X</td><td rowspan=\"2\">Y</td><td>Z</td></tr><tr><td colspan=\"3\">A</td><td>B</td></tr>",
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 3}}},
    };
    for (const Cas& k : cas) {
        TTable t(Q("<table>") + Q(k.Html) + Q("</table>"));
        t.Dessiner();
        for (std::size_t i = 0; i < k.Slots.size(); ++i) EXPECT_EQ(t.Tm().Slot(t.Bloc("td", int(i))), k.Slots[i]) << k.Html << " td " << i;
    }
    // Overlapping spans never draw two cells over one place.
    TTable t(Q("<table><tr><td>X</td><td rowspan=\"2\">Y</td><td>Z</td></tr><tr><td colspan=\"3\">A</td><td>B</td></tr></table>"));
    t.Dessiner();
    EXPECT_EQ(t.Bloc("td", 3)->ColSpan(), 0);
    EXPECT_LE(t.Bloc("td", 3)->Rects().at(0).Right, t.Bloc("td", 1)->Rects().at(0).Left);
}

// Rows × columns are bounded: a few kilobytes of spans cannot make the grid grow without limit.
TEST(HtmlTables, GrilleBornee)
{
    QString html = Q("<table><tr>");
    for (int i = 0; i < 400; ++i) html += Q("<td rowspan=\"99999\">y</td>");
    html += Q("</tr>");
    for (int i = 0; i < 1200; ++i) html += Q("<tr><td rowspan=\"2147483647\" colspan=\"2147483647\">x</td></tr>");
    html += Q("</table>");
    TTable t(html);
    ASSERT_TRUE(t.d.PrepareDocument());
    TTableManager tm(t.Bloc("table"));
    EXPECT_LE(int64_t(tm.MaxRows()) * tm.MaxCols(), TTableManager::PlacesMax);
    std::size_t places = 0;
    for (const auto& l : tm.Cells()) places += l.size();
    EXPECT_LE(int64_t(places), TTableManager::PlacesMax);
    EXPECT_EQ(tm.MaxRows(), int32_t(TTableManager::PlacesMax / 400));
    EXPECT_EQ(tm.MaxCols(), 400);
    // Every span stays inside the grid.
    for (std::size_t r = 0; r < tm.Cells().size(); ++r)
        for (std::size_t c = 0; c < tm.Cells()[r].size(); ++c)
            if (const THtmlBlock* b = tm.Cells()[r][c].Block) {
                EXPECT_LE(int64_t(c) + std::max(1, b->ColSpan()), tm.MaxCols());
                EXPECT_LE(int64_t(r) + std::max(1, b->RowSpan()), tm.MaxRows());
            }
}

// A table without a width keeps its natural width; one with a width stretches to it; one too
// narrow for its content keeps its narrow columns and shrinks the wide ones in proportion.
TEST(HtmlTables, LargeurDeTable)
{
    {
        TTable t(Q("<table><tr><td>un</td><td>deux</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().Layout(), TL::tlFixed);
        EXPECT_EQ(t.Tm().WidthFinal(), t.Tm().WidthOrigine());
        EXPECT_LT(t.Tm().WidthFinal(), 100);
    }
    {
        TTable t(Q("<table style=\"width:400px\"><tr><td>un</td><td>deux</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().Layout(), TL::tlExpanded);
        EXPECT_EQ(t.Tm().WidthFinal(), 400);
        EXPECT_EQ(t.Bloc("table")->Rects().at(0).Width(), 400);
    }
    {
        const QString long1 = Q("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll");
        const QString long2 = Q("mmmm nnnn oooo pppp qqqq rrrr ssss tttt uuuu vvvv wwww xxxx yyyy zzzz");
        TTable t(Q("<table style=\"width:300px\"><tr><td>a</td><td>") + long1 + Q("</td><td>") + long2 + Q("</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Tm().Layout(), TL::tlCollapsed);
        const auto w = t.Tm().CacheColWidths();
        ASSERT_EQ(w.size(), 3u);
        std::vector<int32_t> n;
        for (const auto& p : t.Tm().Cells()[0]) n.push_back(p.OrigSize.cx);
        EXPECT_EQ(w[0], n[0]);
        const int32_t espace = 300 - 3;
        EXPECT_GT(n[1] + n[2], espace - n[0]);
        EXPECT_EQ(w[1], int32_t(double(espace - n[0]) / double(n[1] + n[2]) * n[1]));
        EXPECT_EQ(w[2], int32_t(double(espace - n[0]) / double(n[1] + n[2]) * n[2]));
        EXPECT_LE(t.Tm().WidthFinal(), 300);
        EXPECT_TRUE(t.erreurs.EstVide());
    }
}

// Cells are centred vertically unless they say "vertical-align: top"; a tall tr makes its row
// and cells that tall.
TEST(HtmlTables, AlignementVerticalEtHauteurDeLigne)
{
    TTable t(Q("<table><tr><td>a<br>b<br>c</td><td>m</td><td style=\"vertical-align: top\">h</td></tr>"
               "<tr style=\"height:80px\"><td>bas</td></tr></table>"));
    t.Dessiner();
    const TRect cellule = t.Bloc("td", 1)->Rects().at(1);
    const auto* m = t.Texte("m");
    const auto* h = t.Texte("h");
    const auto* a = t.Texte("a");
    ASSERT_TRUE(m && h && a);
    EXPECT_EQ(h->Rect.Top, a->Rect.Top);
    EXPECT_EQ(h->Rect.Top, cellule.Top);
    const auto& p = t.Tm().Cells()[0][1];
    EXPECT_EQ(m->Rect.Top, cellule.Top + (p.FinalSize.cy - p.OrigSize.cy) / 2);
    EXPECT_GT(m->Rect.Top, a->Rect.Top);
    EXPECT_EQ(t.Tm().CacheRowHeights().at(1), 80);
    EXPECT_EQ(t.Bloc("td", 3)->Rects().at(0).Height(), 80);
}

// A table border of 2 frames the table and every cell box grown by 1 pixel; a cell's own frame
// is 1 pixel narrower and lower than its box.
TEST(HtmlTables, Bordures)
{
    TTable t(Q("<table border=\"2\"><tr><td>a</td><td style=\"border:1px solid #FF0000\">b</td></tr></table>"));
    t.Dessiner();
    EXPECT_EQ(t.Tm().CellSpacing(), 2);
    const auto r = Rectangles(t.c);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Contient(r, Agrandi(t.Bloc("td", i)->Rects().at(0), 1))) << i;
    TRect propre = t.Bloc("td", 1)->Rects().at(0);
    propre.Right -= 1;
    propre.Bottom -= 1;
    EXPECT_TRUE(Contient(r, propre));
    // The cells sit side by side, the spacing between them.
    EXPECT_EQ(t.Bloc("td", 1)->Rects().at(0).Left, t.Bloc("td", 0)->Rects().at(0).Right + 2);
}

// Cell padding, backgrounds and header cells: the content box is filled with the cell's colour.
TEST(HtmlTables, FondsEtMarges)
{
    {
        TTable t(Q("<table cellpadding=\"4\"><tr><td>a</td></tr></table>"));
        t.Dessiner();
        ASSERT_TRUE(t.Texte("a"));
        EXPECT_EQ(t.Texte("a")->Rect.TopLeft(), (TPoint{3 + 4, 3 + 4}));
        EXPECT_EQ(t.c.DuGenre(G::FillRect).size(), 1u);   // the document's background only
    }
    {
        // A coloured cell stops before its table: the default cell padding of 1.
        TTable t(Q("<table cellpadding=\"4\"><tr><td style=\"background-color:#00FF00\">a</td></tr></table>"));
        t.Dessiner();
        EXPECT_EQ(t.Texte("a")->Rect.TopLeft(), (TPoint{3 + 1, 3 + 1}));
        const auto f = t.c.DuGenre(G::FillRect);
        ASSERT_GE(f.size(), 2u);
        EXPECT_EQ(f[1].Brush.Color, TColor(0x00FF00));
        EXPECT_EQ(f[1].Rect, t.Bloc("td")->Rects().at(1));
    }
    {
        TTable t(Q("<table><tr><th>a</th></tr></table>"));
        t.Dessiner();
        const auto f = t.c.DuGenre(G::FillRect);
        ASSERT_GE(f.size(), 2u);
        EXPECT_EQ(f[1].Brush.Color, CouleurGrise());
        EXPECT_EQ(t.Texte("a")->Font.Color, CouleurTexte(true));
    }
    {
        // A height in percent under a table is lost: the block takes its content's height.
        TTable t(Q("<div style=\"height:200px\"><div style=\"height:50%\">a</div><table><tr><td>"
                   "<div style=\"height:50%\">b</div></td></tr></table></div>"));
        t.Dessiner();
        EXPECT_EQ(t.Bloc("div", 1)->Rects().at(0).Height(), 100);
        EXPECT_LT(t.Bloc("div", 2)->Rects().at(0).Height(), 100);
        EXPECT_FALSE(t.Tm().Cells().empty());
    }
}

// Measuring and painting agree; the layout is kept while the width does not change; a caption
// comes above the cells; what follows the table starts below it.
TEST(HtmlTables, MesureEtDessin)
{
    TTable t(Q("<table><caption>Titre</caption><tr><td>un</td><td rowspan=\"2\">deux</td></tr><tr><td>trois</td></tr></table>apres"));
    const TRect mesure = t.Dessiner(600, {THtmlDocument::TypeDrawOption::doCalcSize});
    EXPECT_TRUE(t.c.Primitives().empty());
    const TRect dessin = t.Dessiner();
    EXPECT_EQ(mesure, dessin);
    const auto* titre = t.Texte("Titre");
    const auto* un = t.Texte("un");
    const auto* apres = t.Texte("apres");
    ASSERT_TRUE(titre && un && apres && t.Texte("deux") && t.Texte("trois"));
    EXPECT_LT(titre->Rect.Top, un->Rect.Top);
    EXPECT_GE(apres->Rect.Top, t.Bloc("table")->Rects().at(0).Bottom - t.d.LineSpacingPx() - 2);
    EXPECT_EQ(t.Bloc("td", 1)->Rects().at(0).Bottom, t.Bloc("td", 2)->Rects().at(0).Bottom);
    EXPECT_FALSE(t.Tm().NeedsLayout({3, 3, 597, 100}));
    EXPECT_TRUE(t.Tm().NeedsLayout({3, 3, 400, 100}));
}

// Tables that cannot be laid out draw nothing and never fail: empty rows, no room, a table too
// low for one line.
TEST(HtmlTables, TablesImpossibles)
{
    // Each keeps to the width it is given, measured or painted.
    for (const char* html : {"<table></table>x", "<table><tr></tr></table>x", "<table><tr><td></td></tr></table>x",
                             "<table border=\"1000\"><tr><td>a</td><td>b</td></tr></table>",
                             "<table style=\"border:33330px\"></table>",
                             "<table style=\"border:33330px\"><tr><td>a</td></tr></table>"}) {
        SCOPED_TRACE(html);
        TTable t(Q(html));
        EXPECT_LE(t.Dessiner(60, {Opt::doCalcSize}).Right, 60);
        EXPECT_LE(t.Dessiner(60).Right, 60);
        t.Dessiner(1);
        THtmlDocument::TypeDrawErrors e;
        t.d.Draw(t.c, {0, 0, 300, 5}, {}, e);
    }
    // Columns squeezed below a few pixels: nothing of the table is painted, and the drawing
    // says so; what comes before it is there.
    {
        TTable t(Q("avant<table><tr>") + Q("<td>x</td>").repeated(200) + Q("</tr></table>"));
        const TRect mesure = t.Dessiner(800, {Opt::doCalcSize});
        EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
        EXPECT_LE(mesure.Right, 800);
        t.Dessiner(800);
        EXPECT_TRUE(t.erreurs.Contient(Err::deNotFinished));
        EXPECT_NE(t.Texte("avant"), nullptr);
        EXPECT_EQ(t.Texte("x"), nullptr);
        for (const auto& p : t.c.Primitives()) EXPECT_LE(p.Rect.Right, 800);
    }
    // Forty columns have room enough: all are drawn, and the drawing is finished.
    {
        TTable t(Q("<table><tr>") + Q("<td>x</td>").repeated(40) + Q("</tr></table>"));
        t.Dessiner(800);
        EXPECT_FALSE(t.erreurs.Contient(Err::deNotFinished));
        EXPECT_EQ(t.c.DuGenre(G::TextOut).size(), 40u);
    }
}

// Nested tables: each cell is measured once per width, so forty levels take no longer than a
// few and the layout still places the innermost text.
TEST(HtmlTables, TablesImbriquees)
{
    for (const int niveaux : {5, 40}) {
        SCOPED_TRACE(niveaux);
        const QString html = Q("<table border=\"1\"><tr><td>a</td><td>").repeated(niveaux) + Q("fond")
            + Q("</td></tr></table>").repeated(niveaux);
        TTable t(html);
        QElapsedTimer chrono;
        chrono.start();
        t.Dessiner(4000, {Opt::doCalcSize});
        t.Dessiner(4000);
        EXPECT_LT(chrono.elapsed(), 5000);
        EXPECT_FALSE(t.erreurs.Contient(Err::deNotFinished));
        EXPECT_NE(t.Texte("fond"), nullptr);
    }
}

// A measure taken at one width serves every width it holds at: the drawings are those of a
// layout that measures each width again, for the gallery's tables and for nested tables, text
// that wraps, tables squeezed, percentages, rules, aligned and fixed cells, at widths from
// squeezed to roomy.
TEST(HtmlTables, MesuresPartageesMemesDessins)
{
    struct TReference
    {
        ~TReference() { TTableManager::MesuresPartagees = true; }
    } remettre;
    std::vector<QString> documents;
    for (const char* table : TablesHtml()) documents.push_back(Q(table));
    const char* const propres[] = {
        "<table border=\"1\"><tr><td>a</td><td><table border=\"1\"><tr><td>b</td><td><table border=\"1\"><tr>"
        "<td>le fond qui se replie quand la place manque</td></tr></table></td></tr></table></td></tr></table>",
        "<table><tr><td>aaa bbb ccc ddd eee fff ggg hhh</td><td><table cellpadding=\"4\"><tr><td>iii jjj kkk lll mmm</td>"
        "<td>nnn ooo</td></tr></table></td></tr></table>",
        "<table border=\"1\"><tr><td><table style=\"width:100%\" border=\"1\"><tr><td>pleine</td></tr></table></td>"
        "<td>voisine</td></tr></table>",
        "<table border=\"1\"><tr><td><table width=\"150\" border=\"1\"><tr><td>fixe</td><td>x</td></tr></table>"
        "</td><td>y</td></tr></table>",
        "<table border=\"1\"><tr><td>avant<hr>après</td><td><div style=\"margin-left:20%\">décalé</div></td></tr></table>",
        "<table border=\"1\"><tr><td style=\"text-align:center\">centré sur deux mots</td><td style=\"text-align:justify\">"
        "un texte justifié assez long pour passer à la ligne</td></tr><tr><td colspan=\"2\"><table><tr>"
        "<td style=\"text-align:right\">à droite</td><td><p style=\"text-align:center\">paragraphe centré</p></td>"
        "</tr></table></td></tr></table>",
        "<table border=\"1\"><tr><td style=\"width:80px;height:30px\">boîte fixe au texte trop long</td>"
        "<td style=\"white-space:nowrap\">sans retour à la ligne</td><td>motsansaucuneespacequidépasse</td></tr></table>",
        "<table border=\"1\"><tr><td rowspan=\"2\"><table border=\"1\"><tr><td>r</td></tr><tr><td>s t u</td></tr>"
        "</table></td><td>v w</td></tr><tr><td><table border=\"1\"><tr><td colspan=\"2\">x y z</td></tr><tr><td>1</td>"
        "<td>2</td></tr></table></td></tr></table>",
    };
    for (const char* html : propres) documents.push_back(Q(html));
    // Past the depth the reader keeps, the texts of the dropped levels end glued in one cell.
    documents.push_back(Q("<table border=\"1\"><tr><td>a</td><td>").repeated(40) + Q("fond")
                        + Q("</td></tr></table>").repeated(40));
    using TTrace = std::tuple<G, TRect, QString, TPointArr>;
    const auto dessiner = [](const QString& AHtml, int32_t ALargeur, bool APartagees) {
        TTableManager::MesuresPartagees = APartagees;
        TTable t(AHtml);
        const TRect taille = t.Dessiner(ALargeur, {Opt::doCalcSize});
        const TRect dessin = t.Dessiner(ALargeur);
        std::vector<TTrace> traces;
        for (const auto& p : t.c.Primitives()) traces.emplace_back(p.Type, p.Rect, p.Texte, p.Points);
        return std::make_tuple(taille, dessin, t.erreurs.Contient(Err::deNotFinished), traces);
    };
    for (const QString& html : documents) {
        for (const int32_t largeur : {40, 90, 160, 300, 600, 1200}) {
            SCOPED_TRACE(html.left(300).toStdString() + " at " + std::to_string(largeur));
            const auto reference = dessiner(html, largeur, false);
            EXPECT_EQ(dessiner(html, largeur, true), reference);
        }
    }
}

// Nested tables cost a bounded number of cell layouts per level: twice as deep, twice the
// work. Times for 40 and 160 levels stay of the same order (the reader keeps 64 levels of
// nodes, about 21 tables).
TEST(HtmlTables, TablesImbriqueesEnTempsLineaire)
{
    const auto imbriquees = [](int ANiveaux, const char* ACellule, const char* AFond) {
        return Q("<table border=\"1\"><tr><td>").append(Q(ACellule)).append(Q("</td><td>")).repeated(ANiveaux) + Q(AFond)
            + Q("</td></tr></table>").repeated(ANiveaux);
    };
    struct TCas
    {
        const char* Cellule;
        const char* Fond;
        int32_t Largeur;
    };
    const TCas cas[] = {
        {"a", "fond", 4000},
        {"a", "fond", 600},
        {"deux mots", "<table><tr><td colspan=\"2\">un fond sur deux colonnes</td></tr><tr><td>1</td><td>2</td></tr></table>", 1500},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Fond);
        SCOPED_TRACE(c.Largeur);
        std::map<int, int64_t> mesures;
        for (const int niveaux : {5, 10, 20}) {
            TTable t(imbriquees(niveaux, c.Cellule, c.Fond));
            t.Dessiner(c.Largeur, {Opt::doCalcSize});
            t.Dessiner(c.Largeur);
            EXPECT_FALSE(t.erreurs.Contient(Err::deNotFinished)) << niveaux;
            mesures[niveaux] = t.d.NombreMesuresCellules();
        }
        // Linear: about twice; a square would be four times.
        EXPECT_LE(5 * mesures[10], 12 * mesures[5]) << mesures[5] << " then " << mesures[10];
        EXPECT_LE(5 * mesures[20], 12 * mesures[10]) << mesures[10] << " then " << mesures[20];
    }
    const auto chrono = [&](int ANiveaux) {
        qint64 meilleur = std::numeric_limits<qint64>::max();
        for (int essai = 0; essai < 3; ++essai) {
            QElapsedTimer c;
            c.start();
            TTable t(imbriquees(ANiveaux, "a", "fond"));
            t.Dessiner(4000, {Opt::doCalcSize});
            t.Dessiner(4000);
            meilleur = std::min(meilleur, c.nsecsElapsed());
        }
        return meilleur;
    };
    const qint64 t40 = chrono(40), t160 = chrono(160);
    EXPECT_LT(t160, 2'000'000'000);
    EXPECT_LT(t160, 12 * t40 + 50'000'000) << t40 << " ns then " << t160 << " ns";
}

// A cell whose content does not go in the box it was measured in reports the drawing not
// finished: a drawing that says it is finished placed every text run of its cells. A table
// without a cell loses nothing: the drawing goes on after it, finished.
TEST(HtmlTables, CelluleCoupeeSignalee)
{
    const auto textesPlaces = [](const TTable& t) {
        for (const THtmlContent* n : t.d.FlatChildNodes()) {
            const auto* i = dynamic_cast<const THtmlInLine*>(n);
            if (i && i->InLineType() == TypeHtmlInLine::hiText && !i->ClearText().trimmed().isEmpty() && n->Rects().empty())
                return false;
        }
        return true;
    };
    // Fini: 1 finished, 0 not, -1 either, as long as it says the truth.
    struct TCas
    {
        const char* Html;
        int Fini;
    };
    const TCas cas[] = {
        {"<table><tr><td><select><option></select>l1</td></tr></table>", 0},
        {"<table><tr><td><ul>f</ul></td></tr></table>", 0},
        {"<table border=\"1\"><tr><td>a</td><td>b <b>c</b></td></tr></table>", 1},
        {"<table></table><p>suite</p>", 1},
        {"<table><tr><td></td></tr></table><p>suite</p>", 1},
        // A caption of a table in a cell that finds no room.
        {"<table><tr><td rowspan=\"0\">%<table><tr><td style=\"margin: 2px 4px\"><hr>f</td></tr></table>"
         "<table cellpadding=\"3\"><caption>Légende</caption><tr style=\"height:40px\"><td rowspan=\"3\">x</td></tr>"
         "</table></td></tr></table>", -1},
        // Only the first caption of a table is drawn.
        {"<table><caption>un</caption><caption>deux</caption><tr><td>x</td></tr></table>", 0},
        // A caption left open holds the rest of the table.
        {"<table border=\"2\" cellpadding=\"3\"><caption>Légende</cattion><tr style=\"height:40px\"><td rowspan=\"3\">a</td>"
         "<td style=\"width:60%\">b</td>e<table><tr><td colspan=\"2\">f</td></tr></table></td></tr></table>", -1},
        // A table with a caption but no cell, alone in a cell: the cell measures nothing wide.
        {"<table><tr><td><table><caption>L", -1},
        {"<table><tr><td>a</td><td><table><caption>Légende</caption></table></td></tr></table>", -1},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Html);
        TTable t(Q(c.Html));
        t.Dessiner(300, {Opt::doCalcSize});
        // A measure that says it is finished placed the text outside cells.
        if (!t.erreurs.Contient(Err::deNotFinished)) {
            for (const THtmlContent* n : t.d.FlatChildNodes()) {
                const auto* i = dynamic_cast<const THtmlInLine*>(n);
                bool dansCellule = false;
                for (const THtmlContent* a = n; a; a = a->Parent())
                    dansCellule = dansCellule || THtmlDocument::TestBlockType(a, {TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh});
                if (i && i->InLineType() == TypeHtmlInLine::hiText && !i->ClearText().trimmed().isEmpty() && !dansCellule) {
                    EXPECT_FALSE(n->Rects().empty()) << i->ClearText().toStdString();
                }
            }
        }
        t.Dessiner(300);
        const bool fini = !t.erreurs.Contient(Err::deNotFinished);
        if (c.Fini >= 0) {
            EXPECT_EQ(fini, c.Fini == 1);
        }
        if (fini) {
            EXPECT_TRUE(textesPlaces(t));
        }
        if (c.Fini == 0) {
            EXPECT_FALSE(textesPlaces(t));
        }
    }
    TTable t(Q("<table></table><p>suite</p>"));
    t.Dessiner(300);
    EXPECT_NE(t.Texte("suite"), nullptr);
}

// A table of a set width whose second row starts under a cell spanning from above: its columns
// share the room left over once, so that the painting keeps within the table and the page
// (each column's share, counted again in every row, went to the spanned row's first free
// column, one pixel past the table). Widths of both parities share an odd remainder.
TEST(HtmlTables, TableElargieSousUneCelluleQuiDescend)
{
    for (const int largeur : {20, 21, 200, 201}) {
        SCOPED_TRACE(largeur);
        TTable t(QStringLiteral("<table style=\"width:%1px\"><tr><td rowspan=\"2\">x</td></tr><tr><td></td></tr></table>")
                     .arg(largeur));
        EXPECT_LE(t.Dessiner(300, {Opt::doCalcSize}).Right, 300);
        EXPECT_LE(t.Dessiner(300).Right, 300);
        const TRect table = t.Bloc("table")->Rects().at(0);
        EXPECT_LE(table.Right - table.Left, largeur);
        for (int k = 0; k < 2; ++k) {
            ASSERT_FALSE(t.Bloc("td", k)->Rects().empty());
            EXPECT_LE(t.Bloc("td", k)->Rects()[0].Right, table.Right) << k;
        }
        EXPECT_NE(t.Texte("x"), nullptr);
    }
}
