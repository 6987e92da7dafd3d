#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QApplication>
#include <QTimerEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// An owner that counts the relays it receives and answers as an unassigned panel.
class GlProprietaire : public TProprietaireGrilleListe
{
public:
    int32_t FRequetesCreation = 0;
    int32_t FTopLeftChanges = 0;
    int32_t FHauteursChangees = 0;
    bool    FAutoriserTaille = true;

    bool DoSurRequeteCreation(TListCoord) override { ++FRequetesCreation; return true; }
    void DoOnTopLeftChanged() override { ++FTopLeftChanges; }
    void DoOnRowHeightsChanged() override { ++FHauteursChangees; }
    bool DoSurAutoriserChangerTailleColonne(int32_t) override { return FAutoriserTaille; }
};

// The plain host the grid runs in until the list panel exists: 4 columns of 50, a title
// row of 30 and data rows of 20, lines of 1, a 200 × 200 area.
struct GlGrille
{
    QWidget        FHote;
    GlProprietaire FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};

    explicit GlGrille(int32_t ARows = 10)
    {
        FGrille.SetDefaultMinColWidth(16);
        FGrille.SetDefaultColWidth(50);
        FGrille.SetDefaultRowHeight(20);
        FGrille.SetColCount(4);
        FGrille.SetRowCount(ARows);
        FGrille.ReinitialiserZoom();
        FGrille.resize(200, 200);
    }
    TInfoDessinListe Info() const
    {
        TInfoDessinListe i;
        FGrille.CalcDrawInfo(i);
        return i;
    }
};

void GlMolette(TVelloriaListe& AGrille, int32_t ADelta, Qt::KeyboardModifiers AMods = Qt::NoModifier)
{
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, ADelta), Qt::NoButton, AMods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&AGrille, &e);
}

TEST(GrilleListe, InformationsDeDessin)
{
    GlGrille g;
    const TInfoDessinListe i = g.Info();
    EXPECT_EQ(i.LargeurLigneV, 1);
    EXPECT_EQ(i.LimiteFixeX, 51);
    EXPECT_EQ(i.LimiteFixeY, 31);   // the title row of 30
    EXPECT_EQ(i.LimiteX, 201);
    EXPECT_EQ(i.DerniereColonneComplete, 2);
    EXPECT_EQ(i.DerniereColonneVisible, 3);
    EXPECT_EQ(i.FinGrilleX, 200);
    // Rows of 21 from 31: row 8 ends at 199, row 9 passes 201.
    EXPECT_EQ(i.DerniereLigneComplete, 8);
    EXPECT_EQ(i.FinLigneComplete, 199);
    EXPECT_EQ(i.FinGrilleY, 200);
}

TEST(GrilleListe, CelluleSousUnPoint)
{
    GlGrille g;
    struct Cas { int32_t x, y, col, row; };
    const Cas cas[] = {
        {50, 5, 0, 0},     // on the line of column 0: column 0
        {51, 5, 1, 0},     // first pixel after it
        {101, 40, 1, 1},   // on the line of column 1
        {102, 40, 2, 1},
        {200, 40, 3, 1},   // x = LargeurZone: the last column, partly visible
        {201, 40, -1, -1},
        {-1, 40, -1, -1},
        {60, 30, 1, 0},    // on the title row's line
        {60, 31, 1, 1},
        {60, 51, 1, 1},
        {60, 52, 1, 2},
    };
    const TInfoDessinListe i = g.Info();
    for (const Cas& c : cas)
        EXPECT_EQ(g.FGrille.CalcCoordFromPoint(c.x, c.y, i), (TListCoord{c.col, c.row})) << c.x << "," << c.y;

    // Without vertical lines a point at a column's right edge is in the next column.
    g.FGrille.SetOptions(TListOptions{TListOption::goFixedHorzLine, TListOption::goHorzLine});
    const TInfoDessinListe sans = g.Info();
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(49, 40, sans).X, 0);
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(50, 40, sans).X, 1);
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(100, 40, sans).X, 2);
    EXPECT_EQ(g.FGrille.CellRect(1, 1).Right, 100);
}

