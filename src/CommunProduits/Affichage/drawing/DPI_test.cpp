/*
 * Covers the scaling arithmetic, the lengths remembered with their resolution, and the set-up of
 * widgets, including calls with no widget. Real widgets are created, so a QApplication must exist
 * when these tests run.
 */
#include "CommunProduits/Affichage/drawing/DPI.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(DPI, Scaling)
{
    struct Cas { int32_t valeur; int32_t ppi; int32_t attendu; };
    // 5 and -5 at 144 give 7.5 and -7.5: the pair shows that the fraction is cut toward zero, not
    // rounded down.
    const Cas cas[] = {{5, 96, 5}, {-5, 96, -5}, {5, 144, 7}, {22, 144, 33}, {-5, 144, -7}, {10, 192, 20}, {0, 144, 0}};
    for (const Cas& k : cas)
        EXPECT_EQ(ScaleValeurDPI(k.valeur, k.ppi), k.attendu) << k.valeur << "@" << k.ppi;
    EXPECT_EQ(GetPPICourant(), 96);
    EXPECT_FALSE(EstHauteResolution());
    for (int32_t v : {-3, 0, 17, 500}) {
        EXPECT_EQ(ScaleSelonDPI(v), v);
        EXPECT_EQ(ScaleSelonPolice(v), v);
    }
    EXPECT_EQ(HauteurControleStandard(), 20);
    // Positive only if a widget application is running; otherwise the function answers 0.
    EXPECT_GT(HauteurCocheMenu(), 0);
    // At a higher resolution the standard font's "0" grows and so does the length.
    EXPECT_EQ(DetailDPI::ScaleSelonPoliceA(100, 96), 100);
    // Only the order is compared, since the exact heights depend on the font installed.
    EXPECT_GT(DetailDPI::ScaleSelonPoliceA(100, 192), DetailDPI::ScaleSelonPoliceA(100, 144));
}

TEST(DPI, TargetSize)
{
    QWidget w;
    TypeTailleCibleDPI t;
    t.Initialiser(&w);
    EXPECT_EQ(t.PPILargeur, 96);
    t.SetLargeur(120);
    t.SetHauteur(-30);
    EXPECT_EQ(t.GetLargeur(), 120);
    EXPECT_EQ(t.GetHauteur(), -30);
    // Given at 48 pixels per inch and read at 96: doubled.
    t.PPILargeur = 48;
    EXPECT_EQ(t.GetLargeur(), 240);
    // Given with no resolution: as stored.
    t.PPIHauteur = 0;
    EXPECT_EQ(t.GetHauteur(), -30);
}

TEST(DPI, ControlSetUp)
{
    // These calls pass if they return without touching the null widget.
    DesactiverDoubleBuffer(nullptr, {});
    InitControleStandard(nullptr);
    InitBoutonStandard(nullptr);

    QWidget w;
    // A position away from the origin shows that the resizing below leaves it alone.
    w.move(7, 9);
    InitBoutonStandard(&w);
    EXPECT_EQ(w.geometry(), QRect(7, 9, 69, 22));
    EXPECT_EQ(StyleElementsDe(&w), (TStyleElements{TStyleElement::seClient, TStyleElement::seBorder}));
    InitControleSansDoubleBuffer(&w, {});
    EXPECT_EQ(w.geometry(), QRect(7, 9, 60, 20));
    // An empty set was stored here, whereas the untouched widget below reports all elements.
    EXPECT_TRUE(StyleElementsDe(&w).EstVide());
    EXPECT_TRUE(w.autoFillBackground());

    QWidget s;
    EXPECT_EQ(StyleElementsDe(&s), TStyleElements::Tous());
    InitControleStandard(&s);
    EXPECT_EQ(StyleElementsDe(&s), TStyleElements{TStyleElement::seBorder});
    EXPECT_EQ(s.font().pixelSize(), 11);
    const TColor fond = CouleurFond();
    EXPECT_EQ(s.palette().color(QPalette::Window), QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
}
