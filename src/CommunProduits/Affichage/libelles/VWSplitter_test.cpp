// The splitter's thickness and groove, and the line separator that keeps two pixels.
#include "CommunProduits/Affichage/libelles/VWLineSep.h"
#include "CommunProduits/Affichage/libelles/VWSplitter.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QCursor>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Two panes and their splitter, shown.
struct Panneaux
{
    // The window is shown at once but may not be exposed yet: tests that depend on layout, mouse
    // or real painting wait for that first.
    explicit Panneaux(Qt::Orientation AOrientation) : Splitter(AOrientation)
    {
        Splitter.addWidget(new QLabel(QStringLiteral("Classes")));
        Splitter.addWidget(new QLabel(QStringLiteral("Salles")));
        Splitter.resize(300, 200);
        Splitter.show();
    }
    // Qt keeps one handle per pane, and handle 0, before the first pane, stays hidden. The one
    // between the two panes is therefore number 1.
    TVWSplitter* Poignee() const { return Splitter.Splitter(1); }
    // The splitter's thickness across the split.
    int Epaisseur() const
    {
        // Side by side, the split is crossed from left to right, so the thickness is the width;
        // stacked, it is the height.
        return Splitter.orientation() == Qt::Horizontal ? Poignee()->width() : Poignee()->height();
    }

    TVWPanneauxSplitter Splitter;
};

std::vector<TRecordedPrimitive> Lignes(const TRecordingCanvas& ACanvas)
{
    // Keeps the recorded lines in drawing order, so index 0 is the dark line and index 1 the light
    // one.
    return ACanvas.DuGenre(TRecordedPrimitive::Genre::Line);
}

} // namespace

// LargeurDonnee goes to setHandleWidth. With the split cursor the result is 8 whether 3 or 20 was
// given; with an arrow cursor the given width stands, 5 staying 5 and 12 staying 12.
TEST(VWSplitter, EightPixelsAcrossWhileItShowsASplitCursor)
{
    struct Cas
    {
        const char*     Nom;
        Qt::Orientation Orientation;
        bool            AutreCurseur;
        int             LargeurDonnee;
        int             Attendu;
    };
    const Cas cas[] = {
        {"docked left, given 3", Qt::Horizontal, false, 3, 8},
        {"docked left, given 20", Qt::Horizontal, false, 20, 8},
        {"docked top, given 3", Qt::Vertical, false, 3, 8},
        {"docked top, given 20", Qt::Vertical, false, 20, 8},
        {"another cursor, given 5", Qt::Horizontal, true, 5, 5},
        {"another cursor, docked top, given 12", Qt::Vertical, true, 12, 12},
    };
    for (const Cas& c : cas) {
        Panneaux p(c.Orientation);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Splitter)) << c.Nom;
        EXPECT_EQ(p.Poignee()->cursor().shape(), c.Orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        if (c.AutreCurseur)
            p.Poignee()->setCursor(Qt::ArrowCursor);
        p.Splitter.setHandleWidth(c.LargeurDonnee);
        // The new layout is requested through a posted event. Without delivering it here, the
        // handle would still have its old size when measured.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(p.Epaisseur(), c.Attendu) << c.Nom;
    }
    // Back to a split cursor, the splitter takes 8 pixels again.
    Panneaux p(Qt::Horizontal);
    p.Poignee()->setCursor(Qt::ArrowCursor);
    p.Splitter.setHandleWidth(4);
    QCoreApplication::sendPostedEvents();
    // An assertion, because the return to 8 proves nothing unless the handle really was at 4
    // before.
    ASSERT_EQ(p.Epaisseur(), 4);
    p.Poignee()->setCursor(Qt::SplitHCursor);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(p.Epaisseur(), 8);
}