TEST(GrilleListe, LignesDeHauteurNulleNePrennentAucunePlace)
{
    GlGrille g(200);
    g.FGrille.SetRowHeights(2, 0);
    g.FGrille.SetRowHeights(3, 0);
    const TInfoDessinListe i = g.Info();
    // Row 1 at 31..51, then row 4 straight after.
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(60, 52, i).Y, 4);
    for (int32_t y = 0; y <= 200; ++y)
    {
        const int32_t r = g.FGrille.CalcCoordFromPoint(60, y, i).Y;
        EXPECT_TRUE(r != 2 && r != 3) << y;
    }
    EXPECT_EQ(g.FGrille.CellRect(1, 4).Top, 52);
    EXPECT_TRUE(g.FGrille.CellRect(1, 2).IsEmpty());
    // Two hidden rows make room for one more whole row.
    EXPECT_EQ(i.DerniereLigneComplete, 10);

    // Hiding 90 % of a long list keeps the answers exact.
    GlGrille grand(100001);
    for (int32_t r = 1; r < 100001; ++r)
        if (r % 10 != 0) grand.FGrille.SetRowHeights(r, 0);
    grand.FGrille.SetTopRow(50);
    const TInfoDessinListe gi = grand.Info();
    EXPECT_EQ(grand.FGrille.CalcCoordFromPoint(60, 31, gi).Y, 50);
    EXPECT_EQ(grand.FGrille.CalcCoordFromPoint(60, 52, gi).Y, 60);
    EXPECT_EQ(gi.DerniereLigneComplete, 129);   // rows 50..120 shown whole, 121..129 hidden
    const TListCoord max = grand.FGrille.CalcMaxTopLeft({3, 100000}, gi);
    EXPECT_EQ(max.Y, 99921);   // rows 99930..100000 fit; 99921..99929 are hidden
    grand.FGrille.ClampInView({1, 100000});
    EXPECT_EQ(grand.FGrille.TopRow(), 99921);
    EXPECT_EQ(grand.FGrille.CellRect(1, 100000).Bottom, 198);
}

TEST(GrilleListe, PlusGrandCoinEtMiseEnVue)
{
    GlGrille g(50);
    const TInfoDessinListe i = g.Info();
    // Columns 2 and 3 fit in 200 − 1 − 51; rows 42..49 fit in 201 − 31.
    EXPECT_EQ(g.FGrille.CalcMaxTopLeft({3, 49}, i), (TListCoord{2, 42}));
    EXPECT_EQ(g.FGrille.CalcMaxTopLeft({1, 2}, i), (TListCoord{1, 1}));

    const int32_t avant = g.FOwner.FTopLeftChanges;
    g.FGrille.ClampInView({2, 5});   // already in view
    EXPECT_EQ(g.FOwner.FTopLeftChanges, avant);
    g.FGrille.ClampInView({3, 49});
    EXPECT_EQ(g.FGrille.TopLeft(), (TListCoord{2, 42}));
    EXPECT_EQ(g.FOwner.FTopLeftChanges, avant + 1);
    g.FGrille.ClampInView({0, 0});   // raised to (FixedCols, FixedRows)
    EXPECT_EQ(g.FGrille.TopLeft(), (TListCoord{1, 1}));
}

TEST(GrilleListe, NombreVisiblesJamaisNul)
{
    GlGrille g;
    g.FGrille.resize(10, 10);
    const TListCoord n = g.FGrille.NombreVisibles(g.Info());
    EXPECT_GE(n.X, 1);
    EXPECT_GE(n.Y, 1);
    g.FGrille.resize(200, 200);
    EXPECT_EQ(g.FGrille.NombreVisibles(g.Info()), (TListCoord{1, 8}));
}

