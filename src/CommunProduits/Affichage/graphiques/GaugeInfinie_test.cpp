#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(GaugeInfinie, PositionsOverACycleUnderAFakeClock)
{
    TVWGaugeInfinie g;
    uint64_t maintenant = 1000;
    g.Horloge = [&maintenant] { return maintenant; };
    ASSERT_EQ(g.width(), 100);
    ASSERT_EQ(g.height(), 20);
    EXPECT_EQ(g.Marge(), 2);
    EXPECT_EQ(g.Bande().size(), QSize(52, 16));
    // Before the first start the group's pictures have no width yet.
    EXPECT_EQ(g.Animation().Position(), -4);

    g.Demarrer();
    EXPECT_EQ(g.Animation().HauteurCarre(), 16);
    EXPECT_EQ(g.Animation().LargeurCarre(), 16);
    std::vector<int32_t> positions;
    for (int i = 0; i < 160; ++i) {
        maintenant += 10;
        g.Animation().Battement(maintenant);
        positions.push_back(g.Animation().Position());
    }
    // One pixel per 10 ms up to 97, then back to the left of the band, entirely hidden.
    EXPECT_EQ(positions[0], -3);
    EXPECT_EQ(positions[100], 97);
    EXPECT_EQ(positions[101], -52);
    EXPECT_EQ(positions[102], -51);
    for (size_t i = 1; i < positions.size(); ++i)
        if (positions[i] != -52) {
            EXPECT_EQ(positions[i], positions[i - 1] + 1) << i;
        }

    // A late timer catches up with the clock.
    const int32_t avant = g.Animation().Position();
    maintenant += 55;
    g.Animation().Battement(maintenant);
    EXPECT_EQ(g.Animation().Position(), avant + 5);
    // Nothing moves once stopped; the next run starts at the margin, the whole group visible.
    g.Arreter();
    EXPECT_EQ(g.Animation().Position(), 2);
    maintenant += 100;
    g.Animation().Battement(maintenant);
    EXPECT_EQ(g.Animation().Position(), 2);
}

TEST(GaugeInfinie, StartAutoFollowsTheVisibility)
{
    TVWGaugeInfinie g;
    g.SetStartAuto(true);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_TRUE(g.Animation().Actif());
    // The real timer moves the group, on the GUI thread.
    const int32_t depart = g.Animation().Position();
    EXPECT_TRUE(QTest::qWaitFor([&g, depart] { return g.Animation().Position() != depart; }, 5000));
    g.hide();
    EXPECT_FALSE(g.Animation().Actif());
    EXPECT_EQ(g.Animation().Position(), 2);
    g.show();
    EXPECT_TRUE(g.Animation().Actif());
    EXPECT_EQ(g.Animation().Position(), 2);
}

TEST(GaugeInfinie, AStartedGaugeSpendsNothingWhileHidden)
{
    // started on a page not shown yet, then shown, hidden with its page and shown again
    QWidget page;
    page.resize(200, 50);
    auto* g = new TVWGaugeInfinie(&page);
    g->Demarrer();
    EXPECT_TRUE(g->Animation().Actif());
    EXPECT_FALSE(g->MinuterieActive());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(g->MinuterieActive());
    const int32_t depart = g->Animation().Position();
    EXPECT_TRUE(QTest::qWaitFor([g, depart] { return g->Animation().Position() != depart; }, 5000));
    page.hide();
    EXPECT_FALSE(g->MinuterieActive());
    EXPECT_TRUE(g->Animation().Actif());
    const int32_t cachee = g->Animation().Position();
    page.show();
    EXPECT_TRUE(g->MinuterieActive());
    EXPECT_LE(std::abs(g->Animation().Position() - cachee), 1);
    g->Arreter();
    EXPECT_FALSE(g->MinuterieActive());
}

TEST(GaugeInfinie, WithoutStartAutoTheBandStaysEmpty)
{
    TVWGaugeInfinie g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_FALSE(g.Animation().Actif());
    TRecordingCanvas c(Rect(0, 0, 100, 20));
    g.Tracer(c);
    EXPECT_TRUE(c.DuGenre(TRecordedPrimitive::Genre::Draw).empty());
    const auto cadre = c.DuGenre(TRecordedPrimitive::Genre::Rectangle);
    ASSERT_EQ(cadre.size(), 1u);
    EXPECT_EQ(cadre[0].Rect, Rect(0, 0, 100, 20));
    EXPECT_EQ(cadre[0].Pen.Color, HtmlColor(0xD9DBDC));
    EXPECT_EQ(c.DuGenre(TRecordedPrimitive::Genre::FillRect).size(), 4u);   // the corner pixels

    g.Demarrer();
    c.Vider();
    g.Tracer(c);
    const auto bande = c.DuGenre(TRecordedPrimitive::Genre::Draw);
    ASSERT_EQ(bande.size(), 1u);
    EXPECT_EQ(bande[0].Rect.TopLeft(), (TPoint{2 + g.Animation().Position(), 2}));
    EXPECT_EQ(bande[0].Clip, Rect(2, 2, 98, 18));
}

TEST(GaugeInfinie, RecolouringFollowsTheSwitchEitherWay)
{
    TVWGaugeInfinie g;
    const TColor bleu = HtmlColor(0x0E78D5);
    g.SetCouleur(bleu);
    EXPECT_NE(TUtilitairesCouleur::CouleurDominante(g.Picture().Image()), bleu);
    g.SetChangeCouleurPicture(true);
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(g.Picture().Image()), bleu);
    const TColor vert = HtmlColor(0x0A9B6A);
    g.SetCouleur(vert);
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(g.Picture().Image()), vert);
    // Switching off recolours too: to the colour already there.
    g.SetChangeCouleurPicture(false);
    EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(g.Picture().Image()), vert);
    // The strip shows the new colour between its transparent parts.
    EXPECT_EQ(QColor(g.Bande().pixel(8, 8)).rgb() & 0xFFFFFF, 0x0A9B6Au);

    // Gauges made after it, recoloured as it was or otherwise, show what one made alone would.
    for (const uint32_t html : {0x0A9B6Au, 0x0E78D5u, 0xFF0000u}) {
        const TColor couleur = HtmlColor(html);
        TVWGaugeInfinie suivante;
        suivante.SetCouleur(couleur);
        suivante.SetChangeCouleurPicture(true);
        EXPECT_EQ(TUtilitairesCouleur::CouleurDominante(suivante.Picture().Image()), couleur) << html;
        EXPECT_EQ(QColor(suivante.Bande().pixel(8, 8)).rgb() & 0xFFFFFF, html);
        TVWGaugeInfinie autre;
        autre.SetCouleur(couleur);
        autre.SetChangeCouleurPicture(true);
        EXPECT_TRUE(autre.Bande() == suivante.Bande()) << html;
        // made once: the second gauge shows the first one's pictures, not copies of them
        EXPECT_EQ(autre.Bande().cacheKey(), suivante.Bande().cacheKey()) << html;
    }
}

TEST(GaugeInfinie, DestroyedWithoutEverShowing)
{
    auto g = std::make_unique<TVWGaugeInfinie>();
    g->SetNbImage(5);
    EXPECT_EQ(g->Bande().width(), 5 * 16 + 4 * 2);
    g.reset();
}
