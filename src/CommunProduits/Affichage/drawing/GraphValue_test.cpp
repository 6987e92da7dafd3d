/*
 * Exercises chart series and their values, then the point-in-polygon test used on them. Series are
 * filled through AddValue and watched through a notification handler, which shows how identifiers,
 * ownership and notifications behave as values are extracted, moved to another series, deleted or
 * copied by Assign. The polygon cases need no series and run from a small table.
 */
#include "CommunProduits/Affichage/drawing/GraphValue.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(GraphValue, SeriesNumbersItsValuesAndNotifies)
{
    // Each entry stores the name and not the pointer, so it stays readable once the value is gone.
    // Declared before the series, the vector also outlives the handlers that hold a reference to
    // it.
    std::vector<std::pair<QString, TCollectionNotification>> notes;
    TSerie serie;
    serie.SetOnNotify([&](TGraphValue* v, TCollectionNotification a) { notes.emplace_back(v->ValName, a); });
    serie.AddValue("a", 1, clRed);
    serie.AddValue("b", NAN, clBlue, TBrushStyle::bsCross);
    serie.AddValue("c", 3, clNone);
    ASSERT_EQ(serie.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(serie.Items(i)->Id(), i);
        EXPECT_EQ(serie.Items(i)->Serie(), &serie);
    }
    EXPECT_EQ(serie.Items(1)->ValDoubleNoNan(), 0.0) << "NaN counts as 0";
    EXPECT_EQ(serie.Items(1)->ValBrushStyle, TBrushStyle::bsCross);
    EXPECT_EQ(serie.Items(0)->ValTxtColor, clNone);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[2], std::make_pair(QStringLiteral("c"), TCollectionNotification::cnAdded));

    std::unique_ptr<TGraphValue> sortie = serie.Extract(serie.Items(0));
    ASSERT_TRUE(sortie);
    EXPECT_EQ(serie.Count(), 2);
    TSerie autre;
    autre.AddValue("x", 0, clNone);
    // Identifiers are not positions: "a" arrives at index 1 still carrying 0, the number a fresh
    // series gives its first value. Two values of one series can therefore share an identifier.
    autre.Add(std::move(sortie));
    EXPECT_EQ(autre.Items(1)->Id(), 0) << "a value that has an identifier keeps it";
    // Only two values are left here, so index 5 is out of range and yields null instead of
    // throwing.
    EXPECT_EQ(serie.Items(5), nullptr);
    EXPECT_EQ(serie.IndexOf(nullptr), -1);
    serie.Delete(0);
    EXPECT_EQ(notes.back().second, TCollectionNotification::cnRemoved);
    // Taken after the deletion, so the inner scope is measured alone: adding "e" accounts for the
    // single extra note, and a removal sent by the destructor would make it two.
    const size_t avant = notes.size();
    {
        TSerie ephemere;
        ephemere.SetOnNotify([&](TGraphValue* v, TCollectionNotification a) { notes.emplace_back(v->ValName, a); });
        ephemere.AddValue("e", 1, clNone);
    }
    EXPECT_EQ(notes.size(), avant + 1) << "a series being destroyed notifies nobody";
}

TEST(GraphValue, AssignCopiesValuesWithTheirIdentifiers)
{
    TSerie source;
    source.SerieName = "Source";
    source.SerieMedian = 2.5;
    // AddValue returns the value it created, which allows the chained call; the vector (3, 4) is
    // read back below as VecCenter.
    source.AddValue("a", 1, clRed)->AssignValuesVector(3, 4);
    source.AddValue("b", 2, clBlue)->ValPerCent = 50;
    source.Items(1)->ValPieInfo.ValSweepAngle = 90;

    TSerie cible;
    int notifications = 0;
    cible.SetOnNotify([&](TGraphValue*, TCollectionNotification) { ++notifications; });
    // Gives Assign something to replace. This addition brings the counter to 1, so ending above 3
    // takes at least three more notifications, as one removal and two additions would give.
    cible.AddValue("ancienne", 9, clNone);
    cible.Assign(source);
    EXPECT_EQ(cible.SerieName, QStringLiteral("Source"));
    EXPECT_EQ(cible.SerieMedian, 2.5);
    ASSERT_EQ(cible.Count(), 2);
    EXPECT_EQ(cible.Items(1)->Id(), 1);
    EXPECT_EQ(cible.Items(1)->ValPieInfo.ValSweepAngle, 90.0f);
    EXPECT_EQ(cible.Items(1)->ValPerCent, 0.0) << "the percentage is not copied";
    EXPECT_EQ(cible.Items(0)->VecCenter(), QPointF(3, 4));
    EXPECT_EQ(cible.Items(0)->Serie(), &cible) << "copies belong to the series that owns them";
    EXPECT_GT(notifications, 3) << "the notification handler is kept";
    EXPECT_FALSE(cible.HasTexture());
    // Texture() can still be called when there is none and then gives a picture of no width.
    EXPECT_FALSE(cible.Texture().Width() > 0);
}

TEST(GraphValue, PointDansPolygone)
{
    const TPointArr carre = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The point (15, 15) lies within the bounding box of this triangle but beyond its slanted
    // side, since 15 + 15 > 20, so a plain box test would fail. The first corner is not repeated:
    // the last side is implied.
    const TPointArr triangle = {{0, 0}, {20, 0}, {0, 20}};
    struct Cas { const TPointArr* p; int x, y; bool dedans; };
    const Cas cas[] = {
        {&carre, 5, 5, true}, {&carre, 15, 5, false}, {&carre, -1, 5, false}, {&carre, 5, 11, false},
        {&triangle, 4, 4, true}, {&triangle, 15, 15, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PointDansPolygone(c.x, c.y, *c.p), c.dedans) << c.x << "," << c.y;
    // No points or a single one enclose nothing, and must give false without reading past the end.
    EXPECT_FALSE(PointDansPolygone(0, 0, {}));
    EXPECT_FALSE(PointDansPolygone(0, 0, {{3, 3}}));
}