TEST(GrilleListe, ChangementDeTaille)
{
    GlGrille g;
    g.FGrille.SetFixedCols(3);
    g.FGrille.ChangeSize(2, 10, false);
    EXPECT_EQ(g.FGrille.FixedCols(), 2);
    EXPECT_EQ(g.FGrille.ColCount(), 2);

    g.FGrille.SetRowHeights(1, 25);   // the heights array exists: the resize reaches it
    QString message;
    try
    {
        g.FGrille.ChangeSize(2, 134217726, false);
    }
    catch (const EInvalidListOperation& e)
    {
        message = e.Message();
    }
    EXPECT_EQ(message, QStringLiteral("Grille trop grande pour l'opération"));
    EXPECT_EQ(g.FGrille.ColCount(), 2);
    EXPECT_EQ(g.FGrille.RowCount(), 10);
    EXPECT_EQ(g.FGrille.RowHeightsArray().Element(0), 10);
    EXPECT_EQ(g.FGrille.RowHeight(1), 25);
}

TEST(GrilleListe, Zoom)
{
    GlGrille g;
    g.FGrille.SetRowHeights(1, 20);
    g.FGrille.SetRowHeights(2, 45);
    g.FGrille.SetRowHeights(3, 0);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 1);
    for (int k = 0; k < 6; ++k) g.FGrille.Zoomer(+1);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 6);
    EXPECT_GT(g.FGrille.RowHeight(1), 20);
    EXPECT_EQ(g.FGrille.RowHeight(3), 0);
    EXPECT_EQ(g.FGrille.TailleFonteZoomee(), TFont{}.Size() + 5);
    g.FGrille.ReinitialiserZoom();
    EXPECT_EQ(g.FGrille.NiveauZoom(), 1);
    EXPECT_EQ(g.FGrille.RowHeight(1), 20);
    EXPECT_EQ(g.FGrille.RowHeight(2), 45);
    EXPECT_EQ(g.FGrille.RowHeight(3), 0);

    for (int k = 0; k < 3; ++k) g.FGrille.Zoomer(+1);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 4);
    g.FGrille.Zoomer(-10);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 1);
    EXPECT_EQ(g.FGrille.RowHeight(2), 45);

    // Without per-row heights the default is what is zoomed and restored.
    GlGrille d;
    d.FGrille.Zoomer(+2);
    EXPECT_GT(d.FGrille.DefaultRowHeight(), 20);
    d.FGrille.ReinitialiserZoom();
    EXPECT_EQ(d.FGrille.DefaultRowHeight(), 20);

    d.FGrille.SetAvecZoom(false);
    d.FGrille.Zoomer(+1);
    EXPECT_EQ(d.FGrille.NiveauZoom(), 1);
}

TEST(GrilleListe, ZonesDeRedimensionnement)
{
    GlGrille g;
    g.FGrille.SetOptions(g.FGrille.Options() + TListOptions{TListOption::goColSizing, TListOption::goRowSizing});
    TInfoDessinListe i;
    int32_t etat, index, pos, decalage;
    // Column 1 ends at 101: its zone runs from 97 to 107 (t = 4, w = 10).
    struct Cas { int32_t x, y, etat, index; };
    const Cas cas[] = {
        {96, 10, 0, -1}, {97, 10, 2, 1}, {101, 10, 2, 1}, {107, 10, 2, 1}, {108, 10, 0, -1},
        {101, 40, 0, -1},   // below the titles: no column sizing
        // Row 1 ends at 51: its zone runs from 48 to 55 (t = 3, w = 7), left of LimiteFixeX.
        {20, 47, 0, -1}, {20, 48, 1, 1}, {20, 55, 1, 1}, {20, 56, 0, -1}, {20, 69, 1, 2},
        {60, 51, 0, -1},    // rows only in the fixed columns
    };
    for (const Cas& c : cas)
    {
        g.FGrille.EtatRedimensionnement(c.x, c.y, etat, index, pos, decalage, i);
        EXPECT_EQ(etat, c.etat) << c.x << "," << c.y;
        EXPECT_EQ(index, c.index) << c.x << "," << c.y;
    }
    g.FGrille.EtatRedimensionnement(99, 10, etat, index, pos, decalage, i);
    EXPECT_EQ(pos, 101);
    EXPECT_EQ(decalage, 2);
    g.FOwner.FAutoriserTaille = false;
    g.FGrille.EtatRedimensionnement(101, 10, etat, index, pos, decalage, i);
    EXPECT_EQ(etat, 0);
}

