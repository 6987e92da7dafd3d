/*
 * Checks the three containers on real widgets, with the event loop run where Qt delivers its work
 * later. The scroll box tests build a box around fixed content, then look at its bar policies, its
 * scroll value and a counter fed by its callbacks. The tool bar test compares the computed colours
 * with the painted pixels, and the page control test follows the tab height through a change of
 * scale.
 */
#include "CommunProduits/Affichage/forms/VWComCtrls.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Receives the box's callbacks. SurVScroll forces the position to 0, which shows that a callback
// can override a scroll. An instance must outlive its use by the box, since the callbacks keep its
// address.
struct TNotesBoite
{
    int32_t NbPostResize = 0;
    void SurPostResize(QObject*) { ++NbPostResize; }
    void SurVScroll(QObject*, TScrollCode, int32_t& APosition) { APosition = 0; }
};

// A box with fixed content of that size.
std::unique_ptr<TVWScrollBox> Boite(QSize ABoite, QSize AContenu)
{
    auto b = std::make_unique<TVWScrollBox>();
    auto* contenu = new QWidget;
    contenu->resize(AContenu);
    b->setWidget(contenu);
    b->resize(ABoite);
    // A box that was never shown gets its resize event only when it is shown, so the bars are
    // updated by hand for the tests that read the policies without showing it. The box owns the
    // content through setWidget.
    b->MettreAJourBarres();
    return b;
}

