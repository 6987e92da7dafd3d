#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"

#include <gtest/gtest.h>

using namespace DrapeauxAjustement;

TEST(ZoneDeTravail, MonitorOfAWindowIsTheOneHoldingItsCentre)
{
    TEnvironnementFichesEssai env(true);
    EXPECT_EQ(ZoneDeTravailDe(QRect(100, 100, 300, 200)), QRect(0, 0, 1024, 740));
    EXPECT_EQ(ZoneDeTravailDe(QRect(900, 100, 400, 200)), QRect(1024, 0, 1280, 1000));   // centre at 1100
    EXPECT_EQ(ZoneDeTravailDe(QRect(-500, 100, 400, 200)), QRect(0, 0, 1024, 740));     // off every monitor
    EXPECT_EQ(ZoneDeTravailDe(QRect(2200, 900, 400, 300)), QRect(1024, 0, 1280, 1000));  // overlaps the second most
}

TEST(ZoneDeTravail, MovingCentringAndBringingInside)
{
    const QRect zone(0, 0, 1024, 740);   // smaller than its 768-high screen
    struct Cas { QPoint Destination; QPoint Attendu; };
    const Cas cas[] = {
        {{100, 100}, {100, 100}},
        {{-20, -5}, {0, 0}},
        {{900, 700}, {824, 590}},   // 200 × 150 pushed back from the right and the task bar
        {{824, 590}, {824, 590}},
    };
    for (const Cas& c : cas) EXPECT_EQ(DeplacerDansZone({200, 150}, c.Destination, zone), c.Attendu) << c.Destination.x();
    EXPECT_EQ(DeplacerDansZone({200, 150}, {1500, 20}, QRect(1024, 0, 1280, 1000)), QPoint(1500, 20));
    EXPECT_EQ(DeplacerDansZone({200, 150}, {100, 20}, QRect(1024, 0, 1280, 1000)), QPoint(1024, 20));

    EXPECT_EQ(CentrerDansZone({200, 100}, zone), QPoint(412, 320));
    EXPECT_EQ(CentrerDansZone({200, 100}, QRect(1024, 0, 1280, 1000)), QPoint(1564, 450));

    EXPECT_EQ(RamenerDansZone(QRect(900, 650, 300, 200), zone), QRect(724, 540, 300, 200));
    EXPECT_EQ(RamenerDansZone(QRect(-50, -50, 2000, 900), zone), QRect(0, 0, 1024, 740));
    EXPECT_EQ(RamenerDansZone(QRect(10, 10, 300, 200), zone), QRect(10, 10, 300, 200));
}

TEST(ZoneDeTravail, FittingGivesBarsFlagsAndBounds)
{
    const QRect zone(0, 0, 1024, 740);
    TEntreeAjustement e;
    e.Zone = zone;
    e.HauteurBarreH = e.LargeurBarreV = 17;

    // larger both ways: the work area's bounds, both bars with the client sizes as ranges
    e.Depart = QRect(50, 40, 1500, 1000);
    e.Client = {1500, 1000};
    TSortieAjustement s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, zone);
    EXPECT_EQ(s.Drapeaux, DeplaceeH | DeplaceeV | Retrecie | Abaissee);
    EXPECT_TRUE(s.MontrerBarreH && s.MontrerBarreV && s.DesactiverStyle);
    EXPECT_EQ(s.PlageH, 1500);
    EXPECT_EQ(s.PlageV, 1000);

    // bars not allowed (maximised): the same bounds, no bar
    e.BarresPermises = false;
    s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, zone);
    EXPECT_FALSE(s.MontrerBarreH || s.MontrerBarreV || s.DesactiverStyle);
    e.BarresPermises = true;

    // too wide only: the height grows by a bar, still inside the area
    e.Depart = QRect(0, 100, 1300, 400);
    e.Client = {1300, 400};
    s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, QRect(0, 100, 1024, 417));
    EXPECT_EQ(s.Drapeaux, DeplaceeH | Retrecie);
    EXPECT_TRUE(s.MontrerBarreH);
    EXPECT_FALSE(s.MontrerBarreV);
    // too wide and nearly as high as the area: the bar would hide its bottom, a vertical bar
    // reaches it
    e.Depart = QRect(0, 0, 1300, 730);
    e.Client = {1300, 730};
    s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, zone);
    EXPECT_TRUE(s.MontrerBarreH && s.MontrerBarreV);
    EXPECT_EQ(s.PlageV, 730);

    // fits but passes the right and bottom edges: pushed back, unless centred
    e.Depart = QRect(900, 700, 300, 200);
    e.Client = {300, 200};
    s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, QRect(724, 540, 300, 200));
    EXPECT_EQ(s.Drapeaux, DeplaceeH | DeplaceeV);
    e.Centree = true;
    s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, e.Depart);
    EXPECT_EQ(s.Drapeaux, 0);
    e.Centree = false;

    // it fits again: a bar whose range the client now covers goes
    e.Depart = QRect(0, 0, 800, 600);
    e.Client = {800, 583};
    e.BarreHVisible = true;
    e.PlageH = 700;
    e.BarreVVisible = true;
    e.PlageV = 900;
    s = CalculerAjustement(e);
    EXPECT_TRUE(s.SupprimerBarreH);
    EXPECT_FALSE(s.SupprimerBarreV);   // its range is still above the client
    EXPECT_EQ(s.Drapeaux, 0);
}

TEST(ZoneDeTravail, FittingOnASecondMonitor)
{
    const QRect zone(1024, 0, 1280, 1000);
    TEntreeAjustement e;
    e.Zone = zone;
    e.Depart = QRect(2000, 900, 400, 300);
    e.Client = {400, 300};
    const TSortieAjustement s = CalculerAjustement(e);
    EXPECT_EQ(s.Rect, QRect(1904, 700, 400, 300));
    EXPECT_EQ(s.Drapeaux, DeplaceeH | DeplaceeV);
}