TEST(GrilleListe, RequetesAuProprietaire)
{
    GlGrille g;
    g.FGrille.SetFixedRows(2);
    g.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecMultiSelec, TOkTOption::AvecCreation});
    EXPECT_FALSE(g.FGrille.RequeteCreation({1, 2}));
    EXPECT_FALSE(g.FGrille.RequeteCreation({1, 0}));
    EXPECT_EQ(g.FOwner.FRequetesCreation, 0);
    EXPECT_TRUE(g.FGrille.RequeteCreation({1, 1}));
    EXPECT_EQ(g.FOwner.FRequetesCreation, 1);
    EXPECT_FALSE(g.FGrille.RequeteModification({1, 3}));
    EXPECT_FALSE(g.FGrille.RequeteSuppression({1, 3}));
}

TEST(GrilleListe, MoletteParCransDeCentVingt)
{
    GlGrille g(100);
    GlMolette(g.FGrille, -120);
    EXPECT_EQ(g.FGrille.TopRow(), 2);
    for (int k = 0; k < 3; ++k) GlMolette(g.FGrille, -30);
    EXPECT_EQ(g.FGrille.TopRow(), 2);
    GlMolette(g.FGrille, -30);
    EXPECT_EQ(g.FGrille.TopRow(), 3);
    GlMolette(g.FGrille, 240);
    EXPECT_EQ(g.FGrille.TopRow(), 1);
    GlMolette(g.FGrille, 120);   // not above FixedRows
    EXPECT_EQ(g.FGrille.TopRow(), 1);
    GlMolette(g.FGrille, 120, Qt::ControlModifier);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 2);
    GlMolette(g.FGrille, -120, Qt::ControlModifier);
    EXPECT_EQ(g.FGrille.NiveauZoom(), 1);

    // The last row stays at the bottom: the wheel stops at the greatest top row.
    GlGrille court(12);
    for (int k = 0; k < 10; ++k) GlMolette(court.FGrille, -120);
    EXPECT_EQ(court.FGrille.TopRow(), court.FGrille.CalcMaxTopLeft({3, 11}, court.Info()).Y);
}

// ---------------------------------------------------------------- writers and timers

TEST(GrilleListeEcritures, ComptesEtLargeurs)
{
    GlGrille g;
    g.FGrille.SetColCount(5);
    g.FGrille.SetFixedCols(3);
    g.FGrille.SetColCount(3);
    EXPECT_EQ(g.FGrille.FixedCols(), 2);
    g.FGrille.SetFixedRows(2);
    g.FGrille.SetRowCount(1);
    EXPECT_EQ(g.FGrille.FixedRows(), 1);
    EXPECT_EQ(g.FGrille.RowCount(), 1);

    g.FGrille.SetColWidths(0, 2);   // DefaultMinColWidth 16
    EXPECT_EQ(g.FGrille.ColWidth(0), 16);
    g.FGrille.SetColWidths(1, 80);
    g.FGrille.SetDefaultColWidth(40);
    EXPECT_FALSE(g.FGrille.ColWidthsArray().Existe());
    EXPECT_EQ(g.FGrille.ColWidth(1), 40);

    g.FGrille.SetColWidths(1, 20);
    g.FGrille.SetDefaultMinColWidth(30);
    EXPECT_EQ(g.FGrille.ColWidth(1), 30);
    EXPECT_EQ(g.FGrille.ColWidth(0), 40);

    g.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecMultiSelec, TOkTOption::SansSelection});
    EXPECT_EQ(g.FGrille.OkTOptions(), TOkTOptions{TOkTOption::SansSelection});

    QString message;
    try
    {
        g.FGrille.SetColWidths(3, 50);
    }
    catch (const EInvalidListOperation& e)
    {
        message = e.Message();
    }
    EXPECT_EQ(message, QStringLiteral("Index de grille hors limites"));
}