TEST(VWSplitter, GrooveAlongTheSplitDarkUnderTheMouse)
{
    struct Cas
    {
        Qt::Orientation Orientation;
        bool            Survole;
    };
    for (const Cas& c : {Cas{Qt::Horizontal, false}, Cas{Qt::Horizontal, true}, Cas{Qt::Vertical, false},
                         Cas{Qt::Vertical, true}}) {
        Panneaux p(c.Orientation);
        // The lengths are read from the handle rather than fixed, so this part holds before the
        // window is laid out; only the offsets 3 and 4 are constants.
        const int l = p.Poignee()->width(), h = p.Poignee()->height();
        TRecordingCanvas canvas;
        p.Poignee()->Tracer(canvas, c.Survole);
        const auto lignes = Lignes(canvas);
        ASSERT_EQ(lignes.size(), 2u);
        EXPECT_EQ(lignes[0].Pen.Color, c.Survole ? HtmlColor(0x4B4B4B) : CouleurBordure());
        EXPECT_EQ(lignes[1].Pen.Color, clWhite);
        if (c.Orientation == Qt::Horizontal) {
            EXPECT_EQ(lignes[0].Points, (TPointArr{{3, 0}, {3, h}}));
            EXPECT_EQ(lignes[1].Points, (TPointArr{{4, 0}, {4, h}}));
        } else {
            EXPECT_EQ(lignes[0].Points, (TPointArr{{0, 3}, {l, 3}}));
            EXPECT_EQ(lignes[1].Points, (TPointArr{{0, 4}, {l, 4}}));
        }
    }
    // The paint asks where the mouse is.
    Panneaux p(Qt::Horizontal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Splitter));
    // Point (4, 20) lies inside the 8-pixel handle. The grab then paints through paintEvent, which
    // reads the real cursor position instead of a flag passed by the test.
    QCursor::setPos(p.Poignee()->mapToGlobal(QPoint(4, 20)));
    EXPECT_TRUE(p.Poignee()->SourisDessus());
    const QImage dessus = p.Poignee()->grab().toImage();
    EXPECT_EQ(dessus.pixelColor(3, 10), QColor(0x4B, 0x4B, 0x4B));
    EXPECT_EQ(dessus.pixelColor(4, 10), QColor(Qt::white));
    // Fifty pixels above and to the left of the splitter is outside the handle, so the same pixel
    // (3, 10) must now have the border colour.
    QCursor::setPos(p.Splitter.mapToGlobal(QPoint(-50, -50)));
    EXPECT_FALSE(p.Poignee()->SourisDessus());
    // The colour is resolved to RGB before its channels are read, so that it can be compared with
    // the pixel.
    const TColor bordure = ColorToRGB(CouleurBordure());
    EXPECT_EQ(p.Poignee()->grab().toImage().pixelColor(3, 10),
              QColor(GetRValue(bordure), GetGValue(bordure), GetBValue(bordure)));
}

TEST(VWSplitter, ResizesThePanesLiveAndPassesItsMouseEventsOn)
{
    Panneaux p(Qt::Horizontal);
    EXPECT_EQ(p.Poignee()->ResizeStyle(), TResizeStyle::rsUpdate);
    EXPECT_TRUE(p.Splitter.opaqueResize());
    p.Poignee()->SetResizeStyle(TResizeStyle::rsLine);
    EXPECT_FALSE(p.Splitter.opaqueResize());
    EXPECT_EQ(p.Poignee()->ResizeStyle(), TResizeStyle::rsLine);
    p.Poignee()->SetResizeStyle(TResizeStyle::rsUpdate);

    struct Journal
    {
        QStringList Lignes;
        void Bas(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t AX, int32_t AY)
        {
            Lignes << QStringLiteral("bas %1,%2").arg(AX).arg(AY);
        }
        void Haut(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t AX, int32_t AY)
        {
            Lignes << QStringLiteral("haut %1,%2").arg(AX).arg(AY);
        }
        void Double(QObject*) { Lignes << QStringLiteral("double"); }
    } journal;
    // The handlers point to journal, a local declared after p, so it is destroyed before the
    // handle; no mouse event may be sent after the test body ends.
    TVWSplitter* s = p.Poignee();
    s->OnMouseDown = Methode<&Journal::Bas>(&journal);
    s->OnMouseUp = Methode<&Journal::Haut>(&journal);
    s->OnDblClick = Methode<&Journal::Double>(&journal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Splitter));
    // Measured after the window is exposed, since the panes get their final widths from the
    // layout.
    const int gauche = p.Splitter.widget(0)->width();
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(4, 30));
    QTest::mouseMove(s, QPoint(44, 30));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(44, 30));
    QTest::mouseDClick(s, Qt::LeftButton, {}, QPoint(4, 30));
    // The press is at x = 4 and the move goes to x = 44, so the left pane gains 40 pixels.
    EXPECT_EQ(p.Splitter.widget(0)->width(), gauche + 40);
    // A double click can add press and release lines of its own, hence a minimum count and a
    // search for the double line, while the first two entries are checked exactly.
    ASSERT_GE(journal.Lignes.size(), 3);
    EXPECT_EQ(journal.Lignes[0], QStringLiteral("bas 4,30"));
    EXPECT_EQ(journal.Lignes[1], QStringLiteral("haut 44,30"));
    EXPECT_TRUE(journal.Lignes.contains(QStringLiteral("double")));
}