QColor CouleurQ(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

TEST(VWScrollBox, PostResizeOncePerBurstAndOnShow)
{
    TNotesBoite notes;
    auto b = Boite({200, 200}, {100, 100});
    b->OnPostResize = TNotifyEvent::De<&TNotesBoite::SurPostResize>(&notes);
    b->show();
    QTest::qWait(10);
    // The first show may already have notified, so counting restarts here and only the burst of
    // six sizes, 210 x 220 to 215 x 225, is measured.
    notes.NbPostResize = 0;
    for (int i = 0; i < 6; ++i) b->resize(210 + i, 220 + i);
    // once the queue has gone idle, whatever the machine's load
    EXPECT_TRUE(QTest::qWaitFor([&notes] { return notes.NbPostResize > 0; }, 5000));
    // The extra wait leaves time for a second notification to arrive, which would mean that the
    // burst was not merged.
    QTest::qWait(20);
    EXPECT_EQ(notes.NbPostResize, 1);

    b->hide();
    b->resize(300, 300);
    QCoreApplication::processEvents();
    b->show();
    // Checked before the event loop runs again: showing a box resized while hidden notifies at
    // once. The wait that follows checks that no delayed notification is added to it.
    EXPECT_EQ(notes.NbPostResize, 2);
    QTest::qWait(10);
    EXPECT_EQ(notes.NbPostResize, 2);
}

TEST(VWScrollBox, BarsOnlyWhenTheContentIsLarger)
{
    struct Cas { QSize Contenu; bool H, V; };
    // The box is 200 x 200 in each case. Content of exactly that size needs no bar, and one pixel
    // more in one direction brings only that direction's bar, as the other still has room to
    // spare.
    const Cas cas[] = {
        {{150, 150}, false, false},
        {{200, 200}, false, false},
        {{150, 201}, false, true},
        {{201, 150}, true, false},
        {{190, 260}, true, true},   // the vertical bar covers the last pixels of the width
        {{400, 400}, true, true},
    };
    for (const Cas& c : cas) {
        auto b = Boite({200, 200}, c.Contenu);
        EXPECT_EQ(b->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.H) << c.Contenu.width() << "x" << c.Contenu.height();
        EXPECT_EQ(b->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.V) << c.Contenu.width() << "x" << c.Contenu.height();
    }
    // the content grows later: the bar follows
    auto b = Boite({200, 200}, {150, 150});
    b->show();
    b->widget()->resize(150, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(VWScrollBox, WheelAndScrollEvents)
{
    auto b = Boite({200, 200}, {180, 2000});
    b->show();
    QCoreApplication::processEvents();
    // The event goes to the viewport, where a scroll area receives its wheel events. An angle of
    // -120 is one notch down, so the value goes from 0 to 120, and the opposite notch brings it
    // back to 0.
    QWheelEvent bas(QPointF(50, 50), b->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(b->viewport(), &bas);
    EXPECT_EQ(b->verticalScrollBar()->value(), 120);
    QWheelEvent haut(QPointF(50, 50), b->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(b->viewport(), &haut);
    EXPECT_EQ(b->verticalScrollBar()->value(), 0);

    TNotesBoite notes;
    b->OnVScroll = TScrollEvent::De<&TNotesBoite::SurVScroll>(&notes);
    b->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(b->verticalScrollBar()->value(), 0);   // the event kept it at the top
    // Without the callback the same page step moves the bar, so the 0 above came from the callback
    // and not from an empty range.
    b->OnVScroll = {};
    b->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(b->verticalScrollBar()->value(), 0);
}

TEST(VWToolBar, ButtonColoursByState)
{
    TVWToolBar barre;
    barre.CouleurTexteBarre = HtmlColor(0x102030);
    QAction* normal = barre.addAction(QStringLiteral("Normal"));
    QAction* survole = barre.addAction(QStringLiteral("Survolé"));
    QAction* enfonce = barre.addAction(QStringLiteral("Enfoncé"));
    QAction* inactif = barre.addAction(QStringLiteral("Inactif"));
    enfonce->setCheckable(true);
    enfonce->setChecked(true);
    inactif->setEnabled(false);
    barre.setGeometry(50, 50, 500, 30);
    // A real pointer over a button would make it hot and change the expected colours. Hover is
    // simulated below with an enter event sent to one button only.
    QCursor::setPos(QPoint(700, 500));   // the mouse away from the bar
    barre.show();
    QCoreApplication::processEvents();
    auto bouton = [&barre](QAction* A) { return qobject_cast<QToolButton*>(barre.widgetForAction(A)); };
    QEnterEvent entree(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(bouton(survole), &entree);

    const TJeuxCouleurs premier = JeuxCouleursDisponibles().front();
    struct Cas { QAction* Action; TColor Texte, Fond; };
    const Cas cas[] = {
        {normal, barre.CouleurTexteBarre, barre.CouleurFondBarre},
        {survole, barre.CouleurTexteBarre, premier.CouleurFoncee},
        {enfonce, premier.CouleurClaire, premier.CouleurFoncee},
        {inactif, premier.CouleurMoyen, barre.CouleurFondBarre},
    };
    // Grabbing the bar also renders its buttons, so their paint events pass through the bar's
    // filter.
    const QImage image = barre.grab().toImage();
    for (const Cas& c : cas) {
        TColor texte = 0, fond = 0;
        barre.CouleursBouton(bouton(c.Action), texte, fond);
        EXPECT_EQ(texte, c.Texte) << c.Action->text().toStdString();
        EXPECT_EQ(fond, c.Fond) << c.Action->text().toStdString();
        // painted: a corner of the button shows its background
        const QPoint coin = bouton(c.Action)->geometry().topLeft() + QPoint(1, 1);
        // The image is in device pixels while the geometry is in logical ones, hence the product
        // by the ratio. The point one pixel inside the corner stays clear of the centred text.
        EXPECT_EQ(image.pixelColor(coin * image.devicePixelRatio()), CouleurQ(c.Fond)) << c.Action->text().toStdString();
    }
}

TEST(VWPageControl, TabHeight)
{
    TVWPageControl pages;
    pages.addTab(new QWidget, QStringLiteral("Première"));
    pages.addTab(new QWidget, QStringLiteral("Seconde"));
    pages.resize(300, 200);
    pages.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(pages.HauteurOnglet(), 20);
    EXPECT_EQ(pages.tabBar()->tabRect(0).height(), 20);
    // drawn at a device-pixel ratio of 1.5, the tab covers 30 device pixels
    QImage image(pages.tabBar()->size() * 1.5, QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(Qt::transparent);
    pages.tabBar()->render(&image);
    EXPECT_EQ(image.height(), 30);
    // (20 * 144 + 48) / 96 is 30 in whole numbers. The second check shows that the tab bar really
    // laid its tabs out again and did not keep its old sizes.
    pages.ChangeScale(144, 96);
    EXPECT_EQ(pages.HauteurOnglet(), 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(pages.tabBar()->tabRect(0).height(), 30);
}