TEST(GrilleListeEcritures, HauteurDesTitresEtHauteursNegatives)
{
    GlGrille g;
    g.FGrille.SetHauteurTitre(30);
    g.FGrille.SetRowHeights(3, 25);   // row 0 stores the untouched default
    EXPECT_EQ(g.FGrille.RowHeightsArray().Taille(0), 20);
    EXPECT_EQ(g.FGrille.RowHeight(0), 30);
    g.FGrille.SetRowHeights(0, 18);
    EXPECT_EQ(g.FGrille.RowHeight(0), 18);

    // A negative height hides the row: rows never overlap and the point finds the right row.
    g.FGrille.SetRowHeights(0, 20);
    g.FGrille.SetRowHeights(2, -15);
    EXPECT_EQ(g.FGrille.RowHeight(2), 0);
    const TInfoDessinListe i = g.Info();
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(60, 52, i).Y, 3);
    EXPECT_EQ(g.FGrille.CalcCoordFromPoint(60, 51, i).Y, 1);
    g.FGrille.SetDefaultRowHeight(-4);
    EXPECT_EQ(g.FGrille.DefaultRowHeight(), 0);
    EXPECT_EQ(g.FGrille.RowHeight(5), 0);
    EXPECT_EQ(g.FGrille.MouseCoord(60, 40), (TListCoord{-1, -1}));
}

// Sizes far beyond any screen are bounded where they are written, and the geometry after them
// neither overflows nor loses a row: a huge title, row or column, then a huge row zoomed.
TEST(GrilleListeEcritures, TaillesExtremesBornees)
{
    GlGrille g;
    g.FGrille.SetFixedRows(1);
    g.FGrille.SetHauteurTitre(INT32_MAX);
    g.FGrille.SetRowHeights(3, INT32_MAX);
    g.FGrille.SetColWidths(0, INT32_MAX);
    g.FGrille.SetColWidths(2, INT32_MAX);
    g.FGrille.SetDefaultMinColWidth(INT32_MAX);
    const int32_t borne = TVelloriaListe::TailleMaxCellule;
    EXPECT_EQ(g.FGrille.HauteurTitre(), borne);
    EXPECT_EQ(g.FGrille.RowHeight(3), borne);
    EXPECT_EQ(g.FGrille.GetColWidths(0), borne);
    const TInfoDessinListe i = g.Info();
    EXPECT_GE(i.LimiteFixeY, 0);
    g.FGrille.SetTopRow(3);
    g.FGrille.SetLeftCol(2);
    const TInfoDessinListe j = g.Info();
    EXPECT_GE(j.LimiteFixeY, 0);
    EXPECT_GE(g.FGrille.CalcCoordFromPoint(10, 10, j).Y, -1);
    const TRect r = g.FGrille.CellRect(2, 3, false);
    EXPECT_LE(r.Left, r.Right);
    EXPECT_LE(r.Top, r.Bottom);
    g.FGrille.PeindreGrille();

    GlGrille z;
    z.FGrille.SetRowHeights(2, 1000000000);
    z.FGrille.SetRowHeights(4, 20);
    for (int32_t k = 0; k < TVelloriaListe::NiveauZoomMax; ++k) {
        z.FGrille.Zoomer(1);
        EXPECT_EQ(z.FGrille.RowHeight(2), borne) << "level " << z.FGrille.NiveauZoom();
        EXPECT_GE(z.FGrille.RowHeight(4), 20);
    }
    z.FGrille.ReinitialiserZoom();
    EXPECT_EQ(z.FGrille.RowHeight(2), borne);
    EXPECT_EQ(z.FGrille.RowHeight(4), 20);
}

