/*
 * Opens the drop-down list through its linker on a simulated monitor and checks its size, its
 * place, the ways it closes, its selection and its owner drawing. A shared fixture shows a host
 * window and logs the current row at each OnCloseAccept and OnHide, so a test can tell an accepted
 * choice from a plain close. Expected sizes are worked out from the list's own font and style, not
 * written as fixed pixels.
 */
#include "CommunProduits/Affichage/dialogues/VWListBox.h"

#include "CommunProduits/Affichage/forms/FormsEssai_test.h"

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A list control's window at (100, 100) on the test monitor, with its drop-down list; the
// reference cell is 120 × 18 at (20, ACelluleY) of the window.
struct ListeDeroulanteEssai
{
    // Members are destroyed in reverse order, so the linker frees its list while the host window
    // and the environment still exist.
    TEnvironnementFichesEssai env;
    QWidget hote;
    TAutoCloseListBoxAbstractLinker lien{&hote};
    TAutoCloseListBox* liste = lien.ListBox();
    QStringList acceptes, masques;
    int32_t celluleY = 30;

    ListeDeroulanteEssai()
    {
        hote.setGeometry(100, 100, 400, 300);
        hote.show();
        lien.SetOnCloseAccept([this](TAbstractAutoCloseListBox* S) { acceptes << QString::number(S->GetItemIndex()); });
        lien.SetOnHide([this](TAbstractAutoCloseListBox* S) { masques << QString::number(S->GetItemIndex()); });
    }
    // The reference cell is given again at each opening because the list empties it when it
    // closes.
    void Ouvrir(const QStringList& AItems, int32_t AIndex = 0, int32_t ALargeurRef = 120)
    {
        lien.SetComboRect(TRect{20, celluleY, 20 + ALargeurRef, celluleY + 18});
        lien.DropDown(TPoint{20, celluleY}, AItems, ALargeurRef, 18, AIndex);
    }
    int32_t H0() const { return QFontMetrics(liste->font()).height(); }
    static QStringList Items(int32_t ANombre)
    {
        QStringList r;
        for (int32_t i = 0; i < ANombre; ++i) r << QStringLiteral("Salle %1").arg(i);
        return r;
    }
};

} // namespace

TEST(AutoCloseListBox, SizeOfEmptyShortAndLongLists)
{
    ListeDeroulanteEssai e;
    e.Ouvrir({}, -1, 20);
    // DropDown's gap of 4, at a display scale of 1.
    const int32_t gap = 4;
    EXPECT_TRUE(e.lien.DroppedDown());
    // The window's origin 100 plus the cell's x 20 gives 120. Vertically, 100 + 30 + 18 + 1 puts
    // the list one pixel under the cell. With no rows, only the gap is left as height.
    EXPECT_EQ(e.liste->geometry(), QRect(120, 100 + 30 + 18 + 1, 5 * e.H0(), gap));
    e.lien.Hide();
    e.Ouvrir({}, -1, 300);
    EXPECT_EQ(e.liste->width(), 300);   // the reference's width when larger
    e.lien.Hide();

    e.Ouvrir(ListeDeroulanteEssai::Items(3), 1, 20);
    EXPECT_EQ(e.liste->HauteurItem(), e.H0() + gap);
    EXPECT_EQ(e.liste->height(), 3 * e.liste->HauteurItem() + gap);
    const int32_t large = QFontMetrics(e.liste->font()).horizontalAdvance(QStringLiteral("Salle 0"));
    // The 20 of the reference is narrower than the text, so the ideal width wins; three rows need
    // no scroll bar.
    EXPECT_EQ(e.liste->width(), large + e.H0());
    EXPECT_EQ(e.lien.GetItemIndex(), 1);
    e.lien.Hide();

    e.Ouvrir(ListeDeroulanteEssai::Items(12), 0, 20);
    // Twelve items are cut to the default of 8 visible rows, which also adds the scroll bar's
    // width below.
    EXPECT_EQ(e.liste->height(), 8 * e.liste->HauteurItem() + gap);
    const int32_t barre = e.liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e.liste);
    EXPECT_EQ(e.liste->width(), QFontMetrics(e.liste->font()).horizontalAdvance(QStringLiteral("Salle 10")) + barre + e.H0());
}

TEST(AutoCloseListBox, NearTheBottomOfTheWorkAreaItOpensWhereThereIsMoreRoom)
{
    {
        // the cell's bottom at 700 of a work area ending at 740: upwards, ending at the cell's top
        ListeDeroulanteEssai e;
        // In window coordinates: the cell's top is at 682 on the screen and its bottom at 700.
        e.celluleY = 700 - 18 - 100;
        e.Ouvrir(ListeDeroulanteEssai::Items(8));
        const int32_t hauteur = 8 * e.liste->HauteurItem() + 4;
        // QRect's bottom() is the last pixel inside, so one more gives the edge that has to meet
        // the cell's top.
        EXPECT_EQ(e.liste->geometry().bottom() + 1, 100 + e.celluleY);
        EXPECT_EQ(e.liste->height(), hauteur);
    }
    {
        // more room below the cell than above it, less than the list needs: below, cut
        ListeDeroulanteEssai e;
        // The work area now ends at 244. The list would start at 119, with 125 below it against
        // 119 above, so it stays below and is cut to 125.
        TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 244)}};
        e.celluleY = 0;
        e.Ouvrir(ListeDeroulanteEssai::Items(12));
        const int32_t top = 100 + 18 + 1;
        EXPECT_EQ(e.liste->geometry().top(), top);
        // Makes sure that the full list would not fit, or the next check would prove nothing.
        EXPECT_LT(244 - top, 8 * e.liste->HauteurItem() + 4);
        EXPECT_EQ(e.liste->height(), 244 - top);
    }
}

