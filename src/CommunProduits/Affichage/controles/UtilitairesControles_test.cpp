#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "core/ObjetInterfacable.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

namespace {

class TBaseEssai : public TObject
{
    VW_CLASS(TBaseEssai, TObject)
};

class TDeriveEssai : public TBaseEssai
{
    VW_CLASS(TDeriveEssai, TBaseEssai)
};

TEST(UtilitairesControles, ChaineClasses)
{
    TDeriveEssai o;
    struct Cas { const char* arret; const char* attendu; };
    const Cas cas[] = {
        {"TDeriveEssai", "TDeriveEssai"},                   // the stop class itself
        {"TBaseEssai", "TDeriveEssai"},
        {"TObject", "TDeriveEssai > TBaseEssai"},
        {"", "TDeriveEssai > TBaseEssai > TObject"},        // up to the root
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ChaineClasses(&o, QString::fromLatin1(c.arret)), QString::fromLatin1(c.attendu)) << c.arret;

    QFrame cadre;
    EXPECT_EQ(ChaineClasses(&cadre, QStringLiteral("QObject")), QStringLiteral("QFrame > QWidget"));
    EXPECT_EQ(ChaineClasses(&cadre, QStringLiteral("QFrame")), QStringLiteral("QFrame"));
}

TEST(UtilitairesControles, ScreenRectanglesAndControlsOutsideTheirParent)
{
    QWidget forme;
    forme.setGeometry(100, 50, 300, 200);
    auto* dedans = new QWidget(&forme);
    dedans->setGeometry(10, 20, 50, 40);
    auto* debordant = new QWidget(&forme);
    debordant->setGeometry(280, 20, 50, 40);
    auto* cache = new QWidget(&forme);
    cache->setGeometry(500, 20, 50, 40);
    cache->hide();

    TRect r;
    EXPECT_FALSE(RectEcranClient(&forme, r));   // not on the screen yet
    EXPECT_EQ(r, TRect());
    EXPECT_FALSE(EstHorsDuParent(debordant));

    forme.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
    const QPoint origine = forme.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(RectEcranControle(dedans), Bounds(origine.x() + 10, origine.y() + 20, 50, 40));
    EXPECT_EQ(RectEcranControle(&forme), Bounds(100, 50, 300, 200));   // no parent: as it is
    ASSERT_TRUE(RectEcranClient(&forme, r));
    EXPECT_EQ(r, Bounds(origine.x(), origine.y(), 300, 200));

    EXPECT_FALSE(EstHorsDuParent(dedans));
    EXPECT_TRUE(EstHorsDuParent(debordant));
    EXPECT_FALSE(EstHorsDuParent(cache));
    EXPECT_FALSE(EstHorsDuParent(&forme));

    EXPECT_TRUE(EstVisibleALEcran(dedans));
    EXPECT_FALSE(EstVisibleALEcran(cache));
    EXPECT_FALSE(EtatFenetreIncoherent(dedans));
    // Shown by its own flag, hidden by its parent.
    auto* sousCache = new QWidget(cache);
    sousCache->show();
    cache->show();
    cache->hide();
    EXPECT_TRUE(EtatFenetreIncoherent(sousCache));
}

TEST(UtilitairesControles, ClientRectangleOfAScrollingControlIsAsLargeAsItsContent)
{
    QScrollArea zone;
    zone.resize(200, 200);
    auto* contenu = new QWidget;
    contenu->resize(300, 500);
    zone.setWidget(contenu);
    zone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
    TRect r;
    ASSERT_TRUE(RectEcranClient(&zone, r));
    const QPoint origine = zone.viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(r, Bounds(origine.x(), origine.y(), 300, 500));

    // Below the visible part but within the scrolled content: not outside its parent.
    auto* bas = new QWidget(&zone);
    bas->setGeometry(10, 250, 20, 20);
    bas->show();
    EXPECT_FALSE(EstHorsDuParent(bas));
    bas->move(10, 600);
    EXPECT_TRUE(EstHorsDuParent(bas));
}

TEST(UtilitairesControles, DebugOutlineOfAControl)
{
    QWidget w;
    w.setObjectName(QStringLiteral("PanneauHaut"));
    w.setGeometry(5, 6, 200, 100);
    const auto textes = [](const TRecordingCanvas& C) {
        QString t;
        for (const auto& p : C.DuGenre(TRecordedPrimitive::Genre::TextOut)) t += p.Texte;
        return t;
    };

    TRecordingCanvas c;
    TracerContourControle(c, &w, OptionsContour::NomEtClasse | OptionsContour::Position, TAlignment::taLeftJustify,
                          TVerticalAlignment::taAlignTop);
    const auto cadres = c.DuGenre(TRecordedPrimitive::Genre::Rectangle);
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_EQ(cadres[0].Rect, Bounds(0, 0, 200, 100));
    EXPECT_EQ(cadres[0].Pen.Style, TPenStyle::psDot);
    EXPECT_EQ(cadres[0].Pen.Color, clGrayText);
    const QString attendu = QStringLiteral("PanneauHaut: QWidget, Left: 5, Top: 6, Width: 200, Height: 100");
    EXPECT_EQ(textes(c).remove(QLatin1Char(' ')), QString(attendu).remove(QLatin1Char(' ')));
    const auto lignes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.front().Rect.Top, 2);
    EXPECT_EQ(lignes.front().Rect.Left, 2);
    EXPECT_TRUE(lignes.front().Font.Style.Contient(TFontStyle::fsUnderline));

    // At the bottom, the text's last line ends at the rectangle's bottom less 2.
    TRecordingCanvas bas;
    TracerContourControle(bas, &w, OptionsContour::NomEtClasse, TAlignment::taLeftJustify,
                          TVerticalAlignment::taAlignBottom);
    const auto lignesBas = bas.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_EQ(lignesBas.size(), 1u);
    EXPECT_GT(lignesBas.front().Rect.Top, 50);

    // Leaves only, or no text: the outline alone.
    new QWidget(&w);
    for (const int32_t options : {OptionsContour::FeuillesSeules | OptionsContour::NomEtClasse, 0}) {
        TRecordingCanvas seul;
        TracerContourControle(seul, &w, options, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
        EXPECT_EQ(seul.DuGenre(TRecordedPrimitive::Genre::Rectangle).size(), 1u) << options;
        EXPECT_TRUE(textes(seul).isEmpty()) << options;
    }
}

TEST(UtilitairesControles, TextWidthGrowsWithTheText)
{
    TFont f;
    const int32_t court = TVWRetaillageObjet::LargeurTexteSelonPolice(f, QStringLiteral("Salle"));
    EXPECT_GT(court, 0);
    EXPECT_GT(TVWRetaillageObjet::LargeurTexteSelonPolice(f, QStringLiteral("Salle de réunion")), court);
    EXPECT_EQ(TVWRetaillageObjet::LargeurTexteSelonPolice(f, QString()), 0);
}

} // namespace