TEST(GrilleListeEcritures, ChangementDeResolution)
{
    GlGrille g;
    g.FGrille.SetRowHeights(1, 25);
    g.FGrille.SetColWidths(1, 60);
    const int32_t avant = g.FOwner.FHauteursChangees;
    g.FGrille.ChangeScale(144, 96);
    EXPECT_EQ(g.FGrille.RowHeightsArray().Taille(1), 38);   // MulDiv(25, 144, 96) = 37.5 rounded
    EXPECT_EQ(g.FGrille.RowHeightsArray().Taille(2), 30);
    EXPECT_EQ(g.FGrille.DefaultRowHeight(), 30);
    EXPECT_EQ(g.FGrille.HauteurTitre(), 45);
    EXPECT_EQ(g.FGrille.ColWidth(1), 90);
    EXPECT_EQ(g.FGrille.DefaultColWidth(), 75);
    EXPECT_EQ(g.FOwner.FHauteursChangees, avant + 1);   // once, at the end of the bracket
}

// Shown, the grid follows its screen's DPI through a connection the toolkit accepts: a unique
// connection asked of a lambda is refused with a warning and leaves DPI changes unheard.
TEST(GrilleListeEcritures, SuitLaResolutionDeSonEcranSansAvertissement)
{
    static QStringList avertissements;
    avertissements.clear();
    const QtMessageHandler ancien = qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext&, const QString& AMessage) {
        if (AType != QtDebugMsg) avertissements << AMessage;
    });
    {
        GlGrille g;
        g.FHote.show();
        g.FHote.hide();
        g.FHote.show();
    }
    qInstallMessageHandler(ancien);
    for (const QString& m : avertissements) EXPECT_FALSE(m.contains(QStringLiteral("connection"))) << m.toStdString();
}

TEST(GrilleListeMinuteries, PeriodesEtPointillesAnimes)
{
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(1), 150);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(2), 120);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(3), 250);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(5), 2500);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(4, 0), 1000);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(4, 3), 1900);
    EXPECT_EQ(TVelloriaListe::DelaiMinuterie(4, 7), 2500);   // seven characters count as five

    GlGrille g;
    g.FGrille.DemarrerMinuterie(4, TVelloriaListe::DelaiMinuterie(4, 7));
    EXPECT_EQ(g.FGrille.DelaiMinuterieActive(4), 2500);
    int32_t ticks = 0;
    g.FGrille.SetSurMinuterie(4, [&] { ++ticks; g.FGrille.ArreterMinuterie(4); });
    QTimerEvent e4(g.FGrille.IdQtMinuterie(4));
    QApplication::sendEvent(&g.FGrille, &e4);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(g.FGrille.MinuterieActive(4));

    g.FGrille.SetZonesRect({Rect(10, 40, 90, 80)});
    ASSERT_TRUE(g.FGrille.MinuterieActive(2));
    EXPECT_EQ(g.FGrille.DelaiMinuterieActive(2), 120);
    const int32_t demi = g.FGrille.DemiPointille();
    ASSERT_GT(demi, 0);
    for (int k = 0; k < 10; ++k)
    {
        QTimerEvent e(g.FGrille.IdQtMinuterie(2));
        QApplication::sendEvent(&g.FGrille, &e);
    }
    EXPECT_EQ(g.FGrille.PhasePointilles(), 10 % (2 * demi));
    // Frozen while the mouse resizes.
    g.FGrille.SetEtatListe(2);
    QTimerEvent e(g.FGrille.IdQtMinuterie(2));
    QApplication::sendEvent(&g.FGrille, &e);
    EXPECT_EQ(g.FGrille.PhasePointilles(), 10 % (2 * demi));

    TRecordingCanvas canvas;
    g.FGrille.DessinerPointillesAnimes(canvas);
    EXPECT_FALSE(canvas.Primitives().empty());
    g.FGrille.SetZonesRect({});
    EXPECT_FALSE(g.FGrille.MinuterieActive(2));
}

}   // namespace