TEST(VWLineSep, BackToTwoPixelsAfterEveryResize)
{
    struct Cas
    {
        const char* Nom;
        bool        Vertical;
        QSize       Donnee;
        QSize       Attendue;
    };
    const Cas cas[] = {
        {"horizontal stretched to 10 high", false, {100, 10}, {100, 2}},
        {"horizontal made 1 high", false, {80, 1}, {80, 2}},
        {"vertical", true, {10, 50}, {2, 50}},
    };
    for (const Cas& c : cas) {
        QWidget fenetre;
        auto* ligne = new TVWLineSep(&fenetre);
        ligne->SetVertical(c.Vertical);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre)) << c.Nom;
        // The line is visible here, so this resize is delivered at once and resizeEvent corrects
        // the thickness before the next statement.
        ligne->resize(c.Donnee);
        EXPECT_EQ(ligne->size(), c.Attendue) << c.Nom;
    }
    // Turning it vertical gives it the width 2 at once, its height kept.
    TVWLineSep ligne;
    // This line is not shown, so SetVertical has to correct the width itself. From 120 x 2 the
    // width drops to 2 and the height stays 2; turning back does not restore the 120.
    ligne.resize(120, 2);
    ligne.SetVertical(true);
    EXPECT_EQ(ligne.size(), QSize(2, 2));
    ligne.SetVertical(false);
    EXPECT_EQ(ligne.height(), 2);

    // In a column of controls it spans the width and takes two pixels.
    QWidget fenetre;
    auto* colonne = new QVBoxLayout(&fenetre);
    // Without margins the separator can take the full 240 pixels; its height comes from sizeHint.
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(new QLabel(QStringLiteral("Haut")));
    auto* sep = new TVWLineSep;
    colonne->addWidget(sep);
    colonne->addWidget(new QLabel(QStringLiteral("Bas")));
    fenetre.resize(240, 120);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    EXPECT_EQ(sep->size(), QSize(240, 2));
}

TEST(VWLineSep, SunkenLine)
{
    for (bool vertical : {false, true}) {
        TVWLineSep ligne;
        ligne.SetVertical(vertical);
        // The given thickness is already 2, so the size stays as set and the expected end points,
        // 40 or 60, equal the given length.
        ligne.resize(vertical ? 2 : 60, vertical ? 40 : 2);
        TRecordingCanvas canvas;
        ligne.Tracer(canvas);
        const auto lignes = Lignes(canvas);
        ASSERT_EQ(lignes.size(), 2u);
        EXPECT_EQ(lignes[0].Pen.Color, clBtnShadow);
        EXPECT_EQ(lignes[1].Pen.Color, clBtnHighlight);
        if (vertical) {
            EXPECT_EQ(lignes[0].Points, (TPointArr{{0, 0}, {0, 40}}));
            EXPECT_EQ(lignes[1].Points, (TPointArr{{1, 0}, {1, 40}}));
        } else {
            EXPECT_EQ(lignes[0].Points, (TPointArr{{0, 0}, {60, 0}}));
            EXPECT_EQ(lignes[1].Points, (TPointArr{{0, 1}, {60, 1}}));
        }
    }
}