TEST(AutoCloseListBox, KeysAndClicksCloseWithOrWithoutTheChoice)
{
    ListeDeroulanteEssai e;
    e.Ouvrir(ListeDeroulanteEssai::Items(3), 1);
    QTest::keyClick(e.liste, Qt::Key_Escape);
    EXPECT_FALSE(e.lien.DroppedDown());
    EXPECT_TRUE(e.acceptes.isEmpty());
    // Escape reports the hiding alone, with no accepted choice.
    EXPECT_EQ(e.masques.size(), 1);
    EXPECT_TRUE(e.liste->ComboRect().IsEmpty());

    e.Ouvrir(ListeDeroulanteEssai::Items(3), 1);
    QTest::keyClick(e.liste, Qt::Key_Down);
    QTest::keyClick(e.liste, Qt::Key_Return);
    EXPECT_FALSE(e.lien.DroppedDown());
    // Opened on row 1, one step down, so row 2 is accepted.
    EXPECT_EQ(e.acceptes, QStringList{QStringLiteral("2")});

    e.acceptes.clear();
    e.Ouvrir(ListeDeroulanteEssai::Items(3), 0);
    const QPoint centre = e.liste->visualItemRect(e.liste->item(2)).center();
    // The choice is made at the release, so a press alone would not be enough here.
    QTest::mouseClick(e.liste->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(e.lien.DroppedDown());
    EXPECT_EQ(e.acceptes, QStringList{QStringLiteral("2")});
}

TEST(AutoCloseListBox, ScrollBarAndReferenceCellKeepItOpenElsewhereClosesIt)
{
    ListeDeroulanteEssai e;
    e.Ouvrir(ListeDeroulanteEssai::Items(20), 0);
    QScrollBar* barre = e.liste->verticalScrollBar();
    ASSERT_TRUE(barre->isVisible());
    // Near the bottom end of the bar. The press is seen by the event filter and marks the click as
    // one that cannot accept.
    QTest::mouseClick(barre, Qt::LeftButton, {}, QPoint(barre->width() / 2, barre->height() - 3));
    EXPECT_TRUE(e.lien.DroppedDown());
    EXPECT_TRUE(e.acceptes.isEmpty());

    // a press in the reference cell, which a pop-up sees outside itself
    const QPoint cellule = e.liste->mapFromGlobal(e.hote.mapToGlobal(QPoint(40, e.celluleY + 9)));
    // Sent to the list itself, not its viewport, at about (20, -10) in its coordinates: above the
    // list, inside the reference cell.
    QTest::mousePress(e.liste, Qt::LeftButton, {}, cellule);
    QTest::mouseRelease(e.liste, Qt::LeftButton, {}, cellule);
    EXPECT_TRUE(e.lien.DroppedDown());
    EXPECT_TRUE(e.acceptes.isEmpty());

    // At (450, 350) on the screen, outside both the list and the reference cell.
    const QPoint ailleurs = e.liste->mapFromGlobal(e.hote.mapToGlobal(QPoint(350, 250)));
    QTest::mousePress(e.liste, Qt::LeftButton, {}, ailleurs);
    EXPECT_FALSE(e.lien.DroppedDown());
    EXPECT_TRUE(e.acceptes.isEmpty());
    EXPECT_EQ(e.masques.size(), 1);
}

TEST(AutoCloseListBox, StaysWhereItWasPutAndTheSelectionStaysWithinTheItems)
{
    ListeDeroulanteEssai e;
    e.Ouvrir(ListeDeroulanteEssai::Items(4), 0);
    const QRect place = e.liste->geometry();
    // The move event puts the list back at the rectangle it was opened with; the resize below does
    // the same.
    e.liste->move(0, 0);
    EXPECT_EQ(e.liste->geometry(), place);
    e.liste->resize(10, 10);
    EXPECT_EQ(e.liste->geometry(), place);

    e.liste->DeplacerSelection(false);
    EXPECT_EQ(e.lien.GetItemIndex(), 0);
    // Six steps down from row 0 of four items stop at row 3.
    for (int i = 0; i < 6; ++i) e.liste->DeplacerSelection(true);
    EXPECT_EQ(e.lien.GetItemIndex(), 3);
    e.liste->DeplacerSelection(false);
    EXPECT_EQ(e.lien.GetItemIndex(), 2);

    // the hover frame follows the mouse
    const QPoint centre = e.liste->visualItemRect(e.liste->item(1)).center();
    // The hovered row is set apart from the selection, which a mouse move is not meant to change
    // in this check.
    QTest::mouseMove(e.liste->viewport(), centre);
    EXPECT_EQ(e.liste->ItemSurvole(), 1);
}

TEST(AutoCloseListBox, OwnerDrawsTheItemsThroughTheLinker)
{
    ListeDeroulanteEssai e;
    QList<int32_t> dessines;
    TAbstractAutoCloseListBox* expediteur = nullptr;
    // The captured locals outlive the calls made here because the fixture, declared first, is the
    // last to go.
    e.lien.SetOnDrawItem([&](TAbstractAutoCloseListBox* S, int32_t I, const TRect&, TOwnerDrawState) {
        expediteur = S;
        dessines << I;
        EXPECT_NE(S->GetCanvas(), nullptr);
    });
    e.Ouvrir(ListeDeroulanteEssai::Items(3), 0);
    QImage image(e.liste->size(), QImage::Format_ARGB32);
    // render() paints at once into the image, so the handler has run before the checks below.
    e.liste->render(&image);
    EXPECT_EQ(expediteur, &e.lien);
    EXPECT_TRUE(dessines.contains(2));
    EXPECT_EQ(e.lien.GetCanvas(), nullptr);   // outside the drawing
}
