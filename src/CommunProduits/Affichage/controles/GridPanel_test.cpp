/*
 * Checks the grid panel through its public methods: cell rectangles and spans, frames, the sharing
 * of sizes, the search for a free cell and the passing on of skin data. Most expected rectangles
 * follow from the fixed pixel sizes set by Grille, whose Ajouter places a small widget and returns
 * its item. Painting is checked on a recording canvas, so no window is shown.
 */
#include "CommunProduits/Affichage/controles/ConteneurEssai_test.h"
#include "CommunProduits/Affichage/controles/GridPanel.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "testing/ModeAffichage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

namespace {

TCellItem Pixels(double AValeur) { return {TSizeStyle::ssAbsolute, AValeur}; }

// Columns of 80, 100 and 50 pixels, one row of 40.
struct Grille
{
    TVWGridPanel panneau;
    Grille()
    {
        panneau.resize(400, 100);
        panneau.ColumnCollection() = {Pixels(80), Pixels(100), Pixels(50)};
        // The second row, 30 high, serves the cases in row 1; together the cells cover 230 x 70 of
        // the 400 x 100 panel.
        panneau.RowCollection() = {Pixels(40), Pixels(30)};
    }
    // The panel becomes the parent of the widget and so deletes it. The item is looked up after
    // the span is set, and the pointer holds until another control is added.
    const TControlItem* Ajouter(int32_t AColonne, int32_t ALigne, int32_t AEtendue)
    {
        auto* w = new QWidget;
        w->resize(10, 10);
        panneau.AddControl(w, AColonne, ALigne);
        panneau.SetSpan(w, AEtendue, 1);
        return panneau.ItemDe(w);
    }
};

TEST(GridPanel, CellRectangles)
{
    struct Cas { int32_t colonne, ligne, etendue; TRect attendu; const char* quoi; };
    // Rectangles are left, top, right, bottom. In the first case the left is 80 - 1 = 79 and the
    // right 80 + 100 + 50 = 230; in the second row the top is 40 - 1 = 39.
    const Cas cas[] = {
        {1, 0, 2, Rect(79, 0, 230, 40), "two columns from the second, one pixel over the first"},
        {0, 0, 1, Rect(0, 0, 80, 40), "first cell: no shift"},
        {2, 0, 3, Rect(179, 0, 230, 40), "span cut at the last column"},
        {0, 1, 1, Rect(0, 39, 80, 70), "second row: one pixel up"},
        {2, 1, 1, Rect(179, 39, 230, 70), "both shifts"},
    };
    for (const Cas& c : cas) {
        // A new grid for each case, because some cases cover the same cells: the first one reaches
        // column 2 of row 0, where the third one starts.
        Grille g;
        const TControlItem* item = g.Ajouter(c.colonne, c.ligne, c.etendue);
        ASSERT_NE(item, nullptr) << c.quoi;
        EXPECT_EQ(g.panneau.GetRectCellule(item), c.attendu) << c.quoi;
    }
    Grille g;
    EXPECT_EQ(g.panneau.GetTailleSpan(g.Ajouter(1, 0, 5)), (TSize{150, 40}));   // cut: 100 + 50
    EXPECT_EQ(g.panneau.GetRectCellule(nullptr), TRect());
    EXPECT_EQ(g.panneau.GetTailleSpan(nullptr), TSize());
}

TEST(GridPanel, HugeSpansStopAtTheLastCell)
{
    Grille g;
    const TControlItem* item = g.Ajouter(1, 1, 1);
    // From cell (1, 1) the columns left are 100 + 50 and the row left is 30.
    g.panneau.SetSpan(item->Control, INT32_MAX, INT32_MAX);
    EXPECT_EQ(g.panneau.GetTailleSpan(item), (TSize{150, 30}));
    EXPECT_EQ(g.panneau.GetRectCellule(item), Rect(79, 39, 230, 70));
    // the cells it covers are taken; the ones before it stay free
    EXPECT_THROW(g.panneau.AddControl(new QWidget(&g.panneau), 2, 1), EGridPanelException);
    // Each widget made with the panel as parent first gets a free cell by itself, and AddControl
    // then moves it. The refused one above stays in (0, 0); this one goes from (1, 0) to (0, 1),
    // which frees (1, 0) for the next.
    EXPECT_NO_THROW(g.panneau.AddControl(new QWidget(&g.panneau), 0, 1));
    EXPECT_NO_THROW(g.panneau.AddControl(new QWidget(&g.panneau), 2, 0));
}

TEST(GridPanel, BordersFrameEveryControlsCellsButAZeroColumn)
{
    ModeAffichage clair(false);
    Grille g;
    g.panneau.ColumnCollection()[0] = Pixels(0);
    g.Ajouter(0, 0, 1);   // in the column of size 0: not framed
    g.Ajouter(1, 0, 2);
    g.Ajouter(1, 1, 1);

    TRecordingCanvas sans;
    g.panneau.Tracer(sans);
    EXPECT_TRUE(sans.DuGenre(TRecordedPrimitive::Genre::FrameRect).empty());

    g.panneau.SetDrawBorders(true);
    TRecordingCanvas c;
    g.panneau.Tracer(c);
    const auto cadres = c.DuGenre(TRecordedPrimitive::Genre::FrameRect);
    ASSERT_EQ(cadres.size(), 2u);
    // Column 1 now starts at 0, and the shared line moves its left edge to -1, even though the
    // column before it has no width.
    EXPECT_EQ(cadres[0].Rect, Rect(-1, 0, 150, 40));   // columns of 0, 100 and 50 now
    EXPECT_EQ(cadres[1].Rect, Rect(-1, 39, 100, 70));
    EXPECT_EQ(cadres[0].Brush.Color, CouleurBordure());

    // Only the mode changes between the two paints, so this fails if the panel keeps an earlier
    // colour.
    ModeAffichage sombre(true);
    TRecordingCanvas s;
    g.panneau.Tracer(s);
    EXPECT_EQ(s.DuGenre(TRecordedPrimitive::Genre::FrameRect).at(0).Brush.Color, clWhite);
}

TEST(GridPanel, PercentColumnsShareWhatTheFixedAndAutoOnesLeave)
{
    TVWGridPanel p;
    p.resize(301, 50);
    p.ColumnCollection() = {Pixels(100), {TSizeStyle::ssPercent, 1}, {TSizeStyle::ssAuto, 0}, {TSizeStyle::ssPercent, 2}};
    p.RowCollection() = {{TSizeStyle::ssPercent, 100}};
    // A plain QWidget has the Preferred policy and does not stretch, so its own 60 pixels set the
    // width of the auto column.
    auto* large = new QWidget;
    large->resize(60, 10);
    p.AddControl(large, 2, 0);
    // 301 - 100 - 60 = 141: a third truncated, the rest to the last percent column.
    EXPECT_EQ(p.LargeursColonnes(), (QList<int32_t>{100, 47, 60, 94}));
    EXPECT_EQ(p.HauteursLignes(), (QList<int32_t>{50}));
    // Kept at its size, centred in its cell.
    EXPECT_EQ(large->geometry(), QRect(147, 20, 60, 10));

    auto* extensible = new QWidget;
    extensible->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    p.AddControl(extensible, 3, 0);
    // The last column starts at 100 + 47 + 60 = 207, and the control fills its 94 x 50.
    EXPECT_EQ(extensible->geometry(), QRect(207, 0, 94, 50));
}

TEST(GridPanel, ControlsTakeTheFirstFreeCellAndTheGridGrowsAsItsStyleSays)
{
    struct Cas { TExpandStyle style; int32_t colonnes, lignes; };
    for (const Cas& c : {Cas{TExpandStyle::emAddRows, 2, 2}, Cas{TExpandStyle::emAddColumns, 2, 2}}) {
        TVWGridPanel p;
        p.ColumnCollection() = {Pixels(10)};
        p.RowCollection() = {Pixels(10)};
        p.ExpandStyle = c.style;
        auto* a = new QWidget(&p);   // a child arriving without a cell
        auto* b = new QWidget;
        // The only cell belongs to the first widget, so the grid has to grow, by a row or by a
        // column.
        p.AddControl(b);
        EXPECT_EQ(p.ItemDe(a)->Column, 0);
        EXPECT_EQ(p.ItemDe(b)->Column, c.style == TExpandStyle::emAddColumns ? 1 : 0);
        EXPECT_EQ(p.ItemDe(b)->Row, c.style == TExpandStyle::emAddRows ? 1 : 0);
        delete a;
        EXPECT_EQ(p.ItemDe(a), nullptr);   // gone with its control
        EXPECT_EQ(p.ControlCollection().size(), 1);
    }

    TVWGridPanel fixe;
    fixe.ColumnCollection() = {Pixels(10)};
    fixe.RowCollection() = {Pixels(10)};
    fixe.ExpandStyle = TExpandStyle::emFixedSize;
    fixe.AddControl(new QWidget);
    // The refused widgets can live on the stack: AddControl throws before it makes them children
    // of the panel.
    QWidget seul;
    EXPECT_THROW(fixe.AddControl(&seul), EGridPanelException);
    QWidget autre;
    EXPECT_THROW(fixe.AddControl(&autre, 0, 0), EGridPanelException);   // taken
    EXPECT_THROW(fixe.AddControl(&autre, 3, 0), EGridPanelException);   // outside
    try {
        fixe.AddControl(&autre, 3, 0);
    } catch (const EGridPanelException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La cellule (3, 0) est hors de la grille de 1 colonnes et 1 lignes."));
    }
    EXPECT_EQ(fixe.ItemDe(&autre), nullptr);
    autre.setParent(nullptr);
    seul.setParent(nullptr);
}

TEST(GridPanel, IsASkinnedContainer)
{
    TVWSkinData s;
    TConteneurEssai cadre;
    cadre.SetVWSkinData(&s);
    auto* grille = new TVWGridPanel;
    auto* dedans = new TConteneurEssai;
    // The grid is filled before it joins the skinned container, so setting its parent must bring
    // the skin data to the control inside as well.
    grille->AddControl(dedans, 0, 0);
    grille->setParent(&cadre);
    EXPECT_EQ(grille->GetVWSkinData(), &s);
    EXPECT_EQ(dedans->GetVWSkinData(), &s);
}

} // namespace
